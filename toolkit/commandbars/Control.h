#pragma once
// CKTKControl: one item on a command bar: its command id, texts, icon ids,
// state and geometry, its shared action, and the bar and list it sits in.
// Its bar's paint manager measures and draws it.

#include <windows.h>
#include <commctrl.h>

#include "framework/CmdTarget.h"
#include "framework/CollectionsMap.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/foundation/Accessible.h"

class CKTKCommandBar;
class CKTKCommandBarsCollection;
class CKTKControlAction;
class CKTKControls;
class CKTKImageManager;
class CKTKImageManagerIcon;
class CKTKPaintManager;
class CKTKPropExchange;
class CKTKCommandBarList;
class CKTKRibbonGroup;
struct NMKTKCONTROL;
struct KTK_BARSTATE_EXCHANGE_PARAM;

// HideFlags bits.
enum KTKHideFlags {
    ktkHideApplication = 0x1,
    ktkHideWrap = 0x2,
    ktkHideDock = 0x4,
    ktkHidePopup = 0x8,
    ktkHideCompared = 0x10,
    ktkHideRarelyUsed = 0x20,
    ktkHideDocTemplate = 0x40,
};

// Flags bits.
enum KTKControlFlags {
    ktkFlagRightAlign = 0x1,
    ktkFlagSkipFocus = 0x2,
    ktkFlagManualUpdate = 0x8,
    ktkFlagNoMovable = 0x10,
    ktkFlagControlStretched = 0x20,
    ktkFlagShowPopupBarToolTip = 0x40,
    ktkFlagWrapRow = 0x80,
};

class CKTKControl : public CCmdTarget, public CKTKAccessible {
    DECLARE_SERIAL(CKTKControl)

public:
    // A set of document-template ids.
    using CDocTemplateMap = CMap<UINT, UINT, BOOL, BOOL>;

    CKTKControl();
    ~CKTKControl() override;

