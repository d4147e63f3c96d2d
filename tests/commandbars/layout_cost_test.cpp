// What a frame's layout and repaint cost: a layout at an unchanged size
// measures no control and moves no window, a change to a bar lays that bar
// out as afresh, and a repaint draws every bar once.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "frame_site_fixture.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/AlphaBitmaps.h"

namespace {

// The test look, counting the controls it measures and the bars whose
// background it fills (once per drawing of a bar).
class LayoutCostLook : public TestLook {
public:
    CSize DrawControlInToolBar(CDC* pDC, CKTKControl* pControl, BOOL bDraw) override
    {
        if (!bDraw)
            m_nMeasured++;
        return TestLook::DrawControlInToolBar(pDC, pControl, bDraw);
    }
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override
    {
        m_drawn[pBar]++;
        TestLook::FillCommandBarEntry(pDC, pBar);
    }

    int m_nMeasured = 0;
    std::map<CKTKCommandBar*, int> m_drawn;
};

// Counts the window moves and resizes asked of the thread's windows.
class WindowMoveCounter {
public:
    WindowMoveCounter()
    {
        s_nMoves = 0;
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &WindowMoveCounter::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~WindowMoveCounter() { ::UnhookWindowsHookEx(m_hHook); }
    WindowMoveCounter(const WindowMoveCounter&) = delete;
    WindowMoveCounter& operator=(const WindowMoveCounter&) = delete;

    static int Moves() { return s_nMoves; }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && pMsg->message == WM_WINDOWPOSCHANGING) {
            const auto* pPos = reinterpret_cast<const WINDOWPOS*>(pMsg->lParam);
            if ((pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
                s_nMoves++;
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline int s_nMoves = 0;
    HHOOK m_hHook;
};

// The visible controls' captions, ids and rectangles, in the bar's order
// but for the expand button, which is listed last.
std::vector<std::tuple<std::wstring, int, int, int, int, int>> Placements(CKTKToolBar* pBar)
{
    std::vector<std::tuple<std::wstring, int, int, int, int, int>> placements;
    std::vector<std::tuple<std::wstring, int, int, int, int, int>> expand;
    CKTKControls* pControls = pBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); i++) {
        CKTKControl* pControl = pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        const CRect rc = pControl->GetRect();
        auto& list = pControl->GetID() == CKTKToolBar::kExpandButtonId ? expand : placements;
        list.emplace_back(static_cast<LPCWSTR>(pControl->GetCaption()), pControl->GetID(), rc.left, rc.top,
                          rc.right, rc.bottom);
    }
    placements.insert(placements.end(), expand.begin(), expand.end());
    return placements;
}

const wchar_t* const kLayoutCostCaptions[] = {L"One", L"Two", L"Three", L"Four", L"Five"};

class LayoutCostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_look.RefreshMetrics();
        ASSERT_TRUE(m_site.CreateSite(CRect(100, 100, 700, 500), &m_look));
    }

    // A tool bar of the five buttons (the third beginning a group), docked
    // at the side.
    CKTKToolBar* AddToolBar(FrameSite& site, int nPosition)
    {
        auto* pBar = new CKTKToolBar(site.m_pCommandBars);
        site.m_pCommandBars->AddCommandBar(pBar);
        for (const wchar_t* pszCaption : kLayoutCostCaptions) {
            CKTKControl* pControl = pBar->GetControls()->AddByType(ktkControlButton, 100);
            pControl->SetCaption(pszCaption);
            pControl->SetBeginGroup(pszCaption == kLayoutCostCaptions[2]);
        }
        site.m_pCommandBars->DockCommandBar(pBar, nPosition);
        return pBar;
    }

    LayoutCostLook m_look;
    FrameSite m_site;
};

