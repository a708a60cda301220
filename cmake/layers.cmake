# The layers, declared once: each library of the platform or of the program
# says here what it is built from and which parts it stands on. From that one
# declaration come
#   - the library itself, linking the parts it names;
#   - its link check (cmake/link_checks.cmake): the chain kept at link time;
#   - its folder's row in the include table (layers.txt in the build tree),
#     which scripts/check-layers reads to keep the chain in the sources.
#
#   lovemeter_platform_part(<library> [BUILD_IF <condition>...]
#                           SOURCES <file>... [LINKS <target>...])
#   lovemeter_program_part(<library> [BUILD_IF <condition>...]
#                          SOURCES <file>... [LINKS <target>...])
#   lovemeter_program_executable(<target> [BUILD_IF <condition>...]
#                                SOURCES <file>... [LINKS <target>...])
#
# A part's folder is the folder of the CMakeLists.txt declaring it; a folder
# may hold several parts (its row is their union). LINKS names the parts
# below (linked PUBLIC) and any outside library. BUILD_IF is an if()
# condition: a part this build leaves out is still declared, so the include
# table is the same whatever the build (the window display's sources are
# checked in a build without SDL too); a link to a part left out is dropped.
#
# What a folder may include:
#   - a platform part: its own folder and every part it stands on, through
#     the chain, their internal/ folders too;
#   - the program: its own folder, the program's folders it stands on, and
#     the platform parts those link directly, never their internal/ folders
#     nor what those parts stand on in turn;
#   - a program executable's own sources: what their folder may, and the
#     public headers of the platform parts the executable links itself.
#
# Every part of the platform, and only those, lives under platform/.
include_guard(GLOBAL)

set_property(GLOBAL PROPERTY LOVEMETER_PARTS "")
set_property(GLOBAL PROPERTY LOVEMETER_EXECUTABLES "")

function(_lovemeter_declare kind name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "BUILD_IF;SOURCES;LINKS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "${name}: no SOURCES")
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX MATCH "^platform/" in_platform "${folder}/")
  if(kind STREQUAL platform AND NOT in_platform)
    message(FATAL_ERROR "${name}: a platform part outside platform/ (${folder})")
  elseif(NOT kind STREQUAL platform AND in_platform)
    message(FATAL_ERROR "${name}: the program's code inside platform/ (${folder})")
  endif()

  set(built ON)
  if(NOT "${arg_BUILD_IF}" STREQUAL "")
    if(NOT (${arg_BUILD_IF}))
      set(built OFF)
    endif()
  endif()
  get_property(declared GLOBAL PROPERTY LOVEMETER_PART_KIND_${name})
  if(declared AND built AND TARGET ${name})
    message(FATAL_ERROR "${name}: declared and built twice")
  endif()
  # A library declared twice (one each for two kinds of build, of which one
  # is built) keeps the union of its links for the table.
  set_property(GLOBAL PROPERTY LOVEMETER_PART_KIND_${name} ${kind})
  set_property(GLOBAL PROPERTY LOVEMETER_PART_FOLDER_${name} ${folder})
  set_property(GLOBAL APPEND PROPERTY LOVEMETER_PART_LINKS_${name} ${arg_LINKS})
  set_property(GLOBAL APPEND PROPERTY LOVEMETER_PART_SOURCES_${name} ${arg_SOURCES})
  if(kind STREQUAL executable)
    set_property(GLOBAL APPEND PROPERTY LOVEMETER_EXECUTABLES ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY LOVEMETER_PARTS ${name})
  endif()
  if(NOT built)
    return()
  endif()

  if(kind STREQUAL executable)
    add_executable(${name} ${arg_SOURCES})
  else()
    add_library(${name} STATIC ${arg_SOURCES})
  endif()
  set_property(GLOBAL APPEND PROPERTY LOVEMETER_BUILT_PARTS ${name})
  # Outside libraries are linked here, where their imported targets are
  # seen; the parts at the end, once it is known which are built.
  set(outside "")
  foreach(link IN LISTS arg_LINKS)
    get_property(link_kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${link})
    if(NOT link_kind AND (NOT link MATCHES "^lovemeter_" OR TARGET ${link}))
      list(APPEND outside ${link})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY LOVEMETER_PART_OUTSIDE_${name} ${outside})
  if(kind STREQUAL executable)
    target_link_libraries(${name} PRIVATE ${outside})
  else()
    target_link_libraries(${name} PUBLIC ${outside})
  endif()
endfunction()

function(lovemeter_platform_part name)
  _lovemeter_declare(platform ${name} ${ARGN})
endfunction()
function(lovemeter_program_part name)
  _lovemeter_declare(program ${name} ${ARGN})
endfunction()
function(lovemeter_program_executable name)
  _lovemeter_declare(executable ${name} ${ARGN})
endfunction()

