#pragma once
// The keys of the geometry pages, wherever the focus is on the page: Esc is
// swallowed (the page is not closed), Enter moves the focus to the next
// control (so a focused edit applies its value) and the arrow keys move the
// view's selected point instead of an edit's caret. Tab is the dialog's: it
// walks the window the page sits in.

#include "framework/Dialog.h"

// True when the key was taken; `move` gets the arrow key.
template <typename Move>
bool TranslateGeometryPageKey(CDialog& page, const MSG& msg, Move move)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    switch (msg.wParam) {
    case VK_ESCAPE:
        return true;
    case VK_RETURN:
        page.NextDlgCtrl();
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        move(static_cast<UINT>(msg.wParam));
        return true;
    default:
        return false;
    }
}

// The view's move for an arrow key (VK_LEFT, VK_RIGHT, VK_UP, any other
// down); whether it changed the plane.
template <typename View>
bool MoveSelectedByKey(View& view, UINT key)
{
    switch (key) {
    case VK_LEFT:
        return view.MoveSelectedLeft();
    case VK_RIGHT:
        return view.MoveSelectedRight();
    case VK_UP:
        return view.MoveSelectedUp();
    default:
        return view.MoveSelectedDown();
    }
}
