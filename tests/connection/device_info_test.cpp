// The device information dialog: six reads per board, the board lists with
// their fault colours, and the fault list bit by bit.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "connection/AboutDlg.h"
#include "connection/DlgDeviceInfoList.h"
#include "core/CtrlCard.h"
#include "core/DeviceReadStrings.h"
#include "resources/mainwin_ids.h"
#include "simulator.h"

namespace device_info_test {

namespace {

// The simulator starts on this address and the application connects to it, so both take it from
// here.
const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(107);

// Columns 3 to 13 of the fault list.
constexpr int kStatusColumns = 11;

// The buffer starts zeroed and holds 255 characters and a terminator: a cell without text gives an
// empty string, a longer text is cut.
CString ItemText(HWND list, int row, int column)
{
    wchar_t text[256] = {};
    ListView_GetItemText(list, row, column, text, 256);
    return text;
}

// A list view has no message for its column count, so its header control is asked.
int ColumnCount(HWND list)
{
    return Header_GetItemCount(ListView_GetHeader(list));
}

// Each test opens the application in SetUp, usually connects with Open, then looks at the dialog
// from inside Run. Requests tells afterwards what the dialog asked the device.
class DeviceInfoTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    // Connecting is left to Open, so a test can also run without a device.
    void SetUp() override { OpenApp(link_test::ShortTcpTimings()); }

    void TearDown() override
    {
        // The application closes first, while the simulator is still there to answer it.
        CloseApp();
        simulator_.Stop();
    }

    // A system board in slot 1, input 1 in slot 2, outputs 3 and 1 in slots
    // 3 and 4, a slot in error, the alone output board 322 last; output 3
    // reports init status 3.
    void Open(const std::function<void(procsim::Simulator&)>& arm = {})
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        procsim::DeviceProfile& p = options.profile;
        p.slotColumns = 3;
        p.slotRows = 2;
        // One pair per slot of the 3 x 2 matrix, in slot order: board type (3 system, 1 input, 2
        // output, 255 error), then board number.
        p.slots = {{3, 0}, {1, 1}, {2, 3}, {2, 1}, {255, 7}, {2, 322}};
        // 3 sets bits 0 and 1, which makes output 3 the one faulty board that can be read.
        p.FindOutput(3)->answers["GRDY"] = procsim::Ints({3});
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        ConnectAppTcp(kSimulatorAddress);
        // Faults are armed after the connection stands, so they meet the dialog's reads and not
        // those made while connecting.
        if (arm)
            arm(simulator_);
        // Requests must see only what the dialog sends, so the traffic of connecting is dropped.
        simulator_.ClearRecord();
    }

    // Runs the dialog; `inspect` sees it open, with the tab control.
    INT_PTR Run(const std::function<void(CDialog&, HWND tab)>& inspect)
    {
        // The result is IDOK only if the dialog opened and `inspect` ran. A dialog that gives up
        // while opening returns its own result and `inspect` is never called.
        CDlgDeviceInfoList dialog;
        return ui_test::RunModal(dialog, [&](CDialog& dlg) {
            inspect(dlg, ::GetDlgItem(dlg.GetSafeHwnd(), IDC_DEVICE_INFO_TAB));
            dlg.EndDialog(IDOK);
        });
    }

    // The lists are children of the tab control, with consecutive ids from 1001: 0 system, 1
    // inputs, 2 outputs, 5 faults.
    static HWND List(HWND tab, int index) { return ::GetDlgItem(tab, 1001 + index); }

    // Keeps the sending order, so callers can also check the order in which boards are read.
    std::vector<std::string> Requests(const std::string& code) const
    {
        std::vector<std::string> requests;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.bytes.find(code) != std::string::npos)
                requests.push_back(frame.bytes);
        return requests;
    }

    procsim::Simulator simulator_;
};

