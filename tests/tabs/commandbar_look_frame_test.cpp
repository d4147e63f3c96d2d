// Every look draws the same reference frame (the demo's gallery of looks)
// and the tests read its pixels: the combo box's frame and drop-down
// button, the edit's spin buttons, the docked gripper, the second row of a
// wrapped bar, the shaded column of a rarely used menu item, the disabled
// icon in the look's colours and a floating bar's caption left whole by
// its group separator.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "canvas.h"
#include "tab_theme_fake.h"
#include "tests/commandbars/look_reference_frame.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ShadowManager.h"
#include "toolkit/themes/Office2003Theme.h"
#include "toolkit/themes/ThemeFactory.h"

namespace {

constexpr int kNativeLook = 3;

// What a look shows where the frame is read; -1 where a look has no
// such colour.
struct LookCase {
    int nLook;
    const char* name;
    // Colour index of the marks of a docked bar's gripper.
    int nGripper;
    // Colour index of a hot combo box's frame and of its drop-down glyph.
    int nComboFrame;
    int nComboGlyph;
    // Colour index of the edit's spin arrows.
    int nSpinArrow;
    // A docked bar's face is drawn, not a picture: a shorter row's end
    // shows it evenly.
    bool bDrawnFace;
    // Disabled icons are built from the look's disabled-icon gradient.
    bool bDisabledFromGradient;
    // The popup shadow flags.
    int nShadowFlags;
};

const LookCase kLooks[] = {
    // The classic looks: raised gripper ridges, a hot box's sunken edge,
    // embossed disabled icons and no popup shadow flags of their own.
    {0, "classic", COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNTEXT, COLOR_BTNTEXT, true, false, -1},
    {8, "Visual Studio 6", COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNTEXT, COLOR_BTNTEXT, true, false, -1},
    // Drawn with visual styles off, whatever the machine's: the native
    // look then draws every part as the classic look does.
    {3, "native XP", COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNTEXT, COLOR_BTNTEXT, true, false, -1},
    {1, "Office XP", 38, 32, 45, COLOR_BTNTEXT, true, true, 3},
    {2, "Office 2003", 38, 32, 45, COLOR_BTNTEXT, true, true, 3},
    {4, "Whidbey", 38, 32, 45, COLOR_BTNTEXT, true, true, 3},
    {5, "image set", 38, 32, 45, COLOR_BTNTEXT, true, true, 3},
    {7, "Visual Studio 2008", 38, 32, 45, COLOR_BTNTEXT, true, true, 1},
    {9, "Visual Studio 2010", 38, 32, 45, COLOR_BTNTEXT, true, true, 1},
    // The ribbon look draws its glyphs and its bars' face from pictures
    // (the test set has none of the glyphs).
    {6, "ribbon", 38, 53, -1, -1, false, true, 3},
};

bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// The frame drawn in one look.
class DrawnFrame {
public:
    explicit DrawnFrame(int nLook)
        : m_styles(MakeStyles(nLook))
        , m_pLook(KTKCreateTheme(nLook))
        , m_frame(m_pLook)
        , m_canvas(LookReferenceFrame::kWidth, LookReferenceFrame::kHeight)
    {
        m_frame.Draw(&m_canvas.Dc());
    }
    ~DrawnFrame() { m_pLook->InternalRelease(); }

    // The frame's collection changes to another look and the frame is
    // drawn again.
    void Switch(int nLook)
    {
        CKTKPaintManager* pLook = KTKCreateTheme(nLook);
        m_frame.SetLook(pLook);
        m_pLook->InternalRelease();
        m_pLook = pLook;
        m_frame.Draw(&m_canvas.Dc());
    }

    CKTKPaintManager* Look() const { return m_pLook; }
    LookReferenceFrame& Frame() { return m_frame; }
    COLORREF At(CPoint pt) const { return m_canvas.At(pt.x, pt.y); }
    bool Any(CRect rc, COLORREF clr) const
    {
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (m_canvas.At(x, y) == clr)
                    return true;
        return false;
    }

private:
    static std::unique_ptr<FakeTheme> MakeStyles(int nLook)
    {
        return nLook == kNativeLook ? std::make_unique<FakeTheme>(nullptr, false) : nullptr;
    }

