#pragma once
// What the geometry pages show and read in their edits and labels.

#include <optional>

#include "framework/String.h"

// Typed positions are held to this many picture pixels either way: far
// beyond any picture, and near enough that what the planes compute from
// them stays finite.
constexpr double kTypedPositionLimit = 100000.0;

// The number at the start of an edit's text: leading spaces skipped, up to
// the first character that cannot continue a number, 0 without one. A
// number that is not finite ("inf", "nan", or past the range of a double,
// as 310 digits are) is refused: nothing. Such a point could not be
// uploaded and would make the grid file unreadable. A finite number is held
// to kTypedPositionLimit.
std::optional<double> TextToDouble(const CString& text);
// A typed position held to kTypedPositionLimit.
double HeldTypedPosition(double value);
// The same number as the edits show it, rounded to one decimal.
std::optional<double> TypedValue(const CString& text);

// The sign an up-down arrow's step takes for x (0) and for y (1).
constexpr int kSpinAxisSign[2] = {-1, 1};

// "%.1f", as the edits show a coordinate.
CString OneDecimal(double value);

// The text over a view: "<Current output resolution>：WxH @ RHz" with the
// channel's output timing, or "No output resolution" when the width or the
// height is 0, or also the refresh rate when `refreshRequired`.
CString OutputResolutionLabel(int channel, bool refreshRequired);
