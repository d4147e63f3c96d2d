# One static library per program folder, named after the folder and built from
# every source file in it.
#
# The layers hold by a check that runs before the library compiles: a file of
# the folder may include headers only from its own folder, from the folders of
# the libraries it links (directly or through them) and from the header-only
# folders named after INCLUDES. Every include root is the project root, so the
# compiler alone would find any header; the check is what makes a header of a
# higher layer fail the build.
#
#   quadrelle_program_library(NAME [LINKS library...] [INCLUDES folder...] [EXCLUDE file...])

# The folders a target's code may include from: its own and those of every
# program-folder library it links. Other targets (system and third-party
# libraries) add nothing.
function(quadrelle_include_folders target out)
  get_property(folders TARGET ${target} PROPERTY QUADRELLE_INCLUDE_FOLDERS)
  if(NOT folders)
    set(folders)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${target})
      list(APPEND folders ${target})
      get_property(links TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES)
      foreach(link IN LISTS links)
        if(TARGET ${link})
          quadrelle_include_folders(${link} linked)
          list(APPEND folders ${linked})
        endif()
      endforeach()
    endif()
  endif()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Adds the include check to a library made otherwise (one whose sources lie
# in layer folders of its own): the folder of the same name may include from
# itself, the folders of the libraries it links and the INCLUDES folders.
#
# Files named after EXCLUDE belong to other targets and are not checked.
#
#   quadrelle_check_layer_includes(NAME [INCLUDES folder...] [EXCLUDE file...])
function(quadrelle_check_layer_includes name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;EXCLUDE" ${ARGN})
  set(allowed ${name} ${ARG_INCLUDES})
  get_property(links TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(TARGET ${link})
      quadrelle_include_folders(${link} linked)
      list(APPEND allowed ${linked})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(TARGET ${name} PROPERTY QUADRELLE_INCLUDE_FOLDERS ${allowed})

  set(folder ${PROJECT_SOURCE_DIR}/${name})
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp ${folder}/*.c)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM checked ${folder}/${excluded})
  endforeach()
  string(REPLACE ";" "," allowed_text "${allowed}")
  string(REPLACE ";" "," checked_text "${checked}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=${name} -DROOT=${PROJECT_SOURCE_DIR}
      -DALLOWED=${allowed_text} -DFILES=${checked_text} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

function(quadrelle_program_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;INCLUDES;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  quadrelle_check_layer_includes(${name} INCLUDES ${ARG_INCLUDES} EXCLUDE ${ARG_EXCLUDE})
endfunction()
