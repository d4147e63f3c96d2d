// The accelerators of a site: keystrokes matched against key messages with
// the modifiers held, commands sent to the site, keystroke texts and the
// automatic shortcut texts of bar controls.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ShortcutManager.h"

namespace {

// Tests the accelerators in layers: the records themselves, the match of a single keystroke, whole
// messages translated for a site, and last the texts of keys and controls. The record, match and
// key text tests need no site and build a manager without a collection; the site tests go through
// the collection of their base fixture. Key messages do not carry the modifiers, which come from
// the thread's keyboard state, so tests that depend on modifiers set that state before translating
// and put it back afterwards.
constexpr BYTE kVirt = FVIRTKEY;

// Leaving out the second keystroke gives zeros there, which is how an entry of one key is told
// from a chord. Clearing the record first lets whole records be compared byte by byte.
KTK_SHORTCUTMANAGER_ACCEL Accel(DWORD cmd, BYTE fVirt, WORD key, BYTE fVirt2 = 0, WORD key2 = 0)
{
    KTK_SHORTCUTMANAGER_ACCEL accel = {};
    accel.cmd = cmd;
    accel.key[0] = {fVirt, 0, key};
    accel.key[1] = {fVirt2, 0, key2};
    return accel;
}

// Holds keys down in the thread's keyboard state (nothing else held).
class HeldKeys {
public:
    // The destructor puts back the state found here, so nested instances must end in reverse
    // order, as scopes do.
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256] = {};
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

MSG KeyMessage(HWND hWnd, UINT message, WPARAM key)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = key;
    return msg;
}

} // namespace

