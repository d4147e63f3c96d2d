// The question after a lost exchange, shown as the program shows it (a real
// box, no owner window), while an operator's hands reach for the windows
// under it: a click and a key meant for the main window, or for a modal
// dialog open over it, change nothing, the question stays in front, and
// whichever way it is answered every window is left enabled or disabled as
// it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "CStringPrinter.h"
#include "RealInput.h"
#include "UiTestSupport.h"
#include "device/ResultWords.h"
#include "operations_fixture.h"
#include "resources/wall_ids.h"
#include "settings_file_scope.h"
#include "wall/RenamePortDlg.h"

namespace connection_test {
namespace {

// What the operator's hands found while the question waited.
struct WhileAsked {
    bool questionSeen = false;
    bool mainEnabled = true;
    bool dialogEnabled = false;
    bool questionInFront = false;
    bool questionActive = false;
    bool answeredByKey = false;
};

// The question once it shows: visible and made active.
HWND FindQuestion()
{
    HWND box = ::FindWindowW(L"#32770", AfxGetAppName());
    return box && ::IsWindowVisible(box) && real_input::ActiveOfThreadOf(box) == box ? box : nullptr;
}

bool IsInside(HWND window, HWND top)
{
    return window && (window == top || ::IsChild(top, window));
}

// The operator, on a thread of its own: waits for the question, clicks the
// main window's probe edit and types into it, does the same to the modal
// dialog's edit when there is one, looks, and then answers the question
// with Enter (OK) or Escape (Cancel). A question that the keys cannot reach
// (it lost the keyboard to the window clicked) is answered directly after a
// while, so that the test ends either way.
class Operator {
public:
    Operator(HWND mainProbe, HWND dialogProbe, bool ok)
        : m_thread([=, this] { Run(mainProbe, dialogProbe, ok); })
    {
    }
    ~Operator() { m_thread.join(); }

    WhileAsked found;

private:
    void Run(HWND mainProbe, HWND dialogProbe, bool ok)
    {
        HWND box = nullptr;
        for (int tries = 0; tries < 1000 && !box; ++tries) {
            ::Sleep(10);
            box = FindQuestion();
        }
        if (!box)
            return;
        found.questionSeen = true;
        for (HWND probe : {mainProbe, dialogProbe}) {
            if (!probe)
                continue;
            real_input::ClickAt(real_input::CentreOf(probe));
            real_input::PressKey('7');
        }
        ::Sleep(300);
        found.mainEnabled = ::IsWindowEnabled(::GetAncestor(mainProbe, GA_ROOT)) != FALSE;
        if (dialogProbe)
            found.dialogEnabled = ::IsWindowEnabled(::GetAncestor(dialogProbe, GA_ROOT)) != FALSE;
        found.questionInFront = IsInside(::WindowFromPoint(real_input::CentreOf(box)), box);
        found.questionActive = real_input::ActiveOfThreadOf(box) == box;
        real_input::PressKey(ok ? VK_RETURN : VK_ESCAPE);
        for (int tries = 0; tries < 300 && ::IsWindow(box); ++tries)
            ::Sleep(10);
        found.answeredByKey = !::IsWindow(box);
        if (!found.answeredByKey)
            ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(ok ? IDOK : IDCANCEL, BN_CLICKED), 0);
    }

