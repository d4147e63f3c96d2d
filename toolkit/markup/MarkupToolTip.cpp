/*
 * Sizes and draws a tooltip whose text is parsed as markup. Sizing parses the tool's text into an
 * element tree and measures it; drawing renders that same tree, so a tip has to be sized before it
 * is drawn. Where parsing yields no tree, both steps fall back to the base class.
 */
#include "toolkit/markup/MarkupToolTip.h"

#include "toolkit/markup/MarkupFunctions.h"

#include <climits>

namespace {

// The tip's border and the gap inside it, on each side.
constexpr int kTipInset = 3;

} // namespace

CKTKToolTipContext::CMarkupToolTip::CMarkupToolTip(CKTKToolTipContext* pContext)
    : CKTKToolTipContextToolTip(pContext), m_pMarkupContext(KTKCreateMarkupContext(nullptr))
{
}

CKTKToolTipContext::CMarkupToolTip::~CMarkupToolTip()
{
    // The tree is released before the context it was parsed with.
    KTKReleaseMarkupElement(&m_pElement);
    KTKReleaseMarkupContext(&m_pMarkupContext);
}

CWnd* CKTKToolTipContext::CMarkupToolTip::Create(CKTKToolTipContext* pContext)
{
    return new CMarkupToolTip(pContext);
}

CPoint CKTKToolTipContext::CMarkupToolTip::GetTipPosition(TOOLITEM* pTool, CSize szTip) const
{
    return GetPositionBelowCursor(pTool, szTip);
}

CSize CKTKToolTipContext::CMarkupToolTip::CalcTipSize(TOOLITEM* pTool)
{
    KTKReleaseMarkupElement(&m_pElement);
    CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);
    KTKSetMarkupDefaultFont(m_pMarkupContext, *m_pContext->GetFont(), m_pContext->GetTipTextColor());
    m_pElement = KTKParseMarkupText(m_pMarkupContext, static_cast<LPCWSTR>(strText));
    if (!m_pElement)
        return CKTKToolTipContextToolTip::CalcTipSize(pTool);
    const CRect& rcMargin = m_pContext->GetMargin();
    // With margins of 2 left and right, nExtraX is 2 + 2 + 6 = 10: content 100 wide makes a tip
    // 110 wide, and DrawContent's deflation by 5 on each side gives the 100 back.
    const int nExtraX = rcMargin.left + rcMargin.right + 2 * kTipInset;
    const int nExtraY = rcMargin.top + rcMargin.bottom + 2 * kTipInset;
    const SIZE szContent = KTKMeasureMarkupElement(m_pElement, GetMaxTipWidth() - nExtraX, INT_MAX);
    return CSize(szContent.cx + nExtraX, szContent.cy + nExtraY);
}

void CKTKToolTipContext::CMarkupToolTip::DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc)
{
    if (!m_pElement) {
        CKTKToolTipContextToolTip::DrawContent(pDC, pTool, rc);
        return;
    }
    const CRect& rcMargin = m_pContext->GetMargin();
    rc.DeflateRect(rcMargin.left + kTipInset, rcMargin.top + kTipInset, rcMargin.right + kTipInset,
                   rcMargin.bottom + kTipInset);
    KTKRenderMarkupElement(m_pElement, pDC->GetSafeHdc(), &rc);
}
