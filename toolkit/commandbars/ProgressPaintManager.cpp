/*
 * Keeps a progress bar's range and position and paints it. Setters on the base class clamp the
 * position and ask the host to redraw only if something changed. The painter then reads rectangle,
 * range and position back from that object, turns them into a filled width and draws either flat
 * colours or theme chunks. RefreshMetrics opens the theme class, which the constructor leaves
 * unopened.
 */
#include "toolkit/commandbars/ProgressPaintManager.h"

#include <vssym32.h>

#include <algorithm>

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/WinThemeWrapper.h"

void CKTKProgressBase::SetRange(int nMin, int nMax)
{
    if (nMin == m_nMin && nMax == m_nMax)
        return;
    m_nMin = nMin;
    m_nMax = nMax;
    KeepPosInRange();
    RedrawProgress();
}

void CKTKProgressBase::KeepPosInRange()
{
    // The order decides an inverted range: with Min 10, Max 5 and position 7, the inner step gives
    // 5 and the outer one 10, which is Min. std::clamp would be undefined for such bounds.
    m_nPos = std::max(std::min(m_nPos, m_nMax), m_nMin);
}

void CKTKProgressBase::SetPos(int nPos)
{
    // Clamped before the comparison, so asking for 150 when the bar already stands at its maximum
    // of 100 causes no redraw.
    nPos = std::max(std::min(nPos, m_nMax), m_nMin);
    if (nPos == m_nPos)
        return;
    m_nPos = nPos;
    RedrawProgress();
}

CKTKProgressPaintManager::CKTKProgressPaintManager(CKTKPaintManager* pPaintManager,
                                                   CKTKWinThemeFunctionTable* pThemeTable)
    : m_themeProgress(pThemeTable ? new CKTKWinThemeWrapper(FALSE, pThemeTable) : new CKTKWinThemeWrapper(TRUE))
    , m_pPaintManager(pPaintManager)
{
}

CKTKProgressPaintManager::~CKTKProgressPaintManager()
{
    delete m_themeProgress;
}

void CKTKProgressPaintManager::RefreshMetrics()
{
    m_themeProgress->OpenThemeData(nullptr, L"PROGRESS");
}

int CKTKProgressPaintManager::CalcFilledWidth(int nWidth, int nMin, int nMax, int nPos)
{
    // Also protects the code below: std::clamp needs ordered bounds, and the division a range
    // above zero.
    if (nMax <= nMin || nWidth <= 0)
        return 0;
    nPos = std::clamp(nPos, nMin, nMax);
    // Rounded as MulDiv rounds, in 64 bits: a range wider than an int
    // holds gives no overflow.
    const long long nRange = static_cast<long long>(nMax) - nMin;
    const long long nShare = static_cast<long long>(nWidth) * (static_cast<long long>(nPos) - nMin);
    // Adding half the range rounds to nearest: for a width of 100 and a range of 0 to 3, position
    // 1 gives 101 / 3 = 33 and position 2 gives 201 / 3 = 67.
    const long long nFilled = (nShare + nRange / 2) / nRange;
    return static_cast<int>(std::min<long long>(nFilled, nWidth));
}

void CKTKProgressPaintManager::DrawProgress(CDC* pDC, CKTKProgressBase* pProgress)
{
    const CRect rc = pProgress->GetProgressRect();
    const int nTheme = m_pPaintManager ? m_pPaintManager->GetBaseTheme() : 0;
    const BOOL bThemed = nTheme != 0 && nTheme != 1 && m_themeProgress->IsAppThemed();
    CRect rcInner = rc;
    if (bThemed)
        rcInner.DeflateRect(4, 3);
    else
        rcInner.DeflateRect(2, 2);
    int nMin = 0;
    int nMax = 0;
    pProgress->GetRange(nMin, nMax);
    const int nFilled = CalcFilledWidth(rcInner.Width(), nMin, nMax, pProgress->GetPos());

    if (!bThemed) {
        // Without an owning look the system's colours stand in.
        auto color = [this](int nIndex) {
            return m_pPaintManager ? m_pPaintManager->GetColor(nIndex) : ::GetSysColor(nIndex);
        };
        pDC->FillSolidRect(rc, color(COLOR_BTNFACE));
        const COLORREF clrFrame = color(COLOR_BTNSHADOW);
        pDC->Draw3dRect(rc, clrFrame, clrFrame);
        if (rcInner.Width() >= 2 && nFilled > 0)
            pDC->FillSolidRect(rcInner.left, rcInner.top, nFilled, rcInner.Height(), color(COLOR_HIGHLIGHT));
        return;
    }

    m_themeProgress->DrawThemeBackground(pDC->GetSafeHdc(), PP_BAR, 0, rc, nullptr);
    int nChunk = rcInner.Height() * 2 / 3;
    if (FAILED(m_themeProgress->GetThemeInt(0, 0, TMT_PROGRESSCHUNKSIZE, &nChunk)))
        nChunk = rcInner.Height() * 2 / 3;
    // A chunk of 0 is one pixel; a negative size from a style counts as
    // the least, so the chunks always advance; neither chunk nor space is
    // wider than the bar, so the chunk arithmetic stays within an int.
    const int nInner = std::max<int>(rcInner.Width(), 1);
    nChunk = std::clamp(nChunk, 1, nInner);
    int nSpace = 2;
    if (FAILED(m_themeProgress->GetThemeInt(0, 0, TMT_PROGRESSSPACESIZE, &nSpace)))
        nSpace = 2;
    nSpace = std::clamp(nSpace, 0, nInner);
    // Rounds up to as many chunks as cover the filled width, with no space counted after the last.
    // For 50 filled, chunks of 6 and spaces of 2 this is 57 / 8 = 7 chunks, spanning 54, where 6
    // would span only 46. Nothing filled gives 0.
    const int nCount = (nFilled + nSpace + nChunk - 1) / (nSpace + nChunk);
    int x = rcInner.left;
    for (int i = 0; i < nCount && x < rcInner.right; ++i) {
        CRect rcChunk(x, rcInner.top, x + nChunk, rcInner.bottom);
        // A chunk that reaches the inner right edge is cut to end one pixel before it.
        if (rcChunk.right >= rcInner.right)
            rcChunk.right = rcInner.right - 1;
        m_themeProgress->DrawThemeBackground(pDC->GetSafeHdc(), PP_CHUNK, 0, rcChunk, nullptr);
        x += nChunk + nSpace;
    }
}
