// Customizing bars: where a dragged control lands and the marker that
// shows it, drops on the control itself, the drag between two bars with
// its results, Alt+drag, the width tracker, and the collection's
// customize selection.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "bar_site_fixture.h"
#include "framework/Dialog.h"
#include "framework/FrameWnd.h"
#include "resources/toolkit/commandbars_ids.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/DialogBase.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

// A button whose class can be named but not made.
class UnmadeButton : public CKTKControlButton {
    // DECLARE_DYNAMIC records the class name and base but no creation function, so
    // CRuntimeClass::CreateObject gives null for this class.
    // ADropOfAControlWhoseClassCannotBeMadeIsCancelled depends on that; DECLARE_DYNCREATE here
    // would let the copy succeed.
    DECLARE_DYNAMIC(UnmadeButton)
};
IMPLEMENT_DYNAMIC(UnmadeButton, CKTKControlButton)

namespace {

// CustomizeSite, PlainDialog and CustomizeFrame all answer for this id in OnCmdMsg, which is how a
// test allows or forbids Alt+drag.
constexpr UINT kCustomizeCommand = 35001;

// A site that handles the customize command, so Alt+drag is allowed. It
// counts the menus Alt enters, whose loop would wait for the user.
class CustomizeSite : public CommandSite {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The flag is returned for this id whether it is TRUE or FALSE, without asking the base
        // class, so FALSE really means that the site does not handle the command. Code 0 is the
        // plain command notification.
        if (nID == kCustomizeCommand && nCode == 0)
            return m_bHandlesCustomize;
        return CommandSite::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    BOOL m_bHandlesCustomize = TRUE;
    int m_nKeyMenus = 0;

    // Alt pressed and released, as the window's default procedure sees it.
    void PressAlt() { SendMessage(WM_SYSKEYDOWN, VK_MENU, kAltHeld); }
    // The up message needs the earlier-down and going-up bits besides the Alt bit. After a
    // matching PressAlt with nothing between, the default procedure turns it into WM_SYSCOMMAND
    // with SC_KEYMENU, which WindowProc counts.
    void ReleaseAlt() { SendMessage(WM_SYSKEYUP, VK_MENU, kAltHeld | kKeyWasDown | kKeyGoesUp); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Windows uses the low four bits of wParam in WM_SYSCOMMAND for itself, so they are masked
        // off before comparing.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
            m_nKeyMenus++;
            // The message must not reach the default procedure: that would enter the menu loop and
            // the test would hang there.
            return 0;
        }
        return CommandSite::WindowProc(message, wParam, lParam);
    }

private:
    // These are the documented lParam bits of a keystroke message: 29 for Alt held, 30 for the key
    // having been down before, 31 for the key going up.
    static constexpr LPARAM kAltHeld = 1 << 29;
    static constexpr LPARAM kKeyWasDown = 1 << 30;
    // The shift is unsigned because bit 31 is the sign bit of an int.
    static constexpr LPARAM kKeyGoesUp = 1u << 31;
};

// A bar that counts as visible while its window is, and may say it is a
// ribbon.
class CustomizeBar : public SiteTestBar {
public:
    using SiteTestBar::SiteTestBar;
    BOOL IsRibbonType() const override { return m_bRibbon; }
    BOOL m_bRibbon = FALSE;
};

// A control whose width can be dragged, never below 20 pixels.
class WideControl : public CKTKControl {
public:
    BOOL IsCustomizeResizeAllowed() const override { return TRUE; }
    // The floor shows in the width tracker test: pulling the left edge to x 85 with the right edge
    // at 90 would leave 5 pixels, and the control gets 20.
    int GetCustomizeMinWidth() const override { return 20; }
};

// Posts mouse input that a modal loop will find later, so it must be called before the loop
// starts. The point is taken by value and converted to the client coordinates of hWnd. MAKELPARAM
// keeps the low 16 bits of each coordinate, so a point left of or above the window travels as a
// negative 16-bit value.
void PostMouse(HWND hWnd, UINT message, WPARAM wParam, CPoint ptScreen)
{
    ::ScreenToClient(hWnd, &ptScreen);
    ::PostMessageW(hWnd, message, wParam, MAKELPARAM(ptScreen.x, ptScreen.y));
}

// Removes a quit the loop under test left queued; TRUE when there was one.
bool TakeQuit()
{
    // Filtering on WM_QUIT leaves other messages in the queue. The quit has to be removed here,
    // since otherwise the next message loop of the test would end at once.
    MSG msg;
    return ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// A button after the bar's last, 41 pixels wide with a gap of 4.
CKTKControl* AddButton(CKTKCommandBar& bar, UINT nID)
{
    // The count is read before the button is added, so it is the new button's index. Index 1 gives
    // x 49 to 90: 4 + 45 and 45 + 45. Tests aim their clicks and drops by these positions, without
    // waiting for a layout.
    const int nIndex = bar.GetControls()->GetCount();
    CKTKControl* pControl = bar.GetControls()->AddByType(ktkControlButton, static_cast<int>(nID));
    pControl->SetRect(CRect(4 + 45 * nIndex, 4, 45 + 45 * nIndex, 26));
    return pControl;
}

// Runs a step of a test when its posted message comes through a loop.
class StepWindow : public CWnd {
public:
    // Posting this message between two mouse messages fixes when the step runs: after the loop has
    // handled the first and before it takes the second.
    static constexpr UINT kStep = WM_APP + 7;
    // Runs inside whichever loop dispatches kStep, so anything it captures by reference must
    // outlive that loop. An empty function is skipped.
    std::function<void()> m_step;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kStep && m_step)
            m_step();
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Two bars of a site: the upper one with three buttons, the lower one
// empty; the collection is in customize mode.
class CustomizeTest : public testing::Test {
protected:
    CustomizeTest()
    {
        // The site comes first because both bars are created as its children and need its window.
        OpenSite(look, commandBars, site);
        // Both bars are 280 by 30 pixels, at y 10 to 40 and 55 to 85 in the site. The 15 pixels
        // between them belong to neither bar, and the drag tests use that gap as a place where
        // nothing takes a drop.
        upper.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1);
        lower.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 55, 290, 85), &site, 2);
        for (int i = 0; i < 3; i++)
            AddButton(upper, 200 + static_cast<UINT>(i));
        commandBars.SetCustomizeMode(TRUE);
        // Messages left by the creation are handled now, so that a drag loop started by a test
        // finds the input the test posted.
        PumpSiteMessages();
    }
    ~CustomizeTest() override
    {
        // The selection holds a reference to its control, so it is dropped while the bars and the
        // collection still exist.
        commandBars.SetCustomizeSelected(nullptr);
        upper.DestroyWindow();
        lower.DestroyWindow();
        site.DestroyWindow();
        PumpSiteMessages();
    }

    // A point of a bar (client coordinates) on the screen.
    static CPoint OnScreen(const CKTKCommandBar& bar, CPoint point)
    {
        bar.ClientToScreen(&point);
        return point;
    }
    CKTKControl* Upper(int nIndex) const { return upper.GetControls()->GetAt(nIndex); }
    // Lists the ids in the order of the bar, so one comparison checks which controls are there and
    // where they stand. A control that was given no id shows as 0.
    std::vector<int> Ids(const CKTKCommandBar& bar) const
    {
        std::vector<int> ids;
        for (int i = 0; i < bar.GetControls()->GetCount(); i++)
            ids.push_back(bar.GetControls()->GetAt(i)->GetID());
        return ids;
    }

    // The order of these members matters: they are destroyed from last to first, so the bars go
    // before the collection whose address they were given, and the look goes last.
    TestLook look;
    SiteTestCollection commandBars;
    CustomizeSite site;
    CustomizeBar upper{ktkBarTypeNormal, &commandBars};
    CustomizeBar lower{ktkBarTypeNormal, &commandBars};
    // Held by the fixture so that a case's setup lambda can change what is being dragged through
    // its captured this.
    CKTKControl* m_pDragged = nullptr;
};

