# The HTML pages of pages/ ("output_reMap", "Light leakage band") are copied
# beside a program that shows them, and again whenever one changes.
function(quadrelle_copy_pages target)
  file(GLOB_RECURSE pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/pages/*)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_pages.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/pages $<TARGET_FILE_DIR:${target}>
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${pages}
    COMMENT "Copying the HTML pages beside ${target}"
    VERBATIM)
  add_custom_target(${target}_pages DEPENDS ${stamp})
  add_dependencies(${target} ${target}_pages)
endfunction()
