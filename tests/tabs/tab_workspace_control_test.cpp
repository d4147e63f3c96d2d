// The tab group hosted by a command-bar control: the tab client hands its
// tabs to the control's group and gives the children its whole client area;
// the control sizes itself by the bar's side, passes clicks, moves and tips
// to the strip, and gives the tab client its own strip back when removed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "kept_when_gone.h"
#include "tab_strip.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/tabs/ControlTabWorkspace.h"
#include "toolkit/themes/DefaultTheme.h"

namespace tab_workspace_control_test {

namespace {

using CWorkspace = CKTKTabClientWnd::CWorkspace;

LPARAM At(CPoint pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

class Frame : public CMDIFrameWnd {
public:
    ~Frame() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    // Runs when the frame gets WM_APP, so a test acts inside a loop that
    // dispatches it.
    std::function<void()> m_probe;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_APP && m_probe) {
            m_probe();
            *pResult = 0;
            return TRUE;
        }
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// An MDI frame with three children, a tab client without groups and a tool
// bar at the top whose tab-workspace control hosts the tab client's tabs.
class HostedWorkspace {
public:
    explicit HostedWorkspace(std::unique_ptr<CKTKTabClientWnd> pClient = std::make_unique<CKTKTabClientWnd>())
        : pTabClient(std::move(pClient))
    {
        EXPECT_TRUE(frame.Create(nullptr, L"Hosted", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 660, 500)));
        commandBars = new CKTKCommandBarsCollection;
        commandBars->SetPaintManager(new CKTKDefaultTheme);
        commandBars->SetSite(&frame);
        commandBars->CreateDockBars();
        frame.m_pCommandBars = commandBars;
        pBar = commandBars->AddToolBar(L"Documents", 200, FALSE);
        pControl = new CKTKControlTabWorkspace;
        pBar->GetControls()->AddControl(pControl);
        EXPECT_TRUE(commandBars->DockCommandBar(pBar, ktkBarTop));
        tabClient.GetPaintManager()->SetAppearanceSet(new TestLook);
        EXPECT_TRUE(tabClient.Attach(&frame, FALSE));
        for (const wchar_t* title : {L"One", L"Two", L"Three"}) {
            auto* pChild = new CMDIChildWnd;
            children.emplace_back(pChild);
            EXPECT_TRUE(pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                       CRect(0, 0, 200, 120), &frame));
        }
        tabClient.SetHostedWorkspace(pControl->GetWorkspace());
        commandBars->RecalcFrameLayout();
        ui_test::PumpPending();
    }
    ~HostedWorkspace()
    {
        if (pTabClient)
            tabClient.Detach();
        frame.m_pCommandBars = nullptr;
        frame.DestroyWindow();
        commandBars->InternalRelease();
    }

    CWorkspace* Hosted() const { return pControl->GetWorkspace(); }
    CKTKTabManagerItem* Tab(int nIndex) const { return Hosted()->GetItem(nIndex); }

