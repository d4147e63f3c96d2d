// Skin images drawn into off-screen canvases: nine pieces stretched and
// tiled, reduced margins, solid pieces, transparent colour, alpha,
// right-to-left mirroring and colour filters.

#include <gtest/gtest.h>

#include <windows.h>

#include "TempFolder.h"
#include "canvas.h"
#include "png_fixture.h"
#include "skin_draw_support.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/skin/SkinImage.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <cstdio>
#include <memory>

namespace {

using skin_test::Pixels;

// Passed as the transparent colour when nothing is to be left out. All 32 bits are set, while RGB
// leaves the top byte zero, so no colour built with RGB can equal it.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
const CRect kNoMargins(0, 0, 0, 0);

// Every pixel of the 9 x 9 image tells where it came from.
COLORREF SourceColor(int x, int y)
{
    // With x and y from 0 to 8, red and green run from 10 to 170 and no two pixels share a colour:
    // (4, 8) becomes RGB(90, 170, 100). Blue carries no position.
    return RGB(20 * x + 10, 20 * y + 10, 100);
}

// Undoes SourceColor. Integer division puts a run of 20 channel values on one coordinate, so red
// 90 to 109 gives x = 4. Values below 10 also give 0, because the division truncates toward zero.
CPoint SourceOf(COLORREF color)
{
    return CPoint((GetRValue(color) - 10) / 20, (GetGValue(color) - 10) / 20);
}

class SkinImageTest : public testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, not before each test, so what
    // it loads is shared by the tests below.
    static void SetUpTestSuite() { skin_test::LoadNormalBlue(); }

    // An image from PNG bytes written to a file of the test folder.
    std::unique_ptr<CKTKSkinImage> Load(const std::vector<BYTE>& png)
    {
        // Each call writes the same path, and "wb" empties the file first. A test can hold two
        // images at once, as the colour filter test does, only because LoadFile has taken what it
        // needs by the time it returns.
        const CString path = m_folder.Path() + L"\\image.png";
        FILE* file = _wfopen(path, L"wb");
        fwrite(png.data(), 1, png.size(), file);
        // fwrite may leave bytes in the stream's buffer. Closing the stream writes them out before
        // LoadFile opens the path.
        fclose(file);
        auto image = std::make_unique<CKTKSkinImage>();
        // An ASSERT macro returns without a value, so it cannot be used in a function that returns
        // one. A failed load is recorded as a test failure and the image is handed back all the
        // same.
        EXPECT_TRUE(image->LoadFile(path));
        return image;
    }

    std::unique_ptr<CKTKSkinImage> LoadPixels(const Pixels& pixels) { return Load(skin_test::RgbPng(pixels)); }

    std::unique_ptr<CKTKSkinImage> NineByNine()
    {
        Pixels pixels(9, std::vector<COLORREF>(9));
        for (int y = 0; y < 9; y++) {
            for (int x = 0; x < 9; x++)
                pixels[y][x] = SourceColor(x, y);
        }
        return LoadPixels(pixels);
    }

    test_support::TempFolder m_folder;
};

