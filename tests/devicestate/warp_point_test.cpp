// The warp points of the three geometry planes.

#include <gtest/gtest.h>

#include <cmath>

#include "core/OutputChannelReader.h"
#include "reader_fixture.h"

namespace {

using dstest::ReaderTest;
using dstest::Values;
using procsim::DeviceProfile;

// Every point starts here, so that points the read leaves alone show.
constexpr double kUntouched = -7.0;

enum Plane { kFourPoint, kCurve, kDensity };

// The values expected at one grid position. Either coordinate may be kUntouched by itself, because
// the density plane often changes just one of the two.
struct Point {
    Plane plane;
    int column, row;
    double x, y;
};

// The points are samples, not the whole plane; positions expected to stay kUntouched are listed to
// catch writes in the wrong place.
struct WarpCase {
    const char* name;
    int columns, rows;
    int width, height;         // the output's size
    const char* fourPoint;     // the answers, "" for the board's default
    const char* curve;
    const char* density;
    std::vector<Point> points;
};

void PrintTo(const WarpCase& c, std::ostream* os) { *os << c.name; }

// After the first value come an x and a y per point: 8, 18 and 10 values for 4, 9 and 5 points.
// With 255 in front, the reader works the points out from the output's size instead of using the
// zeros; with 0 in front, it uses the values sent.
const char* const kDefault4 = "255,0,0,0,0,0,0,0,0";
const char* const kDefault9 = "255,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
const char* const kDefault5 = "255,0,0,0,0,0,0,0,0,0,0";

class WarpPoints : public ReaderTest, public ::testing::WithParamInterface<WarpCase> {
protected:
    CDoublePointArray* PlaneOf(Plane plane, int channel)
    {
        switch (plane) {
        case kFourPoint:
            return app_->m_fourPointGrids[channel];
        case kCurve:
            return app_->m_curveGrids[channel];
        default:
            return app_->m_densityGrids[channel];
        }
    }
};

TEST_P(WarpPoints, SetTheKeyPointsOfEachPlane)
{
    const WarpCase& c = GetParam();
    // Output 1 on the simulator's side is channel 0 in the application's tables.
    Connect([&](DeviceProfile& p) {
        procsim::AnswerTable& a = p.FindOutput(1)->answers;
        a["GW4P"] = Values(c.fourPoint);
        a["GW9P"] = Values(c.curve);
        a["GW5P"] = Values(c.density);
    });
    State().outputPresent[0] = 1;
    State().outputFeatures = {{1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}};
    State().outputChannels[0].outputTiming.m_Hactive = c.width;
    State().outputChannels[0].outputTiming.m_Vactive = c.height;
    AllocateGrids(1, c.columns, c.rows);
    // The fill has to come after the allocation and before the read, or the points left alone
    // could not be told from those written.
    for (Plane plane : {kFourPoint, kCurve, kDensity})
        for (int i = 0; i < c.columns; ++i)
            for (int j = 0; j < c.rows; ++j)
                PlaneOf(plane, 0)->GetPoint(i, j) = {kUntouched, kUntouched};

    ASSERT_TRUE(COutputChannelReader(*app_).ReadWarpPoints(0, 0));
    for (const Point& p : c.points) {
        const DoublePoint& got = PlaneOf(p.plane, 0)->GetPoint(p.column, p.row);
        EXPECT_DOUBLE_EQ(p.x, got.x) << "plane " << p.plane << " (" << p.column << ", " << p.row << ")";
        EXPECT_DOUBLE_EQ(p.y, got.y) << "plane " << p.plane << " (" << p.column << ", " << p.row << ")";
    }
}

// Values sent are divided by 16: 160 becomes 10, -16 becomes -1 and 8 becomes 0.5. Corners and
// curve points come row by row, left to right, so on the 9 x 5 grid the fourth curve pair, 112 and
// 128, gives (7, 8) at column 0, row 2. The density answer lists five x values first and then five
// y values, so the centre takes the third of each: 48 / 16 = 3 and 480 / 16 = 30. In OneColumn
// several points fall on column 0 and the right edge is the one that remains, hence x = 1024.
INSTANTIATE_TEST_SUITE_P(Answers, WarpPoints, ::testing::Values(
    WarpCase{"DefaultCornersAreTheFrame", 17, 17, 1024, 768, kDefault4, kDefault9, kDefault5,
             {{kFourPoint, 0, 0, 0, 0}, {kFourPoint, 16, 0, 1024, 0}, {kFourPoint, 0, 16, 0, 768},
              {kFourPoint, 16, 16, 1024, 768}, {kFourPoint, 8, 8, kUntouched, kUntouched}}},
    WarpCase{"DefaultCornersOfASmallGrid", 5, 3, 1920, 1080, kDefault4, kDefault9, kDefault5,
             {{kFourPoint, 4, 0, 1920, 0}, {kFourPoint, 0, 2, 0, 1080}, {kFourPoint, 4, 2, 1920, 1080}}},
    WarpCase{"CornersInSixteenths", 17, 17, 1024, 768, "0,160,320,16,32,48,64,-16,8", kDefault9, kDefault5,
             {{kFourPoint, 0, 0, 10.0, 20.0}, {kFourPoint, 16, 0, 1.0, 2.0}, {kFourPoint, 0, 16, 3.0, 4.0},
              {kFourPoint, 16, 16, -1.0, 0.5}}},
    // Halves of an odd width are whole pixels.
    WarpCase{"DefaultCurvePoints", 17, 17, 1025, 769, kDefault4, kDefault9, kDefault5,
             {{kCurve, 0, 0, 0, 0}, {kCurve, 8, 0, 512, 0}, {kCurve, 16, 0, 1025, 0}, {kCurve, 0, 8, 0, 384},
              {kCurve, 8, 8, 512, 384}, {kCurve, 16, 16, 1025, 769}, {kCurve, 4, 4, kUntouched, kUntouched}}},
    WarpCase{"CurvePointsInSixteenths", 9, 5, 1024, 768, kDefault4,
             "0,16,32,48,64,80,96,112,128,144,160,176,192,208,224,240,256,272,288", kDefault5,
             {{kCurve, 0, 0, 1, 2}, {kCurve, 4, 0, 3, 4}, {kCurve, 8, 0, 5, 6}, {kCurve, 0, 2, 7, 8},
              {kCurve, 4, 2, 9, 10}, {kCurve, 8, 4, 17, 18}}},
    // Only x along the middle row and y along the middle column change; the
    // quarters are divided exactly.
    WarpCase{"DefaultDensityPoints", 17, 17, 1025, 769, kDefault4, kDefault9, kDefault5,
             {{kDensity, 0, 8, 0, kUntouched}, {kDensity, 4, 8, 256.25, kUntouched},
              {kDensity, 8, 8, 512.5, 384.5}, {kDensity, 16, 8, 1025, kUntouched},
              {kDensity, 8, 0, kUntouched, 0}, {kDensity, 8, 4, kUntouched, 192.25},
              {kDensity, 8, 16, kUntouched, 769}, {kDensity, 4, 4, kUntouched, kUntouched}}},
    WarpCase{"DensityPointsInSixteenths", 17, 17, 1024, 768, kDefault4, kDefault9,
             "0,16,32,48,64,80,160,320,480,640,800",
             {{kDensity, 0, 8, 1, kUntouched}, {kDensity, 12, 8, 4, kUntouched}, {kDensity, 8, 8, 3, 30},
              {kDensity, 8, 16, kUntouched, 50}}},
    // The processor's sizes are taken whole, the largest a 32-bit value
    // holds included.
    WarpCase{"DefaultDensityPointsOfTheLargestSizes", 17, 17, 2147483647, 1000000000, kDefault4, kDefault9, kDefault5,
             {{kDensity, 8, 8, 1073741823.5, 500000000}, {kDensity, 12, 8, 1610612735.25, kUntouched},
              {kDensity, 16, 8, 2147483647, kUntouched}, {kDensity, 8, 12, kUntouched, 750000000},
              {kDensity, 8, 16, kUntouched, 1000000000}, {kFourPoint, 16, 16, 2147483647, 1000000000}}},
    // With one column the middle and quarter columns are column 0.
    WarpCase{"OneColumn", 1, 17, 1024, 768, kDefault4, kDefault9, kDefault5,
             {{kFourPoint, 0, 0, 1024, 0}, {kFourPoint, 0, 16, 1024, 768}, {kCurve, 0, 8, 1024, 384},
              {kDensity, 0, 8, 1024, 384}, {kDensity, 0, 0, kUntouched, 0},
              {kFourPoint, 0, 8, kUntouched, kUntouched}}}));

using WarpReads = ReaderTest;

// The GW4P query goes out with zeros. The GW9P query then starts with all nine values of the GW4P
// answer and is filled up with zeros, and the GW5P query carries values 1 to 10 of the GW9P
// answer. Its first value is 0, though, not the 255 that answer began with. The frames are matched
// up to the closing bracket, so a change in length or order fails too.
TEST_F(WarpReads, LaterQueriesCarryTheEarlierAnswer)
{
    Connect([](DeviceProfile& p) {
        p.FindOutput(1)->answers["GW4P"] = Values("0,160,320,16,32,48,64,-16,8");
        p.FindOutput(1)->answers["GW9P"] = Values("255,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18");
    });
    State().outputPresent[0] = 1;
    State().outputFeatures = {{1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}};
    AllocateGrids(1);
    ASSERT_TRUE(COutputChannelReader(*app_).ReadWarpPoints(0, 0));
    EXPECT_EQ(0, app_->m_gw4pFirstValue);
    EXPECT_EQ(1, CountFrames("<1Y,GW4P,0,0,0,0,0,0,0,0,0>"));
    EXPECT_EQ(1, CountFrames("<1Y,GW9P,0,160,320,16,32,48,64,-16,8,0,0,0,0,0,0,0,0,0,0>"));
    EXPECT_EQ(1, CountFrames("<1Y,GW5P,0,1,2,3,4,5,6,7,8,9,10>"));
}

TEST_F(WarpReads, FeaturesTheOutputLacksAreNotAsked)
{
    Connect();
    State().outputPresent[0] = 1;
    // The fourth and sixth flags are cleared, and GW4P and GW5P go unasked; the fifth stays set,
    // and GW9P is still sent. Compare the full set in the test above.
    State().outputFeatures = {{1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1}};
    AllocateGrids(1);
    ASSERT_TRUE(COutputChannelReader(*app_).ReadWarpPoints(0, 0));
    EXPECT_EQ(0, CountFrames("<1Y,GW4P"));
    EXPECT_EQ(1, CountFrames("<1Y,GW9P"));
    EXPECT_EQ(0, CountFrames("<1Y,GW5P"));
}

// Channels from 507 on have no planes: their points are read, not kept.
TEST_F(WarpReads, ChannelsWithoutPlanesAreReadSafely)
{
    // Output 551 is channel 550, and its board is addressed as 231W in the frames.
    Connect([](DeviceProfile& p) { p.outputs.push_back(procsim::MakeOutputBoard(551)); });
    State().outputPresent[550] = 1;
    State().outputFeatures = {{1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}};
    // Only channels 0 to 2 get planes, so the read of channel 550 has nowhere to store its points.
    // It still has to send its queries and return true.
    AllocateGrids(3);
    EXPECT_TRUE(COutputChannelReader(*app_).ReadWarpPoints(550, 0));
    EXPECT_EQ(1, CountFrames("<231W,GW4P"));
    EXPECT_EQ(1, CountFrames("<231W,GW5P"));
    // Having no planes is not a failure, but channel numbers such as 607 and -1 are, and the read
    // returns false for them.
    EXPECT_FALSE(COutputChannelReader(*app_).ReadWarpPoints(607, 0));
    EXPECT_FALSE(COutputChannelReader(*app_).ReadWarpPoints(-1, 0));
}

} // namespace
