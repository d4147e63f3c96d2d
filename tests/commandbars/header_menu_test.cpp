// The command bars' resource script against the list header that uses it:
// the ids the header asks for, the commands of its menu and the icons of
// the tool bar beside it.

#include <gtest/gtest.h>

#include "framework/Menu.h"
#include "resources/toolkit/commandbars_ids.h"
#include "toolkit/foundation/HeaderCtrl.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"

namespace {

TEST(HeaderMenuResources, IdsAreTheOnesTheHeaderAsksFor)
{
    const struct {
        UINT nResource;
        UINT nHeader;
    } ids[] = {
        {IDR_KTK_COMMANDBARS_MENU, KTK_IDR_HEADER_MENU},
        {IDR_KTK_HEADER_ICONS, KTK_IDR_HEADER_MENU_ICONS},
        {ID_KTK_HEADER_SORT_ASCENDING, KTK_ID_HEADER_SORT_ASCENDING},
        {ID_KTK_HEADER_SORT_DESCENDING, KTK_ID_HEADER_SORT_DESCENDING},
        {ID_KTK_HEADER_ALIGN_LEFT, KTK_ID_HEADER_ALIGN_LEFT},
        {ID_KTK_HEADER_ALIGN_CENTER, KTK_ID_HEADER_ALIGN_CENTER},
        {ID_KTK_HEADER_ALIGN_RIGHT, KTK_ID_HEADER_ALIGN_RIGHT},
    };
    for (const auto& id : ids)
        EXPECT_EQ(id.nResource, id.nHeader);
}

TEST(HeaderMenuResources, TheHeadersSubMenuHoldsItsFiveCommands)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(KTK_IDR_HEADER_MENU));
    CMenu* pPopup = menu.GetSubMenu(KTK_HEADER_MENU_POSITION);
    ASSERT_NE(pPopup, nullptr);
    const UINT expected[] = {KTK_ID_HEADER_SORT_ASCENDING, KTK_ID_HEADER_SORT_DESCENDING, 0,
                             KTK_ID_HEADER_ALIGN_LEFT,     KTK_ID_HEADER_ALIGN_CENTER,    KTK_ID_HEADER_ALIGN_RIGHT};
    ASSERT_EQ(pPopup->GetMenuItemCount(), 6);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(pPopup->GetMenuItemID(i), expected[i]) << i;
}

TEST(HeaderMenuResources, TheToolBarGivesEachCommandA16PixelIcon)
{
    CKTKImageManager images;
    ASSERT_TRUE(images.SetIcons(KTK_IDR_HEADER_MENU_ICONS));
    for (UINT nCommand = KTK_ID_HEADER_SORT_ASCENDING; nCommand <= KTK_ID_HEADER_ALIGN_RIGHT; nCommand++) {
        SCOPED_TRACE(nCommand);
        EXPECT_TRUE(images.HasImage(nCommand, 16));
    }
    EXPECT_FALSE(images.HasImage(KTK_ID_HEADER_ALIGN_RIGHT + 1));
}

} // namespace
