// The tool bar's docked layout with its expand button, the measuring
// floor, the floating caption buttons and the chevron drawn while controls
// are hidden.

#include <gtest/gtest.h>

#include <vector>

#include "framework/Gdi.h"
#include "tool_bar_fixture.h"

namespace {

// With LM_COMMIT the layout is applied to the controls, so tests that read rectangles or hide
// flags afterwards need this set. The measuring set differs only in lacking it and serves tests
// that use just the returned size.
constexpr DWORD kDockedCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT | ktkLayoutHideWrapped;
constexpr DWORD kDockedMeasure = LM_HORZ | LM_HORZDOCK | ktkLayoutHideWrapped;

// Four captioned buttons, 200 to 203, on a bar that hides what does not fit instead of wrapping it
// into a second row.
class ToolBarLayoutTest : public ToolBarTest {
protected:
    ToolBarLayoutTest()
    {
        pBar->SetFlags(ktkBarFlagHideWrap);
        AddButtons(4);
    }
    // The committed width of all four buttons in one row.
    int FullWidth()
    {
        // The expand button is switched off so that its width is not counted, and the length of
        // 32000 leaves room for everything. Afterwards the button is allowed again, but the
        // controls keep this committed layout until the next one.
        pBar->ShowExpandButton(FALSE);
        const int cx = pBar->CalcDockingLayout(32000, kDockedCommit).cx;
        pBar->ShowExpandButton(TRUE);
        return cx;
    }
};

// A bar 30 pixels too short hides its last button with ktkHideWrap and shows the expand button
// instead. With the option for showing it always, the expand button is there even when everything
// fits, and adds its own width to the bar.
TEST_F(ToolBarLayoutTest, DockedBarHidesWhatDoesNotFitBehindTheExpandButton)
{
    const int nFull = FullWidth();
    struct Case {
        const char* name;
        BOOL bExpandAlways;
        // How much shorter than the full row the bar is asked to be; a negative number makes it
        // longer, here by just the room the expand button needs.
        int nLengthLess;
        BOOL bExpandShown;
        BOOL bLastShown;
        // The value -1 leaves the width unchecked, since it then depends on which buttons still
        // fit.
        int nWidthAdded;
    };
    const Case cases[] = {
        {"fits, button on demand", FALSE, 0, FALSE, TRUE, 0},
        {"overflows, button on demand", FALSE, 30, TRUE, FALSE, -1},
        {"fits, button always", TRUE, -CKTKToolBar::kExpandButtonWidth, TRUE, TRUE, CKTKToolBar::kExpandButtonWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options()->bShowExpandButtonAlways = c.bExpandAlways;
        const CSize sz = pBar->CalcDockingLayout(nFull - c.nLengthLess, kDockedCommit);
        EXPECT_EQ(Shown(CKTKToolBar::kExpandButtonId), c.bExpandShown);
        EXPECT_EQ(Shown(203), c.bLastShown);
        EXPECT_TRUE(Shown(200));
        if (c.nWidthAdded >= 0) {
            EXPECT_EQ(sz.cx, nFull + c.nWidthAdded);
        }
        if (!c.bLastShown) {
            EXPECT_EQ(Control(203)->GetHideFlags(), static_cast<DWORD>(ktkHideWrap));
        }
        if (c.bExpandShown) {
            // At the bar's end, inside its borders.
            const CRect rc = Control(CKTKToolBar::kExpandButtonId)->GetRect();
            // The bar's border is two pixels wide, so the button's right edge lies that far
            // inside.
            EXPECT_EQ(rc.right, sz.cx - 2);
            EXPECT_EQ(rc.Width(), CKTKToolBar::kExpandButtonWidth);
        }
    }
}

// Even when asked for a length of 1, the bar answers with the shortest layout of its controls plus
// the expand button. Each part measures first without the button and then with it, so the
// difference is the button's share alone.
TEST_F(ToolBarLayoutTest, MeasuringNeverGoesBelowTheShortestLayoutAndTheButton)
{
    Options()->bShowExpandButtonAlways = FALSE;
    pBar->ShowExpandButton(FALSE);
    const CSize szShortest = pBar->CalcDockingLayout(1, kDockedMeasure);
    pBar->ShowExpandButton(TRUE);
    EXPECT_EQ(pBar->CalcDockingLayout(1, kDockedMeasure).cx, szShortest.cx + CKTKToolBar::kExpandButtonWidth);
    // Vertical docking raises the height instead.
    pBar->ShowExpandButton(FALSE);
    const CSize szColumn = pBar->CalcDockingLayout(1, LM_VERTDOCK | ktkLayoutHideWrapped);
    pBar->ShowExpandButton(TRUE);
    EXPECT_EQ(pBar->CalcDockingLayout(1, LM_VERTDOCK | ktkLayoutHideWrapped).cy,
              szColumn.cy + CKTKToolBar::kExpandButtonWidth);
    // A single control has nothing to hide.
    pBar->GetControls()->RemoveAll();
    AddButtons(1);
    pBar->ShowExpandButton(FALSE);
    const int nSingle = pBar->CalcDockingLayout(1, kDockedMeasure).cx;
    pBar->ShowExpandButton(TRUE);
    EXPECT_EQ(pBar->CalcDockingLayout(1, kDockedMeasure).cx, nSingle);
}

// The floating layout shows the close button first; otherwise its absence after docking would
// prove nothing.
TEST_F(ToolBarLayoutTest, DockedBarNeverShowsItsCloseButton)
{
    pBar->SetPosition(ktkBarFloating);
    // A length of -1 together with LM_MRUWIDTH asks for the width the bar last used while
    // floating.
    pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
    ASSERT_TRUE(Shown(CKTKToolBar::kHideButtonId));
    pBar->SetPosition(ktkBarTop);
    pBar->CalcDockingLayout(32000, kDockedCommit);
    EXPECT_FALSE(Shown(CKTKToolBar::kHideButtonId));
}

// The close button follows the closeable setting and the expand button the option for showing it
// always. The expand button also needs room: in the last case the bar has no controls, and the
// close button alone takes the caption.
TEST_F(ToolBarLayoutTest, FloatingCaptionShowsCloseAndExpandButtonsByOptionAndRoom)
{
    struct Case {
        const char* name;
        BOOL bCloseable;
        BOOL bExpandAlways;
        BOOL bControls;
        BOOL bCloseShown;
        BOOL bExpandShown;
    };
    const Case cases[] = {
        {"closeable, expand always", TRUE, TRUE, TRUE, TRUE, TRUE},
        {"not closeable", FALSE, TRUE, TRUE, FALSE, TRUE},
        {"expand on demand only", TRUE, FALSE, TRUE, TRUE, FALSE},
        {"no room beside the close button", TRUE, TRUE, FALSE, TRUE, FALSE},
    };
    pBar->SetPosition(ktkBarFloating);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pBar->GetControls()->RemoveAll();
        if (c.bControls)
            AddButtons(4);
        pBar->SetCloseable(c.bCloseable);
        Options()->bShowExpandButtonAlways = c.bExpandAlways;
        const CSize sz = pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
        EXPECT_EQ(Shown(CKTKToolBar::kHideButtonId), c.bCloseShown);
        EXPECT_EQ(Shown(CKTKToolBar::kExpandButtonId), c.bExpandShown);
        if (c.bCloseShown) {
            const CRect rc = Control(CKTKToolBar::kHideButtonId)->GetRect();
            // The floating border is three pixels wide. The close button sits in the top right
            // corner within it, and the expand button ends exactly where the close button begins.
            EXPECT_EQ(rc.right, sz.cx - 3);
            EXPECT_EQ(rc.top, 3);
            if (c.bExpandShown) {
                EXPECT_EQ(Control(CKTKToolBar::kExpandButtonId)->GetRect().right, rc.left);
            }
        }
    }
}

TEST_F(ToolBarLayoutTest, ExpandButtonDrawsTheChevronOnlyWhileControlsAreHidden)
{
    Options()->bShowExpandButtonAlways = TRUE;
    const int nFull = FullWidth();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(nFull + 20, 60, 1, 32, nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (const BOOL bOverflow : {FALSE, TRUE}) {
        SCOPED_TRACE(bOverflow ? "overflowing" : "fitting");
        const CSize sz = pBar->CalcDockingLayout(bOverflow ? nFull - 30 : nFull + 40, kDockedCommit);
        CKTKControl* pExpand = Control(CKTKToolBar::kExpandButtonId);
        const CRect rc = pExpand->GetRect();
        // Eleven pixels wide, from 13 to 2 before the bar's right end, and as high as the bar less
        // its two borders.
        EXPECT_EQ(rc, CRect(sz.cx - 13, 2, sz.cx - 2, sz.cy - 2));
        // A white ground before each drawing, so any other colour at the tested pixel comes from
        // this pass.
        dc.FillSolidRect(0, 0, nFull + 20, 60, RGB(255, 255, 255));
        pExpand->Draw(&dc);
        // The first stroke of the chevron's upper arrow.
        EXPECT_EQ(dc.GetPixel(rc.left + 2, rc.top + 4) != RGB(255, 255, 255), bOverflow);
    }
    // The bitmap is destroyed before the DC, so it has to be taken out of it first.
    dc.SelectObject(pOld);
}

} // namespace

namespace {

// The popup holds the controls hidden for lack of room, in the bar's order, followed by the entry
// for the list of bars. That entry is there even when nothing is hidden.
TEST_F(ToolBarLayoutTest, ExpandPopupOfADockedBarEndsWithTheBarsList)
{
    Options()->bShowExpandButtonAlways = TRUE;
    pBar->CreateBarWindow(&site, FALSE);
    struct Case {
        const char* name;
        int nLengthLess;
        int nHidden;
    };
    const Case cases[] = {
        {"nothing hidden", -20, 0},
        {"one hidden", 20, 1},
        {"more hidden", 80, 2},
    };
    const int nFull = FullWidth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pBar->CalcDockingLayout(nFull - c.nLengthLess, kDockedCommit);
        std::vector<int> expected;
        // Only controls whose sole reason for hiding is the lack of room count, which the exact
        // comparison of the flags makes sure of.
        for (int i = 0; i < pBar->GetControls()->GetCount(); i++)
            if (pBar->GetControls()->GetAt(i)->GetHideFlags() == ktkHideWrap)
                expected.push_back(pBar->GetControls()->GetAt(i)->GetID());
        // A minimum only, because the button widths come from the font and more controls may be
        // hidden than the case asks for.
        ASSERT_GE(static_cast<int>(expected.size()), c.nHidden);
        expected.push_back(CKTKToolBar::kBarsControlId);
        CKTKControl* pExpand = Control(CKTKToolBar::kExpandButtonId);
        ASSERT_TRUE(pBar->SetPopupedControl(pExpand->GetIndex()));
        CKTKControls* pPopupControls = pExpand->GetCommandBar()->GetControls();
        std::vector<int> ids;
        for (int i = 0; i < pPopupControls->GetCount(); i++)
            ids.push_back(pPopupControls->GetAt(i)->GetID());
        EXPECT_EQ(ids, expected);
        // The expected list includes this entry itself, so a size above 2 means at least two
        // hidden controls before it.
        CKTKControl* pBars = pPopupControls->GetAt(pPopupControls->GetCount() - 1);
        // A group of its own after more than one copy.
        EXPECT_EQ(pBars->GetBeginGroup(), expected.size() > 2);
        EXPECT_FALSE(pBars->GetCaption().IsEmpty());
        EXPECT_NE(pBars->GetCommandBar(), nullptr);
        // Closes the popup and ends tracking before the next case lays the bar out again.
        pBar->SetPopupedControl(-1);
        pBar->SetTrackingMode(FALSE);
    }
}

// Without a dock context the popup has no entry for the list of bars: it holds button 203 alone
// and cannot be customized.
TEST_F(ToolBarLayoutTest, ExpandPopupOfABarInADialogHoldsTheHiddenControls)
{
    Options()->bShowExpandButtonAlways = FALSE;
    pBar->RemoveDockContext();
    pBar->CreateBarWindow(&site, FALSE);
    const int nFull = FullWidth();
    pBar->CalcDockingLayout(nFull - 30, kDockedCommit);
    CKTKControl* pExpand = Control(CKTKToolBar::kExpandButtonId);
    ASSERT_TRUE(pExpand->IsVisible());
    ASSERT_TRUE(pBar->SetPopupedControl(pExpand->GetIndex()));
    CKTKCommandBar* pPopup = pExpand->GetCommandBar();
    ASSERT_NE(pPopup, nullptr);
    std::vector<int> ids;
    for (int i = 0; i < pPopup->GetControls()->GetCount(); i++) {
        ids.push_back(pPopup->GetControls()->GetAt(i)->GetID());
        // The control is hidden on the bar but has to be visible in the popup.
        EXPECT_TRUE(pPopup->GetControls()->GetAt(i)->IsVisible());
    }
    EXPECT_EQ(ids, std::vector<int>{203});
    EXPECT_FALSE(pPopup->IsCustomizable());
    pBar->SetPopupedControl(-1);
    pBar->SetTrackingMode(FALSE);
    // After closing, the popup may have lost its window or only have hidden it; both are accepted.
    EXPECT_FALSE(pPopup->GetSafeHwnd() && pPopup->IsWindowVisible());
}

} // namespace
