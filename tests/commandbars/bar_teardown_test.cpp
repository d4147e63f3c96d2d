// Bars of a collection whose site deletes them while a key, a click or a
// customize drag is on its way through them: told that a menu bar starts
// tracking, or that the combo box open on the bar closes. What the bar
// leaves is spoilt, so a caller still reading it fails.

#include "bar_site_fixture.h"

#include <cstring>
#include <functional>
#include <vector>

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/ToolBar.h"

namespace bar_teardown_test {

namespace {

// Asked of the site before an Alt+drag customizes a tool bar.
constexpr UINT kCustomizeCommand = 35001;

std::vector<void*> g_spoiltBars;

// The delete below keeps the memory on purpose; GCC takes that for a
// mismatch with the global new wherever one of these objects is made.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

template <class TBar>
class SpoiltBar : public TBar {
public:
    using TBar::TBar;
    static void operator delete(void* p, std::size_t nSize)
    {
        std::memset(p, 0xDD, nSize);
        g_spoiltBars.push_back(p);
    }
};

// A tool bar whose drag state is spoilt with it.
class DraggedToolBar : public SpoiltBar<CKTKToolBar> {
public:
    explicit DraggedToolBar(CKTKCommandBarsCollection* pCommandBars)
        : SpoiltBar<CKTKToolBar>(pCommandBars)
    {
        delete m_pDockContext;
        m_pDockContext = new SpoiltDockContext(this);
    }

private:
    class SpoiltDockContext : public CKTKDockContext {
    public:
        using CKTKDockContext::CKTKDockContext;
        static void operator delete(void* p, std::size_t nSize)
        {
            std::memset(p, 0xDD, nSize);
            g_spoiltBars.push_back(p);
        }
    };
};

// A bar of the collection that counts as visible while its window is.
class VisibleBar : public SpoiltBar<SiteTestBar> {
public:
    using SpoiltBar<SiteTestBar>::SpoiltBar;
};

// Deletes its doomed bar from the collection when it receives the message,
// and handles the customize command.
class BarDeletingSite : public CommandSite {
public:
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    CKTKCommandBar* m_pDoomed = nullptr;
    UINT m_nMessage = 0;
    // Ends a menu bar's tracking as it hears of it.
    BOOL m_bRefuseTracking = FALSE;
    // Hides the doomed bar instead of deleting it.
    BOOL m_bHideDoomed = FALSE;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == kCustomizeCommand && nCode == 0)
            return TRUE;
        return CommandSite::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KTK_TRACKINGMODE && m_bRefuseTracking)
            reinterpret_cast<CKTKCommandBar*>(wParam)->SetTrackingMode(FALSE);
        if (message == m_nMessage && m_pDoomed) {
            CKTKCommandBar* pBar = m_pDoomed;
            m_pDoomed = nullptr;
            if (m_bHideDoomed)
                pBar->SetVisible(FALSE);
            else
                m_pCommandBars->DeleteCommandBar(pBar);
        }
        return CommandSite::WindowProc(message, wParam, lParam);
    }
};

// Holds keys down in the thread's keyboard state.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::GetKeyboardState(state);
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

class BarTeardownTest : public testing::Test {
protected:
    BarTeardownTest()
    {
        commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        OpenSite(look, commandBars, site);
        site.m_pCommandBars = &commandBars;
    }
    ~BarTeardownTest() override
    {
        KTKGetMouseManager()->SendTrackLost();
        while (commandBars.GetCount() > 0)
            commandBars.DeleteCommandBar(commandBars.GetAt(0));
        site.DestroyWindow();
        for (void* p : g_spoiltBars)
            ::operator delete(p);
        g_spoiltBars.clear();
    }

    // A bar of the collection, in row nRow of the site: a button "&Open"
    // (id 201) and a combo box (id 300).
    template <class TBar>
    TBar* AddBar(TBar* pBar, int nRow)
    {
        commandBars.AddCommandBar(pBar);
        pBar->SetPosition(ktkBarTop);
        if (!pBar->GetSafeHwnd())
            pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &site, 10 + nRow);
        pBar->SetWindowPos(nullptr, 0, 35 * nRow, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        CKTKControl* pButton = pBar->GetControls()->AddByType(ktkControlButton, 201);
        pButton->SetCaption(L"&Open");
        pButton->SetRect(CRect(4, 4, 60, 26));
        auto* pCombo = static_cast<CKTKControlComboBox*>(pBar->GetControls()->AddByType(ktkControlComboBox, 300));
        pCombo->AddString(L"one");
        pCombo->SetRect(CRect(64, 4, 200, 26));
        return pBar;
    }
    CKTKToolBar* AddToolBar(int nRow)
    {
        auto* pBar = new SpoiltBar<CKTKToolBar>(&commandBars);
        pBar->CreateBarWindow(&site, FALSE);
        return AddBar(pBar, nRow);
    }
    static void OpenCombo(CKTKCommandBar* pBar) { ASSERT_TRUE(pBar->SetPopupedControl(1)); }

