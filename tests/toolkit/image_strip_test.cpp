// Shared image strips: cells taken, reused and given back, sizes refused,
// cells drawn and taken out; the 32-bit bitmap functions; the toolkit's own
// alpha blend and transparent blit.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "alpha_images.h"
#include "canvas.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// A strip of 16 x 16 cells used directly, without registering commands, so that cells can be
// added, freed, drawn and extracted one by one.
class ImageStrip : public testing::Test {
protected:
    CKTKImageManager m_manager;
    // The strip takes the manager's address, so it is declared after the manager: it is then built
    // later and destroyed earlier.
    CKTKImageManagerResource m_strip{&m_manager, CSize(16, 16)};
};

TEST_F(ImageStrip, CellsFollowEachOtherAndAFreedCellIsReused)
{
    auto image = AlphaImage(16, 16, 0xFF102030);
    KTK_IMAGERESOURCE_INFO* cells[3];
    // ASSERT stops the test at a refused cell, because the rectangles are read through these
    // pointers below.
    for (auto& cell : cells) {
        cell = m_strip.Add(*image);
        ASSERT_NE(cell, nullptr);
    }
    EXPECT_EQ(cells[0]->rc.left, 0);
    EXPECT_EQ(cells[1]->rc.left, 16);
    EXPECT_EQ(cells[2]->rc.left, 32);
    EXPECT_EQ(cells[2]->rc.right, 48);
    // Three cells of 16 pixels make a strip exactly 48 wide, with no spare room at the end.
    EXPECT_EQ(m_strip.GetStripWidth(), 48);

    // Freeing a cell in the middle leaves a gap from 16 to 32. The next image must fill it, so the
    // strip stays at 48 instead of growing to 64.
    m_strip.FreeSlot(cells[1]);
    KTK_IMAGERESOURCE_INFO* reused = m_strip.Add(*image);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->rc.left, 16);
    EXPECT_EQ(m_strip.GetStripWidth(), 48);
}

TEST_F(ImageStrip, GrowingKeepsTheCellsAlreadyThere)
{
    auto red = AlphaImage(16, 16, 0xFFFF0000);
    auto green = AlphaImage(16, 16, 0xFF00FF00);
    KTK_IMAGERESOURCE_INFO* first = m_strip.Add(*red);
    // The second image needs a wider strip. The first cell's pixels must survive that, and its
    // slot must still lead to them.
    KTK_IMAGERESOURCE_INFO* second = m_strip.Add(*green);

    // The cells are drawn at 0 and 20, so the samples at x = 8 and x = 28 both lie in the middle
    // of their cell.
    Canvas canvas(40, 16);
    m_strip.Draw(&canvas.Dc(), first, 0, 0, 16, 16);
    m_strip.Draw(&canvas.Dc(), second, 20, 0, 16, 16);
    EXPECT_EQ(canvas.At(8, 8), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(28, 8), RGB(0, 255, 0));
}

TEST_F(ImageStrip, FreeingEveryCellReleasesTheStrip)
{
    auto image = AlphaImage(16, 16, 0xFF102030);
    KTK_IMAGERESOURCE_INFO* first = m_strip.Add(*image);
    KTK_IMAGERESOURCE_INFO* second = m_strip.Add(*image);
    m_strip.FreeSlot(first);
    // The strip has to stay as long as one cell is in use.
    EXPECT_NE(m_strip.GetColorStrip(), nullptr);
    m_strip.FreeSlot(second);
    EXPECT_EQ(m_strip.GetColorStrip(), nullptr);
    EXPECT_EQ(m_strip.GetMaskStrip(), nullptr);
    EXPECT_EQ(m_strip.GetStripWidth(), 0);

    // After the release the strip starts afresh: the new cell is at 0 and the width is that of one
    // cell.
    KTK_IMAGERESOURCE_INFO* again = m_strip.Add(*image);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rc.left, 0);
    EXPECT_EQ(m_strip.GetStripWidth(), 16);
}

// An image one row too short is not stretched or padded, and an empty image is not given a blank
// cell; both get null.
TEST_F(ImageStrip, ImagesThatDoNotFitAreRefused)
{
    auto shorter = AlphaImage(16, 15, 0xFF102030);
    CKTKImageManagerIconImage empty;
    EXPECT_EQ(m_strip.Add(*shorter), nullptr);
    EXPECT_EQ(m_strip.Add(empty), nullptr);
    // A refused image must not make the strip grow.
    EXPECT_EQ(m_strip.GetStripWidth(), 0);
}

