#pragma once
// Board numbers above 320 are alone boards; the processor addresses them by
// the number minus 320.

constexpr int kAloneBoardThreshold = 320;

constexpr int NormalizeAloneBoard(int board)
{
    return board > kAloneBoardThreshold ? board - kAloneBoardThreshold : board;
}
