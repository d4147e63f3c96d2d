// The tabbed MDI workspace on a real MDI frame with three children: tabs
// follow the children, groups split and take tabs, the drag loop reorders
// within a strip and drops into or beside groups, the MDI keys walk the
// tabs, the workspace commands' enabled states, the redraw after a
// refresh, the new-document tab, the close buttons and the menu of
// workspace commands at a drop.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CStringPrinter.h"
#include "ImportPatch.h"
#include "RealInput.h"
#include "UiTestSupport.h"
#include "canvas.h"
#include "kept_when_gone.h"
#include "framework/CmdUI.h"
#include "tab_strip.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIconImage.h"
#include "toolkit/tabs/TabClientWnd.h"
#include "toolkit/tabs/TabClientWorkspace.h"
#include "toolkit/themes/VisualStudio2008Theme.h"

namespace tab_workspace_test {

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
    // Runs when the frame gets WM_APP, so a test sees the state inside a
    // loop that dispatches it.
    std::function<void()> m_probe;
    // The WM_COMMAND messages the frame got (wParam, lParam), and what the
    // frame does for one before its own handling.
    std::vector<std::pair<WPARAM, LPARAM>> m_commands;
    std::function<void(WPARAM)> m_onCommand;
    // The tab client, when the frame routes the workspace commands to it as
    // an application's frame does.
    CCmdTarget* m_pRoute = nullptr;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_pRoute && m_pRoute->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP && m_probe) {
            m_probe();
            return 0;
        }
        if (message == WM_COMMAND) {
            m_commands.emplace_back(wParam, lParam);
            if (m_onCommand)
                m_onCommand(wParam);
        }
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// A document window that counts the WM_CLOSE messages it gets and can stay
// open through them.
class Document : public CMDIChildWnd {
public:
    BOOL m_bKeepOpen = FALSE;
    int m_nCloses = 0;
    // At the last WM_CLOSE: an idle update waited in the tab client's queue.
    BOOL m_bUpdateQueued = FALSE;
    // Runs when the document is activated, as a program's handler would.
    std::function<void()> m_onActivated;
    // Runs instead of the document's painting.
    std::function<void()> m_onPaint;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == m_hWnd && m_onActivated)
            m_onActivated();
        if (message == WM_PAINT && m_onPaint) {
            ::ValidateRect(m_hWnd, nullptr);
            m_onPaint();
            return 0;
        }
        if (message == WM_CLOSE) {
            ++m_nCloses;
            MSG msg;
            m_bUpdateQueued =
                ::PeekMessageW(&msg, ::GetParent(m_hWnd), WM_IDLEUPDATECMDUI, WM_IDLEUPDATECMDUI, PM_NOREMOVE);
            if (m_bKeepOpen)
                return 0;
        }
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

// An MDI frame whose client is a tab client, with children titled as asked
// (the first is made first and so lies lowest).
class Workspace {
public:
    explicit Workspace(std::vector<const wchar_t*> titles = {L"One", L"Two", L"Three"}, BOOL bGroups = TRUE,
                       std::unique_ptr<CKTKTabClientWnd> pClient = std::make_unique<CKTKTabClientWnd>())
        : pTabClient(std::move(pClient))
    {
        EXPECT_TRUE(frame.Create(nullptr, L"Workspace", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 660, 500)));
        tabClient.GetPaintManager()->SetAppearanceSet(new TestLook);
        EXPECT_TRUE(tabClient.Attach(&frame, bGroups));
        for (const wchar_t* title : titles)
            AddChild(title);
        tabClient.UpdateContents();
    }
    ~Workspace()
    {
        if (pTabClient)
            tabClient.Detach();
        frame.DestroyWindow();
    }

    Document* AddChild(const wchar_t* title)
    {
        auto* pChild = new Document;
        children.emplace_back(pChild);
        EXPECT_TRUE(pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 120),
                                   &frame));
        return pChild;
    }

    // Makes the tab client's client area the given size.
    void SetClientSize(int cx, int cy)
    {
        CRect rcFrame;
        frame.GetWindowRect(&rcFrame);
        CRect rcClient;
        tabClient.GetClientRect(&rcClient);
        frame.SetWindowPos(nullptr, 0, 0, rcFrame.Width() + cx - rcClient.Width(),
                           rcFrame.Height() + cy - rcClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame.RecalcLayout();
    }

    CWorkspace* Group(int nIndex) const { return tabClient.GetWorkspace(nIndex); }
    CKTKTabManagerItem* Tab(const wchar_t* title) const
    {
        for (const auto& pChild : children) {
            CString strTitle;
            pChild->GetWindowText(strTitle);
            if (strTitle == title)
                return tabClient.FindItem(pChild->m_hWnd);
        }
        return nullptr;
    }
    HWND Child(int nIndex) const { return children[nIndex]->m_hWnd; }
    // The captions of each group's tabs, groups separated by '|', the
    // new-document tab as '+'.
    std::wstring Groups() const
    {
        std::wstring text;
        for (int i = 0; i < tabClient.GetWorkspaceCount(); ++i) {
            if (i > 0)
                text += L"|";
            for (int j = 0; j < Group(i)->GetItemCount(); ++j) {
                CKTKTabManagerItem* pItem = Group(i)->GetItem(j);
                text += j > 0 ? L" " : L"";
                text += pItem == Group(i)->GetNewDocumentItem() ? L"+" : pItem->GetCaption().GetString();
            }
        }
        return text;
    }
    void Activate(const wchar_t* title) { tabClient.ActivateChild(reinterpret_cast<HWND>(Tab(title)->GetData())); }
    void Move(const wchar_t* title, int nTarget, int nMode)
    {
        tabClient.MoveItemToWorkspace(Tab(title), Group(nTarget), nMode);
    }

    Frame frame;
    std::vector<std::unique_ptr<Document>> children;
    // A test may let it go as an application's frame does with its members.
    std::unique_ptr<CKTKTabClientWnd> pTabClient;
    CKTKTabClientWnd& tabClient = *pTabClient;
};

// Runs the click on the tab with the messages posted first; the loop takes
// them in order.
void ClickWithPosted(Workspace& ws, CKTKTabManagerItem* pItem, const std::vector<MSG>& messages)
{
    HWND hWnd = ws.tabClient.m_hWnd;
    CPoint press = pItem->GetRect().CenterPoint();
    for (const MSG& msg : messages)
        ::PostMessageW(msg.hwnd ? msg.hwnd : hWnd, msg.message, msg.wParam, msg.lParam);
    CWorkspace* pGroup = static_cast<CWorkspace*>(pItem->GetTabManager());
    pGroup->PerformClick(hWnd, press);
}

MSG Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    MSG msg{};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

TEST(TabWorkspace, TabsFollowTheChildren)
{
    Workspace ws;
    EXPECT_EQ(ws.Groups(), L"One Two Three");
    // The last child made is active and on top: its tab is the selected one.
    EXPECT_EQ(ws.Group(0)->GetSelectedItem(), ws.Tab(L"Three"));

    // Children lose their caption and fill the group below its strip.
    CRect rcGroupClient = ws.Group(0)->GetClientRect();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(::GetWindowLongW(ws.Child(i), GWL_STYLE) & WS_CAPTION) << i;
        CRect rc;
        ::GetWindowRect(ws.Child(i), &rc);
        ::MapWindowPoints(nullptr, ws.tabClient.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(rc, rcGroupClient) << i;
    }

    ::SetWindowTextW(ws.Child(1), L"Renamed");
    ws.children[0]->MDIDestroy();
    ws.children.erase(ws.children.begin());
    ws.tabClient.UpdateContents();
    EXPECT_EQ(ws.Groups(), L"Renamed Three");

    // Let go, the children have their captions back.
    HWND hChild = ws.Child(1);
    ws.tabClient.Detach();
    EXPECT_TRUE(::GetWindowLongW(hChild, GWL_STYLE) & WS_CAPTION);
    EXPECT_EQ(CWnd::FromHandlePermanent(ws.frame.m_hWndMDIClient), nullptr);
}

