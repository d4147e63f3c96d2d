#pragma once
// CKTKSkinObjectToolBar: paints common-control tool bars from the skin's
// TOOLBAR class. The parent still gets the custom-draw notifications for
// the bar and each button and its answers count; images come from the
// bar's own image lists, with a generated disabled look when the bar has
// no disabled list. Tool bars inside the shell's own windows paint
// themselves.

#include <windows.h>

#include <commctrl.h>

#include "framework/CollectionsMap.h"
#include "toolkit/skin/SkinObjectFrame.h"

class CKTKSkinManagerClass;

class CKTKSkinObjectToolBar : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectToolBar)

public:
    CKTKSkinObjectToolBar();

    void DrawButtons(CDC* pDC);
    void DrawButton(CDC* pDC, int nIndex);
    // The skin's separator part over a separator item.
    void DrawSeparator(CDC* pDC, CKTKSkinManagerClass* pClass, const CRect& rcItem);
    void DrawButtonImage(CDC* pDC, int x, int y, int nIndex);
    // The list holds 32-bit images with an alpha channel (asked once per
    // list).
    BOOL IsAlphaImageList(HIMAGELIST himl);
    BOOL IsShellToolBar();
    // Moves the tips' rectangles onto the buttons.
    void UpdateToolTips();
    LRESULT SendCustomDraw(DWORD dwDrawStage, NMTBCUSTOMDRAW* pNMCD);

    int m_nShellParent = -1; // not yet known
    CMap<HIMAGELIST, HIMAGELIST, int, int> m_mapAlphaImageLists{10};

protected:
    BOOL HasSplitArrow(const TBBUTTON& button) const;
    BOOL IsDropDown(const TBBUTTON& button) const;
    BOOL HasImage(const TBBUTTON& button) const;
    CSize GetImageSize() const;
    CString GetButtonText(const TBBUTTON& button) const;
    void DrawEmbossed(CDC* pDC, HIMAGELIST himl, int nImage, int x, int y);

    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
