# Test sources that keep file-local helpers (fixtures, colours, canvases)
# under names another source of their program also uses: each compiles on
# its own rather than in a batch with the others.
set(QUADRELLE_TESTS_COMPILED_ALONE
  blend/curve_editor_test.cpp
  blend/mp_blend_layout_test.cpp
  browser/routing_page_test.cpp
  commandbars/bar_state_test.cpp
  commandbars/collection_profile_test.cpp
  commandbars/collection_test.cpp
  commandbars/control_kinds_test.cpp
  commandbars/control_selector_test.cpp
  commandbars/demo_frame.cpp
  commandbars/demo_lists.cpp
  commandbars/look_reference_frame.cpp
  commandbars/scroll_bar_paint_test.cpp
  commandbars/shortcut_profile_test.cpp
  connection/device_info_test.cpp
  connection/device_init_test.cpp
  device/binary_link_test.cpp
  device/device_link_test.cpp
  devicestate/wall_reader_test.cpp
  framework/gdi_dc_test.cpp
  framework/winapp_test.cpp
  geometrypages/multi_point_page_test.cpp
  geometrypages/multi_point_spread_test.cpp
  geometrypages/warp_table_manager_test.cpp
  geometrypages/warp_thread_test.cpp
  markup/markup_demo_text.cpp
  markup/markup_gdiplus_test.cpp
  markup/markup_layout_test.cpp
  program/RunningProgram.cpp
  skin/skin_combo_box_test.cpp
  skin/skin_frame_test.cpp
  tabs/commandbar_classic_look_test.cpp
  tabs/commandbar_look_factory_test.cpp
  tabs/commandbar_native_look_test.cpp
  tabs/commandbar_office2003_look_test.cpp
  tabs/commandbar_office_look_test.cpp
  tabs/commandbar_popup_seam_test.cpp
  tabs/demo_resource_look.cpp
  tabs/demo_ribbon_keytips.cpp
  tabs/demo_ribbon_layout.cpp
  tabs/demo_ribbon_look.cpp
  tabs/demo_ribbon_store.cpp
  tabs/demo_ribbon_system_menu.cpp
  tabs/frame_looks_test.cpp
  tabs/resource_look_test.cpp
  tabs/resource_painters_test.cpp
  tabs/ribbon_bar_draw_test.cpp
  tabs/ribbon_bar_hit_test.cpp
  tabs/ribbon_bar_layout_test.cpp
  tabs/ribbon_groups_layout_test.cpp
  tabs/ribbon_groups_test.cpp
  tabs/ribbon_input_test.cpp
  tabs/ribbon_keytips_test.cpp
  tabs/ribbon_look_controls_test.cpp
  tabs/ribbon_look_edits_test.cpp
  tabs/ribbon_look_glyphs_test.cpp
  tabs/ribbon_look_test.cpp
  tabs/ribbon_paint_frame_test.cpp
  tabs/ribbon_paint_test.cpp
  tabs/ribbon_quick_access_test.cpp
  tabs/tab_color_sets_test.cpp
  tabs/tab_paint_manager_test.cpp
  tabs/tab_shaped_sets_test.cpp
  tabs/tab_workspace_test.cpp
  toolkit/draw_helpers_test.cpp
  toolkit/image_manager_test.cpp
  toolkit/png_loading_test.cpp
  toolkit/tooltip_test.cpp
  wall/output_tree_test.cpp
  wall/source_tree_test.cpp
  wall/wall_page_test.cpp
)

foreach(source IN LISTS QUADRELLE_TESTS_COMPILED_ALONE)
  get_filename_component(directory ${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY)
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY ${directory}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
