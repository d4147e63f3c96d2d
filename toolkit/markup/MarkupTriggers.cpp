// The style side of input elements: where property reads find their
// values, which style an element uses, and how triggers switch on and off
// with the notifications that follow.

#include "toolkit/markup/MarkupInputElement.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupResourceDictionary.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"

#include <utility>
#include <vector>

namespace {

// Trigger updates running one inside another on this thread.
thread_local int g_nTriggerUpdateDepth = 0;

// Counts one running update for as long as it lives, so the depth falls again on the early return
// of a cut update and when an exception leaves it.
class CTriggerUpdateScope {
public:
    CTriggerUpdateScope() { ++g_nTriggerUpdateDepth; }
    ~CTriggerUpdateScope() { --g_nTriggerUpdateDepth; }
    CTriggerUpdateScope(const CTriggerUpdateScope&) = delete;
    CTriggerUpdateScope& operator=(const CTriggerUpdateScope&) = delete;
};

// Null equals only null, so a trigger without a value matches a property that has none.
BOOL ValuesEqual(const CKTKMarkupObject* pFirst, const CKTKMarkupObject* pSecond)
{
    if (!pFirst || !pSecond)
        return pFirst == pSecond;
    return pFirst == pSecond || pFirst->IsEqual(pSecond);
}

CKTKMarkupDependencyProperty* PropertyOf(const CKTKMarkupObject* pItem, const CKTKMarkupDependencyProperty* pKey)
{
    CKTKMarkupObject* pProperty = pItem->GetValue(pKey);
    return pProperty && pProperty->IsKindOf(CKTKMarkupDependencyProperty::type)
               ? static_cast<CKTKMarkupDependencyProperty*>(pProperty)
               : nullptr;
}

// Old values of the properties a trigger update touched, first seen first.
class CChangedValues {
public:
    // Keeps only the first old value of a property, so several setters writing it in one update
    // still lead to one notification, starting from the value before the update. The added
    // reference goes to the smart pointer and keeps the old value alive once SetAt replaces it.
    void Remember(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue)
    {
        for (const auto& entry : m_entries) {
            if (entry.first == pProperty)
                return;
        }
        if (pOldValue)
            pOldValue->AddRef();
        m_entries.emplace_back(pProperty, CKTKMarkupPtr<CKTKMarkupObject>(pOldValue));
    }
    std::vector<std::pair<CKTKMarkupDependencyProperty*, CKTKMarkupPtr<CKTKMarkupObject>>>& Entries()
    {
        return m_entries;
    }

private:
    std::vector<std::pair<CKTKMarkupDependencyProperty*, CKTKMarkupPtr<CKTKMarkupObject>>> m_entries;
};

} // namespace

// The first source with a value wins: the base class's local value, then the active triggers, the
// element's style and the type style. A style without a setter for the property doesn't end the
// search; the type style is still asked.
CKTKMarkupObject* CKTKMarkupInputElement::GetLocalValue(const CKTKMarkupDependencyProperty* pProperty) const
{
    if (CKTKMarkupObject* pValue = CKTKMarkupObject::GetLocalValue(pProperty))
        return pValue;
    if (!pProperty)
        return nullptr;
    if (m_pTriggerProperties) {
        if (CKTKMarkupObject* pValue = m_pTriggerProperties->GetAt(pProperty->GetIndex()))
            return pValue;
    }
    if (m_pStyle) {
        if (CKTKMarkupObject* pValue = m_pStyle->FindSetterValue(pProperty))
            return pValue;
    }
    const CKTKMarkupStyle* pTypeStyle = GetType()->GetTypeStyle();
    return pTypeStyle ? pTypeStyle->FindSetterValue(pProperty) : nullptr;
}

// Looks up a style under the element's type only if none is set. The two nulls ask UpdateTriggers
// to test the style's triggers against the current values, as no single property has changed.
void CKTKMarkupInputElement::ApplyStyle()
{
    if (!m_pStyle) {
        CKTKMarkupObject* pStyle = CKTKMarkupResourceDictionary::FindResource(this, GetType());
        if (pStyle && pStyle->IsKindOf(CKTKMarkupStyle::type)) {
            m_pStyle = static_cast<CKTKMarkupStyle*>(pStyle);
            m_pStyle->AddRef();
            m_pStyle->Seal();
        }
    }
    if (m_pStyle)
        UpdateTriggers(nullptr, nullptr);
}

