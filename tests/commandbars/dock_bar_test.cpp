// Dock bars: where a dropped bar goes among the rows, how a row lays its
// bars out (preferred places, overlaps, shrinking, wrapping), and the frame
// layout the dock bars take part in.
#include <gtest/gtest.h>

#include <windows.h>

#include "frame_site_fixture.h"
#include "UiTestSupport.h"

namespace {

using DockBarTest = FrameSiteTest;

// A 100 x 20 bar dropped at a screen rectangle centred on (x, y) of the
// top dock bar's client area.
CRect DropRect(const CKTKDockBar* pDockBar, int x, int y)
{
    CRect rc(x - 50, y - 10, x + 50, y + 10);
    pDockBar->ClientToScreen(&rc);
    return rc;
}

TEST_F(DockBarTest, ADroppedBarJoinsTheRowItsCentreFallsInOrStartsOne)
{
    // Rows A (y 0..20) and B (y 20..40).
    struct Case {
        int y;
        const char* pszRows;
    } const cases[] = {
        {-5, "X|A|B|"}, // above the first row
        {0, "X|A|B|"},  // on the first row's top edge
        {10, "XA|B|"},
        {19, "XA|B|"},
        {20, "A|X|B|"}, // exactly on the line between the rows
        {30, "A|XB|"},
        {40, "A|B|X|"}, // below the last row
        {90, "A|B|X|"},
    };
    FixedBar* pA = AddBar('A', 100, 20);
    FixedBar* pB = AddBar('B', 100, 20);
    m_site.RecalcLayout();
    CKTKDockBar* pTop = DockBarAt(ktkBarTop);
    ASSERT_EQ(InParent(pB), CRect(0, 20, 100, 40));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        auto* pX = new FixedBar(m_pCommandBars, 'X', 100, 20);
        m_pCommandBars->AddCommandBar(pX);
        ASSERT_TRUE(m_pCommandBars->DockCommandBar(pX, DropRect(pTop, 300, c.y), pTop));
        EXPECT_EQ(Rows(pTop), c.pszRows);
        EXPECT_EQ(pX->GetDockBar(), pTop);
        EXPECT_EQ(pX->GetPosition(), ktkBarTop);
        m_pCommandBars->DeleteCommandBar(pX);
        EXPECT_EQ(Rows(pTop), "A|B|");
        EXPECT_EQ(InParent(pA), CRect(0, 0, 100, 20));
    }
}

