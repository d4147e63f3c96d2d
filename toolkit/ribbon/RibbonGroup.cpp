/*
 * Keeps a ribbon group's controls in two places at once, its own array and the control list of the
 * bar that shows it, with a reference for each. SetOwners must come first; OnAdded then puts the
 * option and popup buttons in the bar's list, and controls are inserted right before the option
 * button, whose index anchors the index arithmetic. SetRect switches between the full layout and
 * the single popup button through hide flags, which Draw obeys. OnRemoved takes the group off its
 * bar and clears the owners, while the destructor releases the group's own references to its
 * buttons.
 */
#include "toolkit/ribbon/RibbonGroup.h"

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// The first control of a row stands this far in from the group's edge.
constexpr int kRowLeftIndent = 4;
// The option button sits this far inside the caption strip's right and
// bottom edges.
constexpr int kOptionButtonInset = 3;


} // namespace

CKTKRibbonGroup::CKTKRibbonGroup()
    : m_pControlGroupOption(new CKTKRibbonGroupOption)
    , m_pControlGroupPopup(nullptr)
{
    // The group keeps the reference each button is created with until its destructor; the bar's
    // list gets a separate one in OnAdded.
    m_pControlGroupOption->SetRibbonGroup(this);
    m_pControlGroupPopup = new CKTKRibbonGroupControlPopup(this);
    m_pControlGroupPopup->SetParentStyle(ktkButtonIconAndCaptionBelow);
}

CKTKRibbonGroup::~CKTKRibbonGroup()
{
    RemoveAll();
    m_pControlGroupOption->InternalRelease();
    // A hold on the button (a popup open from it) may outlive the group.
    if (m_pControlGroupPopup->GetShownGroup() == this)
        m_pControlGroupPopup->SetShownGroup(nullptr);
    m_pControlGroupPopup->InternalRelease();
}

// The ribbon bar supplies paint manager and metrics, the parent bar's list holds the group's
// buttons. Both are the same bar for a group on the ribbon and differ for one shown elsewhere. The
// pointers are stored without taking a reference.
void CKTKRibbonGroup::SetOwners(CKTKRibbonGroups* pGroups, CKTKRibbonBar* pRibbonBar, CKTKCommandBar* pParentBar)
{
    m_pGroups = pGroups;
    m_pRibbonBar = pRibbonBar;
    m_pParentBar = pParentBar;
}

CKTKControl* CKTKRibbonGroup::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
}

BOOL CKTKRibbonGroup::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Event 1 just repaints the ribbon. It counts as handled even without a ribbon bar, so it is
    // not routed further.
    if (nID == 1 && static_cast<UINT>(nCode) == CN_EVENT) {
        if (m_pRibbonBar)
            m_pRibbonBar->Redraw();
        return TRUE;
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CKTKRibbonGroup::UpdateShownBit(CKTKControl* pControl) const
{
    // The flag means hidden, hence the negation. It is separate from the no-room and generic flags
    // that SetRect handles.
    KTKSetRibbonHideFlag(pControl, ktkRibbonHideGroup, !IsVisible());
}

void CKTKRibbonGroup::Adopt(CKTKControl* pControl, int nIndex)
{
    // This is the group's own reference, beside the one of the bar's list; Remove gives it back.
    pControl->InternalAddRef();
    m_arrControls.InsertAt(nIndex, pControl);
}

CKTKControl* CKTKRibbonGroup::AddCopy(CKTKControl* pSource, int nBefore, BOOL bRecursive)
{
    // Controls live in the ribbon's list, in front of the option button:
    // a group not added to a tab has no place for them yet.
    if (!m_pRibbonBar || !m_pControlGroupOption->GetControls())
        return nullptr;
    if (nBefore < 0 || nBefore > GetCount())
        nBefore = GetCount();
    auto* pControl = static_cast<CKTKControl*>(pSource->GetRuntimeClass()->CreateObject());
    if (!pControl)
        return nullptr;
    // The group's controls lie directly before the option button. With the button at 10 and three
    // controls at 7 to 9, nBefore 1 gives 10 - 3 + 1 = 8, in front of the second control. This
    // must be worked out before Adopt, which raises GetCount.
    const int nOption = m_pControlGroupOption->GetIndex();
    m_pRibbonBar->GetControls()->InsertControl(pControl, nOption - GetCount() + nBefore);
    Adopt(pControl, nBefore);
    pControl->Copy(pSource, bRecursive);
    // Set after Copy, so that neither the owner nor the hidden bit can be left as the source had
    // it.
    pControl->SetRibbonGroup(this);
    UpdateShownBit(pControl);
    return pControl;
}

void CKTKRibbonGroup::Remove(CKTKControl* pControl)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrControls[i] != pControl)
            continue;
        // Owner and array entry are cleared before the list is told, so that
        // CKTKRibbonControls::OnControlRemoved finds no group and does not call back here. The
        // group's reference goes last, as it may be the one keeping the control alive.
        pControl->SetRibbonGroup(nullptr);
        m_arrControls.RemoveAt(i);
        if (CKTKControls* pList = pControl->GetControls())
            pList->Remove(pControl);
        pControl->InternalRelease();
        return;
    }
}

