// Bars with windows: painting through the animation object, delayed
// redraws, the hot-tracked selection with its hover timer and status
// texts, and the cross-fade of a redrawn control.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CStringPrinter.h"
#include "bar_site_fixture.h"
#include "framework/Wnd.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"

namespace {

// The three colours differ, so a single pixel tells which part of the look painted it.
constexpr COLORREF kFill = RGB(200, 190, 180);
constexpr COLORREF kSeparator = RGB(90, 30, 160);
constexpr COLORREF kCaption = RGB(30, 120, 140);

// The test look, filling the bar with one colour and drawing separators as
// a strip left of their control.
class FillLook : public TestLook {
public:
    // The colour is read at each paint. A test that changes m_clrFill can therefore tell a fresh
    // paint from an image kept from before.
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override
    {
        CRect rc;
        pBar->GetClientRect(&rc);
        pDC->FillSolidRect(rc, m_clrFill);
    }
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar*, CKTKControl* pControl, BOOL bDraw) override
    {
        // Without bDraw or without a control only the size is wanted. The strip is 4 wide and ends
        // where the control begins: for a control at x 104 it covers 100 to 103.
        if (bDraw && pControl) {
            const CRect rc = pControl->GetRect();
            pDC->FillSolidRect(rc.left - 4, rc.top, 4, rc.Height(), kSeparator);
        }
        return CSize(6, 6);
    }
    COLORREF m_clrFill = kFill;
};

// A bar that counts as visible while its window is.
class WindowBar : public CKTKCommandBar {
public:
    using CKTKCommandBar::CKTKCommandBar;
    // Without a window, before Create and after DestroyWindow, the answer is FALSE and
    // IsWindowVisible is not reached.
    BOOL IsBarVisible() const override { return m_hWnd && IsWindowVisible(); }
};

// A site that records what the bars send it.
class RecordingSite : public CWnd {
public:
    // strText is filled for WM_SETMESSAGESTRING alone, whose lParam points to the text. The text
    // is copied, so it can be compared after the message has been handled.
    struct Message {
        UINT message;
        WPARAM wParam;
        CString strText;
    };
    std::vector<Message> m_messages;
    // Runs when the site hears that a control was selected.
    std::function<void(CKTKControl*)> m_onSelected;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING)
            m_messages.push_back({message, wParam, reinterpret_cast<LPCTSTR>(lParam)});
        else if (message == WM_POPMESSAGESTRING || message == WM_KTK_CONTROLSELECTED)
            m_messages.push_back({message, wParam, CString()});
        // The message is recorded before the callback runs, so the order in m_messages stays true
        // even when the callback changes the bar. A wParam of 0 reports that the selection went;
        // there is no control to pass on then.
        if (message == WM_KTK_CONTROLSELECTED && wParam && m_onSelected)
            m_onSelected(reinterpret_cast<CKTKControl*>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class BarWindowTest : public testing::Test {
protected:
    BarWindowTest()
    {
        // The site has to be open first, because the bar is created as its child.
        OpenSite(look, commandBars, site);
        // The client area is 200 by 30, which is the full update rectangle the redraw tests
        // expect.
        bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40), &site, 1);
        const wchar_t* captions[] = {L"Open", L"Save", L"Print"};
        for (int i = 0; i < 3; i++) {
            // The ids are 100, 101 and 102. The help tests expect these numbers for a control
            // without a help id of its own.
            CKTKControl* pControl = bar.GetControls()->AddByType(ktkControlButton, 100 + i);
            pControl->SetCaption(captions[i]);
            pControl->SetDescription(CString(L"About ") + captions[i]);
            // The controls span x 4 to 50, 54 to 100 and 104 to 150. The gaps of 4 leave room for
            // the separator strips, and everything right of 150 is free bar.
            pControl->SetRect(CRect(4 + 50 * i, 4, 50 + 50 * i, 26));
        }
        // The first paint is done here, so the tests start with nothing left to repaint.
        bar.UpdateWindow();
    }
    // The child window goes before its parent, while the look and the collection still exist.
    ~BarWindowTest() override
    {
        bar.DestroyWindow();
        site.DestroyWindow();
    }

    // Reads the screen in the bar's client coordinates. Any pending paint is carried out first,
    // which also empties the update region, so a test has to ask UpdateRect before it calls this.
    COLORREF Pixel(CPoint point)
    {
        bar.UpdateWindow();
        HDC hDC = ::GetDC(bar.m_hWnd);
        const COLORREF color = ::GetPixel(hDC, point.x, point.y);
        ::ReleaseDC(bar.m_hWnd, hDC);
        return color;
    }
    // Two pixels in from the corner: for control 1 at (54, 4) this is (56, 6).
    CPoint Inside(int nIndex) const { return bar.GetControls()->GetAt(nIndex)->GetRect().TopLeft() + CPoint(2, 2); }
    // Asking stops the timer, so a second call in a row answers FALSE.
    BOOL HoverTimerRunning() { return bar.KillTimer(CKTKCommandBar::kHoverTimer); }
    // The bounding rectangle of what waits to be painted, empty when nothing does. Asking neither
    // erases nor validates it.
    CRect UpdateRect() const
    {
        CRect rc;
        ::GetUpdateRect(bar.m_hWnd, &rc, FALSE);
        return rc;
    }

    // Members are destroyed in reverse order, so the bar goes before the collection it was given
    // and the look goes last.
    FillLook look;
    CKTKCommandBarsCollection commandBars;
    RecordingSite site;
    WindowBar bar{ktkBarTypeNormal, &commandBars};
};