TEST_F(SkinImageTest, NinePiecesWithThreePixelMarginsAreStretchedOrTiled)
{
    // dest is a canvas pixel, and source is the image pixel whose colour must be found there.
    struct Case {
        int sizingType;
        CPoint dest;
        CPoint source;
    };
    // Margins of 3 leave a middle of 24 x 14 pixels on the 30 x 20 canvas, fed from source columns
    // and rows 3 to 5. Stretched, x = 14 is 11 pixels into the middle, and 11 / 8 = 1 gives column
    // 4; y = 15 gives 12 * 3 / 14 = 2, so row 5. Tiled, x = 13 gives 3 + 10 % 3 = 4, while y = 19
    // lies in the bottom margin, rows 17 to 19, and gives row 8.
    const Case cases[] = {
        // Corners are copied exactly.
        {ktkSizingStretch, {0, 0}, {0, 0}},
        {ktkSizingStretch, {29, 19}, {8, 8}},
        {ktkSizingStretch, {27, 0}, {6, 0}},
        {ktkSizingTile, {2, 18}, {2, 7}},
        // Stretched: the three edge columns cover 24 pixels, eight each.
        {ktkSizingStretch, {6, 0}, {3, 0}},
        {ktkSizingStretch, {14, 1}, {4, 1}},
        {ktkSizingStretch, {22, 2}, {5, 2}},
        {ktkSizingStretch, {1, 15}, {1, 5}},
        // Tiled: the source piece repeats from the piece's origin.
        {ktkSizingTile, {3, 0}, {3, 0}},
        {ktkSizingTile, {6, 0}, {3, 0}},
        {ktkSizingTile, {13, 19}, {4, 8}},
        {ktkSizingTile, {0, 10}, {0, 4}},
        {ktkSizingTile, {10, 10}, {4, 4}},
        {ktkSizingTile, {26, 16}, {5, 4}},
    };
    auto image = NineByNine();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.sizingType << " at " << c.dest.x << "," << c.dest.y);
        // A new canvas for each case, so that a pixel left by an earlier drawing cannot satisfy a
        // later check.
        Canvas canvas(30, 20);
        image->DrawImage(&canvas.Dc(), CRect(0, 0, 30, 20), CRect(0, 0, 9, 9), CRect(3, 3, 3, 3), kNone, c.sizingType,
                         FALSE);
        EXPECT_EQ(SourceOf(canvas.At(c.dest.x, c.dest.y)), c.source);
    }
}

TEST_F(SkinImageTest, ShortDestinationShrinksMarginsAndTilesOnlyAcross)
{
    // Four rows for margins of 3 + 3: the top margin becomes 2, the bottom
    // one 2 + 1 (it keeps the parity of the skin's 3), drawn last.
    auto image = NineByNine();
    // The bottom margin covers canvas rows 1 to 3 with source rows 6 to 8, and the top margin rows
    // 0 and 1. They meet on row 1, where the later drawing wins, so the check there expects source
    // row 6 and not row 1. No row is left for the middle.
    Canvas canvas(30, 4);
    image->DrawImage(&canvas.Dc(), CRect(0, 0, 30, 4), CRect(0, 0, 9, 9), CRect(3, 3, 3, 3), kNone, ktkSizingTile,
                     FALSE);
    EXPECT_EQ(SourceOf(canvas.At(0, 0)), CPoint(0, 0));
    EXPECT_EQ(SourceOf(canvas.At(0, 1)), CPoint(0, 6));
    EXPECT_EQ(SourceOf(canvas.At(0, 3)), CPoint(0, 8));
    // Only the columns between the side margins are tiled: x = 13 gives 3 + 10 % 3 = 4. On row 0
    // just the source column is compared, on row 3 the source row as well.
    for (int x = 3; x < 27; x++) {
        SCOPED_TRACE(x);
        EXPECT_EQ(SourceOf(canvas.At(x, 0)).x, 3 + (x - 3) % 3);
        EXPECT_EQ(SourceOf(canvas.At(x, 3)), CPoint(3 + (x - 3) % 3, 8));
    }
}

TEST_F(SkinImageTest, OnePixelSourceIsStretchedWhateverTheSizingType)
{
    auto image = LoadPixels({{RGB(40, 50, 60)}});
    for (int sizingType : {ktkSizingStretch, ktkSizingTile}) {
        Canvas canvas(20, 10);
        image->DrawImage(&canvas.Dc(), CRect(0, 0, 20, 10), CRect(0, 0, 1, 1), kNoMargins, kNone, sizingType, FALSE);
        // Opposite corners of the 20 x 10 destination: the single source pixel has to reach both
        // ends, tiled or not.
        EXPECT_EQ(canvas.At(0, 0), RGB(40, 50, 60));
        EXPECT_EQ(canvas.At(19, 9), RGB(40, 50, 60));
    }
}

