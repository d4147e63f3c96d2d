#pragma once
// Multi-point grid files (.grid): one channel's multi-point grid as text
// with the resolutions and the grid size it was made for. Lines end in
// CR LF; points run row by row as "%14.9f\t%14.9f".

#include <string>
#include <vector>

#include "core/FileReplace.h"
#include "framework/String.h"
#include "geometry/DoublePoint.h"
#include "geometry/DoublePointArray.h"
#include "geometry/GridParams.h"

class CKDComplexCurveDialog;

constexpr const char* kMultiPointFileMagic = "TZQ71X";
constexpr int kMultiPointFileVersion = 62665;

// The file's text for a plane (its own size) and the record's resolutions.
std::string FormatMultiPointFile(const GridParams& params, int channel, const CDoublePointArray& plane);

// A file as read: its header, and its points once the header passed.
struct MultiPointFileContents {
    enum class Status { Ok, WrongFormat, MissingPoint };
    Status status = Status::WrongFormat;
    int inputWidth = 0;
    int inputHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    int columns = 0;
    int rows = 0;
    std::vector<DoublePoint> points; // row by row; complete only with Ok
};

// Lines with their line ends removed, in file order.
std::vector<std::string> SplitFileLines(const std::string& text);
// The header lines 1 to 8; points are not read.
MultiPointFileContents ParseMultiPointHeader(const std::vector<std::string>& lines);
// Reads the columns x rows points after the header into `contents`; a line
// without two finite numbers within kDeviceGridCoordinateLimit is a missing
// point.
void ParseMultiPointPoints(const std::vector<std::string>& lines, MultiPointFileContents& contents);

// Who tells the operator about a file that could not be written: the
// caller (the page's "Save grid data" says how its save went), or the
// writer, for a file written without being asked (once until it is written
// again; core/FileReplace.h).
enum class WriteFailure { Returned, Told };

class CMultiPointData {
public:
    // Writes the channel's multi-point plane, whole or not at all: false, with
    // the earlier file kept, when it cannot be written. The plane is read
    // under lock A and written after it: the caller does not hold the lock.
    bool Write(int channel, const CString& path, WriteFailure failure = WriteFailure::Returned,
               DiskWait wait = DiskWait::UntilWritten);
    // Reads a file into the current channel's plane and tells the outcome
    // in a message box. A refused file leaves the page as it was.
    void Read(CKDComplexCurveDialog& page, int channel, const CString& path);
};
