# Imported targets for the third-party libraries built by scripts/setup.sh
# (and zlib from Debian's libz-mingw-w64-dev).

find_package(GTest CONFIG REQUIRED)

set(DEPS_INCLUDE ${QUADRELLE_DEPS_PREFIX}/include)

function(quadrelle_import_library target name)
  find_library(${target}_LIBRARY NAMES ${name} REQUIRED)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${${target}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${DEPS_INCLUDE}
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

quadrelle_import_library(deps_zlib libz.a)
quadrelle_import_library(deps_sqlite3 libsqlite3.a)
quadrelle_import_library(deps_png libpng16.a deps_zlib)
quadrelle_import_library(deps_boost_serialization libboost_serialization.a)
quadrelle_import_library(deps_boost_wserialization libboost_wserialization.a deps_boost_serialization)
quadrelle_import_library(deps_boost_filesystem libboost_filesystem.a)
quadrelle_import_library(deps_boost_locale libboost_locale.a)

add_library(deps_boost INTERFACE)
target_include_directories(deps_boost SYSTEM INTERFACE ${DEPS_INCLUDE})
target_compile_definitions(deps_boost INTERFACE BOOST_ALL_NO_LIB)
target_link_libraries(deps_boost INTERFACE
  deps_boost_wserialization deps_boost_serialization deps_boost_filesystem deps_boost_locale)
