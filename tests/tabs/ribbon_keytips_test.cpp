// The ribbon from the keyboard: which keyboard tips it makes and where,
// what Alt with a key does, what a tip of a collapsed group's control
// runs, and the arrows moving between group controls by where they lie.

#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <map>
#include <vector>

#include "framework/ControlBarStyles.h"
#include "ribbon_layout_fixture.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"
#include "UiTestSupport.h"

namespace ribbon_keytips_test {

// A button that writes down the bar it ran from by a keyboard tip.
class KeyTipSpyButton : public SizedButton {
    DECLARE_DYNCREATE(KeyTipSpyButton)

public:
    void ExecuteKeyboardTip() override { s_runFrom.push_back(GetParent()); }

    static inline std::vector<CKTKCommandBar*> s_runFrom;
};

IMPLEMENT_DYNCREATE(KeyTipSpyButton, SizedButton)

namespace {

constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
constexpr ControlSpec L{Kind::Large};
constexpr ControlSpec S{Kind::Small};

// Holds Ctrl down in the thread's key state while it lives (or not).
class CtrlKey {
public:
    explicit CtrlKey(BOOL bDown)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] = bDown ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
    ~CtrlKey() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// The tips the ribbon makes at a level, by target; the collection keeps
// them until the test hides them.
class TipsOf {
public:
    TipsOf(CKTKRibbonBar* pRibbon, int nLevel)
        : m_pCommandBars(pRibbon->GetCommandBars())
    {
        m_pCommandBars->SetKeyboardTipsLevel(nLevel);
        pRibbon->CreateKeyboardTips();
        CKTKCommandBarsCollection::CKeyboardTipArray& tips = m_pCommandBars->GetKeyboardTips();
        for (INT_PTR i = 0; i < tips.GetSize(); ++i)
            m_byTarget[tips[i]->m_pTarget] = tips[i];
    }
    ~TipsOf() { m_pCommandBars->HideKeyboardTips(); }

    CKTKCommandBarKeyboardTip* For(CCmdTarget* pTarget) const
    {
        const auto it = m_byTarget.find(pTarget);
        return it == m_byTarget.end() ? nullptr : it->second;
    }
    size_t Count() const { return m_byTarget.size(); }

private:
    CKTKCommandBarsCollection* m_pCommandBars;
    std::map<CCmdTarget*, CKTKCommandBarKeyboardTip*> m_byTarget;
};

class RibbonKeyTipsTest : public RibbonLayoutTest {
protected:
    void SetUp() override
    {
        RibbonLayoutTest::SetUp();
        KeyTipSpyButton::s_runFrom.clear();
        frame.m_pCommandBars->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    }
    void TearDown() override
    {
        frame.m_pCommandBars->HideKeyboardTips();
        pRibbon->SetTrackingMode(FALSE);
    }
    void Layout(int nWidth = 600) { pRibbon->CalcDockingLayout(nWidth, kCommit); }