// Closing the active document activates the next document of its own
// group (its topmost other child), not whatever the MDI client would take
// next, which may lie in another group; that group stays the active one.
TEST(TabWorkspace, ClosingTheActiveDocumentActivatesTheNextOfItsGroup)
{
    Workspace ws({L"One", L"Two", L"Three", L"Four"});
    ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
    ws.Move(L"Four", 1, CKTKTabClientWnd::dropIntoGroup);
    ASSERT_EQ(ws.Groups(), L"One Two|Three Four");
    // Above Three in the MDI order lies One, of the other group.
    for (const wchar_t* title : {L"Three", L"One", L"Four"})
        ws.Activate(title);
    ASSERT_EQ(ws.tabClient.MDIGetActive()->m_hWnd, ws.Child(3));

    ws.children[3]->SendMessage(WM_CLOSE);
    ws.tabClient.UpdateContents();

    EXPECT_EQ(ws.Groups(), L"One Two|Three");
    ASSERT_NE(ws.tabClient.MDIGetActive(), nullptr);
    EXPECT_EQ(ws.tabClient.MDIGetActive()->m_hWnd, ws.Child(2));
    EXPECT_EQ(ws.tabClient.GetActiveWorkspace(), ws.Group(1));
    EXPECT_EQ(ws.Group(1)->GetSelectedItem(), ws.Tab(L"Three"));
}

TEST(TabWorkspace, ClickingATabActivatesItsChild)
{
    Workspace ws;
    ws.Tab(L"One")->Select();
    EXPECT_EQ(ws.tabClient.MDIGetActive()->m_hWnd, ws.Child(0));
    ws.tabClient.UpdateContents();
    EXPECT_EQ(ws.Group(0)->GetSelectedItem(), ws.Tab(L"One"));

    // One group with one tab: a click activates, and no loop takes the
    // mouse (the release stays queued).
    Workspace single({L"Only"});
    ::SetActiveWindow(single.frame.m_hWnd);
    CKTKTabManagerItem* pOnly = single.Tab(L"Only");
    ASSERT_NE(pOnly, nullptr);
    CPoint below(pOnly->GetRect().CenterPoint().x, single.Group(0)->GetClientRect().bottom - 10);
    ClickWithPosted(single, pOnly, {Post(WM_MOUSEMOVE, MK_LBUTTON, At(below)), Post(WM_LBUTTONUP, 0, At(below))});
    EXPECT_EQ(single.tabClient.MDIGetActive()->m_hWnd, single.Child(0));
    EXPECT_EQ(::GetCapture(), nullptr);
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, single.tabClient.m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    EXPECT_EQ(single.tabClient.GetWorkspaceCount(), 1);
}

TEST(TabWorkspace, SplittingAGroupGivesBothHalvesItsSizeLessTheSplitter)
{
    struct Case {
        const char* name;
        int mode;
        BOOL horizontal;
    } cases[] = {
        {"below", CKTKTabClientWnd::dropNewGroupBelow, TRUE},
        {"right", CKTKTabClientWnd::dropNewGroupRight, FALSE},
    };
    for (const Case& c : cases) {
        Workspace ws;
        ws.SetClientSize(500, 500);
        ws.tabClient.SetSplitterWidth(4);
        ws.Move(L"Two", 0, c.mode);
        ASSERT_EQ(ws.tabClient.GetWorkspaceCount(), 2) << c.name;
        EXPECT_EQ(ws.Groups(), L"One Three|Two") << c.name;
        EXPECT_EQ(ws.tabClient.IsHorizontalGrouping(), c.horizontal) << c.name;
        for (int i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(ws.Group(i)->GetSize(), 248.0) << c.name << i;
            CRect rc = ws.Group(i)->GetControlRect();
            EXPECT_EQ(c.horizontal ? rc.Height() : rc.Width(), 248) << c.name << i;
        }
        CRect rcFirst = ws.Group(0)->GetControlRect();
        CRect rcSecond = ws.Group(1)->GetControlRect();
        EXPECT_EQ(c.horizontal ? rcSecond.top - rcFirst.bottom : rcSecond.left - rcFirst.right, 4) << c.name;
        EXPECT_FALSE(ws.tabClient.IsUpdateLocked()) << c.name;
    }
}

TEST(TabWorkspace, AMoveThatCannotHappenLeavesTheWorkspaceUnlocked)
{
    Workspace ws;
    ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
    CWorkspace stray;
    struct Case {
        const char* name;
        const wchar_t* tab; // null: no tab
        CWorkspace* target;
        int mode;
    } cases[] = {
        {"no target", L"One", nullptr, CKTKTabClientWnd::dropIntoGroup},
        {"no target for a split", L"One", nullptr, CKTKTabClientWnd::dropNewGroupBelow},
        {"into its own group", L"One", ws.Group(0), CKTKTabClientWnd::dropIntoGroup},
        {"a group of no tab client", L"One", &stray, CKTKTabClientWnd::dropIntoGroup},
        {"no tab", nullptr, ws.Group(1), CKTKTabClientWnd::dropIntoGroup},
        {"no drop mode", L"One", ws.Group(1), CKTKTabClientWnd::dropPopup},
        {"splitting a group of one", L"Three", ws.Group(1), CKTKTabClientWnd::dropNewGroupBelow},
    };
    for (const Case& c : cases) {
        ws.tabClient.MoveItemToWorkspace(c.tab ? ws.Tab(c.tab) : nullptr, c.target, c.mode);
        EXPECT_FALSE(ws.tabClient.IsUpdateLocked()) << c.name;
        EXPECT_FALSE(ws.tabClient.m_bMoveInProgress) << c.name;
        EXPECT_EQ(ws.Groups(), L"One Two|Three") << c.name;
        // Layout still runs at once rather than waiting for the lock.
        ws.tabClient.Reposition();
        EXPECT_FALSE(ws.tabClient.IsLayoutPending()) << c.name;
    }
    ws.Move(L"One", 1, CKTKTabClientWnd::dropIntoGroup);
    EXPECT_EQ(ws.Groups(), L"Two|Three One");
    EXPECT_FALSE(ws.tabClient.IsUpdateLocked());
}

TEST(TabWorkspace, AMovedTabKeepsItsColourAndTheEmptiedGroupGoes)
{
    Workspace ws;
    ws.Move(L"Two", 0, CKTKTabClientWnd::dropNewGroupRight);
    COLORREF clrTwo = ws.Tab(L"Two")->GetStoredColor();
    ws.Move(L"Two", 0, CKTKTabClientWnd::dropIntoGroup);
    EXPECT_EQ(ws.Tab(L"Two")->GetStoredColor(), clrTwo);
    EXPECT_EQ(ws.Groups(), L"One Three Two");
    EXPECT_EQ(ws.Group(0)->GetSelectedItem(), ws.Tab(L"Two"));
}

// A group narrower than its tabs shows the tab it selects whole, before
// the scroll arrows, however the selection came while the workspace was
// locked.
TEST(TabWorkspace, TheSelectedTabOfANarrowGroupIsScrolledIntoView)
{
    const std::vector<const wchar_t*> titles = {L"Document 1", L"Document 2", L"Document 3",
                                                L"Document 4", L"Document 5", L"Document 6"};
    struct Case {
        const char* name;
        int width; // of the tab client
        std::function<int(Workspace&)> select; // the group that selected
    } cases[] = {
        {"a new child", 200,
         [](Workspace& ws) {
             ws.AddChild(L"Document 7");
             ws.tabClient.UpdateContents();
             return 0;
         }},
        {"tabs moved into a group", 400,
         [&titles](Workspace& ws) {
             ws.Move(titles[0], 0, CKTKTabClientWnd::dropNewGroupRight);
             for (size_t i = 1; i < 5; ++i)
                 ws.Move(titles[i], 1, CKTKTabClientWnd::dropIntoGroup);
             return 1;
         }},
    };
    for (const Case& c : cases) {
        Workspace ws(titles);
        ws.SetClientSize(c.width, 300);
        int nGroup = c.select(ws);
        CWorkspace* pGroup = ws.Group(nGroup);
        CRect rcHeader = pGroup->GetHeaderRect();
        CRect rcControl = pGroup->GetControlRect();
        ASSERT_LT(rcHeader.Width(), rcControl.Width()) << c.name << ": the group shows no scroll arrows";
        CKTKTabManagerItem* pSelected = pGroup->GetSelectedItem();
        ASSERT_NE(pSelected, nullptr) << c.name;
        CRect rcTab = pSelected->GetRect();
        EXPECT_FALSE(rcTab.IsRectEmpty()) << c.name;
        EXPECT_GE(rcTab.left, rcHeader.left) << c.name;
        EXPECT_LE(rcTab.right, rcHeader.right) << c.name;
    }
}

