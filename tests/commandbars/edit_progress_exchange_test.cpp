// The edit and progress controls' persisted values, through an INI
// section in the test's folder.

#include <gtest/gtest.h>

#include <functional>

#include "TempFolder.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlProgress.h"
#include "toolkit/foundation/PropExchangeIniFile.h"

namespace {

// Store and Load each open their own exchange object on the same file and section, so a value gets
// from one control to another only through the file.
class ControlExchangeTest : public testing::Test {
protected:
    void Store(CKTKControl& control)
    {
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Control");
        px.SetFileName(IniPath());
        control.DoPropExchange(&px);
    }
    void Load(CKTKControl& control, DWORD dwSchema = 38)
    {
        CKTKPropExchangeIniFile px(TRUE, nullptr, L"Control");
        px.SetFileName(IniPath());
        // Set before the exchange runs, because the control decides by this number which values to
        // read. It stands for the version that wrote the data.
        px.m_dwSchema = dwSchema;
        control.DoPropExchange(&px);
    }
    CString IniPath() const { return m_folder.Path() + L"\\controls.ini"; }

    test_support::TempFolder m_folder;
};


TEST_F(ControlExchangeTest, EditValuesComeBackFromTheirSchema)
{
    // Each value checked below differs from what the schema 5 row expects, so a value that was
    // skipped cannot pass for one that was loaded.
    CKTKControlEdit source;
    source.SetHasLabel(TRUE);
    source.SetWidth(140);
    source.SetReadOnly(TRUE);
    source.SetEditHint(L"hint");
    source.SetEditStyle(ES_NUMBER);
    source.ShowSpinButtons(TRUE);
    source.SetTextLimit(12);
    source.SetEditIconId(5);
    source.SetBuddyButtonId(7);
    Store(source);

    struct Case {
        DWORD dwSchema;
        BOOL bLabel, bReadOnly, bHint, bStyle, bSpin, bLimit, bIcon, bBuddy;
    } cases[] = {
        {38, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE},
        {37, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, FALSE},
        {18, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE},
        {8, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
        {5, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
    };
    // The file holds the full set throughout and only the schema changes. At 18 the hint and
    // ES_NUMBER come back but the text limit reads 0; at 8 the hint is empty as well, while the
    // label and read-only flags remain.
    for (const Case& c : cases) {
        CKTKControlEdit edit;
        Load(edit, c.dwSchema);
        EXPECT_EQ(edit.GetHasLabel(), c.bLabel) << c.dwSchema;
        EXPECT_EQ(edit.GetReadOnly(), c.bReadOnly) << c.dwSchema;
        EXPECT_EQ(edit.GetEditHint(), c.bHint ? L"hint" : L"") << c.dwSchema;
        EXPECT_EQ(edit.GetEditStyle(), c.bStyle ? static_cast<DWORD>(ES_NUMBER) : 0u) << c.dwSchema;
        EXPECT_EQ(edit.IsSpinButtonsVisible(), c.bSpin) << c.dwSchema;
        EXPECT_EQ(edit.GetTextLimit(), c.bLimit ? 12 : 0) << c.dwSchema;
        EXPECT_EQ(edit.GetEditIconId(), c.bIcon ? 5 : 0) << c.dwSchema;
        EXPECT_EQ(edit.GetBuddyButtonId(), c.bBuddy ? 7 : 0) << c.dwSchema;
    }
}

TEST_F(ControlExchangeTest, ProgressKeepsRangeAndPositionAndDefaultsWithoutThem)
{
    CKTKControlProgress source;
    source.SetRange(10, 60);
    source.SetPos(25);
    Store(source);
    CKTKControlProgress loaded;
    Load(loaded);
    int nMin = 0;
    int nMax = 0;
    loaded.GetRange(nMin, nMax);
    EXPECT_EQ(nMin, 10);
    EXPECT_EQ(nMax, 60);
    EXPECT_EQ(loaded.GetPos(), 25);

    ::DeleteFileW(IniPath());
    CKTKControlProgress empty;
    // A range unlike the default shows that loading without a file sets 0 to 100, and does not
    // just leave the members as they were.
    empty.SetRange(1, 2);
    Load(empty);
    empty.GetRange(nMin, nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 100);
    EXPECT_EQ(empty.GetPos(), 0);
}

TEST_F(ControlExchangeTest, ALoadedProgressPositionOutsideItsRangeIsMovedIntoIt)
{
    const struct {
        const char* name;
        const wchar_t* pszMin;
        const wchar_t* pszMax;
        const wchar_t* pszPos;
        int nPos;
    } cases[] = {
        {"above", L"0", L"50", L"80", 50},
        {"below", L"10", L"50", L"-3", 10},
        {"inside", L"10", L"50", L"30", 30},
    };
    // The keys go straight into the section that Load reads, past the control's own setters, so a
    // position outside the range can get in. All three are rewritten for each case: 80 in 0 to 50
    // loads as 50, and -3 in 10 to 50 loads as 10.
    for (const auto& c : cases) {
        ::WritePrivateProfileStringW(L"Control", L"Min", c.pszMin, IniPath());
        ::WritePrivateProfileStringW(L"Control", L"Max", c.pszMax, IniPath());
        ::WritePrivateProfileStringW(L"Control", L"Pos", c.pszPos, IniPath());
        CKTKControlProgress loaded;
        Load(loaded);
        EXPECT_EQ(loaded.GetPos(), c.nPos) << c.name;
    }
}

} // namespace
