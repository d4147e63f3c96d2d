#pragma once
// CKTKCommandBarsCollection: the command-bar system of one hosting window:
// its site, bars, options, actions, customize mode, the paint and image
// managers its bars draw with, and the filter that sees the site's
// messages first.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/CollectionsArray.h"
#include "framework/String.h"
#include "framework/GeometryTypes.h"
#include "framework/GeometryTypes.h"
#include "toolkit/commandbars/ControlAction.h"

class CFile;
class CKTKBarStateInfo;
class CKTKCommandBar;
class CKTKCommandBarList;
class CKTKCommandBarsOptions;
class CKTKCommandBarsFrameHook;
class CKTKCommandBarKeyboardTip;
class CKTKControl;
class CKTKControls;
class CKTKDockBar;
class CKTKKeyboardManager;
class CKTKMenuBar;
class CKTKMouseManager;
class CKTKImageManager;
class CKTKPaintManager;
class CKTKToolTipContext;
class CKTKPopupBar;
class CKTKPropExchange;
class CKTKShortcutManager;
class CKTKStatusBar;
class CKTKToolBar;
class CKTKControlPopup;
class CKTKToolBar;
class CKTKCustomizeDropSource;
class CWnd;
struct KTK_BARSTATE_EXCHANGE_PARAM;

// The flags of TrackPopupBar.
enum KTKTrackFlags : UINT {
    ktkTrackRecurse = 0x1,
    ktkTrackRightButton = 0x2,
    ktkTrackRightAlign = 0x8,
    ktkTrackBottomAlign = 0x20,
    ktkTrackNoNotify = 0x80,
    ktkTrackReturnCmd = 0x100,
};

class CKTKCommandBarsCollection : public CCmdTarget {
    DECLARE_DYNCREATE(CKTKCommandBarsCollection)

public:
    CKTKCommandBarsCollection();
    ~CKTKCommandBarsCollection() override;

    // The hosting window (not owned); bars and controls send it their
    // messages.
    CWnd* GetSite() const { return m_pSite; }
    // Asks the site's routing whether it handles the customize command.
    void SetSite(CWnd* pSite);
    BOOL IsSiteCustomizeHandled() const { return m_bSiteCustomize; }
    // The site's right-to-left layout now, else as it was when the site
    // was set.
    BOOL IsLayoutRTL() const;
    CKTKCommandBarsOptions* GetCommandBarsOptions() const { return m_pOptions; }
    // Options in the profile, section "<profile name>-Options": the user
    // options only; saving empties the section first.
    void LoadOptions(LPCTSTR lpszProfileName);
    void SaveOptions(LPCTSTR lpszProfileName);
    // A command hidden as rarely used was run: it counts as used from now
    // on (and the options are marked changed).
    void MarkCommandUsed(int nId);
    // The command bars draw the site's frame (when the look has a frame
    // look); switching off gives the frame back to the system.
    void EnableFrameTheme(BOOL bEnable = TRUE);
    // The frame hook exists and is attached to the site.
    virtual BOOL IsFrameThemeActive() const;
    // The frame is glass that reaches over the top dock bar: the desktop
    // composes it and the frame hook extends it there.
    virtual BOOL IsTopDockBarOnGlass() const;
    CKTKCommandBarsFrameHook* GetFrameHook() const { return m_pFrameHook; }

    // Actions are off until enabled.
    void EnableActions(BOOL bEnable = TRUE) { m_bEnableActions = bEnable; }
    BOOL IsActionsEnabled() const { return m_bEnableActions; }
    CKTKControlActionList* GetActions() { return &m_actions; }
    // Only for ids 1 to 0xFFFFFFE; null otherwise.
    CKTKControlAction* AddAction(int nId);
    CKTKControlAction* FindAction(int nId) const;

    BOOL IsCustomizeMode() const { return m_bCustomizeMode; }
    void SetCustomizeMode(BOOL bCustomizeMode) { m_bCustomizeMode = bCustomizeMode; }

