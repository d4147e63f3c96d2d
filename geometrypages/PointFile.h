#pragma once
// The per-channel point files of the geometry pages ("%d_4Point.txt" and
// its kind): one line "x,y" per grid point, column by column (all rows of
// column 0, then column 1, ...), numbers as a standard stream writes a
// double (6 significant digits, shortest form), beside the program.

#include <filesystem>
#include <vector>

#include "geometry/DoublePoint.h"
#include "geometry/DoublePointArray.h"

// The pages' point file suffixes.
constexpr const char* kFourPointFileSuffix = "_4Point.txt";
constexpr const char* kCurvePointFileSuffix = "_CurvePoint.txt";
constexpr const char* kDensityPointFileSuffix = "_Density.txt";

// "<channel><suffix>" in the folder of the program's files, e.g.
// "0_4Point.txt" there.
std::filesystem::path PointFileName(int channel, const char* suffix);

// Rewrites the file with every point of the plane; false when it cannot be
// created.
bool WritePointFile(const std::filesystem::path& name, const CDoublePointArray& plane);

// The points of the file in its order: lines of exactly two fields (runs of
// commas count as one separator) give a point, every other line is skipped,
// and so is one whose numbers are not finite ("nan", "inf", an overflow).
// A missing file gives none, and so does one larger than kPointFileLimit,
// refused with a message.
std::vector<DoublePoint> ReadPointFile(const std::filesystem::path& name);

// Stores the points column by column into the plane until the points or the
// plane run out; other points keep their values.
void AssignColumnMajor(const std::vector<DoublePoint>& points, CDoublePointArray& plane);
