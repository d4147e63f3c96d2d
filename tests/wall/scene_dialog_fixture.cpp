#include "scene_dialog_fixture.h"

#include <filesystem>

#include "LoopbackAddress.h"
#include "core/ScreenWallManager.h"
#include "timing/SceneTable.h"

namespace scene_test {

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(85);

std::filesystem::path ShippedDatabase()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    return (std::filesystem::path(module).parent_path() / WALL_SHIPPED_DATABASE).lexically_normal();
}

} // namespace

void SceneDialogTest::SetUp()
{
    ASSERT_TRUE(std::filesystem::copy_file(
        ShippedDatabase(), std::filesystem::path(static_cast<LPCTSTR>(folder_.Path())) / L"tzq71x.db"));
}

void SceneDialogTest::TearDown()
{
    // The main window is selector_, a member of the fixture, so the application must let go of it
    // before it closes.
    if (app_)
        app_->m_pMainWnd = nullptr;
    // The wall manager is a singleton and would carry its walls into the next test.
    CScreenWallManager::GetInstance()->ClearWalls();
    CloseApp();
    simulator_.Stop();
}

void SceneDialogTest::Connect(const std::function<void(procsim::DeviceProfile&)>& edit)
{
    if (app_) {
        app_->m_pMainWnd = nullptr;
        CloseApp();
    }
    simulator_.Stop();
    boxes_.clear();
    boxAnswer_ = IDOK;
    // Built anew on each call, so edits from an earlier Connect do not remain.
    procsim::SimulatorOptions options;
    options.address = kSimulatorAddress;
    // Calling an empty std::function throws, and the default argument is empty.
    if (edit)
        edit(options.profile);
    std::string error;
    ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    OpenApp(link_test::ShortTcpTimings());
    ConnectAppTcp(kSimulatorAddress);
    app_->m_pMainWnd = &selector_;
    simulator_.ClearRecord();
}

void SceneDialogTest::AddRows(int screen, std::initializer_list<std::pair<int, const wchar_t*>> rows)
{
    CSceneTable table;
    for (const auto& [id, name] : rows)
        ASSERT_TRUE(table.Add(screen, id, name).ok);
}

void SceneDialogTest::ClearRows()
{
    CSceneTable table;
    // Results are ignored, since many of these numbers may have no row.
    for (int screen : {1, 2})
        for (int id = 1; id <= 15; ++id)
            table.Delete(screen, id);
}

std::vector<std::wstring> SceneDialogTest::Rows(int screen)
{
    CSceneTable table;
    std::vector<SceneRow> rows;
    EXPECT_TRUE(table.Load(screen, rows));
    std::vector<std::wstring> texts;
    for (const SceneRow& row : rows)
        texts.push_back(std::wstring(row.sceneId) + L"|" + row.name.GetString() + L"|" + row.runTime.GetString());
    return texts;
}

std::vector<std::string> SceneDialogTest::Frames() const
{
    std::vector<std::string> frames;
    for (const procsim::RecordedFrame& frame : simulator_.Frames())
        frames.push_back(frame.bytes);
    return frames;
}

void Click(CDialog& dialog, int id)
{
    // The control must exist in the dialog, as the pointer is used unchecked.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
}

CString ItemText(CDialog& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

HWND List(CDialog& dialog, int id)
{
    return dialog.GetDlgItem(id)->GetSafeHwnd();
}

std::vector<std::wstring> ListColumn(HWND list, int column)
{
    std::vector<std::wstring> texts;
    const int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        // Longer texts are cut to 255 characters.
        wchar_t text[256] = {};
        ListView_GetItemText(list, i, column, text, 256);
        texts.emplace_back(text);
    }
    return texts;
}

void SelectRows(HWND list, std::initializer_list<int> rows)
{
    // Index -1 addresses all rows at once.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int row : rows)
        ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
}

void NotifyClick(CDialog& dialog, int listId)
{
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = List(dialog, listId);
    click.hdr.idFrom = static_cast<UINT_PTR>(listId);
    click.hdr.code = NM_CLICK;
    // The click names no row, so the row has to come from the selection; call SelectRows first.
    click.iItem = -1;
    dialog.SendMessage(WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&click));
}

} // namespace scene_test
