/*
 * Checks how a gallery places its items in rows, finds them under the pointer, moves its
 * highlight, scrolls, previews and shares its items with other galleries. Each test gets a gallery
 * from the fixture, drives it by direct calls and then reads back rectangles, indexes, scroll
 * offsets or the codes and commands recorded by the site. Indexes count labels as well as items,
 * so in the grouped list D has index 4, not 3. Most expected numbers follow from items of 40 × 30
 * pixels and labels 20 high with a one pixel gap below. Only the preview test waits for real time
 * to pass, pumping messages meanwhile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gallery_fixture.h"
#include "toolkit/commandbars/ControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/ControlGalleryPaintManager.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// Three items, a label, two items: rows of two in 100 pixels.
const std::vector<const wchar_t*> kGrouped = {L"A", L"B", L"C", L"#Group", L"D", L"E"};

// Two items fit in 100 pixels, which makes ten rows and a content height of 300; the scroll tests
// derive their offsets from that.
const std::vector<const wchar_t*> kTwenty = {L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",
                                              L"8",  L"9",  L"10", L"11", L"12", L"13", L"14",
                                              L"15", L"16", L"17", L"18", L"19", L"20"};

// Gives the codes recorded from position nFrom on. A test notes the size of the log before an
// action and passes it here afterwards, so nFrom must not exceed the present size.
std::vector<UINT> Since(const std::vector<UINT>& codes, size_t nFrom)
{
    return std::vector<UINT>(codes.begin() + static_cast<std::ptrdiff_t>(nFrom), codes.end());
}

// Keeps messages flowing while time passes, so that work started by a timer can run; a plain Sleep
// would hold it back.
void PumpFor(DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    while (::GetTickCount() - dwStart < dwMilliseconds) {
        PumpSiteMessages();
        ::Sleep(5);
    }
}

} // namespace

// A third item would end at 120, past the 100 pixels, so C starts a row. The label takes a row of
// its own from 60 to 80, and D follows at 81 after the gap. The last row then ends at 81 + 30 =
// 111.
TEST_F(GalleryTest, ItemsFlowInRowsAndLabelsSpanTheirRow)
{
    // The rectangles stand in caption order, with the label at index 3. The content height leaves
    // the borders out: in the bordered case the last row ends at 112 but starts counting from 1,
    // which gives 111 again.
    struct Case {
        BOOL bShowLabels;
        BOOL bShowBorders;
        CRect rcControl;
        CRect expected[6];
        int nContentHeight;
    };
    const Case cases[] = {
        {TRUE, FALSE, CRect(0, 0, 100, 200),
         {CRect(0, 0, 40, 30), CRect(40, 0, 80, 30), CRect(0, 30, 40, 60), CRect(0, 60, 100, 80),
          CRect(0, 81, 40, 111), CRect(40, 81, 80, 111)},
         111},
        // Without labels the label takes no room: D follows C in its row.
        {FALSE, FALSE, CRect(0, 0, 100, 200),
         {CRect(0, 0, 40, 30), CRect(40, 0, 80, 30), CRect(0, 30, 40, 60), CRect(0, 0, 0, 0), CRect(40, 30, 80, 60),
          CRect(0, 60, 40, 90)},
         90},
        // A border moves the items in by a pixel on every side.
        {TRUE, TRUE, CRect(0, 0, 102, 200),
         {CRect(1, 1, 41, 31), CRect(41, 1, 81, 31), CRect(1, 31, 41, 61), CRect(1, 61, 101, 81),
          CRect(1, 82, 41, 112), CRect(41, 82, 81, 112)},
         111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "labels " << c.bShowLabels << " borders " << c.bShowBorders);
        // The bar is shared by all cases, so the gallery of the case before has to go first.
        bar.GetControls()->RemoveAll();
        CKTKControlGallery* pGallery = AddGallery(kGrouped, c.rcControl);
        pGallery->ShowLabels(c.bShowLabels);
        pGallery->ShowBorders(c.bShowBorders);
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(ItemRect(pGallery, i), c.expected[i]) << "item " << i;
        }
        EXPECT_EQ(pGallery->GetContentHeight(), c.nContentHeight);
        // Rows begin at A, C, the label, D.
        EXPECT_TRUE(pGallery->GetItemPosition(2)->bBeginRow);
        // B shares A's row in all three cases and C begins one. The label and D are not checked
        // here, since their rows depend on whether labels show.
        EXPECT_FALSE(pGallery->GetItemPosition(1)->bBeginRow);
    }
}

// One gallery serves all cases, so hit testing has to follow the layout each time labels are
// switched. The point (50, 70) lies on the label and hits nothing; with labels hidden E moves up
// to 60…90 and (10, 70) hits it as index 5. Points right of a row's last item give -1.
TEST_F(GalleryTest, HitTestSkipsLabelsAndHiddenLabels)
{
    CKTKControlGallery* pGallery = AddGallery(kGrouped, CRect(0, 0, 100, 200));
    struct Case {
        BOOL bShowLabels;
        CPoint point;
        int nExpected;
    };
    const Case cases[] = {
        {TRUE, CPoint(5, 5), 0},   {TRUE, CPoint(45, 5), 1},   {TRUE, CPoint(50, 70), -1},
        {TRUE, CPoint(5, 85), 4},  {TRUE, CPoint(90, 5), -1},  {FALSE, CPoint(10, 70), 5},
        {FALSE, CPoint(45, 35), 4}, {FALSE, CPoint(60, 70), -1},
    };
    for (const Case& c : cases) {
        pGallery->ShowLabels(c.bShowLabels);
        EXPECT_EQ(pGallery->HitTestItem(c.point), c.nExpected) << c.point.x << "," << c.point.y;
    }
    // A disabled gallery hits nothing.
    pGallery->SetEnabled(FALSE);
    // A lies under this point with or without labels, so the -1 comes from the disabled state
    // alone.
    EXPECT_EQ(pGallery->HitTestItem(CPoint(5, 5)), -1);
}

// The rows are A B, then C, the label, and D E, with indexes 0 1, 2, 3 and 4 5. Vertical keys keep
// the column where they can and step over the label, so down from C (2) lands on D (4). At the
// outer rows the highlight wraps only when the gallery is the bar's sole control.
TEST_F(GalleryTest, KeysMoveTheHighlightAndLeaveTheGalleryAtItsEdges)
{
    struct Case {
        const char* name;
        BOOL bOtherControl;
        UINT nKey;
        int nStart;
        // 1 means the gallery used the key, 0 leaves it to the bar. In each case answered with 0
        // the highlight stays at nStart.
        int nAnswer;
        int nHighlight;
    };
    const Case cases[] = {
        {"up from the top row, alone: wraps to the last", FALSE, VK_UP, 0, 1, 5},
        {"up from the top row with another control: the bar moves on", TRUE, VK_UP, 0, 0, 0},
        {"down in the same column", FALSE, VK_DOWN, 0, 1, 2},
        {"down over the label", FALSE, VK_DOWN, 2, 1, 4},
        {"down from the last row, alone: wraps to the first", FALSE, VK_DOWN, 5, 1, 0},
        {"tab to the next item", FALSE, VK_TAB, 0, 1, 1},
        {"tab past the last item is the bar's", FALSE, VK_TAB, 5, 0, 5},
        {"right at the row's end wraps within the row", FALSE, VK_RIGHT, 1, 1, 0},
        {"left at the row's start wraps within the row", FALSE, VK_LEFT, 4, 1, 5},
        {"home", FALSE, VK_HOME, 4, 1, 0},
        {"end", FALSE, VK_END, 0, 1, 5},
        {"page down stays within one page", FALSE, VK_NEXT, 0, 1, 2},
        {"an unknown key", FALSE, 'X', 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.GetControls()->RemoveAll();
        // A page of 60 pixels: two rows.
        CKTKControlGallery* pGallery = AddGallery(kGrouped, CRect(0, 0, 100, 60));
        // A second control gives the bar somewhere to go, which turns the wrap at the top row into
        // an answer of 0.
        if (c.bOtherControl)
            AddButton(CommandSite::kHandled, L"Other");
        // The gallery must be the selected control before it takes keys; without this every case
        // would answer 0.
        pGallery->SetSelected(1);
        pGallery->SetSelectedItem(c.nStart);
        EXPECT_EQ(pGallery->OnHookKeyDown(c.nKey, 0), c.nAnswer);
        EXPECT_EQ(pGallery->GetSelectedIndex(), c.nHighlight);
    }
}

// SetSelected is left out on purpose: an item is highlighted, yet the right key, which would
// otherwise move from 0 to 1, does nothing.
TEST_F(GalleryTest, KeysAreIgnoredWhileTheGalleryIsNotFocused)
{
    CKTKControlGallery* pGallery = AddGallery(kGrouped, CRect(0, 0, 100, 200));
    pGallery->SetSelectedItem(0);
    EXPECT_EQ(pGallery->OnHookKeyDown(VK_RIGHT, 0), 0);
    EXPECT_EQ(pGallery->GetSelectedIndex(), 0);
}

TEST_F(GalleryTest, AutoScrollBarAppearsWithOneMoreRowAndTheItemsReflow)
{
    // 120 pixels hold three items a row; with the scroll area only two.
    CKTKControlGallery* pGallery = AddGallery({L"1", L"2", L"3", L"4", L"5", L"6"}, CRect(0, 0, 120, 60));
    pGallery->SetAutoScrollBar(TRUE);
    // Six items make two rows of three, 60 pixels in a 60-pixel page, so they fit exactly and no
    // scroll area is needed.
    EXPECT_FALSE(pGallery->IsShowScrollBar());
    EXPECT_TRUE(pGallery->GetScrollBarRect().IsRectEmpty());
    EXPECT_EQ(ItemRect(pGallery, 2), CRect(80, 0, 120, 30));

    // The seventh item starts a third row, 90 pixels in a page of 60, so the scroll area appears.
    // It narrows the rows to two items, which makes four rows and a content height of 120, and
    // moves the third item to the start of the second row.
    pGallery->GetItems()->AddItem(7, L"7");
    pGallery->GetAction()->OnGalleryItemsChanged();
    EXPECT_TRUE(pGallery->IsShowScrollBar());
    // The width comes from the painter because it follows a system metric and differs between
    // machines.
    const int cxScroll = look.GetGalleryPaintManager()->m_cxVScroll;
    EXPECT_EQ(pGallery->GetScrollBarRect(), CRect(120 - cxScroll, 0, 120, 60));
    EXPECT_EQ(pGallery->GetItemsRect(), CRect(0, 0, 120 - cxScroll, 60));
    EXPECT_EQ(ItemRect(pGallery, 2), CRect(0, 30, 40, 60));
    EXPECT_EQ(pGallery->GetContentHeight(), 120);
}

TEST_F(GalleryTest, WheelAndKeysScrollWithinTheContent)
{
    // Ten rows of 30 in a 60-pixel page: offsets 0 to 240.
    CKTKControlGallery* pGallery = AddGallery(kTwenty, CRect(0, 0, 100, 60));
    struct Step {
        short nDelta;
        int nOffset;
    };
    // One notch of 120 moves 90 pixels, three rows, and the result is held between 0 and 300 - 60
    // = 240. The third step would reach 270 and stops at 240; the sixth would reach -30 and stops
    // at 0.
    const Step steps[] = {{-120, 90}, {-120, 180}, {-120, 240}, {120, 150}, {120, 60}, {120, 0}, {120, 0}};
    for (const Step& step : steps) {
        // The gallery reports the wheel as handled even when it is already at the end and cannot
        // move.
        EXPECT_TRUE(pGallery->OnHookMouseWheel(MAKEWPARAM(0, step.nDelta), 0));
        EXPECT_EQ(pGallery->GetScrollOffset(), step.nOffset) << step.nDelta;
    }
    // A highlighted item is scrolled into view, its bottom at the items'
    // bottom or its top at their top.
    pGallery->SetSelectedItem(19);
    // Item 19 lies in the last row at 270…300, so its bottom meets the page's bottom at 300 - 60 =
    // 240.
    EXPECT_EQ(pGallery->GetScrollOffset(), 240);
    pGallery->SetSelectedItem(4);
    // Item 4 lies at 60…90, above the page that starts at 240, so its top is brought to the page's
    // top.
    EXPECT_EQ(pGallery->GetScrollOffset(), 60);
    // ScrollToItem puts the item's row at the top, unlike the highlight, which scrolls no further
    // than needed: item 8 lies at 120…150 and would already be in view at offset 90.
    EXPECT_EQ(pGallery->ScrollToItem(8), 0);
    EXPECT_EQ(pGallery->GetScrollOffset(), 120);
    // Index 20 is one past the last item; the call answers -1 and the offset stays at 120.
    EXPECT_EQ(pGallery->ScrollToItem(20), -1);
    // Scrolled items hit where they show.
    EXPECT_EQ(pGallery->HitTestItem(CPoint(5, 5)), 8);
    // New items start at the top with nothing highlighted.
    pGallery->GetAction()->OnGalleryItemsChanged();
    EXPECT_EQ(pGallery->GetScrollOffset(), 0);
    EXPECT_EQ(pGallery->GetSelectedIndex(), -1);
}

// Scrolling down brings the item's bottom to the page's bottom, scrolling up goes on to the label
// above it when both fit. Here label and item span 90…141, 51 pixels in a page of 60.
TEST_F(GalleryTest, EnsureVisibleShowsTheItemsLabelWhenItFits)
{
    CKTKControlGallery* pGallery = AddGallery(
        {L"1", L"2", L"3", L"4", L"5", L"6", L"#Group", L"7", L"8", L"9", L"10", L"11", L"12"}, CRect(0, 0, 100, 60));
    // Label at 90…110, item 7 at 111…141; content 201 high.
    pGallery->SetSelectedItem(7);
    // 141 - 60 = 81, which leaves the label at 90 in view as well.
    EXPECT_EQ(pGallery->GetScrollOffset(), 81);
    pGallery->SetSelectedItem(0);
    pGallery->SetSelectedItem(7);
    pGallery->SetSelectedItem(1);
    EXPECT_EQ(pGallery->GetScrollOffset(), 0);
    // At 140 only the last pixel row of item 7 shows, so the highlight has to scroll upwards this
    // time.
    pGallery->SetScrollPos(140);
    pGallery->SetSelectedItem(7);
    EXPECT_EQ(pGallery->GetScrollOffset(), 90) << "scrolled up to the label";
}

// Follows one preview through its life by the order of the codes sent: it starts after the pointer
// has rested, changes with the highlight, and ends by a cancel or an apply.
TEST_F(GalleryTest, PreviewWaitsForTheHoverThenFollowsTheHighlight)
{
    CKTKControlGallery* pGallery = AddGallery(kGrouped, CRect(0, 0, 100, 200));
    bar.SetSelected(pGallery->GetIndex());
    // Selecting the gallery may itself send codes, so the log is emptied before the first move.
    site.m_notifyCodes.clear();
    const DWORD dwStart = ::GetTickCount();
    pGallery->OnMouseMove(CPoint(5, 5));
    EXPECT_EQ(pGallery->GetSelectedIndex(), 0);
    EXPECT_EQ(site.m_notifyCodes, std::vector<UINT>({ktkGallerySelectionChanged}));
    while (!pGallery->IsPreviewActive() && ::GetTickCount() - dwStart < 2000)
        PumpFor(10);
    // The tick count advances in coarse steps of some 10 to 16 milliseconds, so a measured wait
    // may look slightly shorter than the real one; 20 allows for that.
    EXPECT_GE(::GetTickCount() - dwStart, CKTKControlGallery::kHoverDelay - 20);
    EXPECT_EQ(site.m_notifyCodes, std::vector<UINT>({ktkGallerySelectionChanged, ktkGalleryPreviewStart,
                                                     ktkGalleryPreviewChange}));

    // Moving on while previewing changes the preview only.
    size_t nSeen = site.m_notifyCodes.size();
    pGallery->OnMouseMove(CPoint(45, 5));
    // The wait gives a late timer the chance to send something, which shows that no second start
    // follows.
    PumpFor(300);
    EXPECT_EQ(Since(site.m_notifyCodes, nSeen),
              std::vector<UINT>({ktkGalleryPreviewChange, ktkGallerySelectionChanged}));

    // Leaving the items cancels it; running an item applies it.
    nSeen = site.m_notifyCodes.size();
    // The point lies outside the items, which ends the preview and hides the highlight.
    pGallery->OnMouseMove(CPoint(-1, -1));
    EXPECT_TRUE(pGallery->IsHighlightHidden());
    EXPECT_EQ(Since(site.m_notifyCodes, nSeen),
              std::vector<UINT>({ktkGalleryPreviewChange, ktkGalleryPreviewCancel, ktkGallerySelectionChanged}));
    pGallery->SetSelectedItem(1);
    nSeen = site.m_notifyCodes.size();
    site.m_commands.clear();
    pGallery->OnExecute();
    // The apply must be the first code sent by OnExecute; codes after it are not checked.
    EXPECT_EQ(site.m_notifyCodes[nSeen], static_cast<UINT>(ktkGalleryPreviewApply));
    EXPECT_FALSE(pGallery->IsPreviewActive());
    // The command carries the gallery's id, 2000, not the id of the item that was run.
    EXPECT_EQ(site.m_commands, std::vector<UINT>({kGalleryId}));
}

TEST_F(GalleryTest, AnItemThatHandlesItsClickRunsNoCommand)
{
    class HandledItem : public CKTKGalleryItem {
    public:
        // A nonzero answer says that the item dealt with the click itself, so OnExecute sends no
        // command to the site.
        int OnClick() override { return 7; }
    };
    CKTKControlGallery* pGallery = AddGallery({L"A"}, CRect(0, 0, 100, 60));
    auto* pItem = new HandledItem;
    pItem->SetCaption(L"Handled");
    pGallery->GetItems()->AddItem(pItem);
    pGallery->GetAction()->OnGalleryItemsChanged();
    // Index 0 is the plain item A; the item with its own click handler was appended after it.
    pGallery->SetSelectedItem(1);
    pGallery->OnExecute();
    EXPECT_TRUE(site.m_commands.empty());
}

// The search begins after nStart, ignores case and goes around the end of the list. From 2, "GR"
// passes Blue and Red and finds Green at 1. A start beyond the list, such as 7, still searches all
// of it, and an empty text matches nothing.
TEST_F(GalleryTest, FindItemMatchesPrefixesOrWholeCaptionsAroundTheList)
{
    CKTKControlGallery* pGallery = AddGallery({L"Red", L"Green", L"Gray", L"Blue"}, CRect(0, 0, 100, 60));
    struct Case {
        int nStart;
        const wchar_t* text;
        BOOL bExact;
        int nExpected;
    };
    const Case cases[] = {
        {-1, L"gr", FALSE, 1}, {1, L"gr", FALSE, 2},  {2, L"GR", FALSE, 1}, {3, L"r", FALSE, 0},
        {-1, L"GRAY", TRUE, 2}, {-1, L"Gr", TRUE, -1}, {0, L"", FALSE, -1}, {-1, L"Greener", FALSE, -1},
        {7, L"b", FALSE, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pGallery->FindItem(c.nStart, c.text, c.bExact), c.nExpected) << c.nStart << " " << c.text;
    EXPECT_EQ(pGallery->GetItemText(2), L"Gray");
    EXPECT_EQ(pGallery->GetItemText(9), L"");
}

// With a popup of its own the gallery shows a 16 pixel column of three buttons instead of a scroll
// bar: up at 0…19, down at 19…38, and the popup button below. That leaves 100 pixels for the
// items, again ten rows.
TEST_F(GalleryTest, AGalleryWithAPopupScrollsByItsButtonColumnSmoothly)
{
    CKTKControlGallery* pGallery = AddGallery(kTwenty, CRect(0, 0, 116, 80));
    pGallery->SetCommandBar(new CKTKPopupBar(&commandBars));
    pGallery->ShowScrollBar(TRUE);
    EXPECT_EQ(pGallery->GetScrollBarRect(), CRect(100, 0, 116, 80));
    struct Hit {
        int y;
        int nCode;
    };
    for (const Hit& hit : {Hit{5, CKTKScrollBase::htFirstArrow}, Hit{25, CKTKScrollBase::htSecondArrow},
                           Hit{60, CKTKScrollBase::htPopup}})
        EXPECT_EQ(pGallery->HitTestScrollBar(CPoint(105, hit.y)), hit.nCode) << hit.y;

    EXPECT_FALSE(pGallery->CanScroll(CKTKScrollBase::htFirstArrow));
    EXPECT_TRUE(pGallery->CanScroll(CKTKScrollBase::htSecondArrow));
    // A line down moves a third of the way at once, then on every tick.
    pGallery->DoScroll(SB_LINEDOWN, 0);
    EXPECT_TRUE(pGallery->m_bAnimation);
    EXPECT_EQ(pGallery->GetScrollOffset(), 10);
    pGallery->OnAnimate();
    EXPECT_EQ(pGallery->GetScrollOffset(), 20);
    pGallery->OnAnimate();
    EXPECT_EQ(pGallery->GetScrollOffset(), 30);
    EXPECT_FALSE(pGallery->m_bAnimation);
    EXPECT_TRUE(pGallery->CanScroll(CKTKScrollBase::htFirstArrow));
    // A jump stops a running smooth scroll.
    pGallery->DoScroll(SB_LINEDOWN, 0);
    // The line down just begun is still running here. If it were not stopped, its next tick would
    // move the gallery away from the bottom.
    pGallery->DoScroll(SB_BOTTOM, 0);
    EXPECT_FALSE(pGallery->m_bAnimation);
    EXPECT_EQ(pGallery->GetScrollOffset(), 300 - 80);
    EXPECT_FALSE(pGallery->CanScroll(CKTKScrollBase::htSecondArrow));
    // Disabling also blocks the popup button, which does not depend on the scroll offset.
    pGallery->SetEnabled(FALSE);
    EXPECT_FALSE(pGallery->CanScroll(CKTKScrollBase::htPopup));
}

TEST_F(GalleryTest, ACopyKeepsTheGallerysValuesAndSizesFollowTheItems)
{
    CKTKControlGallery* pGallery = AddGallery(kGrouped, CRect(0, 0, 100, 60));
    pGallery->ShowLabels(FALSE);
    pGallery->ShowBorders(TRUE);
    pGallery->SetGalleryMargin(CRect(1, 2, 3, 4));
    pGallery->SetResizable(TRUE);
    CKTKControl* pCopy = pGallery->Clone();
    auto* pGalleryCopy = dynamic_cast<CKTKControlGallery*>(pCopy);
    ASSERT_NE(pGalleryCopy, nullptr);
    EXPECT_FALSE(pGalleryCopy->IsShowLabels());
    EXPECT_TRUE(pGalleryCopy->IsShowBorders());
    EXPECT_EQ(pGalleryCopy->GetGalleryMargin(), CRect(1, 2, 3, 4));
    EXPECT_TRUE(pGalleryCopy->IsResizable());
    // Clone hands its caller a reference, which has to be released.
    pCopy->InternalRelease();
    // Sizes: resizable galleries are never narrower than an item with
    // their borders; at least 32 high.
    EXPECT_EQ(pGallery->GetCustomizeMinWidth(), 1 + 3 + 1 + 1 + 40);
    // An item of 30, two borders and the top and bottom margins 2 + 4 give 38, which is above the
    // minimum of 32.
    EXPECT_EQ(pGallery->GetCustomizeMinHeight(), 30 + 1 + 2 + 1 + 4);
    EXPECT_TRUE(pGallery->IsCustomizeResizeAllowed());
}

// The drop-down has no items of its own: it passes selection, search and scrolling to the gallery
// among its controls and answers -1 while there is none.
TEST_F(GalleryTest, AGalleryDropDownSelectsFindsAndScrollsItsItems)
{
    auto* pDropDown = new CKTKControlComboBoxGalleryPopupBar(&commandBars);
    EXPECT_EQ(pDropDown->GetCurSel(), -1) << "without a gallery";
    EXPECT_EQ(pDropDown->FindString(-1, L"1"), -1);
    CKTKControlGallery* pGallery = AddGallery(kTwenty, CRect(0, 0, 100, 60), pDropDown->GetControls());
    EXPECT_EQ(pDropDown->GetGalleryItem(), pGallery);

    pDropDown->SetCurSel(3);
    EXPECT_EQ(pDropDown->GetCurSel(), 3);
    EXPECT_EQ(pGallery->GetSelectedIndex(), 3);
    EXPECT_EQ(pDropDown->FindString(-1, L"1"), 0);
    // The search starts after index 0, and the next caption beginning with 1 is "10" at index 9.
    EXPECT_EQ(pDropDown->FindString(0, L"1"), 9);
    EXPECT_EQ(pDropDown->FindStringExact(-1, L"12"), 11);
    EXPECT_EQ(pDropDown->FindStringExact(-1, L"21"), -1);
    EXPECT_EQ(pDropDown->SetTopIndex(10), 0);
    // Item 10 begins the sixth row, at 5 × 30 = 150.
    EXPECT_EQ(pGallery->GetScrollOffset(), 150);
    EXPECT_EQ(pDropDown->SetTopIndex(-1), -1);
    CString strText;
    pDropDown->GetText(11, strText);
    EXPECT_EQ(strText, L"12");
    // The drop-down's layout keeps the combo box's choice highlighted.
    pGallery->OnCalcDynamicSize(0);
    EXPECT_EQ(pDropDown->GetCurSel(), 3);
    pDropDown->InternalRelease();
}

// Both galleries have the same command id and so share one item list. The test changes only that
// list and never calls OnGalleryItemsChanged, so the list's own changes must reach both of them.
TEST_F(GalleryTest, ChangedItemsResetEveryGalleryThatShowsThem)
{
    CKTKControlGallery* pFirst = AddGallery(kGrouped, CRect(0, 0, 100, 200));
    // A second gallery of the command shows the same items.
    auto* pSecond = static_cast<CKTKControlGallery*>(bar.GetControls()->AddByType(ktkControlGallery, kGalleryId));
    pSecond->ShowScrollBar(FALSE);
    pSecond->SetRect(CRect(100, 0, 200, 200));
    CKTKGalleryItems* pItems = pFirst->GetItems();
    ASSERT_EQ(pSecond->GetItems(), pItems);
    pFirst->SetSelectedItem(4);

    pItems->RemoveAll();
    // Positions and highlight must go with the items, or they would still point at items that have
    // been removed.
    for (CKTKControlGallery* pGallery : {pFirst, pSecond}) {
        EXPECT_EQ(pGallery->GetItemPosition(0), nullptr);
        EXPECT_EQ(pGallery->GetSelectedIndex(), -1);
        EXPECT_EQ(pGallery->HitTestItem(pGallery->GetRect().TopLeft() + CPoint(5, 5)), -1);
    }

    pItems->AddItem(10, L"X");
    pItems->AddLabel(L"Group");
    pItems->AddItem(11, L"Y");
    for (CKTKControlGallery* pGallery : {pFirst, pSecond}) {
        // Item rectangles are in the bar's coordinates, so the second gallery's begin at 100.
        const int x = pGallery->GetRect().left;
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(pGallery->GetItemPosition(i)->pItem, pItems->GetItem(i)) << i;
        EXPECT_EQ(pGallery->GetItemPosition(3), nullptr);
        EXPECT_EQ(ItemRect(pGallery, 0), CRect(x, 0, x + 40, 30));
        EXPECT_EQ(ItemRect(pGallery, 1), CRect(x, 30, x + 100, 50)) << "a label as wide as its row";
        EXPECT_EQ(ItemRect(pGallery, 2), CRect(x, 51, x + 40, 81));
        EXPECT_EQ(pGallery->HitTestItem(CPoint(x + 5, 55)), 2);
    }
}

TEST_F(GalleryTest, HoverActsAsAPopupControlsOnlyWhereTheBarOpensPopupsOnHover)
{
    // Another control's popup is open when the pointer rests on the
    // gallery.
    const struct {
        const char* name;
        BOOL bOwnPopup;
        BOOL bHoverOpens;
        // -1 means that no popup is open. The other control is added first, which gives it index 0
        // and the gallery index 1.
        int nPopuped; // 0 the other control's, 1 the gallery's
    } cases[] = {
        {"no popup of its own: the other one closes", FALSE, TRUE, -1},
        {"a popup of its own opens", TRUE, TRUE, 1},
        {"the bar opens none on hover: no popup of its own", FALSE, FALSE, 0},
        {"the bar opens none on hover: a popup of its own", TRUE, FALSE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes what the case before left open before its controls are removed.
        bar.SetTrackingMode(FALSE);
        bar.GetControls()->RemoveAll();
        bar.SetHoverOpensPopup(c.bHoverOpens);
        auto* pOther = static_cast<CKTKControlPopup*>(bar.GetControls()->AddByType(ktkControlPopup, 1));
        pOther->SetRect(CRect(0, 0, 40, 22));
        pOther->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 301);
        CKTKControlGallery* pGallery = AddGallery(kGrouped, CRect(40, 0, 140, 90));
        if (c.bOwnPopup) {
            pGallery->SetCommandBar(new CKTKPopupBar(&commandBars));
            pGallery->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 302);
        }
        // The case means nothing unless the other popup is really open, hence the assertion.
        ASSERT_TRUE(bar.SetPopupedControl(0));

        // Called directly, so the test does not have to wait for the hover delay.
        pGallery->OnMouseHover();
        EXPECT_EQ(bar.GetPopuped(), c.nPopuped);
    }
    bar.SetTrackingMode(FALSE);
    // The mouse manager is reached through a global function and outlives this test, so its
    // tracking is ended here rather than carried into the next one.
    KTKGetMouseManager()->SendTrackLost();
    bar.SetHoverOpensPopup(TRUE);
}