    CKTKControl* AddQuickAccess(const wchar_t* pszCaption, int nId, BOOL bEnabled = TRUE)
    {
        KeyTipSpyButton button;
        button.SetCaption(pszCaption);
        button.SetID(nId);
        button.SetFlags(ktkFlagManualUpdate);
        CKTKControl* pControl = pRibbon->GetQuickAccessControls()->AddCopy(&button);
        pControl->SetEnabled(bEnabled);
        return pControl;
    }
    // A group of spy buttons with captions, enabled whatever the frame's
    // command updates say.
    CKTKRibbonGroup* AddSpyGroup(const wchar_t* pszCaption, int nControls)
    {
        CKTKRibbonGroup* pGroup = pTab->AddGroup(pszCaption, 100 + pTab->GetGroups()->GetCount());
        for (int i = 0; i < nControls; ++i) {
            KeyTipSpyButton button;
            CString strCaption;
            strCaption.Format(L"%s%d", pszCaption, i + 1);
            button.SetCaption(strCaption);
            button.SetID(m_nNextId++);
            button.SetFlags(ktkFlagManualUpdate);
            button.SetStyle(ktkButtonIconAndCaptionBelow);
            pGroup->AddCopy(&button);
        }
        return pGroup;
    }
    void Caption(CKTKRibbonGroup* pGroup)
    {
        for (int i = 0; i < pGroup->GetCount(); ++i)
            pGroup->GetAt(i)->SetCaption(L"Control");
    }
};

TEST_F(RibbonKeyTipsTest, QuickAccessCommandsGetDigitsUpToEighteen)
{
    std::vector<CKTKControl*> commands;
    for (int i = 0; i < 20; ++i)
        commands.push_back(AddQuickAccess(L"Command", 100 + i));
    pRibbon->ShowQuickAccessBelowRibbon(TRUE);
    Layout(2000);
    ASSERT_TRUE(commands.back()->IsVisible());

    struct Case {
        int nCommand;
        const wchar_t* pszTip;
    };
    const Case cases[] = {
        {0, L"1"}, {8, L"9"}, {9, L"01"}, {17, L"09"}, {18, nullptr}, {19, nullptr},
    };
    TipsOf tips(pRibbon, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        CKTKCommandBarKeyboardTip* pTip = tips.For(commands[c.nCommand]);
        if (!c.pszTip) {
            EXPECT_EQ(pTip, nullptr);
            continue;
        }
        ASSERT_NE(pTip, nullptr);
        EXPECT_EQ(pTip->m_strTip, CString(c.pszTip));
        const CRect rc = commands[c.nCommand]->GetRect();
        EXPECT_EQ(pTip->m_pt, CPoint(rc.CenterPoint().x, rc.bottom - 11));
        EXPECT_EQ(pTip->m_dwAlign, static_cast<DWORD>(ktkTipAlignCenterHorz));
    }
}

TEST_F(RibbonKeyTipsTest, TabsGetTipsUnderTheirCaptionsAndTabRowControlsOnlyWithoutTabs)
{
    auto* pButton = new CKTKControlButton;
    pButton->SetCaption(L"Left");
    CKTKControl* pLeft = pRibbon->GetControls()->AddControl(pButton);
    CKTKRibbonTab* pSecond = pRibbon->AddTab(L"Second", 2);
    pSecond->SetKeyboardTip(L"S2");
    Layout();

    {
        TipsOf tips(pRibbon, 1);
        EXPECT_EQ(tips.For(pLeft), nullptr);
        for (CKTKRibbonTab* pShown : {pTab, pSecond}) {
            CKTKCommandBarKeyboardTip* pTip = tips.For(pShown);
            ASSERT_NE(pTip, nullptr);
            const CRect rc = pShown->GetRect();
            EXPECT_EQ(pTip->m_pt, CPoint(rc.CenterPoint().x, rc.bottom - 9));
            EXPECT_EQ(pTip->m_strCaption, pShown->GetCaption());
            EXPECT_EQ(pTip->m_strTip, pShown->GetKeyboardTip());
        }
    }

    pRibbon->GetControlTab()->DeleteAllItems();
    Layout();
    TipsOf tips(pRibbon, 1);
    CKTKCommandBarKeyboardTip* pTip = tips.For(pLeft);
    ASSERT_NE(pTip, nullptr);
    const CRect rc = pLeft->GetRect();
    EXPECT_EQ(pTip->m_pt, CPoint(rc.left + 12, rc.bottom - 11));
    EXPECT_EQ(pTip->m_dwAlign, 0u);
}

TEST_F(RibbonKeyTipsTest, GroupTipsSitByWhereTheControlLies)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, S, S, S});
    Caption(pGroup);
    Layout();
    const CRect rcGroup = pGroup->GetRect();
    const int c = rcGroup.bottom - pGroup->GetCaptionHeight() + 2;
    const CKTKControl* pLarge = pGroup->GetAt(0);

    struct Case {
        const char* name;
        int nControl;
        CPoint pt;
        DWORD dwAlign;
    };
    const Case cases[] = {
        {"a large button: on the controls' bottom",
         0, CPoint(pLarge->GetRect().CenterPoint().x, c - 2), ktkTipAlignCenterHorz | ktkTipAlignCenterVert},
        {"the top row", 1, CPoint(pGroup->GetAt(1)->GetRect().left + 11, rcGroup.top + 2), ktkTipAlignCenterVert},
        {"the middle row", 2, CPoint(pGroup->GetAt(2)->GetRect().left + 11, (c + rcGroup.top) / 2 - 1),
         ktkTipAlignCenterVert},
        {"the bottom row", 3, CPoint(pGroup->GetAt(3)->GetRect().left + 11, c - 2), ktkTipAlignCenterVert},
    };
    TipsOf tips(pRibbon, 2);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CKTKCommandBarKeyboardTip* pTip = tips.For(pGroup->GetAt(k.nControl));
        ASSERT_NE(pTip, nullptr);
        EXPECT_EQ(pTip->m_pt, k.pt);
        EXPECT_EQ(pTip->m_dwAlign, k.dwAlign);
        EXPECT_TRUE(pTip->m_bVisible);
    }
    // The popup button of a group that is not collapsed: "Z", not shown.
    CKTKCommandBarKeyboardTip* pPopupTip = tips.For(pGroup->GetControlGroupPopup());
    ASSERT_NE(pPopupTip, nullptr);
    EXPECT_EQ(pPopupTip->m_strPreset, CString(L"Z"));
    EXPECT_FALSE(pPopupTip->m_bVisible);
}

