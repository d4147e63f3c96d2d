// Dialogs on the virtual display: how a modal run ends, the owner while it
// runs, exceptions of other libraries stopped at the dialog, its owned
// window in front on the screen, templates in the selected language, and
// keys in pages nested in a tab dialog.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "RealInput.h"
#include "UiTestSupport.h"
#include "framework/Dialog.h"
#include "framework/ModuleState.h"
#include "framework/WinThread.h"
#include "tests/framework/window_test_resources.h"

namespace {

// Ends with IDC_WT_CHOICE when that button is clicked; can end itself
// during OnInitDialog.
class ChoiceDialog : public CDialog {
public:
    explicit ChoiceDialog(CWnd* parent = nullptr) : CDialog(IDD_WT_MODAL, parent) {}

    // Zero leaves the dialog open. A nonzero value goes to EndDialog before the modal loop starts
    // and comes back as the result of the run.
    int m_endInInit = 0;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_endInInit)
            EndDialog(m_endInInit);
        // TRUE leaves it to the system to set the first focus; FALSE would tell it that the
        // handler has done so.
        return TRUE;
    }
    afx_msg void OnChoice() { EndDialog(IDC_WT_CHOICE); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChoiceDialog, CDialog)
    ON_BN_CLICKED(IDC_WT_CHOICE, &ChoiceDialog::OnChoice)
END_MESSAGE_MAP()

struct EndCase {
    const char* name;
    // Called with the open dialog from inside the modal run. It has to bring about the end itself,
    // at once or through a message it posts, or the run goes on.
    std::function<void(CDialog&)> action;
    INT_PTR expected;
};

class ModalEnd : public testing::TestWithParam<EndCase> {};

