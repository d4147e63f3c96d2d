// The object model: reference counts, typed collections and the type
// registry.

#include "markup_test_types.h"

#include "toolkit/markup/MarkupCollection.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its final releases and stays alive for the test to look at.
class CFinalReleaseCounter : public CKTKMarkupObject {
public:
    // The counted object is a local variable of its test, so this override must not delete it; it
    // records the call and leaves the memory alone.
    void OnFinalRelease() override { ++m_nFinalReleases; }
    int m_nFinalReleases = 0;
};

// A new object starts with one reference, so AddRef answers 2 and the two releases answer 1 and 0.
// The last Release comes when the count is already 0: it has to answer 0 again without dropping
// below it and without a second final release.
TEST(MarkupObject, ReleaseAtZeroAnswersZeroAndFinalisesOnce)
{
    CFinalReleaseCounter object;
    EXPECT_EQ(2, object.AddRef());
    EXPECT_EQ(1, object.Release());
    EXPECT_EQ(0, object.Release());
    EXPECT_EQ(0, object.Release());
    EXPECT_EQ(1, object.m_nFinalReleases);
}

// A collection of strings with three items "a", "b", "c".
class MarkupCollectionTest : public ::testing::Test {
protected:
    class CStringCollection : public CKTKMarkupCollection {
    public:
        // Setting the element type in the constructor has it in place before SetUp adds the first
        // item. Add compares later items with it, which is what the refusal of an integer below
        // relies on.
        CStringCollection() { m_pElementType = CKTKMarkupString::type; }
    };

    void SetUp() override
    {
        // The reference of each new string is handed over with the call; nothing in the test
        // releases it afterwards.
        for (LPCWSTR lpszText : {L"a", L"b", L"c"})
            collection_->Add(CKTKMarkupString::CreateValue(lpszText));
    }

    // Joining the texts in index order lets one comparison check the content, the order and the
    // number of items together.
    std::wstring Items() const
    {
        std::wstring items;
        for (int i = 0; i < collection_->GetCount(); ++i)
            items += markup_test::TextOf(collection_->GetItem(i));
        return items;
    }

    // Googletest builds a new fixture for each test, so every test starts from its own collection.
    // The pointer takes over the reference the object is born with.
    CKTKMarkupPtr<CStringCollection> collection_{new CStringCollection};
};

TEST_F(MarkupCollectionTest, InsertOutsideTheListAppends)
{
    // Traced through: "abc" becomes "abcx" for -5, "abcxy" for 99 and "azbcxy" for 1. A negative
    // index is not treated as the front of the list.
    collection_->Insert(-5, CKTKMarkupString::CreateValue(L"x"));
    collection_->Insert(99, CKTKMarkupString::CreateValue(L"y"));
    collection_->Insert(1, CKTKMarkupString::CreateValue(L"z"));
    EXPECT_EQ(L"azbcxy", Items());
    // Joining the collection also makes it the item's logical parent, even for an item inserted in
    // the middle.
    EXPECT_EQ(collection_.Get(), collection_->GetItem(0)->GetLogicalParent());
}

TEST_F(MarkupCollectionTest, RefusesAnUnrelatedTypeAndLeavesItsReference)
{
    // The smart pointer keeps the one reference to the number. Had a refused Add released it, the
    // pointer would be left with a dead object.
    CKTKMarkupPtr<CKTKMarkupInt> number(new CKTKMarkupInt(5));
    collection_->Add(number.Get());
    EXPECT_EQ(L"abc", Items());
    // AddRef answers the new count, so 2 proves that exactly one reference was held before. The
    // Release that follows balances this probe.
    EXPECT_EQ(2, number->AddRef()) << "the refused item's count changed";
    number->Release();
    EXPECT_EQ(nullptr, number->GetLogicalParent());
}

