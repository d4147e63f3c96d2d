/*
 * Fills the device information dialog once, when it opens. The cards are enumerated, the lists are
 * created over the tab control, and each card's row is filled by querying its board. Boards whose
 * initialisation status is not 1 are remembered in m_faultRows, joined by the error cards, and
 * then written to the fault list, so that list has to be filled after the others. Changing tabs
 * afterwards just shows and hides lists, without asking the boards again.
 */
#include "connection/DlgDeviceInfoList.h"

#include <iterator>

#include "connection/BoardQueries.h"
#include "core/CtrlCard.h"
#include "device/VersionText.h"
#include "framework/DataExchange.h"

namespace {

// These string ids serve as tab captions and column headings; the system card's caption also takes
// the place of a board number in the fault list.
constexpr UINT kStringSystemCard = 102;
constexpr UINT kStringInputCard = 103;
constexpr UINT kStringOutputCard = 106;
constexpr UINT kStringErrorCard = 111;
constexpr UINT kStringNumber = 112;
constexpr UINT kStringDate = 113;
constexpr UINT kStringInitStatus = 114;
constexpr UINT kStringFunctionCode = 115;
constexpr UINT kStringFpgaLoad = 116;
constexpr UINT kStringFpgaDriver = 117;
constexpr UINT kStringDdrInit = 118;
constexpr UINT kStringChip = 119;
constexpr UINT kStringRunStatus = 120;
constexpr UINT kStringSlot = 121;

// Where the error-card tab is asked for; the tab control puts it fourth.
constexpr int kErrorTabRequested = 5;
// Selection is compared with the position the tab really received: with three tabs before it, the
// request for 5 ends up at 3.
constexpr int kErrorTab = 3;
constexpr UINT kFirstListId = 1001;
constexpr int kExtraColumnWidth = 20;
constexpr int kChipColumns = 8;
// A COLORREF holds red in its lowest byte, so 255 is pure red text, here on a black background.
constexpr COLORREF kFaultText = 255;
constexpr COLORREF kFaultBack = 0;

// The fault list's words: a board without a name, a status bit set or clear.
constexpr UINT kStringNotSupported = 19010;
constexpr UINT kStringFailed = 19011;
constexpr UINT kStringSucceeded = 19012;

CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

CString Decimal(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

// The board's date: the year, then month and day as one number (612 is
// June 12th); a value that is no month and day is shown as it came.
CString BoardDate(int year, int monthDay)
{
    // The ranges do not depend on each other, so 230 still becomes 02-30. The value 1305 gives
    // month 13 and is shown undivided, and the zeros left by a failed date read appear as "0-0".
    const int month = monthDay / 100;
    const int day = monthDay % 100;
    CString text;
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31)
        text.Format(L"%d-%02d-%02d", year, month, day);
    else
        text.Format(L"%d-%d", year, monthDay);
    return text;
}

// The cast shows negative values by their bit pattern: the -1 of a failed query appears as
// 0xFFFFFFFF.
CString Hex(int value)
{
    CString text;
    text.Format(L"0x%X", static_cast<unsigned>(value));
    return text;
}

// The status bits shown in the fault list's columns 3 to 13.
constexpr int kStatusBits[] = {1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15};
// The status columns follow slot, number and ID. Bits 1 to 3 land in columns 3 to 5 (FPGA load,
// FPGA driver, DDR), and bits 8 to 15 in columns 6 to 13 for chips 1 to 8. The bit table and the
// headings must therefore keep the same order and length.
constexpr int kFirstStatusColumn = 3;

} // namespace

BEGIN_MESSAGE_MAP(CDlgDeviceInfoList, CDialogEx)
    ON_NOTIFY(TCN_SELCHANGE, IDC_DEVICE_INFO_TAB, &CDlgDeviceInfoList::OnSelchangeTab)
END_MESSAGE_MAP()

CDlgDeviceInfoList::CDlgDeviceInfoList(CWnd* pParent)
    : CDialogEx(IDD_DEVICE_INFO, pParent)
{
}

void CDlgDeviceInfoList::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEVICE_INFO_TAB, m_tab);
}

