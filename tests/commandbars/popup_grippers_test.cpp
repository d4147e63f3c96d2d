// The two grippers of a popup on a real site: dragging a popup off its
// tear-off strip into a floating tool bar and back, and sizing a gallery
// popup by its resize strip. The drags run their own message loops, fed
// here by posted mouse messages and checks queued in between.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gallery_fixture.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

const std::vector<const wchar_t*> kSwatches = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"};

// Runs a check when its posted message comes through a drag's loop, so
// checks and mouse messages take turns in the order they were queued.
class StepWindow : public CWnd {
public:
    // Messages from WM_APP up are left to applications, so the system's own messages can't be
    // mistaken for a step.
    static constexpr UINT kStep = WM_APP + 11;

    // Stores the step and posts its index. Messages posted to windows of one thread share one
    // queue and come out in order, so a step queued between two PostMouse calls runs after the
    // first message and before the second. The window must exist by then, as the message is posted
    // to it.
    void Queue(std::function<void()> step)
    {
        m_steps.push_back(std::move(step));
        PostMessage(kStep, m_steps.size() - 1);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The index came in as wParam; the bound check keeps a number with no stored step from
        // indexing past the end. The message still goes on to CWnd afterwards.
        if (message == kStep && wParam < m_steps.size())
            m_steps[wParam]();
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    // Steps stay here after they ran, so the index in a message still waiting keeps naming the
    // same step.
    std::vector<std::function<void()>> m_steps;
};

class PopupGripperTest : public GalleryTest {
protected:
    PopupGripperTest()
    {
        // Without animation the popup's state can be checked right after it opens or hides.
        commandBars.GetCommandBarsOptions()->nAnimationType = ktkAnimationNone;
        // OpenMenu relies on this: it asserts that a rarely used command is hidden when the menu
        // opens.
        commandBars.GetCommandBarsOptions()->bAlwaysShowFullMenus = FALSE;
        // Created without WS_VISIBLE, so it never shows; it is only a target for posted messages.
        steps.CreateEx(0, nullptr, L"steps", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    }
    ~PopupGripperTest() override
    {
        // Also runs when a test has already closed the popup, for example after a tear-off that
        // ended with the menu's window gone.
        popup.SetTrackingMode(FALSE);
        popup.DestroyWindow();
        steps.DestroyWindow();
        // Takes out command 3, which OpenMenu marks as rarely used.
        commandBars.GetCommandBarsOptions()->mapHiddenCommands.RemoveAll();
    }

    // Moves and releases reach the popup as its drag loop reads them.
    void PostMouse(UINT message, CPoint ptClient)
    {
        // Posted, not sent, so the message waits until the drag loop reads it. Moves carry
        // MK_LBUTTON because the button is held during a drag; the release carries no button.
        // Points are client coordinates of the popup and may be negative, as above the client
        // area, so each is packed as the low 16 bits of its value.
        popup.PostMessage(message, message == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(ptClient.x, ptClient.y));
    }
    // Sent, so it returns only once the popup has handled the press, including the whole drag loop
    // it starts. Every move, step and ending message must therefore be queued before this call, or
    // the loop has nothing to end it.
    void Press(CPoint ptClient) { popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y)); }

    CRect WindowRect() const
    {
        CRect rc;
        popup.GetWindowRect(&rc);
        return rc;
    }
    CPoint OnScreen(CPoint ptClient) const
    {
        popup.ClientToScreen(&ptClient);
        return ptClient;
    }
    int BarCount() const { return commandBars.GetCount(); }
    // The controls a bar was given, without the tool bar's own buttons.
    static std::vector<CKTKControl*> Given(CKTKCommandBar* pBar)
    {
        std::vector<CKTKControl*> given;
        for (int i = 0; i < pBar->GetControls()->GetCount(); i++) {
            CKTKControl* pControl = pBar->GetControls()->GetAt(i);
            if (pControl->GetID() != CKTKToolBar::kExpandButtonId && pControl->GetID() != CKTKToolBar::kHideButtonId)
                given.push_back(pControl);
        }
        return given;
    }
    // Floating copies on the screen.
    int CopiesShown() const
    {
        int nShown = 0;
        for (int i = 0; i < commandBars.GetCount(); i++) {
            auto* pBar = dynamic_cast<CKTKToolBar*>(commandBars.GetAt(i));
            // The title is the caption OpenMenu gives the tear-off. Bars that aren't tool bars
            // fall out through the cast, and the handle is tested before IsWindowVisible, which
            // needs a window.
            if (pBar && pBar->GetTitle() == L"Torn off" && pBar->GetSafeHwnd() && pBar->IsWindowVisible())
                nShown++;
        }
        return nShown;
    }

