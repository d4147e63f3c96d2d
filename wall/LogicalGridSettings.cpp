/*
 * Stores each sub-screen's grid counts, and the wall they were set on, as texts in one section of
 * the settings file. Each read opens the file afresh, so nothing is cached between calls. A file
 * that cannot be read gives empty texts.
 */
#include "wall/LogicalGridSettings.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/DeviceState.h"
#include "core/SettingsFile.h"
#include "core/SettingsText.h"
#include "core/StartupFiles.h"

namespace {

constexpr const char* kSection = "LOGICSUBSCREEN";

} // namespace

LogicalGridTexts ReadLogicalGridTexts()
{
    LogicalGridTexts texts;
    const std::optional<std::string> file = ReadSettingsFileOrTell(GetSettingsFilePath());
    if (!file)
        return texts;
    const std::pair<const char*, std::string*> keys[] = {
        {"cols1", &texts.columns1},
        {"rows1", &texts.rows1},
        {"rows2", &texts.rows2},
        {"cols2", &texts.columns2},
    };
    // The array order decides what is lost: with cols1 and rows1 stored but rows2 missing, cols2
    // stays empty even if the file has it.
    for (const auto& [key, text] : keys) {
        const std::optional<std::string> value = FindSettingsValue(*file, kSection, key);
        if (!value)
            break;
        *text = *value;
    }
    return texts;
}

std::string ReadLogicalGridWall(int subScreen)
{
    const std::optional<std::string> file = ReadSettingsFile(GetSettingsFilePath());
    if (!file)
        return std::string();
    return FindSettingsValue(*file, kSection, subScreen == 0 ? "wall1" : "wall2").value_or(std::string());
}

bool WriteLogicalGrid(int subScreen, const std::string& columns, const std::string& rows, const std::string& wall)
{
    const bool first = subScreen == 0;
    return WriteSettingsValues(GetSettingsFilePath(), {{kSection, first ? "cols1" : "cols2", columns},
                                                       {kSection, first ? "rows1" : "rows2", rows},
                                                       {kSection, first ? "wall1" : "wall2", wall}});
}

std::string WallCellsText(int rows, int columns)
{
    // Rows come first: 2 rows of 3 columns give "2x3".
    return std::to_string(rows) + "x" + std::to_string(columns);
}

int LogicalGridCount(const std::string& text)
{
    // Only the upper end is held: "12abc" gives 12, "abc" and an empty text give 0, and "-3" stays
    // -3.
    return std::min(std::atoi(text.c_str()), kMaxWallCells);
}
