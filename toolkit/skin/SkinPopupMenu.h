#pragma once
// The skinned popup menu: the skin runs its own menu loop over standard
// menus, draws the popups with the skin's MENU class and sends the owner
// the notifications the system's menu loop sends.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "framework/Wnd.h"

class CKTKSkinManagerClass;
class CKTKSkinPopupMenu;
class CKTKSkinPopupMenuState;

// Popup timers: open the selected item's submenu, close the open one.
constexpr UINT_PTR KTK_SKIN_TIMER_MENUOPEN = 2764;
constexpr UINT_PTR KTK_SKIN_TIMER_MENUCLOSE = 2747;
// The flag of TrackPopupMenu's flags that marks a window's system menu.
constexpr UINT KTK_TPM_SYSTEMMENU = 0x200;

// One item of a popup: its rectangle and where its properties are read.
class CKTKSkinPopupMenuItem {
public:
    CKTKSkinPopupMenuItem(CKTKSkinPopupMenu* pPopup, HMENU hMenu, int nPosition);

    UINT GetState() const;
    UINT GetID() const;
    HMENU GetSubMenu() const;
    UINT GetType() const;
    ULONG_PTR GetData() const;
    HBITMAP GetBitmap() const;
    void GetCheckBitmaps(HBITMAP* phChecked, HBITMAP* phUnchecked) const;
    CString GetText() const;
    BOOL IsEnabled() const;
    BOOL IsSeparator() const;
    BOOL IsOwnerDraw() const;

    CRect m_rcItem;
    int m_nPosition;
    HMENU m_hMenu;
    CKTKSkinPopupMenu* m_pPopup;

private:
    BOOL GetInfo(UINT nMask, MENUITEMINFOW* pInfo) const;
};

class CKTKSkinPopupMenu : public CWnd {
public:
    CKTKSkinPopupMenu();
    ~CKTKSkinPopupMenu() override;

    BOOL Create(HWND hWndOwner);
    void SetMenu(HMENU hMenu);
    // Shows a window's system menu as a bar of one item: the caption's
    // icon square, in window coordinates.
    void SetSystemMenuBar(HMENU hMenu, const CRect& rcItem);
    BOOL IsSystemMenuBar() const { return m_bMenuBar && m_bSystemMenu; }
    SIZE CalcLayout();
    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    CKTKSkinPopupMenuItem* GetItem(int nIndex) const { return m_arrItems[nIndex]; }
    BOOL IsThemedPopup() const;
    // The item under a point in screen coordinates, or -1.
    int ItemFromPoint(CPoint point) const;
    // An item's rectangle in screen coordinates.
    CRect GetItemScreenRect(int nIndex) const;
    // Repaints the selection: a bar through its window's frame.
    void RedrawSelection();
    void DrawPopup(CDC* pDC);

    HMENU m_hMenu = nullptr;
    CArray<CKTKSkinPopupMenuItem*, CKTKSkinPopupMenuItem*> m_arrItems;
    int m_nSelected = -1;
    int m_nShown = -1;
    // A menu bar has no window: it is drawn in its owner's non-client area
    // and its item rectangles are in the owner's window coordinates.
    BOOL m_bMenuBar = FALSE;
    BOOL m_bSystemMenu = FALSE;
    BOOL m_bToggle = FALSE;
    BOOL m_bAutoOpen = FALSE;
    BOOL m_bCloseScheduled = FALSE;
    BOOL m_bInitSent = FALSE;
    BOOL m_bFlipped = FALSE;
    HWND m_hWndOwner = nullptr;
    int m_nCheckWidth = 17;
    CKTKSkinPopupMenuState* m_pState = nullptr;
    UINT_PTR m_nCloseTimer = 0;
    UINT_PTR m_nOpenTimer = 0;
    CKTKSkinPopupMenu* m_pChild = nullptr;
    CKTKSkinPopupMenu* m_pParent = nullptr;

protected:
    CKTKSkinManagerClass* GetMenuClass() const;
    void DrawItem(CDC* pDC, CKTKSkinPopupMenuItem* pItem, BOOL bThemed);
    void DrawCheck(CDC* pDC, CKTKSkinPopupMenuItem* pItem, const CRect& rc, BOOL bThemed, BOOL bEnabled);
    void RemoveItems();

    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// One run of the menu loop.
class CKTKSkinPopupMenuState {
public:
    explicit CKTKSkinPopupMenuState(HWND hWndOwner);
    ~CKTKSkinPopupMenuState();

    CKTKSkinPopupMenuState(const CKTKSkinPopupMenuState&) = delete;
    CKTKSkinPopupMenuState& operator=(const CKTKSkinPopupMenuState&) = delete;

