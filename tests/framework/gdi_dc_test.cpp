// CDC drawing read back as pixels, attribute setters returning the previous
// values, selection returning the previous object, and the DC handle map.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "framework/Wnd.h"

namespace gdi_dc_test {

namespace {

// Draws through CDC into off-screen bitmaps and reads single pixels back, so that most
// expectations are plain colours at known coordinates. Most tests build a MemoryCanvas, take its
// DC, draw and compare GetPixel with the colours below. The rest cover a DC subclass, the handle
// map behind CDC::FromHandle, and a real window that paints through CPaintDC. Pens, brushes, fonts
// and bitmaps selected for a test are put back before their objects are destroyed, since GDI
// objects must not be deleted while a DC still holds them.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// A memory DC with a 32-bit bitmap, filled white.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height)
    {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        // The bitmap is made compatible with the screen, not with m_dc: a new memory DC holds a
        // monochrome bitmap of one pixel, and a bitmap compatible with that would have no colours.
        m_bitmap.CreateCompatibleBitmap(&screen, width, height);
        m_oldBitmap = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, kWhite);
    }
    // This body runs before the members are destroyed. m_bitmap goes before m_dc, as the reverse
    // of their declaration, so it has to be out of the DC by then.
    ~MemoryCanvas() { m_dc.SelectObject(m_oldBitmap); }

    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
};

TEST(DeviceContext, FillSolidRectPaintsTheRectAndLeavesItsColourAsBackground)
{
    MemoryCanvas canvas(20, 20);
    CDC& dc = canvas.DC();
    // A colour other than the fill's, so that the red background at the end can only come from
    // FillSolidRect.
    dc.SetBkColor(kBlue);

    dc.FillSolidRect(CRect(2, 3, 8, 9), kRed);

    // The rect covers columns 2 to 7 and rows 3 to 8, which makes these two pixels its opposite
    // corners.
    EXPECT_EQ(dc.GetPixel(2, 3), kRed);
    EXPECT_EQ(dc.GetPixel(7, 8), kRed);
    EXPECT_EQ(dc.GetPixel(8, 8), kWhite); // right and bottom edges are outside
    EXPECT_EQ(dc.GetPixel(7, 9), kWhite);
    EXPECT_EQ(dc.GetBkColor(), kRed);
}

TEST(DeviceContext, FillSolidRectWithNegativeExtentFillsTheSamePixels)
{
    MemoryCanvas canvas(20, 20);
    // The extents run left and up from (10, 10): 10 - 4 = 6 and 10 - 2 = 8, so columns 6 to 9 and
    // rows 8 to 9 are filled.
    canvas.DC().FillSolidRect(10, 10, -4, -2, kRed);

    EXPECT_EQ(canvas.DC().GetPixel(6, 8), kRed);
    EXPECT_EQ(canvas.DC().GetPixel(9, 9), kRed);
    EXPECT_EQ(canvas.DC().GetPixel(10, 9), kWhite);
    EXPECT_EQ(canvas.DC().GetPixel(5, 8), kWhite);
}

struct FramePixel {
    int x;
    int y;
    COLORREF expected;
};

// A 3D frame of (2, 2)-(10, 8): top and left in red up to one short of the
// far corners, right and bottom in blue including them, inside untouched.
class Draw3dRectPixels : public testing::TestWithParam<FramePixel> {};

TEST_P(Draw3dRectPixels, HaveTheirEdgeColour)
{
    MemoryCanvas canvas(16, 16);
    canvas.DC().Draw3dRect(CRect(2, 2, 10, 8), kRed, kBlue);
    const FramePixel& pixel = GetParam();
    EXPECT_EQ(canvas.DC().GetPixel(pixel.x, pixel.y), pixel.expected) << pixel.x << "," << pixel.y;
}

// The right edge 10 and the bottom edge 8 are exclusive, so the last column is 9 and the last row
// 7. The corners (9, 2) and (2, 7) are blue while their neighbours (8, 2) and (2, 6) are still
// red.
INSTANTIATE_TEST_SUITE_P(DeviceContext, Draw3dRectPixels,
                         testing::Values(FramePixel{2, 2, kRed}, FramePixel{8, 2, kRed}, FramePixel{9, 2, kBlue},
                                         FramePixel{2, 6, kRed}, FramePixel{2, 7, kBlue}, FramePixel{9, 7, kBlue},
                                         FramePixel{9, 4, kBlue}, FramePixel{5, 7, kBlue},
                                         FramePixel{5, 4, kWhite}, FramePixel{10, 4, kWhite},
                                         FramePixel{5, 8, kWhite}, FramePixel{1, 2, kWhite}));