TEST_F(ImageStrip, AlphaCellIsPremultipliedAndBlended)
{
    // Half-transparent pure red over a white canvas.
    auto image = AlphaImage(16, 16, 0x80FF0000);
    KTK_IMAGERESOURCE_INFO* cell = m_strip.Add(*image);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->bAlpha);

    Canvas canvas(16, 16, RGB(255, 255, 255));
    m_strip.Draw(&canvas.Dc(), cell, 0, 0, 16, 16);
    // Premultiplied red is 128, and white shows through with 255 * 127 / 255 = 127. That gives red
    // 255 and leaves 127 in green and blue; the tolerance of 1 allows for different rounding.
    const COLORREF pixel = canvas.At(4, 4);
    EXPECT_NEAR(GetRValue(pixel), 255, 1);
    EXPECT_NEAR(GetGValue(pixel), 127, 1);
    EXPECT_NEAR(GetBValue(pixel), 127, 1);
}

TEST_F(ImageStrip, IconCellKeepsItsTransparentPixels)
{
    // A monochrome icon: left half black and opaque, right half transparent.
    std::vector<BYTE> andMask(16 * 2, 0);
    std::vector<BYTE> xorMask(16 * 2, 0);
    // Setting the second byte of each row masks out x 8 to 15.
    for (int row = 0; row < 16; ++row)
        andMask[row * 2 + 1] = 0xFF;
    HICON icon = ::CreateIcon(nullptr, 16, 16, 1, 1, andMask.data(), xorMask.data());
    ASSERT_NE(icon, nullptr);
    CKTKImageManagerIconImage image;
    image.SetIcon(icon);
    KTK_IMAGERESOURCE_INFO* cell = m_strip.Add(image);
    ASSERT_NE(cell, nullptr);
    // A monochrome icon has no alpha channel, so its cell depends on the mask strip for
    // transparency.
    EXPECT_FALSE(cell->bAlpha);

    // On green, black at x = 2 shows the opaque half, and unchanged green at x = 12 shows that the
    // mask was applied.
    Canvas canvas(16, 16, RGB(0, 200, 0));
    m_strip.Draw(&canvas.Dc(), cell, 0, 0, 16, 16);
    EXPECT_EQ(canvas.At(2, 8), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(12, 8), RGB(0, 200, 0));

    CKTKImageManagerIconImage extracted;
    // The cell is copied back into an icon of its own, which the image then owns.
    m_strip.ExtractImage(extracted, cell);
    ASSERT_NE(extracted.GetIcon(), nullptr);
    EXPECT_TRUE(extracted.IsOwned());
    EXPECT_EQ(extracted.GetExtent(), CSize(16, 16));
    // A second background colour proves that the extracted icon has a real mask and did not bring
    // the first canvas's green with it.
    Canvas second(16, 16, RGB(0, 0, 200));
    extracted.Draw(&second.Dc(), 0, 0, 16, 16);
    EXPECT_EQ(second.At(2, 8), RGB(0, 0, 0));
    EXPECT_EQ(second.At(12, 8), RGB(0, 0, 200));
}

TEST_F(ImageStrip, AlphaCellTakenOutKeepsItsPremultipliedPixels)
{
    auto image = AlphaImage(16, 16, 0x80FF0000);
    KTK_IMAGERESOURCE_INFO* cell = m_strip.Add(*image);
    CKTKImageManagerIconImage extracted;
    m_strip.ExtractImage(extracted, cell);
    ASSERT_NE(extracted.GetBitmap(), nullptr);
    EXPECT_TRUE(extracted.IsAlpha());
    // The cell comes out as it is stored. Premultiplying it once more would halve red again, from
    // 0x80 to about 0x40.
    EXPECT_EQ(BitmapPixels(extracted.GetBitmap())[0], 0x80800000u);
}

TEST(AlphaBitmaps, PremultiplyingScalesTheColourChannelsByAlpha)
{
    // Blue 200, green 100, red 50, alpha 128.
    HBITMAP source = SolidAlphaBitmap(1, 1, 0x803264C8);
    BYTE* bits = nullptr;
    HBITMAP result = KTKPreMultiplyAlphaBitmap(source, nullptr, &bits);
    ASSERT_NE(result, nullptr);
    // The bytes lie in blue, green, red, alpha order. Each colour is scaled by 128 / 255 and
    // truncated: 200 becomes 100, 100 becomes 50 and 50 becomes 25. Alpha itself is not scaled.
    EXPECT_EQ(bits[0], 100);
    EXPECT_EQ(bits[1], 50);
    EXPECT_EQ(bits[2], 25);
    EXPECT_EQ(bits[3], 128);
    ::DeleteObject(result);
    ::DeleteObject(source);
}

