// The combo box's state: its settings, the edit text and hint, the list
// selection and items, copies and the layout hooks.

#include "toolkit/commandbars/ControlComboBox.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/ControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/ControlPrompt.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

// Layout mode of a vertically docked bar.
constexpr DWORD kComboLayoutVertDock = 0x10;

} // namespace

CKTKControlComboBox::CKTKControlComboBox(CKTKCommandBarsCollection* pCommandBars)
{
    m_controlType = ktkControlComboBox;
    m_nWidth = 100;
    // SetCommandBar takes over the reference created by new, so nothing is released here.
    SetCommandBar(new CKTKControlComboBoxList(pCommandBars));
}

CKTKControlComboBox::~CKTKControlComboBox()
{
    // The edit window forgets the combo before it goes: a focused one would
    // report its lost focus into a half-destroyed combo, which then would
    // tell the site and unhook its auto-complete object.
    if (m_pEdit) {
        m_pEdit->SetComboBox(nullptr);
        DestroyEditWindow();
        // The window is destroyed before its object, and the auto-complete object goes after both,
        // taking its hooks down in its own destructor.
        delete m_pEdit;
    }
    delete m_pAutoCompleteWnd;
    if (m_bFocused)
        KTKGetMouseManager()->UnlockMouseMove();
}

BOOL CKTKControlComboBox::IsCaptionVisible() const
{
    return IsLabelCaptionVisible(m_nComboStyle == 1);
}

void CKTKControlComboBox::SetLabelWidth(int nLabelWidth)
{
    if (m_nLabelWidth == nLabelWidth)
        return;
    m_nLabelWidth = nLabelWidth;
    m_bDelayReposition = TRUE;
}

void CKTKControlComboBox::SetThumbWidth(int nThumbWidth)
{
    if (m_nThumbWidth == nThumbWidth)
        return;
    m_nThumbWidth = nThumbWidth;
    m_bDelayReposition = TRUE;
}

CKTKControlComboBoxPopupBar* CKTKControlComboBox::GetComboBoxPopupBar() const
{
    CKTKCommandBar* pBar = GetCommandBar();
    // The drop-down may be another kind of popup bar or absent, so the run-time class is checked
    // before the cast. Callers must be ready for null.
    if (!pBar || !pBar->IsKindOf(RUNTIME_CLASS(CKTKControlComboBoxPopupBar)))
        return nullptr;
    return static_cast<CKTKControlComboBoxPopupBar*>(pBar);
}

CKTKControlComboBoxList* CKTKControlComboBox::GetList() const
{
    CKTKCommandBar* pBar = GetCommandBar();
    if (!pBar || !pBar->IsKindOf(RUNTIME_CLASS(CKTKControlComboBoxList)))
        return nullptr;
    return static_cast<CKTKControlComboBoxList*>(pBar);
}

int CKTKControlComboBox::GetListIconId() const
{
    CKTKControlComboBoxList* pList = GetList();
    return pList ? pList->GetListIconId() : -1;
}

int CKTKControlComboBox::AddString(LPCTSTR lpszText, DWORD_PTR dwData)
{
    CKTKControlComboBoxList* pList = GetList();
    return pList ? pList->AddString(lpszText, dwData) : -1;
}

int CKTKControlComboBox::GetCount() const
{
    CKTKControlComboBoxList* pList = GetList();
    return pList ? pList->GetCount() : 0;
}

void CKTKControlComboBox::ResetContent()
{
    if (CKTKControlComboBoxList* pList = GetList())
        pList->ResetContent();
}

CString CKTKControlComboBox::GetListBoxText() const
{
    CString strText;
    CKTKControlComboBoxPopupBar* pPopupBar = GetComboBoxPopupBar();
    if (!pPopupBar)
        return strText;
    const int nSel = pPopupBar->GetCurSel();
    if (nSel != -1)
        pPopupBar->GetText(nSel, strText);
    return strText;
}

int CKTKControlComboBox::GetCurSel() const
{
    CKTKControlComboBoxPopupBar* pPopupBar = GetComboBoxPopupBar();
    // Without a list popup bar there is nothing to ask, so the index last passed to SetCurSel
    // stands in.
    return pPopupBar ? pPopupBar->GetCurSel() : m_nStoredSel;
}

