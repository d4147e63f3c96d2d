/*
 * Keeps a type object for each markup class and answers from it which class a tag names, what it
 * derives from and how to make an instance. Constructing a type with a class name enters it in the
 * registry, which owns it until exit. Property registration is a separate, later pass that reaches
 * base types first, whatever order the types were constructed in.
 */
#include "toolkit/markup/MarkupType.h"

#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupValues.h"

#include <string_view>
#include <unordered_map>
#include <vector>

// The process-wide registry: made by the first type constructed (a
// thread-safe local static) and destroyed at exit, releasing every type.
class CKTKMarkupTypeRegistry {
public:
    static CKTKMarkupTypeRegistry& Get()
    {
        static CKTKMarkupTypeRegistry registry;
        return registry;
    }

    ~CKTKMarkupTypeRegistry()
    {
        m_tags.clear();
        while (CKTKMarkupType* pType = m_pFirstType) {
            // The next link is read before Release, which may delete the type that holds it.
            m_pFirstType = pType->m_pNextType;
            pType->Release();
        }
        for (CKTKMarkupType* pType : m_innerTypes)
            pType->Release();
    }

    // The map keeps views, not copies, so a tag string must outlive the registry. A tag registered
    // twice leads to the later type, while both types stay in the list.
    void Add(CKTKMarkupType* pType)
    {
        if (pType->m_lpszTag && *pType->m_lpszTag)
            m_tags[pType->m_lpszTag] = pType;
        pType->m_pNextType = m_pFirstType;
        m_pFirstType = pType;
    }

    CKTKMarkupType* Lookup(std::wstring_view tag) const
    {
        const auto found = m_tags.find(tag);
        return found == m_tags.end() ? nullptr : found->second;
    }

    CKTKMarkupType* First() const { return m_pFirstType; }
    void AddInner(CKTKMarkupType* pType) { m_innerTypes.push_back(pType); }

private:
    CKTKMarkupTypeRegistry() = default;

    std::unordered_map<std::wstring_view, CKTKMarkupType*> m_tags;
    CKTKMarkupType* m_pFirstType = nullptr;
    std::vector<CKTKMarkupType*> m_innerTypes;
};

CKTKMarkupType::CKTKMarkupType(LPCWSTR lpszTag, LPCWSTR lpszClassName, Factory pfnFactory,
                               BaseTypeFunction pfnBaseType, RegisterPropertiesFunction pfnRegisterProperties,
                               BOOL bListed)
    : m_lpszTag(lpszTag), m_lpszClassName(lpszClassName), m_pfnFactory(pfnFactory), m_pfnBaseType(pfnBaseType),
      m_pfnRegisterProperties(pfnRegisterProperties)
{
    if (bListed)
        CKTKMarkupTypeRegistry::Get().Add(this);
    else
        CKTKMarkupTypeRegistry::Get().AddInner(this);
}

CKTKMarkupType::~CKTKMarkupType()
{
    if (m_pTypeStyle)
        m_pTypeStyle->Release();
}

CKTKMarkupObject* CKTKMarkupType::CreateObject() const
{
    return m_pfnFactory ? m_pfnFactory() : nullptr;
}

// The base is found by a call, not stored at construction: start-up initialisers in different
// source files have no fixed order, so the base's type pointer may still be null when this type is
// made.
CKTKMarkupType* CKTKMarkupType::GetBaseType() const
{
    return m_pfnBaseType ? m_pfnBaseType() : nullptr;
}

// A type counts as derived from itself; a null pType yields FALSE.
BOOL CKTKMarkupType::IsDerivedFrom(const CKTKMarkupType* pType) const
{
    for (const CKTKMarkupType* pBase = this; pBase; pBase = pBase->GetBaseType()) {
        if (pBase == pType)
            return TRUE;
    }
    return FALSE;
}

void CKTKMarkupType::EnsurePropertiesRegistered()
{
    if (m_bPropertiesRegistered)
        return;
    CKTKMarkupType* pBase = GetBaseType();
    if (pBase && !pBase->m_bPropertiesRegistered)
        pBase->EnsurePropertiesRegistered();
    // Set before the function runs: a function that reaches this type again
    // through another type's properties finds it done.
    m_bPropertiesRegistered = TRUE;
    if (m_pfnRegisterProperties)
        m_pfnRegisterProperties();
}

void CKTKMarkupType::RegisterAll()
{
    ForEachType([](CKTKMarkupType* pType) { pType->EnsurePropertiesRegistered(); });
}

CKTKMarkupType* CKTKMarkupType::LookupTag(LPCWSTR lpszTag)
{
    return lpszTag ? CKTKMarkupTypeRegistry::Get().Lookup(lpszTag) : nullptr;
}

CKTKMarkupType* CKTKMarkupType::FirstType()
{
    return CKTKMarkupTypeRegistry::Get().First();
}

// Setting the current style again works, since the reference passed in outlasts the release of the
// old one. Null removes the style.
void CKTKMarkupType::SetTypeStyle(CKTKMarkupStyle* pStyle)
{
    if (m_pTypeStyle)
        m_pTypeStyle->Release();
    m_pTypeStyle = pStyle;
    if (m_pTypeStyle)
        m_pTypeStyle->Seal();
}

// LookupTag lends its result, so a reference is added for the caller. Null stands for both a
// non-string object and an unknown tag.
CKTKMarkupObject* CKTKMarkupType::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type))
        return nullptr;
    CKTKMarkupType* pType = LookupTag(*static_cast<CKTKMarkupString*>(pObject));
    if (pType)
        pType->AddRef();
    return pType;
}