TEST(TabWorkspace, DropsNearAGroupsBottomOrRightEdgeSplitIt)
{
    Workspace ws;
    CWorkspace* pGroup = ws.Group(0);
    CRect rc = pGroup->GetControlRect();
    CRect rcHeader = pGroup->GetHeaderRect();
    CPoint middle = rc.CenterPoint();
    struct Case {
        const char* name;
        CPoint point;
        int mode;
    } cases[] = {
        {"on the bottom edge", {middle.x, rc.bottom}, CKTKTabClientWnd::dropNone},
        {"1 above it", {middle.x, rc.bottom - 1}, CKTKTabClientWnd::dropNewGroupBelow},
        {"29 above it", {middle.x, rc.bottom - 29}, CKTKTabClientWnd::dropNewGroupBelow},
        {"30 above it", {middle.x, rc.bottom - 30}, CKTKTabClientWnd::dropPopup},
        {"1 left of the right edge", {rc.right - 1, middle.y}, CKTKTabClientWnd::dropNewGroupRight},
        {"29 left of it", {rc.right - 29, middle.y}, CKTKTabClientWnd::dropNewGroupRight},
        {"30 left of it", {rc.right - 30, middle.y}, CKTKTabClientWnd::dropPopup},
        {"in the middle", middle, CKTKTabClientWnd::dropPopup},
        {"over the strip", {middle.x, rcHeader.CenterPoint().y}, CKTKTabClientWnd::dropIntoGroup},
        {"outside the client", {-5, middle.y}, CKTKTabClientWnd::dropNone},
    };
    for (const Case& c : cases) {
        ws.tabClient.UpdateDropTarget(c.point, ws.Tab(L"One"));
        EXPECT_EQ(ws.tabClient.GetDropMode(), c.mode) << c.name;
        EXPECT_EQ(ws.tabClient.GetDropTarget(), c.mode >= CKTKTabClientWnd::dropIntoGroup ? pGroup : nullptr)
            << c.name;
        EXPECT_EQ(ws.tabClient.GetDropRect().IsRectEmpty(), c.mode < CKTKTabClientWnd::dropIntoGroup) << c.name;
    }
    ws.tabClient.UpdateDropTarget({middle.x, rc.bottom - 10}, ws.Tab(L"One"));
    EXPECT_EQ(ws.tabClient.GetDropRect(), CRect(rc.left, (rc.top + rc.bottom) / 2, rc.right, rc.bottom));

    // A group of one tab cannot be split by that tab, nor can side by side
    // groups split below.
    ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
    CRect rcSecond = ws.Group(1)->GetControlRect();
    ws.tabClient.UpdateDropTarget({rcSecond.right - 5, rcSecond.CenterPoint().y}, ws.Tab(L"Three"));
    EXPECT_EQ(ws.tabClient.GetDropMode(), CKTKTabClientWnd::dropPopup);
    ws.tabClient.UpdateDropTarget({rcSecond.right - 5, rcSecond.CenterPoint().y}, ws.Tab(L"One"));
    EXPECT_EQ(ws.tabClient.GetDropMode(), CKTKTabClientWnd::dropNewGroupRight);
    ws.tabClient.UpdateDropTarget({rcSecond.CenterPoint().x, rcSecond.bottom - 5}, ws.Tab(L"One"));
    EXPECT_EQ(ws.tabClient.GetDropMode(), CKTKTabClientWnd::dropPopup);
}

TEST(TabWorkspace, DraggingReordersOnlyWithinTheStrip)
{
    struct Case {
        const char* name;
        const wchar_t* over; // the tab the pointer moves over
        std::wstring groups;
    } cases[] = {
        {"over a tab of its own strip", L"Two", L"Two One|Three"},
        {"over a tab of another group", L"Three", L"One Two|Three"},
    };
    for (const Case& c : cases) {
        Workspace ws;
        ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
        CPoint over = ws.Tab(c.over)->GetRect().CenterPoint();
        ClickWithPosted(ws, ws.Tab(L"One"),
                        {Post(WM_MOUSEMOVE, MK_LBUTTON, At(over)), Post(WM_KEYDOWN, VK_ESCAPE)});
        EXPECT_EQ(ws.Groups(), c.groups) << c.name;
        EXPECT_FALSE(ws.tabClient.IsGroupDragging()) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    }
}

// Takes the capture away from the loop the first time it ticks.
void CALLBACK TakeCapture(HWND, UINT, UINT_PTR, DWORD)
{
    ::ReleaseCapture();
}

TEST(TabWorkspace, CancellingTheDragKeepsTheSwapsAndMovesNoTab)
{
    struct Case {
        const char* name;
        MSG end; // message 0: the capture is taken away
    } cases[] = {
        {"right button", Post(WM_RBUTTONDOWN)},
        {"escape", Post(WM_KEYDOWN, VK_ESCAPE)},
        {"cancel mode", Post(WM_CANCELMODE)},
        {"lost capture", Post(0)},
    };
    for (const Case& c : cases) {
        Workspace ws;
        CRect rc = ws.Group(0)->GetControlRect();
        CPoint splitZone(rc.CenterPoint().x, rc.bottom - 10);
        CPoint overTwo = ws.Tab(L"Two")->GetRect().CenterPoint();
        std::vector<MSG> messages = {Post(WM_MOUSEMOVE, MK_LBUTTON, At(overTwo)),
                                     Post(WM_MOUSEMOVE, MK_LBUTTON, At(splitZone))};
        UINT_PTR timer = 0;
        if (c.end.message)
            messages.push_back(c.end);
        else
            timer = ::SetTimer(nullptr, 0, 10, &TakeCapture);
        ClickWithPosted(ws, ws.Tab(L"One"), messages);
        if (timer)
            ::KillTimer(nullptr, timer);
        EXPECT_EQ(ws.Groups(), L"Two One Three") << c.name;
        EXPECT_FALSE(ws.tabClient.IsGroupDragging()) << c.name;
        EXPECT_FALSE(ws.tabClient.IsUpdateLocked()) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        ui_test::PumpPending(0);
    }
}

TEST(TabWorkspace, ReleasingTheDragDropsTheTab)
{
    struct Case {
        const char* name;
        bool bottom; // else the right edge
        std::wstring groups;
        BOOL horizontal;
    } cases[] = {
        {"near the bottom", true, L"Two Three|One", TRUE},
        {"near the right edge", false, L"Two Three|One", FALSE},
    };
    for (const Case& c : cases) {
        Workspace ws;
        CRect rc = ws.Group(0)->GetControlRect();
        CPoint drop = c.bottom ? CPoint(rc.CenterPoint().x, rc.bottom - 10) : CPoint(rc.right - 10, rc.CenterPoint().y);
        ClickWithPosted(ws, ws.Tab(L"One"),
                        {Post(WM_MOUSEMOVE, MK_LBUTTON, At(drop)), Post(WM_LBUTTONUP, 0, At(drop))});
        EXPECT_EQ(ws.Groups(), c.groups) << c.name;
        EXPECT_EQ(ws.tabClient.IsHorizontalGrouping(), c.horizontal) << c.name;
        EXPECT_EQ(ws.tabClient.MDIGetActive()->m_hWnd, ws.Child(0)) << c.name;
        EXPECT_FALSE(ws.tabClient.IsGroupDragging()) << c.name;
        // The child now fills the new group.
        CRect rcChild;
        ::GetWindowRect(ws.Child(0), &rcChild);
        ::MapWindowPoints(nullptr, ws.tabClient.m_hWnd, reinterpret_cast<POINT*>(&rcChild), 2);
        EXPECT_EQ(rcChild, ws.Group(1)->GetClientRect()) << c.name;
    }
}

