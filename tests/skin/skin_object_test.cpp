// Skin objects on real windows: the class filter's choice, subclassing of
// system classes, framework dialogs reached through the intercepted
// default procedures, suspension by the query message, deletion after the
// outermost dispatch, a later subclasser's chain on detaching, detaching
// another thread's window, print requests and paints without a DC, and
// a handler that throws.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "ImportPatch.h"
#include "skin_hook_support.h"
#include "skin_window_test_ids.h"
#include "UiTestSupport.h"
#include "framework/Dialog.h"
#include "toolkit/foundation/HookManager.h"
#include "framework/Exceptions.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinApiReplacements.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinObject.h"
#include "toolkit/skin/SkinObjectButton.h"
#include "toolkit/skin/SkinObjectComboBox.h"
#include "toolkit/skin/SkinObjectFrame.h"
#include "toolkit/skin/SkinObjectHeader.h"
#include "toolkit/skin/SkinObjectProgress.h"
#include "toolkit/skin/SkinObjectScrollBar.h"
#include "toolkit/skin/SkinObjectSpin.h"
#include "toolkit/skin/SkinObjectTab.h"
#include "toolkit/skin/SkinObjectToolBar.h"
#include "toolkit/skin/SkinObjectTrackBar.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

class SkinObjects : public HookedSkinTest {};

// An object of the filter's choice for a window class name, attached to a
// plain window and detached again.
struct Attached {
    bool created;
    bool scrollBar;
    bool applicationFrame;
    bool windowsForms;
};

// Reports what the filter makes of className. The name is handed to AttachWindow directly, so one
// plain window can stand for classes that are not registered in this process.
Attached AttachAs(CKTKSkinManager* manager, const char* className)
{
    PlainWindow window(WS_POPUP, 0, 20, 20);
    // The window already has an object from its creation. That one has to go first, or the
    // attachment below would not show the filter's choice for className.
    manager->DetachWindow(window.hwnd());
    CKTKSkinObject* object = manager->AttachWindow(window.hwnd(), className, nullptr, FALSE);
    // Everything is read before the window is detached, as the object may not outlive that. A
    // refused class gives a null object: dynamic_cast passes null through, and the other two tests
    // check for it first.
    Attached result{object != nullptr, dynamic_cast<CKTKSkinObjectScrollBar*>(object) != nullptr,
                    object && object->IsKindOf(RUNTIME_CLASS(CKTKSkinObjectApplicationFrame)),
                    object && object->IsWindowsForms()};
    manager->DetachWindow(window.hwnd());
    return result;
}

TEST_F(SkinObjects, TheClassFilterChoosesByNameSynonymAndWindowsFormsInnerName)
{
    // Scroll bar names match in any case, but the exclusion of tooltips_class32 is exact, so
    // Tooltips_Class32 gets a frame like an unknown name. For Windows Forms the part after the
    // first dot decides: SCROLLBAR gives a scroll bar, while Window, or no second part at all,
    // gives a frame.
    const struct {
        const char* className;
        Attached expected;
    } cases[] = {
        {"ScrollBar", {true, true, false, false}},
        {"SCROLLBAR", {true, true, false, false}},
        {"TScrollBar", {true, true, false, false}},
        {"ATL:ScrollBar", {true, true, false, false}},
        {"#32770", {true, false, true, false}},
        {"AfxWnd140u", {true, false, true, false}},
        {"SysPager", {false, false, false, false}},
        {"#32768", {false, false, false, false}},
        {"KTKSkinManagerMenu", {false, false, false, false}},
        {"tooltips_class32", {false, false, false, false}},
        {"Tooltips_Class32", {true, false, true, false}},
        {"ime", {false, false, false, false}},
        {"WorkerW", {false, false, false, false}},
        {"Internet Explorer_Server", {false, false, false, false}},
        {"WindowsForms10.SCROLLBAR.app.0.1", {true, true, false, true}},
        {"WindowsForms10.Window.8.app.0.1", {true, false, true, true}},
        {"WindowsForms10", {true, false, true, true}},
    };
    for (const auto& c : cases) {
        Attached got = AttachAs(manager, c.className);
        EXPECT_EQ(got.created, c.expected.created) << c.className;
        EXPECT_EQ(got.scrollBar, c.expected.scrollBar) << c.className;
        EXPECT_EQ(got.applicationFrame, c.expected.applicationFrame) << c.className;
        EXPECT_EQ(got.windowsForms, c.expected.windowsForms) << c.className;
    }
}

