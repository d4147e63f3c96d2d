// Keys, clicks, drags, pointer moves and focus changes on a bar whose
// site, told on the way, deletes the bar or takes the control off it. What
// went is made unreadable, so a caller still reading it faults at once.

#include "bar_site_fixture.h"
#include "frame_site_fixture.h"

#include <functional>
#include <vector>

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlEditCtrl.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/ControlOleItems.h"
#include "toolkit/commandbars/ControlToolbars.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace bar_keys_teardown_test {

namespace {

// Storage of deleted objects: no access once deleted, and kept reserved
// until the case ends so that nothing new lands there.
std::vector<void*> g_deleted;

template <class T>
class Guarded : public T {
public:
    using T::T;
    static void* operator new(std::size_t nSize)
    {
        return ::VirtualAlloc(nullptr, nSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }
    static void operator delete(void* p, std::size_t nSize)
    {
        DWORD dwOld = 0;
        ::VirtualProtect(p, nSize, PAGE_NOACCESS, &dwOld);
        g_deleted.push_back(p);
    }
};

void ReleaseDeleted()
{
    for (void* p : g_deleted)
        ::VirtualFree(p, 0, MEM_RELEASE);
    g_deleted.clear();
}

// A site that runs a step the first time it hears the message.
template <class TSite>
class StepSite : public TSite {
public:
    UINT m_nMessage = 0;
    std::function<void()> m_onMessage;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == m_nMessage && m_onMessage) {
            const std::function<void()> onMessage = std::move(m_onMessage);
            m_onMessage = nullptr;
            onMessage();
        }
        return TSite::WindowProc(message, wParam, lParam);
    }
};

using RemovingSite = StepSite<CommandSite>;

// A key as the keyboard hook hands it to the tracking bars.
void PressKey(UINT nKey)
{
    KTKGetKeyboardManager()->OnKeyboardHook(nKey, 0);
}

void Click(CKTKCommandBar* pBar, CPoint point)
{
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

// A press on the site beside the bar, as the mouse hook hands it to the
// tracking bars.
void PressBeside(CKTKCommandBar* pBar, CKTKControl*)
{
    CPoint point(150, 90);
    pBar->GetParent()->ClientToScreen(&point);
    KTKGetMouseManager()->ProcessMouseMessage(WM_LBUTTONDOWN, point);
}

// Gives a popup control a popup with one item; the popup is made
// unreadable once gone as well.
void GivePopup(CKTKControl* pControl)
{
    auto* pPopup = static_cast<CKTKControlPopup*>(pControl);
    auto* pPopupBar = new Guarded<CKTKPopupBar>(pControl->GetParent()->GetCommandBars());
    pPopupBar->GetControls()->AddByType(ktkControlButton, 301);
    pPopup->SetCommandBar(pPopupBar);
}

// The popup of a popup control opened from the keyboard, its item not yet
// selected.
void OpenPopup(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    GivePopup(pControl);
    ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex(), TRUE));
    static_cast<CKTKControlPopup*>(pControl)->GetCommandBar()->SetSelected(-1, 0);
}

// The focus on a tool bar that does not dock, so that it tracks, with an
// edit box after it on the site: the focus moves on to the edit box when
// the tracking ends, which tells the site.
void FocusBeforeEditBox(CKTKCommandBar* pBar, CKTKControl*)
{
    ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 50, 100, 20,
                      pBar->GetParent()->m_hWnd, nullptr, nullptr, nullptr);
    FocusAndSettle(pBar->m_hWnd);
    ASSERT_TRUE(pBar->GetTrackingMode());
}

// The bar tracks from the keyboard with nothing selected.
void TrackWithoutSelection(CKTKCommandBar* pBar, CKTKControl*)
{
    pBar->SetTrackingMode(1, FALSE, TRUE);
    pBar->SetSelected(-1, 0);
}

// The bar tracks from the keyboard; the pointer selected the control.
void PointAtInTrackingBar(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    pBar->SetTrackingMode(1, FALSE, TRUE);
    pBar->SetSelected(pControl->GetIndex(), 0);
}

HWND EditWindow(CKTKControl* pControl)
{
    return static_cast<CKTKControlEdit*>(pControl)->GetEditCtrl()->GetSafeHwnd();
}

