// The menu bar: the frame's menu taken and given back, Alt, the buttons of
// a maximised MDI child, and the document menus that follow WM_MDISETMENU.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "TempFolder.h"
#include "UiTestSupport.h"
#include "framework/DocOle.h"
#include "framework/DocTemplate.h"
#include "framework/MDIFrameWnd.h"
#include "framework/MessageBox.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "test_look.h"
#include "tests/commandbars/menu_bar_test_resources.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

constexpr UINT kCustomizeCommand = 35001;

class BlankView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// An MDI frame whose collection sees its messages first; it may handle the
// customize command, which makes the menu bar keep document menus.
class MdiSite : public CMDIFrameWnd {
public:
    // The window goes first, since the messages of its destruction still pass through the
    // collection in OnWndMsg. This has to happen in this destructor: once the base class's runs,
    // the override is no longer called.
    ~MdiSite() override
    {
        if (m_hWnd)
            DestroyWindow();
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
    }

    // The frame is created with its menu, so there is one for the menu bar to take later. While
    // Create runs the collection is still null, and the first messages go straight to the frame.
    // On failure it stays null, which the destructor allows for. The added reference is the one
    // handed to the collection.
    BOOL CreateSite(CKTKPaintManager* pLook, BOOL bCustomize)
    {
        m_bCustomize = bCustomize;
        if (!Create(nullptr, L"MDI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 700, 520), nullptr,
                    MAKEINTRESOURCEW(IDR_MB_FRAME)))
            return FALSE;
        m_pCommandBars = new CKTKCommandBarsCollection;
        pLook->InternalAddRef();
        m_pCommandBars->SetPaintManager(pLook);
        m_pCommandBars->SetSite(this);
        m_pCommandBars->CreateDockBars();
        return TRUE;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Saying that the command is handled is enough, nothing is carried out. Without
        // m_bCustomize the command takes the frame's normal route.
        if (nID == kCustomizeCommand && nCode == 0 && m_bCustomize)
            return TRUE;
        return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    BOOL m_bCustomize = FALSE;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // TRUE means that the collection has dealt with the message and the frame must not see it.
        // The pointer is null during creation and after a test has released the collection.
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override { m_look.RefreshMetrics(); }

    // Destroying the frame takes the child windows with it, so the child objects are deleted after
    // their windows are gone. A test that has already destroyed the frame leaves a null handle,
    // and that step is skipped.
    void TearDown() override
    {
        if (m_site.m_hWnd)
            m_site.DestroyWindow();
        for (CMDIChildWnd* pChild : m_children)
            delete pChild;
        delete m_pTemplate;
    }

    CKTKMenuBar* CreateMenuBar(BOOL bCustomize = FALSE)
    {
        if (!m_site.CreateSite(&m_look, bCustomize))
            return nullptr;
        // The handle is read before SetMenu, because the bar then takes the menu off the window
        // and GetMenu returns null.
        m_hMenuFrame = ::GetMenu(m_site.m_hWnd);
        CKTKMenuBar* pMenuBar = m_site.m_pCommandBars->SetMenu(L"Menu Bar", IDR_MB_FRAME);
        ui_test::PumpPending();
        return pMenuBar;
    }

    // A child; its active view shows a drawing document when asked.
    CMDIChildWnd* AddChild(BOOL bDrawing, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        auto* pChild = new CMDIChildWnd;
        // The child is listed before its window is created, so TearDown deletes it also when
        // Create fails and the caller gets null.
        m_children.push_back(pChild);
        if (!pChild->Create(nullptr, L"Child", dwStyle, CRect(0, 0, 240, 160), &m_site))
            return nullptr;
        auto* pView = new BlankView;
        pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), pChild, AFX_IDW_PANE_FIRST);
        if (bDrawing) {
            // One template serves all documents of a test. Its resource id is what the menu bar
            // reports as the current menu while such a document is active, so a child without a
            // document keeps the frame's menu.
            if (!m_pTemplate)
                m_pTemplate = new CMultiDocTemplate(IDR_MB_DRAWING, nullptr, nullptr, nullptr);
            m_documents.push_back(std::make_unique<CDocument>());
            m_documents.back()->SetDocTemplate(m_pTemplate);
            m_documents.back()->AddView(pView);
        }
        pChild->SetActiveView(pView);
        // The menu is chosen again now that the view shows its document.
        m_site.OnUpdateFrameMenu(nullptr);
        ui_test::PumpPending();
        return pChild;
    }

    // The menus &File and &Window come out as 0 here, so {0, 0} stands for a bar without a system
    // menu or window buttons.
    static std::vector<int> Ids(CKTKCommandBar* pBar)
    {
        std::vector<int> ids;
        for (int i = 0; i < pBar->GetControls()->GetCount(); i++)
            ids.push_back(pBar->GetControls()->GetAt(i)->GetID());
        return ids;
    }

    static CString Captions(CKTKCommandBar* pBar)
    {
        CString strCaptions;
        for (int i = 0; i < pBar->GetControls()->GetCount(); i++)
            strCaptions += pBar->GetControls()->GetAt(i)->GetCaption() + L";";
        return strCaptions;
    }

    // Declared before the site, whose destructor releases the collection that uses the look; the
    // look is thus destroyed after it.
    TestLook m_look;
    MdiSite m_site;
    HMENU m_hMenuFrame = nullptr;
    CDocTemplate* m_pTemplate = nullptr;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    std::vector<CMDIChildWnd*> m_children;
};