// Alt tapped while the real mouse drags a tab to another place leaves the
// drag going: the window menu does not take the mouse, and the tab drops
// where the button comes up.
TEST(TabWorkspace, AnAltTapDuringARealTabDragKeepsTheDrag)
{
    Workspace ws;
    ::SetForegroundWindow(ws.frame.m_hWnd);
    ws.tabClient.UpdateWindow();
    ui_test::PumpPending(0);
    const HWND hWnd = ws.tabClient.m_hWnd;
    const CRect rc = ws.Group(0)->GetControlRect();
    const CPoint press = ws.Tab(L"One")->GetRect().CenterPoint();
    const CPoint drop(rc.CenterPoint().x, rc.bottom - 10);
    real_input::PressLeftAt(real_input::OnScreen(hWnd, press));
    real_input::MoveTo(real_input::OnScreen(hWnd, rc.CenterPoint()));
    real_input::PressKey(VK_MENU);
    real_input::MoveTo(real_input::OnScreen(hWnd, drop));
    real_input::ReleaseLeft();
    ui_test::PumpPending(200);
    EXPECT_EQ(ws.Groups(), L"Two Three|One");
    EXPECT_FALSE(ws.tabClient.IsGroupDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The command of the new-document tab in these tests.
constexpr UINT kNewDocument = 32001;

// The MDI keys pressed as an operator does, through the frame's key
// translation and the MDI client: Ctrl+Tab and Ctrl+F6 go to the next tab
// as the groups show them, left to right and coming round, Ctrl+Shift+Tab
// and Ctrl+Shift+F6 back; only the active document and its own group's
// selected tab change.
TEST(TabWorkspace, TheMdiKeysWalkTheTabsAsShownAndLeaveTheOtherGroupsAlone)
{
    struct Step {
        WORD key; // VK_TAB or VK_F6, with Ctrl
        bool shift;
        const wchar_t* active; // after the key
    };
    struct Case {
        const char* name;
        std::function<void(Workspace&)> arrange; // after the three groups are made
        const wchar_t* start;
        bool focusInEdit; // else the focus is on the document
        std::vector<Step> steps;
    };
    const std::function<void(Workspace&)> asMade = [](Workspace&) {};
    const Case cases[] = {
        {"Ctrl+Tab walks the groups in turn and comes round", asMade, L"One", false,
         {{VK_TAB, false, L"Two"}, {VK_TAB, false, L"Three"}, {VK_TAB, false, L"Four"}, {VK_TAB, false, L"Five"},
          {VK_TAB, false, L"Six"}, {VK_TAB, false, L"One"}}},
        {"Ctrl+Shift+Tab walks them back", asMade, L"One", false,
         {{VK_TAB, true, L"Six"}, {VK_TAB, true, L"Five"}, {VK_TAB, true, L"Four"}, {VK_TAB, true, L"Three"},
          {VK_TAB, true, L"Two"}, {VK_TAB, true, L"One"}}},
        {"Ctrl+F6 and Ctrl+Shift+F6 walk as the Tab keys", asMade, L"Four", false,
         {{VK_F6, false, L"Five"}, {VK_F6, true, L"Four"}, {VK_F6, true, L"Three"}, {VK_F6, false, L"Four"}}},
        {"there and back across the last group's end", asMade, L"Six", false,
         {{VK_TAB, false, L"One"}, {VK_F6, false, L"Two"}, {VK_TAB, true, L"One"}, {VK_TAB, true, L"Six"},
          {VK_TAB, true, L"Five"}, {VK_TAB, false, L"Six"}}},
        {"a tab dragged into another group is walked where it shows",
         [](Workspace& ws) { ws.Move(L"One", 2, CKTKTabClientWnd::dropIntoGroup); }, L"Six", false,
         {{VK_TAB, false, L"One"}, {VK_TAB, false, L"Two"}, {VK_TAB, true, L"One"}, {VK_TAB, true, L"Six"}}},
        {"a group split off is walked in its place",
         [](Workspace& ws) { ws.Move(L"Two", 0, CKTKTabClientWnd::dropNewGroupRight); }, L"One", false,
         {{VK_TAB, false, L"Two"}, {VK_TAB, false, L"Three"}, {VK_TAB, true, L"Two"}, {VK_TAB, true, L"One"}}},
        {"a disabled document is passed over",
         [](Workspace& ws) { ::EnableWindow(reinterpret_cast<HWND>(ws.Tab(L"Three")->GetData()), FALSE); }, L"Two",
         false, {{VK_TAB, false, L"Four"}, {VK_TAB, true, L"Two"}}},
        {"from an edit in the document, past the new-document tabs",
         [](Workspace& ws) { ws.tabClient.EnableNewDocumentTab(TRUE, kNewDocument); }, L"Two", true,
         {{VK_TAB, false, L"Three"}, {VK_TAB, true, L"Two"}, {VK_TAB, true, L"One"}, {VK_TAB, true, L"Six"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws({L"One", L"Two", L"Three", L"Four", L"Five", L"Six"});
        ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
        ws.Move(L"Four", 1, CKTKTabClientWnd::dropIntoGroup);
        ws.Move(L"Five", 1, CKTKTabClientWnd::dropNewGroupRight);
        ws.Move(L"Six", 2, CKTKTabClientWnd::dropIntoGroup);
        ASSERT_EQ(ws.Groups(), L"One Two|Three Four|Five Six");
        c.arrange(ws);
        ::SetForegroundWindow(ws.frame.m_hWnd);
        ws.Activate(c.start);
        HWND hFocus = reinterpret_cast<HWND>(ws.Tab(c.start)->GetData());
        if (c.focusInEdit)
            hFocus = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 4, 4, 100, 20, hFocus, nullptr,
                                       nullptr, nullptr);
        ::SetFocus(hFocus);
        ws.tabClient.UpdateContents();
        ui_test::PumpPending(0);
        ASSERT_EQ(::GetFocus(), hFocus);

        const std::wstring groups = ws.Groups();
        for (const Step& step : c.steps) {
            std::vector<CKTKTabManagerItem*> selected;
            for (int i = 0; i < ws.tabClient.GetWorkspaceCount(); ++i)
                selected.push_back(ws.Group(i)->GetSelectedItem());
            const HWND hWanted = reinterpret_cast<HWND>(ws.Tab(step.active)->GetData());
            if (step.shift)
                real_input::PressKeyWith(VK_CONTROL, VK_SHIFT, step.key);
            else
                real_input::PressKeyWith(VK_CONTROL, step.key);
            ui_test::PumpUntil([&] { return ws.tabClient.MDIGetActive()->m_hWnd == hWanted; }, 2000);
            ui_test::PumpPending(0);
            // What an idle pass does.
            ws.tabClient.UpdateContents();

            const std::string key = std::string(step.shift ? "Ctrl+Shift+" : "Ctrl+") +
                                    (step.key == VK_TAB ? "Tab" : "F6");
            CString strActive;
            ws.tabClient.MDIGetActive()->GetWindowText(strActive);
            EXPECT_EQ(std::wstring(strActive.GetString()), step.active) << key;
            ASSERT_EQ(ws.Groups(), groups) << key << " to " << step.active;
            for (int i = 0; i < ws.tabClient.GetWorkspaceCount(); ++i) {
                CWorkspace* pGroup = ws.Group(i);
                CKTKTabManagerItem* pActive = pGroup->FindItem(ws.tabClient.MDIGetActive()->m_hWnd);
                CKTKTabManagerItem* pSelected = pGroup->GetSelectedItem();
                EXPECT_EQ(pSelected, pActive ? pActive : selected[i])
                    << key << " to " << step.active << ": group " << i << " selects "
                    << (pSelected ? pSelected->GetCaption().GetString() : L"nothing");
            }
        }
    }
}

TEST(TabWorkspace, ADocumentClosedMidDragFreesNoGroupInUse)
{
    struct Case {
        const char* name;
        bool splitter; // else the tab of the closed document
    } cases[] = {
        {"dragging its tab", false},
        {"dragging the splitter", true},
    };
    for (const Case& c : cases) {
        Workspace ws;
        ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
        ASSERT_EQ(ws.Groups(), L"One Two|Three") << c.name;
        ws.tabClient.UpdateWindow();
        CWorkspace* pGroup = ws.Group(1);
        const CPoint press = c.splitter ? CPoint(pGroup->GetControlRect().left - 2, 100)
                                        : ws.Tab(L"Three")->GetRect().CenterPoint();
        // The last document of the second group closes while the button is
        // held; its group must stay while the loop works on it.
        std::wstring duringDrag;
        ws.frame.m_probe = [&] { duringDrag = ws.Groups(); };
        HWND hWnd = ws.tabClient.m_hWnd;
        ::PostMessageW(ws.Child(2), WM_CLOSE, 0, 0);
        ::PostMessageW(ws.frame.m_hWnd, WM_APP, 0, 0);
        ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(press + CPoint(-3, 0)));
        ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(press + CPoint(-6, 0)));
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, At(press + CPoint(-6, 0)));
        ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(press));
        EXPECT_FALSE(::IsWindow(ws.Child(2))) << c.name;
        EXPECT_EQ(duringDrag, L"One Two|Three") << c.name;
        // Once the button is up the tabs follow the children again.
        EXPECT_EQ(ws.Groups(), L"One Two") << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        ws.frame.m_probe = nullptr;
        ui_test::PumpPending(0);
    }
}

