// The property exchange: PX_ functions on no exchange, the rules of
// defaults, enumerated sections, blobs as text, dates, objects created from
// a stored class, and serialised objects.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "framework/Exceptions.h"
#include "framework/MemFile.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/foundation/PropExchangeArchive.h"
#include "toolkit/foundation/PropExchangeIniFile.h"

// Classes an exchange can create by name; each counts its live objects.
class PxTestShape : public CCmdTarget {
    DECLARE_SERIAL(PxTestShape)

public:
    // The derived circle runs this constructor too, so the count covers shapes and circles
    // together.
    PxTestShape() { ++s_nAlive; }
    ~PxTestShape() override { --s_nAlive; }
    void Serialize(CArchive& ar) override
    {
        // One int and nothing else goes into the archive, so a stored block has four bytes and
        // anything shorter fails on loading.
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }

    static int s_nAlive;
    int m_nValue = 0;
};
int PxTestShape::s_nAlive = 0;
// The class name given here is the text that "Class" holds in a section, and the schema 1 is what
// an archive exchange reports in m_dwSchema after loading such an object.
IMPLEMENT_SERIAL(PxTestShape, CCmdTarget, 1)

class PxTestCircle : public PxTestShape {
    DECLARE_SERIAL(PxTestCircle)
};
IMPLEMENT_SERIAL(PxTestCircle, PxTestShape, 1)

class PxTestOther : public CCmdTarget {
    DECLARE_SERIAL(PxTestOther)

public:
    PxTestOther() { ++s_nAlive; }
    ~PxTestOther() override { --s_nAlive; }
    static int s_nAlive;
};
int PxTestOther::s_nAlive = 0;
IMPLEMENT_SERIAL(PxTestOther, CCmdTarget, 1)

namespace {

// An INI file in a folder of the test's own.
class IniFixture : public testing::Test {
protected:
    CString FilePath() const { return m_folder.Path() + L"\\values.ini"; }

    // Writes past the exchange, straight into the file, so that a test of loading does not depend
    // on the exchange's own storing.
    void WriteRaw(LPCTSTR section, LPCTSTR key, LPCTSTR value) const
    {
        ::WritePrivateProfileStringW(section, key, value, FilePath());
    }

    // The stored text, or "<missing>".
    CString ReadRaw(LPCTSTR section, LPCTSTR key) const
    {
        // The default text tells a key that is absent from one stored with no text. A value longer
        // than the buffer would come back cut off.
        std::vector<wchar_t> buffer(65536);
        ::GetPrivateProfileStringW(section, key, L"<missing>", buffer.data(), static_cast<DWORD>(buffer.size()),
                                   FilePath());
        // The conversion to the returned CString copies the text before the buffer is destroyed.
        return buffer.data();
    }

    // The caller owns the exchange. Tests that store usually let it go out of scope before they
    // look at the file with ReadRaw.
    std::unique_ptr<CKTKPropExchangeIniFile> Exchange(BOOL bLoading, LPCTSTR section = L"Test") const
    {
        auto pPX = std::make_unique<CKTKPropExchangeIniFile>(bLoading, nullptr, section);
        // The file name must be set before the first value is exchanged, so that the values go to
        // the test's own folder.
        pPX->SetFileName(FilePath());
        return pPX;
    }

