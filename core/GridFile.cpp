// Geometry grid files: a header of eleven number lines, then the first
// channel's four planes, each after a title line, row by row.

#include <array>
#include <cmath>
#include <cwchar>
#include <memory>
#include <optional>

#include "core/FileReplace.h"
#include "core/FileSizeLimit.h"
#include "core/QUADRELLEApp.h"
#include "framework/Encoding.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "geometry/DeviceGridCoordinate.h"
#include "geometry/RegularGrid.h"

namespace {

constexpr const wchar_t* kSectionTitles[] = {
    L"---------- 4Points Record ----------",
    L"---------- CurvePoints Record ----------",
    L"---------- DensityPoints Record ----------",
    L"---------- ComplexCurvePoints Record ----------",
};
constexpr int kSectionCount = 4;
// The multi-point section, whose points go to the boards' flash.
constexpr int kMultiPointSection = 3;
// "Failed to read coordinate value!", as the multi-point grid file's reader says it.
constexpr UINT kStringCoordinateFailed = 360;

using SectionPlanes = std::array<std::unique_ptr<CDoublePointArray>, kSectionCount>;

// Why a file is refused: its form (the number line rule throws the same
// int), or a multi-point coordinate the flash cannot store, thrown as itself.
enum class ReadFailure { Format, Coordinate };

[[noreturn]] void ThrowFormatError() { throw static_cast<int>(CArchiveException::badSchema); }

// Whether a point of `section` is one the reader takes back: a finite
// number, and in the multi-point section one every board's flash can store.
bool ReadsBack(int section, const DoublePoint& point)
{
    if (section == kMultiPointSection)
        return FlashStores(point);
    return std::isfinite(point.x) && std::isfinite(point.y);
}

int ReadIntLine(CQUADRELLEApp& app, CStdioFile& file)
{
    CString line;
    app.ReadGridNumberLine(file, line);
    return static_cast<int>(std::wcstol(line.GetString(), nullptr, 10));
}

// A number that overflows (the rule lets "1e999" through) is a format error.
double ReadDoubleLine(CQUADRELLEApp& app, CStdioFile& file)
{
    CString line;
    app.ReadGridNumberLine(file, line);
    const double value = std::wcstod(line.GetString(), nullptr);
    if (!std::isfinite(value))
        ThrowFormatError();
    return value;
}

// The two numbers of a point line of `section`; fewer than two, or one that
// overflows, is a format error.
DoublePoint ReadPointLine(CQUADRELLEApp& app, CStdioFile& file, int section)
{
    CString line;
    app.ReadGridNumberLine(file, line);
    const wchar_t* cursor = line.GetString();
    double values[2];
    for (double& value : values) {
        wchar_t* end = nullptr;
        value = std::wcstod(cursor, &end);
        if (end == cursor || !std::isfinite(value))
            ThrowFormatError();
        cursor = end;
    }
    const DoublePoint point(values[0], values[1]);
    if (!ReadsBack(section, point))
        throw ReadFailure::Coordinate;
    return point;
}

void ReadHeader(CQUADRELLEApp& app, CStdioFile& file, GridParams& record)
{
    record.type = ReadIntLine(app, file);
    record.rows = ReadIntLine(app, file);
    record.columns = ReadIntLine(app, file);
    int sizes[4];
    for (int& size : sizes)
        size = ReadIntLine(app, file);
    const bool forward = record.type == 0;
    record.inputWidth = sizes[forward ? 0 : 2];
    record.inputHeight = sizes[forward ? 1 : 3];
    record.outputWidth = sizes[forward ? 2 : 0];
    record.outputHeight = sizes[forward ? 3 : 1];
    for (double* scale : {&record.scaleX, &record.scaleY, &record.scale3, &record.scale4})
        *scale = ReadDoubleLine(app, file);
}

bool IsValidHeader(const GridParams& record)
{
    return IsSupportedGridDimension(record.rows) && IsSupportedGridDimension(record.columns) &&
           record.inputWidth > 0 && record.inputHeight > 0 && record.outputWidth > 0 && record.outputHeight > 0;
}

SectionPlanes ReadSections(CQUADRELLEApp& app, CStdioFile& file, const GridParams& record)
{
    SectionPlanes planes;
    for (int section = 0; section < kSectionCount; ++section) {
        CString title;
        file.ReadString(title);
        auto& plane = planes[section];
        plane = std::make_unique<CDoublePointArray>(record.columns, record.rows);
        for (int row = 0; row < record.rows; ++row)
            for (int column = 0; column < record.columns; ++column)
                plane->GetPoint(column, row) = ReadPointLine(app, file, section);
    }
    return planes;
}

void ShowRefusedFile(const CString& path, ReadFailure failure)
{
    const CString text = failure == ReadFailure::Coordinate ? CString(MAKEINTRESOURCE(kStringCoordinateFailed))
                                                            : path + L" is an invalid geometry grid file.";
    AfxShowMessageBox(nullptr, text, L"Kestrovan Warp", MB_OK | MB_ICONERROR);
}

} // namespace

