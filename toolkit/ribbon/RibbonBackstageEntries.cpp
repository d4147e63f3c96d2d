// The backstage view's menu entries.

#include "toolkit/ribbon/RibbonBackstageView.h"

#include "toolkit/ribbon/RibbonTypes.h"

void CKTKRibbonBackstageTab::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControl::Copy(pControl, bRecursive);
    // A control of another class takes only the base copy.
    if (!pControl->IsKindOf(RUNTIME_CLASS(CKTKRibbonBackstageTab)))
        return;
    const auto* pTab = static_cast<CKTKRibbonBackstageTab*>(pControl);
    // The handle alone is copied, so both entries then refer to the same page window.
    m_hwndPage = pTab->m_hwndPage;
    m_nMinPageWidth = pTab->m_nMinPageWidth;
    m_nMinPageHeight = pTab->m_nMinPageHeight;
}
