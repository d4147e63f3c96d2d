/*
 * Parses colour text into a COLORREF that carries alpha in its top byte, and gives colour objects
 * their value from string content. ConvertFromString does the parsing for both ConvertFrom, which
 * makes a new object, and SetContentObject, which fills an existing one.
 */
#include "toolkit/markup/MarkupValues.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupType.h"

#include <cstdio>
#include <cwchar>

namespace {

constexpr size_t kRgbLength = 7;   // "#RRGGBB"
constexpr size_t kArgbLength = 9;  // "#AARRGGBB"

COLORREF Compose(unsigned nAlpha, unsigned nRed, unsigned nGreen, unsigned nBlue)
{
    // "#80FF4000" gives 0x800040FF: alpha on top, then blue, green and red, the reverse of the
    // text's colour order.
    return ((nAlpha & 0xFF) << 24) | ((nBlue & 0xFF) << 16) | ((nGreen & 0xFF) << 8) | (nRed & 0xFF);
}

} // namespace

BOOL CKTKMarkupColor::ConvertFromString(LPCWSTR lpszText, COLORREF& clr)
{
    if (!lpszText)
        return FALSE;
    if (lpszText[0] != L'#')
        return CKTKMarkupBuilder::GetNamedColor(lpszText, clr);
    unsigned nAlpha = 0xFF, nRed = 0, nGreen = 0, nBlue = 0;
    // The exact length is settled first because swscanf would ignore trailing text; clr stays
    // untouched when a # text fails.
    switch (wcslen(lpszText)) {
    case kRgbLength:
        if (swscanf(lpszText, L"#%2x%2x%2x", &nRed, &nGreen, &nBlue) != 3)
            return FALSE;
        break;
    case kArgbLength:
        if (swscanf(lpszText, L"#%2x%2x%2x%2x", &nAlpha, &nRed, &nGreen, &nBlue) != 4)
            return FALSE;
        break;
    default:
        return FALSE;
    }
    clr = Compose(nAlpha, nRed, nGreen, nBlue);
    return TRUE;
}

BOOL CKTKMarkupColor::IsEqual(const CKTKMarkupObject* pOther) const
{
    return pOther && pOther->IsKindOf(type) && static_cast<const CKTKMarkupColor*>(pOther)->m_dwValue == m_dwValue;
}

CKTKMarkupObject* CKTKMarkupColor::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    COLORREF clr = 0;
    // Conversion leaves the string's reference with the caller, unlike SetContentObject, which
    // releases the string once its value is taken.
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type) ||
        !ConvertFromString(*static_cast<CKTKMarkupString*>(pObject), clr))
        return nullptr;
    return new CKTKMarkupColor(static_cast<BYTE>(clr >> 24), clr);
}

void CKTKMarkupColor::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    COLORREF clr = 0;
    if (pContent && pContent->IsKindOf(CKTKMarkupString::type) &&
        ConvertFromString(*static_cast<CKTKMarkupString*>(pContent), clr)) {
        m_dwValue = clr;
        pContent->Release();
        return;
    }
    CKTKMarkupObject::SetContentObject(pBuilder, pContent);
}
