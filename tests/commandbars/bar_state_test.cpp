// The bars' layout in the application's profile (an INI file in a
// temporary folder): the values each bar writes or leaves out, the summary
// and its bar count, scaling to another screen size, the dock bars' rows,
// the status bar, and a layout saved and loaded again.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "frame_site_fixture.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/BarState.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/StatusBar.h"

namespace bar_state_test {

namespace {

// Handed to the profile read as its default, so an absent key can be told from one stored with an
// empty value.
constexpr LPCWSTR kMissing = L"<missing>";

// An application whose profile is an INI file of a temporary folder.
class IniProfileApp {
public:
    IniProfileApp()
    {
        // The name is replaced by a heap copy from _wcsdup(), so the old one has to go through
        // free(). Both members exist by the time this body runs, which is why FilePath() can
        // already ask m_folder for its path.
        free(const_cast<LPWSTR>(m_app.m_pszProfileName));
        m_app.m_pszProfileName = _wcsdup(FilePath());
    }

    CString FilePath() const { return m_folder.Path() + L"\\profile.ini"; }
    CString Read(LPCWSTR section, LPCWSTR key) const
    {
        // Longer values would be cut to 255 characters and the terminator.
        wchar_t buffer[256];
        ::GetPrivateProfileStringW(section, key, kMissing, buffer, 256, FilePath());
        return buffer;
    }
    void Write(LPCWSTR section, LPCWSTR key, LPCWSTR value) const
    {
        ::WritePrivateProfileStringW(section, key, value, FilePath());
    }
    // A nullptr value picks the string overload above, since nullptr does not convert to int.
    // Write(section, nullptr, nullptr) therefore deletes the whole section.
    void Write(LPCWSTR section, LPCWSTR key, int value) const
    {
        Write(section, key, std::to_wstring(value).c_str());
    }
    bool HasSection(LPCWSTR section) const
    {
        // Sixteen characters are enough for a yes or no: a section that does not fit is cut and
        // still returns 14, while an absent or empty one returns 0.
        wchar_t buffer[16];
        return ::GetPrivateProfileSectionW(section, buffer, 16, FilePath()) > 0;
    }

