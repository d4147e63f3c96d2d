#pragma once
// The values of a resource image set's INI text (8-bit, UTF-8): sections,
// key=value lines and comments. Values are kept by the upper-cased section
// and key, so both are case-insensitive and no two pairs share an entry.

#include <windows.h>

#include "framework/CollectionsMap.h"
#include "framework/String.h"

class CKTKImageIniValues {
public:
    CKTKImageIniValues();

    // Replaces the values with those of the text. Lines end with CR (a LF
    // right after it is skipped); a last line without CR is read too. Text
    // after a zero byte of a line is ignored, so a UTF-16 text yields no
    // values.
    void Parse(const char* pszBegin, const char* pszEnd);
    void RemoveAll() { m_mapValues.RemoveAll(); }

    // FALSE when the section has no such key.
    BOOL Lookup(LPCTSTR lpszSection, LPCTSTR lpszKey, CString& rValue) const;
    INT_PTR GetCount() const { return m_mapValues.GetCount(); }

private:
    static CString MakeKey(const CString& strSection, const CString& strKey);
    void ParseLine(const char* pszLine, const char* pszLineEnd, CString& strSection, BOOL& bInSection);

    CMap<CString, LPCTSTR, CString, LPCTSTR> m_mapValues;
};
