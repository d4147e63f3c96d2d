// The strip's keys, hit tests, tooltips and its loops under mouse capture,
// driven by posted messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "kept_when_gone.h"
#include "tab_strip.h"

namespace {

// Mouse messages carry x in the low word and y in the high word, so the point (175, 10) becomes
// 0x000A00AF.
LPARAM At(CPoint pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

class TabInputTest : public testing::Test {
protected:
    TabInputTest()
    {
        // The manager draws and measures with this look. The pointer is kept so that a test can
        // set the width of single items through it.
        look = new TestLook;
        paintManager.SetAppearanceSet(look);
    }

    // Four items 50 pixels wide: a at 2..52, b, c, d, in rows 3..21.
    void AddFour()
    {
        strip.AddItems({L"a", L"b", L"c", L"d"}, {50, 50, 50, 50});
    }

    CKTKTabPaintManager paintManager;
    TestLook* look;
    // It is declared after the manager it is constructed with, so it is also destroyed before it.
    TestStrip strip{paintManager};
};

TEST_F(TabInputTest, KeysMoveTheSelectionAlongTheStrip)
{
    struct Case {
        const char* name;
        TabPosition position;
        bool rightToLeft;
        UINT key;
        int selected;
        BOOL handled;
        int expected;
    };
    // Handled and moved are separate answers. An arrow across the strip's direction, or one at its
    // end, is taken but leaves the selection alone; only a key the strip has no use for returns
    // FALSE.
    const Case cases[] = {
        {"home", ktkTabPositionTop, false, VK_HOME, 2, TRUE, 0},
        {"end", ktkTabPositionTop, false, VK_END, 1, TRUE, 3},
        {"left", ktkTabPositionTop, false, VK_LEFT, 2, TRUE, 1},
        {"right", ktkTabPositionBottom, false, VK_RIGHT, 1, TRUE, 2},
        {"left at the first item", ktkTabPositionTop, false, VK_LEFT, 0, TRUE, 0},
        {"right at the last item", ktkTabPositionTop, false, VK_RIGHT, 3, TRUE, 3},
        {"up on a horizontal strip", ktkTabPositionTop, false, VK_UP, 2, TRUE, 2},
        {"down on a horizontal strip", ktkTabPositionTop, false, VK_DOWN, 1, TRUE, 1},
        {"up", ktkTabPositionLeft, false, VK_UP, 2, TRUE, 1},
        {"down", ktkTabPositionRight, false, VK_DOWN, 1, TRUE, 2},
        {"left on a vertical strip", ktkTabPositionLeft, false, VK_LEFT, 2, TRUE, 2},
        {"right on a vertical strip", ktkTabPositionRight, false, VK_RIGHT, 1, TRUE, 1},
        {"home on a vertical strip", ktkTabPositionLeft, false, VK_HOME, 3, TRUE, 0},
        {"left right-to-left", ktkTabPositionTop, true, VK_LEFT, 1, TRUE, 2},
        {"right right-to-left", ktkTabPositionBottom, true, VK_RIGHT, 1, TRUE, 0},
        {"up right-to-left", ktkTabPositionLeft, true, VK_UP, 1, TRUE, 0},
        {"another key", ktkTabPositionTop, false, 'A', 1, FALSE, 1},
    };
    AddFour();
    HostWindow leftToRight;
    // The strip itself has no reading direction here: it follows the window passed to
    // PerformKeyDown. Mirroring swaps left and right, while up on a vertical strip still goes to
    // the previous item.
    HostWindow rightToLeft(WS_EX_LAYOUTRTL);
    for (const Case& c : cases) {
        paintManager.SetPosition(c.position);
        // Each case sets its own starting selection, so its result does not depend on the case
        // before it.
        strip.SetCurSel(c.selected);
        HWND hWnd = c.rightToLeft ? rightToLeft.Handle() : leftToRight.Handle();
        EXPECT_EQ(strip.PerformKeyDown(hWnd, c.key), c.handled) << c.name;
        EXPECT_EQ(strip.GetCurSel(), c.expected) << c.name;
    }
}

TEST_F(TabInputTest, KeysSkipItemsThatCannotBeSelectedAndNeedItems)
{
    // With no items there is nothing to select, so even Home is reported as not handled.
    EXPECT_FALSE(strip.PerformKeyDown(nullptr, VK_HOME));
    AddFour();
    strip.GetItem(0)->SetEnabled(FALSE);
    strip.GetItem(2)->SetVisible(FALSE);
    strip.SetCurSel(3);
    // Home looks for the first item that can be selected: item 0 is disabled, so it lands on 1.
    // From there the right arrow passes the hidden item 2 and reaches 3.
    EXPECT_TRUE(strip.PerformKeyDown(nullptr, VK_HOME));
    EXPECT_EQ(strip.GetCurSel(), 1);
    EXPECT_TRUE(strip.PerformKeyDown(nullptr, VK_RIGHT));
    EXPECT_EQ(strip.GetCurSel(), 3);
}

TEST_F(TabInputTest, HitTestFindsEnabledVisibleItemsInsideTheHeader)
{
    AddFour();
    strip.GetItem(1)->SetEnabled(FALSE);
    // Hidden, but given back the rectangle it had.
    CKTKTabManagerItem* pHidden = strip.GetItem(3);
    // The rectangle has to be saved before the item is hidden. Once it is set again, the point
    // (160, 10) lies inside it, so only the visibility check can turn the hit away.
    CRect rcHidden = pHidden->GetRect();
    pHidden->SetVisible(FALSE);
    pHidden->SetRect(rcHidden);

    struct Case {
        const char* name;
        CPoint point;
        int expected; // -1: nothing
    };
    // The items fill rows 3 to 21 of the header, so the point (10, 1) is within the header but
    // above all of them.
    const Case cases[] = {
        {"first item", {10, 10}, 0},
        {"disabled item", {60, 10}, -1},
        {"third item", {110, 10}, 2},
        {"hidden item", {160, 10}, -1},
        {"header above the items", {10, 1}, -1},
        {"client area", {10, 100}, -1},
        {"outside the control", {300, 10}, -1},
    };
    for (const Case& c : cases) {
        CKTKTabManagerItem* pHit = strip.HitTest(c.point);
        EXPECT_EQ(pHit ? pHit->GetIndex() : -1, c.expected) << c.name;
    }
}

TEST_F(TabInputTest, ADisabledNavigateButtonHitsNothing)
{
    AddFour();
    strip.SetCurSel(0);
    CKTKTabManagerNavigateButton* pClose = strip.GetNavigateButton(ktkTabNavigateButtonClose);
    pClose->SetDisplay(ktkTabNavigateButtonAlways);
    strip.Reposition();
    // The button has a place only after Reposition, so its centre is read afterwards. The
    // assertion on the next line keeps an empty rectangle from making the misses below
    // meaningless.
    CPoint center = pClose->GetRect().CenterPoint();
    ASSERT_FALSE(pClose->GetRect().IsRectEmpty());
    int nIndex = -1;
    EXPECT_EQ(strip.HitTestNavigateButton(center, TRUE, &nIndex), pClose);
    EXPECT_EQ(nIndex, 2);
    pClose->SetEnabled(FALSE);
    EXPECT_EQ(strip.HitTestNavigateButton(center, FALSE), nullptr);
    // A disabled button does not let the point through to the items either.
    EXPECT_EQ(strip.HitTest(center), nullptr);
}

TEST_F(TabInputTest, ToolTipsFollowTheModeAndTheItemsWidth)
{
    struct Case {
        const char* name;
        TabToolTipMode mode;
        int width; // wider than the strip: shrunk to fit
        const wchar_t* tip;
        INT_PTR expected;
    };
    const Case cases[] = {
        {"only shrunk, drawn at full width", ktkTabToolTipShrinkedOnly, 50, L"tip", -1},
        {"only shrunk, shrunk", ktkTabToolTipShrinkedOnly, 400, L"tip", 0},
        {"always", ktkTabToolTipAlways, 50, L"tip", 0},
        {"never", ktkTabToolTipNever, 400, L"tip", -1},
        {"empty tip", ktkTabToolTipAlways, 50, L"", -1},
    };
    // This layout shrinks items that do not fit. An item 400 pixels wide therefore counts as
    // shrunk, while one of 50 keeps its full width.
    paintManager.SetLayout(ktkTabLayoutSizeToFit);
    for (const Case& c : cases) {
        TestStrip s(paintManager);
        s.AddItems({L"caption"}, {c.width});
        s.GetItem(0)->SetTooltip(c.tip);
        paintManager.m_nToolTipMode = c.mode;
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        // The result is the index of the item whose tip is to be shown, or -1 for none; the
        // structure is checked only in the first case.
        EXPECT_EQ(s.PerformToolHitTest(nullptr, CPoint(10, 10), &ti), c.expected) << c.name;
        if (c.expected >= 0) {
            EXPECT_EQ(ti.uId, static_cast<UINT_PTR>(c.expected)) << c.name;
            EXPECT_EQ(CRect(ti.rect), s.GetItem(0)->GetRect()) << c.name;
            EXPECT_STREQ(ti.lpszText, c.tip) << c.name;
        }
        // The hit test allocates the text and the caller frees it. The structure starts zeroed, so
        // when no tip was given this frees a null pointer, which does nothing.
        std::free(ti.lpszText);
    }
}

TEST_F(TabInputTest, ArrowTipsNameTheirDirection)
{
    struct Case {
        TabPosition position;
        NavigateButtonId button;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {ktkTabPositionTop, ktkTabNavigateButtonLeft, L"Scroll Left"},
        {ktkTabPositionBottom, ktkTabNavigateButtonRight, L"Scroll Right"},
        {ktkTabPositionLeft, ktkTabNavigateButtonLeft, L"Scroll Up"},
        {ktkTabPositionRight, ktkTabNavigateButtonRight, L"Scroll Down"},
    };
    // Two items of 200 pixels are wider than the strip, so the arrows get a place; an arrow with
    // an empty rectangle could not be pointed at.
    strip.AddItems({L"a", L"b"}, {200, 200});
    for (const Case& c : cases) {
        paintManager.SetPosition(c.position);
        // The arrows move with the position, so their rectangles are valid only after this call.
        strip.Reposition();
        CKTKTabManagerNavigateButton* pArrow = strip.GetNavigateButton(c.button);
        ASSERT_FALSE(pArrow->GetRect().IsRectEmpty()) << c.position;
        // A disabled arrow gives no tip; both arrows are enabled scrolled in.
        strip.SetScrollOffset(-20);
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        // For a button the hit test returns the button's id in place of an item index.
        EXPECT_EQ(strip.PerformToolHitTest(nullptr, pArrow->GetRect().CenterPoint(), &ti), c.button);
        EXPECT_STREQ(ti.lpszText, c.tip);
        std::free(ti.lpszText);
        // The offset goes back to zero so that the next position is laid out from an unscrolled
        // strip.
        strip.SetScrollOffset(0);
    }
}

TEST_F(TabInputTest, HoverFollowsThePointerOverItemsAndButtons)
{
    HostWindow host(0, true);
    // Hovering is tested only while the test window is in the foreground; if another window holds
    // it, the test is skipped instead of failing.
    if (::GetForegroundWindow() != host.Handle())
        GTEST_SKIP() << "another window keeps the foreground";
    paintManager.m_bHotTracking = TRUE;
    AddFour();
    strip.SetCurSel(0);
    CKTKTabManagerNavigateButton* pClose = strip.GetNavigateButton(ktkTabNavigateButtonClose);
    pClose->SetDisplay(ktkTabNavigateButtonAlways);
    strip.Reposition();
    struct Case {
        const char* name;
        CPoint point;
        int item; // -1: none
        CKTKTabManagerNavigateButton* button;
    };
    // The order matters: each point leaves the thing highlighted before it, so each move changes
    // the highlight and must cause a redraw. The button takes the highlight from the second item,
    // and the client area clears both.
    const Case cases[] = {
        {"first item", {10, 10}, 0, nullptr},
        {"second item", {60, 10}, 1, nullptr},
        {"close button", pClose->GetRect().CenterPoint(), -1, pClose},
        {"client area", {10, 100}, -1, nullptr},
    };
    for (const Case& c : cases) {
        // The count is taken just before the move, so only redraws caused by this move satisfy the
        // check below.
        int redraws = strip.redraws;
        strip.OnMouseMove(host.Handle(), c.point);
        CKTKTabManagerItem* pHot = strip.GetHighlightedItem();
        EXPECT_EQ(pHot ? pHot->GetIndex() : -1, c.item) << c.name;
        EXPECT_EQ(strip.GetHighlightedNavigateButton(), c.button) << c.name;
        EXPECT_GT(strip.redraws, redraws) << c.name;
    }
}

TEST_F(TabInputTest, ADraggedItemShowsSelectedAndTheOldSelectionReturnsBeforeItsClick)
{
    HostWindow host;
    AddFour();
    strip.SetCurSel(0);
    // PerformClick runs its own message loop and returns only when the button is let go. The move
    // and the release are therefore posted before the call and wait in the queue.
    CPoint press(75, 10);
    host.PointAt(press);
    ::PostMessageW(host.Handle(), WM_MOUSEMOVE, MK_LBUTTON, At({175, 10}));
    ::PostMessageW(host.Handle(), WM_LBUTTONUP, 0, At({175, 10}));

    EXPECT_TRUE(strip.PerformClick(host.Handle(), press));

    // The pointer goes from b's place to d's, at 152..202, but b moves one place at a time and
    // shows as selected at each. Before the click the old selection, item 0, is put back, so the
    // handler sees the state from before the drag. The reorder is told last, from the first place
    // to the final one.
    EXPECT_EQ(strip.log, (std::vector<std::string>{
                             "swap to 2 past 1 while 2 selected",
                             "swap to 3 past 2 while 3 selected",
                             "click 3 while 0 selected",
                             "reorder 1 to 3",
                         }));
    // The click selected b at its new place 3, and c has moved up from 2 to 1.
    EXPECT_EQ(strip.GetSelectedItem()->GetCaption(), CString(L"b"));
    EXPECT_EQ(strip.GetItem(1)->GetCaption(), CString(L"c"));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TabInputTest, ReleasingOverThePressedThingActsAndElsewhereDoesNot)
{
    struct Case {
        const char* name;
        bool closeButton;
        bool releasedInside;
        std::vector<std::string> log;
    };
    // An empty log means that neither a click nor a command was told. The number after "command"
    // is the close button's, the one after "click" the item's index.
    const std::vector<Case> cases = {
        {"item released over it", false, true, {"click 2 while 0 selected"}},
        {"item released elsewhere", false, false, {}},
        {"close button released over it", true, true, {"command 2"}},
        {"close button released elsewhere", true, false, {}},
    };
    HostWindow host;
    // With reordering off an item press runs the press loop instead of the drag loop. With
    // selection on button down off as well, nothing happens until the release.
    strip.SetReorderAllowed(FALSE);
    paintManager.m_bSelectOnButtonDown = FALSE;
    AddFour();
    CKTKTabManagerNavigateButton* pClose = strip.GetNavigateButton(ktkTabNavigateButtonClose);
    pClose->SetDisplay(ktkTabNavigateButtonAlways);
    for (const Case& c : cases) {
        strip.SetCurSel(0);
        strip.log.clear();
        CPoint press = c.closeButton ? pClose->GetRect().CenterPoint() : CPoint(110, 10);
        // The point (110, 150) lies far below the header, so it is over neither the item nor the
        // button.
        CPoint release = c.releasedInside ? press : CPoint(110, 150);
        host.PointAt(press);
        ::PostMessageW(host.Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(release));
        ::PostMessageW(host.Handle(), WM_LBUTTONUP, 0, At(release));
        // The press is reported as taken even when the release elsewhere means that nothing is
        // done.
        EXPECT_TRUE(strip.PerformClick(host.Handle(), press)) << c.name;
        EXPECT_EQ(strip.log, c.log) << c.name;
        // The pressed state has to be cleared on both ways out of the loop, or the item or button
        // would go on being drawn as held.
        EXPECT_EQ(strip.GetPressedItem(), nullptr) << c.name;
        EXPECT_FALSE(pClose->IsPressed()) << c.name;
    }
}

// Posts the button's release to the window a while after the press.
class DelayedRelease {
public:
    // The timer is served by the message loop inside PerformClick, so the release arrives while
    // that call is still running. The timer stops itself on its first tick, so one object posts
    // one release.
    DelayedRelease(HWND hWnd, CPoint pt, UINT delayMs)
    {
        s_hWnd = hWnd;
        s_pt = pt;
        ::SetTimer(hWnd, kTimerId, delayMs, &DelayedRelease::OnTimer);
    }

private:
    static constexpr UINT_PTR kTimerId = 77;

    static void CALLBACK OnTimer(HWND hWnd, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(hWnd, id);
        // The time is noted before the message is posted, so a scroll step with a later time ran
        // after the release was due.
        s_releasedAt = ::GetTickCount();
        ::PostMessageW(s_hWnd, WM_LBUTTONUP, 0, At(s_pt));
    }

public:
    // A timer procedure gets no pointer to an object, so the window and the point are static. Only
    // one delayed release can be under way at a time.
    static inline HWND s_hWnd = nullptr;
    static inline CPoint s_pt;
    static inline DWORD s_releasedAt = 0;
};

TEST_F(TabInputTest, AHeldScrollButtonStepsEvery20MillisecondsUntilReleased)
{
    HostWindow host;
    std::vector<const wchar_t*> captions(20, L"x");
    for (const wchar_t* caption : captions)
        strip.InsertItem(-1)->SetCaption(caption);
    // The widths are stored by item, so they can be set only once the items exist, and they take
    // effect with the Reposition below. Twenty items of 50 pixels make 1000, far more than the
    // strip shows, so there is room for many steps.
    for (int i = 0; i < strip.GetItemCount(); ++i)
        look->widths[strip.GetItem(i)] = 50;
    strip.Reposition();
    CKTKTabManagerNavigateButton* pRight = strip.GetNavigateButton(ktkTabNavigateButtonRight);
    // A disabled arrow would not scroll at all; it is enabled because items are still out of view
    // on that side.
    ASSERT_TRUE(pRight->IsEnabled());
    CPoint press = pRight->GetRect().CenterPoint();
    host.PointAt(press);

    DelayedRelease release(host.Handle(), press, 150);
    EXPECT_TRUE(strip.PerformClick(host.Handle(), press));

    size_t steps = strip.scrolls.size();
    // Two steps are the least from which an interval can be taken; the exact number depends on how
    // promptly the timer runs.
    ASSERT_GE(steps, 2u);
    for (size_t i = 1; i < steps; ++i)
        EXPECT_GE(strip.scrolls[i] - strip.scrolls[i - 1], 20u) << "step " << i;
    // A repeat already due when the release was posted may still run before
    // the release is taken from the queue; none comes after it.
    EXPECT_LE(strip.scrolls.back(), DelayedRelease::s_releasedAt + 20);
    // Each step moves the items 20 pixels, so five steps give an offset of -100. Any step that
    // scrolled by another amount or went unlogged would break this.
    EXPECT_EQ(strip.GetScrollOffset(), -20 * static_cast<int>(steps));
    EXPECT_FALSE(pRight->IsPressed());
    // Sixty milliseconds are time for about three more repeats, so a timer left running after the
    // release would add to the list.
    ui_test::PumpPending(60);
    EXPECT_EQ(strip.scrolls.size(), steps);
}

// A button of an item that notes when it goes and what it was asked to do.
class ProbeButton : public CKTKTabManagerNavigateButton {
public:
    ProbeButton(CKTKTabManager* pManager, CKTKTabManagerItem* pItem)
        : CKTKTabManagerNavigateButton(pManager, ktkTabNavigateButtonClose, ktkTabNavigateButtonAlways, pItem)
    {
    }
    ~ProbeButton() override
    {
        // The counters are static because they are read after the button itself is gone. The
        // capture has to be noted here, since by the time PerformClick returns the order of the
        // two events can no longer be seen.
        s_nDeleted++;
        s_hWndCaptureAtDelete = ::GetCapture();
    }
    // A tick is a repeat while the button is held; the other call is the click on release.
    void OnExecute(BOOL bTick) override { (bTick ? s_nTicks : s_nClicks)++; }

    static inline int s_nDeleted = 0;
    static inline HWND s_hWndCaptureAtDelete = nullptr;
    static inline int s_nTicks = 0;
    static inline int s_nClicks = 0;
};

TEST_F(TabInputTest, AnItemRemovedWhileItsButtonIsHeldKeepsTheButtonUntilTheLoopEnds)
{
    // The timer procedure gets no context and a local struct cannot use the function's automatic
    // variables, so the strip and the window are passed through statics.
    static TestStrip* s_pStrip = nullptr;
    static HWND s_hWndHost = nullptr;
    struct RemoveFirstItem {
        static void CALLBACK OnTimer(HWND hWnd, UINT, UINT_PTR id, DWORD)
        {
            ::KillTimer(hWnd, id);
            s_pStrip->DeleteItem(0);
            // Ends a loop that did not notice.
            ::PostMessageW(s_hWndHost, WM_LBUTTONUP, 0, At({5, 5}));
        }
    };
    HostWindow host;
    AddFour();
    CKTKTabManagerItem* pItem = strip.GetItem(0);
    auto* pButton = new ProbeButton(&strip, pItem);
    // From here on the button belongs to the item: deleting the item has to delete the button as
    // well, which the count of one below confirms.
    pItem->GetNavigateButtons().Add(pButton);
    pButton->SetRect(0, 0, 10, 10);
    // These counters are static and keep their values between runs of the test, so they start from
    // zero here.
    ProbeButton::s_nDeleted = 0;
    ProbeButton::s_nClicks = 0;
    s_pStrip = &strip;
    s_hWndHost = host.Handle();
    host.PointAt({5, 5});
    ::SetTimer(host.Handle(), 78, 30, &RemoveFirstItem::OnTimer);

    pButton->PerformClick(host.Handle(), {5, 5});

    // Exactly one deletion: none would mean that the kept button was forgotten, and two that both
    // the item and the loop deleted it.
    EXPECT_EQ(ProbeButton::s_nDeleted, 1);
    EXPECT_EQ(ProbeButton::s_hWndCaptureAtDelete, nullptr) << "deleted once the loop had let the mouse go";
    EXPECT_EQ(ProbeButton::s_nClicks, 0) << "a removed button does nothing more";
    EXPECT_EQ(strip.GetItemCount(), 3);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The release posted by the timer may still be queued; it is taken out here so that it cannot
    // end a later test's loop.
    ui_test::PumpPending();
}

// What a press or drag loop dispatches may remove the held item or delete
// the whole strip: the loop then ends at once, leaves the rest of the
// queue to the caller and touches neither again (a removed item is not put
// back by a later move, nor clicked).
TEST_F(TabInputTest, ALoopEndsAtOnceWhenItsItemOrItsStripGoes)
{
    // These hand the current case to the timer procedure, which has no parameter for it. They are
    // set anew before each press.
    static TestStrip* s_pStrip = nullptr;
    static BOOL s_bDeleteStrip = FALSE;
    static HWND s_hWndHost = nullptr;
    struct Remove {
        static void CALLBACK OnTimer(HWND hWnd, UINT, UINT_PTR id, DWORD)
        {
            ::KillTimer(hWnd, id);
            // This runs inside PerformClick, which is still on the stack of the strip being
            // deleted. When control comes back to the loop, it may not read any member of the
            // strip before finding out that it is gone.
            if (s_bDeleteStrip)
                delete s_pStrip;
            else
                s_pStrip->DeleteItem(1);
            // Over c's place as the drag began, then the release.
            ::PostMessageW(s_hWndHost, WM_MOUSEMOVE, MK_LBUTTON, At({125, 10}));
            ::PostMessageW(s_hWndHost, WM_LBUTTONUP, 0, At({125, 10}));
        }
    };
    struct Case {
        const char* name;
        BOOL bReorder; // a drag, else a press
        BOOL bDeleteStrip; // else the held item goes
    };
    const Case cases[] = {
        {"dragging, the item removed", TRUE, FALSE},
        {"pressing, the item removed", FALSE, FALSE},
        {"dragging, the strip deleted", TRUE, TRUE},
        {"pressing, the strip deleted", FALSE, TRUE},
    };
    HostWindow host;
    s_hWndHost = host.Handle();
    // An item pressed with selection on button down would be clicked at once, before the timer
    // could remove it.
    paintManager.m_bSelectOnButtonDown = FALSE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pStrip = new TestStrip(paintManager);
        pStrip->SetReorderAllowed(c.bReorder);
        pStrip->AddItems({L"a", L"b", L"c", L"d"}, {50, 50, 50, 50});
        // All items but b, the one at index 1 that is held. The pointers are kept so that the
        // order afterwards can be compared with the very same items.
        const std::vector<CKTKTabManagerItem*> kept = {pStrip->GetItem(0), pStrip->GetItem(2), pStrip->GetItem(3)};
        s_pStrip = pStrip;
        s_bDeleteStrip = c.bDeleteStrip;
        const CPoint press(75, 10);
        host.PointAt(press);
        ::SetTimer(host.Handle(), 79, 10, &Remove::OnTimer);

        EXPECT_TRUE(pStrip->PerformClick(host.Handle(), press));

        MSG msg;
        // The filter passes over the mouse move queued before it. If the loop had gone on after
        // the removal, it would have taken this release itself and none would be found.
        EXPECT_TRUE(::PeekMessageW(&msg, host.Handle(), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
            << "the release stays queued";
        EXPECT_EQ(::GetCapture(), nullptr);
        if (!c.bDeleteStrip) {
            // Index 3 is past the end once an item is gone, and GetItem gives null for it. A
            // removed item put back by the later move would show up here.
            const std::vector<CKTKTabManagerItem*> items = {pStrip->GetItem(0), pStrip->GetItem(1),
                                                            pStrip->GetItem(2), pStrip->GetItem(3)};
            EXPECT_EQ(items, (std::vector<CKTKTabManagerItem*>{kept[0], kept[1], kept[2], nullptr}));
            // Neither a swap nor a click may be told for an item that has gone.
            EXPECT_EQ(pStrip->log, std::vector<std::string>{});
            delete pStrip;
        }
        // The mouse move is still waiting; left in the queue it would reach the next case's loop.
        ui_test::PumpPending();
    }
}

// The click at the end of a drag runs the program's handler, which may
// delete the strip or take the dragged item out: no reorder is told then
// (a removed item's place is no place in the strip).
TEST_F(TabInputTest, AClickThatDeletesTheStripOrRemovesTheItemTellsNoReorder)
{
    using KeptStrip = KeptWhenGone<TestStrip>;
    struct Case {
        const char* name;
        bool bDeleteStrip; // else the dragged item goes
    };
    const Case cases[] = {
        {"the item removed", false},
        {"the strip deleted", true},
    };
    HostWindow host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pStrip = new KeptStrip(paintManager);
        pStrip->AddItems({L"a", L"b", L"c", L"d"}, {50, 50, 50, 50});
        // The handler runs from within PerformClick, after the drag is finished but before the
        // reorder would be told.
        pStrip->onItemClick = [&](CKTKTabManagerItem* pItem) {
            if (c.bDeleteStrip)
                delete pStrip;
            else
                pStrip->DeleteItem(pItem->GetIndex());
        };
        // b is dragged onto c's place and let go there.
        const CPoint press(75, 10);
        host.PointAt(press);
        ::PostMessageW(host.Handle(), WM_MOUSEMOVE, MK_LBUTTON, At({125, 10}));
        ::PostMessageW(host.Handle(), WM_LBUTTONUP, 0, At({125, 10}));
        EXPECT_TRUE(pStrip->PerformClick(host.Handle(), press));

        EXPECT_EQ(::GetCapture(), nullptr);
        if (c.bDeleteStrip) {
            // A deleted strip has no log to read, so the check is made on what KeptStrip records
            // about strips that have gone.
            EXPECT_EQ(KeptStrip::GoneCount(), 1u);
            EXPECT_TRUE(KeptStrip::GoneUntouched()) << "the gone strip was written to";
        } else {
            // The swap shows 2 as selected because the dragged tab is displayed that way. No tab
            // was selected before the drag, so the click finds -1. The list then ends: without the
            // removal, a reorder from 1 to 2 would follow.
            EXPECT_EQ(pStrip->log,
                      (std::vector<std::string>{"swap to 2 past 1 while 2 selected", "click 2 while -1 selected"}));
            EXPECT_EQ(pStrip->GetItemCount(), 3);
            delete pStrip;
        }
        // This has to run at the end of each case, so that a count of one in a later case means
        // that case's strip alone.
        KeptStrip::GiveBack();
        ui_test::PumpPending();
    }
}

// Each swap of a drag is told to the program, whose code may delete the
// strip or take tabs out: the tab then moves no further than the strip
// still has places for it, and a gone strip is not touched.
TEST_F(TabInputTest, ASwapNoticeThatChangesTheStripEndsTheMoves)
{
    using KeptStrip = KeptWhenGone<TestStrip>;
    enum Change { removeDragged, removeLast, deleteStrip };
    struct Case {
        const char* name;
        Change change;
        std::vector<CString> left;
        std::vector<std::string> log;
    };
    // Dragging b towards place 3, the first swap gives a, c, b, d. If b then goes, no click
    // follows. If d goes, place 3 no longer exists, so b stays at 2, is clicked there, and the
    // reorder is told as 1 to 2 and not 1 to 3.
    const Case cases[] = {
        {"the dragged tab removed", removeDragged, {L"a", L"c", L"d"}, {"swap to 2 past 1 while 2 selected"}},
        {"the target place removed",
         removeLast,
         {L"a", L"c", L"b"},
         {"swap to 2 past 1 while 2 selected", "click 2 while -1 selected", "reorder 1 to 2"}},
        {"the strip deleted", deleteStrip, {}, {}},
    };
    HostWindow host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pStrip = new KeptStrip(paintManager);
        pStrip->AddItems({L"a", L"b", L"c", L"d"}, {50, 50, 50, 50});
        pStrip->onItemSwapped = [&](CKTKTabManagerItem* pItem) {
            pStrip->onItemSwapped = nullptr;
            // The change is made during the first swap, while the second is still to come.
            if (c.change == deleteStrip)
                delete pStrip;
            else
                pStrip->DeleteItem(c.change == removeDragged ? pItem->GetIndex() : pStrip->GetItemCount() - 1);
        };
        // b is dragged onto d's place, two swaps away, and let go there.
        const CPoint press(75, 10);
        host.PointAt(press);
        ::PostMessageW(host.Handle(), WM_MOUSEMOVE, MK_LBUTTON, At({175, 10}));
        ::PostMessageW(host.Handle(), WM_LBUTTONUP, 0, At({175, 10}));
        EXPECT_TRUE(pStrip->PerformClick(host.Handle(), press));

        EXPECT_EQ(::GetCapture(), nullptr);
        if (c.change == deleteStrip) {
            EXPECT_EQ(KeptStrip::GoneCount(), 1u);
            EXPECT_TRUE(KeptStrip::GoneUntouched()) << "the gone strip was written to";
        } else {
            // The captions are collected in strip order, so this checks both which tabs remain and
            // where the dragged one stopped.
            std::vector<CString> left;
            for (int i = 0; i < pStrip->GetItemCount(); ++i)
                left.push_back(pStrip->GetItem(i)->GetCaption());
            EXPECT_EQ(left, c.left);
            EXPECT_EQ(pStrip->log, c.log);
            delete pStrip;
        }
        KeptStrip::GiveBack();
        ui_test::PumpPending();
    }
}

// The program's answer before a click, or before a key's selection, may
// delete the strip or take the item out: a gone strip is touched no more
// (its click is over), and a gone item is neither clicked nor tracked.
TEST_F(TabInputTest, AnAnswerBeforeAClickThatDeletesTheStripOrTheItemEndsTheClick)
{
    using KeptStrip = KeptWhenGone<TestStrip>;
    enum How { dragging, pressing, selectingOnButtonDown, byKey };
    struct Case {
        const char* name;
        How how;
        bool bDeleteStrip; // else the item goes
    };
    const Case cases[] = {
        {"dragging, the strip deleted", dragging, true},
        {"dragging, the item removed", dragging, false},
        {"pressing, the strip deleted", pressing, true},
        {"pressing, the item removed", pressing, false},
        {"selecting on button down, the strip deleted", selectingOnButtonDown, true},
        {"selecting on button down, the item removed", selectingOnButtonDown, false},
        {"by a key, the strip deleted", byKey, true},
        {"by a key, the item removed", byKey, false},
    };
    HostWindow host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This flag and the reorder setting below choose the route: reordering gives the drag, the
        // flag gives selection on button down, and neither gives the plain press. A key needs
        // neither.
        paintManager.m_bSelectOnButtonDown = c.how == selectingOnButtonDown;
        auto* pStrip = new KeptStrip(paintManager);
        pStrip->SetReorderAllowed(c.how == dragging);
        pStrip->AddItems({L"a", L"b", L"c", L"d"}, {50, 50, 50, 50});
        // The first tab is selected so that the right arrow leads to b, and so that a selection
        // still at 0 afterwards shows that the click was dropped.
        pStrip->SetCurSel(0);
        pStrip->onBeforeItemClick = [&](CKTKTabManagerItem* pItem) {
            if (c.bDeleteStrip)
                delete pStrip;
            else
                pStrip->DeleteItem(pItem->GetIndex());
            // The answer permits the click, so it is the missing strip or item that ends it and
            // not a refusal.
            return TRUE;
        };
        // b is pressed and let go, or reached from a by the right arrow.
        const CPoint press(75, 10);
        host.PointAt(press);
        ::PostMessageW(host.Handle(), WM_LBUTTONUP, 0, At(press));
        const BOOL bTaken = c.how == byKey ? pStrip->PerformKeyDown(host.Handle(), VK_RIGHT)
                                           : pStrip->PerformClick(host.Handle(), press);

        // A click reports TRUE when the strip is gone, so that the caller stops there, and FALSE
        // when only the item is. A key is reported as handled in both situations.
        EXPECT_EQ(bTaken, c.bDeleteStrip || c.how == byKey);
        EXPECT_EQ(::GetCapture(), nullptr);
        if (c.bDeleteStrip) {
            EXPECT_EQ(KeptStrip::GoneCount(), 1u);
            EXPECT_TRUE(KeptStrip::GoneUntouched()) << "the gone strip was written to";
        } else {
            // The empty log shows that no click was told although the handler had agreed to it.
            EXPECT_EQ(pStrip->log, std::vector<std::string>{});
            EXPECT_EQ(pStrip->GetItemCount(), 3);
            EXPECT_EQ(pStrip->GetCurSel(), 0);
            delete pStrip;
        }
        KeptStrip::GiveBack();
        // In the key cases nothing has read the posted release, so it is cleared here before the
        // next case.
        ui_test::PumpPending();
    }
}

