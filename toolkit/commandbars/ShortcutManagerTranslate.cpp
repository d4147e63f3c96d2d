// Key messages of the site turned into commands, and the modal wait for a
// chord's second key.

#include "toolkit/commandbars/ShortcutManager.h"

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

BOOL IsKeyDownMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

BOOL IsTranslatedMessage(UINT message)
{
    return IsKeyDownMessage(message) || message == WM_CHAR || message == WM_SYSCHAR;
}

// Messages after which the chord is given up: the user turned elsewhere.
BOOL EndsChord(UINT message)
{
    switch (message) {
    case WM_COMMAND:
    case WM_ACTIVATE:
    case WM_LBUTTONDOWN:
    case WM_NCACTIVATE:
    case WM_CLOSE:
    case WM_SYSCOMMAND:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsKeyDown(int nKey)
{
    // The high bit marks a key that is down, which makes the SHORT negative. GetKeyState answers
    // for the moment of the message being handled, not for the keyboard as it is now.
    return ::GetKeyState(nKey) < 0;
}

CFrameWnd* FrameOf(HWND hWnd)
{
    // The handle is checked first because the site may be destroyed during a chord.
    // FromHandlePermanent makes no temporary wrapper, so a window without an object of its own
    // gives null.
    CWnd* pWnd = ::IsWindow(hWnd) ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : nullptr;
}

} // namespace

BYTE CKTKShortcutManager::GetModifiers()
{
    // AltGr arrives as right Alt with a left Ctrl of the system's own:
    // neither counts then, only the other Ctrl and Alt keys do.
    const BOOL bAltGr = IsKeyDown(VK_RMENU) && IsKeyDown(VK_LCONTROL);
    BYTE nModifiers = 0;
    if (IsKeyDown(bAltGr ? VK_RCONTROL : VK_CONTROL))
        nModifiers |= FCONTROL;
    if (IsKeyDown(bAltGr ? VK_LMENU : VK_MENU))
        nModifiers |= FALT;
    if (IsKeyDown(VK_SHIFT))
        nModifiers |= FSHIFT;
    return nModifiers;
}

// A virtual-key entry matches only key-down messages, a character entry only WM_CHAR and
// WM_SYSCHAR. An entry for S with FVIRTKEY and FCONTROL matches WM_KEYDOWN with Ctrl held, but not
// with Ctrl and Shift held.
BOOL CKTKShortcutManager::IsKeystrokeMatch(const KTK_SHORTCUTMANAGER_KEYSTROKE& keystroke, BYTE nModifiers,
                                           const MSG* pMsg)
{
    if (keystroke.key != pMsg->wParam)
        return FALSE;
    const BOOL bKeyDown = IsKeyDownMessage(pMsg->message);
    if (((keystroke.fVirt & FVIRTKEY) != 0) != bKeyDown)
        return FALSE;
    // A character carries Shift and Ctrl in itself; only Alt tells apart.
    constexpr BYTE kShiftCtrl = FSHIFT | FCONTROL;
    if (bKeyDown && (keystroke.fVirt & kShiftCtrl) != (nModifiers & kShiftCtrl))
        return FALSE;
    return (keystroke.fVirt & FALT) == (nModifiers & FALT);
}

// TRUE means the message is used up and must not be translated or dispatched further.
BOOL CKTKShortcutManager::TranslateAccelerator(MSG* pMsg)
{
    if (!m_pCommandBars || m_pCommandBars->IsCustomizeMode() || m_nSuspended > 0)
        return FALSE;
    CKTKShortcutManagerAccelTable* pTable = GetAccelTable();
    if (!pTable || pTable->GetCount() == 0 || !IsTranslatedMessage(pMsg->message))
        return FALSE;

    const BYTE nModifiers = GetModifiers();
    const KTK_SHORTCUTMANAGER_ACCEL* pMatch = nullptr;
    // The first entry in table order wins. For a chord this is just one of the entries sharing the
    // first keystroke; RunChordLoop searches the others.
    for (int i = 0; i < pTable->GetCount() && !pMatch; i++) {
        const KTK_SHORTCUTMANAGER_ACCEL& accel = pTable->GetAt(i)->GetAccel();
        if (IsKeystrokeMatch(accel.key[0], nModifiers, pMsg))
            pMatch = &accel;
    }
    if (!pMatch)
        return FALSE;

    // From here on the keystroke belongs to the table, so it is swallowed even when no command can
    // be sent, rather than reaching the focused window as ordinary input.
    CWnd* pSite = m_pCommandBars->GetSite();
    const HWND hSite = pSite ? pSite->GetSafeHwnd() : nullptr;
    if (!hSite || !::IsWindowEnabled(hSite) || (m_bDisableOnCapture && ::GetCapture()) || ::IsIconic(hSite) ||
        pMatch->cmd == 0)
        return TRUE;

    // The command is copied because the chord loop dispatches messages: afterwards the table
    // entry, and even this manager, may be gone. Only locals are used after the call.
    UINT nCommand = pMatch->cmd;
    if (pMatch->key[1].key != 0 && !RunChordLoop(hSite, *pMatch, nCommand))
        return TRUE;
    if (nCommand != 0 && ::IsWindow(hSite))
        ::SendMessage(hSite, WM_COMMAND, nCommand, 0);
    return TRUE;
}

// Returns TRUE with nCommand set when a second key completes a chord; otherwise FALSE, with
// nCommand unchanged.
BOOL CKTKShortcutManager::RunChordLoop(HWND hSite, const KTK_SHORTCUTMANAGER_ACCEL& first, UINT& nCommand)
{
    // The first keystroke, copied: the table may change while messages are
    // dispatched.
    const KTK_SHORTCUTMANAGER_KEYSTROKE keystroke = first.key[0];
    if (CFrameWnd* pFrame = FrameOf(hSite)) {
        CString strKey;
        CKeyHelper(&first, this).Format(strKey, keystroke);
        CString strPrompt;
        strPrompt.Format(KTKGetResourceManager()->LoadString(kChordPromptId), static_cast<LPCTSTR>(strKey));
        pFrame->SetMessageText(strPrompt);
    }

    // The site's messages may end with the collection, and this manager
    // with it: it stays alive until the wait is over.
    InternalAddRef();
    // Makes TranslateAccelerator return FALSE while the wait runs, so a dispatched message can't
    // start a second chord inside this one.
    m_nSuspended++;
    ::SetCapture(hSite);
    BOOL bChosen = FALSE;
    CKTKCaptureMessagePump pump(hSite, ktkCaptureHandleSystemKeys);
    pump.Run([&](const MSG& msg) {
        if (IsKeyDownMessage(msg.message)) {
            // Modifiers send key-down messages of their own. Pressing Ctrl on the way to Ctrl+C
            // must not count as the second key, so the wait goes on.
            if (msg.wParam == VK_SHIFT || msg.wParam == VK_CONTROL || msg.wParam == VK_MENU)
                return ktkCaptureHandled;
            const BYTE nModifiers = GetModifiers();
            // The table is fetched anew for each key, since a message dispatched earlier in the
            // wait may have changed it.
            const CKTKShortcutManagerAccelTable* pTable = GetAccelTable();
            for (int i = 0; pTable && i < pTable->GetCount() && !bChosen; i++) {
                const KTK_SHORTCUTMANAGER_ACCEL& accel = pTable->GetAt(i)->GetAccel();
                // All chords with the same first keystroke compete here: after Ctrl+K, both
                // Ctrl+K, C and Ctrl+K, U can be completed, whichever entry started the wait.
                if (accel.key[0].fVirt == keystroke.fVirt && accel.key[0].key == keystroke.key &&
                    accel.key[1].key != 0 && IsKeystrokeMatch(accel.key[1], nModifiers, &msg)) {
                    nCommand = accel.cmd;
                    bChosen = TRUE;
                }
            }
            if (!bChosen)
                BeepUnmatchedKey();
            return ktkCaptureEnd;
        }
        ::DispatchMessageW(&msg);
        // The message is dispatched before the wait ends, so the click that gives up the chord
        // still reaches its window.
        return EndsChord(msg.message) ? ktkCaptureEnd : ktkCaptureHandled;
    });
    // Another window may have taken the capture during the wait, and that one must keep it.
    if (::GetCapture() == hSite)
        ::ReleaseCapture();
    pump.RepostQuit();
    m_nSuspended--;
    // The frame is looked up again because the site may have been destroyed meanwhile.
    if (CFrameWnd* pFrame = FrameOf(hSite))
        pFrame->SetMessageText(0U);
    // This may delete the manager, so no member may be touched after it; the result is a local.
    InternalRelease();
    return bChosen;
}
