// A child window hosted on a bar: its size with the borders, its place,
// the vertical layout rules, clicks, mouse moves reaching the bar, copies,
// removal and finding the window again by its id.

#include <gtest/gtest.h>

#include "archive_exchange.h"
#include "bar_site_fixture.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// Puts a real window into a custom control on a bar and checks both the control's answers and the
// state of the window. SetControl hands the window over, GetSize adds the borders to its size,
// SetRect makes it a child of the bar inside those borders, and OnCalcDynamicSize hides or shows
// it by the vertical options. The fixture owns the window, and the control starts without it, so a
// test that needs it there calls SetControl first. Stored state holds the window's id, by which
// loading looks it up again.
constexpr UINT kCommand = 310;
constexpr int kChildId = 4711;

class ControlCustomTest : public BarSiteTest {
protected:
    ControlCustomTest()
    {
        // A popup window as an application would make it before handing it
        // to the control.
        hosted.CreateEx(0, L"STATIC", L"hosted", WS_POPUP | WS_VISIBLE, 500, 500, 100, 20, site.m_hWnd, nullptr);
        pCustom = static_cast<CKTKControlCustom*>(bar.GetControls()->AddByType(ktkControlCustom, kCommand));
        pCustom->SetCaption(L"Custom");
    }
    ~ControlCustomTest() override
    {
        // This destructor runs before the base fixture's, so the window goes while the bar and
        // site still exist. The handle is null if it has gone already.
        if (hosted.m_hWnd)
            hosted.DestroyWindow();
    }

