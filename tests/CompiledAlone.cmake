# Test sources compile in batches. A test file whose file-local helpers
# (fixtures, colours, canvases) share names with another's keeps them in a
# namespace named after the file. The sources below compile on their own:
# the demos' sources, and files that reopen a namespace their program shares.
set(QUADRELLE_TESTS_COMPILED_ALONE
  commandbars/demo_frame.cpp
  commandbars/demo_lists.cpp
  commandbars/look_reference_frame.cpp
  device/binary_link_test.cpp
  device/device_link_test.cpp
  markup/markup_demo_text.cpp
  program/RunningProgram.cpp
  tabs/demo_resource_look.cpp
  tabs/demo_ribbon_keytips.cpp
  tabs/demo_ribbon_layout.cpp
  tabs/demo_ribbon_look.cpp
  tabs/demo_ribbon_store.cpp
  tabs/demo_ribbon_system_menu.cpp
)

foreach(source IN LISTS QUADRELLE_TESTS_COMPILED_ALONE)
  get_filename_component(directory ${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY)
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY ${directory}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
