// The GDI back end drawing into a memory DC over a 32-bit DIB.

#include "markup_test_support.h"

#include "framework/Exceptions.h"

#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDeviceContext.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupGradientBrush.h"
#include "toolkit/markup/MarkupInline.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupTextBlock.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupValues.h"
#include "toolkit/markup/MarkupVisual.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using markup_test::CTestBitmap;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Builds a brush from relative points, where 0 to 1 spans the filled rectangle. The caller owns
// the result and puts it in a CKTKMarkupPtr. RGB() leaves the top byte zero, so the opaque alpha
// is added to each stop here.
CKTKMarkupLinearGradientBrush* MakeGradient(double x1, double y1, double x2, double y2,
                                            std::initializer_list<KTK_MARKUP_GRADIENT_STOP> stops)
{
    auto* pBrush = new CKTKMarkupLinearGradientBrush;
    pBrush->SetValue(CKTKMarkupLinearGradientBrush::m_pStartPointProperty, new CKTKMarkupPoint(x1, y1));
    pBrush->SetValue(CKTKMarkupLinearGradientBrush::m_pEndPointProperty, new CKTKMarkupPoint(x2, y2));
    for (const KTK_MARKUP_GRADIENT_STOP& stop : stops)
        pBrush->GetGradientStops()->Add(new CKTKMarkupGradientStop(0xFF000000 | stop.clr, stop.dOffset));
    return pBrush;
}

// Columns of row y painted in the colour.
int CountInRow(const CTestBitmap& bitmap, int y, COLORREF clr)
{
    int n = 0;
    // Each comparison counts as 0 or 1, so the sum is the number of matching pixels.
    for (int x = 0; x < bitmap.m_nWidth; ++x)
        n += bitmap.GetPixel(x, y) == clr;
    return n;
}

TEST(MarkupGdi, FramesPaintEachSideAsABand)
{
    // The thickness is left, top, right, bottom. For (2, 1, 4, 0) the middle row crosses only the
    // left and right bands, 2 + 4 = 6 red pixels, while row 0 lies in the top band and is red for
    // all 20.
    const struct {
        CKTKMarkupThickness thickness;
        int nRedInMiddleRow;
        int nRedInTopRow;
    } cases[] = {
        {CKTKMarkupThickness(3, 0, 0, 0), 3, 3},
        {CKTKMarkupThickness(2, 1, 4, 0), 6, 20},
        {CKTKMarkupThickness(0), 0, 0},
    };
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> red(new CKTKMarkupSolidColorBrush(kRed));
    for (const auto& entry : cases) {
        CTestBitmap bitmap(20, 20);
        CKTKMarkupDeviceContext dc(bitmap.GetDC(), nullptr);
        dc.DrawFrame({0, 0, 20, 20}, red.Get(), &entry.thickness);
        EXPECT_EQ(entry.nRedInMiddleRow, CountInRow(bitmap, 10, kRed)) << entry.thickness.left;
        EXPECT_EQ(entry.nRedInTopRow, CountInRow(bitmap, 0, kRed)) << entry.thickness.left;
        // The left band is 3 wide and there is no bottom band, so red at (2, 19) shows that the
        // side runs down to the last row.
        if (entry.thickness.left == 3) {
            EXPECT_EQ(kRed, bitmap.GetPixel(2, 19));
        }
    }
}

TEST(MarkupGdi, AZeroStrokeFillsWithoutOutline)
{
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> red(new CKTKMarkupSolidColorBrush(kRed));
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> blue(new CKTKMarkupSolidColorBrush(RGB(0, 0, 255)));
    const POINT square[] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}};
    // A GDI pen of width 0 still draws a line one pixel wide, so a zero thickness has to mean no
    // pen at all. Pixel (2, 10) lies on the left edge: red from the fill at 0, blue from the
    // outline at 1.
    for (int nThickness : {0, 1}) {
        CTestBitmap bitmap(20, 20);
        CKTKMarkupDeviceContext dc(bitmap.GetDC(), nullptr);
        CKTKMarkupStrokeStyle stroke;
        stroke.nStrokeThickness = nThickness;
        stroke.pStrokeBrush = blue.Get();
        dc.DrawPolygon(square, 4, &stroke, red.Get());
        EXPECT_EQ(kRed, bitmap.GetPixel(10, 10));
        EXPECT_EQ(nThickness ? RGB(0, 0, 255) : kRed, bitmap.GetPixel(2, 10)) << nThickness;
    }
}

