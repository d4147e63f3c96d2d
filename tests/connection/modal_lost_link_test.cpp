// A modal dialog whose work loses the link: the connection dialog comes up
// over it, and whatever the operator does there, the window under the
// dialog stays disabled and the dialog stays the active window until it
// ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "blend/AdvancedBlendParamSetDlg.h"
#include "connection/LanSweep.h"
#include "framework/Encoding.h"
#include "operations_fixture.h"
#include "resources/connection_ids.h"
#include "resources/mpblend_ids.h"
#include "settings_file_scope.h"

namespace connection_test {
namespace {

constexpr int kCurveFrame = 0x28;
const char* const kNobodyAddress = QUADRELLE_TEST_ADDRESS(94);

// False for every address, so a search finds nothing by ARP whatever the real network holds.
bool NoArpAnswer(ULONG, ULONG, unsigned char*)
{
    return false;
}

std::optional<std::string> NoLocalAddress()
{
    return std::nullopt;
}

class ModalLostLink : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        WriteTcpSettings(QUADRELLE_TEST_ADDRESS(93));
        Open();
        // The main window is on the screen, as the program's is.
        host_.ShowWindow(SW_SHOWNA);
        // SweepSeams is shared beyond this fixture; the functions in place are kept so that
        // TearDown can put them back, or later tests would search with these stubs.
        savedSeams_ = SweepSeams();
        SweepSeams() = LanSweepSeams{&NoArpAnswer, &NoLocalAddress};
    }

    void TearDown() override
    {
        SweepSeams() = savedSeams_;
        OperationsTest::TearDown();
    }

    CTZQCONNECTCONIFG& ConnectDialog() { return dlg_->m_connectDlg; }

    void PressConnect(const char* address)
    {
        ConnectDialog().m_addressBox.SetWindowText(Encoding::FromUtf8(address));
        // SendMessage returns only once the button's handler has run, so an Escape that a case
        // posts next comes after the connection attempt.
        ConnectDialog().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONNECT_BUTTON, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(ConnectDialog().GetDlgItem(IDC_CONNECT_BUTTON)->m_hWnd));
    }

    SettingsFileScope settings_;
    LanSweepSeams savedSeams_{};
};

TEST_F(ModalLostLink, TheWindowUnderTheDialogStaysDisabledWhateverTheConnectionDialogDid)
{
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Escape", [this] { ui_test::PostKey(ConnectDialog().m_hWnd, VK_ESCAPE); }},
        {"close box", [this] { ConnectDialog().PostMessage(WM_SYSCOMMAND, SC_CLOSE); }},
        {"a connection that fails, then Escape",
         [this] {
             PressConnect(kNobodyAddress);
             ui_test::PostKey(ConnectDialog().m_hWnd, VK_ESCAPE);
         }},
        {"connected again", [this] { PressConnect(QUADRELLE_TEST_ADDRESS(93)); }},
        {"a LAN search, then Escape",
         [this] {
             ConnectDialog().OnSearch();
             // Escape must meet a dialog whose search has ended, so the queue is pumped until the
             // search flag drops.
             ASSERT_TRUE(ui_test::PumpUntil([this] { return !ConnectDialog().m_searching; }));
             ui_test::PostKey(ConnectDialog().m_hWnd, VK_ESCAPE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have ended with the link closed or open again; each case needs an
        // open one to lose.
        if (!app_->m_deviceLink.IsConnectionOpen())
            ConnectAppTcp(QUADRELLE_TEST_ADDRESS(93));
        // The simulator closes the connection when a frame with this code arrives, so the link is
        // lost by the editor's own send and not earlier.
        simulator_.ArmFault(procsim::Fault::Close().OnBinaryCode(kCurveFrame));
        CAdvancedBlendParamSetDlg editor(dlg_.get());
        editor.m_bandWidth = 100;
        editor.m_side = kBlendRight;
        // A straight line: entry 0 holds 0, entry 10 holds 10.
        for (int k = 0; k < kBlendCurveLength; ++k)
            editor.m_curve[k] = k;
        ui_test::RunModal(editor, [&](CDialog& dialog) {
            // The modal run has disabled the owner by now. Without this check, the same
            // expectation after act would not show that the state was kept.
            ASSERT_FALSE(host_.IsWindowEnabled());
            // A value typed into the editor goes out, and the link is lost.
            dialog.SetDlgItemInt(IDC_ABP_INDEPENDENT_VALUE, 500, TRUE);
            CWnd* edit = dialog.GetDlgItem(IDC_ABP_INDEPENDENT_VALUE);
            edit->SetFocus();
            ui_test::PostKey(edit->m_hWnd, VK_RETURN);
            ASSERT_TRUE(ui_test::PumpUntil([this] { return ConnectDialog().IsWindowVisible() != FALSE; }));
            c.act();
            ui_test::PumpPending();
            // Checked first: the two expectations below concern the state once the connection
            // dialog has gone, when hiding it could have enabled or activated the main window.
            EXPECT_FALSE(ConnectDialog().IsWindowVisible());
            EXPECT_FALSE(host_.IsWindowEnabled());
            EXPECT_EQ(dialog.m_hWnd, ::GetActiveWindow());
            dialog.EndDialog(IDCANCEL);
        });
        // The end of the modal run must enable the owner again, or the main window would stay dead
        // to input.
        EXPECT_TRUE(host_.IsWindowEnabled());
        // The next case may connect before it arms its own fault, so none is left over.
        simulator_.ClearFaults();
    }
}

} // namespace
} // namespace connection_test
