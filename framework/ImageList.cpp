// CImageList over the common controls' image lists.
#include "framework/ImageList.h"

#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "framework/Wnd.h"

namespace {

// The hooks the handle map works through: it makes a wrapper for a handle no object holds, reads
// the handle back from an object and discards a wrapper. Only the map's temporary objects pass
// through NewTemp and DeleteTemp.
struct ImageListMapTraits {
    using Object = CImageList;
    using Handle = HIMAGELIST;

    static CImageList* NewTemp(HIMAGELIST hImageList)
    {
        // The member is set directly rather than through Attach, which would record the wrapper as
        // the handle's permanent object.
        CImageList* wrapper = new CImageList;
        wrapper->m_hImageList = hImageList;
        return wrapper;
    }

    static HIMAGELIST GetHandle(CImageList* pList) { return pList->m_hImageList; }

    // The destructor calls DeleteImageList, which returns early on a null handle; clearing the
    // member first is what keeps the system's list alive.
    static void DeleteTemp(CImageList* pList)
    {
        pList->m_hImageList = nullptr; // the wrapper does not own the list
        delete pList;
    }
};

using ImageListMap = CHandleMap<ImageListMapTraits>;

} // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

// The attribute keeps the compiler from assuming that this is non-null and dropping the test,
// which calls through a null pointer rely on.
__attribute__((optimize("no-delete-null-pointer-checks"))) HIMAGELIST CImageList::GetSafeHandle() const
{
    return this ? m_hImageList : nullptr;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return ImageListMap::Current().FromHandle(hImageList);
}

void CImageList::DeleteTempMap()
{
    ImageListMap::Current().DeleteTemp();
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (m_hImageList || !hImageList)
        return FALSE;
    m_hImageList = hImageList;
    // From here FromHandle answers this object for the handle, until Detach removes the entry.
    ImageListMap::Current().SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList) {
        ImageListMap& map = ImageListMap::Current();
        // The entry is removed only if it names this object, so a temporary wrapper, or a second
        // object with the same handle, leaves another object's entry in place.
        if (map.LookupPermanent(hImageList) == this)
            map.RemoveHandle(hImageList);
    }
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // Detach runs first, so the map entry is gone before the handle dies; a later list given the
    // same handle value cannot be mistaken for this object's.
    return ::ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const
{
    return ::ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()), crMask);
}

int CImageList::Add(HICON hIcon)
{
    // Index -1 makes the replace call append the icon.
    return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon);
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}

HICON CImageList::ExtractIcon(int nImage)
{
    return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot)
{
    return ::ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y);
}

BOOL CImageList::DragEnter(CWnd* pWndLock, CPoint point)
{
    return ::ImageList_DragEnter(pWndLock->GetSafeHwnd(), point.x, point.y);
}

BOOL CImageList::DragMove(CPoint pt)
{
    return ::ImageList_DragMove(pt.x, pt.y);
}

BOOL CImageList::DragLeave(CWnd* pWndLock)
{
    return ::ImageList_DragLeave(pWndLock->GetSafeHwnd());
}

void CImageList::EndDrag()
{
    ::ImageList_EndDrag();
}
