// One tab group: what it asks of its tab client and how a click on a tab
// reaches the MDI child.

#include "toolkit/tabs/TabClientWorkspace.h"

#include "framework/CmdUI.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/tabs/TabPaintManager.h"

namespace {

// Item colours from the tab client in this range are palette indexes.
constexpr COLORREF kFirstPaletteColor = 0x1000000;
// This range of eight values lies just above 0x00FFFFFF, the highest plain RGB value, so an
// ordinary colour is never taken for a palette index.
constexpr COLORREF kLastPaletteColor = 0x1000007;
// The workspace theme whose strips stand on the frame's dock gradient.
constexpr int kGradientWorkspaceTheme = 7;
// Both icon lookups in DrawIcon ask for this width: the new-document tab's and that of a tab with
// its own image index.
constexpr int kNewDocumentIconWidth = 16;

} // namespace

// The pointer is only cleared; the new-document item is not deleted here.
CKTKTabClientWnd::CWorkspace::~CWorkspace()
{
    m_pNewDocumentItem = nullptr;
}

CKTKTabManagerItem* CKTKTabClientWnd::CWorkspace::FindItem(HWND hWnd) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CKTKTabManagerItem* pItem = GetItem(i);
        // The new-document tab is passed over because AddNewDocumentItem gives it no child handle,
        // so its data must not be compared with a window.
        if (pItem != m_pNewDocumentItem && reinterpret_cast<HWND>(pItem->GetData()) == hWnd)
            return pItem;
    }
    return nullptr;
}

CWnd* CKTKTabClientWnd::CWorkspace::GetHostWindow() const
{
    return m_pTabClientWnd;
}

void CKTKTabClientWnd::CWorkspace::AddNewDocumentItem()
{
    // A set pointer means the tab exists already, so repeated calls add at most one to a group.
    if (m_pNewDocumentItem || !m_pTabClientWnd || !m_pTabClientWnd->IsNewDocumentTabEnabled())
        return;
    CKTKTabManagerItem* pItem = InsertItem(-1);
    pItem->SetClosable(FALSE);
    pItem->GetNavigateButtons().RemoveAll();
    m_pNewDocumentItem = pItem;
}

void CKTKTabClientWnd::CWorkspace::Reposition()
{
    if (!m_pTabClientWnd)
        return;
    // Under the lock only a flag is raised, so many changes cost one later layout instead of one
    // each.
    if (m_pTabClientWnd->IsUpdateLocked())
        m_pTabClientWnd->m_bLayoutPending = TRUE;
    else
        m_pTabClientWnd->Reposition();
}

HICON CKTKTabClientWnd::CWorkspace::GetItemIcon(const CKTKTabManagerItem* pItem) const
{
    return m_pTabClientWnd ? m_pTabClientWnd->GetItemIcon(pItem) : nullptr;
}

COLORREF CKTKTabClientWnd::CWorkspace::GetItemColor(const CKTKTabManagerItem* pItem) const
{
    COLORREF clr = m_pTabClientWnd ? m_pTabClientWnd->GetItemColor(pItem) : static_cast<COLORREF>(-1);
    if (clr == static_cast<COLORREF>(-1))
        return CKTKTabManager::GetItemColor(pItem);
    // For example, 0x1000003 is mapped through MapAutoColor, while 0x00FF0000 (pure blue) is
    // returned as it is. The -1 case has already gone to the base class.
    if (clr >= kFirstPaletteColor && clr <= kLastPaletteColor)
        return MapAutoColor(clr);
    return clr;
}

CString CKTKTabClientWnd::CWorkspace::GetItemTooltip(const CKTKTabManagerItem* pItem) const
{
    return m_pTabClientWnd ? m_pTabClientWnd->GetItemTooltip(pItem) : CString();
}

void CKTKTabClientWnd::CWorkspace::SetSelectedItem(CKTKTabManagerItem* pItem)
{
    if (pItem && pItem == m_pNewDocumentItem)
        pItem = GetItem(GetItemCount() - 1);
    SelectItem(pItem);
}

void CKTKTabClientWnd::CWorkspace::SelectItem(CKTKTabManagerItem* pItem)
{
    // Selecting the current item again does nothing, so it does not ask for scrolling into view
    // either.
    if (GetSelectedItem() == pItem)
        return;
    // The base version is named explicitly: the virtual call would come back through this class's
    // SetSelectedItem, which calls this method.
    CKTKTabManager::SetSelectedItem(pItem);
    if (pItem && m_pTabClientWnd && m_pTabClientWnd->IsUpdateLocked())
        m_bEnsureSelectedVisible = TRUE;
}

