// The skinned popup menu through the program's TrackPopupMenu: keyboard
// and mouse in the menu loop, the owner's notifications in order, submenu
// timers and placement, mnemonics, owner-drawn items, the quit request,
// an owner that goes and the popup's pixels. Every loop is ended by posted
// input, and a thread timer releases the capture should a test leave a menu
// open.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "controls/BCMenu.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinPopupMenu.h"

namespace {

using skin_test::HookedSkinTest;

// Menu() numbers its items upwards from here, so the item at position n returns kFirstId + n.
constexpr UINT kFirstId = 101;
// Serves both ways out of a stuck menu: the thread timer of each test and the wait of the watchdog
// thread.
constexpr DWORD kSafetyMs = 8000;
const COLORREF kOwnerDrawn = RGB(10, 200, 30);

struct Spied {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Spied> g_spied;
// What the owner returns for WM_MENUCHAR: an action in the high word and an item position in the
// low word. Zero is MNC_IGNORE and leaves the choice to the menu.
LRESULT g_menuCharAnswer = 0;

bool IsMenuNotification(UINT message)
{
    switch (message) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_COMMAND:
    case WM_MENUCOMMAND:
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        return true;
    default:
        return false;
    }
}

// Notes a message when it is delivered, not when it is posted. A WM_COMMAND that still waits in
// the queue is therefore missing from g_spied, and CommandQueued finds it instead.
LRESULT CALLBACK OwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsMenuNotification(message))
        g_spied.push_back({message, wParam, lParam});
    switch (message) {
    case WM_MENUCHAR:
        return g_menuCharAnswer;
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // With a fixed size the place of an owner-drawn item is known, so a test can pick a pixel
        // inside it.
        mis->itemWidth = 60;
        mis->itemHeight = 20;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        HBRUSH brush = ::CreateSolidBrush(kOwnerDrawn);
        ::FillRect(dis->hDC, &dis->rcItem, brush);
        ::DeleteObject(brush);
        return TRUE;
    }
    default:
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

// The skinned popup windows of this thread, newest first.
std::vector<HWND> OpenPopups()
{
    // The callback has no captures, as it must convert to a plain function pointer, so the vector
    // travels through lParam. Hidden windows are left out, which makes the size of the result the
    // number of open menu levels.
    std::vector<HWND> popups;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            wchar_t name[64] = {};
            ::GetClassNameW(hWnd, name, 64);
            if (::IsWindowVisible(hWnd) && wcscmp(name, L"KTKSkinManagerMenu") == 0)
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&popups));
    return popups;
}

// Steps run one after the other from a thread timer while a menu loop runs.
std::vector<std::function<void()>> g_steps;
size_t g_nextStep = 0;

void CALLBACK StepTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    // The index moves on before the step is called, so a step that lets further timer messages in
    // doesn't start itself again. Ticks after the last step do nothing.
    if (g_nextStep < g_steps.size())
        g_steps[g_nextStep++]();
}

// Set only by the safety timer. Tests that expect the menu to end by itself clear it first and
// check it afterwards.
bool g_safetyReleased = false;

void CALLBACK SafetyTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    g_safetyReleased = true;
    ::ReleaseCapture();
}

// Cancels the owner's mode from a thread of its own unless stopped within
// the safety time: a way out of a menu loop that no longer reads its
// timers. Stop tells whether it had to.
class LoopWatchdog {
public:
    // The thread starts at once and counts from here, so the object is made right before the call
    // it guards.
    explicit LoopWatchdog(HWND owner)
        : m_owner(owner)
        , m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
        , m_thread(::CreateThread(nullptr, 0, &Run, this, 0, nullptr))
    {
    }
    ~LoopWatchdog() { Stop(); }
    LoopWatchdog(const LoopWatchdog&) = delete;
    LoopWatchdog& operator=(const LoopWatchdog&) = delete;

    // May be called twice: the destructor finds m_thread null after an explicit call. The thread
    // has ended before m_fired is read, so the flag needs no lock.
    bool Stop()
    {
        if (m_thread) {
            ::SetEvent(m_stop);
            ::WaitForSingleObject(m_thread, INFINITE);
            ::CloseHandle(m_thread);
            ::CloseHandle(m_stop);
            m_thread = nullptr;
        }
        return m_fired;
    }

private:
    static DWORD WINAPI Run(LPVOID parameter)
    {
        auto* self = static_cast<LoopWatchdog*>(parameter);
        if (::WaitForSingleObject(self->m_stop, kSafetyMs) == WAIT_TIMEOUT) {
            // Noted before the message is sent, so the result stands even if the owner doesn't
            // answer. The send has a time limit of its own, without which Stop could wait forever
            // for this thread.
            self->m_fired = true;
            // The default answer releases the menu's capture.
            ::SendMessageTimeoutW(self->m_owner, WM_CANCELMODE, 0, 0, SMTO_NORMAL, kSafetyMs, nullptr);
        }
        return 0;
    }

