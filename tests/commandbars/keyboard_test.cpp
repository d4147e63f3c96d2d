// Driving the bars by keyboard: Alt and its underlines, mnemonic letters of
// the menu bar and of tracking bars, arrow navigation, Escape, Enter,
// Ctrl+Tab between bars, beeps for keys that select nothing, the
// characters behind mnemonics, Alt's release after a key the bars took,
// and the release of Shift+F10.

#include "bar_site_fixture.h"

#include <initializer_list>
#include <vector>

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/KeyCharacters.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

// A bar that counts its beeps and may have a parent bar, as a sub-popup.
class KeyBar : public SiteTestBar {
public:
    using SiteTestBar::SiteTestBar;
    CKTKCommandBar* GetParentBar() const override { return m_pParentBar; }
    CKTKCommandBar* m_pParentBar = nullptr;
    mutable int m_nBeeps = 0;

protected:
    void BeepUnmatchedKey() const override { m_nBeeps++; }
};

// A control whose popup opens and closes without a popup bar.
class FakePopup : public CKTKControl {
public:
    BOOL OnSetPopup(BOOL bPopup) override
    {
        m_calls.push_back(bPopup);
        return TRUE;
    }
    std::vector<BOOL> m_calls;
};

// Holds modifier keys down in the thread's keyboard state.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::GetKeyboardState(state);
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// A receiver of the keyboard manager that records what it is handed and
// answers as told, registered for its lifetime.
class RecordingKeyReceiver : public CKTKHookManagerHookAble {
public:
    explicit RecordingKeyReceiver(int nAnswer)
        : m_nAnswer(nAnswer)
    {
        KTKGetKeyboardManager()->HookKeyboard(this);
    }
    ~RecordingKeyReceiver() override { KTKGetKeyboardManager()->UnhookKeyboard(this); }
    int OnHookMessage(HWND, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT&) override
    {
        m_received.push_back({nMessage, wParam, lParam});
        return m_nAnswer;
    }
    struct Received {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Received&) const = default;
    };
    std::vector<Received> m_received;

private:
    int m_nAnswer;
};

class KeyboardTest : public BarSiteTest {
protected:
    // The site handles none of the bars' commands; running one must not
    // disable the rest.
    KeyboardTest() { commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE; }
    ~KeyboardTest() override
    {
        KTKGetMouseManager()->SendTrackLost();
        while (commandBars.GetCount() > 0)
            commandBars.DeleteCommandBar(commandBars.GetAt(0));
    }

    // A bar of the collection with one button per caption (ids 201, 202,
    // ...), laid out in a row, or in a column for popups.
    KeyBar* AddBar(KTKBarType barType, std::initializer_list<const wchar_t*> captions,
                   KTKBarPosition position = ktkBarTop)
    {
        auto* pBar = new KeyBar(barType, &commandBars);
        pBar->SetPosition(position);
        const int n = commandBars.GetCount();
        pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 40 + 25 * n, 300, 60 + 25 * n), &site, 10 + n);
        commandBars.AddCommandBar(pBar);
        for (const wchar_t* caption : captions) {
            const int i = pBar->GetControls()->GetCount();
            CKTKControl* pControl = pBar->GetControls()->AddByType(ktkControlButton, 201 + i);
            pControl->SetCaption(caption);
            pControl->SetRect(barType == ktkBarTypePopup ? CRect(0, 20 * i, 100, 20 * i + 20)
                                                         : CRect(40 * i, 0, 40 * i + 40, 20));
        }
        return pBar;
    }
    BOOL AltKey(UINT nKey)
    {
        MSG msg{site.m_hWnd, WM_SYSKEYDOWN, nKey, 1 << 29, 0, {0, 0}};
        return commandBars.PreTranslateFrameMessage(&msg);
    }
    static int Key(CKTKCommandBar* pBar, UINT nKey) { return pBar->OnHookKeyDown(nKey, 0); }
};

