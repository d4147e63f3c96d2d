// The version box opened from the launcher strip.
#include <gtest/gtest.h>

#include <windows.h>

#include "TempFolder.h"
#include "connection/AboutDlg.h"
#include "main_window_world.h"
#include "resources/mainwin_ids.h"

namespace connection_test {
namespace {

TEST(AboutBox, ShowsTheVersionWithItsHiddenButtonNeverUsable)
{
    CAboutDlg about;
    // Starts false so that a callback that never ran fails the test.
    bool hidden = false;
    wchar_t caption[64] = {};
    wchar_t product[64] = {};
    // The callback runs while the box is open and must end the dialog, or RunModal would not
    // return.
    ui_test::RunModal(about, [&](CDialog& dlg) {
        // The style bit is read instead of IsWindowVisible, which would also report a visible
        // button as hidden whenever its parent is not shown.
        hidden = !(::GetWindowLongW(::GetDlgItem(dlg, IDC_ABOUT_HIDDEN), GWL_STYLE) & WS_VISIBLE);
        ::GetWindowTextW(dlg, caption, 64);
        ::GetDlgItemTextW(dlg, IDC_ABOUT_PRODUCT, product, 64);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(hidden);
    EXPECT_STREQ(L"Version information", caption);
    EXPECT_STREQ(L"Fusion control software V2.2.5", product);
}

// The edit the box keeps has nothing to show: no empty frame between the
// maker's line and the buttons.
TEST(AboutBox, ShowsNoEmptyFrame)
{
    CAboutDlg about;
    bool editShown = true;
    CRect maker;
    CRect button;
    ui_test::RunModal(about, [&](CDialog& dlg) {
        editShown = ::IsWindowVisible(::GetDlgItem(dlg, IDC_ABOUT_EDIT)) != FALSE;
        ::GetWindowRect(::GetDlgItem(dlg, IDC_ABOUT_MAKER), &maker);
        ::GetWindowRect(::GetDlgItem(dlg, IDOK), &button);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(editShown);
    EXPECT_LT(button.top - maker.bottom, maker.Height() * 2) << "a gap where the edit was";
}

TEST(AboutBox, SaysSoWhenThereIsNoUpdateLog)
{
    test_support::TempFolder folder;
    // The program folder is pointed at a fresh, empty folder, so there is no updatelog.txt to
    // open.
    test_support::ProgramFolderScope programFolder(folder.Path());
    // Set up before the click, so the message is recorded instead of waiting for an answer.
    ui_test::MessageBoxRecorder boxes;
    CAboutDlg about;
    ui_test::RunModal(about, [&](CDialog& dlg) {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT_UPDATE_LOG, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(dlg, IDC_ABOUT_UPDATE_LOG)));
        dlg.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(1u, boxes.Requests().size());
    // Find returns -1 when the text is missing; the file's name and the reason are looked for
    // separately, leaving the rest of the wording free.
    EXPECT_NE(-1, boxes.Requests()[0].text.Find(L"updatelog.txt"));
    EXPECT_NE(-1, boxes.Requests()[0].text.Find(L"was not found"));
}

} // namespace
} // namespace connection_test