TEST_F(MenuBarTest, TakesTheFrameMenuAndGivesItBack)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    ASSERT_TRUE(::IsMenu(m_hMenuFrame));
    EXPECT_EQ(::GetMenu(m_site.m_hWnd), nullptr);
    EXPECT_EQ(pMenuBar->GetFrameMenu(), m_hMenuFrame);
    EXPECT_EQ(pMenuBar->GetType(), ktkBarTypeMenuBar);
    EXPECT_EQ(pMenuBar->GetBarID(), 1u);
    EXPECT_EQ(pMenuBar->GetFlags(), 0x5Fu);
    EXPECT_FALSE(pMenuBar->IsCloseable());
    EXPECT_STREQ(Captions(pMenuBar), L"&File;&Window;");
    EXPECT_EQ(m_site.m_pCommandBars->GetMenuBar(), pMenuBar);
    // The window-command icons come from the toolkit's bitmap.
    EXPECT_NE(pMenuBar->GetImageManager()->GetImage(SC_CLOSE, 16), nullptr);

    // Deleting the bar puts the very same menu handle back on the frame, not a reloaded copy.
    m_site.m_pCommandBars->DeleteCommandBar(pMenuBar);
    EXPECT_EQ(::GetMenu(m_site.m_hWnd), m_hMenuFrame);
}

TEST_F(MenuBarTest, FrameDestroyedWithItsMenu)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    // The extra reference keeps the bar readable after the frame is gone, whatever the collection
    // lets go of. Here the menu is destroyed together with the frame, so the bar must forget the
    // handle and not hand it back.
    pMenuBar->InternalAddRef();
    m_site.DestroyWindow();
    EXPECT_EQ(pMenuBar->GetFrameMenu(), nullptr);
    EXPECT_FALSE(::IsMenu(m_hMenuFrame));
    pMenuBar->InternalRelease();
}

