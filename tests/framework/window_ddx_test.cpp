// Dialog data exchange on a real dialog: parsing and showing values,
// stopping at the first bad field, range checks and the notification
// lockout while controls are written.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <new>
#include <string>

#include "UiTestSupport.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "tests/framework/window_test_resources.h"

namespace {

// A modeless fields dialog whose exchange each test supplies.
class ExchangeDialog : public CDialog {
public:
    // The exchange of the current test. It usually captures that test's locals by reference, so it
    // must not be called once the test has ended; SetUp clears it before the next one.
    std::function<void(CDataExchange*)> m_exchange;
    // Counts EN_CHANGE from the first field. Writing to that field in SetUp can raise it too, so
    // tests that use the count set it to 0 first.
    int m_changes = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // No exchange is set while the dialog is being created or between tests, and calling an
        // empty std::function would throw.
        if (m_exchange)
            m_exchange(pDX);
    }
    afx_msg void OnFirstChanged() { ++m_changes; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ExchangeDialog, CDialog)
    ON_EN_CHANGE(IDC_WT_FIELD1, &ExchangeDialog::OnFirstChanged)
END_MESSAGE_MAP()

// One dialog serves every test of the file (hiding an active window is
// slow under Wine without a window manager); each test brings its own
// exchange.
ExchangeDialog* g_sharedDialog = nullptr;

// Creates the dialog on first use and returns the same one afterwards. The outcome of showing it
// isn't returned; SetUp notices a failure by the missing window handle.
ExchangeDialog& SharedDialog()
{
    if (!g_sharedDialog) {
        g_sharedDialog = new ExchangeDialog;
        ui_test::ShowModeless(*g_sharedDialog, IDD_WT_FIELDS);
    }
    return *g_sharedDialog;
}

// Destroys the shared dialog after the last test, while the thread's window
// state still exists.
class SharedDialogCleanup : public testing::Environment {
public:
    void TearDown() override
    {
        if (g_sharedDialog) {
            // The window goes first, while its C++ object still exists to receive the last
            // messages. The null pointer then marks the dialog as gone.
            g_sharedDialog->DestroyWindow();
            delete g_sharedDialog;
            g_sharedDialog = nullptr;
        }
    }
};

// The variable exists so that its initialiser registers the cleanup before main runs the tests.
// GoogleTest takes ownership of the environment object, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const g_cleanup = testing::AddGlobalTestEnvironment(new SharedDialogCleanup);

class DataExchange : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test works on a
        // dialog without a window.
        ASSERT_NE(m_dlg.m_hWnd, nullptr);
        // Cleared before the fields are touched, because the old function may still refer to
        // variables of a finished test.
        m_dlg.m_exchange = nullptr;
        for (int id : {IDC_WT_FIELD1, IDC_WT_FIELD2, IDC_WT_FIELD3})
            m_dlg.SetDlgItemText(id, L"");
    }

    CString Text(int id)
    {
        CString text;
        m_dlg.GetDlgItemText(id, text);
        return text;
    }

    // Bound when the fixture is constructed, so the dialog already exists when SetUp runs.
    ExchangeDialog& m_dlg = SharedDialog();
};

TEST_F(DataExchange, BadSecondFieldStopsTheReadAndLeavesTheThirdUnread)
{
    int first = 0;
    double second = 1.0;
    CString third = L"untouched";
    // The order of the calls is the order of the exchange. The failure in the second field leaves
    // the function by an exception, so the third call isn't reached.
    m_dlg.m_exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_WT_FIELD1, first);
        DDX_Text(pDX, IDC_WT_FIELD2, second);
        DDX_Text(pDX, IDC_WT_FIELD3, third);
    };
    m_dlg.SetDlgItemText(IDC_WT_FIELD1, L"12");
    m_dlg.SetDlgItemText(IDC_WT_FIELD2, L"abc");
    m_dlg.SetDlgItemText(IDC_WT_FIELD3, L"xyz");
    ui_test::MessageBoxRecorder boxes;

    EXPECT_FALSE(m_dlg.UpdateData(TRUE));

    // Values read before the failure stay changed; there is no rollback. The failing field and
    // those after it keep their old values.
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 1.0);
    EXPECT_EQ(third, L"untouched");
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, L"Please enter a number.");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dlg, IDC_WT_FIELD2));
    // Starts at a value that differs from the expected 0, so a message that wrote nothing would be
    // noticed.
    DWORD selStart = 99;
    DWORD selEnd = 0;
    ::SendMessageW(::GetDlgItem(m_dlg, IDC_WT_FIELD2), EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                   reinterpret_cast<LPARAM>(&selEnd));
    EXPECT_EQ(selStart, 0u);
    // A selection from 0 to 3 covers the whole of "abc", so the user can type over the bad entry
    // at once.
    EXPECT_EQ(selEnd, 3u);
}