TEST_F(TabInputTest, AQuitMessageEndsTheLoopAndStaysQueued)
{
    HostWindow host;
    AddFour();
    // Eight items of 50 pixels overflow the strip, which gives the arrow a rectangle to press.
    strip.AddItems({L"e", L"f", L"g", L"h"}, {50, 50, 50, 50});
    struct Case {
        const char* name;
        CPoint press;
    };
    // The two presses run different loops, the drag of an item and the repeat of a held arrow;
    // both have to give way to the quit message.
    const Case cases[] = {
        {"dragging an item", {75, 10}},
        {"holding an arrow", strip.GetNavigateButton(ktkTabNavigateButtonRight)->GetRect().CenterPoint()},
    };
    for (const Case& c : cases) {
        host.PointAt(c.press);
        ::PostQuitMessage(7);
        // No release is posted here, so only the quit message can end the loop; a loop that
        // ignored it would never return.
        EXPECT_TRUE(strip.PerformClick(host.Handle(), c.press)) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        MSG msg;
        // A loop that takes WM_QUIT out of the queue has to post it again, or the program's main
        // loop would never see it. Removing it here also keeps it from ending the next case at
        // once.
        ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.name;
        // The exit code has to survive as well: 7 was posted, so 7 must come back.
        EXPECT_EQ(msg.wParam, 7u) << c.name;
    }
}

} // namespace
