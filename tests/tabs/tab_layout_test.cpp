// The strip's layout: header and client split in every position, each
// layout mode, shrinking to fit, scroll bounds, navigate buttons and
// hidden tabs. The look's rows are 18 pixels high; its header margins are
// 2 at the start, 3 at the outer edge, 6 at the end and 0 at the client.

#include <gtest/gtest.h>

#include "tab_strip.h"

namespace {

constexpr int kSide = 240; // the square test area

// A rectangle given along the strip (from its start) and across it (from
// its outer edge), placed for the position in the square area.
CRect StripRect(TabPosition position, int along0, int along1, int outer0, int outer1)
{
    // The item span 2 to 42 along and 3 to 21 across becomes (2, 3, 42, 21) at the top, (3, 2, 21,
    // 42) at the left, (2, 219, 42, 237) at the bottom and (219, 2, 237, 42) at the right.
    switch (position) {
    case ktkTabPositionLeft:
        return CRect(outer0, along0, outer1, along1);
    case ktkTabPositionBottom:
        // Measured from the far edge, the larger outer value gives the smaller coordinate, so
        // outer1 comes first to keep top above bottom. The right position does the same with left
        // and right.
        return CRect(along0, kSide - outer1, along1, kSide - outer0);
    case ktkTabPositionRight:
        return CRect(kSide - outer1, along0, kSide - outer0, along1);
    default:
        return CRect(along0, outer0, along1, outer1);
    }
}

// Puts a test look into the paint manager, so that tests can give an item an exact width through
// look->widths instead of depending on the fonts of the machine.
class TabLayoutTest : public testing::Test {
protected:
    TabLayoutTest()
    {
        // The body runs after the members are built, so strip already exists when the look is set.
        // The fixture keeps the pointer to write widths and never deletes the look itself.
        look = new TestLook;
        paintManager.SetAppearanceSet(look);
    }

    // Lengths along the strip as the last layout left them, which may differ from the widths asked
    // of the look.
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < strip.GetItemCount(); ++i)
            widths.push_back(strip.GetItem(i)->GetButtonLength());
        return widths;
    }

    // Declared before strip, which is constructed with it and has to be destroyed ahead of it.
    CKTKTabPaintManager paintManager;
    TestLook* look;
    TestStrip strip{paintManager};
};