    // Mnemonic underlines of the bars. While they follow the system they
    // stay hidden until Alt is pressed.
    BOOL IsKeyboardCuesVisible() const { return m_bKeyboardCuesVisible; }
    BOOL IsKeyboardCuesFollowSystem() const { return m_bKeyboardCuesFollowSystem; }
    void SetKeyboardCuesState(BOOL bVisible, BOOL bFollowSystem)
    {
        m_bKeyboardCuesVisible = bVisible;
        m_bKeyboardCuesFollowSystem = bFollowSystem;
    }
    // Only while the cues follow the system (always shown in customize
    // mode); redraws the bars that show them.
    void ShowKeyboardCues(BOOL bShow);
    // Alt+Shift+key is left to the site, not taken as a mnemonic.
    void SetAltShiftPassThrough(BOOL bPassThrough) { m_bAltShiftPassThrough = bPassThrough; }
    // 1 once a bar was entered from the keyboard; higher levels belong to
    // the keyboard tips.
    int GetKeyboardTipsLevel() const { return m_nKeyboardTipsLevel; }
    void SetKeyboardTipsLevel(int nLevel) { m_nKeyboardTipsLevel = nLevel; }
    // Keyboard tips over a bar's controls (and the other bars), when the
    // options enable them; typing their letters runs a control or moves to
    // a bar. Hiding destroys them.
    void ShowKeyboardTips(CKTKCommandBar* pBar, int nLevel);
    void HideKeyboardTips();
    using CKeyboardTipArray = CArray<CKTKCommandBarKeyboardTip*, CKTKCommandBarKeyboardTip*>;
    CKeyboardTipArray& GetKeyboardTips() { return m_arrKeyboardTips; }
    // The bar the tips belong to (null when none show).
    CKTKCommandBar* GetKeyboardTipsBar() const { return m_pKeyboardTipsBar; }
    // The letters typed into the tips so far.
    int GetKeyboardTipsTyped() const { return m_nKeyboardTipsTyped; }
    // Only the tips starting with the letters stay, which count as typed;
    // when none does, every tip stays and nothing counts as typed.
    void NarrowKeyboardTips(const CString& strTyped);
    // Takes away the tips standing for pTarget, which leaves its bar: it may
    // be freed, and its letters must run nothing.
    void RemoveKeyboardTipsOf(const CCmdTarget* pTarget);

    // A mnemonic key (Alt+key, or a key while a bar tracks): selects the
    // matching control of the tracking bar, else of the menu bar, and runs
    // it when the match is unambiguous. TRUE when taken.
    BOOL TranslateMnemonic(UINT nKey);
    // The control whose mnemonic the key types, searched cyclically after
    // the bar's selection; bAmbiguous when another matches as well.
    CKTKControl* FindMnemonicControl(CKTKCommandBar* pBar, UINT nKey, BOOL& bAmbiguous);
    // The next navigable control after nIndex; when "any visible bar" is on
    // the search goes on through the next visible bars (pControls moves
    // with it). Null when none is left.
    CKTKControl* GetNextMnemonicControl(CKTKControls*& pControls, int nIndex) const;
    // Moves keyboard tracking to a bar (with a direction: to the next or
    // previous visible one) and selects its first control.
    BOOL SelectBar(CKTKCommandBar* pBar, int nDirection);
    // Redraws the displayed bars and the tracked popups.
    void RedrawTrackingBars();

    // The collection's own paint manager, else the process default.
    CKTKPaintManager* GetPaintManager() const;
    // Takes one reference.
    void SetPaintManager(CKTKPaintManager* pPaintManager);
    // The collection's own image manager, else the process-wide one.
    CKTKImageManager* GetImageManager() const;
    // Takes over the caller's reference, as the bars' own does, and
    // releases the previous manager.
    void SetImageManager(CKTKImageManager* pImageManager);

    // The bars, in creation order; the collection holds one reference to
    // each.
    int GetCount() const { return static_cast<int>(m_arrBars.GetSize()); }
    CKTKCommandBar* GetAt(int nIndex) const;
    int FindIndex(CKTKCommandBar* pBar) const;
    // Takes over the caller's reference.
    void AddCommandBar(CKTKCommandBar* pBar);
    // The next displayed bar from nIndex in the direction, wrapping once
    // (not when started from -1); nIndex itself when the search comes back
    // to it; -1 when none.
    int GetNextVisibleBar(int nIndex, int nDirection) const;
    // Hides, destroys and releases a bar of this collection.
    void DeleteCommandBar(CKTKCommandBar* pBar);
    // Hides every bar, remembering which were visible, or shows those again.
    void HideCommandBars(BOOL bHide);
    BOOL IsCommandBarsHidden() const { return m_bCommandBarsHidden; }
    // Refreshes every control and bar, the site's child windows and frame.
    void RedrawCommandBars();
    BOOL IsRedrawInProgress() const { return m_bRedrawInProgress; }
    // Closes every popup tracked on the thread.
    void ClosePopups();

