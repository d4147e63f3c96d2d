// The saved layout of command bars, tool bars and popup bars, and the walk
// that lists and re-links the bars of a saved layout.

#include <memory>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/PropExchange.h"

namespace {

// A section from GetSection comes with a reference the caller must give back, so the smart pointer
// releases it instead of deleting it. unique_ptr skips the deleter for a null pointer, so a
// section that is absent needs no test here.
struct ReleaseSection {
    void operator()(CKTKPropExchange* pSection) const { pSection->InternalRelease(); }
};
using SectionPtr = std::unique_ptr<CKTKPropExchange, ReleaseSection>;

// Ids the bar-list walk hands out start here; tool bars keep their own.
constexpr UINT kFirstGeneratedBarID = 0x1000000;

// The cast is unchecked: whoever sets the context pointer must store this record type there. It
// may be null, and callers test for that.
KTK_BARSTATE_EXCHANGE_PARAM* GetParam(CKTKPropExchange* pPX)
{
    return static_cast<KTK_BARSTATE_EXCHANGE_PARAM*>(pPX->m_pContext);
}

} // namespace

void CKTKCommandBar::DoPropExchange(CKTKPropExchange* pPX)
{
    // PX_Int works on an int, so enum and unsigned members pass through local copies. They start
    // with the current values, which is what a save writes.
    int nType = m_barType;
    int nPosition = m_barPosition;
    int nBarID = static_cast<int>(m_nBarID);
    int nFlags = static_cast<int>(m_dwFlags);
    int nStyle = static_cast<int>(m_dwStyle);
    PX_Int(pPX, L"Type", nType, ktkBarTypeNormal);
    PX_Int(pPX, L"Position", nPosition, ktkBarTop);
    PX_Int(pPX, L"BarID", nBarID, 0);
    PX_Int(pPX, L"Flags", nFlags, 0);
    PX_Int(pPX, L"Style", nStyle, 0);
    PX_String(pPX, L"Title", m_strTitle, L"");
    PX_Bool(pPX, L"Customizable", m_bCustomizable, TRUE);
    PX_Int(pPX, L"MRUWidth", m_nMRUWidth, 0);
    // A field added later is exchanged only from its schema on. With data of schema 2 the icon
    // size is not looked for and the member keeps its value.
    if (pPX->m_dwSchema >= 3)
        PX_Size(pPX, L"IconSize", m_szIcons, CSize(0, 0));

    // Only a load copies the locals back. The collection comes from the exchange's record, and
    // without a record the bar keeps the collection it had.
    if (pPX->m_bLoading) {
        m_barType = static_cast<KTKBarType>(nType);
        m_barPosition = static_cast<KTKBarPosition>(nPosition);
        m_nBarID = static_cast<UINT>(nBarID);
        m_dwFlags = static_cast<DWORD>(nFlags);
        m_dwStyle = static_cast<DWORD>(nStyle);
        if (KTK_BARSTATE_EXCHANGE_PARAM* pParam = GetParam(pPX))
            m_pCommandBars = pParam->pCommandBars;
    }

    if (pPX->m_dwSchema >= 18) {
        PX_Size(pPX, L"ButtonSize", m_szButtons, CSize(0, 0));
        PX_Bool(pPX, L"ShowTextBelowIcons", m_nShowTextBelowIcons, 2);
        // The setting lives in the animation object, so a local carries it and a load applies it
        // through EnableAnimation.
        BOOL bAnimation = m_pAnimation->IsAnimationEnabledOwn();
        PX_Bool(pPX, L"EnableAnimation", bAnimation, FALSE);
        if (pPX->m_bLoading)
            EnableAnimation(bAnimation);
    }
    if (pPX->m_dwSchema >= 19) {
        int nButtonStyle = m_defaultButtonStyle;
        PX_Int(pPX, L"DefaultButtonStyle", nButtonStyle, ktkButtonAutomatic);
        m_defaultButtonStyle = static_cast<KTKButtonStyle>(nButtonStyle);
    }

    // The section lives as long as this statement, so it is released after the controls are done.
    // A null section leaves the controls untouched.
    if (SectionPtr pSection{pPX->GetSection(L"Controls")})
        m_pControls->DoPropExchange(pSection.get());
}

