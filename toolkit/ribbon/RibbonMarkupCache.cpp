#include "toolkit/ribbon/RibbonMarkupCache.h"

#include <algorithm>
#include <cstring>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/markup/MarkupFunctions.h"

namespace {

BOOL IsTrueColour(HDC hDC)
{
    BITMAP bm{};
    HGDIOBJ hBitmap = ::GetCurrentObject(hDC, OBJ_BITMAP);
    return hBitmap && ::GetObjectW(hBitmap, sizeof(bm), &bm) == sizeof(bm) && bm.bmBitsPixel == 32;
}

} // namespace

CKTKRibbonMarkupCache::~CKTKRibbonMarkupCache()
{
    if (m_hScratchDC) {
        ::SelectObject(m_hScratchDC, m_hScratchOld);
        ::DeleteDC(m_hScratchDC);
    }
    if (m_hScratch)
        ::DeleteObject(m_hScratch);
}

void CKTKRibbonMarkupCache::Render(CDC* pDC, const CRect& rc, CKTKMarkupUIElement* pElement, int nKey)
{
    const HDC hDC = pDC->GetSafeHdc();
    // The pixels under the rectangle can be read back only from a memory
    // DC; a mirrored or scaled one would read them elsewhere, and one of
    // fewer colours would round them differently.
    const BOOL bCacheable = m_bEnabled && pElement && rc.Width() > 0 && rc.Height() > 0 && hDC &&
                            ::GetObjectType(hDC) == OBJ_MEMDC && ::GetMapMode(hDC) == MM_TEXT &&
                            ::GetLayout(hDC) == 0 && IsTrueColour(hDC);
    // Some texts draw a little past their rectangle (a tab's lower edge, a
    // button's shadow): the area kept reaches that far round it.
    CRect rcArea = rc;
    rcArea.InflateRect(kReach, kReach);
    const int cx = rcArea.Width();
    const int cy = rcArea.Height();
    // An area too large to keep within the bound is drawn straight.
    if (!bCacheable || EntryBytes(cx, cy) > kMaxBytes || !EnsureScratch(cx, cy)) {
        KTKRenderMarkupElement(pElement, hDC, rc);
        return;
    }

    // Parts of the area outside the DC's bitmap read as zero, every time
    // alike.
    for (int y = 0; y < cy; ++y)
        std::fill_n(ScratchRow(y), cx, 0);
    ::BitBlt(m_hScratchDC, 0, 0, cx, cy, hDC, rcArea.left, rcArea.top, SRCCOPY);
    ::GdiFlush();

    // The same text at the same size may lie over several backgrounds in
    // one paint (the first, middle and last group of a row): each is kept.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.nKey == nKey && entry.size == CSize(cx, cy) && SameAsScratch(entry.background, cx, cy);
    });
    if (it != m_entries.end()) {
        WriteScratch(it->result, cx, cy);
        // The most recent first: the oldest goes when the cache is full.
        std::rotate(m_entries.begin(), it, it + 1);
    } else {
        const size_t nBytes = EntryBytes(cx, cy);
        while (!m_entries.empty() && (m_entries.size() == kMaxEntries || m_nBytes + nBytes > kMaxBytes)) {
            m_nBytes -= EntryBytes(m_entries.back().size.cx, m_entries.back().size.cy);
            m_entries.pop_back();
        }
        m_nBytes += nBytes;
        m_entries.insert(m_entries.begin(), Entry{nKey, CSize(cx, cy), {}, {}});
        Entry& entry = m_entries.front();
        ReadScratch(entry.background, cx, cy);
        KTKRenderMarkupElement(pElement, m_hScratchDC, CRect(kReach, kReach, cx - kReach, cy - kReach));
        ::GdiFlush();
        ReadScratch(entry.result, cx, cy);
    }
    ::BitBlt(hDC, rcArea.left, rcArea.top, cx, cy, m_hScratchDC, 0, 0, SRCCOPY);
}

size_t CKTKRibbonMarkupCache::GetBytesKept() const
{
    size_t nBytes = 0;
    for (const Entry& entry : m_entries)
        nBytes += (entry.background.capacity() + entry.result.capacity()) * sizeof(DWORD);
    return nBytes;
}

size_t CKTKRibbonMarkupCache::EntryBytes(int cx, int cy)
{
    // The pixels under the area and those that came out.
    return 2 * static_cast<size_t>(cx) * static_cast<size_t>(cy) * sizeof(DWORD);
}

BOOL CKTKRibbonMarkupCache::EnsureScratch(int cx, int cy)
{
    if (m_hScratch && cx <= m_szScratch.cx && cy <= m_szScratch.cy)
        return TRUE;
    const CSize size(std::max<LONG>(cx, m_szScratch.cx), std::max<LONG>(cy, m_szScratch.cy));
    if (!m_hScratchDC) {
        m_hScratchDC = ::CreateCompatibleDC(nullptr);
        if (!m_hScratchDC)
            return FALSE;
    }
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(m_hScratchDC, size.cx, size.cy, &pBits);
    if (!hBitmap)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(m_hScratchDC, hBitmap);
    if (m_hScratch)
        ::DeleteObject(m_hScratch);
    else
        m_hScratchOld = hOld;
    m_hScratch = hBitmap;
    m_pScratchBits = static_cast<DWORD*>(pBits);
    m_szScratch = size;
    return TRUE;
}

DWORD* CKTKRibbonMarkupCache::ScratchRow(int y) const
{
    // The scratch DIB is stored bottom-up.
    return m_pScratchBits + static_cast<size_t>(m_szScratch.cy - 1 - y) * m_szScratch.cx;
}

void CKTKRibbonMarkupCache::ReadScratch(std::vector<DWORD>& pixels, int cx, int cy) const
{
    pixels.resize(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * cx], ScratchRow(y), cx * sizeof(DWORD));
}

void CKTKRibbonMarkupCache::WriteScratch(const std::vector<DWORD>& pixels, int cx, int cy)
{
    for (int y = 0; y < cy; ++y)
        std::memcpy(ScratchRow(y), &pixels[static_cast<size_t>(y) * cx], cx * sizeof(DWORD));
}

BOOL CKTKRibbonMarkupCache::SameAsScratch(const std::vector<DWORD>& pixels, int cx, int cy) const
{
    if (pixels.size() != static_cast<size_t>(cx) * cy)
        return FALSE;
    for (int y = 0; y < cy; ++y)
        if (std::memcmp(&pixels[static_cast<size_t>(y) * cx], ScratchRow(y), cx * sizeof(DWORD)) != 0)
            return FALSE;
    return TRUE;
}
