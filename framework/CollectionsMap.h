#pragma once
// CMap: the framework's hash map, with its observable order. Keys hash with
// HashKey (integers and handles: the value shifted right by 4; texts:
// hash * 33 + character); a key goes to bucket hash % table size (17 unless
// InitHashTable says otherwise). Iteration visits the buckets in ascending
// order and, within a bucket, the most recently added key first.

#include "framework/CollectionsBase.h"
#include "framework/Exceptions.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <new>
#include <type_traits>

// Key types of their own get an explicit specialisation of this template.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key)
{
    using Key = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
    if constexpr (std::is_pointer_v<Key>) {
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    } else if constexpr (std::is_enum_v<Key> || std::is_integral_v<Key>) {
        // Narrow keys widen to 32 bits first (sign-extended), as the
        // framework always did; 64-bit keys keep their upper bits.
        if constexpr (sizeof(Key) <= sizeof(DWORD))
            return static_cast<UINT>(static_cast<DWORD>(key)) >> 4;
        else
            return static_cast<UINT>(static_cast<ULONGLONG>(key) >> 4);
    } else {
        static_assert(std::is_pointer_v<Key>, "HashKey needs a specialisation for this key type");
        return 0;
    }
}

template <>
inline UINT HashKey<LPCWSTR>(LPCWSTR key)
{
    UINT nHash = 0;
    while (*key)
        nHash = (nHash << 5) + nHash + static_cast<UINT>(*key++);
    return nHash;
}

template <>
inline UINT HashKey<LPCSTR>(LPCSTR key)
{
    UINT nHash = 0;
    while (*key)
        nHash = (nHash << 5) + nHash + static_cast<BYTE>(*key++);
    return nHash;
}

template <>
inline UINT HashKey<const CString&>(const CString& key)
{
    return HashKey<LPCWSTR>(key.GetString());
}

template <>
inline UINT HashKey<CString>(CString key)
{
    return HashKey<LPCWSTR>(key.GetString());
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    explicit CMap(INT_PTR nBlockSize = 10)
        : m_blocks(nBlockSize)
    {
    }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // The value of the key, added (value-initialised) when missing.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Null for an empty map. GetNextAssoc returns the entry at the position
    // and moves on; the position is null after the last one.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    // Sets the bucket count; only on an empty map (CInvalidArgException
    // otherwise, and for a size of 0). The table is made now or with the
    // first entry.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);
    UINT GetHashTableSize() const { return m_nHashTableSize; }

private:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;

    afx_collections_detail::NodeBlocks<CAssoc> m_blocks;
    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (nHashSize == 0 || m_nCount != 0)
        AfxThrowInvalidArgException();
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    if (bAllocNow)
        m_pHashTable = new CAssoc*[nHashSize]();
    m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable) {
        for (UINT bucket = 0; bucket < m_nHashTableSize; ++bucket) {
            for (CAssoc* assoc = m_pHashTable[bucket]; assoc;) {
                CAssoc* next = assoc->pNext;
                assoc->~CAssoc();
                assoc = next;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
    m_blocks.FreeAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const
{
    nHashValue = HashKey<ARG_KEY>(key);
    nHashBucket = nHashValue % m_nHashTableSize;
    if (!m_pHashTable)
        return nullptr;
    for (CAssoc* assoc = m_pHashTable[nHashBucket]; assoc; assoc = assoc->pNext) {
        if (assoc->nHashValue == nHashValue && CompareElements(&assoc->key, &key))
            return assoc;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT nHashBucket = 0;
    UINT nHashValue = 0;
    CAssoc* assoc = GetAssocAt(key, nHashBucket, nHashValue);
    if (!assoc)
        return FALSE;
    rValue = assoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHashBucket = 0;
    UINT nHashValue = 0;
    if (CAssoc* assoc = GetAssocAt(key, nHashBucket, nHashValue))
        return assoc->value;

    if (!m_pHashTable)
        m_pHashTable = new CAssoc*[m_nHashTableSize]();
    void* storage = m_blocks.Take();
    CAssoc* assoc;
    try {
        assoc = ::new (storage) CAssoc {m_pHashTable[nHashBucket], nHashValue, KEY(key), VALUE()};
    } catch (...) {
        m_blocks.Give(storage);
        throw;
    }
    m_pHashTable[nHashBucket] = assoc;
    ++m_nCount;
    return assoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (!m_pHashTable)
        return FALSE;
    UINT nHashValue = HashKey<ARG_KEY>(key);
    CAssoc** link = &m_pHashTable[nHashValue % m_nHashTableSize];
    for (CAssoc* assoc = *link; assoc; assoc = assoc->pNext) {
        if (assoc->nHashValue == nHashValue && CompareElements(&assoc->key, &key)) {
            *link = assoc->pNext;
            assoc->~CAssoc();
            m_blocks.Give(assoc);
            if (--m_nCount == 0)
                RemoveAll();
            return TRUE;
        }
        link = &assoc->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    if (!rNextPosition || !m_pHashTable)
        AfxThrowInvalidArgException();
    CAssoc* current = reinterpret_cast<CAssoc*>(rNextPosition);
    if (rNextPosition == BEFORE_START_POSITION) {
        current = nullptr;
        for (UINT bucket = 0; bucket < m_nHashTableSize && !current; ++bucket)
            current = m_pHashTable[bucket];
        if (!current)
            AfxThrowInvalidArgException();
    }
    CAssoc* next = current->pNext;
    for (UINT bucket = current->nHashValue % m_nHashTableSize + 1; !next && bucket < m_nHashTableSize; ++bucket)
        next = m_pHashTable[bucket];
    rNextPosition = reinterpret_cast<POSITION>(next);
    rKey = current->key;
    rValue = current->value;
}

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap::CMap;
};