// The clicks and keys are posted, not sent, so the action returns first and the running loop then
// handles the message like real input. Escape goes to a button and still has to end the dialog
// with IDCANCEL.
TEST_P(ModalEnd, ReturnsTheIdOfWhatEndedIt)
{
    ChoiceDialog dlg;
    EXPECT_EQ(ui_test::RunModal(dlg, GetParam().action), GetParam().expected);
    // The object outlives its window: after the run it must no longer hold a handle.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits or underscores. The value 42 shows that a result passed to EndDialog need not be
// the id of a button.
INSTANTIATE_TEST_SUITE_P(Dialog, ModalEnd, testing::Values(
    EndCase{"OkButton", [](CDialog& d) { ::PostMessageW(::GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }, IDOK},
    EndCase{"CancelButton", [](CDialog& d) { ::PostMessageW(::GetDlgItem(d, IDCANCEL), BM_CLICK, 0, 0); }, IDCANCEL},
    EndCase{"OwnButtonHandler", [](CDialog& d) { ::PostMessageW(::GetDlgItem(d, IDC_WT_CHOICE), BM_CLICK, 0, 0); },
            IDC_WT_CHOICE},
    EndCase{"EscapeKey", [](CDialog& d) { ui_test::PostKey(::GetDlgItem(d, IDC_WT_CHOICE), VK_ESCAPE); }, IDCANCEL},
    EndCase{"MouseClick",
            [](CDialog& d) {
                HWND button = ::GetDlgItem(d, IDC_WT_CHOICE);
                RECT rect;
                ::GetClientRect(button, &rect);
                // A client rectangle starts at 0, 0, so half of right and bottom is the middle of
                // the button: one of 80 by 24 is clicked at 40, 12.
                ui_test::PostClick(button, POINT{rect.right / 2, rect.bottom / 2});
            },
            IDC_WT_CHOICE},
    EndCase{"EndDialogCall", [](CDialog& d) { d.EndDialog(42); }, 42}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(DialogModal, EndDialogInOnInitDialogNeverRunsTheLoop)
{
    ChoiceDialog dlg;
    // Must not be zero, which OnInitDialog takes as no request to end.
    dlg.m_endInInit = 7;
    bool scriptRan = false;
    EXPECT_EQ(ui_test::RunModal(dlg, [&](CDialog&) { scriptRan = true; }, 2000), 7);
    EXPECT_FALSE(scriptRan);
}

TEST(DialogModal, MissingTemplateFails)
{
    CDialog dlg(IDD_WT_MISSING);
    // The result -1 stands for a dialog that could not be created, apart from the ids that buttons
    // return.
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(DialogModal, OwnerIsDisabledWhileItRuns)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr));
    ChoiceDialog dlg(&owner);
    // Starts as the opposite of what is expected, as does the null handle below, so a script that
    // did not run fails the checks.
    bool ownerEnabledInside = true;
    HWND dialogOwner = nullptr;
    EXPECT_EQ(ui_test::RunModal(dlg,
                                [&](CDialog& d) {
                                    // Both values are read while the dialog is open: afterwards
                                    // the owner is enabled again and the dialog has no window left
                                    // to ask about.
                                    ownerEnabledInside = owner.IsWindowEnabled();
                                    dialogOwner = ::GetWindow(d, GW_OWNER);
                                    d.EndDialog(IDOK);
                                }),
              IDOK);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_EQ(dialogOwner, owner.m_hWnd);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

// Counts what a modal loop asks of the thread object.
class CountingThread : public CWinThread {
public:
    // Counts, then leaves the work to the base class, so the loop behaves as it would with a plain
    // thread object. IsIdleMessage does the same.
    BOOL PumpMessage() override
    {
        ++m_pumped;
        return CWinThread::PumpMessage();
    }
    BOOL IsIdleMessage(MSG* msg) override
    {
        ++m_idleTests;
        return CWinThread::IsIdleMessage(msg);
    }

    int m_pumped = 0;
    int m_idleTests = 0;
};

TEST(DialogModal, LoopPumpsAndTestsIdlenessThroughTheThreadObject)
{
    CountingThread thread;
    // The previous object is kept to be put back. The counting thread is a local, and leaving it
    // installed would give later tests a dangling pointer.
    CWinThread* previous = afx_thread_detail::SetCurrentThread(&thread);
    ChoiceDialog dlg;
    // Ended by a later message, so the loop goes on after the one that
    // brought the script and tests it for idleness.
    const INT_PTR result =
        ui_test::RunModal(dlg, [](CDialog& d) { ::PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    // Put back before the checks, and nothing between the two calls returns early, so a failed
    // check cannot leave the local object installed.
    afx_thread_detail::SetCurrentThread(previous);

    EXPECT_EQ(result, IDOK);
    // The number of messages depends on the system, so the checks ask just for more than none.
    EXPECT_GT(thread.m_pumped, 0);
    EXPECT_GT(thread.m_idleTests, 0);
}

// Lets an exception of another library out of OnInitDialog, or out of its
// button's handler.
class ForeignThrowDialog : public CDialog {
public:
    ForeignThrowDialog() : CDialog(IDD_WT_MODAL) {}

    bool m_throwInInit = false;
    // Must be set before the dialog runs: calling an empty std::function throws
    // std::bad_function_call, which would hide the exception meant by the case.
    std::function<void()> m_throw;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_throwInInit)
            m_throw();
        return TRUE;
    }
    afx_msg void OnChoice() { m_throw(); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ForeignThrowDialog, CDialog)
    ON_BN_CLICKED(IDC_WT_CHOICE, &ForeignThrowDialog::OnChoice)
END_MESSAGE_MAP()

struct ForeignCase {
    const char* name;
    bool inInit;
    std::function<void()> raise;
    // The exact text expected in the message box. It depends on the type thrown, not on the text
    // the exception carries: "lost" does not appear in it.
    const wchar_t* report;
};

class ForeignException : public testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignException, IsReportedAndTheDialogRunsOn)
{
    // Set up before the dialog runs, because an exception from OnInitDialog is reported before the
    // script gets its turn.
    ui_test::MessageBoxRecorder boxes;
    ForeignThrowDialog dlg;
    dlg.m_throwInInit = GetParam().inInit;
    dlg.m_throw = GetParam().raise;
    size_t reportsWhileOpen = 0;
    const INT_PTR result = ui_test::RunModal(dlg, [&](CDialog& d) {
        // An exception in the handler needs a click first, and the pump waits until its report is
        // there. With inInit set, the report has already been made when the script starts.
        if (!GetParam().inInit) {
            ::PostMessageW(::GetDlgItem(d, IDC_WT_CHOICE), BM_CLICK, 0, 0);
            ui_test::PumpUntil([&] { return !boxes.Requests().empty(); });
        }
        // Counted before EndDialog: one report at this point shows that the dialog was still open
        // after the exception.
        reportsWhileOpen = boxes.Requests().size();
        // IDABORT differs from IDOK and IDCANCEL, so the result tells that the script ended the
        // dialog and not the exception.
        d.EndDialog(IDABORT);
    });

    EXPECT_EQ(result, IDABORT);
    EXPECT_EQ(reportsWhileOpen, 1u);
    // Checked again after the end, so closing must not add a second report. It is an ASSERT
    // because the next lines read the first element.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, GetParam().report);
    // The type also holds bits for the buttons, so the mask leaves just the icon to compare.
    EXPECT_EQ(boxes.Requests()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
}

// Both places of throwing are tried with std::bad_alloc and with something else. The thrown int
// has no std::exception base, so a handler for that class alone would miss it.
INSTANTIATE_TEST_SUITE_P(Dialog, ForeignException, testing::Values(
    ForeignCase{"OutOfMemoryInHandler", false, [] { throw std::bad_alloc(); }, L"Out of memory."},
    ForeignCase{"OutOfMemoryInInitDialog", true, [] { throw std::bad_alloc(); }, L"Out of memory."},
    ForeignCase{"OtherInHandler", false, [] { throw std::runtime_error("lost"); }, L"Internal application error."},
    ForeignCase{"OtherInInitDialog", true, [] { throw 42; }, L"Internal application error."}),
    [](const testing::TestParamInfo<ForeignCase>& info) { return std::string(info.param.name); });

// Moves itself during OnInitDialog when asked to.
class PlacedDialog : public CDialog {
public:
    PlacedDialog(CWnd* parent, bool placeItself) : CDialog(IDD_WT_MODAL, parent), m_placeItself(placeItself) {}

protected:
    // Moves the window after the base class has run. SWP_NOSIZE makes the two zeros for width and
    // height count for nothing.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_placeItself)
            SetWindowPos(nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }

private:
    bool m_placeItself;
};

TEST(DialogModal, CentredOverItsOwnerUnlessItPlacedItself)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                               nullptr, nullptr));
    for (bool placeItself : {false, true}) {
        PlacedDialog dlg(&owner, placeItself);
        CRect placed;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            // Read inside the run, as the window is gone once RunModal returns.
            d.GetWindowRect(&placed);
            d.EndDialog(IDOK);
        });
        if (placeItself) {
            EXPECT_EQ(placed.TopLeft(), CPoint(30, 40));
        } else {
            // The owner starts at 100, 100 and measures 400 by 300, so its centre is 100 + 200 =
            // 300 and 100 + 150 = 250. The tolerance of 1 allows for halving an odd size.
            EXPECT_NEAR(placed.CenterPoint().x, 300, 1);
            EXPECT_NEAR(placed.CenterPoint().y, 250, 1);
        }
    }
    owner.DestroyWindow();
}

