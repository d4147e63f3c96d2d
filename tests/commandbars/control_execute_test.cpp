// Executing controls: the owner site's notification before WM_COMMAND, and
// the press loop of tool-bar buttons with and without an execute-on-press
// interval.

#include "bar_site_fixture.h"

#include <cstring>
#include <functional>
#include <optional>

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlEditCtrl.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// The test reads this colour back from the screen and compares it exactly, so nothing else on the
// bar may be drawn in it.
constexpr COLORREF kPressed = RGB(220, 20, 140);

// Pressed controls show in their own colour.
class PressLook : public TestLook {
public:
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override
    {
        // The pressed state arrives with the draw state, so the pixel shows what the control
        // reported while the press loop ran.
        if (state.bPressed)
            pDC->FillSolidRect(rc, kPressed);
        else
            TestLook::DrawRectangle(pDC, rc, state);
    }
};

// What a timer callback does while the press loop runs.
struct PressScript {
    HWND hWndBar = nullptr;
    // Both points are in the bar's client coordinates, as the mouse messages and GetPixel expect
    // them.
    CPoint ptRelease;
    DWORD dwStart = 0;
    // Milliseconds counted from dwStart. The timer ticks more often and does nothing until they
    // have passed.
    DWORD dwReleaseAfter = 0;
    BOOL bQuit = FALSE;
    // It stays CLR_INVALID until the callback has read the screen.
    COLORREF pressedPixel = CLR_INVALID;
    CPoint ptPixel;
    BOOL bDone = FALSE;
};
// A timer procedure gets no pointer of the caller's, so the script has to be global. Press resets
// it before each use.
PressScript g_script;

// The press loop does not return until the button is released, so the test cannot act meanwhile.
// This callback is dispatched by that loop itself and plays the user: it waits, looks at the bar,
// then ends the press.
void CALLBACK PressTimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    // A tick that was already queued when the timer was killed is stopped by bDone. The unsigned
    // difference stays right when the tick count wraps.
    if (g_script.bDone || ::GetTickCount() - g_script.dwStart < g_script.dwReleaseAfter)
        return;
    g_script.bDone = TRUE;
    ::KillTimer(nullptr, nIDEvent);
    ::UpdateWindow(g_script.hWndBar);
    // The UpdateWindow above has painted what was still pending, so the pixel shows the current
    // state of the control.
    HDC hDC = ::GetDC(g_script.hWndBar);
    g_script.pressedPixel = ::GetPixel(hDC, g_script.ptPixel.x, g_script.ptPixel.y);
    ::ReleaseDC(g_script.hWndBar, hDC);
    // Either way the loop finds its end in the queue. A posted release reaches it as a real one
    // would, and the quit carries 7 so that the test can recognise it later.
    if (g_script.bQuit)
        ::PostQuitMessage(7);
    else
        ::PostMessageW(g_script.hWndBar, WM_LBUTTONUP, 0, MAKELPARAM(g_script.ptRelease.x, g_script.ptRelease.y));
}

class ControlExecuteTest : public BarSiteTest {
protected:
    ControlExecuteTest()
    {
        pressLook.RefreshMetrics();
        pressLook.InternalAddRef();
        bar.SetPaintManager(&pressLook);
        // The look is a member, so releasing it must not delete it. This reference is held on top
        // of the one taken before the bar got the look.
        pressLook.InternalAddRef();
    }

    // Presses the control's button, lets the script release it (or quit).
    void Press(int nIndex, CPoint ptRelease, DWORD dwReleaseAfter, BOOL bQuit = FALSE)
    {
        // The whole script has to be in place before the button goes down: the dispatch at the end
        // runs the press loop and returns only when the press is over.
        g_script = PressScript{};
        g_script.hWndBar = bar.m_hWnd;
        g_script.ptRelease = ptRelease;
        g_script.dwStart = ::GetTickCount();
        g_script.dwReleaseAfter = dwReleaseAfter;
        g_script.bQuit = bQuit;
        g_script.ptPixel = Inside(nIndex);
        ::SetTimer(nullptr, 0, 10, PressTimerProc);
        // Only the press itself: what the loop leaves in the queue stays.
        bar.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Inside(nIndex).x, Inside(nIndex).y));
        MSG msg;
        // The filter takes out the button message and nothing else. Mouse moves that a test posted
        // earlier therefore stay queued until the press loop meets them.
        if (::PeekMessageW(&msg, bar.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }

    PressLook pressLook;
};

