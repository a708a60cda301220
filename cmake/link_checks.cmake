# The chain of libraries, enforced at link time: each library's objects are
# linked once more on their own, as a shared object that may leave nothing
# undefined and that sees only what the library itself links. A call into a
# part the library does not link (a layer above it, a display from the
# emulated PC) then fails the build. The sanitizer and fuzz builds leave
# their runtimes' symbols to the executable, so only plain builds check.
if(LOVEMETER_SANITIZE OR LOVEMETER_FUZZ OR EMSCRIPTEN)
  function(lovemeter_link_check)
  endfunction()
  return()
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

function(lovemeter_link_check)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(deps ${target} LINK_LIBRARIES)
    if(NOT deps)
      set(deps "")
    endif()
    add_library(${target}_link_check SHARED $<TARGET_OBJECTS:${target}>)
    target_link_libraries(${target}_link_check PRIVATE ${deps})
    target_link_options(${target}_link_check PRIVATE -Wl,--no-undefined)
  endforeach()
endfunction()
