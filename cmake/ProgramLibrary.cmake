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

# The folder of a library: its QUADRELLE_FOLDER property (a nested layer
# folder such as toolkit/foundation), else the folder named after it, else
# none (system and third-party libraries).
function(quadrelle_library_folder target out)
  get_property(folder TARGET ${target} PROPERTY QUADRELLE_FOLDER)
  if(NOT folder AND IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${target})
    set(folder ${target})
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# The folders a target's code may include from: its own and those of every
# program-folder library it links. Other targets (system and third-party
# libraries) add nothing.
function(quadrelle_include_folders target out)
  get_property(folders TARGET ${target} PROPERTY QUADRELLE_INCLUDE_FOLDERS)
  if(NOT folders)
    set(folders)
    quadrelle_library_folder(${target} folder)
    if(folder)
      list(APPEND folders ${folder})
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

# Adds the include check to a library made otherwise: its folder (the one
# of the same name, or FOLDER, which also becomes the library's
# QUADRELLE_FOLDER) may include from itself, the folders of the libraries it
# links and the INCLUDES folders.
#
# Files named after EXCLUDE belong to other targets and are not checked.
#
#   quadrelle_check_layer_includes(NAME [FOLDER folder] [INCLUDES folder...] [EXCLUDE file...])
function(quadrelle_check_layer_includes name)
  cmake_parse_arguments(ARG "" "FOLDER" "INCLUDES;EXCLUDE" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${name})
  endif()
  set_property(TARGET ${name} PROPERTY QUADRELLE_FOLDER ${ARG_FOLDER})
  set(allowed ${ARG_FOLDER} ${ARG_INCLUDES})
  get_property(links TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(TARGET ${link})
      quadrelle_include_folders(${link} linked)
      list(APPEND allowed ${linked})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(TARGET ${name} PROPERTY QUADRELLE_INCLUDE_FOLDERS ${allowed})

  set(folder ${PROJECT_SOURCE_DIR}/${ARG_FOLDER})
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
