#include "toolkit/ribbon/RecentFileItem.h"

BOOL KTKGetRecentFileItem(CRecentFileList*, int, KTK_RECENTFILEITEM*)
{
    return FALSE;
}

namespace {

int RegisterRecentFileItems()
{
    KTKSetRecentFileItemGetter(&KTKGetRecentFileItem);
    return 1;
}

} // namespace

const int KTKRibbonRecentFilesRegistration = RegisterRecentFileItems();
