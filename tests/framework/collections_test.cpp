/*
 * Checks the map, array and list templates and their ready-made variants. For maps the order of
 * iteration is part of what is tested: it follows from the hash, the table size and the insertion
 * order, and Walk and Keys collect it for comparison. The array tests cover growth, zero-filled
 * elements and refused indexes. The list tests follow positions through insertion and removal.
 */
#include "framework/Collections.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// GetNextAssoc fills key and value and moves pos on, setting it to null after the last entry. An
// empty map starts with null and gives an empty result.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
std::vector<std::pair<KEY, VALUE>> Walk(const CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& map)
{
    std::vector<std::pair<KEY, VALUE>> order;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        KEY key {};
        VALUE value {};
        map.GetNextAssoc(pos, key, value);
        order.emplace_back(key, value);
    }
    return order;
}

std::vector<UINT> Keys(const CMap<UINT, UINT, int, int>& map)
{
    std::vector<UINT> keys;
    for (const auto& entry : Walk(map))
        keys.push_back(entry.first);
    return keys;
}

TEST(MapTest, IteratesBucketsAscendingAndNewestFirstWithinABucket)
{
    // Default table of 17 buckets; an integer key goes to (key >> 4) % 17.
    struct Case {
        const char* name;
        std::vector<UINT> inserted;
        std::vector<UINT> visited;
    };
    const Case cases[] = {
        // buckets 3, 1, 2: ascending bucket order, not insertion order
        {"separate buckets", {0x30, 0x10, 0x20}, {0x10, 0x20, 0x30}},
        // 1, 2, 3 share bucket 0: newest first
        {"one bucket", {1, 2, 3}, {3, 2, 1}},
        // 0x110 >> 4 == 17 wraps round to bucket 0 with 5; 0x25 sits in bucket 2
        {"wrapped and mixed", {0x25, 5, 0x110, 0x1F}, {0x110, 5, 0x1F, 0x25}},
        // bucket 16 is the last one
        {"last bucket", {0x100, 0x0F}, {0x0F, 0x100}},
    };
    for (const Case& c : cases) {
        CMap<UINT, UINT, int, int> map;
        // The index operator adds a missing key, so each distinct key creates one entry.
        for (UINT key : c.inserted)
            map[key] = static_cast<int>(key) * 10;
        EXPECT_EQ(Keys(map), c.visited) << c.name;
        EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(c.inserted.size())) << c.name;
    }
}

TEST(MapTest, ReplacingKeepsThePlaceAndRemovingKeepsTheRest)
{
    CMap<UINT, UINT, int, int> map;
    // Keys 1, 2 and 3 share bucket 0, while 0x20 goes to bucket 2 and is visited last.
    for (UINT key : {1u, 2u, 3u, 0x20u})
        map.SetAt(key, 1);
    map.SetAt(2, 99); // an existing key keeps its place in the bucket
    EXPECT_EQ(Keys(map), (std::vector<UINT> {3, 2, 1, 0x20}));

    EXPECT_TRUE(map.RemoveKey(2));
    EXPECT_FALSE(map.RemoveKey(2));
    EXPECT_EQ(Keys(map), (std::vector<UINT> {3, 1, 0x20}));

    int value = 0;
    EXPECT_TRUE(map.Lookup(0x20, value));
    EXPECT_EQ(value, 1);
    // Also checks that the removed key is gone while its neighbours in the bucket stay reachable.
    EXPECT_FALSE(map.Lookup(2, value));

    for (UINT key : {3u, 1u, 0x20u})
        map.RemoveKey(key);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map[7] = 70; // usable again after emptying
    EXPECT_EQ(Keys(map), (std::vector<UINT> {7}));
}

TEST(MapTest, TableSizeChangesTheOrder)
{
    CMap<UINT, UINT, int, int> map;
    // The size has to be set while the map is empty; the attempt on the filled map below is
    // refused and leaves the three entries in place.
    map.InitHashTable(199);
    EXPECT_EQ(map.GetHashTableSize(), 199u);
    // (key >> 4) % 199: 0x1000 -> 256 % 199 = 57, 0x400 -> 64, 0x10 -> 1
    for (UINT key : {0x400u, 0x1000u, 0x10u})
        map[key] = 0;
    EXPECT_EQ(Keys(map), (std::vector<UINT> {0x10, 0x1000, 0x400}));

    // Resizing a filled table would lose its entries.
    EXPECT_THROW(map.InitHashTable(17), CException*);
    EXPECT_EQ(map.GetCount(), 3);
}

