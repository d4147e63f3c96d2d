#pragma once
// What the framework's collections share: the iteration position and the
// element comparison that lists and maps search with.

#include <windows.h>

#include <new>

struct __POSITION {};
typedef __POSITION* POSITION;

// The position GetStartPosition hands out before the first element is found.
#define BEFORE_START_POSITION ((POSITION)-1L)

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

namespace afx_collections_detail {

// Node storage of lists and maps: nodes are carved from blocks of a fixed
// count, freed nodes are reused, and the blocks are returned only when the
// collection is emptied (FreeAll).
template <class Node>
class NodeBlocks {
public:
    explicit NodeBlocks(INT_PTR blockSize)
        : m_blockSize(blockSize > 0 ? blockSize : 10)
    {
    }
    ~NodeBlocks() { FreeAll(); }
    NodeBlocks(const NodeBlocks&) = delete;
    NodeBlocks& operator=(const NodeBlocks&) = delete;

    // Raw storage for one node; the caller constructs it.
    void* Take()
    {
        if (!m_free)
            AddBlock();
        Cell* cell = m_free;
        m_free = cell->next;
        return cell->storage;
    }

    // Storage of a node the caller has destroyed.
    void Give(void* storage)
    {
        Cell* cell = reinterpret_cast<Cell*>(storage);
        cell->next = m_free;
        m_free = cell;
    }

    void FreeAll()
    {
        while (m_blocks) {
            Block* next = m_blocks->next;
            ::operator delete(m_blocks);
            m_blocks = next;
        }
        m_free = nullptr;
    }

private:
    union Cell {
        Cell* next;
        alignas(Node) unsigned char storage[sizeof(Node)];
    };
    struct alignas(Cell) Block {
        Block* next;
    };

    void AddBlock()
    {
        void* memory = ::operator new(sizeof(Block) + sizeof(Cell) * static_cast<size_t>(m_blockSize));
        Block* block = static_cast<Block*>(memory);
        block->next = m_blocks;
        m_blocks = block;
        Cell* cells = reinterpret_cast<Cell*>(block + 1);
        for (INT_PTR i = m_blockSize - 1; i >= 0; --i) {
            cells[i].next = m_free;
            m_free = &cells[i];
        }
    }

    INT_PTR m_blockSize;
    Block* m_blocks = nullptr;
    Cell* m_free = nullptr;
};

} // namespace afx_collections_detail
