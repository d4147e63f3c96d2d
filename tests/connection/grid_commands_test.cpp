// The correction window's grid commands in a temporary grid folder: the file
// list, a new grid set, writing on closing, loading and the header text.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "core/QUADRELLEApp.h"
#include "core/Utilities.h"
#include "framework/MessageBox.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/NewGridDlg.h"
#include "main_window_world.h"
#include "resources/geometry_ids.h"

namespace connection_test {
namespace {

// The tests drive the correction window that all of them share, on a grid folder of their own
// inside a temporary one. Apply makes a new grid in memory as the dialog would, SaveCurrentGrid
// writes the one whose name is in m_currentGridFile, and LoadGrid brings a file back into the
// planes. TearDown puts the name, the folder, the planes and the record back for the next test.
class GridCommands : public testing::Test {
protected:
    MainWindowWorld& world = MainWindowWorld::Get();
    CQUADRELLEDlg& dlg = world.Correction();
    CQUADRELLEApp& app = world.App();

    void SetUp() override
    {
        ::CreateDirectoryW(GridFolder().GetString(), nullptr);
        dlg.m_gridFolder = GridFolder();
    }

    void TearDown() override
    {
        // Without a name SaveCurrentGrid writes nothing, so no grid of this test is written later.
        // The record gets its defaults back before the tables are allocated again, so a 65-line
        // grid of one test does not reach the next.
        dlg.m_currentGridFile.Empty();
        dlg.m_gridFolder.Empty();
        app.ResetGridTables();
        app.m_gridParams = GridParams{};
        dlg.AllocateGridTables();
    }

    CString GridFolder() const { return JoinPath(folder_.Path(), L"Grids"); }
    CString GridPath(const wchar_t* name) const { return JoinPath(GridFolder(), name); }

    static size_t LineCount(const CString& path)
    {
        std::ifstream file(path.GetString());
        size_t count = 0;
        for (std::string line; std::getline(file, line);)
            ++count;
        return count;
    }

    static bool Exists(const CString& path)
    {
        return ::GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES;
    }

    // The dialog's results without showing it.
    void Fill(CNewGridDlg& results, const wchar_t* name, int points)
    {
        results.m_name = name;
        results.m_rows = results.m_columns = points;
        results.m_inputWidth = 1920;
        results.m_inputHeight = 1080;
        results.m_outputWidth = 1280;
        results.m_outputHeight = 720;
    }

    bool Apply(const wchar_t* name, int points)
    {
        CNewGridDlg results(GridFolder());
        Fill(results, name, points);
        return dlg.ApplyNewGrid(results);
    }

    test_support::TempFolder folder_;
};

TEST_F(GridCommands, ListShowsTextFilesButTheReadme)
{
    // One name for each rule: a.txt and grid01.txt stay, b.dat has another extension, and
    // README.TXT in capitals shows that the readme is left out in that spelling too.
    for (const wchar_t* name : {L"a.txt", L"README.TXT", L"b.dat", L"grid01.txt"})
        std::ofstream(GridPath(name).GetString()) << "0\n";
    std::vector<CString> names = dlg.ListGridFiles();
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    EXPECT_EQ(names, (std::vector<CString>{L"a.txt", L"grid01.txt"}));
}

TEST_F(GridCommands, NewGridRebuildsEveryPlaneAndIsWrittenOnClosing)
{
    ASSERT_TRUE(Apply(L"new.txt", 33));
    const GridParams& params = app.m_gridParams;
    EXPECT_EQ(params.rows, 33);
    EXPECT_EQ(params.multiPointColumns, 33);
    EXPECT_EQ(params.scaleX, 1.5);
    // The same division in double gives the same rounding, so an exact comparison works although
    // two thirds has no exact value.
    EXPECT_EQ(params.scale4, 720.0 / 1080.0);
    EXPECT_EQ(app.m_builtGridParams.columns, 33);
    for (CDoublePointArray** table : {app.m_fourPointGrids, app.m_multiPointGrids}) {
        // Entry 506 lies far from the first, so a rebuild of the first channels alone would fail
        // here. Index 32 is the last of 33 points and lies on the right edge, at the input width
        // of 1920.
        EXPECT_EQ(app.GridPlane(table, 506)->xDim, 33);
        EXPECT_EQ(app.GridPlane(table, 0)->GetPoint(32, 32).x, 1920.0);
    }
    EXPECT_EQ(dlg.m_currentGridFile, CString(L"new.txt"));

    dlg.SaveCurrentGrid();
    // 15 lines and 4 * 1089 points make 4371 in all. The same sum for 17 x 17 is 1171.
    EXPECT_EQ(LineCount(GridPath(L"new.txt")), 11u + 4u + 4u * 33u * 33u);
    EXPECT_EQ(dlg.GridInformation(L"new.txt"),
              CString(L"Type: forward\r\nLines: 33\r\nColumns: 33\r\nInput: 1920 x 1080\r\nOutput: 1280 x 720"));
}

TEST_F(GridCommands, ExistingFileIsReplacedOnlyWhenTheOperatorAgrees)
{
    std::ofstream(GridPath(L"old.txt").GetString()) << "old\n";
    // No comes first, because it leaves the file in place for the second round; Yes leads to the
    // backup that is looked for after the loop.
    for (int answer : {IDNO, IDYES}) {
        std::vector<CString> questions;
        CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
            questions.push_back(request.text);
            return answer;
        });
        EXPECT_EQ(Apply(L"old.txt", 17), answer == IDYES);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0], CString(L"The old.txt file already exists. Would you like to replace it?."));
        // Kept until the new grid is written over it whole: a write that
        // fails leaves a grid under the name.
        EXPECT_TRUE(Exists(GridPath(L"old.txt")));
    }
    EXPECT_TRUE(Exists(JoinPath(JoinPath(folder_.Path(), L"Temp"), L"temp.bak")));
    dlg.SaveCurrentGrid();
    EXPECT_EQ(LineCount(GridPath(L"old.txt")), 11u + 4u + 4u * 17u * 17u);
}

