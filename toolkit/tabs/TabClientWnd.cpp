// The tab client's life over the MDI client window, its messages and the
// lookups the groups and commands use.

#include "toolkit/tabs/TabClientWnd.h"

#include "framework/CmdUI.h"
#include "framework/Exceptions.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/tabs/TabClientWorkspace.h"

IMPLEMENT_DYNAMIC(CKTKTabClientWnd, CWnd)

BEGIN_MESSAGE_MAP(CKTKTabClientWnd, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CKTKTabClientWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_MDICREATE, &CKTKTabClientWnd::OnMDIChange)
    ON_MESSAGE(WM_MDIDESTROY, &CKTKTabClientWnd::OnMDIDestroy)
    ON_MESSAGE(WM_MDIACTIVATE, &CKTKTabClientWnd::OnMDIChange)
    ON_MESSAGE(WM_MDINEXT, &CKTKTabClientWnd::OnMDINext)
    ON_COMMAND_RANGE(ktkIdWorkspacePrevGroup, ktkIdWorkspaceNewVertical, &CKTKTabClientWnd::OnWorkspaceCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ktkIdWorkspacePrevGroup, ktkIdWorkspaceNewVertical,
                               &CKTKTabClientWnd::OnUpdateWorkspaceCommand)
END_MESSAGE_MAP()

CKTKTabClientWnd::CKTKTabClientWnd()
{
    m_paintManager.AddAtom(this);
    m_hCursorDrag = ::LoadCursorW(nullptr, IDC_SIZEALL);
    m_hCursorNoDrop = ::LoadCursorW(nullptr, IDC_NO);
}

CKTKTabClientWnd::~CKTKTabClientWnd()
{
    // A client window destroyed first (with its frame) skips Detach: the
    // screen a group drag locked is given back all the same.
    EndGroupDrag();
    Detach();
    DeleteAllWorkspaces();
    m_paintManager.RemoveAtom(this);
}

BOOL CKTKTabClientWnd::Attach(CMDIFrameWnd* pFrame, BOOL bEnableGroups)
{
    if (!pFrame || !pFrame->m_hWndMDIClient || m_hWnd || !SubclassWindow(pFrame->m_hWndMDIClient))
        return FALSE;
    m_pParentFrame = pFrame;
    m_bEnableGroupsUnhosted = bEnableGroups;
    m_bEnableGroups = bEnableGroups && !m_bExternalStrip;
    UpdateContents();
    return TRUE;
}

void CKTKTabClientWnd::Detach()
{
    if (!m_hWnd)
        return;
    EndGroupDrag();
    while (!m_mapChildStyles.empty())
        ReleaseChild(m_mapChildStyles.begin()->first);
    DeleteAllWorkspaces();
    UnsubclassWindow();
    m_pParentFrame = nullptr;
}

CKTKTabClientWnd::CWorkspace* CKTKTabClientWnd::GetWorkspace(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetWorkspaceCount())
        AfxThrowInvalidArgException();
    return m_arrWorkspaces[nIndex];
}

int CKTKTabClientWnd::FindWorkspaceIndex(const CWorkspace* pWorkspace) const
{
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        if (m_arrWorkspaces[i] == pWorkspace)
            return i;
    }
    return -1;
}

CKTKTabManagerItem* CKTKTabClientWnd::FindItem(HWND hWnd) const
{
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        if (CKTKTabManagerItem* pItem = m_arrWorkspaces[i]->FindItem(hWnd))
            return pItem;
    }
    return nullptr;
}

CKTKTabClientWnd::CWorkspace* CKTKTabClientWnd::FindItemWorkspace(const CKTKTabManagerItem* pItem) const
{
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        if (m_arrWorkspaces[i]->Contains(pItem))
            return m_arrWorkspaces[i];
    }
    return nullptr;
}

CWnd* CKTKTabClientWnd::MDIGetActive() const
{
    return m_pParentFrame ? m_pParentFrame->MDIGetActive() : nullptr;
}

void CKTKTabClientWnd::ActivateChild(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd) || !m_hWnd)
        return;
    ::SendMessageW(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_MINIMIZE)
        ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void CKTKTabClientWnd::SetActiveWorkspace(CWorkspace* pWorkspace)
{
    if (pWorkspace == m_pActiveWorkspace)
        return;
    if (m_pActiveWorkspace)
        m_pActiveWorkspace->SetActive(FALSE);
    m_pActiveWorkspace = pWorkspace;
    if (m_pActiveWorkspace)
        m_pActiveWorkspace->SetActive(TRUE);
}

void CKTKTabClientWnd::ScreenToWorkspace(CPoint& pt) const
{
    if (m_bEnableGroups) {
        ::ScreenToClient(m_hWnd, &pt);
        return;
    }
    if (GetWorkspaceCount() > 0) {
        CWnd* pHost = m_arrWorkspaces[0]->GetHostWindow();
        ::ScreenToClient(pHost ? pHost->m_hWnd : m_hWnd, &pt);
    }
}

void CKTKTabClientWnd::SetSplitterWidth(int nWidth)
{
    m_nSplitterSize = nWidth < 0 ? 0 : nWidth;
    Reposition();
}

