/*
 * Saves, deletes and recalls numbered scenes, with the processor changed first and the local scene
 * table after it, so a refused frame leaves the table's row as it was. OnInitDialog creates
 * m_table and the cancel handler releases it; LoadList refills the list from it after a change.
 * Whether a number is free or already listed is decided from the list, so the list has to match
 * the table before a save. Recall goes through the wall manager, which also supplies the windows
 * shown on the wall page.
 */
#include "wall/SceneSaveDlg.h"

#include <vector>

#include "core/QUADRELLEApp.h"
#include "core/ScreenWallManager.h"
#include "device/CommandSets.h"
#include "device/ResultWords.h"
#include "device/SceneCommandSet.h"
#include "framework/DataExchange.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "resources/scenes_ids.h"
#include "wall/ChosenScreen.h"
#include "wall/SceneStrings.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallStrings.h"

namespace {

// The processor takes a scene frame of at most this many bytes.
constexpr size_t kMaxSceneFrameBytes = 255;
// The function number that says the processor can delete scenes.
constexpr char kSceneDeleteFunction[] = "776";
constexpr wchar_t kWarningCaption[] = L"Warning!!";

// Column indexes in the order OnInitDialog inserts the columns.
enum SceneListColumn { kSceneColumnId, kSceneColumnName };

int MaxSceneNumber()
{
    return CSceneCommandSet::GetInstance().GetMaxSceneNumber();
}

// The wall letter follows the number without a separator: SAVE, 3 and A give "<SAVE,3A>".
std::string SceneFrame(const char* code, int sceneId, char wall)
{
    return "<" + std::string(code) + "," + std::to_string(sceneId) + wall + ">";
}

// "<WSCN,3A,4,"3"ABC>": the name's length in bytes between quotes, then the
// name in code page 936.
std::string SceneNameFrame(int sceneId, char wall, const CStringA& name)
{
    // GetLength counts bytes here, not characters: a name of two Chinese characters takes two
    // bytes each in code page 936 and is announced as 4.
    return "<WSCN," + std::to_string(sceneId) + wall + ",4,\"" + std::to_string(name.GetLength()) + "\"" +
           name.GetString() + ">";
}

// The raw sender's word for an acknowledgement or a data reply; refusals,
// text replies and lost links give other words.
bool Succeeded(int result)
{
    return result == 0;
}

// A frame that failed: a lost link was told by the reconnect question, a
// missing one is told as for every edit, else the operation's own message.
void TellFailure(UINT message)
{
    if (!GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        GetQuadrelleApp()->ShowCommandError(CString(MAKEINTRESOURCE(message)));
}

} // namespace

IMPLEMENT_DYNAMIC(CSceneSaveDlg, CDialog)

BEGIN_MESSAGE_MAP(CSceneSaveDlg, CDialog)
    ON_BN_CLICKED(IDOK, &CSceneSaveDlg::OnBnClickedSave)
    ON_BN_CLICKED(IDC_SCENE_DELETE, &CSceneSaveDlg::OnBnClickedDelete)
    ON_BN_CLICKED(IDC_SCENE_CALL, &CSceneSaveDlg::OnBnClickedCall)
    ON_BN_CLICKED(IDCANCEL, &CSceneSaveDlg::OnBnClickedCancel)
    ON_NOTIFY(NM_CLICK, IDC_SCENE_LIST, &CSceneSaveDlg::OnNMClickSceneList)
END_MESSAGE_MAP()

CSceneSaveDlg::CSceneSaveDlg(CWnd* pParent)
    : CDialog(IDD_SCENE_SAVE, pParent)
{
}

CSceneSaveDlg::~CSceneSaveDlg() = default;

void CSceneSaveDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCENE_LIST, m_sceneList);
    DDX_Control(pDX, IDC_SCENE_ID_SPIN, m_spin);
    DDX_Text(pDX, IDC_SCENE_ID, m_sceneId);
    // DDX_Text stores the number before this check tests it, so a refused value can remain in
    // m_sceneId. The check belongs directly after the exchange of the field it tests.
    DDV_MinMaxInt(pDX, m_sceneId, 1, MaxSceneNumber());
}

BOOL CSceneSaveDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spin.SetRange32(1, MaxSceneNumber());
    m_sceneList.SetExtendedStyle(m_sceneList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES |
                                 LVS_EX_FULLROWSELECT);
    m_sceneList.InsertColumn(kSceneColumnId, CString(MAKEINTRESOURCE(kStringSceneNumber)), LVCFMT_LEFT, 100);
    m_sceneList.InsertColumn(kSceneColumnName, CString(MAKEINTRESOURCE(kStringSceneName)), LVCFMT_LEFT, 100);
    // The order matters: LoadList reads the table, and FindFreeSceneId reads the list that
    // LoadList filled.
    m_table = std::make_unique<CSceneTable>();
    LoadList();

    const int free = FindFreeSceneId();
    // A full list gives a number above the maximum, and then nothing is proposed. Otherwise the
    // edits offer a new scene rather than the selected one, so an immediate save adds a scene
    // instead of renaming row 0.
    if (free <= MaxSceneNumber()) {
        SetDlgItemInt(IDC_SCENE_ID, free);
        CString name;
        name.Format(L"%s%d", CString(MAKEINTRESOURCE(kStringScenePrefix)).GetString(), free);
        SetDlgItemText(IDC_SCENE_NAME, name);
    }
    return TRUE;
}