void CKTKMarkupInputElement::ApplyStylesOfTree(CKTKMarkupObject* pRoot)
{
    const int nCount = pRoot->GetLogicalChildrenCount();
    for (int i = 0; i < nCount; ++i) {
        if (CKTKMarkupObject* pChild = pRoot->GetLogicalChild(i))
            ApplyStylesOfTree(pChild);
    }
    if (pRoot->IsKindOf(type))
        static_cast<CKTKMarkupInputElement*>(pRoot)->ApplyStyle();
}

// Children are searched before the element itself, so of a looping parent and child the child is
// returned.
CKTKMarkupInputElement* CKTKMarkupInputElement::FindTriggerLoop(CKTKMarkupObject* pRoot)
{
    const int nCount = pRoot->GetLogicalChildrenCount();
    for (int i = 0; i < nCount; ++i) {
        CKTKMarkupObject* pChild = pRoot->GetLogicalChild(i);
        if (CKTKMarkupInputElement* pLooping = pChild ? FindTriggerLoop(pChild) : nullptr)
            return pLooping;
    }
    if (pRoot->IsKindOf(type) && static_cast<CKTKMarkupInputElement*>(pRoot)->m_bTriggerLoop)
        return static_cast<CKTKMarkupInputElement*>(pRoot);
    return nullptr;
}

CKTKMarkupInputElement* CKTKMarkupInputElement::ApplyStyles(CKTKMarkupObject* pRoot)
{
    // Applied to the whole tree first: an element's triggers may set a
    // property its descendants inherit, and loop in one of them.
    ApplyStylesOfTree(pRoot);
    return FindTriggerLoop(pRoot);
}

// Adds the style's matching triggers to the active list and returns whether one was new. Order in
// that list is priority, since UpdateTriggers applies setters from front to back and the last
// write stays: the based-on style goes first so that the derived style overrides it.
BOOL CKTKMarkupInputElement::CollectActiveTriggers(CKTKMarkupStyle* pStyle, CKTKMarkupDependencyProperty* pProperty,
                                                   CKTKMarkupObject* pValue)
{
    BOOL bActivated = FALSE;
    CKTKMarkupObject* pBasedOn = pStyle->GetValue(CKTKMarkupStyle::m_pBasedOnProperty);
    if (pBasedOn && pBasedOn->IsKindOf(CKTKMarkupStyle::type) && pBasedOn != pStyle)
        bActivated = CollectActiveTriggers(static_cast<CKTKMarkupStyle*>(pBasedOn), pProperty, pValue);

    const CKTKMarkupObject* pTriggers = pStyle->GetValue(CKTKMarkupStyle::m_pTriggersProperty);
    if (!pTriggers || !pTriggers->IsKindOf(CKTKMarkupTriggerCollection::type))
        return bActivated;
    const auto* pCollection = static_cast<const CKTKMarkupTriggerCollection*>(pTriggers);
    // Backwards, so that the earlier trigger wins: if triggers 0 and 1 both match in one pass and
    // set the same property, the list gets 1, then 0, and the value of 0 is written last.
    for (int i = pCollection->GetCount() - 1; i >= 0; --i) {
        CKTKMarkupTrigger* pTrigger = pCollection->GetItem(i);
        CKTKMarkupDependencyProperty* pTriggerProperty = PropertyOf(pTrigger, CKTKMarkupTrigger::m_pPropertyProperty);
        if (!pTriggerProperty || (pProperty && pTriggerProperty != pProperty))
            continue;
        // For a changed property the new value comes from the caller; in the full pass each
        // trigger's property is read from the element.
        const CKTKMarkupObject* pCurrent = pProperty ? pValue : GetValue(pTriggerProperty);
        if (!ValuesEqual(pTrigger->GetValue(CKTKMarkupTrigger::m_pValueProperty), pCurrent))
            continue;
        if (!m_pActiveTriggers)
            m_pActiveTriggers = new CKTKMarkupActiveTriggerCollection;
        // A trigger that is already active stays there once.
        bool bActive = false;
        for (int j = 0; j < m_pActiveTriggers->GetCount() && !bActive; ++j)
            bActive = m_pActiveTriggers->GetItem(j) == pTrigger;
        if (bActive)
            continue;
        pTrigger->AddRef();
        m_pActiveTriggers->Add(pTrigger);
        bActivated = TRUE;
    }
    return bActivated;
}