    Frame frame;
    CKTKCommandBarsCollection* commandBars = nullptr;
    CKTKToolBar* pBar = nullptr;
    CKTKControlTabWorkspace* pControl = nullptr;
    std::vector<std::unique_ptr<CMDIChildWnd>> children;
    // A test may let it go as an application's frame does with its members.
    std::unique_ptr<CKTKTabClientWnd> pTabClient;
    CKTKTabClientWnd& tabClient = *pTabClient;
};

TEST(TabWorkspaceControl, TheHostedGroupTakesEveryTabAndTheChildrenTheWholeClientArea)
{
    HostedWorkspace ws;
    ASSERT_EQ(ws.tabClient.GetWorkspaceCount(), 1);
    EXPECT_EQ(ws.tabClient.GetWorkspace(0), ws.Hosted());
    EXPECT_EQ(ws.tabClient.GetHostedWorkspace(), ws.Hosted());
    EXPECT_TRUE(ws.tabClient.IsExternalStrip());
    EXPECT_FALSE(ws.tabClient.IsGroupingEnabled());
    EXPECT_EQ(ws.Hosted()->GetItemCount(), 3);
    EXPECT_EQ(ws.Hosted()->GetHostWindow(), ws.pBar);

    CRect rcClient;
    ws.tabClient.GetClientRect(&rcClient);
    for (const auto& pChild : ws.children) {
        CRect rcChild;
        pChild->GetWindowRect(&rcChild);
        ws.tabClient.ScreenToClient(&rcChild);
        EXPECT_EQ(rcChild, rcClient);
    }
    // The strip lies in the control's rectangle on the bar.
    EXPECT_FALSE(ws.pControl->GetRect().IsRectEmpty());
    EXPECT_TRUE(CRect().IntersectRect(ws.Tab(0)->GetRect(), ws.pControl->GetRect()));

    // A new child gets its tab in the hosted group.
    auto* pChild = new CMDIChildWnd;
    ws.children.emplace_back(pChild);
    ASSERT_TRUE(pChild->Create(nullptr, L"Four", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 120),
                               &ws.frame));
    ws.tabClient.UpdateContents();
    EXPECT_EQ(ws.Hosted()->GetItemCount(), 4);
    EXPECT_EQ(ws.tabClient.GetWorkspaceCount(), 1);
}

TEST(TabWorkspaceControl, SizeAndTabPositionFollowTheBarsSide)
{
    HostedWorkspace ws;
    CClientDC dc(ws.pBar);
    const int nHeader = ws.tabClient.GetPaintManager()->GetAppearanceSet()->GetHeaderHeight(ws.Hosted());
    ASSERT_GT(nHeader, 0);
    struct Case {
        KTKBarPosition position;
        BOOL bStaticFrame;
        CSize size;
        TabPosition tabPosition;
    } cases[] = {
        {ktkBarTop, FALSE, CSize(220, nHeader), ktkTabPositionTop},
        {ktkBarTop, TRUE, CSize(220, nHeader + 2), ktkTabPositionTop},
        {ktkBarBottom, FALSE, CSize(220, nHeader), ktkTabPositionBottom},
        {ktkBarLeft, FALSE, CSize(nHeader, 220), ktkTabPositionLeft},
        {ktkBarRight, TRUE, CSize(nHeader + 2, 220), ktkTabPositionRight},
        {ktkBarFloating, FALSE, CSize(220, nHeader), ktkTabPositionTop},
        {ktkBarPopup, FALSE, CSize(nHeader, 220), ktkTabPositionTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ws.pBar->SetPosition(c.position);
        ws.tabClient.GetPaintManager()->m_bStaticFrame = c.bStaticFrame;
        EXPECT_EQ(ws.pControl->GetSize(&dc), c.size);
        EXPECT_EQ(ws.Hosted()->GetPosition(), c.tabPosition);
    }

    // Without a tab client it is a plain button of its width.
    CKTKControlTabWorkspace loose;
    EXPECT_EQ(loose.GetWidth(), 220);
    EXPECT_EQ(loose.GetFlags(), static_cast<DWORD>(ktkFlagNoMovable | ktkFlagSkipFocus));
    EXPECT_EQ(loose.OnToolHitTest(CPoint(0, 0), nullptr), -1);
}

TEST(TabWorkspaceControl, AClickOnATabActivatesItsChildAndLeavesTheTabClientFollowingTheChildren)
{
    HostedWorkspace ws;
    CKTKTabManagerItem* pItem = ws.Tab(1);
    const HWND hChild = reinterpret_cast<HWND>(pItem->GetData());
    const CPoint pt = pItem->GetRect().CenterPoint();

    // The keyboard does nothing.
    const HWND hBefore = ws.frame.MDIGetActive()->m_hWnd;
    ws.pControl->OnClick(TRUE, pt);
    EXPECT_EQ(ws.frame.MDIGetActive()->m_hWnd, hBefore);

    ::PostMessageW(ws.pBar->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ws.pControl->OnClick(FALSE, pt);
    EXPECT_EQ(ws.frame.MDIGetActive()->m_hWnd, hChild);
    EXPECT_EQ(ws.Hosted()->GetSelectedItem(), pItem);
    EXPECT_FALSE(ws.tabClient.m_bClickInProgress);
    EXPECT_FALSE(ws.tabClient.m_bMoveInProgress);

    // A moved pointer makes the tab hot through the bar's window.
    ws.tabClient.GetPaintManager()->m_bHotTracking = TRUE;
    ws.pControl->OnMouseMove(ws.Tab(2)->GetRect().CenterPoint());
    EXPECT_EQ(ws.Hosted()->GetHighlightedItem(), ws.Tab(2));
}

TEST(TabWorkspaceControl, ADocumentClosedDuringAClickLosesItsTabOnceTheClickIsOver)
{
    HostedWorkspace ws;
    CKTKTabManagerItem* pClicked = ws.Tab(0);
    const HWND hClicked = reinterpret_cast<HWND>(pClicked->GetData());
    const HWND hClosed = reinterpret_cast<HWND>(ws.Tab(2)->GetData());
    const CPoint pt = pClicked->GetRect().CenterPoint();
    ::PostMessageW(hClosed, WM_CLOSE, 0, 0);
    ::PostMessageW(ws.pBar->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 2, pt.y));
    ::PostMessageW(ws.pBar->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 2, pt.y));
    ws.pControl->OnClick(FALSE, pt);
    EXPECT_FALSE(::IsWindow(hClosed));
    EXPECT_EQ(ws.Hosted()->GetItemCount(), 2);
    EXPECT_EQ(ws.tabClient.FindItem(hClosed), nullptr);
    EXPECT_EQ(ws.frame.MDIGetActive()->m_hWnd, hClicked);
    EXPECT_EQ(ws.Hosted()->GetSelectedItem(), pClicked);
    ui_test::PumpPending(0);
}

