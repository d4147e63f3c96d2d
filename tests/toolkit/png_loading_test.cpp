// PNG decoding into 32-bit bitmaps: the colour types and transformations,
// files that are not PNGs or are damaged, and resources too short to hold
// an image.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

#include "framework/MemFile.h"
#include "png_fixture.h"
#include "tests/toolkit/toolkit2_test_resources.h"
#include "toolkit/foundation/GraphicBitmapPng.h"
#include "toolkit/foundation/ImageManager.h"

namespace png_loading_test {

namespace {

// Blue, green, red, alpha of a pixel of a top-down 32-bit DIB section.
struct Bgra {
    // The member order is the byte order in memory, which lets PixelAt fill the structure from
    // four consecutive bytes.
    BYTE b, g, r, a;
    bool operator==(const Bgra&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bgra& p)
{
    return os << "(b" << int(p.b) << " g" << int(p.g) << " r" << int(p.r) << " a" << int(p.a) << ")";
}

// Reads the DIB section's memory directly. Row 0 lies first because the bitmap is top-down;
// bmWidthBytes is the distance between rows and a pixel takes 4 bytes. Coordinates aren't checked,
// so callers must stay inside the image.
Bgra PixelAt(HBITMAP bitmap, int x, int y)
{
    DIBSECTION dib{};
    ::GetObject(bitmap, sizeof(dib), &dib);
    const BYTE* p = static_cast<const BYTE*>(dib.dsBm.bmBits) + y * dib.dsBm.bmWidthBytes + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct DecodeCase {
    const char* name;
    std::function<std::vector<BYTE>()> file;
    BOOL alpha;
    // Its length is also the expected image width.
    std::vector<Bgra> firstRow;
};

std::vector<BYTE> Rgb8()
{
    // The arguments are width, height, bit depth and PNG colour type; type 2 is red, green, blue.
    // Six bytes thus make the pixels (10, 20, 30) and (200, 150, 100).
    return PngBuilder(2, 1, 8, 2).Build({{10, 20, 30, 200, 150, 100}});
}

std::vector<BYTE> Rgba8()
{
    return PngBuilder(2, 1, 8, 6).Build({{10, 20, 30, 40, 1, 2, 3, 255}});
}

// Palette entry 1 is transparent through the tRNS chunk.
std::vector<BYTE> PaletteWithTransparency()
{
    // Type 3 stores palette indexes. PLTE holds red and blue, tRNS gives them alpha 255 and 0, so
    // the row {0, 1} is an opaque red pixel and a fully transparent blue one.
    return PngBuilder(2, 1, 8, 3)
        .Chunk("PLTE", {255, 0, 0, 0, 0, 255})
        .Chunk("tRNS", {255, 0})
        .Build({{0, 1}});
}

std::vector<BYTE> Rgb16()
{
    // PNG stores 16-bit samples high byte first. Stripping keeps the high bytes 0x12, 0xAB and
    // 0xFE and drops 0x34, 0xCD and 0xDC.
    return PngBuilder(1, 1, 16, 2).Build({{0x12, 0x34, 0xAB, 0xCD, 0xFE, 0xDC}});
}

std::vector<BYTE> Grey1()
{
    // Pixels 1, 0 in the two high bits of the row's byte.
    return PngBuilder(2, 1, 1, 0).Build({{0x80}});
}

// The background colour (bKGD) is blue: a transparent red pixel becomes
// blue, an opaque green one stays green, and the alpha channel goes.
std::vector<BYTE> RgbaOnBackground()
{
    // A bKGD chunk for this colour type holds three 16-bit samples, high byte first: red 0, green
    // 0, blue 255.
    return PngBuilder(2, 1, 8, 6)
        .Chunk("bKGD", {0, 0, 0, 0, 0, 255})
        .Build({{255, 0, 0, 0, 0, 255, 0, 255}});
}

// The expected pixels are in blue, green, red, alpha order: the file's 10, 20, 30 is read back as
// 30, 20, 10. Images that end up without an alpha channel have 0 in the fourth byte, not 255.
const DecodeCase kDecodeCases[] = {
    {"Rgb", Rgb8, FALSE, {{30, 20, 10, 0}, {100, 150, 200, 0}}},
    {"Rgba", Rgba8, TRUE, {{30, 20, 10, 40}, {3, 2, 1, 255}}},
    {"PaletteWithTransparency", PaletteWithTransparency, TRUE, {{0, 0, 255, 255}, {255, 0, 0, 0}}},
    {"SixteenBitsStrippedToEight", Rgb16, FALSE, {{0xFE, 0xAB, 0x12, 0}}},
    {"OneBitGreyExpanded", Grey1, FALSE, {{255, 255, 255, 0}, {0, 0, 0, 0}}},
    {"RgbaCompositedOnBackground", RgbaOnBackground, FALSE, {{255, 0, 0, 0}, {0, 255, 0, 0}}},
};

class PngDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecode, GivesTopDownBgraPixels)
{
    const DecodeCase& c = GetParam();
    std::vector<BYTE> bytes = c.file();
    // The memory file works on the vector's buffer, so the vector must stay alive and keep its
    // size while the file is in use.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CKTKGraphicBitmapPng png;
    ASSERT_TRUE(png.LoadFromStream(&file));
    EXPECT_EQ(png.IsAlpha(), c.alpha);

