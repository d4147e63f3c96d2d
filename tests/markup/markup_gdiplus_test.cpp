// The GDI+ back end: the library's lifetime, its fall-backs to GDI, and
// what it draws into a memory DC over a 32-bit DIB.

#include "markup_test_support.h"

#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupGdiPlus.h"
#include "toolkit/markup/MarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/MarkupGradientBrush.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace markup_gdiplus_test {

namespace {

using markup_test::CTestBitmap;

constexpr COLORREF kWhite = RGB(255, 255, 255);

// There is one library object for the whole process, so its counts and its function table carry
// over from test to test.
CKTKMarkupGdiPlus& Library()
{
    return CKTKMarkupGdiPlus::GetInstance();
}

// Counts the graphics objects it makes.
class CCountingDeviceContext : public CKTKMarkupGdiPlusDeviceContext {
public:
    using CKTKMarkupGdiPlusDeviceContext::CKTKMarkupGdiPlusDeviceContext;
    GpGraphics* BeginGraphics() override
    {
        // Counted before the call, so an attempt that gives no graphics object counts as well.
        ++m_nGraphics;
        return CKTKMarkupGdiPlusDeviceContext::BeginGraphics();
    }
    int m_nGraphics = 0;
};

bool Near(COLORREF clrActual, COLORREF clrExpected, int nTolerance)
{
    // Red, green and blue are compared one by one, so a large error in one channel cannot hide
    // behind two that match.
    return std::abs(GetRValue(clrActual) - GetRValue(clrExpected)) <= nTolerance &&
           std::abs(GetGValue(clrActual) - GetGValue(clrExpected)) <= nTolerance &&
           std::abs(GetBValue(clrActual) - GetBValue(clrExpected)) <= nTolerance;
}

// Only the end point is set, and the start keeps its default. The stops' colours go in unchanged,
// so unlike plain RGB() values they must bring their own alpha in the top byte.
CKTKMarkupLinearGradientBrush* MakeVerticalGradient(std::initializer_list<KTK_MARKUP_GRADIENT_STOP> stops)
{
    auto* pBrush = new CKTKMarkupLinearGradientBrush;
    pBrush->SetValue(CKTKMarkupLinearGradientBrush::m_pEndPointProperty, new CKTKMarkupPoint(0, 1));
    for (const KTK_MARKUP_GRADIENT_STOP& stop : stops)
        pBrush->GetGradientStops()->Add(new CKTKMarkupGradientStop(stop.clr, stop.dOffset));
    return pBrush;
}

// Shapes of every kind, opaque and translucent.
void DrawShapes(CKTKMarkupDeviceContext& dc)
{
    // The stroke below holds a bare pointer to this brush, so the brush has to live until the last
    // shape is drawn.
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> red(new CKTKMarkupSolidColorBrush(RGB(255, 0, 0)));
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> glass(new CKTKMarkupSolidColorBrush(0x80, RGB(0, 0, 255)));
    CKTKMarkupThickness thickness(2, 1, 3, 4);
    CKTKMarkupStrokeStyle stroke;
    stroke.nStrokeThickness = 1;
    stroke.pStrokeBrush = red.Get();
    const POINT triangle[] = {{40, 5}, {55, 30}, {25, 30}};
    dc.FillRectangle({2, 2, 20, 20}, red.Get());
    dc.FillRectangle({10, 10, 30, 30}, glass.Get());
    dc.DrawFrame({0, 35, 30, 60}, red.Get(), &thickness);
    dc.DrawEllipse({35, 35, 60, 60}, &stroke, glass.Get());
    dc.DrawPolygon(triangle, 3, &stroke, red.Get());
    dc.DrawLine(0, 62, 60, 62, &stroke);
}

TEST(MarkupGdiPlus, TheLibraryIsLoadedOnceWhileContextsLive)
{
    // Each live context holds one load of the library, so the tests' shared context has to go
    // before the count can be 0.
    markup_test::ReleaseContext();
    ASSERT_EQ(0, Library().GetLoadCount()) << "a context of an earlier test is still alive";
    // The number of starts grows over the whole run and depends on the tests before, so only the
    // difference is checked.
    const int nStarts = Library().GetStartCount();
    CKTKMarkupContext* pFirst = new CKTKMarkupContext;
    CKTKMarkupContext* pSecond = new CKTKMarkupContext;
    // Two contexts are two loads but a single start; the second context finds the library running.
    EXPECT_EQ(2, Library().GetLoadCount());
    EXPECT_EQ(nStarts + 1, Library().GetStartCount());
    EXPECT_TRUE(Library().IsStarted());
    EXPECT_TRUE(Library().GetModule());
    // The first release must not shut the library down, as the second context still needs it. Only
    // the last one does.
    pFirst->Release();
    EXPECT_TRUE(Library().IsStarted());
    pSecond->Release();
    EXPECT_EQ(0, Library().GetLoadCount());
    EXPECT_FALSE(Library().IsStarted());
    EXPECT_EQ(nullptr, Library().GetModule());
    // GetModuleHandle only looks up modules already in the process and does not load one, so a
    // null here means that the DLL is really gone.
    EXPECT_EQ(nullptr, ::GetModuleHandleW(L"gdiplus.dll")) << "the library is freed";
}

TEST(MarkupGdiPlus, WithoutTheLibraryEverythingDrawsThroughGdi)
{
    // With a context still alive the library would stay loaded, and the name set below would have
    // no effect.
    markup_test::ReleaseContext();
    CKTKMarkupGdiPlus::SetLibraryName("NoSuchGdiPlusLibrary.dll");
    CKTKMarkupContext* pContext = new CKTKMarkupContext;
    // The name matters when a context is created. It is put back at once, so that the contexts of
    // later tests load the library as usual.
    CKTKMarkupGdiPlus::SetLibraryName(nullptr);
    EXPECT_FALSE(Library().IsStarted());

    CTestBitmap gdiPlus(64, 64);
    CTestBitmap gdi(64, 64);
    {
        CKTKMarkupGdiPlusDeviceContext dc(gdiPlus.GetDC(), nullptr);
        // Null is the sign on which the drawing functions fall back to GDI.
        EXPECT_EQ(nullptr, dc.BeginGraphics());
        DrawShapes(dc);
    }
    {
        CKTKMarkupDeviceContext dc(gdi.GetDC(), nullptr);
        DrawShapes(dc);
    }
    EXPECT_TRUE(gdiPlus.SameAs(gdi));
    // Released only after both drawings, so that the missing library is met with a context alive,
    // as in a running program.
    pContext->Release();
}

TEST(MarkupGdiPlus, AMissingFunctionDrawsThatOperationThroughGdi)
{
    markup_test::GetContext();
    ASSERT_TRUE(Library().IsStarted());
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> glass(new CKTKMarkupSolidColorBrush(0x80, RGB(0, 0, 255)));
    // The table belongs to the process-wide library object, so the entry is kept here and put back
    // before any check is made.
    void* pFillEllipse = Library().GetProc(CKTKMarkupGdiPlus::fnFillEllipse);
    Library().SetProcForTest(CKTKMarkupGdiPlus::fnFillEllipse, nullptr);
    CTestBitmap gdiPlus(40, 40);
    CTestBitmap gdi(40, 40);
    CKTKMarkupGdiPlusDeviceContext(gdiPlus.GetDC(), nullptr).DrawEllipse({5, 5, 35, 35}, nullptr, glass.Get());
    CKTKMarkupDeviceContext(gdi.GetDC(), nullptr).DrawEllipse({5, 5, 35, 35}, nullptr, glass.Get());
    Library().SetProcForTest(CKTKMarkupGdiPlus::fnFillEllipse, pFillEllipse);
    EXPECT_TRUE(gdiPlus.SameAs(gdi));
    // GDI has no alpha, so the half-transparent blue comes out as full blue instead of a blend
    // with the white ground.
    EXPECT_EQ(RGB(0, 0, 255), gdiPlus.GetPixel(20, 20)) << "GDI draws the colour without alpha";
}

TEST(MarkupGdiPlus, TranslucentFillsBlendAndOpaqueOnesGoToGdi)
{
    markup_test::GetContext();
    // Alpha 0x80 is 128 of 255: red over white keeps red at 255 and leaves green and blue at 255 -
    // 128 = 127. At 0xFF there is nothing to blend, so no graphics object should be made at all.
    const struct {
        BYTE bAlpha;
        COLORREF clrExpected;
        int nGraphics;
    } cases[] = {
        {0x80, RGB(255, 127, 127), 1},
        {0xFF, RGB(255, 0, 0), 0},
    };
    for (const auto& entry : cases) {
        CKTKMarkupPtr<CKTKMarkupSolidColorBrush> brush(new CKTKMarkupSolidColorBrush(entry.bAlpha, RGB(255, 0, 0)));
        CTestBitmap bitmap(10, 10);
        // A new context for each row starts the count at 0 again.
        CCountingDeviceContext dc(bitmap.GetDC(), nullptr);
        dc.FillRectangle({0, 0, 10, 10}, brush.Get());
        EXPECT_TRUE(Near(bitmap.GetPixel(5, 5), entry.clrExpected, 1)) << std::hex << bitmap.GetPixel(5, 5);
        EXPECT_EQ(entry.nGraphics, dc.m_nGraphics) << int(entry.bAlpha);
    }
    CKTKMarkupSolidColorBrush translucent(0x80, RGB(1, 2, 3));
    CKTKMarkupSolidColorBrush opaque(RGB(1, 2, 3));
    // The brushes differ only in alpha and still count as equal, so IsEqual compares the colour
    // alone; a blue of 4 instead of 3 makes them differ.
    EXPECT_TRUE(translucent.IsEqual(&opaque));
    EXPECT_FALSE(translucent.IsEqual(CKTKMarkupPtr<CKTKMarkupSolidColorBrush>(
                                         new CKTKMarkupSolidColorBrush(RGB(1, 2, 4))).Get()));
}

TEST(MarkupGdiPlus, AFrameOfATranslucentBrushPaintsEachCornerOnce)
{
    markup_test::GetContext();
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> glass(new CKTKMarkupSolidColorBrush(0x80, RGB(255, 0, 0)));
    CKTKMarkupThickness thickness(2);
    CTestBitmap bitmap(20, 20);
    CKTKMarkupGdiPlusDeviceContext dc(bitmap.GetDC(), nullptr);
    // With sides 2 thick, the corner (0, 0) belongs to the left band and to the top one. One coat
    // of the brush leaves green at about 127, two would leave about 63, so the corner must match
    // (0, 10), which lies in the left band alone.
    dc.DrawFrame({0, 0, 20, 20}, glass.Get(), &thickness);
    EXPECT_EQ(bitmap.GetPixel(0, 10), bitmap.GetPixel(0, 0));
    EXPECT_EQ(bitmap.GetPixel(10, 19), bitmap.GetPixel(19, 19));
    EXPECT_EQ(kWhite, bitmap.GetPixel(10, 10));
}

TEST(MarkupGdiPlus, AnEllipseIsInsetByHalfItsStroke)
{
    markup_test::GetContext();
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> blue(new CKTKMarkupSolidColorBrush(0xC0, RGB(0, 0, 255)));
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> red(new CKTKMarkupSolidColorBrush(RGB(255, 0, 0)));
    CKTKMarkupStrokeStyle stroke;
    // A pen draws centred on its path. With thickness 4 the path is moved in by 2, to 12..48, and
    // the outline then covers 10 to 14 on the left instead of 8 to 12.
    stroke.nStrokeThickness = 4;
    stroke.pStrokeBrush = red.Get();
    CTestBitmap bitmap(60, 60);
    CKTKMarkupGdiPlusDeviceContext dc(bitmap.GetDC(), nullptr);
    dc.DrawEllipse({10, 10, 50, 50}, &stroke, blue.Get());
    // The outline's outer edge lies on the rectangle.
    EXPECT_EQ(kWhite, bitmap.GetPixel(8, 30));
    EXPECT_EQ(kWhite, bitmap.GetPixel(51, 30));
    EXPECT_EQ(kWhite, bitmap.GetPixel(30, 8));
    // The wide tolerance allows for smoothing, as pixel 11 lies close to the curved outer edge.
    EXPECT_TRUE(Near(bitmap.GetPixel(11, 30), RGB(255, 0, 0), 40)) << std::hex << bitmap.GetPixel(11, 30);
    // Alpha 0xC0 is 192, so the white under the blue keeps 255 - 192 = 63 in red and green.
    EXPECT_TRUE(Near(bitmap.GetPixel(30, 30), RGB(63, 63, 255), 2)) << std::hex << bitmap.GetPixel(30, 30);
}

TEST(MarkupGdiPlus, ADashArrayOfOneValueDashesTheLine)
{
    markup_test::GetContext();
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> red(new CKTKMarkupSolidColorBrush(RGB(255, 0, 0)));
    CKTKMarkupPtr<CKTKMarkupDoubleCollection> dashes(new CKTKMarkupDoubleCollection);
    dashes->Add(2.0f);
    // The first row has no dash array and must give an unbroken line, so the count below is shown
    // to come from the dashes.
    const struct {
        CKTKMarkupDoubleCollection* pDashes;
        bool bDashed;
    } cases[] = {{nullptr, false}, {dashes.Get(), true}};
    for (const auto& entry : cases) {
        CKTKMarkupStrokeStyle stroke;
        stroke.nStrokeThickness = 2;
        stroke.pStrokeBrush = red.Get();
        stroke.pStrokeDashArray = entry.pDashes;
        CTestBitmap bitmap(80, 10);
        CKTKMarkupGdiPlusDeviceContext(bitmap.GetDC(), nullptr).DrawLine(10, 5, 70, 5, &stroke);
        int nChanges = 0;
        // Counts the changes between white and painted along the line. The range stays a pixel
        // inside the ends at 10 and 70, so the ends themselves add none: a solid line gives 0, a
        // dashed one two for each gap.
        for (int x = 11; x < 69; ++x)
            nChanges += (bitmap.GetPixel(x, 5) == kWhite) != (bitmap.GetPixel(x + 1, 5) == kWhite);
        EXPECT_EQ(entry.bDashed, nChanges >= 8) << nChanges;
        // The pattern has to begin with a dash, not a gap.
        EXPECT_NE(kWhite, bitmap.GetPixel(11, 5));
    }
}

TEST(MarkupGdiPlus, PresetBlends)
{
    const DWORD kRedArgb = 0xFFFF0000;
    const DWORD kBlueArgb = 0xFF0000FF;
    std::vector<DWORD> colors;
    std::vector<float> positions;
    // GDI+ wants the positions to begin at 0 and end at 1, so the outer colours are repeated
    // there. The stops keep red in the lowest byte and GDI+ wants it in the third, so 0xFF0000FF
    // comes out as 0xFFFF0000.
    CKTKMarkupGdiPlusDeviceContext::CalcPresetBlend({{0xFF0000FF, 0.25}, {0xFFFF0000, 0.75}}, colors, positions);
    EXPECT_EQ((std::vector<DWORD>{kRedArgb, kRedArgb, kBlueArgb, kBlueArgb}), colors);
    EXPECT_EQ((std::vector<float>{0.0f, 0.25f, 0.75f, 1.0f}), positions);

    // Stops outside 0..1 are folded into the end colours.
    CKTKMarkupGdiPlusDeviceContext::CalcPresetBlend(
        {{0xFF000000, -0.5}, {0xFF00C8C8, 0.5}, {0xFFC8C8C8, 1.5}}, colors, positions);
    // The same vectors are passed again and now hold three entries, so the old four are replaced
    // and not added to.
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 1.0f}), positions);
    // Position 0 is halfway between the stops at -0.5 and 0.5, so 0 and 200 mix to 100, which is
    // 0x64. Position 1 is halfway between 0.5 and 1.5, where only blue still rises, also to 0x64.
    EXPECT_EQ((std::vector<DWORD>{0xFF646400, 0xFFC8C800, 0xFFC8C864}), colors);
}