TEST_F(SkinObjects, ASystemClassIsSubclassedAndReleasedWhenDestroyed)
{
    HWND hWnd = ::CreateWindowExW(0, L"ScrollBar", L"", WS_POPUP, 0, 0, 100, 17, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CKTKSkinObject* object = ObjectOf(hWnd);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsSubclassed());
    // The skin has put its procedure into the window itself. That is what subclassing means here,
    // as opposed to the plain window below, which has an object but keeps its own procedure.
    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&CKTKSkinObject::SkinWindowProc));
    ::DestroyWindow(hWnd);
    // Destroying the window must also remove it from the manager's list, because Windows can reuse
    // the handle value for another window.
    EXPECT_EQ(ObjectOf(hWnd), nullptr);

    PlainWindow plain(WS_POPUP, 0, 20, 20);
    ASSERT_NE(ObjectOf(plain.hwnd()), nullptr);
    EXPECT_FALSE(ObjectOf(plain.hwnd())->IsSubclassed());
}

constexpr UINT kThrowingMessage = WM_APP + 8;

// A dialog object that records what reaches it, answers DM_GETDEFID by
// default processing and throws from its handler of kThrowingMessage.
class ProbeFrame : public CKTKSkinObjectApplicationFrame {
    // Lets RUNTIME_CLASS(ProbeFrame) create the object, which is how a class filter entry names
    // the type to make.
    DECLARE_DYNCREATE(ProbeFrame)

public:
    // Static, because the filter creates the objects and the tests have to read the results after
    // an object is gone.
    static int s_alive;
    static int s_messages;
    static LRESULT s_defId;
    static BOOL s_aliveAfterDestroy;

