// The correction window's channel selection: the twenty row radios, the
// output tree, the pages' current channel, the correction-mode controls, and
// the keyboard and click guards.

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "blend/KDBlackLevelDialog.h"
#include "blend/KDBlendDialog.h"
#include "blend/KDColorCorrectDialog.h"
#include "blend/PassivationDlg.h"
#include "connection/QUADRELLEDlg.h"
#include "connection/QUADRELLEDlgShared.h"
#include "connection/T610MainDlg.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenOutputMap.h"
#include "core/ScreenWallManager.h"
#include "controls/PageKeys.h"
#include "framework/MessageBox.h"
#include "geometrypages/ImageRotation.h"
#include "geometrypages/ImageTestDlg.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDDensityDialog.h"
#include "geometrypages/PointFile.h"
#include "resources/mainwin_ids.h"
#include "timingpages/TimingSetDialog.h"

namespace {

constexpr UINT kStringOutput = 173; // "Output"
constexpr UINT kStringScreen = 164; // "screen"
constexpr UINT kStringNotConnected = 346; // "Device not connected!"
constexpr UINT kStringNumberedOutput = 19002; // "Output%d(channel%d)"
constexpr UINT kStringCorrectionThread = 19007; // "Correction thread"
// A COLORREF holds blue, green and red from the high byte down, so this is red 0x51, green 0x94,
// blue 0x2C: a green of RGB(81, 148, 44).
constexpr COLORREF kSelectedItemBackground = 0x2C9451;
// Walls count from 0 as an index into cellOutputs, whereas GetCurrentScreen counts them from 1.
constexpr int kWallA = 0;

// The keys that work the correction window's own controls: press a button,
// tick a box, move among them, choose an output in the tree.
bool IsControlKey(UINT key)
{
    // Tab is not listed because PreTranslateMessage hands it on before it asks here. Keys not
    // listed go to the shown page, even while a button of this window has the focus.
    switch (key) {
    case VK_SPACE:
    case VK_RETURN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

bool IsArrowKey(UINT key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

UINT DialogCodeOf(const MSG& msg)
{
    // The message itself goes along, so that a control can answer for this very key and not only
    // in general.
    return static_cast<UINT>(::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)));
}

// Inserts one root item per present output; the first becomes the caret.
template <class TextOf>
void FillTree(CTreeCtrl& tree, const DeviceState& state, TextOf textOf)
{
    tree.DeleteAllItems();
    // The count is also held to the table size, so a larger outputCount cannot read past the list.
    for (int i = 0; i < state.outputCount && i < kPresenceTableSize; ++i) {
        const int output = state.outputList[i];
        if (output == 0)
            continue;
        HTREEITEM item = tree.InsertItem(textOf(output, i));
        // The item keeps its row in outputList, not its place in the tree. A list of 3, 0, 5 gives
        // two items, with the data 0 and 2, and ChooseTreeItem needs those rows to find the
        // channel.
        tree.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    // An empty list leaves no root item and so no selection. Selecting by code does not count as a
    // keyboard change, so OnTreeSelChanged leaves the current channel alone.
    if (HTREEITEM first = tree.GetRootItem())
        tree.SelectItem(first);
}

CString AloneOrNumbered(int output, const CString& numbered)
{
    return IsAloneOutput(output) ? AloneOutputName(output) : numbered;
}

} // namespace

int CQUADRELLEDlg::ChannelOfRow(int row) const
{
    // A row outside the table gives the same -1 as a row without an output, so callers need only
    // one test.
    if (row < 0 || row >= kPresenceTableSize)
        return -1;
    // The list holds output numbers from 1, with 0 for none: an entry of 5 gives channel 4, and 0
    // gives -1.
    return GetQuadrelleApp()->m_deviceState.outputList[row] - 1;
}

void CQUADRELLEDlg::OnChannelRadio(UINT nID)
{
    OnSelectRow(static_cast<int>(nID) - IDC_CHANNEL_RADIO_FIRST);
}

// The full path of a radio's choice: the row is stored and the tabs rebuilt for it, the radios are
// marked, the pages get the channel, and the mode controls follow. A row without an output still
// becomes the selected row, but the pages keep their channel.
void CQUADRELLEDlg::OnSelectRow(int row)
{
    SetSelectedRow(row);
    // Checking a radio by code does not clear the others in its group, so all are cleared first. A
    // row beyond the radios then leaves none marked.
    ClearChannelRadios();
    if (row >= 0 && row < kChannelRadioCount && m_channelRadios[row])
        static_cast<CButton*>(m_channelRadios[row])->SetCheck(BST_CHECKED);
    SelectChannel(ChannelOfRow(row));
    UpdateCorrectionControls(row);
}

// The page shown is remembered by its tab's text, because after a rebuild for another row the same
// index may stand for another page.
void CQUADRELLEDlg::SetSelectedRow(int row)
{
    CString shownTab;
    const int selected = m_featureTabs.GetCurSel();
    if (selected >= 0) {
        wchar_t text[256] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        // One less than the buffer, whose zeroed last element then always ends the text.
        item.cchTextMax = 255;
        m_featureTabs.GetItem(selected, &item);
        shownTab = text;
    }
    // Stored before the rebuild, which takes the row from this member.
    m_selectedRow = row;
    m_featureTabs.RebuildTabs(GetQuadrelleApp()->m_deviceState, m_selectedRow);
    m_featureTabs.SelectPageByName(shownTab);
}

void CQUADRELLEDlg::ClearChannelRadios()
{
    for (CWnd* radio : m_channelRadios) {
        if (radio)
            static_cast<CButton*>(radio)->SetCheck(BST_UNCHECKED);
    }
}

// Input and output both take the active size of the channel's output timing: 1920 by 1080 sets
// both widths to 1920 and both heights to 1080. The channel is not checked here; SelectChannel
// does that first.
void CQUADRELLEDlg::ApplyChannelResolution(int channel)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    const __st_timing__& timing = app->m_deviceState.outputChannels[channel].outputTiming;
    app->m_gridParams.inputWidth = timing.m_Hactive;
    app->m_gridParams.outputWidth = timing.m_Hactive;
    app->m_gridParams.inputHeight = timing.m_Vactive;
    app->m_gridParams.outputHeight = timing.m_Vactive;
}

void CQUADRELLEDlg::SelectChannel(int channel)
{
    // A channel outside the records returns before anything changes, so the grid size and the
    // pages stay on the former channel together.
    if (channel < 0 || channel >= kChannelRecordCount)
        return;
    // Goes before the pages, so that the shared grid size already fits the channel when they are
    // given it.
    ApplyChannelResolution(channel);
    m_featureTabs.Page<CKD4PointDialog>(kPage4Point)->SetChannel(channel);
    m_featureTabs.Page<CKDCurveDialog>(kPageCurve)->SetChannel(channel);
    m_featureTabs.Page<CKDBlendDialog>(kPageBlend)->SetChannel(channel);
    m_featureTabs.Page<CKDBlackLevelDialog>(kPageBlackLevel)->SetChannel(channel);
    m_featureTabs.Page<CKDColorCorrectDialog>(kPageColorCorrect)->SetChannel(channel);
    m_featureTabs.Page<CKDDensityDialog>(kPageDensity)->SetChannel(channel);
    m_featureTabs.Page<CPassivationDlg>(kPagePassivation)->SetChannel(channel);
    m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve)->SetChannel(channel);
    m_featureTabs.Page<CImageTestDlg>(kPageImageTest)->SetChannel(channel);
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    // The lookup takes output numbers from 1, so channel 4 asks for output 5. The result, not the
    // channel, is the index into outputFeatures.
    const int position = m_channelReader.GetOutputCardIndex(channel + 1);
    // The rotation page follows only when this output's list has the kFeatureTime entry set to 1;
    // otherwise it keeps its former channel. Both sizes are tested because the position or the
    // feature may lie beyond the lists.
    if (position >= 0 && position < static_cast<int>(state.outputFeatures.size()) &&
        state.outputFeatures[position].size() > kFeatureTime && state.outputFeatures[position][kFeatureTime] == 1)
        m_featureTabs.Page<CImageRotation>(kPageImageRotation)->SetChannel(channel);
    m_featureTabs.Page<CTimingSetDialog>(kPageTimingSet)->SetChannel(channel);
}

