/*
 * Splits a "<...>" frame into address, target, code and values, and builds the reply frames in the
 * same notation. ParseAsciiRequest cuts the text at its commas, decides by form alone whether the
 * first token is an address or the code, and derives the target from the address. It checks no
 * value; ParseInt is there for whoever needs a number. The reply builders expect a prefix that
 * already ends in its comma or is empty.
 */
#include "ascii_request.h"

#include "binary_frame.h"

#include <charconv>

namespace procsim {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool IsCode(const std::string& text)
{
    // The first character must be a letter while an address starts with a digit, so no token can
    // pass as both.
    if (text.size() != 4 || !IsUpper(text[0]))
        return false;
    for (char c : text)
        if (!IsUpper(c) && !IsDigit(c))
            return false;
    return true;
}

// "n", "nL" or "n.sL": a board number, an optional sub-address, a letter.
bool IsAddress(const std::string& text)
{
    std::size_t i = 0;
    auto digits = [&] {
        // Takes at most six digits. A seventh is left unread and fails the final length test,
        // which keeps each number well inside an int.
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]) && i - start < 6)
            ++i;
        return i > start;
    };
    if (!digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < text.size() && IsUpper(text[i]))
        ++i;
    return i == text.size();
}

Target TargetOf(const std::string& address)
{
    if (address.empty())
        return {TargetKind::System, 0};
    // Reads the digits up to the first other character, so "1.2X" gives 1 and the sub-address is
    // dropped. For "12" the search finds nothing and substr takes the whole text; its last
    // character is a digit, so the kind is Other.
    const int number = ParseInt(address.substr(0, address.find_first_not_of("0123456789"))).value_or(0);
    switch (address.back()) {
    case 'X':
    case 'P':
        return {TargetKind::Input, number};
    case 'Y':
    case 'Q':
        return {TargetKind::Output, number};
    case 'W':
        return {TargetKind::Output, kAloneBoardBase + number};
    case 'B':
        return {TargetKind::Wall, number};
    case 'A':
        return {TargetKind::Cell, number};
    default:
        return {TargetKind::Other, number};
    }
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is huge and substr cuts it at the end of the text.
        // Empty tokens are kept, and even an empty text yields one, so the caller may read
        // tokens[0].
        tokens.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return tokens;
        start = comma + 1;
    }
}

std::string Open(const std::string& prefix) { return "<" + prefix; }

} // namespace

std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Comparing ptr with end refuses trailing characters such as "12a"; ec reports overflow and
    // text without a leading number. A minus sign is accepted, a plus sign or leading space is
    // not.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<AsciiRequest> ParseAsciiRequest(const std::string& frame)
{
    if (frame.size() < 2 || frame.front() != '<' || frame.back() != '>')
        return std::nullopt;
    std::vector<std::string> tokens = Split(frame.substr(1, frame.size() - 2));
    AsciiRequest request;
    std::size_t codeAt = 0;
    // "<1.2X,RPM1,5,7>" gives address "1.2X", code "RPM1" and values 5 and 7. In "<RPM1,5>" the
    // first token is no address, so it must be the code itself.
    if (tokens.size() >= 2 && IsAddress(tokens[0]) && IsCode(tokens[1])) {
        request.address = tokens[0];
        codeAt = 1;
    } else if (!IsCode(tokens[0])) {
        return std::nullopt;
    }
    request.target = TargetOf(request.address);
    request.code = tokens[codeAt];
    request.values.assign(tokens.begin() + static_cast<std::ptrdiff_t>(codeAt) + 1, tokens.end());
    return request;
}

std::string ValuesReply(const std::string& prefix, const std::string& code, const std::vector<std::string>& values)
{
    std::string reply = Open(prefix) + code;
    for (const std::string& v : values)
        reply += "," + v;
    return reply + ">";
}

std::string OkReply(const std::string& prefix)
{
    return Open(prefix) + "RTOK>";
}

std::string CodeReply(const std::string& prefix, const std::string& tag, int code)
{
    return Open(prefix) + tag + (code >= 0 ? "," + std::to_string(code) : std::string()) + ">";
}

std::string TextReply(const std::string& prefix, const std::string& text)
{
    return Open(prefix) + "STRG:" + text + ">";
}

} // namespace procsim
