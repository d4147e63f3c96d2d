#pragma once
// CKTKSkinObjectSpin: paints up-down controls from the skin's SPIN class,
// each arrow hot, pressed or normal as the mouse goes, and joins a control
// that sits against an edit box to that box's skinned border.

#include "toolkit/skin/SkinObjectFrame.h"

class CKTKSkinObjectSpin : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectSpin)

public:
    // The arrow buttons: 0 none, 1 the lower or left one, 2 the upper or
    // right one.
    enum { ktkSpinNone = 0, ktkSpinDown = 1, ktkSpinUp = 2 };

    CKTKSkinObjectSpin();

    // The button under a client point.
    int HitTest(int x, int y) const;
    void OnDraw(CDC* pDC);

    int m_nHotButton = ktkSpinNone;
    int m_nPressedButton = ktkSpinNone;

protected:
    BOOL IsDrawnEnabled() const;
    int GetButtonState(int nButton, int nOther) const;
    void DrawBuddyBorder(CDC* pDC, CRect& rc);
    void TrackHot(int x, int y);
    void ReleasePressedButton();

    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelModeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
