// Keyboard tips over a bar's controls: their letters, typing them, the
// see-through disabled tip, stepping back a level with Escape, and the
// tips of a bar entered from the keyboard.

#include "bar_site_fixture.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/commandbars/ListControlItems.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

class TipBar : public SiteTestBar {
public:
    using SiteTestBar::SiteTestBar;
    mutable int m_nBeeps = 0;

protected:
    void BeepUnmatchedKey() const override { m_nBeeps++; }
};

// A popup control whose popup opens without a window.
class TipPopupControl : public CKTKControl {
public:
    BOOL OnSetPopup(BOOL bPopup) override
    {
        m_bOpen = bPopup;
        return TRUE;
    }
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// Items a popup makes afresh at every layout, as its recent files are;
// they follow this control.
class RebuiltItems : public CKTKControlButton {
public:
    static constexpr int kFirstItem = 401;
    void OnCalcDynamicSize(DWORD) override
    {
        KTKRemoveListItems(this, [](CKTKControl* pItem) { return pItem->GetID() >= kFirstItem; });
        for (int i = 0; i < 2; i++) {
            CKTKControl* pItem = m_pControls->AddByType(ktkControlButton, kFirstItem + i, L"", m_nIndex + 1 + i, TRUE);
            pItem->SetCaption(i == 0 ? L"&1 First" : L"&2 Second");
        }
    }
};

// Two items sharing their first letter, made afresh at every layout.
class RebuiltPair : public CKTKControlButton {
public:
    static constexpr int kFirstItem = 501;
    void OnCalcDynamicSize(DWORD) override
    {
        KTKRemoveListItems(this, [](CKTKControl* pItem) { return pItem->GetID() >= kFirstItem; });
        for (int i = 0; i < 2; i++) {
            CKTKControl* pItem = m_pControls->AddByType(ktkControlButton, kFirstItem + i, L"", m_nIndex + 1 + i, TRUE);
            pItem->SetCaption(i == 0 ? L"Save all" : L"Save copy");
        }
    }
};

class KeyboardTipTest : public BarSiteTest {
protected:
    KeyboardTipTest()
    {
        commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        commandBars.GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    }
    ~KeyboardTipTest() override
    {
        commandBars.HideKeyboardTips();
        KTKGetMouseManager()->SendTrackLost();
        while (commandBars.GetCount() > 0)
            commandBars.DeleteCommandBar(commandBars.GetAt(0));
    }

    // A tracking tool bar of the collection with one button per caption
    // (ids 201, 202, ...).
    TipBar* AddBar(std::initializer_list<const wchar_t*> captions)
    {
        auto* pBar = new TipBar(ktkBarTypeNormal, &commandBars);
        pBar->SetPosition(ktkBarTop);
        const int n = commandBars.GetCount();
        pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 40 + 25 * n, 300, 60 + 25 * n), &site, 10 + n);
        commandBars.AddCommandBar(pBar);
        for (const wchar_t* caption : captions) {
            const int i = pBar->GetControls()->GetCount();
            CKTKControl* pControl = pBar->GetControls()->AddByType(ktkControlButton, 201 + i);
            pControl->SetCaption(caption);
            pControl->SetRect(CRect(40 * i, 0, 40 * i + 40, 20));
        }
        return pBar;
    }
    void Track(CKTKCommandBar* pBar, int nLevel)
    {
        pBar->SetTrackingMode(TRUE, FALSE, TRUE);
        commandBars.ShowKeyboardTips(pBar, nLevel);
    }
    std::vector<std::wstring> Tips()
    {
        std::vector<std::wstring> tips;
        for (INT_PTR i = 0; i < commandBars.GetKeyboardTips().GetSize(); i++)
            tips.emplace_back(commandBars.GetKeyboardTips()[i]->m_strTip.GetString());
        return tips;
    }
    static int Key(CKTKCommandBar* pBar, UINT nKey) { return pBar->OnHookKeyDown(nKey, 0); }
};

TEST_F(KeyboardTipTest, TipsTakeMnemonicsAndTellSharedFirstLettersApart)
{
    const struct {
        std::initializer_list<const wchar_t*> captions;
        std::vector<std::wstring> tips;
    } cases[] = {
        {{L"&Copy", L"Cu&t"}, {L"C", L"T"}},
        {{L"Open", L"Options"}, {L"OP", L"OT"}},
        {{L"A", L"A", L"A"}, {L"A1", L"A2", L"A3"}},
        // A word after a space gives the second letter first.
        {{L"Save", L"Save to web"}, {L"SA", L"ST"}},
        {{L"&Copy", L"", L"paste"}, {L"C", L"P"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.tips));
        TipBar* pBar = AddBar(c.captions);
        Track(pBar, 1);
        EXPECT_EQ(Tips(), c.tips);
        EXPECT_EQ(pBar->GetKeyboardTipLevel(), 1);
        commandBars.DeleteCommandBar(pBar);
        EXPECT_TRUE(Tips().empty());
    }
}

