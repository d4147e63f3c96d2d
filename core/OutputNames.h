#pragma once
// How the program names an output to the operator, wherever it names one.

#include "framework/String.h"

// Output numbers above this are alone boards, named by their number less it.
constexpr int kAloneBoardBase = 320;

bool IsAloneOutput(int output);
// "Independent channel %d" (string 19001) of an alone board's output.
CString AloneOutputName(int output);