void CKTKControlComboBox::SetCurSel(int nIndex)
{
    // Both the list and the stored index must match before the call is dropped. If typing left the
    // list at -1 while the stored index is 2, SetCurSel(-1) still goes on, stores -1 and notifies
    // the site.
    if (nIndex == GetCurSel() && nIndex == m_nStoredSel)
        return;
    m_nStoredSel = nIndex;
    if (CKTKControlComboBoxPopupBar* pPopupBar = GetComboBoxPopupBar())
        pPopupBar->SetCurSel(nIndex);
    OnSelChanged();
}

void CKTKControlComboBox::OnSelChanged()
{
    // While this flag is set, UpdatePopupSelection returns early, so writing the text cannot
    // search the list again. With two equal items, a search from the top would move a selection of
    // the second to the first.
    m_bInSelChange = TRUE;
    SetEditText(GetListBoxText());
    m_bInSelChange = FALSE;
    RedrawParent(FALSE);
    // The site is told last, so a handler that reads the edit text already gets the new item's.
    NotifySite(CBN_SELCHANGE);
}

CString CKTKControlComboBox::GetEditText() const
{
    // The text is fetched only when marked stale and a window exists. Without a window the flag
    // stays set and the last known text is returned.
    if (m_bEditTextStale) {
        if (const HWND hWndEdit = GetEditHwnd()) {
            const int nLength = ::GetWindowTextLengthW(hWndEdit);
            LPWSTR pszBuffer = m_strEditText.GetBuffer(nLength + 1);
            const int nRead = ::GetWindowTextW(hWndEdit, pszBuffer, nLength + 1);
            // The count really read sets the final length, because GetWindowTextLength may report
            // more characters than the window then delivers.
            m_strEditText.ReleaseBuffer(nRead);
            m_bEditTextStale = FALSE;
        }
    }
    return m_strEditText;
}

void CKTKControlComboBox::SetEditText(const CString& strText)
{
    // The window is written only when its text differs, and GetEditText refreshes a stale cache
    // first so that the comparison is with the real content. Clearing the stale flag at the end
    // also covers a mark set during the write.
    if (m_pEdit && m_pEdit->GetSafeHwnd() && GetEditText() != strText)
        m_pEdit->SetWindowTextQuiet(strText);
    m_strEditText = strText;
    m_bEditTextStale = FALSE;
}

CString CKTKControlComboBox::GetEditHint() const
{
    if (!m_strEditHint.IsEmpty() || !GetAction())
        return m_strEditHint;
    return GetAction()->GetEditHint();
}

BOOL CKTKControlComboBox::IsHintShown() const
{
    const CString strHint = GetEditHint();
    // No flag records a shown hint; it is recognised by comparing the texts. Whoever changes the
    // hint must therefore clear the shown one first.
    return !strHint.IsEmpty() && GetEditText() == strHint;
}

void CKTKControlComboBox::SetEditHint(const CString& strHint)
{
    // This has to run while m_strEditHint still holds the old hint. After the assignment the old
    // hint would no longer compare equal and would stay behind as ordinary text.
    ClearShownHint();
    m_strEditHint = strHint;
    ShowHintWhenEmpty();
}

void CKTKControlComboBox::ClearShownHint()
{
    if (IsHintShown())
        SetEditText(CString());
}

BOOL CKTKControlComboBox::IsEditFocused() const
{
    const HWND hWndEdit = GetEditHwnd();
    return hWndEdit && ::GetFocus() == hWndEdit;
}

void CKTKControlComboBox::ShowHintWhenEmpty()
{
    if (GetEditText().IsEmpty() && !GetEditHint().IsEmpty() && !IsEditFocused())
        SetEditText(GetEditHint());
    ApplyCharFormat();
}

void CKTKControlComboBox::OnActionChanging(int nProperty)
{
    CKTKControlPopup::OnActionChanging(nProperty);
    // The action still has its old hint at this point, so a shown one can be recognised and
    // removed. OnActionChanged then shows the new one.
    if (nProperty == KTKActionPropertyEditHint)
        ClearShownHint();
}

void CKTKControlComboBox::OnActionChanged(int nProperty)
{
    CKTKControlPopup::OnActionChanged(nProperty);
    if (nProperty == KTKActionPropertyEditHint)
        ShowHintWhenEmpty();
    else if (nProperty == KTKActionPropertyVisible)
        UpdateEditVisibility();
}

