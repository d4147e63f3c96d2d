// The tab demo's own image set, read from the demo beside the tests: the
// way each arrow of its pictures points, slice by slice, the plain faces
// of the pictures the look draws a glyph over, a collapsed group's
// button drawn from it as the system look draws it in colours, and the
// groups of a context's tab drawn as those of any other tab.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "demo_image_marks.h"
#include "ribbon_frame.h"
#include "tab_image_set.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace demo_image_set_test {

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kKey = RGB(255, 0, 255);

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
    {L"MENUPOPUPGLYPH", "RR"},
    // A split menu item's arrow part (idle, hot, open), as the ribbon look
    // draws it beside the demo's split item: 26 by 40, margins 2.
    {L"MENUSPLITDROPDOWN", "RRR", {26, 40}, 2},
    // Under a caption that opens a popup: normal, hot, pressed, disabled.
    {L"TOOLBARBUTTONDROPDOWNGLYPH", "DDDD"},
    // A spin edit's small glyphs, as the gallery's.
    {L"TOOLBARBUTTONSPINARROWGLYPHS", "UUUUDDDDLLLLRRRR"},
    // The group row's scroll buttons: normal, hot, pressed.
    {L"RIBBONGROUPSSCROLLLEFTGLYPH", "LLL"},
    {L"RIBBONGROUPSSCROLLRIGHTGLYPH", "RRR"},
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

// Pictures the look draws its own glyph over, with their slice counts: a
// mark of their own would show twice.
struct PlainPicture {
    const wchar_t* pszName;
    int nSlices;
};

