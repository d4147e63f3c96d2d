/*
 * Makes, compares and converts the simple property values. ConvertFrom passes its input through
 * AsString, so null or a non-string object gives null, and then parses the text into a value. The
 * factories answer either a shared object with one more reference or a new object, so the caller
 * owns one reference in both cases and releases it the same way. IsEqual checks the class before
 * it casts, so an integer and an enumeration value with the same number are not equal.
 */
#include "toolkit/markup/MarkupValues.h"

#include "toolkit/markup/MarkupType.h"

#include <cwchar>

namespace {

// A shared value keeps the reference it was made with for the whole
// process, so no release ever destroys it.
template <class T>
T* Shared(T* pValue)
{
    pValue->AddRef();
    return pValue;
}

const CKTKMarkupString* AsString(const CKTKMarkupObject* pObject)
{
    return pObject && pObject->IsKindOf(CKTKMarkupString::type) ? static_cast<const CKTKMarkupString*>(pObject)
                                                                 : nullptr;
}

} // namespace

CKTKMarkupBool* CKTKMarkupBool::CreateTrueValue()
{
    static CKTKMarkupBool* const pTrue = new CKTKMarkupBool(TRUE);
    return Shared(pTrue);
}

CKTKMarkupBool* CKTKMarkupBool::CreateFalseValue()
{
    static CKTKMarkupBool* const pFalse = new CKTKMarkupBool(FALSE);
    return Shared(pFalse);
}

BOOL CKTKMarkupBool::IsEqual(const CKTKMarkupObject* pOther) const
{
    return pOther && pOther->IsKindOf(type) && static_cast<const CKTKMarkupBool*>(pOther)->m_bValue == m_bValue;
}

CKTKMarkupObject* CKTKMarkupBool::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    const CKTKMarkupString* pString = AsString(pObject);
    if (!pString)
        return nullptr;
    if (_wcsicmp(*pString, L"True") == 0)
        return CreateTrueValue();
    if (_wcsicmp(*pString, L"False") == 0)
        return CreateFalseValue();
    return nullptr;
}

BOOL CKTKMarkupInt::IsEqual(const CKTKMarkupObject* pOther) const
{
    return pOther && pOther->IsKindOf(type) && static_cast<const CKTKMarkupInt*>(pOther)->m_nValue == m_nValue;
}

CKTKMarkupObject* CKTKMarkupInt::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    const CKTKMarkupString* pString = AsString(pObject);
    if (!pString)
        return nullptr;
    // Parsing stops at the first character that is not a digit: "12px" gives 12. A number too
    // large for long saturates in wcstol rather than wrapping.
    return new CKTKMarkupInt(static_cast<int>(wcstol(*pString, nullptr, 10)));
}

BOOL CKTKMarkupDouble::IsEqual(const CKTKMarkupObject* pOther) const
{
    return pOther && pOther->IsKindOf(type) && static_cast<const CKTKMarkupDouble*>(pOther)->m_dValue == m_dValue;
}

CKTKMarkupObject* CKTKMarkupDouble::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    const CKTKMarkupString* pString = AsString(pObject);
    if (!pString)
        return nullptr;
    LPCWSTR lpszText = *pString;
    double dValue = 0;
    // Strict mode without a separator makes the whole text one number: "1.5" converts, "1.5 2"
    // gives null.
    if (!ParseDouble(lpszText, dValue, 0, TRUE))
        return nullptr;
    return new CKTKMarkupDouble(dValue);
}

CKTKMarkupEnum* CKTKMarkupEnum::CreateValue(int nValue)
{
    constexpr int kSharedValues = 8;
    // The lambda runs once, on the first call. Its table is static as well, so the pointer it
    // returns stays valid.
    static CKTKMarkupEnum* const* const values = [] {
        static CKTKMarkupEnum* table[kSharedValues];
        for (int i = 0; i < kSharedValues; ++i)
            table[i] = new CKTKMarkupEnum(i);
        return table;
    }();
    // 7 answers the shared object each time, while 8 or -1 gives a new object per call, so compare
    // with IsEqual and not by address.
    if (nValue >= 0 && nValue < kSharedValues)
        return Shared(values[nValue]);
    return new CKTKMarkupEnum(nValue);
}

BOOL CKTKMarkupEnum::IsEqual(const CKTKMarkupObject* pOther) const
{
    return pOther && pOther->IsKindOf(type) && static_cast<const CKTKMarkupEnum*>(pOther)->m_nValue == m_nValue;
}

// Copies exactly nLength characters, so the source needs no terminator; nLength must not be
// negative.
CKTKMarkupString::CKTKMarkupString(LPCWSTR lpszText, int nLength)
    : m_lpszValue(new WCHAR[nLength + 1]), m_nLength(nLength)
{
    wmemcpy(m_lpszValue, lpszText, nLength);
    m_lpszValue[nLength] = 0;
}

CKTKMarkupString::~CKTKMarkupString()
{
    delete[] m_lpszValue;
}

CKTKMarkupString* CKTKMarkupString::CreateValue(LPCWSTR lpszText, int nLength)
{
    // The length is settled before the test for empty text, so L"" with -1 reaches the shared
    // empty string. Null skips wcslen.
    if (lpszText && nLength < 0)
        nLength = static_cast<int>(wcslen(lpszText));
    if (!lpszText || nLength == 0) {
        static CKTKMarkupString* const pEmpty = new CKTKMarkupString(L"", 0);
        return Shared(pEmpty);
    }
    if (nLength == 1 && lpszText[0] == L' ') {
        static CKTKMarkupString* const pSpace = new CKTKMarkupString(L" ", 1);
        return Shared(pSpace);
    }
    if (nLength == 1 && lpszText[0] == L'\n') {
        static CKTKMarkupString* const pLineFeed = new CKTKMarkupString(L"\n", 1);
        return Shared(pLineFeed);
    }
    return new CKTKMarkupString(lpszText, nLength);
}

UINT CKTKMarkupString::GetHashCode() const
{
    UINT nHash = 0;
    // "ab" gives 97 * 33 + 98 = 3299. Long texts wrap, which is well defined for UINT.
    for (int i = 0; i < m_nLength; ++i)
        nHash = nHash * 33 + m_lpszValue[i];
    return nHash;
}

BOOL CKTKMarkupString::IsEqual(const CKTKMarkupObject* pOther) const
{
    const CKTKMarkupString* pString = AsString(pOther);
    // Comparing lengths first keeps wmemcmp inside both buffers. Letter case counts.
    return pString && pString->m_nLength == m_nLength && wmemcmp(pString->m_lpszValue, m_lpszValue, m_nLength) == 0;
}