TEST_F(RibbonKeyTipsTest, ATipInsideACollapsedGroupRunsTheControlFromTheGroupsPopup)
{
    for (const wchar_t* pszCaption : {L"A", L"B", L"C", L"D"})
        AddSpyGroup(pszCaption, 3);
    Layout(420);
    CKTKControl* pHidden = nullptr;
    CKTKControl* pShown = nullptr;
    for (int i = 0; i < pTab->GetGroups()->GetCount(); ++i) {
        CKTKControl* pControl = pTab->GetGroups()->GetAt(i)->GetAt(1);
        if (pControl->GetHideFlags() == ktkRibbonHideNoRoom && !pHidden)
            pHidden = pControl;
        else if (pControl->IsVisible() && !pShown)
            pShown = pControl;
    }
    ASSERT_NE(pHidden, nullptr);
    ASSERT_NE(pShown, nullptr);

    struct Case {
        const char* name;
        CKTKControl* pControl;
        BOOL bFromPopup;
    };
    const Case cases[] = {
        {"a control on the ribbon runs there", pShown, FALSE},
        {"a control of a collapsed group runs from its popup", pHidden, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTipSpyButton::s_runFrom.clear();
        pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
        {
            TipsOf tips(pRibbon, 2);
            CKTKCommandBarKeyboardTip* pTip = tips.For(c.pControl);
            ASSERT_NE(pTip, nullptr);
            EXPECT_EQ(pTip->m_bVisible, !c.bFromPopup);
            pRibbon->OnKeyboardTip(pTip);
        }
        ASSERT_EQ(KeyTipSpyButton::s_runFrom.size(), 1u);
        auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(KeyTipSpyButton::s_runFrom[0]);
        if (c.bFromPopup) {
            ASSERT_NE(pPopup, nullptr);
            EXPECT_EQ(pPopup->GetSourceGroup(), c.pControl->GetRibbonGroup());
        } else {
            EXPECT_EQ(KeyTipSpyButton::s_runFrom[0], pRibbon);
        }
        frame.m_pCommandBars->ClosePopups();
        pRibbon->SetTrackingMode(FALSE);
    }
}

// The windows of a class this thread shows.
int ShownWindows(const wchar_t* pszClass)
{
    struct Count {
        const wchar_t* pszClass;
        int n;
    } count{pszClass, 0};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) {
            auto* pCount = reinterpret_cast<Count*>(lParam);
            wchar_t szClass[32] = {};
            ::GetClassNameW(hWnd, szClass, 32);
            if (::IsWindowVisible(hWnd) && std::wcscmp(szClass, pCount->pszClass) == 0)
                ++pCount->n;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.n;
}

// The popup bars and the key tips this thread shows.
int ShownPopupBars()
{
    return ShownWindows(L"KTKPopupBar");
}

int ShownKeyTips()
{
    return ShownWindows(L"KTKKeyboardTip");
}

// The letters of the tip the collection holds for a target; empty when it
// holds none.
CString TipTextOf(CKTKCommandBarsCollection* pCommandBars, CCmdTarget* pTarget)
{
    CKTKCommandBarsCollection::CKeyboardTipArray& tips = pCommandBars->GetKeyboardTips();
    for (INT_PTR i = 0; i < tips.GetSize(); ++i)
        if (tips[i]->m_pTarget == pTarget)
            return tips[i]->m_strTip;
    return CString();
}

// What typing a tip's letters did, as keys through the keyboard hook up to
// the first letter that beeps (a later one would start afresh): which
// letter beeped (-1 none), the beeps, and the key tips shown before each
// letter and at the end.
struct Typed {
    int nBeepAt = -1;
    int nBeeps = 0;
    std::vector<int> shownBefore;
    int nShownAfter = 0;
};

Typed TypeTip(CKTKCommandBarsCollection* pCommandBars, QuietRibbonBar* pRibbon, const CString& strTip)
{
    Typed typed;
    pRibbon->m_nBeeps = 0;
    for (int i = 0; i < strTip.GetLength() && typed.nBeepAt < 0; ++i) {
        typed.shownBefore.push_back(ShownKeyTips());
        pCommandBars->GetKeyboardManager()->ProcessKeyboardHooks(WM_KEYDOWN, static_cast<UINT>(strTip[i]), 0);
        if (pRibbon->m_nBeeps > 0)
            typed.nBeepAt = i;
    }
    typed.nBeeps = pRibbon->m_nBeeps;
    typed.nShownAfter = ShownKeyTips();
    return typed;
}

// A tip that would run nothing takes no part in the typing: its letter
// beeps once, as a letter of no tip, and every tip shown before it stays.
void ExpectBeepKeepingTips(const Typed& typed, int nBeepAt)
{
    EXPECT_EQ(typed.nBeeps, 1);
    EXPECT_EQ(typed.nBeepAt, nBeepAt);
    ASSERT_GT(typed.shownBefore.size(), static_cast<size_t>(nBeepAt));
    EXPECT_GT(typed.shownBefore[0], 0);
    EXPECT_EQ(typed.nShownAfter, typed.shownBefore[static_cast<size_t>(nBeepAt)]);
}

// Alt, the tab's letter, then a tip of a group, as keys through the
// keyboard hook: a collapsed group's tip opens the group's popup, once,
// under the group's button, and the hidden tip of one of its controls
// narrows the tips and runs the control from there. A group that is not
// collapsed shows its controls and no tip of its button: its letters open
// nothing and beep, as letters of no tip, and the tips stay.
TEST_F(RibbonKeyTipsTest, AGroupButtonsTipOpensItsPopupOnlyWhenTheGroupIsCollapsed)
{
    for (const wchar_t* pszCaption : {L"Alpha", L"Beta", L"Gamma", L"Delta"})
        AddSpyGroup(pszCaption, 3);
    enum class Target { PopupButton, Control };
    enum class Outcome { Beeps, OpensItsPopup, RunsFromItsPopup };
    struct Case {
        const char* name;
        int nWidth;
        bool bCollapsed;
        Target target;
        Outcome outcome;
    };
    // At 420 Gamma and Delta are collapsed, at 600 no group.
    const Case cases[] = {
        {"collapsed: the popup opens under the group's button", 420, true, Target::PopupButton,
         Outcome::OpensItsPopup},
        {"not collapsed: the first letter beeps, the tips stay", 600, false, Target::PopupButton, Outcome::Beeps},
        {"collapsed: a control's hidden tip narrows and runs from the popup", 420, true, Target::Control,
         Outcome::RunsFromItsPopup},
    };
    CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
    CKTKKeyboardManager* pKeys = pCommandBars->GetKeyboardManager();
    auto* pQuietRibbon = dynamic_cast<QuietRibbonBar*>(pRibbon);
    ASSERT_NE(pQuietRibbon, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.nWidth);
        KeyTipSpyButton::s_runFrom.clear();
        CKTKRibbonGroup* pGroup = nullptr;
        for (int i = 0; i < pTab->GetGroups()->GetCount() && !pGroup; ++i)
            if (pTab->GetGroups()->GetAt(i)->IsReduced() == c.bCollapsed)
                pGroup = pTab->GetGroups()->GetAt(i);
        ASSERT_NE(pGroup, nullptr);
        CKTKRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
        CKTKControl* pTarget = c.target == Target::Control ? pGroup->GetAt(1) : pButton;

        frame.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
        ASSERT_EQ(pCommandBars->GetKeyboardTipsBar(), pRibbon);
        pKeys->ProcessKeyboardHooks(WM_KEYDOWN, 'L', 0);
        ASSERT_EQ(pCommandBars->GetKeyboardTipsLevel(), 2);
        const CString strTip = TipTextOf(pCommandBars, pTarget);
        ASSERT_EQ(strTip.GetLength(), 2);
        const Typed typed = TypeTip(pCommandBars, pQuietRibbon, strTip);

        auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
        switch (c.outcome) {
        case Outcome::Beeps:
            ExpectBeepKeepingTips(typed, 0);
            EXPECT_FALSE(pButton->GetPopuped());
            EXPECT_EQ(ShownPopupBars(), 0);
            EXPECT_EQ(pCommandBars->GetKeyboardTipsBar(), pRibbon);
            EXPECT_EQ(pCommandBars->GetKeyboardTipsLevel(), 2);
            break;
        case Outcome::OpensItsPopup: {
            EXPECT_EQ(typed.nBeeps, 0);
            EXPECT_TRUE(pButton->GetPopuped());
            EXPECT_EQ(ShownPopupBars(), 1);
            ASSERT_NE(pPopup, nullptr);
            EXPECT_TRUE(pPopup->GetTrackingMode());
            CRect rcButton = pButton->GetRect();
            pRibbon->ClientToScreen(&rcButton);
            CRect rcPopup;
            pPopup->GetWindowRect(&rcPopup);
            EXPECT_EQ(rcPopup.top, rcButton.bottom);
            EXPECT_LT(rcPopup.left, rcButton.right);
            EXPECT_GT(rcPopup.right, rcButton.left);
            break;
        }
        case Outcome::RunsFromItsPopup:
            EXPECT_EQ(typed.nBeeps, 0);
            // The first letter began hidden tips only, and narrowed to them.
            ASSERT_EQ(typed.shownBefore.size(), 2u);
            EXPECT_EQ(typed.shownBefore[1], 0);
            ASSERT_EQ(KeyTipSpyButton::s_runFrom.size(), 1u);
            EXPECT_EQ(KeyTipSpyButton::s_runFrom[0], pPopup);
            break;
        }
        pCommandBars->ClosePopups();
        pCommandBars->HideKeyboardTips();
        pRibbon->SetTrackingMode(FALSE);
    }
}