BOOL CDlgDeviceInfoList::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_tab, so it must come before the tabs
    // are inserted.
    CDialogEx::OnInitDialog();
    // Without an enumeration there are no cards to list, so the dialog ends before any list is
    // created.
    if (!CCtrlCard::GetInstance()->Enumerate()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_tab.InsertItem(0, Text(kStringSystemCard));
    m_tab.InsertItem(1, Text(kStringInputCard));
    m_tab.InsertItem(2, Text(kStringOutputCard));
    m_tab.InsertItem(kErrorTabRequested, Text(kStringErrorCard));

    CreateLists();
    AddColumns();
    // The lists are all created visible in the same rectangle, so this call is needed to leave
    // just the first one showing.
    ShowListForTab(m_lists, kListCount, 0);

    FillSystemCardList();
    FillInputCardList();
    FillOutputCardList();
    CollectErrorCards();
    FillFaultList();
    // Fitting comes last so that the rows are already in place when the widths are set.
    FitColumns();
    return TRUE;
}

void CDlgDeviceInfoList::CreateLists()
{
    // The lists are children of the tab control, so the rectangle is in its client coordinates.
    // The 22 pixels at the top keep the captions uncovered: a client area of 400 by 300 gives a
    // list from (2, 22) to (398, 298).
    CRect area;
    m_tab.GetClientRect(&area);
    area.left += 2;
    area.top += 22;
    area.right -= 2;
    area.bottom -= 2;
    for (int i = 0; i < kListCount; ++i) {
        MyListCtrl& list = m_lists[i];
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, area, &m_tab, kFirstListId + i);
        list.ModifyExtendedStyle(0, LVS_EX_GRIDLINES);
        list.EnableUserSortColor(TRUE);
        list.EnableUserRowColor(TRUE);
    }
}

void CDlgDeviceInfoList::AddColumns()
{
    const CString boardHeadings[] = {Text(kStringSlot),   Text(kStringNumber),     L"ID",
                                     L"FPGA",             L"FW",                   Text(kStringDate),
                                     Text(kStringInitStatus), Text(kStringFunctionCode), Text(kStringRunStatus)};
    constexpr int kNumberColumn = 1;
    // The system list gets no number column, so it has eight columns where the board lists have
    // nine, and its columns from ID onwards sit one place further left. FillCardRow has to write
    // its cells in this same order.
    for (int c = 0; c < static_cast<int>(std::size(boardHeadings)); ++c) {
        if (c != kNumberColumn)
            m_lists[kSystemList].AppendColumn(boardHeadings[c]);
        for (int i = kInputList; i < kFaultList; ++i)
            m_lists[i].AppendColumn(boardHeadings[c]);
    }
    MyListCtrl& faults = m_lists[kFaultList];
    for (const CString& heading : {Text(kStringSlot), Text(kStringNumber), CString(L"ID"), Text(kStringFpgaLoad),
                                   Text(kStringFpgaDriver), Text(kStringDdrInit)})
        faults.AppendColumn(heading);
    for (int chip = 1; chip <= kChipColumns; ++chip) {
        CString heading;
        heading.Format(L"%s%d", Text(kStringChip).GetString(), chip);
        faults.AppendColumn(heading);
    }
}

void CDlgDeviceInfoList::ShowListForTab(MyListCtrl* first, int count, int tab)
{
    // Hiding everything first means the previously shown list need not be known. A tab outside the
    // range, such as the -1 of no selection, then leaves all lists hidden.
    for (int i = 0; i < count; ++i)
        first[i].ShowWindow(SW_HIDE);
    const int shown = tab == kErrorTab ? kFaultList : tab;
    if (shown < 0 || shown >= count)
        return;
    first[shown].ShowWindow(SW_SHOW);
    first[shown].SetFocus();
}

void CDlgDeviceInfoList::OnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    ShowListForTab(m_lists, kListCount, m_tab.GetCurSel());
    *pResult = 0;
}

void CDlgDeviceInfoList::FillSystemCardList()
{
    CCtrlCard* cards = CCtrlCard::GetInstance();
    // The card index is also the row number, so rows follow the enumeration order; the board class
    // passed along decides how the queries are addressed.
    for (int i = 0; i < cards->GetSystemCardCount(); ++i)
        FillCardRow(m_lists[kSystemList], i, cards->GetSystemCard(i), kBoardClassSystem);
}

void CDlgDeviceInfoList::FillInputCardList()
{
    CCtrlCard* cards = CCtrlCard::GetInstance();
    for (int i = 0; i < cards->GetInputCardCount(); ++i)
        FillCardRow(m_lists[kInputList], i, cards->GetInputCard(i), kBoardClassInput);
}

