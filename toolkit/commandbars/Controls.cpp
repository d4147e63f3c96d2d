/*
 * Keeps the ordered controls of a command bar and builds them from types, ids, copies or Windows
 * menus. LoadMenu walks a menu and has AddMenuItem make each control, and the site window may
 * change or supply it by message; a submenu fills the list of its own popup bar the same way, so
 * nested menus recurse. New controls enter through InsertControl, which takes over the caller's
 * reference and renews indexes, back pointers and the parent's layout state; removal undoes the
 * links and then releases. Temporary controls are left out of copies, comparisons and the original
 * list that IsChanged compares with.
 */
#include "toolkit/commandbars/Controls.h"

#include "framework/Menu.h"
#include "framework/RecentFileList.h"
#include "framework/ToolBar.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlCheckBox.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/ControlLabel.h"
#include "toolkit/commandbars/ControlOleItems.h"
#include "toolkit/commandbars/ControlRecentFileList.h"
#include "toolkit/commandbars/ControlToolbars.h"
#include "toolkit/commandbars/ControlWindowList.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/ControlWorkspaceActions.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

// CreateByType answers these kinds with a CKTKControlPopup, so callers may cast to that class
// after this test, provided CreateByType made the control.
bool IsPopupKind(KTKControlType controlType)
{
    return controlType == ktkControlPopup || controlType == ktkControlButtonPopup ||
           controlType == ktkControlSplitButtonPopup;
}

// Ids whose controls list windows, workspaces, tool bars and recent files,
// and the range of the frame's own commands: never bound to actions.
bool IsReservedId(int nId)
{
    // SetupControl asks this after FindAction has found nothing, so an action that already exists
    // for such an id is still used there.
    return (nId >= 9100 && nId <= 9299) || (nId >= 35000 && nId <= 35003);
}

// Button ids that stand for a list made at run time.
constexpr int kWindowListId = 35000;
constexpr int kWorkspaceActionsId = 35002;
constexpr int kRecentFileListId = 35003;

// The list control a (stored) button of the id stands for, else null. A
// menu names the recent files by the first file's command and the OLE
// verbs by their placeholder entry; pMenuCaption is that entry's caption.
CKTKControl* CreateListControl(int nId, const CString* pMenuCaption)
{
    if (nId == kWindowListId)
        return new CKTKControlWindowList;
    if (nId == kWorkspaceActionsId)
        return new CKTKControlWorkspaceActions;
    if (nId == AFX_IDW_TOOLBAR)
        return new CKTKControlToolbars;
    if (nId == (pMenuCaption ? ID_FILE_MRU_FILE1 : kRecentFileListId))
        return new CKTKControlRecentFileList;
    // The id alone is not enough: an entry with the first verb's id but another caption becomes an
    // ordinary button.
    if (pMenuCaption && nId == CKTKControlOleItems::kVerbFirst && *pMenuCaption == CKTKControlOleItems::kMenuCaption)
        return new CKTKControlOleItems;
    // Null sends CreateByType on to a plain button.
    return nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CKTKControls, CCmdTarget)
IMPLEMENT_DYNCREATE(CKTKOriginalControls, CKTKControls)

CKTKControls::CKTKControls() = default;

CKTKControls::~CKTKControls()
{
    // Removing the controls cuts their links to this list before its memory goes. The original
    // list is a separate object on which this list holds its own reference.
    RemoveAll();
    if (m_pOriginalControls)
        m_pOriginalControls->InternalRelease();
}

