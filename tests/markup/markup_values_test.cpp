// The value classes: colour text and names, shared values, integers and
// the two number readers.

#include "markup_test_types.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(MarkupColor, ReadsHexTextAndNames)
{
    struct Case {
        LPCWSTR lpszText;
        bool bRead;
        COLORREF clr; // 0xAABBGGRR
    };
    // Six digits are RRGGBB and get alpha FF; eight digits are AARRGGBB. Red ends up in the low
    // byte, so #0a0B0c reads as 0xFF0C0B0A. Three or seven digits are refused. Names match in any
    // letter case but only as a whole, so "Re" fails, and the "grey" spellings are not known.
    // Transparent is white with alpha zero.
    const Case cases[] = {
        {L"#FF0000", true, 0xFF0000FF},
        {L"#80FF0000", true, 0x800000FF},
        {L"#0a0B0c", true, 0xFF0C0B0A},
        {L"#F00", false, 0},
        {L"#FF00000", false, 0},
        {L"#GG0000", false, 0},
        {L"red", true, 0xFF0000FF},
        {L"RED", true, 0xFF0000FF},
        {L"Red", true, 0xFF0000FF},
        {L"grey", false, 0},
        {L"DarkSlateGrey", false, 0},
        {L"Transparent", true, 0x00FFFFFF},
        {L"Cyan", true, 0xFFFFFF00},
        {L"Aqua", true, 0xFFFFFF00},
        {L"LightGoldenrodYellow", true, 0xFFD2FAFA},
        {L"1Red", false, 0},
        {L"Re", false, 0},
        {L"", false, 0},
    };
    for (const Case& c : cases) {
        COLORREF clr = 0;
        // The double negation turns the BOOL into a bool, so that any nonzero result counts as
        // success.
        EXPECT_EQ(c.bRead, !!CKTKMarkupColor::ConvertFromString(c.lpszText, clr)) << c.lpszText;
        // After a refusal the output is not looked at; the zeros in those rows are only fillers.
        if (c.bRead) {
            EXPECT_EQ(c.clr, clr) << c.lpszText;
        }
    }
}

// The CSS Color Level 3 keywords without the "grey" spellings, as CSS
// writes them.
const char kCssColors[] =
    "aliceblue f0f8ff antiquewhite faebd7 aqua 00ffff aquamarine 7fffd4 azure f0ffff beige f5f5dc "
    "bisque ffe4c4 black 000000 blanchedalmond ffebcd blue 0000ff blueviolet 8a2be2 brown a52a2a "
    "burlywood deb887 cadetblue 5f9ea0 chartreuse 7fff00 chocolate d2691e coral ff7f50 "
    "cornflowerblue 6495ed cornsilk fff8dc crimson dc143c cyan 00ffff darkblue 00008b darkcyan 008b8b "
    "darkgoldenrod b8860b darkgray a9a9a9 darkgreen 006400 darkkhaki bdb76b darkmagenta 8b008b "
    "darkolivegreen 556b2f darkorange ff8c00 darkorchid 9932cc darkred 8b0000 darksalmon e9967a "
    "darkseagreen 8fbc8f darkslateblue 483d8b darkslategray 2f4f4f darkturquoise 00ced1 "
    "darkviolet 9400d3 deeppink ff1493 deepskyblue 00bfff dimgray 696969 dodgerblue 1e90ff "
    "firebrick b22222 floralwhite fffaf0 forestgreen 228b22 fuchsia ff00ff gainsboro dcdcdc "
    "ghostwhite f8f8ff gold ffd700 goldenrod daa520 gray 808080 green 008000 greenyellow adff2f "
    "honeydew f0fff0 hotpink ff69b4 indianred cd5c5c indigo 4b0082 ivory fffff0 khaki f0e68c "
    "lavender e6e6fa lavenderblush fff0f5 lawngreen 7cfc00 lemonchiffon fffacd lightblue add8e6 "
    "lightcoral f08080 lightcyan e0ffff lightgoldenrodyellow fafad2 lightgray d3d3d3 "
    "lightgreen 90ee90 lightpink ffb6c1 lightsalmon ffa07a lightseagreen 20b2aa lightskyblue 87cefa "
    "lightslategray 778899 lightsteelblue b0c4de lightyellow ffffe0 lime 00ff00 limegreen 32cd32 "
    "linen faf0e6 magenta ff00ff maroon 800000 mediumaquamarine 66cdaa mediumblue 0000cd "
    "mediumorchid ba55d3 mediumpurple 9370db mediumseagreen 3cb371 mediumslateblue 7b68ee "
    "mediumspringgreen 00fa9a mediumturquoise 48d1cc mediumvioletred c71585 midnightblue 191970 "
    "mintcream f5fffa mistyrose ffe4e1 moccasin ffe4b5 navajowhite ffdead navy 000080 oldlace fdf5e6 "
    "olive 808000 olivedrab 6b8e23 orange ffa500 orangered ff4500 orchid da70d6 palegoldenrod eee8aa "
    "palegreen 98fb98 paleturquoise afeeee palevioletred db7093 papayawhip ffefd5 peachpuff ffdab9 "
    "peru cd853f pink ffc0cb plum dda0dd powderblue b0e0e6 purple 800080 red ff0000 "
    "rosybrown bc8f8f royalblue 4169e1 saddlebrown 8b4513 salmon fa8072 sandybrown f4a460 "
    "seagreen 2e8b57 seashell fff5ee sienna a0522d silver c0c0c0 skyblue 87ceeb slateblue 6a5acd "
    "slategray 708090 snow fffafa springgreen 00ff7f steelblue 4682b4 tan d2b48c teal 008080 "
    "thistle d8bfd8 tomato ff6347 turquoise 40e0d0 violet ee82ee wheat f5deb3 white ffffff "
    "whitesmoke f5f5f5 yellow ffff00 yellowgreen 9acd32";

