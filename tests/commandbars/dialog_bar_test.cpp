// Dialog bars on a site: sizes kept apart for docked and floating, the
// minimum size, the caption row's controls, the drop-down only with
// something to drop down, the active state that follows the focus, and
// which border each point of the window resizes.

#include <gtest/gtest.h>

#include "bar_site_fixture.h"
#include "canvas.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

// The test look's caption row of dialog bars.
constexpr int kCaptionWidth = TestLook::kDialogCaptionWidth;
constexpr int kCaptionHeight = TestLook::kDialogCaptionHeight;

// Each test gets a fresh fixture object, so sizes, flags and captions don't carry over between
// tests. Within a test that loops over cases, one bar serves every pass and keeps what the
// previous pass left.
class DialogBarTest : public BarSiteTest {
protected:
    DialogBarTest() { dialogBar.SetTitle(L"Properties"); }
    // The popup stops tracking before its window goes, and the bar's window goes last. This body
    // runs before the base fixture is torn down, so the site and the collection still exist here.
    ~DialogBarTest() override
    {
        dialogBar.GetCaptionPopupBar()->SetTrackingMode(FALSE);
        dialogBar.GetCaptionPopupBar()->DestroyWindow();
        dialogBar.DestroyWindow();
    }

    // A floating window at (100, 100) sized by the floating layout.
    void Float()
    {
        dialogBar.SetPosition(ktkBarFloating);
        dialogBar.CreateBarWindow(&site, TRUE);
        // The 10 x 10 size is a placeholder. RepositionBar replaces it with the layout's size, so
        // a new bar with a 200 x 200 client area becomes 206 wide, while the corner stays at (100,
        // 100).
        dialogBar.MoveWindow(100, 100, 10, 10);
        dialogBar.RepositionBar();
    }
    // A child of the site at (0, 0) sized by the docked layout.
    void Dock(KTKBarPosition position, DWORD dwMode = LM_HORZ | LM_HORZDOCK)
    {
        dialogBar.SetPosition(position);
        dialogBar.CreateBarWindow(&site, FALSE);
        // LM_COMMIT is added to whatever mode the caller passes, and the row length offered is
        // 1000. A caller that includes LM_STRETCH therefore gets a window 1000 wide.
        const CSize sz = dialogBar.CalcDockingLayout(1000, dwMode | LM_COMMIT);
        dialogBar.MoveWindow(0, 0, sz.cx, sz.cy);
    }
    CRect WindowRect() const
    {
        CRect rc;
        dialogBar.GetWindowRect(&rc);
        return rc;
    }
    CKTKControl* Control(int nId) const { return dialogBar.GetControls()->FindControl(nId); }
    CKTKDialogBar::CControlCaptionPopup* Caption() const
    {
        // The cast is unchecked, so the id must belong to the caption control. If the control
        // isn't found, the null pointer passes through, which is why tests can assert on the
        // result.
        return static_cast<CKTKDialogBar::CControlCaptionPopup*>(Control(CKTKDialogBar::kCaptionPopupId));
    }

    // Built from the base fixture's collection, which is constructed before this member and
    // destroyed after it.
    CKTKDialogBar dialogBar{&commandBars};
};

TEST_F(DialogBarTest, DockedAndFloatingClientSizesAreKeptApart)
{
    // Margins 3 on each side, the caption row above the client area.
    const int nExtraWidth = 6;
    const int nExtraHeight = 6 + kCaptionHeight;
    Float();
    EXPECT_EQ(WindowRect().Size(), CSize(200 + nExtraWidth, 200 + nExtraHeight));

    // The four numbers are window edges, not a client size: 250 - 100 = 150 wide and 230 - 100 =
    // 130 high. The stored client size is that less the margins and the caption row, and the
    // docked size stays 200 x 200.
    dialogBar.ResizeClientTo(100, 100, 250, 230, HTBOTTOMRIGHT);
    EXPECT_EQ(WindowRect(), CRect(100, 100, 250, 230));
    EXPECT_EQ(dialogBar.GetFloatingClientSize(), CSize(150 - nExtraWidth, 130 - nExtraHeight));
    EXPECT_EQ(dialogBar.GetDockingClientSize(), CSize(200, 200));

    // Docked, a side border changes the width and any other the height.
    dialogBar.SetPosition(ktkBarTop);
    // The rectangle is 300 wide, but HTBOTTOM takes just the height from it, so the stored width
    // stays 200. The next call passes the same rectangle with HTRIGHT, which then sets the width
    // to 300 - 6 = 294 and keeps the height.
    dialogBar.ResizeClientTo(0, 0, 300, 400, HTBOTTOM);
    EXPECT_EQ(dialogBar.GetDockingClientSize(), CSize(200, 400 - nExtraHeight));
    dialogBar.ResizeClientTo(0, 0, 300, 400, HTRIGHT);
    EXPECT_EQ(dialogBar.GetDockingClientSize(), CSize(300 - nExtraWidth, 400 - nExtraHeight));
    EXPECT_EQ(dialogBar.CalcDockingLayout(1000, LM_HORZ | LM_HORZDOCK), CSize(300, 400));

    // Floating again: the last floating size comes back.
    EXPECT_EQ(dialogBar.GetFloatingClientSize(), CSize(150 - nExtraWidth, 130 - nExtraHeight));
    // LM_MRUWIDTH asks for the remembered floating size, and the result is the full window of 150
    // x 130 with margins and caption row added back. The position is still ktkBarTop at this
    // point, so the answer doesn't depend on floating the bar again.
    EXPECT_EQ(dialogBar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), CSize(150, 130));
}

