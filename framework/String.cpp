/*
 * Implements CStringT on top of one std::basic_string, m_str, which knows its length and may hold
 * null characters. View turns a null pointer into an empty text for the methods that accept one,
 * and the slicing and editing methods clamp int positions before they become size_t. Case and
 * white space follow ASCII rules, not the locale. GetBuffer and its variants hand out the storage
 * of m_str itself, and ReleaseBuffer then sets the length that counts. Wide strings can also be
 * loaded from string resources.
 */
#include "framework/String.h"

#include "framework/ModuleState.h"
#include "framework/StringFormat.h"
#include "framework/StringResource.h"

#include <algorithm>
#include <cassert>

namespace {

// Characters outside A to Z stay as they are, so CompareNoCase treats an accented capital and its
// small letter as different.
template <typename Ch>
Ch FoldAscii(Ch ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<Ch>(ch - 'A' + 'a') : ch;
}

template <typename Ch>
int Sign(Ch a, Ch b)
{
    using U = std::make_unsigned_t<Ch>;
    // Compared as unsigned, so a char from 0x80 up, negative where char is signed, sorts after the
    // ASCII characters. Callers pass two different characters; equal ones would give 1.
    return static_cast<U>(a) < static_cast<U>(b) ? -1 : 1;
}

template <typename Ch>
bool IsTrimSpace(Ch ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

template <typename Ch>
std::basic_string_view<Ch> View(const Ch* text)
{
    return text ? std::basic_string_view<Ch>(text) : std::basic_string_view<Ch>();
}

// Takes long long so that a caller can add two ints without overflow before the range is applied.
int Clamp(long long value, int low, int high)
{
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

} // namespace

// As in MFC, a resource id made with MAKEINTRESOURCE loads that string.
template <typename Ch>
CStringT<Ch>::CStringT(PCXSTR text)
{
    // LoadString exists for the wide string only, so the test must be made at compile time;
    // otherwise CStringT<char> would not build.
    if constexpr (sizeof(Ch) == sizeof(wchar_t)) {
        if (text && IS_INTRESOURCE(text)) {
            LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
            return;
        }
    }
    m_str = View(text);
}

template <typename Ch>
CStringT<Ch>::CStringT(PCXSTR text, int length)
{
    // The length decides, not a null: null characters inside the range are kept. A null pointer or
    // a length of 0 or less leaves the string empty.
    if (text && length > 0)
        m_str.assign(text, static_cast<size_t>(length));
}

template <typename Ch>
CStringT<Ch>::CStringT(Ch ch, int repeat)
{
    if (repeat > 0)
        m_str.assign(static_cast<size_t>(repeat), ch);
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator=(PCXSTR text)
{
    // The text may point into this string.
    m_str = std::basic_string<Ch>(View(text));
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator=(Ch ch)
{
    m_str.assign(1, ch);
    return *this;
}

template <typename Ch>
Ch CStringT<Ch>::GetAt(int index) const
{
    // The index GetLength() is allowed here and reads the terminating null; SetAt does not accept
    // it.
    assert(index >= 0 && index <= GetLength());
    return m_str.c_str()[index];
}

template <typename Ch>
void CStringT<Ch>::SetAt(int index, Ch ch)
{
    assert(index >= 0 && index < GetLength());
    m_str[static_cast<size_t>(index)] = ch;
}

template <typename Ch>
void CStringT<Ch>::Append(PCXSTR text)
{
    // Copied first, since the text may point into this string and appending can move its storage.
    m_str.append(std::basic_string<Ch>(View(text)));
}

template <typename Ch>
void CStringT<Ch>::Append(PCXSTR text, int length)
{
    if (text && length > 0)
        m_str.append(std::basic_string<Ch>(text, static_cast<size_t>(length)));
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(const CStringT& other)
{
    m_str += other.m_str;
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(PCXSTR text)
{
    Append(text);
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(Ch ch)
{
    m_str.push_back(ch);
    return *this;
}

template <typename Ch>
int CStringT<Ch>::Compare(PCXSTR text) const
{
    const int result = std::basic_string_view<Ch>(m_str).compare(View(text));
    // Reduced to -1, 0 or 1, because the library promises only the sign.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

template <typename Ch>
int CStringT<Ch>::CompareNoCase(PCXSTR text) const
{
    const std::basic_string_view<Ch> other = View(text);
    const size_t common = std::min(m_str.size(), other.size());
    for (size_t i = 0; i < common; ++i) {
        const Ch a = FoldAscii(m_str[i]);
        const Ch b = FoldAscii(other[i]);
        if (a != b)
            return Sign(a, b);
    }
    // All common characters are equal, so the shorter string comes first: "abc" against "ABCD"
    // gives -1.
    if (m_str.size() == other.size())
        return 0;
    return m_str.size() < other.size() ? -1 : 1;
}

template <typename Ch>
int CStringT<Ch>::Find(Ch ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t found = m_str.find(ch, static_cast<size_t>(start));
    return found == std::basic_string<Ch>::npos ? -1 : static_cast<int>(found);
}

template <typename Ch>
int CStringT<Ch>::Find(PCXSTR sub, int start) const
{
    // Unlike the search for one character, start may equal the length: an empty sub is then found
    // at the end, so "abc" gives 3 for start 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t found = m_str.find(sub, static_cast<size_t>(start));
    return found == std::basic_string<Ch>::npos ? -1 : static_cast<int>(found);
}

template <typename Ch>
int CStringT<Ch>::FindOneOf(PCXSTR charSet) const
{
    const std::basic_string_view<Ch> set = View(charSet);
    if (set.empty())
        return -1;
    const size_t found = m_str.find_first_of(set);
    return found == std::basic_string<Ch>::npos ? -1 : static_cast<int>(found);
}

template <typename Ch>
int CStringT<Ch>::ReverseFind(Ch ch) const
{
    const size_t found = m_str.rfind(ch);
    return found == std::basic_string<Ch>::npos ? -1 : static_cast<int>(found);
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first) const
{
    // The whole length as count is enough from every start; the other overload cuts it at the end.
    return Mid(first, GetLength());
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first, int count) const
{
    const int length = GetLength();
    const int from = Clamp(first, 0, length);
    // In "hello", Mid(3, 10) has from 3 and end 13 clamped to 5, which gives "lo". A negative
    // first becomes 0 without shortening count: Mid(-2, 3) gives "hel".
    const int end = Clamp(static_cast<long long>(from) + std::max(count, 0), from, length);
    return CStringT(m_str.substr(static_cast<size_t>(from), static_cast<size_t>(end - from)));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Left(int count) const
{
    return CStringT(m_str.substr(0, static_cast<size_t>(Clamp(count, 0, GetLength()))));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Right(int count) const
{
    const int n = Clamp(count, 0, GetLength());
    // n never exceeds the size, so the unsigned subtraction cannot wrap around.
    return CStringT(m_str.substr(m_str.size() - static_cast<size_t>(n)));
}

template <typename Ch>
int CStringT<Ch>::Replace(Ch oldCh, Ch newCh)
{
    int replaced = 0;
    for (Ch& ch : m_str) {
        if (ch == oldCh) {
            ch = newCh;
            ++replaced;
        }
    }
    return replaced;
}

template <typename Ch>
int CStringT<Ch>::Replace(PCXSTR oldText, PCXSTR newText)
{
    const std::basic_string<Ch> from(View(oldText));
    const std::basic_string<Ch> to(View(newText));
    // An empty text would match at every position and never move pos forward.
    if (from.empty())
        return 0;
    std::basic_string<Ch> result;
    int replaced = 0;
    size_t pos = 0;
    // Searches the old string and builds a new one, so inserted text is not searched again.
    // Replacing "\n" by "\r\n" in "a\nb" hits at 1, appends "a" and "\r\n" and goes on at 2; the
    // tail "b" follows after the loop.
    for (size_t hit; (hit = m_str.find(from, pos)) != std::basic_string<Ch>::npos; pos = hit + from.size()) {
        result.append(m_str, pos, hit - pos).append(to);
        ++replaced;
    }
    if (replaced) {
        result.append(m_str, pos, std::basic_string<Ch>::npos);
        m_str = std::move(result);
    }
    return replaced;
}

template <typename Ch>
int CStringT<Ch>::Remove(Ch ch)
{
    const size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

template <typename Ch>
int CStringT<Ch>::Insert(int index, Ch ch)
{
    // An index below 0 inserts at the front, one past the end appends. The result is the new
    // length, not the position.
    m_str.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), 1, ch);
    return GetLength();
}

template <typename Ch>
int CStringT<Ch>::Insert(int index, PCXSTR text)
{
    m_str.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), std::basic_string<Ch>(View(text)));
    return GetLength();
}

template <typename Ch>
int CStringT<Ch>::Delete(int index, int count)
{
    const int length = GetLength();
    const int from = std::max(index, 0);
    // A count past the end is cut: Delete(3, 10) on "hello" erases 2 characters and returns 3. A
    // negative index counts as 0 and leaves count as it is.
    if (count > 0 && from < length)
        m_str.erase(static_cast<size_t>(from), static_cast<size_t>(std::min(count, length - from)));
    return GetLength();
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeUpper()
{
    for (Ch& ch : m_str) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<Ch>(ch - 'a' + 'A');
    }
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeLower()
{
    for (Ch& ch : m_str)
        ch = FoldAscii(ch);
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim()
{
    // The right end goes first, so TrimLeft has fewer characters to move to the front.
    return TrimRight().TrimLeft();
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim(Ch target)
{
    return TrimRight(target).TrimLeft(target);
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim(PCXSTR targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft()
{
    const auto first = std::find_if_not(m_str.begin(), m_str.end(), IsTrimSpace<Ch>);
    m_str.erase(m_str.begin(), first);
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(Ch target)
{
    // When every character is the target the search gives npos; min turns that into the size, and
    // the whole string goes.
    m_str.erase(0, std::min(m_str.find_first_not_of(target), m_str.size()));
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(PCXSTR targets)
{
    const std::basic_string_view<Ch> set = View(targets);
    // A null or empty set trims nothing; it does not fall back to white space.
    if (!set.empty())
        m_str.erase(0, std::min(m_str.find_first_not_of(set), m_str.size()));
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight()
{
    const auto last = std::find_if_not(m_str.rbegin(), m_str.rend(), IsTrimSpace<Ch>);
    // base() of a reverse iterator points just behind the character it stands for, so erasing
    // starts after the last one to keep. A string of white space only gives begin() and is
    // emptied.
    m_str.erase(last.base(), m_str.end());
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(Ch target)
{
    const size_t last = m_str.find_last_not_of(target);
    // For "ab--" and '-' the last other character is at 1, so everything from 2 on goes. With npos
    // there is nothing to keep.
    m_str.erase(last == std::basic_string<Ch>::npos ? 0 : last + 1);
    return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(PCXSTR targets)
{
    const std::basic_string_view<Ch> set = View(targets);
    if (!set.empty()) {
        const size_t last = m_str.find_last_not_of(set);
        m_str.erase(last == std::basic_string<Ch>::npos ? 0 : last + 1);
    }
    return *this;
}

template <typename Ch>
void CStringT<Ch>::FormatV(PCXSTR format, va_list args)
{
    // Built apart from m_str, which stays intact until the formatting is done, so the string may
    // be an argument of its own Format.
    std::basic_string<Ch> result;
    AfxAppendFormatV(result, format, args);
    m_str = std::move(result);
}

template <typename Ch>
void CStringT<Ch>::AppendFormatV(PCXSTR format, va_list args)
{
    // Formatted into a copy: an argument may point into this string.
    std::basic_string<Ch> result = m_str;
    AfxAppendFormatV(result, format, args);
    m_str = std::move(result);
}

template <typename Ch>
void CStringT<Ch>::FormatArgs(PCXSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

template <typename Ch>
void CStringT<Ch>::AppendFormatArgs(PCXSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

template <typename Ch>
BOOL CStringT<Ch>::LoadString(UINT id)
    requires(sizeof(Ch) == sizeof(wchar_t))
{
    // The overloads fill in what the caller leaves out, first the module that has the id, then the
    // user interface language; the last one does the loading.
    return LoadString(AfxFindStringResourceHandle(id), id);
}

template <typename Ch>
BOOL CStringT<Ch>::LoadString(HINSTANCE instance, UINT id)
    requires(sizeof(Ch) == sizeof(wchar_t))
{
    return LoadString(instance, id, AfxGetUILanguage());
}

template <typename Ch>
BOOL CStringT<Ch>::LoadString(HINSTANCE instance, UINT id, WORD language)
    requires(sizeof(Ch) == sizeof(wchar_t))
{
    const std::wstring_view text = AfxGetStringResource(instance, id, language);
    // The old text is replaced in either case: an empty result clears the string and returns
    // FALSE.
    m_str.assign(text.begin(), text.end());
    return text.empty() ? FALSE : TRUE;
}

template <typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBuffer()
{
    return m_str.data();
}

template <typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBuffer(int minLength)
{
    // Makes the string itself longer, with nulls in the new part, and never shorter. Until
    // ReleaseBuffer is called GetLength counts those nulls too.
    if (minLength > GetLength())
        m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
}

template <typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBufferSetLength(int length)
{
    m_str.resize(static_cast<size_t>(std::max(length, 0)));
    return m_str.data();
}

template <typename Ch>
void CStringT<Ch>::ReleaseBuffer(int newLength)
{
    const size_t size = m_str.size();
    size_t length;
    // A negative newLength means up to the first null: after GetBuffer(10) and "abc" written into
    // it, the size 10 becomes 3. Without a null the search gives npos, and the min below keeps the
    // size, so this never lengthens the string.
    if (newLength < 0)
        length = std::basic_string_view<Ch>(m_str.data(), size).find(Ch(0));
    else
        length = static_cast<size_t>(newLength);
    m_str.resize(std::min(length, size));
}

template <typename Ch>
BSTR CStringT<Ch>::AllocSysString() const
    requires(sizeof(Ch) == sizeof(wchar_t))
{
    // The length is passed along, so nulls inside the text are copied as well. The caller owns the
    // result and frees it with SysFreeString; it is null when memory runs out.
    return ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(m_str.data()), static_cast<UINT>(m_str.size()));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Concat(std::basic_string_view<Ch> a, std::basic_string_view<Ch> b)
{
    std::basic_string<Ch> result;
    // Reserving the sum first lets both appends do with one allocation.
    result.reserve(a.size() + b.size());
    result.append(a).append(b);
    return CStringT(std::move(result));
}

// The member templates are defined in this source, so other sources can link only to the character
// types instantiated here.
template class CStringT<char>;
template class CStringT<wchar_t>;

BOOL AfxExtractSubString(CString& result, LPCTSTR fullString, int index, TCHAR separator)
{
    result.Empty();
    if (!fullString || index < 0)
        return FALSE;
    const std::wstring_view text(fullString);
    size_t begin = 0;
    // Each round steps over one separator: for "a,b,c" and index 1, begin becomes 2. With fewer
    // separators than index there is no such part, and the result stays empty.
    for (int skipped = 0; skipped < index; ++skipped) {
        const size_t sep = text.find(separator, begin);
        if (sep == std::wstring_view::npos)
            return FALSE;
        begin = sep + 1;
    }
    // The last part has no separator behind it, so npos becomes the text's end. A part may be
    // empty and still count: index 1 of "a,,c" gives an empty string and TRUE.
    const size_t end = std::min(text.find(separator, begin), text.size());
    result = CString(text.data() + begin, static_cast<int>(end - begin));
    return TRUE;
}