TEST(MnemonicCharacters, FindMnemonicPositionSkipsDoubledAmpersands)
{
    const struct {
        const wchar_t* text;
        int nPos;
    } cases[] = {
        {L"a&&b&c", 4}, {L"&File", 0}, {L"Plain", -1}, {L"a&&b", -1}, {L"&&&x", 2}, {L"", -1}, {L"end&", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(KTKFindMnemonicPos(c.text), c.nPos);
    }
}

TEST(MnemonicCharacters, KeysTypeTheirCharactersInEitherCase)
{
    const struct {
        WCHAR ch;
        UINT nKey;
        BOOL bFor;
    } cases[] = {
        {L'f', 'F', TRUE},      {L'F', 'F', TRUE},       {L'g', 'F', FALSE},
        {L'5', '5', TRUE},      {L'5', VK_NUMPAD5, TRUE}, {L'6', VK_NUMPAD5, FALSE},
        {L'!', '1', TRUE}, // with Shift
        {L'a', VK_SHIFT, FALSE}, {L'a', VK_F1, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ch) << " key " << c.nKey);
        EXPECT_EQ(KTKIsKeyForCharacter(c.ch, c.nKey), c.bFor);
    }
}

TEST_F(KeyboardTest, AltAloneShowsTheUnderlinesAndIsNotTaken)
{
    AddBar(ktkBarTypeMenuBar, {L"&File"});
    commandBars.SetKeyboardCuesState(FALSE, TRUE);
    EXPECT_FALSE(AltKey(VK_MENU));
    EXPECT_TRUE(commandBars.IsKeyboardCuesVisible());
    MSG up{site.m_hWnd, WM_SYSKEYUP, VK_MENU, 0, 0, {0, 0}};
    EXPECT_FALSE(commandBars.PreTranslateFrameMessage(&up));
    EXPECT_FALSE(commandBars.IsKeyboardCuesVisible());

    // Cues that do not follow the system are left as they are.
    commandBars.SetKeyboardCuesState(FALSE, FALSE);
    EXPECT_FALSE(AltKey(VK_MENU));
    EXPECT_FALSE(commandBars.IsKeyboardCuesVisible());
}

TEST_F(KeyboardTest, AltLetterRunsTheMatchingMenuBarControl)
{
    KeyBar* pMenuBar = AddBar(ktkBarTypeMenuBar, {L"&File", L"&Edit", L"&1 Recent"});
    EXPECT_FALSE(AltKey('Q'));
    EXPECT_TRUE(AltKey('E'));
    EXPECT_EQ(site.m_commands, std::vector<UINT>({202}));
    // Running it closed the tracking again.
    EXPECT_EQ(pMenuBar->GetTrackingMode(), 0);

    site.m_commands.clear();
    const struct {
        UINT nKey;
        DWORD nCuesUse;
        BOOL bNumpad;
        BOOL bTaken;
    } cases[] = {
        {'F', 2, FALSE, FALSE},       // mnemonics off
        {'F', 3, FALSE, TRUE},        // off only as the whole value, not as a bit
        {'F', 6, FALSE, TRUE},
        {VK_NUMPAD1, 1, FALSE, FALSE}, // keypad mnemonics off
        {VK_NUMPAD1, 1, TRUE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKey);
        commandBars.GetCommandBarsOptions()->nKeyboardCuesUse = c.nCuesUse;
        commandBars.GetCommandBarsOptions()->bUseNumpadMnemonics = c.bNumpad;
        EXPECT_EQ(AltKey(c.nKey), c.bTaken);
    }
    EXPECT_EQ(site.m_commands, std::vector<UINT>({201, 201, 203}));

    // Alt+Shift+key stays the site's when passed through.
    site.m_commands.clear();
    commandBars.SetAltShiftPassThrough(TRUE);
    HeldKeys shift{VK_SHIFT};
    EXPECT_FALSE(AltKey('F'));
    EXPECT_TRUE(site.m_commands.empty());
}

TEST_F(KeyboardTest, MnemonicsReachOtherVisibleBarsOnlyWhenAllowed)
{
    AddBar(ktkBarTypeMenuBar, {L"&File"});
    KeyBar* pToolBar = AddBar(ktkBarTypeNormal, {L"&Print"});
    const struct {
        DWORD nCuesUse;
        std::vector<UINT> commands;
    } cases[] = {{0, {}}, {1, {201}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCuesUse);
        site.m_commands.clear();
        commandBars.GetCommandBarsOptions()->nKeyboardCuesUse = c.nCuesUse;
        EXPECT_EQ(AltKey('P'), !c.commands.empty());
        EXPECT_EQ(site.m_commands, c.commands);
    }
    // Hidden bars are passed over.
    pToolBar->ShowWindow(SW_HIDE);
    EXPECT_FALSE(AltKey('P'));
}

