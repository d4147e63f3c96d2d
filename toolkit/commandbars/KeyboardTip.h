#pragma once
// CKTKCommandBarKeyboardTip: a small popup showing the letters that run a
// control or move to a bar while the bars are driven by the keyboard.

#include <windows.h>

#include "framework/String.h"
#include "framework/Wnd.h"

class CCmdTarget;
class CKTKCommandBar;
class CKTKCommandBarsCollection;

// Alignment flags of a tip at its position.
enum KTKKeyboardTipAlign {
    ktkTipAlignCenterHorz = 0x1,
    ktkTipAlignRight = 0x2,
    ktkTipAlignCenterVert = 0x4,
    ktkTipAlignBottom = 0x8,
};

class CKTKCommandBarKeyboardTip : public CWnd {
public:
    // The tip text stays empty until letters are assigned.
    CKTKCommandBarKeyboardTip(CKTKCommandBarsCollection* pCommandBars, CCmdTarget* pTarget, const CString& strCaption,
                              CPoint pt, DWORD dwAlign, BOOL bEnabled);

    // The tip's window at its place, owned by the bar, top-most and not
    // activated; a disabled tip is see-through where the look can layer
    // windows. Not shown yet.
    BOOL CreateTipWindow(CKTKCommandBar* pBar, CDC* pDC, BOOL bRTL);

    CKTKCommandBarsCollection* m_pCommandBars;
    // The control or the bar the tip stands for (not owned).
    CCmdTarget* m_pTarget;
    // The letters shown.
    CString m_strTip;
    // The text the letters are taken from.
    CString m_strCaption;
    // When not empty it becomes the tip text.
    CString m_strPreset;
    // Bar client coordinates for controls, screen coordinates for bars.
    CPoint m_pt;
    DWORD m_dwAlign;
    BOOL m_bEnabled;
    BOOL m_bVisible = TRUE;
    // The tip text was given before the letters were assigned.
    BOOL m_bExplicit = FALSE;
    // The bar owning the window (set with it).
    CKTKCommandBar* m_pBar = nullptr;

    static constexpr BYTE kDisabledAlpha = 150;

protected:
    afx_msg void OnPaint();
    // Clicks pass through to what lies below.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};
