/*
 * Checks how COleVariant is archived, compared, converted and detached, and how COleDateTime keeps
 * its value and status. StoreVariant and LoadVariant carry a variant through an archive over a
 * memory file, so the tests can compare exact bytes and also feed in damaged ones. Failures arrive
 * as MFC exceptions thrown by pointer, which the tests turn into plain codes.
 */
#include "framework/MemFile.h"
#include "framework/OleTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes StoreVariant(const COleVariant& value)
{
    CMemFile file;
    {
        // The archive buffers its output. Leaving this block destroys it and flushes the buffer,
        // so GetLength below counts all the bytes.
        CArchive ar(&file, CArchive::store);
        ar << value;
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Takes its bytes by value because the file works directly on the vector's memory, which must be
// writable and outlive both file and archive. Exceptions from a bad stream pass to the caller.
COleVariant LoadVariant(Bytes bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    COleVariant value;
    ar >> value;
    return value;
}

// The units are ten-thousandths: 0x100000002 is 4294967298 units, or 429496.7298.
COleVariant Currency(LONGLONG units)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_CY;
    v.cyVal.int64 = units;
    return COleVariant(v);
}

TEST(OleVariantTest, ArchiveForms)
{
    struct Case {
        const char* name;
        COleVariant value;
        Bytes bytes;
    };
    // Each form is the type as two little-endian bytes, then the value. Short -2 is 0xFFFE, stored
    // as FE FF; a true bool is stored as FF FF. Text has a four-byte count of bytes, not
    // characters, so the two characters of the text case give 4.
    const Case cases[] = {
        {"empty", COleVariant(), {0x00, 0x00}},
        {"short", COleVariant(static_cast<short>(-2)), {0x02, 0x00, 0xFE, 0xFF}},
        {"long", COleVariant(0x01020304L), {0x03, 0x00, 0x04, 0x03, 0x02, 0x01}},
        {"bool", COleVariant(1L, VT_BOOL), {0x0B, 0x00, 0xFF, 0xFF}},
        {"byte", COleVariant(static_cast<BYTE>(5)), {0x11, 0x00, 0x05}},
        {"double", COleVariant(0.25), {0x05, 0x00, 0, 0, 0, 0, 0, 0, 0xD0, 0x3F}},
        {"date", COleVariant(COleDateTime(2.5)), {0x07, 0x00, 0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        {"currency", Currency(0x100000002LL), {0x06, 0x00, 0x02, 0, 0, 0, 0x01, 0, 0, 0}},
        {"text", COleVariant(L"A\u7F51"), {0x08, 0x00, 0x04, 0, 0, 0, 0x41, 0x00, 0x51, 0x7F}},
        {"empty text", COleVariant(L""), {0x08, 0x00, 0x00, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes stored = StoreVariant(c.value);
        EXPECT_EQ(stored, c.bytes) << c.name;
        COleVariant loaded = LoadVariant(stored);
        EXPECT_TRUE(loaded == c.value) << c.name;
    }
}

TEST(OleVariantTest, UnsupportedAndDamagedForms)
{
    VARIANT dispatch;
    VariantInit(&dispatch);
    dispatch.vt = VT_DISPATCH;
    dispatch.pdispVal = nullptr;
    COleVariant object(dispatch);

    // Gives the code of a thrown COleException, or S_OK when nothing was thrown. The exception is
    // caught by pointer and must be released with Delete, so its code is copied first.
    auto oleCode = [](const std::function<void()>& action) -> SCODE {
        try {
            action();
        } catch (COleException* e) {
            SCODE sc = e->m_sc;
            e->Delete();
            return sc;
        }
        return S_OK;
    };
    EXPECT_EQ(oleCode([&] { StoreVariant(object); }), DISP_E_BADVARTYPE);
    EXPECT_EQ(oleCode([] { LoadVariant({0x09, 0x00}); }), DISP_E_BADVARTYPE);
    EXPECT_EQ(oleCode([] { LoadVariant({0x03, 0x20}); }), DISP_E_BADVARTYPE); // an array of longs

    // A text count beyond the data ends in endOfFile without a huge buffer.
    int cause = -1;
    try {
        // The count reads as 0x7FFFFFF0 bytes, while only two bytes of text follow.
        LoadVariant({0x08, 0x00, 0xF0, 0xFF, 0xFF, 0x7F, 0x41, 0x00});
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::endOfFile);
}

TEST(OleVariantTest, EqualityAssignmentAndConversion)
{
    COleVariant text(L"abc");
    EXPECT_TRUE(text == COleVariant(CString(L"abc")));
    EXPECT_FALSE(text == COleVariant(L"abd"));
    EXPECT_FALSE(COleVariant(1L) == COleVariant(static_cast<short>(1))); // types differ
    // Both 1 and 7 become VARIANT_TRUE, so the original numbers no longer matter.
    EXPECT_TRUE(COleVariant(1L, VT_BOOL) == COleVariant(static_cast<short>(7), VT_BOOL));

    COleVariant copy;
    copy = text;
    // The cast picks the assignment from a plain VARIANT, where the source is the target itself;
    // clearing the target first would lose the text.
    copy = static_cast<const VARIANT&>(copy); // self-assignment keeps the text
    EXPECT_TRUE(copy == text);
    copy = 42L;
    copy.ChangeType(VT_BSTR);
    EXPECT_EQ(copy.vt, VT_BSTR);
    EXPECT_STREQ(copy.bstrVal, L"42");

    // Detach hands the string over and leaves the variant empty, so the caller has to clear the
    // result.
    VARIANT owned = text.Detach();
    EXPECT_EQ(text.vt, VT_EMPTY);
    EXPECT_STREQ(owned.bstrVal, L"abc");
    VariantClear(&owned);
}

TEST(OleDateTimeTest, CalendarPartsAndStatus)
{
    COleDateTime date(2024, 3, 5, 12, 30, 0);
    ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
    // Dates count days from 30 December 1899: 5 March 2024 is day 45356, and 12:30 adds 12.5/24 of
    // a day.
    EXPECT_NEAR(date.m_dt, 45356.0 + 12.5 / 24, 1e-9);
    EXPECT_EQ(date.GetYear(), 2024);
    EXPECT_EQ(date.GetMonth(), 3);
    EXPECT_EQ(date.GetDay(), 5);
    EXPECT_EQ(date.GetHour(), 12);
    EXPECT_EQ(date.GetMinute(), 30);
    EXPECT_EQ(date.GetSecond(), 0);
    // Day stands before month here, so 5 March gives 05-03 and swapped fields would show.
    EXPECT_EQ(date.Format(L"%Y-%d-%mT%H:%M:%S"), CString(L"2024-05-03T12:30:00"));

    COleDateTime time;
    EXPECT_EQ(time.SetTime(12, 30, 0), COleDateTime::valid);
    EXPECT_NEAR(time.m_dt, 0.5208333, 1e-7);

    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row breaks one field: no 29 February in 2023, month 13, hour 24, minute 60, and a year
    // below 100.
    const Case invalid[] = {
        {2023, 2, 29, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0},
        {99, 1, 1, 0, 0, 0},
    };
    for (const Case& c : invalid) {
        COleDateTime bad;
        EXPECT_EQ(bad.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), COleDateTime::invalid)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(bad.Format(L"%Y"), CString(L"Invalid DateTime"));
        EXPECT_EQ(bad.GetYear(), -1);
    }

    COleDateTime empty;
    // A null date formats as empty text, unlike an invalid one, which formats as a message.
    empty.SetStatus(COleDateTime::null);
    EXPECT_EQ(empty.Format(L"%Y"), CString());
}

} // namespace
