/*
 * Resolves what a command-bar item shows and how it behaves by layering sources: the control's own
 * value usually wins, then its shared action, then its bar, with collection-wide or global objects
 * as the last resort. Setters compare first, store the value, and ask the parent bar for a layout
 * when the size may change or for a redraw when only the look does. Control and action point at
 * each other, so SetAction, OnRemoved and the destructor keep both sides in step. The value -1 in
 * the enabled and checked fields means that the action decides.
 */
#include "toolkit/commandbars/Control.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlPrompt.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

// Makes target hold exactly the entries of source. The two must be different maps, because target
// is emptied before source is read.
void CopyDocTemplates(CKTKControl::CDocTemplateMap& target, const CKTKControl::CDocTemplateMap& source)
{
    target.RemoveAll();
    POSITION pos = source.GetStartPosition();
    while (pos) {
        UINT nTemplate = 0;
        BOOL bValue = FALSE;
        source.GetNextAssoc(pos, nTemplate, bValue);
        target.SetAt(nTemplate, bValue);
    }
}

} // namespace

CKTKControl::CKTKControl()
{
    m_docTemplatesAssigned.InitHashTable(10, FALSE);
    m_docTemplatesExcluded.InitHashTable(10, FALSE);
}

CKTKControl::~CKTKControl()
{
    // The action lists its controls, so a control that went away without leaving would remain
    // there as a dangling pointer.
    if (m_pAction)
        m_pAction->RemoveControl(this);
}

CString CKTKControl::GetCaption() const
{
    // The custom caption hides the control's own one, which in turn hides the action's.
    if (!m_strCustomCaption.IsEmpty())
        return m_strCustomCaption;
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    return m_pAction ? m_pAction->GetCaption() : CString();
}

CString CKTKControl::GetDescription() const
{
    if (!m_strDescriptionText.IsEmpty() || !m_pAction)
        return m_strDescriptionText;
    return m_pAction->m_strDescriptionText;
}

CString CKTKControl::GetTooltip() const
{
    if (!m_strTooltipText.IsEmpty() || !m_pAction)
        return m_strTooltipText;
    return m_pAction->m_strTooltipText;
}

void CKTKControl::SetBeginGroup(BOOL bBeginGroup)
{
    if (m_bBeginGroup == bBeginGroup)
        return;
    m_bBeginGroup = bBeginGroup;
    DelayLayoutParent();
}

void CKTKControl::SetEnabled(BOOL bEnabled)
{
    // Compares with the raw field, not the effective state. With an action attached the field is
    // -1, so SetEnabled(TRUE) stores 1 and GetEnabled no longer asks the action.
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    OnEnabledChanged();
    RedrawParent();
}

void CKTKControl::OnEnabledChanged()
{
}

void CKTKControl::SetChecked(int nChecked)
{
    if (m_bChecked == nChecked)
        return;
    m_bChecked = nChecked;
    RedrawParent();
}

BOOL CKTKControl::IsVisible(DWORD nIgnoredHideFlags) const
{
    // An invisible action hides the control whatever flags the caller wants ignored.
    if (m_pAction && !m_pAction->IsVisible())
        return FALSE;
    // Every remaining bit hides. Flags 0x22 with 0x20 ignored leave 0x2, so the control stays
    // hidden; flags 0x20 alone leave 0 and it shows.
    return (m_dwHideFlags & ~nIgnoredHideFlags) == 0;
}

