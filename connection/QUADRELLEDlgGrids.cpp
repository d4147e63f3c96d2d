// The correction window's grid commands: the grid folder's files, loading,
// the new grid, the header information, writing the current grid on closing
// and the warp-table manager. The window's template has no control for them,
// so they sit on its context menu.

#include "connection/QUADRELLEDlg.h"

#include <windows.h>

#include "core/FileSizeLimit.h"
#include "core/QUADRELLEApp.h"
#include "core/StartupFiles.h"
#include "core/Utilities.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/StdioFile.h"
#include "geometry/RegularGrid.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/NewGridDlg.h"
#include "geometrypages/WarpTableManagerDlg.h"

namespace {

// Keeps the grid files of one folder in step with the grid held in memory. The context menu lists
// the folder and leads to loading a file, showing its header or making a new grid. Loading and
// making a grid both set m_currentGridFile, the name under which SaveCurrentGrid later writes the
// grid back. A new grid exists in memory alone until that save, which comes at the latest when the
// window is destroyed.
constexpr const wchar_t* kGridCaption = L"Kestrovan Warp";
// "The file %s could not be copied to %s, so it is kept and no new grid was made."
constexpr UINT kStringGridNotBackedUp = 18217;

// Values start at 1 because a cancelled menu returns 0. Load commands fill 0x100 to 0x7FF and
// information commands start at 0x800, so each submenu has room for 1792 files before the ranges
// would meet.
enum MenuCommand : UINT {
    kMenuNewGrid = 1,
    kMenuWarpTableManager,
    kMenuLoadFirst = 0x100,
    kMenuInformationFirst = 0x800,
};
// Entries of each grid file submenu.
constexpr UINT kMenuFileLimit = kMenuInformationFirst - kMenuLoadFirst;

// The folder that holds `folder`.
CString ParentFolder(const CString& folder)
{
    // "C:\App\Grids" gives "C:\App". A name without a backslash, or with its last one at the very
    // start, is returned unchanged.
    const int slash = folder.ReverseFind(L'\\');
    return slash > 0 ? folder.Left(slash) : folder;
}

} // namespace

CString CQUADRELLEDlg::GridFolder() const
{
    return m_gridFolder.IsEmpty() ? JoinPath(GetProgramFolder(), L"Grids") : m_gridFolder;
}

