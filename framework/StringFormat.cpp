/*
 * Appends printf-style output to a narrow or wide string, taking the arguments from a va_list.
 * AfxAppendFormatV copies literal text and parses each directive into a Spec: flags, width,
 * precision, then size. The conversion letter then picks the path. Numbers are read at their size
 * and rendered as ASCII; text and characters are converted through UTF-8 when the argument's width
 * differs from the output's, and padded here. The order of reads matters throughout, because each
 * one advances the shared argument list.
 */
#include "framework/StringFormat.h"

#include "framework/Encoding.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

// Conversions are parsed here; numbers are rendered by the C99 formatter of
// the MinGW runtime from a rebuilt narrow directive, so the result does
// not depend on which C runtime the program links.

namespace {

// Default and Long both read a 32-bit integer; they stay separate because Long also marks a text
// argument as wide.
enum class Size { Default, Char, Short, Long, LongLong, Pointer };

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    // -1 means no precision was given, which differs from 0: "%.0s" prints no characters, "%s" the
    // whole text.
    int precision = -1;
    Size size = Size::Default;
};

template <typename Ch>
bool IsDigit(Ch ch)
{
    return ch >= '0' && ch <= '9';
}

// Leaves p on the first non-digit and returns 0 when there are no digits. Growth stops once the
// value reaches 100000000, so the result is at most 999999999 and fits an int; further digits are
// skipped but still consumed.
template <typename Ch>
int ReadNumber(const Ch*& p)
{
    long long value = 0;
    for (; IsDigit(*p); ++p)
        value = value < 100000000 ? value * 10 + (*p - '0') : value;
    return static_cast<int>(value);
}

template <typename Ch>
Size ReadSize(const Ch*& p)
{
    switch (*p) {
    case 'h':
        if (p[1] == 'h') {
            p += 2;
            return Size::Char;
        }
        ++p;
        return Size::Short;
    case 'l':
        if (p[1] == 'l') {
            p += 2;
            return Size::LongLong;
        }
        ++p;
        return Size::Long;
    case 'w':
    case 'L':
        ++p;
        return Size::Long;
    case 'j':
        ++p;
        return Size::LongLong;
    case 'z':
    case 't':
        ++p;
        return Size::Pointer;
    // I64 and I32 must be tried before the bare I. p[2] is read only after p[1] matched, so a
    // format ending in "I" is not read past its terminator.
    case 'I':
        if (p[1] == '6' && p[2] == '4') {
            p += 3;
            return Size::LongLong;
        }
        if (p[1] == '3' && p[2] == '2') {
            p += 3;
            return Size::Default;
        }
        ++p;
        return Size::Pointer;
    default:
        return Size::Default;
    }
}

// The list is passed by reference so that the caller's position moves on. Small types arrive
// promoted to int and are cut back here: "%hhd" with 300 gives 44. Everything widens to long long,
// matching the "ll" that NarrowSpec adds.
long long ReadSigned(va_list& args, Size size)
{
    switch (size) {
    case Size::Char:
        return static_cast<signed char>(va_arg(args, int));
    case Size::Short:
        return static_cast<short>(va_arg(args, int));
    case Size::LongLong:
    case Size::Pointer:
        return va_arg(args, long long);
    default:
        return va_arg(args, int); // long is 32 bits on Windows
    }
}

unsigned long long ReadUnsigned(va_list& args, Size size)
{
    switch (size) {
    case Size::Char:
        return static_cast<unsigned char>(va_arg(args, unsigned));
    case Size::Short:
        return static_cast<unsigned short>(va_arg(args, unsigned));
    case Size::LongLong:
    case Size::Pointer:
        return va_arg(args, unsigned long long);
    default:
        return va_arg(args, unsigned);
    }
}

// The narrow C directive for a numeric conversion ("ll" added for integers).
std::string NarrowSpec(const Spec& spec, char conversion, bool integer)
{
    std::string text = "%";
    if (spec.left)
        text += '-';
    if (spec.plus)
        text += '+';
    if (spec.space)
        text += ' ';
    if (spec.alternate)
        text += '#';
    if (spec.zero)
        text += '0';
    // A width of 0 is left out, since a written 0 would be read as the zero flag. "%08I64X" is
    // rebuilt as "%08llX".
    if (spec.width > 0)
        text += std::to_string(spec.width);
    if (spec.precision >= 0)
        text += '.' + std::to_string(spec.precision);
    if (integer)
        text += "ll";
    text += conversion;
    return text;
}