// Brings the mode boxes, the menu strip of the main dialog and m_correctionMode into line with the
// channel's record. It only shows the recorded mode: checking a box by code sends no click, so
// OnCorrectionModeChange does not run.
void CQUADRELLEDlg::UpdateCorrectionControls(int row)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    const int channel = ChannelOfRow(row);
    // A row without a present output touches no channel record.
    if (channel >= 0 && channel < kChannelRecordCount) {
        const ChannelState& record = app->m_deviceState.outputChannels[channel];
        GetDlgItem(IDC_GEOMETRY_MODE)->EnableWindow(record.warpSupported != 0);
        GetDlgItem(IDC_MULTI_POINT_MODE)->EnableWindow(record.multiPointSupported != 0);
        // Null while there is no main dialog; the boxes and m_correctionMode are still updated
        // then.
        COutputSetMenuDlg* strip = app->m_pMainDlg ? app->m_pMainDlg->GetOutputSetMenuDlg() : nullptr;
        switch (record.warpModePlusOne) {
        case kWarpModeGeometry:
            CheckDlgButton(IDC_GEOMETRY_MODE, BST_CHECKED);
            CheckDlgButton(IDC_MULTI_POINT_MODE, BST_UNCHECKED);
            if (strip)
                strip->ShowGeometryMode();
            // m_correctionMode is 1 for geometry and 0 for multi-point, which are not the values
            // that warpModePlusOne uses.
            app->m_correctionMode = 1;
            break;
        case kWarpModeMultiPoint:
            CheckDlgButton(IDC_MULTI_POINT_MODE, BST_CHECKED);
            CheckDlgButton(IDC_GEOMETRY_MODE, BST_UNCHECKED);
            if (strip)
                strip->ShowMultiPointMode();
            app->m_correctionMode = 0;
            break;
        // No mode is chosen: both boxes are cleared, and m_correctionMode keeps its last value.
        case 0:
            CheckDlgButton(IDC_GEOMETRY_MODE, BST_UNCHECKED);
            CheckDlgButton(IDC_MULTI_POINT_MODE, BST_UNCHECKED);
            if (strip)
                strip->ShowNoMode();
            break;
        // Any other value leaves the boxes, the strip and the mode as they were.
        default:
            break;
        }
    }
    // Done for every row, even one without an output. It only ever hides the scene buttons; with
    // an active scene they stay as they are.
    if (!CScreenWallManager::GetInstance()->IsSceneActive(GetCurrentScreen())) {
        GetDlgItem(IDC_SCENE_SETTING)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_SCENE_POLLING)->ShowWindow(SW_HIDE);
    }
}

