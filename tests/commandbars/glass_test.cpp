// Drawing for glass frames: composited text, opaque fills and rectangles,
// the fade's byte blend, and which controls lie on glass.

#include <gtest/gtest.h>

#include "canvas.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"

namespace {

// The top byte, the alpha of a 32-bit pixel, starts at zero, so a pixel made opaque reads
// 0xFF112233 and cannot be taken for an untouched one.
constexpr DWORD kClear = 0x00112233;

TEST(GlassTest, BlendMixesTheThreeColourBytesAndLeavesTheFourth)
{
    struct Case {
        int alpha;
        // Each byte is (first * (255 - alpha) + second * alpha) >> 8. The weights add up to 255
        // but the shift divides by 256, so even the end points lose a little: alpha 0 gives 51000
        // >> 8 = 199, alpha 255 gives 39, and alpha 128 gives 30520 >> 8 = 119.
        BYTE expected;
    } cases[] = {{0, (200 * 255) >> 8}, {255, (40 * 255) >> 8}, {128, (200 * 127 + 40 * 128) >> 8}};
    for (const Case& c : cases) {
        // The fourth bytes differ in both sources and in dest, so one copied or blended from a
        // source would show.
        const BYTE first[8] = {200, 200, 200, 1, 200, 200, 200, 2};
        const BYTE second[8] = {40, 40, 40, 3, 40, 40, 40, 4};
        BYTE dest[8] = {0, 0, 0, 77, 0, 0, 0, 78};
        CKTKPaintManager::BlendBitmapBits(dest, first, 2, 1, second, c.alpha);
        for (int i : {0, 1, 2, 4, 5, 6})
            EXPECT_EQ(dest[i], c.expected) << "alpha " << c.alpha << " byte " << i;
        EXPECT_EQ(dest[3], 77);
        EXPECT_EQ(dest[7], 78);
    }
}

class GlassFillTest : public testing::Test {
protected:
    GlassFillTest()
    {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                canvas.SetRaw(x, y, kClear);
    }

    // Pixels inside rc must be `inside`, all others untouched.
    void ExpectOnly(CRect rc, DWORD inside)
    {
        // PtInRect leaves out the right and bottom edges: (2, 3, 6, 8) covers x 2 to 5 and y 3 to
        // 7, and the other 80 pixels must still hold kClear. An empty rectangle contains no point,
        // so `inside` then plays no part.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(canvas.Raw(x, y), rc.PtInRect(CPoint(x, y)) ? inside : kClear) << x << "," << y;
    }

    Canvas canvas{10, 10};
    TestLook look;
};

TEST_F(GlassFillTest, MakeRectOpaqueSetsOnlyTheAlphaInside)
{
    CKTKPaintManager::MakeRectOpaque(&canvas.Dc(), 2, 3, 6, 8);
    ExpectOnly(CRect(2, 3, 6, 8), 0xFF000000 | kClear);
}

TEST_F(GlassFillTest, AnEmptyRectangleStaysAsItIs)
{
    CKTKPaintManager::MakeRectOpaque(&canvas.Dc(), 4, 4, 4, 9);
    look.FillAlphaBitmap(&canvas.Dc(), CRect(0, 0, 0, 0), RGB(255, 0, 0));
    ExpectOnly(CRect(0, 0, 0, 0), 0);
}

TEST_F(GlassFillTest, FillAlphaBitmapFillsOpaqueWithAnIndexOrALiteral)
{
    const int indexes[] = {COLOR_3DFACE};
    const COLORREF colors[] = {RGB(10, 20, 30)};
    // The index gets a colour of the test's own, so the expected pixel does not depend on the
    // system's colour scheme.
    look.SetColors(1, indexes, colors);
    struct Case {
        int color;
        // A COLORREF keeps red in its low byte, the raw pixel keeps blue there: RGB(200, 100, 50)
        // is 0x003264C8 and must land as 0xFFC86432.
        DWORD pixel;
    } cases[] = {{COLOR_3DFACE, 0xFF0A141E}, {static_cast<int>(RGB(200, 100, 50)), 0xFFC86432}};
    for (const Case& c : cases) {
        look.FillAlphaBitmap(&canvas.Dc(), CRect(1, 2, 5, 7), c.color);
        ExpectOnly(CRect(1, 2, 5, 7), c.pixel);
    }
}

TEST(GlassTest, CompositedTextWithoutGlassOrVisualStyleIsPlainText)
{
    const CRect rc(0, 0, 60, 20);
    auto draw = [&rc](Canvas& canvas, BOOL bGlass, bool bComposited) {
        canvas.Dc().SetTextColor(RGB(0, 0, 0));
        canvas.Dc().SetBkMode(TRANSPARENT);
        if (bComposited)
            CKTKPaintManager::DrawCompositedText(&canvas.Dc(), L"Glass", rc, DT_SINGLELINE | DT_VCENTER, bGlass);
        else
            canvas.Dc().DrawText(L"Glass", CRect(rc), DT_SINGLELINE | DT_VCENTER);
    };
    Canvas plain(60, 20, RGB(255, 255, 255));
    draw(plain, FALSE, false);
    CKTKWinThemeWrapper globals;
    globals.OpenThemeData(nullptr, L"GLOBALS");
    // A theme handle means visual styles are on. With both glass and a style the text need not
    // match plain DrawText, so that case checks just the ink.
    const bool bStyled = globals.GetThemeHandle() != nullptr;
    for (BOOL bGlass : {FALSE, TRUE}) {
        Canvas composited(60, 20, RGB(255, 255, 255));
        draw(composited, bGlass, true);
        int nDiffer = 0;
        int nInk = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) {
                nDiffer += composited.At(x, y) != plain.At(x, y);
                nInk += composited.At(x, y) != RGB(255, 255, 255);
            }
        // Two blank canvases would also compare equal, so the ink count proves that text was
        // drawn.
        EXPECT_GT(nInk, 0) << bGlass;
        if (!bGlass || !bStyled) {
            EXPECT_EQ(nDiffer, 0) << bGlass;
        }
    }
}