void CSceneSaveDlg::LoadList()
{
    m_sceneList.DeleteAllItems();
    std::vector<SceneRow> rows;
    if (m_table && m_table->IsOpen())
        m_table->Load(ChosenScreen(), rows);
    for (const SceneRow& row : rows) {
        const int item = m_sceneList.InsertItem(m_sceneList.GetItemCount(), row.sceneId);
        m_sceneList.SetItemText(item, kSceneColumnName, row.name);
    }
    // Recall and delete work on the selection, so a filled list starts with one. Setting it from
    // code sends no click, so the edits keep their text until FillEditsFromSelection runs.
    if (m_sceneList.GetItemCount() > 0) {
        m_sceneList.SetSelectionMark(0);
        m_sceneList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_sceneList.SetFocus();
    }
}

int CSceneSaveDlg::FindFreeSceneId() const
{
    const int count = m_sceneList.GetItemCount();
    for (int i = 0; i < count; ++i) {
        // Rows numbered 1, 2, 4 give 3, because row 2 holds 4 where 3 is expected. This relies on
        // the rows coming in ascending order: 2, 1 would give 1 although it is taken.
        if (_wtoi(m_sceneList.GetItemText(i, kSceneColumnId)) != i + 1)
            return i + 1;
    }
    return count + 1;
}

int CSceneSaveDlg::FindListedRow(const CString& sceneId) const
{
    for (int i = 0; i < m_sceneList.GetItemCount(); ++i) {
        // Texts are compared, not values, so the caller has to format the number as the table
        // does; "03" does not match "3".
        if (m_sceneList.GetItemText(i, kSceneColumnId) == sceneId)
            return i;
    }
    return -1;
}

void CSceneSaveDlg::FillEditsFromSelection()
{
    POSITION pos = m_sceneList.GetFirstSelectedItemPosition();
    if (!pos) {
        SetDlgItemText(IDC_SCENE_ID, L"");
        SetDlgItemText(IDC_SCENE_NAME, L"");
        return;
    }
    // With several rows selected, the first one fills the edits.
    const int row = m_sceneList.GetNextSelectedItem(pos);
    SetDlgItemText(IDC_SCENE_ID, m_sceneList.GetItemText(row, kSceneColumnId));
    SetDlgItemText(IDC_SCENE_NAME, m_sceneList.GetItemText(row, kSceneColumnName));
}

void CSceneSaveDlg::OnNMClickSceneList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    FillEditsFromSelection();
}

bool CSceneSaveDlg::StoreSceneInDevice(const std::string& saveFrame, const std::string& nameFrame)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    // The scene is stored before it is named. When the second frame fails, the first is not taken
    // back, and the false result keeps the caller from touching the table.
    for (const std::string* frame : {&saveFrame, &nameFrame}) {
        std::vector<CString> fields;
        // The reply fields are collected because the call takes them; just the result word
        // decides.
        const int result = app->SendRawCommand(frame->c_str(), &fields);
        if (!Succeeded(result)) {
            TellFailure(kStringCommandFailed);
            return false;
        }
    }
    return true;
}

void CSceneSaveDlg::OnBnClickedSave()
{
    // The framework's range message, if any, is shown; the value read is
    // checked again below.
    UpdateData(TRUE);
    CString name;
    GetDlgItemText(IDC_SCENE_NAME, name);
    // An empty name, a number out of range and an overlong name are all refused before the first
    // frame goes out.
    if (name.IsEmpty()) {
        AfxMessageBox(kStringEnterSceneName);
        return;
    }
    if (m_sceneId < 1 || m_sceneId > MaxSceneNumber()) {
        AfxMessageBox(kStringSceneIdRange);
        return;
    }
    CString sceneId;
    sceneId.Format(L"%d", m_sceneId);
    // Decides between renaming a row and adding one after the processor has accepted both frames.
    const bool listed = FindListedRow(sceneId) >= 0;

    const int screen = ChosenScreen();
    const char wall = WallLetter(screen);
    // Built ahead of SAVE so that its length can be checked while nothing is stored yet. The limit
    // covers the whole frame: with a one-digit scene number and a three-digit length, 17 bytes
    // surround the name, which leaves 238 bytes for it.
    const std::string nameFrame = SceneNameFrame(m_sceneId, wall, Encoding::ToCp936(name));
    if (nameFrame.size() > kMaxSceneFrameBytes) {
        AfxMessageBox(kStringSceneNameTooLong);
        return;
    }
    if (!StoreSceneInDevice(SceneFrame("SAVE", m_sceneId, wall), nameFrame))
        return;

    // The processor already holds the scene at this point. A listed number keeps its row and gets
    // the new name; an unlisted one gets a new row.
    if (listed) {
        const DatabaseResult renamed = m_table->Rename(screen, name, sceneId);
        if (!renamed.ok) {
            AfxMessageBox(renamed.error);
            return;
        }
        LoadList();
        AfxMessageBox(kStringSaveCompleted, MB_ICONINFORMATION);
        return;
    }
    if (m_table->Add(screen, m_sceneId, name).ok) {
        LoadList();
        AfxMessageBox(kStringSceneAdded, MB_ICONINFORMATION);
    }
}