// Makes just the object, choosing its class; type, id, parameter and action are left to the
// caller, who also owns the new reference until it is inserted.
CKTKControl* CKTKControls::CreateByType(KTKControlType controlType, int nId, BOOL bTemporary,
                                        const CString* pMenuCaption)
{
    // The lists add their items as temporary buttons. Without this test an item whose id equals a
    // list's id would become another list instead of a button.
    if (controlType == ktkControlButton && !bTemporary) {
        if (CKTKControl* pList = CreateListControl(nId, pMenuCaption))
            return pList;
    }
    if (controlType == ktkControlButton)
        return new CKTKControlButton;
    if (IsPopupKind(controlType))
        return new CKTKControlPopup;
    if (controlType == ktkControlComboBox)
        return new CKTKControlComboBox;
    if (controlType == ktkControlEdit)
        return new CKTKControlEdit;
    if (controlType == ktkControlGallery)
        return new CKTKControlGallery;
    if (controlType == ktkControlCustom)
        return new CKTKControlCustom;
    if (controlType == ktkControlLabel)
        return new CKTKControlLabel;
    if (controlType == ktkControlCheckBox)
        return new CKTKControlCheckBox;
    if (controlType == ktkControlRadioButton)
        return new CKTKControlRadioButton;
    // The other kinds arrive with their own classes.
    return nullptr;
}

// Returns null, with the list unchanged, for a kind CreateByType does not make. A popup kind gets
// its bar before insertion, filled from the menu resource of the same id if there is one.
CKTKControl* CKTKControls::AddByType(KTKControlType controlType, int nId, const CString& strParameter, int nBefore,
                                     BOOL bTemporary)
{
    CKTKControl* pControl = CreateByType(controlType, nId, bTemporary);
    if (!pControl)
        return nullptr;
    pControl->SetType(controlType);
    SetupControl(pControl, nId, strParameter, bTemporary);
    if (IsPopupKind(controlType))
        static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(CreatePopupBarFromMenu(pControl, nId));
    return InsertControl(pControl, nBefore);
}

CKTKPopupBar* CKTKControls::CreatePopupBarFromMenu(CKTKControl* pControl, int nId)
{
    CMenu menu;
    // With no usable menu the popup gets an empty bar, made here without asking the site; with
    // one, CreatePopupBar lets the site supply the bar.
    if (nId <= 0 || !KTKGetResourceManager()->LoadMenu(&menu, nId))
        return new CKTKPopupBar(GetCollection());
    // The first top-level item names the control and holds its items.
    WCHAR szText[1025] = {};
    ::GetMenuStringW(menu, 0, szText, 1024, MF_BYPOSITION);
    pControl->SetCaption(szText);
    CKTKPopupBar* pPopupBar = CreatePopupBar(nId);
    if (HMENU hSubMenu = ::GetSubMenu(menu, 0))
        pPopupBar->GetControls()->LoadMenu(hSubMenu);
    return pPopupBar;
}

// Gives a control its parameter, its temporary mark and its identity, which is either an action or
// a bare id. A control that already has an action keeps it, and nId is then ignored.
void CKTKControls::SetupControl(CKTKControl* pControl, int nId, const CString& strParameter, BOOL bTemporary)
{
    pControl->SetParameter(strParameter);
    pControl->SetTemporary(bTemporary);
    if (pControl->GetAction())
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    // An existing action is taken even when creating new ones is switched off.
    if (CKTKControlAction* pAction = pCommandBars ? pCommandBars->FindAction(nId) : nullptr) {
        pControl->SetAction(pAction);
        return;
    }
    // New actions need a collection with actions enabled and an id from 1 to 0xFFFFFFE outside the
    // reserved ranges. So 9157 without an action stays a bare id, while 9300 gets a new action.
    if (!pCommandBars || !pCommandBars->IsActionsEnabled() || nId <= 0 || nId > 0xFFFFFFE || IsReservedId(nId)) {
        pControl->SetID(nId);
        return;
    }
    pControl->SetAction(pCommandBars->AddAction(nId));
}

CKTKControl* CKTKControls::AddControl(CKTKControl* pControl)
{
    return InsertControl(pControl, -1);
}

// Takes over the caller's reference: nothing is added here, and Remove or RemoveAll releases it.
CKTKControl* CKTKControls::InsertControl(CKTKControl* pControl, int nBefore)
{
    // In a list of four, nBefore 2 moves the old control 2 to 3; -1, 4 or more appends.
    if (nBefore < 0 || nBefore >= GetCount())
        m_arrControls.Add(pControl);
    else
        m_arrControls.InsertAt(nBefore, pControl);
    OnControlAdded(pControl);
    return pControl;
}

