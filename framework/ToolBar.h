#pragma once
// CToolBar: a toolbar control filled from a toolbar resource (RT_TOOLBAR:
// version 1, button width, button height, item count, one command id per
// item, 0 for a separator) and the bitmap of the same id, whose images go
// to the buttons in order.

#include <windows.h>
#include <commctrl.h>

#include "framework/ControlBarStyles.h"
#include "framework/Gdi.h"
#include "framework/Wnd.h"

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

class CToolBar : public CWnd {
    DECLARE_DYNAMIC(CToolBar)

public:
    // A toolbar control (dwCtrlStyle: TBSTYLE_*) as a child of pParentWnd.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // Buttons, sizes and images of the toolbar resource (resource module,
    // then instance). FALSE when the resource or its bitmap is missing.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource);

    // The button index of a command, or -1.
    int CommandToIndex(UINT nIDFind) const;
    // nStyle: the button's style in the low word, its state in the high
    // word; iImage: its image index.
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;

private:
    CBitmap m_imageWell; // the images of the loaded resource
};
