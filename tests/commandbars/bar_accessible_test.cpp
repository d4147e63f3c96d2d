// Bars and their controls as screen readers see them: roles by bar kind,
// names with their shortcuts, states, places on the screen, the bar's
// WM_GETOBJECT and the focus event of a tracked selection.

#include "bar_site_fixture.h"

#include "toolkit/commandbars/PopupBar.h"

#include <oleacc.h>

#include <functional>
#include <string>
#include <tuple>

namespace {

// Names a child for the accessibility calls: CHILDID_SELF (0) is the object itself and 1 its first
// child, so the control at index i of a bar is child i + 1.
VARIANT Child(LONG nChild)
{
    VARIANT var{};
    var.vt = VT_I4;
    var.lVal = nChild;
    return var;
}

// The interface of a bar or control, with one reference.
IAccessible* AccessibleOf(CCmdTarget* pTarget)
{
    // Stays null when the interface is refused. Otherwise the caller owns the reference and has to
    // release it.
    IAccessible* pAccessible = nullptr;
    pTarget->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible));
    return pAccessible;
}

// Calls one of the string getters, picked by member pointer. A result other than S_OK comes back
// as its number in angle brackets, S_FALSE as "<1>", so a failed comparison shows the code and
// cannot be mistaken for an empty text.
std::wstring Text(IAccessible* pAccessible, HRESULT (STDMETHODCALLTYPE IAccessible::*pfnGet)(VARIANT, BSTR*),
                  LONG nChild)
{
    BSTR text = nullptr;
    const HRESULT hr = (pAccessible->*pfnGet)(Child(nChild), &text);
    if (hr != S_OK)
        return L"<" + std::to_wstring(hr) + L">";
    // A null BSTR is a valid empty string, and SysFreeString accepts it as well.
    std::wstring str = text ? text : L"";
    ::SysFreeString(text);
    return str;
}

std::wstring Name(IAccessible* pAccessible, LONG nChild)
{
    return Text(pAccessible, &IAccessible::get_accName, nChild);
}

// The same for the getters that answer with a number. Both a failed call and an answer that is not
// VT_I4 give -1, which is no role or state expected in these tests.
LONG Number(IAccessible* pAccessible, HRESULT (STDMETHODCALLTYPE IAccessible::*pfnGet)(VARIANT, VARIANT*),
            LONG nChild)
{
    VARIANT var{};
    if ((pAccessible->*pfnGet)(Child(nChild), &var) != S_OK || var.vt != VT_I4)
        return -1;
    return var.lVal;
}

LONG Role(IAccessible* pAccessible, LONG nChild)
{
    return Number(pAccessible, &IAccessible::get_accRole, nChild);
}

LONG State(IAccessible* pAccessible, LONG nChild)
{
    return Number(pAccessible, &IAccessible::get_accState, nChild);
}

// Puts two buttons on the fixture's bar, children 1 and 2, and holds the bar's interface for the
// length of a case. The rows below count on this order.
class BarAccessibleTest : public BarSiteTest {
protected:
    BarAccessibleTest()
    {
        open = AddButton(CommandSite::kHandled, L"&Open\tCtrl+O");
        second = AddButton(CommandSite::kUnhandled, L"Second");
        accessible = AccessibleOf(&bar);
    }
    // Runs before the base fixture takes the bar down, so the reference is given back while the
    // bar still exists. Tracking is ended too, since some cases leave it on.
    ~BarAccessibleTest() override
    {
        accessible->Release();
        bar.SetTrackingMode(FALSE);
    }

    CKTKControl* open;
    CKTKControl* second;
    IAccessible* accessible;
};