    std::thread m_thread;
};

class ReconnectQuestion : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        WriteTcpSettings(QUADRELLE_TEST_ADDRESS(93));
        Open();
        // The main window on the screen, under the middle where the
        // question shows, with a box to type into above its pages.
        CentreHost(800, 600);
        mainProbe_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 20,
                                       120, 24, host_.m_hWnd, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, mainProbe_);
        host_.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(host_.m_hWnd);
        ::SetFocus(mainProbe_);
        ui_test::PumpPending();
    }

    // One lost exchange, asked about with a real box while the operator
    // acts; its result word.
    int LoseAnExchange(HWND dialogProbe, bool ok, WhileAsked* found)
    {
        simulator_.ArmFault(procsim::Fault::Silence());
        const CMessageBoxResponderScope realBoxes{MessageBoxResponder()};
        const unsigned boxesBefore = AfxMessageBoxCount();
        int values[4] = {};
        int result = 0;
        {
            Operator hands(mainProbe_, dialogProbe, ok);
            result = app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0);
            *found = hands.found;
        }
        questionsAsked_ = AfxMessageBoxCount() - boxesBefore;
        linkOpenAfter_ = app_->m_deviceLink.IsConnectionOpen();
        simulator_.ClearFaults();
        return result;
    }

    // Puts the link back after an OK, which dropped it and asked for the
    // connection dialog.
    void ConnectAgain()
    {
        ui_test::PumpPending();
        if (dlg_->m_connectDlg.m_hWnd)
            dlg_->m_connectDlg.ShowWindow(SW_HIDE);
        if (!app_->m_deviceLink.IsConnectionOpen())
            ConnectAppTcp(QUADRELLE_TEST_ADDRESS(93));
    }

    static CString TextOf(HWND edit)
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(edit, text, 64);
        return text;
    }

    SettingsFileScope settings_;
    HWND mainProbe_ = nullptr;
    unsigned questionsAsked_ = 0;
    bool linkOpenAfter_ = false;
};

TEST_F(ReconnectQuestion, TakesNoInputForTheWindowsUnderItAndLeavesThemAsTheyWere)
{
    const struct {
        const char* name;
        bool modalDialog;
        bool ok;
    } cases[] = {
        {"main window, Cancel", false, false},
        {"main window, OK", false, true},
        {"modal dialog over it, Cancel", true, false},
        {"modal dialog over it, OK", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetWindowTextW(mainProbe_, L"");
        WhileAsked found;
        int result = 0;
        bool mainEnabledAfter = false;
        bool dialogEnabledAfter = false;
        bool dialogActiveAfter = false;
        CString dialogText = L"?";
        if (c.modalDialog) {
            CRenameInputDlg dialog(&host_);
            ui_test::RunModal(dialog, [&](CDialog& open) {
                HWND probe = ::GetDlgItem(open.m_hWnd, IDC_RENAME_NAME);
                ::SetWindowTextW(probe, L"");
                result = LoseAnExchange(probe, c.ok, &found);
                mainEnabledAfter = host_.IsWindowEnabled() != FALSE;
                dialogEnabledAfter = open.IsWindowEnabled() != FALSE;
                dialogActiveAfter = ::GetActiveWindow() == open.m_hWnd;
                dialogText = TextOf(probe);
                open.EndDialog(IDCANCEL);
            });
        } else {
            result = LoseAnExchange(nullptr, c.ok, &found);
            mainEnabledAfter = host_.IsWindowEnabled() != FALSE;
        }

        EXPECT_EQ(CMD_TIMEOUT, result);
        ASSERT_TRUE(found.questionSeen);
        EXPECT_EQ(1u, questionsAsked_);
        // While it waits: nothing under it takes input, and it stays in
        // front and active.
        EXPECT_FALSE(found.mainEnabled);
        EXPECT_FALSE(found.dialogEnabled);
        EXPECT_TRUE(found.questionInFront);
        EXPECT_TRUE(found.questionActive);
        EXPECT_TRUE(found.answeredByKey);
        EXPECT_EQ(CString(), TextOf(mainProbe_));
        // Afterwards: the enabled states it found.
        if (c.modalDialog) {
            EXPECT_EQ(CString(), dialogText);
            EXPECT_FALSE(mainEnabledAfter);
            EXPECT_TRUE(dialogEnabledAfter);
            EXPECT_TRUE(dialogActiveAfter);
        } else {
            EXPECT_TRUE(mainEnabledAfter);
        }
        EXPECT_TRUE(host_.IsWindowEnabled());
        // OK drops the link to connect again; Cancel keeps it.
        EXPECT_EQ(!c.ok, linkOpenAfter_);
        ConnectAgain();
    }
}

} // namespace
} // namespace connection_test
