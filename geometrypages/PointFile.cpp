#include "geometrypages/PointFile.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "core/FileSizeLimit.h"
#include "framework/ModuleState.h"

std::filesystem::path PointFileName(int channel, const char* suffix)
{
    return std::filesystem::path(AfxGetProgramFilesFolder()) / (std::to_string(channel) + suffix);
}

bool WritePointFile(const std::filesystem::path& name, const CDoublePointArray& plane)
{
    std::ofstream file(name, std::ios::out | std::ios::trunc);
    if (!file)
        return false;
    for (int i = 0; i < plane.xDim; ++i)
        for (int j = 0; j < plane.yDim; ++j) {
            const DoublePoint& point = plane.GetPoint(i, j);
            file << point.x << ',' << point.y << '\n';
        }
    return static_cast<bool>(file);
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
        if (std::isfinite(point.x) && std::isfinite(point.y))
            points.push_back(point);
    }
    return points;
}

void AssignColumnMajor(const std::vector<DoublePoint>& points, CDoublePointArray& plane)
{
    std::size_t next = 0;
    for (int i = 0; i < plane.xDim; ++i)
        for (int j = 0; j < plane.yDim; ++j) {
            if (next == points.size())
                return;
            plane.GetPoint(i, j) = points[next++];
        }
}
