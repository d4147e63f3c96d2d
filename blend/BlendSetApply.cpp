// The fusion layout page's apply: everything is checked and the operator
// asked before anything changes; then the layout timing, the cell positions
// and the band widths go to the processor, each step stopping the apply
// when the processor refuses it, and a reconnection reads the result back.
#include <windows.h>

#include <algorithm>

#include "blend/BlendSetDlg.h"
#include "blend/FusionApply.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenOutputMap.h"
#include "core/StaticTables.h"
#include "device/AsciiFrame.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"
#include "resources/fusion_ids.h"
#include "resources/geometry_ids.h"
#include "wall/SplitWindowDlg.h"

namespace {

constexpr int kOutputBoard = 0;

// Tests only the error bit, so a result carrying other bits or a count still passes as success.
bool Failed(int result)
{
    return (result & CMD_ERROR) != 0;
}

void ShowText(UINT id, UINT type = MB_OK)
{
    CString text;
    text.LoadString(id);
    AfxMessageBox(text, type);
}

DeviceState& State()
{
    return GetQuadrelleApp()->m_deviceState;
}

} // namespace

// Runs in three stages: checks and questions that can still back out, the commands to the
// processor, then the refresh of the pages. A refusal in the second stage skips the third but does
// not take back the commands already accepted.
void CBlendSetDlg::OnApply()
{
    CSplitWindowDlg* wallPage = m_pHost ? m_pHost->GetWallPage() : nullptr;
    const stResInfo* selected = SelectedResolution();
    if (!wallPage || !selected)
        return;
    // A copy, so the checks and the layout command work on one timing even if the list changes
    // while a message box is up.
    const stResInfo record = *selected;
    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    if (!CheckSpliceModeForApply(record) || !ValidateBandsForApply(record))
        return;
    if (!HasAnyMapping()) {
        CString question;
        question.LoadString(IDS_FUSION_NOTHING_MAPPED);
        if (AfxMessageBox(question, MB_YESNO) != IDYES)
            return;
    }
    if (!ConfirmOverwrite(*wallPage, rows, columns))
        return;

    // Only now, with everything checked and agreed, does anything change.
    m_applying = true;
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // The saved map must be written before sending: the position and band steps read the saved
    // map, not the one being edited.
    SaveScreenOutputMap(GetScreenOutputMap());
    wallPage->OnClearWindows();
    // The && chain sets the order and stops at the first refusal: layout timing, then cell
    // positions, then band widths.
    const bool sent = SendWallConfiguration(record, rows, columns) && SendOutputPositions(*wallPage, rows, columns) &&
                      SendBandWidths(rows, columns);
    if (!sent) {
        m_applying = false;
        return;
    }
    m_pHost->ReselectChannel();
    UpdateWallPage(*wallPage, rows, columns);
    // Clears the applying flag, so the wait cursor is no longer forced when the reconnection
    // starts.
    FinishApply();
    m_pHost->Reconnect();
}

bool CBlendSetDlg::CheckSpliceModeForApply(const stResInfo& record)
{
    // Without a DVI/DP input board the splice table does not limit the layout.
    if (!HasDviDpBoard(State().inputPorts))
        return true;
    switch (CheckSpliceMode(SpliceModeResolutions, GetRowCount(), GetColumnCount(), record)) {
    case SpliceModeCheck::Allowed:
        return true;
    case SpliceModeCheck::LayoutRefused:
        AfxMessageBox(IDS_FUSION_LAYOUT_REFUSED, MB_OK);
        return false;
    case SpliceModeCheck::ResolutionRefused:
        ShowText(IDS_FUSION_RESOLUTION_REFUSED);
        return false;
    }
    // Reached only by a check result outside the three cases, which counts as a refusal.
    return false;
}

bool CBlendSetDlg::ValidateBandsForApply(const stResInfo& record)
{
    // The callback lets the validation write corrected widths straight into the page's bands, so
    // these may change even when the result is a failure.
    const BandValidation result =
        ValidateBandWidths(m_bands, GetRowCount(), GetColumnCount(), TextToInt(record.h_active_pix),
                           TextToInt(record.v_active_pix), [this](int band, int value) { m_bands[band] = value; });
    // Shown before the result is looked at, so the operator sees any corrected widths together
    // with the message.
    ShowBandsInView();
    ShowBandWidth(m_pView->GetSelectedBandIndex());
    if (result.ok)
        return true;
    AfxMessageBox(result.message, MB_OK);
    return false;
}