    HWND m_owner;
    // Must stay declared before m_thread. Members are initialised in this order, and the new
    // thread waits on the event straight away.
    HANDLE m_stop;
    HANDLE m_thread;
    bool m_fired = false;
};

// The program's owner-drawn menu, noting what it was asked for and the
// pixel it left in the middle of its item.
class RecordingBCMenu : public BCMenu {
public:
    // The program's own code does the work here and in DrawItem; the overrides only count and look
    // at the result.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        BCMenu::MeasureItem(lpMeasureItemStruct);
        ++measures;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        BCMenu::DrawItem(lpDrawItemStruct);
        ++draws;
        const CRect& rc = lpDrawItemStruct->rcItem;
        // Taken 8 pixels from the left edge, halfway down the item. The place and colour of the
        // last item drawn remain, for comparison with the same pixel of the open window.
        probe = CPoint(rc.left + 8, (rc.top + rc.bottom) / 2);
        drawn = ::GetPixel(lpDrawItemStruct->hDC, probe.x, probe.y);
    }

    int measures = 0;
    int draws = 0;
    CPoint probe;
    COLORREF drawn = CLR_INVALID;
};

class SkinPopupMenu : public HookedSkinTest {
protected:
    // The base class comes first, so the skin is in force before the owner window is created. The
    // window class is registered again for every test; once it exists the call just fails, and its
    // result isn't needed.
    void SetUp() override
    {
        HookedSkinTest::SetUp();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &OwnerProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SkinTestMenuOwner";
        ::RegisterClassW(&wc);
        owner = CreateOwner();
        // Cleared after the owner has been created, so nothing from its creation counts. These
        // variables are global and would otherwise carry over from the test before.
        g_spied.clear();
        g_steps.clear();
        g_nextStep = 0;
        g_menuCharAnswer = 0;
        m_safety = ::SetTimer(nullptr, 0, kSafetyMs, &SafetyTimerProc);
    }

    void TearDown() override
    {
        ::KillTimer(nullptr, m_safety);
        // The list holds submenus as well, ahead of the menus they hang in, so a submenu is
        // destroyed before its parent.
        for (HMENU menu : m_menus)
            ::DestroyMenu(menu);
        ::DestroyWindow(owner);
        MSG msg;
        // Throws away what is left in the queue without dispatching it. All tests run on this
        // thread, and a stray key or command would reach the next one.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        HookedSkinTest::TearDown();
    }

