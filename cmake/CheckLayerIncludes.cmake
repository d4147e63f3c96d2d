# Fails when one of FILES (comma-separated) includes a header
# from a project folder that is not in ALLOWED (comma-separated); touches
# STAMP otherwise.
# cmake -DLIBRARY=name -DROOT=dir -DALLOWED=a,b -DFILES=f,g -DSTAMP=file -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" allowed "${ALLOWED}")
set(include_pattern "^[ \t]*#[ \t]*include[ \t]*[\"<]([^/\"<>]+)/")
string(REPLACE "," ";" files "${FILES}")
set(faults)
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "${include_pattern}")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "${include_pattern}" matched "${line}")
    set(folder ${CMAKE_MATCH_1})
    if(IS_DIRECTORY ${ROOT}/${folder} AND NOT folder IN_LIST allowed)
      file(RELATIVE_PATH shown ${ROOT} ${file})
      string(STRIP "${line}" line)
      list(APPEND faults "  ${shown}: ${line}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" listed)
  list(JOIN allowed ", " allowed_text)
  message(FATAL_ERROR "The ${LIBRARY} library may include only from ${allowed_text}:\n${listed}")
endif()
file(TOUCH ${STAMP})