    CKTKPopupBar popup{&commandBars};
    StepWindow steps;
};

// A menu of four commands with a tear-off strip; command 3 is rarely used,
// so the menu opens collapsed with its expand button.
class TearOffTest : public PopupGripperTest {
protected:
    // An id other than 0 lets a torn-off bar be found again in the collection; 0 stands for no id.
    static constexpr int kTearOffId = 321;

    // Adds to the controls already there, so a test that opens the menu more than once has to
    // empty the list in between. The ASSERT macros only leave this helper, not the calling test.
    void OpenMenu(int nTearOffId)
    {
        for (int i = 1; i <= 4; i++)
            popup.GetControls()->AddByType(ktkControlButton, i)->SetCaption(L"Command");
        // Must be set before the popup opens, as the check for hidden controls comes straight
        // after opening.
        commandBars.GetCommandBarsOptions()->mapHiddenCommands.SetAt(3, TRUE);
        popup.SetTearOffPopup(TRUE);
        popup.SetTearOffCaption(L"Torn off", nTearOffId, 0);
        ASSERT_TRUE(popup.OpenPopupAt(100, 100));
        ASSERT_TRUE(popup.HasHiddenControls());
        strip = popup.GetTearOffRect();
        ASSERT_FALSE(strip.IsRectEmpty());
    }

    // Points relative to the strip's centre.
    CPoint Strip(int dx, int dy) const { return strip.CenterPoint() + CPoint(dx, dy); }
    // Well away from the strip, above the popup.
    CPoint Away() const { return CPoint(strip.CenterPoint().x, strip.top - 60); }

    // The strip in client coordinates as read on opening. The points of a whole drag are worked
    // out from it before the drag starts.
    CRect strip;
};