    static HWND CreateOwner()
    {
        return ::CreateWindowExW(0, L"SkinTestMenuOwner", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400,
                                 300, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }

    // An empty list gives a menu without items, to which tests append owner-drawn or submenu items
    // themselves. Submenus get ids from 300, so a result tells which level it came from. The
    // fixture destroys the menu.
    HMENU Menu(std::initializer_list<LPCWSTR> texts, UINT firstId = kFirstId)
    {
        HMENU menu = ::CreatePopupMenu();
        UINT id = firstId;
        for (LPCWSTR text : texts)
            ::AppendMenuW(menu, MF_STRING, id++, text);
        m_menus.push_back(menu);
        return menu;
    }

    // Called before tracking starts, the keys wait in the queue until the menu loop reads them.
    // The last ones must end the loop, or the menu stays open until the safety timer.
    void PostKeys(std::initializer_list<UINT> keys)
    {
        for (UINT key : keys)
            ::PostMessageW(owner, WM_KEYDOWN, key, 1);
    }

    BOOL Track(HMENU menu, UINT flags, int x = 100, int y = 100)
    {
        return ::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
    }

    // Runs the steps every interval while the menu loop runs.
    BOOL TrackWithSteps(HMENU menu, UINT flags, int x, int y, UINT intervalMs)
    {
        // A timer without a window is delivered through the thread's queue, so the steps run
        // inside the menu loop, on the test's own thread. The first runs one interval after this
        // call, not at once.
        UINT_PTR timer = ::SetTimer(nullptr, 0, intervalMs, &StepTimerProc);
        BOOL result = Track(menu, flags, x, y);
        ::KillTimer(nullptr, timer);
        return result;
    }

    // Takes the message out of the queue, so a second call finds only another one. The out
    // parameters may be null and are left alone when nothing is found.
    bool CommandQueued(UINT message, WPARAM* wParam = nullptr, LPARAM* lParam = nullptr)
    {
        MSG msg;
        if (!::PeekMessageW(&msg, owner, message, message, PM_REMOVE))
            return false;
        if (wParam)
            *wParam = msg.wParam;
        if (lParam)
            *lParam = msg.lParam;
        return true;
    }

    // Keeps the order of arrival and any repeats, so a whole sequence can be compared with the
    // expected one.
    std::vector<UINT> SpiedMessages(std::initializer_list<UINT> kinds) const
    {
        std::vector<UINT> messages;
        for (const Spied& s : g_spied) {
            if (std::find(kinds.begin(), kinds.end(), s.message) != kinds.end())
                messages.push_back(s.message);
        }
        return messages;
    }

    HWND owner = nullptr;
    std::vector<HMENU> m_menus;
    UINT_PTR m_safety = 0;
};

TEST_F(SkinPopupMenu, KeysChooseTheSecondItemAndReturnItsCommandWithoutPostingIt)
{
    HMENU menu = Menu({L"&One", L"&Two", L"T&hree"});
    // No item is selected at first: the first Down selects position 0 and the second position 1,
    // whose id is 102.
    PostKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(Track(menu, TPM_RETURNCMD), static_cast<BOOL>(kFirstId + 1));
    EXPECT_FALSE(CommandQueued(WM_COMMAND));
}

TEST_F(SkinPopupMenu, TheOwnerSeesTheMenuLoopInOrderThenAPostedCommand)
{
    HMENU menu = Menu({L"&One", L"&Two"});
    PostKeys({VK_DOWN, VK_RETURN});
    EXPECT_TRUE(Track(menu, 0));
    // WM_COMMAND is in the filter on purpose. Had it been sent during the loop, it would show up
    // as a fifth entry; it must be waiting in the queue instead.
    const std::vector<UINT> order = SpiedMessages(
        {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
    const std::vector<UINT> expected = {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP};
    EXPECT_EQ(order, expected);
    WPARAM id = 0;
    ASSERT_TRUE(CommandQueued(WM_COMMAND, &id));
    EXPECT_EQ(id, kFirstId);
}

TEST_F(SkinPopupMenu, EscapeEndsWithoutACommandAndNothingIsShownForAnEmptyMenu)
{
    HMENU menu = Menu({L"&One"});
    PostKeys({VK_ESCAPE});
    EXPECT_EQ(Track(menu, TPM_RETURNCMD), 0);
    EXPECT_FALSE(CommandQueued(WM_COMMAND));
    // No key is posted for the empty menu, so this call has to return by itself.
    EXPECT_FALSE(Track(Menu({}), 0));
}

TEST_F(SkinPopupMenu, AClickOutsideClosesTheMenuAndReachesTheWindowBelow)
{
    HMENU menu = Menu({L"&One", L"&Two"});
    CRect rcOwner;
    ::GetWindowRect(owner, &rcOwner);
    // Lies 20 pixels inside the owner's far corner, while the menu opens at its near corner, so
    // the click is outside the menu but over the owner.
    const CPoint outside(rcOwner.right - 20, rcOwner.bottom - 20);
    ::SetCursorPos(outside.x, outside.y);
    // The cursor is placed in screen coordinates, but a mouse message carries coordinates of the
    // client area, so both forms of the same point are needed.
    CPoint client = outside;
    ::ScreenToClient(owner, &client);
    ::PostMessageW(owner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    EXPECT_EQ(Track(menu, TPM_RETURNCMD, rcOwner.left + 10, rcOwner.top + 10), 0);
    // The press that closed the menu must still be in the queue for the window it was aimed at.
    EXPECT_TRUE(CommandQueued(WM_LBUTTONDOWN));
    EXPECT_TRUE(OpenPopups().empty());
}

// A press posted to the thread (as automation tools send them) has no
// window: the menu takes it from the queue like any press it uses, where
// reading it again and again would freeze the loop.
TEST_F(SkinPopupMenu, AClickPostedToTheThreadOverAnItemChoosesIt)
{
    HMENU menu = Menu({L"&One", L"&Two"});
    const CPoint origin(100, 100);
    // The popup has 3 pixels above its first row and rows are 22 high, so 3 + 11 is the middle of
    // the first item.
    const CPoint onFirst(origin.x + 30, origin.y + 3 + 11);
    ::SetCursorPos(onFirst.x, onFirst.y);
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_LBUTTONUP, 0, 0);
    // Were the press left queued, the loop would never see a timer again.
    LoopWatchdog watchdog(owner);
    EXPECT_EQ(Track(menu, TPM_RETURNCMD, origin.x, origin.y), static_cast<BOOL>(kFirstId));
    // False means that the loop ended by the click and not by the watchdog's WM_CANCELMODE.
    EXPECT_FALSE(watchdog.Stop());
}

TEST_F(SkinPopupMenu, TypedLettersSelectAmongSeveralMatchesAndExecuteASingleOne)
{
    HMENU menu = Menu({L"&Apple", L"&Banana", L"&Avocado"});
    // 'a' twice only selects; 'b' has one match and runs it.
    for (UINT ch : {'a', 'a'})
        ::PostMessageW(owner, WM_CHAR, ch, 1);
    PostKeys({VK_RETURN});
    // The first 'a' selects Apple at position 0 and the second moves on to Avocado at position 2,
    // which Return then runs: 101 + 2 = 103.
    EXPECT_EQ(Track(menu, TPM_RETURNCMD), static_cast<BOOL>(kFirstId + 2));
    ::PostMessageW(owner, WM_CHAR, 'b', 1);
    // No Return is posted here. Banana is the only match, so the letter alone ends the menu.
    EXPECT_EQ(Track(menu, TPM_RETURNCMD), static_cast<BOOL>(kFirstId + 1));
}

TEST_F(SkinPopupMenu, TheOwnersMenuCharAnswerCanExecuteAnItem)
{
    HMENU menu = Menu({L"&One", L"&Two", L"T&hree"});
    // No item has the mnemonic 'z', so the owner is asked, and its answer runs the item at
    // position 2, id 103.
    g_menuCharAnswer = MAKELRESULT(2, MNC_EXECUTE);
    ::PostMessageW(owner, WM_CHAR, 'z', 1);
    EXPECT_EQ(Track(menu, TPM_RETURNCMD), static_cast<BOOL>(kFirstId + 2));
    ASSERT_FALSE(g_spied.empty());
    auto it = std::find_if(g_spied.begin(), g_spied.end(), [](const Spied& s) { return s.message == WM_MENUCHAR; });
    ASSERT_NE(it, g_spied.end());
    EXPECT_EQ(LOWORD(it->wParam), 'z');
    // The high word describes the menu, with MF_POPUP for a popup, and the low word holds the
    // typed character.
    EXPECT_TRUE(HIWORD(it->wParam) & MF_POPUP);
    EXPECT_EQ(reinterpret_cast<HMENU>(it->lParam), menu);
}

TEST_F(SkinPopupMenu, AMenuNotifyingByPositionSendsMenuCommand)
{
    HMENU menu = Menu({L"&One", L"&Two"});
    MENUINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    // With this style the owner gets the item's position and the menu handle instead of an id. The
    // second item therefore reports 1 and not 102.
    info.dwStyle = MNS_NOTIFYBYPOS;
    ::SetMenuInfo(menu, &info);
    PostKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(Track(menu, 0));
    auto it = std::find_if(g_spied.begin(), g_spied.end(), [](const Spied& s) { return s.message == WM_MENUCOMMAND; });
    ASSERT_NE(it, g_spied.end());
    EXPECT_EQ(it->wParam, 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(it->lParam), menu);
    EXPECT_FALSE(CommandQueued(WM_COMMAND));
}

TEST_F(SkinPopupMenu, AQuitRequestEndsTheMenuAndStaysQueued)
{
    HMENU menu = Menu({L"&One"});
    ::PostQuitMessage(7);
    EXPECT_EQ(Track(menu, TPM_RETURNCMD), 0);
    MSG msg;
    // Finding the message with its exit code shows that the menu loop put it back or left it.
    // Taking it out here also keeps it from ending a later loop.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(SkinPopupMenu, TheBackgroundAndOwnerDrawnItemsShowTheirPixels)
{
    HMENU menu = Menu({L"&One", L"&Two"});
    HMENU ownerDrawn = Menu({});
    ::AppendMenuW(ownerDrawn, MF_OWNERDRAW, kFirstId, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(42)));
    struct Pixels {
        COLORREF corner = 0, inside = 0, gutter = 0, item = 0;
    } themed, drawn;
    auto read = [](Pixels* pixels) {
        std::vector<HWND> popups = OpenPopups();
        // Returns without touching the pixels unless exactly one popup is open; they stay 0 and
        // the comparisons with the skin's colours fail.
        if (popups.size() != 1)
            return;
        ::UpdateWindow(popups[0]);
        HDC hdc = ::GetDC(popups[0]);
        pixels->corner = ::GetPixel(hdc, 0, 0);
        pixels->inside = ::GetPixel(hdc, 1, 1);
        pixels->gutter = ::GetPixel(hdc, 10, 4);
        // Inside the first item: the rows start 3 pixels down, and an owner-drawn one is 20 high
        // by the owner's answer, so it covers rows 3 to 22.
        pixels->item = ::GetPixel(hdc, 20, 12);
        ::ReleaseDC(popups[0], hdc);
    };
    // The first step reads after 200 ms and the second closes the menu after 400 ms. The
    // references captured stay valid because tracking returns before this function does.
    g_steps = {[&] { read(&themed); }, [&] { ::PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 1); }};
    TrackWithSteps(menu, TPM_RETURNCMD, 100, 100, 200);
    EXPECT_EQ(themed.corner, RGB(138, 134, 122));
    EXPECT_EQ(themed.inside, RGB(252, 252, 249));
    EXPECT_EQ(themed.gutter, RGB(196, 213, 233));

    g_spied.clear();
    // Without this the new steps would never run, as the index still points past the end of the
    // first pair.
    g_nextStep = 0;
    g_steps = {[&] { read(&drawn); }, [&] { ::PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 1); }};
    TrackWithSteps(ownerDrawn, TPM_RETURNCMD, 100, 100, 200);
    EXPECT_EQ(drawn.item, kOwnerDrawn);
    const std::vector<UINT> ownerDrawing = SpiedMessages({WM_MEASUREITEM, WM_DRAWITEM});
    ASSERT_FALSE(ownerDrawing.empty());
    // The size must be asked for before anything is drawn, so measuring comes first and drawing
    // last, however many of each there are.
    EXPECT_EQ(ownerDrawing.front(), static_cast<UINT>(WM_MEASUREITEM));
    EXPECT_EQ(ownerDrawing.back(), static_cast<UINT>(WM_DRAWITEM));
}

// The check mark and the arrow are shapes in the skin's colours, not
// blocks: fewer pixels than their cells, the item showing around them.
TEST_F(SkinPopupMenu, ACheckedItemAndASubmenuItemShowTheSkinsCheckAndArrowShapes)
{
    HMENU sub = Menu({L"&Deep"}, 300);
    HMENU menu = Menu({L"&Checked"});
    ::CheckMenuItem(menu, 0, MF_BYPOSITION | MF_CHECKED);
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Sub");
    const COLORREF kCheck = RGB(30, 90, 190);
    const COLORREF kArrow = RGB(20, 40, 90);
    // Stays -1 if the popup couldn't be read, which a failure then tells apart from 0, no pixel of
    // that colour.
    int check = -1;
    int arrow = -1;
    g_steps = {[&] {
                   std::vector<HWND> popups = OpenPopups();
                   if (popups.size() != 1)
                       return;
                   ::UpdateWindow(popups[0]);
                   CRect rc;
                   ::GetClientRect(popups[0], &rc);
                   HDC hdc = ::GetDC(popups[0]);
                   check = arrow = 0;
                   // Scans the whole client area, so the exact totals also show that the two
                   // colours appear nowhere outside the shapes.
                   for (int y = 0; y < rc.bottom; y++)
                       for (int x = 0; x < rc.right; x++) {
                           const COLORREF pixel = ::GetPixel(hdc, x, y);
                           check += pixel == kCheck;
                           arrow += pixel == kArrow;
                       }
                   ::ReleaseDC(popups[0], hdc);
               },
               [&] { PostKeys({VK_ESCAPE}); }};
    TrackWithSteps(menu, TPM_RETURNCMD, 100, 100, 200);
    // The tick's two strokes; the arrow's 9 + 7 + 5 + 3 + 1 pixels.
    EXPECT_EQ(check, 4 * 3 + 6 * 3);
    EXPECT_EQ(arrow, 25);
}

TEST_F(SkinPopupMenu, ACascadeNearTheRightEdgeOpensToTheLeftAndKeepsDoingSo)
{
    HMENU inner = Menu({L"&Deep"}, 300);
    HMENU middle = Menu({});
    ::AppendMenuW(middle, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), L"&Inner");
    HMENU menu = Menu({});
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(middle), L"&Middle");
    std::vector<CRect> rects;
    g_steps = {[&] {
                   for (HWND popup : OpenPopups()) {
                       CRect rc;
                       ::GetWindowRect(popup, &rc);
                       rects.push_back(rc);
                   }
               },
               [&] { PostKeys({VK_ESCAPE, VK_ESCAPE, VK_ESCAPE}); }};
    // Down selects Middle, and each Right opens the submenu of the selected item and selects its
    // first item. All three levels are open when the first step runs after 300 ms, and one Escape
    // is posted for each level.
    PostKeys({VK_DOWN, VK_RIGHT, VK_RIGHT});
    const int screenRight = ::GetSystemMetrics(SM_CXSCREEN);
    // Only 20 pixels are left to the right of the starting point, so even the first popup has to
    // move left to fit on the screen.
    TrackWithSteps(menu, TPM_RETURNCMD, screenRight - 20, 100, 300);
    ASSERT_EQ(rects.size(), 3u);
    // Newest first: the deepest popup lies furthest left.
    EXPECT_LT(rects[0].left, rects[1].left);
    EXPECT_LT(rects[1].left, rects[2].left);
    EXPECT_LE(rects[2].right, screenRight);
    // A submenu may overlap the edge of its parent by up to 6 pixels.
    EXPECT_LE(rects[1].right, rects[2].left + 6);
}