TEST(MarkupGdi, GradientFills)
{
    // The top row of "vertical" keeps 0.9 of the first stop: 200, 100, 250 become 180, 90, 225.
    // Columns sample at x itself, so column 9 of "horizontal" is at t 0.9 and gives 90. One stop
    // fills with its colour wherever it sits; no stops, or a start equal to the end, paint nothing
    // and leave the bitmap white.
    const struct {
        const char* lpszName;
        CKTKMarkupLinearGradientBrush* pBrush;
        COLORREF clrTop;
        COLORREF clrBottom;
        COLORREF clrTopRight;
    } cases[] = {
        // Row y samples at y + 1: the top row at t 0.1, the bottom one at 1.0.
        {"vertical", MakeGradient(0, 0, 0, 1, {{RGB(200, 100, 250), 0.0}, {RGB(0, 0, 0), 1.0}}), RGB(180, 90, 225),
         RGB(0, 0, 0), RGB(180, 90, 225)},
        {"one stop", MakeGradient(0, 0, 1, 1, {{RGB(10, 20, 30), 0.3}}), RGB(10, 20, 30), RGB(10, 20, 30),
         RGB(10, 20, 30)},
        {"start is end", MakeGradient(0.5, 0.5, 0.5, 0.5, {{kRed, 0.0}, {RGB(0, 0, 255), 1.0}}), kWhite, kWhite,
         kWhite},
        {"horizontal", MakeGradient(0, 0, 1, 0, {{RGB(0, 0, 0), 0.0}, {RGB(100, 100, 100), 1.0}}), RGB(0, 0, 0),
         RGB(0, 0, 0), RGB(90, 90, 90)},
        {"no stops", MakeGradient(0, 0, 0, 1, {}), kWhite, kWhite, kWhite},
    };
    for (const auto& entry : cases) {
        // The table holds bare pointers, and each brush is owned from here to the end of its row.
        CKTKMarkupPtr<CKTKMarkupLinearGradientBrush> brush(entry.pBrush);
        CTestBitmap bitmap(10, 10);
        CKTKMarkupDeviceContext dc(bitmap.GetDC(), nullptr);
        dc.FillRectangle({0, 0, 10, 10}, brush.Get());
        EXPECT_EQ(entry.clrTop, bitmap.GetPixel(0, 0)) << entry.lpszName;
        EXPECT_EQ(entry.clrBottom, bitmap.GetPixel(0, 9)) << entry.lpszName;
        EXPECT_EQ(entry.clrTopRight, bitmap.GetPixel(9, 0)) << entry.lpszName;
    }
}

