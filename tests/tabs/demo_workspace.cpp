// An MDI frame of eight children shown as tabs in two groups side by side.
// The active group's selected tab is bold; each group's selected tab
// carries a close button that closes its child; the last tab of each group
// opens a new document. Ctrl+F4 closes the active document, Ctrl+F6 and
// Ctrl+Tab go to the next tab, left to right across the groups, with Shift
// to the one before. Drag a tab within its strip to reorder it,
// over another group's strip to move it there, or near a group's bottom or
// right edge to split the group; drag the splitter between groups.

#include "demo_workspace.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "demo_window.h"
#include "framework/CmdUI.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/tabs/TabClientWnd.h"
#include "toolkit/tabs/TabClientWorkspace.h"

namespace {

// The standard File New command: the new-document tabs send it.
constexpr UINT kNewDocument = 0xE100;

class DemoFrame : public CMDIFrameWnd {
public:
    ~DemoFrame() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

    // The workspace commands go to the tab client; File New makes a child.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_pTabClient && m_pTabClient->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        if (nID == kNewDocument && nCode == CN_COMMAND && m_newDocument) {
            if (!pHandlerInfo)
                m_newDocument();
            return TRUE;
        }
        return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    CKTKTabClientWnd* m_pTabClient = nullptr;
    std::function<void()> m_newDocument;

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
};

// A plus on a clear ground, the new-document tab's icon.
void SetNewDocumentIcon()
{
    constexpr int kSize = 16;
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, kSize, kSize, &pBits);
    if (!hBitmap)
        return;
    auto* pPixels = static_cast<DWORD*>(pBits);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool bPlus = (x >= 7 && x <= 8 && y >= 3 && y <= 12) || (y >= 7 && y <= 8 && x >= 3 && x <= 12);
            pPixels[y * kSize + x] = bPlus ? 0xFF2E7D32 : 0;
        }
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    KTKGetImageManager()->SetIcon(image, kNewDocument);
}

struct DemoWorkspace {
    explicit DemoWorkspace(int nChildren, const CRect& rc, DWORD dwStyle)
    {
        frame.Create(nullptr, L"Tabbed MDI workspace", dwStyle, rc);
        frame.m_pTabClient = &tabClient;
        frame.m_newDocument = [this] { AddChild(); };
        CKTKTabPaintManager* pPaintManager = tabClient.GetPaintManager();
        pPaintManager->SetAppearance(CKTKTabPaintManager::kAppearanceVisualStudio2005);
        pPaintManager->SetColor(CKTKTabPaintManager::kColorVisualStudio2005);
        pPaintManager->m_bHotTracking = TRUE;
        // The active group's selected tab, the active document, stands out.
        pPaintManager->m_bBoldSelected = TRUE;
        tabClient.Attach(&frame);
        // Set before the children come: their tabs take it, and so does
        // every group made later.
        tabClient.GetWorkspace(0)->SetCloseButtonMode(ktkTabNavigateButtonAuto);
        SetNewDocumentIcon();
        tabClient.EnableNewDocumentTab(TRUE, kNewDocument);
        for (int i = 0; i < nChildren; ++i)
            AddChild();
        tabClient.UpdateContents();
    }
    ~DemoWorkspace() { tabClient.Detach(); }

    void AddChild()
    {
        wchar_t title[32];
        std::swprintf(title, 32, L"Document %d", static_cast<int>(children.size()) + 1);
        auto* pChild = new CMDIChildWnd;
        children.emplace_back(pChild);
        pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), &frame);
    }

    // The second half of the children into one group right of the first.
    void SplitInTwo()
    {
        const int nFirst = static_cast<int>(children.size()) / 2;
        for (int i = nFirst; i < static_cast<int>(children.size()); ++i) {
            CKTKTabManagerItem* pItem = tabClient.FindItem(children[i]->m_hWnd);
            if (i == nFirst)
                tabClient.MoveItemToWorkspace(pItem, tabClient.GetWorkspace(0), CKTKTabClientWnd::dropNewGroupRight);
            else
                tabClient.MoveItemToWorkspace(pItem, tabClient.GetWorkspace(1), CKTKTabClientWnd::dropIntoGroup);
        }
    }

    DemoFrame frame;
    std::vector<std::unique_ptr<CMDIChildWnd>> children;
    CKTKTabClientWnd tabClient;
};

} // namespace

int RunWorkspaceWindow()
{
    // Wide enough that each group shows all its tabs with the selected
    // one's close button and its new-document tab, also after a new one.
    DemoWorkspace demo(8, CRect(40, 60, 1240, 660), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    CKTKTabClientWnd& tabClient = demo.tabClient;
    demo.SplitInTwo();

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
        // The MDI keys (Ctrl+F4, Ctrl+F6, Ctrl+Tab) go to the frame first.
        if (::IsWindow(demo.frame.m_hWnd) && demo.frame.PreTranslateMessage(&msg))
            continue;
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
