// An MDI frame of eight children shown as tabs in two groups side by side.
// Drag a tab within its strip to reorder it, over another group's strip to
// move it there, or near a group's bottom or right edge to split the group;
// drag the splitter between groups; the close button on the selected tab
// closes its child.

#include "demo_workspace.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "demo_window.h"
#include "framework/CmdUI.h"
#include "toolkit/tabs/TabClientWnd.h"
#include "toolkit/tabs/TabClientWorkspace.h"

namespace {

class DemoFrame : public CMDIFrameWnd {
public:
    ~DemoFrame() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

    // The workspace commands go to the tab client.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_pTabClient && m_pTabClient->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    CKTKTabClientWnd* m_pTabClient = nullptr;

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
};

struct DemoWorkspace {
    explicit DemoWorkspace(int nChildren, const CRect& rc, DWORD dwStyle)
    {
        frame.Create(nullptr, L"Tabbed MDI workspace", dwStyle, rc);
        frame.m_pTabClient = &tabClient;
        tabClient.GetPaintManager()->SetAppearance(CKTKTabPaintManager::kAppearanceVisualStudio2005);
        tabClient.GetPaintManager()->SetColor(CKTKTabPaintManager::kColorVisualStudio2005);
        tabClient.GetPaintManager()->m_bHotTracking = TRUE;
        tabClient.Attach(&frame);
        for (int i = 0; i < nChildren; ++i) {
            wchar_t title[32];
            std::swprintf(title, 32, L"Document %d", i + 1);
            auto* pChild = new CMDIChildWnd;
            children.emplace_back(pChild);
            pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150),
                           &frame);
        }
        tabClient.UpdateContents();
    }
    ~DemoWorkspace() { tabClient.Detach(); }

    DemoFrame frame;
    std::vector<std::unique_ptr<CMDIChildWnd>> children;
    CKTKTabClientWnd tabClient;
};

} // namespace

int RunWorkspaceWindow()
{
    DemoWorkspace demo(8, CRect(60, 60, 900, 620), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    CKTKTabClientWnd& tabClient = demo.tabClient;
    for (int i = 0; i < 3; ++i)
        tabClient.MoveItemToWorkspace(tabClient.FindItem(demo.children[i]->m_hWnd), tabClient.GetWorkspace(0),
                                      CKTKTabClientWnd::dropNewGroupRight);

    MSG msg;
    for (;;) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Idle: the tabs catch up with the children, as under an
            // application's idle pass.
            if (::IsWindow(tabClient.m_hWnd))
                tabClient.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            ::WaitMessage();
        }
        if (!::GetMessageW(&msg, nullptr, 0, 0))
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

void RunWorkspaceBenchmark()
{
    constexpr int kChildren = 50;
    constexpr int kRuns = 100;
    DemoWorkspace demo(kChildren, CRect(0, 0, 1000, 700), WS_OVERLAPPEDWINDOW);
    CKTKTabClientWnd& tabClient = demo.tabClient;
    // Three groups: the layout places each child in its group.
    for (int i = 0; i < 2; ++i)
        tabClient.MoveItemToWorkspace(tabClient.FindItem(demo.children[i]->m_hWnd), tabClient.GetWorkspace(0),
                                      CKTKTabClientWnd::dropNewGroupRight);
    std::printf("\nworkspace of %d children in %d groups, median of %d runs\n", kChildren,
                tabClient.GetWorkspaceCount(), kRuns);
    std::printf("relayout, nothing moved     %8.3f ms\n", MedianMilliseconds(kRuns, [&](int) { tabClient.RepositionWorkspaces(); }));
    // A splitter one pixel wider or narrower moves every child.
    std::printf("relayout, every child moved %8.3f ms\n",
                MedianMilliseconds(kRuns, [&](int i) { tabClient.SetSplitterWidth(4 + i % 2); }));
}
