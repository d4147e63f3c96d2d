// The status-bar and MDI-client skin objects: a status bar measured from
// the skin's metrics, a maximised MDI child sized around the client area,
// and arranging that protects the children's frames once.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <map>

#include "TempFolder.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinObjectMDIClient.h"
#include "toolkit/skin/SkinObjectStatusBar.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

HWND CreateStatusBar(HWND hWndParent)
{
    return ::CreateWindowExW(0, STATUSCLASSNAMEW, L"Ready", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hWndParent, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

int WindowHeight(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc.Height();
}

// A status bar's height with a font of the given description. (Wine's
// status bars measure themselves when made and when given a font, not
// when the system's metrics change.)
int StatusBarHeightWith(HWND hWndParent, const LOGFONTW& lf)
{
    HWND bar = CreateStatusBar(hWndParent);
    HFONT font = ::CreateFontIndirectW(&lf);
    ::SendMessageW(bar, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageW(bar, WM_SIZE, 0, 0);
    const int height = WindowHeight(bar);
    ::DestroyWindow(bar);
    ::DeleteObject(font);
    return height;
}

class SkinStatusMdi : public HookedSkinTest {
protected:
    void SetUp() override
    {
        HookedSkinTest::SetUp();
        ::InitCommonControls();
    }
};

TEST_F(SkinStatusMdi, AStatusBarMadeUnderTheSkinTakesItsHeightFromTheSkinAtOnce)
{
    // A skin with a large status font, from a folder.
    test_support::TempFolder folder;
    const char ini[] = "[SysMetrics]\r\nStatusFont = Tahoma, 24\r\n";
    FILE* file = _wfopen(folder.Path() + L"\\Status.ini", L"wb");
    ASSERT_NE(file, nullptr);
    fwrite(ini, 1, sizeof(ini) - 1, file);
    fclose(file);
    manager->GetResourceFile()->SetModuleHandle(nullptr);
    ASSERT_TRUE(manager->LoadSkin(folder.Path(), L"Status.ini"));

    PlainWindow parent(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    HWND bar = CreateStatusBar(parent.hwnd());
    ASSERT_NE(dynamic_cast<CKTKSkinObjectStatusBar*>(ObjectOf(bar)), nullptr);
    NONCLIENTMETRICSW skin{};
    skin.cbSize = sizeof(skin);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(skin), &skin, 0));
    const int big = StatusBarHeightWith(parent.hwnd(), skin.lfStatusFont);
    EXPECT_GT(big, 30);
    EXPECT_EQ(WindowHeight(bar), big);
}

// An MDI frame with its client and children, on the default procedures.
HWND g_client = nullptr;
bool g_nestCascade = false;
int g_nestedCascades = 0;
BOOL g_arrangingInNested = FALSE;
BOOL g_arrangingAfterNested = FALSE;

// Frame paintings of the frame and of each child, counted by the window
// procedures.
int g_frameNcPaints = 0;
std::map<HWND, int> g_childNcPaints;

LRESULT CALLBACK MdiFrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCPAINT)
        g_frameNcPaints++;
    return ::DefFrameProcW(hWnd, g_client, message, wParam, lParam);
}

LRESULT CALLBACK MdiChildProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCPAINT)
        g_childNcPaints[hWnd]++;
    // A child that asks for another cascade while the first moves it.
    if (message == WM_WINDOWPOSCHANGED && g_nestCascade) {
        g_nestCascade = false;
        auto* client = dynamic_cast<CKTKSkinObjectMDIClient*>(KTKGetSkinManager()->FindSkinObject(g_client));
        g_arrangingInNested = client && client->m_bArranging;
        ::SendMessageW(g_client, WM_MDICASCADE, 0, 0);
        g_nestedCascades++;
        g_arrangingAfterNested = client && client->m_bArranging;
    }
    return ::DefMDIChildProcW(hWnd, message, wParam, lParam);
}

