// The appearance sets: selection by id with their colours, text heights,
// the Visio bars, the property-page tab's growth and opening, the state
// buttons' checkerboard and the workspace parts.

#include <gtest/gtest.h>

#include <typeinfo>

#include "canvas.h"
#include "tab_strip.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/tabs/TabAppearanceSetExcel.h"
#include "toolkit/tabs/TabAppearanceSetFlat.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPage2003.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPageFlat.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPage2007.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPageSelected.h"
#include "toolkit/tabs/TabAppearanceSetStateButtons.h"
#include "toolkit/tabs/TabAppearanceSetVisio.h"
#include "toolkit/tabs/TabAppearanceSetVisualStudio.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

using PM = CKTKTabPaintManager;

// Canvases start out filled with this near-black, so a pixel that still holds it after a draw call
// was not drawn.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// Expected colours come from the toolkit's colour manager rather than fixed RGB values, so they
// follow whatever the manager holds for the index.
COLORREF Sys(int nIndex)
{
    return KTKGetColorManager()->GetColor(nIndex);
}

TEST(TabAppearanceSets, EachIdSelectsItsSetWithItsColours)
{
    // kept is the id GetAppearance reports afterwards. supported is a bit mask of colour set ids:
    // 13 is 1 + 4 + 8, and 263 is 256 + 4 + 2 + 1. color is the colour set the look selects by
    // itself, and its bit is in supported in each row.
    struct Case {
        int id;
        const std::type_info& type;
        int kept;
        int supported;
        int color;
    };
    // The last two rows are ids without a set of their own: 13 lies just past the known ones and
    // -1 before them. Both give the property-page set, and the id kept is 0, not the one asked
    // for.
    const Case cases[] = {
        {0, typeid(PM::CAppearanceSetPropertyPage), 0, 13, 1},
        {1, typeid(PM::CAppearanceSetPropertyPageSelected), 1, 13, 1},
        {2, typeid(PM::CAppearanceSetPropertyPageFlat), 2, 263, 1},
        {3, typeid(PM::CAppearanceSetPropertyPage2003), 3, 85, 4},
        {4, typeid(PM::CAppearanceSetStateButtons), 4, 95, 2},
        {5, typeid(PM::CAppearanceSetVisualStudio), 5, 7, 2},
        {6, typeid(PM::CAppearanceSetFlat), 6, 263, 2},
        {7, typeid(PM::CAppearanceSetExcel), 7, 263, 2},
        {8, typeid(PM::CAppearanceSetVisio), 8, 5, 1},
        {9, typeid(PM::CAppearanceSetVisualStudio2005), 9, 85, 4},
        {10, typeid(PM::CAppearanceSetPropertyPage2007), 10, 32, 32},
        {11, typeid(PM::CAppearanceSetPropertyPageAccess2007), 11, 128, 128},
        {12, typeid(PM::CAppearanceSetVisualStudio2010), 12, 263, 256},
        {13, typeid(PM::CAppearanceSetPropertyPage), 0, 13, 1},
        {-1, typeid(PM::CAppearanceSetPropertyPage), 0, 13, 1},
    };
    // One manager goes through the whole table, so the colour must follow the new look and not
    // linger from the last: after id 12 it is 256, and id 13 must bring it back to 1.
    CKTKTabPaintManager paintManager;
    for (const Case& c : cases) {
        CKTKTabPaintManagerAppearanceSet* pSet = paintManager.SetAppearance(c.id);
        // typeid of the dereferenced pointer gives the object's own class, so a set of a derived
        // class would fail too; typeid(pSet) would only give the declared pointer type.
        EXPECT_TRUE(typeid(*pSet) == c.type) << c.id;
        EXPECT_EQ(paintManager.GetAppearance(), c.kept) << c.id;
        EXPECT_EQ(pSet->GetSupportedColors(), c.supported) << c.id;
        EXPECT_EQ(paintManager.GetColor(), c.color) << c.id;
        EXPECT_EQ(pSet->GetPaintManager(), &paintManager) << c.id;
    }
}

