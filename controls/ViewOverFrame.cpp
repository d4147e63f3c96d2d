/*
 * Creates a view as a child of the page, at the place of a placeholder control that it hides.
 */
#include "controls/ViewOverFrame.h"

#include "framework/View.h"

namespace {
constexpr int kViewMargin = 3;
}

CView* CreateViewOverFrame(CWnd& page, int frameId, CRuntimeClass* viewClass, DWORD extraStyle)
{
    CWnd* placeholder = page.GetDlgItem(frameId);
    CRect frame;
    placeholder->GetWindowRect(&frame);
    // A child window is positioned in its parent's client coordinates, while GetWindowRect answers
    // in screen coordinates.
    page.ScreenToClient(&frame);
    placeholder->ShowWindow(SW_HIDE);
    frame.InflateRect(kViewMargin, kViewMargin);
    auto* view = static_cast<CView*>(viewClass->CreateObject());
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | extraStyle, frame, &page, AFX_IDW_PANE_FIRST);
    return view;
}