// Two pixels and the alpha state before and after the call: -1 is unknown, 0 is unused and 1 is
// used.
struct AlphaTestCase {
    const char* name;
    std::vector<DWORD> pixels;
    int start;
    int expected;
    // True where the alpha counts as unused, so the copy must keep the source pixels without
    // premultiplying.
    bool copyKeepsSource;
};

// The starting state and the order of the pixels both matter. Opaque pixels turn unknown into used
// but leave unused as it is. From unused, transparent then opaque gives 1, while opaque then
// transparent stays at 0.
const AlphaTestCase kAlphaTestCases[] = {
    {"AllTransparentFromUnknown", {0x00112233, 0x00445566}, -1, -1, false},
    {"AllTransparentFromUnused", {0x00112233, 0x00445566}, 0, 0, true},
    {"OpaqueFromUnknown", {0xFF112233, 0xFF445566}, -1, 1, false},
    {"OpaqueFromUnused", {0xFF112233, 0xFF445566}, 0, 0, true},
    {"PartialFromUnused", {0xFF112233, 0x80445566}, 0, 1, false},
    {"OpaqueAfterTransparentFromUnused", {0x00445566, 0xFF112233}, 0, 1, false},
    {"TransparentAfterOpaqueFromUnused", {0xFF112233, 0x00445566}, 0, 0, true},
};

class AlphaTest : public testing::TestWithParam<AlphaTestCase> {};

TEST_P(AlphaTest, ReportsWhetherAlphaIsUsed)
{
    const AlphaTestCase& c = GetParam();
    void* sourceBits = nullptr;
    // One pixel per row at 32 bits needs no padding, so the two values can be copied as one run.
    HBITMAP source = KTKCreateDIBSection32(nullptr, 1, 2, &sourceBits);
    std::copy(c.pixels.begin(), c.pixels.end(), static_cast<DWORD*>(sourceBits));
    // The state goes in and out through the same variable, so it begins with the case's start
    // value.
    int alpha = c.start;
    HBITMAP copy = KTKPreMultiplyAlphaBitmap(source, &alpha);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(alpha, c.expected);
    if (c.copyKeepsSource) {
        EXPECT_EQ(BitmapPixels(copy), BitmapPixels(source));
    } else if (c.expected == -1) {
        // When the state stays unknown the pixels were premultiplied with alpha 0, which clears
        // their colours.
        EXPECT_EQ(BitmapPixels(copy), (std::vector<DWORD>{0, 0}));
    }
    ::DeleteObject(copy);
    ::DeleteObject(source);
}

INSTANTIATE_TEST_SUITE_P(Starts, AlphaTest, testing::ValuesIn(kAlphaTestCases),
                         [](const testing::TestParamInfo<AlphaTestCase>& info) { return info.param.name; });

TEST(AlphaBitmaps, MirroringAndSplitting)
{
    void* bits = nullptr;
    HBITMAP source = KTKCreateDIBSection32(nullptr, 4, 1, &bits);
    // The values just mark positions, so mirroring and splitting can be followed by number.
    const DWORD row[4] = {1, 2, 3, 4};
    std::copy(row, row + 4, static_cast<DWORD*>(bits));

    HBITMAP mirrored = KTKCreateMirroredBitmap(source);
    EXPECT_EQ(BitmapPixels(mirrored), (std::vector<DWORD>{4, 3, 2, 1}));

    HBITMAP cells[2] = {};
    // Two cells out of four pixels: the left pair goes to the first bitmap and the right pair to
    // the second.
    ASSERT_TRUE(KTKSplitAlphaBitmap(source, 2, cells));
    EXPECT_EQ(BitmapPixels(cells[0]), (std::vector<DWORD>{1, 2}));
    EXPECT_EQ(BitmapPixels(cells[1]), (std::vector<DWORD>{3, 4}));

    // Both functions work on 32-bit pixels and refuse a bitmap of one bit per pixel.
    HBITMAP mono = ::CreateBitmap(4, 1, 1, 1, nullptr);
    EXPECT_EQ(KTKCreateMirroredBitmap(mono), nullptr);
    EXPECT_FALSE(KTKSplitAlphaBitmap(mono, 2, cells + 0));

    for (HBITMAP bitmap : {source, mirrored, cells[0], cells[1], mono})
        ::DeleteObject(bitmap);
}