TEST_F(MenuBarTest, ABarReleasedWithItsCollectionLeavesTheWindowsItWatched)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    CMDIChildWnd* pChild = AddChild(FALSE);
    ASSERT_NE(pChild, nullptr);
    const HWND watched[] = {m_site.m_hWnd, m_site.m_hWndMDIClient, pChild->m_hWnd};
    // The client window must be hooked at this point; otherwise finding no hook afterwards would
    // prove nothing.
    ASSERT_NE(KTKGetHookManager()->FindSink(m_site.m_hWndMDIClient), nullptr);

    // The collection goes while its frame stays, as when a new one replaces it.
    CKTKHookManagerHookAble* const pReleased = pMenuBar;
    m_site.m_pCommandBars->InternalRelease();
    // The site's message handling and its destructor both test this pointer, so it must not keep
    // pointing at the released collection.
    m_site.m_pCommandBars = nullptr;
    for (HWND hWnd : watched) {
        const CKTKHookManager::CHookSink* pSink = KTKGetHookManager()->FindSink(hWnd);
        // Either nobody watches the window any more, or others do and the bar is not among them:
        // Find gives a negative index for a receiver it does not have.
        EXPECT_TRUE(!pSink || pSink->Find(pReleased) < 0);
    }
    // Each watched window now gets a message of a kind that the bar could be waiting for. A hook
    // left behind would call into the released bar.
    m_site.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
    ::SendMessageW(m_site.m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pChild->m_hWnd), 0);
    pChild->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100));
    EXPECT_TRUE(::IsWindow(m_site.m_hWnd));
}

TEST_F(MenuBarTest, PlainFrameHasNoMdiButtonsOrClientHook)
{
    TestLook look;
    look.RefreshMetrics();
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, L"SDI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(80, 80, 500, 400), nullptr,
                             MAKEINTRESOURCEW(IDR_MB_FRAME)));
    auto* pCommandBars = new CKTKCommandBarsCollection;
    look.InternalAddRef();
    pCommandBars->SetPaintManager(&look);
    pCommandBars->SetSite(&frame);
    pCommandBars->CreateDockBars();
    CKTKMenuBar* pMenuBar = pCommandBars->SetMenu(L"Menu Bar", IDR_MB_FRAME);
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_EQ(::GetMenu(frame.m_hWnd), nullptr);
    // The system menu is asked for, yet a frame without MDI children has none to show: the bar
    // keeps its two menus.
    pMenuBar->SetFlags(ktkMenuBarShowSysMenu);
    pMenuBar->RefreshSysButtons();
    EXPECT_EQ(Ids(pMenuBar), (std::vector<int>{0, 0}));
    // Set to TRUE beforehand, so the check shows that the call writes FALSE even when it finds no
    // child.
    BOOL bMaximized = TRUE;
    EXPECT_EQ(pMenuBar->GetActiveMdiChild(&bMaximized), nullptr);
    EXPECT_FALSE(bMaximized);
    EXPECT_NE(KTKGetHookManager()->FindSink(frame.m_hWnd), nullptr);
    // The window is destroyed before the collection is released, and both are done before the
    // local look goes out of scope.
    frame.DestroyWindow();
    pCommandBars->InternalRelease();
}