    test_support::TempFolder m_folder;
};

// Each variable starts with a value that differs from the default passed for it, so a function
// that applied its default despite the missing exchange would show up in the comparisons below.
TEST(PropExchange, EveryPxFunctionWithoutExchangeFailsAndTouchesNothing)
{
    // 5 is neither TRUE nor FALSE, so even a mere normalising of the flag would be noticed.
    BOOL bValue = 5;
    int nValue = 6;
    CRect rc(1, 2, 3, 4);
    CSize size(7, 8);
    CPoint pt(9, 10);
    CString str = L"kept";
    BYTE* pData = nullptr;
    DWORD nBytes = 11;
    CRuntimeClass* pClass = nullptr;
    PxTestShape shape;

    EXPECT_FALSE(PX_Bool(nullptr, L"A", bValue, TRUE));
    EXPECT_FALSE(PX_Int(nullptr, L"A", nValue, 1));
    EXPECT_FALSE(PX_Int(nullptr, L"A", nValue));
    EXPECT_FALSE(PX_Rect(nullptr, L"A", rc, CRect(0, 0, 0, 0)));
    EXPECT_FALSE(PX_Size(nullptr, L"A", size, CSize(0, 0)));
    EXPECT_FALSE(PX_Size(nullptr, L"A", pt, CPoint(0, 0)));
    EXPECT_FALSE(PX_String(nullptr, L"A", str, L"x"));
    EXPECT_FALSE(PX_String(nullptr, L"A", str));
    EXPECT_FALSE(PX_Blob(nullptr, L"A", pData, nBytes));
    EXPECT_FALSE(PX_RuntimeClass(nullptr, L"A", pClass, RUNTIME_CLASS(PxTestShape)));
    EXPECT_FALSE(PX_Serialize(nullptr, L"A", &shape));

    EXPECT_EQ(bValue, 5);
    EXPECT_EQ(nValue, 6);
    EXPECT_EQ(rc, CRect(1, 2, 3, 4));
    EXPECT_EQ(size, CSize(7, 8));
    EXPECT_EQ(pt, CPoint(9, 10));
    EXPECT_EQ(str, CString(L"kept"));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 11u);
    EXPECT_EQ(pClass, nullptr);
}

// One int "Value" with the default 7, loaded or stored under either flag.
struct DefaultCase {
    const char* name;
    BOOL bLoading;
    BOOL bUseDefault; // the flag of the direction
    // Tells the exchange that the section holds nothing yet, so there is no earlier value to
    // delete when a default is left out.
    BOOL bEmptySection;
    const wchar_t* stored; // before the exchange; null: missing
    int nValue; // the variable before the exchange
    // What PX_Int returns: FALSE only where a load finds no value and may not use the default.
    BOOL bResult;
    int nValueAfter;
    const wchar_t* storedAfter;
};

// The numbers are kept apart so that each result shows its source: 99 is the untouched variable, 7
// the default, 5 the earlier stored value. Storing 7 with defaults on removes the "5", since a
// later load gets 7 from the default anyway. With the section marked empty that deletion is
// skipped, and the "5" planted in the file stays as proof.
const DefaultCase kDefaultCases[] = {
    {"LoadMissingTakesDefault", TRUE, TRUE, FALSE, nullptr, 99, TRUE, 7, L"<missing>"},
    {"LoadMissingWithoutDefaultsKeepsValue", TRUE, FALSE, FALSE, nullptr, 99, FALSE, 99, L"<missing>"},
    {"LoadStoredValue", TRUE, TRUE, FALSE, L"5", 99, TRUE, 5, L"5"},
    {"LoadStoredValueWithoutDefaults", TRUE, FALSE, FALSE, L"5", 99, TRUE, 5, L"5"},
    {"StoreDefaultDeletesEarlierValue", FALSE, TRUE, FALSE, L"5", 7, TRUE, 7, L"<missing>"},
    {"StoreDefaultInEmptySectionDeletesNothing", FALSE, TRUE, TRUE, L"5", 7, TRUE, 7, L"5"},
    {"StoreDefaultWithoutDefaultsWritesIt", FALSE, FALSE, FALSE, L"5", 7, TRUE, 7, L"7"},
    {"StoreOtherValueWritesIt", FALSE, TRUE, FALSE, nullptr, 3, TRUE, 3, L"3"},
};

// IniFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class Defaults : public IniFixture, public testing::WithParamInterface<DefaultCase> {};

