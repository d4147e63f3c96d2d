// The black-level writes of an output board that its reads report back:
// "WBLV" sets the thirteen zone offsets of one segment ("RBLV" with the
// segment), "WLKT" the two widths of one light-leakage band ("RLKT").
#include "command_context.h"

namespace procsim::commands {

namespace {

constexpr std::size_t kZones = 13;
constexpr int kSegments = 9;
constexpr int kLeakSides = 4;
constexpr std::size_t kLeakValues = 8;

// Every value of the request as a number, or nothing when one is not.
std::optional<std::vector<int>> Numbers(Context& c)
{
    std::vector<int> numbers;
    for (std::size_t i = 0; i < c.request.values.size(); ++i) {
        const std::optional<int> value = c.Value(i);
        if (!value)
            return std::nullopt;
        numbers.push_back(*value);
    }
    return numbers;
}

} // namespace

std::optional<Reply> WriteZoneLevels(Context& c)
{
    AnswerTable* table = c.Table();
    if (!table)
        return Error(kCodeNoSuchTarget);
    const std::optional<std::vector<int>> values = Numbers(c);
    if (!values || values->size() != kZones + 1 || values->back() < 0 || values->back() >= kSegments)
        return Error(kCodeBadValues);
    (*table)["RBLV," + std::to_string(values->back())] = Ints(std::vector<int>(values->begin(), values->end() - 1));
    return Ok();
}

std::optional<Reply> WriteLeakWidths(Context& c)
{
    AnswerTable* table = c.Table();
    if (!table)
        return Error(kCodeNoSuchTarget);
    const std::optional<std::vector<int>> values = Numbers(c);
    if (!values || values->size() != 3 || (*values)[0] < 0 || (*values)[0] >= kLeakSides)
        return Error(kCodeBadValues);
    Answer& widths = (*table)["RLKT"];
    if (widths.size() != kLeakValues)
        widths = Zeros(kLeakValues);
    const std::size_t side = static_cast<std::size_t>((*values)[0]);
    widths[2 * side] = std::to_string((*values)[1]);
    widths[2 * side + 1] = std::to_string((*values)[2]);
    return Ok();
}

} // namespace procsim::commands