void CKTKRibbonGroup::RemoveAll()
{
    // Taking a control off its bar may tell the site, which may take others
    // off the group meanwhile.
    while (GetCount() > 0)
        Remove(m_arrControls[GetCount() - 1]);
}

int CKTKRibbonGroup::IndexOf(const CKTKControl* pControl) const
{
    if (!pControl || pControl->GetRibbonGroup() != this)
        return -1;
    // The reverse of the sum in AddCopy: list index 8 with the option button at 10 and three
    // controls gives 8 - 10 + 3 = 1. It holds only while the group's controls stay together right
    // before the button.
    return pControl->GetIndex() - m_pControlGroupOption->GetIndex() + GetCount();
}

BOOL CKTKRibbonGroup::IsVisible() const
{
    // Off the ribbon, the group's own setting decides alone. On the ribbon its tab must be the
    // selected one too, so UpdateShownBit depends on the selection at the time of the call.
    if (m_pParentBar != m_pRibbonBar)
        return m_bVisible;
    return m_bVisible && m_pRibbonBar && GetRibbonTab() && m_pRibbonBar->GetSelectedTab() == GetRibbonTab();
}

BOOL CKTKRibbonGroup::IsHighlighted() const
{
    // A null parent bar, or one that does not scroll, makes the cast null and the answer FALSE.
    auto* pScrollable = dynamic_cast<CKTKRibbonScrollableBar*>(m_pParentBar);
    return pScrollable && pScrollable->GetHighlightedGroup() == this;
}

CKTKRibbonTab* CKTKRibbonGroup::GetRibbonTab() const
{
    return m_pGroups ? m_pGroups->GetTab() : nullptr;
}

int CKTKRibbonGroup::GetCaptionHeight() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetRibbonPaintManager()->GetGroupCaptionHeight() : 0;
}

CRect CKTKRibbonGroup::GetCaptionRect() const
{
    CRect rc = m_rcGroup;
    // The caption strip runs along the bottom edge: with the bottom at 90 and a height of 15 it
    // spans 75 to 90.
    rc.top = rc.bottom - GetCaptionHeight();
    return rc;
}

void CKTKRibbonGroup::SetRect(CRect rc)
{
    m_rcGroup = rc;
    // A reduced group is one button filling the whole rectangle; otherwise that button is hidden
    // as having no room.
    if (m_bReduced) {
        KTKSetRibbonHideFlag(m_pControlGroupPopup, ktkRibbonHideNoRoom, FALSE);
        m_pControlGroupPopup->SetRect(rc);
        m_pControlGroupPopup->SetWrap(TRUE);
    } else {
        KTKSetRibbonHideFlag(m_pControlGroupPopup, ktkRibbonHideNoRoom, TRUE);
    }

    // For a group ending at (200, 90) with a caption height of 15, the button gets
    // (184,75)-(197,87). Both hide flags are cleared, since either may remain from an earlier
    // layout. A reduced group sets only the no-room flag, and a group without an option button the
    // generic one.
    if (m_bShowOptionButton && !m_bReduced) {
        const int h = GetCaptionHeight();
        m_pControlGroupOption->SetWrap(TRUE);
        KTKSetRibbonHideFlag(m_pControlGroupOption, ktkRibbonHideGeneric | ktkRibbonHideNoRoom, FALSE);
        m_pControlGroupOption->SetRect(
            CRect(rc.right - h - 1, rc.bottom - h, rc.right - kOptionButtonInset, rc.bottom - kOptionButtonInset));
    } else if (m_bShowOptionButton) {
        KTKSetRibbonHideFlag(m_pControlGroupOption, ktkRibbonHideNoRoom, TRUE);
    } else {
        KTKSetRibbonHideFlag(m_pControlGroupOption, ktkRibbonHideGeneric, TRUE);
    }
}

