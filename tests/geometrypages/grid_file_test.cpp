// Geometry grid files: written and read back, the header's size order, the
// number line rule and the sizes a file may carry; a bad file changes nothing.

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "TempFolder.h"
#include "core/QUADRELLEApp.h"
#include "core/Utilities.h"

namespace {

// Exercises SaveGridFile and LoadGridFile of an opened application object through real files and
// pipes, reading the message boxes shown from BoxTexts. SetUp fills the four plane tables before a
// test body runs, and TearDown closes the application. A test either saves those planes and
// inspects the text with Lines, or has WriteFile build a file by hand and loads it. Tables() lists
// the tables in the order of the file's sections, so index 3 is the multi-point one in both.
// Refusal tests preset a record and check afterwards that it kept its values.
class GridFileTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        OpenApp(link_test::ShortTcpTimings());
        GridParams& params = app_->m_gridParams;
        // Input and output sizes are equal here, so tests that need to tell them apart use the
        // differing sizes of WriteFile.
        params.inputWidth = params.outputWidth = 1920;
        params.inputHeight = params.outputHeight = 1080;
        app_->m_builtGridParams = params;
        // Every channel gets a 17 x 17 plane in all four tables, matching the grid of the file;
        // only channel 0 is given points below.
        for (int c = 0; c < kChannelTableSize; ++c) {
            for (CDoublePointArray** table : Tables())
                table[c] = new CDoublePointArray(17, 17);
        }
        // The values are multiples of 0.25, so nine decimals hold them exactly and the round trip
        // can compare with ==. The offset t makes each table differ: point (2, 2) is (201, 100.5)
        // in table 0 and (204, 97.5) in table 3.
        for (int t = 0; t < 4; ++t)
            for (int i = 0; i < 17; ++i)
                for (int j = 0; j < 17; ++j)
                    Tables()[t][0]->GetPoint(i, j) = DoublePoint(i * 100.5 + t, j * 50.25 - t);
        // Breaks the pattern at one point of the curve plane, which would otherwise be (302.5,
        // 200), so that a swap of row and column or of tables shows.
        Tables()[1][0]->GetPoint(3, 4) = DoublePoint(1.5, 2.25);
    }

    void TearDown() override { CloseApp(); }

    // The vector is a copy but its pointers lead to the application's own tables, so storing
    // through them replaces or edits the live planes.
    std::vector<CDoublePointArray**> Tables()
    {
        return {app_->m_fourPointGrids, app_->m_curveGrids, app_->m_densityGrids, app_->m_multiPointGrids};
    }

    CString Path(const wchar_t* name) const { return JoinPath(folder_.Path(), name); }

    static std::vector<std::string> Lines(const CString& path)
    {
        // Binary mode keeps the carriage returns: a line ending in CR LF comes back with a
        // trailing \r, which the expected strings include. A file that cannot be opened gives an
        // empty vector.
        std::ifstream file(path.GetString(), std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(file, line))
            lines.push_back(line);
        return lines;
    }

    // A 17 x 17 file of the given header, each point (1, 2) but the first
    // of section `pointSection` (the multi-point one unless given), which is
    // `point`.
    void WriteFile(const CString& path, int type, int rows, const std::string& point = "1\t2",
                   const std::vector<int>& sizes = {800, 600, 1920, 1080}, int pointSection = 3)
    {
        std::ofstream file(path.GetString(), std::ios::binary);
        // The column count is fixed at 17; only the row count varies. Header lines are type, rows,
        // columns, four sizes and the four numbers below, 11 in all.
        file << type << "\r\n" << rows << "\r\n17\r\n";
        for (int size : sizes)
            file << size << "\r\n";
        file << "1.5\r\n0.5\r\n2\r\n2\r\n";
        // With 0 rows the four titles are still written, with no points under them.
        for (int section = 0; section < 4; ++section) {
            file << "title\r\n";
            for (int p = 0; p < rows * 17; ++p)
                file << (p == 0 && section == pointSection ? point : std::string("1\t2")) << "\r\n";
        }
    }

    // The test framework builds a new fixture object for each test, so each has its own folder and
    // equal file names do not meet.
    test_support::TempFolder folder_;
};

