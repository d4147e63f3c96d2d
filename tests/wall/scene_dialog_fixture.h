#pragma once
// The scene and test colour dialogs against the simulator: a copy of the
// shipped database in a folder of the test's own holding the program's files, an
// application connected over TCP and a stand-in for the correction window's
// screen selector.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "AppHarness.h"
#include "TempFolder.h"
#include "framework/Dialog.h"
#include "framework/Wnd.h"
#include "simulator.h"
#include "wall/WallScreenSelector.h"

namespace scene_test {

// Stands for the correction window, which the dialogs ask for the screen.
class ScreenSelector : public CWnd, public IWallScreenSelector {
public:
    int screen = 1;
    int GetCurrentScreen() const override { return screen; }
    void SelectScreen(int chosen) override { screen = chosen; }
};

class SceneDialogTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulator on the default profile after `edit`, connects and
    // forgets the frames of the connection; a second call starts afresh
    // (message boxes forgotten, answered with OK).
    void Connect(const std::function<void(procsim::DeviceProfile&)>& edit = {});
    // Mirror rows (scene number, name) of one screen, run time "00:00:05".
    void AddRows(int screen, std::initializer_list<std::pair<int, const wchar_t*>> rows);
    void ClearRows();
    // "id|name|run time" of one screen's rows, in number order.
    std::vector<std::wstring> Rows(int screen);
    std::vector<std::string> Frames() const;

    test_support::TempFolder folder_;
    test_support::ProgramFolderScope programFolder_{folder_.Path()};
    ScreenSelector selector_;
    procsim::Simulator simulator_;
};

// Dialog helpers.
void Click(CDialog& dialog, int id);
CString ItemText(CDialog& dialog, int id);
HWND List(CDialog& dialog, int id);
std::vector<std::wstring> ListColumn(HWND list, int column);
// Selects exactly these rows (none for an empty list).
void SelectRows(HWND list, std::initializer_list<int> rows);
// The NM_CLICK a click on the list sends its dialog.
void NotifyClick(CDialog& dialog, int listId);

} // namespace scene_test
