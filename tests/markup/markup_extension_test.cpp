// Markup extensions, system colours and the property converters.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestPanel;

// Checks how markup text becomes property values, from whole trees down to single converters. The
// tree tests build small panels and compare the values found on them, or the error text when no
// root results. The system colour lookup and the converters are called directly, without a tree;
// the converters run from one table of words and expected results, with the kind of the result
// folded into the compared string. Expectations are exact, so a change of wording, letter case or
// rounding in the engine shows up here.
TEST(MarkupExtension, HandsOutOneSystemObjectPerBuild)
{
    // Three routes to one brush: the root and its first child name the brush itself, while the
    // second child looks up its key as a resource that no dictionary here defines.
    BuildResult built = Build("<TestPanel Background='{x:Static SystemColors.WindowBrush}'>"
                              "<TestPanel Background='{x:Static SystemColors.WindowBrush}'/>"
                              "<TestPanel Background='{StaticResource {x:Static SystemColors.WindowBrushKey}}'/>"
                              "</TestPanel>");
    ASSERT_TRUE(built.root) << built.error;
    CKTKMarkupObject* pBrush = built.root->GetValue(CTestPanel::m_pBackgroundProperty);
    // The kind is checked before the static casts below rely on it, and the assertion stops the
    // test on null.
    ASSERT_TRUE(pBrush && pBrush->IsKindOf(CKTKMarkupSolidColorBrush::type));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), static_cast<CKTKMarkupBrush*>(pBrush)->GetBrushColor());
    // Compares pointers, not colours: a second brush of the same colour would fail.
    EXPECT_EQ(pBrush, built.root->GetLogicalChild(0)->GetValue(CTestPanel::m_pBackgroundProperty));
    // A brush key that names no resource stands for the system brush.
    EXPECT_EQ(pBrush, built.root->GetLogicalChild(1)->GetValue(CTestPanel::m_pBackgroundProperty));
}

// Uses extensions as a colour, as a resource key and as a target type. The second child is the
// counterpart of the fallback in the test above: here the key does name a resource, so the
// resource wins over the system brush.
TEST(MarkupExtension, ResolvesSystemColoursAndTypes)
{
    // The style is applied to nothing; it is there so that the build fails if the type extension
    // cannot resolve TestText.
    BuildResult built = Build(
        "<TestPanel><TestPanel.Resources>"
        "<SolidColorBrush x:Key='c' Color='{x:Static SystemColors.ScrollBarColor}'/>"
        "<SolidColorBrush x:Key='{x:Static SystemColors.ControlBrushKey}' Color='#010203'/>"
        "<Style x:Key='t' TargetType='{x:Type TestText}'/>"
        "</TestPanel.Resources>"
        "<TestPanel Background='{DynamicResource c}'/>"
        "<TestPanel Background='{StaticResource {x:Static SystemColors.ControlBrushKey}}'/>"
        "</TestPanel>");
    ASSERT_TRUE(built.root) << built.error;
    // The colour passes through two lookups: the static member fills the brush's Color, and the
    // child then finds that brush by its key through DynamicResource.
    EXPECT_EQ(::GetSysColor(COLOR_SCROLLBAR), static_cast<CKTKMarkupBrush*>(built.root->GetLogicalChild(0)->GetValue(
                                                  CTestPanel::m_pBackgroundProperty))
                                                  ->GetBrushColor());
    // The markup colour #010203 is red 1, green 2, blue 3, which RGB packs into the same order
    // GetBrushColor is compared in.
    EXPECT_EQ(RGB(1, 2, 3), static_cast<CKTKMarkupBrush*>(built.root->GetLogicalChild(1)->GetValue(
                                CTestPanel::m_pBackgroundProperty))
                                ->GetBrushColor());
}

