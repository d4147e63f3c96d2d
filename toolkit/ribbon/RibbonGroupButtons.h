#pragma once
// The two buttons every ribbon group has besides its controls: the option
// button in its caption strip (the application opens a dialog from it) and
// the popup button that stands for the whole group while it is collapsed.

#include "toolkit/commandbars/ControlButton.h"

class CKTKRibbonBar;
class CKTKRibbonGroup;

// The ribbon of a bar: the bar itself, or the ribbon a popup shows a part
// of (a group, a tab or the quick-access commands); null for other bars.
CKTKRibbonBar* KTKGetRibbonBar(CKTKCommandBar* pBar);

class CKTKRibbonGroupOption : public CKTKControlButton {
    DECLARE_SERIAL(CKTKRibbonGroupOption)

public:
    CKTKRibbonGroupOption();

    // The ribbon paint manager draws it for a group.
    void Draw(CDC* pDC) override;
};

class CKTKRibbonGroupControlPopup : public CKTKControlPopup {
    DECLARE_SERIAL(CKTKRibbonGroupControlPopup)

public:
    // With an empty popup bar; the group is the one it opens, and owns the
    // button.
    explicit CKTKRibbonGroupControlPopup(CKTKRibbonGroup* pGroup = nullptr);
    ~CKTKRibbonGroupControlPopup() override;

    // Also hidden while the group it opens is.
    BOOL IsVisible(DWORD nIgnoredHideFlags = 0) const override;
    // The ribbon paint manager draws the whole button.
    BOOL IsTransparent() const override { return TRUE; }
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Opening shows a copy of the group in a new group popup.
    BOOL OnSetPopup(BOOL bPopup) override;
    // On another ribbon a group's own button opens its own group, any other
    // copy that ribbon's group of the id. The copy keeps its own popup bar.
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    // The group's popup is never stored.
    void GenerateBarList(DWORD&, CKTKCommandBarList*, KTK_BARSTATE_EXCHANGE_PARAM*) override {}

    CKTKRibbonGroup* GetShownGroup() const { return m_pShownGroup; }
    // A plain popup opens for none, or for a group that left its ribbon.
    // A button holds the group it opens, unless the group owns it: copies
    // anywhere (the quick-access bar, its overflow popup, open popups) keep
    // a group the host removed readable until they go.
    void SetShownGroup(CKTKRibbonGroup* pGroup);
    CKTKRibbonBar* GetRibbonBar() const { return KTKGetRibbonBar(GetParent()); }

private:
    CKTKRibbonGroup* m_pShownGroup;
    BOOL m_bHoldsShownGroup = FALSE;
};
