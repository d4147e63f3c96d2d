/*
 * Converts markup text into four pixel sides and compares such values. ConvertFrom picks one of
 * two forms by looking for a comma, takes the unit from the end of the text and passes each number
 * through ToPixels, so the stored sides are clamped pixels whatever unit was written. Thicknesses
 * built directly from integers bypass that clamping.
 */
#include "toolkit/markup/MarkupThickness.h"

#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

enum Unit { unitPixel, unitPoint, unitInch, unitCentimetre, unitMillimetre };

// The unit named by the text's last two characters.
Unit UnitOf(LPCWSTR lpszText, size_t nLength)
{
    // Too short for a suffix, as in "5".
    if (nLength < 2)
        return unitPixel;
    // Lower-cased, so "2PT" is read as points; an ending not in the table, as in "12", means
    // pixels.
    const WCHAR sz[3] = {static_cast<WCHAR>(std::towlower(lpszText[nLength - 2])),
                         static_cast<WCHAR>(std::towlower(lpszText[nLength - 1])), 0};
    const struct {
        LPCWSTR lpszSuffix;
        Unit unit;
    } units[] = {{L"pt", unitPoint}, {L"in", unitInch}, {L"cm", unitCentimetre}, {L"mm", unitMillimetre}};
    for (const auto& entry : units) {
        if (std::wcscmp(sz, entry.lpszSuffix) == 0)
            return entry.unit;
    }
    return unitPixel;
}

// Computed in double precision, where no 32-bit number overflows, then
// clamped like every markup length.
int ToPixels(int n, Unit unit)
{
    switch (unit) {
    case unitPoint:
        // Rounded half away from zero, as MulDiv rounds.
        return KTKClampMarkupLength(std::trunc((n * 96.0 + (n < 0 ? -36.0 : 36.0)) / 72.0));
    case unitInch:
        return KTKClampMarkupLength(n * 96.0);
    case unitCentimetre:
        return KTKClampMarkupLength(n * 37.79528);
    case unitMillimetre:
        return KTKClampMarkupLength(n * 3.779528);
    default:
        return KTKClampMarkupLength(n);
    }
}

// The unit must follow each of the first three numbers directly, or swscanf stops early. The
// blanks also match no space at all, so "1,2,3,4" is read too.
LPCWSTR FourValuePattern(Unit unit)
{
    switch (unit) {
    case unitPoint:
        return L"%ipt, %ipt, %ipt, %ipt";
    case unitInch:
        return L"%iin, %iin, %iin, %iin";
    case unitCentimetre:
        return L"%icm, %icm, %icm, %icm";
    case unitMillimetre:
        return L"%imm, %imm, %imm, %imm";
    default:
        return L"%i, %i, %i, %i";
    }
}

} // namespace

CKTKMarkupThickness* CKTKMarkupThickness::CreateZeroValue()
{
    // Created on the first call and never released here. All callers share the object, so its
    // sides must not be changed.
    static CKTKMarkupThickness* const pZero = new CKTKMarkupThickness;
    pZero->AddRef();
    return pZero;
}

BOOL CKTKMarkupThickness::IsEqual(const CKTKMarkupObject* pOther) const
{
    // The exact type is compared before the cast below.
    if (!pOther || pOther->GetType() != type)
        return FALSE;
    const auto* p = static_cast<const CKTKMarkupThickness*>(pOther);
    return p->left == left && p->top == top && p->right == right && p->bottom == bottom;
}

CKTKMarkupObject* CKTKMarkupThickness::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type))
        return nullptr;
    LPCWSTR lpszText = *static_cast<CKTKMarkupString*>(pObject);
    const size_t nLength = std::wcslen(lpszText);
    if (!std::wcschr(lpszText, L',')) {
        // wcstol stops at the unit and yields 0 when no number leads the text.
        const int n = ToPixels(static_cast<int>(std::wcstol(lpszText, nullptr, 10)), UnitOf(lpszText, nLength));
        return new CKTKMarkupThickness(n);
    }
    const Unit unit = nLength < 3 ? unitPixel : UnitOf(lpszText, nLength);
    int n[4] = {};
    // Fewer than four numbers, or units that differ from the last one, as in "1, 2, 3, 4pt", give
    // null.
    if (std::swscanf(lpszText, FourValuePattern(unit), &n[0], &n[1], &n[2], &n[3]) != 4)
        return nullptr;
    return new CKTKMarkupThickness(ToPixels(n[0], unit), ToPixels(n[1], unit), ToPixels(n[2], unit),
                                   ToPixels(n[3], unit));
}
