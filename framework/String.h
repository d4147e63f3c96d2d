#pragma once
// CString: the UTF-16 string of the Unicode build. CStringA: a byte string
// (device frames, UTF-8 file texts). The two widths never convert into each
// other implicitly; framework/Encoding.h holds the explicit conversions.

#include <windows.h>
#include <oleauto.h>

#include <cstdarg>
#include <string>

template <typename Ch>
class CStringT;

namespace afx_string_detail {

// Format arguments: a string object passes as its character pointer, as MFC
// code expects when it hands a CString to "%s"; anything else passes as is.
template <typename T>
const T& FormatArg(const T& value)
{
    return value;
}

template <typename Ch>
const Ch* FormatArg(const CStringT<Ch>& value)
{
    return value.GetString();
}

} // namespace afx_string_detail

template <typename Ch>
class CStringT {
public:
    using XCHAR = Ch;
    using PXSTR = Ch*;
    using PCXSTR = const Ch*;

    CStringT() = default;
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    CStringT& operator=(const CStringT&) = default;
    CStringT& operator=(CStringT&&) noexcept = default;

    // A null pointer gives an empty string.
    CStringT(PCXSTR text);
    CStringT(PCXSTR text, int length);
    explicit CStringT(Ch ch, int repeat = 1);

    CStringT& operator=(PCXSTR text);
    CStringT& operator=(Ch ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    Ch GetAt(int index) const;
    void SetAt(int index, Ch ch);
    Ch operator[](int index) const { return GetAt(index); }

    PCXSTR GetString() const { return m_str.c_str(); }
    operator PCXSTR() const { return m_str.c_str(); }

    void Append(PCXSTR text);
    void Append(PCXSTR text, int length);
    void Append(const CStringT& other) { m_str += other.m_str; }
    void AppendChar(Ch ch) { m_str.push_back(ch); }
    CStringT& operator+=(const CStringT& other);
    CStringT& operator+=(PCXSTR text);
    CStringT& operator+=(Ch ch);

    // Ordinal comparison; the case-blind one folds ASCII letters only, like
    // the C runtime in its default locale. Both return -1, 0 or 1.
    int Compare(PCXSTR text) const;
    int CompareNoCase(PCXSTR text) const;

    // Searches return a character index or -1. A start outside the string
    // finds nothing.
    int Find(Ch ch, int start = 0) const;
    int Find(PCXSTR sub, int start = 0) const;
    int FindOneOf(PCXSTR charSet) const;
    int ReverseFind(Ch ch) const;

    // Extraction clamps the range to the string.
    CStringT Mid(int first) const;
    CStringT Mid(int first, int count) const;
    CStringT Left(int count) const;
    CStringT Right(int count) const;

    // Editing. Replace/Remove return the number of replacements/removals,
    // Insert/Delete the new length.
    int Replace(Ch oldCh, Ch newCh);
    int Replace(PCXSTR oldText, PCXSTR newText);
    int Remove(Ch ch);
    int Insert(int index, Ch ch);
    int Insert(int index, PCXSTR text);
    int Delete(int index, int count = 1);

    // ASCII letters only: narrow strings may hold multibyte text.
    CStringT& MakeUpper();
    CStringT& MakeLower();

    // Without an argument the space, tab, CR, LF, VT and FF characters go.
    CStringT& Trim();
    CStringT& Trim(Ch target);
    CStringT& Trim(PCXSTR targets);
    CStringT& TrimLeft();
    CStringT& TrimLeft(Ch target);
    CStringT& TrimLeft(PCXSTR targets);
    CStringT& TrimRight();
    CStringT& TrimRight(Ch target);
    CStringT& TrimRight(PCXSTR targets);

    // printf formatting as the Microsoft C runtime does it: in a wide format
    // %s and %c take wide text and %S/%C/%hs/%hc narrow (UTF-8) text; in a
    // narrow format the other way round. %I64d, %I32d, %Id, %lld, %zu are
    // understood; long is 32 bits; %p prints 16 upper-case hex digits.
    // A string object may be passed for %s, and may be this string itself.
    template <typename... Args>
    void Format(PCXSTR format, const Args&... args)
    {
        FormatArgs(format, afx_string_detail::FormatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(PCXSTR format, const Args&... args)
    {
        AppendFormatArgs(format, afx_string_detail::FormatArg(args)...);
    }
    void FormatV(PCXSTR format, va_list args);
    void AppendFormatV(PCXSTR format, va_list args);

    // Loads string id from the string table in the UI language the
    // application selected (see framework/ModuleState.h). FALSE when the
    // string is missing or empty; the string is then emptied.
    BOOL LoadString(UINT id)
        requires(sizeof(Ch) == sizeof(wchar_t));
    BOOL LoadString(HINSTANCE instance, UINT id)
        requires(sizeof(Ch) == sizeof(wchar_t));
    BOOL LoadString(HINSTANCE instance, UINT id, WORD language)
        requires(sizeof(Ch) == sizeof(wchar_t));

    // Direct buffer access. The buffer holds at least minLength characters
    // plus the terminator; ReleaseBuffer(-1) takes the length up to the
    // first NUL, any other value (clamped to the buffer) as given. Between
    // GetBuffer and ReleaseBuffer the length is that of the whole buffer.
    PXSTR GetBuffer();
    PXSTR GetBuffer(int minLength);
    PXSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // A BSTR owned by the caller (SysFreeString); null when out of memory.
    BSTR AllocSysString() const
        requires(sizeof(Ch) == sizeof(wchar_t));

    friend CStringT operator+(const CStringT& a, const CStringT& b) { return Concat(a.m_str, b.m_str); }
    friend CStringT operator+(const CStringT& a, PCXSTR b) { return Concat(a.m_str, Safe(b)); }
    friend CStringT operator+(PCXSTR a, const CStringT& b) { return Concat(Safe(a), b.m_str); }
    friend CStringT operator+(const CStringT& a, Ch b) { return Concat(a.m_str, std::basic_string_view<Ch>(&b, 1)); }
    friend CStringT operator+(Ch a, const CStringT& b) { return Concat(std::basic_string_view<Ch>(&a, 1), b.m_str); }

    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.m_str == Safe(b); }
    friend bool operator==(PCXSTR a, const CStringT& b) { return b.m_str == Safe(a); }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
    friend bool operator!=(const CStringT& a, PCXSTR b) { return !(a == b); }
    friend bool operator!=(PCXSTR a, const CStringT& b) { return !(a == b); }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.Compare(b) < 0; }
    friend bool operator<(const CStringT& a, PCXSTR b) { return a.Compare(b) < 0; }
    friend bool operator<(PCXSTR a, const CStringT& b) { return b.Compare(a) > 0; }
    friend bool operator>(const CStringT& a, const CStringT& b) { return a.Compare(b) > 0; }
    friend bool operator>(const CStringT& a, PCXSTR b) { return a.Compare(b) > 0; }
    friend bool operator>(PCXSTR a, const CStringT& b) { return b.Compare(a) < 0; }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return a.Compare(b) <= 0; }
    friend bool operator<=(const CStringT& a, PCXSTR b) { return a.Compare(b) <= 0; }
    friend bool operator<=(PCXSTR a, const CStringT& b) { return b.Compare(a) >= 0; }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return a.Compare(b) >= 0; }
    friend bool operator>=(const CStringT& a, PCXSTR b) { return a.Compare(b) >= 0; }
    friend bool operator>=(PCXSTR a, const CStringT& b) { return b.Compare(a) <= 0; }

private:
    explicit CStringT(std::basic_string<Ch>&& str) : m_str(std::move(str)) {}

    static std::basic_string_view<Ch> Safe(PCXSTR text)
    {
        return text ? std::basic_string_view<Ch>(text) : std::basic_string_view<Ch>();
    }
    static CStringT Concat(std::basic_string_view<Ch> a, std::basic_string_view<Ch> b);
    void FormatArgs(PCXSTR format, ...);
    void AppendFormatArgs(PCXSTR format, ...);

    std::basic_string<Ch> m_str;
};

extern template class CStringT<char>;
extern template class CStringT<wchar_t>;

using CString = CStringT<wchar_t>;
using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;

// Copies field number `index` (from 0) of `fullString`, fields separated by
// `separator`, into `result`. FALSE, with `result` emptied, when the string
// has fewer fields or is null.
BOOL AfxExtractSubString(CString& result, LPCTSTR fullString, int index, TCHAR separator = L'\n');
