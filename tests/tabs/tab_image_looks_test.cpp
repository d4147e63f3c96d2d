// The Office 2007 looks drawn from the resource image set: nothing without
// a loaded set, and with the test set the image slices of the normal, hot
// and selected tabs, turned for every position.

#include <gtest/gtest.h>

#include <cstdlib>

#include "canvas.h"
#include "tab_image_set.h"
#include "tab_strip.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPage2007.h"
#include "toolkit/tabs/TabColorSetOffice2007.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

using PM = CKTKTabPaintManager;

// The slice colours of images/make_image_set.py, and the rim of half
// their brightness along a slice's outer side.
const COLORREF kRibbonTab[6] = {RGB(200, 60, 60),  RGB(60, 200, 60),  RGB(60, 60, 200),
                                RGB(200, 200, 60), RGB(60, 200, 200), RGB(200, 60, 200)};
// The cases below use index 0 for a normal tab, 1 for a hot one and 2 for a selected one; in the
// ribbon array the selected tab is index 3 instead.
const COLORREF kAccessTab[4] = {RGB(150, 90, 30), RGB(30, 150, 90), RGB(90, 30, 150), RGB(150, 150, 150)};

// Each channel is halved by integer division, so RGB(150, 90, 30) has the rim RGB(75, 45, 15).
COLORREF Rim(COLORREF clr)
{
    return RGB(GetRValue(clr) / 2, GetGValue(clr) / 2, GetBValue(clr) / 2);
}

// Three items of 60 pixels: the first normal, the second selected, the
// third hot.
class TabImageLooksTest : public testing::Test {
protected:
    TabImageLooksTest()
    {
        paintManager.m_bShowIcons = FALSE;
        paintManager.SetLayout(ktkTabLayoutFixedWidth);
        paintManager.m_nFixedItemWidth = 60;
        strip.AddItems({L"a", L"b", L"c"});
        strip.SetCurSel(1);
        strip.SetHot(2);
    }

    // The item rectangles depend on the look and the position, so Reposition has to follow both
    // setters and precede the drawing. At then reads the same rectangles.
    void Draw(int nAppearance, TabPosition position)
    {
        paintManager.SetAppearance(nAppearance);
        paintManager.SetPosition(position);
        strip.Reposition();
        // The canvas is shared by all the cases of a test. This fill wipes the previous case, and
        // a pixel the look fails to paint keeps a colour that none of the expectations use.
        canvas.Dc().FillSolidRect(0, 0, 240, 240, RGB(1, 2, 3));
        paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
    }

    // Three pixels short of the item's far end: across its middle, and
    // one pixel in from its outer side.
    COLORREF Middle(int nItem) const { return At(nItem, false); }
    COLORREF Outer(int nItem) const { return At(nItem, true); }

    // The outer side is the one away from the client area, so it changes with the position. For a
    // top item at x 60..120 and y 3..21 the middle is read at (117, 12) and the outer pixel at
    // (117, 4).
    COLORREF At(int nItem, bool bOuter) const
    {
        CRect rc = strip.GetItem(nItem)->GetRect();
        CPoint centre = rc.CenterPoint();
        switch (paintManager.GetPosition()) {
        case ktkTabPositionLeft:
            return canvas.At(bOuter ? rc.left + 1 : centre.x, rc.bottom - 3);
        case ktkTabPositionRight:
            // The right and bottom edges of a CRect lie just outside it, so one pixel in from the
            // last column is right - 2, where the left side needs left + 1.
            return canvas.At(bOuter ? rc.right - 2 : centre.x, rc.bottom - 3);
        case ktkTabPositionBottom:
            return canvas.At(rc.right - 3, bOuter ? rc.bottom - 2 : centre.y);
        default:
            return canvas.At(rc.right - 3, bOuter ? rc.top + 1 : centre.y);
        }
    }

    // The declaration order matters: the strip is constructed from paintManager, so the manager
    // has to come first and is destroyed last.
    CKTKTabPaintManager paintManager;
    TestStrip strip{paintManager, CRect(0, 0, 240, 240)};
    Canvas canvas{240, 240};
};

TEST_F(TabImageLooksTest, WithoutALoadedImageSetNothingIsDrawn)
{
    for (ImageSetChoice::Kind kind : {ImageSetChoice::kNone, ImageSetChoice::kFallback}) {
        ImageSetChoice choice(kind);
        // This tells the two kinds apart: with kFallback a text resource is found and loaded, yet
        // it yields no image set, and the looks must still draw nothing.
        EXPECT_EQ(KTKGetResourceImages()->IsIniLoaded(), kind == ImageSetChoice::kFallback);
        EXPECT_FALSE(KTKGetResourceImages()->IsLoaded());
        for (int nAppearance : {PM::kAppearancePropertyPage2007, PM::kAppearancePropertyPageAccess2007}) {
            for (TabPosition position : {ktkTabPositionTop, ktkTabPositionLeft}) {
                Draw(nAppearance, position);
                // All 57600 pixels must have the face colour. That also shows the background was
                // painted, since a leftover RGB(1, 2, 3) from Draw would be counted as another
                // colour.
                const COLORREF face = paintManager.GetColorSet()->m_clrControlFace;
                int nOther = 0;
                for (int y = 0; y < 240; ++y)
                    for (int x = 0; x < 240; ++x)
                        nOther += canvas.At(x, y) != face;
                EXPECT_EQ(nOther, 0) << kind << " " << nAppearance << " " << position;
            }
        }
    }
}

