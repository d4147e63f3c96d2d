// The graphics driver's custom display modes: the byte layouts against golden
// buffers, the layout chosen by driver version, and the registry values
// written under a test root in place of HKEY_LOCAL_MACHINE.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/timing/timing_test_support.h"
#include "timing/DriverCustomTiming.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 4096 x 2160 with totals 4400 x 2250: 30 Hz at 297 MHz.
__st_timing__ Timing4K(int32_t pixelRate)
{
    // The pixel rate counts units of 10 kHz: 4400 x 2250 x 30 = 297,000,000 Hz is 29700. Only that
    // exact rate sets m_Hz to 30; any other rate passed in, such as 33000 or 59401, gets 60
    // whatever its clock works out to.
    __st_timing__ t{};
    t.m_PixelRate = pixelRate;
    t.m_Hactive = 4096;
    t.m_HBlank = 304;
    t.m_Vactive = 2160;
    t.m_VBlank = 90;
    t.m_HFrontPorch = 176;
    t.m_HSyncTime = 88;
    t.m_VFrontPorch = 8;
    t.m_VSyncTime = 10;
    t.m_HPolarity = 1;
    t.m_VPolarity = 0;
    t.m_Hz = pixelRate == 29700 ? 30 : 60;
    return t;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed
// derivation marks the test as failed, but the values are still returned and the test goes on.
DriverModeValues ValuesOf(const __st_timing__& timing)
{
    DriverModeValues values;
    EXPECT_TRUE(DeriveDriverModeValues(timing, &values));
    return values;
}

// Turns hex text into bytes, two digits at a time. Spaces may stand between bytes but not inside
// one, and the digits must come in whole pairs.
Bytes Hex(const char* text)
{
    Bytes bytes;
    for (const char* p = text; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return bytes;
}

// A buffer of `size` zeros with the pieces laid in; a piece is hex bytes, or
// text when it starts with '"'.
struct Piece {
    // Position of the piece's first byte in the buffer, counted from zero.
    size_t offset;
    const char* content;
};
// Pieces are laid in list order, so a later one overwrites an earlier one where they overlap, and
// each must end within `size`. Bytes that no piece covers stay zero, so comparing with the whole
// buffer also checks the gaps.
Bytes Golden(size_t size, std::initializer_list<Piece> pieces)
{
    Bytes bytes(size, 0);
    for (const Piece& piece : pieces) {
        // The leading quote only marks the piece as text and is dropped. No terminator is copied;
        // the zero fill behind the piece ends the string.
        const Bytes content = piece.content[0] == '"' ? Bytes(piece.content + 1, piece.content + strlen(piece.content))
                                                      : Hex(piece.content);
        std::copy(content.begin(), content.end(), bytes.begin() + static_cast<ptrdiff_t>(piece.offset));
    }
    return bytes;
}

// The range must lie within the buffer, so callers check the buffer's size first where it could
// differ.
Bytes Slice(const Bytes& bytes, size_t offset, size_t size)
{
    return Bytes(bytes.begin() + static_cast<ptrdiff_t>(offset), bytes.begin() + static_cast<ptrdiff_t>(offset + size));
}

// One sub-record of 4096 x 2160 @ 30 with a zero target id; `block` is the
// timing block size (96 or 100).
Bytes Golden4KSubRecord(size_t block)
{
    // Both timing blocks of the sub-record start with these same bytes; they differ only in the
    // four bytes at offset 52.
    const char* timing = "00100000 B000 5800 3011 0000 70080000 0800 0A00 CA08 0100 00000000 04740000 00000000 "
                         "1E000000 30750000 00000000 01000000";
    // The first timing block starts at 76 and the second follows it directly: at 172 for a block
    // of 96, at 176 for a block of 100.
    const size_t second = 76 + block;
    // The size is 76 bytes of header, two timing blocks and 4 closing bytes: 76 + 2 x 96 + 4 =
    // 272, or 76 + 2 x 100 + 4 = 280. The first piece starts at 4, which leaves the target id in
    // bytes 0 to 3 zero.
    return Golden(76 + 2 * block + 4, {{4, "999936D6"},
                                       {8, "00100000 70080000 15000000 20000000"},
                                       {36, "00100000 70080000"},
                                       {52, "00100000 70080000"},
                                       {68, "00100000 70080000"},
                                       {76, timing},
                                       {76 + 52, "01000040"},
                                       {76 + 56, "\"CUST:4096x2160x30.000Hz"},
                                       {second, timing},
                                       {second + 52, "01000000"},
                                       {second + 56, "\"CUST:4096x2160x30.000Hz"}});
}

// The totals are active plus blanking: 4096 + 304 = 4400 and 2160 + 90 = 2250. The sync flags are
// the reverse of the record's polarities, so polarity 1 gives 0 and polarity 0 gives 1.
TEST(DriverCustomModes, DerivedValues)
{
    const DriverModeValues v = ValuesOf(Timing4K(29700));
    EXPECT_EQ(4400, v.hTotal);
    EXPECT_EQ(2250, v.vTotal);
    EXPECT_EQ(30, v.refresh);
    EXPECT_EQ(0, v.hNegativeSync);
    EXPECT_EQ(1, v.vNegativeSync);
    // 59.94 Hz rounds up.
    __st_timing__ ntsc = Timing1080p60(0, 1);
    // 148.35 MHz over 2200 x 1125 pixels is 59.94 Hz.
    ntsc.m_PixelRate = 14835;
    EXPECT_EQ(60, ValuesOf(ntsc).refresh);

    // An all-zero timing has zero totals and so no refresh to work out; the derivation has to
    // report failure.
    __st_timing__ empty{};
    DriverModeValues unused;
    EXPECT_FALSE(DeriveDriverModeValues(empty, &unused));
}

// The limit itself is not halved: 33000 comes back unchanged. Above it the clock and every
// horizontal value are halved while the lines stay, so the refresh is kept: 297 MHz over 2200 x
// 2250 is still 60 Hz.
TEST(DriverCustomModes, HalvingAboveThreeHundredThirtyMegahertz)
{
    const __st_timing__ at = HalveFastTiming(Timing4K(33000));
    EXPECT_EQ(Timing4K(33000), at);
    // An odd rate shows the rounding: 59401 / 2 is cut to 29700.
    const __st_timing__ above = HalveFastTiming(Timing4K(59401));
    EXPECT_EQ(29700, above.m_PixelRate);
    EXPECT_EQ(2048, above.m_Hactive);
    EXPECT_EQ(152, above.m_HBlank);
    EXPECT_EQ(88, above.m_HFrontPorch);
    EXPECT_EQ(44, above.m_HSyncTime);
    EXPECT_EQ(2160, above.m_Vactive);
}

TEST(DriverCustomModes, XpLayoutGolden)
{
    // These 28 bytes occur twice in the buffer, at 24 and at 56. Each copy is followed directly,
    // at its own offset 28, by four bytes that differ between the two.
    const char* timing = "8007 3804 9808 5800 2C00 6504 0400 0500 00000000 01 00 0000 60EA0000";
    const Bytes expected = Golden(kXpCustomModeSize, {{0, "36D69999 00000000 0000FF00"},
                                                      {12, "8007 3804 2000 3C00 023A0000"},
                                                      {24, timing},
                                                      {24 + 28, "023A0000"},
                                                      {56, timing},
                                                      {56 + 28, "01200000"}});
    EXPECT_EQ(expected, BuildXpCustomMode(ValuesOf(Timing1080p60(0, 1))));
}

// The buffer built holds 33 sub-records, or 11 entries of three, and the size written is one
// sub-record less: 33 x 272 = 8976 against 32 x 272 = 8704, and 33 x 280 = 9240 against 32 x 280 =
// 8960.
TEST(DriverCustomModes, CustomDisplayLayoutsGolden)
{
    struct Case {
        CustomDisplayLayout layout;
        Bytes (*build)(const DriverModeValues&);
        size_t subRecord;
        size_t built;
        size_t written;
    };
    const Case cases[] = {{CustomDisplayLayout::k816, BuildCustomDisplay816, 272, 8976, 8704},
                          {CustomDisplayLayout::k840, BuildCustomDisplay840, 280, 9240, 8960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subRecord);
        const Bytes bytes = c.build(ValuesOf(Timing4K(29700)));
        // Has to stop the test on a mismatch, since the slices below would otherwise reach past
        // the end of a shorter buffer.
        ASSERT_EQ(c.built, bytes.size());
        EXPECT_EQ(c.built, CustomDisplayBuiltSize(c.layout));
        EXPECT_EQ(c.written, CustomDisplayWrittenSize(c.layout));
        EXPECT_EQ(3 * c.subRecord, CustomDisplayEntrySize(c.layout));
        // The timing block size follows from the sub-record size: 272 goes with blocks of 96
        // bytes, 280 with blocks of 100.
        const Bytes golden = Golden4KSubRecord(c.subRecord == 272 ? 96 : 100);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(golden, Slice(bytes, i * c.subRecord, c.subRecord)) << "sub-record " << i;
        // Only the first entry, three sub-records, is filled by the build; everything behind it
        // must be zero.
        EXPECT_EQ(Bytes(c.built - 3 * c.subRecord, 0), Slice(bytes, 3 * c.subRecord, c.built - 3 * c.subRecord));
    }
}

TEST(DriverCustomModes, TargetIdsGoIntoFilledEntriesOnly)
{
    // Each byte holds its own offset, so an id found in the display buffer tells where it was
    // read: 10111213 comes from offset 16, 24252627 from 36 and 34353637 from 52.
    Bytes targetData(64);
    for (size_t i = 0; i < targetData.size(); ++i)
        targetData[i] = static_cast<uint8_t>(i);
    Bytes display = BuildCustomDisplay840(ValuesOf(Timing4K(29700)));
    PutCustomDisplayTargetIds(CustomDisplayLayout::k840, targetData, &display);
    EXPECT_EQ(Hex("10111213"), Slice(display, 0, 4));
    EXPECT_EQ(Hex("24252627"), Slice(display, 280, 4));
    EXPECT_EQ(Hex("34353637"), Slice(display, 560, 4));
    // Offset 840 is the fourth sub-record, the first one the build left empty, and it must get no
    // id.
    EXPECT_EQ(Bytes(4, 0), Slice(display, 840, 4));

    // Target data too short for the third id gives zeros, not stray bytes.
    Bytes shortDisplay = BuildCustomDisplay816(ValuesOf(Timing4K(29700)));
    // With 54 bytes the third id, read from offset 52, has only two bytes left. They are kept and
    // the other two become zero. Its place is 544, the third sub-record of 272 bytes.
    PutCustomDisplayTargetIds(CustomDisplayLayout::k816, Bytes(targetData.begin(), targetData.begin() + 54),
                              &shortDisplay);
    EXPECT_EQ(Hex("34350000"), Slice(shortDisplay, 544, 4));
}

TEST(DriverCustomModes, LayoutByDriverVersion)
{
    struct Case {
        const wchar_t* version;
        CustomDisplayLayout layout;
    };
    // The longer layout starts at 9.18.13.4043. Parts are compared as numbers from the left: 10000
    // is above 4043 although it sorts lower as text, and 9.18.9.99999 is older because 9 is below
    // 13, whatever follows. A version that cannot be read gets the longer layout.
    const Case cases[] = {
        {L"8.17.12.9573", CustomDisplayLayout::k816},  {L"9.18.13.4042", CustomDisplayLayout::k816},
        {L"9.18.13.4043", CustomDisplayLayout::k840},  {L"10.18.13.5330", CustomDisplayLayout::k840},
        {L"99.99.99.9999", CustomDisplayLayout::k840}, {L"9.18.13.10000", CustomDisplayLayout::k840},
        {L"9.18.9.99999", CustomDisplayLayout::k816},  {L"unknown", CustomDisplayLayout::k840},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.layout, SelectCustomDisplayLayout(c.version)) << c.version;
}

TEST(DriverCustomModes, ShorterNameLeavesNoTraceOfTheEarlier)
{
    uint8_t field[40];
    // Filling the field with a visible byte first means that any part the name writer fails to
    // clear shows up in the comparison.
    memset(field, 'X', sizeof(field));
    WriteCustomModeName(field, sizeof(field), ValuesOf(Timing4K(29700)));
    DriverModeValues small = ValuesOf(Timing1080p60(0, 1));
    WriteCustomModeName(field, sizeof(field), small);
    // The name takes 23 bytes, and the remaining 17 of the field must all be zero after the second
    // write.
    EXPECT_EQ(Golden(40, {{0, "\"CUST:1920x1080x60.000Hz"}}), Bytes(field, field + 40));
}

// The same adapter key in two forms: the full kernel path that the adapter state carries, and the
// path below the root key that the registry calls take.
constexpr wchar_t kAdapterKey[] = L"\\Registry\\Machine\\System\\CurrentControlSet\\Control\\Video\\{5C2A-77}\\0000";
constexpr wchar_t kAdapterPath[] = L"SYSTEM\\CurrentControlSet\\Control\\Video\\{5C2A-77}\\0000";

// A fresh key under HKEY_CURRENT_USER stands in for HKEY_LOCAL_MACHINE.
class DriverRegistryTest : public TimingFolderTest {
protected:
    DriverRegistryTest()
    {
        // The process id keeps test programs that run at the same time out of each other's keys.
        // Ids are reused, so a tree left by an earlier run is deleted before the key is created.
        m_rootPath = L"Software\\QuadrelleTests\\Driver" + std::to_wstring(GetCurrentProcessId());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_rootPath.c_str());
        ::RegCreateKeyExW(HKEY_CURRENT_USER, m_rootPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &registry.root, nullptr);
    }
    ~DriverRegistryTest() override
    {
        ::RegCloseKey(registry.root);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_rootPath.c_str());
    }

    // Describes an adapter that passes every check for the custom display path; tests change one
    // property at a time to see what it alone decides.
    DriverAdapterState Adapter(const wchar_t* version, int windows = 10)
    {
        DriverAdapterState adapter;
        adapter.windowsMajorVersion = windows;
        adapter.nvidiaAdapter = true;
        adapter.driverVersion = version;
        adapter.primaryDeviceKey = kAdapterKey;
        return adapter;
    }

    // The adapter key with the driver's target data.
    void CreateAdapterKey()
    {
        // The bytes count up from 0xA0, so an id in the written value reveals its source: B0 is
        // offset 16, C4 is 36 and D4 is 52.
        Bytes targetData(64);
        for (size_t i = 0; i < targetData.size(); ++i)
            targetData[i] = static_cast<uint8_t>(0xA0 + i);
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(registry.root, kAdapterPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                   &key, nullptr));
        ::RegSetValueExW(key, L"NV_TargetData", 0, REG_BINARY, targetData.data(),
                         static_cast<DWORD>(targetData.size()));
        ::RegCloseKey(key);
    }

    // The value, or nothing when absent.
    bool ReadValue(const wchar_t* name, Bytes* bytes, DWORD* type = nullptr)
    {
        // The first call has no buffer and only asks for the size, which the second call then
        // needs. A missing key and a missing value both end here with false, leaving `bytes` and
        // `type` untouched.
        DWORD size = 0;
        DWORD kind = 0;
        if (::RegGetValueW(registry.root, kAdapterPath, name, RRF_RT_ANY, &kind, nullptr, &size) != ERROR_SUCCESS)
            return false;
        bytes->resize(size);
        ::RegGetValueW(registry.root, kAdapterPath, name, RRF_RT_ANY, &kind, bytes->data(), &size);
        if (type)
            *type = kind;
        return true;
    }

    // Its root is the test key, so an install call given this object writes where ReadValue looks.
    DriverRegistry registry;