// A tip typed in a popup of the ribbon, as keys through the keyboard hook,
// once the popup shows its tips: a collapsed group's popup (opened by Alt,
// the tab's letter and the group's tip) or a minimized ribbon's tab popup
// (Alt and the tab's letter). A group's popup makes the tips of the whole
// tab, so that the ribbon's letters hold there. The button of a group that
// is not collapsed, like the shown copy's own button, is hidden and stands
// for nothing: its letters take no part in the typing, beep as letters of
// no tip, and the popup stays with the tips it showed before. A collapsed
// group's tips still open that group's popup under its button.
TEST_F(RibbonKeyTipsTest, TipsTypedInAPopupOfTheRibbon)
{
    for (const wchar_t* pszCaption : {L"Alpha", L"Beta", L"Gamma", L"Delta"})
        AddSpyGroup(pszCaption, 3);
    // Groups collapse from the right, on the ribbon and in the tab popup
    // alike, which is as wide as the ribbon's window: Delta alone at 480,
    // Gamma and Delta at 400, none at 600.
    constexpr int kSource = 3;
    constexpr int kOtherCollapsed = 2;
    constexpr int kNotCollapsed = 1;

    enum class Popup { Group, Tab };
    enum class Target { PopupButton, Control };
    enum class Outcome { Beeps, OpensItsPopup, RunsFromItsPopup };
    struct Case {
        const char* name;
        Popup popup;
        int nWidth;
        int nGroup;
        Target target;
        Outcome outcome;
        // The letter that beeps: a later one when the earlier begin tips
        // that run.
        int nBeepAt;
    };
    const Case cases[] = {
        {"group popup: another group's button, not collapsed", Popup::Group, 480, kNotCollapsed,
         Target::PopupButton, Outcome::Beeps, 0},
        {"group popup: the shown copy's own button", Popup::Group, 480, kSource, Target::PopupButton, Outcome::Beeps,
         0},
        {"group popup: another collapsed group's button", Popup::Group, 400, kOtherCollapsed, Target::PopupButton,
         Outcome::OpensItsPopup, -1},
        {"group popup: a control of another collapsed group", Popup::Group, 400, kOtherCollapsed, Target::Control,
         Outcome::RunsFromItsPopup, -1},
        {"tab popup: a group's button, no group collapsed", Popup::Tab, 600, kNotCollapsed, Target::PopupButton,
         Outcome::Beeps, 0},
        {"tab popup: a group's button, not collapsed, where Z also begins collapsed groups' tips", Popup::Tab, 400,
         kNotCollapsed, Target::PopupButton, Outcome::Beeps, 1},
        {"tab popup: a collapsed group's button", Popup::Tab, 400, kOtherCollapsed, Target::PopupButton,
         Outcome::OpensItsPopup, -1},
    };
    CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
    CKTKKeyboardManager* pKeys = pCommandBars->GetKeyboardManager();
    auto* pQuietRibbon = dynamic_cast<QuietRibbonBar*>(pRibbon);
    ASSERT_NE(pQuietRibbon, nullptr);
    CRect rcFrame;
    CRect rcClient;
    frame.GetWindowRect(&rcFrame);
    frame.GetClientRect(&rcClient);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.SetWindowPos(nullptr, 0, 0, rcFrame.Width() - rcClient.Width() + c.nWidth, rcFrame.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pRibbon->SetRibbonMinimized(c.popup == Popup::Tab);
        Layout(c.nWidth);
        CKTKRibbonGroup* pSource = pTab->GetGroups()->GetAt(kSource);

        frame.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
        pKeys->ProcessKeyboardHooks(WM_KEYDOWN, 'L', 0);
        CKTKCommandBar* pPopup = nullptr;
        // The groups as the popup's tips name them.
        const auto group = [&](int nIndex) {
            if (auto* pTabPopup = dynamic_cast<CKTKRibbonTabPopupToolBar*>(pPopup))
                return pTabPopup->GetShownTab()->GetGroups()->GetAt(nIndex);
            if (nIndex == kSource)
                return dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pPopup)->GetShownGroup();
            return pTab->GetGroups()->GetAt(nIndex);
        };
        if (c.popup == Popup::Tab) {
            pPopup = pRibbon->GetControlTab()->GetCommandBar();
        } else {
            const CString strOpen = TipTextOf(pCommandBars, pSource->GetControlGroupPopup());
            ASSERT_FALSE(strOpen.IsEmpty());
            for (int i = 0; i < strOpen.GetLength(); ++i)
                pKeys->ProcessKeyboardHooks(WM_KEYDOWN, static_cast<UINT>(strOpen[i]), 0);
            pPopup = pSource->GetControlGroupPopup()->GetCommandBar();
        }
        ASSERT_NE(pPopup, nullptr);
        ASSERT_TRUE(ui_test::PumpUntil([&] { return pCommandBars->GetKeyboardTipsBar() == pPopup; }));
        // A group's popup shows a copy that is never collapsed; a button
        // stands for something only when its group is collapsed.
        CKTKRibbonGroup* pGroup = group(c.nGroup);
        ASSERT_EQ(pGroup->IsReduced(), c.outcome == Outcome::Beeps ? FALSE : TRUE);

        CKTKControl* pTarget =
            c.target == Target::Control ? pGroup->GetAt(1) : static_cast<CKTKControl*>(pGroup->GetControlGroupPopup());
        const CString strTip = TipTextOf(pCommandBars, pTarget);
        ASSERT_FALSE(strTip.IsEmpty());
        const int nPopupsBefore = ShownPopupBars();
        KeyTipSpyButton::s_runFrom.clear();
        const Typed typed = TypeTip(pCommandBars, pQuietRibbon, strTip);

        switch (c.outcome) {
        case Outcome::Beeps:
            ExpectBeepKeepingTips(typed, c.nBeepAt);
            EXPECT_EQ(ShownPopupBars(), nPopupsBefore);
            EXPECT_TRUE(pPopup->GetTrackingMode());
            EXPECT_EQ(pCommandBars->GetKeyboardTipsBar(), pPopup);
            EXPECT_EQ(pCommandBars->GetKeyboardTipsLevel(), 1);
            break;
        case Outcome::OpensItsPopup: {
            EXPECT_EQ(typed.nBeeps, 0);
            // A group's popup gives way to the other; the tab popup stays
            // under the one it opened.
            EXPECT_EQ(ShownPopupBars(), c.popup == Popup::Tab ? nPopupsBefore + 1 : nPopupsBefore);
            CKTKRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
            EXPECT_TRUE(pButton->GetPopuped());
            auto* pOpened = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
            ASSERT_NE(pOpened, nullptr);
            EXPECT_TRUE(pOpened->GetTrackingMode());
            CRect rcButton = pButton->GetRect();
            pButton->GetParent()->ClientToScreen(&rcButton);
            CRect rcOpened;
            pOpened->GetWindowRect(&rcOpened);
            // The look may take a button of a popup bar a pixel taller.
            EXPECT_NEAR(rcOpened.top, rcButton.bottom, 1);
            EXPECT_LT(rcOpened.left, rcButton.right);
            EXPECT_GT(rcOpened.right, rcButton.left);
            break;
        }
        case Outcome::RunsFromItsPopup: {
            EXPECT_EQ(typed.nBeeps, 0);
            EXPECT_EQ(KeyTipSpyButton::s_runFrom.size(), 1u);
            auto* pRunFrom = KeyTipSpyButton::s_runFrom.empty()
                                 ? nullptr
                                 : dynamic_cast<CKTKRibbonGroupPopupToolBar*>(KeyTipSpyButton::s_runFrom[0]);
            EXPECT_NE(pRunFrom, nullptr);
            EXPECT_EQ(pRunFrom ? pRunFrom->GetSourceGroup() : nullptr, pGroup);
            break;
        }
        }
        pCommandBars->ClosePopups();
        pCommandBars->HideKeyboardTips();
        pRibbon->SetTrackingMode(FALSE);
    }
    pRibbon->SetRibbonMinimized(FALSE);
}