    // The tip service the bars share; each bar window holds a reference.
    CKTKToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    // Runs a popup bar modally at a screen point (flags as TrackPopupMenu:
    // 0x1 recursive, 0x2 right button tracks, 0x8 right-aligned, 0x20
    // bottom-aligned, 0x80 no notification, 0x100 return the chosen id).
    // 0 when the popup cannot be shown.
    static UINT TrackPopupBar(CKTKPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pOwner = nullptr,
                              LPCRECT lpExclude = nullptr, CWnd* pOwnerBar = nullptr);

    // The accelerators of the site's keys, made at the first request
    // unless one was given (the collection takes over its reference).
    CKTKShortcutManager* GetShortcutManager() const;
    void SetShortcutManager(CKTKShortcutManager* pShortcutManager);

    // The calling thread's managers, cached at the first request.
    CKTKKeyboardManager* GetKeyboardManager();
    CKTKMouseManager* GetMouseManager();

    // --- Docking -----------------------------------------------------------
    // The four dock bars along the site's edges, in position order (top,
    // bottom, left, right); a failure throws a resource exception.
    void CreateDockBars();
    // The dock bar of a side (0 to 3), else null.
    CKTKDockBar* GetDockBar(int nPosition) const;
    // Docks the bar into the dock bar at a screen rectangle (without one:
    // a new last row). FALSE without a dock bar or when the bar's window
    // cannot become a child of the site.
    BOOL DockCommandBar(CKTKToolBar* pBar, LPCRECT lpRect, CKTKDockBar* pDockBar);
    BOOL DockCommandBar(CKTKToolBar* pBar, int nPosition);
    // Makes the bar a floating window of the site, out of its dock bar.
    BOOL FloatCommandBar(CKTKToolBar* pBar);
    // The dock bar (the preferred one first, then in position order) that
    // a bar dragged to the screen point docks into: within 20 pixels of it.
    CKTKDockBar* CanDock(CPoint point, CKTKDockBar* pPreferred = nullptr) const;
    // Runs the frame's pending idle layout now (a frame site only).
    void RecalcFrameLayoutNow();

    // The site's window messages, first: TRUE when taken (the result in
    // *pResult).
    virtual BOOL OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The site's pre-translated messages: TRUE when taken.
    virtual BOOL PreTranslateFrameMessage(MSG* pMsg);
    // Help context of the control last selected (0 none).
    int GetHelpId() const { return m_nHelpId; }
    void SetHelpId(int nHelpId) { m_nHelpId = nHelpId; }

    // Virtual operations, in slot order.
    // The first menu bar or ribbon, else null.
    virtual CKTKCommandBar* GetMenuBar() const;
    // The frame site lays out its bars again, now or at its next idle pass;
    // a site that is not a frame has no bar layout of its own.
    virtual void RecalcFrameLayout(BOOL bDelay = FALSE);
    // A command hidden as rarely used that has not been used yet.
    virtual BOOL IsHiddenCommand(int nId) const;
    // The resource id of the active document's template, whose control
    // lists decide which controls show; 0 for a site without documents.
    virtual UINT GetActiveDocTemplate() const;
    virtual void OnToolBarRemoved(CKTKCommandBar*) {}
    virtual void OnTrackingModeChanged(CKTKCommandBar*, int) {}
    // The bars' definitions in the saved layout ("Controls"), around the
    // exchange: the schema, "Count" and one section "Bar<i>" per bar with
    // its class and its own values. FALSE when there is nothing to store or
    // the data holds no bar list.
    virtual BOOL SaveCommandBarList(CKTKPropExchange* pPX, CKTKCommandBarList* pCommandBarList);
    virtual BOOL LoadCommandBarList(CKTKPropExchange* pPX, CKTKCommandBarList* pCommandBarList);
    // The tool bars to store with the bars below them, popups numbered from
    // 0x1000000: with word 2 of the record (saving's flag) only those whose
    // controls differ from their defaults and those the user made, so that
    // the program's newer defaults show on bars the user left alone; else
    // all of them.
    virtual void GenerateCommandBarList(CKTKCommandBarList* pCommandBarList, KTK_BARSTATE_EXCHANGE_PARAM* pParam);
    // Links the popup controls to the loaded bars; an existing tool bar
    // takes its loaded definition, a bar the user made joins the
    // collection, a built-in bar the program no longer has is dropped.
    virtual void RestoreCommandBarList(CKTKCommandBarList* pCommandBarList, BOOL bSilent = FALSE);
    // Fills the tip array for the bar (the bar's own tips).
    virtual void CreateKeyboardTips(CKTKCommandBar* pBar);