TEST_P(Defaults, FollowTheDirectionsFlag)
{
    const DefaultCase& c = GetParam();
    if (c.stored)
        WriteRaw(L"Test", L"Value", c.stored);
    {
        auto pPX = Exchange(c.bLoading);
        // Both flags get the same value, so the case need not say which one belongs to its
        // direction.
        pPX->m_bUseDefaultOnLoad = pPX->m_bUseDefaultOnSave = c.bUseDefault;
        pPX->m_bEmptySection = c.bEmptySection;
        int nValue = c.nValue;
        EXPECT_EQ(PX_Int(pPX.get(), L"Value", nValue, 7), c.bResult);
        EXPECT_EQ(nValue, c.nValueAfter);
    }
    EXPECT_EQ(ReadRaw(L"Test", L"Value"), CString(c.storedAfter));
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and they must be unique.
INSTANTIATE_TEST_SUITE_P(LoadAndStore, Defaults, testing::ValuesIn(kDefaultCases),
                         [](const testing::TestParamInfo<DefaultCase>& info) { return info.param.name; });

class Enumerator : public IniFixture {};

TEST_F(Enumerator, NamesItsSectionsFromZeroThenEnds)
{
    auto pPX = Exchange(FALSE, L"List");
    // The caller owns the enumerator. Declared after the exchange it came from, it is destroyed
    // before it.
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(L"Item"));
    // Asking for a position with a number of sections also records that number as "Count" in the
    // list's own section, as the check after the loop shows.
    POSITION pos = pEnumerator->GetPosition(3, TRUE);
    std::vector<CString> names;
    // The limit of 5 lies above the three expected sections: it ends the loop if the position
    // never becomes null, and the comparison of names then fails instead of the test hanging.
    for (int i = 0; pos && i < 5; ++i) {
        CKTKPropExchange* pSection = pEnumerator->GetNext(pos);
        // The cast holds because an INI exchange hands out sections of its own kind.
        names.push_back(static_cast<CKTKPropExchangeIniFile*>(pSection)->GetSectionName());
        EXPECT_TRUE(pSection->m_bChildSection);
        // Each section from GetNext carries a reference that belongs to the caller.
        pSection->InternalRelease();
    }
    EXPECT_EQ(names, (std::vector<CString>{L"List\\Item0", L"List\\Item1", L"List\\Item2"}));
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(ReadRaw(L"List", L"Count"), CString(L"3"));

    // A second exchange on the same file is given no number, so the 3 it reports can only come
    // from the stored "Count".
    auto pLoad = Exchange(TRUE, L"List");
    std::unique_ptr<CKTKPropExchangeEnumerator> pReader(pLoad->GetEnumerator(L"Item"));
    EXPECT_NE(pReader->GetPosition(), nullptr);
    EXPECT_EQ(pReader->GetCount(), 3u);
}

TEST_F(Enumerator, EmptyListHasNoPosition)
{
    auto pPX = Exchange(FALSE, L"List");
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(L"Item"));
    EXPECT_EQ(pEnumerator->GetPosition(0, FALSE), nullptr);
    EXPECT_EQ(pEnumerator->GetCount(), 0u);
}

TEST_F(Enumerator, SectionsInheritTheParentsSettingsButNotItsOwner)
{
    auto pPX = Exchange(FALSE, L"Root");
    // Only the address matters: it serves as a recognisable pointer for both the context and the
    // owner.
    int context = 0;
    pPX->m_pContext = &context;
    pPX->m_pOwner = &context;
    pPX->m_dwSchema = 12;
    // This differs from what the store of the default below would need to leave the value out.
    // Because the child takes over FALSE, the 4 is written although it equals the default, and
    // ReadRaw finds it.
    pPX->m_bUseDefaultOnSave = FALSE;
    CKTKPropExchange* pSection = pPX->GetSection(L"Child");
    EXPECT_EQ(pSection->m_pContext, &context);
    EXPECT_EQ(pSection->m_pOwner, nullptr);
    EXPECT_EQ(pSection->m_dwSchema, 12u);
    EXPECT_FALSE(pSection->m_bUseDefaultOnSave);
    EXPECT_FALSE(pSection->m_bLoading);
    int nValue = 4;
    EXPECT_TRUE(PX_Int(pSection, L"Value", nValue, 4));
    // A section from GetSection has to be released by the caller, like those from an enumerator.
    pSection->InternalRelease();
    EXPECT_EQ(ReadRaw(L"Root\\Child", L"Value"), CString(L"4"));
}

struct BlobCase {
    std::vector<BYTE> bytes;
    const wchar_t* text;
};

// Each byte gives two letters counted from A, the low half first. 0x3C has the low half 12, giving
// M, and the high half 3, giving D; 0xFF gives 15 twice, hence PP.
const BlobCase kBlobCases[] = {
    {{0x00, 0xFF}, L"AAPP"},
    {{0x3C}, L"MD"},
    {{}, L""},
};

