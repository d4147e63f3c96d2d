#pragma once
// CKTKSkinObjectHeader: paints header controls (also the column headers of
// list views) from the skin's HEADER class: every item in display order
// with its hot and pressed look, image, sort arrow and text, and the space
// after the last item as the class background. Owner-drawn items are
// offered to the parent first; the control keeps its behaviour.

#include "toolkit/skin/SkinObjectFrame.h"

class CKTKSkinObjectHeader : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectHeader)

public:
    CKTKSkinObjectHeader();

    void OnDraw(CDC* pDC);
    void DrawItemContent(CDC* pDC, int nIndex, CRect rcItem, int nState);

    BOOL m_bPressed = FALSE;
    int m_nHotItem = -1;

protected:
    void TrackHot(CPoint point);

    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