bool CSceneSaveDlg::DeleteSceneInDevice(int sceneId, char wall)
{
    std::vector<CString> fields;
    const int result = GetQuadrelleApp()->SendRawCommand(SceneFrame("DELE", sceneId, wall).c_str(), &fields);
    if (!Succeeded(result)) {
        TellFailure(kStringDeletionFailed);
        return false;
    }
    return true;
}

// The numbers are copied out of the list before the first deletion, so the loop that uses them
// does not depend on the selection afterwards.
std::vector<int> CSceneSaveDlg::ScenesToDelete() const
{
    std::vector<int> scenes;
    POSITION pos = m_sceneList.GetFirstSelectedItemPosition();
    while (pos)
        scenes.push_back(_wtoi(m_sceneList.GetItemText(m_sceneList.GetNextSelectedItem(pos), kSceneColumnId)));
    if (scenes.empty())
        scenes.push_back(m_sceneId);
    return scenes;
}

void CSceneSaveDlg::OnBnClickedDelete()
{
    UpdateData(TRUE);
    CString sceneIdText;
    GetDlgItemText(IDC_SCENE_ID, sceneIdText);
    const int sceneId = _wtoi(sceneIdText);
    if (sceneIdText.IsEmpty() || sceneId < 1 || sceneId > MaxSceneNumber()) {
        AfxMessageBox(kStringSelectSceneToDelete);
        return;
    }
    // ScenesToDelete falls back on this member when no row is selected, so it takes the number
    // just checked.
    m_sceneId = sceneId;
    // Asked before anything reaches the processor.
    if (AfxShowMessageBox(m_hWnd, CString(MAKEINTRESOURCE(kStringConfirmDelete)), kWarningCaption, MB_YESNO) != IDYES)
        return;

    // A scene's row goes only after the processor deleted that scene, and
    // only the chosen wall's row, so the table and the processors lose the
    // same scenes. A processor that does not answer may hold any of them.
    const FunctionSupport deletion =
        CCommandSupportFunction::GetInstance().AskFunctionNumber(kSceneDeleteFunction, "");
    if (deletion == FunctionSupport::NoAnswer) {
        TellFailure(kStringDeletionFailed);
        return;
    }
    // A processor that answers but cannot delete is sent no DELE, and just the table row goes.
    const bool deviceDeletes = deletion == FunctionSupport::Supported;
    const int screen = ChosenScreen();
    const char wall = WallLetter(screen);
    bool allDeleted = true;
    // The loop ends at the first failure, and earlier deletions stand. With 2, 5 and 7 selected
    // and 5 refused, 2 is gone while 5 and 7 remain.
    for (int scene : ScenesToDelete()) {
        if (deviceDeletes && !DeleteSceneInDevice(scene, wall)) {
            allDeleted = false;
            break;
        }
        const DatabaseResult deleted = m_table->Delete(screen, scene);
        if (!deleted.ok) {
            AfxMessageBox(deleted.error);
            allDeleted = false;
            break;
        }
    }
    // Runs after a failure too, so the list shows what was really removed. The edits are then
    // filled from the new selection, or emptied when no row is left.
    LoadList();
    if (allDeleted)
        AfxMessageBox(kStringDeleted, MB_ICONINFORMATION);
    FillEditsFromSelection();
}

void CSceneSaveDlg::OnBnClickedCall()
{
    if (m_sceneList.GetItemCount() == 0)
        return;
    POSITION pos = m_sceneList.GetFirstSelectedItemPosition();
    // Without a selection the first row is recalled; the list is known to have one here.
    const int row = pos ? m_sceneList.GetNextSelectedItem(pos) : 0;
    const int sceneId = _wtoi(m_sceneList.GetItemText(row, kSceneColumnId));

    // Screens count from 1 and the manager's positions from 0, so screen 1 is index 0. A negative
    // wall id ends the recall without a message.
    const int index = ChosenScreen() - 1;
    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    const int wallId = walls->GetWallIdAt(index);
    if (wallId < 0)
        return;
    // A failed recall has been told and leaves the page as it was: the
    // record may still hold windows older than the page's.
    if (walls->CallScene(wallId, sceneId) && m_wallPage)
        m_wallPage->LoadWallWindows(walls->GetSceneWindowsAt(index));
}

void CSceneSaveDlg::OnBnClickedCancel()
{
    // The other handlers use m_table from OnInitDialog up to this point, so it is released just as
    // the dialog ends.
    m_table.reset();
    EndDialog(IDCANCEL);
}
