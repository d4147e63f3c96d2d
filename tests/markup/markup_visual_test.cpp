// The visual tree: measure and arrange with their dirty flags, visibility,
// invalidation, hit testing and the render walk into a memory DC.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBitmap;
using markup_test::CTestBox;

// Children are numbered in markup order. The cast is unchecked, so this is only for trees made
// wholly of test boxes.
CTestBox* Child(CKTKMarkupObject* pParent, int nIndex)
{
    return static_cast<CTestBox*>(pParent->GetLogicalChild(nIndex));
}

// A red root (laid out at 100 by 100) with two 40 by 40 children, green at (10, 10)
// and blue at (30, 30), overlapping; the green one holds a 10 by 10
// white box at (5, 5).
std::string Tree(const char* lpszSecondAttributes = "")
{
    // The extra text lands inside the blue box's tag, just before it closes, so it has to consist
    // of attributes.
    return std::string("<TestBox Fill='Red'>"
                       "<TestBox Left='10' Top='10' BoxWidth='40' BoxHeight='40' Fill='#008000'>"
                       "<TestBox Left='5' Top='5' BoxWidth='10' BoxHeight='10' Fill='White'/></TestBox>"
                       "<TestBox Left='30' Top='30' BoxWidth='40' BoxHeight='40' Fill='Blue' ") +
           lpszSecondAttributes + "/></TestBox>";
}

// Draws the tree into the bitmap with either GDI or GDI+. The preference lives in the context
// shared by the tests, so it is set before the drawing context is made and put back to TRUE
// afterwards.
void Render(CKTKMarkupUIElement* pRoot, CTestBitmap& bitmap, BOOL bGdiPlus = TRUE)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    pContext->SetGdiPlusPreferred(bGdiPlus);
    CKTKMarkupDrawingContext dc(pContext, bitmap.GetDC());
    pRoot->Render(&dc);
    pContext->SetGdiPlusPreferred(TRUE);
}

TEST(MarkupVisual, TheRenderWalkPaintsChildrenOverParentsAtTheirOffsets)
{
    BuildResult built = Build(Tree());
    ASSERT_TRUE(built.root) << built.error;
    built.root->Arrange({0, 0, 100, 100});
    for (BOOL bGdiPlus : {FALSE, TRUE}) {
        // Larger than the 100 by 100 root, so that the pixel at (110, 110) can show that nothing
        // is painted beyond it.
        CTestBitmap bitmap(120, 120, RGB(0, 0, 0));
        Render(built.root.Get(), bitmap, bGdiPlus);
        // Offsets add up: the white box is at 5 within green's 10, so it starts at 15 and (12, 12)
        // is still green. (40, 40) lies in both children and shows blue, the later one. Blue
        // covers 30 to 69, hence red again at 70.
        const struct {
            int x;
            int y;
            COLORREF clr;
        } pixels[] = {{5, 5, RGB(255, 0, 0)},     {12, 12, RGB(0, 128, 0)}, {15, 15, RGB(255, 255, 255)},
                      {40, 40, RGB(0, 0, 255)},   {69, 69, RGB(0, 0, 255)}, {70, 70, RGB(255, 0, 0)},
                      {110, 110, RGB(0, 0, 0)}};
        for (const auto& pixel : pixels)
            EXPECT_EQ(pixel.clr, bitmap.GetPixel(pixel.x, pixel.y)) << pixel.x << (bGdiPlus ? " GDI+" : " GDI");
    }
}

