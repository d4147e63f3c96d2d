// The ribbon's mouse in a frame: double clicks on tabs select, minimize
// and restore, the wheel switches tabs, tab changes reach the site (which
// may refuse them), the mouse highlights the group under it, and clicks
// in the caption row and right clicks on controls ask the site.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

#include "access_fault_count.h"
#include "framework/ControlBarStyles.h"
#include "kept_when_gone.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "UiTestSupport.h"

// A button whose class cannot be made from its run-time class.
class RibbonUnmadeButton : public CKTKControlButton {
    DECLARE_DYNAMIC(RibbonUnmadeButton)
};

IMPLEMENT_DYNAMIC(RibbonUnmadeButton, CKTKControlButton)

namespace ribbon_input_test {

namespace {

constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
constexpr int kWidth = 600;

// A frame that writes down the ribbon's messages to it.
class SpyFrame : public RibbonFrame {
public:
    // The system menu asked for at a screen point.
    static constexpr UINT kSystemMenuMessage = 0x313;

    struct Heard {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<UINT> m_siteMessages;
    std::vector<Heard> m_menuMessages;
    // The commands the frame got.
    std::vector<UINT> m_commands;
    // Runs when the frame gets WM_APP, so a test acts inside a loop that
    // dispatches it.
    std::function<void()> m_probe;
    // Runs when a control tells the frame something, with the notice's
    // code; the notice then goes on as usual.
    std::function<void(UINT)> m_onNotice;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_APP && m_probe) {
            m_probe();
            *pResult = 0;
            return TRUE;
        }
        if (message == WM_KTK_CONTROLNOTIFY && m_onNotice)
            m_onNotice(reinterpret_cast<const NMHDR*>(lParam)->code);
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        if (message == CKTKRibbonBar::kMinimizedChangedMessage) {
            m_siteMessages.push_back(message);
            *pResult = 0;
            return TRUE;
        }
        // Nothing opens: the test only listens.
        if (message == kSystemMenuMessage || message == WM_KTK_RBUTTONUPCONTROL) {
            m_menuMessages.push_back({message, wParam, lParam});
            *pResult = 1;
            return TRUE;
        }
        return RibbonFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
    // Caption clicks the ribbon hands on: nothing moves, sizes or closes.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) {
            m_menuMessages.push_back({message, wParam, lParam});
            return 0;
        }
        return RibbonFrame::DefWindowProc(message, wParam, lParam);
    }
};

class RibbonInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 3, 2, 2);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        Layout();
        ::SetForegroundWindow(frame.GetSafeHwnd());
        ::SetActiveWindow(frame.GetSafeHwnd());
        ASSERT_TRUE(ui_test::PumpUntil([&] { return ::GetActiveWindow() == frame.GetSafeHwnd(); }));
    }
    void Layout() { pRibbon->CalcDockingLayout(kWidth, kCommit); }

    int SelectedIndex() const
    {
        CKTKRibbonTab* pTab = pRibbon->GetSelectedTab();
        return pTab ? pTab->GetIndex() : -1;
    }
    CPoint TabCentre(int nIndex) const { return pRibbon->GetTab(nIndex)->GetRect().CenterPoint(); }
    void Post(UINT nMessage, CPoint point, WPARAM wParam = 0)
    {
        ::PostMessageW(pRibbon->GetSafeHwnd(), nMessage, wParam, MAKELPARAM(point.x, point.y));
    }
    // The cursor put there, and the move it makes.
    void MoveMouse(CPoint point)
    {
        ASSERT_TRUE(ui_test::RestPointerAt(pRibbon->GetSafeHwnd(), point));
        ui_test::PumpPending();
    }
    // What the system sends for a double click.
    void DoubleClick(CPoint point)
    {
        Post(WM_LBUTTONDOWN, point, MK_LBUTTON);
        Post(WM_LBUTTONUP, point);
        Post(WM_LBUTTONDBLCLK, point, MK_LBUTTON);
        Post(WM_LBUTTONUP, point);
        ui_test::PumpPending();
    }
    // The tab strip's selection codes the site heard.
    std::vector<UINT> SelectionNotices() const
    {
        std::vector<UINT> codes;
        for (UINT nCode : frame.m_notifications)
            if (nCode == static_cast<UINT>(TCN_SELCHANGING) || nCode == static_cast<UINT>(TCN_SELCHANGE))
                codes.push_back(nCode);
        return codes;
    }

    SpyFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
};

// Clicks in the caption row and right clicks on controls go to the site:
// the small icon's menu, and the frame's own caption and top-edge handling.
TEST_F(RibbonInputTest, TheCaptionRowAndRightClicksAskTheSite)
{
    frame.m_pCommandBars->EnableFrameTheme(TRUE);
    Layout();
    CKTKControl* pClose = pRibbon->GetControls()->FindControl(SC_CLOSE);
    ASSERT_NE(pClose, nullptr);
    const int yCaption = pClose->GetRect().CenterPoint().y;
    const int yTop = pRibbon->GetCaptionRect().top + 1;
    CKTKControl* pButton = pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0);
    auto screen = [&](CPoint pt) {
        pRibbon->ClientToScreen(&pt);
        return static_cast<LPARAM>(MAKELPARAM(pt.x, pt.y));
    };
    const LPARAM lFrame = reinterpret_cast<LPARAM>(frame.GetSafeHwnd());
    struct Case {
        const char* name;
        UINT nMessage;
        CPoint point;
        UINT nHeard;
        LPARAM wHeard;
        LPARAM lHeard;
    };
    const Case cases[] = {
        {"a click on the small icon: the menu under the caption", WM_LBUTTONDOWN, CPoint(2, yCaption),
         SpyFrame::kSystemMenuMessage, lFrame, screen(CPoint(0, pRibbon->GetCaptionRect().bottom))},
        {"a right click in the caption: the menu where it was", WM_RBUTTONUP, CPoint(300, yCaption),
         SpyFrame::kSystemMenuMessage, lFrame, screen(CPoint(300, yCaption))},
        {"a right click on a control: the site may take it", WM_RBUTTONUP, pButton->GetRect().CenterPoint(),
         WM_KTK_RBUTTONUPCONTROL, 0, reinterpret_cast<LPARAM>(pButton)},
        {"a click in the caption: the frame moves", WM_LBUTTONDOWN, CPoint(300, yCaption), WM_NCLBUTTONDOWN,
         HTCAPTION, screen(CPoint(300, yCaption))},
        {"a click on the top edge: the frame sizes", WM_LBUTTONDOWN, CPoint(300, yTop), WM_NCLBUTTONDOWN, HTTOP,
         screen(CPoint(300, yTop))},
        {"a double click in the caption: the frame maximizes", WM_LBUTTONDBLCLK, CPoint(300, yCaption),
         WM_NCLBUTTONDBLCLK, HTCAPTION, screen(CPoint(300, yCaption))},
        {"a double click on the small icon: the frame closes", WM_LBUTTONDBLCLK, CPoint(2, yCaption),
         WM_NCLBUTTONDBLCLK, HTSYSMENU, screen(CPoint(2, yCaption))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_menuMessages.clear();
        pRibbon->SendMessage(c.nMessage, 0, MAKELPARAM(c.point.x, c.point.y));
        ASSERT_EQ(frame.m_menuMessages.size(), 1u);
        EXPECT_EQ(frame.m_menuMessages[0].nMessage, c.nHeard);
        if (c.nHeard != WM_KTK_RBUTTONUPCONTROL) {
            EXPECT_EQ(static_cast<LPARAM>(frame.m_menuMessages[0].wParam), c.wHeard);
        }
        EXPECT_EQ(frame.m_menuMessages[0].lParam, c.lHeard);
    }
    frame.m_pCommandBars->EnableFrameTheme(FALSE);
}