    // The menu bar: made with the title and menu resource, docked at the
    // top, the frame's own menu taken away. Null when its window or menu
    // cannot be made.
    CKTKMenuBar* SetMenu(LPCTSTR lpszTitle, UINT nIDMenu);

    // The menus of the bars.
    // Shows or hides the bar and marks the options changed.
    void ToggleBarVisible(int nIndex);
    // A right click on a tool bar (or on a dock bar: null) outside its
    // controls: a menu of the bars the user may show or hide, at the
    // screen point; nothing when no bar is listed.
    virtual void ShowBarsContextMenu(CKTKToolBar* pToolBar, CPoint ptScreen);
    // A tool bar's expand popup before it opens: copies of the controls
    // that did not fit.
    virtual void FillExpandPopupBar(CKTKToolBar* pToolBar, CKTKPopupBar* pPopup);
    // The expand popup's last entry: its caption, and the bars list as its
    // popup.
    virtual void FillExpandBarsControl(CKTKToolBar* pToolBar, CKTKControlPopup* pControl);

    // A new floating tool bar of the collection with the title and bar id,
    // shown at its preferred floating point; one marked torn off is
    // deleted when hidden. Null when its window cannot be made.
    virtual CKTKToolBar* AddToolBar(LPCTSTR lpszTitle, UINT nBarID, BOOL bTearOff);

    // Customization: Alt+drag (quick customize) switches customize mode on
    // for one drag; the customize-selected object (one reference) is
    // framed on its bar; in design mode every bar and control is movable.
    // The selection is a control, or a ribbon tab or group.
    void SetQuickCustomizeMode(BOOL bQuickCustomizeMode);
    BOOL IsQuickCustomizeMode() const { return m_bQuickCustomizeMode; }
    // Redraws the old and the new selection and tells the customization
    // window (else the site) with message 10327.
    void SetCustomizeSelected(CCmdTarget* pSelected);
    // The selected control; null when none or another kind is selected.
    CKTKControl* GetCustomizeSelected() const;
    CCmdTarget* GetCustomizeSelectedObject() const { return m_pCustomizeSelected; }
    void SetDesignMode(BOOL bDesignMode) { m_bDesignMode = bDesignMode; }
    BOOL IsDesignMode() const { return m_bDesignMode; }
    // Drags controls between the registered bars.
    CKTKCustomizeDropSource* GetDropSource() const { return m_pDropSource; }
    // The open customization window (null when none): it holds the mouse
    // during drags and hears of selection changes.
    CWnd* GetCustomizeWindow() const { return m_pCustomizeWnd; }
    void SetCustomizeWindow(CWnd* pWnd) { m_pCustomizeWnd = pWnd; }

