# The web page: lovemeter.js and lovemeter.wasm from the same program, with
# the web display, and index.html beside them, in LOVEMETER_WEB_OUTPUT.
set(LOVEMETER_WEB_OUTPUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is put")

lovemeter_program_executable(lovemeter LINKS lovemeter_program lovemeter_entry SOURCES main.cpp)
set_target_properties(lovemeter PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${LOVEMETER_WEB_OUTPUT})
target_link_options(lovemeter PRIVATE
  # The program's poll points suspend it: only the page's wait unwinds.
  -sASYNCIFY
  # A write to the log's folder waits for the browser's storage to answer.
  "-sASYNCIFY_IMPORTS=['lovemeter_wait','wasi_snapshot_preview1.fd_write']"
  -sASYNCIFY_STACK_SIZE=16384
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=['_main','_lovemeter_web_type','_lovemeter_web_button','_lovemeter_web_flush_files','_lovemeter_web_clock_ms','_lovemeter_web_screen_text']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','UTF8ToString']"
  --js-library=${LOVEMETER_WEB_LIBRARY}
  --js-library=${LOVEMETER_WEB_STORAGE}
  --js-library=${LOVEMETER_WEB_VIEW})
set_property(TARGET lovemeter APPEND PROPERTY LINK_DEPENDS
  ${LOVEMETER_WEB_LIBRARY} ${LOVEMETER_WEB_STORAGE} ${LOVEMETER_WEB_VIEW})
# Beside the program: the page, what installs it (manifest, icons) and the
# service worker that keeps it for offline use.
set(LOVEMETER_WEB_FILES)
foreach(file screen_reader.js manifest.webmanifest)
  add_custom_command(OUTPUT ${LOVEMETER_WEB_OUTPUT}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${LOVEMETER_WEB_DIR}/${file} ${LOVEMETER_WEB_OUTPUT}/${file}
    DEPENDS ${LOVEMETER_WEB_DIR}/${file})
  list(APPEND LOVEMETER_WEB_FILES ${LOVEMETER_WEB_OUTPUT}/${file})
endforeach()

# The home-screen icons, drawn by a native build's icon_tool.
set(LOVEMETER_HOST_ICON_TOOL "" CACHE FILEPATH "icon_tool of a native build")
if(NOT EXISTS "${LOVEMETER_HOST_ICON_TOOL}")
  message(FATAL_ERROR "set LOVEMETER_HOST_ICON_TOOL to a native build's icon_tool")
endif()
set(icons ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(LOVEMETER_WEB_ICONS ${LOVEMETER_WEB_OUTPUT}/icon-32.png ${LOVEMETER_WEB_OUTPUT}/icon-256.png)
add_custom_command(OUTPUT ${LOVEMETER_WEB_ICONS}
  COMMAND ${LOVEMETER_HOST_ICON_TOOL} ${icons} ${icons}/window_icon.cpp
  COMMAND ${CMAKE_COMMAND} -E copy ${icons}/32x32/apps/lovemeter.png ${LOVEMETER_WEB_OUTPUT}/icon-32.png
  COMMAND ${CMAKE_COMMAND} -E copy ${icons}/256x256/apps/lovemeter.png ${LOVEMETER_WEB_OUTPUT}/icon-256.png
  DEPENDS ${LOVEMETER_HOST_ICON_TOOL}
  COMMENT "Drawing the page's icons")

# The page and its service worker carry the build's name, a digest of every
# file above and of the program (web_build_stamp.cmake).
set(LOVEMETER_WEB_STAMPED ${LOVEMETER_WEB_OUTPUT}/index.html ${LOVEMETER_WEB_OUTPUT}/service-worker.js)
add_custom_command(OUTPUT ${LOVEMETER_WEB_STAMPED}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${LOVEMETER_WEB_OUTPUT} -DSOURCE=${LOVEMETER_WEB_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_build_stamp.cmake
  DEPENDS lovemeter ${LOVEMETER_WEB_FILES} ${LOVEMETER_WEB_ICONS}
          ${LOVEMETER_WEB_DIR}/index.html ${LOVEMETER_WEB_DIR}/service-worker.js
          ${PROJECT_SOURCE_DIR}/cmake/web_build_stamp.cmake
  COMMENT "Naming the page's build")
add_custom_target(lovemeter_web_files ALL DEPENDS ${LOVEMETER_WEB_FILES} ${LOVEMETER_WEB_ICONS}
                  ${LOVEMETER_WEB_STAMPED})
