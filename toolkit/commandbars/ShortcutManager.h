#pragma once
// CKTKShortcutManager: turns the site's key messages into commands through
// an accelerator table whose entries may take two keystrokes (a chord such
// as Ctrl+K, C), names keystrokes for shortcut texts and keeps the table in
// the application profile.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/CollectionsArray.h"
#include "framework/CollectionsMap.h"
#include "framework/String.h"

class CKTKCommandBarsCollection;
class CKTKShortcutManager;

// The Win key in a keystroke's flag byte (beside FVIRTKEY, FNOINVERT,
// FSHIFT, FCONTROL and FALT).
constexpr BYTE KTK_FWINKEY = 0x20;

#pragma pack(push, 1)
// One keystroke: the flag byte and the key (a virtual-key code with
// FVIRTKEY, else a character); key 0 is no keystroke.
struct KTK_SHORTCUTMANAGER_KEYSTROKE {
    BYTE fVirt;
    BYTE reserved;
    WORD key;
};

// One accelerator as held and stored (little-endian): the command, then
// the first and the second keystroke.
struct KTK_SHORTCUTMANAGER_ACCEL {
    DWORD cmd;
    KTK_SHORTCUTMANAGER_KEYSTROKE key[2];
};
#pragma pack(pop)

static_assert(sizeof(KTK_SHORTCUTMANAGER_KEYSTROKE) == 4);
static_assert(sizeof(KTK_SHORTCUTMANAGER_ACCEL) == 12, "the stored accelerator record is 12 bytes");
static_assert(sizeof(ACCEL) == 6, "the older stored record is the 6-byte ACCEL");
static_assert(offsetof(ACCEL, key) == 2 && offsetof(ACCEL, cmd) == 4);

// An accelerator record built from an ACCEL: its flag byte and key, the
// command widened, no second keystroke.
KTK_SHORTCUTMANAGER_ACCEL KTKAccelFromACCEL(const ACCEL& accel);

// One entry of an accelerator table (reference counted).
class CKTKShortcutManagerAccel : public CCmdTarget {
public:
    CKTKShortcutManagerAccel(CKTKShortcutManager* pManager, const KTK_SHORTCUTMANAGER_ACCEL& accel)
        : m_pManager(pManager)
        , m_accel(accel)
    {
    }

    CKTKShortcutManager* GetManager() const { return m_pManager; }
    const KTK_SHORTCUTMANAGER_ACCEL& GetAccel() const { return m_accel; }

private:
    CKTKShortcutManager* m_pManager;
    KTK_SHORTCUTMANAGER_ACCEL m_accel;
};

// The entries of an accelerator table, in order; each holds one reference.
class CKTKShortcutManagerAccelTable {
public:
    explicit CKTKShortcutManagerAccelTable(CKTKShortcutManager* pManager)
        : m_pManager(pManager)
    {
    }
    ~CKTKShortcutManagerAccelTable() { RemoveAll(); }
    CKTKShortcutManagerAccelTable(const CKTKShortcutManagerAccelTable&) = delete;
    CKTKShortcutManagerAccelTable& operator=(const CKTKShortcutManagerAccelTable&) = delete;

    int GetCount() const { return static_cast<int>(m_arrAccels.GetSize()); }
    // Null out of range.
    CKTKShortcutManagerAccel* GetAt(int nIndex) const;
    // Appends a copy of the record.
    void Add(const KTK_SHORTCUTMANAGER_ACCEL& accel);
    void RemoveAll();
    // Rebuilds the table from older records.
    void SetAccelerators(const ACCEL* pAccels, int nCount);
    // A new array (delete[] it) of the records in table order; null when
    // the table is empty.
    KTK_SHORTCUTMANAGER_ACCEL* CopyAccelerators() const;

private:
    CKTKShortcutManager* m_pManager;
    CArray<CKTKShortcutManagerAccel*, CKTKShortcutManagerAccel*> m_arrAccels;
};

class CKTKShortcutManager : public CCmdTarget {
public:
    // Names the keys of one accelerator entry for shortcut texts.
    class CKeyHelper {
    public:
        CKeyHelper(const KTK_SHORTCUTMANAGER_ACCEL* pAccel, CKTKShortcutManager* pManager)
            : m_pAccel(pAccel)
            , m_pManager(pManager)
        {
        }

