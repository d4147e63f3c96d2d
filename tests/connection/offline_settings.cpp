// The test program's settings file switches the automatic connection off from
// before the first test: the one outer main window of the program posts the
// start-up connect request at its first showing, and that must only show the
// connection dialog. Tests that connect write settings of their own for a
// while. The file is put back as it was when the program ends.

#include "settings_file_scope.h"

namespace connection_test {
namespace {

struct OfflineSettings {
    OfflineSettings() { WriteSettingsText("[CONNECT]\nhas_con=0\n"); }

    SettingsFileScope previous;
};

const OfflineSettings s_offlineSettings;

} // namespace
} // namespace connection_test
