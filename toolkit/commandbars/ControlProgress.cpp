/*
 * Sizes, paints and copies a progress bar that sits on a command bar. Painting is left to the
 * progress painter, looked up through the paint manager at each use, so a changed theme needs no
 * update here. Range and position come from CKTKProgressBase.
 */
#include "toolkit/commandbars/ControlProgress.h"

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/PaintManager.h"

CKTKControlProgress::CKTKControlProgress()
{
    m_nWidth = 100;
}

CKTKProgressPaintManager* CKTKControlProgress::GetProgressPaintManager()
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetProgressPaintManager() : nullptr;
}

CSize CKTKControlProgress::GetSize(CDC*)
{
    if (m_nHeight > 0)
        return CSize(m_nWidth, m_nHeight);
    CKTKProgressPaintManager* pPainter = GetProgressPaintManager();
    // Without a painter the bar still takes up 16 pixels of height, though Draw then paints
    // nothing.
    return CSize(m_nWidth, pPainter ? pPainter->m_cyProgress : 16);
}

void CKTKControlProgress::Draw(CDC* pDC)
{
    if (CKTKProgressPaintManager* pPainter = GetProgressPaintManager())
        pPainter->DrawProgress(pDC, this);
}

void CKTKControlProgress::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControl::Copy(pControl, bRecursive);
    // Another kind of control passes on only the base values; the check makes the cast below
    // valid.
    if (!pControl->IsKindOf(RUNTIME_CLASS(CKTKControlProgress)))
        return;
    auto* pProgress = static_cast<CKTKControlProgress*>(pControl);
    // The range goes first, so the position is set against the copied limits.
    SetRange(pProgress->m_nMin, pProgress->m_nMax);
    SetPos(pProgress->m_nPos);
}

void CKTKControlProgress::OnClick(BOOL bKeyboard, CPoint point)
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (!bKeyboard && pCommandBars && pCommandBars->IsCustomizeMode() && IsCustomizeMovable())
        CustomizeStartDrag(point);
}
