// A link on a bar: measured and drawn in the link font, opened through the
// hyperlink opener.

#include "toolkit/commandbars/ControlHyperlink.h"

#include <shellapi.h>

#include <utility>

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ColorManager.h"

namespace {

void OpenWithShell(const CString& strFile)
{
    ::ShellExecuteW(nullptr, L"open", strFile, nullptr, nullptr, SW_SHOW);
}

// The opener is created on first use, so it exists however early it is asked for. Returning a
// reference lets KTKSetHyperlinkOpener swap it in place.
KTKHyperlinkOpener& HyperlinkOpener()
{
    static KTKHyperlinkOpener opener = OpenWithShell;
    return opener;
}

} // namespace

KTKHyperlinkOpener KTKSetHyperlinkOpener(KTKHyperlinkOpener opener)
{
    // Calling an empty std::function throws, so the shell takes its place here and OnExecute can
    // call the stored opener without a test.
    if (!opener)
        opener = OpenWithShell;
    return std::exchange(HyperlinkOpener(), std::move(opener));
}

CKTKControlHyperlink::CKTKControlHyperlink()
    : m_hCursorHand(::LoadCursorW(nullptr, IDC_HAND))
{
    // Not a button: no mnemonic on a tool bar, no quick-access icon.
    m_controlType = ktkControlError;
}

HFONT CKTKControlHyperlink::GetLinkFont() const
{
    // GetSize and Draw both take their font here, so the measured extent fits the drawn text. The
    // caller only borrows the font and must not delete it.
    CKTKPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager && pPaintManager->m_fontRegular.m_hObject)
        return static_cast<HFONT>(pPaintManager->m_fontRegular.m_hObject);
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

CSize CKTKControlHyperlink::GetSize(CDC* pDC)
{
    const HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, GetLinkFont());
    const CString strCaption = GetCaption();
    SIZE sz{0, 0};
    ::GetTextExtentPoint32W(pDC->m_hDC, strCaption, strCaption.GetLength(), &sz);
    ::SelectObject(pDC->m_hDC, hOldFont);
    return sz;
}

void CKTKControlHyperlink::Draw(CDC* pDC)
{
    const HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, GetLinkFont());
    COLORREF clrText = m_nSelected ? kSelectedLinkColor : kLinkColor;
    // Disabled is tested last, so it wins over selected.
    if (!GetEnabled())
        clrText = KTKGetColorManager()->GetColor(COLOR_GRAYTEXT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    // DT_NOPREFIX draws an ampersand as itself, which agrees with GetSize, where it is measured as
    // an ordinary character.
    CKTKPaintManager::DrawCompositedText(pDC, GetCaption(), m_rcControl, DT_SINGLELINE | DT_NOPREFIX,
                                         NeedsCompositedDrawing());
    pDC->SetBkMode(nBkMode);
    pDC->SetTextColor(clrOld);
    ::SelectObject(pDC->m_hDC, hOldFont);
}

void CKTKControlHyperlink::OnClick(BOOL bKeyboard, CPoint point)
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    // A link that cannot be moved still opens its document in customize mode.
    if (!bKeyboard && pCommandBars && pCommandBars->IsCustomizeMode() && IsCustomizeMovable()) {
        CustomizeStartDrag(point);
        return;
    }
    OnExecute();
}

void CKTKControlHyperlink::OnMouseMove(CPoint)
{
    ::SetCursor(m_hCursorHand);
}

void CKTKControlHyperlink::OnExecute()
{
    // The copy keeps the running function alive even if it installs another opener meanwhile.
    const KTKHyperlinkOpener opener = HyperlinkOpener();
    opener(GetTooltip());
}
