/*
 * Links individually stored nodes in both directions; a POSITION is simply a node's address under
 * another type. Insertions obtain their node from NewNode and single removals end in FreeNode,
 * which together keep m_nCount in step and pass storage from and to m_blocks. Nodes never move, so
 * a position stays valid until its own element is removed or the list is emptied. When the last
 * element goes, the storage blocks are released as well.
 */
#pragma once
// CList: a doubly linked list walked with POSITION values. Nodes come from
// blocks of the size given at construction.

#include "framework/CollectionsBase.h"
#include "framework/Exceptions.h"
#include "framework/Object.h"

#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
public:
    explicit CList(INT_PTR nBlockSize = 10)
        : m_blocks(nBlockSize)
    {
    }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Head and tail access on an empty list throws CInvalidArgException.
    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }
    TYPE RemoveHead();
    TYPE RemoveTail();

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(nullptr, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(nullptr, newElement); }
    void RemoveAll();

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // Return the element at the position and move it on (null at the end).
    TYPE& GetNext(POSITION& rPosition);
    const TYPE& GetNext(POSITION& rPosition) const;
    TYPE& GetPrev(POSITION& rPosition);
    const TYPE& GetPrev(POSITION& rPosition) const;

    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPosition(pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // The first match after startAfter (from the head when null), or null.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // The position of the element with that index from the head, or null.
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    // NewNode initialises this with a braced list, so the order of the members matters.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

    static POSITION ToPosition(CNode* node) { return reinterpret_cast<POSITION>(node); }
    // Only null is detected. The caller must otherwise pass the position of an element still in
    // this list.
    static CNode* FromPosition(POSITION position)
    {
        if (!position)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(position);
    }
    static CNode* NonEmpty(CNode* node)
    {
        if (!node)
            AfxThrowInvalidArgException();
        return node;
    }
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value);
    void FreeNode(CNode* node);

    afx_collections_detail::NodeBlocks<CNode> m_blocks;
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    // Raised only by NewNode, lowered by FreeNode and zeroed by RemoveAll.
    INT_PTR m_nCount = 0;
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value)
{
    void* storage = m_blocks.Take();
    try {
        // pNext comes first here, following the member order, although the parameters begin with
        // pPrev. The neighbours do not point to the new node yet; the caller links them.
        CNode* node = ::new (storage) CNode {pNext, pPrev, TYPE(value)};
        ++m_nCount;
        return node;
    } catch (...) {
        // If copying the value throws, the storage goes back to the free list. The count has not
        // been raised, so the list is unchanged.
        m_blocks.Give(storage);
        throw;
    }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* node)
{
    // The caller must have unlinked the node already, including from head and tail: RemoveAll
    // below walks from the head and would otherwise meet a destroyed node.
    node->~CNode();
    m_blocks.Give(node);
    if (--m_nCount == 0)
        RemoveAll();
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    // FreeAll returns memory without running destructors, so each node is destroyed here first.
    // Its link is read before that, while it still exists.
    for (CNode* node = m_pNodeHead; node;) {
        CNode* next = node->pNext;
        node->~CNode();
        node = next;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
    m_blocks.FreeAll();
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* old = NonEmpty(m_pNodeHead);
    // The value is taken out before FreeNode destroys the node, and possibly releases its block.
    TYPE value(std::move(old->data));
    m_pNodeHead = old->pNext;
    // Without a new head the removed node was also the tail, so both ends become null.
    if (m_pNodeHead)
        m_pNodeHead->pPrev = nullptr;
    else
        m_pNodeTail = nullptr;
    FreeNode(old);
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* old = NonEmpty(m_pNodeTail);
    TYPE value(std::move(old->data));
    m_pNodeTail = old->pPrev;
    // Mirrors RemoveHead: when no tail remains, the head is cleared too.
    if (m_pNodeTail)
        m_pNodeTail->pNext = nullptr;
    else
        m_pNodeHead = nullptr;
    FreeNode(old);
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition)
{
    CNode* node = FromPosition(rPosition);
    // The position moves on before the element is returned, so a caller that kept the old position
    // may remove that element and continue the walk.
    rPosition = ToPosition(node->pNext);
    return node->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition) const
{
    CNode* node = FromPosition(rPosition);
    rPosition = ToPosition(node->pNext);
    return node->data;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition)
{
    CNode* node = FromPosition(rPosition);
    // Stepping back from the head leaves a null position, which ends a backward walk.
    rPosition = ToPosition(node->pPrev);
    return node->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition) const
{
    CNode* node = FromPosition(rPosition);
    rPosition = ToPosition(node->pPrev);
    return node->data;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* old = FromPosition(position);
    // At either end there is no neighbour to relink, so the head or tail pointer moves instead.
    // Removing the only node takes both of these branches and leaves both pointers null.
    if (old == m_pNodeHead)
        m_pNodeHead = old->pNext;
    else
        old->pPrev->pNext = old->pNext;
    if (old == m_pNodeTail)
        m_pNodeTail = old->pPrev;
    else
        old->pNext->pPrev = old->pPrev;
    FreeNode(old);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (!position) {
        // The node is complete before any link of the list changes, so an exception in NewNode
        // leaves the list intact.
        CNode* node = NewNode(nullptr, m_pNodeHead, newElement);
        if (m_pNodeHead)
            m_pNodeHead->pPrev = node;
        else
            m_pNodeTail = node;
        m_pNodeHead = node;
        return ToPosition(node);
    }
    CNode* old = FromPosition(position);
    // old->pPrev is needed for the new node and for its left neighbour, so it is overwritten last.
    // Inserting B before C in A, C gives B the links A and C, then points A to B, and finally C
    // back to B.
    CNode* node = NewNode(old->pPrev, old, newElement);
    if (old->pPrev)
        old->pPrev->pNext = node;
    else
        m_pNodeHead = node;
    old->pPrev = node;
    return ToPosition(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (!position) {
        CNode* node = NewNode(m_pNodeTail, nullptr, newElement);
        if (m_pNodeTail)
            m_pNodeTail->pNext = node;
        else
            m_pNodeHead = node;
        m_pNodeTail = node;
        return ToPosition(node);
    }
    CNode* old = FromPosition(position);
    // The mirror image of InsertBefore: old->pNext is replaced only after the right neighbour has
    // been linked to the new node.
    CNode* node = NewNode(old, old->pNext, newElement);
    if (old->pNext)
        old->pNext->pPrev = node;
    else
        m_pNodeTail = node;
    old->pNext = node;
    return ToPosition(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The search begins behind startAfter, so passing in the previous result finds the next match
    // instead of the same one again.
    CNode* node = startAfter ? FromPosition(startAfter)->pNext : m_pNodeHead;
    for (; node; node = node->pNext) {
        // Compares with the == of the element type unless CompareElements is specialised for it.
        if (CompareElements<TYPE>(&node->data, &searchValue))
            return ToPosition(node);
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    // Walks from the head, so the cost grows with the index: index 2 follows pNext twice. The
    // range check above guarantees that the node exists.
    CNode* node = m_pNodeHead;
    while (nIndex--)
        node = node->pNext;
    return ToPosition(node);
}
