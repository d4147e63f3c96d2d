// The system look keeps its markup drawings: a whole ribbon painted in
// either look is the same pixel for pixel whether the markup is drawn
// straight or copied from the cache, at every width, on the first paint, on
// repeated ones and a pixel wider, with a group highlighted or not. The cache draws again
// when the pixels under a drawing changed, and the pixels it keeps stay
// within its byte bound however many wide areas it draws. The look's texts
// that draw alike across come out of their narrow drawing as drawn
// straight, at every width, placement and background.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "canvas.h"
#include "framework/ControlBarStyles.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonMarkupCache.h"
#include "toolkit/ribbon/RibbonSystemTheme.h"
#include "toolkit/ribbon/RibbonSystemThemeMarkup.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

constexpr DWORD kCacheCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
constexpr COLORREF kCacheBackground = RGB(1, 2, 3);

// The pixels of a canvas, row by row.
std::vector<DWORD> CachedPixels(const Canvas& canvas)
{
    std::vector<DWORD> pixels;
    pixels.reserve(static_cast<size_t>(canvas.Width()) * canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            pixels.push_back(canvas.Raw(x, y) & 0xFFFFFF);
    return pixels;
}

int CountChangedPixels(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    if (a.size() != b.size())
        return -1;
    int nDifferent = 0;
    for (size_t i = 0; i < a.size(); ++i)
        nDifferent += a[i] != b[i];
    return nDifferent;
}

class RibbonMarkupCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        pRibbon->SetRibbonPaintManager(nullptr);
        AddTabs(pRibbon, 10, 5, 6);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
    }
    void TearDown() override { KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), nullptr); }

    // The image look over the test set, or the system look without one.
    CKTKRibbonPaintManager* Use(bool bSystemLook)
    {
        KTKGetResourceImages()->SetHandle(bSystemLook ? nullptr : ::GetModuleHandleW(nullptr), nullptr);
        frame.m_pCommandBars->SetPaintManager(KTKCreatePaintManagerTheme(bSystemLook ? 2 : 6));
        CKTKRibbonPaintManager* pPainter = pRibbon->GetRibbonPaintManager();
        pPainter->RefreshMetrics();
        return pPainter;
    }
    std::vector<DWORD> Paint(int nWidth, int nHeight)
    {
        Canvas canvas(nWidth, nHeight, kCacheBackground);
        pRibbon->DrawCommandBar(&canvas.Dc(), CRect(0, 0, nWidth, nHeight));
        return CachedPixels(canvas);
    }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
};

TEST_F(RibbonMarkupCacheTest, ARibbonPaintsTheSameThroughTheCacheAsStraight)
{
    for (bool bSystemLook : {false, true}) {
        CKTKRibbonPaintManager* pPainter = Use(bSystemLook);
        auto* pSystemLook = dynamic_cast<CKTKRibbonSystemTheme*>(pPainter);
        ASSERT_EQ(pSystemLook != nullptr, bSystemLook);
        for (int nWidth : {1200, 800, 400, 250}) {
            for (int nHighlighted : {-1, 1}) {
                SCOPED_TRACE(testing::Message() << (bSystemLook ? "system look" : "image look") << ", width "
                                                << nWidth << ", highlighted group " << nHighlighted);
                const int nHeight = pRibbon->CalcDockingLayout(nWidth, kCacheCommit).cy;
                ASSERT_GT(nHeight, 0);
                CKTKRibbonGroups* pGroups = pRibbon->GetSelectedTab()->GetGroups();
                pRibbon->HighlightGroup(nHighlighted < 0 ? nullptr : pGroups->GetAt(nHighlighted));
                if (pSystemLook) {
                    pSystemLook->GetMarkupCache().SetEnabled(FALSE);
                }
                const std::vector<DWORD> straight = Paint(nWidth, nHeight);
                if (pSystemLook) {
                    pSystemLook->GetMarkupCache().SetEnabled(TRUE);
                    pSystemLook->GetMarkupCache().Clear();
                }
                const std::vector<DWORD> first = Paint(nWidth, nHeight);
                const std::vector<DWORD> again = Paint(nWidth, nHeight);
                EXPECT_EQ(CountChangedPixels(straight, first), 0);
                EXPECT_EQ(CountChangedPixels(straight, again), 0);
                // A pixel wider, as while the window is sized: the drawings
                // of the width before kept.
                const int nNextHeight = pRibbon->CalcDockingLayout(nWidth + 1, kCacheCommit).cy;
                if (pSystemLook)
                    pSystemLook->GetMarkupCache().SetEnabled(FALSE);
                const std::vector<DWORD> straightNext = Paint(nWidth + 1, nNextHeight);
                if (pSystemLook)
                    pSystemLook->GetMarkupCache().SetEnabled(TRUE);
                EXPECT_EQ(CountChangedPixels(straightNext, Paint(nWidth + 1, nNextHeight)), 0);
                pRibbon->HighlightGroup(nullptr);
            }
        }
    }
}