int FindCellOfOutput(const DeviceState* state, int output, int wall)
{
    // The first match wins when an output fills several cells. An output found at index 4 gives
    // cell 5, which leaves 0 free to mean none.
    for (int j = 0; j < kChannelTableSize; ++j) {
        if (state->cellOutputs[wall][j] == output)
            return j + 1;
    }
    return 0;
}

// An item can carry two suffixes, the cell on wall A and the screen of the saved map. Output 3 in
// cell 2 and mapped to screen 4 reads "Output3(screen2)(screen4)"; a lookup that gives 0 adds
// nothing.
void CQUADRELLEDlg::FillOutputTree()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    const CString outputText(MAKEINTRESOURCE(kStringOutput));
    const CString screenText(MAKEINTRESOURCE(kStringScreen));
    FillTree(m_outputTree, state, [&](int output, int) {
        CString numbered;
        numbered.Format(L"%s%d", outputText, output);
        CString text = AloneOrNumbered(output, numbered);
        CString suffix;
        if (const int cell = FindCellOfOutput(&state, output, kWallA)) {
            suffix.Format(L"(%s%d)", screenText, cell);
            text += suffix;
        }
        if (const int screen = GetSavedScreenOutputMap()->FindScreenOfOutput(output)) {
            suffix.Format(L"(%s%d)", screenText, screen);
            text += suffix;
        }
        return text;
    });
}

void CQUADRELLEDlg::FillOutputTreeSimple()
{
    const CString numberedText(MAKEINTRESOURCE(kStringNumberedOutput));
    FillTree(m_outputTree, GetQuadrelleApp()->m_deviceState, [&](int output, int position) {
        CString numbered;
        // The channel number is the row in the list plus one, and skipped rows count too: in a
        // list of 3, 0, 5 output 5 reads "Output5(channel3)".
        numbered.Format(numberedText, output, position + 1);
        return AloneOrNumbered(output, numbered);
    });
}

void CQUADRELLEDlg::OnTreeClick(NMHDR*, LRESULT* pResult)
{
    CPoint point;
    ::GetCursorPos(&point);
    // The click notification names no item, so the item is found from the cursor, which must first
    // be turned into the tree's own coordinates. A click beside the items finds none and changes
    // nothing.
    m_outputTree.ScreenToClient(&point);
    if (HTREEITEM item = m_outputTree.HitTest(point))
        ChooseTreeItem(item);
    *pResult = 0;
}

