/*
 * Paints a bar either directly through an off-screen buffer shared by the thread's bars, or from a
 * cached bitmap of its client area, and fades changed rectangles on a timer. OnPaint fills the
 * cache; until it has, RedrawRect can only invalidate. After that RedrawRect draws the change off
 * screen and puts it into the cache at once, so the cache holds the final pixels while the window
 * is still fading towards them. Each timer tick draws one step of every running fade, and the last
 * step copies the cache.
 */
#include "toolkit/commandbars/CommandBarAnimation.h"

#include <algorithm>
#include <cstring>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

// A top-down 32-bit DIB section of the size, its pixels through ppBits.
HBITMAP CreateDib(CSize size, BYTE** ppBits)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    // The negative height stores the top row first. Rows of 32-bit pixels need no padding, so an
    // image is exactly width * height * 4 bytes, which the comparison and the blending rely on.
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    // The pixels belong to the bitmap and go with DeleteObject. On failure both the handle and the
    // pointer are null.
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    *ppBits = static_cast<BYTE*>(pBits);
    return hBitmap;
}

// Copies rc of the source bitmap into (0, 0) of the target bitmap.
void CopyBitmapRect(HBITMAP hTarget, HBITMAP hSource, CRect rc)
{
    // A bitmap can be selected into only one DC at a time, so callers must have taken both out of
    // theirs. The flush at the end completes batched GDI calls before the pixels are read through
    // a pointer.
    HDC hTargetDC = ::CreateCompatibleDC(nullptr);
    HDC hSourceDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldTarget = ::SelectObject(hTargetDC, hTarget);
    HGDIOBJ hOldSource = ::SelectObject(hSourceDC, hSource);
    ::BitBlt(hTargetDC, 0, 0, rc.Width(), rc.Height(), hSourceDC, rc.left, rc.top, SRCCOPY);
    ::SelectObject(hSourceDC, hOldSource);
    ::SelectObject(hTargetDC, hOldTarget);
    ::DeleteDC(hSourceDC);
    ::DeleteDC(hTargetDC);
    ::GdiFlush();
}

// Copies the source bitmap's rc (or the whole of a rectangle-sized one at
// the origin) onto the DC at rc.
void BlitBitmap(HDC hDC, CRect rc, HBITMAP hSource, CPoint ptSource)
{
    HDC hSourceDC = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hSourceDC, hSource);
    ::BitBlt(hDC, rc.left, rc.top, rc.Width(), rc.Height(), hSourceDC, ptSource.x, ptSource.y, SRCCOPY);
    ::SelectObject(hSourceDC, hOld);
    ::DeleteDC(hSourceDC);
}

// One off-screen buffer per thread for the bars' direct paints, as large
// as the largest area painted lately: a paint then makes no GDI object.
class CPaintBuffer {
public:
    CPaintBuffer() = default;
    CPaintBuffer(const CPaintBuffer&) = delete;
    CPaintBuffer& operator=(const CPaintBuffer&) = delete;
    ~CPaintBuffer()
    {
        // Release needs the DC to deselect the bitmap, so the DC is deleted last.
        Release();
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }

    // A DC drawing into a cleared (black, as a new bitmap is) area of the
    // size at its origin, clipped to it and in the state of a new DC until
    // End; null when no buffer can be made or the target is mirrored.
    CDC* Begin(CDC* pTarget, CSize size)
    {
        // DrawCommandBar can lead to another bar's paint on this thread; that inner paint must not
        // clear the buffer of the outer one.
        if (m_bInUse)
            return nullptr;
        // A mirrored DC mirrors about its bitmap's width: a mirrored paint
        // gets a bitmap of its own size, and the kept one stays unmirrored.
        const DWORD dwLayout = ::GetLayout(pTarget->GetSafeHdc());
        if (dwLayout == GDI_ERROR || (dwLayout & LAYOUT_RTL))
            return nullptr;
        if (!m_hDC) {
            m_hDC = ::CreateCompatibleDC(pTarget->GetSafeHdc());
            if (!m_hDC)
                return nullptr;
        }
        ::SetLayout(m_hDC, dwLayout);
        // The bitmap is settled before SaveDC, because the saved state includes the selected
        // bitmap and RestoreDC would bring an old one back.
        if (!Fit(pTarget, size))
            return nullptr;
        // Painters may read past their area (text kept with its
        // surroundings): there they find black, as beyond a bitmap of
        // the area's own size.
        ::PatBlt(m_hDC, 0, 0, m_size.cx, m_size.cy, BLACKNESS);
        // Saved before clipping, so that End undoes the clip along with whatever the painters
        // change.
        m_nSaved = ::SaveDC(m_hDC);
        ::IntersectClipRect(m_hDC, 0, 0, size.cx, size.cy);
        m_dc.Attach(m_hDC);
        m_bInUse = TRUE;
        return &m_dc;
    }

