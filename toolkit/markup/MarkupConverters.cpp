// The string converters that property metadata carries. Each knows the
// whole words of one property, in any letter case, and gives null for any
// other text (or any value that is not a string), after which the builder
// tries the value type's own conversion.

#include "toolkit/markup/MarkupBuilder.h"

#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <climits>
#include <cwchar>
#include <iterator>

namespace {

// One row of a converter table: a word of the markup and the number stored for it.
struct NamedValue {
    LPCWSTR lpszName;
    int nValue;
};

// The text belongs to pValue and is good only as long as that object lives. Null stands for both a
// missing value and one that is not a string.
LPCWSTR TextOf(const CKTKMarkupObject* pValue)
{
    return pValue && pValue->IsKindOf(CKTKMarkupString::type) ? static_cast<LPCWSTR>(*static_cast<const CKTKMarkupString*>(pValue))
                                                               : nullptr;
}

// Compares whole words without regard to case and returns the first match. A null text gives null,
// so the result of TextOf can be passed on unchecked.
const NamedValue* FindName(LPCWSTR lpszText, const NamedValue* pNames, size_t nCount)
{
    if (!lpszText)
        return nullptr;
    for (size_t i = 0; i < nCount; ++i) {
        if (_wcsicmp(lpszText, pNames[i].lpszName) == 0)
            return &pNames[i];
    }
    return nullptr;
}

// The row count N is deduced from the array, so a table can grow without a count to keep in step.
// It has to be passed as an array: a pointer would not compile.
template <size_t N>
CKTKMarkupObject* ConvertEnum(const CKTKMarkupObject* pValue, const NamedValue (&names)[N])
{
    const NamedValue* pFound = FindName(TextOf(pValue), names, N);
    return pFound ? CKTKMarkupEnum::CreateValue(pFound->nValue) : nullptr;
}

// In these tables the number is what the converter returns, not the row's position. Rows can be
// moved freely, but a changed number changes what the property stores.
const NamedValue kBaselineAlignments[] = {{L"Top", 0},     {L"Center", 1},     {L"Bottom", 2},
                                          {L"Baseline", 3}, {L"TextTop", 4},   {L"TextBottom", 5},
                                          {L"Subscript", 6}, {L"Superscript", 7}};
const NamedValue kFontQualities[] = {{L"ClearType", CLEARTYPE_QUALITY}};
const NamedValue kFontStyles[] = {{L"Normal", 0}, {L"Italic", 1}};
// Several words share a weight: Normal and Regular, SemiBold and DemiBold, ExtraBold and
// UltraBold, Black and Heavy. ExtraBlack is written as a number because the FW_ constants end at
// 900.
const NamedValue kFontWeights[] = {
    {L"Thin", FW_THIN},         {L"ExtraLight", FW_EXTRALIGHT}, {L"Light", FW_LIGHT},
    {L"Normal", FW_NORMAL},     {L"Regular", FW_REGULAR},       {L"Medium", FW_MEDIUM},
    {L"SemiBold", FW_SEMIBOLD}, {L"DemiBold", FW_DEMIBOLD},     {L"Bold", FW_BOLD},
    {L"ExtraBold", FW_EXTRABOLD}, {L"UltraBold", FW_ULTRABOLD}, {L"Black", FW_BLACK},
    {L"Heavy", FW_HEAVY},       {L"ExtraBlack", 950}};
const NamedValue kHorizontalAlignments[] = {{L"Left", 0}, {L"Center", 1}, {L"Right", 2}, {L"Stretch", 3}};
const NamedValue kVerticalAlignments[] = {{L"Top", 0}, {L"Center", 1}, {L"Bottom", 2}, {L"Stretch", 3}};
const NamedValue kOrientations[] = {{L"Horizontal", 0}, {L"Vertical", 1}};
const NamedValue kScrollBarVisibilities[] = {{L"Disabled", 0}, {L"Auto", 1}, {L"Visible", 2}};
const NamedValue kStretches[] = {{L"None", 0}, {L"Fill", 1}, {L"Uniform", 2}, {L"UniformToFill", 3}};
// Not interchangeable with kHorizontalAlignments: here Right is 1 and Center is 2, there Center is
// 1 and Right is 2.
const NamedValue kTextAlignments[] = {{L"Left", 0}, {L"Right", 1}, {L"Center", 2}, {L"Justify", 3}};
const NamedValue kTextDecorations[] = {{L"", 0}, {L"Underline", 1}, {L"Strikethrough", 2}};
const NamedValue kTextTrimmings[] = {{L"None", 0}, {L"CharacterEllipsis", 1}, {L"WordEllipsis", 2}};
const NamedValue kTextWrappings[] = {{L"NoWrap", 0}, {L"Wrap", 1}, {L"WrapWithOverflow", 2}};
const NamedValue kVisibilities[] = {{L"Visible", 0}, {L"Hidden", 1}, {L"Collapsed", 2}};
const NamedValue kDocks[] = {{L"Left", 0}, {L"Top", 1}, {L"Right", 2}, {L"Bottom", 3}};
// The empty text is the third, undecided state.
const NamedValue kCheckedStates[] = {{L"True", 1}, {L"False", 0}, {L"", 2}};
const NamedValue kTabNavigations[] = {{L"Continue", 0},  {L"Once", 1},  {L"Cycle", 2},
                                      {L"None", 3},      {L"Contained", 4}, {L"Local", 5}};
const NamedValue kLineCaps[] = {{L"Flat", 0}, {L"Square", 1}, {L"Round", 2}, {L"Triangle", 3}};
const NamedValue kLineJoins[] = {{L"Miter", 0}, {L"Bevel", 1}, {L"Round", 2}};
// The numbers are the resource ids of the system cursors, as in IDC_ARROW, so they can go to
// LoadCursorW through MAKEINTRESOURCEW. None is 0, which is no cursor's id.
const NamedValue kCursors[] = {
    {L"Arrow", 32512},    {L"IBeam", 32513},    {L"Wait", 32514},   {L"Cross", 32515},
    {L"UpArrow", 32516},  {L"SizeNWSE", 32642}, {L"SizeNESW", 32643}, {L"SizeWE", 32644},
    {L"SizeNS", 32645},   {L"SizeAll", 32646},  {L"No", 32648},     {L"Hand", 32649},
    {L"AppStarting", 32650}, {L"None", 0}};

// Pixels per unit at 96 pixels to the inch.
constexpr int kPixelsPerInch = 96;
// With 72 points to the inch, one point is 96 / 72, or 1.333 pixels.
constexpr int kPointsPerInch = 72;
// 96 / 2.54; the millimetre factor below is a tenth of it.
constexpr double kPixelsPerCentimetre = 37.79528;
constexpr double kPixelsPerMillimetre = 3.779528;
// "Auto": as large as the layout allows.
constexpr int kAutoFontSize = INT_MAX;

// Points to pixels rounded half away from zero as MulDiv rounds, in 64 bits
// so that no number overflows before the clamp.
double PixelsFromPoints(int nPoints)
{
    // 11 points: 11 * 96 = 1056, plus 36 is 1092, and 1092 / 72 gives 15 (exactly 14.67). For -11
    // the half is subtracted, and the division, which cuts towards zero, gives -15.
    const long long nScaled = static_cast<long long>(nPoints) * kPixelsPerInch;
    const long long nHalf = kPointsPerInch / 2;
    return static_cast<double>((nScaled >= 0 ? nScaled + nHalf : nScaled - nHalf) / kPointsPerInch);
}

} // namespace

