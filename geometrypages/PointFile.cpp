#include "geometrypages/PointFile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "core/FileReplace.h"
#include "core/FileSizeLimit.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "framework/WinApp.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/PageValues.h"
#include "resources/geometry_ids.h"

namespace {

// Whether every line of `text`, in FormatPointFile's form ("x,y" and CR LF),
// is a point that ReadPointFile takes back: two finite numbers within
// kTypedPositionLimit. Checked at every write, a held arrow key's too, so
// without a string a line: a 65 x 65 plane takes about a tenth of a
// millisecond, where the reader's own line splitting took four.
bool ReadsBackWhole(std::string_view text)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        for (char separator : {',', '\r'}) {
            double value = 0;
            const auto [next, error] = std::from_chars(at, end, value);
            if (error != std::errc() || !(std::abs(value) <= kTypedPositionLimit) || next == end || *next != separator)
                return false;
            at = next + 1;
        }
        if (at == end || *at != '\n')
            return false;
        ++at;
    }
    return true;
}

} // namespace

std::filesystem::path PointFileName(int channel, const char* suffix)
{
    return std::filesystem::path(AfxGetProgramFilesFolder()) / (std::to_string(channel) + suffix);
}

std::string FormatPointFile(const CDoublePointArray& plane)
{
    std::ostringstream text;
    for (int i = 0; i < plane.xDim; ++i)
        for (int j = 0; j < plane.yDim; ++j) {
            const DoublePoint& point = plane.GetPoint(i, j);
            text << point.x << ',' << point.y << "\r\n";
        }
    return text.str();
}

bool WritePointFile(const std::filesystem::path& name, std::string_view text, DiskWait wait)
{
    const CString path(name.wstring().c_str());
    // A plane holding a point beyond what the reader takes (from a grid
    // file or the processor) would give a file the page's own "Load last"
    // refuses: the earlier file is kept instead, and the operator told that
    // a value is out of range.
    if (!ReadsBackWhole(text)) {
        TellFileRefused(path, CString(MAKEINTRESOURCE(IDS_POINT_OUT_OF_RANGE)));
        return false;
    }
    return ReplaceFileOrTell(path, text, wait);
}

void WriteChannelPointFile(CDoublePointArray** planes, int channel, const char* suffix)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    std::optional<std::string> text;
    {
        CorrectionLock lock(app);
        if (const CDoublePointArray* plane = app.GridPlane(planes, channel))
            text = FormatPointFile(*plane);
    }
    // A failure is told in a message box.
    if (text)
        WritePointFile(PointFileName(channel, suffix), *text, DiskWait::None);
}

std::vector<DoublePoint> ReadPointFile(const std::filesystem::path& name)
{
    std::vector<DoublePoint> points;
    if (RefuseOversizedFile(CString(name.wstring().c_str()), kPointFileLimit))
        return points;
    std::ifstream file(name);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        boost::split(fields, line, boost::is_any_of(","), boost::token_compress_on);
        if (fields.size() != 2)
            continue;
        const DoublePoint point{std::atof(fields[0].c_str()), std::atof(fields[1].c_str())};
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            continue;
        if (std::abs(point.x) > kTypedPositionLimit || std::abs(point.y) > kTypedPositionLimit)
            return {};
        points.push_back(point);
    }
    return points;
}

bool AssignColumnMajor(const std::vector<DoublePoint>& points, CDoublePointArray& plane)
{
    if (plane.PointCount() == 0 || points.size() != plane.PointCount())
        return false;
    std::size_t next = 0;
    for (int i = 0; i < plane.xDim; ++i)
        for (int j = 0; j < plane.yDim; ++j)
            plane.GetPoint(i, j) = points[next++];
    return true;
}

SavedPoints ReadSavedPoints(const std::filesystem::path& name)
{
    SavedPoints saved;
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error))
        return saved;
    if (RefuseOversizedFile(CString(name.wstring().c_str()), kPointFileLimit)) {
        saved.status = PointFileLoad::TooLarge;
        return saved;
    }
    saved.status = PointFileLoad::Loaded;
    saved.points = ReadPointFile(name);
    return saved;
}

PointFileLoad StoreSavedPoints(const SavedPoints& saved, CDoublePointArray* plane)
{
    if (saved.status != PointFileLoad::Loaded)
        return saved.status;
    if (!plane)
        return PointFileLoad::Missing;
    return AssignColumnMajor(saved.points, *plane) ? PointFileLoad::Loaded : PointFileLoad::Refused;
}

CString PointFileLoadNotice(const std::vector<std::pair<PointFileLoad, std::filesystem::path>>& loads)
{
    CString notice;
    // A file too large was told about as it was refused.
    bool loadedOrTold = false;
    for (const auto& [load, name] : loads) {
        loadedOrTold = loadedOrTold || load == PointFileLoad::Loaded || load == PointFileLoad::TooLarge;
        if (load != PointFileLoad::Refused)
            continue;
        CString refused;
        refused.Format(CString(MAKEINTRESOURCE(IDS_POINT_FILE_REFUSED)), name.wstring().c_str());
        notice += (notice.IsEmpty() ? L"" : L"\r\n") + refused;
    }
    if (notice.IsEmpty() && !loadedOrTold)
        notice.LoadString(IDS_NO_SAVED_POINTS);
    return notice;
}

void TellPointFileLoads(HWND owner, const std::vector<std::pair<PointFileLoad, std::filesystem::path>>& loads)
{
    const CString notice = PointFileLoadNotice(loads);
    if (!notice.IsEmpty())
        AfxShowMessageBox(owner, notice, AfxGetAppName(), MB_OK | MB_ICONWARNING);
}
