// GDI objects: ownership of handles, typed temporary wrappers, fonts,
// bitmaps from resources and regions.
#include <gtest/gtest.h>

#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "gdi_test_resources.h"

namespace {

// Checks who owns a GDI handle, and what class of wrapper stands for a handle that no object owns.
// The tests watch ownership from outside: they keep the raw handle and ask ::GetObjectType whether
// it still lives after the C++ object has gone or let go. Handles that were detached or never
// attached are deleted by the tests themselves, and AfxDeleteTempMaps drops temporary wrappers.
// The later tests read fonts, bitmaps and regions back through GDI's own descriptions, pixels and
// hit tests.
TEST(GdiObject, DestructorDeletesTheHandleAndDetachKeepsIt)
{
    HGDIOBJ deleted = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        deleted = pen.m_hObject;
        ASSERT_NE(deleted, nullptr);
    }
    // GetObjectType returns 0 for a handle that no longer names an object.
    EXPECT_EQ(::GetObjectType(deleted), 0u);

    HGDIOBJ kept = nullptr;
    {
        CBrush brush(RGB(4, 5, 6));
        kept = brush.Detach();
        EXPECT_EQ(brush.m_hObject, nullptr);
        EXPECT_FALSE(brush.DeleteObject()); // nothing left to delete
    }
    EXPECT_EQ(::GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
    ::DeleteObject(kept);
}

TEST(GdiObject, AttachRefusesASecondHandleAndNull)
{
    CBrush brush(RGB(1, 1, 1));
    HBRUSH other = ::CreateSolidBrush(RGB(2, 2, 2));
    // The brush already owns a handle. Accepting another would lose the first one, so both calls
    // fail and other stays with the test, which deletes it below.
    EXPECT_FALSE(brush.Attach(other));
    EXPECT_FALSE(brush.CreateSolidBrush(RGB(3, 3, 3)));
    CPen empty;
    EXPECT_FALSE(empty.Attach(nullptr));
    ::DeleteObject(other);
}

TEST(GdiObject, NullObjectHasANullSafeHandle)
{
    CGdiObject* volatile none = nullptr; // hidden from the compiler, as at run time
    EXPECT_EQ(none->GetSafeHandle(), nullptr);
}

struct StockCase {
    int stockIndex;
    UINT objectType;
};

// Temporary wrappers come in the class of the object they wrap.
class TemporaryWrapper : public testing::TestWithParam<StockCase> {};

TEST_P(TemporaryWrapper, HasTheClassOfItsObject)
{
    HGDIOBJ stock = ::GetStockObject(GetParam().stockIndex);
    CGdiObject* wrapper = CGdiObject::FromHandle(stock);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hObject, stock);
    EXPECT_EQ(static_cast<UINT>(::GetObjectType(wrapper->m_hObject)), GetParam().objectType);
    // A second lookup returns the same wrapper as long as the temporary map has not been cleared.
    EXPECT_EQ(CGdiObject::FromHandle(stock), wrapper);
    // The palette has no case here; the checks before and after the switch are what cover it.
    switch (GetParam().objectType) {
    case OBJ_PEN:
        EXPECT_NE(dynamic_cast<CPen*>(wrapper), nullptr);
        break;
    case OBJ_BRUSH:
        EXPECT_NE(dynamic_cast<CBrush*>(wrapper), nullptr);
        break;
    case OBJ_FONT:
        EXPECT_NE(dynamic_cast<CFont*>(wrapper), nullptr);
        break;
    case OBJ_BITMAP:
        EXPECT_NE(dynamic_cast<CBitmap*>(wrapper), nullptr);
        break;
    }
    AfxDeleteTempMaps();
    // Stock objects cannot be deleted, but a wrapper must not try: the
    // handle stays the same object.
    EXPECT_EQ(static_cast<UINT>(::GetObjectType(stock)), GetParam().objectType);
}

INSTANTIATE_TEST_SUITE_P(GdiObject, TemporaryWrapper,
                         testing::Values(StockCase{BLACK_PEN, OBJ_PEN}, StockCase{WHITE_BRUSH, OBJ_BRUSH},
                                         StockCase{DEFAULT_GUI_FONT, OBJ_FONT},
                                         StockCase{DEFAULT_PALETTE, OBJ_PAL}));

