// The routing page: wall 1's table pushed into the real page, the page's
// calls and the save, against the simulated processor.

#include <gtest/gtest.h>

#include "AppHarness.h"
#include "BrowserTestSupport.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "core/StaticTables.h"
#include "resources/browser_ids.h"
#include "simulator.h"
#include "wall/OutputReMapManager.h"
#include "wall/OutputRemapDlg.h"

namespace routing_page_test {

using namespace browser_test;

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(120);

// The routing dialog with the scripts it runs and every page call kept.
class RecordingRemapDlg : public COutputRemapDlg {
public:
    void ExecuteJavaScript(std::string code) override
    {
        scripts.push_back(code);
        COutputRemapDlg::ExecuteJavaScript(code);
    }
    void JsCallCPP(std::string name, std::vector<std::string> args) override
    {
        calls.push_back({name, args, GetCurrentThreadId()});
        COutputRemapDlg::JsCallCPP(name, args);
    }
    std::vector<std::string> scripts;
    std::vector<PageCall> calls;
};

class RoutingPageTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override { ForgetManagers(); }

    void TearDown() override
    {
        if (dlg_.GetSafeHwnd())
            dlg_.DestroyWindow();
        ForgetManagers();
        CloseApp();
        simulator_.Stop();
    }

    // Wall 1 answers the support query with `support` and its map with
    // `map`; the application connects.
    void Connect(const procsim::Answer& map, const procsim::Answer& support = {"800", "1"})
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        options.profile.walls[0].answers["RMAP"] = map;
        options.profile.walls[0].answers["GFNS,800"] = support;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
    }

    // Opens the page and waits for the table script.
    void OpenPage()
    {
        RegisterReportExtension();
        ASSERT_TRUE(ui_test::ShowModeless(dlg_, IDD_OUTPUT_REMAP));
        ASSERT_TRUE(ui_test::PumpUntil([&] { return !dlg_.scripts.empty(); }, kBrowserWaitMs));
    }

    // Runs script in the page that reports back with report(...).
    std::vector<std::string> AskPage(const std::string& expression)
    {
        dlg_.calls.clear();
        dlg_.ExecuteJavaScript("report(" + expression + ");");
        EXPECT_TRUE(ui_test::PumpUntil([&] { return !dlg_.calls.empty(); }, kBrowserWaitMs));
        return dlg_.calls.empty() ? std::vector<std::string> {} : dlg_.calls.front().args;
    }

    bool WaitForFrame(const std::string& frame)
    {
        return ui_test::PumpUntil(
            [&] {
                for (const procsim::RecordedFrame& recorded : simulator_.Frames())
                    if (recorded.bytes == frame)
                        return true;
                return false;
            },
            kBrowserWaitMs);
    }

    static void ForgetManagers()
    {
        for (auto& entry : OutputReMapManagers)
            delete entry.second;
        OutputReMapManagers.clear();
    }

    procsim::Simulator simulator_;
    RecordingRemapDlg dlg_;
};

TEST_F(RoutingPageTest, LoadedPageReceivesTheWholeTableInOneScript)
{
    Connect(procsim::Ints({4, 2, 1, 1, 2}));
    OpenPage();
    ASSERT_EQ(dlg_.scripts.size(), 1u);
    EXPECT_EQ(dlg_.scripts[0],
        "setInput(2);setOutput(4);setActualOutput(1, 1);setActualOutput(2, 2);setActualOutput(3, 3);"
        "setActualOutput(4, 4);setActualInput(1, 1);setCardName(1, 'Card1');setActualInput(2, 2);"
        "setCardName(2, 'Card2');SetInOutMap(1, '1,2');SetInOutMap(2, '3');init();");
    // The page shows it: four rows, output 3 on input 2, output 4 on none.
    EXPECT_EQ(AskPage("String(document.querySelectorAll('#rows tr').length), "
                      "document.getElementById('output3').value, document.getElementById('output4').value"),
        (std::vector<std::string> {"4", "2", "0"}));
}

