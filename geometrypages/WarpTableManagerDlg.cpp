/*
 * Turns a click on a table radio into one device command for each present output and shows how it
 * went. The action radios only set m_action through data exchange; the handlers of the two table
 * groups pass their own first control, kind and last table to OnTableRadio, which sends, reports
 * and then redraws the group.
 */
#include "geometrypages/WarpTableManagerDlg.h"

#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"
#include "framework/CmdTarget.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/geometry_ids.h"

namespace {

constexpr int kTablesPerKind = 3;
constexpr int kKindGeometry = 0;
constexpr int kKindMultiPoint = 1;

} // namespace

BEGIN_MESSAGE_MAP(CWarpTableManagerDlg, CDialog)
    ON_BN_CLICKED(IDC_WARP_STORE, &CWarpTableManagerDlg::OnActionRadio)
    ON_BN_CLICKED(IDC_WARP_SWITCH, &CWarpTableManagerDlg::OnActionRadio)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_WARP_GEOMETRY_TABLE_1, IDC_WARP_GEOMETRY_TABLE_3,
                     &CWarpTableManagerDlg::OnGeometryTable)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_WARP_MULTI_POINT_TABLE_1, IDC_WARP_MULTI_POINT_TABLE_3,
                     &CWarpTableManagerDlg::OnMultiPointTable)
END_MESSAGE_MAP()

CWarpTableManagerDlg::CWarpTableManagerDlg(CWnd* pParent)
    : CDialog(IDD_WARP_TABLE_MANAGER, pParent)
{
}

void CWarpTableManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Radio numbers the group's radios from 0, so m_action takes the values of Action.
    DDX_Radio(pDX, IDC_WARP_STORE, m_action);
}

BOOL CWarpTableManagerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_WARP_STORE, BST_CHECKED);
    return TRUE;
}

void CWarpTableManagerDlg::OnActionRadio() { UpdateData(TRUE); }

void CWarpTableManagerDlg::OnGeometryTable(UINT id)
{
    OnTableRadio(id, IDC_WARP_GEOMETRY_TABLE_1, kKindGeometry, m_lastGeometryTable);
}

void CWarpTableManagerDlg::OnMultiPointTable(UINT id)
{
    OnTableRadio(id, IDC_WARP_MULTI_POINT_TABLE_1, kKindMultiPoint, m_lastMultiPointTable);
}

void CWarpTableManagerDlg::OnTableRadio(UINT id, int first, int kind, int& lastTable)
{
    // Needs the group's control ids to be consecutive: first + 2 gives table 2.
    const int table = static_cast<int>(id) - first;
    if (IsDlgButtonChecked(id) == BST_CHECKED) {
        const bool store = m_action == kStore;
        if (store)
            BeginWaitCursor();
        const bool sent = SendToOutputs(store ? "SWPT" : "CWPT", table, kind);
        if (store)
            EndWaitCursor();
        // Kept only when no output failed, so after a failure the loop below checks the earlier
        // table again. The initial 255 matches no radio and leaves the whole group unchecked.
        if (sent)
            lastTable = table;
        // After a failure the result box is left out when TellLinkFailure returns true; a success
        // does not call it.
        if (sent || !GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
            ShowResult(sent ? (store ? IDS_STORE_SUCCESSFUL : IDS_SWITCH_SUCCESSFUL)
                            : (store ? IDS_STORE_FAILED : IDS_SWITCH_FAILED));
    }
    // The group shows the table last taken; a table the processor did not
    // take is unchecked again.
    for (int shown = 0; shown < kTablesPerKind; ++shown)
        CheckDlgButton(first + shown, shown == lastTable ? BST_CHECKED : BST_UNCHECKED);
}

bool CWarpTableManagerDlg::SendToOutputs(const char* code, int table, int kind)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (app->m_deviceState.outputPresent[channel] == 0)
            continue;
        // Filled anew for each output, because SendDeviceCommand can write an answer into the
        // array. Board numbers start at 1, so channel 0 is sent to 1.
        int values[2] = {table, kind};
        // Outputs ahead of the failing one have already taken the command, and nothing here undoes
        // it.
        if (IsCommandFailure(app->SendDeviceCommand(code, values, 2, channel + 1, 0, 0)))
            return false;
    }
    return true;
}

void CWarpTableManagerDlg::ShowResult(UINT textId)
{
    CString text;
    text.LoadString(textId);
    AfxShowMessageBox(GetSafeHwnd(), text, AfxGetAppName(), MB_OK);
}