TEST_F(DockBarTest, ARibbonMenuBarKeepsTheFirstRow)
{
    FixedBar* pRibbon = AddBar('R', 100, 20);
    pRibbon->MakeRibbon();
    AddBar('B', 100, 20);
    m_site.RecalcLayout();
    CKTKDockBar* pTop = DockBarAt(ktkBarTop);
    struct Case {
        int y;
        const char* pszRows;
    } const cases[] = {
        {-5, "R|XB|"},
        {10, "R|XB|"},
        {30, "R|XB|"},
        {60, "R|B|X|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        auto* pX = new FixedBar(m_pCommandBars, 'X', 100, 20);
        m_pCommandBars->AddCommandBar(pX);
        m_pCommandBars->DockCommandBar(pX, DropRect(pTop, 300, c.y), pTop);
        EXPECT_EQ(Rows(pTop), c.pszRows);
        m_pCommandBars->DeleteCommandBar(pX);
    }
    // Another ribbon may go above it.
    auto* pOther = new FixedBar(m_pCommandBars, 'O', 100, 20);
    pOther->MakeRibbon();
    m_pCommandBars->AddCommandBar(pOther);
    m_pCommandBars->DockCommandBar(pOther, DropRect(pTop, 300, -5), pTop);
    EXPECT_EQ(Rows(pTop), "O|R|B|");
}

TEST_F(DockBarTest, MovingAndRemovingBarsKeepsOneEmptyEntryBetweenRows)
{
    FixedBar* pA = AddBar('A', 100, 20);
    FixedBar* pB = AddBar('B', 100, 20);
    FixedBar* pC = AddBar('C', 100, 20);
    m_site.RecalcLayout();
    CKTKDockBar* pTop = DockBarAt(ktkBarTop);
    CKTKDockBar* pLeft = DockBarAt(ktkBarLeft);
    EXPECT_EQ(Rows(pTop), "A|B|C|");

    // Into A's row: B's old row goes.
    m_pCommandBars->DockCommandBar(pB, DropRect(pTop, 200, 5), pTop);
    EXPECT_EQ(Rows(pTop), "BA|C|");
    // Docking again where it is changes nothing.
    CRect rcB;
    pB->GetWindowRect(&rcB);
    m_pCommandBars->DockCommandBar(pB, rcB, pTop);
    EXPECT_EQ(Rows(pTop), "BA|C|");
    // To another side.
    m_pCommandBars->DockCommandBar(pC, nullptr, pLeft);
    EXPECT_EQ(Rows(pTop), "BA|");
    EXPECT_EQ(Rows(pLeft), "C|");
    EXPECT_EQ(pC->GetPosition(), ktkBarLeft);
    EXPECT_EQ(::GetParent(pC->m_hWnd), pLeft->m_hWnd);
    // Floating.
    ASSERT_TRUE(m_pCommandBars->FloatCommandBar(pA));
    EXPECT_EQ(Rows(pTop), "B|");
    EXPECT_EQ(pA->GetDockBar(), nullptr);
    EXPECT_TRUE(pA->IsFloating());
    EXPECT_FALSE(pTop->RemoveBar(pA));
    // Without a dock bar nothing docks.
    EXPECT_FALSE(m_pCommandBars->DockCommandBar(pA, 4));
    EXPECT_TRUE(pA->IsFloating());
}

TEST_F(DockBarTest, AStretchedBarTakesARowOfItsOwn)
{
    AddBar('A', 100, 20);
    FixedBar* pS = AddBar('S', 100, 20);
    AddBar('C', 100, 20);
    CKTKDockBar* pTop = DockBarAt(ktkBarTop);
    m_site.RecalcLayout();
    pS->SetFlags(ktkBarFlagStretched);
    m_pCommandBars->DockCommandBar(pS, DropRect(pTop, 300, 5), pTop);
    EXPECT_EQ(Rows(pTop), "S|A|C|");
    m_site.RecalcLayout();
    EXPECT_EQ(InParent(pS), CRect(0, 0, 400, 20));
}

TEST_F(DockBarTest, TheDockModeFollowsTheBarsFlagsAndCustomization)
{
    struct Case {
        DWORD dwFlags;
        BOOL bHorizontal;
        BOOL bCustomize;
        DWORD dwMode;
    } const cases[] = {
        {0, TRUE, FALSE, LM_HORZ | LM_HORZDOCK},
        {0, FALSE, FALSE, LM_VERTDOCK},
        {ktkBarFlagStretched, TRUE, FALSE, LM_HORZ | LM_HORZDOCK | LM_STRETCH},
        {ktkBarFlagHideWrap, FALSE, FALSE, LM_VERTDOCK | ktkLayoutHideWrapped},
        {ktkBarFlagHideWrap, TRUE, TRUE, LM_HORZ | LM_HORZDOCK},
    };
    FixedBar* pBar = AddBar('A', 100, 20);
    for (const Case& c : cases) {
        pBar->SetFlags(c.dwFlags, 0xFFFFFFFF & ~c.dwFlags);
        m_pCommandBars->SetCustomizeMode(c.bCustomize);
        EXPECT_EQ(DockBarAt(ktkBarTop)->GetDockMode(c.bHorizontal, pBar), c.dwMode);
    }
    m_pCommandBars->SetCustomizeMode(FALSE);
}

TEST_F(DockBarTest, OverlapsResolveLeftToRightAndTheBarFirstInTheRowKeepsItsPlace)
{
    // Two 100-long bars in one row at preferred places; B was dropped into
    // A's row, so it comes first in the row's entries.
    struct Case {
        int nPreferredA;
        int nPreferredB;
        int nLeftA;
        int nLeftB;
    } const cases[] = {
        {0, 150, 0, 150},     // apart
        {100, 150, 50, 150},  // B keeps its place, A gives way to the left
        {100, 50, 150, 50},   // A moves off B to the right
        {0, 50, 0, 100},      // no room on the left: B gives way
        {20, 0, 100, 0},
        {350, 380, 200, 300}, // held in the row from the right
    };
    CKTKDockBar* pTop = DockBarAt(ktkBarTop);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nPreferredA << " " << c.nPreferredB);
        FixedBar* pA = AddBar('A', 100, 20);
        m_site.RecalcLayout();
        auto* pB = new FixedBar(m_pCommandBars, 'B', 100, 20);
        m_pCommandBars->AddCommandBar(pB);
        m_pCommandBars->DockCommandBar(pB, DropRect(pTop, 50, 10), pTop);
        ASSERT_EQ(Rows(pTop), "BA|");
        pA->GetDockContext()->SetPreferredDockRect(CRect(c.nPreferredA, 0, c.nPreferredA + 100, 20));
        pB->GetDockContext()->SetPreferredDockRect(CRect(c.nPreferredB, 0, c.nPreferredB + 100, 20));
        m_site.RecalcLayout();
        EXPECT_EQ(InParent(pA).left, c.nLeftA);
        EXPECT_EQ(InParent(pB).left, c.nLeftB);
        m_pCommandBars->DeleteCommandBar(pA);
        m_pCommandBars->DeleteCommandBar(pB);
    }
}