// Follows one inventory through all lists, then checks which boards were asked and in what order.
TEST_F(DeviceInfoTest, ListsEveryBoardWithItsValuesAndFaults)
{
    Open();
    Run([&](CDialog&, HWND tab) {
        EXPECT_EQ(4, TabCtrl_GetItemCount(tab));
        // Four tabs stand over six lists, so a list index is not always a tab index; the faults
        // are list 5.
        HWND system = List(tab, 0), inputs = List(tab, 1), outputs = List(tab, 2), faults = List(tab, 5);
        EXPECT_EQ(8, ColumnCount(system));
        EXPECT_EQ(9, ColumnCount(inputs));
        // Slot, board and one more column, then the 11 status columns: 3 + 11 = 14.
        EXPECT_EQ(14, ColumnCount(faults));
        EXPECT_EQ(0, ListView_GetItemCount(List(tab, 3)));
        EXPECT_EQ(0, ListView_GetItemCount(List(tab, 4)));

        ASSERT_EQ(1, ListView_GetItemCount(system));
        EXPECT_EQ(CString(L"1"), ItemText(system, 0, 0));
        EXPECT_EQ(CString(L"0x6041"), ItemText(system, 0, 1));
        EXPECT_EQ(CString(L"0x2301"), ItemText(system, 0, 2));
        EXPECT_EQ(CString(L"1(V2.1.3)"), ItemText(system, 0, 3));
        EXPECT_EQ(CString(L"2024-06-12"), ItemText(system, 0, 4));
        EXPECT_EQ(CString(L"0x1"), ItemText(system, 0, 5));
        EXPECT_EQ(CString(L"0x10203"), ItemText(system, 0, 6));

        ASSERT_EQ(1, ListView_GetItemCount(inputs));
        // Column 0 is the slot, counted from 1, and column 1 the board number. The system list has
        // no number column, so its later values stand one column further left.
        EXPECT_EQ(CString(L"2"), ItemText(inputs, 0, 0));
        EXPECT_EQ(CString(L"1"), ItemText(inputs, 0, 1));
        EXPECT_EQ(CString(L"3(V1.2.3)"), ItemText(inputs, 0, 4));

        // Sorted by board number: output 1 (slot 4), then output 3 (slot 3).
        ASSERT_EQ(3, ListView_GetItemCount(outputs));
        EXPECT_EQ(CString(L"322"), ItemText(outputs, 2, 1));
        EXPECT_EQ(CString(L"1"), ItemText(outputs, 0, 1));
        EXPECT_EQ(CString(L"3"), ItemText(outputs, 1, 1));
        // The init status that Open gave output 3, shown in hexadecimal.
        EXPECT_EQ(CString(L"0x3"), ItemText(outputs, 1, 6));
        // Finds only objects already attached to a window, never a temporary wrapper, so the cast
        // sees the dialog's real list object.
        auto* outputList = dynamic_cast<CKTKListBase*>(CWnd::FromHandlePermanent(outputs));
        ASSERT_NE(nullptr, outputList);
        // Null means the row has no colour of its own; output 1 has no fault.
        EXPECT_EQ(nullptr, outputList->FindRowColor(0));
        const CKTKListBase::ROWCOLOR* red = outputList->FindRowColor(1);
        ASSERT_NE(nullptr, red);
        EXPECT_EQ(RGB(255, 0, 0), red->crText);
        EXPECT_EQ(RGB(0, 0, 0), red->crBack);

        // Output 3 in slot 3 and the slot in error, slot 5.
        ASSERT_EQ(2, ListView_GetItemCount(faults));
        EXPECT_EQ(CString(L"3"), ItemText(faults, 0, 0));
        EXPECT_EQ(CString(L"3"), ItemText(faults, 0, 1));
        EXPECT_EQ(ItemText(outputs, 1, 2), ItemText(faults, 0, 2));
        EXPECT_EQ(CString(L"5"), ItemText(faults, 1, 0));
        EXPECT_EQ(CString(L"not supported"), ItemText(faults, 1, 1));
        // Nothing was read from the slot in error, so this cell stays empty and its status columns
        // all say OK.
        EXPECT_EQ(CString(), ItemText(faults, 1, 2));
        for (int c = 3; c < 3 + kStatusColumns; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(CString(c == 3 ? L"failed" : L"OK"), ItemText(faults, 0, c)) << "GRDY 3: bits 0 and 1";
            EXPECT_EQ(CString(L"OK"), ItemText(faults, 1, c));
        }
    });

    // Above board 320 the routed form applies.
    EXPECT_EQ((std::vector<std::string>{"<RDFN,192>", "<1P,RDFN>", "<1Q,RDFN>", "<3Q,RDFN>", "<2W,RDFN>"}),
              Requests("RDFN"));
    // Boards are asked by type and then by number, so output 1 in slot 4 comes before output 3 in
    // slot 3. Board 322 is 322 - 320 = 2, hence 2W.
    EXPECT_EQ((std::vector<std::string>{"<GRDY>", "<1P,GRDY>", "<1Q,GRDY>", "<3Q,GRDY>", "<2W,GRDY>"}),
              Requests("GRDY"));
    // Six slots but five requests, since the slot in error is not asked.
    EXPECT_EQ(5u, Requests("GVER").size());
}