using MakeControl = CKTKControl* (*)();
using MakeBar = CKTKCommandBar* (*)(KTKBarType barType, CKTKCommandBarsCollection* pCommandBars);
constexpr MakeBar kSiteBar = [](KTKBarType barType, CKTKCommandBarsCollection* pCommandBars) -> CKTKCommandBar* {
    return new Guarded<SiteTestBar>(barType, pCommandBars);
};
// A tool bar that does not dock: it tracks when it takes the focus.
constexpr MakeBar kUndockedToolBar = [](KTKBarType, CKTKCommandBarsCollection* pCommandBars) -> CKTKCommandBar* {
    auto* pBar = new Guarded<CKTKToolBar>(pCommandBars);
    pBar->RemoveDockContext();
    return pBar;
};
constexpr MakeControl kButton = []() -> CKTKControl* { return new Guarded<CKTKControlButton>; };
constexpr MakeControl kPopup = []() -> CKTKControl* { return new Guarded<CKTKControlPopup>; };
constexpr MakeControl kEdit = []() -> CKTKControl* { return new Guarded<CKTKControlEdit>; };
constexpr MakeControl kCombo = []() -> CKTKControl* { return new Guarded<CKTKControlComboBox>; };

CKTKPopupBar* PopupOf(CKTKControl* pControl)
{
    return static_cast<CKTKPopupBar*>(static_cast<CKTKControlPopup*>(pControl)->GetCommandBar());
}

// The popup of a popup control opened, with a tear-off strip.
void OpenTearOffPopup(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    GivePopup(pControl);
    PopupOf(pControl)->SetTearOffPopup(TRUE);
    PopupOf(pControl)->SetTearOffCaption(L"Torn off", 0, 0);
    ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex()));
}

// The open popup's tear-off strip pressed, dragged off and let go: the
// drag's own loop reads the move and the release.
void TearOff(CKTKCommandBar*, CKTKControl* pControl)
{
    CKTKPopupBar* pPopupBar = PopupOf(pControl);
    const CPoint ptStrip = pPopupBar->GetTearOffRect().CenterPoint();
    const CPoint ptAway = ptStrip + CPoint(0, 60);
    pPopupBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptAway.x, ptAway.y));
    pPopupBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptAway.x, ptAway.y));
    pPopupBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptStrip.x, ptStrip.y));
}

// The popup of a popup control opened, too long for its height so that it
// scrolls, with the sub-popup of its first item open.
void OpenScrollingPopupWithSubPopup(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    auto* pPopupBar = new Guarded<CKTKPopupBar>(pBar->GetCommandBars());
    CKTKControl* pItem = pPopupBar->GetControls()->AddControl(kPopup());
    GivePopup(pItem);
    for (int i = 0; i < 20; i++)
        pPopupBar->GetControls()->AddByType(ktkControlButton, 310 + i);
    pPopupBar->SetMaxHeight(120);
    static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(pPopupBar);
    ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex()));
    ASSERT_TRUE(pPopupBar->IsScrolling());
    ASSERT_TRUE(pPopupBar->SetPopupedControl(pItem->GetIndex()));
}

// The pointer onto the open popup's lower scroll strip.
void MoveOntoScrollStrip(CKTKCommandBar*, CKTKControl* pControl)
{
    CKTKPopupBar* pPopupBar = PopupOf(pControl);
    const CPoint point = pPopupBar->GetScrollDown().rc.CenterPoint();
    pPopupBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

// The combo box's drop-down, a list or a gallery, opened by the bar.
template <class TDropDown>
void OpenDropDown(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    auto* pCombo = static_cast<CKTKControlComboBox*>(pControl);
    pCombo->SetCommandBar(new Guarded<TDropDown>(pBar->GetCommandBars()));
    pCombo->AddString(L"one");
    ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex()));
    ASSERT_TRUE(PopupOf(pControl)->GetTrackingMode());
}

// The popup of a popup control opened from the keyboard, its first item
// "&Alpha" selected and its rarely used "Beta" collapsed behind the expand
// button.
void OpenCollapsedPopup(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    CKTKCommandBarsOptions* pOptions = pBar->GetCommandBars()->GetCommandBarsOptions();
    pOptions->bAlwaysShowFullMenus = FALSE;
    pOptions->mapHiddenCommands.SetAt(302, TRUE);
    auto* pPopupBar = new Guarded<CKTKPopupBar>(pBar->GetCommandBars());
    pPopupBar->GetControls()->AddByType(ktkControlButton, 301)->SetCaption(L"&Alpha");
    pPopupBar->GetControls()->AddByType(ktkControlButton, 302)->SetCaption(L"Beta");
    static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(pPopupBar);
    ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex(), TRUE));
    ASSERT_TRUE(pPopupBar->HasHiddenControls());
    ASSERT_EQ(pPopupBar->GetSelected(), 0);
}

