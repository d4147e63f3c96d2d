// The application object without a processor: construction, the grid
// helpers, the grid-file line check and the shutdown of the warp thread.
#include "link_fixture.h"
#include "core/QUADRELLEApp.h"
#include "core/StartupFiles.h"
#include "device/LinkTimings.h"
#include "framework/Encoding.h"
#include "framework/Exceptions.h"
#include "framework/WinThread.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <span>

namespace devicetest {
namespace {

class AppObject : public ::testing::Test {
protected:
    // A fresh application for each test; the grids that a test hangs into it are left for it to
    // free.
    std::unique_ptr<CQUADRELLEApp> app_ = std::make_unique<CQUADRELLEApp>();
};

TEST_F(AppObject, StartsDisconnectedWithZeroStateAndNoGrids)
{
    EXPECT_EQ(kConnectNone, app_->m_connectKind);
    EXPECT_EQ(1, app_->m_correctionMode);
    EXPECT_EQ(nullptr, app_->m_pCorrectionThread);
    EXPECT_FALSE(app_->AnyChannelEnabled());
    EXPECT_EQ(0u, app_->m_deviceState.deviceId);
    EXPECT_TRUE(app_->m_deviceState.outputFeatures.empty());
    for (int i = 0; i < kChannelTableSize; ++i)
        ASSERT_EQ(nullptr, app_->m_fourPointGrids[i]);
    EXPECT_EQ(nullptr, app_->m_pRegularGrid);
    // Constructing the object is enough to make it the one that GetQuadrelleApp and
    // CurrentDeviceLink hand out.
    EXPECT_EQ(app_.get(), GetQuadrelleApp());
    EXPECT_EQ(&app_->m_deviceLink, CurrentDeviceLink());
}

TEST(AppDeviceLink, IsTheCurrentLinkWhileTheApplicationLives)
{
    // Another link may already be current here, so the test compares with the earlier value at the
    // end and does not assume null.
    CDeviceLink* const before = CurrentDeviceLink();
    {
        CQUADRELLEApp app;
        EXPECT_EQ(&app.m_deviceLink, CurrentDeviceLink());
        // The application's port and connection kind are the link's own members under a second
        // name: the addresses agree, and a kind written through the application is read back
        // through the link.
        EXPECT_EQ(&app.m_ethernetPort, &app.m_deviceLink.m_ethernetPort);
        app.m_connectKind = kConnectUsbHid;
        EXPECT_EQ(kConnectUsbHid, app.m_deviceLink.m_connectKind);
    }
    EXPECT_EQ(before, CurrentDeviceLink());
}

SIZE_T WorkingSetBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    // EXPECT and not ASSERT, since a failing ASSERT returns without a value and would not compile
    // in a function that returns one.
    EXPECT_TRUE(::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters)));
    return counters.WorkingSetSize;
}

TEST(AppScratchPoints, ExistOnlyOnceAskedFor)
{
    // The size of one scratch buffer. Constructing the application must add less than this to the
    // memory in use, which shows that neither buffer was allocated and filled.
    constexpr SIZE_T kBufferBytes = kScratchPointCount * sizeof(DoublePoint);
    const SIZE_T before = WorkingSetBytes();
    auto app = std::make_unique<CQUADRELLEApp>();
    EXPECT_LT(WorkingSetBytes() - before, kBufferBytes);
    EXPECT_FALSE(app->m_scratchPointsA.IsAllocated());
    EXPECT_FALSE(app->m_scratchPointsB.IsAllocated());

    // The first call to Points() allocates, and for the buffer asked for alone: B exists
    // afterwards while A still does not.
    const std::span<DoublePoint> points = app->m_scratchPointsB.Points();
    EXPECT_TRUE(app->m_scratchPointsB.IsAllocated());
    EXPECT_FALSE(app->m_scratchPointsA.IsAllocated());
    ASSERT_EQ(kScratchPointCount, points.size());
    EXPECT_TRUE(points.front().Equals(0.0, 0.0));
    EXPECT_TRUE(points.back().Equals(0.0, 0.0));
    points.back() = DoublePoint(1.0, 2.0);
    // A second call must give the same memory with its contents kept, so the point written above
    // is still there and has not been zeroed again.
    EXPECT_EQ(points.data(), app->m_scratchPointsB.Points().data());
    EXPECT_TRUE(app->m_scratchPointsB.Points().back().Equals(1.0, 2.0));
}