TEST_F(SkinImageTest, UniformCellsAndPiecesAreRecordedAsSolidRects)
{
    const COLORREF ring = RGB(10, 20, 30);
    const COLORREF centre = RGB(90, 80, 70);
    // Cell 1: one colour. Cell 2: a one-pixel ring around another colour.
    // Cell 3: a checkerboard, no uniform piece.
    Pixels pixels = skin_test::FlatCells(4, 4, {RGB(1, 2, 3), ring, RGB(5, 5, 5)}, true);
    // The cells lie one below the other, so cell 2 covers rows 4 to 7. Repainting rows 5 and 6 in
    // columns 1 and 2 leaves a ring one pixel wide, which matches the margins of 1 given below.
    for (int y = 5; y < 7; y++) {
        for (int x = 1; x < 3; x++)
            pixels[y][x] = centre;
    }
    // Cell 3 covers rows 8 to 11. Neighbouring pixels differ, so neither the cell nor an edge or
    // centre piece, each at least two pixels long, has a single colour.
    for (int y = 8; y < 12; y++) {
        for (int x = 0; x < 4; x++)
            pixels[y][x] = (x + y) % 2 ? RGB(200, 0, 0) : RGB(0, 0, 200);
    }
    auto image = LoadPixels(pixels);
    image->CreateSolidRectArray(3, FALSE, CRect(1, 1, 1, 1));

    struct Expected {
        CRect rc;
        COLORREF color;
    };
    // Rectangles are in image coordinates, with right and bottom exclusive: the left edge of cell
    // 2 is column 0, rows 5 and 6. The order matters, since the loop compares by index. The
    // one-pixel corners of cells 2 and 3 are not recorded, although each is uniform by itself.
    const Expected expected[] = {
        {{0, 0, 4, 4}, RGB(1, 2, 3)}, // the whole cell, full width
        {{0, 5, 1, 7}, ring}, // left edge
        {{1, 4, 3, 5}, ring}, // top edge
        {{3, 5, 4, 7}, ring}, // right edge
        {{1, 7, 3, 8}, ring}, // bottom edge
        {{1, 5, 3, 7}, centre},
    };
    // One piece from cell 1, five from cell 2 and none from cell 3. The test stops here on another
    // count, so the loop does not ask for an index that does not exist.
    ASSERT_EQ(image->GetSolidRectCount(), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(CRect(image->GetSolidRect(i).rc), expected[i].rc) << i;
        EXPECT_EQ(image->GetSolidRect(i).clr, expected[i].color) << i;
    }

    // A strip of several cells side by side records nothing.
    auto strip = LoadPixels(skin_test::FlatCells(4, 4, {RGB(1, 2, 3), RGB(4, 5, 6)}, false));
    strip->CreateSolidRectArray(2, TRUE, kNoMargins);
    EXPECT_EQ(strip->GetSolidRectCount(), 0);
}

TEST_F(SkinImageTest, SolidPieceOfTheTransparentColourDrawsNothing)
{
    struct Case {
        COLORREF cell;
        COLORREF expected;
    };
    // The magenta cell equals the transparent colour, so the canvas keeps its initial RGB(1, 2,
    // 3). The green cell is the counter-check that a solid piece of another colour is drawn.
    for (const Case& c : {Case{kMagenta, RGB(1, 2, 3)}, Case{RGB(0, 128, 0), RGB(0, 128, 0)}}) {
        auto image = LoadPixels(skin_test::FlatCells(4, 4, {c.cell}, true));
        image->CreateSolidRectArray(1, FALSE, kNoMargins);
        // Makes certain that the cell was recorded as a solid piece; otherwise the drawing below
        // would not test the solid case at all.
        ASSERT_EQ(image->GetSolidRectCount(), 1);
        Canvas canvas(10, 10);
        image->DrawImage(&canvas.Dc(), CRect(0, 0, 10, 10), CRect(0, 0, 4, 4), kNoMargins, kMagenta,
                         ktkSizingStretch, FALSE);
        EXPECT_EQ(canvas.At(5, 5), c.expected);
    }
}

TEST_F(SkinImageTest, TransparentColourOfAnImageIsLeftOut)
{
    auto image = LoadPixels({{kMagenta, RGB(0, 0, 200)}});
    Canvas canvas(2, 1);
    image->DrawImage(&canvas.Dc(), CRect(0, 0, 2, 1), CRect(0, 0, 2, 1), kNoMargins, kMagenta, ktkSizingStretch,
                     FALSE);
    EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 200));
}

