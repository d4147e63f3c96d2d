#include "framework/ThreadLocal.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace {

// One thread's objects, by index, and the indices in the order the objects
// were made.
struct ThreadObjects {
    std::vector<CNoTrackObject*> byIndex;
    std::vector<size_t> made;
};

std::atomic<size_t> g_lastIndex{0};

DWORD FiberSlot();

ThreadObjects* CurrentObjects()
{
    return static_cast<ThreadObjects*>(::FlsGetValue(FiberSlot()));
}

// Deletes the calling thread's objects, newest first. The table stays
// reachable meanwhile, since a destructor may ask for other objects.
void DeleteObjects(ThreadObjects* objects)
{
    ::FlsSetValue(FiberSlot(), objects);
    while (!objects->made.empty()) {
        const size_t index = objects->made.back();
        objects->made.pop_back();
        delete objects->byIndex[index];
        objects->byIndex[index] = nullptr;
    }
    ::FlsSetValue(FiberSlot(), nullptr);
    delete objects;
}

void WINAPI OnThreadEnd(void* objects)
{
    DeleteObjects(static_cast<ThreadObjects*>(objects));
}

// The exiting thread's objects go with the process's static objects, as
// compiler thread_local ones would. Clearing the slot keeps the callback
// that the system may run at process end from deleting them again.
void OnProcessExit()
{
    if (ThreadObjects* objects = CurrentObjects())
        DeleteObjects(objects);
}

DWORD FiberSlot()
{
    static const DWORD slot = [] {
        const DWORD allocated = ::FlsAlloc(&OnThreadEnd);
        if (allocated == FLS_OUT_OF_INDEXES)
            AfxThrowMemoryException();
        std::atexit(&OnProcessExit);
        return allocated;
    }();
    return slot;
}

} // namespace

size_t CThreadLocalObject::Index()
{
    size_t index = m_nIndex.load(std::memory_order_acquire);
    if (index == 0) {
        // Racing first uses each draw a number; the first stored one wins.
        const size_t drawn = g_lastIndex.fetch_add(1) + 1;
        index = m_nIndex.compare_exchange_strong(index, drawn) ? drawn : index;
    }
    return index - 1;
}

CNoTrackObject* CThreadLocalObject::GetData(CNoTrackObject* (*pfnCreateObject)())
{
    const size_t index = Index();
    ThreadObjects* objects = CurrentObjects();
    if (!objects) {
        objects = new ThreadObjects;
        if (!::FlsSetValue(FiberSlot(), objects)) {
            delete objects;
            AfxThrowMemoryException();
        }
    }
    if (objects->byIndex.size() <= index)
        objects->byIndex.resize(index + 1);
    if (CNoTrackObject* object = objects->byIndex[index])
        return object;
    // Made before it is entered: objects its constructor asks for are entered
    // first and so deleted after it.
    CNoTrackObject* object = pfnCreateObject();
    objects->byIndex[index] = object;
    objects->made.push_back(index);
    return object;
}

CNoTrackObject* CThreadLocalObject::GetDataNA()
{
    const size_t index = Index();
    const ThreadObjects* objects = CurrentObjects();
    return objects && index < objects->byIndex.size() ? objects->byIndex[index] : nullptr;
}
