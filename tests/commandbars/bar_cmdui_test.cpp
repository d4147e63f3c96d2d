// The idle command-UI pass of a bar window: the site's update handlers,
// the disable-without-handler option, manual-update controls, and the
// pending redraw and layout it carries out.

#include "bar_site_fixture.h"

#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlAction.h"

namespace {

using BarCmdUITest = BarSiteTest;

TEST_F(BarCmdUITest, TheSiteUpdatesTheControlsAtIdle)
{
    // A new control is enabled and unchecked, so the two manual-update rows expect just what it
    // starts with, although the same ids are disabled in the rows above.
    const struct {
        UINT nID;
        DWORD dwFlags;
        BOOL bDisableOption;
        BOOL bEnabled;
        int nChecked;
    } cases[] = {
        {CommandSite::kDisabled, 0, TRUE, FALSE, 0},
        {CommandSite::kChecked, 0, TRUE, TRUE, 1},
        {CommandSite::kUnhandled, 0, TRUE, FALSE, 0},
        {CommandSite::kUnhandled, 0, FALSE, TRUE, 0},
        {CommandSite::kHandled, 0, TRUE, TRUE, 0},
        // Manual-update controls are left as they are.
        {CommandSite::kDisabled, ktkFlagManualUpdate, TRUE, TRUE, 0},
        {CommandSite::kUnhandled, ktkFlagManualUpdate, TRUE, TRUE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nID << " flags " << c.dwFlags << " option " << c.bDisableOption);
        // Each row gets a new control, so no state carries over from the row before.
        bar.GetControls()->RemoveAll();
        CKTKControl* pControl = AddButton(c.nID, L"Item");
        pControl->SetFlags(c.dwFlags);
        commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = c.bDisableOption;
        // wParam is TRUE in every row. What tells the two kUnhandled rows without flags apart is
        // the option alone: disabled with it, left enabled without.
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(pControl->GetEnabled(), c.bEnabled);
        EXPECT_EQ(pControl->GetChecked(), c.nChecked);
    }
}

TEST_F(BarCmdUITest, DisablingUnchecksUnlessTheSamePassChecked)
{
    CKTKControl* pControl = AddButton(CommandSite::kUnhandled, L"Item");
    // Checked before the pass: no handler checks the control again, so being disabled clears it.
    pControl->SetChecked(1);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(pControl->GetEnabled());
    EXPECT_EQ(pControl->GetChecked(), 0);

    // A control bound to an action follows it again when enabled.
    commandBars.EnableActions();
    CKTKControlAction* pAction = commandBars.AddAction(CommandSite::kHandled);
    CKTKControl* pBound = AddButton(CommandSite::kHandled, L"Bound");
    pBound->SetAction(pAction);
    pAction->SetEnabled(FALSE);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    // -1 means the control has no enabled state of its own and asks its action. The site handles
    // the command, yet the control reads as disabled because the action is.
    EXPECT_EQ(pBound->GetOwnEnabled(), -1);
    EXPECT_FALSE(pBound->GetEnabled());

    // Disabling a bound control leaves its check following the action.
    CKTKControlAction* pChecked = commandBars.AddAction(CommandSite::kUnhandled);
    pChecked->SetChecked(1);
    CKTKControl* pBoundChecked = AddButton(CommandSite::kUnhandled, L"Checked");
    pBoundChecked->SetAction(pChecked);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    // The pass gave this control an enabled state of its own, 0, but left its check to the action.
    // The last lines show the link is live: unchecking the action shows in the control without
    // another pass.
    EXPECT_EQ(pBoundChecked->GetOwnEnabled(), 0);
    EXPECT_EQ(pBoundChecked->GetChecked(), 1);
    pChecked->SetChecked(0);
    EXPECT_EQ(pBoundChecked->GetChecked(), 0);
}

TEST_F(BarCmdUITest, IdleRedrawsAndLaysOutWhatIsPending)
{
    AddButton(CommandSite::kHandled, L"Item");
    // Paints what is outstanding first, so the update rectangle starts out empty.
    bar.UpdateWindow();
    bar.BeginDelayRedraw();
    bar.Redraw();
    bar.EndDelayRedraw();
    CRect rcUpdate;
    ::GetUpdateRect(bar.m_hWnd, &rcUpdate, FALSE);
    // The redraw asked for inside the delay has invalidated nothing yet; it waits for the idle
    // pass.
    EXPECT_TRUE(rcUpdate.IsRectEmpty());

    bar.DelayLayout();
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    ::GetUpdateRect(bar.m_hWnd, &rcUpdate, FALSE);
    // The whole client area is invalid after the pass, one layout has run, and the pending layout
    // flags are cleared, so the next pass does not lay out again.
    EXPECT_EQ(rcUpdate, CRect(0, 0, 280, 30));
    EXPECT_EQ(bar.m_nRepositions, 1);
    EXPECT_EQ(bar.GetLayoutFlags(), 0u);

    // A hidden bar is not updated.
    bar.ShowWindow(SW_HIDE);
    // The count staying at 1 shows that a hidden bar does not carry out the layout even when one
    // is pending.
    bar.DelayLayout();
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar.m_nRepositions, 1);
}

TEST_F(BarCmdUITest, TheActiveDocumentTemplateDecidesWhichControlsShow)
{
    CKTKControl* pAssigned = AddButton(CommandSite::kHandled, L"Assigned");
    pAssigned->GetDocTemplatesAssigned().SetAt(10, TRUE);
    pAssigned->GetDocTemplatesAssigned().SetAt(11, TRUE);
    CKTKControl* pExcluded = AddButton(CommandSite::kHandled, L"Excluded");
    pExcluded->GetDocTemplatesExcluded().SetAt(10, TRUE);
    CKTKControl* pPlain = AddButton(CommandSite::kHandled, L"Plain");
    // A control assigned to templates shows only under those, an excluded one under all but its
    // own. Template 0 hides Assigned; 10 shows it and hides Excluded; 11 brings Excluded back.
    // Each of these lays the bar out again, while the second 11 changes nothing and must not. The
    // rows build on one another, so their order matters.
    const struct {
        UINT nTemplate;
        BOOL bAssignedShown;
        BOOL bExcludedShown;
        BOOL bRelayout;
    } cases[] = {
        {0, FALSE, TRUE, TRUE},
        {10, TRUE, FALSE, TRUE},
        {11, TRUE, TRUE, TRUE},
        {11, TRUE, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTemplate);
        commandBars.m_nActiveDocTemplate = c.nTemplate;
        const int nRepositions = bar.m_nRepositions;
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(pAssigned->IsVisible(), c.bAssignedShown);
        EXPECT_EQ(pExcluded->IsVisible(), c.bExcludedShown);
        EXPECT_TRUE(pPlain->IsVisible());
        EXPECT_EQ(bar.m_nRepositions > nRepositions, c.bRelayout);
    }
    // The hide bit of its own: the application's stays.
    pExcluded->SetVisible(FALSE);
    commandBars.m_nActiveDocTemplate = 10;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    commandBars.m_nActiveDocTemplate = 11;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(pExcluded->GetHideFlags(), DWORD(ktkHideApplication));
}

} // namespace
