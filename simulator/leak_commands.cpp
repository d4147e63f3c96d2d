// The light-leakage points of an output board: "GLKL" gives the point count
// of each side, "RLKW" reads a block of widths and "WLKW" writes one.
#include "command_context.h"

namespace procsim::commands {

namespace {

constexpr int kSides = 4;
constexpr int kMostBlockPoints = 256;

// Gives null when the request addresses something other than an output, when the number is
// unknown, or when the board's presence is 0. The three commands below all answer that with
// kCodeNoSuchTarget.
OutputBoard* AddressedOutput(Context& c)
{
    if (c.request.target.kind != TargetKind::Output)
        return nullptr;
    OutputBoard* board = c.profile.FindOutput(c.request.target.number);
    return board && board->presence != 0 ? board : nullptr;
}

// Side, first point and count of a block that lies within the side's points.
struct Block {
    int side = 0, first = 0, count = 0;
};

std::optional<Block> BlockOf(Context& c, const OutputBoard& board)
{
    const std::optional<int> side = c.Value(0), first = c.Value(1), count = c.Value(2);
    // The side has to be checked before it is used as an index in the next test.
    if (!side || !first || !count || *side < 0 || *side >= kSides || *first < 0 || *count < 1 ||
        *count > kMostBlockPoints)
        return std::nullopt;
    // A block may end exactly at the last point: with 300 points, first 200 and count 100 fit,
    // count 101 does not. A side without points refuses every block, as the count is at least 1.
    if (*first + *count > static_cast<int>(board.leakWidths[*side].size()))
        return std::nullopt;
    return Block {*side, *first, *count};
}

} // namespace

std::optional<Reply> LeakPointCounts(Context& c)
{
    OutputBoard* board = AddressedOutput(c);
    if (!board)
        return Error(kCodeNoSuchTarget);
    std::vector<std::string> counts;
    // One count per side in side order, with 0 for a side that has no points.
    for (const std::vector<int>& widths : board->leakWidths)
        counts.push_back(std::to_string(widths.size()));
    return ValuesOf(counts);
}

std::optional<Reply> ReadLeakPoints(Context& c)
{
    OutputBoard* board = AddressedOutput(c);
    if (!board)
        return Error(kCodeNoSuchTarget);
    const std::optional<Block> block = BlockOf(c, *board);
    if (!block)
        return Error(kCodeBadValues);
    // The reply repeats side, first and count before the widths, so a block of 10 points returns
    // 13 values.
    std::vector<std::string> values {
        std::to_string(block->side), std::to_string(block->first), std::to_string(block->count)};
    for (int i = 0; i < block->count; ++i)
        values.push_back(std::to_string(board->leakWidths[block->side][block->first + i]));
    return ValuesOf(values);
}

std::optional<Reply> WriteLeakPoints(Context& c)
{
    OutputBoard* board = AddressedOutput(c);
    if (!board)
        return Error(kCodeNoSuchTarget);
    const std::optional<Block> block = BlockOf(c, *board);
    // The number of widths must match the count exactly; missing or surplus values are refused.
    if (!block || c.request.values.size() != static_cast<size_t>(3 + block->count))
        return Error(kCodeBadValues);
    // All widths are read before any is stored, so a bad one leaves the side unchanged.
    std::vector<int> widths;
    for (int i = 0; i < block->count; ++i) {
        const std::optional<int> width = c.Value(3 + i);
        if (!width)
            return Error(kCodeBadValues);
        widths.push_back(*width);
    }
    // Overwrites existing points only; BlockOf has checked the range, and the side keeps its
    // length.
    std::copy(widths.begin(), widths.end(), board->leakWidths[block->side].begin() + block->first);
    return Ok();
}

} // namespace procsim::commands
