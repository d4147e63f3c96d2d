#pragma once
// What the resource look's tests share: the image set they draw from, a
// hidden window that gives a bar its client rectangle, and pixel counts.

#include <windows.h>

#include <gtest/gtest.h>

#include "canvas.h"
#include "framework/Wnd.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/themes/ResourceTheme.h"

// The process-wide image set for the life of the object; the test
// program's full set afterwards.
class ResourceImageSet {
public:
    enum Kind {
        kFull,   // the test program's images and INI text
        kSparse, // the same images less the dark vertical scroll-bar background
        kNone,   // no module: no images, every colour its default
    };

    explicit ResourceImageSet(Kind kind)
    {
        CKTKResourceImages* pImages = KTKGetResourceImages();
        const HMODULE hModule = ::GetModuleHandleW(nullptr);
        if (kind == kNone)
            pImages->SetHandle(nullptr, nullptr);
        else
            pImages->SetHandle(hModule, kind == kSparse ? L"RESOURCE_LOOK_SPARSE_INI" : nullptr);
    }
    ~ResourceImageSet() { KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), nullptr); }

    ResourceImageSet(const ResourceImageSet&) = delete;
    ResourceImageSet& operator=(const ResourceImageSet&) = delete;
};

// The look over an image set, its metrics read.
class ResourceLook {
public:
    explicit ResourceLook(ResourceImageSet::Kind kind = ResourceImageSet::kFull)
        : m_set(kind)
        , m_pLook(new CKTKResourceTheme)
    {
        m_pLook->RefreshMetrics();
    }
    ~ResourceLook() { m_pLook->InternalRelease(); }

    ResourceLook(const ResourceLook&) = delete;
    ResourceLook& operator=(const ResourceLook&) = delete;

    CKTKResourceTheme* operator->() const { return m_pLook; }
    CKTKResourceTheme* Get() const { return m_pLook; }

private:
    ResourceImageSet m_set;
    CKTKResourceTheme* m_pLook;
};

// A hidden popup window for a bar that reads its client rectangle.
class HiddenWindow {
public:
    HiddenWindow(CWnd& wnd, int cx, int cy)
        : m_wnd(wnd)
    {
        EXPECT_TRUE(m_wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr));
    }
    ~HiddenWindow() { m_wnd.DestroyWindow(); }

    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

private:
    CWnd& m_wnd;
};

inline int CountColour(const Canvas& canvas, CRect rc, COLORREF clr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += canvas.At(x, y) == clr;
    return n;
}

// Pixels of the rectangle that are not the colour.
inline int CountOther(const Canvas& canvas, CRect rc, COLORREF clr)
{
    return rc.Width() * rc.Height() - CountColour(canvas, rc, clr);
}