// The owner hears of the first item a keyboard-opened submenu selects, so
// its prompt for that item shows at once.
TEST_F(SkinPopupMenu, ASubmenuOpenedByKeyAnnouncesItsFirstItem)
{
    HMENU sub = Menu({L"&Deep", L"D&eeper"}, 300);
    HMENU menu = Menu({});
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Sub");
    PostKeys({VK_DOWN, VK_RIGHT, VK_RETURN});
    EXPECT_EQ(Track(menu, TPM_RETURNCMD), 300);
    // Finds the first selection reported for the submenu, which must be the one made by opening
    // it. WM_MENUSELECT carries the menu handle in lParam and the item's id in the low word of
    // wParam.
    auto it = std::find_if(g_spied.begin(), g_spied.end(), [sub](const Spied& s) {
        return s.message == WM_MENUSELECT && reinterpret_cast<HMENU>(s.lParam) == sub;
    });
    ASSERT_NE(it, g_spied.end());
    EXPECT_EQ(LOWORD(it->wParam), 300u);
    EXPECT_EQ(HIWORD(it->wParam) & MF_MOUSESELECT, 0u);
}

// Right on a disabled submenu item asks the owner to fill the submenu and
// lets it go again, without opening it.
TEST_F(SkinPopupMenu, RightOnADisabledSubmenuItemAnnouncesItsSubmenuAndLeavesItClosed)
{
    HMENU sub = Menu({L"&Deep"}, 300);
    HMENU menu = Menu({L"&First"});
    ::AppendMenuW(menu, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(sub), L"&Sub");
    size_t shown = 0;
    g_steps = {[&] { shown = OpenPopups().size(); }, [&] { PostKeys({VK_ESCAPE}); }};
    // The second Down reaches the disabled item, so the keys can select it although it can't be
    // run or opened.
    PostKeys({VK_DOWN, VK_DOWN, VK_RIGHT});
    EXPECT_EQ(TrackWithSteps(menu, TPM_RETURNCMD, 100, 100, 300), 0);
    EXPECT_EQ(shown, 1u);
    std::vector<UINT> aboutSub;
    // Both messages carry the submenu's handle in wParam, so those about the main menu are left
    // out. The comparison below demands one of each, in this order.
    for (const Spied& s : g_spied) {
        if ((s.message == WM_INITMENUPOPUP || s.message == WM_UNINITMENUPOPUP) &&
            reinterpret_cast<HMENU>(s.wParam) == sub)
            aboutSub.push_back(s.message);
    }
    const std::vector<UINT> expected = {WM_INITMENUPOPUP, WM_UNINITMENUPOPUP};
    EXPECT_EQ(aboutSub, expected);
}