BOOL CKTKControl::IsCaptionVisible() const
{
    // On a popup bar this answers TRUE even for an empty caption, so it comes before the caption
    // test.
    if (m_pParent && m_pParent->GetType() == ktkBarTypePopup)
        return TRUE;
    if (GetCaption().IsEmpty())
        return FALSE;
    switch (GetStyle()) {
    case ktkButtonCaption:
    case ktkButtonIconAndCaption:
    case ktkButtonIconAndCaptionBelow:
        return TRUE;
    case ktkButtonIcon:
        return FALSE;
    default:
        break;
    }
    // Reached only when the style does not settle the matter. Plain and drop-down buttons then
    // fall back to their caption only if no image is found at the current icon width.
    switch (m_controlType) {
    case ktkControlButton:
    case ktkControlButtonPopup:
    case ktkControlSplitButtonPopup:
        return GetImage(GetIconSize().cx) == nullptr;
    case ktkControlPopup:
    case ktkControlLabel:
    case ktkControlCheckBox:
    case ktkControlRadioButton:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CKTKControl::IsLabelCaptionVisible(BOOL bLabelShown) const
{
    if (m_pParent && m_pParent->GetType() == ktkBarTypePopup)
        return TRUE;
    if (GetCaption().IsEmpty())
        return FALSE;
    const KTKButtonStyle buttonStyle = GetStyle();
    if (buttonStyle == ktkButtonCaption || buttonStyle == ktkButtonIconAndCaption ||
        buttonStyle == ktkButtonIconAndCaptionBelow)
        return TRUE;
    return bLabelShown;
}

// Compares the resolved style and icon id, so a differing bar or action can make two controls
// unequal, but the raw caption and texts. Enabled and checked state, height and tag do not count,
// and of the hide flags only ktkHideCompared does.
BOOL CKTKControl::Compare(const CKTKControl* pOther) const
{
    return GetStyle() == pOther->GetStyle() && m_controlType == pOther->m_controlType && m_nId == pOther->m_nId &&
           m_dwFlags == pOther->m_dwFlags && m_bBeginGroup == pOther->m_bBeginGroup &&
           GetIconId() == pOther->GetIconId() && m_strCaption == pOther->m_strCaption &&
           m_strTooltipText == pOther->m_strTooltipText && m_strDescriptionText == pOther->m_strDescriptionText &&
           m_strCustomCaption == pOther->m_strCustomCaption && m_nCustomStyle == pOther->m_nCustomStyle &&
           m_strParameter == pOther->m_strParameter &&
           (m_dwHideFlags & ktkHideCompared) == (pOther->m_dwHideFlags & ktkHideCompared) &&
           m_nWidth == pOther->m_nWidth;
}

CSize CKTKControl::GetSize(CDC* pDC)
{
    // Measuring and drawing share DrawControl, told apart by the last argument. Without a paint
    // manager the control takes no room.
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->DrawControl(pDC, this, FALSE) : CSize(0, 0);
}

void CKTKControl::Draw(CDC* pDC)
{
    if (CKTKPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->DrawControl(pDC, this, TRUE);
}

CKTKImageManagerIcon* CKTKControl::GetImage(int nWidth) const
{
    // Follows the same order as GetIconId. Once there is an action the control's own command id no
    // longer counts, so an action with neither icon id nor command id gives no image.
    const bool bHasIcon = m_nCustomIconId != 0 || m_nIconId > 0 ||
                          (m_pAction ? m_pAction->GetIconId() > 0 || m_pAction->GetID() != 0 : m_nId != 0);
    if (!bHasIcon)
        return nullptr;
    return GetImageManager()->GetImage(GetIconId(), nWidth);
}

// Moves the control from its present action to another, or to none with null. The custom caption
// is not cleared, so it still wins over the new action's caption.
void CKTKControl::SetAction(CKTKControlAction* pAction)
{
    if (m_pAction) {
        m_pAction->RemoveControl(this);
        // Without an action nothing could answer for -1, so the fields return to plain enabled and
        // unchecked.
        m_bEnabled = 1;
        m_bChecked = 0;
    }
    m_pAction = pAction;
    if (!pAction)
        return;
    pAction->AddControl(this);
    // From here GetEnabled and GetChecked follow the action until a setter stores a value of the
    // control's own.
    m_bEnabled = -1;
    m_bChecked = -1;
    m_nId = pAction->GetID();
    // The action's texts show.
    m_strCaption.Empty();
    m_strTooltipText.Empty();
    m_strDescriptionText.Empty();
    m_strCategory.Empty();
    m_strShortcutText.Empty();
    m_strKeyboardTip.Empty();
}

void CKTKControl::SetWidth(int nWidth)
{
    if (m_nWidth == nWidth)
        return;
    m_nWidth = nWidth;
    DelayLayoutParent();
}

void CKTKControl::SetHeight(int nHeight)
{
    if (m_nHeight == nHeight)
        return;
    m_nHeight = nHeight;
    DelayLayoutParent();
}

CSize CKTKControl::GetButtonSize() const
{
    return m_pParent ? m_pParent->GetButtonSize() : CSize(22, 22);
}

CSize CKTKControl::GetIconSize() const
{
    // A size of 0 by 0 means unset, and the bar's icon size applies.
    if (m_szIcon != CSize(0, 0))
        return m_szIcon;
    return m_pParent ? m_pParent->GetIconSize() : CSize(16, 16);
}

// Takes over the other control's content but not its place: parent, list, index, rectangle,
// selection and layout-chosen style stay as they are. The second argument is unused at this level.
void CKTKControl::Copy(CKTKControl* pControl, BOOL)
{
    m_nId = pControl->m_nId;
    // Has to precede the texts and the enabled and checked fields, since SetAction empties or
    // resets them and would wipe out what was copied.
    SetAction(pControl->m_pAction);
    m_nTag = pControl->m_nTag;
    m_dwFlags = pControl->m_dwFlags;
    m_controlType = pControl->m_controlType;
    m_strCaption = pControl->m_strCaption;
    m_strShortcutText = pControl->m_strShortcutText;
    m_strShortcutTextAuto = pControl->m_strShortcutTextAuto;
    m_strTooltipText = pControl->m_strTooltipText;
    m_strDescriptionText = pControl->m_strDescriptionText;
    m_strParameter = pControl->m_strParameter;
    m_strKeyboardTip = pControl->m_strKeyboardTip;
    m_nCustomIconId = pControl->m_nCustomIconId;
    m_nIconId = pControl->m_nIconId;
    m_nHelpId = pControl->m_nHelpId;
    m_bTemporary = pControl->m_bTemporary;
    m_strCustomCaption = pControl->m_strCustomCaption;
    m_strCategory = pControl->m_strCategory;
    // Wrapping, docking, popup layout and rarely-used marks belong to where
    // the original sits.
    m_dwHideFlags = pControl->m_dwHideFlags & ~(ktkHideWrap | ktkHideDock | ktkHidePopup | ktkHideRarelyUsed);
    m_bDefaultItem = pControl->m_bDefaultItem;
    // Raw values are copied, so a -1 stays -1 and the copy goes on following the shared action.
    m_bEnabled = pControl->m_bEnabled;
    m_bChecked = pControl->m_bChecked;
    m_nCustomStyle = pControl->m_nCustomStyle;
    m_buttonStyle = pControl->m_buttonStyle;
    // A source width of 0 with a minimum of 40 gives 40; the base class has a minimum of 0 and
    // keeps the width as it is.
    m_nWidth = std::max(pControl->m_nWidth, GetCustomizeMinWidth());
    m_nHeight = pControl->m_nHeight;
    m_szIcon = pControl->m_szIcon;
    m_bBeginGroup = pControl->m_bBeginGroup;
    m_bCloseSubMenuOnClick = pControl->m_bCloseSubMenuOnClick;
    m_nExecuteOnPressInterval = pControl->m_nExecuteOnPressInterval;
    CopyDocTemplates(m_docTemplatesAssigned, pControl->m_docTemplatesAssigned);
    CopyDocTemplates(m_docTemplatesExcluded, pControl->m_docTemplatesExcluded);
    // The captions were assigned directly, without SetCaption, so the hook is called here for
    // derived classes.
    OnCaptionChanged();
}

void CKTKControl::OnRemoved()
{
    // Leaving the action also puts the enabled and checked fields back to 1 and 0; the command id
    // stays.
    SetAction(nullptr);
}

void CKTKControl::OnActionChanged(int nProperty)
{
    if (nProperty == KTKActionPropertyCaption)
        OnCaptionChanged();
    else if (nProperty == KTKActionPropertyEnabled)
        OnEnabledChanged();
}

CKTKControl* CKTKControl::Clone(BOOL bRecursive)
{
    // The runtime class is that of the actual object, so a derived control yields its own kind and
    // its own Copy runs. The clone starts with no parent bar and no list.
    auto* pClone = static_cast<CKTKControl*>(GetRuntimeClass()->CreateObject());
    if (!pClone)
        return nullptr;
    pClone->Copy(this, bRecursive);
    return pClone;
}

BOOL CKTKControl::GetEnabled() const
{
    if (m_pParent) {
        // The bar has the first word, and -1 means it has no opinion.
        const int nOverride = m_pParent->GetControlEnabledOverride(const_cast<CKTKControl*>(this));
        if (nOverride != -1)
            return nOverride;
    }
    if (m_bEnabled != -1)
        return m_bEnabled;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    // Asked before the action, so commands their action disables still count as enabled while
    // customizing. An own value of 0 has already returned above.
    if (pCommandBars && pCommandBars->IsCustomizeMode())
        return TRUE;
    return m_pAction ? m_pAction->GetEnabled() : TRUE;
}

int CKTKControl::GetChecked() const
{
    if (m_bChecked != -1)
        return m_bChecked;
    return m_pAction ? m_pAction->GetChecked() : 0;
}

KTKButtonStyle CKTKControl::GetStyle() const
{
    // The custom style is unset only at -1; any other value ends the search, even
    // ktkButtonAutomatic. After it come the control's style, the layout's choice and the bar's
    // default.
    if (m_nCustomStyle != -1)
        return static_cast<KTKButtonStyle>(m_nCustomStyle);
    if (m_buttonStyle != ktkButtonAutomatic)
        return m_buttonStyle;
    if (m_parentStyle != ktkButtonAutomatic)
        return m_parentStyle;
    return m_pParent ? m_pParent->GetDefaultButtonStyle() : ktkButtonAutomatic;
}

CString CKTKControl::GetShortcutText() const
{
    if (!m_strShortcutText.IsEmpty())
        return m_strShortcutText;
    if (m_pAction && !m_pAction->m_strShortcutText.IsEmpty())
        return m_pAction->m_strShortcutText;
    // The shortcut split off a caption is the last choice, behind explicit texts of the control
    // and the action.
    return m_strShortcutTextAuto;
}

CString CKTKControl::GetKeyboardTip() const
{
    if (!m_strKeyboardTip.IsEmpty() || !m_pAction)
        return m_strKeyboardTip;
    return m_pAction->m_strKeyboardTip;
}

int CKTKControl::GetIconId() const
{
    // Any nonzero custom id counts, negative ones too, while the ordinary icon ids must be above
    // 0. The command id serves when no icon id is set.
    if (m_nCustomIconId != 0)
        return m_nCustomIconId;
    if (m_nIconId > 0)
        return m_nIconId;
    if (m_pAction)
        return m_pAction->GetIconId() > 0 ? m_pAction->GetIconId() : m_pAction->GetID();
    return m_nId;
}

BOOL CKTKControl::IsIconVisible() const
{
    if (!GetImage(GetIconSize().cx))
        return FALSE;
    if (m_pParent && m_pParent->GetType() == ktkBarTypePopup)
        return TRUE;
    const KTKButtonStyle buttonStyle = GetStyle();
    return buttonStyle == ktkButtonIcon || buttonStyle == ktkButtonIconAndCaption;
}

BOOL CKTKControl::HasDropDownArrow() const
{
    return m_controlType == ktkControlPopup || m_controlType == ktkControlButtonPopup ||
           m_controlType == ktkControlSplitButtonPopup;
}

void CKTKControl::SetID(int nId)
{
    // An unchanged id loads nothing, so texts set since then survive. For a new id without a
    // string resource the old texts stay.
    if (m_nId == nId)
        return;
    CString strPrompt;
    if (KTKGetResourceManager()->LoadString(&strPrompt, nId))
        SetPrompt(strPrompt);
    m_nId = nId;
}

void CKTKControl::SetCaptionFromResource(UINT nId)
{
    CString strCaption;
    if (KTKGetResourceManager()->LoadString(&strCaption, nId))
        SetCaption(strCaption);
}

BOOL CKTKControl::IsCustomizeMode() const
{
    const CKTKCommandBarsCollection* pCommandBars = GetCollection();
    return pCommandBars && pCommandBars->IsCustomizeMode();
}

CKTKCommandBarsCollection* CKTKControl::GetCollection() const
{
    // The bar's collection comes first; a control not on such a bar can still reach one through
    // the list that holds it.
    if (m_pParent && m_pParent->GetCommandBars())
        return m_pParent->GetCommandBars();
    return m_pControls ? m_pControls->GetCollection() : nullptr;
}

CKTKPaintManager* CKTKControl::GetPaintManager() const
{
    // With a parent the bar's answer is final; the global paint manager serves only controls with
    // neither bar nor collection.
    if (m_pParent)
        return m_pParent->GetPaintManager();
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    return pCommandBars ? pCommandBars->GetPaintManager() : KTKGetPaintManager();
}

CKTKImageManager* CKTKControl::GetImageManager() const
{
    if (m_pParent)
        return m_pParent->GetImageManager();
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    return pCommandBars ? pCommandBars->GetImageManager() : KTKGetImageManager();
}

void CKTKControl::SetCaption(const CString& strCaption)
{
    CString strText = strCaption;
    const int nTab = strText.Find(L'\t');
    // "Open\tCtrl+O" has its tab at 4, giving the shortcut "Ctrl+O" from position 5 and the
    // caption "Open". A text without a tab leaves the earlier automatic shortcut in place.
    if (nTab >= 0) {
        const CString strShortcut = strText.Mid(nTab + 1);
        if (strShortcut != m_strShortcutTextAuto) {
            m_strShortcutTextAuto = strShortcut;
            DelayLayoutParent();
        }
        strText = strText.Left(nTab);
    }
    // A changed shortcut has already asked for its layout above, so returning here for an equal
    // caption loses nothing.
    if (strText == m_strCaption)
        return;
    m_strCaption = strText;
    OnCaptionChanged();
    DelayLayoutParent();
}

// A prompt that cannot be split changes nothing. Otherwise description and tooltip are replaced,
// while caption and keyboard tip are only filled in where empty.
void CKTKControl::SetPrompt(const CString& strPrompt)
{
    KTKPromptParts parts;
    if (!KTKSplitPrompt(strPrompt, parts))
        return;
    m_strDescriptionText = parts.strDescription;
    m_strTooltipText = parts.strTooltip;
    if (m_strCaption.IsEmpty()) {
        m_strCaption = parts.strCaption;
        OnCaptionChanged();
    }
    if (m_strKeyboardTip.IsEmpty())
        m_strKeyboardTip = parts.strKeyboardTip;
}

void CKTKControl::SetRarelyUsed(BOOL bRarelyUsed)
{
    // Setting the mark does not hide the control here; only clearing it touches the hide flags.
    m_bRarelyUsed = bRarelyUsed;
    if (!bRarelyUsed)
        SetHideFlags(m_dwHideFlags & ~static_cast<DWORD>(ktkHideRarelyUsed));
}

void CKTKControl::SetVisible(BOOL bVisible)
{
    // Only the application's bit changes, so other reasons to hide persist: SetVisible(TRUE) on
    // flags 0x3 leaves 0x2, and the control remains hidden.
    const DWORD dwHideFlags = bVisible ? m_dwHideFlags & ~ktkHideApplication : m_dwHideFlags | ktkHideApplication;
    if (dwHideFlags == m_dwHideFlags)
        return;
    SetHideFlags(dwHideFlags);
    DelayLayoutParent();
}

void CKTKControl::DelayLayoutParent()
{
    if (m_pParent)
        m_pParent->DelayLayout();
}

void CKTKControl::RedrawParent(BOOL bAnimate)
{
    // A hidden control has no area to refresh. Showing or hiding goes through DelayLayoutParent
    // instead.
    if (!m_pParent || !IsVisible())
        return;
    // A bar without a window draws everything at its next paint.
    if (m_pParent->GetSafeHwnd())
        m_pParent->Redraw(&m_rcControl, bAnimate);
    else
        m_pParent->DelayRedraw();
}