class BlobText : public testing::TestWithParam<BlobCase> {};

TEST_P(BlobText, TwoLettersPerByteAndBack)
{
    const BlobCase& c = GetParam();
    EXPECT_EQ(KTKBlobToText(c.bytes.data(), static_cast<DWORD>(c.bytes.size())), CString(c.text));

    // A null pointer asks KTKTextToBlob to allocate the block, which the caller then releases with
    // free. The 99 must be replaced by the real size and is not taken as a limit.
    BYTE* pData = nullptr;
    DWORD nBytes = 99;
    ASSERT_TRUE(KTKTextToBlob(c.text, pData, nBytes));
    EXPECT_EQ(std::vector<BYTE>(pData, pData + nBytes), c.bytes);
    std::free(pData);
}

INSTANTIATE_TEST_SUITE_P(Bytes, BlobText, testing::ValuesIn(kBlobCases));

// The parameterised tests are registered as Bytes/BlobText, so this plain test can use the same
// suite name without mixing with them.
TEST(BlobText, OddLengthOrTooSmallABufferFails)
{
    BYTE* pData = nullptr;
    DWORD nBytes = 0;
    // Three letters make one whole byte and half of another, so the text is refused and nothing is
    // allocated.
    EXPECT_FALSE(KTKTextToBlob(L"AAP", pData, nBytes));
    EXPECT_EQ(pData, nullptr);

    // A pointer that is not null stands for the caller's own buffer, with the size as its
    // capacity. Four letters need two bytes, one more than there is room for.
    BYTE buffer[1] = {};
    BYTE* pBuffer = buffer;
    DWORD nSize = 1;
    EXPECT_FALSE(KTKTextToBlob(L"AAPP", pBuffer, nSize));
}

class BlobInIni : public IniFixture {};

TEST_F(BlobInIni, IsStoredAsLettersAndReadIntoTheCallersBuffer)
{
    {
        auto pPX = Exchange(FALSE);
        const BYTE bytes[] = {0x00, 0xFF};
        pPX->Write(L"Blob", bytes, sizeof(bytes));
    }
    EXPECT_EQ(ReadRaw(L"Test", L"Blob"), CString(L"AAPP"));

    auto pPX = Exchange(TRUE);
    BYTE buffer[4] = {1, 1, 1, 1};
    // The result is 4, the size given for the buffer, although the stored block has only two
    // bytes. It therefore tells that the value was found, not how long the block is.
    EXPECT_EQ(pPX->Read(L"Blob", buffer, sizeof(buffer)), 4u);
    EXPECT_EQ(buffer[0], 0x00);
    EXPECT_EQ(buffer[1], 0xFF);
    EXPECT_EQ(pPX->Read(L"Missing", buffer, sizeof(buffer)), 0u);
}

// The status is set after the construction, so a date can keep its number of days and still count
// as null or invalid.
COleDateTime Date(double fDays, COleDateTime::DateTimeStatus status = COleDateTime::valid)
{
    COleDateTime date(fDays);
    date.SetStatus(status);
    return date;
}

struct SameDateCase {
    const char* name;
    COleDateTime first;
    COleDateTime second;
    BOOL bSame;
};

// Dates count in days, so one second is a day divided by 86400.
constexpr double kSecond = 1.0 / 86400;

// 0.4 and 0.6 seconds lie on either side of the half-second limit. Two null dates are the same
// even with the different values 1 and 2, while two invalid ones are never the same, even with
// equal values.
const SameDateCase kSameDateCases[] = {
    {"ValidDatesPointFourSecondsApart", Date(45356.5), Date(45356.5 + 0.4 * kSecond), TRUE},
    {"ValidDatesPointSixSecondsApart", Date(45356.5), Date(45356.5 + 0.6 * kSecond), FALSE},
    {"TwoInvalidDates", Date(1, COleDateTime::invalid), Date(1, COleDateTime::invalid), FALSE},
    {"TwoNullDates", Date(1, COleDateTime::null), Date(2, COleDateTime::null), TRUE},
    {"ValidAndNull", Date(1), Date(1, COleDateTime::null), FALSE},
};

