// The editable combo box: its edit window placed in the text area, the
// grey hint, inline completion from the items, the edit window's focus and
// the shell's auto-complete.

#include "toolkit/commandbars/ControlComboBox.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/ControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// SetWindowPos flags of the edit window: no move, size, z-order or
// activation, shown or hidden.
constexpr UINT kComboShowEditFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
constexpr UINT kComboHideEditFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW;

} // namespace

// Null both without an edit object and while the object has no window, so callers need only this
// one test.
HWND CKTKControlComboBox::GetEditHwnd() const
{
    return m_pEdit ? m_pEdit->GetSafeHwnd() : nullptr;
}

BOOL CKTKControlComboBox::IsEditComposing() const
{
    return m_pEdit && m_pEdit->IsComposing();
}

CKTKControlComboBoxEditCtrl* CKTKControlComboBox::CreateEditControl()
{
    return new CKTKControlComboBoxEditCtrl;
}

void CKTKControlComboBox::SetDropDown(BOOL bDropDown)
{
    // Only the object is made here; its window is created by SetRect once the bar has a window.
    if (bDropDown && !m_pEdit) {
        m_pEdit = CreateEditControl();
        m_pEdit->SetComboBox(this);
    } else if (!bDropDown && m_pEdit) {
        // The auto-complete window was initialised with the edit window's handle, so it goes
        // first. The edit window is destroyed before its object is deleted, which lets OnDestroy
        // hand the text back to this combo box.
        delete m_pAutoCompleteWnd;
        m_pAutoCompleteWnd = nullptr;
        DestroyEditWindow();
        delete m_pEdit;
        m_pEdit = nullptr;
    }
}

void CKTKControlComboBox::DestroyEditWindow()
{
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->DestroyWindow();
}