    // Must follow each successful Begin, or later paints find the buffer in use. Detach keeps the
    // DC alive for the next one.
    void End()
    {
        m_dc.Detach();
        ::RestoreDC(m_hDC, m_nSaved);
        m_bInUse = FALSE;
    }

private:
    // Uses in a row needing a quarter of the bitmap or less before it is
    // made smaller (one large paint must not make every later clear dear).
    static constexpr int kSmallUsesBeforeShrink = 64;

    // Gives the DC a bitmap of at least the size.
    BOOL Fit(CDC* pTarget, CSize size)
    {
        const BOOL bLarger = size.cx > m_size.cx || size.cy > m_size.cy;
        // Areas are compared in 64 bits so that the products cannot overflow. With a bitmap of 800
        // x 600, a paint of 400 x 300 just counts as small: 120000 * 4 = 480000.
        const BOOL bSmall = static_cast<LONGLONG>(size.cx) * size.cy * 4 <= static_cast<LONGLONG>(m_size.cx) * m_size.cy;
        m_nSmallUses = bSmall ? m_nSmallUses + 1 : 0;
        if (m_hBitmap && !bLarger && m_nSmallUses < kSmallUsesBeforeShrink)
            return TRUE;
        // Growth keeps the larger of each dimension: 800 x 100 followed by 200 x 400 gives 800 x
        // 400. Only the 64th small use in a row cuts the bitmap down to the size asked for.
        const CSize sizeNew = m_nSmallUses >= kSmallUsesBeforeShrink
                                  ? size
                                  : CSize(std::max(size.cx, m_size.cx), std::max(size.cy, m_size.cy));
        // Made from the target, because a fresh memory DC holds a monochrome bitmap and would
        // yield another one.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(pTarget->GetSafeHdc(), sizeNew.cx, sizeNew.cy);
        if (!hBitmap)
            return FALSE;
        // The old bitmap goes only once the new one exists, so a failed allocation leaves it in
        // place.
        Release();
        m_hOldBitmap = ::SelectObject(m_hDC, hBitmap);
        m_hBitmap = hBitmap;
        m_size = sizeNew;
        m_nSmallUses = 0;
        return TRUE;
    }

    // The DC's original bitmap is put back first, since a bitmap must not be deleted while
    // selected.
    void Release()
    {
        if (!m_hBitmap)
            return;
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        m_size = CSize(0, 0);
    }

    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    CSize m_size{0, 0};
    int m_nSmallUses = 0;
    int m_nSaved = 0;
    BOOL m_bInUse = FALSE;
    CDC m_dc;
};

// One per thread, so the in-use flag needs no lock; it guards only against nested paints.
thread_local CPaintBuffer t_paintBuffer;

}  // namespace

CKTKCommandBarAnimation::CAnimateInfo::CAnimateInfo(CRect rcInfo)
    : rc(rcInfo)
{
}

CKTKCommandBarAnimation::CAnimateInfo::~CAnimateInfo()
{
    // Either handle may be null when RedrawRect gave up after a failed allocation.
    if (hNew)
        ::DeleteObject(hNew);
    if (hOld)
        ::DeleteObject(hOld);
}

CKTKCommandBarAnimation::CKTKCommandBarAnimation(CKTKCommandBar* pBar)
    : m_pBar(pBar)
{
}

