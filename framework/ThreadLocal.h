#pragma once
// CThreadLocal<T>: one T per thread (T derives from CNoTrackObject), made by
// the thread's first GetData and deleted when the thread ends, however it was
// started; the thread that ends the process deletes its objects at exit.
//
// Compiler thread_local objects with destructors are not safe here: this
// toolchain frees a thread's thread_local storage before it runs their
// destructors, which then work on freed memory. These objects live on the
// heap instead, reached through one fiber-local slot whose callback deletes
// them while the ending thread is still intact. They are deleted newest
// first; a destructor may use another object of its thread, and one deleted
// already is made again and deleted after it.

#include "framework/ProcessLocal.h"

#include <atomic>
#include <cstddef>

// Constant-initialized and trivially destroyed, so objects of this class can
// be used at any time during start-up and exit.
class CThreadLocalObject {
public:
    constexpr CThreadLocalObject() = default;
    CThreadLocalObject(const CThreadLocalObject&) = delete;
    CThreadLocalObject& operator=(const CThreadLocalObject&) = delete;

    // The calling thread's object, made by pfnCreateObject on the thread's
    // first call. An exception from the creation passes to the caller; the
    // next call tries again.
    CNoTrackObject* GetData(CNoTrackObject* (*pfnCreateObject)());
    // The calling thread's object if it exists already, without creating it.
    CNoTrackObject* GetDataNA();

private:
    size_t Index();

    // Position of this object in every thread's table, plus one; zero until
    // the first use.
    std::atomic<size_t> m_nIndex{0};
};

template <class TYPE>
class CThreadLocal : public CThreadLocalObject {
public:
    TYPE* GetData() { return static_cast<TYPE*>(CThreadLocalObject::GetData(&CreateObject)); }
    TYPE* GetDataNA() { return static_cast<TYPE*>(CThreadLocalObject::GetDataNA()); }

    static CNoTrackObject* CreateObject() { return new TYPE; }
};
