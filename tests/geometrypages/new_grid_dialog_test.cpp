// The new grid dialog: the proposed name, the display modes, the custom
// resolution's filter and what OK accepts.

#include <gtest/gtest.h>

#include <fstream>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "core/Utilities.h"
#include "framework/Encoding.h"
#include "geometrypages/NewGridDlg.h"
#include "resources/geometry_ids.h"

namespace {

// Drives the new grid dialog as a user would, inside an app that the fixture starts before each
// test and closes after it. Two grid files are written to a temporary folder first, and that
// folder's path is handed to the dialog. The tests then show the dialog modeless, type into its
// controls and press OK by message. They judge it by the control texts, the public size, name and
// row members, and the message boxes the harness records. Presets and proposed resolutions are set
// before the dialog is shown.
constexpr const wchar_t* kFormatMessage = L"Please specify resolution in format: [0-9]x[0-9].";

class NewGridDialog : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        OpenApp(link_test::ShortTcpTimings());
        // Numbers 1 and 2 are taken before Open(), so the first free name is grid03.txt.
        for (const wchar_t* name : {L"grid01.txt", L"grid02.txt"})
            std::ofstream(JoinPath(folder_.Path(), name).GetString()) << "0\n";
    }

    void TearDown() override
    {
        // The window goes before the app closes. A test that never called Open() has no window,
        // and DestroyWindow then does nothing.
        dialog_.DestroyWindow();
        CloseApp();
    }

    void Open() { ASSERT_TRUE(ui_test::ShowModeless(dialog_, IDD_NEW_GRID)); }

    CString Text(int id)
    {
        CString text;
        dialog_.GetDlgItemText(id, text);
        return text;
    }

    // The text set as typing does, with its change notification.
    void Type(int id, const wchar_t* text) { dialog_.SetDlgItemText(id, text); }

    // OK; true when the dialog ended.
    bool PressOk()
    {
        // SendMessage returns only after the OK handler has run, so its boxes and member values
        // can be checked at once.
        dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                            reinterpret_cast<LPARAM>(dialog_.GetDlgItem(IDOK)->GetSafeHwnd()));
        // MFC clears the continue-modal flag when a dialog ends its modal loop, so this tells an
        // accepted OK from a refused one without DoModal.
        return !dialog_.ContinueModal();
    }

    // Must stay declared before dialog_, whose initializer reads the folder's path; members are
    // built in declaration order.
    test_support::TempFolder folder_;
    CNewGridDlg dialog_{folder_.Path()};
};

TEST_F(NewGridDialog, ProposesTheFirstFreeNumberAndListsLargeModesOnly)
{
    Open();
    EXPECT_EQ(Text(IDC_NEW_GRID_NAME), CString(L"grid03.txt"));
    EXPECT_EQ(Text(IDC_NEW_GRID_ROWS), CString(L"17"));
    EXPECT_EQ(dialog_.IsDlgButtonChecked(IDC_NEW_GRID_DEFAULT), static_cast<UINT>(BST_CHECKED));
    auto* list = static_cast<CListBox*>(dialog_.GetDlgItem(IDC_NEW_GRID_OUTPUT));
    auto* combo = static_cast<CComboBox*>(dialog_.GetDlgItem(IDC_NEW_GRID_INPUT));
    const int count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
    // Stops here on an empty list, as the loop below would then check nothing and pass.
    ASSERT_GT(count, 0);
    EXPECT_EQ(combo->GetCount(), count);
    // GetCurSel gives -1 when nothing is selected, so this asks for a preselected mode.
    EXPECT_GE(list->GetCurSel(), 0);
    for (int i = 0; i < count; ++i) {
        CString entry;
        list->GetText(i, entry);
        int width = 0;
        int height = 0;
        ASSERT_TRUE(ParseResolution(entry, width, height)) << Encoding::ToUtf8(entry).GetString();
        EXPECT_GE(width, 640);
        EXPECT_GE(height, 480);
    }
}

TEST_F(NewGridDialog, PresetSizesAreProposedAndTaken)
{
    // An odd size no desktop offers, so the input box holds it as text.
    dialog_.m_inputWidth = dialog_.m_outputWidth = 1283;
    dialog_.m_inputHeight = dialog_.m_outputHeight = 719;
    Open();
    EXPECT_EQ(dialog_.IsDlgButtonChecked(IDC_NEW_GRID_CUSTOM), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Text(IDC_NEW_GRID_CUSTOM_SIZE), CString(L"1283x719"));
    EXPECT_EQ(Text(IDC_NEW_GRID_INPUT), CString(L"1283x719"));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dialog_.m_inputWidth, 1283);
    EXPECT_EQ(dialog_.m_inputHeight, 719);
    EXPECT_EQ(dialog_.m_outputWidth, 1283);
    EXPECT_EQ(dialog_.m_outputHeight, 719);
}