TEST(TabAppearanceSets, TheTextHeightStaysAtLeastTheSetsMinimumWithATinyFont)
{
    CKTKTabPaintManager paintManager;
    // Icons are off so that their height cannot raise the row above what the font and the minimum
    // give.
    paintManager.m_bShowIcons = FALSE;
    TestStrip strip(paintManager);
    LOGFONT lf{};
    // A negative lfHeight asks for a character height, here of two units, far below any minimum in
    // the table.
    lf.lfHeight = -2;
    lstrcpyn(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
    paintManager.SetFontIndirect(&lf);
    struct Case {
        int id;
        int minimum;
    };
    // Only id 11 has a minimum of 24; the other looks share 18.
    const Case cases[] = {{0, 18}, {1, 18}, {2, 18}, {3, 18},  {4, 18},  {5, 18},
                          {6, 18}, {7, 18}, {8, 18}, {9, 18}, {10, 18}, {11, 24}, {12, 18}};
    for (const Case& c : cases) {
        CKTKTabPaintManagerAppearanceSet* pSet = paintManager.SetAppearance(c.id);
        // Equality, not "at least": with so small a font the row height must be the minimum
        // itself. The font is set once before the loop, so it must also last through the changes
        // of look.
        EXPECT_EQ(pSet->GetRowHeight(&strip), c.minimum) << c.id;
    }
}

TEST(TabAppearanceSets, VisioStacksTheBarsAroundTheClientArea)
{
    CKTKTabPaintManager paintManager;
    paintManager.m_bShowIcons = FALSE;
    paintManager.SetAppearance(PM::kAppearanceVisio);
    TestStrip strip(paintManager, CRect(0, 0, 100, 200));
    strip.AddItems({L"a", L"b", L"c", L"d"});
    // The bar height depends on the font, so it is measured and the expected places are written in
    // terms of it.
    const int h = paintManager.GetAppearanceSet()->GetRowHeight(&strip);
    struct Case {
        int selected;
        int tops[4];
        int clientTop;
        int clientBottom;
    };
    // With an h of 18, say, selecting the first bar puts the tops at 1, 146, 164 and 182 and the
    // client from 19 to 146. Selecting the last puts them at 1, 19, 37 and 55 and the client from
    // 73 to 199, one pixel short of the strip's bottom.
    const Case cases[] = {
        // Bars after the selected one stand at the bottom.
        {0, {1, 200 - 3 * h, 200 - 2 * h, 200 - h}, h + 1, 200 - 3 * h},
        // All bars at the top, the client below them.
        {3, {1, 1 + h, 1 + 2 * h, 1 + 3 * h}, 4 * h + 1, 199},
    };
    for (const Case& c : cases) {
        strip.SetCurSel(c.selected);
        // The layout runs after the selection because the selected bar decides which bars stand
        // above the client and which below.
        strip.Reposition();
        for (int i = 0; i < 4; ++i) {
            CRect rc = strip.GetItem(i)->GetRect();
            EXPECT_EQ(rc.top, c.tops[i]) << c.selected << " item " << i;
            EXPECT_EQ(rc.Height(), h) << c.selected << " item " << i;
            EXPECT_EQ(rc.left, 1);
            EXPECT_EQ(rc.right, 100);
        }
        CRect client = strip.GetClientRect();
        EXPECT_EQ(client.top, c.clientTop) << c.selected;
        EXPECT_EQ(client.bottom, c.clientBottom) << c.selected;
        EXPECT_EQ(client.left, 1) << c.selected;
        // The bars lie on both sides of the client, so no single band could hold them and the
        // header rectangle is empty.
        EXPECT_TRUE(strip.GetHeaderRect().IsRectEmpty());
    }
}

TEST(TabAppearanceSets, ThePropertyPageTabOpensIntoTheClientOnlyFromTheFirstRow)
{
    CKTKTabPaintManager paintManager;
    paintManager.m_bShowIcons = FALSE;
    // Keeps the rows where they are when the selection changes; the test needs items 0 and 3 to be
    // selected in different rows.
    paintManager.m_bKeepRowOrder = TRUE;
    paintManager.SetLayout(ktkTabLayoutMultiRow);
    paintManager.SetAppearance(PM::kAppearancePropertyPage);
    TestStrip strip(paintManager, CRect(0, 0, 120, 120));
    strip.AddItems({L"aaaaaaaaaa", L"bbbbbbbbbb", L"cccccccccc", L"dddddddddd"});
    // With a single row the case of a tab away from the client could not arise, so the test stops
    // here.
    ASSERT_GT(strip.GetRows().GetCount(), 1);
    const COLORREF face = Sys(COLOR_BTNFACE);
    for (int i : {0, 3}) {
        CKTKTabManagerItem* pItem = strip.GetItem(i);
        strip.SetCurSel(i);
        strip.Reposition();
        Canvas canvas(120, 120, kUntouched);
        // Draws this one tab without the rest of the strip, so whatever colour the canvas shows
        // comes from it alone.
        paintManager.GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), pItem);
        CRect rc = pItem->GetRect();
        // Two pixels larger at the top, left and right.
        EXPECT_NE(canvas.At(rc.left + 4, rc.top - 2), kUntouched) << i;
        EXPECT_NE(canvas.At(rc.left - 2, rc.top + 4), kUntouched) << i;
        // The right side of a rectangle is exclusive: the two added columns are rc.right and
        // rc.right + 1, while on the left they are rc.left - 1 and rc.left - 2.
        EXPECT_NE(canvas.At(rc.right + 1, rc.top + 4), kUntouched) << i;
        // The last row inside the tab's rectangle, taken four pixels in to stay clear of the
        // corner. In row 0 it is filled with the face colour, so no line parts tab and client; in
        // another row the tab leaves it undrawn.
        COLORREF bottomLine = canvas.At(rc.left + 4, rc.bottom - 1);
        if (pItem->GetItemRow() == 0)
            EXPECT_EQ(bottomLine, face) << i;
        else
            EXPECT_EQ(bottomLine, kUntouched) << i;
    }
    // Were both items in one row, the loop would have tried only one of the two branches above.
    EXPECT_NE(strip.GetItem(0)->GetItemRow(), strip.GetItem(3)->GetItemRow());
}