// An offset written with more digits than a double holds is the largest
// double: the first stop's colour runs across the whole fill in both back
// ends.
TEST(MarkupGdi, AGradientOffsetPastADoubleDrawsAsFarAway)
{
    // The offset is a 1 with 309 zeros, past the largest double of about 1.8e308. The fill only
    // reaches t 1, a vanishing part of the way to the blue stop, so no pixel moves visibly from
    // red.
    CKTKMarkupContext* pContext = markup_test::GetContext();
    markup_test::BuildResult built = markup_test::Build(
        "<Border Width='10' Height='10'><Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='1,0'>"
        "<GradientStop Offset='0' Color='Red'/><GradientStop Offset='1" + std::string(309, '0') +
        "' Color='Blue'/></LinearGradientBrush></Border.Background></Border>");
    ASSERT_TRUE(built.root) << built.error;
    for (BOOL bGdiPlus : {FALSE, TRUE}) {
        // The preference is set before the drawing context is made, so that each pass draws the
        // same tree through the other back end.
        pContext->SetGdiPlusPreferred(bGdiPlus);
        CTestBitmap bitmap(10, 10);
        CKTKMarkupDrawingContext dc(pContext, bitmap.GetDC());
        // The tree is measured, arranged and then rendered, since each step uses what the one
        // before it worked out.
        built.root->Measure(&dc, 10, 10);
        built.root->Arrange({0, 0, 10, 10});
        built.root->Render(&dc);
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(kRed, bitmap.GetPixel(x, 5)) << x << (bGdiPlus ? " GDI+" : " GDI");
    }
    // Later tests get their context from the same function, so the preference is not left at GDI
    // from the loop's first or last pass.
    pContext->SetGdiPlusPreferred(TRUE);
}

TEST(MarkupGdi, AGradientPaintsOnlyInsideTheClip)
{
    CKTKMarkupPtr<CKTKMarkupLinearGradientBrush> brush(
        MakeGradient(0, 0, 1, 1, {{RGB(0, 0, 0), 0.0}, {RGB(0, 0, 200), 1.0}}));
    CTestBitmap bitmap(10, 10);
    CKTKMarkupDeviceContext dc(bitmap.GetDC(), nullptr);
    // The clip starts at x 5, so of two neighbours in row 4 the pixel at 4 stays white and the one
    // at 5 takes the gradient, although the fill covers the whole bitmap.
    dc.IntersectClip({5, 0, 10, 10});
    dc.FillRectangle({0, 0, 10, 10}, brush.Get());
    EXPECT_EQ(kWhite, bitmap.GetPixel(4, 4));
    EXPECT_NE(kWhite, bitmap.GetPixel(5, 4));
}

TEST(MarkupGdi, SettingNoFontRestoresTheFontBeforeTheFirst)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    LOGFONTW logFont = pContext->GetDefaultFont();
    logFont.lfHeight = -11;
    CKTKMarkupPtr<CKTKMarkupFont> first(pContext->GetFont(logFont));
    logFont.lfHeight = -20;
    CKTKMarkupPtr<CKTKMarkupFont> second(pContext->GetFont(logFont));
    // With one handle for both fonts the checks below could not tell the second font from the
    // first.
    ASSERT_NE(first->GetHandle(), second->GetHandle());

    CTestBitmap bitmap(4, 4);
    // Read before the device context selects anything, as this is the font that must be back at
    // the end.
    HGDIOBJ hOriginal = ::GetCurrentObject(bitmap.GetDC(), OBJ_FONT);
    CKTKMarkupDeviceContext dc(bitmap.GetDC(), nullptr);
    dc.SetFont(first.Get());
    dc.SetFont(second.Get());
    EXPECT_EQ(second->GetHandle(), ::GetCurrentObject(bitmap.GetDC(), OBJ_FONT));
    // Two fonts were set in turn. Going back one step would select the first of them; the DC must
    // get the font it had before either.
    dc.SetFont(nullptr);
    EXPECT_EQ(hOriginal, ::GetCurrentObject(bitmap.GetDC(), OBJ_FONT));
}

