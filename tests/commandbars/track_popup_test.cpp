// Popup bars run modally at a point: the chosen command comes back with
// 0x100, and a popup tracked inside another (0x1) leaves the outer one
// open when a click lands on it.

#include <gtest/gtest.h>

#include "bar_site_fixture.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// Both popups belong to the same collection, commandBars, and no window exists until a test tracks
// one. TrackPopupBar blocks until the popup closes, so each test first hands AfterTracking a
// callback that ends the tracking from inside.
class TrackPopupTest : public BarSiteTest {
protected:
    TrackPopupTest()
    {
        // Ids 201 to 203 land at indices 0 to 2, which is why GetAt(1) in the first test stands
        // for command 202.
        for (UINT nId : {201u, 202u, 203u})
            outer.GetControls()->AddByType(ktkControlButton, static_cast<int>(nId))->SetCaption(L"Command");
        inner.GetControls()->AddByType(ktkControlButton, 301)->SetCaption(L"Inner");
    }
    ~TrackPopupTest() override
    {
        // The inner popup goes first, and each leaves tracking mode before its window is
        // destroyed, so a test that stopped halfway leaves no popup still tracking.
        for (CKTKPopupBar* pPopup : {&inner, &outer}) {
            pPopup->SetTrackingMode(FALSE);
            pPopup->DestroyWindow();
        }
    }

    CKTKPopupBar outer{&commandBars};
    CKTKPopupBar inner{&commandBars};
};

TEST_F(TrackPopupTest, TheChosenCommandOrZeroComesBack)
{
    // nExpected has two meanings: with 0x100 it is the id of the chosen command, or 0 for none;
    // without the flag it is plain TRUE, and the command shows up in the site's list instead.
    struct Case {
        const char* name;
        UINT nFlags;
        BOOL bChoose;
        UINT nExpected;
        size_t nCommands;
    } cases[] = {
        {"0x100 and a choice", 0x100, TRUE, 202, 0},
        {"0x100 and no choice", 0x100, FALSE, 0, 0},
        {"a choice runs the command", 0, TRUE, TRUE, 1},
    };
    for (const Case& c : cases) {
        // The site collects commands across rows, so a leftover from an earlier row would spoil
        // the count.
        site.m_commands.clear();
        AfterTracking([&]() {
            if (c.bChoose)
                outer.GetControls()->GetAt(1)->OnExecute();
            else
                outer.OnTrackingLost();
        });
        EXPECT_EQ(CKTKCommandBarsCollection::TrackPopupBar(&outer, c.nFlags, 50, 50), c.nExpected) << c.name;
        // The window must be gone after every run, since the next row tracks the same popup again.
        EXPECT_EQ(outer.m_hWnd, nullptr) << c.name;
        EXPECT_EQ(site.m_commands.size(), c.nCommands) << c.name;
    }
    // A null popup is answered with 0, the same value as no choice.
    EXPECT_EQ(CKTKCommandBarsCollection::TrackPopupBar(nullptr, 0x100, 50, 50), 0u);
}

TEST_F(TrackPopupTest, APopupWithoutCollectionFindsAWindowForItsCommands)
{
    CWinApp app{L"Track Popup App"};
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &mainWnd;
    CKTKPopupBar lone;
    // Without a window: the thread's main window.
    EXPECT_EQ(lone.GetSite(), &mainWnd);
    // A window owned by the site: its owner.
    ASSERT_TRUE(lone.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), &site, 0));
    // Handles are compared here, not object addresses as in the other checks, because the site is
    // reached through its window.
    EXPECT_EQ(lone.GetSite()->GetSafeHwnd(), site.m_hWnd);
    // An owner window given for the tracking comes first.
    lone.SetOwner(&mainWnd, nullptr);
    EXPECT_EQ(lone.GetSite(), &mainWnd);
    EXPECT_EQ(lone.GetOwnerSite(), &mainWnd);
    // The owner is cleared while mainWnd still exists, so lone is not left pointing at a destroyed
    // window.
    lone.SetOwner(nullptr, nullptr);
    lone.DestroyWindow();
    app.m_pMainWnd = nullptr;
    mainWnd.DestroyWindow();
}

TEST_F(TrackPopupTest, AClickIntoTheLockedOuterPopupClosesOnlyTheInnerOne)
{
    // Both flags start at the opposite of what is expected, so the test also fails if the inner
    // callback never runs.
    BOOL bOuterOpenAfterClick = FALSE;
    BOOL bInnerOpenAfterClick = TRUE;
    // Two modal loops are nested: this callback runs while the outer popup is tracked, queues the
    // second one for the inner popup and then blocks in its own TrackPopupBar call until the click
    // closes the inner one.
    AfterTracking([&]() {
        AfterTracking([&]() {
            CRect rcOuter;
            outer.GetWindowRect(&rcOuter);
            inner.GetMouseManager()->ProcessMouseMessage(WM_LBUTTONDOWN, rcOuter.CenterPoint());
            bInnerOpenAfterClick = inner.GetTrackingMode() != 0;
            bOuterOpenAfterClick = outer.GetTrackingMode() != 0;
        }, &inner);
        CRect rcOuter;
        outer.GetWindowRect(&rcOuter);
        CKTKCommandBarsCollection::TrackPopupBar(&inner, 0x101, rcOuter.right + 300, rcOuter.top);
        // The click has to leave the outer popup open, so it is closed by hand here; otherwise the
        // outer TrackPopupBar call would not return.
        outer.OnTrackingLost();
    });
    CKTKCommandBarsCollection::TrackPopupBar(&outer, 0x100, 50, 50);
    EXPECT_FALSE(bInnerOpenAfterClick);
    EXPECT_TRUE(bOuterOpenAfterClick);
}

// A window whose context menu is a popup bar.
class ContextSite : public CWnd {
public:
    CKTKPopupBar* m_pPopup = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_CONTEXTMENU)
            return CWnd::WindowProc(message, wParam, lParam);
        // The closing callback is queued before the popup opens, so SendMessage returns to the
        // test with the popup already gone.
        AfterTracking([this]() { m_pPopup->OnTrackingLost(); });
        CKTKCommandBarsCollection::TrackPopupBar(m_pPopup, 0, 50, 50, this);
        return 0;
    }
};

TEST_F(TrackPopupTest, AContextMenuFromTheKeyboardShowsTheUnderlines)
{
    ContextSite contextSite;
    contextSite.CreateEx(0, nullptr, L"context", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr);
    contextSite.m_pPopup = &outer;
    struct Case {
        const char* name;
        // Windows sends -1 as the position when the context menu was asked for from the keyboard,
        // and packed screen coordinates when it came from the mouse.
        LPARAM lParam;
        BOOL bCues;
    } cases[] = {
        {"from the keyboard", -1, TRUE},
        {"from the mouse", MAKELPARAM(20, 20), FALSE},
    };
    for (const Case& c : cases) {
        // Underlines hidden as the system hides them until asked for.
        commandBars.SetKeyboardCuesState(FALSE, TRUE);
        contextSite.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(contextSite.m_hWnd), c.lParam);
        EXPECT_EQ(commandBars.IsKeyboardCuesVisible(), c.bCues) << c.name;
    }
    contextSite.DestroyWindow();
}

} // namespace
