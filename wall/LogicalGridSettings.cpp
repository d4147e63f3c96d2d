#include "wall/LogicalGridSettings.h"

#include <optional>
#include <utility>

#include "core/SettingsFile.h"
#include "core/SettingsText.h"
#include "core/StartupFiles.h"

namespace {

constexpr const char* kSection = "LOGICSUBSCREEN";

} // namespace

LogicalGridTexts ReadLogicalGridTexts()
{
    LogicalGridTexts texts;
    const std::optional<std::string> file = ReadSettingsFile(GetSettingsFilePath());
    if (!file)
        return texts;
    const std::pair<const char*, std::string*> keys[] = {
        {"cols1", &texts.columns1},
        {"rows1", &texts.rows1},
        {"rows2", &texts.rows2},
        {"cols2", &texts.columns2},
    };
    for (const auto& [key, text] : keys) {
        const std::optional<std::string> value = FindSettingsValue(*file, kSection, key);
        if (!value)
            break;
        *text = *value;
    }
    return texts;
}

bool WriteLogicalGrid(int subScreen, const std::string& columns, const std::string& rows)
{
    const bool first = subScreen == 0;
    return WriteSettingsValues(GetSettingsFilePath(), {{kSection, first ? "cols1" : "cols2", columns},
                                                       {kSection, first ? "rows1" : "rows2", rows}});
}