TEST_F(KeyboardTipTest, GivenTipsStaySkippedControlsGetNoneAndOtherBarsGetTheirTitle)
{
    TipBar* pBar = AddBar({L"&Copy", L"&Hidden", L"Cu&t"});
    pBar->GetControls()->GetAt(1)->SetFlags(0x2);
    pBar->GetControls()->GetAt(2)->SetPrompt(L"Cuts\nCut\nCu&t\nX");
    TipBar* pOther = AddBar({L"&Print"});
    pOther->SetTitle(L"Standard");
    Track(pBar, 1);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{L"C", L"X", L"S"}));
    EXPECT_TRUE(commandBars.GetKeyboardTips()[1]->m_bExplicit);

    // The bar's tip moves keyboard tracking to it.
    EXPECT_EQ(Key(pBar, 'S'), 1);
    EXPECT_TRUE(pOther->GetTrackingMode());
    EXPECT_FALSE(pBar->GetTrackingMode());
    EXPECT_TRUE(Tips().empty());
}

TEST_F(KeyboardTipTest, TypingNarrowsToMatchingTipsAndRunsACompletedOne)
{
    TipBar* pBar = AddBar({L"&Copy", L"Open", L"Options"});
    Track(pBar, 1);
    for (INT_PTR i = 0; i < commandBars.GetKeyboardTips().GetSize(); i++)
        EXPECT_TRUE(commandBars.GetKeyboardTips()[i]->IsWindowVisible());

    // A letter no tip starts with beeps and keeps every tip.
    Key(pBar, 'Z');
    EXPECT_EQ(pBar->m_nBeeps, 1);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{L"C", L"OP", L"OT"}));

    Key(pBar, 'O');
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{L"OP", L"OT"}));
    EXPECT_EQ(commandBars.GetKeyboardTipsTyped(), 1);
    EXPECT_TRUE(site.m_commands.empty());
    Key(pBar, 'T');
    EXPECT_EQ(site.m_commands, std::vector<UINT>({203}));
    EXPECT_EQ(pBar->m_nBeeps, 1);
}

TEST_F(KeyboardTipTest, ADisabledTipIsSeeThroughAndBeeps)
{
    TipBar* pBar = AddBar({L"&Copy", L"Cu&t"});
    pBar->GetControls()->GetAt(0)->SetEnabled(FALSE);
    Track(pBar, 1);
    CKTKCommandBarKeyboardTip* pDisabled = commandBars.GetKeyboardTips()[0];
    CKTKCommandBarKeyboardTip* pEnabled = commandBars.GetKeyboardTips()[1];
    ASSERT_TRUE(pDisabled->GetSafeHwnd());
    EXPECT_TRUE(pDisabled->GetExStyle() & WS_EX_LAYERED);
    EXPECT_FALSE(pEnabled->GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(pEnabled->GetExStyle() & WS_EX_TOOLWINDOW);
    BYTE alpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(pDisabled->GetSafeHwnd(), nullptr, &alpha, &dwFlags));
    EXPECT_EQ(alpha, 150);
    EXPECT_TRUE(dwFlags & LWA_ALPHA);
    // Clicks fall through to the bar below.
    EXPECT_EQ(pEnabled->SendMessage(WM_NCHITTEST, 0, 0), HTTRANSPARENT);

    Key(pBar, 'C');
    EXPECT_EQ(pBar->m_nBeeps, 1);
    EXPECT_TRUE(site.m_commands.empty());
    EXPECT_EQ(Tips().size(), 2u);
}

TEST_F(KeyboardTipTest, EscapeStepsBackALevelThenLeaves)
{
    TipBar* pBar = AddBar({L"&Copy", L"Cu&t"});
    Track(pBar, 2);
    Key(pBar, VK_ESCAPE);
    EXPECT_EQ(pBar->GetKeyboardTipLevel(), 1);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{L"C", L"T"}));
    EXPECT_TRUE(pBar->GetTrackingMode());

    Key(pBar, VK_ESCAPE);
    EXPECT_FALSE(pBar->GetTrackingMode());
    EXPECT_TRUE(Tips().empty());
}