TEST_F(BarWindowTest, APostedMoveMakesTheControlUnderThePointerHot)
{
    // The last pixel of the client area, so the fill is known to reach the far corner.
    EXPECT_EQ(Pixel(CPoint(199, 29)), kFill);
    EXPECT_EQ(Pixel(Inside(1)), kFill);

    bar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Inside(1).x, Inside(1).y));
    PumpSiteMessages();
    EXPECT_EQ(bar.GetSelected(), 1);
    // The bar keeps an index and the control a state: here the index is 1 because of the control,
    // and the state is 1 because the mouse selected it.
    EXPECT_EQ(bar.GetControls()->GetAt(1)->GetSelected(), 1);
    EXPECT_EQ(Pixel(Inside(1)), TestLook::kRectangle);
    EXPECT_EQ(Pixel(Inside(0)), kFill);

    // Off every control the selection goes and the control is plain again.
    bar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(190, 28));
    PumpSiteMessages();
    EXPECT_EQ(bar.GetSelected(), -1);
    EXPECT_EQ(bar.GetControls()->GetAt(1)->GetSelected(), 0);
    EXPECT_EQ(Pixel(Inside(1)), kFill);
}

TEST_F(BarWindowTest, GroupsGetSeparatorsAndAFloatingBarItsCaption)
{
    // Controls at 4, 54 and 104; no separator before the first one drawn.
    bar.GetControls()->GetAt(0)->SetBeginGroup(TRUE);
    bar.GetControls()->GetAt(2)->SetBeginGroup(TRUE);
    bar.Invalidate();
    // The strips would cover x 0 to 3, 50 to 53 and 100 to 103, and the samples at 2, 52 and 102
    // fall inside them. Control 0 begins a group but is drawn first, and control 1 begins none.
    EXPECT_EQ(Pixel(CPoint(2, 10)), kFill);
    EXPECT_EQ(Pixel(CPoint(52, 10)), kFill);
    EXPECT_EQ(Pixel(CPoint(102, 10)), kSeparator);

    look.m_clrFloatingCaption.SetStandardValue(kCaption);
    bar.SetTitle(L"Tools");
    const struct {
        KTKBarPosition position;
        COLORREF caption;
    } cases[] = {{ktkBarFloating, kCaption}, {ktkBarTop, kFill}};
    // The docked case follows the floating one on the same bar, so it also shows that the caption
    // goes away again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        bar.SetPosition(c.position);
        bar.Invalidate();
        // Right of the controls and of the caption's text.
        EXPECT_EQ(Pixel(CPoint(190, 5)), c.caption);
    }
}

