# Compresses one file as Debian wants it: gzip -9, no name or time stamp in
# the header, so the same input always gives the same bytes. With VERSION
# set, the man page's header line is given that version on the way.
#
#   cmake -DINPUT=in -DOUTPUT=out.gz [-DVERSION=x.y] -P gzip_file.cmake
file(READ "${INPUT}" text)
if(DEFINED VERSION)
  set(header_line "(^|\n)(\\.TH [^\n]*\"lovemeter )[^\"]*(\")")
  if(NOT text MATCHES "${header_line}")
    message(FATAL_ERROR "${INPUT}: no .TH line naming \"lovemeter VERSION\"")
  endif()
  string(REGEX REPLACE "${header_line}" "\\1\\2${VERSION}\\3" text "${text}")
endif()
set(staged "${OUTPUT}.in")
file(WRITE "${staged}" "${text}")
execute_process(COMMAND gzip -9 -n -c "${staged}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
file(REMOVE "${staged}")
if(failed)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip failed on ${INPUT}")
endif()