// A drag frame drawn, moved and erased: only the pixels of the frame are
// inverted, and a move changes only pixels that are in one frame only.
TEST(DeviceContext, DrawDragRectInvertsTheFrameAndMovesIt)
{
    // With a white brush a white pixel inverted once reads black, and inverted twice it is white
    // again.
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    MemoryCanvas canvas(40, 40);
    CBrush white(kWhite);
    const CRect first(5, 5, 25, 25);
    // The first frame moved right by 3. With borders 2 wide, the left borders are columns 5-6 and
    // 8-9 and the right ones 23-24 and 26-27, so they do not overlap; the top and bottom borders
    // share columns 8 to 24.
    const CRect second(8, 5, 28, 25);
    struct Case {
        const char* name;
        CPoint point;
        COLORREF afterDraw;
        COLORREF afterMove;
    } cases[] = {
        {"left border of the first only", {5, 15}, kBlack, kWhite},
        {"top border of both", {12, 5}, kBlack, kBlack},
        {"bottom border second pixel row", {12, 23}, kBlack, kBlack},
        {"inside both", {15, 15}, kWhite, kWhite},
        {"right border of the second only", {27, 15}, kWhite, kBlack},
        {"just inside the first left border", {7, 15}, kWhite, kWhite},
        {"outside", {35, 35}, kWhite, kWhite},
    };
    CDC& dc = canvas.DC();
    dc.DrawDragRect(first, CSize(2, 2), nullptr, CSize(0, 0), &white);
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetPixel(c.point), c.afterDraw) << c.name;
    // Erasing is a second inversion, so the last rect and size must be those of the preceding
    // call; other values would leave parts of the old frame behind.
    dc.DrawDragRect(second, CSize(2, 2), first, CSize(2, 2), &white);
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetPixel(c.point), c.afterMove) << c.name;
    // A null size erases the last frame.
    dc.DrawDragRect(second, CSize(0, 0), second, CSize(2, 2), &white);
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetPixel(c.point), kWhite) << c.name;

    // The default brush is the halftone one: every other pixel.
    dc.DrawDragRect(first, CSize(2, 2), nullptr, CSize(0, 0));
    // These four pixels lie in the left border, columns 5 and 6. The pattern is a checkerboard:
    // (5, 10) and (6, 11) have an odd coordinate sum and match, (6, 10) and (5, 11) an even one
    // and differ from them.
    EXPECT_NE(dc.GetPixel(5, 10), dc.GetPixel(6, 10));
    EXPECT_NE(dc.GetPixel(5, 10), dc.GetPixel(5, 11));
    EXPECT_EQ(dc.GetPixel(5, 10), dc.GetPixel(6, 11));
}

TEST(DeviceContext, AttributeSettersReturnThePreviousValue)
{
    MemoryCanvas canvas(4, 4);
    CDC& dc = canvas.DC();

    // The first call of each pair puts a known value in place, so the result of the second does
    // not depend on the defaults of a new DC.
    dc.SetTextColor(kRed);
    EXPECT_EQ(dc.SetTextColor(kBlue), kRed);
    EXPECT_EQ(dc.GetTextColor(), kBlue);

    dc.SetBkColor(kGreen);
    EXPECT_EQ(dc.SetBkColor(kWhite), kGreen);

    dc.SetBkMode(OPAQUE);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    // Asks GDI directly, so the mode is seen to have reached the device context itself.
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);

    dc.MoveTo(3, 4);
    EXPECT_EQ(dc.MoveTo(1, 1), CPoint(3, 4));
    dc.SetViewportOrg(5, 6);
    EXPECT_EQ(dc.SetViewportOrg(0, 0), CPoint(5, 6));
    dc.SetWindowOrg(-2, 7);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(-2, 7));
}

