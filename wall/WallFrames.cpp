/*
 * Builds the text commands for wall windows, scenes and output cells, and reads the replies to
 * them. Window frames start with the command and put the sub-screen letter straight after the id;
 * scene frames start with the scene address. Nothing is sent or remembered here. A reply should
 * pass IsSceneCallEcho before it goes to ParseSceneWindowGroups, which does not look for CALL
 * itself.
 */
#include "wall/WallFrames.h"

#include <charconv>
#include <cstdio>

namespace {

// snprintf returns the full length even when it cuts the text, so a frame must stay within 63
// characters. The longest one built here, MOVZ with two eleven-character numbers, takes 31.
std::string Format(const char* format, auto... values)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string WindowRectFrame(const char* code, int windowId, char letter, int source, int portType, const RECT& wall)
{
    // Seven numbers as long as -2147483648 and a four-letter code make 91 characters, which fit
    // with the terminator; a longer code or another value needs a new count.
    char buffer[96];
    const int length = std::snprintf(buffer, sizeof buffer, "<%s,%d%c,%d,%d,%ld,%ld,%ld,%ld>", code, windowId, letter,
                                     source, portType, wall.left, wall.top, wall.right, wall.bottom);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

} // namespace

std::string OpenWindowFrame(int windowId, char letter, int source, int portType, const RECT& wall)
{
    return WindowRectFrame("OPEN", windowId, letter, source, portType, wall);
}

std::string SizeWindowFrame(int windowId, char letter, int source, int portType, const RECT& wall)
{
    return WindowRectFrame("SIZE", windowId, letter, source, portType, wall);
}

std::string CloseWindowFrame(int windowId, char letter)
{
    return Format("<SHUT,%d%c>", windowId, letter);
}

std::string ClearWindowsFrame(char letter)
{
    // 255 stands in the id's place, so CloseWindowFrame with id 255 would give this same frame.
    return Format("<SHUT,255%c>", letter);
}

std::string StackWindowFrame(int windowId, char letter, int zOrder)
{
    return Format("<MOVZ,%d%c,%d>", windowId, letter, zOrder);
}

std::string StoreAllFrame(int sceneAddress)
{
    return Format("<%d,SALL>", sceneAddress);
}

std::string CallSceneFrame(int sceneAddress, int scene)
{
    return Format("<%d,CALL,%d>", sceneAddress, scene);
}

std::string SaveSceneFrame(int sceneAddress, int scene)
{
    return Format("<%d,SAVE,%d>", sceneAddress, scene);
}

std::string OutputPositionFrame(int cell, char letter, int input, const RECT& wall)
{
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, "<SOPS,%d%c,%d,%ld,%ld,%ld,%ld>", cell, letter, input,
                                     wall.left, wall.top, wall.right, wall.bottom);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

WallReply ClassifyWallReply(std::string_view reply)
{
    // Tested before the framing, so an acknowledgement counts wherever it stands in the text.
    if (reply.find("RTOK") != std::string_view::npos)
        return WallReply::Ok;
    const bool framed = reply.size() >= 2 && reply.front() == '<' && reply.find('>') != std::string_view::npos;
    if (!framed || reply.find("RTER") != std::string_view::npos || reply.find("RTNS") != std::string_view::npos)
        return WallReply::Refused;
    return WallReply::Values;
}

bool IsSceneCallEcho(std::string_view reply)
{
    // In "<8,CALL" the word fills places 3 to 6, hence seven characters. The length test must come
    // first, as substr throws when its start lies past the end.
    return reply.size() >= 7 && reply.substr(3, 4) == "CALL";
}

std::vector<SceneWindowEntry> ParseSceneWindowGroups(std::string_view reply)
{
    std::vector<SceneWindowEntry> entries;
    size_t position = reply.find(',');
    position = position == std::string_view::npos ? position : reply.find(',', position + 1);
    if (position == std::string_view::npos)
        return entries;
    // Without a '>' the count becomes huge, and substr then simply takes the rest of the text.
    const std::string_view body = reply.substr(position + 1, reply.find('>', position) - position - 1);

    std::vector<long long> values;
    size_t start = 0;
    // start may equal the body's length: that pass meets the empty field of an empty body or after
    // a trailing comma, and stops.
    while (start <= body.size() && entries.size() < kMaxSceneWindows) {
        const size_t comma = std::min(body.find(',', start), body.size());
        const std::string_view text = body.substr(start, comma - start);
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops quietly at the first character it cannot use, so end is checked as
        // well: "12a" ends the list instead of passing as 12. Groups already complete are kept.
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            break;
        values.push_back(value);
        if (values.size() == 9) {
            SceneWindowEntry entry{};
            entry.state = static_cast<uint8_t>(values[0]);
            entry.windowId = static_cast<uint8_t>(values[1]);
            entry.source = static_cast<uint8_t>(values[2]);
            entry.extraByte = static_cast<uint8_t>(values[3]);
            entry.extraWord = static_cast<uint16_t>(values[4]);
            entry.x0 = static_cast<int32_t>(values[5]);
            entry.y0 = static_cast<int32_t>(values[6]);
            entry.x1 = static_cast<int32_t>(values[7]);
            entry.y1 = static_cast<int32_t>(values[8]);
            entries.push_back(entry);
            values.clear();
        }
        start = comma + 1;
    }
    return entries;
}