CKTKControl* ExpandButtonOf(CKTKControl* pControl)
{
    return PopupOf(pControl)->GetControls()->FindControl(CKTKPopupBar::kExpandButtonId);
}

// The popup of a popup control opened, holding a list of the tool bars
// (one listed bar, "Listed") whose item the pointer selected. The popup
// is laid out again at the next idle update.
void OpenBarListWithItemSelected(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    auto* pListed = new CKTKToolBar(pBar->GetCommandBars());
    pListed->SetTitle(L"Listed");
    pBar->GetCommandBars()->AddCommandBar(pListed);
    auto* pPopupBar = new Guarded<CKTKPopupBar>(pBar->GetCommandBars());
    pPopupBar->GetControls()->AddControl(new Guarded<CKTKControlToolbars>);
    static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(pPopupBar);
    ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex()));
    ASSERT_EQ(pPopupBar->GetControls()->GetCount(), 2);
    ASSERT_TRUE(pPopupBar->SetSelected(1, 0));
    pPopupBar->DelayLayout();
}

CKTKControl* BarListOf(CKTKControl* pControl)
{
    return PopupOf(pControl)->GetControls()->GetAt(0);
}

// The popup of a popup control opened, holding a gallery sized by its grip
// and a button the pointer selected.
void OpenGalleryPopupWithItemSelected(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    // The gallery's items are held by its action.
    pBar->GetCommandBars()->EnableActions();
    auto* pPopupBar = new Guarded<CKTKPopupBar>(pBar->GetCommandBars());
    auto* pGallery =
        static_cast<CKTKControlGallery*>(pPopupBar->GetControls()->AddByType(ktkControlGallery, 320));
    auto* pItems = new CKTKGalleryItems;
    pItems->SetItemSize(CSize(40, 30));
    for (int i = 1; i <= 4; i++)
        pItems->AddItem(i, L"Swatch");
    pGallery->ShowScrollBar(FALSE);
    pGallery->GetAction()->SetGalleryItems(pItems);
    pItems->InternalRelease();
    pGallery->SetResizable(ktkResizeBoth);
    pPopupBar->GetControls()->AddByType(ktkControlButton, 321)->SetCaption(L"More");
    static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(pPopupBar);
    ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex()));
    ASSERT_TRUE(pPopupBar->SetSelected(1, 0));
    ASSERT_FALSE(pPopupBar->GetResizeRect().IsRectEmpty());
}

// The gallery popup's grip pressed: its loop would end at the release
// posted before, which is still queued when no loop ran.
void PressResizeGrip(CKTKCommandBar*, CKTKControl* pControl)
{
    CKTKPopupBar* pPopupBar = PopupOf(pControl);
    const CRect grip = pPopupBar->GetResizeRect();
    const CPoint point(grip.right - grip.Height() / 2, grip.CenterPoint().y);
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_LBUTTONUP, 0, 0);
    pPopupBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
        << "the grip's loop ran after the popup went";
}

// A combo box that has its edit window.
void GiveEditWindow(CKTKCommandBar*, CKTKControl* pControl)
{
    auto* pCombo = static_cast<CKTKControlComboBox*>(pControl);
    pCombo->SetDropDown(TRUE);
    pCombo->SetRect(CRect(4, 4, 70, 26));
    ASSERT_NE(pCombo->GetEditHwnd(), nullptr);
}

// A caller reaching a control (id 200, at 4,4-64,26 of a bar at the top of
// the site) whose site takes the control off the bar, or deletes the bar,
// when it hears nMessage.
struct Caller {
    const char* name;
    KTKBarType barType;
    MakeControl make;
    UINT nMessage;
    void (*prepare)(CKTKCommandBar* pBar, CKTKControl* pControl);
    void (*act)(CKTKCommandBar* pBar, CKTKControl* pControl);
    MakeBar makeBar = kSiteBar;
    // The control the site takes off its bar, when not the one on the bar.
    CKTKControl* (*target)(CKTKControl* pControl) = nullptr;
};

