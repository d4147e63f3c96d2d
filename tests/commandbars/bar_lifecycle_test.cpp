// A bar window's life: the tip service it takes from its collection when
// it is made, tool tips of its own without one, tracking left when it
// goes; and copies of a bar.

#include "bar_site_fixture.h"

#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ToolTipContext.h"

namespace {

using BarLifecycleTest = BarSiteTest;

// Both tip sources in turn: with a collection the new window takes a counted reference to the
// collection's tip context and WF_TOOLTIPS stays clear; without one the context is null and the
// position decides whether the flag is set.
TEST_F(BarLifecycleTest, AWindowSharesTheCollectionsTipsOrHasItsOwn)
{
    CKTKToolTipContext* pContext = commandBars.GetToolTipContext();
    EXPECT_EQ(bar.GetToolTipContext(), pContext);
    EXPECT_EQ(bar.m_nFlags & WF_TOOLTIPS, 0u);
    // Read after the fixture's bar already has its context, so the one reference more expected
    // below belongs to the second bar alone.
    const long nRefs = pContext->m_dwRef;
    {
        SiteTestBar other{ktkBarTypeNormal, &commandBars};
        // Passing the collection to the constructor is not enough: the context is null until
        // Create has made the window.
        EXPECT_EQ(other.GetToolTipContext(), nullptr);
        other.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &site, 5);
        EXPECT_EQ(pContext->m_dwRef, nRefs + 1);
    }
    // The end of the scope destroyed the second bar. A reference it failed to give back would show
    // here as nRefs + 1.
    EXPECT_EQ(pContext->m_dwRef, nRefs);

    // Without a collection the window's own tool tips, but not on popups.
    const struct {
        KTKBarPosition barPosition;
        BOOL bToolTips;
    } cases[] = {{ktkBarNone, TRUE}, {ktkBarTop, TRUE}, {ktkBarPopup, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barPosition);
        SiteTestBar lone;
        // Set before Create, as the flag checked below is settled while the window is being made.
        lone.SetPosition(c.barPosition);
        lone.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &site, 6);
        // The comparison with 0 turns the masked bit into 0 or 1, which can then be compared with
        // TRUE or FALSE.
        EXPECT_EQ((lone.m_nFlags & WF_TOOLTIPS) != 0, c.bToolTips);
        EXPECT_EQ(lone.GetToolTipContext(), nullptr);
    }
}

// A bar that notes whether its own WM_DESTROY handling ran.
class DestroyNotingBar : public SiteTestBar {
public:
    // The flag is the caller's and is held by reference: the test reads it when the bar is already
    // deleted, so it must outlive the bar.
    DestroyNotingBar(CKTKCommandBarsCollection* pCommandBars, bool& bSawDestroy)
        : SiteTestBar(ktkBarTypeNormal, pCommandBars)
        , m_bSawDestroy(bSawDestroy)
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // This override runs only while the object is still a DestroyNotingBar. Were the window
        // destroyed from a base class destructor, the virtual call would end in the base's
        // WindowProc and the flag would stay false.
        if (message == WM_DESTROY)
            m_bSawDestroy = true;
        return SiteTestBar::WindowProc(message, wParam, lParam);
    }

private:
    bool& m_bSawDestroy;
};

// The release has to destroy the window before any destructor starts, so that a derived class
// still gets its WM_DESTROY.
TEST_F(BarLifecycleTest, TheLastReleaseEndsTheWindowWhileTheWholeBarExists)
{
    bool bSawDestroy = false;
    auto* pBar = new DestroyNotingBar(&commandBars, bSawDestroy);
    ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &site, 7));
    // Copied first, since pBar may not be touched once its last reference is released.
    const HWND hWnd = pBar->m_hWnd;
    pBar->InternalRelease();
    EXPECT_TRUE(bSawDestroy);
    EXPECT_FALSE(::IsWindow(hWnd));
}

