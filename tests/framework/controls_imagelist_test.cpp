// Image lists: adding masked bitmaps and icons, drawing them back as
// pixels, the handle map, and the drag-image sequence.
#include <gtest/gtest.h>

#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "framework/ImageList.h"
#include "gdi_test_resources.h"

namespace {

// The tiles contain red, green and white but no blue. The canvas is filled with blue, so a blue
// pixel means that nothing was drawn there.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// The two tiles of the test bitmap (red, green, white borders) as images
// 0 and 1, white transparent.
class ImageListTiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1));
        CBitmap tiles;
        ASSERT_TRUE(tiles.LoadBitmap(IDB_GDI_TILES));
        // Add answers with the index of the first new image, 0 in an empty list, however many
        // tiles the bitmap holds. The list copies the pixels, so `tiles` may go when SetUp ends.
        ASSERT_EQ(m_images.Add(&tiles, kWhite), 0);

        CClientDC screen(nullptr);
        m_canvas.CreateCompatibleDC(&screen);
        // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
        // compatible with it would have no colours.
        m_bitmap.CreateCompatibleBitmap(&screen, 40, 40);
        m_oldBitmap = m_canvas.SelectObject(&m_bitmap);
        m_canvas.FillSolidRect(0, 0, 40, 40, kBlue);
    }
    // Members are destroyed in reverse order, m_bitmap before m_canvas, and GDI does not delete a
    // bitmap that is still selected into a DC. The old one therefore goes back first.
    void TearDown() override { m_canvas.SelectObject(m_oldBitmap); }

    CImageList m_images;
    CDC m_canvas;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
};

TEST_F(ImageListTiles, WideBitmapAddsOneImagePerTile)
{
    EXPECT_EQ(m_images.GetImageCount(), 2);
    IMAGEINFO info{};
    ASSERT_TRUE(m_images.GetImageInfo(1, &info));
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 16);
    EXPECT_NE(info.hbmMask, nullptr);
}

TEST_F(ImageListTiles, TransparentDrawLeavesTheMaskColourOut)
{
    // Image 1 covers 4 to 19 in both directions. Canvas pixel (10, 10) is therefore tile pixel (6,
    // 6), inside the border, and (21, 21) is outside the tile.
    ASSERT_TRUE(m_images.Draw(&m_canvas, 1, CPoint(4, 4), ILD_TRANSPARENT));
    EXPECT_EQ(m_canvas.GetPixel(4, 4), kBlue); // white border: transparent
    EXPECT_EQ(m_canvas.GetPixel(10, 10), kGreen);
    EXPECT_EQ(m_canvas.GetPixel(21, 21), kBlue);

    ASSERT_TRUE(m_images.Draw(&m_canvas, 0, CPoint(20, 20), ILD_TRANSPARENT));
    EXPECT_EQ(m_canvas.GetPixel(26, 26), kRed);
    EXPECT_EQ(m_canvas.GetPixel(20, 20), kBlue);
}

