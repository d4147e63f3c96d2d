#pragma once
// The per-channel point files of the geometry pages ("%d_4Point.txt" and
// its kind): one line "x,y" per grid point, column by column (all rows of
// column 0, then column 1, ...), numbers as a standard stream writes a
// double (6 significant digits, shortest form), beside the program.

#include <filesystem>
#include <string>
#include <string_view>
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

// The file's text for every point of the plane, lines ending in CR LF.
std::string FormatPointFile(const CDoublePointArray& plane);

// Replaces the file with `text` whole (a temporary file and a rename), so a
// write that stops part way keeps the earlier file; false when it could not
// be written, which the operator is told once until the file is written
// again (the views write it at every release).
bool WritePointFile(const std::filesystem::path& name, std::string_view text);

// The points of the file in its order: lines of exactly two fields (runs of
// commas count as one separator) give a point, every other line is skipped,
// and so is one whose numbers are not finite ("nan", "inf", an overflow),
// and a last line without its line end (a cut file). A missing file gives
// none, and so does one larger than kPointFileLimit, refused with a message.
std::vector<DoublePoint> ReadPointFile(const std::filesystem::path& name);

// Stores the points column by column into the plane, surplus points
// ignored, and returns true. Fewer points than the plane has (a file cut
// short, or one of a smaller grid) change nothing and give false: a plane
// filled in part would mix two grids.
bool AssignColumnMajor(const std::vector<DoublePoint>& points, CDoublePointArray& plane);