// A frame the bars draw, and whose glass may reach over the top bars.
class FramedCollection : public CKTKCommandBarsCollection {
public:
    FramedCollection(BOOL bFrameTheme, BOOL bGlassOverTop)
        : m_bFrameTheme(bFrameTheme)
        , m_bGlassOverTop(bGlassOverTop)
    {
    }
    BOOL IsFrameThemeActive() const override { return m_bFrameTheme; }
    BOOL IsTopDockBarOnGlass() const override { return m_bFrameTheme && m_bGlassOverTop; }

private:
    BOOL m_bFrameTheme;
    BOOL m_bGlassOverTop;
};

// A bar with a glass caption across its top 20 pixels.
class GlassCaptionBar : public CKTKCommandBar {
public:
    using CKTKCommandBar::CKTKCommandBar;
    BOOL IsCompositedRect(const CRect& rc) const override
    {
        CRect rcMeet;
        // IntersectRect returns zero for rectangles that share no area, so touching the edge does
        // not count: a control from y 15 to 35 meets rows 15 to 19, one starting at y 20 meets
        // none.
        return rcMeet.IntersectRect(rc, CRect(0, 0, 200, 20));
    }
};

TEST(GlassTest, AControlNeedsCompositingOnAGlassCaptionOrATopBarUnderTheFramesGlass)
{
    struct Case {
        const char* name;
        bool bParent;
        bool bGlassCaption;
        BOOL bFrameTheme;
        BOOL bGlassOverTop;
        KTKBarPosition position;
        CRect rc;
        BOOL expected;
    } cases[] = {
        {"no bar", false, false, TRUE, TRUE, ktkBarTop, CRect(0, 0, 10, 10), FALSE},
        {"top bar, plain frame", true, false, FALSE, FALSE, ktkBarTop, CRect(0, 0, 10, 10), FALSE},
        {"top bar, drawn frame without glass", true, false, TRUE, FALSE, ktkBarTop, CRect(0, 0, 10, 10), FALSE},
        {"top bar, drawn frame, glass over it", true, false, TRUE, TRUE, ktkBarTop, CRect(0, 0, 10, 10), TRUE},
        {"left bar, drawn frame, glass over the top", true, false, TRUE, TRUE, ktkBarLeft, CRect(0, 0, 10, 10),
         FALSE},
        {"on the glass caption", true, true, FALSE, FALSE, ktkBarBottom, CRect(5, 15, 30, 35), TRUE},
        {"below the glass caption", true, true, FALSE, FALSE, ktkBarBottom, CRect(5, 20, 30, 35), FALSE},
    };
    for (const Case& c : cases) {
        FramedCollection commandBars(c.bFrameTheme, c.bGlassOverTop);
        CKTKCommandBar* pBar = c.bGlassCaption ? new GlassCaptionBar(ktkBarTypeNormal, &commandBars)
                                               : new CKTKCommandBar(ktkBarTypeNormal, &commandBars);
        pBar->SetPosition(c.position);
        CKTKControl control;
        control.SetRect(c.rc);
        // The first row has a top bar and glass over it but leaves the control without a parent,
        // so its FALSE comes from the missing bar alone.
        if (c.bParent)
            control.SetParent(pBar);
        EXPECT_EQ(control.NeedsCompositedDrawing(), c.expected) << c.name;
        // The bar is released after the check, because the control's answer depends on its parent
        // bar.
        pBar->InternalRelease();
    }
}

} // namespace