# Links a built part to what it names (parts left out of this build dropped),
# then checks its links at link time. Libraries only: an executable is the
# end of the chain.
function(_lovemeter_link_part name)
  get_property(kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${name})
  get_property(links GLOBAL PROPERTY LOVEMETER_PART_LINKS_${name})
  get_property(outside GLOBAL PROPERTY LOVEMETER_PART_OUTSIDE_${name})
  set(kept "")
  foreach(link IN LISTS links)
    if(link IN_LIST outside)
      continue()
    endif()
    get_property(link_kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${link})
    if(kind STREQUAL platform AND link_kind STREQUAL program)
      message(FATAL_ERROR "the platform part ${name} links ${link}, of the program")
    elseif(link_kind STREQUAL executable)
      message(FATAL_ERROR "${name} links the executable ${link}")
    elseif(link_kind AND NOT TARGET ${link})
      continue()
    elseif(NOT link_kind AND link MATCHES "^lovemeter_" AND NOT TARGET ${link})
      message(FATAL_ERROR "${name} links ${link}, which no part declares")
    endif()
    list(APPEND kept ${link})
  endforeach()
  # What else is linked beside the declaration may not be a part: the table
  # would not know it.
  get_target_property(linked ${name} LINK_LIBRARIES)
  foreach(link IN LISTS linked)
    get_property(link_kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${link})
    if(link_kind)
      message(FATAL_ERROR "${name} links the part ${link} outside its declaration's LINKS")
    endif()
  endforeach()
  if(kind STREQUAL executable)
    target_link_libraries(${name} PRIVATE ${kept})
  else()
    target_link_libraries(${name} PUBLIC ${kept})
  endif()
endfunction()

# The parts a part stands on through the chain (itself left out).
function(_lovemeter_chain name out)
  set(seen "")
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo current)
    get_property(links GLOBAL PROPERTY LOVEMETER_PART_LINKS_${current})
    foreach(link IN LISTS links)
      get_property(link_kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${link})
      if(link_kind AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# What the sources of a part, or of an executable, may include: a list of
# folders, each refused one with a leading '-'.
function(_lovemeter_sees name out)
  get_property(kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${name})
  get_property(folder GLOBAL PROPERTY LOVEMETER_PART_FOLDER_${name})
  set(sees ${folder})
  _lovemeter_chain(${name} chain)
  foreach(part IN LISTS chain)
    get_property(part_kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${part})
    get_property(part_folder GLOBAL PROPERTY LOVEMETER_PART_FOLDER_${part})
    if(kind STREQUAL platform OR part_kind STREQUAL program)
      list(APPEND sees ${part_folder})
    endif()
  endforeach()
  if(NOT kind STREQUAL platform)
    # The platform's public face: the parts linked by the program itself.
    foreach(part IN LISTS name chain)
      get_property(part_kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${part})
      if(part_kind STREQUAL platform)
        continue()
      endif()
      get_property(links GLOBAL PROPERTY LOVEMETER_PART_LINKS_${part})
      foreach(link IN LISTS links)
        get_property(link_kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${link})
        if(link_kind STREQUAL platform)
          get_property(link_folder GLOBAL PROPERTY LOVEMETER_PART_FOLDER_${link})
          list(APPEND sees ${link_folder} -${link_folder}/internal)
        endif()
      endforeach()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES sees)
  set(${out} ${sees} PARENT_SCOPE)
endfunction()

# The include table, one row a folder and one a program executable's
# source: KIND PATH SEEN... (KIND platform or program).
function(_lovemeter_write_layers)
  get_property(parts GLOBAL PROPERTY LOVEMETER_PARTS)
  get_property(executables GLOBAL PROPERTY LOVEMETER_EXECUTABLES)
  set(folders "")
  foreach(part IN LISTS parts)
    get_property(folder GLOBAL PROPERTY LOVEMETER_PART_FOLDER_${part})
    get_property(kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${part})
    _lovemeter_sees(${part} sees)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT folder IN_LIST folders)
      list(APPEND folders ${folder})
      set(kind_${key} ${kind})
      set(sees_${key} "")
    elseif(NOT kind_${key} STREQUAL kind)
      message(FATAL_ERROR "${folder} holds parts of both the platform and the program")
    endif()
    list(APPEND sees_${key} ${sees})
    list(REMOVE_DUPLICATES sees_${key})
  endforeach()
  set(rows "")
  foreach(folder IN LISTS folders)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(JOIN sees_${key} " " seen)
    string(APPEND rows "${kind_${key}} ${folder} ${seen}\n")
  endforeach()
  foreach(executable IN LISTS executables)
    get_property(folder GLOBAL PROPERTY LOVEMETER_PART_FOLDER_${executable})
    get_property(sources GLOBAL PROPERTY LOVEMETER_PART_SOURCES_${executable})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT kind_${key})
      set(kind_${key} program)
    endif()
    _lovemeter_sees(${executable} sees)
    set(seen ${sees_${key}} ${sees})
    list(REMOVE_DUPLICATES seen)
    list(JOIN seen " " seen)
    foreach(source IN LISTS sources)
      string(APPEND rows "${kind_${key}} ${folder}/${source} ${seen}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers.txt CONTENT
"# What each folder's sources may include, written by cmake/layers.cmake from
# the parts' declarations and read by scripts/check-layers:
#   KIND PATH SEEN...
# KIND is platform (host headers allowed) or program (the C++ library only);
# PATH a folder, or one source of a program executable; SEEN the folders its
# includes may name, a leading '-' marking one refused inside them.
${rows}" @ONLY)
endfunction()

# Once every folder is read, so every part is declared and it is known which
# are built: the links, their check, and the table.
function(_lovemeter_finish_layers)
  get_property(built GLOBAL PROPERTY LOVEMETER_BUILT_PARTS)
  foreach(part IN LISTS built)
    _lovemeter_link_part(${part})
  endforeach()
  foreach(part IN LISTS built)
    get_property(kind GLOBAL PROPERTY LOVEMETER_PART_KIND_${part})
    if(NOT kind STREQUAL executable)
      lovemeter_link_check(${part})
    endif()
  endforeach()
  _lovemeter_write_layers()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _lovemeter_finish_layers)