void CQUADRELLEApp::SaveGridFile(const CString& path, const GridParams& record)
{
    CString text;
    auto writeLine = [&text](const CString& line) { text += line + L"\r\n"; };
    auto writeInt = [&writeLine](int value) {
        CString line;
        line.Format(L"%d", value);
        writeLine(line);
    };
    writeInt(record.type);
    writeInt(record.rows);
    writeInt(record.columns);
    const bool forward = record.type == 0;
    const int first[2] = {record.inputWidth, record.inputHeight};
    const int second[2] = {record.outputWidth, record.outputHeight};
    for (int size : {forward ? first[0] : second[0], forward ? first[1] : second[1], forward ? second[0] : first[0],
                     forward ? second[1] : first[1]})
        writeInt(size);
    for (double scale : {record.scaleX, record.scaleY, record.scale3, record.scale4}) {
        CString line;
        line.Format(L"%.9f", scale);
        writeLine(line);
    }

    const CSize grid = GetGridSize();
    CDoublePointArray* const planes[kSectionCount] = {GridPlane(m_fourPointGrids, 0), GridPlane(m_curveGrids, 0),
                                                      GridPlane(m_densityGrids, 0), GridPlane(m_multiPointGrids, 0)};
    for (int section = 0; section < kSectionCount; ++section) {
        writeLine(kSectionTitles[section]);
        CDoublePointArray* plane = planes[section];
        for (int row = 0; row < grid.cy; ++row) {
            for (int column = 0; column < grid.cx; ++column) {
                // A smaller plane (the multi-point one) has no point here:
                // the regular position stands in.
                const bool inside = plane && column < plane->xDim && row < plane->yDim;
                const DoublePoint point = inside ? plane->GetPoint(column, row) : GridPointToPixel(column, row);
                // The reader refuses such a point, and with it the whole
                // file at the next start: the earlier file is kept instead.
                if (!ReadsBack(section, point)) {
                    TellFileRefused(path);
                    return;
                }
                CString line;
                line.Format(L"%14.9f\t%14.9f", point.x, point.y);
                writeLine(line);
            }
        }
    }
    // Written whole or not at all: a write that fails part way leaves the
    // earlier file, which the next start can still load, and says so.
    const CStringA bytes = Encoding::ToUtf8(text);
    ReplaceFileOrTell(path, std::string_view(bytes.GetString(), static_cast<size_t>(bytes.GetLength())));
}

bool CQUADRELLEApp::LoadGridFile(const CString& path, GridParams* record)
{
    if (RefuseOversizedFile(path, kGridFileLimit))
        return false;
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText))
        return false;
    GridParams loaded = *record;
    SectionPlanes planes;
    std::optional<ReadFailure> failure;
    try {
        ReadHeader(*this, file, loaded);
        if (!IsValidHeader(loaded))
            ThrowFormatError();
        planes = ReadSections(*this, file, loaded);
    } catch (int) {
        failure = ReadFailure::Format;
    } catch (ReadFailure refused) {
        failure = refused;
    } catch (CException* error) {
        // A read error of the file itself.
        error->Delete();
        failure = ReadFailure::Format;
    }
    // A file only read: nothing to flush, and no error worth a throw.
    file.Abort();
    if (failure) {
        ShowRefusedFile(path, *failure);
        return false;
    }

    // The multi-point planes take the geometry grid's size, so the record's
    // multi-point dimensions follow them.
    loaded.multiPointColumns = loaded.columns;
    loaded.multiPointRows = loaded.rows;
    LockCorrection();
    FreeGridTables();
    *record = loaded;
    m_builtGridParams = loaded;
    CDoublePointArray** const tables[kSectionCount] = {m_fourPointGrids, m_curveGrids, m_densityGrids,
                                                       m_multiPointGrids};
    for (int section = 0; section < kSectionCount; ++section)
        tables[section][0] = planes[section].release();
    // The other channels' planes start empty, each made when first used.
    DeferGridPlanes(loaded, false);
    m_pRegularGrid = new CDoublePointArray(loaded.columns, loaded.rows);
    UnlockCorrection();
    return true;
}