TEST_F(MenuBarTest, MaximisedChildGetsButtonsByItsStyle)
{
    using Ids_t = std::vector<int>;
    constexpr int kMin = CKTKMenuBar::kMinimizeId;
    constexpr int kRestore = CKTKMenuBar::kRestoreId;
    constexpr int kClose = CKTKMenuBar::kCloseId;
    struct Case {
        DWORD dwStyle;
        DWORD dwFlags;
        Ids_t expected;
    };
    const DWORD kFull = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    // The system menu goes in front of the two menus, and the buttons follow them in the order
    // minimise, restore, close. The child's style or the bar's flags can take a button away:
    // without WS_MINIMIZEBOX, restore and close remain; with both flags of the third case, only
    // restore does.
    const Case cases[] = {
        {kFull, 0, Ids_t{0, 0, kMin, kRestore, kClose}},
        {kFull & ~WS_MINIMIZEBOX, 0, Ids_t{0, 0, kRestore, kClose}},
        {kFull, ktkMenuBarNoClose | ktkMenuBarNoMinimize, Ids_t{0, 0, kRestore}},
        {kFull, ktkMenuBarShowSysMenu, Ids_t{CKTKMenuBar::kSysMenuId, 0, 0, kMin, kRestore, kClose}},
    };
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    const DWORD dwDefaultFlags = pMenuBar->GetFlags();
    for (const Case& c : cases) {
        // The second argument names the flags to remove. Removing all but the default ones undoes
        // what the previous case added, so the flags of the third case do not hide buttons in the
        // fourth.
        pMenuBar->SetFlags(0, ~dwDefaultFlags);
        pMenuBar->SetFlags(c.dwFlags);
        CMDIChildWnd* pChild = AddChild(FALSE, c.dwStyle);
        ASSERT_NE(pChild, nullptr);
        // The bar hooks the child as soon as it is active, before it is maximised; that is how it
        // can notice the change of size and add the buttons.
        EXPECT_EQ(pMenuBar->GetHookedMDIChild(), pChild->m_hWnd);
        EXPECT_EQ(Ids(pMenuBar), (Ids_t{0, 0})) << "not maximised yet";
        m_site.MDIMaximize(pChild);
        ui_test::PumpPending();
        EXPECT_EQ(Ids(pMenuBar), c.expected) << std::hex << c.dwStyle << " " << c.dwFlags;
        m_site.MDIRestore(pChild);
        ui_test::PumpPending();
        EXPECT_EQ(Ids(pMenuBar), (Ids_t{0, 0}));
        // Only the window goes, so the next case starts without a child. The object stays in
        // m_children until TearDown.
        pChild->MDIDestroy();
        ui_test::PumpPending();
    }
}

TEST_F(MenuBarTest, SystemMenuAndCloseButtonActOnTheChild)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    pMenuBar->SetFlags(ktkMenuBarShowSysMenu);
    CMDIChildWnd* pChild = AddChild(FALSE);
    ASSERT_NE(pChild, nullptr);
    m_site.MDIMaximize(pChild);
    ui_test::PumpPending();

    auto* pSysMenu = dynamic_cast<CKTKMenuBar::CControlMDISysMenuPopup*>(
        pMenuBar->GetControls()->FindControl(CKTKMenuBar::kSysMenuId));
    ASSERT_NE(pSysMenu, nullptr);
    EXPECT_EQ(pSysMenu->GetIndex(), 0);
    EXPECT_NE(pSysMenu->GetIcon(), nullptr);
    // The popup works with the child's own system menu and not with a copy, as the equal handles
    // show.
    EXPECT_EQ(pSysMenu->GetSysMenu(), ::GetSystemMenu(pChild->m_hWnd, FALSE));
    CKTKControl* pCloseItem = pSysMenu->GetCommandBar()->GetControls()->FindControl(SC_CLOSE);
    ASSERT_NE(pCloseItem, nullptr);
    EXPECT_FALSE(pCloseItem->GetCaption().IsEmpty());
    EXPECT_TRUE(pCloseItem->GetBeginGroup());
    CRect rc(10, 10, 26, 26);
    // The rectangle grows by one pixel on each side: 10 becomes 9 and 26 becomes 27.
    pSysMenu->AdjustExcludeRect(rc, FALSE);
    EXPECT_EQ(rc, CRect(9, 9, 27, 27));

    // The handle is kept apart because the child object may lose it when its window closes. The
    // test then pumps messages until the window is gone and does not count on OnExecute having
    // finished the job.
    const HWND hWndChild = pChild->m_hWnd;
    pMenuBar->GetControls()->FindControl(CKTKMenuBar::kCloseId)->OnExecute();
    EXPECT_TRUE(ui_test::PumpUntil([&] { return !::IsWindow(hWndChild); }));
    ui_test::PumpPending();
    EXPECT_EQ(Ids(pMenuBar), (std::vector<int>{0, 0}));
}