TEST_F(TearOffTest, LeavingTheStripFloatsACopyOfTheMenuWithoutItsExpandButton)
{
    OpenMenu(0);
    // Counted after opening the menu, so a difference later comes from the drag alone.
    const int nBarsBefore = BarCount();
    // A command hidden by scrolling is shown on the copy as well.
    popup.GetControls()->GetAt(0)->SetHideFlags(ktkHidePopup);

    CKTKToolBar* pCopy = nullptr;
    CRect rcCopy;
    // Converted before the drag, because the popup has no window left to convert with once the
    // drag is over.
    const CPoint ptAway = OnScreen(Away());
    BOOL bPopupVisible = TRUE;
    PostMouse(WM_MOUSEMOVE, Away());
    // Looks while the drag still runs. The pointer to the copy has to be saved here, since the
    // popup no longer reports a torn-off bar after the drag.
    steps.Queue([&] {
        pCopy = popup.GetTornOffBar();
        bPopupVisible = popup.IsWindowVisible();
        if (pCopy)
            pCopy->GetWindowRect(&rcCopy);
    });
    // The release is what ends the loop; it comes after the step, so the step sees the copy still
    // being dragged.
    PostMouse(WM_LBUTTONUP, Away());
    Press(Strip(0, 0));

    ASSERT_NE(pCopy, nullptr);
    EXPECT_FALSE(bPopupVisible);
    EXPECT_EQ(BarCount(), nBarsBefore + 1);
    EXPECT_EQ(pCopy->GetTitle(), CString(L"Torn off"));
    EXPECT_TRUE(pCopy->IsFloating());
    EXPECT_TRUE(pCopy->IsWindowVisible());
    // The pointer holds the copy at its top centre.
    EXPECT_EQ(rcCopy.left, ptAway.x - rcCopy.Width() / 2);
    EXPECT_EQ(rcCopy.top, ptAway.y - CKTKPopupBar::kTornOffCaptionOffset);
    // Commands 1, 2, 3, 4: the rarely used one and the scrolled one shown,
    // no expand button.
    const std::vector<CKTKControl*> copies = Given(pCopy);
    ASSERT_EQ(copies.size(), 4u);
    for (int i = 0; i < 4; i++) {
        CKTKControl* pControl = copies[i];
        EXPECT_EQ(pControl->GetID(), i + 1);
        // Only the two flags in question are masked out. Command 1 was given ktkHidePopup above
        // and command 3 is the rarely used one; neither flag may carry over to the copy.
        EXPECT_EQ(pControl->GetHideFlags() & (ktkHidePopup | ktkHideRarelyUsed), 0u) << "command " << i + 1;
    }
    // The site heard of the copy, and the menu closed once the drag ended.
    std::vector<CommandSite::Message> shown;
    for (const CommandSite::Message& m : site.m_messages)
        if (m.message == WM_KTK_TEAROFFSHOWN)
            shown.push_back(m);
    // Exactly one notice: one drag that leaves the strip once must not announce the copy twice.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].wParam, reinterpret_cast<WPARAM>(pCopy));
    EXPECT_EQ(shown[0].lParam, reinterpret_cast<LPARAM>(&popup));
    EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
    EXPECT_EQ(popup.GetTornOffBar(), nullptr);
}

