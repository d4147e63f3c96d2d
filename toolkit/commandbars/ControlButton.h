#pragma once
// Button and popup controls: a click presses a tool-bar button or opens a
// popup, a release runs a menu item, split buttons run their command from
// the button part and open from the arrow.

#include "toolkit/commandbars/Control.h"

class CKTKPopupBar;

class CKTKControlButton : public CKTKControl {
    DECLARE_SERIAL(CKTKControlButton)

public:
    CKTKControlButton() = default;

    // Enabled only: the keyboard executes; the mouse presses a tool-bar
    // button (on a popup bar only with an execute-on-press interval).
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    // On popup bars the release executes.
    void OnLButtonUp(CPoint point) override;

    // Saved layout: old data keeps the style here.
    void DoPropExchange(CKTKPropExchange* pPX) override;
};

// Popup kinds 2 to 4 (drop-down, button popup, split button); holds one
// reference to its popup bar.
class CKTKControlPopup : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlPopup)

public:
    CKTKControlPopup();
    ~CKTKControlPopup() override;

    // A new popup control of the kind.
    static CKTKControlPopup* CreateControlPopup(KTKControlType controlType);

    // Also equal popup bars when both have one.
    BOOL Compare(const CKTKControl* pOther) const override;
    CKTKCommandBar* GetCommandBar() const override;
    // With a popup bar: opens it, its first item selected.
    void ExecuteKeyboardTip() override;
    BOOL GetPopuped() const override { return m_bPopuped; }
    // A recursive copy duplicates the popup bar, a plain one shares it.
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    // A split button in a menu runs from its button part.
    void OnLButtonUp(CPoint point) override;
    // Runs the popup's default item, else shows its hidden commands.
    BOOL OnLButtonDblClk(CPoint point) override;
    // A split button's hot part: the button or the arrow.
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    // Selection opens the popup of a menu item or of a tracking menu bar,
    // and a keyboard selection any popup of a bar that shows one.
    BOOL OnSetSelected(int nSelected) override;
    virtual void AdjustExcludeRect(CRect& rc, BOOL bVertical);
    // The drop shadow of the open popup reaches beside the control.
    virtual void UpdateShadow();

    // Saved layout: the control's values and the id of its popup bar, which
    // a loaded control keeps until its links are restored.
    void DoPropExchange(CKTKPropExchange* pPX) override;
    void RestoreCommandBarLinks(CKTKCommandBarList* pList) override;
    UINT GetPendingCommandBarId() const { return m_nPendingCommandBarId; }

    // Takes over the caller's reference.
    void SetCommandBar(CKTKPopupBar* pPopupBar);
    // A plain popup's open bar shows its rarely used commands.
    void ExpandPopupBar();
    // The control takes part in the shadow of its open popup.
    void SetShadow(BOOL bShadow) { m_bShadow = bShadow; }

    // Customization. Both controls open the same popup bar, or a popup
    // control below this one's popup is related to the other.
    BOOL IsAncestorPopup(CKTKControlPopup* pOther);
    // Dragged over this control: the popup opens, unless the dragged
    // control is related to it (then the bar's popup closes).
    void ResetParentSelection(CKTKControl* pDragged, CPoint point, int& nDropEffect) override;
    // Never into the own popup bar or a bar opened below it.
    BOOL IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint point, int& nDropEffect) override;

protected:
    // What OnSetPopup does, the parent redrawn with a fade or at once.
    BOOL SetPopupAndRedraw(BOOL bPopup, BOOL bAnimate);

private:
    // A click in customize mode: selected, the popup opened (or closed),
    // then dragged.
    void OnCustomizeClick(CPoint point);

    // The split button's part that runs the command.
    BOOL IsInButtonPart(CPoint point) const;

    BOOL m_bPopuped = FALSE;
    CKTKPopupBar* m_pPopupBar = nullptr;
    BOOL m_bShadow = TRUE;
    UINT m_nPendingCommandBarId = 0;
};