TEST(MarkupVisual, HitTestsPreferLaterChildrenAndExcludeRightAndBottomEdges)
{
    BuildResult built = Build(Tree());
    ASSERT_TRUE(built.root) << built.error;
    built.root->Arrange({0, 0, 100, 100});
    CTestBox* pGreen = Child(built.root.Get(), 0);
    CTestBox* pBlue = Child(built.root.Get(), 1);
    // Green covers 10 to 49, so x = 49 hits it while x = 50 falls through to the root. (35, 35) is
    // in both children and goes to blue, the later one; (20, 20) goes to the white box nested in
    // green. The root ends at 99, so 100 hits nothing.
    const struct {
        int x;
        int y;
        CKTKMarkupInputElement* pExpected;
    } cases[] = {
        {35, 35, pBlue}, {20, 20, Child(pGreen, 0)}, {49, 12, pGreen}, {50, 12, built.root.Get()},
        {0, 0, built.root.Get()}, {99, 99, built.root.Get()}, {100, 50, nullptr}, {50, 100, nullptr},
        {-1, 5, nullptr},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.pExpected, built.root->InputHitTest(entry.x, entry.y)) << entry.x << "," << entry.y;
}

TEST(MarkupVisual, CollapsedAndHiddenElements)
{
    const struct {
        const char* lpszVisibility;
        bool bTakesSpace;
    } cases[] = {{"Collapsed", false}, {"Hidden", true}};
    for (const auto& entry : cases) {
        BuildResult built = Build("<TestBox><TestBox Left='5' Top='5' BoxWidth='10' BoxHeight='10' Visibility='" +
                                  std::string(entry.lpszVisibility) + "'/></TestBox>");
        ASSERT_TRUE(built.root) << built.error;
        CKTKMarkupDrawingContext measure(markup_test::GetContext());
        // The largest int as available size puts no limit on the measurement.
        built.root->Measure(&measure, 2147483647, 2147483647);
        CTestBox* pChild = Child(built.root.Get(), 0);
        EXPECT_EQ(entry.bTakesSpace ? 10 : 0, pChild->GetDesiredSize().cx) << entry.lpszVisibility;
        built.root->Arrange({0, 0, 50, 50});
        EXPECT_EQ(entry.bTakesSpace ? 1 : 0, pChild->m_nArrangeCount) << entry.lpszVisibility;
        // (7, 7) is inside the place the child asks for, 5 to 14, but in both cases the hit goes
        // to the root behind it.
        EXPECT_EQ(built.root.Get(), built.root->InputHitTest(7, 7)) << entry.lpszVisibility;
        CTestBitmap bitmap(50, 50);
        Render(built.root.Get(), bitmap);
        EXPECT_EQ(0, pChild->m_nRenderCount) << entry.lpszVisibility;
        // A child that is not drawn is still told so, exactly once for each render.
        EXPECT_EQ(1, pChild->m_nSkippedCount) << entry.lpszVisibility;
        // For the hidden child this is its width of 10 plus its offset of 5; the collapsed one was
        // never arranged, so both parts are still zero.
        EXPECT_EQ(entry.bTakesSpace ? 15 : 0, pChild->GetRenderSize().cx + pChild->GetVisualOffset().x)
            << "a collapsed element keeps its never-arranged place";
    }
}

TEST(MarkupVisual, ArrangingAnUnmeasuredElementMeasuresItFirst)
{
    BuildResult built = Build("<TestBox BoxWidth='30' BoxHeight='20'/>");
    ASSERT_TRUE(built.root) << built.error;
    auto* pRoot = static_cast<CTestBox*>(built.root.Get());
    pRoot->Arrange({0, 0, 50, 50});
    EXPECT_EQ(1, pRoot->m_nMeasureCount);
    EXPECT_EQ(30, pRoot->GetDesiredSize().cx);
    // The rectangle handed to Arrange decides the final size; the 30 the box asked for remains
    // only its desired size.
    EXPECT_EQ(50, pRoot->GetRenderSize().cx);
    pRoot->Arrange({0, 0, 50, 50});
    EXPECT_EQ(1, pRoot->m_nArrangeCount) << "nothing changed";
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    // The measurement made inside Arrange already used the 50 by 50 of its rectangle, so asking
    // again with that size is answered without measuring.
    pRoot->Measure(&dc, 50, 50);
    EXPECT_EQ(1, pRoot->m_nMeasureCount) << "same available size";
}

