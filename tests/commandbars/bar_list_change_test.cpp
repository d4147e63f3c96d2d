// A bar's controls changing under it: where a new bar stands and which
// bars are popups, what an insert or a removal on a live bar does to its
// selection and open popup, and how a selected control tells its bar.

#include "bar_site_fixture.h"

#include <vector>

#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// A control whose popup opens and closes without a window, noting each
// request.
class NotingPopupControl : public CKTKControl {
public:
    // Each call is recorded, even one that changes nothing, so a popup closed twice shows as two
    // FALSE entries. The answer is TRUE, as if the popup had really opened or closed.
    BOOL OnSetPopup(BOOL bPopup) override
    {
        m_requests.push_back(bPopup);
        m_bOpen = bPopup;
        return TRUE;
    }
    // Answers from the last request, so the bar can take the popup for open although no window
    // exists.
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
    std::vector<BOOL> m_requests;
};

// A control that adds a button to its own list each time the list lays
// out, as window and file lists do.
class ListGrowingControl : public CKTKControl {
public:
    // The new button is temporary and goes to the end (-1), so the list grows in the middle of a
    // layout while the indexes before it stay as they were.
    void OnCalcDynamicSize(DWORD) override { m_pControls->AddByType(ktkControlButton, 0, CString(), -1, TRUE); }
};

// Being a popup comes from the class, not from the bar type: a CKTKCommandBar made with
// ktkBarTypePopup still has no position and is not of popup kind, while both popup classes start
// at ktkBarPopup.
TEST(BarPosition, ANewBarStandsNowhereUntilPlaced)
{
    CKTKCommandBar bar;
    CKTKCommandBar popupType{ktkBarTypePopup};
    CKTKToolBar toolBar(nullptr);
    CKTKPopupBar popup(nullptr);
    CKTKPopupToolBar popupToolBar(nullptr);
    const struct {
        const char* name;
        const CKTKCommandBar& bar;
        KTKBarPosition position;
        BOOL bPopupKind;
    } cases[] = {
        {"command bar", bar, ktkBarNone, FALSE},
        {"command bar of popup type", popupType, ktkBarNone, FALSE},
        {"tool bar", toolBar, ktkBarNone, FALSE},
        {"popup bar", popup, ktkBarPopup, TRUE},
        {"popup tool bar", popupToolBar, ktkBarPopup, TRUE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bar.GetPosition(), c.position) << c.name;
        EXPECT_EQ(c.bar.IsPopupKind(), c.bPopupKind) << c.name;
    }
}

class BarListChangeTest : public BarSiteTest {
protected:
    BarListChangeTest()
    {
        AddButton(CommandSite::kHandled, L"One");
        first = AddNotingPopup(CRect(49, 4, 90, 26));
        second = AddNotingPopup(CRect(94, 4, 135, 26));
    }
    // Tracking ends here, before the base fixture's destructor takes the bar down.
    ~BarListChangeTest() override { bar.SetTrackingMode(FALSE); }

    // The bar's list keeps the new control; the returned pointer is good only while the control
    // stays in that list.
    NotingPopupControl* AddNotingPopup(const CRect& rc)
    {
        auto* pControl = new NotingPopupControl;
        bar.GetControls()->AddControl(pControl);
        pControl->SetRect(rc);
        return pControl;
    }

    NotingPopupControl* first;
    NotingPopupControl* second;
};

