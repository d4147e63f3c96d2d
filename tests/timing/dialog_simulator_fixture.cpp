/*
 * Runs a timing dialog against a simulator inside the test process: Connect starts the simulator
 * before it opens and connects the application, a script then drives the open dialog, and Frames
 * copies out the bytes received.
 */
#include "tests/timing/dialog_simulator_fixture.h"

#include "UiTestSupport.h"

void DialogSimulatorTest::TearDown()
{
    // The application closes first, while the simulator it is connected to still runs.
    CloseApp();
    simulator_.Stop();
}

void DialogSimulatorTest::Connect(const std::function<void(procsim::DeviceProfile&)>& edit)
{
    procsim::SimulatorOptions options;
    options.address = m_address;
    if (edit)
        edit(options.profile);
    std::string error;
    ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    OpenApp(link_test::ShortTcpTimings());
    ConnectAppTcp(m_address);
}

std::vector<std::string> DialogSimulatorTest::Frames() const
{
    std::vector<std::string> frames;
    for (const procsim::RecordedFrame& frame : simulator_.Frames())
        frames.push_back(frame.bytes);
    return frames;
}

INT_PTR DialogSimulatorTest::Run(CDialog& dlg, const std::function<void(CDialog&)>& script)
{
    // A script may already have closed the dialog; ending it again would replace its result with
    // IDCANCEL.
    return ui_test::RunModal(dlg, [&](CDialog& open) {
        script(open);
        if (IsOpen(open))
            open.EndDialog(IDCANCEL);
    });
}

void DialogSimulatorTest::Click(CDialog& dlg, int id)
{
    const HWND button = dlg.GetDlgItem(id)->GetSafeHwnd();
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

CString DialogSimulatorTest::Text(const CDialog& dlg, int id)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}
