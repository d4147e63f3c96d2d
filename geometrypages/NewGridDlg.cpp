/*
 * Fills the new-grid dialog from presets and display modes, keeps its size choice consistent while
 * the operator edits, and turns the controls into checked results on OK. Sizes must be preset,
 * directly or through ProposeChannelResolution, before the dialog opens, because OnInitDialog
 * reads them once. CollectResolutions gathers the display modes in m_resolutions, and the list
 * rows must keep that order, since OnOK uses the row number as an index into it. OnOK checks the
 * fields in turn and leaves the dialog open at the first one that fails.
 */
#include "geometrypages/NewGridDlg.h"

#include <algorithm>
#include <cwchar>

#include "core/QUADRELLEApp.h"
#include "core/Utilities.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "geometry/GridParams.h"
#include "resources/geometry_ids.h"

namespace {

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;
constexpr const wchar_t* kResolutionFormat = L"Please specify resolution in format: [0-9]x[0-9].";

bool IsResolutionCharacter(wchar_t ch) { return (ch >= L'0' && ch <= L'9') || ch == L'x' || ch == L'X'; }

bool IsPlainFileName(const CString& name)
{
    // The colon is refused along with both slashes, so a drive prefix such as "C:grid.txt" does
    // not pass either.
    return !name.IsEmpty() && name.FindOneOf(L"\\/:") < 0 && name != L"." && name != L"..";
}

} // namespace

// For " 1920x1080 " the separator is at 4 after trimming, giving 1920 and 1080. A second x, as in
// "1920x1080x2", fails the digit check. "0x600" returns false only after both outputs are written,
// so callers must not use them on false.
bool ParseResolution(const CString& text, int& width, int& height)
{
    CString trimmed = text;
    trimmed.Trim();
    const int separator = trimmed.FindOneOf(L"xX");
    // Covers a missing separator (-1) as well as an empty width or height.
    if (separator <= 0 || separator == trimmed.GetLength() - 1)
        return false;
    for (int i = 0; i < trimmed.GetLength(); ++i)
        if (i != separator && (trimmed[i] < L'0' || trimmed[i] > L'9'))
            return false;
    width = static_cast<int>(std::wcstol(trimmed.Left(separator).GetString(), nullptr, 10));
    height = static_cast<int>(std::wcstol(trimmed.Mid(separator + 1).GetString(), nullptr, 10));
    return width > 0 && height > 0;
}

BEGIN_MESSAGE_MAP(CNewGridDlg, CDialog)
    ON_EN_CHANGE(IDC_NEW_GRID_CUSTOM_SIZE, &CNewGridDlg::OnCustomSizeChange)
    ON_EN_SETFOCUS(IDC_NEW_GRID_CUSTOM_SIZE, &CNewGridDlg::OnCustomSizeFocus)
    ON_BN_CLICKED(IDC_NEW_GRID_DEFAULT, &CNewGridDlg::OnDefaultRadio)
    ON_LBN_SELCHANGE(IDC_NEW_GRID_OUTPUT, &CNewGridDlg::OnOutputListChange)
    ON_EN_CHANGE(IDC_NEW_GRID_NAME, &CNewGridDlg::OnNameChange)
END_MESSAGE_MAP()

CNewGridDlg::CNewGridDlg(const CString& gridFolder, CWnd* pParent)
    : CDialog(IDD_NEW_GRID, pParent)
    , m_gridFolder(gridFolder)
{
}

void CNewGridDlg::ProposeChannelResolution(int channel)
{
    if (channel < 0 || channel >= kChannelRecordCount)
        return;
    const __st_timing__& timing = GetQuadrelleApp()->m_deviceState.outputChannels[channel].outputTiming;
    // A channel without an active size leaves the presets as they were; while they are 0,
    // OnInitDialog falls back to the desktop's mode and the list.
    if (timing.m_Hactive <= 0 || timing.m_Vactive <= 0)
        return;
    m_inputWidth = m_outputWidth = timing.m_Hactive;
    m_inputHeight = m_outputHeight = timing.m_Vactive;
}

void CNewGridDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_GRID_OUTPUT, m_resolutionList);
}

BOOL CNewGridDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    const int number = MakeFreeNumberedFileName(JoinPath(m_gridFolder, L"grid.txt"));
    // Number 7 gives "grid07.txt", 123 gives "grid123.txt".
    m_name.Format(number < 100 ? L"grid%02d.txt" : L"grid%d.txt", number);
    SetDlgItemText(IDC_NEW_GRID_NAME, m_name);
    SetDlgItemInt(IDC_NEW_GRID_ROWS, m_rows);
    SetDlgItemInt(IDC_NEW_GRID_COLUMNS, m_columns);

    CollectResolutions();
    // The desktop's current mode is selected in both boxes if it was collected; the presets below
    // may then override it.
    DEVMODEW current{};
    current.dmSize = sizeof(current);
    ::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &current);
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_NEW_GRID_INPUT));
    for (size_t i = 0; i < m_resolutions.size(); ++i) {
        CString text;
        text.Format(L"%dx%d", m_resolutions[i].first, m_resolutions[i].second);
        combo->AddString(text);
        m_resolutionList.AddString(text);
        if (m_resolutions[i].first == static_cast<int>(current.dmPelsWidth) &&
            m_resolutions[i].second == static_cast<int>(current.dmPelsHeight)) {
            m_comboIndex = m_listIndex = static_cast<int>(i);
            combo->SetCurSel(m_comboIndex);
            m_resolutionList.SetCurSel(m_listIndex);
        }
    }

    // The caller's input size, typed when the display modes do not hold it.
    if (m_inputWidth > 0 && m_inputHeight > 0) {
        CString preset;
        preset.Format(L"%dx%d", m_inputWidth, m_inputHeight);
        // Works because the entries were added with the same "%dx%d" format as the preset.
        const int found = combo->FindStringExact(-1, preset);
        if (found >= 0) {
            m_comboIndex = found;
            combo->SetCurSel(found);
        } else {
            combo->SetCurSel(-1);
            combo->SetWindowText(preset);
        }
    }

    if (m_outputWidth > 0 && m_outputHeight > 0) {
        CheckDlgButton(IDC_NEW_GRID_CUSTOM, BST_CHECKED);
        CString preset;
        preset.Format(L"%dx%d", m_outputWidth, m_outputHeight);
        SetDlgItemText(IDC_NEW_GRID_CUSTOM_SIZE, preset);
    } else {
        CheckDlgButton(IDC_NEW_GRID_DEFAULT, BST_CHECKED);
    }
    return TRUE;
}

void CNewGridDlg::CollectResolutions()
{
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    for (DWORD d = 0; ::EnumDisplayDevicesW(nullptr, d, &device, 0); ++d) {
        DEVMODEW mode{};
        mode.dmSize = sizeof(mode);
        for (DWORD m = 0; ::EnumDisplaySettingsW(device.DeviceName, m, &mode); ++m) {
            // The modes also differ in refresh rate and colour depth, so the same size comes up
            // repeatedly; only its first occurrence is kept.
            const std::pair<int, int> size(static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight));
            if (size.first >= kMinimumWidth && size.second >= kMinimumHeight &&
                std::find(m_resolutions.begin(), m_resolutions.end(), size) == m_resolutions.end())
                m_resolutions.push_back(size);
        }
    }
}

void CNewGridDlg::ShowError(const wchar_t* text)
{
    AfxShowMessageBox(GetSafeHwnd(), text, AfxGetAppName(), MB_OK | MB_ICONERROR);
}

void CNewGridDlg::OnCustomSizeChange()
{
    CString text;
    GetDlgItemText(IDC_NEW_GRID_CUSTOM_SIZE, text);
    text.Trim();
    for (int i = 0; i < text.GetLength(); ++i) {
        // Cuts the text at the first bad character: "19a20" becomes "19". Setting the text raises
        // the change notification again, but what is left holds valid characters only, so the
        // second pass ends without an error.
        if (!IsResolutionCharacter(text[i])) {
            ShowError(kResolutionFormat);
            SetDlgItemText(IDC_NEW_GRID_CUSTOM_SIZE, text.Left(i));
            return;
        }
    }
}

