// Prints framework strings in test failures as UTF-8 text.
#pragma once

#include <ostream>

#include "framework/Encoding.h"
#include "framework/String.h"

inline void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << Encoding::ToUtf8(text).GetString() << '"';
}
