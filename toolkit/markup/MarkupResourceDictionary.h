#pragma once
// CKTKMarkupResourceDictionary: shared objects (brushes, styles) stored
// under keys and found by key along the logical tree. Keys compare with
// IsEqual: strings by text, types and system colour keys by identity.

#include "toolkit/markup/MarkupObject.h"

#include <unordered_map>

class CKTKMarkupResourceDictionary : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupResourceDictionary)

public:
    CKTKMarkupResourceDictionary() = default;
    ~CKTKMarkupResourceDictionary() override;

    // Adds the object under its key; raises an error without a key or for
    // a key already used.
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;

    // Takes both references; an entry with an equal key is replaced.
    void Add(CKTKMarkupObject* pKey, CKTKMarkupObject* pValue);
    // The value under an equal key (borrowed), or null.
    CKTKMarkupObject* Lookup(const CKTKMarkupObject* pKey) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // The object's "Key", or for a style without one its "TargetType"
    // (borrowed); null when it has neither.
    static CKTKMarkupObject* GetKey(const CKTKMarkupObject* pObject);
    // The resource under the key as seen from the object: a dictionary's
    // own entry, else the "Resources" and the style of the object and of
    // each of its ancestors in turn, stopping after a style (borrowed).
    static CKTKMarkupObject* FindResource(const CKTKMarkupObject* pObject, const CKTKMarkupObject* pKey);

private:
    struct KeyHash {
        size_t operator()(const CKTKMarkupObject* pKey) const { return pKey->GetHashCode(); }
    };
    struct KeyEqual {
        bool operator()(const CKTKMarkupObject* pStored, const CKTKMarkupObject* pKey) const
        {
            return pStored->IsEqual(pKey);
        }
    };

    std::unordered_map<const CKTKMarkupObject*, CKTKMarkupObject*, KeyHash, KeyEqual> m_entries;
};