class SameDate : public testing::TestWithParam<SameDateCase> {};

TEST_P(SameDate, ComparesStatusAndHalfASecond)
{
    const SameDateCase& c = GetParam();
    EXPECT_EQ(KTKIsSameDate(c.first, c.second), c.bSame);
}

INSTANTIATE_TEST_SUITE_P(Dates, SameDate, testing::ValuesIn(kSameDateCases),
                         [](const testing::TestParamInfo<SameDateCase>& info) { return info.param.name; });

// "Class" as stored (null: missing), loaded with PxTestShape expected.
struct ObjectCase {
    const char* name;
    const wchar_t* storedClass;
    BOOL bResult;
    CRuntimeClass* pCreated; // null: nothing returned
};

// PxTestOther is registered and could be created, but does not derive from PxTestShape; the last
// name belongs to no class at all. Both must end with FALSE and no object.
const ObjectCase kObjectCases[] = {
    {"NoClassGivesTheExpectedOne", nullptr, TRUE, RUNTIME_CLASS(PxTestShape)},
    {"DerivedClass", L"PxTestCircle", TRUE, RUNTIME_CLASS(PxTestCircle)},
    {"ClassOfAnotherKind", L"PxTestOther", FALSE, nullptr},
    {"UnknownClass", L"PxTestNoSuchClass", FALSE, nullptr},
};

class ObjectInstance : public IniFixture, public testing::WithParamInterface<ObjectCase> {};

TEST_P(ObjectInstance, IsCreatedOnlyOfTheExpectedKind)
{
    const ObjectCase& c = GetParam();
    if (c.storedClass)
        WriteRaw(L"Test", L"Class", c.storedClass);
    // Compared again at the end, so the test relies only on the change in the count and not on its
    // absolute value.
    const int nShapes = PxTestShape::s_nAlive;
    auto pPX = Exchange(TRUE);
    // Starts as null because a loading exchange creates the object and returns it here.
    CObject* pObject = nullptr;
    EXPECT_EQ(pPX->ExchangeObjectInstance(pObject, RUNTIME_CLASS(PxTestShape)), c.bResult);
    if (c.pCreated) {
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetRuntimeClass(), c.pCreated);
        // The created object belongs to the caller. Releasing it must delete it, or the count of
        // shapes below would be one too high.
        static_cast<CCmdTarget*>(pObject)->InternalRelease();
    } else {
        EXPECT_EQ(pObject, nullptr);
    }
    // Nothing the exchange made is left behind.
    EXPECT_EQ(PxTestShape::s_nAlive, nShapes);
    EXPECT_EQ(PxTestOther::s_nAlive, 0);
}

INSTANTIATE_TEST_SUITE_P(StoredClasses, ObjectInstance, testing::ValuesIn(kObjectCases),
                         [](const testing::TestParamInfo<ObjectCase>& info) { return info.param.name; });

// Runs once without a parameter although the fixture has a parameter interface, so GetParam must
// not be called here.
TEST_F(ObjectInstance, StoringLeavesTheExpectedClassOut)
{
    {
        // Shape and circle go to separate sections because both would use the same key, "Class".
        // Leaving out the expected class loses nothing: a load without the key creates just that
        // class.
        auto pPX = Exchange(FALSE, L"Shape");
        PxTestShape shape;
        CObject* pObject = &shape;
        EXPECT_TRUE(pPX->ExchangeObjectInstance(pObject, RUNTIME_CLASS(PxTestShape)));
        auto pCircles = Exchange(FALSE, L"Circle");
        PxTestCircle circle;
        pObject = &circle;
        EXPECT_TRUE(pCircles->ExchangeObjectInstance(pObject, RUNTIME_CLASS(PxTestShape)));
    }
    EXPECT_EQ(ReadRaw(L"Shape", L"Class"), CString(L"<missing>"));
    EXPECT_EQ(ReadRaw(L"Circle", L"Class"), CString(L"PxTestCircle"));
}

