#pragma once
// The browser library's base types: reference counting, strings, threads and
// tasks. Names and shapes follow the embedded-browser library the program was
// written against; underneath is our own layer that drives a headless
// Chromium over its DevTools protocol (see CefApp.h).

#include <atomic>
#include <functional>
#include <string>
#include <utility>

class CefBaseRefCounted {
public:
    virtual void AddRef() const = 0;
    virtual bool Release() const = 0;

protected:
    virtual ~CefBaseRefCounted() = default;
};

// Gives a class its one reference count; the last Release deletes it.
#define IMPLEMENT_REFCOUNTING(ClassName)                                                      \
public:                                                                                       \
    void AddRef() const override { m_refCount.fetch_add(1, std::memory_order_relaxed); }      \
    bool Release() const override                                                             \
    {                                                                                         \
        if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) != 1)                          \
            return false;                                                                     \
        delete static_cast<const ClassName*>(this);                                           \
        return true;                                                                          \
    }                                                                                         \
                                                                                              \
private:                                                                                      \
    mutable std::atomic<int> m_refCount = 0

template <class T> class CefRefPtr {
public:
    CefRefPtr() = default;
    CefRefPtr(std::nullptr_t) { }
    CefRefPtr(T* p)
        : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    CefRefPtr(const CefRefPtr& other)
        : CefRefPtr(other.m_p)
    {
    }
    template <class U>
    CefRefPtr(const CefRefPtr<U>& other)
        : CefRefPtr(other.get())
    {
    }
    CefRefPtr(CefRefPtr&& other) noexcept
        : m_p(std::exchange(other.m_p, nullptr))
    {
    }
    ~CefRefPtr()
    {
        if (m_p)
            m_p->Release();
    }
    CefRefPtr& operator=(CefRefPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    operator T*() const { return m_p; }

private:
    T* m_p = nullptr;
};

// Text in UTF-16; ToString gives UTF-8.
class CefString {
public:
    CefString() = default;
    CefString(const std::wstring& text)
        : m_text(text)
    {
    }
    CefString(const wchar_t* text)
        : m_text(text ? text : L"")
    {
    }
    CefString(const std::string& utf8);
    CefString(const char* utf8)
        : CefString(std::string(utf8 ? utf8 : ""))
    {
    }
    std::string ToString() const;
    const std::wstring& ToWString() const { return m_text; }
    bool empty() const { return m_text.empty(); }
    bool operator==(const CefString& other) const { return m_text == other.m_text; }

private:
    std::wstring m_text;
};

enum CefThreadId { TID_UI };

// True on the browser library's UI thread: the thread that called
// CefInitialize. Every callback to clients runs there.
bool CefCurrentlyOn(CefThreadId thread);
// Runs the work later on that thread, from its message loop.
bool CefPostTask(CefThreadId thread, std::function<void()> work);
