#include "ascii_commands.h"

#include "binary_frame.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace procsim {

namespace {

struct Reply {
    enum class Kind { Values, Ok, Error, NotSupported, Text } kind = Kind::Ok;
    std::vector<std::string> values;
    int code = 0;
    std::string text;
};

Reply ValuesOf(std::vector<std::string> values) { return {Reply::Kind::Values, std::move(values), 0, {}}; }
Reply Ok() { return {Reply::Kind::Ok, {}, 0, {}}; }
Reply Error(int code) { return {Reply::Kind::Error, {}, code, {}}; }
Reply NotSupported(int code) { return {Reply::Kind::NotSupported, {}, code, {}}; }
Reply TextOf(std::string text) { return {Reply::Kind::Text, {}, 0, std::move(text)}; }

// Profile-controlled list lengths are cut here so that a typo in a profile
// cannot make one reply huge.
constexpr int kMaxListedSlots = 10000;
constexpr int kNetworkValueCount = 18;
constexpr int kWallConfigurationSize = 19;
constexpr int kBoardCardQuery = 8388609;   // 0x800001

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

std::string Signed(std::uint32_t word) { return std::to_string(static_cast<std::int32_t>(word)); }

template <std::size_t N>
void Append(std::vector<std::string>& out, const std::array<int, N>& values)
{
    for (int v : values)
        out.push_back(std::to_string(v));
}

// "nA" or "nB": scene or cell n of wall 1 or 2.
struct WallItem {
    int wallId = 0;
    int number = 0;
};

std::optional<WallItem> ParseWallItem(const std::string& text)
{
    if (text.size() < 2 || (text.back() != 'A' && text.back() != 'B'))
        return std::nullopt;
    const std::optional<int> n = ParseInt(text.substr(0, text.size() - 1));
    if (!n)
        return std::nullopt;
    return WallItem{text.back() == 'A' ? 1 : 2, *n};
}

int CurrentScene(const DeviceProfile& p, int wallId)
{
    const Wall* wall = p.FindWall(wallId);
    return wall ? wall->currentScene : 0;
}

std::optional<Reply> Handshake(Context& c)
{
    if (c.Value(0) != c.profile.identity.handshakeKey)
        return Error(kCodeBadValues);
    return ValuesOf({std::to_string(c.profile.identity.version)});
}

std::optional<Reply> ModelAndFunction(Context& c)
{
    if (c.request.target.kind != TargetKind::System)
        return std::nullopt;
    const Identity& id = c.profile.identity;
    if (c.request.values.empty() || c.Value(0) == 132)
        return ValuesOf({Signed(id.modelWord)});
    if (c.Value(0) == 192)
        return ValuesOf({Signed(id.functionCode)});
    return Error(kCodeBadValues);
}

// Numbered queries whose answer repeats the number: the profile's answer, or
// the number and 0 (feature or function absent).
std::optional<Reply> NumberedQuery(Context& c)
{
    AnswerTable* table = c.Table();
    if (!table)
        return Error(kCodeNoSuchTarget);
    const std::optional<int> number = c.Value(0);
    if (!number)
        return Error(kCodeBadValues);
    auto it = table->find(c.request.code + "," + std::to_string(*number));
    if (it != table->end())
        return ValuesOf(it->second);
    return ValuesOf(Ints({*number, 0}));
}

std::optional<Reply> ModeQuery(Context& c)
{
    const std::optional<int> query = c.Value(0);
    switch (c.request.target.kind) {
    case TargetKind::System:
        if (query == 13)
            return ValuesOf(Ints({13, c.profile.FindWall(1) ? 1 : 0, c.profile.FindWall(2) ? 1 : 0}));
        if (query == 14)
            return ValuesOf(Ints({14, CurrentScene(c.profile, 1), CurrentScene(c.profile, 2)}));
        break;
    case TargetKind::Wall:
        if (const Wall* wall = c.profile.FindWall(c.request.target.number); wall && query == 0)
            return ValuesOf(Ints({0, wall->enabled ? 1 : 0}));
        break;
    default:
        break;
    }
    return NumberedQuery(c);
}

std::optional<Reply> BoardLists(Context& c)
{
    const DeviceProfile& p = c.profile;
    std::vector<std::string> v = Ints({static_cast<long long>(p.boardListA.size()), static_cast<long long>(p.boardListB.size())});
    for (const auto* list : {&p.boardListA, &p.boardListB})
        for (int board : *list)
            v.push_back(std::to_string(board));
    return ValuesOf(std::move(v));
}

std::optional<Reply> CardPresence(Context& c)
{
    if (c.Value(0) != kBoardCardQuery)
        return Error(kCodeBadValues);
    const DeviceProfile& p = c.profile;
    const int inputs = std::clamp(p.inputSlots, 0, kMaxListedSlots);
    const int outputs = std::clamp(p.outputSlots, 0, kMaxListedSlots);
    std::vector<std::string> v = Ints({inputs, outputs});
    for (int i = 1; i <= inputs; ++i) {
        const InputBoard* board = p.FindInput(i);
        v.push_back(std::to_string(board ? board->presence : 0));
    }
    for (int j = 1; j <= outputs; ++j) {
        const OutputBoard* board = p.FindOutput(j);
        v.push_back(std::to_string(board ? board->presence : 0));
    }
    return ValuesOf(std::move(v));
}

std::optional<Reply> AloneChannels(Context& c)
{
    std::vector<int> channels;
    for (const OutputBoard& board : c.profile.outputs)
        if (board.number > kAloneBoardBase && board.presence != 0)
            channels.push_back(board.number - kAloneBoardBase);
    std::sort(channels.begin(), channels.end());
    std::vector<std::string> v = Ints({static_cast<long long>(channels.size()), 0});
    for (int ch : channels)
        v.push_back(std::to_string(ch));
    return ValuesOf(std::move(v));
}

std::optional<Reply> ReadWallConfiguration(Context& c)
{
    const Wall* wall = c.profile.FindWall(c.request.code.back() - '0');
    if (!wall)
        return Error(kCodeNoSuchTarget);
    return ValuesOf(Ints(wall->configuration));
}

std::optional<Reply> WriteWallConfiguration(Context& c)
{
    Wall* wall = c.profile.FindWall(c.request.code.back() - '0');
    if (!wall)
        return Error(kCodeNoSuchTarget);
    std::vector<int> configuration;
    for (std::size_t i = 0; i < kWallConfigurationSize; ++i) {
        const std::optional<int> v = c.Value(i);
        if (!v)
            return Error(kCodeBadValues);
        configuration.push_back(*v);
    }
    wall->configuration = std::move(configuration);
    return Ok();
}

// Cell k of a wall: k, its first output, its rectangle, then every output.
std::optional<Reply> CellOutputs(Context& c)
{
    WallItem item;
    std::string echo;
    if (c.request.target.kind == TargetKind::Cell) {
        item = {1, c.request.target.number};
        echo = std::to_string(item.number);
    } else {
        const std::optional<WallItem> parsed = c.request.values.empty() ? std::nullopt : ParseWallItem(c.request.values[0]);
        if (!parsed)
            return Error(kCodeBadValues);
        item = *parsed;
        echo = c.request.values[0];
    }
    const Wall* wall = c.profile.FindWall(item.wallId);
    if (!wall || item.number < 1 || item.number > static_cast<int>(wall->cells.size()))
        return Error(kCodeNoSuchTarget);
    const ScreenCell& cell = wall->cells[item.number - 1];
    std::vector<std::string> v{echo};
    Append(v, std::array<int, 5>{cell.output, cell.rect.left, cell.rect.top, cell.rect.right, cell.rect.bottom});
    for (int output : cell.outputs)
        v.push_back(std::to_string(output));
    return ValuesOf(std::move(v));
}

struct SceneRef {
    Wall* wall = nullptr;
    int number = 0;
};

// The scene named by the first value; an error reply when there is none.
std::optional<Reply> FindSceneRef(Context& c, SceneRef& ref)
{
    const std::optional<WallItem> item = c.request.values.empty() ? std::nullopt : ParseWallItem(c.request.values[0]);
    if (!item)
        return Error(kCodeBadValues);
    ref = {c.profile.FindWall(item->wallId), item->number};
    if (!ref.wall)
        return Error(kCodeNoSuchTarget);
    return std::nullopt;
}

// Recalls a scene: its windows, nine values each; a lone 0 when it is absent.
std::optional<Reply> CallScene(Context& c)
{
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    auto it = ref.wall->scenes.find(ref.number);
    if (it == ref.wall->scenes.end())
        return ValuesOf({c.request.values[0], "0"});
    ref.wall->currentScene = ref.number;
    std::vector<std::string> v{c.request.values[0]};
    for (const SceneWindow& window : it->second.windows)
        Append(v, window);
    return ValuesOf(std::move(v));
}

std::optional<Reply> SceneName(Context& c)
{
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    auto it = ref.wall->scenes.find(ref.number);
    if (it == ref.wall->scenes.end())
        return Error(kCodeNoSuchTarget);
    const std::string& name = it->second.name;
    return ValuesOf({c.request.values[0], "4", "\"" + std::to_string(name.size()) + "\"" + name});
}

std::optional<Reply> WriteSceneName(Context& c)
{
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    if (c.request.values.size() < 3)
        return Error(kCodeBadValues);
    const std::string& text = c.request.values[2];
    const std::size_t quote = text.rfind('"');
    ref.wall->scenes[ref.number].name = quote == std::string::npos ? text : text.substr(quote + 1);
    return Ok();
}

// The dialog form "<SAVE,nA>" keeps the current scene's windows as scene n;
// the wall page's own form is only acknowledged.
std::optional<Reply> SaveScene(Context& c)
{
    if (c.request.values.empty() || !ParseWallItem(c.request.values[0]))
        return Ok();
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    std::vector<SceneWindow> windows;
    auto current = ref.wall->scenes.find(ref.wall->currentScene);
    if (current != ref.wall->scenes.end())
        windows = current->second.windows;
    ref.wall->scenes[ref.number].windows = std::move(windows);
    return Ok();
}

std::optional<Reply> DeleteScene(Context& c)
{
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    if (ref.wall->scenes.erase(ref.number) == 0)
        return Error(kCodeNoSuchTarget);
    if (ref.wall->currentScene == ref.number)
        ref.wall->currentScene = 0;
    return Ok();
}

std::optional<Reply> ReadNetwork(Context& c)
{
    const NetworkParameters& n = c.profile.network;
    std::vector<std::string> v;
    Append(v, n.mac);
    Append(v, n.ip);
    Append(v, n.mask);
    Append(v, n.gateway);
    return ValuesOf(std::move(v));
}

// New network parameters take effect after a restart: they are kept aside.
std::optional<Reply> WriteNetwork(Context& c)
{
    if (c.request.values.size() != kNetworkValueCount)
        return Error(kCodeBadValues);
    std::array<int, kNetworkValueCount> v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::optional<int> value = c.Value(i);
        if (!value)
            return Error(kCodeBadValues);
        v[i] = *value;
    }
    NetworkParameters& pending = c.profile.pendingNetwork;
    std::copy_n(v.begin(), 6, pending.mac.begin());
    std::copy_n(v.begin() + 6, 4, pending.ip.begin());
    std::copy_n(v.begin() + 10, 4, pending.mask.begin());
    std::copy_n(v.begin() + 14, 4, pending.gateway.begin());
    c.profile.networkWritten = true;
    return Ok();
}