TEST_F(KeyboardTipTest, TipsNeedTheOptionAWindowAndCaptions)
{
    TipBar* pBar = AddBar({L"&Copy"});
    TipBar* pEmpty = AddBar({L""});
    pEmpty->SetTitle(L"");
    commandBars.GetCommandBarsOptions()->bShowKeyboardTips = FALSE;
    Track(pBar, 1);
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(pBar->GetKeyboardTipLevel(), 0);

    // Moving the selection hides them.
    commandBars.GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    commandBars.ShowKeyboardTips(pBar, 1);
    EXPECT_EQ(Tips().size(), 1u);
    Key(pBar, VK_RIGHT);
    EXPECT_TRUE(Tips().empty());
    // A bar whose only control has no caption and whose title is empty
    // shows none.
    commandBars.ShowKeyboardTips(pEmpty, 1);
    EXPECT_EQ(pEmpty->GetKeyboardTipLevel(), 0);
}

// Keyboard tips come with keyboard tracking: a bar the keyboard enters
// shows its tips, a popup opened from its tip shows its own, and Escape
// gives them back to the bar.
TEST_F(KeyboardTipTest, ABarEnteredFromTheKeyboardShowsItsTips)
{
    TipBar* pBar = AddBar({L"&Copy", L"Cu&t"});
    auto* pMenu = static_cast<CKTKControlPopup*>(pBar->GetControls()->AddByType(ktkControlPopup, 300));
    pMenu->SetCaption(L"&Menu");
    pMenu->SetRect(CRect(80, 0, 120, 20));
    CKTKCommandBar* pPopup = pMenu->GetCommandBar();
    pPopup->GetControls()->AddByType(ktkControlButton, 301)->SetCaption(L"&New");

    ASSERT_TRUE(commandBars.SelectBar(pBar, 0));
    PumpSiteMessages();
    EXPECT_EQ(commandBars.GetKeyboardTipsBar(), pBar);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{L"C", L"T", L"M"}));

    Key(pBar, 'M');
    PumpSiteMessages();
    ASSERT_TRUE(pPopup->GetTrackingMode());
    EXPECT_EQ(commandBars.GetKeyboardTipsBar(), pPopup);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{L"N"}));

    Key(pPopup, VK_ESCAPE);
    PumpSiteMessages();
    EXPECT_FALSE(pPopup->GetTrackingMode());
    EXPECT_TRUE(pBar->GetTrackingMode());
    EXPECT_EQ(commandBars.GetKeyboardTipsBar(), pBar);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{L"C", L"T", L"M"}));

    // A bar the mouse enters shows none.
    KTKGetMouseManager()->SendTrackLost();
    pBar->SetTrackingMode(TRUE, FALSE, FALSE);
    PumpSiteMessages();
    EXPECT_TRUE(Tips().empty());
}

// A layout that makes a popup's items afresh at the same size takes the
// tips standing for the old items away; they come back for the new ones.
TEST_F(KeyboardTipTest, TipsComeBackForItemsAPopupMadeAfresh)
{
    CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(&commandBars);
    pPopup->GetControls()->AddControl(new RebuiltItems)->SetCaption(L"&List");
    ASSERT_TRUE(pPopup->OpenPopupAt(100, 100));
    commandBars.ShowKeyboardTips(pPopup, 1);
    const std::vector<std::wstring> tips{L"L", L"1", L"2"};
    ASSERT_EQ(Tips(), tips);
    auto tipsNameListedControls = [&] {
        for (INT_PTR i = 0; i < commandBars.GetKeyboardTips().GetSize(); i++) {
            bool bListed = false;
            for (int j = 0; j < pPopup->GetControls()->GetCount(); j++)
                bListed = bListed || commandBars.GetKeyboardTips()[i]->m_pTarget == pPopup->GetControls()->GetAt(j);
            if (!bListed)
                return false;
        }
        return true;
    };

    pPopup->RepositionBar();
    ASSERT_TRUE(tipsNameListedControls());
    PumpSiteMessages();
    EXPECT_EQ(Tips(), tips);
    ASSERT_TRUE(tipsNameListedControls());
    Key(pPopup, '1');
    EXPECT_EQ(site.m_commands, std::vector<UINT>{RebuiltItems::kFirstItem});
    KTKGetMouseManager()->SendTrackLost();
    pPopup->InternalRelease();
}