    BITMAP bm{};
    png.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Has to stop the test on a mismatch, as the loop below would otherwise read pixels beyond the
    // row.
    ASSERT_EQ(bm.bmWidth, static_cast<LONG>(c.firstRow.size()));
    for (size_t x = 0; x < c.firstRow.size(); ++x)
        EXPECT_EQ(PixelAt(png, static_cast<int>(x), 0), c.firstRow[x]) << "pixel " << x;
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngDecode, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// Red carries the row number plus one, so a decoder that fills the bitmap bottom-up would give 3,
// 2, 1 and fail.
TEST(PngDecode, RowsStayInOrder)
{
    std::vector<BYTE> bytes = PngBuilder(1, 3, 8, 2).Build({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CKTKGraphicBitmapPng png;
    ASSERT_TRUE(png.LoadFromStream(&file));
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(PixelAt(png, 0, y).r, y + 1);
}

struct RefusedCase {
    const char* name;
    std::function<std::vector<BYTE>()> file;
};

std::vector<BYTE> BitmapFile()
{
    // Room for both headers and one pixel, zero but for the "BM" mark. The loader has to refuse it
    // by its content, as a stream has no file extension.
    std::vector<BYTE> bytes(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 4, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    return bytes;
}

std::vector<BYTE> Truncated()
{
    std::vector<BYTE> bytes = Rgba8();
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 of the chunk
    // before it: its 4-byte check sum and 4 bytes of data.
    bytes.resize(bytes.size() - 20);
    return bytes;
}

std::vector<BYTE> DamagedImageData()
{
    std::vector<BYTE> bytes = PngBuilder(4, 4, 8, 6).Build(std::vector<std::vector<BYTE>>(4, std::vector<BYTE>(16, 7)));
    // Inside the compressed image data; the chunk's check sum no longer fits.
    bytes[bytes.size() - 20] ^= 0xFF;
    return bytes;
}

std::vector<BYTE> SignatureOnly()
{
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

std::vector<BYTE> ZeroWidth()
{
    // The PNG format forbids a width of zero, so the header itself has to be refused before a
    // bitmap is made.
    return PngBuilder(0, 1, 8, 2).Build({{}});
}

const RefusedCase kRefusedCases[] = {
    {"BitmapFile", BitmapFile},   {"Truncated", Truncated},   {"DamagedImageData", DamagedImageData},
    {"SignatureOnly", SignatureOnly}, {"ZeroWidth", ZeroWidth},
};

class PngRefused : public testing::TestWithParam<RefusedCase> {};

// Damaged data must end in a plain FALSE: no exception reaches the caller, no half-filled bitmap
// stays attached and the alpha flag is off.
TEST_P(PngRefused, GivesFalseWithoutBitmapOrException)
{
    std::vector<BYTE> bytes = GetParam().file();
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CKTKGraphicBitmapPng png;
    // Starts as TRUE so that the check for FALSE proves a returned result rather than the initial
    // value.
    BOOL result = TRUE;
    EXPECT_NO_THROW(result = png.LoadFromStream(&file));
    EXPECT_FALSE(result);
    EXPECT_EQ(png.m_hObject, nullptr);
    EXPECT_FALSE(png.IsAlpha());
}

INSTANTIATE_TEST_SUITE_P(Data, PngRefused, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Loading gives up the old image even when the new one fails, so a caller can't count on the
// previous bitmap after FALSE.
TEST(PngRefused, FailedLoadDropsThePreviousImage)
{
    std::vector<BYTE> good = Rgba8();
    std::vector<BYTE> bad = Truncated();
    CMemFile goodFile(good.data(), static_cast<UINT>(good.size()));
    CMemFile badFile(bad.data(), static_cast<UINT>(bad.size()));
    CKTKGraphicBitmapPng png;
    ASSERT_TRUE(png.LoadFromStream(&goodFile));
    EXPECT_FALSE(png.LoadFromStream(&badFile));
    EXPECT_EQ(png.m_hObject, nullptr);
    EXPECT_FALSE(png.IsAlpha());
}

TEST(PngFiles, FileLoadsAndMissingFileIsRefused)
{
    TempFile temp(L".png");
    temp.Write(PaletteWithTransparency());
    CKTKGraphicBitmapPng png;
    EXPECT_TRUE(png.LoadFromFile(temp.Path()));
    EXPECT_TRUE(png.IsAlpha());
    EXPECT_FALSE(png.LoadFromFile(L"C:\\no such folder\\none.png"));
}

TEST(PngFiles, ImageManagerLoaderPassesTheAlphaFlagOn)
{
    TempFile temp(L".png");
    temp.Write(Rgba8());
    BOOL alpha = FALSE;
    // The bitmap comes back as a bare handle that the caller owns, hence the DeleteObject at the
    // end.
    HBITMAP bitmap = KTKLoadBitmapFromFile(temp.Path(), &alpha);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(alpha);
    ::DeleteObject(bitmap);
}

TEST(PngResources, ResourceLoadsAndTooShortResourceIsRefused)
{
    HINSTANCE module = ::GetModuleHandle(nullptr);
    CKTKGraphicBitmapPng png;
    EXPECT_TRUE(png.LoadFromResource(module, ::FindResource(module, MAKEINTRESOURCE(IDR_TK2_PNG_STATES), L"PNG")));
    EXPECT_TRUE(png.IsAlpha());

    HRSRC shortResource = ::FindResource(module, MAKEINTRESOURCE(IDR_TK2_PNG_SHORT), L"PNG");
    // Nine bytes are one more than the 8-byte PNG signature, so a check of the signature's length
    // alone wouldn't refuse it.
    ASSERT_EQ(::SizeofResource(module, shortResource), 9u);
    EXPECT_FALSE(png.LoadFromResource(module, ::FindResource(module, MAKEINTRESOURCE(IDR_TK2_PNG_SHORT), L"PNG")));
    EXPECT_EQ(png.m_hObject, nullptr);
    // A resource that FindResource didn't find arrives as null and is refused like damaged data.
    EXPECT_FALSE(png.LoadFromResource(module, nullptr));
}

} // namespace

} // namespace png_loading_test
