#pragma once
// CKTKCommandBarsOptions: the options record of a command-bar collection
// that bars, popups, controls and the paint manager read: menu behaviour,
// tool-tip and icon settings, keyboard-cue rules and the command-id sets
// behind intelligent menus.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/GeometryTypes.h"

class CKTKCommandBarsCollection;
class CKTKPropExchange;

// A set of command ids (each mapped to TRUE).
using CKTKCommandSet = CMap<UINT, UINT, BOOL, BOOL>;

// Exchanges a set of ids: one serialised value where the exchange stores
// binary values, else a section of that name with "Count" and "Item%i".
// Loading empties the set first.
BOOL PX_CommandSet(CKTKPropExchange* pPX, LPCTSTR pszPropName, CKTKCommandSet& set);

class CKTKCommandBarsOptions : public CCmdTarget {
public:
    explicit CKTKCommandBarsOptions(CKTKCommandBarsCollection* pCommandBars = nullptr);

    CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }

    // Loads or stores the options; with bUserOptionsOnly only the schema,
    // the five menu and tip flags, the used commands and the animation.
    // Older schemas lack the later values, which then keep theirs.
    void DoPropExchange(CKTKPropExchange* pPX, BOOL bUserOptionsOnly = FALSE);
    // Stores the value and applies it to the collection's underlines: 0
    // shown, 1 hidden, 2 hidden until Alt when the system hides them.
    void SetKeyboardCuesShow(DWORD nShow);

    // Stored in the profile.
    BOOL bAlwaysShowFullMenus = TRUE;
    BOOL bShowFullAfterDelay = TRUE;
    BOOL bToolBarScreenTips = TRUE;
    BOOL bToolBarAccelTips = FALSE;
    BOOL bLargeIcons = FALSE;
    BOOL bSyncFloatingBars = TRUE;
    BOOL bShowExpandButtonAlways = TRUE;
    BOOL bDblClickFloat = FALSE;
    BOOL bShowTextBelowIcons = FALSE;
    BOOL bAltDragCustomization = TRUE;
    BOOL bAutoHideUnusedPopups = TRUE;
    DWORD nAnimationType = 0;
    // Bit word: 2 switches mnemonics off, 1 lets any visible bar answer a
    // mnemonic, 4 forbids first-letter matches.
    DWORD nKeyboardCuesUse = 1;
    // 0 underlines always shown, 1 never, 2 as the system says.
    DWORD nKeyboardCuesShow = 0;
    // (0, 0): automatic.
    CSize szIcons{0, 0};
    CSize szLargeIcons{0, 0};
    CSize szPopupIcons{0, 0};
    CKTKCommandSet mapUsedCommands;
    CKTKCommandSet mapHiddenCommands;

    // Not stored.
    BOOL bDirty = FALSE;
    BOOL bShowControlDescriptions = TRUE;
    BOOL bUseNumpadMnemonics = FALSE;
    BOOL bDisableCommandIfNoHandler = TRUE;
    BOOL bShowKeyboardTips = FALSE;
    BOOL bShowPopupBarToolTips = FALSE;
    BOOL bAutoUpdateShortcuts = TRUE;
    BOOL bShowContextMenuAccelerators = TRUE;
    // Popup windows keep the screen under them (CS_SAVEBITS).
    BOOL bPopupSaveBits = TRUE;
    // Popups too tall for the screen may open further columns.
    BOOL bPopupColumns = FALSE;

protected:
    // The system's setting: underlines shown at all times.
    virtual BOOL IsSystemKeyboardCuesShown() const;

private:
    CKTKCommandBarsCollection* m_pCommandBars;
};
