/*
 * Holds a single getter and passes a lookup on to it only for a list with the pinnable section
 * name; otherwise the caller's item stays untouched.
 */
#include "toolkit/commandbars/RecentFileItems.h"

#include "framework/RecentFileList.h"

namespace {

KTKRecentFileItemGetter g_pRecentFileItemGetter = nullptr;

} // namespace

void KTKSetRecentFileItemGetter(KTKRecentFileItemGetter pGetter)
{
    g_pRecentFileItemGetter = pGetter;
}

BOOL KTKFindRecentFileItem(CRecentFileList* pList, int nIndex, KTK_RECENTFILEITEM* pItem)
{
    if (!g_pRecentFileItemGetter || !pList || pList->GetSectionName() != ktkPinableRecentFileSection)
        return FALSE;
    return g_pRecentFileItemGetter(pList, nIndex, pItem);
}
