// The tab demo's own image set, read from the demo beside the tests: the
// way each arrow of its pictures points, slice by slice.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "canvas.h"
#include "tab_image_set.h"
#include "toolkit/foundation/ResourceImages.h"

namespace demo_image_set_test {

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kKey = RGB(255, 0, 255);

int Luminance(COLORREF clr)
{
    return (299 * GetRValue(clr) + 587 * GetGValue(clr) + 114 * GetBValue(clr)) / 1000;
}

// The pixels of the mark in a rectangle of the canvas: those of its
// darkest colour (the demo's glyphs are dark on light faces, and each is
// drawn in one colour).
std::vector<POINT> MarkPixels(const Canvas& canvas, const RECT& rc)
{
    COLORREF clrMark = canvas.At(rc.left, rc.top);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (Luminance(canvas.At(x, y)) < Luminance(clrMark))
                clrMark = canvas.At(x, y);
    std::vector<POINT> points;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (canvas.At(x, y) == clrMark)
                points.push_back({x, y});
    return points;
}

// Which way a solid arrow points: its tip is one pixel on the side it
// points to while the opposite side of its box is wider. 'U', 'D', 'L' or
// 'R', and '?' for no arrow or none that points one way alone.
char Direction(const std::vector<POINT>& points)
{
    if (points.empty())
        return '?';
    LONG left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const POINT& pt : points) {
        left = std::min(left, pt.x);
        right = std::max(right, pt.x);
        top = std::min(top, pt.y);
        bottom = std::max(bottom, pt.y);
    }
    int nTop = 0, nBottom = 0, nLeft = 0, nRight = 0;
    for (const POINT& pt : points) {
        nTop += pt.y == top;
        nBottom += pt.y == bottom;
        nLeft += pt.x == left;
        nRight += pt.x == right;
    }
    std::string ways;
    if (nBottom == 1 && nTop > 1)
        ways += 'D';
    if (nTop == 1 && nBottom > 1)
        ways += 'U';
    if (nRight == 1 && nLeft > 1)
        ways += 'R';
    if (nLeft == 1 && nRight > 1)
        ways += 'L';
    return ways.size() == 1 ? ways[0] : '?';
}

// A picture and the way its arrow points in each slice, from the first;
// drawn at its own size, or at the size a look draws it with its sizing
// margins.
struct ArrowPicture {
    const wchar_t* pszName;
    const char* pszWays;
    SIZE drawn = {0, 0};
    int nMargins = 0;
};

const ArrowPicture kArrowPictures[] = {
    // Up, down, left and right, four states each.
    {L"CONTROLGALLERYSCROLLARROWGLYPHS", "UUUUDDDDLLLLRRRR"},
    {L"CONTROLGALLERYUP", "UUUUU"},
    {L"CONTROLGALLERYDOWN", "DDDDD"},
    // The gallery's buttons as the resource look draws them: 21 and 19
    // high, margins 3.
    {L"CONTROLGALLERYUP", "UUUUU", {15, 21}, 3},
    {L"CONTROLGALLERYDOWN", "DDDDD", {15, 19}, 3},
    {L"CONTROLGALLERYPOPUP", "DDDDD"},
    {L"RIBBONQUICKACCESSBUTTON", "DDDDD"},
    {L"RIBBONQUICKACCESSMORE", "RRRR"},
    {L"TOOLBAREXPANDBUTTONHORIZONTAL", "DDD"},
    {L"TOOLBAREXPANDBUTTONVERTICAL", "RRR"},
    {L"TOOLBARBUTTONSCOMBODROPDOWN", "DDDDD"},
    // The up half's five states, then the down half's.
    {L"TOOLBARBUTTONSPINARROWSVERTICAL", "UUUUUDDDDD"},
    {L"MENUPOPUPGLYPH", "RR"},
};

TEST(DemoImageSet, EveryArrowPointsItsOwnWayInEverySlice)
{
    ImageSetChoice set(ImageSetChoice::kDemo);
    for (const ArrowPicture& picture : kArrowPictures) {
        const std::string name(picture.pszName, picture.pszName + wcslen(picture.pszName));
        SCOPED_TRACE(name + (picture.drawn.cx ? " drawn " + std::to_string(picture.drawn.cy) + " high" : ""));
        CKTKResourceImage* pImage = KTKGetResourceImages()->GetImage(picture.pszName);
        ASSERT_NE(pImage, nullptr) << "the demo's set has no such picture";
        const int nSlices = static_cast<int>(strlen(picture.pszWays));
        std::string ways;
        for (int i = 0; i < nSlices; ++i) {
            const CRect rcSrc = pImage->GetSource(i, nSlices);
            const CRect rc(CPoint(0, 0), picture.drawn.cx ? CSize(picture.drawn) : rcSrc.Size());
            Canvas canvas(rc.Width(), rc.Height(), kBackground);
            const int m = picture.nMargins;
            pImage->DrawImage(&canvas.Dc(), rc, rcSrc, CRect(m, m, m, m), kKey);
            ways += Direction(MarkPixels(canvas, rc));
        }
        EXPECT_EQ(ways, picture.pszWays) << "slice by slice";
    }
}

} // namespace

} // namespace demo_image_set_test