TEST(MarkupGdi, SavedClipsComeBack)
{
    CTestBitmap bitmap(10, 10);
    CKTKMarkupDeviceContext dc(bitmap.GetDC(), nullptr);
    // A DC without a clip region has nothing to copy, so a marker stands in for a region handle.
    // Restoring the marker later means removing the clip, which differs from restoring an empty
    // region that would hide everything.
    HRGN hNone = dc.SaveClip();
    EXPECT_EQ(KTK_MARKUP_NOCLIPREGION, hNone);
    dc.IntersectClip({2, 2, 5, 5});
    HRGN hSaved = dc.SaveClip();
    ASSERT_NE(KTK_MARKUP_NOCLIPREGION, hSaved);
    // The clip narrows from 2..5, 3 wide, to 3..4, 1 wide. Restoring the saved region has to bring
    // back the width 3, which intersecting alone could not do.
    dc.IntersectClip({3, 3, 4, 4});
    RECT rc{};
    dc.GetClipBox(&rc);
    EXPECT_EQ(1, rc.right - rc.left);
    dc.RestoreClip(hSaved);
    dc.GetClipBox(&rc);
    EXPECT_EQ(3, rc.right - rc.left);
    dc.RestoreClip(hNone);
    // GetClipRgn copies into a region that must already exist. It returns 0 when the DC has no
    // clip region and 1 when it has one, so 0 is a stronger check than a clip box that happens to
    // cover the bitmap.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, ::GetClipRgn(bitmap.GetDC(), hRgn)) << "no clip region left";
    ::DeleteObject(hRgn);
    dc.GetClipBox(&rc);
    EXPECT_EQ(10, rc.right - rc.left);
}

// The rightmost column with a pixel that is not white, or -1.
int RightmostInk(const CTestBitmap& bitmap)
{
    // Columns are searched from the right, so the first one with any ink is the answer and the
    // rest need no look.
    for (int x = bitmap.m_nWidth - 1; x >= 0; --x) {
        for (int y = 0; y < bitmap.m_nHeight; ++y) {
            if (bitmap.GetPixel(x, y) != kWhite)
                return x;
        }
    }
    return -1;
}

TEST(MarkupGdi, ASeparateAttributeDcPlacesTheCharacters)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    LOGFONTW logFont = pContext->GetDefaultFont();
    // The heights are 12 and 36, so the large font's cells are about three times as wide as the
    // small one's.
    logFont.lfHeight = -12;
    CKTKMarkupPtr<CKTKMarkupFont> small(pContext->GetFont(logFont));
    logFont.lfHeight = -36;
    CKTKMarkupPtr<CKTKMarkupFont> large(pContext->GetFont(logFont));
    const RECT rc{0, 0, 400, 40};

    // The reference drawing: with no attribute DC, the small font both draws the characters and
    // spaces them.
    CTestBitmap plain(400, 40);
    ::SelectObject(plain.GetDC(), small->GetHandle());
    CKTKMarkupDeviceContext(plain.GetDC(), nullptr).DrawTextLine(L"mm mm", 5, &rc);

    CTestBitmap spaced(400, 40);
    // This bitmap is only measured with, not drawn on, so its size does not matter.
    CTestBitmap attributes(4, 4);
    ::SelectObject(spaced.GetDC(), small->GetHandle());
    ::SelectObject(attributes.GetDC(), large->GetHandle());
    CKTKMarkupDeviceContext(spaced.GetDC(), attributes.GetDC()).DrawTextLine(L"mm mm", 5, &rc);
    SIZE extent{};
    ::GetTextExtentPoint32W(attributes.GetDC(), L"mm mm", 5, &extent);

    ASSERT_GT(RightmostInk(plain), 0);
    // About three times the width is expected; asking for more than twice leaves room for rounding
    // in the font's widths.
    EXPECT_GT(RightmostInk(spaced), RightmostInk(plain) * 2) << "laid out in the larger font's cells";
    // The last small letter fills only part of its large cell, so the ink ends before the full
    // extent of the text in the large font.
    EXPECT_LT(RightmostInk(spaced), extent.cx);
}