// A layout that changes nothing the tips stand for keeps them, and the
// letter typed: no tip blinks, and the second letter runs its command.
// One that makes the items afresh brings the tips back for the new items,
// with the letter typed so far; so does a resize to the content.
TEST_F(KeyboardTipTest, ARelayoutKeepsTheTypedLetterAndRemakesTipsOnlyForChangedItems)
{
    struct Case {
        const char* name;
        bool bRebuilt;
        void (*relayout)(CKTKPopupBar* pPopup);
    };
    const Case cases[] = {
        {"nothing changed", false, [](CKTKPopupBar* pPopup) { pPopup->RepositionBar(); }},
        {"items made afresh", true, [](CKTKPopupBar* pPopup) { pPopup->RepositionBar(); }},
        {"items made afresh, resized to the content", true,
         [](CKTKPopupBar* pPopup) { pPopup->ResizeToContent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site.m_commands.clear();
        CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(&commandBars);
        if (c.bRebuilt) {
            pPopup->GetControls()->AddControl(new RebuiltPair)->SetCaption(L"&List");
        } else {
            pPopup->GetControls()->AddByType(ktkControlButton, RebuiltPair::kFirstItem)->SetCaption(L"Save all");
            pPopup->GetControls()->AddByType(ktkControlButton, RebuiltPair::kFirstItem + 1)->SetCaption(L"Save copy");
        }
        ASSERT_TRUE(pPopup->OpenPopupAt(100, 100));
        commandBars.ShowKeyboardTips(pPopup, 1);
        Key(pPopup, 'S');
        ASSERT_EQ(Tips(), (std::vector<std::wstring>{L"SA", L"SC"}));
        std::vector<HWND> windows;
        for (INT_PTR i = 0; i < commandBars.GetKeyboardTips().GetSize(); i++)
            windows.push_back(commandBars.GetKeyboardTips()[i]->GetSafeHwnd());

        c.relayout(pPopup);
        PumpSiteMessages();
        EXPECT_EQ(Tips(), (std::vector<std::wstring>{L"SA", L"SC"}));
        EXPECT_EQ(commandBars.GetKeyboardTipsTyped(), 1);
        bool bSameWindows = commandBars.GetKeyboardTips().GetSize() == static_cast<INT_PTR>(windows.size());
        for (INT_PTR i = 0; bSameWindows && i < commandBars.GetKeyboardTips().GetSize(); i++)
            bSameWindows = commandBars.GetKeyboardTips()[i]->GetSafeHwnd() == windows[static_cast<size_t>(i)];
        EXPECT_EQ(bSameWindows, !c.bRebuilt);
        for (INT_PTR i = 0; i < commandBars.GetKeyboardTips().GetSize(); i++)
            EXPECT_EQ(commandBars.GetKeyboardTips()[i]->m_pTarget,
                      pPopup->GetControls()->FindControl(RebuiltPair::kFirstItem + static_cast<int>(i)));
        Key(pPopup, 'C');
        EXPECT_EQ(site.m_commands, std::vector<UINT>{RebuiltPair::kFirstItem + 1});
        KTKGetMouseManager()->SendTrackLost();
        pPopup->InternalRelease();
    }
}

// A site that refuses a keyboard entry as it is told of the tracking: it
// ends the tracking, or lets the bar go (only its reference: the bar goes
// once the entry lets it go too).
class RefusingSite : public CommandSite {
public:
    CKTKCommandBar* m_pRefused = nullptr;
    bool m_bLetGo = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KTK_TRACKINGMODE && m_pRefused) {
            CKTKCommandBar* pBar = m_pRefused;
            m_pRefused = nullptr;
            if (m_bLetGo)
                pBar->InternalRelease();
            else
                pBar->SetTrackingMode(FALSE);
        }
        return CommandSite::WindowProc(message, wParam, lParam);
    }
};

// A collection whose host keeps its menu bar itself, off the collection's
// list: the host alone may let it go.
class HostMenuBarCollection : public CKTKCommandBarsCollection {
public:
    CKTKCommandBar* GetMenuBar() const override { return m_pMenuBar; }
    CKTKCommandBar* m_pMenuBar = nullptr;
};