    std::unique_ptr<FakeTheme> m_styles;
    CKTKPaintManager* m_pLook;
    LookReferenceFrame m_frame;
    Canvas m_canvas;
};

TEST(LookFrame, ComboBoxHasAFrameAndADropDownButton)
{
    for (const LookCase& c : kLooks) {
        DrawnFrame drawn(c.nLook);
        LookReferenceFrame& frame = drawn.Frame();
        CKTKControlComboBox* pCombo = frame.GetComboBox();
        CRect rcBox = frame.ToFrame(frame.GetToolBar(), pCombo->GetRect());
        rcBox.left += pCombo->GetLabelWidth();
        const int cy = rcBox.CenterPoint().y;
        EXPECT_EQ(drawn.At(CPoint(rcBox.left, cy)), drawn.Look()->GetColor(c.nComboFrame)) << c.name;
        EXPECT_EQ(drawn.At(CPoint(rcBox.left + 1, rcBox.top)), drawn.Look()->GetColor(c.nComboFrame)) << c.name;
        const CRect rcButton(rcBox.right - pCombo->GetThumbWidth() + 1, rcBox.top + 1, rcBox.right - 1,
                             rcBox.bottom - 1);
        if (c.nComboGlyph >= 0) {
            EXPECT_TRUE(drawn.Any(rcButton, drawn.Look()->GetColor(c.nComboGlyph))) << c.name;
        }
        // The button stands apart from the box's text area.
        EXPECT_NE(drawn.At(CPoint(rcButton.left + 2, rcButton.top + 3)), drawn.At(CPoint(rcBox.left + 2, cy)))
            << c.name;
    }
}

TEST(LookFrame, EditHasSpinButtons)
{
    for (const LookCase& c : kLooks) {
        if (c.nSpinArrow < 0)
            continue;
        DrawnFrame drawn(c.nLook);
        LookReferenceFrame& frame = drawn.Frame();
        const CRect rcSpin = frame.ToFrame(frame.GetToolBar(), frame.GetEdit()->GetSpinButtonsRect());
        ASSERT_FALSE(rcSpin.IsRectEmpty()) << c.name;
        const int yMiddle = rcSpin.top + rcSpin.Height() / 2;
        const COLORREF clrArrow = drawn.Look()->GetColor(c.nSpinArrow);
        EXPECT_TRUE(drawn.Any(CRect(rcSpin.left, rcSpin.top, rcSpin.right, yMiddle), clrArrow)) << c.name;
        EXPECT_TRUE(drawn.Any(CRect(rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom), clrArrow)) << c.name;
    }
}

TEST(LookFrame, EditShowsItsIconAndText)
{
    for (const LookCase& c : kLooks) {
        DrawnFrame drawn(c.nLook);
        LookReferenceFrame& frame = drawn.Frame();
        CKTKControlEdit* pEdit = frame.GetEdit();
        CRect rcBox = frame.ToFrame(frame.GetToolBar(), pEdit->GetRect());
        rcBox.left += pEdit->GetLabelWidth();
        const CRect rcSpin = frame.ToFrame(frame.GetToolBar(), pEdit->GetSpinButtonsRect());
        const CRect rcIcon(rcBox.left + 3, rcBox.top + 1, rcBox.left + 3 + 16, rcBox.bottom - 1);
        EXPECT_TRUE(drawn.Any(rcIcon, LookReferenceFrame::GetIconColor())) << c.name;
        // Dark text between the icon and the spin buttons.
        bool bText = false;
        for (int y = rcBox.top + 2; y < rcBox.bottom - 2; ++y)
            for (int x = rcIcon.right + 2; x < rcSpin.left - 1; ++x) {
                const COLORREF clr = drawn.At(CPoint(x, y));
                bText = bText || (GetRValue(clr) < 96 && GetGValue(clr) < 96 && GetBValue(clr) < 96);
            }
        EXPECT_TRUE(bText) << c.name;
    }
}

TEST(LookFrame, DockedBarDrawsItsGripper)
{
    for (const LookCase& c : kLooks) {
        DrawnFrame drawn(c.nLook);
        LookReferenceFrame& frame = drawn.Frame();
        CRect rcBar;
        frame.GetToolBar()->GetClientRect(rcBar);
        const CRect rcStrip = frame.ToFrame(frame.GetToolBar(), CRect(2, 3, 9, rcBar.bottom - 3));
        EXPECT_TRUE(drawn.Any(rcStrip, drawn.Look()->GetColor(c.nGripper))) << c.name;
    }
}

TEST(LookFrame, WrappedBarKeepsItsGradientToTheFirstRow)
{
    for (const LookCase& c : kLooks) {
        if (!c.bDrawnFace)
            continue;
        DrawnFrame drawn(c.nLook);
        LookReferenceFrame& frame = drawn.Frame();
        CKTKToolBar* pBar = frame.GetWrappedBar();
        const std::vector<CRect> rows = CKTKPaintManager::GetBarRows(pBar);
        ASSERT_GE(rows.size(), 2u) << c.name;
        // The second row is shorter: its right end shows the background.
        const CRect rcRow = frame.ToFrame(pBar, rows[1]);
        const int x = rcRow.right - 2;
        const COLORREF clrTop = drawn.At(CPoint(x, rcRow.top + 1));
        EXPECT_EQ(clrTop, drawn.At(CPoint(x, rcRow.bottom - 2))) << c.name;
        if (auto* pGradientLook = dynamic_cast<CKTKOffice2003Theme*>(drawn.Look())) {
            EXPECT_EQ(clrTop, static_cast<COLORREF>(pGradientLook->m_grcToolBar.clrDark)) << c.name;
        }
    }
}

TEST(LookFrame, RarelyUsedMenuItemHasItsShading)
{
    for (const LookCase& c : kLooks) {
        DrawnFrame drawn(c.nLook);
        LookReferenceFrame& frame = drawn.Frame();
        CKTKPopupBar* pPopup = frame.GetPopupBar();
        const CRect rcRarely = frame.ToFrame(pPopup, frame.GetRarelyUsedItem()->GetRect());
        const CRect rcPlain = frame.ToFrame(pPopup, frame.GetSubMenuItem()->GetRect());
        const int x = rcRarely.left + 1;
        EXPECT_NE(drawn.At(CPoint(x, rcRarely.top + 1)), drawn.At(CPoint(x, rcPlain.top + 1))) << c.name;
    }
}

TEST(LookFrame, DisabledIconTakesTheLooksColors)
{
    for (const LookCase& c : kLooks) {
        if (!c.bDisabledFromGradient)
            continue;
        DrawnFrame drawn(c.nLook);
        LookReferenceFrame& frame = drawn.Frame();
        // The icon's white middle becomes the light colour.
        const CRect rcButton = frame.ToFrame(frame.GetToolBar(), frame.GetDisabledButton()->GetRect());
        const COLORREF clrLight = drawn.Look()->m_clrBackground.clrLight;
        EXPECT_TRUE(Near(drawn.At(rcButton.CenterPoint()), clrLight, 2))
            << c.name << " " << std::hex << drawn.At(rcButton.CenterPoint()) << " " << clrLight;
    }
}

TEST(LookFrame, DisabledIconIsMadeAgainWhenTheLookChanges)
{
    DrawnFrame drawn(2);
    LookReferenceFrame& frame = drawn.Frame();
    const CPoint ptMiddle = frame.ToFrame(frame.GetToolBar(), frame.GetDisabledButton()->GetRect()).CenterPoint();
    const COLORREF clrFirst = drawn.Look()->m_clrBackground.clrLight;
    ASSERT_TRUE(Near(drawn.At(ptMiddle), clrFirst, 2));

    drawn.Switch(9);
    const COLORREF clrSecond = drawn.Look()->m_clrBackground.clrLight;
    ASSERT_FALSE(Near(clrFirst, clrSecond, 2));
    EXPECT_TRUE(Near(drawn.At(ptMiddle), clrSecond, 2)) << std::hex << drawn.At(ptMiddle);

    // A disabled image the application supplied outlives the change.
    constexpr DWORD kSupplied = 0xFF102030;
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 16, 16, &pBits);
    std::fill_n(static_cast<DWORD*>(pBits), 16 * 16, kSupplied);
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    frame.GetDisabledButton()->GetImage(16)->SetDisabledIcon(image);
    drawn.Switch(2);
    EXPECT_EQ(drawn.At(ptMiddle), RGB(0x10, 0x20, 0x30));
}

