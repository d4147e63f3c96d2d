// The saved layout of a control and of the button and popup kinds.

#include <memory>

#include "framework/Archive.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/PropExchange.h"

namespace {

// Lets SectionPtr give up a section by dropping its reference instead of deleting it. unique_ptr
// skips the deleter for a null pointer, so a section that was not found needs no extra test.
struct ReleaseSection {
    void operator()(CKTKPropExchange* pSection) const { pSection->InternalRelease(); }
};
using SectionPtr = std::unique_ptr<CKTKPropExchange, ReleaseSection>;

// The cast is unchecked: a non-null context must be a KTK_BARSTATE_EXCHANGE_PARAM. The result may
// be null, which the caller tests.
KTK_BARSTATE_EXCHANGE_PARAM* GetParam(CKTKPropExchange* pPX)
{
    return static_cast<KTK_BARSTATE_EXCHANGE_PARAM*>(pPX->m_pContext);
}

// A set of document-template ids as one serialized value: the count, then
// id and value of each entry.
class CDocTemplateSetValue : public CObject {
public:
    // Keeps a reference, not a copy, so loading fills the caller's map and that map must outlive
    // this object.
    explicit CDocTemplateSetValue(CKTKControl::CDocTemplateMap& map)
        : m_map(map)
    {
    }

    // Both directions must keep the same order and types. A set with ids 7 and 9 is stored as the
    // count 2 and then two id and value pairs, in the map's own iteration order.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(m_map.GetCount());
            UINT nId = 0;
            BOOL bValue = FALSE;
            for (POSITION pos = m_map.GetStartPosition(); pos;) {
                m_map.GetNextAssoc(pos, nId, bValue);
                ar << nId << bValue;
            }
            return;
        }
        // A load replaces the set rather than merging into it; if an id occurs twice in the data,
        // the later value stays.
        m_map.RemoveAll();
        // A damaged count runs into the end of the data, which throws.
        for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; nCount--) {
            UINT nId = 0;
            BOOL bValue = FALSE;
            ar >> nId >> bValue;
            m_map.SetAt(nId, bValue);
        }
    }

private:
    CKTKControl::CDocTemplateMap& m_map;
};

void ExchangeDocTemplateSet(CKTKPropExchange* pPX, LPCTSTR pszPropName, CKTKControl::CDocTemplateMap& map)
{
    // Back ends that may omit defaults leave an empty set out.
    if (!pPX->m_bLoading && pPX->IsAllowDefaultValues() && map.IsEmpty())
        return;
    CDocTemplateSetValue value(map);
    PX_Serialize(pPX, pszPropName, &value);
}

// The kind a loaded control takes: the stored one when its class allows
// it, else the one it has. Edit boxes, combo boxes and galleries are read
// as objects of their class wherever their kind is seen, so such a kind
// needs that class and that class keeps its kind; the popup kinds need a
// popup. The other kinds only change how a control is drawn.
KTKControlType LoadedType(const CKTKControl* pControl, int nStored)
{
    // One table serves two checks: pClass is the class a kind requires, and bClassKeepsKind marks
    // the classes whose objects may not take another kind.
    struct ClassKind {
        KTKControlType type;
        CRuntimeClass* pClass;
        BOOL bClassKeepsKind;
    };
    const ClassKind classKinds[] = {
        {ktkControlEdit, RUNTIME_CLASS(CKTKControlEdit), TRUE},
        {ktkControlComboBox, RUNTIME_CLASS(CKTKControlComboBox), TRUE},
        {ktkControlGallery, RUNTIME_CLASS(CKTKControlGallery), TRUE},
        {ktkControlPopup, RUNTIME_CLASS(CKTKControlPopup), FALSE},
        {ktkControlButtonPopup, RUNTIME_CLASS(CKTKControlPopup), FALSE},
        {ktkControlSplitButtonPopup, RUNTIME_CLASS(CKTKControlPopup), FALSE},
    };
    // The object's class outranks the stored number: a CKTKControlEdit whose data says
    // ktkControlButton still comes back as ktkControlEdit.
    for (const ClassKind& kind : classKinds)
        if (kind.bClassKeepsKind && pControl->IsKindOf(kind.pClass))
            return kind.type;
    // The range is tested while the value is still an int, so a number outside the enumeration is
    // not cast to it.
    if (nStored < ktkControlError || nStored > ktkControlRadioButton)
        return pControl->GetType();
    // A kind whose class the control lacks is refused: a plain button with ktkControlPopup stored
    // keeps its present type.
    for (const ClassKind& kind : classKinds)
        if (kind.type == nStored && !pControl->IsKindOf(kind.pClass))
            return pControl->GetType();
    return static_cast<KTKControlType>(nStored);
}

} // namespace

