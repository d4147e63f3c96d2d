#pragma once
// CKTKTabClientWnd: the tabbed workspace over a frame's MDI client window.
// It subclasses the client window (so the frame's MDI client handle finds
// it through the handle map) and shows the MDI children as tabs in one or
// more groups. Each group is a tab strip (CWorkspace) laid out in a band of
// the client area; the groups stand side by side or stacked, with a splitter
// between two groups that the mouse drags. Each child fills the client part
// of its group's band; its caption and sizing frame are taken away while the
// tab client holds it and given back when it lets it go. A tab dragged out of
// its strip moves into another group or into a new group that splits one.
//
// The workspace commands (9155 to 9158) move the active child's tab; the
// frame routes them here by calling the tab client's OnCmdMsg from its own.
// Ctrl+Tab and Ctrl+F6 go to the next tab as the groups show them, group by
// group and coming round, with Shift to the one before; the other groups
// keep their selected tabs.

#include <map>

#include "framework/Collections.h"
#include "framework/MDIFrameWnd.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/MDITabClient.h"
#include "toolkit/tabs/TabLifeFlag.h"
#include "toolkit/tabs/TabPaintManager.h"

class CKTKCommandBarsCollection;
class CKTKMarkupContext;
class CKTKTabManagerItem;

enum {
    ktkIdWorkspacePrevGroup = 9155,
    ktkIdWorkspaceNextGroup = 9156,
    ktkIdWorkspaceNewHorizontal = 9157,
    ktkIdWorkspaceNewVertical = 9158,
    ktkIdWorkspaceCancel = 9159,
};

class CKTKTabClientWnd : public CWnd, public CKTKMDITabClient, public CKTKTabManagerAtom {
    DECLARE_DYNAMIC(CKTKTabClientWnd)

public:
    class CWorkspace;

    // Where a dragged tab lands.
    enum DropMode {
        dropNone = 0,
        dropPopup = 1, // a menu of the workspace commands
        dropIntoGroup = 2,
        dropNewGroupBelow = 3,
        dropNewGroupRight = 4,
    };

    CKTKTabClientWnd();
    // Gives the MDI client window back.
    ~CKTKTabClientWnd() override;

    using CWnd::Attach;
    // Takes over the frame's MDI client window and makes tabs of its
    // children; FALSE when the frame has none or it is taken over already.
    // With bEnableGroups the tabs can be dragged into groups.
    BOOL Attach(CMDIFrameWnd* pFrame, BOOL bEnableGroups = TRUE);
    // Gives the children their frames back and lets the client window go.
    void Detach();
    CMDIFrameWnd* GetParentFrame() const { return m_pParentFrame; }

    // Nothing without a frame or while a refresh runs.
    void Refresh(BOOL bRecalcFrame = TRUE) override;
    BOOL IsWorkspaceCommandEnabled(UINT nID) override;
    // The answer for the active child's tab; the tab through ppItem.
    BOOL IsWorkspaceCommandEnabled(UINT nID, CKTKTabManagerItem** ppItem);

    // The groups' layout: RepositionWorkspaces and a redraw, or only the
    // pending flag while updates are locked.
    void Reposition() override;

    int GetWorkspaceCount() const { return static_cast<int>(m_arrWorkspaces.GetSize()); }
    // An index outside the groups is an argument error.
    CWorkspace* GetWorkspace(int nIndex) const;
    // -1 when it is no group of this tab client.
    int FindWorkspaceIndex(const CWorkspace* pWorkspace) const;
    // The tab of the child in any group.
    CKTKTabManagerItem* FindItem(HWND hWnd) const;
    CWnd* MDIGetActive() const;
    // Activates the child through the client, restoring it when minimised.
    void ActivateChild(HWND hWnd);
    CWorkspace* GetActiveWorkspace() const { return m_pActiveWorkspace; }
    void SetActiveWorkspace(CWorkspace* pWorkspace);
    // Every group's size becomes its extent along the grouping direction.
    void SaveWorkspaceSizes();
    // Screen point to the coordinates the tab strips are laid out in.
    void ScreenToWorkspace(CPoint& pt) const;
    // Brings the tabs in line with the MDI children: a tab for every new
    // child (in the active group), none for a child gone, captions, and
    // each group's selection on its topmost child.
    void UpdateContents();

