/*
 * Turns semicolon-separated text tables into packed 16-bit values, low byte first. The first line,
 * "A;B", gives the fields per line and the rows; ParseTable checks it against the buffer size and
 * then hands each further line to a function supplied by ParseWarpTable or ParseColourTable. One
 * bad field or line refuses the whole file, so a caller never gets part of a table. A file that
 * cannot be opened or read is marked unreadable, which sets it apart from one with bad content.
 */
#include "connection/TableFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Nine digits fit an int (999999999 is below 2147483647), so a longer field is refused before it
// is converted.
constexpr std::size_t kMaxHeaderDigits = 9;
// Values outside this range cannot be a table entry (and would not convert).
constexpr double kMaxScaledValue = 1e9;

// Reads a file line by line without a line end ("\n" or "\r\n"), refusing a
// line longer than kMaxTableLineLength.
class BoundedLineReader {
public:
    // Binary mode hands over the bytes as they are; in text mode a 0x1A byte would end the file
    // early. The "\r" of a line end is therefore removed in ReadLine.
    explicit BoundedLineReader(const CString& path) : m_file(_wfopen(path, L"rb")) {}
    ~BoundedLineReader()
    {
        if (m_file)
            fclose(m_file);
    }
    // A copy would close the same file a second time.
    BoundedLineReader(const BoundedLineReader&) = delete;
    BoundedLineReader& operator=(const BoundedLineReader&) = delete;

    // Must be asked first: the reading functions use the file pointer without checking it.
    bool IsOpen() const { return m_file != nullptr; }
    // A read that failed, which would otherwise look like the end of the
    // file and send the table short.
    bool ReadFailed() const { return std::ferror(m_file) != 0; }
    bool Overlong() const { return m_overlong; }

    // False at the end of the file, on an overlong line or a failed read.
    bool ReadLine(std::string& line)
    {
        line.clear();
        // Tells a blank line (true with empty text) from the end of the file (false). A last line
        // without a line end is still delivered.
        bool any = false;
        for (int c; (c = fgetc(m_file)) != EOF;) {
            any = true;
            if (c == '\n')
                break;
            // Tested after the line end, so a line of exactly the maximum length passes. A "\r"
            // counts towards the length.
            if (line.size() == kMaxTableLineLength) {
                m_overlong = true;
                return false;
            }
            line.push_back(static_cast<char>(c));
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return any;
    }

private:
    FILE* m_file;
    bool m_overlong = false;
};

// Yields at least one field: "a;;b" gives "a", "" and "b", and an empty text gives one empty
// field. The views point into the caller's text and become invalid once that line is read over.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        text.remove_prefix(at + 1);
    }
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Wholly a number, or nothing (see TableFile.h).
std::optional<int> HeaderValue(std::string_view field)
{
    field = Trim(field);
    if (field.empty() || field.size() > kMaxHeaderDigits)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Digits followed by anything else, such as "12x", stop the conversion early and are refused.
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// trunc(value * scale + 0.5) of a text that is wholly a decimal number; an
// empty text is 0, any other text nothing (see TableFile.h).
std::optional<int32_t> ScaledValue(std::string_view text, int scale)
{
    text = Trim(text);
    if (text.empty())
        return 0;
    // from_chars does not accept a leading plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which the finite test refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // With scale 10, 12.34 becomes 123.9 and gives 123, while 12.36 becomes 124.1 and gives 124.
    // Truncation goes towards zero, so -12.36 becomes -123.1 and gives -123.
    const double scaled = std::trunc(value * scale + 0.5);
    if (std::fabs(scaled) > kMaxScaledValue)
        return std::nullopt;
    return static_cast<int32_t>(scaled);
}

void PutValue(std::vector<uint8_t>& table, int32_t value)
{
    // Keeps the low 16 bits, negatives in two's complement: 300 is stored as 2C 01 and -1 as FF
    // FF.
    const auto bits = static_cast<uint16_t>(value);
    table.push_back(static_cast<uint8_t>(bits & 0xFF));
    table.push_back(static_cast<uint8_t>(bits >> 8));
}

// a is the number of fields in each data line, b the number of rows.
struct Header {
    int a = 0;
    int b = 0;
};

// Reads the header and checks that the table it announces fits the buffer.
std::optional<Header> ReadHeader(BoundedLineReader& reader, std::size_t bytesPerEntry, int extraEntries)
{
    std::string line;
    if (!reader.ReadLine(line))
        return std::nullopt;
    const std::vector<std::string_view> fields = Split(line, ';');
    if (fields.size() != 2)
        return std::nullopt;
    const std::optional<int> a = HeaderValue(fields[0]);
    const std::optional<int> b = HeaderValue(fields[1]);
    if (!a || !b)
        return std::nullopt;
    const std::size_t rowBytes = (static_cast<std::size_t>(*a) + extraEntries) * bytesPerEntry;
    // Dividing the buffer size avoids the product of rows and row bytes, which could wrap round
    // and look small. A row of zero bytes is kept out of the division.
    if (rowBytes > kTableBufferBytes || (rowBytes != 0 && static_cast<std::size_t>(*b) > kTableBufferBytes / rowBytes))
        return std::nullopt;
    return Header{*a, *b};
}

// Runs `appendLine` for every data line after the header; refuses a line with
// another number of fields than A or one that would overfill the buffer.
template <class AppendLine>
TableParseResult ParseTable(const CString& path, std::size_t bytesPerEntry, int extraEntries,
                            AppendLine appendLine)
{
    TableParseResult result;
    BoundedLineReader reader(path);
    const auto unreadable = [] {
        TableParseResult refused;
        refused.unreadable = true;
        return refused;
    };
    if (!reader.IsOpen())
        return unreadable();
    const std::optional<Header> header = ReadHeader(reader, bytesPerEntry, extraEntries);
    // A header that could not be read from disk is reported as unreadable, a malformed one as
    // refused content.
    if (!header)
        return reader.ReadFailed() ? unreadable() : result;
    const std::size_t rowBytes = (static_cast<std::size_t>(header->a) + extraEntries) * bytesPerEntry;
    std::string line;
    // A read that fails in mid-line still hands over the part read so far, so the error is checked
    // before that line is used.
    while (reader.ReadLine(line) && !reader.ReadFailed()) {
        const std::vector<std::string_view> fields = Split(line, ';');
        // A blank line counts as one empty field, so it refuses the file unless A is 1. The size
        // is checked before the row is appended.
        if (fields.size() != static_cast<std::size_t>(header->a) || result.table.size() + rowBytes > kTableBufferBytes)
            return TableParseResult{};
        if (!appendLine(fields, result.table))
            return TableParseResult{};
    }
    if (reader.ReadFailed())
        return unreadable();
    // An overlong line ends the loop just as the end of the file does, so it has to be told apart
    // here.
    if (reader.Overlong())
        return TableParseResult{};
    result.ok = true;
    // Counts the added entry too: a warp table with A = 3 has 4 entries per row.
    result.entriesPerRow = header->a + extraEntries;
    result.rows = header->b;
    return result;
}

struct WarpPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool pair = false;
};