TEST_F(AppObject, AnyChannelEnabledLooksAtTheFirst200InputSlots)
{
    // Index 200 is the 201st slot and must be ignored; index 199 is the last one looked at.
    app_->m_deviceState.inputPresent[200] = 1;
    EXPECT_FALSE(app_->AnyChannelEnabled());
    app_->m_deviceState.inputPresent[199] = 1;
    EXPECT_TRUE(app_->AnyChannelEnabled());
}

struct PixelCase {
    int column, row;
    double x, y;
};

class GridPointPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(GridPointPixels, ScaleTheInputResolutionOverTheGrid)
{
    CQUADRELLEApp app;
    const PixelCase& c = GetParam();
    // The default grid has 17 by 17 points and so 16 intervals each way. At 1024x768 one interval
    // is 1024 / 16 = 64 by 768 / 16 = 48 pixels, which puts column 3, row 5 at (192, 240).
    const DoublePoint p = app.GridPointToPixel(c.column, c.row);
    EXPECT_DOUBLE_EQ(c.x, p.x);
    EXPECT_DOUBLE_EQ(c.y, p.y);
}

INSTANTIATE_TEST_SUITE_P(DefaultGrid, GridPointPixels, ::testing::Values(
    PixelCase{0, 0, 0.0, 0.0}, PixelCase{16, 16, 1024.0, 768.0}, PixelCase{1, 1, 64.0, 48.0},
    PixelCase{3, 5, 192.0, 240.0}));

TEST_F(AppObject, MultiPointPixelsUseTheMultiPointGridSize)
{
    app_->m_gridParams.multiPointColumns = 33;
    app_->m_gridParams.multiPointRows = 9;
    // 33 columns make 32 intervals, so column 32 lies on the right edge at 1024; 9 rows make 8
    // intervals of 768 / 8 = 96 pixels. The ordinary grid size must stay 17 by 17.
    const DoublePoint p = app_->MultiPointToPixel(32, 1);
    EXPECT_DOUBLE_EQ(1024.0, p.x);
    EXPECT_DOUBLE_EQ(96.0, p.y);
    EXPECT_EQ(CSize(17, 17), app_->GetGridSize());
    EXPECT_EQ(CSize(33, 9), app_->GetMultiPointGridSize());
    EXPECT_EQ(CSize(1024, 768), app_->GetInputResolution());
}

TEST_F(AppObject, ClearAllGridsZeroesEveryPresentGrid)
{
    // Two grids of different shapes among slots that are otherwise null, so the clearing must skip
    // the empty slots and use each grid's own size.
    app_->m_fourPointGrids[0] = new CDoublePointArray(2, 2);
    app_->m_multiPointGrids[506] = new CDoublePointArray(3, 1);
    app_->m_fourPointGrids[0]->GetX(1, 1) = 5.0;
    app_->m_multiPointGrids[506]->GetY(2, 0) = -7.5;
    app_->ClearAllGrids();
    EXPECT_EQ(0.0, app_->m_fourPointGrids[0]->GetX(1, 1));
    EXPECT_EQ(0.0, app_->m_multiPointGrids[506]->GetY(2, 0));
}

TEST_F(AppObject, ResetGridTablesFreesGridsAndForgetsTheFile)
{
    app_->m_curveGrids[3] = new CDoublePointArray(2, 2);
    app_->m_pRegularGrid = new CDoublePointArray(2, 2);
    app_->m_gridFilePath = L"C:\\grids\\a.txt";
    app_->ResetGridTables();
    EXPECT_EQ(nullptr, app_->m_curveGrids[3]);
    EXPECT_EQ(nullptr, app_->m_pRegularGrid);
    EXPECT_TRUE(app_->m_gridFilePath.IsEmpty());
    // The second reset starts with null grids and must still run through and clear the path.
    app_->m_gridFilePath = L"again";
    app_->ResetGridTables();
    EXPECT_TRUE(app_->m_gridFilePath.IsEmpty());
}

struct GridLine {
    const char* text;
    bool valid;
};

// Lets GoogleTest show the line's text in its messages in place of the raw bytes of the struct.
void PrintTo(const GridLine& line, std::ostream* os) { *os << '"' << line.text << '"'; }

class GridNumberLines : public ::testing::TestWithParam<GridLine> {};

