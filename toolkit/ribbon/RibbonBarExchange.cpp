// Copying and storing a ribbon: the quick-access position, the minimized
// flag and the quick-access commands always; the bar's own controls, the
// system button and the tabs only while the ribbon is customizable.

#include <memory>

#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/ribbon/RibbonScopes.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonSystemButton.h"

namespace {

using SectionPtr = KTKRibbonRef<CKTKPropExchange>;
using ControlPtr = KTKRibbonRef<CKTKControl>;

// Schemas from which the stored ribbon holds its minimized flag and its
// customizable flag.
constexpr DWORD kSchemaMinimized = 18;
constexpr DWORD kSchemaCustomizable = 23;

} // namespace

void CKTKRibbonBar::Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CKTKRibbonBar* pOther = KTKGetRibbonBar(pCommandBar);
    if (!pOther) {
        CKTKMenuBar::Copy(pCommandBar, bRecursive);
        return;
    }
    m_bShowQuickAccessBelow = pOther->m_bShowQuickAccessBelow;
    m_bMinimized = pOther->m_bMinimized;
    if (m_bMinimized)
        m_pControlTab->CKTKTabManager::SetSelectedItem(nullptr);

    // The source's flag decides: a customizable ribbon hands over its tabs.
    if (pOther->IsCustomizable()) {
        CKTKMenuBar::Copy(pCommandBar, bRecursive);
        m_pControlTab->Copy(pOther->m_pControlTab, bRecursive);
        CopySystemButton(pOther);
        if (m_bMinimized)
            m_pControlTab->CKTKTabManager::SetSelectedItem(nullptr);
        UpdateGroupControlsVisibility(GetSelectedTab());
    }

    m_pQuickAccessControls->RemoveAll();
    for (int i = 0; i < pOther->m_pQuickAccessControls->GetCount(); ++i)
        m_pQuickAccessControls->AddCopy(pOther->m_pQuickAccessControls->GetAt(i), -1, bRecursive);
}

void CKTKRibbonBar::CopySystemButton(CKTKRibbonBar* pOther)
{
    SetSystemButton(nullptr);
    if (CKTKControl* pSource = pOther->m_pControlSystemButton) {
        auto* pCopy = static_cast<CKTKControl*>(pSource->GetRuntimeClass()->CreateObject());
        if (!pCopy)
            return;
        SetSystemButton(pCopy);
        pCopy->Copy(pSource, FALSE);
        pCopy->SetTemporary(TRUE);
    }
}

CKTKCommandBar* CKTKRibbonBar::Clone(BOOL bRecursive)
{
    auto* pClone = new CKTKRibbonBar(m_pCommandBars);
    pClone->Copy(this, bRecursive);
    return pClone;
}

void CKTKRibbonBar::MergeToolBar(CKTKToolBar* pNewBar, BOOL)
{
    Copy(pNewBar, FALSE);
}

void CKTKRibbonBar::DoPropExchange(CKTKPropExchange* pPX)
{
    if (pPX->m_bLoading) {
        auto* pParam = static_cast<KTK_BARSTATE_EXCHANGE_PARAM*>(pPX->m_pContext);
        if (pParam && pParam->pCommandBars)
            m_pCommandBars = pParam->pCommandBars;
    }
    PX_Bool(pPX, L"ShowQuickAccessBelow", m_bShowQuickAccessBelow, FALSE);
    if (pPX->m_dwSchema > kSchemaMinimized)
        PX_Bool(pPX, L"Minimized", m_bMinimized, FALSE);
    if (pPX->m_dwSchema > kSchemaCustomizable)
        PX_Bool(pPX, L"Customizable", m_bCustomizable, FALSE);

    if (IsCustomizable()) {
        ExchangeMenuBarKeepingSystemButton(pPX);
        {
            SectionPtr pSection(pPX->GetSection(L"SystemButton"));
            ExchangeSystemButton(pSection.get());
        }
        SectionPtr pSection(pPX->GetSection(L"Tabs"));
        m_pControlTab->DoPropExchange(pSection.get());
        if (pPX->m_bLoading)
            UpdateGroupControlsVisibility(GetSelectedTab());
    }

    SectionPtr pSection(pPX->GetSection(L"QuickAccessControls"));
    m_pQuickAccessControls->DoPropExchange(pSection.get());
}

void CKTKRibbonBar::ExchangeMenuBarKeepingSystemButton(CKTKPropExchange* pPX)
{
    // The bar's own values hold "Customizable" again with TRUE as their
    // default: written out in full, so that a back end leaving out
    // defaults does not take away the ribbon's TRUE. Put back however the
    // exchange ends.
    struct UseDefaultOnSaveScope {
        CKTKPropExchange* pPX;
        BOOL bSaved;
        ~UseDefaultOnSaveScope() { pPX->m_bUseDefaultOnSave = bSaved; }
    } useDefaultScope{pPX, pPX->m_bUseDefaultOnSave};
    pPX->m_bUseDefaultOnSave = FALSE;
    // Loading the bar's controls clears its list; the system button
    // stays unless the stored data brings its own. Held by a reference
    // that goes even when the stored data is refused.
    ControlPtr pSystemButton(pPX->m_bLoading ? m_pControlSystemButton : nullptr);
    if (pSystemButton)
        pSystemButton->InternalAddRef();
    CKTKMenuBar::DoPropExchange(pPX);
    if (pSystemButton && !m_pControlSystemButton)
        SetSystemButton(pSystemButton.release());
}

void CKTKRibbonBar::ExchangeSystemButton(CKTKPropExchange* pPX)
{
    BOOL bSystemButton = m_pControlSystemButton != nullptr;
    PX_Bool(pPX, L"SystemButton", bSystemButton, TRUE);
    // A stored FALSE leaves the current button.
    if (!bSystemButton)
        return;
    if (!pPX->m_bLoading) {
        CObject* pObject = m_pControlSystemButton;
        pPX->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKControl));
        m_pControlSystemButton->DoPropExchange(pPX);
        return;
    }
    // Data without a button of its own (the flag defaults to TRUE) keeps
    // the current one too.
    CObject* pObject = nullptr;
    if (!pPX->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKRibbonControlSystemButton)) || !pObject)
        return;
    ControlPtr pButton(static_cast<CKTKControl*>(pObject));
    pButton->DoPropExchange(pPX);
    SetSystemButton(pButton.release());
}

void CKTKRibbonBar::GenerateBarList(DWORD& nCounter, CKTKCommandBarList* pList, KTK_BARSTATE_EXCHANGE_PARAM* pParam)
{
    if (IsCustomizable()) {
        CKTKMenuBar::GenerateBarList(nCounter, pList, pParam);
        return;
    }
    if (!pList->Contains(this)) {
        InternalAddRef();
        pList->Add(this);
    }
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i)
        m_pQuickAccessControls->GetAt(i)->GenerateBarList(nCounter, pList, pParam);
}

void CKTKRibbonBar::RestoreCommandBarLinks(CKTKCommandBarList* pList)
{
    if (IsCustomizable()) {
        CKTKMenuBar::RestoreCommandBarLinks(pList);
        return;
    }
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i)
        m_pQuickAccessControls->GetAt(i)->RestoreCommandBarLinks(pList);
}