// Defines a converter that is only a table lookup. The builder argument is unused but belongs to
// the signature that all converters here share.
#define KTK_MARKUP_ENUM_CONVERTER(name, table) \
    CKTKMarkupObject* CKTKMarkupBuilder::name(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pValue) \
    { \
        return ConvertEnum(pValue, table); \
    }

KTK_MARKUP_ENUM_CONVERTER(ConvertBaselineAlignment, kBaselineAlignments)
KTK_MARKUP_ENUM_CONVERTER(ConvertFontQuality, kFontQualities)
KTK_MARKUP_ENUM_CONVERTER(ConvertFontStyle, kFontStyles)
KTK_MARKUP_ENUM_CONVERTER(ConvertFontWeight, kFontWeights)
KTK_MARKUP_ENUM_CONVERTER(ConvertHorizontalAlignment, kHorizontalAlignments)
KTK_MARKUP_ENUM_CONVERTER(ConvertVerticalAlignment, kVerticalAlignments)
KTK_MARKUP_ENUM_CONVERTER(ConvertOrientation, kOrientations)
KTK_MARKUP_ENUM_CONVERTER(ConvertScrollBarVisibility, kScrollBarVisibilities)
KTK_MARKUP_ENUM_CONVERTER(ConvertStretch, kStretches)
KTK_MARKUP_ENUM_CONVERTER(ConvertTextAlignment, kTextAlignments)
KTK_MARKUP_ENUM_CONVERTER(ConvertTextDecorations, kTextDecorations)
KTK_MARKUP_ENUM_CONVERTER(ConvertTextTrimming, kTextTrimmings)
KTK_MARKUP_ENUM_CONVERTER(ConvertTextWrapping, kTextWrappings)
KTK_MARKUP_ENUM_CONVERTER(ConvertVisibility, kVisibilities)
KTK_MARKUP_ENUM_CONVERTER(ConvertDock, kDocks)
KTK_MARKUP_ENUM_CONVERTER(ConvertIsChecked, kCheckedStates)
KTK_MARKUP_ENUM_CONVERTER(ConvertTabNavigation, kTabNavigations)
KTK_MARKUP_ENUM_CONVERTER(ConvertLineCap, kLineCaps)
KTK_MARKUP_ENUM_CONVERTER(ConvertLineJoin, kLineJoins)