// One markup text drawn through the cache over backgrounds that change:
// each time as drawn straight.
TEST(RibbonMarkupCache, DrawsAgainOverAnotherBackground)
{
    CKTKMarkupContext* pContext = KTKCreateMarkupContext(nullptr);
    CKTKMarkupUIElement* pElement = KTKParseMarkupText(
        pContext, L"<Border Margin='2' CornerRadius='3' BorderThickness='1' BorderBrush='#800000FF' "
                  L"Background='#40FF0000'/>");
    ASSERT_NE(pElement, nullptr);
    const CRect rc(5, 4, 45, 34);
    auto straight = [&](COLORREF clrBack) {
        Canvas canvas(50, 40, clrBack);
        KTKRenderMarkupElement(pElement, canvas.Handle(), rc);
        return CachedPixels(canvas);
    };

    CKTKRibbonMarkupCache cache;
    struct Case {
        const char* name;
        COLORREF clrBack;
    };
    const Case cases[] = {
        {"white", RGB(255, 255, 255)},
        {"white again", RGB(255, 255, 255)},
        {"grey", RGB(128, 128, 128)},
        {"white once more", RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(50, 40, c.clrBack);
        cache.Render(&canvas.Dc(), rc, pElement, 1);
        EXPECT_EQ(CountChangedPixels(CachedPixels(canvas), straight(c.clrBack)), 0);
    }

    KTKReleaseMarkupElement(&pElement);
    KTKReleaseMarkupContext(&pContext);
}

// Many wide areas, as while a window is dragged wider, then a tall one (a
// menu's background): the bytes kept and the bitmaps drawn in never pass
// their bounds, the latest drawings are kept, an area too large to keep
// alone is drawn straight, and every drawing is as drawn straight.
TEST(RibbonMarkupCache, KeepsNoMoreBytesThanItsBound)
{
    CKTKMarkupContext* pContext = KTKCreateMarkupContext(nullptr);
    CKTKMarkupUIElement* pElement = KTKParseMarkupText(
        pContext, L"<Border CornerRadius='2' BorderThickness='1' BorderBrush='#FF808080' Background='#40FF0000'/>");
    ASSERT_NE(pElement, nullptr);

    struct Case {
        const char* name;
        int cx;
        int cy;
        int nDrawings;
        bool bKept;
    };
    const Case cases[] = {
        {"caption rows 1200 wide", 1200, 30, 70, true},
        {"group rows 1200 wide", 1200, 100, 20, true},
        {"group rows 2560 wide", 2560, 100, 20, true},
        {"an area over the bound alone", 2560, 420, 2, false},
        {"a tall narrow area", 60, 900, 1, true},
    };
    CKTKRibbonMarkupCache cache;
    int nKey = 0;
    for (const Case& c : cases) {
        for (int i = 0; i < c.nDrawings; ++i) {
            SCOPED_TRACE(testing::Message() << c.name << ", drawing " << i);
            const CRect rc(CKTKRibbonMarkupCache::kReach, CKTKRibbonMarkupCache::kReach,
                           CKTKRibbonMarkupCache::kReach + c.cx - i, CKTKRibbonMarkupCache::kReach + c.cy);
            const size_t nBefore = cache.GetBytesKept();
            Canvas canvas(c.cx + 2 * CKTKRibbonMarkupCache::kReach, c.cy + 2 * CKTKRibbonMarkupCache::kReach,
                          RGB(255, 255, 255));
            cache.Render(&canvas.Dc(), rc, pElement, ++nKey);
            EXPECT_LE(cache.GetBytesKept(), CKTKRibbonMarkupCache::kMaxBytes);
            EXPECT_LE(cache.GetScratchBytes(), CKTKRibbonMarkupCache::kMaxScratchBytes);
            if (c.bKept)
                EXPECT_GT(cache.GetBytesKept(), 0u);
            else
                EXPECT_EQ(cache.GetBytesKept(), nBefore);
            if (i == 0) {
                Canvas straight(canvas.Width(), canvas.Height(), RGB(255, 255, 255));
                KTKRenderMarkupElement(pElement, straight.Handle(), rc);
                EXPECT_EQ(CountChangedPixels(CachedPixels(canvas), CachedPixels(straight)), 0);
            }
        }
    }

    KTKReleaseMarkupElement(&pElement);
    KTKReleaseMarkupContext(&pContext);
}

// The pixels of an area cx by cy: background and result.
size_t AreaBytes(int cx, int cy)
{
    return 2 * static_cast<size_t>(cx) * static_cast<size_t>(cy) * sizeof(DWORD);
}

// Backgrounds of a canvas, pixel by pixel.
DWORD PlainPixel(int, int)
{
    return 0xF0F0F0;
}
DWORD RowsPixel(int, int y)
{
    // Every row its own grey, as a row under a top-to-bottom gradient.
    return 0x010101u * static_cast<DWORD>(255 - 2 * y);
}
DWORD StripesPixel(int x, int y)
{
    // Three colours across in stripes, each row shifted: few per row.
    static constexpr DWORD kColours[] = {0xC0D0E0, 0x203040, 0x80FF80};
    return kColours[(x / 7 + y) % 3];
}
DWORD AcrossPixel(int x, int y)
{
    // A colour of its own in every column: too many to draw narrow.
    return static_cast<DWORD>(x * 0x010203 + y) & 0xFFFFFF;
}

void FillCanvas(Canvas& canvas, DWORD (*pixel)(int, int))
{
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.SetRaw(x, y, pixel(x, y));
}

// Every look text that draws alike across, at narrow and wide sizes, inside
// a canvas and against its edges (what it reaches past them reads as
// nothing), over backgrounds whose rows hold one, a few and many different
// pixels: through the cache as drawn straight. One cache serves every size
// and background of a text, so a narrow drawing kept for one is found again
// only over the same pixels.
TEST(RibbonMarkupCache, DrawsTextsAlikeAcrossNarrowAsStraight)
{
    struct Area {
        int cx;
        int cy;
        int nMargin; // from the rectangle to the canvas edge
        const char* background;
        DWORD (*pixel)(int, int);
    };
    const Area areas[] = {
        {45, 32, 4, "plain", PlainPixel},
        {61, 94, 4, "stripes", StripesPixel},
        {87, 25, 0, "rows", RowsPixel},
        {258, 35, 4, "rows", RowsPixel},
        {258, 35, 0, "stripes", StripesPixel},
        {130, 94, 4, "many across", AcrossPixel},
        {509, 101, 0, "plain", PlainPixel},
        {509, 101, 4, "rows", RowsPixel},
    };

    CKTKMarkupContext* pContext = KTKCreateMarkupContext(nullptr);
    for (int i = 0; i < ktkRibbonMarkupCount; ++i) {
        const auto nMarkup = static_cast<KTKRibbonSystemMarkup>(i);
        if (!KTKIsRibbonSystemMarkupAlikeAcross(nMarkup))
            continue;
        CKTKMarkupUIElement* pElement = KTKParseMarkupText(pContext, KTKGetRibbonSystemMarkup(nMarkup));
        ASSERT_NE(pElement, nullptr) << "text " << i;
        CKTKRibbonMarkupCache cache;
        for (const Area& area : areas) {
            SCOPED_TRACE(testing::Message() << "text " << i << ", " << area.cx << " x " << area.cy << " margin "
                                            << area.nMargin << ", " << area.background);
            const CRect rc(area.nMargin, area.nMargin, area.nMargin + area.cx, area.nMargin + area.cy);
            Canvas straight(area.cx + 2 * area.nMargin, area.cy + 2 * area.nMargin);
            FillCanvas(straight, area.pixel);
            KTKRenderMarkupElement(pElement, straight.Handle(), rc);
            Canvas cached(straight.Width(), straight.Height());
            FillCanvas(cached, area.pixel);
            cache.Render(&cached.Dc(), rc, pElement, i, TRUE);
            EXPECT_EQ(CountChangedPixels(CachedPixels(cached), CachedPixels(straight)), 0);
        }
        KTKReleaseMarkupElement(&pElement);
    }
    KTKReleaseMarkupContext(&pContext);
}

// The group row drawn wide keeps its narrow drawing beside its own, and the
// next width finds it (only the new width's drawing is added); over pixels
// too varied across, or for a text that only claims to draw alike, the
// drawing is as straight.
TEST(RibbonMarkupCache, KeepsTheNarrowDrawingForTheNextWidth)
{
    constexpr int cxNarrow = 2 * CKTKRibbonMarkupCache::kEnd + CKTKRibbonMarkupCache::kMiddle;
    constexpr int kReach = CKTKRibbonMarkupCache::kReach;
    CKTKMarkupContext* pContext = KTKCreateMarkupContext(nullptr);
    CKTKMarkupUIElement* pRow = KTKParseMarkupText(pContext, KTKGetRibbonSystemMarkup(ktkRibbonMarkupGroupRow));
    CKTKMarkupUIElement* pAcross = KTKParseMarkupText(
        pContext, L"<Border CornerRadius='3' BorderThickness='1' BorderBrush='#FF808080'><Border.Background>"
                  L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,0'><GradientStop Offset='0' Color='#FF0000FF'/>"
                  L"<GradientStop Offset='1' Color='#FFFF0000'/></LinearGradientBrush></Border.Background></Border>");
    ASSERT_NE(pRow, nullptr);
    ASSERT_NE(pAcross, nullptr);

    struct Case {
        const char* name;
        CKTKMarkupUIElement* pElement;
        DWORD (*pixel)(int, int);
        int cx;
        size_t nBytesAdded;
    };
    const int cy = 101;
    const Case cases[] = {
        {"row 800 wide", pRow, PlainPixel, 800, AreaBytes(800 + 2 * kReach, cy) + AreaBytes(cxNarrow, cy)},
        {"row 801 wide", pRow, PlainPixel, 801, AreaBytes(801 + 2 * kReach, cy)},
        {"row over many pixels across", pRow, AcrossPixel, 802, AreaBytes(802 + 2 * kReach, cy)},
        {"text claiming to draw alike", pAcross, PlainPixel, 803, 0},
    };
    CKTKRibbonMarkupCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect rc(kReach, kReach, kReach + c.cx, kReach + cy - 2 * kReach);
        Canvas straight(c.cx + 2 * kReach, cy);
        FillCanvas(straight, c.pixel);
        KTKRenderMarkupElement(c.pElement, straight.Handle(), rc);
        Canvas cached(straight.Width(), straight.Height());
        FillCanvas(cached, c.pixel);
        const size_t nBefore = cache.GetBytesKept();
        cache.Render(&cached.Dc(), rc, c.pElement, c.pElement == pRow ? 1 : 2, TRUE);
        EXPECT_EQ(CountChangedPixels(CachedPixels(cached), CachedPixels(straight)), 0);
        if (c.nBytesAdded > 0) {
            EXPECT_EQ(cache.GetBytesKept() - nBefore, c.nBytesAdded);
        }
    }

    KTKReleaseMarkupElement(&pAcross);
    KTKReleaseMarkupElement(&pRow);
    KTKReleaseMarkupContext(&pContext);
}

} // namespace
