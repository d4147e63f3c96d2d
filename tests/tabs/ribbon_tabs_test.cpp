// Ribbon tabs: hiding tabs and the selection, contexts, what a tab strip
// stores of the selection, and what a removed tab leaves.

#include <gtest/gtest.h>

#include <windows.h>

#include "TempFolder.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// A new fixture, with its own ribbon of four tabs, is built for each test, so what one test hides,
// selects or deletes doesn't reach the next.
class RibbonTabsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use pRibbon
        // and pStrip without a null check.
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 4, 1, 1);
        pStrip = pRibbon->GetControlTab();
    }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonControlTab* pStrip = nullptr;
};

TEST_F(RibbonTabsTest, HidingTheSelectedTabSelectsTheFirstSelectableOne)
{
    // Indices count from 0. An nDisabled of -1 matches no tab, which leaves them all enabled.
    struct Case {
        const char* name;
        int nSelected;
        int nHidden;
        int nDisabled;
        int nSelectedAfter;
    };
    // With tab 2 selected and hidden, the selection falls to tab 0. If tab 0 is disabled it is
    // passed over and tab 1 is taken. Hiding tab 1 leaves the selection on tab 2.
    const Case cases[] = {
        {"selected tab hidden", 2, 2, -1, 0},
        {"first tab disabled", 2, 2, 0, 1},
        {"another tab hidden", 2, 1, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one ribbon, and the first leaves tab 2 hidden, so every tab is shown
        // again before the next case selects it.
        for (int i = 0; i < pRibbon->GetTabCount(); ++i) {
            pRibbon->GetTab(i)->SetVisible(TRUE);
            pRibbon->GetTab(i)->SetEnabled(i != c.nDisabled);
        }
        pStrip->SetCurSel(c.nSelected);
        pRibbon->GetTab(c.nHidden)->SetVisible(FALSE);
        EXPECT_EQ(pStrip->GetCurSel(), c.nSelectedAfter);
        // The groups shown follow the selection.
        CKTKRibbonGroup* pShown = pRibbon->GetTab(c.nSelectedAfter)->GetGroups()->GetAt(0);
        // The mask leaves just the group bit, so a control hidden for another reason doesn't fail
        // the check.
        EXPECT_EQ(pShown->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, 0u);
    }
}

TEST_F(RibbonTabsTest, AContextNeedsAColourAndACaption)
{
    struct Case {
        const char* name;
        int nColor;
        const wchar_t* pszCaption;
        BOOL bContext;
    };
    const Case cases[] = {
        {"colour and caption", ktkRibbonTabContextColorGreen, L"Picture", TRUE},
        {"colour without caption", ktkRibbonTabContextColorRed, L"", FALSE},
        {"caption without colour", ktkRibbonTabContextColorNone, L"Picture", FALSE},
    };
    // Tab 0 serves all the cases. Each sets both colour and caption, so nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKRibbonTab* pTab = pRibbon->GetTab(0);
        pTab->SetContextColor(c.nColor);
        pTab->SetContextCaption(c.pszCaption);
        EXPECT_EQ(pTab->IsContextTab(), c.bContext);
    }

    CKTKRibbonTab* pTab = pRibbon->GetTab(1);
    pTab->SetContextColor(ktkRibbonTabContextColorBlue);
    pTab->SetContextCaption(L"Table");
    CKTKRibbonTabContextHeaders headers;
    // Colour and caption are set on the tab before its header is made and added, as the header's
    // own fields are compared with them below.
    auto* pHeader = new CKTKRibbonTabContextHeader(pTab);
    headers.Add(pHeader);
    // The rectangle spans x 10 to 60 and y 0 to 20: the point (20, 5) lies inside it, while (70,
    // 5) is beyond its right edge.
    pHeader->m_rcHeader = CRect(10, 0, 60, 20);
    EXPECT_EQ(pTab->GetContextHeader(), pHeader);
    EXPECT_EQ(pHeader->m_strCaption, L"Table");
    EXPECT_EQ(pHeader->m_nColor, ktkRibbonTabContextColorBlue);
    EXPECT_EQ(headers.HitTest(CPoint(20, 5)), pHeader);
    EXPECT_EQ(headers.HitTest(CPoint(70, 5)), nullptr);
}

TEST_F(RibbonTabsTest, OnlyTheSelectedTabIsStoredAsSelected)
{
    test_support::TempFolder folder;
    const CString strPath = folder.Path() + L"\\tabs.ini";
    pStrip->SetCurSel(2);
    {
        // FALSE stores and TRUE, further down, loads. The block destroys the storing object before
        // the file is read back.
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Tabs");
        px.SetFileName(strPath);
        pStrip->DoPropExchange(&px);
    }
    for (int i = 0; i < 4; ++i) {
        CString strSection;
        strSection.Format(L"Tabs\\Tab%d", i);
        // The default of 0 makes a missing key count the same as a stored 0; only tab 2 has to
        // have a 1 written.
        const UINT nSelected = ::GetPrivateProfileIntW(strSection, L"Selected", 0, strPath);
        EXPECT_EQ(nSelected, i == 2 ? 1u : 0u) << i;
    }

    // Moves the selection off tab 2, so that finding it there after the load proves the file was
    // applied.
    pStrip->SetCurSel(0);
    CKTKPropExchangeIniFile px(TRUE, nullptr, L"Tabs");
    px.SetFileName(strPath);
    pStrip->DoPropExchange(&px);
    // Fatal, since the checks below use tab 3 and the groups without testing for null.
    ASSERT_EQ(pRibbon->GetTabCount(), 4);
    EXPECT_EQ(pStrip->GetCurSel(), 2);
    EXPECT_EQ(pRibbon->GetTab(3)->GetCaption(), L"T4");
    // Group 301 belongs to the selected third tab and is shown; group 101, on the first tab,
    // carries the hide flag.
    EXPECT_EQ(pRibbon->FindGroup(301)->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, 0u);
    EXPECT_EQ(pRibbon->FindGroup(101)->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, ktkRibbonHideGroup);
}

TEST_F(RibbonTabsTest, ARemovedTabKeepsItsNavigateButtonsButNotItsGroups)
{
    CKTKRibbonTab* pTab = pRibbon->GetTab(3);
    pTab->GetNavigateButtons().Add(new CKTKTabManager::CNavigateButtonTabClose(pStrip, pTab, ktkTabNavigateButtonAlways));
    // The extra reference keeps the tab alive past DeleteItem so that it can still be examined;
    // the release at the end gives it back.
    pTab->InternalAddRef();
    // Has to be counted before the deletion, as the check below compares against it.
    const int nControls = pRibbon->GetControls()->GetCount();
    pStrip->DeleteItem(3);
    EXPECT_EQ(pTab->GetNavigateButtons().GetSize(), 1);
    EXPECT_EQ(pTab->GetGroups()->GetCount(), 0);
    // Its group's control and two buttons left the ribbon.
    EXPECT_EQ(pRibbon->GetControls()->GetCount(), nControls - 3);
    pTab->InternalRelease();
}

} // namespace
