// Shortcut texts: keystrokes named with the keyboard layout's key names,
// and fixed names for the keys a layout leaves unnamed.

#include "toolkit/commandbars/ShortcutManager.h"

namespace {

// The value of VK_CANCEL, the virtual key Windows reports for Ctrl+Break.
constexpr WORD kCtrlBreakKey = 3;
constexpr WORD kEscapeCharacter = 27;
constexpr WORD kTabCharacter = 9;

struct KeyName {
    UINT nKey;
    LPCTSTR lpszName;
};

// Used when the layout gives no name, or alone when a helper does not use the manager's names.
// Both Windows keys read the same.
const KeyName kFixedKeyNames[] = {
    {VK_CONTROL, L"Ctrl"},
    {VK_SHIFT, L"Shift"},
    {VK_MENU, L"Alt"},
    {VK_LWIN, L"Win"},
    {VK_RWIN, L"Win"},
    {VK_APPS, L"Application"},
    {VK_CANCEL, L"Break"},
    {VK_PAUSE, L"Pause"},
    {VK_SNAPSHOT, L"Print Screen"},
    {VK_BROWSER_BACK, L"Browser Back"},
    {VK_BROWSER_FORWARD, L"Browser Forward"},
    {VK_BROWSER_REFRESH, L"Browser Refresh"},
    {VK_BROWSER_STOP, L"Browser Stop"},
    {VK_BROWSER_SEARCH, L"Browser Search"},
    {VK_BROWSER_FAVORITES, L"Browser Favorites"},
    {VK_BROWSER_HOME, L"Browser Home"},
    {VK_VOLUME_MUTE, L"Volume Mute"},
    {VK_VOLUME_DOWN, L"Volume Down"},
    {VK_VOLUME_UP, L"Volume Up"},
    {VK_MEDIA_NEXT_TRACK, L"Next Track"},
    {VK_MEDIA_PREV_TRACK, L"Previous Track"},
    {VK_MEDIA_STOP, L"Stop Media"},
    {VK_MEDIA_PLAY_PAUSE, L"Play/Pause Media"},
    {VK_LAUNCH_MAIL, L"Start Mail"},
    {VK_LAUNCH_MEDIA_SELECT, L"Select Media"},
    {VK_LAUNCH_APP1, L"Start Application 1"},
    {VK_LAUNCH_APP2, L"Start Application 2"},
};

// Keys whose scan code carries the extended prefix: without it the layout
// names the keypad key of the same scan code.
BOOL IsExtendedKey(UINT nKey)
{
    switch (nKey) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return TRUE;
    default:
        return FALSE;
    }
}

CString SystemKeyName(UINT nKey)
{
    // Zero means the layout has no scan code for the key; the empty result sends GetKeyName to the
    // fixed names.
    const UINT nScan = ::MapVirtualKeyW(nKey, MAPVK_VK_TO_VSC);
    if (nScan == 0)
        return CString();
    // GetKeyNameText expects the lParam of a key message: scan code from bit 16, extended flag in
    // bit 24. VK_DELETE has scan code 0x53, so it passes 0x1530000; without the flag that code
    // names the keypad's decimal key.
    LONG lParam = static_cast<LONG>(nScan << 16);
    if (IsExtendedKey(nKey))
        lParam |= 1 << 24;
    wchar_t name[64] = {};
    if (::GetKeyNameTextW(lParam, name, static_cast<int>(std::size(name))) <= 0)
        return CString();
    return CString(name);
}

} // namespace

// Has to run before names are looked up, or the keys of the table read as hexadecimal codes.
void CKTKShortcutManager::InitKeyNames()
{
    for (const KeyName& name : kFixedKeyNames)
        m_mapKeyNames.SetAt(name.nKey, name.lpszName);
}

CString CKTKShortcutManager::GetKeyNameFromMap(UINT nKey) const
{
    CString strName;
    // A key without an entry still gets a text: VK_F13, which is 124, reads "0x7c".
    if (!m_mapKeyNames.Lookup(nKey, strName))
        strName.Format(L"0x%x", nKey);
    return strName;
}