void CKTKToolBar::DoPropExchange(CKTKPropExchange* pPX)
{
    // The base goes first because a load sets m_barType there, and the menu bar test at the end
    // reads it.
    CKTKCommandBar::DoPropExchange(pPX);
    PX_Bool(pPX, L"BuiltIn", m_bBuiltIn, TRUE);
    PX_Bool(pPX, L"TearOff", m_bTearOff, FALSE);
    // In data of schema 16 this value is read for a menu bar too, but the last step then overrides
    // it with FALSE. From schema 17 on the stored value stands.
    if (pPX->m_dwSchema >= 7)
        PX_Bool(pPX, L"Closeable", m_bCloseable, TRUE);
    if (pPX->m_dwSchema >= 8)
        PX_Bool(pPX, L"ContextMenuPresent", m_bContextMenuPresent, TRUE);
    if (pPX->m_dwSchema >= 17)
        PX_Bool(pPX, L"CustomizeDialogPresent", m_bCustomizeDialogPresent, TRUE);
    // Menu bars of old data could not be closed.
    if (pPX->m_bLoading && pPX->m_dwSchema <= 16 && m_barType == ktkBarTypeMenuBar)
        m_bCloseable = FALSE;
}

void CKTKPopupBar::DoPropExchange(CKTKPropExchange* pPX)
{
    // The base must run before the gripper bit is added below: it assigns the whole of m_dwStyle
    // on loading and would wipe the bit out.
    CKTKCommandBar::DoPropExchange(pPX);
    PX_Bool(pPX, L"TearOffPopup", m_bTearOffPopup, FALSE);
    PX_String(pPX, L"TearOffCaption", m_strTearOffCaption, L"");
    PX_Int(pPX, L"TearOffId", m_nTearOffId, 0);
    PX_Int(pPX, L"TearOffWidth", m_nTearOffWidth, 0);
    if (pPX->m_dwSchema >= 4) {
        PX_Rect(pPX, L"Borders", m_rcBorders, CRect(2, 4, 2, 4));
        PX_Bool(pPX, L"ShowShadow", m_bShowShadow, TRUE);
    }
    if (pPX->m_dwSchema >= 9)
        PX_Bool(pPX, L"DoubleGripper", m_bDoubleGripper, FALSE);
    if (pPX->m_dwSchema >= 19)
        PX_Bool(pPX, L"ContextMenu", m_bContextMenu, FALSE);
    // Popups of old data always had a gripper.
    if (pPX->m_bLoading && pPX->m_dwSchema <= 19)
        m_dwStyle |= ktkBarStyleGripper;
}

void CKTKCommandBar::GenerateBarList(DWORD& nCounter, CKTKCommandBarList* pList, KTK_BARSTATE_EXCHANGE_PARAM* pParam)
{
    // A bar can be reached through several popup controls, or through itself in a ring. Stopping
    // here lists it once and ends the recursion.
    if (pList->Contains(this))
        return;
    // This reference passes to the list, since Add takes none itself and the list's destructor
    // releases it.
    InternalAddRef();
    pList->Add(this);
    // Ids from an earlier walk are replaced as well as zero ones, or they could clash with numbers
    // handed out now. With the counter at 0x1000000, a popup with id 0 gets 0x1000000 and the next
    // one 0x1000001, while a popup with id 500 keeps it.
    if (!IsKindOf(RUNTIME_CLASS(CKTKToolBar)) && (m_nBarID == 0 || m_nBarID >= kFirstGeneratedBarID))
        m_nBarID = nCounter++;

    // Without the flag, or without a record, the loop below ends after the current list. With it,
    // the chain of original lists is followed until it gives null.
    const BOOL bOriginals = pParam && pParam->bSaveOriginalControls;
    for (CKTKControls* pControls = m_pControls; pControls;
         pControls = bOriginals ? pControls->GetOriginalControls() : nullptr) {
        for (int i = 0; i < pControls->GetCount(); i++) {
            CKTKControl* pControl = pControls->GetAt(i);
            // A bar that only a temporary control opens is therefore not listed.
            if (!pControl->IsTemporary())
                pControl->GenerateBarList(nCounter, pList, pParam);
        }
    }
}

void CKTKCommandBar::RestoreCommandBarLinks(CKTKCommandBarList* pList)
{
    // Unlike the listing walk, this one follows the original lists whatever the record's flag
    // says, so controls in them get their links back too.
    for (CKTKControls* pControls = m_pControls; pControls; pControls = pControls->GetOriginalControls())
        for (int i = 0; i < pControls->GetCount(); i++)
            pControls->GetAt(i)->RestoreCommandBarLinks(pList);
}
