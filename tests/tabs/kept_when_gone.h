#pragma once
// A class whose deleted objects leave their storage behind, filled with a
// mark, until the test gives it back: a write to a gone object shows as a
// changed byte, and a read finds the mark instead of the old values (a
// pointer read from it points nowhere).

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

template <class T>
class KeptWhenGone : public T {
public:
    static constexpr unsigned char kMark = 0xA5;

    using T::T;

    // Out of line, so the compiler pairs it with the delete below rather
    // than with the global one it calls.
    [[gnu::noinline]] static void* operator new(std::size_t nSize) { return ::operator new(nSize); }
    static void operator delete(void* p, std::size_t nSize)
    {
        std::memset(p, kMark, nSize);
        Gone().emplace_back(static_cast<unsigned char*>(p), nSize);
    }

    static std::size_t GoneCount() { return Gone().size(); }
    // No byte of a gone object was written since it went.
    static bool GoneUntouched()
    {
        return std::all_of(Gone().begin(), Gone().end(), [](const Storage& storage) {
            return std::all_of(storage.first, storage.first + storage.second,
                               [](unsigned char c) { return c == kMark; });
        });
    }
    static void GiveBack()
    {
        for (const Storage& storage : Gone())
            ::operator delete(storage.first);
        Gone().clear();
    }

private:
    using Storage = std::pair<unsigned char*, std::size_t>;

    static std::vector<Storage>& Gone()
    {
        static std::vector<Storage> s_gone;
        return s_gone;
    }
};

// A class whose deleted objects leave their storage behind with no access
// at all until the test gives it back: any read of a gone object, not only
// a write, stops the program.
template <class T>
class GuardedWhenGone : public T {
public:
    using T::T;

    [[gnu::noinline]] static void* operator new(std::size_t nSize)
    {
        if (void* p = ::VirtualAlloc(nullptr, nSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
            return p;
        throw std::bad_alloc();
    }
    static void operator delete(void* p, std::size_t nSize)
    {
        DWORD dwOld = 0;
        ::VirtualProtect(p, nSize, PAGE_NOACCESS, &dwOld);
        Gone().push_back(p);
    }

    static std::size_t GoneCount() { return Gone().size(); }
    static void GiveBack()
    {
        for (void* p : Gone())
            ::VirtualFree(p, 0, MEM_RELEASE);
        Gone().clear();
    }

private:
    static std::vector<void*>& Gone()
    {
        static std::vector<void*> s_gone;
        return s_gone;
    }
};
