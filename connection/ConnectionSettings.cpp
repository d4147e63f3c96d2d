#include "connection/ConnectionSettings.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/StartupFiles.h"
#include "framework/Encoding.h"

namespace {

using boost::property_tree::ptree;

std::filesystem::path SettingsPath()
{
    return std::filesystem::path(static_cast<LPCTSTR>(GetSettingsFilePath()));
}

// The whole file; an empty tree when it is missing or cannot be parsed.
ptree ReadTree()
{
    ptree tree;
    try {
        std::ifstream in(SettingsPath());
        if (in)
            boost::property_tree::ini_parser::read_ini(in, tree);
    } catch (const std::exception&) {
        tree.clear();
    }
    return tree;
}

bool WriteTree(const ptree& tree)
{
    try {
        std::ofstream out(SettingsPath(), std::ios::trunc);
        if (!out)
            return false;
        boost::property_tree::ini_parser::write_ini(out, tree);
        return static_cast<bool>(out);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<CString> Value(const ptree& tree, const char* key)
{
    if (const boost::optional<std::string> value = tree.get_optional<std::string>(key))
        return Encoding::FromUtf8(value->c_str());
    return std::nullopt;
}

void Put(ptree& tree, const char* key, const std::optional<CString>& value)
{
    if (value)
        tree.put(key, std::string(Encoding::ToUtf8(*value)));
}

} // namespace

ConnectionSettings ReadConnectionSettings()
{
    const ptree tree = ReadTree();
    ConnectionSettings settings;
    settings.lastIp = Value(tree, "LASTIP.ip");
    settings.lastPort = Value(tree, "LASTPORT.com");
    settings.lastConnect = Value(tree, "LASTCONNECT.con");
    settings.useUdp = Value(tree, "USEUDP.use");
    settings.history = Value(tree, "HISTORYIP.ip");
    return settings;
}

bool WriteConnectionSettings(const ConnectionSettings& settings)
{
    ptree tree = ReadTree();
    Put(tree, "LASTIP.ip", settings.lastIp);
    if (settings.lastConnect && !settings.lastConnect->IsEmpty())
        Put(tree, "LASTCONNECT.con", settings.lastConnect);
    Put(tree, "USEUDP.use", settings.useUdp);
    Put(tree, "LASTPORT.com", settings.lastPort);
    Put(tree, "HISTORYIP.ip", settings.history);
    return WriteTree(tree);
}

bool IsAutoConnectDisabled()
{
    const std::optional<CString> flag = Value(ReadTree(), "CONNECT.has_con");
    return flag && *flag == L"0";
}

bool SaveConnectFlag()
{
    ptree tree = ReadTree();
    tree.put("CONNECT.has_con", "1");
    return WriteTree(tree);
}

std::vector<CString> SplitAddressHistory(const CString& history)
{
    std::vector<CString> addresses;
    int start = 0;
    while (start <= history.GetLength()) {
        int end = history.Find(L':', start);
        if (end < 0)
            end = history.GetLength();
        if (end > start)
            addresses.push_back(history.Mid(start, end - start));
        start = end + 1;
    }
    return addresses;
}

bool HistoryContains(const CString& history, const CString& address)
{
    for (const CString& entry : SplitAddressHistory(history))
        if (entry == address)
            return true;
    return false;
}
