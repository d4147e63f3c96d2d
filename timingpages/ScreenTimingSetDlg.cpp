/*
 * Lets the operator choose a tiling mode and a timing for one wall and sends them to that wall's
 * board. SelectWall has to run first: it loads the wall's limits and custom fields, from which the
 * mode list and the built-in table follow. Choosing a mode refills the timing list from that table
 * and the custom fields. Setting the resolution turns the chosen row back into a record, which
 * goes out as it is or passes through the blend and confirm dialogs first. Storing new custom
 * fields ends in selecting the wall again.
 */
#include "timingpages/ScreenTimingSetDlg.h"

#include <stdio.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>

#include "blend/MPBlendSetDlg.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenWallManager.h"
#include "core/StaticTables.h"
#include "device/ResultWords.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/mainwin_ids.h"
#include "resources/timingpages_ids.h"
#include "timingpages/InputTimingConfirmDlg.h"
#include "timing/DriverCustomTiming.h"
#include "timingdialogs/CustomResSet.h"
#include "timingpages/DriverAdapter.h"
#include "wall/OutputRemapDlg.h"

namespace {

// Commands go to the wall's board: the wall id followed by "B".
constexpr int kWallAddressType = 8;
// The bit of a command's result that SendWallCommand tests for failure.
constexpr int kCommandFailed = 0x10000;
// SelectedRecord takes a row containing this text as the custom entry before it compares table
// names, so the text built for that entry has to contain it.
constexpr wchar_t kCustomEntryMark[] = L"自定义";
// A blended picture this wide or tall is also given to the graphics driver.
constexpr int kDriverTimingSize = 4096;

// The built-in table a wall's timing-table value names; none for others.
bool TimingTableOf(int selector, BuiltInTimingList* list)
{
    static constexpr BuiltInTimingList kTables[] = {BuiltInTimingList::Names19, BuiltInTimingList::Names126,
                                                    BuiltInTimingList::Names80, BuiltInTimingList::Names115,
                                                    BuiltInTimingList::Names120};
    // Outside 0 to 4 the caller's list stays unset, so the result must be checked before the list
    // is used.
    if (selector < 0 || selector >= static_cast<int>(std::size(kTables)))
        return false;
    *list = kTables[selector];
    return true;
}

CString SelectedText(CComboBox& combo)
{
    CString text;
    const int selected = combo.GetCurSel();
    // Without a selection GetCurSel gives -1 and the text stays empty, which SelectedRecord and
    // OnCbnSelchangeMode take as nothing chosen.
    if (selected >= 0)
        combo.GetLBText(selected, text);
    return text;
}

} // namespace

IMPLEMENT_DYNAMIC(CScreenTimingSetDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CScreenTimingSetDlg, CDialogEx)
    ON_CBN_SELCHANGE(IDC_WALL_MODE, &CScreenTimingSetDlg::OnCbnSelchangeMode)
    ON_BN_CLICKED(IDC_WALL_SET_RESOLUTION, &CScreenTimingSetDlg::OnBnClickedSetResolution)
    ON_BN_CLICKED(IDC_WALL_CUSTOM_RESOLUTION, &CScreenTimingSetDlg::OnBnClickedCustomResolution)
    ON_BN_CLICKED(IDC_WALL_OUTPUT_REMAP, &CScreenTimingSetDlg::OnBnClickedOutputRemap)
END_MESSAGE_MAP()

CScreenTimingSetDlg::CScreenTimingSetDlg(CWnd* pParent)
    : CDialogEx(IDD_SCREEN_TIMING_SET, pParent)
    , m_confirmTiming([](CWnd* parent, __st_timing__* timing) {
        // The dialog edits the record it is given, so after a true result the caller's timing
        // already holds the accepted refresh, polarities and clock.
        CInputTimingConfirmDlg confirm(timing, parent);
        return confirm.DoModal() == IDOK;
    })
{
}

CScreenTimingSetDlg::~CScreenTimingSetDlg() = default;

void CScreenTimingSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WALL_MODE, m_modeList);
    DDX_Control(pDX, IDC_WALL_TIMING, m_timingList);
}

// The limits, custom fields and table must be in place before ShowWallMode, which matches against
// them and fills the timing list. It takes an index one below the wall id, and FindWallTimingIndex
// adds the one again.
void CScreenTimingSetDlg::SelectWall(int wall)
{
    m_wallId = wall;
    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    walls->GetResolutionMode(wall, &m_mode.timingTable, &m_mode.screenLimit, &m_mode.orientationSet,
                             &m_mode.timingClassLimit, &m_mode.blendFlag);
    m_customFields = walls->GetCustomModeFields(wall);
    FillModeList();
    ChooseTimingTable();
    ShowWallMode(wall - 1);
}