TEST(MarkupGdi, RoundedShapesStayInsideTheirRectangle)
{
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> red(new CKTKMarkupSolidColorBrush(kRed));
    // There are two radii for each of the four corners, all 5 here.
    const double radii[8] = {5, 5, 5, 5, 5, 5, 5, 5};
    CTestBitmap bitmap(30, 30);
    CKTKMarkupDeviceContext dc(bitmap.GetDC(), nullptr);
    dc.FillRoundedRectangle({5, 5, 25, 25}, red.Get(), radii);
    EXPECT_EQ(kRed, bitmap.GetPixel(15, 15));
    EXPECT_EQ(kWhite, bitmap.GetPixel(5, 5)) << "the corner is rounded off";
    // Row 26 is below the exclusive bottom edge of 25, so paint there would mean that the shape
    // grew out of its rectangle.
    EXPECT_EQ(kWhite, bitmap.GetPixel(15, 26));
}

// Takes GDI objects for its lifetime until the system refuses one, or up
// to a bound past any per-process limit of the system's object table.
class GdiObjectsTaken {
public:
    static constexpr size_t kMaxObjects = 100000;

    GdiObjectsTaken()
    {
        while (m_taken.size() < kMaxObjects) {
            // Brushes are plain GDI objects that need no DC, and they count towards the same limit
            // as DCs do.
            HGDIOBJ hBrush = ::CreateSolidBrush(RGB(m_taken.size() & 0xFF, 0, 0));
            if (!hBrush)
                break;
            m_taken.push_back(hBrush);
        }
    }
    // Frees every brush, so GDI works again as soon as the block that holds the object ends.
    ~GdiObjectsTaken()
    {
        for (HGDIOBJ hObject : m_taken)
            ::DeleteObject(hObject);
    }
    // A copy would hold the same handles and delete them a second time.
    GdiObjectsTaken(const GdiObjectsTaken&) = delete;
    GdiObjectsTaken& operator=(const GdiObjectsTaken&) = delete;

    // The loop stops below the bound only when a brush was refused. Reaching the bound means that
    // the system still had objects to give, and the tests then skip.
    bool Exhausted() const { return m_taken.size() < kMaxObjects; }
    size_t Count() const { return m_taken.size(); }

private:
    std::vector<HGDIOBJ> m_taken;
};

// With the process's GDI objects all in use, a measuring context is refused
// as GDI refuses, instead of measuring every text as nothing.
TEST(MarkupDrawingContext, AMeasuringContextWithoutADcIsAResourceError)
{
    // The results are kept outside the block, so that the checks and their messages run after the
    // brushes are freed.
    bool bExhausted = false;
    bool bRefused = false;
    size_t nTaken = 0;
    {
        GdiObjectsTaken taken;
        bExhausted = taken.Exhausted();
        nTaken = taken.Count();
        if (bExhausted) {
            try {
                // Given no DC, the drawing context has to make one of its own to measure with, and
                // that is what fails here.
                CKTKMarkupDrawingContext dc(markup_test::GetContext());
            } catch (CResourceException* e) {
                bRefused = true;
                // These exceptions are thrown as pointers, and whoever catches one must free it
                // with Delete.
                e->Delete();
            }
        }
    }
    if (!bExhausted)
        GTEST_SKIP() << "the system gave " << GdiObjectsTaken::kMaxObjects << " brushes";
    EXPECT_TRUE(bRefused) << "after " << nTaken << " brushes";

    // The refusal must not last: with the brushes gone, a new context measures a letter as wider
    // than 0.
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    EXPECT_GT(dc.GetTextExtent(L"x", 1).cx, 0) << "measures again once objects are free";
}