// The system menu of a maximised child shows what the child can do now:
// restore, minimise, close and the next window, but not move, size or
// maximise.
TEST_F(MenuBarTest, MaximisedChildsSystemMenuHasItsStates)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    pMenuBar->SetFlags(ktkMenuBarShowSysMenu);
    // A first child is opened so that the maximised one has a next window to go to.
    AddChild(FALSE);
    CMDIChildWnd* pChild = AddChild(FALSE);
    ASSERT_NE(pChild, nullptr);
    m_site.MDIMaximize(pChild);
    ui_test::PumpPending();
    auto* pSysMenu = dynamic_cast<CKTKMenuBar::CControlMDISysMenuPopup*>(
        pMenuBar->GetControls()->FindControl(CKTKMenuBar::kSysMenuId));
    ASSERT_NE(pSysMenu, nullptr);
    const struct {
        const char* name;
        int nCommand;
        BOOL bEnabled;
    } cases[] = {
        {"Restore", SC_RESTORE, TRUE},   {"Move", SC_MOVE, FALSE},       {"Size", SC_SIZE, FALSE},
        {"Minimize", SC_MINIMIZE, TRUE}, {"Maximize", SC_MAXIMIZE, FALSE}, {"Close", SC_CLOSE, TRUE},
        {"Next", SC_NEXTWINDOW, TRUE},
    };
    for (const auto& c : cases) {
        CKTKControl* pItem = pSysMenu->GetCommandBar()->GetControls()->FindControl(c.nCommand);
        ASSERT_NE(pItem, nullptr) << c.name;
        EXPECT_EQ(pItem->GetEnabled(), c.bEnabled) << c.name;
    }
}

TEST_F(MenuBarTest, AltAloneSelectsTheBarUnlessShiftIsHeld)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // Puts the thread's key state back on every way out of the test, so a Shift left down cannot
    // reach later tests.
    struct Restore {
        BYTE saved[256];
        ~Restore() { ::SetKeyboardState(saved); }
    } restore;
    std::copy(std::begin(keys), std::end(keys), restore.saved);

    // The high bit of a key's byte means that the key is down.
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    WPARAM wParam = SC_KEYMENU;
    LPARAM lParam = 0;
    LRESULT lResult = 0;
    // The handler is called directly, so its answer can be read: 0 leaves the command to the
    // window. The arguments are variables because it takes them by reference.
    EXPECT_EQ(pMenuBar->OnHookMessage(m_site.m_hWnd, WM_SYSCOMMAND, wParam, lParam, lResult), 0);
    EXPECT_EQ(pMenuBar->GetTrackingMode(), 0);

    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    // Alt with a key (lParam non-zero) is a mnemonic, not the bar's.
    lParam = 'F';
    EXPECT_EQ(pMenuBar->OnHookMessage(m_site.m_hWnd, WM_SYSCOMMAND, wParam, lParam, lResult), 0);
    // This time the command is sent to the frame and has to reach the bar through its hook. With
    // no Shift and an lParam of 0, the bar enters tracking and selects its first control, index 0.
    EXPECT_EQ(m_site.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
    EXPECT_NE(pMenuBar->GetTrackingMode(), 0);
    EXPECT_EQ(pMenuBar->GetSelected(), 0);
    pMenuBar->SetTrackingMode(0);
}

