// A bar's controls by index, where its selection notices go when a context
// menu was tracked for another window, and the frame's idle work after a
// bar loads a menu.

#include <gtest/gtest.h>

#include "bar_site_fixture.h"
#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"

namespace {

class BarStructureTest : public BarSiteTest {};

TEST_F(BarStructureTest, ControlsByIndexAreNullOutOfRange)
{
    EXPECT_EQ(bar.GetControlCount(), 0);
    EXPECT_EQ(bar.GetControl(0), nullptr);
    CKTKControl* controls[] = {AddButton(100, L"Open"), AddButton(101, L"Save"), AddButton(102, L"Print")};
    EXPECT_EQ(bar.GetControlCount(), 3);
    const struct {
        int nIndex;
        CKTKControl* pExpected;
    } cases[] = {{-1, nullptr}, {0, controls[0]}, {2, controls[2]}, {3, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nIndex);
        EXPECT_EQ(bar.GetControl(c.nIndex), c.pExpected);
    }
}

// The selection notice and the status text reach the site with the status
// bar, also for a popup tracked on behalf of another window.
TEST_F(BarStructureTest, SelectionNoticesGoToTheSiteNotTheOwner)
{
    AddButton(100, L"Open")->SetDescription(L"Opens a file");
    commandBars.GetCommandBarsOptions()->bShowControlDescriptions = TRUE;
    CommandSite owner;
    owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    bar.SetOwner(&owner, nullptr);
    site.m_messages.clear();

    bar.SetSelected(0, 0);
    bar.SetSelected(-1, 0);

    const UINT selected = static_cast<UINT>(reinterpret_cast<UINT_PTR>(bar.GetControl(0)));
    EXPECT_EQ(site.Received(WM_KTK_CONTROLSELECTED), (std::vector<UINT>{selected, 0u}));
    EXPECT_EQ(site.Received(WM_SETMESSAGESTRING).size(), 1u);
    EXPECT_EQ(site.Received(WM_POPMESSAGESTRING).size(), 1u);
    EXPECT_TRUE(owner.Received(WM_KTK_CONTROLSELECTED).empty());
    EXPECT_TRUE(owner.Received(WM_SETMESSAGESTRING).empty());
    EXPECT_TRUE(owner.Received(WM_POPMESSAGESTRING).empty());
    bar.SetOwner(nullptr, nullptr);
    owner.DestroyWindow();
}

// Loading a menu asks the bar's frame for an idle notification and layout
// (idle flags 4 and 8); an invalid menu loads nothing and asks nothing.
TEST_F(BarStructureTest, LoadingAMenuMarksTheFramesIdleWork)
{
    CFrameWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    SiteTestBar framed(ktkBarTypeNormal, &commandBars);
    ASSERT_TRUE(framed.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 200, 30), &frame, 1));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 100, L"&Open");
    const struct {
        const char* name;
        HMENU hMenu;
        BOOL bLoaded;
        UINT nFlags;
    } cases[] = {
        {"a menu", hMenu, TRUE, CFrameWnd::idleNotify | CFrameWnd::idleLayout},
        {"no menu", nullptr, FALSE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_nIdleFlags = CFrameWnd::idleMenu;
        EXPECT_EQ(framed.LoadMenu(c.hMenu, TRUE), c.bLoaded);
        EXPECT_EQ(frame.m_nIdleFlags, CFrameWnd::idleMenu | c.nFlags);
    }
    EXPECT_EQ(framed.GetControlCount(), 1);
    // A bar outside any frame loads all the same.
    EXPECT_TRUE(bar.LoadMenu(hMenu, TRUE));
    EXPECT_EQ(bar.GetControlCount(), 1);
    ::DestroyMenu(hMenu);
    framed.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace
