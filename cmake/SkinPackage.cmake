# The skin package: INI texts kept as UTF-8 sources in resources/skin and
# turned into the UTF-16 texts the resources hold, and the images. Any
# resource script may include "resources/skin/skin.rc" (the program's does):
# the texts are made when the build is configured, again whenever a source
# changes, into a folder on every resource script's include path, where the
# scripts name them "skin_text/<file>".
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(SKIN_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/resources/skin)
set(SKIN_TEXT_DIR ${CMAKE_BINARY_DIR}/skin_text)

file(MAKE_DIRECTORY ${SKIN_TEXT_DIR})
foreach(text Themes.ini NormalBlue.ini NormalSilver.ini NormalBlack.ini)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${SKIN_PACKAGE_DIR}/make_skin_text.py
            ${SKIN_PACKAGE_DIR}/${text} ${SKIN_TEXT_DIR}/${text}
    RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "The skin text ${text} could not be made")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SKIN_PACKAGE_DIR}/${text})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SKIN_PACKAGE_DIR}/make_skin_text.py)
add_compile_options($<$<COMPILE_LANGUAGE:RC>:-I${CMAKE_BINARY_DIR}>)