    ProbeFrame() { s_alive++; }
    ~ProbeFrame() override { s_alive--; }
    BOOL HandleDefaultProcMessage(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override
    {
        // Counts the messages that arrive by way of the default procedures, then leaves the
        // handling to the base class.
        s_messages++;
        return CKTKSkinObjectApplicationFrame::HandleDefaultProcMessage(message, wParam, lParam, result);
    }
    // Answers FALSE for kThrowingMessage, so that the message is not left to the default-procedure
    // route and its handler can also be reached through SkinWindowProc. Other messages keep the
    // base class's choice.
    BOOL PrefersDefaultProcRoute(UINT message) override
    {
        return message != kThrowingMessage && CKTKSkinObjectApplicationFrame::PrefersDefaultProcRoute(message);
    }

protected:
    LRESULT OnThrow(WPARAM, LPARAM)
    {
        AfxThrowResourceException();
        return 0;
    }
    LRESULT OnGetDefId(WPARAM, LPARAM)
    {
        // Keeps the answer of the default processing, so that the test can compare it with what
        // the sender receives.
        s_defId = Default();
        return s_defId;
    }
    LRESULT OnDestroyYourself(WPARAM, LPARAM)
    {
        ::DestroyWindow(m_hWnd);
        // Runs after the window is gone but inside its handler. The object must still exist,
        // though the manager no longer finds it. s_alive is tested first, so m_hWnd is not read
        // when no probe object is left.
        s_aliveAfterDestroy = s_alive > 0 && KTKGetSkinManager()->FindSkinObject(m_hWnd) == nullptr;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

int ProbeFrame::s_alive = 0;
int ProbeFrame::s_messages = 0;
LRESULT ProbeFrame::s_defId = 0;
BOOL ProbeFrame::s_aliveAfterDestroy = FALSE;

IMPLEMENT_DYNCREATE(ProbeFrame, CKTKSkinObjectApplicationFrame)

BEGIN_MESSAGE_MAP(ProbeFrame, CKTKSkinObjectApplicationFrame)
    ON_MESSAGE(DM_GETDEFID, &ProbeFrame::OnGetDefId)
    ON_MESSAGE(WM_APP + 7, &ProbeFrame::OnDestroyYourself)
    ON_MESSAGE(kThrowingMessage, &ProbeFrame::OnThrow)
END_MESSAGE_MAP()

// The filter gives a class the probe for the length of a scope.
class ProbeForClass {
public:
    ProbeForClass(CKTKSkinManager* manager, LPCTSTR className) : m_map(manager->GetClassMap()), m_name(className)
    {
        // Has to happen before the window is created, since the object is chosen at that moment. A
        // probe declared ahead of its window also outlives it, as locals are destroyed in reverse
        // order.
        m_map->AddClass(m_name, new CKTKSkinObjectClassInfo(RUNTIME_CLASS(ProbeFrame)));
    }
    ~ProbeForClass()
    {
        // The entry is looked up and released while the map still lists it; RemoveKey then drops
        // the pointer. The key is put in upper case because the map is keyed that way, whatever
        // the spelling given to AddClass.
        m_map->Lookup(m_name)->InternalRelease();
        m_map->RemoveKey(CString(m_name).MakeUpper());
    }

private:
    CKTKSkinObjectClassMap* m_map;
    CString m_name;
};

TEST_F(SkinObjects, AFrameworkDialogIsReachedThroughTheInterceptedDefaultProcedures)
{
    ProbeForClass probe(manager, L"#32770");
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_SKIN_TEST_DIALOG));
    auto frame = dynamic_cast<ProbeFrame*>(ObjectOf(dlg.m_hWnd));
    ASSERT_NE(frame, nullptr);
    // The framework dialog keeps its own procedure. Its messages reach the probe when that
    // procedure passes them to a default procedure, which the skin intercepts.
    EXPECT_FALSE(frame->IsSubclassed());
    EXPECT_EQ(frame->GetDialogKind(), KTK_SKIN_FRAME_DIALOG);

    // Creating the dialog has already sent messages through the probe, so the counter is cleared
    // to measure the next one alone.
    ProbeFrame::s_messages = 0;
    ProbeFrame::s_defId = 0;
    LRESULT defId = dlg.SendMessage(DM_GETDEFID);
    EXPECT_GT(ProbeFrame::s_messages, 0);
    // DM_GETDEFID answers with the button's identifier in the low word and DC_HASDEFID in the high
    // word, so the two are checked apart. The last check shows that the sender gets the same value
    // the probe saw.
    EXPECT_EQ(HIWORD(ProbeFrame::s_defId), DC_HASDEFID);
    EXPECT_EQ(LOWORD(ProbeFrame::s_defId), IDOK);
    EXPECT_EQ(defId, ProbeFrame::s_defId);
    dlg.DestroyWindow();
}

TEST_F(SkinObjects, AWindowDestroyedInItsOwnHandlerKeepsItsObjectUntilTheDispatchEnds)
{
    ProbeForClass probe(manager, L"SkinTestPlainWindow");
    PlainWindow window(WS_POPUP, 0, 20, 20);
    ASSERT_NE(dynamic_cast<ProbeFrame*>(ObjectOf(window.hwnd())), nullptr);
    ASSERT_EQ(ProbeFrame::s_alive, 1);
    // The handler sets this to TRUE only if the object outlived DestroyWindow. After SendMessageW
    // returns, the count must be 0: the object is kept for the dispatch, not for good.
    ProbeFrame::s_aliveAfterDestroy = FALSE;
    ::SendMessageW(window.hwnd(), WM_APP + 7, 0, 0);
    EXPECT_TRUE(ProbeFrame::s_aliveAfterDestroy);
    EXPECT_FALSE(::IsWindow(window.hwnd()));
    EXPECT_EQ(ProbeFrame::s_alive, 0);
}

// A handler that throws on either route leaves no default call of its
// message behind (which would keep that message from the object for good)
// and no reference on the object.
TEST_F(SkinObjects, AThrowingHandlerLeavesTheObjectAsItFoundIt)
{
    ProbeForClass probe(manager, L"SkinTestPlainWindow");
    PlainWindow window(WS_POPUP, 0, 20, 20);
    CKTKSkinObject* object = ObjectOf(window.hwnd());
    ASSERT_NE(dynamic_cast<ProbeFrame*>(object), nullptr);
    // Each route sends the same message through a different entry point. The lambdas capture
    // nothing, so they convert to the plain function pointer type of the table, whatever calling
    // convention the procedures use.
    const struct {
        const char* route;
        LRESULT (*call)(HWND, UINT, WPARAM, LPARAM);
    } cases[] = {
        {"subclassed", [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
             return CKTKSkinObject::SkinWindowProc(hWnd, message, wParam, lParam);
         }},
        {"default procedure", [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
             return KTKSkinDefWindowProcW(hWnd, message, wParam, lParam);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // Taken before the call, so that a reference added for the dispatch and not given back
        // during the throw shows up as a difference.
        const long references = object->m_dwRef;
        bool thrown = false;
        try {
            c.call(window.hwnd(), kThrowingMessage, 0, 0);
        } catch (CException* e) {
            e->Delete();
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        // Zero means that no message is marked as being in default processing. A mark left behind
        // would make the object pass over the next message with that number.
        EXPECT_EQ(object->GetCurrentDefaultMessage(), 0u);
        EXPECT_EQ(object->m_dwRef, references);
    }
}

// BeginPaint gives no DC (here: no window): every painting object draws
// nothing and says the paint was handled, without throwing.
TEST_F(SkinObjects, APaintWithoutADCDrawsNothing)
{
    CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CKTKSkinObjectButton),   RUNTIME_CLASS(CKTKSkinObjectComboBox),
        RUNTIME_CLASS(CKTKSkinObjectHeader),   RUNTIME_CLASS(CKTKSkinObjectProgress),
        RUNTIME_CLASS(CKTKSkinObjectScrollBar), RUNTIME_CLASS(CKTKSkinObjectSpin),
        RUNTIME_CLASS(CKTKSkinObjectTab),      RUNTIME_CLASS(CKTKSkinObjectToolBar),
        RUNTIME_CLASS(CKTKSkinObjectTrackBar),
    };
    for (CRuntimeClass* runtimeClass : classes) {
        SCOPED_TRACE(runtimeClass->m_lpszClassName);
        // Created through its runtime class alone, so the object has no window and BeginPaint has
        // nothing to give a DC for.
        auto* object = static_cast<CKTKSkinObject*>(runtimeClass->CreateObject());
        ASSERT_NE(object, nullptr);
        CKTKSkinCurrentMessageScope paint(nullptr, WM_PAINT, 0, 0);
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        // result and handled start with values the test does not accept, so the call itself has to
        // set both.
        LRESULT result = -1;
        BOOL handled = FALSE;
        EXPECT_NO_THROW(handled = object->HandleDefaultProcMessage(WM_PAINT, wParam, lParam, result));
        EXPECT_TRUE(handled);
        EXPECT_EQ(result, 0);
        // Gives up the reference the object was created with, instead of deleting it directly.
        object->InternalRelease();
    }
}

// Stands in for BeginPaint, so it has the same signature and calling convention. Unlike a
// successful BeginPaint it does not clear the update region, so the painting object has to do
// that.
HDC WINAPI NoPaintDC(HWND, PAINTSTRUCT*)
{
    return nullptr;
}

// BeginPaint gives a real window no DC (GDI exhausted): every painting
// object leaves the window painted all the same, so that WM_PAINT does not
// come back at once, over and over.
TEST_F(SkinObjects, APaintWithoutADCLeavesTheWindowPainted)
{
    const wchar_t* const classes[] = {
        L"Button",        L"ComboBox",     WC_HEADERW,      PROGRESS_CLASSW, L"ScrollBar",
        UPDOWN_CLASSW,    WC_TABCONTROLW,  TOOLBARCLASSNAMEW, TRACKBAR_CLASSW,
    };
    PlainWindow parent(WS_POPUP | WS_VISIBLE, 0, 200, 100);
    for (const wchar_t* className : classes) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(className)));
        HWND hWnd = ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, 0,
                                      0, 150, 40, parent.hwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(hWnd, nullptr);
        ASSERT_NE(ObjectOf(hWnd), nullptr);
        ::InvalidateRect(hWnd, nullptr, TRUE);
        {
            // The replacement lasts for this block only. Creating and destroying the window, and
            // the paints of the next control, go through the real BeginPaint again.
            const ImportPatch noDC("user32.dll", "BeginPaint",
                                   reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&NoPaintDC)));
            ASSERT_TRUE(noDC.IsSet());
            ::SendMessageW(hWnd, WM_PAINT, 0, 0);
        }
        // FALSE means that the update region is empty. If any of it were left, Windows would
        // produce WM_PAINT again as soon as the queue was empty.
        EXPECT_FALSE(::GetUpdateRect(hWnd, nullptr, FALSE));
        ::DestroyWindow(hWnd);
    }
}

