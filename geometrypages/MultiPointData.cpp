/*
 * Saves one channel's multi-point grid as a text file and loads it back. Saving builds the text
 * from the plane under lock A and replaces the file once the lock is released. Loading runs
 * through the size limit, the raw text, the lines, the header, the resolutions, the grid size and
 * the points, and a check that fails there ends it before the page is touched. Only then is the
 * page resampled to the file's size, the plane filled under the lock and the recompute requested.
 */
#include "geometrypages/MultiPointData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/FileReplace.h"
#include "core/FileSizeLimit.h"
#include "core/QUADRELLEApp.h"
#include "framework/MessageBox.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/DeviceGridTransfer.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDComplexCurveView.h"
#include "geometrypages/MultiPointLine.h"
#include "geometrypages/MultiPointSpread.h"
#include "resources/geometry_ids.h"

namespace {

// Eight lines of magic, version and sizes plus two title lines, so the first point is at index 10.
// This must match what FormatMultiPointFile writes.
constexpr int kHeaderLines = 10;

// False when the file does not open, cannot be read to its end (a read that
// fails is no end of the file) or holds more than `limit` bytes.
bool ReadWholeFile(const CString& path, std::uint64_t limit, std::string& text)
{
    FILE* file = _wfopen(path, L"rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t count;
    // Reading stops once the text has passed the limit, so it holds at most `limit` plus one
    // buffer of 65536 bytes, however long the file is. The bytes are appended: pass `text` in
    // empty.
    while (text.size() <= limit && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, count);
    // Asked before fclose, after which the stream can no longer be queried.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed && text.size() <= limit;
}

void AppendLine(std::string& text, const char* line)
{
    text += line;
    text += "\r\n";
}

void AppendNumber(std::string& text, int value)
{
    AppendLine(text, std::to_string(value).c_str());
}

} // namespace

std::string FormatMultiPointFile(const GridParams& params, int channel, const CDoublePointArray& plane)
{
    // The header, then lines of two fields of 14 characters for a picture's coordinates.
    constexpr std::size_t kHeaderBytes = 128;
    // Two fields, the tab and CR LF: 31 bytes. A 65 x 65 plane reserves 128 + 4225 * 31 = 131103
    // bytes; wider numbers only make the string grow.
    constexpr std::size_t kPointLineBytes = 2 * 14 + 3;
    std::string text;
    text.reserve(kHeaderBytes + plane.PointCount() * kPointLineBytes);
    AppendLine(text, kMultiPointFileMagic);
    AppendNumber(text, kMultiPointFileVersion);
    AppendNumber(text, params.inputWidth);
    AppendNumber(text, params.inputHeight);
    AppendNumber(text, params.outputWidth);
    AppendNumber(text, params.outputHeight);
    AppendNumber(text, plane.xDim);
    AppendNumber(text, plane.yDim);
    AppendLine(text, "----------MultiPoint----------");
    // The channel is counted from 1 here. ParseMultiPointHeader does not read this line, so a file
    // saved from one channel loads into another.
    AppendLine(text, ("----------Channel" + std::to_string(channel + 1) + "----------").c_str());
    for (int j = 0; j < plane.yDim; ++j)
        for (int i = 0; i < plane.xDim; ++i)
            AppendMultiPointLine(text, plane.GetPoint(i, j));
    return text;
}

// Blank lines are kept, because the points are found by line number. A last line without a line
// end still counts, while a line end at the very end of the text adds no empty line: "a\r\n\r\nb"
// gives "a", "" and "b".
std::vector<std::string> SplitFileLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

MultiPointFileContents ParseMultiPointHeader(const std::vector<std::string>& lines)
{
    MultiPointFileContents contents;
    auto number = [&lines](size_t index) { return index < lines.size() ? std::atoi(lines[index].c_str()) : 0; };
    // Returns with the initial WrongFormat. Past this point the sizes are taken unchecked, and a
    // missing line reads as 0, so the caller has to test them before use.
    if (lines.size() < 2 || lines[0] != kMultiPointFileMagic || number(1) != kMultiPointFileVersion)
        return contents;
    contents.inputWidth = number(2);
    contents.inputHeight = number(3);
    contents.outputWidth = number(4);
    contents.outputHeight = number(5);
    contents.columns = number(6);
    contents.rows = number(7);
    contents.status = MultiPointFileContents::Status::Ok;
    return contents;
}

void ParseMultiPointPoints(const std::vector<std::string>& lines, MultiPointFileContents& contents)
{
    contents.points.clear();
    // Needs sizes already checked: a negative one would turn into a huge count in the cast.
    const size_t count = static_cast<size_t>(contents.columns) * static_cast<size_t>(contents.rows);
    for (size_t k = 0; k < count; ++k) {
        // Point (i, j) is at j * columns + i after the header: with 9 columns, point (2, 1) is k =
        // 11 and line index 21.
        const size_t index = kHeaderLines + k;
        const std::string line = index < lines.size() ? lines[index] : std::string();
        char* end = nullptr;
        const char* text = line.c_str();
        const size_t first = line.find_first_not_of(" \t\n");
        const size_t gap = first == std::string::npos ? std::string::npos : line.find_first_of(" \t\n", first);
        const size_t second = gap == std::string::npos ? std::string::npos : line.find_first_not_of(" \t\n", gap);
        // The searches pass npos on, so this one test catches a missing line, a blank one and one
        // with a single field. In two spaces, "1.5", a tab, two spaces and "2.0", first is 2, gap
        // 5 and second 8.
        if (second == std::string::npos) {
            contents.status = MultiPointFileContents::Status::MissingPoint;
            return;
        }
        const double x = std::strtod(text + first, &end);
        const double y = std::strtod(text + second, &end);
        // "nan", "inf", an overflow or a number no board's flash can store
        // is no coordinate.
        if (!FlashStores(x) || !FlashStores(y)) {
            contents.status = MultiPointFileContents::Status::MissingPoint;
            return;
        }
        contents.points.push_back(DoublePoint{x, y});
    }
}

bool CMultiPointData::Write(int channel, const CString& path, WriteFailure failure, DiskWait wait)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    std::string text;
    {
        CorrectionLock lock(app);
        const CDoublePointArray* plane = app.GridPlane(app.m_multiPointGrids, channel);
        if (!plane)
            return false;
        text = FormatMultiPointFile(app.m_gridParams, channel, *plane);
    }
    return failure == WriteFailure::Told ? ReplaceFileOrTell(path, text, wait) : ReplaceFileContents(path, text, wait);
}

