// Chords on a frame site: after the first keystroke the manager holds the
// mouse and waits for the second key, with a prompt on the status line;
// the second key picks the entry, anything else gives the chord up.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/ControlBarStyles.h"
#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ShortcutManager.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

// Drives two-key chords by posting the later input first and then handing the first key straight
// to the manager. That call returns only once the wait is over, so the queued messages are read by
// the manager's wait. A probe message among them reaches the frame in the middle of the wait,
// where the frame notes the status line and runs the step a test has set. Afterwards the tests
// compare the recorded commands and beeps and check that nothing of the wait is left.
constexpr UINT kWaitingProbe = WM_APP;

// Records the commands it gets and, at each probe message, the status
// line; the probe also runs the test's step.
class ChordFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    std::vector<CString> m_statusSeen;
    std::function<void()> m_onProbe;

    CString StatusText() const
    {
        CString strText;
        if (CWnd* pStatus = GetDlgItem(AFX_IDW_STATUS_BAR))
            pStatus->GetWindowText(strText);
        return strText;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A control's notification carries its window handle in lParam, so the zero test keeps
        // menu and accelerator commands alone.
        if (message == WM_COMMAND && lParam == 0)
            m_commands.push_back(LOWORD(wParam));
        if (message == kWaitingProbe) {
            // Read before the step runs, because a step may end the wait and with it the prompt.
            m_statusSeen.push_back(StatusText());
            if (m_onProbe)
                m_onProbe();
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class CountingShortcutManager : public CKTKShortcutManager {
public:
    using CKTKShortcutManager::CKTKShortcutManager;
    mutable int m_nBeeps = 0;

protected:
    void BeepUnmatchedKey() const override { m_nBeeps++; }
};

// Replaces the whole keyboard state of the thread: a key not listed counts as released, and an
// empty list releases all of them. 0x80 is the bit that marks a key as down.
void SetHeldKeys(std::initializer_list<int> keys)
{
    BYTE state[256] = {};
    for (int key : keys)
        state[key] = 0x80;
    ::SetKeyboardState(state);
}

// Whatever goes wrong, the wait ends once the capture is gone.
void CALLBACK ReleaseCaptureLate(HWND, UINT, UINT_PTR, DWORD)
{
    ::ReleaseCapture();
}

// The chords share Ctrl+K as their first keystroke, so only the second one tells them apart.
KTK_SHORTCUTMANAGER_ACCEL Chord(DWORD cmd, BYTE fVirt2, WORD key2)
{
    KTK_SHORTCUTMANAGER_ACCEL accel = {};
    accel.cmd = cmd;
    accel.key[0] = {FVIRTKEY | FCONTROL, 0, 'K'};
    accel.key[1] = {fVirt2, 0, key2};
    return accel;
}


class ShortcutChordTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::GetKeyboardState(m_savedKeys);
        ASSERT_TRUE(m_frame.Create(nullptr, L"Chords", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 450, 350)));
        ::CreateWindowExW(0, L"STATIC", L"Ready", WS_CHILD | WS_VISIBLE, 0, 280, 400, 20, m_frame.m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR)), nullptr, nullptr);
        m_pCommandBars->SetSite(&m_frame);
        m_pManager = new CountingShortcutManager(m_pCommandBars);
        m_pCommandBars->SetShortcutManager(m_pManager);
        const KTK_SHORTCUTMANAGER_ACCEL records[] = {Chord(200, FVIRTKEY, 'C'), Chord(201, FVIRTKEY, 'U'),
                                                     Chord(202, FVIRTKEY | FCONTROL, 'D')};
        m_pManager->SetAccelerators(records, 3);
        // A timer without a window gets its id from the system, so the returned value is kept for
        // KillTimer. The callback runs when a message loop dispatches the timer, which the wait's
        // own loop can do.
        m_nSafetyTimer = ::SetTimer(nullptr, 0, 3000, ReleaseCaptureLate);
    }
    void TearDown() override
    {
        ::KillTimer(nullptr, m_nSafetyTimer);
        ::SetKeyboardState(m_savedKeys);
        // Empties the thread's queue while the frame still exists, so that input left by one test
        // does not reach the wait of the next.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        m_pCommandBars->InternalRelease();
        m_frame.DestroyWindow();
    }

    // Ctrl+K, with the messages already posted behind it.
    BOOL PressFirstKey()
    {
        // Ctrl stays down after this call unless a probe changes the state, since posted key
        // messages do not alter it.
        SetHeldKeys({VK_CONTROL});
        MSG msg = {};
        msg.hwnd = m_frame.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = 'K';
        return m_pManager->TranslateAccelerator(&msg);
    }
    void Post(UINT message, WPARAM wParam = 0) { ::PostMessageW(m_frame.m_hWnd, message, wParam, 0); }

    // Builds the expected text from the same resource and key name as the manager uses, so the
    // comparison does not depend on the language.
    CString Prompt() const
    {
        CString strPrompt;
        strPrompt.Format(KTKGetResourceManager()->LoadString(CKTKShortcutManager::kChordPromptId),
                         static_cast<LPCTSTR>(m_pManager->GetKeyName(VK_CONTROL) + L"+K"));
        return strPrompt;
    }

    void ExpectWaitOver()
    {
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(m_pManager->GetSuspendCount(), 0);
        // The status line began as "Ready", so an empty text shows that the prompt was written and
        // then cleared.
        EXPECT_EQ(m_frame.StatusText(), L"");
    }

    BYTE m_savedKeys[256] = {};
    ChordFrame m_frame;
    CKTKCommandBarsCollection* m_pCommandBars = new CKTKCommandBarsCollection;
    CountingShortcutManager* m_pManager = nullptr;
    UINT_PTR m_nSafetyTimer = 0;
};