// Keeps the rectangle the contents of the last item were drawn in.
class ContentsPaintManager : public CKTKTabPaintManager {
public:
    // The toolkit also calls this with bDraw false, to measure without drawing; such calls must
    // not overwrite the rectangle kept from the drawing.
    int DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem, CRect rcItem, BOOL bDraw = TRUE) override
    {
        if (bDraw)
            m_rcContents = rcItem;
        return CKTKTabPaintManager::DrawSingleButton(pDC, pItem, rcItem, bDraw);
    }
    CRect m_rcContents;
};

TEST(TabAppearanceSets, ThePropertyPageTabTurnsWithItsCornersAndContentsAtEveryPosition)
{
    // grow and contents use CRect as four margins, not as a place. Both count outward from the
    // item's own rectangle, so contents can reach past the outline.
    struct Case {
        TabPosition position;
        // The selected item's rectangle grown (left, top, right, bottom)
        // for its outline, then the contents' rectangle.
        CRect grow;
        CRect contents;
        // A corner pixel and whether it is light (else dark).
        CPoint corner; // offsets from the outline's left/right, top/bottom
        bool fromRight;
        bool fromBottom;
        bool light;
    };
    // At the top and left the contents fill exactly the outline. At the bottom and right they
    // reach two pixels beyond it on the outer side: 4 against 2.
    const Case cases[] = {
        {ktkTabPositionTop, CRect(2, 2, 2, 0), CRect(2, 2, 2, 0), CPoint(1, 1), false, false, true},
        {ktkTabPositionLeft, CRect(2, 2, 0, 2), CRect(2, 2, 0, 2), CPoint(2, 2), false, true, false},
        {ktkTabPositionBottom, CRect(2, 2, 2, 2), CRect(2, 2, 2, 4), CPoint(1, 1), false, true, true},
        {ktkTabPositionRight, CRect(2, 2, 2, 2), CRect(2, 2, 4, 2), CPoint(1, 1), true, false, true},
    };
    for (const Case& c : cases) {
        // A new manager for each position keeps the last case's state out. It is declared before
        // the strip built on it and so outlives it.
        ContentsPaintManager paintManager;
        paintManager.m_bShowIcons = FALSE;
        paintManager.SetAppearance(PM::kAppearancePropertyPage);
        paintManager.SetPosition(c.position);
        TestStrip strip(paintManager, CRect(0, 0, 160, 160));
        strip.AddItems({L"aaaa", L"bbbb"});
        strip.SetCurSel(0);
        strip.Reposition();
        CKTKTabManagerItem* pItem = strip.GetItem(0);
        const CRect rc = pItem->GetRect();
        Canvas canvas(160, 160, kUntouched);
        // The set draws the outline and hands the contents to the manager's DrawSingleButton,
        // where the override notes their rectangle.
        paintManager.GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), pItem);
        const CRect outline(rc.left - c.grow.left, rc.top - c.grow.top, rc.right + c.grow.right,
                            rc.bottom + c.grow.bottom);
        EXPECT_EQ(paintManager.m_rcContents,
                  CRect(rc.left - c.contents.left, rc.top - c.contents.top, rc.right + c.contents.right,
                        rc.bottom + c.contents.bottom))
            << c.position;
        // Right and bottom are exclusive, so an offset of 1 from there is the outermost pixel,
        // while an offset of 1 from the left or top is the second one in. For the left position
        // (2, 2) from the bottom means outline.left + 2 and outline.bottom - 2.
        const int x = c.fromRight ? outline.right - c.corner.x : outline.left + c.corner.x;
        const int y = c.fromBottom ? outline.bottom - c.corner.y : outline.top + c.corner.y;
        CKTKTabPaintManagerColorSet* pColors = paintManager.GetColorSet();
        EXPECT_EQ(canvas.At(x, y),
                  c.light ? static_cast<COLORREF>(pColors->m_clr3DHighlight)
                          : static_cast<COLORREF>(pColors->m_clr3DDarkShadow))
            << c.position;
        // The inner corner facing away from the header stays undarkened.
        EXPECT_NE(canvas.At(outline.right - 2, outline.bottom - 2),
                  static_cast<COLORREF>(pColors->m_clr3DDarkShadow))
            << c.position;
    }
}

