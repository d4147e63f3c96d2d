#pragma once
// CKTKCommandBarKeyboardTip: a small popup showing the letters that run a
// control or move to a bar while the bars are driven by the keyboard, as
// far as its drawing reads it.

#include <windows.h>

#include "framework/String.h"
#include "framework/Wnd.h"

class CCmdTarget;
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

    CKTKCommandBarsCollection* m_pCommandBars;
    // The control or the bar the tip stands for (not owned).
    CCmdTarget* m_pTarget;
    // The letters shown.
    CString m_strTip;
    // The text the letters are taken from.
    CString m_strCaption;
    // When not empty it becomes the tip text.
    CString m_strPreset;
    CPoint m_pt;
    DWORD m_dwAlign;
    BOOL m_bEnabled;
    BOOL m_bVisible = TRUE;
    // The tip text was given before the letters were assigned.
    BOOL m_bExplicit = FALSE;
};