void CKTKControlComboBox::SetRect(CRect rc)
{
    // Taken before the edit window may be destroyed below, to fill its replacement.
    const CString strText = GetText();
    const HWND hWndBar = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    if (const HWND hWndEdit = GetEditHwnd()) {
        if ((::GetWindowLongW(hWndEdit, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) || ::GetParent(hWndEdit) != hWndBar)
            DestroyEditWindow();
    }
    // An unchanged rectangle is no reason to stop while the edit object lacks a window, for
    // instance when it was destroyed just above.
    if (m_rcControl == rc && !m_bDelayReposition && (!m_pEdit || GetEditHwnd()))
        return;
    m_rcControl = rc;
    if (m_pEdit && hWndBar) {
        if (!m_pEdit->GetSafeHwnd()) {
            // On failure m_bDelayReposition stays as it was, and the missing window makes the next
            // call try again even for the same rectangle.
            if (!m_pEdit->CreateEdit(m_dwEditStyle | WS_CHILD | ES_AUTOHSCROLL, m_pParent))
                return;
            // The new window is empty whatever the cache held.
            MarkEditTextStale();
            m_pEdit->ApplyCreationState(GetEnabled(), m_nTextLimit);
            // Auto-complete is bound to one window handle, so each new window needs it set up
            // again.
            if (m_dwShellAutoCompleteFlags)
                EnableShellAutoComplete(m_dwShellAutoCompleteFlags);
        }
        m_pEdit->ApplyControlFont(this);
        ApplyCharFormat();
        // A focused edit window keeps its text, so that laying out the bar does not overwrite what
        // is being typed.
        if (::GetFocus() != m_pEdit->m_hWnd)
            SetText(strText);
        m_pEdit->SetCompositedDrawing(NeedsCompositedDrawing());

        const CKTKPaintManager* pPaintManager = GetPaintManager();
        // With rc (100, 0, 300, 22), a label of 40 and a thumb of 12, the edit gets (144, 3, 285,
        // 19). A positive m_nEditHeight moves it to (144, 4, 285, 20), and a 16 pixel icon then
        // moves its left edge to 162.
        CRect rcEdit(rc.left + m_nLabelWidth + 4, rc.top + 3, rc.right - (m_nThumbWidth + 3), rc.bottom - 3);
        if (pPaintManager && pPaintManager->m_nEditHeight > 0)
            rcEdit.OffsetRect(0, 1);
        AdjustEditRect(rcEdit);
        m_pEdit->MoveWindow(rcEdit);
        UpdateEditVisibility();
    }
    m_bDelayReposition = FALSE;
}

void CKTKControlComboBox::AdjustEditRect(CRect& rc)
{
    if (m_nEditIconId <= 0)
        return;
    CKTKImageManager* pImageManager = GetImageManager();
    if (CKTKImageManagerIcon* pIcon = pImageManager ? pImageManager->GetImage(m_nEditIconId, 0) : nullptr)
        rc.left += pIcon->GetWidth() + 2;
}

void CKTKControlComboBox::UpdateEditVisibility()
{
    const HWND hWndEdit = GetEditHwnd();
    if (!hWndEdit)
        return;
    // Once m_pControls is null this is false, so the call from OnRemoved hides the window before
    // it is destroyed.
    const BOOL bShow = m_pControls && m_pParent && IsVisible() && m_pParent->GetSafeHwnd();
    ::SetWindowPos(hWndEdit, nullptr, 0, 0, 0, 0, bShow ? kComboShowEditFlags : kComboHideEditFlags);
}

void CKTKControlComboBox::GetEditCharFormat(CHARFORMAT2W& cf)
{
    cf = CHARFORMAT2W{};
    // The size tells the edit control which version of the structure it gets, and the mask limits
    // the change to the two colours, leaving the font alone.
    cf.cbSize = sizeof(CHARFORMAT2W);
    cf.dwMask = CFM_COLOR | CFM_BACKCOLOR;
    const BOOL bGrey = !GetEnabled() || IsHintShown();
    cf.crTextColor = KTKGetColorManager()->GetColor(bGrey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    cf.crBackColor = pPaintManager ? pPaintManager->GetControlEditBackColor(this) : ::GetSysColor(COLOR_WINDOW);
}

void CKTKControlComboBox::ApplyCharFormat()
{
    if (GetEditHwnd())
        m_pEdit->UpdateCharFormat();
}

void CKTKControlComboBox::OnEnabledChanged()
{
    CKTKControlPopup::OnEnabledChanged();
    if (const HWND hWndEdit = GetEditHwnd())
        ::EnableWindow(hWndEdit, GetEnabled());
    ApplyCharFormat();
}

void CKTKControlComboBox::OnEditChanged()
{
    CKTKControlComboBoxPopupBar* pPopupBar = GetComboBoxPopupBar();
    const HWND hWndEdit = GetEditHwnd();
    // OnHookKeyDown sets m_bIgnoreAutoComplete afresh for the keys it handles: TRUE for Delete and
    // Backspace, FALSE for others. Without that, deleting the completed part would bring it
    // straight back.
    if (!m_bInSelChange && m_bAutoComplete && !m_bIgnoreAutoComplete && hWndEdit && pPopupBar) {
        const CString strText = GetEditText();
        const int nLength = strText.GetLength();
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
        ::SendMessageW(hWndEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        // Completion needs the caret at the end and nothing selected. Typing "Ar" gives length 2
        // and selection 2 to 2; if "Arial" is found, it becomes the text and EM_SETSEL with 5 and
        // 2 selects "ial".
        if (nLength > 0 && dwStart == dwEnd && static_cast<int>(dwEnd) == nLength) {
            // The first match in list order (-1 searches from the top).
            const int nFound = pPopupBar->FindString(-1, strText);
            if (nFound != -1) {
                CString strItem;
                pPopupBar->GetText(nFound, strItem);
                SetEditText(strItem);
                // The completed part stays selected, so typing replaces it.
                ::SendMessageW(hWndEdit, EM_SETSEL, static_cast<WPARAM>(strItem.GetLength()), nLength);
                // The selection puts the caret at the item's end, whatever
                // the order given, and the window scrolls there: the item's
                // start, where the typing goes on, is brought back.
                ::SendMessageW(hWndEdit, WM_HSCROLL, SB_LEFT, 0);
            }
        }
        // Set even when nothing matched, so one key completes at most once.
        m_bIgnoreAutoComplete = TRUE;
    }
    UpdatePopupSelection();
    // The site is told last, when the text and the list's selection are up to date, and no member
    // is used afterwards.
    NotifySite(CBN_EDITCHANGE);
}

void CKTKControlComboBox::OnEditFocused(HWND hWndOldFocus)
{
    // The hint is cleared before the text is saved; otherwise Escape, which restores
    // m_strSavedText, could put the hint back as if it had been typed.
    if (IsHintShown())
        SetEditText(CString());
    m_strSavedText = GetText();
    m_bIgnoreAutoComplete = TRUE;
    UpdatePopupSelection();
    // The site may delete the bar, or take the combo box off it, as an open
    // popup closes or while told of the focus.
    const CKTKHeldReference holdThis(this);
    if (CKTKCommandBar* pBar = m_pParent) {
        // A return window already recorded is kept. Otherwise it is the window that had the focus,
        // or the site's window if there was none; SetFocused(FALSE) reads it to give the focus
        // back.
        if (!pBar->GetFocusReturnWnd()) {
            CWnd* pSite = pBar->GetSite();
            pBar->SetFocusReturnWnd(hWndOldFocus ? hWndOldFocus : pSite ? pSite->GetSafeHwnd() : nullptr);
        }
        // Another control's open popup closes; the own drop-down may be
        // opening.
        if (pBar->GetPopuped() != -1 && pBar->GetPopuped() != m_nIndex) {
            const CKTKHeldReference holdBar(pBar);
            pBar->SetPopupedControl(-1);
            if (holdBar.IsLast() || holdThis.IsLast())
                return;
        }
    }
    // Returns at once when SetFocused itself moved the focus here, because it sets m_bFocused
    // before calling ::SetFocus.
    SetFocused(TRUE);
    if (holdThis.IsLast())
        return;
    if (m_pAutoCompleteWnd)
        m_pAutoCompleteWnd->SetupHooks(TRUE);
}

void CKTKControlComboBox::OnEditKillFocus()
{
    // The hint is stored in the edit window as real text, and only when it was left empty;
    // OnEditFocused takes it out again.
    const CString strHint = GetEditHint();
    if (!strHint.IsEmpty() && GetEditText().IsEmpty())
        SetEditText(strHint);
    // The site may take the combo box off its bar, or delete the bar, while
    // told of the focus or of the drop-down closing.
    const CKTKHeldReference holdThis(this);
    SetFocused(FALSE);
    if (holdThis.IsLast())
        return;
    if (GetPopuped() && m_pParent) {
        m_pParent->SetPopupedControl(-1);
        if (holdThis.IsLast())
            return;
    }
    if (m_pAutoCompleteWnd)
        m_pAutoCompleteWnd->SetupHooks(FALSE);
    ApplyCharFormat();
}

void CKTKControlComboBox::EnableShellAutoComplete(DWORD dwFlags)
{
    // Kept even without an edit window, so that SetRect can apply the flags when it creates one.
    // Zero turns auto-complete off.
    m_dwShellAutoCompleteFlags = dwFlags;
    delete m_pAutoCompleteWnd;
    m_pAutoCompleteWnd = nullptr;
    const HWND hWndEdit = GetEditHwnd();
    if (!hWndEdit || !dwFlags)
        return;
    m_pAutoCompleteWnd = new CKTKControlComboBoxAutoCompleteWnd;
    // A failed start leaves the pointer null, since the key and wheel handlers take a non-null
    // pointer to mean that auto-complete is active.
    if (FAILED(m_pAutoCompleteWnd->Init(hWndEdit, dwFlags))) {
        delete m_pAutoCompleteWnd;
        m_pAutoCompleteWnd = nullptr;
    }
}

void CKTKControlComboBox::SetParent(CKTKCommandBar* pParent)
{
    if (pParent != m_pParent && pParent) {
        CWnd* pSite = pParent->GetSite();
        CKTKCommandBar* pList = GetCommandBar();
        // For a top-level window GWLP_HWNDPARENT sets the owner, so an existing list window
        // follows the combo box to the new bar's site.
        if (pSite && pSite->GetSafeHwnd() && pList && pList->GetSafeHwnd())
            ::SetWindowLongPtrW(pList->GetSafeHwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pSite->GetSafeHwnd()));
    }
    // Done while m_pParent still names the old bar. A move straight to another bar leaves the
    // window to SetRect, which sees the wrong parent and recreates it.
    if (!pParent)
        DestroyEditWindow();
    CKTKControlPopup::SetParent(pParent);
}

void CKTKControlComboBox::OnRemoved()
{
    UpdateEditVisibility();
    // Only the window goes; the edit object stays, so the text and a later SetRect still work.
    if (!m_pControls)
        DestroyEditWindow();
    CKTKControlPopup::OnRemoved();
}