TEST_F(SkinPopupMenu, ASubmenuOpensAfterTheDelayAndItsClosingIsCancelledOnReturn)
{
    HMENU sub = Menu({L"&Deep"}, 300);
    HMENU menu = Menu({L"&First"});
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Sub");
    // The user's own setting decides how long the test has to wait; 400 stays in place if the
    // query fails.
    UINT delay = 400;
    ::SystemParametersInfoW(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
    // Aims at the middle of a row, from 3 pixels of border and rows of 22: item 1 is at 3 + 22 +
    // 11 = 36. The posted message holds no position, so the menu has to go by the cursor.
    auto moveTo = [this](HWND popup, int itemIndex) {
        CRect rc;
        ::GetWindowRect(popup, &rc);
        CPoint p(rc.left + 30, rc.top + 3 + 22 * itemIndex + 11);
        ::SetCursorPos(p.x, p.y);
        ::PostMessageW(owner, WM_MOUSEMOVE, 0, 0);
    };
    std::vector<size_t> counts;
    HWND root = nullptr;
    auto count = [&] { counts.push_back(OpenPopups().size()); };
    const UINT tick = 100;
    // Three ticks more than the delay takes. At 400 ms this gives 400 / 100 + 3 = 7 ticks or about
    // 700 ms, so a timer started by the move has surely expired by then.
    const size_t openTicks = delay / tick + 3;
    g_steps.push_back([&] {
        root = OpenPopups().empty() ? nullptr : OpenPopups()[0];
        if (root)
            moveTo(root, 1);
    });
    g_steps.push_back(count); // before the delay: closed
    for (size_t i = 0; i < openTicks; i++)
        g_steps.push_back([] {});
    g_steps.push_back(count); // after it: open
    g_steps.push_back([&] { moveTo(root, 0); });
    g_steps.push_back(count); // closing scheduled, still open
    g_steps.push_back([&] {
        std::vector<HWND> popups = OpenPopups();
        // The newest popup comes first in the list, so index 0 is the submenu. Moving onto its
        // item is what calls off the scheduled close.
        if (popups.size() == 2)
            moveTo(popups[0], 0);
    });
    // Waits longer than the delay again, since a close that had not been cancelled would show only
    // after it.
    for (size_t i = 0; i < openTicks; i++)
        g_steps.push_back([] {});
    g_steps.push_back(count); // the close was cancelled
    g_steps.push_back([&] { PostKeys({VK_ESCAPE, VK_ESCAPE}); });
    TrackWithSteps(menu, TPM_RETURNCMD, 100, 100, tick);
    // One popup before the delay, then two at each later count.
    const std::vector<size_t> expected = {1, 2, 2, 2};
    EXPECT_EQ(counts, expected);
}

TEST_F(SkinPopupMenu, TheProgramsOwnerDrawnMenuMeasuresAndDrawsItsOwnItems)
{
    // The owner must be an MFC window here, because CWnd passes measure and draw requests on to
    // the menu object they concern, which is how the overrides get called.
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"SkinTestMenuOwner", L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 300, 200,
                               nullptr, nullptr));
    RecordingBCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendItem(L"&Open", MF_OWNERDRAW, kFirstId));
    ASSERT_TRUE(menu.AppendItem(L"&Save", MF_OWNERDRAW, kFirstId + 1));
    COLORREF shown = CLR_INVALID;
    g_steps = {[&] {
                   std::vector<HWND> popups = OpenPopups();
                   if (popups.size() != 1)
                       return;
                   ::UpdateWindow(popups[0]);
                   HDC hdc = ::GetDC(popups[0]);
                   shown = ::GetPixel(hdc, menu.probe.x, menu.probe.y);
                   ::ReleaseDC(popups[0], hdc);
               },
               [&] { ::PostMessageW(frame.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1); }};
    // Set by hand, as TrackWithSteps would track a plain handle for the fixture's owner instead of
    // this menu object for the frame.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 200, &StepTimerProc);
    menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &frame);
    ::KillTimer(nullptr, timer);
    // Each of the two items is measured once, while drawing may be repeated when the popup
    // repaints.
    EXPECT_EQ(menu.measures, 2);
    EXPECT_GE(menu.draws, 2);
    EXPECT_NE(menu.drawn, CLR_INVALID);
    // The colour seen in the device context while drawing must also have reached the window at the
    // same place.
    EXPECT_EQ(shown, menu.drawn);
    frame.DestroyWindow();
}

