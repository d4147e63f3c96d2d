// The flat look's icons by state (faded, shadowed and hot, checked,
// pressed, disabled and the silhouette) and the label fill of its menus,
// drawn into 32-bit memory DCs with a colour of its own for every colour
// index and read back pixel by pixel.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/themes/OfficeTheme.h"
#include "look_colors_by_index.h"

// Named, not anonymous: the sources of this program compile in batches.
namespace office_icons_look {

constexpr COLORREF kBack = RGB(1, 2, 3);

using look_colors_by_index::IndexColor;
using look_colors_by_index::PaintByIndex;


// Each image of the test icon is a 16-by-16 picture whose opaque part is
// the square (4, 4) to (12, 12) in one colour, clear around it.
constexpr int kSide = 16;
constexpr int kFirst = 4;
constexpr int kEnd = 12;

bool InSquare(int x, int y)
{
    return x >= kFirst && x < kEnd && y >= kFirst && y < kEnd;
}

void SquareIcon(CKTKImageManagerIconImage& image, COLORREF clr)
{
    // A 32-bit colour image without alpha and a one-bit mask.
    std::vector<BYTE> andMask(kSide * kSide / 8, 0);
    std::vector<DWORD> xorBits(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (InSquare(x, y))
                xorBits[y * kSide + x] = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
            else
                andMask[y * kSide / 8 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    image.SetIcon(::CreateIcon(nullptr, kSide, kSide, 1, 32, andMask.data(), reinterpret_cast<const BYTE*>(xorBits.data())));
}

void SquareBitmap(CKTKImageManagerIconImage& image, COLORREF clr)
{
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, kSide, kSide, &pBits);
    auto* pPixels = static_cast<DWORD*>(pBits);
    // Bottom-up rows; the square sits in the middle either way.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pPixels[y * kSide + x] = InSquare(x, y) ? 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) |
                                                          GetBValue(clr)
                                                    : 0;
    image.SetBitmap(hBitmap);
}

constexpr COLORREF kNormal = RGB(200, 30, 40);
constexpr COLORREF kHot = RGB(20, 160, 60);
constexpr COLORREF kChecked = RGB(40, 60, 210);
constexpr COLORREF kPressed = RGB(230, 200, 10);
constexpr COLORREF kDisabled = RGB(120, 110, 100);

// One command's icon with an image of its own for every state, so the
// colour of a pixel names the image drawn. Alpha bitmaps or plain icons.
class StateIcon {
public:
    explicit StateIcon(bool bAlpha, bool bDisabledImage = true, COLORREF clrNormal = kNormal)
    {
        const std::pair<int, COLORREF> states[] = {{ktkImageNormal, clrNormal},
                                                   {ktkImageHot, kHot},
                                                   {ktkImageChecked, kChecked},
                                                   {ktkImagePressed, kPressed},
                                                   {ktkImageDisabled, kDisabled}};
        for (const auto& [nState, clr] : states) {
            if (nState == ktkImageDisabled && !bDisabledImage)
                continue;
            CKTKImageManagerIconImage image;
            if (bAlpha)
                SquareBitmap(image, clr);
            else
                SquareIcon(image, clr);
            m_images.SetIcon(image, 1, CSize(0, 0), nState);
        }
        m_pIcon = m_images.GetImage(1, kSide);
    }
    CKTKImageManagerIcon* Get() const { return m_pIcon; }

private:
    CKTKImageManager m_images;
    CKTKImageManagerIcon* m_pIcon = nullptr;
};

// The colour of one image of the icon drawn on its own.
COLORREF ImageColor(CKTKImageManagerIcon* pIcon, CKTKImageManagerIconImage& image)
{
    Canvas canvas(kSide, kSide, kBack);
    pIcon->Draw(&canvas.Dc(), CPoint(0, 0), image, CSize(kSide, kSide));
    return canvas.At(kFirst + 1, kFirst + 1);
}

// What a state puts on the canvas: one image at the point, the hot image
// one pixel up and left over the shadow one pixel down and right, or
// nothing.
enum class Shows { Normal, Faded, Hot, ShadowedHot, Checked, Pressed, Disabled, Silhouette, Nothing };

const char* Name(Shows shows)
{
    switch (shows) {
    case Shows::Normal:
        return "normal";
    case Shows::Faded:
        return "faded";
    case Shows::Hot:
        return "hot";
    case Shows::ShadowedHot:
        return "shadowed hot";
    case Shows::Checked:
        return "checked";
    case Shows::Pressed:
        return "pressed";
    case Shows::Disabled:
        return "disabled";
    case Shows::Silhouette:
        return "silhouette";
    default:
        return "nothing";
    }
}

// The colour of the image a state shows (the hot one for both hot forms).
COLORREF ShownColor(Shows shows, COLORREF clrFaded)
{
    switch (shows) {
    case Shows::Normal:
        return kNormal;
    case Shows::Faded:
        return clrFaded;
    case Shows::Hot:
    case Shows::ShadowedHot:
        return kHot;
    case Shows::Checked:
        return kChecked;
    case Shows::Pressed:
        return kPressed;
    case Shows::Disabled:
        return kDisabled;
    case Shows::Silhouette:
        return IndexColor(40);
    default:
        return kBack;
    }
}

struct IconState {
    int selected;
    int pressed;
    BOOL enabled;
    int checked;
    BOOL popuped;
};

// Options the cases switch off; the look has them all on.
enum Off { kNone = 0, kFaded = 1, kDisabledIcons = 2, kShadow = 4 };

void SetOptions(CKTKOfficeTheme& look, int nOff)
{
    BOOL* pOptions = look.GetIconOptions();
    pOptions[CKTKPaintManager::kUseFadedIcons] = !(nOff & kFaded);
    pOptions[CKTKPaintManager::kUseDisabledIcons] = !(nOff & kDisabledIcons);
    pOptions[CKTKPaintManager::kIconsWithShadow] = !(nOff & kShadow);
}

// Reads the canvas at the square's corners as drawn at pt, and one pixel
// outside each: the hot image drawn at (-1, -1) covers the first pixel
// outside the top-left corner; its shadow at (+1, +1) covers the last
// inside and the first outside the bottom-right corner.
void ExpectShows(const Canvas& canvas, CPoint pt, Shows shows, COLORREF clr, COLORREF clrShadow,
                 const std::string& name)
{
    const CPoint topLeft = pt + CPoint(kFirst, kFirst);
    const CPoint bottomRight = pt + CPoint(kEnd - 1, kEnd - 1);
    COLORREF outsideTopLeft = kBack;
    COLORREF inside = clr;
    COLORREF lastInside = clr;
    COLORREF outsideBottomRight = kBack;
    if (shows == Shows::ShadowedHot) {
        outsideTopLeft = clr;
        lastInside = clrShadow;
        outsideBottomRight = clrShadow;
    } else if (shows == Shows::Nothing) {
        inside = lastInside = kBack;
    }
    EXPECT_EQ(canvas.At(topLeft.x - 1, topLeft.y - 1), outsideTopLeft) << name;
    EXPECT_EQ(canvas.At(topLeft.x, topLeft.y), inside) << name;
    EXPECT_EQ(canvas.At(bottomRight.x, bottomRight.y), lastInside) << name;
    EXPECT_EQ(canvas.At(bottomRight.x + 1, bottomRight.y + 1), outsideBottomRight) << name;
    // Nothing strays past the shadow or before the lifted hot image.
    EXPECT_EQ(canvas.At(topLeft.x - 2, topLeft.y - 2), kBack) << name;
    EXPECT_EQ(canvas.At(bottomRight.x + 2, bottomRight.y + 2), kBack) << name;
}

struct StateCase {
    const char* name;
    IconState state;
    int off;
    Shows shows;
};

class OfficeIconsTest : public testing::Test {
protected:
    OfficeIconsTest() { PaintByIndex(look); }

    // Draws the test icon (alpha or plain) in the case's state and reads
    // which image came out where. A plain icon's faded and shadow images
    // are made from it; an alpha icon's shadow never shows.
    void ExpectDrawnAsTheCaseSays(bool bAlpha, const StateCase& c)
    {
        const CPoint pt(6, 6);
        StateIcon icon(bAlpha);
        CKTKImageManagerIcon* pIcon = icon.Get();
        ASSERT_NE(pIcon, nullptr);
        ASSERT_EQ(pIcon->IsAlpha() != FALSE, bAlpha);
        COLORREF clrFaded = kBack;
        COLORREF clrShadow = kBack;
        if (!bAlpha) {
            clrFaded = ImageColor(pIcon, pIcon->GetFadedIcon());
            clrShadow = ImageColor(pIcon, pIcon->GetShadowIcon());
            ASSERT_NE(clrFaded, kNormal);
            ASSERT_NE(clrShadow, kHot);
            ASSERT_NE(clrShadow, kBack);
        }
        const COLORREF clr = ShownColor(c.shows, clrFaded);
        SetOptions(look, c.off);
        Canvas canvas(30, 30, kBack);
        look.DrawImage(&canvas.Dc(), pt, CSize(kSide, kSide), pIcon, c.state.selected, c.state.pressed,
                       c.state.enabled, c.state.checked, c.state.popuped, TRUE);
        ExpectShows(canvas, pt, c.shows, clr, clrShadow, std::string(c.name) + " (" + Name(c.shows) + ")");
    }

    CKTKOfficeTheme look;
};

TEST_F(OfficeIconsTest, PlainIconsByState)
{
    const StateCase cases[] = {
        {"idle", {0, 0, TRUE, 0, FALSE}, kNone, Shows::Faded},
        {"idle, without faded icons", {0, 0, TRUE, 0, FALSE}, kFaded, Shows::Normal},
        {"hot", {1, 0, TRUE, 0, FALSE}, kNone, Shows::ShadowedHot},
        {"hot by the keyboard", {2, 0, TRUE, 0, FALSE}, kNone, Shows::ShadowedHot},
        {"hot, without shadows", {1, 0, TRUE, 0, FALSE}, kShadow, Shows::Hot},
        {"hot and pressed", {1, 1, TRUE, 0, FALSE}, kNone, Shows::Pressed},
        {"pressed by the mouse, not hot", {0, 1, TRUE, 0, FALSE}, kNone, Shows::ShadowedHot},
        {"pressed by the mouse, not hot, without shadows", {0, 1, TRUE, 0, FALSE}, kShadow, Shows::Hot},
        {"held down", {0, 2, TRUE, 0, FALSE}, kNone, Shows::Pressed},
        {"held down, other kind", {0, 3, TRUE, 0, FALSE}, kNone, Shows::Pressed},
        {"pressed by an unknown kind", {0, 4, TRUE, 0, FALSE}, kNone, Shows::Nothing},
        {"checked", {0, 0, TRUE, 1, FALSE}, kNone, Shows::Checked},
        {"checked and hot", {1, 0, TRUE, 1, FALSE}, kNone, Shows::Checked},
        {"checked and held", {0, 2, TRUE, 1, FALSE}, kNone, Shows::Checked},
        {"popup open", {1, 0, TRUE, 0, TRUE}, kNone, Shows::Normal},
        {"popup open, not hot", {0, 0, TRUE, 0, TRUE}, kNone, Shows::Normal},
        {"popup open, checked", {1, 1, TRUE, 1, TRUE}, kNone, Shows::Checked},
        {"indeterminate", {0, 0, TRUE, 2, FALSE}, kNone, Shows::Silhouette},
        {"indeterminate, hot and open", {1, 0, TRUE, 2, TRUE}, kNone, Shows::Silhouette},
        {"indeterminate and pressed", {1, 1, TRUE, 2, FALSE}, kNone, Shows::Checked},
        {"disabled", {0, 0, FALSE, 0, FALSE}, kNone, Shows::Disabled},
        {"disabled, hot, checked and open", {1, 1, FALSE, 1, TRUE}, kNone, Shows::Disabled},
        {"disabled, without disabled icons", {0, 0, FALSE, 0, FALSE}, kDisabledIcons, Shows::Silhouette},
        {"disabled and indeterminate, without disabled icons", {0, 0, FALSE, 2, FALSE}, kDisabledIcons,
         Shows::Silhouette},
    };
    for (const StateCase& c : cases)
        ExpectDrawnAsTheCaseSays(false, c);
}

TEST_F(OfficeIconsTest, AlphaIconsUseTheirDisabledImageAndAreNotShadowed)
{
    const StateCase cases[] = {
        {"disabled", {0, 0, FALSE, 0, FALSE}, kNone, Shows::Disabled},
        {"disabled, without disabled icons", {0, 0, FALSE, 0, FALSE}, kDisabledIcons, Shows::Disabled},
        {"indeterminate", {0, 0, TRUE, 2, FALSE}, kNone, Shows::Disabled},
        {"indeterminate and pressed", {0, 2, TRUE, 2, FALSE}, kNone, Shows::Checked},
        // An alpha shadow would darken what lies under it; the hot image
        // stays where it is.
        {"hot", {1, 0, TRUE, 0, FALSE}, kNone, Shows::Hot},
        {"pressed by the mouse, not hot", {0, 1, TRUE, 0, FALSE}, kNone, Shows::Hot},
        {"hot and pressed", {1, 1, TRUE, 0, FALSE}, kNone, Shows::Pressed},
    };
    for (const StateCase& c : cases)
        ExpectDrawnAsTheCaseSays(true, c);
}

TEST_F(OfficeIconsTest, MissingDisabledImageIsBuiltInTheLooksTwoColours)
{
    // A black square: its disabled pixels take the dark colour exactly.
    constexpr COLORREF kLight = RGB(230, 220, 210);
    constexpr COLORREF kDark = RGB(90, 70, 50);
    look.m_clrBackground.SetDefaultColors(kLight, kDark);
    struct Case {
        const char* name;
        bool alpha;
        bool disabledImage;
        BOOL build;
        IconState state;
        COLORREF clr;
    };
    const Case cases[] = {
        {"plain icon", false, false, TRUE, {0, 0, FALSE, 0, FALSE}, kDark},
        {"alpha icon", true, false, TRUE, {0, 0, FALSE, 0, FALSE}, kDark},
        {"alpha icon, indeterminate", true, false, TRUE, {0, 0, TRUE, 2, FALSE}, kDark},
        {"own disabled image kept", false, true, TRUE, {0, 0, FALSE, 0, FALSE}, kDisabled},
        // Not built in the look's colours: the icon's grey one, black here.
        {"not built", false, false, FALSE, {0, 0, FALSE, 0, FALSE}, RGB(0, 0, 0)},
    };
    const CPoint pt(6, 6);
    for (const Case& c : cases) {
        StateIcon icon(c.alpha, c.disabledImage, RGB(0, 0, 0));
        ASSERT_NE(icon.Get(), nullptr);
        look.GetIconOptions()[CKTKPaintManager::kBuildDisabledIcon] = c.build;
        Canvas canvas(30, 30, kBack);
        look.DrawImage(&canvas.Dc(), pt, CSize(kSide, kSide), icon.Get(), c.state.selected, c.state.pressed,
                       c.state.enabled, c.state.checked, c.state.popuped, TRUE);
        ExpectShows(canvas, pt, Shows::Disabled, c.clr, kBack, c.name);
    }
}

TEST_F(OfficeIconsTest, MenuLabelsAreFilledFromTheIconColumnWhenTheLookReservesIt)
{
    struct Case {
        const char* name;
        BOOL reserveColumn;
        BOOL gripper;
        BOOL doubleGripper;
        BOOL hidden; // shown only because the menu was expanded
        BOOL selected;
        bool fromColumn;
    };
    const Case cases[] = {
        {"column reserved", TRUE, TRUE, FALSE, FALSE, FALSE, true},
        {"column reserved, check column too", TRUE, TRUE, TRUE, FALSE, FALSE, true},
        {"column reserved, menu without gripper", TRUE, FALSE, FALSE, FALSE, FALSE, false},
        {"column not reserved", FALSE, TRUE, FALSE, FALSE, FALSE, false},
        {"column reserved, hidden label", TRUE, TRUE, FALSE, TRUE, FALSE, true},
        {"column not reserved, hidden label", FALSE, TRUE, FALSE, TRUE, FALSE, false},
        {"column reserved, selected label", TRUE, TRUE, FALSE, FALSE, TRUE, true},
    };
    // The item starts one pixel right of where the icon column begins, as
    // inside a menu's border.
    const CRect rcItem(2, 1, 150, 23);
    for (const Case& c : cases) {
        look.m_bPopupLabelIconColumn = c.reserveColumn;
        CKTKPopupBar popup;
        popup.ShowGripper(c.gripper);
        popup.SetDoubleGripper(c.doubleGripper);
        CKTKControl* pLabel = popup.GetControls()->AddByType(ktkControlLabel, 0);
        pLabel->SetRarelyUsed(c.hidden);
        pLabel->SetSelected(c.selected);
        pLabel->SetRect(rcItem);
        Canvas canvas(160, 24, kBack);
        look.DrawControlInPopup(&canvas.Dc(), pLabel, TRUE);

        const int nColumn = look.GetPopupIconColumnWidth(&popup);
        ASSERT_GT(nColumn, 8) << c.name;
        const int xColumnEdge = rcItem.left - 1 + nColumn;
        const int y = rcItem.CenterPoint().y;
        const int xFill = c.fromColumn ? xColumnEdge : rcItem.left;
        EXPECT_EQ(canvas.At(xFill, y), IndexColor(56)) << c.name;
        EXPECT_EQ(canvas.At(rcItem.right - 1, y), IndexColor(56)) << c.name;
        EXPECT_EQ(canvas.At(rcItem.right, y), kBack) << c.name;
        // The label is never framed as a hot button.
        EXPECT_EQ(canvas.At(xColumnEdge + 10, rcItem.top), IndexColor(56)) << c.name;
        // Left of the fill: the expanded column of a hidden label, else
        // nothing; a label filled from its left edge covers the column.
        const COLORREF clrLeft = c.hidden ? IndexColor(42) : kBack;
        if (c.fromColumn) {
            EXPECT_EQ(canvas.At(xColumnEdge - 1, y), clrLeft) << c.name;
            EXPECT_EQ(canvas.At(rcItem.left, y), clrLeft) << c.name;
        } else {
            EXPECT_EQ(canvas.At(xColumnEdge - 1, y), IndexColor(56)) << c.name;
        }
        EXPECT_EQ(canvas.At(rcItem.left - 1, y), c.hidden ? IndexColor(42) : kBack) << c.name;
        popup.GetControls()->RemoveAll();
    }
}

} // namespace office_icons_look