// A source pixel and the colour expected when it is blended over RGB(10, 200, 30).
struct BlendCase {
    const char* name;
    DWORD source; // premultiplied
    COLORREF expected;
};

// In the half case the destination keeps 127 / 255 of each channel, truncated to 4, 99 and 14. The
// source adds 128 to blue, which gives 142.
const BlendCase kBlendCases[] = {
    {"OpaqueReplaces", 0xFF0000FF, RGB(0, 0, 255)},
    {"TransparentKeeps", 0x00000000, RGB(10, 200, 30)},
    {"HalfMixes", 0x80000080, RGB(4, 99, 142)},
};

class OwnBlend : public testing::TestWithParam<BlendCase> {};

TEST_P(OwnBlend, CombinesSourceAndDestination)
{
    HBITMAP source = SolidAlphaBitmap(4, 4, GetParam().source);
    CDC sourceDc;
    sourceDc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept so it can be selected back before the source is deleted; a
    // bitmap still selected into a device context cannot be deleted.
    HGDIOBJ old = ::SelectObject(sourceDc, source);
    Canvas canvas(8, 8, RGB(10, 200, 30));

    EXPECT_TRUE(KTKAlphaBlendFallback(canvas.Handle(), CRect(2, 2, 6, 6), sourceDc, CRect(0, 0, 4, 4)));
    EXPECT_EQ(canvas.At(3, 3), GetParam().expected);
    // The target rectangle covers 2 to 5 in both directions, so the corner must keep its colour.
    EXPECT_EQ(canvas.At(0, 0), RGB(10, 200, 30));

    ::SelectObject(sourceDc, old);
    ::DeleteObject(source);
}

INSTANTIATE_TEST_SUITE_P(Pixels, OwnBlend, testing::ValuesIn(kBlendCases),
                         [](const testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

TEST(AlphaDrawing, IconDrawnThroughAnAlphaBitmapKeepsItsTransparency)
{
    // Left half opaque black, right half transparent.
    std::vector<BYTE> andMask(16 * 2, 0);
    std::vector<BYTE> xorMask(16 * 2, 0);
    for (int row = 0; row < 16; ++row)
        andMask[row * 2 + 1] = 0xFF;
    HICON icon = ::CreateIcon(nullptr, 16, 16, 1, 1, andMask.data(), xorMask.data());
    // Both calls cover x 0 to 15. Mirrored, the opaque half lies on the right, so the samples at 2
    // and 13 change places.
    for (int width : {16, -16}) {
        Canvas canvas(16, 16, RGB(0, 200, 0));
        // A negative width mirrors the icon; x is then its right edge.
        KTKDrawIconWithAlpha(&canvas.Dc(), width > 0 ? 0 : 16, 0, width, 16, icon);
        EXPECT_EQ(canvas.At(width > 0 ? 2 : 13, 8), RGB(0, 0, 0)) << width;
        EXPECT_EQ(canvas.At(width > 0 ? 13 : 2, 8), RGB(0, 200, 0)) << width;
    }
    ::DestroyIcon(icon);
}

TEST(TransparentBlit, FallbackLeavesOutTheKeyColour)
{
    // Runs with a black key and a magenta one, so the result must not depend on the key being
    // black.
    for (COLORREF key : {RGB(0, 0, 0), RGB(255, 0, 255)}) {
        Canvas source(2, 1);
        source.Dc().SetPixel(0, 0, key);
        source.Dc().SetPixel(1, 0, RGB(20, 40, 60));
        // The destination's grey differs from both keys and from the other source pixel, so a
        // skipped pixel can be told from a copied one.
        Canvas dest(2, 1, RGB(200, 200, 200));
        EXPECT_TRUE(
            KTKTransparentBltFallback(dest.Handle(), CRect(0, 0, 2, 1), source.Handle(), CRect(0, 0, 2, 1), key));
        EXPECT_EQ(dest.At(0, 0), RGB(200, 200, 200)) << "key " << key;
        EXPECT_EQ(dest.At(1, 0), RGB(20, 40, 60)) << "key " << key;
    }
}

} // namespace
