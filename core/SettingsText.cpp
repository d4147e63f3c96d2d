/*
 * Finds and changes one key at a time in settings text held in memory. Both public functions rest
 * on Locate, which walks the lines and reports where the key stands and where a line for it would
 * go. The setter then makes one of three edits to a copy: it rewrites the key's line, inserts a
 * line in the section or appends a new section.
 */
#include "core/SettingsText.h"

#include <algorithm>

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char LowerAscii(char c)
{
    // Bytes outside A to Z pass unchanged, so the parts of a UTF-8 character must match exactly
    // and the locale plays no role.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// One line: its content [begin, end) without the line break, and where the
// next line begins (the text's size after the last one).
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
};

// The line starting at `begin`.
Line LineAt(std::string_view text, size_t begin)
{
    Line line;
    line.begin = begin;
    // For "a=1\r\nb" from 0 the feed is at 4, so next is 5 and end drops to 3.
    const size_t feed = text.find('\n', begin);
    line.next = feed == std::string_view::npos ? text.size() : feed + 1;
    line.end = feed == std::string_view::npos ? text.size() : feed;
    if (line.end > begin && text[line.end - 1] == '\r')
        --line.end;
    return line;
}

// The name of a "[name]" line; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view content)
{
    if (content.empty() || content.front() != '[')
        return std::nullopt;
    // The last bracket closes the name, so "[a]b]" is named "a]b", and text after that bracket is
    // ignored.
    const size_t close = content.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(content.substr(1, close - 1));
}

// Where the key stands in the text, and where a line for it would go.
struct KeyPlace {
    std::optional<Line> keyLine;
    // The value's part of the key's line, trimmed.
    std::string_view value;
    // After the last line that is not blank in the first section of that name.
    std::optional<size_t> sectionEnd;
};

KeyPlace Locate(std::string_view text, std::string_view section, std::string_view key)
{
    KeyPlace place;
    bool inSection = false;
    bool firstSectionDone = false;
    size_t begin = text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    while (begin < text.size()) {
        const Line line = LineAt(text, begin);
        begin = line.next;
        const std::string_view content = Trim(text.substr(line.begin, line.end - line.begin));
        if (const std::optional<std::string_view> name = SectionName(content)) {
            // The next header of whatever name closes the first matching section. A later section
            // of the same name is still searched for the key but no longer moves the insertion
            // place.
            if (inSection)
                firstSectionDone = true;
            inSection = SameName(*name, section);
            if (inSection && !firstSectionDone)
                place.sectionEnd = line.next;
            continue;
        }
        if (!inSection || content.empty())
            continue;
        // Comments and lines without '=' count here, blank lines do not. In
        // "[a]\r\nx=1\r\n\r\n[b]" the place for a new key in "a" is 10, above the blank line.
        if (!firstSectionDone)
            place.sectionEnd = line.next;
        if (content.front() == ';' || place.keyLine)
            continue;
        const size_t equals = content.find('=');
        if (equals != std::string_view::npos && SameName(Trim(content.substr(0, equals)), key)) {
            place.keyLine = line;
            place.value = Trim(content.substr(equals + 1));
        }
    }
    return place;
}

std::string_view LineBreakOf(std::string_view text)
{
    // The first line feed decides for the whole text. Testing feed == 0 keeps feed - 1 from
    // wrapping below the start.
    const size_t feed = text.find('\n');
    return feed != std::string_view::npos && (feed == 0 || text[feed - 1] != '\r') ? "\n" : "\r\n";
}

} // namespace

std::optional<std::string> FindSettingsValue(std::string_view text, std::string_view section, std::string_view key)
{
    const KeyPlace place = Locate(text, section, key);
    if (!place.keyLine)
        return std::nullopt;
    return std::string(place.value);
}

std::string SetSettingsValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value)
{
    std::string cleanValue;
    std::copy_if(value.begin(), value.end(), std::back_inserter(cleanValue),
                 [](char c) { return c != '\r' && c != '\n'; });
    const std::string lineBreak(LineBreakOf(text));

    std::string result(text);
    const KeyPlace place = Locate(text, section, key);
    if (place.keyLine) {
        const std::string_view content = text.substr(place.keyLine->begin, place.keyLine->end - place.keyLine->begin);
        // The key as the file spells it.
        const std::string_view written = Trim(content.substr(0, content.find('=')));
        // The offsets from Locate still fit because result is an unchanged copy so far. The line
        // break lies outside the replaced range: "  Foo = 1 \r\n" set to 2 becomes "Foo=2\r\n".
        result.replace(place.keyLine->begin, content.size(), std::string(written) + "=" + cleanValue);
        return result;
    }
    const std::string keyLine = std::string(key) + "=" + cleanValue;
    if (place.sectionEnd) {
        const size_t at = *place.sectionEnd;
        // The section's header precedes this place, so at is never 0. When the text ends without a
        // line break, the break goes first: "[a]" becomes "[a]\r\nk=1".
        result.insert(at, text[at - 1] == '\n' ? keyLine + lineBreak : lineBreak + keyLine);
        return result;
    }
    // A lone byte-order mark gets no line break, so the new header follows it directly.
    if (!result.empty() && result.back() != '\n' && result != kUtf8Mark)
        result += lineBreak;
    result += "[" + std::string(section) + "]" + lineBreak + keyLine + lineBreak;
    return result;
}
