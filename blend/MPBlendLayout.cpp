/*
 * Computes the middle bands, blended totals, per-screen band widths and screen origins of a tiled
 * wall from its layout byte and screen size. The functions keep no state: the caller passes a
 * layout from MakeMPBlendLayout together with the bands and totals it wants changed. JointsOf
 * turns the shape into a list of neighbouring screen pairs, and the calculations walk that list,
 * so most of the geometry sits in the joint tables. An unsupported layout gives an empty list and
 * so has no bands.
 */
#include "blend/MPBlendLayout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "blend/BlendBand.h"

namespace {

// A middle band and the two screens it joins: `first` left of (width axis)
// or above (height axis) `second`.
struct Joint {
    int band;
    int first;
    int second;
    MPBlendAxis axis;
};

constexpr MPBlendAxis W = MPBlendAxis::Width;
constexpr MPBlendAxis H = MPBlendAxis::Height;

// The grids' bands, listed line by line across the wall.
constexpr Joint kGrid2x2[] = {{0, 0, 1, W}, {1, 1, 3, H}, {2, 2, 3, W}, {3, 0, 2, H}};
// Within one line the joints stand in wall order. LineBands keeps that order, and a band's place
// in it decides which band gives way and which bands mirror each other.
constexpr Joint kGrid2x3[] = {{0, 0, 1, W}, {1, 1, 2, W}, {2, 3, 4, W}, {3, 4, 5, W},
                              {4, 0, 3, H}, {5, 1, 4, H}, {6, 2, 5, H}};
constexpr Joint kGrid3x2[] = {{0, 0, 2, H}, {1, 2, 4, H}, {2, 1, 3, H}, {3, 3, 5, H},
                              {4, 0, 1, W}, {5, 2, 3, W}, {6, 4, 5, W}};

std::vector<Joint> JointsOf(const MPBlendLayout& layout)
{
    switch (layout.shape) {
    case MPBlendShape::Row:
    case MPBlendShape::Column: {
        std::vector<Joint> joints;
        const MPBlendAxis axis = layout.shape == MPBlendShape::Row ? W : H;
        // One screen gives no joint and N screens give N - 1, each band numbered like the screen
        // before it.
        for (int k = 0; k + 1 < layout.Count(); ++k)
            joints.push_back({k, k, k + 1, axis});
        return joints;
    }
    case MPBlendShape::Grid2x2:
        return {std::begin(kGrid2x2), std::end(kGrid2x2)};
    case MPBlendShape::Grid2x3:
        return {std::begin(kGrid2x3), std::end(kGrid2x3)};
    case MPBlendShape::Grid3x2:
        return {std::begin(kGrid3x2), std::end(kGrid3x2)};
    case MPBlendShape::None:
        break;
    }
    return {};
}

// The line across the wall a joint lies on: the row of a vertical strip,
// the column of a horizontal one.
int LineOf(const MPBlendLayout& layout, const Joint& joint)
{
    // In 2x3 the strip between screens 4 and 5 lies on row 4 / 3 = 1, and the one between screens
    // 1 and 4 on column 1 % 3 = 1.
    return joint.axis == W ? joint.first / layout.columns : joint.first % layout.columns;
}

// The bands of one line, in order.
std::vector<int> LineBands(const MPBlendLayout& layout, MPBlendAxis axis, int line)
{
    std::vector<int> bands;
    for (const Joint& joint : JointsOf(layout))
        if (joint.axis == axis && LineOf(layout, joint) == line)
            bands.push_back(joint.band);
    return bands;
}

int LineCount(const MPBlendLayout& layout, MPBlendAxis axis)
{
    return axis == W ? layout.rows : layout.columns;
}

// The pointer refers into the caller's vector, so that vector has to outlive it.
const Joint* FindJoint(const std::vector<Joint>& joints, int first, int second)
{
    for (const Joint& joint : joints)
        if (joint.first == first && joint.second == second)
            return &joint;
    return nullptr;
}

// The line whose bands give the total of an axis. In 2x2 the height comes
// from the right column's band (B2), which the dialog keeps equal to B4.
int TotalLine(const MPBlendLayout& layout, MPBlendAxis axis)
{
    return axis == H && layout.shape == MPBlendShape::Grid2x2 ? 1 : 0;
}

// Sizes and bands come from the processor and the operator: sums are taken
// in 64 bits and held to the 32-bit range.
int HeldTo32Bits(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Screens times screen size along the axis.
int64_t FullAlong(const MPBlendLayout& layout, MPBlendAxis axis)
{
    return static_cast<int64_t>(layout.ScreensAlong(axis)) * layout.ScreenSize(axis);
}

int TotalAlong(const MPBlendLayout& layout, MPBlendAxis axis, const MPBlendBands& bands, int line)
{
    // Three screens of 1920 with bands of 100 and 120 give 5760 - 220 = 5540. Only one line is
    // subtracted, since each line crosses the whole wall.
    int64_t total = FullAlong(layout, axis);
    for (int band : LineBands(layout, axis, line))
        total -= bands[band];
    return HeldTo32Bits(total);
}

// Copies the bands at the given positions of `line` to every other line of
// the axis.
void MirrorLine(const MPBlendLayout& layout, MPBlendAxis axis, int line, std::initializer_list<size_t> positions,
                MPBlendBands& bands)
{
    const std::vector<int> source = LineBands(layout, axis, line);
    // A plain row or column has one line on its axis, so nothing is copied. In 2x2 an edit of B2
    // on column 1 writes B4 on column 0.
    for (int other = 0; other < LineCount(layout, axis); ++other) {
        if (other == line)
            continue;
        const std::vector<int> target = LineBands(layout, axis, other);
        for (size_t position : positions)
            if (position < target.size() && position < source.size())
                bands[target[position]] = bands[source[position]];
    }
}

} // namespace

MPBlendLayout MakeMPBlendLayout(int splitType, int screenWidth, int screenHeight)
{
    MPBlendLayout layout;
    // 0x23 decodes to two rows and three columns; bits above the low eight are ignored.
    layout.rows = (splitType >> 4) & 0xF;
    layout.columns = splitType & 0xF;
    layout.screenWidth = screenWidth;
    layout.screenHeight = screenHeight;
    const int rows = layout.rows;
    const int columns = layout.columns;
    // The counts are kept even when the shape is None, so code that loops over Count() has to test
    // the shape first. Eight screens in a row (0x18) end here, as does a zero count, which would
    // break the divisions by columns.
    if (rows == 0 || columns == 0 || layout.Count() > kMPBlendScreens)
        layout.shape = MPBlendShape::None;
    else if (rows == 1)
        layout.shape = MPBlendShape::Row;
    else if (columns == 1)
        layout.shape = MPBlendShape::Column;
    else if (rows == 2 && columns == 2)
        layout.shape = MPBlendShape::Grid2x2;
    else if (rows == 2 && columns == 3)
        layout.shape = MPBlendShape::Grid2x3;
    else if (rows == 3 && columns == 2)
        layout.shape = MPBlendShape::Grid3x2;
    // With at most seven screens, these three are the only grids of two or more rows and columns.
    // A single screen counts as a Row without bands.
    return layout;
}

bool MPBlendScreenSizeIsPlausible(const MPBlendLayout& layout)
{
    const auto plausible = [](int size) { return size >= 1 && size <= kMPBlendLargestScreen; };
    return plausible(layout.screenWidth) && plausible(layout.screenHeight);
}

int MPBlendBandCount(const MPBlendLayout& layout)
{
    return static_cast<int>(JointsOf(layout).size());
}

MPBlendAxis MPBlendBandAxis(const MPBlendLayout& layout, int band)
{
    for (const Joint& joint : JointsOf(layout))
        if (joint.band == band)
            return joint.axis;
    return W;
}

MPBlendBands MPBlendBandsFromWidths(const MPBlendLayout& layout, const int32_t (*widths)[4])
{
    MPBlendBands bands{};
    for (const Joint& joint : JointsOf(layout))
        bands[joint.band] = widths[joint.first][joint.axis == W ? kBlendRight : kBlendBottom];
    // Band 4 was read from screen 0, and copying it drops what the other two lines reported:
    // bottom widths of 80, 90 and 80 in 2x3 become 80 for all three.
    if (layout.shape == MPBlendShape::Grid2x3 || layout.shape == MPBlendShape::Grid3x2)
        bands[5] = bands[6] = bands[4];
    return bands;
}

MPBlendTotals MPBlendTotalsFromBands(const MPBlendLayout& layout, const MPBlendBands& bands)
{
    if (layout.shape == MPBlendShape::None)
        return {};
    return {TotalAlong(layout, W, bands, TotalLine(layout, W)), TotalAlong(layout, H, bands, TotalLine(layout, H))};
}

bool MPBlendApplyBandEdit(const MPBlendLayout& layout, int band, bool fixedWidth, bool fixedHeight,
                          MPBlendBands& bands, MPBlendTotals& totals)
{
    const std::vector<Joint> joints = JointsOf(layout);
    const auto joint = std::find_if(joints.begin(), joints.end(), [&](const Joint& j) { return j.band == band; });
    if (joint == joints.end())
        return false;
    const MPBlendAxis axis = joint->axis;
    const int line = LineOf(layout, *joint);
    const std::vector<int> lineBands = LineBands(layout, axis, line);
    const size_t position = std::find(lineBands.begin(), lineBands.end(), band) - lineBands.begin();
    const int64_t full = FullAlong(layout, axis);
    const bool fixed = axis == W ? fixedWidth : fixedHeight;

    // The sixth band of a row or column of seven always sets the total, with
    // a negative band counted as 0.
    if (lineBands.size() == 6 && position == 5) {
        // This comes before the Fixed test, so the total moves even with the box ticked, and the
        // bands stay as typed.
        int64_t total = full;
        for (int b : lineBands)
            total -= std::max(bands[b], 0);
        totals.Along(axis) = HeldTo32Bits(total);
        return axis == W;
    }
    if (!fixed) {
        totals.Along(axis) = TotalAlong(layout, axis, bands, line);
        MirrorLine(layout, axis, line, {position}, bands);
        // The result tells the caller that the width was rebuilt from the bands alone, without an
        // edge band.
        return axis == W;
    }
    // The last band wraps round to the first. A line with one band is its own neighbour, so the
    // typed number gives way to the one the total demands.
    const size_t nextPosition = (position + 1) % lineBands.size();
    const int next = lineBands[nextPosition];
    // Three screens of 1920 fixed at a total of 5560 must overlap by 200: typing 120 in the first
    // band leaves 5760 - 5560 - 120 = 80 for the second. The result can be negative, and
    // MPBlendFindBadBand refuses it later.
    int64_t value = full - totals.Along(axis);
    for (int b : lineBands)
        if (b != next)
            value -= bands[b];
    bands[next] = HeldTo32Bits(value);
    MirrorLine(layout, axis, line, {position, nextPosition}, bands);
    return false;
}

void MPBlendApplyTotalEdit(const MPBlendLayout& layout, MPBlendAxis axis, MPBlendBands& bands,
                           MPBlendTotals& totals)
{
    const int screens = layout.ScreensAlong(axis);
    // One screen has no band to take the overlap, and the division below would be by zero.
    if (screens <= 1 || layout.shape == MPBlendShape::None)
        return;
    const int64_t full = FullAlong(layout, axis);
    int& total = totals.Along(axis);
    // A total above the full size would need negative bands. There is no lower limit here: a
    // number still being typed may give bands wider than a screen, which the check before OK
    // refuses.
    total = HeldTo32Bits(std::min<int64_t>(total, full));
    // An overlap of 5760 - 5560 = 200 over two bands gives 100 each. The division drops any
    // remainder, while the total stays as typed.
    const int share = HeldTo32Bits((full - total) / (screens - 1));
    for (const Joint& joint : JointsOf(layout))
        if (joint.axis == axis)
            bands[joint.band] = share;
}

int MPBlendWidthWithEdge(const MPBlendLayout& layout, const MPBlendBands& bands, int edge)
{
    MPBlendBands counted = bands;
    for (int& band : counted)
        band = std::max(band, 0);
    return HeldTo32Bits(static_cast<int64_t>(MPBlendTotalsFromBands(layout, counted).width) - edge);
}

MPBlendBadBand MPBlendFindBadBand(const MPBlendLayout& layout, const MPBlendBands& bands, const MPBlendEdges& edges)
{
    // For a screen of 1920 the widths 0 to 1919 pass; 1920 would cover the whole screen.
    const auto outside = [](int width, int limit) { return width < 0 || width >= limit; };
    for (const Joint& joint : JointsOf(layout)) {
        const int limit = layout.ScreenSize(joint.axis);
        if (outside(bands[joint.band], limit))
            return {MPBlendBadBand::Middle, joint.band, limit};
    }
    if (outside(edges.left, layout.screenWidth))
        return {MPBlendBadBand::LeftEdge, 0, layout.screenWidth};
    if (outside(edges.right, layout.screenWidth))
        return {MPBlendBadBand::RightEdge, 0, layout.screenWidth};
    return {};
}

void MPBlendWidthsFromBands(const MPBlendLayout& layout, const MPBlendBands& bands, const MPBlendEdges& edges,
                            int32_t (*widths)[4])
{
    // Clears all seven rows whatever the layout, so the array must have kMPBlendScreens rows and
    // no old width survives.
    for (int screen = 0; screen < kMPBlendScreens; ++screen)
        std::fill(widths[screen], widths[screen] + kBlendSideCount, 0);
    for (const Joint& joint : JointsOf(layout)) {
        const bool across = joint.axis == W;
        widths[joint.first][across ? kBlendRight : kBlendBottom] = bands[joint.band];
        widths[joint.second][across ? kBlendLeft : kBlendTop] = bands[joint.band];
    }
    if (layout.shape == MPBlendShape::None)
        return;
    // Outer sides have no neighbour, so these writes never touch a middle band set above.
    for (int screen = 0; screen < layout.Count(); ++screen) {
        const int row = screen / layout.columns;
        const int column = screen % layout.columns;
        if (row == 0)
            widths[screen][kBlendTop] = edges.top;
        if (row == layout.rows - 1)
            widths[screen][kBlendBottom] = edges.bottom;
        if (column == 0)
            widths[screen][kBlendLeft] = edges.left;
        if (column == layout.columns - 1)
            widths[screen][kBlendRight] = edges.right;
    }
}

void MPBlendComputeOrigins(const MPBlendLayout& layout, const MPBlendBands& bands, int32_t (*origins)[2])
{
    for (int screen = 0; screen < kMPBlendScreens; ++screen)
        origins[screen][0] = origins[screen][1] = 0;
    const std::vector<Joint> joints = JointsOf(layout);
    if (layout.shape == MPBlendShape::None)
        return;
    // Row-major order means the screens to the left and above already have their origins.
    for (int screen = 0; screen < layout.Count(); ++screen) {
        const int row = screen / layout.columns;
        const int column = screen % layout.columns;
        if (column > 0) {
            const int left = screen - 1;
            // With screens 1920 wide and bands of 100 and 120, the second screen starts at 1820
            // and the third at 1820 + 1920 - 120 = 3620. FindJoint's result is used without a null
            // test, so the joint tables have to hold every neighbouring pair.
            origins[screen][1] = HeldTo32Bits(static_cast<int64_t>(origins[left][1]) + layout.screenWidth -
                                              bands[FindJoint(joints, left, screen)->band]);
        }
        if (row > 0) {
            const int above = screen - layout.columns;
            origins[screen][0] = HeldTo32Bits(static_cast<int64_t>(origins[above][0]) + layout.screenHeight -
                                              bands[FindJoint(joints, above, screen)->band]);
        }
    }
}