// Walks the list above as pairs of a name and its RRGGBB digits and looks each name up directly,
// without going through the text conversion.
TEST(MarkupColor, KnowsAllHundredAndFortyNamesOpaque)
{
    std::istringstream words(kCssColors);
    std::string name, rgb;
    int nNames = 0;
    // Reading both words in the condition ends the loop cleanly at the end of the list. Names and
    // values must strictly alternate: one missing word would shift all later pairs.
    while (words >> name >> rgb) {
        ++nNames;
        const unsigned long nRgb = std::stoul(rgb, nullptr, 16);
        // CSS writes red first while a COLORREF keeps it in the low byte, so the bytes are taken
        // apart and put together again: f0f8ff becomes 0xFFFFF8F0, with FF on top for opaque.
        const COLORREF expected = 0xFF000000 | RGB(nRgb >> 16, (nRgb >> 8) & 0xFF, nRgb & 0xFF);
        COLORREF clr = 0;
        // Widening character by character is enough because the names are plain ASCII.
        const std::wstring wide(name.begin(), name.end());
        EXPECT_TRUE(CKTKMarkupBuilder::GetNamedColor(wide.c_str(), clr)) << name;
        EXPECT_EQ(expected, clr) << name;
    }
    // Guards the list itself: a pair dropped from it would otherwise go unnoticed, since the loop
    // checks only what it reads. Names for the same colour, such as aqua and cyan, count
    // separately.
    EXPECT_EQ(140, nNames);
}