// Controls at x 4-45, 49-90, 94-135 (centres 24, 69, 114), y 4-26.
TEST_F(CustomizeTest, TheDropIndexAndMarkerFollowThePointer)
{
    struct Case {
        const char* name;
        std::function<void()> setup;
        CPoint point;
        int nIndex;
        BOOL bAfter;
        CRect rcMarker;
    };
    // The marker is 6 pixels thick and spans the control. Before a control it starts at the near
    // edge, 49 to 55 for the second. After one it starts at the far edge when the next control
    // follows in the same group, 45 to 51, but ends at the far edge when the next begins a group
    // or a row or there is none, 84 to 90 or 129 to 135.
    const std::vector<Case> cases = {
        {"near half of the second", nullptr, {60, 15}, 1, FALSE, {49, 4, 55, 26}},
        {"far half, the next in the same group", nullptr, {30, 15}, 0, TRUE, {45, 4, 51, 26}},
        {"far half, the next begins a group",
         [this] { Upper(2)->SetBeginGroup(TRUE); }, {75, 15}, 1, TRUE, {84, 4, 90, 26}},
        {"far half of the last", nullptr, {130, 15}, 2, TRUE, {129, 4, 135, 26}},
        {"far half, the next starts a row",
         [this] {
             // The third control now starts a second row at y 30. The point (75, 15) is past the
             // second control's centre of 69, so the drop goes after it, and the marker stays in
             // the first row.
             Upper(2)->SetWrap(TRUE);
             Upper(2)->SetRect(CRect(4, 30, 45, 52));
         },
         {75, 15}, 1, TRUE, {84, 4, 90, 26}},
        {"a later row ends the search",
         [this] {
             Upper(2)->SetWrap(TRUE);
             Upper(2)->SetRect(CRect(4, 30, 45, 52));
         },
         {30, 15}, 0, TRUE, {45, 4, 51, 26}},
        {"a row start above the point is taken at once",
         [this] {
             // The first and third controls now share x 4 to 45, so x 10 lies in the near half of
             // both. It is y 40, below the row start at 30, that makes the answer index 2 rather
             // than 0.
             Upper(2)->SetWrap(TRUE);
             Upper(2)->SetRect(CRect(4, 30, 45, 52));
         },
         {10, 40}, 2, FALSE, {4, 30, 10, 52}},
        {"unmovable controls do not count",
         [this] { Upper(1)->SetFlags(ktkFlagNoMovable); }, {60, 15}, 0, TRUE, {45, 4, 51, 26}},
        {"hidden controls do not count", [this] { Upper(0)->SetVisible(FALSE); }, {10, 15}, 1,
         FALSE, {49, 4, 55, 26}},
        {"over the dragged control itself",
         [this] { m_pDragged = Upper(1); }, {60, 15}, 1, FALSE, {0, 0, 0, 0}},
        {"a vertical bar goes by y",
         [this] {
             // On a vertical bar the first control spans y 4 to 30 with its centre at 17. The
             // point's y of 25 is past it, so the drop goes after it and the marker lies across
             // the bar from y 30 to 36.
             upper.SetPosition(ktkBarLeft);
             for (int i = 0; i < 3; i++)
                 Upper(i)->SetRect(CRect(4, 4 + 30 * i, 26, 30 + 30 * i));
         },
         {15, 25}, 0, TRUE, {4, 30, 26, 36}},
        {"an empty bar", [this] { upper.GetControls()->RemoveAll(); }, {60, 15}, -1, TRUE,
         {2, 2, 8, 28}},
        {"an empty ribbon-type bar",
         [this] {
             // An empty ribbon-type bar gives the same index and side as an empty plain bar, -1
             // and TRUE, but shows no marker.
             upper.GetControls()->RemoveAll();
             upper.m_bRibbon = TRUE;
         },
         {60, 15}, -1, TRUE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from three fresh buttons on a top bar of the plain type, because setups
        // move, wrap, hide or remove controls and change the bar itself.
        upper.GetControls()->RemoveAll();
        upper.SetPosition(ktkBarTop);
        upper.m_bRibbon = FALSE;
        for (int i = 0; i < 3; i++)
            AddButton(upper, 200 + static_cast<UINT>(i));
        // Set anew each time because the case over the dragged control itself points m_pDragged at
        // a button of the upper bar, which the next RemoveAll takes away.
        m_pDragged = lower.GetControls()->GetAt(0);
        if (c.setup)
            c.setup();
        CRect rcMarker(-1, -1, -1, -1);
        // The index and the side start at values no case expects, so FindDropIndex has to write
        // both to pass. For the index -1 would not do, as that is the answer for an empty bar.
        int nIndex = -2;
        BOOL bAfter = -1;
        upper.FindDropIndex(m_pDragged, c.point, rcMarker, nIndex, bAfter);
        EXPECT_EQ(nIndex, c.nIndex);
        EXPECT_EQ(bAfter, c.bAfter);
        // A rectangle can be empty with many different coordinates, so where no marker is expected
        // just the emptiness is compared.
        if (c.rcMarker.IsRectEmpty()) {
            EXPECT_TRUE(rcMarker.IsRectEmpty());
        } else {
            EXPECT_EQ(rcMarker, c.rcMarker);
        }
        // An empty bar has no control to set the marker against and answers FALSE here. With an
        // index the answer follows the bar's position, TRUE for the bar on the left.
        EXPECT_EQ(upper.IsVerticalDropMarker(), c.nIndex != -1 && upper.IsVerticalPosition());
    }
}

TEST_F(CustomizeTest, ADropOnTheControlItselfOnlyStartsOrEndsAGroupOnceMovedFarEnough)
{
    struct Case {
        const char* name;
        int nControl;
        BOOL bBeginGroup;
        CPoint ptDrag;
        CPoint ptDrop;
        BOOL bExpected;
    };
    // The second control has its centre at x 69, so a drop at 80 is on the far half and starts a
    // group, while one at 60 is on the near half and ends it. Moving 3 pixels changes nothing,
    // even 3 in both directions at once as from (57, 15) to (60, 12); moving 5 in one direction is
    // enough. The cases do not settle 4.
    const Case cases[] = {
        {"3 pixels onto the far half", 1, FALSE, {77, 15}, {80, 15}, FALSE},
        {"3 pixels onto the near half", 1, TRUE, {57, 15}, {60, 12}, TRUE},
        {"5 pixels onto the far half", 1, FALSE, {75, 15}, {80, 15}, TRUE},
        {"5 pixels onto the near half", 1, TRUE, {65, 15}, {60, 15}, FALSE},
        {"5 pixels down onto the far half", 1, FALSE, {80, 10}, {80, 15}, TRUE},
        {"the first control never begins a group", 0, FALSE, {25, 15}, {30, 15}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKControl* pControl = Upper(c.nControl);
        pControl->SetBeginGroup(c.bBeginGroup);
        int nDropEffect = ktkDropMove;
        // The dragged control already belongs to this bar, so no copy is made and the order stays.
        // The effect comes back as ktkDropCancel even when the group start did change, and the
        // count of 3 confirms that nothing was added.
        upper.OnCustomizeDrop(pControl, nDropEffect, c.ptDrop, c.ptDrag);
        EXPECT_EQ(pControl->GetBeginGroup(), c.bExpected);
        EXPECT_EQ(nDropEffect, ktkDropCancel);
        EXPECT_EQ(upper.GetControls()->GetCount(), 3);
        EXPECT_TRUE(upper.GetDropMarker().IsRectEmpty());
    }
}

TEST_F(CustomizeTest, ADropBeforeAControlTakesOverItsGroupStart)
{
    Upper(1)->SetBeginGroup(TRUE);
    CKTKControl* pDragged = AddButton(lower, 300);
    int nDropEffect = ktkDropMove;
    // The point (60, 15) is in the near half of 201, so the copy of 300 goes in at index 1. It
    // becomes the first of the group, and 201, pushed to index 2, gives up its group start;
    // otherwise the copy would stand alone in a group of its own.
    upper.OnCustomizeDrop(pDragged, nDropEffect, CPoint(60, 15), CPoint(0, 0));
    EXPECT_EQ(Ids(upper), (std::vector<int>{200, 300, 201, 202}));
    EXPECT_TRUE(Upper(1)->GetBeginGroup());
    EXPECT_FALSE(Upper(2)->GetBeginGroup());
    // Selected is the copy on the upper bar, not pDragged, which stays on the lower bar. That is
    // also why the second drop below can use it again and 300 then appears twice.
    EXPECT_EQ(commandBars.GetCustomizeSelected(), Upper(1));
    EXPECT_EQ(nDropEffect, ktkDropMove);

    // After a control the copy has no group start.
    pDragged->SetBeginGroup(TRUE);
    upper.OnCustomizeDrop(pDragged, nDropEffect, CPoint(30, 15), CPoint(0, 0));
    EXPECT_EQ(Ids(upper), (std::vector<int>{200, 300, 300, 201, 202}));
    EXPECT_FALSE(Upper(1)->GetBeginGroup());
}

// A control whose class cannot be made has no copy: its drop changes
// nothing and is cancelled.
TEST_F(CustomizeTest, ADropOfAControlWhoseClassCannotBeMadeIsCancelled)
{
    CKTKControl* pDragged = lower.GetControls()->AddControl(new UnmadeButton);
    pDragged->SetID(300);
    int nDropEffect = ktkDropMove;
    // No copy can be made, so the effect must change from move to cancel. A caller that still read
    // a move would take the original off its bar and the control would be lost.
    upper.OnCustomizeDrop(pDragged, nDropEffect, CPoint(60, 15), CPoint(0, 0));
    EXPECT_EQ(Ids(upper), (std::vector<int>{200, 201, 202}));
    EXPECT_EQ(nDropEffect, ktkDropCancel);
}

TEST_F(CustomizeTest, ABarTakesTheDragOnlyWhenCustomizableOrInDesignMode)
{
    CKTKControl* pDragged = AddButton(lower, 300);
    struct Case {
        const char* name;
        BOOL bCustomizable;
        BOOL bDesignMode;
        BOOL bVisible;
        BOOL bTaken;
    };
    const Case cases[] = {
        {"customizable", TRUE, FALSE, TRUE, TRUE},
        {"not customizable", FALSE, FALSE, TRUE, FALSE},
        {"design mode", FALSE, TRUE, TRUE, TRUE},
        {"hidden window", TRUE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three conditions are set in every case, so none carries over from the one before. A
        // visible window is needed in addition to being customizable.
        upper.SetCustomizable(c.bCustomizable);
        commandBars.SetDesignMode(c.bDesignMode);
        upper.ShowWindow(c.bVisible ? SW_SHOWNA : SW_HIDE);
        EXPECT_EQ(upper.OnCustomizeDragEnter(pDragged, CPoint(60, 15)), c.bTaken);
        // The marker is both the sign of a taken drag and its place: (60, 15) is in the near half
        // of the second button, which gives x 49 to 55. A refused drag must leave it unset.
        EXPECT_EQ(upper.GetDropMarker() == CRect(49, 4, 55, 26), c.bTaken);
        // Called after a refused enter as well, which must do no harm and leave no marker.
        upper.OnCustomizeDragLeave();
        EXPECT_TRUE(upper.GetDropMarker().IsRectEmpty());
    }
}

TEST_F(CustomizeTest, ControlsAreMovableOnCustomizableBarsUnlessFlaggedOrInDesignMode)
{
    struct Case {
        BOOL bCustomizable;
        DWORD dwFlags;
        BOOL bDesignMode;
        BOOL bMovable;
    };
    // The first three rows show that the bar must be customizable and the control not flagged. In
    // the last row both conditions fail and design mode still makes the control movable.
    const Case cases[] = {
        {TRUE, 0, FALSE, TRUE},
        {TRUE, ktkFlagNoMovable, FALSE, FALSE},
        {FALSE, 0, FALSE, FALSE},
        {FALSE, ktkFlagNoMovable, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        upper.SetCustomizable(c.bCustomizable);
        Upper(0)->SetFlags(c.dwFlags);
        commandBars.SetDesignMode(c.bDesignMode);
        EXPECT_EQ(Upper(0)->IsCustomizeMovable(), c.bMovable)
            << c.bCustomizable << " " << c.dwFlags << " " << c.bDesignMode;
    }
}

// The drag loop, driven by posted input over the two bars.
TEST_F(CustomizeTest, TheDragGivesMovedCopiedDroppedOrCancelled)
{
    const HWND hSite = site.m_hWnd;
    const CPoint ptLower = OnScreen(lower, CPoint(40, 15));
    // The upper bar is 30 pixels high, so y 35 + 5 = 40 in its coordinates is y 50 in the site,
    // between the end of the upper bar at 40 and the start of the lower one at 55.
    const CPoint ptNowhere = OnScreen(upper, CPoint(200, 35)) + CPoint(0, 5);
    // A case posts all its input beforehand, because DoDragDrop does not return until its loop has
    // seen something that ends the drag. nCopies counts what has arrived on the lower bar.
    struct Case {
        const char* name;
        std::function<void()> post;
        int nEffect;
        size_t nCopies;
        bool bQuitQueued;
        BOOL bCopyOnly = FALSE;
    };
    const std::vector<Case> cases = {
        {"released over the other bar moves",
         [&] {
             // The move has to come before the release: a release without any move is a plain
             // click and gives ktkDropCancel, as a later case checks.
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON, ptLower);
             PostMouse(hSite, WM_LBUTTONUP, 0, ptLower);
         },
         ktkDropMove, 1, false},
        {"Ctrl held copies",
         [&] {
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, ptLower);
             PostMouse(hSite, WM_LBUTTONUP, MK_CONTROL, ptLower);
         },
         ktkDropCopy, 1, false},
        // Copy-only shows the copy cursor; the result still tells a move,
        // and the caller keeps its source.
        {"copy-only released over the other bar",
         [&] {
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON, ptLower);
             PostMouse(hSite, WM_LBUTTONUP, 0, ptLower);
         },
         ktkDropMove, 1, false, TRUE},
        {"released where no bar takes it",
         [&] {
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON, ptNowhere);
             PostMouse(hSite, WM_LBUTTONUP, 0, ptNowhere);
         },
         ktkDropNone, 0, false},
        {"a copy released where no bar takes it",
         [&] {
             // With Ctrl the original would stay anyway, so a release off the bars has nothing to
             // do and gives ktkDropCancel. The same release without Ctrl gives ktkDropNone, which
             // has the original removed.
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, ptNowhere);
             PostMouse(hSite, WM_LBUTTONUP, MK_CONTROL, ptNowhere);
         },
         ktkDropCancel, 0, false},
        {"released without moving", [&] { PostMouse(hSite, WM_LBUTTONUP, 0, ptLower); }, ktkDropCancel, 0, false},
        {"Escape cancels",
         [&] {
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON, ptLower);
             ::PostMessageW(hSite, WM_KEYDOWN, VK_ESCAPE, 0);
         },
         ktkDropCancel, 0, false},
        {"the right button cancels",
         [&] {
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON, ptLower);
             PostMouse(hSite, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, ptLower);
         },
         ktkDropCancel, 0, false},
        {"a release lost outside ends at the next move",
         [&] {
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON, ptNowhere);
             // This move comes without MK_LBUTTON, so the button must have come up where the loop
             // could not see it. The drag ends as if released at this point, and the copy lands on
             // the lower bar.
             PostMouse(hSite, WM_MOUSEMOVE, 0, ptLower);
         },
         ktkDropMove, 1, false},
        {"a quit cancels and stays queued",
         [&] {
             PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON, ptLower);
             ::PostQuitMessage(3);
         },
         ktkDropCancel, 0, true},
    };
    CKTKCustomizeDropSource* pDropSource = commandBars.GetDropSource();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lower.GetControls()->RemoveAll();
        // Clearing the selection makes the check after a successful drop mean something, and lets
        // go of the copy that the previous case selected.
        commandBars.SetCustomizeSelected(nullptr);
        c.post();
        EXPECT_EQ(pDropSource->DoDragDrop(Upper(0), c.bCopyOnly), c.nEffect);
        // Looked for before the messages are pumped below, and removed when found, so that a quit
        // meant for one case does not end the loop of the next.
        EXPECT_EQ(TakeQuit(), c.bQuitQueued);
        EXPECT_EQ(static_cast<size_t>(lower.GetControls()->GetCount()), c.nCopies);
        // Even a move leaves the upper bar as it was. DoDragDrop puts a copy on the target and
        // reports the effect; taking the original away is left to CustomizeStartDrag.
        EXPECT_EQ(Ids(upper), (std::vector<int>{200, 201, 202}));
        EXPECT_EQ(pDropSource->GetDropTarget(), nullptr);
        EXPECT_TRUE(lower.GetDropMarker().IsRectEmpty());
        EXPECT_EQ(::GetCapture(), nullptr);
        if (c.nCopies) {
            EXPECT_EQ(commandBars.GetCustomizeSelected(), lower.GetControls()->GetAt(0));
        }
        // A cancelled drag can leave posted input behind, which would otherwise reach the next
        // case's loop.
        PumpSiteMessages();
    }
}