const PlainPicture kPlainPictures[] = {
    {L"TOOLBARBUTTONSCOMBODROPDOWN", 5},
    {L"TOOLBARBUTTONSPINARROWSVERTICAL", 10},
    {L"TOOLBAREXPANDBUTTONHORIZONTAL", 3},
    {L"TOOLBAREXPANDBUTTONVERTICAL", 3},
    {L"TOOLBARBUTTONSSPLITDROPDOWN22", 5},
    {L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT", 6},
    {L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER", 6},
    {L"RIBBONGROUPBUTTON", 3},
    {L"CONTEXTTABORANGEGROUPBUTTON", 3},
    {L"RIBBONGROUPSSCROLLLEFT", 3},
    {L"RIBBONGROUPSSCROLLRIGHT", 3},
};

// A face without a mark: inside its left and right edges every line of a
// slice is one colour (the faces are lit from the top).
TEST(DemoImageSet, PicturesTheLookDrawsAGlyphOverCarryNone)
{
    ImageSetChoice set(ImageSetChoice::kDemo);
    for (const PlainPicture& picture : kPlainPictures) {
        const std::string name(picture.pszName, picture.pszName + wcslen(picture.pszName));
        CKTKResourceImage* pImage = KTKGetResourceImages()->GetImage(picture.pszName);
        ASSERT_NE(pImage, nullptr) << name << ": the demo's set has no such picture";
        for (int i = 0; i < picture.nSlices; ++i) {
            const CRect rcSrc = pImage->GetSource(i, picture.nSlices);
            const CRect rc(CPoint(0, 0), rcSrc.Size());
            Canvas canvas(rc.Width(), rc.Height(), kBackground);
            pImage->DrawImage(&canvas.Dc(), rc, rcSrc, CRect(0, 0, 0, 0), kKey);
            int nMarked = 0;
            for (int y = 0; y < rc.Height(); ++y)
                for (int x = 2; x < rc.Width() - 1; ++x)
                    nMarked += canvas.At(x, y) != canvas.At(1, y);
            EXPECT_EQ(nMarked, 0) << name << " slice " << i << ": pixels off their line's colour";
        }
    }
}

// The orange context's tab (the demo's Design tab) in the image look, drawn
// over the ribbon's flat face: its group row, each group's frame and
// caption strip and a collapsed group's popup show as its system-look twin
// shows them, not as bare face.
TEST(DemoImageSet, TheOrangeContextsGroupsHaveARowFramesCaptionStripsAndAPopupBackground)
{
    ImageSetChoice set(ImageSetChoice::kDemo);
    RibbonFrame frame;
    ASSERT_TRUE(frame.CreateFrame());
    AddTabs(frame.m_pRibbon, 1, 1, 1);
    CKTKRibbonTab* pTab = frame.m_pRibbon->GetTab(0);
    pTab->SetContextColor(ktkRibbonTabContextColorOrange);
    CKTKRibbonGroup* pGroup = pTab->GetGroups()->GetAt(0);
    CKTKPaintManager* pLook = KTKCreatePaintManagerTheme(6);
    CKTKRibbonPaintManager* pPainter = pLook->GetRibbonPaintManager();
    const COLORREF clrFace = pPainter->GetRibbonFace();

    const CRect rcRow(0, 0, 200, 110);
    const CRect rcGroup(10, 4, 130, 100);
    pGroup->SetRect(rcGroup);
    const int nCaptionTop = rcGroup.bottom - pPainter->GetGroupCaptionHeight();
    const int yClient = (rcGroup.top + nCaptionTop) / 2;
    Canvas row(rcRow.Width(), rcRow.Height(), clrFace);
    pPainter->FillGroups(&row.Dc(), pTab, rcRow);
    Canvas group(rcRow.Width(), rcRow.Height(), clrFace);
    pPainter->DrawGroup(&group.Dc(), pGroup);
    CRect rcWindow;
    frame.GetClientRect(&rcWindow);
    Canvas popup(rcWindow.Width(), rcWindow.Height(), clrFace);
    pPainter->FillGroupPopupToolBar(&popup.Dc(), pGroup, &frame);

    struct Part {
        const char* name;
        const Canvas& canvas;
        CPoint pt;
        CPoint ptOther; // a pixel the part tells itself apart from
    };
    const Part parts[] = {
        {"the group row's edge and its middle", row, CPoint(0, rcRow.Height() / 2), CPoint(100, 50)},
        {"the group row against the bare face", row, CPoint(100, 50), CPoint(-1, -1)},
        {"the group's frame at its left", group, CPoint(rcGroup.left, yClient), CPoint(rcGroup.left + 20, yClient)},
        {"the group's frame at its top", group, CPoint(70, rcGroup.top), CPoint(70, yClient)},
        {"the caption strip against the client part", group, CPoint(rcGroup.left + 3, nCaptionTop + 3),
         CPoint(rcGroup.left + 3, yClient)},
        {"the popup's background against the bare face", popup, CPoint(rcWindow.Width() / 2, rcWindow.Height() / 2),
         CPoint(-1, -1)},
    };
    for (const Part& part : parts) {
        const COLORREF clrOther = part.ptOther.x < 0 ? clrFace : part.canvas.At(part.ptOther.x, part.ptOther.y);
        EXPECT_NE(part.canvas.At(part.pt.x, part.pt.y), clrOther) << part.name;
    }
    pLook->InternalRelease();
}

// A collapsed group's button that is open while told so, without a popup.
class GroupButton : public CKTKRibbonGroupControlPopup {
public:
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// The demo's ribbon looks: the command-bar look behind each.
struct RibbonLookCase {
    const char* name;
    int nTheme;
};

const RibbonLookCase kRibbonLooks[] = {{"system look", 2}, {"image look", 6}};

constexpr COLORREF kButtonBackground = RGB(250, 250, 240);

// Whether the canvas shows a frame around rc: each side drawn at its
// middle, within 2 pixels of the edge.
std::string MissingSides(const Canvas& canvas, const CRect& rc)
{
    const auto drawnNear = [&](int x, int y, int dx, int dy) {
        for (int k = 0; k < 3; ++k)
            if (canvas.At(x + k * dx, y + k * dy) != kButtonBackground)
                return true;
        return false;
    };
    const CPoint ptCentre = rc.CenterPoint();
    std::string missing;
    if (!drawnNear(rc.left, ptCentre.y, 1, 0))
        missing += " left";
    if (!drawnNear(rc.right - 1, ptCentre.y, -1, 0))
        missing += " right";
    if (!drawnNear(ptCentre.x, rc.top, 0, 1))
        missing += " top";
    if (!drawnNear(ptCentre.x, rc.bottom - 1, 0, -1))
        missing += " bottom";
    return missing;
}

// Without a caption the arrow is the only mark inside the button's frame
// (a one-word caption leaves the arrow a line of its own as well).
TEST(DemoImageSet, CollapsedGroupButtonHasAFrameAnArrowAndALookForEachStateInBothLooks)
{
    ImageSetChoice set(ImageSetChoice::kDemo);
    RibbonFrame frame;
    ASSERT_TRUE(frame.CreateFrame());
    AddTabs(frame.m_pRibbon, 2, 1, 1);
    frame.m_pRibbon->GetTab(1)->SetContextColor(ktkRibbonTabContextColorOrange);
    struct Place {
        const char* name;
        int nTab;
    };
    const Place places[] = {{"a plain tab", 0}, {"the orange context's tab", 1}};
    struct State {
        const char* name;
        int nSelected;
        BOOL bOpen;
    };
    const State states[] = {{"normal", 0, FALSE}, {"hot", 1, FALSE}, {"open", 1, TRUE}};
    auto* pButton = new GroupButton;
    const CRect rc(10, 10, 62, 76);
    pButton->SetRect(rc);
    const CRect rcInside(rc.left + 4, rc.top + 4, rc.right - 4, rc.bottom - 4);
    for (const RibbonLookCase& look : kRibbonLooks) {
        CKTKPaintManager* pLook = KTKCreatePaintManagerTheme(look.nTheme);
        CKTKRibbonPaintManager* pPainter = pLook->GetRibbonPaintManager();
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(look.name) + ", " + place.name);
            pButton->SetRibbonGroup(frame.m_pRibbon->GetTab(place.nTab)->GetGroups()->GetAt(0));
            std::vector<std::unique_ptr<Canvas>> drawn;
            for (const State& state : states) {
                pButton->SetSelected(state.nSelected);
                pButton->m_bOpen = state.bOpen;
                drawn.push_back(std::make_unique<Canvas>(rc.right + 10, rc.bottom + 10, kButtonBackground));
                pPainter->DrawGroupPopupButton(&drawn.back()->Dc(), pButton, TRUE);
                EXPECT_EQ(MissingSides(*drawn.back(), rc), "") << state.name << ": frame sides missing";
                EXPECT_EQ(Direction(MarkPixels(*drawn.back(), rcInside)), 'D')
                    << state.name << ": no arrow pointing down";
            }
            // Each state looks its own inside the frame.
            for (size_t a = 0; a < drawn.size(); ++a)
                for (size_t b = a + 1; b < drawn.size(); ++b) {
                    int nDiffer = 0;
                    for (int y = rcInside.top; y < rcInside.bottom; ++y)
                        for (int x = rcInside.left; x < rcInside.right; ++x)
                            nDiffer += drawn[a]->At(x, y) != drawn[b]->At(x, y);
                    EXPECT_GT(nDiffer, rcInside.Width() * rcInside.Height() / 2)
                        << states[a].name << " and " << states[b].name << " look alike";
                }
        }
        pLook->InternalRelease();
    }
    pButton->SetRibbonGroup(nullptr);
    pButton->InternalRelease();
}

} // namespace

} // namespace demo_image_set_test