// A dialog that keeps the focus itself takes no focus when a click
// activates it again, and Wine raises it on the display all the same: its
// owned window is raised back in front of it.
TEST(DialogOwned, AnOwnedWindowStaysInFrontOfTheDialogActivatedAgain)
{
    // No controls: the dialog keeps the focus.
    struct {
        // A template in memory: the header is followed directly by three words, where zeros mean
        // no menu, the standard dialog class and an empty title. The third number of the header is
        // the count of controls, here 0.
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } const blank{{WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 0, 200, 150}, 0, 0, 0};
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&blank.header));
    // Black, unlike anything of the dialog it lies over.
    CRect rcDialog;
    // The template's 200 by 150 are dialog units, so the size in pixels has to be asked of the
    // window.
    dlg.GetWindowRect(&rcDialog);
    CWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))),
                               nullptr, WS_POPUP, rcDialog.left + 60, rcDialog.top + 60, 150, 100, dlg.m_hWnd,
                               nullptr));
    // Shown without being activated, so the dialog does not lose the activation to it.
    owned.ShowWindow(SW_SHOWNA);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"Other", WS_POPUP | WS_VISIBLE, 20, 20, 80, 80, nullptr,
                               nullptr));
    ::SetActiveWindow(dlg.m_hWnd);
    dlg.SetFocus();
    ui_test::PumpPending();
    // The starting state must hold before the clicks, or the last check would say nothing about
    // the window being raised back.
    ASSERT_TRUE(ui_test::PumpUntil([&] { return ui_test::ShownInFront(owned.m_hWnd); }, 2000));

    real_input::ClickAt(real_input::CentreOf(other.m_hWnd));
    // The dialog has to lose the activation first; without this wait the next click might not
    // activate it again.
    ASSERT_TRUE(ui_test::PumpUntil([&] { return ::GetActiveWindow() == other.m_hWnd; }));
    // The point is near the dialog's corner, while the owned window starts 60 pixels in, so the
    // click lands on the dialog itself.
    real_input::ClickAt(real_input::OnScreen(dlg.m_hWnd, POINT{10, 10}));
    ASSERT_TRUE(ui_test::PumpUntil([&] { return ::GetActiveWindow() == dlg.m_hWnd; }));
    // The display has taken the activation by then.
    ui_test::PumpPending(300);
    // Confirms the case under test: the focus is on the dialog and not on a control.
    EXPECT_EQ(::GetFocus(), dlg.m_hWnd);
    EXPECT_TRUE(ui_test::PumpUntil([&] { return ui_test::ShownInFront(owned.m_hWnd); }, 2000));
    other.DestroyWindow();
    // Goes before the dialog, since destroying an owner destroys the windows it owns as well.
    owned.DestroyWindow();
    dlg.DestroyWindow();
}

