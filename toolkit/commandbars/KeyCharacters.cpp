/*
 * Decides whether a key stands for a character and finds the mnemonic in a caption.
 * KTKIsKeyForCharacter tries the keypad digits and the key code itself before it asks each
 * installed layout, unshifted state first and Shift second.
 */
#include "toolkit/commandbars/KeyCharacters.h"

#include <vector>

WCHAR KTKCharUpper(WCHAR ch)
{
    WCHAR text[2] = {ch, 0};
    ::CharUpperW(text);
    return text[0];
}

namespace {

// The one character the key types on the layout with the given keyboard
// state, else 0.
WCHAR TypedCharacter(UINT nKey, const BYTE* pState, HKL hLayout)
{
    WCHAR typed[4] = {};
    const UINT nScan = ::MapVirtualKeyExW(nKey, MAPVK_VK_TO_VSC, hLayout);
    // Flag 4 keeps a dead key from changing the layout's pending state.
    const int nTyped = ::ToUnicodeEx(nKey, nScan, pState, typed, 4, 4, hLayout);
    // A dead key gives a negative count and a ligature more than one; neither counts as a match.
    return nTyped == 1 ? typed[0] : 0;
}

} // namespace

BOOL KTKIsKeyForCharacter(WCHAR ch, UINT nKey)
{
    // '5' is 53 and VK_NUMPAD5 is 101, which is 53 + 48.
    if (nKey >= VK_NUMPAD0 && nKey <= VK_NUMPAD9)
        return nKey == static_cast<UINT>(ch) + 48;
    // Must precede the code comparison: VK_F5 is 0x74, the code of 't', but types no character.
    if ((::MapVirtualKeyW(nKey, MAPVK_VK_TO_CHAR) & 0xFFFF) == 0)
        return FALSE;
    const WCHAR chUpper = KTKCharUpper(ch);
    const UINT nLow = nKey & 0xFF;
    if (nLow == ch || nLow == chUpper)
        return TRUE;

    const int nLayouts = ::GetKeyboardLayoutList(0, nullptr);
    if (nLayouts <= 0)
        return FALSE;
    std::vector<HKL> layouts(static_cast<size_t>(nLayouts));
    ::GetKeyboardLayoutList(nLayouts, layouts.data());
    BYTE state[256] = {};
    if (!::GetKeyboardState(state))
        return FALSE;
    for (HKL hLayout : layouts) {
        WCHAR typed = TypedCharacter(nKey, state, hLayout);
        if (typed && (typed == ch || typed == chUpper))
            return TRUE;
        const BYTE nShift = state[VK_SHIFT];
        // The high bit marks Shift as down. The old value returns before the next layout is tried.
        state[VK_SHIFT] = 0x81;
        typed = TypedCharacter(nKey, state, hLayout);
        state[VK_SHIFT] = nShift;
        if (typed && (typed == ch || typed == chUpper))
            return TRUE;
    }
    return FALSE;
}

int KTKFindMnemonicPos(const CString& strText)
{
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; i++) {
        if (strText[i] != L'&')
            continue;
        // In "Q&&A &Now" the pair at 1 and 2 is skipped and 5 is returned.
        if (i + 1 < nLength && strText[i + 1] == L'&') {
            i++;
            continue;
        }
        return i;
    }
    return -1;
}

WCHAR KTKGetMnemonicChar(const CString& strCaption, BOOL& bExplicit)
{
    const int nPos = KTKFindMnemonicPos(strCaption);
    // A '&' at the very end marks nothing: "Save&" gives 'S' with bExplicit FALSE.
    bExplicit = nPos != -1 && nPos + 1 < strCaption.GetLength();
    if (bExplicit)
        return strCaption[nPos + 1];
    return strCaption.IsEmpty() ? 0 : strCaption[0];
}