// The tips a popup makes, as the ribbon's collection holds them: how many
// in all and how many shown, and whether every shown one is the popup's.
struct PopupTips {
    int nAll = 0;
    int nShown = 0;
    BOOL bShownArePopups = TRUE;
};

PopupTips MakePopupTips(CKTKCommandBar* pPopup)
{
    CKTKCommandBarsCollection* pCommandBars = pPopup->GetCommandBars();
    pCommandBars->SetKeyboardTipsLevel(1);
    pPopup->CreateKeyboardTips();
    PopupTips result;
    CKTKCommandBarsCollection::CKeyboardTipArray& tips = pCommandBars->GetKeyboardTips();
    for (INT_PTR i = 0; i < tips.GetSize(); ++i) {
        ++result.nAll;
        if (!tips[i]->m_bVisible)
            continue;
        ++result.nShown;
        auto* pControl = dynamic_cast<CKTKControl*>(tips[i]->m_pTarget);
        result.bShownArePopups = result.bShownArePopups && pControl && pControl->GetParent() == pPopup;
    }
    pCommandBars->HideKeyboardTips();
    return result;
}

TEST_F(RibbonKeyTipsTest, PopupsMakeTheTipsOfTheirGroups)
{
    CKTKRibbonGroup* pFirst = AddSpyGroup(L"A", 3);
    AddSpyGroup(L"B", 3);
    Layout();
    // Each group: three buttons and its popup button ("Z").
    constexpr int kTipsPerGroup = 4;

    // A group's popup: the whole tab's tips, only its copy's controls shown.
    CKTKRibbonGroupControlPopup* pButton = pFirst->GetControlGroupPopup();
    ASSERT_TRUE(pButton->OnSetPopup(TRUE));
    const PopupTips group = MakePopupTips(pButton->GetCommandBar());
    pButton->OnSetPopup(FALSE);
    EXPECT_EQ(group.nAll, 2 * kTipsPerGroup);
    EXPECT_EQ(group.nShown, 3);
    EXPECT_TRUE(group.bShownArePopups);

    // A minimized ribbon's tab popup: the tips of the copy's groups.
    pRibbon->SetRibbonMinimized(TRUE);
    pRibbon->GetControlTab()->ShowGroupsPopup(FALSE);
    auto* pTabPopup = dynamic_cast<CKTKRibbonTabPopupToolBar*>(pRibbon->GetControlTab()->GetCommandBar());
    ASSERT_NE(pTabPopup, nullptr);
    const PopupTips tab = MakePopupTips(pTabPopup);
    frame.m_pCommandBars->ClosePopups();
    EXPECT_EQ(tab.nAll, 2 * kTipsPerGroup);
    EXPECT_EQ(tab.nShown, 6);
    EXPECT_TRUE(tab.bShownArePopups);
}