TEST_F(DockBarTest, ARowTooLongShrinksItsBarsOrWrapsTheLast)
{
    // Bars of 250 in a 400 row, B placed at 250: one that may hide
    // controls shrinks (down to 100); otherwise the last bar goes to a row
    // below, as far left as it must.
    struct Case {
        DWORD dwFlags;
        CRect rcA;
        CRect rcB;
        int nHeight;
    } const cases[] = {
        {ktkBarFlagHideWrap, CRect(0, 0, 250, 20), CRect(250, 0, 400, 20), 20},
        {0, CRect(0, 0, 250, 20), CRect(150, 20, 400, 40), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwFlags);
        FixedBar* pA = AddBar('A', 250, 20, ktkBarTop, 100);
        m_site.RecalcLayout();
        auto* pB = new FixedBar(m_pCommandBars, 'B', 250, 20, 100);
        m_pCommandBars->AddCommandBar(pB);
        m_pCommandBars->DockCommandBar(pB, DropRect(DockBarAt(ktkBarTop), 300, 10), DockBarAt(ktkBarTop));
        pA->SetFlags(c.dwFlags, ktkBarFlagHideWrap & ~c.dwFlags);
        pB->SetFlags(c.dwFlags, ktkBarFlagHideWrap & ~c.dwFlags);
        m_site.RecalcLayout();
        EXPECT_EQ(InParent(pA), c.rcA);
        EXPECT_EQ(InParent(pB), c.rcB);
        EXPECT_EQ(InParent(DockBarAt(ktkBarTop)).Height(), c.nHeight);
        // The docking state keeps one row either way.
        EXPECT_EQ(Rows(DockBarAt(ktkBarTop)), "BA|");
        m_pCommandBars->DeleteCommandBar(pA);
        m_pCommandBars->DeleteCommandBar(pB);
    }
}

TEST_F(DockBarTest, AWrappedBarReturnsWhenTheSiteWidens)
{
    FixedBar* pA = AddBar('A', 150, 20);
    m_site.RecalcLayout();
    auto* pB = new FixedBar(m_pCommandBars, 'B', 150, 20);
    m_pCommandBars->AddCommandBar(pB);
    m_pCommandBars->DockCommandBar(pB, DropRect(DockBarAt(ktkBarTop), 250, 10), DockBarAt(ktkBarTop));
    m_site.RecalcLayout();
    EXPECT_EQ(InParent(pB), CRect(200, 0, 350, 20));

    m_site.SetClientSize(250, 300);
    EXPECT_EQ(InParent(pA), CRect(0, 0, 150, 20));
    EXPECT_EQ(InParent(pB), CRect(100, 20, 250, 40));
    EXPECT_EQ(Rows(DockBarAt(ktkBarTop)), "BA|");

    m_site.SetClientSize(400, 300);
    EXPECT_EQ(InParent(pB), CRect(200, 0, 350, 20));
}

TEST_F(DockBarTest, ASingleBarLongerThanItsRowStaysInIt)
{
    FixedBar* pA = AddBar('A', 600, 20);
    AddBar('B', 100, 20);
    m_site.RecalcLayout();
    EXPECT_EQ(InParent(pA).TopLeft(), CPoint(0, 0));
    EXPECT_EQ(InParent(DockBarAt(ktkBarTop)), CRect(0, 0, 400, 40));
}