TEST_F(TearOffTest, BackWithinTenPixelsOfTheStripHidesTheCopyAndShowsTheMenu)
{
    struct Case {
        const char* name;
        int nTearOffId;
        // A copy that its id finds again outlives being hidden.
        int nBarsKeptInside;
    } cases[] = {
        {"copy with an id", kTearOffId, 1},
        {"copy without an id", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu(c.nTearOffId);
        // Counted anew for each case, so a bar left in the collection by the case before doesn't
        // disturb the sums.
        const int nBarsBefore = BarCount();
        const int nMargin = CKTKPopupBar::kTearOffMargin;
        struct Seen {
            CKTKToolBar* pCopy;
            BOOL bPopupVisible;
            int nBars;
            int nCopiesShown;
        };
        std::vector<Seen> seen;
        // Takes the state after each move. It is queued once per move, so seen[0] to seen[3] match
        // the four moves in order.
        auto look = [&] {
            seen.push_back({popup.GetTornOffBar(), popup.IsWindowVisible(), BarCount(), CopiesShown()});
        };
        // Out, back to 9 px above the strip, out to 11 px above it.
        PostMouse(WM_MOUSEMOVE, Away());
        steps.Queue(look);
        // With a margin of 10 this is strip.top - 9, just inside; the next move goes to strip.top
        // - 11, just outside. The pair pins the limit from both sides.
        PostMouse(WM_MOUSEMOVE, CPoint(strip.CenterPoint().x, strip.top - nMargin + 1));
        steps.Queue(look);
        PostMouse(WM_MOUSEMOVE, CPoint(strip.CenterPoint().x, strip.top - nMargin - 1));
        steps.Queue(look);
        PostMouse(WM_MOUSEMOVE, CPoint(strip.CenterPoint().x, strip.top - nMargin + 1));
        steps.Queue(look);
        // Released over the strip, so the drag ends with the menu shown instead of the copy.
        PostMouse(WM_LBUTTONUP, Strip(0, 0));
        Press(Strip(0, 0));

        ASSERT_EQ(seen.size(), 4u);
        ASSERT_NE(seen[0].pCopy, nullptr);
        EXPECT_FALSE(seen[0].bPopupVisible);
        EXPECT_EQ(seen[1].pCopy, nullptr);
        EXPECT_TRUE(seen[1].bPopupVisible);
        // With an id the hidden bar stays in the collection, one more than before; without an id
        // the copy is removed and the count is back where it started.
        EXPECT_EQ(seen[1].nBars, nBarsBefore + c.nBarsKeptInside);
        ASSERT_NE(seen[2].pCopy, nullptr);
        EXPECT_FALSE(seen[2].bPopupVisible);
        EXPECT_EQ(seen[2].nBars, nBarsBefore + 1);
        EXPECT_EQ(seen[0].nCopiesShown, 1);
        EXPECT_EQ(seen[1].nCopiesShown, 0);
        EXPECT_EQ(seen[2].nCopiesShown, 1);
        // Compared only for the bar with an id. Without one the first copy has left the
        // collection, and its old address says nothing about the second.
        if (c.nTearOffId != 0) {
            EXPECT_EQ(seen[2].pCopy, seen[0].pCopy) << "the bar with the id floats again";
        }
        // Released over the strip: no copy, the menu stays open.
        EXPECT_EQ(BarCount(), nBarsBefore + c.nBarsKeptInside);
        ASSERT_NE(popup.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(popup.IsWindowVisible());
        // Closes the menu and empties it, so the next OpenMenu starts again with just its own four
        // commands.
        popup.SetTrackingMode(FALSE);
        popup.GetControls()->RemoveAll();
    }
}

TEST_F(TearOffTest, ATearOffIdNamingAToolBarFloatsThatBar)
{
    CKTKToolBar* pExisting = commandBars.AddToolBar(L"Existing", kTearOffId, FALSE);
    ASSERT_NE(pExisting, nullptr);
    // Hidden first, so that finding it visible at the end shows the drag brought it up.
    pExisting->SetVisible(FALSE);
    OpenMenu(kTearOffId);
    const int nBarsBefore = BarCount();

    PostMouse(WM_MOUSEMOVE, Away());
    PostMouse(WM_LBUTTONUP, Away());
    Press(Strip(0, 0));

    // The count is unchanged because the bar already carrying the id is floated and no copy is
    // added. It was created empty and stays empty: the menu's commands are not put on it.
    EXPECT_EQ(BarCount(), nBarsBefore);
    EXPECT_TRUE(pExisting->IsFloating());
    EXPECT_TRUE(pExisting->IsWindowVisible());
    EXPECT_TRUE(Given(pExisting).empty()) << "the bar keeps its own controls";
}

TEST_F(TearOffTest, TheDragEndsOnEscapeQuitAndLostCaptureWithTheCopyLeftWhereItIs)
{
    // Each queues its end between a move off the strip and one back.
    struct Case {
        const char* name;
        std::function<void()> end;
        BOOL bQuitReposted;
    } cases[] = {
        {"Escape", [this] { popup.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }, FALSE},
        {"WM_QUIT", [] { ::PostThreadMessageW(::GetCurrentThreadId(), WM_QUIT, 3, 0); }, TRUE},
        {"capture lost", [this] { steps.Queue([] { ::ReleaseCapture(); }); }, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu(0);
        const int nBarsBefore = BarCount();
        PostMouse(WM_MOUSEMOVE, Away());
        // Keys other than Escape are dropped.
        popup.PostMessage(WM_KEYDOWN, 'A', 0);
        c.end();
        // If the loop were still running it would read this move and hide the copy, so the bar
        // count below shows that the drag had ended.
        PostMouse(WM_MOUSEMOVE, Strip(0, 0));
        Press(Strip(0, 0));

        MSG msg;
        // Fetches the WM_QUIT that the drag loop has to pass on to the outer loop. Removing it
        // also keeps it from stopping a message loop of the next case.
        const BOOL bQuit = ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_EQ(bQuit, c.bQuitReposted);
        if (bQuit) {
            EXPECT_EQ(msg.wParam, 3u);
        }
        // The move back to the strip came after the end: the copy stays.
        EXPECT_EQ(BarCount(), nBarsBefore + 1);
        EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        PumpSiteMessages();
        popup.GetControls()->RemoveAll();
    }
}

TEST_F(TearOffTest, NothingComesOffWithoutACollectionOrInCustomizeMode)
{
    OpenMenu(0);
    const int nBarsBefore = BarCount();
    CKTKPopupBar loose;
    // This popup was built without command bars, so there is no collection to add a copy to. The
    // call is made directly, without a window or a drag.
    loose.SwitchTornOffBar(FALSE, CPoint(10, 10));
    EXPECT_EQ(loose.GetTornOffBar(), nullptr);

    // Switched on only after the menu is open, so the strip exists and the press really lands on
    // it.
    commandBars.SetCustomizeMode(TRUE);
    PostMouse(WM_MOUSEMOVE, Away());
    PostMouse(WM_LBUTTONUP, Away());
    Press(Strip(0, 0));
    // If the press starts no drag, the posted move and release are still waiting. They are pumped
    // while customize mode is still on.
    PumpSiteMessages();
    commandBars.SetCustomizeMode(FALSE);
    EXPECT_EQ(BarCount(), nBarsBefore);
}

TEST_F(TearOffTest, TheStripTurnsHotWhileThePointerRestsOnIt)
{
    OpenMenu(0);
    // Selects a control first, so that the change to -1 on entering the strip can be seen.
    popup.SetSelected(0, 0);
    ::SetCursorPos(OnScreen(Strip(0, 0)).x, OnScreen(Strip(0, 0)).y);
    // The real cursor was moved as well as the message sent: a timer message carries no position,
    // so the ticks below depend on where the pointer actually is.
    popup.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Strip(0, 0).x, Strip(0, 0).y));
    EXPECT_EQ(popup.GetSelected(), -1) << "the selection clears on entering";
    EXPECT_FALSE(popup.IsTearOffSelected()) << "hot only after the hover delay";
    // The tick is sent by hand, which spares the test the wait for the hover delay.
    popup.SendMessage(WM_TIMER, CKTKPopupBar::kTearOffTimer);
    EXPECT_TRUE(popup.IsTearOffSelected());

    // 30 px below the strip's bottom edge. No mouse message follows; the next tick alone has to
    // notice that the pointer has left.
    const CPoint ptOff = OnScreen(CPoint(strip.CenterPoint().x, strip.bottom + 30));
    ::SetCursorPos(ptOff.x, ptOff.y);
    popup.SendMessage(WM_TIMER, CKTKPopupBar::kTearOffTimer);
    EXPECT_FALSE(popup.IsTearOffSelected());
}

// A popup holding only a gallery of 40 × 30 items, 120 × 60 at first.
class ResizeGripperTest : public PopupGripperTest {
protected:
    // Replaces the gallery of an earlier call, so each case starts again at the first size. The
    // kind is set before opening, and the grip is read after it, when the popup has been laid out.
    void OpenGallery(int nKind)
    {
        popup.GetControls()->RemoveAll();
        gallery = AddGallery(kSwatches, CRect(0, 0, 0, 0), popup.GetControls());
        gallery->SetResizable(nKind);
        ASSERT_TRUE(popup.OpenPopupAt(100, 100));
        grip = popup.GetResizeRect();
    }
    // The corner grip's centre (the strip's centre for a height-only one).
    CPoint GripPoint() const
    {
        // The corner grip is a square as wide as the strip is high. For an 11 px strip its centre
        // is 11 / 2 = 5 px in from the right end; a height-only strip is active along its full
        // width, so its middle serves.
        const int x = popup.GetResizeGripperKind() == ktkResizeHeight ? grip.CenterPoint().x
                                                                      : grip.right - grip.Height() / 2;
        return CPoint(x, grip.CenterPoint().y);
    }
    CSize GallerySize() const { return CSize(gallery->GetWidth(), gallery->GetHeight()); }

    CKTKControlGallery* gallery = nullptr;
    // The strip in client coordinates as it was on opening. It isn't read again during a drag, so
    // offsets from GripPoint count from where the drag started.
    CRect grip;
};

TEST_F(ResizeGripperTest, TheStripHeightAndItsActivePartFollowTheKind)
{
    struct Case {
        const char* name;
        int nKind;
        int nStripHeight;
        BOOL bLeftEndActive;
    } cases[] = {
        {"not resizable", ktkResizeNone, 0, FALSE},
        {"width", ktkResizeWidth, 11, FALSE},
        {"height", ktkResizeHeight, 8, TRUE},
        {"both", ktkResizeBoth, 11, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGallery(c.nKind);
        EXPECT_EQ(popup.GetResizeGripperKind(), c.nKind);
        EXPECT_EQ(grip.Height(), c.nStripHeight);
        CRect rcClient;
        popup.GetClientRect(&rcClient);
        if (c.nKind == ktkResizeNone) {
            EXPECT_TRUE(grip.IsRectEmpty());
            continue;
        }
        // The strip lies directly on the popup's bottom border.
        EXPECT_EQ(grip.bottom, rcClient.bottom - popup.GetBorders().bottom);
        const int y = grip.CenterPoint().y;
        EXPECT_EQ(popup.HitTestResizeGripper(CPoint(grip.left + 1, y)), c.bLeftEndActive);
        EXPECT_TRUE(popup.HitTestResizeGripper(CPoint(grip.right - 1, y)));
        // One pixel left of the corner square: with a height of 11 the square begins at right -
        // 11, and this point is at right - 12. Only the height kind still answers here.
        EXPECT_EQ(popup.HitTestResizeGripper(CPoint(grip.right - grip.Height() - 1, y)), c.bLeftEndActive);
        EXPECT_FALSE(popup.HitTestResizeGripper(CPoint(grip.right - 1, grip.top - 1)));
        popup.SetTrackingMode(FALSE);
    }
}

TEST_F(ResizeGripperTest, OnlyARealGalleryGivesTheGrip)
{
    popup.GetControls()->RemoveAll();
    // A plain button whose type value says gallery. The lookup must go by the control's class, as
    // this object has none of a gallery's members.
    popup.GetControls()->AddByType(ktkControlButton, 1)->SetType(ktkControlGallery);
    EXPECT_EQ(popup.GetResizeGallery(), nullptr);
    gallery = AddGallery(kSwatches, CRect(0, 0, 0, 0), popup.GetControls());
    // The real gallery is found even though the mislabelled button comes before it.
    EXPECT_EQ(popup.GetResizeGallery(), gallery);
}

TEST_F(ResizeGripperTest, AScrolledPopupKeepsItsGripAtItsBottom)
{
    popup.GetControls()->RemoveAll();
    gallery = AddGallery(kSwatches, CRect(0, 0, 0, 0), popup.GetControls());
    gallery->SetResizable(ktkResizeBoth);
    // Twenty commands below the gallery make the content taller than the 200 px allowed, which the
    // scrolling check then confirms.
    for (int i = 1; i <= 20; i++)
        popup.GetControls()->AddByType(ktkControlButton, i)->SetCaption(L"Command");
    popup.SetMaxHeight(200);
    ASSERT_TRUE(popup.OpenPopupAt(100, 100));
    ASSERT_TRUE(popup.IsScrolling());
    CRect rcClient;
    popup.GetClientRect(&rcClient);
    ASSERT_EQ(rcClient.Height(), 200);

    const char* states[] = {"at the top", "scrolled to the end"};
    for (const char* state : states) {
        SCOPED_TRACE(state);
        grip = popup.GetResizeRect();
        EXPECT_EQ(grip.Height(), 11);
        EXPECT_EQ(grip.bottom, rcClient.bottom - popup.GetBorders().bottom);
        EXPECT_TRUE(popup.HitTestResizeGripper(GripPoint()));
        // Fails only if both scroll areas are empty: a scrolling popup has to offer at least one
        // direction, at the top as well as at the end.
        EXPECT_FALSE(popup.GetScrollDown().rc.IsRectEmpty() && popup.GetScrollUp().rc.IsRectEmpty());
        if (!popup.GetScrollDown().rc.IsRectEmpty()) {
            // The scroll area must end above the grip, or the two would claim the same pixels.
            EXPECT_LE(popup.GetScrollDown().rc.bottom, grip.top);
        }
        // Runs after the checks: the first pass looks at the top position and then scrolls down,
        // so the second pass looks at the end position. More ticks at the end must leave it there.
        for (int i = 0; i < 40; i++)
            popup.SendMessage(WM_TIMER, CKTKPopupBar::kScrollDownTimer, 0);
    }
    EXPECT_TRUE(popup.GetScrollDown().rc.IsRectEmpty());
}

// Heights go by whole rows of 30, the nearest to the pointer: no row is
// cut at the bottom.
TEST_F(ResizeGripperTest, DraggingSizesTheGalleryByItsKindAndThePopupFollows)
{
    // The drag is added to 120 × 60 and the height rounded to the nearest row. 60 + 40 = 100 gives
    // 90, 60 - 10 = 50 gives 60, and 60 + 14 = 74 stays at 60 because the halfway point is 75.
    // Widths aren't rounded: 120 + 30 = 150. A kind that sizes one way ignores the other part of
    // the drag.
    struct Case {
        const char* name;
        int nKind;
        CSize drag;
        CSize expected;
    } cases[] = {
        {"height only", ktkResizeHeight, CSize(30, 40), CSize(120, 90)},
        {"width only", ktkResizeWidth, CSize(30, 40), CSize(150, 60)},
        {"both", ktkResizeBoth, CSize(30, 40), CSize(150, 90)},
        {"both, smaller", ktkResizeBoth, CSize(-20, -10), CSize(100, 60)},
        {"both, less than half a row more", ktkResizeBoth, CSize(0, 14), CSize(120, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGallery(c.nKind);
        const CRect rcBefore = WindowRect();
        CSize szDuring;
        PostMouse(WM_MOUSEMOVE, GripPoint() + CPoint(c.drag.cx, c.drag.cy));
        // Read before the release, to show that the gallery is sized during the drag and not only
        // at its end.
        steps.Queue([&] { szDuring = GallerySize(); });
        PostMouse(WM_LBUTTONUP, GripPoint() + CPoint(c.drag.cx, c.drag.cy));
        Press(GripPoint());

        EXPECT_EQ(szDuring, c.expected);
        EXPECT_EQ(GallerySize(), c.expected);
        const CRect rcAfter = WindowRect();
        // The top left corner stays put and the window changes by exactly as much as the gallery,
        // 120 × 60 being the size before.
        EXPECT_EQ(rcAfter.TopLeft(), rcBefore.TopLeft());
        EXPECT_EQ(rcAfter.Width() - rcBefore.Width(), c.expected.cx - 120);
        EXPECT_EQ(rcAfter.Height() - rcBefore.Height(), c.expected.cy - 60);
        EXPECT_EQ(::GetCapture(), nullptr);
        popup.SetTrackingMode(FALSE);
    }
}

TEST_F(ResizeGripperTest, SizesStopAtTheGallerysMinimumsAndEscapePutsThemBack)
{
    OpenGallery(ktkResizeBoth);
    const CRect rcBefore = WindowRect();
    const CSize szMin(gallery->GetCustomizeMinWidth(), gallery->GetCustomizeMinHeight());
    // Without minimums above zero the long drag below would have nothing to stop at.
    ASSERT_GT(szMin.cx, 0);
    ASSERT_GT(szMin.cy, 0);
    CSize szShrunk, szGrownBack;
    // Far past the minimums, then back by 10 px: the sizes follow the
    // pointer from where it started, not from where they stopped.
    PostMouse(WM_MOUSEMOVE, GripPoint() + CPoint(-500, -500));
    steps.Queue([&] { szShrunk = GallerySize(); });
    PostMouse(WM_MOUSEMOVE, GripPoint() + CPoint(-490, -490));
    steps.Queue([&] { szGrownBack = GallerySize(); });
    // Escape ends the loop itself, so no release is queued.
    popup.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Press(GripPoint());

    // In whole rows: one row (30) is less than the minimum (32), so two.
    ASSERT_EQ(szMin.cy, 32);
    EXPECT_EQ(szShrunk, CSize(szMin.cx, 60));
    // The width would be 10 px above the minimum if the drag counted from where it stopped.
    // Counted from the start, 120 - 490 and 60 - 490 are still far below the minimums, so nothing
    // changes.
    EXPECT_EQ(szGrownBack, CSize(szMin.cx, 60));
    EXPECT_EQ(GallerySize(), CSize(120, 60));
    EXPECT_EQ(WindowRect(), rcBefore);
}

TEST_F(ResizeGripperTest, ARightToLeftPopupGrowsToTheLeft)
{
    // Set before opening, because the popup takes its layout direction from the site when it is
    // created; the assertion below confirms it.
    site.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    OpenGallery(ktkResizeWidth);
    ASSERT_TRUE(popup.GetExStyle() & WS_EX_LAYOUTRTL);
    const CRect rcBefore = WindowRect();
    // Client x runs leftwards here: +30 is 30 px to the left on the screen.
    PostMouse(WM_MOUSEMOVE, GripPoint() + CPoint(30, 0));
    PostMouse(WM_LBUTTONUP, GripPoint() + CPoint(30, 0));
    Press(GripPoint());

    EXPECT_EQ(GallerySize(), CSize(150, 60));
    const CRect rcAfter = WindowRect();
    // Mirrored, the right edge is the fixed one: 30 px more width moves the left edge 30 px to the
    // left.
    EXPECT_EQ(rcAfter.right, rcBefore.right);
    EXPECT_EQ(rcAfter.left, rcBefore.left - 30);
    popup.SetTrackingMode(FALSE);
    site.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(ResizeGripperTest, NothingIsSizedWhileAnotherWindowHoldsTheCapture)
{
    OpenGallery(ktkResizeBoth);
    site.SetCapture();
    PostMouse(WM_MOUSEMOVE, GripPoint() + CPoint(30, 30));
    // Called directly, with no release queued: it has to return at once by itself, since a loop
    // would read the one move and then wait. The capture must stay with the site.
    popup.TrackResizeGripper(GripPoint());
    EXPECT_EQ(::GetCapture(), site.m_hWnd);
    ::ReleaseCapture();
    // The move posted above may still be waiting; handled outside a drag, it must not size the
    // gallery either.
    PumpSiteMessages();
    EXPECT_EQ(GallerySize(), CSize(120, 60));
}

TEST_F(ResizeGripperTest, TheCursorOverTheGripShowsTheWayItSizes)
{
    // In a mirrored popup the corner grip is at the bottom left on the screen, so the diagonal
    // arrow runs the other way, from upper right to lower left.
    struct Case {
        const char* name;
        int nKind;
        BOOL bRightToLeft;
        LPCWSTR cursor;
    } cases[] = {
        {"height", ktkResizeHeight, FALSE, IDC_SIZENS},
        {"both", ktkResizeBoth, FALSE, IDC_SIZENWSE},
        {"both, right to left", ktkResizeBoth, TRUE, IDC_SIZENESW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bRightToLeft)
            site.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        OpenGallery(c.nKind);
        // WM_SETCURSOR carries no position, so the real cursor is moved onto the grip. The cursor
        // shape is cleared as well, so one left by the case before can't satisfy the check.
        const CPoint pt = OnScreen(GripPoint());
        ::SetCursorPos(pt.x, pt.y);
        ::SetCursor(nullptr);
        popup.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(popup.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // Handles can be compared because LoadCursor returns the same shared handle each time for
        // a system cursor.
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.cursor));
        popup.SetTrackingMode(FALSE);
        // Takes the mirroring off again before the next case opens its popup; where it wasn't set
        // this changes nothing.
        site.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    }
}

} // namespace