    // The hosted window's rectangle in the bar's client coordinates.
    CRect HostedRect() const
    {
        // GetWindowRect answers in screen coordinates; mapping two points at once converts both
        // corners of the rectangle.
        CRect rc;
        ::GetWindowRect(hosted.m_hWnd, &rc);
        ::MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    CSize Size()
    {
        CClientDC dc(&bar);
        return pCustom->GetSize(&dc);
    }

    CWnd hosted;
    CKTKControlCustom* pCustom = nullptr;
};

TEST_F(ControlCustomTest, MeasuresTheWindowWithBordersAndPlacesItInside)
{
    pCustom->SetControl(&hosted);
    EXPECT_EQ(pCustom->GetControlSize(), CSize(100, 20));
    pCustom->SetBorders(CRect(2, 3, 4, 5));
    // Left and right borders add to the width, 100 + 2 + 4, and top and bottom to the height, 20 +
    // 3 + 5.
    EXPECT_EQ(Size(), CSize(106, 28));

    pCustom->SetRect(CRect(10, 1, 116, 29));
    EXPECT_EQ(::GetParent(hosted.m_hWnd), bar.m_hWnd);
    // The window was made as a popup, so its style has to change along with its parent.
    const LONG nStyle = hosted.GetStyle();
    EXPECT_TRUE(nStyle & WS_CHILD);
    EXPECT_FALSE(nStyle & WS_POPUP);
    // The control's rectangle less its borders: 10 + 2, 1 + 3, 116 - 4 and 29 - 5, which leaves
    // the window its own 100 by 20.
    EXPECT_EQ(HostedRect(), CRect(12, 4, 112, 24));
    EXPECT_TRUE(hosted.IsWindowVisible());
}

TEST_F(ControlCustomTest, WithoutAWindowItIsAButton)
{
    // Its caption shows only with a caption style, as with icon buttons.
    CKTKControl* pButton = bar.GetControls()->AddByType(ktkControlButton, kCommand);
    CClientDC dc(&bar);
    // Compared with a real button on the same bar rather than with fixed numbers, so the check
    // holds for whatever button size the bar uses.
    EXPECT_EQ(Size(), pButton->GetSize(&dc));
    // The same once its window is hidden in a vertical layout.
    pCustom->SetControl(&hosted);
    pCustom->SetVerticalOptions(CKTKControlCustom::kVerticalHideWindow);
    pCustom->SetRect(CRect(0, 0, 100, 20));
    pCustom->OnCalcDynamicSize(LM_VERTDOCK);
    EXPECT_EQ(Size(), pButton->GetSize(&dc));
}

TEST_F(ControlCustomTest, VerticalLayouts)
{
    struct Case {
        // Hiding the control takes its window along, while hiding the window leaves the control
        // visible. With the plain 1 of the last case a vertical layout hides neither.
        int nVerticalOptions;
        DWORD dwMode;
        BOOL bControlVisible;
        BOOL bWindowVisible;
    } cases[] = {
        {CKTKControlCustom::kVerticalHideControl, LM_VERTDOCK, FALSE, FALSE},
        {CKTKControlCustom::kVerticalHideControl, LM_HORZDOCK, TRUE, TRUE},
        {CKTKControlCustom::kVerticalHideWindow, LM_VERTDOCK, TRUE, FALSE},
        {CKTKControlCustom::kVerticalHideWindow, LM_HORZDOCK, TRUE, TRUE},
        {1, LM_VERTDOCK, TRUE, TRUE},
    };
    pCustom->SetControl(&hosted);
    pCustom->SetRect(CRect(0, 0, 100, 20));
    for (const Case& c : cases) {
        pCustom->SetVerticalOptions(c.nVerticalOptions);
        pCustom->OnCalcDynamicSize(c.dwMode);
        EXPECT_EQ(pCustom->IsVisible(), c.bControlVisible) << c.nVerticalOptions << " " << c.dwMode;
        EXPECT_EQ(hosted.IsWindowVisible(), c.bWindowVisible) << c.nVerticalOptions << " " << c.dwMode;
        // Back to the horizontal state for the next case.
        pCustom->OnCalcDynamicSize(LM_HORZDOCK);
    }
    // The hide bit asks the bar for a new layout.
    EXPECT_TRUE(bar.GetLayoutFlags() & ktkBarLayoutPending);
}

TEST_F(ControlCustomTest, AClickRunsOnlyWhileTheWindowIsHidden)
{
    pCustom->SetControl(&hosted);
    pCustom->SetRect(CRect(0, 0, 100, 20));
    pCustom->OnClick(TRUE);
    EXPECT_TRUE(site.m_commands.empty());
    // Hidden directly, without telling the control, so the next click has to go by the window's
    // actual state.
    hosted.ShowWindow(SW_HIDE);
    pCustom->OnClick(TRUE);
    // Exactly one command: the click made while the window was visible left none behind.
    EXPECT_EQ(site.m_commands, std::vector<UINT>{kCommand});
}

TEST_F(ControlCustomTest, HidingTheControlHidesTheWindowAndDrawsNothingOverIt)
{
    pCustom->SetControl(&hosted);
    pCustom->SetRect(CRect(0, 0, 100, 20));
    pCustom->SetVisible(FALSE);
    EXPECT_FALSE(hosted.IsWindowVisible());
    pCustom->SetVisible(TRUE);
    EXPECT_TRUE(hosted.IsWindowVisible());
    pCustom->SetEnabled(FALSE);
    EXPECT_FALSE(hosted.IsWindowEnabled());
    pCustom->SetEnabled(TRUE);
    EXPECT_TRUE(hosted.IsWindowEnabled());

    // Removed from its bar: the window hides and stays hidden.
    pCustom->InternalAddRef();
    // The bar gives up its reference here; the one taken just before keeps the control valid until
    // the release below.
    bar.GetControls()->Remove(pCustom);
    EXPECT_FALSE(hosted.IsWindowVisible());
    pCustom->InternalRelease();
}

TEST_F(ControlCustomTest, MouseMovesOverTheWindowHotTrackTheControl)
{
    AddButton(kCommand + 1, L"Next");
    pCustom->SetControl(&hosted);
    // The control starts at x = 50 so that the point sent below, 5, 5 in the window's own
    // coordinates, would miss it if the bar took it as its own.
    pCustom->SetRect(CRect(50, 2, 150, 22));
    EXPECT_EQ(bar.GetSelected(), -1);
    hosted.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(bar.GetSelected(), pCustom->GetIndex());
}

TEST_F(ControlCustomTest, ACopySharesTheWindowButNotItsShownState)
{
    pCustom->SetControl(&hosted);
    pCustom->SetBorders(CRect(1, 2, 3, 4));
    pCustom->SetVerticalOptions(CKTKControlCustom::kVerticalHideWindow);
    pCustom->SetControlId(kChildId);
    pCustom->SetRect(CRect(0, 0, 104, 26));
    // With the option set above, this hides the window, a state that the copy must not take over.
    pCustom->OnCalcDynamicSize(LM_VERTDOCK);

    auto* pCopy = static_cast<CKTKControlCustom*>(pCustom->Clone());
    EXPECT_EQ(pCopy->GetControl(), hosted.m_hWnd);
    EXPECT_EQ(pCopy->GetBorders(), CRect(1, 2, 3, 4));
    EXPECT_EQ(pCopy->GetControlSize(), CSize(100, 20));
    EXPECT_EQ(pCopy->GetVerticalOptions(), CKTKControlCustom::kVerticalHideWindow);
    EXPECT_EQ(pCopy->GetControlId(), kChildId);
    // The original's window is hidden by the vertical layout; the copy may
    // still show it.
    CClientDC dc(&bar);
    // The window's size with the borders, 100 + 1 + 3 by 20 + 2 + 4. The original would measure as
    // a button at this moment.
    EXPECT_EQ(pCopy->GetSize(&dc), CSize(104, 26));
    pCopy->InternalRelease();
    // The copy has left the window: its messages still reach the bar.
    pCustom->OnCalcDynamicSize(LM_HORZDOCK);
    hosted.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // Releasing the copy must not cut the original's link to the window they shared.
    EXPECT_EQ(bar.GetSelected(), pCustom->GetIndex());
}

TEST_F(ControlCustomTest, DropsOnlyOntoPopupBars)
{
    CKTKPopupBar* pPopup = new CKTKPopupBar(&commandBars);
    // Goes in and out of the check: an allowed drop leaves it alone and a refused one sets it to
    // ktkDropNone, so the popup bar has to be tried first.
    int nDropEffect = ktkDropCopy;
    EXPECT_TRUE(pCustom->IsCustomizeDragOverAvail(pPopup, CPoint(0, 0), nDropEffect));
    EXPECT_EQ(nDropEffect, ktkDropCopy);
    EXPECT_FALSE(pCustom->IsCustomizeDragOverAvail(&bar, CPoint(0, 0), nDropEffect));
    EXPECT_EQ(nDropEffect, ktkDropNone);
    // The popup bar was never added to the command bars, so the test gives up its own reference.
    pPopup->InternalRelease();
}

TEST_F(ControlCustomTest, FindsTheWindowByItsIdUnderTheSiteThenUnderTheBars)
{
    auto* pOther = new CKTKCommandBar(ktkBarTypeNormal, &commandBars);
    pOther->Create(nullptr, L"", WS_CHILD, CRect(0, 50, 100, 70), &site, 2);
    // The search is given only the command bars, so the second bar must be among them for its
    // child to be found.
    commandBars.AddCommandBar(pOther);
    CWnd underSite;
    underSite.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &site, kChildId);
    CWnd underBar;
    // The two windows have different ids, so each lookup has just one right answer.
    underBar.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), pOther, kChildId + 1);

    EXPECT_EQ(CKTKControlCustom::FindControlWindow(&commandBars, kChildId), underSite.m_hWnd);
    EXPECT_EQ(CKTKControlCustom::FindControlWindow(&commandBars, kChildId + 1), underBar.m_hWnd);
    EXPECT_EQ(CKTKControlCustom::FindControlWindow(&commandBars, kChildId + 2), nullptr);
    EXPECT_EQ(CKTKControlCustom::FindControlWindow(nullptr, kChildId), nullptr);
    underBar.DestroyWindow();
    underSite.DestroyWindow();
    pOther->DestroyWindow();
}

