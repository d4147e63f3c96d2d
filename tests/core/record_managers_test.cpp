/*
 * Checks the output and wall managers by filling them with a few records and reading them back
 * through their public calls. Both are shared instances, so the fixtures clear them before adding
 * their own records. Lookups go by record id, and an unknown id gives a default that differs from
 * call to call. One test refills the outputs while a second thread reads them. The splice mode
 * tests tie a mode byte to the number of screens written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>

#include "core/OutputManager.h"
#include "core/ScreenWallManager.h"
#include "CStringPrinter.h"
#include "framework/MessageBox.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Outputs 1, 3 and 5 exist, which leaves 2 free as the unknown id. Their low warp precision reads
// back as 16, unlike the 4 given for an unknown output.
class OutputManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        outputs_->ClearOutputs();
        for (int id : {1, 3, 5}) {
            OutputRecord record;
            record.id = id;
            record.warpPrecision = kWarpPrecisionLow;
            record.warpPrecisionAux = 7;
            outputs_->AddOutput(record);
        }
    }

    COutputManager* outputs_ = COutputManager::GetInstance();
};

TEST_F(OutputManagerTest, DefaultsForAnUnknownOutput)
{
    EXPECT_EQ(-1, outputs_->GetWarpTableSupport(2));
    EXPECT_EQ(-1, outputs_->GetCursorSupport(2));
    EXPECT_EQ(4, outputs_->GetWarpPrecision(2));
    EXPECT_THAT(outputs_->GetPrecisionModes(2), IsEmpty());
    // The setter returns the number of records held, not the number changed: it is 3 here although
    // nothing matches id 2, and 3 again below where one record does.
    EXPECT_EQ(3, outputs_->SetWarpTableSupport(2, 1));
    EXPECT_EQ(-1, outputs_->GetWarpTableSupport(2));
}

TEST_F(OutputManagerTest, SettersChangeOnlyTheirOutput)
{
    EXPECT_EQ(3, outputs_->SetWarpPrecision(3, 2, 2));
    EXPECT_EQ(2, outputs_->GetWarpPrecision(3));
    EXPECT_EQ(16, outputs_->GetWarpPrecision(1));
    EXPECT_EQ(16, outputs_->GetWarpPrecision(5));
    outputs_->SetWarpTableSupport(5, 1);
    outputs_->SetCursorSupport(5, 2);
    outputs_->SetPrecisionModes(5, {2, 4, 16});
    EXPECT_EQ(1, outputs_->GetWarpTableSupport(5));
    EXPECT_EQ(2, outputs_->GetCursorSupport(5));
    EXPECT_THAT(outputs_->GetPrecisionModes(5), ElementsAre(2, 4, 16));
    // A record whose support was not set reads 0, which keeps it apart from the -1 of an unknown
    // output.
    EXPECT_EQ(0, outputs_->GetWarpTableSupport(1));
    EXPECT_THAT(outputs_->GetPrecisionModes(1), IsEmpty());
}

TEST_F(OutputManagerTest, RecordsWithTheSameIdAllChangeAndTheFirstIsRead)
{
    OutputRecord again;
    again.id = 3;
    again.cursorSupport = 9;
    outputs_->AddOutput(again);
    // The fixture's record comes first in the list, so its 0 is read and not the 9 of the one just
    // added. The next call returns 4 because the list now holds four records.
    EXPECT_EQ(0, outputs_->GetCursorSupport(3));
    EXPECT_EQ(4, outputs_->SetCursorSupport(3, 1));
    outputs_->ClearOutputs();
    EXPECT_EQ(-1, outputs_->GetCursorSupport(3));
}

// The warp-generation thread reads while device initialisation refills.
TEST_F(OutputManagerTest, ReadsDuringARefillSeeWholeRecords)
{
    // Clearing and adding are separate calls, so a reader may find the list empty or still without
    // output 3. That is an accepted result, while a half-written record is not.
    const auto refill = [&] {
        outputs_->ClearOutputs();
        for (int id = 1; id <= 8; ++id) {
            OutputRecord record;
            record.id = id;
            record.warpPrecision = 2;
            record.precisionModes = {2, 4, 16};
            outputs_->AddOutput(record);
        }
    };
    // Refilled once before the reader starts: the fixture's records hold
    // another precision.
    refill();
    std::atomic<bool> done{false};
    std::atomic<int> oddReads{0};
    std::thread reader([&] {
        while (!done) {
            // The two reads are separate calls and a refill may fall between them, so they are
            // judged one by one and not against each other. Precision may be 2 (record there) or 4
            // (default), and the modes may number three or none.
            const int precision = outputs_->GetWarpPrecision(3);
            const std::vector<int> modes = outputs_->GetPrecisionModes(3);
            if ((precision != 2 && precision != 4) || (!modes.empty() && modes.size() != 3))
                ++oddReads;
        }
    });
    for (int step = 0; step < 2000; ++step)
        refill();
    // The reader loops until this is set, so it must come before the join.
    done = true;
    reader.join();
    EXPECT_EQ(0, oddReads.load());
}

// Walls 1 and 2 exist and 3 serves as the unknown id. Message boxes are recorded and answered with
// OK, so a test can also check that nothing was shown.
class WallManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        walls_->ClearWalls();
        for (int id : {1, 2}) {
            ScreenWallRecord record;
            record.id = id;
            walls_->AddWall(record);
        }
    }

    CScreenWallManager* walls_ = CScreenWallManager::GetInstance();
    // Declared before the responder that writes to it: members are destroyed in reverse order, so
    // the responder goes first.
    std::vector<MessageBoxRequest> boxes_;
    CMessageBoxResponderScope responder_{[this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return IDOK;
    }};
};

TEST_F(WallManagerTest, PositionsAndDefaults)
{
    EXPECT_EQ(2, walls_->GetWallCount());
    EXPECT_EQ(1, walls_->GetWallIdAt(0));
    EXPECT_EQ(2, walls_->GetWallIdAt(1));
    // Valid positions run from 0 to the count less one; -1 and the count itself lie just outside.
    EXPECT_EQ(-1, walls_->GetWallIdAt(-1));
    EXPECT_EQ(-1, walls_->GetWallIdAt(walls_->GetWallCount()));
    EXPECT_EQ(0, walls_->IsWallEnabled(3));
    EXPECT_EQ(0, walls_->IsSceneActive(3));
    EXPECT_EQ(0, walls_->GetCurrentScene(3));
    EXPECT_EQ(-1, walls_->GetSpliceMode(3));
    EXPECT_TRUE(walls_->FormatInputTiming(3).IsEmpty());
    EXPECT_THAT(walls_->GetCustomModeFields(3), IsEmpty());
    EXPECT_EQ(nullptr, walls_->GetScreenRectPointers(3));
    EXPECT_EQ(nullptr, walls_->GetScreenPairPointers(3));
    // Positions outside the list have no scene windows.
    EXPECT_THAT(walls_->GetSceneWindowsAt(2), IsEmpty());
    EXPECT_THAT(walls_->GetSceneWindowsAt(-1), IsEmpty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(WallManagerTest, FlagsAndModes)
{
    walls_->SetWallEnabled(2, 1);
    walls_->SetSceneActive(2, 1);
    walls_->SetCustomResolutionSupported(1, 1);
    walls_->SetCurrentScene(2, 5);
    walls_->SetSpliceMode(1, 0x13);
    EXPECT_EQ(0, walls_->IsWallEnabled(1));
    EXPECT_EQ(1, walls_->IsWallEnabled(2));
    EXPECT_EQ(1, walls_->IsSceneActive(2));
    EXPECT_EQ(1, walls_->IsCustomResolutionSupported(1));
    EXPECT_EQ(5, walls_->GetCurrentScene(2));
    EXPECT_EQ(0x13, walls_->GetSpliceMode(1));

    walls_->SetResolutionMode(2, 1, 4, 0, 2, 1);
    int mode[5] = {-9, -9, -9, -9, -9};
    walls_->GetResolutionMode(2, &mode[0], &mode[1], &mode[2], &mode[3], &mode[4]);
    EXPECT_THAT(mode, ElementsAre(1, 4, 0, 2, 1));
    // For an unknown wall the output arguments are not written, so callers must set them
    // beforehand. The -9 marks show it.
    int untouched[5] = {-9, -9, -9, -9, -9};
    walls_->GetResolutionMode(3, &untouched[0], &untouched[1], &untouched[2], &untouched[3], &untouched[4]);
    EXPECT_THAT(untouched, ElementsAre(-9, -9, -9, -9, -9));

    walls_->SetCustomModeFields(1, {L"RCMT", L"1", L"2"});
    EXPECT_THAT(walls_->GetCustomModeFields(1), ElementsAre(CString(L"RCMT"), CString(L"1"), CString(L"2")));
}

TEST_F(WallManagerTest, InputTiming)
{
    // The text takes the 1920 and 1080 active sizes and the rate of 60, not the totals. Those
    // totals give 2200 x 1125 x 60 = 148,500,000, which is 14850 in units of 10 kHz.
    WallInputTiming timing{60, 2200, 1920, 88, 44, 1, 1125, 1080, 4, 5, 1, 14850};
    walls_->SetInputTiming(1, timing);
    EXPECT_EQ(CString(L"1920x1080@60HZ"), walls_->FormatInputTiming(1));
    EXPECT_EQ(14850, walls_->GetInputTiming(1).pixelClock);
    EXPECT_TRUE(boxes_.empty());

    // Unlike formatting, which gives an empty text silently, reading the timing of an unknown wall
    // returns zeros and shows a box.
    const WallInputTiming none = walls_->GetInputTiming(3);
    EXPECT_EQ(0, none.hActive);
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"Port is incorrect"), boxes_[0].text);
}

TEST_F(WallManagerTest, ScreenRectsFollowTheSpliceMode)
{
    // Each value tells where it came from: record 3, value 2 holds 32.
    ScreenBandValues records[8];
    for (int n = 0; n < 8; ++n)
        for (int v = 0; v < 4; ++v)
            records[n][v] = n * 10 + v;
    // The pointers lead into the wall's own record, so later changes show through them. The caller
    // owns just the pointer array and frees it with delete[].
    int32_t** screens = walls_->GetScreenRectPointers(1);
    ASSERT_NE(nullptr, screens);
    for (int n = 0; n < kWallMaxScreens; ++n)
        screens[n][0] = -1;

    // 0x13 means 1 x 3 screens. Record 0 is passed over: records 1 to 3 go to screens 0 to 2, so
    // screen 0 begins with 10 and screen 2 with 30.
    walls_->SetSpliceMode(1, 0x13);
    walls_->SetScreenRects(1, records);
    EXPECT_THAT(std::vector<int32_t>(screens[0], screens[0] + 4), ElementsAre(10, 11, 12, 13));
    EXPECT_EQ(30, screens[2][0]);
    for (int n = 3; n < kWallMaxScreens; ++n)
        EXPECT_EQ(-1, screens[n][0]) << n;

    // Nine screens claimed: seven written. Fewer records than screens: only
    // the records there are.
    walls_->SetSpliceMode(1, 0x33);
    walls_->SetScreenRects(1, records);
    EXPECT_EQ(70, screens[6][0]);
    for (int n = 0; n < kWallMaxScreens; ++n)
        screens[n][0] = -1;
    // Three records are indexes 0 to 2, and with 0 passed over they fill screens 0 and 1. Screen 2
    // keeps its -1.
    walls_->SetScreenRects(1, std::span<const ScreenBandValues>(records, 3));
    EXPECT_EQ(20, screens[1][0]);
    EXPECT_EQ(-1, screens[2][0]);
    delete[] screens;

    int32_t** pairs = walls_->GetScreenPairPointers(2);
    ASSERT_NE(nullptr, pairs);
    pairs[6][1] = 42;
    // A second call returns a new array over the same storage, so the 42 is seen through it, and
    // both arrays have to be freed.
    int32_t** again = walls_->GetScreenPairPointers(2);
    EXPECT_EQ(42, again[6][1]);
    delete[] pairs;
    delete[] again;
}

TEST(SpliceMode, ScreenCount)
{
    // The count is the product of the two hex digits, cut to 7: 0x23 gives 2 x 3 = 6, while 0x33
    // gives 9 and so 7.
    EXPECT_EQ(3, SpliceScreenCount(0x13));
    EXPECT_EQ(2, SpliceScreenCount(0x21));
    EXPECT_EQ(6, SpliceScreenCount(0x23));
    EXPECT_EQ(7, SpliceScreenCount(0x33));
    EXPECT_EQ(7, SpliceScreenCount(kSpliceModeNone));
    EXPECT_EQ(0, SpliceScreenCount(0));
}

} // namespace