// Layout that starts inside window procedures (a property set or trigger
// measuring again, an element arranged before it was measured) measures
// nothing while no DC can be had, instead of throwing into the procedure;
// it measures once objects are free.
TEST(MarkupDrawingContext, LayoutStartedWithoutADcMeasuresNothingInsteadOfThrowing)
{
    markup_test::BuildResult measured = markup_test::Build("<Border Width='30' Height='20'/>");
    markup_test::BuildResult unmeasured = markup_test::Build("<Border Width='30' Height='20'/>");
    ASSERT_TRUE(measured.root && unmeasured.root);
    // One tree is laid out while DCs can still be had, so that it has a layout to invalidate. The
    // other is left untouched, so that its first Arrange is what has to start the measuring.
    measured.root->Arrange({0, 0, 50, 50});
    bool bExhausted = false;
    bool bThrew = false;
    {
        GdiObjectsTaken taken;
        bExhausted = taken.Exhausted();
        try {
            measured.root->InvalidateMeasure();
            unmeasured.root->Arrange({0, 0, 50, 50});
        } catch (CException* e) {
            // The catch takes the base class, so any of the framework's exceptions counts as a
            // failure, not just the resource one.
            bThrew = true;
            e->Delete();
        }
    }
    if (!bExhausted)
        GTEST_SKIP() << "the system gave " << GdiObjectsTaken::kMaxObjects << " brushes";
    EXPECT_FALSE(bThrew);

    // The earlier Arrange found no DC and must not have left its empty result behind as a finished
    // measure. This one, with a new rectangle, measures the 30 by 20 of the markup.
    unmeasured.root->Arrange({0, 0, 60, 60});
    EXPECT_EQ(30, unmeasured.root->GetDesiredSize().cx);
    EXPECT_EQ(20, unmeasured.root->GetDesiredSize().cy);
}

// A nested change made while no DC can be had marks the element and every
// parent, and asks the host to lay out again: the next layout from the root
// measures the change as a tree built with it would be measured. A text
// block lays its lines out again for its run's new text, and for an element
// in one of its lines that grew. Each row runs, or is skipped when the
// system does not run out of objects, on its own.
struct NestedChange {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* before;
    const char* after;
    // A plain function pointer, so the lambdas given for it cannot capture anything and get all
    // they need from the leaf.
    void (*change)(CKTKMarkupUIElement* pLeaf);
};

// GoogleTest finds this function by the argument's type and prints the row by name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const NestedChange& change, std::ostream* pStream)
{
    *pStream << change.name;
}

class NestedChangeWithoutADc : public ::testing::TestWithParam<NestedChange> {};

TEST_P(NestedChangeWithoutADc, IsMeasuredByTheNextLayout)
{
    const NestedChange& c = GetParam();
    CKTKMarkupContext* pContext = markup_test::GetContext();
    // Two panels stand around the leaf, so a change has to be passed on by a parent that has a
    // parent itself.
    const auto nested = [](const char* leaf) {
        return std::string("<StackPanel><StackPanel>") + leaf + "</StackPanel></StackPanel>";
    };
    // Makes a drawing context of its own for each layout, so none from before is still holding a
    // DC when the objects run out.
    const auto layout = [&](CKTKMarkupUIElement* pRoot) {
        CKTKMarkupDrawingContext dc(pContext);
        pRoot->Measure(&dc, 100, 100);
        pRoot->Arrange({0, 0, 100, 100});
    };
    // Root, inner panel and leaf.
    const auto levels = [](CKTKMarkupUIElement* pRoot) {
        auto* pInner = static_cast<CKTKMarkupUIElement*>(pRoot->GetVisualChild(0));
        return std::vector<CKTKMarkupUIElement*>{pRoot, pInner,
                                                 static_cast<CKTKMarkupUIElement*>(pInner->GetVisualChild(0))};
    };
    // The host exists before the trees are built and changed, so that the request for a new layout
    // has a window to reach.
    markup_test::CTestHostWindow host(pContext);
    markup_test::BuildResult built = markup_test::Build(nested(c.before));
    markup_test::BuildResult wanted = markup_test::Build(nested(c.after));
    ASSERT_TRUE(built.root && wanted.root) << built.error << wanted.error;
    // Both trees get a full layout first. The change then meets elements that count as measured,
    // which must be marked again to be measured anew.
    layout(built.root.Get());
    layout(wanted.root.Get());
    // The first layouts may have asked for redraws already, so only an increase from here on
    // counts.
    const int nRedraws = host.m_nRedrawCount;
    bool bExhausted = false;
    {
        GdiObjectsTaken taken;
        bExhausted = taken.Exhausted();
        // Index 2 is the leaf. The change runs while no DC can be had, so it can only mark the
        // elements and leave the measuring for later.
        c.change(levels(built.root.Get())[2]);
    }
    if (!bExhausted)
        GTEST_SKIP() << "the system gave " << GdiObjectsTaken::kMaxObjects << " brushes";
    EXPECT_GT(host.m_nRedrawCount, nRedraws) << "the host is asked to lay out again";

    // The size offered is the same 100 by 100 as before, so a level that was not marked could keep
    // its old size and would differ from the tree built with the change.
    layout(built.root.Get());
    const std::vector<CKTKMarkupUIElement*> elements = levels(built.root.Get());
    const std::vector<CKTKMarkupUIElement*> elementsWanted = levels(wanted.root.Get());
    // All three levels are compared, since a leaf of the right size inside a panel of the old size
    // would mean that the marking stopped halfway up.
    for (size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elementsWanted[i]->GetDesiredSize().cx, elements[i]->GetDesiredSize().cx) << "level " << i;
        EXPECT_EQ(elementsWanted[i]->GetDesiredSize().cy, elements[i]->GetDesiredSize().cy) << "level " << i;
        EXPECT_EQ(elementsWanted[i]->GetRenderSize().cx, elements[i]->GetRenderSize().cx) << "level " << i;
    }
}