// A file named Temp where the backup folder belongs: the copy cannot be made.
TEST_F(GridCommands, ExistingFileIsKeptWhenItsBackupCannotBeMade)
{
    std::ofstream(GridPath(L"old.txt").GetString()) << "old\n";
    const CString blocker = JoinPath(folder_.Path(), L"Temp");
    std::ofstream(blocker.GetString()) << "not a folder\n";
    std::vector<CString> told;
    CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
        told.push_back(request.text);
        // The replace question is answered with Yes, the message about the failed copy with OK;
        // masking the type leaves just the set of buttons.
        return (request.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });

    const int rows = app.m_gridParams.rows;
    EXPECT_FALSE(Apply(L"old.txt", 65));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], L"The file " + GridPath(L"old.txt") + L" could not be copied to " +
                           JoinPath(blocker, L"temp.bak") + L", so it is kept and no new grid was made.");
    std::ifstream kept(GridPath(L"old.txt").GetString());
    std::string line;
    EXPECT_TRUE(std::getline(kept, line));
    EXPECT_EQ(line, "old");
    // Nothing of the new grid may have been taken: with its name set, a later SaveCurrentGrid
    // would write over the file just kept.
    EXPECT_TRUE(dlg.m_currentGridFile.IsEmpty());
    EXPECT_EQ(app.m_gridParams.rows, rows);
}

TEST_F(GridCommands, LoadingTakesTheFileOrForgetsTheName)
{
    ASSERT_TRUE(Apply(L"set.txt", 17));
    app.GridPlane(app.m_curveGrids, 0)->GetPoint(1, 1) = DoublePoint(1.5, 2.25);
    dlg.SaveCurrentGrid();
    // The saved point is overwritten and the name emptied, so 2.25 and set.txt can only come from
    // the load.
    app.GridPlane(app.m_curveGrids, 0)->GetPoint(1, 1) = DoublePoint(0, 0);
    dlg.m_currentGridFile.Empty();

    EXPECT_TRUE(dlg.LoadGrid(L"set.txt"));
    EXPECT_EQ(dlg.m_currentGridFile, CString(L"set.txt"));
    EXPECT_EQ(app.GridPlane(app.m_curveGrids, 0)->GetPoint(1, 1).y, 2.25);

    // Three lines are far fewer than a whole grid. The refused load leaves the planes with their
    // 2.25 but clears the name, so that a later save has no file to write to.
    std::ofstream(GridPath(L"bad.txt").GetString()) << "0\n0\n17\n";
    CMessageBoxResponderScope responder([](const MessageBoxRequest&) { return IDOK; });
    EXPECT_FALSE(dlg.LoadGrid(L"bad.txt"));
    EXPECT_TRUE(dlg.m_currentGridFile.IsEmpty());
    EXPECT_EQ(app.GridPlane(app.m_curveGrids, 0)->GetPoint(1, 1).y, 2.25);
    EXPECT_TRUE(dlg.GridInformation(L"absent.txt").IsEmpty());
}

TEST_F(GridCommands, ReplacedPlanesGiveTheMultiPointPageTheirSizeAndNoHistory)
{
    CKDComplexCurveDialog& page = *dlg.m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve);
    const int channel = page.GetChannel();
    ASSERT_TRUE(Apply(L"large.txt", 65));
    // Written while it is still the current grid, because the next Apply replaces it and the test
    // loads it again later.
    dlg.SaveCurrentGrid();
    ASSERT_TRUE(Apply(L"small.txt", 17));
    EXPECT_EQ(page.GetRows(), 17);
    // The snapshots are of a 17-line plane; after the change to 65 lines they would no longer fit,
    // so the count has to fall to 0.
    page.PushUndoSnapshot();
    page.PushUndoSnapshot();
    ASSERT_EQ(page.GetUndoCount(channel), 2);

    ASSERT_TRUE(dlg.LoadGrid(L"large.txt"));
    EXPECT_EQ(page.GetRows(), 65);
    EXPECT_EQ(page.GetColumns(), 65);
    EXPECT_EQ(page.GetUndoCount(channel), 0);
    // Doubling stops at 65 lines: no plane, record or file of 129.
    EXPECT_FALSE(page.DoubleRows());
    EXPECT_FALSE(page.DoubleColumns());
    EXPECT_EQ(app.GridPlane(app.m_multiPointGrids, channel)->yDim, 65);
    EXPECT_EQ(app.GridPlane(app.m_multiPointGrids, channel)->xDim, 65);
    EXPECT_EQ(app.m_gridParams.multiPointRows, 65);

    ASSERT_TRUE(Apply(L"small.txt", 17));
    EXPECT_EQ(page.GetRows(), 17);
    EXPECT_FALSE(page.HalveRows());
    EXPECT_EQ(app.GridPlane(app.m_multiPointGrids, channel)->yDim, 17);
}