    // Arms the site, then acts: the bar is deleted on the way and nothing
    // of it is read afterwards.
    void ExpectGoneQuietly(CKTKCommandBar* pDoomed, UINT nMessage, const std::function<void()>& act)
    {
        site.m_pDoomed = pDoomed;
        site.m_nMessage = nMessage;
        const AccessFaultWatch faults;
        act();
        EXPECT_EQ(faults.GetCount(), 0);
        EXPECT_EQ(site.m_pDoomed, nullptr);
        EXPECT_EQ(g_spoiltBars.size(), 1u);
    }

    TestLook look;
    SiteTestCollection commandBars;
    BarDeletingSite site;
};

TEST_F(BarTeardownTest, AnAltLetterForAMenuBarDeletedAsItStartsTrackingIsSpent)
{
    auto* pMenuBar = AddBar(new VisibleBar(ktkBarTypeMenuBar, &commandBars), 0);
    ExpectGoneQuietly(pMenuBar, WM_KTK_TRACKINGMODE, [&] {
        MSG msg{site.m_hWnd, WM_SYSKEYDOWN, 'O', 1 << 29, 0, {0, 0}};
        EXPECT_TRUE(commandBars.PreTranslateFrameMessage(&msg));
    });
    EXPECT_FALSE(commandBars.GetMouseManager()->IsTracking());
}

TEST_F(BarTeardownTest, CtrlTabToABarDeletedAsTheOpenPopupClosesMovesNowhere)
{
    CKTKToolBar* pFirst = AddToolBar(0);
    CKTKToolBar* pSecond = AddToolBar(1);
    pFirst->SetTrackingMode(TRUE, FALSE, TRUE);
    pFirst->SetSelected(0, 2);
    OpenCombo(pFirst);
    ExpectGoneQuietly(pSecond, WM_KTK_CONTROLNOTIFY, [&] {
        const HeldKeys ctrl{VK_CONTROL};
        EXPECT_EQ(pFirst->OnHookKeyDown(VK_TAB, 0), 1);
    });
    EXPECT_EQ(commandBars.GetCount(), 1);
    // The key is spent: no Tab moves on within the first bar, whose
    // tracking ended as the popups closed.
    EXPECT_FALSE(pFirst->GetTrackingMode());
    EXPECT_EQ(pFirst->GetSelected(), -1);
    EXPECT_FALSE(pFirst->GetControls()->GetAt(1)->IsFocused());
}

// Ctrl+Tab to a menu bar whose site refuses its tracking: the move closed
// the popups, and the first bar's tracking with them, so the key is spent
// there too.
TEST_F(BarTeardownTest, CtrlTabToAMenuBarThatRefusesTheTrackingMovesNowhere)
{
    CKTKToolBar* pFirst = AddToolBar(0);
    auto* pMenuBar = AddBar(new VisibleBar(ktkBarTypeMenuBar, &commandBars), 1);
    pFirst->SetTrackingMode(TRUE, FALSE, TRUE);
    pFirst->SetSelected(0, 2);
    OpenCombo(pFirst);
    site.m_bRefuseTracking = TRUE;
    {
        const HeldKeys ctrl{VK_CONTROL};
        EXPECT_EQ(pFirst->OnHookKeyDown(VK_TAB, 0), 1);
    }
    EXPECT_FALSE(pMenuBar->GetTrackingMode());
    EXPECT_FALSE(pFirst->GetTrackingMode());
    EXPECT_EQ(pFirst->GetSelected(), -1);
    EXPECT_FALSE(pFirst->GetControls()->GetAt(1)->IsFocused());
}