    // Virtual operations, in slot order.
    virtual CString GetCaption() const;
    virtual CString GetDescription() const;
    virtual CString GetTooltip() const;
    virtual void SetBeginGroup(BOOL bBeginGroup);
    virtual void SetEnabled(BOOL bEnabled);
    virtual void OnEnabledChanged();
    virtual void SetChecked(int nChecked);
    virtual int GetSelected() const { return m_nSelected; }
    virtual int GetPressed() const { return m_nPressed; }
    virtual void SetRect(CRect rc) { m_rcControl = rc; }
    // nIgnoredHideFlags: hide bits that do not count.
    virtual BOOL IsVisible(DWORD nIgnoredHideFlags = 0) const;
    virtual BOOL IsCaptionVisible() const;
    virtual BOOL Compare(const CKTKControl* pOther) const;
    virtual CKTKCommandBar* GetCommandBar() const { return nullptr; }
    // A transparent control gets no background from the paint manager.
    virtual BOOL IsTransparent() const { return FALSE; }
    virtual void SetHideFlags(DWORD dwHideFlags) { m_dwHideFlags = dwHideFlags; }
    // The paint manager's DrawControl: measuring only, or drawing into the
    // control's rectangle.
    virtual CSize GetSize(CDC* pDC);
    virtual void Draw(CDC* pDC);
    virtual CKTKImageManagerIcon* GetImage(int nWidth = 16) const;
    virtual BOOL GetPopuped() const { return FALSE; }
    virtual void SetAction(CKTKControlAction* pAction);
    virtual void SetWidth(int nWidth);
    virtual void SetHeight(int nHeight);
    virtual CSize GetButtonSize() const;
    virtual CSize GetIconSize() const;
    virtual void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE);
    virtual int GetCustomizeMinWidth() const { return 0; }
    virtual void SetParent(CKTKCommandBar* pParent) { m_pParent = pParent; }
    virtual void OnRemoved();
    virtual void OnActionChanged(int nProperty);
    virtual void OnActionChanging(int) {}
    virtual void OnCaptionChanged() {}
    // The look changed: controls that cache sizes or images drop them.
    virtual void OnThemeChanged() {}
    // Runs the control's command: closes the popups, notifies the owner
    // site (code 100) and, when nobody took it, sends WM_COMMAND.
    virtual void OnExecute();
    virtual void OnClick(BOOL /*bKeyboard*/ = FALSE, CPoint /*point*/ = CPoint(0, 0)) {}
    virtual BOOL OnSetPopup(BOOL) { return FALSE; }
    virtual void OnLButtonUp(CPoint) {}
    // Outside customize mode (or on a movable control) a click.
    virtual void OnLButtonDown(CPoint point);
    virtual BOOL OnRButtonDown(CPoint) { return FALSE; }
    virtual BOOL OnRButtonUp(CPoint) { return FALSE; }
    virtual BOOL OnLButtonDblClk(CPoint point);
    virtual void OnMouseMove(CPoint) {}
    // The hover timer ran out over the control: the bar's open popup
    // closes, and a bar tracking only for it leaves tracking.
    virtual void OnMouseHover();
    // Selection state 0 none, 1 mouse, 2 or 3 keyboard: a keyboard
    // selection closes another control's open popup. FALSE when unchanged.
    virtual BOOL OnSetSelected(int nSelected);
    // Chosen by its mnemonic: popups open, others execute.
    virtual void ExecuteKeyboardTip() { OnExecute(); }
    // Controls holding the keyboard focus (edits, custom windows) see the
    // keys of their tracking bar first.
    virtual BOOL IsFocused() const { return FALSE; }
    virtual void SetFocused(BOOL) {}
    virtual BOOL IsFocusable() const { return FALSE; }
    // 0 not handled, 1 eaten, 2 passed on.
    virtual int OnHookKeyDown(UINT, LPARAM) { return 0; }
    virtual int OnHookMouseWheel(WPARAM, LPARAM) { return 0; }
    // A new control of the same class with Copy.
    CKTKControl* Clone(BOOL bRecursive = FALSE);
    // The control lies on glass: its caption and icon must be drawn for a
    // composited frame.
    virtual BOOL NeedsCompositedDrawing() const;

    // Effective values: the parent bar's override, the action, the
    // collection's customize mode.
    BOOL GetEnabled() const;
    // The control's own value: -1 follows the action.
    int GetOwnEnabled() const { return m_bEnabled; }
    int GetChecked() const;
    KTKButtonStyle GetStyle() const;
    CString GetShortcutText() const;
    CString GetKeyboardTip() const;
    int GetIconId() const;
    // In a popup bar whenever the control has an image; elsewhere only for
    // the icon styles.
    BOOL IsIconVisible() const;
    // Popup kinds carry the arrow that opens their popup bar.
    BOOL HasDropDownArrow() const;

    int GetID() const { return m_nId; }
    // Texts of the new id's string resource, when there is one, through
    // SetPrompt.
    void SetID(int nId);
    KTKControlType GetType() const { return m_controlType; }
    void SetType(KTKControlType controlType) { m_controlType = controlType; }
    CKTKCommandBar* GetParent() const { return m_pParent; }
    CKTKControls* GetControls() const { return m_pControls; }
    void SetControls(CKTKControls* pControls) { m_pControls = pControls; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    CKTKControlAction* GetAction() const { return m_pAction; }
    // The ribbon group the control belongs to; null outside groups.
    CKTKRibbonGroup* GetRibbonGroup() const { return m_pRibbonGroup; }
    void SetRibbonGroup(CKTKRibbonGroup* pGroup) { m_pRibbonGroup = pGroup; }
    CKTKCommandBarsCollection* GetCollection() const;
    CKTKPaintManager* GetPaintManager() const;
    CKTKImageManager* GetImageManager() const;

    // A tab starts the automatic shortcut text.
    void SetCaption(const CString& strCaption);
    void SetCustomCaption(const CString& strCaption) { m_strCustomCaption = strCaption; }
    void SetPrompt(const CString& strPrompt);
    void SetTooltip(const CString& strTooltip) { m_strTooltipText = strTooltip; }
    void SetDescription(const CString& strDescription) { m_strDescriptionText = strDescription; }
    void SetShortcutText(const CString& strShortcut) { m_strShortcutText = strShortcut; }
    CString GetShortcutTextAuto() const { return m_strShortcutTextAuto; }
    void SetShortcutTextAuto(const CString& strShortcut) { m_strShortcutTextAuto = strShortcut; }
    CString GetParameter() const { return m_strParameter; }
    void SetParameter(const CString& strParameter) { m_strParameter = strParameter; }

    void SetStyle(KTKButtonStyle buttonStyle) { m_buttonStyle = buttonStyle; }
    void SetCustomStyle(int nCustomStyle) { m_nCustomStyle = nCustomStyle; }
    // The style a layout chose (a ribbon group, the large-button layout);
    // it counts only when the control has no style of its own.
    KTKButtonStyle GetParentStyle() const { return m_parentStyle; }
    void SetParentStyle(KTKButtonStyle buttonStyle) { m_parentStyle = buttonStyle; }
    BOOL GetBeginGroup() const { return m_bBeginGroup; }
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    void SetVisible(BOOL bVisible);
    BOOL IsTemporary() const { return m_bTemporary; }
    void SetTemporary(BOOL bTemporary) { m_bTemporary = bTemporary; }
    // Rarely used commands collapse behind a popup's expand button;
    // clearing the mark shows the control again.
    BOOL IsRarelyUsed() const { return m_bRarelyUsed; }
    void SetRarelyUsed(BOOL bRarelyUsed);
    // Such a control is never matched by a mnemonic key.
    BOOL IsMnemonicExcluded() const { return m_bMnemonicExcluded; }
    void SetMnemonicExcluded(BOOL bExcluded) { m_bMnemonicExcluded = bExcluded; }
    BOOL IsItemDefault() const { return m_bDefaultItem; }
    void SetItemDefault(BOOL bDefault) { m_bDefaultItem = bDefault; }
    ULONG_PTR GetTag() const { return m_nTag; }
    void SetTag(ULONG_PTR nTag) { m_nTag = nTag; }
    void SetIconId(int nIconId) { m_nIconId = nIconId; }
    void SetCustomIconId(int nIconId) { m_nCustomIconId = nIconId; }
    void SetIconSize(CSize size) { m_szIcon = size; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    CRect GetRect() const { return m_rcControl; }
    // The row (or column) the layout put the control in, and whether it
    // starts that row.
    CRect GetRowRect() const { return m_rcRow; }
    void SetRowRect(CRect rc) { m_rcRow = rc; }
    BOOL GetWrap() const { return m_bWrap; }
    void SetWrap(BOOL bWrap) { m_bWrap = bWrap; }
    // Before each tool-bar layout, with its mode flags.
    virtual void OnCalcDynamicSize(DWORD) {}
    void SetSelected(int nSelected) { m_nSelected = nSelected; }
    void SetPressed(int nPressed) { m_nPressed = nPressed; }

    // Shown only while one of the assigned document templates is active
    // (when any is assigned), hidden while an excluded one is.
    CDocTemplateMap& GetDocTemplatesAssigned() { return m_docTemplatesAssigned; }
    CDocTemplateMap& GetDocTemplatesExcluded() { return m_docTemplatesExcluded; }

    // The owner site hears of the control first (message 10338, then its
    // WM_NOTIFY route); the answer, 0 when nobody took it.
    LRESULT NotifySite(UINT nCode);
    // The same with a record of the caller's that starts with the
    // control's notification; its header and control are filled in.
    LRESULT NotifySiteWithData(UINT nCode, NMKTKCONTROL* pRecord);
    // The caption from the string resource of the id, when there is one.
    void SetCaptionFromResource(UINT nId);
    BOOL IsCustomizeMode() const;
    // The press of a tool-bar button: captures the mouse until the button
    // comes up; the command runs on release inside the control, or, with
    // an execute-on-press interval, at once and on every tick while held.
    void ClickToolBarButton(CRect rcActiveRect = CRect(0, 0, 0, 0));
    int GetExecuteOnPressInterval() const { return m_nExecuteOnPressInterval; }
    void SetExecuteOnPressInterval(int nInterval) { m_nExecuteOnPressInterval = nInterval; }
    BOOL GetCloseSubMenuOnClick() const { return m_bCloseSubMenuOnClick; }
    void SetCloseSubMenuOnClick(BOOL bClose) { m_bCloseSubMenuOnClick = bClose; }
    // HelpId, else the action's, else the command id.
    int GetHelpId() const;
    void SetHelpId(int nHelpId) { m_nHelpId = nHelpId; }

    static constexpr UINT_PTR kPressTimer = 4269;

    // Screen readers: child 0 is the control, child 1 its popup bar.
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(LONG* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    // The caption without mnemonic marks, a tab and the shortcut; the
    // tooltip for a control without caption.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    // The mnemonic letter of the caption.
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    // The bar tracks and selects the control as the keyboard would.
    HRESULT accSelect(LONG flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
    // A click by the keyboard.
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    CCmdTarget* GetCmdTarget() override { return this; }

    // Customization. The routing call with id 1 and code -2 redraws the
    // control at once.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // On a customizable bar (unless flagged unmovable), or in design mode.
    virtual BOOL IsCustomizeMovable() const;
    // Selects the control for customizing and drags it (or, when it is
    // already selected, resizes it from an edge).
    virtual void CustomizeStartDrag(CPoint point);
    // Within 3 pixels of the left or right edge: tracks the new width on
    // the desktop; TRUE when the point was taken.
    virtual BOOL CustomizeStartResize(CPoint point);
    // A control is dragged over this one: the bar's popup closes and its
    // selection clears.
    virtual void ResetParentSelection(CKTKControl* pDragged, CPoint point, int& nDropEffect);
    // A dragged control may refuse a bar.
    virtual BOOL IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint point, int& nDropEffect);
    virtual BOOL IsCustomizeResizeAllowed() const { return FALSE; }
    // A control with tips of its own parts answers for the point (client
    // of its bar): the tool id, 0 for none; -1 leaves the tip to the bar.
    virtual INT_PTR OnToolHitTest(CPoint /*point*/, TOOLINFO* /*pTI*/) const { return -1; }
    virtual int GetCustomizeMinHeight() const { return 0; }
    // Idle-time work of kinds that need it.
    virtual void OnIdleUpdate() {}
    // The point lies on the left or right edge (3 pixels) of the control.
    BOOL IsOnResizeEdge(CPoint point) const;

    // Marks the parent bar for a layout at the next idle update.
    void DelayLayoutParent();
    void RedrawParent(BOOL bAnimate = TRUE);

    // Saved layout.
    // The control's values; kinds add theirs after their base's.
    virtual void DoPropExchange(CKTKPropExchange* pPX);
    // The control's popup bar joins the list the same way its bar did.
    virtual void GenerateBarList(DWORD& nCounter, CKTKCommandBarList* pList, KTK_BARSTATE_EXCHANGE_PARAM* pParam);
    // Popup kinds take the loaded bar they name.
    virtual void RestoreCommandBarLinks(CKTKCommandBarList*) {}
    CString GetCategory() const { return m_strCategory; }
    void SetCategory(const CString& strCategory) { m_strCategory = strCategory; }
    int GetCustomIconId() const { return m_nCustomIconId; }
    CString GetCustomCaption() const { return m_strCustomCaption; }
    int GetCustomStyle() const { return m_nCustomStyle; }
    void SetKeyboardTip(const CString& strKeyboardTip) { m_strKeyboardTip = strKeyboardTip; }

protected:
    // The rectangle, in the bar's client coordinates, as a screen location.
    HRESULT ReportScreenLocation(CRect rc, LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight) const;
    // The screen point in the bar's client coordinates when it lies on the
    // control, the child then set to the control itself; FALSE elsewhere.
    BOOL HitTestPoint(LONG xLeft, LONG yTop, VARIANT* pvarChild, CPoint& point) const;

    DECLARE_INTERFACE_MAP()

    // The caption rule of the kinds that carry a label (edit and combo
    // boxes): always on popup bars, never without a caption, shown by a
    // caption style, otherwise only while the label is shown.
    BOOL IsLabelCaptionVisible(BOOL bLabelShown) const;
    // Notification 100, else WM_COMMAND to the owner site.
    void ExecuteCommand();

    ULONG_PTR m_nTag = 0;
    int m_nIndex = -1;
    int m_nId = 0;
    int m_nIconId = 0;
    int m_nHelpId = 0;
    int m_nCustomIconId = 0;
    BOOL m_bBeginGroup = FALSE;
    int m_bEnabled = 1;
    int m_bChecked = 0;
    int m_nSelected = 0;
    int m_nPressed = 0;
    BOOL m_bTemporary = FALSE;
    BOOL m_bMnemonicExcluded = FALSE;
    CRect m_rcControl{0, 0, 0, 0};
    CRect m_rcRow{0, 0, 0, 0};
    BOOL m_bWrap = FALSE;
    DWORD m_dwHideFlags = 0;
    DWORD m_dwFlags = 0;
    CString m_strCaption;
    CString m_strCustomCaption;
    CString m_strShortcutText;
    CString m_strShortcutTextAuto;
    CString m_strTooltipText;
    CString m_strDescriptionText;
    CString m_strParameter;
    CString m_strKeyboardTip;
    CString m_strCategory;
    CKTKControls* m_pControls = nullptr;
    KTKControlType m_controlType = ktkControlButton;
    CKTKCommandBar* m_pParent = nullptr;
    BOOL m_bDefaultItem = FALSE;
    BOOL m_bRarelyUsed = FALSE;
    KTKButtonStyle m_buttonStyle = ktkButtonAutomatic;
    int m_nCustomStyle = -1;
    KTKButtonStyle m_parentStyle = ktkButtonAutomatic;
    BOOL m_bCloseSubMenuOnClick = TRUE;
    CKTKControlAction* m_pAction = nullptr;
    CKTKRibbonGroup* m_pRibbonGroup = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nExecuteOnPressInterval = 0;
    CSize m_szIcon{0, 0};
    CDocTemplateMap m_docTemplatesAssigned;
    CDocTemplateMap m_docTemplatesExcluded;
};