TEST(MarkupVisual, InvalidatingMeasureStaysLocalUnlessTheSizeChanges)
{
    BuildResult built = Build(Tree());
    ASSERT_TRUE(built.root) << built.error;
    markup_test::CTestHostWindow host(markup_test::GetContext(), 200, 200);
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    built.root->Measure(&dc, 2147483647, 2147483647);
    built.root->Arrange({0, 0, 100, 100});
    CTestBox* pBlue = Child(built.root.Get(), 1);
    auto* pRoot = static_cast<CTestBox*>(built.root.Get());
    // Later checks compare with this count, since the layout above has already measured the root.
    const int nRootMeasures = pRoot->m_nMeasureCount;

    ::ValidateRect(host.GetHwnd(), nullptr);
    // Nothing about the box has really changed, so it measures to the same size and only its own
    // place, 30 to 70 both ways, needs repainting. The window was validated just before, so the
    // update rectangle holds this change alone.
    pBlue->InvalidateMeasure();
    RECT rcUpdate{};
    ::GetUpdateRect(host.GetHwnd(), &rcUpdate, FALSE);
    // The list serves to get the address of a temporary RECT; it lives until the end of the full
    // expression, which is long enough for the call.
    EXPECT_TRUE(::EqualRect(&rcUpdate, std::initializer_list<RECT>{{30, 30, 70, 70}}.begin()));
    EXPECT_EQ(nRootMeasures, pRoot->m_nMeasureCount);

    ::ValidateRect(host.GetHwnd(), nullptr);
    const int nRedraws = host.m_nRedrawCount;
    // Going from 40 to 45 changes the desired size, so the parent has to be laid out again: the
    // root is measured once more and the whole 200 by 200 window is invalidated by a single
    // redraw.
    pBlue->SetValue(CTestBox::m_pBoxWidthProperty, new CKTKMarkupInt(45));
    ::GetUpdateRect(host.GetHwnd(), &rcUpdate, FALSE);
    EXPECT_TRUE(::EqualRect(&rcUpdate, std::initializer_list<RECT>{{0, 0, 200, 200}}.begin()));
    EXPECT_EQ(nRedraws + 1, host.m_nRedrawCount);
    EXPECT_EQ(nRootMeasures + 1, pRoot->m_nMeasureCount) << "the request climbed to the root";
}

TEST(MarkupVisual, SubtreesOutsideTheClipAreSkipped)
{
    BuildResult built = Build(Tree());
    ASSERT_TRUE(built.root) << built.error;
    built.root->Arrange({0, 0, 100, 100});
    CTestBox* pGreen = Child(built.root.Get(), 0);
    CTestBox* pBlue = Child(built.root.Get(), 1);
    CTestBitmap bitmap(100, 100);
    // The clip begins at 60. Green ends at 49 and is left out with its child, while blue reaches
    // 69 and is still drawn. SelectClipRgn works with a copy, so the region can be deleted at
    // once.
    HRGN hRgn = ::CreateRectRgn(60, 60, 100, 100);
    ::SelectClipRgn(bitmap.GetDC(), hRgn);
    ::DeleteObject(hRgn);
    Render(built.root.Get(), bitmap);
    EXPECT_EQ(1, static_cast<CTestBox*>(built.root.Get())->m_nRenderCount);
    EXPECT_EQ(0, pGreen->m_nRenderCount);
    EXPECT_EQ(1, pGreen->m_nSkippedCount);
    EXPECT_EQ(1, Child(pGreen, 0)->m_nSkippedCount) << "descendants are told too";
    EXPECT_EQ(1, pBlue->m_nRenderCount);
    // Blue covers this point and is rendered, so only the clip keeps the bitmap's white background
    // here.
    EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(40, 40)) << "nothing drawn outside the clip";
}

} // namespace
