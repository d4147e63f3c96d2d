/*
 * Lets the operator tick scenes, set their run times and have them recalled in a timed loop. The
 * list is filled from the scene table when the dialog opens, and polling then works from the list:
 * BuildSchedule copies its rows into m_schedule, and the timer handler asks the schedule which
 * scenes to recall and which time-left cells to rewrite. The schedule refers to scenes by list
 * row, so rows must keep their places while m_polling is set. Stopping resets the schedule, so the
 * next run starts from second 0.
 */
#include "wall/ScenePoll.h"

#include <cwchar>
#include <span>
#include <string>

#include "core/QUADRELLEApp.h"
#include "device/AsciiFrame.h"
#include "framework/DataExchange.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "resources/scenes_ids.h"
#include "wall/ChosenScreen.h"
#include "wall/SceneStrings.h"

namespace {

// The dialog sets just this one timer, so OnTimer does not look at the id it receives.
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollPeriodMs = 1000;

// The values are the list's column indexes, in the order OnInitDialog inserts them.
enum Column { kColumnId, kColumnName, kColumnRunTime, kColumnTimeLeft };

// Controls that change the polled set or the run times.
constexpr int kEditingControls[] = {IDC_POLL_SELECT_ALL, IDC_POLL_SELECT_NONE, IDC_POLL_INVERT,
                                    IDC_POLL_HOURS,      IDC_POLL_MINUTES,     IDC_POLL_SECONDS};

} // namespace

IMPLEMENT_DYNAMIC(CScenePoll, CDialog)

BEGIN_MESSAGE_MAP(CScenePoll, CDialog)
    ON_BN_CLICKED(IDC_POLL_SELECT_ALL, &CScenePoll::OnBnClickedSelectAll)
    ON_BN_CLICKED(IDC_POLL_SELECT_NONE, &CScenePoll::OnBnClickedSelectNone)
    ON_BN_CLICKED(IDC_POLL_INVERT, &CScenePoll::OnBnClickedInvertSelection)
    ON_BN_CLICKED(IDC_POLL_REVISE, &CScenePoll::OnBnClickedRevise)
    ON_BN_CLICKED(IDOK, &CScenePoll::OnBnClickedStartPolling)
    ON_NOTIFY(NM_CLICK, IDC_POLL_LIST, &CScenePoll::OnNMClickSceneList)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CScenePoll::CScenePoll(CWnd* pParent)
    : CDialog(IDD_SCENE_POLL, pParent)
{
}

CScenePoll::~CScenePoll() = default;

// The first exchange binds the spin and list members to their controls and puts the start interval
// 0, 0, 5 into the edits. Later reads go through ReadInterval, which takes the edit texts itself.
void CScenePoll::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_POLL_HOURS_SPIN, m_spinHours);
    DDX_Control(pDX, IDC_POLL_MINUTES_SPIN, m_spinMinutes);
    DDX_Control(pDX, IDC_POLL_SECONDS_SPIN, m_spinSeconds);
    DDX_Control(pDX, IDC_POLL_LIST, m_sceneList);
    DDX_Text(pDX, IDC_POLL_HOURS, m_hours);
    DDX_Text(pDX, IDC_POLL_SECONDS, m_seconds);
    DDX_Text(pDX, IDC_POLL_MINUTES, m_minutes);
}

BOOL CScenePoll::OnInitDialog()
{
    // The base call runs the data exchange that binds the controls, so it has to come before the
    // spin and list calls below.
    CDialog::OnInitDialog();
    m_spinHours.SetRange32(0, 1000);
    m_spinMinutes.SetRange32(0, 59);
    m_spinSeconds.SetRange32(0, 59);
    // The check boxes are the record of which scenes are ticked; GetCheck and SetCheck depend on
    // this style.
    m_sceneList.SetExtendedStyle(m_sceneList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES |
                                 LVS_EX_FULLROWSELECT);
    m_sceneList.InsertColumn(kColumnId, CString(MAKEINTRESOURCE(kStringPollSceneId)), LVCFMT_LEFT, 100);
    m_sceneList.InsertColumn(kColumnName, CString(MAKEINTRESOURCE(kStringPollSceneName)), LVCFMT_LEFT, 100);
    m_sceneList.InsertColumn(kColumnRunTime, CString(MAKEINTRESOURCE(kStringPollRunTime)), LVCFMT_LEFT, 80);
    m_sceneList.InsertColumn(kColumnTimeLeft, CString(MAKEINTRESOURCE(kStringPollTimeLeft)), LVCFMT_LEFT, 80);
    // LoadList uses m_table without a null test, so the table is created first.
    m_table = std::make_unique<CSceneTable>();
    LoadList();
    return TRUE;
}