CKTKTabPaintManager* CKTKTabClientWnd::CWorkspace::GetPaintManager() const
{
    return m_pTabClientWnd ? &m_pTabClientWnd->m_paintManager : nullptr;
}

void CKTKTabClientWnd::CWorkspace::RedrawControl(LPCRECT lpRect, BOOL)
{
    // A request made under the lock is dropped, not remembered. A null rectangle invalidates the
    // whole client area, and FALSE leaves the background unerased.
    if (m_pTabClientWnd && m_pTabClientWnd->m_hWnd && !m_pTabClientWnd->IsUpdateLocked())
        ::InvalidateRect(m_pTabClientWnd->m_hWnd, lpRect, FALSE);
}

BOOL CKTKTabClientWnd::CWorkspace::IsReorderAllowed() const
{
    return m_pTabClientWnd ? m_pTabClientWnd->IsReorderAllowed() : CKTKTabManager::IsReorderAllowed();
}

void CKTKTabClientWnd::CWorkspace::SetReorderAllowed(BOOL bAllow)
{
    // With an owner the setting lives in the tab client, so changing it through one group changes
    // it for all of that client's groups.
    if (m_pTabClientWnd)
        m_pTabClientWnd->SetReorderAllowed(bAllow);
    else
        CKTKTabManager::SetReorderAllowed(bAllow);
}

BOOL CKTKTabClientWnd::CWorkspace::IsDrawStaticFrame() const
{
    if (m_pTabClientWnd && m_pTabClientWnd->IsGroupingEnabled())
        return FALSE;
    return CKTKTabManager::IsDrawStaticFrame();
}

BOOL CKTKTabClientWnd::CWorkspace::DrawIcon(CDC* pDC, CPoint pt, CKTKTabManagerItem* pItem, BOOL bDraw,
                                            CSize& szIcon) const
{
    // This case comes before the icon option is tested, so the new-document tab reports an icon
    // even when the strip shows none, and also when no image is found for its command.
    if (pItem && pItem == m_pNewDocumentItem) {
        CKTKCommandBarsCollection* pCommandBars = m_pTabClientWnd ? m_pTabClientWnd->GetCommandBars() : nullptr;
        CKTKImageManager* pImageManager = pCommandBars ? pCommandBars->GetImageManager() : KTKGetImageManager();
        UINT nCommand = m_pTabClientWnd ? m_pTabClientWnd->GetNewDocumentCommand() : 0;
        CKTKImageManagerIcon* pIcon = pImageManager->GetImage(nCommand, kNewDocumentIconWidth);
        if (bDraw && pIcon)
            pIcon->Draw(pDC, pt, szIcon);
        return TRUE;
    }
    // Whether the strip shows icons at all is the paint manager's option,
    // with or without a new-document tab.
    if (!GetPaintManager() || !GetPaintManager()->m_bShowIcons)
        return FALSE;
    if (!pItem)
        return TRUE;
    // With bDraw off the caller only learns that the tab has an icon; nothing is painted.
    if (!bDraw)
        return TRUE;
    // Index -1 means the tab has no image of its own, so the child window's icon is used. TRUE is
    // returned even if that is null.
    if (pItem->GetImageIndex() == -1) {
        if (HICON hIcon = GetItemIcon(pItem))
            ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
        return TRUE;
    }
    CKTKCommandBarsCollection* pCommandBars = m_pTabClientWnd ? m_pTabClientWnd->GetCommandBars() : nullptr;
    CKTKImageManager* pImageManager = pCommandBars ? pCommandBars->GetImageManager() : KTKGetImageManager();
    if (CKTKImageManagerIcon* pIcon = pImageManager->GetImage(pItem->GetImageIndex(), kNewDocumentIconWidth))
        pItem->DrawImage(pDC, pt, szIcon, pIcon);
    return TRUE;
}