CString CKTKControlComboBox::GetText() const
{
    return IsHintShown() ? CString() : GetEditText();
}

void CKTKControlComboBox::SetText(const CString& strText)
{
    SetEditText(strText.IsEmpty() && !IsEditFocused() ? GetEditHint() : strText);
}

void CKTKControlComboBox::UpdatePopupSelection()
{
    CKTKControlComboBoxPopupBar* pPopupBar = GetComboBoxPopupBar();
    if (m_bInSelChange || !GetEditHwnd() || !pPopupBar)
        return;
    // Both searches run from the top (-1), so the first match in list
    // order wins.
    const CString strText = GetEditText();
    const int nExact = pPopupBar->FindStringExact(-1, strText);
    if (nExact != -1) {
        pPopupBar->SetCurSel(nExact);
        return;
    }
    const int nPrefix = pPopupBar->FindString(-1, strText);
    // No item equals the text, so the list only shows the nearest one. For the items Apple, Banana
    // and Blue and the text B, the prefix search gives 1: the list scrolls there, selects Banana
    // for a moment and ends with -1, so nothing counts as chosen.
    pPopupBar->SetTopIndex(nPrefix);
    pPopupBar->SetCurSel(nPrefix);
    pPopupBar->SetCurSel(-1);
}

void CKTKControlComboBox::SetHideFlags(DWORD dwHideFlags)
{
    // The layout pass calls this through OnCalcDynamicSize. Returning on equal flags keeps a pass
    // with an unchanged mode from requesting yet another layout of the parent.
    if (m_dwHideFlags == dwHideFlags)
        return;
    m_dwHideFlags = dwHideFlags;
    UpdateEditVisibility();
    DelayLayoutParent();
}

void CKTKControlComboBox::OnCalcDynamicSize(DWORD dwMode)
{
    // Only the ktkHideDock bit follows the docking mode; hide flags set for other reasons survive
    // in both directions.
    if (dwMode & kComboLayoutVertDock)
        SetHideFlags(m_dwHideFlags | ktkHideDock);
    else
        SetHideFlags(m_dwHideFlags & ~static_cast<DWORD>(ktkHideDock));
}

BOOL CKTKControlComboBox::Compare(const CKTKControl* pOther) const
{
    return CKTKControlPopup::Compare(pOther) && pOther->IsKindOf(RUNTIME_CLASS(CKTKControlComboBox));
}

void CKTKControlComboBox::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    // A source of another kind, or the combo itself, gives no combo settings, but the popup part
    // below is still copied.
    if (pControl != this && pControl->IsKindOf(RUNTIME_CLASS(CKTKControlComboBox))) {
        const auto* pSource = static_cast<CKTKControlComboBox*>(pControl);
        m_dwEditStyle = pSource->m_dwEditStyle;
        m_nComboStyle = pSource->m_nComboStyle;
        m_strEditHint = pSource->m_strEditHint;
        SetDropDown(pSource->GetDropDown());
        // GetText leaves out a hint shown by the source, and the hint was copied above, so an
        // empty text makes this combo show the copied hint.
        SetText(pSource->GetText());
        m_bAutoComplete = pSource->m_bAutoComplete;
        EnableShellAutoComplete(pSource->m_dwShellAutoCompleteFlags);
        m_nEditIconId = pSource->m_nEditIconId;
        m_nDropDownItemCount = pSource->m_nDropDownItemCount;
        m_nTextLimit = pSource->m_nTextLimit;
    }
    // The popup copy shares or clones the source's drop-down; a list is
    // copied into this combo box's own list instead.
    CKTKControlComboBoxList* pOwnList = GetList();
    // This extra reference keeps the own list alive while the popup copy may replace it as the
    // drop-down.
    if (pOwnList)
        pOwnList->InternalAddRef();
    CKTKControlPopup::Copy(pControl, bRecursive);
    CKTKControlComboBoxList* pSourceList = GetList();
    if (pOwnList && pSourceList && pSourceList != pOwnList) {
        pOwnList->Copy(pSourceList, bRecursive);
        // The contents were copied, so the own list becomes the drop-down again, and SetCommandBar
        // takes over the extra reference.
        SetCommandBar(pOwnList);
    } else if (pOwnList) {
        // The drop-down is still the own list, or is no list at all, so the extra reference is
        // simply given back.
        pOwnList->InternalRelease();
    }
}