// The frame closes while a tab or the splitter is held, and its tab client
// goes with it as a frame member does: the loop touches neither the tab
// client nor its groups again, and a screen locked for a group drag is
// given back.
TEST(TabWorkspace, ATabClientThatGoesMidLoopIsTouchedNoMore)
{
    struct Case {
        const char* name;
        bool splitter; // else the tab "One"
        bool dragOut; // the tab is dragged out of its strip first
    } cases[] = {
        {"holding a tab", false, false},
        {"dragging a tab out to the groups", false, true},
        {"dragging the splitter", true, false},
    };
    for (const Case& c : cases) {
        Workspace ws;
        ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
        ws.tabClient.UpdateWindow();
        const HWND hWnd = ws.tabClient.m_hWnd;
        const CPoint press = c.splitter ? CPoint(ws.Group(1)->GetControlRect().left - 2, 100)
                                        : ws.Tab(L"One")->GetRect().CenterPoint();
        BOOL bDraggingAtClose = FALSE;
        ws.frame.m_probe = [&] {
            bDraggingAtClose = ws.tabClient.IsGroupDragging();
            ws.frame.DestroyWindow();
            ws.pTabClient.reset();
        };
        if (c.dragOut)
            ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(ws.Group(0)->GetControlRect().CenterPoint()));
        else
            ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(press + CPoint(-3, 0)));
        ::PostMessageW(ws.frame.m_hWnd, WM_APP, 0, 0);
        ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(press + CPoint(-6, 0)));
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, At(press + CPoint(-6, 0)));
        ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(press));
        EXPECT_FALSE(::IsWindow(hWnd)) << c.name;
        EXPECT_EQ(bDraggingAtClose, c.dragOut) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        // Nothing holds the screen locked.
        EXPECT_TRUE(::LockWindowUpdate(::GetDesktopWindow())) << c.name;
        ::LockWindowUpdate(nullptr);
        ui_test::PumpPending(0);
    }
}

// At a drop the dragged tab's document is activated first, and what the
// program runs then may close the frame, its tab client going with it: the
// drop is not carried out on the gone tab client, and the screen the drag
// locked is given back.
TEST(TabWorkspace, ATabClientClosedWhenTheDroppedTabIsActivatedIsTouchedNoMore)
{
    using KeptTabClient = KeptWhenGone<CKTKTabClientWnd>;
    {
        Workspace ws({L"One", L"Two", L"Three"}, TRUE, std::make_unique<KeptTabClient>());
        ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
        ws.Activate(L"Two");
        ws.tabClient.UpdateWindow();
        const HWND hWnd = ws.tabClient.m_hWnd;
        const CPoint press = ws.Tab(L"One")->GetRect().CenterPoint();
        const CPoint drop = ws.Group(1)->GetHeaderRect().CenterPoint();
        ws.children[0]->m_onActivated = [&] {
            ws.frame.DestroyWindow();
            ws.pTabClient.reset();
        };
        ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(drop));
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, At(drop));
        ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(press));

        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(KeptTabClient::GoneCount(), 1u);
        EXPECT_TRUE(KeptTabClient::GoneUntouched()) << "the gone tab client was written to";
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_TRUE(::LockWindowUpdate(::GetDesktopWindow()));
        ::LockWindowUpdate(nullptr);
        ui_test::PumpPending(0);
    }
    KeptTabClient::GiveBack();
}

HDC WINAPI NoScreenDC(HWND, HRGN, DWORD)
{
    return nullptr;
}

// Without a screen DC no drop frame can be drawn: the tab is dragged and
// dropped all the same, but the screen is not held locked meanwhile.
TEST(TabWorkspace, AGroupDragWithoutAScreenDCHoldsNoLock)
{
    Workspace ws;
    ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
    ws.tabClient.UpdateWindow();
    const HWND hWnd = ws.tabClient.m_hWnd;
    const CPoint press = ws.Tab(L"One")->GetRect().CenterPoint();
    const CPoint drop = ws.Group(1)->GetHeaderRect().CenterPoint();
    BOOL bDragging = TRUE;
    BOOL bLocked = TRUE;
    ws.frame.m_probe = [&] {
        bDragging = ws.tabClient.IsGroupDragging();
        bLocked = !::LockWindowUpdate(::GetDesktopWindow());
        if (!bLocked)
            ::LockWindowUpdate(nullptr);
    };
    {
        const ImportPatch noScreenDC("user32.dll", "GetDCEx",
                                     reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&NoScreenDC)));
        ASSERT_TRUE(noScreenDC.IsSet());
        ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(drop));
        ::PostMessageW(ws.frame.m_hWnd, WM_APP, 0, 0);
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, At(drop));
        ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(press));
    }
    ws.frame.m_probe = nullptr;

    EXPECT_FALSE(bDragging);
    EXPECT_FALSE(bLocked) << "the screen was held locked mid-drag";
    EXPECT_EQ(ws.Groups(), L"Two|Three One");
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A group dragged from may go while its tab client stays: the program
// moves its only tab away while the drag runs, or when the dropped tab's
// document is activated. The drag ends there and gives the screen back.
TEST(TabWorkspace, AGroupThatGoesMidDragLeavesNoDragBehind)
{
    const struct Case {
        const char* name;
        bool atActivation; // else while the loop runs
    } cases[] = {
        {"moved away mid-drag", false},
        {"moved away when activated at the drop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
        ws.Activate(L"One");
        ws.tabClient.UpdateWindow();
        const HWND hWnd = ws.tabClient.m_hWnd;
        const CPoint press = ws.Tab(L"Three")->GetRect().CenterPoint();
        const CPoint over = ws.Group(0)->GetHeaderRect().CenterPoint();
        const auto moveAway = [&] { ws.Move(L"Three", 0, CKTKTabClientWnd::dropIntoGroup); };
        if (c.atActivation)
            ws.children[2]->m_onActivated = moveAway;
        else
            ws.frame.m_probe = moveAway;
        ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(over));
        if (!c.atActivation)
            ::PostMessageW(ws.frame.m_hWnd, WM_APP, 0, 0);
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, At(over));
        ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(press));
        ws.children[2]->m_onActivated = nullptr;
        ws.frame.m_probe = nullptr;

        EXPECT_EQ(ws.Groups(), L"One Two Three");
        EXPECT_FALSE(ws.tabClient.IsGroupDragging());
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_TRUE(::LockWindowUpdate(::GetDesktopWindow())) << "the screen stays locked";
        ::LockWindowUpdate(nullptr);
        ui_test::PumpPending(0);
    }
}

// A tab dragged out of its strip starts the group drag, which lets the
// windows paint first; what a document's painting runs may close the frame,
// the tab client going with it: the drag reads nothing of it after.
TEST(TabWorkspace, ATabClientClosedWhileTheGroupDragLetsWindowsPaintReadsNothingAfter)
{
    using GuardedTabClient = GuardedWhenGone<CKTKTabClientWnd>;
    {
        Workspace ws({L"One", L"Two", L"Three"}, TRUE, std::make_unique<GuardedTabClient>());
        ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
        ws.tabClient.UpdateWindow();
        const HWND hWnd = ws.tabClient.m_hWnd;
        const CPoint press = ws.Tab(L"One")->GetRect().CenterPoint();
        const CPoint over = ws.Group(1)->GetControlRect().CenterPoint();
        Document* pDocument = ws.children[1].get();
        pDocument->m_onPaint = [&] {
            pDocument->m_onPaint = nullptr;
            ws.frame.DestroyWindow();
            ws.pTabClient.reset();
        };
        ::InvalidateRect(pDocument->m_hWnd, nullptr, FALSE);
        ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(over));
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, At(over));
        ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(press));

        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(GuardedTabClient::GoneCount(), 1u);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_TRUE(::LockWindowUpdate(::GetDesktopWindow()));
        ::LockWindowUpdate(nullptr);
        ui_test::PumpPending(0);
    }
    GuardedTabClient::GiveBack();
}