TEST(MarkupExtension, ReportsWhatItCannotResolve)
{
    // The value is what stands between the attribute's quotes; the error is the message up to its
    // position.
    struct Case {
        std::string value;
        std::wstring error;
    };
    // The static members fail for a small first letter, for a name without an ending such as Brush
    // or Color, and for an unknown class. The resource with white space around it shows that
    // leading blanks and line breaks are skipped while the trailing space stays part of the name.
    // The two spaces after "member" belong to the expected message.
    const Case cases[] = {
        {"{x:Static SystemColors.windowBrush}", L"Cannot find the static member  'SystemColors.windowBrush'"},
        {"{x:Static SystemColors.Window}", L"Cannot find the static member  'SystemColors.Window'"},
        {"{x:Static Colors.Window}", L"Cannot find the static member  'Colors.Window'"},
        {"{StaticResource missing}", L"Cannot find resource named 'missing'. Resource names are case sensitive"},
        {"{StaticResource  \r\nMissing }", L"Cannot find resource named 'Missing '. Resource names are case sensitive"},
        {"{Binding x}", L"The tag 'Binding x' does not exist in XML namespace"},
        {"{StaticResource a", L"Markup extension expressions must end with '}'"},
        {"{x:Type Nothing}", L"Cannot find type 'Nothing'"},
    };
    for (const Case& c : cases) {
        BuildResult built = Build("<TestPanel Background=\"" + c.value + "\"/>");
        EXPECT_FALSE(built.root);
        // Cuts the message at ". Line", so the cases need not state positions. The full stop
        // inside the resource message does not match, as "Resource" follows it. Without a
        // position, find gives npos and the whole message is compared.
        EXPECT_EQ(c.error, built.error.substr(0, built.error.find(L". Line"))) << c.value.c_str();
    }
}