TEST_F(ControlExecuteTest, AnAnsweredNotificationReplacesTheCommand)
{
    // An answer of 0 lets the command go out, and any other answer stands in for it. In the last
    // case the answer is 0, but the site handles the WM_NOTIFY route and records the id plus 1000
    // there, so no plain command follows.
    const struct {
        UINT nID;
        LRESULT answer;
        std::vector<UINT> commands;
    } cases[] = {
        {CommandSite::kHandled, 0, {CommandSite::kHandled}},
        {CommandSite::kHandled, 1, {}},
        // The site's WM_NOTIFY route answers for this one.
        {CommandSite::kNotified, 0, {CommandSite::kNotified + 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nID << " answer " << c.answer);
        // Each case starts with a bar of one fresh button, so commands and notifications can
        // belong to that button only.
        bar.GetControls()->RemoveAll();
        CKTKControl* pControl = AddButton(c.nID, L"Run");
        site.m_commands.clear();
        site.m_messages.clear();
        site.m_controlNotifyAnswer = c.answer;
        pControl->OnExecute();
        EXPECT_EQ(site.m_commands, c.commands);
        // The notification goes out once in each case, whether or not a command follows.
        ASSERT_EQ(site.Received(WM_KTK_CONTROLNOTIFY), std::vector<UINT>{c.nID});
        EXPECT_EQ(site.m_nNotifyCode, ktkControlNotifyExecute);
        EXPECT_EQ(site.m_pNotifyControl, pControl);
    }
}

TEST_F(ControlExecuteTest, ANotificationWithDataFillsTheCallersRecord)
{
    CKTKControl* pControl = AddButton(CommandSite::kUnhandled, L"Data");
    // The caller's record is longer than the plain notification. Sending fills the header and the
    // control and must leave the extra member at 7.
    struct Record : NMKTKCONTROL {
        int nExtra = 7;
    } record;
    site.m_controlNotifyAnswer = 5;
    // The site's answer comes back to the caller unchanged.
    EXPECT_EQ(pControl->NotifySiteWithData(0x1234, &record), 5);
    EXPECT_EQ(site.m_nNotifyCode, 0x1234u);
    EXPECT_EQ(site.m_pNotifyControl, pControl);
    EXPECT_EQ(record.hdr.idFrom, static_cast<UINT_PTR>(CommandSite::kUnhandled));
    EXPECT_EQ(record.pControl, pControl);
    EXPECT_EQ(record.nExtra, 7);
}

TEST_F(ControlExecuteTest, AReleaseInsideRunsTheCommandOnce)
{
    AddButton(CommandSite::kHandled, L"Run");
    AddButton(CommandSite::kUnhandled, L"Other");
    // The second point lies on the bar but on neither button. A release there must run nothing,
    // neither the pressed command nor that of the other button.
    const struct {
        CPoint ptRelease;
        size_t nCommands;
    } cases[] = {{Inside(0), 1}, {CPoint(270, 28), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ptRelease.x);
        site.m_commands.clear();
        // The pointer leaves the control before the release outside.
        bar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.ptRelease.x, c.ptRelease.y));
        Press(0, c.ptRelease, 100);
        EXPECT_TRUE(g_script.bDone);
        EXPECT_EQ(site.m_commands.size(), c.nCommands);
        EXPECT_EQ(::GetCapture(), nullptr);
        // Whichever way the press ended, the button must not stay pressed and the capture must be
        // given up.
        EXPECT_EQ(bar.GetControls()->GetAt(0)->GetPressed(), 0);
        // Messages left over from this press would otherwise be met by the next case's loop.
        PumpSiteMessages();
    }
}

TEST_F(ControlExecuteTest, APressTellsTheSiteWhereThePointerIsAndKeepsTheStatusText)
{
    CKTKControl* pControl = AddButton(CommandSite::kHandled, L"Run");
    pControl->SetDescription(L"Runs it");
    AddButton(CommandSite::kUnhandled, L"Other")->SetDescription(L"Does another");
    site.m_messages.clear();
    // Out of the control and back in before the release.
    bar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(270, 28));
    // Both moves are queued before the press. Press takes only the button message out, so the loop
    // sees the pointer leave and return before the timer releases it.
    bar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Inside(0).x, Inside(0).y));
    Press(0, Inside(0), 100);
    ASSERT_TRUE(g_script.bDone);
    EXPECT_EQ(site.m_commands, std::vector<UINT>{CommandSite::kHandled});
    const auto selected = site.Received(WM_KTK_CONTROLSELECTED);
    // The recorded values are UINTs, so the pointer is cut to the same width for the comparison.
    const UINT nControl = static_cast<UINT>(reinterpret_cast<UINT_PTR>(pControl));
    // The four entries follow the pointer: on the control at the press, off it, on it again, and
    // nothing once the press is over.
    EXPECT_EQ(selected, (std::vector<UINT>{nControl, 0, nControl, 0}));
    PumpSiteMessages();

    // Hovered again, the control the press ended on does not repeat its text.
    site.m_messages.clear();
    bar.SetSelected(0, 0);
    EXPECT_TRUE(site.Received(WM_SETMESSAGESTRING).empty());
    EXPECT_TRUE(site.Received(WM_POPMESSAGESTRING).empty());
    // The other control sends its text as usual, which shows that the silence above concerns the
    // control last pressed and not status texts in general.
    bar.SetSelected(1, 0);
    EXPECT_EQ(site.Received(WM_SETMESSAGESTRING).size(), 1u);
    bar.SetSelected(-1, 0);
}

