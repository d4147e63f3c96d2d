/*
 * Turns the item calls a combo box makes on its drop-down into calls on a gallery, looking the
 * gallery up anew for each call and answering -1, an empty text or nothing when there is none.
 * Choices go the other way: Enter or a mouse release ends in the combo box's OnExecute. Opening
 * runs the base tracking first, then selects the gallery, and only then lets the combo box match
 * its text and notify the site.
 */
#include "toolkit/commandbars/ControlComboBoxGalleryPopupBar.h"

#include "framework/Archive.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"

IMPLEMENT_SERIAL(CKTKControlComboBoxGalleryPopupBar, CKTKControlComboBoxPopupBar, VERSIONABLE_SCHEMA | 38)

BEGIN_MESSAGE_MAP(CKTKControlComboBoxGalleryPopupBar, CKTKControlComboBoxPopupBar)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CKTKControlComboBoxGalleryPopupBar::CKTKControlComboBoxGalleryPopupBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKControlComboBoxPopupBar(pCommandBars)
{
}

CKTKControlGallery* CKTKControlComboBoxGalleryPopupBar::GetGalleryItem() const
{
    // The cast is checked at run time, so a first control of another type gives null, which the
    // callers test for.
    return dynamic_cast<CKTKControlGallery*>(GetControls()->GetAt(0));
}

int CKTKControlComboBoxGalleryPopupBar::GetCurSel() const
{
    CKTKControlGallery* pGallery = GetGalleryItem();
    return pGallery ? pGallery->GetSelectedIndex() : -1;
}

int CKTKControlComboBoxGalleryPopupBar::FindString(int nStart, LPCTSTR lpszText) const
{
    CKTKControlGallery* pGallery = GetGalleryItem();
    return pGallery ? pGallery->FindItem(nStart, lpszText, FALSE) : -1;
}

int CKTKControlComboBoxGalleryPopupBar::FindStringExact(int nStart, LPCTSTR lpszText) const
{
    CKTKControlGallery* pGallery = GetGalleryItem();
    return pGallery ? pGallery->FindItem(nStart, lpszText, TRUE) : -1;
}

int CKTKControlComboBoxGalleryPopupBar::SetTopIndex(int nIndex)
{
    CKTKControlGallery* pGallery = GetGalleryItem();
    return pGallery ? pGallery->ScrollToItem(nIndex) : -1;
}

void CKTKControlComboBoxGalleryPopupBar::SetCurSel(int nIndex)
{
    if (CKTKControlGallery* pGallery = GetGalleryItem())
        pGallery->SetSelectedItem(nIndex);
}

void CKTKControlComboBoxGalleryPopupBar::GetText(int nIndex, CString& strText) const
{
    CKTKControlGallery* pGallery = GetGalleryItem();
    // The text is assigned on both paths, so a caller that reuses its string never keeps the
    // previous item's text.
    strText = pGallery ? pGallery->GetItemText(nIndex) : CString();
}

int CKTKControlComboBoxGalleryPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CKTKControlComboBox* pComboBox = GetComboBox();
    // While an input method is composing, Enter belongs to the composition: the test fails and the
    // base class returns 0 for it.
    if (nChar == VK_RETURN && pComboBox && !pComboBox->IsEditComposing() && GetSelected() == 0 && GetGalleryItem()) {
        pComboBox->OnExecute();
        return 1;
    }
    return CKTKControlComboBoxPopupBar::OnHookKeyDown(nChar, lParam);
}

BOOL CKTKControlComboBoxGalleryPopupBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // The site told of the tracking or of the gallery's selection may let
    // the drop-down or its combo box go.
    const CKTKHeldReference holdThis(this);
    CKTKControlComboBox* pComboBox = GetComboBox();
    if (!pComboBox)
        return CKTKControlComboBoxPopupBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
    const CKTKHeldReference holdComboBox(pComboBox);
    const BOOL bChanged = CKTKControlComboBoxPopupBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
    // A call that changed nothing sends no CBN_DROPDOWN or CBN_CLOSEUP.
    if (!bChanged)
        return bChanged;
    if (nMode) {
        if (CKTKControlGallery* pGallery = GetGalleryItem())
            SetSelected(pGallery->GetIndex(), TRUE);
        // Checked after the calls that can reach the site: once only the hold here keeps the bar
        // or combo box alive, opening stops without notifying.
        if (holdThis.IsLast() || holdComboBox.IsLast())
            return FALSE;
        pComboBox->UpdatePopupSelection();
        pComboBox->NotifySite(CBN_DROPDOWN);
    } else {
        pComboBox->NotifySite(CBN_CLOSEUP);
    }
    return TRUE;
}

void CKTKControlComboBoxGalleryPopupBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CKTKControlComboBox* pComboBox = GetComboBox();
    // The null test matters by itself: without a gallery, a hit on no control would compare equal
    // to it.
    if (!pComboBox || !GetGalleryItem() || HitTest(point) != GetGalleryItem()) {
        CKTKControlComboBoxPopupBar::OnLButtonUp(nFlags, point);
        return;
    }
    // The reference keeps the combo box alive between the two calls, as the first may run code
    // that lets it go.
    pComboBox->InternalAddRef();
    pComboBox->OnSelChanged();
    pComboBox->OnExecute();
    pComboBox->InternalRelease();
}