TEST_F(DialogBarTest, AStretchBelowTheMinimumSizeIsRefused)
{
    // The limit of 50 applies to the window's size, not the client area's: a 50 x 50 window is
    // accepted although its client width is just 44. Falling short in one direction is enough for
    // a refusal.
    struct Case {
        const char* name;
        CRect rc;
        bool bAccepted;
    } cases[] = {
        {"49 wide", {100, 100, 149, 200}, false},
        {"49 high", {100, 100, 200, 149}, false},
        {"50 x 50", {100, 100, 150, 150}, true},
    };
    for (const Case& c : cases) {
        Float();
        // Every case starts from a known 200 x 200 window that differs from each case's rectangle,
        // so a window equal to that rectangle afterwards can only mean the stretch was accepted.
        dialogBar.ResizeClientTo(100, 100, 300, 300, HTBOTTOMRIGHT);
        const CSize szClient = dialogBar.GetFloatingClientSize();
        dialogBar.ResizeClientTo(c.rc.left, c.rc.top, c.rc.right, c.rc.bottom, HTBOTTOMRIGHT);
        EXPECT_EQ(WindowRect() == c.rc, c.bAccepted) << c.name;
        // The window and the stored client size must agree: an accepted stretch changes both and a
        // refused one leaves both alone.
        EXPECT_EQ(dialogBar.GetFloatingClientSize() == szClient, !c.bAccepted) << c.name;
        if (!c.bAccepted) {
            EXPECT_EQ(WindowRect(), CRect(100, 100, 300, 300)) << c.name;
        }
    }
}

TEST_F(DialogBarTest, TheCaptionRowEndsAtTheCloseButtonOrAtTheMargin)
{
    // The window is 206 wide, 200 of client area plus two margins of 3. With the 16 wide close
    // button the caption ends at 206 - 3 - 16 = 187, without it at 203. An empty caption shows the
    // bar's title. The third case repeats the first to prove that both the button and the title
    // come back, so the order of the cases matters.
    struct Case {
        const char* name;
        BOOL bCloseable;
        const wchar_t* caption;
        int nCaptionRight;
        const wchar_t* shown;
    } cases[] = {
        {"closeable", TRUE, L"", 206 - 3 - 16, L"Properties"},
        {"not closeable", FALSE, L"Layers", 206 - 3, L"Layers"},
        {"closeable again", TRUE, L"", 206 - 3 - 16, L"Properties"},
    };
    for (const Case& c : cases) {
        dialogBar.SetCloseable(c.bCloseable);
        dialogBar.SetCaption(c.caption);
        // No window is created in this test; the committed layout alone places the controls whose
        // rectangles are read below.
        const CSize sz = dialogBar.CalcDynamicLayout(-1, LM_HORZ | LM_COMMIT);
        ASSERT_EQ(sz.cx, 206) << c.name;
        // Both are 16 high, centred in the caption row below the top margin.
        const int nTop = 3 - 8 + kCaptionHeight / 2;
        EXPECT_EQ(Caption()->GetRect(), CRect(3 + kCaptionWidth, nTop, c.nCaptionRight, nTop + 16))
            << c.name;
        EXPECT_EQ(Caption()->GetCaption(), CString(c.shown)) << c.name;
        // The close button stays among the controls when the bar isn't closeable and is merely
        // hidden, so it must be found in every case.
        CKTKControl* pHide = Control(CKTKToolBar::kHideButtonId);
        ASSERT_NE(pHide, nullptr) << c.name;
        EXPECT_EQ(pHide->IsVisible(), c.bCloseable) << c.name;
        if (c.bCloseable) {
            EXPECT_EQ(pHide->GetRect(), CRect(206 - 3 - 16, nTop, 206 - 3, nTop + 16)) << c.name;
        }
        EXPECT_EQ(dialogBar.GetCaptionBottom(), 3 + kCaptionHeight) << c.name;
    }
}