struct ParseCase {
    const wchar_t* text;
    bool accepted;
    // Wide enough for the limits of both int and UINT, so the signed and unsigned suites can share
    // this struct. It means nothing when accepted is false.
    long long value;
};

// Makes a test name from the input, since GoogleTest allows just letters, digits and underscores
// there. For example " -7\t" becomes "__7_", and the empty text, which would give an empty name,
// becomes "empty". Inputs in one suite must not map to the same name.
std::string CaseName(const wchar_t* text)
{
    std::string name;
    for (const wchar_t* p = text; *p; ++p)
        name += std::isalnum(*p) ? static_cast<char>(*p) : '_';
    return name.empty() ? "empty" : name;
}

class IntegerField : public DataExchange, public testing::WithParamInterface<ParseCase> {};

TEST_P(IntegerField, ParsesWholeDecimalIntegers)
{
    // No accepted case yields -99, so the value shows whether a refused text left the variable
    // alone.
    int value = -99;
    m_dlg.m_exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_WT_FIELD1, value); };
    m_dlg.SetDlgItemText(IDC_WT_FIELD1, GetParam().text);
    ui_test::MessageBoxRecorder boxes;
    EXPECT_EQ(m_dlg.UpdateData(TRUE), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_EQ(value, GetParam().value);
        EXPECT_TRUE(boxes.Requests().empty());
    } else {
        EXPECT_EQ(value, -99);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, L"Please enter an integer.");
    }
}

// The int limits 2147483647 and -2147483648 pass, and 2147483648, one above, is refused instead of
// wrapping. Blanks and a tab around the number are allowed, blanks inside it are not. "-0" and the
// empty text are refused.
INSTANTIATE_TEST_SUITE_P(Ddx, IntegerField, testing::Values(
    ParseCase{L"42", true, 42}, ParseCase{L" -7\t", true, -7}, ParseCase{L"+5", true, 5},
    ParseCase{L"0", true, 0}, ParseCase{L"2147483647", true, 2147483647LL},
    ParseCase{L"-2147483648", true, -2147483648LL}, ParseCase{L"", false, 0}, ParseCase{L"-0", false, 0},
    ParseCase{L"12a", false, 0}, ParseCase{L"1 2", false, 0}, ParseCase{L"2147483648", false, 0},
    ParseCase{L"99999999999", false, 0}),
    [](const testing::TestParamInfo<ParseCase>& info) { return CaseName(info.param.text); });

class UnsignedField : public DataExchange, public testing::WithParamInterface<ParseCase> {};

// Uses the same parse cases for UINT, where the upper limit is 4294967295 and any minus sign is an
// error with its own message text.
TEST_P(UnsignedField, RefusesSignsAndOverflow)
{
    UINT value = 99;
    m_dlg.m_exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_WT_FIELD1, value); };
    m_dlg.SetDlgItemText(IDC_WT_FIELD1, GetParam().text);
    ui_test::MessageBoxRecorder boxes;
    EXPECT_EQ(m_dlg.UpdateData(TRUE), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_EQ(value, static_cast<UINT>(GetParam().value));
    } else {
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, L"Please enter a positive integer.");
    }
}

// 4294967295 is the largest 32-bit value and passes; 4294967296 would wrap to 0 and must be
// refused. "-1" must not turn into the largest value.
INSTANTIATE_TEST_SUITE_P(Ddx, UnsignedField, testing::Values(
    ParseCase{L"4294967295", true, 4294967295LL}, ParseCase{L"7", true, 7}, ParseCase{L"-1", false, 0},
    ParseCase{L"4294967296", false, 0}),
    [](const testing::TestParamInfo<ParseCase>& info) { return CaseName(info.param.text); });

// Like ParseCase but with a double as the expected value; the double and float suites share it.
struct RealCase {
    const wchar_t* text;
    bool accepted;
    double value;
};

class RealField : public DataExchange, public testing::WithParamInterface<RealCase> {};

TEST_P(RealField, ParsesWholeNumbers)
{
    // Again a value that no accepted case produces, so a refused text can be shown to change
    // nothing.
    double value = -99.0;
    m_dlg.m_exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_WT_FIELD1, value); };
    m_dlg.SetDlgItemText(IDC_WT_FIELD1, GetParam().text);
    ui_test::MessageBoxRecorder boxes;
    EXPECT_EQ(m_dlg.UpdateData(TRUE), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_DOUBLE_EQ(value, GetParam().value);
    } else {
        EXPECT_EQ(value, -99.0);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, L"Please enter a number.");
    }
}