// Tracking is recorded twice, as the bar's own mode and in the mouse manager. Both must be cleared
// with the window, or the manager would go on listing a bar that has none.
TEST_F(BarLifecycleTest, DestroyingTheWindowLeavesTracking)
{
    AddButton(CommandSite::kHandled, L"One");
    ASSERT_TRUE(bar.SetTrackingMode(TRUE, TRUE, TRUE));
    ASSERT_TRUE(KTKGetMouseManager()->IsTrackedBar(&bar));
    bar.DestroyWindow();
    EXPECT_EQ(bar.GetTrackingMode(), 0);
    EXPECT_FALSE(KTKGetMouseManager()->IsTrackedBar(&bar));

    // A popup closes its own window when it leaves tracking: destroyed
    // from outside it goes once.
    CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(&commandBars);
    pPopup->GetControls()->AddByType(ktkControlButton, CommandSite::kHandled)->SetCaption(L"Two");
    ASSERT_TRUE(pPopup->OpenPopupAt(40, 40));
    ASSERT_TRUE(pPopup->GetTrackingMode());
    // Kept aside because the popup's m_hWnd is expected to be null after the destruction.
    const HWND hWndPopup = pPopup->m_hWnd;
    ::DestroyWindow(hWndPopup);
    EXPECT_FALSE(::IsWindow(hWndPopup));
    EXPECT_EQ(pPopup->GetTrackingMode(), 0);
    EXPECT_EQ(pPopup->m_hWnd, nullptr);
    EXPECT_FALSE(KTKGetMouseManager()->IsTrackedBar(pPopup));
    // The popup object outlives its window; the reference from CreatePopupBar is given back here.
    pPopup->InternalRelease();
}

// Each setting gets a value that a plain new bar is not expected to have, so one that Clone
// forgets shows up as a mismatch.
TEST_F(BarLifecycleTest, ACloneTakesKindPlaceSizesAndLastingControls)
{
    CKTKCommandBar source{ktkBarTypeMenuBar, &commandBars};
    source.SetPosition(ktkBarLeft);
    source.SetBarID(7);
    source.SetFlags(ktkBarFlagLargeButtons);
    source.ShowGripper(FALSE);
    source.SetTitle(L"Menu");
    source.SetCustomizable(FALSE);
    source.SetMRUWidth(120);
    source.SetIconSize(CSize(24, 24));
    source.SetButtonSize(CSize(30, 30));
    source.SetDefaultButtonStyle(ktkButtonCaption);
    source.GetControls()->AddByType(ktkControlButton, 1)->SetCaption(L"One");
    // The final TRUE makes this control temporary, so the source holds two controls and the clone
    // is expected to hold one.
    source.GetControls()->AddByType(ktkControlButton, 2, CString(), -1, TRUE);

    CKTKCommandBar* pClone = source.Clone();
    EXPECT_EQ(pClone->GetType(), ktkBarTypeMenuBar);
    EXPECT_EQ(pClone->GetPosition(), ktkBarLeft);
    EXPECT_EQ(pClone->GetBarID(), 7u);
    // The whole mask is compared, so a flag added by the cloning would fail as well as a lost one.
    EXPECT_EQ(pClone->GetFlags(), DWORD(ktkBarFlagLargeButtons));
    EXPECT_FALSE(pClone->HasGripper());
    EXPECT_EQ(pClone->GetTitle(), L"Menu");
    EXPECT_FALSE(pClone->IsCustomizable());
    EXPECT_EQ(pClone->GetMRUWidth(), 120);
    EXPECT_EQ(pClone->GetIconSize(), CSize(24, 24));
    EXPECT_EQ(pClone->GetButtonSize(), CSize(30, 30));
    EXPECT_EQ(pClone->GetDefaultButtonStyle(), ktkButtonCaption);
    EXPECT_EQ(pClone->GetCommandBars(), &commandBars);
    // The temporary control stays behind; the copy sits on the clone.
    ASSERT_EQ(pClone->GetControls()->GetCount(), 1);
    CKTKControl* pCopy = pClone->GetControls()->GetAt(0);
    EXPECT_EQ(pCopy->GetCaption(), L"One");
    EXPECT_EQ(pCopy->GetParent(), pClone);
    EXPECT_NE(pCopy, source.GetControls()->GetAt(0));
    pClone->InternalRelease();
}

} // namespace