TEST(MarkupExtension, FindsSystemColoursByTheStartOfTheirNames)
{
    // An index of -1 means that no system colour fits the name.
    struct Case {
        LPCWSTR lpszName;
        int nIndex;
    };
    // "Active" shows that the start of a name is enough, and "Control" that a whole name is not
    // lost to the longer ones beginning with it. Letter case counts, a name with an extra letter
    // such as "WindowTextX" finds nothing, and neither does the empty one, although it begins
    // every name.
    const Case cases[] = {
        {L"Control", COLOR_BTNFACE},         {L"ControlDark", COLOR_BTNSHADOW},
        {L"ControlDarkDark", COLOR_3DDKSHADOW}, {L"Active", COLOR_ACTIVEBORDER},
        {L"ScrollBar", COLOR_SCROLLBAR},     {L"Info", COLOR_INFOBK},
        {L"InfoText", COLOR_INFOTEXT},       {L"MenuBar", COLOR_MENUBAR},
        {L"WindowText", COLOR_WINDOWTEXT},   {L"window", -1},
        {L"WindowTextX", -1},                {L"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nIndex, CKTKMarkupBuilder::GetSystemColorIndex(c.lpszName, static_cast<int>(wcslen(c.lpszName))))
            << c.lpszName;
}

// What a converter makes of a text: the number it gives, or "null".
using Converter = CKTKMarkupObject* (*)(CKTKMarkupBuilder*, CKTKMarkupObject*);

std::wstring Convert(Converter pfnConverter, LPCWSTR lpszText)
{
    CKTKMarkupPtr<CKTKMarkupString> text(CKTKMarkupString::CreateValue(lpszText));
    // The converters get no builder, so those in the table must do their work from the text alone.
    CKTKMarkupPtr<CKTKMarkupObject> value(pfnConverter(nullptr, text.Get()));
    if (!value)
        return L"null";
    // An enumeration gives the bare number and an integer gets the prefix "int ", so a converter
    // that returns the right number in the wrong type still fails: "0" is not "int 0".
    if (value->IsKindOf(CKTKMarkupEnum::type))
        return std::to_wstring(int(*static_cast<CKTKMarkupEnum*>(value.Get())));
    if (value->IsKindOf(CKTKMarkupInt::type))
        return L"int " + std::to_wstring(int(*static_cast<CKTKMarkupInt*>(value.Get())));
    // Matches no expected text in the table, so a value of another kind fails its case.
    return L"other";
}

// One converter with its pairs of input text and the string that Convert should give for it. The
// name is there for the test output.
struct ConverterCase {
    const char* name;
    Converter pfnConverter;
    std::vector<std::pair<LPCWSTR, LPCWSTR>> texts;
};

// GoogleTest finds this function by the argument's type and prints the name in place of the raw
// bytes of the structure.
void PrintTo(const ConverterCase& c, std::ostream* os)
{
    *os << c.name;
}

// Needs no set-up of its own; it ties the table's rows to the parameterised test.
class MarkupConverters : public ::testing::TestWithParam<ConverterCase> {};

TEST_P(MarkupConverters, KnowTheirWordsInAnyCase)
{
    // The expected pointer is compared with a std::wstring, so the characters count and not the
    // addresses. The text is added to the message to tell which pair of the row failed.
    for (const auto& [lpszText, lpszExpected] : GetParam().texts)
        EXPECT_EQ(lpszExpected, Convert(GetParam().pfnConverter, lpszText)) << lpszText;
    // A value that is not a string has to give null, even for the converters whose own results are
    // integers.
    CKTKMarkupPtr<CKTKMarkupInt> number(new CKTKMarkupInt(1));
    EXPECT_EQ(nullptr, GetParam().pfnConverter(nullptr, number.Get())) << "converted a value that is no string";
}

// Font sizes come out in pixels at 96 to the inch, cut towards zero: 12pt is 12 * 96 / 72 = 16,
// 1cm is 37.8 and gives 37, and -3cm is -113.4 and gives -113. A fraction in the text is dropped
// first, so 10.5pt counts as 10pt and gives 13, not 14. Large sizes stop at 16777216 either way,
// Auto is the largest int, and "abc" is 0 where the word converters give null. Words match in any
// case, but "Bold " with its space does not.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupConverters, ::testing::Values(
    ConverterCase{"FontSize", &CKTKMarkupBuilder::ConvertFontSize,
                  {{L"12pt", L"int 16"}, {L"1in", L"int 96"}, {L"1cm", L"int 37"}, {L"10mm", L"int 37"},
                   {L"Auto", L"int 2147483647"}, {L"auto", L"int 2147483647"}, {L"0pt", L"int 0"},
                   {L"abc", L"int 0"}, {L"10.5pt", L"int 13"}, {L"12PT", L"int 16"}, {L"14", L"int 14"},
                   {L"-3cm", L"int -113"}, {L"-12pt", L"int -16"}, {L"99999999999", L"int 16777216"},
                   {L"99999999pt", L"int 16777216"}, {L"99999999in", L"int 16777216"},
                   {L"99999999cm", L"int 16777216"}, {L"999999999mm", L"int 16777216"},
                   {L"-99999999pt", L"int -16777216"}, {L"-99999999in", L"int -16777216"},
                   {L"-99999999999", L"int -16777216"}}},
    ConverterCase{"FontWeight", &CKTKMarkupBuilder::ConvertFontWeight,
                  {{L"bold", L"700"}, {L"Bold ", L"null"}, {L"Thin", L"100"}, {L"ExtraLight", L"200"},
                   {L"Light", L"300"}, {L"Normal", L"400"}, {L"Regular", L"400"}, {L"Medium", L"500"},
                   {L"SemiBold", L"600"}, {L"DemiBold", L"600"}, {L"ExtraBold", L"800"}, {L"UltraBold", L"800"},
                   {L"Black", L"900"}, {L"Heavy", L"900"}, {L"ExtraBlack", L"950"}}},
    ConverterCase{"BaselineAlignment", &CKTKMarkupBuilder::ConvertBaselineAlignment,
                  {{L"Top", L"0"}, {L"center", L"1"}, {L"Bottom", L"2"}, {L"Baseline", L"3"}, {L"TextTop", L"4"},
                   {L"TextBottom", L"5"}, {L"Subscript", L"6"}, {L"SUPERSCRIPT", L"7"}, {L"Middle", L"null"}}},
    ConverterCase{"FontQuality", &CKTKMarkupBuilder::ConvertFontQuality,
                  {{L"ClearType", L"5"}, {L"cleartype", L"5"}, {L"Antialiased", L"null"}}},
    ConverterCase{"FontStyle", &CKTKMarkupBuilder::ConvertFontStyle,
                  {{L"Normal", L"0"}, {L"italic", L"1"}, {L"Oblique", L"null"}}},
    ConverterCase{"HorizontalAlignment", &CKTKMarkupBuilder::ConvertHorizontalAlignment,
                  {{L"Left", L"0"}, {L"Center", L"1"}, {L"right", L"2"}, {L"Stretch", L"3"}, {L"Top", L"null"}}},
    ConverterCase{"VerticalAlignment", &CKTKMarkupBuilder::ConvertVerticalAlignment,
                  {{L"Top", L"0"}, {L"Center", L"1"}, {L"bottom", L"2"}, {L"Stretch", L"3"}, {L"Left", L"null"}}},
    ConverterCase{"Orientation", &CKTKMarkupBuilder::ConvertOrientation,
                  {{L"Horizontal", L"0"}, {L"vertical", L"1"}, {L"Diagonal", L"null"}}},
    ConverterCase{"ScrollBarVisibility", &CKTKMarkupBuilder::ConvertScrollBarVisibility,
                  {{L"Disabled", L"0"}, {L"auto", L"1"}, {L"Visible", L"2"}, {L"Hidden", L"null"}}},
    ConverterCase{"Stretch", &CKTKMarkupBuilder::ConvertStretch,
                  {{L"None", L"0"}, {L"Fill", L"1"}, {L"uniform", L"2"}, {L"UniformToFill", L"3"}, {L"", L"null"}}},
    ConverterCase{"TextAlignment", &CKTKMarkupBuilder::ConvertTextAlignment,
                  {{L"Left", L"0"}, {L"Right", L"1"}, {L"center", L"2"}, {L"Justify", L"3"}, {L"Top", L"null"}}},
    ConverterCase{"TextDecorations", &CKTKMarkupBuilder::ConvertTextDecorations,
                  {{L"", L"0"}, {L"underline", L"1"}, {L"Strikethrough", L"2"}, {L"None", L"null"}}},
    ConverterCase{"TextTrimming", &CKTKMarkupBuilder::ConvertTextTrimming,
                  {{L"None", L"0"}, {L"CharacterEllipsis", L"1"}, {L"wordellipsis", L"2"}, {L"Clip", L"null"}}},
    ConverterCase{"TextWrapping", &CKTKMarkupBuilder::ConvertTextWrapping,
                  {{L"NoWrap", L"0"}, {L"wrap", L"1"}, {L"WrapWithOverflow", L"2"}, {L"Auto", L"null"}}},
    ConverterCase{"Visibility", &CKTKMarkupBuilder::ConvertVisibility,
                  {{L"Visible", L"0"}, {L"hidden", L"1"}, {L"Collapsed", L"2"}, {L"Gone", L"null"}}},
    ConverterCase{"Dock", &CKTKMarkupBuilder::ConvertDock,
                  {{L"Left", L"0"}, {L"top", L"1"}, {L"Right", L"2"}, {L"BOTTOM", L"3"}, {L"Fill", L"null"}}},
    ConverterCase{"IsChecked", &CKTKMarkupBuilder::ConvertIsChecked,
                  {{L"True", L"1"}, {L"false", L"0"}, {L"", L"2"}, {L"Maybe", L"null"}}},
    ConverterCase{"TabNavigation", &CKTKMarkupBuilder::ConvertTabNavigation,
                  {{L"Continue", L"0"}, {L"once", L"1"}, {L"Cycle", L"2"}, {L"None", L"3"}, {L"Contained", L"4"},
                   {L"LOCAL", L"5"}, {L"Next", L"null"}}},
    ConverterCase{"LineCap", &CKTKMarkupBuilder::ConvertLineCap,
                  {{L"Flat", L"0"}, {L"square", L"1"}, {L"Round", L"2"}, {L"Triangle", L"3"}, {L"Butt", L"null"}}},
    ConverterCase{"LineJoin", &CKTKMarkupBuilder::ConvertLineJoin,
                  {{L"Miter", L"0"}, {L"bevel", L"1"}, {L"Round", L"2"}, {L"Flat", L"null"}}},
    ConverterCase{"Cursor", &CKTKMarkupBuilder::ConvertCursor,
                  {{L"Arrow", L"int 32512"}, {L"ibeam", L"int 32513"}, {L"Wait", L"int 32514"},
                   {L"Cross", L"int 32515"}, {L"UpArrow", L"int 32516"}, {L"SizeNWSE", L"int 32642"},
                   {L"SizeNESW", L"int 32643"}, {L"SizeWE", L"int 32644"}, {L"SizeNS", L"int 32645"},
                   {L"SizeAll", L"int 32646"}, {L"No", L"int 32648"}, {L"Hand", L"int 32649"},
                   {L"AppStarting", L"int 32650"}, {L"None", L"int 0"}, {L"Help", L"null"}}}));