// Each caller meets both removals. The site ends the customize selection
// as well, which would otherwise keep the control.
void ExpectCallersStop(std::initializer_list<Caller> callers)
{
    for (const bool bDeletesBar : {false, true})
        for (const Caller& caller : callers) {
            SCOPED_TRACE(testing::Message() << caller.name << (bDeletesBar ? ", its bar deleted" : ", taken off its bar"));
            TestLook look;
            SiteTestCollection commandBars;
            commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
            RemovingSite site;
            OpenSite(look, commandBars, site);
            CKTKCommandBar* pBar = caller.makeBar(caller.barType, &commandBars);
            pBar->SetPosition(ktkBarTop);
            ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1));
            CKTKControl* pControl = pBar->GetControls()->AddControl(caller.make());
            pControl->SetID(200);
            pControl->SetRect(CRect(4, 4, 64, 26));
            FocusAndSettle(site.m_hWnd);
            caller.prepare(pBar, pControl);
            site.m_nMessage = caller.nMessage;
            CKTKControl* pTarget = caller.target ? caller.target(pControl) : pControl;
            site.m_onMessage = [&] {
                commandBars.SetCustomizeSelected(nullptr);
                if (bDeletesBar) {
                    pBar->DestroyBar();
                    pBar->InternalRelease();
                } else {
                    pTarget->GetParent()->GetControls()->Remove(pTarget);
                }
            };

            {
                const AccessFaultWatch faults;
                caller.act(pBar, pControl);
                EXPECT_EQ(faults.GetCount(), 0);
            }
            EXPECT_FALSE(site.m_onMessage);
            EXPECT_FALSE(g_deleted.empty());
            EXPECT_TRUE(site.m_commands.empty());
            // The keyboard focus is not dropped.
            EXPECT_NE(::GetFocus(), nullptr);
            // The pointer is neither left locked nor unlocked once too often.
            EXPECT_FALSE(KTKGetMouseManager()->IsMouseLocked());
            KTKGetMouseManager()->LockMouseMove();
            EXPECT_TRUE(KTKGetMouseManager()->IsMouseLocked());
            KTKGetMouseManager()->UnlockMouseMove();
            if (!bDeletesBar) {
                pBar->DestroyBar();
                pBar->InternalRelease();
            }
            commandBars.SetCustomizeMode(FALSE);
            KTKGetMouseManager()->SendTrackLost();
            site.DestroyWindow();
            ReleaseDeleted();
        }
}

TEST(BarKeysTeardownTest, ACallerWhoseBarOrControlTheSiteTakesAwayStops)
{
    constexpr auto nothing = [](CKTKCommandBar*, CKTKControl*) {};
    ExpectCallersStop({
        // Customizing: a click on a popup control closes or opens its
        // popup, then drags the control.
        {"popup clicked while customizing, its popup open", ktkBarTypeNormal, kPopup, WM_KTK_POPUPCLOSED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             GivePopup(pControl);
             ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex()));
             pBar->GetCommandBars()->SetCustomizeMode(TRUE);
         },
         [](CKTKCommandBar* pBar, CKTKControl*) { Click(pBar, CPoint(10, 10)); }},
        {"popup clicked while customizing, its popup opening", ktkBarTypeNormal, kPopup, WM_KTK_POPUPOPENED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             GivePopup(pControl);
             pBar->GetCommandBars()->SetCustomizeMode(TRUE);
         },
         [](CKTKCommandBar* pBar, CKTKControl*) { Click(pBar, CPoint(10, 10)); }},
        {"popup clicked while customizing, told of its selection", ktkBarTypeNormal, kPopup,
         WM_KTK_CUSTOMIZESELECTED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             GivePopup(pControl);
             pBar->GetCommandBars()->SetCustomizeMode(TRUE);
         },
         [](CKTKCommandBar* pBar, CKTKControl*) { Click(pBar, CPoint(10, 10)); }},
        // Keys: the bar selects, opens and runs controls, telling the site.
        {"Right from an open popup to the next", ktkBarTypeNormal, kPopup, WM_KTK_POPUPCLOSED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             GivePopup(pControl);
             CKTKControl* pNext = pBar->GetControls()->AddByType(ktkControlPopup, 201);
             pNext->SetRect(CRect(70, 4, 130, 26));
             GivePopup(pNext);
             ASSERT_TRUE(pBar->SetPopupedControl(pControl->GetIndex(), TRUE));
         },
         // Straight to the bar: the open popup hands Right on to it.
         [](CKTKCommandBar* pBar, CKTKControl*) {
             ASSERT_EQ(pBar->GetPopuped(), 0);
             pBar->OnHookKeyDown(VK_RIGHT, 0);
         }},
        {"Down opening the popup the pointer selected", ktkBarTypeNormal, kPopup, WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             GivePopup(pControl);
             PointAtInTrackingBar(pBar, pControl);
         },
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_DOWN); }},
        {"Enter running the button the pointer selected", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED,
         PointAtInTrackingBar, [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_RETURN); }},
        {"Space on a menu bar, its tracking ending", ktkBarTypeMenuBar, kButton, WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             pBar->SetTrackingMode(1, FALSE, TRUE);
             pBar->SetSelected(pControl->GetIndex(), 2);
         },
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_SPACE); }},
        // Focus: the edit makes its bar track and selects itself first.
        {"edit on a menu bar taking the focus from its keyboard tip", ktkBarTypeMenuBar, kEdit, WM_KTK_TRACKINGMODE,
         nothing, [](CKTKCommandBar*, CKTKControl* pControl) { pControl->ExecuteKeyboardTip(); }},
        {"edit taking the focus from its keyboard tip", ktkBarTypeNormal, kEdit, WM_KTK_CONTROLSELECTED, nothing,
         [](CKTKCommandBar*, CKTKControl* pControl) { pControl->ExecuteKeyboardTip(); }},
        {"edit window on a menu bar given the focus", ktkBarTypeMenuBar, kEdit, WM_KTK_TRACKINGMODE, nothing,
         [](CKTKCommandBar*, CKTKControl* pControl) { ::SetFocus(EditWindow(pControl)); }},
        // Leaving: a press beside the bar ends its tracking, and the focus
        // it held moves on to the edit box, which tells the site.
        {"tool bar whose focus moves on as a press beside it ends the tracking", ktkBarTypeNormal, kButton,
         WM_COMMAND, FocusBeforeEditBox, PressBeside, kUndockedToolBar},
    });
}

