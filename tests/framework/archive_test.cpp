/*
 * Pins down the byte format that CArchive writes and checks that the same bytes load back, with a
 * memory file in place of a disk file. Store runs a writing callback on a fresh archive and
 * returns the bytes produced; Load runs a reading callback over given bytes. A test can therefore
 * compare the stored form byte by byte, feed it back, or feed hand-made damaged data. The small
 * CObject classes supply the schema and storability cases, and ArchiveCause yields the exception
 * cause that failing calls are compared with.
 */
#include "ArchiveCause.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A serialisable class of the archive's own kind: versionable schema 3.
class CPointRecord : public CObject {
    // Pairs with IMPLEMENT_SERIAL below. Together they supply the runtime class and the typed
    // extraction operator that "ar >> partner" in Serialize relies on.
    DECLARE_SERIAL(CPointRecord)

public:
    LONG x = 0;
    LONG y = 0;
    CPointRecord* partner = nullptr;
    UINT loadedSchema = 0;

    // Both branches must keep the order x, y, partner. The partner's whole record is nested right
    // after the two LONGs, which is the layout ObjectsAreWrittenOnceThenReferenced spells out.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << x << y;
            ar << partner;
        } else {
            // Taken before partner is read, because loading the partner brings in an object with a
            // schema of its own.
            loadedSchema = ar.GetObjectSchema();
            ar >> x >> y >> partner;
        }
    }
};
// The flag makes older data acceptable: a record with schema 1 still loads and reports 1. The flag
// itself is not stored, so a written class record carries just 03 00.
IMPLEMENT_SERIAL(CPointRecord, CObject, VERSIONABLE_SCHEMA | 3)

// A fixed schema that older data must match.
class CFixedRecord : public CObject {
    DECLARE_SERIAL(CFixedRecord)
};
// There is no VERSIONABLE_SCHEMA here, so a stored schema of 1 ends in badSchema.
IMPLEMENT_SERIAL(CFixedRecord, CObject, 2)

class COtherRecord : public CObject {
    DECLARE_SERIAL(COtherRecord)
};
IMPLEMENT_SERIAL(COtherRecord, CObject, 1)

class CNotStorable : public CObject {
    // Gives the class a runtime class but no serial support, so WriteClass and ReadClass must
    // refuse it with CNotSupportedException.
    DECLARE_DYNCREATE(CNotStorable)
};
IMPLEMENT_DYNCREATE(CNotStorable, CObject)

