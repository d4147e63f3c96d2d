// The edit control's text, hint, properties, geometry and the placing of
// its window.

#include "toolkit/commandbars/ControlEdit.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/ControlEditCtrl.h"
#include "toolkit/commandbars/ControlPrompt.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"

namespace {

// Spin and buddy buttons at the right end of the control.
constexpr int kEditSpinWidth = 18;
constexpr int kEditBuddyWidth = 19;
constexpr int kEditBuddyShift = 17;
// What the edit window leaves at the right for each button, else the
// plain margin.
constexpr int kEditBuddyMargin = 18;
constexpr int kEditSpinMargin = 20;
constexpr int kEditPlainMargin = 3;

} // namespace

CKTKControlEdit::CKTKControlEdit()
{
    m_controlType = ktkControlEdit;
    m_nWidth = 100;
}

// The auto-complete object goes first, while the edit window it was initialised with still exists.
CKTKControlEdit::~CKTKControlEdit()
{
    SetShellAutoComplete(0);
    // The window forgets the control before it goes: a focused one would
    // report its lost focus into a half-destroyed control, which then would
    // tell the site and redraw the bar.
    if (m_pEdit) {
        m_pEdit->SetControl(nullptr);
        DestroyEditWindow();
        delete m_pEdit;
    }
    if (m_bFocused)
        KTKGetMouseManager()->UnlockMouseMove();
}

// Only the window goes; the m_pEdit object stays, and SetRect can create a new window through it.
void CKTKControlEdit::DestroyEditWindow()
{
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->DestroyWindow();
}

// Const, because getters call it: the stored text is a cache, fetched from the window only after a
// change was flagged. Without a window the stored text stands as it is.
void CKTKControlEdit::RefreshText() const
{
    if (m_pEdit && m_pEdit->GetSafeHwnd() && m_bTextChanged) {
        m_pEdit->GetWindowText(m_strText);
        m_bTextChanged = FALSE;
    }
}

// IsHintShown refreshes m_strText first, so the value returned here is current.
CString CKTKControlEdit::GetEditText() const
{
    return IsHintShown() ? CString() : m_strText;
}

void CKTKControlEdit::SetEditText(const CString& strText)
{
    SetEditWindowText(strText.IsEmpty() && !IsEditFocused() ? GetEditHint() : strText);
}

