#pragma once
// An owner-drawn button drawn as a link: blue underlined text, red with a
// frame and the link cursor while the pointer is over it. A 10 ms timer
// started by mouse moves watches for the pointer leaving.

#include "framework/Gdi.h"
#include "framework/StdControls.h"

class CLinkButton : public CButton {
public:
    CLinkButton();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The background: the button face made a shade darker (or bluer when it
    // is nearly black), so the link stands out from the dialog.
    static COLORREF BackgroundFor(COLORREF face);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void CreateUnderlineFont();

    CFont m_underlineFont;
    HCURSOR m_hLinkCursor;
    bool m_bDown = false;
    bool m_bOver = false;
    // Shared by all link buttons: the hover state has been painted.
    static bool s_bHoverPainted;
};
