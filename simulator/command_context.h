// What the ASCII command handlers share: the reply they produce and the
// request they answer, with the profile it is answered from.
#pragma once

#include "ascii_request.h"
#include "device_profile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace procsim::commands {

struct Reply {
    enum class Kind { Values, Ok, Error, NotSupported, Text } kind = Kind::Ok;
    std::vector<std::string> values;
    int code = 0;
    std::string text;
};

inline Reply ValuesOf(std::vector<std::string> values) { return {Reply::Kind::Values, std::move(values), 0, {}}; }
inline Reply Ok() { return {Reply::Kind::Ok, {}, 0, {}}; }
inline Reply Error(int code) { return {Reply::Kind::Error, {}, code, {}}; }
inline Reply NotSupported(int code) { return {Reply::Kind::NotSupported, {}, code, {}}; }
inline Reply TextOf(std::string text) { return {Reply::Kind::Text, {}, 0, std::move(text)}; }

struct Context {
    DeviceProfile& profile;
    const AsciiRequest& request;

    // The addressed board's answer table; null when it is absent.
    AnswerTable* Table() const
    {
        const Target& t = request.target;
        switch (t.kind) {
        case TargetKind::System:
            return &profile.system;
        case TargetKind::Input: {
            InputBoard* board = profile.FindInput(t.number);
            return board && board->presence != 0 ? &board->answers : nullptr;
        }
        case TargetKind::Output: {
            OutputBoard* board = profile.FindOutput(t.number);
            return board && board->presence != 0 ? &board->answers : nullptr;
        }
        case TargetKind::Wall: {
            Wall* wall = profile.FindWall(t.number);
            return wall ? &wall->answers : nullptr;
        }
        default:
            return nullptr;
        }
    }

    bool AddressesBoard() const
    {
        const TargetKind k = request.target.kind;
        return k == TargetKind::Input || k == TargetKind::Output || k == TargetKind::Wall;
    }

    std::optional<int> Value(std::size_t i) const
    {
        return i < request.values.size() ? ParseInt(request.values[i]) : std::nullopt;
    }
};

inline std::string Signed(std::uint32_t word) { return std::to_string(static_cast<std::int32_t>(word)); }

template <std::size_t N>
inline void Append(std::vector<std::string>& out, const std::array<int, N>& values)
{
    for (int v : values)
        out.push_back(std::to_string(v));
}

// A handler answers its command, or gives nothing to leave the request to
// the answer tables of the profile.
using Handler = std::optional<Reply> (*)(Context&);

// Boards, network and identity.
std::optional<Reply> Handshake(Context& c);
std::optional<Reply> ModelAndFunction(Context& c);
std::optional<Reply> NumberedQuery(Context& c);
std::optional<Reply> ModeQuery(Context& c);
std::optional<Reply> BoardLists(Context& c);
std::optional<Reply> CardPresence(Context& c);
std::optional<Reply> AloneChannels(Context& c);
std::optional<Reply> ReadNetwork(Context& c);
std::optional<Reply> WriteNetwork(Context& c);
std::optional<Reply> BoardMatrix(Context& c);
std::optional<Reply> SlotCard(Context& c);
std::optional<Reply> DebugText(Context& c);
std::optional<Reply> CompareOutput(Context& c);

// Walls, cells and scenes.
int CurrentScene(const DeviceProfile& p, int wallId);
std::optional<Reply> ReadWallConfiguration(Context& c);
std::optional<Reply> WriteWallConfiguration(Context& c);
std::optional<Reply> CellOutputs(Context& c);
std::optional<Reply> CallScene(Context& c);
std::optional<Reply> SceneName(Context& c);
std::optional<Reply> WriteSceneName(Context& c);
std::optional<Reply> SaveScene(Context& c);
std::optional<Reply> DeleteScene(Context& c);

// Windows shown on the walls now.
std::vector<SceneWindow>& ShownWindows(Wall& wall);
// The echo and the shown windows, nine values each; a lone 0 when none.
Reply ShownWindowsReply(const std::string& echo, Wall& wall);
std::optional<Reply> OpenWindow(Context& c);
std::optional<Reply> SizeWindow(Context& c);
std::optional<Reply> ShutWindow(Context& c);
std::optional<Reply> StackWindow(Context& c);
std::optional<Reply> CallPageScene(Context& c);
std::optional<Reply> SavePageScene(Context& c);
// Light-leakage points of the output boards.
std::optional<Reply> LeakPointCounts(Context& c);
std::optional<Reply> ReadLeakPoints(Context& c);
std::optional<Reply> WriteLeakPoints(Context& c);
// Black-level zone offsets and light-leakage band widths.
std::optional<Reply> WriteZoneLevels(Context& c);
std::optional<Reply> WriteLeakWidths(Context& c);

// Rotation of an output: "WRTN" becomes the last and the running one.
std::optional<Reply> WriteRotation(Context& c);

} // namespace procsim::commands
