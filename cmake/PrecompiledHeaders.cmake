# Precompiled headers: the system headers nearly every source includes (Win32
# with Winsock 2 first, the common C++ library headers and, in the test
# programs, GoogleTest) are parsed once per target rather than once per
# source, which halves the time of a typical compile. Only system headers:
# a project header changes too often, and the layer check reads the sources'
# own includes.
#
# ccache caches such compiles only when told to accept precompiled headers.

set(QUADRELLE_PRECOMPILED_HEADERS
  <winsock2.h> <windows.h> <commctrl.h>
  <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <set> <string> <utility> <vector>)
set(QUADRELLE_PRECOMPILED_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)
set(QUADRELLE_PRECOMPILED_HEADERS_MIN_SOURCES 20)

if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

function(quadrelle_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quadrelle_collect_targets(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives the project's large C++ libraries and programs their precompiled
# headers. Each one is about 170 MB on disk and ten seconds to make, so a
# target of fewer sources compiles faster without one.
function(quadrelle_precompile_headers)
  quadrelle_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS QUADRELLE_PRECOMPILED_HEADERS_MIN_SOURCES)
      continue()
    endif()
    set(headers ${QUADRELLE_PRECOMPILED_HEADERS})
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links MATCHES "GTest::")
      list(APPEND headers ${QUADRELLE_PRECOMPILED_TEST_HEADERS})
    endif()
    set(cxxHeaders)
    foreach(header IN LISTS headers)
      # A bare ">" would end the generator expression early.
      string(REPLACE ">" "$<ANGLE-R>" header "${header}")
      list(APPEND cxxHeaders "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${cxxHeaders})
  endforeach()
endfunction()
