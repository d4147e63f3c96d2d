#pragma once
// A windowless scroll bar's host for the tests: it keeps its own range,
// applies every scroll to it and lays the bar out again as a gallery does,
// and records each scroll with the repeat period running at the time. A
// window to track on and the bar's seams (double-click time, pointer) for
// driving the tracking loop with posted input.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "framework/Wnd.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/ScrollBarPaintManager.h"
#include "toolkit/commandbars/ScrollBase.h"

struct ScrollCall {
    int nCode;
    int nPos;
    bool operator==(const ScrollCall& other) const { return nCode == other.nCode && nPos == other.nPos; }
    friend void PrintTo(const ScrollCall& call, std::ostream* pStream)
    {
        *pStream << "{SB " << call.nCode << ", " << call.nPos << "}";
    }
};

class TestScrollHost : public CKTKScrollBase {
public:
    TestScrollHost(CKTKScrollBarPaintManager* pPainter, CRect rc, int nMin, int nMax, int nPage, int nPos)
        : m_pPainter(pPainter)
        , m_rc(rc)
    {
        m_si.cbSize = sizeof(m_si);
        m_si.fMask = SIF_ALL;
        m_si.nMin = nMin;
        m_si.nMax = nMax;
        m_si.nPage = static_cast<UINT>(nPage);
        m_si.nPos = nPos;
        m_spi.fVert = rc.Height() > rc.Width();
        SetupScrollInfo();
    }

    BOOL IsScrollBarEnabled() const override { return m_bEnabled; }
    CWnd* GetParentWindow() const override { return m_pWnd; }
    CRect GetScrollBarRect() override { return m_rc; }
    void GetScrollInfo(SCROLLINFO* pScrollInfo) override { *pScrollInfo = m_si; }
    void DoScroll(int nCode, int nPos) override
    {
        m_calls.push_back({nCode, nPos});
        m_periods.push_back(m_nTimerElapse);
        m_locked.push_back(KTKGetMouseManager()->IsMouseLocked());
        const int nPage = static_cast<int>(m_si.nPage);
        if (m_bFrozen)
            nCode = SB_ENDSCROLL;
        switch (nCode) {
        case SB_LINEUP: m_si.nPos--; break;
        case SB_LINEDOWN: m_si.nPos++; break;
        case SB_PAGEUP: m_si.nPos -= nPage; break;
        case SB_PAGEDOWN: m_si.nPos += nPage; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: m_si.nPos = nPos; break;
        default: break;
        }
        const int nLast = nPage ? m_si.nMax - nPage + 1 : m_si.nMax;
        m_si.nPos = std::max(m_si.nMin, std::min(m_si.nPos, nLast));
        SetupScrollInfo();
        if (m_fnOnScroll)
            m_fnOnScroll(m_calls.back().nCode);
    }
    void RedrawScrollBar() override { m_nRedraws++; }
    CKTKScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_pPainter; }
    void OnAnimate() override
    {
        if (++m_nAnimationTicks == m_nAnimationLength)
            m_bAnimation = FALSE;
    }

    CKTKScrollBarPaintManager* m_pPainter;
    CRect m_rc;
    SCROLLINFO m_si{};
    BOOL m_bEnabled = TRUE;
    // Scrolls are recorded but leave the range and layout alone.
    bool m_bFrozen = false;
    CWnd* m_pWnd = nullptr;
    std::vector<ScrollCall> m_calls;
    std::vector<UINT> m_periods;
    std::vector<BOOL> m_locked;
    int m_nRedraws = 0;
    int m_nAnimationTicks = 0;
    int m_nAnimationLength = 0;
    // Runs after each scroll has been applied.
    std::function<void(int)> m_fnOnScroll;
};

// The pointer the bar sees, in screen coordinates (the window's client
// area starts at the screen's origin).
inline POINT g_ptCursor{};

inline BOOL WINAPI FakeCursorPos(LPPOINT lpPoint)
{
    *lpPoint = g_ptCursor;
    return TRUE;
}

// Long enough that no real repeat timer fires during a test.
inline UINT LongDoubleClickTime()
{
    return 100000;
}
constexpr UINT kFirstRepeat = 80000;
constexpr UINT kNextRepeat = 10000;

// Moves the fake pointer when the loop dispatches WM_APP.
class TrackWindow : public CWnd {
public:
    TrackWindow()
    {
        // The real pointer stays off the window, so that no real move
        // reaches the tracking loop.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        CreateEx(0, nullptr, L"scroll", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    ~TrackWindow() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            g_ptCursor = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// What is queued behind the press: a repeat tick, a move, the release, or
// the pointer moved (WM_APP).
struct Step {
    UINT message;
    POINT pt;
};
constexpr UINT kTick = WM_TIMER;

// The left button held down for GetKeyState while the posted input runs.
class LeftButtonHeld {
public:
    LeftButtonHeld()
    {
        ::GetKeyboardState(m_keys);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~LeftButtonHeld() { ::SetKeyboardState(m_keys); }

private:
    BYTE m_keys[256];
};


class ScrollTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOldTime = CKTKScrollBase::m_pfnGetDoubleClickTime;
        m_pfnOldCursor = CKTKScrollBase::m_pfnGetCursorPos;
        CKTKScrollBase::m_pfnGetDoubleClickTime = &LongDoubleClickTime;
        CKTKScrollBase::m_pfnGetCursorPos = &FakeCursorPos;
    }
    void TearDown() override
    {
        CKTKScrollBase::m_pfnGetDoubleClickTime = m_pfnOldTime;
        CKTKScrollBase::m_pfnGetCursorPos = m_pfnOldCursor;
    }

    // Queues the steps, then presses at the point (the pointer there too).
    void Track(TestScrollHost& host, POINT ptPress, const std::vector<Step>& steps, BOOL bShift = FALSE)
    {
        g_ptCursor = ptPress;
        for (const Step& step : steps) {
            const LPARAM lParam = MAKELPARAM(step.pt.x, step.pt.y);
            const WPARAM wParam = step.message == kTick ? CKTKScrollBase::kRepeatTimerId : 0;
            ::PostMessageW(m_window.m_hWnd, step.message, wParam, lParam);
        }
        host.PerformTrackInit(m_window.m_hWnd, ptPress, host.GetScrollBarPosInfo(), bShift);
    }

    TrackWindow m_window;

private:
    UINT (*m_pfnOldTime)() = nullptr;
    BOOL(WINAPI* m_pfnOldCursor)(LPPOINT) = nullptr;
};