// Formats twice: the first call only measures, the second writes. The extra byte holds the
// terminator and is then trimmed off. An empty result, such as "%.0d" with 0, or an error gives an
// empty string.
template <typename T>
std::string RenderNumber(const std::string& spec, T value)
{
    const int needed = __mingw_snprintf(nullptr, 0, spec.c_str(), value);
    if (needed <= 0)
        return {};
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    __mingw_snprintf(text.data(), text.size(), spec.c_str(), value);
    text.resize(static_cast<size_t>(needed));
    return text;
}

template <typename Ch>
void AppendAscii(std::basic_string<Ch>& out, const std::string& text)
{
    out.append(text.begin(), text.end());
}

// Width is a minimum, so longer text is never cut. Left alignment wins over the zero flag, which
// otherwise applies to text too: "%05s" with "ab" gives "000ab".
template <typename Ch>
void AppendPadded(std::basic_string<Ch>& out, const Spec& spec, std::basic_string_view<Ch> text)
{
    const size_t pad = spec.width > 0 && static_cast<size_t>(spec.width) > text.size() ? spec.width - text.size() : 0;
    if (spec.left) {
        out.append(text).append(pad, Ch(' '));
    } else {
        out.append(pad, Ch(spec.zero ? '0' : ' ')).append(text);
    }
}

// Text of another width, converted through UTF-8, at most `limit` source
// units when a precision is given (the source need not be terminated then).
std::wstring Widen(const char* text, int limit)
{
    const int length = limit >= 0 ? static_cast<int>(strnlen(text, static_cast<size_t>(limit))) : -1;
    const CString wide = Encoding::FromUtf8(text, length);
    return std::wstring(wide.GetString(), static_cast<size_t>(wide.GetLength()));
}

std::string ToUtf8(const wchar_t* text, int length)
{
    const CStringA narrow = Encoding::ToUtf8(text, length);
    return std::string(narrow.GetString(), static_cast<size_t>(narrow.GetLength()));
}

// A precision counts output bytes; a character is never cut in half.
std::string Narrow(const wchar_t* text, int limit)
{
    // Reading `limit` UTF-16 units is enough, as each yields at least one UTF-8 byte.
    const int length = limit >= 0 ? static_cast<int>(wcsnlen(text, static_cast<size_t>(limit))) : -1;
    std::string result = ToUtf8(text, length);
    if (limit >= 0 && result.size() > static_cast<size_t>(limit)) {
        size_t cut = static_cast<size_t>(limit);
        // Steps back while the first dropped byte is a continuation byte. With limit 2, "aé" is 61
        // C3 A9: A9 moves the cut to 1, C3 stops it, and "a" remains.
        while (cut > 0 && (static_cast<unsigned char>(result[cut]) & 0xC0) == 0x80)
            --cut;
        result.resize(cut);
    }
    return result;
}

template <typename Ch>
std::basic_string<Ch> OtherWidth(const void* text, int limit);

template <>
std::wstring OtherWidth<wchar_t>(const void* text, int limit)
{
    return Widen(static_cast<const char*>(text), limit);
}

template <>
std::string OtherWidth<char>(const void* text, int limit)
{
    return Narrow(static_cast<const wchar_t*>(text), limit);
}

template <typename Ch>
std::basic_string<Ch> CharOfOtherWidth(unsigned value);

// A single byte widens by its value, as the C runtime's default locale does.
template <>
std::wstring CharOfOtherWidth<wchar_t>(unsigned value)
{
    return std::wstring(1, static_cast<wchar_t>(value & 0xFF));
}

template <>
std::string CharOfOtherWidth<char>(unsigned value)
{
    const wchar_t ch = static_cast<wchar_t>(value);
    // NUL is handled apart so that it still yields one character, as it does in the same-width
    // case.
    return ch ? ToUtf8(&ch, 1) : std::string(1, '\0');
}

template <typename Ch>
void AppendString(std::basic_string<Ch>& out, const Spec& spec, bool sameWidth, const void* arg)
{
    static const Ch kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
    if (!arg) {
        AppendPadded<Ch>(out, spec, kNull);
        return;
    }
    if (sameWidth) {
        const Ch* text = static_cast<const Ch*>(arg);
        size_t length = 0;
        // The length is tested before the character is read, so with a precision the text needs no
        // terminator.
        while ((spec.precision < 0 || length < static_cast<size_t>(spec.precision)) && text[length])
            ++length;
        AppendPadded(out, spec, std::basic_string_view<Ch>(text, length));
        return;
    }
    // Ch is spelled out because it cannot be deduced from a string that still has to convert to a
    // view.
    AppendPadded<Ch>(out, spec, OtherWidth<Ch>(arg, spec.precision));
}