// A child hears that it is activated, and what the program runs then may
// close the frame, the tab client going with it: the tab client reads
// nothing of itself after.
TEST(TabWorkspace, ATabClientClosedWhileAChildIsActivatedReadsNothingAfter)
{
    using GuardedTabClient = GuardedWhenGone<CKTKTabClientWnd>;
    {
        Workspace ws({L"One", L"Two"}, TRUE, std::make_unique<GuardedTabClient>());
        const HWND hWnd = ws.tabClient.m_hWnd;
        const HWND hChild = ws.Child(0);
        ws.children[0]->m_onActivated = [&] {
            ws.frame.DestroyWindow();
            ws.pTabClient.reset();
        };
        ::SendMessageW(hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChild), 0);

        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(GuardedTabClient::GoneCount(), 1u);
        ui_test::PumpPending(0);
    }
    GuardedTabClient::GiveBack();
}

TEST(TabWorkspace, TheGradientThemeStandsOnTheDockBarGradient)
{
    Workspace ws;
    auto* pCommandBars = new CKTKCommandBarsCollection;
    auto* pLook = new CKTKVisualStudio2008Theme;
    pCommandBars->SetPaintManager(pLook);
    ws.tabClient.SetCommandBars(pCommandBars);
    // One colour for the dock bars, unlike the disabled icons' grey band.
    constexpr COLORREF kDock = RGB(40, 160, 90);
    pLook->m_grcDockBar.clrLight.SetCustomValue(kDock);
    pLook->m_grcDockBar.clrDark.SetCustomValue(kDock);
    ASSERT_NE(static_cast<COLORREF>(pLook->m_clrBackground.clrLight), kDock);
    const CRect rc(0, 0, 80, 20);
    struct Case {
        int theme;
        BOOL drawn;
    };
    for (const Case& c : {Case{7, TRUE}, Case{0, FALSE}}) {
        ws.tabClient.SetWorkspaceTheme(c.theme);
        Canvas canvas(80, 20, RGB(1, 2, 3));
        EXPECT_EQ(ws.Group(0)->DrawParentBackground(&canvas.Dc(), rc), c.drawn) << c.theme;
        for (const CPoint& pt : {CPoint(0, 0), CPoint(40, 10), CPoint(79, 19)})
            EXPECT_EQ(canvas.At(pt.x, pt.y), c.drawn ? kDock : RGB(1, 2, 3)) << c.theme;
    }
    ws.tabClient.SetCommandBars(nullptr);
    pCommandBars->InternalRelease();
}

TEST(TabWorkspace, CommandsAreEnabledByTheGroupsAndTheActiveTab)
{
    using M = std::vector<std::pair<const wchar_t*, int>>;
    struct Case {
        const char* name;
        M moves; // tab and mode, into a new group after group 0
        const wchar_t* active;
        BOOL groups;
        BOOL enabled[4]; // 9155 .. 9158
    } cases[] = {
        {"one group of three", {}, L"One", TRUE, {FALSE, FALSE, TRUE, TRUE}},
        {"side by side, two tabs", {{L"Three", 4}}, L"One", TRUE, {FALSE, TRUE, FALSE, TRUE}},
        {"stacked, two tabs", {{L"Three", 3}}, L"One", TRUE, {FALSE, TRUE, TRUE, FALSE}},
        {"side by side, alone", {{L"Three", 4}}, L"Three", TRUE, {TRUE, FALSE, FALSE, FALSE}},
        {"stacked, alone", {{L"Three", 3}}, L"Three", TRUE, {TRUE, FALSE, FALSE, FALSE}},
        {"no groups", {}, L"One", FALSE, {FALSE, FALSE, FALSE, FALSE}},
    };
    for (const Case& c : cases) {
        Workspace ws({L"One", L"Two", L"Three"}, c.groups);
        for (const auto& move : c.moves)
            ws.Move(move.first, 0, move.second);
        ws.Activate(c.active);
        for (UINT id = 9155; id <= 9158; ++id) {
            CKTKTabManagerItem* pItem = nullptr;
            EXPECT_EQ(ws.tabClient.IsWorkspaceCommandEnabled(id, &pItem), c.enabled[id - 9155]) << c.name << id;
            if (c.groups) {
                EXPECT_EQ(pItem, ws.Tab(c.active)) << c.name << id;
            }
        }
    }

    // The commands move the active tab.
    Workspace ws;
    ws.Activate(L"Two");
    ws.tabClient.OnCmdMsg(ktkIdWorkspaceNewVertical, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(ws.Groups(), L"One Three|Two");
    ws.tabClient.OnCmdMsg(ktkIdWorkspacePrevGroup, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(ws.Groups(), L"One Three Two");
}

TEST(TabWorkspace, RefreshRedrawsTheStrip)
{
    Workspace ws;
    HWND hWnd = ws.tabClient.m_hWnd;
    ui_test::PumpPending(0);
    ::ValidateRect(hWnd, nullptr);
    ws.tabClient.Refresh(FALSE);
    CRect rcUpdate;
    EXPECT_TRUE(::GetUpdateRect(hWnd, &rcUpdate, FALSE));
    CRect rcHeader = ws.Group(0)->GetHeaderRect();
    EXPECT_EQ(rcUpdate & rcHeader, rcHeader);

    // A client window without a frame has nothing to refresh: it is not
    // even redrawn.
    CKTKTabClientWnd detached;
    ASSERT_TRUE(detached.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr,
                                  nullptr));
    ui_test::PumpPending(0);
    ::ValidateRect(detached.m_hWnd, nullptr);
    detached.Refresh(TRUE);
    EXPECT_FALSE(::GetUpdateRect(detached.m_hWnd, nullptr, FALSE));
    EXPECT_EQ(detached.GetWorkspaceCount(), 0);
    detached.DestroyWindow();
}

TEST(TabWorkspace, EveryGroupEndsWithANewDocumentTab)
{
    Workspace ws;
    // Not enabled, a group takes none.
    ws.Group(0)->AddNewDocumentItem();
    EXPECT_EQ(ws.Group(0)->GetNewDocumentItem(), nullptr);
    ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);

    // Every tab made in the first group has a close button of its own, but
    // the new-document tab.
    ws.Group(0)->SetCloseButtonMode(ktkTabNavigateButtonAlways);
    ws.tabClient.EnableNewDocumentTab(TRUE, kNewDocument);
    EXPECT_EQ(ws.Groups(), L"One Two +|Three +");
    CKTKTabManagerItem* pNew = ws.Group(0)->GetNewDocumentItem();
    ASSERT_NE(pNew, nullptr);
    EXPECT_FALSE(pNew->IsClosable());
    EXPECT_EQ(pNew->GetNavigateButtons().GetSize(), 0);
    // A group has one at most.
    ws.Group(0)->AddNewDocumentItem();
    EXPECT_EQ(ws.Group(0)->GetNewDocumentItem(), pNew);
    EXPECT_EQ(ws.Groups(), L"One Two +|Three +");

    // Tabs moved into a group, into a new group or made for a new document
    // come before it.
    ws.Move(L"Two", 1, CKTKTabClientWnd::dropIntoGroup);
    EXPECT_EQ(ws.Groups(), L"One +|Three Two +");
    ws.Move(L"Two", 1, CKTKTabClientWnd::dropNewGroupBelow);
    EXPECT_EQ(ws.Groups(), L"One +|Three +|Two +");
    ws.AddChild(L"Four");
    EXPECT_EQ(ws.Groups(), L"One +|Three +|Two Four +");
    ws.Activate(L"One");
    ws.AddChild(L"Five");
    EXPECT_EQ(ws.Groups(), L"One Five +|Three +|Two Four +");
    EXPECT_EQ(ws.Tab(L"Five")->GetNavigateButtons().GetSize(), 1);

    ws.tabClient.EnableNewDocumentTab(FALSE, 0);
    EXPECT_EQ(ws.Groups(), L"One Five|Three|Two Four");
    EXPECT_EQ(ws.Group(0)->GetNewDocumentItem(), nullptr);
}