TEST_F(BarWindowTest, OnlyAMouseSelectionArmsTheHoverTimer)
{
    // The selection mode is not the state the control gets: mode 0 gives state 1, mode 1 gives 2
    // and mode 3 gives 3.
    const struct {
        int nMode;
        int nControlState;
        BOOL bTimer;
    } cases[] = {
        {0, 1, TRUE},
        {1, 2, FALSE},
        {3, 3, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMode);
        // Control 2 is still selected from the case before. Without the reset, selecting it again
        // would not be the fresh change that is answered with TRUE.
        bar.SetSelected(-1, 0);
        HoverTimerRunning();
        EXPECT_TRUE(bar.SetSelected(2, c.nMode));
        EXPECT_EQ(bar.GetControls()->GetAt(2)->GetSelected(), c.nControlState);
        EXPECT_EQ(HoverTimerRunning(), c.bTimer);
    }
    // Clearing the selection stops a running hover timer.
    bar.SetSelected(-1, 0);
    bar.SetSelected(0, 0);
    bar.SetSelected(-1, 0);
    EXPECT_FALSE(HoverTimerRunning());
    // Nothing is selected any more, so clearing again changes nothing and answers FALSE.
    EXPECT_FALSE(bar.SetSelected(-1, 0));
}

TEST_F(BarWindowTest, SelectionTellsTheSiteAndTheStatusBar)
{
    const struct {
        // With descriptions on there are four messages: selected, text set, deselected, text
        // popped. With them off only the two about the selection remain.
        BOOL bDescriptions;
        size_t nMessages;
    } cases[] = {{TRUE, 4}, {FALSE, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bDescriptions);
        commandBars.GetCommandBarsOptions()->bShowControlDescriptions = c.bDescriptions;
        site.m_messages.clear();
        bar.SetSelected(1, 0);
        bar.SetSelected(-1, 0);
        // An ASSERT, because the lines below index into the list.
        ASSERT_EQ(site.m_messages.size(), c.nMessages);
        EXPECT_EQ(site.m_messages[0].message, WM_KTK_CONTROLSELECTED);
        EXPECT_EQ(site.m_messages[0].wParam, reinterpret_cast<WPARAM>(bar.GetControls()->GetAt(1)));
        // With descriptions on, the status text of the selection lies in between and moves the
        // deselection from index 1 to 2.
        const auto& deselected = site.m_messages[c.bDescriptions ? 2 : 1];
        EXPECT_EQ(deselected.message, WM_KTK_CONTROLSELECTED);
        EXPECT_EQ(deselected.wParam, 0u);
        if (c.bDescriptions) {
            EXPECT_EQ(site.m_messages[1].message, static_cast<UINT>(WM_SETMESSAGESTRING));
            EXPECT_EQ(site.m_messages[1].strText, L"About Save");
            EXPECT_EQ(site.m_messages[3].message, static_cast<UINT>(WM_POPMESSAGESTRING));
            EXPECT_EQ(site.m_messages[3].wParam, static_cast<WPARAM>(AFX_IDS_IDLEMESSAGE));
        }
    }
}

TEST_F(BarWindowTest, TheSelectedControlsHelpIdBecomesTheCollections)
{
    bar.GetControls()->GetAt(1)->SetHelpId(77);
    // Control 1 gives the 77 set above, control 2 falls back to its command id 102, and no
    // selection gives 0.
    const struct {
        int nIndex;
        int nHelpId;
    } cases[] = {{1, 77}, {2, 102}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nIndex);
        bar.SetSelected(c.nIndex, 0);
        EXPECT_EQ(commandBars.GetHelpId(), c.nHelpId);
    }
}