// What the strip's loop dispatches may take the control off its bar (which
// deletes it) or delete the tab client; the pointer then leaves the strip
// and the button comes up. Neither is touched once gone: a tab client that
// stays gets its own strip with every tab and follows the children again,
// a control that stays keeps its group empty and without owner.
TEST(TabWorkspaceControl, AClickTouchesNeitherTheControlNorTheTabClientOnceGone)
{
    using KeptTabClient = KeptWhenGone<CKTKTabClientWnd>;
    struct Case {
        const char* name;
        BOOL bReorder; // else the tab is only pressed
        bool bTabClientGoes; // else the control goes
    };
    const Case cases[] = {
        {"dragging, the tab client goes", TRUE, true},
        {"pressing, the tab client goes", FALSE, true},
        {"dragging, the control goes", TRUE, false},
        {"pressing, the control goes", FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            HostedWorkspace ws(std::make_unique<KeptTabClient>());
            ws.tabClient.SetReorderAllowed(c.bReorder);
            ws.tabClient.GetPaintManager()->m_bSelectOnButtonDown = FALSE;
            CKTKControlTabWorkspace* pControl = ws.pControl;
            const CPoint pt = ws.Tab(1)->GetRect().CenterPoint();
            ws.frame.m_probe = [&] {
                if (c.bTabClientGoes)
                    ws.pTabClient.reset();
                else
                    ws.pBar->GetControls()->Remove(pControl);
            };
            ::PostMessageW(ws.frame.m_hWnd, WM_APP, 0, 0);
            ::PostMessageW(ws.pBar->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(pt + CPoint(0, 60)));
            ::PostMessageW(ws.pBar->m_hWnd, WM_LBUTTONUP, 0, At(pt + CPoint(0, 60)));
            pControl->OnClick(FALSE, pt);

            EXPECT_EQ(::GetCapture(), nullptr);
            if (c.bTabClientGoes) {
                EXPECT_EQ(KeptTabClient::GoneCount(), 1u);
                EXPECT_TRUE(KeptTabClient::GoneUntouched()) << "the gone tab client was written to";
                EXPECT_EQ(ws.Hosted()->GetOwner(), nullptr);
                EXPECT_EQ(ws.Hosted()->GetItemCount(), 0);
            } else {
                EXPECT_EQ(ws.tabClient.GetHostedWorkspace(), nullptr);
                ASSERT_EQ(ws.tabClient.GetWorkspaceCount(), 1);
                EXPECT_EQ(ws.tabClient.GetWorkspace(0)->GetItemCount(), 3);
                EXPECT_FALSE(ws.tabClient.m_bClickInProgress);
                EXPECT_FALSE(ws.tabClient.m_bMoveInProgress);
            }
            ui_test::PumpPending(0);
        }
        KeptTabClient::GiveBack();
    }
}

