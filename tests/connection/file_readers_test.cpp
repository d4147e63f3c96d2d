// The readers of files that come from outside the program: a file larger
// than any of its kind is refused with a message before it is read, and a few
// thousand mutated copies of one valid file each (FileMutation.h) bring no
// crash, no hang and no heap damage; a refused file changes nothing, and what
// a reader takes keeps the limits the rest of the program relies on.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "FileMutation.h"
#include "UiTestSupport.h"
#include "connection/ConnectionSettings.h"
#include "connection/TableFile.h"
#include "core/FileSizeLimit.h"
#include "core/SettingsFile.h"
#include "core/SettingsText.h"
#include "framework/Encoding.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/MultiPointData.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"
#include "settings_file_scope.h"
#include "timing/TimingFile.h"
#include "wall/LogicalGridSettings.h"
#include "wall/LocalSceneFile.h"

namespace connection_test {
namespace {

using test_support::ReadCheck;

// Copies per reader: enough for every kind of mutation to hit every part of
// a small file many times, within seconds. The geometry grid file, the
// largest (1,171 lines), takes about 10 ms a copy and gets fewer.
constexpr int kCopiesPerReader = 3000;
constexpr int kCopiesOfGridFile = 1000;
// A copy read for longer is taken for a reader that loops; the slowest seen,
// a whole file on one line, take well under 2 s on a busy machine.
constexpr double kHangMs = 10000;

bool Finite(const DoublePoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The size is passed along, so zero bytes stay in the string. Comparing such strings compares bit
// patterns: a NaN equals itself and 0.0 differs from -0.0.
std::string Bytes(const void* data, std::size_t size)
{
    return std::string(static_cast<const char*>(data), size);
}

// The points of a plane, with its size, as bytes to compare.
std::string PlaneBytes(const CDoublePointArray* plane)
{
    if (!plane)
        return "none";
    // The size goes in front because the points alone could not tell 17 x 33 from 33 x 17, which
    // both hold 561 points.
    return std::to_string(plane->xDim) + "x" + std::to_string(plane->yDim) +
           Bytes(plane->Points(), plane->PointCount() * sizeof(DoublePoint));
}

// Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string ReadBack(const CString& path)
{
    std::string bytes;
    if (FILE* file = _wfopen(path, L"rb")) {
        char buffer[4096];
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, count);
        std::fclose(file);
    }
    return bytes;
}

// AppHarness supplies the app and the list of message boxes. Every test starts with a grid already
// loaded, so that a refused file has planes and a record it could damage, and the tests compare
// that state before and after a read.
class FileReaders : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        OpenApp(link_test::ShortTcpTimings());
        path_ = folder_.Path() + L"\\copy";
        // A 17 x 17 grid set in every channel's planes, from a grid file.
        app_->m_gridParams = GridParams{};
        const CString valid = folder_.Path() + L"\\valid.txt";
        // The program's own writer makes the valid file, so the bytes kept for mutation are ones
        // the reader takes; loading the file then fills the planes.
        app_->SaveGridFile(valid, app_->m_gridParams);
        validGrid_ = ReadBack(valid);
        ASSERT_TRUE(app_->LoadGridFile(valid, &app_->m_gridParams));
    }

    void TearDown() override { CloseApp(); }

    // Runs the reader on the copies and reports what went wrong.
    void Mutate(const char* name, int copies, const CString& path, const std::string& valid,
                const std::function<ReadCheck(const std::string& bytes)>& read)
    {
        SCOPED_TRACE(name);
        // The seed comes from the reader's name alone, so a reader gets the same seed in each run,
        // whatever the order of the tests. For "ab" it is 97 * 31 + 98 = 3105; longer names wrap
        // around in 32 bits.
        std::uint32_t seed = 0;
        for (const char* c = name; *c; ++c)
            seed = seed * 31 + static_cast<unsigned char>(*c);
        const auto begin = std::chrono::steady_clock::now();
        const test_support::MutationReport report = test_support::RunMutations(valid, seed, copies, path, read);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        boxes_.clear();
        EXPECT_EQ(report.runs, copies);
        EXPECT_EQ(report.problemCount, 0) << [&] {
            std::string text;
            for (const std::string& problem : report.problems)
                text += problem + "\n";
            return text;
        }();
        EXPECT_LT(report.slowestMs, kHangMs) << report.slowestKinds;
        std::printf("[ mutation ] %s: %d of %d copies taken in %.1f s, slowest %.1f ms (%s)\n", name,
                    report.accepted, report.runs, seconds, report.slowestMs, report.slowestKinds.c_str());
    }

