/*
 * Builds a device profile from text by starting with the default profile and applying one
 * directive per line, so a later line sees and can override what earlier lines did. ParseProfile
 * cuts a line into words and hands them to Apply, which returns an empty string on success or a
 * reason. The first reason ends the parse and the partly edited profile is dropped, so Apply need
 * not undo anything. Directives that edit a board need that board to exist already, from the
 * default profile or an earlier line.
 */
#include "profile_file.h"

#include "binary_frame.h"


#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace procsim {

namespace {

// The whole text must be one number, decimal or hexadecimal, with an optional minus: "0x1F" gives
// 31 and "-0x10" gives -16, while "12a" and an empty text give nothing.
std::optional<long long> Number(const std::string& text)
{
    int base = 10;
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && digits[0] == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    // A bare "0x" stays decimal here, so parsing stops at the "x" and the end check below refuses
    // it.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    long long value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return negative ? -value : value;
}

// Accepts the signed and the unsigned 32-bit range together, so that words with the top bit set
// can be written plainly. For example, 0x84000101 is 2214592769, above the largest int, and comes
// back as -2080374527 with the same 32 bits.
std::optional<int> Int(const std::string& text)
{
    const std::optional<long long> v = Number(text);
    if (!v || *v < INT32_MIN || *v > UINT32_MAX)
        return std::nullopt;
    return static_cast<int>(static_cast<std::uint32_t>(*v));
}

// Empty parts are kept: "1,,2" gives three parts and an empty text gives one empty part. Number
// parsing then refuses them instead of silently closing the gap.
std::vector<std::string> SplitOn(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // For the last part `at` is npos, and npos minus start still covers the remaining text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// "-" is needed for an empty list because words are split on white space, so an empty word cannot
// be written. One bad entry refuses the whole list.
std::optional<std::vector<int>> IntList(const std::string& text)
{
    std::vector<int> values;
    if (text == "-")
        return values;
    for (const std::string& part : SplitOn(text, ',')) {
        const std::optional<int> v = Int(part);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

template <std::size_t N>
bool FixedList(const std::string& text, char separator, std::array<int, N>& out)
{
    // The part count must match exactly. `out` is filled as the parts are read, so a bad later
    // part leaves earlier ones overwritten; the caller then reports an error and the profile is
    // dropped.
    const std::vector<std::string> parts = SplitOn(text, separator);
    if (parts.size() != N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<int> v = Int(parts[i]);
        if (!v)
            return false;
        out[i] = *v;
    }
    return true;
}

// The answer table an address names; null when the board is not there.
AnswerTable* TableAt(DeviceProfile& p, const std::string& address)
{
    if (address == "-")
        return &p.system;
    // All but the last character is the board number, so "12W" gives 12. A lone letter leaves an
    // empty number, which is refused below.
    const std::optional<int> n = Int(address.substr(0, address.size() - 1));
    if (address.size() < 2 || !n)
        return nullptr;
    switch (address.back()) {
    case 'X': {
        InputBoard* b = p.FindInput(*n);
        return b ? &b->answers : nullptr;
    }
    case 'Y':
    case 'W': {
        // "W" and "Y" boards live in the same output list; a "W" number is shifted by
        // kAloneBoardBase, so "2W" looks for kAloneBoardBase + 2.
        OutputBoard* b = p.FindOutput(address.back() == 'W' ? kAloneBoardBase + *n : *n);
        return b ? &b->answers : nullptr;
    }
    case 'B': {
        Wall* w = p.FindWall(*n);
        return w ? &w->answers : nullptr;
    }
    default:
        return nullptr;
    }
}

// A board with a known number takes over the place of the old one, which keeps the list order; a
// new number goes to the end.
template <typename Board>
void Replace(std::vector<Board>& boards, Board board)
{
    for (Board& b : boards)
        if (b.number == board.number) {
            b = std::move(board);
            return;
        }
    boards.push_back(std::move(board));
}

// The result tells whether anything matched: "remove" turns false into an error, while "wall"
// ignores it.
template <typename Item, typename Key>
bool RemoveWhere(std::vector<Item>& items, Key key)
{
    const std::size_t before = items.size();
    std::erase_if(items, key);
    return items.size() != before;
}

// One directive; an empty string when it applied, else the reason.
std::string Apply(DeviceProfile& p, const std::vector<std::string>& w, const std::string& rest)
{
    const std::string& d = w[0];
    const std::size_t n = w.size();
    // A missing word and a malformed number give the same empty result, so callers test only once.
    auto intAt = [&](std::size_t i) { return i < n ? Int(w[i]) : std::nullopt; };

    if (d == "clear" && n == 1) {
        p.inputs.clear();
        p.outputs.clear();
        p.walls.clear();
        p.slots.clear();
        p.boardListA.clear();
        p.boardListB.clear();
        return {};
    }
    // Uses the untouched rest of the line rather than the words, so runs of spaces inside the
    // greeting survive. Without text the greeting is just CR LF.
    if (d == "greeting") {
        p.identity.greeting = rest + "\r\n";
        return {};
    }
    // A wrong word count skips this branch and reaches the final "unknown or incomplete" message,
    // as it does for the other directives that check `n`.
    if (n == 2 && (d == "version" || d == "handshake" || d == "model" || d == "function" || d == "echo-address" ||
                   d == "input-slots" || d == "output-slots")) {
        const std::optional<int> v = intAt(1);
        if (!v)
            return "not a number: " + w[1];
        if (d == "version") p.identity.version = *v;
        else if (d == "handshake") p.identity.handshakeKey = *v;
        else if (d == "model") p.identity.modelWord = static_cast<std::uint32_t>(*v);
        else if (d == "function") p.identity.functionCode = static_cast<std::uint32_t>(*v);
        else if (d == "echo-address") p.echoAddress = *v != 0;
        else if (d == "input-slots") p.inputSlots = *v;
        else p.outputSlots = *v;
        return {};
    }
    if (n == 2 && d == "mac")
        return FixedList(w[1], ',', p.network.mac) ? std::string() : "a MAC address is six numbers: " + w[1];
    if (n == 2 && (d == "ip" || d == "mask" || d == "gateway")) {
        std::array<int, 4>& target = d == "ip" ? p.network.ip : d == "mask" ? p.network.mask : p.network.gateway;
        return FixedList(w[1], '.', target) ? std::string() : "not a dotted address: " + w[1];
    }
    if ((d == "input" || d == "output") && (n == 2 || n == 3)) {
        const std::optional<int> number = intAt(1), presence = n == 3 ? intAt(2) : std::optional<int>(1);
        if (!number || !presence || *number < 1)
            return "expected a board number and an optional presence word";
        if (d == "input") {
            // The board is built anew, so "answer" lines for it must come after this line; answers
            // set earlier on a board of the same number are lost.
            InputBoard board = MakeInputBoard(*number);
            board.presence = *presence;
            Replace(p.inputs, std::move(board));
        } else {
            OutputBoard board = MakeOutputBoard(*number);
            board.presence = *presence;
            Replace(p.outputs, std::move(board));
        }
        return {};
    }
    if (d == "remove" && n == 3) {
        const std::optional<int> number = intAt(2);
        if (!number)
            return "not a number: " + w[2];
        // An unknown kind leaves this false too and so gets the same message as a board that is
        // not there.
        bool removed = false;
        if (w[1] == "input")
            removed = RemoveWhere(p.inputs, [&](const InputBoard& b) { return b.number == *number; });
        else if (w[1] == "output")
            removed = RemoveWhere(p.outputs, [&](const OutputBoard& b) { return b.number == *number; });
        else if (w[1] == "wall")
            removed = RemoveWhere(p.walls, [&](const Wall& x) { return x.id == *number; });
        return removed ? std::string() : "nothing to remove: " + w[1] + " " + w[2];
    }
    if (d == "wall" && (n == 6 || n == 7)) {
        const std::optional<int> id = intAt(1), rows = intAt(2), columns = intAt(3), width = intAt(4), height = intAt(5);
        const std::optional<std::vector<int>> outputs = n == 7 ? IntList(w[6]) : std::vector<int>{};
        if (!id || !rows || !columns || !width || !height || !outputs || *rows < 0 || *columns < 0 || *rows * *columns > 507)
            return "expected: wall ID ROWS COLUMNS WIDTH HEIGHT [OUTPUTS]";
        // A wall with the same ID is dropped and the new one appended, so redefining a wall moves
        // it to the end, unlike an input or output board.
        RemoveWhere(p.walls, [&](const Wall& x) { return x.id == *id; });
        p.walls.push_back(MakeWall(*id, *rows, *columns, *width, *height, *outputs));
        return {};
    }
    if (d == "slots" && n == 4) {
        const std::optional<int> columns = intAt(1), rows = intAt(2);
        if (!columns || !rows)
            return "expected: slots COLUMNS ROWS TYPE:VALUE,...";
        // Collected apart and moved into the profile only when every card has parsed.
        std::vector<CardSlot> slots;
        for (const std::string& card : SplitOn(w[3], ',')) {
            const std::vector<std::string> tv = SplitOn(card, ':');
            const std::optional<int> type = tv.size() == 2 ? Int(tv[0]) : std::nullopt;
            const std::optional<int> value = tv.size() == 2 ? Int(tv[1]) : std::nullopt;
            if (!type || !value)
                return "a slot is TYPE:VALUE: " + card;
            slots.push_back({*type, *value});
        }
        p.slotColumns = *columns;
        p.slotRows = *rows;
        p.slots = std::move(slots);
        return {};
    }
    if (d == "board-lists" && n == 3) {
        const std::optional<std::vector<int>> a = IntList(w[1]), b = IntList(w[2]);
        if (!a || !b)
            return "expected two lists of numbers";
        p.boardListA = *a;
        p.boardListB = *b;
        return {};
    }
    if (d == "table-start" && n == 3) {
        const std::optional<int> number = intAt(1);
        const std::optional<std::vector<int>> bytes = IntList(w[2]);
        OutputBoard* board = number ? p.FindOutput(*number) : nullptr;
        if (!board || !bytes)
            return "expected: table-start OUTPUT BYTE,BYTE,...";
        board->tableStartAnswer.assign(bytes->begin(), bytes->end());
        return {};
    }
    if (d == "answer" && n == 4) {
        // Values stay text: "1,2,3" is stored as three strings and "-" as an answer without
        // values. Either one overwrites what the key held; "-" does not remove the key.
        AnswerTable* table = TableAt(p, w[1]);
        if (!table)
            return "no such board: " + w[1];
        (*table)[w[2]] = w[3] == "-" ? Answer{} : SplitOn(w[3], ',');
        return {};
    }
    return "unknown or incomplete directive: " + d;
}

} // namespace

std::optional<DeviceProfile> ParseProfile(const std::string& text, std::string* error)
{
    DeviceProfile profile = MakeDefaultProfile();
    std::istringstream lines(text);
    std::string line;
    // Blank lines and comments are counted too, so the number in an error matches the one an
    // editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline removes only the LF. A CR left from a CR LF file would otherwise end up inside
        // the greeting.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // "#" marks a comment only at the start of the first word; later in a line it is ordinary
        // text.
        if (w.empty() || w[0][0] == '#')
            continue;
        // Only white space precedes the first word, so find hits that word itself. In "greeting
        // Hello you" restAt is 8 and textAt is 10, which leaves "Hello you".
        const std::size_t restAt = line.find(w[0]) + w[0].size();
        const std::size_t textAt = line.find_first_not_of(" \t", restAt);
        const std::string reason = Apply(profile, w, textAt == std::string::npos ? std::string() : line.substr(textAt));
        if (!reason.empty()) {
            *error = "line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
    }
    return profile;
}

std::optional<DeviceProfile> LoadProfileFile(const std::wstring& path, std::string* error)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file) {
        *error = "cannot open the profile file";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, and the default profile comes back unchanged.
    text << file.rdbuf();
    return ParseProfile(text.str(), error);
}

} // namespace procsim
