#pragma once
// The per-channel point files of the geometry pages ("%d_4Point.txt" and
// its kind): one line "x,y" per grid point, column by column (all rows of
// column 0, then column 1, ...), numbers as a standard stream writes a
// double (6 significant digits, shortest form), beside the program.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

#include "core/FileReplace.h"
#include "framework/String.h"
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
// again (the views write it at every release). A text with a line that
// ReadPointFile would not take back as a point (one beyond
// kTypedPositionLimit, from a plane a grid file or the processor filled) is
// not written either, and told as a value out of range, once in the same way.
bool WritePointFile(const std::filesystem::path& name, std::string_view text,
                    DiskWait wait = DiskWait::UntilWritten);

// Writes the channel's plane of `planes` (one of the application's plane
// tables) to "<channel><suffix>": the text is made under lock A and the file
// written once it is free, so the caller does not hold the lock. The pages
// call it when a typed, spun or arrow-key change is applied (a held key
// writes at every step, without waiting for the disk); the views write at
// a release that moved the plane. Nothing without a plane.
void WriteChannelPointFile(CDoublePointArray** planes, int channel, const char* suffix);

// The points of the file in its order: lines of exactly two fields (runs of
// commas count as one separator, the last line may lack its line end) give a
// point, every other line is skipped, and so is one whose numbers are not
// finite ("nan", "inf", an overflow). A missing file gives none, and so do
// one larger than kPointFileLimit, refused with a message, and one with a
// coordinate beyond kTypedPositionLimit, which no edit gives: a damaged or
// hand-edited file.
std::vector<DoublePoint> ReadPointFile(const std::filesystem::path& name);

// Stores the points column by column into the plane and returns true when
// there is one for each point of the plane. Any other count (a file cut
// short, or one of another grid) changes nothing and gives false: a plane
// filled in part, or from part of a larger grid, would mix two grids.
bool AssignColumnMajor(const std::vector<DoublePoint>& points, CDoublePointArray& plane);

// What loading a page's point file into its plane came to.
enum class PointFileLoad {
    Loaded,
    // No file, or no plane to load it into.
    Missing,
    // A file that does not hold the plane's points: damaged, or of another grid.
    Refused,
    // A file too large to read.
    TooLarge,
};

// A page's point file as read, before it is stored: Loaded with its points,
// Missing, or TooLarge (told as it was refused).
struct SavedPoints {
    PointFileLoad status = PointFileLoad::Missing;
    std::vector<DoublePoint> points;
};
SavedPoints ReadSavedPoints(const std::filesystem::path& name);
// Stores read points into the plane (AssignColumnMajor) under lock A, which
// the caller holds: Loaded or Refused, Missing without a plane, or the
// status of a file that was not read.
PointFileLoad StoreSavedPoints(const SavedPoints& saved, CDoublePointArray* plane);

// What the operator is told about a load of one channel's point files that
// changed nothing there: each refused file by name, or, when none was
// refused and none loaded, that no saved points were found. Empty when
// there is nothing to tell.
CString PointFileLoadNotice(const std::vector<std::pair<PointFileLoad, std::filesystem::path>>& loads);

// Shows the notice, when there is one, in a warning box over `owner`.
void TellPointFileLoads(HWND owner, const std::vector<std::pair<PointFileLoad, std::filesystem::path>>& loads);