TEST_F(ControlCustomTest, LoadingFindsTheWindowByItsIdOrStaysAButton)
{
    pCustom->SetBorders(CRect(2, 3, 4, 5));
    // The control has no window in this test, so its size is set by hand, as the value to be
    // stored and loaded.
    pCustom->SetControlSize(CSize(100, 20));
    pCustom->SetVerticalOptions(CKTKControlCustom::kVerticalHideWindow);
    CWnd child;
    child.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &site, kChildId);
    KTK_BARSTATE_EXCHANGE_PARAM param;
    // Loading needs the command bars to search for the window, and gets them through this
    // parameter.
    param.pCommandBars = &commandBars;
    struct Case {
        // The second id belongs to no window, so that control must load its settings and still end
        // up with a null window.
        int nControlId;
        HWND hWndExpected;
    } cases[] = {{kChildId, child.m_hWnd}, {kChildId + 1, nullptr}};
    for (const Case& c : cases) {
        pCustom->SetControlId(c.nControlId);
        const std::vector<BYTE> data =
            StoreThroughArchive([&](CKTKPropExchange* pPX) { pCustom->DoPropExchange(pPX); }, &param);
        // Added to the bar before loading, since the size check below compares it with the bar's
        // buttons.
        auto* pLoaded = static_cast<CKTKControlCustom*>(bar.GetControls()->AddControl(new CKTKControlCustom));
        LoadThroughArchive(data, [&](CKTKPropExchange* pPX) { pLoaded->DoPropExchange(pPX); }, &param);
        EXPECT_EQ(pLoaded->GetType(), ktkControlCustom);
        EXPECT_EQ(pLoaded->GetBorders(), CRect(2, 3, 4, 5));
        EXPECT_EQ(pLoaded->GetControlSize(), CSize(100, 20));
        EXPECT_EQ(pLoaded->GetVerticalOptions(), CKTKControlCustom::kVerticalHideWindow);
        EXPECT_EQ(pLoaded->GetControlId(), c.nControlId);
        EXPECT_EQ(pLoaded->GetControl(), c.hWndExpected);
        // Without its window it measures as a button; with it, as the
        // window with the borders.
        CClientDC dc(&bar);
        // The stored size of 100 by 20 loads in both cases but counts only with a window: 100 + 2
        // + 4 by 20 + 3 + 5.
        const CSize szExpected = c.hWndExpected ? CSize(106, 28) : bar.GetButtonSize();
        EXPECT_EQ(pLoaded->GetSize(&dc), szExpected) << c.nControlId;
    }
    child.DestroyWindow();
}

TEST_F(ControlCustomTest, ADestroyedControlLeavesTheWindow)
{
    auto* pOwn = new CKTKControlCustom;
    pOwn->SetControl(&hosted);
    // Both controls now host the same window, so the first to go must not take the other's hook
    // with it.
    pCustom->SetControl(&hosted);
    pOwn->InternalRelease();
    EXPECT_NE(KTKGetHookManager()->FindSink(hosted.m_hWnd), nullptr);
    pCustom->SetControl(nullptr);
    // Once the last control lets go, no sink may remain for the window.
    EXPECT_EQ(KTKGetHookManager()->FindSink(hosted.m_hWnd), nullptr);
    // Nothing is expected of this move except that it passes without reaching a control that no
    // longer exists.
    hosted.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
}

} // namespace