TEST_F(SkinImageTest, AlphaImageIsPremultipliedAndBlended)
{
    // Green at a quarter opacity over black: premultiplied it adds 64.
    auto image = Load(PngBuilder(2, 1, 8, 6).Build({{0, 255, 0, 64, 0, 0, 255, 255}}));
    ASSERT_TRUE(image->IsAlphaImage());
    // Over black the background adds nothing, so the canvas shows the premultiplied colour itself:
    // 255 * 64 / 255 = 64 for green.
    Canvas canvas(2, 1, RGB(0, 0, 0));
    image->DrawImage(&canvas.Dc(), CRect(0, 0, 2, 1), CRect(0, 0, 2, 1), kNoMargins, kNone, ktkSizingStretch, FALSE);
    EXPECT_NEAR(GetGValue(canvas.At(0, 0)), 64, 1);
    EXPECT_EQ(GetRValue(canvas.At(0, 0)), 0);
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 255));
}

TEST_F(SkinImageTest, AlphaImageIsMirroredInARightToLeftDcAndNotAfterwards)
{
    // The blue pixel has opacity 254, one short of opaque, so over black it comes out as 255 * 254
    // / 255 = 254, while the opaque red one stays 255.
    auto image = Load(PngBuilder(2, 1, 8, 6).Build({{255, 0, 0, 255, 0, 0, 255, 254}}));
    ASSERT_TRUE(image->IsAlphaImage());
    struct Case {
        DWORD layout;
        int redAt;
    };
    // The same image is drawn mirrored, plain and mirrored again. If mirroring left the stored
    // image reversed, the second or third drawing would show red at the wrong end.
    for (const Case& c : {Case{LAYOUT_RTL, 1}, Case{0, 0}, Case{LAYOUT_RTL, 1}}) {
        SCOPED_TRACE(c.layout);
        Canvas canvas(2, 1, RGB(0, 0, 0));
        KTKSetLayout(canvas.Handle(), c.layout);
        image->DrawImage(&canvas.Dc(), CRect(0, 0, 2, 1), CRect(0, 0, 2, 1), kNoMargins, kNone, ktkSizingStretch,
                         FALSE);
        // In a right-to-left DC, GDI counts x from the right edge. The layout is put back before
        // the pixels are read, so that redAt means a position counted from the left.
        KTKSetLayout(canvas.Handle(), 0);
        EXPECT_EQ(canvas.At(c.redAt, 0), RGB(255, 0, 0));
        EXPECT_NEAR(GetBValue(canvas.At(1 - c.redAt, 0)), 254, 1);
    }
}

// Swaps red and blue.
class SwapRedBlue : public CKTKSkinManagerColorFilter {
public:
    void ApplyColorFilter(COLORREF& clr) override { clr = RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr)); }
};

TEST_F(SkinImageTest, ColourFilterIsAppliedOnce)
{
    CKTKSkinManager* manager = KTKGetSkinManager();
    // The manager is the one shared by the whole process. The filter is handed over to it, and the
    // test does not delete it.
    manager->AddColorFilter(new SwapRedBlue);
    auto pattern = LoadPixels({{RGB(200, 0, 10), RGB(30, 0, 100)}});
    auto solid = LoadPixels({{RGB(250, 1, 5)}});
    solid->CreateSolidRectArray(1, FALSE, kNoMargins);
    // A second pass shows whether the filter works on colours that are already filtered. RGB(200,
    // 0, 10) must be RGB(10, 0, 200) both times; swapping it again on the second drawing would
    // bring back RGB(200, 0, 10). The solid image checks the same for a recorded solid colour.
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass);
        Canvas canvas(3, 1);
        pattern->DrawImage(&canvas.Dc(), CRect(0, 0, 2, 1), CRect(0, 0, 2, 1), kNoMargins, kNone, ktkSizingStretch,
                           FALSE);
        solid->DrawImage(&canvas.Dc(), CRect(2, 0, 3, 1), CRect(0, 0, 1, 1), kNoMargins, kNone, ktkSizingStretch,
                         FALSE);
        EXPECT_EQ(canvas.At(0, 0), RGB(10, 0, 200));
        EXPECT_EQ(canvas.At(1, 0), RGB(100, 0, 30));
        EXPECT_EQ(canvas.At(2, 0), RGB(5, 1, 250));
    }
    // A filter left in the shared manager would change the colours of later tests. The checks
    // above are EXPECTs, so a failed comparison does not skip this line.
    manager->RemoveColorFilters();
}