TEST_F(CustomizeTest, TheDragCursorsComeFromTheResources)
{
    // Both sets of names must stand for the same numbers. Were one changed alone, loading a cursor
    // by one name would miss the resource declared under the other.
    EXPECT_EQ(KTK_IDC_RESIZE_CONTROL, static_cast<UINT>(IDC_KTK_RESIZE_CONTROL));
    EXPECT_EQ(KTK_IDC_DRAG_NODROP, static_cast<UINT>(IDC_KTK_DRAG_NODROP));
    EXPECT_EQ(KTK_IDC_DRAG_MOVE, static_cast<UINT>(IDC_KTK_DRAG_MOVE));
    EXPECT_EQ(KTK_IDC_DRAG_COPY, static_cast<UINT>(IDC_KTK_DRAG_COPY));
    EXPECT_EQ(KTK_IDC_DRAG_REMOVE, static_cast<UINT>(IDC_KTK_DRAG_REMOVE));
    CKTKCustomizeDropSource* pDropSource = commandBars.GetDropSource();
    // A missing cursor would show as null and a shared one as two equal handles, so the loops
    // below compare each of the four with those before it.
    const HCURSOR cursors[] = {pDropSource->GetCursor(ktkDropCancel), pDropSource->GetCursor(ktkDropMove),
                               pDropSource->GetCursor(ktkDropCopy), pDropSource->GetCursor(ktkDropNone)};
    for (size_t i = 0; i < std::size(cursors); i++) {
        EXPECT_NE(cursors[i], nullptr) << i;
        for (size_t j = 0; j < i; j++)
            EXPECT_NE(cursors[i], cursors[j]) << i << " " << j;
    }
    EXPECT_NE(::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(KTK_IDC_RESIZE_CONTROL)), nullptr);
}

