// What an open popup bar decides for itself: the kind of animation its
// option and the system's menu settings ask for, windows hosted on it
// outliving its window, and pointer moves over it keeping the control that
// opened it selected, unless its keys are locked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/MenuAnimationSetting.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// What the fake system answers for one menu setting.
struct FakeMenuSetting {
    BOOL bReadable;
    BOOL bValue;
};
FakeMenuSetting g_fakeMenuAnimation{TRUE, FALSE};
FakeMenuSetting g_fakeMenuFade{TRUE, FALSE};

BOOL ReadFakeMenuSetting(UINT nAction, BOOL* pbValue)
{
    const FakeMenuSetting& setting = nAction == SPI_GETMENUANIMATION ? g_fakeMenuAnimation : g_fakeMenuFade;
    // An unreadable setting still leaves a value behind, which must not
    // count.
    *pbValue = setting.bReadable ? setting.bValue : TRUE;
    return setting.bReadable;
}

// The fake system answers for the menu settings while it lives.
class FakeMenuSettingsScope {
public:
    FakeMenuSettingsScope()
        : m_pfnPrevious(KTKSetMenuAnimationSettingReader(&ReadFakeMenuSetting))
    {
    }
    ~FakeMenuSettingsScope() { KTKSetMenuAnimationSettingReader(m_pfnPrevious); }

private:
    KTKMenuAnimationSettingReader m_pfnPrevious;
};

// A popup whose key lock a test can set.
class KeyLockPopup : public CKTKPopupBar {
public:
    using CKTKPopupBar::CKTKPopupBar;
    void SetKeyLock(int nLock) { m_nKeyLock = nLock; }
};

class PopupChoicesTest : public BarSiteTest {
protected:
    PopupChoicesTest()
    {
        options()->nAnimationType = ktkAnimationNone;
        for (UINT nId = 1; nId <= 2; nId++)
            popup.GetControls()->AddByType(ktkControlButton, nId)->SetCaption(L"Item");
    }
    ~PopupChoicesTest() override
    {
        popup.SetTrackingMode(FALSE);
        popup.DestroyWindow();
    }

    CKTKCommandBarsOptions* options() { return commandBars.GetCommandBarsOptions(); }
    int KindFor(DWORD nAnimation)
    {
        options()->nAnimationType = nAnimation;
        return popup.ChooseAnimationKind();
    }

    KeyLockPopup popup{&commandBars};
};

TEST_F(PopupChoicesTest, TheSystemsMenuSettingsChooseFadeSlideOrNone)
{
    ASSERT_TRUE(popup.OpenPopupAt(100, 100));
    FakeMenuSettingsScope fake;
    const struct {
        const char* name;
        FakeMenuSetting animation;
        FakeMenuSetting fade;
        int nKind;
    } cases[] = {
        {"animation with fading", {TRUE, TRUE}, {TRUE, TRUE}, ktkAnimationFade},
        {"animation without fading", {TRUE, TRUE}, {TRUE, FALSE}, ktkAnimationSlide},
        {"animation, fading unreadable", {TRUE, TRUE}, {FALSE, FALSE}, ktkAnimationSlide},
        {"no animation", {TRUE, FALSE}, {TRUE, TRUE}, ktkAnimationNone},
        {"animation unreadable", {FALSE, FALSE}, {TRUE, TRUE}, ktkAnimationNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_fakeMenuAnimation = c.animation;
        g_fakeMenuFade = c.fade;
        EXPECT_EQ(KindFor(ktkAnimationSystem), c.nKind);
    }
}

TEST_F(PopupChoicesTest, RandomPicksFadeSlideOrUnfoldByTheNextRandomNumber)
{
    ASSERT_TRUE(popup.OpenPopupAt(100, 100));
    options()->nAnimationType = ktkAnimationRandom;
    const int kKinds[] = {ktkAnimationFade, ktkAnimationSlide, ktkAnimationUnfold};
    std::set<int> drawn;
    for (unsigned nSeed = 1; nSeed <= 200 && drawn.size() < 3; nSeed++) {
        std::srand(nSeed);
        const int nDraw = std::rand() % 3;
        std::srand(nSeed);
        EXPECT_EQ(popup.ChooseAnimationKind(), kKinds[nDraw]) << "seed " << nSeed;
        drawn.insert(nDraw);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(PopupChoicesTest, OtherKindsAreTakenAsTheyAreAndSomeBarsNeverAnimate)
{
    ASSERT_TRUE(popup.OpenPopupAt(100, 100));
    for (int nKind : {ktkAnimationUnfold, ktkAnimationSlide, ktkAnimationFade, ktkAnimationNone})
        EXPECT_EQ(KindFor(nKind), nKind);

    // A popup hosting a window, and one without collection, do not animate.
    CWnd hosted;
    hosted.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, popup.m_hWnd, nullptr);
    EXPECT_EQ(KindFor(ktkAnimationFade), ktkAnimationNone);
    hosted.DestroyWindow();
    EXPECT_EQ(KindFor(ktkAnimationFade), ktkAnimationFade);
    CKTKPopupBar lonely(nullptr);
    EXPECT_EQ(lonely.ChooseAnimationKind(), ktkAnimationNone);
}

TEST_F(PopupChoicesTest, WindowsHostedOnThePopupOutliveItHiddenOnTheSite)
{
    const struct {
        const char* name;
        BOOL bClose; // closed by its tracking ending, else its window destroyed
    } cases[] = {{"closed", TRUE}, {"window destroyed", FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(popup.OpenPopupAt(100, 100));
        CWnd first, second;
        first.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, popup.m_hWnd, nullptr);
        second.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 20, 40, 20, popup.m_hWnd, nullptr);
        const HWND hWndPopup = popup.m_hWnd;
        if (c.bClose)
            popup.SetTrackingMode(FALSE);
        else
            popup.DestroyWindow();
        EXPECT_FALSE(::IsWindow(hWndPopup));
        for (CWnd* pHosted : {&first, &second}) {
            ASSERT_TRUE(::IsWindow(pHosted->m_hWnd));
            EXPECT_EQ(::GetParent(pHosted->m_hWnd), site.m_hWnd);
            EXPECT_FALSE(::GetWindowLongW(pHosted->m_hWnd, GWL_STYLE) & WS_VISIBLE);
            pHosted->DestroyWindow();
        }
    }
}

TEST_F(PopupChoicesTest, MovesOverThePopupKeepTheOpenerSelectedUnlessKeysAreLocked)
{
    CKTKControl* pOpener = AddButton(50, L"Menu");
    AddButton(51, L"Other");
    const struct {
        const char* name;
        int nKeyLock;
        BOOL bOverItem; // else left of and above the client area
        int nOpenerSelected; // the opener's bar's selection after the move
        int nPopupSelected;
    } cases[] = {
        {"over an item", 0, TRUE, 0, 0},
        {"locked keys", 1, TRUE, 1, -1},
        {"outside the client area", 0, FALSE, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(popup.OpenPopup(pOpener, FALSE));
        ASSERT_EQ(popup.GetParentBar(), &bar);
        bar.SetSelected(1, 0);
        popup.SetSelected(-1, 0);
        popup.SetKeyLock(c.nKeyLock);
        const CPoint point =
            c.bOverItem ? popup.GetControls()->GetAt(0)->GetRect().TopLeft() + CPoint(4, 4) : CPoint(-5, -5);
        popup.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        EXPECT_EQ(bar.GetSelected(), c.nOpenerSelected);
        EXPECT_EQ(popup.GetSelected(), c.nPopupSelected);
        popup.SetTrackingMode(FALSE);
    }
}

} // namespace