TEST(ObjectInstanceInArchive, IsAClassRecordAndLaterReferencesResolveToIt)
{
    CMemFile file;
    {
        // The inner scope closes the archive and so flushes its buffer into the file before the
        // file is rewound for loading.
        CArchive ar(&file, CArchive::store);
        CKTKPropExchangeArchive px(ar);
        PxTestCircle circle;
        CObject* pObject = &circle;
        EXPECT_TRUE(px.ExchangeObjectInstance(pObject, RUNTIME_CLASS(PxTestShape)));
        // The circle is already known to the archive from the exchange above, so this writes a
        // reference and not a second object. The loading half has to read in the same order.
        ar << pObject;
        PxTestOther other;
        pObject = &other;
        // Stored with a wider expected class than the load below asks for, which puts a record of
        // the wrong kind into the archive.
        EXPECT_TRUE(px.ExchangeObjectInstance(pObject, RUNTIME_CLASS(CCmdTarget)));
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CKTKPropExchangeArchive px(ar);
    CObject* pLoaded = nullptr;
    EXPECT_TRUE(px.ExchangeObjectInstance(pLoaded, RUNTIME_CLASS(PxTestShape)));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetRuntimeClass(), RUNTIME_CLASS(PxTestCircle));
    EXPECT_EQ(px.m_dwSchema, 1u);
    CObject* pReference = nullptr;
    ar >> pReference;
    EXPECT_EQ(pReference, pLoaded);
    static_cast<CCmdTarget*>(pLoaded)->InternalRelease();

    // The archive refuses a class of another kind itself.
    CObject* pOther = nullptr;
    // No archive cause is negative, so -1 left in place would mean that nothing was thrown.
    int nCause = -1;
    try {
        px.ExchangeObjectInstance(pOther, RUNTIME_CLASS(PxTestShape));
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        // Framework exceptions are caught by pointer and have to be released with Delete.
        e->Delete();
    }
    EXPECT_EQ(nCause, CArchiveException::badClass);
    EXPECT_EQ(PxTestOther::s_nAlive, 0);
}

class SerializedObject : public IniFixture {};

// Raises an error the exchange does not contain, a store after it wrote
// half its block.
class PxTestFailingShape : public CObject {
public:
    void Serialize(CArchive& ar) override
    {
        // The int written before the error leaves a partial block in the archive, which the
        // exchange must not put in place of the stored value.
        if (ar.IsStoring())
            ar << 0x01020304;
        AfxThrowMemoryException();
    }
};

// Counts the archives handed back to it, kept or discarded.
class CountingIniExchange : public CKTKPropExchangeIniFile {
public:
    using CKTKPropExchangeIniFile::CKTKPropExchangeIniFile;
    // Both overrides count and then let the base class do the actual work. A total of 1 after a
    // failure shows that the archive was given back exactly once, by one way or the other.
    void ReleaseArchive(LPCTSTR pszPropName, CArchive* pArchive) override
    {
        ++m_nReleased;
        CKTKPropExchangeIniFile::ReleaseArchive(pszPropName, pArchive);
    }
    void DiscardArchive(CArchive* pArchive) override
    {
        ++m_nReleased;
        CKTKPropExchangeIniFile::DiscardArchive(pArchive);
    }
    int m_nReleased = 0;
};

TEST_F(SerializedObject, AMissingBlockIsToldFromADamagedOne)
{
    // The three texts stand for four whole bytes, for two bytes where the int needs four, and for
    // five letters that do not pair up into bytes.
    WriteRaw(L"Test", L"Data", L"EADACABA");
    WriteRaw(L"Test", L"Short", L"EAAA");
    WriteRaw(L"Test", L"Odd", L"EADAC");
    struct Case {
        const char* name;
        LPCTSTR key;
        KTKSerializeResult expected;
    };
    const Case cases[] = {
        {"whole block", L"Data", ktkSerializeDone},
        {"block too short for its object", L"Short", ktkSerializeDamaged},
        {"block of an odd length", L"Odd", ktkSerializeDamaged},
        {"no block", L"Missing", ktkSerializeMissing},
    };
    // One exchange serves all cases, so a damaged block must not spoil the reads after it.
    auto pPX = Exchange(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PxTestShape loaded;
        EXPECT_EQ(KTKSerializeProp(pPX.get(), c.key, &loaded), c.expected);
    }
}

