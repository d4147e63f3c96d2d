/*
 * Creates an object on first use with double-checked locking: GetData reads the pointer without
 * the lock and enters CreationLock only when it is still null. The destructor takes the pointer
 * out and deletes the object.
 */
#include "framework/ProcessLocal.h"

#include <mutex>

namespace {

// One lock for every process-local object; recursive, because creating one
// object may ask for another.
std::recursive_mutex& CreationLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

void* CNoTrackObject::operator new(size_t nSize)
{
    void* p = LocalAlloc(LPTR, nSize);
    if (!p)
        AfxThrowMemoryException();
    return p;
}

void CNoTrackObject::operator delete(void* p)
{
    if (p)
        LocalFree(p);
}

CProcessLocalObject::~CProcessLocalObject()
{
    delete m_pObject.exchange(nullptr);
}

CNoTrackObject* CProcessLocalObject::GetData(CNoTrackObject* (*pfnCreateObject)())
{
    CNoTrackObject* object = m_pObject.load(std::memory_order_acquire);
    if (object)
        return object;
    std::lock_guard<std::recursive_mutex> guard(CreationLock());
    // Another thread may have created the object while this one waited; the lock already orders
    // this read, so relaxed is enough.
    object = m_pObject.load(std::memory_order_relaxed);
    if (!object) {
        object = pfnCreateObject();
        m_pObject.store(object, std::memory_order_release);
    }
    return object;
}