TEST_F(ControlExecuteTest, AnIntervalRepeatsTheCommandWhileHeld)
{
    CKTKControl* pControl = AddButton(CommandSite::kHandled, L"Repeat");
    pControl->SetExecuteOnPressInterval(100);
    // The release lies outside the button, so it adds no command of its own. What is counted comes
    // from the press and the interval alone.
    Press(0, CPoint(270, 28), 450);
    ASSERT_TRUE(g_script.bDone);
    // At once, then about every 100 ms.
    EXPECT_GE(site.m_commands.size(), 3u);
    // In 450 ms, one command at once and one each at 100, 200, 300 and 400 make five. The bounds
    // leave room for late or extra ticks on a busy machine.
    EXPECT_LE(site.m_commands.size(), 6u);
    EXPECT_EQ(g_script.pressedPixel, kPressed);

    // Released outside: nothing runs any more.
    const size_t nAfterRelease = site.m_commands.size();
    ::Sleep(250);
    // The sleep spans two intervals, so a timer still running would have shown up by now.
    PumpSiteMessages();
    EXPECT_EQ(site.m_commands.size(), nAfterRelease);
    // KillTimer fails when there is no such timer, so this proves that the loop had already
    // stopped it.
    EXPECT_FALSE(bar.KillTimer(CKTKControl::kPressTimer));
}

TEST_F(ControlExecuteTest, AQuitDuringThePressGoesBackToTheQueue)
{
    AddButton(CommandSite::kHandled, L"Run");
    Press(0, Inside(0), 50, TRUE);
    ASSERT_TRUE(g_script.bDone);
    EXPECT_TRUE(site.m_commands.empty());
    EXPECT_EQ(::GetCapture(), nullptr);
    MSG msg;
    // A loop that takes WM_QUIT out of the queue has to post it again, or the program's main loop
    // would never end. The exit code must survive as well. Taking the message out here also keeps
    // it from ending the loops of later tests.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// A site whose command deletes a bar; the bar says when it went.
bool g_bInCommand = false;
// The flags are global because the bar no longer exists when the test asks about it.
bool g_bBarGone = false;
bool g_bBarGoneInCommand = false;

class DoomedBar : public SiteTestBar {
public:
    using SiteTestBar::SiteTestBar;
    ~DoomedBar() override
    {
        g_bBarGone = true;
        // This tells a bar deleted in the middle of the command from one that lived until the
        // command had returned.
        g_bBarGoneInCommand = g_bInCommand;
    }
};

class DoomingSite : public CommandSite {
public:
    CKTKCommandBar* m_pDoomed = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A WM_COMMAND from a child window carries its handle in lParam. Zero marks the command of
        // a bar control.
        if (message == WM_COMMAND && lParam == 0 && m_pDoomed) {
            CKTKCommandBar* pBar = m_pDoomed;
            // The pointer is cleared first, so a further command cannot release the same bar
            // twice.
            m_pDoomed = nullptr;
            g_bInCommand = true;
            pBar->DestroyBar();
            // This gives up the reference that came with creating the bar. If nobody else held
            // one, the bar would be deleted here, inside the command.
            pBar->InternalRelease();
            g_bInCommand = false;
        }
        // The command still goes to the base class, which records it for the test.
        return CommandSite::WindowProc(message, wParam, lParam);
    }
};

TEST(ControlExecuteTeardownTest, ACommandDeletingTheBarOfAHeldButtonLeavesTheLoopFirst)
{
    TestLook look;
    SiteTestCollection commandBars;
    DoomingSite site;
    OpenSite(look, commandBars, site);
    g_bBarGone = false;
    auto* pBar = new DoomedBar(ktkBarTypeNormal, &commandBars);
    ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1));
    CKTKControl* pControl = pBar->GetControls()->AddByType(ktkControlButton, CommandSite::kHandled);
    pControl->SetRect(CRect(4, 4, 45, 26));
    // With an interval the command runs at the press, while the loop is still holding the control
    // and its bar.
    pControl->SetExecuteOnPressInterval(100);
    site.m_pDoomed = pBar;

    // The first command runs at the press and deletes the bar.
    pControl->ClickToolBarButton();
    EXPECT_TRUE(g_bBarGone);
    // The bar is gone after the click but was still there while the command ran: it has to stay
    // alive until the press loop has let go of it.
    EXPECT_FALSE(g_bBarGoneInCommand);
    // The interval must not run the command a second time once the bar is destroyed.
    EXPECT_EQ(site.m_commands, std::vector<UINT>{CommandSite::kHandled});
    EXPECT_EQ(::GetCapture(), nullptr);
    site.DestroyWindow();
}

// What a deleted control, its edit window or its bar leaves is spoilt and
// kept off the heap until the case ends, so code still reading it meets
// garbage, not a lucky copy.
std::vector<void*> g_spoiltControls;
// Edit windows and bars have their own list because the tests expect exactly one entry among the
// controls.
std::vector<void*> g_spoiltOthers;

// The delete below keeps the memory on purpose; GCC takes that for a
// mismatch with the global new wherever one of these objects is made.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

