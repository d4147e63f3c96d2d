// Brush, point, transform and thickness values as markup writes them.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupGradientBrush.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupResourceDictionary.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include <string>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBox;

// The text object lives in a smart pointer for the length of the call, while the converted object
// goes back as a raw pointer. Callers put the result into a CKTKMarkupPtr straight away, and they
// read null as "this text does not convert".
CKTKMarkupObject* Convert(CKTKMarkupObject* pPrototype, LPCWSTR lpszText)
{
    CKTKMarkupPtr<CKTKMarkupString> text(CKTKMarkupString::CreateValue(lpszText));
    return pPrototype->ConvertFrom(nullptr, text.Get());
}

TEST(MarkupBrush, ColourTextWithAlphaMakesATranslucentSolidBrush)
{
    BuildResult built = Build("<TestBox Fill='#80FF0000'/>");
    ASSERT_TRUE(built.root) << built.error;
    auto* pFill = static_cast<CKTKMarkupBrush*>(built.root->GetValue(CTestBox::m_pFillProperty));
    // The cast above checks nothing at run time, so the type is confirmed here before a solid
    // brush property is read; the null test has to come first.
    ASSERT_TRUE(pFill && pFill->IsKindOf(CKTKMarkupSolidColorBrush::type));
    // Markup writes alpha, red, green, blue, while a COLORREF keeps red in its lowest byte. So 80
    // FF 00 00 becomes 0x800000FF, with the alpha in the top byte that RGB() leaves zero.
    // GetBrushColor returns the same red without that byte.
    EXPECT_EQ(0x800000FFu, COLORREF(*static_cast<CKTKMarkupColor*>(
                               pFill->GetValue(CKTKMarkupSolidColorBrush::m_pColorProperty))));
    EXPECT_EQ(RGB(255, 0, 0), pFill->GetBrushColor());
}

TEST(MarkupBrush, AGradientTakesItsStopsAsContentAndStandsForItsFirstStop)
{
    // The two points are written with different separators, a comma and a space, and both have to
    // parse. The stop with the higher offset comes first, so a brush colour taken after sorting
    // would be red instead of blue.
    BuildResult built = Build("<TestBox><TestBox.Fill><LinearGradientBrush StartPoint='0,0' EndPoint='0 1'>"
                              "<GradientStop Color='#800000FF' Offset='0.75'/><GradientStop Color='Red' Offset='0.25'/>"
                              "</LinearGradientBrush></TestBox.Fill></TestBox>");
    ASSERT_TRUE(built.root) << built.error;
    auto* pBrush = static_cast<CKTKMarkupLinearGradientBrush*>(built.root->GetValue(CTestBox::m_pFillProperty));
    ASSERT_TRUE(pBrush && pBrush->IsKindOf(CKTKMarkupLinearGradientBrush::type));
    ASSERT_EQ(2, pBrush->GetGradientStops()->GetCount());
    EXPECT_EQ(RGB(0, 0, 255), pBrush->GetBrushColor()) << "first stop in markup order, alpha dropped";
    double x1, y1, x2, y2;
    pBrush->GetPoints(x1, y1, x2, y2);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 1}), (std::vector<double>{x1, y1, x2, y2}));

    // A brush without stops has no first stop to stand for it and reports colour 0. Without
    // StartPoint and EndPoint the line runs from 0,0 to 1,1.
    CKTKMarkupPtr<CKTKMarkupLinearGradientBrush> empty(new CKTKMarkupLinearGradientBrush);
    EXPECT_EQ(0u, empty->GetBrushColor());
    empty->GetPoints(x1, y1, x2, y2);
    EXPECT_EQ((std::vector<double>{0, 0, 1, 1}), (std::vector<double>{x1, y1, x2, y2}));
}

