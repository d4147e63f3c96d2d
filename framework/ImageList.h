#pragma once
// CImageList: an image list the object owns (deleted with it), and the
// image-list drag image, which is one per thread and so has static members.

#include <windows.h>
#include <commctrl.h>

#include "framework/GeometryTypes.h"
#include "framework/Object.h"

class CBitmap;
class CDC;
class CWnd;

class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    // Accepts a null object.
    HIMAGELIST GetSafeHandle() const;

    // The object attached to the list on this thread, else a temporary
    // wrapper valid until the thread goes idle. Null for null.
    static CImageList* FromHandle(HIMAGELIST hImageList);
    static void DeleteTempMap();
    // FALSE when the object already holds a list or the handle is null.
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();

    // nFlags ILC_MASK and an ILC_COLOR* depth; the list grows by nGrow.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();

    int GetImageCount() const;
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;

    // The index of the first image added, or -1. A bitmap as wide as several
    // images adds them all; crMask is the colour that becomes transparent.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    // The icon replaces image nImage (-1 appends it); returns its index.
    int Replace(int nImage, HICON hIcon);
    // A new icon the caller destroys, or null.
    HICON ExtractIcon(int nImage);
    // nStyle ILD_NORMAL, ILD_TRANSPARENT, ...
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);

    // Dragging: BeginDrag makes image nImage the drag image with its hot
    // spot at ptHotSpot (relative to the image); DragEnter shows it at
    // point (relative to pWndLock's window rectangle, or to the screen for
    // null) and locks that window's updates; DragMove moves it; DragLeave
    // hides it and unlocks the window; EndDrag ends the drag.
    BOOL BeginDrag(int nImage, CPoint ptHotSpot);
    static BOOL DragEnter(CWnd* pWndLock, CPoint point);
    static BOOL DragMove(CPoint pt);
    static BOOL DragLeave(CWnd* pWndLock);
    static void EndDrag();
};
