// The wall layout page's output ports: the output tree with the names the
// database keeps, its menu (rename, unmap), the resolution dialog on the
// ports, and the drop of a port onto a cell of the wall.

#include <algorithm>
#include <cstdint>

#include "core/QUADRELLEApp.h"
#include "framework/Menu.h"
#include "timing/ResolutionDatabase.h"
#include "timingdialogs/ResSetDlg.h"
#include "wall/OutputTreeMenu.h"
#include "wall/RenamePortDlg.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallFrames.h"

namespace {

// "Output", the name of a port that has none stored.
constexpr UINT kStringOutput = 173;
constexpr int kOutputImage = 0;

CString ResolutionLabel(const DeviceState& state, int port)
{
    CString label;
    const auto timing = state.outputTimings.find(port);
    if (timing == state.outputTimings.end())
        return L"0 x 0 @ 0Hz";
    const auto& v = timing->second.values;
    label.Format(L"%d x %d @ %dHz", v[OutputTimingInfo::kHActive], v[OutputTimingInfo::kVActive],
                 v[OutputTimingInfo::kRefreshRate]);
    return label;
}

// Cells of a sub-screen's grid in its cell map.
int MappedCellCount(const WallSubScreen& sub)
{
    if (sub.cellRows <= 0 || sub.cellColumns <= 0)
        return 0;
    return std::min(sub.cellRows * sub.cellColumns, kCellMapSize);
}

// Every cell of both sub-screens that shows the output shows nothing.
void ClearOutputFromCells(int output)
{
    for (int s = 0; s < kSubScreenCount; ++s) {
        WallSubScreen& sub = GetWallSubScreen(s);
        const auto first = sub.cellMap.begin();
        std::replace(first, first + MappedCellCount(sub), output, -1);
    }
}

} // namespace

void CSplitWindowDlg::RefreshOutputTree()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    m_outputPorts.clear();
    const bool anyPresent = std::any_of(std::begin(state.outputPresent), std::begin(state.outputPresent) + kChannelTableSize,
                                        [](int32_t present) { return present != 0; });
    // A page that sees no output never opens the database.
    if (anyPresent)
        m_outputNames = CResolutionDatabase::GetDefault().LoadOutputNames();
    for (int port = 1; port <= kChannelTableSize; ++port) {
        if (state.outputPresent[port - 1] == 0)
            continue;
        const auto named = m_outputNames.find(port);
        CString name;
        if (named != m_outputNames.end())
            name = named->second;
        else
            name.Format(L"%s%d", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kStringOutput))), port);
        m_outputPorts[port] = OutputPortItem{name, ResolutionLabel(state, port)};
    }
    if (!m_outputTree.GetSafeHwnd())
        return;
    m_outputTree.DeleteAllItems();
    for (const auto& [port, item] : m_outputPorts) {
        const HTREEITEM added = m_outputTree.InsertItem(item.portName, kOutputImage, kOutputImage);
        m_outputTree.SetItemData(added, static_cast<DWORD_PTR>(port));
        m_outputTree.SetItemTip(static_cast<DWORD_PTR>(port), item.resolutionLabel);
    }
}

int CSplitWindowDlg::SelectedOutput() const
{
    const HTREEITEM item = m_outputTree.GetSafeHwnd() ? m_outputTree.GetSelectedItem() : nullptr;
    return item ? static_cast<int>(m_outputTree.GetItemData(item)) : 0;
}

void CSplitWindowDlg::OnOutputTreeRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    TrackOutputTreeMenu(*this, m_outputTree, [this](CMenu& popup, POINT screen) { return TrackMenu(popup, screen); });
}

void CSplitWindowDlg::OnRenameOutput()
{
    CRenameOutputDlg dialog(this);
    const HTREEITEM item = PrepareOutputRename(dialog, m_outputTree);
    if (!item || RunSourceDialog(dialog) != IDOK)
        return;
    // The name map and the label follow the database only. A port without a
    // name row gets one now.
    CResolutionDatabase& database = CResolutionDatabase::GetDefault();
    const DatabaseResult renamed = database.RenameOutput(dialog.m_newName, dialog.m_portId);
    if (!renamed.ok || (renamed.changes == 0 && !database.InsertOutputName(dialog.m_newName, dialog.m_portId).ok))
        return;
    m_outputNames[dialog.m_portId] = dialog.m_newName;
    if (const auto port = m_outputPorts.find(dialog.m_portId); port != m_outputPorts.end())
        port->second.portName = dialog.m_newName;
    m_outputTree.SetItemText(item, dialog.m_newName);
}

void CSplitWindowDlg::OnUnmapOutput()
{
    if (const int output = SelectedOutput()) {
        ClearOutputFromCells(output);
        Invalidate(FALSE);
    }
}

void CSplitWindowDlg::OnOutputResolution()
{
    CResSetDlg dialog(this);
    dialog.m_tableMode = 1;
    dialog.m_outputPorts = m_outputPorts;
    RunSourceDialog(dialog);
}

void CSplitWindowDlg::OnDrop(int x, int y, HTREEITEM)
{
    const int output = SelectedOutput();
    if (output == 0)
        return;
    POINT point{x, y};
    m_outputTree.ClientToScreen(&point);
    ScreenToClient(&point);
    // Edges belong to the cell, so the first of two neighbours takes its border.
    const auto cell = std::find_if(m_cellRects.begin(), m_cellRects.end(), [point](const RECT& r) {
        return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
    });
    if (cell == m_cellRects.end())
        return;
    const int index = static_cast<int>(cell - m_cellRects.begin());
    const int subScreen = SelectorSubScreen();
    // The cells show the new routing only once the processor took it.
    if (!SendOutputPosition(subScreen, index + 1, output))
        return;
    ClearOutputFromCells(output);
    SetCellInput(subScreen, index, output);
    Invalidate(FALSE);
}

bool CSplitWindowDlg::SendOutputPosition(int subScreen, int cell, int output)
{
    if (subScreen < 0 || subScreen >= kSubScreenCount || cell < 1)
        return false;
    const WallConfiguration& configuration = GetQuadrelleApp()->m_deviceState.wallConfig[subScreen];
    const int columns = configuration.Columns();
    if (columns <= 0)
        return false;
    const int column = cell % columns == 0 ? columns : cell % columns;
    const int row = (cell - 1) / columns;
    const int64_t cellWidth = configuration.values[WallConfiguration::kHActive];
    const int64_t cellHeight = configuration.values[WallConfiguration::kVActive];
    // The frame carries the whole cell, as the fusion layout's frames do; the
    // processor's cell size is not trusted, so the edges stay in 32 bits.
    const auto edge = [](int64_t value) { return static_cast<LONG>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); };
    const int64_t x0 = (column - 1) * cellWidth;
    const int64_t y0 = row * cellHeight;
    const RECT rect{edge(x0), edge(y0), edge(x0 + cellWidth - 1), edge(y0 + cellHeight - 1)};
    return SendWallCommand(OutputPositionFrame(cell, static_cast<char>('A' + subScreen), output, rect));
}
