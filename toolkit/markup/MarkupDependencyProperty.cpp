/*
 * Keeps the process-wide table that maps a name and an owner type to a dependency property.
 * Register and RegisterAttached make a record and pass it to RegisterCommon, which fills it in,
 * gives it a slot unless it is an event, and enters it; AddOwner enters the same record again
 * under another type. FindProperty walks from a type up through its bases until an entry matches.
 * One registry object holds both the entries and the slot counter, and each entry owns one
 * reference to its property.
 */
#include "toolkit/markup/MarkupDependencyProperty.h"

#include "toolkit/markup/MarkupType.h"

#include <cwchar>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

// A property is entered under its name and the type that owns it there;
// names compare case-sensitively, owner types by identity.
struct PropertyKey {
    // A view, not a copy: the characters passed at registration must stay valid for as long as the
    // registry does.
    std::wstring_view name;
    const CKTKMarkupType* pOwnerType;

    bool operator==(const PropertyKey& other) const = default;
};

struct PropertyKeyHash {
    size_t operator()(const PropertyKey& key) const
    {
        // Hashes the characters, not their address, in step with the comparison above, so a name
        // held in another buffer finds the same entry.
        return std::hash<std::wstring_view>()(key.name) ^ std::hash<const void*>()(key.pOwnerType);
    }
};

// The process-wide property registry, made on first use and destroyed at
// exit, releasing every property it holds.
class PropertyRegistry {
public:
    static PropertyRegistry& Get()
    {
        static PropertyRegistry registry;
        return registry;
    }

    ~PropertyRegistry()
    {
        // A property entered under three types is released three times, which matches one
        // reference per entry.
        for (auto& entry : m_properties)
            entry.second->Release();
    }

    // Takes the property's reference; an entry of the same key is replaced.
    void Enter(const PropertyKey& key, CKTKMarkupDependencyProperty* pProperty)
    {
        // An existing entry is left alone by try_emplace, so the old property is released before
        // its pointer is overwritten; the key, and the characters it views, stay those of the
        // first entry.
        auto [entry, added] = m_properties.try_emplace(key, pProperty);
        if (!added) {
            entry->second->Release();
            entry->second = pProperty;
        }
    }

    CKTKMarkupDependencyProperty* Find(const PropertyKey& key) const
    {
        const auto found = m_properties.find(key);
        return found == m_properties.end() ? nullptr : found->second;
    }

    // The counter is both the next free index and the count: the first property gets 0 and the
    // count becomes 1. Replacing an entry gives no slot back.
    int NextIndex() { return m_nIndexedCount++; }
    int GetIndexedCount() const { return m_nIndexedCount; }

private:
    PropertyRegistry() = default;

    std::unordered_map<PropertyKey, CKTKMarkupDependencyProperty*, PropertyKeyHash> m_properties;
    int m_nIndexedCount = 0;
};

} // namespace

CKTKMarkupPropertyMetadata::CKTKMarkupPropertyMetadata(CKTKMarkupObject* pDefaultValue, DWORD dwFlags)
    : CKTKMarkupPropertyMetadata(pDefaultValue, nullptr, nullptr, dwFlags)
{
}

CKTKMarkupPropertyMetadata::CKTKMarkupPropertyMetadata(CKTKMarkupObject* pDefaultValue,
                                                       PropertyConverter pfnConverter, DWORD dwFlags)
    : CKTKMarkupPropertyMetadata(pDefaultValue, pfnConverter, nullptr, dwFlags)
{
}

CKTKMarkupPropertyMetadata::CKTKMarkupPropertyMetadata(CKTKMarkupObject* pDefaultValue,
                                                       PropertyConverter pfnConverter,
                                                       PropertyChangedCallback pfnPropertyChanged, DWORD dwFlags)
    : m_pDefaultValue(pDefaultValue), m_pfnConverter(pfnConverter), m_pfnPropertyChanged(pfnPropertyChanged),
      m_dwFlags(dwFlags)
{
}

CKTKMarkupPropertyMetadata::CKTKMarkupPropertyMetadata(CKTKMarkupObject* pDefaultValue,
                                                       PropertyChangedCallback pfnPropertyChanged, DWORD dwFlags)
    : CKTKMarkupPropertyMetadata(pDefaultValue, nullptr, pfnPropertyChanged, dwFlags)
{
}

