#pragma once
// String-table numbers of the device readers' texts.

#include <windows.h>

// "Unknown Port"
constexpr UINT kStringUnknownPort = 162;
// "Port", after a port-type name
constexpr UINT kStringPortSuffix = 163;
// "There is a communication problem! ..." after the failed boards
constexpr UINT kStringReplugBoards = 258;
// "Input board %d ", "Output board %d ": a board the channel read failed on
constexpr UINT kStringFailedInputBoard = 18930;
constexpr UINT kStringFailedOutputBoard = 18931;
// "Missing input board"
constexpr UINT kStringNoInputBoard = 335;
// "Output board missing"
constexpr UINT kStringNoOutputBoard = 337;
// "Error! Failed to read device information"
constexpr UINT kStringDeviceInfoFailed = 342;
