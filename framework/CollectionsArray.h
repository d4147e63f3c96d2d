/*
 * Keeps the elements in one raw memory block in which only the first m_nSize slots hold
 * constructed objects; the slots from there up to m_nMaxSize are bare storage. SetSize does the
 * growing for SetAtGrow, Add, Append, Copy and InsertAt, and calls Reallocate when the capacity is
 * too small. A reallocation moves the elements, so pointers and references obtained earlier from
 * GetData or the accessors no longer hold after it.
 */
#pragma once
// CArray: a growable array whose elements stay in one block (GetData), with
// the framework's growth rule, and its common instances.

#include "framework/CollectionsBase.h"
#include "framework/Exceptions.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

// TYPE is what is stored and ARG_TYPE is how an element is passed in. Growing needs a TYPE that
// can be value-initialised and moved.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override { Release(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // New elements are value-initialised (zero for plain structures). A
    // grow-by of -1 keeps the current one; 0 grows by an eighth of the size,
    // at least 4 and at most 1024 elements. A size of 0 frees the block.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    // Indexes outside the array throw CInvalidArgException.
    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[Checked(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // The element may be one of this array's own.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

private:
    INT_PTR Checked(INT_PTR nIndex) const
    {
        // The upper bound is the size, not the capacity, so an empty array rejects index 0 too.
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    void Reallocate(INT_PTR nNewMax);
    void Release();

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    // Slots allocated, never below m_nSize.
    INT_PTR m_nMaxSize = 0;
    // 0 selects the size-based step in SetSize. Release leaves this value alone, so a chosen step
    // outlives RemoveAll.
    INT_PTR m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Release()
{
    // The block comes from plain operator new, so the elements must be destroyed explicitly before
    // the memory is returned.
    std::destroy_n(m_pData, m_nSize);
    ::operator delete(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    // nNewMax must be at least m_nSize, because all live elements move over. The new block is
    // obtained before the old one is touched, so a failed allocation leaves the elements where
    // they were.
    TYPE* newData = static_cast<TYPE*>(::operator new(sizeof(TYPE) * static_cast<size_t>(nNewMax)));
    std::uninitialized_move_n(m_pData, m_nSize, newData);
    std::destroy_n(m_pData, m_nSize);
    ::operator delete(m_pData);
    m_pData = newData;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0) {
        Release();
        return;
    }
    if (nNewSize > m_nMaxSize) {
        INT_PTR nNewMax = nNewSize;
        // A first block is made exactly as large as requested, unless m_nGrowBy is larger.
        if (m_pData == nullptr) {
            if (m_nGrowBy > nNewMax)
                nNewMax = m_nGrowBy;
        } else {
            INT_PTR growBy = m_nGrowBy;
            if (growBy == 0) {
                // With 100 elements in a full block of 100 the step is 100 / 8 = 12, so a request
                // for 101 allocates 112. With 1 element in a block of 1 the step is raised to 4,
                // giving 5.
                growBy = m_nSize / 8;
                growBy = growBy < 4 ? 4 : (growBy > 1024 ? 1024 : growBy);
            }
            if (nNewMax < m_nMaxSize + growBy)
                nNewMax = m_nMaxSize + growBy;
        }
        Reallocate(nNewMax);
    }
    if (nNewSize > m_nSize) {
        // These slots are raw memory, so objects are constructed in place rather than assigned.
        for (INT_PTR i = m_nSize; i < nNewSize; ++i)
            ::new (static_cast<void*>(m_pData + i)) TYPE();
    } else {
        // Shrinking to a size above 0 keeps the capacity; FreeExtra gives it back.
        std::destroy_n(m_pData + nNewSize, m_nSize - nNewSize);
    }
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    if (m_nSize == 0) {
        Release();
        return;
    }
    Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex >= m_nSize) {
        // Growing may move the block the element lives in.
        TYPE value(newElement);
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(value);
        return;
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    if (this == &src)
        AfxThrowInvalidArgException();
    INT_PTR nOldSize = m_nSize;
    // SetSize leaves constructed objects in the new slots, which is why the loop can assign to
    // them.
    SetSize(m_nSize + src.m_nSize);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    // Elements that remain are overwritten by assignment, and an empty source frees this array's
    // block.
    SetSize(src.m_nSize);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    // Copied first, since newElement may refer to an element that SetSize or the shift below
    // moves.
    TYPE value(newElement);
    if (nIndex >= m_nSize) {
        // Inserting past the end grows the array up to the new elements.
        SetSize(nIndex + nCount, -1);
    } else {
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        // Inserting 2 elements at index 1 of 5 grows the size to 7 and moves elements 1..4 to
        // 3..6. The ranges overlap, so the move runs from the back to avoid overwriting elements
        // not yet moved.
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (pNewArray == nullptr || pNewArray == this || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray->m_nSize == 0)
        return;
    // Opens the whole gap with a single shift, filled with copies of the source's first element.
    // That one is then in place, so the loop starts at 1.
    InsertAt(nStartIndex, pNewArray->m_pData[0], pNewArray->m_nSize);
    for (INT_PTR i = 1; i < pNewArray->m_nSize; ++i)
        m_pData[nStartIndex + i] = pNewArray->m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    INT_PTR nUpperBound = nIndex + nCount;
    if (nIndex < 0 || nCount < 0 || nUpperBound > m_nSize)
        AfxThrowInvalidArgException();
    // Removing 2 elements at index 1 of 6 moves elements 3..5 down to 1..3, then destroys the
    // leftover slots 4 and 5. The capacity stays, even when nothing is left.
    std::move(m_pData + nUpperBound, m_pData + m_nSize, m_pData + nIndex);
    std::destroy_n(m_pData + m_nSize - nCount, nCount);
    m_nSize -= nCount;
}

// These two overloads hide the inherited Add, so both argument forms are declared here and
// forwarded to it.
class CStringArray : public CArray<CString, const CString&> {
public:
    INT_PTR Add(LPCTSTR newElement) { return CArray::Add(CString(newElement)); }
    INT_PTR Add(const CString& newElement) { return CArray::Add(newElement); }
};

// Holds the pointers only: removing an entry does not delete what it points to.
class CPtrArray : public CArray<void*, void*> {};

class CDWordArray : public CArray<DWORD, DWORD> {};