TEST_F(NewGridDialog, TheSelectedOutputsResolutionIsProposed)
{
    __st_timing__& timing = app_->m_deviceState.outputChannels[3].outputTiming;
    timing.m_Hactive = 1920;
    timing.m_Vactive = 1080;
    dialog_.ProposeChannelResolution(3);
    EXPECT_EQ(dialog_.m_inputWidth, 1920);
    EXPECT_EQ(dialog_.m_inputHeight, 1080);
    EXPECT_EQ(dialog_.m_outputWidth, 1920);
    EXPECT_EQ(dialog_.m_outputHeight, 1080);

    // No output, or one without a resolution: the dialog's own choice.
    CNewGridDlg unknown(folder_.Path());
    // -1 stands for no selected output; channel 4 is an output whose timing this test leaves
    // unset. Both must leave the sizes at 0.
    for (int channel : {-1, 4}) {
        unknown.ProposeChannelResolution(channel);
        EXPECT_EQ(unknown.m_inputWidth, 0);
        EXPECT_EQ(unknown.m_outputHeight, 0);
    }
}

TEST_F(NewGridDialog, CustomResolutionKeepsOnlyValidCharacters)
{
    Open();
    Type(IDC_NEW_GRID_CUSTOM_SIZE, L"1920x1080");
    EXPECT_TRUE(BoxTexts().empty());
    Type(IDC_NEW_GRID_CUSTOM_SIZE, L"1920*");
    EXPECT_EQ(Text(IDC_NEW_GRID_CUSTOM_SIZE), CString(L"1920"));
    // Exactly one box: putting the filtered text back into the control must not raise a second
    // one.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], CString(kFormatMessage));
}

TEST_F(NewGridDialog, OkAcceptsOnlyWholeValues)
{
    struct Case {
        const char* name;
        const wchar_t* rows;
        const wchar_t* fileName;
        const wchar_t* custom; // null: the default list
        bool ends;
        const wchar_t* shownName;
    };
    // shownName shows how far OK got. Refused rows leave "a" as typed, while a refused size
    // already shows "a.txt", so the rows are checked before the extension is added and the size
    // after it. "PLAIN.TXT" keeps its extension, which is therefore matched without regard to
    // case.
    const Case cases[] = {
        {"rows 1", L"1", L"a", L"1920x1080", false, L"a"},
        {"rows 18", L"18", L"a", L"1920x1080", false, L"a"},
        {"rows 1025", L"1025", L"a", L"1920x1080", false, L"a"},
        {"width alone", L"33", L"a", L"1920", false, L"a.txt"},
        {"zero height", L"33", L"a", L"1920x0", false, L"a.txt"},
        {"a folder in the name", L"33", L"..\\a.txt", L"1920x1080", false, L"..\\a.txt"},
        {"default list", L"65", L"PLAIN.TXT", nullptr, true, L"PLAIN.TXT"},
        {"bare name", L"33", L"mine", L"1920x1080", true, L"mine.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        // A fresh window for each case, so no text or check mark carries over from the one before.
        dialog_.DestroyWindow();
        Open();
        Type(IDC_NEW_GRID_ROWS, c.rows);
        Type(IDC_NEW_GRID_NAME, c.fileName);
        if (c.custom) {
            // CheckDlgButton changes one button only and leaves the rest of its group alone, so
            // both are set.
            dialog_.CheckDlgButton(IDC_NEW_GRID_DEFAULT, BST_UNCHECKED);
            dialog_.CheckDlgButton(IDC_NEW_GRID_CUSTOM, BST_CHECKED);
            Type(IDC_NEW_GRID_CUSTOM_SIZE, c.custom);
        }
        EXPECT_EQ(PressOk(), c.ends);
        EXPECT_EQ(Text(IDC_NEW_GRID_NAME), CString(c.shownName));
        EXPECT_EQ(BoxTexts().size(), c.ends ? 0u : 1u);
        if (c.ends) {
            EXPECT_EQ(dialog_.m_name, CString(c.shownName));
            EXPECT_EQ(dialog_.m_rows, static_cast<int>(std::wcstol(c.rows, nullptr, 10)));
            // The default list depends on the desktop's modes, so only a positive size can be
            // expected here.
            EXPECT_GT(dialog_.m_inputWidth, 0);
            EXPECT_GT(dialog_.m_outputHeight, 0);
            if (c.custom) {
                EXPECT_EQ(dialog_.m_outputWidth, 1920);
                EXPECT_EQ(dialog_.m_outputHeight, 1080);
            }
        }
    }
}

} // namespace