// The bar selects a control and tells the site, which takes that control
// away: nothing reads it after, nor the bar when it went with it.
TEST(BarKeysTeardownTest, AControlTheSiteTakesAwayAsItIsSelectedIsReadNoMore)
{
    constexpr auto nothing = [](CKTKCommandBar*, CKTKControl*) {};
    constexpr auto moveOver = [](CKTKCommandBar* pBar, CKTKControl*) {
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    };
    ExpectCallersStop({
        {"button the pointer moves onto", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED, nothing, moveOver},
        {"popup the pointer moves onto", ktkBarTypeNormal, kPopup, WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar*, CKTKControl* pControl) { GivePopup(pControl); }, moveOver},
        {"button Home selects", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED, TrackWithoutSelection,
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_HOME); }},
        {"button End selects", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED, TrackWithoutSelection,
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_END); }},
        {"button Left selects", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED, TrackWithoutSelection,
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_LEFT); }},
        {"button Right selects", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED, TrackWithoutSelection,
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_RIGHT); }},
        {"button Tab selects", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED, TrackWithoutSelection,
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_TAB); }},
        {"first button of a tool bar taking the focus", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED, nothing,
         [](CKTKCommandBar* pBar, CKTKControl*) { ::SetFocus(pBar->m_hWnd); }, kUndockedToolBar},
        {"popup clicked, told of its selection", ktkBarTypeNormal, kPopup, WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar*, CKTKControl* pControl) { GivePopup(pControl); },
         [](CKTKCommandBar* pBar, CKTKControl*) { Click(pBar, CPoint(10, 10)); }},
        {"popup on a menu bar clicked, told of the tracking", ktkBarTypeMenuBar, kPopup, WM_KTK_TRACKINGMODE,
         [](CKTKCommandBar*, CKTKControl* pControl) { GivePopup(pControl); },
         [](CKTKCommandBar* pBar, CKTKControl*) { Click(pBar, CPoint(10, 10)); }},
        // The open popup selects its item; the popup goes with the control.
        {"item Down selects in the open popup", ktkBarTypeNormal, kPopup, WM_KTK_CONTROLSELECTED, OpenPopup,
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_DOWN); }},
        // The host takes the selected control off; the selection clears
        // first and tells the site.
        {"selected button the host takes off", ktkBarTypeNormal, kButton, WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar* pBar, CKTKControl*) { pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10)); },
         [](CKTKCommandBar* pBar, CKTKControl* pControl) { pBar->GetControls()->Remove(pControl); }},
    });
}