// Values whose member type differs from the exchanged one travel through int locals, while the
// others are read straight into their members. The schema tests must match between saving and
// loading, and members above the data's schema keep their values.
void CKTKControl::DoPropExchange(CKTKPropExchange* pPX)
{
    KTK_BARSTATE_EXCHANGE_PARAM* pParam = GetParam(pPX);
    CKTKCommandBarsCollection* pCommandBars = pParam && pParam->pCommandBars ? pParam->pCommandBars : GetCollection();

    int nType = m_controlType;
    PX_Int(pPX, L"Type", nType, ktkControlButton);
    int nId = m_nId;
    PX_Int(pPX, L"Id", nId, -1);
    if (pPX->m_bLoading) {
        // The stored type is still only in nType here, because LoadedType may fall back on the
        // type the control has now.
        m_controlType = LoadedType(this, nType);
        m_nId = nId;
        // The action is attached before the icon, caption and texts are exchanged, so where both
        // set a member the stored value comes last.
        if (CKTKControlAction* pAction = pCommandBars ? pCommandBars->FindAction(nId) : nullptr)
            SetAction(pAction);
    }
    PX_Int(pPX, L"IconId", m_nIconId, 0);
    PX_Bool(pPX, L"BeginGroup", m_bBeginGroup, FALSE);
    int nTag = static_cast<int>(m_nTag);
    int nFlags = static_cast<int>(m_dwFlags);
    int nHideFlags = static_cast<int>(m_dwHideFlags);
    PX_Int(pPX, L"Tag", nTag, 0);
    PX_Int(pPX, L"Flags", nFlags, 0);
    PX_Int(pPX, L"HideFlags", nHideFlags, 0);
    if (pPX->m_bLoading) {
        // Going through UINT prevents sign extension where ULONG_PTR has 64 bits: a stored -1
        // becomes 0xFFFFFFFF, not a value with all 64 bits set.
        m_nTag = static_cast<ULONG_PTR>(static_cast<UINT>(nTag));
        m_dwFlags = static_cast<DWORD>(nFlags);
        m_dwHideFlags = static_cast<DWORD>(nHideFlags);
    }
    PX_String(pPX, L"Caption", m_strCaption, L"");
    PX_String(pPX, L"ShortcutText", m_strShortcutText, L"");
    PX_String(pPX, L"TooltipText", m_strTooltipText, L"");
    PX_String(pPX, L"DescriptionText", m_strDescriptionText, L"");
    PX_String(pPX, L"Parameter", m_strParameter, L"");
    PX_Int(pPX, L"CustomIconId", m_nCustomIconId, 0);
    PX_String(pPX, L"CustomCaption", m_strCustomCaption, L"");
    if (pPX->m_dwSchema >= 2)
        PX_String(pPX, L"Category", m_strCategory, L"");

    // This must follow the exchange of CustomIconId, since on loading the id just read decides
    // whether a section is looked for and which icon set it fills.
    if (m_nCustomIconId > 0) {
        CKTKImageManager* pImageManager = pCommandBars ? pCommandBars->GetImageManager() : GetImageManager();
        if (SectionPtr pSection{pPX->GetSection(L"CustomIcon")})
            pImageManager->ExchangeIconSet(static_cast<UINT>(m_nCustomIconId), pSection.get());
    }

    if (pPX->m_dwSchema >= 4) {
        ExchangeDocTemplateSet(pPX, L"DocTemplatesExcluded", m_docTemplatesExcluded);
        ExchangeDocTemplateSet(pPX, L"DocTemplatesAssigned", m_docTemplatesAssigned);
        PX_Bool(pPX, L"DefaultItem", m_bDefaultItem, FALSE);
    }
    if (pPX->m_dwSchema >= 7)
        PX_Bool(pPX, L"CloseSubMenuOnClick", m_bCloseSubMenuOnClick, TRUE);
    if (pPX->m_dwSchema >= 8) {
        PX_Int(pPX, L"CustomStyle", m_nCustomStyle, -1);
        // Old data stored "none" as 0.
        if (pPX->m_bLoading && pPX->m_dwSchema <= 17 && m_nCustomStyle == 0)
            m_nCustomStyle = -1;
    }
    if (pPX->m_dwSchema >= 17)
        PX_Int(pPX, L"HelpId", m_nHelpId, 0);
    if (pPX->m_dwSchema >= 18) {
        int nStyle = m_buttonStyle;
        PX_Int(pPX, L"Style", nStyle, ktkButtonAutomatic);
        m_buttonStyle = static_cast<KTKButtonStyle>(nStyle);
    }
    if (pPX->m_dwSchema >= 19) {
        PX_Int(pPX, L"Width", m_nWidth, 0);
        PX_Int(pPX, L"Height", m_nHeight, 0);
        PX_Int(pPX, L"ExecuteOnPressInterval", m_nExecuteOnPressInterval, 0);
    }
    if (pPX->m_dwSchema >= 23)
        PX_String(pPX, L"ShortcutTextAuto", m_strShortcutTextAuto, L"");
    if (pPX->m_dwSchema >= 24)
        PX_String(pPX, L"KeyboardTip", m_strKeyboardTip, L"");
    if (pPX->m_dwSchema >= 26)
        PX_Size(pPX, L"IconSize", m_szIcon, CSize(0, 0));

    // The caption was written straight into its member, so the change is announced here, once the
    // other values are in place as well.
    if (pPX->m_bLoading)
        OnCaptionChanged();
}

