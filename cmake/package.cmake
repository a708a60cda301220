# What an installation holds besides the program and its icons (installed
# where they are built), and the Debian package made of it all.
#
# The package is made by CPack's DEB generator from the same install rules
# `cmake --install` follows, so the package and an install under any other
# prefix hold the same files; the version is the project's own
# (PROJECT_VERSION), and the package lands in the build tree
# (build/<preset>/package/), never beside the source.
include(GNUInstallDirs)

set(LOVEMETER_HOMEPAGE "https://lovemeter.github.io" CACHE STRING
    "The project's home page; it publishes the source tree, so the screenshots in the AppStream metadata are its docs/ pictures")
set(LOVEMETER_MAINTAINER "The lovemeter developers <maintainers@lovemeter.invalid>"
    CACHE STRING "The package's Maintainer field")
# The AppStream component's identity: once published it never changes.
set(LOVEMETER_APPSTREAM_ID io.github.lovemeter.lovemeter)

set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_made ${PROJECT_BINARY_DIR}/packaging)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_packaging}/description.txt)

# packaging/description.txt: the one-line summary, then paragraphs separated
# by empty lines; the package's Description and the metadata's both.
file(READ ${_packaging}/description.txt _text)
string(FIND "${_text}" "\n" _end_of_summary)
string(SUBSTRING "${_text}" 0 ${_end_of_summary} LOVEMETER_SUMMARY)
string(SUBSTRING "${_text}" ${_end_of_summary} -1 _body)
string(STRIP "${_body}" _body)
set(LOVEMETER_DESCRIPTION "${_body}")
string(REPLACE "&" "&amp;" _xml "${_body}")
string(REPLACE "<" "&lt;" _xml "${_xml}")
string(REPLACE ">" "&gt;" _xml "${_xml}")
string(REGEX REPLACE "\n\n+" "</p>\n    <p>" _xml "${_xml}")
string(REGEX REPLACE "([^>])\n" "\\1 " _xml "${_xml}")
set(LOVEMETER_DESCRIPTION_XML "    <p>${_xml}</p>")

# The changelog's date in the form Debian's changelog wants (RFC 5322).
execute_process(COMMAND date -u -R -d "${LOVEMETER_RELEASE_DATE} 12:00:00 UTC"
                OUTPUT_VARIABLE LOVEMETER_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE _bad_date)
if(_bad_date)
  message(FATAL_ERROR "LOVEMETER_RELEASE_DATE is not a date: ${LOVEMETER_RELEASE_DATE}")
endif()

set(_metainfo ${_made}/${LOVEMETER_APPSTREAM_ID}.metainfo.xml)
configure_file(${_packaging}/lovemeter.metainfo.xml.in ${_metainfo} @ONLY)
configure_file(${_packaging}/changelog.in ${_made}/changelog @ONLY)

# The man page and the changelog go in compressed, the page with this
# version in its header.
set(_man_page ${_made}/lovemeter.1.gz)
add_custom_command(OUTPUT ${_man_page}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/docs/lovemeter.1 -DOUTPUT=${_man_page}
          -DVERSION=${PROJECT_VERSION} -P ${_packaging}/gzip_file.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/lovemeter.1 ${_packaging}/gzip_file.cmake
  COMMENT "Compressing the man page")
set(_changelog ${_made}/changelog.gz)
add_custom_command(OUTPUT ${_changelog}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${_made}/changelog -DOUTPUT=${_changelog}
          -P ${_packaging}/gzip_file.cmake
  DEPENDS ${_made}/changelog ${_packaging}/gzip_file.cmake
  COMMENT "Compressing the changelog")
add_custom_target(lovemeter_install_files ALL DEPENDS ${_man_page} ${_changelog})
# Building the program alone (`make run`) leaves all an installation needs.
add_dependencies(lovemeter lovemeter_install_files lovemeter_icon)
# The global offset table read-only once the program has started, as
# Debian's hardened builds have it.
target_link_options(lovemeter PRIVATE -Wl,-z,relro,-z,now)

install(FILES ${_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_packaging}/copyright ${_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The desktop starts the program in its window: without the window display
# there is nothing for the entry to open, nor for a software centre to list.
if(LOVEMETER_WINDOW)
  install(FILES ${_packaging}/lovemeter.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The package: `make package`, or `cpack` in a build tree. Packing builds
# nothing beyond the program and what it installs (the lovemeter target),
# not the tests and benchmarks `all` holds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME lovemeter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${LOVEMETER_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${LOVEMETER_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${LOVEMETER_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${_packaging}/debian_layout.cmake)
set(CPACK_LOVEMETER_STRIP ${CMAKE_STRIP})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LOVEMETER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LOVEMETER_HOMEPAGE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Depends from the libraries the program is linked with (dpkg-shlibdeps);
# SDL2 is loaded only when a window opens, so it is recommended: the terminal
# program runs without it, and the window names the package when it is missing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(LOVEMETER_WINDOW)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
endif()
include(CPack)
