// Gradients with and without msimg32, clipped and two-part gradients,
// colour arithmetic and mnemonic ampersands.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "toolkit/foundation/ColorFunctions.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/foundation/PaintManagerColor.h"

namespace draw_helpers_test {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A drawing helper that has to fill line by line.
class LineFill : public testing::Test {
protected:
    // Without the msimg32 function GradientFill falls back to its own line loop, whose integer
    // results can be compared exactly.
    LineFill() { m_helpers.m_pfnGradientFill = nullptr; }

    // Reads the grey values of one row from column from up to, but not including, column to.
    std::vector<int> Row(Canvas& canvas, int y, int from, int to)
    {
        std::vector<int> values;
        for (int x = from; x < to; ++x)
            values.push_back(canvas.Grey(x, y));
        return values;
    }

    CKTKDrawHelpers m_helpers;
};

TEST_F(LineFill, BlackToWhiteOverFourColumnsNeverReachesWhite)
{
    Canvas canvas(4, 2);
    CRect rect(0, 0, 4, 2);
    m_helpers.GradientFill(&canvas.Dc(), rect, kBlack, kWhite, TRUE);
    // Column x gets 255 * x / 4, truncated: 0, 63.75, 127.5 and 191.25 become 0, 63, 127 and 191.
    // White itself would belong to column 4, just outside the rectangle.
    EXPECT_EQ(Row(canvas, 0, 0, 4), (std::vector<int>{0, 63, 127, 191}));
    EXPECT_EQ(Row(canvas, 1, 0, 4), (std::vector<int>{0, 63, 127, 191}));
}

TEST_F(LineFill, VerticalGradientGoesDownTheRows)
{
    Canvas canvas(2, 4);
    CRect rect(0, 0, 2, 4);
    // The last argument chooses the direction: FALSE runs from top to bottom, with the same values
    // as the horizontal case.
    m_helpers.GradientFill(&canvas.Dc(), rect, kBlack, kWhite, FALSE);
    EXPECT_EQ((std::vector<int>{canvas.Grey(1, 0), canvas.Grey(1, 1), canvas.Grey(1, 2), canvas.Grey(1, 3)}),
              (std::vector<int>{0, 63, 127, 191}));
}

TEST_F(LineFill, OnlyTheRectangleIsPainted)
{
    Canvas canvas(10, 3);
    CRect rect(2, 1, 6, 2);
    m_helpers.GradientFill(&canvas.Dc(), rect, kBlack, kWhite, TRUE);
    EXPECT_EQ(canvas.At(1, 1), kUntouched);
    EXPECT_EQ(canvas.At(6, 1), kUntouched);
    EXPECT_EQ(canvas.At(3, 0), kUntouched);
    EXPECT_EQ(canvas.Grey(2, 1), 0);
    // The steps count from the rectangle's left edge and not from the canvas: column 5 is the
    // fourth of four, hence 191.
    EXPECT_EQ(canvas.Grey(5, 1), 191);
}

// One clip rectangle and what it should leave visible. firstDrawn and lastDrawn are both
// inclusive, while the clip's right edge is exclusive, so a clip ending at 75 has 74 as its last
// column. The two values are not looked at when nothing is drawn.
struct ClipCase {
    const char* name;
    CRect clip;
    int firstDrawn; // -1: nothing drawn
    int lastDrawn;
    int firstValue;
    int lastValue;
};

class ClippedGradient : public LineFill, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClippedGradient, MatchesTheFullGradientInsideTheClip)
{
    const ClipCase& c = GetParam();
    Canvas canvas(100, 1);
    CRect rect(0, 0, 100, 1);
    // The colours still belong to the full rectangle; the clip only picks a part of them and must
    // not start the gradient afresh.
    m_helpers.GradientFill(&canvas.Dc(), rect, kBlack, kWhite, TRUE, c.clip);
    if (c.firstDrawn < 0) {
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(canvas.At(x, 0), kUntouched) << x;
        return;
    }
    // Column 0 has no left neighbour and column 99 no right one, so these checks are skipped at
    // the canvas edges.
    if (c.firstDrawn > 0) {
        EXPECT_EQ(canvas.At(c.firstDrawn - 1, 0), kUntouched);
    }
    if (c.lastDrawn < 99) {
        EXPECT_EQ(canvas.At(c.lastDrawn + 1, 0), kUntouched);
    }
    // One step of tolerance covers rounding in the colours worked out for the clip edges. With
    // RightHalf, column 50 should be near 255 * 50 / 100 = 127.
    EXPECT_NEAR(canvas.Grey(c.firstDrawn, 0), c.firstValue, 1);
    EXPECT_NEAR(canvas.Grey(c.lastDrawn, 0), c.lastValue, 1);
}