TEST(TabWorkspace, TheNewDocumentTabAsksForADocumentInItsOwnGroup)
{
    Workspace ws;
    ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
    ws.tabClient.EnableNewDocumentTab(TRUE, kNewDocument);
    ASSERT_EQ(ws.tabClient.GetActiveWorkspace(), ws.Group(1));
    CWorkspace* pGroup = ws.Group(0);
    CKTKTabManagerItem* pNew = pGroup->GetNewDocumentItem();
    const CPoint press = pNew->GetRect().CenterPoint();
    ASSERT_FALSE(pNew->GetRect().IsRectEmpty());

    // The tab under the pointer is hot.
    HWND hWnd = ws.tabClient.m_hWnd;
    ws.tabClient.GetPaintManager()->m_bHotTracking = TRUE;
    ::SetActiveWindow(ws.frame.m_hWnd);
    pGroup->CKTKTabManager::OnMouseMove(hWnd, press);
    ASSERT_EQ(pGroup->GetHighlightedItem(), pNew);

    // The frame makes a document for the command, as an application does.
    ws.frame.m_onCommand = [&](WPARAM wParam) {
        if (wParam == kNewDocument)
            ws.AddChild(L"Four");
    };
    const CPoint overOne = ws.Tab(L"One")->GetRect().CenterPoint();
    ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(overOne));
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, At(overOne));
    ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(press));
    ws.frame.m_onCommand = nullptr;

    ASSERT_EQ(ws.frame.m_commands.size(), 1u);
    EXPECT_EQ(ws.frame.m_commands[0], std::make_pair(static_cast<WPARAM>(kNewDocument), static_cast<LPARAM>(0)));
    // The click made the group the active one before the command ran, so
    // the new document's tab stands there; no tab was dragged.
    EXPECT_EQ(ws.Groups(), L"One Two Four +|Three +");
    EXPECT_EQ(ws.tabClient.GetActiveWorkspace(), pGroup);
    EXPECT_EQ(pGroup->GetHighlightedItem(), nullptr);
    // No loop took the mouse: the release is still queued.
    EXPECT_EQ(::GetCapture(), nullptr);
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    ui_test::PumpPending(0);
}

TEST(TabWorkspace, ADraggedTabNeverTakesThePlaceOfTheNewDocumentTab)
{
    struct Case {
        const char* name;
        std::vector<const wchar_t*> over; // tabs the pointer moves over ("+": the new-document tab)
        std::wstring groups;
    } cases[] = {
        {"over the new-document tab", {L"+"}, L"One Two Three +"},
        {"over the last tab, then the new-document tab", {L"Three", L"+"}, L"Three Two One +"},
    };
    for (const Case& c : cases) {
        Workspace ws;
        ws.tabClient.EnableNewDocumentTab(TRUE, kNewDocument);
        std::vector<MSG> messages;
        for (const wchar_t* over : c.over) {
            CKTKTabManagerItem* pOver = std::wstring(over) == L"+" ? ws.Group(0)->GetNewDocumentItem() : ws.Tab(over);
            messages.push_back(Post(WM_MOUSEMOVE, MK_LBUTTON, At(pOver->GetRect().CenterPoint())));
        }
        messages.push_back(Post(WM_KEYDOWN, VK_ESCAPE));
        ClickWithPosted(ws, ws.Tab(L"One"), messages);
        EXPECT_EQ(ws.Groups(), c.groups) << c.name;
        EXPECT_EQ(ws.frame.m_commands.size(), 0u) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    }
}

// A 32-bit image of one colour (0xAARRGGBB, opaque).
void SetSolidIcon(CKTKImageManager* pImages, UINT nCommand, int nWidth, DWORD argb)
{
    void* pBits = nullptr;
    CKTKImageManagerIconImage image;
    image.SetBitmap(KTKCreateDIBSection32(nullptr, nWidth, nWidth, &pBits));
    std::fill_n(static_cast<DWORD*>(pBits), nWidth * nWidth, argb);
    pImages->SetIcon(image, nCommand);
}

TEST(TabWorkspace, TheNewDocumentTabShowsItsCommandsIcon)
{
    Workspace ws;
    ws.tabClient.EnableNewDocumentTab(TRUE, kNewDocument);
    CKTKTabManagerItem* pNew = ws.Group(0)->GetNewDocumentItem();
    // The command's 16-pixel icon is green and its 32-pixel one red in the
    // collection's images, blue in the process's.
    auto* pCommandBars = new CKTKCommandBarsCollection;
    pCommandBars->SetImageManager(new CKTKImageManager);
    SetSolidIcon(pCommandBars->GetImageManager(), kNewDocument, 16, 0xFF00FF00);
    SetSolidIcon(pCommandBars->GetImageManager(), kNewDocument, 32, 0xFFFF0000);
    SetSolidIcon(KTKGetImageManager(), kNewDocument, 16, 0xFF0000FF);
    constexpr COLORREF kBack = RGB(1, 2, 3);
    struct Case {
        const char* name;
        bool collection;
        BOOL showIcons;
        BOOL draw;
        COLORREF drawn;
    } cases[] = {
        {"from the collection's images", true, TRUE, TRUE, RGB(0, 255, 0)},
        {"from the process's images without a collection", false, TRUE, TRUE, RGB(0, 0, 255)},
        {"with the strip's icons off", true, FALSE, TRUE, RGB(0, 255, 0)},
        {"only asked for", true, TRUE, FALSE, kBack},
    };
    CKTKTabPaintManager* pPaintManager = ws.tabClient.GetPaintManager();
    for (const Case& c : cases) {
        ws.tabClient.SetCommandBars(c.collection ? pCommandBars : nullptr);
        pPaintManager->m_bShowIcons = c.showIcons;
        Canvas canvas(24, 24, kBack);
        CSize size(16, 16);
        EXPECT_TRUE(ws.Group(0)->DrawIcon(&canvas.Dc(), CPoint(4, 4), pNew, c.draw, size)) << c.name;
        EXPECT_EQ(canvas.At(4, 4), c.drawn) << c.name;
        EXPECT_EQ(canvas.At(19, 19), c.drawn) << c.name;
        EXPECT_EQ(canvas.At(20, 20), kBack) << c.name;
    }
    // A document's tab shows no icon with the strip's icons off.
    pPaintManager->m_bShowIcons = FALSE;
    CSize size(16, 16);
    EXPECT_FALSE(ws.Group(0)->DrawIcon(nullptr, CPoint(4, 4), ws.Tab(L"One"), TRUE, size));
    pPaintManager->m_bShowIcons = TRUE;
    ws.tabClient.SetCommandBars(nullptr);
    pCommandBars->InternalRelease();
    KTKGetImageManager()->GetIconSet(kNewDocument)->RemoveAll();
}

// A tab moved into a new group keeps a close button: new groups take the
// close buttons of the groups there are.
TEST(TabWorkspace, ANewGroupTakesTheCloseButtonsOfTheOthers)
{
    const struct {
        const char* name;
        NavigateButtonDisplay mode;
        int nButtons;
    } cases[] = {
        {"always", ktkTabNavigateButtonAlways, 1},
        {"when needed", ktkTabNavigateButtonAuto, 1},
        {"none", ktkTabNavigateButtonHidden, 0},
    };
    for (const auto& c : cases) {
        Workspace ws(std::vector<const wchar_t*>{});
        ws.Group(0)->SetCloseButtonMode(c.mode);
        for (const wchar_t* title : {L"One", L"Two", L"Three"})
            ws.AddChild(title);
        ws.tabClient.UpdateContents();
        ws.Move(L"Two", 0, CKTKTabClientWnd::dropNewGroupRight);
        ASSERT_EQ(ws.tabClient.GetWorkspaceCount(), 2) << c.name;
        EXPECT_EQ(ws.Group(1)->GetCloseButtonMode(), c.mode) << c.name;
        EXPECT_EQ(ws.Tab(L"Two")->GetNavigateButtons().GetSize(), c.nButtons) << c.name;
    }
}

