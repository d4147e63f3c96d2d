#pragma once
// Interface maps: the COM interfaces of a command target are nested
// "interface parts" (BEGIN_INTERFACE_PART ... END_INTERFACE_PART) listed in
// the class's interface map (BEGIN_INTERFACE_MAP ... END_INTERFACE_MAP),
// which CCmdTarget's query walks from the class up through its bases. A
// part's IUnknown methods forward to the object's External* members, so
// every interface shares the object's reference count; METHOD_PROLOGUE
// gives a part's method the object that contains it.

#include <windows.h>
#include <unknwn.h>

#include <cstddef>

class CCmdTarget;

struct AFX_INTERFACEMAP_ENTRY {
    const IID* piid; // null ends the map
    IUnknown* (*pfnGetPart)(CCmdTarget* pTarget); // the part inside the object
};

struct AFX_INTERFACEMAP {
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)(); // null for CCmdTarget's own map
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

#define DECLARE_INTERFACE_MAP()                              \
protected:                                                   \
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();    \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;

#define BEGIN_INTERFACE_MAP(theClass, baseClass)                      \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const         \
    {                                                                 \
        return GetThisInterfaceMap();                                 \
    }                                                                 \
    const AFX_INTERFACEMAP* theClass::GetThisInterfaceMap()           \
    {                                                                 \
        using TheBaseClass = baseClass;                               \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {

// The part is the member m_x<localClass> of theClass (or of one of its bases).
#define INTERFACE_PART(theClass, iid, localClass)                                     \
    {&(iid), [](CCmdTarget* pTarget) -> IUnknown* {                                   \
         return &static_cast<theClass*>(pTarget)->m_x##localClass;                    \
     }},

#define END_INTERFACE_MAP()                                                                            \
    {nullptr, nullptr}                                                                                 \
    }                                                                                                  \
    ;                                                                                                  \
    static const AFX_INTERFACEMAP interfaceMap = {&TheBaseClass::GetThisInterfaceMap, &_interfaceEntries[0]}; \
    return &interfaceMap;                                                                              \
    }

// Declares the nested class X<localClass> implementing baseClass; its
// IUnknown methods are defined by the containing class.
#define BEGIN_INTERFACE_PART(localClass, baseClass)                         \
    class X##localClass : public baseClass {                                \
    public:                                                                 \
        STDMETHOD_(ULONG, AddRef)() override;                               \
        STDMETHOD_(ULONG, Release)() override;                              \
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;

#define END_INTERFACE_PART(localClass) \
    }                                  \
    m_x##localClass;                   \
    friend class X##localClass;

// In a method of the part X<localClass>: pThis, the containing theClass.
// The part is a plain data member, so its offset is fixed even in classes
// with virtual functions.
#define METHOD_PROLOGUE(theClass, localClass)                                                     \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")      \
    theClass* pThis = reinterpret_cast<theClass*>(reinterpret_cast<BYTE*>(this) -                 \
                                                  offsetof(theClass, m_x##localClass));           \
    _Pragma("GCC diagnostic pop")