// Small enumeration values, the empty string and the single space come back as the same object on
// each request; other values are new objects that are merely equal. Code that compares values
// therefore needs IsEqual, since different pointers do not mean different values.
TEST(MarkupValue, SharesSmallEnumerationsAndTheCommonStrings)
{
    CKTKMarkupPtr<CKTKMarkupEnum> three(CKTKMarkupEnum::CreateValue(3));
    CKTKMarkupPtr<CKTKMarkupEnum> threeAgain(CKTKMarkupEnum::CreateValue(3));
    EXPECT_EQ(three.Get(), threeAgain.Get());

    // 700 is beyond the shared range, so two requests give two objects, and equality has to come
    // from the content.
    CKTKMarkupPtr<CKTKMarkupEnum> large(CKTKMarkupEnum::CreateValue(700));
    CKTKMarkupPtr<CKTKMarkupEnum> largeAgain(CKTKMarkupEnum::CreateValue(700));
    EXPECT_NE(large.Get(), largeAgain.Get());
    EXPECT_TRUE(large->IsEqual(largeAgain.Get()));
    EXPECT_FALSE(large->IsEqual(three.Get()));

    // Null text and a length of zero both lead to the one empty string, whatever the text behind
    // the pointer.
    CKTKMarkupPtr<CKTKMarkupString> empty(CKTKMarkupString::CreateValue(nullptr));
    CKTKMarkupPtr<CKTKMarkupString> emptyAgain(CKTKMarkupString::CreateValue(L"abc", 0));
    EXPECT_EQ(empty.Get(), emptyAgain.Get());
    CKTKMarkupPtr<CKTKMarkupString> space(CKTKMarkupString::CreateValue(L" "));
    // The length argument cuts the two blanks down to one, which then counts as the shared single
    // space.
    CKTKMarkupPtr<CKTKMarkupString> spaceAgain(CKTKMarkupString::CreateValue(L"  ", 1));
    EXPECT_EQ(space.Get(), spaceAgain.Get());

    CKTKMarkupPtr<CKTKMarkupString> text(CKTKMarkupString::CreateValue(L"ab"));
    CKTKMarkupPtr<CKTKMarkupString> textAgain(CKTKMarkupString::CreateValue(L"abc", 2));
    EXPECT_NE(text.Get(), textAgain.Get());
    EXPECT_TRUE(text->IsEqual(textAgain.Get()));
    // Equal strings must have equal hashes even when they are separate objects, or a lookup by
    // hash would miss one of them.
    EXPECT_EQ(text->GetHashCode(), textAgain->GetHashCode());
    // The hash multiplies by 33 and adds the next character: 'a' gives 97, then 'b' gives 97 * 33
    // + 98 = 3299.
    EXPECT_EQ(97u * 33 + 98, text->GetHashCode());
}

// The value a class converts a text to, as text: "null" when it refuses.
std::wstring Converted(CKTKMarkupObject* pConverter, LPCWSTR lpszText)
{
    // Holds the converter that the case has just made for this one call.
    CKTKMarkupPtr<CKTKMarkupObject> converter(pConverter);
    CKTKMarkupPtr<CKTKMarkupString> text(CKTKMarkupString::CreateValue(lpszText));
    CKTKMarkupPtr<CKTKMarkupObject> value(converter->ConvertFrom(nullptr, text.Get()));
    if (!value)
        return L"null";
    if (value->IsKindOf(CKTKMarkupInt::type))
        return std::to_wstring(int(*static_cast<CKTKMarkupInt*>(value.Get())));
    if (value->IsKindOf(CKTKMarkupBool::type))
        return *static_cast<CKTKMarkupBool*>(value.Get()) ? L"True" : L"False";
    // The standard conversion writes six decimals, which is why the table expects 2.500000 for
    // 2.5.
    if (value->IsKindOf(CKTKMarkupDouble::type))
        return std::to_wstring(double(*static_cast<CKTKMarkupDouble*>(value.Get())));
    if (value->IsKindOf(CKTKMarkupColor::type)) {
        // Eight hex digits and the terminator need nine characters, so sixteen leave room.
        WCHAR szColor[16];
        swprintf(szColor, 16, L"%08lX", static_cast<unsigned long>(COLORREF(*static_cast<CKTKMarkupColor*>(value.Get()))));
        return szColor;
    }
    // No type check here: whatever passed the tests above is taken to be a list of numbers. A
    // converter that yields another class needs its own branch before this line.
    const auto* pNumbers = static_cast<CKTKMarkupDoubleCollection*>(value.Get());
    std::wstring numbers = L"[";
    for (int i = 0; i < pNumbers->GetCount(); ++i)
        numbers += (i ? L" " : L"") + std::to_wstring(pNumbers->GetAt(i));
    return numbers + L"]";
}