TEST_F(KeyboardTest, EqualMnemonicsSelectInTurnWithoutRunning)
{
    KeyBar* pMenuBar = AddBar(ktkBarTypeMenuBar, {L"&Save", L"&Open", L"&Select"});
    EXPECT_TRUE(AltKey('S'));
    EXPECT_EQ(pMenuBar->GetTrackingMode(), 1);
    EXPECT_EQ(pMenuBar->GetSelected(), 0);
    // While it tracks, the letter alone moves on, cyclically.
    EXPECT_EQ(Key(pMenuBar, 'S'), 1);
    EXPECT_EQ(pMenuBar->GetSelected(), 2);
    EXPECT_EQ(Key(pMenuBar, 'S'), 1);
    EXPECT_EQ(pMenuBar->GetSelected(), 0);
    EXPECT_TRUE(site.m_commands.empty());
}

TEST_F(KeyboardTest, FirstLettersCountOnMenuBarsAndTrackingBarsOnly)
{
    const struct {
        KTKBarType barType;
        BOOL bTracking;
        DWORD nCuesUse;
        UINT nKey;
        int nExpected;
    } cases[] = {
        {ktkBarTypeMenuBar, FALSE, 1, 'A', 0}, {ktkBarTypeNormal, FALSE, 1, 'A', -1},
        {ktkBarTypeNormal, TRUE, 1, 'A', 0},   {ktkBarTypeMenuBar, FALSE, 1 | 4, 'A', -1},
        {ktkBarTypeNormal, FALSE, 1, 'B', 1},  // explicit mnemonics always
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barType << " tracking " << c.bTracking << " use " << c.nCuesUse);
        KeyBar* pBar = AddBar(c.barType, {L"Alpha", L"&Beta"});
        commandBars.GetCommandBarsOptions()->nKeyboardCuesUse = c.nCuesUse;
        if (c.bTracking)
            pBar->SetTrackingMode(TRUE, FALSE, TRUE);
        BOOL bAmbiguous = TRUE;
        CKTKControl* pFound = commandBars.FindMnemonicControl(pBar, c.nKey, bAmbiguous);
        EXPECT_EQ(pFound ? pFound->GetIndex() : -1, c.nExpected);
        EXPECT_FALSE(bAmbiguous);
        commandBars.DeleteCommandBar(pBar);
    }
}

TEST_F(KeyboardTest, UpAndDownInAPopupWrapOverNavigableControls)
{
    KeyBar* pPopup = AddBar(ktkBarTypePopup, {L"One", L"Two", L"Three", L"Four", L"Five"}, ktkBarPopup);
    CKTKControls* pControls = pPopup->GetControls();
    pControls->GetAt(1)->SetEnabled(FALSE);
    pControls->GetAt(2)->SetTemporary(TRUE);
    pControls->GetAt(3)->SetVisible(FALSE);
    pControls->GetAt(4)->SetFlags(ktkFlagSkipFocus);
    pPopup->SetTrackingMode(TRUE, TRUE, TRUE);
    ASSERT_EQ(pPopup->GetSelected(), 0);

    const struct {
        UINT nKey;
        int nSelected;
    } steps[] = {{VK_UP, 2}, {VK_UP, 1}, {VK_UP, 0}, {VK_DOWN, 1}, {VK_END, 2}, {VK_HOME, 0}, {VK_LEFT, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.nKey);
        EXPECT_EQ(Key(pPopup, s.nKey), 1);
        EXPECT_EQ(pPopup->GetSelected(), s.nSelected);
    }
}

TEST_F(KeyboardTest, ArrowsFollowTheBarsOrientation)
{
    const struct {
        KTKBarType barType;
        KTKBarPosition position;
        UINT nKey;
        int nFrom;
        int nTo;
    } cases[] = {
        {ktkBarTypeMenuBar, ktkBarTop, VK_RIGHT, 0, 1}, {ktkBarTypeMenuBar, ktkBarTop, VK_LEFT, 0, 4},
        {ktkBarTypeNormal, ktkBarLeft, VK_DOWN, 0, 1},  {ktkBarTypeNormal, ktkBarLeft, VK_UP, 0, 4},
        {ktkBarTypeNormal, ktkBarLeft, VK_RIGHT, 0, 0}, {ktkBarTypeNormal, ktkBarBottom, VK_LEFT, 1, 0},
        // Floating: Up and Down change rows to the nearest left edge.
        {ktkBarTypeNormal, ktkBarFloating, VK_DOWN, 2, 4}, {ktkBarTypeNormal, ktkBarFloating, VK_UP, 3, 0},
        // From the last row the walk wraps to the first; ties keep the first found.
        {ktkBarTypeNormal, ktkBarFloating, VK_DOWN, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barType << " at " << c.position << " key " << c.nKey);
        KeyBar* pBar = AddBar(c.barType, {L"a", L"b", L"c", L"d", L"e"}, c.position);
        if (c.position == ktkBarFloating) {
            const CRect rows[] = {{0, 0, 20, 20}, {20, 0, 40, 20}, {40, 0, 60, 20}, {0, 20, 30, 40}, {30, 20, 60, 40}};
            for (int i = 0; i < 5; i++)
                pBar->GetControls()->GetAt(i)->SetRect(rows[i]);
        }
        pBar->SetTrackingMode(TRUE, FALSE, TRUE);
        pBar->SetSelected(c.nFrom, 2);
        EXPECT_EQ(Key(pBar, c.nKey), 1);
        EXPECT_EQ(pBar->GetSelected(), c.nTo);
        commandBars.DeleteCommandBar(pBar);
    }
}

