// Every look in every position, with a normal, a selected and a hot item,
// against the images stored in golden/ (one per look: top, left, bottom,
// right from left to right). Visual styles are off and the image-based
// looks draw the tests' image set. golden/regenerate.sh writes the images
// anew.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "canvas.h"
#include "png_fixture.h"
#include "tab_image_set.h"
#include "tab_strip.h"
#include "tab_theme_fake.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// Each position gets a square of this side, so one look's image is 4 * 120 = 480 pixels wide and
// 120 high.
constexpr int kCell = 120;
// Looks are numbered from 0 to 12; the number goes unchanged to SetAppearance and into the file
// name.
constexpr int kLooks = 13;

CString GoldenPath(int nLook)
{
    // The format is wide while the directory is a narrow string, hence %hs. Look 3 ends in
    // look_03.png.
    CString path;
    path.Format(L"%hs/look_%02d.png", QUADRELLE_TABS_GOLDEN_DIR, nLook);
    return path;
}

// The strip of three 26-pixel items in every position, side by side.
void DrawLook(Canvas& canvas, int nLook)
{
    // This order fixes the column of each position in the image, so changing it invalidates every
    // stored image.
    const TabPosition positions[] = {ktkTabPositionTop, ktkTabPositionLeft, ktkTabPositionBottom,
                                     ktkTabPositionRight};
    for (int i = 0; i < 4; ++i) {
        CKTKTabPaintManager paintManager;
        paintManager.m_bShowIcons = FALSE;
        paintManager.m_bHotTracking = TRUE;
        paintManager.m_nFixedItemWidth = 26;
        paintManager.SetLayout(ktkTabLayoutFixedWidth);
        paintManager.SetAppearance(nLook);
        paintManager.SetPosition(positions[i]);
        // Position 2, the bottom, covers x from 240 up to but not including 360.
        TestStrip strip(paintManager, CRect(i * kCell, 0, (i + 1) * kCell, kCell));
        strip.AddItems({L"", L"", L""});
        strip.SetCurSel(1);
        strip.SetHot(2);
        paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
    }
}

// A failed ASSERT returns from this function only: the test is marked failed, but the caller goes
// on with the next look.
void WriteGolden(const Canvas& canvas, int nLook)
{
    std::vector<std::vector<BYTE>> rows;
    for (int y = 0; y < kCell; ++y) {
        std::vector<BYTE> row;
        for (int x = 0; x < 4 * kCell; ++x) {
            COLORREF clr = canvas.At(x, y);
            row.insert(row.end(), {GetRValue(clr), GetGValue(clr), GetBValue(clr)});
        }
        rows.push_back(row);
    }
    std::vector<BYTE> file = PngBuilder(4 * kCell, kCell, 8, 2).Build(rows);
    // Binary mode keeps the runtime from turning each 0x0A byte into two bytes, which would ruin
    // the PNG.
    FILE* out = _wfopen(GoldenPath(nLook), L"wb");
    ASSERT_NE(out, nullptr);
    fwrite(file.data(), 1, file.size(), out);
    fclose(out);
}

// The stored image's pixels, top row first; empty when it cannot be read.
std::vector<COLORREF> ReadGolden(int nLook)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = KTKLoadBitmapFromFile(GoldenPath(nLook), &bAlpha);
    if (!hBitmap)
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4 * kCell;
    // The negative height asks for the top row first, so that bits[y * 480 + x] is the pixel at x,
    // y.
    info.bmiHeader.biHeight = -kCell;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bits(4 * kCell * kCell);
    HDC hDC = ::GetDC(nullptr);
    int nRows = ::GetDIBits(hDC, hBitmap, 0, kCell, bits.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hDC);
    ::DeleteObject(hBitmap);
    if (nRows != kCell)
        return {};
    std::vector<COLORREF> pixels;
    // A DIB pixel is 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so red and blue change places:
    // 0x00FF8000 becomes RGB(255, 128, 0), which is 0x000080FF.
    for (DWORD bgr : bits)
        pixels.push_back(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
    return pixels;
}

TEST(TabGolden, EveryLookInEveryPositionEqualsItsStoredImage)
{
    FakeTheme stylesOff(nullptr, false);
    ImageSetChoice images(ImageSetChoice::kOurs);
    // Only the presence of the variable counts, so setting it to 0 also makes the run write images
    // instead of comparing them.
    const bool write = std::getenv("QUADRELLE_TABS_GOLDEN_WRITE") != nullptr;
    for (int nLook = 0; nLook < kLooks; ++nLook) {
        Canvas canvas(4 * kCell, kCell);
        DrawLook(canvas, nLook);
        if (write) {
            WriteGolden(canvas, nLook);
            continue;
        }
        std::vector<COLORREF> golden = ReadGolden(nLook);
        // An unreadable image gives an empty vector; stopping here keeps the loop below from
        // indexing past its end.
        ASSERT_EQ(golden.size(), static_cast<size_t>(4 * kCell * kCell)) << "look " << nLook;
        int nDiffering = 0;
        CPoint first(-1, -1);
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < 4 * kCell; ++x) {
                if (canvas.At(x, y) != golden[y * 4 * kCell + x]) {
                    // Only the first difference in reading order sets the point that the failure
                    // message prints.
                    if (nDiffering++ == 0)
                        first = CPoint(x, y);
                }
            }
        }
        EXPECT_EQ(nDiffering, 0) << "look " << nLook << ", first at " << first.x << "," << first.y;
    }
}

} // namespace