TEST_F(LayoutCostTest, ALayoutAtAnUnchangedSizeMeasuresNoControlAndMovesNoWindow)
{
    for (int nPosition : {ktkBarTop, ktkBarBottom, ktkBarLeft, ktkBarRight})
        for (int i = 0; i < 3; i++)
            AddToolBar(m_site, nPosition);
    // The first layout gives the bars their expand buttons.
    m_site.RecalcLayout();
    m_site.RecalcLayout();

    m_look.m_nMeasured = 0;
    const WindowMoveCounter moves;
    m_site.RecalcLayout();
    EXPECT_EQ(m_look.m_nMeasured, 0);
    EXPECT_EQ(WindowMoveCounter::Moves(), 0);

    // A resize moves what the new size moves; back at that size again,
    // nothing is measured or moved.
    m_site.SetClientSize(500, 400);
    EXPECT_GT(WindowMoveCounter::Moves(), 0);
    m_site.RecalcLayout();
    m_look.m_nMeasured = 0;
    const int nMoves = WindowMoveCounter::Moves();
    m_site.RecalcLayout();
    EXPECT_EQ(m_look.m_nMeasured, 0);
    EXPECT_EQ(WindowMoveCounter::Moves(), nMoves);
}

// A change to a bar after its layout: the next layout gives it the same
// size and places its controls as a bar made with the change from the
// start.
TEST_F(LayoutCostTest, AChangedBarIsLaidOutAsAfresh)
{
    // A look field changed by a case is put back before the next.
    struct LookFields {
        BOOL bWrapCaptionBelowText;
        int nSplitButtonDropDownWidth;
        int nEditHeight;
        int nTextHeight;
    };
    auto lookFields = [this] {
        return LookFields{m_look.m_bWrapCaptionBelowText, m_look.m_nSplitButtonDropDownWidth, m_look.m_nEditHeight,
                          m_look.m_nTextHeight};
    };
    auto restoreLook = [this](const LookFields& fields) {
        m_look.m_bWrapCaptionBelowText = fields.bWrapCaptionBelowText;
        m_look.m_nSplitButtonDropDownWidth = fields.nSplitButtonDropDownWidth;
        m_look.m_nEditHeight = fields.nEditHeight;
        m_look.m_nTextHeight = fields.nTextHeight;
    };
    // The first control shows its caption below its icon.
    auto captionBelow = [](CKTKToolBar* pBar) {
        CKTKControl* pControl = pBar->GetControls()->GetAt(0);
        pControl->SetStyle(ktkButtonIconAndCaptionBelow);
        pControl->SetCaption(L"Caption in two lines");
    };
    // The bar's second control is a split button.
    auto splitButton = [](CKTKToolBar* pBar) {
        pBar->GetControls()->Remove(pBar->GetControls()->GetAt(1));
        pBar->GetControls()->AddByType(ktkControlSplitButtonPopup, 102, CString(), 1)->SetCaption(L"Split");
    };
    struct Case {
        const char* name;
        std::function<void(CKTKToolBar*)> change;
        // What both bars have from the start, when the change needs it.
        std::function<void(CKTKToolBar*)> prepare = nullptr;
    } const cases[] = {
        {"longer caption", [](CKTKToolBar* pBar) { pBar->GetControls()->GetAt(0)->SetCaption(L"A longer caption"); }},
        {"hidden control", [](CKTKToolBar* pBar) { pBar->GetControls()->GetAt(1)->SetVisible(FALSE); }},
        {"group begun", [](CKTKToolBar* pBar) { pBar->GetControls()->GetAt(1)->SetBeginGroup(TRUE); }},
        {"row break", [](CKTKToolBar* pBar) { pBar->GetControls()->GetAt(3)->SetFlags(ktkFlagWrapRow); }},
        {"control added",
         [](CKTKToolBar* pBar) { pBar->GetControls()->AddByType(ktkControlButton, 101)->SetCaption(L"Six"); }},
        {"control removed", [](CKTKToolBar* pBar) { pBar->GetControls()->Remove(pBar->GetControls()->GetAt(4)); }},
        {"no gripper", [](CKTKToolBar* pBar) { pBar->ShowGripper(FALSE); }},
        {"hides what does not fit", [](CKTKToolBar* pBar) { pBar->SetFlags(ktkBarFlagHideWrap); }},
        {"gaps", [](CKTKToolBar* pBar) { pBar->SetGaps(9, 5); }},
        {"default item", [](CKTKToolBar* pBar) { pBar->GetControls()->GetAt(0)->SetItemDefault(TRUE); }},
        {"large icon option",
         [](CKTKToolBar* pBar) {
             pBar->GetCommandBars()->GetCommandBarsOptions()->szLargeIcons = CSize(48, 48);
         },
         captionBelow},
        {"look wraps no caption",
         [](CKTKToolBar* pBar) { pBar->GetPaintManager()->m_bWrapCaptionBelowText = FALSE; }, captionBelow},
        {"look split width", [](CKTKToolBar* pBar) { pBar->GetPaintManager()->m_nSplitButtonDropDownWidth = 30; },
         splitButton},
        {"look edit height", [](CKTKToolBar* pBar) { pBar->GetPaintManager()->m_nEditHeight = 34; }, captionBelow},
        {"look text height", [](CKTKToolBar* pBar) { pBar->GetPaintManager()->m_nTextHeight = 36; }, captionBelow},
    };
    const LookFields fields = lookFields();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreLook(fields);
        FrameSite changed;
        ASSERT_TRUE(changed.CreateSite(CRect(100, 100, 700, 500), &m_look));
        CKTKToolBar* pChanged = AddToolBar(changed, ktkBarTop);
        if (c.prepare)
            c.prepare(pChanged);
        // Laid out with its expand button, then again with nothing changed.
        changed.RecalcLayout();
        changed.RecalcLayout();
        c.change(pChanged);
        changed.RecalcLayout();

        FrameSite fresh;
        ASSERT_TRUE(fresh.CreateSite(CRect(100, 100, 700, 500), &m_look));
        auto* pFresh = new CKTKToolBar(fresh.m_pCommandBars);
        fresh.m_pCommandBars->AddCommandBar(pFresh);
        for (const wchar_t* pszCaption : kLayoutCostCaptions) {
            CKTKControl* pControl = pFresh->GetControls()->AddByType(ktkControlButton, 100);
            pControl->SetCaption(pszCaption);
            pControl->SetBeginGroup(pszCaption == kLayoutCostCaptions[2]);
        }
        if (c.prepare)
            c.prepare(pFresh);
        c.change(pFresh);
        fresh.m_pCommandBars->DockCommandBar(pFresh, ktkBarTop);
        fresh.RecalcLayout();

        CRect rcChanged;
        CRect rcFresh;
        pChanged->GetWindowRect(&rcChanged);
        pFresh->GetWindowRect(&rcFresh);
        EXPECT_EQ(rcChanged.Size(), rcFresh.Size());
        EXPECT_EQ(Placements(pChanged), Placements(pFresh));
    }
    restoreLook(fields);
}