class SkinMdiClient : public SkinStatusMdi {
protected:
    void SetUp() override
    {
        SkinStatusMdi::SetUp();
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        WNDCLASSW frameClass = {};
        frameClass.lpfnWndProc = &MdiFrameProc;
        frameClass.hInstance = instance;
        frameClass.lpszClassName = L"SkinTestMdiFrame";
        ::RegisterClassW(&frameClass);
        WNDCLASSW childClass = {};
        childClass.lpfnWndProc = &MdiChildProc;
        childClass.hInstance = instance;
        childClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        childClass.lpszClassName = L"SkinTestMdiChild";
        ::RegisterClassW(&childClass);
        g_client = nullptr;
        frame_ = ::CreateWindowExW(0, frameClass.lpszClassName, L"Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20,
                                   20, 500, 400, nullptr, nullptr, instance, nullptr);
        CLIENTCREATESTRUCT ccs = {};
        RECT rc;
        ::GetClientRect(frame_, &rc);
        g_client = ::CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                     rc.right, rc.bottom, frame_, nullptr, instance, &ccs);
        ::ShowWindow(frame_, SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        ::DestroyWindow(frame_);
        g_client = nullptr;
        SkinStatusMdi::TearDown();
    }

    HWND CreateChild(DWORD style)
    {
        MDICREATESTRUCTW mcs = {};
        mcs.szClass = L"SkinTestMdiChild";
        mcs.szTitle = L"Child";
        mcs.hOwner = ::GetModuleHandleW(nullptr);
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        mcs.style = WS_OVERLAPPEDWINDOW | style;
        return reinterpret_cast<HWND>(::SendMessageW(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }

    // A child's window rectangle in its client's coordinates.
    static CRect ChildRect(HWND child)
    {
        CRect rc;
        ::GetWindowRect(child, &rc);
        ::MapWindowPoints(nullptr, g_client, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    // The client area with a child's skinned border just outside it.
    static CRect AroundClient(HWND child)
    {
        CRect rcClient;
        ::GetClientRect(g_client, &rcClient);
        const CRect b = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(child))->GetFrameBorders();
        return CRect(-b.left, -b.top, rcClient.right + b.right, rcClient.bottom + b.bottom);
    }

    HWND frame_ = nullptr;
};

// (With frames alone the system sizes the child itself; under Wine it asks
// the skinned child for its maximised size and comes to the same place.)
TEST_F(SkinMdiClient, AMaximisedChildIsSizedSoThatItsSkinnedBorderLiesOutsideTheClient)
{
    auto* client = dynamic_cast<CKTKSkinObjectMDIClient*>(ObjectOf(g_client));
    ASSERT_NE(client, nullptr);
    HWND child = CreateChild(WS_VISIBLE | WS_MAXIMIZE);
    auto* childFrame = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(child));
    ASSERT_NE(childFrame, nullptr);
    ASSERT_TRUE(::IsZoomed(child));

    CRect rcClient;
    ::GetClientRect(g_client, &rcClient);
    // Move the child off its place; the client's sizing puts it back.
    ::MoveWindow(child, 0, 0, 50, 50, FALSE);
    ::SendMessageW(g_client, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));
    CRect rcChild;
    ::GetWindowRect(child, &rcChild);
    ::MapWindowPoints(nullptr, g_client, reinterpret_cast<POINT*>(&rcChild), 2);
    const CRect b = childFrame->GetFrameBorders();
    EXPECT_EQ(rcChild, CRect(-b.left, -b.top, rcClient.right + b.right, rcClient.bottom + b.bottom));
}

TEST_F(SkinMdiClient, ACascadeAskedForDuringACascadeGoesStraightToTheSystem)
{
    auto* client = dynamic_cast<CKTKSkinObjectMDIClient*>(ObjectOf(g_client));
    ASSERT_NE(client, nullptr);
    for (int i = 0; i < 2; i++)
        ::MoveWindow(CreateChild(WS_VISIBLE), 100, 100, 200, 150, FALSE);
    g_nestedCascades = 0;
    g_nestCascade = true;
    EXPECT_EQ(::SendMessageW(g_client, WM_MDICASCADE, 0, 0), 0);
    EXPECT_EQ(g_nestedCascades, 1);
    EXPECT_TRUE(g_arrangingInNested);
    // The nested request left the outer one's protection in place.
    EXPECT_TRUE(g_arrangingAfterNested);
    EXPECT_FALSE(client->m_bArranging);
}

TEST_F(SkinMdiClient, TheFrameKnowsItsClientUntilTheClientIsDetached)
{
    auto* frame = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(frame_));
    auto* client = dynamic_cast<CKTKSkinObjectMDIClient*>(ObjectOf(g_client));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->m_pParentFrame, frame);
    EXPECT_EQ(frame->m_pMDIClient, client);
    EXPECT_EQ(frame->GetMDIClientWindow(), g_client);

    manager->DetachWindow(g_client);
    EXPECT_EQ(frame->m_pMDIClient, nullptr);
    EXPECT_EQ(frame->GetMDIClientWindow(), nullptr);
}