TEST_F(SkinImageTest, CacheLoadsAFileOnceAndTriesAFailedOneAgain)
{
    skin_test::TestSkin skin("[Button]\r\nImageFile = A.png\r\n",
                             {{"A.png", skin_test::RgbPng({{RGB(1, 1, 1), RGB(2, 2, 2)}})}});
    CKTKSkinManagerResourceFile* reader = skin.Schema()->GetResourceFile();
    CKTKSkinImages images;
    CKTKSkinImage* first = images.GetImage(reader, L"A.png");
    ASSERT_NE(first, nullptr);
    // The same pointer comes back, so the second request is answered from the cache and not by a
    // new image.
    EXPECT_EQ(images.GetImage(reader, L"A.png"), first);
    EXPECT_EQ(images.GetExtent(reader, L"A.png"), CSize(2, 1));
    // Without a reader the answer is null, even for a name that is already in the cache.
    EXPECT_EQ(images.GetImage(nullptr, L"A.png"), nullptr);

    // The file does not exist yet. The failure must not be remembered under its name, because the
    // same request has to succeed once the file has been written below.
    EXPECT_EQ(images.GetImage(reader, L"B.png"), nullptr);
    EXPECT_EQ(images.GetExtent(reader, L"B.png"), CSize(0, 0));
    const std::vector<BYTE> png = skin_test::RgbPng({{RGB(3, 3, 3)}});
    FILE* file = _wfopen(reader->GetResourcePath() + L"\\B.png", L"wb");
    fwrite(png.data(), 1, png.size(), file);
    fclose(file);
    EXPECT_NE(images.GetImage(reader, L"B.png"), nullptr);
}

TEST_F(SkinImageTest, EachSkinClassHasItsOwnCache)
{
    skin_test::TestSkin one("[Button]\r\nBgType = None\r\n", {});
    skin_test::TestSkin two("[Button]\r\nBgType = None\r\n", {});
    // The cache belongs to one class of one skin: the name in another case finds the same cache,
    // while another class, or the same class of another skin, has a different one.
    CKTKSkinImages* images = one.Class(L"BUTTON")->GetImages();
    EXPECT_EQ(one.Class(L"button")->GetImages(), images);
    EXPECT_NE(one.Class(L"WINDOW")->GetImages(), images);
    EXPECT_NE(two.Class(L"BUTTON")->GetImages(), images);
}

TEST_F(SkinImageTest, ASkinDrawsOnlyItsOwnImages)
{
    for (COLORREF color : {RGB(200, 10, 10), RGB(10, 10, 200)}) {
        SCOPED_TRACE(color);
        // Each skin is gone before the next is read, whose classes may take
        // the addresses of the old ones; the image file has the same name.
        skin_test::TestSkin skin("[Button]\r\nImageFile = A.png\r\n", {{"A.png", skin_test::RgbPng({{color}})}});
        Canvas canvas(4, 4);
        const CRect rc(0, 0, 4, 4);
        ASSERT_TRUE(skin.Class(L"BUTTON")->DrawThemeBackground(&canvas.Dc(), 1, 1, &rc));
        // On the second pass a cache surviving from the first skin would still give RGB(200, 10,
        // 10) here.
        EXPECT_EQ(canvas.At(2, 2), color);
    }
}

TEST_F(SkinImageTest, PackageInTheResourcesNamesItsImagesByFileName)
{
    CKTKSkinManagerResourceFile* reader = KTKGetSkinManager()->GetResourceFile();
    // The caller owns the image that LoadImage returns, hence the unique_ptr. The missing name
    // below gives null, which leaves nothing to free.
    std::unique_ptr<CKTKSkinImage> image(reader->LoadImage(L"Blue\\Button.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetExtent(), CSize(16, 60));
    EXPECT_EQ(reader->LoadImage(L"Blue\\Missing.png"), nullptr);
}

} // namespace
