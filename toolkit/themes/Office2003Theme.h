#pragma once
// CKTKOffice2003Theme: the flat look with gradients: docked tool bars with a
// vertical gradient, a shadow line and rounded corners, a horizontal
// gradient behind the bars across the whole frame, orange gradients for
// hot, pressed and checked buttons, and a blue, olive or silver palette
// chosen from the system's colour scheme. The Visual Studio looks build on
// its fields and drawing.

#include "framework/ImageList.h"
#include "toolkit/themes/OfficeTheme.h"

class CKTKOffice2003Theme : public CKTKOfficeTheme {
    DECLARE_DYNAMIC(CKTKOffice2003Theme)

public:
    CKTKOffice2003Theme();

    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override;
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override;
    CSize DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) override;
    void DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane* pPane, BOOL bLastPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rc) override;
    void FillDockBar(CDC* pDC, CKTKDockBar* pDockBar) override;
    const CKTKPaintManagerColorGradient* GetDockBarGradient() override { return &m_grcDockBar; }
    void FillMessageBar(CDC* pDC, CKTKMessageBarWnd* pBar) override;
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl, CKTKCommandBar* pBar,
                             BOOL bDraw, DWORD_PTR dwData) override;
    CRect GetCommandBarBorders(CKTKCommandBar* pBar) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw) override;
    CSize DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    void FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetBaseTheme() override { return 2; }

    // A floating bar that may dock again: not flat, and allowed to dock on
    // at least one side.
    virtual BOOL IsDockableFloatingBar(CKTKCommandBar* pBar);

    // The round glyph: a 16 x 16 disc lit from the top left in the round
    // glyph gradient's colours, transparent where the intensity table says.
    CImageList& GetRoundGlyphImage() { return m_ilRoundGlyph; }

    CKTKPaintManagerColorGradient m_grcDockBar;
    CKTKPaintManagerColorGradient m_grcToolBar;
    CKTKPaintManagerColorGradient m_grcExpandButton;
    CKTKPaintManagerColorGradient m_grcRoundGlyph;
    CKTKPaintManagerColorGradient m_grcExpandedIconColumn;
    CKTKPaintManagerColorGradient m_grcIconColumn;
    CKTKPaintManagerColorGradient m_grcOpenButton;
    CKTKPaintManagerColor m_clrToolBarShadow;
    CKTKPaintManagerColor m_clrStatusPaneBorder;
    CKTKPaintManagerColor m_clrTearOff;
    BOOL m_bPaletteApplied = FALSE;
    BOOL m_bNoSeparatorHighlight = FALSE;
    BOOL m_bNoGripperHighlight = FALSE;
    int m_nSeparatorInset = 4;
    CKTKPaintManagerColorGradient m_grcChecked;
    CKTKPaintManagerColorGradient m_grcPressed;
    CKTKPaintManagerColorGradient m_grcHot;

protected:
    // What the system answers; tests answer otherwise.
    virtual BOOL IsLowColor();
    virtual int GetSystemTheme();

    // Fills with a gradient (vertical, horizontal when bHorizontal) and
    // frames in nBorder.
    void GradientFillWithBorder(CDC* pDC, CRect rc, const CKTKPaintManagerColorGradient& grc, int nBorder,
                                BOOL bHorizontal);
    void FillGradient(CDC* pDC, CRect rc, const CKTKPaintManagerColorGradient& grc, BOOL bHorizontal,
                      LPCRECT lpClip = nullptr);
    // The dock background behind a bar or dock window: a horizontal
    // gradient over its parent's width (at least half the screen), so that
    // it runs on across every bar of the frame.
    void FillDockBackground(CDC* pDC, CWnd* pWnd, CRect rcClient, BOOL bOverParent);
    // Top and bottom (or left and right) tool bars: dock background, rounded
    // tool-bar gradient over the first row, shadow line.
    void FillDockedToolBar(CDC* pDC, CKTKCommandBar* pBar, CRect rc);
    // A floating bar that may dock: framed, with the tool-bar gradient
    // over each row of controls under the caption.
    void FillDockableFloatingBar(CDC* pDC, CKTKCommandBar* pBar, CRect rc);
    void RebuildRoundGlyph();
    // The arrow (and, while controls are hidden, the chevron) of a tool
    // bar's expand button in rc.
    void DrawExpandButtonGlyph(CDC* pDC, CRect rc, BOOL bVertical, BOOL bHiddenControls, int nColor);
    // A one-pixel border whose corners are cut and blended into what is
    // drawn there: the pixel one in diagonally in full, the two beside the
    // corner on each edge at 60/255 and the next two at 120/255.
    static void DrawRoundedBorder(CDC* pDC, CRect rc, COLORREF clr);

private:
    void ApplyPalette(int nScheme);

    CImageList m_ilRoundGlyph;
};
