#pragma once
// The band layout of a tiled projector wall, as the multi-projector blend-band
// dialog edits it: up to seven screens in one row, one column or the grids
// 2x2, 2x3 and 3x2, the middle bands B1..B7 between neighbouring screens, the
// blended totals they give, and what the dialog hands back on OK (four band
// widths per screen and each screen's origin in the total picture).
//
// Screens are numbered row-major from 0 (top left). A band lies on a width
// axis when it is a vertical strip between two columns (it shortens the total
// width) and on the height axis when it is a horizontal strip between rows.

#include <array>
#include <cstdint>

constexpr int kMPBlendScreens = 7;
constexpr int kMPBlendBands = 7;

enum class MPBlendShape { None, Row, Column, Grid2x2, Grid2x3, Grid3x2 };
enum class MPBlendAxis { Width, Height };

struct MPBlendLayout {
    MPBlendShape shape = MPBlendShape::None;
    int rows = 0;
    int columns = 0;
    int screenWidth = 0;  // W, one screen's picture
    int screenHeight = 0; // V

    int Count() const { return rows * columns; }
    // Screens along the axis: columns for the width, rows for the height.
    int ScreensAlong(MPBlendAxis axis) const { return axis == MPBlendAxis::Width ? columns : rows; }
    int ScreenSize(MPBlendAxis axis) const { return axis == MPBlendAxis::Width ? screenWidth : screenHeight; }
};

using MPBlendBands = std::array<int, kMPBlendBands>;

struct MPBlendTotals {
    int width = 0;
    int height = 0;

    int& Along(MPBlendAxis axis) { return axis == MPBlendAxis::Width ? width : height; }
};

// Outer bands of the wall, 0 for a side without one.
struct MPBlendEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The largest side of one screen's picture; a larger or a non-positive size
// (from a damaged timing record) is no projector's.
constexpr int kMPBlendLargestScreen = 16384;

// Both sizes of one screen lie in 1 .. kMPBlendLargestScreen.
bool MPBlendScreenSizeIsPlausible(const MPBlendLayout& layout);

// The layout byte holds the rows in its high four bits and the columns in
// its low four bits. Layouts other than a row, a column and the three grids,
// or of more than seven screens, have no bands (shape None).
MPBlendLayout MakeMPBlendLayout(int splitType, int screenWidth, int screenHeight);

// Middle bands the dialog shows: N - 1 for a row or column, 4 for 2x2, 7 for
// 2x3 and 3x2, none otherwise.
int MPBlendBandCount(const MPBlendLayout& layout);

// The axis band `band` (0-based) shortens.
MPBlendAxis MPBlendBandAxis(const MPBlendLayout& layout, int band);

// Middle bands from four widths per screen (left, top, right, bottom): each
// band is the right or bottom width of the screen before it. In 2x3 and 3x2
// B5..B7 all come from the first screen, as the dialog keeps them equal.
MPBlendBands MPBlendBandsFromWidths(const MPBlendLayout& layout, const int32_t (*widths)[4]);

// The blended totals the bands give: screens times screen size, less the
// bands of one line across the wall.
MPBlendTotals MPBlendTotalsFromBands(const MPBlendLayout& layout, const MPBlendBands& bands);

// The operator typed band `band`. Without the axis's "Fixed" box the total of
// that axis follows the bands of the band's line; with it the total stays and
// the next band of the line takes up the difference. In the grids the same
// band of every other line across the wall follows. True when the total
// width was recomputed.
bool MPBlendApplyBandEdit(const MPBlendLayout& layout, int band, bool fixedWidth, bool fixedHeight,
                          MPBlendBands& bands, MPBlendTotals& totals);

// The operator typed the total of an axis: it is held to screens times
// screen size and the overlap is spread evenly over the bands of that axis.
// An axis of one screen changes nothing.
void MPBlendApplyTotalEdit(const MPBlendLayout& layout, MPBlendAxis axis, MPBlendBands& bands,
                           MPBlendTotals& totals);

// The total width with a left edge band of `edge`: the bands' width (a
// negative band counted as 0) less the edge.
int MPBlendWidthWithEdge(const MPBlendLayout& layout, const MPBlendBands& bands, int edge);

// What the check before OK found: a shown middle band or a checked left or
// right edge band below 0 or as wide as a screen along its axis.
struct MPBlendBadBand {
    enum Kind { None, Middle, LeftEdge, RightEdge };
    Kind kind = None;
    int band = 0;  // 0-based, for a middle band
    int limit = 0; // the screen size it must stay below
};
MPBlendBadBand MPBlendFindBadBand(const MPBlendLayout& layout, const MPBlendBands& bands, const MPBlendEdges& edges);

// Four widths per screen: each middle band on both screens it joins, the
// edges on the outer sides of the wall; everything else 0. Screens past the
// layout get 0. A layout of one screen takes all four edges.
void MPBlendWidthsFromBands(const MPBlendLayout& layout, const MPBlendBands& bands, const MPBlendEdges& edges,
                            int32_t (*widths)[4]);

// Each screen's origin in the total picture: (vertical, horizontal), the
// screen before it along each axis plus one screen less the band between
// them. Edge bands do not move origins.
void MPBlendComputeOrigins(const MPBlendLayout& layout, const MPBlendBands& bands, int32_t (*origins)[2]);