TEST_F(ShortcutChordTest, TheSecondKeyPicksTheEntryOfTheChord)
{
    struct Case {
        const char* name;
        std::initializer_list<int> held;
        WORD key;
        std::vector<UINT> commands;
        int beeps;
    };
    const Case cases[] = {
        {"C", {}, 'C', {200}, 0},
        {"U", {}, 'U', {201}, 0},
        {"Ctrl+D", {VK_CONTROL}, 'D', {202}, 0},
        {"Shift+C is none of them", {VK_SHIFT}, 'C', {}, 1},
        {"a key no entry completes", {}, 'X', {}, 1},
    };
    // With an empty resource the expected prompt would be empty too, and the comparison below
    // would prove nothing.
    ASSERT_FALSE(KTKGetResourceManager()->LoadString(CKTKShortcutManager::kChordPromptId).IsEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.m_commands.clear();
        m_frame.m_statusSeen.clear();
        m_pManager->m_nBeeps = 0;
        // Runs between the two keys and swaps the Ctrl of the first one for the modifiers of the
        // case. Without it C would arrive as Ctrl+C, which completes no chord.
        m_frame.m_onProbe = [&] { SetHeldKeys(c.held); };
        // Pressing a modifier while waiting goes unnoticed.
        Post(WM_KEYDOWN, VK_CONTROL);
        Post(kWaitingProbe);
        Post(WM_KEYDOWN, c.key);
        EXPECT_TRUE(PressFirstKey());
        EXPECT_EQ(m_frame.m_commands, c.commands);
        EXPECT_EQ(m_pManager->m_nBeeps, c.beeps);
        EXPECT_EQ(m_frame.m_statusSeen, std::vector<CString>{Prompt()});
        ExpectWaitOver();
    }
}

TEST_F(ShortcutChordTest, TheWaitEndsWithoutACommandWhenTheUserTurnsElsewhere)
{
    struct Case {
        const char* name;
        std::function<void()> post;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {"a click", [&] { Post(WM_LBUTTONDOWN); }, {}},
        {"another command (it runs)", [&] { Post(WM_COMMAND, 300); }, {300}},
        {"the capture taken away",
         [&] {
             m_frame.m_onProbe = [] { ::ReleaseCapture(); };
             Post(kWaitingProbe);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.m_commands.clear();
        // Drops the step of an earlier case; the capture case installs its own in post().
        m_frame.m_onProbe = nullptr;
        c.post();
        // Queued behind the event that ends the wait, so finding it afterwards shows that the wait
        // stopped reading there. Removing it then also keeps it out of the next case.
        Post(WM_KEYDOWN, 'C');
        EXPECT_TRUE(PressFirstKey());
        EXPECT_EQ(m_frame.m_commands, c.commands);
        EXPECT_EQ(m_pManager->m_nBeeps, 0);
        ExpectWaitOver();
        // The key after the end is left for the site.
        MSG msg;
        EXPECT_TRUE(::PeekMessageW(&msg, m_frame.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    }
}

TEST_F(ShortcutChordTest, AQuitWhileWaitingEndsTheWaitAndStaysQueued)
{
    ::PostQuitMessage(7);
    // A nested loop that takes WM_QUIT must post it again, or the outer loop would never end. The
    // exit code 7 has to survive this as well.
    EXPECT_TRUE(PressFirstKey());
    EXPECT_TRUE(m_frame.m_commands.empty());
    ExpectWaitOver();
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

} // namespace
