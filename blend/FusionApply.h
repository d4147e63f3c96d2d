#pragma once
// What the fusion layout page sends and compares, as pure functions: the
// layout timing of "WCN1", the cell frames of "SOPS", which layouts and
// resolutions a DVI/DP input board allows, and how a resolution record
// matches the wall configuration the processor reports.

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/DeviceState.h"
#include "framework/String.h"
#include "timing/ResInfo.h"

constexpr int kWallConfigurationValues = 20;

// Pixel clock text in MHz ("148.5000" or "148") in the processor's 10 kHz
// units, rounded to the nearest unit; 0 for text without digits.
int PixelClockToDevice(const CString& pixClock);

// "WCN1": 1; refresh; the horizontal total, active, front porch, sync and
// polarity; the same vertically; pixel clock; rows; columns; 0, 0, 0, 0; 2.
std::array<int, kWallConfigurationValues> WallConfigurationValues(const stResInfo& record, int rows, int columns);

// "<SOPS,nA,port,left,top,right,bottom[,output...]>" of cell `cell` (from 0).
// The port field carries the cell's first output; a cell without one sends
// its first listed output there and the rest after the rectangle.
std::string OutputPositionFrame(int cell, int firstOutput, std::span<const int> listed, const ScreenCellRect& rect);

// An input board that offers exactly the port types DVI (8) then DP (9).
bool IsDviDpBoard(const InputPortInfo& board);
bool HasDviDpBoard(const std::map<int, InputPortInfo>& boards);

enum class SpliceModeCheck { Allowed, LayoutRefused, ResolutionRefused };
// Whether a DVI/DP board drives rows x columns screens of the record's
// active size and refresh ("1920*1080*60" under the key "2*2").
SpliceModeCheck CheckSpliceMode(const std::map<std::string, std::vector<std::string>>& table, int rows,
                                int columns, const stResInfo& record);

// True when the record's timing is the configuration's: refresh, totals,
// active sizes, porches, syncs and polarities as integers, and the clock in
// whole MHz.
bool MatchesWallConfiguration(const stResInfo& record, const WallConfiguration& configuration);
// A record of the configuration's timing; its size is the active size and
// its clock keeps the 10 kHz digits.
stResInfo ResolutionFromWallConfiguration(const WallConfiguration& configuration);

// "1920 x 1080@60HZ".
CString ResolutionLabel(const stResInfo& record);
