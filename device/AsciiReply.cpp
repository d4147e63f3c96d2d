/*
 * Turns the text of a reply into a result word plus its data. Both classifiers test the tags in
 * the same order and read plain values only when no tag matches, so a tag anywhere in the reply
 * decides. They share the helpers that cut out the error code and the string text, but one writes
 * into the caller's fixed slots while the other appends text fields to a vector. No state is kept
 * between calls.
 */
#include "device/AsciiReply.h"

#include <climits>
#include <cstring>

#include "device/ResultWords.h"
#include "framework/Encoding.h"

namespace {

constexpr std::string_view kOkTag = "RTOK";
constexpr std::string_view kErrorTag = "RTER";
constexpr std::string_view kNotSupportedTag = "RTNS";
constexpr std::string_view kStringTag = "STRG";
constexpr std::string_view kStringPrefix = "STRG:";
constexpr size_t kTagLength = 4;

// An empty view may carry a null pointer, so it becomes an empty CString without reaching the
// decoder.
CString Field(std::string_view text)
{
    return text.empty() ? CString() : Encoding::FromCp936(text.data(), static_cast<int>(text.size()));
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Position of `part` plus `offset`, counting a missing part as found at -1,
// as the reply readers always have.
size_t PositionAfter(std::string_view text, std::string_view part, size_t offset)
{
    const size_t found = text.find(part);
    // With offset 5, a code found at 1, just after "<", gives 6, the first character behind its
    // comma; a missing code gives 4.
    return found == std::string_view::npos ? offset - 1 : found + offset;
}

// The end is exclusive. Crossed or outlying positions give an empty view, where substr alone would
// throw for a start past the end.
std::string_view Between(std::string_view text, size_t first, size_t end)
{
    if (first >= end || first >= text.size())
        return {};
    return text.substr(first, end - first);
}

std::string_view ErrorTag(std::string_view reply, bool testNotSupported)
{
    if (Contains(reply, kErrorTag))
        return kErrorTag;
    if (testNotSupported && Contains(reply, kNotSupportedTag))
        return kNotSupportedTag;
    return {};
}

// The code of an error reply: the text after the tag's comma up to ">".
// Empty when nothing stands between the tag and ">".
bool ErrorCodeText(std::string_view reply, std::string_view tag, std::string_view* code)
{
    // The tag must be in the reply, as ErrorTag has established. In "<RTER,12>" p is 5, the comma,
    // and e is 8, so the code is "12"; in "<RTER>" both are 5 and there is no code.
    const size_t p = reply.find(tag) + kTagLength;
    const size_t e = reply.find('>', p);
    if (e == std::string_view::npos || e <= p)
        return false;
    *code = Between(reply, p + 1, e);
    return true;
}

bool StringText(std::string_view reply, std::string_view* text)
{
    const size_t p = PositionAfter(reply, kStringPrefix, kStringPrefix.size());
    const size_t e = reply.find('>', p);
    if (e == std::string_view::npos || e <= p)
        return false;
    *text = reply.substr(p, e - p);
    return true;
}

// Packs the text bytewise into the integer slots, so the caller reads them as a zero-terminated
// string. The result carries the length combined with CMD_STRING_REPLY.
int CopyString(std::string_view text, std::span<int> values)
{
    const std::span<std::byte> bytes = std::as_writable_bytes(values);
    if (bytes.empty())
        return CMD_BAD_FRAME;
    // Strictly less, to keep a byte for the terminator: two 4-byte slots hold 7 characters, and an
    // eighth is cut off and gives CMD_BAD_FRAME.
    const bool fits = text.size() < bytes.size();
    const size_t copied = fits ? text.size() : bytes.size() - 1;
    std::memcpy(bytes.data(), text.data(), copied);
    bytes[copied] = std::byte{0};
    return fits ? static_cast<int>(text.size()) | CMD_STRING_REPLY : CMD_BAD_FRAME;
}

// Returns the number of values read. For "<GMDS,3,7>" with the code "GMDS", p starts at 6, the
// comma at 7 ends the 3, the ">" at 9 ends the 7, and the result is 2.
int ReadValues(std::string_view reply, std::string_view echoedText, std::span<int> values)
{
    size_t n = 0;
    size_t p = PositionAfter(reply, echoedText, 5);
    for (size_t comma = reply.find(',', p); comma != std::string_view::npos; comma = reply.find(',', p)) {
        if (n == values.size())
            return CMD_BAD_FRAME;
        values[n++] = ParseDecimal(Between(reply, p, comma));
        p = comma + 1;
    }
    // The last value has no comma behind it and needs the ">"; without one, the text after the
    // last comma is dropped.
    const size_t end = reply.find('>', p);
    if (end != std::string_view::npos) {
        if (n == values.size())
            return CMD_BAD_FRAME;
        values[n++] = ParseDecimal(Between(reply, p, end));
    }
    return static_cast<int>(n);
}

} // namespace

int ParseDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping after each digit keeps the next multiplication in range however long the number
        // is. The cap is one above INT_MAX so that a negative number can still reach INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int ClassifyAsciiReply(std::string_view reply, const AsciiReplyRules& rules, std::span<int> values)
{
    if (Contains(reply, kOkTag))
        return 0;
    const std::string_view tag = ErrorTag(reply, rules.testNotSupported);
    if (!tag.empty()) {
        std::string_view code;
        if (!ErrorCodeText(reply, tag, &code))
            return CMD_ERROR;
        // The code goes into the first slot, so after CMD_REFUSED that slot is no data value. An
        // error without a code gives CMD_ERROR and leaves the slots alone.
        if (!values.empty())
            values[0] = ParseDecimal(code);
        return CMD_REFUSED;
    }
    if (Contains(reply, kStringTag)) {
        std::string_view text;
        if (!StringText(reply, &text))
            return CMD_ERROR;
        return CopyString(text, values);
    }
    return ReadValues(reply, rules.echoedText, values);
}

// Appends without clearing the vector first. Data and "RTOK" both return 0; only the fields tell
// them apart.
int ClassifyRawReply(std::string_view reply, std::vector<CString>* fields)
{
    if (Contains(reply, kOkTag))
        return 0;
    const std::string_view tag = ErrorTag(reply, true);
    if (!tag.empty()) {
        std::string_view code;
        if (!ErrorCodeText(reply, tag, &code))
            return CMD_ERROR;
        fields->push_back(Field(code));
        return CMD_REFUSED;
    }
    if (Contains(reply, kStringTag)) {
        std::string_view text;
        if (!StringText(reply, &text))
            return CMD_ERROR;
        return static_cast<int>(text.size()) | CMD_STRING_REPLY;
    }
    // Starts behind "<", so field 0 is the code: "<GOPS,3A,2>" gives "GOPS", "3A" and "2".
    size_t p = 1;
    for (size_t comma = reply.find(',', p); comma != std::string_view::npos; comma = reply.find(',', p)) {
        fields->push_back(Field(Between(reply, p, comma)));
        p = comma + 1;
    }
    const size_t end = reply.find('>', p);
    // Unlike ReadValues, keeps the last field when the ">" is missing. An empty reply therefore
    // still adds one empty field.
    fields->push_back(Field(Between(reply, p, end == std::string_view::npos ? reply.size() : end)));
    return 0;
}

// A count of zero or less gives an empty text. The view points into the reply buffer and must not
// outlive it.
std::string_view ReplyText(const unsigned char* reply, int count)
{
    const char* text = reinterpret_cast<const char*>(reply);
    const size_t length = count > 0 ? strnlen(text, static_cast<size_t>(count)) : 0;
    return std::string_view(text, length);
}