TEST_F(BarAccessibleTest, RolesFollowTheKindOfBar)
{
    const struct {
        KTKBarType barType;
        LONG nBarRole;
        LONG nButtonRole;
        LONG nPopupRole;
    } cases[] = {
        {ktkBarTypeMenuBar, ROLE_SYSTEM_MENUBAR, ROLE_SYSTEM_MENUITEM, ROLE_SYSTEM_MENUITEM},
        {ktkBarTypeNormal, ROLE_SYSTEM_TOOLBAR, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_BUTTONMENU},
        {ktkBarTypePopup, ROLE_SYSTEM_MENUPOPUP, ROLE_SYSTEM_MENUITEM, ROLE_SYSTEM_MENUITEM},
        {ktkBarTypeRibbon, ROLE_SYSTEM_TOOLBAR, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_BUTTONMENU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barType);
        // Each row has a bar of its own kind, with a button as child 1 and a popup as child 2.
        SiteTestBar kind{c.barType, &commandBars};
        kind.GetControls()->AddByType(ktkControlButton, 1);
        CKTKControl* pPopup = kind.GetControls()->AddByType(ktkControlPopup, 0);
        IAccessible* pBar = AccessibleOf(&kind);
        EXPECT_EQ(Role(pBar, CHILDID_SELF), c.nBarRole);
        EXPECT_EQ(Role(pBar, 1), c.nButtonRole);
        EXPECT_EQ(Role(pBar, 2), c.nPopupRole);
        // The control answers the same for itself, and its popup bar is
        // its only child.
        IAccessible* pControl = AccessibleOf(pPopup);
        EXPECT_EQ(Role(pControl, CHILDID_SELF), c.nPopupRole);
        LONG nChildren = 0;
        EXPECT_EQ(pControl->get_accChildCount(&nChildren), S_OK);
        EXPECT_EQ(nChildren, 1);
        IDispatch* pChild = nullptr;
        // get_accChild hands out an IDispatch with a reference of its own, and the query adds
        // another. Both are released at the end of the round.
        ASSERT_EQ(pControl->get_accChild(Child(1), &pChild), S_OK);
        IAccessible* pPopupAccessible = nullptr;
        ASSERT_EQ(pChild->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pPopupAccessible)), S_OK);
        EXPECT_EQ(Role(pPopupAccessible, CHILDID_SELF), ROLE_SYSTEM_MENUPOPUP);
        // An open popup's parent is the control that opened it.
        auto* pPopupBar = static_cast<CKTKPopupBar*>(pPopup->GetCommandBar());
        // No popup is really opened here: the link to the opening control is set by hand, and
        // taken back by hand below.
        pPopupBar->SetControlPopup(pPopup);
        IDispatch* pParent = nullptr;
        ASSERT_EQ(pPopupAccessible->get_accParent(&pParent), S_OK);
        // IAccessible derives from IDispatch, so the cast makes the two pointers comparable. It is
        // the very interface handed out for the control that is expected.
        EXPECT_EQ(pParent, static_cast<IDispatch*>(pControl));
        pParent->Release();
        pPopupBar->SetControlPopup(nullptr);
        pPopupAccessible->Release();
        pChild->Release();
        pControl->Release();
        pBar->Release();
    }
}