Bytes Store(const std::function<void(CArchive&)>& write)
{
    // Declared outside the inner block so that the file outlives the archive that writes to it.
    CMemFile file;
    {
        // The archive buffers its output, and its destructor at the end of this block flushes the
        // rest into the file. Without the block, GetLength below could miss bytes still in the
        // buffer.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the position at the end of the file, so it must go back before the bytes can be
    // read.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Loads from the bytes; the archive is handed over still open.
void Load(Bytes bytes, const std::function<void(CArchive&)>& read)
{
    // The file works directly on the memory of the by-value parameter, which lives until Load
    // returns and so outlasts both the file and the archive.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// strlen leaves out the terminating zero, which matches the stored form: names and texts are
// preceded by a length and have no terminator.
Bytes Text(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

// A count takes the shortest of three forms. Below 0xFFFF it is one word; otherwise the word FF FF
// is followed by a DWORD, and if that is FF FF FF FF too, eight more bytes follow. So 0x12345
// becomes FF FF, then 45 23 01 00. The value 0xFFFF itself must take the longer form, since as a
// plain word it would read as the escape.
TEST(ArchiveTest, CountForms)
{
    struct Case {
        // The last row needs 33 bits, so the table relies on DWORD_PTR being 64 bits wide.
        DWORD_PTR count;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0x1234, {0x34, 0x12}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
        {0xFFFFFFFE, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
        {0x123456789, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x89, 0x67, 0x45, 0x23, 0x01, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes) << std::hex << c.count;
        Load(c.bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

// Wide text starts with the mark FF FE FF, then its length in characters: one byte, or FF and a
// word, or FF FF FF and a DWORD. A length of 255 cannot use the byte form because FF is the
// escape, so it is stored as FF, FF 00. Likewise 65534 moves on to the DWORD form.
TEST(ArchiveTest, StringForms)
{
    struct Case {
        const char* name;
        CString text;
        Bytes bytes;
    };
    const Bytes unicode = {0xFF, 0xFE, 0xFF};
    const CString chars255(L'a', 255);
    const CString chars65534(L'b', 0xFFFE);
    // In the two long rows the zero bytes stand for the size of the characters only: 255 * 2 = 510
    // and 65534 * 2 = 0x1FFFC.
    const Case cases[] = {
        {"empty", L"", Concat({unicode, {0x00}})},
        {"short", L"A\u7F51", Concat({unicode, {0x02, 0x41, 0x00, 0x51, 0x7F}})},
        {"255 characters", chars255, Concat({unicode, {0xFF, 0xFF, 0x00}, Bytes(510, 0)})},
        {"65534 characters", chars65534, Concat({unicode, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, Bytes(0x1FFFC, 0)})},
    };
    for (const Case& c : cases) {
        Bytes stored = Store([&](CArchive& ar) { ar << c.text; });
        // Must be fatal, because the prefix comparison below steps into stored by an offset
        // computed from the expected size.
        ASSERT_EQ(stored.size(), c.bytes.size()) << c.name;
        // Only the prefix is given exactly for the long texts.
        size_t prefix = c.text.GetLength() > 200 ? c.bytes.size() - c.text.GetLength() * 2 : c.bytes.size();
        // For 255 characters the total is 3 + 3 + 510 = 516 bytes, so the first 6 are compared.
        // The characters themselves are covered by the round trip that follows.
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + prefix), Bytes(c.bytes.begin(), c.bytes.begin() + prefix))
            << c.name;
        Load(stored, [&](CArchive& ar) {
            CString loaded;
            ar >> loaded;
            EXPECT_EQ(loaded, c.text) << c.name;
        });
    }
}

// Text without the FF FE FF mark is read as 8-bit characters and converted to wide ones. The
// length counts bytes, not characters: CD F8 has length 2 and yields one character.
TEST(ArchiveTest, ReadsEightBitStrings)
{
    struct Case {
        const char* name;
        Bytes bytes;
        CString text;
    };
    const Case cases[] = {
        {"one-byte length", Concat({{0x02}, Text("AB")}), L"AB"},
        {"code page 936", {0x02, 0xCD, 0xF8}, L"\u7F51"},
        {"word length", Concat({{0xFF, 0x03, 0x00}, Text("xyz")}), L"xyz"},
        {"dword length", Concat({{0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, Text("q")}), L"q"},
    };
    for (const Case& c : cases) {
        Load(c.bytes, [&](CArchive& ar) {
            CString loaded;
            ar >> loaded;
            EXPECT_EQ(loaded, c.text) << c.name;
        });
    }

    // A length beyond the data ends in endOfFile, not in a huge buffer.
    Bytes damaged = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 0x41, 0x00};
    // After the mark, the length escapes lead to the DWORD 0x7FFFFFF0, while just one character
    // (41 00) follows.
    EXPECT_EQ(ArchiveCause([&] { Load(damaged, [](CArchive& ar) { CString s; ar >> s; }); }),
        CArchiveException::endOfFile);
}

TEST(ArchiveTest, NumbersAreLittleEndian)
{
    // The casts choose the overload and with it the stored width: the short -2 takes two bytes,
    // the plain int -3 takes four.
    Bytes stored = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<short>(-2) << -3
           << static_cast<DWORD>(0x89ABCDEF) << 1.5f << 0.25 << static_cast<ULONGLONG>(0x0102030405060708);
    });
    // The floating-point values are the IEEE patterns, low byte first: 1.5f is 0x3FC00000 and 0.25
    // is 0x3FD0000000000000.
    const Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0x00, 0x00,
        0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0xD0, 0x3F, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(stored, expected);

    Load(stored, [](CArchive& ar) {
        BYTE b;
        WORD w;
        short s;
        int i;
        DWORD d;
        float f;
        double g;
        ULONGLONG q;
        ar >> b >> w >> s >> i >> d >> f >> g >> q;
        EXPECT_EQ(b, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(i, -3);
        EXPECT_EQ(d, 0x89ABCDEFu);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(g, 0.25);
        EXPECT_EQ(q, 0x0102030405060708u);
        // The reads above used up all the data, so even a single further byte fails.
        EXPECT_EQ(ArchiveCause([&] { ar >> b; }), CArchiveException::endOfFile);
    });
}

// The first mention of a class writes FF FF, the schema word, the name length word and the name. A
// later mention is one word, 0x8000 plus the class's index. CPointRecord gets index 1 and
// CFixedRecord index 2, hence 01 80 and 02 80.
TEST(ArchiveTest, ClassRecordThenReference)
{
    const Bytes classRecord = Concat({{0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00}, Text("CPointRecord")});
    Bytes stored = Store([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CPointRecord));
        ar.WriteClass(RUNTIME_CLASS(CPointRecord));
        ar.WriteClass(RUNTIME_CLASS(CFixedRecord));
        ar.WriteClass(RUNTIME_CLASS(CFixedRecord));
    });
    const Bytes fixedRecord = Concat({{0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00}, Text("CFixedRecord")});
    EXPECT_EQ(stored, Concat({classRecord, {0x01, 0x80}, fixedRecord, {0x02, 0x80}}));

    Load(stored, [](CArchive& ar) {
        UINT schema = 0;
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CPointRecord), &schema), RUNTIME_CLASS(CPointRecord));
        EXPECT_EQ(schema, 3u);
        // A null request accepts whatever class comes next. The schema is reported for a reference
        // as well, although the reference itself holds none.
        EXPECT_EQ(ar.ReadClass(nullptr, &schema), RUNTIME_CLASS(CPointRecord));
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CFixedRecord));
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CFixedRecord)), RUNTIME_CLASS(CFixedRecord));
        // Only storable classes can be asked for.
        EXPECT_THROW(ar.ReadClass(RUNTIME_CLASS(CNotStorable)), CNotSupportedException*);
    });

    EXPECT_THROW(Store([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CNotStorable)); }), CNotSupportedException*);
}

