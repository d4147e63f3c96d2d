// What a control list asks its site while it makes controls from menus:
// the create-control messages before and after, and popup bars.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "commandbars_test_resources.h"
#include "framework/Wnd.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// A bar that tells when its last reference went.
class TrackedBar : public CKTKCommandBar {
public:
    // Keeps only the address of the flag, so the flag has to outlive the bar. The destructor sets
    // it to true and nothing here sets it back; a test that goes through several rounds clears it
    // itself.
    explicit TrackedBar(bool* pDestroyed)
        : m_pDestroyed(pDestroyed)
    {
    }
    ~TrackedBar() override { *m_pDestroyed = true; }

private:
    bool* m_pDestroyed;
};

// What the site answers and what it saw.
struct SiteScript {
    // The create-control request for the id rewrite.nID is rewritten.
    bool bRewrite = false;
    // Compared with the id the request arrives with. rewrite.nID is the new id that is put in its
    // place.
    int nRewriteId = 0;
    // Only the id, caption, control type and button style are copied into the request. Values set
    // in the other fields have no effect.
    KTK_CREATECONTROL rewrite;
    // Applies to every create-control request while it is set, whatever the id, and each request
    // gets a new button.
    bool bPlaceControl = false;
    // The popup-bar request: a popup bar, another bar, or nothing.
    enum { kNoBar, kPopupBar, kOtherBar } bar = kNoBar;
    bool bOtherBarDestroyed = false;

    // All three kinds of message in order of arrival, so a test can check how the requests for
    // nested menus interleave.
    std::vector<UINT> messages;
    // Copies made before the script changes anything: what the control list asked for, not what it
    // was answered.
    std::vector<KTK_CREATECONTROL> before;
    std::vector<KTK_CREATECONTROL> after;
    std::vector<int> barIds;
    // The last bar handed out. After the kOtherBar answer it may point to a destroyed bar, so it
    // is compared only where the bar is expected to be kept.
    CKTKCommandBar* pGivenBar = nullptr;
    CKTKControl* pPlacedControl = nullptr;
};

// The window procedure gets no pointer of its own to the test, so it reaches the script through
// this global. It has to be set before the window is created and stay set until the window is
// destroyed, because SiteProc dereferences it for each message, including those sent during
// creation.
SiteScript* g_pScript = nullptr;