// The bars' key and Alt with a letter enter the menu bar at tip level 1; an
// entry the site refuses leaves no tip level behind.
TEST(KeyboardTipRefusalTest, AKeyboardEntryTheSiteRefusesLeavesNoTipLevel)
{
    const struct {
        const char* name;
        void (*enter)(CKTKCommandBarsCollection& commandBars, CWnd& site, CKTKCommandBar* pMenuBar);
    } entries[] = {
        {"the bars' key",
         [](CKTKCommandBarsCollection& commandBars, CWnd&, CKTKCommandBar* pMenuBar) {
             EXPECT_FALSE(commandBars.SelectBar(pMenuBar, 0));
         }},
        {"Alt and a letter",
         [](CKTKCommandBarsCollection& commandBars, CWnd& site, CKTKCommandBar*) {
             MSG msg{site.m_hWnd, WM_SYSKEYDOWN, 'F', 1 << 29, 0, {0, 0}};
             EXPECT_TRUE(commandBars.PreTranslateFrameMessage(&msg)) << "the key is spent";
         }},
    };
    for (const bool bLetGo : {false, true})
        for (const auto& entry : entries) {
            SCOPED_TRACE(testing::Message() << entry.name << (bLetGo ? ", the bar let go" : ", the tracking ended"));
            TestLook look;
            HostMenuBarCollection commandBars;
            RefusingSite site;
            OpenSite(look, commandBars, site);
            auto* pMenuBar = new SiteTestBar(ktkBarTypeMenuBar, &commandBars);
            ASSERT_TRUE(pMenuBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20), &site, 1));
            pMenuBar->GetControls()->AddByType(ktkControlButton, 201)->SetCaption(L"&File");
            commandBars.m_pMenuBar = pMenuBar;
            site.m_pRefused = pMenuBar;
            site.m_bLetGo = bLetGo;
            entry.enter(commandBars, site, pMenuBar);
            EXPECT_EQ(site.m_pRefused, nullptr);
            EXPECT_EQ(commandBars.GetKeyboardTipsLevel(), 0);
            EXPECT_FALSE(commandBars.GetMouseManager()->IsTracking());
            EXPECT_TRUE(site.m_commands.empty());
            commandBars.m_pMenuBar = nullptr;
            if (!bLetGo) {
                pMenuBar->DestroyBar();
                pMenuBar->InternalRelease();
            }
            site.DestroyWindow();
        }
}

// Alt enters a bar at tip level 1 also where the option shows no tips; the
// level holds while bars track and ends with the tracking.
TEST_F(KeyboardTipTest, WithoutTipsTheLevelOfAKeyboardEntryEndsWithTheTracking)
{
    commandBars.GetCommandBarsOptions()->bShowKeyboardTips = FALSE;
    TipBar* pBar = AddBar({L"&Copy"});
    auto* pMenu = static_cast<CKTKControlPopup*>(pBar->GetControls()->AddByType(ktkControlPopup, 300));
    pMenu->SetRect(CRect(80, 0, 120, 20));
    pMenu->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 301);

    ASSERT_TRUE(commandBars.SelectBar(pBar, 0));
    PumpSiteMessages();
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(commandBars.GetKeyboardTipsLevel(), 1);
    ASSERT_TRUE(pBar->SetPopupedControl(1, TRUE));
    pMenu->GetCommandBar()->SetTrackingMode(FALSE);
    EXPECT_EQ(commandBars.GetKeyboardTipsLevel(), 1);
    pBar->SetTrackingMode(FALSE);
    EXPECT_EQ(commandBars.GetKeyboardTipsLevel(), 0);
}

TEST_F(KeyboardTipTest, StepsOnAPopupToolBarWithAnOpenPopupHideTheTips)
{
    for (const int nCode : {0, 1}) {
        SCOPED_TRACE(nCode);
        TipBar* pBar = AddBar({L"&Copy"});
        pBar->SetPosition(ktkBarPopup);
        auto* pPopup = new TipPopupControl;
        pBar->GetControls()->AddControl(pPopup);
        pPopup->SetCaption(L"&Open");
        pPopup->SetRect(CRect(40, 0, 80, 20));
        pBar->SetTrackingMode(TRUE, FALSE, TRUE);
        ASSERT_TRUE(pBar->SetPopupedControl(1, TRUE));
        commandBars.ShowKeyboardTips(pBar, 1);
        ASSERT_FALSE(Tips().empty());

        pBar->ProcessNavigationKey(nCode);
        EXPECT_TRUE(Tips().empty());
        // Forward stays on the open popup; back closes it.
        EXPECT_EQ(pBar->GetPopuped(), nCode == 0 ? 1 : -1);
        pBar->SetTrackingMode(FALSE);
        commandBars.DeleteCommandBar(pBar);
    }
}

} // namespace