CKTKControl* CKTKControls::AddCopy(CKTKControl* pControl, int nBefore, BOOL bRecursive)
{
    // Creating through the runtime class keeps the derived class of the source; a class without
    // dynamic creation yields null.
    auto* pCopy = static_cast<CKTKControl*>(pControl->GetRuntimeClass()->CreateObject());
    if (!pCopy)
        return nullptr;
    // Inserted first, so the copy already has its list and parent, and through them the
    // collection, when Copy runs.
    InsertControl(pCopy, nBefore);
    pCopy->Copy(pControl, bRecursive);
    return pCopy;
}

// Turns one menu entry into a control at the end of the list: reads the entry, lets the site alter
// the request, creates the control unless the site supplied one, binds it to an action or id, adds
// it and tells the site. Null means that the entry gave no control.
CKTKControl* CKTKControls::AddMenuItem(HMENU hMenu, int nPosition)
{
    int nId = static_cast<int>(::GetMenuItemID(hMenu, nPosition));
    HMENU hSubMenu = ::GetSubMenu(hMenu, nPosition);
    if (nId == 0xFF00)
        return nullptr;
    // The default item is asked for by position, and disabled entries count too; with no default
    // the answer is -1, which matches no position.
    const BOOL bDefault = static_cast<int>(::GetMenuDefaultItem(hMenu, TRUE, GMDI_USEDISABLED)) == nPosition;

    WCHAR szText[1025] = {};
    ::GetMenuStringW(hMenu, nPosition, szText, 1024, MF_BYPOSITION);
    CString strCaption = szText;
    if (hSubMenu) {
        // GetMenuItemID gives -1 for an entry that opens a submenu, so the id starts again from 0.
        nId = 0;
        // "Zoom\t120" gives id 120 and caption "Zoom". In "Zoom\tCtrl+Z" the text after the tab
        // reads as 0, so the id stays 0 and the caption is kept whole.
        const int nTab = strCaption.Find(L'\t');
        if (nTab > 0) {
            // A submenu takes its id from the number after a tab.
            const int nNumber = _wtoi(strCaption.Mid(nTab + 1));
            if (nNumber != 0) {
                nId = nNumber;
                strCaption = strCaption.Left(nTab);
            }
        }
    }

    CWnd* pSite = GetOwnerSite();
    KTK_CREATECONTROL request;
    request.nID = nId;
    request.nIndex = nPosition;
    request.hMenu = hMenu;
    request.pCommandBar = m_pParent;
    request.strCaption = strCaption;
    request.controlType = hSubMenu ? ktkControlPopup : ktkControlButton;
    // A nonzero answer is needed for a changed id or caption to count. The control, control type
    // and button style in the request are read below whatever the answer.
    if (pSite && pSite->SendMessage(WM_KTK_BEFORECREATECONTROL, 0, reinterpret_cast<LPARAM>(&request))) {
        nId = request.nID;
        strCaption = request.strCaption;
    }

    CKTKControl* pControl = request.pControl;
    // A control supplied by the site skips the type, style, popup bar and tag steps, but is still
    // bound, added and owned by the list like the others.
    if (!pControl) {
        // Passing the caption marks the id as coming from a menu, so the recent files and OLE verb
        // placeholders are recognized by menu rules.
        pControl = CreateByType(request.controlType, nId, FALSE, &strCaption);
        if (!pControl)
            return nullptr;
        if (IsPopupKind(request.controlType)) {
            CKTKPopupBar* pPopupBar = CreatePopupBar(nId);
            CString strTitle = strCaption;
            CKTKPaintManager::StripMnemonics(strTitle);
            pPopupBar->SetTitle(strTitle);
            // An entry with a submenu loads it directly. One without becomes a popup only if the
            // site changed the type, and then its items come from the menu resource of its id.
            if (hSubMenu) {
                pPopupBar->GetControls()->LoadMenu(hSubMenu);
            } else if (nId > 0) {
                CMenu menu;
                if (KTKGetResourceManager()->LoadMenu(&menu, nId) && ::GetSubMenu(menu, 0))
                    pPopupBar->GetControls()->LoadMenu(::GetSubMenu(menu, 0));
            }
            static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(pPopupBar);
        }
        pControl->SetType(request.controlType);
        pControl->SetStyle(request.buttonStyle);
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        // The entry's application data travels on as the control's tag.
        if (::GetMenuItemInfoW(hMenu, nPosition, TRUE, &info))
            pControl->SetTag(info.dwItemData);
    }

    if (!pControl->GetAction()) {
        CKTKCommandBarsCollection* pCommandBars = GetCollection();
        CKTKControlAction* pAction = pCommandBars ? pCommandBars->FindAction(nId) : nullptr;
        if (!pAction && pCommandBars && pCommandBars->IsActionsEnabled() && nId >= 1 && nId <= 0xFFFFFFE)
            pAction = pCommandBars->AddAction(nId);
        if (pAction) {
            pControl->SetAction(pAction);
            // An action may serve several entries; the first one names it, and a caption already
            // set is not overwritten.
            if (pAction->GetCaption().IsEmpty())
                pAction->SetCaption(strCaption);
        } else {
            pControl->SetID(nId);
            pControl->SetCaption(strCaption);
        }
    }
    if (bDefault)
        pControl->SetItemDefault(TRUE);
    AddControl(pControl);
    if (pSite) {
        // Sent after AddControl, so the site finds the control in the list with its index and
        // parent set.
        request.pControl = pControl;
        pSite->SendMessage(WM_KTK_AFTERCREATECONTROL, 0, reinterpret_cast<LPARAM>(&request));
    }
    return pControl;
}