TEST_F(TabLayoutTest, EachModeInEachPosition)
{
    struct Span {
        int along0, along1, outer0, outer1;
    };
    // captions and widths run in parallel, one entry per item, and items lists the expected spans
    // in the same order.
    struct Case {
        const char* name;
        TabLayoutMode layout;
        std::vector<const wchar_t*> captions;
        std::vector<int> widths; // 0: measured
        int selected;
        int header; // height across the strip
        std::vector<Span> items;
    };
    // Along the strip the items start at 2, so auto size ends at 2 + 40 + 60 + 50 = 152. Across it
    // a row spans 3 to 21, which makes the header 21 high. Two rows overlapping by 2 give 3 + 18 +
    // 18 - 2 = 37. Rotated items end at 3 + 60 = 63 on the client side, so the 40 long one starts
    // at 23.
    const std::vector<Case> cases = {
        {"auto size", ktkTabLayoutAutoSize, {L"a", L"b", L"c"}, {40, 60, 50}, 0, 21,
         {{2, 42, 3, 21}, {42, 102, 3, 21}, {102, 152, 3, 21}}},
        // 232 pixels for 260: the narrowest keeps 40, the others share 192.
        {"size to fit", ktkTabLayoutSizeToFit, {L"a", L"b", L"c"}, {40, 120, 100}, 0, 21,
         {{2, 42, 3, 21}, {42, 138, 3, 21}, {138, 234, 3, 21}}},
        {"fixed width", ktkTabLayoutFixedWidth, {L"a", L"b", L"c"}, {0, 0, 0}, 0, 21,
         {{2, 72, 3, 21}, {72, 142, 3, 21}, {142, 212, 3, 21}}},
        // Without captions: the selected item is its padding wide, the
        // others an icon and its padding.
        {"compressed", ktkTabLayoutCompressed, {L"", L"", L""}, {0, 0, 0}, 1, 21,
         {{2, 26, 3, 21}, {26, 38, 3, 21}, {38, 62, 3, 21}}},
        // Two balanced rows, the selected item's row next to the client,
        // both stretched to 232; rows overlap by 2.
        {"multi-row", ktkTabLayoutMultiRow, {L"a", L"b", L"c"}, {100, 100, 100}, 2, 37,
         {{2, 234, 3, 21}, {2, 118, 19, 37}, {118, 234, 19, 37}}},
        // Items stand across the strip, one row wide each; the header is as
        // high as the longest.
        {"rotated", ktkTabLayoutRotated, {L"a", L"b", L"c"}, {40, 60, 50}, 0, 63,
         {{2, 20, 23, 63}, {20, 38, 3, 63}, {38, 56, 13, 63}}},
    };
    const TabPosition positions[] = {ktkTabPositionTop, ktkTabPositionLeft, ktkTabPositionBottom,
                                     ktkTabPositionRight};
    // Every layout runs in all four positions against one set of spans; StripRect turns them, so a
    // new case needs its numbers once.
    for (const Case& c : cases) {
        for (TabPosition position : positions) {
            TestStrip s(paintManager, CRect(0, 0, kSide, kSide));
            paintManager.SetLayout(c.layout);
            paintManager.SetPosition(position);
            for (size_t i = 0; i < c.captions.size(); ++i) {
                CKTKTabManagerItem* pItem = s.InsertItem(-1);
                pItem->SetCaption(c.captions[i]);
                // A zero writes no entry at all, which leaves the item to be measured by the look.
                if (c.widths[i])
                    look->widths[pItem] = c.widths[i];
            }
            s.SetCurSel(c.selected);
            // Widths written into the look don't notify the strip, so it has to be laid out again.
            // The selection comes first because compressed and multi-row layouts depend on it.
            s.Reposition();
            std::string where = std::string(c.name) + " at position " + std::to_string(position);
            EXPECT_EQ(s.GetHeaderRect(), StripRect(position, 0, kSide, 0, c.header)) << where;
            // The client lies 1 pixel from the header and 2 from the other three edges: with a
            // header of 21 at the top it is (2, 22, 238, 238).
            EXPECT_EQ(s.GetClientRect(), StripRect(position, 2, kSide - 2, c.header + 1, kSide - 2)) << where;
            for (size_t i = 0; i < c.items.size(); ++i) {
                const Span& span = c.items[i];
                EXPECT_EQ(s.GetItem(static_cast<int>(i))->GetRect(),
                          StripRect(position, span.along0, span.along1, span.outer0, span.outer1))
                    << where << ", item " << i;
            }
        }
    }
}

TEST_F(TabLayoutTest, SizeToFitSharesWhatTheNarrowItemsLeave)
{
    struct Case {
        const char* name;
        int length; // room for the items
        std::vector<int> widths;
        std::vector<int> expected;
    };
    // In the first case an equal share of 150 is 50. The item of 40 is below it and keeps its
    // width, leaving 110 for two, and 60 is above their 55. For 90 the share is 30 and none is
    // narrower. The third case fills its 300 exactly. All shares divide evenly, so rounding plays
    // no part here.
    const std::vector<Case> cases = {
        {"the narrowest keeps its width", 150, {40, 60, 200}, {40, 55, 55}},
        {"every item shares", 90, {40, 60, 200}, {30, 30, 30}},
        {"items that fit keep theirs", 300, {40, 60, 200}, {40, 60, 200}},
        {"one narrower item", 150, {100}, {100}},
        {"one wider item", 150, {200}, {150}},
    };
    paintManager.SetLayout(ktkTabLayoutSizeToFit);
    for (const Case& c : cases) {
        // The look's header margins take 8 of the strip's length.
        TestStrip s(paintManager, CRect(0, 0, c.length + 8, 100));
        for (int width : c.widths)
            look->widths[s.InsertItem(-1)] = width;
        s.Reposition();
        std::vector<int> widths;
        for (int i = 0; i < s.GetItemCount(); ++i)
            widths.push_back(s.GetItem(i)->GetButtonLength());
        EXPECT_EQ(widths, c.expected) << c.name;
    }
}