TEST(MarkupBrush, StopsSortByOffsetKeepingMarkupOrderForEqualOffsets)
{
    CKTKMarkupPtr<CKTKMarkupLinearGradientBrush> brush(new CKTKMarkupLinearGradientBrush);
    // The colours serve as plain labels from 1 to 5 in the order of adding, which makes the sorted
    // order readable.
    const struct {
        COLORREF clr;
        double dOffset;
    } stops[] = {{1, 0.5}, {2, 0.0}, {3, 0.5}, {4, 1.0}, {5, 0.5}};
    for (const auto& stop : stops)
        brush->GetGradientStops()->Add(new CKTKMarkupGradientStop(stop.clr, stop.dOffset));
    std::vector<COLORREF> order;
    for (const KTK_MARKUP_GRADIENT_STOP& stop : brush->GetSortedStops())
        order.push_back(stop.clr);
    // Offset 0.0 brings label 2 to the front and 1.0 puts label 4 last. Labels 1, 3 and 5 share
    // 0.5 and must stay in that order, which an unstable sort would not guarantee.
    EXPECT_EQ((std::vector<COLORREF>{2, 1, 3, 5, 4}), order);

    // The zero-length segment between equal offsets is skipped.
    const std::vector<KTK_MARKUP_GRADIENT_STOP> sorted{
        {RGB(0, 0, 0), 0.0}, {RGB(100, 0, 0), 0.5}, {RGB(0, 200, 0), 0.5}, {RGB(0, 0, 250), 1.0}};
    // Parameters outside the stops take the nearest end colour, and NaN takes the first. At
    // exactly 0.5 the later of the two equal stops counts. 0.75 is halfway from 0.5 to 1.0, so
    // green 200 falls to 100 and blue 250 has reached 125.
    const struct {
        double t;
        COLORREF expected;
    } samples[] = {{-1.0, RGB(0, 0, 0)}, {0.25, RGB(50, 0, 0)}, {0.5, RGB(0, 200, 0)},
                   {0.75, RGB(0, 100, 125)}, {2.0, RGB(0, 0, 250)}, {std::nan(""), RGB(0, 0, 0)}};
    for (const auto& sample : samples)
        EXPECT_EQ(sample.expected, CKTKMarkupLinearGradientBrush::GetColorAt(sorted, sample.t)) << sample.t;
}

// Stops at both ends of the double range, as offsets too long for a double
// become, blend by where a parameter lies between them like any other pair,
// however far out the parameter is.
TEST(MarkupBrush, StopsAtBothEndsOfTheDoubleRangeBlendToADefinedColour)
{
    // The distance between these offsets is twice DBL_MAX, which overflows to infinity, so a plain
    // (t - first) / (last - first) could not give the fractions expected below.
    const std::vector<KTK_MARKUP_GRADIENT_STOP> stops{{RGB(0, 0, 0), -DBL_MAX}, {RGB(200, 100, 40), DBL_MAX}};
    // -DBL_MAX / 2 lies a quarter of the way along, hence 50, 25, 10. 0.5 is too small against
    // this range to move the result from the middle. -1e300 falls just below the middle, and since
    // channels are cut off and not rounded, 99.99 becomes 99.
    const struct {
        double t;
        COLORREF expected;
    } samples[] = {
        {0.0, RGB(100, 50, 20)},         {0.5, RGB(100, 50, 20)},  {-DBL_MAX / 2, RGB(50, 25, 10)},
        {DBL_MAX / 2, RGB(150, 75, 30)}, {-1e300, RGB(99, 49, 19)}, {-DBL_MAX, RGB(0, 0, 0)},
        {DBL_MAX, RGB(200, 100, 40)},
    };
    for (const auto& sample : samples)
        EXPECT_EQ(sample.expected, CKTKMarkupLinearGradientBrush::GetColorAt(stops, sample.t)) << sample.t;
}

