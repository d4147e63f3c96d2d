/*
 * Runs the dialog around the curve view, which holds the working curve and handles; the six edit
 * members only mirror what the view reports. Enter in an edit and a spin step both find their role
 * in kEditRoles, check the number with Accepts and pass it to SetHandle on the view, which calls
 * ShowHandles back to refresh the edits. Arrow keys skip that path and go straight to the view.
 * Edits count positions from 1 while the view counts from 0, so each crossing between them shifts
 * by one.
 */
#include "blend/AdvancedBlendParamSetDlg.h"

#include <commctrl.h>

#include "blend/AdvancedBlendParamView.h"
#include "controls/SpinControls.h"
#include "framework/CommonCtrls.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/StdControls.h"
#include "resources/mpblend_ids.h"

namespace {

constexpr int kViewInset = 3;
constexpr UINT kViewId = 0xE900;

// The six edits, each with its spin, the handle part it sets and the message
// that refuses it.
struct EditRole {
    UINT editId;
    UINT spinId;
    int code;
    UINT refusal;
};

constexpr EditRole kEditRoles[] = {
    {IDC_ABP_LOWER_POINT, IDC_ABP_LOWER_POINT_SPIN, kCurveLowerPosition, IDS_CURVE_LOWER_POSITION},
    {IDC_ABP_LOWER_VALUE, IDC_ABP_LOWER_VALUE_SPIN, kCurveLowerValue, IDS_CURVE_VALUE_RANGE},
    {IDC_ABP_UPPER_POINT, IDC_ABP_UPPER_POINT_SPIN, kCurveUpperPosition, IDS_CURVE_UPPER_POSITION},
    {IDC_ABP_UPPER_VALUE, IDC_ABP_UPPER_VALUE_SPIN, kCurveUpperValue, IDS_CURVE_VALUE_RANGE},
    {IDC_ABP_INDEPENDENT_POINT, IDC_ABP_INDEPENDENT_POINT_SPIN, kCurveIndependentPosition,
     IDS_CURVE_INDEPENDENT_POSITION},
    {IDC_ABP_INDEPENDENT_VALUE, IDC_ABP_INDEPENDENT_VALUE_SPIN, kCurveIndependentValue, IDS_CURVE_VALUE_RANGE},
};

const EditRole* RoleOfEdit(int editId)
{
    for (const EditRole& role : kEditRoles)
        if (static_cast<int>(role.editId) == editId)
            return &role;
    return nullptr;
}

const EditRole* RoleOfSpin(UINT spinId)
{
    for (const EditRole& role : kEditRoles)
        if (role.spinId == spinId)
            return &role;
    return nullptr;
}

bool IsPosition(int code)
{
    // Works because the position codes 1 to 3 come before the value codes 4 to 6; code 0 would
    // pass as well.
    return code <= kCurveIndependentPosition;
}

} // namespace

// The second entry spans the ids from the lower value spin to the independent value spin, so
// OnSpinDelta looks the id up and ignores one that has no role.
BEGIN_MESSAGE_MAP(CAdvancedBlendParamSetDlg, CDialog)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_ABP_LOWER_POINT_SPIN, IDC_ABP_LOWER_POINT_SPIN,
                    &CAdvancedBlendParamSetDlg::OnSpinDelta)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_ABP_LOWER_VALUE_SPIN, IDC_ABP_INDEPENDENT_VALUE_SPIN,
                    &CAdvancedBlendParamSetDlg::OnSpinDelta)
END_MESSAGE_MAP()

CAdvancedBlendParamSetDlg::CAdvancedBlendParamSetDlg(CWnd* pParent)
    : CDialog(IDD_ADVANCED_BLEND_PARAM, pParent)
{
}

void CAdvancedBlendParamSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ABP_LOWER_POINT, m_lowerPoint);
    DDX_Text(pDX, IDC_ABP_LOWER_VALUE, m_lowerValue);
    DDX_Text(pDX, IDC_ABP_UPPER_POINT, m_upperPoint);
    DDX_Text(pDX, IDC_ABP_UPPER_VALUE, m_upperValue);
    DDX_Text(pDX, IDC_ABP_INDEPENDENT_POINT, m_independentPoint);
    DDX_Text(pDX, IDC_ABP_INDEPENDENT_VALUE, m_independentValue);
}

BOOL CAdvancedBlendParamSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const EditRole& role : kEditRoles) {
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(role.spinId));
        spin->SetBuddy(GetDlgItem(role.editId));
        PrepareFreeSpin(spin->m_hWnd);
    }

    CWnd* placeholder = GetDlgItem(IDC_ABP_VIEW_AREA);
    CRect area;
    placeholder->GetWindowRect(&area);
    ScreenToClient(&area);
    area.DeflateRect(kViewInset, kViewInset);
    // The template's frame and group only mark the place; the view goes on
    // top of them, or they would clip it away.
    placeholder->ShowWindow(SW_HIDE);
    m_pView = static_cast<CAdvancedBlendParamView*>(RUNTIME_CLASS(CAdvancedBlendParamView)->CreateObject());
    // The source is set before the window exists, so the curve and the handles are in place for
    // the first paint.
    m_pView->SetCurveSource(m_channel, m_bandWidth, m_paramSet, m_gain, m_p, m_gamma, m_side, m_curve);
    m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, this, kViewId);
    m_pView->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The edits start from where the view put the handles inside the band.
    ShowHandles(m_pView->GetHandles(), m_pView->GetCurve());
    return TRUE;
}

