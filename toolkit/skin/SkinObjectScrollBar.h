#pragma once
// CKTKSkinObjectScrollBar: the skin object of scroll-bar controls. The bar
// is drawn by the skin and driven by the frame's scroll-bar engine; size
// boxes and size grips get the skin's gripper.

#include "toolkit/skin/SkinObjectFrame.h"

class CKTKSkinObjectScrollBar : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectScrollBar)

public:
    CKTKSkinObjectScrollBar();

    void OnDraw(CDC* pDC);
    BOOL IsSizeBox() const;

    KTK_SKINSCROLLBAR_POSINFO m_spiCtl = {};

protected:
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetScrollInfoMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetScrollInfoMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetPosMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