// A window whose own procedure destroys it the next time its frame is
// measured, noting how many probe objects were alive just after.
bool g_destroyOnFrameMeasure = false;
// -1 says that the window has not been destroyed this way yet, which no real object count can be.
int g_aliveAfterDestroy = -1;

LRESULT CALLBACK SelfDestroyingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCALCSIZE && g_destroyOnFrameMeasure) {
        // Cleared before DestroyWindow, so that a message arriving during the destruction cannot
        // start a second one.
        g_destroyOnFrameMeasure = false;
        ::DestroyWindow(hWnd);
        g_aliveAfterDestroy = ProbeFrame::s_alive;
        // The window no longer exists, so the message is answered here and not passed on to the
        // default procedure.
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// The skin switch and the frame's refresh timer measure a frame again; a
// window destroyed meanwhile keeps its object until the call is done.
TEST_F(SkinObjects, AWindowDestroyedWhileItsFrameIsRefreshedKeepsItsObjectUntilTheCallEnds)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &SelfDestroyingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestSelfDestroying";
    ::RegisterClassW(&wc);
    ProbeForClass probe(manager, wc.lpszClassName);
    // The two ways in which a frame gets measured again. The timer procedure is called directly,
    // so the test does not wait for a real timer.
    const struct {
        const char* name;
        std::function<void(HWND)> refresh;
    } cases[] = {
        {"skin switched", [this](HWND) { manager->NotifySkinChanged(TRUE, TRUE); }},
        {"refresh timer",
         [](HWND hWnd) { CKTKSkinObjectFrame::FrameTimerProc(hWnd, WM_TIMER, KTK_SKIN_TIMER_REFRESHFRAME, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, nullptr,
                                      nullptr, wc.hInstance, nullptr);
        ASSERT_NE(dynamic_cast<ProbeFrame*>(ObjectOf(hWnd)), nullptr);
        ASSERT_EQ(ProbeFrame::s_alive, 1);
        g_destroyOnFrameMeasure = true;
        g_aliveAfterDestroy = -1;
        c.refresh(hWnd);
        // The flag is cleared only in the WM_NCCALCSIZE branch, so a cleared flag proves that the
        // refresh reached the window procedure. Without this the checks below could fail for an
        // unrelated reason.
        EXPECT_FALSE(g_destroyOnFrameMeasure) << "the frame was measured";
        // One object alive just after DestroyWindow, while the refresh was still using it, and
        // none after the call: the refresh holds its own reference and gives it back.
        EXPECT_EQ(g_aliveAfterDestroy, 1);
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(ProbeFrame::s_alive, 0);
        // If the refresh never measured the frame, the flag would still be set, and the next
        // window would destroy itself during creation, which also sends WM_NCCALCSIZE.
        g_destroyOnFrameMeasure = false;
    }
}

// MDI children, one of which destroys the other when its frame is measured,
// noting how many probe objects were alive just after.
HWND g_siblings[2] = {};
bool g_destroySibling = false;
int g_aliveAfterSibling = -1;

LRESULT CALLBACK SiblingDestroyingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Whichever child is measured first destroys the other one, so the test does not depend on the
    // order of the cascade. The measured child is still there, so its message goes on to the MDI
    // default procedure.
    if (message == WM_NCCALCSIZE && g_destroySibling) {
        g_destroySibling = false;
        ::DestroyWindow(hWnd == g_siblings[0] ? g_siblings[1] : g_siblings[0]);
        g_aliveAfterSibling = ProbeFrame::s_alive;
    }
    return ::DefMDIChildProcW(hWnd, message, wParam, lParam);
}

TEST_F(SkinObjects, AChildDestroyedByItsSiblingWhileTheClientCascadesKeepsItsObjectUntilTheCascadeEnds)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &SiblingDestroyingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestSiblingDestroying";
    ::RegisterClassW(&wc);
    ProbeForClass probe(manager, wc.lpszClassName);
    PlainWindow parent(WS_OVERLAPPEDWINDOW, 0, 400, 300);
    // The MDICLIENT class expects a CLIENTCREATESTRUCT as its creation parameter.
    CLIENTCREATESTRUCT ccs = {};
    HWND client = ::CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 380, 260, parent.hwnd(),
                                    nullptr, wc.hInstance, &ccs);
    ASSERT_NE(client, nullptr);
    // The loop variable is a reference, so each handle lands in g_siblings, where the window
    // procedure looks for it. The flag is raised only after both handles are known.
    for (HWND& child : g_siblings) {
        MDICREATESTRUCTW mcs = {};
        mcs.szClass = wc.lpszClassName;
        mcs.szTitle = L"Child";
        mcs.hOwner = wc.hInstance;
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        mcs.style = WS_OVERLAPPEDWINDOW;
        child = reinterpret_cast<HWND>(::SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        ASSERT_NE(child, nullptr);
    }
    ASSERT_EQ(ProbeFrame::s_alive, 2);
    g_destroySibling = true;
    g_aliveAfterSibling = -1;
    ::SendMessageW(client, WM_MDICASCADE, 0, 0);
    EXPECT_FALSE(g_destroySibling) << "a child's frame was measured";
    // Both objects must be alive right after the sibling's window is gone, because the cascade is
    // still running. Once it has returned, only the surviving child's object is left.
    EXPECT_EQ(g_aliveAfterSibling, 2);
    EXPECT_EQ(ProbeFrame::s_alive, 1);
    g_destroySibling = false;
    ::DestroyWindow(client);
}

