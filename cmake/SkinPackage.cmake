# The skin package: INI texts kept as UTF-8 sources in resources/skin and
# turned into the UTF-16 texts the resources hold, and the images.
# quadrelle_add_skin_package(target) lets the target's resource scripts
# include "resources/skin/skin.rc".
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(SKIN_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/resources/skin)
set(SKIN_TEXT_DIR ${CMAKE_BINARY_DIR}/skin_text)
set(SKIN_TEXTS Themes.ini NormalBlue.ini)

set(SKIN_TEXT_OUTPUTS)
foreach(text ${SKIN_TEXTS})
  add_custom_command(
    OUTPUT ${SKIN_TEXT_DIR}/${text}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SKIN_TEXT_DIR}
    COMMAND Python3::Interpreter ${SKIN_PACKAGE_DIR}/make_skin_text.py
            ${SKIN_PACKAGE_DIR}/${text} ${SKIN_TEXT_DIR}/${text}
    DEPENDS ${SKIN_PACKAGE_DIR}/make_skin_text.py ${SKIN_PACKAGE_DIR}/${text}
    VERBATIM)
  list(APPEND SKIN_TEXT_OUTPUTS ${SKIN_TEXT_DIR}/${text})
endforeach()
add_custom_target(skin_text DEPENDS ${SKIN_TEXT_OUTPUTS})

function(quadrelle_add_skin_package target)
  add_dependencies(${target} skin_text)
  # The scripts name the texts as "skin_text/<file>".
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR})
  # The resource compiler's includes and files are not tracked: every
  # package file is a dependency of the target's resource scripts.
  file(GLOB_RECURSE package_files CONFIGURE_DEPENDS ${SKIN_PACKAGE_DIR}/*)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.rc$")
  set_property(SOURCE ${sources} TARGET_DIRECTORY ${target}
    APPEND PROPERTY OBJECT_DEPENDS ${SKIN_TEXT_OUTPUTS} ${package_files})
endfunction()