template <class TObject, std::vector<void*>& list>
class SpoiltObject : public TObject {
public:
    using TObject::TObject;
    // This runs after the destructors. The classes have virtual destructors, so the size is that
    // of the whole object even when it is deleted through a base pointer.
    static void operator delete(void* p, std::size_t nSize)
    {
        // A pointer read from the filled memory leads nowhere valid, so later use tends to fault
        // instead of passing by luck.
        std::memset(p, 0xDD, nSize);
        // As long as the block is kept, the heap cannot hand it out for a new object that would
        // look valid to a stale pointer.
        list.push_back(p);
    }
};
template <class TControl>
using Spoilt = SpoiltObject<TControl, g_spoiltControls>;
using SpoiltButton = Spoilt<CKTKControlButton>;
using SpoiltBar = SpoiltObject<SiteTestBar, g_spoiltOthers>;

// Edit boxes whose edit windows are spoilt as well.
class SpoiltEdit : public Spoilt<CKTKControlEdit> {
public:
    // The box makes its edit window through this function, so overriding it is enough to have the
    // window spoilt too.
    CKTKControlEditCtrl* CreateEditControl() override
    {
        return new SpoiltObject<CKTKControlEditCtrl, g_spoiltOthers>(this);
    }
};

class SpoiltComboBox : public Spoilt<CKTKControlComboBox> {
public:
    CKTKControlComboBoxEditCtrl* CreateEditControl() override
    {
        return new SpoiltObject<CKTKControlComboBoxEditCtrl, g_spoiltOthers>;
    }
};

// The destructors have already run, so the raw memory is all that is freed. Call it once per case,
// after the checks: the expected count of one holds only if the lists were empty when the case
// began.
void FreeSpoiltControls()
{
    for (std::vector<void*>* pList : {&g_spoiltControls, &g_spoiltOthers}) {
        for (void* p : *pList)
            ::operator delete(p);
        pList->clear();
    }
}

// A site that runs a step while it is told about a control (with the given
// code, or any), and records the ids its notification route is offered.
class ControlDeletingSite : public CommandSite {
public:
    std::function<void()> m_onNotify;
    // Left empty, it lets the step run at the first notification of any code.
    std::optional<UINT> m_nOnCode;
    std::vector<UINT> m_routedIds;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // MFC puts the kind of message into the high word of the code, so this picks out the
        // WM_NOTIFY route from ordinary commands.
        if (HIWORD(nCode) == WM_NOTIFY)
            m_routedIds.push_back(nID);
        return CommandSite::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KTK_CONTROLNOTIFY && m_onNotify
            && (!m_nOnCode || reinterpret_cast<NMHDR*>(lParam)->code == *m_nOnCode)) {
            // The step is taken out before it runs. Removing a control or a bar can send further
            // notifications, and these must not start it again. The local keeps the function alive
            // while it runs, and the empty member later shows that it was used.
            const std::function<void()> onNotify = std::move(m_onNotify);
            m_onNotify = nullptr;
            onNotify();
        }
        return CommandSite::WindowProc(message, wParam, lParam);
    }
};

TEST(ControlExecuteTeardownTest, AControlTheSiteDeletesWhileToldIsNotUsedAfter)
{
    const struct {
        const char* name;
        bool bDeletesBar;
    } removals[] = {
        {"taken off its bar", false},
        {"its bar deleted", true},
    };
    // Two removals and two calls make four runs, each with its own site, collection and bar, since
    // a run may destroy its bar.
    const struct {
        const char* name;
        void (*act)(CKTKControl* pControl);
    } acts[] = {
        {"told", [](CKTKControl* pControl) { EXPECT_EQ(pControl->NotifySite(ktkControlNotifyExecute), 0); }},
        {"executed", [](CKTKControl* pControl) { pControl->OnExecute(); }},
    };
    for (const auto& removal : removals)
        for (const auto& act : acts) {
            SCOPED_TRACE(testing::Message() << removal.name << ", " << act.name);
            TestLook look;
            SiteTestCollection commandBars;
            ControlDeletingSite site;
            OpenSite(look, commandBars, site);
            auto* pBar = new SiteTestBar(ktkBarTypeNormal, &commandBars);
            ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1));
            CKTKControl* pControl = pBar->GetControls()->AddControl(new SpoiltButton);
            // Its notification route answers while the control is there.
            pControl->SetID(CommandSite::kNotified);
            pControl->SetRect(CRect(4, 4, 45, 26));
            site.m_onNotify = [&] {
                if (removal.bDeletesBar) {
                    pBar->DestroyBar();
                    pBar->InternalRelease();
                } else {
                    pBar->GetControls()->Remove(pControl);
                }
            };

            act.act(pControl);
            // The pointer is only compared, not followed: by now the control is deleted.
            EXPECT_EQ(site.m_pNotifyControl, pControl);
            EXPECT_EQ(g_spoiltControls.size(), 1u);
            // Gone: neither its notification route nor its command follows.
            EXPECT_TRUE(site.m_routedIds.empty());
            EXPECT_TRUE(site.m_commands.empty());
            // When the step took off the control alone, the bar is still there and the test has to
            // give it up itself.
            if (!removal.bDeletesBar) {
                pBar->DestroyBar();
                pBar->InternalRelease();
            }
            site.DestroyWindow();
            FreeSpoiltControls();
        }
}