TEST_F(DeviceInfoTest, FailedReadsShowTheirPresetsAndMarkTheBoardFaulty)
{
    // The system board is read first, so it is the one that meets the three errors.
    Open([](procsim::Simulator& sim) {
        sim.ArmFault(procsim::Fault::Error(3).OnCommand("GVER"));
        sim.ArmFault(procsim::Fault::Error(3).OnCommand("RDFN"));
        sim.ArmFault(procsim::Fault::Error(3).OnCommand("GRDY"));
    });
    Run([&](CDialog&, HWND tab) {
        HWND system = List(tab, 0), faults = List(tab, 5);
        EXPECT_EQ(CString(L"0x0"), ItemText(system, 0, 2));
        EXPECT_EQ(CString(L"0(V0.0.0)"), ItemText(system, 0, 3));
        // A status that could not be read is shown with all bits set, which is why every status
        // column of this board says failed below.
        EXPECT_EQ(CString(L"0xFFFFFFFF"), ItemText(system, 0, 5));
        EXPECT_EQ(CString(L"0xFFFFFFFF"), ItemText(system, 0, 6));
        // The system card joins output 3 and the slot in error. The other boards are not listed,
        // so each armed error spoils one read only.
        ASSERT_EQ(3, ListView_GetItemCount(faults));
        EXPECT_EQ(CString(L"system card"), ItemText(faults, 0, 1));
        for (int c = 3; c < 3 + kStatusColumns; ++c)
            EXPECT_EQ(CString(L"failed"), ItemText(faults, 0, c)) << c;
    });
    // Failed reads appear in the lists alone; the operator gets no message.
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DeviceInfoTest, TabsShowTheirListsAndAClickSelectsNoRow)
{
    Open();
    Run([&](CDialog& dlg, HWND tab) {
        // Returns every visible list, so a list left showing behind the chosen one would be
        // noticed.
        const auto visibleLists = [&] {
            std::vector<int> shown;
            for (int i = 0; i < 6; ++i)
                if (::IsWindowVisible(List(tab, i)))
                    shown.push_back(i);
            return shown;
        };
        const auto choose = [&](int index) {
            // Selecting a tab by message does not send TCN_SELCHANGE, so the notification a real
            // click would cause is sent by hand.
            TabCtrl_SetCurSel(tab, index);
            NMHDR change{tab, IDC_DEVICE_INFO_TAB, static_cast<UINT>(TCN_SELCHANGE)};
            ::SendMessageW(dlg.GetSafeHwnd(), WM_NOTIFY, IDC_DEVICE_INFO_TAB, reinterpret_cast<LPARAM>(&change));
        };
        EXPECT_EQ(std::vector<int>{0}, visibleLists());
        wchar_t fourth[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // The tab control copies its label into this buffer, up to the length given in cchTextMax.
        item.pszText = fourth;
        item.cchTextMax = 32;
        TabCtrl_GetItem(tab, 3, &item);
        EXPECT_STREQ(L"error card", fourth);
        // The fourth tab shows list 5; lists 3 and 4 have no tab of their own in this inventory.
        choose(3);
        EXPECT_EQ(std::vector<int>{5}, visibleLists());
        choose(1);
        EXPECT_EQ(std::vector<int>{1}, visibleLists());

        HWND inputs = List(tab, 1);
        RECT row{};
        ASSERT_TRUE(ListView_GetItemRect(inputs, 0, &row, LVIR_BOUNDS));
        // Hits the first row near its left edge at half height. The click is posted, not sent, so
        // it takes effect only once the messages are pumped.
        ui_test::PostClick(inputs, POINT{row.left + 5, (row.top + row.bottom) / 2});
        ui_test::PumpPending();
        EXPECT_EQ(0u, ListView_GetSelectedCount(inputs));
    });
}

// A refused matrix asks for a reconnection; a refused slot, on a link that
// works, says that the device information could not be read.
TEST_F(DeviceInfoTest, DoesNotOpenWhenTheInventoryCannotBeRead)
{
    const struct {
        const char* name;
        const char* command;
        UINT told;
    } cases[] = {
        {"matrix refused", "GBMG", kStringCardQueryFailed},
        {"slot refused", "RSMG", kStringDeviceInfoFailed},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Armed after Open, so the connection itself is made with a working inventory.
        simulator_.ArmFault(procsim::Fault::Error(3).OnCommand(c.command));
        boxes_.clear();
        bool opened = false;
        // Run ends an opened dialog with IDOK, so IDCANCEL can only come from the dialog itself.
        EXPECT_EQ(IDCANCEL, Run([&](CDialog&, HWND) { opened = true; }));
        EXPECT_FALSE(opened);
        // The inventory comes first; when it fails, no board is asked for its values.
        EXPECT_TRUE(Requests("RDFN").empty());
        EXPECT_EQ(std::vector<CString>{Text(c.told)}, BoxTexts());
    }
}

TEST_F(DeviceInfoTest, TheAboutBoxOpensIt)
{
    // Without a connection the inventory cannot be read: the operator is
    // told there is none and the dialog does not open, which shows the About
    // box's button reaches it.
    CAboutDlg about;
    // Open is not called here, so the application has no link when the button is pressed. The
    // message carries the same id, code and handle as a real click.
    ui_test::RunModal(about, [&](CDialog& dlg) {
        ::SendMessageW(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_ABOUT_DEVICE_INFO, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dlg.GetSafeHwnd(), IDC_ABOUT_DEVICE_INFO)));
        dlg.EndDialog(IDCANCEL);
    });
    // Exactly one message, so the missing connection is not reported a second time as a failed
    // read.
    EXPECT_EQ(std::vector<CString>{Text(346)}, BoxTexts());
}

} // namespace

} // namespace device_info_test
