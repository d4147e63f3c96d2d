#pragma once
// CNoTrackObject: base of framework-wide data, allocated zero-filled from
// the system heap (a failed allocation throws CMemoryException).
// CProcessLocal<T>: one T per process, created by the first GetData (on
// any thread, once) and destroyed with the process's static objects.

#include "framework/Exceptions.h"

#include <atomic>
#include <cstddef>

class CNoTrackObject {
public:
    void* operator new(size_t nSize);
    void operator delete(void* p);
    virtual ~CNoTrackObject() = default;
};

class CProcessLocalObject {
public:
    constexpr CProcessLocalObject() = default;
    ~CProcessLocalObject();
    CProcessLocalObject(const CProcessLocalObject&) = delete;
    CProcessLocalObject& operator=(const CProcessLocalObject&) = delete;

    // The object, made by pfnCreateObject on the first call. An exception
    // from the creation passes to the caller; the next call tries again.
    CNoTrackObject* GetData(CNoTrackObject* (*pfnCreateObject)());

protected:
    std::atomic<CNoTrackObject*> m_pObject {nullptr};
};

template <class TYPE>
class CProcessLocal : public CProcessLocalObject {
public:
    TYPE* GetData() { return static_cast<TYPE*>(CProcessLocalObject::GetData(&CreateObject)); }
    // The object if it exists already, without creating it.
    TYPE* GetDataNA() { return static_cast<TYPE*>(m_pObject.load()); }
    operator TYPE*() { return GetData(); }
    TYPE* operator->() { return GetData(); }

    static CNoTrackObject* CreateObject() { return new TYPE; }
};

#define PROCESS_LOCAL(class_name, ident_name) CProcessLocal<class_name> ident_name;
#define EXTERN_PROCESS_LOCAL(class_name, ident_name) extern CProcessLocal<class_name> ident_name;
