#pragma once
// The texts of the blend-curve editor's plot and tip, from the string table:
// the side's band and its two ends under the plot, the mode of the selected
// handle above it, and the tip's lines.

#include <vector>

#include "controls/MsgTipDlg.h"

// The band's name, the outer edge under the plot's left end and the inner
// side under its right end; `side` is a BlendSide.
struct CurveSideTexts {
    CString band;
    CString outerEdge;
    CString innerSide;
};
CurveSideTexts CurveSideTextsOf(int side);

// The mode line for the handle of part `code` (CurveHandleCode).
CString CurveModeText(int code);

// What the tip shows of a handle.
struct CurveTipValues {
    int paramSet = 0; // BlendParamSet
    double gain = 0;
    double p = 0;
    double gamma = 0;
    int index = 0; // 0-based
    int value = 0;
};

// The tip's lines: a heading, then mode, parameters, position and value
// with their labels in `labelColour`, the last in `lastColour`.
std::vector<_MSG_TIP> CurveTipLines(const CurveTipValues& values, COLORREF labelColour, COLORREF lastColour);