void CMultiPointData::Read(CKDComplexCurveDialog& page, int channel, const CString& path)
{
    if (RefuseOversizedFile(path, kMultiPointFileLimit))
        return;
    std::string text;
    if (!ReadWholeFile(path, kMultiPointFileLimit, text)) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_GRID_FILE_OPEN_FAILED)), MB_OK);
        return;
    }
    const std::vector<std::string> lines = SplitFileLines(text);
    MultiPointFileContents contents = ParseMultiPointHeader(lines);
    if (contents.status != MultiPointFileContents::Status::Ok) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_GRID_FILE_WRONG_FORMAT)), MB_OK);
        return;
    }
    CQUADRELLEApp& app = *GetQuadrelleApp();
    const GridParams params = app.m_gridParams;
    if (contents.inputWidth != params.inputWidth || contents.inputHeight != params.inputHeight ||
        contents.outputWidth != params.outputWidth || contents.outputHeight != params.outputHeight) {
        CString message;
        // The literal is split after \xFF0C because a hex escape swallows the hex digits that
        // follow, and the C of "Current" is one.
        message.Format(L"Mismatched input and output resolution!\nReading input resolution\xFF1A%dx%d\xFF0C"
                       L"Current input resolution\xFF1A%dx%d;\nReading output resolution\xFF1A%dx%d\xFF0C"
                       L"Current output resolution\xFF1A%dx%d",
                       contents.inputWidth, contents.inputHeight, params.inputWidth, params.inputHeight,
                       contents.outputWidth, contents.outputHeight, params.outputWidth, params.outputHeight);
        AfxMessageBox(message, MB_ICONINFORMATION);
        return;
    }
    // Reads the page's size when called: after the resample below it tells the size the page ended
    // with.
    auto reportSizeMismatch = [&]() {
        CString message;
        message.Format(L"Mismatched grid lines!\nReading grid\xFF1A%dx%d\xFF0C" L"Current grid\xFF1A%dx%d",
                       contents.columns, contents.rows, page.GetColumns(), page.GetRows());
        AfxMessageBox(message, MB_ICONINFORMATION);
    };
    // Only the sizes the page can reach are taken; the page is not resampled for another.
    if (!IsMultiPointSize(contents.columns) || !IsMultiPointSize(contents.rows)) {
        reportSizeMismatch();
        return;
    }
    ParseMultiPointPoints(lines, contents);
    if (contents.status != MultiPointFileContents::Status::Ok) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_GRID_FILE_POINT_FAILED)), MB_ICONERROR);
        return;
    }
    // Takes rows before columns. The size is tested afterwards because the page may not have
    // reached it, and the points fit only a plane of exactly that size.
    page.ResampleToGridSize(contents.rows, contents.columns);
    if (page.GetColumns() != contents.columns || page.GetRows() != contents.rows) {
        reportSizeMismatch();
        return;
    }
    {
        CorrectionLock lock(app);
        CDoublePointArray* plane = app.GridPlane(app.m_multiPointGrids, channel);
        // Tested again under the lock, since the copy below writes columns x rows points into this
        // plane.
        if (!plane || plane->xDim != contents.columns || plane->yDim != contents.rows)
            return;
        for (int j = 0; j < contents.rows; ++j)
            for (int i = 0; i < contents.columns; ++i)
                plane->GetPoint(i, j) = contents.points[static_cast<size_t>(j) * contents.columns + i];
    }
    if (CKDComplexCurveView* view = page.GetView())
        view->Refresh();
    RaiseCorrectionRequest(app, kRequestRecompute);
    // In the writer's own form; quietly, as the file just read holds these
    // points already.
    Write(channel, path);
    if (CKDComplexCurveView* view = page.GetView())
        view->Invalidate();
    AfxMessageBox(CString(MAKEINTRESOURCE(IDS_GRID_FILE_LOADED)), MB_OK);
}
