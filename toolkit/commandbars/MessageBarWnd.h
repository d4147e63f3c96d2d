#pragma once
// CKTKMessageBarWnd as its drawing reads it: a thin window along a frame
// with a message, buttons and a close button, the message drawn in the
// content rectangle inside the borders.

#include <windows.h>

#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/Wnd.h"

// One button of a message bar; the one with id SC_CLOSE closes the bar.
struct CKTKMessageBarButton {
    UINT nId = 0;
    CRect rcButton{0, 0, 0, 0};
    BOOL bPressed = FALSE;
    BOOL bHot = FALSE;
};

class CKTKMessageBarWnd : public CWnd {
public:
    // Room the close button takes right of the content.
    static constexpr int kCloseButtonWidth = 18;

    CKTKMessageBarWnd() = default;
    ~CKTKMessageBarWnd() override;

    CKTKMessageBarButton* AddButton(UINT nId, CRect rcButton);
    // The first button with the id, or null.
    CKTKMessageBarButton* FindButton(UINT nId);
    // The client rectangle inside the borders, and left of the close
    // button when there is one.
    CRect GetContentRect();

    // Pixels between the client edges and the content.
    CRect m_rcBorders{0, 0, 0, 0};

private:
    // Owned; each button keeps its address.
    CArray<CKTKMessageBarButton*, CKTKMessageBarButton*> m_arrButtons;
};