TEST_F(RoutingPageTest, WallWithoutRoutingGivesZeroCounts)
{
    Connect(procsim::Ints({4, 2, 1, 1, 2}), {"800", "0"});
    OpenPage();
    EXPECT_EQ(dlg_.scripts[0], "setInput(0);setOutput(0);init();");
}

TEST_F(RoutingPageTest, CallsWithTheWrongArgumentCountChangeNothing)
{
    Connect(procsim::Ints({4, 2, 1, 1, 2}));
    COutputReMapManager* manager = COutputReMapManager::GetManager(1);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<int> inputsOfOutputs1To4;
    } cases[] = {
        {"js_switch_devOut", {"2"}, {1, 1, 2, -1}},
        {"js_switch_devOut", {"2", "4", "1"}, {1, 1, 2, -1}},
        {"js_switch_devToAll", {}, {1, 1, 2, -1}},
        {"unknown", {"2", "1"}, {1, 1, 2, -1}},
        {"js_switch_devOut", {"2", "1"}, {2, 1, 2, -1}},
        {"js_switch_devToAll", {"1"}, {1, 1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.args.size()) + " arguments");
        dlg_.JsCallCPP(c.name, c.args);
        std::vector<int> inputs;
        for (int output = 1; output <= 4; ++output)
            inputs.push_back(manager->GetInputOfOutput(output));
        EXPECT_EQ(inputs, c.inputsOfOutputs1To4);
    }
}

TEST_F(RoutingPageTest, PageChangesAndSavesTheTable)
{
    Connect(procsim::Ints({4, 2, 1, 1, 2}));
    OpenPage();
    simulator_.ClearRecord();
    dlg_.ExecuteJavaScript("document.getElementById('save').click();");
    EXPECT_TRUE(WaitForFrame("<1B,WMAP,4,2,1,1,2,0>"));
    EXPECT_EQ(BoxTexts(), std::vector<CString> {Text(366)});

    dlg_.ExecuteJavaScript("var s = document.getElementById('output4'); s.value = '2'; s.onchange();"
                           "document.getElementById('save').click();");
    EXPECT_TRUE(WaitForFrame("<1B,WMAP,4,2,1,1,2,2>"));
    EXPECT_EQ(COutputReMapManager::GetManager(1)->GetInputOfOutput(4), 2);
}

// The wall timing page's button opens the routing page modally, so its
// handler runs while the page is open. The page's load and each of its
// calls are operations of their own: one that loses the link asks once
// whether to reconnect, and after Cancel the next save still goes out and
// is told.
TEST_F(RoutingPageTest, AfterALostExchangeAndCancelTheNextSaveGoesOutAndIsTold)
{
    Connect(procsim::Ints({4, 2, 1, 1, 2}));
    COutputReMapManager::GetManager(1);
    boxAnswer_ = IDCANCEL;
    CHandlerInvocation opener;
    const auto save = [&](size_t boxesAfter) {
        simulator_.ClearRecord();
        dlg_.ExecuteJavaScript("document.getElementById('save').click();");
        EXPECT_TRUE(ui_test::PumpUntil([&] { return boxes_.size() >= boxesAfter; }, 10000));
        return WaitForFrame("<1B,WMAP,4,2,1,1,2,0>");
    };

    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("RMAP"));
    OpenPage();
    EXPECT_EQ(BoxTexts(), std::vector<CString> {Text(257)}) << "the load lost the link";
    EXPECT_TRUE(save(2));

    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("WMAP"));
    EXPECT_TRUE(save(3)) << "the save that lost the link";
    EXPECT_TRUE(save(4));
    EXPECT_EQ(BoxTexts(), (std::vector<CString> {Text(257), Text(366), Text(257), Text(366)}));
}

} // namespace

} // namespace routing_page_test
