// The "Image test" dialog against the simulator: each button's frame with the
// picked colour, and which answers count as success.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "device/DeviceLink.h"
#include "framework/CommonDialogSeam.h"
#include "resources/scenes_ids.h"
#include "scene_dialog_fixture.h"
#include "wall/TestImageDlg.h"

namespace scene_test {
namespace {

using TestImageDlgTest = SceneDialogTest;

// Picks `color` with the colour button, then presses `button`.
void PickAndPress(CDialog& dialog, COLORREF color, int button)
{
    // Answers the colour dialog that the click below opens; TRUE counts as OK. It has to outlive
    // the click, which does not return before the colour is picked.
    CColorDialogResponderScope picker([color](CHOOSECOLORW& chooser) {
        chooser.rgbResult = color;
        return TRUE;
    });
    ::SendMessageW(dialog.GetDlgItem(IDC_TEST_COLOR)->GetSafeHwnd(), BM_CLICK, 0, 0);
    Click(dialog, button);
}

TEST_F(TestImageDlgTest, EveryButtonSendsThePickedColourWithItsMode)
{
    struct Case {
        int button;
        COLORREF color;
        const char* frame;
    };
    // The first number is the button's mode: 1 sets, 255 restores and 0 cancels. Red, green and
    // blue follow, so RGB(0, 128, 255) on the window button becomes "<SWDC,1,0,128,255>".
    const Case cases[] = {
        {IDC_TEST_SET_BACKGROUND, RGB(1, 2, 3), "<SBGC,1,1,2,3>"},
        {IDC_TEST_SET_WINDOW, RGB(0, 128, 255), "<SWDC,1,0,128,255>"},
        {IDC_TEST_RESTORE_BACKGROUND, RGB(255, 0, 0), "<SBGC,255,255,0,0>"},
        {IDC_TEST_RESTORE_WINDOW, RGB(255, 0, 0), "<SWDC,255,255,0,0>"},
        {IDC_TEST_CANCEL_BACKGROUND, RGB(0, 255, 0), "<SBGC,0,0,255,0>"},
        {IDC_TEST_CANCEL_WINDOW, RGB(255, 255, 255), "<SWDC,0,255,255,255>"},
    };
    Connect();
    CTestImageDlg dlg;
    // All buttons are pressed in one run of the dialog, so each newly picked colour has to replace
    // the one before it.
    ui_test::RunModal(dlg, [&](CDialog& d) {
        for (const Case& c : cases)
            PickAndPress(d, c.color, c.button);
        Click(d, IDCANCEL);
    });
    std::vector<std::string> frames;
    for (const Case& c : cases)
        frames.push_back(c.frame);
    EXPECT_EQ(frames, Frames());
    // One success text for each button, and no other box.
    EXPECT_EQ(std::vector<CString>(std::size(cases), Text(296)), BoxTexts());
    // Success is information, not a warning.
    EXPECT_EQ(std::vector<UINT>(std::size(cases), MB_ICONINFORMATION), BoxIcons());
}

// The colours belong to the dialog: its owner stays disabled behind it.
TEST_F(TestImageDlgTest, TheColoursBelongToTheDialogNotToItsOwner)
{
    const HWND owner = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                         nullptr, nullptr);
    CTestImageDlg dlg(CWnd::FromHandle(owner));
    // Both start with the opposite of what is expected, so a colour dialog that never opened fails
    // the test.
    HWND pickerOwner = nullptr;
    bool ownerEnabledAfter = true;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        CColorDialogResponderScope picker([&](CHOOSECOLORW& chooser) {
            pickerOwner = chooser.hwndOwner;
            // FALSE is a cancelled colour dialog; the question is who owns it, not what was
            // picked.
            return FALSE;
        });
        ::SendMessageW(d.GetDlgItem(IDC_TEST_COLOR)->GetSafeHwnd(), BM_CLICK, 0, 0);
        EXPECT_EQ(d.GetSafeHwnd(), pickerOwner);
        // Looked up while the dialog is still open. A common dialog enables its owner again as it
        // closes, so owned by the window behind it would make that window usable too early.
        ownerEnabledAfter = ::IsWindowEnabled(owner) != FALSE;
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(ownerEnabledAfter);
    ::DestroyWindow(owner);
}

// Only an acknowledgement counts as success.
TEST_F(TestImageDlgTest, AnythingButAnAcknowledgementFails)
{
    struct Case {
        const char* what;
        std::function<void(procsim::Simulator&)> arrange;
    };
    // In the first case the device answers with values in place of an acknowledgement, in the
    // second with an error; the operator sees the same failure text for both.
    const Case cases[] = {
        {"data reply", [](procsim::Simulator& s) {
             s.EditProfile([](procsim::DeviceProfile& p) { p.system["SBGC"] = procsim::Ints({255, 255, 0, 0}); });
         }},
        {"refused", [](procsim::Simulator& s) { s.ArmFault(procsim::Fault::Error(2).OnCommand("SBGC")); }},
    };
    for (const Case& c : cases) {
        Connect();
        // Done once the link is up, so that connecting is not affected.
        c.arrange(simulator_);
        CTestImageDlg dlg;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            PickAndPress(d, RGB(255, 0, 0), IDC_TEST_RESTORE_BACKGROUND);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(std::vector<std::string>{"<SBGC,255,255,0,0>"}, Frames()) << c.what;
        EXPECT_EQ(std::vector<CString>{Text(284)}, BoxTexts()) << c.what;
    }
}

TEST_F(TestImageDlgTest, WithoutALinkItSaysSoWithoutAskingToReconnect)
{
    Connect();
    // Marks the app as unconnected although the simulator is running, so a frame sent by mistake
    // would still be recorded.
    app_->m_connectKind = kConnectNone;
    CTestImageDlg dlg;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        Click(d, IDC_TEST_SET_WINDOW);
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(Frames().empty());
    // The whole list is compared, so a reconnect question on top of this text would fail the test.
    EXPECT_EQ(std::vector<CString>{Text(346)}, BoxTexts());
}

} // namespace
} // namespace scene_test