    // The planes and record a geometry grid file replaces.
    std::string GridState(const GridParams& record) const
    {
        // Channel 0 is compared by its points, the last entry of each table only by its pointer: a
        // plane put in its place shows by its address, without reading its points.
        std::string state = Bytes(&record, sizeof record);
        for (CDoublePointArray** table :
             {app_->m_fourPointGrids, app_->m_curveGrids, app_->m_densityGrids, app_->m_multiPointGrids})
            state += PlaneBytes(table[0]) + Bytes(&table[kChannelTableSize - 1], sizeof(CDoublePointArray*));
        return state;
    }

    test_support::TempFolder folder_;
    CString path_;
    std::string validGrid_;
};

// A file of `size` bytes (zeros) made without writing them.
bool MakeFileOfSize(const CString& path, std::uint64_t size)
{
    const HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    // Moving the pointer beyond the end changes nothing by itself; SetEndOfFile then gives the
    // file that length. If the move fails the end is not set, and the handle is closed in either
    // case.
    const bool made = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    ::CloseHandle(file);
    return made;
}

TEST_F(FileReaders, FilesLargerThanAnyOfTheirKindAreRefusedWithAMessage)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, L"STATIC", L"host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
    CKDComplexCurveDialog page;
    ASSERT_TRUE(ui_test::ShowModeless(page, IDD_COMPLEX_CURVE, &host));
    page.SetChannel(0);
    const std::string plane = PlaneBytes(app_->GridPlane(app_->m_multiPointGrids, 0));
    const GridParams record = app_->m_gridParams;

    struct Case {
        const char* name;
        std::uint64_t limit;
        // Reads path_; true when the reader refused it.
        std::function<bool()> refused;
    };
    // Each entry reads in its reader's own way and also looks for traces. The multi-point page's
    // load is judged by its plane alone, and the scene reader gets one window to begin with, so a
    // cleared list would show.
    const Case cases[] = {
        {"geometry grid file", kGridFileLimit,
         [&] {
             GridParams read = record;
             return !app_->LoadGridFile(path_, &read) && GridState(read) == GridState(record);
         }},
        {"multi-point grid file", kMultiPointFileLimit,
         [&] {
             page.LoadGridFile(path_);
             return PlaneBytes(app_->GridPlane(app_->m_multiPointGrids, 0)) == plane;
         }},
        {"point file", kPointFileLimit, [&] { return ReadPointFile(std::filesystem::path(path_.GetString())).empty(); }},
        {"local scene file", kSceneFileLimit,
         [&] {
             std::vector<stWindowInfo> windows(1);
             return ReadLocalSceneFile(path_, windows) == LocalSceneRead::TooLarge && windows.size() == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One byte over the limit is the smallest size that must be refused, so a reader that lets
        // even one byte more through fails here.
        ASSERT_TRUE(MakeFileOfSize(path_, c.limit + 1));
        boxes_.clear();
        EXPECT_TRUE(c.refused());
        ASSERT_EQ(boxes_.size(), 1u);
        CString expected;
        expected.Format(L"The file %s is larger than %u MB, more than any file of its kind, and was not read.",
                        path_.GetString(), static_cast<unsigned>(c.limit / kMebibyte));
        EXPECT_EQ(boxes_[0].text, expected);
    }
    page.DestroyWindow();
    host.DestroyWindow();
}

// One reader a test, so that the long mutation runs spread over the
// program's parts instead of adding up in one.
class FileReaderMutations : public FileReaders, public ::testing::WithParamInterface<const char*> {};

// Each parameter builds the whole table of readers but runs just the one of that name. A reader's
// check reports a problem as text in ReadCheck: a refused copy must leave the state as it was, an
// accepted one must keep the limits checked after it.
TEST_P(FileReaderMutations, EveryReaderSurvivesMutatedCopiesOfItsFile)
{
    // The multi-point page that loads .grid files, on channel 0.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, L"STATIC", L"host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
    CKDComplexCurveDialog page;
    ASSERT_TRUE(ui_test::ShowModeless(page, IDD_COMPLEX_CURVE, &host));
    page.SetChannel(0);

    std::vector<Serialization_Tim> timings(2);
    timings[0].m_Hactive = 3840;
    timings[0].m_resName = L"3840x2160@60";
    timings[1].m_Vactive = 1080;
    timings[1].m_resName = L"\x5BBD\x5C4F";
    const CString timingFile = folder_.Path() + L"\\timings.xml";
    ASSERT_TRUE(WriteTimingFile(timingFile, std::list<Serialization_Tim>(timings.begin(), timings.end())));

    stWindowInfo windows[2];
    windows[1].nWindowId = 2;
    // A name as long as the field holds, its end in the field's last byte.
    std::memset(windows[1].szName, 'w', sizeof windows[1].szName - 1);

    // The settings file is read where the program keeps it, beside it.
    SettingsFileScope settingsScope;
    const CString settingsPath(SettingsPath().wstring().c_str());

    // A path left empty means that the copies go to path_; only the settings file names its own,
    // because ReadConnectionSettings and ReadLogicalGridTexts take none.
    struct Reader {
        const char* name;
        int copies;
        std::string valid;
        std::function<ReadCheck(const std::string& bytes)> read;
        CString path{};
    };
    const Reader readers[] = {
        {"geometry grid file", kCopiesOfGridFile, validGrid_,
         [&](const std::string&) {
             // The reader works on a copy of the record, so the app's own stays in step with the
             // planes until a file is accepted.
             GridParams record = app_->m_gridParams;
             const std::string before = GridState(record);
             ReadCheck check;
             check.accepted = app_->LoadGridFile(path_, &record);
             if (!check.accepted) {
                 if (GridState(record) != before)
                     check.problem = "a refused file changed the record or the planes";
                 return check;
             }
             if (!IsSupportedGridDimension(record.rows) || !IsSupportedGridDimension(record.columns))
                 check.problem = "a grid of " + std::to_string(record.columns) + " x " + std::to_string(record.rows);
             // A comparison with NaN is false, so a plain range check could let one through;
             // finiteness is therefore asked for by itself.
             for (double scale : {record.scaleX, record.scaleY, record.scale3, record.scale4})
                 if (!std::isfinite(scale))
                     check.problem = "a scale factor that is not a finite number";
             for (CDoublePointArray** table :
                  {app_->m_fourPointGrids, app_->m_curveGrids, app_->m_densityGrids, app_->m_multiPointGrids}) {
                 const CDoublePointArray* plane = table[0];
                 if (plane->xDim != record.columns || plane->yDim != record.rows)
                     check.problem = "a plane of another size than the record";
                 for (std::size_t i = 0; i < plane->PointCount(); ++i)
                     if (!Finite(plane->Points()[i]))
                         check.problem = "a point that is not a finite number";
             }
             // The planes now belong to this record, so it becomes the app's; otherwise the next
             // copy would start from a record of another size than the planes.
             app_->m_gridParams = record;
             return check;
         }},
        {"multi-point grid file", kCopiesPerReader,
         FormatMultiPointFile(app_->m_gridParams, 0, *app_->GridPlane(app_->m_multiPointGrids, 0)),
         [&](const std::string&) {
             const std::string before = PlaneBytes(app_->GridPlane(app_->m_multiPointGrids, 0)) +
                                        Bytes(&app_->m_gridParams, sizeof app_->m_gridParams);
             // A load may raise a correction request; the value is remembered here and put back
             // after an accepted copy, so the next copy starts from the same one.
             const uint8_t request = app_->m_correctionRequest;
             boxes_.clear();
             page.LoadGridFile(path_);
             ReadCheck check;
             // The page's load is judged by what it tells: only the "loaded" message as the last
             // box counts as accepted. The list is emptied before each copy, so a message of the
             // copy before cannot pass for this one's.
             check.accepted = !boxes_.empty() && boxes_.back().text == Text(IDS_GRID_FILE_LOADED);
             const CDoublePointArray* plane = app_->GridPlane(app_->m_multiPointGrids, 0);
             if (!check.accepted) {
                 const std::string after = PlaneBytes(plane) + Bytes(&app_->m_gridParams, sizeof app_->m_gridParams);
                 if (after != before || app_->m_correctionRequest != request)
                     check.problem = "a refused file changed the plane or the request";
                 return check;
             }
             // The page reports its own line counts next to the plane's size, and the two must
             // agree, or the page could reach for points that the plane does not have.
             if (!IsSupportedGridDimension(plane->xDim) || !IsSupportedGridDimension(plane->yDim) ||
                 page.GetColumns() != plane->xDim || page.GetRows() != plane->yDim)
                 check.problem = "a plane of " + std::to_string(plane->xDim) + " x " + std::to_string(plane->yDim);
             for (std::size_t i = 0; i < plane->PointCount(); ++i)
                 if (!Finite(plane->Points()[i]))
                     check.problem = "a point that is not a finite number";
             app_->m_correctionRequest = request;
             return check;
         }},
        {"point file", kCopiesPerReader, [] {
             std::string text;
             // A 17 x 17 grid with x running fastest: for i = 18 the line is 18 % 17 * 64 = 64 and
             // 18 / 17 * 48 = 48, so "64,48"; the last, i = 288, is "1024,768".
             for (int i = 0; i < 17 * 17; ++i)
                 text += std::to_string(i % 17 * 64) + "," + std::to_string(i / 17 * 48) + "\n";
             return text;
         }(),
         [&](const std::string&) {
             const std::vector<DoublePoint> points = ReadPointFile(std::filesystem::path(path_.GetString()));
             // The points go into a plane of fixed size whatever their number, so that a copy with
             // too few or too many lines tries the bounds of AssignColumnMajor as well.
             CDoublePointArray plane(17, 17);
             AssignColumnMajor(points, plane);
             ReadCheck check;
             check.accepted = !points.empty();
             for (const DoublePoint& point : points)
                 if (!Finite(point))
                     check.problem = "a point that is not a finite number";
             return check;
         }},
        {"warp table file", kCopiesPerReader, "3;2\n1.5,2.5;10,20;-3,4\n0,0;1,1;2,2\n",
         [&](const std::string&) {
             const TableParseResult result = ParseWarpTable(path_, 16);
             ReadCheck check;
             check.accepted = result.ok;
             // An entry takes 4 bytes, so with 3 entries a row takes 12 and the table must be a
             // multiple of that. A row of 0 is left out below, as the remainder would divide by
             // zero.
             const std::size_t row = static_cast<std::size_t>(result.entriesPerRow) * 4;
             if (!result.ok && !result.table.empty())
                 check.problem = "a refused file left a table";
             else if (result.table.size() > kTableBufferBytes || (row != 0 && result.table.size() % row != 0))
                 check.problem = "a table of " + std::to_string(result.table.size()) + " bytes";
             return check;
         }},
        {"colour table file", kCopiesPerReader, "4;2\n0.5;0.25;1;0\n1;1;0.125;\n",
         [&](const std::string&) {
             const TableParseResult result = ParseColourTable(path_, 4096);
             ReadCheck check;
             check.accepted = result.ok;
             // Here an entry takes 2 bytes: 4 entries make a row of 8, and a table of 12 bytes
             // would be reported as one and a half rows.
             const std::size_t row = static_cast<std::size_t>(result.entriesPerRow) * 2;
             if (!result.ok && !result.table.empty())
                 check.problem = "a refused file left a table";
             else if (result.table.size() > kTableBufferBytes || (row != 0 && result.table.size() % row != 0))
                 check.problem = "a table of " + std::to_string(result.table.size()) + " bytes";
             return check;
         }},
        {"local scene file", kCopiesPerReader, Bytes(windows, sizeof windows),
         [&](const std::string& bytes) {
             std::vector<stWindowInfo> read(1);
             // The id marks the caller's own window, so a refused read that replaced or cleared
             // the list is noticed.
             read[0].nWindowId = 99;
             ReadCheck check;
             check.accepted = ReadLocalSceneFile(path_, read) == LocalSceneRead::Loaded;
             if (!check.accepted) {
                 if (read.size() != 1 || read[0].nWindowId != 99)
                     check.problem = "a refused file changed the windows";
                 return check;
             }
             // Only whole records may be accepted: a copy cut in the middle of one has a length
             // that no number of windows gives.
             if (read.size() * kWindowRecordSize != bytes.size())
                 check.problem = "windows that are not the file's records";
             // The valid second window has its end in the last byte of the name, so a change of
             // that one byte leaves a name that would be read past its field.
             for (const stWindowInfo& window : read)
                 if (!std::memchr(window.szName, 0, sizeof window.szName))
                     check.problem = "a window name without its end";
             return check;
         }},
        {"timing file", kCopiesPerReader, ReadBack(timingFile),
         [&](const std::string&) {
             // The list starts with one entry, so finding it empty after a malformed file shows
             // that the reader cleared it and did not merely add nothing.
             std::vector<Serialization_Tim> entries(1);
             CString problem;
             const TimingFileRead result = ReadTimingFile(path_, entries, problem);
             ReadCheck check;
             check.accepted = result == TimingFileRead::Loaded;
             if (result == TimingFileRead::Malformed && (!entries.empty() || problem.IsEmpty()))
                 check.problem = "a refused file left entries or no reason";
             else if (result == TimingFileRead::NotFound)
                 check.problem = "the file was not found";
             return check;
         }},
        {"settings file", kCopiesPerReader,
         "[CONNECT]\r\nhas_con=1\r\n[LASTIP]\r\nip=127.0.0.1\r\n[USEUDP]\r\nuse=0\r\n[HISTORYIP]\r\n"
         "ip=:10.0.0.2:127.0.0.1\r\n[LOGICSUBSCREEN]\r\ncols1=4\r\nrows1=3\r\nrows2=2\r\ncols2=2\r\n",
         [&](const std::string& bytes) {
             // This result decides what is expected below: without a text the file counts as not
             // read, and the store that follows has to fail and leave every byte in place.
             const std::optional<std::string> text = ReadSettingsFile(settingsPath);
             const ConnectionSettings settings = ReadConnectionSettings();
             const LogicalGridTexts grid = ReadLogicalGridTexts();
             ReadCheck check;
             check.accepted = text && settings.lastIp.has_value() && !grid.columns1.empty();
             // Storing a key after the read: a file that was not read stays
             // as it is, one that was keeps the wall page's keys.
             const bool stored = SaveConnectFlag();
             // Read again from disk, because the check is about what the store left there; a cols1
             // of 4 must still be 4 afterwards, and one that a mutation removed must still be
             // missing.
             const std::string after = ReadBack(settingsPath);
             if (!text && (stored || after != bytes))
                 check.problem = "a file that could not be read was written over";
             else if (text && FindSettingsValue(after, "LOGICSUBSCREEN", "cols1") !=
                                  FindSettingsValue(*text, "LOGICSUBSCREEN", "cols1"))
                 check.problem = "storing a connection key changed the wall page's keys";
             return check;
         },
         settingsPath},
    };
    const auto reader = std::find_if(std::begin(readers), std::end(readers),
                                     [](const Reader& r) { return std::string(r.name) == GetParam(); });
    // A parameter without a reader of that exact name stops here, before the end iterator is used.
    ASSERT_NE(reader, std::end(readers)) << GetParam();
    Mutate(reader->name, reader->copies, reader->path.IsEmpty() ? path_ : reader->path, reader->valid, reader->read);
    page.DestroyWindow();
    host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(EachReader, FileReaderMutations,
                         ::testing::Values("geometry grid file", "multi-point grid file", "point file",
                                           "warp table file", "colour table file", "local scene file",
                                           "timing file", "settings file"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest takes only letters, digits and underscores in such
                             // names, so the rest is left out: "multi-point grid file" becomes
                             // "multipointgridfile".
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
} // namespace connection_test