// Numbers and handles are shifted right by 4 bits. Text is folded character by character as hash *
// 33 + character, so "ab" gives 97 * 33 + 98 = 3299.
TEST(MapTest, HashKeyForms)
{
    EXPECT_EQ(HashKey<UINT>(0x1234), 0x123u);
    EXPECT_EQ(HashKey<int>(-1), 0x0FFFFFFFu); // widened to 32 bits first
    EXPECT_EQ(HashKey<short>(-16), 0x0FFFFFFFu);
    // The shift is done on the full 64 bits and the result then cut to 32. Cutting first would
    // lose the leading 1.
    EXPECT_EQ(HashKey<ULONGLONG>(0x123456789ull), 0x12345678u);
    EXPECT_EQ(HashKey<HWND>(reinterpret_cast<HWND>(0x12340)), 0x1234u);
    EXPECT_EQ(HashKey<LPCTSTR>(L"ab"), 97u * 33 + 98);
    // With a signed char, B0 would be negative and give a different hash.
    EXPECT_EQ(HashKey<LPCSTR>("\xB0"), 0xB0u); // bytes count unsigned
}

TEST(MapTest, StringToPtrHashesTheText)
{
    CMapStringToPtr map;
    int a = 0;
    int b = 0;
    // "b" = 98 -> bucket 13, "a" = 97 -> bucket 12, "ab" = 3299 -> bucket 1
    map.SetAt(L"b", &b);
    map.SetAt(L"a", &a);
    // A null value is still an entry, so "ab" appears in the walk.
    map[L"ab"] = nullptr;

    std::vector<std::wstring> names;
    for (const auto& entry : Walk(map))
        names.push_back(entry.first.GetString());
    EXPECT_EQ(names, (std::vector<std::wstring> {L"ab", L"a", L"b"}));

    void* found = nullptr;
    EXPECT_TRUE(map.Lookup(L"a", found));
    EXPECT_EQ(found, &a);
    EXPECT_FALSE(map.Lookup(L"A", found));
}

TEST(ArrayTest, GrowsAndKeepsElements)
{
    CArray<CString, const CString&> names;
    // Growing by just two elements at a time makes the 40 additions move the block again and
    // again.
    names.SetSize(0, 2);
    for (int i = 0; i < 40; ++i) {
        CString name;
        name.Format(L"item %d", i);
        EXPECT_EQ(names.Add(name), i);
    }
    ASSERT_EQ(names.GetSize(), 40);
    EXPECT_EQ(names[0], L"item 0");
    EXPECT_EQ(names.GetAt(39), L"item 39");

    // Adding an element of the array itself survives the block moving.
    CArray<CString, const CString&> copies;
    // Below, copies[0] is a reference into the very block that Add may have to replace, so its
    // text must be copied before the old block goes.
    copies.Add(L"self");
    for (int i = 0; i < 20; ++i)
        copies.Add(copies[0]);
    EXPECT_EQ(copies[20], L"self");
}

TEST(ArrayTest, InsertRemoveAndBounds)
{
    CDWordArray values;
    for (DWORD v : {1u, 2u, 3u, 4u})
        values.Add(v);
    // Gives 1 9 9 2 3 4; removing index 4 then takes out the 3.
    values.InsertAt(1, 9, 2);
    values.RemoveAt(4, 1);
    std::vector<DWORD> seen(values.GetData(), values.GetData() + values.GetSize());
    EXPECT_EQ(seen, (std::vector<DWORD> {1, 9, 9, 2, 4}));

    // The size goes from 5 to 8: indexes 5 and 6 form the gap and 7 holds the new value.
    values.InsertAt(7, 5); // past the end: the gap is zero-filled
    seen.assign(values.GetData(), values.GetData() + values.GetSize());
    EXPECT_EQ(seen, (std::vector<DWORD> {1, 9, 9, 2, 4, 0, 0, 5}));

    EXPECT_THROW(values.GetAt(8), CException*);
    EXPECT_THROW(values.GetAt(-1), CException*);
    // Indexes 6 to 8 are asked for but the last is 7, so the whole call is refused and nothing is
    // removed.
    EXPECT_THROW(values.RemoveAt(6, 3), CException*);
    EXPECT_EQ(values.GetSize(), 8);

    values.SetSize(2);
    EXPECT_EQ(values.GetUpperBound(), 1);
    // Index 3 held a 2 before the array shrank; that old value must not come back.
    values.SetSize(4); // grown elements are zero again
    EXPECT_EQ(values[3], 0u);
    values.RemoveAll();
    EXPECT_TRUE(values.IsEmpty());
    EXPECT_EQ(values.GetData(), nullptr);
}