        // The keystroke's text: the modifier names each with "+", then the
        // key ("Ctrl+Shift+F5").
        void Format(CString& strText, const KTK_SHORTCUTMANAGER_KEYSTROKE& keystroke) const;
        // Appends the key's name, then "+" unless it is the last part.
        void AddKeyName(CString& strText, UINT nKey, BOOL bLast) const;

        const KTK_SHORTCUTMANAGER_ACCEL* GetAccel() const { return m_pAccel; }
        // Names from the manager's GetKeyName (on), or from its own map
        // (off).
        BOOL m_bUseManagerNames = TRUE;

    private:
        const KTK_SHORTCUTMANAGER_ACCEL* m_pAccel;
        CKTKShortcutManager* m_pManager;
    };

    explicit CKTKShortcutManager(CKTKCommandBarsCollection* pCommandBars);
    ~CKTKShortcutManager() override;

    CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }

    // The table that is loaded and saved.
    CKTKShortcutManagerAccelTable* GetDefaultAccelTable() const { return m_pAccelTable; }
    // The table the keys are translated with (the default one).
    virtual CKTKShortcutManagerAccelTable* GetAccelTable() const { return m_pAccelTable; }
    // The display name of a virtual key: the system's (keyboard layout)
    // name, else a fixed name for keys without one, else "0x%x".
    virtual CString GetKeyName(UINT nKey) const;
    // The fixed name of a key, else "0x%x".
    CString GetKeyNameFromMap(UINT nKey) const;

    // Empty the table, then one entry per record.
    void SetAccelerators(const KTK_SHORTCUTMANAGER_ACCEL* pAccels, int nCount);
    void SetAcceleratorsFromAccel(const ACCEL* pAccels, int nCount);

    // The table in the profile section named by the profile name:
    // "Accelerators" (binary) and "AcceleratorsVersion" (1: 12-byte records;
    // none: 6-byte ACCEL records). An unreadable value or an unknown version
    // leaves the table as it is.
    void LoadShortcuts(LPCTSTR lpszProfileName);
    void SaveShortcuts(LPCTSTR lpszProfileName);
    // Saving and loading are on unless switched off.
    void EnableSaveLoad(BOOL bEnable) { m_bSaveLoad = bEnable; }
    BOOL IsSaveLoadEnabled() const { return m_bSaveLoad; }

    // +1 for an owner, -1 for none; keys are not translated while the
    // count is above 0.
    void SuspendShortcuts(void* pOwner);
    int GetSuspendCount() const { return m_nSuspended; }
    // Keys matched while any window holds the mouse capture run nothing
    // (off unless switched on).
    void SetDisableOnCapture(BOOL bDisable) { m_bDisableOnCapture = bDisable; }

    // A key message of the site: TRUE when it matched an entry (and so was
    // consumed). A chord waits here for its second key.
    BOOL TranslateAccelerator(MSG* pMsg);
    // FCONTROL, FALT, FSHIFT as now held; AltGr (right Alt with the left
    // Ctrl the system adds) counts only as the other Ctrl and Alt keys.
    static BYTE GetModifiers();
    static BOOL IsKeystrokeMatch(const KTK_SHORTCUTMANAGER_KEYSTROKE& keystroke, BYTE nModifiers, const MSG* pMsg);

    // The text of the first entry for the command ("Ctrl+K, C" for a
    // chord); FALSE when no entry runs it.
    BOOL FindShortcutText(UINT nCommand, CString& strText);

    // The status text while a chord waits for its second key (one
    // argument: the first keystroke).
    static constexpr UINT kChordPromptId = 9187;

protected:
    // The chord's second key completed nothing.
    virtual void BeepUnmatchedKey() const { ::MessageBeep(MB_ICONEXCLAMATION); }

private:
    // The fixed names of keys the keyboard layout may not name.
    void InitKeyNames();
    // Waits for the chord's second key; TRUE with the command of the entry
    // it completes.
    BOOL RunChordLoop(HWND hSite, const KTK_SHORTCUTMANAGER_ACCEL& first, UINT& nCommand);

    CKTKCommandBarsCollection* m_pCommandBars;
    int m_nSuspended = 0;
    BOOL m_bDisableOnCapture = FALSE;
    BOOL m_bSaveLoad = TRUE;
    CKTKShortcutManagerAccelTable* m_pAccelTable;
    CMap<UINT, UINT, CString, LPCTSTR> m_mapKeyNames;
};