void CKTKRibbonGroup::Copy(const CKTKRibbonGroup* pSource)
{
    m_nId = pSource->m_nId;
    m_nIconId = pSource->m_nIconId;
    m_bShowOptionButton = pSource->m_bShowOptionButton;
    m_strCaption = pSource->m_strCaption;
    // Taking the source's group list makes GetRibbonTab answer with the source's tab. The ribbon
    // and parent bars are not copied, so SetOwners must have set them, and OnAdded must have put
    // the option button in the list used below.
    m_pGroups = pSource->m_pGroups;
    m_bControlsGrouping = pSource->m_bControlsGrouping;
    m_bControlsCentering = pSource->m_bControlsCentering;
    m_bAlignLabels = pSource->m_bAlignLabels;
    m_bVisible = pSource->m_bVisible;
    m_nAllowReduce = pSource->m_nAllowReduce;

    CKTKControls* pList = m_pParentBar->GetControls();
    // The option button's index is read anew on each pass, because every insertion in front of it
    // moves it up by one; this keeps the copies in source order.
    for (int i = 0; i < pSource->GetCount(); ++i) {
        // A control of a class that cannot be made is left out.
        CKTKControl* pCopy = pList->AddCopy(pSource->GetAt(i), m_pControlGroupOption->GetIndex(), FALSE);
        if (!pCopy)
            continue;
        pCopy->SetRibbonGroup(this);
        // The source may be hidden because its tab is not selected; that must not carry over to
        // the copy.
        KTKSetRibbonHideFlag(pCopy, ktkRibbonHideGroup, FALSE);
        Adopt(pCopy, GetCount());
    }
    m_pControlGroupOption->Copy(pSource->m_pControlGroupOption, FALSE);
    m_pControlGroupPopup->Copy(pSource->m_pControlGroupPopup, FALSE);
    // Cleared after the two Copy calls, for the same reason as with the controls above.
    KTKSetRibbonHideFlag(m_pControlGroupOption, ktkRibbonHideGroup, FALSE);
    KTKSetRibbonHideFlag(m_pControlGroupPopup, ktkRibbonHideGroup, FALSE);
}

void CKTKRibbonGroup::Draw(CDC* pDC, CRect rcClip)
{
    m_pRibbonBar->GetRibbonPaintManager()->DrawGroup(pDC, this);
    BOOL bFirst = TRUE;
    for (int i = 0; i < GetCount(); ++i) {
        CKTKControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible())
            continue;
        // The separator belongs between visible controls. bFirst changes at the first visible one,
        // so if the first control is hidden and the second begins a group, no line is drawn at the
        // group's edge.
        if (!m_bControlsGrouping && pControl->GetBeginGroup() && !bFirst)
            pControl->GetPaintManager()->DrawCommandBarSeparator(pDC, m_pParentBar, pControl, TRUE);
        bFirst = FALSE;
        CRect rcIntersect;
        if (rcIntersect.IntersectRect(rcClip, pControl->GetRect()))
            pControl->Draw(pDC);
    }
    if (m_pControlGroupPopup->IsVisible())
        m_pControlGroupPopup->Draw(pDC);
    if (m_pControlGroupOption->IsVisible())
        m_pControlGroupOption->Draw(pDC);
}

int CKTKRibbonGroup::ArrangeControlsInRow(CDC* pDC)
{
    // One row without wrapping: with the group's left at 10 and widths of 20 and 30, the controls
    // start at 14 and 34. Hidden controls take no space, yet the returned count includes them.
    CPoint pt(m_rcGroup.left + kRowLeftIndent, m_rcGroup.top + GetCaptionHeight());
    for (int i = 0; i < GetCount(); ++i) {
        CKTKControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(pDC);
        pControl->SetRect(CRect(pt, sz));
        pt.x += sz.cx;
    }
    return GetCount();
}