// A dialog ended by its close, as the program's main window is: hidden by
// EndDialog, destroyed only once its modal loop has returned.
INT_PTR CALLBACK EndingDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM)
{
    // The default dialog procedure turns WM_CLOSE into this command. The dialog was made without a
    // modal loop, so EndDialog only hides it and the test has to destroy it.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(hWnd, IDCANCEL);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

HWND CreateEndingDialog()
{
    // The template must start on a DWORD boundary. The three zero words after it stand for no
    // menu, the standard dialog class and an empty title.
    struct alignas(DWORD) {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } dialogTemplate{{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 20, 20, 200, 120}, 0, 0, 0};
    return ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), &dialogTemplate.dialog, nullptr,
                                        &EndingDialogProc, 0);
}

// Windows ends a menu whose owner goes: its window destroyed, or the dialog
// it sits on ended by a close posted while the menu is open.
TEST_F(SkinPopupMenu, TheMenuEndsWhenItsOwnerGoes)
{
    // Each entry only prepares the end, by a posted close or a timer step, because the menu isn't
    // open yet when it is called.
    const struct {
        const char* name;
        bool onDialog;
        std::function<void(HWND main, HWND menuOwner)> go;
    } cases[] = {
        {"close destroys the owner", false, [](HWND main, HWND) { ::PostMessageW(main, WM_CLOSE, 0, 0); }},
        {"owner destroyed from a timer", false,
         [](HWND, HWND menuOwner) { g_steps = {[menuOwner] { ::DestroyWindow(menuOwner); }}; }},
        {"close ends the owner's dialog", true, [](HWND main, HWND) { ::PostMessageW(main, WM_CLOSE, 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On the dialog the menu's owner is a child window and the close goes to its parent; in
        // the other cases both are the same window.
        HWND main = c.onDialog ? CreateEndingDialog() : owner;
        ASSERT_NE(main, nullptr);
        HWND menuOwner = c.onDialog ? ::CreateWindowExW(0, L"SkinTestMenuOwner", L"", WS_CHILD | WS_VISIBLE, 0, 0,
                                                        100, 40, main, nullptr, ::GetModuleHandleW(nullptr), nullptr)
                                    : owner;
        // Has to come before the call of go, as one of the cases fills in its own step there.
        g_steps.clear();
        g_nextStep = 0;
        g_safetyReleased = false;
        // Reusing the id restarts the running timer instead of adding one, so each case gets the
        // full safety time.
        m_safety = ::SetTimer(nullptr, m_safety, kSafetyMs, &SafetyTimerProc);
        c.go(main, menuOwner);
        UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &StepTimerProc);
        EXPECT_EQ(::TrackPopupMenu(Menu({L"&One"}), TPM_RETURNCMD, 100, 100, 0, menuOwner, nullptr), 0);
        ::KillTimer(nullptr, timer);
        EXPECT_FALSE(g_safetyReleased) << "the menu stayed open until the safety timer";
        EXPECT_TRUE(OpenPopups().empty());
        // The child window goes with the dialog. The fixture's owner is created again if the case
        // destroyed it, so the next case and TearDown have a window to work with.
        if (c.onDialog)
            ::DestroyWindow(main);
        else if (!::IsWindow(owner))
            owner = CreateOwner();
    }
}

// A window of the program that takes the capture ends the menu and keeps
// the capture.
TEST_F(SkinPopupMenu, AWindowTakingTheCaptureEndsTheMenuAndKeepsIt)
{
    HWND taker = ::CreateWindowExW(0, L"SkinTestMenuOwner", L"Taker", WS_POPUP | WS_VISIBLE, 500, 40, 100, 100,
                                   nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(taker, nullptr);
    g_safetyReleased = false;
    // Runs after 50 ms, when the menu is already open and holds the capture itself.
    g_steps = {[taker] { ::SetCapture(taker); }};
    EXPECT_EQ(TrackWithSteps(Menu({L"&One"}), TPM_RETURNCMD, 100, 100, 50), 0);
    EXPECT_FALSE(g_safetyReleased);
    EXPECT_TRUE(OpenPopups().empty());
    // In closing, the menu must not release a capture that has passed to another window.
    EXPECT_EQ(::GetCapture(), taker);
    ::ReleaseCapture();
    ::DestroyWindow(taker);
}

} // namespace
