/*
 * Checks the runtime class records of CObject descendants and the objects made once per process by
 * PROCESS_LOCAL. The probe classes differ in the macro they use and in whether they are
 * registered, and the tests read these differences through IsDerivedFrom, CreateObject and
 * FromName. The registration list belongs to the process, so a class registered by one test stays
 * registered for the later ones. The last test creates one shared object, then asks for it from
 * several threads and counts the constructor calls.
 */
#include "framework/Exceptions.h"
#include "framework/Object.h"
#include "framework/ProcessLocal.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Has type information but no creation support, so CreateObject on it gives null.
class CShapeProbe : public CObject {
    DECLARE_DYNAMIC(CShapeProbe)
};
IMPLEMENT_DYNAMIC(CShapeProbe, CObject)

class CBoxProbe : public CShapeProbe {
    DECLARE_DYNCREATE(CBoxProbe)
};
IMPLEMENT_DYNCREATE(CBoxProbe, CShapeProbe)

class CStoredBoxProbe : public CBoxProbe {
    DECLARE_DYNCREATE(CStoredBoxProbe)
};
IMPLEMENT_DYNCREATE(CStoredBoxProbe, CBoxProbe)

// Registered the way IMPLEMENT_SERIAL does it.
const AFX_CLASSINIT g_registerStoredBox(RUNTIME_CLASS(CStoredBoxProbe));

// Must stay unregistered: the lookup test expects FromName to miss it although it can be created
// dynamically.
class CUnregisteredProbe : public CObject {
    DECLARE_DYNCREATE(CUnregisteredProbe)
};
IMPLEMENT_DYNCREATE(CUnregisteredProbe, CObject)

class CLateProbe : public CObject {
    // Registered only inside the test that needs it, not by a global object as CStoredBoxProbe is.
    DECLARE_DYNCREATE(CLateProbe)
};
IMPLEMENT_DYNCREATE(CLateProbe, CObject)

class CFailingProbe : public CObject {
    DECLARE_DYNCREATE(CFailingProbe)

public:
    CFailingProbe() { AfxThrowMemoryException(); }
};
IMPLEMENT_DYNCREATE(CFailingProbe, CObject)

TEST(RuntimeClassTest, KindFollowsTheBaseChain)
{
    struct Case {
        CRuntimeClass* cls;
        CRuntimeClass* base;
        bool derived;
    };
    // A class counts as derived from itself, but a base never as derived from its descendant. The
    // CUnregisteredProbe row covers two classes that share only CObject.
    const Case cases[] = {
        {RUNTIME_CLASS(CStoredBoxProbe), RUNTIME_CLASS(CBoxProbe), true},
        {RUNTIME_CLASS(CStoredBoxProbe), RUNTIME_CLASS(CObject), true},
        {RUNTIME_CLASS(CStoredBoxProbe), RUNTIME_CLASS(CStoredBoxProbe), true},
        {RUNTIME_CLASS(CBoxProbe), RUNTIME_CLASS(CStoredBoxProbe), false},
        {RUNTIME_CLASS(CShapeProbe), RUNTIME_CLASS(CUnregisteredProbe), false},
        {RUNTIME_CLASS(CObject), RUNTIME_CLASS(CShapeProbe), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cls->IsDerivedFrom(c.base) != FALSE, c.derived)
            << c.cls->m_lpszClassName << " from " << c.base->m_lpszClassName;
    }

    CBoxProbe box;
    EXPECT_EQ(box.GetRuntimeClass(), RUNTIME_CLASS(CBoxProbe));
    EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CShapeProbe)));
    EXPECT_FALSE(box.IsKindOf(RUNTIME_CLASS(CStoredBoxProbe)));
}

TEST(RuntimeClassTest, RecordsNameSizeAndBase)
{
    const CRuntimeClass* cls = RUNTIME_CLASS(CStoredBoxProbe);
    EXPECT_STREQ(cls->m_lpszClassName, "CStoredBoxProbe");
    EXPECT_EQ(cls->m_nObjectSize, static_cast<int>(sizeof(CStoredBoxProbe)));
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CBoxProbe));
    // Registering the class by hand does not give it a schema number; it keeps the 0xFFFF of a
    // class without serialization.
    EXPECT_EQ(cls->m_wSchema, 0xFFFFu);
}

TEST(RuntimeClassTest, CreatesOnlyCreatableClasses)
{
    std::unique_ptr<CObject> box(RUNTIME_CLASS(CBoxProbe)->CreateObject());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetRuntimeClass(), RUNTIME_CLASS(CBoxProbe));

    EXPECT_EQ(RUNTIME_CLASS(CShapeProbe)->CreateObject(), nullptr);
    // A constructor that throws gives no object and no escaping exception.
    EXPECT_EQ(RUNTIME_CLASS(CFailingProbe)->CreateObject(), nullptr);
}

TEST(RuntimeClassTest, FindsRegisteredClassesByExactName)
{
    EXPECT_EQ(CRuntimeClass::FromName("CStoredBoxProbe"), RUNTIME_CLASS(CStoredBoxProbe));
    EXPECT_EQ(CRuntimeClass::FromName(L"CStoredBoxProbe"), RUNTIME_CLASS(CStoredBoxProbe));
    EXPECT_EQ(CRuntimeClass::FromName("cstoredboxprobe"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CStoredBoxProb"), nullptr);
    // The extra character lies outside ASCII. A comparison that dropped it would wrongly find
    // CStoredBoxProbe.
    EXPECT_EQ(CRuntimeClass::FromName(L"CStoredBoxProbe\u00e9"), nullptr);
    // Only registered classes are found; dynamic creation alone does not register.
    EXPECT_EQ(CRuntimeClass::FromName("CUnregisteredProbe"), nullptr);

    std::unique_ptr<CObject> created(CRuntimeClass::CreateObject(L"CStoredBoxProbe"));
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CStoredBoxProbe)));
    EXPECT_EQ(CRuntimeClass::CreateObject("CUnregisteredProbe"), nullptr);
}

TEST(RuntimeClassTest, ExplicitRegistrationIsFoundAndNotDuplicated)
{
    AfxClassInit(RUNTIME_CLASS(CLateProbe));
    AfxClassInit(RUNTIME_CLASS(CLateProbe));
    EXPECT_EQ(CRuntimeClass::FromName("CLateProbe"), RUNTIME_CLASS(CLateProbe));
    // A second registration must not turn the list into a loop.
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
}

} // namespace

namespace {

int g_sharedCreations = 0;

class CSharedState : public CNoTrackObject {
public:
    CSharedState() { ++g_sharedCreations; }
    // The constructor leaves this unset, so the zero read by the test can come only from the
    // memory. Initializing it here would make that check meaningless.
    int counter;
};

PROCESS_LOCAL(CSharedState, g_sharedState)

TEST(ProcessLocalTest, CreatesOnceZeroFilled)
{
    // GetDataNA does not create the object, so this holds only while nothing in the process has
    // called GetData on g_sharedState.
    EXPECT_EQ(g_sharedState.GetDataNA(), nullptr);
    CSharedState* first = g_sharedState.GetData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->counter, 0); // the system heap hands out zeroed memory
    first->counter = 5;

    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element without a lock; the elements
    // are read only after the joins.
    std::vector<CSharedState*> seen(4);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = g_sharedState.GetData(); });
    for (std::thread& t : threads)
        t.join();
    for (CSharedState* s : seen)
        EXPECT_EQ(s, first);
    EXPECT_EQ(g_sharedState->counter, 5);
    EXPECT_EQ(g_sharedCreations, 1);
}

} // namespace