void CAdvancedBlendParamSetDlg::ShowHandles(const CurveHandles& handles, const BlendCurve& curve)
{
    // Index 0 shows as 1. The UpdateData at the end writes all six edits, so a number typed but
    // not entered is replaced.
    m_lowerPoint = handles.lower + 1;
    m_lowerValue = curve[handles.lower];
    m_upperPoint = handles.upper + 1;
    m_upperValue = curve[handles.upper];
    m_independentPoint = handles.independent + 1;
    m_independentValue = curve[handles.independent];
    UpdateData(FALSE);
}

int& CAdvancedBlendParamSetDlg::Member(int editId)
{
    switch (editId) {
    case IDC_ABP_LOWER_POINT:
        return m_lowerPoint;
    case IDC_ABP_LOWER_VALUE:
        return m_lowerValue;
    case IDC_ABP_UPPER_POINT:
        return m_upperPoint;
    case IDC_ABP_UPPER_VALUE:
        return m_upperValue;
    case IDC_ABP_INDEPENDENT_POINT:
        return m_independentPoint;
    default:
        return m_independentValue;
    }
}

int CAdvancedBlendParamSetDlg::HandleNumber(int code) const
{
    // With the upper point at index 64 this gives 65 for its position code and curve[64] for its
    // value code.
    const int index = m_pView->GetHandles().IndexOf(code);
    return IsPosition(code) ? index + 1 : m_pView->GetCurve()[index];
}

bool CAdvancedBlendParamSetDlg::Accepts(int editId, int number, bool fromSpin) const
{
    // Where the handles are, not what another edit may hold typed but not
    // taken.
    const int lowerPoint = HandleNumber(kCurveLowerPosition);
    const int upperPoint = HandleNumber(kCurveUpperPosition);
    // Both sides are 1-based, so the gap is the same as between indices: with the upper point
    // shown as 65, the lower one may be at most 60.
    switch (editId) {
    case IDC_ABP_LOWER_POINT:
        return number >= 1 && number <= upperPoint - kCurveHandleGap;
    case IDC_ABP_UPPER_POINT:
        // With the lower point at 1, a spin can bring the upper one down to 6, while a typed
        // number must be at least 7.
        return (fromSpin ? number >= lowerPoint + kCurveHandleGap : number > lowerPoint + kCurveHandleGap) &&
               number <= m_bandWidth;
    case IDC_ABP_INDEPENDENT_POINT:
        return number >= 1 && number <= m_bandWidth;
    default:
        return number >= 0 && number <= kCurveMaxValue;
    }
}

void CAdvancedBlendParamSetDlg::ApplyEdit(int editId)
{
    const EditRole* role = RoleOfEdit(editId);
    // UpdateData reads all six edits, so a failure in any one of them stops the entry here.
    if (!role || !UpdateData(TRUE))
        return;
    const int number = Member(editId);
    if (Accepts(editId, number, false)) {
        // Positions turn 0-based for the view; values pass unchanged.
        m_pView->SetHandle(role->code, IsPosition(role->code) ? number - 1 : number);
        return;
    }
    // Selects the refused text so that the next typing replaces it.
    static_cast<CEdit*>(GetDlgItem(editId))->SetSel(0, -1);
    CString text;
    text.LoadString(role->refusal);
    AfxMessageBox(text, MB_OK);
}

void CAdvancedBlendParamSetDlg::OnSpinDelta(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const EditRole* role = RoleOfSpin(id);
    if (!role)
        return;
    const int editId = static_cast<int>(role->editId);
    // A step from the handle, whatever the edit holds typed.
    const int number = HandleNumber(role->code) - reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // A delta of -1 turns 10 into 11. A step past a limit is dropped without a message, unlike a
    // refused entry.
    if (!Accepts(editId, number, true))
        return;
    m_pView->SetHandle(role->code, IsPosition(role->code) ? number - 1 : number);
}

BOOL CAdvancedBlendParamSetDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // Escape goes on to the dialog, which it closes.
        switch (pMsg->wParam) {
        case VK_RETURN: {
            // The keys reach here before any window's handler, inside the
            // opener's: each key's sends are one operation of their own,
            // whose lost link is told once and leaves the next key free.
            CHandlerInvocation operation;
            CWnd* focus = GetFocus();
            // RoleOfEdit compares only the id, which a control in another window could share, so
            // the parent is checked too.
            if (focus && RoleOfEdit(focus->GetDlgCtrlID()) && focus->GetParent() == this)
                ApplyEdit(focus->GetDlgCtrlID());
            // Enter stops here even outside the six edits, so it never reaches the dialog's
            // default handling, which would close it.
            return TRUE;
        }
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            CHandlerInvocation operation;
            if (m_pView)
                m_pView->OnArrowKey(static_cast<UINT>(pMsg->wParam));
            // Taken whichever control has the focus, so the arrows move the selected handle and
            // not the caret in an edit.
            return TRUE;
        }
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}