LRESULT CALLBACK SiteProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    SiteScript& script = *g_pScript;
    switch (nMsg) {
    case WM_KTK_BEFORECREATECONTROL: {
        auto* pRequest = reinterpret_cast<KTK_CREATECONTROL*>(lParam);
        script.messages.push_back(nMsg);
        // Has to come before the changes below, or the record would show the site's own answer.
        script.before.push_back(*pRequest);
        if (script.bPlaceControl) {
            script.pPlacedControl = new CKTKControlButton;
            pRequest->pControl = script.pPlacedControl;
        }
        // Without a matching rewrite the answer is nonzero only if a control was placed. With
        // bRewrite set for 501, a request for 601 is therefore recorded, left as it was and
        // answered with 0.
        if (!script.bRewrite || pRequest->nID != script.nRewriteId)
            return script.bPlaceControl;
        pRequest->nID = script.rewrite.nID;
        pRequest->strCaption = script.rewrite.strCaption;
        pRequest->controlType = script.rewrite.controlType;
        pRequest->buttonStyle = script.rewrite.buttonStyle;
        return TRUE;
    }
    case WM_KTK_AFTERCREATECONTROL:
        script.messages.push_back(nMsg);
        script.after.push_back(*reinterpret_cast<KTK_CREATECONTROL*>(lParam));
        return 0;
    case WM_KTK_CREATECOMMANDBAR: {
        auto* pRequest = reinterpret_cast<KTK_CREATEBAR*>(lParam);
        script.messages.push_back(nMsg);
        script.barIds.push_back(pRequest->nID);
        // The request is already recorded here, so a refusal still shows up in messages and
        // barIds.
        if (script.bar == SiteScript::kNoBar)
            return 0;
        // The cast gives the conditional a common type: pointers to two different bar classes do
        // not convert to each other, but both convert to the base pointer.
        pRequest->pCommandBar = script.bar == SiteScript::kPopupBar
                                    ? static_cast<CKTKCommandBar*>(new CKTKPopupBar)
                                    : new TrackedBar(&script.bOtherBarDestroyed);
        script.pGivenBar = pRequest->pCommandBar;
        return TRUE;
    }
    default:
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

class ControlSiteTest : public testing::Test {
protected:
    ControlSiteTest()
    {
        g_pScript = &script;
        // Each test builds a new fixture, so within one process the class is already registered
        // from the second test on. That registration then fails, and the window is created from
        // the class that exists, which has the same procedure.
        WNDCLASSW wc{};
        wc.lpfnWndProc = SiteProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CommandBarsTestSite";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowW(L"CommandBarsTestSite", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        // The wrapper only borrows the window. The destructor detaches it again and destroys the
        // handle itself.
        site.Attach(m_hWnd);
        commandBars.SetSite(&site);
    }
    ~ControlSiteTest() override
    {
        // The controls go first, while the window, its wrapper and the script are all still there
        // to take any message. Clearing g_pScript comes last, since DestroyWindow still sends
        // messages through SiteProc.
        controls.RemoveAll();
        site.Detach();
        ::DestroyWindow(m_hWnd);
        g_pScript = nullptr;
    }

    // One menu: a plain item and a submenu.
    HMENU MakeMenu()
    {
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenuW(hSub, MF_STRING, 601, L"Inner");
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 501, L"&Open");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"&Recent");
        // The caller destroys the menu. DestroyMenu also destroys submenus, so hSub needs no call
        // of its own.
        return hMenu;
    }

    SiteScript script;
    HWND m_hWnd = nullptr;
    CWnd site;
    // Declared before the bar, which takes its address, and so destroyed after it.
    CKTKCommandBarsCollection commandBars;
    CKTKCommandBar bar{ktkBarTypeNormal, &commandBars};
    CKTKControls& controls = *bar.GetControls();
};

TEST_F(ControlSiteTest, TheSiteHearsBeforeAndAfterEachMenuItem)
{
    HMENU hMenu = MakeMenu();
    controls.LoadMenu(hMenu);
    // Three controls are made but only two land in this list; the one for 601 goes into the
    // popup's own bar.
    ASSERT_EQ(controls.GetCount(), 2);
    // The submenu's bar is asked for, and its item made, before the
    // submenu's control is reported.
    const std::vector<UINT> expected = {WM_KTK_BEFORECREATECONTROL, WM_KTK_AFTERCREATECONTROL,
                                        WM_KTK_BEFORECREATECONTROL, WM_KTK_CREATECOMMANDBAR,
                                        WM_KTK_BEFORECREATECONTROL, WM_KTK_AFTERCREATECONTROL,
                                        WM_KTK_AFTERCREATECONTROL};
    EXPECT_EQ(script.messages, expected);
    // Requests come in the order 501, submenu, 601, but reports in the order 501, 601, submenu,
    // because the submenu is filled before it is reported. That is why after[2], not after[1],
    // belongs to the second control.
    ASSERT_EQ(script.before.size(), 3u);
    EXPECT_EQ(script.before[0].nID, 501);
    EXPECT_EQ(script.before[0].nIndex, 0);
    EXPECT_EQ(script.before[0].hMenu, hMenu);
    EXPECT_EQ(script.before[0].pCommandBar, &bar);
    EXPECT_EQ(script.before[0].strCaption, L"&Open");
    EXPECT_EQ(script.before[0].controlType, ktkControlButton);
    EXPECT_EQ(script.before[0].pControl, nullptr);
    EXPECT_EQ(script.before[1].controlType, ktkControlPopup);
    EXPECT_EQ(script.before[1].nIndex, 1);
    EXPECT_EQ(script.before[2].nID, 601);
    ASSERT_EQ(script.after.size(), 3u);
    EXPECT_EQ(script.after[0].pControl, controls.GetAt(0));
    EXPECT_EQ(script.after[2].pControl, controls.GetAt(1));
    // Without a bar from the site the popup makes its own, titled without '&'.
    CKTKCommandBar* pPopupBar = controls.GetAt(1)->GetCommandBar();
    ASSERT_NE(pPopupBar, nullptr);
    EXPECT_EQ(pPopupBar->GetTitle(), L"Recent");
    EXPECT_EQ(pPopupBar->GetControls()->GetCount(), 1);
    ::DestroyMenu(hMenu);
}

