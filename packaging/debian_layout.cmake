# Run by CPack on the staged files before it packs them: the Debian layout.
# Debian keeps games in /usr/games (the package's section is games), while
# `cmake --install` to any other prefix keeps the program in bin/. The
# sections a stripped program still carries but never uses go as well, as
# Debian's own packaging drops them.
set(_usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${_usr}/bin/lovemeter")
  message(FATAL_ERROR "debian_layout: no program staged at ${_usr}/bin/lovemeter")
endif()
file(MAKE_DIRECTORY "${_usr}/games")
file(RENAME "${_usr}/bin/lovemeter" "${_usr}/games/lovemeter")
file(GLOB _left "${_usr}/bin/*")
if(NOT _left)
  file(REMOVE_RECURSE "${_usr}/bin")
endif()
execute_process(COMMAND "${CPACK_LOVEMETER_STRIP}" --remove-section=.comment --remove-section=.note
                        "${_usr}/games/lovemeter" RESULT_VARIABLE _failed)
if(_failed)
  message(FATAL_ERROR "debian_layout: cannot strip ${_usr}/games/lovemeter")
endif()
