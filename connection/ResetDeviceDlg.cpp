/*
 * Sends reset commands to the boards the operator ticked and shows how each one went.
 * RefreshBoards turns the application's device state into visible boxes and list rows; the "all"
 * handlers merely change ticks, and OnReset then walks the ticks and does the sending. Commands
 * and pauses run one after another inside that click handler. The status lines and m_statusColours
 * share an index, so the status control ids must stay consecutive, system line first.
 */
#include "connection/ResetDeviceDlg.h"

#include <algorithm>
#include <iterator>

#include "controls/PageKeys.h"
#include "core/CommandPacing.h"
#include "core/QUADRELLEApp.h"
#include "device/AsciiFrame.h"
#include "framework/DataExchange.h"
#include "framework/Gdi.h"
#include "resources/operations_ids.h"

namespace {

// The processor needs this long to restart a board before the next command.
constexpr DWORD kBoardRestartPauseMs = 2000;
// Input boards are reached as IDC_RESET_INPUT1 plus a position, so raising this count also needs
// consecutive box and status ids, and the id ranges written out elsewhere in the page.
constexpr int kInputBoardCount = 2;
constexpr int kListColumnWidth = 120;
constexpr COLORREF kListBackground = RGB(200, 200, 200);
constexpr COLORREF kListTextBackground = RGB(255, 255, 255);
constexpr COLORREF kListText = RGB(10, 10, 80);
constexpr COLORREF kSucceeded = RGB(0, 0, 255);
constexpr COLORREF kFailed = RGB(255, 0, 0);
constexpr COLORREF kTipColour = RGB(0, 0, 255);
// The check boxes "Reset all boards" ticks by their visibility: input board
// one up to the system board (ids between them that the template lacks are
// skipped).
constexpr int kFirstBoardBox = IDC_RESET_INPUT1;
constexpr int kLastBoardBox = IDC_RESET_SYSTEM;

CString ResetText(UINT id)
{
    return CString(MAKEINTRESOURCE(id));
}

struct ResetOutcome {
    bool done;
    // The processor took the frame; only then does it restart a board.
    bool reached;
};

// The two flags select the kind of board: 0 and 1 for an output board, 1 and 1 for an input board,
// 1 and 0 for the system board. Output and input boards are both numbered from 1, so the first
// flag is what tells output 1 from input 1.
ResetOutcome SendReset(int board, unsigned char xyFlag, unsigned char blockFlag)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    const bool done = app->SendDeviceCommand("RSTF", {}, 0, board, xyFlag, blockFlag) == 0;
    // The link is examined after the command. A command that failed while the link stayed up still
    // counts as reached, so it is followed by the pause as well.
    const CDeviceLink& link = app->m_deviceLink;
    return {done, link.IsConnectionOpen() && !link.OperationLostLink()};
}

// The pause a board the processor restarts needs before the next command.
void PauseAfter(const ResetOutcome& outcome)
{
    // After a lost link there is no pause, so the remaining ticked boards do not add two seconds
    // each to a run that cannot reach the processor.
    if (outcome.reached)
        PauseBetweenCommands(kBoardRestartPauseMs);
}

} // namespace

BEGIN_MESSAGE_MAP(CResetDeviceDlg, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_RESET_BUTTON, &CResetDeviceDlg::OnReset)
    ON_BN_CLICKED(IDC_RESET_ALL_BOARDS, &CResetDeviceDlg::OnResetAllBoards)
    ON_BN_CLICKED(IDC_RESET_ALL_INPUTS, &CResetDeviceDlg::OnResetAllInputs)
    ON_BN_CLICKED(IDC_RESET_ALL_OUTPUTS, &CResetDeviceDlg::OnResetAllOutputs)
END_MESSAGE_MAP()

CResetDeviceDlg::CResetDeviceDlg()
    : CDialog(IDD_RESET_DEVICE)
{
}

void CResetDeviceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESET_BOARD_LIST, m_boardList);
}

