#pragma once
// Explicit conversions between the program's UTF-16 strings, UTF-8 (files,
// sources) and code page 936 (text sent to and received from processors).
// None of them depends on the machine's code page. A length of -1 means "up
// to the terminating NUL"; otherwise embedded NULs are converted too.

#include "framework/String.h"

namespace Encoding {

// Malformed UTF-8 becomes U+FFFD; so does a lone surrogate in UTF-16.
CString FromUtf8(const char* text, int length = -1);
CString FromUtf8(const CStringA& text);
CStringA ToUtf8(const wchar_t* text, int length = -1);
CStringA ToUtf8(const CString& text);

// Characters code page 936 lacks become '?'; undecodable bytes become the
// code page's replacement character.
CString FromCp936(const char* bytes, int length = -1);
CString FromCp936(const CStringA& bytes);
CStringA ToCp936(const wchar_t* text, int length = -1);
CStringA ToCp936(const CString& text);

} // namespace Encoding