TEST_F(DialogBarTest, WithoutTheCaptionRowOnlyTheMarginsAreAdded)
{
    dialogBar.ShowCaption(FALSE);
    EXPECT_EQ(dialogBar.CalcDynamicLayout(-1, LM_HORZ), CSize(206, 206));
    // Without the row the caption bottom is 0, not the top margin of 3.
    EXPECT_EQ(dialogBar.GetCaptionBottom(), 0);
    EXPECT_EQ(dialogBar.GetClientMargins(), CRect(3, 3, 3, 3));
    // Stretched along a row of 500.
    EXPECT_EQ(dialogBar.CalcDockingLayout(500, LM_HORZ | LM_HORZDOCK | LM_STRETCH), CSize(500, 206));
    // LM_STRETCH gives the row's length to the width in a horizontal dock and to the height in a
    // vertical one; the other side keeps its 206.
    EXPECT_EQ(dialogBar.CalcDockingLayout(500, LM_VERTDOCK | LM_STRETCH), CSize(206, 500));
}

// The arrow needs both an enabled popup and a control inside it. The test goes through neither
// control, control but disabled, and both, calling RepositionBar after each change before it reads
// HasDropDown.
TEST_F(DialogBarTest, TheCaptionDropsDownOnlyWhatItsPopupHolds)
{
    Float();
    CKTKPopupBar* pPopup = dialogBar.GetCaptionPopupBar();

    // Nothing to drop down: no arrow, and a click opens nothing.
    dialogBar.RepositionBar();
    ASSERT_NE(Caption(), nullptr);
    EXPECT_FALSE(Caption()->HasDropDown());
    // The call reports TRUE even though nothing opens, so the missing popup window is the real
    // evidence.
    EXPECT_TRUE(Caption()->OnSetPopup(TRUE));
    EXPECT_EQ(pPopup->m_hWnd, nullptr);

    dialogBar.EnableCaptionPopup(FALSE);
    pPopup->GetControls()->AddByType(ktkControlButton, 500)->SetCaption(L"Dock");
    dialogBar.RepositionBar();
    EXPECT_FALSE(Caption()->HasDropDown());

    // The popup drops below the caption, right-aligned with it.
    dialogBar.EnableCaptionPopup(TRUE);
    dialogBar.RepositionBar();
    EXPECT_TRUE(Caption()->HasDropDown());
    ASSERT_TRUE(Caption()->OnSetPopup(TRUE));
    ASSERT_NE(pPopup->m_hWnd, nullptr);
    CRect rcCaption = Caption()->GetRect();
    // The caption's rectangle is in the bar's client coordinates and the popup's is in screen
    // coordinates, so one has to be converted before they are compared.
    dialogBar.ClientToScreen(&rcCaption);
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    EXPECT_EQ(rcPopup.right, rcCaption.right);
    EXPECT_EQ(rcPopup.top, rcCaption.bottom);
    Caption()->OnSetPopup(FALSE);
    EXPECT_FALSE(pPopup->IsBarVisible());
}

TEST_F(DialogBarTest, AClonesCaptionDropsDownItsOwnPopup)
{
    dialogBar.CalcDynamicLayout(-1, LM_HORZ | LM_COMMIT);
    auto* pClone = static_cast<CKTKDialogBar*>(dialogBar.Clone());
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CKTKDialogBar)));
    pClone->CalcDynamicLayout(-1, LM_HORZ | LM_COMMIT);
    CKTKControl* pCaption = pClone->GetControls()->FindControl(CKTKDialogBar::kCaptionPopupId);
    ASSERT_NE(pCaption, nullptr);
    // A popup control's command bar is the one it drops down. If the clone's caption still pointed
    // at the original's popup, the two bars would share one menu.
    EXPECT_EQ(pCaption->GetCommandBar(), pClone->GetCaptionPopupBar());
    // The clone is reference counted, so it is released rather than deleted.
    pClone->InternalRelease();
}