// A field without exactly two values becomes the point 0,0 with pair unset, whereas a pair with an
// unreadable number refuses the file. An empty half counts as 0.
std::optional<WarpPoint> ParseWarpField(std::string_view field, int scale)
{
    const std::vector<std::string_view> values = Split(field, ',');
    if (values.size() != 2)
        return WarpPoint{};
    const std::optional<int32_t> x = ScaledValue(values[0], scale);
    const std::optional<int32_t> y = ScaledValue(values[1], scale);
    if (!x || !y)
        return std::nullopt;
    return WarpPoint{*x, *y, true};
}

} // namespace

// Each row gets one point more than its line has fields: the last point plus 1 in both directions,
// added after scaling. With scale 10, "0,0;10,0" becomes (0,0), (100,0), (101,1), which is 12
// bytes.
TableParseResult ParseWarpTable(const CString& path, int scale)
{
    constexpr std::size_t kPointBytes = 4;
    return ParseTable(
        path, kPointBytes, 1, [scale](const std::vector<std::string_view>& fields, std::vector<uint8_t>& table) {
            WarpPoint last;
            for (std::string_view field : fields) {
                const std::optional<WarpPoint> point = ParseWarpField(field, scale);
                if (!point)
                    return false;
                PutValue(table, point->x);
                PutValue(table, point->y);
                last = *point;
            }
            // The added point is derived from the last field, so that one must be a real pair;
            // earlier fields need not be.
            if (!last.pair)
                return false;
            PutValue(table, last.x + 1);
            PutValue(table, last.y + 1);
            return true;
        });
}

// One value per field and nothing added: with scale 10, "1;;3" becomes 10, 0, 30, stored as 0A 00
// 00 00 1E 00.
TableParseResult ParseColourTable(const CString& path, int scale)
{
    constexpr std::size_t kValueBytes = 2;
    return ParseTable(
        path, kValueBytes, 0, [scale](const std::vector<std::string_view>& fields, std::vector<uint8_t>& table) {
            for (std::string_view field : fields) {
                const std::optional<int32_t> value = ScaledValue(field, scale);
                if (!value)
                    return false;
                PutValue(table, *value);
            }
            return true;
        });
}