// An error the exchange does not contain passes on as it was raised, the
// archive given back; a store keeps nothing of the half-written block, and
// the value stored before stays.
TEST_F(SerializedObject, OtherErrorsPassOnAfterTheArchiveIsGivenBack)
{
    for (const BOOL bLoading : {TRUE, FALSE}) {
        SCOPED_TRACE(bLoading ? "loading" : "storing");
        // The text is the int 1, as bytes 01 00 00 00. A load thus finds a block and reaches
        // Serialize, and a store that kept its partial block would leave EADACABA instead.
        WriteRaw(L"Test", L"Data", L"BAAAAAAA");
        {
            CountingIniExchange px(bLoading, nullptr, L"Test");
            px.SetFileName(FilePath());
            PxTestFailingShape failing;
            bool bPassedOn = false;
            try {
                PX_Serialize(&px, L"Data", &failing);
            } catch (CMemoryException* e) {
                bPassedOn = true;
                e->Delete();
            }
            EXPECT_TRUE(bPassedOn);
            EXPECT_EQ(px.m_nReleased, 1);
        }
        EXPECT_EQ(ReadRaw(L"Test", L"Data"), CString(L"BAAAAAAA"));
    }
}

// Raises an error the exchange contains after writing half its block.
template <class Raise>
class PxTestHalfWrittenShape : public CObject {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << 0x01020304;
        // Creates the function object named by the template argument and calls it, so one class
        // covers both kinds of error.
        Raise()();
    }
};

struct RaiseArchiveError {
    void operator()() const { AfxThrowArchiveException(CArchiveException::endOfFile); }
};
struct RaiseOleError {
    void operator()() const { AfxThrowOleException(E_FAIL); }
};

// A store that fails with an error the exchange contains is reported as
// damaged and writes nothing: the block stored before stays whole.
TEST_F(SerializedObject, AFailedStoreKeepsTheBlockStoredBefore)
{
    PxTestHalfWrittenShape<RaiseArchiveError> archiveError;
    PxTestHalfWrittenShape<RaiseOleError> oleError;
    const struct {
        const char* name;
        CObject* pObject;
    } cases[] = {
        {"archive error", &archiveError},
        {"OLE error", &oleError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier block is planted anew for each error, so the second case does not depend on
        // the outcome of the first.
        WriteRaw(L"Test", L"Data", L"BAAAAAAA");
        {
            CountingIniExchange px(FALSE, nullptr, L"Test");
            px.SetFileName(FilePath());
            // Unlike the memory error above, these two errors do not leave the call but become its
            // result.
            EXPECT_EQ(KTKSerializeProp(&px, L"Data", c.pObject), ktkSerializeDamaged);
            EXPECT_EQ(px.m_nReleased, 1);
        }
        EXPECT_EQ(ReadRaw(L"Test", L"Data"), CString(L"BAAAAAAA"));
    }
}

TEST_F(SerializedObject, TravelsAsABlobAndArchiveErrorsGiveFalse)
{
    {
        auto pPX = Exchange(FALSE);
        PxTestShape shape;
        // Four different bytes make any change of order visible. Stored with the lowest byte first
        // they are 04 03 02 01, and each gives its low half first: EA, DA, CA, BA.
        shape.m_nValue = 0x01020304;
        EXPECT_TRUE(PX_Serialize(pPX.get(), L"Data", &shape));
    }
    EXPECT_EQ(ReadRaw(L"Test", L"Data"), CString(L"EADACABA"));

    auto pPX = Exchange(TRUE);
    PxTestShape loaded;
    EXPECT_TRUE(PX_Serialize(pPX.get(), L"Data", &loaded));
    EXPECT_EQ(loaded.m_nValue, 0x01020304);

    // Two bytes cannot hold the int: the archive's error is contained.
    WriteRaw(L"Test", L"Short", L"EAAA");
    // PX_Serialize answers FALSE for a damaged block and for a missing one alike; KTKSerializeProp
    // is the call that tells them apart.
    EXPECT_FALSE(PX_Serialize(pPX.get(), L"Short", &loaded));
    EXPECT_FALSE(PX_Serialize(pPX.get(), L"Missing", &loaded));
}

} // namespace