TEST_F(GridFileTest, WrittenSetReadsBackAsTheSameRecordAndPlanes)
{
    GridParams written = app_->m_gridParams;
    // Nine decimals, which an exact comparison after loading would catch being cut short.
    written.scaleX = 0.123456789;
    written.scale4 = 2.5;
    app_->SaveGridFile(Path(L"set.txt"), written);
    const std::vector<std::string> lines = Lines(Path(L"set.txt"));
    // 11 header lines plus 4 sections of one title and 17 * 17 = 289 points: 11 + 4 * 290 = 1171.
    // The first title is therefore at index 11.
    ASSERT_EQ(lines.size(), 1171u);
    EXPECT_EQ(lines[11], "---------- 4Points Record ----------\r");
    EXPECT_EQ(lines[12], "   0.000000000\t   0.000000000\r");

    // Copied before loading, because the load writes into the same tables and the comparison would
    // otherwise be of a plane with itself.
    std::vector<std::vector<DoublePoint>> before;
    for (CDoublePointArray** table : Tables()) {
        before.emplace_back();
        // Column runs fastest, so entry p is column p % 17 and row p / 17: p = 71 is point (3, 4).
        for (int j = 0; j < 17; ++j)
            for (int i = 0; i < 17; ++i)
                before.back().push_back(table[0]->GetPoint(i, j));
    }

    GridParams read;
    ASSERT_TRUE(app_->LoadGridFile(Path(L"set.txt"), &read));
    EXPECT_EQ(read.rows, 17);
    EXPECT_EQ(read.columns, 17);
    EXPECT_EQ(read.inputWidth, 1920);
    EXPECT_EQ(read.outputHeight, 1080);
    EXPECT_EQ(read.scaleX, 0.123456789);
    EXPECT_EQ(read.scale4, 2.5);
    EXPECT_EQ(app_->m_builtGridParams.columns, 17);
    for (size_t t = 0; t < 4; ++t)
        for (int p = 0; p < 289; ++p) {
            const DoublePoint& point = Tables()[t][0]->GetPoint(p % 17, p / 17);
            EXPECT_EQ(point.x, before[t][p].x) << t << " " << p;
            EXPECT_EQ(point.y, before[t][p].y) << t << " " << p;
        }
    EXPECT_EQ(app_->GridPlane(app_->m_curveGrids, 0)->GetPoint(3, 4).x, 1.5);
    EXPECT_EQ(app_->GridPlane(app_->m_curveGrids, 0)->GetPoint(3, 4).y, 2.25);
    EXPECT_EQ(app_->GridPlane(app_->m_densityGrids, 506)->xDim, 17);
    EXPECT_EQ(app_->GridPlane(app_->m_multiPointGrids, 506)->yDim, 17);
    // Channels other than 0 were given no points, and this one is still zero in its last corner
    // after the load.
    EXPECT_EQ(app_->GridPlane(app_->m_multiPointGrids, 506)->GetPoint(16, 16).x, 0.0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(GridFileTest, SmallerMultiPointPlaneWritesRegularPositions)
{
    // The old plane is freed and its slot refilled at once, so the table never keeps a dangling
    // pointer for the save or for closing.
    delete app_->m_multiPointGrids[0];
    app_->m_multiPointGrids[0] = new CDoublePointArray(9, 9);
    app_->SaveGridFile(Path(L"small.txt"), app_->m_gridParams);
    const std::vector<std::string> lines = Lines(Path(L"small.txt"));
    // The line count follows the 17 x 17 of the record, not the 9 x 9 plane. Spacing is 1920 / 16
    // = 120 and 1080 / 16 = 67.5, so column 16, row 16 lies at (1920, 1080).
    ASSERT_EQ(lines.size(), 1171u);
    // The last point of the multi-point section: column 16, row 16.
    EXPECT_EQ(lines.back(), "1920.000000000\t1080.000000000\r");
}

TEST_F(GridFileTest, TypeOtherThanForwardReadsOutputSizeFirst)
{
    // The file's sizes are 800, 600, 1920, 1080 in that order. Type 0 takes the first pair as the
    // input size, as the flash bound test checks with 800.
    for (int type : {1, 2}) {
        WriteFile(Path(L"inverse.txt"), type, 17);
        GridParams read;
        ASSERT_TRUE(app_->LoadGridFile(Path(L"inverse.txt"), &read)) << type;
        EXPECT_EQ(read.type, type);
        EXPECT_EQ(read.outputWidth, 800);
        EXPECT_EQ(read.outputHeight, 600);
        EXPECT_EQ(read.inputWidth, 1920);
        EXPECT_EQ(read.inputHeight, 1080);
        EXPECT_EQ(read.multiPointColumns, 17);
    }
}

TEST_F(GridFileTest, NumberLinesAndSizes)
{
    struct Case {
        const char* name;
        int rows;
        std::string point;
        std::vector<int> sizes;
        bool accepted;
    };
    const std::vector<int> sizes = {800, 600, 1920, 1080};
    // The bad point sits in the multi-point section, the last one, so a refusal comes only after
    // three good sections and must still leave everything as it was.
    const Case cases[] = {
        {"exponent", 17, "1e5\t2", sizes, true},
        {"33 rows", 33, "1\t2", sizes, true},
        {"exponent with plus", 17, "1e+5\t2", sizes, false},
        {"semicolon", 17, "1.5;2.25", sizes, false},
        {"one number", 17, "1.5", sizes, false},
        {"empty line", 17, "", sizes, false},
        {"0 rows", 0, "1\t2", sizes, false},
        {"20 rows", 20, "1\t2", sizes, false},
        {"0 width", 17, "1\t2", {0, 600, 1920, 1080}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        WriteFile(Path(L"case.txt"), 0, c.rows, c.point, c.sizes);
        GridParams record;
        // A value no case file carries, so a record filled in before the refusal would show.
        record.inputWidth = 640;
        CDoublePointArray* const planeBefore = app_->GridPlane(app_->m_multiPointGrids, 0);
        EXPECT_EQ(app_->LoadGridFile(Path(L"case.txt"), &record), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(record.rows, c.rows);
            EXPECT_EQ(app_->GridPlane(app_->m_multiPointGrids, 0)->yDim, c.rows);
            // Only the exponent case has a first point other than (1, 2).
            EXPECT_EQ(app_->GridPlane(app_->m_multiPointGrids, 0)->GetPoint(0, 0).x, c.point == "1e5\t2" ? 1e5 : 1.0);
            EXPECT_TRUE(BoxTexts().empty());
        } else {
            EXPECT_EQ(record.inputWidth, 640);
            // A new record starts with 17 rows, so the cases of 0 and 20 rows would show here if
            // copied too early.
            EXPECT_EQ(record.rows, 17);
            // Compares the address of the plane, not its points: a refused file must not have
            // swapped in a new one.
            EXPECT_EQ(app_->GridPlane(app_->m_multiPointGrids, 0), planeBefore);
            // Asserted rather than expected, since the next lines index the first box.
            ASSERT_EQ(BoxTexts().size(), 1u);
            EXPECT_EQ(BoxTexts()[0], Path(L"case.txt") + L" is an invalid geometry grid file.");
            EXPECT_EQ(boxes_[0].caption, CString(L"Kestrovan Warp"));
        }
    }
}

// The multi-point section goes to the boards' flash, which stores a
// coordinate within 2^32 pixels either way: one past that is refused as the
// multi-point grid file's reader refuses it. The other sections take any
// finite number.
TEST_F(GridFileTest, AMultiPointCoordinateNoFlashCanStoreIsRefused)
{
    const struct {
        const char* name;
        int section;
        std::string point;
        bool accepted;
    } cases[] = {
        {"at the bound", 3, "4294967296\t-4294967296", true},
        {"just past it", 3, "4294967297\t0", false},
        {"far past it", 3, "0\t-1e300", false},
        {"far past it in the 4-point section", 0, "1e300\t2", true},
        {"far past it in the density section", 2, "1\t-1e300", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        WriteFile(Path(L"case.txt"), 0, 17, c.point, {800, 600, 1920, 1080}, c.section);
        GridParams record;
        record.inputWidth = 640;
        CDoublePointArray* const planeBefore = app_->GridPlane(app_->m_multiPointGrids, 0);
        EXPECT_EQ(c.accepted, app_->LoadGridFile(Path(L"case.txt"), &record));
        if (c.accepted) {
            EXPECT_TRUE(BoxTexts().empty());
            EXPECT_EQ(800, record.inputWidth);
        } else {
            // This refusal has its own message, unlike the invalid file text that a malformed line
            // gives.
            EXPECT_EQ(std::vector<CString>{L"Failed to read coordinate value!"}, BoxTexts());
            EXPECT_EQ(640, record.inputWidth);
            EXPECT_EQ(planeBefore, app_->GridPlane(app_->m_multiPointGrids, 0));
        }
    }
}

TEST_F(GridFileTest, AReadErrorIsAnInvalidFile)
{
    // A pipe whose writer goes away once the reader has opened it: the
    // reader's next read fails, which the file object reports by a throw.
    const wchar_t* const pipeName = L"\\\\.\\pipe\\quadrelle-grid-file-test";
    const HANDLE pipe = ::CreateNamedPipeW(pipeName, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096,
                                           0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    // ConnectNamedPipe blocks until a client opens the pipe, so it needs its own thread while the
    // load runs here.
    std::thread writer([pipe] {
        ::ConnectNamedPipe(pipe, nullptr);
        ::DisconnectNamedPipe(pipe);
    });
    GridParams record;
    record.inputWidth = 640;
    EXPECT_FALSE(app_->LoadGridFile(pipeName, &record));
    // Should the reader never have opened the pipe, the writer still waits.
    const HANDLE late = ::CreateFileW(pipeName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (late != INVALID_HANDLE_VALUE)
        ::CloseHandle(late);
    // Joined before the pipe is closed because the thread still uses the handle, and a std::thread
    // destroyed unjoined ends the process.
    writer.join();
    ::CloseHandle(pipe);
    EXPECT_EQ(record.inputWidth, 640);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(pipeName) + L" is an invalid geometry grid file."});
}

TEST_F(GridFileTest, MissingFileIsFalseWithoutMessage)
{
    GridParams record;
    // An absent file is told apart from a bad one only by the silence: both return false.
    EXPECT_FALSE(app_->LoadGridFile(Path(L"absent.txt"), &record));
    EXPECT_TRUE(BoxTexts().empty());
}

// A grid file written at closing is written whole or not at all: one that
// cannot be written keeps what it held, the operator is told, and nothing
// is thrown at the closing window.
TEST_F(GridFileTest, AGridFileThatCannotBeWrittenKeepsItsContentsAndIsTold)
{
    const wchar_t* const pipeName = L"\\\\.\\pipe\\quadrelle-grid-save-test";
    const struct {
        const char* name;
        CString path;
        const char* earlier; // null: no file before
    } cases[] = {
        {"folder gone", Path(L"no such folder\\set.txt"), nullptr},
        {"read-only file", Path(L"read-only.txt"), "0\r\n"},
        // The reader goes away once the writer has opened the pipe.
        {"write that fails part way", CString(pipeName), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        if (c.earlier) {
            // The temporary stream closes at the end of this statement, before the file turns
            // read-only. The attribute is cleared at the end of the turn, as Windows will not
            // delete a read-only file.
            std::ofstream(c.path.GetString(), std::ios::binary) << c.earlier;
            ::SetFileAttributesW(c.path, FILE_ATTRIBUTE_READONLY);
        }
        // Made in every case, even those that save elsewhere; there the late open below is what
        // releases the reader. With one instance allowed, it must be closed before the next turn
        // creates it again.
        const HANDLE pipe = ::CreateNamedPipeW(pipeName, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                               4096, 0, nullptr);
        ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
        std::thread reader([pipe] {
            ::ConnectNamedPipe(pipe, nullptr);
            ::DisconnectNamedPipe(pipe);
        });
        EXPECT_NO_THROW(app_->SaveGridFile(c.path, app_->m_gridParams));
        // Should the writer never have opened the pipe, the reader still waits.
        const HANDLE late = ::CreateFileW(pipeName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (late != INVALID_HANDLE_VALUE)
            ::CloseHandle(late);
        reader.join();
        ::CloseHandle(pipe);
        // Read after the pipe is closed, so its path no longer opens and counts as no lines, like
        // the missing folder.
        EXPECT_EQ(c.earlier ? std::vector<std::string>{"0\r"} : std::vector<std::string>{}, Lines(c.path));
        EXPECT_EQ(std::vector<CString>{L"The file " + c.path +
                                       L" could not be written. Any earlier copy of it is kept as it was."},
                  BoxTexts());
        ::SetFileAttributesW(c.path, FILE_ATTRIBUTE_NORMAL);
    }
}

// A plane holding a point that is not finite would make a file its own
// reader refuses at the next start: the earlier file is kept and the
// operator told, once until the file is written again.
TEST_F(GridFileTest, APointThatIsNotFiniteKeepsTheEarlierFileAndIsToldOnce)
{
    const CString path = Path(L"set.txt");
    app_->SaveGridFile(path, app_->m_gridParams);
    const std::vector<std::string> earlier = Lines(path);
    ASSERT_FALSE(earlier.empty());
    const CString told = L"The file " + path + L" could not be written. Any earlier copy of it is kept as it was.";
    // The order matters: the first case uses up the one message, and the later two expect silence
    // because no save has succeeded in between.
    const struct {
        const char* name;
        int table;
        DoublePoint point;
        std::vector<CString> boxes;
    } cases[] = {
        {"NaN in the curve plane", 1, {std::nan(""), 2}, {told}},
        {"infinity in the density plane, told already", 2, {1, HUGE_VAL}, {}},
        // The reader refuses it as the boards' flash cannot store it.
        {"past the flash in the multi-point plane, told already", 3, {4294967297.0, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        Tables()[c.table][0]->GetPoint(5, 6) = c.point;
        app_->SaveGridFile(path, app_->m_gridParams);
        EXPECT_EQ(earlier, Lines(path));
        EXPECT_EQ(c.boxes, BoxTexts());
        // Puts a finite point back so that each turn has a single bad one.
        Tables()[c.table][0]->GetPoint(5, 6) = DoublePoint(7, 8);
    }
    boxes_.clear();
    app_->SaveGridFile(path, app_->m_gridParams);
    // The save now succeeds and the file differs from the earlier one, as (5, 6) holds (7, 8) in
    // three planes instead of, for the curve plane, (503.5, 300.5).
    EXPECT_NE(earlier, Lines(path));
    Tables()[1][0]->GetPoint(5, 6) = DoublePoint(std::nan(""), 2);
    app_->SaveGridFile(path, app_->m_gridParams);
    // The boxes were not cleared after the good save, so a single entry shows both that it was
    // silent and that the next failure is told again.
    EXPECT_EQ(std::vector<CString>{told}, BoxTexts());
    GridParams read;
    // The file on disk is the one from the good save, so it loads although the curve plane in
    // memory holds a NaN.
    EXPECT_TRUE(app_->LoadGridFile(path, &read));
}

} // namespace