TEST(MarkupValue, ConvertsText)
{
    struct Case {
        // A function and not an object, so that each row gets a fresh converter at the moment it
        // is run. The lambdas below capture nothing and so convert to this pointer type; their
        // casts give them the common return type it asks for.
        CKTKMarkupObject* (*pfnMake)();
        LPCWSTR lpszText;
        LPCWSTR lpszExpected;
    };
    const auto Int = [] { return static_cast<CKTKMarkupObject*>(new CKTKMarkupInt); };
    const auto Bool = [] { return static_cast<CKTKMarkupObject*>(new CKTKMarkupBool); };
    const auto Double = [] { return static_cast<CKTKMarkupObject*>(new CKTKMarkupDouble); };
    const auto Color = [] { return static_cast<CKTKMarkupObject*>(new CKTKMarkupColor); };
    const auto Numbers = [] { return static_cast<CKTKMarkupObject*>(new CKTKMarkupDoubleCollection); };
    // The classes differ in strictness. Integers take the leading digits and ignore the rest, so
    // "12px" is 12 and "abc" is 0, not a refusal. Doubles allow blanks around the number but
    // nothing else after it. A list may be separated by a comma or a blank, yet a blank before the
    // comma is refused, and empty text gives an empty list.
    const Case cases[] = {
        {Int, L"12px", L"12"},
        {Int, L"abc", L"0"},
        {Int, L"  -7", L"-7"},
        {Bool, L"tRUE", L"True"},
        {Bool, L"False", L"False"},
        {Bool, L"yes", L"null"},
        {Double, L" 2.5 ", L"2.500000"},
        {Double, L"2.5x", L"null"},
        {Color, L"#80FF0000", L"800000FF"},
        {Color, L"nocolour", L"null"},
        {Numbers, L"1,2 3", L"[1.000000 2.000000 3.000000]"},
        {Numbers, L"1 ,2", L"null"},
        {Numbers, L"", L"[]"},
        {Numbers, L"-0.5", L"[-0.500000]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lpszExpected, Converted(c.pfnMake(), c.lpszText)) << c.lpszText;
}

TEST(MarkupValue, ParseDoubleReadsOneNumberWithoutExponent)
{
    struct Case {
        LPCWSTR lpszText;
        WCHAR chSeparator;
        BOOL bStrict;
        bool bRead;
        double dValue;
        // Characters the pointer moved past, including blanks and a separator.
        int nConsumed;
    };
    // Strict reading wants the whole text used up, so "3 4" is refused, while the lenient one
    // takes "3 " and stops after two characters. With a comma as separator, "3 , 4" consumes the
    // digit, the blank, the comma and the blank after it, four in all, and leaves the pointer on
    // the next number. "1.2.3" is refused even when lenient.
    const Case cases[] = {
        {L" 2.5 ", 0, TRUE, true, 2.5, 5},
        {L"2.5x", 0, TRUE, false, 0, 0},
        {L".", 0, TRUE, false, 0, 0},
        {L".5", 0, TRUE, true, 0.5, 2},
        {L"1e3", 0, TRUE, false, 0, 0},
        {L"1.2.3", 0, FALSE, false, 0, 0},
        {L"+4", 0, TRUE, true, 4, 2},
        {L"-", 0, FALSE, false, 0, 0},
        {L"", 0, FALSE, false, 0, 0},
        {L"3 , 4", L',', FALSE, true, 3, 4},
        {L"3 4", 0, FALSE, true, 3, 2},
        {L"3 4", 0, TRUE, false, 0, 0},
    };
    for (const Case& c : cases) {
        LPCWSTR p = c.lpszText;
        // No row expects -1, so a call that reports success without storing a number is caught.
        double dValue = -1;
        EXPECT_EQ(c.bRead, !!CKTKMarkupDouble::ParseDouble(p, dValue, c.chSeparator, c.bStrict)) << c.lpszText;
        if (!c.bRead)
            continue;
        EXPECT_EQ(c.dValue, dValue) << c.lpszText;
        // The parser moves the pointer it is given, so its distance from the start of the text is
        // the length consumed.
        EXPECT_EQ(c.nConsumed, p - c.lpszText) << c.lpszText;
    }

    // Kept out of the table because -0.0 == 0.0 holds; only the sign bit can show that the minus
    // was kept.
    LPCWSTR lpszNegativeZero = L"-0";
    double dZero = 1;
    ASSERT_TRUE(CKTKMarkupDouble::ParseDouble(lpszNegativeZero, dZero, 0, TRUE));
    EXPECT_TRUE(std::signbit(dZero));
}

} // namespace