void CKTKControlEdit::SetEditWindowText(const CString& strText)
{
    RefreshText();
    m_strText = strText;
    // Without a window the text is just stored; SetRect puts it into the window it makes later.
    if (!m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    CString strShown;
    m_pEdit->GetWindowText(strShown);
    // Equal text is not written again, since setting a window's text also resets its caret and
    // selection.
    if (strShown != strText)
        m_pEdit->SetWindowTextQuiet(strText);
    // Cleared last, so that a change flagged by the write above does not cause another fetch.
    m_bTextChanged = FALSE;
}

BOOL CKTKControlEdit::IsHintShown() const
{
    RefreshText();
    const CString strHint = GetEditHint();
    return !strHint.IsEmpty() && m_strText == strHint;
}

CString CKTKControlEdit::GetEditHint() const
{
    if (!m_strEditHint.IsEmpty() || !GetAction())
        return m_strEditHint;
    return GetAction()->GetEditHint();
}

// The order matters: a shown hint is recognised by comparing the text with the current hint. If
// "Find" replaced "Search" before the clearing, "Search" would stay behind as if it were the
// user's text.
void CKTKControlEdit::SetEditHint(const CString& strHint)
{
    ClearShownHint();
    m_strEditHint = strHint;
    ShowHintWhenEmpty();
}

void CKTKControlEdit::ClearShownHint()
{
    if (IsHintShown())
        SetEditWindowText(CString());
}

BOOL CKTKControlEdit::IsEditFocused() const
{
    return m_pEdit && m_pEdit->GetSafeHwnd() && ::GetFocus() == m_pEdit->m_hWnd;
}

void CKTKControlEdit::ShowHintWhenEmpty()
{
    if (GetEditText().IsEmpty() && !IsEditFocused())
        SetEditWindowText(GetEditHint());
    // The format is updated even when the text stays the same, because the hint and ordinary text
    // have different colours.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->UpdateCharFormat();
}

void CKTKControlEdit::SetReadOnly(BOOL bReadOnly)
{
    m_bReadOnly = bReadOnly;
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->SendMessage(EM_SETREADONLY, bReadOnly);
}

// The flags are kept even when there is no window or Init fails; SetRect calls this again with
// them after making a window. Any earlier auto-complete object is deleted in every case.
void CKTKControlEdit::SetShellAutoComplete(int nFlags)
{
    m_nShellAutoCompleteFlags = nFlags;
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
    if (!nFlags || !m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    m_pAutoComplete = new CKTKControlComboBoxAutoCompleteWnd;
    if (FAILED(m_pAutoComplete->Init(m_pEdit->m_hWnd, static_cast<DWORD>(nFlags)))) {
        delete m_pAutoComplete;
        m_pAutoComplete = nullptr;
    }
}

void CKTKControlEdit::SetLabelWidth(int nLabelWidth)
{
    if (m_nLabelWidth == nLabelWidth)
        return;
    m_nLabelWidth = nLabelWidth;
    m_bDelayReposition = TRUE;
}

// With right 200, top 10 and bottom 32 this gives x from 182 to 199 and y from 11 to 31.
CRect CKTKControlEdit::GetSpinButtonsRect() const
{
    if (!m_bShowSpinButtons)
        return CRect(0, 0, 0, 0);
    const CRect& rc = m_rcControl;
    return CRect(rc.right - kEditSpinWidth, rc.top + 1, rc.right - 1, rc.bottom - 1);
}

// With right 200 the button spans 181 to 199; beside spin buttons it moves left by 17 to 164 to
// 182, where it ends exactly at their left edge.
CRect CKTKControlEdit::GetBuddyButtonRect() const
{
    if (m_nBuddyButtonId <= 0)
        return CRect(0, 0, 0, 0);
    const CRect& rc = m_rcControl;
    CRect rcBuddy(rc.right - kEditBuddyWidth, rc.top + 1, rc.right - 1, rc.bottom - 1);
    if (m_bShowSpinButtons)
        rcBuddy.OffsetRect(-kEditBuddyShift, 0);
    return rcBuddy;
}

// With left 100, right 300 and a label of 40, the window starts at 144. It ends at 297 without
// buttons, at 280 with spin buttons, at 279 with the buddy and at 262 with both.
CRect CKTKControlEdit::GetEditWindowRect()
{
    const CRect& rc = m_rcControl;
    const int nRight = (m_nBuddyButtonId > 0 ? kEditBuddyMargin : 0) + (m_bShowSpinButtons ? kEditSpinMargin : kEditPlainMargin);
    CRect rcEdit(rc.left + m_nLabelWidth + 4, rc.top + 3, rc.right - nRight, rc.bottom - 3);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager && pPaintManager->m_nEditHeight > 0)
        rcEdit.OffsetRect(0, 1);
    DeflateEditRect(rcEdit);
    return rcEdit;
}

void CKTKControlEdit::DeflateEditRect(CRect& rc)
{
    if (m_nEditIconId <= 0)
        return;
    CKTKImageManager* pImageManager = GetImageManager();
    // An id without an image takes no room; an icon 16 wide moves the left side by 18.
    if (CKTKImageManagerIcon* pIcon = pImageManager ? pImageManager->GetImage(m_nEditIconId) : nullptr)
        rc.left += pIcon->GetExtent().cx + 2;
}

void CKTKControlEdit::DrawEditIcon(CDC* pDC, int nLeft, int nTop, int nBottom)
{
    CKTKImageManager* pImageManager = GetImageManager();
    CKTKImageManagerIcon* pIcon = pImageManager && m_nEditIconId > 0 ? pImageManager->GetImage(m_nEditIconId) : nullptr;
    if (!pIcon)
        return;
    const CSize sz = pIcon->GetExtent();
    // Centred by height: top 10, bottom 32 and an icon 16 high put it at 13.
    const CPoint pt(nLeft, (nTop + nBottom - sz.cy) / 2);
    if (GetEnabled())
        pIcon->Draw(pDC, pt, pIcon->GetNormalIcon(), sz);
    else
        pIcon->Draw(pDC, pt, pIcon->GetDisabledIcon(), sz);
}

// SetRect calls this rather than the constructor, where a derived class's override would not be
// reached yet.
CKTKControlEditCtrl* CKTKControlEdit::CreateEditControl()
{
    return new CKTKControlEditCtrl(this);
}

void CKTKControlEdit::ShowEditWindow()
{
    if (!m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    const BOOL bShow = m_pControls && m_pParent && m_pParent->GetSafeHwnd() && IsVisible();
    m_pEdit->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                              (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Drops a window that no longer fits its bar, makes one if needed, then applies font, text,
// colours, read-only state and position before showing it. The steps after creation run on each
// placement that isn't skipped, so properties set earlier reach the window here.
void CKTKControlEdit::SetRect(CRect rc)
{
    // Read before the window may be destroyed below, since typed text may exist only there. A
    // shown hint reads as empty, so it is not carried over as real text.
    const CString strText = GetEditText();
    if (!m_pEdit)
        m_pEdit = CreateEditControl();
    const HWND hWndBar = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    // A window made for another bar, one with right-to-left layout or one marked for recreation is
    // replaced, not adjusted.
    if (m_pEdit->GetSafeHwnd() &&
        (m_bRecreate || (m_pEdit->GetExStyle() & WS_EX_LAYOUTRTL) || ::GetParent(m_pEdit->m_hWnd) != hWndBar))
        DestroyEditWindow();
    m_bRecreate = FALSE;
    // An unchanged rectangle is skipped only when a window exists and no relayout is pending; a
    // new label width, for instance, moves the window inside the same rectangle.
    if (m_rcControl == rc && !m_bDelayReposition && m_pEdit->GetSafeHwnd())
        return;
    m_rcControl = rc;
    if (!hWndBar)
        return;
    if (!m_pEdit->GetSafeHwnd()) {
        if (!m_pEdit->CreateEdit(m_dwEditStyle | WS_CHILD | ES_AUTOHSCROLL, m_pParent))
            return;
        m_pEdit->ApplyCreationState(GetEnabled(), m_nTextLimit);
        // Auto-complete is bound to a window handle, so a new window needs it set up again.
        if (m_nShellAutoCompleteFlags)
            SetShellAutoComplete(m_nShellAutoCompleteFlags);
    }
    m_pEdit->ApplyControlFont(this);
    // A focused window is left alone, so a layout during typing doesn't replace the text.
    if (::GetFocus() != m_pEdit->m_hWnd)
        SetEditText(strText);
    m_pEdit->UpdateCharFormat();
    m_pEdit->SetCompositedDrawing(NeedsCompositedDrawing());
    m_pEdit->SendMessage(EM_SETREADONLY, m_bReadOnly);
    m_pEdit->MoveWindow(GetEditWindowRect());
    ShowEditWindow();
    // The early returns above leave the flag set, so a placement that could not be finished is
    // tried again.
    m_bDelayReposition = FALSE;
}

void CKTKControlEdit::GetCharFormat(CHARFORMAT2W& cf)
{
    // Zeroed first; the rich edit control needs cbSize to tell the structure's version and applies
    // only the fields named in dwMask.
    cf = CHARFORMAT2W{};
    cf.cbSize = sizeof(CHARFORMAT2W);
    cf.dwMask = CFM_COLOR | CFM_BACKCOLOR;
    cf.crTextColor = KTKGetColorManager()->GetColor(GetEnabled() && !IsHintShown() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    cf.crBackColor = pPaintManager ? pPaintManager->GetControlEditBackColor(this) : ::GetSysColor(COLOR_WINDOW);
}

void CKTKControlEdit::OnEditChanged()
{
    NotifySite(EN_CHANGE);
}

BOOL CKTKControlEdit::IsCaptionVisible() const
{
    return IsLabelCaptionVisible(m_bHasLabel);
}

BOOL CKTKControlEdit::Compare(const CKTKControl* pOther) const
{
    return CKTKControl::Compare(pOther) && pOther->IsKindOf(RUNTIME_CLASS(CKTKControlEdit));
}

// A control of another kind gives only the base values. The hint is copied before the text,
// because an empty text makes SetEditText show the hint already set here.
void CKTKControlEdit::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControl::Copy(pControl, bRecursive);
    if (!pControl->IsKindOf(RUNTIME_CLASS(CKTKControlEdit)))
        return;
    auto* pEdit = static_cast<CKTKControlEdit*>(pControl);
    m_dwEditStyle = pEdit->m_dwEditStyle;
    m_bHasLabel = pEdit->m_bHasLabel;
    m_bReadOnly = pEdit->m_bReadOnly;
    m_strEditHint = pEdit->m_strEditHint;
    SetEditText(pEdit->GetEditText());
    SetShellAutoComplete(pEdit->m_nShellAutoCompleteFlags);
    m_bShowSpinButtons = pEdit->m_bShowSpinButtons;
    m_nTextLimit = pEdit->m_nTextLimit;
    m_nBuddyButtonId = pEdit->m_nBuddyButtonId;
}

void CKTKControlEdit::OnEnabledChanged()
{
    if (!m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    m_pEdit->EnableWindow(GetEnabled());
    m_pEdit->UpdateCharFormat();
}

// The flags are stored before ShowEditWindow, which asks IsVisible for the new state; the layout
// of the parent follows later.
void CKTKControlEdit::SetHideFlags(DWORD dwHideFlags)
{
    if (m_dwHideFlags == dwHideFlags)
        return;
    m_dwHideFlags = dwHideFlags;
    ShowEditWindow();
    DelayLayoutParent();
}

// A null parent takes the window away while the old bar is still set. For a move to another bar
// SetRect notices the different parent window and makes a new one.
void CKTKControlEdit::SetParent(CKTKCommandBar* pParent)
{
    if (!pParent)
        DestroyEditWindow();
    CKTKControl::SetParent(pParent);
}

// Works as a pair with OnActionChanged: here the action still has its old hint, so a shown one can
// be recognised and cleared; afterwards the new hint fills the empty text.
void CKTKControlEdit::OnActionChanging(int nProperty)
{
    CKTKControl::OnActionChanging(nProperty);
    if (nProperty == KTKActionPropertyEditHint)
        ClearShownHint();
}

void CKTKControlEdit::OnActionChanged(int nProperty)
{
    CKTKControl::OnActionChanged(nProperty);
    if (nProperty == KTKActionPropertyEditHint)
        ShowHintWhenEmpty();
    else if (nProperty == KTKActionPropertyVisible)
        ShowEditWindow();
}

// The window is hidden at once, but destroyed only when the control no longer belongs to a list.
void CKTKControlEdit::OnRemoved()
{
    if (m_pEdit && m_pEdit->GetSafeHwnd()) {
        m_pEdit->ShowWindow(SW_HIDE);
        if (!m_pControls)
            DestroyEditWindow();
    }
    CKTKControl::OnRemoved();
}
