// With the looks linked in and no default look set, a list header's right
// click shows its menu as a popup bar of the default look (made on first
// use), not as a plain menu.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "UiTestSupport.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/HeaderCtrl.h"
#include "toolkit/foundation/ListCtrl.h"
#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/ThemeFactory.h"

// Taking the address makes this program refer to the unit that registers the looks, so the linker
// keeps it, and the attribute stops the unused pointer from being dropped.
[[gnu::used]] static const int* const s_pThemeFactory = &KTKThemeFactoryRegistration;

namespace {

// A timer callback carries no user data, so the test hands its check over through this global,
// which must be set before the timer starts.
std::function<void()> g_whileOpen;

void CALLBACK WhileOpenTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    g_whileOpen();
}

TEST(HeaderMenuLook, WithoutADefaultTheMenuIsAPopupBarOfTheDefaultLook)
{
    KTKSetPaintManager(nullptr);
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 320, 200, nullptr, nullptr);
    CKTKListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 320, 200), &parent, 1001);
    list.InsertColumn(0, L"Column", LVCFMT_LEFT, 80, 0);
    list.AttachHeaderCtrl();

    BOOL bPopupBar = FALSE;
    BOOL bPlainMenu = FALSE;
    int nControls = 0;
    // The check runs from the timer while the menu is open, and closes whichever kind of menu it
    // finds. It captures the test's locals by reference, so it may run only during the test.
    g_whileOpen = [&] {
        // #32768 is the system's window class for plain menus.
        bPlainMenu = ::FindWindowW(L"#32768", nullptr) != nullptr;
        if (bPlainMenu)
            ::EndMenu();
        CKTKMouseManager::CTrackArray& tracked = KTKGetMouseManager()->GetTrackArray();
        if (tracked.GetSize() == 1 && tracked[0]->IsKindOf(RUNTIME_CLASS(CKTKPopupBar))) {
            bPopupBar = TRUE;
            nControls = tracked[0]->GetControls()->GetCount();
            tracked[0]->SetTrackingMode(FALSE);
        }
    };
    ::SetTimer(nullptr, 0, 50, WhileOpenTimer);
    CRect rc;
    list.GetHeaderObject()->GetItemRect(0, &rc);
    const CPoint point = rc.CenterPoint();
    // SendMessage returns only after the click is handled, so the timer has to be running
    // beforehand.
    list.GetHeaderObject()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
    ui_test::PumpPending();

    EXPECT_TRUE(bPopupBar);
    EXPECT_FALSE(bPlainMenu);
    EXPECT_EQ(nControls, 5);
    ASSERT_NE(KTKGetPaintManager(), nullptr);
    EXPECT_EQ(KTKGetPaintManager()->GetBaseTheme(), 0);
    EXPECT_TRUE(KTKGetPaintManager()->IsKindOf(RUNTIME_CLASS(CKTKDefaultTheme)));

    // The default look is process-wide, so it is cleared again for later tests.
    KTKSetPaintManager(nullptr);
    list.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
