// The toolkit's own markup texts as the engine's integration corpus: each
// builds, lays out and draws through both back ends, the two back ends
// give the same gradients, and system-colour brushes take the system's
// colours.

#include "markup_corpus.h"
#include "markup_test_support.h"

#include "toolkit/markup/MarkupDrawingContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CorpusText;
using markup_test::CTestBitmap;

// Markup texts become element trees, are drawn into memory bitmaps and are judged by the pixels
// read back. Draw is the shared step: it puts the context in one back end, lays out and renders,
// then restores the earlier choice. Bitmaps start out magenta, so a pixel of another colour counts
// as painted. The tests count such pixels, compare two bitmaps of one tree, or read a single
// pixel.
constexpr COLORREF kBackdrop = RGB(255, 0, 255);

// Lays the tree out into the bitmap's size and draws it through GDI+ or
// GDI.
void Draw(CKTKMarkupUIElement* pRoot, CTestBitmap& bitmap, BOOL bGdiPlus)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    // The choice of back end is state of the context, so it is put back at the end; otherwise one
    // case's setting would leak into the next user of that context.
    const BOOL bWasGdiPlus = pContext->IsGdiPlusPreferred();
    pContext->SetGdiPlusPreferred(bGdiPlus);
    {
        // The inner block ends the drawing context before the preference changes back and before a
        // caller reads pixels.
        CKTKMarkupDrawingContext dc(pContext, bitmap.GetDC());
        pRoot->Measure(&dc, bitmap.m_nWidth, bitmap.m_nHeight);
        pRoot->Arrange({0, 0, bitmap.m_nWidth, bitmap.m_nHeight});
        pRoot->Render(&dc);
    }
    pContext->SetGdiPlusPreferred(bWasGdiPlus);
}

int CountChanged(const CTestBitmap& bitmap)
{
    int nChanged = 0;
    for (int y = 0; y < bitmap.m_nHeight; ++y) {
        for (int x = 0; x < bitmap.m_nWidth; ++x)
            nChanged += bitmap.GetPixel(x, y) != kBackdrop;
    }
    return nChanged;
}

TEST(MarkupCorpus, EveryTextBuildsAndDrawsThroughBothBackEnds)
{
    // The counts stand beside bare pointers and must match the arrays' sizes: a larger one would
    // read past the end, and a smaller one would skip texts, which the total of 39 below catches.
    const struct {
        const CorpusText* pTexts;
        int nCount;
    } corpora[] = {{markup_test::kFrameCorpus, 12}, {markup_test::kRibbonCorpus, 27}};
    int nTexts = 0;
    for (const auto& corpus : corpora) {
        for (int i = 0; i < corpus.nCount; ++i) {
            const CorpusText& text = corpus.pTexts[i];
            BuildResult built = Build(text.lpszText);
            ASSERT_TRUE(built.root) << text.lpszUse << ": " << std::string(built.error.begin(), built.error.end());
            ++nTexts;
            // One tree is laid out four times, at two sizes through two back ends, so a layout
            // left over from the smaller size would show in the larger one.
            for (const SIZE size : {SIZE{26, 26}, SIZE{100, 30}}) {
                for (const BOOL bGdiPlus : {FALSE, TRUE}) {
                    CTestBitmap bitmap(size.cx, size.cy, kBackdrop);
                    Draw(built.root.Get(), bitmap, bGdiPlus);
                    EXPECT_GT(CountChanged(bitmap), 0)
                        << text.lpszUse << " in " << size.cx << " by " << size.cy << (bGdiPlus ? " GDI+" : " GDI");
                }
            }
        }
    }
    EXPECT_EQ(39, nTexts);
}

TEST(MarkupCorpus, GdiAndGdiPlusDrawTheSameGradients)
{
    // The opaque gradients that fill rectangles (GDI draws rounded and
    // translucent fills in the first stop's plain colour): the caption
    // rows, the caption strips with stops outside 0 to 1 and start points
    // above the strip, and the frame captions inside their rounded frame.
    const struct {
        const CorpusText& text;
        // Right and bottom are exclusive: {6, 2, 94, 28} compares columns 6 to 93 and rows 2 to
        // 27.
        RECT rcInside;
    } cases[] = {
        {markup_test::kRibbonCorpus[13], {0, 0, 100, 29}},
        {markup_test::kRibbonCorpus[14], {0, 0, 100, 29}},
        {markup_test::kRibbonCorpus[2], {1, 0, 98, 28}},
        {markup_test::kRibbonCorpus[5], {1, 0, 98, 28}},
        {markup_test::kFrameCorpus[0], {6, 2, 94, 28}},
        {markup_test::kFrameCorpus[1], {6, 2, 94, 28}},
    };
    for (const auto& c : cases) {
        BuildResult built = Build(c.text.lpszText);
        ASSERT_TRUE(built.root) << c.text.lpszUse;
        CTestBitmap gdi(100, 30, kBackdrop);
        CTestBitmap gdiPlus(100, 30, kBackdrop);
        Draw(built.root.Get(), gdi, FALSE);
        Draw(built.root.Get(), gdiPlus, TRUE);
        int nWorst = 0;
        POINT ptWorst{};
        for (int y = c.rcInside.top; y < c.rcInside.bottom; ++y) {
            for (int x = c.rcInside.left; x < c.rcInside.right; ++x) {
                const COLORREF a = gdi.GetPixel(x, y);
                const COLORREF b = gdiPlus.GetPixel(x, y);
                for (int nShift : {0, 8, 16}) {
                    // The shifts pick red, green and blue in turn. The casts to int come before
                    // the subtraction because unsigned bytes such as 10 and 12 would wrap around
                    // instead of giving -2, whose absolute value 2 still passes.
                    const int nDiff = std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF));
                    if (nDiff > nWorst) {
                        nWorst = nDiff;
                        ptWorst = {x, y};
                    }
                }
            }
        }
        EXPECT_LE(nWorst, 2) << c.text.lpszUse << " at " << ptWorst.x << ", " << ptWorst.y;
    }
}

TEST(MarkupCorpus, SystemColourBrushesTakeTheSystemColours)
{
    const struct {
        const char* lpszMember;
        int nIndex;
    } cases[] = {
        {"ControlBrush", COLOR_BTNFACE},       {"WindowBrush", COLOR_WINDOW},
        {"ControlDarkBrush", COLOR_BTNSHADOW}, {"ControlLightLightBrush", COLOR_BTNHIGHLIGHT},
        {"HighlightBrush", COLOR_HIGHLIGHT},   {"ActiveCaptionBrush", COLOR_ACTIVECAPTION},
    };
    for (const auto& c : cases) {
        for (const BOOL bGdiPlus : {FALSE, TRUE}) {
            BuildResult built = Build(std::string("<Border Background='{x:Static SystemColors.") + c.lpszMember +
                                      "}'/>");
            ASSERT_TRUE(built.root) << c.lpszMember;
            CTestBitmap bitmap(10, 10, kBackdrop);
            Draw(built.root.Get(), bitmap, bGdiPlus);
            // The expected colour is asked of the system at run time, so no colour scheme is
            // assumed; pixel 5, 5 lies in the middle, away from the edges.
            EXPECT_EQ(::GetSysColor(c.nIndex), bitmap.GetPixel(5, 5)) << c.lpszMember << (bGdiPlus ? " GDI+" : "");
        }
    }
}

} // namespace
