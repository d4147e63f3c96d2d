/*
 * Describes deliberate misbehaviour as plain values and decides which frames a fault fits. The
 * static makers set a kind and its settings, the chained setters narrow it to a command, a binary
 * code or a number of frames, and ParseFault builds the same values from text. The two AppliesTo
 * methods judge only kind and code. The counts in frames and passed are merely stored here, so
 * whoever uses a fault has to do the counting.
 */
#include "faults.h"

#include <charconv>
#include <utility>
#include <vector>

namespace procsim {

namespace {

Fault Make(FaultKind kind)
{
    Fault fault;
    fault.kind = kind;
    return fault;
}

// A fault of one kind with one setting other than its default.
template <typename Setting, typename Value>
Fault MakeWith(FaultKind kind, Setting Fault::*setting, Value value)
{
    // The pointer to member names the field to set, so one template serves the code, bytes and
    // level settings.
    Fault fault = Make(kind);
    fault.*setting = std::move(value);
    return fault;
}

// The whole text has to be a number. "12x" stops early and is refused, as are an empty text, a
// leading plus or space, and a value too large for int; a minus sign is accepted.
std::optional<int> Number(std::string_view text, int base = 10)
{
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Gives at least one part, even for an empty text, so callers may read the first unchecked. Empty
// parts are kept: "rter:" yields "rter" and "". The views point into the caller's text.
std::vector<std::string_view> SplitColons(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t colon = text.find(':');
        parts.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos)
            return parts;
        text.remove_prefix(colon + 1);
    }
}

// Without an argument the level is inner. Any other word, or an empty one as in "refuse:", gives
// no level.
std::optional<FrameLevel> Level(const std::vector<std::string_view>& parts)
{
    if (parts.size() == 1 || parts[1] == "inner")
        return FrameLevel::Inner;
    if (parts[1] == "outer")
        return FrameLevel::Outer;
    return std::nullopt;
}

} // namespace

Fault Fault::Silence() { return Make(FaultKind::Silence); }
Fault Fault::Close() { return Make(FaultKind::CloseConnection); }

Fault Fault::Error(int code) { return MakeWith(FaultKind::ErrorReply, &Fault::code, code); }
Fault Fault::NotSupported(int code) { return MakeWith(FaultKind::NotSupportedReply, &Fault::code, code); }
Fault Fault::Stray(std::string bytes) { return MakeWith(FaultKind::StrayBytes, &Fault::bytes, std::move(bytes)); }
Fault Fault::Answer(std::string bytes) { return MakeWith(FaultKind::OtherReply, &Fault::bytes, std::move(bytes)); }

Fault Fault::Split(int segments, int gapMs)
{
    Fault f = Make(FaultKind::SplitReply);
    f.segments = segments;
    f.gapMs = gapMs;
    return f;
}

Fault Fault::BadCheck(FrameLevel level) { return MakeWith(FaultKind::BadCheckByte, &Fault::level, level); }
Fault Fault::Refused(FrameLevel level) { return MakeWith(FaultKind::Refuse, &Fault::level, level); }

// The setters return the fault itself so that calls can be chained, as in
// Fault::Error(12).OnCommand("RBDW").Times(3).
Fault& Fault::OnCommand(std::string code)
{
    command = std::move(code);
    return *this;
}

Fault& Fault::OnBinaryCode(int code)
{
    binaryCode = code;
    return *this;
}

Fault& Fault::Times(int count)
{
    frames = count;
    return *this;
}

// Reachable from code only: the text form has no way to set it.
Fault& Fault::After(int count)
{
    passed = count;
    return *this;
}

// A binary code limits the fault to binary frames, and two kinds exist only there. A fault with
// both a command and a binary code therefore matches nothing.
bool Fault::AppliesToAscii(std::string_view code) const
{
    if (kind == FaultKind::BadCheckByte || kind == FaultKind::Refuse || binaryCode != -1)
        return false;
    return command.empty() || command == code;
}

bool Fault::AppliesToBinary(int innerCode) const
{
    if (kind == FaultKind::ErrorReply || kind == FaultKind::NotSupportedReply || kind == FaultKind::OtherReply ||
        !command.empty())
        return false;
    return binaryCode == -1 || binaryCode == innerCode;
}

// Takes the text apart from the end: count, then target, then kind with its arguments.
// "rter:12@RBDW*3" leaves 3, "RBDW" and "rter:12".
std::optional<Fault> ParseFault(std::string_view text)
{
    int count = 1;
    // The last star always starts the count, so a payload containing one needs a count after it:
    // "stray:a*b*2" sends "a*b" twice, while "stray:a*b" is refused.
    if (const std::size_t star = text.rfind('*'); star != std::string_view::npos) {
        const std::string_view tail = text.substr(star + 1);
        const std::optional<int> n = tail == "all" ? std::optional<int>(kEveryFrame) : Number(tail);
        // Zero and anything below -1 are refused; -1 itself means the same as "all".
        if (!n || *n == 0 || *n < kEveryFrame)
            return std::nullopt;
        count = *n;
        text = text.substr(0, star);
    }
    std::string_view target;
    if (const std::size_t at = text.rfind('@'); at != std::string_view::npos) {
        target = text.substr(at + 1);
        text = text.substr(0, at);
    }

    const std::vector<std::string_view> parts = SplitColons(text);
    const std::string_view kind = parts[0];
    std::optional<Fault> fault;
    if (kind == "silence" && parts.size() == 1) {
        fault = Fault::Silence();
    } else if (kind == "close" && parts.size() == 1) {
        fault = Fault::Close();
    } else if ((kind == "rter" || kind == "rtns") && parts.size() <= 2) {
        // Without an argument the code is -1, which stands for the tag alone, not the default of 1
        // in the struct.
        const std::optional<int> code = parts.size() == 2 ? Number(parts[1]) : std::optional<int>(-1);
        if (code)
            fault = kind == "rter" ? Fault::Error(*code) : Fault::NotSupported(*code);
    } else if ((kind == "stray" || kind == "answer") && parts.size() == 2 && !parts[1].empty()) {
        fault = kind == "stray" ? Fault::Stray(std::string(parts[1])) : Fault::Answer(std::string(parts[1]));
    } else if (kind == "split" && parts.size() == 3) {
        const std::optional<int> segments = Number(parts[1]), gap = Number(parts[2]);
        if (segments && gap && *segments >= 1 && *gap >= 0)
            fault = Fault::Split(*segments, *gap);
    } else if ((kind == "badcheck" || kind == "refuse") && parts.size() <= 2) {
        if (const std::optional<FrameLevel> level = Level(parts))
            fault = kind == "badcheck" ? Fault::BadCheck(*level) : Fault::Refused(*level);
    }
    if (!fault)
        return std::nullopt;

    // This test must precede the length check, since "0x18" is also four characters long. The
    // prefix is removed because from_chars does not accept it; "0x18" gives 24.
    if (target.substr(0, 2) == "0x") {
        const std::optional<int> code = Number(target.substr(2), 16);
        if (!code || *code > 0xFF)
            return std::nullopt;
        fault->OnBinaryCode(*code);
    } else if (!target.empty()) {
        if (target.size() != 4)
            return std::nullopt;
        fault->OnCommand(std::string(target));
    }
    fault->Times(count);
    return fault;
}

} // namespace procsim
