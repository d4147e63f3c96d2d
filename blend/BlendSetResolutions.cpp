// The fusion layout page's resolution list: loading it, the trackbar, the
// processor's own resolution and the resolution editor's buttons.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "blend/BlendResDlg.h"
#include "blend/BlendSetDlg.h"
#include "blend/FusionApply.h"
#include "core/QUADRELLEApp.h"
#include "framework/StdControls.h"
#include "resources/fusion_ids.h"
#include "resources/resinfo_ids.h"
#include "timing/ResolutionDatabase.h"

namespace {

constexpr size_t kTipLength = 80;

} // namespace

void CBlendSetDlg::LoadResolutionList()
{
    int builtIn = 0;
    auto list = CResolutionDatabase::GetDefault().LoadResolutionList(ResolutionList::OutputByNumber, &builtIn);
    SetResolutionList(std::move(list), builtIn);
}

void CBlendSetDlg::LoadBuiltInResolutionList()
{
    int builtIn = 0;
    auto list =
        CResolutionDatabase::GetDefault().LoadResolutionList(ResolutionList::OutputBuiltInByNumber, &builtIn);
    SetResolutionList(std::move(list), builtIn);
}

// Both loaders end here, so the list, the built-in count and the trackbar range change together.
// No row is selected here; that is left to the caller.
void CBlendSetDlg::SetResolutionList(std::vector<stResInfo> list, int builtInCount)
{
    m_resolutions = std::move(list);
    m_builtInCount = builtInCount;
    // An empty list still gets the range 0..0. Position 0 then has no record behind it, which
    // SelectedResolution answers with null.
    m_resolutionSlider.SetRange(0, std::max(static_cast<int>(m_resolutions.size()) - 1, 0), TRUE);
    m_resolutionSlider.SetTic(1);
    m_resolutionSlider.SetTicFreq(1);
    m_resolutionSlider.SetPageSize(1);
}

// The trackbar position is the selection itself; no field mirrors it. Until the control has a
// window the answer is 0.
int CBlendSetDlg::GetSelectedResolution() const
{
    return m_resolutionSlider.GetSafeHwnd() ? m_resolutionSlider.GetPos() : 0;
}

// The pointer refers into m_resolutions, so it must not be kept across a reload of the list.
const stResInfo* CBlendSetDlg::SelectedResolution() const
{
    const int index = GetSelectedResolution();
    return index >= 0 && index < static_cast<int>(m_resolutions.size()) ? &m_resolutions[index] : nullptr;
}

void CBlendSetDlg::ShowResolutionLabel(int index)
{
    if (index >= 0 && index < static_cast<int>(m_resolutions.size()))
        SetDlgItemText(IDC_FUSION_RESOLUTION_LABEL, ResolutionLabel(m_resolutions[index]));
}

// Relies on the built-in rows coming first. With 10 built-in rows in a list of 12, the button is
// enabled for indexes 10 and 11 only.
void CBlendSetDlg::UpdateDeleteButton(int index)
{
    // Only rows the operator added can be deleted.
    const bool added = index >= m_builtInCount && index < static_cast<int>(m_resolutions.size());
    GetDlgItem(IDC_FUSION_DELETE_RESOLUTION)->EnableWindow(added);
}

// Makes an operator's choice take effect and marks the page modified. An index outside the list
// changes nothing, which also covers an empty list.
void CBlendSetDlg::SelectResolution(int index)
{
    if (index < 0 || index >= static_cast<int>(m_resolutions.size()))
        return;
    // The trackbar moves first because GetSelectedResolution reads its position; whatever asks for
    // the selected record from here on gets the new one.
    m_resolutionSlider.SetPos(index);
    UpdateDeleteButton(index);
    ShowResolutionLabel(index);
    m_pView->ScreenWidth(TextToInt(m_resolutions[index].h_pix), true);
    m_pView->ScreenHeight(TextToInt(m_resolutions[index].v_pix), true);
    m_pView->Invalidate(FALSE);
    m_modified = true;
    // Zones sized for another resolution start again from their defaults.
    ResetBandWidths(GetRowCount(), GetColumnCount());
    ShowTotalResolution(GetColumnCount(), GetRowCount());
    ShowDefaultBand();
}

void CBlendSetDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The position is read from the control because nPos carries it only for the thumb
    // notifications, not for arrow keys, paging or the end of tracking.
    if (pScrollBar && pScrollBar->GetSafeHwnd() == m_resolutionSlider.GetSafeHwnd())
        SelectResolution(m_resolutionSlider.GetPos());
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