// Controls hidden for want of room still count when a measure decides
// whether the bar needs room for its expand button: a bar that hides what
// does not fit measures as it is laid out, whatever its last layout hid.
TEST_F(LayoutCostTest, ABarHidingWhatDoesNotFitMeasuresAsItIsLaidOut)
{
    CKTKToolBar* pBar = AddToolBar(m_site, ktkBarTop);
    pBar->SetFlags(pBar->GetFlags() | ktkBarFlagHideWrap);
    m_site.m_pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways = FALSE;
    m_site.RecalcLayout();
    const DWORD dwMode = LM_HORZ | LM_HORZDOCK | ktkLayoutHideWrapped;
    // A row height the frame's layout did not ask for: nothing is kept.
    const int nRowHeight = 30;
    const CSize szCommitted = pBar->CalcDockingLayout(1, dwMode | LM_COMMIT, nRowHeight);
    EXPECT_EQ(pBar->CalcDockingLayout(1, dwMode, nRowHeight), szCommitted);
}

// A measure answered from what was kept leaves the expand button where a
// fresh measure puts it, and keeps the button's hide flags that the
// layout does not set.
TEST_F(LayoutCostTest, AKeptMeasureLeavesTheExpandButtonAsAFreshOne)
{
    CKTKToolBar* pBar = AddToolBar(m_site, ktkBarTop);
    m_site.RecalcLayout();
    const DWORD dwMode = LM_HORZ | LM_HORZDOCK;
    CKTKControl* pExpand = pBar->GetControls()->FindControl(CKTKToolBar::kExpandButtonId);
    ASSERT_NE(pExpand, nullptr);

    m_site.m_pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways = FALSE;
    pBar->CalcDockingLayout(1000, dwMode, 0);
    pExpand->SetHideFlags(pExpand->GetHideFlags() | ktkHideCompared);
    pBar->CalcDockingLayout(1000, dwMode, 0);
    EXPECT_EQ(pExpand->GetHideFlags(), static_cast<DWORD>(ktkHideApplication | ktkHideCompared));
    pExpand->SetHideFlags(0);

    m_site.m_pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways = TRUE;
    pBar->CalcDockingLayout(1000, dwMode, 0);
    const CRect rcLong = pExpand->GetRect();
    pBar->CalcDockingLayout(1, dwMode, 0);
    ASSERT_NE(pExpand->GetRect(), rcLong);
    pBar->CalcDockingLayout(1000, dwMode, 0);
    EXPECT_EQ(pExpand->GetRect(), rcLong);
    EXPECT_EQ(pExpand->GetHideFlags(), 0u);
}