TEST_F(ControlSiteTest, TheSiteMayRewriteTheRequest)
{
    script.bRewrite = true;
    script.nRewriteId = 501;
    script.rewrite.nID = IDM_TEST_EDIT;
    script.rewrite.strCaption = L"Changed";
    // Turns a plain item into a popup although the menu has no submenu for it, which leads to the
    // menu resource lookup checked below.
    script.rewrite.controlType = ktkControlButtonPopup;
    script.rewrite.buttonStyle = ktkButtonIcon;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 501, L"&Open");
    CKTKControl* pControl = controls.AddMenuItem(hMenu, 0);
    ::DestroyMenu(hMenu);

    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pControl->GetType(), ktkControlButtonPopup);
    EXPECT_EQ(pControl->GetID(), IDM_TEST_EDIT);
    EXPECT_EQ(pControl->GetCaption(), L"Changed");
    EXPECT_EQ(pControl->GetStyle(), ktkButtonIcon);
    // A popup without submenu but with an id takes the items of that menu
    // resource.
    ASSERT_NE(pControl->GetCommandBar(), nullptr);
    // The rewrite matches 501 alone, so the items read from the resource are expected with their
    // own ids.
    CKTKControls* pItems = pControl->GetCommandBar()->GetControls();
    ASSERT_EQ(pItems->GetCount(), 2);
    EXPECT_EQ(pItems->GetAt(0)->GetID(), ID_TEST_CUT);
    EXPECT_EQ(pItems->GetAt(1)->GetID(), ID_TEST_COPY);
}

TEST_F(ControlSiteTest, AControlTheSitePlacesIsUsedAsItIs)
{
    script.bPlaceControl = true;
    HMENU hMenu = MakeMenu();
    // Position 1 is the submenu, which would normally become a popup. That makes it visible that
    // the placed button wins over the type in the request.
    CKTKControl* pControl = controls.AddMenuItem(hMenu, 1);
    ::DestroyMenu(hMenu);
    EXPECT_EQ(pControl, script.pPlacedControl);
    // The index in the list is 0 although the menu position was 1: the list was empty before.
    EXPECT_EQ(controls.GetAt(0), script.pPlacedControl);
    // Neither type nor popup bar of its own: it came ready made.
    EXPECT_EQ(pControl->GetType(), ktkControlButton);
    EXPECT_EQ(std::count(script.messages.begin(), script.messages.end(), WM_KTK_CREATECOMMANDBAR), 0);
    // The caption still comes from the menu item, even for a control the site made.
    EXPECT_EQ(pControl->GetCaption(), L"&Recent");
    EXPECT_EQ(script.after.at(0).pControl, pControl);
}

TEST_F(ControlSiteTest, OnlyAPopupBarFromTheSiteIsTaken)
{
    struct Case {
        // The enum has no name, so its type is taken from the member.
        decltype(SiteScript::bar) bar;
        bool bTaken;
    } cases[] = {{SiteScript::kPopupBar, true}, {SiteScript::kOtherBar, false}, {SiteScript::kNoBar, false}};
    for (const Case& c : cases) {
        script.bar = c.bar;
        // The destroyed flag is only ever set to true, so without this reset the kNoBar round
        // would still see the result of the kOtherBar round.
        script.pGivenBar = nullptr;
        script.bOtherBarDestroyed = false;
        HMENU hMenu = MakeMenu();
        // The controls of earlier rounds stay in the list, so each round works with the returned
        // pointer and not with an index.
        CKTKControl* pControl = controls.AddMenuItem(hMenu, 1);
        ::DestroyMenu(hMenu);
        CKTKCommandBar* pPopupBar = pControl->GetCommandBar();
        ASSERT_NE(pPopupBar, nullptr);
        EXPECT_TRUE(pPopupBar->IsKindOf(RUNTIME_CLASS(CKTKPopupBar))) << c.bar;
        if (c.bTaken) {
            EXPECT_EQ(pPopupBar, script.pGivenBar);
        }
        // The submenu's item is loaded whether the bar came from the site or the popup made it.
        EXPECT_EQ(pPopupBar->GetControls()->GetCount(), 1) << c.bar;
        // A bar that is not a popup bar is handed back.
        EXPECT_EQ(script.bOtherBarDestroyed, c.bar == SiteScript::kOtherBar) << c.bar;
    }
}