TEST(ArrayTest, PlainStructuresStartZeroed)
{
    // Has no constructor of its own, so the zeros checked below must come from the array.
    struct Info {
        int id;
        double scale;
        char name[8];
    };
    CArray<Info, Info&> infos;
    infos.SetSize(3);
    EXPECT_EQ(infos[2].id, 0);
    EXPECT_EQ(infos[2].scale, 0.0);
    EXPECT_EQ(infos[2].name[7], '\0');
}

TEST(ArrayTest, StringAndPointerArrays)
{
    CStringArray texts;
    texts.Add(L"one");
    texts.Add(CString(L"two"));
    CStringArray more;
    more.Add(L"three");
    // Append returns the index of the first added element, which is the old size.
    EXPECT_EQ(texts.Append(more), 2);
    EXPECT_EQ(texts[2], L"three");

    int marker = 0;
    CPtrArray pointers;
    // Setting index 3 of an empty array makes four elements, with nulls before it.
    pointers.SetAtGrow(3, &marker);
    EXPECT_EQ(pointers.GetSize(), 4);
    EXPECT_EQ(pointers[0], nullptr);
    EXPECT_EQ(pointers[3], &marker);
}

struct Record {
    int x;
    int y;
    // Find compares through this operator, so both x and y must match.
    bool operator==(const Record& other) const { return x == other.x && y == other.y; }
};

std::vector<int> Xs(const CList<Record, Record&>& list)
{
    std::vector<int> xs;
    // GetNext returns the element at pos and then moves pos on, so the loop ends once the last
    // element has been delivered.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        xs.push_back(list.GetNext(pos).x);
    return xs;
}

TEST(ListTest, PositionsWalkBothWays)
{
    // With three nodes to a block, the eight elements need more than one block.
    CList<Record, Record&> list(3); // several node blocks
    for (int i = 1; i <= 7; ++i) {
        Record r {i, -i};
        list.AddTail(r);
    }
    Record zero {0, 0};
    list.AddHead(zero);
    EXPECT_EQ(Xs(list), (std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7}));

    std::vector<int> backwards;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backwards.push_back(list.GetPrev(pos).x);
    EXPECT_EQ(backwards, (std::vector<int> {7, 6, 5, 4, 3, 2, 1, 0}));

    // The index counts from zero, so 3 is the element with x = 3, and 8 is one past the last.
    POSITION third = list.FindIndex(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(list.GetAt(third).x, 3);
    EXPECT_EQ(list.FindIndex(8), nullptr);

    Record four {4, -4};
    POSITION found = list.Find(four);
    ASSERT_NE(found, nullptr);
    Record before {40, 0};
    Record after {41, 0};
    // Inserting and removing neighbours leaves other positions valid: found and third are both
    // used after the list has changed.
    list.InsertBefore(found, before);
    list.InsertAfter(found, after);
    list.RemoveAt(third);
    // The search starts after the given position, so the match at found itself is not returned
    // again.
    EXPECT_EQ(list.Find(four, found), nullptr); // nothing further matches
    EXPECT_EQ(Xs(list), (std::vector<int> {0, 1, 2, 40, 4, 41, 5, 6, 7}));
}

TEST(ListTest, HeadAndTailRemoval)
{
    // Elements are stored as CString but passed in as LPCTSTR, so literals can be added and
    // searched for directly.
    CList<CString, LPCTSTR> list;
    list.AddTail(L"b");
    list.AddHead(L"a");
    list.AddTail(L"c");
    EXPECT_EQ(list.GetHead(), L"a");
    EXPECT_EQ(list.GetTail(), L"c");
    EXPECT_EQ(list.RemoveTail(), L"c");
    EXPECT_EQ(list.RemoveHead(), L"a");
    // The last element is head and tail at once, so removing it has to clear both ends.
    EXPECT_EQ(list.RemoveHead(), L"b");
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_THROW(list.RemoveHead(), CException*);

    list.AddTail(L"again"); // storage is rebuilt after emptying
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_NE(list.Find(L"again"), nullptr);
}

} // namespace