CWnd* CKTKControls::GetOwnerSite() const
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    CWnd* pSite = pCommandBars ? pCommandBars->GetSite() : nullptr;
    if (!pSite && m_pParent)
        pSite = m_pParent->GetOwnerSite();
    // A site without a window counts as none, so callers need test just one pointer before they
    // send messages.
    return pSite && pSite->GetSafeHwnd() ? pSite : nullptr;
}

CKTKPopupBar* CKTKControls::CreatePopupBar(int nId)
{
    if (CWnd* pSite = GetOwnerSite()) {
        KTK_CREATEBAR request;
        request.nID = nId;
        // The site must both answer nonzero and fill in a bar; otherwise the popup gets a plain
        // bar of this collection.
        if (pSite->SendMessage(WM_KTK_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&request)) &&
            request.pCommandBar) {
            if (request.pCommandBar->IsKindOf(RUNTIME_CLASS(CKTKPopupBar)))
                return static_cast<CKTKPopupBar*>(request.pCommandBar);
            // Only a popup bar will do; the reference handed over goes back.
            request.pCommandBar->InternalRelease();
        }
    }
    return new CKTKPopupBar(GetCollection());
}

// Appends the menu's entries to whatever the list already holds; it does not clear the list first.
BOOL CKTKControls::LoadMenu(HMENU hMenu)
{
    // Separators become no controls: they wait here and turn into the group start of the next
    // control added. So A, separator, separator, B gives one group start on B, a trailing
    // separator gives nothing, and an entry that yields no control leaves the mark waiting.
    BOOL bSeparator = FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        if (!::GetMenuItemInfoW(hMenu, i, TRUE, &info))
            continue;
        // An entry with id 0 and no submenu counts as a separator as well.
        if ((info.fType & MFT_SEPARATOR) || (info.wID == 0 && !info.hSubMenu)) {
            bSeparator = TRUE;
            continue;
        }
        CKTKControl* pControl = AddMenuItem(hMenu, i);
        if (!pControl)
            continue;
        // Either kind of break starts a new row; the bar break also starts a group.
        if (info.fType & (MFT_MENUBREAK | MFT_MENUBARBREAK)) {
            pControl->SetFlags(pControl->GetFlags() | ktkFlagWrapRow);
            pControl->SetBeginGroup((info.fType & MFT_MENUBARBREAK) != 0);
        }
        if (bSeparator)
            pControl->SetBeginGroup(TRUE);
        bSeparator = FALSE;
        // Check and disabled marks of the menu go only to controls without an action; for the rest
        // they are ignored.
        if (!pControl->GetAction()) {
            if (info.fState & MFS_CHECKED)
                pControl->SetChecked(TRUE);
            if (info.fState & (MFS_DISABLED | MFS_GRAYED))
                pControl->SetEnabled(FALSE);
        }
    }
    return TRUE;
}