CKTKMarkupPropertyMetadata::~CKTKMarkupPropertyMetadata()
{
    if (m_pDefaultValue)
        m_pDefaultValue->Release();
}

CKTKMarkupDependencyProperty::~CKTKMarkupDependencyProperty()
{
    delete m_pMetadata;
}

CKTKMarkupDependencyProperty* CKTKMarkupDependencyProperty::Register(LPCWSTR lpszName,
                                                                     CKTKMarkupType* pPropertyType,
                                                                     CKTKMarkupType* pOwnerType,
                                                                     CKTKMarkupPropertyMetadata* pMetadata)
{
    return RegisterCommon(new CKTKMarkupDependencyProperty, lpszName, pPropertyType, pOwnerType, pMetadata, FALSE);
}

CKTKMarkupDependencyProperty* CKTKMarkupDependencyProperty::RegisterAttached(LPCWSTR lpszName,
                                                                             CKTKMarkupType* pPropertyType,
                                                                             CKTKMarkupType* pOwnerType,
                                                                             CKTKMarkupPropertyMetadata* pMetadata)
{
    return RegisterCommon(new CKTKMarkupDependencyProperty, lpszName, pPropertyType, pOwnerType, pMetadata, TRUE);
}

CKTKMarkupDependencyProperty* CKTKMarkupDependencyProperty::RegisterCommon(
    CKTKMarkupDependencyProperty* pProperty, LPCWSTR lpszName, CKTKMarkupType* pPropertyType,
    CKTKMarkupType* pOwnerType, CKTKMarkupPropertyMetadata* pMetadata, BOOL bAttached)
{
    PropertyRegistry& registry = PropertyRegistry::Get();
    pProperty->m_lpszName = lpszName;
    pProperty->m_pPropertyType = pPropertyType;
    pProperty->m_pOwnerType = pOwnerType;
    pProperty->m_bAttached = bAttached;
    // IsEvent is virtual, so a record of a derived event type answers for itself here and keeps
    // index -1.
    if (!pProperty->IsEvent())
        pProperty->m_nIndex = registry.NextIndex();
    registry.Enter({lpszName, pOwnerType}, pProperty);
    pProperty->m_pMetadata = pMetadata;
    return pProperty;
}

CKTKMarkupDependencyProperty* CKTKMarkupDependencyProperty::AddOwner(CKTKMarkupType* pOwnerType)
{
    // The new entry needs its own reference, taken before Enter: if the type already has this
    // property under the name, Enter releases it once before storing it again.
    AddRef();
    PropertyRegistry::Get().Enter({m_lpszName, pOwnerType}, this);
    return this;
}

CKTKMarkupDependencyProperty* CKTKMarkupDependencyProperty::FindProperty(CKTKMarkupType* pType, LPCWSTR lpszName)
{
    return lpszName ? FindProperty(pType, lpszName, static_cast<int>(wcslen(lpszName))) : nullptr;
}

CKTKMarkupDependencyProperty* CKTKMarkupDependencyProperty::FindProperty(CKTKMarkupType* pType, LPCWSTR lpszName,
                                                                         int nLength)
{
    if (!pType || !lpszName)
        return nullptr;
    std::wstring_view name(lpszName, nLength);
    // Only the view is shortened, so "x:Name" is looked up as "Name" without a copy.
    if (name.starts_with(L"x:"))
        name.remove_prefix(2);
    const PropertyRegistry& registry = PropertyRegistry::Get();
    // The nearest type wins: a name entered on both a type and its base gives the type's own
    // property.
    for (const CKTKMarkupType* pOwner = pType; pOwner; pOwner = pOwner->GetBaseType()) {
        if (CKTKMarkupDependencyProperty* pProperty = registry.Find({name, pOwner}))
            return pProperty;
    }
    return nullptr;
}

// Grows with each registration that is not an event, so a table sized by an earlier answer has no
// slot for properties registered later.
int CKTKMarkupDependencyProperty::GetIndexedPropertyCount()
{
    return PropertyRegistry::Get().GetIndexedCount();
}