// While the control is dragged, the cursor tells what releasing it there
// does: moved or copied onto a bar, thrown away off every bar, and nothing
// for a copy off every bar.
TEST_F(CustomizeTest, TheDragCursorSaysWhatTheDropDoes)
{
    const HWND hSite = site.m_hWnd;
    const CPoint ptLower = OnScreen(lower, CPoint(40, 15));
    const CPoint ptNowhere = OnScreen(upper, CPoint(200, 35)) + CPoint(0, 5);
    StepWindow step;
    step.CreateEx(0, nullptr, L"step", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    HCURSOR hShown = nullptr;
    // The cursor is read from inside the drag loop, because by the time DoDragDrop has returned it
    // may have changed again.
    step.m_step = [&] { hShown = ::GetCursor(); };
    const struct {
        const char* name;
        CPoint pt;
        WPARAM keys;
        int nEffect;
    } cases[] = {
        {"over a bar", ptLower, 0, ktkDropMove},
        {"over a bar, Ctrl held", ptLower, MK_CONTROL, ktkDropCopy},
        {"off every bar", ptNowhere, 0, ktkDropNone},
        {"off every bar, Ctrl held", ptNowhere, MK_CONTROL, ktkDropCancel},
    };
    CKTKCustomizeDropSource* pDropSource = commandBars.GetDropSource();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lower.GetControls()->RemoveAll();
        commandBars.SetCustomizeSelected(nullptr);
        hShown = nullptr;
        // The order of the three posts is the point of the test: the move sets the cursor, the
        // step reads it, and the release then gives the effect that the cursor announced.
        PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON | c.keys, c.pt);
        ::PostMessageW(step.m_hWnd, StepWindow::kStep, 0, 0);
        PostMouse(hSite, WM_LBUTTONUP, c.keys, c.pt);
        EXPECT_EQ(pDropSource->DoDragDrop(Upper(0)), c.nEffect);
        // The cursor seen during the drag is compared with the one for the effect that came out.
        // The handle was reset to null above, so a step that did not run would fail here.
        EXPECT_EQ(hShown, pDropSource->GetCursor(c.nEffect));
        PumpSiteMessages();
    }
    step.DestroyWindow();
}

TEST_F(CustomizeTest, BarWindowsRegisterForDropsUnlessListBoxes)
{
    CKTKCustomizeDropSource* pDropSource = commandBars.GetDropSource();
    EXPECT_TRUE(pDropSource->IsRegistered(&upper));
    CustomizeBar listBar{ktkBarTypeNormal, &commandBars};
    // The position is set before the window is created, so that it is already known when the
    // window would be registered.
    listBar.SetPosition(ktkBarListBox);
    listBar.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &site, 3);
    EXPECT_FALSE(pDropSource->IsRegistered(&listBar));
    listBar.DestroyWindow();
    upper.DestroyWindow();
    EXPECT_FALSE(pDropSource->IsRegistered(&upper));
}

