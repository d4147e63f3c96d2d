/*
 * Converts text both ways by calling the Windows converter twice: first without a buffer to learn
 * the length, then to fill a string of exactly that size. Empty input gives length 0 and an empty
 * result.
 */
#include <windows.h>

#include "cef/CefBase.h"

CefString::CefString(const std::string& utf8)
{
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    m_text.resize(length);
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), m_text.data(), length);
}

std::string CefString::ToString() const
{
    int length =
        WideCharToMultiByte(CP_UTF8, 0, m_text.data(), static_cast<int>(m_text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(length, '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, m_text.data(), static_cast<int>(m_text.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}