// The same steps as OnSelectRow but without the radios. It also runs for a click on the item
// already selected, which sends no selection change.
void CQUADRELLEDlg::ChooseTreeItem(HTREEITEM item)
{
    const int row = static_cast<int>(m_outputTree.GetItemData(item));
    SetSelectedRow(row);
    SelectChannel(ChannelOfRow(m_selectedRow));
    UpdateCorrectionControls(row);
}

void CQUADRELLEDlg::OnTreeCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    // The colour counts only if it is set before the item is painted. That stage is reported
    // because the result below asks for notifications per item.
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw->nmcd.uItemState & CDIS_SELECTED))
        draw->clrTextBk = kSelectedItemBackground;
    *pResult = CDRF_NOTIFYPOSTPAINT | CDRF_NOTIFYITEMDRAW;
}

// A nonzero result would forbid the change; zero lets every one through.
void CQUADRELLEDlg::OnTreeSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CQUADRELLEDlg::OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The arrow keys choose an output as a click does, and the tree keeps
    // the focus for the next key (the shown page takes it); a click is told
    // by its own notification, and the tree's refill chooses nothing.
    const auto* change = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    if (change->action == TVC_BYKEYBOARD && change->itemNew.hItem) {
        ChooseTreeItem(change->itemNew.hItem);
        m_outputTree.SetFocus();
    }
    *pResult = 0;
}

bool CQUADRELLEDlg::RefusePress(HWND control)
{
    // Only direct children of this window are guarded; a press inside a feature page passes.
    if (::GetParent(control) != m_hWnd)
        return false;
    CQUADRELLEApp* app = GetQuadrelleApp();
    const int id = ::GetDlgCtrlID(control);
    // One open transport of the three is enough to let a wall button work.
    if ((id == IDC_SCREEN1 || id == IDC_SCREEN2) && !app->m_serialPort.m_isOpen && !app->m_ethernetPort.m_connected &&
        !app->m_usbPort.m_isOpen) {
        AfxMessageBox(kStringNotConnected);
        return true;
    }
    // This guard goes by the connection kind and not by the open state of the transports.
    if (id == IDC_CORRECTION_THREAD && app->m_connectKind == kConnectNone) {
        AfxShowMessageBox(m_hWnd, CString(MAKEINTRESOURCE(kStringConnectFirst)),
                          CString(MAKEINTRESOURCE(kStringCorrectionThread)), MB_OK);
        return true;
    }
    return false;
}

bool CQUADRELLEDlg::IsOwnKeyControl(HWND control) const
{
    // The tab control is a child of this window too, but its keys belong to the pages. Controls
    // inside a page have another parent and fail the first test.
    return ::GetParent(control) == m_hWnd && control != m_featureTabs.GetSafeHwnd();
}

void CQUADRELLEDlg::KeepFocusAfterPress(HWND pressed)
{
    const HWND focus = ::GetFocus();
    // The focus is fetched back only from inside the feature tabs, so a move to anywhere else
    // stands. The control must still be visible and enabled, since its own click may have changed
    // that.
    if (focus != pressed && focus && ::IsChild(m_featureTabs.GetSafeHwnd(), focus) && ::IsWindowVisible(pressed) &&
        ::IsWindowEnabled(pressed))
        ::SetFocus(pressed);
}

