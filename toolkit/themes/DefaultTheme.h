#pragma once
// CKTKDefaultTheme: the classic Windows look of the command bars: raised
// and sunken 3-D edges in the button-face colours, menus highlighted in the
// selection colour, checked buttons on a dithered background. It is also
// the look made for any theme id without a look of its own.

#include "toolkit/commandbars/PaintManager.h"

class CKTKDefaultTheme : public CKTKPaintManager {
    DECLARE_DYNAMIC(CKTKDefaultTheme)

public:
    CKTKDefaultTheme();

    CSize DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw) override;
    void DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc) override;
    CSize DrawListBoxControl(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                             CKTKCommandBarsCollection* pCommandBars) override;
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override;
    COLORREF GetRectangleTextColor(const KTKControlDrawState& state) override;
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override;
    CSize DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) override;
    void AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical) override;
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl, CKTKCommandBar* pBar,
                             BOOL bDraw, DWORD_PTR dwData) override;
    CRect GetCommandBarBorders(CKTKCommandBar* pBar) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw) override;
    int DrawResizeGripper(CDC* pDC, CRect rc, int nKind) override;
    void DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                   BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage) override;
    CSize DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    int GetBaseTheme() override { return 0; }
    CSize GetPopupControlSize(CKTKCommandBar* pBar) override;

    CSize DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw) override;
    CSize DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw) override;

    // The frame of an edit or combo box, its drop-down button and the spin
    // buttons of an edit.
    virtual void DrawControlEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected);
    virtual void DrawComboBoxButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bDropped);
    virtual void DrawEditSpinButtons(CDC* pDC, CKTKControlEdit* pEdit);

    // Text and marks of enabled menu items.
    int m_nMenuTextColor = COLOR_BTNTEXT;

protected:
    void DrawRaisedEdge(CDC* pDC, CRect rc) { Draw3dRectIndexed(pDC, rc, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW); }
    void DrawSunkenEdge(CDC* pDC, CRect rc) { Draw3dRectIndexed(pDC, rc, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT); }
    // The 0x55/0xAA checkerboard of button face and highlight.
    void DrawDither(CDC* pDC, CRect rc);
    // The button beside an edit that runs its buddy command, with the
    // command's icon.
    void DrawEditBuddyButton(CDC* pDC, CKTKControlEdit* pEdit);
};