private:
    std::wstring m_rootPath;
};

TEST_F(DriverRegistryTest, AdapterPathStartsAtTheGuid)
{
    EXPECT_EQ(CString(kAdapterPath), DriverAdapterKeyPath(kAdapterKey));
    // A key without the braced part has no adapter path, and the result is empty rather than a
    // partial path.
    EXPECT_TRUE(DriverAdapterKeyPath(L"\\Registry\\Machine\\System\\Video").IsEmpty());
}

TEST_F(DriverRegistryTest, FourKAtThirtyWritesTheLongerLayout)
{
    CreateAdapterKey();
    // 297 MHz is below the halving limit, so the full width of 4096 reaches the registry.
    InstallDriverCustomTiming(Timing4K(29700), Adapter(L"9.18.13.4043"), registry);

    Bytes display;
    DWORD type = 0;
    ASSERT_TRUE(ReadValue(L"CustomDisplay", &display, &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    ASSERT_EQ(8960u, display.size());
    // The three names sit in the first sub-record's two timing blocks, at 76 and 176, and in the
    // first block of the second sub-record, which starts at 280. Reading each as a C string also
    // requires a zero right behind it.
    for (size_t at : {76u + 56, 176u + 56, 280u + 76 + 56})
        EXPECT_EQ("CUST:4096x2160x30.000Hz", std::string(reinterpret_cast<const char*>(&display[at]))) << at;
    EXPECT_EQ(Hex("B0B1B2B3"), Slice(display, 0, 4));
    EXPECT_EQ(Hex("C4C5C6C7"), Slice(display, 280, 4));
    EXPECT_EQ(Hex("D4D5D6D7"), Slice(display, 560, 4));

    Bytes monitorTiming;
    Bytes pruning;
    ASSERT_TRUE(ReadValue(L"MonitorTiming", &monitorTiming, &type));
    EXPECT_EQ(Hex("01000000"), monitorTiming);
    ASSERT_TRUE(ReadValue(L"pruningmode", &pruning, &type));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(Bytes(4, 0), pruning);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DriverRegistryTest, OlderDriverGetsTheShorterLayout)
{
    CreateAdapterKey();
    InstallDriverCustomTiming(Timing4K(29700), Adapter(L"8.17.12.9573"), registry);
    Bytes display;
    ASSERT_TRUE(ReadValue(L"CustomDisplay", &display));
    ASSERT_EQ(8704u, display.size());
    // The name is at 76 + 56 in both layouts, because the header before the first timing block has
    // the same length.
    EXPECT_EQ("CUST:4096x2160x30.000Hz", std::string(reinterpret_cast<const char*>(&display[76 + 56])));
}

TEST_F(DriverRegistryTest, HalvedSixtyHertzIsNarrowEnoughToNeedNothing)
{
    CreateAdapterKey();
    Bytes display;
    // 594 MHz is above the limit, so the width is halved to 2048 before the decision whether a
    // custom mode is needed, and nothing is written.
    InstallDriverCustomTiming(Timing4K(59400), Adapter(L"9.18.13.4043"), registry);
    EXPECT_FALSE(ReadValue(L"CustomDisplay", &display));

    // The unhalved path installs it as it is.
    InstallDriverCustomMode(Timing4K(59400), Adapter(L"9.18.13.4043"), registry);
    ASSERT_TRUE(ReadValue(L"CustomDisplay", &display));
    EXPECT_EQ("CUST:4096x2160x60.000Hz", std::string(reinterpret_cast<const char*>(&display[76 + 56])));
}

TEST_F(DriverRegistryTest, NothingWithoutAnNvidiaAdapterOrOnOlderWindows)
{
    CreateAdapterKey();
    Bytes display;
    // Each of the two calls fails one condition only, the first the adapter and the second the
    // Windows version, so neither refusal can hide behind the other. Both must be silent as well.
    DriverAdapterState noNvidia = Adapter(L"9.18.13.4043");
    noNvidia.nvidiaAdapter = false;
    InstallDriverCustomTiming(Timing4K(29700), noNvidia, registry);
    InstallDriverCustomTiming(Timing4K(29700), Adapter(L"9.18.13.4043", 4), registry);
    EXPECT_FALSE(ReadValue(L"CustomDisplay", &display));
    EXPECT_FALSE(ReadValue(L"MonitorTiming", &display));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DriverRegistryTest, WindowsFiveWritesCustMode)
{
    // No adapter key is created beforehand: this path needs no target data from the driver and
    // makes the key itself.
    InstallDriverCustomTiming(Timing4K(29700), Adapter(L"9.18.13.4043", 5), registry);
    Bytes mode;
    ASSERT_TRUE(ReadValue(L"CUST_MODE", &mode));
    EXPECT_EQ(BuildXpCustomMode(ValuesOf(Timing4K(29700))), mode);
    Bytes monitorTiming;
    EXPECT_TRUE(ReadValue(L"MonitorTiming", &monitorTiming));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DriverRegistryTest, ReadFailuresWriteNothingAndSaySo)
{
    struct Case {
        const wchar_t* version;
        bool adapterKey;
        std::vector<std::wstring> boxes;
    };
    // The newer layout shows one box, and which one depends on whether the key or only its target
    // data is missing. The older layout shows the same two boxes in both cases.
    const Case cases[] = {
        {L"9.18.13.4043", false, {L"RegQueryValueEx Error!"}},
        {L"9.18.13.4043", true, {L"Registry write failed!"}},
        {L"8.17.12.9573", false, {L"RegQueryValueEx Error!", L"Error open reg"}},
        {L"8.17.12.9573", true, {L"RegQueryValueEx Error!", L"Error open reg"}},
    };
    for (const Case& c : cases) {
        // Each case starts without the adapter key; otherwise the one made for the second case
        // would still exist in the third, which wants it absent.
        SCOPED_TRACE(testing::Message() << c.version << " key " << c.adapterKey);
        ::RegDeleteTreeW(registry.root, L"SYSTEM");
        if (c.adapterKey) {
            // The key is made here without target data, unlike in CreateAdapterKey, so that
            // opening it works and reading the value fails.
            HKEY key = nullptr;
            ::RegCreateKeyExW(registry.root, kAdapterPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
            ::RegCloseKey(key);
        }
        // The boxes add up over the loop, so they are cleared to compare only this case's.
        boxes.clear();
        InstallDriverCustomTiming(Timing4K(29700), Adapter(c.version), registry);
        EXPECT_EQ(c.boxes, boxes);
        Bytes display;
        EXPECT_FALSE(ReadValue(L"CustomDisplay", &display));
        EXPECT_FALSE(ReadValue(L"MonitorTiming", &display));
    }
}

} // namespace
