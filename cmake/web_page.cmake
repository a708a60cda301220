# The web page: lovemeter.js and lovemeter.wasm from the same program, with
# the web display, and index.html beside them, in LOVEMETER_WEB_OUTPUT.
set(LOVEMETER_WEB_OUTPUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is put")

add_executable(lovemeter main.cpp)
target_link_libraries(lovemeter PRIVATE lovemeter_program lovemeter_entry)
set_target_properties(lovemeter PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${LOVEMETER_WEB_OUTPUT})
target_link_options(lovemeter PRIVATE
  # The program's poll points suspend it: only the page's wait unwinds.
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['lovemeter_wait']"
  -sASYNCIFY_STACK_SIZE=16384
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=['_main','_lovemeter_web_type','_lovemeter_web_button','_lovemeter_web_flush_files','_lovemeter_web_clock_ms']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
  -lidbfs.js
  --js-library=${LOVEMETER_WEB_LIBRARY})
set_property(TARGET lovemeter APPEND PROPERTY LINK_DEPENDS ${LOVEMETER_WEB_LIBRARY})
add_custom_command(TARGET lovemeter POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LOVEMETER_WEB_PAGE} ${LOVEMETER_WEB_OUTPUT}/index.html)
