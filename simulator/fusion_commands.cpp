/*
 * Keeps a wall's cell list in step with its layout. RemakeWallCells replaces the list with empty
 * cells for the configured grid, and SetCellOutputs then fills one cell per command. The order
 * matters: a cell can only be set if the current list already contains its number, and making the
 * grid again discards what was set.
 */
#include "fusion_commands.h"

#include <algorithm>

namespace procsim::commands {

namespace {

constexpr std::size_t kRowsField = 13;
constexpr std::size_t kColumnsField = 14;
constexpr std::size_t kFirstOutputValue = 1;
constexpr std::size_t kFurtherOutputsValue = 6;

} // namespace

void RemakeWallCells(Wall& wall)
{
    // A missing, zero or negative field counts as 0. The sign is tested before the cast, which
    // would turn a negative number into a huge one.
    const auto field = [&](std::size_t i) {
        const bool positive = i < wall.configuration.size() && wall.configuration[i] > 0;
        return positive ? static_cast<std::size_t>(wall.configuration[i]) : std::size_t{0};
    };
    // Limiting each factor first keeps the product small enough not to overflow; the product is
    // then limited again, so 30 x 20 gives 507 cells, not 600.
    const std::size_t rows = std::min(field(kRowsField), kMaxWallCells);
    const std::size_t columns = std::min(field(kColumnsField), kMaxWallCells);
    wall.cells.assign(std::min(rows * columns, kMaxWallCells), ScreenCell{});
}

std::optional<Reply> SetCellOutputs(Context& c)
{
    const std::string item = c.request.values.empty() ? std::string() : c.request.values[0];
    // The item is a cell number and a wall letter: "2A" is cell 2 of the wall with id 1.
    if (item.size() < 2 || (item.back() != 'A' && item.back() != 'B'))
        return Error(kCodeBadValues);
    const std::optional<int> number = ParseInt(item.substr(0, item.size() - 1));
    Wall* wall = c.profile.FindWall(item.back() == 'A' ? 1 : 2);
    if (!number || !wall)
        return Error(kCodeNoSuchTarget);
    if (*number < 1 || *number > static_cast<int>(wall->cells.size()))
        return Error(kCodeNoSuchTarget);
    std::array<int, 5> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<int> v = c.Value(kFirstOutputValue + i);
        if (!v)
            return Error(kCodeBadValues);
        fields[i] = *v;
    }
    // The cell is built aside and stored only at the end, so a bad value among the further outputs
    // leaves the old cell as it was.
    ScreenCell cell;
    cell.output = fields[0];
    cell.rect = {fields[1], fields[2], fields[3], fields[4]};
    if (cell.output != 0)
        cell.outputs.push_back(cell.output);
    for (std::size_t i = kFurtherOutputsValue; i < c.request.values.size(); ++i) {
        const std::optional<int> output = c.Value(i);
        if (!output)
            return Error(kCodeBadValues);
        // The first output is already in the list, so a repeat of it is skipped.
        if (*output != cell.output)
            cell.outputs.push_back(*output);
    }
    wall->cells[*number - 1] = std::move(cell);
    return Ok();
}

} // namespace procsim::commands