BOOL CResetDeviceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The bound is inclusive because index 0 is the system board's line; indexes 1 and 2 are the
    // input boards.
    for (int index = 0; index <= kInputBoardCount; ++index)
        GetDlgItem(IDC_RESET_STATUS_SYSTEM + index)->ShowWindow(SW_HIDE);
    std::fill(std::begin(m_statusColours), std::end(m_statusColours), RGB(0, 0, 0));
    m_boardList.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_boardList.SetBkColor(kListBackground);
    m_boardList.SetTextBkColor(kListTextBackground);
    m_boardList.SetTextColor(kListText);
    CString heading;
    heading.LoadString(IDS_OUTPUT_CARD);
    m_boardList.InsertColumn(0, heading, LVCFMT_LEFT, kListColumnWidth);
    heading.LoadString(IDS_RESET_STATE);
    m_boardList.InsertColumn(1, heading, LVCFMT_LEFT, kListColumnWidth);
    return TRUE;
}

void CResetDeviceDlg::RefreshBoards()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    bool anyInput = false;
    for (int position = 0; position < kInputBoardCount; ++position) {
        // The size is tested before the element is read, so a list shorter than two entries, or an
        // empty one, means the board is absent.
        const bool present =
            position < static_cast<int>(state.boardListA.size()) && state.boardListA[position] != 0;
        GetDlgItem(IDC_RESET_INPUT1 + position)->ShowWindow(present ? SW_SHOW : SW_HIDE);
        anyInput = anyInput || present;
    }
    if (!anyInput)
        GetDlgItem(IDC_RESET_ALL_INPUTS)->ShowWindow(SW_HIDE);

    m_boardList.DeleteAllItems();
    CString outputCard;
    outputCard.LoadString(IDS_OUTPUT_CARD);
    for (size_t i = 0; i < state.boardListB.size(); ++i) {
        if (state.boardListB[i] == 0)
            continue;
        CString text;
        text.Format(L"%s%d", static_cast<LPCTSTR>(outputCard), static_cast<int>(i) + 1);
        const int row = m_boardList.InsertItem(m_boardList.GetItemCount(), text);
        // The board number travels in the item data because absent boards leave gaps: a list of 1,
        // 0, 1 gives two rows, for boards 1 and 3. ResetSelectedBoards must use this number and
        // not the row index.
        m_boardList.SetItemData(row, i + 1);
    }
}

void CResetDeviceDlg::OnReset()
{
    // Each status line keeps its board's last result until that board is
    // reset again.
    ResetSelectedBoards();
}

void CResetDeviceDlg::ResetSelectedBoards()
{
    CWaitCursor wait;
    for (int row = 0; row < m_boardList.GetItemCount(); ++row) {
        if (!m_boardList.GetCheck(row))
            continue;
        const int board = static_cast<int>(m_boardList.GetItemData(row));
        const ResetOutcome reset = SendReset(board, 0, 1);
        m_boardList.SetItemText(row, 1, ResetText(reset.done ? IDS_RESET_DONE : IDS_RESET_FAILED));
        PauseAfter(reset);
    }
    // All lines return to black before the input and system boards are handled. A line left from
    // an earlier run keeps its text but loses its colour, so colour marks the results of the
    // latest run.
    std::fill(std::begin(m_statusColours), std::end(m_statusColours), RGB(0, 0, 0));
    for (int n = 1; n <= kInputBoardCount; ++n) {
        if (IsTicked(IDC_RESET_INPUT1 + n - 1))
            ResetInputBoard(n);
    }
    if (IsTicked(IDC_RESET_SYSTEM))
        ResetSystemBoard();
    // Repainting makes the status lines ask OnCtlColor for their colours again, including those
    // just set back to black.
    Invalidate();
}

void CResetDeviceDlg::ResetInputBoard(int n)
{
    CString text;
    text.Format(ResetText(IDS_RESET_INPUT_RUNNING), n);
    ShowStatus(n, text);
    const ResetOutcome reset = SendReset(n, 1, 1);
    PauseAfter(reset);
    // The colour is stored before ShowStatus changes the text, because the repaint that follows
    // takes its colour from this entry.
    m_statusColours[n] = reset.done ? kSucceeded : kFailed;
    text.Format(ResetText(reset.done ? IDS_RESET_INPUT_DONE : IDS_RESET_INPUT_FAILED), n);
    ShowStatus(n, text);
}