// The pointer may select a control the keys skip; with no other row to go
// to, Up and Down keep it.
TEST_F(KeyboardTest, UpAndDownInASingleRowKeepAControlTheKeysSkip)
{
    const struct {
        KTKBarPosition position;
        UINT nKey;
    } cases[] = {
        {ktkBarFloating, VK_UP},
        {ktkBarFloating, VK_DOWN},
        {ktkBarPopup, VK_UP},
        {ktkBarPopup, VK_DOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.position << " key " << c.nKey);
        KeyBar* pBar = AddBar(ktkBarTypeNormal, {L"a", L"b", L"c"}, c.position);
        pBar->GetControls()->GetAt(1)->SetFlags(ktkFlagSkipFocus);
        pBar->SetTrackingMode(TRUE, FALSE, TRUE);
        pBar->SetSelected(1, 0);
        KTKGetKeyboardManager()->OnKeyboardHook(c.nKey, 0);
        EXPECT_EQ(pBar->GetSelected(), 1);
        commandBars.DeleteCommandBar(pBar);
    }
}

TEST_F(KeyboardTest, DownOpensTheMenuBarsPopupAndUpClosesIt)
{
    KeyBar* pMenuBar = AddBar(ktkBarTypeMenuBar, {L"&Edit"});
    auto* pPopup = new FakePopup;
    pPopup->SetCaption(L"&File");
    pMenuBar->GetControls()->InsertControl(pPopup, 0);
    pPopup->SetRect(CRect(0, 0, 40, 20));
    pMenuBar->GetControls()->GetAt(1)->SetRect(CRect(40, 0, 80, 20));
    pMenuBar->SetTrackingMode(TRUE, TRUE, TRUE);

    EXPECT_EQ(Key(pMenuBar, VK_DOWN), 1);
    EXPECT_EQ(pMenuBar->GetPopuped(), 0);
    EXPECT_EQ(pMenuBar->GetTrackingMode(), 2);
    EXPECT_EQ(Key(pMenuBar, VK_UP), 1);
    EXPECT_EQ(pMenuBar->GetPopuped(), -1);
    EXPECT_EQ(pMenuBar->GetTrackingMode(), 1);
    EXPECT_EQ(pPopup->m_calls, std::vector<BOOL>({TRUE, FALSE}));
}

TEST_F(KeyboardTest, EscapeInASubPopupReturnsToTheParent)
{
    KeyBar* pMenuBar = AddBar(ktkBarTypeMenuBar, {L"&File"});
    KeyBar* pSub = AddBar(ktkBarTypePopup, {L"&New", L"&Open"}, ktkBarPopup);
    pSub->m_pParentBar = pMenuBar;
    pMenuBar->SetTrackingMode(2, FALSE, TRUE);
    pSub->SetTrackingMode(TRUE, TRUE, TRUE);

    EXPECT_EQ(Key(pSub, VK_ESCAPE), 1);
    EXPECT_EQ(pSub->GetTrackingMode(), 0);
    EXPECT_EQ(pMenuBar->GetTrackingMode(), 1);
    EXPECT_EQ(Key(pMenuBar, VK_ESCAPE), 1);
    EXPECT_EQ(pMenuBar->GetTrackingMode(), 0);
}