// A slice of one flat colour would look the same however it was turned. The darker rim shows the
// direction: it has to lie on the side away from the client at each of the four positions.
TEST_F(TabImageLooksTest, TheTabsAreTheirStatesSlicesTurnedTowardsTheClient)
{
    ImageSetChoice choice(ImageSetChoice::kOurs);
    ASSERT_TRUE(KTKGetResourceImages()->IsLoaded());
    struct Case {
        int appearance;
        COLORREF header;
        COLORREF normal;
        COLORREF selected;
        COLORREF hot;
    };
    // RGB leaves the top byte zero, so 0xFFFFFFFF cannot be mistaken for a real slice colour.
    const COLORREF none = static_cast<COLORREF>(-1);
    const Case cases[] = {
        // The plain look draws a normal tab as the header band.
        {PM::kAppearancePropertyPage2007, RGB(191, 219, 255), none, kRibbonTab[3], kRibbonTab[1]},
        {PM::kAppearancePropertyPageAccess2007, RGB(113, 114, 115), kAccessTab[0], kAccessTab[2], kAccessTab[1]},
    };
    for (const Case& c : cases) {
        for (TabPosition position :
             {ktkTabPositionTop, ktkTabPositionBottom, ktkTabPositionLeft, ktkTabPositionRight}) {
            Draw(c.appearance, position);
            // The header colour is checked first because the plain look's normal tab is then
            // compared with it, both in its middle and at its outer side.
            EXPECT_EQ(static_cast<COLORREF>(paintManager.GetColorSet()->m_grcHeader.clrLight), c.header);
            if (c.normal == none) {
                EXPECT_EQ(Middle(0), c.header) << c.appearance << " " << position;
                EXPECT_EQ(Outer(0), c.header) << c.appearance << " " << position;
            } else {
                EXPECT_EQ(Middle(0), c.normal) << c.appearance << " " << position;
                EXPECT_EQ(Outer(0), Rim(c.normal)) << c.appearance << " " << position;
            }
            EXPECT_EQ(Middle(1), c.selected) << c.appearance << " " << position;
            EXPECT_EQ(Outer(1), Rim(c.selected)) << c.appearance << " " << position;
            EXPECT_EQ(Middle(2), c.hot) << c.appearance << " " << position;
            EXPECT_EQ(Outer(2), Rim(c.hot)) << c.appearance << " " << position;
        }
    }
}

// A slice copied without leaving out its key pixels would show them as RGB(255, 0, 255). The match
// is exact, so a key pixel blended with its neighbours would not be counted.
TEST_F(TabImageLooksTest, TheKeyColourNeverShows)
{
    ImageSetChoice choice(ImageSetChoice::kOurs);
    for (int nAppearance : {PM::kAppearancePropertyPage2007, PM::kAppearancePropertyPageAccess2007}) {
        for (TabPosition position :
             {ktkTabPositionTop, ktkTabPositionBottom, ktkTabPositionLeft, ktkTabPositionRight}) {
            Draw(nAppearance, position);
            int nKey = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 240; ++x)
                    nKey += canvas.At(x, y) == RGB(255, 0, 255);
            EXPECT_EQ(nKey, 0) << nAppearance << " " << position;
        }
    }
}

// The columns of the area that hold a pixel near the colour (smoothed
// text strokes are seldom exactly the text colour).
int ColumnsWith(const Canvas& canvas, const CRect& rc, COLORREF clr)
{
    // All three channels must differ by less than 60. For black text RGB(59, 59, 59) still counts,
    // while RGB(60, 0, 0) does not.
    const auto isNear = [clr](COLORREF c) {
        return std::abs(GetRValue(c) - GetRValue(clr)) < 60 && std::abs(GetGValue(c) - GetGValue(clr)) < 60 &&
               std::abs(GetBValue(c) - GetBValue(clr)) < 60;
    };
    int nColumns = 0;
    for (int x = rc.left; x < rc.right; ++x) {
        bool bFound = false;
        // The scan of a column stops at its first match, so a column counts once however many text
        // pixels it holds.
        for (int y = rc.top; y < rc.bottom && !bFound; ++y)
            bFound = isNear(canvas.At(x, y));
        nColumns += bFound ? 1 : 0;
    }
    return nColumns;
}