void CScreenTimingSetDlg::FillModeList()
{
    m_modeList.ResetContent();
    for (const CString& name : TilingModeNames) {
        // The end marker is an entry of the name table itself and must not be offered as a mode.
        if (name == kTilingModeEnd)
            break;
        // With a limit of 4 screens, a mode of 6 is left out, as is a name that yields no screens.
        const int screens = WallModeScreenCount(name, m_mode.orientationSet);
        if (screens >= 1 && screens <= m_mode.screenLimit)
            m_modeList.AddString(name);
    }
}

void CScreenTimingSetDlg::ChooseTimingTable()
{
    BuiltInTimingList list;
    if (!TimingTableOf(m_mode.timingTable, &list)) {
        // The count is cleared together with the pointers: the loops over the table then run zero
        // times and never read through null.
        m_tableCount = 0;
        m_tableNames = nullptr;
        m_tableRecords = nullptr;
        return;
    }
    const BuiltInTimingTable table = GetBuiltInTimingTable(list);
    m_tableCount = table.count;
    m_tableNames = table.names;
    m_tableRecords = table.records;
}

void CScreenTimingSetDlg::OnCbnSelchangeMode()
{
    // The indices and the rows are cleared together, because row k of the list stands for table
    // entry m_timingIndices[k].
    m_timingIndices.clear();
    m_timingList.ResetContent();
    const CString modeText = SelectedText(m_modeList);
    // Without a mode every name would match.
    if (modeText.IsEmpty())
        return;
    for (int i = 0; i < m_tableCount; ++i) {
        const CString& name = m_tableNames[i];
        if (!name.IsEmpty() && name.Find(modeText) >= 0 &&
            WallTimingClass(name, m_tableRecords[i]) <= m_mode.timingClassLimit) {
            // The name and its index are added as a pair. The mapping holds only while the list
            // keeps the order of insertion, and the custom row, added last, has no index.
            m_timingList.AddString(name);
            m_timingIndices.push_back(i);
        }
    }
    if (HasCustomFields()) {
        // Field 28 is the split type, rows in the high nibble: 0x23 is passed on as 2 and 3.
        const int splice = CustomModeField(m_customFields, 28);
        CString rowsByColumns;
        if (!SpliceModeText(splice, &rowsByColumns))
            AfxMessageBox(IDS_WALL_BAD_SPLICE_MODE);
        else if (modeText.Find(rowsByColumns + L" Mode") >= 0)
            m_timingList.AddString(CustomTimingEntryText(m_customFields, modeText, splice >> 4, splice & 0xF));
    }
    // On an empty list this selects nothing, and SelectedRecord then returns false.
    m_timingList.SetCurSel(0);
}

// Compares totals, front porches, sync widths and clock, all exactly; active sizes, refresh and
// polarities are not looked at. Records hold blanking, so each total is added up first. Of several
// equal entries the first one wins.
int CScreenTimingSetDlg::FindWallTimingIndex(int wallIndex) const
{
    const WallInputTiming wall = CScreenWallManager::GetInstance()->GetInputTiming(wallIndex + 1);
    for (int i = 0; i < m_tableCount; ++i) {
        const __st_timing__& r = m_tableRecords[i];
        if (!m_tableNames[i].IsEmpty() && r.m_Hactive + r.m_HBlank == wall.hTotal &&
            r.m_Vactive + r.m_VBlank == wall.vTotal && r.m_HFrontPorch == wall.hFrontPorch &&
            r.m_VFrontPorch == wall.vFrontPorch && r.m_HSyncTime == wall.hSyncWidth &&
            r.m_VSyncTime == wall.vSyncWidth && r.m_PixelRate == wall.pixelClock)
            return i;
    }
    return -1;
}

void CScreenTimingSetDlg::SelectModeContaining(const CString& rowsByColumns)
{
    for (int k = 0; k < m_modeList.GetCount(); ++k) {
        CString text;
        m_modeList.GetLBText(k, text);
        if (text.Find(rowsByColumns) >= 0) {
            m_modeList.SetCurSel(k);
            break;
        }
    }
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly. When no mode matched
    // after a refill, nothing is selected and the timing list ends up empty.
    OnCbnSelchangeMode();
}