TEST_F(DialogBarTest, TheArrowIsDrawnOnlyWithTheDropDown)
{
    for (BOOL bDropDown : {FALSE, TRUE}) {
        Float();
        dialogBar.RepositionBar();
        // The drop-down is forced after RepositionBar because that call works it out again from
        // the popup, which is empty here, and would undo a value set earlier.
        Caption()->SetDropDown(bDropDown);
        const CRect rc = Caption()->GetRect();
        Canvas canvas(rc.right + 2, rc.bottom + 2, RGB(255, 255, 255));
        Caption()->Draw(&canvas.Dc());
        // The triangle's middle, 9 left of the right edge.
        const COLORREF clr = canvas.At(rc.right - 9, rc.CenterPoint().y);
        EXPECT_EQ(clr == TestLook::kRectangleText, bDropDown == TRUE) << bDropDown;
    }
}

TEST_F(DialogBarTest, TheBarIsActiveWhileTheFocusIsInside)
{
    Float();
    CWnd panel;
    panel.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &dialogBar, 1);
    CWnd edit;
    edit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &panel, 2);
    dialogBar.SetChildWindow(panel.m_hWnd);
    // A window the hosted panel owns, outside the bar.
    CWnd owned;
    // WS_POPUP makes this an owned window rather than a child, so a plain parent and child check
    // from the bar would miss it.
    owned.CreateEx(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, CRect(400, 400, 450, 420), &panel, 0);
    CWnd outside;
    outside.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &site, 3);

    // A focus change to the site sits between the two active cases, so the second one has to turn
    // the state on again instead of inheriting it.
    struct Case {
        const char* name;
        CWnd* pFocus;
        BOOL bActive;
    } cases[] = {
        {"in the hosted window", &edit, TRUE},
        {"on the site", &outside, FALSE},
        {"in a window the hosted one owns", &owned, TRUE},
        {"on the site again", &outside, FALSE},
    };
    for (const Case& c : cases) {
        c.pFocus->SetFocus();
        ASSERT_EQ(::GetFocus(), c.pFocus->m_hWnd) << c.name;
        // The active state is brought up to date in the idle update, not at the moment the focus
        // moves, so it is read after this call.
        dialogBar.OnIdleUpdateCmdUI(TRUE, 0);
        EXPECT_EQ(dialogBar.IsActive(), c.bActive) << c.name;
    }
    owned.DestroyWindow();
    outside.DestroyWindow();
    // The panel is a local and is destroyed before the fixture's destructor runs, so the bar has
    // to let go of its handle first.
    dialogBar.SetChildWindow(nullptr);
}

TEST_F(DialogBarTest, TheHostedWindowFillsTheClientAreaLessTheMargins)
{
    Float();
    CWnd panel;
    panel.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &dialogBar, 1);
    // Hosting the window is enough to size it: the 10 x 10 panel fills the 200 x 200 client area
    // with no layout call in between.
    dialogBar.SetChildWindow(panel.m_hWnd);
    const int nTop = 3 + kCaptionHeight;
    CRect rc;
    panel.GetWindowRect(&rc);
    dialogBar.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(3, nTop, 3 + 200, nTop + 200));

    dialogBar.ResizeClientTo(100, 100, 300, 250, HTBOTTOMRIGHT);
    panel.GetWindowRect(&rc);
    dialogBar.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(3, nTop, 200 - 3, 150 - 3));

    // Only the caption strip belongs to the bar for the mouse manager.
    const CRect rcWindow = WindowRect();
    // The points are in screen coordinates. The strip's end is exclusive: the last row of pixels
    // above the client area counts as the bar, and the next one doesn't.
    EXPECT_EQ(dialogBar.HitTestBar(rcWindow.TopLeft() + CPoint(50, nTop - 1)), 1);
    EXPECT_EQ(dialogBar.HitTestBar(rcWindow.TopLeft() + CPoint(50, nTop)), 0);
    dialogBar.SetChildWindow(nullptr);
}