void CKTKTabClientWnd::EnableNewDocumentTab(BOOL bEnable, UINT nCommand)
{
    m_bShowNewDocumentTab = bEnable;
    m_nNewDocumentCommand = nCommand;
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        if (bEnable) {
            pWorkspace->AddNewDocumentItem();
        } else if (CKTKTabManagerItem* pItem = pWorkspace->m_pNewDocumentItem) {
            pWorkspace->m_pNewDocumentItem = nullptr;
            pWorkspace->DeleteItem(pItem->GetIndex());
        }
    }
}

CKTKTabClientWnd::CWorkspace* CKTKTabClientWnd::AddWorkspace(int nIndex)
{
    auto* pWorkspace = new CWorkspace;
    pWorkspace->SetOwner(this);
    // Tabs keep their close buttons in whichever group they land.
    if (GetWorkspaceCount() > 0)
        pWorkspace->SetCloseButtonMode(m_arrWorkspaces[0]->GetCloseButtonMode());
    if (nIndex < 0 || nIndex > GetWorkspaceCount())
        nIndex = GetWorkspaceCount();
    m_arrWorkspaces.InsertAt(nIndex, pWorkspace);
    pWorkspace->SetActive(FALSE);
    return pWorkspace;
}

void CKTKTabClientWnd::RemoveWorkspace(int nIndex)
{
    CWorkspace* pWorkspace = m_arrWorkspaces[nIndex];
    m_arrWorkspaces.RemoveAt(nIndex);
    // The neighbour takes the band and the splitter the group had.
    if (GetWorkspaceCount() > 0) {
        CWorkspace* pNeighbour = m_arrWorkspaces[nIndex > 0 ? nIndex - 1 : 0];
        pNeighbour->SetSize(pNeighbour->GetSize() + pWorkspace->GetSize() + m_nSplitterSize);
    }
    if (m_pActiveWorkspace == pWorkspace)
        m_pActiveWorkspace = nullptr;
    if (m_pDropTarget == pWorkspace)
        m_pDropTarget = nullptr;
    DeleteWorkspace(pWorkspace);
}

void CKTKTabClientWnd::DeleteAllWorkspaces()
{
    m_pActiveWorkspace = nullptr;
    m_pDropTarget = nullptr;
    while (!m_arrWorkspaces.IsEmpty()) {
        CWorkspace* pWorkspace = m_arrWorkspaces[0];
        m_arrWorkspaces.RemoveAt(0);
        DeleteWorkspace(pWorkspace);
    }
}

void CKTKTabClientWnd::DeleteWorkspace(CWorkspace* pWorkspace)
{
    if (pWorkspace != m_pHostedWorkspace) {
        delete pWorkspace;
        return;
    }
    // The hosted group is its control's: it only loses its tabs and owner.
    pWorkspace->m_pNewDocumentItem = nullptr;
    pWorkspace->DeleteAllItems();
    pWorkspace->SetOwner(nullptr);
    m_pHostedWorkspace = nullptr;
    m_bExternalStrip = FALSE;
    m_bEnableGroups = m_bEnableGroupsUnhosted;
}

void CKTKTabClientWnd::SetHostedWorkspace(CWorkspace* pWorkspace)
{
    if (pWorkspace == m_pHostedWorkspace)
        return;
    EndGroupDrag();
    DeleteAllWorkspaces();
    if (pWorkspace) {
        pWorkspace->m_pNewDocumentItem = nullptr;
        pWorkspace->DeleteAllItems();
        pWorkspace->SetOwner(this);
        pWorkspace->SetActive(FALSE);
        m_arrWorkspaces.Add(pWorkspace);
        m_pHostedWorkspace = pWorkspace;
        m_bExternalStrip = TRUE;
        m_bEnableGroupsUnhosted = m_bEnableGroups;
        m_bEnableGroups = FALSE;
        pWorkspace->AddNewDocumentItem();
    }
    // Every child gets its tab again, in the hosted group or in a new
    // group of the tab client's own.
    if (m_hWnd)
        UpdateContents();
}

BOOL CKTKTabClientWnd::OnBeforeItemClick(CKTKTabManagerItem*)
{
    return TRUE;
}

void CKTKTabClientWnd::Refresh(BOOL bRecalcFrame)
{
    if (!m_pParentFrame || !m_hWnd || m_bRefreshing)
        return;
    m_bRefreshing = TRUE;
    RepositionWorkspaces();
    if (GetWorkspaceCount() > 0) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToWorkspace(pt);
        if (m_bEnableGroups) {
            for (int i = 0; i < GetWorkspaceCount(); ++i)
                m_arrWorkspaces[i]->CKTKTabManager::OnMouseMove(m_hWnd, pt);
        } else if (CWnd* pHost = m_arrWorkspaces[0]->GetHostWindow(); pHost && !m_bExternalStrip) {
            m_arrWorkspaces[0]->CKTKTabManager::OnMouseMove(pHost->m_hWnd, pt);
        }
    }
    InvalidateRect(nullptr, FALSE);
    if (bRecalcFrame) {
        if (m_bEnableGroups)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (CKTKCommandBarsCollection* pCommandBars = GetCommandBars())
            pCommandBars->RecalcFrameLayout();
    }
    m_bRefreshing = FALSE;
}

void CKTKTabClientWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_bEnableGroups) {
        for (int i = 0; i < GetWorkspaceCount(); ++i)
            m_arrWorkspaces[i]->CKTKTabManager::OnMouseMove(m_hWnd, point);
    }
    Default();
}

void CKTKTabClientWnd::OnMouseLeave()
{
    // A point outside every strip clears the hot tab and button.
    for (int i = 0; i < GetWorkspaceCount() && !m_bExternalStrip; ++i)
        m_arrWorkspaces[i]->CKTKTabManager::OnMouseMove(m_hWnd, CPoint(-32000, -32000));
    Default();
}

void CKTKTabClientWnd::OnLButtonDown(UINT, CPoint point)
{
    const int nSplitter = HitTestSplitter(point);
    CWorkspace* pClicked = nullptr;
    for (int i = 0; i < GetWorkspaceCount() && !m_bExternalStrip && nSplitter < 0 && !pClicked; ++i) {
        if (m_arrWorkspaces[i]->GetControlRect().PtInRect(point))
            pClicked = m_arrWorkspaces[i];
    }
    if (nSplitter < 0 && !pClicked) {
        Default();
        return;
    }
    // While the loops run, children closed meanwhile leave their tabs and
    // groups alone: the loops work on them. They are caught up after.
    const BOOL bWasClicking = m_bClickInProgress;
    m_bClickInProgress = TRUE;
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    if (nSplitter >= 0)
        TrackSplitter(nSplitter, point);
    else
        pClicked->PerformClick(m_hWnd, point);
    if (!*pAlive)
        return;
    m_bClickInProgress = bWasClicking;
    UpdateContents();
}

void CKTKTabClientWnd::OnPaint()
{
    CPaintDC paintDC(this);
    CKTKBufferDC dc(paintDC);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(rcClient, ::GetSysColor(COLOR_APPWORKSPACE));
    for (int i = 0; i < GetWorkspaceCount() && !m_bExternalStrip; ++i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        m_paintManager.DrawTabControl(pWorkspace, &dc, pWorkspace->GetControlRect());
        if (i + 1 < GetWorkspaceCount())
            dc.FillSolidRect(GetSplitterRect(i), ::GetSysColor(COLOR_3DFACE));
    }
}

BOOL CKTKTabClientWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area.
    return TRUE;
}

void CKTKTabClientWnd::OnSize(UINT, int, int)
{
    Default();
    Reposition();
}

BOOL CKTKTabClientWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd == this && nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (HitTestSplitter(pt) >= 0) {
            ::SetCursor(::LoadCursorW(nullptr, m_bHorizontalGroup ? IDC_SIZENS : IDC_SIZEWE));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CKTKTabClientWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateContents();
    return 0;
}

LRESULT CKTKTabClientWnd::OnMDIDestroy(WPARAM wParam, LPARAM lParam)
{
    // The MDI client would activate the next child of any group: the
    // closed document's own group goes on with its topmost other child.
    const HWND hWndClosing = reinterpret_cast<HWND>(wParam);
    CWnd* pActive = MDIGetActive();
    CKTKTabManagerItem* pItem = pActive && pActive->m_hWnd == hWndClosing ? FindItem(hWndClosing) : nullptr;
    CWorkspace* pWorkspace = pItem ? FindItemWorkspace(pItem) : nullptr;
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); pWorkspace && hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd == hWndClosing || !pWorkspace->FindItem(hWnd))
            continue;
        // Activating it runs the program's code, which may close the frame
        // and this tab client with it.
        const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
        ::SendMessageW(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
        if (!*pAlive)
            return 0;
        break;
    }
    return OnMDIChange(wParam, lParam);
}

LRESULT CKTKTabClientWnd::OnMDINext(WPARAM wParam, LPARAM lParam)
{
    // The MDI client would walk its children by their Z order, lowering the
    // one it leaves, and every group shows its topmost child: another
    // group's selected tab would change. The walk goes through the tabs as
    // the groups show them instead. lParam set (Ctrl+Tab, Ctrl+F6) is the
    // way the MDI client walks children in the order they were made, and
    // so goes to the next tab; lParam 0 (with Shift) to the one before.
    CWnd* pActive = MDIGetActive();
    const HWND hFrom = wParam ? reinterpret_cast<HWND>(wParam) : (pActive ? pActive->m_hWnd : nullptr);
    const HWND hTo = hFrom ? FindNextChild(hFrom, lParam != 0) : nullptr;
    if (!hTo)
        return OnMDIChange(wParam, lParam);
    if (hTo != hFrom)
        ActivateChild(hTo);
    return 0;
}

LRESULT CKTKTabClientWnd::OnMDIChange(WPARAM, LPARAM)
{
    // The children hear of the change, and what the program runs then may
    // close the frame, this tab client with it.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    LRESULT lResult = Default();
    if (*pAlive)
        UpdateContents();
    return lResult;
}
