#include "toolkit/ribbon/RibbonMarkupCache.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/markup/MarkupFunctions.h"

namespace {

BOOL IsTrueColour(HDC hDC)
{
    BITMAP bm{};
    HGDIOBJ hBitmap = ::GetCurrentObject(hDC, OBJ_BITMAP);
    return hBitmap && ::GetObjectW(hBitmap, sizeof(bm), &bm) == sizeof(bm) && bm.bmBitsPixel == 32;
}

constexpr size_t kNoRoom = static_cast<size_t>(-1);

} // namespace

void CKTKRibbonMarkupCache::Render(CDC* pDC, const CRect& rc, CKTKMarkupUIElement* pElement, int nKey,
                                   BOOL bAlikeAcross)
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
    if (!bCacheable || EntryBytes(cx, cy) > kMaxBytes || !m_area.Ensure(cx, cy)) {
        KTKRenderMarkupElement(pElement, hDC, rc);
        return;
    }

    // Parts of the area outside the DC's bitmap read as zero, every time
    // alike.
    for (int y = 0; y < cy; ++y)
        std::fill_n(m_area.Row(y), cx, 0);
    ::BitBlt(m_area.GetDC(), 0, 0, cx, cy, hDC, rcArea.left, rcArea.top, SRCCOPY);
    ::GdiFlush();

    // The same text at the same size may lie over several backgrounds in
    // one paint (the first, middle and last group of a row): each is kept.
    if (const Entry* pEntry = Find(m_area, nKey, cx, cy)) {
        m_area.Write(Result(*pEntry), cx, cy);
    } else if (!bAlikeAcross || !RenderNarrow(pElement, nKey, cx, cy)) {
        const Entry* pKept = Keep(m_area, nKey, cx, cy);
        Draw(m_area, pElement, cx, cy);
        if (pKept)
            m_area.Read(Result(*pKept), cx, cy);
    }
    ::BitBlt(hDC, rcArea.left, rcArea.top, cx, cy, m_area.GetDC(), 0, 0, SRCCOPY);
}

BOOL CKTKRibbonMarkupCache::RenderNarrow(CKTKMarkupUIElement* pElement, int nKey, int cx, int cy)
{
    constexpr int cxNarrow = 2 * kEnd + kMiddle;
    // Areas of other widths share the narrow drawing.
    if (cx <= cxNarrow || !m_narrow.Ensure(cxNarrow, cy))
        return FALSE;
    // Each row's narrow middle: the different pixels of its wide middle,
    // the first of them repeated to fill it.
    std::vector<DWORD> middle(static_cast<size_t>(kMiddle) * cy);
    std::vector<int> counts(cy);
    for (int y = 0; y < cy; ++y) {
        const DWORD* pWide = m_area.Row(y);
        DWORD* pMiddle = &middle[static_cast<size_t>(y) * kMiddle];
        int& nCount = counts[y];
        for (int x = kEnd; x < cx - kEnd; ++x) {
            if ((nCount > 0 && pWide[x] == pWide[x - 1]) ||
                std::find(pMiddle, pMiddle + nCount, pWide[x]) != pMiddle + nCount)
                continue;
            if (nCount == kMaxMiddlePixels)
                return FALSE;
            pMiddle[nCount++] = pWide[x];
        }
        std::fill(pMiddle + nCount, pMiddle + kMiddle, pMiddle[0]);
    }

    for (int y = 0; y < cy; ++y) {
        const DWORD* pWide = m_area.Row(y);
        DWORD* pRow = m_narrow.Row(y);
        std::memcpy(pRow, pWide, kEnd * sizeof(DWORD));
        std::memcpy(pRow + kEnd, &middle[static_cast<size_t>(y) * kMiddle], kMiddle * sizeof(DWORD));
        std::memcpy(pRow + kEnd + kMiddle, pWide + cx - kEnd, kEnd * sizeof(DWORD));
    }
    if (const Entry* pEntry = Find(m_narrow, nKey, cxNarrow, cy)) {
        m_narrow.Write(Result(*pEntry), cxNarrow, cy);
    } else {
        const Entry* pKept = Keep(m_narrow, nKey, cxNarrow, cy);
        Draw(m_narrow, pElement, cxNarrow, cy);
        if (pKept)
            m_narrow.Read(Result(*pKept), cxNarrow, cy);
    }
    // Over the same pixel, every middle column must have drawn alike.
    for (int y = 0; y < cy; ++y) {
        const DWORD* pRow = m_narrow.Row(y) + kEnd;
        if (std::find_if(pRow + counts[y], pRow + kMiddle, [&](DWORD pixel) { return pixel != pRow[0]; }) !=
            pRow + kMiddle)
            return FALSE;
    }

    const Entry* pKept = Keep(m_area, nKey, cx, cy);
    for (int y = 0; y < cy; ++y) {
        DWORD* pRow = m_area.Row(y);
        const DWORD* pNarrow = m_narrow.Row(y);
        const DWORD* pMiddle = &middle[static_cast<size_t>(y) * kMiddle];
        std::memcpy(pRow, pNarrow, kEnd * sizeof(DWORD));
        int nIndex = 0;
        for (int x = kEnd; x < cx - kEnd; ++x) {
            if (pRow[x] != pMiddle[nIndex])
                nIndex = static_cast<int>(std::find(pMiddle, pMiddle + counts[y], pRow[x]) - pMiddle);
            pRow[x] = pNarrow[kEnd + nIndex];
        }
        std::memcpy(pRow + cx - kEnd, pNarrow + kEnd + kMiddle, kEnd * sizeof(DWORD));
    }
    if (pKept)
        m_area.Read(Result(*pKept), cx, cy);
    return TRUE;
}

