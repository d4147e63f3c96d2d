#pragma once
// The printf engine behind CString::Format (Microsoft C runtime conventions).

#include <cstdarg>
#include <string>

template <typename Ch>
void AfxAppendFormatV(std::basic_string<Ch>& out, const Ch* format, va_list args);
