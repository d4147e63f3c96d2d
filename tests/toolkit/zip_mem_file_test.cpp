// Compressed blocks of the zip memory file: which blocks are compressed,
// their layout, reading them back, and damaged or hostile blocks.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "toolkit/foundation/ZipMemFile.h"

namespace {

using Bytes = std::vector<BYTE>;

// A block detached from a file the bytes were written to.
Bytes Detach(const Bytes& data)
{
    // The file stays at the end of what was written, and since detaching takes the data up to the
    // position, the whole input ends up in the block.
    CKTKZipMemFile file;
    if (!data.empty())
        file.Write(data.data(), static_cast<UINT>(data.size()));
    BYTE* block = nullptr;
    DWORD size = 0;
    file.DetachCompressedBuffer(block, size);
    Bytes result(block, block + size);
    // The detached block belongs to the caller and is released with free, so its bytes are copied
    // into the result beforehand.
    std::free(block);
    return result;
}

// Everything a file attached to the block reads.
Bytes ReadAll(CKTKZipMemFile& file)
{
    // Sizes the buffer by the whole length but reads from the current position, so the file must
    // stand at its start or the count comes up short.
    Bytes result(static_cast<size_t>(file.GetLength()));
    if (!result.empty()) {
        EXPECT_EQ(file.Read(result.data(), static_cast<UINT>(result.size())), result.size());
    }
    return result;
}

// The fixed seed yields the same bytes on every run, so whether they compress cannot change
// between runs.
Bytes RandomBytes(size_t count)
{
    std::mt19937 generator(7);
    Bytes bytes(count);
    for (BYTE& b : bytes)
        b = static_cast<BYTE>(generator());
    return bytes;
}

// Builds the eight bytes ahead of a compressed stream: the signature, then the announced length
// with its lowest byte first. A length of 1000, 0x3E8, is stored as E8 03 00 00.
Bytes Header(DWORD announced)
{
    return {'Z', 'I', 'P', '!', static_cast<BYTE>(announced), static_cast<BYTE>(announced >> 8),
            static_cast<BYTE>(announced >> 16), static_cast<BYTE>(announced >> 24)};
}

// A compressed block with its own announced length.
Bytes Block(const Bytes& data, DWORD announced)
{
    // compressBound gives the worst case, and compress then overwrites size with the length really
    // used. That is why only the first size bytes of the stream go into the block. The header
    // takes the announced length unchecked, which lets the damaged cases lie about it.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes stream(size);
    EXPECT_EQ(compress(stream.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
    Bytes block = Header(announced);
    block.insert(block.end(), stream.begin(), stream.begin() + size);
    return block;
}

struct DetachCase {
    const char* name;
    Bytes data;
    bool compressed;
};

class ZipDetach : public testing::TestWithParam<DetachCase> {};

// Data that does not shrink must come back byte for byte without a header. Otherwise the block is
// taken apart by hand and expanded with zlib directly, so the layout is checked independently of
// the class's own reader.
TEST_P(ZipDetach, CompressesOnlyWhenItPays)
{
    const Bytes& data = GetParam().data;
    Bytes block = Detach(data);
    if (!GetParam().compressed) {
        EXPECT_EQ(block, data);
        return;
    }
    ASSERT_GE(block.size(), 12u);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 8), Header(static_cast<DWORD>(data.size())));
    // The stream itself must be shorter than the data; the eight header bytes are not counted.
    // Twenty bytes may thus give a block of up to 27.
    EXPECT_LT(block.size(), data.size() + 8);
    Bytes expanded(data.size());
    uLongf size = static_cast<uLongf>(expanded.size());
    ASSERT_EQ(uncompress(expanded.data(), &size, block.data() + 8, static_cast<uLong>(block.size() - 8)), Z_OK);
    EXPECT_EQ(expanded, data);
}

// Nineteen and twenty equal bytes bracket the length at which compression starts. The thousand
// random bytes are long enough but do not shrink, so they stay plain.
INSTANTIATE_TEST_SUITE_P(ZipMemFile, ZipDetach, testing::Values(
    DetachCase{"Empty", {}, false},
    DetachCase{"NineteenBytes", Bytes(19, 'a'), false},
    DetachCase{"TwentyIdenticalBytes", Bytes(20, 'a'), true},
    DetachCase{"ThousandRandomBytes", RandomBytes(1000), false},
    DetachCase{"LongText", Bytes(5000, 'x'), true}),
    [](const testing::TestParamInfo<DetachCase>& info) { return std::string(info.param.name); });

TEST(ZipMemFile, TwentyIdenticalBytesGiveAShortBlock)
{
    Bytes block = Detach(Bytes(20, 0x55));
    EXPECT_LT(block.size(), 28u);
    // Byte 4 is the lowest byte of the announced length, just behind the signature.
    EXPECT_EQ(block[4], 20);
}

// The data up to the position, and never past the data written: a seek
// beyond the end leaves nothing more to take.
TEST(ZipMemFile, DetachTakesTheDataUpToThePositionWithinTheFile)
{
    struct Case {
        const char* name;
        LONGLONG position;
        Bytes expected;
    };
    const Case cases[] = {
        {"position inside the data", 10, Bytes(10, 'q')},
        {"position at the end", 40, Bytes(40, 'q')},
        {"position far past the end", 100000, Bytes(40, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKZipMemFile file;
        const Bytes data(40, 'q');
        file.Write(data.data(), 40);
        // The position alone decides how much is detached: 10 cuts the data short, while 100000
        // must not add bytes beyond the 40 written.
        file.Seek(c.position, CFile::begin);
        BYTE* block = nullptr;
        DWORD size = 0;
        file.DetachCompressedBuffer(block, size);
        EXPECT_EQ(file.GetLength(), 0u);
        CKTKZipMemFile readBack(block, size);
        EXPECT_EQ(ReadAll(readBack), c.expected);
        // The test still owns the block and frees it only after the last read through readBack.
        std::free(block);
    }
}

TEST(ZipMemFile, DetachedBlockReadsBack)
{
    Bytes data(3000, 0);
    // The repeating 0 to 6 pattern compresses well, yet a shifted or misplaced byte would still
    // show in the comparison.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i % 7);
    Bytes block = Detach(data);
    // Makes sure the block really is compressed; a plain one would read back equal without testing
    // expansion.
    ASSERT_EQ(block[0], 'Z');
    CKTKZipMemFile file(block.data(), static_cast<UINT>(block.size()));
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(ReadAll(file), data);
}

struct PlainCase {
    const char* name;
    Bytes block;
};

class ZipAttachPlain : public testing::TestWithParam<PlainCase> {};

TEST_P(ZipAttachPlain, ReadsTheBlockAsItStands)
{
    // The parameter is const, so a copy is attached, and the result is compared with the untouched
    // original.
    Bytes block = GetParam().block;
    CKTKZipMemFile file;
    EXPECT_TRUE(file.AttachCompressedBuffer(block.data(), static_cast<UINT>(block.size())));
    EXPECT_EQ(ReadAll(file), GetParam().block);
}

// Eleven bytes are one short of a header plus four stream bytes, so even a correct signature
// leaves the block plain. At twelve, the damaged case HeaderAndFourBytes is treated as compressed
// and fails. The lower-case block has thirteen bytes, so its signature, not its length, keeps it
// plain.
INSTANTIATE_TEST_SUITE_P(ZipMemFile, ZipAttachPlain, testing::Values(
    PlainCase{"ElevenBytesWithSignature", {'Z', 'I', 'P', '!', 1, 0, 0, 0, 9, 9, 9}},
    PlainCase{"NoSignature", Bytes(30, 'z')},
    PlainCase{"LowerCaseSignature", {'z', 'i', 'p', '!', 4, 0, 0, 0, 1, 2, 3, 4, 5}}),
    [](const testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

TEST(ZipMemFile, PlainBlockCannotGrow)
{
    Bytes block(5, 'p');
    CKTKZipMemFile file;
    file.AttachCompressedBuffer(block.data(), 5);
    // From the end, even one more byte needs a sixth place in a block of five.
    file.SeekToEnd();
    BYTE extra = 1;
    try {
        file.Write(&extra, 1);
        ADD_FAILURE() << "a fixed block grew";
    } catch (CMemoryException* e) {
        // MFC throws this exception by pointer, and the handler has to release it through Delete.
        e->Delete();
    }
}

TEST(ZipMemFile, OwnedCompressedBlockIsFreedAndTheCopyKept)
{
    Bytes data(100, 'k');
    Bytes block = Block(data, 100);
    // The block comes from malloc because the TRUE below hands it over to the file; the test must
    // not free it afterwards.
    BYTE* owned = static_cast<BYTE*>(std::malloc(block.size()));
    std::memcpy(owned, block.data(), block.size());
    CKTKZipMemFile file;
    EXPECT_TRUE(file.AttachCompressedBuffer(owned, static_cast<UINT>(block.size()), TRUE));
    EXPECT_EQ(ReadAll(file), data);
}

struct DamagedCase {
    const char* name;
    Bytes block;
};

// Cuts exactly the four-byte Adler-32 checksum that ends a zlib stream. The compressed data is
// complete and the header still announces the right 500, so only the missing end can reveal the
// damage.
Bytes CutStream()
{
    Bytes block = Block(Bytes(500, 'c'), 500);
    block.resize(block.size() - 4);
    return block;
}

// The header is well formed and the length of 64 is modest, so the failure has to come from
// expanding the stream.
Bytes GarbageStream()
{
    Bytes block = Header(64);
    Bytes garbage = RandomBytes(40);
    block.insert(block.end(), garbage.begin(), garbage.end());
    return block;
}

class ZipAttachDamaged : public testing::TestWithParam<DamagedCase> {};

// A failed attach must not leave partly expanded bytes behind: the length is zero and a read
// delivers nothing.
TEST_P(ZipAttachDamaged, LeavesTheFileEmpty)
{
    Bytes block = GetParam().block;
    CKTKZipMemFile file;
    EXPECT_FALSE(file.AttachCompressedBuffer(block.data(), static_cast<UINT>(block.size())));
    EXPECT_EQ(file.GetLength(), 0u);
    BYTE byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), 0u);
}

// The announced length must match the expanded data exactly: for twenty bytes both 30 and 10 fail.
// Deflate expands by roughly 1032 to 1 at best, so a stream this short cannot hold 20 MiB.
INSTANTIATE_TEST_SUITE_P(ZipMemFile, ZipAttachDamaged, testing::Values(
    DamagedCase{"HugeAnnouncedLength", Block(Bytes(20, 'a'), 0xFFFFFFF0)},
    DamagedCase{"MoreThanTheStreamCanHold", Block(Bytes(20, 'a'), 20 * 1024 * 1024)},
    DamagedCase{"AnnouncedLongerThanTheData", Block(Bytes(20, 'a'), 30)},
    DamagedCase{"AnnouncedShorterThanTheData", Block(Bytes(20, 'a'), 10)},
    DamagedCase{"CutStream", CutStream()},
    DamagedCase{"GarbageStream", GarbageStream()},
    DamagedCase{"HeaderAndFourBytes", {'Z', 'I', 'P', '!', 8, 0, 0, 0, 1, 2, 3, 4}}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// The tests share one fixed path in the temporary folder, so they must not run at the same time.
// TearDown deletes the file, which the missing-file test relies on.
class ZipFile : public testing::Test {
protected:
    void SetUp() override
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        // GetTempPathW ends its result with a backslash, so the name is appended directly.
        m_path = std::wstring(folder) + L"toolkit_zip_test.bin";
    }
    void TearDown() override { ::DeleteFileW(m_path.c_str()); }

    void WriteFile(const Bytes& bytes)
    {
        // The local CFile closes on return, so the file can be opened again by the code under
        // test.
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }

    std::wstring m_path;
};

TEST_F(ZipFile, CompressedFileReadsExpanded)
{
    Bytes data(2000, 'f');
    WriteFile(Detach(data));
    CKTKZipMemFile file;
    ASSERT_TRUE(file.OpenCompressedFile(m_path.c_str()));
    EXPECT_EQ(ReadAll(file), data);
}

TEST_F(ZipFile, PlainFileReadsAsItStands)
{
    Bytes data{1, 2, 3};
    WriteFile(data);
    CKTKZipMemFile file;
    ASSERT_TRUE(file.OpenCompressedFile(m_path.c_str()));
    EXPECT_EQ(ReadAll(file), data);
}

TEST_F(ZipFile, DamagedFileFails)
{
    // Announces 2147483647 bytes for twenty, so opening has to fail just as attaching such a block
    // does.
    WriteFile(Block(Bytes(20, 'a'), 0x7FFFFFFF));
    CKTKZipMemFile file;
    EXPECT_FALSE(file.OpenCompressedFile(m_path.c_str()));
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(ZipFile, MissingFileFails)
{
    CKTKZipMemFile file;
    EXPECT_FALSE(file.OpenCompressedFile(m_path.c_str()));
}

} // namespace