void CDlgDeviceInfoList::FillOutputCardList()
{
    CCtrlCard* cards = CCtrlCard::GetInstance();
    for (int i = 0; i < cards->GetOutputCardCount(); ++i)
        FillCardRow(m_lists[kOutputList], i, cards->GetOutputCard(i), kBoardClassOutput);
}

void CDlgDeviceInfoList::FillCardRow(MyListCtrl& list, int row, const _BSAECARDINFO& card, int boardClass)
{
    // Each row costs six exchanges with the board, all made before the row is inserted. A failed
    // one does not stop the row: single values then show as 0xFFFFFFFF.
    const int board = card.value;
    const int functionCode = ReadBoardFunctionCode(board, boardClass);
    const int id = ReadBoardId(board, boardClass);
    // A failed version read leaves these untouched, so the presets are what the row shows in that
    // case.
    int fpga = 0, firmware = 0, firmwareNumber = 0;
    ReadBoardVersion(board, boardClass, &fpga, &firmware, &firmwareNumber);
    int year = 0, monthDay = 0;
    ReadBoardDate(board, boardClass, &year, &monthDay);
    const int initStatus = ReadBoardInitStatus(board, boardClass);
    const int runStatus = ReadBoardRunStatus(board, boardClass);

    const bool system = boardClass == kBoardClassSystem;
    const CString slotText = Decimal(card.slot);
    const CString idText = Hex(id);
    list.InsertItem(row, slotText);
    // A running column lets one sequence serve both layouts: the ID goes to column 1 for the
    // system card and to column 2 for the others, after the board number.
    int column = 1;
    if (!system)
        list.SetItemText(row, column++, Decimal(board));
    list.SetItemText(row, column++, idText);
    list.SetItemText(row, column++, Hex(fpga));
    CString firmwareText;
    firmwareText.Format(L"%d%s", firmware, FormatVersionNumber(&firmwareNumber).GetString());
    list.SetItemText(row, column++, firmwareText);
    list.SetItemText(row, column++, BoardDate(year, monthDay));
    list.SetItemText(row, column++, Hex(initStatus));
    list.SetItemText(row, column++, Hex(functionCode));
    list.SetItemText(row, column, Hex(runStatus));

    // A failed status query gives -1 and so counts as a fault too; having all bits set, it shows
    // the failure word in every status column.
    if (initStatus != 1) {
        list.SetRowColors(row, kFaultText, kFaultBack, TRUE);
        // The texts are stored with the status so that the fault list can be written later without
        // querying the board again.
        m_faultRows.push_back({slotText, system ? Text(kStringSystemCard) : Decimal(board), idText, initStatus});
    }
}

void CDlgDeviceInfoList::CollectErrorCards()
{
    CCtrlCard* cards = CCtrlCard::GetInstance();
    for (int i = 0; i < cards->GetErrorCardCount(); ++i) {
        const _BSAECARDINFO card = cards->GetErrorCard(i);
        // Error cards are not queried. The empty board text is what FillFaultList recognises them
        // by.
        if (card.type == kCardTypeError)
            m_faultRows.push_back({Decimal(card.slot), CString(), CString(), 0});
    }
}

void CDlgDeviceInfoList::FillFaultList()
{
    MyListCtrl& list = m_lists[kFaultList];
    const CString failed = Text(kStringFailed);
    const CString succeeded = Text(kStringSucceeded);
    for (int row = 0; row < static_cast<int>(m_faultRows.size()); ++row) {
        const BoardFaultRow& fault = m_faultRows[static_cast<size_t>(row)];
        list.InsertItem(row, fault.slotText);
        list.SetItemText(row, 1, fault.boardText.IsEmpty() ? Text(kStringNotSupported) : fault.boardText);
        list.SetItemText(row, 2, fault.idText);
        // Each bit is tested separately: status 0x102 has bits 1 and 8 set, so columns 3 (FPGA
        // load) and 6 (chip 1) read failed and the other status columns read succeeded.
        const auto status = static_cast<unsigned>(fault.status);
        int column = kFirstStatusColumn;
        for (int bit : kStatusBits)
            list.SetItemText(row, column++, (status >> bit) & 1 ? failed : succeeded);
    }
}

void CDlgDeviceInfoList::FitColumns()
{
    for (MyListCtrl& list : m_lists) {
        list.FitColumnWidths(-1);
        // The fitted width is read back and widened, so a column fitted to 80 pixels ends at 100.
        for (int c = 0; c < list.GetColumnCount(); ++c)
            list.SetColumnWidth(c, list.GetColumnWidth(c) + kExtraColumnWidth);
    }
}