// The element of the text block's inline container at the index.
CKTKMarkupUIElement* InlineElementOf(CKTKMarkupUIElement* pBlock, int nInline)
{
    // The casts are unchecked: the block must be a TextBlock, and the inline at the index an
    // InlineUIContainer.
    return static_cast<CKTKMarkupInlineUIContainer*>(
               static_cast<CKTKMarkupTextBlock*>(pBlock)->GetInlines()->GetInline(nInline))
        ->GetChild();
}

INSTANTIATE_TEST_SUITE_P(
    MarkupDrawingContext, NestedChangeWithoutADc,
    ::testing::Values(
        NestedChange{"ABorderGrows", "<Border Width='30' Height='20'/>", "<Border Width='50' Height='20'/>",
                     [](CKTKMarkupUIElement* pLeaf) {
                         // Sets the value that the row's second markup has, Width 50, so both
                         // trees should end up with equal sizes.
                         pLeaf->SetValue(CKTKMarkupFrameworkElement::m_pWidthProperty, new CKTKMarkupInt(50));
                     }},
        NestedChange{"ATextBlocksRunGetsShorter", "<TextBlock>a longer text</TextBlock>", "<TextBlock>ab</TextBlock>",
                     [](CKTKMarkupUIElement* pLeaf) {
                         // The block's text is a single run at index 0. Its parent is the text
                         // block and not a panel, so the block has to notice the change and break
                         // its lines again.
                         static_cast<CKTKMarkupTextBlock*>(pLeaf)->GetInlines()->GetInline(0)->SetValue(
                             CKTKMarkupRun::m_pTextProperty, CKTKMarkupString::CreateValue(L"ab"));
                     }},
        NestedChange{"AnElementInATextBlocksLineGrows",
                     "<TextBlock>ab<InlineUIContainer><Border Width='30' Height='20'/></InlineUIContainer></TextBlock>",
                     "<TextBlock>ab<InlineUIContainer><Border Width='50' Height='20'/></InlineUIContainer></TextBlock>",
                     [](CKTKMarkupUIElement* pLeaf) {
                         // Inline 0 is the run "ab" and inline 1 the container. The change is made
                         // to the Border inside it, one level below the leaf that the test
                         // compares.
                         InlineElementOf(pLeaf, 1)->SetValue(CKTKMarkupFrameworkElement::m_pWidthProperty,
                                                             new CKTKMarkupInt(50));
                     }}),
    [](const ::testing::TestParamInfo<NestedChange>& info) { return std::string(info.param.name); });

} // namespace