CKTKMarkupObject* CKTKMarkupBuilder::ConvertCursor(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pValue)
{
    // Unlike the table converters above, this one returns a plain integer object, not an enum
    // value.
    const NamedValue* pFound = FindName(TextOf(pValue), kCursors, std::size(kCursors));
    return pFound ? new CKTKMarkupInt(pFound->nValue) : nullptr;
}

// Reads a whole number with an optional two-letter unit at the end of the text and returns pixels.
// "12pt" gives 16, "1in" gives 96, and "12px" or a bare "12" gives 12.
CKTKMarkupObject* CKTKMarkupBuilder::ConvertFontSize(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pValue)
{
    LPCWSTR lpszText = TextOf(pValue);
    if (!lpszText)
        return nullptr;
    // Has to come before wcstol, which would read the word as 0. It also returns without the
    // clamp, so INT_MAX reaches the property unchanged.
    if (_wcsicmp(lpszText, L"Auto") == 0)
        return new CKTKMarkupInt(kAutoFontSize);
    // The fraction of the number is dropped before the unit applies.
    const int nNumber = static_cast<int>(wcstol(lpszText, nullptr, 10));
    // Zero is zero in any unit, so the suffix need not be read. Text that does not begin with a
    // number also comes out of wcstol as 0 and ends here, as does "0.5in", whose whole part is 0.
    if (nNumber == 0)
        return new CKTKMarkupInt(0);
    // A number other than 0 takes at least one character, so a text of one or two characters has
    // no room for a unit. The check also keeps the step back by two below from passing the start
    // of the text.
    const size_t nLength = wcslen(lpszText);
    if (nLength <= 2)
        return new CKTKMarkupInt(KTKClampMarkupLength(nNumber));
    // Only the last two characters are looked at: for "12pt", of length 4, this points at index 2.
    // A space before the unit does no harm, but one after it hides the unit, and the number then
    // counts as pixels.
    LPCWSTR lpszUnit = lpszText + nLength - 2;
    if (_wcsicmp(lpszUnit, L"pt") == 0)
        return new CKTKMarkupInt(KTKClampMarkupLength(PixelsFromPoints(nNumber)));
    if (_wcsicmp(lpszUnit, L"in") == 0)
        return new CKTKMarkupInt(KTKClampMarkupLength(static_cast<double>(nNumber) * kPixelsPerInch));
    if (_wcsicmp(lpszUnit, L"cm") == 0)
        return new CKTKMarkupInt(KTKClampMarkupLength(nNumber * kPixelsPerCentimetre));
    if (_wcsicmp(lpszUnit, L"mm") == 0)
        return new CKTKMarkupInt(KTKClampMarkupLength(nNumber * kPixelsPerMillimetre));
    return new CKTKMarkupInt(KTKClampMarkupLength(nNumber));
}
