#pragma once
// Resource ids of the toolkit's command bars (commandbars.rc): the list
// header's context menu (third sub-menu of the menu) and the tool bar
// whose icons it shows; the tool bars' reset question; the status text
// while a chord waits.

#define IDR_KTK_COMMANDBARS_MENU 9317
#define IDR_KTK_HEADER_ICONS 9307
#define ID_KTK_HEADER_SORT_ASCENDING 9325
#define ID_KTK_HEADER_SORT_DESCENDING 9326
#define ID_KTK_HEADER_ALIGN_LEFT 9327
#define ID_KTK_HEADER_ALIGN_CENTER 9328
#define ID_KTK_HEADER_ALIGN_RIGHT 9329
#define IDS_KTK_RESET_TOOLBAR 9173
// Asked when a saved tool bar and the program's default for it differ.
#define IDS_KTK_MERGE_TOOLBAR 9177
// The bars entry at the end of a tool bar's expand popup: description,
// tooltip and caption.
#define IDS_KTK_EXPAND_BARS 9122
// The status text while a chord waits for its second key (%s: the first).
#define IDS_KTK_CHORD_WAITING 9187

// Cursors of the customization: an edge of a control being resized, and
// a control dragged where nothing takes it, moved, copied or moved off
// every bar (drawn by commandbars/draw_cursors.py).
#define IDC_KTK_RESIZE_CONTROL 9972
#define IDC_KTK_DRAG_NODROP 9973
#define IDC_KTK_DRAG_MOVE 9974
#define IDC_KTK_DRAG_COPY 9975
#define IDC_KTK_DRAG_REMOVE 9976

// The menu bar's window-command icons (restore, minimise, maximise, close;
// 16 x 16, drawn by commandbars/draw_mdi_icons.py).
#define IDB_KTK_MDI_ICONS 9102