void CScenePoll::LoadList()
{
    m_sceneList.DeleteAllItems();
    std::vector<SceneRow> rows;
    // The screen is remembered so that a later run-time change goes to the rows the list was
    // filled from. A table that is not open leaves the list empty.
    m_listedScreen = ChosenScreen();
    if (m_table->IsOpen())
        m_table->Load(m_listedScreen, rows);
    for (const SceneRow& row : rows) {
        const int item = m_sceneList.InsertItem(m_sceneList.GetItemCount(), row.sceneId);
        m_sceneList.SetItemText(item, kColumnName, row.name);
        m_sceneList.SetItemText(item, kColumnRunTime, row.runTime);
        m_sceneList.SetItemText(item, kColumnTimeLeft, row.runTime);
    }
}

void CScenePoll::OnCancel()
{
    // The timer stops before the table is released and the base class ends the dialog. This also
    // runs when no polling is active; KillTimer then just finds no timer.
    StopTicks();
    m_table.reset();
    CDialog::OnCancel();
}

void CScenePoll::OnBnClickedSelectAll()
{
    for (int i = 0; i < m_sceneList.GetItemCount(); ++i)
        m_sceneList.SetCheck(i, TRUE);
}

void CScenePoll::OnBnClickedSelectNone()
{
    for (int i = 0; i < m_sceneList.GetItemCount(); ++i)
        m_sceneList.SetCheck(i, FALSE);
}

void CScenePoll::OnBnClickedInvertSelection()
{
    for (int i = 0; i < m_sceneList.GetItemCount(); ++i)
        m_sceneList.SetCheck(i, !m_sceneList.GetCheck(i));
}

void CScenePoll::OnNMClickSceneList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    POSITION pos = m_sceneList.GetFirstSelectedItemPosition();
    if (!pos)
        return;
    const std::wstring runTime =
        static_cast<LPCTSTR>(m_sceneList.GetItemText(m_sceneList.GetNextSelectedItem(pos), kColumnRunTime));
    // Cuts the run time at its first two colons: "00:01:30" has them at 2 and 5 and gives "00",
    // "01" and "30". With fewer than two colons the edits keep what they hold.
    const size_t first = runTime.find(L':');
    const size_t second = first == std::wstring::npos ? first : runTime.find(L':', first + 1);
    if (second == std::wstring::npos)
        return;
    SetDlgItemText(IDC_POLL_HOURS, runTime.substr(0, first).c_str());
    SetDlgItemText(IDC_POLL_MINUTES, runTime.substr(first + 1, second - first - 1).c_str());
    SetDlgItemText(IDC_POLL_SECONDS, runTime.substr(second + 1).c_str());
}

// All three fields are read before the first check. _wtoi gives 0 for an empty or non-numeric
// text, so such a field counts as 0. The first field out of range ends the check, so one message
// appears at a time.
bool CScenePoll::ReadInterval(int& hours, int& minutes, int& seconds)
{
    CString text;
    GetDlgItemText(IDC_POLL_HOURS, text);
    hours = _wtoi(text);
    GetDlgItemText(IDC_POLL_MINUTES, text);
    minutes = _wtoi(text);
    GetDlgItemText(IDC_POLL_SECONDS, text);
    seconds = _wtoi(text);

    struct Limit {
        int value;
        int upper; // first refused value
        int control;
        const wchar_t* reset;
        UINT message;
    };
    // Minutes of 59 pass and 60 is refused. Seconds go back to 5 and not 0, because 0 with no
    // hours or minutes would fail the minimum below.
    const Limit limits[] = {
        {hours, 1000, IDC_POLL_HOURS, L"0", kStringHoursTooLarge},
        {minutes, 60, IDC_POLL_MINUTES, L"0", kStringMinutesTooLarge},
        {seconds, 60, IDC_POLL_SECONDS, L"5", kStringSecondsTooLarge},
    };
    for (const Limit& limit : limits) {
        if (limit.value < 0 || limit.value >= limit.upper) {
            SetDlgItemText(limit.control, limit.reset);
            AfxMessageBox(limit.message);
            return false;
        }
    }
    // The shortest interval is five seconds in total: 0, 0, 4 is refused, while 0, 1, 0 passes as
    // a full minute.
    if (hours == 0 && minutes == 0 && seconds < 5) {
        SetDlgItemText(IDC_POLL_SECONDS, L"5");
        AfxMessageBox(kStringIntervalTooShort);
        return false;
    }
    return true;
}

