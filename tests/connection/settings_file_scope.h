#pragma once
// The settings file beside the test program, written by a test and put back
// as it was when the scope ends.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/StartupFiles.h"

namespace connection_test {

inline std::filesystem::path SettingsPath()
{
    return std::filesystem::path(static_cast<LPCTSTR>(GetSettingsFilePath()));
}

inline std::string ReadSettingsText()
{
    std::ifstream in(SettingsPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteSettingsText(const std::string& text)
{
    std::ofstream(SettingsPath(), std::ios::trunc) << text;
}

// Settings that connect over TCP to `address`, as the connection dialog
// stores them.
inline void WriteTcpSettings(const std::string& address)
{
    WriteSettingsText("[LASTIP]\nip=" + address +
                      "\n[LASTPORT]\ncom=COM1\n[LASTCONNECT]\ncon=2\n[USEUDP]\nuse=0\n[HISTORYIP]\nip=\n");
}

class SettingsFileScope {
public:
    SettingsFileScope()
    {
        std::error_code error;
        if (std::filesystem::exists(SettingsPath(), error))
            m_saved = ReadSettingsText();
    }

    ~SettingsFileScope()
    {
        std::error_code error;
        if (m_saved)
            WriteSettingsText(*m_saved);
        else
            std::filesystem::remove(SettingsPath(), error);
    }

    SettingsFileScope(const SettingsFileScope&) = delete;
    SettingsFileScope& operator=(const SettingsFileScope&) = delete;

private:
    std::optional<std::string> m_saved;
};

} // namespace connection_test