TEST_F(MenuBarTest, AltHeldWithALetterKeepsTheLettersMenuOpen)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    // Asked again on each round until the frame is in the foreground, since a single request may
    // not take effect at once.
    ASSERT_TRUE(ui_test::PumpUntil([&] {
        ::SetForegroundWindow(m_site.m_hWnd);
        return ::GetForegroundWindow() == m_site.m_hWnd;
    }));
    // Each key as the application's loop passes it: to the collection
    // first, then, when not taken, to the site's own handling.
    auto deliver = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        MSG msg{m_site.m_hWnd, message, wParam, lParam, 0, {0, 0}};
        if (!m_site.m_pCommandBars->PreTranslateFrameMessage(&msg))
            ::DispatchMessageW(&msg);
    };
    // Bit 29 says that Alt is held. A key going up has bits 30 and 31 set: it was down before and
    // is now being released.
    constexpr LPARAM kAltHeld = 1 << 29;
    constexpr LPARAM kReleased = static_cast<LPARAM>(0xC0000000u);
    deliver(WM_SYSKEYDOWN, VK_MENU, kAltHeld);
    // W is the mnemonic of &Window, the second menu, hence index 1 in the checks below. The later
    // release of Alt must neither close this menu nor move the selection to the first one, as Alt
    // pressed alone would.
    deliver(WM_SYSKEYDOWN, 'W', kAltHeld);
    deliver(WM_SYSKEYUP, 'W', kAltHeld | kReleased);
    deliver(WM_KEYUP, VK_MENU, kReleased);
    ui_test::PumpPending();
    EXPECT_EQ(pMenuBar->GetPopuped(), 1);
    EXPECT_EQ(pMenuBar->GetSelected(), 1);
    pMenuBar->SetTrackingMode(0);
}

TEST_F(MenuBarTest, DocumentMenusFollowTheActiveChild)
{
    // Both kinds of site see the same steps. A plain one reloads each menu when it is needed and
    // stores nothing; a customizing one keeps the menus with their controls.
    for (const BOOL bCustomize : {FALSE, TRUE}) {
        SCOPED_TRACE(bCustomize ? "site customizes" : "plain site");
        CKTKMenuBar* pMenuBar = CreateMenuBar(bCustomize);
        ASSERT_NE(pMenuBar, nullptr);
        CMDIChildWnd* pDrawing = AddChild(TRUE);
        ASSERT_NE(pDrawing, nullptr);
        EXPECT_EQ(m_site.m_pCommandBars->GetActiveDocTemplate(), static_cast<UINT>(IDR_MB_DRAWING));
        EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_DRAWING));
        EXPECT_STREQ(Captions(pMenuBar), L"&File;&Draw;&Window;");
        EXPECT_EQ(::GetMenu(m_site.m_hWnd), nullptr);
        CKTKMenuBarMDIMenus* pStore = pMenuBar->GetMDIMenus();
        EXPECT_EQ(pStore->Lookup(IDR_MB_FRAME) != nullptr, bCustomize);
        if (CKTKMenuBarMDIMenuInfo* pInfo = pStore->Lookup(IDR_MB_DRAWING)) {
            EXPECT_TRUE(bCustomize);
            // The store and the bar share one list of controls, so a change made in the bar is at
            // once a change of the stored menu.
            EXPECT_EQ(pInfo->m_pControls, pMenuBar->GetControls());
            EXPECT_NE(pMenuBar->GetControls()->GetOriginalControls(), nullptr);
        }

        // A null menu stands for the frame's own: back to the default menu,
        // whose store entry goes.
        ::SendMessageW(m_site.m_hWndMDIClient, WM_MDISETMENU, 0, 0);
        EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_FRAME));
        EXPECT_STREQ(Captions(pMenuBar), L"&File;&Window;");
        EXPECT_EQ(pStore->Lookup(IDR_MB_FRAME), nullptr);
        EXPECT_EQ(pStore->Lookup(IDR_MB_DRAWING) != nullptr, bCustomize);
        EXPECT_EQ(::GetMenu(m_site.m_hWnd), nullptr);

        // Back to the document: a stored menu is shown again as it was.
        m_site.OnUpdateFrameMenu(nullptr);
        EXPECT_STREQ(Captions(pMenuBar), L"&File;&Draw;&Window;");
        if (bCustomize) {
            // The same list is shown again, not a new one loaded from the resource; otherwise
            // customized controls would be lost on each change of child.
            EXPECT_EQ(pMenuBar->GetControls(), pStore->Lookup(IDR_MB_DRAWING)->m_pControls);
        }
        // The second pass builds a new site in the same fixture, so this one is taken down here:
        // first the window, then the child objects, then the collection. With the pointer null,
        // messages sent while the next frame is created do not go to the old collection.
        m_site.DestroyWindow();
        for (CMDIChildWnd* pChild : m_children)
            delete pChild;
        m_children.clear();
        m_site.m_pCommandBars->InternalRelease();
        m_site.m_pCommandBars = nullptr;
    }
}

