/*
 * Passes a change of a command's state on to the controls bound to it, and keeps the commands of a
 * list in an array sorted by id. The setters that notify compare first, so setting an equal value
 * costs nothing; visibility, caption and edit hint are announced both before and after the change.
 * Bound controls are plain pointers that hold no reference, so binding and unbinding must stay
 * paired. The list owns one reference to each action, and its lookups are binary searches that
 * rely on Insert keeping the order.
 */
#include "toolkit/commandbars/ControlAction.h"

#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlPrompt.h"

namespace {

constexpr int kFirstActionId = 1;
constexpr int kLastActionId = 0xFFFFFFE;

} // namespace

CKTKControlAction::CKTKControlAction(CKTKControlActionList* pList, int nId)
    : m_pList(pList)
    , m_nId(nId)
{
}

// The loop relies on SetAction(nullptr) taking the control out of m_arrControls; the last entry is
// looked up afresh each round because the array shrinks.
CKTKControlAction::~CKTKControlAction()
{
    // Bound controls keep no pointer to a gone action.
    while (m_arrControls.GetSize() > 0)
        m_arrControls[m_arrControls.GetSize() - 1]->SetAction(nullptr);
    // Done after the unbinding, so no gallery is left to be reset.
    SetGalleryItems(nullptr);
}

void CKTKControlAction::SetEnabled(BOOL bEnabled)
{
    // Compared as numbers, not as true or false: a change from 1 to 4 still reaches the controls.
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    NotifyChanged(KTKActionPropertyEnabled);
}

void CKTKControlAction::SetChecked(int nChecked)
{
    if (m_nChecked == nChecked)
        return;
    m_nChecked = nChecked;
    NotifyChanged(KTKActionPropertyChecked);
}

void CKTKControlAction::SetVisible(BOOL bVisible)
{
    if (m_bVisible == bVisible)
        return;
    NotifyChanging(KTKActionPropertyVisible);
    m_bVisible = bVisible;
    NotifyChanged(KTKActionPropertyVisible);
    // Comes last, when the new value is in place and the controls know of it.
    DelayLayoutControls();
}

void CKTKControlAction::SetEditHint(const CString& strEditHint)
{
    if (m_strEditHint == strEditHint)
        return;
    NotifyChanging(KTKActionPropertyEditHint);
    m_strEditHint = strEditHint;
    NotifyChanged(KTKActionPropertyEditHint);
}

void CKTKControlAction::SetCaption(const CString& strCaption)
{
    // The cut comes before the comparison: "Open", a tab and "Ctrl+O" becomes "Open", and nobody
    // is told if the caption is already "Open".
    CString strText = strCaption;
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    if (strText == m_strCaption)
        return;
    NotifyChanging(KTKActionPropertyCaption);
    m_strCaption = strText;
    NotifyChanged(KTKActionPropertyCaption);
    DelayLayoutControls();
}

void CKTKControlAction::SetPrompt(const CString& strPrompt)
{
    KTKPromptParts parts;
    // A prompt that can't be split leaves all the texts as they were.
    if (!KTKSplitPrompt(strPrompt, parts))
        return;
    m_strDescriptionText = parts.strDescription;
    m_strTooltipText = parts.strTooltip;
    // A caption that is already set wins over the one in the prompt. A new one goes through
    // SetCaption, so the controls are told, whereas the other texts are stored without notice.
    if (m_strCaption.IsEmpty())
        SetCaption(parts.strCaption);
    if (m_strKeyboardTip.IsEmpty())
        m_strKeyboardTip = parts.strKeyboardTip;
}

void CKTKControlAction::AddControl(CKTKControl* pControl)
{
    // A control entered twice would be notified twice, and RemoveControl takes out just one entry.
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
        if (m_arrControls[i] == pControl)
            return;
    m_arrControls.Add(pControl);
}

void CKTKControlAction::RemoveControl(CKTKControl* pControl)
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
        if (m_arrControls[i] == pControl) {
            m_arrControls.RemoveAt(i);
            return;
        }
}

CKTKCommandBarsCollection* CKTKControlAction::GetCollection() const
{
    return m_pList ? m_pList->GetCollection() : nullptr;
}

void CKTKControlAction::NotifyChanging(int nProperty)
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
        m_arrControls[i]->OnActionChanging(nProperty);
}

void CKTKControlAction::DelayLayoutControls()
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
        m_arrControls[i]->DelayLayoutParent();
}

void CKTKControlAction::NotifyChanged(int nProperty)
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
        m_arrControls[i]->OnActionChanged(nProperty);
}

CKTKControlActionList::CKTKControlActionList(CKTKCommandBarsCollection* pCollection)
    : m_pCollection(pCollection)
{
}

CKTKControlActionList::~CKTKControlActionList()
{
    RemoveAll();
}

int CKTKControlActionList::LowerBound(int nId) const
{
    int nLow = 0;
    int nHigh = GetCount();
    // The answer always lies between nLow and nHigh. With ids 10, 20, 30, looking for 25 tests 20,
    // then 30, and gives 2; looking for 40 gives 3, the count, so callers must check the index
    // before using it.
    while (nLow < nHigh) {
        const int nMiddle = (nLow + nHigh) / 2;
        if (m_arrActions[nMiddle]->GetID() < nId)
            nLow = nMiddle + 1;
        else
            nHigh = nMiddle;
    }
    return nLow;
}

CKTKControlAction* CKTKControlActionList::Add(int nId)
{
    if (CKTKControlAction* pAction = FindAction(nId))
        return pAction;
    // An id outside the range FindAction searches gets here even if it is present; Insert then
    // releases the new action and returns the old one.
    return Insert(nId, new CKTKControlAction(this, nId));
}

CKTKControlAction* CKTKControlActionList::Insert(int nId, CKTKControlAction* pAction)
{
    if (pAction->GetID() != nId) {
        pAction->InternalRelease();
        return nullptr;
    }
    // The caller's reference is taken over whatever the outcome, so the caller must go on with the
    // returned pointer and not with pAction.
    const int nIndex = LowerBound(nId);
    if (nIndex < GetCount() && m_arrActions[nIndex]->GetID() == nId) {
        pAction->InternalRelease();
        return m_arrActions[nIndex];
    }
    m_arrActions.InsertAt(nIndex, pAction);
    return pAction;
}

CKTKControlAction* CKTKControlActionList::FindAction(int nId) const
{
    // An action of an id outside the command ids, put in by hand, binds
    // no control.
    if (nId < kFirstActionId || nId > kLastActionId)
        return nullptr;
    const int nIndex = LowerBound(nId);
    // The position found may belong to the next higher id, hence the second test.
    return nIndex < GetCount() && m_arrActions[nIndex]->GetID() == nId ? m_arrActions[nIndex] : nullptr;
}

CKTKControlAction* CKTKControlActionList::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrActions[nIndex] : nullptr;
}

void CKTKControlActionList::RemoveAll()
{
    // Gives back the list's own reference; an action held elsewhere lives on.
    for (INT_PTR i = 0; i < m_arrActions.GetSize(); ++i)
        m_arrActions[i]->InternalRelease();
    m_arrActions.RemoveAll();
}