TEST(MarkupBrush, PointTexts)
{
    CKTKMarkupPoint prototype;
    // Spaces around the text and after the comma are accepted, and a space alone can separate the
    // numbers. One number, three numbers or a trailing letter reject the whole text.
    const struct {
        LPCWSTR lpszText;
        bool bValid;
        double x;
        double y;
    } cases[] = {
        {L"0.5,1", true, 0.5, 1.0}, {L" -1 2.25 ", true, -1.0, 2.25}, {L"3, 4", true, 3.0, 4.0},
        {L"1", false, 0, 0},        {L"1,2,3", false, 0, 0},          {L"1,2x", false, 0, 0},
    };
    for (const auto& entry : cases) {
        CKTKMarkupPtr<CKTKMarkupObject> point(Convert(&prototype, entry.lpszText));
        ASSERT_EQ(entry.bValid, bool(point)) << static_cast<const void*>(entry.lpszText);
        // A rejected text has no object to read, so the zeros in its row are fillers.
        if (!point)
            continue;
        EXPECT_EQ(entry.x, static_cast<CKTKMarkupPoint*>(point.Get())->x);
        EXPECT_EQ(entry.y, static_cast<CKTKMarkupPoint*>(point.Get())->y);
    }
}

TEST(MarkupBrush, ThicknessTexts)
{
    CKTKMarkupThickness prototype;
    // One value applies to all four sides, and three are rejected. An inch is 96 pixels: 1cm is
    // 37.8 and is expected as 37, while 2pt is 2 * 96 / 72 = 2.67 and is expected as 3. Units
    // ignore case, and four values with points on just the last one fail.
    const struct {
        LPCWSTR lpszText;
        bool bValid;
        int l, t, r, b;
    } cases[] = {
        {L"10", true, 10, 10, 10, 10},       {L"1in", true, 96, 96, 96, 96},
        {L"1cm", true, 37, 37, 37, 37},      {L"10mm", true, 37, 37, 37, 37},
        {L"2pt", true, 3, 3, 3, 3},          {L"2PT", true, 3, 3, 3, 3},
        {L"1, 2, 3, 4", true, 1, 2, 3, 4},   {L"0x10,2,3,4", true, 16, 2, 3, 4},
        {L"1pt, 2pt, 3pt, 6pt", true, 1, 3, 4, 8},
        {L"1, 2, 3", false, 0, 0, 0, 0},     {L"1, 2, 3, 4pt", false, 0, 0, 0, 0},
    };
    for (const auto& entry : cases) {
        CKTKMarkupPtr<CKTKMarkupObject> value(Convert(&prototype, entry.lpszText));
        ASSERT_EQ(entry.bValid, bool(value)) << static_cast<const void*>(entry.lpszText);
        if (!value)
            continue;
        const CKTKMarkupThickness expected(entry.l, entry.t, entry.r, entry.b);
        EXPECT_TRUE(expected.IsEqual(value.Get()));
    }
    // Equality depends on the type as well as the number: an integer object holding 1 does not
    // match a thickness made from 1.
    EXPECT_FALSE(CKTKMarkupThickness(1).IsEqual(CKTKMarkupPtr<CKTKMarkupInt>(new CKTKMarkupInt(1)).Get()));
}

TEST(MarkupBrush, RenderTransformTakesARotateTransformAsContent)
{
    BuildResult built = Build("<TestPanel><TestPanel.Resources><RenderTransform x:Key='r'>"
                              "<RotateTransform Angle='90'/></RenderTransform></TestPanel.Resources></TestPanel>");
    ASSERT_TRUE(built.root) << built.error;
    // This key is a separate string object from the one the builder made for x:Key, so the lookup
    // has to match by text and not by identity.
    CKTKMarkupPtr<CKTKMarkupString> key(CKTKMarkupString::CreateValue(L"r"));
    auto* pResources = static_cast<CKTKMarkupResourceDictionary*>(
        built.root->GetValue(CKTKMarkupInputElement::m_pResourcesProperty));
    auto* pTransform = static_cast<CKTKMarkupRenderTransform*>(pResources->Lookup(key.Get()));
    ASSERT_TRUE(pTransform && pTransform->GetRotateTransform());
    EXPECT_EQ(90, pTransform->GetRotateTransform()->GetAngle());
}

} // namespace