// Black to white from 0 to 100: the full gradient has 127 at x = 50 and
// 252 at x = 99.
INSTANTIATE_TEST_SUITE_P(DrawHelpers, ClippedGradient, testing::Values(
    ClipCase{"RightHalf", CRect(50, 0, 100, 1), 50, 99, 127, 252},
    ClipCase{"LeftHalf", CRect(0, 0, 50, 1), 0, 49, 0, 124},
    ClipCase{"Middle", CRect(25, 0, 75, 1), 25, 74, 63, 188},
    ClipCase{"EntirelyRight", CRect(120, 0, 150, 1), -1, -1, 0, 0},
    ClipCase{"EntirelyLeft", CRect(-50, 0, -10, 1), -1, -1, 0, 0}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST_F(LineFill, GradientRecordWithFactorHalfIsOneGradient)
{
    CKTKPaintManagerColorGradient gradient;
    gradient.SetDefaultColors(kWhite, kBlack, 0.5f);
    Canvas canvas(8, 1);
    m_helpers.GradientFill(&canvas.Dc(), CRect(0, 0, 8, 1), gradient, TRUE);
    // Falls by 255 / 8 per column with no bend in the middle: 255 - 31.875 = 223.125 gives 223,
    // and the last column ends at 31.
    EXPECT_EQ(Row(canvas, 0, 0, 8), (std::vector<int>{255, 223, 191, 159, 127, 95, 63, 31}));
}

TEST_F(LineFill, GradientRecordWithOtherFactorMeetsAtTheMiddleColour)
{
    CKTKPaintManagerColorGradient gradient;
    // A factor other than one half splits the rectangle into two gradients of four columns, light
    // to middle and middle to dark.
    gradient.SetDefaultColors(kWhite, kBlack, 0.3f);
    Canvas canvas(8, 1);
    m_helpers.GradientFill(&canvas.Dc(), CRect(0, 0, 8, 1), gradient, TRUE);
    // Middle = white * 0.3 + black * 0.7 = 76; the second half starts there.
    std::vector<int> row = Row(canvas, 0, 0, 8);
    EXPECT_EQ(row[0], 255);
    EXPECT_EQ(row[4], 76);
    // Column 3 still belongs to the first half, so it must be lighter than the middle colour that
    // starts the second.
    EXPECT_GT(row[3], row[4]);
    EXPECT_GT(row[4], row[7]);
}

TEST_F(LineFill, CustomColoursOfTheRecordWin)
{
    CKTKPaintManagerColorGradient gradient;
    gradient.SetDefaultColors(kWhite, kWhite, 0.5f);
    // Both defaults are white, so without the custom value winning the row would be 255
    // throughout.
    gradient.clrDark.SetCustomValue(kBlack);
    Canvas canvas(4, 1);
    m_helpers.GradientFill(&canvas.Dc(), CRect(0, 0, 4, 1), gradient, TRUE);
    EXPECT_EQ(Row(canvas, 0, 0, 4), (std::vector<int>{255, 191, 127, 63}));
}

TEST(DrawHelpers, EqualColoursAreOneSolidFill)
{
    Canvas canvas(6, 2);
    KTKGetDrawHelpers()->GradientFill(&canvas.Dc(), CRect(0, 0, 6, 2), RGB(10, 20, 30), RGB(10, 20, 30), TRUE);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(canvas.At(x, 1), RGB(10, 20, 30));
}

TEST(DrawHelpers, EmptyOrMissingRectangleDrawsNothing)
{
    Canvas canvas(4, 4);
    // Left equals right, so the rectangle has no width, although it does have a height.
    KTKGetDrawHelpers()->GradientFill(&canvas.Dc(), CRect(2, 2, 2, 4), kBlack, kWhite, TRUE);
    KTKGetDrawHelpers()->GradientFill(&canvas.Dc(), nullptr, kBlack, kWhite, TRUE);
    EXPECT_EQ(canvas.At(2, 2), kUntouched);
}

TEST(DrawHelpers, SystemGradientRunsFromStartToEnd)
{
    CKTKDrawHelpers* helpers = KTKGetDrawHelpers();
    // Checked first, because with a null pointer the line loop would run and the test would not
    // touch msimg32.
    ASSERT_NE(helpers->m_pfnGradientFill, nullptr);
    EXPECT_NE(helpers->m_pfnAlphaBlend, nullptr);
    EXPECT_NE(helpers->m_pfnTransparentBlt, nullptr);
    Canvas canvas(64, 1);
    helpers->GradientFill(&canvas.Dc(), CRect(0, 0, 64, 1), kBlack, kWhite, TRUE);
    // The system's rounding is not pinned down exactly. A column is worth about 4 of 255 here, so
    // the ends get that much room.
    EXPECT_LE(canvas.Grey(0, 0), 4);
    EXPECT_GE(canvas.Grey(63, 0), 250);
    EXPECT_LT(canvas.Grey(20, 0), canvas.Grey(40, 0));
}

TEST(DrawHelpers, ExcludedCornersStayUnpainted)
{
    Canvas canvas(6, 6);
    // Takes the corner pixels out of the clip region, so the fill that follows paints around them.
    KTKGetDrawHelpers()->ExcludeCorners(&canvas.Dc(), CRect(1, 1, 5, 5));
    canvas.Dc().FillSolidRect(0, 0, 6, 6, kWhite);
    // Right and bottom are exclusive, so the corners of (1, 1)-(5, 5) lie at 1 and 4.
    for (POINT corner : {POINT{1, 1}, POINT{4, 1}, POINT{1, 4}, POINT{4, 4}})
        EXPECT_EQ(canvas.At(corner.x, corner.y), kUntouched) << corner.x << "," << corner.y;
    EXPECT_EQ(canvas.At(2, 1), kWhite);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
}

TEST(DrawHelpers, TriangleIsFilledAndTheDcRestored)
{
    Canvas canvas(20, 20);
    HGDIOBJ pen = ::GetCurrentObject(canvas.Handle(), OBJ_PEN);
    HGDIOBJ brush = ::GetCurrentObject(canvas.Handle(), OBJ_BRUSH);
    KTKDrawTriangle(&canvas.Dc(), CPoint(2, 2), CPoint(17, 2), CPoint(2, 17), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(5, 5), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(2, 2), RGB(200, 0, 0));
    // The slanted side runs along x + y = 19: (5, 5) is well inside it and (15, 15) far beyond.
    EXPECT_EQ(canvas.At(15, 15), kUntouched);
    // The drawing's own pen and brush must be deselected again, or the DC would be left holding
    // them.
    EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_BRUSH), brush);
}

