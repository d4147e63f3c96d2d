/*
 * Keeps shared markup objects in a hash map by key and answers lookups that climb the logical
 * tree. Content from the builder enters through SetContentObject, which works out the key, refuses
 * a duplicate and hands the pair to Add. The map holds one reference to each key and each value,
 * given back when an entry is replaced or the dictionary dies. FindResource is the way in for
 * searches: it asks a dictionary directly, or walks from an object up through its logical parents.
 */
#include "toolkit/markup/MarkupResourceDictionary.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupInputElement.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"

CKTKMarkupResourceDictionary::~CKTKMarkupResourceDictionary()
{
    for (auto& [pKey, pValue] : m_entries) {
        // The map stores keys as pointers to const so that Lookup can take one; the reference is
        // still the map's to release.
        const_cast<CKTKMarkupObject*>(pKey)->Release();
        pValue->Release();
    }
}

void CKTKMarkupResourceDictionary::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (!pContent)
        return;
    CKTKMarkupObject* pKey = GetKey(pContent);
    if (!pKey)
        pBuilder->ThrowBuilderException(
            L"Objects added to Dictionary must have Key attribute or some other type of associated Key");
    if (Lookup(pKey))
        pBuilder->ThrowBuilderException(L"Dictionary key is already used. Key attributes must be unique.");
    // GetKey only lends the key, while Add takes a reference over, so the key needs one of its
    // own. The content gets none here: the reference passed in moves into the map.
    pKey->AddRef();
    Add(pKey, pContent);
}

void CKTKMarkupResourceDictionary::Add(CKTKMarkupObject* pKey, CKTKMarkupObject* pValue)
{
    // emplace does nothing when an equal key is present, so the old entry has to go first or the
    // new pair would not be stored.
    auto found = m_entries.find(pKey);
    if (found != m_entries.end()) {
        const_cast<CKTKMarkupObject*>(found->first)->Release();
        found->second->Release();
        m_entries.erase(found);
    }
    m_entries.emplace(pKey, pValue);
}

CKTKMarkupObject* CKTKMarkupResourceDictionary::Lookup(const CKTKMarkupObject* pKey) const
{
    if (!pKey)
        return nullptr;
    const auto found = m_entries.find(pKey);
    return found == m_entries.end() ? nullptr : found->second;
}

CKTKMarkupObject* CKTKMarkupResourceDictionary::GetKey(const CKTKMarkupObject* pObject)
{
    if (CKTKMarkupObject* pKey = pObject->GetValue(CKTKMarkupObject::m_pKeyProperty))
        return pKey;
    // A style without a key is filed under the type object it targets, so looking up that type
    // finds the style.
    if (pObject->IsKindOf(CKTKMarkupStyle::type))
        return pObject->GetValue(CKTKMarkupStyle::m_pTargetTypeProperty);
    return nullptr;
}

CKTKMarkupObject* CKTKMarkupResourceDictionary::FindResource(const CKTKMarkupObject* pObject,
                                                             const CKTKMarkupObject* pKey)
{
    if (!pObject || !pKey)
        return nullptr;
    if (pObject->IsKindOf(type))
        return static_cast<const CKTKMarkupResourceDictionary*>(pObject)->Lookup(pKey);
    for (const CKTKMarkupObject* pScope = pObject; pScope; pScope = pScope->GetLogicalParent()) {
        CKTKMarkupObject* pResources = pScope->GetValue(CKTKMarkupStyle::m_pResourcesProperty);
        if (pResources && pResources->IsKindOf(type)) {
            if (CKTKMarkupObject* pFound = static_cast<CKTKMarkupResourceDictionary*>(pResources)->Lookup(pKey))
                return pFound;
        }
        // The scope's own resources were tried first, so they win over an equal key in its style.
        // The recursive call runs this same loop on the style and ends there instead of climbing
        // on.
        CKTKMarkupObject* pStyle = pScope->GetValue(CKTKMarkupInputElement::m_pStyleProperty);
        if (pStyle && pStyle->IsKindOf(CKTKMarkupStyle::type)) {
            if (CKTKMarkupObject* pFound = FindResource(pStyle, pKey))
                return pFound;
        }
        // A style's search never leaves the style.
        if (pScope->GetType() == CKTKMarkupStyle::type)
            break;
    }
    return nullptr;
}