template <typename Ch>
void AppendChar(std::basic_string<Ch>& out, const Spec& spec, bool sameWidth, unsigned value)
{
    if (sameWidth) {
        const Ch ch = static_cast<Ch>(value);
        AppendPadded(out, spec, std::basic_string_view<Ch>(&ch, 1));
        return;
    }
    AppendPadded<Ch>(out, spec, CharOfOtherWidth<Ch>(value));
}

// 's'/'c' take this width unless 'h' (narrow) or 'l'/'w' (wide) says
// otherwise; 'S'/'C' take the other width.
template <typename Ch>
bool TakesSameWidth(Ch conversion, Size size)
{
    // In a wide format "%s" matches the output and "%hs" does not; in a narrow one "%ls" does not.
    // Sizes other than h, hh, l, w and L leave the choice to the letter.
    constexpr bool wideOut = sizeof(Ch) == sizeof(wchar_t);
    bool wideArg;
    if (size == Size::Short || size == Size::Char)
        wideArg = false;
    else if (size == Size::Long)
        wideArg = true;
    else
        wideArg = (conversion == 's' || conversion == 'c') ? wideOut : !wideOut;
    return wideArg == wideOut;
}

} // namespace

// A null format appends nothing. Neither the format nor a text argument may point into `out`,
// because appending can move its buffer.
template <typename Ch>
void AfxAppendFormatV(std::basic_string<Ch>& out, const Ch* format, va_list args)
{
    if (!format)
        return;
    va_list ap;
    // Work on a copy, so the caller's list keeps its position.
    va_copy(ap, args);
    const Ch* p = format;
    while (*p) {
        if (*p != '%') {
            out.push_back(*p++);
            continue;
        }
        // Remembers the percent sign so an unknown or unfinished directive can be copied out
        // unchanged.
        const Ch* start = p++;
        if (*p == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        Spec spec;
        for (bool flag = true; flag; ) {
            switch (*p) {
            case '-': spec.left = true; break;
            case '+': spec.plus = true; break;
            case ' ': spec.space = true; break;
            case '#': spec.alternate = true; break;
            case '0': spec.zero = true; break;
            // The continue applies to the for loop: it skips the ++p, leaving p on the first
            // character that is not a flag.
            default: flag = false; continue;
            }
            ++p;
        }
        if (*p == '*') {
            const int width = va_arg(ap, int);
            // A negative width argument means left alignment: -8 acts like "%-8".
            spec.left = spec.left || width < 0;
            spec.width = width < 0 ? -width : width;
            ++p;
        } else {
            spec.width = ReadNumber(p);
        }
        // A dot without digits gives precision 0; a negative "*" argument counts as no precision.
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                const int precision = va_arg(ap, int);
                spec.precision = precision < 0 ? -1 : precision;
                ++p;
            } else {
                spec.precision = ReadNumber(p);
            }
        }
        spec.size = ReadSize(p);
        const Ch conversion = *p;
        // The format ended inside a directive: keep the partial text and stop before p passes the
        // terminator.
        if (!conversion) {
            out.append(start, p);
            break;
        }
        ++p;
        switch (conversion) {
        case 'd':
        case 'i':
            AppendAscii(out, RenderNumber(NarrowSpec(spec, 'd', true), ReadSigned(ap, spec.size)));
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            AppendAscii(out, RenderNumber(NarrowSpec(spec, static_cast<char>(conversion), true), ReadUnsigned(ap, spec.size)));
            break;
        case 'e':
        // The size prefix is ignored here; the argument is always read as a double.
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            AppendAscii(out, RenderNumber(NarrowSpec(spec, static_cast<char>(conversion), false), va_arg(ap, double)));
            break;
        case 'c':
        case 'C':
            AppendChar(out, spec, TakesSameWidth(conversion, spec.size), va_arg(ap, unsigned));
            break;
        case 's':
        case 'S':
            AppendString(out, spec, TakesSameWidth(conversion, spec.size), va_arg(ap, const void*));
            break;
        case 'p': {
            // Sixteen digits plus the terminator. The digits are already zero-filled, so extra
            // width is padded with spaces and the precision is ignored.
            char digits[17];
            __mingw_snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(ap, void*))));
            Spec padding = spec;
            padding.zero = false;
            std::basic_string<Ch> text;
            AppendAscii(text, digits);
            AppendPadded<Ch>(out, padding, text);
            break;
        }
        // No argument is read for the letter itself, so the next directive gets it. "%n" also ends
        // here and stores nothing.
        default:
            // Not a conversion this formatter knows: kept as written.
            out.append(start, p);
            break;
        }
    }
    va_end(ap);
}

// The template body is visible only in this source file, so both character types are instantiated
// here for other callers to link against.
template void AfxAppendFormatV<char>(std::string&, const char*, va_list);
template void AfxAppendFormatV<wchar_t>(std::wstring&, const wchar_t*, va_list);