// A match in the built-in table goes before the custom fields, which are used only when no table
// entry has the wall's timing.
void CScreenTimingSetDlg::ShowWallMode(int wallIndex)
{
    const int match = FindWallTimingIndex(wallIndex);
    CString rowsByColumns;
    if (match >= 0) {
        if (!SpliceModeText(m_tableRecords[match].m_split_type, &rowsByColumns))
            return;
        SelectModeContaining(rowsByColumns);
        // Turns the table index back into a row: with indices 4, 9 and 12, a match of 9 selects
        // row 1.
        for (size_t k = 0; k < m_timingIndices.size(); ++k)
            if (m_timingIndices[k] == match)
                m_timingList.SetCurSel(static_cast<int>(k));
    } else if (HasCustomFields()) {
        if (!SpliceModeText(CustomModeField(m_customFields, 28), &rowsByColumns))
            return;
        SelectModeContaining(rowsByColumns);
        // The custom row follows the table rows, so their number is its position: after three
        // names it is row 3.
        m_timingList.SetCurSel(static_cast<int>(m_timingIndices.size()));
    } else {
        return;
    }
    SetDlgItemText(IDC_WALL_INPUT_TIMING, CScreenWallManager::GetInstance()->FormatInputTiming(m_wallId));
}

void CScreenTimingSetDlg::ShowCustomResolutionButton(int flag)
{
    if (CWnd* button = GetDlgItem(IDC_WALL_CUSTOM_RESOLUTION))
        button->ShowWindow(flag ? SW_SHOW : SW_HIDE);
}

// Whatever the name suggests, a nonzero flag shows the button and zero hides it.
void CScreenTimingSetDlg::HideOutputRemapButton(int flag)
{
    if (CWnd* button = GetDlgItem(IDC_WALL_OUTPUT_REMAP))
        button->ShowWindow(flag ? SW_SHOW : SW_HIDE);
}

// Fields 14 to 25 run in the order of TimingCommandValues, shifted by 14: refresh, five horizontal
// values from the total on, five vertical ones, then the clock. Record members not set here stay
// zero.
__st_timing__ CScreenTimingSetDlg::CustomTimingFromFields(const std::vector<CString>& fields)
{
    auto f = [&fields](size_t index) { return CustomModeField(fields, index); };
    // Total minus active: the processor's fields may be anything, so the
    // difference is taken in 64 bits and held to the field's range.
    auto blank = [&f](size_t total, size_t active) {
        // The first operand is widened before the subtraction, so that it cannot overflow: 2200
        // less 1920 gives 280.
        const int64_t difference = int64_t{f(total)} - f(active);
        return static_cast<int32_t>(std::clamp<int64_t>(difference, INT32_MIN, INT32_MAX));
    };
    __st_timing__ t{};
    t.m_PixelRate = f(25);
    t.m_Hactive = f(16);
    t.m_HBlank = blank(15, 16);
    t.m_Vactive = f(21);
    t.m_VBlank = blank(20, 21);
    t.m_HFrontPorch = f(17);
    t.m_HSyncTime = f(18);
    t.m_VFrontPorch = f(22);
    t.m_VSyncTime = f(23);
    t.m_HSize = f(16);
    t.m_VSize = f(21);
    t.m_One_Hactive = f(4);
    t.m_One_Vactive = f(9);
    t.m_HPolarity = f(19);
    t.m_VPolarity = f(24);
    t.m_WideHActive = 16;
    t.m_Hz = f(14);
    t.m_minimum_Blend = f(26);
    t.m_split_type = f(28);
    return t;
}

bool CScreenTimingSetDlg::SelectedRecord(__st_timing__* record)
{
    const CString text = SelectedText(m_timingList);
    if (text.IsEmpty())
        return false;
    if (text.Find(kCustomEntryMark) >= 0) {
        if (!HasCustomFields()) {
            AfxMessageBox(IDS_WALL_BAD_CUSTOM_FIELDS);
            return false;
        }
        *record = CustomTimingFromFields(m_customFields);
        return true;
    }
    // The whole name has to match here, unlike the mode filter, which looks for a part of it. The
    // first entry of that name is taken.
    for (int i = 0; i < m_tableCount; ++i) {
        if (m_tableNames[i] == text) {
            *record = m_tableRecords[i];
            return true;
        }
    }
    return false;
}

// Tells the operator of a failure itself, so callers only have to stop. The pointer must lead to
// at least count values.
bool CScreenTimingSetDlg::SendWallCommand(const char* code, int* values, unsigned count)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    if (app->SendAddressedCommand(code, std::span<int>(values, count), count, m_wallId, kWallAddressType) &
        kCommandFailed) {
        app->ShowCommandError(L"ErrorMsg");
        return false;
    }
    return true;
}

void CScreenTimingSetDlg::OnBnClickedSetResolution()
{
    __st_timing__ selected;
    if (!SelectedRecord(&selected))
        return;
    // Only a flag of exactly 1 takes the blend path; with other values the record is sent
    // unchanged.
    if (m_mode.blendFlag == 1) {
        WriteBlendedTiming(selected);
        return;
    }
    std::array<int, 12> timing = TimingCommandValues(selected);
    if (SendWallCommand("WINT", timing.data(), timing.size()))
        AfxMessageBox(IDS_RESOLUTION_WRITTEN);
}