void CScenePoll::OnBnClickedRevise()
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // Nothing is stored or shown before the whole interval has passed.
    if (!ReadInterval(hours, minutes, seconds))
        return;
    CString runTime;
    // Two-digit fields joined by colons, as RunTimeSeconds and the click handler split them: 1, 2,
    // 3 becomes "01:02:03".
    runTime.Format(L"%02d:%02d:%02d", hours, minutes, seconds);
    for (int i = 0; i < m_sceneList.GetItemCount(); ++i) {
        if (!m_sceneList.GetCheck(i))
            continue;
        UpdateRunTime(m_sceneList.GetItemText(i, kColumnId), runTime);
        m_sceneList.SetItemText(i, kColumnRunTime, runTime);
        m_sceneList.SetItemText(i, kColumnTimeLeft, runTime);
    }
    AfxMessageBox(kStringModified);
}

void CScenePoll::UpdateRunTime(const CString& sceneId, const CString& runTime)
{
    // A failed update is not shown; the list shows the new time all the same.
    if (m_table)
        m_table->SetRunTime(m_listedScreen, sceneId, runTime);
}

// One button starts and stops polling. It has the id IDOK, so pressing Enter can reach this
// handler as well, and the dialog stays open.
void CScenePoll::OnBnClickedStartPolling()
{
    if (m_polling) {
        StopPolling();
        return;
    }
    bool anyTicked = false;
    for (int i = 0; i < m_sceneList.GetItemCount() && !anyTicked; ++i)
        anyTicked = m_sceneList.GetCheck(i) != FALSE;
    if (!anyTicked) {
        AfxMessageBox(kStringNoScenePolled);
        return;
    }
    m_polling = true;
    SetDlgItemText(IDOK, CString(MAKEINTRESOURCE(kStringEndPolling)));
    EnableEditing(FALSE);
    // The schedule is built before the timer starts, so the first tick already finds its entries.
    BuildSchedule();
    StartTicks();
}

// Unticked rows are passed along too, because Build takes a row's position in this vector as its
// list row.
void CScenePoll::BuildSchedule()
{
    std::vector<ScenePollRow> rows;
    for (int i = 0; i < m_sceneList.GetItemCount(); ++i) {
        rows.push_back({static_cast<LPCTSTR>(m_sceneList.GetItemText(i, kColumnId)),
                        static_cast<LPCTSTR>(m_sceneList.GetItemText(i, kColumnRunTime)),
                        m_sceneList.GetCheck(i) != FALSE});
    }
    m_schedule.Build(rows);
}

void CScenePoll::StopPolling()
{
    m_polling = false;
    SetDlgItemText(IDOK, CString(MAKEINTRESOURCE(kStringStartPolling)));
    EnableEditing(TRUE);
    // Besides emptying the schedule, this sets its counter back to 0, which Build does not do. A
    // timer message still in the queue then finds no entries and changes nothing.
    m_schedule.Reset();
    StopTicks();
}

void CScenePoll::EnableEditing(BOOL enable)
{
    m_sceneList.EnableWindow(enable);
    for (int id : kEditingControls)
        GetDlgItem(id)->EnableWindow(enable);
}

void CScenePoll::StartTicks()
{
    // The first tick comes one period after the start, so the first scene is recalled about a
    // second after the button is pressed.
    SetTimer(kPollTimer, kPollPeriodMs);
}

void CScenePoll::StopTicks()
{
    KillTimer(kPollTimer);
}

void CScenePoll::OnTimer(UINT_PTR)
{
    // The letter is appended to the scene number in the command: scene 3 with letter A goes out as
    // "CALL,3A".
    const char letter = WallLetter(ChosenScreen());
    const ScenePollTick tick = m_schedule.Tick();
    for (const std::wstring& sceneId : tick.recalls) {
        // The answer is not examined; a lost link brings the sender's own
        // reconnect question.
        const std::string code = "CALL," + std::string(Encoding::ToCp936(sceneId.c_str())) + letter;
        GetQuadrelleApp()->SendDeviceCommand(code.c_str(), std::span<int>(), 0, kSystemBoard, 0, 0);
    }
    // These rows are list indexes noted when the schedule was built.
    for (const auto& [row, text] : tick.timeLeft)
        m_sceneList.SetItemText(row, kColumnTimeLeft, text.c_str());
}
