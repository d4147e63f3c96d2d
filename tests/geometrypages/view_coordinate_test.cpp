// Picture coordinates scaled to a view become view pixels whatever a plane
// holds: a hand-edited point file or a fill from far-off corners may give
// any finite number, and the conversion of one beyond int is undefined.
#include <gtest/gtest.h>

#include <limits>

#include "geometrypages/GeometryView.h"

namespace {

TEST(ViewCoordinate, IsTruncatedAndHeldToWhatGdiDraws)
{
    constexpr int limit = CGeometryView::kViewCoordinateLimit;
    const struct {
        const char* name;
        double value;
        int pixel;
    } cases[] = {
        {"inside the view", 479.9, 479},
        {"left of the view", -12.7, -12},
        {"at the limit", limit, limit},
        {"past the limit", limit + 1000.0, limit},
        {"past int", 3e9, limit},
        {"far past int", 1e300, limit},
        {"far below int", -1e300, -limit},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
        {"infinite", -std::numeric_limits<double>::infinity(), -limit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pixel, CGeometryView::ViewCoordinate(c.value)) << c.name;
}

} // namespace
