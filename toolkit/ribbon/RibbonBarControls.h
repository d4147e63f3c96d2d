#pragma once
// The small controls the ribbon owns: the quick-access customise and more
// buttons, the caption buttons it draws for a frame, and the items of the
// customise menu that stand for commands offered for the quick-access bar.

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/ribbon/RibbonBar.h"

class CKTKCommandBarsFrameHook;

// Both quick-access buttons: temporary, never on the quick-access bar,
// left alone by command-UI updates, not movable.
class CKTKRibbonBarControlQuickAccessPopup : public CKTKControlPopup {
    DECLARE_SERIAL(CKTKRibbonBarControlQuickAccessPopup)

public:
    CKTKRibbonBarControlQuickAccessPopup();

    // Control height high, 13/22 of it wide.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL IsCustomizeMovable() const override { return FALSE; }
    // Opening takes a new drop-down from the ribbon each time.
    BOOL OnSetPopup(BOOL bPopup) override;
};

class CKTKRibbonBar::CControlQuickAccessMorePopup : public CKTKRibbonBarControlQuickAccessPopup {
    DECLARE_DYNCREATE(CControlQuickAccessMorePopup)

public:
    void Draw(CDC* pDC) override;
    // Opening takes a new popup of the commands that did not fit.
    BOOL OnSetPopup(BOOL bPopup) override;
};

// Close, restore, maximize or minimize of the frame (the id is the system
// command); no focus, manual update, never on the quick-access bar.
class CKTKRibbonBarControlCaptionButton : public CKTKControlButton {
    DECLARE_DYNCREATE(CKTKRibbonBarControlCaptionButton)

public:
    explicit CKTKRibbonBarControlCaptionButton(CKTKCommandBarsFrameHook* pFrameHook = nullptr);

    // Posts the system command to the site.
    void OnExecute() override;
    // Drawn by the frame painter as the frame's own caption buttons are:
    // active while enabled in an active frame.
    void Draw(CDC* pDC) override;
    BOOL IsCustomizeMovable() const override { return FALSE; }
    CKTKCommandBarsFrameHook* GetFrameHook() const { return m_pFrameHook; }

private:
    CKTKCommandBarsFrameHook* m_pFrameHook;
};

// A command offered in the customise menu: runs to add a copy of its source
// to the quick-access bar, or to take the copy off again.
class CKTKRibbonBar::CControlQuickAccessCommand : public CKTKControlButton {
public:
    CControlQuickAccessCommand(CKTKRibbonQuickAccessControls* pQuickAccessControls = nullptr,
                               CKTKControl* pSourceControl = nullptr);

    // The copy on the quick-access bar (null: not there); checks the item.
    void SetQuickAccessControl(CKTKControl* pControl);
    CKTKControl* GetQuickAccessControl() const { return m_pQuickAccessControl; }
    void OnExecute() override;

private:
    CKTKRibbonQuickAccessControls* m_pQuickAccessControls;
    CKTKControl* m_pSourceControl;
    CKTKControl* m_pQuickAccessControl = nullptr;
};