void CKTKControl::GenerateBarList(DWORD& nCounter, CKTKCommandBarList* pList, KTK_BARSTATE_EXCHANGE_PARAM* pParam)
{
    if (CKTKCommandBar* pBar = GetCommandBar())
        pBar->GenerateBarList(nCounter, pList, pParam);
}

void CKTKControlButton::DoPropExchange(CKTKPropExchange* pPX)
{
    CKTKControl::DoPropExchange(pPX);
    // From schema 18 the base class exchanges Style, so this branch covers just the older data and
    // the value is not handled twice.
    if (pPX->m_dwSchema < 18) {
        int nStyle = m_buttonStyle;
        PX_Int(pPX, L"Style", nStyle, ktkButtonAutomatic);
        m_buttonStyle = static_cast<KTKButtonStyle>(nStyle);
    }
}

void CKTKControlPopup::DoPropExchange(CKTKPropExchange* pPX)
{
    // The popup's layout follows the control's, not the button's.
    CKTKControl::DoPropExchange(pPX);
    // The popup bar is saved by its id, with 0 for none. Loading only notes the id, because the
    // bar it names may not be loaded yet; RestoreCommandBarLinks turns it into a pointer later.
    int nBarID = m_pPopupBar ? static_cast<int>(m_pPopupBar->GetBarID()) : 0;
    PX_Int(pPX, L"CommandBarId", nBarID, 0);
    if (pPX->m_bLoading)
        m_nPendingCommandBarId = static_cast<UINT>(nBarID);
    // As the button's exchange is bypassed, its older Style value is handled here. Below schema 5
    // none is read and the present style stays.
    if (pPX->m_dwSchema >= 5 && pPX->m_dwSchema <= 17) {
        int nStyle = m_buttonStyle;
        PX_Int(pPX, L"Style", nStyle, ktkButtonAutomatic);
        m_buttonStyle = static_cast<KTKButtonStyle>(nStyle);
    }
}

// Second step of loading, to be run once pList holds the loaded bars; an id that is not found
// leaves the control's bar as it was.
void CKTKControlPopup::RestoreCommandBarLinks(CKTKCommandBarList* pList)
{
    if (m_nPendingCommandBarId == 0)
        return;
    CKTKCommandBar* pBar = pList->FindBar(m_nPendingCommandBarId);
    // Cleared before the links of the found bar are followed, so if popups refer to each other in
    // a circle, coming back to this control ends at the test above.
    m_nPendingCommandBarId = 0;
    // Only a popup bar can open from the control, and never the bar the
    // control sits on.
    if (!pBar || !pBar->IsKindOf(RUNTIME_CLASS(CKTKPopupBar)) || pBar == m_pParent)
        return;
    pBar->InternalAddRef();
    // The IsKindOf test above is what makes this static_cast valid.
    SetCommandBar(static_cast<CKTKPopupBar*>(pBar));
    pBar->RestoreCommandBarLinks(pList);
}
