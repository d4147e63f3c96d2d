# The resource compiler reports no included files, so a script would not be
# compiled again when a script or file it includes changes. Every file of the
# program's resources and of the script's own folder is made a dependency of
# each script instead.
#
#   quadrelle_track_resource_includes(script...)
function(quadrelle_track_resource_includes)
  file(GLOB_RECURSE program_resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
  foreach(script IN LISTS ARGN)
    get_filename_component(script ${script} ABSOLUTE)
    get_filename_component(folder ${script} DIRECTORY)
    file(GLOB own_files CONFIGURE_DEPENDS ${folder}/*.rc ${folder}/*.h ${folder}/*.bmp ${folder}/*.ico ${folder}/*.png)
    set(depends ${program_resources} ${own_files})
    list(REMOVE_ITEM depends ${script})
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${depends}")
  endforeach()
endfunction()
