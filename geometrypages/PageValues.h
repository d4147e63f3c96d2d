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

// An edit's text as the operator left it, beside the text the page last
// showed in it: only an edit whose text reads differently was typed in. A
// click elsewhere leaves the others as they were shown, and the shown text
// is rounded: applying it would snap a point that has more decimals, or
// hold one that lies beyond kTypedPositionLimit. Held is a number held to
// kTypedPositionLimit where the point already lies: nothing moves, and the
// edit is to show the point again. Refused is a number that is not finite.
enum class TypedChange { Unchanged, Changed, Held, Refused };
struct TypedEdit {
    TypedChange change = TypedChange::Unchanged;
    // The typed value rounded to one decimal, when Changed.
    double value = 0.0;
};
TypedEdit ReadTypedEdit(const CString& text, const CString& shown);

// The sign an up-down arrow's step takes for x (0) and for y (1).
constexpr int kSpinAxisSign[2] = {-1, 1};

// "%.1f", as the edits show a coordinate.
CString OneDecimal(double value);

// The text over a view: "<Current output resolution>：WxH @ RHz" with the
// channel's output timing, or "No output resolution" when the width or the
// height is 0, or also the refresh rate when `refreshRequired`.
CString OutputResolutionLabel(int channel, bool refreshRequired);