    // --- Bar state -----------------------------------------------------------
    // The bars' layout in the application's profile under a profile name:
    // one section per tool bar, a summary, the rows of the dock bars and the
    // status bar. Saving first shows bars the collection hid; the flag is
    // handed to the exchange of the bars' definitions. Loading with the
    // silent flag asks no questions.
    void SaveBarState(LPCTSTR lpszProfileName, BOOL bFlag = TRUE);
    void LoadBarState(LPCTSTR lpszProfileName, BOOL bSilent = FALSE);
    // One record per bar, in collection order.
    void CollectBarInfo(CKTKBarStateInfo* pInfo);
    // Each record's bar (found by its id) floats or is docked, then takes
    // the record.
    void ApplyBarInfo(CKTKBarStateInfo* pInfo);
    void SaveDockBarsState(LPCTSTR lpszProfileName);
    void LoadDockBarsState(LPCTSTR lpszProfileName);
    // The status bar among the site's children (id 0xE801), else null.
    CKTKStatusBar* GetStatusBar() const;
    // The first tool bar with the id; null for id 0.
    CKTKToolBar* GetToolBar(UINT nBarID) const;
    // Where a large customization is kept instead of the profile: the
    // customization file when one is set, else a file named by the profile
    // name in the application's folder of the user's application data, else
    // beside the program. Always TRUE.
    BOOL GetControlsFileName(CString& strFileName, LPCTSTR lpszProfileName) const;
    // The file name in the application's folder (made when missing) of the
    // user's application data; empty when there is none.
    BOOL GetAppDataFileName(CString& strPath, LPCTSTR lpszFileName) const;
    const CString& GetCustomizationFile() const { return m_strCustomizationFile; }
    void SetCustomizationFile(LPCTSTR lpszFileName) { m_strCustomizationFile = lpszFileName; }
    // Loads the bars' definitions from a file of saved controls. Data that
    // cannot be read (damaged, truncated, of unknown classes) changes no
    // bar.
    void LoadControls(CFile* pFile, KTK_BARSTATE_EXCHANGE_PARAM* pParam);

protected:
    // The saved controls: in the profile up to 16000 bytes, else in the
    // controls file (hidden) named in the profile.
    void SaveControlsData(LPCTSTR lpszProfileName, const BYTE* pData, DWORD nBytes);
    // The saved controls' step of saving and loading the bar state.
    void SaveControlsToProfile(LPCTSTR lpszProfileName, BOOL bFlag);
    void LoadControlsFromProfile(LPCTSTR lpszProfileName, BOOL bSilent);

    // Tip letters: given texts stay, the others take the caption's
    // mnemonic; tips starting alike get a second letter.
    void AssignKeyboardTipTexts();
    // The name of the desktop receiving input, empty when it cannot be
    // opened (a secure desktop).
    virtual CString GetInputDesktopName() const;

private:
    CWnd* m_pSite = nullptr;
    CKTKCommandBarsOptions* m_pOptions;
    CKTKControlActionList m_actions;
    BOOL m_bEnableActions = FALSE;
    BOOL m_bCustomizeMode = FALSE;
    BOOL m_bKeyboardCuesVisible = TRUE;
    BOOL m_bKeyboardCuesFollowSystem = FALSE;
    BOOL m_bAltShiftPassThrough = FALSE;
    // Alt+letter ran a mnemonic the site never saw: the release of that Alt
    // is not Alt pressed alone.
    BOOL m_bAltLetterTaken = FALSE;
    // F10 went down with Shift, asking for a context menu: its release is
    // no F10 tapped alone, whichever key goes up first.
    BOOL m_bShiftF10Down = FALSE;
    int m_nKeyboardTipsLevel = 0;
    CKeyboardTipArray m_arrKeyboardTips;
    CKTKCommandBar* m_pKeyboardTipsBar = nullptr;
    int m_nKeyboardTipsTyped = 0;
    CKTKPaintManager* m_pPaintManager = nullptr;
    CKTKImageManager* m_pImageManager = nullptr;
    CKTKCommandBarsFrameHook* m_pFrameHook = nullptr;
    CArray<CKTKCommandBar*, CKTKCommandBar*> m_arrBars;
    CArray<CKTKCommandBar*, CKTKCommandBar*> m_arrHiddenBars;
    BOOL m_bSiteCustomize = FALSE;
    BOOL m_bLayoutRTL = FALSE;
    BOOL m_bCommandBarsHidden = FALSE;
    BOOL m_bRedrawInProgress = FALSE;
    int m_nHelpId = 0;
    CKTKKeyboardManager* m_pKeyboardManager = nullptr;
    CKTKMouseManager* m_pMouseManager = nullptr;
    CKTKToolTipContext* m_pToolTipContext;
    mutable CKTKShortcutManager* m_pShortcutManager = nullptr;
    BOOL m_bQuickCustomizeMode = FALSE;
    BOOL m_bDesignMode = FALSE;
    CCmdTarget* m_pCustomizeSelected = nullptr;
    CKTKCustomizeDropSource* m_pDropSource;
    CWnd* m_pCustomizeWnd = nullptr;

    CString m_strCustomizationFile;

    static constexpr int kDockBarCount = 4;
    void DeleteDockBars();
    CKTKDockBar* m_pDockBars[kDockBarCount] = {};
};