TEST(ShortcutRecordsTest, OlderRecordsConvertAndTheTableCopiesInOrder)
{
    CKTKShortcutManager manager(nullptr);
    // The fields of an ACCEL are flags, key and command, so the command comes last here but first
    // in the manager's own record.
    const ACCEL accels[] = {{FVIRTKEY | FCONTROL, 'O', 0xE101}, {0, 'x', 0xFFFF}};
    manager.SetAcceleratorsFromAccel(accels, 2);
    CKTKShortcutManagerAccelTable* pTable = manager.GetDefaultAccelTable();
    ASSERT_EQ(pTable->GetCount(), 2);
    // Two entries have the indexes 0 and 1; an index past either end gives null.
    EXPECT_EQ(pTable->GetAt(2), nullptr);
    EXPECT_EQ(pTable->GetAt(-1), nullptr);
    const KTK_SHORTCUTMANAGER_ACCEL& first = pTable->GetAt(0)->GetAccel();
    EXPECT_EQ(first.cmd, 0xE101u);
    EXPECT_EQ(first.key[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(first.key[0].key, 'O');
    EXPECT_EQ(first.key[1].fVirt, 0);
    EXPECT_EQ(first.key[1].key, 0);
    // The 16-bit command widens without sign.
    EXPECT_EQ(pTable->GetAt(1)->GetAccel().cmd, 0xFFFFu);

    // Setting records replaces the entries inside the same table object, so the pointer fetched
    // above remains usable.
    const KTK_SHORTCUTMANAGER_ACCEL records[] = {Accel(7, kVirt, VK_F2), Accel(8, kVirt | FCONTROL, 'K', kVirt, 'C')};
    manager.SetAccelerators(records, 2);
    // The copy is an array that the caller must delete; an empty table gives null and leaves
    // nothing to free.
    KTK_SHORTCUTMANAGER_ACCEL* pCopy = pTable->CopyAccelerators();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(memcmp(pCopy, records, sizeof(records)), 0);
    delete[] pCopy;
    pTable->RemoveAll();
    EXPECT_EQ(pTable->CopyAccelerators(), nullptr);
}

TEST(ShortcutMatchTest, KeystrokesMatchByKeyKindAndModifiers)
{
    struct Case {
        const char* name;
        std::vector<int> held;
        KTK_SHORTCUTMANAGER_KEYSTROKE keystroke;
        UINT message;
        WPARAM key;
        bool match;
    };
    // AltGr arrives as right Alt together with left Ctrl. The general Ctrl and Alt keys are down
    // here just as in the next list, so only the left and right keys can tell the two apart.
    const std::vector<int> altGr = {VK_RMENU, VK_MENU, VK_LCONTROL, VK_CONTROL};
    const std::vector<int> rightCtrlLeftAlt = {VK_RCONTROL, VK_CONTROL, VK_LMENU, VK_MENU};
    // A virtual-key entry needs its modifiers exactly as stored: plain F5 fails while Shift is
    // down. A character entry compares only Alt, because Shift and Ctrl have already gone into
    // producing the character.
    const Case cases[] = {
        {"AltGr is not Ctrl+Alt", altGr, {kVirt | FCONTROL | FALT, 0, 'Q'}, WM_KEYDOWN, 'Q', false},
        {"AltGr counts as no modifier", altGr, {kVirt, 0, 'Q'}, WM_KEYDOWN, 'Q', true},
        {"right Ctrl with left Alt is Ctrl+Alt", rightCtrlLeftAlt, {kVirt | FCONTROL | FALT, 0, 'Q'}, WM_SYSKEYDOWN,
         'Q', true},
        {"Shift must be as stored", {VK_SHIFT}, {kVirt, 0, VK_F5}, WM_KEYDOWN, VK_F5, false},
        {"other key", {}, {kVirt, 0, VK_F5}, WM_KEYDOWN, VK_F6, false},
        {"a key entry ignores characters", {}, {kVirt, 0, 'A'}, WM_CHAR, 'A', false},
        {"a character ignores key-downs", {}, {0, 0, 'a'}, WM_KEYDOWN, 'a', false},
        {"a character ignores Shift and Ctrl", {VK_SHIFT, VK_CONTROL}, {0, 0, 'a'}, WM_CHAR, 'a', true},
        {"a character needs its Alt state", {VK_MENU}, {0, 0, 'a'}, WM_SYSCHAR, 'a', false},
        {"with Alt stored", {VK_MENU}, {FALT, 0, 'a'}, WM_SYSCHAR, 'a', true},
        {"stored Alt, none held", {}, {FALT, 0, 'a'}, WM_CHAR, 'a', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BYTE state[256] = {};
        for (int key : c.held)
            state[key] = 0x80;
        // The state is saved and restored by hand because the held keys are a vector, which
        // HeldKeys does not accept.
        BYTE saved[256];
        ::GetKeyboardState(saved);
        ::SetKeyboardState(state);
        const MSG msg = KeyMessage(nullptr, c.message, c.key);
        EXPECT_EQ(CKTKShortcutManager::IsKeystrokeMatch(c.keystroke, CKTKShortcutManager::GetModifiers(), &msg) != 0,
                  c.match);
        ::SetKeyboardState(saved);
    }
}

class ShortcutSiteTest : public BarSiteTest {
protected:
    CKTKShortcutManager* Manager() { return commandBars.GetShortcutManager(); }
    // Gives the message straight to the manager without posting it, so the result tells whether
    // the key was consumed.
    BOOL Translate(UINT message, WPARAM key)
    {
        MSG msg = KeyMessage(site.m_hWnd, message, key);
        return Manager()->TranslateAccelerator(&msg);
    }
    // Replaces the whole table; the order of the list is the order in which entries are tried.
    void SetTable(std::initializer_list<KTK_SHORTCUTMANAGER_ACCEL> accels)
    {
        const std::vector<KTK_SHORTCUTMANAGER_ACCEL> records(accels);
        Manager()->SetAccelerators(records.data(), static_cast<int>(records.size()));
    }
};

TEST_F(ShortcutSiteTest, TheFirstMatchingEntrySendsItsCommandAndConsumesTheKey)
{
    // Ctrl+O is there twice, and only 301 may be sent. F9 has command 0, so it is consumed but
    // leaves no trace in the recorded commands.
    SetTable({Accel(301, kVirt | FCONTROL, 'O'), Accel(302, kVirt | FCONTROL, 'O'), Accel(0, kVirt, VK_F9),
              Accel(303, 0, 'q')});
    HeldKeys ctrl({VK_CONTROL});
    EXPECT_TRUE(Translate(WM_KEYDOWN, 'O'));
    EXPECT_FALSE(Translate(WM_KEYDOWN, 'P'));
    // Not a translated message kind.
    EXPECT_FALSE(Translate(WM_KEYUP, 'O'));
    // Command 0 eats its key.
    EXPECT_FALSE(Translate(WM_KEYDOWN, VK_F9));
    {
        // The F9 entry has no Ctrl and failed above while Ctrl was down, so everything is released
        // for this block. Ctrl is down again after the closing brace.
        HeldKeys none({});
        EXPECT_TRUE(Translate(WM_KEYDOWN, VK_F9));
        EXPECT_TRUE(Translate(WM_CHAR, 'q'));
    }
    EXPECT_EQ(site.m_commands, (std::vector<UINT>{301, 303}));
}

TEST_F(ShortcutSiteTest, KeysPassOrAreEatenWhileTheSiteCannotRunCommands)
{
    SetTable({Accel(310, kVirt, VK_F4)});
    HeldKeys none({});
    struct Case {
        const char* name;
        std::function<void()> enter;
        std::function<void()> leave;
        BOOL consumed;
    };
    // FALSE means the key is left for the window, TRUE that it is swallowed; in neither case may a
    // command be sent.
    const Case cases[] = {
        {"customize mode", [&] { commandBars.SetCustomizeMode(TRUE); }, [&] { commandBars.SetCustomizeMode(FALSE); },
         FALSE},
        {"bars hidden", [&] { commandBars.HideCommandBars(TRUE); }, [&] { commandBars.HideCommandBars(FALSE); }, FALSE},
        {"site disabled", [&] { site.EnableWindow(FALSE); }, [&] { site.EnableWindow(TRUE); }, TRUE},
        {"capture held, when keys are then ignored",
         [&] {
             // Holding the capture blocks keys only while this switch is on, so it is set on entry
             // and cleared again on leaving.
             Manager()->SetDisableOnCapture(TRUE);
             bar.SetCapture();
         },
         [&] {
             ::ReleaseCapture();
             Manager()->SetDisableOnCapture(FALSE);
         },
         TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        EXPECT_EQ(Translate(WM_KEYDOWN, VK_F4), c.consumed);
        c.leave();
        EXPECT_TRUE(site.m_commands.empty());
    }
    EXPECT_EQ(Manager()->GetSuspendCount(), 0);
    // The same key works once every state has been left, which shows that none of them lingers and
    // that the entry itself was sound.
    EXPECT_TRUE(Translate(WM_KEYDOWN, VK_F4));
    EXPECT_EQ(site.m_commands, std::vector<UINT>{310});
}

TEST_F(ShortcutSiteTest, PreTranslationHandsUntakenKeysToTheAccelerators)
{
    SetTable({Accel(320, kVirt | FALT, VK_F4), Accel(321, kVirt, VK_DELETE)});
    MSG msg = KeyMessage(site.m_hWnd, WM_KEYDOWN, VK_DELETE);
    EXPECT_TRUE(commandBars.PreTranslateFrameMessage(&msg));
    HeldKeys alt({VK_MENU});
    msg = KeyMessage(site.m_hWnd, WM_SYSKEYDOWN, VK_F4);
    // Bit 29 of lParam is the context code, which Windows sets in a key message while Alt is down.
    msg.lParam = 1 << 29;
    EXPECT_TRUE(commandBars.PreTranslateFrameMessage(&msg));
    msg = KeyMessage(site.m_hWnd, WM_SYSKEYUP, VK_F4);
    EXPECT_FALSE(commandBars.PreTranslateFrameMessage(&msg));
    // The commands follow the order of the keys, not that of the table, and the key-up adds no
    // second 320.
    EXPECT_EQ(site.m_commands, (std::vector<UINT>{321, 320}));
}

TEST(ShortcutTextTest, KeystrokesReadAsModifierAndKeyNames)
{
    CKTKShortcutManager manager(nullptr);
    // The expected texts are put together from these names, so the test holds whatever language
    // the keyboard layout names its keys in.
    const CString ctrl = manager.GetKeyName(VK_CONTROL);
    const CString shift = manager.GetKeyName(VK_SHIFT);
    const CString alt = manager.GetKeyName(VK_MENU);
    const CString win = manager.GetKeyName(VK_LWIN);
    for (const CString& name : {ctrl, shift, alt, win})
        EXPECT_FALSE(name.IsEmpty());
    struct Case {
        BYTE fVirt;
        WORD key;
        CString text;
    };
    // Without FVIRTKEY the key is a character. Code 1 with FNOINVERT reads as Ctrl+A, since 1 +
    // 0x40 is the code of A, but with no flags it stays as it is. Code 27 lies past the 26
    // letters, so nothing follows "Shift+". Virtual key 3 drops its Ctrl, and key 0 gives the
    // modifiers with no plus sign at the end.
    const Case cases[] = {
        {FNOINVERT, 1, ctrl + L"+A"},
        {0, 1, L"\x01"},
        {0, 'k', L"k"},
        {FSHIFT, 27, shift + L"+"},
        {FCONTROL | FVIRTKEY, 3, manager.GetKeyName(3)},
        {FCONTROL | FSHIFT | FVIRTKEY, 0, ctrl + L"+" + shift},
        {FCONTROL | FALT | FVIRTKEY, VK_F5, ctrl + L"+" + alt + L"+" + manager.GetKeyName(VK_F5)},
        {KTK_FWINKEY | FVIRTKEY, 'E', win + L"+" + manager.GetKeyName('E')},
    };
    for (const Case& c : cases) {
        const KTK_SHORTCUTMANAGER_ACCEL accel = Accel(1, c.fVirt, c.key);
        // Old content that must be gone afterwards, as Format replaces the text and does not
        // append to it.
        CString text = L"old";
        CKTKShortcutManager::CKeyHelper(&accel, &manager).Format(text, accel.key[0]);
        EXPECT_EQ(text, c.text) << "flags " << int(c.fVirt) << " key " << c.key;
    }
    EXPECT_EQ(manager.GetKeyName('E'), L"E");
    EXPECT_EQ(manager.GetKeyName(VK_F5), L"F5");
    // A code with no name falls back to its value in hexadecimal.
    EXPECT_EQ(manager.GetKeyNameFromMap(0xE8), L"0xe8");

    // A key helper without a manager names nothing.
    const KTK_SHORTCUTMANAGER_ACCEL accel = Accel(1, FCONTROL | FVIRTKEY, 'E');
    CString text;
    CKTKShortcutManager::CKeyHelper(&accel, nullptr).Format(text, accel.key[0]);
    EXPECT_EQ(text, L"");
}

TEST(ShortcutTextTest, ACommandReadsAsItsFirstEntryAChordAsBothKeys)
{
    CKTKShortcutManager manager(nullptr);
    // Command 6 has two entries, F3 and Shift+F3, and the first in the table gives the text.
    const KTK_SHORTCUTMANAGER_ACCEL records[] = {Accel(5, kVirt | FCONTROL, 'K', kVirt, 'C'), Accel(6, kVirt, VK_F3),
                                                 Accel(6, kVirt | FSHIFT, VK_F3)};
    manager.SetAccelerators(records, 3);
    const CString ctrl = manager.GetKeyName(VK_CONTROL);
    CString text;
    EXPECT_TRUE(manager.FindShortcutText(5, text));
    EXPECT_EQ(text, ctrl + L"+K, C");
    EXPECT_TRUE(manager.FindShortcutText(6, text));
    EXPECT_EQ(text, L"F3");
    // The text still holds "F3" from the call before, so this also shows that a failed search
    // clears it.
    EXPECT_FALSE(manager.FindShortcutText(7, text));
    EXPECT_EQ(text, L"");
}

TEST_F(ShortcutSiteTest, ControlsShowTheShortcutsOfTheirCommands)
{
    SetTable({Accel(401, kVirt, VK_F2)});
    CKTKControl* pMapped = AddButton(401, L"Rename");
    // What follows the tab in a caption is the control's own shortcut text.
    CKTKControl* pUnmapped = AddButton(402, L"Open\tCtrl+O");
    CKTKControl* pHidden = AddButton(401, L"Hidden");
    pHidden->SetVisible(FALSE);
    CKTKCommandBarsOptions* pOptions = commandBars.GetCommandBarsOptions();

    pOptions->bAutoUpdateShortcuts = FALSE;
    bar.UpdateShortcutTexts();
    EXPECT_EQ(pMapped->GetShortcutText(), L"");
    EXPECT_EQ(pUnmapped->GetShortcutText(), L"Ctrl+O");

    // Automatic texts take the place of those in captions even where the table has nothing:
    // command 402 loses its Ctrl+O. The hidden button shares command 401 but gets no text.
    pOptions->bAutoUpdateShortcuts = TRUE;
    bar.UpdateShortcutTexts();
    EXPECT_EQ(pMapped->GetShortcutText(), L"F2");
    EXPECT_EQ(pUnmapped->GetShortcutText(), L"");
    EXPECT_EQ(pHidden->GetShortcutText(), L"");

    // A context menu (a popup of no bar) shows them only when asked to.
    CKTKPopupBar* pMenu = CKTKPopupBar::CreatePopupBar(&commandBars);
    CKTKControl* pItem = pMenu->GetControls()->AddByType(ktkControlButton, 401);
    // An old automatic text, to show that an update overwrites it.
    pItem->SetShortcutTextAuto(L"stale");
    pMenu->UpdateShortcutTexts();
    EXPECT_EQ(pItem->GetShortcutText(), L"F2");
    pOptions->bShowContextMenuAccelerators = FALSE;
    pMenu->UpdateShortcutTexts();
    EXPECT_EQ(pItem->GetShortcutText(), L"");
    pMenu->InternalRelease();
}

TEST_F(ShortcutSiteTest, TheChildsSystemMenuKeepsItsOwnShortcutTexts)
{
    // The table gives the close command Alt+F4. The child's menu must still show the Ctrl+F4 of
    // its caption, because the two keys close different windows.
    SetTable({Accel(SC_CLOSE, kVirt | FALT, VK_F4)});
    auto* pSysMenu = new CKTKMenuBar::CControlMDISysMenuPopup(&commandBars);
    CKTKCommandBar* pSysBar = pSysMenu->GetCommandBar();
    CKTKControl* pClose = pSysBar->GetControls()->AddByType(ktkControlButton, SC_CLOSE);
    pClose->SetCaption(L"Close\tCtrl+F4");
    pSysBar->UpdateShortcutTexts();
    EXPECT_EQ(pClose->GetShortcutText(), L"Ctrl+F4");
    pSysMenu->InternalRelease();
}