TEST(TabWorkspace, ACloseButtonClosesItsTabOrTheSelectedOne)
{
    Workspace ws;
    CWorkspace* pGroup = ws.Group(0);
    // The fourth document's tab has a close button of its own.
    pGroup->SetCloseButtonMode(ktkTabNavigateButtonAlways);
    ws.AddChild(L"Four");
    ASSERT_EQ(ws.Tab(L"Four")->GetNavigateButtons().GetSize(), 1);
    ws.Activate(L"Three");
    ASSERT_EQ(pGroup->GetSelectedItem(), ws.Tab(L"Three"));
    for (auto& pChild : ws.children)
        pChild->m_bKeepOpen = TRUE;
    HWND hWnd = ws.tabClient.m_hWnd;
    struct Case {
        const char* name;
        CKTKTabManagerNavigateButton* button;
        int closed; // the child told to close, -1 none
        bool deselect = false; // the group first loses its selection
    } cases[] = {
        {"a tab's own close button", ws.Tab(L"Four")->GetNavigateButtons()[0], 3},
        {"the header close button", pGroup->GetNavigateButton(ktkTabNavigateButtonClose), 2},
        {"the left arrow", pGroup->GetNavigateButton(ktkTabNavigateButtonLeft), -1},
        {"the right arrow", pGroup->GetNavigateButton(ktkTabNavigateButtonRight), -1},
        {"the header close button, no tab selected", pGroup->GetNavigateButton(ktkTabNavigateButtonClose), -1, true},
    };
    ASSERT_EQ(cases[0].button->GetID(), ktkTabNavigateButtonClose);
    ASSERT_EQ(cases[0].button->GetItem(), ws.Tab(L"Four"));
    for (const Case& c : cases) {
        if (c.deselect)
            pGroup->SetSelectedItem(nullptr);
        for (auto& pChild : ws.children)
            pChild->m_nCloses = 0;
        pGroup->OnNavigateButtonClick(c.button);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ws.children[i]->m_nCloses, i == c.closed ? 1 : 0) << c.name << i;
        // The tab client's update is on its way before the child is told.
        if (c.closed >= 0) {
            EXPECT_TRUE(ws.children[c.closed]->m_bUpdateQueued) << c.name;
        }
        MSG msg;
        EXPECT_EQ(::PeekMessageW(&msg, hWnd, WM_IDLEUPDATECMDUI, WM_IDLEUPDATECMDUI, PM_REMOVE), c.closed >= 0)
            << c.name;
        EXPECT_FALSE(::PeekMessageW(&msg, hWnd, WM_IDLEUPDATECMDUI, WM_IDLEUPDATECMDUI, PM_REMOVE)) << c.name;
    }

    // A child that does close loses its tab.
    ws.children[3]->m_bKeepOpen = FALSE;
    pGroup->OnNavigateButtonClick(ws.Tab(L"Four")->GetNavigateButtons()[0]);
    EXPECT_FALSE(::IsWindow(ws.Child(3)));
    ui_test::PumpPending(0);
    EXPECT_EQ(ws.Groups(), L"One Two Three");
}

// Hands the popup bar that tracks to the test (polled from inside the
// loops by a timer), then ends its tracking unless the test ended it. A
// popup that never comes is given up after five seconds.
std::function<void(CKTKPopupBar*)> g_onPopup;
DWORD g_dwPopupWait = 0;

void CALLBACK WatchForPopup(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    CKTKMouseManager* pMouseManager = KTKGetMouseManager();
    CKTKMouseManager::CTrackArray& tracked = pMouseManager->GetTrackArray();
    CKTKPopupBar* pPopup = nullptr;
    for (INT_PTR i = 0; i < tracked.GetSize() && !pPopup; ++i) {
        if (tracked[i]->IsKindOf(RUNTIME_CLASS(CKTKPopupBar)))
            pPopup = static_cast<CKTKPopupBar*>(tracked[i]);
    }
    if (!pPopup && ::GetTickCount() - g_dwPopupWait < 5000)
        return;
    ::KillTimer(nullptr, nIDEvent);
    auto onPopup = std::move(g_onPopup);
    g_onPopup = nullptr;
    if (pPopup && onPopup)
        onPopup(pPopup);
    if (pMouseManager->IsTracking())
        pMouseManager->SendTrackLost();
}

UINT_PTR WhenPopupTracks(std::function<void(CKTKPopupBar*)> onPopup)
{
    g_onPopup = std::move(onPopup);
    g_dwPopupWait = ::GetTickCount();
    return ::SetTimer(nullptr, 0, 20, WatchForPopup);
}

TEST(TabWorkspace, ADropAwayFromEveryPlaceOffersTheWorkspaceCommands)
{
    struct Case {
        const char* name;
        bool collection;
        bool split; // the last tab in a group right of the first
        std::vector<int> items; // the popup's visible commands
        int choice; // 0: the tracking is lost
        std::wstring groups;
    } cases[] = {
        {"tracking lost", true, false, {9157, 9158, 9159}, 0, L"One Two Three"},
        {"cancel", true, false, {9157, 9158, 9159}, 9159, L"One Two Three"},
        {"new vertical group", true, false, {9157, 9158, 9159}, 9158, L"Two Three|One"},
        {"next group", true, true, {9158, 9156, 9159}, 9156, L"Two|Three One"},
        {"no command bars", false, false, {}, 0, L"One Two Three"},
    };
    for (const Case& c : cases) {
        Workspace ws;
        if (c.split)
            ws.Move(L"Three", 0, CKTKTabClientWnd::dropNewGroupRight);
        auto* pCommandBars = new CKTKCommandBarsCollection;
        pCommandBars->SetSite(&ws.frame);
        ws.frame.m_pRoute = &ws.tabClient;
        if (c.collection)
            ws.tabClient.SetCommandBars(pCommandBars);
        // Inside the first group, away from its strip and its edges.
        const CPoint drop = ws.Group(0)->GetClientRect().CenterPoint();
        ws.tabClient.UpdateDropTarget(drop, ws.Tab(L"One"));
        ASSERT_EQ(ws.tabClient.GetDropMode(), CKTKTabClientWnd::dropPopup) << c.name;
        CPoint dropOnScreen = drop;
        ws.tabClient.ClientToScreen(&dropOnScreen);

        bool bShown = false;
        std::vector<int> items;
        BOOL bCancelGroup = FALSE;
        DWORD dwCancelFlags = 0;
        BOOL bCancelEnabled = FALSE;
        CWnd* pOwner = nullptr;
        CPoint shownAt;
        UINT_PTR timer = WhenPopupTracks([&](CKTKPopupBar* pPopup) {
            bShown = true;
            pOwner = pPopup->GetOwnerSite();
            CRect rc;
            pPopup->GetWindowRect(&rc);
            shownAt = rc.TopLeft();
            // The owner's handlers update every command but the cancel.
            pPopup->UpdateControlsCmdUI();
            CKTKControls* pControls = pPopup->GetControls();
            CKTKControl* pChoice = nullptr;
            for (int i = 0; i < pControls->GetCount(); ++i) {
                CKTKControl* pControl = pControls->GetAt(i);
                if (!pControl->IsVisible())
                    continue;
                items.push_back(pControl->GetID());
                if (pControl->GetID() == ktkIdWorkspaceCancel) {
                    bCancelGroup = pControl->GetBeginGroup();
                    dwCancelFlags = pControl->GetFlags();
                    bCancelEnabled = pControl->GetEnabled();
                }
                if (pControl->GetID() == c.choice)
                    pChoice = pControl;
            }
            if (pChoice)
                pChoice->OnExecute();
        });
        ClickWithPosted(ws, ws.Tab(L"One"),
                        {Post(WM_MOUSEMOVE, MK_LBUTTON, At(drop)), Post(WM_LBUTTONUP, 0, At(drop))});
        ::KillTimer(nullptr, timer);
        g_onPopup = nullptr;
        ui_test::PumpPending(0);

        EXPECT_EQ(bShown, c.collection) << c.name;
        EXPECT_EQ(items, c.items) << c.name;
        if (bShown) {
            EXPECT_TRUE(bCancelGroup) << c.name;
            EXPECT_EQ(dwCancelFlags & 0x08, 0x08u) << c.name;
            EXPECT_TRUE(bCancelEnabled) << c.name;
            EXPECT_EQ(pOwner, &ws.frame) << c.name;
            EXPECT_EQ(shownAt, dropOnScreen) << c.name;
        }
        EXPECT_EQ(ws.Groups(), c.groups) << c.name;
        EXPECT_FALSE(KTKGetMouseManager()->IsTracking()) << c.name;
        EXPECT_FALSE(ws.tabClient.IsGroupDragging()) << c.name;
        EXPECT_FALSE(ws.tabClient.IsUpdateLocked()) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        ws.tabClient.SetCommandBars(nullptr);
        ws.frame.m_pRoute = nullptr;
        pCommandBars->InternalRelease();
    }
}

} // namespace

} // namespace tab_workspace_test