    BOOL TrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude);
    // Takes a root that the caller keeps owning when it is a menu bar.
    void SetRoot(CKTKSkinPopupMenu* pRoot);
    // Runs the loop; a menu bar root not yet tracked is first clicked at
    // the screen position in lParam.
    void RunLoop(LPARAM lParam = 0);
    // Keyboard activation of a menu bar: the typed character, 0 for Alt alone.
    void OnKeyMenu(UINT nChar);
    void EndMenu(UINT nMessage = 0, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL m_bKeyboardMode = FALSE;
    BOOL m_bButtonDown = FALSE;
    BOOL m_bTracking = FALSE;
    BOOL m_bEnding = FALSE;
    HWND m_hWndCapture = nullptr;
    CKTKSkinPopupMenu* m_pRoot = nullptr;
    // The other bar of a menu-bar run: the owner's system menu as a bar,
    // or the menu bar once the two were swapped.
    CKTKSkinPopupMenu* m_pOtherBar = nullptr;
    BOOL m_bNotifyByPos = FALSE;
    BOOL m_bNoNotify = FALSE;
    BOOL m_bRightButton = FALSE;
    BOOL m_bReturnCmd = FALSE;
    CPoint m_ptLast{-1, -1};
    BOOL m_bStarted = FALSE;
    WPARAM m_nChosen = 0;
    BOOL m_bInitialButton = FALSE;
    UINT m_nShowDelay = 400;
    HWND m_hWndOwner;
    // A WM_QUIT the loop took from the queue, posted again when it ends.
    BOOL m_bQuit = FALSE;
    WPARAM m_nQuitCode = 0;

private:
    // Whether the owner was visible when tracking started.
    BOOL m_bOwnerShown = FALSE;

    // The system-menu bar this run made for a menu bar's owner.
    CKTKSkinPopupMenu* m_pOwnedBar = nullptr;

protected:
    BOOL StartTracking(BOOL bKeyboard);
    // Whether the owner still backs the menu: it exists and, shown when the
    // menu started, is still shown.
    BOOL OwnerStays() const;
    // Releases the capture the menu took, unless another window took it since.
    void ReleaseOwnCapture() const;
    void SwapMenuBars();
    // The bar under a point, the item in *pnItem; null when it claims nothing.
    CKTKSkinPopupMenu* BarHitTest(CKTKSkinPopupMenu* pBar, CPoint point, int* pnItem) const;
    BOOL TranslateMenuMessage(const MSG& msg);
    CKTKSkinPopupMenu* GetInnermost() const;
    CKTKSkinPopupMenu* HitTest(CPoint point, int* pnItem) const;
    void RemoveQueued(const MSG& msg);
    // A left press at a screen point: pressed on a menu, else the menu ends.
    // pQueued is the queued press, taken out when the menu uses it.
    void OnLButtonDown(CPoint point, const MSG* pQueued);
    void OnMouseMove(CPoint point);
    void OnButtonDown(CKTKSkinPopupMenu* pPopup, int nItem, BOOL bClick);
    void OnButtonUp(CKTKSkinPopupMenu* pPopup, int nItem);
    void OnDoubleClick(CKTKSkinPopupMenu* pPopup, int nItem);
    void OnKeyDown(CKTKSkinPopupMenu* pPopup, UINT nKey);
    void OnChar(CKTKSkinPopupMenu* pPopup, UINT nChar);
    void SelectItem(CKTKSkinPopupMenu* pPopup, int nItem);
    void NotifySelect(CKTKSkinPopupMenu* pPopup);
    BOOL OpenSubmenu(CKTKSkinPopupMenu* pPopup);
    void CloseSubmenus(CKTKSkinPopupMenu* pPopup);
    void ExecuteItem(HMENU hMenu, int nPosition);
    int NextItem(CKTKSkinPopupMenu* pPopup, int nStart, int nDirection, BOOL bNoWrap = FALSE) const;
    void MoveOnMenuBar(CKTKSkinPopupMenu* pBar, int nDirection);
    int FindMnemonic(CKTKSkinPopupMenu* pPopup, UINT nChar, int* pnMatches) const;
    void StartTimer(CKTKSkinPopupMenu* pPopup, UINT_PTR nID);
    void KillTimer(CKTKSkinPopupMenu* pPopup, UINT_PTR nID);
    void FitToScreen(CPoint& point, int cx, int cy, UINT nFlags, const RECT* prcExclude);
    void PlaceSubmenu(CKTKSkinPopupMenu* pChild, CKTKSkinPopupMenu* pParent, const CRect& rcItem, int cx, int cy);
    // TRUE when the popup was aligned to the item's right edge (flipped).
    BOOL PlaceBarSubmenu(CPoint& point, const CRect& rcMonitor, const CRect& rcItem, int cx, int cy) const;
    void Notify(UINT nMessage, WPARAM wParam, LPARAM lParam) const;
};

// Shows a menu in the skin's popups; the command with TPM_RETURNCMD, else
// TRUE, FALSE when nothing was shown.
BOOL KTKSkinTrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude);