TEST_F(DockBarTest, TheClientAreaShrinksByTheDockedBars)
{
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 0, 0), &m_site, AFX_IDW_PANE_FIRST));
    AddBar('T', 100, 24, ktkBarTop);
    AddBar('B', 100, 22, ktkBarBottom);
    AddBar('L', 100, 30, ktkBarLeft);
    FixedBar* pR = AddBar('R', 120, 26, ktkBarRight);
    // Docking lays out at the next idle pass.
    m_site.SendMessage(WM_IDLEUPDATECMDUI, TRUE);

    EXPECT_EQ(InParent(DockBarAt(ktkBarTop)), CRect(0, 0, 400, 24));
    EXPECT_EQ(InParent(DockBarAt(ktkBarBottom)), CRect(0, 278, 400, 300));
    EXPECT_EQ(InParent(DockBarAt(ktkBarLeft)), CRect(0, 24, 30, 278));
    EXPECT_EQ(InParent(DockBarAt(ktkBarRight)), CRect(374, 24, 400, 278));
    EXPECT_EQ(InParent(&pane), CRect(30, 24, 374, 278));
    EXPECT_EQ(InParent(pR), CRect(0, 0, 26, 120));

    // A hidden bar gives its room back.
    pR->SetVisible(FALSE);
    m_site.RecalcLayout();
    EXPECT_EQ(InParent(&pane), CRect(30, 24, 400, 278));
}

// A collection that records where its bars menu was asked for.
class MenuRecordingCollection : public CKTKCommandBarsCollection {
public:
    void ShowBarsContextMenu(CKTKToolBar* pToolBar, CPoint ptScreen) override
    {
        m_nMenus++;
        m_pMenuBar = pToolBar;
        m_ptMenu = ptScreen;
    }
    int m_nMenus = 0;
    CKTKToolBar* m_pMenuBar = nullptr;
    CPoint m_ptMenu{0, 0};
};

TEST(DockBarWindowTest, ARightClickAsksForTheBarsMenuAndARibbonLetsTheCaptionThrough)
{
    TestLook look;
    look.RefreshMetrics();
    auto* pCommandBars = new MenuRecordingCollection;
    FrameSite site;
    ASSERT_TRUE(site.CreateSite(CRect(100, 100, 500, 400), &look, pCommandBars));
    CKTKDockBar* pTop = pCommandBars->GetDockBar(ktkBarTop);
    auto* pRibbon = new FixedBar(pCommandBars, 'R', 100, 30);
    pCommandBars->AddCommandBar(pRibbon);
    pCommandBars->DockCommandBar(pRibbon, ktkBarTop);
    site.RecalcLayout();

    // Names by side, the class, the ids.
    CString strName;
    pTop->GetWindowText(strName);
    EXPECT_EQ(strName, CString(L"ktkBarTop"));
    wchar_t szClass[32] = {};
    ::GetClassNameW(pTop->m_hWnd, szClass, 32);
    EXPECT_STREQ(szClass, L"KTKDockBar");
    EXPECT_EQ(pTop->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(pCommandBars->GetDockBar(ktkBarRight)->GetDlgCtrlID(), AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(pCommandBars->GetDockBar(4), nullptr);

    pTop->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(250, 10));
    EXPECT_EQ(pCommandBars->m_nMenus, 1);
    EXPECT_EQ(pCommandBars->m_pMenuBar, nullptr);
    EXPECT_EQ(pCommandBars->m_ptMenu, CPoint(350, 110));

    const LPARAM lParam = MAKELPARAM(350, 110);
    EXPECT_EQ(pTop->SendMessage(WM_NCHITTEST, 0, lParam), HTCLIENT);
    pRibbon->MakeRibbon();
    EXPECT_EQ(pTop->SendMessage(WM_NCHITTEST, 0, lParam), HTTRANSPARENT);
    // Only the top dock bar, and only with the ribbon in it.
    CKTKDockBar* pBottom = pCommandBars->GetDockBar(ktkBarBottom);
    pCommandBars->DockCommandBar(pRibbon, ktkBarBottom);
    EXPECT_EQ(pTop->SendMessage(WM_NCHITTEST, 0, lParam), HTCLIENT);
    site.RecalcLayout();
    CRect rcBottom;
    pBottom->GetWindowRect(&rcBottom);
    EXPECT_EQ(pBottom->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcBottom.left + 5, rcBottom.top + 5)), HTCLIENT);
}

} // namespace
