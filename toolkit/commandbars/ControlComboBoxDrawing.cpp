// What the combo box draws itself: the text of a combo without edit
// window, its edit icon, and owner-drawn items of its list.

#include "toolkit/commandbars/ControlComboBox.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"

namespace {

// Paint-manager colour of an unselected owner-drawn item.
constexpr int kComboItemBackColor = 5;
constexpr UINT kComboTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

} // namespace

CRect CKTKControlComboBox::GetTextRect() const
{
    // For a control from 10 to 160 across and 2 to 24 down, with a label of 40 and a button of 12,
    // the text area is 53 to 149 across and 3 to 23 down.
    return CRect(m_rcControl.left + m_nLabelWidth + 3, m_rcControl.top + 1, m_rcControl.right - m_nThumbWidth + 1,
                 m_rcControl.bottom - 1);
}

void CKTKControlComboBox::DrawEditText(CDC* pDC, CRect rcText)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    const BOOL bEnabled = GetEnabled();
    // Only painted text needs this focus mark. The bar is shifted one pixel left and is one pixel
    // smaller at the top and bottom: 53 to 149 becomes 52 to 148.
    if (!GetEditHwnd() && bEnabled && m_bFocused)
        pDC->FillSolidRect(CRect(rcText.left - 1, rcText.top + 1, rcText.right - 1, rcText.bottom - 1),
                           pPaintManager->GetColor(COLOR_HIGHLIGHT));
    if (m_nEditIconId > 0) {
        CKTKImageManager* pImageManager = GetImageManager();
        // Without an image manager or a matching image, the text keeps its place at the left edge.
        if (CKTKImageManagerIcon* pIcon = pImageManager ? pImageManager->GetImage(m_nEditIconId, 0) : nullptr) {
            const CSize szIcon = pIcon->GetExtent();
            const CPoint pt(rcText.left, rcText.CenterPoint().y - szIcon.cy / 2);
            pIcon->Draw(pDC, pt, bEnabled ? pIcon->GetNormalIcon() : pIcon->GetDisabledIcon(), szIcon);
            // A 16 pixel wide icon moves the text start from 53 to 71. The rectangle was passed by
            // value, so the caller's stays unchanged.
            rcText.left += szIcon.cx + 2;
        }
    }
    // The edit window shows its own text; only the icon beside it is painted here.
    if (GetEditHwnd())
        return;
    CString strText = GetCurSel() != -1 ? GetDisplayText() : CString();
    int nColor = m_bFocused && bEnabled ? COLOR_HIGHLIGHTTEXT : bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    // With nothing selected the hint is drawn in grey, but only on an enabled combo without the
    // focus; otherwise the text area stays empty.
    if (GetCurSel() == -1) {
        if (!bEnabled || m_bFocused)
            return;
        strText = GetEditHint();
        nColor = COLOR_GRAYTEXT;
    }
    CKTKFontDC font(pDC, pPaintManager->GetControlFont(this));
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(pPaintManager->GetColor(nColor));
    pDC->DrawText(strText, rcText, kComboTextFormat);
    // The device context belongs to the caller, so its text colour and background mode are put
    // back.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nBkMode);
}

void CKTKControlComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CKTKControlComboBoxPopupBar* pPopupBar = GetComboBoxPopupBar();
    // An empty list reports item -1, which is a huge value in the unsigned itemID; the cast turns
    // it negative so that it is skipped.
    if (!pPopupBar || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CRect rc(lpDrawItemStruct->rcItem);
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    CString strText;
    pPopupBar->GetText(nItem, strText);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    COLORREF clrText = pPaintManager->GetColor(COLOR_WINDOWTEXT);
    if (bSelected) {
        // The state describes a selected item on a popup bar, and the text colour is asked for
        // with the same state so that it suits the rectangle drawn.
        KTKControlDrawState state;
        state.bSelected = TRUE;
        state.barType = ktkBarTypePopup;
        state.barPosition = ktkBarPopup;
        pPaintManager->DrawRectangle(pDC, rc, state);
        clrText = pPaintManager->GetRectangleTextColor(state);
    } else {
        pDC->FillSolidRect(rc, pPaintManager->GetColor(kComboItemBackColor));
    }
    const int nListIconId = GetListIconId();
    CKTKImageManager* pImageManager = GetImageManager();
    // Item icons have consecutive ids: with a list icon id of 100, item 3 uses 103. The value -1
    // means the list has no icons.
    if (nListIconId != -1 && pImageManager) {
        if (CKTKImageManagerIcon* pIcon = pImageManager->GetImage(static_cast<UINT>(nListIconId + nItem), 0)) {
            const CSize szIcon = pIcon->GetExtent();
            const CPoint pt(rc.left + 2, rc.CenterPoint().y - szIcon.cy / 2);
            pIcon->Draw(pDC, pt, bSelected ? pIcon->GetHotIcon() : pIcon->GetNormalIcon(), szIcon);
            // A 16 pixel icon moves the left edge by 20, and the 3 added below put the text 23
            // pixels in; without an icon it starts at 3.
            rc.left += 2 + szIcon.cx + 2;
        }
    }
    rc.left += 3;
    CKTKFontDC font(pDC, pPaintManager->GetControlFont(this));
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rc, kComboTextFormat);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nBkMode);
}