// The frame's activation reaches the active child's caption, not the
// other child's.
TEST_F(SkinMdiClient, TheFramesActivationRepaintsTheActiveChildsCaption)
{
    HWND other = CreateChild(WS_VISIBLE);
    HWND active = CreateChild(WS_VISIBLE);
    ASSERT_EQ(reinterpret_cast<HWND>(::SendMessageW(g_client, WM_MDIGETACTIVE, 0, 0)), active);
    auto* activeFrame = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(active));
    ASSERT_NE(activeFrame, nullptr);
    for (const BOOL state : {FALSE, TRUE, FALSE}) {
        SCOPED_TRACE(state);
        g_childNcPaints.clear();
        ::SendMessageW(frame_, WM_NCACTIVATE, state, 0);
        EXPECT_EQ(activeFrame->IsActive(), state);
        EXPECT_GE(g_childNcPaints[active], 1);
        EXPECT_EQ(g_childNcPaints[other], 0);
    }
}

// Wider than the client with its border is cut to that, at the border's
// offset; narrower passes as asked.
TEST_F(SkinMdiClient, AMaximisedChildIsNoWiderThanTheClientWithItsBorder)
{
    CreateChild(WS_VISIBLE);
    HWND child = CreateChild(WS_VISIBLE | WS_MAXIMIZE);
    ASSERT_TRUE(::IsZoomed(child));
    const CRect around = AroundClient(child);
    const struct {
        int width;
        CRect expected;
    } cases[] = {
        {around.Width() + 300, around},
        {around.Width() - 100, CRect(5, 6, 5 + around.Width() - 100, 6 + 120)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ::SetWindowPos(child, nullptr, 5, 6, c.width, 120, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(ChildRect(child), c.expected);
    }
}

TEST_F(SkinMdiClient, AChildsMaximisedPlacePutsItsSkinnedCaptionAboveTheClient)
{
    HWND child = CreateChild(WS_VISIBLE);
    auto* childFrame = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(child));
    ASSERT_NE(childFrame, nullptr);
    // The system's answer, straight from its own procedure.
    using DefMdiChildProc = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
    auto system = reinterpret_cast<DefMdiChildProc>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "DefMDIChildProcW")));
    ASSERT_NE(system, nullptr);
    MINMAXINFO plain = {};
    system(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&plain));
    MINMAXINFO skinned = {};
    ::SendMessageW(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&skinned));
    const int top = childFrame->GetFrameBorders().top;
    EXPECT_EQ(skinned.ptMaxPosition.y, -top);
    EXPECT_EQ(skinned.ptMaxSize.y, plain.ptMaxSize.y + top + plain.ptMaxPosition.y);
    EXPECT_EQ(skinned.ptMaxPosition.x, plain.ptMaxPosition.x);
    EXPECT_EQ(skinned.ptMaxSize.x, plain.ptMaxSize.x);
}

TEST_F(SkinMdiClient, MaximisingAChildFromItsSystemMenuPlacesItAroundTheClient)
{
    CreateChild(WS_VISIBLE);
    HWND child = CreateChild(WS_VISIBLE);
    ::MoveWindow(child, 30, 40, 200, 150, TRUE);
    ASSERT_FALSE(::IsZoomed(child));
    ::SendMessageW(child, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(::IsZoomed(child));
    EXPECT_EQ(ChildRect(child), AroundClient(child));
}

// Only a maximised child's title is shown by the frame's caption.
TEST_F(SkinMdiClient, AMaximisedChildsNewTitleRepaintsTheFramesCaption)
{
    const struct {
        DWORD style;
        bool framePainted;
    } cases[] = {{WS_VISIBLE, false}, {WS_VISIBLE | WS_MAXIMIZE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        HWND child = CreateChild(c.style);
        g_frameNcPaints = 0;
        ::SetWindowTextW(child, L"Renamed");
        EXPECT_EQ(g_frameNcPaints > 0, c.framePainted);
        ::SendMessageW(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
    }
}

} // namespace