void CResetDeviceDlg::ResetSystemBoard()
{
    ShowStatus(0, ResetText(IDS_RESET_SYSTEM_RUNNING));
    const ResetOutcome reset = SendReset(kSystemBoard, 1, 0);
    PauseAfter(reset);
    m_statusColours[0] = reset.done ? kSucceeded : kFailed;
    ShowStatus(0, ResetText(reset.done ? IDS_RESET_SYSTEM_DONE : IDS_RESET_SYSTEM_FAILED));
}

void CResetDeviceDlg::OnResetAllBoards()
{
    const bool all = IsTicked(IDC_RESET_ALL_BOARDS);
    for (int id : {IDC_RESET_ALL_INPUTS, IDC_RESET_ALL_OUTPUTS}) {
        Tick(id, all);
        GetDlgItem(id)->EnableWindow(!all);
    }
    for (int id = kFirstBoardBox; id <= kLastBoardBox; ++id) {
        CWnd* box = GetDlgItem(id);
        if (!box)
            continue;
        // The style bit is read instead of asking whether the window is visible, since the latter
        // is also false whenever the page itself is hidden. Boxes hidden by RefreshBoards stay
        // unticked, so no reset goes to an absent input board.
        Tick(id, all && (box->GetStyle() & WS_VISIBLE) != 0);
        box->EnableWindow(!all);
    }
    // Ticking a box from code sends no click message, so the list rows must be updated by hand.
    // The handler reads the "all outputs" box, which the first loop has already set.
    OnResetAllOutputs();
}

void CResetDeviceDlg::OnResetAllInputs()
{
    const bool all = IsTicked(IDC_RESET_ALL_INPUTS);
    // While "all" is ticked the single boxes are locked to it; clearing it unlocks them and also
    // removes their ticks.
    for (int id : {IDC_RESET_INPUT1, IDC_RESET_INPUT2}) {
        CWnd* box = GetDlgItem(id);
        Tick(id, all && (box->GetStyle() & WS_VISIBLE) != 0);
        box->EnableWindow(!all);
    }
}

void CResetDeviceDlg::OnResetAllOutputs()
{
    const bool all = IsTicked(IDC_RESET_ALL_OUTPUTS);
    for (int row = 0; row < m_boardList.GetItemCount(); ++row)
        m_boardList.SetCheck(row, all);
}

HBRUSH CResetDeviceDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base class prepares the device context first, and the colours below then override it.
    // The stock brush returned for the status and tip lines must not be deleted.
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id >= IDC_RESET_STATUS_SYSTEM && id <= IDC_RESET_STATUS_INPUT2) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_statusColours[id - IDC_RESET_STATUS_SYSTEM]);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    if (id == IDC_RESET_TIP) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(kTipColour);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return brush;
}

BOOL CResetDeviceDlg::PreTranslateMessage(MSG* pMsg)
{
    // Returning TRUE drops the key message here, before the dialog's own keyboard handling can act
    // on it.
    if (PageKeyOf(*pMsg) != PageKey::Other)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CResetDeviceDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // These processors let only output boards be reset.
    constexpr uint32_t kOutputsOnlyModel = 0x32;
    // The model is the top byte of the device id: 0x32000001 shifted right by 24 leaves 0x32.
    if ((GetQuadrelleApp()->m_deviceState.deviceId >> 24) != kOutputsOnlyModel)
        return;
    // The two "all" boxes are disabled along with the single ones, because their handlers would
    // enable the input boxes again.
    for (int id : {IDC_RESET_ALL_BOARDS, IDC_RESET_SYSTEM, IDC_RESET_ALL_INPUTS, IDC_RESET_INPUT1, IDC_RESET_INPUT2})
        GetDlgItem(id)->EnableWindow(FALSE);
}

bool CResetDeviceDlg::IsTicked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void CResetDeviceDlg::Tick(int id, bool ticked)
{
    CheckDlgButton(id, ticked ? BST_CHECKED : BST_UNCHECKED);
}

void CResetDeviceDlg::ShowStatus(int index, const CString& text)
{
    CWnd* status = GetDlgItem(IDC_RESET_STATUS_SYSTEM + index);
    status->SetWindowText(text);
    status->ShowWindow(SW_SHOW);
}