// Follows a refused word through the whole build. The property is held in a static so that it is
// registered once, even if the test is repeated in one process.
TEST(MarkupConverters, ARefusedWordIsTheValueTypesConversionError)
{
    // Registered with the font-weight converter on an enumeration.
    static CKTKMarkupDependencyProperty* const pWeight = CKTKMarkupDependencyProperty::Register(
        L"TestWeight", CKTKMarkupEnum::type, CTestPanel::type,
        new CKTKMarkupPropertyMetadata(nullptr, &CKTKMarkupBuilder::ConvertFontWeight));
    (void)pWeight;
    markup_test::GetContext();
    // The accepted word comes first, to show that the property is known and that the failure below
    // is due to the value.
    BuildResult bold = Build("<TestPanel TestWeight='bold'/>");
    ASSERT_TRUE(bold.root) << bold.error;
    BuildResult spaced = Build("<TestPanel TestWeight='Bold '/>");
    EXPECT_FALSE(spaced.root);
    // The message names the property's value type, not the converter. The position counts from 1
    // and is the one just after the attribute: the closing quote is character 29 and the slash is
    // 30.
    EXPECT_EQ(L"Cannot convert string in attribute 'TestWeight' to object of type 'CKTKMarkupEnum'. "
              L"Line 1, position 30",
              spaced.error);
}

} // namespace