    CWinApp m_app{L"Bar State App"};

private:
    test_support::TempFolder m_folder;
};

TEST(BarRecord, WritesTheValuesThatDifferFromTheirDefaults)
{
    IniProfileApp profile;
    using Info = CKTKToolBar::CToolBarInfo;
    struct Case {
        const char* name;
        void (*fill)(Info&);
        // Keys that a case does not list are not checked.
        std::map<std::wstring, std::wstring> values; // kMissing: left out
    };
    // A value is left out when it equals what a load assumes for an absent key, which need not be
    // the record's own initial value. A new record is hidden, yet Visible=0 is written and a
    // visible bar writes nothing, so absent means visible. Floating is left out when FALSE and a
    // coordinate when it is -1.
    const Case cases[] = {
        {"Defaults", [](Info&) {},
         {{L"BarID", L"0"}, {L"Visible", L"0"}, {L"Floating", kMissing}, {L"XPos", kMissing}, {L"YPos", kMissing},
          {L"MRUWidth", kMissing}, {L"MRUDockID", L"0"}, {L"MRUDockLeftPos", L"0"}, {L"MRUFloatYPos", L"0"},
          {L"DialogBar", L"0"}, {L"DialogBarDockingClientCx", kMissing}}},
        {"VisibleFloating",
         [](Info& info) {
             info.m_nBarID = 7;
             info.m_bVisible = TRUE;
             info.m_bFloating = TRUE;
             // Each coordinate is judged alone: the -1 is left out while the 30 beside it is
             // written.
             info.m_pointPos = CPoint(-1, 30);
             info.m_nMRUWidth = 150;
             // 0xE81C, which the file holds in decimal as 59420.
             info.m_uMRUDockID = AFX_IDW_DOCKBAR_LEFT;
             info.m_rectMRUDockPos = CRect(1, 2, 3, 4);
             info.m_ptMRUFloatPos = CPoint(5, 6);
         },
         {{L"BarID", L"7"}, {L"Visible", kMissing}, {L"Floating", L"1"}, {L"XPos", kMissing}, {L"YPos", L"30"},
          {L"MRUWidth", L"150"}, {L"MRUDockID", L"59420"}, {L"MRUDockLeftPos", L"1"}, {L"MRUDockTopPos", L"2"},
          {L"MRUDockRightPos", L"3"}, {L"MRUDockBottomPos", L"4"}, {L"MRUFloatXPos", L"5"},
          {L"MRUFloatYPos", L"6"}}},
        {"DialogBar",
         [](Info& info) {
             info.m_bVisible = TRUE;
             // The reverse of the case above: 0 is a real position and is written, only -1 is left
             // out.
             info.m_pointPos = CPoint(0, -1);
             info.m_bDialogBar = TRUE;
             // Only the docking size is set; the 200 by 200 expected for the floating size is the
             // record's initial value.
             info.m_szDialogBarDockingClient = CSize(210, 220);
         },
         {{L"XPos", L"0"}, {L"YPos", kMissing}, {L"DialogBar", L"1"}, {L"DialogBarDockingClientCx", L"210"},
          {L"DialogBarDockingClientCy", L"220"}, {L"DialogBarFloatingClientCx", L"200"},
          {L"DialogBarFloatingClientCy", L"200"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Planted again for each case, because all of them save into the same section.
        profile.Write(L"App-Bar3", L"Stale", L"1");
        Info info;
        c.fill(info);
        EXPECT_TRUE(info.SaveState(L"App", 3));
        EXPECT_STREQ(profile.Read(L"App-Bar3", L"Stale"), kMissing) << "the section is emptied first";
        for (const auto& [key, value] : c.values)
            EXPECT_STREQ(profile.Read(L"App-Bar3", key.c_str()), value.c_str()) << key;

        // Loading into a fresh record shows that the left-out values come back too:
        // VisibleFloating has no Visible key in the file and must still load as TRUE.
        CKTKBarStateInfo holder;
        Info loaded;
        ASSERT_TRUE(loaded.LoadState(L"App", 3, &holder));
        EXPECT_EQ(loaded.m_nBarID, info.m_nBarID);
        EXPECT_EQ(loaded.m_bVisible, info.m_bVisible);
        EXPECT_EQ(loaded.m_bFloating, info.m_bFloating);
        EXPECT_EQ(loaded.m_nMRUWidth, info.m_nMRUWidth);
        EXPECT_EQ(loaded.m_uMRUDockID, info.m_uMRUDockID);
        EXPECT_EQ(loaded.m_rectMRUDockPos, info.m_rectMRUDockPos);
        EXPECT_EQ(loaded.m_szDialogBarDockingClient, info.m_szDialogBarDockingClient);
        EXPECT_EQ(loaded.m_szDialogBarFloatingClient, info.m_szDialogBarFloatingClient);
    }
    // The section of the last case is still in the file, so only the null holder can make this
    // load fail.
    CKTKToolBar::CToolBarInfo info;
    EXPECT_FALSE(info.LoadState(L"App", 3, nullptr)) << "no holder";
}

// A holder on a screen of a chosen size.
class ScreenStateInfo : public CKTKBarStateInfo {
public:
    // Overwrites the size the base constructor has set, so the scaling results do not depend on
    // the machine's screen.
    explicit ScreenStateInfo(CSize szScreen) { m_szScreen = szScreen; }
};

TEST(BarStateScaling, StoredPositionsFollowTheScreenSize)
{
    struct Case {
        const char* name;
        CSize szStored;
        CPoint ptExpected;
        CRect rcExpected;
    };
    // A coordinate is multiplied by the current size and divided by the stored one: 100 * 2048 /
    // 1024 = 200 and 60 * 1536 / 768 = 120. A rectangle has only its corner scaled and keeps its
    // size: (10, 20) becomes (20, 40), still 100 by 20. One zero in the stored size turns scaling
    // off in both directions.
    const Case cases[] = {
        {"Doubled", CSize(1024, 768), CPoint(200, 120), CRect(20, 40, 120, 60)},
        {"SameSize", CSize(2048, 1536), CPoint(100, 60), CRect(10, 20, 110, 40)},
        {"NoStoredWidth", CSize(0, 768), CPoint(100, 60), CRect(10, 20, 110, 40)},
        {"NoStoredHeight", CSize(1024, 0), CPoint(100, 60), CRect(10, 20, 110, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenStateInfo info(CSize(2048, 1536));
        info.SetStoredScreenSize(c.szStored);
        // Small values, so that the limit to the work area does not come into play.
        CPoint point(100, 60);
        info.ScalePoint(point);
        EXPECT_EQ(point, c.ptExpected);
        CRect rc(10, 20, 110, 40);
        info.ScaleRect(rc);
        EXPECT_EQ(rc, c.rcExpected);
    }
}

TEST(BarStateScaling, PositionsStayInsideTheWorkArea)
{
    CKTKBarStateInfo info;
    // Equal sizes turn scaling off, so the changes below come from the work area limit alone.
    info.SetStoredScreenSize(info.GetScreenSize());
    EXPECT_FALSE(info.IsScaling());
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    // A point is held one icon's size inside the edge. With a work area ending at 1920 and icons
    // 32 wide, x goes from 2420 to 1888.
    CPoint point(rcWork.right + 500, rcWork.bottom + 500);
    info.ScalePoint(point);
    EXPECT_EQ(point, CPoint(rcWork.right - ::GetSystemMetrics(SM_CXICON),
                            rcWork.bottom - ::GetSystemMetrics(SM_CYICON)));
    CPoint negative(-300, -200);
    info.ScalePoint(negative);
    EXPECT_EQ(negative, CPoint(-300, -200)) << "no lower bound";
    // A rectangle's corner is held at the edge itself, without the icon margin, and its size of
    // 100 by 20 is kept.
    CRect rc(rcWork.right + 50, rcWork.bottom + 70, rcWork.right + 150, rcWork.bottom + 90);
    info.ScaleRect(rc);
    EXPECT_EQ(rc, CRect(rcWork.right, rcWork.bottom, rcWork.right + 100, rcWork.bottom + 20));
}

TEST(BarStateSummary, TheBarCountEndsAtTheFirstMissingSection)
{
    IniProfileApp profile;
    struct Case {
        const char* name;
        int nStoredBars;
        int nSections;
        int nExpected;
    };
    // The stored count is an upper limit, and the sections are read from App-Bar0 on. AsStored
    // ignores its third section, Huge stops when App-Bar2 is not found instead of trusting the
    // number, and a negative count loads no bars.
    const Case cases[] = {
        {"AsStored", 2, 3, 2},
        {"Huge", 2000000000, 2, 2},
        {"Negative", -5, 2, 0},
        {"None", 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(profile.FilePath());
        // Starts a new file: sections left by the case before would otherwise lengthen the run
        // that is counted.
        profile.Write(L"App-Summary", L"Bars", c.nStoredBars);
        for (int i = 0; i < c.nSections; i++)
            profile.Write((L"App-Bar" + std::to_wstring(i)).c_str(), L"BarID", 100 + i);
        CKTKBarStateInfo info;
        info.LoadState(L"App");
        // Fatal on a mismatch, because the loop below indexes the array up to the expected count.
        ASSERT_EQ(info.m_arrBarInfo.GetSize(), c.nExpected);
        for (int i = 0; i < c.nExpected; i++)
            EXPECT_EQ(info.m_arrBarInfo[i]->m_nBarID, static_cast<UINT>(100 + i));
    }
}

// A frame with its collection and an application whose profile is an INI
// file.
class BarStateFrameTest : public FrameSiteTest {
protected:
    FixedBar* AddIdBar(char chName, UINT nBarID, int nPosition = ktkBarTop)
    {
        FixedBar* pBar = AddBar(chName, 60, 20, nPosition);
        pBar->SetBarID(nBarID);
        return pBar;
    }
    // The dock bar's array: ids, 0 for row ends.
    static std::string Ids(const CKTKDockBar* pDockBar)
    {
        // Ids are joined without separators, so the result is only readable with one-digit ids:
        // [end, 1, 2, end] gives "0120".
        std::string ids;
        for (int i = 0; i < pDockBar->GetCount(); i++)
            ids += pDockBar->GetAt(i) ? std::to_string(pDockBar->GetAt(i)->GetBarID()) : "0";
        return ids;
    }

    IniProfileApp m_profile;
};

TEST_F(BarStateFrameTest, SavingWritesEveryBarTheSummaryAndLeavesOlderSections)
{
    // Two bars are saved below, as sections 0 and 1, so index 2 stands for a bar of an earlier,
    // larger layout.
    m_profile.Write(L"App-Bar2", L"BarID", L"99");
    AddIdBar('A', 1);
    FixedBar* pB = AddIdBar('B', 2, ktkBarLeft);
    pB->SetVisible(FALSE);
    // Set beforehand, so that the last check shows the save clearing it.
    m_pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
    m_pCommandBars->SaveBarState(L"App");

    EXPECT_STREQ(m_profile.Read(L"App-Summary", L"Bars"), L"2");
    EXPECT_STREQ(m_profile.Read(L"App-Summary", L"ScreenCX"), std::to_wstring(::GetSystemMetrics(SM_CXSCREEN)).c_str());
    EXPECT_STREQ(m_profile.Read(L"App-Summary", L"ScreenCY"), std::to_wstring(::GetSystemMetrics(SM_CYSCREEN)).c_str());
    EXPECT_STREQ(m_profile.Read(L"App-Bar0", L"BarID"), L"1");
    EXPECT_STREQ(m_profile.Read(L"App-Bar0", L"Visible"), kMissing);
    // 0xE81B in decimal, the top dock bar.
    EXPECT_STREQ(m_profile.Read(L"App-Bar0", L"MRUDockID"), L"59419");
    EXPECT_STREQ(m_profile.Read(L"App-Bar1", L"BarID"), L"2");
    EXPECT_STREQ(m_profile.Read(L"App-Bar1", L"Visible"), L"0");
    EXPECT_STREQ(m_profile.Read(L"App-Bar2", L"BarID"), L"99") << "a section beyond the count stays";
    EXPECT_FALSE(m_pCommandBars->GetCommandBarsOptions()->bDirty);
}

TEST_F(BarStateFrameTest, DockBarRowsWriteOneEntryPerBarAndRowEnd)
{
    // Top: [end, 1, 2, end, 3, end] with a second row end added after 3;
    // left: only its leading row end.
    AddIdBar('A', 1);
    AddIdBar('B', 2);
    AddIdBar('C', 3);
    // Each bar was added in a row of its own, giving [end, 1, end, 2, end, 3, end], so index 3 is
    // B.
    CKTKDockBar* pTop = DockBarAt(ktkBarTop);
    // Bars A and B into one row: B's entry moves next to A's.
    pTop->RemoveBar(static_cast<CKTKToolBar*>(pTop->GetAt(3)));
    // The first 2 is the index behind A, the second is B's id. Removing B took one row end along,
    // so the array was [end, 1, end, 3, end].
    pTop->InsertEntry(2, m_pCommandBars->GetToolBar(2));
    // The bar's own link to its dock bar is set separately from the array entry.
    pTop->GetAt(2)->SetDockBar(pTop);
    pTop->InsertEntry(pTop->GetCount(), nullptr);
    ASSERT_EQ(Ids(pTop), "0120300");
    // The left dock bar has no bars to save, so this key shows that its old section is removed,
    // not merely left unwritten.
    m_profile.Write(L"App-DockBar2", L"Stale", L"1");

    m_pCommandBars->SaveDockBarsState(L"App");

    // The array has seven entries; the doubled row end at its tail is not saved.
    EXPECT_STREQ(m_profile.Read(L"App-DockBar0", L"Bars"), L"6");
    const LPCWSTR expected[] = {L"0", L"1", L"2", L"0", L"3", L"0"};
    for (int i = 0; i < 6; i++)
        EXPECT_STREQ(m_profile.Read(L"App-DockBar0", (L"Bar#" + std::to_wstring(i)).c_str()), expected[i]);
    EXPECT_STREQ(m_profile.Read(L"App-DockBar0", L"Bar#6"), kMissing);
    EXPECT_FALSE(m_profile.HasSection(L"App-DockBar2")) << "a lone row end writes nothing";
}

TEST_F(BarStateFrameTest, DockBarRowsLoadInTheirStoredOrder)
{
    AddIdBar('A', 1);
    AddIdBar('B', 2);
    FixedBar* pC = AddIdBar('C', 3, ktkBarLeft);
    struct Case {
        const char* name;
        std::vector<int> stored; // "Bar#%d" values
        int nBars;               // "Bars"
        const char* pszTop;
        const char* pszLeft;
    };
    // The cases run on one frame, each starting from the layout the one before left. Rows loads
    // its six entries and gains one more row end. With CountBeyondTheEntries only three entries
    // are found: the stored row of bar 1 comes first, and bars 2 and 3, which the file does not
    // mention, keep their shared row behind it. A count of 1 or below changes nothing.
    const Case cases[] = {
        // C moves from the left to the top: rows [2 3] [1].
        {"Rows", {0, 2, 3, 0, 1, 0}, 6, "0230100", "0"},
        {"OneIgnored", {0}, 1, "0230100", "0"},
        {"CountBeyondTheEntries", {0, 1, 0}, 2000000000, "01002300", "0"},
        {"Negative", {0, 3}, -1, "01002300", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null key deletes the section, so a shorter case does not find entries of a longer one.
        m_profile.Write(L"App-DockBar0", nullptr, nullptr);
        m_profile.Write(L"App-DockBar0", L"Bars", c.nBars);
        for (size_t j = 0; j < c.stored.size(); j++)
            m_profile.Write(L"App-DockBar0", (L"Bar#" + std::to_wstring(j)).c_str(), c.stored[j]);
        m_pCommandBars->LoadDockBarsState(L"App");
        EXPECT_EQ(Ids(DockBarAt(ktkBarTop)), c.pszTop);
        EXPECT_EQ(Ids(DockBarAt(ktkBarLeft)), c.pszLeft);
    }
    // Moving between dock bars has to change the bar's link, its position and its parent window
    // together, not just the arrays.
    EXPECT_EQ(pC->GetDockBar(), DockBarAt(ktkBarTop));
    EXPECT_EQ(pC->GetPosition(), ktkBarTop);
    EXPECT_EQ(::GetParent(pC->m_hWnd), DockBarAt(ktkBarTop)->m_hWnd);
}

TEST_F(BarStateFrameTest, AFloatingBarDocksAgainWhereItWasSaved)
{
    FixedBar* pA = AddIdBar('A', 1);
    FixedBar* pB = AddIdBar('B', 2);
    FixedBar* pC = AddIdBar('C', 3, ktkBarRight);
    m_pCommandBars->FloatCommandBar(pC);
    pC->SetWindowPos(nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pB->SetVisible(FALSE);
    // Places the bars without the hidden B and the floating C before A's rectangle is taken for
    // the comparison at the end.
    m_site.RecalcLayout();
    CRect rcA;
    pA->GetWindowRect(&rcA);
    m_pCommandBars->SaveBarState(L"App");

    // Everything moved: C docked at the left, B shown on the bottom.
    m_pCommandBars->DockCommandBar(pC, ktkBarLeft);
    m_pCommandBars->DockCommandBar(pB, ktkBarBottom);
    pB->SetVisible(TRUE);
    m_site.RecalcLayout();

    m_pCommandBars->LoadBarState(L"App");
    m_site.RecalcLayout();

    // C was saved floating, so the load takes it out of the left dock bar and puts it back at its
    // saved screen position.
    EXPECT_TRUE(pC->IsFloating());
    EXPECT_EQ(pC->GetDockBar(), nullptr);
    CRect rcC;
    pC->GetWindowRect(&rcC);
    EXPECT_EQ(rcC.TopLeft(), CPoint(300, 250));
    // A hidden bar still gets its dock bar and row back, so it can reappear there when shown.
    EXPECT_EQ(pB->GetDockBar(), DockBarAt(ktkBarTop));
    EXPECT_FALSE(pB->IsBarVisible());
    EXPECT_FALSE(pB->IsWindowVisible());
    EXPECT_EQ(Ids(DockBarAt(ktkBarTop)), "010200");
    EXPECT_EQ(Ids(DockBarAt(ktkBarBottom)), "0");
    EXPECT_EQ(Ids(DockBarAt(ktkBarLeft)), "0");
    CRect rcAfter;
    pA->GetWindowRect(&rcAfter);
    // A was never moved itself, but the rows around it were, so it is back in place only if the
    // whole layout is.
    EXPECT_EQ(rcAfter, rcA);
}

TEST_F(BarStateFrameTest, ADockedBarComesBackToItsPlaceInAMirroredRowToo)
{
    FixedBar* pA = AddIdBar('A', 1);
    CKTKDockBar* pTop = DockBarAt(ktkBarTop);
    for (const BOOL bMirrored : {FALSE, TRUE}) {
        SCOPED_TRACE(bMirrored ? "mirrored" : "left to right");
        // The first argument removes styles and the second adds them, so the first pass clears the
        // mirroring and the second sets it.
        pTop->ModifyStyleEx(bMirrored ? 0 : WS_EX_LAYOUTRTL, bMirrored ? WS_EX_LAYOUTRTL : 0);
        // 100 pixels along its row, from the row's start.
        pA->GetDockContext()->SetPreferredDockRect(CRect(100, 0, 160, 20));
        m_site.RecalcLayout();
        // Measured in the dock bar's coordinates, which in a mirrored window count from the right
        // edge. The left value is therefore 100 in both passes, and so is the saved XPos.
        const CRect rcSaved = InParent(pA);
        ASSERT_EQ(rcSaved.left, 100);
        m_pCommandBars->SaveBarState(L"App");
        EXPECT_STREQ(m_profile.Read(L"App-Bar0", L"XPos"), L"100");

        // Moves the bar away behind the layout's back. No layout is run after the load, so the
        // load itself has to put the bar back.
        pA->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pCommandBars->LoadBarState(L"App");
        EXPECT_EQ(InParent(pA), rcSaved);
    }
    pTop->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(BarStateFrameTest, TheStatusBarKeepsItsVisibilityAndShownPanes)
{
    CKTKStatusBar statusBar;
    ASSERT_TRUE(statusBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_site, 0xE801));
    statusBar.AddPane(10);
    statusBar.AddPane(20)->SetVisible(FALSE);
    statusBar.AddPane(30);

    // Not customizable: only whether it shows.
    m_profile.Write(L"App", L"StatusBarPanes", L"old");
    // The bar shows, which is the assumed state, so no StatusBar value is written. The old pane
    // list is deleted because panes are only kept for a customizable bar.
    m_pCommandBars->SaveDockBarsState(L"App");
    EXPECT_STREQ(m_profile.Read(L"App", L"StatusBar"), kMissing);
    EXPECT_STREQ(m_profile.Read(L"App", L"StatusBarPanes"), kMissing);

    statusBar.SetCustomizable(TRUE);
    statusBar.ShowWindow(SW_HIDE);
    m_pCommandBars->SaveDockBarsState(L"App");
    EXPECT_STREQ(m_profile.Read(L"App", L"StatusBar"), L"0");
    EXPECT_STREQ(m_profile.Read(L"App", L"StatusBarPanes"), L"10=1;20=0;30=1");

    // Shown again while the file still holds StatusBar=0, so the load has something to change.
    statusBar.ShowWindow(SW_SHOW);
    // Two good entries swap panes 10 and 20. The rest must be passed over: one without a number,
    // the id 0, an id no pane has, and a 30 without a value, which leaves pane 30 shown.
    m_profile.Write(L"App", L"StatusBarPanes", L"10=0;20=1;bad;0=1;99=0;30");
    m_pCommandBars->LoadDockBarsState(L"App");
    EXPECT_FALSE(statusBar.IsWindowVisible());
    EXPECT_FALSE(statusBar.FindPane(10)->IsVisible());
    EXPECT_TRUE(statusBar.FindPane(20)->IsVisible());
    EXPECT_TRUE(statusBar.FindPane(30)->IsVisible());
    // Still three panes: the unknown id 99 did not add one.
    EXPECT_EQ(statusBar.GetPaneAt(3), nullptr);
    EXPECT_EQ(statusBar.GetPaneAt(-1), nullptr);
    EXPECT_EQ(statusBar.FindPane(99), nullptr);
    // Has to come before the next save, which must find no status bar and delete the 0 still in
    // the file.
    statusBar.DestroyWindow();

    // Without a status bar its value goes.
    m_pCommandBars->SaveDockBarsState(L"App");
    EXPECT_STREQ(m_profile.Read(L"App", L"StatusBar"), kMissing);
}

TEST_F(BarStateFrameTest, TheControlsFileIsNamedByTheProfileName)
{
    CString strFileName;
    EXPECT_TRUE(m_pCommandBars->GetControlsFileName(strFileName, L"Layouts\\Main"));
    // Only the end of the path is compared, as the folder it starts with depends on the machine.
    // The backslash in the profile name became an underscore, so the name stays a single file in
    // the application's folder.
    EXPECT_EQ(strFileName.Right(static_cast<int>(wcslen(L"\\Bar State App\\Layouts_Main"))),
              CString(L"\\Bar State App\\Layouts_Main"));
    const CString strFolder = strFileName.Left(strFileName.ReverseFind(L'\\'));
    EXPECT_NE(::GetFileAttributesW(strFolder) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    ::RemoveDirectoryW(strFolder);

    // A customization file set explicitly is returned as it stands, and the profile name no longer
    // counts.
    m_pCommandBars->SetCustomizationFile(L"C:\\custom.bin");
    EXPECT_TRUE(m_pCommandBars->GetControlsFileName(strFileName, L"Layouts\\Main"));
    EXPECT_STREQ(strFileName, L"C:\\custom.bin");
}

} // namespace

} // namespace bar_state_test