TEST_F(KeyboardTest, EnterRunsTheSelectionAndTheSiteMayChangeTheKey)
{
    KeyBar* pPopup = AddBar(ktkBarTypePopup, {L"&New", L"&Open"}, ktkBarPopup);
    pPopup->SetTrackingMode(TRUE, TRUE, TRUE);
    pPopup->SetSelected(1, 2);
    site.m_nReplaceTrackingKey = VK_RETURN;
    EXPECT_EQ(Key(pPopup, 'X'), 1);
    EXPECT_EQ(site.Received(WM_KTK_TRACKINGKEY).size(), 1u);
    EXPECT_EQ(site.m_commands, std::vector<UINT>({202}));
}

TEST_F(KeyboardTest, KeysSelectingNothingBeepButModifiersNever)
{
    const struct {
        UINT nKey;
        BOOL bCtrl;
        int nBeeps;
        int nSelected;
    } cases[] = {
        {'Q', FALSE, 1, 0},         {VK_SHIFT, FALSE, 0, 0}, {VK_CONTROL, TRUE, 0, 0},
        {'O', TRUE, 1, 0},
        {'O', FALSE, 0, 1}, // "&Open" and "&Other": selected, not run
        {VK_F5, FALSE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKey);
        KeyBar* pPopup = AddBar(ktkBarTypePopup, {L"&New", L"&Open", L"&Close"}, ktkBarPopup);
        pPopup->GetControls()->GetAt(2)->SetCaption(L"&Other");
        pPopup->SetTrackingMode(TRUE, TRUE, TRUE);
        {
            HeldKeys held = c.bCtrl ? HeldKeys{VK_CONTROL} : HeldKeys{};
            EXPECT_EQ(Key(pPopup, c.nKey), 1);
        }
        EXPECT_EQ(pPopup->m_nBeeps, c.nBeeps);
        EXPECT_EQ(pPopup->GetSelected(), c.nSelected);
        commandBars.DeleteCommandBar(pPopup);
    }
    EXPECT_TRUE(site.m_commands.empty());
}

TEST_F(KeyboardTest, WheelTurnsGoToAFocusedChildOrAreEaten)
{
    KeyBar* pBar = AddBar(ktkBarTypeNormal, {L"a"});
    CWnd child;
    child.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(200, 0, 240, 20), pBar, 5);
    WPARAM wParam = MAKEWPARAM(0, WHEEL_DELTA);
    LPARAM lParam = 0;
    LRESULT lResult = 0;
    EXPECT_EQ(pBar->OnHookMessage(pBar->m_hWnd, WM_MOUSEWHEEL, wParam, lParam, lResult), 0);
    pBar->SetTrackingMode(TRUE, TRUE, TRUE);
    EXPECT_EQ(pBar->OnHookMessage(pBar->m_hWnd, WM_MOUSEWHEEL, wParam, lParam, lResult), 1);
    child.SetFocus();
    EXPECT_EQ(pBar->OnHookMessage(pBar->m_hWnd, WM_MOUSEWHEEL, wParam, lParam, lResult), 2);
    child.DestroyWindow();
}

TEST_F(KeyboardTest, CtrlTabMovesTrackingBetweenToolBars)
{
    KeyBar* pFirst = AddBar(ktkBarTypeNormal, {L"a", L"b"});
    KeyBar* pSecond = AddBar(ktkBarTypeNormal, {L"c"});
    pFirst->SetTrackingMode(TRUE, FALSE, TRUE);
    pFirst->SetSelected(1, 2);
    {
        HeldKeys ctrl{VK_CONTROL};
        EXPECT_EQ(Key(pFirst, VK_TAB), 1);
    }
    EXPECT_EQ(pFirst->GetTrackingMode(), 0);
    EXPECT_EQ(pSecond->GetTrackingMode(), 1);
    EXPECT_EQ(pSecond->GetSelected(), 0);
    EXPECT_EQ(commandBars.GetKeyboardTipsLevel(), 1);
    {
        HeldKeys ctrlShift{VK_CONTROL, VK_SHIFT};
        EXPECT_EQ(Key(pSecond, VK_TAB), 1);
    }
    EXPECT_EQ(pFirst->GetTrackingMode(), 1);
    // Tab alone steps through the controls.
    EXPECT_EQ(Key(pFirst, VK_TAB), 1);
    EXPECT_EQ(pFirst->GetSelected(), 1);
}