BOOL CBlendSetDlg::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* tip = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    // With TTF_IDISHWND set, idFrom holds a window handle rather than a control id, so the flag
    // has to be tested before the cast means anything.
    const bool fromSlider = (tip->uFlags & TTF_IDISHWND) != 0 &&
                            reinterpret_cast<HWND>(pNMHDR->idFrom) == m_resolutionSlider.GetSafeHwnd();
    const stResInfo* record = SelectedResolution();
    if (!fromSlider || !record)
        return FALSE;
    const CString label = ResolutionLabel(*record);
    // The copy is limited to the tip's own buffer; lstrcpynW cuts a longer label and still
    // terminates it.
    lstrcpynW(tip->szText, label, static_cast<int>(std::min(kTipLength, std::size(tip->szText))));
    *pResult = 0;
    return TRUE;
}

// Shows what the device already runs. Unlike SelectResolution it neither sets m_modified nor
// resets the band widths, as nothing was edited.
void CBlendSetDlg::SelectDeviceOutputResolution()
{
    const WallConfiguration& wall = GetQuadrelleApp()->m_deviceState.wallConfig[0];
    const auto select = [this](int index) {
        m_resolutionSlider.SetPos(index);
        ShowResolutionLabel(index);
        m_pView->ScreenWidth(TextToInt(m_resolutions[index].h_pix), true);
        m_pView->ScreenHeight(TextToInt(m_resolutions[index].v_pix), true);
        m_pView->ClearBandMarks();
        m_pView->Invalidate(FALSE);
        UpdateDeleteButton(index);
    };
    for (size_t i = 0; i < m_resolutions.size(); ++i) {
        if (MatchesWallConfiguration(m_resolutions[i], wall)) {
            select(static_cast<int>(i));
            return;
        }
    }
    // A processor without a layout has no timing worth keeping.
    if (wall.values[WallConfiguration::kHActive] <= 0 || wall.values[WallConfiguration::kVActive] <= 0)
        return;
    // The running timing matches no record, so one is built from it and stored. The list is then
    // reloaded and searched by equality, because the new row's index is not known beforehand.
    const stResInfo record = ResolutionFromWallConfiguration(wall);
    InsertOutputResolution(record);
    LoadResolutionList();
    // The loop runs to the end, so among equal rows the last one stays selected. If none is equal,
    // the label and the view's size remain unchanged.
    for (size_t i = 0; i < m_resolutions.size(); ++i)
        if (m_resolutions[i] == record)
            select(static_cast<int>(i));
}

// --- resolution editor -----------------------------------------------------------------

INT_PTR CBlendSetDlg::RunResolutionEditor(CBlendResDlg& editor)
{
    return editor.DoModal();
}

void CBlendSetDlg::RunResolutionEditorFor(UINT operation, int newPosition)
{
    // The copy must be taken before the dialog runs, since the editor can replace m_resolutions
    // through ReloadResolutionList.
    const std::vector<stResInfo> before = m_resolutions;
    CBlendResDlg editor(*this, this);
    editor.m_operation = CString(MAKEINTRESOURCE(operation));
    // After a revise no row is selected anew here, so this method does not reset the band widths
    // in that case.
    if (RunResolutionEditor(editor) != IDOK || operation == IDS_RES_REVISE)
        return;
    if (operation == IDS_RES_ADD) {
        // The added row takes its place in the list's order: select the row
        // the list did not have before.
        const auto added = std::find_if(m_resolutions.begin(), m_resolutions.end(), [&](const stResInfo& row) {
            // Counting copes with duplicates: if a row was present once and is now present twice,
            // 2 > 1 marks it as added, where a plain lookup in the old list would miss it.
            return std::count(m_resolutions.begin(), m_resolutions.end(), row) >
                   std::count(before.begin(), before.end(), row);
        });
        if (added != m_resolutions.end())
            newPosition = static_cast<int>(added - m_resolutions.begin());
    }
    // Deleting row 0 asks for position -1, which becomes 0. If the list is now empty the result is
    // also 0, and SelectResolution refuses it.
    SelectResolution(std::clamp(newPosition, 0, std::max(static_cast<int>(m_resolutions.size()) - 1, 0)));
}

void CBlendSetDlg::OnAddResolution()
{
    // The position after the current one is only a fallback, used when no added row is found in
    // the reloaded list.
    RunResolutionEditorFor(IDS_RES_ADD, GetSelectedResolution() + 1);
}

void CBlendSetDlg::OnDeleteResolution()
{
    // Selects the row before the one that was current when the editor opened.
    RunResolutionEditorFor(IDS_RES_DELETE, GetSelectedResolution() - 1);
}

void CBlendSetDlg::OnReviseResolution()
{
    RunResolutionEditorFor(IDS_RES_REVISE, GetSelectedResolution());
}