// Works in three steps: triggers on pProperty that no longer match are dropped and their values
// cleared, newly matching ones are added and the active setters applied, then the changes are
// notified. A null pProperty skips the first step.
void CKTKMarkupInputElement::UpdateTriggers(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue)
{
    // At the limit the triggers are still switched for the value, so that
    // the active triggers and the values they set agree with it; only the
    // notifications that would go round again are left out.
    const BOOL bCut = g_nTriggerUpdateDepth >= CKTKMarkupBuilder::kMaxNesting;
    // The flag makes the context hear of a loop once per element, however often the limit is
    // reached.
    if (bCut && !m_bTriggerLoop) {
        m_bTriggerLoop = TRUE;
        if (m_pMarkupContext)
            m_pMarkupContext->OnTriggerLoop(this);
    }
    // Entered after the depth was compared: with a limit of 3, updates at depths 0, 1 and 2 notify
    // and one started inside them at depth 3 is cut.
    const CTriggerUpdateScope scope;
    CChangedValues changed;
    BOOL bChanged = FALSE;
    if (m_pActiveTriggers && pProperty) {
        for (int i = m_pActiveTriggers->GetCount() - 1; i >= 0; --i) {
            CKTKMarkupTrigger* pTrigger = m_pActiveTriggers->GetItem(i);
            if (PropertyOf(pTrigger, CKTKMarkupTrigger::m_pPropertyProperty) != pProperty ||
                ValuesEqual(pTrigger->GetValue(CKTKMarkupTrigger::m_pValueProperty), pValue))
                continue;
            if (const CKTKMarkupSetterColection* pSetters = pTrigger->GetSetters()) {
                for (int j = 0; j < pSetters->GetCount(); ++j) {
                    CKTKMarkupDependencyProperty* pSetterProperty =
                        PropertyOf(pSetters->GetItem(j), CKTKMarkupSetter::m_pPropertyProperty);
                    if (!pSetterProperty || !m_pTriggerProperties)
                        continue;
                    changed.Remember(pSetterProperty, m_pTriggerProperties->GetAt(pSetterProperty->GetIndex()));
                    // Cleared even if another active trigger sets the same property: if A and B
                    // both set it and A goes off, bChanged makes the pass below write B's value
                    // again, and one change is notified, from the value remembered here to B's.
                    m_pTriggerProperties->SetAt(pSetterProperty->GetIndex(), nullptr);
                }
            }
            m_pActiveTriggers->RemoveAt(i);
            bChanged = TRUE;
        }
    }

    // Triggers come from one style only: the type style's triggers count just when the element has
    // no style, unlike setters, which GetLocalValue seeks in both.
    CKTKMarkupStyle* pStyle = m_pStyle ? m_pStyle : GetType()->GetTypeStyle();
    const BOOL bActivated = pStyle && CollectActiveTriggers(pStyle, pProperty, pValue);

    if ((bActivated || bChanged) && m_pActiveTriggers) {
        if (!m_pTriggerProperties)
            m_pTriggerProperties = new CKTKMarkupProperties(nullptr);
        for (int i = 0; i < m_pActiveTriggers->GetCount(); ++i) {
            const CKTKMarkupSetterColection* pSetters = m_pActiveTriggers->GetItem(i)->GetSetters();
            for (int j = 0; pSetters && j < pSetters->GetCount(); ++j) {
                const CKTKMarkupSetter* pSetter = pSetters->GetItem(j);
                CKTKMarkupDependencyProperty* pSetterProperty = PropertyOf(pSetter, CKTKMarkupSetter::m_pPropertyProperty);
                if (!pSetterProperty)
                    continue;
                CKTKMarkupObject* pSetterValue = pSetter->GetValue(CKTKMarkupSetter::m_pValueProperty);
                CKTKMarkupObject* pCurrent = m_pTriggerProperties->GetAt(pSetterProperty->GetIndex());
                if (ValuesEqual(pSetterValue, pCurrent))
                    continue;
                changed.Remember(pSetterProperty, pCurrent);
                if (pSetterValue)
                    pSetterValue->AddRef();
                m_pTriggerProperties->SetAt(pSetterProperty->GetIndex(), pSetterValue);
            }
        }
    }

    if (bCut)
        return;
    // Notifications wait until the trigger values are settled, since they can start further
    // trigger updates on this element. For the same reason each new value is read at its turn.
    // Null here means that no trigger sets the property, not that the property has no value.
    for (auto& entry : changed.Entries()) {
        CKTKMarkupObject* pNew = m_pTriggerProperties ? m_pTriggerProperties->GetAt(entry.first->GetIndex()) : nullptr;
        if (!entry.second && !pNew)
            continue;
        OnPropertyChanged(entry.first, entry.second.Get(), pNew);
        // Descendants may take the property's value from this element, so they have to be told as
        // well.
        if (entry.first->GetFlags() & CKTKMarkupPropertyMetadata::flagInherits)
            RecursePropertyChanged(entry.first, entry.second.Get(), pNew);
    }
}