TEST_F(RibbonInputTest, DoubleClicksOnTabsSelectMinimizeAndRestore)
{
    struct Step {
        const char* name;
        int nTab;
        int nSelected;
        BOOL bMinimized;
        size_t nNotices;
    };
    const Step steps[] = {
        {"a tab not selected is selected, nothing more", 1, 1, FALSE, 0},
        {"the selected tab minimizes", 1, 1, TRUE, 1},
        {"the selected tab of a minimized ribbon restores", 1, 1, FALSE, 2},
        {"another tab of the full ribbon is only selected", 2, 2, FALSE, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        DoubleClick(TabCentre(step.nTab));
        EXPECT_EQ(SelectedIndex(), step.nSelected);
        EXPECT_EQ(pRibbon->IsRibbonMinimized(), step.bMinimized);
        EXPECT_EQ(frame.m_siteMessages.size(), step.nNotices);
        EXPECT_EQ(pRibbon->IsGroupsVisible(), !step.bMinimized);
    }
}

TEST_F(RibbonInputTest, DoubleClicksNeverMinimizeWhenMinimizingIsNotAllowed)
{
    pRibbon->AllowMinimize(FALSE);
    DoubleClick(TabCentre(0));
    DoubleClick(TabCentre(0));
    EXPECT_FALSE(pRibbon->IsRibbonMinimized());
    EXPECT_TRUE(frame.m_siteMessages.empty());
}

TEST_F(RibbonInputTest, RestoringWithoutASelectedTabSelectsTheFirstSelectableOne)
{
    struct Case {
        const char* name;
        BOOL bFirstEnabled;
        int nExpected;
    };
    const Case cases[] = {
        {"the first tab", TRUE, 0},
        {"past a disabled first tab", FALSE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->GetTab(0)->SetEnabled(c.bFirstEnabled);
        pRibbon->SetRibbonMinimized(TRUE);
        pRibbon->GetControlTab()->SetSelectedItem(nullptr);
        ASSERT_EQ(SelectedIndex(), -1);
        pRibbon->SetRibbonMinimized(FALSE);
        EXPECT_EQ(SelectedIndex(), c.nExpected);
        EXPECT_FALSE(pRibbon->IsRibbonMinimized());
    }
    // Setting the state it has is no change: the site heard two of each.
    pRibbon->SetRibbonMinimized(FALSE);
    EXPECT_EQ(frame.m_siteMessages.size(), 4u);
}

// The frame's own wheel message turns the tabs only while the ribbon
// tracks; another window's wheel let through to the frame is not the
// ribbon's.
TEST_F(RibbonInputTest, TheFramesWheelSwitchesTabsWhileTheRibbonTracks)
{
    struct Case {
        const char* name;
        BOOL bTracking;
        int nStart;
        short nDelta;
        int nTipLevel;
        int nExpected;
    };
    const Case cases[] = {
        {"towards the user: the next tab", TRUE, 0, -WHEEL_DELTA, 0, 1},
        {"away from the user: the previous tab", TRUE, 2, WHEEL_DELTA, 0, 1},
        {"no wrap after the last tab", TRUE, 2, -WHEEL_DELTA, 0, 2},
        {"not while keyboard tips show", TRUE, 0, -WHEEL_DELTA, 1, 0},
        {"not while the ribbon does not track", FALSE, 0, -WHEEL_DELTA, 0, 0},
    };
    CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(c.nStart));
        if (c.bTracking)
            pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
        pCommandBars->SetKeyboardTipsLevel(c.nTipLevel);
        frame.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, c.nDelta), 0);
        pCommandBars->SetKeyboardTipsLevel(0);
        pRibbon->SetTrackingMode(FALSE, TRUE, FALSE);
        EXPECT_EQ(SelectedIndex(), c.nExpected);
    }
}

