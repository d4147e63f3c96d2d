#pragma once
// CKTKResourceTheme: the gradient look with its colours and the pictures of
// the status bar, the message bar, the workspace, galleries, sliders and
// progress bars taken from the process-wide resource image set (named
// images and the colours of its INI text); its frame is the picture frame
// of the same set. A colour the set lacks keeps the gradient look's or the
// system's; without its pictures a control is drawn in the system's
// colours.

#include "toolkit/themes/Office2003Theme.h"

class CKTKResourceImage;
class CKTKResourceImages;

class CKTKResourceTheme : public CKTKOffice2003Theme {
    DECLARE_DYNAMIC(CKTKResourceTheme)

public:
    // The key colour of the set's images.
    static constexpr COLORREF kImageKeyColor = RGB(255, 0, 255);
    // What a key the set lacks reads: nothing is drawn in it.
    static constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

    // A fill and a one-pixel frame that leave out colour kNoColor.
    static void FillSolid(CDC* pDC, const CRect& rc, COLORREF clr);
    static void FrameRect(CDC* pDC, const CRect& rc, COLORREF clr);

    CKTKResourceTheme();
    // Empties the image set's cache.
    ~CKTKResourceTheme() override;

    COLORREF GetRectangleTextColor(const KTKControlDrawState& state) override;
    void DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane* pPane, BOOL bLastPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rc) override;
    void FillMessageBar(CDC* pDC, CKTKMessageBarWnd* pBar) override;
    void DrawMessageBarButton(CDC* pDC, CKTKMessageBarButton* pButton) override;
    void FillStatusBar(CDC* pDC, CKTKStatusBar* pBar) override;
    void RefreshMetrics() override;
    int GetBaseTheme() override { return 5; }
    // The frame drawn from the image set, made on first request.
    CKTKFramePaintManager* GetFramePaintManager() override;
    void FillWorkspace(CDC* pDC, CRect rc) override;

    CKTKResourceImages* GetImages() const { return m_pImages; }
    // The set's image of the name, or null.
    CKTKResourceImage* GetImage(LPCTSTR lpszName) const;

    // Read from the set by RefreshMetrics.
    COLORREF m_clrMenuBarText = static_cast<COLORREF>(-1);
    COLORREF m_clrStatusBarShadow = static_cast<COLORREF>(-1);
    CKTKPaintManagerColorGradient m_grcStatusBarTop;
    CKTKPaintManagerColorGradient m_grcStatusBarBottom;
    COLORREF m_clrWorkspaceTop = static_cast<COLORREF>(-1);
    COLORREF m_clrWorkspaceMiddle = static_cast<COLORREF>(-1);
    COLORREF m_clrWorkspaceBottom = static_cast<COLORREF>(-1);
    CKTKPaintManagerColorGradient m_grcMessageBar;
    COLORREF m_clrMessageBarFrame = static_cast<COLORREF>(-1);
    COLORREF m_clrMessageBar = static_cast<COLORREF>(-1);

private:
    // The colours of the set's INI text, each where the look keeps it.
    void ReadImageColors();

    // Not owned.
    CKTKResourceImages* m_pImages;
};