TEST_F(TabLayoutTest, TheScrollOffsetReturnsWhenTheItemsFitAgain)
{
    // The items need 300 pixels and the header margins leave 192 at most, so an offset of -100 is
    // within bounds and is kept as given.
    strip.area = CRect(0, 0, 200, 100);
    strip.AddItems({L"a", L"b", L"c"}, {100, 100, 100});
    strip.SetScrollOffset(-100);
    EXPECT_EQ(strip.GetScrollOffset(), -100);
    EXPECT_EQ(strip.GetItem(0)->GetRect().left, 2 - 100);

    // Wider, but not wide enough for all: the items end at the header's end.
    strip.area = CRect(0, 0, 280, 100);
    strip.Reposition();
    // Read again after the layout, because the header's end moves with the area.
    CRect rcHeader = strip.GetHeaderRect();
    // At most 272 pixels are free for 300, so some scrolling remains. Keeping -100 would leave a
    // gap behind the last item, so the offset moves up until that item meets the end margin of 6.
    EXPECT_LT(strip.GetScrollOffset(), 0);
    EXPECT_EQ(strip.GetItem(2)->GetRect().right, rcHeader.right - 6);

    // Now 392 pixels are free, more than the items need, and the offset has to go back to 0
    // without being set.
    strip.area = CRect(0, 0, 400, 100);
    strip.Reposition();
    EXPECT_EQ(strip.GetScrollOffset(), 0);
    EXPECT_EQ(strip.GetItem(0)->GetRect().left, 2);
}

TEST_F(TabLayoutTest, MultiRowThatFitsIsOneRowWithoutStretching)
{
    paintManager.SetLayout(ktkTabLayoutMultiRow);
    // The widths add up to 150, below the 232 available, so there is no second row and no
    // stretching to the full length.
    strip.AddItems({L"a", L"b", L"c"}, {40, 60, 50});
    EXPECT_EQ(strip.GetRows().GetCount(), 1);
    EXPECT_EQ(Widths(), (std::vector<int>{40, 60, 50}));
    EXPECT_EQ(strip.GetHeaderRect(), CRect(0, 0, 240, 21));
}

TEST_F(TabLayoutTest, MultiRowKeepsTheRowOrderWhenAsked)
{
    paintManager.SetLayout(ktkTabLayoutMultiRow);
    // A plain field, so setting it lays nothing out; it is set before the items are added and
    // selected.
    paintManager.m_bKeepRowOrder = TRUE;
    strip.AddItems({L"a", L"b", L"c"}, {100, 100, 100});
    // Item 2 sits in row 1. Without the flag, selecting it would bring its row next to the client,
    // as the multi-row case above expects.
    strip.SetCurSel(2);
    ASSERT_EQ(strip.GetRows().GetCount(), 2);
    EXPECT_EQ(strip.GetItem(0)->GetItemRow(), 0);
    EXPECT_EQ(strip.GetItem(2)->GetItemRow(), 1);
    // Row 0 lies next to the client.
    EXPECT_EQ(strip.GetItem(0)->GetRect().top, 19);
}

TEST_F(TabLayoutTest, FixedWidthStaysWithinTheLimits)
{
    struct Case {
        const char* name;
        int minimum;
        int maximum;
        int expected;
    };
    // The fixed width starts from 70 and is moved to the nearer limit when it lies outside. A
    // limit of 0 means none: a maximum of 0 doesn't shrink the item to nothing.
    const Case cases[] = {
        {"no limits", 0, 0, 70},
        {"minimum 80", 80, 0, 80},
        {"maximum 50", 0, 50, 50},
        {"limits around it", 60, 90, 70},
    };
    paintManager.SetLayout(ktkTabLayoutFixedWidth);
    strip.AddItems({L"a"});
    for (const Case& c : cases) {
        paintManager.m_nMinItemWidth = c.minimum;
        paintManager.m_nMaxItemWidth = c.maximum;
        // The limits are plain fields, so the new values reach the item through this layout.
        strip.Reposition();
        EXPECT_EQ(strip.GetItem(0)->GetButtonLength(), c.expected) << c.name;
    }
}

