#pragma once
// A frame window hosting a command-bar collection with its four dock bars,
// as a program's main frame does: the collection sees the frame's messages
// first. Bars of a fixed size stand in for tool bars where a test is about
// where bars go rather than what they hold.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "framework/FrameWnd.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/ToolBar.h"

class FrameSite : public CFrameWnd {
public:
    ~FrameSite() override
    {
        if (m_hWnd)
            DestroyWindow();
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
    }

    // A visible frame whose client area is rcClient (screen), with a
    // collection (a plain one unless given; the frame takes it over)
    // drawing in the look, and its dock bars.
    BOOL CreateSite(const CRect& rcClient, CKTKPaintManager* pLook, CKTKCommandBarsCollection* pCommandBars = nullptr)
    {
        CRect rc = rcClient;
        ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
        if (!Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rc))
            return FALSE;
        m_pCommandBars = pCommandBars ? pCommandBars : new CKTKCommandBarsCollection;
        pLook->InternalAddRef();
        m_pCommandBars->SetPaintManager(pLook);
        m_pCommandBars->SetSite(this);
        m_pCommandBars->CreateDockBars();
        return TRUE;
    }

    // Resizes the client area (the layout follows).
    void SetClientSize(int cx, int cy)
    {
        CRect rc(0, 0, cx, cy);
        ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    // The caption state the frame handed to the system last.
    int m_nCaptionState = -1;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCACTIVATE)
            m_nCaptionState = static_cast<int>(wParam);
        return CFrameWnd::DefWindowProc(message, wParam, lParam);
    }
};

// A tool bar of a fixed length and thickness along its row. With the
// hide-wrap mode it gives way down to its minimum length; stretched, it
// takes the length offered. Floating, it is as wide as asked (at least its
// minimum) and as thick as docked.
class FixedBar : public CKTKToolBar {
public:
    FixedBar(CKTKCommandBarsCollection* pCommandBars, char chName, int nLength, int nThickness,
             int nMinLength = 0)
        : CKTKToolBar(pCommandBars)
        , m_chName(chName)
        , m_nLength(nLength)
        , m_nThickness(nThickness)
        , m_nMinLength(nMinLength ? nMinLength : nLength)
    {
    }

    CSize CalcDockingLayout(int nLength, DWORD dwMode, int) override
    {
        int nAlong = m_nLength;
        if (dwMode & LM_STRETCH)
            nAlong = nLength;
        else if (dwMode & ktkLayoutHideWrapped)
            nAlong = std::max(m_nMinLength, std::min(m_nLength, nLength));
        return (dwMode & LM_HORZDOCK) ? CSize(nAlong, m_nThickness) : CSize(m_nThickness, nAlong);
    }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        if ((dwMode & LM_MRUWIDTH) || nLength <= 0)
            return CSize(m_nLength, m_nThickness);
        if (dwMode & LM_LENGTHY)
            return CSize(m_nLength, std::max(nLength, m_nThickness));
        return CSize(std::max(nLength, m_nMinLength), m_nThickness);
    }
    BOOL IsRibbonType() const override { return m_bRibbon; }
    // A ribbon counts as the collection's menu bar.
    void MakeRibbon()
    {
        m_bRibbon = TRUE;
        m_barType = ktkBarTypeRibbon;
    }

    const char m_chName;

private:
    int m_nLength;
    int m_nThickness;
    int m_nMinLength;
    BOOL m_bRibbon = FALSE;
};

// A frame 400 x 300 (client) at (100, 100) with its collection.
class FrameSiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_look.RefreshMetrics();
        ASSERT_TRUE(m_site.CreateSite(CRect(100, 100, 500, 400), &m_look));
        m_pCommandBars = m_site.m_pCommandBars;
    }

    // A bar of the collection, docked at a side (a new last row).
    FixedBar* AddBar(char chName, int nLength, int nThickness, int nPosition = ktkBarTop, int nMinLength = 0)
    {
        auto* pBar = new FixedBar(m_pCommandBars, chName, nLength, nThickness, nMinLength);
        m_pCommandBars->AddCommandBar(pBar);
        m_pCommandBars->DockCommandBar(pBar, nPosition);
        return pBar;
    }

    CKTKDockBar* DockBarAt(int nPosition) const { return m_pCommandBars->GetDockBar(nPosition); }

    // The rows of a dock bar: bar names, "|" for every row end.
    static std::string Rows(const CKTKDockBar* pDockBar)
    {
        std::string rows;
        for (int i = 1; i < pDockBar->GetCount(); i++) {
            const auto* pBar = static_cast<const FixedBar*>(pDockBar->GetAt(i));
            rows += pBar ? pBar->m_chName : '|';
        }
        return rows;
    }

    // A window's rectangle in its parent's client coordinates.
    static CRect InParent(const CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        ::MapWindowPoints(nullptr, ::GetParent(pWnd->m_hWnd), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    TestLook m_look;
    FrameSite m_site;
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
};