// A combo box opened on the bar: closing it tells the site.
void OpenCombo(CKTKCommandBar* pBar, CKTKControl*)
{
    // This is a plain combo box, not a spoilt one, so it does not add to the count of deleted
    // controls.
    auto* pCombo = static_cast<CKTKControlComboBox*>(pBar->GetControls()->AddByType(ktkControlComboBox, 300));
    pCombo->AddString(L"one");
    // It lies to the right of the control under test, which ends at 154, so points such as 5,5
    // still hit that control.
    pCombo->SetRect(CRect(160, 4, 270, 26));
    ASSERT_TRUE(pBar->SetPopupedControl(pCombo->GetIndex()));
}

void FillGallery(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    auto* pGallery = static_cast<CKTKControlGallery*>(pControl);
    // The action is created under the gallery's id, so the id must be set before this is called.
    pGallery->SetAction(pBar->GetCommandBars()->AddAction(pGallery->GetID()));
    auto* pItems = new CKTKGalleryItems;
    // Items of 40 by 30 put the point 5,5, which many cases use, on the first one.
    pItems->SetItemSize(CSize(40, 30));
    pItems->AddItem(1, L"A");
    pItems->AddItem(2, L"B");
    pGallery->ShowScrollBar(FALSE);
    pGallery->GetAction()->SetGalleryItems(pItems);
    // The action keeps using the items, so only the reference from creating them is dropped here.
    pItems->InternalRelease();
}

// This cast and the two below are unchecked. The maker named in a case has to fit the helper its
// steps use.
CKTKControlComboBox* Combo(CKTKControl* pControl)
{
    return static_cast<CKTKControlComboBox*>(pControl);
}

CKTKControlEdit* Edit(CKTKControl* pControl)
{
    return static_cast<CKTKControlEdit*>(pControl);
}

CKTKControlGallery* Gallery(CKTKControl* pControl)
{
    return static_cast<CKTKControlGallery*>(pControl);
}

HWND EditWindow(CKTKControl* pControl)
{
    // The edit box is recognised by its real class. Anything else is taken for a combo box, so a
    // button or a gallery must not be passed.
    if (auto* pEdit = dynamic_cast<CKTKControlEdit*>(pControl))
        return pEdit->GetEditCtrl()->GetSafeHwnd();
    return Combo(pControl)->GetEditHwnd();
}

HWND SiteWindow(CKTKControl* pControl)
{
    // This window takes the focus when a case has to move it away from an edit window.
    return pControl->GetParent()->GetSite()->GetSafeHwnd();
}

// An editable combo box, its edit window on the bar.
void MakeEditable(CKTKCommandBar*, CKTKControl* pControl)
{
    // The drop-down setting gives the combo box its edit window. The rectangle that follows then
    // places the window on the bar.
    Combo(pControl)->SetDropDown(TRUE);
    Combo(pControl)->AddString(L"one");
    pControl->SetRect(CRect(4, 4, 150, 26));
}

void FocusEditWindow(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    // An edit box has its window already, while a combo box needs to be made editable first.
    if (!dynamic_cast<CKTKControlEdit*>(pControl))
        MakeEditable(pBar, pControl);
    // The focus is settled during preparation, so notifications that come with it are over before
    // the site is armed.
    FocusAndSettle(EditWindow(pControl));
}

// A button after the control, for the keys to move to.
void AddNextButton(CKTKCommandBar* pBar, CKTKControl*)
{
    pBar->GetControls()->AddByType(ktkControlButton, 201)->SetRect(CRect(160, 4, 200, 26));
}

void CustomizeWithComboOpen(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    // Customize mode is on before the list opens, so the click in the case meets both at once.
    pBar->GetCommandBars()->SetCustomizeMode(TRUE);
    OpenCombo(pBar, pControl);
}

// A key as the keyboard hook hands it to the tracking bars.
void PressKey(UINT nKey)
{
    // No real key is sent. The call goes straight to the keyboard manager, so the result does not
    // depend on which window the desktop has in front.
    KTKGetKeyboardManager()->OnKeyboardHook(nKey, 0);
}

using MakeControl = CKTKControl* (*)();
// Lambdas without captures turn into plain function pointers, which lets the tables hold them.
// Each one makes a spoilt control of its kind.
constexpr MakeControl kCombo = []() -> CKTKControl* { return new SpoiltComboBox; };
constexpr MakeControl kEdit = []() -> CKTKControl* { return new SpoiltEdit; };
constexpr MakeControl kGallery = []() -> CKTKControl* { return new Spoilt<CKTKControlGallery>; };
constexpr MakeControl kButton = []() -> CKTKControl* { return new SpoiltButton; };
constexpr MakeControl kPopup = []() -> CKTKControl* { return new Spoilt<CKTKControlPopup>; };
constexpr auto kNothing = [](CKTKCommandBar*, CKTKControl*) {};

