// The flat looks on screen: a menu opened from a button of a bar has no
// border where it meets the button, so that both read as one shape; a menu
// opened at a point keeps its whole border.

#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/themes/Office2003Theme.h"
#include "toolkit/themes/OfficeTheme.h"
#include "look_colors_by_index.h"

namespace commandbar_popup_seam_test {

namespace {

using look_colors_by_index::IndexColor;
using look_colors_by_index::PaintByIndex;

COLORREF ScreenPixel(int x, int y)
{
    HDC hScreen = ::GetDC(nullptr);
    const COLORREF clr = ::GetPixel(hScreen, x, y);
    ::ReleaseDC(nullptr, hScreen);
    return clr;
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A site with a menu bar whose button opens a menu, in the given look with
// a colour of its own for every index.
struct Scene {
    explicit Scene(CKTKPaintManager* pLook)
    {
        PaintByIndex(*pLook);
        commandBars.SetPaintManager(pLook);
        commandBars.GetCommandBarsOptions()->nAnimationType = ktkAnimationNone;
        site.CreateEx(0, nullptr, L"site", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr);
        commandBars.SetSite(&site);
        menuBar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 26), &site, 1);

        pButton = static_cast<CKTKControlPopup*>(menuBar.GetControls()->AddByType(ktkControlPopup, 60));
        pButton->SetCaption(L"File");
        pButton->SetRect(CRect(10, 2, 50, 24));
        pButton->SetCommandBar(&popup);
        popup.InternalAddRef();
        popup.GetControls()->AddByType(ktkControlButton, 1)->SetCaption(L"A rather long menu item");
        popup.GetControls()->AddByType(ktkControlButton, 2)->SetCaption(L"Another");
    }
    ~Scene()
    {
        popup.SetTrackingMode(FALSE);
        popup.DestroyWindow();
        menuBar.DestroyWindow();
        site.DestroyWindow();
    }
    // Opens the menu and answers its window rectangle once painted.
    CRect Open(bool bFromButton)
    {
        if (!(bFromButton ? popup.OpenPopup(pButton, FALSE) : popup.OpenPopupAt(50, 64)))
            return CRect(0, 0, 0, 0);
        Pump();
        popup.UpdateWindow();
        CRect rc;
        popup.GetWindowRect(&rc);
        return rc;
    }

    CKTKCommandBarsCollection commandBars;
    CWnd site;
    CKTKCommandBar menuBar{ktkBarTypeMenuBar, &commandBars};
    CKTKPopupBar popup{&commandBars};
    CKTKControlPopup* pButton = nullptr;
};

TEST(PopupSeam, TheBorderGivesWayWhereTheMenuMeetsItsButton)
{
    struct Case {
        const char* name;
        std::function<CKTKPaintManager*()> make;
        bool bFromButton;
        int seam; // colour index along the shared edge; -1: no seam
    };
    const Case cases[] = {
        {"flat look", [] { return new CKTKOfficeTheme; }, true, 30},
        {"Office 2003 look", [] { return new CKTKOffice2003Theme; }, true, 41},
        {"opened at a point", [] { return new CKTKOfficeTheme; }, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(c.make());
        const CRect rcPopup = scene.Open(c.bFromButton);
        ASSERT_GT(rcPopup.Width(), 60);
        // The display shows a newly mapped window a moment later, longer
        // on a busy machine.
        ui_test::PumpUntil([&] { return ScreenPixel(rcPopup.left, rcPopup.top + 4) == IndexColor(43); }, 3000);
        CRect rcButton = scene.pButton->GetRect();
        scene.menuBar.ClientToScreen(&rcButton);
        if (c.bFromButton) {
            // The menu overlaps its button's lowest row.
            ASSERT_EQ(rcPopup.top, rcButton.bottom - 1);
            ASSERT_EQ(rcPopup.left, rcButton.left);
        }
        const int y = rcPopup.top;
        for (int x = rcButton.left + 1; x < rcButton.right - 1; ++x)
            EXPECT_EQ(ScreenPixel(x, y), IndexColor(c.seam >= 0 ? c.seam : 43)) << "x " << x;
        // Beyond the button, and down the sides, the border stays.
        EXPECT_EQ(ScreenPixel(rcButton.left, y), IndexColor(43));
        EXPECT_EQ(ScreenPixel(rcButton.right + 4, y), IndexColor(43));
        EXPECT_EQ(ScreenPixel(rcPopup.left, y + 4), IndexColor(43));
        EXPECT_EQ(ScreenPixel(rcPopup.right - 1, y + 4), IndexColor(43));
    }
}

} // namespace

} // namespace commandbar_popup_seam_test
