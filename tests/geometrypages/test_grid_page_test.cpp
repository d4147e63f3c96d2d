// The test-grid page: the "SETO" frames of its two buttons.

#include "GeometryPageTest.h"

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "geometrypages/ImageTestDlg.h"
#include "resources/geometry_ids.h"
#include "resources/mainwin_ids.h"

namespace {

using geometry_page_test::GeometryPageTest;

// The base fixture takes the page class and a plane table, and `TestGridPage` adds only the
// simulator address and the dialog template.
class TestGridPage : public GeometryPageTest<CImageTestDlg, &CQUADRELLEApp::m_fourPointGrids> {
protected:
    TestGridPage()
        : GeometryPageTest(QUADRELLE_TEST_ADDRESS(123), IDD_IMAGE_TEST)
    {
    }

    // Setting the selection this way sends the page no change notice, so the frames show what the
    // page reads from its lists at the click.
    void Choose(int id, int entry) { static_cast<CComboBox*>(page_.GetDlgItem(id))->SetCurSel(entry); }
};

TEST_F(TestGridPage, ButtonsSendTheChosenGrid)
{
    struct Case {
        const char* name;
        int background;
        int button;
        const char* frame;
    };
    // Lines entry 1 gives 33, columns entry 2 gives 65 and colour entry 1 gives 1. The background
    // goes out as its entry less one: 0 becomes -1 (transparent), 1 becomes 0 and 8 becomes 7.
    // Closing sends 0 as the first field and leaves the background off.
    const Case cases[] = {
        {"set up, transparent", 0, IDOK, "<3Y,SETO,1,33,65,1,-1>"},
        {"close", 0, IDC_TEST_GRID_CLOSE, "<3Y,SETO,0,33,65,1>"},
        {"set up, white", 8, IDOK, "<3Y,SETO,1,33,65,1,7>"},
        {"set up, black", 1, IDOK, "<3Y,SETO,1,33,65,1,0>"},
    };
    // Channels count from 0 here and from 1 in the frames, so channel 2 is addressed as `<3Y`.
    page_.SetChannel(2);
    Choose(IDC_TEST_GRID_LINES, 1);
    Choose(IDC_TEST_GRID_COLUMNS, 2);
    Choose(IDC_TEST_GRID_COLOUR, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping earlier frames lets the whole-list comparison below prove that one click sends
        // exactly one frame.
        simulator_.ClearRecord();
        Choose(IDC_TEST_GRID_BACKGROUND, c.background);
        Click(c.button);
        EXPECT_EQ(std::vector<std::string>{c.frame}, AsciiFrames());
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TestGridPage, ListsOfferTheSizesAndColours)
{
    auto* colours = static_cast<CComboBox*>(page_.GetDlgItem(IDC_TEST_GRID_COLOUR));
    auto* background = static_cast<CComboBox*>(page_.GetDlgItem(IDC_TEST_GRID_BACKGROUND));
    auto* lines = static_cast<CComboBox*>(page_.GetDlgItem(IDC_TEST_GRID_LINES));
    EXPECT_EQ(colours->GetCount(), 8);
    // One more than the colours: "Transparent" stands first and moves each colour down by one
    // entry.
    EXPECT_EQ(background->GetCount(), 9);
    EXPECT_EQ(lines->GetCount(), 5);
    EXPECT_EQ(static_cast<COLORREF>(colours->GetItemData(1)), RGB(255, 0, 0));
    CString text;
    background->GetLBText(0, text);
    EXPECT_EQ(text, CString(L"Transparent"));
    colours->GetLBText(5, text);
    EXPECT_EQ(text, CString(L"Purple"));
    lines->GetLBText(4, text);
    EXPECT_EQ(text, CString(L"257"));
}

constexpr const char* kAddress = QUADRELLE_TEST_ADDRESS(124);

// `SetChannel` is never called here, which is why the test builds its own page.
TEST(TestGridPageAlone, ButtonsSendNothingBeforeAChannelIsSelected)
{
    procsim::Simulator simulator;
    procsim::SimulatorOptions options;
    options.address = kAddress;
    std::string error;
    ASSERT_TRUE(simulator.Start(options, &error)) << error;
    struct Harness : link_test::AppHarness {
        void Run(procsim::Simulator& simulator)
        {
            OpenApp(link_test::ShortTcpTimings());
            ConnectAppTcp(kAddress);
            // Frames sent while connecting must not count against the buttons.
            simulator.ClearRecord();
            CImageTestDlg page;
            HWND host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr);
            ASSERT_TRUE(ui_test::ShowModeless(page, IDD_IMAGE_TEST, CWnd::FromHandle(host)));
            // `SendMessage` returns only after the page has handled the click, so the record can
            // be read straight after the loop.
            for (int button : {IDOK, IDC_TEST_GRID_CLOSE})
                page.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(page.GetDlgItem(button)->GetSafeHwnd()));
            EXPECT_TRUE(simulator.Frames().empty());
            // The page goes before its host, because destroying the host would destroy its child
            // windows with it.
            page.DestroyWindow();
            ::DestroyWindow(host);
            CloseApp();
        }
    } harness;
    harness.Run(simulator);
    simulator.Stop();
}

} // namespace
