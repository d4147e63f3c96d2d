#include "geometrypages/PointFile.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "core/FileReplace.h"
#include "core/FileSizeLimit.h"
#include "framework/ModuleState.h"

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

bool WritePointFile(const std::filesystem::path& name, std::string_view text)
{
    return ReplaceFileOrTell(CString(name.wstring().c_str()), text);
}

std::vector<DoublePoint> ReadPointFile(const std::filesystem::path& name)
{
    std::vector<DoublePoint> points;
    if (RefuseOversizedFile(CString(name.wstring().c_str()), kPointFileLimit))
        return points;
    std::ifstream file(name);
    std::string line;
    // A last line without its line end was cut by a write that stopped.
    while (std::getline(file, line) && !file.eof()) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        boost::split(fields, line, boost::is_any_of(","), boost::token_compress_on);
        if (fields.size() != 2)
            continue;
        const DoublePoint point{std::atof(fields[0].c_str()), std::atof(fields[1].c_str())};
        if (std::isfinite(point.x) && std::isfinite(point.y))
            points.push_back(point);
    }
    return points;
}

bool AssignColumnMajor(const std::vector<DoublePoint>& points, CDoublePointArray& plane)
{
    if (plane.PointCount() == 0 || points.size() < plane.PointCount())
        return false;
    std::size_t next = 0;
    for (int i = 0; i < plane.xDim; ++i)
        for (int j = 0; j < plane.yDim; ++j)
            plane.GetPoint(i, j) = points[next++];
    return true;
}
