#pragma once
// CKTKResize: child controls that follow their parent's size through
// anchors. Each anchor fraction tells how much of the parent's size change
// one edge of a control follows: 0 keeps the edge at its distance from the
// parent's left or top, 1 at its distance from the right or bottom, 0.5
// moves it by half the change. The logic lives beside the window (a second
// base class holding a pointer to it), so any window with children can use
// it; the window feeds it its size messages.

#include <windows.h>

#include "framework/Collections.h"
#include "framework/StdControls.h"
#include "framework/Wnd.h"

struct CKTKResizeAnchor {
    CKTKResizeAnchor(float fx = 0, float fy = 0)
        : x(fx)
        , y(fy)
    {
    }
    float x;
    float y;
};

struct CKTKResizeAnchorRect {
    CKTKResizeAnchorRect(float l = 0, float t = 0, float r = 0, float b = 0)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {
    }
    CKTKResizeAnchorRect(const CKTKResizeAnchor& topLeft, const CKTKResizeAnchor& bottomRight)
        : CKTKResizeAnchorRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)
    {
    }
    float left;
    float top;
    float right;
    float bottom;
};

// Resize flags.
enum KTKResizeFlags : UINT {
    ktkResizeNoSizeIcon = 0x01,
    ktkResizeNoHorizontal = 0x02, // the width cannot change
    ktkResizeNoVertical = 0x04, // the height cannot change
    ktkResizeNoMinSize = 0x08, // no minimum from the initial size
    ktkResizeNoClipChildren = 0x10,
    ktkResizeNoTransparentGroup = 0x20,
};

// The size grip in the bottom-right corner. It shows the diagonal sizing
// cursor and never takes the focus.
class CKTKSizeIcon : public CScrollBar {
public:
    CKTKSizeIcon();
    ~CKTKSizeIcon() override;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()

private:
    HCURSOR m_hCursor;
};

// One anchored control, with its rectangle kept in floats so that repeated
// fractional moves do not drift.
class CKTKResizeItem {
public:
    CKTKResizeItem(CWnd* pWnd, const CKTKResizeAnchorRect& rrcAnchors, const CRect& rcWindow, BOOL bAutoDelete);
    // Detaches and deletes a window object the item made itself.
    virtual ~CKTKResizeItem();

    CKTKResizeItem(const CKTKResizeItem&) = delete;
    CKTKResizeItem& operator=(const CKTKResizeItem&) = delete;

    // A group box without a tab stop becomes transparent and is repainted
    // after every resize (unless the flags forbid it).
    virtual void PrepareControl(UINT nResizeFlags);

    BOOL m_bRepaint = FALSE;
    BOOL m_bAutoDelete;
    BOOL m_bInitialized = FALSE;
    CWnd* m_pWnd;
    CKTKResizeAnchorRect m_rrcAnchors;
    CKTKResizeAnchorRect m_rrcWindow; // parent client coordinates
};

class CKTKResize {
public:
    CKTKResize(CWnd* pWnd, UINT nFlags = 0);
    virtual ~CKTKResize();

    CKTKResize(const CKTKResize&) = delete;
    CKTKResize& operator=(const CKTKResize&) = delete;

    // Anchors a child (hWnd, or the parent's child with the id). Anchoring
    // an id again adds the fractions to the first item with that id.
    void SetControlAnchors(UINT nID, HWND hWnd, const CKTKResizeAnchorRect& rrcAnchors);
    void SetControlAnchors(UINT nID, const CKTKResizeAnchorRect& rrcAnchors)
    {
        SetControlAnchors(nID, nullptr, rrcAnchors);
    }
    void SetControlAnchors(UINT nID, const CKTKResizeAnchor& topLeft, const CKTKResizeAnchor& bottomRight)
    {
        SetControlAnchors(nID, nullptr, CKTKResizeAnchorRect(topLeft, bottomRight));
    }

    // The smallest client size (0: no limit in that direction).
    void SetMinSize(CSize size) { m_szMinWindow = size; }
    void SetFlag(UINT nFlags) { m_nFlags |= nFlags; }
    UINT GetFlags() const { return m_nFlags; }
    void RemoveAllItems();

    // Records the parent's client size as initial, current and (unless
    // flagged) minimum size and creates the size grip. Items added before
    // are forgotten.
    virtual void Init();
    // Moves every anchored control by the change of the client size.
    virtual void Size();
    // A hook on the client size before any change is computed.
    virtual void AdjustClientSize(CSize& size);

    // The tracking limits of WM_GETMINMAXINFO, frame included.
    void ApplyMinMaxInfo(MINMAXINFO* lpMMI) const;

protected:
    // Queues the move of one control; FALSE only when queuing failed.
    virtual BOOL DeferItem(CKTKResizeItem* pItem, int dx, int dy, HDWP& hdwp);

    UINT m_nFlags;
    CWnd* m_pWnd;
    CSize m_szWindow;
    CSize m_szInitWindow;
    CSize m_szMinWindow;
    CKTKSizeIcon m_scSizeIcon;
    CArray<CKTKResizeItem*, CKTKResizeItem*> m_arrItems;

private:
    CSize ClientSize() const;
};

// Control id of the size grip.
constexpr UINT KTK_IDC_SIZEICON = 0x7FFF;
