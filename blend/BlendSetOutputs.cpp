// The fusion layout page's output ports: the tree with the port names kept
// in the database, the default mapping of a new grid, and the tree menu's
// rename and unmap.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <span>

#include "blend/BlendSetDlg.h"
#include "blend/SpliceLayout.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenOutputMap.h"
#include "framework/Menu.h"
#include "timing/ResolutionDatabase.h"
#include "wall/OutputTreeMenu.h"
#include "wall/RenamePortDlg.h"

namespace {

constexpr UINT kOutputText = 173;

// Returns a live view into the application's device state, not a copy, so a write through the span
// changes the first cell table for its other readers too.
std::span<int32_t> CellTableA()
{
    return std::span<int32_t>(GetQuadrelleApp()->m_deviceState.cellOutputs[0]);
}

} // namespace

void CBlendSetDlg::LoadOutputNames()
{
    m_names = CResolutionDatabase::GetDefault().LoadOutputNames();
}

// LoadOutputNames has to run first: a present port missing from m_names counts as unnamed, gets a
// default name and is inserted into the database.
void CBlendSetDlg::RebuildOutputTree()
{
    m_outputTree.DeleteAllItems();
    m_ports.clear();
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (int port = 1; port <= kHighestTreePort; ++port) {
        // Ports count from 1 while outputPresent counts from 0, so port 3 is tested at index 2.
        if (state.outputPresent[port - 1] == 0)
            continue;
        auto named = m_names.find(port);
        if (named == m_names.end()) {
            CString prefix, name;
            prefix.LoadString(kOutputText);
            name.Format(L"%s%d", static_cast<LPCTSTR>(prefix), port);
            // Keeping the generated name in m_names as well lets the next rebuild find it instead
            // of inserting it again.
            named = m_names.emplace(port, name).first;
            CResolutionDatabase::GetDefault().InsertOutputName(name, port);
        }
        CString label;
        const auto timing = state.outputTimings.find(port);
        if (timing != state.outputTimings.end()) {
            const auto& v = timing->second.values;
            label.Format(L"%d x %d @ %dHz", v[OutputTimingInfo::kHActive], v[OutputTimingInfo::kVActive],
                         v[OutputTimingInfo::kRefreshRate]);
        } else {
            label = L"0 x 0 @ 0Hz";
        }
        m_ports[port] = {named->second, label};
    }
    // The map iterates by ascending port, which gives the tree rows their order and so the order
    // in which AssignDefaultCellPorts hands ports out.
    for (const auto& [port, item] : m_ports) {
        const HTREEITEM added = m_outputTree.InsertItem(item.portName, 0, 0, TVI_ROOT, TVI_LAST);
        // The item data carries the port number. The default mapping and the unmap command read it
        // back from there, so the visible text can be renamed freely.
        m_outputTree.SetItemData(added, static_cast<DWORD_PTR>(port));
        m_outputTree.SetItemTip(static_cast<DWORD_PTR>(port), item.resolutionLabel);
    }
}

// Fills the cells from the tree's item data, one port per cell. If the walk meets ports 1, 3 and 4
// and the grid has four cells, the table becomes 1, 3, 4, 0; surplus ports stay unassigned.
void CBlendSetDlg::AssignDefaultCellPorts(int cellCount)
{
    GetScreenOutputMap()->Clear();
    const std::span<int32_t> cells = CellTableA();
    // The clamp keeps a negative or oversized count inside the table. Cells past the count keep
    // their old values.
    const int count = std::clamp(cellCount, 0, static_cast<int>(cells.size()));
    std::fill_n(cells.begin(), count, 0);
    int cell = 0;
    for (HTREEITEM item = m_outputTree.GetFirstVisibleItem(); item && cell < count;
         item = m_outputTree.GetNextSiblingItem(item))
        cells[cell++] = static_cast<int32_t>(m_outputTree.GetItemData(item));
}

// A mapping may sit in the cell table or in the screen output map, so both are asked. Table index
// n is zero-based and belongs to screen n + 1 in the map.
bool CBlendSetDlg::HasAnyMapping() const
{
    const int cells = std::clamp(GetRowCount() * GetColumnCount(), 0, kChannelTableSize);
    const std::span<int32_t> table = CellTableA();
    for (int n = 0; n < cells; ++n)
        if (table[n] != 0 || !GetScreenOutputMap()->GetOutputs(n + 1).empty())
            return true;
    return false;
}

// --- tree menu -----------------------------------------------------------------------------

UINT CBlendSetDlg::TrackMenu(CMenu& popup, POINT screen)
{
    // TPM_RETURNCMD makes the call return the chosen command id, or 0 when the menu is dismissed,
    // instead of posting WM_COMMAND.
    return static_cast<UINT>(::TrackPopupMenu(popup.GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                              screen.x, screen.y, 0, GetSafeHwnd(), nullptr));
}

INT_PTR CBlendSetDlg::RunRenameDialog(CRenameOutputDlg& dialog)
{
    return dialog.DoModal();
}

void CBlendSetDlg::OnTreeRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    TrackOutputTreeMenu(*this, m_outputTree, [this](CMenu& popup, POINT screen) { return TrackMenu(popup, screen); });
}

void CBlendSetDlg::OnRenameOutput()
{
    CRenameOutputDlg dialog(this);
    const HTREEITEM item = PrepareOutputRename(dialog, m_outputTree);
    if (!item || RunRenameDialog(dialog) != IDOK)
        return;
    const DatabaseResult result = CResolutionDatabase::GetDefault().RenameOutput(dialog.m_newName, dialog.m_portId);
    // The map and the tree follow the database, never run ahead of it.
    if (!result.ok || result.changes == 0)
        return;
    // The new name goes into m_names, m_ports and the tree item, so that a later rebuild shows the
    // same text without reading the database again.
    m_names[dialog.m_portId] = dialog.m_newName;
    if (auto port = m_ports.find(dialog.m_portId); port != m_ports.end())
        port->second.portName = dialog.m_newName;
    m_outputTree.SetItemText(item, dialog.m_newName);
}

// Takes the selected port out of both the cell table and the output map, since HasAnyMapping
// counts either one. The port itself stays in the tree and can be mapped again.
void CBlendSetDlg::OnUnmapOutput()
{
    const HTREEITEM item = m_outputTree.GetSelectedItem();
    if (!item)
        return;
    const int port = static_cast<int>(m_outputTree.GetItemData(item));
    ClearPortFromCellTable(CellTableA(), port);
    GetScreenOutputMap()->RemoveOutput(port);
    m_pView->Invalidate(FALSE);
}