// A caller of a control (id 200, at 4,4-154,26 of its bar) whose site takes
// the control off the bar, or deletes the bar, when told nCode.
struct TeardownCaller {
    // A case runs in two parts: prepare brings the control into the state needed while the site is
    // still passive, then act makes the one call during which the control disappears.
    const char* name;
    MakeControl make;
    // The code chooses the moment of removal. CBN_SELENDCANCEL is often sent by the second combo
    // box that OpenCombo opened, so the control under test vanishes while another control's popup
    // closes.
    UINT nCode;
    void (*prepare)(CKTKCommandBar* pBar, CKTKControl* pControl);
    void (*act)(CKTKControl* pControl);
};

// Each caller meets both removals; what it leaves behind is spoilt, so one
// that goes on reading it fails.
void ExpectCallersStop(std::initializer_list<TeardownCaller> callers)
{
    // Every caller runs twice, and all objects are made anew for each run. Nothing that one
    // removal spoilt can carry over.
    for (const bool bDeletesBar : {false, true})
        for (const TeardownCaller& caller : callers) {
            SCOPED_TRACE(testing::Message() << caller.name << (bDeletesBar ? ", its bar deleted" : ", taken off its bar"));
            TestLook look;
            SiteTestCollection commandBars;
            ControlDeletingSite site;
            OpenSite(look, commandBars, site);
            auto* pBar = new SpoiltBar(ktkBarTypeNormal, &commandBars);
            ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1));
            CKTKControl* pControl = pBar->GetControls()->AddControl(caller.make());
            pControl->SetID(200);
            pControl->SetRect(CRect(4, 4, 154, 26));
            // Preparing comes before arming the site. Focus changes and hot items set up here may
            // send the very code the case waits for, and the control would be gone too early.
            caller.prepare(pBar, pControl);
            site.m_nOnCode = caller.nCode;
            site.m_onNotify = [&] {
                if (bDeletesBar) {
                    pBar->DestroyBar();
                    pBar->InternalRelease();
                } else {
                    pBar->GetControls()->Remove(pControl);
                }
            };

            {
                // The watch covers the call alone. Faults are counted because a read through
                // spoilt memory may be caught on the way and never reach the test.
                const AccessFaultWatch faults;
                caller.act(pControl);
                EXPECT_EQ(faults.GetCount(), 0);
            }
            // An empty step proves that the expected notification came. Without this check a case
            // whose code is never sent would pass without testing anything.
            EXPECT_FALSE(site.m_onNotify);
            // Exactly one control was spoilt, so the control really was deleted and not merely
            // taken off the bar.
            EXPECT_EQ(g_spoiltControls.size(), 1u);
            EXPECT_TRUE(site.m_commands.empty());
            if (!bDeletesBar) {
                pBar->DestroyBar();
                pBar->InternalRelease();
            }
            site.DestroyWindow();
            FreeSpoiltControls();
            // The mouse manager is shared by all cases. A lock left behind by a caller that
            // stopped halfway would disturb the next one.
            EXPECT_FALSE(KTKGetMouseManager()->IsMouseLocked());
            KTKGetMouseManager()->SendTrackLost();
        }
}