    // The groups within the client area, by their sizes; the children
    // follow their groups.
    virtual void RepositionWorkspaces();
    virtual CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }
    // Colour -1: the tab's own; the child's small icon and its full title.
    virtual COLORREF GetItemColor(const CKTKTabManagerItem* pItem) const;
    virtual HICON GetItemIcon(const CKTKTabManagerItem* pItem) const;
    virtual CString GetItemTooltip(const CKTKTabManagerItem* pItem) const;
    // A new group at the index (clamped), owned by the tab client, with the
    // close buttons of the groups there are.
    virtual CWorkspace* AddWorkspace(int nIndex);
    // Shows the tabs in a group another window draws (a command-bar
    // control's), instead of the tab client's own strips: the group becomes
    // the only one, takes every tab and grouping is off. Null gives the tab
    // client its own strip back. The hosted group stays its owner's.
    void SetHostedWorkspace(CWorkspace* pWorkspace);
    CWorkspace* GetHostedWorkspace() const { return m_pHostedWorkspace; }
    // The single group's strip is drawn by another window.
    BOOL IsExternalStrip() const { return m_bExternalStrip; }
    // FALSE vetoes a click on the tab.
    virtual BOOL OnBeforeItemClick(CKTKTabManagerItem* pItem);

    // The collection whose popup bar shows the workspace commands at a drop
    // outside any group (not owned).
    void SetCommandBars(CKTKCommandBarsCollection* pCommandBars) { m_pCommandBars = pCommandBars; }
    CKTKTabPaintManager* GetPaintManager() { return &m_paintManager; }
    BOOL IsGroupingEnabled() const { return m_bEnableGroups; }
    BOOL IsHorizontalGrouping() const { return m_bHorizontalGroup; }
    int GetSplitterWidth() const { return m_nSplitterSize; }
    void SetSplitterWidth(int nWidth);
    BOOL IsUpdateLocked() const { return m_bLockUpdate; }
    BOOL IsLayoutPending() const { return m_bLayoutPending; }
    int GetWorkspaceTheme() const { return m_nWorkspaceTheme; }
    void SetWorkspaceTheme(int nTheme) { m_nWorkspaceTheme = nTheme; }
    BOOL IsNewDocumentTabEnabled() const { return m_bShowNewDocumentTab; }
    // A tab at the end of each group that sends the command to the frame.
    void EnableNewDocumentTab(BOOL bEnable, UINT nCommand);
    UINT GetNewDocumentCommand() const { return m_nNewDocumentCommand; }
    CKTKMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    BOOL IsReorderAllowed() const { return m_bAllowReorder; }
    void SetReorderAllowed(BOOL bAllow) { m_bAllowReorder = bAllow; }

    // The group drag: the screen is locked while the drop rectangle is
    // drawn on it.
    void BeginGroupDrag();
    void EndGroupDrag();
    BOOL IsGroupDragging() const { return m_pDesktopDC != nullptr; }
    // Target, mode and rectangle for a point in client coordinates.
    void UpdateDropTarget(CPoint pt, CKTKTabManagerItem* pItem);
    void DrawGroupDragRect(BOOL bErase);
    int GetDropMode() const { return m_nDropMode; }
    CWorkspace* GetDropTarget() const { return m_pDropTarget; }
    CRect GetDropRect() const { return m_rcDrop; }
    // Moves the tab into the target group (dropIntoGroup) or into a new
    // group below or right of it.
    void MoveItemToWorkspace(CKTKTabManagerItem* pItem, CWorkspace* pTarget, int nMode);
    void ShowWorkspaceActionsPopup(CPoint pt);

    // Reads true while the tab client lives, also after it is gone: a
    // hosting control's click loop may outlive it.
    std::shared_ptr<const bool> WatchLife() const { return m_lifeFlag.Watch(); }

    // Set by the hosting control before a click and while a tab moves.
    BOOL m_bClickInProgress = FALSE;
    BOOL m_bMoveInProgress = FALSE;