struct LanguageCase {
    const char* name;
    LANGID language;
    const wchar_t* text;
};

class DialogLanguage : public testing::TestWithParam<LanguageCase> {
protected:
    // Runs after a failed assertion too, so the selected language does not leak into other tests.
    void TearDown() override { AfxSetUILanguage(m_saved); }
    // Initialised when the fixture is built, hence before the test body selects another language.
    LANGID m_saved = AfxGetUILanguage();
};

TEST_P(DialogLanguage, TemplateFollowsTheSelectedLanguage)
{
    // Has to come before Create, which is where the template is chosen.
    AfxSetUILanguage(GetParam().language);
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_WT_LANGUAGE));
    CString text;
    dlg.GetDlgItemText(IDC_WT_LANGUAGE_TEXT, text);
    EXPECT_EQ(text, GetParam().text);
    dlg.DestroyWindow();
}

// With two languages, a lookup that ignored the selection and took one fixed template would fail
// at least one case.
INSTANTIATE_TEST_SUITE_P(Dialog, DialogLanguage, testing::Values(
    LanguageCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"English"},
    LanguageCase{"Chinese", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"中文"}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// Keys as the windows of a page-in-a-tab dialog see them in PreTranslateMessage.
using KeyLog = std::vector<std::pair<std::string, WPARAM>>;

// A page that swallows Left, lets F2 go to the windows above without its
// own dialog handling, and leaves other keys to the dialog manager.
class KeyPage : public CDialog {
public:
    // The page keeps a reference, so the log must outlive it; the tests declare the log before the
    // dialog.
    explicit KeyPage(KeyLog& log) : CDialog(IDD_WT_PAGE), m_log(log) {}

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) {
            // Logged before the key is judged, so swallowed keys show up as well. Other messages,
            // such as WM_KEYUP and WM_CHAR, are not logged.
            m_log.emplace_back("page", pMsg->wParam);
            // TRUE ends the walk and the message is not dispatched. FALSE, as for F2 below, hands
            // it on to the windows above the page.
            if (pMsg->wParam == VK_LEFT)
                return TRUE;
            if (pMsg->wParam == VK_F2)
                return FALSE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    // Empty, like OnCancel, so that Enter or Escape in the page cannot end the page and leave the
    // tab without it.
    void OnOK() override {}
    void OnCancel() override {}

private:
    KeyLog& m_log;
};

class TabDialog : public CDialog {
public:
    // Page and outer dialog write to the same log, so the order of its entries is the order in
    // which they saw the key.
    explicit TabDialog(KeyLog& log) : CDialog(IDD_WT_OUTER), m_page(log), m_log(log) {}

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_log.emplace_back("outer", pMsg->wParam);
        return CDialog::PreTranslateMessage(pMsg);
    }

    KeyPage m_page;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The tab control becomes the parent of the page, so a key typed in the page's edit passes
        // the page, the tab control and then this dialog.
        CWnd* tab = GetDlgItem(IDC_WT_TAB);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // The structure wants a non-const pointer, but inserting an item just reads the text.
        item.pszText = const_cast<LPWSTR>(L"Page");
        tab->SendMessage(TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        if (!m_page.Create(IDD_WT_PAGE, tab))
            return TRUE;
        CRect area;
        tab->GetClientRect(&area);
        // FALSE turns the whole rectangle of the control into the area below its tabs, so the item
        // must be inserted before. The result is relative to the tab control, the page's parent,
        // as MoveWindow needs it.
        tab->SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        m_page.MoveWindow(&area);
        m_page.ShowWindow(SW_SHOW);
        return TRUE;
    }

private:
    KeyLog& m_log;
};