// factor is the weight of a, and b gets the rest: 1.0 returns a and 0.0 returns b.
struct MixCase {
    COLORREF a;
    COLORREF b;
    double factor;
    COLORREF expected;
};

class MixColors : public testing::TestWithParam<MixCase> {};

TEST_P(MixColors, TruncatedPerChannel)
{
    // Fractions are cut and not rounded: 255 * 0.75 = 191.25 gives 191, and 255 * 0.25 = 63.75
    // gives 63.
    EXPECT_EQ(KTKMixColors(GetParam().a, GetParam().b, GetParam().factor), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(DrawHelpers, MixColors, testing::Values(
    MixCase{kWhite, kBlack, 0.75, RGB(191, 191, 191)},
    MixCase{kBlack, kWhite, 0.75, RGB(63, 63, 63)},
    MixCase{RGB(255, 0, 0), RGB(0, 0, 255), 0.5, RGB(127, 0, 127)},
    MixCase{RGB(10, 20, 30), RGB(50, 60, 70), 1.0, RGB(10, 20, 30)},
    MixCase{RGB(10, 20, 30), RGB(50, 60, 70), 0.0, RGB(50, 60, 70)}));

TEST(DrawHelpers, DarkenColour)
{
    EXPECT_EQ(KTKDarkenColor(0, RGB(200, 100, 50)), RGB(200, 100, 50));
    EXPECT_EQ(KTKDarkenColor(255, RGB(200, 100, 50)), kBlack);
    // Each channel is scaled by (255 - 51) / 255 = 0.8: 255 becomes 204, 100 becomes 80 and 50
    // becomes 40.
    EXPECT_EQ(KTKDarkenColor(51, RGB(255, 100, 50)), RGB(204, 80, 40));
}

// Packs hue into the low byte, saturation into the second and lightness into the third. Each value
// has to fit in a byte or it spills into the next one.
DWORD Hls(int hue, int saturation, int lightness)
{
    return static_cast<DWORD>(hue | (saturation << 8) | (lightness << 16));
}

struct HlsCase {
    COLORREF rgb;
    DWORD hls;
};

class RgbToHls : public testing::TestWithParam<HlsCase> {};

TEST_P(RgbToHls, PacksHueSaturationLightness)
{
    // Greys have no hue of their own and come out as hue 239 with saturation 0. Lightness runs up
    // to 240: grey 128 gives 128 * 240 / 255 = 120 after truncation.
    EXPECT_EQ(KTKColorRGBToHLS(GetParam().rgb), GetParam().hls);
}

INSTANTIATE_TEST_SUITE_P(DrawHelpers, RgbToHls, testing::Values(
    HlsCase{kBlack, Hls(239, 0, 0)},
    HlsCase{RGB(128, 128, 128), Hls(239, 0, 120)},
    HlsCase{kWhite, Hls(239, 0, 240)},
    HlsCase{RGB(255, 0, 0), Hls(0, 239, 120)},
    HlsCase{RGB(0, 255, 0), Hls(79, 239, 120)},
    HlsCase{RGB(0, 0, 255), Hls(159, 239, 120)}));

struct RgbCase {
    DWORD hls;
    COLORREF rgb;
};

class HlsToRgb : public testing::TestWithParam<RgbCase> {};

TEST_P(HlsToRgb, UnpacksToChannels)
{
    // The two conversions are not exact inverses: pure red packs to (0, 239, 120), which unpacks
    // to 253 and not 255. With saturation 0 the hue is ignored, so hue 100 still gives a grey.
    EXPECT_EQ(KTKColorHLSToRGB(GetParam().hls), GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(DrawHelpers, HlsToRgb, testing::Values(
    RgbCase{Hls(100, 0, 120), RGB(127, 127, 127)},
    RgbCase{Hls(0, 0, 240), kWhite},
    RgbCase{Hls(0, 239, 120), RGB(253, 0, 0)}));

// The same text with the result expected of each stripper. They differ for L"&&&x": the walking
// one turns the pair into one ampersand and drops the single one, while the in-place one removes
// just one character.
struct AmpersandCase {
    const wchar_t* text;
    const wchar_t* walked;
    const wchar_t* inPlace;
};

class Ampersands : public testing::TestWithParam<AmpersandCase> {};

TEST_P(Ampersands, BothStrippers)
{
    CString text = GetParam().text;
    KTKStripAmpersands(text);
    EXPECT_EQ(text, CString(GetParam().walked));

    // The in-place version writes into the caller's memory, so it needs a writable copy and not
    // the literal.
    std::wstring buffer = GetParam().text;
    KTKStripAmpersandsInPlace(buffer.data());
    // Compared as a C string because the wstring keeps its old length; the shortened text ends at
    // the first terminator.
    EXPECT_STREQ(buffer.c_str(), GetParam().inPlace);
}

INSTANTIATE_TEST_SUITE_P(DrawHelpers, Ampersands, testing::Values(
    AmpersandCase{L"&&&x", L"&x", L"&&x"},
    AmpersandCase{L"&Open", L"Open", L"Open"},
    AmpersandCase{L"Save && Close", L"Save & Close", L"Save & Close"},
    AmpersandCase{L"end&", L"end", L"end"},
    AmpersandCase{L"plain", L"plain", L"plain"},
    AmpersandCase{L"", L"", L""}));

TEST(DrawHelpers, InPlaceStripperLeavesMissingTextsAlone)
{
    EXPECT_NO_FATAL_FAILURE(KTKStripAmpersandsInPlace(nullptr));
    // Common controls use the pointer value -1, LPSTR_TEXTCALLBACK, to say that a text is supplied
    // on request. It is not null but must not be read through.
    EXPECT_NO_FATAL_FAILURE(KTKStripAmpersandsInPlace(reinterpret_cast<LPTSTR>(static_cast<INT_PTR>(-1))));
    // and a real text after them is still stripped
    wchar_t text[] = L"&Open";
    KTKStripAmpersandsInPlace(text);
    EXPECT_STREQ(L"Open", text);
}

} // namespace

} // namespace draw_helpers_test
