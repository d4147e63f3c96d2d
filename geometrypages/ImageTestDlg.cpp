/*
 * Puts a test grid on one output or takes it away. OnInitDialog fills the colour and count lists,
 * and both buttons end in SendTestGrid, which turns the selections into the values of one command.
 * Colours are sent by their position in the list, so the order of filling is part of what the
 * processor receives.
 */
#include "geometrypages/ImageTestDlg.h"

#include <cwchar>

#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "resources/geometry_ids.h"
#include "resources/mainwin_ids.h"

namespace {

struct NamedColour {
    UINT nameId;
    COLORREF swatch;
};

// In the order of the processor's colour codes 0 to 7; the names in the
// program's language.
constexpr NamedColour kGridColours[] = {
    {IDS_GRID_COLOUR_BLACK, RGB(0, 0, 0)},        {IDS_GRID_COLOUR_RED, RGB(255, 0, 0)},
    {IDS_GRID_COLOUR_GREEN, RGB(0, 255, 0)},      {IDS_GRID_COLOUR_BLUE, RGB(0, 0, 255)},
    {IDS_GRID_COLOUR_YELLOW, RGB(255, 255, 0)},   {IDS_GRID_COLOUR_PURPLE, RGB(255, 0, 255)},
    {IDS_GRID_COLOUR_CYAN, RGB(0, 255, 255)},     {IDS_GRID_COLOUR_WHITE, RGB(255, 255, 255)},
};

// SelectedNumber parses these texts back into the numbers sent, so they must stay plain decimal.
constexpr const wchar_t* kGridCounts[] = {L"17", L"33", L"65", L"129", L"257"};

int SelectedNumber(CComboBox& list)
{
    CString text;
    list.GetWindowText(text);
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

} // namespace

BEGIN_MESSAGE_MAP(CImageTestDlg, CDialog)
    ON_BN_CLICKED(IDC_TEST_GRID_CLOSE, &CImageTestDlg::OnCloseGrid)
END_MESSAGE_MAP()

CImageTestDlg::CImageTestDlg(CWnd* pParent)
    : CDialog(IDD_IMAGE_TEST, pParent)
{
}

void CImageTestDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEST_GRID_COLOUR, m_gridColours);
    DDX_Control(pDX, IDC_TEST_GRID_LINES, m_lineCounts);
    DDX_Control(pDX, IDC_TEST_GRID_COLUMNS, m_columnCounts);
    DDX_Control(pDX, IDC_TEST_GRID_BACKGROUND, m_backgroundColours);
}

BOOL CImageTestDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the four lists; they cannot be filled
    // before it.
    CDialog::OnInitDialog();
    // Transparent comes first in the background list only, which shifts its colours one place
    // against the grid colours.
    m_backgroundColours.AddColor(CString(MAKEINTRESOURCE(IDS_GRID_COLOUR_TRANSPARENT)), RGB(255, 255, 255));
    for (const NamedColour& colour : kGridColours) {
        const CString name(MAKEINTRESOURCE(colour.nameId));
        m_gridColours.AddColor(name, colour.swatch);
        m_backgroundColours.AddColor(name, colour.swatch);
    }
    for (const wchar_t* count : kGridCounts) {
        m_lineCounts.AddString(count);
        m_columnCounts.AddString(count);
    }
    for (CComboBox* list : {static_cast<CComboBox*>(&m_gridColours), &m_lineCounts, &m_columnCounts,
                            static_cast<CComboBox*>(&m_backgroundColours)})
        list->SetCurSel(0);
    return TRUE;
}

void CImageTestDlg::SetChannel(int channel) { m_board = channel + 1; }

// Replaces the base class's OK, which would close the dialog.
void CImageTestDlg::OnOK() { OnSetUp(); }

// Esc leaves the page as it is.
void CImageTestDlg::OnCancel() {}

void CImageTestDlg::OnSetUp() { SendTestGrid(true, 5); }

// Sends one value fewer than switching on: the background is left out.
void CImageTestDlg::OnCloseGrid() { SendTestGrid(false, 4); }

void CImageTestDlg::SendTestGrid(bool on, unsigned count)
{
    if (m_board <= 0)
        return;
    // Taking 1 off undoes the shift of the transparent entry: transparent is sent as -1, black as
    // 0 and white as 7.
    int values[5] = {on ? 1 : 0, SelectedNumber(m_lineCounts), SelectedNumber(m_columnCounts),
                     m_gridColours.GetCurSel(), m_backgroundColours.GetCurSel() - 1};
    GetQuadrelleApp()->SendDeviceCommand("SETO", values, count, m_board, 0, 0);
}