std::optional<Reply> BoardMatrix(Context& c)
{
    return ValuesOf(Ints({0, c.profile.slotColumns, c.profile.slotRows}));
}

std::optional<Reply> SlotCard(Context& c)
{
    const std::optional<int> slot = c.Value(0);
    if (!slot)
        return Error(kCodeBadValues);
    const auto& slots = c.profile.slots;
    if (*slot < 1 || *slot > static_cast<int>(slots.size()))
        return Error(kCodeNoSuchTarget);
    const CardSlot& card = slots[*slot - 1];
    return ValuesOf(Ints({*slot, card.type, card.value}));
}

std::optional<Reply> DebugText(Context& c)
{
    const std::vector<std::string>* texts = nullptr;
    const Target& t = c.request.target;
    if (t.kind == TargetKind::System) {
        texts = &c.profile.debugTexts;
    } else if (t.kind == TargetKind::Input) {
        if (const InputBoard* board = c.profile.FindInput(t.number); board && board->presence != 0)
            texts = &board->debugTexts;
    } else if (t.kind == TargetKind::Output) {
        if (const OutputBoard* board = c.profile.FindOutput(t.number); board && board->presence != 0)
            texts = &board->debugTexts;
    }
    const std::optional<int> index = c.Value(0);
    if (!texts || !index || *index < 0 || *index >= static_cast<int>(texts->size()))
        return Error(kCodeNoSuchTarget);
    return TextOf((*texts)[*index]);
}