// The cases run on one bar, one after the other. The button inserted at 0 by the first case is the
// one removed by the third, so both popup controls survive the whole loop.
TEST_F(BarListChangeTest, AnInsertOrRemovalDropsTheSelectionAndClosesThePopupOfItsOwnControl)
{
    const struct {
        const char* name;
        int nInsertAt; // -1: the first control is removed instead
    } cases[] = {{"insert before", 0}, {"append", -2}, {"remove before", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index is asked for anew in each case because the changes move the control: the
        // insert at 0 shifts it up by one and the removal shifts it back.
        ASSERT_TRUE(bar.SetPopupedControl(second->GetIndex(), TRUE));
        ASSERT_EQ(bar.GetSelected(), second->GetIndex());
        // Forgets the opening request just made, so what is recorded from here on comes from the
        // change to the list.
        first->m_requests.clear();
        second->m_requests.clear();

        // As -1 means removal in this table, an append is written as -2 and turned into -1, the
        // list's own value for the end, in the call.
        if (c.nInsertAt == -1)
            bar.GetControls()->Remove(bar.GetControls()->GetAt(0));
        else
            bar.GetControls()->AddByType(ktkControlButton, 300, CString(), c.nInsertAt == -2 ? -1 : c.nInsertAt);

        EXPECT_EQ(bar.GetSelected(), -1);
        EXPECT_EQ(bar.GetPopuped(), -1);
        // Exactly one request to close, made to the control that opened the popup, although its
        // index may have changed by then.
        EXPECT_EQ(second->m_requests, std::vector<BOOL>{FALSE});
        // The control itself must be told too; resetting the bar's index alone would leave it
        // drawn as selected.
        EXPECT_EQ(second->GetSelected(), 0);
        // Closing later closes nothing more, and never the control now at
        // the old index.
        bar.SetPopupedControl(-1, FALSE);
        bar.SetSelected(-1);
        EXPECT_TRUE(first->m_requests.empty());
        EXPECT_EQ(second->m_requests.size(), 1u);
        // The change leaves a layout pending on the bar.
        EXPECT_NE(bar.GetLayoutFlags() & ktkBarLayoutPending, 0u);
    }
}

// The counterpart of the test above: controls added while the bar is laying itself out must not
// count as an outside change, or a list that refills on each layout would lose the selection each
// time.
TEST_F(BarListChangeTest, ItemsTheBarsOwnLayoutAddsKeepTheSelection)
{
    // The dock bars have to exist before a bar can be docked to one of them.
    commandBars.CreateDockBars();
    auto* pToolBar = new CKTKToolBar(&commandBars);
    commandBars.AddCommandBar(pToolBar);
    ASSERT_TRUE(commandBars.DockCommandBar(pToolBar, ktkBarTop));
    pToolBar->GetControls()->AddControl(new ListGrowingControl);
    for (int i = 0; i < 2; i++)
        pToolBar->GetControls()->AddByType(ktkControlButton, 200 + i)->SetCaption(L"Button");
    pToolBar->SetTrackingMode(TRUE, FALSE, TRUE);
    // Index 2 is the second button: the growing control is at 0 and the buttons are at 1 and 2.
    // The second argument is the selection state, 2 standing for the keyboard.
    pToolBar->SetSelected(2, 2);
    const int nCount = pToolBar->GetControls()->GetCount();

    pToolBar->CalcDockingLayout(280, LM_HORZ | LM_HORZDOCK | LM_COMMIT);

    // Proves that the layout did add controls; without this the two selection checks could pass
    // with nothing having happened.
    EXPECT_GT(pToolBar->GetControls()->GetCount(), nCount);
    EXPECT_EQ(pToolBar->GetSelected(), 2);
    EXPECT_EQ(pToolBar->GetControls()->GetAt(2)->GetSelected(), 2);
    pToolBar->SetTrackingMode(FALSE);
    commandBars.DeleteCommandBar(pToolBar);
}

// A bar that notes the rectangles it is asked to redraw.
class RedrawNotingBar : public SiteTestBar {
public:
    using SiteTestBar::SiteTestBar;
    void Redraw(LPCRECT lpRect, BOOL bAnimate) override
    {
        // The rectangle is copied because the pointer may not outlast the call. A null one,
        // meaning no particular part, is noted as an empty rectangle.
        m_redraws.push_back({lpRect ? CRect(*lpRect) : CRect(), bAnimate});
        SiteTestBar::Redraw(lpRect, bAnimate);
    }
    // The base is not called, so nothing scrolls. The selection state is stored at once, as it may
    // have changed by the time the test looks.
    void EnsureVisible(CKTKControl* pControl) override { m_shown.push_back({pControl, pControl->GetSelected()}); }
    std::vector<std::pair<CRect, BOOL>> m_redraws;
    // Each control brought into view, with its selection state then.
    std::vector<std::pair<CKTKControl*, int>> m_shown;
};

// State 1 is the mouse, 2 and 3 the keyboard. Of the five cases only a disabled control under the
// mouse skips the redraw; the bar's site hears of the selection in all of them.
TEST_F(BarListChangeTest, ASelectedControlTellsItsBarAndRedrawsUnlessDisabledUnderTheMouse)
{
    RedrawNotingBar noting{ktkBarTypeNormal, &commandBars};
    noting.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 50, 290, 80), &site, 4);
    CKTKControl* pControl = noting.GetControls()->AddByType(ktkControlButton, CommandSite::kHandled);
    pControl->SetRect(CRect(4, 4, 45, 26));
    const struct {
        const char* name;
        BOOL bEnabled;
        int nState;
        bool bRedraws;
    } cases[] = {
        {"enabled, mouse", TRUE, 1, true},     {"enabled, keyboard", TRUE, 2, true},
        {"disabled, mouse", FALSE, 1, false},  {"disabled, keyboard", FALSE, 2, true},
        {"disabled, keyboard 3", FALSE, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pControl->SetEnabled(c.bEnabled);
        noting.m_redraws.clear();
        site.m_messages.clear();
        // The first call changes the state and answers TRUE, the second finds it already set and
        // answers FALSE. The checks for one message and at most one redraw cover both calls, so
        // the repeat must cause neither.
        EXPECT_TRUE(pControl->OnSetSelected(c.nState));
        EXPECT_FALSE(pControl->OnSetSelected(c.nState));
        // The control's address is cut down to UINT to match what the fixture records; in a 64-bit
        // build both sides keep the low 32 bits.
        EXPECT_EQ(site.Received(WM_KTK_CONTROLSELECTED), std::vector<UINT>{static_cast<UINT>(reinterpret_cast<UINT_PTR>(pControl))});
        // An ASSERT, because the entry at index 0 is read next and must exist.
        ASSERT_EQ(noting.m_redraws.size(), c.bRedraws ? 1u : 0u);
        if (c.bRedraws) {
            EXPECT_EQ(noting.m_redraws[0], std::make_pair(CRect(4, 4, 45, 26), FALSE));
        }

        // Leaving the selection always redraws, animated.
        noting.m_redraws.clear();
        site.m_messages.clear();
        EXPECT_TRUE(pControl->OnSetSelected(0));
        // Leaving is reported by the same message, with 0 in place of the control.
        EXPECT_EQ(site.Received(WM_KTK_CONTROLSELECTED), std::vector<UINT>{0u});
        ASSERT_EQ(noting.m_redraws.size(), 1u);
        EXPECT_EQ(noting.m_redraws[0], std::make_pair(CRect(4, 4, 45, 26), TRUE));
    }
    noting.DestroyWindow();
}

TEST_F(BarListChangeTest, AKeyboardSelectionIsBroughtIntoViewFirst)
{
    RedrawNotingBar noting{ktkBarTypeNormal, &commandBars};
    noting.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 50, 290, 80), &site, 4);
    CKTKControl* pFirst = noting.GetControls()->AddByType(ktkControlButton, CommandSite::kHandled);
    CKTKControl* pSecond = noting.GetControls()->AddByType(ktkControlButton, CommandSite::kUnhandled);
    // State 0 is not a keyboard selection, so nothing is brought into view.
    noting.SetSelected(0, 0);
    EXPECT_TRUE(noting.m_shown.empty());
    noting.SetSelected(1, 2);
    // The 0 next to pSecond proves the order: the control was shown before its own state became 2.
    // Had it been selected first, the pair would hold 2.
    EXPECT_EQ(noting.m_shown, (std::vector<std::pair<CKTKControl*, int>>{{pSecond, 0}}));
    EXPECT_EQ(pFirst->GetSelected(), 0);
    noting.DestroyWindow();
}

} // namespace
