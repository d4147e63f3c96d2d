#pragma once
// CObject and its run-time class information: kind tests, dynamic creation,
// and the list of serialisable classes that archives and stored settings
// find again by class name.

#include <windows.h>

class CArchive;
class CObject;
struct AFX_CLASSINIT;

// Marks a schema under which older stored schema numbers still load; the
// number a load found is then handed to the object instead of an error.
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF: the class cannot be written to an archive
    CObject* (*m_pfnCreateObject)(); // null: not dynamically creatable
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // link of the registered-class list
    const AFX_CLASSINIT* m_pClassInit;

    // A new object of this class, or null when the class cannot be created
    // or its construction failed.
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Registered classes (AfxClassInit, IMPLEMENT_SERIAL) by exact,
    // case-sensitive name; null when none has that name.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCWSTR lpszClassName);

    // The class part of an archive's class record: schema (16 bits), name
    // length (16 bits), name bytes. Load returns null for an unknown name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Adds a class to the registered-class list (once; later calls for the same
// class are ignored). Newest registrations are searched first.
void AfxClassInit(CRuntimeClass* pNewClass);

struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void Serialize(CArchive& ar);

    static CRuntimeClass classCObject;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)   \
    DECLARE_DYNCREATE(class_name)    \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew, class_init) \
    CRuntimeClass class_name::class##class_name = {                                      \
        #class_name, sizeof(class class_name), wSchema, pfnNew,                          \
        RUNTIME_CLASS(base_class_name), nullptr, class_init};                            \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject, nullptr)

// The translation unit must include framework/Archive.h.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                         \
    CObject* class_name::CreateObject() { return new class_name; }                                  \
    extern AFX_CLASSINIT afxClassInit_##class_name;                                                 \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject,           \
        &afxClassInit_##class_name)                                                                 \
    AFX_CLASSINIT afxClassInit_##class_name(RUNTIME_CLASS(class_name));                             \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb)                           \
    {                                                                                               \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                   \
        return ar;                                                                                  \
    }