// "COUT" with the program's output size and rate: 4 when the output runs
// another resolution, 0 when they agree.
std::optional<Reply> CompareOutput(Context& c)
{
    AnswerTable* table = c.request.target.kind == TargetKind::Output ? c.Table() : nullptr;
    if (!table)
        return Error(kCodeNoSuchTarget);
    const std::optional<int> width = c.Value(0), height = c.Value(1), rate = c.Value(2);
    if (!width || !height || !rate)
        return Error(kCodeBadValues);
    const Answer& timing = (*table)["GETR"];
    auto at = [&](std::size_t i) { return i < timing.size() ? ParseInt(timing[i]) : std::nullopt; };
    const bool same = at(2) == width && at(4) == height && at(0) == rate;
    return ValuesOf(Ints({same ? 0 : 4}));
}

using Handler = std::optional<Reply> (*)(Context&);

const std::map<std::string, Handler, std::less<>>& Handlers()
{
    static const std::map<std::string, Handler, std::less<>> handlers{
        {"RMVR", Handshake},        {"RDFN", ModelAndFunction}, {"GMDS", ModeQuery},
        {"GFNS", NumberedQuery},    {"GFNU", NumberedQuery},    {"GMMG", BoardLists},
        {"GCMG", CardPresence},     {"GCHN", AloneChannels},    {"RCN1", ReadWallConfiguration},
        {"RCN2", ReadWallConfiguration}, {"WCN1", WriteWallConfiguration}, {"WCN2", WriteWallConfiguration},
        {"GOPS", CellOutputs},      {"CALL", CallScene},        {"RSCN", SceneName},
        {"WSCN", WriteSceneName},   {"SAVE", SaveScene},        {"DELE", DeleteScene},
        {"RNET", ReadNetwork},      {"WNET", WriteNetwork},     {"GBMG", BoardMatrix},
        {"RSMG", SlotCard},         {"GDRS", DebugText},        {"COUT", CompareOutput},
    };
    return handlers;
}

