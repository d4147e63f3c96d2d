// The window properties dialog and the port renaming dialogs, run modally on
// the virtual display.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "resources/wall_ids.h"
#include "wall/DialogWndPro.h"
#include "wall/RenamePortDlg.h"

namespace {

// Runs each dialog modally with a callback that reads the controls, types into them and presses a
// button while the window is up, then looks at the dialog object once the run is over. That keeps
// apart what is shown and what is handed back. Texts come back as typed, and a cancelled run
// leaves the earlier values alone.
CString ItemText(CDialog& dlg, int id)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

TEST(WindowPropertiesDialogTest, ShowsItsFiveTextsAndReturnsThePlaceAsTyped)
{
    CDialogWndPro dlg;
    dlg.SetValues(L"Signal Source[2]", L"10", L"20", L"300", L"200");
    std::vector<CString> shown;
    const INT_PTR result = ui_test::RunModal(dlg, [&](CDialog& d) {
        for (int id : {IDC_WNDPRO_NAME, IDC_WNDPRO_X, IDC_WNDPRO_Y, IDC_WNDPRO_W, IDC_WNDPRO_H})
            shown.push_back(ItemText(d, id));
        // Not a number on purpose: the dialog passes the text on and does not check it.
        d.SetDlgItemText(IDC_WNDPRO_X, L"abc");
        d.SetDlgItemText(IDC_WNDPRO_H, L"150");
        // The name is shown but is not among the four values that GetValues returns.
        d.SetDlgItemText(IDC_WNDPRO_NAME, L"ignored");
        // Built as a button's own click message would be: id and BN_CLICKED in one parameter, the
        // button's handle in the other.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WNDPRO_APPLY, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_WNDPRO_APPLY)->GetSafeHwnd()));
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<CString>{L"Signal Source[2]", L"10", L"20", L"300", L"200"}), shown);
    CString x, y, w, h;
    dlg.GetValues(x, y, w, h);
    // X and H are the typed texts, Y and W the ones set before the run.
    EXPECT_EQ((std::vector<CString>{L"abc", L"20", L"300", L"150"}), (std::vector<CString>{x, y, w, h}));
}

TEST(WindowPropertiesDialogTest, ClosingOtherwiseCancels)
{
    CDialogWndPro dlg;
    dlg.SetValues(L"n", L"1", L"2", L"3", L"4");
    const INT_PTR result = ui_test::RunModal(dlg, [](CDialog& d) {
        // Typed before the cancel, so the old "1" below shows that the edit was not taken over.
        d.SetDlgItemText(IDC_WNDPRO_X, L"99");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    CString x, y, w, h;
    dlg.GetValues(x, y, w, h);
    EXPECT_EQ(CString(L"1"), x);
}

TEST(WindowPropertiesDialogTest, SetFieldTextsChangesOnlyTheFiveEdits)
{
    CDialogWndPro dlg;
    dlg.SetValues(L"a", L"1", L"2", L"3", L"4");
    ui_test::RunModal(dlg, [](CDialog& d) {
        // The cast holds because the callback gets the very dialog passed to RunModal.
        static_cast<CDialogWndPro&>(d).SetFieldTexts(L"b", L"5", L"6", L"7", L"8");
        EXPECT_EQ(CString(L"b"), ItemText(d, IDC_WNDPRO_NAME));
        EXPECT_EQ(CString(L"8"), ItemText(d, IDC_WNDPRO_H));
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    CString x, y, w, h;
    dlg.GetValues(x, y, w, h);
    EXPECT_EQ(CString(L"1"), x) << "the members stay as they were";
}

// Both rename dialogs: the current name in the edit, the edit's text as the new
// name after OK, nothing after Cancel.
template <typename Dialog>
void CheckRename()
{
    struct Case {
        const wchar_t* typed; // null: left as shown
        UINT button;
        CString expected;
    };
    // OK takes the text as it is, empty or with its outer spaces; after Cancel the new name is
    // empty and not "other".
    const Case cases[] = {
        {nullptr, IDOK, L"Input 1"},
        {L"", IDOK, L""},
        {L"  new name ", IDOK, L"  new name "},
        {L"other", IDCANCEL, L""},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so no name is left from the one before.
        Dialog dlg;
        dlg.m_currentName = L"Input 1";
        CString shown;
        const INT_PTR result = ui_test::RunModal(dlg, [&](CDialog& d) {
            shown = ItemText(d, IDC_RENAME_NAME);
            if (c.typed)
                d.SetDlgItemText(IDC_RENAME_NAME, c.typed);
            d.SendMessage(WM_COMMAND, c.button);
        });
        EXPECT_EQ(static_cast<INT_PTR>(c.button), result);
        EXPECT_EQ(CString(L"Input 1"), shown);
        EXPECT_EQ(c.expected, dlg.m_newName);
    }
}

TEST(RenamePortDialogTest, BothDialogsReturnTheNameAsTyped)
{
    CheckRename<CRenameInputDlg>();
    CheckRename<CRenameOutputDlg>();
    // A dialog that nobody has set up stands for port 1.
    EXPECT_EQ(1, CRenameOutputDlg().m_portId);
}

} // namespace
