// Caption layout helpers: splitting under large icons, custom sizes,
// embossed disabled text and the split button's command part.

#include <gtest/gtest.h>

#include "canvas.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// The test framework builds a new fixture for each test, so colours, text height or flags that one
// test changes in the look do not reach the next.
class CaptionsTest : public testing::Test {
protected:
    CaptionsTest() { look.RefreshMetrics(); }

    TestLook look;
};

TEST_F(CaptionsTest, SplitAtTheSpaceNearestTheMiddle)
{
    // The first caption has 17 characters with spaces at 6 and 12. The middle is near 8, so the
    // split falls at 6 and the second line keeps the other space. A caption without a space stays
    // whole on the first line, and so does the short "A B" in spite of its space.
    struct Case {
        const wchar_t* caption;
        const wchar_t* first;
        const wchar_t* second;
    } cases[] = {
        {L"Insert xxxxx Tabl", L"Insert", L"xxxxx Tabl"},
        {L"Paste Special", L"Paste", L"Special"},
        {L"Spellcheck", L"Spellcheck", L""},
        {L"", L"", L""},
        {L"A B", L"A B", L""},
    };
    for (const Case& c : cases) {
        CString first;
        CString second;
        look.SplitCaptionInTwoLines(c.caption, first, second);
        EXPECT_EQ(first, c.first) << c.caption;
        EXPECT_EQ(second, c.second) << c.caption;
    }
    // The same caption that was split into "Paste" and "Special" above must now stay whole.
    look.m_bWrapCaptionBelowText = FALSE;
    CString first;
    CString second;
    look.SplitCaptionInTwoLines(L"Paste Special", first, second);
    EXPECT_EQ(first, L"Paste Special");
}

TEST_F(CaptionsTest, CustomSizeSwapsOnVerticalBars)
{
    // No custom size is set yet, so the given size comes back unchanged.
    CKTKControlButton control;
    EXPECT_EQ(CKTKPaintManager::ApplyControlCustomSize(&control, 30, 22, FALSE), CSize(30, 22));
    control.SetWidth(100);
    EXPECT_EQ(CKTKPaintManager::ApplyControlCustomSize(&control, 30, 22, FALSE), CSize(100, 22));
    // On a vertical bar the control's width of 100 replaces the second extent: 22 x 30 becomes 22
    // x 100. Once a height of 40 is set it replaces the first, giving 40 x 100.
    EXPECT_EQ(CKTKPaintManager::ApplyControlCustomSize(&control, 22, 30, TRUE), CSize(22, 100));
    control.SetHeight(40);
    EXPECT_EQ(CKTKPaintManager::ApplyControlCustomSize(&control, 22, 30, TRUE), CSize(40, 100));
}

TEST_F(CaptionsTest, DisabledTextIsEmbossedOnePixelDownRight)
{
    // Its red of 250 stands far above that of the background, 1, and the text, 0. Even a smoothed
    // pixel with a quarter of it reaches about 63 and passes the limit of 60 below.
    const COLORREF kHighlight = RGB(250, 240, 10);
    const int indexes[] = {COLOR_3DHIGHLIGHT};
    const COLORREF colors[] = {kHighlight};
    look.SetColors(1, indexes, colors);

    // Only text that is both disabled and unselected gets the highlight copy; enabling or
    // selecting it is enough to drop the copy.
    struct Case {
        BOOL enabled;
        BOOL selected;
        bool embossed;
    } cases[] = {{FALSE, FALSE, true}, {TRUE, FALSE, false}, {FALSE, TRUE, false}};
    for (const Case& c : cases) {
        Canvas canvas(60, 20, RGB(1, 2, 3));
        canvas.Dc().SetBkMode(TRANSPARENT);
        canvas.Dc().SetTextColor(RGB(0, 0, 0));
        look.DrawTextWithState(&canvas.Dc(), L"|||", CRect(0, 0, 60, 20), DT_LEFT, TRUE, c.selected, c.enabled);
        // Text over the dark background is black; only the embossed copy
        // brings red in (smoothed edges blend it).
        bool highlight = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                highlight = highlight || GetRValue(canvas.At(x, y)) > 60;
        EXPECT_EQ(highlight, c.embossed) << c.enabled << c.selected;
        // Embossing needs a second text colour, so the caller's own colour must be back in the
        // device context afterwards.
        EXPECT_EQ(canvas.Dc().GetTextColor(), RGB(0, 0, 0));
    }
    Canvas measured(60, 20, RGB(1, 2, 3));
    EXPECT_GT(look.DrawTextWithState(&measured.Dc(), L"Text", CRect(0, 0, 60, 20), 0, FALSE, FALSE, FALSE), 0);
}

TEST_F(CaptionsTest, SplitButtonCommandPart)
{
    // One reference for each of the two bars. The look is a member of the fixture, so the bars'
    // references must not be the ones that end its life.
    look.InternalAddRef();
    look.InternalAddRef();
    CKTKCommandBar toolBar;
    toolBar.SetPaintManager(&look);
    CKTKPopupBar popupBar;
    popupBar.SetPaintManager(&look);
    CKTKControlPopup control;
    control.SetRect(CRect(0, 0, 60, 80));

    control.SetParent(&toolBar);
    // On a tool bar the command part loses 12 columns to the arrow: 60 - 12 = 48.
    EXPECT_EQ(look.GetSplitButtonCommandRect(&control), CRect(0, 0, 48, 80));
    control.SetStyle(ktkButtonIconAndCaptionBelow);
    look.m_nTextHeight = 19;
    // With the caption below, the cut is made in the height. 80 - 53 leaves 27 rows for the lower
    // part, the text height of 19 plus 8.
    EXPECT_EQ(look.GetSplitButtonCommandRect(&control), CRect(0, 0, 60, 53));
    control.SetParent(&popupBar);
    // In a popup the part is cut from the width again, 60 - 20 = 40, although the caption-below
    // style is still set.
    EXPECT_EQ(look.GetSplitButtonCommandRect(&control), CRect(0, 0, 40, 80));
    control.SetParent(nullptr);
}

TEST_F(CaptionsTest, ControlTextColourFromTheLook)
{
    CKTKControlButton control;
    EXPECT_EQ(look.GetControlTextColor(&control), TestLook::kRectangleText);
}

} // namespace