// GDI takes clip regions in device units but draws in logical ones. A region built from the tab's
// logical points would cut the tab in the wrong place once an origin is shifted, so the same tab
// is drawn plain and shifted in two ways and compared.
TEST(TabAppearanceSets, PolygonTabsClipRightUnderAViewportOrWindowOrigin)
{
    for (const int appearance : {PM::kAppearanceExcel, PM::kAppearancePropertyPage2003}) {
        CKTKTabPaintManager paintManager;
        paintManager.m_bShowIcons = FALSE;
        paintManager.SetAppearance(appearance);
        TestStrip strip(paintManager, CRect(0, 0, 160, 60));
        strip.AddItems({L"aaaa", L"bbbb"});
        strip.SetCurSel(1);
        strip.Reposition();
        CKTKTabManagerItem* pItem = strip.GetItem(1);
        Canvas plain(200, 100, kUntouched);
        paintManager.GetAppearanceSet()->DrawSingleButton(&plain.Dc(), pItem);
        Canvas viewport(200, 100, kUntouched);
        // Logical (0, 0) now lands on device (20, 10).
        viewport.Dc().SetViewportOrg(20, 10);
        paintManager.GetAppearanceSet()->DrawSingleButton(&viewport.Dc(), pItem);
        // The origin goes back to zero before the pixels are read, so that the loop below counts
        // from the canvas corner.
        viewport.Dc().SetViewportOrg(0, 0);
        Canvas window(200, 100, kUntouched);
        // Device position is logical position minus window origin, so (-20, -10) gives the same
        // shift of 20 and 10 by the other route.
        window.Dc().SetWindowOrg(-20, -10);
        paintManager.GetAppearanceSet()->DrawSingleButton(&window.Dc(), pItem);
        window.Dc().SetWindowOrg(0, 0);
        int nDrawn = 0;
        int nDifferent = 0;
        // The bounds keep the shifted reads on the canvas: x runs to 179 and y to 89, so x + 20
        // and y + 10 stop at 199 and 99.
        for (int y = 0; y + 10 < 100; ++y) {
            for (int x = 0; x + 20 < 200; ++x) {
                nDrawn += plain.At(x, y) != kUntouched ? 1 : 0;
                nDifferent += viewport.At(x + 20, y + 10) != plain.At(x, y) ? 1 : 0;
                nDifferent += window.At(x + 20, y + 10) != plain.At(x, y) ? 1 : 0;
            }
        }
        // Three empty canvases would agree as well, so the tab must really have been drawn.
        EXPECT_GT(nDrawn, 50) << appearance;
        EXPECT_EQ(nDifferent, 0) << appearance;
    }
}