void CKTKControls::Remove(CKTKControl* pControl)
{
    auto indexOf = [this, pControl] {
        for (int i = 0; i < GetCount(); ++i)
            if (m_arrControls[i] == pControl)
                return i;
        return -1;
    };
    const int nIndex = indexOf();
    if (nIndex < 0)
        return;
    // The bar's selection must not outlive the control. Clearing it tells
    // the site, which may let the list go or change it: the control is
    // looked for again.
    if (m_pParent && m_pParent->GetSelected() == nIndex) {
        // Both objects are held across the call, since the site's handler may release either one.
        // If a guard finds itself the last holder, there is nothing left to remove from or to
        // remove.
        const CKTKHeldReference holdThis(this);
        const CKTKHeldReference holdControl(pControl);
        m_pParent->ClearSelection();
        if (holdThis.IsLast() || holdControl.IsLast())
            return;
    }
    const int i = indexOf();
    // The handler may already have taken the control out, or MustKeepControl may refuse; the
    // selection stays cleared in both cases.
    if (i < 0 || MustKeepControl(pControl))
        return;
    // The control leaves the array before OnControlRemoved, whose renumbering would otherwise link
    // it to this list again. The release comes last because the hook still uses the control.
    m_arrControls.RemoveAt(i);
    OnControlRemoved(pControl);
    pControl->InternalRelease();
}

void CKTKControls::RemoveAll()
{
    // Runs from the end so that taking one out does not shift those still to be visited. Controls
    // that must be kept stay, so the list may not be empty afterwards.
    for (int i = GetCount() - 1; i >= 0; --i) {
        CKTKControl* pControl = m_arrControls[i];
        if (MustKeepControl(pControl))
            continue;
        m_arrControls.RemoveAt(i);
        OnControlRemoved(pControl);
        pControl->InternalRelease();
    }
}

void CKTKControls::Copy(CKTKControls* pOther, BOOL bRecursive)
{
    // Copying a list onto itself would empty the source before it is read.
    if (pOther == this)
        return;
    RemoveAll();
    for (int i = 0; i < pOther->GetCount(); ++i)
        if (!pOther->GetAt(i)->IsTemporary())
            AddCopy(pOther->GetAt(i), -1, bRecursive);
    // Reset to the own original list: it stays where the list resets (its
    // own original, usually none, would release it under the caller).
    if (pOther == m_pOriginalControls)
        return;
    // The copy resets to where the other list resets.
    CKTKOriginalControls* pOriginal = pOther->m_pOriginalControls;
    // Duplicate returns a new list of the source's own class, so the cast holds; null leaves this
    // list without an original.
    SetOriginalControls(pOriginal ? static_cast<CKTKOriginalControls*>(pOriginal->Duplicate(bRecursive)) : nullptr);
}

CKTKControls* CKTKControls::Duplicate(BOOL bRecursive) const
{
    // A list of the same class, so a derived list keeps its own rules.
    auto* pDuplicate = static_cast<CKTKControls*>(GetRuntimeClass()->CreateObject());
    // The duplicate has no parent bar, so GetCollection falls back on this pointer; it is set
    // before the copies go in, because they may reach the collection through their list.
    pDuplicate->SetCommandBars(GetCollection());
    for (int i = 0; i < GetCount(); ++i)
        if (!m_arrControls[i]->IsTemporary())
            pDuplicate->AddCopy(m_arrControls[i], -1, bRecursive);
    if (m_pOriginalControls)
        pDuplicate->SetOriginalControls(
            static_cast<CKTKOriginalControls*>(m_pOriginalControls->Duplicate(bRecursive)));
    return pDuplicate;
}