// Dragging a control from its bar: the original leaves on a move or a
// drop off the bars, and its group start passes on.
TEST_F(CustomizeTest, StartingADragMovesTheControlOrLeavesItInPlace)
{
    const HWND hSite = site.m_hWnd;
    const CPoint ptLower = OnScreen(lower, CPoint(40, 15));
    const CPoint ptNowhere = OnScreen(upper, CPoint(200, 35)) + CPoint(0, 5);
    struct Case {
        const char* name;
        CPoint ptDrop;
        WPARAM nKeys;
        std::vector<int> upperIds;
        std::vector<int> lowerIds;
        BOOL bSecondBeginsGroup;
    };
    const std::vector<Case> cases = {
        {"moved", ptLower, 0, {201, 202}, {200}, FALSE},
        {"copied", ptLower, MK_CONTROL, {200, 201, 202}, {200}, FALSE},
        {"dropped off the bars", ptNowhere, 0, {201, 202}, {}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        upper.GetControls()->RemoveAll();
        lower.GetControls()->RemoveAll();
        for (int i = 0; i < 3; i++)
            AddButton(upper, 200 + static_cast<UINT>(i));
        // Button 201 begins a group behind 200. Once 200 has left, 201 is first on the bar and
        // must lose its group start, since there is nothing before it to be separated from.
        Upper(1)->SetBeginGroup(TRUE);
        PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON | c.nKeys, c.ptDrop);
        PostMouse(hSite, WM_LBUTTONUP, c.nKeys, c.ptDrop);
        Upper(0)->CustomizeStartDrag(CPoint(10, 10));
        EXPECT_EQ(Ids(upper), c.upperIds);
        EXPECT_EQ(Ids(lower), c.lowerIds);
        if (c.upperIds.size() == 2) {
            EXPECT_FALSE(Upper(0)->GetBeginGroup());
        }
        // After a move or a copy the new control on the lower bar is the selected one. After a
        // drop off the bars the control is gone, and nothing may stay selected.
        CKTKControl* pSelected = commandBars.GetCustomizeSelected();
        if (c.lowerIds.empty()) {
            EXPECT_EQ(pSelected, nullptr);
        } else {
            EXPECT_EQ(pSelected, lower.GetControls()->GetAt(0));
        }
        PumpSiteMessages();
    }

    // A group start passes to the next control when the original leaves.
    upper.GetControls()->RemoveAll();
    for (int i = 0; i < 3; i++)
        AddButton(upper, 200 + static_cast<UINT>(i));
    Upper(1)->SetBeginGroup(TRUE);
    PostMouse(hSite, WM_MOUSEMOVE, MK_LBUTTON, ptNowhere);
    PostMouse(hSite, WM_LBUTTONUP, 0, ptNowhere);
    // Here 201 itself begins the group and is thrown away. Then 202 moves up to index 1 and takes
    // the group start, so the line between the groups stays.
    Upper(1)->CustomizeStartDrag(CPoint(60, 10));
    EXPECT_EQ(Ids(upper), (std::vector<int>{200, 202}));
    EXPECT_TRUE(Upper(1)->GetBeginGroup());
}

