// The command bars' resource script against the list header that uses it
// (the ids the header asks for, the commands of its menu and the icons of
// the tool bar beside it), and the header's menu shown as a popup bar of
// the default look, or as a plain menu without one.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "framework/Menu.h"
#include "resources/toolkit/commandbars_ids.h"
#include "test_look.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/HeaderCtrl.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/ListCtrl.h"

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

// A look that draws each menu item's icon itself at its left, so the
// icon's pixels show.
class IconLook : public TestLook {
public:
    CSize DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw) override
    {
        if (CKTKImageManagerIcon* pImage = bDraw ? pControl->GetImage(16) : nullptr)
            pImage->Draw(pDC, pControl->GetRect().TopLeft() + CPoint(3, 3), CSize(16, 16));
        return TestLook::DrawControlInPopup(pDC, pControl, bDraw);
    }
};

// A list that records its sort requests.
class SortingList : public CKTKListCtrl {
public:
    BOOL SortRows(int iColumn, BOOL bAscending) override
    {
        m_sorts.push_back({iColumn, bAscending != FALSE});
        return TRUE;
    }
    std::vector<std::pair<int, bool>> m_sorts;
};

// What runs once the menu is open, from inside its loop: it answers FALSE
// while the menu is not up yet, and must close it otherwise. On a busy
// machine the menu can take longer than one timer tick to open.
std::function<BOOL()> g_whileOpen;
int g_nTicksLeft = 0;
bool g_bRan = false;

void CALLBACK WhileOpenTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    if (g_whileOpen()) {
        g_bRan = true;
        ::KillTimer(nullptr, nIDEvent);
    } else if (--g_nTicksLeft <= 0) {
        ::KillTimer(nullptr, nIDEvent);
        KTKGetMouseManager()->SendTrackLost();
        ::EndMenu();
    }
}

// A shown report list whose header offers the built-in menu.
class HeaderContextMenu : public testing::Test {
protected:
    HeaderContextMenu()
    {
        parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 320, 200, nullptr, nullptr);
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 320, 200), &parent, 1001);
        for (int c = 0; c < 3; c++)
            list.InsertColumn(c, L"Column", LVCFMT_LEFT, 80, c);
        list.AttachHeaderCtrl();
    }
    ~HeaderContextMenu() override
    {
        KTKSetPaintManager(nullptr);
        list.DestroyWindow();
        parent.DestroyWindow();
    }

    // Right-clicks the column's item; whileOpen runs until the menu is up
    // (for five seconds at most) and then closes it. A menu that a late
    // activation event of the display closed before whileOpen saw it is
    // opened again, three times at most.
    void RightClick(int nColumn, std::function<BOOL()> whileOpen)
    {
        g_whileOpen = std::move(whileOpen);
        CRect rc;
        list.GetHeaderObject()->GetItemRect(nColumn, &rc);
        const CPoint point = rc.CenterPoint();
        g_bRan = false;
        for (int nAttempt = 0; nAttempt < 3 && !g_bRan; nAttempt++) {
            ui_test::PumpPending();
            g_nTicksLeft = 100;
            const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, WhileOpenTimer);
            list.GetHeaderObject()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
            ::KillTimer(nullptr, nTimer);
        }
    }

    CWnd parent;
    SortingList list;
};

TEST_F(HeaderContextMenu, WithADefaultLookThePopupBarShowsTheCommandsAndTheirIcons)
{
    auto* pLook = new IconLook;
    KTKSetPaintManager(pLook);
    list.GetHeaderObject()->SetSortColumn(1, FALSE);

    BOOL bOpen = FALSE;
    std::vector<UINT> ids;
    std::vector<int> checked;
    COLORREF clrSortIcon = CLR_INVALID;
    COLORREF clrAlignIcon = CLR_INVALID;
    RightClick(1, [&] {
        CKTKMouseManager::CTrackArray& tracked = KTKGetMouseManager()->GetTrackArray();
        if (tracked.GetSize() != 1 || !tracked[0]->IsKindOf(RUNTIME_CLASS(CKTKPopupBar)))
            return FALSE;
        bOpen = TRUE;
        CKTKCommandBar* pPopup = tracked[0];
        CKTKControls* pControls = pPopup->GetControls();
        for (int i = 0; i < pControls->GetCount(); i++) {
            ids.push_back(static_cast<UINT>(pControls->GetAt(i)->GetID()));
            checked.push_back(pControls->GetAt(i)->GetChecked());
        }
        // The sort arrow (green) and the alignment lines (navy) of the
        // icons drawn by the kept script, left of each caption.
        const ui_test::WindowImage image = ui_test::CaptureClient(pPopup->GetSafeHwnd());
        const CRect rcSort = pControls->FindControl(KTK_ID_HEADER_SORT_ASCENDING)->GetRect();
        const CRect rcAlign = pControls->FindControl(KTK_ID_HEADER_ALIGN_LEFT)->GetRect();
        const CRect rcSortIcon(rcSort.left, rcSort.top, rcSort.left + 30, rcSort.bottom);
        const CRect rcAlignIcon(rcAlign.left, rcAlign.top, rcAlign.left + 30, rcAlign.bottom);
        clrSortIcon = image.ShareOf(RGB(0, 128, 0), rcSortIcon) > 0 ? RGB(0, 128, 0) : CLR_INVALID;
        clrAlignIcon = image.ShareOf(RGB(0, 0, 128), rcAlignIcon) > 0 ? RGB(0, 0, 128) : CLR_INVALID;
        pControls->FindControl(KTK_ID_HEADER_SORT_DESCENDING)->OnExecute();
        return TRUE;
    });
    ASSERT_TRUE(bOpen);
    EXPECT_EQ(ids, std::vector<UINT>({KTK_ID_HEADER_SORT_ASCENDING, KTK_ID_HEADER_SORT_DESCENDING,
                                      KTK_ID_HEADER_ALIGN_LEFT, KTK_ID_HEADER_ALIGN_CENTER,
                                      KTK_ID_HEADER_ALIGN_RIGHT}));
    // Sorted descending by this column, left-aligned.
    EXPECT_EQ(checked, std::vector<int>({0, 1, 1, 0, 0}));
    EXPECT_EQ(clrSortIcon, RGB(0, 128, 0));
    EXPECT_EQ(clrAlignIcon, RGB(0, 0, 128));
    EXPECT_FALSE(KTKGetMouseManager()->IsTracking());

    // "Sort descending" reached the header, which sorts another column.
    list.GetHeaderObject()->SetSortColumn(0, TRUE);
    RightClick(2, [] {
        CKTKMouseManager::CTrackArray& tracked = KTKGetMouseManager()->GetTrackArray();
        if (tracked.GetSize() != 1)
            return FALSE;
        tracked[0]->GetControls()->FindControl(KTK_ID_HEADER_SORT_DESCENDING)->OnExecute();
        return TRUE;
    });
    ui_test::PumpPending();
    EXPECT_EQ(list.m_sorts, (std::vector<std::pair<int, bool>>{{2, false}}));
}

TEST_F(HeaderContextMenu, WithoutADefaultLookAPlainMenuShows)
{
    BOOL bPlainMenu = FALSE;
    RightClick(0, [&] {
        if (!::FindWindowW(L"#32768", nullptr))
            return FALSE;
        bPlainMenu = !KTKGetMouseManager()->IsTracking();
        ::EndMenu();
        return TRUE;
    });
    EXPECT_TRUE(bPlainMenu);
}

} // namespace