TEST_F(RibbonKeyTipsTest, AltWithAKey)
{
    pRibbon->GetControlTab()->DeleteAllItems();
    pRibbon->AddTab(L"&Home", 1);
    pRibbon->AddTab(L"&Insert", 2);
    pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
    CKTKControl* pSave = AddQuickAccess(L"Save", 201);
    AddQuickAccess(L"Open", 202, FALSE);
    Layout();

    struct Case {
        const char* name;
        UINT nKey;
        BOOL bCtrl;
        BOOL bTaken;
        size_t nRun;
        int nTab;
    };
    const Case cases[] = {
        {"a digit runs its quick-access command", '1', FALSE, TRUE, 1, 0},
        {"the digit of a disabled command is not taken", '2', FALSE, FALSE, 0, 0},
        {"a digit past the commands", '3', FALSE, FALSE, 0, 0},
        {"a tab's mnemonic opens it", 'I', FALSE, TRUE, 0, 1},
        {"Ctrl+Alt with the mnemonic does not", 'I', TRUE, FALSE, 0, 0},
        {"Ctrl+Alt with a digit does not", '1', TRUE, FALSE, 0, 0},
        {"a letter no tab has", 'Q', FALSE, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTipSpyButton::s_runFrom.clear();
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        BOOL bTaken = FALSE;
        {
            CtrlKey ctrl(c.bCtrl);
            bTaken = frame.m_pCommandBars->TranslateMnemonic(c.nKey);
        }
        EXPECT_EQ(bTaken, c.bTaken);
        EXPECT_EQ(KeyTipSpyButton::s_runFrom.size(), c.nRun);
        EXPECT_EQ(pRibbon->GetSelectedTab()->GetIndex(), c.nTab);
        if (c.nRun) {
            EXPECT_EQ(pRibbon->GetSelected(), pSave->GetIndex());
        }
        frame.m_pCommandBars->HideKeyboardTips();
        pRibbon->SetTrackingMode(FALSE);
    }
}

TEST_F(RibbonKeyTipsTest, AltAloneEntersTheTabsWithTheirTips)
{
    pRibbon->AddTab(L"Second", 2);
    AddSpyGroup(L"A", 2);
    Layout();
    CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;

    struct Case {
        const char* name;
        BOOL bMinimized;
        BOOL bTabsVisible;
        BOOL bTipsOption;
        BOOL bStripSelected;
        BOOL bStripFocused;
    };
    // With the tips option off no tip shows, but the ribbon is at level 1
    // all the same (the frame's wheel then leaves the tabs alone).
    const Case cases[] = {
        {"a full ribbon selects and focuses the tab strip", FALSE, TRUE, TRUE, TRUE, TRUE},
        {"a minimized one selects its first control", TRUE, TRUE, TRUE, FALSE, FALSE},
        {"without a tab row the first control is selected", FALSE, FALSE, TRUE, FALSE, TRUE},
        {"with the tips option off", FALSE, TRUE, FALSE, TRUE, TRUE},
    };
    CKTKCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pOptions->bShowKeyboardTips = c.bTipsOption;
        pRibbon->SetRibbonMinimized(c.bMinimized);
        pRibbon->SetTabsVisible(c.bTabsVisible);
        ASSERT_TRUE(pRibbon->TranslateAltKey(VK_MENU));
        EXPECT_TRUE(pRibbon->GetTrackingMode());
        EXPECT_EQ(pRibbon->GetSelected() == pRibbon->GetControlTab()->GetIndex(), c.bStripSelected);
        if (!c.bTabsVisible) {
            EXPECT_EQ(pRibbon->GetSelected(), 0);
        }
        EXPECT_EQ(pRibbon->GetControlTab()->IsFocused(), c.bStripFocused);
        pRibbon->SetTabsVisible(TRUE);
        EXPECT_EQ(pCommandBars->GetKeyboardTipsLevel(), 1);
        // The frame's wheel turns no tab at that level.
        WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
        LPARAM lParam = 0;
        LRESULT lResult = 0;
        pRibbon->OnHookMessage(frame.m_hWnd, WM_MOUSEWHEEL, wParam, lParam, lResult);
        EXPECT_EQ(pRibbon->GetSelectedTab()->GetIndex(), 0);
        // Without a tab row there are no tips to show.
        const BOOL bTipsShown = c.bTabsVisible && c.bTipsOption;
        EXPECT_EQ(pCommandBars->GetKeyboardTipsBar() == pRibbon, bTipsShown);
        pRibbon->SetTrackingMode(FALSE);
        if (bTipsShown) {
            EXPECT_EQ(pCommandBars->GetKeyboardTipsLevel(), 0);
        }
        pCommandBars->SetKeyboardTipsLevel(0);
    }
    pOptions->bShowKeyboardTips = TRUE;
    pRibbon->SetRibbonMinimized(FALSE);

    // The second tab's letter moves on to the tips of its groups.
    ASSERT_TRUE(pRibbon->TranslateAltKey(VK_MENU));
    pRibbon->TypeKeyboardTipChar('S');
    EXPECT_EQ(pRibbon->GetSelectedTab()->GetIndex(), 1);
    EXPECT_EQ(pCommandBars->GetKeyboardTipsLevel(), 2);
}