void CKTKRibbonMarkupCache::Draw(Scratch& scratch, CKTKMarkupUIElement* pElement, int cx, int cy)
{
    KTKRenderMarkupElement(pElement, scratch.GetDC(), CRect(kReach, kReach, cx - kReach, cy - kReach));
    ::GdiFlush();
}

const CKTKRibbonMarkupCache::Entry* CKTKRibbonMarkupCache::Find(const Scratch& scratch, int nKey, int cx, int cy)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.nKey == nKey && entry.size == CSize(cx, cy) && scratch.Holds(Background(entry), cx, cy);
    });
    if (it == m_entries.end())
        return nullptr;
    // The most recent first: the oldest goes when the cache is full.
    std::rotate(m_entries.begin(), it, it + 1);
    return &m_entries.front();
}

const CKTKRibbonMarkupCache::Entry* CKTKRibbonMarkupCache::Keep(const Scratch& scratch, int nKey, int cx, int cy)
{
    // One block for every drawing: a fresh block of a wide area's pixels
    // cost more than drawing it narrow, and freeing it as much.
    if (!m_pStore)
        m_pStore.reset(new (std::nothrow) DWORD[kStorePixels]);
    const size_t nPixels = EntryBytes(cx, cy) / sizeof(DWORD);
    if (!m_pStore || nPixels > kStorePixels)
        return nullptr;
    if (m_entries.size() == kMaxEntries)
        m_entries.pop_back();
    size_t nOffset = FindRoom(nPixels);
    while (nOffset == kNoRoom) {
        m_entries.pop_back();
        nOffset = FindRoom(nPixels);
    }
    m_entries.insert(m_entries.begin(), Entry{nKey, CSize(cx, cy), nOffset});
    const Entry& entry = m_entries.front();
    scratch.Read(m_pStore.get() + entry.nOffset, cx, cy);
    return &entry;
}

size_t CKTKRibbonMarkupCache::FindRoom(size_t nPixels) const
{
    std::vector<std::pair<size_t, size_t>> used;
    used.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        used.emplace_back(entry.nOffset, entry.nOffset + EntryBytes(entry.size.cx, entry.size.cy) / sizeof(DWORD));
    std::sort(used.begin(), used.end());
    size_t nStart = 0;
    for (const auto& [nBegin, nEnd] : used) {
        if (nBegin - nStart >= nPixels)
            return nStart;
        nStart = nEnd;
    }
    return kStorePixels - nStart >= nPixels ? nStart : kNoRoom;
}

size_t CKTKRibbonMarkupCache::GetBytesKept() const
{
    size_t nBytes = 0;
    for (const Entry& entry : m_entries)
        nBytes += EntryBytes(entry.size.cx, entry.size.cy);
    return nBytes;
}

size_t CKTKRibbonMarkupCache::EntryBytes(int cx, int cy)
{
    // The pixels under the area and those that came out.
    return 2 * static_cast<size_t>(cx) * static_cast<size_t>(cy) * sizeof(DWORD);
}

CKTKRibbonMarkupCache::Scratch::~Scratch()
{
    if (m_hDC) {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
    }
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

BOOL CKTKRibbonMarkupCache::Scratch::Ensure(int cx, int cy)
{
    if (m_hBitmap && cx <= m_size.cx && cy <= m_size.cy)
        return TRUE;
    // Grown in steps: a window sized wider a pixel at a time would make a
    // new bitmap for each. It keeps what it held before only within its
    // bound: a wide row and then a tall menu would leave a bitmap as wide
    // as the one and as tall as the other.
    const auto Step = [](int n, int nStep) { return (n + nStep - 1) / nStep * nStep; };
    const auto Bytes = [](CSize sz) { return static_cast<size_t>(sz.cx) * sz.cy * sizeof(DWORD); };
    CSize size(Step(cx, 256), Step(cy, 64));
    const CSize grown(std::max<LONG>(size.cx, m_size.cx), std::max<LONG>(size.cy, m_size.cy));
    if (Bytes(grown) <= kMaxScratchBytes)
        size = grown;
    else if (Bytes(size) > kMaxScratchBytes)
        size = CSize(cx, cy);
    if (!m_hDC) {
        m_hDC = ::CreateCompatibleDC(nullptr);
        if (!m_hDC)
            return FALSE;
    }
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(m_hDC, size.cx, size.cy, &pBits);
    if (!hBitmap)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hBitmap);
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    else
        m_hOld = hOld;
    m_hBitmap = hBitmap;
    m_pBits = static_cast<DWORD*>(pBits);
    m_size = size;
    return TRUE;
}

DWORD* CKTKRibbonMarkupCache::Scratch::Row(int y) const
{
    // The DIB is stored bottom-up.
    return m_pBits + static_cast<size_t>(m_size.cy - 1 - y) * m_size.cx;
}

void CKTKRibbonMarkupCache::Scratch::Read(DWORD* pPixels, int cx, int cy) const
{
    for (int y = 0; y < cy; ++y)
        std::memcpy(pPixels + static_cast<size_t>(y) * cx, Row(y), cx * sizeof(DWORD));
}

void CKTKRibbonMarkupCache::Scratch::Write(const DWORD* pPixels, int cx, int cy)
{
    for (int y = 0; y < cy; ++y)
        std::memcpy(Row(y), pPixels + static_cast<size_t>(y) * cx, cx * sizeof(DWORD));
}

BOOL CKTKRibbonMarkupCache::Scratch::Holds(const DWORD* pPixels, int cx, int cy) const
{
    for (int y = 0; y < cy; ++y)
        if (std::memcmp(pPixels + static_cast<size_t>(y) * cx, Row(y), cx * sizeof(DWORD)) != 0)
            return FALSE;
    return TRUE;
}
