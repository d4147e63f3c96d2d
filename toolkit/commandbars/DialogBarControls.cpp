// The controls of a dialog bar's caption row (the caption with its
// drop-down and the close button) and the popup the caption drops down.

#include "toolkit/commandbars/DialogBar.h"

#include "toolkit/commandbars/NestedRuntimeClass.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCScopes.h"

// Paints and drives the caption row and ties it to the bar it belongs to. Both controls draw
// themselves inside m_rcControl, with fonts and colours chosen in their Draw methods. The caption
// is plain text until m_bDropDown is set; then it is also drawn as a control entry with a
// triangle, and may open its popup. The close button hides its parent bar, and the popup bar fixes
// its own place after the base class has computed one.
KTK_IMPLEMENT_NESTED_DYNCREATE(CKTKDialogBar, CControlCaptionPopup, CKTKControlPopup, VERSIONABLE_SCHEMA | 38)
KTK_IMPLEMENT_NESTED_DYNCREATE(CKTKDialogBar, CControlButtonHide, CKTKControlButton, VERSIONABLE_SCHEMA | 38)
KTK_IMPLEMENT_NESTED_DYNCREATE(CKTKDialogBar, CCaptionPopupBar, CKTKPopupBar, VERSIONABLE_SCHEMA | 38)

namespace {

// The caption text without a drop-down: the system's button text.
constexpr int kColorButtonText = 18;
// Right of the text: room for the drop-down triangle, else a small gap.
constexpr int kDropDownSpace = 15;
constexpr int kTextGap = 2;

} // namespace

CKTKDialogBar::CControlCaptionPopup::CControlCaptionPopup()
{
    m_dwFlags = ktkFlagSkipFocus | 0x4 | ktkFlagManualUpdate | ktkFlagNoMovable;
}

void CKTKDialogBar::CControlCaptionPopup::Draw(CDC* pDC)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CKTKFontDC font(pDC, &pPaintManager->m_fontRegular);
    COLORREF clrText;
    if (m_bDropDown) {
        pPaintManager->DrawControlEntry(pDC, this);
        clrText = pPaintManager->GetControlTextColor(this);
    } else {
        clrText = KTKGetColorManager()->GetColor(kColorButtonText);
    }
    const CRect rc = m_rcControl;
    // For a control from x 10 to 110 the text runs from 12 to 95 with a drop-down, and from 12 to
    // 108 without.
    CRect rcText(rc.left + kTextGap, rc.top, rc.right - (m_bDropDown ? kDropDownSpace : kTextGap), rc.bottom);
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER);
    if (!m_bDropDown)
        return;
    const int nMiddle = rc.CenterPoint().y;
    CPen pen(PS_SOLID, 1, clrText);
    CBrush brush(clrText);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    // With rc.right at 100 and the middle at 10 the corners are (87,8), (95,8) and (91,12): a
    // triangle pointing down, inside the 15 pixels the text leaves free.
    const POINT pts[3] = {{rc.right - 13, nMiddle - 2}, {rc.right - 5, nMiddle - 2}, {rc.right - 9, nMiddle + 2}};
    pDC->Polygon(pts, 3);
    // The old pen and brush go back before the local ones are destroyed, as GDI objects must not
    // be deleted while selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

BOOL CKTKDialogBar::CControlCaptionPopup::OnSetPopup(BOOL bPopup)
{
    // Opening a plain caption is answered with TRUE but does nothing; closing still reaches the
    // base class.
    if (bPopup && !m_bDropDown)
        return TRUE;
    return CKTKControlPopup::OnSetPopup(bPopup);
}

CKTKDialogBar::CControlButtonHide::CControlButtonHide()
{
    m_dwFlags = ktkFlagSkipFocus | ktkFlagManualUpdate | ktkFlagNoMovable;
}

void CKTKDialogBar::CControlButtonHide::OnExecute()
{
    if (m_pParent)
        m_pParent->SetVisible(FALSE);
}

void CKTKDialogBar::CControlButtonHide::Draw(CDC* pDC)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSY);
    CFont font;
    // CreatePointFont scales tenths of a point by the device's resolution, and the MulDiv cancels
    // that: 80 at 96 dpi and 40 at 192 dpi both give about 11 pixels.
    font.CreatePointFont(::MulDiv(80, 96, nDpi > 0 ? nDpi : 96), L"Marlett", pDC);
    CKTKFontDC fontScope(pDC, &font);
    pPaintManager->DrawControlEntry(pDC, this);
    pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    CRect rc = m_rcControl;
    // In Marlett the letter r is the close cross.
    pDC->DrawText(L"r", rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

CKTKDialogBar::CCaptionPopupBar::CCaptionPopupBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKPopupBar(pCommandBars)
{
    m_nPopupFlags = ktkPopupDropDown;
}

void CKTKDialogBar::CCaptionPopupBar::ComputePopupDirection()
{
    // The base class runs first because its flags and point are then overwritten: the popup's
    // corner goes to the bottom left of the excluded rectangle.
    CKTKPopupBar::ComputePopupDirection();
    m_nPopupFlags = ktkPopupLeft | ktkPopupDropDown;
    m_ptPopup = CPoint(m_rcExclude.left, m_rcExclude.bottom);
}