TEST_F(TabLayoutTest, MeasuredItemsAskForTheirCaptionAndButtons)
{
    // No widths are passed, so the look measures the caption.
    strip.AddItems({L"Caption"});
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    // The expected width is measured with the paint manager's own font rather than written as a
    // number, since text extents vary between machines.
    CFont* pFont = paintManager.GetFont(FALSE, FALSE);
    HGDIOBJ hOld = ::SelectObject(dc, pFont->GetSafeHandle());
    int nText = dc.GetTextExtent(CString(L"Caption")).cx;
    ::SelectObject(dc, hOld);
    // The font belongs to the paint manager, so the old one is selected back before the device
    // context is destroyed.
    dc.DeleteDC();

    // Caption padding 6 on each side; an item's own close button adds its
    // width and a gap of 3.
    EXPECT_EQ(strip.GetItem(0)->GetButtonLength(), nText + 12);
    // Reaches items inserted from now on: "Caption" at index 1 gets a close button, while item 0
    // stays without one, as its width further down shows.
    strip.SetCloseButtonMode(ktkTabNavigateButtonAlways);
    strip.InsertItem(-1)->SetCaption(L"Caption");
    strip.Reposition();
    EXPECT_EQ(strip.GetItem(1)->GetButtonLength(), nText + 12 + 14 + 3);
    paintManager.m_nExtraItemWidth = 5;
    paintManager.m_rcButtonMargin = CRect(1, 0, 2, 0);
    strip.Reposition();
    // The left and right button margins add 1 + 2 and the extra width adds 5, so the button is 20
    // wider than the text. The content length counts the margins but not the extra width, and
    // stays at 15 more.
    EXPECT_EQ(strip.GetItem(0)->GetButtonLength(), nText + 12 + 3 + 5);
    EXPECT_EQ(strip.GetItem(0)->GetContentLength(), nText + 12 + 3);
}

TEST_F(TabLayoutTest, HiddenTabsLeaveTheClientTheAreaLessItsMargins)
{
    strip.AddItems({L"a", L"b"}, {40, 40});
    // Set to show always, so that its empty rectangle below can come from the hidden tabs and not
    // from its own display mode.
    strip.GetNavigateButton(ktkTabNavigateButtonClose)->SetDisplay(ktkTabNavigateButtonAlways);
    paintManager.m_bShowTabs = FALSE;
    paintManager.m_rcControlMargin = CRect(4, 4, 4, 4);
    paintManager.m_rcClientMargin = CRect(3, 3, 3, 3);
    strip.SetCurSel(0);
    // Needed because the flag and both margins were written straight into fields.
    strip.Reposition();
    EXPECT_TRUE(strip.GetHeaderRect().IsRectEmpty());
    EXPECT_TRUE(strip.GetItem(0)->GetRect().IsRectEmpty());
    EXPECT_TRUE(strip.GetNavigateButton(ktkTabNavigateButtonClose)->GetRect().IsRectEmpty());
    // Control margin 4, client margin 3, client frame 2.
    EXPECT_EQ(strip.GetClientRect(), CRect(9, 9, 231, 231));
}

TEST_F(TabLayoutTest, ANavigateButtonCostsItsWidthAndOnePixel)
{
    strip.AddItems({L"a", L"b"}, {40, 40});
    strip.SetCurSel(0);
    // The starting point for the comparison: with no button displayed the header reaches the edge
    // of the area.
    EXPECT_EQ(strip.GetHeaderRect().right, 240);
    CKTKTabManagerNavigateButton* pClose = strip.GetNavigateButton(ktkTabNavigateButtonClose);
    pClose->SetDisplay(ktkTabNavigateButtonAlways);
    strip.Reposition();
    // The header gives up 15 pixels and ends at 225, where the button begins. The button ends at
    // 239, which leaves the one pixel at the outer edge.
    EXPECT_EQ(strip.GetHeaderRect().right, 240 - 1 - 14);
    // Centred across the header, at its far end.
    EXPECT_EQ(pClose->GetRect(), CRect(225, 2, 239, 17));
}