void CKTKRibbonGroup::OnAdded()
{
    // The parent bar must be set by now. Each button gets an extra reference for the list, so that
    // leaving the list does not destroy a button the group still points to.
    CKTKControls* pList = m_pParentBar->GetControls();
    pList->AddControl(m_pControlGroupOption);
    m_pControlGroupOption->InternalAddRef();
    UpdateShownBit(m_pControlGroupOption);
    m_pControlGroupOption->SetID(m_nId);

    pList->AddControl(m_pControlGroupPopup);
    m_pControlGroupPopup->SetCaption(m_strCaption);
    m_pControlGroupPopup->SetDescription(CString());
    m_pControlGroupPopup->InternalAddRef();
    UpdateShownBit(m_pControlGroupPopup);

    CKTKCommandBarsCollection* pCommandBars = m_pParentBar->GetCommandBars();
    if (pCommandBars && pCommandBars->IsActionsEnabled()) {
        // Groups with the same id share one action. A caption already set on it stands, and the
        // group's caption fills only an empty one.
        CKTKControlAction* pAction = pCommandBars->FindAction(m_nId);
        if (!pAction)
            pAction = pCommandBars->AddAction(m_nId);
        // An id outside the command ids has no action (a group without an
        // id, a popup's copy before it takes its source's): nothing binds.
        if (!pAction)
            return;
        if (pAction->GetCaption().IsEmpty())
            pAction->SetCaption(m_strCaption);
        m_pControlGroupPopup->SetAction(pAction);
        m_pControlGroupOption->SetAction(pAction);
    }
}

void CKTKRibbonGroup::OnRemoved()
{
    // Taking a selected control off the bar tells the site, which may let
    // the bar go, and its list with it: both stay readable until the group
    // is out of them.
    const CKTKHeldReference holdBar(m_pParentBar);
    // The controls go first, while the owners and the option button's place in the list are still
    // valid.
    RemoveAll();
    CKTKControls* pList = m_pParentBar->GetControls();
    if (m_pParentBar == m_pRibbonBar) {
        // With the owner cleared, the list's removal handler does not turn back to this group. The
        // group's own reference keeps the button alive after it has left the list.
        m_pControlGroupPopup->SetRibbonGroup(nullptr);
        pList->Remove(m_pControlGroupPopup);
        // The highlight is a plain pointer to the group and must not outlast its stay on the
        // ribbon.
        if (m_pRibbonBar->GetHighlightedGroup() == this)
            m_pRibbonBar->SetHighlightedGroup(nullptr);
        // Copies of the popup button left on the ribbon (on the quick-access
        // bar, in another group) let this group go with it.
        for (int i = 0; i < pList->GetCount(); ++i) {
            auto* pCopy = dynamic_cast<CKTKRibbonGroupControlPopup*>(pList->GetAt(i));
            if (pCopy && pCopy->GetShownGroup() == this)
                pCopy->SetShownGroup(nullptr);
        }
    }
    m_pControlGroupOption->SetRibbonGroup(nullptr);
    pList->Remove(m_pControlGroupOption);
    // Copies elsewhere may still hold the group: it belongs to no bar now,
    // and their popups open plain.
    SetOwners(nullptr, nullptr, nullptr);
}

int CKTKRibbonGroup::GetMinimumWidth(CDC* pDC)
{
    CKTKRibbonPaintManager* pPaintManager = m_pRibbonBar->GetRibbonPaintManager();
    CSize sz(0, 0);
    {
        // The inner block ends the font object's life as soon as the caption has been measured.
        CKTKFontDC font(pDC, pPaintManager->GetGroupCaptionFont());
        ::GetTextExtentPoint32W(pDC->GetSafeHdc(), m_strCaption, m_strCaption.GetLength(), &sz);
    }
    // The width the caption strip needs, whatever the controls take: a caption 60 wide with a
    // strip height of 15 gives 75 with an option button and 60 without.
    return sz.cx + (m_bShowOptionButton ? pPaintManager->GetGroupCaptionHeight() : 0);
}
