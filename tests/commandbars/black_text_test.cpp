// Arrows, lines and glyphs the looks draw in the text colour, with black text:
// black (0) is a colour there, never entry 0 of the colour table.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/OfficeTheme.h"

namespace {

// Matches neither kBlack nor kEntryZero, so pixels a draw leaves untouched count as neither ink
// nor a wrong lookup.
constexpr COLORREF kBack = RGB(1, 2, 3);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Entry 0 of the table; drawn only when a colour is read as an index.
constexpr COLORREF kEntryZero = RGB(255, 0, 255);

// Every entry black but entry 0, so all text is black.
void UseBlackText(CKTKPaintManager& look)
{
    look.RefreshMetrics();
    int indexes[CKTKPaintManager::kColorCount];
    COLORREF colors[CKTKPaintManager::kColorCount];
    for (int i = 0; i < CKTKPaintManager::kColorCount; ++i) {
        indexes[i] = i;
        // Entries 1 to kColorCount - 1 all become 0, the same value as literal black. Magenta can
        // therefore come only from a lookup of entry 0, which is what the tests count.
        colors[i] = i == 0 ? kEntryZero : kBlack;
    }
    look.SetColors(CKTKPaintManager::kColorCount, indexes, colors);
    // Nearly white on purpose: if the floating customize arrow were drawn in the caption text
    // colour instead of the text colour, its ink point would not be black.
    look.m_clrFloatingCaptionText.SetCustomValue(RGB(250, 250, 250));
}

// Sets the selected state directly through the inherited member, so a test needs no mouse or
// tracking to get a selected control.
class SelectableControl : public CKTKControl {
public:
    void Select(int nSelected) { m_nSelected = nSelected; }
};

// The using-declarations publish the two draw methods, so a test can call each alone instead of
// drawing a whole control.
class ExposedOfficeTheme : public CKTKOfficeTheme {
public:
    using CKTKOfficeTheme::DrawControlPopupGlyph;
    using CKTKOfficeTheme::DrawSplitButtonPopup;
};

// Counts exact matches only, adding 0 or 1 per pixel. A pixel blended between two colours counts
// for neither.
int CountOf(const Canvas& canvas, COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            n += canvas.At(x, y) == clr;
    return n;
}

TEST(BlackText, ArrowsAndLinesAreDrawnInTheTextColour)
{
    CKTKDefaultTheme classic;
    ExposedOfficeTheme office;
    UseBlackText(classic);
    UseBlackText(office);
    CKTKCommandBar bar{ktkBarTypeNormal};
    SelectableControl control;
    control.SetParent(&bar);
    // 11 wide and 22 high, with x = 15 as its middle column. The ink points of the special
    // controls below follow from this rectangle and must move with it.
    control.SetRect(CRect(10, 10, 21, 32));

    // The cases share the bar and the control and run in order, so each draw function sets the
    // state it needs and undoes what would disturb the next. A negative ink.x means that no single
    // pixel is checked.
    struct Case {
        const char* name;
        std::function<void(CDC*)> draw;
        CPoint ink;
    };
    const Case cases[] = {
        {"tool-bar expand, horizontal",
         [&](CDC* pDC) {
             // The position of the bar decides which way the arrow is laid out: at the top its ink
             // is checked at (15, 26), at the left side at (15, 15).
             bar.SetPosition(ktkBarTop);
             classic.DrawSpecialControl(pDC, ktkSpecialToolBarExpand, &control, &bar, TRUE, 0);
         },
         {15, 26}},
        {"tool-bar expand, vertical",
         [&](CDC* pDC) {
             bar.SetPosition(ktkBarLeft);
             classic.DrawSpecialControl(pDC, ktkSpecialToolBarExpand, &control, &bar, TRUE, 0);
         },
         {15, 15}},
        {"floating customize, selected",
         [&](CDC* pDC) {
             bar.SetPosition(ktkBarFloating);
             control.Select(1);
             classic.DrawSpecialControl(pDC, ktkSpecialFloatingCustomize, &control, &bar, TRUE, 0);
             // Cleared again so that the cases after this one draw an unselected control.
             control.Select(0);
         },
         {15, 20}},
        {"expand arrow, horizontal",
         [&](CDC* pDC) { classic.DrawExpandArrow(pDC, &control, 20, 20, FALSE, FALSE, TRUE, FALSE); },
         {20, 20}},
        {"expand arrow, vertical",
         [&](CDC* pDC) { classic.DrawExpandArrow(pDC, &control, 20, 20, FALSE, FALSE, TRUE, TRUE); },
         {21, 20}},
        {"flat popup glyph",
         [&](CDC* pDC) {
             bar.SetPosition(ktkBarTop);
             // The glyph is drawn for a popup control; the type goes back to button afterwards
             // because the control is shared.
             control.SetType(ktkControlPopup);
             office.DrawControlPopupGlyph(pDC, &control);
             control.SetType(ktkControlButton);
         },
         {11, 21}},
        {"flat disabled split line",
         [&](CDC* pDC) {
             control.SetType(ktkControlSplitButtonPopup);
             // The disabled line is the one under test. Its case gives no ink point, so only the
             // two counts over the whole canvas apply to it.
             control.SetEnabled(FALSE);
             office.DrawSplitButtonPopup(pDC, &control);
             control.SetEnabled(TRUE);
             control.SetType(ktkControlButton);
         },
         {-1, -1}},
    };
    for (const Case& c : cases) {
        // A new canvas for each case, so ink left by one draw cannot satisfy the check of the
        // next.
        Canvas canvas(40, 40, kBack);
        c.draw(&canvas.Dc());
        EXPECT_EQ(CountOf(canvas, kEntryZero), 0) << c.name;
        // Needed beside the check for magenta: a method that draws nothing would pass that one.
        EXPECT_GT(CountOf(canvas, kBlack), 0) << c.name;
        if (c.ink.x >= 0) {
            EXPECT_EQ(canvas.At(c.ink.x, c.ink.y), kBlack) << c.name;
        }
    }
}

// kBlack and the literal 0 have the same value and differ only in type, COLORREF against int. Each
// helper must tell them apart by type: the first is black itself, the second looks up entry 0 and
// gives magenta.
TEST(BlackText, TheHelpersTakeAnIndexOrAColour)
{
    CKTKDefaultTheme look;
    UseBlackText(look);
    // UseBlackText puts no white into the table, so a white pixel can come only from the literal
    // passed in.
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    struct Case {
        const char* name;
        std::function<void(CDC*)> draw;
        // A point well inside the shape, away from rounded edges. At y = 4 the triangle spans
        // about x = 3.7 to 10.3, so (7, 4) is filled however its sides are rounded. The lines are
        // probed between their ends for the same reason.
        CPoint at;
        COLORREF expected;
    };
    const Case cases[] = {
        {"triangle, colour 0", [&](CDC* pDC) { look.FillTriangle(pDC, {2, 2}, {12, 2}, {7, 8}, kBlack); }, {7, 4},
         kBlack},
        {"triangle, index 0", [&](CDC* pDC) { look.FillTriangle(pDC, {2, 2}, {12, 2}, {7, 8}, 0); }, {7, 4},
         kEntryZero},
        {"triangle, literal above the table", [&](CDC* pDC) { look.FillTriangle(pDC, {2, 2}, {12, 2}, {7, 8}, kWhite); },
         {7, 4}, kWhite},
        {"horizontal line, colour 0", [&](CDC* pDC) { look.HorizontalLine(pDC, 2, 5, 10, kBlack); }, {4, 5}, kBlack},
        {"horizontal line, index 0", [&](CDC* pDC) { look.HorizontalLine(pDC, 2, 5, 10, 0); }, {4, 5}, kEntryZero},
        {"vertical line, colour 0", [&](CDC* pDC) { look.VerticalLine(pDC, 5, 2, 10, kBlack); }, {5, 4}, kBlack},
        {"vertical line, index 0", [&](CDC* pDC) { look.VerticalLine(pDC, 5, 2, 10, 0); }, {5, 4}, kEntryZero},
        {"slanted line, colour 0", [&](CDC* pDC) { look.DrawLine(pDC, 2, 2, 10, 10, kBlack); }, {5, 5}, kBlack},
        {"slanted line, index 0", [&](CDC* pDC) { look.DrawLine(pDC, 2, 2, 10, 10, 0); }, {5, 5}, kEntryZero},
    };
    for (const Case& c : cases) {
        Canvas canvas(16, 16, kBack);
        c.draw(&canvas.Dc());
        EXPECT_EQ(canvas.At(c.at.x, c.at.y), c.expected) << c.name;
    }
}

// Where exactly a glyph puts its pixels is not fixed here, so these cases count colours over the
// canvas instead of probing one point.
TEST(BlackText, TheFlatLooksGlyphsTakeAnIndexOrAColour)
{
    CKTKOfficeTheme look;
    UseBlackText(look);
    struct Case {
        const char* name;
        std::function<void(CDC*)> draw;
        COLORREF expected;
    };
    const Case cases[] = {
        {"check mark, colour 0", [&](CDC* pDC) { look.DrawCheckMark(pDC, CRect(0, 0, 20, 20), TRUE, kBlack); },
         kBlack},
        {"check mark, index 0", [&](CDC* pDC) { look.DrawCheckMark(pDC, CRect(0, 0, 20, 20), TRUE, 0); },
         kEntryZero},
        {"check dot, colour 0", [&](CDC* pDC) { look.DrawCheckDot(pDC, CRect(0, 0, 20, 20), TRUE, kBlack); }, kBlack},
        {"check dot, index 0", [&](CDC* pDC) { look.DrawCheckDot(pDC, CRect(0, 0, 20, 20), TRUE, 0); }, kEntryZero},
        {"drop-down glyph, colour 0", [&](CDC* pDC) { look.DrawDropDownGlyph(pDC, CRect(0, 0, 16, 20), kBlack); },
         kBlack},
        {"drop-down glyph, index 0", [&](CDC* pDC) { look.DrawDropDownGlyph(pDC, CRect(0, 0, 16, 20), 0); },
         kEntryZero},
        {"smooth circle, colour 0", [&](CDC* pDC) { look.FillSmoothCircle(pDC, CRect(2, 2, 14, 14), kBlack, kBlack); },
         kBlack},
        {"smooth circle, index 0", [&](CDC* pDC) { look.FillSmoothCircle(pDC, CRect(2, 2, 14, 14), 0, 0); },
         kEntryZero},
    };
    for (const Case& c : cases) {
        Canvas canvas(20, 20, kBack);
        c.draw(&canvas.Dc());
        // The colour that would show the argument was taken the wrong way: magenta when black is
        // expected, black when entry 0 is. Blended edge pixels are a third colour and count for
        // neither.
        const COLORREF other = c.expected == kBlack ? kEntryZero : kBlack;
        EXPECT_GT(CountOf(canvas, c.expected), 0) << c.name;
        EXPECT_EQ(CountOf(canvas, other), 0) << c.name;
    }
}

TEST(BlackText, TheFlatMenusCheckMarkIsBlackOnItsLightFill)
{
    CKTKOfficeTheme look;
    // UseBlackText is not called here, so the mark has to come out black under the look's own
    // colours.
    look.RefreshMetrics();
    CKTKPopupBar popup;
    CKTKControl* pItem = popup.GetControls()->AddByType(ktkControlButton, 0);
    pItem->SetCaption(L"Ruler");
    // Without the checked state the item would have no mark to find.
    pItem->SetChecked(1);
    pItem->SetRect(CRect(0, 0, 160, 24));
    Canvas canvas(160, 24, kBack);
    look.DrawControlInPopup(&canvas.Dc(), pItem, TRUE);
    // Within the check box, left of the caption.
    const int xBoxEnd = look.m_nPopupBarTextPadding / 2 + std::max(20, look.m_nTextHeight + 4);
    // Only columns left of xBoxEnd are counted, since a caption drawn in black would otherwise
    // pass the test without any mark. The box part of that limit is at least 20 wide and grows
    // with the font: a text height of 19 gives 23.
    int nBlack = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < xBoxEnd; ++x)
            nBlack += canvas.At(x, y) == kBlack;
    EXPECT_GT(nBlack, 0);
}

} // namespace