TEST_F(TabLayoutTest, ArrowsShowWhenTheItemsOverflowOrAreScrolled)
{
    struct Case {
        const char* name;
        TabLayoutMode layout;
        std::vector<int> widths;
        int offset;
        bool shown;
        BOOL leftEnabled;
        BOOL rightEnabled;
    };
    // Two items of 150 overflow the 232 pixels in auto size, while the other two layouts shrink
    // them or use a second row and need no arrows. At offset 0 there is nothing to the left to
    // scroll to; -400 is further than the items reach and stands for the far end.
    const std::vector<Case> cases = {
        {"items fit", ktkTabLayoutAutoSize, {40, 40}, 0, false, FALSE, FALSE},
        {"items overflow", ktkTabLayoutAutoSize, {150, 150}, 0, true, FALSE, TRUE},
        {"scrolled to the end", ktkTabLayoutAutoSize, {150, 150}, -400, true, TRUE, FALSE},
        {"size to fit", ktkTabLayoutSizeToFit, {150, 150}, 0, false, FALSE, TRUE},
        {"multi-row", ktkTabLayoutMultiRow, {150, 150}, 0, false, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        paintManager.SetLayout(c.layout);
        TestStrip s(paintManager);
        for (int width : c.widths)
            look->widths[s.InsertItem(-1)] = width;
        s.Reposition();
        // Comes after the layout, since the bounds of the offset depend on the laid out widths.
        s.SetScrollOffset(c.offset);
        CKTKTabManagerNavigateButton* pLeft = s.GetNavigateButton(ktkTabNavigateButtonLeft);
        CKTKTabManagerNavigateButton* pRight = s.GetNavigateButton(ktkTabNavigateButtonRight);
        EXPECT_EQ(!pLeft->GetRect().IsRectEmpty(), c.shown) << c.name;
        EXPECT_EQ(!pRight->GetRect().IsRectEmpty(), c.shown) << c.name;
        // Enabled states are compared just for arrows that show, so those columns have no effect
        // in the cases that expect none.
        if (c.shown) {
            EXPECT_EQ(pLeft->IsEnabled(), c.leftEnabled) << c.name;
            EXPECT_EQ(pRight->IsEnabled(), c.rightEnabled) << c.name;
            // The arrows touch: the right one begins at the pixel where the left one ends.
            EXPECT_EQ(pRight->GetRect().left, pLeft->GetRect().right) << c.name;
        }
    }
}

TEST_F(TabLayoutTest, EnsureVisibleScrollsAnItemIntoTheHeader)
{
    strip.AddItems({L"a", L"b", L"c", L"d"}, {100, 100, 100, 100});
    // Selecting is enough to scroll; no layout or offset is asked for. The four items need 400
    // pixels, so the last one starts out beyond the header.
    strip.SetCurSel(3);
    CRect rcHeader = strip.GetHeaderRect();
    EXPECT_LE(strip.GetItem(3)->GetRect().right, rcHeader.right);
    EXPECT_LT(strip.GetScrollOffset(), 0);
    // The header the item is scrolled into ends where the arrows begin.
    const CRect rcLeft = strip.GetNavigateButton(ktkTabNavigateButtonLeft)->GetRect();
    // An empty rectangle has no useful left edge to compare with, so the test stops if the arrow
    // isn't shown.
    ASSERT_FALSE(rcLeft.IsRectEmpty());
    EXPECT_LE(strip.GetItem(3)->GetRect().right, rcLeft.left);
    strip.SetCurSel(0);
    // Going back to the first item has to undo the scrolling fully, down to the start margin of 2.
    EXPECT_EQ(strip.GetItem(0)->GetRect().left, rcHeader.left + 2);
}

} // namespace