TEST_F(DialogBarTest, TheBordersThatResizeFollowThePosition)
{
    // Points relative to the window: corners and edges in the outer 3 px.
    enum Where { kTopLeft, kTop, kTopRight, kLeft, kInside, kRight, kBottomLeft, kBottom, kBottomRight };
    // The remainder by 3 picks the column and the quotient the row, so the enumerators must stay
    // in reading order. kBottomLeft is 6, which gives column 0 and row 2. Right and bottom lie
    // just outside a rectangle, hence the - 1.
    const auto pointAt = [](const CRect& rc, Where where) {
        const int x[] = {rc.left, rc.CenterPoint().x, rc.right - 1};
        const int y[] = {rc.top, rc.CenterPoint().y, rc.bottom - 1};
        return CPoint(x[where % 3], y[where / 3]);
    };
    // A docked bar resizes at the edge facing away from its dock side, and an unstretched one at
    // the top or left also at the far end of its length. Stretching takes that end away, because
    // the row then sets the length.
    struct Case {
        const char* name;
        KTKBarPosition position;
        BOOL bStretched;
        BOOL bResizable;
        Where where;
        LRESULT nExpected;
    } cases[] = {
        {"floating top-left", ktkBarFloating, FALSE, TRUE, kTopLeft, HTTOPLEFT},
        {"floating top", ktkBarFloating, FALSE, TRUE, kTop, HTTOP},
        {"floating top-right", ktkBarFloating, FALSE, TRUE, kTopRight, HTTOPRIGHT},
        {"floating left", ktkBarFloating, FALSE, TRUE, kLeft, HTLEFT},
        {"floating right", ktkBarFloating, FALSE, TRUE, kRight, HTRIGHT},
        {"floating bottom-left", ktkBarFloating, FALSE, TRUE, kBottomLeft, HTBOTTOMLEFT},
        {"floating bottom", ktkBarFloating, FALSE, TRUE, kBottom, HTBOTTOM},
        {"floating bottom-right", ktkBarFloating, FALSE, TRUE, kBottomRight, HTBOTTOMRIGHT},
        {"floating inside", ktkBarFloating, FALSE, TRUE, kInside, HTCLIENT},
        {"floating, not resizable", ktkBarFloating, FALSE, FALSE, kBottomRight, HTCLIENT},
        {"top: bottom edge", ktkBarTop, FALSE, TRUE, kBottom, HTBOTTOM},
        {"top: right edge", ktkBarTop, FALSE, TRUE, kRight, HTRIGHT},
        {"top: top edge", ktkBarTop, FALSE, TRUE, kTop, HTCLIENT},
        {"top: left edge", ktkBarTop, FALSE, TRUE, kLeft, HTCLIENT},
        {"stretched top: bottom edge", ktkBarTop, TRUE, TRUE, kBottom, HTBOTTOM},
        {"stretched top: right edge", ktkBarTop, TRUE, TRUE, kRight, HTCLIENT},
        {"bottom: top edge", ktkBarBottom, FALSE, TRUE, kTop, HTTOP},
        {"bottom: bottom edge", ktkBarBottom, FALSE, TRUE, kBottom, HTCLIENT},
        {"left: bottom edge", ktkBarLeft, FALSE, TRUE, kBottom, HTBOTTOM},
        {"stretched left: bottom edge", ktkBarLeft, TRUE, TRUE, kBottom, HTCLIENT},
        {"stretched left: right edge", ktkBarLeft, TRUE, TRUE, kRight, HTRIGHT},
        {"right: left edge", ktkBarRight, FALSE, TRUE, kLeft, HTLEFT},
        {"right: right edge", ktkBarRight, FALSE, TRUE, kRight, HTCLIENT},
    };
    for (const Case& c : cases) {
        dialogBar.DestroyWindow();
        // The second argument clears flags, so a stretched case doesn't leave its flag set for the
        // next one.
        dialogBar.SetFlags(c.bStretched ? ktkBarFlagStretched : 0, c.bStretched ? 0 : ktkBarFlagStretched);
        dialogBar.SetResizable(c.bResizable);
        if (c.position == ktkBarFloating)
            Float();
        else
            Dock(c.position);
        const CPoint pt = pointAt(WindowRect(), c.where);
        // WM_NCHITTEST carries screen coordinates, which is what WindowRect supplies for docked
        // bars too.
        EXPECT_EQ(dialogBar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), c.nExpected) << c.name;
    }
}

TEST_F(DialogBarTest, AStretchedTopBarTakesItsRowAndResizesOnlyInHeight)
{
    dialogBar.SetFlags(ktkBarFlagStretched);
    Dock(ktkBarTop, LM_HORZ | LM_HORZDOCK | LM_STRETCH);
    EXPECT_EQ(WindowRect().Width(), 1000);
    // HTBOTTOM stores just the height. The width of 1000 in the next layout comes from LM_STRETCH
    // and the row length, not from this rectangle.
    dialogBar.ResizeClientTo(0, 0, 1000, 300, HTBOTTOM);
    EXPECT_EQ(dialogBar.CalcDockingLayout(1000, LM_HORZ | LM_HORZDOCK | LM_STRETCH), CSize(1000, 300));
}

} // namespace
