/*
 * Joins the framework's list control to the shared list behaviour: the paint, custom-draw,
 * settings and destroy handlers pass their work to CKTKListBase, which reaches the window back
 * through m_pListCtrl. InitControl is run from PreSubclassWindow or from OnCreate, depending on
 * how the window came about.
 */
#include "toolkit/foundation/ListCtrl.h"

IMPLEMENT_DYNAMIC(CKTKListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CKTKListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CKTKListCtrl::OnCustomDraw)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKListCtrl::OnPrintClient)
END_MESSAGE_MAP()

CKTKListCtrl::CKTKListCtrl()
{
    m_pListCtrl = this;
}

CKTKListCtrl::~CKTKListCtrl() = default;

BOOL CKTKListCtrl::InitControl()
{
    return CKTKListBase::InitControl();
}

BOOL CKTKListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The shared behaviour sees each notification first; the framework gets only what it left
    // unhandled.
    if (CKTKListBase::OnNotify(wParam, lParam, pResult))
        return TRUE;
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}

void CKTKListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    if (m_bInitOnSubclass)
        InitControl();
}

BOOL CKTKListCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Creation passes here before the window is hooked, so PreSubclassWindow then leaves
    // InitControl to OnCreate, when the list has handled WM_CREATE.
    m_bInitOnSubclass = 0;
    return CListCtrl::PreCreateWindow(cs);
}

int CKTKListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitControl();
    return 0;
}

void CKTKListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    OnListCustomDraw(pNMHDR, pResult);
}

void CKTKListCtrl::OnPaint()
{
    OnListPaint();
}

BOOL CKTKListCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, which leaves the whole surface to OnListPaint.
    return TRUE;
}

void CKTKListCtrl::OnDestroy()
{
    // Runs before the base handler, while the columns whose widths may be saved still exist.
    OnListDestroy();
    CListCtrl::OnDestroy();
}

void CKTKListCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CListCtrl::OnSettingChange(uFlags, lpszSection);
    OnListSettingChange();
}

LRESULT CKTKListCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    return OnListPrintClient(wParam, lParam);
}
