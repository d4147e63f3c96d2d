/*
 * Shows an MDI frame whose menu bar is loaded from an ordinary Win32 menu, with items whose ids
 * stand for the window list and the recent files. ListsDemo::Create first makes sure that there is
 * an application with a recent file list, then has the frame build its window, command bars and
 * children. After that, messages go to the command bars collection first, both before translation
 * and in the window procedure, and to the MDI frame class only when the collection does not take
 * them.
 */
#include "demo_lists.h"

#include <vector>

#include "framework/MDIFrameWnd.h"
#include "framework/RecentFileList.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

// The control ids a menu item names a run-time list by.
constexpr UINT kWindowList = 35000;
constexpr UINT kFirstCommand = 3600;
// The standard exit command: Exit closes this window.
constexpr UINT kExitCommand = 0xE141;

// Both popups become part of the returned menu and are destroyed with it, so only the one handle
// needs an owner.
HMENU BuildMenu()
{
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, kFirstCommand, L"&New");
    ::AppendMenuW(hFile, MF_STRING, kFirstCommand + 1, L"&Open...");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hFile, MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hFile, MF_STRING, kExitCommand, L"E&xit");
    HMENU hWindow = ::CreatePopupMenu();
    ::AppendMenuW(hWindow, MF_STRING, kFirstCommand + 3, L"&Cascade");
    ::AppendMenuW(hWindow, MF_STRING, kFirstCommand + 4, L"&Tile");
    ::AppendMenuW(hWindow, MF_STRING, kWindowList, L"Windows");
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), L"&Window");
    return hMenu;
}

} // namespace

class ListsDemo::Frame : public CMDIFrameWnd {
public:
    // The window goes first, while the collection and the child objects still exist: the messages
    // of its destruction still pass through OnWndMsg, which uses the collection.
    ~Frame() override
    {
        if (m_hWnd)
            DestroyWindow();
        for (CMDIChildWnd* pChild : m_children)
            delete pChild;
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
    }

    // On FALSE the frame may be half built: its window, the collection and the children made so
    // far stay until the destructor clears them up.
    BOOL CreateFrame(CKTKPaintManager* pLook, POINT ptTopLeft)
    {
        const CRect rc(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + 520, ptTopLeft.y + 380);
        if (!Create(nullptr, L"Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rc))
            return FALSE;
        m_pCommandBars = new CKTKCommandBarsCollection;
        pLook->InternalAddRef();
        m_pCommandBars->SetPaintManager(pLook);
        // This class handles Exit alone; with the option on, items such as New or Cascade would be
        // disabled for want of a handler.
        m_pCommandBars->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        m_pCommandBars->SetSite(this);
        m_pCommandBars->CreateDockBars();
        ::SetMenu(m_hWnd, BuildMenu());
        if (CKTKMenuBar* pMenuBar = m_pCommandBars->SetMenu(L"Menu Bar", 0)) {
            pMenuBar->LoadMenu(pMenuBar->GetFrameMenu(), TRUE);
            // A maximised child shows its system-menu icon at the bar's start.
            pMenuBar->SetFlags(ktkMenuBarShowSysMenu);
            pMenuBar->RepositionBar();
        }
        // Settles the space left beside the docked bars before the children are created and
        // cascaded in it.
        RecalcLayout();
        for (const wchar_t* title : {L"Wall layout", L"Blend & Black level", L"Output 3", L"Scenes"}) {
            auto* pChild = new CMDIChildWnd;
            if (!pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 260, 150),
                                this)) {
                // Not in m_children yet, so the destructor would not delete it.
                delete pChild;
                return FALSE;
            }
            m_children.push_back(pChild);
        }
        ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_pCommandBars && m_pCommandBars->PreTranslateFrameMessage(pMsg))
            return TRUE;
        return CMDIFrameWnd::PreTranslateMessage(pMsg);
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The pointer is still null for the messages that arrive while Create makes the window.
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        if (message == WM_COMMAND && LOWORD(wParam) == kExitCommand) {
            // Posted, not sent, so that the command has been dealt with before the window closes.
            PostMessage(WM_CLOSE);
            *pResult = 0;
            return TRUE;
        }
        return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }

private:
    // Null until the frame's window exists; holds one reference, released in the destructor.
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    std::vector<CMDIChildWnd*> m_children;
};

namespace {

// The demo's own application, made only when the program has none; the
// File menu lists the recent files of whichever application there is.
CWinApp* g_pApp = nullptr;

} // namespace

ListsDemo::ListsDemo()
    : m_pFrame(new Frame)
{
}

// The frame goes before the application whose recent files its menu lists. When the program
// brought its own application, g_pApp is null and the delete does nothing.
ListsDemo::~ListsDemo()
{
    delete m_pFrame;
    delete g_pApp;
    g_pApp = nullptr;
}

BOOL ListsDemo::Create(CKTKPaintManager* pLook, POINT ptTopLeft)
{
    // The program's application when it has one (its profile keeps the
    // demo's layout), else one of its own.
    if (!AfxGetApp())
        g_pApp = new CWinApp(L"Command bars demo");
    // Asked again because the constructor above makes the new object the current application.
    CWinApp* pApp = AfxGetApp();
    // A list that is already there keeps its entries. The new one has room for four files and gets
    // three.
    if (!pApp->m_pRecentFileList) {
        pApp->m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
        WCHAR szCurDir[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, szCurDir);
        pApp->AddToRecentFileList(L"D:\\Projects\\Dome\\Dome 360.wall");
        pApp->AddToRecentFileList(CString(szCurDir) + L"\\Lobby & Foyer.wall");
        pApp->AddToRecentFileList(L"C:\\Shows\\Hall A.wall");
    }
    return m_pFrame->CreateFrame(pLook, ptTopLeft);
}

// Child windows at any depth have the frame as their root. The test for a null m_hWnd comes first
// because a message without a window has a null root, which would otherwise match a frame not yet
// created.
BOOL ListsDemo::PreTranslateMessage(MSG* pMsg)
{
    // Only the frame's own windows: the demo's other frame takes the rest.
    if (!m_pFrame->m_hWnd || ::GetAncestor(pMsg->hwnd, GA_ROOT) != m_pFrame->m_hWnd)
        return FALSE;
    return m_pFrame->PreTranslateMessage(pMsg);
}