TEST_F(RibbonInputTest, TheWheelOverTheRibbonIsTheRibbonsOnly)
{
    CRect rcRibbon;
    pRibbon->GetWindowRect(&rcRibbon);
    struct Case {
        const char* name;
        CPoint ptCursor;
        BOOL bTaken;
        int nExpected;
    };
    const Case cases[] = {
        {"over the ribbon", rcRibbon.CenterPoint(), TRUE, 1},
        {"below the ribbon", CPoint(rcRibbon.CenterPoint().x, rcRibbon.bottom + 20), FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        ::SetCursorPos(c.ptCursor.x, c.ptCursor.y);
        ASSERT_TRUE(ui_test::PumpUntil([&] {
            CPoint pt;
            ::GetCursorPos(&pt);
            return pt == c.ptCursor;
        }));
        EXPECT_EQ(pRibbon->OnFrameMouseWheel(TRUE), c.bTaken);
        EXPECT_EQ(SelectedIndex(), c.nExpected);
    }
}

TEST_F(RibbonInputTest, TabChangesReachTheSiteAndAVetoHolds)
{
    const std::vector<UINT> kBoth = {static_cast<UINT>(TCN_SELCHANGING), static_cast<UINT>(TCN_SELCHANGE)};
    const std::vector<UINT> kAsked = {static_cast<UINT>(TCN_SELCHANGING)};
    struct Case {
        const char* name;
        LRESULT nVeto;
        std::vector<UINT> notices;
        int nSelected;
    };
    const Case cases[] = {
        {"accepted", 0, kBoth, 1},
        {"refused", 1, kAsked, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        frame.m_notifications.clear();
        frame.m_nVeto = c.nVeto;
        Post(WM_LBUTTONDOWN, TabCentre(1), MK_LBUTTON);
        Post(WM_LBUTTONUP, TabCentre(1));
        ui_test::PumpPending();
        EXPECT_EQ(SelectionNotices(), c.notices);
        EXPECT_EQ(SelectedIndex(), c.nSelected);
        // The groups shown are the selected tab's.
        EXPECT_TRUE(pRibbon->GetTab(c.nSelected)->GetGroups()->GetAt(0)->GetAt(0)->IsVisible());
    }
    frame.m_nVeto = 0;
}

TEST_F(RibbonInputTest, TheMouseHighlightsTheGroupUnderIt)
{
    CKTKRibbonGroups* pGroups = pRibbon->GetTab(0)->GetGroups();
    struct Case {
        const char* name;
        CPoint point;
        CKTKRibbonGroup* pExpected;
    };
    const CRect rcFirst = pGroups->GetAt(0)->GetRect();
    const CRect rcSecond = pGroups->GetAt(1)->GetRect();
    const Case cases[] = {
        {"the first group", rcFirst.CenterPoint(), pGroups->GetAt(0)},
        {"the second group", rcSecond.CenterPoint(), pGroups->GetAt(1)},
        {"the tab row", TabCentre(0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveMouse(c.point);
        EXPECT_EQ(pRibbon->GetHighlightedGroup(), c.pExpected);
    }

    // Leaving the ribbon clears it; so does entering keyboard tracking.
    MoveMouse(rcFirst.CenterPoint());
    ASSERT_EQ(pRibbon->GetHighlightedGroup(), pGroups->GetAt(0));
    ::PostMessageW(pRibbon->GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    ui_test::PumpPending();
    EXPECT_EQ(pRibbon->GetHighlightedGroup(), nullptr);
    MoveMouse(rcFirst.CenterPoint());
    pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
    EXPECT_EQ(pRibbon->GetHighlightedGroup(), nullptr);
    pRibbon->SetTrackingMode(FALSE);
}

// A frame whose ribbon keeps its storage, marked, once it goes.
class KeptRibbonFrame : public SpyFrame {
protected:
    CKTKRibbonBar* NewRibbon(CKTKCommandBarsCollection* pCommandBars) override
    {
        return new KeptWhenGone<CKTKRibbonBar>(pCommandBars);
    }
};

// With select-on-button-down off a click on a tab runs the strip's press
// loop; what it dispatches deletes the ribbon. The click then touches the
// ribbon no more, whether it was minimized (its groups would open in a
// popup) or not.
TEST(RibbonInput, ATabClickWhoseLoopDeletesTheRibbonTouchesItNoMore)
{
    using KeptRibbon = KeptWhenGone<CKTKRibbonBar>;
    struct Case {
        const char* name;
        BOOL bMinimized;
    };
    const Case cases[] = {
        {"the full ribbon", FALSE},
        {"a minimized ribbon", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            KeptRibbonFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            AddTabs(pRibbon, 3, 2, 2);
            pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            pRibbon->SetRibbonMinimized(c.bMinimized);
            pRibbon->GetTabPaintManager()->m_bSelectOnButtonDown = FALSE;
            const HWND hRibbon = pRibbon->GetSafeHwnd();
            const CPoint pt = pRibbon->GetTab(1)->GetRect().CenterPoint();
            frame.m_probe = [&] { frame.m_pCommandBars->DeleteCommandBar(pRibbon); };
            ::PostMessageW(frame.GetSafeHwnd(), WM_APP, 0, 0);
            ::PostMessageW(hRibbon, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            {
                const AccessFaultCount faults;
                ::SendMessageW(hRibbon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
                EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
            }

            EXPECT_FALSE(::IsWindow(hRibbon));
            EXPECT_EQ(KeptRibbon::GoneCount(), 1u);
            EXPECT_TRUE(KeptRibbon::GoneUntouched()) << "the gone ribbon was written to";
            EXPECT_EQ(::GetCapture(), nullptr);
            ui_test::PumpPending(0);
        }
        KeptRibbon::GiveBack();
    }
}

// The site hears of a tab click's new tab before the change, after it and
// once it is shown; what it runs at any of these may delete the ribbon,
// which the click then touches no more.
TEST(RibbonInput, ASiteThatDeletesTheRibbonWhenItHearsOfTheNewTabLeavesItUntouched)
{
    using KeptRibbon = KeptWhenGone<CKTKRibbonBar>;
    const struct Case {
        const char* name;
        UINT nCode;
    } cases[] = {
        {"before the change", static_cast<UINT>(TCN_SELCHANGING)},
        {"after the change", static_cast<UINT>(TCN_SELCHANGE)},
        {"once it is shown", CKTKRibbonControlTab::kNotifySelChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            KeptRibbonFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            AddTabs(pRibbon, 3, 2, 2);
            pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            const HWND hRibbon = pRibbon->GetSafeHwnd();
            const CPoint pt = pRibbon->GetTab(1)->GetRect().CenterPoint();
            frame.m_onNotice = [&](UINT nCode) {
                if (nCode != c.nCode || !pRibbon)
                    return;
                frame.m_pCommandBars->DeleteCommandBar(pRibbon);
                pRibbon = nullptr;
            };
            {
                const AccessFaultCount faults;
                ::SendMessageW(hRibbon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
                EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
            }
            frame.m_onNotice = nullptr;

            EXPECT_FALSE(::IsWindow(hRibbon));
            EXPECT_EQ(KeptRibbon::GoneCount(), 1u);
            EXPECT_TRUE(KeptRibbon::GoneUntouched()) << "the gone ribbon was written to";
            ui_test::PumpPending(0);
        }
        KeptRibbon::GiveBack();
    }
}

// A frame that deletes its ribbon when it gets a given message (for a
// control's notice, one with a given code), after letting a number of them
// pass, and then takes nothing.
class DeletingRibbonFrame : public KeptRibbonFrame {
public:
    UINT m_nDeleteOn = 0;
    UINT m_nNoticeCode = 0;
    int m_nLetPass = 0;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (m_pRibbon && message == m_nDeleteOn &&
            (message != WM_KTK_CONTROLNOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code == m_nNoticeCode) &&
            m_nLetPass-- <= 0) {
            m_pCommandBars->DeleteCommandBar(m_pRibbon);
            m_pRibbon = nullptr;
            *pResult = 0;
            return TRUE;
        }
        return KeptRibbonFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// A double click on the selected tab minimizes or restores the ribbon, and
// a restore without a selected tab selects one, each telling the site; a
// right click on a control asks the site first. The site may delete the
// ribbon as it hears or is asked: the ribbon is touched no more.
TEST(RibbonInput, ASiteThatDeletesTheRibbonWhenToldOrAskedLeavesItUntouched)
{
    using KeptRibbon = KeptWhenGone<CKTKRibbonBar>;
    enum Act { doubleClickToMinimize, doubleClickToRestore, restoreWithoutTab, rightClickOnControl };
    const struct Case {
        const char* name;
        Act act;
        UINT nDeleteOn;
        UINT nNoticeCode;
    } cases[] = {
        {"minimizing by a double click", doubleClickToMinimize, CKTKRibbonBar::kMinimizedChangedMessage, 0},
        {"restoring by a double click", doubleClickToRestore, CKTKRibbonBar::kMinimizedChangedMessage, 0},
        {"restoring without a selected tab", restoreWithoutTab, WM_KTK_CONTROLNOTIFY,
         static_cast<UINT>(TCN_SELCHANGE)},
        {"a right click on a control", rightClickOnControl, WM_KTK_RBUTTONUPCONTROL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            DeletingRibbonFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            AddTabs(pRibbon, 3, 2, 2);
            pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            pRibbon->SetRibbonMinimized(c.act == doubleClickToRestore || c.act == restoreWithoutTab);
            if (c.act == restoreWithoutTab)
                pRibbon->GetControlTab()->SetSelectedItem(nullptr);
            const HWND hRibbon = pRibbon->GetSafeHwnd();
            const CPoint pt = c.act == rightClickOnControl
                                  ? pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0)->GetRect().CenterPoint()
                                  : pRibbon->GetTab(0)->GetRect().CenterPoint();
            const LPARAM lAt = MAKELPARAM(pt.x, pt.y);
            frame.m_nDeleteOn = c.nDeleteOn;
            frame.m_nNoticeCode = c.nNoticeCode;
            {
                const AccessFaultCount faults;
                switch (c.act) {
                case rightClickOnControl:
                    ::SendMessageW(hRibbon, WM_RBUTTONUP, 0, lAt);
                    break;
                case restoreWithoutTab:
                    pRibbon->SetRibbonMinimized(FALSE);
                    break;
                default:
                    ::SendMessageW(hRibbon, WM_LBUTTONDOWN, MK_LBUTTON, lAt);
                    ::SendMessageW(hRibbon, WM_LBUTTONUP, 0, lAt);
                    ::SendMessageW(hRibbon, WM_LBUTTONDBLCLK, MK_LBUTTON, lAt);
                    break;
                }
                EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
            }

            EXPECT_FALSE(::IsWindow(hRibbon));
            EXPECT_EQ(KeptRibbon::GoneCount(), 1u);
            EXPECT_TRUE(KeptRibbon::GoneUntouched()) << "the gone ribbon was written to";
            ui_test::PumpPending(0);
        }
        KeptRibbon::GiveBack();
    }
}

// A deleting frame whose ribbon, once gone, stops the program at any read.
class GuardedDeletingRibbonFrame : public DeletingRibbonFrame {
protected:
    CKTKRibbonBar* NewRibbon(CKTKCommandBarsCollection* pCommandBars) override
    {
        return new GuardedWhenGone<CKTKRibbonBar>(pCommandBars);
    }
};

// Entering the ribbon from the keyboard tells the site, which may delete
// the ribbon as it hears: the ribbon is touched no more, and the tip level
// the key set goes with the entry. Alt alone comes as the system's
// key-menu command to the frame, Alt with a key as the collection's
// mnemonic.
TEST(RibbonInput, ASiteThatDeletesTheRibbonAsItIsEnteredFromTheKeyboardLeavesItUntouched)
{
    using GuardedRibbon = GuardedWhenGone<CKTKRibbonBar>;
    enum Act { altAlone, altDigit, altTabLetter };
    const struct Case {
        const char* name;
        Act act;
        UINT nDeleteOn;
        UINT nNoticeCode;
        BOOL bMinimized = FALSE;
        // No tab selected, the ribbon tracking with the pointer on its tab
        // strip, and the site refusing the first change of tab it hears of
        // and deleting the ribbon at the next.
        bool bRefusedTabFirst = false;
    } cases[] = {
        {"Alt alone, as the tracking starts", altAlone, WM_KTK_TRACKINGMODE, 0},
        {"Alt alone on a minimized ribbon, as the tracking starts", altAlone, WM_KTK_TRACKINGMODE, 0, TRUE},
        {"Alt alone on a minimized ribbon, as the first control is selected", altAlone, WM_KTK_CONTROLSELECTED, 0,
         TRUE},
        {"Alt and a quick-access digit, as the tracking starts", altDigit, WM_KTK_TRACKINGMODE, 0},
        {"Alt and a tab's letter, as the tab changes", altTabLetter, WM_KTK_CONTROLNOTIFY,
         static_cast<UINT>(TCN_SELCHANGE)},
        {"Alt and a tab's letter, as the tracking starts", altTabLetter, WM_KTK_TRACKINGMODE, 0},
        {"Alt alone, as the tab strip is selected", altAlone, WM_KTK_CONTROLSELECTED, 0},
        {"Alt and a quick-access digit, as the control is selected", altDigit, WM_KTK_CONTROLSELECTED, 0},
        {"Alt and a tab's letter, as the tab strip is selected", altTabLetter, WM_KTK_CONTROLSELECTED, 0},
        {"Alt and a refused tab's letter, as the strip taking the focus selects the first tab", altTabLetter,
         WM_KTK_CONTROLNOTIFY, static_cast<UINT>(TCN_SELCHANGING), TRUE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            GuardedDeletingRibbonFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            AddTabs(pRibbon, 2, 2, 2);
            pRibbon->AddTab(L"&Extra", 9);
            CKTKControlButton save;
            save.SetCaption(L"Save");
            save.SetID(57603);
            // The frame handles no command: the button stays enabled.
            save.SetFlags(ktkFlagManualUpdate);
            pRibbon->GetQuickAccessControls()->AddCopy(&save);
            pRibbon->GetControlTab()->SetSelectedItem(c.bRefusedTabFirst ? nullptr : pRibbon->GetTab(0));
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            pRibbon->SetRibbonMinimized(c.bMinimized);
            if (c.bRefusedTabFirst) {
                pRibbon->SetTrackingMode(TRUE, FALSE, FALSE);
                pRibbon->SetSelected(pRibbon->GetControlTab()->GetIndex(), 0);
                frame.m_nLetPass = 1;
                frame.m_nVeto = 1;
            }
            const HWND hRibbon = pRibbon->GetSafeHwnd();
            frame.m_nDeleteOn = c.nDeleteOn;
            frame.m_nNoticeCode = c.nNoticeCode;
            {
                const AccessFaultCount faults;
                switch (c.act) {
                case altAlone:
                    frame.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
                    break;
                case altDigit:
                    pCommandBars->TranslateMnemonic('1');
                    break;
                case altTabLetter:
                    pCommandBars->TranslateMnemonic('E');
                    break;
                }
                EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
            }

            EXPECT_FALSE(::IsWindow(hRibbon));
            EXPECT_EQ(GuardedRibbon::GoneCount(), 1u);
            EXPECT_EQ(pCommandBars->GetKeyboardTipsLevel(), 0);
            pCommandBars->HideKeyboardTips();
            ui_test::PumpPending(0);
        }
        GuardedRibbon::GiveBack();
    }
}

// The host removes the selected tab, and the site deletes the ribbon as it
// hears of what the removal does: the selection on the popup button of the
// tab's first group cleared as the button leaves the ribbon (the tab's only
// group, or the first of two), or the tab after it selected in its place.
// What the removal goes on with is not read gone.
TEST(RibbonInput, ASiteThatDeletesTheRibbonAsTheSelectedTabIsRemovedLeavesItUntouched)
{
    using GuardedRibbon = GuardedWhenGone<CKTKRibbonBar>;
    const struct Case {
        const char* name;
        int nGroups;
        bool bButtonSelected;
        UINT nDeleteOn;
        UINT nNoticeCode;
    } cases[] = {
        {"the only group's button deselected", 1, true, WM_KTK_CONTROLSELECTED, 0},
        {"the first of two groups' button deselected", 2, true, WM_KTK_CONTROLSELECTED, 0},
        {"the next tab selected in its place", 2, false, WM_KTK_CONTROLNOTIFY, static_cast<UINT>(TCN_SELCHANGE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            GuardedDeletingRibbonFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            AddTabs(pRibbon, 2, c.nGroups, 2);
            pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            if (c.bButtonSelected) {
                CKTKControl* pButton = pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetControlGroupPopup();
                pRibbon->SetTrackingMode(TRUE, FALSE, FALSE);
                pRibbon->SetSelected(pButton->GetIndex(), 0);
                ASSERT_EQ(pRibbon->GetSelected(), pButton->GetIndex());
            }
            frame.m_nDeleteOn = c.nDeleteOn;
            frame.m_nNoticeCode = c.nNoticeCode;
            {
                const AccessFaultCount faults;
                pRibbon->GetControlTab()->DeleteItem(0);
                EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
            }
            EXPECT_EQ(GuardedRibbon::GoneCount(), 1u);
            ui_test::PumpPending(0);
        }
        GuardedRibbon::GiveBack();
    }
}

// A frame that refuses the ribbon's tracking as it hears of it.
class RefusingFrame : public SpyFrame {
protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_KTK_TRACKINGMODE && m_pRibbon) {
            m_pRibbon->SetTrackingMode(FALSE);
            *pResult = 0;
            return TRUE;
        }
        return SpyFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// A keyboard entry the site refuses leaves the ribbon untracked and no tip
// level behind, which the next entry would take for tips already shown.
TEST(RibbonInput, AKeyboardEntryTheSiteRefusesLeavesNoTipLevel)
{
    const struct Case {
        const char* name;
        UINT nKey;
    } cases[] = {
        {"Alt alone", VK_MENU},
        {"Alt and a quick-access digit", '1'},
        {"Alt and a tab's letter", 'E'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusingFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 2, 2);
        pRibbon->AddTab(L"&Extra", 9);
        CKTKControlButton save;
        save.SetCaption(L"Save");
        save.SetID(57603);
        // The frame handles no command: the button stays enabled.
        save.SetFlags(ktkFlagManualUpdate);
        pRibbon->GetQuickAccessControls()->AddCopy(&save);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        pRibbon->CalcDockingLayout(kWidth, kCommit);
        if (c.nKey == VK_MENU)
            frame.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
        else
            frame.m_pCommandBars->TranslateMnemonic(c.nKey);
        EXPECT_EQ(pRibbon->GetTrackingMode(), 0);
        EXPECT_EQ(frame.m_pCommandBars->GetKeyboardTipsLevel(), 0);
        ui_test::PumpPending(0);
    }
}

// A frame that takes the first quick-access control off the ribbon as the
// tracking starts, and writes down the commands it gets and the controls
// it hears selected.
class QuickAccessTakingFrame : public SpyFrame {
public:
    std::vector<int> m_selectedIds;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        CKTKControls* pQuickAccess = m_pRibbon ? m_pRibbon->GetQuickAccessControls() : nullptr;
        if (message == WM_KTK_TRACKINGMODE && pQuickAccess && pQuickAccess->GetCount() == 2)
            pQuickAccess->Remove(pQuickAccess->GetAt(0));
        if (message == WM_KTK_CONTROLSELECTED && wParam)
            m_selectedIds.push_back(reinterpret_cast<const CKTKControl*>(wParam)->GetID());
        return SpyFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Alt and a quick-access digit starts the tracking, which the site hears;
// a control the site takes off the bar then selects nothing by its old
// index and runs no command.
TEST(RibbonInput, AQuickAccessControlTakenOffAsAltAndItsDigitStartTheTrackingRunsNothing)
{
    QuickAccessTakingFrame frame;
    ASSERT_TRUE(frame.CreateFrame());
    CKTKRibbonBar* pRibbon = frame.m_pRibbon;
    AddTabs(pRibbon, 2, 2, 2);
    const struct {
        const wchar_t* pszCaption;
        int nId;
    } buttons[] = {{L"Save", 57603}, {L"Open", 57601}};
    for (const auto& b : buttons) {
        CKTKControlButton button;
        button.SetCaption(b.pszCaption);
        button.SetID(b.nId);
        // The frame handles no command: the button stays enabled.
        button.SetFlags(ktkFlagManualUpdate);
        pRibbon->GetQuickAccessControls()->AddCopy(&button);
    }
    pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
    pRibbon->CalcDockingLayout(kWidth, kCommit);

    frame.m_pCommandBars->TranslateMnemonic('1');
    ui_test::PumpPending(0);

    EXPECT_EQ(pRibbon->GetQuickAccessControls()->GetCount(), 1);
    EXPECT_TRUE(frame.m_selectedIds.empty()) << "control " << frame.m_selectedIds.front()
                                             << " was selected by the taken control's old index";
    EXPECT_TRUE(frame.m_commands.empty()) << "command " << frame.m_commands.front();
    frame.m_pCommandBars->HideKeyboardTips();
    pRibbon->SetTrackingMode(FALSE);
    ui_test::PumpPending(0);
}

// A held scroll button of the group row dispatches messages until the
// button comes up; what the site runs at one of them may delete the
// ribbon, which the button's loop then touches no more.
TEST(RibbonInput, AHeldScrollButtonWhoseLoopDeletesTheRibbonTouchesItNoMore)
{
    using GuardedRibbon = GuardedWhenGone<CKTKRibbonBar>;
    {
        GuardedDeletingRibbonFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 1, 20, 1);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        pRibbon->CalcDockingLayout(300, kCommit);
        CKTKControl* pRight = pRibbon->GetScrollButton(FALSE);
        ASSERT_TRUE(pRight->IsVisible());
        const HWND hRibbon = pRibbon->GetSafeHwnd();
        const CPoint pt = pRight->GetRect().CenterPoint();
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
        frame.m_nDeleteOn = WM_APP;
        ::PostMessageW(frame.GetSafeHwnd(), WM_APP, 0, 0);
        {
            const AccessFaultCount faults;
            ::SendMessageW(hRibbon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
        }
        keys[VK_LBUTTON] = 0;
        ::SetKeyboardState(keys);

        EXPECT_FALSE(::IsWindow(hRibbon));
        EXPECT_EQ(GuardedRibbon::GoneCount(), 1u);
        EXPECT_EQ(::GetCapture(), nullptr);
        ui_test::PumpPending(0);
    }
    GuardedRibbon::GiveBack();
}

// The minimized ribbon's tab popup tells the site as it closes, and the
// ribbon as it starts tracking for the popup; the site may delete the
// ribbon as it hears: the ribbon's end of tracking, a right click and a
// click on the tab row then touch it no more. So does the frame's wheel,
// turning the tab of the full ribbon that tracks with its tab strip
// selected by the pointer: the tracking ends, and the strip's selection
// with it, which the site hears.
TEST(RibbonInput, ASiteThatDeletesTheRibbonAsItsTrackingEndsLeavesItUntouched)
{
    using GuardedRibbon = GuardedWhenGone<CKTKRibbonBar>;
    enum Act { endTracking, rightButtonDown, tabRowClick, frameWheel };
    const struct Case {
        const char* name;
        Act act;
        bool bPopupOpen;
        UINT nDeleteOn;
        BOOL bMinimized = TRUE;
    } cases[] = {
        {"the tracking ends", endTracking, true, WM_KTK_POPUPCLOSED},
        {"a right click ends the tracking", rightButtonDown, true, WM_KTK_POPUPCLOSED},
        {"a click on the tab row closes the popup", tabRowClick, true, WM_KTK_POPUPCLOSED},
        {"a click on a tab starts the tracking for the popup", tabRowClick, false, WM_KTK_TRACKINGMODE},
        {"the frame's wheel turns the tab, the strip's selection ending", frameWheel, false, WM_KTK_CONTROLSELECTED,
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            GuardedDeletingRibbonFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            AddTabs(pRibbon, 2, 2, 2);
            pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
            pRibbon->SetRibbonMinimized(c.bMinimized);
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            if (c.bPopupOpen)
                pRibbon->GetControlTab()->ShowGroupsPopup(FALSE);
            ASSERT_EQ(pRibbon->GetTrackingMode() != 0, c.bPopupOpen);
            if (c.act == frameWheel) {
                pRibbon->SetTrackingMode(TRUE, FALSE, FALSE);
                pRibbon->SetSelected(pRibbon->GetControlTab()->GetIndex(), 0);
            }
            const HWND hRibbon = pRibbon->GetSafeHwnd();
            const CPoint pt = pRibbon->GetTab(1)->GetRect().CenterPoint();
            const LPARAM lAt = MAKELPARAM(pt.x, pt.y);
            frame.m_nDeleteOn = c.nDeleteOn;
            const AccessFaultCount faults;
            switch (c.act) {
            case endTracking:
                pRibbon->SetTrackingMode(FALSE, TRUE, FALSE);
                break;
            case rightButtonDown:
                ::SendMessageW(hRibbon, WM_RBUTTONDOWN, MK_RBUTTON, lAt);
                break;
            case tabRowClick:
                ::SendMessageW(hRibbon, WM_LBUTTONDOWN, MK_LBUTTON, lAt);
                break;
            case frameWheel:
                frame.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
                break;
            }

            EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
            EXPECT_FALSE(::IsWindow(hRibbon));
            EXPECT_EQ(GuardedRibbon::GoneCount(), 1u);
            ui_test::PumpPending(0);
        }
        GuardedRibbon::GiveBack();
    }
}

// A click of the left button at a point of the window, the pointer moved
// there first.
void ClickAt(HWND hWnd, CPoint pt)
{
    const LPARAM lAt = MAKELPARAM(pt.x, pt.y);
    ::SendMessageW(hWnd, WM_MOUSEMOVE, 0, lAt);
    ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lAt);
    ::SendMessageW(hWnd, WM_LBUTTONUP, 0, lAt);
}

// Customizing, a tool bar below the ribbon to drag a button from; null
// when its window cannot be made.
CKTKToolBar* AddToolBarToDragFrom(RibbonFrame& frame)
{
    frame.m_pCommandBars->SetCustomizeMode(TRUE);
    frame.m_pRibbon->SetCustomizable(TRUE);
    auto* pTools = new CKTKToolBar(frame.m_pCommandBars);
    pTools->SetPosition(ktkBarTop);
    frame.m_pCommandBars->AddCommandBar(pTools);
    if (!pTools->CreateBarWindow(&frame, FALSE))
        return nullptr;
    pTools->SetWindowPos(nullptr, 10, 300, 280, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    return pTools;
}

// Drags the button at the tool bar's left end onto the ribbon's point;
// FALSE when the pointer cannot rest there.
bool DragOntoRibbon(RibbonFrame& frame, CKTKToolBar* pTools, CPoint ptOn)
{
    // The drag's loop reads the pointer's messages to the frame. The
    // pointer rests where the button goes: moves the system makes of it
    // find no other bar.
    if (!ui_test::RestPointerAt(frame.m_pRibbon->GetSafeHwnd(), ptOn))
        return false;
    CPoint ptOver = ptOn;
    frame.m_pRibbon->ClientToScreen(&ptOver);
    frame.ScreenToClient(&ptOver);
    const LPARAM lOver = MAKELPARAM(ptOver.x, ptOver.y);
    frame.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, lOver);
    frame.PostMessage(WM_LBUTTONUP, 0, lOver);
    pTools->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    return true;
}

// A deleting frame that lets the ribbon show its context menus and notes
// the last one.
class MenuNotingFrame : public GuardedDeletingRibbonFrame {
public:
    CKTKPopupBar* m_pMenu = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_KTK_RBUTTONUPCONTROL) {
            *pResult = 0;
            return TRUE;
        }
        if (message == WM_KTK_RIBBONCONTEXTMENU)
            m_pMenu = reinterpret_cast<CKTKPopupBar*>(lParam);
        return GuardedDeletingRibbonFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// A right click on a control shows its context menu, which runs on its
// own; a click on one of its items closes it, and the site hears of that
// and may delete the ribbon: the item's command then reaches no gone
// ribbon.
TEST(RibbonInput, ASiteThatDeletesTheRibbonAsItsContextMenuClosesLeavesItUntouched)
{
    using GuardedRibbon = GuardedWhenGone<CKTKRibbonBar>;
    const struct Case {
        const char* name;
        // The menu is a quick-access control's, else a group control's.
        bool bOnQuickAccess;
        UINT nId;
    } cases[] = {
        {"removing a control from the quick-access bar", true, ktkIdRibbonQuickAccessRemove},
        {"adding a group's control to the quick-access bar", false, ktkIdRibbonQuickAccessAdd},
        {"minimizing the ribbon", false, ktkIdRibbonMinimize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            MenuNotingFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            AddTabs(pRibbon, 2, 2, 2);
            pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
            CKTKControl* pTarget = pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0);
            if (c.bOnQuickAccess)
                pTarget = pRibbon->GetQuickAccessControls()->AddCopy(pTarget);
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            const HWND hRibbon = pRibbon->GetSafeHwnd();
            const CPoint pt = pTarget->GetRect().CenterPoint();
            bool bClicked = false;
            // Runs inside the menu's own loop.
            frame.m_probe = [&] {
                CKTKPopupBar* pMenu = frame.m_pMenu;
                CKTKControl* pItem = pMenu ? pMenu->GetControls()->FindControl(c.nId) : nullptr;
                if (!pItem || !pItem->IsVisible() || !pMenu->GetSafeHwnd())
                    return;
                bClicked = true;
                ClickAt(pMenu->GetSafeHwnd(), pItem->GetRect().CenterPoint());
            };
            frame.m_nDeleteOn = WM_KTK_POPUPCLOSED;
            ::PostMessageW(frame.GetSafeHwnd(), WM_APP, 0, 0);
            {
                const AccessFaultCount faults;
                ::SendMessageW(hRibbon, WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
                EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
            }
            frame.m_probe = nullptr;

            EXPECT_TRUE(bClicked) << "the menu or its item did not show";
            EXPECT_FALSE(::IsWindow(hRibbon));
            EXPECT_EQ(GuardedRibbon::GoneCount(), 1u);
            ui_test::PumpPending(0);
        }
        GuardedRibbon::GiveBack();
    }
}

// The site hears of a context menu as it is made and may delete the ribbon
// then: no menu shows, and the gone ribbon is not read.
TEST(RibbonInput, ASiteThatDeletesTheRibbonAsItHearsOfItsContextMenuShowsNone)
{
    using GuardedRibbon = GuardedWhenGone<CKTKRibbonBar>;
    {
        MenuNotingFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 2, 2);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        pRibbon->CalcDockingLayout(kWidth, kCommit);
        const HWND hRibbon = pRibbon->GetSafeHwnd();
        const CPoint pt = pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0)->GetRect().CenterPoint();
        bool bShown = false;
        // Inside a menu's loop, were one to run: it is ended there.
        frame.m_probe = [&] {
            bShown = true;
            if (frame.m_pMenu && frame.m_pMenu->GetSafeHwnd())
                frame.m_pMenu->SetTrackingMode(FALSE);
        };
        frame.m_nDeleteOn = WM_KTK_RIBBONCONTEXTMENU;
        ::PostMessageW(frame.GetSafeHwnd(), WM_APP, 0, 0);
        {
            const AccessFaultCount faults;
            ::SendMessageW(hRibbon, WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
        }
        frame.m_probe = nullptr;

        EXPECT_FALSE(::IsWindow(hRibbon));
        EXPECT_EQ(GuardedRibbon::GoneCount(), 1u);
        ui_test::PumpPending(0);
        EXPECT_FALSE(bShown) << "a menu ran its loop for a gone ribbon";
    }
    GuardedRibbon::GiveBack();
}

// A tool-bar button whose class cannot be made, dragged onto the ribbon
// while customizing, has no copy there: the drop is cancelled, and the
// button stays on its bar, the control it landed on keeping its begin-group.
TEST(RibbonInput, ADroppedControlWhoseClassCannotBeMadeStaysOnItsBar)
{
    using GuardedButton = GuardedWhenGone<RibbonUnmadeButton>;
    const struct Case {
        const char* name;
        // Onto a group's control, else onto the quick-access customise
        // button, one of the ribbon's own.
        bool bIntoGroup;
    } cases[] = {
        {"onto a group's control", true},
        {"onto one of the ribbon's own controls", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SpyFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            AddTabs(pRibbon, 2, 2, 2);
            pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            CKTKRibbonGroup* pGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(0);
            CKTKControl* pTarget = c.bIntoGroup ? pGroup->GetAt(1) : pRibbon->GetControlQuickAccess();
            pTarget->SetBeginGroup(TRUE);
            CKTKToolBar* pTools = AddToolBarToDragFrom(frame);
            ASSERT_NE(pTools, nullptr);
            CKTKControl* pDragged = pTools->GetControls()->AddControl(new GuardedButton);
            pDragged->SetID(900);
            pDragged->SetRect(CRect(4, 4, 64, 26));
            const int nRibbonControls = pRibbon->GetControls()->GetCount();

            {
                const AccessFaultCount faults;
                ASSERT_TRUE(DragOntoRibbon(frame, pTools, pTarget->GetRect().CenterPoint()));
                EXPECT_EQ(faults.Get(), 0) << "the gone button was read";
            }

            EXPECT_EQ(GuardedButton::GoneCount(), 0u) << "the button left its bar with no copy made";
            EXPECT_EQ(pTools->GetControls()->FindControl(900), pDragged);
            EXPECT_EQ(pRibbon->GetControls()->GetCount(), nRibbonControls);
            EXPECT_EQ(pGroup->GetCount(), 2);
            EXPECT_TRUE(pTarget->GetBeginGroup());
            frame.m_pCommandBars->SetCustomizeMode(FALSE);
            ui_test::PumpPending(0);
        }
        GuardedButton::GiveBack();
    }
}

// In customise mode a click on a group's free space selects the group for
// customising, once the ribbon may be customised.
TEST_F(RibbonInputTest, InCustomizeModeAClickOnAGroupSelectsIt)
{
    CKTKRibbonGroup* pGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(1);
    const CRect rcGroup = pGroup->GetRect();
    const CPoint ptFree(rcGroup.CenterPoint().x, rcGroup.bottom - 4);
    ASSERT_EQ(pRibbon->HitTest(ptFree), nullptr);
    ASSERT_EQ(pRibbon->HitTestGroup(ptFree), pGroup);
    struct Case {
        const char* name;
        BOOL bCustomizeMode;
        BOOL bCustomizable;
        BOOL bSelected;
    } cases[] = {
        {"customising a customisable ribbon", TRUE, TRUE, TRUE},
        {"customising, the ribbon fixed", TRUE, FALSE, FALSE},
        {"not customising", FALSE, TRUE, FALSE},
    };
    CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pCommandBars->SetCustomizeMode(c.bCustomizeMode);
        pRibbon->SetCustomizable(c.bCustomizable);
        pRibbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFree.x, ptFree.y));
        pRibbon->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptFree.x, ptFree.y));
        EXPECT_EQ(pCommandBars->GetCustomizeSelectedObject(), c.bSelected ? pGroup : nullptr);
        pCommandBars->SetCustomizeSelected(nullptr);
    }
    pCommandBars->SetCustomizeMode(FALSE);
    pRibbon->SetCustomizable(FALSE);
}

// In customise mode a click on a group first closes the open popup; the
// site that hears of it may delete the ribbon, which the click then
// touches no more.
TEST(RibbonInput, InCustomizeModeAClickOnAGroupWhosePopupClosingDeletesTheRibbonTouchesItNoMore)
{
    using GuardedRibbon = GuardedWhenGone<CKTKRibbonBar>;
    {
        GuardedDeletingRibbonFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
        AddTabs(pRibbon, 2, 2, 2);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        pRibbon->CalcDockingLayout(kWidth, kCommit);
        const CRect rcGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(1)->GetRect();
        const CPoint ptFree(rcGroup.CenterPoint().x, rcGroup.bottom - 4);
        ASSERT_EQ(pRibbon->HitTest(ptFree), nullptr);
        pCommandBars->SetCustomizeMode(TRUE);
        pRibbon->SetCustomizable(TRUE);
        pRibbon->SetPopupedControl(pRibbon->GetControlQuickAccess()->GetIndex());
        ASSERT_NE(pRibbon->GetTrackingMode(), 0) << "no popup opened";
        const HWND hRibbon = pRibbon->GetSafeHwnd();
        frame.m_nDeleteOn = WM_KTK_POPUPCLOSED;
        const AccessFaultCount faults;

        ::SendMessageW(hRibbon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFree.x, ptFree.y));

        EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
        EXPECT_FALSE(::IsWindow(hRibbon));
        EXPECT_EQ(GuardedRibbon::GoneCount(), 1u);
        EXPECT_EQ(pCommandBars->GetCustomizeSelectedObject(), nullptr);
        pCommandBars->SetCustomizeMode(FALSE);
        ui_test::PumpPending(0);
    }
    GuardedRibbon::GiveBack();
}

// What closes the open popup first and then goes on with the ribbon: the
// site hears of the popup that closes and may delete the ribbon, which is
// touched no more. The host's own message selects a tab; a tool-bar button
// is dragged onto the ribbon button whose popup is open while customizing;
// a command the quick-access drop-down offers is clicked, to put it on the
// bar or take it off.
TEST(RibbonInput, ASiteThatDeletesTheRibbonAsItsPopupsCloseLeavesItUntouched)
{
    using GuardedRibbon = GuardedWhenGone<CKTKRibbonBar>;
    // A command of the host's among the ribbon's menu items.
    constexpr UINT kHostCommand = 500;
    enum Act { captionPress, captionRightClick, hostSelectsTab, menuItem, positionCommand, drop, offeredCommand };
    const struct Case {
        const char* name;
        Act act;
        UINT nId;
        // The offered command is on the quick-access bar already.
        bool bOnBar = false;
    } cases[] = {
        {"a press on the caption", captionPress, 0},
        {"a right click on the caption", captionRightClick, 0},
        {"the host selecting a tab", hostSelectsTab, 0},
        {"the menu's Minimize", menuItem, ktkIdRibbonMinimize},
        {"the menu's add to the quick-access bar", menuItem, ktkIdRibbonQuickAccessAdd},
        {"the menu's Customize", menuItem, ktkIdRibbonQuickAccessCustomizeCommand},
        {"a host's command in the menu", menuItem, kHostCommand},
        {"the quick-access bar put below", positionCommand, ktkIdRibbonQuickAccessBelow},
        {"a control dropped while customizing", drop, 0},
        {"the drop-down's offered command clicked onto the bar", offeredCommand, 0},
        {"the drop-down's offered command clicked off the bar", offeredCommand, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            GuardedDeletingRibbonFrame frame;
            ASSERT_TRUE(frame.CreateFrame());
            CKTKRibbonBar* pRibbon = frame.m_pRibbon;
            frame.m_pCommandBars->EnableFrameTheme(TRUE);
            AddTabs(pRibbon, 2, 2, 2);
            pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
            pRibbon->CalcDockingLayout(kWidth, kCommit);
            CKTKControl* pButton = pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0);
            CKTKControl* pCustomize = pRibbon->GetControlQuickAccess();
            CKTKToolBar* pTools = nullptr;
            CKTKControl* pItem = nullptr;
            if (c.act == drop) {
                pTools = AddToolBarToDragFrom(frame);
                ASSERT_NE(pTools, nullptr);
                pTools->GetControls()->AddByType(ktkControlButton, 900)->SetRect(CRect(4, 4, 64, 26));
            }
            if (c.act == offeredCommand) {
                auto* pOffered = new CKTKOriginalControls;
                pOffered->AddCopy(pButton)->SetCaption(L"Offered");
                pRibbon->GetQuickAccessControls()->SetOriginalControls(pOffered);
                if (c.bOnBar)
                    pRibbon->GetQuickAccessControls()->AddCopy(pButton);
            }
            pRibbon->SetPopupedControl(pCustomize->GetIndex());
            ASSERT_EQ(pRibbon->GetPopuped(), pCustomize->GetIndex()) << "no popup opened";
            if (c.act != drop) {
                pItem = pCustomize->GetCommandBar()->GetControls()->GetAt(0);
                ASSERT_NE(pItem, nullptr);
                pItem->SetTag(reinterpret_cast<ULONG_PTR>(pButton));
            }
            const HWND hRibbon = pRibbon->GetSafeHwnd();
            const int yCaption = pRibbon->GetControls()->FindControl(SC_CLOSE)->GetRect().CenterPoint().y;
            const LPARAM lCaption = MAKELPARAM(300, yCaption);
            frame.m_probe = [&] { pRibbon->GetControlTab()->SetCurSel(1); };
            NMKTKCONTROL notify{{hRibbon, c.nId, ktkControlNotifyExecute}, pItem};
            frame.m_nDeleteOn = WM_KTK_POPUPCLOSED;
            {
                const AccessFaultCount faults;
                switch (c.act) {
                case captionPress:
                    ::SendMessageW(hRibbon, WM_LBUTTONDOWN, MK_LBUTTON, lCaption);
                    break;
                case captionRightClick:
                    ::SendMessageW(hRibbon, WM_RBUTTONUP, 0, lCaption);
                    break;
                case hostSelectsTab:
                    frame.SendMessage(WM_APP);
                    break;
                case menuItem:
                    ::SendMessageW(hRibbon, WM_KTK_CONTROLNOTIFY, c.nId, reinterpret_cast<LPARAM>(&notify));
                    break;
                case positionCommand:
                    ::SendMessageW(hRibbon, WM_COMMAND, c.nId, 0);
                    break;
                case drop:
                    ASSERT_TRUE(DragOntoRibbon(frame, pTools, pCustomize->GetRect().CenterPoint()));
                    break;
                case offeredCommand: {
                    CKTKCommandBar* pDropDown = pCustomize->GetCommandBar();
                    CKTKControl* pCommand = nullptr;
                    for (int i = 0; i < pDropDown->GetControls()->GetCount() && !pCommand; ++i)
                        if (pDropDown->GetControls()->GetAt(i)->GetCaption() == L"Offered")
                            pCommand = pDropDown->GetControls()->GetAt(i);
                    ASSERT_NE(pCommand, nullptr);
                    ClickAt(pDropDown->GetSafeHwnd(), pCommand->GetRect().CenterPoint());
                    break;
                }
                }
                EXPECT_EQ(faults.Get(), 0) << "the gone ribbon was read";
            }

            EXPECT_FALSE(::IsWindow(hRibbon));
            EXPECT_EQ(GuardedRibbon::GoneCount(), 1u);
            if (c.nId == kHostCommand) {
                EXPECT_TRUE(frame.m_commands.size() == 1 && frame.m_commands[0] == kHostCommand)
                    << "the host's command did not reach it";
            }
            if (pTools) {
                EXPECT_NE(pTools->GetControls()->FindControl(900), nullptr) << "the dragged button left its bar";
                frame.m_pCommandBars->SetCustomizeMode(FALSE);
            }
            ui_test::PumpPending(0);
        }
        GuardedRibbon::GiveBack();
    }
}

} // namespace
} // namespace ribbon_input_test