CString CKTKShortcutManager::GetKeyName(UINT nKey) const
{
    // The layout's name wins, so the texts follow the user's keyboard; the map only fills gaps.
    const CString strName = SystemKeyName(nKey);
    return strName.IsEmpty() ? GetKeyNameFromMap(nKey) : strName;
}

void CKTKShortcutManager::CKeyHelper::AddKeyName(CString& strText, UINT nKey, BOOL bLast) const
{
    if (!m_pManager)
        return;
    // Without the manager's names only the map is asked, so a letter key that has no entry there
    // shows its code, 'S' as "0x53".
    const CString strName = m_bUseManagerNames ? m_pManager->GetKeyName(nKey) : m_pManager->GetKeyNameFromMap(nKey);
    // Returning here also keeps a lone "+" out of the text.
    if (strName.IsEmpty())
        return;
    strText += strName;
    if (!bLast)
        strText += L'+';
}

void CKTKShortcutManager::CKeyHelper::Format(CString& strText, const KTK_SHORTCUTMANAGER_KEYSTROKE& keystroke) const
{
    strText.Empty();
    // Ctrl+Break reads as Break alone.
    if (keystroke.key != kCtrlBreakKey) {
        // The modifiers come in a fixed order, each leaving a "+" behind it: Ctrl and Shift give
        // "Ctrl+Shift+", and the key completes it.
        if (keystroke.fVirt & FCONTROL)
            AddKeyName(strText, VK_CONTROL, FALSE);
        if (keystroke.fVirt & FSHIFT)
            AddKeyName(strText, VK_SHIFT, FALSE);
        if (keystroke.fVirt & FALT)
            AddKeyName(strText, VK_MENU, FALSE);
        if (keystroke.fVirt & KTK_FWINKEY)
            AddKeyName(strText, VK_LWIN, FALSE);
    }
    if (keystroke.key == 0) {
        // Modifiers alone: no key after the last "+".
        if (!strText.IsEmpty())
            strText.Delete(strText.GetLength() - 1);
    } else if (keystroke.fVirt & FVIRTKEY) {
        // Last part of the text, so no "+" follows.
        AddKeyName(strText, keystroke.key, TRUE);
    } else if (keystroke.key >= 1 && keystroke.key <= 26 && keystroke.fVirt == FNOINVERT) {
        // A control character typed as Ctrl and its letter.
        AddKeyName(strText, VK_CONTROL, FALSE);
        // Key 19 becomes 19 + 64 = 83, 'S', and reads "Ctrl+S". The flags must equal FNOINVERT
        // exactly; with a modifier flag set the character goes to the branch below.
        strText += static_cast<wchar_t>(keystroke.key + 64);
    } else if (keystroke.key != kEscapeCharacter && keystroke.key != kTabCharacter) {
        // Any other character stands for itself. Escape and Tab have no visible form and add
        // nothing.
        strText += static_cast<wchar_t>(keystroke.key);
    }
}

BOOL CKTKShortcutManager::FindShortcutText(UINT nCommand, CString& strText)
{
    // Emptied first, so a FALSE result leaves no old text behind.
    strText.Empty();
    const CKTKShortcutManagerAccelTable* pTable = GetAccelTable();
    if (!pTable)
        return FALSE;
    for (int i = 0; i < pTable->GetCount(); i++) {
        const KTK_SHORTCUTMANAGER_ACCEL& accel = pTable->GetAt(i)->GetAccel();
        // The first entry for the command gives the text; later shortcuts for it are not shown.
        if (accel.cmd != nCommand)
            continue;
        const CKeyHelper helper(&accel, this);
        helper.Format(strText, accel.key[0]);
        // A zero key means a shortcut of one keystroke. The second goes into its own string
        // because Format empties the one it gets; together they read like "Ctrl+K, Ctrl+C".
        if (accel.key[1].key != 0) {
            CString strSecond;
            helper.Format(strSecond, accel.key[1]);
            strText += L", " + strSecond;
        }
        return TRUE;
    }
    return FALSE;
}