TEST_F(MenuBarTest, SavingShowsTheDefaultMenuUntilDone)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar(TRUE);
    ASSERT_NE(pMenuBar, nullptr);
    ASSERT_NE(AddChild(TRUE), nullptr);
    CKTKMenuBarMDIMenuInfo* pDrawing = pMenuBar->GetMDIMenus()->Lookup(IDR_MB_DRAWING);
    ASSERT_NE(pDrawing, nullptr);
    // A document menu as loaded is not changed.
    EXPECT_FALSE(pMenuBar->CheckMDIMenusChanged());
    EXPECT_FALSE(pDrawing->m_bChanged);
    m_site.OnUpdateFrameMenu(nullptr);

    // Index 1 is &Draw in &File, &Draw, &Window. What is left reads just like the default menu, so
    // the checks below compare the menu id as well as the captions.
    pMenuBar->GetControls()->Remove(pMenuBar->GetControls()->GetAt(1));
    EXPECT_TRUE(pMenuBar->ShouldSaveControls());
    EXPECT_TRUE(pDrawing->m_bChanged);
    // Asking whether to save switches the bar to the default menu, so that the bar's own controls
    // are the ones saved. OnBarStateSaved has to follow to bring the document menu back.
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_FRAME));
    pMenuBar->OnBarStateSaved();
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_DRAWING));
    EXPECT_STREQ(Captions(pMenuBar), L"&File;&Window;");

    // A copy shares the stored document menus.
    auto* pCopy = static_cast<CKTKMenuBar*>(pMenuBar->Clone());
    EXPECT_EQ(pCopy->GetResourceId(), static_cast<UINT>(IDR_MB_FRAME));
    EXPECT_EQ(pCopy->GetMDIMenus()->Lookup(IDR_MB_DRAWING), pDrawing);
    pCopy->InternalRelease();
    // Releasing the copy must not take the shared store away from the original.
    EXPECT_EQ(pMenuBar->GetMDIMenus()->Lookup(IDR_MB_DRAWING), pDrawing);
}

TEST_F(MenuBarTest, SavingTheBarStateShowsTheDocumentMenuAgain)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar(TRUE);
    ASSERT_NE(pMenuBar, nullptr);
    ASSERT_NE(AddChild(TRUE), nullptr);
    ASSERT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_DRAWING));
    pMenuBar->GetControls()->Remove(pMenuBar->GetControls()->GetAt(1));

    // Storing the changed document menu goes through the default menu.
    m_site.m_pCommandBars->SaveBarState(L"Menu Bar Test");
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_DRAWING));
    EXPECT_STREQ(Captions(pMenuBar), L"&File;&Window;");
    // The change has been written, so the document menus no longer count as changed.
    EXPECT_FALSE(pMenuBar->IsDocMenusChanged());
}

TEST_F(MenuBarTest, LoadingTheBarStateBringsBackChangedDocumentMenus)
{
    test_support::TempFolder folder;
    CWinApp app(L"Menu Bar Test");
    // The name is replaced by another string from the C heap, as the application object frees it
    // itself. With a file in the temporary folder as the profile, the bar state is saved there.
    free(const_cast<LPWSTR>(app.m_pszProfileName));
    app.m_pszProfileName = _wcsdup(folder.Path() + L"\\profile.ini");
    CKTKMenuBar* pMenuBar = CreateMenuBar(TRUE);
    ASSERT_NE(pMenuBar, nullptr);
    ASSERT_NE(AddChild(TRUE), nullptr);
    // Removing &File leaves &Draw and &Window, which matches neither the default menu nor the
    // document's own. Captions read back later can then only be the saved ones.
    pMenuBar->GetControls()->Remove(pMenuBar->GetControls()->GetAt(0));
    m_site.m_pCommandBars->SaveBarState(L"App");
    // The reset brings back the full menu first, so the result after loading must come from the
    // file and not from the bar's earlier state.
    pMenuBar->ResetBar();
    ASSERT_STREQ(Captions(pMenuBar), L"&File;&Draw;&Window;");

    m_site.m_pCommandBars->LoadBarState(L"App", TRUE);
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_DRAWING));
    EXPECT_STREQ(Captions(pMenuBar), L"&Draw;&Window;");
    // The default menu kept its own controls.
    ::SendMessageW(m_site.m_hWndMDIClient, WM_MDISETMENU, 0, 0);
    EXPECT_STREQ(Captions(pMenuBar), L"&File;&Window;");
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_FRAME));
}