struct KeyCase {
    const char* name;
    UINT key;
    // The whole log is compared, so an entry too many fails the test just like a missing one.
    KeyLog expected;
};

class PageKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(PageKeys, WalkFromTheControlUpThroughEveryParent)
{
    KeyLog log;
    TabDialog dlg(log);
    EXPECT_EQ(ui_test::RunModal(dlg,
                                [&](CDialog& d) {
                                    HWND edit = ::GetDlgItem(dlg.m_page, IDC_WT_PAGE_EDIT);
                                    ::SetFocus(edit);
                                    ui_test::PostKeyDown(edit, GetParam().key);
                                    // Handles the posted key while the windows still exist;
                                    // EndDialog must wait until the log is filled.
                                    ui_test::PumpPending();
                                    d.EndDialog(IDOK);
                                }),
              IDOK);
    EXPECT_EQ(log, GetParam().expected);
}

// Left stops at the page with TRUE, so the outer dialog logs nothing. F2 gets FALSE there and is
// logged by both. F3 goes to CDialog::PreTranslateMessage, which takes it, so it too stops at the
// page.
INSTANTIATE_TEST_SUITE_P(Dialog, PageKeys, testing::Values(
    KeyCase{"SwallowedByThePage", VK_LEFT, {{"page", VK_LEFT}}},
    KeyCase{"PassedOnToTheTabDialog", VK_F2, {{"page", VK_F2}, {"outer", VK_F2}}},
    KeyCase{"TakenByThePagesDialogManager", VK_F3, {{"page", VK_F3}}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(DialogPage, ModelessPageInsideATabDialogGetsItsKeys)
{
    KeyLog log;
    TabDialog dlg(log);
    CString typed;
    HWND focusAfterTab = nullptr;
    HWND secondEdit = nullptr;
    EXPECT_EQ(ui_test::RunModal(dlg,
                                [&](CDialog& d) {
                                    HWND edit = ::GetDlgItem(dlg.m_page, IDC_WT_PAGE_EDIT);
                                    secondEdit = ::GetDlgItem(dlg.m_page, IDC_WT_PAGE_EDIT2);
                                    ::SetFocus(edit);
                                    // The letters are virtual-key codes, not characters. Without
                                    // Shift they turn into small letters, hence the "ab" expected
                                    // below.
                                    ui_test::PostKey(edit, 'A');
                                    ui_test::PostKey(edit, 'B');
                                    ui_test::PostKey(edit, VK_TAB);
                                    ui_test::PumpPending();
                                    // Text and focus are read after pumping and before EndDialog,
                                    // while the page still has its windows.
                                    dlg.m_page.GetDlgItemText(IDC_WT_PAGE_EDIT, typed);
                                    focusAfterTab = ::GetFocus();
                                    d.EndDialog(IDOK);
                                }),
              IDOK);
    EXPECT_EQ(typed, L"ab");
    EXPECT_EQ(focusAfterTab, secondEdit);
}

// The tab control between the page and the outer dialog is no dialog: the
// dialog manager alone would keep Tab inside the page.
TEST(DialogPage, TabWalksThroughAPageInATabControlAndOutOfIt)
{
    struct Case {
        const char* name;
        UINT from;
        bool shift;
        // In the page, else in the outer dialog.
        bool inPage;
        // An id in the page or in the outer dialog, as inPage says; the starting control is in the
        // page in each case.
        UINT to;
    };
    const Case cases[] = {
        {"Tab to the page's next control", IDC_WT_PAGE_EDIT, false, true, IDC_WT_PAGE_EDIT2},
        {"Tab from the page's last control", IDC_WT_PAGE_EDIT2, false, false, IDC_WT_OUTER_EDIT},
        {"Shift+Tab to the page's previous control", IDC_WT_PAGE_EDIT2, true, true, IDC_WT_PAGE_EDIT},
        // The tab row before the page takes no Tab focus: the outer
        // dialog's order goes round to its last control.
        {"Shift+Tab from the page's first control", IDC_WT_PAGE_EDIT, true, false, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyLog log;
        // A new dialog for each case, so the focus left by one does not influence the next.
        TabDialog dlg(log);
        HWND focus = nullptr;
        HWND expected = nullptr;
        EXPECT_EQ(ui_test::RunModal(dlg,
                                    [&](CDialog& d) {
                                        // GetDlgItem looks among direct children alone, so a
                                        // control of the page cannot be found through the outer
                                        // dialog.
                                        expected = ::GetDlgItem(c.inPage ? dlg.m_page.m_hWnd : d.m_hWnd, c.to);
                                        HWND from = ::GetDlgItem(dlg.m_page, c.from);
                                        ::SetFocus(from);
                                        BYTE keys[256] = {};
                                        ::GetKeyboardState(keys);
                                        const BYTE shift = keys[VK_SHIFT];
                                        // A posted Tab does not press Shift, so the key state of
                                        // the thread is set by hand: the high bit, 0x80, means
                                        // down.
                                        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
                                        ::SetKeyboardState(keys);
                                        ui_test::PostKey(from, VK_TAB);
                                        // Tab must be handled before Shift is put back, because
                                        // the direction is read from the key state at that moment.
                                        ui_test::PumpPending();
                                        keys[VK_SHIFT] = shift;
                                        ::SetKeyboardState(keys);
                                        focus = ::GetFocus();
                                        d.EndDialog(IDOK);
                                    }),
                  IDOK);
        // Two null handles would compare equal, so a control that was not found has to stop the
        // test here.
        ASSERT_NE(nullptr, expected);
        EXPECT_EQ(expected, focus);
    }
}

TEST(DialogPage, GotoAndNextDialogControlMoveTheFocus)
{
    CDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_WT_FIELDS));
    CWnd* third = dlg.GetDlgItem(IDC_WT_FIELD3);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_WT_FIELD2));
    ui_test::PumpPending();
    // Also makes sure of the starting point of the next step: NextDlgCtrl goes on from the control
    // with the focus, from the second field to the third.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg, IDC_WT_FIELD2));
    dlg.NextDlgCtrl();
    ui_test::PumpPending();
    EXPECT_EQ(::GetFocus(), third->m_hWnd);
    dlg.DestroyWindow();
}

} // namespace
