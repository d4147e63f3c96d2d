#pragma once
// The ribbon's two control lists. CKTKRibbonControls is the ribbon bar's
// own list: it holds the bar's fixed controls, the quick-access mirrors and
// the controls of every group, and knows which of them the bar stores,
// copies and keeps when it is cleared. CKTKRibbonQuickAccessControls is the
// quick-access bar's list; each of its controls is mirrored into the
// ribbon bar's list so that the bar lays it out and routes input to it.

#include "toolkit/commandbars/Controls.h"

class CKTKRibbonBar;

class CKTKRibbonControls : public CKTKControls {
    DECLARE_DYNCREATE(CKTKRibbonControls)

public:
    // Only free controls: groups and the quick-access bar copy their own.
    void Copy(CKTKControls* pOther, BOOL bRecursive = FALSE) override;
    // Not a temporary control, a group's, the system button, a quick-access
    // control, the tab strip or a group scroll button.
    BOOL ShouldSerializeControl(CKTKControl* pControl) const override;
    // A control leaving the list also leaves its group, the system-button
    // slot and the quick-access list.
    void OnControlRemoved(CKTKControl* pControl) override;
    // The tab strip, the quick-access popups, the scroll buttons and every
    // group's option and popup buttons stay through RemoveAll.
    BOOL MustKeepControl(CKTKControl* pControl) override;

    CKTKRibbonBar* GetRibbonBar() const;
};

class CKTKRibbonQuickAccessControls : public CKTKControls {
    DECLARE_DYNCREATE(CKTKRibbonQuickAccessControls)

public:
    // Without a ribbon bar (a duplicate standing alone) nothing is
    // mirrored.
    explicit CKTKRibbonQuickAccessControls(CKTKRibbonBar* pRibbonBar = nullptr);

    // Nothing for a control not in the list.
    void Remove(CKTKControl* pControl) override;
    // Mirrored into the ribbon bar's list (one more reference) at the same
    // position, one further when the bar has a system button.
    void OnControlAdded(CKTKControl* pControl) override;
    // The mirror leaves the ribbon bar's list.
    void OnControlRemoved(CKTKControl* pControl) override;
    // Only the parent bar: index and list of each control stay those of the
    // ribbon bar's list.
    void RefreshIndexes() override;

    // Searched from the end; -1 when absent.
    int IndexOf(const CKTKControl* pControl) const;
    // The first control of the same id, type and class that is visible when
    // the no-room hiding is ignored.
    CKTKControl* FindDuplicate(const CKTKControl* pControl) const;

    CKTKRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

private:
    CKTKRibbonBar* m_pRibbonBar;
};
