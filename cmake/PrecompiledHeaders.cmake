# Precompiled headers: the system headers nearly every source includes (Win32
# with Winsock 2 first, the common C++ library headers and, in the test
# programs, GoogleTest) are parsed once per build rather than once per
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

# Whether the target links the framework, directly or through its libraries:
# it then compiles with the framework's public flags.
function(quadrelle_links_framework target out)
  set(found FALSE)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link STREQUAL "framework")
      set(found TRUE)
    elseif(TARGET ${link} AND NOT found)
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        quadrelle_links_framework(${link} found)
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(quadrelle_give_precompiled_headers target)
  set(cxxHeaders)
  foreach(header IN LISTS ARGN)
    # A bare ">" would end the generator expression early.
    string(REPLACE ">" "$<ANGLE-R>" header "${header}")
    list(APPEND cxxHeaders "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${cxxHeaders})
endfunction()

# Gives the project's large C++ libraries and programs precompiled headers.
# Each one is about 170 MB on disk and ten seconds to make, so they are
# shared: the libraries reuse the framework's, the test programs that of
# quadrelle_test_headers (tests/). Both owners compile with their users'
# flags, so GCC accepts them (-Winvalid-pch says when it does not). A target
# of fewer sources compiles faster without one.
function(quadrelle_precompile_headers)
  quadrelle_give_precompiled_headers(framework ${QUADRELLE_PRECOMPILED_HEADERS})
  quadrelle_give_precompiled_headers(quadrelle_test_headers
    ${QUADRELLE_PRECOMPILED_HEADERS} ${QUADRELLE_PRECOMPILED_TEST_HEADERS})
  quadrelle_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY)$" OR target STREQUAL "framework")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(cSources ${sources})
    list(FILTER cSources INCLUDE REGEX "\\.c$")
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS QUADRELLE_PRECOMPILED_HEADERS_MIN_SOURCES)
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    set(headers ${QUADRELLE_PRECOMPILED_HEADERS})
    set(owner framework)
    if(links MATCHES "GTest::")
      list(APPEND headers ${QUADRELLE_PRECOMPILED_TEST_HEADERS})
      set(owner quadrelle_test_headers)
    endif()
    quadrelle_links_framework(${target} linksFramework)
    if(linksFramework AND NOT cSources)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
      # Other flags, or C sources: CMake looks for a reused header of every
      # language a target compiles, and the owners lend only C++.
      quadrelle_give_precompiled_headers(${target} ${headers})
    endif()
  endforeach()
endfunction()
