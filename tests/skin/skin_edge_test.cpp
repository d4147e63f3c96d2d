// The skin's DrawEdge and DrawFrameControl in the skin's colours, and the
// skin's bitmap-resource loader.

#include <gtest/gtest.h>

#include <windows.h>

#include "canvas.h"
#include "skin_draw_support.h"
#include "toolkit/skin/SkinBitmapLoader.h"
#include "toolkit/skin/SkinEdgeRoutines.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerMetrics.h"

#include <string>
#include <vector>

namespace {

constexpr COLORREF kBackground = RGB(1, 2, 3);

// The skin is loaded again for each test because the manager is shared by the process, and the
// metrics pointer is fetched again with it. A failed assertion in SetUp keeps the test body from
// running.
class SkinEdgeTest : public testing::Test {
protected:
    void SetUp() override
    {
        skin_test::LoadNormalBlue();
        m_metrics = KTKGetSkinManager()->GetMetrics();
        ASSERT_NE(m_metrics, nullptr);
    }

    COLORREF Skin(int index) const { return m_metrics->GetColor(index); }

    CKTKSkinManagerMetrics* m_metrics = nullptr;
};

struct PixelColor {
    int x;
    int y;
    int color; // a system-colour index of the skin, or -1 for the background
};

TEST_F(SkinEdgeTest, EdgesAreDrawnPassByPassInTheSkinColours)
{
    struct Case {
        const char* name;
        UINT edge;
        UINT flags;
        std::vector<PixelColor> pixels;
    };
    // On the 10 by 10 canvas, 0 and 9 are on the outer ring, 1 and 8 on the inner one, and (5, 5)
    // is in the middle, which stays background unless BF_MIDDLE is given. The flags change the
    // colours of the passes: soft turns the outer left band from 3DLIGHT to BTNHIGHLIGHT, mono
    // uses WINDOWFRAME and WINDOW, flat uses BTNSHADOW and BTNFACE.
    const Case cases[] = {
        // Etched: a sunken outer ring and a raised inner one, each one
        // border wide; bottom and right bands take the corners.
        {"etched",
         EDGE_ETCHED,
         BF_RECT,
         {{0, 0, COLOR_BTNSHADOW},
          {5, 0, COLOR_BTNSHADOW},
          {0, 5, COLOR_BTNSHADOW},
          {9, 0, COLOR_BTNHIGHLIGHT},
          {0, 9, COLOR_BTNHIGHLIGHT},
          {9, 9, COLOR_BTNHIGHLIGHT},
          {1, 5, COLOR_BTNHIGHLIGHT},
          {5, 1, COLOR_BTNHIGHLIGHT},
          {8, 5, COLOR_BTNSHADOW},
          {5, 8, COLOR_BTNSHADOW},
          {5, 5, -1}}},
        {"raised with the middle",
         EDGE_RAISED,
         BF_RECT | BF_MIDDLE,
         {{0, 5, COLOR_3DLIGHT}, {9, 5, COLOR_3DDKSHADOW}, {1, 5, COLOR_BTNHIGHLIGHT}, {5, 5, COLOR_BTNFACE}}},
        {"soft raised outer", BDR_RAISEDOUTER, BF_LEFT | BF_SOFT, {{0, 5, COLOR_BTNHIGHLIGHT}, {1, 5, -1}}},
        {"mono", EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE,
         {{0, 5, COLOR_WINDOWFRAME}, {9, 5, COLOR_WINDOWFRAME}, {1, 5, COLOR_WINDOW}, {5, 5, COLOR_WINDOW}}},
        {"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, {{0, 5, COLOR_BTNSHADOW}, {1, 5, COLOR_BTNFACE}, {5, 5, -1}}},
        // A diagonal from the top left: the outer pass, then the inner one
        // one pixel lower.
        {"diagonal",
         EDGE_RAISED,
         BF_DIAGONAL_ENDBOTTOMRIGHT,
         {{0, 0, COLOR_3DDKSHADOW}, {9, 9, COLOR_3DDKSHADOW}, {0, 1, COLOR_BTNSHADOW}, {1, 0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(10, 10);
        CRect rc(0, 0, 10, 10);
        EXPECT_TRUE(KTKSkinDrawEdge(canvas.Handle(), &rc, c.edge, c.flags));
        EXPECT_EQ(rc, CRect(0, 0, 10, 10));
        for (const PixelColor& p : c.pixels)
            EXPECT_EQ(canvas.At(p.x, p.y), p.color < 0 ? kBackground : Skin(p.color)) << p.x << "," << p.y;
    }
}

TEST_F(SkinEdgeTest, AdjustMovesTheRectangleInsideTheEdge)
{
    struct Case {
        UINT edge;
        UINT flags;
        CRect expected;
    };
    // Each pass takes one pixel from the sides it draws. Etched has two passes on four sides, so
    // 0..10 becomes 2..8; a lone sunken outer edge on the left and top moves just those two to 1.
    const Case cases[] = {
        {EDGE_ETCHED, BF_RECT | BF_ADJUST, {2, 2, 8, 8}},
        {BDR_SUNKENOUTER, BF_LEFT | BF_TOP | BF_ADJUST, {1, 1, 10, 10}},
        {EDGE_ETCHED, BF_RECT, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        Canvas canvas(10, 10);
        CRect rc(0, 0, 10, 10);
        EXPECT_TRUE(KTKSkinDrawEdge(canvas.Handle(), &rc, c.edge, c.flags));
        EXPECT_EQ(rc, c.expected);
    }
}

TEST_F(SkinEdgeTest, PassWithBothBitsIsRefused)
{
    // A pass can be raised or sunken, not both. In the second value only the inner pass is
    // contradictory, yet pixel (0, 0) of the valid outer pass must stay blank too, so the flags
    // have to be checked before anything is drawn.
    for (UINT edge : {BDR_RAISEDOUTER | BDR_SUNKENOUTER, BDR_RAISEDINNER | BDR_SUNKENINNER | BDR_RAISEDOUTER}) {
        SCOPED_TRACE(edge);
        Canvas canvas(10, 10);
        CRect rc(0, 0, 10, 10);
        EXPECT_FALSE(KTKSkinDrawEdge(canvas.Handle(), &rc, edge, BF_RECT | BF_ADJUST));
        EXPECT_EQ(rc, CRect(0, 0, 10, 10));
        EXPECT_EQ(canvas.At(0, 0), kBackground);
    }
    // A diagonal with the middle draws its line but fills nothing.
    Canvas canvas(10, 10);
    CRect rc(0, 0, 10, 10);
    // The return value is FALSE although the line appears. That line runs from (0, 9) to (9, 0),
    // where x + y is 9, so (5, 5) lies just beside it and shows that the middle was not filled.
    EXPECT_FALSE(KTKSkinDrawEdge(canvas.Handle(), &rc, BDR_RAISEDOUTER, BF_DIAGONAL_ENDTOPRIGHT | BF_MIDDLE));
    EXPECT_EQ(canvas.At(5, 5), kBackground);
}

// Cell colours of the NormalBlue arrow strip (up, down, left, right).
const COLORREF kUpNormal = RGB(200, 215, 250);
// Up and down differ just in red, 200 against 192, which is enough to show that the right cell was
// taken.
const COLORREF kDownNormal = RGB(192, 215, 250);
const COLORREF kLeftDisabled = RGB(219, 238, 245);
const COLORREF kRightPressed = RGB(136, 180, 240);
const COLORREF kSizeBoxDot = RGB(150, 160, 190);

TEST_F(SkinEdgeTest, FrameControlsDrawGripsPushButtonsAndArrows)
{
    struct Case {
        const char* name;
        UINT type;
        UINT state;
        CPoint point;
        COLORREF expected; // -1: the skin's button face
        CRect adjusted;
    };
    const CRect same(0, 0, 17, 17);
    // The value -1 works as a marker because RGB leaves the top byte 0 and so can never give it.
    // DFCS_ADJUSTRECT takes the push button's two edge passes off each side, so 0..17 becomes
    // 2..15.
    const Case cases[] = {
        {"size grip", DFC_SCROLL, DFCS_SCROLLSIZEGRIP, {13, 13}, kSizeBoxDot, same},
        {"size grip face", DFC_SCROLL, DFCS_SCROLLSIZEGRIP, {0, 0}, static_cast<COLORREF>(-1), same},
        {"push button", DFC_BUTTON, DFCS_BUTTONPUSH, {8, 8}, static_cast<COLORREF>(-1), same},
        {"pushed, adjusted", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_ADJUSTRECT, {8, 8},
         static_cast<COLORREF>(-1), {2, 2, 15, 15}},
        {"up", DFC_SCROLL, DFCS_SCROLLUP, {1, 1}, kUpNormal, same},
        {"down", DFC_SCROLL, DFCS_SCROLLDOWN, {1, 1}, kDownNormal, same},
        {"left inactive", DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE, {1, 1}, kLeftDisabled, same},
        {"right pushed", DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_PUSHED, {1, 1}, kRightPressed, same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(17, 17);
        CRect rc(0, 0, 17, 17);
        EXPECT_TRUE(KTKSkinDrawFrameControl(canvas.Handle(), &rc, c.type, c.state));
        EXPECT_EQ(canvas.At(c.point.x, c.point.y),
                  c.expected == static_cast<COLORREF>(-1) ? Skin(COLOR_BTNFACE) : c.expected);
        EXPECT_EQ(rc, c.adjusted);
    }

    // The push button's raised and sunken edges.
    Canvas raised(17, 17);
    // The rectangle serves both calls, since without DFCS_ADJUSTRECT it is not changed.
    CRect rc(0, 0, 17, 17);
    KTKSkinDrawFrameControl(raised.Handle(), &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    EXPECT_EQ(raised.At(0, 8), Skin(COLOR_3DLIGHT));
    EXPECT_EQ(raised.At(16, 8), Skin(COLOR_3DDKSHADOW));
    Canvas sunken(17, 17);
    KTKSkinDrawFrameControl(sunken.Handle(), &rc, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    EXPECT_EQ(sunken.At(0, 8), Skin(COLOR_BTNSHADOW));
}

// For these the routine must return FALSE and leave the canvas alone, so that a caller can pass
// the same request on to the system. One flag can decide: the plain size grip is the skin's, as
// the test above shows, but the pushed one is not.
TEST_F(SkinEdgeTest, FrameControlsTheSkinDoesNotDrawAreLeftToTheSystem)
{
    struct Case {
        const char* name;
        UINT type;
        UINT state;
    };
    const Case cases[] = {
        {"checked push button", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED},
        {"check box", DFC_BUTTON, DFCS_BUTTONCHECK},
        {"radio button", DFC_BUTTON, DFCS_BUTTONRADIO},
        {"pushed size grip", DFC_SCROLL, DFCS_SCROLLSIZEGRIP | DFCS_PUSHED},
        {"right-aligned size grip", DFC_SCROLL, DFCS_SCROLLSIZEGRIPRIGHT},
        {"inactive right-aligned size grip", DFC_SCROLL, DFCS_SCROLLSIZEGRIPRIGHT | DFCS_INACTIVE},
        {"combo box arrow", DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
        {"caption close", DFC_CAPTION, DFCS_CAPTIONCLOSE},
        {"menu arrow", DFC_MENU, DFCS_MENUARROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(17, 17);
        CRect rc(0, 0, 17, 17);
        EXPECT_FALSE(KTKSkinDrawFrameControl(canvas.Handle(), &rc, c.type, c.state));
        EXPECT_EQ(canvas.At(8, 8), kBackground);
    }
}

TEST_F(SkinEdgeTest, WithoutALoadedSkinTheSystemDraws)
{
    CKTKSkinManager* manager = KTKGetSkinManager();
    // A failed load also drops the skin that was there, which leaves the manager without metrics;
    // that is the state both routines must answer with FALSE.
    EXPECT_FALSE(manager->LoadSkin(nullptr, L"Missing.ini"));
    ASSERT_EQ(manager->GetMetrics(), nullptr);
    Canvas canvas(17, 17);
    CRect rc(0, 0, 17, 17);
    EXPECT_FALSE(KTKSkinDrawEdge(canvas.Handle(), &rc, EDGE_RAISED, BF_RECT));
    EXPECT_FALSE(KTKSkinDrawFrameControl(canvas.Handle(), &rc, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_FALSE(KTKSkinDrawFrameControl(canvas.Handle(), &rc, DFC_SCROLL, DFCS_SCROLLUP));
    EXPECT_EQ(canvas.At(0, 0), kBackground);
    // The manager outlives this test, so the skin is put back for those that follow.
    skin_test::LoadNormalBlue();
}

// The pixels of a DIB section, as its memory holds them.
std::vector<DWORD> SectionPixels(HBITMAP bitmap)
{
    DIBSECTION section = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for another bitmap it returns a
    // smaller size, and the empty list makes the comparison fail.
    if (::GetObject(bitmap, sizeof(section), &section) != sizeof(section))
        return {};
    const DWORD* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
    // One DWORD per pixel holds for 32-bit sections only; their rows need no padding.
    return std::vector<DWORD>(bits, bits + section.dsBm.bmWidth * section.dsBm.bmHeight);
}

TEST(SkinBitmapLoader, ThirtyTwoBitBitmapBecomesAnAlphaDibSection)
{
    struct Case {
        LPCTSTR name;
        std::vector<DWORD> pixels;
    };
    // Each value is alpha, red, green, blue from the top byte down. The third pixel keeps 090807
    // under an alpha of 0, so colours are stored as they are: multiplied by alpha it would be all
    // zero.
    const Case cases[] = {
        {L"SKIN_BMP32", {0xFF030201, 0x80060504, 0x00090807, 0xFF0C0B0A}},
        {L"SKIN_BMP_V5", {0xFF112233, 0xFF445566}}, // pixels after a longer header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        // Starts with the opposite of the expected value, so a loader that leaves it unset fails
        // the test.
        BOOL alpha = FALSE;
        HBITMAP bitmap = KTKSkinLoadBitmap(::GetModuleHandleW(nullptr), c.name, &alpha);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(alpha);
        EXPECT_EQ(SectionPixels(bitmap), c.pixels);
        ::DeleteObject(bitmap);
    }
}

TEST(SkinBitmapLoader, EightBitBitmapIsMadeThroughItsPalette)
{
    BOOL alpha = TRUE;
    HBITMAP bitmap = KTKSkinLoadBitmap(::GetModuleHandleW(nullptr), L"SKIN_BMP8", &alpha);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(alpha);
    DIBSECTION section = {};
    // The size of a plain BITMAP says that this is no DIB section, so there is no pixel memory to
    // read and the colours come through a device context.
    EXPECT_EQ(::GetObject(bitmap, sizeof(section), &section), static_cast<int>(sizeof(BITMAP)));
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // Bottom-up rows: the top row is (green, red).
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(::GetPixel(dc, 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 1, 1), RGB(0, 255, 0));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
}

TEST(SkinBitmapLoader, ResourceMustHoldHeaderColourTableAndEveryRow)
{
    for (LPCTSTR name : {L"SKIN_BMP_TRUNCATED", L"SKIN_BMP_TOPDOWN", L"SKIN_BMP_CORE", L"SKIN_BMP_TABLE",
                         L"NO_SUCH_BITMAP"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        BOOL alpha = FALSE;
        HBITMAP bitmap = KTKSkinLoadBitmap(::GetModuleHandleW(nullptr), name, &alpha);
        EXPECT_EQ(bitmap, nullptr);
        // EXPECT does not stop the loop, so a bitmap that came back against expectation is still
        // freed.
        if (bitmap)
            ::DeleteObject(bitmap);
    }
}

TEST(SkinBitmapLoader, PngResourceOfTheNameComesFirst)
{
    BOOL alpha = TRUE;
    HBITMAP bitmap = KTKSkinLoadBitmap(::GetModuleHandleW(nullptr), L"BLUE_BUTTON_PNG", &alpha);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(alpha);
    BITMAP bm = {};
    ::GetObject(bitmap, sizeof(bm), &bm);
    // The size identifies the picture; its pixels are not compared.
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 60);
    ::DeleteObject(bitmap);
}

} // namespace