TEST(LookFrame, FloatingSeparatorLeavesTheCaptionWhole)
{
    for (const LookCase& c : kLooks) {
        DrawnFrame drawn(c.nLook);
        LookReferenceFrame& frame = drawn.Frame();
        CKTKToolBar* pBar = frame.GetFloatingBar();
        const CRect rcGroup = frame.ToFrame(pBar, frame.GetFloatingGroup()->GetRect());
        const int y = frame.GetOrigin(pBar).y + 4;
        EXPECT_EQ(drawn.At(CPoint(rcGroup.left - 4, y)), drawn.At(CPoint(rcGroup.left - 7, y))) << c.name;
    }
}

TEST(LookFrame, PopupShadowFlags)
{
    for (const LookCase& c : kLooks) {
        if (c.nShadowFlags < 0)
            continue;
        CKTKPaintManager* pLook = KTKCreateTheme(c.nLook);
        EXPECT_EQ(pLook->GetShadowManager()->GetFlags(), static_cast<DWORD>(c.nShadowFlags)) << c.name;
        pLook->InternalRelease();
    }
}

TEST(LookFrame, DockableFloatingBarHasTheToolBarGradientUnderItsCaption)
{
    for (const LookCase& c : kLooks) {
        DrawnFrame drawn(c.nLook);
        auto* pGradientLook = dynamic_cast<CKTKOffice2003Theme*>(drawn.Look());
        if (!pGradientLook)
            continue;
        LookReferenceFrame& frame = drawn.Frame();
        CKTKToolBar* pBar = frame.GetFloatingBar();
        const std::vector<CRect> rows = CKTKPaintManager::GetBarRows(pBar);
        ASSERT_FALSE(rows.empty()) << c.name;
        const CRect rcRow = frame.ToFrame(pBar, rows.front());
        const int x = frame.GetOrigin(pBar).x + 2;
        EXPECT_TRUE(Near(drawn.At(CPoint(x, rcRow.top)), pGradientLook->m_grcToolBar.clrLight, 12)) << c.name;
        const CKTKPaintManagerColorGradient& grc = pGradientLook->m_grcToolBar;
        if (static_cast<COLORREF>(grc.clrLight) != static_cast<COLORREF>(grc.clrDark)) {
            EXPECT_NE(drawn.At(CPoint(x, rcRow.top)), drawn.At(CPoint(x, rcRow.bottom - 1))) << c.name;
        }
        EXPECT_EQ(drawn.At(CPoint(frame.GetOrigin(pBar).x + 2, frame.GetOrigin(pBar).y + 2)),
                  drawn.Look()->GetColor(61))
            << c.name;
    }
}

} // namespace
