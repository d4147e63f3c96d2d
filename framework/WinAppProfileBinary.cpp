/*
 * Stores a block of bytes in the profile and reads it back, in one of two forms chosen by
 * m_pszRegistryKey. With a registry key the bytes go straight into a REG_BINARY value; without one
 * they travel as letters through WriteProfileString and GetProfileString. LettersToBytes undoes
 * BytesToLetters, so the two must change together.
 */
#include <string>

#include "framework/WinApp.h"

namespace {

// The INI form of a block: two letters 'A'..'P' per byte, low four bits first.
std::wstring BytesToLetters(const BYTE* data, UINT bytes)
{
    // The byte 0x4B has low bits 11 and high bits 4 and becomes "LE". Null data gives an empty
    // text, which reads back as a missing entry.
    std::wstring text;
    text.reserve(static_cast<size_t>(bytes) * 2);
    for (UINT i = 0; data && i < bytes; ++i) {
        text.push_back(static_cast<wchar_t>(L'A' + (data[i] & 0x0F)));
        text.push_back(static_cast<wchar_t>(L'A' + (data[i] >> 4)));
    }
    return text;
}

int LetterValue(wchar_t letter)
{
    return letter >= L'A' && letter <= L'P' ? letter - L'A' : -1;
}

// An odd length or a letter out of the range is not a block: the profile
// text is user-editable and must not turn into arbitrary bytes.
BOOL LettersToBytes(const CString& text, LPBYTE* data, UINT* bytes)
{
    const int length = text.GetLength();
    if (length == 0 || length % 2 != 0)
        return FALSE;
    const UINT count = static_cast<UINT>(length / 2);
    BYTE* block = new BYTE[count];
    for (UINT i = 0; i < count; ++i) {
        // "LE" gives low 11 and high 4, so 4 << 4 | 11 is 0x4B again.
        const int low = LetterValue(text.GetAt(static_cast<int>(2 * i)));
        const int high = LetterValue(text.GetAt(static_cast<int>(2 * i + 1)));
        if (low < 0 || high < 0) {
            delete[] block;
            return FALSE;
        }
        block[i] = static_cast<BYTE>(high << 4 | low);
    }
    *data = block;
    *bytes = count;
    return TRUE;
}

} // namespace

BOOL CWinApp::GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes)
{
    if (!data || !bytes)
        return FALSE;
    *data = nullptr;
    *bytes = 0;
    if (!m_pszRegistryKey)
        return LettersToBytes(GetProfileString(section, entry, nullptr), data, bytes);

    HKEY key = GetSectionKey(section);
    if (!key)
        return FALSE;
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks just for type and size; the value can change before the second, so
    // result and type are tested again.
    LONG result = ::RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size);
    if (result == ERROR_SUCCESS && type == REG_BINARY && size > 0) {
        BYTE* block = new BYTE[size];
        result = ::RegQueryValueExW(key, entry, nullptr, &type, block, &size);
        if (result == ERROR_SUCCESS && type == REG_BINARY) {
            *data = block;
            *bytes = size;
        } else {
            delete[] block;
        }
    }
    ::RegCloseKey(key);
    return *data != nullptr;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes)
{
    if (!m_pszRegistryKey)
        return WriteProfileString(section, entry, BytesToLetters(data, bytes).c_str());
    HKEY key = GetSectionKey(section);
    if (!key)
        return FALSE;
    // Null data writes an empty value, which GetProfileBinary reports as FALSE.
    const LONG result = ::RegSetValueExW(key, entry, 0, REG_BINARY, data, data ? bytes : 0);
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