// Entering the menu bar from the keyboard clears the hot control of another
// bar, which tells the site: a site that deletes or hides the menu bar then
// leaves it neither tracking, nor hooked, nor selected.
TEST_F(BarTeardownTest, AMenuBarDeletedOrHiddenAsAnotherBarsHotControlClearsIsNotEntered)
{
    struct Press {
        const char* name;
        std::function<void()> press;
    };
    const Press presses[] = {
        {"Alt alone", [&] { site.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0); }},
        {"Alt and a letter",
         [&] {
             MSG msg{site.m_hWnd, WM_SYSKEYDOWN, 'O', 1 << 29, 0, {0, 0}};
             EXPECT_TRUE(commandBars.PreTranslateFrameMessage(&msg));
         }},
    };
    for (const BOOL bHides : {FALSE, TRUE})
        for (const Press& c : presses) {
            SCOPED_TRACE(testing::Message() << c.name << (bHides ? ", the menu bar hidden" : ", the menu bar deleted"));
            auto* pMenuBar = new SpoiltBar<CKTKMenuBar>(&commandBars);
            pMenuBar->CreateBarWindow(&site, FALSE);
            AddBar(pMenuBar, 0);
            ASSERT_TRUE(pMenuBar->LoadMenuBar(0));
            CKTKToolBar* pHot = AddToolBar(1);
            ASSERT_TRUE(pHot->SetSelected(0, 0));
            if (bHides) {
                site.m_bHideDoomed = TRUE;
                site.m_pDoomed = pMenuBar;
                site.m_nMessage = WM_KTK_CONTROLSELECTED;
                c.press();
                site.m_bHideDoomed = FALSE;
                EXPECT_EQ(site.m_pDoomed, nullptr);
                EXPECT_FALSE(pMenuBar->GetTrackingMode());
                EXPECT_FALSE(commandBars.GetMouseManager()->IsTrackedBar(pMenuBar));
                EXPECT_EQ(pMenuBar->GetSelected(), -1);
            } else {
                ExpectGoneQuietly(pMenuBar, WM_KTK_CONTROLSELECTED, c.press);
            }
            EXPECT_FALSE(commandBars.GetMouseManager()->IsTracking());
            EXPECT_FALSE(KTKGetKeyboardManager()->IsKeyboardHooked());
            EXPECT_EQ(pHot->GetSelected(), -1);
            commandBars.DeleteCommandBar(pHot);
            if (bHides)
                commandBars.DeleteCommandBar(pMenuBar);
            for (void* p : g_spoiltBars)
                ::operator delete(p);
            g_spoiltBars.clear();
        }
}

// A combo box on a menu bar whose tracking the site refuses takes no focus:
// the pointer stays free and the keyboard goes back where it was.
TEST_F(BarTeardownTest, AComboBoxOnAMenuBarThatRefusesTheTrackingTakesNoFocus)
{
    struct Case {
        const char* name;
        BOOL bEditWindow;
    };
    const Case cases[] = {{"from its keyboard tip", FALSE}, {"its edit window given the focus", TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pMenuBar = AddBar(new VisibleBar(ktkBarTypeMenuBar, &commandBars), 0);
        auto* pCombo = static_cast<CKTKControlComboBox*>(pMenuBar->GetControls()->GetAt(1));
        if (c.bEditWindow) {
            pCombo->SetDropDown(TRUE);
            pCombo->SetRect(CRect(64, 4, 200, 26));
            ASSERT_NE(pCombo->GetEditHwnd(), nullptr);
        }
        FocusAndSettle(site.m_hWnd);
        site.m_bRefuseTracking = TRUE;
        if (c.bEditWindow)
            ::SetFocus(pCombo->GetEditHwnd());
        else
            pCombo->ExecuteKeyboardTip();
        site.m_bRefuseTracking = FALSE;
        EXPECT_FALSE(pMenuBar->GetTrackingMode());
        EXPECT_FALSE(pCombo->IsFocused());
        EXPECT_FALSE(commandBars.GetMouseManager()->IsMouseLocked());
        EXPECT_EQ(::GetFocus(), site.m_hWnd);
        commandBars.DeleteCommandBar(pMenuBar);
        for (void* p : g_spoiltBars)
            ::operator delete(p);
        g_spoiltBars.clear();
    }
}

// A press beside the controls closes the combo box open on the bar before
// it drags or sizes the bar, or shows the bars' menu.
TEST_F(BarTeardownTest, APressBesideTheControlsOfABarDeletedAsItsPopupClosesStops)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"its border pressed", WM_NCLBUTTONDOWN, HTRIGHT},
        {"its empty part pressed", WM_LBUTTONDOWN, MK_LBUTTON},
        {"its empty part right-clicked", WM_RBUTTONDOWN, MK_RBUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKToolBar* pDoomed = AddToolBar(0);
        OpenCombo(pDoomed);
        CPoint point(250, 15);
        if (c.message == WM_NCLBUTTONDOWN)
            pDoomed->ClientToScreen(&point);
        ExpectGoneQuietly(pDoomed, WM_KTK_CONTROLNOTIFY,
                          [&] { pDoomed->SendMessage(c.message, c.wParam, MAKELPARAM(point.x, point.y)); });
        EXPECT_EQ(::GetCapture(), nullptr);
        for (void* p : g_spoiltBars)
            ::operator delete(p);
        g_spoiltBars.clear();
    }
}