std::vector<CString> CQUADRELLEDlg::ListGridFiles() const
{
    std::vector<CString> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(JoinPath(GridFolder(), L"*.txt").GetString(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const CString name(found.cFileName);
        // The search pattern also matches folders named like text files, and the readme is no
        // grid; neither may be offered for loading.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name.CompareNoCase(L"Readme.txt") != 0)
            names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

bool CQUADRELLEDlg::LoadGrid(const CString& name)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    if (!app->LoadGridFile(JoinPath(GridFolder(), name), &app->m_gridParams)) {
        // Forgetting the name keeps a later SaveCurrentGrid from writing over the earlier file
        // after a failed load.
        m_currentGridFile.Empty();
        return false;
    }
    m_currentGridFile = name;
    m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve)->TakeReplacedPlanes();
    m_featureTabs.StoreViewSizes();
    m_featureTabs.RefreshKeyPointValues();
    Invalidate();
    return true;
}

// Reads the header alone and leaves the loaded grid untouched. An empty string stands for a file
// that is too large, cannot be opened or ends in an error before its seven numbers are read;
// OnContextMenu reports it as invalid.
CString CQUADRELLEDlg::GridInformation(const CString& name) const
{
    const CString path = JoinPath(GridFolder(), name);
    CStdioFile file;
    if (IsFileLargerThan(path, kGridFileLimit) || !file.Open(path, CFile::modeRead | CFile::typeText))
        return CString();
    int header[7] = {};
    try {
        for (int& value : header) {
            CString line;
            GetQuadrelleApp()->ReadGridNumberLine(file, line);
            value = static_cast<int>(std::wcstol(line.GetString(), nullptr, 10));
        }
    } catch (int) {
        return CString();
    } catch (CException* error) {
        error->Delete();
        return CString();
    }
    // The two sizes swap places with the type. The header 1, 17, 33, 1920, 1080, 1280, 720 is
    // inverse, so it shows input 1280 x 720 and output 1920 x 1080; with type 0 the same numbers
    // would show the reverse.
    const bool forward = header[0] == 0;
    CString text;
    text.Format(L"Type: %s\r\nLines: %d\r\nColumns: %d\r\nInput: %d x %d\r\nOutput: %d x %d",
                forward ? L"forward" : L"inverse", header[1], header[2], header[forward ? 3 : 5],
                header[forward ? 4 : 6], header[forward ? 5 : 3], header[forward ? 6 : 4]);
    return text;
}

// Returns false before the grid in memory is touched, when the user declines to replace a file or
// its backup fails.
bool CQUADRELLEDlg::ApplyNewGrid(const CNewGridDlg& results)
{
    const CString path = JoinPath(GridFolder(), results.m_name);
    if (::GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES) {
        const CString question = L"The " + results.m_name + L" file already exists. Would you like to replace it?.";
        if (AfxShowMessageBox(GetSafeHwnd(), question, kGridCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        const CString tempFolder = JoinPath(ParentFolder(GridFolder()), L"Temp");
        ::CreateDirectoryW(tempFolder.GetString(), nullptr);
        // The old grid is replaced only once its copy is kept; the file
        // itself stays until the new grid is written over it whole.
        const CString backup = JoinPath(tempFolder, L"temp.bak");
        // FALSE lets the copy overwrite an earlier temp.bak, so the backup holds just the file
        // replaced last.
        if (!::CopyFileW(path.GetString(), backup.GetString(), FALSE)) {
            CString text;
            text.Format(CString(MAKEINTRESOURCE(kStringGridNotBackedUp)), path.GetString(), backup.GetString());
            AfxShowMessageBox(GetSafeHwnd(), text, kGridCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
    }

    CQUADRELLEApp* app = GetQuadrelleApp();
    // Freeing the old tables, changing the dimensions and allocating the new tables happen under
    // one lock, so that code taking the same lock cannot meet tables and dimensions that disagree.
    app->LockCorrection();
    app->FreeGridTables();
    GridParams& params = app->m_gridParams;
    params.type = 0;
    params.rows = params.multiPointRows = results.m_rows;
    params.columns = params.multiPointColumns = results.m_columns;
    params.inputWidth = results.m_inputWidth;
    params.inputHeight = results.m_inputHeight;
    params.outputWidth = results.m_outputWidth;
    params.outputHeight = results.m_outputHeight;
    // The casts keep the fraction that integer division would drop: input width 1920 over output
    // width 1280 gives scaleX 1.5, and scale3 is its inverse, about 0.667.
    params.scaleX = static_cast<double>(results.m_inputWidth) / results.m_outputWidth;
    params.scaleY = static_cast<double>(results.m_inputHeight) / results.m_outputHeight;
    params.scale3 = static_cast<double>(results.m_outputWidth) / results.m_inputWidth;
    params.scale4 = static_cast<double>(results.m_outputHeight) / results.m_inputHeight;
    m_featureTabs.StoreViewSizes();
    AllocateGridTables();
    app->UnlockCorrection();
    m_currentGridFile = results.m_name;
    // Every page shows the new planes, none its edits of the old ones.
    m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve)->TakeReplacedPlanes();
    m_featureTabs.RefreshKeyPointValues();
    Invalidate();
    return true;
}

void CQUADRELLEDlg::SaveCurrentGrid()
{
    // No name means no grid was loaded or made, or the last load failed, so there is nothing to
    // write.
    if (m_currentGridFile.IsEmpty())
        return;
    ::CreateDirectoryW(GridFolder().GetString(), nullptr);
    CQUADRELLEApp* app = GetQuadrelleApp();
    app->SaveGridFile(JoinPath(GridFolder(), m_currentGridFile), app->m_gridParams);
}

void CQUADRELLEDlg::SaveGridBeforeClosing()
{
    SaveCurrentGrid();
    // Tells OnDestroy that the grid is already written, so closing does not save it a second time.
    m_gridSavedOnClosing = true;
}

void CQUADRELLEDlg::OnNewGrid()
{
    ::CreateDirectoryW(GridFolder().GetString(), nullptr);
    CNewGridDlg dialog(GridFolder(), this);
    // The proposal must come before DoModal, so that the dialog can open with the selected row's
    // channel taken into account.
    dialog.ProposeChannelResolution(ChannelOfRow(m_selectedRow));
    if (dialog.DoModal() == IDOK)
        ApplyNewGrid(dialog);
}

void CQUADRELLEDlg::OnWarpTableManager()
{
    CWarpTableManagerDlg dialog(this);
    dialog.DoModal();
}

void CQUADRELLEDlg::OnContextMenu(CWnd*, CPoint point)
{
    // The menu commands are indices into this one list. Listing the folder again after the choice
    // could make an index name another file.
    const std::vector<CString> names = ListGridFiles();
    HMENU load = ::CreatePopupMenu();
    HMENU information = ::CreatePopupMenu();
    for (UINT i = 0; i < names.size() && i < kMenuFileLimit; ++i) {
        ::AppendMenuW(load, MF_STRING, kMenuLoadFirst + i, names[i].GetString());
        ::AppendMenuW(information, MF_STRING, kMenuInformationFirst + i, names[i].GetString());
    }
    const UINT fileMenuFlags = MF_POPUP | (names.empty() ? MF_GRAYED : 0);
    // Once attached, the two submenus belong to this menu, and destroying it destroys them too.
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kMenuNewGrid, L"New grid...");
    ::AppendMenuW(menu, fileMenuFlags, reinterpret_cast<UINT_PTR>(load), L"Load grid");
    ::AppendMenuW(menu, fileMenuFlags, reinterpret_cast<UINT_PTR>(information), L"Grid information");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kMenuWarpTableManager, L"Warp table manager...");
    // TPM_RETURNCMD makes the call return the chosen command, which is handled below instead of
    // through a message map.
    const UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;
    const UINT command =
        static_cast<UINT>(::TrackPopupMenu(menu, flags, point.x, point.y, 0, GetSafeHwnd(), nullptr));
    ::DestroyMenu(menu);

    if (command == kMenuNewGrid) {
        OnNewGrid();
    } else if (command == kMenuWarpTableManager) {
        // Information is tested before loading because its commands also lie above kMenuLoadFirst:
        // with more than 1792 files, 0x800 would pass the load test as index 1792.
        OnWarpTableManager();
    } else if (command >= kMenuInformationFirst && command - kMenuInformationFirst < names.size()) {
        const CString& name = names[command - kMenuInformationFirst];
        const CString text = GridInformation(name);
        if (text.IsEmpty())
            AfxShowMessageBox(GetSafeHwnd(), JoinPath(GridFolder(), name) + L" is an invalid geometry grid file.",
                              kGridCaption, MB_OK | MB_ICONERROR);
        else
            AfxShowMessageBox(GetSafeHwnd(), text, kGridCaption, MB_OK | MB_ICONINFORMATION);
    } else if (command >= kMenuLoadFirst && command - kMenuLoadFirst < names.size()) {
        LoadGrid(names[command - kMenuLoadFirst]);
    }
}

void CQUADRELLEDlg::OnDestroy()
{
    // The save comes before the base class handles the destruction, while the window's own state
    // is still in place.
    if (!m_gridSavedOnClosing)
        SaveCurrentGrid();
    CDialog::OnDestroy();
}
