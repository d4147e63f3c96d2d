/*
 * Runs a modal form on five texts. SetValues must come before the dialog is run: OnInitDialog
 * copies the stored texts into the edits, and OnApply copies four of them back and closes the
 * dialog, so GetValues can answer once the window is gone. No text is parsed or range-checked
 * here. After a cancel the members still hold what SetValues gave.
 */
#include "wall/DialogWndPro.h"

#include "framework/DataExchange.h"
#include "resources/wall_ids.h"

namespace {

// Limits the spin buttons only; a larger number can still be typed and comes back as text.
constexpr int kSpinMaximum = 10000;

} // namespace

BEGIN_MESSAGE_MAP(CDialogWndPro, CDialogEx)
    ON_BN_CLICKED(IDC_WNDPRO_APPLY, &CDialogWndPro::OnApply)
END_MESSAGE_MAP()

CDialogWndPro::CDialogWndPro(CWnd* pParent)
    : CDialogEx(IDD_WINDOW_PROPERTIES, pParent)
{
}

void CDialogWndPro::SetValues(const CString& name, const CString& x, const CString& y, const CString& width,
                              const CString& height)
{
    m_name = name;
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

void CDialogWndPro::GetValues(CString& x, CString& y, CString& width, CString& height) const
{
    x = m_x;
    y = m_y;
    width = m_width;
    height = m_height;
}

void CDialogWndPro::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WNDPRO_X_SPIN, m_spinX);
    DDX_Control(pDX, IDC_WNDPRO_Y_SPIN, m_spinY);
    DDX_Control(pDX, IDC_WNDPRO_W_SPIN, m_spinWidth);
    DDX_Control(pDX, IDC_WNDPRO_H_SPIN, m_spinHeight);
}

BOOL CDialogWndPro::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // The base call must come first: its data exchange attaches the spin controls, which have no
    // window before that.
    for (CSpinButtonCtrl* spin : {&m_spinX, &m_spinY, &m_spinWidth, &m_spinHeight})
        spin->SetRange32(0, kSpinMaximum);
    SetFieldTexts(m_name, m_x, m_y, m_width, m_height);
    return TRUE;
}

void CDialogWndPro::SetFieldTexts(CString name, CString x, CString y, CString width, CString height)
{
    SetDlgItemText(IDC_WNDPRO_NAME, name);
    SetDlgItemText(IDC_WNDPRO_X, x);
    SetDlgItemText(IDC_WNDPRO_Y, y);
    SetDlgItemText(IDC_WNDPRO_W, width);
    SetDlgItemText(IDC_WNDPRO_H, height);
}

void CDialogWndPro::OnOK()
{
    OnApply();
}

void CDialogWndPro::OnApply()
{
    // The name edit is not read back, so m_name keeps what SetValues stored.
    GetDlgItemText(IDC_WNDPRO_X, m_x);
    GetDlgItemText(IDC_WNDPRO_Y, m_y);
    GetDlgItemText(IDC_WNDPRO_W, m_width);
    GetDlgItemText(IDC_WNDPRO_H, m_height);
    EndDialog(IDOK);
}
