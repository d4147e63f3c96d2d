// The property exchange's back ends: positional archive bytes and the
// schema marker, INI texts (escapes, numbers, long values, dates, emptying a
// section tree, the temporary file) and typed registry values.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "framework/MemFile.h"
#include "framework/WinApp.h"
#include "toolkit/foundation/PropExchangeArchive.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/foundation/PropExchangeRegistry.h"

namespace {

using Bytes = std::vector<BYTE>;

// Gives the value's bytes as they lie in memory, low byte first on Windows: the short -2 (0xFFFE)
// becomes FE FF. T has to be a plain type, since its bytes are copied without regard to
// constructors.
template <typename T>
Bytes BytesOf(const T& value)
{
    Bytes bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

// What an exchange stores, taken from the memory file behind it.
template <typename Exchange>
Bytes Stored(Exchange exchange)
{
    CMemFile file;
    {
        // The archive buffers its output and writes the rest to the file when it is destroyed. The
        // inner scope makes that happen before the length is taken; otherwise bytes could be
        // missing.
        CArchive ar(&file, CArchive::store);
        CKTKPropExchangeArchive px(ar);
        exchange(px);
    }
    const UINT nLength = static_cast<UINT>(file.GetLength());
    Bytes bytes(nLength);
    file.SeekToBegin();
    file.Read(bytes.data(), nLength);
    return bytes;
}

struct ArchiveCase {
    const char* name;
    VARTYPE kind;
    Bytes value; // the variable's bytes
    Bytes stored;
};

COleDateTime ValidDate(double fDays)
{
    return COleDateTime(fDays);
}

// Values are stored bare, without name, type or padding, so a loader must ask for the same kinds
// in the same order. The date takes 12 bytes: a 4-byte status (0 is valid) and the double 2.0,
// whose last byte is 0x40. Its value column is empty because the test passes a COleDateTime object
// instead of raw bytes.
const ArchiveCase kArchiveCases[] = {
    {"Short", VT_I2, BytesOf<short>(-2), {0xFE, 0xFF}},
    {"Int", VT_I4, BytesOf<int>(0x01020304), {0x04, 0x03, 0x02, 0x01}},
    {"Bool", VT_BOOL, BytesOf<BOOL>(TRUE), {0x01, 0x00, 0x00, 0x00}},
    {"Float", VT_R4, BytesOf<float>(1.0f), {0x00, 0x00, 0x80, 0x3F}},
    {"Double", VT_R8, BytesOf<double>(2.0), {0, 0, 0, 0, 0, 0, 0x00, 0x40}},
    {"Currency", VT_CY, BytesOf<LONGLONG>(0x0000000200000001LL), {1, 0, 0, 0, 2, 0, 0, 0}},
    {"Date", VT_DATE, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x40}},
    {"Byte", VT_UI1, {0xAB}, {0xAB}},
    {"Rect", VT_KTK_RECT, BytesOf(RECT{1, 2, 3, 4}), {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
    {"Size", VT_KTK_SIZE, BytesOf(SIZE{5, -1}), {5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
};

class ArchiveValues : public testing::TestWithParam<ArchiveCase> {};

// Stores one value, compares the archive's bytes with the table, then loads them into a fresh
// variable. The name "Any" leaves no trace in the bytes.
TEST_P(ArchiveValues, FollowEachOtherAndLoadBack)
{
    const ArchiveCase& c = GetParam();
    // Room for the largest kind.
    alignas(8) BYTE value[32] = {};
    COleDateTime date = ValidDate(2.0);
    // The exchange gets an untyped pointer, so the kind and the object behind it must agree: a
    // real COleDateTime for VT_DATE, the raw buffer for the others.
    void* pvValue = c.kind == VT_DATE ? static_cast<void*>(&date) : value;
    std::memcpy(value, c.value.data(), c.value.size());

    const Bytes stored =
        Stored([&](CKTKPropExchange& px) { EXPECT_TRUE(px.ExchangeProp(L"Any", c.kind, pvValue, nullptr)); });
    EXPECT_EQ(stored, c.stored);

    Bytes copy = stored;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    CKTKPropExchangeArchive px(ar);
    alignas(8) BYTE loaded[32] = {};
    COleDateTime loadedDate(0.0);
    // Begins as invalid, so the comparison below also shows that the status was loaded and not
    // just the number.
    loadedDate.SetStatus(COleDateTime::invalid);
    void* pvLoaded = c.kind == VT_DATE ? static_cast<void*>(&loadedDate) : loaded;
    EXPECT_TRUE(px.ExchangeProp(L"Any", c.kind, pvLoaded, nullptr));
    if (c.kind == VT_DATE)
        EXPECT_TRUE(loadedDate == date);
    else
        EXPECT_EQ(std::memcmp(loaded, value, sizeof(value)), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArchiveValues, testing::ValuesIn(kArchiveCases),
                         [](const testing::TestParamInfo<ArchiveCase>& info) { return info.param.name; });

// The text is written although it equals its default: in a positional archive a skipped value
// would shift those after it. FF FE FF marks a wide string, 02 is its length in characters, and
// two bytes per character follow. The BSTR call reports success but adds no bytes.
TEST(ArchiveBackEnd, TextIsTheFrameworkStringAndWideTextNothing)
{
    const Bytes stored = Stored([](CKTKPropExchange& px) {
        CString text = L"Ab";
        BSTR bstr = nullptr;
        EXPECT_TRUE(PX_String(&px, L"Text", text, L"Ab"));
        EXPECT_TRUE(px.ExchangeProp(L"Wide", VT_BSTR, &bstr, nullptr));
    });
    EXPECT_EQ(stored, (Bytes{0xFF, 0xFE, 0xFF, 0x02, 'A', 0, 'b', 0}));
}

TEST(ArchiveBackEnd, BlobIsACountAndItsBytes)
{
    const Bytes stored = Stored([](CKTKPropExchange& px) {
        BYTE bytes[] = {7, 8, 9};
        BYTE* pData = bytes;
        DWORD nBytes = sizeof(bytes);
        EXPECT_TRUE(PX_Blob(&px, L"Blob", pData, nBytes));
    });
    // The count takes two bytes here: 3 is stored as 03 00, followed by the three data bytes.
    EXPECT_EQ(stored, (Bytes{3, 0, 7, 8, 9}));

    Bytes copy = stored;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    CKTKPropExchangeArchive px(ar);
    BYTE small[2] = {};
    BYTE* pSmall = small;
    // With a buffer supplied, the count passed in is its capacity. The stored blob has 3 bytes and
    // the buffer 2, so the load is refused instead of writing past the end.
    DWORD nSmall = sizeof(small);
    EXPECT_FALSE(PX_Blob(&px, L"Blob", pSmall, nSmall));
}

TEST(ArchiveBackEnd, SchemaIsMarked)
{
    const Bytes stored = Stored([](CKTKPropExchange& px) { px.ExchangeSchema(); });
    // Two little-endian 32-bit numbers: the marker 0x0FF0ADBF, then the schema 0x26, which is 38.
    EXPECT_EQ(stored, (Bytes{0xBF, 0xAD, 0xF0, 0x0F, 0x26, 0x00, 0x00, 0x00}));
}

struct SchemaCase {
    const char* name;
    Bytes data;
    DWORD dwSchema;
    int nFirstValue; // the int read after the schema; -1: none left
};

// Marked data gives the schema after the marker. Without a marker the schema is 17 and the bytes
// looked at must stay readable, so the 5 is still the first value. Two bytes can't hold a marker
// at all, and that case must not end in an exception.
const SchemaCase kSchemaCases[] = {
    {"Marked", {0xBF, 0xAD, 0xF0, 0x0F, 0x26, 0, 0, 0, 5, 0, 0, 0}, 38, 5},
    {"Unmarked", {5, 0, 0, 0}, 17, 5},
    {"ShorterThanTheMarker", {5, 0}, 17, -1},
};

class ArchiveSchema : public testing::TestWithParam<SchemaCase> {};

TEST_P(ArchiveSchema, LoadsTheMarkedSchemaOrSeventeenConsumingNothing)
{
    const SchemaCase& c = GetParam();
    Bytes copy = c.data;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    CKTKPropExchangeArchive px(ar);
    px.ExchangeSchema();
    EXPECT_EQ(px.m_dwSchema, c.dwSchema);
    if (c.nFirstValue >= 0) {
        int nValue = 0;
        EXPECT_TRUE(PX_Int(&px, L"First", nValue));
        EXPECT_EQ(nValue, c.nFirstValue);
    } else {
        // Two bytes are left, too few for an int, so a short is read to show that the failed look
        // at the marker consumed nothing.
        short nValue = 0;
        EXPECT_TRUE(px.ExchangeProp(L"First", VT_I2, &nValue, nullptr));
        EXPECT_EQ(nValue, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ArchiveSchema, testing::ValuesIn(kSchemaCases),
                         [](const testing::TestParamInfo<SchemaCase>& info) { return info.param.name; });

// Each test gets a folder of its own, so values from another test can't be found by mistake.
// ReadRaw bypasses the exchange and shows the text as Windows finds it in the file.
class IniBackEnd : public testing::Test {
protected:
    CString FilePath() const { return m_folder.Path() + L"\\values.ini"; }

    CString ReadRaw(LPCTSTR section, LPCTSTR key) const
    {
        // Large enough for the 20000-character case. The fallback text "<missing>" tells an absent
        // key from one with an empty text.
        std::vector<wchar_t> buffer(65536);
        ::GetPrivateProfileStringW(section, key, L"<missing>", buffer.data(), static_cast<DWORD>(buffer.size()),
                                   FilePath());
        return buffer.data();
    }

    std::unique_ptr<CKTKPropExchangeIniFile> Exchange(BOOL bLoading, LPCTSTR section = L"Test") const
    {
        auto pPX = std::make_unique<CKTKPropExchangeIniFile>(bLoading, nullptr, section);
        // An exchange that is given no file name makes a temporary file instead, as the
        // IniTemporaryFile tests show, so the name is set before the exchange is handed out.
        pPX->SetFileName(FilePath());
        return pPX;
    }

    test_support::TempFolder m_folder;
};

struct IniTextCase {
    const char* name;
    CString value;
    CString stored;
};

// Tab, carriage return, line feed and backslash become two characters each; other control
// characters such as 0x01 stay as they are. Doubling the backslash keeps texts unambiguous: a
// backslash followed by the letter n is stored with two backslashes and so doesn't read back as a
// line feed.
const IniTextCase kIniTextCases[] = {
    {"Plain", L"abc", L"abc"},
    {"Tab", L"a\tb", L"a\\tb"},
    {"Backslash", L"C:\\dir", L"C:\\\\dir"},
    {"CarriageReturnAndLineFeed", L"one\r\ntwo", L"one\\r\\ntwo"},
    {"TabAndBackslash", L"\t\\", L"\\t\\\\"},
    {"BackslashBeforeLetter", L"\\n", L"\\\\n"},
    {"ControlPairBesideBackslash", L"\x01\x01\\\x01", L"\x01\x01\\\\\x01"},
    {"TwentyThousandCharacters", CString(L'x', 20000), CString(L'x', 20000)},
};

class IniText : public IniBackEnd, public testing::WithParamInterface<IniTextCase> {};

TEST_P(IniText, IsEscapedAndReadsBackWhole)
{
    const IniTextCase& c = GetParam();
    {
        // The inner scope ends the storing exchange before the file is read, so the check sees
        // what it left behind.
        auto pPX = Exchange(FALSE);
        CString value = c.value;
        EXPECT_TRUE(PX_String(pPX.get(), L"Text", value, L""));
    }
    EXPECT_EQ(ReadRaw(L"Test", L"Text"), c.stored);

    auto pPX = Exchange(TRUE);
    CString loaded;
    EXPECT_TRUE(PX_String(pPX.get(), L"Text", loaded, L""));
    EXPECT_EQ(loaded, c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, IniText, testing::ValuesIn(kIniTextCases),
                         [](const testing::TestParamInfo<IniTextCase>& info) { return info.param.name; });

TEST_F(IniBackEnd, UnknownEscapesStayAsWritten)
{
    ::WritePrivateProfileStringW(L"Test", L"Text", L"a\\qb\\", FilePath());
    auto pPX = Exchange(TRUE);
    CString loaded;
    EXPECT_TRUE(PX_String(pPX.get(), L"Text", loaded));
    EXPECT_EQ(loaded, CString(L"a\\qb\\"));
}

struct IniValueCase {
    const char* name;
    VARTYPE kind;
    Bytes value;
    const wchar_t* stored;
};

// A short is written as its unsigned 16-bit value, so -1 becomes 65535 and turns back into -1 when
// cut to 16 bits; an int keeps its sign. Rectangles are left, top, right, bottom and sizes are
// width, height, joined by a comma and a space.
const IniValueCase kIniValueCases[] = {
    {"ShortMinusOne", VT_I2, BytesOf<short>(-1), L"65535"},
    {"Int", VT_I4, BytesOf<int>(-5), L"-5"},
    {"Bool", VT_BOOL, BytesOf<BOOL>(TRUE), L"1"},
    {"Byte", VT_UI1, {200}, L"200"},
    {"Float", VT_R4, BytesOf<float>(1.5f), L"1.5"},
    {"Double", VT_R8, BytesOf<double>(0.25), L"0.25"},
    {"Rect", VT_KTK_RECT, BytesOf(RECT{1, -2, 3, 4}), L"1, -2, 3, 4"},
    {"Size", VT_KTK_SIZE, BytesOf(SIZE{5, 6}), L"5, 6"},
};

class IniValue : public IniBackEnd, public testing::WithParamInterface<IniValueCase> {};

TEST_P(IniValue, IsWrittenAsTextAndReadsBack)
{
    const IniValueCase& c = GetParam();
    // Sixteen bytes hold a RECT, the largest kind in the table. The unused rest stays zero in both
    // buffers, so the final comparison also catches a load that writes too much.
    alignas(8) BYTE value[16] = {};
    std::memcpy(value, c.value.data(), c.value.size());
    {
        auto pPX = Exchange(FALSE);
        EXPECT_TRUE(pPX->ExchangeProp(L"Value", c.kind, value, nullptr));
    }
    EXPECT_EQ(ReadRaw(L"Test", L"Value"), CString(c.stored));

    auto pPX = Exchange(TRUE);
    alignas(8) BYTE loaded[16] = {};
    EXPECT_TRUE(pPX->ExchangeProp(L"Value", c.kind, loaded, nullptr));
    EXPECT_EQ(std::memcmp(loaded, value, sizeof(value)), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IniValue, testing::ValuesIn(kIniValueCases),
                         [](const testing::TestParamInfo<IniValueCase>& info) { return info.param.name; });

// The file keeps no variant type. A text in the date format comes back as VT_DATE and the number 5
// as the string "5", so a caller that wants a number has to convert it.
TEST_F(IniBackEnd, VariantsAreTextOrDates)
{
    {
        auto pPX = Exchange(FALSE);
        COleVariant number(5L);
        COleVariant date(COleDateTime(2024, 3, 5, 12, 30, 0));
        EXPECT_TRUE(pPX->ExchangeProp(L"Number", VT_VARIANT, &number, nullptr));
        EXPECT_TRUE(pPX->ExchangeProp(L"Date", VT_VARIANT, &date, nullptr));
    }
    EXPECT_EQ(ReadRaw(L"Test", L"Number"), CString(L"5"));
    // The day stands before the month: 5 March 2024 is written as 2024-05-03. Reading it as year,
    // month, day would give 3 May.
    EXPECT_EQ(ReadRaw(L"Test", L"Date"), CString(L"2024-05-03T12:30:00"));

    auto pPX = Exchange(TRUE);
    COleVariant number;
    COleVariant date;
    EXPECT_TRUE(pPX->ExchangeProp(L"Number", VT_VARIANT, &number, nullptr));
    EXPECT_TRUE(pPX->ExchangeProp(L"Date", VT_VARIANT, &date, nullptr));
    ASSERT_EQ(number.vt, VT_BSTR);
    EXPECT_STREQ(number.bstrVal, L"5");
    ASSERT_EQ(date.vt, VT_DATE);
    // Day 45356 is 5 March 2024, counted from 30 December 1899, and half past twelve is 12.5 / 24
    // of a day. The tolerance of 1e-7 days is under a hundredth of a second.
    EXPECT_NEAR(date.date, 45356 + 12.5 / 24, 1e-7);
}

// Two numbers where four are needed count as no value: the default is taken whole, without mixing
// in the 1 and 2 that could be read, and the call still succeeds.
TEST_F(IniBackEnd, UnreadableRectangleTakesTheDefault)
{
    ::WritePrivateProfileStringW(L"Test", L"Rect", L"1, 2", FilePath());
    auto pPX = Exchange(TRUE);
    CRect rc(9, 9, 9, 9);
    EXPECT_TRUE(PX_Rect(pPX.get(), L"Rect", rc, CRect(0, 1, 2, 3)));
    EXPECT_EQ(rc, CRect(0, 1, 2, 3));
}

struct DateTextCase {
    const char* name;
    COleDateTime date;
    const wchar_t* text;
};

COleDateTime Calendar(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    return COleDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
}

// Builds dates that carry a status other than valid; the day number 0.0 is a mere placeholder.
COleDateTime WithStatus(COleDateTime::DateTimeStatus status)
{
    COleDateTime date(0.0);
    date.SetStatus(status);
    return date;
}

// Parts that are zero are left out: midnight drops the time, and day 0 drops the date, so 12.5 /
// 24 becomes 12:30:00. An invalid date is written as a fixed text instead of failing.
const DateTextCase kDateStoreCases[] = {
    {"DateAndTime", Calendar(2024, 3, 5, 12, 30, 0), L"2024-05-03T12:30:00"},
    {"DateOnly", Calendar(2024, 3, 5, 0, 0, 0), L"2024-05-03"},
    {"TimeOnly", COleDateTime(12.5 / 24), L"12:30:00"},
    {"Invalid", WithStatus(COleDateTime::invalid), L"Invalid DateTime"},
};

class IniDateStore : public IniBackEnd, public testing::WithParamInterface<DateTextCase> {};

TEST_P(IniDateStore, YearDayMonthText)
{
    const DateTextCase& c = GetParam();
    {
        auto pPX = Exchange(FALSE);
        COleDateTime date = c.date;
        EXPECT_TRUE(pPX->ExchangeProp(L"Date", VT_DATE, &date, nullptr));
    }
    EXPECT_EQ(ReadRaw(L"Test", L"Date"), CString(c.text));
}

INSTANTIATE_TEST_SUITE_P(Dates, IniDateStore, testing::ValuesIn(kDateStoreCases),
                         [](const testing::TestParamInfo<DateTextCase>& info) { return info.param.name; });

struct DateLoadCase {
    const char* name;
    const wchar_t* text;
    BOOL bResult;
    double fDays; // when loaded
};

// Hours and minutes suffice for a time: 12:30 is 12.5 / 24, about 0.5208, and 06:00:00 is 0.25. In
// 2024-31-02 the day is 31 and the month 2, a date that doesn't exist.
const DateLoadCase kDateLoadCases[] = {
    {"DateAndTime", L"2024-05-03T12:30:00", TRUE, 45356 + 12.5 / 24},
    {"DateOnly", L"2024-05-03", TRUE, 45356},
    {"HoursAndMinutes", L"12:30", TRUE, 0.5208333333333334},
    {"HoursMinutesSeconds", L"06:00:00", TRUE, 0.25},
    {"NoSuchDay", L"2024-31-02", FALSE, 0},
    {"NotADate", L"soon", FALSE, 0},
};

class IniDateLoad : public IniBackEnd, public testing::WithParamInterface<DateLoadCase> {};

TEST_P(IniDateLoad, ParsesYearDayMonthOrTime)
{
    const DateLoadCase& c = GetParam();
    ::WritePrivateProfileStringW(L"Test", L"Date", c.text, FilePath());
    auto pPX = Exchange(TRUE);
    // Null is neither the loaded status nor that of the default, so the checks can tell three
    // outcomes apart: loaded, default taken, left untouched.
    COleDateTime date = WithStatus(COleDateTime::null);
    const COleDateTime fallback = Calendar(2000, 1, 1, 0, 0, 0);
    // A text that can't be parsed makes the call fail and leaves the variable alone, although a
    // default is offered. This differs from the rectangle, where the default steps in and the call
    // succeeds.
    EXPECT_EQ(pPX->ExchangeProp(L"Date", VT_DATE, &date, &fallback), c.bResult);
    if (c.bResult) {
        EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
        EXPECT_NEAR(date.m_dt, c.fDays, 1e-7);
    } else {
        EXPECT_EQ(date.GetStatus(), COleDateTime::null);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, IniDateLoad, testing::ValuesIn(kDateLoadCases),
                         [](const testing::TestParamInfo<DateLoadCase>& info) { return info.param.name; });

// The INI file has no real hierarchy: a subsection is a section whose name continues after a
// backslash. Emptying "Bars" must therefore match the name itself and the prefix "Bars\", as a
// plain prefix match would also delete "BarsOld".
TEST_F(IniBackEnd, EmptyingASectionDeletesItsTreeOnly)
{
    for (const wchar_t* section : {L"Bars", L"Bars\\Bar0", L"BarsOld", L"Other"})
        ::WritePrivateProfileStringW(section, L"Key", L"1", FilePath());
    auto pPX = Exchange(FALSE, L"Bars");
    pPX->EmptySection();
    EXPECT_EQ(ReadRaw(L"Bars", L"Key"), CString(L"<missing>"));
    EXPECT_EQ(ReadRaw(L"Bars\\Bar0", L"Key"), CString(L"<missing>"));
    EXPECT_EQ(ReadRaw(L"BarsOld", L"Key"), CString(L"1"));
    EXPECT_EQ(ReadRaw(L"Other", L"Key"), CString(L"1"));
}

TEST(IniTemporaryFile, LivesAsLongAsTheRootExchange)
{
    CString strFile;
    {
        // No file name is set, so the exchange works on a temporary file that it makes and owns.
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Test");
        int nValue = 3;
        EXPECT_TRUE(PX_Int(&px, L"Value", nValue, 0));
        strFile = px.GetFileName();
        ASSERT_FALSE(strFile.IsEmpty());
        EXPECT_EQ(CString(::PathFindFileNameW(strFile)).Left(3).MakeLower(), CString(L"ktk"));
        CKTKPropExchange* pSection = px.GetSection(L"Child");
        // GetSection hands over a reference that the caller releases. Releasing the child must not
        // delete the file, which belongs to the root exchange and goes when that one ends.
        pSection->InternalRelease();
        EXPECT_TRUE(::PathFileExistsW(strFile));
    }
    EXPECT_FALSE(::PathFileExistsW(strFile));
}

// Sets an environment variable for its lifetime.
class EnvironmentScope {
public:
    EnvironmentScope(LPCWSTR lpszName, const std::wstring& value) : m_name(lpszName)
    {
        wchar_t saved[32768];
        const DWORD nLength = ::GetEnvironmentVariableW(lpszName, saved, 32768);
        // The call returns 0 for a variable that is missing or empty, and the needed size when the
        // buffer is too small. Neither case counts as a saved value.
        m_bHadValue = nLength > 0 && nLength < 32768;
        if (m_bHadValue)
            m_saved = saved;
        ::SetEnvironmentVariableW(lpszName, value.c_str());
    }
    // A null value removes the variable, which restores the state in which none was saved.
    ~EnvironmentScope() { ::SetEnvironmentVariableW(m_name.c_str(), m_bHadValue ? m_saved.c_str() : nullptr); }
    // A copy would put the old value back a second time, perhaps after another scope has changed
    // it, so copying is ruled out.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::wstring m_name;
    std::wstring m_saved;
    bool m_bHadValue = false;
};

// A temporary folder whose path does not fit a path buffer gives the
// exchange no file, instead of a name made from an unwritten buffer.
TEST(IniTemporaryFile, ATemporaryFolderTooLongForAPathGivesNoFile)
{
    test_support::TempFolder folder;
    const std::wstring longFolder = folder.Nested(3) + L"\\";
    // Checks the premise: with a shorter path the exchange would get its file and the test would
    // prove nothing.
    ASSERT_GT(longFolder.size(), static_cast<size_t>(MAX_PATH));
    // Windows looks at TMP first and then at TEMP when asked for the temporary folder, so both
    // have to point to the long path. They are restored before the folder object is destroyed,
    // since they were made after it.
    const EnvironmentScope tmp(L"TMP", longFolder);
    const EnvironmentScope temp(L"TEMP", longFolder);
    CKTKPropExchangeIniFile px(FALSE, nullptr, L"Test");
    int nValue = 3;
    // Without a file the exchange must fail, and its name must stay empty so that nothing is
    // written to a stray place.
    EXPECT_FALSE(PX_Int(&px, L"Value", nValue, 0));
    EXPECT_TRUE(px.GetFileName().IsEmpty());
}

// A key of this test run below HKEY_CURRENT_USER, deleted afterwards.
class RegistryBackEnd : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's keys.
        m_strPath.Format(L"Software\\QuadrellePropExchangeTests\\Run%lu", ::GetCurrentProcessId());
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, m_strPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_ALL_ACCESS, nullptr, &m_hKey, nullptr),
                  ERROR_SUCCESS);
    }
    // Closes the handle, then deletes the key with its subkeys. The shared parent is deleted with
    // RegDeleteKeyW, which refuses a key that still has subkeys, so another run's key keeps the
    // parent in place.
    void TearDown() override
    {
        ::RegCloseKey(m_hKey);
        ::SHDeleteKeyW(HKEY_CURRENT_USER, m_strPath);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuadrellePropExchangeTests");
    }

    // The value's type and bytes; REG_NONE when it is missing.
    std::pair<DWORD, Bytes> ReadRaw(LPCTSTR section, LPCTSTR name) const
    {
        // Values longer than 256 bytes make the query fail and look like missing ones; the tests
        // stay well below that.
        BYTE buffer[256] = {};
        DWORD nSize = sizeof(buffer);
        DWORD dwType = REG_NONE;
        if (::RegGetValueW(m_hKey, section, name, RRF_RT_ANY | RRF_NOEXPAND, &dwType, buffer, &nSize)
            != ERROR_SUCCESS)
            return {REG_NONE, {}};
        return {dwType, Bytes(buffer, buffer + nSize)};
    }

    CString m_strPath;
    HKEY m_hKey = nullptr;
};

// Includes the terminating null, because the stored REG_SZ data has it: "5, 6" gives 5 characters
// and so 10 bytes.
Bytes WideBytes(const wchar_t* text)
{
    const wchar_t* end = text + wcslen(text) + 1;
    return Bytes(reinterpret_cast<const BYTE*>(text), reinterpret_cast<const BYTE*>(end));
}

struct RegistryCase {
    const char* name;
    VARTYPE kind;
    Bytes value;
    DWORD dwType;
    Bytes stored;
};

// Whole numbers become a REG_DWORD, and the short -1 is widened without its sign to 0x0000FFFF.
// Floating-point values are kept as raw REG_BINARY bytes, 4 or 8 by kind, and rectangles and sizes
// as the same text as in an INI file.
const RegistryCase kRegistryCases[] = {
    {"ShortMinusOne", VT_I2, BytesOf<short>(-1), REG_DWORD, {0xFF, 0xFF, 0, 0}},
    {"Int", VT_I4, BytesOf<int>(-2), REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}},
    {"Bool", VT_BOOL, BytesOf<BOOL>(TRUE), REG_DWORD, {1, 0, 0, 0}},
    {"Byte", VT_UI1, {0x80}, REG_DWORD, {0x80, 0, 0, 0}},
    {"Float", VT_R4, BytesOf<float>(1.0f), REG_BINARY, {0x00, 0x00, 0x80, 0x3F}},
    {"Double", VT_R8, BytesOf<double>(2.0), REG_BINARY, {0, 0, 0, 0, 0, 0, 0x00, 0x40}},
    {"Rect", VT_KTK_RECT, BytesOf(RECT{1, 2, 3, 4}), REG_SZ, WideBytes(L"1, 2, 3, 4")},
    {"Size", VT_KTK_SIZE, BytesOf(SIZE{5, 6}), REG_SZ, WideBytes(L"5, 6")},
};

class RegistryValues : public RegistryBackEnd, public testing::WithParamInterface<RegistryCase> {};

// The type is checked beside the bytes, since loading depends on both. The value is then read
// through a second exchange into a zeroed buffer, whose full 16 bytes must match.
TEST_P(RegistryValues, AreTypedAndReadBack)
{
    const RegistryCase& c = GetParam();
    alignas(8) BYTE value[16] = {};
    std::memcpy(value, c.value.data(), c.value.size());
    {
        CKTKPropExchangeRegistry px(FALSE, m_hKey, L"Values");
        EXPECT_TRUE(px.ExchangeProp(L"Value", c.kind, value, nullptr));
    }
    const auto [dwType, stored] = ReadRaw(L"Values", L"Value");
    EXPECT_EQ(dwType, c.dwType);
    EXPECT_EQ(stored, c.stored);

    CKTKPropExchangeRegistry px(TRUE, m_hKey, L"Values");
    alignas(8) BYTE loaded[16] = {};
    EXPECT_TRUE(px.ExchangeProp(L"Value", c.kind, loaded, nullptr));
    EXPECT_EQ(std::memcmp(loaded, value, sizeof(value)), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegistryValues, testing::ValuesIn(kRegistryCases),
                         [](const testing::TestParamInfo<RegistryCase>& info) { return info.param.name; });

TEST_F(RegistryBackEnd, TextsSectionsBlobsAndEmptying)
{
    {
        CKTKPropExchangeRegistry px(FALSE, m_hKey, L"Root");
        // Tab and backslash are stored as they are: the escapes belong to the INI back end, and
        // the registry needs none.
        CString text = L"a\tb\\c";
        EXPECT_TRUE(PX_String(&px, L"Text", text, L""));
        CKTKPropExchange* pSection = px.GetSection(L"Child");
        BYTE bytes[] = {1, 2, 3};
        pSection->Write(L"Blob", bytes, sizeof(bytes));
        int nDefault = 4;
        // The value equals its default. The call succeeds but stores nothing, as the REG_NONE
        // check below shows, so a later change of the default takes effect for such values.
        EXPECT_TRUE(PX_Int(pSection, L"Default", nDefault, 4));
        pSection->InternalRelease();
    }
    EXPECT_EQ(ReadRaw(L"Root", L"Text"), std::make_pair(DWORD(REG_SZ), WideBytes(L"a\tb\\c")));
    EXPECT_EQ(ReadRaw(L"Root\\Child", L"Blob"), std::make_pair(DWORD(REG_BINARY), Bytes{1, 2, 3}));
    EXPECT_EQ(ReadRaw(L"Root\\Child", L"Default").first, DWORD(REG_NONE));

    {
        CKTKPropExchangeRegistry px(TRUE, m_hKey, L"Root");
        CString text;
        EXPECT_TRUE(PX_String(&px, L"Text", text));
        EXPECT_EQ(text, CString(L"a\tb\\c"));
        CKTKPropExchange* pSection = px.GetSection(L"Child");
        // A null pointer asks PX_Blob to allocate the buffer and report its size. The caller owns
        // the memory and frees it with std::free, not with delete.
        BYTE* pData = nullptr;
        DWORD nBytes = 0;
        EXPECT_TRUE(PX_Blob(pSection, L"Blob", pData, nBytes));
        EXPECT_EQ(Bytes(pData, pData + nBytes), (Bytes{1, 2, 3}));
        std::free(pData);
        pSection->InternalRelease();
    }

    CKTKPropExchangeRegistry px(FALSE, m_hKey, L"Root");
    // Removes the section's values together with its subsections. The same exchange must still be
    // usable afterwards, which storing "Again" proves: a handle to a deleted key would make that
    // fail.
    px.EmptySection();
    EXPECT_EQ(ReadRaw(L"Root\\Child", L"Blob").first, DWORD(REG_NONE));
    EXPECT_EQ(ReadRaw(L"Root", L"Text").first, DWORD(REG_NONE));
    int nValue = 8;
    EXPECT_TRUE(PX_Int(&px, L"Again", nValue, 0));
    EXPECT_EQ(ReadRaw(L"Root", L"Again").first, DWORD(REG_DWORD));
}

// With a null parent key the exchange goes by the running application: the registry key and the
// application's name give Software\QuadrellePropExchangeTests\PxApp below HKEY_CURRENT_USER. The
// application object must therefore exist before the exchange.
TEST_F(RegistryBackEnd, WithoutParentKeyValuesGoBelowTheApplicationsKey)
{
    CWinApp app(L"PxApp");
    app.SetRegistryKey(L"QuadrellePropExchangeTests");
    {
        CKTKPropExchangeRegistry px(FALSE, nullptr, L"Section");
        int nValue = 3;
        EXPECT_TRUE(PX_Int(&px, L"Value", nValue, 0));
    }
    HKEY hApp = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\QuadrellePropExchangeTests\\PxApp", 0, KEY_READ, &hApp),
              ERROR_SUCCESS);
    DWORD dwValue = 0;
    DWORD nSize = sizeof(dwValue);
    // RRF_RT_REG_DWORD makes the query fail for another type, so the type is checked along with
    // the value.
    EXPECT_EQ(::RegGetValueW(hApp, L"Section", L"Value", RRF_RT_REG_DWORD, nullptr, &dwValue, &nSize), ERROR_SUCCESS);
    EXPECT_EQ(dwValue, 3u);
    ::RegCloseKey(hApp);
    ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuadrellePropExchangeTests\\PxApp");
}

// The stored value has the 8 bytes of a double, while a float needs exactly 4. Copying them would
// overrun the variable or give half a number, so the default 9 is taken and the call still
// succeeds.
TEST_F(RegistryBackEnd, FloatOfAnotherSizeTakesTheDefault)
{
    const double fStored = 3.0;
    ASSERT_EQ(::RegSetKeyValueW(m_hKey, L"Values", L"Value", REG_BINARY, &fStored, sizeof(fStored)), ERROR_SUCCESS);
    CKTKPropExchangeRegistry px(TRUE, m_hKey, L"Values");
    float fValue = 0;
    const float fDefault = 9;
    EXPECT_TRUE(px.ExchangeProp(L"Value", VT_R4, &fValue, &fDefault));
    EXPECT_EQ(fValue, 9.0f);
}

} // namespace