// Searches in list order, testing a popup before its contents. Type 0 and id -1 match anything.
// With bRecursive the result may belong to a nested list, and with bVisibleOnly the contents of a
// hidden popup are still searched.
CKTKControl* CKTKControls::FindControl(KTKControlType controlType, int nId, BOOL bVisibleOnly,
                                       BOOL bRecursive) const
{
    for (int i = 0; i < GetCount(); ++i) {
        CKTKControl* pControl = m_arrControls[i];
        if ((controlType == 0 || pControl->GetType() == controlType) && (nId == -1 || pControl->GetID() == nId) &&
            (!bVisibleOnly || pControl->IsVisible()))
            return pControl;
        if (!bRecursive)
            continue;
        if (CKTKCommandBar* pPopupBar = pControl->GetCommandBar())
            if (CKTKControl* pFound =
                    pPopupBar->GetControls()->FindControl(controlType, nId, bVisibleOnly, bRecursive))
                return pFound;
    }
    return nullptr;
}

CKTKControl* CKTKControls::HitTest(CPoint point) const
{
    // Where rectangles overlap, the control with the lower index wins. PtInRect leaves out the
    // right and bottom edges, so touching neighbours never both match.
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrControls[i]->IsVisible() && m_arrControls[i]->GetRect().PtInRect(point))
            return m_arrControls[i];
    return nullptr;
}

int CKTKControls::GetVisibleCount(BOOL bStrict) const
{
    int nCount = 0;
    // Unless strict, controls hidden merely by wrapping are counted too.
    for (int i = 0; i < GetCount(); ++i)
        nCount += m_arrControls[i]->IsVisible(bStrict ? 0 : ktkHideWrap) ? 1 : 0;
    return nCount;
}

// Counts by the same rule as GetVisibleCount, so pass both the same bStrict. If control 0 is
// hidden, visible index 1 is control 2, given that 1 and 2 are visible; an index past the last
// visible one gives null.
CKTKControl* CKTKControls::GetVisibleAt(int nVisibleIndex, BOOL bStrict) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (!m_arrControls[i]->IsVisible(bStrict ? 0 : ktkHideWrap))
            continue;
        if (nVisibleIndex-- == 0)
            return m_arrControls[i];
    }
    return nullptr;
}

void CKTKControls::OnControlAdded(CKTKControl*)
{
    RefreshIndexes();
}

void CKTKControls::OnControlRemoved(CKTKControl* pControl)
{
    // The collection's keyboard tips for the control go first, since the caller releases the
    // control soon after.
    if (CKTKCommandBarsCollection* pCommandBars = GetCollection())
        pCommandBars->RemoveKeyboardTipsOf(pControl);
    pControl->SetControls(nullptr);
    // OnRemoved runs when the control has lost its list but still has its parent; the parent is
    // cleared after it.
    pControl->OnRemoved();
    pControl->SetParent(nullptr);
    RefreshIndexes();
}

// Must follow every change of the array: it brings each control's index, list and parent into line
// with its place, then has the parent bar renew its layout.
void CKTKControls::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); ++i) {
        m_arrControls[i]->SetIndex(i);
        m_arrControls[i]->SetControls(this);
        m_arrControls[i]->SetParent(m_pParent);
    }
    if (!m_pParent)
        return;
    // List controls replace their items while their popup lays out. A change at that time asks for
    // a later layout instead of resetting the state in use.
    if (m_pParent->IsLayingOut())
        m_pParent->DelayLayout();
    else
        m_pParent->ResetState();
}

void CKTKControls::SetParent(CKTKCommandBar* pParent)
{
    // Set first, because RefreshIndexes hands this pointer on to the controls; a null parent is
    // passed on too.
    m_pParent = pParent;
    if (GetCount() > 0)
        RefreshIndexes();
}

// The parent's collection comes first; the list's own pointer serves lists without a bar, such as
// duplicates and originals.
CKTKCommandBarsCollection* CKTKControls::GetCollection() const
{
    if (m_pParent && m_pParent->GetCommandBars())
        return m_pParent->GetCommandBars();
    return m_pCommandBars;
}

CKTKControl* CKTKControls::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
}

// Looks at this list alone, hidden controls included; it does not enter popups.
CKTKControl* CKTKControls::FindControl(int nId) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrControls[i]->GetID() == nId)
            return m_arrControls[i];
    return nullptr;
}

