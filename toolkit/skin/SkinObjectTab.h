#pragma once
// CKTKSkinObjectTab: paints tab controls from the skin's TAB class: the
// pane, every tab with its hot and selected look (the selected one larger
// and on top), item images, texts and the focus rectangle. Button-style
// tabs take the BUTTON class; owner-drawn tabs get the skin's background
// and their parent draws the rest.

#include "toolkit/skin/SkinObjectFrame.h"

class CKTKSkinObjectTab : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectTab)

public:
    CKTKSkinObjectTab();

    void OnDraw(CDC* pDC);
    void DrawTab(CDC* pDC, int nItem);
    void DrawTabBackground(CDC* pDC, CRect rc, int nItem, int nCount, BOOL bSelected);
    void DrawTabImage(CDC* pDC, LPRECT lpRect, int nItem);
    void DrawTabText(CDC* pDC, LPRECT lpRect, int nItem, int nCount, BOOL bSelected);
    void FillClient(CDC* pDC, CRect rc);
    void GetTabsRect(LPRECT lpRect);

    int m_nHotItem = -1;

protected:
    // The top-tab part and state of an item.
    void GetItemPartState(int nItem, int nCount, BOOL bSelected, int* pnPart, int* pnState) const;
    void TrackHot(CPoint point);

    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