TEST_F(RibbonKeyTipsTest, ArrowsMoveByWhereControlsLie)
{
    CKTKRibbonGroup* pFirst = AddGroup(L"A", {S, S, S});
    CKTKRibbonGroup* pSecond = AddGroup(L"B", {S, S, S});
    Layout();
    const int nTabs = pRibbon->GetControlTab()->GetIndex();
    auto index = [](CKTKRibbonGroup* pGroup, int n) { return pGroup->GetAt(n)->GetIndex(); };

    struct Case {
        const char* name;
        int nStart;
        int nCode;
        BOOL bHandled;
        int nExpected;
    };
    const Case cases[] = {
        {"right to the next group in the row", index(pFirst, 2), 9, TRUE, index(pSecond, 2)},
        {"right at the row's end wraps to its start", index(pSecond, 2), 9, TRUE, index(pFirst, 2)},
        {"left at the row's start wraps to its end", index(pFirst, 0), 8, TRUE, index(pSecond, 0)},
        {"down the column", index(pFirst, 0), 3, TRUE, index(pFirst, 1)},
        {"up the column", index(pSecond, 1), 2, TRUE, index(pSecond, 0)},
        {"down on the lowest control stays, handled", index(pFirst, 2), 3, TRUE, index(pFirst, 2)},
        {"up from the top row to the tabs", index(pFirst, 0), 2, TRUE, nTabs},
        {"tab order is the bar's own", index(pFirst, 0), 0, FALSE, index(pFirst, 0)},
    };
    pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->SetSelected(c.nStart, 2);
        EXPECT_EQ(pRibbon->ProcessSpatialNavigation(c.nCode), c.bHandled);
        EXPECT_EQ(pRibbon->GetSelected(), c.nExpected);
    }
}

} // namespace

} // namespace ribbon_keytips_test