// Captions are measured by the columns in which text is visible. If a neighbouring tab were
// painted over the start of the next caption, few or no columns of its first letter would be left.
TEST(TabImageCaptions, AccessTabsLeaveTheNextCaptionReadable)
{
    ImageSetChoice choice(ImageSetChoice::kOurs);
    CKTKTabPaintManager paintManager;
    paintManager.m_bShowIcons = FALSE;
    paintManager.SetAppearance(PM::kAppearancePropertyPageAccess2007);
    TestStrip strip(paintManager, CRect(0, 0, 300, 80));
    strip.AddItems({L"MMMM", L"MMMM", L"MMMM"});
    strip.SetCurSel(0);
    strip.Reposition();
    Canvas canvas(300, 80, RGB(1, 2, 3));
    paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
    const COLORREF clrText = paintManager.GetColorSet()->m_clrNormalText;
    // The first letter of each caption after a tab that reaches over it.
    for (int i : {1, 2}) {
        const CRect rc = strip.GetItem(i)->GetRect();
        // At least four of the first 24 columns must show text. Items 1 and 2 are both checked, so
        // one follows the selected tab and the other a normal one.
        EXPECT_GT(ColumnsWith(canvas, CRect(rc.left, rc.top, rc.left + 24, rc.bottom), clrText), 3) << i;
    }
}

TEST(TabImageCaptions, VisioBarsReadAcrossAtEveryPosition)
{
    // The columns of the second bar that hold anything but its face.
    const auto inkColumns = [](TabPosition position) {
        // Each call builds its own manager, strip and canvas, so nothing carries over from the
        // position measured before.
        CKTKTabPaintManager paintManager;
        paintManager.m_bShowIcons = FALSE;
        paintManager.SetAppearance(PM::kAppearanceVisio);
        paintManager.SetPosition(position);
        TestStrip strip(paintManager, CRect(0, 0, 200, 200));
        strip.AddItems({L"MMMMMMMM", L"MMMMMMMM"});
        strip.SetCurSel(0);
        strip.Reposition();
        Canvas canvas(200, 200, RGB(1, 2, 3));
        paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
        const CRect rc = strip.GetItem(1)->GetRect();
        // A pixel just inside the corner stands for the bar's face. The scan starts at the same
        // inset, and everything that differs from this pixel counts as ink.
        const COLORREF clrFace = canvas.At(rc.left + 2, rc.top + 2);
        int nColumns = 0;
        // The two outermost pixels and the last eight columns are left out, so edges drawn there
        // are not taken for letters.
        for (int x = rc.left + 2; x < rc.right - 8; ++x) {
            bool bInk = false;
            for (int y = rc.top + 2; y < rc.bottom - 2 && !bInk; ++y)
                bInk = canvas.At(x, y) != clrFace;
            nColumns += bInk ? 1 : 0;
        }
        return nColumns;
    };
    const int nAcross = inkColumns(ktkTabPositionTop);
    // Without this lower bound the comparisons below would also hold if no caption were drawn at
    // all and every count were zero.
    EXPECT_GT(nAcross, 30);
    // Eight letters side by side at the sides too, not a column of dots.
    for (TabPosition position : {ktkTabPositionLeft, ktkTabPositionRight, ktkTabPositionBottom})
        EXPECT_EQ(inkColumns(position), nAcross) << position;
}

TEST(TabImageColors, Office2007TakesTheImageSetsColours)
{
    ImageSetChoice choice(ImageSetChoice::kOurs);
    CKTKTabPaintManager paintManager;
    // SetColor returns the set for the chosen colour through a more general type. The cast checks
    // nothing at run time, so it is right only while this colour id yields a CColorSetOffice2007.
    auto* pSet = static_cast<PM::CColorSetOffice2007*>(paintManager.SetColor(PM::kColorOffice2007));
    // The cast to COLORREF makes EXPECT_EQ compare the colour in force rather than the member's
    // own type.
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrFrameBorder), RGB(101, 102, 103));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrTabBorder), RGB(104, 105, 106));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrTabInnerLight), RGB(107, 108, 109));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNormalFace), RGB(125, 126, 127));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrSelectedText), RGB(10, 30, 80));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNavigateButtonText), RGB(21, 66, 139));
    // The pointer is taken anew, since the members below have to come from the set this call
    // selects.
    pSet = static_cast<PM::CColorSetOffice2007*>(paintManager.SetColor(PM::kColorOffice2007Access));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrFrameBorder), RGB(110, 111, 112));
    // The same colour is expected of clrLight for the Access look in the slice test above, so this
    // header runs from one colour to the same colour.
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_grcHeader.clrDark), RGB(113, 114, 115));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNormalText), 0u);
}

} // namespace
