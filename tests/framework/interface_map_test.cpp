// Interface maps: queries through the map chain, COM identity, and the
// object's reference count shared by all of its interfaces.
#include "framework/CmdTarget.h"

#include <gtest/gtest.h>

#include <objidl.h>

namespace {

// A made-up interface for the derived class's own part.
struct ICounter : public IUnknown {
    virtual int STDMETHODCALLTYPE Next() = 0;
};
const IID IID_ICounter = {0x6f0c2a51, 0x3d7e, 0x4b8a, {0x9c, 0x11, 0x52, 0xa7, 0xe0, 0xd4, 0xb3, 0x01}};
const CLSID kClassId = {0x6f0c2a52, 0x3d7e, 0x4b8a, {0x9c, 0x11, 0x52, 0xa7, 0xe0, 0xd4, 0xb3, 0x01}};

// A reference-counted object with one interface part. Calls through the interface land in the
// nested part, which finds the outer object and uses its count. The destructor sets the caller's
// flag, so a test can see the deletion without touching the object; the flag must outlive the
// object.
class CPersistTarget : public CCmdTarget {
public:
    explicit CPersistTarget(bool& destroyed) : m_destroyed(destroyed) {}
    ~CPersistTarget() override { m_destroyed = true; }

    // The macros declare the nested class XPersist, whose AddRef, Release and QueryInterface are
    // written out further down.
    BEGIN_INTERFACE_PART(Persist, IPersist)
    STDMETHOD(GetClassID)(CLSID* pClassID) override;
    END_INTERFACE_PART(Persist)

    DECLARE_INTERFACE_MAP()

private:
    bool& m_destroyed;
};

// The entry ties the interface id to the part, and the second name is the base class whose map the
// search goes on to.
BEGIN_INTERFACE_MAP(CPersistTarget, CCmdTarget)
    INTERFACE_PART(CPersistTarget, IID_IPersist, Persist)
END_INTERFACE_MAP()

ULONG CPersistTarget::XPersist::AddRef()
{
    // The prologue derives pThis from the part's place inside the outer object, so the part stores
    // no pointer back.
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return pThis->ExternalAddRef();
}

ULONG CPersistTarget::XPersist::Release()
{
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return pThis->ExternalRelease();
}

HRESULT CPersistTarget::XPersist::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    // Passing the query to the outer object lets a part hand out interfaces it does not implement
    // itself.
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}

HRESULT CPersistTarget::XPersist::GetClassID(CLSID* pClassID)
{
    *pClassID = kClassId;
    return S_OK;
}

// Adds a part of its own, behind a data member, to the base's map.
class CCounterTarget : public CPersistTarget {
public:
    using CPersistTarget::CPersistTarget;

    int m_nValue = 40;

    BEGIN_INTERFACE_PART(Counter, ICounter)
    int STDMETHODCALLTYPE Next() override;
    END_INTERFACE_PART(Counter)

    DECLARE_INTERFACE_MAP()
};

// Naming CPersistTarget as the base links the maps: a query for IPersist on this class has no
// entry here and is answered by the base's map.
BEGIN_INTERFACE_MAP(CCounterTarget, CPersistTarget)
    INTERFACE_PART(CCounterTarget, IID_ICounter, Counter)
END_INTERFACE_MAP()

ULONG CCounterTarget::XCounter::AddRef()
{
    METHOD_PROLOGUE(CCounterTarget, Counter)
    return pThis->ExternalAddRef();
}

ULONG CCounterTarget::XCounter::Release()
{
    METHOD_PROLOGUE(CCounterTarget, Counter)
    return pThis->ExternalRelease();
}

HRESULT CCounterTarget::XCounter::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    METHOD_PROLOGUE(CCounterTarget, Counter)
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}

int CCounterTarget::XCounter::Next()
{
    METHOD_PROLOGUE(CCounterTarget, Counter)
    return ++pThis->m_nValue;
}

TEST(InterfaceMapTest, PlainCommandTargetHasNoInterfaces)
{
    CCmdTarget target;
    // Starts out non-null, so the null below shows that a failed query clears the result.
    void* pv = &target;
    EXPECT_EQ(static_cast<HRESULT>(target.ExternalQueryInterface(&IID_IUnknown, &pv)), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    // A new object starts with one reference, and the failed query adds none.
    EXPECT_EQ(target.m_dwRef, 1);
}

TEST(InterfaceMapTest, QueriesFindPartsOfTheClassAndItsBases)
{
    bool destroyed = false;
    auto* target = new CCounterTarget(destroyed);

    struct Case {
        const IID* iid;
        bool found;
    };
    const Case cases[] = {{&IID_ICounter, true}, {&IID_IPersist, true}, {&IID_IUnknown, true},
                          {&IID_IStream, false}};
    for (const Case& c : cases) {
        void* pv = nullptr;
        HRESULT hr = static_cast<HRESULT>(target->ExternalQueryInterface(c.iid, &pv));
        EXPECT_EQ(hr, c.found ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(pv != nullptr, c.found);
        // A successful query hands out a reference. Releasing it in each round is what brings the
        // count back to 1 after the loop.
        if (pv)
            static_cast<IUnknown*>(pv)->Release();
    }
    EXPECT_EQ(target->m_dwRef, 1);

    ICounter* counter = nullptr;
    ASSERT_EQ(target->ExternalQueryInterface(&IID_ICounter, reinterpret_cast<void**>(&counter)), S_OK);
    EXPECT_EQ(counter->Next(), 41);
    EXPECT_EQ(target->m_nValue, 41);

    // From one part to the other, and IUnknown is the same from both.
    IPersist* persist = nullptr;
    ASSERT_EQ(counter->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)), S_OK);
    CLSID clsid{};
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, kClassId));
    IUnknown* fromCounter = nullptr;
    IUnknown* fromPersist = nullptr;
    ASSERT_EQ(counter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromCounter)), S_OK);
    ASSERT_EQ(persist->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromPersist)), S_OK);
    // COM identity: two interface pointers belong to the same object exactly when their IUnknown
    // pointers are equal, so both parts must give the same one.
    EXPECT_EQ(fromCounter, fromPersist);
    // One reference from creation plus one each for counter, persist, fromCounter and fromPersist.
    EXPECT_EQ(target->m_dwRef, 5);

    fromCounter->Release();
    fromPersist->Release();
    persist->Release();
    counter->Release();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(target->m_dwRef, 1);
}

TEST(InterfaceMapTest, LastReleaseThroughAnInterfaceDeletesTheObject)
{
    bool destroyed = false;
    auto* target = new CPersistTarget(destroyed);
    IPersist* persist = nullptr;
    ASSERT_EQ(target->ExternalQueryInterface(&IID_IPersist, reinterpret_cast<void**>(&persist)), S_OK);
    // One from creation, one from the query and this one.
    EXPECT_EQ(persist->AddRef(), 3u);
    // Gives up the creator's reference, 3 to 2. From here only the interface pointer keeps the
    // object alive: the next Release returns 1, and the last returns 0 and deletes it.
    target->InternalRelease();
    EXPECT_EQ(persist->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(persist->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

} // namespace