// Gathers what the apply would destroy, one line for each loss, and asks only if there is
// something to lose.
bool CBlendSetDlg::ConfirmOverwrite(CSplitWindowDlg& wallPage, int rows, int columns)
{
    CString losses;
    if (!wallPage.CurrentSubScreen().windows.empty())
        losses.LoadString(IDS_FUSION_CLOSES_WINDOWS);
    const DeviceState& state = State();
    const auto pairs = ComputeBandPairs(rows, columns, m_bands);
    // Uses the map being edited, because it is saved only after the operator agrees here.
    const auto widths = ComputeOutputBandWidths(rows, columns, pairs, state.cellOutputs[0], *GetScreenOutputMap());
    for (const auto& [port, four] : widths) {
        // Ports count from 1 and the tables from 0. An output that is not present has nothing to
        // lose.
        if (port < 1 || port > kPresenceTableSize || state.outputPresent[port - 1] == 0)
            continue;
        // Bands the processor holds and the apply would change or remove;
        // a band only added loses nothing.
        const int32_t* held = state.outputChannels[port - 1].bandWidths;
        // A held 64 that becomes 32 or 0 is a loss; a held 64 that stays 64, or a 0 that becomes
        // 64, is not.
        bool lost = false;
        for (size_t side = 0; side < four.size(); ++side)
            lost = lost || (held[side] > 0 && held[side] != four[side]);
        if (!lost)
            continue;
        CString line;
        line.Format(CString(MAKEINTRESOURCE(IDS_FUSION_REPLACES_BANDS)), port, held[0], held[1], held[2], held[3],
                    four[0], four[1], four[2], four[3]);
        losses += (losses.IsEmpty() ? L"" : L"\n") + line;
    }
    if (losses.IsEmpty())
        return true;
    losses += L"\n\n" + CString(MAKEINTRESOURCE(IDS_FUSION_APPLY_ANYWAY));
    // No is the default button, so pressing Enter without reading does not overwrite anything.
    return AfxMessageBox(losses, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

bool CBlendSetDlg::SendWallConfiguration(const stResInfo& record, int rows, int columns)
{
    std::array<int, kWallConfigurationValues> values = WallConfigurationValues(record, rows, columns);
    const int result = GetQuadrelleApp()->SendDeviceCommand("WCN1", values, kWallConfigurationValues, kSystemBoard,
                                                            kOutputBoard, 0);
    if (!Failed(result))
        return true;
    // A refused layout timing leaves the cells and bands as they were.
    GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
    return false;
}

// Sends one frame for each cell. Cells count from 0 in the frame and the rectangles but from 1 in
// the output map, hence the n + 1.
bool CBlendSetDlg::SendOutputPositions(CSplitWindowDlg& wallPage, int rows, int columns)
{
    const std::vector<ScreenCellRect> rects = ComputeCellRects(rows, columns);
    const int32_t* firstOutputs = State().cellOutputs[0];
    // The second bound keeps the index inside the table of first outputs when the grid has more
    // cells than it holds.
    for (size_t n = 0; n < rects.size() && n < static_cast<size_t>(kChannelTableSize); ++n) {
        const std::vector<int> listed = GetSavedScreenOutputMap()->GetOutputs(static_cast<int>(n) + 1);
        const std::string frame = OutputPositionFrame(static_cast<int>(n), firstOutputs[n], listed, rects[n]);
        if (!wallPage.SendWallCommand(frame))
            return false;
    }
    return true;
}

// Sends each present output its four widths and copies them to the device record. An output that
// is not present gets no command, but its record still takes the widths.
bool CBlendSetDlg::SendBandWidths(int rows, int columns)
{
    DeviceState& state = State();
    const auto pairs = ComputeBandPairs(rows, columns, m_bands);
    const auto widths = ComputeOutputBandWidths(rows, columns, pairs, state.cellOutputs[0], *GetSavedScreenOutputMap());
    for (const auto& [port, four] : widths) {
        // The record table and the presence table have separate sizes, so this test guards the
        // record and the one below guards the presence lookup.
        if (port < 1 || port > kChannelRecordCount)
            continue;
        ChannelState& record = state.outputChannels[port - 1];
        if (port <= kPresenceTableSize && state.outputPresent[port - 1] != 0) {
            // The command gets its own copy, so the record below takes the computed widths
            // whatever happens to this array.
            std::array<int, 4> values = four;
            const int result = GetQuadrelleApp()->SendDeviceCommand("WBDW", values, 4, port, kOutputBoard, 0);
            // Outputs handled before the refused one keep their new widths in both the processor
            // and the record.
            if (Failed(result)) {
                GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
                return false;
            }
        }
        // The record takes the widths once the processor has them.
        std::copy(four.begin(), four.end(), record.bandWidths);
    }
    return true;
}

// Brings sub-screen 0 of the wall page in line with the applied layout: the grid first, then the
// total size, then the input of each cell.
void CBlendSetDlg::UpdateWallPage(CSplitWindowDlg& wallPage, int rows, int columns)
{
    const CanvasSize total = ComputeTotalSize(rows, columns);
    wallPage.SetSubScreenGrid(rows, columns, 0);
    wallPage.SetSubScreenSize(total.width, total.height, 0);
    // Keeps the loop inside the cell table, and a negative product gives no cells.
    const int cells = std::clamp(rows * columns, 0, kChannelTableSize);
    for (int n = 0; n < cells; ++n)
        wallPage.SetCellInput(0, n, State().cellOutputs[0][n]);
}

void CBlendSetDlg::FinishApply()
{
    ShowText(IDS_SET_SUCCESS, MB_OK | MB_ICONINFORMATION);
    // While this value is 0 the page shows the not-initialised text instead of the total size, so
    // a successful apply sets it.
    State().wallConfig[0].values[WallConfiguration::kLeading] = 1;
    // Clears the change marks of both the page and its view.
    SetModified(false);
    m_applying = false;
}