// "1e999" is beyond the range of a double and is refused rather than read as infinity. The words
// "inf", "-infinity" and "nan" are refused too, although the C library's own conversion would
// accept them. "1.5x" shows that the whole text has to be a number.
INSTANTIATE_TEST_SUITE_P(Ddx, RealField, testing::Values(
    RealCase{L"1.5", true, 1.5}, RealCase{L" -2e3 ", true, -2000.0}, RealCase{L".25", true, 0.25},
    RealCase{L"0", true, 0.0}, RealCase{L"12.345", true, 12.345}, RealCase{L"", false, 0},
    RealCase{L"abc", false, 0}, RealCase{L"1.5x", false, 0}, RealCase{L"2.5", true, 2.5},
    RealCase{L"-0", false, 0}, RealCase{L"1e999", false, 0}, RealCase{L"-1e999", false, 0},
    RealCase{L"inf", false, 0}, RealCase{L"-infinity", false, 0}, RealCase{L"nan", false, 0}),
    [](const testing::TestParamInfo<RealCase>& info) { return CaseName(info.param.text); });

class FloatField : public DataExchange, public testing::WithParamInterface<RealCase> {};

// The text may be a valid double and still be refused, because the target variable is a float.
TEST_P(FloatField, RefusesWhatAFloatCannotHold)
{
    float value = -99.0f;
    m_dlg.m_exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_WT_FIELD1, value); };
    m_dlg.SetDlgItemText(IDC_WT_FIELD1, GetParam().text);
    ui_test::MessageBoxRecorder boxes;
    EXPECT_EQ(m_dlg.UpdateData(TRUE), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_FLOAT_EQ(value, static_cast<float>(GetParam().value));
    } else {
        EXPECT_EQ(value, -99.0f);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, L"Please enter a number.");
    }
}

// The largest float is about 3.4e38, so "-3e38" fits, while "1e39" and "-1e39" don't, though a
// double holds both.
INSTANTIATE_TEST_SUITE_P(Ddx, FloatField, testing::Values(
    RealCase{L"2.5", true, 2.5}, RealCase{L"-3e38", true, -3e38}, RealCase{L"1e39", false, 0},
    RealCase{L"-1e39", false, 0}, RealCase{L"inf", false, 0}),
    [](const testing::TestParamInfo<RealCase>& info) { return CaseName(info.param.text); });

struct ShowCase {
    double value;
    const wchar_t* shown;
};

class RealShown : public DataExchange, public testing::WithParamInterface<ShowCase> {};

TEST_P(RealShown, WithFifteenSignificantDigits)
{
    double value = GetParam().value;
    m_dlg.m_exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_WT_FIELD1, value); };
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(IDC_WT_FIELD1), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Ddx, RealShown, testing::Values(
    ShowCase{0.1, L"0.1"}, ShowCase{1.0 / 3.0, L"0.333333333333333"}, ShowCase{12.345, L"12.345"},
    ShowCase{-0.5, L"-0.5"}, ShowCase{1e20, L"1e+20"}, ShowCase{100.0, L"100"}));

TEST_F(DataExchange, RangeCheckFailsOnlyWhenReading)
{
    int value = 50;
    double factor = 3.0;
    m_dlg.m_exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_WT_FIELD1, value);
        // The check takes no control id; it blames the control exchanged just before it. It must
        // therefore follow the DDX call for the same value, or the focus would land on the wrong
        // field.
        DDV_MinMaxInt(pDX, value, 1, 10);
        DDX_Text(pDX, IDC_WT_FIELD2, factor);
        DDV_MinMaxDouble(pDX, factor, 0.5, 2.5);
    };
    ui_test::MessageBoxRecorder boxes;
    // Writing shows 50 although the range is 1 to 10, because range checks don't apply in that
    // direction.
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(IDC_WT_FIELD1), L"50");
    EXPECT_TRUE(boxes.Requests().empty());

    EXPECT_FALSE(m_dlg.UpdateData(TRUE));
    // Both fields are out of range now, 50 and 3, but the first failure ends the read, so there is
    // one message.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, L"Please enter an integer between 1 and 10.");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dlg, IDC_WT_FIELD1));

    // 10 is the upper limit itself and passes, so the read now gets as far as the second field,
    // whose 3 is above 2.5.
    m_dlg.SetDlgItemText(IDC_WT_FIELD1, L"10");
    EXPECT_FALSE(m_dlg.UpdateData(TRUE));
    ASSERT_EQ(boxes.Requests().size(), 2u);
    EXPECT_EQ(boxes.Requests()[1].text, L"Please enter a number between 0.5 and 2.5.");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dlg, IDC_WT_FIELD2));

    m_dlg.SetDlgItemText(IDC_WT_FIELD2, L"2.5");
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(value, 10);
    EXPECT_EQ(factor, 2.5);
}

