#pragma once
// CKTKOfficeTheme: the flat look: bars, menus and buttons drawn as filled
// rectangles with one-pixel borders in the derived colours of the colour
// table, a coloured icon column in menus and faded, shadowed or
// silhouetted icons. The later Office and Visual Studio looks build on it.

#include "toolkit/commandbars/PaintManager.h"

class CKTKOfficeTheme : public CKTKPaintManager {
    DECLARE_DYNAMIC(CKTKOfficeTheme)

public:
    CKTKOfficeTheme();

    CSize DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw) override;
    void DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc) override;
    CSize DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw) override;
    CSize DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw) override;
    CSize DrawListBoxControl(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                             CKTKCommandBarsCollection* pCommandBars) override;
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override;
    COLORREF GetRectangleTextColor(const KTKControlDrawState& state) override;
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override;
    CSize DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) override;
    void AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical) override;
    void DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane* pPane, BOOL bLastPane) override;
    void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CKTKStatusPane* pPane) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw) override;
    int DrawResizeGripper(CDC* pDC, CRect rc, int nKind) override;
    void DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                   BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage) override;
    CSize DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    CSize DrawCheckMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nChecked,
                             BOOL bEnabled) override;
    CSize DrawRadioMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nChecked,
                             BOOL bEnabled) override;
    void FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetBaseTheme() override { return 1; }

    // The arrow part of a split-button menu item, the arrow of popup kinds
    // and the background of labels in menus.
    virtual void DrawSplitButtonPopup(CDC* pDC, CKTKControl* pControl);
    virtual void DrawControlPopupGlyph(CDC* pDC, CKTKControl* pControl);
    virtual void FillControlLabel(CDC* pDC, CRect rc);

    // The colour index of a button's text by state (GetRectangleTextColor
    // answers its colour).
    int GetRectangleTextColorIndex(const KTKControlDrawState& state) const;

protected:
    // The bar type and position of the control's bar, states cleared.
    KTKControlDrawState GetBarDrawState(CKTKControl* pControl) const;
    // A disabled edit or combo box: filled and framed, keyboard focus in
    // colour 32.
    void DrawDisabledEditBox(CDC* pDC, CKTKControl* pControl, CRect rcBox);
    void DrawOfficeSpinButtons(CDC* pDC, CKTKControlEdit* pEdit);
    void DrawBuddyButton(CDC* pDC, CKTKControlEdit* pEdit);
    // The small box right of a list entry's caption, with a drop-down
    // button for combo boxes.
    void DrawListEntryBox(CDC* pDC, CKTKControl* pControl, CRect rcBox, BOOL bSelected);

    // Where an open popup meets the button that opened it, the popup's
    // border gives way to nColor, so that both read as one shape.
    void FillPopupSeam(CDC* pDC, CKTKCommandBar* pBar, int nColor);
};
