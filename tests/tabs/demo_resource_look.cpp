/*
 * Paints the parts of one command-bar look side by side in a fixed 640 by 420 window.
 * RunResourceLookDemo fills a Demo with the look, two hidden bar windows, four scroll bars and a
 * gallery, then hands RunPaintedWindow a callback into Demo::Paint. The look's painters ask
 * DemoScrollBar and DemoProgress for rectangles and values, and these answer with fixed ones.
 * Object positions are set partly in RunResourceLookDemo and partly in Paint, so a layout change
 * has to look at both.
 */
#include "demo_resource_look.h"

#include <windows.h>

#include <memory>

#include "demo_window.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/MessageBarWnd.h"
#include "toolkit/commandbars/ProgressPaintManager.h"
#include "toolkit/commandbars/ScrollBase.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/themes/ControlGalleryResourceTheme.h"
#include "toolkit/themes/ResourceTheme.h"
#include "toolkit/themes/ThemeFactory.h"

// Nothing reads this pointer. gnu::used keeps it in the object file, and with it the reference to
// KTKThemeFactoryRegistration, so that a linker taking the factory from a static library pulls in
// the object defining it.
[[gnu::used]] static const int* const s_pThemeFactory = &KTKThemeFactoryRegistration;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 420;
// The theme created for this number is cast to CKTKResourceTheme without a check, so the number
// and the cast must change together.
constexpr int kResourceLook = 5;

// A scroll bar with no window behind it: the rectangle and page come from the caller, the range
// and position are constants. The painter is borrowed from the look, not owned.
class DemoScrollBar : public CKTKScrollBase {
public:
    DemoScrollBar(CKTKScrollBarPaintManager* pPainter, CRect rc, int nStyle, int nPage)
        : m_pPainter(pPainter)
        , m_rc(rc)
        , m_nPage(nPage)
    {
        // The shape decides the direction: 17 by 140 is vertical, 180 by 20 horizontal, and a
        // square would count as horizontal.
        m_spi.fVert = rc.Height() > rc.Width();
        SetScrollBarStyle(nStyle);
        // Virtual calls made by the base from here reach this class's overrides, which read m_rc
        // and m_nPage; the initialiser list has already set both.
        SetupScrollInfo();
    }
    BOOL IsScrollBarEnabled() const override { return TRUE; }
    CWnd* GetParentWindow() const override { return nullptr; }
    CRect GetScrollBarRect() override { return m_rc; }
    // Fills four fields and leaves cbSize, fMask and nTrackPos as the caller had them.
    void GetScrollInfo(SCROLLINFO* pScrollInfo) override
    {
        pScrollInfo->nMin = 0;
        pScrollInfo->nMax = 100;
        pScrollInfo->nPage = static_cast<UINT>(m_nPage);
        pScrollInfo->nPos = 40;
    }
    void DoScroll(int, int) override {}
    void RedrawScrollBar() override {}
    CKTKScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_pPainter; }

private:
    CKTKScrollBarPaintManager* m_pPainter;
    CRect m_rc;
    int m_nPage;
};

class DemoProgress : public CKTKProgressBase {
public:
    DemoProgress(CKTKProgressPaintManager* pPainter, CRect rc, int nPos)
        : m_pPainter(pPainter)
        , m_rc(rc)
    {
        // The position is a member of the base class, so it cannot go in the initialiser list.
        m_nPos = nPos;
    }
    CRect GetProgressRect() override { return m_rc; }
    void RedrawProgress() override {}
    CKTKProgressPaintManager* GetProgressPaintManager() override { return m_pPainter; }

private:
    CKTKProgressPaintManager* m_pPainter;
    CRect m_rc;
};

// Without WS_VISIBLE the window stays off screen, and without a border style its client area is
// the full cx by cy.
void CreateHidden(CWnd& wnd, int cx, int cy)
{
    wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr);
}

// Draws with the origin moved, for parts that draw at their client origin.
class ShiftedOrigin {
public:
    ShiftedOrigin(CDC* pDC, CPoint origin)
        : m_hDC(pDC->m_hDC)
    {
        ::OffsetViewportOrgEx(m_hDC, origin.x, origin.y, &m_old);
    }
    // Puts back the absolute origin saved by the constructor, so the device context must still be
    // valid when the scope ends.
    ~ShiftedOrigin() { ::SetViewportOrgEx(m_hDC, m_old.x, m_old.y, nullptr); }

