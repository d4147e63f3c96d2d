#pragma once
// What the demos read from their command lines.

#include <cctype>
#include <cerrno>
#include <cstdlib>

// A whole number option: decimal digits only, within an int. A sign, a
// fraction, trailing text or a number past an int is refused (FALSE).
inline bool ReadDecimalInt(const char* pszText, int& nValue)
{
    if (!std::isdigit(static_cast<unsigned char>(*pszText)))
        return false;
    char* pszEnd = nullptr;
    errno = 0;
    const long long nRead = std::strtoll(pszText, &pszEnd, 10);
    if (*pszEnd || errno == ERANGE || nRead > 0x7FFFFFFF)
        return false;
    nValue = static_cast<int>(nRead);
    return true;
}