void CScreenTimingSetDlg::WriteBlendedTiming(const __st_timing__& selected)
{
    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    // The smart pointers free only the arrays of pointers. The numbers behind them belong to the
    // wall, so writing through bands[s] or pairs[s] changes its stored layout.
    const std::unique_ptr<int32_t*[]> bands(walls->GetScreenRectPointers(m_wallId));
    const std::unique_ptr<int32_t*[]> pairs(walls->GetScreenPairPointers(m_wallId));
    if (!bands || !pairs)
        return;
    // The blend dialog gets a copy, so cancelling it cannot have touched the wall's band widths.
    int32_t widths[kWallScreens][4];
    for (int s = 0; s < kWallScreens; ++s)
        std::copy(bands[s], bands[s] + 4, widths[s]);
    CMPBlendSetDlg blend(&selected, widths, this);
    if (blend.DoModal() != IDOK)
        return;
    // The blended picture keeps the totals of the selected timing.
    __st_timing__ timing = selected;
    // Active size taken away goes into the blanking: 3840 + 160 with a blended width of 3600
    // becomes 3600 + 400, still 4000 in total.
    timing.m_Hactive = blend.m_totalWidth;
    timing.m_HBlank = selected.m_Hactive + selected.m_HBlank - blend.m_totalWidth;
    timing.m_Vactive = blend.m_totalHeight;
    timing.m_VBlank = selected.m_Vactive + selected.m_VBlank - blend.m_totalHeight;
    if (!m_confirmTiming(this, &timing))
        return;
    // Runs after the confirmation, so the driver gets the refresh, polarities and clock the
    // operator accepted. One large side is enough: 4096 x 1080 qualifies.
    if (blend.m_totalWidth >= kDriverTimingSize || blend.m_totalHeight >= kDriverTimingSize)
        InstallDriverCustomTiming(timing, CurrentDriverAdapter());
    std::array<int, 12> values = TimingCommandValues(timing);
    if (!SendWallCommand("WINT", values.data(), values.size()))
        return;
    // The wall keeps the new layout once the processor took the timing, so
    // a cancel or a refusal leaves it as the processor has it.
    for (int s = 0; s < kWallScreens; ++s) {
        std::copy(blend.m_bandWidths[s], blend.m_bandWidths[s] + 4, bands[s]);
        std::copy(blend.m_origins[s], blend.m_origins[s] + 2, pairs[s]);
    }
    // Built after the copying above, because both lists read the new layout through the wall's
    // pointers. They take the selected table timing, not the blended one.
    std::array<int, 32> layout = WallScreenLayoutValues(selected, pairs.get());
    std::array<int, 32> bandWidths = WallScreenBandValues(selected, bands.get());
    // The band widths go out only once the layout was taken, and the success box needs both.
    if (SendWallCommand("WP3S", layout.data(), layout.size()) &&
        SendWallCommand("WP3W", bandWidths.data(), bandWidths.size()))
        AfxMessageBox(IDS_RESOLUTION_WRITTEN);
}

void CScreenTimingSetDlg::OnBnClickedCustomResolution()
{
    const CString modeText = SelectedText(m_modeList);
    const int space = modeText.Find(L' ');
    // "2x3 Mode" is cut to "2x3" and split into "2" and "3". A size without a cross, or with two,
    // leaves the dialog without size and timing values.
    const CString size = space >= 0 ? modeText.Left(space) : modeText;
    const int cross = size.Find(L'x');
    const bool twoParts = cross >= 0 && size.Find(L'x', cross + 1) < 0;

    char frame[32];
    snprintf(frame, sizeof(frame), "<%dB,RCMT>", m_wallId);
    std::vector<CString> reply;
    // Without the processor's timing the dialog would store what it never
    // said; a lost or missing link was told.
    if (IsCommandFailure(GetQuadrelleApp()->SendRawCommand(frame, &reply)) &&
        GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        return;

    CCustomResSet dlg(this);
    dlg.SetScreen(m_wallId);
    if (twoParts) {
        dlg.SetResolutionText(size.Left(cross), size.Mid(cross + 1));
        dlg.SetTimingValues(reply);
    }
    dlg.DoModal();
    CScreenWallManager::GetInstance()->SetCustomModeFields(m_wallId, dlg.GetTimingValues());
    // The new fields are stored before this, so selecting the wall again reads them back and
    // rebuilds both lists.
    SelectWall(m_wallId);
}

void CScreenTimingSetDlg::OnBnClickedOutputRemap()
{
    ShowOutputRemapPage();
}
