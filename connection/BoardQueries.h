#pragma once
// The six per-board reads of the device information dialog. Each asks one
// board through the main sender: the system board without an address, an
// input board in the block-flag input form, an output board in the
// block-flag output form (routed above board 320).

// The board classes the queries take.
constexpr int kBoardClassSystem = 1;
constexpr int kBoardClassInput = 4;
constexpr int kBoardClassOutput = 5;

// Value 0 of the answer, or -1 when the exchange failed. The function code
// is asked with the value 192 on the system board only.
int ReadBoardFunctionCode(int board, int boardClass);
int ReadBoardId(int board, int boardClass);
int ReadBoardInitStatus(int board, int boardClass);
int ReadBoardRunStatus(int board, int boardClass);
// Values 0 to 2 of the answer into the out-parameters, which the caller
// presets; a failed exchange leaves them. Returns 0, or -1 on failure.
int ReadBoardVersion(int board, int boardClass, int* fpga, int* firmware, int* firmwareNumber);
// Values 0 and 1 of the answer, as ReadBoardVersion.
int ReadBoardDate(int board, int boardClass, int* first, int* second);
