/*
 * Answers requests about identity, boards, slots, network parameters and debug texts from the
 * device profile. The handlers read their numbers through c.Value, which is empty for a missing
 * value, and return values, a text or an error code; ModelAndFunction can also return nothing to
 * pass the request on. ModeQuery works out a few answers itself and ends in NumberedQuery for the
 * rest. WriteNetwork fills only the pending parameters, so ReadNetwork goes on returning the
 * current ones.
 */
#include "command_context.h"

#include "binary_frame.h"

#include <algorithm>

namespace procsim::commands {

namespace {

// Profile-controlled list lengths are cut here so that a typo in a profile
// cannot make one reply huge.
constexpr int kMaxListedSlots = 10000;
constexpr int kNetworkValueCount = 18;
constexpr int kBoardCardQuery = 8388609;   // 0x800001

} // namespace

std::optional<Reply> Handshake(Context& c)
{
    // An empty Value equals no number, so a request without a key is refused like one with a wrong
    // key.
    if (c.Value(0) != c.profile.identity.handshakeKey)
        return Error(kCodeBadValues);
    return ValuesOf({std::to_string(c.profile.identity.version)});
}

std::optional<Reply> ModelAndFunction(Context& c)
{
    // Requests to any other target are left to the answer tables.
    if (c.request.target.kind != TargetKind::System)
        return std::nullopt;
    const Identity& id = c.profile.identity;
    // A request without values counts as query 132. Signed prints the 32-bit word as a signed
    // number, so 0xFFFFFFFF becomes -1.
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
    // Table keys join code and number with a comma: GMDS with 5 looks up "GMDS,5" and, without
    // such an entry, is answered 5, 0.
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
        // A profile may give the scene answer as it stands.
        if (query == 14 && !c.profile.system.contains("GMDS,14"))
            return ValuesOf(Ints({14, CurrentScene(c.profile, 1), CurrentScene(c.profile, 2)}));
        break;
    case TargetKind::Wall:
        if (const Wall* wall = c.profile.FindWall(c.request.target.number); wall && query == 0)
            return ValuesOf(Ints({0, wall->enabled ? 1 : 0}));
        break;
    default:
        break;
    }
    // Queries not settled above end here, including those to an unknown wall: Table gives null for
    // it, so the reply is kCodeNoSuchTarget.
    return NumberedQuery(c);
}

std::optional<Reply> BoardLists(Context& c)
{
    const DeviceProfile& p = c.profile;
    // Both counts come first so that the reader can tell where the second list starts: lists {1,
    // 2} and {7} give 2, 1, 1, 2, 7.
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
    // The slot counts cover every board of the profile (alone boards apart).
    int inputs = p.inputSlots, outputs = p.outputSlots;
    // A board beyond the declared slots raises the count: 4 slots and a board numbered 6 list six
    // inputs, since otherwise board 6 would be left out.
    for (const InputBoard& board : p.inputs)
        inputs = std::max(inputs, board.number);
    for (const OutputBoard& board : p.outputs)
        if (board.number <= kAloneBoardBase)
            outputs = std::max(outputs, board.number);
    // The clamp follows the loops, so it also cuts a count raised by a huge board number; a
    // negative count becomes 0.
    inputs = std::clamp(inputs, 0, kMaxListedSlots);
    outputs = std::clamp(outputs, 0, kMaxListedSlots);
    std::vector<std::string> v = Ints({inputs, outputs});
    // Empty slots are listed as 0 rather than skipped, because a value's position tells its slot
    // number.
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
    // Channels count from kAloneBoardBase: a present board 322 is channel 2 and, if it is the only
    // one, the reply is 1, 0, 2.
    for (const OutputBoard& board : c.profile.outputs)
        if (board.number > kAloneBoardBase && board.presence != 0)
            channels.push_back(board.number - kAloneBoardBase);
    // The profile may hold its boards in any order; the reply lists channels ascending.
    std::sort(channels.begin(), channels.end());
    std::vector<std::string> v = Ints({static_cast<long long>(channels.size()), 0});
    for (int ch : channels)
        v.push_back(std::to_string(ch));
    return ValuesOf(std::move(v));
}

std::optional<Reply> ReadNetwork(Context& c)
{
    // Six MAC values and three groups of four make 18, in the order WriteNetwork expects them.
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
    // All values are parsed into a local array first, so one bad value refuses the request and
    // leaves the earlier pending parameters whole.
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::optional<int> value = c.Value(i);
        if (!value)
            return Error(kCodeBadValues);
        v[i] = *value;
    }
    NetworkParameters& pending = c.profile.pendingNetwork;
    // Offsets 0, 6, 10 and 14 split the 18 values into MAC, address, mask and gateway.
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
    // Slots are numbered from 1 in requests and from 0 in the vector, hence the upper bound is
    // inclusive and the lookup subtracts 1.
    if (*slot < 1 || *slot > static_cast<int>(slots.size()))
        return Error(kCodeNoSuchTarget);
    const CardSlot& card = slots[*slot - 1];
    return ValuesOf(Ints({*slot, card.type, card.value}));
}

std::optional<Reply> DebugText(Context& c)
{
    // Stays null for walls and for absent boards, which then get the same error as an index out of
    // range.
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
    // Reads past the end give an empty value instead of failing. As width, height and rate are
    // known to be present here, an empty entry never matches, and a board without timing answers
    // 4.
    auto at = [&](std::size_t i) { return i < timing.size() ? ParseInt(timing[i]) : std::nullopt; };
    // The timing holds the rate at 0, the width at 2 and the height at 4, while the request sends
    // width, height, rate.
    const bool same = at(2) == width && at(4) == height && at(0) == rate;
    return ValuesOf(Ints({same ? 0 : 4}));
}

} // namespace procsim::commands