TEST_F(CustomizeTest, AnUnmovableControlIsOnlySelected)
{
    ::PostMessageW(site.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    Upper(1)->SetFlags(ktkFlagNoMovable);
    Upper(1)->CustomizeStartDrag(CPoint(60, 10));
    EXPECT_EQ(commandBars.GetCustomizeSelected(), Upper(1));
    MSG msg;
    // The Escape posted at the start shows whether a drag loop ran: a loop would have taken it
    // from the queue. Had one run, the Escape would also have ended it, so the test cannot hang.
    EXPECT_TRUE(::PeekMessageW(&msg, site.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(Ids(upper), (std::vector<int>{200, 201, 202}));
}

// Popup controls three deep (A opens B opens C), another one (D) and a
// plain copy of A (E) sharing its popup bar.
TEST_F(CustomizeTest, PopupControlsKnowTheirRelativesAndStayOutOfTheirOwnPopups)
{
    auto addPopup = [](CKTKControls* pControls, int nId) {
        return static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlPopup, nId));
    };
    CKTKControlPopup* pA = addPopup(upper.GetControls(), 400);
    CKTKControlPopup* pB = addPopup(pA->GetCommandBar()->GetControls(), 401);
    CKTKControlPopup* pC = addPopup(pB->GetCommandBar()->GetControls(), 402);
    CKTKControlPopup* pD = addPopup(upper.GetControls(), 403);
    auto* pE = static_cast<CKTKControlPopup*>(upper.GetControls()->AddCopy(pA, -1, FALSE));
    struct Case {
        const char* name;
        CKTKControlPopup* pThis;
        CKTKControlPopup* pOther;
        BOOL bRelated;
    };
    // The relation is not the same both ways. A and B are related in either order, but over two
    // levels it holds from A down to C and not from C up to A. The copy E counts as related
    // because it has the popup bar of A.
    const Case cases[] = {
        {"itself", pA, pA, TRUE},         {"its child", pA, pB, TRUE},  {"its parent", pB, pA, TRUE},
        {"two down", pA, pC, TRUE},       {"a leaf above", pC, pA, FALSE},     {"a stranger", pA, pD, FALSE},
        {"the other way", pD, pA, FALSE}, {"its copy", pE, pA, TRUE},   {"below a stranger", pC, pD, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pThis->IsAncestorPopup(c.pOther), c.bRelated) << c.name;

    int nDropEffect = -1;
    EXPECT_TRUE(pA->IsCustomizeDragOverAvail(&upper, CPoint(0, 0), nDropEffect));
    // Popup A may not be dropped on its own popup bar, which would make it contain itself. The
    // stranger D may go there. The effect keeps its -1 throughout, so these calls answer without
    // writing to it.
    EXPECT_FALSE(pA->IsCustomizeDragOverAvail(pA->GetCommandBar(), CPoint(0, 0), nDropEffect));
    EXPECT_TRUE(pD->IsCustomizeDragOverAvail(pA->GetCommandBar(), CPoint(0, 0), nDropEffect));
    EXPECT_EQ(nDropEffect, -1);
}

// A button dragged over a drop-down of the other bar opens it and lands
// in its popup.
TEST_F(CustomizeTest, ADragOpensADropDownAndDropsIntoIt)
{
    auto* pDropDown = static_cast<CKTKControlPopup*>(lower.GetControls()->AddByType(ktkControlPopup, 500));
    pDropDown->SetCaption(L"Menu");
    pDropDown->SetRect(CRect(4, 4, 45, 26));
    CKTKCommandBar* pPopup = pDropDown->GetCommandBar();
    pPopup->GetControls()->AddByType(ktkControlButton, 501)->SetCaption(L"Item");

    StepWindow step;
    step.CreateEx(0, nullptr, L"step", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    bool bOpened = false;
    step.m_step = [&] {
        bOpened = pPopup->GetSafeHwnd() && pPopup->IsWindowVisible();
        // No release has been posted yet, so without this Escape a drop-down that failed to open
        // would leave the drag loop waiting forever.
        if (!bOpened) {
            ::PostMessageW(site.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
            return;
        }
        // Into the upper half of the popup's item.
        const CRect rcItem = pPopup->GetControls()->GetAt(0)->GetRect();
        // Two pixels below the item's top is well inside its upper half, so the drop goes before
        // 501 and the popup ends up with 200, 501. The point can be worked out only now, as the
        // popup has its place on screen once it is open.
        const CPoint ptItem = OnScreen(*pPopup, CPoint(rcItem.CenterPoint().x, rcItem.top + 2));
        PostMouse(site.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, ptItem);
        PostMouse(site.m_hWnd, WM_LBUTTONUP, 0, ptItem);
    };
    // The first move stops over the drop-down at x 4 to 45, and the step follows it in the queue.
    // The move into the popup and the release are posted by the step.
    PostMouse(site.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, OnScreen(lower, CPoint(20, 15)));
    ::PostMessageW(step.m_hWnd, StepWindow::kStep, 0, 0);
    Upper(0)->CustomizeStartDrag(CPoint(10, 10));
    KTKGetMouseManager()->SendTrackLost();
    step.DestroyWindow();

    EXPECT_TRUE(bOpened);
    EXPECT_EQ(Ids(*pPopup), (std::vector<int>{200, 501}));
    EXPECT_EQ(Ids(upper), (std::vector<int>{201, 202}));
}

// In customize mode a left click on a button drags it and a right click
// selects a movable control.
TEST_F(CustomizeTest, ClicksInCustomizeModeDragAndSelect)
{
    const CPoint ptLower = OnScreen(lower, CPoint(40, 15));
    // The drag loop runs inside the SendMessage of the button press below, so the rest of the drag
    // has to be queued first.
    PostMouse(site.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, ptLower);
    PostMouse(site.m_hWnd, WM_LBUTTONUP, 0, ptLower);
    // x 60 lies on the second button, at 49 to 90, so it is 201 that moves. The press must not
    // also run the button's command, which the site would have recorded.
    upper.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 10));
    EXPECT_EQ(Ids(upper), (std::vector<int>{200, 202}));
    EXPECT_EQ(Ids(lower), (std::vector<int>{201}));
    EXPECT_TRUE(site.m_commands.empty());

    struct Case {
        DWORD dwFlags;
        bool bSelected;
    };
    for (const Case& c : {Case{ktkFlagNoMovable, false}, Case{0, true}}) {
        commandBars.SetCustomizeSelected(nullptr);
        Upper(0)->SetFlags(c.dwFlags);
        upper.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
        EXPECT_EQ(commandBars.GetCustomizeSelected() == Upper(0), c.bSelected) << c.dwFlags;
    }
}

// The menu opens right of the point, or left of it when the collection
// lays out right to left; its commands go to the customization window.
TEST_F(CustomizeTest, ARightClickShowsTheCustomizeMenuAtThePoint)
{
    CKTKPopupBar* pMenu = CKTKPopupBar::CreatePopupBar(&commandBars);
    pMenu->GetControls()->AddByType(ktkControlButton, 901)->SetCaption(L"Reset");
    commandBars.GetDropSource()->SetContextMenu(pMenu);
    CommandSite customizeWnd;
    customizeWnd.CreateEx(0, nullptr, L"customize", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    commandBars.SetCustomizeWindow(&customizeWnd);
    // Room on both sides of the point.
    site.SetWindowPos(nullptr, 300, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const BOOL bRTL : {FALSE, TRUE}) {
        SCOPED_TRACE(bRTL);
        site.ModifyStyleEx(bRTL ? 0 : WS_EX_LAYOUTRTL, bRTL ? WS_EX_LAYOUTRTL : 0);
        // Asserted rather than expected, because the side on which the menu must open is judged by
        // this below.
        ASSERT_EQ(commandBars.IsLayoutRTL(), bRTL);
        customizeWnd.m_commands.clear();
        site.m_commands.clear();
        CRect rcShown;
        // Set up before the click, since the SendMessage below returns after the menu has closed.
        // The position has to be read while the menu is still open, and running its item then ends
        // it.
        AfterTracking([&]() {
            if (pMenu->GetSafeHwnd())
                pMenu->GetWindowRect(&rcShown);
            pMenu->GetControl(0)->OnExecute();
        });
        upper.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
        EXPECT_EQ(commandBars.GetCustomizeSelected(), Upper(0));
        const CPoint ptClick = OnScreen(upper, CPoint(10, 10));
        // GetWindowRect gives screen coordinates with left below right in both layouts. So the
        // corner at the point is the top left one normally and the top right one when the layout
        // is mirrored.
        EXPECT_EQ(bRTL ? CPoint(rcShown.right, rcShown.top) : rcShown.TopLeft(), ptClick);
        EXPECT_EQ(pMenu->m_hWnd, nullptr);
        EXPECT_EQ(customizeWnd.m_commands, std::vector<UINT>{901});
        EXPECT_TRUE(site.m_commands.empty());
        PumpSiteMessages();
    }
    site.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    // The collection lets go of the window before it is destroyed, so that it is not left with a
    // pointer to a local object.
    commandBars.SetCustomizeWindow(nullptr);
    customizeWnd.DestroyWindow();
    commandBars.GetDropSource()->SetContextMenu(nullptr);
}

// Alt+drag outside customize mode moves a button between two tool bars
// when the site handles the customize command and the option allows it;
// otherwise (also on other bars) the click is an ordinary one. Either way
// the Alt held for it enters no menu when released.
TEST_F(CustomizeTest, AltDragMovesAButtonBetweenTwoToolBars)
{
    commandBars.SetCustomizeMode(FALSE);
    // Alt alone enters the menu.
    site.PressAlt();
    site.ReleaseAlt();
    // Shows that Alt alone does reach the counter. Without this, the zero expected after each case
    // could come from key messages that never worked.
    ASSERT_EQ(site.m_nKeyMenus, 1);
    // Two tool bars where the plain bars are; those hide while the tool
    // bars are tried.
    CKTKToolBar* toolBars[2] = {new CKTKToolBar(&commandBars), new CKTKToolBar(&commandBars)};
    // The same rectangles as the upper and lower bar of the fixture, so a case can use either pair
    // and its points stay valid.
    const CRect rcBars[2] = {CRect(10, 10, 290, 40), CRect(10, 55, 290, 85)};
    for (int i = 0; i < 2; i++) {
        toolBars[i]->SetPosition(ktkBarTop);
        commandBars.AddCommandBar(toolBars[i]);
        toolBars[i]->CreateBarWindow(&site, FALSE);
        toolBars[i]->SetWindowPos(nullptr, rcBars[i].left, rcBars[i].top, rcBars[i].Width(), rcBars[i].Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    }
    struct Case {
        const char* name;
        bool bToolBars;
        bool bAlt;
        BOOL bSiteHandles;
        BOOL bOption;
        bool bMoved;
    };
    const Case cases[] = {
        {"Alt held", true, true, TRUE, TRUE, true},
        {"no Alt", true, false, TRUE, TRUE, false},
        {"the site does not customize", true, true, FALSE, TRUE, false},
        {"the option is off", true, true, TRUE, FALSE, false},
        {"plain command bars", false, true, TRUE, TRUE, false},
    };
    BYTE keys[256] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKCommandBar& from = c.bToolBars ? *toolBars[0] : static_cast<CKTKCommandBar&>(upper);
        CKTKCommandBar& to = c.bToolBars ? *toolBars[1] : static_cast<CKTKCommandBar&>(lower);
        for (CKTKCommandBar* pBar : {toolBars[0], toolBars[1]})
            pBar->ShowWindow(c.bToolBars ? SW_SHOWNA : SW_HIDE);
        for (CKTKCommandBar* pBar : {static_cast<CKTKCommandBar*>(&upper), static_cast<CKTKCommandBar*>(&lower)})
            pBar->ShowWindow(c.bToolBars ? SW_HIDE : SW_SHOWNA);
        from.GetControls()->RemoveAll();
        to.GetControls()->RemoveAll();
        for (int i = 0; i < 3; i++)
            AddButton(from, 200 + static_cast<UINT>(i));
        site.m_commands.clear();
        site.m_bHandlesCustomize = c.bSiteHandles;
        // Given again after its answer was changed, so that anything the collection asks the site
        // on this call gets the answer of this case.
        commandBars.SetSite(&site);
        commandBars.GetCommandBarsOptions()->bAltDragCustomization = c.bOption;

        // Over the other bar the button comes up; an ordinary click ends
        // at the first button-up instead.
        const CPoint ptTo = OnScreen(to, CPoint(40, 15));
        // The same two messages serve both outcomes. In an Alt+drag they carry the button to the
        // other bar; in an ordinary click the release ends the press, and command 200 reaches the
        // site.
        PostMouse(site.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, ptTo);
        PostMouse(site.m_hWnd, WM_LBUTTONUP, 0, ptTo);
        site.m_nKeyMenus = 0;
        if (c.bAlt)
            site.PressAlt();
        ::GetKeyboardState(keys);
        // PressAlt sends a message but does not change the thread's key table, which GetKeyState
        // reads, so Alt is marked there too. The high bit, 0x80, means down.
        keys[VK_MENU] = c.bAlt ? 0x80 : 0;
        ::SetKeyboardState(keys);
        from.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        // Alt is taken back at once, so that the messages pumped next are not handled as if it
        // were still held.
        keys[VK_MENU] = 0;
        ::SetKeyboardState(keys);
        PumpSiteMessages();
        if (c.bAlt)
            site.ReleaseAlt();
        // The press and release of Alt are the same as at the start of the test, where they
        // entered the menu once. The click between them is what has to prevent it, also in the
        // cases where nothing was dragged.
        EXPECT_EQ(site.m_nKeyMenus, 0);

        EXPECT_EQ(Ids(to), c.bMoved ? std::vector<int>{200} : std::vector<int>{});
        EXPECT_EQ(Ids(from), c.bMoved ? (std::vector<int>{201, 202}) : (std::vector<int>{200, 201, 202}));
        // A press ends either as a drag or as a click, not both: a moved button sends no command,
        // and one that stayed sends its own, 200.
        EXPECT_EQ(site.m_commands, c.bMoved ? std::vector<UINT>{} : std::vector<UINT>{200});
        EXPECT_FALSE(commandBars.IsCustomizeMode());
        EXPECT_FALSE(commandBars.IsQuickCustomizeMode());
    }
}

// A dialog that hosts bars and handles the customize command.
class PlainDialog : public CDialog {
public:
    PlainDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT)
        : CDialog(nIDTemplate, pParentWnd)
    {
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Answers for the customize command without a switch, since the tests with this dialog
        // need Alt+drag to be allowed.
        if (nID == kCustomizeCommand && nCode == 0)
            return TRUE;
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// A frame that handles the customize command.
class CustomizeFrame : public CFrameWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == kCustomizeCommand && nCode == 0)
            return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Two tool bars on the site; the first one's second button is Alt+dragged
// onto the other.
void AltDragBetweenToolBarsOf(CWnd& site, CKTKCommandBarsCollection* pCommandBars)
{
    ::SetForegroundWindow(site.m_hWnd);
    CKTKToolBar* toolBars[2] = {new CKTKToolBar(pCommandBars), new CKTKToolBar(pCommandBars)};
    for (int i = 0; i < 2; i++) {
        toolBars[i]->SetPosition(ktkBarTop);
        pCommandBars->AddCommandBar(toolBars[i]);
        toolBars[i]->CreateBarWindow(&site, FALSE);
        // The bars lie at y 10 and y 55, which leaves a gap between them as in the fixture.
        toolBars[i]->SetWindowPos(nullptr, 10, 10 + 45 * i, 280, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (int i = 0; i < 2; i++)
        AddButton(*toolBars[0], 200 + static_cast<UINT>(i));

    CPoint ptTo(40, 15);
    toolBars[1]->ClientToScreen(&ptTo);
    PostMouse(site.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, ptTo);
    PostMouse(site.m_hWnd, WM_LBUTTONUP, 0, ptTo);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_MENU] = 0x80;
    ::SetKeyboardState(keys);
    // x 50 is just inside the second button, at 49 to 90, so 201 is dragged. The move and release
    // that finish the drag were posted before, because the loop runs inside this call.
    toolBars[0]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    keys[VK_MENU] = 0;
    ::SetKeyboardState(keys);
    PumpSiteMessages();

    // A frame lays its bars out after the drag, which adds their expand
    // buttons: only the buttons' ids are compared.
    EXPECT_NE(toolBars[0]->GetControls()->FindControl(200), nullptr);
    EXPECT_EQ(toolBars[0]->GetControls()->FindControl(201), nullptr);
    EXPECT_NE(toolBars[1]->GetControls()->FindControl(201), nullptr);
    EXPECT_FALSE(pCommandBars->IsCustomizeMode());
}

TEST(CustomizeSiteTest, AltDragMovesAButtonBetweenToolBarsOfADialog)
{
    TestLook look;
    // The look is a local object, so it is given references of its own that keep its count from
    // reaching zero when the collection lets go of it.
    look.InternalAddRef();
    CKTKDialogBase<PlainDialog> dialog(0);
    // The window is made directly with CreateEx, so the template id 0 passed above is not used to
    // load anything.
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    ASSERT_TRUE(dialog.InitCommandBars());
    dialog.GetCommandBars()->SetPaintManager(&look);
    look.InternalAddRef();
    AltDragBetweenToolBarsOf(dialog, dialog.GetCommandBars());
    dialog.DestroyWindow();
}

TEST(CustomizeSiteTest, AltDragMovesAButtonBetweenToolBarsOfAFrame)
{
    TestLook look;
    look.InternalAddRef();
    CKTKCommandBarsCollection commandBars;
    commandBars.SetPaintManager(&look);
    look.InternalAddRef();
    CustomizeFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 120)));
    // The site is set after the frame window exists and before the tool bars are created on it by
    // the helper.
    commandBars.SetSite(&frame);
    AltDragBetweenToolBarsOf(frame, &commandBars);
    frame.DestroyWindow();
}

// The width tracker of a resizable control at x 49-90 of the upper bar.
TEST_F(CustomizeTest, TheWidthTrackerCommitsCancelsAndEndsOnAQuit)
{
    upper.GetControls()->RemoveAll();
    AddButton(upper, 200);
    auto* pWide = new WideControl;
    upper.GetControls()->InsertControl(pWide, -1);
    pWide->SetRect(CRect(49, 4, 90, 26));
    const HWND hBar = upper.m_hWnd;
    // A width of 0 means that none was set, which is what a cancelled resize has to leave.
    struct Case {
        const char* name;
        CPoint ptStart;
        std::function<void()> post;
        int nWidth;
        bool bQuitQueued;
    };
    // The dragged edge goes to the pointer and the other stays. The right edge at 120 gives 120 -
    // 49 = 71, not the 72 that adding the pointer's 31 pixels of travel to 41 would give. The left
    // edge at 85 gives 90 - 85 = 5, which the minimum raises to 20.
    const std::vector<Case> cases = {
        {"the right edge dragged and released", {89, 10},
         [&] {
             PostMouse(hBar, WM_MOUSEMOVE, MK_LBUTTON, OnScreen(upper, CPoint(110, 10)));
             PostMouse(hBar, WM_MOUSEMOVE, MK_LBUTTON, OnScreen(upper, CPoint(120, 10)));
             PostMouse(hBar, WM_LBUTTONUP, 0, OnScreen(upper, CPoint(120, 10)));
         },
         71, false},
        {"the left edge dragged past the minimum", {50, 10},
         [&] {
             PostMouse(hBar, WM_MOUSEMOVE, MK_LBUTTON, OnScreen(upper, CPoint(85, 10)));
             PostMouse(hBar, WM_LBUTTONUP, 0, OnScreen(upper, CPoint(85, 10)));
         },
         20, false},
        {"Escape keeps the width", {89, 10},
         [&] {
             PostMouse(hBar, WM_MOUSEMOVE, MK_LBUTTON, OnScreen(upper, CPoint(120, 10)));
             ::PostMessageW(hBar, WM_KEYDOWN, VK_ESCAPE, 0);
         },
         0, false},
        {"a quit ends it and stays queued", {89, 10},
         [&] {
             PostMouse(hBar, WM_MOUSEMOVE, MK_LBUTTON, OnScreen(upper, CPoint(120, 10)));
             ::PostQuitMessage(4);
         },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to no set width, so that a cancelled case cannot pass or fail because of the width
        // committed before it.
        pWide->SetWidth(0);
        upper.m_nRepositions = 0;
        c.post();
        // TRUE says that an edge was hit and tracking ran, even when it was then cancelled.
        // Whether a width was committed shows in GetWidth and in the single reposition of the bar.
        EXPECT_TRUE(pWide->CustomizeStartResize(c.ptStart));
        EXPECT_EQ(pWide->GetWidth(), c.nWidth);
        EXPECT_EQ(upper.m_nRepositions, c.nWidth ? 1 : 0);
        EXPECT_EQ(TakeQuit(), c.bQuitQueued);
        EXPECT_EQ(::GetCapture(), nullptr);
        PumpSiteMessages();
    }

    // Away from the edges nothing is tracked; a selected resizable control
    // pressed on its edge is resized rather than dragged.
    EXPECT_FALSE(pWide->CustomizeStartResize(CPoint(70, 10)));
    commandBars.SetCustomizeSelected(pWide);
    PostMouse(hBar, WM_MOUSEMOVE, MK_LBUTTON, OnScreen(upper, CPoint(100, 10)));
    PostMouse(hBar, WM_LBUTTONUP, 0, OnScreen(upper, CPoint(100, 10)));
    // x 90 is on the right edge and the control is selected, so the drag becomes a resize to 100 -
    // 49 = 51. The bar keeps its order, where the 0 is the resizable control, which was given no
    // id.
    pWide->CustomizeStartDrag(CPoint(90, 10));
    EXPECT_EQ(pWide->GetWidth(), 51);
    EXPECT_EQ(Ids(upper), (std::vector<int>{200, 0}));

    // Over its edges the bar shows the resize cursor.
    const HCURSOR hResize = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(KTK_IDC_RESIZE_CONTROL));
    ::SetCursor(nullptr);
    upper.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(70, 10));
    EXPECT_EQ(::GetCursor(), nullptr);
    // The control ends at 90, so 91 is just outside it and still counts as its edge. The move over
    // the middle at 70 before this one left the cursor unset.
    upper.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(91, 10));
    EXPECT_EQ(::GetCursor(), hResize);
}