// Fills every bar and reads, while filling the watched one, a pixel just
// past its right edge as a painter keeping text with its surroundings
// would.
class ReadPastLook : public TestLook {
public:
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override
    {
        CRect rc;
        pBar->GetClientRect(&rc);
        if (pBar == m_pWatched)
            m_nPast = ReadPixel(pDC, CPoint(rc.right + 2, rc.top + 2));
        pDC->FillSolidRect(rc, RGB(200, 100, 50));
    }

    CKTKCommandBar* m_pWatched = nullptr;
    DWORD m_nPast = 0xDEADBEEF;

private:
    // The pixel as copied into a cleared one: zero when outside the DC.
    static DWORD ReadPixel(CDC* pDC, CPoint pt)
    {
        void* pBits = nullptr;
        HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 1, 1, &pBits);
        *static_cast<DWORD*>(pBits) = 0;
        HDC hDC = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        ::BitBlt(hDC, 0, 0, 1, 1, pDC->GetSafeHdc(), pt.x, pt.y, SRCCOPY);
        ::GdiFlush();
        const DWORD nPixel = *static_cast<DWORD*>(pBits);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::DeleteObject(hBitmap);
        return nPixel;
    }
};

// A bar painted after a larger one finds black past its area, as it would
// in a buffer of its own size.
TEST_F(LayoutCostTest, APaintReadsBlackPastItsArea)
{
    ReadPastLook look;
    look.RefreshMetrics();
    FrameSite site;
    ASSERT_TRUE(site.CreateSite(CRect(100, 100, 900, 500), &look));
    CKTKToolBar* pWide = AddToolBar(site, ktkBarTop);
    pWide->GetControls()->GetAt(0)->SetCaption(L"A caption long enough to make this bar the widest");
    CKTKToolBar* pNarrow = AddToolBar(site, ktkBarBottom);
    site.RecalcLayout();
    site.UpdateWindow();

    look.m_pWatched = pNarrow;
    pWide->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pNarrow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(look.m_nPast, 0u);
}

TEST_F(LayoutCostTest, ARepaintDrawsEveryBarOnce)
{
    std::vector<CKTKToolBar*> bars;
    for (int nPosition : {ktkBarTop, ktkBarBottom, ktkBarLeft, ktkBarRight})
        for (int i = 0; i < 3; i++)
            bars.push_back(AddToolBar(m_site, nPosition));
    m_site.RecalcLayout();
    m_site.UpdateWindow();

    m_look.m_drawn.clear();
    m_site.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (CKTKToolBar* pBar : bars)
        EXPECT_EQ(m_look.m_drawn[pBar], 1);
}

} // namespace
