#pragma once
// The timing dialogs against the in-process simulator: a copy of the
// shipped database in a fresh folder, an application connected over TCP,
// the frames the simulator received and the message boxes shown.

#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "framework/Dialog.h"
#include "simulator.h"
#include "tests/timing/timing_test_support.h"

class DialogSimulatorTest : public ShippedDatabaseTest, protected link_test::AppHarness {
protected:
    // `address`: the loopback address of the test file's own simulator.
    explicit DialogSimulatorTest(const char* address) : m_address(address) {}
    void TearDown() override;

    // Starts the simulator on the default profile after `edit` and connects.
    void Connect(const std::function<void(procsim::DeviceProfile&)>& edit = {});
    std::vector<std::string> Frames() const;

    // Runs the dialog modally; `script` acts on it while it is open, then it
    // is cancelled if still open.
    static INT_PTR Run(CDialog& dlg, const std::function<void(CDialog&)>& script);
    static bool IsOpen(const CDialog& dlg) { return (dlg.m_nFlags & WF_CONTINUEMODAL) != 0; }
    static void Click(CDialog& dlg, int id);
    // A control's text; Text(id) stays the string table's.
    static CString Text(const CDialog& dlg, int id);
    using link_test::AppHarness::Text;

    procsim::Simulator simulator_;

private:
    const char* m_address;
};
