// The wall layout page's signal sources: the input names of the database,
// the source tree with its labels and tips, renames, the refresh and the
// resolution dialog on the sources.

#include <map>

#include "core/DeviceBoardReader.h"
#include "core/QUADRELLEApp.h"
#include "resources/wall_sources_ids.h"
#include "timing/ResolutionDatabase.h"
#include "timingdialogs/ResSetDlg.h"
#include "wall/RenamePortDlg.h"
#include "wall/SplitWindowDlg.h"

namespace {

constexpr int kImageSignal = 0;
constexpr int kImageNoSignal = 1;

CString NoSignal()
{
    return CString(MAKEINTRESOURCE(IDS_NO_SIGNAL));
}

CString TimingText(const InputPortInfo& input)
{
    if (input.signalPresent == 0 || input.hActive == 0 || input.vActive == 0 || input.refreshRate == 0)
        return NoSignal();
    CString text;
    text.Format(L"%d x %d @ %dHz", input.hActive, input.vActive, input.refreshRate);
    return text;
}

CString ResolutionText(const __st_timing__& timing)
{
    if (timing.m_Hactive == 0 || timing.m_Vactive == 0 || timing.m_Hz == 0)
        return NoSignal();
    CString text;
    text.Format(L"%dx%d@%dHZ", timing.m_Hactive, timing.m_Vactive, timing.m_Hz);
    return text;
}

} // namespace

void CSplitWindowDlg::LoadInputNames()
{
    m_inputNames = CResolutionDatabase::GetDefault().LoadInputNames();
}

bool CSplitWindowDlg::InsertInputName(int inputId, const CString& name)
{
    if (!CResolutionDatabase::GetDefault().InsertInputName(inputId, name).ok)
        return false;
    m_inputNames[inputId] = name;
    return true;
}

CString CSplitWindowDlg::SourceLabel(const SourcePortItem& source, int inputId) const
{
    const auto stored = m_inputNames.find(inputId);
    const CString& name = stored != m_inputNames.end() ? stored->second : source.portName;
    CString label;
    // Without a name the label ends at the id: empty brackets say nothing.
    if (name.IsEmpty())
        label.Format(L"%s%d", source.typeName.GetString(), inputId);
    else
        label.Format(L"%s%d(%s)", source.typeName.GetString(), inputId, name.GetString());
    return label;
}

void CSplitWindowDlg::RefreshSourceTree()
{
    const std::map<int, InputPortInfo>& inputs = GetQuadrelleApp()->m_deviceState.inputPorts;
    // The stored names are read with the inputs, so a page that never sees
    // an input never opens the database.
    if (!inputs.empty())
        LoadInputNames();
    m_sources.clear();
    if (m_sourceTree.GetSafeHwnd())
        m_sourceTree.DeleteAllItems();
    for (const auto& [id, input] : inputs) {
        SourcePortItem source;
        static_cast<InputPortInfo&>(source) = input;
        // The table has no key: only an input without a name row gets one.
        if (m_inputNames.find(id) == m_inputNames.end())
            InsertInputName(id, input.portName);
        source.sourceLabel = SourceLabel(source, id);
        source.timingText = TimingText(input);
        m_sources[id] = source;
    }
    RebuildSourceTree();
}

void CSplitWindowDlg::RebuildSourceTree()
{
    if (!m_sourceTree.GetSafeHwnd())
        return;
    for (const auto& [id, source] : m_sources) {
        const int image = source.signalPresent ? kImageSignal : kImageNoSignal;
        const HTREEITEM item = m_sourceTree.InsertItem(source.sourceLabel, image, image);
        m_sourceTree.SetItemData(item, static_cast<DWORD_PTR>(id));
        m_sourceTree.SetItemTip(static_cast<DWORD_PTR>(id), source.timingText);
    }
}

int CSplitWindowDlg::SelectedInput() const
{
    const HTREEITEM item = m_sourceTree.GetSafeHwnd() ? m_sourceTree.GetSelectedItem() : nullptr;
    return item ? static_cast<int>(m_sourceTree.GetItemData(item)) : 0;
}

INT_PTR CSplitWindowDlg::RunSourceDialog(CDialog& dialog)
{
    return dialog.DoModal();
}

void CSplitWindowDlg::OnRefreshSources()
{
    CDeviceBoardReader(*GetQuadrelleApp()).ReadInputCards();
    RefreshSourceTree();
}

void CSplitWindowDlg::OnRenameSource()
{
    const HTREEITEM item = m_sourceTree.GetSelectedItem();
    if (!item)
        return;
    const int input = static_cast<int>(m_sourceTree.GetItemData(item));
    const auto name = m_inputNames.find(input);
    CRenameInputDlg dialog(this);
    // An input whose stored name is empty offers its label, never an empty
    // box; the label accepted as it stands is no name ("HDMIPort1" would
    // show as "HDMIPort1(HDMIPort1)"), so the input stays unnamed.
    const bool named = name != m_inputNames.end() && !name->second.IsEmpty();
    dialog.m_currentName = named ? name->second : m_sourceTree.GetItemText(item);
    if (RunSourceDialog(dialog) != IDOK || (!named && dialog.m_newName == dialog.m_currentName))
        return;
    // The label follows the stored name only: a refused statement keeps both.
    // An input without a name row (its first insert failed) gets one now.
    const DatabaseResult renamed = CResolutionDatabase::GetDefault().RenameInput(dialog.m_newName, input);
    if (!renamed.ok || (renamed.changes == 0 && !InsertInputName(input, dialog.m_newName)))
        return;
    m_inputNames[input] = dialog.m_newName;
    const auto source = m_sources.find(input);
    if (source == m_sources.end()) {
        m_sourceTree.SetItemText(item, dialog.m_newName);
        return;
    }
    source->second.sourceLabel = SourceLabel(source->second, input);
    m_sourceTree.SetItemText(item, source->second.sourceLabel);
}

void CSplitWindowDlg::OnSetResolution()
{
    OnRefreshSources();
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (auto& [id, source] : m_sources)
        source.resolutionText =
            id >= 1 && id <= kChannelRecordCount ? ResolutionText(state.inputChannels[id - 1].inputTiming) : NoSignal();
    CResSetDlg dialog(this);
    dialog.m_tableMode = 0;
    dialog.m_inputPorts = m_sources;
    RunSourceDialog(dialog);
}
