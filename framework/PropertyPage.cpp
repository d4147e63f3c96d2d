#include "framework/PropertyPage.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BOOL CPropertyPage::OnSetActive()
{
    // The first time OnInitDialog has just shown the data.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}