// Each row breaks one step of reading a class record: finding the name, matching the schema,
// matching the requested class, the name length (64 characters are refused), the index lookup, or
// having enough bytes. The tag 01 00 lacks the 0x8000 bit, so it names an object and not a class.
TEST(ArchiveTest, ClassRecordErrors)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const CRuntimeClass* requested;
        int cause;
    };
    const Case cases[] = {
        {"unknown class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Text("CNobody")}), nullptr,
            CArchiveException::badClass},
        {"fixed schema differs", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Text("CFixedRecord")}), nullptr,
            CArchiveException::badSchema},
        {"not of the requested class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Text("COtherRecord")}),
            RUNTIME_CLASS(CFixedRecord), CArchiveException::badClass},
        {"class name too long", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00}, Bytes(64, 'C')}), nullptr,
            CArchiveException::badClass},
        {"reference to nothing", {0x05, 0x80}, nullptr, CArchiveException::badIndex},
        {"object tag where a class belongs", {0x01, 0x00}, nullptr, CArchiveException::badIndex},
        {"cut short", {0xFF, 0xFF, 0x01}, nullptr, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        int cause = ArchiveCause([&] { Load(c.bytes, [&](CArchive& ar) { ar.ReadClass(c.requested); }); });
        EXPECT_EQ(cause, c.cause) << c.name;
    }

    // A versionable class loads an older schema and reports it.
    Bytes older = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Text("CPointRecord"), {0x01, 0x80}});
    // The second read is the reference 01 80. It must still report schema 1 from the record, not
    // the 3 of the compiled class.
    Load(older, [](CArchive& ar) {
        UINT schema = 0;
        EXPECT_EQ(ar.ReadClass(nullptr, &schema), RUNTIME_CLASS(CPointRecord));
        EXPECT_EQ(schema, 1u);
        EXPECT_EQ(ar.ReadClass(nullptr, &schema), RUNTIME_CLASS(CPointRecord));
        EXPECT_EQ(schema, 1u);
    });
}

// The two objects point at each other. The cycle ends because an object receives its index before
// its contents are written, so second's partner is already known as index 2 while first is still
// being stored.
TEST(ArchiveTest, ObjectsAreWrittenOnceThenReferenced)
{
    CPointRecord first;
    first.x = 1;
    first.y = 2;
    CPointRecord second;
    second.x = 3;
    second.y = 4;
    first.partner = &second;
    second.partner = &first;

    Bytes stored = Store([&](CArchive& ar) {
        ar << &first;
        ar << &second;
        // The cast picks the overload for object pointers; a bare nullptr does not name one.
        ar << static_cast<CObject*>(nullptr);
    });
    // Indexes: class 1, first 2, second 3 (written inside first), then
    // second again as 3 and null as 0.
    const Bytes expected = Concat({
        {0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00}, Text("CPointRecord"),
        {0x01, 0, 0, 0, 0x02, 0, 0, 0}, // first: x, y, then its partner
        {0x01, 0x80}, {0x03, 0, 0, 0, 0x04, 0, 0, 0}, // second: class reference, x, y
        {0x02, 0x00}, // second's partner: first
        {0x03, 0x00}, // second itself again
        {0x00, 0x00}, // null
    });
    EXPECT_EQ(stored, expected);

    Load(stored, [](CArchive& ar) {
        CObject* a = nullptr;
        CObject* b = nullptr;
        // Starts as a non-null value so that the last check shows the stored null was really
        // assigned.
        CObject* none = reinterpret_cast<CObject*>(1);
        ar >> a >> b >> none;
        // Loaded objects belong to the caller. Both are taken into owners before the first fatal
        // check, and as each partner is the other object, deleting these two frees everything.
        std::unique_ptr<CPointRecord> loadedA(static_cast<CPointRecord*>(a));
        std::unique_ptr<CPointRecord> loadedB(static_cast<CPointRecord*>(b));
        ASSERT_NE(loadedA, nullptr);
        ASSERT_NE(loadedB, nullptr);
        EXPECT_EQ(loadedA->x, 1);
        EXPECT_EQ(loadedB->y, 4);
        EXPECT_EQ(loadedA->partner, loadedB.get());
        EXPECT_EQ(loadedB->partner, loadedA.get());
        EXPECT_EQ(loadedA->loadedSchema, 3u);
        EXPECT_EQ(none, nullptr);
    });

    // A reference must be an object of the requested class, not a class.
    EXPECT_EQ(ArchiveCause([&] {
        Load(stored, [](CArchive& ar) {
            ar.ReadObject(RUNTIME_CLASS(COtherRecord));
        });
    }),
        CArchiveException::badClass);
    // The class takes index 1 and its object index 2, so the closing word 01 00 refers to the
    // class.
    Bytes classAsObject = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Text("COtherRecord"), {0x01, 0x00}});
    EXPECT_EQ(ArchiveCause([&] {
        Load(classAsObject, [](CArchive& ar) {
            // COtherRecord stores no data of its own, so the object ends right after its class
            // record and the next tag is the one under test.
            delete ar.ReadObject(nullptr);
            ar.ReadObject(nullptr);
        });
    }),
        CArchiveException::badIndex);
}