protected:
    // The strips' hot state follows the pointer.
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIChange(WPARAM wParam, LPARAM lParam);
    // The active child going: its group's next child takes over first.
    afx_msg LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    // Ctrl+Tab and Ctrl+F6, with or without Shift: the next or the previous
    // tab's child becomes active.
    afx_msg LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWorkspaceCommand(UINT nID);
    afx_msg void OnUpdateWorkspaceCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:

    // The splitter after group nIndex, in client coordinates.
    CRect GetSplitterRect(int nIndex) const;
    int HitTestSplitter(CPoint pt) const;
    void TrackSplitter(int nSplitter, CPoint pt);
    // The children take their group's client rectangle, the selected one on
    // top.
    void PlaceChildren();
    // Groups whose selection changed under the update lock bring the
    // selected tab into view, now that the tabs have their rectangles.
    void EnsureSelectedVisible();
    void AdoptChild(HWND hWnd);
    void ReleaseChild(HWND hWnd);
    CWorkspace* FindItemWorkspace(const CKTKTabManagerItem* pItem) const;
    // The child of the tab after (bForward) or before the child's tab, the
    // groups in order, coming round at either end; tabs of hidden or
    // disabled children are passed over, as the MDI client passes over such
    // children. The child itself when no other can take over; null when it
    // has no tab.
    HWND FindNextChild(HWND hWnd, BOOL bForward) const;
    void SelectTopmostChild(CWorkspace* pWorkspace);
    void RemoveWorkspace(int nIndex);
    void DeleteAllWorkspaces();
    // Deletes the group unless it is the hosted one.
    void DeleteWorkspace(CWorkspace* pWorkspace);

    CMDIFrameWnd* m_pParentFrame = nullptr;
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    BOOL m_bLayoutPending = FALSE;
    BOOL m_bLockUpdate = FALSE;
    CArray<CWorkspace*, CWorkspace*> m_arrWorkspaces;
    CWorkspace* m_pHostedWorkspace = nullptr;
    BOOL m_bExternalStrip = FALSE;
    // Grouping as it was before a hosted group turned it off.
    BOOL m_bEnableGroupsUnhosted = TRUE;
    BOOL m_bRefreshing = FALSE;
    CKTKTabPaintManager m_paintManager;
    int m_nWorkspaceTheme = 0;
    CWorkspace* m_pActiveWorkspace = nullptr;
    BOOL m_bHorizontalGroup = FALSE;
    HCURSOR m_hCursorDrag = nullptr;
    HCURSOR m_hCursorNoDrop = nullptr;
    BOOL m_bEnableGroups = TRUE;
    BOOL m_bAllowReorder = TRUE;
    int m_nSplitterSize = 4;
    CKTKMarkupContext* m_pMarkupContext = nullptr;
    BOOL m_bShowNewDocumentTab = FALSE;
    UINT m_nNewDocumentCommand = 0;

    CRect m_rcDrop;
    CWorkspace* m_pDropTarget = nullptr;
    int m_nDropMode = dropNone;
    CRect m_rcLastDragRect;
    CSize m_szLastDragRect;
    CDC* m_pDesktopDC = nullptr;
    BOOL m_bDesktopLocked = FALSE;

    // The frame styles the children had before they were taken in.
    std::map<HWND, LONG> m_mapChildStyles;
    // Watched across the click and splitter loops, which dispatch messages
    // that may delete the tab client (one that lives in its frame goes
    // with it).
    CKTKTabLifeFlag m_lifeFlag;
};
