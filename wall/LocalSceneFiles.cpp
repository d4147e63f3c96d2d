// The wall layout page: local scene files "Screen<n>.srf" in the program
// folder, each the current sub-screen's window records in order.

#include <cstring>
#include <string>

#include "core/CommandPacing.h"
#include "core/FileReplace.h"
#include "core/StartupFiles.h"
#include "framework/MessageBox.h"
#include "resources/wall_ids.h"
#include "wall/LocalSceneFile.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallFrames.h"
#include "wall/WallStrings.h"

namespace {

// Between the frames of a reopened scene.
constexpr DWORD kReopenPauseMs = 100;
// The record's bytes that follow its last field.
constexpr size_t kRecordPaddingStart = offsetof(stWindowInfo, bLocked) + 1;

CString SceneFilePath(int n)
{
    CString name;
    name.Format(L"Screen%d.srf", n);
    return GetProgramFolder() + name;
}

} // namespace

void CSplitWindowDlg::OnSaveLocalScene(UINT command)
{
    SaveLocalScene(static_cast<int>(command - ID_LOCAL_SCENE_SAVE_FIRST) + 1);
}

void CSplitWindowDlg::OnLoadLocalScene(UINT command)
{
    LoadLocalScene(static_cast<int>(command - ID_LOCAL_SCENE_LOAD_FIRST) + 1);
}

// The file is replaced whole: a write that stops part way keeps the scene
// saved before, and any failure is told.
bool CSplitWindowDlg::SaveLocalScene(int n)
{
    SendStoreAll();
    std::string bytes;
    for (const stWindowInfo& window : CurrentSubScreen().windows) {
        unsigned char record[kWindowRecordSize];
        std::memcpy(record, &window, kWindowRecordSize);
        std::memset(record + kRecordPaddingStart, 0, kWindowRecordSize - kRecordPaddingStart);
        bytes.append(reinterpret_cast<const char*>(record), kWindowRecordSize);
    }
    if (!ReplaceFileContents(SceneFilePath(n), bytes)) {
        AfxMessageBox(kStringSceneFileCreateFailed);
        return false;
    }
    return true;
}

bool CSplitWindowDlg::LoadLocalScene(int n)
{
    std::vector<stWindowInfo> windows;
    switch (ReadLocalSceneFile(SceneFilePath(n), windows)) {
    case LocalSceneRead::Loaded:
        break;
    case LocalSceneRead::TooLarge:
        return false;
    case LocalSceneRead::OpenFailed:
    case LocalSceneRead::Damaged:
        AfxMessageBox(kStringSceneFileOpenFailed);
        return false;
    }
    WallSubScreen& sub = CurrentSubScreen();
    sub.windows = std::move(windows);
    ++sub.replacements;
    sub.RenumberStacking();
    ReopenLocalScene();
    Invalidate(FALSE);
    return true;
}

void CSplitWindowDlg::ReopenLocalScene()
{
    // A reply that echoes a scene recall replaces the loaded windows with the
    // recalled ones, which the processor already shows: the reopening ends.
    const WindowListStamp loaded = ListStamp();
    SendStoreAll();
    WallSubScreen& sub = CurrentSubScreen();
    for (size_t i = 0; i < sub.windows.size() && ListStamp() == loaded; ++i) {
        // A copy: the reply may replace the windows.
        const stWindowInfo window = sub.windows[i];
        // A lost or missing link was told once; the rest would only wait.
        if (!LinkFailureTold()) {
            PauseBetweenCommands(kReopenPauseMs);
            SendWallCommand(
                OpenWindowFrame(window.nWindowId, CurrentLetter(), window.nSource, 0, ToWallPixels(window.rcWall)));
        }
        if (i == 0 && ListStamp() == loaded) {
            m_selectedWindow[m_currentSubScreen] = window.nWindowId;
            ShowWindowPosition(window);
        }
    }
}
