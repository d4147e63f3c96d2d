#pragma once
// String-table numbers of the wall and routing texts.

#include <windows.h>

// "Command failed!"
constexpr UINT kStringCommandFailed = 284;
// "Save completed!"
constexpr UINT kStringSaveCompleted = 366;
// "No port data mapped!"
constexpr UINT kStringNoPortMapped = 381;