void CNewGridDlg::OnCustomSizeFocus()
{
    // Entering the edit selects Custom. Both buttons are set explicitly, since OnOK looks at the
    // Custom button alone to decide where the output size comes from.
    CheckDlgButton(IDC_NEW_GRID_CUSTOM, BST_CHECKED);
    CheckDlgButton(IDC_NEW_GRID_DEFAULT, BST_UNCHECKED);
}

void CNewGridDlg::OnDefaultRadio() { CheckDlgButton(IDC_NEW_GRID_CUSTOM, BST_UNCHECKED); }

void CNewGridDlg::OnOutputListChange()
{
    CheckDlgButton(IDC_NEW_GRID_DEFAULT, BST_CHECKED);
    CheckDlgButton(IDC_NEW_GRID_CUSTOM, BST_UNCHECKED);
}

// Follows the edit as it stands, unchecked and untrimmed; OnOK replaces it with the checked name.
void CNewGridDlg::OnNameChange() { GetDlgItemText(IDC_NEW_GRID_NAME, m_name); }

void CNewGridDlg::OnOK()
{
    const int rows = static_cast<int>(GetDlgItemInt(IDC_NEW_GRID_ROWS));
    const int columns = static_cast<int>(GetDlgItemInt(IDC_NEW_GRID_COLUMNS));
    // The pages, the warp-table copies and the surface fits hold no other size.
    if (!IsSupportedGridDimension(rows) || !IsSupportedGridDimension(columns)) {
        ShowError(L"The number of lines and columns must be 17, 33 or 65.");
        return;
    }

    CString name;
    GetDlgItemText(IDC_NEW_GRID_NAME, name);
    name.Trim();
    // The grid file is written into the grid folder and nowhere else.
    if (!IsPlainFileName(name)) {
        ShowError(L"Please enter a file name without a folder.");
        return;
    }
    // The comparison ignores case, so "map.TXT" stays as it is while "map" becomes "map.txt".
    if (name.GetLength() < 4 || name.Right(4).CompareNoCase(L".txt") != 0) {
        name += L".txt";
        SetDlgItemText(IDC_NEW_GRID_NAME, name);
    }

    int outputWidth = 0;
    int outputHeight = 0;
    if (IsDlgButtonChecked(IDC_NEW_GRID_CUSTOM) == BST_CHECKED) {
        CString custom;
        GetDlgItemText(IDC_NEW_GRID_CUSTOM_SIZE, custom);
        if (!ParseResolution(custom, outputWidth, outputHeight)) {
            ShowError(kResolutionFormat);
            return;
        }
    } else {
        const int selected = m_resolutionList.GetCurSel();
        // Without a selected row GetCurSel returns a negative value, which must not reach the
        // index below.
        if (selected < 0 || selected >= static_cast<int>(m_resolutions.size())) {
            ShowError(kResolutionFormat);
            return;
        }
        m_listIndex = selected;
        outputWidth = m_resolutions[selected].first;
        outputHeight = m_resolutions[selected].second;
    }

    CString input;
    GetDlgItemText(IDC_NEW_GRID_INPUT, input);
    int inputWidth = 0;
    int inputHeight = 0;
    if (!ParseResolution(input, inputWidth, inputHeight)) {
        ShowError(kResolutionFormat);
        return;
    }

    // Rows, columns and sizes are stored only once every check has passed, so a refused OK leaves
    // them unchanged.
    m_rows = rows;
    m_columns = columns;
    m_name = name;
    m_outputWidth = outputWidth;
    m_outputHeight = outputHeight;
    m_inputWidth = inputWidth;
    m_inputHeight = inputHeight;
    // Becomes -1 when the input size was typed rather than picked, so it is no index without a
    // check.
    m_comboIndex = static_cast<int>(static_cast<CComboBox*>(GetDlgItem(IDC_NEW_GRID_INPUT))->GetCurSel());
    EndDialog(IDOK);
}
