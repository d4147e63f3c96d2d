/*
 * Converts between UTF-16 and either UTF-8 or code page 936. The public functions only pick the
 * code page and pass pointer and length to Decode or Encode, which share one pattern: settle the
 * length, ask Windows for the output size, then convert into a buffer of that size. Null or empty
 * input and a failed size query all give an empty string.
 */
#include "framework/Encoding.h"

#include <cstring>
#include <cwchar>

namespace {

constexpr UINT kCodePage936 = 936;

int Length(const char* text, int length)
{
    return length >= 0 ? length : static_cast<int>(std::strlen(text));
}

int Length(const wchar_t* text, int length)
{
    return length >= 0 ? length : static_cast<int>(std::wcslen(text));
}

CString Decode(UINT codePage, const char* bytes, int length)
{
    CString result;
    if (!bytes)
        return result;
    // The length is made explicit, so the size Windows reports includes no terminating NUL.
    const int count = Length(bytes, length);
    // Windows treats a zero length as an error, so empty input stops here.
    if (count == 0)
        return result;
    // The first call only measures: the three UTF-8 bytes E2 82 AC need one UTF-16 unit.
    const int needed = MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
    if (needed <= 0)
        return result;
    MultiByteToWideChar(codePage, 0, bytes, count, result.GetBufferSetLength(needed), needed);
    return result;
}

CStringA Encode(UINT codePage, const wchar_t* text, int length)
{
    CStringA result;
    if (!text)
        return result;
    const int count = Length(text, length);
    if (count == 0)
        return result;
    // The last two arguments must stay null, because Windows rejects them for CP_UTF8.
    const int needed = WideCharToMultiByte(codePage, 0, text, count, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return result;
    WideCharToMultiByte(codePage, 0, text, count, result.GetBufferSetLength(needed), needed, nullptr, nullptr);
    return result;
}

} // namespace

namespace Encoding {

CString FromUtf8(const char* text, int length)
{
    return Decode(CP_UTF8, text, length);
}

CString FromUtf8(const CStringA& text)
{
    return Decode(CP_UTF8, text.GetString(), text.GetLength());
}

CStringA ToUtf8(const wchar_t* text, int length)
{
    return Encode(CP_UTF8, text, length);
}

CStringA ToUtf8(const CString& text)
{
    return Encode(CP_UTF8, text.GetString(), text.GetLength());
}

CString FromCp936(const char* bytes, int length)
{
    return Decode(kCodePage936, bytes, length);
}

CString FromCp936(const CStringA& bytes)
{
    return Decode(kCodePage936, bytes.GetString(), bytes.GetLength());
}

CStringA ToCp936(const wchar_t* text, int length)
{
    return Encode(kCodePage936, text, length);
}

CStringA ToCp936(const CString& text)
{
    return Encode(kCodePage936, text.GetString(), text.GetLength());
}

} // namespace Encoding