TEST(DeviceContext, TransparentTextLeavesTheBackgroundAndOpaqueTextFillsIt)
{
    MemoryCanvas canvas(120, 30);
    CDC& dc = canvas.DC();
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetTextColor(kRed);
    dc.SetBkColor(kBlue);
    const CString text(L"MMMM");
    const CSize extent = dc.GetTextExtent(text);
    // With an empty extent the loops below would count nothing, and the check for no blue would
    // pass without testing anything.
    ASSERT_GT(extent.cx, 0);

    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, text);
    const CRect transparentArea(0, 0, extent.cx, extent.cy);
    dc.SetBkMode(OPAQUE);
    // The second text starts at row 15. The counts below rely on a text height of at most 15,
    // which keeps the two lines apart.
    dc.TextOut(0, 15, text);

    int red = 0, blue = 0, transparentBlue = 0;
    for (int y = 0; y < extent.cy; ++y) {
        for (int x = 0; x < extent.cx; ++x) {
            red += dc.GetPixel(x, y) == kRed;
            transparentBlue += dc.GetPixel(x, y) == kBlue;
            blue += dc.GetPixel(x, 15 + y) == kBlue;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(transparentBlue, 0);
    // The letters take part of the opaque box themselves, so only a quarter of it has to be blue:
    // for an extent of 40 x 12, more than 120 of 480 pixels.
    EXPECT_GT(blue, extent.cx * extent.cy / 4);
}

TEST(DeviceContext, DrawTextCalcRectMeasuresLikeGetTextExtent)
{
    MemoryCanvas canvas(4, 4);
    CDC& dc = canvas.DC();
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    CRect rect(0, 0, 0, 0);
    // DT_CALCRECT writes the measured size into the rect and draws nothing, so the tiny canvas is
    // enough.
    dc.DrawText(CString(L"Grid files"), &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(rect.Size(), dc.GetTextExtent(CString(L"Grid files")));
}

TEST(DeviceContext, SelectObjectReturnsThePreviouslySelectedObject)
{
    MemoryCanvas canvas(8, 8);
    CDC& dc = canvas.DC();
    CPen red(PS_SOLID, 1, kRed);
    CPen blue(PS_SOLID, 1, kBlue);

    CPen* original = dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original, &red);
    // A new memory DC starts with the stock black pen. No CPen of this test owns it, so it comes
    // back in a wrapper and is compared by handle.
    EXPECT_EQ(original->m_hObject, ::GetStockObject(BLACK_PEN));

    EXPECT_EQ(dc.SelectObject(&blue), &red); // the attached object itself
    EXPECT_EQ(dc.SelectObject(original), &blue);

    CBrush brush(kGreen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    EXPECT_EQ(oldBrush->m_hObject, ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.SelectObject(oldBrush), &brush);

    CPen none;
    // A pen without a handle leaves the selection alone: the result is null and the black pen
    // restored above is still current.
    EXPECT_EQ(dc.SelectObject(&none), nullptr); // nothing to select
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ::GetStockObject(BLACK_PEN));
}

TEST(DeviceContext, SelectedPenAndBrushDrawShapes)
{
    MemoryCanvas canvas(20, 20);
    CDC& dc = canvas.DC();
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);

    // The right and bottom edges are exclusive, so the outline ends at (9, 9); the pen draws it
    // and the brush fills the inside.
    dc.Rectangle(2, 2, 10, 10);
    dc.MoveTo(0, 15);
    dc.LineTo(5, 15);

    EXPECT_EQ(dc.GetPixel(2, 2), kRed);
    EXPECT_EQ(dc.GetPixel(9, 9), kRed);
    EXPECT_EQ(dc.GetPixel(5, 5), kBlue);
    EXPECT_EQ(dc.GetPixel(4, 15), kRed);
    EXPECT_EQ(dc.GetPixel(5, 15), kWhite); // LineTo leaves out the end point
    // The pen and brush are destroyed before the canvas at the end of the scope, so they leave the
    // DC first.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// A DC class that sees every font selection, as the toolkit's DCs do.
class FontWatchingDC : public CDC {
public:
    // Counts the selection, then lets CDC do it. Declaring this one overload hides the base's
    // overloads for pens, brushes and the like; the using declaration after it brings them back.
    CFont* SelectObject(CFont* pFont) override
    {
        ++m_fontSelections;
        return CDC::SelectObject(pFont);
    }
    using CDC::SelectObject;

    int m_fontSelections = 0;
};

TEST(DeviceContext, FontSelectionIsVirtual)
{
    FontWatchingDC watching;
    CClientDC screen(nullptr);
    ASSERT_TRUE(watching.CreateCompatibleDC(&screen));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));

    // Selecting through a pointer to the base proves the dispatch: a non-virtual SelectObject
    // would leave the count at 0 instead of 2.
    CDC* dc = &watching;
    CFont* old = dc->SelectObject(&font);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(dc->SelectObject(old), &font);
    EXPECT_EQ(watching.m_fontSelections, 2);
}