// A popup closes, or shows its torn-off copy, and tells the site, which
// lets the popup go with its control or its bar: the popup, its combo box
// and its bar are read no more.
TEST(BarKeysTeardownTest, APopupTheSiteLetsGoAsItClosesIsReadNoMore)
{
    constexpr auto escape = [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_ESCAPE); };
    ExpectCallersStop({
        {"popup torn off, closing behind its copy", ktkBarTypeNormal, kPopup, WM_KTK_POPUPCLOSED, OpenTearOffPopup,
         TearOff},
        {"popup torn off, its copy shown", ktkBarTypeNormal, kPopup, WM_KTK_TEAROFFSHOWN, OpenTearOffPopup, TearOff},
        {"sub-popup closed by the pointer on the scroll strip", ktkBarTypeNormal, kPopup, WM_KTK_POPUPCLOSED,
         OpenScrollingPopupWithSubPopup, MoveOntoScrollStrip},
        {"combo box list closed by Escape", ktkBarTypeNormal, kCombo, WM_KTK_POPUPCLOSED,
         OpenDropDown<CKTKControlComboBoxList>, escape},
        {"combo box gallery closed by Escape", ktkBarTypeNormal, kCombo, WM_KTK_POPUPCLOSED,
         OpenDropDown<CKTKControlComboBoxGalleryPopupBar>, escape},
    });
}

// A collapsed popup expands, closing its sub-popup and clearing its
// selection, and tells the site, which lets the popup go with its control
// or its bar: the popup is read no more.
TEST(BarKeysTeardownTest, APopupTheSiteLetsGoAsItExpandsIsReadNoMore)
{
    ExpectCallersStop({
        {"Down on the last item of a collapsed popup", ktkBarTypeNormal, kPopup, WM_KTK_CONTROLSELECTED,
         OpenCollapsedPopup, [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_DOWN); }},
        {"expand button of a collapsed popup hovered until its timer", ktkBarTypeNormal, kPopup,
         WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             OpenCollapsedPopup(pBar, pControl);
             ASSERT_TRUE(PopupOf(pControl)->SetSelected(ExpandButtonOf(pControl)->GetIndex(), 0));
         },
         [](CKTKCommandBar*, CKTKControl* pControl) {
             PopupOf(pControl)->SendMessage(WM_TIMER, CKTKPopupBar::kExpandHoverTimer, 0);
         }},
        {"collapsed popup whose opening control the pointer rests on until the bar's expand timer",
         ktkBarTypeNormal, kPopup, WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             OpenCollapsedPopup(pBar, pControl);
             CPoint point = pControl->GetRect().CenterPoint();
             pBar->ClientToScreen(&point);
             ::SetCursorPos(point.x, point.y);
         },
         [](CKTKCommandBar* pBar, CKTKControl*) { pBar->SendMessage(WM_TIMER, CKTKCommandBar::kExpandTimer, 0); }},
        {"expand button of a collapsed popup the pointer selected, Enter pressed", ktkBarTypeNormal, kPopup,
         WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             OpenCollapsedPopup(pBar, pControl);
             ASSERT_TRUE(PopupOf(pControl)->SetSelected(ExpandButtonOf(pControl)->GetIndex(), 0));
         },
         [](CKTKCommandBar*, CKTKControl*) { PressKey(VK_RETURN); }},
        {"open collapsed popup double-clicked on its opening control", ktkBarTypeNormal, kPopup,
         WM_KTK_CONTROLSELECTED, OpenCollapsedPopup,
         [](CKTKCommandBar* pBar, CKTKControl*) {
             pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
         }},
    });
}

// A control double-clicked, a mnemonic typed, a combo box given the focus,
// a grip pressed or a popup laid out again tell the site on the way, which
// lets the control, its popup or its bar go: none is read after.
TEST(BarKeysTeardownTest, ACallerThatToldTheSiteReadsNothingItLetGo)
{
    constexpr auto nothing = [](CKTKCommandBar*, CKTKControl*) {};
    constexpr auto executeKeyboardTip = [](CKTKCommandBar*, CKTKControl* pControl) {
        pControl->ExecuteKeyboardTip();
    };
    ExpectCallersStop({
        {"closed popup double-clicked, told as it opens", ktkBarTypeNormal, kPopup, WM_KTK_POPUPOPENED,
         [](CKTKCommandBar*, CKTKControl* pControl) { GivePopup(pControl); },
         [](CKTKCommandBar* pBar, CKTKControl*) {
             pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
         }},
        {"item of the open popup selected by its mnemonic", ktkBarTypeNormal, kPopup, WM_KTK_CONTROLSELECTED,
         [](CKTKCommandBar* pBar, CKTKControl* pControl) {
             OpenPopup(pBar, pControl);
             PopupOf(pControl)->GetControls()->GetAt(0)->SetCaption(L"&Go");
         },
         [](CKTKCommandBar*, CKTKControl*) { PressKey('G'); }},
        {"combo box on a menu bar taking the focus from its keyboard tip", ktkBarTypeMenuBar, kCombo,
         WM_KTK_TRACKINGMODE, nothing, executeKeyboardTip},
        {"combo box taking the focus from its keyboard tip", ktkBarTypeNormal, kCombo, WM_KTK_CONTROLSELECTED,
         nothing, executeKeyboardTip},
        {"edit window of a combo box on a menu bar given the focus", ktkBarTypeMenuBar, kCombo,
         WM_KTK_TRACKINGMODE, GiveEditWindow,
         [](CKTKCommandBar*, CKTKControl* pControl) {
             ::SetFocus(static_cast<CKTKControlComboBox*>(pControl)->GetEditHwnd());
         }},
        {"resize grip of a gallery popup pressed, its selection clearing", ktkBarTypeNormal, kPopup,
         WM_KTK_CONTROLSELECTED, OpenGalleryPopupWithItemSelected, PressResizeGrip},
        {"popup laid out again, its bar list taking back the selected item", ktkBarTypeNormal, kPopup,
         WM_KTK_CONTROLSELECTED, OpenBarListWithItemSelected,
         [](CKTKCommandBar*, CKTKControl* pControl) { PopupOf(pControl)->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0); }},
        {"popup laid out again, its bar list taken off as it takes back the selected item", ktkBarTypeNormal,
         kPopup, WM_KTK_CONTROLSELECTED, OpenBarListWithItemSelected,
         [](CKTKCommandBar*, CKTKControl* pControl) { PopupOf(pControl)->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0); },
         kSiteBar, BarListOf},
    });
}