BOOL CKTKTabClientWnd::CWorkspace::DrawParentBackground(CDC* pDC, CRect rc)
{
    if (!m_pTabClientWnd || m_pTabClientWnd->GetWorkspaceTheme() != kGradientWorkspaceTheme)
        return FALSE;
    CKTKCommandBarsCollection* pCommandBars = m_pTabClientWnd->GetCommandBars();
    CKTKPaintManager* pPaintManager = pCommandBars ? pCommandBars->GetPaintManager() : nullptr;
    CMDIFrameWnd* pFrame = m_pTabClientWnd->GetParentFrame();
    if (!pPaintManager || !pFrame || pPaintManager->GetBaseTheme() != kGradientWorkspaceTheme)
        return FALSE;
    const CKTKPaintManagerColorGradient* pGradient = pPaintManager->GetDockBarGradient();
    if (!pGradient)
        return FALSE;
    // The gradient is laid out over the frame's full width, in client coordinates, so the strip
    // shows the slice that belongs to its place in the frame. The left edge can therefore be
    // negative.
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    m_pTabClientWnd->ScreenToClient(&rcFrame);
    int nHalfScreen = ::GetSystemMetrics(SM_CXFULLSCREEN) / 2;
    // A narrow frame still gets a gradient half a screen wide: with 1920 pixels, a frame of 600 is
    // stretched to 960, while one of 1000 stays as it is.
    if (rcFrame.Width() <= nHalfScreen)
        rcFrame.right = rcFrame.left + nHalfScreen;
    rcFrame.top = rc.top;
    rcFrame.bottom = rc.bottom;
    KTKGetDrawHelpers()->GradientFill(pDC, rcFrame, *pGradient, TRUE, rc);
    return TRUE;
}

CKTKMarkupContext* CKTKTabClientWnd::CWorkspace::GetMarkupContext() const
{
    return m_pTabClientWnd ? m_pTabClientWnd->GetMarkupContext() : nullptr;
}

void CKTKTabClientWnd::CWorkspace::OnItemClick(CKTKTabManagerItem* pItem)
{
    if (!pItem || !m_pTabClientWnd)
        return;
    if (pItem == m_pNewDocumentItem) {
        // The command goes to the client window's parent as a menu command would, and the tab is
        // not selected.
        if (CWnd* pParent = m_pTabClientWnd->GetParent())
            pParent->SendMessage(WM_COMMAND, m_pTabClientWnd->GetNewDocumentCommand(), 0);
        return;
    }
    HWND hChild = reinterpret_cast<HWND>(pItem->GetData());
    m_pTabClientWnd->ActivateChild(hChild);
    // Activation runs window messages that can destroy the child, so the handle is checked again.
    // After the activation only local handles are used, not the item or the members.
    if (!::IsWindow(hChild))
        return;
    HWND hFocus = ::GetFocus();
    if (hFocus == hChild || ::IsChild(hChild, hFocus))
        return;
    // Focus may sit in a popup owned by a control inside the child, which IsChild does not see.
    // The owner, or failing that the parent, is tested so that such a popup keeps the focus.
    HWND hOwner = hFocus ? ::GetWindow(hFocus, GW_OWNER) : nullptr;
    if (!hOwner && hFocus)
        hOwner = ::GetParent(hFocus);
    if (hOwner && (hOwner == hChild || ::IsChild(hChild, hOwner)))
        return;
    ::SetFocus(hChild);
}

BOOL CKTKTabClientWnd::CWorkspace::OnBeforeItemClick(CKTKTabManagerItem* pItem)
{
    // Without an owner nobody can veto, so the click goes on.
    return m_pTabClientWnd ? m_pTabClientWnd->OnBeforeItemClick(pItem) : TRUE;
}

void CKTKTabClientWnd::CWorkspace::OnNavigateButtonClick(CKTKTabManagerNavigateButton* pButton)
{
    if (pButton->GetID() != ktkTabNavigateButtonClose || !m_pTabClientWnd)
        return;
    // A button without an item acts on the selected tab. The idle update is posted before WM_CLOSE
    // is sent, because the close runs at once and may destroy the item or more; nothing is touched
    // after it.
    CKTKTabManagerItem* pItem = pButton->GetItem() ? pButton->GetItem() : GetSelectedItem();
    if (!pItem)
        return;
    ::PostMessageW(m_pTabClientWnd->m_hWnd, WM_IDLEUPDATECMDUI, 0, 0);
    ::SendMessageW(reinterpret_cast<HWND>(pItem->GetData()), WM_CLOSE, 0, 0);
}

BOOL CKTKTabClientWnd::CWorkspace::IsMouseLocked() const
{
    // A group its tab client let go (or left behind when it went) has no
    // paint manager: a loop that ends after that leaves its mouse alone.
    if (!m_pTabClientWnd)
        return TRUE;
    // Without a mouse manager the answer is FALSE, so the mouse counts as free.
    CKTKMouseManager* pMouseManager = KTKGetMouseManager();
    return pMouseManager && pMouseManager->IsBlockedByTracking(nullptr);
}