// A class-filter entry that counts its final releases.
class CountedClassInfo : public CKTKSkinObjectClassInfo {
public:
    CountedClassInfo() : CKTKSkinObjectClassInfo(nullptr) {}
    void OnFinalRelease() override
    {
        // Counted before the base class call, which may free the object.
        ++s_released;
        CKTKSkinObjectClassInfo::OnFinalRelease();
    }
    static inline int s_released = 0;
};

// The entry already under a name, added again, stays; another one put in
// its place lets it go.
TEST(SkinClassMap, AddingTheEntryAlreadyUnderTheNameKeepsIt)
{
    CountedClassInfo::s_released = 0;
    CKTKSkinObjectClassMap map;
    auto* pInfo = new CountedClassInfo;
    map.AddClass(L"SkinTestClass", pInfo);
    // Differs from the first name only in case, so it falls on the same key with the same pointer.
    // Releasing the old entry before storing the new one would free the very object being stored.
    map.AddClass(L"SKINTESTCLASS", pInfo);
    EXPECT_EQ(CountedClassInfo::s_released, 0);
    EXPECT_EQ(map.Lookup(L"skintestclass"), pInfo);
    EXPECT_EQ(pInfo->m_pMap, &map);

    map.AddClass(L"SkinTestClass", new CountedClassInfo);
    // Only the replaced entry has been released. The count is read while the map still holds the
    // second one.
    EXPECT_EQ(CountedClassInfo::s_released, 1);
}