// Set commands whose values the matching read returns from then on.
const std::map<std::string, std::string, std::less<>>& StoredSets()
{
    static const std::map<std::string, std::string, std::less<>> pairs{
        {"SBDM", "GBDM"}, {"WTHD", "RTHD"}, {"WBDW", "RBDW"}, {"WINT", "RINT"}, {"SW4P", "GW4P"},
        {"SW9P", "GW9P"}, {"SW5P", "GW5P"}, {"WFLI", "RFLI"}, {"WLVT", "RLVT"}, {"WBLE", "RBLE"},
        {"WBDE", "RBDE"}, {"WBDT", "RBDT"}, {"WBLT", "RBLT"}, {"WMAP", "RMAP"}, {"WCMT", "RCMT"},
    };
    return pairs;
}

// Commands the processor only acknowledges.
bool IsAcknowledged(std::string_view code)
{
    static constexpr std::string_view codes[] = {
        "SALL", "SWPT", "CWPT", "SETO", "MOVC", "TCLR", "TCRY", "CRBD", "RSTF", "RSTL", "RSTC",
        "WBDP", "WLKT", "WBLV", "WLKW", "WEDI", "OPEN", "SIZE", "SHUT", "MOVZ", "SOPS", "SBGC",
        "SWDC", "WRTN", "WCTE", "WCTH", "WCTM", "WCTP", "WHUE", "WSTN", "WCMS", "WP3W", "WP3S",
        "WPM1", "WPM2", "WPM3",
    };
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

Reply AnswerOf(Context& c)
{
    const std::string& code = c.request.code;
    if (auto h = Handlers().find(code); h != Handlers().end())
        if (std::optional<Reply> reply = h->second(c))
            return *reply;

    AnswerTable* table = c.Table();
    if (c.AddressesBoard() && !table)
        return Error(kCodeNoSuchTarget);
    if (auto pair = StoredSets().find(code); pair != StoredSets().end()) {
        if (!table)
            return Error(kCodeNoSuchTarget);
        (*table)[pair->second] = c.request.values;
        return Ok();
    }
    if (IsAcknowledged(code))
        return Ok();
    if (table) {
        if (!c.request.values.empty())
            if (auto it = table->find(code + "," + c.request.values[0]); it != table->end())
                return ValuesOf(it->second);
        if (auto it = table->find(code); it != table->end())
            return ValuesOf(it->second);
    }
    return NotSupported(kCodeUnknownCommand);
}

} // namespace

std::string ReplyPrefix(const DeviceProfile& profile, const AsciiRequest& request)
{
    return profile.echoAddress && !request.address.empty() ? request.address + "," : std::string();
}

std::string AnswerAsciiRequest(DeviceProfile& profile, const AsciiRequest& request)
{
    Context context{profile, request};
    const Reply reply = AnswerOf(context);
    const std::string prefix = ReplyPrefix(profile, request);
    switch (reply.kind) {
    case Reply::Kind::Values:
        return ValuesReply(prefix, request.code, reply.values);
    case Reply::Kind::Ok:
        return OkReply(prefix);
    case Reply::Kind::Error:
        return CodeReply(prefix, "RTER", reply.code);
    case Reply::Kind::NotSupported:
        return CodeReply(prefix, "RTNS", reply.code);
    case Reply::Kind::Text:
        return TextReply(prefix, reply.text);
    }
    return CodeReply(prefix, "RTER", kCodeMalformedFrame);
}

std::string MalformedRequestReply()
{
    return CodeReply("", "RTER", kCodeMalformedFrame);
}

} // namespace procsim