void CQUADRELLEDlg::MoveAmongOwnControls(HWND from, bool backwards)
{
    std::vector<HWND> stops;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The starting control is collected even if it is no tab stop, because its place in the
        // list is needed below. A control that wants the arrows for itself, as the tree does, is
        // left out.
        const bool stop = child == from || (IsOwnKeyControl(child) && (::GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) &&
                                            ::IsWindowVisible(child) && ::IsWindowEnabled(child) &&
                                            !(::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS));
        if (stop)
            stops.push_back(child);
    }
    const size_t count = stops.size();
    const size_t at = static_cast<size_t>(std::find(stops.begin(), stops.end(), from) - stops.begin());
    // Nothing moves when there is no other stop, or when the starting control is not a child of
    // this window.
    if (count < 2 || at == count)
        return;
    // The count is added before 1 is taken away, so the unsigned index cannot wrap below zero.
    // With 5 stops, back from 0 gives (0 + 5 - 1) % 5 = 4, and on from 4 gives 0.
    const HWND next = stops[backwards ? (at + count - 1) % count : (at + 1) % count];
    // Through the dialog that Tab walks, which marks a push button default
    // as it focuses it.
    ::SendMessageW(::GetAncestor(m_hWnd, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
}

// Sorts messages before they are dispatched, and TRUE means that the message ends here. The press
// guards come first, so that a refused button never sees the press. Then come the release of the
// space bar, everything that is no key press or is Tab, and the keys of this window's own
// controls. Any key press left over goes to the feature page.
BOOL CQUADRELLEDlg::PreTranslateMessage(MSG* pMsg)
{
    // The mouse and the space bar press a button: both meet the guards.
    const bool press = pMsg->message == WM_LBUTTONDOWN || (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE);
    if (press && RefusePress(pMsg->hwnd))
        return TRUE;
    const bool own = IsOwnKeyControl(pMsg->hwnd);
    // A button pressed by the space bar clicks on the key's release.
    if (own && pMsg->message == WM_KEYUP && pMsg->wParam == VK_SPACE) {
        const HWND pressed = pMsg->hwnd;
        ::DispatchMessageW(pMsg);
        // The button's click handler has run inside the dispatch, so only now is it known whether
        // a page took the focus.
        KeepFocusAfterPress(pressed);
        return TRUE;
    }
    // Tab walks the outer window's controls, through this window into the shown page.
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam == VK_TAB)
        return CDialog::PreTranslateMessage(pMsg);
    const UINT key = static_cast<UINT>(pMsg->wParam);
    if (own) {
        // Enter presses a focused button here (the outer window would take
        // it as its own control's).
        if (PageKeyOf(*pMsg) != PageKey::Other) {
            KeepFocusAfterPress(pMsg->hwnd);
            return TRUE;
        }
        // The output tree takes its navigation keys and type-ahead.
        const UINT code = DialogCodeOf(*pMsg);
        // A control that wants characters gets every key, so typing in it never reaches the page.
        if (code & DLGC_WANTCHARS)
            return CDialog::PreTranslateMessage(pMsg);
        // The arrows move among this window's buttons and boxes, as in a
        // dialog's group, in the order Tab takes them.
        if (IsArrowKey(key) && !(code & DLGC_WANTARROWS)) {
            MoveAmongOwnControls(pMsg->hwnd, key == VK_UP || key == VK_LEFT);
            return TRUE;
        }
        // Space and the like stay with the focused control; other keys, such as letters, fall
        // through to the page.
        if (IsControlKey(key))
            return CDialog::PreTranslateMessage(pMsg);
    }
    CDialog* target = m_featureTabs.PageWindow(m_featureTabs.GetKeyTargetPage());
    // Only the key code is passed on. The last parameter is 0, so the page gets no repeat count or
    // scan code and must go by the key alone.
    target->PostMessage(WM_KEYDOWN, pMsg->wParam, 0);
    return TRUE;
}

void CQUADRELLEDlg::OnLoadChannelFiles()
{
    CKD4PointDialog& fourPoint = *m_featureTabs.Page<CKD4PointDialog>(kPage4Point);
    CKDCurveDialog& curve = *m_featureTabs.Page<CKDCurveDialog>(kPageCurve);
    CKDDensityDialog& density = *m_featureTabs.Page<CKDDensityDialog>(kPageDensity);
    // The entries are evaluated in the order written, so all three pages try their files even when
    // an earlier one fails. Each result is paired with its file name for the message below.
    const std::vector<std::pair<PointFileLoad, std::filesystem::path>> loads = {
        {fourPoint.LoadLastPoints(), PointFileName(fourPoint.GetChannel(), kFourPointFileSuffix)},
        {curve.LoadLastPoints(), PointFileName(curve.GetChannel(), kCurvePointFileSuffix)},
        {density.LoadLastPoints(), PointFileName(density.GetChannel(), kDensityPointFileSuffix)}};
    Invalidate();
    // A file refused, or none there, changes nothing on screen: the operator is told.
    TellPointFileLoads(GetSafeHwnd(), loads);
    // Nothing loaded leaves the planes as the processor has them.
    if (std::none_of(loads.begin(), loads.end(), [](const auto& load) { return load.first == PointFileLoad::Loaded; }))
        return;
    CQUADRELLEApp* app = GetQuadrelleApp();
    // Only the request is set here, under the correction lock; the recomputing itself is not done
    // in this handler. One loaded file out of the three is enough to ask for it.
    app->LockCorrection();
    app->m_correctionRequest = kRequestRecompute;
    app->UnlockCorrection();
}
