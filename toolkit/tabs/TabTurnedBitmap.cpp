/*
 * Lets painting be done in a bitmap laid out as for a strip at the top and then turned to the
 * strip's real side. The work bitmap is first filled with a colour or with the background taken
 * from the device context, then painted through its own context, and Draw finally turns it into
 * the target bitmap and puts that on the screen context. Both directions use one pixel mapping, so
 * an unpainted background comes back where it was.
 */
#include "toolkit/tabs/TabTurnedBitmap.h"

#include "toolkit/foundation/AlphaBitmaps.h"

namespace {

// The DIB sections hold their rows bottom up.
DWORD& PixelAt(DWORD* pBits, int x, int y, int w, int h)
{
    // Row 0 is the last in memory: with a height of 10 it starts at 9 * w.
    return pBits[(h - 1 - y) * w + x];
}

} // namespace

// The device context is kept by pointer and must outlive this object. An empty target creates no
// bitmaps.
CKTKTabTurnedBitmap::CKTKTabTurnedBitmap(CDC* pDC, const CRect& rcTarget, TabPosition position)
    : m_pDC(pDC)
    , m_rcTarget(rcTarget)
    , m_position(position)
{
    int w = rcTarget.Width();
    int h = rcTarget.Height();
    if (w <= 0 || h <= 0)
        return;
    m_szWork = (position == ktkTabPositionLeft || position == ktkTabPositionRight) ? CSize(h, w) : CSize(w, h);
    void* pBits = nullptr;
    m_hbmWork = KTKCreateDIBSection32(pDC->GetSafeHdc(), m_szWork.cx, m_szWork.cy, &pBits);
    m_pWorkBits = static_cast<DWORD*>(pBits);
    pBits = nullptr;
    m_hbmTarget = KTKCreateDIBSection32(pDC->GetSafeHdc(), w, h, &pBits);
    m_pTargetBits = static_cast<DWORD*>(pBits);
    HDC hWorkDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
    if (!hWorkDC)
        return;
    m_dcWork.Attach(hWorkDC);
    if (m_hbmWork)
        m_hOldWork = ::SelectObject(hWorkDC, m_hbmWork);
}

CKTKTabTurnedBitmap::~CKTKTabTurnedBitmap()
{
    // The old bitmap goes back first, because GDI does not delete one that is still selected.
    if (m_hOldWork)
        ::SelectObject(m_dcWork.GetSafeHdc(), m_hOldWork);
    if (m_dcWork.GetSafeHdc())
        m_dcWork.DeleteDC();
    if (m_hbmWork)
        ::DeleteObject(m_hbmWork);
    if (m_hbmTarget)
        ::DeleteObject(m_hbmTarget);
}

void CKTKTabTurnedBitmap::Fill(COLORREF clr)
{
    if (IsValid())
        m_dcWork.FillSolidRect(GetWorkRect(), clr);
}

// Maps the target's outer edge to work row 0. For a target 20 wide, (0, 30) on the left and (19,
// 30) on the right both give (30, 0).
CPoint CKTKTabTurnedBitmap::WorkPoint(int x, int y, int w, int h, TabPosition position)
{
    switch (position) {
    case ktkTabPositionBottom:
        return CPoint(x, h - 1 - y);
    case ktkTabPositionLeft:
        return CPoint(y, x);
    case ktkTabPositionRight:
        return CPoint(y, w - 1 - x);
    default:
        return CPoint(x, y);
    }
}

void CKTKTabTurnedBitmap::Turn(DWORD* pTarget, DWORD* pWork, int w, int h, TabPosition position, BOOL bToTarget)
{
    BOOL bExchanged = position == ktkTabPositionLeft || position == ktkTabPositionRight;
    int ww = bExchanged ? h : w;
    int wh = bExchanged ? w : h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            CPoint pt = WorkPoint(x, y, w, h, position);
            DWORD& target = PixelAt(pTarget, x, y, w, h);
            DWORD& work = PixelAt(pWork, pt.x, pt.y, ww, wh);
            if (bToTarget)
                target = work;
            else
                work = target;
        }
    }
}

BOOL CKTKTabTurnedBitmap::TakeBackground()
{
    if (!IsValid())
        return FALSE;
    HDC hTargetDC = ::CreateCompatibleDC(m_pDC->GetSafeHdc());
    if (!hTargetDC)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(hTargetDC, m_hbmTarget);
    const BOOL bCopied = hOld && ::BitBlt(hTargetDC, 0, 0, m_rcTarget.Width(), m_rcTarget.Height(),
                                          m_pDC->GetSafeHdc(), m_rcTarget.left, m_rcTarget.top, SRCCOPY);
    if (hOld)
        ::SelectObject(hTargetDC, hOld);
    ::DeleteDC(hTargetDC);
    if (!bCopied)
        return FALSE;
    ::GdiFlush();
    // The temporary context has released the bitmap and GDI is flushed, so the copied pixels are
    // really in memory when they are read here.
    Turn(m_pTargetBits, m_pWorkBits, m_rcTarget.Width(), m_rcTarget.Height(), m_position, FALSE);
    return TRUE;
}

void CKTKTabTurnedBitmap::Draw()
{
    if (!IsValid())
        return;
    ::GdiFlush();
    Turn(m_pTargetBits, m_pWorkBits, m_rcTarget.Width(), m_rcTarget.Height(), m_position, TRUE);
    m_pDC->DrawState(m_rcTarget.TopLeft(), m_rcTarget.Size(), m_hbmTarget, DST_BITMAP);
}
