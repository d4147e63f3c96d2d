#pragma once
// Per-thread maps from Win32 handles to the framework objects wrapping them.
// An object that attaches a handle enters the permanent map; a handle without
// one gets a temporary wrapper on demand, which lives until the thread's
// message loop goes idle (AfxDeleteTempMaps). Maps are per thread, so a
// handle attached on one thread is unknown to the others.

#include <windows.h>

#include <unordered_map>

#include "framework/ThreadLocal.h"

namespace afx_handle_detail {

// Registers each thread's maps so that idle time can empty them together.
class TempMapBase : public CNoTrackObject {
public:
    TempMapBase(const TempMapBase&) = delete;
    TempMapBase& operator=(const TempMapBase&) = delete;

    virtual void DeleteTemp() = 0;

protected:
    TempMapBase();
    ~TempMapBase() override;
};

} // namespace afx_handle_detail

// Deletes every temporary wrapper the calling thread made.
void AfxDeleteTempMaps();

// Traits give the object and handle types and how a temporary wrapper is
// made (NewTemp), read (GetHandle) and released (DeleteTemp, which must clear
// the handle first so that the wrapper does not free what it wraps).
template <class Traits>
class CHandleMap : public afx_handle_detail::TempMapBase {
public:
    using Object = typename Traits::Object;
    using Handle = typename Traits::Handle;

    // The calling thread's map.
    static CHandleMap& Current()
    {
        static constinit CThreadLocal<CHandleMap> map;
        return *map.GetData();
    }

    ~CHandleMap() override { DeleteTemp(); }

    Object* LookupPermanent(Handle handle) const
    {
        auto found = m_permanent.find(handle);
        return found == m_permanent.end() ? nullptr : found->second;
    }

    // The permanent object, else a temporary wrapper (made when missing).
    // Null for a null handle.
    Object* FromHandle(Handle handle)
    {
        if (!handle)
            return nullptr;
        if (Object* object = LookupPermanent(handle))
            return object;
        auto found = m_temporary.find(handle);
        if (found != m_temporary.end()) {
            // A wrapper whose handle was detached meanwhile stands for an old
            // object that used the same value; replace it.
            if (Traits::GetHandle(found->second) == handle)
                return found->second;
            Traits::DeleteTemp(found->second);
            m_temporary.erase(found);
        }
        Object* wrapper = Traits::NewTemp(handle);
        m_temporary.emplace(handle, wrapper);
        return wrapper;
    }

    void SetPermanent(Handle handle, Object* object) { m_permanent[handle] = object; }

    void RemoveHandle(Handle handle) { m_permanent.erase(handle); }

    void DeleteTemp() override
    {
        // Releasing a wrapper may call back into FromHandle; work on a copy.
        auto temporary = std::move(m_temporary);
        m_temporary.clear();
        for (auto& entry : temporary)
            Traits::DeleteTemp(entry.second);
    }

private:
    friend class CThreadLocal<CHandleMap>;
    CHandleMap() = default;

    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, Object*> m_temporary;
};