// MapObject gives an object an index without storing anything, so writing the object yields just
// its index, 01 00. Both sides must map their objects in the same order for the indexes to agree.
TEST(ArchiveTest, MappedObjectsResolveLaterReferences)
{
    CPointRecord mapped;
    Bytes stored = Store([&](CArchive& ar) {
        ar.MapObject(&mapped);
        ar << &mapped;
    });
    EXPECT_EQ(stored, (Bytes {0x01, 0x00}));

    CPointRecord existing;
    Load(stored, [&](CArchive& ar) {
        ar.MapObject(&existing);
        // The result is the object mapped on the loading side; no new one is created.
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CPointRecord)), &existing);
    });
}

TEST(ArchiveTest, DirectionAndBuffering)
{
    EXPECT_EQ(ArchiveCause([] { Load({1}, [](CArchive& ar) { ar << static_cast<BYTE>(1); }); }),
        CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([] { Store([](CArchive& ar) { BYTE b; ar >> b; }); }), CArchiveException::writeOnly);

    // Blocks larger than the buffer pass through in order.
    Bytes block(10000);
    // Neighbouring bytes differ, so a piece that is shifted or out of order shows up in the
    // comparison.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 7);
    Bytes stored = Store([&](CArchive& ar) {
        ar << static_cast<BYTE>(0xAA);
        // The byte before the block is still in the buffer when the large write comes and has to
        // reach the file first.
        ar.Write(block.data(), static_cast<UINT>(block.size()));
        ar << static_cast<BYTE>(0xBB);
    });
    ASSERT_EQ(stored.size(), block.size() + 2);
    Load(stored, [&](CArchive& ar) {
        BYTE head;
        ar >> head;
        Bytes read(block.size());
        EXPECT_EQ(ar.Read(read.data(), static_cast<UINT>(read.size())), read.size());
        EXPECT_EQ(read, block);
        BYTE tail;
        ar >> tail;
        EXPECT_EQ(tail, 0xBB);
        // At the end of the data Read returns a short count, here 0, while the extraction
        // operators throw endOfFile.
        EXPECT_EQ(ar.Read(read.data(), 5), 0u);
    });

    // Flushing a loading archive gives the unread bytes back to the file.
    Bytes data = {1, 2, 3, 4};
    CMemFile file(data.data(), 4);
    {
        CArchive ar(&file, CArchive::load);
        BYTE first;
        ar >> first;
        // The archive had read ahead into its buffer. Close moves the file back over the three
        // bytes not taken, which leaves the position at 1.
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 1u);

    // Peeking: FillBuffer makes bytes visible without taking them.
    Load({0xBF, 0xAD, 0xF0, 0x0F, 0x26, 0, 0, 0}, [](CArchive& ar) {
        // Makes sure that at least four bytes are available at m_lpBufCur and leaves that pointer
        // where it is, so the extraction below returns the same DWORD.
        ar.FillBuffer(4);
        DWORD marker;
        std::memcpy(&marker, ar.m_lpBufCur, 4);
        EXPECT_EQ(marker, 0x0FF0ADBFu);
        DWORD again;
        ar >> again;
        EXPECT_EQ(again, marker);
    });
}

} // namespace