// Finds the next control to step to, going round the ends. nDirection is the step, 1 or -1, and
// nIndex -1 starts from the matching end. Returns -1 for an empty list or when a start from -1
// finds nothing.
int CKTKControls::GetNext(int nIndex, int nDirection, BOOL bSkipFlagged, BOOL bSkipTemporary, BOOL bKeyboard) const
{
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;
    // The flags here do not count as hiding. Keyboard moves therefore pass over rarely used
    // controls that are hidden, while other callers may land on them.
    const DWORD nIgnored = bKeyboard ? ktkHidePopup : ktkHidePopup | ktkHideRarelyUsed;
    int nCandidate = nIndex == -1 && nDirection < 0 ? nCount - 1 : nIndex + nDirection;
    // Starting from -1 the first pass from that end counts as one wrap.
    int nWraps = nIndex == -1 ? 1 : 0;
    for (;;) {
        // In a list of four, going forward from 3 gives 4, which wraps to 0. Starting from -1 the
        // one wrap is already spent, so running off the end returns -1.
        if (nCandidate >= nCount || nCandidate < 0) {
            if (++nWraps > 1)
                return -1;
            nCandidate = nCandidate < 0 ? nCount - 1 : 0;
        }
        // Back at the start after a full round, the starting index is returned without testing
        // whether that control qualifies.
        if (nCandidate == nIndex)
            return nIndex;
        const CKTKControl* pControl = m_arrControls[nCandidate];
        if (pControl->IsVisible(nIgnored) && !(bSkipFlagged && (pControl->GetFlags() & ktkFlagSkipFocus)) &&
            !(bSkipTemporary && pControl->IsTemporary()))
            return nCandidate;
        nCandidate += nDirection;
    }
}

CKTKControl* CKTKControls::SetControlType(int nIndex, KTKControlType controlType)
{
    CKTKControl* pControl = GetAt(nIndex);
    if (!pControl)
        return nullptr;
    // The popup kinds share one class, so changing the type is enough and the control keeps its
    // popup bar and its address.
    if (IsPopupKind(pControl->GetType()) && IsPopupKind(controlType)) {
        pControl->SetType(controlType);
        return pControl;
    }
    // Another class needs a new object. For index 2 it goes in at 3 and moves to 2 once the old
    // one is removed. If the kind cannot be made, the old control stays untouched.
    CKTKControl* pNew = AddByType(controlType, pControl->GetID(), CString(), nIndex + 1);
    if (!pNew)
        return nullptr;
    pNew->Copy(pControl, FALSE);
    // The type is set again so that the new kind holds whatever Copy brought over from the old
    // control, which is removed last because it is the source.
    pNew->SetType(controlType);
    Remove(pControl);
    return pNew;
}

// Walks both lists in step, passing over temporary controls on each side, so A, temporary, B
// equals A, B.
BOOL CKTKControls::IsEqual(const CKTKControls* pOther) const
{
    int i = 0;
    int j = 0;
    for (;;) {
        while (i < GetCount() && m_arrControls[i]->IsTemporary())
            ++i;
        while (j < pOther->GetCount() && pOther->m_arrControls[j]->IsTemporary())
            ++j;
        // Equal only if both lists run out together; a control left over on one side makes them
        // differ.
        if (i == GetCount() || j == pOther->GetCount())
            return i == GetCount() && j == pOther->GetCount();
        if (!m_arrControls[i]->Compare(pOther->m_arrControls[j]))
            return FALSE;
        ++i;
        ++j;
    }
}

// Takes the present permanent controls, popup contents included, as the state to compare with and
// reset to, replacing any earlier one. The reference from new is kept by this list and released in
// the destructor.
void CKTKControls::CreateOriginalControls()
{
    if (m_pOriginalControls)
        m_pOriginalControls->InternalRelease();
    m_pOriginalControls = new CKTKOriginalControls;
    m_pOriginalControls->SetCommandBars(GetCollection());
    for (int i = 0; i < GetCount(); ++i)
        if (!m_arrControls[i]->IsTemporary())
            m_pOriginalControls->AddCopy(m_arrControls[i], -1, TRUE);
}

BOOL CKTKControls::IsChanged() const
{
    // A list without an original counts as changed.
    return !m_pOriginalControls || !IsEqual(m_pOriginalControls);
}