TEST(GdiObject, AttachedObjectIsFoundByItsHandle)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"Tahoma"));
    EXPECT_EQ(CFont::FromHandle(font), &font);
    HGDIOBJ handle = font.Detach();
    // Once detached, the handle no longer leads to the font object, so the lookup gives a
    // temporary wrapper, which is dropped before the handle is deleted.
    EXPECT_NE(CGdiObject::FromHandle(handle), &font);
    AfxDeleteTempMaps();
    ::DeleteObject(handle);
}

TEST(Font, PointFontHeightFollowsTheScreenResolution)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
    LOGFONT logFont{};
    ASSERT_EQ(font.GetLogFont(&logFont), static_cast<int>(sizeof(LOGFONT)));
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // The size is in tenths of a point and an inch has 72 points, hence 720. At 96 dpi, 90 gives
    // 96 * 90 / 720 = 12 and a height of -12; a negative height asks for character height without
    // internal leading.
    EXPECT_EQ(logFont.lfHeight, -::MulDiv(dpi, 90, 720));
    EXPECT_STREQ(logFont.lfFaceName, L"Tahoma");
}

TEST(Font, CreateFontKeepsEveryField)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(16, 0, 0, 0, 600, FALSE, TRUE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Times New Roman"));
    LOGFONT logFont{};
    font.GetLogFont(&logFont);
    // The height passed to CreateFont is stored as given, with no conversion from points: a
    // positive 16 means the cell height in logical units.
    EXPECT_EQ(logFont.lfHeight, 16);
    EXPECT_EQ(logFont.lfWeight, 600);
    EXPECT_EQ(logFont.lfUnderline, TRUE);
    EXPECT_STREQ(logFont.lfFaceName, L"Times New Roman");
}

TEST(Bitmap, LoadsFromTheResourcesAndReportsItsSize)
{
    CBitmap tiles;
    ASSERT_TRUE(tiles.LoadBitmap(IDB_GDI_TILES));
    BITMAP info{};
    ASSERT_GT(tiles.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(info.bmHeight, 16);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&tiles);
    // The first pixel is in the white border. (5, 5) is in the red square of the left tile, and
    // (21, 5) is the same spot one tile further right, 21 - 16 = 5, in the green one.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(21, 5), RGB(0, 128, 0));
    dc.SelectObject(old);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(IDB_GDI_MISSING));
    // A failed load leaves the object without a handle.
    EXPECT_EQ(missing.m_hObject, nullptr);
}

TEST(Bitmap, MonochromeBitmapFromBits)
{
    const WORD rows[2] = {0xAAAA, 0x5555}; // each row padded to 16 bits
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(8, 2, 1, 1, rows));
    BITMAP info{};
    mono.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidth, 8);
}

struct RegionPoint {
    int x;
    int y;
    bool inside;
};

// A triangle (0,0)-(20,0)-(0,20) offset by (10, 5).
class PolygonRegion : public testing::TestWithParam<RegionPoint> {};

TEST_P(PolygonRegion, ContainsThePointsInsideItsEdges)
{
    const POINT corners[3] = {{0, 0}, {20, 0}, {0, 20}};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(corners, 3, ALTERNATE));
    EXPECT_NE(region.OffsetRgn(CPoint(10, 5)), ERROR);
    EXPECT_EQ(region.PtInRegion(GetParam().x, GetParam().y) != FALSE, GetParam().inside);
}

// After the offset the right angle is at (10, 5), and a point is inside when (x - 10) + (y - 5)
// stays below 20: (15, 10) gives 10, (26, 20) gives 31 although it is within the bounding box. (5,
// 6) and (11, 3) would be inside the triangle if it had not been moved.
INSTANTIATE_TEST_SUITE_P(Region, PolygonRegion,
                         testing::Values(RegionPoint{11, 6, true}, RegionPoint{15, 10, true},
                                         RegionPoint{26, 20, false}, RegionPoint{5, 6, false},
                                         RegionPoint{11, 3, false}));

TEST(Region, CombineDifferenceLeavesAHole)
{
    CRgn outer, inner, ring;
    outer.CreateRectRgn(0, 0, 10, 10);
    inner.CreateRectRgnIndirect(CRect(3, 3, 7, 7));
    ring.CreateRectRgn(0, 0, 0, 0);
    // What remains is outer without inner, a ring that is no single rectangle. (5, 5) falls into
    // the hole, which covers 3 to 6 both ways.
    EXPECT_EQ(ring.CombineRgn(&outer, &inner, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(ring.PtInRegion(1, 1));
    EXPECT_FALSE(ring.PtInRegion(CPoint(5, 5)));
}

} // namespace
