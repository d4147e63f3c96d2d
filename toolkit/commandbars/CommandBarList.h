#pragma once
// The bars of a collection while their layout is saved or loaded, and the
// parameter record that every property exchange of that layout carries.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/CollectionsArray.h"

class CKTKCommandBar;
class CKTKCommandBarsCollection;

// Attached to the exchange (its context pointer) and inherited by every
// section. Words 1, 2 and 5 to 9 belong to the collection's bar-list
// operations.
struct KTK_BARSTATE_EXCHANGE_PARAM {
    BOOL bBarListWord1 = FALSE;
    // Saving: the flag given to the save; loading: TRUE.
    BOOL bBarListWord2 = FALSE;
    // Loading: the silent flag (no questions while merging).
    BOOL bSilent = FALSE;
    // Control lists store their original lists, and the bar-list walk
    // follows them.
    BOOL bSaveOriginalControls = FALSE;
    BOOL bBarListWord5 = FALSE;
    BOOL bBarListWord6 = FALSE;
    BOOL bBarListWord7 = FALSE;
    BOOL bBarListWord8 = FALSE;
    BOOL bBarListWord9 = FALSE;
    // The collection whose bars and controls are exchanged.
    CKTKCommandBarsCollection* pCommandBars = nullptr;
};

// An array of bars, one reference held on each.
class CKTKCommandBarList : public CCmdTarget {
public:
    CKTKCommandBarList() = default;
    ~CKTKCommandBarList() override;

    // The caller has taken the reference the list now holds.
    void Add(CKTKCommandBar* pBar) { m_arrBars.Add(pBar); }
    BOOL Contains(const CKTKCommandBar* pBar) const;
    // The first bar with the id, else null.
    CKTKCommandBar* FindBar(UINT nBarID) const;
    int GetCount() const { return static_cast<int>(m_arrBars.GetSize()); }
    CKTKCommandBar* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
    }

    // Loaded data can link popups in a ring (a popup that opens one of its
    // own ancestors); such a list is damaged. The links of every control of
    // the bars (original lists included) are followed.
    BOOL HasPopupCycle() const;
    // Drops the popup links of every bar, so a ring no longer holds its
    // bars alive.
    void UnlinkPopups();

private:
    CArray<CKTKCommandBar*, CKTKCommandBar*> m_arrBars;
};
