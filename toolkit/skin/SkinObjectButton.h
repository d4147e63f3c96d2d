#pragma once
// CKTKSkinObjectButton: paints push buttons, split buttons, check boxes,
// radio buttons and group boxes from the skin's BUTTON class. The control
// keeps its own procedure for behaviour; the object replaces its painting
// and tracks the two looks the control does not expose: hot and pushed.
// Owner-drawn buttons and command links paint themselves.

#include "toolkit/skin/SkinObjectFrame.h"

// The size of an icon from its mask; 32 x 32 when it cannot be queried.
void KTKSkinGetIconSize(HICON hIcon, int* pcx, int* pcy);

class CKTKSkinObjectButton : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectButton)

public:
    CKTKSkinObjectButton();

    void OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded) override;
    BOOL HandleSubclassedMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    BOOL HandleDefaultProcMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    BOOL PrefersDefaultProcRoute(UINT nMessage) override;
    virtual void DrawButton(CDC* pDC, CRect rc);

    int GetButtonStyle() const;
    BOOL IsPushButton() const;
    DWORD GetAlignment() const;
    SIZE GetGlyphSize(BOOL bCheckBox) const;
    void CalcRect(CDC* pDC, LPRECT lpRect, int nType);
    void DrawButtonText(CDC* pDC, int nPart, int nState);
    void OnDraw(CDC* pDC);

    BOOL m_bHot = FALSE;
    BOOL m_bPushed = FALSE;

protected:
    BOOL IsSelfDrawn() const;
    void Invalidate() const;
    void DrawUnbuffered(CDC* pDC, const CRect& rcClient);
    void TrackHot(CPoint point);

    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDefaultThenInvalidateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateUIStateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetStateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
