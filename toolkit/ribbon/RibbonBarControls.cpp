/*
 * Sizes, paints and runs the small buttons a ribbon keeps beside its ordinary controls. The
 * quick-access buttons and the caption buttons look up their painter through the parent bar at
 * each paint, and draw nothing when it yields none. A caption button turns its click into a system
 * command for the site. A customise-menu item adds a copy of its source command to the
 * quick-access bar, or removes the copy it was told of through SetQuickAccessControl.
 */
#include "toolkit/ribbon/RibbonBarControls.h"

#include <optional>

#include "framework/Archive.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/NestedRuntimeClass.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTypes.h"

KTK_IMPLEMENT_NESTED_DYNCREATE(CKTKRibbonBar, CControlQuickAccessMorePopup, CKTKRibbonBarControlQuickAccessPopup,
                               0xFFFF)
IMPLEMENT_DYNCREATE(CKTKRibbonBarControlCaptionButton, CKTKControlButton)

namespace {

// The quick-access buttons are this share of their height wide.
constexpr int kQuickAccessWidthNumerator = 13;
constexpr int kQuickAccessWidthDenominator = 22;

CKTKRibbonPaintManager* RibbonPaintManagerOf(const CKTKControl* pControl)
{
    CKTKRibbonBar* pRibbonBar = KTKGetRibbonBar(pControl->GetParent());
    return pRibbonBar ? pRibbonBar->GetRibbonPaintManager() : nullptr;
}

} // namespace

CKTKRibbonBarControlQuickAccessPopup::CKTKRibbonBarControlQuickAccessPopup()
{
    SetTemporary(TRUE);
    SetFlags(ktkFlagNoMovable | ktkFlagManualUpdate);
}

CSize CKTKRibbonBarControlQuickAccessPopup::GetSize(CDC* pDC)
{
    CKTKRibbonPaintManager* pPaintManager = RibbonPaintManagerOf(this);
    // Off a ribbon there is no control height to go by, so the ordinary popup measure stands in.
    if (!pPaintManager)
        return CKTKControlPopup::GetSize(pDC);
    const int nHeight = pPaintManager->GetControlHeight();
    // Multiplied before dividing, as 13 / 22 alone is 0 in integers. A height of 24 gives 312 /
    // 22, rounded down to a width of 14.
    return CSize(nHeight * kQuickAccessWidthNumerator / kQuickAccessWidthDenominator, nHeight);
}

void CKTKRibbonBarControlQuickAccessPopup::Draw(CDC* pDC)
{
    if (CKTKRibbonPaintManager* pPaintManager = RibbonPaintManagerOf(this))
        pPaintManager->DrawQuickAccessCustomizeButton(pDC, this);
}

// Only the picture differs from the base button; the size is inherited, so both are measured
// alike.
void CKTKRibbonBar::CControlQuickAccessMorePopup::Draw(CDC* pDC)
{
    if (CKTKRibbonPaintManager* pPaintManager = RibbonPaintManagerOf(this))
        pPaintManager->DrawQuickAccessMoreButton(pDC, this);
}

CKTKRibbonBarControlCaptionButton::CKTKRibbonBarControlCaptionButton(CKTKCommandBarsFrameHook* pFrameHook)
    : m_pFrameHook(pFrameHook)
{
    SetTemporary(TRUE);
    SetFlags(ktkFlagSkipFocus | ktkFlagManualUpdate | ktkFlagNoMovable);
}

void CKTKRibbonBarControlCaptionButton::OnExecute()
{
    // Posted rather than sent, so the site handles the command, a close for instance, after this
    // click has returned. Without a parent or site the click does nothing.
    if (CWnd* pSite = GetParent() ? GetParent()->GetSite() : nullptr)
        pSite->PostMessage(WM_SYSCOMMAND, static_cast<WPARAM>(GetID()), 0);
}

void CKTKRibbonBarControlCaptionButton::Draw(CDC* pDC)
{
    CKTKCommandBar* pBar = GetParent();
    // Asked of the bar's general paint manager, so unlike the quick-access buttons this one does
    // not need its parent to be a ribbon.
    CKTKFramePaintManager* pFramePaintManager = pBar ? pBar->GetPaintManager()->GetFramePaintManager() : nullptr;
    if (!pFramePaintManager)
        return;
    // A button made without a frame hook is drawn as inactive.
    const BOOL bActive = GetEnabled() && m_pFrameHook && m_pFrameHook->IsActive();
    pFramePaintManager->DrawCaptionButton(pDC, GetRect(), GetID(), GetSelected() != 0, GetPressed() != 0, bActive);
}

CKTKRibbonBar::CControlQuickAccessCommand::CControlQuickAccessCommand(
    CKTKRibbonQuickAccessControls* pQuickAccessControls, CKTKControl* pSourceControl)
    : m_pQuickAccessControls(pQuickAccessControls)
    , m_pSourceControl(pSourceControl)
{
}

void CKTKRibbonBar::CControlQuickAccessCommand::SetQuickAccessControl(CKTKControl* pControl)
{
    // This pointer, not the check mark, decides in OnExecute between removing and adding.
    m_pQuickAccessControl = pControl;
    SetChecked(TRUE);
}

void CKTKRibbonBar::CControlQuickAccessCommand::OnExecute()
{
    // Running the item closes the drop-down, which the site hears of and may
    // delete the ribbon at: nothing is changed on a ribbon gone.
    CKTKRibbonBar* pRibbonBar = m_pQuickAccessControls->GetRibbonBar();
    // The item may be released with its drop-down; the hold keeps its members readable after the
    // base call.
    const CKTKHeldReference holdThis(this);
    std::optional<CKTKHeldReference> holdRibbon;
    if (pRibbonBar)
        holdRibbon.emplace(pRibbonBar);
    CKTKControlButton::OnExecute();
    // When the hold is the last reference, the others have let the ribbon go, and returning
    // releases it.
    if (holdRibbon && holdRibbon->IsLast())
        return;
    if (m_pQuickAccessControl) {
        m_pQuickAccessControls->Remove(m_pQuickAccessControl);
    } else {
        // The user's own choice, as from the context menu: stored with the
        // bar and removable from its own context menu.
        if (CKTKControl* pCopy = m_pQuickAccessControls->AddCopy(m_pSourceControl, -1, FALSE)) {
            pCopy->SetTemporary(FALSE);
            pCopy->SetHideFlags(pCopy->GetHideFlags() & ~ktkRibbonHideQuickAccess);
        }
    }
    if (pRibbonBar)
        pRibbonBar->RepositionBar();
}