TEST_F(BarAccessibleTest, NamesCarryTheShortcutAfterATab)
{
    // A shortcut text set apart is joined to the caption by a tab, while a caption that holds a
    // tab already carries its own. For "Save &As" with Ctrl+Shift+S the single '&' goes, the name
    // is "Save As\tCtrl+Shift+S" and the mnemonic "A". An empty caption falls back on the tooltip,
    // without the shortcut and without a mnemonic; a caption that is there wins over the tooltip.
    const struct {
        const wchar_t* caption;
        const wchar_t* shortcut;
        const wchar_t* tooltip;
        const wchar_t* name;
        const wchar_t* mnemonic;
    } cases[] = {
        {L"&Open\tCtrl+O", L"", L"", L"Open\tCtrl+O", L"O"},
        {L"Save &As", L"Ctrl+Shift+S", L"", L"Save As\tCtrl+Shift+S", L"A"},
        // Without a single '&' the first letter is the mnemonic.
        {L"Fish && Chips", L"", L"", L"Fish & Chips", L"F"},
        {L"", L"Ctrl+P", L"Print", L"Print", L""},
        {L"Close", L"", L"Closes", L"Close", L"C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.caption));
        CKTKControl* pControl = AddButton(0, c.caption);
        pControl->SetShortcutText(c.shortcut);
        pControl->SetTooltip(c.tooltip);
        // The controls of earlier rows stay on the bar, so the child number grows. After the
        // constructor's two buttons the first row's control has index 2 and is child 3.
        const LONG nChild = pControl->GetIndex() + 1;
        EXPECT_EQ(Name(accessible, nChild), c.name);
        EXPECT_EQ(Text(accessible, &IAccessible::get_accKeyboardShortcut, nChild), c.mnemonic);
    }
    bar.SetTitle(L"Standard");
    EXPECT_EQ(Name(accessible, CHILDID_SELF), L"Standard");
    EXPECT_EQ(Text(accessible, &IAccessible::get_accDefaultAction, 1), L"Click");

    // Children out of range, for the bar and for a control without popup.
    BSTR name = nullptr;
    // The count itself is the last valid child, so one more is the first outside.
    EXPECT_EQ(accessible->get_accName(Child(bar.GetControls()->GetCount() + 1), &name), E_INVALIDARG);
    IAccessible* pControl = AccessibleOf(open);
    EXPECT_EQ(Name(pControl, CHILDID_SELF), L"Open\tCtrl+O");
    // Without a popup the control has no children, so child 1 is refused for the name and for the
    // interface alike.
    EXPECT_EQ(pControl->get_accName(Child(1), &name), E_INVALIDARG);
    IDispatch* pChild = nullptr;
    EXPECT_EQ(pControl->get_accChild(Child(1), &pChild), E_INVALIDARG);
    pControl->Release();
}

TEST_F(BarAccessibleTest, StatesShowSelectionAvailabilityAndVisibility)
{
    // The third control, child 3, is there for the popup row.
    CKTKControl* popup = bar.GetControls()->AddByType(ktkControlPopup, 0);
    popup->SetRect(CRect(94, 4, 135, 26));
    constexpr LONG kFocusable = STATE_SYSTEM_FOCUSABLE;
    // Each row makes one change and then compares the whole state of a child, not single bits, so
    // a bit too many fails as well. A plain control is focusable and nothing else.
    const struct {
        const char* name;
        std::function<void()> change;
        LONG nChild;
        LONG nState;
    } cases[] = {
        {"plain", [] {}, 2, kFocusable},
        {"selected", [&] { bar.SetSelected(1, 0); }, 2,
         kFocusable | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED},
        {"disabled", [&] { second->SetEnabled(FALSE); }, 2, kFocusable | STATE_SYSTEM_UNAVAILABLE},
        {"checked", [&] { second->SetChecked(1); }, 2, kFocusable | STATE_SYSTEM_CHECKED},
        {"pressed", [&] { second->SetPressed(1); }, 2, kFocusable | STATE_SYSTEM_PRESSED},
        {"with a popup", [] {}, 3, kFocusable | STATE_SYSTEM_HASPOPUP},
        {"hidden control", [&] { second->SetVisible(FALSE); }, 2, kFocusable | STATE_SYSTEM_INVISIBLE},
        {"hidden bar", [&] { bar.ShowWindow(SW_HIDE); }, 1, kFocusable | STATE_SYSTEM_INVISIBLE},
    };
    // A visible bar reports no state bits for itself, not even focusable.
    EXPECT_EQ(State(accessible, CHILDID_SELF), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(State(accessible, c.nChild), c.nState);
        // Takes back what a row may have changed on the buttons and the selection. The hidden bar
        // is not shown again, so that row has to stay last, and the check after the loop relies on
        // it.
        bar.SetSelected(-1, 0);
        second->SetEnabled(TRUE);
        second->SetChecked(0);
        second->SetPressed(0);
        second->SetVisible(TRUE);
    }
    EXPECT_EQ(State(accessible, CHILDID_SELF), STATE_SYSTEM_INVISIBLE);
}

TEST_F(BarAccessibleTest, LocationsAndHitTestsAreOnTheScreen)
{
    // The control's rectangle is in the bar's client coordinates, while the accessibility calls
    // speak of screen coordinates.
    CRect rcSecond = second->GetRect();
    bar.ClientToScreen(&rcSecond);
    LONG x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(accessible->accLocation(&x, &y, &cx, &cy, Child(2)), S_OK);
    // accLocation answers with a width and a height, not with the right and bottom edges, so these
    // are added up before comparing.
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), rcSecond);
    CRect rcBar;
    bar.GetWindowRect(&rcBar);
    ASSERT_EQ(accessible->accLocation(&x, &y, &cx, &cy, Child(CHILDID_SELF)), S_OK);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), rcBar);

    // The first point is inside the second button. The next is two pixels inside the bar's top
    // right corner, where no control lies, and gives the bar itself. The last is five pixels past
    // the right edge: a miss is S_FALSE with an empty VARIANT, so its child number is not
    // compared.
    const struct {
        CPoint point;
        HRESULT hr;
        VARTYPE vt;
        LONG nChild;
    } cases[] = {
        {rcSecond.CenterPoint(), S_OK, VT_I4, 2},
        {CPoint(rcBar.right - 2, rcBar.top + 2), S_OK, VT_I4, CHILDID_SELF},
        {CPoint(rcBar.right + 5, rcBar.top + 2), S_FALSE, VT_EMPTY, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        VARIANT var{};
        EXPECT_EQ(accessible->accHitTest(c.point.x, c.point.y, &var), c.hr);
        EXPECT_EQ(var.vt, c.vt);
        // lVal means something only when the VARIANT holds a VT_I4.
        if (var.vt == VT_I4) {
            EXPECT_EQ(var.lVal, c.nChild);
        }
    }
    // The control hits itself only inside its rectangle.
    IAccessible* pControl = AccessibleOf(second);
    VARIANT var{};
    EXPECT_EQ(pControl->accHitTest(rcSecond.left + 1, rcSecond.top + 1, &var), S_OK);
    // Asked through its own interface the control is CHILDID_SELF, not the 2 it is to the bar.
    EXPECT_EQ(var.lVal, CHILDID_SELF);
    // One pixel left of the button is still on the bar, yet already a miss for the control.
    EXPECT_EQ(pControl->accHitTest(rcSecond.left - 1, rcSecond.top + 1, &var), S_FALSE);
    pControl->Release();
}