// Callers that go on after telling the site about their control, or after
// closing a popup whose site may delete the bar.
TEST(ControlExecuteTeardownTest, ACallerWhoseControlTheSiteDeletesWhileToldStops)
{
    const auto combo = kCombo;
    const auto edit = kEdit;
    const auto gallery = kGallery;
    const auto button = kButton;
    const auto popup = kPopup;
    const auto nothing = kNothing;
    ExpectCallersStop({
        {"combo box taking the focus", combo, CBN_SETFOCUS, nothing,
         [](CKTKControl* pControl) { Combo(pControl)->SetFocused(TRUE); }},
        {"combo box leaving the focus", combo, CBN_SELENDCANCEL,
         [](CKTKCommandBar*, CKTKControl* pControl) { Combo(pControl)->SetFocused(TRUE); },
         [](CKTKControl* pControl) { Combo(pControl)->SetFocused(FALSE); }},
        {"combo box choosing an item", combo, CBN_SELENDOK,
         [](CKTKCommandBar*, CKTKControl* pControl) {
             // The box needs an item, the focus and a selection before executing it counts as
             // choosing an item.
             Combo(pControl)->AddString(L"one");
             Combo(pControl)->SetFocused(TRUE);
             Combo(pControl)->SetCurSel(0);
         },
         [](CKTKControl* pControl) { pControl->OnExecute(); }},
        {"edit spinning", edit, ktkEditNotifySpinUp, nothing,
         [](CKTKControl* pControl) { Edit(pControl)->OnSpin(1, 1); }},
        {"edit taking the focus", edit, EN_SETFOCUS, nothing,
         [](CKTKControl* pControl) { Edit(pControl)->SetFocused(TRUE); }},
        {"edit leaving the focus", edit, EN_KILLFOCUS,
         [](CKTKCommandBar*, CKTKControl* pControl) { Edit(pControl)->SetFocused(TRUE); },
         [](CKTKControl* pControl) { Edit(pControl)->SetFocused(FALSE); }},
        {"edit window taking the focus from an open popup", edit, CBN_SELENDCANCEL, OpenCombo,
         [](CKTKControl* pControl) { Edit(pControl)->OnEditSetFocus(nullptr); }},
        {"gallery clicked while a popup is open", gallery, CBN_SELENDCANCEL,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             // The combo box is open beside the gallery when the click at 5,5 arrives. Closing its
             // list tells the site, which then removes the gallery in the middle of OnClick.
             FillGallery(pBar, pControl);
             OpenCombo(pBar, pControl);
         },
         [](CKTKControl* pControl) { Gallery(pControl)->OnClick(FALSE, CPoint(5, 5)); }},
        {"gallery previewing on hover", gallery, ktkGalleryPreviewChange,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             FillGallery(pBar, pControl);
             pBar->SetSelected(pControl->GetIndex());
             // The mouse move makes the first item hot. It sends a selection change as well, but
             // the site is not armed yet and waits for the preview code.
             Gallery(pControl)->OnMouseMove(CPoint(5, 5));
         },
         [](CKTKControl* pControl) { Gallery(pControl)->OnMouseHover(); }},
        {"gallery applying its preview", gallery, ktkGalleryPreviewApply,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             FillGallery(pBar, pControl);
             Gallery(pControl)->SetSelectedItem(0);
         },
         [](CKTKControl* pControl) { pControl->OnExecute(); }},
        {"control a drag passes while a popup is open", button, CBN_SELENDCANCEL, OpenCombo,
         [](CKTKControl* pControl) {
             // The call needs a variable for the drop effect. Its value is not looked at, since
             // the control is gone by then.
             int nDropEffect = 0;
             pControl->ResetParentSelection(nullptr, CPoint(5, 5), nDropEffect);
         }},
        {"control starting a drag while a popup is open", button, CBN_SELENDCANCEL, OpenCombo,
         [](CKTKControl* pControl) { pControl->CustomizeStartDrag(CPoint(5, 5)); }},
        {"popup dragged over itself while another popup is open", popup, CBN_SELENDCANCEL,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             // The popup gets a bar of its own, so that passing over it during a drag concerns a
             // popup that could open.
             static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(CKTKPopupBar::CreatePopupBar(pBar->GetCommandBars()));
             OpenCombo(pBar, pControl);
         },
         [](CKTKControl* pControl) {
             int nDropEffect = 0;
             // The dragged control and the one passed over are the same object, so both pointers
             // go stale together.
             pControl->ResetParentSelection(pControl, CPoint(5, 5), nDropEffect);
         }},
        {"combo box losing the selection", combo, CBN_SELENDCANCEL,
         [](CKTKCommandBar*, CKTKControl* pControl) { Combo(pControl)->SetFocused(TRUE); },
         [](CKTKControl* pControl) { pControl->OnSetSelected(0); }},
        {"edit losing the selection", edit, EN_KILLFOCUS,
         [](CKTKCommandBar*, CKTKControl* pControl) { Edit(pControl)->SetFocused(TRUE); },
         [](CKTKControl* pControl) { pControl->OnSetSelected(0); }},
        {"control selected from the keyboard while a popup is open", button, CBN_SELENDCANCEL, OpenCombo,
         [](CKTKControl* pControl) { pControl->OnSetSelected(2); }},
        {"combo box clicked while customizing with a popup open", combo, CBN_SELENDCANCEL, CustomizeWithComboOpen,
         [](CKTKControl* pControl) { pControl->OnClick(FALSE, CPoint(5, 5)); }},
        {"gallery's popup button clicked, leaving the hot item", gallery, ktkGallerySelectionChanged,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             // Tall enough for the scroll column's popup button below its
             // two arrows.
             pBar->SetWindowPos(nullptr, 0, 0, 280, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(CKTKPopupBar::CreatePopupBar(pBar->GetCommandBars()));
             FillGallery(pBar, pControl);
             // FillGallery hides the scroll bar, so it has to be shown again afterwards, or there
             // would be no popup button to click.
             Gallery(pControl)->ShowScrollBar(TRUE);
             // The gallery is now 80 high on a bar of 90. The click at right - 2 and 80 lands at
             // 152,80, just inside its lower right corner.
             pControl->SetRect(CRect(4, 4, 154, 84));
             // An item must be hot beforehand: moving on to the popup button then changes the
             // selection, and that notification removes the gallery.
             Gallery(pControl)->OnMouseMove(CPoint(5, 5));
         },
         [](CKTKControl* pControl) { pControl->OnClick(FALSE, CPoint(pControl->GetRect().right - 2, 80)); }},
        {"gallery told of its hot item", gallery, ktkGallerySelectionChanged, FillGallery,
         [](CKTKControl* pControl) { pControl->OnMouseMove(CPoint(5, 5)); }},
        {"gallery opening its popup while previewing", gallery, ktkGalleryPreviewCancel,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             FillGallery(pBar, pControl);
             // Selecting an item starts the preview that opening the popup has to cancel.
             Gallery(pControl)->SetSelectedItem(0);
         },
         [](CKTKControl* pControl) { pControl->OnSetPopup(TRUE); }},
        {"gallery losing the selection while previewing", gallery, ktkGalleryPreviewCancel,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             FillGallery(pBar, pControl);
             // The gallery is selected as from the keyboard, so losing the selection ends a
             // preview and not just a hover.
             pBar->SetSelected(pControl->GetIndex(), 2);
         },
         [](CKTKControl* pControl) { pControl->OnSetSelected(0); }},
    });
}