// The bar must still exist here, as stopping a running timer goes through it.
CKTKCommandBarAnimation::~CKTKCommandBarAnimation()
{
    StopAnimations();
    DeleteCache();
}

BOOL CKTKCommandBarAnimation::IsAnimationEnabled() const
{
    if (m_bAnimationEnabled)
        return TRUE;
    CKTKPaintManager* pPaintManager = m_pBar->GetPaintManager();
    return pPaintManager && pPaintManager->m_bEnableAnimation;
}

CRect CKTKCommandBarAnimation::GetClientRect() const
{
    CRect rc;
    m_pBar->GetClientRect(&rc);
    return rc;
}

void CKTKCommandBarAnimation::DeleteCache()
{
    if (m_bmpCache.GetSafeHandle())
        m_bmpCache.DeleteObject();
}

void CKTKCommandBarAnimation::KillAnimationTimer()
{
    if (m_nTimer && m_pBar->GetSafeHwnd())
        m_pBar->KillTimer(kTimerId);
    // Forgotten even when the window is gone, so that the next fade starts a new timer.
    m_nTimer = 0;
}

void CKTKCommandBarAnimation::RepaintLater(LPCRECT lpRect)
{
    // Without this flag OnPaint would copy the cache and show the old pixels again.
    m_bRepaintPending = TRUE;
    m_pBar->InvalidateRect(lpRect, FALSE);
}

void CKTKCommandBarAnimation::RedrawRect(LPCRECT lpRect, BOOL bAnimate)
{
    if (!lpRect)
        DeleteCache();
    // An empty or inverted rectangle has no pixels to fade or copy.
    if (!lpRect || CRect(*lpRect).IsRectEmpty() || !m_bmpCache.GetSafeHandle() || !IsAnimationEnabled()) {
        RepaintLater(lpRect);
        return;
    }

    const CRect rc(*lpRect);
    const CRect rcClient = GetClientRect();
    CClientDC dc(m_pBar);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap bmpMem;
    // The bitmap is as large as the client area, so the bar draws at its usual coordinates; the
    // clip limits the work to rc.
    if (!bmpMem.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height())) {
        RepaintLater(lpRect);
        return;
    }
    CBitmap* pOldBitmap = dcMem.SelectObject(&bmpMem);
    dcMem.IntersectClipRect(rc);
    m_pBar->DrawCommandBar(&dcMem, rc);
    dcMem.SelectClipRgn(nullptr);
    // Deselected now because the copies below select the bitmap into other DCs.
    dcMem.SelectObject(pOldBitmap);

    if (!bAnimate) {
        // Keeps running fades out of rc, otherwise their next step would draw over the new pixels.
        ClipAnimations(rc, TRUE);
        HDC hCacheDC = ::CreateCompatibleDC(dc.GetSafeHdc());
        HGDIOBJ hOld = ::SelectObject(hCacheDC, m_bmpCache.GetSafeHandle());
        BlitBitmap(hCacheDC, rc, bmpMem, rc.TopLeft());
        ::SelectObject(hCacheDC, hOld);
        ::DeleteDC(hCacheDC);
        BlitBitmap(dc.GetSafeHdc(), rc, bmpMem, rc.TopLeft());
        return;
    }

    auto pInfo = std::make_unique<CAnimateInfo>(rc);
    pInfo->hNew = CreateDib(rc.Size(), &pInfo->pNewBits);
    pInfo->hOld = CreateDib(rc.Size(), &pInfo->pOldBits);
    if (!pInfo->hNew || !pInfo->hOld) {
        // No fade without its images, but the change must still show.
        RepaintLater(lpRect);
        return;
    }
    CopyBitmapRect(pInfo->hNew, bmpMem, rc);
    // The old image must be read before the cache is overwritten below. It comes from the cache,
    // not the window, so a change during a fade starts from that fade's final image.
    CopyBitmapRect(pInfo->hOld, static_cast<HBITMAP>(m_bmpCache.GetSafeHandle()), rc);
    HDC hCacheDC = ::CreateCompatibleDC(dc.GetSafeHdc());
    HGDIOBJ hOld = ::SelectObject(hCacheDC, m_bmpCache.GetSafeHandle());
    BlitBitmap(hCacheDC, rc, pInfo->hNew, CPoint(0, 0));
    ::SelectObject(hCacheDC, hOld);
    ::DeleteDC(hCacheDC);
    // Nothing visible changed, so no fade is started; a rectangle of 100 x 20 compares 8000 bytes.
    if (std::memcmp(pInfo->pNewBits, pInfo->pOldBits, static_cast<size_t>(rc.Width()) * rc.Height() * 4) == 0)
        return;
    AddAnimation(&dc, std::move(pInfo));
}