// On a popup-type bar the icon column is not part of the width.
TEST_F(CustomizeTest, APopupControlsWidthLeavesOutTheIconColumn)
{
    CustomizeBar popup{ktkBarTypePopup, &commandBars};
    popup.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 3);
    auto* pWide = new WideControl;
    popup.GetControls()->InsertControl(pWide, -1);
    pWide->SetRect(CRect(49, 4, 90, 26));
    PostMouse(popup.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, OnScreen(popup, CPoint(120, 10)));
    PostMouse(popup.m_hWnd, WM_LBUTTONUP, 0, OnScreen(popup, CPoint(120, 10)));
    EXPECT_TRUE(pWide->CustomizeStartResize(CPoint(89, 10)));
    // The right edge goes to 120, which makes the control 71 wide as on a plain bar. The width it
    // stores is less by the icon column, which the look supplies for this bar.
    EXPECT_EQ(pWide->GetWidth(), 71 - look.GetPopupIconColumnWidth(&popup));
    popup.DestroyWindow();
}

TEST_F(CustomizeTest, TheCustomizeSelectionIsHeldAndAnnounced)
{
    commandBars.SetCustomizeMode(FALSE);
    CKTKControl* pControl = Upper(1);
    site.m_messages.clear();
    commandBars.SetCustomizeSelected(pControl);
    // Selecting the same control again changes nothing, so one message is expected for the two
    // calls.
    commandBars.SetCustomizeSelected(pControl);
    EXPECT_EQ(site.Received(WM_KTK_CUSTOMIZESELECTED).size(), 1u);

    // The reference keeps the control after its bar lets it go.
    pControl->InternalAddRef();
    upper.GetControls()->Remove(pControl);
    // The count of 1 left after this release is the selection's own reference. The reference taken
    // before the removal keeps the control alive for this check even if the selection had failed
    // to hold one.
    EXPECT_EQ(pControl->InternalRelease(), 1u);
    EXPECT_EQ(commandBars.GetCustomizeSelected(), pControl);

    // With a customization window open, it hears instead and the site
    // cannot close.
    CommandSite window;
    window.CreateEx(0, nullptr, L"customize", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    commandBars.SetCustomizeWindow(&window);
    site.m_messages.clear();
    commandBars.SetCustomizeSelected(Upper(0));
    EXPECT_TRUE(site.Received(WM_KTK_CUSTOMIZESELECTED).empty());
    EXPECT_EQ(window.Received(WM_KTK_CUSTOMIZESELECTED).size(), 1u);
    LRESULT lResult = 0;
    // TRUE means that the message was dealt with, so the close goes no further. Once the
    // customization window is detached, the same message is let through.
    EXPECT_TRUE(commandBars.OnFrameWndMsg(WM_CLOSE, 0, 0, &lResult));
    commandBars.SetCustomizeWindow(nullptr);
    EXPECT_FALSE(commandBars.OnFrameWndMsg(WM_CLOSE, 0, 0, &lResult));
    window.DestroyWindow();

    // Quick customize turns customize mode and the cues on and clears the
    // selection.
    commandBars.SetKeyboardCuesState(FALSE, TRUE);
    // Cleared first, so that the TRUE found below must have come from switching quick customize
    // on.
    commandBars.GetCommandBarsOptions()->bDirty = FALSE;
    commandBars.SetQuickCustomizeMode(TRUE);
    EXPECT_TRUE(commandBars.IsCustomizeMode());
    EXPECT_TRUE(commandBars.IsQuickCustomizeMode());
    EXPECT_EQ(commandBars.GetCustomizeSelected(), nullptr);
    EXPECT_TRUE(commandBars.IsKeyboardCuesVisible());
    EXPECT_TRUE(commandBars.GetCommandBarsOptions()->bDirty);
    // Switching it off also undoes what switching it on brought along: customize mode and the
    // keyboard cues both go.
    commandBars.SetQuickCustomizeMode(FALSE);
    EXPECT_FALSE(commandBars.IsCustomizeMode());
    EXPECT_FALSE(commandBars.IsKeyboardCuesVisible());
}

// In customize mode the selected control is framed in black and the drop
// marker is drawn over the bar.
TEST_F(CustomizeTest, TheSelectedControlIsFramedAndTheMarkerDrawn)
{
    CKTKControl* pDragged = AddButton(lower, 300);
    commandBars.SetCustomizeSelected(Upper(0));
    // The point is in the near half of the second button, which puts the marker at x 49 to 55,
    // clear of the frame around the first one at 4 to 45.
    upper.OnCustomizeDragEnter(pDragged, CPoint(60, 15));
    CRect rc;
    upper.GetClientRect(&rc);
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // The bitmap is made to match the screen and not dc: a new memory DC holds a monochrome
    // bitmap, and one made to match that could not show the colours.
    bitmap.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // On a white ground, a black pixel below must come from the drawing itself.
    dc.FillSolidRect(rc, RGB(255, 255, 255));
    upper.DrawCommandBar(&dc, rc);
    // The control covers x 4 to 44 and y 4 to 25, as the right and bottom of a rectangle lie
    // outside it. The pixels are two side by side on the left edge, one on the right edge and one
    // on the bottom edge.
    const COLORREF frame[] = {dc.GetPixel(4, 15), dc.GetPixel(5, 15), dc.GetPixel(44, 15), dc.GetPixel(20, 25)};
    for (COLORREF colour : frame)
        EXPECT_EQ(colour, RGB(0, 0, 0));
    // The marker's stem at x 51-52 differs from the control beside it.
    EXPECT_NE(dc.GetPixel(51, 15), dc.GetPixel(54, 15));
    // The bitmap was declared after dc and so is destroyed before it. It must be out of the DC by
    // then, because GDI does not delete a bitmap that is still selected.
    dc.SelectObject(pOld);
}

} // namespace