// A framework window that answers the query message as told.
class AnsweringWnd : public CWnd {
public:
    // 1 asks the skin to stay out of the window, 0 lets it work again.
    LRESULT m_answer = 1;

protected:
    LRESULT OnQueryState(WPARAM, LPARAM) { return m_answer; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AnsweringWnd, CWnd)
    ON_REGISTERED_MESSAGE(WM_SKINFRAMEWORK_QUERYSTATE, &AnsweringWnd::OnQueryState)
END_MESSAGE_MAP()

TEST_F(SkinObjects, QueryStateSuspendsAndUpdateStateResumes)
{
    // The system's own procedure: the skin subclasses the window, then the
    // framework object subclasses it above the skin.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = KTKSkinFunctionCast<WNDPROC>(KTKSkinSystemGetProcAddress(::GetModuleHandleA("USER32.DLL"),
                                                                           "DefWindowProcW"));
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestSystemProcClass";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CKTKSkinObject* object = ObjectOf(hWnd);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsSubclassed());
    EXPECT_FALSE(object->IsSuspended());

    AnsweringWnd wnd;
    // The framework's procedure now comes before the skin's, so the window can answer the query
    // message that the skin sends when told to update its state.
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    ::SendMessageW(hWnd, WM_SKINFRAMEWORK_UPDATESTATE, 0, 0);
    EXPECT_TRUE(object->IsSuspended());
    // With wParam FALSE, WM_NCCALCSIZE takes a window rectangle and turns it into the client
    // rectangle in place. The suspended window must give the system's result for the same input,
    // and the skinned one below a different result.
    RECT suspended = {0, 0, 200, 150};
    ::SendMessageW(hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&suspended));
    RECT system = {0, 0, 200, 150};
    ::DefWindowProcW(hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&system));
    EXPECT_EQ(CRect(suspended), CRect(system));

    wnd.m_answer = 0;
    ::SendMessageW(hWnd, WM_SKINFRAMEWORK_UPDATESTATE, 0, 0);
    EXPECT_FALSE(object->IsSuspended());
    RECT skinned = {0, 0, 200, 150};
    ::SendMessageW(hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&skinned));
    EXPECT_NE(CRect(skinned), CRect(system));
    // The window has to go first, as a class cannot be unregistered while a window of it exists.
    wnd.DestroyWindow();
    ::UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

WNDPROC g_laterSaved = nullptr;
int g_laterRelinks = 0;

// Takes part in the removal protocol: wParam is the procedure that leaves and lParam the one that
// follows it. If the leaving one is its own next link, it relinks past it and returns 1 to say so.
// Anything else goes down the chain.
LRESULT CALLBACK LaterSubclasser(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOOKMANAGER_SINKREMOVED && reinterpret_cast<WNDPROC>(wParam) == g_laterSaved) {
        g_laterSaved = reinterpret_cast<WNDPROC>(lParam);
        g_laterRelinks++;
        return 1;
    }
    return ::CallWindowProcW(g_laterSaved, hWnd, message, wParam, lParam);
}

TEST_F(SkinObjects, ASubclasserAnsweringTheRemovalMessageKeepsItsChainOnDetachAll)
{
    HWND hWnd = ::CreateWindowExW(0, L"ScrollBar", L"", WS_POPUP | SBS_HORZ, 0, 0, 100, 17, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ASSERT_NE(ObjectOf(hWnd), nullptr);
    // Read now, because the object that knows the control's own procedure is gone after the
    // detachment.
    WNDPROC original = ObjectOf(hWnd)->GetSavedProc();
    g_laterRelinks = 0;
    g_laterSaved = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclasser)));
    ASSERT_EQ(g_laterSaved, &CKTKSkinObject::SkinWindowProc);

    manager->DetachAll(TRUE);
    // Told exactly once. The later subclasser must stay in the window, with its next link going
    // straight to the control's own procedure; putting the original back into the window would cut
    // it out.
    EXPECT_EQ(g_laterRelinks, 1);
    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&LaterSubclasser));
    EXPECT_EQ(g_laterSaved, original);
    ::SetScrollRange(hWnd, SB_CTL, 0, 50, FALSE);
    ::SetScrollPos(hWnd, SB_CTL, 20, FALSE);
    // 20 lies within the range 0 to 50, so reading it back shows that messages still get through
    // the relinked chain to the control.
    EXPECT_EQ(::GetScrollPos(hWnd, SB_CTL), 20);
    ::DestroyWindow(hWnd);
}

// A later subclasser that, told the skin is leaving, asks the window once
// more through its chain before relinking it.
WNDPROC g_askingSaved = nullptr;
LRESULT g_answerWhileLeaving = -1;

LRESULT CALLBACK AskingSubclasser(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOOKMANAGER_SINKREMOVED && reinterpret_cast<WNDPROC>(wParam) == g_askingSaved) {
        // At this point the next link is still the skin procedure, so the question goes through an
        // object that is being detached. The position 20 set by the test has to come back; -1
        // would mean that no question was asked.
        g_answerWhileLeaving = ::CallWindowProcW(g_askingSaved, hWnd, SBM_GETPOS, 0, 0);
        g_askingSaved = reinterpret_cast<WNDPROC>(lParam);
        return 1;
    }
    return ::CallWindowProcW(g_askingSaved, hWnd, message, wParam, lParam);
}