// The site told of the selection may change the control or take it off
// the bar: the status bar and F1 follow the control as the site left it.
TEST_F(BarWindowTest, TheStatusBarAndHelpFollowTheControlAsTheSiteLeftIt)
{
    struct Case {
        const char* name;
        std::function<void(CKTKControl*)> onSelected;
        // The status texts shown; none when the control went.
        std::vector<CString> texts;
        int nHelpId;
    };
    // The case that removes the control has to stay last: after it GetAt(1) would be the Print
    // button, and the other cases need Save.
    const Case cases[] = {
        {"nothing changed", [](CKTKControl*) {}, {L"About Save"}, 101},
        {"its description changed", [](CKTKControl* pControl) { pControl->SetDescription(L"Saves now"); },
         {L"Saves now"}, 101},
        {"its help id changed", [](CKTKControl* pControl) { pControl->SetHelpId(55); }, {L"About Save"}, 55},
        {"taken off the bar", [this](CKTKControl* pControl) { bar.GetControls()->Remove(pControl); }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is cleared and the control restored before the messages are, so nothing of
        // this preparation counts for the case.
        bar.SetSelected(-1, 0);
        CKTKControl* pSave = bar.GetControls()->GetAt(1);
        pSave->SetDescription(L"About Save");
        // A help id of 0 means none, so the first two cases expect the command id 101.
        pSave->SetHelpId(0);
        site.m_messages.clear();
        site.m_onSelected = c.onSelected;
        // The callback runs inside this call. The bar may therefore use the control for the status
        // text and the help id only after checking that it is still there.
        bar.SetSelected(1, 0);
        site.m_onSelected = nullptr;
        std::vector<CString> texts;
        for (const auto& m : site.m_messages)
            if (m.message == WM_SETMESSAGESTRING)
                texts.push_back(m.strText);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(commandBars.GetHelpId(), c.nHelpId);
    }
}

TEST_F(BarWindowTest, ADelayedRedrawOnlyMarksTheBar)
{
    bar.BeginDelayRedraw();
    bar.Redraw();
    // The redraw is only remembered as a flag; no part of the window has become invalid.
    EXPECT_TRUE(bar.GetLayoutFlags() & ktkBarRedrawPending);
    EXPECT_TRUE(UpdateRect().IsRectEmpty());
    bar.EndDelayRedraw();

    bar.Redraw();
    EXPECT_FALSE(bar.GetLayoutFlags() & ktkBarRedrawPending);
    EXPECT_EQ(UpdateRect(), CRect(0, 0, 200, 30));

    // Without animation a part is invalidated and repainted through a buffer.
    bar.UpdateWindow();
    const CRect rc(5, 5, 20, 20);
    // TRUE asks for a fade, but with animation off none is started and the rectangle simply waits
    // for the next paint.
    bar.Redraw(&rc, TRUE);
    EXPECT_EQ(UpdateRect(), rc);
    EXPECT_EQ(Pixel(CPoint(6, 6)), kFill);
    EXPECT_EQ(bar.GetAnimation()->GetAnimationCount(), 0);
}

TEST_F(BarWindowTest, SwitchingAnimationRedrawsResettingLaysOutAgain)
{
    for (BOOL bEnable : {TRUE, FALSE}) {
        SCOPED_TRACE(bEnable);
        // Paints what the last pass left, so the rectangle found below can only come from
        // EnableAnimation.
        bar.UpdateWindow();
        bar.EnableAnimation(bEnable);
        EXPECT_EQ(bar.IsAnimationEnabled(), bEnable);
        EXPECT_EQ(UpdateRect(), CRect(0, 0, 200, 30));
    }
    bar.SetSelected(1, 0);
    // Resetting drops the selection at once, but the layout is only marked as pending.
    bar.ResetState();
    EXPECT_EQ(bar.GetSelected(), -1);
    EXPECT_TRUE(bar.GetLayoutFlags() & ktkBarLayoutPending);
}

TEST_F(BarWindowTest, AnAnimationKindPaintsThroughTheCacheWithAnimationOff)
{
    constexpr COLORREF kNewFill = RGB(20, 40, 60);
    struct Case {
        // Kind 0 keeps no image, so the changed fill colour shows at the next paint. Kinds 1 and 2
        // paint from the image kept by the last Redraw and still show the old colour.
        int nType;
        COLORREF expected;
    } cases[] = {{0, kNewFill}, {1, kFill}, {2, kFill}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        look.m_clrFill = kFill;
        bar.SetAnimationType(c.nType);
        EXPECT_EQ(bar.GetAnimationType(), c.nType);
        // Renews the kept image with kFill before the colour is changed behind its back.
        bar.Redraw();
        EXPECT_EQ(Pixel(CPoint(2, 2)), kFill);
        // Uncovered without a redraw: the cached image comes back.
        look.m_clrFill = kNewFill;
        bar.Invalidate(FALSE);
        EXPECT_EQ(Pixel(CPoint(2, 2)), c.expected);
        EXPECT_FALSE(bar.IsAnimationEnabled());
    }
}

// No fade image of such a size exists, and none is made: the part shows at
// the next paint.
TEST_F(BarWindowTest, ARedrawOfAnEmptyOrInvertedRectangleFadesNothingAndShowsLater)
{
    bar.GetAnimation()->SetAnimationEnabled(TRUE);
    // A swapped rectangle is put in order for the update: left 40 and right 10 become 10 to 40.
    // One without height leaves nothing to repaint.
    const struct {
        const char* name;
        CRect rc;
        CRect rcUpdate;
    } cases[] = {
        {"left and right swapped", CRect(40, 5, 10, 20), CRect(10, 5, 40, 20)},
        {"top and bottom swapped", CRect(10, 20, 40, 5), CRect(10, 5, 40, 20)},
        {"no height", CRect(10, 5, 40, 5), CRect(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A full redraw and paint empty the update region, so the previous case's rectangle does
        // not mix with this one.
        bar.Redraw();
        bar.UpdateWindow();
        bar.Redraw(&c.rc, TRUE);
        EXPECT_EQ(bar.GetAnimation()->GetAnimationCount(), 0);
        EXPECT_EQ(UpdateRect(), c.rcUpdate);
    }
}

TEST_F(BarWindowTest, AFadeEndsOnTheNewImageAndStopsItsTimer)
{
    bar.GetAnimation()->SetAnimationEnabled(TRUE);
    bar.Redraw();
    bar.UpdateWindow();
    // A control drawn selected at once fades back when left.
    bar.SetSelected(0, 0);
    // The selected look has to be painted before the control is left, since the fade starts from
    // that image.
    bar.UpdateWindow();
    CKTKCommandBarAnimation* pAnimation = bar.GetAnimation();
    ASSERT_EQ(pAnimation->GetAnimationCount(), 0);
    EXPECT_EQ(Pixel(Inside(0)), TestLook::kRectangle);
    // Selecting started no fade, but leaving starts one, from the selected look to the plain fill.
    bar.SetSelected(-1);
    ASSERT_EQ(pAnimation->GetAnimationCount(), 1);
    // The first step is already a mixture, so the pixel matches neither end of the fade.
    const COLORREF first = Pixel(Inside(0));
    EXPECT_NE(first, kFill);
    EXPECT_NE(first, TestLook::kRectangle);

    int nTicks = 0;
    // The steps are driven by hand instead of waiting for the timer. The bound of 10 ends the loop
    // if a fade never finishes.
    while (pAnimation->GetAnimationCount() > 0 && nTicks < 10) {
        pAnimation->OnAnimationTimer();
        nTicks++;
    }
    EXPECT_LE(nTicks, CKTKCommandBarAnimation::kLastStep);
    EXPECT_EQ(Pixel(Inside(0)), kFill);
    // KillTimer fails because the last step has already stopped the timer.
    EXPECT_FALSE(bar.KillTimer(CKTKCommandBarAnimation::kTimerId));
}

TEST_F(BarWindowTest, ADirectRedrawKeepsARunningFadeOffItsPart)
{
    bar.GetAnimation()->SetAnimationEnabled(TRUE);
    bar.Redraw();
    bar.UpdateWindow();
    bar.SetSelected(0, 0);
    bar.UpdateWindow();
    bar.SetSelected(-1);
    CKTKCommandBarAnimation* pAnimation = bar.GetAnimation();
    ASSERT_EQ(pAnimation->GetAnimationCount(), 1);

    // The control turns selected again on its left half only, drawn at
    // once.
    CKTKControl* pControl = bar.GetControls()->GetAt(0);
    pControl->SetSelected(1);
    CRect rcLeft = pControl->GetRect();
    // The part runs from x 4 to 14. Inside(0) at x 6 lies within it, and the sample 30 further
    // right, at x 36, is still left to the fade.
    rcLeft.right = rcLeft.left + 10;
    bar.Redraw(&rcLeft, FALSE);
    EXPECT_EQ(Pixel(Inside(0)), TestLook::kRectangle);
    EXPECT_EQ(pAnimation->GetAnimationCount(), 1);

    // The next step may repaint only what the direct redraw did not touch; otherwise the old fade
    // would cover the newly selected look.
    pAnimation->OnAnimationTimer();
    EXPECT_EQ(Pixel(Inside(0)), TestLook::kRectangle);
    const COLORREF right = Pixel(Inside(0) + CPoint(30, 0));
    EXPECT_NE(right, kFill);
    EXPECT_NE(right, TestLook::kRectangle);

    // A redraw covering the whole fade replaces it.
    const CRect rcControl = pControl->GetRect();
    // Nothing of the fade is left outside this rectangle, so it is dropped and not just cut down.
    bar.Redraw(&rcControl, FALSE);
    EXPECT_EQ(pAnimation->GetAnimationCount(), 0);
}

}  // namespace
