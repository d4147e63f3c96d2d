// The ribbon's tab strip: keys, the change of the selected tab with the
// site's veto, its groups popup, and what a screen reader sees of it
// through the window's accessible object.

#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <vector>

#include "UiTestSupport.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// Each test builds a fresh frame with a three-tab ribbon and drives its strip directly, by
// SetCurSel, hook keys, a tab's own Select or the accessible object. What happened is read back
// from three places: the current selection, the notifications the frame recorded, and the hide
// flags of the ribbon's controls. The accessible tests extend the same fixture and reach the strip
// through oleacc by its object id. SetUp has to run to its end first, since every test counts on
// tab 0 being selected.
class RibbonStripTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 3, 1, 2);
        pStrip = pRibbon->GetControlTab();
        pStrip->SetCurSel(0);
        // Building the ribbon and selecting tab 0 may already have notified the frame. Clearing
        // last means a test sees the notifications of its own actions alone.
        frame.m_notifications.clear();
    }

    // A snapshot in control order. Two snapshots that compare equal mean a call showed and hid
    // nothing, which is how the veto test checks the groups as well as the index.
    std::vector<DWORD> HideFlags() const
    {
        std::vector<DWORD> flags;
        for (int i = 0; i < pRibbon->GetControls()->GetCount(); ++i)
            flags.push_back(pRibbon->GetControls()->GetAt(i)->GetHideFlags());
        return flags;
    }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonControlTab* pStrip = nullptr;
};

TEST_F(RibbonStripTest, ArrowsMoveBetweenTabsWithoutWrapping)
{
    struct Case {
        const char* name;
        int nStart;
        UINT nKey;
        int nTaken;
        int nSelectedAfter;
    };
    // Tab indexes run from 0 to 2. Right from 0 is taken (1) and lands on 1, while right from 2
    // returns 0 and stays on 2, so the key is left for others.
    const Case cases[] = {
        {"right", 0, VK_RIGHT, 1, 1},
        {"left", 2, VK_LEFT, 1, 1},
        {"right on the last tab", 2, VK_RIGHT, 0, 2},
        {"left on the first tab", 0, VK_LEFT, 0, 0},
        {"another key", 1, VK_F2, 0, 1},
    };
    pStrip->SetFocused(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row sets its own starting tab, so no row depends on where the previous one ended.
        pStrip->SetCurSel(c.nStart);
        EXPECT_EQ(pStrip->OnHookKeyDown(c.nKey, 0), c.nTaken);
        EXPECT_EQ(pStrip->GetCurSel(), c.nSelectedAfter);
    }
    // Without the focus the strip takes no key.
    pStrip->SetFocused(FALSE);
    // From tab 0 a focused strip would take the right arrow, so staying here can only come from
    // the missing focus.
    pStrip->SetCurSel(0);
    EXPECT_EQ(pStrip->OnHookKeyDown(VK_RIGHT, 0), 0);
    EXPECT_EQ(pStrip->GetCurSel(), 0);
}

