// A markup caption on a bar: parsed on every caption change, measured
// without limits and rendered into the control's rectangle.

#include "toolkit/commandbars/ControlMarkupLabel.h"

#include <climits>

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/markup/MarkupFunctions.h"

CKTKControlMarkupLabel::~CKTKControlMarkupLabel()
{
    KTKReleaseMarkupElement(&m_pMarkupElement);
}

void CKTKControlMarkupLabel::OnCaptionChanged()
{
    // The old element is released first, so it does not leak when the new caption replaces it.
    KTKReleaseMarkupElement(&m_pMarkupElement);
    CKTKMarkupContext* pContext = KTKCreateMarkupContext(nullptr);
    m_pMarkupElement = KTKParseMarkupText(pContext, static_cast<LPCWSTR>(GetCaption()));
    // Only the local hold on the context ends here, whether or not parsing succeeded;
    // SetDefaultFont later reaches the context through the element.
    KTKReleaseMarkupContext(&pContext);
}

// Runs before each measuring and rendering, so a changed regular font takes effect without parsing
// again. The element must not be null, which both callers check.
void CKTKControlMarkupLabel::SetDefaultFont(COLORREF clrText)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    const HFONT hFont = pPaintManager && pPaintManager->m_fontRegular.m_hObject
                            ? static_cast<HFONT>(pPaintManager->m_fontRegular.m_hObject)
                            : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    KTKSetMarkupDefaultFont(KTKGetMarkupElementContext(m_pMarkupElement), hFont, clrText);
}

CSize CKTKControlMarkupLabel::GetSize(CDC* pDC)
{
    if (!m_pMarkupElement)
        return CKTKControl::GetSize(pDC);
    // Measuring needs the font and not a real colour; Draw sets the colour before it renders.
    SetDefaultFont(static_cast<COLORREF>(-1));
    return KTKMeasureMarkupElement(m_pMarkupElement, INT_MAX, INT_MAX);
}

void CKTKControlMarkupLabel::Draw(CDC* pDC)
{
    // The same test as in GetSize, so an unparsed caption is measured and drawn by the same base
    // class.
    if (!m_pMarkupElement) {
        CKTKControl::Draw(pDC);
        return;
    }
    CKTKPaintManager* pPaintManager = GetPaintManager();
    SetDefaultFont(pPaintManager ? pPaintManager->GetControlTextColor(this) : static_cast<COLORREF>(-1));
    KTKRenderMarkupElement(m_pMarkupElement, pDC->m_hDC, &m_rcControl);
}