TEST_F(MenuBarTest, HiddenBarLetsTheMenuWaitUntilShown)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    m_site.m_pCommandBars->HideCommandBars(TRUE);
    CMDIChildWnd* pDrawing = AddChild(TRUE);
    ASSERT_NE(pDrawing, nullptr);
    // The frame has no menu of its own while the bar holds it.
    EXPECT_EQ(::GetMenu(m_site.m_hWnd), nullptr);
    // The document asks for its menu while the bar is hidden. The bar keeps the old menu until
    // then and catches up as soon as it is shown again, without a further request.
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_FRAME));
    m_site.m_pCommandBars->HideCommandBars(FALSE);
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), static_cast<UINT>(IDR_MB_DRAWING));
    EXPECT_STREQ(Captions(pMenuBar), L"&File;&Draw;&Window;");
}

TEST_F(MenuBarTest, ChildShowingADocumentObjectIsNotHooked)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    CMDIChildWnd* pPlain = AddChild(FALSE);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pMenuBar->GetHookedMDIChild(), pPlain->m_hWnd);

    auto* pChild = new CMDIChildWnd;
    m_children.push_back(pChild);
    COleDocument document;
    auto* pView = new BlankView;
    // Active in place before the child is shown: the bar never hooks it.
    ASSERT_TRUE(pChild->Create(nullptr, L"Object", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), &m_site));
    pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), pChild, AFX_IDW_PANE_FIRST);
    document.AddView(pView);
    pChild->SetActiveView(pView);
    (new COleDocObjectItem(&document))->ActivateInPlace(pView);
    m_site.MDIActivate(pChild);
    ui_test::PumpPending();
    EXPECT_EQ(m_site.MDIGetActive(), pChild);
    // The object's child is the active one, but the hook stays on the plain child that had it
    // before.
    EXPECT_EQ(pMenuBar->GetHookedMDIChild(), pPlain->m_hWnd);
    // The document is local to the test, so the window with its view is destroyed before the
    // document goes out of scope and not later in TearDown.
    m_site.DestroyWindow();
}

TEST_F(MenuBarTest, ResetReloadsTheMenuAfterAsking)
{
    CKTKMenuBar* pMenuBar = CreateMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    pMenuBar->GetControls()->Remove(pMenuBar->GetControls()->GetAt(1));
    int nAnswer = IDCANCEL;
    int nAsked = 0;
    // The responder stands in for the message box and reads nAnswer by reference, so changing the
    // variable changes the next reply. Cancel leaves the bar with &File alone; OK loads the menu
    // again and &Window is back. The count shows that each reset asked once.
    CMessageBoxResponderScope responder([&](const MessageBoxRequest&) {
        ++nAsked;
        return nAnswer;
    });
    pMenuBar->ResetBar(TRUE);
    EXPECT_EQ(nAsked, 1);
    EXPECT_STREQ(Captions(pMenuBar), L"&File;");
    nAnswer = IDOK;
    pMenuBar->ResetBar(TRUE);
    EXPECT_EQ(nAsked, 2);
    EXPECT_STREQ(Captions(pMenuBar), L"&File;&Window;");
}

} // namespace
