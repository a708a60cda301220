# Gives the page the identity of its build, run as a script once the
# program is linked:
#   cmake -DPAGE=<the page's folder> -DSOURCE=<platform/web> -P web_build_stamp.cmake
# The build's name is a digest of every file the page is made of. index.html
# asks for the program's files under that name (lovemeter.js?v=NAME...), so a
# browser's cache can never hand a page the files of another build, and the
# service worker keeps the build under it, with each file's SHA-256 to check
# what it caches against.
cmake_minimum_required(VERSION 3.25)
if(NOT PAGE OR NOT SOURCE)
  message(FATAL_ERROR "usage: cmake -DPAGE=folder -DSOURCE=folder -P web_build_stamp.cmake")
endif()

# Asked for under the build's name, each of them.
set(versioned screen_reader.js lovemeter.js lovemeter.wasm)
set(plain manifest.webmanifest icon-32.png icon-256.png)

set(digests "")
foreach(file IN LISTS versioned plain)
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
foreach(file index.html service-worker.js)
  file(SHA256 ${SOURCE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 build)

file(READ ${SOURCE}/index.html page)
string(REPLACE "@LOVEMETER_BUILD@" "${build}" page "${page}")
file(WRITE ${PAGE}/index.html "${page}")

# What the worker caches, by the address the page asks for it at.
set(entries "")
file(SHA256 ${PAGE}/index.html digest)
string(APPEND entries "  'index.html': '${digest}',\n")
foreach(file IN LISTS versioned)
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND entries "  '${file}?v=${build}': '${digest}',\n")
endforeach()
foreach(file IN LISTS plain)
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND entries "  '${file}': '${digest}',\n")
endforeach()
file(READ ${SOURCE}/service-worker.js worker)
string(REPLACE "@LOVEMETER_BUILD@" "${build}" worker "${worker}")
string(REPLACE "  @LOVEMETER_FILES@\n" "${entries}" worker "${worker}")
file(WRITE ${PAGE}/service-worker.js "${worker}")