TEST_F(KeyboardTest, TabStaysWithAHostedWindowHoldingTheFocus)
{
    // The hosted window is a container; its edit may hold the focus.
    const struct {
        const char* name;
        BOOL bCustomSelected;
        int nFocus; // 0 the bar, 1 the hosted container, 2 the edit inside it
        int nAnswer;
        int nSelected;
    } cases[] = {
        {"focus in the hosted window", TRUE, 1, 2, 0},
        {"focus in a child of the hosted window", TRUE, 2, 2, 0},
        {"focus on the bar", TRUE, 0, 1, 1},
        {"a button selected, the hosted window focused", FALSE, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBar* pBar = AddBar(ktkBarTypeNormal, {L"a", L"b"});
        CWnd container;
        container.CreateEx(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 20, site.m_hWnd,
                           nullptr);
        CWnd edit;
        edit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &container, 7);
        auto* pCustom =
            static_cast<CKTKControlCustom*>(pBar->GetControls()->InsertControl(new CKTKControlCustom, 0));
        pCustom->SetControl(&container);
        pCustom->SetRect(CRect(0, 0, 60, 20));
        pBar->GetControls()->GetAt(1)->SetRect(CRect(60, 0, 100, 20));
        pBar->GetControls()->GetAt(2)->SetRect(CRect(100, 0, 140, 20));
        ASSERT_EQ(::GetParent(container.m_hWnd), pBar->m_hWnd);

        pBar->SetTrackingMode(TRUE, FALSE, TRUE);
        pBar->SetSelected(c.bCustomSelected ? 0 : 1, 2);
        const HWND focus[] = {pBar->m_hWnd, container.m_hWnd, edit.m_hWnd};
        FocusAndSettle(focus[c.nFocus]);
        EXPECT_EQ(Key(pBar, VK_TAB), c.nAnswer);
        EXPECT_EQ(pBar->GetSelected(), c.nSelected);

        pBar->SetTrackingMode(FALSE);
        commandBars.DeleteCommandBar(pBar);
        if (container.m_hWnd)
            container.DestroyWindow();
    }
}

TEST_F(KeyboardTest, WhileBarsTrackTheContextKeyAndSysKeyUpGoToTheReceiversAsContextMenu)
{
    constexpr WPARAM kWParam = VK_F10;
    constexpr LPARAM kLParam = 0x40440001;
    const struct {
        const char* name;
        UINT nMessage;
        BOOL bTracking;
        BOOL bTaken;
    } cases[] = {
        {"context menu while tracking", WM_CONTEXTMENU, TRUE, TRUE},
        {"system key up while tracking", WM_SYSKEYUP, TRUE, TRUE},
        {"context menu, nothing tracked", WM_CONTEXTMENU, FALSE, FALSE},
        {"system key up, nothing tracked", WM_SYSKEYUP, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingKeyReceiver receiver(1);
        if (c.bTracking)
            commandBars.GetMouseManager()->AddTrackedBar(&bar);
        MSG msg{site.m_hWnd, c.nMessage, kWParam, kLParam, 0, {0, 0}};
        EXPECT_EQ(commandBars.PreTranslateFrameMessage(&msg), c.bTaken);
        commandBars.GetMouseManager()->RemoveTrackedBar(&bar);
        std::vector<RecordingKeyReceiver::Received> expected;
        if (c.bTracking)
            expected.push_back({WM_CONTEXTMENU, kWParam, kLParam});
        EXPECT_EQ(receiver.m_received, expected);
    }
}

TEST_F(KeyboardTest, WheelTurnsGoToTheReceiversWhileAnyIsRegistered)
{
    // A menu bar, no ribbon, that would take any wheel turn it were given.
    class WheelMenuBar : public KeyBar {
    public:
        using KeyBar::KeyBar;
        BOOL OnFrameMouseWheel(BOOL) override
        {
            m_nTurns++;
            return TRUE;
        }
        int m_nTurns = 0;
    };
    auto* pMenuBar = new WheelMenuBar(ktkBarTypeMenuBar, &commandBars);
    pMenuBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 40, 300, 60), &site, 10);
    commandBars.AddCommandBar(pMenuBar);
    ASSERT_EQ(commandBars.GetMenuBar(), pMenuBar);

    const WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    constexpr LPARAM kLParam = MAKELPARAM(120, 45);
    const struct {
        const char* name;
        int nReceiverAnswer; // 0: no receiver registered
        BOOL bTaken;
    } cases[] = {
        {"a receiver takes it", 1, TRUE},
        {"a receiver lets it through", 2, FALSE},
        {"no receiver", 0, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MSG msg{site.m_hWnd, WM_MOUSEWHEEL, wParam, kLParam, 0, {0, 0}};
        if (c.nReceiverAnswer) {
            RecordingKeyReceiver receiver(c.nReceiverAnswer);
            EXPECT_EQ(commandBars.PreTranslateFrameMessage(&msg), c.bTaken);
            const std::vector<RecordingKeyReceiver::Received> expected{{WM_MOUSEWHEEL, wParam, kLParam}};
            EXPECT_EQ(receiver.m_received, expected);
        } else {
            ASSERT_FALSE(KTKGetKeyboardManager()->IsKeyboardHooked());
            EXPECT_EQ(commandBars.PreTranslateFrameMessage(&msg), c.bTaken);
        }
        // Only a ribbon's wheel handler is asked, and never past a receiver.
        EXPECT_EQ(pMenuBar->m_nTurns, 0);
    }
}

