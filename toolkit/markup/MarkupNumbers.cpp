// The number readers of markup values: ParseDouble (doubles, points, grid
// lengths) and ParseFloat (double collections). Neither knows exponents.

#include "toolkit/markup/MarkupValues.h"

#include "toolkit/markup/MarkupType.h"

namespace {

// Accepts just the ten ASCII digits, so that ch - L'0' lies between 0 and 9 in both readers.
bool IsDigit(WCHAR ch)
{
    return ch >= L'0' && ch <= L'9';
}

// Skips spaces but not tabs or line breaks. It stops at the terminator, so p never runs past the
// text.
LPCWSTR SkipBlanks(LPCWSTR p)
{
    while (*p == L' ')
        ++p;
    return p;
}

} // namespace

// Reads one number and moves lpszText past it, its blanks and at most one separator, ready for the
// next call. On FALSE neither lpszText nor dResult has changed.
BOOL CKTKMarkupDouble::ParseDouble(LPCWSTR& lpszText, double& dResult, WCHAR chSeparator, BOOL bStrict)
{
    if (!lpszText)
        return FALSE;
    LPCWSTR p = SkipBlanks(lpszText);
    const bool bNegative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;

    double dValue = 0;
    double dScale = 1;
    bool bDigits = false;
    bool bFraction = false;
    for (;; ++p) {
        const WCHAR ch = *p;
        if (IsDigit(ch)) {
            bDigits = true;
            if (bFraction) {
                // Each fraction digit weighs a tenth of the one before: "1.25" goes from 1 to 1.2
                // at scale 0.1, then to 1.25 at scale 0.01.
                dScale /= 10;
                dValue += (ch - L'0') * dScale;
            } else {
                dValue = dValue * 10 + (ch - L'0');
            }
        } else if (ch == L'.') {
            if (bFraction)
                return FALSE;
            bFraction = true;
        } else if (ch == 0 || ch == L' ' || (chSeparator && ch == chSeparator)) {
            break;
        } else {
            return FALSE;
        }
    }
    // Refuses text without a digit, such as "", "-" or ".", while "5." and ".5" pass.
    if (!bDigits)
        return FALSE;

    p = SkipBlanks(p);
    if (chSeparator && *p == chSeparator)
        ++p;
    p = SkipBlanks(p);
    // Strict callers expect a single number, so anything left over makes the text invalid.
    if (bStrict && *p)
        return FALSE;
    lpszText = p;
    // The sign goes on last, so "-0" is a negative zero.
    dResult = bNegative ? -dValue : dValue;
    return TRUE;
}

// Unlike ParseDouble it takes no leading plus, and it consumes just one blank or comma after the
// number.
BOOL CKTKMarkupDoubleCollection::ParseFloat(LPCWSTR& lpszText, float& fResult)
{
    LPCWSTR p = SkipBlanks(lpszText);
    const bool bNegative = *p == L'-';
    if (bNegative)
        ++p;

    float fValue = 0;
    float fScale = 1;
    bool bDigits = false;
    bool bFraction = false;
    for (;; ++p) {
        const WCHAR ch = *p;
        if (IsDigit(ch)) {
            bDigits = true;
            if (bFraction) {
                fScale /= 10;
                fValue += (ch - L'0') * fScale;
            } else {
                fValue = fValue * 10 + (ch - L'0');
            }
        } else if (ch == L'.' && !bFraction) {
            bFraction = true;
        } else if (ch == L' ' || ch == L',') {
            ++p;
            break;
        } else if (ch == 0) {
            break;
        } else {
            return FALSE;
        }
    }
    if (!bDigits)
        return FALSE;
    lpszText = p;
    fResult = bNegative ? -fValue : fValue;
    return TRUE;
}

CKTKMarkupObject* CKTKMarkupDoubleCollection::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type))
        return nullptr;
    LPCWSTR p = *static_cast<CKTKMarkupString*>(pObject);
    // The holder releases the half-filled collection when a later number is bad.
    CKTKMarkupPtr<CKTKMarkupDoubleCollection> collection(new CKTKMarkupDoubleCollection);
    while (*p) {
        float fValue = 0;
        if (!ParseFloat(p, fValue))
            return nullptr;
        collection->Add(fValue);
        // Without this, extra blanks at the end would start another ParseFloat, which fails for
        // want of digits.
        p = SkipBlanks(p);
    }
    return collection.Detach();
}
