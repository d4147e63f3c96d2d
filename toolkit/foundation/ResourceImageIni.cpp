/*
 * Turns 8-bit INI text into a hash map from section and key to value. Parse walks the text line by
 * line and hands each line to ParseLine, which carries the current section from line to line
 * through two variables owned by Parse. Storing and Lookup both build their key with MakeKey, so a
 * pair is found whatever case either side uses.
 */
#include "toolkit/foundation/ResourceImageIni.h"

#include <cstring>

#include "framework/Encoding.h"

namespace {

bool IsBlank(char ch)
{
    // The characters are listed one by one, so the bytes of multi-byte UTF-8 characters, all 0x80
    // or above, do not count as blank.
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

} // namespace

CKTKImageIniValues::CKTKImageIniValues()
    : m_mapValues(10)
{
    m_mapValues.InitHashTable(101, FALSE);
}

CString CKTKImageIniValues::MakeKey(const CString& strSection, const CString& strKey)
{
    // The section's length keeps "A" + "BC" apart from "AB" + "C".
    CString strSectionUpper = strSection;
    CString strKeyUpper = strKey;
    strSectionUpper.MakeUpper();
    strKeyUpper.MakeUpper();
    CString strResult;
    // "A" with "BC" gives "1:ABC", while "AB" with "C" gives "2:ABC".
    strResult.Format(L"%d:%s%s", strSectionUpper.GetLength(), strSectionUpper, strKeyUpper);
    return strResult;
}

void CKTKImageIniValues::Parse(const char* pszBegin, const char* pszEnd)
{
    m_mapValues.RemoveAll();
    if (!pszBegin || !pszEnd)
        return;
    CString strSection;
    BOOL bInSection = FALSE;
    const char* p = pszBegin;
    while (p < pszEnd) {
        const char* pszLineEnd = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(pszEnd - p)));
        if (!pszLineEnd)
            pszLineEnd = pszEnd;
        ParseLine(p, pszLineEnd, strSection, bInSection);
        p = pszLineEnd + 1;
        if (p < pszEnd && *p == '\n')
            ++p;
    }
}

void CKTKImageIniValues::ParseLine(const char* pszLine, const char* pszLineEnd, CString& strSection, BOOL& bInSection)
{
    if (const void* pZero = std::memchr(pszLine, '\0', static_cast<size_t>(pszLineEnd - pszLine)))
        pszLineEnd = static_cast<const char*>(pZero);
    while (pszLine < pszLineEnd && IsBlank(*pszLine))
        ++pszLine;
    if (pszLine == pszLineEnd || *pszLine == ';')
        return;
    // A semicolon cuts the line wherever it stands, so "a=1;2" stores "1" and a value cannot
    // contain one.
    if (const void* pComment = std::memchr(pszLine, ';', static_cast<size_t>(pszLineEnd - pszLine)))
        pszLineEnd = static_cast<const char*>(pComment);

    if (*pszLine == '[') {
        while (pszLineEnd > pszLine && IsBlank(pszLineEnd[-1]))
            --pszLineEnd;
        const int nLength = static_cast<int>(pszLineEnd - pszLine);
        // "[Images]" has length 8, so the 6 bytes after the bracket become the name; "[]" selects
        // the section with an empty name.
        strSection = nLength > 2 ? Encoding::FromUtf8(pszLine + 1, nLength - 2) : CString();
        bInSection = TRUE;
        return;
    }
    // Pairs ahead of the first section header belong to no section and are dropped.
    if (!bInSection)
        return;

    const char* pszEquals =
        static_cast<const char*>(std::memchr(pszLine, '=', static_cast<size_t>(pszLineEnd - pszLine)));
    if (!pszEquals || pszEquals == pszLine)
        return;
    const char* pszKeyEnd = pszEquals;
    while (pszKeyEnd > pszLine && IsBlank(pszKeyEnd[-1]))
        --pszKeyEnd;
    const char* pszValue = pszEquals + 1;
    while (pszValue < pszLineEnd && IsBlank(*pszValue))
        ++pszValue;
    const char* pszValueEnd = pszLineEnd;
    while (pszValueEnd > pszValue && IsBlank(pszValueEnd[-1]))
        --pszValueEnd;

    const CString strKey = Encoding::FromUtf8(pszLine, static_cast<int>(pszKeyEnd - pszLine));
    const CString strValue = Encoding::FromUtf8(pszValue, static_cast<int>(pszValueEnd - pszValue));
    // SetAt overwrites, so the last of several equal pairs in the text wins.
    m_mapValues.SetAt(MakeKey(strSection, strKey), strValue);
}

BOOL CKTKImageIniValues::Lookup(LPCTSTR lpszSection, LPCTSTR lpszKey, CString& rValue) const
{
    return m_mapValues.Lookup(MakeKey(lpszSection, lpszKey), rValue);
}