TEST_F(KeyboardTest, AltLetterOpensAMenuBarDropDownWithItsFirstItemSelected)
{
    KeyBar* pMenuBar = AddBar(ktkBarTypeMenuBar, {L"&Edit"});
    auto* pFile = static_cast<CKTKControlPopup*>(pMenuBar->GetControls()->AddByType(ktkControlPopup, 300, CString(), 0));
    pFile->SetCaption(L"&File");
    pFile->SetRect(CRect(40, 0, 80, 20));
    pFile->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 301)->SetCaption(L"&New");
    EXPECT_TRUE(AltKey('F'));
    EXPECT_EQ(pMenuBar->GetPopuped(), 0);
    EXPECT_EQ(pFile->GetCommandBar()->GetSelected(), 0);
    EXPECT_TRUE(site.m_commands.empty());
}

TEST_F(KeyboardTest, SpaceOnATrackingMenuBarOpensTheWindowMenu)
{
    KeyBar* pMenuBar = AddBar(ktkBarTypeMenuBar, {L"&File"});
    pMenuBar->SetTrackingMode(TRUE, TRUE, TRUE);
    site.m_messages.clear();
    EXPECT_EQ(Key(pMenuBar, VK_SPACE), 1);
    EXPECT_EQ(pMenuBar->GetTrackingMode(), 0);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, site.m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(SC_KEYMENU));
    EXPECT_EQ(msg.lParam, L' ');
}

// A site that counts the window menus its default procedure would enter
// (the menu's loop would wait for the user) and the context menus asked of
// it from the keyboard.
class KeyMenuSite : public CommandSite {
public:
    int m_nKeyMenus = 0;
    int m_nKeyboardContextMenus = 0;
    // Handles the release of Shift itself, as a view reading its keys may:
    // the default procedure then still holds an F10 press when F10 goes up.
    bool m_bTakesShiftRelease = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYUP && wParam == VK_SHIFT && m_bTakesShiftRelease)
            return 0;
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
            m_nKeyMenus++;
            return 0;
        }
        if (message == WM_CONTEXTMENU && lParam == -1)
            m_nKeyboardContextMenus++;
        return CommandSite::WindowProc(message, wParam, lParam);
    }
};

// A key as the thread gets it: a key-down through the keyboard hook first
// while bars track; what the hook lets through, and every release, to the
// collection, then, when not taken, to the focused window.
void DeliverKey(CKTKCommandBarsCollection& commandBars, UINT message, WPARAM wParam, LPARAM lParam)
{
    CKTKKeyboardManager* pKeyboardManager = KTKGetKeyboardManager();
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && pKeyboardManager->IsKeyboardHooked() &&
        pKeyboardManager->OnKeyboardHook(wParam, lParam))
        return;
    MSG msg{::GetFocus(), message, wParam, lParam, 0, {0, 0}};
    if (!commandBars.PreTranslateFrameMessage(&msg))
        ::DispatchMessageW(&msg);
}

