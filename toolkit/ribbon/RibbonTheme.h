#pragma once
// CKTKRibbonTheme: the command bars in the ribbon's style (theme 6): tool
// bars, menus, buttons, edits, status bars and keyboard tips drawn mostly
// from the named pictures of the resource image set, in the "Segoe UI"
// face when it is installed. What it does not draw is the resource look's.
// It lives with the ribbon because it asks ribbon groups and the ribbon's
// quick-access bar how a control stands; its unit hands its creator to the
// looks' factory (KTKRibbonThemeRegistration links it in).

#include "toolkit/themes/ResourceTheme.h"

class CKTKRibbonTheme : public CKTKResourceTheme {
    DECLARE_DYNAMIC(CKTKRibbonTheme)

public:
    // Makes the picture frame, which draws the status bar into the frame.
    CKTKRibbonTheme();

    void DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc) override;
    CSize DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw) override;
    COLORREF GetControlEditBackColor(CKTKControl* pControl) override;
    CSize DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw) override;
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override;
    COLORREF GetControlTextColor(CKTKControl* pControl) override;
    COLORREF GetRectangleTextColor(const KTKControlDrawState& state) override;
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override;
    CSize DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) override;
    // Popups keep their full exclude rectangle.
    void AdjustExcludeRect(CRect&, CKTKControl*, BOOL) override {}
    int DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CKTKStatusSwitchPane* pPane) override;
    void DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane* pPane, BOOL bLastPane) override;
    void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CKTKStatusPane* pPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rc) override;
    void FillStatusBar(CDC* pDC, CKTKStatusBar* pBar) override;
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl, CKTKCommandBar* pBar,
                             BOOL bDraw, DWORD_PTR dwData) override;
    int DrawResizeGripper(CDC* pDC, CRect rc, int nKind) override;
    void SetCommandBarRegion(CKTKCommandBar* pBar) override;
    CSize DrawCheckMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nChecked,
                             BOOL bEnabled) override;
    CSize DrawRadioMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nChecked,
                             BOOL bEnabled) override;
    void FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetBaseTheme() override { return 6; }
    void UpdateFonts() override;
    using CKTKResourceTheme::DrawCheckDot;
    using CKTKResourceTheme::DrawCheckMark;
    void DrawCheckMark(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr) override;
    void DrawCheckDot(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr) override;
    void DrawExpandArrow(CDC* pDC, CKTKControl* pControl, int x, int y, BOOL bSelected, BOOL bPopuped,
                         BOOL bEnabled, BOOL bVertical) override;
    void DrawKeyboardTip(CDC* pDC, CKTKCommandBarKeyboardTip* pTip, BOOL bSetRegion) override;
    void DrawSplitButtonPopup(CDC* pDC, CKTKControl* pControl) override;
    void DrawControlPopupGlyph(CDC* pDC, CKTKControl* pControl) override;
    void FillControlLabel(CDC* pDC, CRect rc) override;

    // Pictures on the bar's glass keep opaque pixels: a top bar the
    // frame's glass reaches, or a rectangle on the caption of a composited
    // ribbon.
    BOOL IsDrawnOnGlass(CKTKCommandBar* pBar, const CRect& rc) const;
    // A bar docked at the top of a frame whose glass reaches over it; a
    // frame the bars draw without glass leaves it an ordinary bar.
    static BOOL IsTopBarOnGlass(const CKTKCommandBar* pBar);
    // States 2 and 3: selected by the keyboard, or held down.
    static BOOL IsHeldState(int nState) { return nState == 2 || nState == 3; }
    // The window's region without its four corner pixels (no redraw).
    static void SetRoundedRegion(CWnd* pWnd);

    // Read by RefreshMetrics.
    COLORREF m_clrEditNormal = kNoColor;
    COLORREF m_clrEditSelected = RGB(255, 255, 255);
    COLORREF m_clrEditDisabledBorder = kNoColor;
    COLORREF m_clrRibbonText = kNoColor;
    COLORREF m_clrRibbonGrayText = RGB(141, 141, 141);
    COLORREF m_clrPopupSeparator = RGB(197, 197, 197);
    COLORREF m_clrIconColumnShadow = RGB(197, 197, 197);
    // The set's groups stand without gaps ("GroupSpacing" 0): the status
    // bar stays out of the frame, whose bottom corners are round.
    BOOL m_bFlatGroups = FALSE;

protected:
    // The set's picture of the name drawn: its slice nSlice of nSlices into
    // rc with the sizing margins; keyed by magenta unless bNoKey, opaque on
    // glass with bGlass. FALSE when the set lacks the picture.
    BOOL DrawSlice(CDC* pDC, LPCTSTR lpszName, const CRect& rc, int nSlice, int nSlices, const CRect& rcMargins,
                   BOOL bGlass = FALSE, BOOL bNoKey = FALSE);
    // The picture's slice at its own size, centred in rc.
    BOOL DrawSliceCentred(CDC* pDC, LPCTSTR lpszName, const CRect& rc, int nSlice, int nSlices, BOOL bGlass = FALSE);
    // The size of one slice, or empty without the picture.
    CSize GetSliceSize(LPCTSTR lpszName, int nSlices) const;

private:
    void ReadRibbonColors();
    // The edit area of a combo box or an edit: filled and framed by state.
    void FillEditArea(CDC* pDC, CKTKControl* pControl, CRect rc);
};

extern const int KTKRibbonThemeRegistration;