    ShiftedOrigin(const ShiftedOrigin&) = delete;
    ShiftedOrigin& operator=(const ShiftedOrigin&) = delete;

private:
    HDC m_hDC;
    POINT m_old{};
};

struct Demo {
    CKTKResourceTheme* pLook = nullptr;
    CKTKMessageBarWnd messageBar;
    CKTKStatusBar statusBar;
    // The pane takes the address of statusBar, which therefore has to be declared above it.
    CKTKStatusPane pane{&statusBar};
    CKTKControlGallery* pGallery = nullptr;
    std::unique_ptr<DemoScrollBar> slider;
    std::unique_ptr<DemoScrollBar> lightBar;
    std::unique_ptr<DemoScrollBar> darkBar;
    std::unique_ptr<DemoScrollBar> horizontalBar;

    void Paint(CDC* pDC);
    void PaintMenuRow(CDC* pDC, CRect rc);
};

// Items are 70 wide and start 74 apart, which leaves gaps of 4: the first spans x 4 to 74, the
// sixth 374 to 444.
void Demo::PaintMenuRow(CDC* pDC, CRect rc)
{
    KTKGetDrawHelpers()->GradientFill(pDC, rc, pLook->m_grcToolBar, FALSE, nullptr);
    const struct {
        const wchar_t* caption;
        KTKControlDrawState state;
    } items[] = {
        {L"File", {FALSE, FALSE, TRUE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarTop}},
        {L"Hot", {TRUE, FALSE, TRUE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarTop}},
        {L"Pressed", {TRUE, TRUE, TRUE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarTop}},
        {L"Checked", {FALSE, FALSE, TRUE, TRUE, FALSE, ktkBarTypeNormal, ktkBarTop}},
        {L"Open", {FALSE, FALSE, TRUE, FALSE, TRUE, ktkBarTypeMenuBar, ktkBarTop}},
        {L"Disabled", {FALSE, FALSE, FALSE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarTop}},
    };
    // The font and the transparent mode are not put back on return, and Paint draws its later
    // captions without setting either.
    pDC->SelectObject(&pLook->m_fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    int x = rc.left + 4;
    for (const auto& item : items) {
        const CRect rcItem(x, rc.top + 3, x + 70, rc.bottom - 3);
        // File and Disabled have none of these four flags, so their text stands directly on the
        // gradient.
        if (item.state.bSelected || item.state.bPressed || item.state.bChecked || item.state.bPopuped)
            pLook->DrawRectangle(pDC, rcItem, item.state);
        pDC->SetTextColor(pLook->GetRectangleTextColor(item.state));
        CRect rcText = rcItem;
        pDC->DrawText(CString(item.caption), rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        x += 74;
    }
}

void Demo::Paint(CDC* pDC)
{
    // The background covers the whole area, so it has to come before every other part.
    pDC->FillSolidRect(0, 0, kWidth, kHeight, ::GetSysColor(COLOR_3DFACE));
    PaintMenuRow(pDC, CRect(0, 0, kWidth, 30));
    pLook->FillWorkspace(pDC, CRect(0, 30, 420, 330));

    // Progress at the lower bound, half way and full; a slider with ticks.
    const int nPositions[] = {0, 50, 100};
    // Bars are 12 high and 24 apart. The last one spans y 92 to 104, clear of the slider that
    // starts at 120.
    for (int i = 0; i < 3; ++i) {
        DemoProgress progress(pLook->GetProgressPaintManager(), CRect(440, 44 + i * 24, 620, 56 + i * 24),
                              nPositions[i]);
        pLook->GetProgressPaintManager()->DrawProgress(pDC, &progress);
    }
    pLook->GetSliderPaintManager()->DrawScrollBar(pDC, slider.get());

    // Gallery scroll bars, light and dark, one across, and a gallery's
    // button column.
    CKTKControlGalleryPaintManager* pGalleryPainter = pLook->GetGalleryPaintManager();
    pGalleryPainter->DrawScrollBar(pDC, lightBar.get());
    pGalleryPainter->DrawScrollBar(pDC, darkBar.get());
    pGalleryPainter->DrawScrollBar(pDC, horizontalBar.get());
    pGalleryPainter->FillControl(pDC, pGallery, pGallery->GetRect());
    pGalleryPainter->DrawScrollButtons(pDC, pGallery);

    {
        ShiftedOrigin shifted(pDC, CPoint(0, 340));
        pLook->FillMessageBar(pDC, &messageBar);
        pDC->SetTextColor(pLook->m_clrInfoText);
        CRect rcText = messageBar.GetContentRect();
        rcText.left += 6;
        pDC->DrawText(CString(L"The resource look draws this message bar"), rcText, DT_SINGLELINE | DT_VCENTER);
        // The ids must be those given to AddButton in RunResourceLookDemo.
        pLook->DrawMessageBarButton(pDC, messageBar.FindButton(1));
        pLook->DrawMessageBarButton(pDC, messageBar.FindButton(SC_CLOSE));
    }
    {
        // The offset adds to the current origin, so the message bar's shift must have ended first:
        // 340 + 396 would put the status bar at 736, below the window's 420.
        ShiftedOrigin shifted(pDC, CPoint(0, kHeight - 24));
        pLook->FillStatusBar(pDC, &statusBar);
        const CRect rcPanes[] = {CRect(2, 2, 300, 22), CRect(302, 2, 420, 22), CRect(422, 2, 520, 22)};
        // One pane object serves for all the entries; only the rectangle changes.
        for (const CRect& rc : rcPanes) {
            pLook->DrawStatusBarPaneEntry(pDC, rc, &pane, FALSE);
            pDC->SetTextColor(pLook->m_clrText);
            CRect rcText = rc;
            rcText.left += 4;
            pDC->DrawText(CString(L"Ready"), rcText, DT_SINGLELINE | DT_VCENTER);
        }
        pLook->DrawStatusBarPaneEntry(pDC, CRect(522, 2, kWidth, 22), &pane, TRUE);
        pLook->DrawStatusBarGripper(pDC, CRect(0, 0, kWidth, 24));
    }
}

} // namespace

int RunResourceLookDemo()
{
    Demo demo;
    demo.pLook = static_cast<CKTKResourceTheme*>(KTKCreatePaintManagerTheme(kResourceLook));
    demo.pLook->RefreshMetrics();

    demo.messageBar.m_rcBorders = CRect(4, 4, 4, 4);
    demo.messageBar.AddButton(1, CRect(430, 8, 500, 28));
    demo.messageBar.AddButton(SC_CLOSE, CRect(kWidth - 26, 8, kWidth - 6, 28));
    CreateHidden(demo.messageBar, kWidth, 36);
    CreateHidden(demo.statusBar, kWidth, 24);

    CKTKScrollBarPaintManager* pSliderPainter = demo.pLook->GetSliderPaintManager();
    demo.slider = std::make_unique<DemoScrollBar>(pSliderPainter, CRect(440, 120, 620, 140), 0, 0);
    const double ticks[] = {0, 25, 50, 75, 100};
    // The count must match the array, and the values lie in the 0 to 100 range that GetScrollInfo
    // reports.
    demo.slider->SetTickMarks(ticks, 5);
    CKTKScrollBarPaintManager* pGalleryPainter = demo.pLook->GetGalleryPaintManager();
    demo.lightBar = std::make_unique<DemoScrollBar>(pGalleryPainter, CRect(440, 160, 457, 300),
                                                    CKTKScrollBase::styleResource, 30);
    demo.darkBar = std::make_unique<DemoScrollBar>(pGalleryPainter, CRect(470, 160, 487, 300),
                                                   CKTKControlGalleryResourceTheme::kStyleDark, 30);
    demo.horizontalBar = std::make_unique<DemoScrollBar>(pGalleryPainter, CRect(440, 310, 620, 327),
                                                         CKTKScrollBase::styleResource, 30);
    demo.pGallery = new CKTKControlGallery;
    demo.pGallery->SetEnabled(TRUE);
    demo.pGallery->SetRect(CRect(500, 160, 620, 220));

    // The callback holds demo by reference, so the releases below have to wait until the window
    // has finished painting.
    const int nResult = RunPaintedWindow(L"Resource look", kWidth, kHeight, [&](CDC* pDC) { demo.Paint(pDC); });

    // The gallery and the look are raw pointers and are released by hand; the scroll bars go with
    // demo on return.
    demo.pGallery->InternalRelease();
    demo.messageBar.DestroyWindow();
    demo.statusBar.DestroyWindow();
    demo.pLook->InternalRelease();
    return nResult;
}