// Until its window is unsubclassed, an object detached with every other
// one still answers what reaches the skin procedure, through the window's
// own procedure.
TEST_F(SkinObjects, DetachAllKeepsAnsweringThroughTheOwnProcedureUntilUnsubclassed)
{
    HWND hWnd = ::CreateWindowExW(0, L"ScrollBar", L"", WS_POPUP | SBS_HORZ, 0, 0, 100, 17, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(ObjectOf(hWnd), nullptr);
    ::SetScrollRange(hWnd, SB_CTL, 0, 50, FALSE);
    ::SetScrollPos(hWnd, SB_CTL, 20, FALSE);
    g_answerWhileLeaving = -1;
    g_askingSaved = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AskingSubclasser)));
    ASSERT_EQ(g_askingSaved, &CKTKSkinObject::SkinWindowProc);

    manager->DetachAll(TRUE);
    EXPECT_EQ(g_answerWhileLeaving, 20);
    // The answer was given on the way out. After DetachAll the manager no longer has an object for
    // the window.
    EXPECT_EQ(ObjectOf(hWnd), nullptr);
    ::DestroyWindow(hWnd);
}

// WM_PRINTCLIENT without a DC asks for nothing that can be drawn: every
// skin object, and the control behind it, leaves it alone.
TEST_F(SkinObjects, APrintRequestWithoutADCIsIgnoredByEveryObject)
{
    // Registers the window classes of the common controls, including the date picker and month
    // calendar, which the table creates by name.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&controls);
    PlainWindow parent(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    CLIENTCREATESTRUCT mdi{nullptr, 1};
    // createParams is there for MDIClient, which needs a CLIENTCREATESTRUCT; the other classes
    // take null.
    const struct {
        LPCWSTR className;
        DWORD style;
        void* createParams;
    } cases[] = {
        {L"Button", BS_PUSHBUTTON, nullptr},
        {L"ComboBox", CBS_DROPDOWNLIST, nullptr},
        {L"Edit", 0, nullptr},
        {L"ListBox", 0, nullptr},
        {DATETIMEPICK_CLASSW, 0, nullptr},
        {MONTHCAL_CLASSW, 0, nullptr},
        {L"ScrollBar", SBS_HORZ, nullptr},
        {WC_LISTVIEWW, LVS_REPORT, nullptr},
        {WC_HEADERW, 0, nullptr},
        {STATUSCLASSNAMEW, 0, nullptr},
        {WC_TREEVIEWW, 0, nullptr},
        {PROGRESS_CLASSW, 0, nullptr},
        {TRACKBAR_CLASSW, 0, nullptr},
        {WC_TABCONTROLW, 0, nullptr},
        {L"MDIClient", 0, &mdi},
        {UPDOWN_CLASSW, 0, nullptr},
        {TOOLBARCLASSNAMEW, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.className)));
        HWND hWnd = ::CreateWindowExW(0, c.className, L"", WS_CHILD | WS_VISIBLE | c.style, 5, 5, 120, 60,
                                      parent.hwnd(), nullptr, ::GetModuleHandleW(nullptr), c.createParams);
        ASSERT_NE(hWnd, nullptr);
        ASSERT_NE(ObjectOf(hWnd), nullptr);
        ::SendMessageW(hWnd, WM_PRINTCLIENT, 0, PRF_CLIENT | PRF_ERASEBKGND);
        // The control has survived a WM_PRINTCLIENT whose wParam, where the DC belongs, is 0. The
        // parent window gets the same message after the loop.
        EXPECT_TRUE(::IsWindow(hWnd));
        ::DestroyWindow(hWnd);
    }
    ::SendMessageW(parent.hwnd(), WM_PRINTCLIENT, 0, PRF_CLIENT);
}

// A skinned window of a thread that is busy (not reading its messages) for
// kBusyMs, then reads them until its window is gone.
constexpr DWORD kBusyMs = 3000;

