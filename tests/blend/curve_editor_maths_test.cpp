// The maths of the blend-curve editor: where the handles start, the ramp,
// the frames an upload is cut into, the handles' shapes on the plot and the
// arrow keys' limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "blend/AdvancedBlendCurve.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The handles start at indices 0, 64 and 32, each held to the band's last index, width - 1. Width
// 65 is the narrowest that keeps 64; at 64 the upper handle starts at 63. At 20 the upper and the
// independent handle both land on 19, so two handles may begin on one entry.
TEST(CurveEditorMaths, HandlesStartInsideTheBand)
{
    const struct {
        int width;
        CurveHandles handles;
    } cases[] = {
        {1024, {0, 64, 32}}, {65, {0, 64, 32}}, {64, {0, 63, 32}}, {40, {0, 39, 32}},
        {33, {0, 32, 32}},   {20, {0, 19, 19}}, {5, {0, 4, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.handles, StartCurveHandles(c.width)) << c.width;
}

TEST(CurveEditorMaths, RampRunsFromTheLowerToTheUpperValue)
{
    // The ramp reaches the upper value one entry early, because the step is the difference divided
    // by upper - lower - 1. Here that is 1000 / 4 = 250, so entry 4 already holds 1000, as entry 5
    // does.
    BlendCurve curve{};
    curve[5] = 1000;
    FillCurveRamp(curve, 0, 5);
    EXPECT_THAT(std::vector<int32_t>(curve.begin(), curve.begin() + 6), ElementsAre(0, 250, 500, 750, 1000, 1000));

    // Falling: each step truncated towards minus infinity.
    curve.fill(0);
    curve[10] = 100;
    curve[14] = 0;
    FillCurveRamp(curve, 10, 14);
    EXPECT_THAT(std::vector<int32_t>(curve.begin() + 10, curve.begin() + 15), ElementsAre(100, 66, 33, 0, 0));

    // Upper next to the lower point: nothing to fill.
    curve.fill(3);
    // With neighbouring points upper - lower - 1 is 0, so there is no step to divide by and both
    // entries have to stay as they are.
    curve[1] = 9;
    FillCurveRamp(curve, 0, 1);
    EXPECT_THAT(std::vector<int32_t>(curve.begin(), curve.begin() + 2), ElementsAre(3, 9));
}

TEST(CurveEditorMaths, UploadsGoOutInFramesOfAtMost256Values)
{
    // A range runs from the lower entry up to, but without, the upper one: 10 to 300 is 290
    // values, 256 in the first frame and 34 from entry 266.
    EXPECT_THAT(CurveUploadFrames(10, 300), ElementsAre(CurveUploadFrame{10, 256}, CurveUploadFrame{266, 34}));
    EXPECT_THAT(CurveUploadFrames(0, 5), ElementsAre(CurveUploadFrame{0, 5}));
    // An exact multiple of 256 ends with a full frame and no empty one behind it.
    EXPECT_THAT(CurveUploadFrames(0, 512), ElementsAre(CurveUploadFrame{0, 256}, CurveUploadFrame{256, 256}));
    // Equal ends are the exception to the open upper end: they give that one entry.
    EXPECT_THAT(CurveUploadFrames(32, 32), ElementsAre(CurveUploadFrame{32, 1}));
    // Handles the wrong way round give no frame: such an upload sends
    // nothing and is no success.
    EXPECT_THAT(CurveUploadFrames(89, 63), IsEmpty());
    EXPECT_FALSE(UploadBlendCurve(1, kBlendRight, kBlendPureWhite, BlendCurve{}, 89, 63).complete);
}

TEST(CurveEditorMaths, PlotMapsIndicesAndValues)
{
    // 500 pixels for the 100 steps between 101 entries make 5 pixels an index, and 256 pixels for
    // 1024 make 4 values a pixel, with y growing downwards. Index 50 at value 512 is therefore x =
    // 50 + 250, y = 306 - 128.
    const CurvePlot plot{CRect(50, 50, 550, 306), 101};
    EXPECT_EQ(CPoint(50, 306), plot.PointOf(0, 0));
    EXPECT_EQ(CPoint(550, 50), plot.PointOf(100, 1024));
    EXPECT_EQ(CPoint(300, 178), plot.PointOf(50, 512));
    EXPECT_EQ(50, plot.IndexAt(300));
    EXPECT_EQ(512, plot.ValueAt(178));
    // The reverse mappings do not clamp: one pixel below the plot gives -4, and 6 pixels left of
    // it gives index -1, while 1 pixel left still gives 0. A caller has to check the range itself.
    EXPECT_EQ(-4, plot.ValueAt(307));
    EXPECT_EQ(0, plot.IndexAt(49));
    EXPECT_EQ(-1, plot.IndexAt(44));
}

TEST(CurveEditorMaths, HitTestFindsEachPartOfEachHandle)
{
    const CurvePlot plot{CRect(50, 50, 550, 306), 101};
    BlendCurve curve{};
    curve[10] = 512;
    curve[60] = 1024;
    curve[30] = 256;
    const CurveHandles handles{10, 60, 30};
    const auto at = [&](int index) { return plot.PointOf(index, curve[index]); };
    // The position part of the lower and the upper handle sits about 20 pixels above its curve
    // point, that of the independent handle at the plot's bottom edge. Eight pixels above a point
    // is the gap between the two parts and hits neither.
    const struct {
        CPoint point;
        int code;
    } cases[] = {
        {at(10) + CSize(0, -20), kCurveLowerPosition},
        {at(10), kCurveLowerValue},
        {at(60) + CSize(2, -22), kCurveUpperPosition},
        {at(60) + CSize(0, 2), kCurveUpperValue},
        {CPoint(at(30).x, plot.area.bottom + 2), kCurveIndependentPosition},
        {at(30), kCurveIndependentValue},
        {at(10) + CSize(0, -8), kCurveNoHandle},
        {CPoint(400, 300), kCurveNoHandle},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, HitTestCurveHandles(plot, handles, curve, c.point)) << c.point.x << "," << c.point.y;
}

TEST(CurveEditorMaths, ArrowKeysStopAtTheLimits)
{
    const struct {
        const char* what;
        // The key decides which part changes, not the part selected: Left and Right move the
        // position, Up and Down change the value, even when the other part is the selected one.
        int selected;
        UINT key;
        CurveHandles start;
        int value; // of the selected handle's entry
        // The part that changed, or nullopt when a limit or an empty selection leaves everything
        // as it was.
        std::optional<int> changed;
        CurveHandles end;
        int endValue;
    } cases[] = {
        {"lower left at 0", kCurveLowerPosition, VK_LEFT, {0, 64, 32}, 0, std::nullopt, {0, 64, 32}, 0},
        {"lower right", kCurveLowerValue, VK_RIGHT, {0, 64, 32}, 0, kCurveLowerPosition, {1, 64, 32}, 0},
        {"lower right at upper - 5", kCurveLowerPosition, VK_RIGHT, {59, 64, 32}, 0, std::nullopt, {59, 64, 32}, 0},
        {"upper left", kCurveUpperPosition, VK_LEFT, {0, 6, 32}, 0, kCurveUpperPosition, {0, 5, 32}, 0},
        {"upper left at lower + 5", kCurveUpperValue, VK_LEFT, {0, 5, 32}, 0, std::nullopt, {0, 5, 32}, 0},
        {"upper right at the band's end", kCurveUpperPosition, VK_RIGHT, {0, 99, 32}, 0, std::nullopt, {0, 99, 32},
         0},
        {"independent right", kCurveIndependentPosition, VK_RIGHT, {0, 64, 98}, 0, kCurveIndependentPosition,
         {0, 64, 99}, 0},
        {"up to 1024", kCurveLowerPosition, VK_UP, {0, 64, 32}, 1023, kCurveLowerValue, {0, 64, 32}, 1024},
        {"up at 1024", kCurveLowerValue, VK_UP, {0, 64, 32}, 1024, std::nullopt, {0, 64, 32}, 1024},
        {"down", kCurveIndependentValue, VK_DOWN, {0, 64, 32}, 5, kCurveIndependentValue, {0, 64, 32}, 4},
        {"down at 0", kCurveUpperValue, VK_DOWN, {0, 64, 32}, 0, std::nullopt, {0, 64, 32}, 0},
        {"nothing selected", kCurveNoHandle, VK_UP, {0, 64, 32}, 5, std::nullopt, {0, 64, 32}, 5},
    };
    for (const auto& c : cases) {
        CurveHandles handles = c.start;
        BlendCurve curve{};
        // Without a selection the lower handle's entry is watched, to see that the key leaves it
        // alone. The index comes from the start position, so after a move endValue is still read
        // at the old entry.
        const int index = c.start.IndexOf(c.selected == kCurveNoHandle ? kCurveLowerPosition : c.selected);
        curve[index] = c.value;
        EXPECT_EQ(c.changed, StepCurveHandle(c.selected, c.key, handles, curve, 100)) << c.what;
        EXPECT_EQ(c.end, handles) << c.what;
        EXPECT_EQ(c.endValue, curve[index]) << c.what;
    }
}

TEST(CurveEditorMaths, DraggedPositionsKeepTheGapAndTheBand)
{
    // Band 40 allows indices 0 to 39, and lower and upper stay at least 5 apart: lower may go up
    // to 20 - 5 = 15, upper down to 10 + 5 = 15.
    const CurveHandles handles{10, 20, 5};
    EXPECT_TRUE(CanMoveCurveHandle(kCurveLowerPosition, 15, handles, 40));
    EXPECT_FALSE(CanMoveCurveHandle(kCurveLowerPosition, 16, handles, 40));
    EXPECT_TRUE(CanMoveCurveHandle(kCurveUpperPosition, 15, handles, 40));
    EXPECT_FALSE(CanMoveCurveHandle(kCurveUpperPosition, 14, handles, 40));
    EXPECT_FALSE(CanMoveCurveHandle(kCurveUpperPosition, 40, handles, 40));
    EXPECT_TRUE(CanMoveCurveHandle(kCurveIndependentPosition, 39, handles, 40));
    EXPECT_FALSE(CanMoveCurveHandle(kCurveIndependentPosition, -1, handles, 40));
}

} // namespace