void CKTKCommandBarAnimation::AddAnimation(CDC* pDC, std::unique_ptr<CAnimateInfo> pInfo)
{
    // Fades that the new one covers fully are dropped. Partly covered ones go on without an
    // exclusion: the new fade stands later in the list and is drawn over them in each tick.
    ClipAnimations(pInfo->rc, FALSE);
    m_arrAnimations.push_back(std::move(pInfo));
    if (!m_nTimer)
        m_nTimer = m_pBar->SetTimer(kTimerId, kTimerElapse);
    // The first step shows at once instead of after the first timer interval.
    DrawStep(pDC, m_arrAnimations.back().get());
}

// Takes rc away from the running fades. A fade of x 0 to 100 is erased by an rc covering all of
// it; if rc starts at x 50, the fade stays and, with bExclude, remembers rc as an area not to
// draw.
void CKTKCommandBarAnimation::ClipAnimations(CRect rc, BOOL bExclude)
{
    for (auto it = m_arrAnimations.begin(); it != m_arrAnimations.end();) {
        CRect rcCommon;
        if (!rcCommon.IntersectRect(&(*it)->rc, &rc)) {
            ++it;
            continue;
        }
        if (rcCommon == (*it)->rc) {
            it = m_arrAnimations.erase(it);
            continue;
        }
        if (bExclude)
            (*it)->arrExcluded.push_back(rc);
        ++it;
    }
}

void CKTKCommandBarAnimation::DrawStep(CDC* pDC, CAnimateInfo* pInfo)
{
    const CRect rc = pInfo->rc;
    if (pInfo->nStep >= kLastStep) {
        // Copying the cache gives exact pixels, including changes made since the fade began.
        BlitBitmap(pDC->GetSafeHdc(), rc, static_cast<HBITMAP>(m_bmpCache.GetSafeHandle()), rc.TopLeft());
    } else {
        BYTE* pBits = nullptr;
        HBITMAP hStep = CreateDib(rc.Size(), &pBits);
        if (hStep) {
            // The weights add up to 255: step 3 gives 127 for the new and 128 for the old image.
            // New 200 and old 100 become (25400 + 12800) >> 8 = 149.
            const int nAlpha = pInfo->nStep * 255 / kLastStep;
            const size_t nBytes = static_cast<size_t>(rc.Width()) * rc.Height() * 4;
            for (size_t i = 0; i < nBytes; ++i)
                pBits[i] = static_cast<BYTE>((pInfo->pNewBits[i] * nAlpha + pInfo->pOldBits[i] * (255 - nAlpha)) >> 8);
            BlitBitmap(pDC->GetSafeHdc(), rc, hStep, CPoint(0, 0));
            ::DeleteObject(hStep);
        }
    }
    // Counts even when no bitmap could be made, so a fade still ends.
    pInfo->nStep++;
}

void CKTKCommandBarAnimation::OnAnimationTimer()
{
    if (!m_pBar->GetSafeHwnd())
        return;
    CClientDC dc(m_pBar);
    for (auto it = m_arrAnimations.begin(); it != m_arrAnimations.end();) {
        for (const CRect& rcExcluded : (*it)->arrExcluded)
            dc.ExcludeClipRect(rcExcluded);
        DrawStep(&dc, it->get());
        // Exclusions belong to one fade and must not clip the next.
        dc.SelectClipRgn(nullptr);
        // DrawStep has already advanced the counter, so a fade that drew step 6 stands at 7 and
        // leaves.
        if ((*it)->nStep > kLastStep)
            it = m_arrAnimations.erase(it);
        else
            ++it;
    }
    if (m_arrAnimations.empty())
        KillAnimationTimer();
}