TEST_F(GridCommands, AfterANewGridTheFourPointPageShowsItsCorners)
{
    CKD4PointDialog& page = *dlg.m_featureTabs.Page<CKD4PointDialog>(kPage4Point);
    // Asks for the page's window before its texts are read, since the controls exist only with it.
    dlg.m_featureTabs.PageWindow(kPage4Point);
    ASSERT_TRUE(page.GetSafeHwnd());
    auto shown = [&](int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    };
    const CSize grid = app.GetGridSize();
    // The far corner gets a value that the new grid does not have. After Apply the test does not
    // call ShowCornerValues itself, so 1920.0 and 1080.0 show that Apply refreshed the page.
    app.GridPlane(app.m_fourPointGrids, page.GetChannel())->GetPoint(grid.cx - 1, grid.cy - 1) = DoublePoint(1600, 1200);
    page.ShowCornerValues(true);
    ASSERT_EQ(shown(IDC_4POINT_X3), CString(L"1600.0"));

    ASSERT_TRUE(Apply(L"fresh.txt", 17));
    EXPECT_EQ(shown(IDC_4POINT_X3), CString(L"1920.0"));
    EXPECT_EQ(shown(IDC_4POINT_Y3), CString(L"1080.0"));
}

// "Load" on the strip tells when nothing was there, and names a file that
// was there but does not fit the plane (short, or of a larger grid).
TEST_F(GridCommands, LoadingTheLastPointsTellsWhatWasNotLoaded)
{
    test_support::ProgramFolderScope programFolder(folder_.Path());
    std::vector<CString> told;
    CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
        told.push_back(request.text);
        return IDOK;
    });
    const int channel = dlg.m_featureTabs.Page<CKD4PointDialog>(kPage4Point)->GetChannel();
    CString name;
    name.Format(L"%d_4Point.txt", channel);
    const CString path = JoinPath(folder_.Path(), name);
    // This reference is used through all the cases, so the load has to write into the existing
    // plane and not put a new one in its place.
    const CDoublePointArray& plane = *app.GridPlane(app.m_fourPointGrids, channel);
    const DoublePoint first = plane.GetPoint(0, 0);
    CString refused;
    refused.Format(CString(MAKEINTRESOURCE(IDS_POINT_FILE_REFUSED)), path.GetString());
    // On a 17 x 17 plane this is 289, so the short file has 288 lines and that of the larger grid
    // 1156.
    const int whole = static_cast<int>(plane.PointCount());
    // Only a load asks the warp thread for an upload.
    const struct {
        const char* name;
        int points; // -1: no file
        CString told; // empty: nothing
        bool loaded;
    } cases[] = {
        {"no file", -1, L"No saved correction points were found for this output: nothing was loaded.", false},
        {"one point short", whole - 1, refused, false},
        {"a larger grid's", 4 * whole, refused, false},
        {"whole", whole, L"", true},
    };
    // The whole file comes last: it changes the plane, and the cases before it compare with the
    // first point as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(path);
        if (c.points >= 0) {
            std::ofstream file(path.GetString());
            for (int n = 0; n < c.points; ++n)
                file << "12,34\n";
        }
        told.clear();
        app.m_correctionRequest = kRequestIdle;
        dlg.OnLoadChannelFiles();
        EXPECT_EQ(c.told.IsEmpty() ? std::vector<CString>{} : std::vector<CString>{c.told}, told);
        EXPECT_EQ(c.loaded, plane.GetPoint(0, 0).Equals(12, 34));
        EXPECT_EQ(c.loaded ? kRequestRecompute : kRequestIdle, app.m_correctionRequest);
        if (!c.loaded) {
            EXPECT_TRUE(PointsEqual(first, plane.GetPoint(0, 0)));
        }
    }
    // The last case leaves a request behind; it is withdrawn here so that it does not reach later
    // tests.
    app.m_correctionRequest = kRequestIdle;
}

TEST_F(GridCommands, ClosingWithoutACurrentGridWritesNothing)
{
    dlg.SaveCurrentGrid();
    EXPECT_TRUE(dlg.ListGridFiles().empty());
}

} // namespace
} // namespace connection_test