TEST_F(MarkupCollectionTest, RemoveAtTheEndDoesNothingAndANegativeIndexThrows)
{
    // A borrowed pointer, kept to recognise the last item by identity after it has moved from
    // index 2 to index 1.
    CKTKMarkupObject* pLast = collection_->GetItem(2);
    // Index 3 equals the count, one past the last item, and is tolerated; a negative index is an
    // argument error.
    collection_->RemoveAt(3);
    EXPECT_EQ(L"abc", Items());

    // The exception is thrown as a pointer, so the handler must call Delete on it, and the flag
    // tells a throw from a quiet return.
    bool bThrown = false;
    try {
        collection_->RemoveAt(-1);
    } catch (CInvalidArgException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(L"abc", Items());

    collection_->RemoveAt(1);
    EXPECT_EQ(L"ac", Items());
    EXPECT_EQ(pLast, collection_->GetItem(1));
}

TEST_F(MarkupCollectionTest, GetItemOutsideTheListThrows)
{
    // Reading is stricter than removing: the count itself, 3, which RemoveAt accepts without
    // effect, throws here.
    for (int nIndex : {-1, 3}) {
        bool bThrown = false;
        try {
            collection_->GetItem(nIndex);
        } catch (CInvalidArgException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << nIndex;
    }
}

TEST(MarkupTypeRegistry, ATypeWithAnEmptyTagIsListedButNotFound)
{
    // Types live in the registry until the process ends.
    static CKTKMarkupType* const pType = new CKTKMarkupType(L"", L"CUntagged", &KTKCreateMarkupObject<CKTKMarkupObject>,
                                                             &KTKMarkupTypeOf<CKTKMarkupObject>,
                                                             &KTKRegisterNoMarkupProperties);
    bool bListed = false;
    // The assignment with "or" keeps a hit once found, whatever types are visited after it.
    CKTKMarkupType::ForEachType([&](CKTKMarkupType* pListed) { bListed |= pListed == pType; });
    EXPECT_TRUE(bListed);
    EXPECT_EQ(nullptr, CKTKMarkupType::LookupTag(L""));
    EXPECT_EQ(CKTKMarkupStyle::type, CKTKMarkupType::LookupTag(L"Style"));
    EXPECT_EQ(nullptr, CKTKMarkupType::LookupTag(L"style")) << "tags are case-sensitive";
}

// The functions handed to the type constructors are lambdas without captures, so the log and the
// base type they use have to live at namespace scope.
std::vector<std::wstring> g_registrations;
CKTKMarkupType* g_pBaseType = nullptr;

TEST(MarkupTypeRegistry, RegistersBasePropertiesFirstAndOnce)
{
    // The derived type asks for its base through a function that returns this pointer, so it has
    // to be set before the derived type is used.
    g_pBaseType = new CKTKMarkupType(L"OrderBase", L"COrderBase", &KTKCreateMarkupObject<CKTKMarkupObject>,
                                     &KTKMarkupTypeOf<CKTKMarkupObject>,
                                     [] { g_registrations.push_back(L"base"); });
    auto* pDerived = new CKTKMarkupType(L"OrderDerived", L"COrderDerived", &KTKCreateMarkupObject<CKTKMarkupObject>,
                                        [] { return g_pBaseType; },
                                        [] { g_registrations.push_back(L"derived"); });
    // The first call registers the base and then the derived type. The second call and the direct
    // call on the base must add nothing, so the log holds two entries and not four.
    pDerived->EnsurePropertiesRegistered();
    pDerived->EnsurePropertiesRegistered();
    g_pBaseType->EnsurePropertiesRegistered();
    EXPECT_EQ((std::vector<std::wstring>{L"base", L"derived"}), g_registrations);
    EXPECT_TRUE(pDerived->IsDerivedFrom(g_pBaseType));
    EXPECT_FALSE(g_pBaseType->IsDerivedFrom(pDerived));
}

TEST(MarkupTypeRegistry, AStringConvertsToTheTypeOfItsTag)
{
    // A type object made without arguments serves purely as the converter here. The result is the
    // registered type itself, compared by identity.
    CKTKMarkupPtr<CKTKMarkupType> converter(new CKTKMarkupType);
    CKTKMarkupPtr<CKTKMarkupString> tag(CKTKMarkupString::CreateValue(L"Setter"));
    CKTKMarkupPtr<CKTKMarkupObject> found(converter->ConvertFrom(nullptr, tag.Get()));
    EXPECT_EQ(CKTKMarkupSetter::type, found.Get());
    CKTKMarkupPtr<CKTKMarkupString> unknown(CKTKMarkupString::CreateValue(L"Nothing"));
    // A tag nobody registered gives a null result and no exception, so a caller has to check for
    // it.
    EXPECT_EQ(nullptr, converter->ConvertFrom(nullptr, unknown.Get()));
}

} // namespace