void CKTKCommandBarAnimation::OnDestroy()
{
    DeleteCache();
    StopAnimations();
}

// Leaves the window as the last step drew it; final pixels need a repaint.
void CKTKCommandBarAnimation::StopAnimations()
{
    m_arrAnimations.clear();
    KillAnimationTimer();
}

void CKTKCommandBarAnimation::OnPaint(CDC* pDC, CRect rcInvalid)
{
    const CRect rcClient = GetClientRect();
    if (m_bmpCache.GetSafeHandle()) {
        BITMAP bm{};
        m_bmpCache.GetBitmap(&bm);
        // After a resize the cached image no longer fits, and the next cached paint starts from
        // nothing.
        if (bm.bmWidth != rcClient.Width() || bm.bmHeight != rcClient.Height())
            DeleteCache();
    }

    if (!m_bPaintThroughCache && !IsAnimationEnabled()) {
        // Direct paints do not update the cache, so keeping it would show stale pixels once
        // animation is switched on.
        DeleteCache();
        if (!rcInvalid.IsRectEmpty()) {
            // A bar painting inside another bar's paint makes its own buffer.
            CDC* pMem = t_paintBuffer.Begin(pDC, rcInvalid.Size());
            CDC dcOwn;
            CBitmap bmpOwn;
            CBitmap* pOldBitmap = nullptr;
            if (!pMem) {
                dcOwn.CreateCompatibleDC(pDC);
                bmpOwn.CreateCompatibleBitmap(pDC, rcInvalid.Width(), rcInvalid.Height());
                pOldBitmap = dcOwn.SelectObject(&bmpOwn);
                pMem = &dcOwn;
            }
            // Moves the invalid area to the buffer's origin: with left = 120, client x 120 lands
            // on pixel 0. The origin is reset before the copy, which reads from (0, 0).
            pMem->SetViewportOrg(-rcInvalid.left, -rcInvalid.top);
            m_pBar->DrawCommandBar(pMem, rcInvalid);
            pMem->SetViewportOrg(0, 0);
            pDC->BitBlt(rcInvalid.left, rcInvalid.top, rcInvalid.Width(), rcInvalid.Height(), pMem, 0, 0, SRCCOPY);
            if (pMem == &dcOwn)
                dcOwn.SelectObject(pOldBitmap);
            else
                t_paintBuffer.End();
        }
        // The last step of a fade would need the cache just deleted.
        StopAnimations();
        m_bRepaintPending = FALSE;
        return;
    }

    // The window was merely uncovered, so the cache is copied without drawing the bar. Running
    // fades continue over it at their next step.
    if (!m_bRepaintPending && m_bmpCache.GetSafeHandle()) {
        BlitBitmap(pDC->GetSafeHdc(), rcClient, static_cast<HBITMAP>(m_bmpCache.GetSafeHandle()), CPoint(0, 0));
    } else {
        if (!m_bmpCache.GetSafeHandle()) {
            m_bmpCache.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height());
            // A new cache holds no valid pixels, so the whole client area is drawn, whatever was
            // invalid.
            rcInvalid = rcClient;
        }
        CDC dcMem;
        dcMem.CreateCompatibleDC(pDC);
        CBitmap* pOldBitmap = dcMem.SelectObject(&m_bmpCache);
        // Protects the rest of the cache, which is still valid.
        dcMem.IntersectClipRect(rcInvalid);
        m_pBar->DrawCommandBar(&dcMem, rcInvalid);
        dcMem.SelectClipRgn(nullptr);
        pDC->BitBlt(rcInvalid.left, rcInvalid.top, rcInvalid.Width(), rcInvalid.Height(), &dcMem, rcInvalid.left,
                    rcInvalid.top, SRCCOPY);
        dcMem.SelectObject(pOldBitmap);
        StopAnimations();
    }
    m_bRepaintPending = FALSE;
}