// Shared between the test and its thread. The event is manual-reset and starts unsignalled, so it
// stays set once the window exists, even if the wait begins later.
struct BusyThreadWindow {
    HWND hWnd = nullptr;
    HANDLE created = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

DWORD WINAPI BusyThreadWithWindow(LPVOID parameter)
{
    auto* shared = static_cast<BusyThreadWindow*>(parameter);
    HWND hWnd = ::CreateWindowExW(0, L"ScrollBar", L"", WS_POPUP | SBS_HORZ, 0, 0, 100, 17, nullptr, nullptr,
                                  nullptr, nullptr);
    // Stored before the event is set, so the test finds the handle as soon as its wait ends.
    shared->hWnd = hWnd;
    ::SetEvent(shared->created);
    ::Sleep(kBusyMs);
    MSG msg;
    // Handles whatever came in during the sleep and stops when the queue is empty. The window is
    // then destroyed on this thread, since DestroyWindow works only for the thread that created
    // the window.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    ::DestroyWindow(hWnd);
    return 0;
}

// Detaching every window (as at exit) does not wait for another thread to
// read a message: the window gets its own procedure back at once.
TEST_F(SkinObjects, DetachAllDoesNotWaitForABusyThread)
{
    // Lives on the test's stack while the thread uses it, so the test waits for the thread before
    // it returns.
    BusyThreadWindow shared;
    HANDLE thread = ::CreateThread(nullptr, 0, &BusyThreadWithWindow, &shared, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(::WaitForSingleObject(shared.created, 5000), WAIT_OBJECT_0);
    ASSERT_NE(ObjectOf(shared.hWnd), nullptr);
    ASSERT_EQ(::GetWindowLongPtrW(shared.hWnd, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&CKTKSkinObject::SkinWindowProc));

    const ULONGLONG start = ::GetTickCount64();
    manager->DetachAll(TRUE);
    // The thread sleeps for 3000 ms, during which a message sent to its window would wait for it.
    // Finishing in under 1500 ms shows that DetachAll did not send one and wait.
    EXPECT_LT(::GetTickCount64() - start, kBusyMs / 2);
    EXPECT_NE(::GetWindowLongPtrW(shared.hWnd, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&CKTKSkinObject::SkinWindowProc));

    // 6000 ms leaves room for the rest of the sleep and the clean-up that follows it.
    EXPECT_EQ(::WaitForSingleObject(thread, 2 * kBusyMs), WAIT_OBJECT_0);
    ::CloseHandle(thread);
    ::CloseHandle(shared.created);
}

// TRUE for WM_INITDIALOG lets the system set the first focus; FALSE for the rest means not
// handled, which leaves them to the dialog manager.
INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

TEST_F(SkinObjects, PagesOfASheetAreTabPagesAndThoseOfAWizardAreDialogs)
{
    // The only difference between the cases is PSH_WIZARD, so the kind has to come from the sheet
    // and not from the page or its template.
    const struct {
        DWORD flags;
        int kind;
    } cases[] = {{0, KTK_SKIN_FRAME_PROPERTYPAGE}, {PSH_WIZARD, KTK_SKIN_FRAME_DIALOG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        PROPSHEETPAGEW page = {};
        page.dwSize = sizeof(page);
        page.hInstance = ::GetModuleHandleW(nullptr);
        page.pszTemplate = MAKEINTRESOURCEW(IDD_SKIN_TEST_PAGE);
        page.pfnDlgProc = &PageProc;
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&page);
        PROPSHEETHEADERW header = {};
        header.dwSize = sizeof(header);
        // Without PSH_MODELESS, PropertySheetW would run until the sheet is closed and would not
        // return a window handle.
        header.dwFlags = PSH_MODELESS | c.flags;
        header.hInstance = page.hInstance;
        header.pszCaption = L"Sheet";
        header.nPages = 1;
        header.phpage = &hPage;
        auto sheet = reinterpret_cast<HWND>(::PropertySheetW(&header));
        ASSERT_NE(sheet, nullptr);
        auto pageWnd = reinterpret_cast<HWND>(::SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(pageWnd, nullptr);
        auto frame = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(pageWnd));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetDialogKind(), c.kind);
        ::DestroyWindow(sheet);
    }
}

TEST_F(SkinObjects, UnicodeWindowsAreCalledOnInTheirCharacterSet)
{
    WNDCLASSW wc = {};
    // The system's own procedure, not the intercepted one, so the skin has to subclass the window
    // and call on from there.
    wc.lpfnWndProc = KTKSkinFunctionCast<WNDPROC>(KTKSkinSystemGetProcAddress(::GetModuleHandleA("USER32.DLL"),
                                                                             "DefWindowProcW"));
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestUnicodeClass";
    ::RegisterClassW(&wc);
    // German and Chinese characters together: a step through an ANSI code page that lacks some of
    // them would replace those, and the text read back would differ.
    const wchar_t text[] = L"Gr\u00FC\u00DFe \u4E2D\u6587";
    // One window without a caption and one with a caption and frame, since setting the text of the
    // second also concerns the frame that the skin draws.
    for (DWORD style : {static_cast<DWORD>(WS_POPUP), static_cast<DWORD>(WS_OVERLAPPEDWINDOW)}) {
        HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", style, 0, 0, 200, 100, nullptr, nullptr,
                                      wc.hInstance, nullptr);
        ASSERT_NE(hWnd, nullptr);
        ASSERT_NE(ObjectOf(hWnd), nullptr);
        EXPECT_TRUE(ObjectOf(hWnd)->IsSubclassed());
        EXPECT_TRUE(ObjectOf(hWnd)->IsUnicode());
        ::SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        wchar_t read[32] = {};
        ::GetWindowTextW(hWnd, read, 32);
        EXPECT_STREQ(read, text) << std::hex << style;
        ::DestroyWindow(hWnd);
    }
    ::UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

} // namespace