TEST_F(RibbonStripTest, TheSiteHearsOfChangesAndMayVetoThem)
{
    // The order counts, because the vectors are compared whole: the question comes first, then the
    // two announcements of the finished change. A veto stops the sequence after the question.
    const std::vector<UINT> changed = {static_cast<UINT>(TCN_SELCHANGING), static_cast<UINT>(TCN_SELCHANGE),
                                       CKTKRibbonControlTab::kNotifySelChanged};
    const std::vector<UINT> vetoed = {static_cast<UINT>(TCN_SELCHANGING)};
    struct Case {
        const char* name;
        int nSelect;
        LRESULT nVeto;
        std::vector<UINT> notifications;
        int nSelectedAfter;
    };
    // The rows build on one another. The first finds tab 0 selected by SetUp, the second moves to
    // 1, and the vetoed one asks for 2 and must still find 1.
    const Case cases[] = {
        {"the selected tab again", 0, 0, {}, 0},
        {"another tab", 1, 0, changed, 1},
        {"vetoed", 2, 1, vetoed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DWORD> before = HideFlags();
        frame.m_notifications.clear();
        frame.m_nVeto = c.nVeto;
        pStrip->SetCurSel(c.nSelect);
        EXPECT_EQ(frame.m_notifications, c.notifications);
        EXPECT_EQ(pStrip->GetCurSel(), c.nSelectedAfter);
        // Controls may change their hide flags only when the tab really changed. Selecting the
        // same tab again or being vetoed must leave each flag as it was.
        if (c.notifications != changed)
            EXPECT_EQ(HideFlags(), before);
        else
            EXPECT_NE(HideFlags(), before);
    }
}

TEST_F(RibbonStripTest, TheGroupsPopupOpensOnlyOnAMinimizedRibbon)
{
    // The fixture never minimizes the ribbon, so the strip refuses: it reports failure, is not
    // marked as popped up and has no command bar.
    EXPECT_FALSE(pStrip->OnSetPopup(TRUE));
    EXPECT_FALSE(pStrip->GetPopuped());
    EXPECT_EQ(pStrip->GetCommandBar(), nullptr);
    pStrip->ShowGroupsPopup(TRUE);
    EXPECT_EQ(pRibbon->GetPopuped(), -1);
}

TEST_F(RibbonStripTest, InCustomizationAClickedTabBecomesTheCustomizeSelection)
{
    CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
    struct Case {
        const char* name;
        BOOL bCustomizable;
        BOOL bCustomizeMode;
        bool bSelectedForCustomizing;
    };
    const Case cases[] = {
        {"customizing a customizable ribbon", TRUE, TRUE, true},
        {"customizing a fixed ribbon", FALSE, TRUE, false},
        {"not customizing", TRUE, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the tab selected by an earlier row could pass for the result of this
        // one.
        pCommandBars->SetCustomizeSelected(nullptr);
        // Going back to tab 0 makes the later selection of tab 2 a real change in each row.
        pStrip->SetCurSel(0);
        pRibbon->SetCustomizable(c.bCustomizable);
        pCommandBars->SetCustomizeMode(c.bCustomizeMode);
        CKTKRibbonTab* pTab = pRibbon->GetTab(2);
        pTab->Select();
        EXPECT_EQ(pStrip->GetCurSel(), 2);
        EXPECT_EQ(pCommandBars->GetCustomizeSelectedObject(), c.bSelectedForCustomizing ? pTab : nullptr);
        // A tab is no control.
        EXPECT_EQ(pCommandBars->GetCustomizeSelected(), nullptr);
    }
    // The command bars should not go into teardown still customizing, with a tab of this ribbon as
    // their selection.
    pCommandBars->SetCustomizeMode(FALSE);
    pCommandBars->SetCustomizeSelected(nullptr);
}

using AccessibleFromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

// Adds the strip's IAccessible to the fixture. The strip is asked for by object id on the ribbon's
// window, and the function is looked up at run time, so the test needs no import of oleacc.
class AccessibleStripTest : public RibbonStripTest {
protected:
    void SetUp() override
    {
        RibbonStripTest::SetUp();
        hOleAcc = ::LoadLibraryW(L"oleacc.dll");
        ASSERT_NE(hOleAcc, nullptr);
        auto pfn = reinterpret_cast<AccessibleFromWindow>(
            reinterpret_cast<void*>(::GetProcAddress(hOleAcc, "AccessibleObjectFromWindow")));
        ASSERT_NE(pfn, nullptr);
        ASSERT_EQ(pfn(pRibbon->GetSafeHwnd(), ktkIdRibbonTabControl, IID_IAccessible,
                      reinterpret_cast<void**>(&pAccessible)),
                  S_OK);
    }
    // GoogleTest runs this also when an assertion ended SetUp early, hence the null checks. The
    // object is released before the library is freed, as its code may live there.
    void TearDown() override
    {
        if (pAccessible)
            pAccessible->Release();
        if (hOleAcc)
            ::FreeLibrary(hOleAcc);
    }
    // Child ids count from 1, so child 2 is the tab at index 1. CHILDID_SELF, which is 0, means
    // the strip itself.
    static VARIANT Child(LONG lChild)
    {
        VARIANT var;
        var.vt = VT_I4;
        var.lVal = lChild;
        return var;
    }

    HMODULE hOleAcc = nullptr;
    IAccessible* pAccessible = nullptr;
};

TEST_F(AccessibleStripTest, TabsAreChildrenOfAPageTabList)
{
    // Hiding the tab does not take it out of the tree: the count stays 3 and child 3 reports
    // itself invisible.
    pRibbon->GetTab(2)->SetVisible(FALSE);
    LONG nChildren = 0;
    ASSERT_EQ(pAccessible->get_accChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 3);

    struct Case {
        const char* name;
        LONG lChild;
        LONG lRole;
        LONG lState;
    };
    // The states are compared as whole values. All tabs share 0x300000, the selected one adds 0x6
    // and the hidden one adds the invisible bit.
    const Case cases[] = {
        {"selected tab", 1, ROLE_SYSTEM_PAGETAB, 0x300000 | 0x6},
        {"other tab", 2, ROLE_SYSTEM_PAGETAB, 0x300000},
        {"hidden tab", 3, ROLE_SYSTEM_PAGETAB, 0x300000 | STATE_SYSTEM_INVISIBLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT var;
        ASSERT_EQ(pAccessible->get_accRole(Child(c.lChild), &var), S_OK);
        EXPECT_EQ(var.lVal, c.lRole);
        ASSERT_EQ(pAccessible->get_accState(Child(c.lChild), &var), S_OK);
        EXPECT_EQ(var.lVal, c.lState);
    }
    VARIANT var;
    ASSERT_EQ(pAccessible->get_accRole(Child(CHILDID_SELF), &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_PAGETABLIST);
    // With three tabs, 4 is the first id past the end.
    EXPECT_EQ(pAccessible->get_accRole(Child(4), &var), E_INVALIDARG);

    BSTR bstrName = nullptr;
    // The caller owns the returned string and has to free it.
    ASSERT_EQ(pAccessible->get_accName(Child(2), &bstrName), S_OK);
    EXPECT_STREQ(bstrName, L"T2");
    ::SysFreeString(bstrName);
}

TEST_F(AccessibleStripTest, TheDefaultActionSwitchesAndFocusIsAnnounced)
{
    BSTR bstrAction = nullptr;
    ASSERT_EQ(pAccessible->get_accDefaultAction(Child(2), &bstrAction), S_OK);
    EXPECT_STREQ(bstrAction, L"Switch");
    ::SysFreeString(bstrAction);

    // A lambda without captures is needed to convert to the hook's callback type, so the list must
    // be static. It outlives the test body and is therefore cleared before use.
    static std::vector<LONG> s_focusChildren;
    s_focusChildren.clear();
    // An out-of-context hook gets its events through this thread's message loop. Nothing arrives
    // until the test pumps messages below.
    HWINEVENTHOOK hHook = ::SetWinEventHook(
        EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
        [](HWINEVENTHOOK, DWORD, HWND, LONG idObject, LONG idChild, DWORD, DWORD) {
            if (idObject == ktkIdRibbonTabControl)
                s_focusChildren.push_back(idChild);
        },
        ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hHook, nullptr);
    ASSERT_EQ(pAccessible->accDoDefaultAction(Child(2)), S_OK);
    EXPECT_EQ(pStrip->GetCurSel(), 1);
    EXPECT_TRUE(ui_test::PumpUntil([] { return !s_focusChildren.empty(); }, 2000));
    ::UnhookWinEvent(hHook);
    // Exactly one focus event is expected, and it names the child id 2, not the index 1.
    EXPECT_EQ(s_focusChildren, std::vector<LONG>{2});
}

} // namespace
