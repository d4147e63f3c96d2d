#pragma once
// CKTKCustomizeDropSource: drags a control between the command bars of a
// collection while it is customized. The capture loop tells the bar under
// the pointer (enter, over, leave) and drops the control on it.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "framework/GeometryTypes.h"

class CKTKCommandBar;
class CKTKCommandBarsCollection;
class CKTKControl;
class CKTKPopupBar;
class CWnd;

// Cursors of the customization (resources of the application): a
// control's edge being resized, and a control dragged where nothing takes
// it, moved, copied, or moved off every bar (it goes).
constexpr UINT KTK_IDC_RESIZE_CONTROL = 9972;
constexpr UINT KTK_IDC_DRAG_NODROP = 9973;
constexpr UINT KTK_IDC_DRAG_MOVE = 9974;
constexpr UINT KTK_IDC_DRAG_COPY = 9975;
constexpr UINT KTK_IDC_DRAG_REMOVE = 9976;

// Results of a drag.
enum KTKDropEffect {
    ktkDropNone = 0,
    ktkDropCopy = 1,
    ktkDropMove = 2,
    ktkDropCancel = 5,
};

class CKTKCustomizeDropSource {
public:
    explicit CKTKCustomizeDropSource(CKTKCommandBarsCollection* pCommandBars);
    ~CKTKCustomizeDropSource();
    CKTKCustomizeDropSource(const CKTKCustomizeDropSource&) = delete;
    CKTKCustomizeDropSource& operator=(const CKTKCustomizeDropSource&) = delete;

    // Bar windows register when made and unregister when destroyed.
    void Register(CKTKCommandBar* pBar);
    void Unregister(CKTKCommandBar* pBar);
    BOOL IsRegistered(CKTKCommandBar* pBar) const;

    // Drags the control until the left button comes up: 0 moved where no
    // bar takes it (the caller removes it), 1 copied, 2 moved, 5 cancelled
    // (Escape, the right button, a lost capture, a quit, or a copy dropped
    // where no bar takes it).
    int DoDragDrop(CKTKControl* pControl, BOOL bCopyOnly = FALSE);

    // The bar under the pointer that took the drag, null when none.
    CKTKCommandBar* GetDropTarget() const { return m_pTarget; }

    // The customization window's menu for the selected control; the
    // source takes over the caller's reference (null: none).
    void SetContextMenu(CKTKPopupBar* pContextMenu);
    CKTKPopupBar* GetContextMenu() const { return m_pContextMenu; }
    // A right click in customize mode: the menu, when there is one, runs
    // at the screen point inside the tracking of the bars.
    void ShowContextMenu(CPoint ptScreen);
    // The cursor that tells what a drop does: 0 the control goes, 1 a
    // copy, 2 a move, 5 nothing.
    HCURSOR GetCursor(int nDropEffect) const;

private:
    // Finds the registered bar under a screen point and tells it (and the
    // previous one) of the drag; then sets the cursor.
    void UpdateDropTarget(CPoint ptScreen);
    // What a drop at the pointer does now, as DoDragDrop's results; a
    // copy-only drag shows a copy where a bar takes the control.
    int GetDropEffect() const;
    void UpdateCursor() const;
    CWnd* GetCaptureWindow() const;

    CKTKCommandBarsCollection* m_pCommandBars;
    CArray<CKTKCommandBar*, CKTKCommandBar*> m_arrBars;
    CKTKControl* m_pControl = nullptr;
    CKTKCommandBar* m_pTarget = nullptr;
    CKTKPopupBar* m_pContextMenu = nullptr;
    BOOL m_bMove = FALSE;
    BOOL m_bCopyOnly = FALSE;
    CPoint m_ptStart{0, 0};
    HCURSOR m_hCursorNoDrop;
    HCURSOR m_hCursorMove;
    HCURSOR m_hCursorCopy;
    HCURSOR m_hCursorRemove;
};