// The site deletes the bar while a drag or a resize of it runs: the loop
// ends and reads nothing of the bar or its drag state after.
TEST_F(BarTeardownTest, ABarDeletedWhileItIsDraggedOrSizedEndsTheLoopQuietly)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"dragged by its empty part", WM_LBUTTONDOWN, MK_LBUTTON},
        {"sized by its border", WM_NCLBUTTONDOWN, HTRIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pDoomed = new DraggedToolBar(&commandBars);
        pDoomed->CreateBarWindow(&site, FALSE);
        AddBar(pDoomed, 0);
        CPoint point(250, 15);
        if (c.message == WM_NCLBUTTONDOWN)
            pDoomed->ClientToScreen(&point);
        bool bDeleted = false;
        InNextMessageLoop([&] {
            commandBars.DeleteCommandBar(pDoomed);
            bDeleted = true;
        });
        {
            const AccessFaultWatch faults;
            pDoomed->SendMessage(c.message, c.wParam, MAKELPARAM(point.x, point.y));
            EXPECT_EQ(faults.GetCount(), 0);
        }
        EXPECT_TRUE(bDeleted);
        // The bar and its drag state.
        EXPECT_EQ(g_spoiltBars.size(), 2u);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(commandBars.GetMouseManager()->IsMouseLocked());
        for (void* p : g_spoiltBars)
            ::operator delete(p);
        g_spoiltBars.clear();
    }
}

// Customizing: the drag, the drop, Alt+click and the right click close
// the combo box open on the bar first.
TEST_F(BarTeardownTest, ACustomizeStepOnABarDeletedAsItsPopupClosesStops)
{
    struct Case {
        const char* name;
        BOOL bCustomizing;
        std::function<void(CKTKToolBar* pBar, CKTKControl* pDragged)> act;
    };
    const Case cases[] = {
        {"a control dragged over it", TRUE,
         [](CKTKToolBar* pBar, CKTKControl* pDragged) {
             EXPECT_EQ(pBar->OnCustomizeDragOver(pDragged, CPoint(10, 10)), 0);
         }},
        {"a control dropped on it", TRUE,
         [](CKTKToolBar* pBar, CKTKControl* pDragged) {
             int nDropEffect = ktkDropMove;
             pBar->OnCustomizeDrop(pDragged, nDropEffect, CPoint(10, 10), CPoint(300, 300));
             EXPECT_EQ(nDropEffect, ktkDropCancel);
         }},
        {"its button right-clicked", TRUE,
         [](CKTKToolBar* pBar, CKTKControl*) { pBar->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(10, 10)); }},
        {"its button Alt+clicked", FALSE,
         [](CKTKToolBar* pBar, CKTKControl*) {
             const HeldKeys alt{VK_MENU};
             pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKToolBar* pSource = AddToolBar(0);
        CKTKToolBar* pDoomed = AddToolBar(1);
        commandBars.SetCustomizeMode(c.bCustomizing);
        OpenCombo(pDoomed);
        ExpectGoneQuietly(pDoomed, WM_KTK_CONTROLNOTIFY, [&] { c.act(pDoomed, pSource->GetControls()->GetAt(0)); });
        EXPECT_FALSE(commandBars.IsQuickCustomizeMode());
        commandBars.SetCustomizeMode(FALSE);
        commandBars.DeleteCommandBar(pSource);
        for (void* p : g_spoiltBars)
            ::operator delete(p);
        g_spoiltBars.clear();
    }
}

} // namespace

} // namespace bar_teardown_test