TEST_P(GridNumberLines, AcceptOnlyNumberCharacters)
{
    TempFolder folder;
    const CString path = folder.Path() + L"\\grid.txt";
    {
        std::ofstream out(std::filesystem::path(path.GetString()), std::ios::binary);
        out << GetParam().text << "\n";
    }
    CStdioFile file(path, CFile::modeRead | CFile::typeText);
    CQUADRELLEApp app;
    CString line;
    if (GetParam().valid) {
        EXPECT_NO_THROW(app.ReadGridNumberLine(file, line));
        // An accepted line comes back unchanged, with its leading and trailing blanks and without
        // the line end.
        EXPECT_EQ(CString(Encoding::FromUtf8(GetParam().text)), line);
    } else {
        try {
            app.ReadGridNumberLine(file, line);
            ADD_FAILURE() << "no error";
        } catch (int cause) {
            // The error is thrown as a plain int, so a handler for exception objects would not
            // catch it.
            EXPECT_EQ(CArchiveException::badSchema, cause);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, GridNumberLines, ::testing::Values(
    GridLine{"1e-3\t2E5", true}, GridLine{"  -12.5   640 ", true}, GridLine{"17", true},
    GridLine{"", false}, GridLine{"1,2", false}, GridLine{"x", false}, GridLine{"1.0 \xC2\xB5", false}));

TEST(StartupFiles, SettingsFileIsCreatedEmptyOnlyWhenMissing)
{
    TempFolder folder;
    // The trailing backslash is needed because the file name is simply appended to the folder.
    const CString dir = folder.Path() + L"\\";
    const std::filesystem::path ini(CString(dir + L"TZQ71X.ini").GetString());
    CreateSettingsFileIfMissing(dir);
    ASSERT_TRUE(std::filesystem::exists(ini));
    EXPECT_EQ(0u, std::filesystem::file_size(ini));
    {
        std::ofstream out(ini, std::ios::binary);
        out << "[LASTIP]\nip=1.2.3.4\n";
    }
    CreateSettingsFileIfMissing(dir);
    // The second call found the file there and must have left its contents alone.
    EXPECT_EQ("[LASTIP]\nip=1.2.3.4\n", ReadFileBytes(dir + L"TZQ71X.ini"));
}

TEST(StartupFiles, ProgramFolderEndsWithASeparator)
{
    const CString folder = GetProgramFolder();
    ASSERT_FALSE(folder.IsEmpty());
    // Other code appends a file name directly to this folder, unlike GetExeDirectory, whose result
    // has no separator at the end.
    EXPECT_EQ(L'\\', folder[folder.GetLength() - 1]);
}

// A warp thread that leaves only after it has seen the stop request.
UINT WaitForStop(LPVOID parameter)
{
    auto* app = static_cast<CQUADRELLEApp*>(parameter);
    for (;;) {
        // The request is read under the correction lock, and the lock is released before the sleep
        // so that another thread can set the request.
        app->LockCorrection();
        const bool stop = app->m_correctionRequest == kRequestStop;
        app->UnlockCorrection();
        if (stop)
            return 0;
        ::Sleep(10);
    }
}

TEST(AppShutdown, ResumesAndStopsTheWarpThreadBeforeFreeingTheGrids)
{
    LinkTimingsScope timings(ShortLinkTimings());
    auto app = std::make_unique<CQUADRELLEApp>();
    // Created suspended, so the thread cannot see the stop request until the destructor resumes
    // it.
    CWinThread* thread = AfxBeginThread(WaitForStop, app.get(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, thread);
    HANDLE watch = nullptr;
    // A handle of the test's own, which stays valid after the thread object and its handle are
    // gone.
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &watch, SYNCHRONIZE,
                                  FALSE, 0));
    app->m_pCorrectionThread = thread;
    app->m_fourPointGrids[0] = new CDoublePointArray(2, 2);
    app.reset();
    // Waiting with a time of 0 only asks for the state: the thread must already have ended when
    // the destructor returns.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(watch, 0));
    ::CloseHandle(watch);
}

TEST(AppShutdown, WithoutAThreadDoesNotWait)
{
    const DWORD start = ::GetTickCount();
    { CQUADRELLEApp app; }
    // Covers construction and destruction together. The unsigned difference stays right even if
    // the tick count wraps in between.
    EXPECT_LT(::GetTickCount() - start, 900u);
}

} // namespace
} // namespace devicetest