// The same, reached through the windows' messages: a focus change, a key
// through the keyboard hook, the pointer.
TEST(ControlExecuteTeardownTest, ACallerReachedByAMessageWhoseControlTheSiteDeletesStops)
{
    // The control is deleted while a window procedure, a hook or the bar's mouse handling is still
    // on the stack, so each of those layers has to stop as well. Most of these steps send or
    // trigger a message; the keys go through PressKey.
    ExpectCallersStop({
        {"edit window taking the focus", kEdit, EN_SETFOCUS, kNothing,
         [](CKTKControl* pControl) { ::SetFocus(EditWindow(pControl)); }},
        {"edit window losing the focus", kEdit, EN_KILLFOCUS, FocusEditWindow,
         [](CKTKControl* pControl) { ::SetFocus(SiteWindow(pControl)); }},
        {"edit window right-clicked", kEdit, EN_SETFOCUS, kNothing,
         [](CKTKControl* pControl) { ::SendMessageW(EditWindow(pControl), WM_RBUTTONDOWN, 0, MAKELPARAM(2, 2)); }},
        {"edit left by Tab", kEdit, EN_KILLFOCUS,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             // Tab needs somewhere to go, and the button added here is the next control on the
             // bar.
             AddNextButton(pBar, pControl);
             Edit(pControl)->SetFocused(TRUE);
         },
         [](CKTKControl*) { PressKey(VK_TAB); }},
        {"combo box edit window taking the focus from an open popup", kCombo, CBN_SELENDCANCEL,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             // Two combo boxes take part: the one under test, whose edit window gets the focus,
             // and the open one, whose closing list tells the site.
             MakeEditable(pBar, pControl);
             OpenCombo(pBar, pControl);
         },
         [](CKTKControl* pControl) { ::SetFocus(EditWindow(pControl)); }},
        {"combo box edit window losing the focus", kCombo, CBN_KILLFOCUS, FocusEditWindow,
         [](CKTKControl* pControl) { ::SetFocus(SiteWindow(pControl)); }},
        {"combo box edit window losing the focus with its list open", kCombo, CBN_SELENDCANCEL,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             // Here the control's own list is open, so the cancel comes from the control under
             // test and not from a neighbour. The focus has to be in its edit window first, or
             // there would be none to lose.
             FocusEditWindow(pBar, pControl);
             ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex()));
         },
         [](CKTKControl* pControl) { ::SetFocus(SiteWindow(pControl)); }},
        {"combo box edit window right-clicked", kCombo, CBN_SETFOCUS, MakeEditable,
         [](CKTKControl* pControl) { ::SendMessageW(EditWindow(pControl), WM_RBUTTONDOWN, 0, MAKELPARAM(2, 2)); }},
        {"combo box escaped", kCombo, CBN_SELENDCANCEL,
         [](CKTKCommandBar*, CKTKControl* pControl) { Combo(pControl)->SetFocused(TRUE); },
         [](CKTKControl*) { PressKey(VK_ESCAPE); }},
        {"combo box left by Tab", kCombo, CBN_SELENDCANCEL,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             AddNextButton(pBar, pControl);
             Combo(pControl)->SetFocused(TRUE);
         },
         [](CKTKControl*) { PressKey(VK_TAB); }},
        {"control clicked on a popup tool bar while another popup is open", kButton, CBN_SELENDCANCEL,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             // The position is changed before the list opens, so the click arrives on a popup tool
             // bar that has another popup open.
             pBar->SetPosition(ktkBarPopup);
             OpenCombo(pBar, pControl);
         },
         [](CKTKControl* pControl) { pControl->GetParent()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5)); }},
        {"gallery told of the hot item under the pointer", kGallery, ktkGallerySelectionChanged, FillGallery,
         [](CKTKControl* pControl) { pControl->GetParent()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); }},
        {"gallery losing its hot item as the pointer leaves the bar", kGallery, ktkGallerySelectionChanged,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             FillGallery(pBar, pControl);
             // This move makes the first item hot while the site is still passive. The change that
             // removes the gallery is then the one sent when the pointer leaves.
             pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
         },
         [](CKTKControl* pControl) { pControl->GetParent()->SendMessage(WM_MOUSELEAVE); }},
        {"gallery item chosen by a key", kGallery, ktkGalleryPreviewChange,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             FillGallery(pBar, pControl);
             // Tracking makes the bar one of those that the keyboard manager hands keys to. With
             // the gallery selected as by key, the right arrow picks an item and starts its
             // preview.
             pBar->SetTrackingMode(1, FALSE, TRUE);
             pBar->SetSelected(pControl->GetIndex(), 2);
         },
         [](CKTKControl*) { PressKey(VK_RIGHT); }},
    });
}

} // namespace