TEST_F(ImageListTiles, IconsAreAddedReplacedAndExtracted)
{
    // ExtractIcon creates a new icon that the caller owns, hence the DestroyIcon at the end of the
    // test.
    HICON green = m_images.ExtractIcon(1);
    ASSERT_NE(green, nullptr);
    // The list holds images 0 and 1, so the icon is appended as 2. Replacing image 0 keeps the
    // count at 3, and the append through -1 then gives index 3.
    EXPECT_EQ(m_images.Add(green), 2);
    EXPECT_EQ(m_images.Replace(0, green), 0);
    EXPECT_EQ(m_images.GetImageCount(), 3);
    EXPECT_EQ(m_images.Replace(-1, green), 3); // -1 appends
    EXPECT_EQ(m_images.ExtractIcon(9), nullptr);

    m_images.Draw(&m_canvas, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(m_canvas.GetPixel(8, 8), kGreen); // image 0 is the green icon now
    EXPECT_EQ(m_canvas.GetPixel(0, 0), kBlue);
    m_canvas.DrawIcon(20, 20, green);
    EXPECT_EQ(m_canvas.GetPixel(28, 28), kGreen);
    ::DestroyIcon(green);
}

TEST_F(ImageListTiles, HandleMapFindsTheOwnerAndWrapsOthers)
{
    EXPECT_EQ(CImageList::FromHandle(m_images), &m_images);
    EXPECT_EQ(CImageList::FromHandle(nullptr), nullptr);

    HIMAGELIST loose = ::ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
    // No CImageList owns this handle, so FromHandle makes a temporary wrapper. The pointer is dead
    // after AfxDeleteTempMaps.
    CImageList* wrapper = CImageList::FromHandle(loose);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hImageList, loose);
    AfxDeleteTempMaps();
    EXPECT_EQ(::ImageList_GetImageCount(loose), 0); // still a list
    // An empty list also counts 0 images, so it is this successful destroy that shows the handle
    // outlived its wrapper.
    EXPECT_TRUE(::ImageList_Destroy(loose));

    // Detach takes the handle out of the object and out of the handle map, so the lookup must no
    // longer give m_images. Attach at the end hands the list back to the fixture.
    HIMAGELIST kept = m_images.Detach();
    EXPECT_NE(CImageList::FromHandle(kept), &m_images);
    AfxDeleteTempMaps();
    EXPECT_EQ(::ImageList_GetImageCount(kept), 2);
    EXPECT_TRUE(m_images.Attach(kept));
}

TEST_F(ImageListTiles, DragImageFollowsEnterMoveLeaveAndEnd)
{
    // The drag belongs to the common controls library as a whole and not to one list. That is why
    // the later steps are static calls, and why ImageList_GetDragImage can read the position and
    // hot spot back.
    ASSERT_TRUE(m_images.BeginDrag(1, CPoint(-5, -5)));
    POINT position{}, hotSpot{};
    ASSERT_NE(::ImageList_GetDragImage(&position, &hotSpot), nullptr);
    EXPECT_EQ(hotSpot.x, -5);
    EXPECT_EQ(hotSpot.y, -5);

    ASSERT_TRUE(CImageList::DragEnter(nullptr, CPoint(100, 120)));
    ::ImageList_GetDragImage(&position, nullptr);
    EXPECT_EQ(position.x, 100);
    EXPECT_EQ(position.y, 120);

    ASSERT_TRUE(CImageList::DragMove(CPoint(130, 90)));
    ::ImageList_GetDragImage(&position, nullptr);
    EXPECT_EQ(position.x, 130);
    EXPECT_EQ(position.y, 90);

    EXPECT_TRUE(CImageList::DragLeave(nullptr));
    CImageList::EndDrag();
    // No drag image is left after EndDrag, so the query answers null.
    EXPECT_EQ(::ImageList_GetDragImage(&position, &hotSpot), nullptr);
}

TEST(ImageList, DestructorDestroysTheList)
{
    HIMAGELIST handle = nullptr;
    {
        CImageList images;
        ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
        // Kept aside so that the list can still be asked about after its object has gone.
        handle = images.m_hImageList;
        CBitmap tiles;
        tiles.LoadBitmap(IDB_GDI_TILES);
        images.Add(&tiles, kWhite);
        EXPECT_EQ(::ImageList_GetImageCount(handle), 2);
        // Taking a second list would lose the handle of the first, so Create refuses and the two
        // images stay.
        EXPECT_FALSE(images.Create(8, 8, ILC_COLOR24, 0, 1)); // already holds one
    }
    EXPECT_EQ(::ImageList_GetImageCount(handle), 0); // no longer a list

    CImageList empty;
    EXPECT_FALSE(empty.DeleteImageList());
    CImageList* volatile none = nullptr; // hidden from the compiler, as at run time
    EXPECT_EQ(none->GetSafeHandle(), nullptr);
}

} // namespace
