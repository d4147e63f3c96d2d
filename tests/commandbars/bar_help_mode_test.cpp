// A bar while its frame is in context-help mode: popups without a command
// answer as a menu, everything else as the client area, and a tracking bar
// leaves the keys to the frame.

#include <gtest/gtest.h>

#include "frame_site_fixture.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// A control that counts the clicks it gets.
class ClickedControl : public CKTKControl {
public:
    // The base is not called, so a click is counted and nothing else follows from it.
    void OnLButtonDown(CPoint) override { m_nClicks++; }
    int m_nClicks = 0;
};

// A frame with a bar of three controls side by side: a popup without a command id at x 4 to 50,
// button 101 at 54 to 100 and popup 102 at 104 to 150. The rest of the 300 pixels is empty.
class HelpModeTest : public testing::Test {
protected:
    void SetUp() override
    {
        look.RefreshMetrics();
        // A failed assertion leaves SetUp early but TearDown still runs, which is why pBar starts
        // as null and is tested there.
        ASSERT_TRUE(site.CreateSite(CRect(100, 100, 500, 300), &look));
        pBar = new CKTKCommandBar(ktkBarTypeNormal, site.m_pCommandBars);
        ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &site, 1));
        pBar->GetControls()->AddByType(ktkControlPopup, 0)->SetRect(CRect(4, 4, 50, 26));
        pBar->GetControls()->AddByType(ktkControlButton, 101)->SetRect(CRect(54, 4, 100, 26));
        pBar->GetControls()->AddByType(ktkControlPopup, 102)->SetRect(CRect(104, 4, 150, 26));
    }
    void TearDown() override
    {
        // Gives back the reference from new while the site is still there, since the members are
        // destroyed only after TearDown.
        if (pBar)
            pBar->InternalRelease();
    }

    // Asks the bar what lies at a client point. WM_NCHITTEST carries screen coordinates, so the
    // point is converted first.
    LRESULT HitAt(CPoint point)
    {
        pBar->ClientToScreen(&point);
        return pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    }

    // Declared before the site, so that it is destroyed after the site that was given its address.
    TestLook look;
    FrameSite site;
    CKTKCommandBar* pBar = nullptr;
};

TEST_F(HelpModeTest, OnlyAPopupWithoutACommandAnswersAsAMenu)
{
    // The points pick the controls by x: 10 is the popup without id, 60 the button, 110 the popup
    // with id and 250 the empty part. The last row repeats the first with help mode off, so the
    // flag alone makes the difference.
    struct Case {
        const char* name;
        BOOL bHelpMode;
        CPoint point;
        LRESULT nExpected;
    } cases[] = {
        {"popup without id", TRUE, {10, 10}, HTMENU},
        {"button", TRUE, {60, 10}, HTCLIENT},
        {"popup with id", TRUE, {110, 10}, HTCLIENT},
        {"no control", TRUE, {250, 10}, HTCLIENT},
        {"popup without id, help mode off", FALSE, {10, 10}, HTCLIENT},
    };
    for (const Case& c : cases) {
        site.m_bHelpMode = c.bHelpMode;
        EXPECT_EQ(HitAt(c.point), c.nExpected) << c.name;
    }
    site.m_bHelpMode = FALSE;
}

// Tool, menu and dialog bars have non-client handlers of their own for
// sizing and dragging; help mode comes before them.
TEST_F(HelpModeTest, ConcreteBarsAnswerAndClickAsTheBaseInHelpMode)
{
    // Lambdas without captures convert to plain function pointers, and their stated return type
    // gives all three the same signature.
    struct Kind {
        const char* name;
        CKTKCommandBar* (*create)(CKTKCommandBarsCollection*);
    } kinds[] = {
        {"tool bar", [](CKTKCommandBarsCollection* p) -> CKTKCommandBar* { return new CKTKToolBar(p); }},
        {"menu bar", [](CKTKCommandBarsCollection* p) -> CKTKCommandBar* { return new CKTKMenuBar(p); }},
        {"dialog bar", [](CKTKCommandBarsCollection* p) -> CKTKCommandBar* { return new CKTKDialogBar(p); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CKTKCommandBar* pConcrete = kind.create(site.m_pCommandBars);
        // Lies below the fixture's bar, which ends at y 30, so the two do not overlap.
        ASSERT_TRUE(pConcrete->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 40, 300, 70), &site, 2));
        auto* pPopup = new ClickedControl;
        // Made with new and not through AddByType, so its type has to be set by hand. It is given
        // no command id, which is what makes it answer as a menu.
        pPopup->SetType(ktkControlPopup);
        pConcrete->GetControls()->AddControl(pPopup);
        pPopup->SetRect(CRect(4, 4, 50, 26));
        pConcrete->GetControls()->AddByType(ktkControlButton, 101)->SetRect(CRect(54, 4, 100, 26));
        const auto hitAt = [&](CPoint point) {
            pConcrete->ClientToScreen(&point);
            return pConcrete->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
        };
        // Sends the press that follows an HTMENU answer, a non-client one, whatever the bar would
        // answer at the moment.
        const auto clickAt = [&](CPoint point) {
            pConcrete->ClientToScreen(&point);
            pConcrete->SendMessage(WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(point.x, point.y));
        };

        site.m_bHelpMode = TRUE;
        EXPECT_EQ(hitAt(CPoint(10, 10)), HTMENU);
        EXPECT_EQ(hitAt(CPoint(60, 10)), HTCLIENT);
        clickAt(CPoint(10, 10));
        // In help mode the non-client press reaches the control as a click. With the mode off the
        // same message must not, so the count stays at 1.
        EXPECT_EQ(pPopup->m_nClicks, 1);
        site.m_bHelpMode = FALSE;
        clickAt(CPoint(10, 10));
        EXPECT_EQ(pPopup->m_nClicks, 1);
        pConcrete->InternalRelease();
    }
}

TEST_F(HelpModeTest, ATrackingBarLeavesTheKeysToTheFrameInHelpMode)
{
    site.m_bHelpMode = TRUE;
    // The answer 2 belongs to help mode: the same key on the same bar answers something else once
    // the flag is off.
    EXPECT_EQ(pBar->OnHookKeyDown(VK_DOWN, 0), 2);
    site.m_bHelpMode = FALSE;
    EXPECT_NE(pBar->OnHookKeyDown(VK_DOWN, 0), 2);
}

} // namespace
