// The convenience functions through which the toolkit uses markup, and the
// scroll bar's thumb-drag area.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupCollection.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/markup/MarkupScrollBar.h"
#include "toolkit/markup/MarkupVisual.h"

#include <gtest/gtest.h>

namespace {

using markup_test::CTestBitmap;

// "TestFaulty": taking content or being measured, it asks a collection for
// an item past its end, as a faulty element would.
class CTestFaulty : public markup_test::CCounted<CKTKMarkupFrameworkElement> {
    DECLARE_MARKUPCLASS(CTestFaulty)

public:
    void SetContentObject(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* /*pContent*/) override
    {
        // The new collection is empty, so any index is past its end. Only an element that is given
        // content gets here, which is why "<TestFaulty/>" on its own still parses and can be used
        // to reach the fault in measuring.
        CKTKMarkupPtr<CKTKMarkupCollection> items(new CKTKMarkupCollection);
        items->GetItem(5);
    }
    SIZE MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int /*nWidth*/, int /*nHeight*/) override
    {
        CKTKMarkupPtr<CKTKMarkupCollection> items(new CKTKMarkupCollection);
        items->GetItem(-1);
        // Ten is not the answer the tests look for: they expect 0 by 0, so a size of 10 would show
        // that the bad index above went unnoticed.
        return {10, 10};
    }
};

IMPLEMENT_MARKUPCLASS(L"TestFaulty", CTestFaulty, CKTKMarkupFrameworkElement, &KTKRegisterNoMarkupProperties)

class MarkupFunctions : public ::testing::Test {
protected:
    // Each test gets its own context, so the default font and colour that one test changes do not
    // reach the next.
    void SetUp() override { m_pContext = KTKCreateMarkupContext(nullptr); }
    void TearDown() override { KTKReleaseMarkupContext(&m_pContext); }

    CKTKMarkupContext* m_pContext = nullptr;
};

TEST_F(MarkupFunctions, ParseGivesATreeOnlyForAnElementRoot)
{
    // A row gives a tree only if the text is well formed and its root is an element: a Run parses
    // as text content but is no element, and "<Border>" is never closed.
    const struct {
        const char* lpszText;
        bool bTree;
    } cases[] = {
        {"<Border Width='10'/>", true},
        {"<Run>text</Run>", false},
        {"<Border>", false},
        {"<StackPanel><Border/></StackPanel>", true},
        {"", false},
    };
    for (const auto& test : cases) {
        CKTKMarkupUIElement* pRoot = KTKParseMarkupText(m_pContext, test.lpszText);
        EXPECT_EQ(test.bTree, pRoot != nullptr) << test.lpszText;
        if (pRoot) {
            EXPECT_EQ(m_pContext, KTKGetMarkupElementContext(pRoot));
        }
        // This runs for the rows without a tree too, so releasing a pointer that is already null
        // is covered as well.
        KTKReleaseMarkupElement(&pRoot);
        EXPECT_EQ(nullptr, pRoot);
    }
    EXPECT_EQ(nullptr, KTKParseMarkupText(nullptr, "<Border/>"));
    // The cast picks the narrow overload; a bare nullptr would fit the wide one equally well and
    // not compile.
    EXPECT_EQ(nullptr, KTKParseMarkupText(m_pContext, static_cast<LPCSTR>(nullptr)));
    CKTKMarkupUIElement* pWide = KTKParseMarkupText(m_pContext, L"<Border Width='12'/>");
    ASSERT_TRUE(pWide);
    EXPECT_EQ(12, KTKMeasureMarkupElement(pWide, 100, 100).cx);
    KTKReleaseMarkupElement(&pWide);
    // The first release has set the pointer to null, so the second must do nothing rather than
    // release the tree twice.
    KTKReleaseMarkupElement(&pWide);
    EXPECT_EQ(nullptr, KTKGetMarkupElementContext(nullptr));
}

TEST_F(MarkupFunctions, MeasureAndRenderAcceptNullTrees)
{
    const SIZE sz = KTKMeasureMarkupElement(nullptr, 100, 100);
    EXPECT_EQ(0, sz.cx);
    EXPECT_EQ(0, sz.cy);

    CTestBitmap bitmap(40, 40);
    // The right and bottom edges are exclusive: 10 to 30 paints pixels 10 to 29, so (29, 29) is
    // red and (30, 30) is still white.
    const RECT rc{10, 10, 30, 30};
    KTKRenderMarkupElement(nullptr, bitmap.GetDC(), &rc);
    CKTKMarkupUIElement* pRoot = KTKParseMarkupText(m_pContext, "<Border Background='Red'/>");
    ASSERT_TRUE(pRoot);
    KTKRenderMarkupElement(pRoot, bitmap.GetDC(), &rc);
    EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(10, 10));
    EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(29, 29));
    EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(30, 30));
    KTKReleaseMarkupElement(&pRoot);
}

TEST_F(MarkupFunctions, AFaultInsideTheEngineGivesNullOrNothingAndLeaksNothing)
{
    // The count is compared with its value before the parse, not with zero, because other tests
    // may have left objects alive.
    const int nLiveBefore = markup_test::g_nLiveObjects;
    // The fault comes when the inner Border is handed to TestFaulty, while the StackPanel is
    // already built, so the half-made tree has to be released too.
    EXPECT_EQ(nullptr, KTKParseMarkupText(m_pContext, "<StackPanel><TestFaulty><Border/></TestFaulty></StackPanel>"));
    EXPECT_EQ(nullptr, KTKParseMarkupText(m_pContext, L"<TestFaulty><Border/></TestFaulty>"));
    EXPECT_EQ(nLiveBefore, markup_test::g_nLiveObjects);

    // Without content the parse succeeds, and the fault waits until MeasureOverride runs.
    CKTKMarkupUIElement* pRoot = KTKParseMarkupText(m_pContext, "<TestFaulty/>");
    ASSERT_TRUE(pRoot);
    const SIZE sz = KTKMeasureMarkupElement(pRoot, 100, 100);
    EXPECT_EQ(0, sz.cx);
    EXPECT_EQ(0, sz.cy);
    CTestBitmap bitmap(20, 20);
    const RECT rc{0, 0, 20, 20};
    KTKRenderMarkupElement(pRoot, bitmap.GetDC(), &rc);
    KTKReleaseMarkupElement(&pRoot);
    EXPECT_EQ(nLiveBefore, markup_test::g_nLiveObjects);
}

TEST_F(MarkupFunctions, DefaultFontAndColourChangeOnlyWhenGiven)
{
    // This is a copy, as GetDefaultFont is compared with it after the call that must change
    // nothing.
    const LOGFONTW before = m_pContext->GetDefaultFont();
    const COLORREF clrBefore = m_pContext->GetDefaultTextColor();
    // A null font and the colour -1 both mean "leave as it is".
    KTKSetMarkupDefaultFont(m_pContext, nullptr, static_cast<COLORREF>(-1));
    EXPECT_EQ(0, memcmp(&before, &m_pContext->GetDefaultFont(), sizeof(LOGFONTW)));
    EXPECT_EQ(clrBefore, m_pContext->GetDefaultTextColor());

    LOGFONTW logFont{};
    logFont.lfHeight = -23;
    wcscpy_s(logFont.lfFaceName, L"Tahoma");
    HFONT hFont = ::CreateFontIndirectW(&logFont);
    // The font's description is read back from the handle, so the height of -23 must still be
    // there in the context.
    KTKSetMarkupDefaultFont(m_pContext, hFont, RGB(1, 2, 3));
    EXPECT_EQ(-23, m_pContext->GetDefaultFont().lfHeight);
    EXPECT_EQ(RGB(1, 2, 3), m_pContext->GetDefaultTextColor());
    ::DeleteObject(hFont);
    KTKSetMarkupDefaultFont(nullptr, nullptr, RGB(1, 2, 3));
}

TEST(MarkupScrollBar, TheThumbDragAreaWidensTheBar)
{
    // The area grows by two thumb lengths at each end of the bar, taken from the system's metrics
    // so that the test holds at any display setting. Across the bar it grows by 128 on each side,
    // eight times the 16 of its thickness.
    const int nVertical = ::GetSystemMetrics(SM_CYVTHUMB) * 2;
    const int nHorizontal = ::GetSystemMetrics(SM_CXHTHUMB) * 2;
    const struct {
        BOOL fVert;
        RECT rcExpected;
    } cases[] = {
        // Bar from 100 to 300 along, 10 to 26 across (16 thick).
        {TRUE, {10 - 128, 100 - nVertical, 26 + 128, 300 + nVertical}},
        {FALSE, {100 - nHorizontal, 10 - 128, 300 + nHorizontal, 26 + 128}},
    };
    for (const auto& test : cases) {
        // The top and bottom fields run along the bar and the left and right ones across it,
        // whichever way it lies. The same numbers therefore serve both rows, and fVert decides
        // which pair becomes x and which y.
        SCROLLBAR_POSINFO info{};
        info.pxTop = 100;
        info.pxBottom = 300;
        info.pxLeft = 10;
        info.pxRight = 26;
        info.fVert = test.fVert;
        SCROLLBAR_TRACKINFO track{};
        track.pSBInfo = &info;
        CKTKMarkupScrollBar::CalcTrackDragRect(&track);
        EXPECT_TRUE(::EqualRect(&test.rcExpected, &track.rcTrack)) << test.fVert;
    }
    CKTKMarkupScrollBar::CalcTrackDragRect(nullptr);
}

} // namespace
