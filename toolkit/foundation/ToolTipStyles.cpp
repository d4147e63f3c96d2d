/*
 * Measures and paints three tip styles. The rich-text tip works in two steps over one renderer:
 * CalcTipSize loads the default format and the text into it, and DrawContent draws whatever was
 * loaded last, so a tip has to be measured before it is drawn. The gradient tip replaces the
 * background painting, and the system control changes the answer to a single message.
 */
#include "toolkit/foundation/ToolTipStyles.h"

#include <cwchar>

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DrawHelpers.h"

namespace {

// A COLORREF holds blue, green and red from the high byte down, so 0x97D4FF is red 255, green 212,
// blue 151.
constexpr COLORREF kLunaLight = 0x97D4FF;
constexpr COLORREF kLunaDark = 0xC8F2FF;

class CScreenDC : public CDC {
public:
    CScreenDC() { Attach(::GetDC(nullptr)); }
    ~CScreenDC() override { ::ReleaseDC(nullptr, Detach()); }
};

} // namespace

LRESULT CKTKToolTipContext::CStandardToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CToolTipCtrl::WindowProc(message, wParam, lParam);
    // The control handles the message first; its answer is then replaced. A null lParam carries no
    // point to read, so the control's own answer stays.
    if (message == TTM_WINDOWFROMPOINT && lParam)
        lResult =
            reinterpret_cast<LRESULT>(CKTKToolTipContext::WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)));
    return lResult;
}

void CKTKToolTipContext::CLunaToolTip::DrawBackground(CDC* pDC, TOOLITEM*, CRect rc)
{
    COLORREF clrLight = kLunaLight;
    COLORREF clrDark = kLunaDark;
    COLORREF clrFrame;
    switch (KTKGetColorManager()->GetCurrentSystemTheme()) {
    case ktkSystemThemeBlue:
    case ktkSystemThemeRoyale:
    case ktkSystemThemeAero:
        clrFrame = 0x800000;
        break;
    case ktkSystemThemeOlive:
        clrFrame = 0x385D3F;
        break;
    case ktkSystemThemeSilver:
        clrFrame = 0x6F4B4B;
        break;
    default:
        // Under any other theme the gradient runs from the context's tip colour to white, inside a
        // black frame.
        clrLight = m_pContext->GetTipBkColor();
        clrDark = RGB(255, 255, 255);
        clrFrame = RGB(0, 0, 0);
        break;
    }
    KTKGetDrawHelpers()->GradientFill(pDC, rc, clrLight, clrDark, FALSE);
    pDC->Draw3dRect(rc, clrFrame, clrFrame);
}

CSize CKTKToolTipContext::CRichEditToolTip::CalcTipSize(TOOLITEM* pTool)
{
    if (!m_richRender.GetTextServices())
        return CSize(0, 0);
    CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);

    CHARFORMATW charFormat = m_richRender.GetDefaultCharFormat();
    charFormat.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_COLOR;
    charFormat.dwEffects = 0;
    charFormat.crTextColor = m_pContext->GetTipTextColor();
    CScreenDC dc;
    LOGFONT lf{};
    if (m_pContext->GetFont()->GetLogFont(&lf)) {
        // Converts pixels to twips, 1440 to the inch: a font height of -16 at 96 dpi gives 16 *
        // 1440 / 96 = 240 twips, or 12 points.
        charFormat.yHeight = -lf.lfHeight * 1440 / dc.GetDeviceCaps(LOGPIXELSY);
        // wcsncpy writes no terminator when the name fills the count, so the last character is set
        // by hand.
        std::wcsncpy(charFormat.szFaceName, lf.lfFaceName, LF_FACESIZE - 1);
        charFormat.szFaceName[LF_FACESIZE - 1] = L'\0';
    }
    m_richRender.SetDefaultCharFormat(&charFormat);
    m_richRender.SetText(strText);

    const CRect& rcMargin = m_pContext->GetMargin();
    // The 6 is 3 pixels of padding on both sides. It is taken off the layout width here and added
    // to the result below, and DrawContent deflates by the same 3 pixels; change them together or
    // the text wraps differently from how it was measured.
    CSize szText = m_richRender.GetTextExtent(&dc, GetMaxTipWidth() - rcMargin.left - rcMargin.right - 6);
    return CSize(szText.cx + rcMargin.left + rcMargin.right + 6, szText.cy + rcMargin.top + rcMargin.bottom + 6);
}

void CKTKToolTipContext::CRichEditToolTip::DrawContent(CDC* pDC, TOOLITEM*, CRect rc)
{
    const CRect& rcMargin = m_pContext->GetMargin();
    rc.DeflateRect(rcMargin.left + 3, rcMargin.top + 3, rcMargin.right + 3, rcMargin.bottom + 3);
    m_richRender.DrawText(pDC, rc);
}
