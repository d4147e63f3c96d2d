// The simulated processor's side of a fusion layout apply: a new layout
// ("WCN1"/"WCN2") re-makes the wall's cells, and "SOPS" gives a cell its
// outputs and rectangle, so a reconnect reads the new layout back.
#pragma once

#include "command_context.h"

namespace procsim::commands {

// Cells a layout may have; larger layouts are cut to it.
constexpr std::size_t kMaxWallCells = 507;

// Rows x columns empty cells from the wall's configuration.
void RemakeWallCells(Wall& wall);
// "SOPS,nA,first,left,top,right,bottom[,output...]".
std::optional<Reply> SetCellOutputs(Context& c);

} // namespace procsim::commands