TEST_F(ControlSiteTest, TheExpandButtonTakesOnlyAPopupBarFromTheSite)
{
    auto* pLook = new TestLook;
    pLook->RefreshMetrics();
    commandBars.SetPaintManager(pLook);
    // With a single button nothing need overflow, so the expand button is requested regardless.
    commandBars.GetCommandBarsOptions()->bShowExpandButtonAlways = TRUE;
    auto* pToolBar = new CKTKToolBar(&commandBars);
    pToolBar->RemoveDockContext();
    pToolBar->SetPosition(ktkBarTop);
    commandBars.AddCommandBar(pToolBar);
    ASSERT_TRUE(pToolBar->CreateBarWindow(&site, FALSE));
    pToolBar->GetControls()->AddByType(ktkControlButton, 501);
    pToolBar->CalcDockingLayout(32000, LM_HORZ | LM_HORZDOCK | LM_COMMIT | ktkLayoutHideWrapped);
    CKTKControl* pExpand = pToolBar->GetControls()->FindControl(CKTKToolBar::kExpandButtonId);
    ASSERT_NE(pExpand, nullptr);
    struct Case {
        decltype(SiteScript::bar) bar;
        bool bTaken;
    } cases[] = {{SiteScript::kPopupBar, true}, {SiteScript::kOtherBar, false}, {SiteScript::kNoBar, false}};
    for (const Case& c : cases) {
        script.bar = c.bar;
        script.pGivenBar = nullptr;
        script.bOtherBarDestroyed = false;
        // Every round expects an answer from the site, so opening the popup has to ask for a bar
        // again and not reuse the one from the round before.
        EXPECT_TRUE(pToolBar->SetPopupedControl(pExpand->GetIndex())) << c.bar;
        CKTKCommandBar* pPopupBar = pExpand->GetCommandBar();
        ASSERT_NE(pPopupBar, nullptr);
        EXPECT_TRUE(pPopupBar->IsKindOf(RUNTIME_CLASS(CKTKPopupBar))) << c.bar;
        if (c.bTaken) {
            EXPECT_EQ(pPopupBar, script.pGivenBar);
        }
        // A bar that is not a popup bar is handed back.
        EXPECT_EQ(script.bOtherBarDestroyed, c.bar == SiteScript::kOtherBar) << c.bar;
        // Ends the tracking of this round before the next one opens the same control again.
        pToolBar->SetTrackingMode(FALSE);
    }
    // Done in the test body, while the site window the bar was created on still exists.
    commandBars.DeleteCommandBar(pToolBar);
}

TEST_F(ControlSiteTest, APopupByTypeTakesItsMenuResource)
{
    // asked is the number of popup-bar requests expected. An id with a menu resource gives its
    // caption, its two items and one request; 4999 and 0 give an empty popup without asking the
    // site.
    struct Case {
        int id;
        const wchar_t* caption;
        int items;
        size_t asked;
    } cases[] = {{IDM_TEST_EDIT, L"&Edit", 2, 1}, {4999, L"", 0, 0}, {0, L"", 0, 0}};
    for (const Case& c : cases) {
        script.barIds.clear();
        CKTKControl* pControl = controls.AddByType(ktkControlPopup, c.id);
        ASSERT_NE(pControl, nullptr);
        EXPECT_EQ(pControl->GetCaption(), c.caption) << c.id;
        // A popup has a bar in all three cases, even when there is nothing to put in it.
        ASSERT_NE(pControl->GetCommandBar(), nullptr);
        EXPECT_EQ(pControl->GetCommandBar()->GetControls()->GetCount(), c.items) << c.id;
        ASSERT_EQ(script.barIds.size(), c.asked) << c.id;
        if (c.asked) {
            EXPECT_EQ(script.barIds[0], c.id);
        }
    }
}

} // namespace