using RemovingFrame = StepSite<FrameSite>;

// A list control on a tool bar, and the first item it made after itself:
// the list of the tool bars makes its items as the bar is laid out; the
// OLE list is given the verbs popup it makes for a selected OLE item.
struct ListKind {
    const char* name;
    CKTKControl* (*make)();
    void (*giveItem)(CKTKControls* pControls);
};

// A tool bar of a frame holding a list control whose item the pointer
// selected. Laying the bar out again takes the item back, which tells the
// site: the site deletes the bar, or gives it other controls. Neither the
// bar nor the controls it had are read after; a bar given other controls
// is laid out with those.
TEST(BarKeysTeardownTest, ABarLaidOutAgainAsItsListTakesBackTheSelectedItemReadsNothingLetGo)
{
    const ListKind lists[] = {
        {"tool bars list", []() -> CKTKControl* { return new Guarded<CKTKControlToolbars>; },
         [](CKTKControls*) {}},
        {"OLE verbs list", []() -> CKTKControl* { return new Guarded<CKTKControlOleItems>; },
         [](CKTKControls* pControls) {
             pControls->AddByType(ktkControlPopup, 0, CKTKControlOleItems::kPopupParameter, 1, TRUE);
         }},
    };
    enum class Place { DockBar, Frame, Floating };
    struct Case {
        const char* name;
        Place place;
        void (*act)(RemovingFrame& site);
    };
    constexpr auto resizeFrame = [](RemovingFrame& site) { site.SetClientSize(420, 300); };
    constexpr auto changeColours = [](RemovingFrame& site) { site.SendMessage(WM_SYSCOLORCHANGE); };
    const Case cases[] = {
        {"docked, the frame resized", Place::DockBar, resizeFrame},
        {"docked, the colours changed", Place::DockBar, changeColours},
        {"in the frame beside the dock bars, the frame resized", Place::Frame, resizeFrame},
        {"floating, the colours changed", Place::Floating, changeColours},
    };
    for (const ListKind& list : lists)
        for (const bool bDeletesBar : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << list.name << ", " << c.name
                                                << (bDeletesBar ? ", the bar deleted" : ", other controls given"));
                {
                    TestLook look;
                    look.RefreshMetrics();
                    RemovingFrame site;
                    ASSERT_TRUE(site.CreateSite(CRect(100, 100, 500, 400), &look));
                    CKTKCommandBarsCollection* pCommandBars = site.m_pCommandBars;
                    auto* pBar = new Guarded<CKTKToolBar>(pCommandBars);
                    pBar->SetTitle(L"Listed");
                    auto* pControls = new Guarded<CKTKControls>;
                    pBar->SetControls(pControls);
                    pControls->InternalRelease();
                    pControls->AddControl(list.make());
                    pCommandBars->AddCommandBar(pBar);
                    switch (c.place) {
                    case Place::DockBar:
                        ASSERT_TRUE(pCommandBars->DockCommandBar(pBar, ktkBarTop));
                        break;
                    case Place::Frame:
                        ASSERT_TRUE(pBar->CreateBarWindow(&site, FALSE));
                        pBar->SetPosition(ktkBarTop);
                        break;
                    case Place::Floating:
                        ASSERT_TRUE(pCommandBars->FloatCommandBar(pBar));
                        break;
                    }
                    site.RecalcLayout();
                    pBar->RepositionBar();
                    list.giveItem(pControls);
                    ASSERT_NE(pControls->GetAt(1), nullptr);
                    ASSERT_TRUE(pControls->GetAt(1)->IsTemporary());
                    ASSERT_TRUE(pBar->SetSelected(1, 0));

                    site.m_nMessage = WM_KTK_CONTROLSELECTED;
                    site.m_onMessage = [&] {
                        if (bDeletesBar) {
                            pCommandBars->DeleteCommandBar(pBar);
                            return;
                        }
                        auto* pOther = new CKTKControls;
                        pBar->SetControls(pOther);
                        pOther->InternalRelease();
                    };
                    {
                        const AccessFaultWatch faults;
                        c.act(site);
                        EXPECT_EQ(faults.GetCount(), 0);
                    }
                    EXPECT_FALSE(site.m_onMessage);
                    EXPECT_FALSE(g_deleted.empty());
                    if (!bDeletesBar) {
                        // The bar stays, laid out with the controls it has now.
                        CRect rcBar;
                        pBar->GetWindowRect(&rcBar);
                        EXPECT_GT(rcBar.Width(), 0);
                        EXPECT_GT(rcBar.Height(), 0);
                        pCommandBars->DeleteCommandBar(pBar);
                    }
                    KTKGetMouseManager()->SendTrackLost();
                }
                ReleaseDeleted();
            }
}

