// The tab group hosted by a command-bar control: its size and rectangle
// come from the bar, its clicks and moves from the bar's mouse handling.

#include "toolkit/tabs/ControlTabWorkspace.h"

#include "framework/Archive.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

IMPLEMENT_SERIAL(CKTKControlTabWorkspace, CKTKControlButton, VERSIONABLE_SCHEMA | 38)

namespace {

constexpr int kDefaultWidth = 220;
// The frame the paint manager draws around a static strip.
constexpr int kStaticFrameExtent = 2;

} // namespace

void CKTKControlTabWorkspace::CControlWorkspace::RedrawControl(LPCRECT lpRect, BOOL bAnimate)
{
    if (CKTKCommandBar* pBar = m_pControl->GetParent())
        pBar->Redraw(lpRect, bAnimate);
}

TabPosition CKTKControlTabWorkspace::CControlWorkspace::GetPosition() const
{
    CKTKCommandBar* pBar = m_pControl->GetParent();
    switch (pBar ? pBar->GetPosition() : ktkBarTop) {
    case ktkBarBottom:
        return ktkTabPositionBottom;
    case ktkBarLeft:
        return ktkTabPositionLeft;
    case ktkBarRight:
        return ktkTabPositionRight;
    default:
        return ktkTabPositionTop;
    }
}

CWnd* CKTKControlTabWorkspace::CControlWorkspace::GetHostWindow() const
{
    return m_pControl->GetParent();
}

void CKTKControlTabWorkspace::CControlWorkspace::RequestLayout()
{
    m_pControl->m_bRepositionPending = TRUE;
    if (CKTKCommandBar* pBar = m_pControl->GetParent()) {
        pBar->RepositionBar();
        pBar->Redraw(m_pControl->GetRect(), FALSE);
    }
}

CKTKControlTabWorkspace::CKTKControlTabWorkspace()
{
    m_nWidth = kDefaultWidth;
    m_dwFlags = ktkFlagNoMovable | ktkFlagSkipFocus;
}

CKTKControlTabWorkspace::~CKTKControlTabWorkspace()
{
    if (CKTKTabClientWnd* pOwner = GetOwner(); pOwner && pOwner->GetHostedWorkspace() == &m_workspace)
        pOwner->SetHostedWorkspace(nullptr);
}

HWND CKTKControlTabWorkspace::GetParentHwnd() const
{
    return m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
}

CSize CKTKControlTabWorkspace::GetSize(CDC* pDC)
{
    CKTKTabPaintManager* pPaintManager = m_workspace.GetPaintManager();
    if (!pPaintManager)
        return CKTKControlButton::GetSize(pDC);
    int nExtent = pPaintManager->GetAppearanceSet()->GetHeaderHeight(&m_workspace);
    if (pPaintManager->m_bStaticFrame)
        nExtent += kStaticFrameExtent;
    if (m_pParent && KTKIsVerticalBarPosition(m_pParent->GetPosition()))
        return CSize(nExtent, m_nWidth);
    return CSize(m_nWidth, nExtent);
}

void CKTKControlTabWorkspace::SetRect(CRect rc)
{
    if (rc == m_rcControl && !m_bRepositionPending)
        return;
    m_bRepositionPending = FALSE;
    m_rcControl = rc;
    CKTKTabPaintManager* pPaintManager = m_workspace.GetPaintManager();
    if (!pPaintManager || !m_pParent || !m_pParent->GetSafeHwnd())
        return;
    CClientDC dc(m_pParent);
    pPaintManager->RepositionTabControl(&m_workspace, &dc, rc);
}

void CKTKControlTabWorkspace::Draw(CDC* pDC)
{
    if (CKTKTabPaintManager* pPaintManager = m_workspace.GetPaintManager())
        pPaintManager->DrawTabControl(&m_workspace, pDC, m_rcControl);
    else
        CKTKControlButton::Draw(pDC);
}

void CKTKControlTabWorkspace::OnClick(BOOL bKeyboard, CPoint point)
{
    CKTKTabClientWnd* pOwner = GetOwner();
    if (!pOwner) {
        CKTKControlButton::OnClick(bKeyboard, point);
        return;
    }
    if (bKeyboard)
        return;
    // The tab client leaves its tabs alone while the strip handles the
    // click, so a child closed meanwhile frees no tab the loop works on;
    // the tabs catch up with the children once the click is over. What the
    // loop dispatches may delete this control or the tab client: only a
    // tab client still alive is caught up, and this control is not touched.
    const std::shared_ptr<const bool> pOwnerAlive = pOwner->WatchLife();
    const BOOL bWasClicking = pOwner->m_bClickInProgress;
    const BOOL bWasMoving = pOwner->m_bMoveInProgress;
    pOwner->m_bClickInProgress = TRUE;
    pOwner->m_bMoveInProgress = TRUE;
    m_workspace.PerformClick(GetParentHwnd(), point);
    if (!*pOwnerAlive)
        return;
    pOwner->m_bClickInProgress = bWasClicking;
    pOwner->m_bMoveInProgress = bWasMoving;
    pOwner->UpdateContents();
}

void CKTKControlTabWorkspace::OnMouseMove(CPoint point)
{
    if (GetOwner())
        m_workspace.CKTKTabManager::OnMouseMove(GetParentHwnd(), point);
}

void CKTKControlTabWorkspace::OnRemoved()
{
    if (CKTKTabClientWnd* pOwner = GetOwner(); pOwner && pOwner->GetHostedWorkspace() == &m_workspace)
        pOwner->SetHostedWorkspace(nullptr);
    CKTKControlButton::OnRemoved();
}

INT_PTR CKTKControlTabWorkspace::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!GetOwner())
        return -1;
    CKTKTabManagerItem* pItem = m_workspace.HitTest(point);
    CKTKTabPaintManager* pPaintManager = m_workspace.GetPaintManager();
    if (!pItem || !pPaintManager || pPaintManager->m_nToolTipMode == ktkTabToolTipNever)
        return 0;
    if (pPaintManager->m_nToolTipMode == ktkTabToolTipShrinkedOnly &&
        pItem->GetButtonLength() >= pItem->GetContentLength())
        return 0;
    CString strTip = m_workspace.GetItemTooltip(pItem);
    if (!strTip.IsEmpty() && pTI)
        KTKFillToolInfo(pTI, GetParentHwnd(), pItem->GetRect(), pItem->GetIndex(), strTip);
    return pItem->GetIndex() + 1;
}