TEST(TabWorkspaceControl, TipsNameTheTabUnderThePointer)
{
    HostedWorkspace ws;
    CKTKTabPaintManager* pPaintManager = ws.tabClient.GetPaintManager();
    struct Case {
        TabToolTipMode mode;
        int nTab;
        INT_PTR nHit;
    } cases[] = {
        {ktkTabToolTipAlways, 0, 1}, // the first tab is told apart from "no tool"
        {ktkTabToolTipAlways, 2, 3},
        {ktkTabToolTipNever, 0, 0},
        {ktkTabToolTipShrinkedOnly, 1, 0}, // drawn at full width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTab);
        pPaintManager->m_nToolTipMode = c.mode;
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        CKTKTabManagerItem* pItem = ws.Tab(c.nTab);
        EXPECT_EQ(ws.pControl->OnToolHitTest(pItem->GetRect().CenterPoint(), &ti), c.nHit);
        if (c.nHit > 0) {
            EXPECT_EQ(ti.hwnd, ws.pBar->m_hWnd);
            EXPECT_EQ(ti.uId, static_cast<UINT_PTR>(c.nTab));
            EXPECT_EQ(CRect(ti.rect), pItem->GetRect());
        }
    }
    pPaintManager->m_nToolTipMode = ktkTabToolTipAlways;
    EXPECT_EQ(ws.pControl->OnToolHitTest(CPoint(-50, -50), nullptr), 0);
}

TEST(TabWorkspaceControl, TheStripIsLaidOutAgainWhenItsTabsChange)
{
    HostedWorkspace ws;
    const CRect rcFirst = ws.Tab(0)->GetRect();
    // The first child goes; the tab that was second moves to the front.
    ws.children[0]->DestroyWindow();
    ws.tabClient.UpdateContents();
    ASSERT_EQ(ws.Hosted()->GetItemCount(), 2);
    EXPECT_EQ(ws.Tab(0)->GetRect().left, rcFirst.left);
    EXPECT_FALSE(ws.pControl->IsRepositionPending());
}

TEST(TabWorkspaceControl, RemovingTheControlGivesTheTabClientItsOwnStripBack)
{
    HostedWorkspace ws;
    ws.pBar->GetControls()->Remove(ws.pControl);
    EXPECT_EQ(ws.tabClient.GetHostedWorkspace(), nullptr);
    EXPECT_FALSE(ws.tabClient.IsExternalStrip());
    ASSERT_EQ(ws.tabClient.GetWorkspaceCount(), 1);
    EXPECT_EQ(ws.tabClient.GetWorkspace(0)->GetItemCount(), 3);
    EXPECT_EQ(ws.tabClient.GetWorkspace(0)->GetHostWindow(), &ws.tabClient);
}

TEST(TabWorkspaceControl, DetachingTheTabClientEmptiesTheHostedGroup)
{
    auto ws = std::make_unique<HostedWorkspace>();
    CWorkspace* pHosted = ws->Hosted();
    ws->tabClient.Detach();
    EXPECT_EQ(pHosted->GetOwner(), nullptr);
    EXPECT_EQ(pHosted->GetItemCount(), 0);
    EXPECT_EQ(ws->tabClient.GetWorkspaceCount(), 0);
}

} // namespace

} // namespace tab_workspace_control_test
