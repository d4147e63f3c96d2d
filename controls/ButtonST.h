#pragma once
// A flat owner-drawn push button with an icon beside its caption: a frame
// appears while the pointer is over it, and icon and caption shift while it
// is pressed. Bound to dialog buttons through DDX_Control; a check box
// becomes a toggling button of the same look.

#include "controls/BCMenu.h"
#include "framework/CommonCtrls.h"
#include "framework/StdControls.h"

class CButtonST : public CButton {
public:
    // Indexes of the button's colours.
    enum ColorIndex : BYTE {
        kBackgroundIn = 0, // hovered or pressed
        kTextIn = 1,
        kBackgroundOut = 2, // at rest
        kTextOut = 3,
        kBackgroundFocus = 4, // focused, neither hovered nor pressed
        kTextFocus = 5,
    };
    // Results of the setters.
    enum Result : DWORD {
        kOk = 0,
        kInvalidResource = 1,
        kInvalidIndex = 3,
        kInvalidAlign = 4,
        kBadParam = 5,
        kInvalidPressedStyle = 6,
    };
    // Second icon choices of SetIcons besides a resource id.
    static constexpr int kNoIcon = 0;
    static constexpr int kGrayIcon = -2;
    static constexpr int kDarkerIcon = -3;

    CButtonST();
    ~CButtonST() override;

    // The "in" icon (hovered or pressed) and the "out" icon (at rest): a
    // resource, none, or a grey or darker copy of the "in" icon.
    DWORD SetIcons(int nIconIn, int nIconOut);
    // 0 icon left of the caption, 1 above it, 2 right of it, 3 at the top-left.
    DWORD SetAlign(BYTE byAlign, BOOL bRepaint = TRUE);
    // Moves red, green and blue of one colour by the same amount, as far as
    // all three stay within 0 to 255.
    DWORD OffsetColor(BYTE byColorIndex, short shOffset, BOOL bRepaint = TRUE);
    // 0: pressed shift (1, 1); 1: (0, 2).
    DWORD SetPressedOffsetStyle(BYTE byStyle, BOOL bRepaint = TRUE);
    void ResetColors(BOOL bRepaint = TRUE);

    // The colour OffsetColor makes: every channel moved by the offset,
    // limited so that none leaves 0 to 255.
    static COLORREF OffsetColorChannels(COLORREF color, short offset);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;

    virtual void DrawBackground(CDC* pDC, const CRect& rect);
    virtual void DrawBorder(CDC* pDC, const CRect& rect);
    // Places and draws the icon; narrows the caption rectangle beside it.
    virtual void DrawIconImage(CDC* pDC, bool hasCaption, const CRect& item, CRect& caption);
    virtual void DrawCaption(CDC* pDC, const CString& text, CRect caption);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysColorChange();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnClicked();
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    DECLARE_MESSAGE_MAP()

private:
    struct Icon {
        HICON hIcon = nullptr;
        int width = 0;
        int height = 0;
    };

    DWORD SetIcons(HICON hIconIn, HICON hIconOut);
    void FreeIcons();
    void Repaint();
    void CancelHover();

    POINT m_ptImageOrigin{3, 3};
    POINT m_ptPressedOffset{1, 1};
    BOOL m_bHover = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bDisabled = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bCheckBox = FALSE;
    BYTE m_nAlign = 0;
    COLORREF m_colors[6];
    int m_nCheck = 0;
    Icon m_icons[2];
    CToolTipCtrl m_toolTip;
    BCMenu m_menu;
};