// The host takes a control whose keyboard tip shows off its bar outside
// any notice: the tip goes with it, and its letter runs nothing.
TEST(BarKeysTeardownTest, AKeyboardTipGoesWithTheControlTakenOffItsBar)
{
    struct Case {
        const char* name;
        // The bar showing the tips: an open popup, or the bar itself.
        BOOL bInPopup;
    } cases[] = {{"item of an open popup", TRUE}, {"button of a tracking bar", FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLook look;
        SiteTestCollection commandBars;
        commandBars.GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
        commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        CommandSite site;
        OpenSite(look, commandBars, site);
        auto* pBar = new SiteTestBar(ktkBarTypeNormal, &commandBars);
        pBar->SetPosition(ktkBarTop);
        ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1));
        CKTKControl* pPopup = pBar->GetControls()->AddByType(ktkControlPopup, 200);
        pPopup->SetRect(CRect(4, 4, 64, 26));
        pPopup->SetCaption(L"&Open");
        CKTKCommandBar* pTipsBar = pBar;
        if (c.bInPopup) {
            auto* pPopupBar = new CKTKPopupBar(&commandBars);
            pPopupBar->GetControls()->AddByType(ktkControlButton, 301)->SetCaption(L"&Alpha");
            static_cast<CKTKControlPopup*>(pPopup)->SetCommandBar(pPopupBar);
            ASSERT_TRUE(pBar->SetPopupedControl(0, TRUE));
            pTipsBar = pPopupBar;
        } else {
            pBar->SetTrackingMode(1, FALSE, TRUE);
        }
        CKTKControl* pGone = pTipsBar->GetControls()->AddControl(new Guarded<CKTKControlButton>);
        pGone->SetID(302);
        pGone->SetCaption(L"&Beta");
        pTipsBar->RepositionBar();
        commandBars.ShowKeyboardTips(pTipsBar, 1);
        ASSERT_EQ(commandBars.GetKeyboardTips().GetSize(), 2);

        pTipsBar->GetControls()->Remove(pGone);
        EXPECT_FALSE(g_deleted.empty());
        CKTKCommandBarsCollection::CKeyboardTipArray& tips = commandBars.GetKeyboardTips();
        EXPECT_EQ(tips.GetSize(), 1);
        for (INT_PTR i = 0; i < tips.GetSize(); i++)
            EXPECT_NE(tips[i]->m_pTarget, pGone) << "a tip of the control taken off stays";
        {
            const AccessFaultWatch faults;
            PressKey('B');
            EXPECT_EQ(faults.GetCount(), 0);
        }
        EXPECT_TRUE(site.m_commands.empty());
        // The tips of the controls that stayed still show.
        EXPECT_EQ(commandBars.GetKeyboardTipsBar(), pTipsBar);

        pBar->DestroyBar();
        pBar->InternalRelease();
        KTKGetMouseManager()->SendTrackLost();
        site.DestroyWindow();
        ReleaseDeleted();
    }
}

} // namespace

} // namespace bar_keys_teardown_test