TEST(MarkupGdiPlus, GradientsOutsideZeroToOneMatchGdiAtTheEdges)
{
    markup_test::GetContext();
    CKTKMarkupPtr<CKTKMarkupLinearGradientBrush> brush(
        MakeVerticalGradient({{0xFF000000, -0.5}, {0xFF00C8C8, 0.5}, {0xFFC8C8C8, 1.5}}));
    CTestBitmap gdiPlus(10, 100);
    CTestBitmap gdi(10, 100);
    CKTKMarkupGdiPlusDeviceContext(gdiPlus.GetDC(), nullptr).FillRectangle({0, 0, 10, 100}, brush.Get());
    CKTKMarkupDeviceContext(gdi.GetDC(), nullptr).FillRectangle({0, 0, 10, 100}, brush.Get());
    // Rows 0 and 99 show the folded end colours, row 50 the stop in the middle. GDI samples row 0
    // at t 0.01, which gives 102 where t 0 gives 100, and the tolerance of 2 covers that.
    for (int y : {0, 50, 99})
        EXPECT_TRUE(Near(gdiPlus.GetPixel(5, y), gdi.GetPixel(5, y), 2))
            << y << ": " << std::hex << gdiPlus.GetPixel(5, y) << " " << gdi.GetPixel(5, y);
}

} // namespace

} // namespace markup_gdiplus_test
