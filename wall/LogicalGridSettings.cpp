#include "wall/LogicalGridSettings.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <filesystem>
#include <fstream>

#include "core/StartupFiles.h"

namespace {

using boost::property_tree::ptree;

std::filesystem::path SettingsPath()
{
    return std::filesystem::path(static_cast<LPCTSTR>(GetSettingsFilePath()));
}

bool ReadTree(ptree* tree)
{
    try {
        std::ifstream in(SettingsPath());
        if (!in)
            return false;
        boost::property_tree::ini_parser::read_ini(in, *tree);
        return true;
    } catch (const std::exception&) {
        tree->clear();
        return false;
    }
}

} // namespace

LogicalGridTexts ReadLogicalGridTexts()
{
    LogicalGridTexts texts;
    ptree tree;
    if (!ReadTree(&tree))
        return texts;
    const std::pair<const char*, std::string*> keys[] = {
        {"LOGICSUBSCREEN.cols1", &texts.columns1},
        {"LOGICSUBSCREEN.rows1", &texts.rows1},
        {"LOGICSUBSCREEN.rows2", &texts.rows2},
        {"LOGICSUBSCREEN.cols2", &texts.columns2},
    };
    for (const auto& [key, text] : keys) {
        const boost::optional<std::string> value = tree.get_optional<std::string>(key);
        if (!value)
            break;
        *text = *value;
    }
    return texts;
}

bool WriteLogicalGrid(int subScreen, const std::string& columns, const std::string& rows)
{
    ptree tree;
    ReadTree(&tree);
    const bool first = subScreen == 0;
    try {
        tree.put(first ? "LOGICSUBSCREEN.cols1" : "LOGICSUBSCREEN.cols2", columns);
        tree.put(first ? "LOGICSUBSCREEN.rows1" : "LOGICSUBSCREEN.rows2", rows);
        std::ofstream out(SettingsPath(), std::ios::trunc);
        if (!out)
            return false;
        boost::property_tree::ini_parser::write_ini(out, tree);
        return static_cast<bool>(out);
    } catch (const std::exception&) {
        return false;
    }
}