TEST(TabAppearanceSets, TheSelectedStateButtonOfTheDefaultColoursIsACheckerboard)
{
    CKTKTabPaintManager paintManager;
    paintManager.SetAppearance(PM::kAppearanceStateButtons);
    // Comes after SetAppearance, which picks a colour set by itself, for the state buttons id 2;
    // the other way round the default colours would be lost.
    paintManager.SetColor(PM::kColorDefault);
    TestStrip strip(paintManager, CRect(0, 0, 200, 60));
    // Empty captions leave no text over the pixels that are checked.
    strip.AddItems({L"", L"", L""});
    strip.SetCurSel(1);
    Canvas canvas(200, 60);
    paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
    const COLORREF face = Sys(COLOR_BTNFACE);
    const COLORREF highlight = Sys(COLOR_BTNHIGHLIGHT);
    CRect rc = strip.GetItem(1)->GetRect();
    // Rows of 0x55 and 0xAA: set bits in the highlight colour.
    for (int y = rc.top + 2; y < rc.top + 6; ++y) {
        // Eight columns cover a full pattern byte, starting two pixels inside the button to miss
        // its frame.
        for (int x = rc.left + 2; x < rc.left + 10; ++x) {
            // The highest bit is the leftmost pixel, and the pattern counts from the canvas
            // origin, not from the button. In an even row x = 8 takes bit 7 of 0x55, which is 0
            // and so face, and x = 9 takes bit 6, which is 1 and so highlight; an odd row swaps
            // them.
            bool set = ((y % 2 == 0 ? 0x55 : 0xAA) >> (7 - x % 8)) & 1;
            EXPECT_EQ(canvas.At(x, y), set ? highlight : face) << x << "," << y;
        }
    }
}

// The Visual Studio colours (2008 without the Luna palettes), the 2003 ones
// the state-button look takes by itself among them, keep the plain selected
// state button: a window face in a highlight frame.
TEST(TabAppearanceSets, TheSelectedStateButtonOfTheVisualStudioColoursIsAWindowFaceInAHighlightFrame)
{
    for (int color : {PM::kColorVisualStudio2003, PM::kColorVisualStudio2005, PM::kColorVisualStudio2008,
                      PM::kColorVisualStudio2010}) {
        CKTKTabPaintManager paintManager;
        // Set before SetColor, so that the 2005 and 2008 sets are chosen with the Luna palettes
        // already off.
        paintManager.m_bDisableLunaColors = TRUE;
        paintManager.SetAppearance(PM::kAppearanceStateButtons);
        paintManager.SetColor(color);
        TestStrip strip(paintManager, CRect(0, 0, 200, 60));
        strip.AddItems({L"", L"", L""});
        strip.SetCurSel(1);
        Canvas canvas(200, 60);
        paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
        CRect rc = strip.GetItem(1)->GetRect();
        // Three pixels in is past the frame and on the face; the next two checks take opposite
        // corners of the frame, the last at minus one because right and bottom are exclusive.
        EXPECT_EQ(canvas.At(rc.left + 3, rc.top + 3), Sys(COLOR_WINDOW)) << color;
        EXPECT_EQ(canvas.At(rc.left, rc.top), Sys(COLOR_HIGHLIGHT)) << color;
        EXPECT_EQ(canvas.At(rc.right - 1, rc.bottom - 1), Sys(COLOR_HIGHLIGHT)) << color;
    }
}

TEST(TabAppearanceSets, WorkspacePartsOutsideZeroToThreeDrawNothing)
{
    CKTKTabPaintManager paintManager;
    for (BOOL staticFrame : {FALSE, TRUE}) {
        paintManager.m_bStaticFrame = staticFrame;
        // The nearest numbers on either side of the valid parts, tried with and without the static
        // frame.
        for (int part : {4, -1}) {
            Canvas canvas(20, 20, kUntouched);
            CRect rc(0, 0, 20, 20);
            paintManager.GetAppearanceSet()->DrawWorkspacePart(&canvas.Dc(), rc, part);
            // The rectangle handed over must come back unchanged, besides nothing being drawn.
            EXPECT_EQ(rc, CRect(0, 0, 20, 20));
            // An ASSERT ends the test at the first stray pixel instead of reporting up to 400 of
            // them.
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    ASSERT_EQ(canvas.At(x, y), kUntouched) << part << " " << staticFrame;
        }
    }
}

} // namespace