// A key the bars take while Alt is held (Alt+Down opening the list of the
// combo box whose edit window has the focus) never reaches the window's
// default procedure, which would take Alt's release for Alt pressed alone
// and enter the window menu: the release enters none. Alt alone still
// does.
TEST(AltKeyTest, AKeyTheBarsTakeWithAltHeldLeavesNoWindowMenuAtAltsRelease)
{
    constexpr LPARAM kAltHeld = 1 << 29;
    constexpr LPARAM kReleased = static_cast<LPARAM>(0xC0000000u);
    const struct {
        const char* name;
        bool bFocused;
        std::vector<UINT> keys;
        int nKeyMenus;
        bool bListOpen;
    } cases[] = {
        {"Alt alone, nothing focused", false, {}, 1, false},
        {"Alt and Down in the combo box's edit window", true, {VK_DOWN}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLook look;
        CKTKCommandBarsCollection commandBars;
        KeyMenuSite site;
        OpenSite(look, commandBars, site);
        auto* pBar = new SiteTestBar(ktkBarTypeNormal, &commandBars);
        ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1));
        auto* pCombo = static_cast<CKTKControlComboBox*>(pBar->GetControls()->AddByType(ktkControlComboBox, 300));
        pCombo->SetDropDown(TRUE);
        pCombo->AddString(L"one");
        pCombo->SetRect(CRect(4, 4, 150, 26));
        if (c.bFocused)
            FocusAndSettle(pCombo->GetEditHwnd());
        const auto deliver = [&](UINT message, WPARAM wParam, LPARAM lParam) {
            DeliverKey(commandBars, message, wParam, lParam);
        };
        {
            const HeldKeys alt{VK_MENU};
            deliver(WM_SYSKEYDOWN, VK_MENU, kAltHeld);
            for (UINT nKey : c.keys) {
                deliver(WM_SYSKEYDOWN, nKey, kAltHeld);
                deliver(WM_SYSKEYUP, nKey, kAltHeld | kReleased);
            }
        }
        // Released alone, Alt comes as a system key; after another key, as
        // a plain one.
        deliver(c.keys.empty() ? WM_SYSKEYUP : WM_KEYUP, VK_MENU, kReleased);
        EXPECT_EQ(site.m_nKeyMenus, c.nKeyMenus);
        EXPECT_EQ(pCombo->GetPopuped() != FALSE, c.bListOpen);
        KTKGetMouseManager()->SendTrackLost();
        pBar->DestroyBar();
        pBar->InternalRelease();
        site.DestroyWindow();
    }
}

// Shift+F10 asks the focused window for its context menu. Its release is no
// F10 tapped alone, whichever key goes up first: the window's default
// procedure would enter the window menu for it (the menu bar leaves the
// menu key to the system while Shift is down), whose loop would take the
// next keys. F10 alone still enters it, also right after Shift+F10.
TEST(ContextMenuKeyTest, ShiftF10AsksForTheContextMenuAndEntersNoWindowMenu)
{
    constexpr LPARAM kReleased = static_cast<LPARAM>(0xC0000000u);
    enum class Press { F10Alone, ShiftReleasedLast, ShiftReleasedFirst };
    const struct {
        const char* name;
        std::vector<Press> presses;
        int nContextMenus;
        int nKeyMenus;
    } cases[] = {
        {"F10 alone", {Press::F10Alone}, 0, 1},
        {"Shift+F10, Shift released last", {Press::ShiftReleasedLast}, 1, 0},
        {"Shift+F10, Shift released first", {Press::ShiftReleasedFirst}, 1, 0},
        {"Shift+F10, then F10 alone", {Press::ShiftReleasedLast, Press::F10Alone}, 1, 1},
        {"Shift+F10 with Shift released first, then F10 alone", {Press::ShiftReleasedFirst, Press::F10Alone}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLook look;
        CKTKCommandBarsCollection commandBars;
        KeyMenuSite site;
        OpenSite(look, commandBars, site);
        site.m_bTakesShiftRelease = true;
        for (const Press press : c.presses) {
            if (press == Press::F10Alone) {
                DeliverKey(commandBars, WM_SYSKEYDOWN, VK_F10, 0);
                DeliverKey(commandBars, WM_SYSKEYUP, VK_F10, kReleased);
                continue;
            }
            {
                const HeldKeys shift{VK_SHIFT};
                DeliverKey(commandBars, WM_SYSKEYDOWN, VK_F10, 0);
                if (press == Press::ShiftReleasedLast)
                    DeliverKey(commandBars, WM_SYSKEYUP, VK_F10, kReleased);
            }
            DeliverKey(commandBars, WM_KEYUP, VK_SHIFT, kReleased);
            if (press == Press::ShiftReleasedFirst)
                DeliverKey(commandBars, WM_SYSKEYUP, VK_F10, kReleased);
        }
        EXPECT_EQ(site.m_nKeyboardContextMenus, c.nContextMenus);
        EXPECT_EQ(site.m_nKeyMenus, c.nKeyMenus);
        // Any release the default procedure hears ends the F10 press it
        // holds: none is left for the cases after.
        site.m_bTakesShiftRelease = false;
        DeliverKey(commandBars, WM_KEYUP, VK_SHIFT, kReleased);
        site.DestroyWindow();
    }
}

} // namespace