TEST_F(BarAccessibleTest, GetObjectAnswersForTheBarAndForAControlId)
{
    const HRESULT hrCom = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (LONG nObjectId : {OBJID_CLIENT, OBJID_MENU}) {
        SCOPED_TRACE(nObjectId);
        IAccessible* pBar = nullptr;
        // Both object ids lead to the bar's own interface, where the buttons are children.
        ASSERT_EQ(bar.AccessibleObjectFromWindow(bar.m_hWnd, static_cast<DWORD>(nObjectId), IID_IAccessible,
                                               reinterpret_cast<void**>(&pBar)),
                  S_OK);
        EXPECT_EQ(Role(pBar, CHILDID_SELF), ROLE_SYSTEM_TOOLBAR);
        EXPECT_EQ(Name(pBar, 1), L"Open\tCtrl+O");
        pBar->Release();
    }
    IAccessible* pControl = nullptr;
    // Here the object id is the command id of a button. The answer is that control's interface, so
    // CHILDID_SELF is the button and no longer the bar.
    ASSERT_EQ(bar.AccessibleObjectFromWindow(bar.m_hWnd, CommandSite::kUnhandled, IID_IAccessible,
                                           reinterpret_cast<void**>(&pControl)),
              S_OK);
    EXPECT_EQ(Name(pControl, CHILDID_SELF), L"Second");
    EXPECT_EQ(Role(pControl, CHILDID_SELF), ROLE_SYSTEM_PUSHBUTTON);
    pControl->Release();
    // An S_FALSE, for a thread that had COM already, must be balanced too and passes SUCCEEDED.
    // After a failure such as RPC_E_CHANGED_MODE there is nothing to undo.
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
}

TEST_F(BarAccessibleTest, DefaultActionAndSelectionActLikeTheKeyboard)
{
    EXPECT_EQ(accessible->accDoDefaultAction(Child(1)), S_OK);
    // The command has reached the site by the time the call returns; no messages are pumped in
    // between.
    EXPECT_EQ(site.m_commands, std::vector<UINT>{CommandSite::kHandled});

    // Taking the focus does not stop at selecting: the bar starts tracking, child 2 becomes the
    // selected index 1, and the selection counts as made from the keyboard.
    EXPECT_EQ(accessible->accSelect(SELFLAG_TAKEFOCUS, Child(2)), S_OK);
    EXPECT_EQ(bar.GetTrackingMode(), 1);
    EXPECT_EQ(bar.GetSelected(), 1);
    EXPECT_NE(bar.GetKeyboardSelected(), 0);
}

// The hook's callback gets no context pointer, so what it hears is collected in a global.
std::vector<std::tuple<HWND, LONG, LONG>> g_focusEvents;

void CALLBACK OnFocusEvent(HWINEVENTHOOK, DWORD, HWND hWnd, LONG idObject, LONG idChild, DWORD, DWORD)
{
    g_focusEvents.emplace_back(hWnd, idObject, idChild);
}

TEST_F(BarAccessibleTest, OnlyATrackedSelectionRaisesTheFocusEvent)
{
    // Out-of-context events are queued to the thread that set the hook and arrive only while it
    // handles messages. The hook is limited to this thread, so focus changes elsewhere do not get
    // in.
    HWINEVENTHOOK hHook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &OnFocusEvent,
                                            ::GetCurrentProcessId(), ::GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hHook, nullptr);
    // Pumps the queued events in, keeps those of the bar's window and empties the list, so each
    // call reports what happened since the last one. Other windows of the thread may raise focus
    // events of their own.
    const auto barEvents = [&] {
        PumpSiteMessages();
        std::vector<std::tuple<HWND, LONG, LONG>> seen;
        for (const auto& event : g_focusEvents)
            if (std::get<0>(event) == bar.m_hWnd)
                seen.push_back(event);
        g_focusEvents.clear();
        return seen;
    };
    bar.SetSelected(1, 0);
    EXPECT_TRUE(barEvents().empty());
    // Clears the selection, so that selecting the same control below is a change again.
    bar.SetSelected(-1, 0);

    bar.SetTrackingMode(TRUE, FALSE, TRUE);
    bar.SetSelected(1, 2);
    // The event names the control as a child of OBJID_MENU: index 1 is child 2.
    EXPECT_EQ(barEvents(), (std::vector<std::tuple<HWND, LONG, LONG>>{{bar.m_hWnd, OBJID_MENU, 2}}));
    ::UnhookWinEvent(hHook);
}

} // namespace