TEST_F(DataExchange, ChoiceControlsRoundTrip)
{
    HWND combo = ::GetDlgItem(m_dlg, IDC_WT_COMBO);
    HWND list = ::GetDlgItem(m_dlg, IDC_WT_LIST);
    // The lists need their entries before the exchange, because selecting an index that doesn't
    // exist would fail.
    for (const wchar_t* item : {L"a", L"b", L"c"}) {
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    ::SendMessageW(::GetDlgItem(m_dlg, IDC_WT_SLIDER), TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    int comboIndex = 2;
    int radio = 1;
    int check = BST_CHECKED;
    int listIndex = 0;
    int slider = 40;
    m_dlg.m_exchange = [&](CDataExchange* pDX) {
        DDX_CBIndex(pDX, IDC_WT_COMBO, comboIndex);
        // Takes the first button of the group and exchanges a position counted from 0, so radio =
        // 1 means IDC_WT_RADIO2.
        DDX_Radio(pDX, IDC_WT_RADIO1, radio);
        DDX_Check(pDX, IDC_WT_CHECK, check);
        DDX_LBIndex(pDX, IDC_WT_LIST, listIndex);
        DDX_Slider(pDX, IDC_WT_SLIDER, slider);
    };
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_WT_RADIO1), 0u);
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_WT_RADIO2), 1u);
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_WT_CHECK), 1u);
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(::GetDlgItem(m_dlg, IDC_WT_SLIDER), TBM_GETPOS, 0, 0), 40);

    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    // The third button is position 2, which the read below must return.
    m_dlg.CheckRadioButton(IDC_WT_RADIO1, IDC_WT_RADIO3, IDC_WT_RADIO3);
    m_dlg.CheckDlgButton(IDC_WT_CHECK, BST_UNCHECKED);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageW(::GetDlgItem(m_dlg, IDC_WT_SLIDER), TBM_SETPOS, TRUE, 75);
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(comboIndex, 0);
    EXPECT_EQ(radio, 2);
    EXPECT_EQ(check, BST_UNCHECKED);
    // The selection was cleared with -1, and the read reports that as -1 instead of failing.
    EXPECT_EQ(listIndex, -1);
    EXPECT_EQ(slider, 75);

    // Id 0 matches no button in the range, so this unchecks them and leaves the group with no
    // choice, which reads as -1.
    m_dlg.CheckRadioButton(IDC_WT_RADIO1, IDC_WT_RADIO3, 0);
    ::CheckDlgButton(m_dlg, IDC_WT_RADIO3, BST_UNCHECKED);
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(radio, -1);
}

TEST_F(DataExchange, WritingControlsDoesNotNotifyTheHandlers)
{
    int value = 5;
    m_dlg.m_exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_WT_FIELD1, value); };
    // Set to 0 after SetUp has emptied the field, so changes from that don't count here.
    m_dlg.m_changes = 0;
    value = 6;
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(IDC_WT_FIELD1), L"6");
    EXPECT_EQ(m_dlg.m_changes, 0);
    // The counterpart to the check above: the same kind of change made outside an exchange does
    // reach the handler, so the 0 wasn't due to a handler that doesn't work.
    m_dlg.SetDlgItemText(IDC_WT_FIELD1, L"7");
    EXPECT_EQ(m_dlg.m_changes, 1);
}

TEST_F(DataExchange, ForeignExceptionIsReportedAndNotificationsFlowAgain)
{
    // Throws something that isn't a framework exception, to check that UpdateData catches it,
    // reports it and returns FALSE instead of letting it out.
    m_dlg.m_exchange = [](CDataExchange*) { throw std::bad_alloc(); };
    m_dlg.m_changes = 0;
    ui_test::MessageBoxRecorder boxes;
    EXPECT_FALSE(m_dlg.UpdateData(FALSE));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, L"Out of memory.");
    EXPECT_EQ(boxes.Requests()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    m_dlg.SetDlgItemText(IDC_WT_FIELD1, L"7");
    // The lockout that silences notifications during an exchange has to be lifted on the exception
    // path too. If it stayed on, this change would go uncounted, and so would those in later
    // tests, since the dialog is shared.
    EXPECT_EQ(m_dlg.m_changes, 1);
}

TEST_F(DataExchange, MissingControlFailsTheExchange)
{
    int value = 0;
    // The id belongs to no control of the dialog, so the exchange fails before any text is read.
    m_dlg.m_exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 9999, value); };
    ui_test::MessageBoxRecorder boxes;
    EXPECT_FALSE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

} // namespace