TEST(DeviceContext, ClipRegionLimitsFilling)
{
    MemoryCanvas canvas(20, 20);
    CDC& dc = canvas.DC();
    CRgn left, right, both;
    left.CreateRectRgn(0, 0, 5, 20);
    right.CreateRectRgn(15, 0, 20, 20);
    // CombineRgn needs a destination that already has a region handle; an empty rectangle provides
    // one.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(both.CombineRgn(&left, &right, RGN_OR), COMPLEXREGION);

    EXPECT_EQ(dc.SelectClipRgn(&both), COMPLEXREGION);
    // The fill spans the whole canvas, but only columns 0 to 4 and 15 to 19 take the colour.
    dc.FillSolidRect(0, 0, 20, 20, kRed);
    EXPECT_EQ(dc.GetPixel(2, 2), kRed);
    EXPECT_EQ(dc.GetPixel(17, 2), kRed);
    EXPECT_EQ(dc.GetPixel(10, 2), kWhite);

    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    // The clip box is the bounding rectangle of the region, so it includes the gap between the
    // strips.
    EXPECT_EQ(box, CRect(0, 0, 20, 20));
    // Takes the upper half of the left strip, rows 0 to 9, out of the clipping: (2, 2) keeps its
    // red and (2, 12) turns blue.
    dc.ExcludeClipRect(0, 0, 5, 10);
    dc.FillSolidRect(0, 0, 20, 20, kBlue);
    EXPECT_EQ(dc.GetPixel(2, 2), kRed);
    EXPECT_EQ(dc.GetPixel(2, 12), kBlue);
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION); // clipping off again
}

TEST(DeviceContext, BitBltCopiesBetweenDCs)
{
    MemoryCanvas source(10, 10);
    MemoryCanvas target(10, 10);
    source.DC().FillSolidRect(0, 0, 5, 5, kGreen);

    // The green square of 5 x 5 lands on columns and rows 2 to 6, so (1, 1) and (7, 7) just miss
    // it.
    ASSERT_TRUE(target.DC().BitBlt(2, 2, 5, 5, &source.DC(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.DC().GetPixel(2, 2), kGreen);
    EXPECT_EQ(target.DC().GetPixel(6, 6), kGreen);
    EXPECT_EQ(target.DC().GetPixel(7, 7), kWhite);
    EXPECT_EQ(target.DC().GetPixel(1, 1), kWhite);
}

TEST(DeviceContextMap, AttachedDCIsFoundAndOthersGetAReusedTemporaryWrapper)
{
    CClientDC screen(nullptr);
    CDC attached;
    ASSERT_TRUE(attached.CreateCompatibleDC(&screen));
    EXPECT_EQ(CDC::FromHandle(attached.m_hDC), &attached);

    HDC loose = ::CreateCompatibleDC(nullptr);
    CDC* wrapper = CDC::FromHandle(loose);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hDC, loose);
    EXPECT_EQ(CDC::FromHandle(loose), wrapper);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);

    // Idle clean-up drops the wrapper but not the DC it wrapped.
    AfxDeleteTempMaps();
    EXPECT_EQ(::GetObjectType(loose), static_cast<DWORD>(OBJ_MEMDC));
    // The old wrapper pointer is dead after the clean-up. This call makes a new wrapper, so only
    // the handle is compared.
    EXPECT_EQ(CDC::FromHandle(loose)->m_hDC, loose);
    AfxDeleteTempMaps();
    ::DeleteDC(loose);

    // A detached DC is no longer the object's and survives it.
    HDC detached = attached.Detach();
    EXPECT_NE(CDC::FromHandle(detached), &attached);
    AfxDeleteTempMaps();
    EXPECT_TRUE(::DeleteDC(detached));
}

// Paints its client area in two colours through CPaintDC and notes the
// update rectangle it was given.
class PaintedWindow : public CWnd {
public:
    // Constructing CPaintDC begins the painting, which validates the update region; without it
    // WM_PAINT would keep coming. The fills name more than rcPaint, but painting is clipped to the
    // update region.
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        m_paintRect = dc.m_ps.rcPaint;
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kBlue);
        dc.FillSolidRect(0, 0, 10, 10, kRed);
        ++m_paints;
    }

    CRect m_paintRect;
    int m_paints = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedWindow, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(WindowDC, PaintDCDrawsTheUpdateAreaAndClientDCReadsItBack)
{
    PaintedWindow wnd;
    // A popup without a border, so its client area is the full 40 x 30.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                             nullptr));
    wnd.UpdateWindow();
    ui_test::PumpUntil([&] { return wnd.m_paints > 0; });
    EXPECT_EQ(wnd.m_paintRect, CRect(0, 0, 40, 30));

    {
        CClientDC dc(&wnd);
        EXPECT_EQ(dc.GetPixel(5, 5), kRed);
        EXPECT_EQ(dc.GetPixel(20, 20), kBlue);
    }

    wnd.InvalidateRect(CRect(20, 10, 30, 20), FALSE);
    // Read before UpdateWindow, which may paint before it returns; read later, the count would
    // already include that paint and the wait would be for another one.
    const int before = wnd.m_paints;
    wnd.UpdateWindow();
    ui_test::PumpUntil([&] { return wnd.m_paints > before; });
    EXPECT_EQ(wnd.m_paintRect, CRect(20, 10, 30, 20));
    wnd.DestroyWindow();
}

} // namespace

} // namespace gdi_dc_test
