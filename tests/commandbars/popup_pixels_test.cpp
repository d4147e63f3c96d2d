// What an open popup draws, read back from its window through
// WM_PRINTCLIENT in the test look, and the frames of the fade-in.

#include <gtest/gtest.h>

#include <vector>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ColorManager.h"

namespace {

// The popup's client area as it draws itself.
class Snapshot {
public:
    // The popup must already be open, since its size comes from its window and the drawing from a
    // message sent to that window. SendMessage returns only after the popup has handled the
    // message, so the bitmap is complete when the constructor ends and later changes to the popup
    // do not reach it.
    explicit Snapshot(CKTKPopupBar& popup)
    {
        popup.GetClientRect(&m_rc);
        HDC hScreenDC = ::GetDC(nullptr);
        m_hDC = ::CreateCompatibleDC(hScreenDC);
        // The bitmap is made compatible with the screen DC because a new memory DC holds a
        // monochrome bitmap, and one compatible with that would lose the colours.
        m_hBitmap = ::CreateCompatibleBitmap(hScreenDC, m_rc.Width(), m_rc.Height());
        ::ReleaseDC(nullptr, hScreenDC);
        // The DC's first bitmap is kept so that the destructor can select it again. GDI does not
        // delete a bitmap that is still selected into a DC.
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        // The test look fills no background.
        const RECT rcAll{0, 0, m_rc.Width(), m_rc.Height()};
        ::FillRect(m_hDC, &rcAll, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        popup.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_hDC), PRF_CLIENT);
    }
    ~Snapshot()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    COLORREF At(CPoint pt) const { return ::GetPixel(m_hDC, pt.x, pt.y); }
    // The right and bottom edges are excluded, as in GDI rectangles: a rectangle from 10 to 12
    // covers columns 10 and 11. An empty rectangle gives 0, and GetPixel returns CLR_INVALID
    // outside the bitmap, so such points match no real colour.
    int Count(const CRect& rc, COLORREF clr) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += ::GetPixel(m_hDC, x, y) == clr ? 1 : 0;
        return n;
    }

private:
    CRect m_rc;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

// The test look with the rows' selected and checked state drawn as the
// looks draw it in popups.
class EntryLook : public TestLook {
public:
    CSize DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw) override
    {
        // The state is painted before the base class draws the row, so the row's contents land on
        // top of it. With bDraw FALSE nothing is added, and the size returned is the base look's
        // in both cases.
        if (bDraw)
            DrawControlEntry(pDC, pControl);
        return TestLook::DrawControlInPopup(pDC, pControl, bDraw);
    }
};

class PopupPixelsTest : public BarSiteTest {
protected:
    // The options are set before a test opens the popup. Full menus are off so that a hidden
    // command leaves an expand button to look for, and animation is off for the snapshots.
    PopupPixelsTest()
    {
        auto* pLook = new EntryLook;
        pLook->RefreshMetrics();
        commandBars.SetPaintManager(pLook);
        commandBars.GetCommandBarsOptions()->bAlwaysShowFullMenus = FALSE;
        commandBars.GetCommandBarsOptions()->nAnimationType = ktkAnimationNone;
        // IDs start at 1 and indices at 0, so the item with ID 6 sits at index 5.
        for (int i = 1; i <= 6; i++)
            popup.GetControls()->AddByType(ktkControlButton, i)->SetCaption(L"Item");
    }
    // Tracking ends before the window goes, and both happen here while the popup and the
    // collection in the base class still exist.
    ~PopupPixelsTest() override
    {
        popup.SetTrackingMode(FALSE);
        popup.DestroyWindow();
    }
    CRect RectOf(int nIndex) const { return popup.GetControls()->GetAt(nIndex)->GetRect(); }

    // The base class constructs commandBars first and destroys it last, so the pointer held by the
    // popup stays valid for the popup's whole life.
    CKTKPopupBar popup{&commandBars};
};

TEST_F(PopupPixelsTest, HighlightCheckAndExpandChevron)
{
    // The hidden entry is keyed by command ID, not index: 6 is the last button. It has to be in
    // the map before the popup opens.
    commandBars.GetCommandBarsOptions()->mapHiddenCommands.SetAt(6, TRUE);
    // The site's update handler checks it at opening.
    popup.GetControls()->GetAt(2)->SetID(CommandSite::kChecked);
    ASSERT_TRUE(popup.OpenPopupAt(100, 100));
    popup.SetSelected(0, 2);
    Snapshot shot(popup);

    // The probe lies two pixels in from the right and top edges. For a row from (0, 20) to (100,
    // 40) that is the pixel (98, 22).
    const auto corner = [&](int nIndex) { return RectOf(nIndex).TopLeft() + CPoint(RectOf(nIndex).Width() - 2, 2); };
    EXPECT_EQ(shot.At(corner(0)), TestLook::kRectangle) << "highlighted item";
    EXPECT_NE(shot.At(corner(1)), TestLook::kRectangle) << "plain item";
    // Only some pixel of the checked row has to have the colour, because the mark does not fill
    // the row. The unchecked row beside it must have none, which shows that the colour comes from
    // the check.
    EXPECT_GT(shot.Count(RectOf(2), TestLook::kRectangle), 0) << "checked item";
    EXPECT_EQ(shot.Count(RectOf(1), TestLook::kRectangle), 0);
    CKTKControl* pExpand = popup.GetControls()->FindControl(CKTKPopupBar::kExpandButtonId);
    ASSERT_NE(pExpand, nullptr);
    EXPECT_GE(shot.Count(pExpand->GetRect(), RGB(0, 0, 0)), 8) << "expand chevron";
}

TEST_F(PopupPixelsTest, ScrollTrianglesInButtonTextColour)
{
    // The limit is too low for the six items, which is what brings up the scroll strip. It must be
    // set before opening.
    popup.SetMaxHeight(90);
    ASSERT_TRUE(popup.OpenPopupAt(100, 100));
    ASSERT_TRUE(popup.IsScrolling());
    const COLORREF clr = KTKGetColorManager()->GetColor(18);
    Snapshot shot(popup);
    const CRect rcDown = popup.GetScrollDown().rc;
    ASSERT_FALSE(rcDown.IsRectEmpty());
    const int nDown = shot.Count(rcDown, clr);
    // The bounds allow for small differences in shape: at least 6 pixels, and at most the 28 of a
    // box 7 wide and 4 high.
    EXPECT_GE(nDown, 6);
    EXPECT_LE(nDown, 7 * 4);
    // The triangle points down: its widest row is the top one.
    const CPoint ptCentre = rcDown.CenterPoint();
    // Two columns left of the centre, the row above it is still inside the triangle and the second
    // row below it is outside. A triangle pointing up would fail both checks.
    EXPECT_EQ(shot.At(ptCentre + CPoint(-2, -1)), clr);
    EXPECT_NE(shot.At(ptCentre + CPoint(-2, 2)), clr);
}

// A look that keeps the first pixel of every fade frame.
class FadeLook : public TestLook {
public:
    std::vector<int> m_frames;

protected:
    void DrawAnimationFrame(CDC* pDestDC, CPoint pt, CDC* pFrameDC, CSize sz) override
    {
        // The pixel is read before the base class draws the frame. Red alone is enough, since the
        // fade goes from black to white and the three channels stay equal.
        m_frames.push_back(GetRValue(::GetPixel(pFrameDC->GetSafeHdc(), 0, 0)));
        TestLook::DrawAnimationFrame(pDestDC, pt, pFrameDC, sz);
    }
};

TEST(PopupAnimationTest, TheFadeDrawsEveryFrameButTheOpaqueOne)
{
    CDC dcScreen;
    // Detach hands the handle back to ReleaseDC further down. A DC from GetDC must be released,
    // and the CDC destructor would delete it instead.
    dcScreen.Attach(::GetDC(nullptr));
    // The bitmaps are declared before the DCs they are selected into. Destruction runs in reverse,
    // so the DCs go first and the bitmaps are free when they are deleted.
    CBitmap bmpOld;
    CBitmap bmpNew;
    bmpOld.Attach(::CreateCompatibleBitmap(dcScreen.GetSafeHdc(), 4, 4));
    bmpNew.Attach(::CreateCompatibleBitmap(dcScreen.GetSafeHdc(), 4, 4));
    CDC dcOld;
    CDC dcNew;
    dcOld.Attach(::CreateCompatibleDC(dcScreen.GetSafeHdc()));
    dcNew.Attach(::CreateCompatibleDC(dcScreen.GetSafeHdc()));
    dcOld.SelectObject(&bmpOld);
    dcNew.SelectObject(&bmpNew);
    ::ReleaseDC(nullptr, dcScreen.Detach());

    struct Case {
        const char* name;
        int nSteps;
        int nKind;
        // Step i of n has the alpha i * 255 / n, cut to an integer: of ten steps the first has 25,
        // the second 51 and the ninth 229. The tenth would be 255, the opaque one, and is left
        // out, so a fade of one step has no frames.
        std::vector<int> alphas;
    } cases[] = {
        {"ten steps", 10, ktkAnimationFade, {25, 51, 76, 102, 127, 153, 178, 204, 229}},
        {"one step", 1, ktkAnimationFade, {}},
        {"no steps", 0, ktkAnimationFade, {}},
    };
    for (const Case& c : cases) {
        FadeLook look;
        look.m_nAnimationSteps = c.nSteps;
        // Both surfaces are filled again for each case, so no case starts from what the previous
        // one drew.
        dcOld.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 0));
        dcNew.FillSolidRect(0, 0, 4, 4, RGB(255, 255, 255));
        look.AnimatePopupBar(&dcOld, &dcNew, CRect(0, 0, 4, 4), c.nKind);
        std::vector<int> expected;
        // Black adds nothing to the blend, so a frame's red is the white part alone: alpha 25
        // gives 255 * 25 >> 8 = 24, and alpha 229 gives 228.
        for (int a : c.alphas)
            expected.push_back((255 * a) >> 8);
        EXPECT_EQ(look.m_frames, expected) << c.name;
    }
}

TEST(PopupAnimationTest, OtherKindsAndZeroStepsDrawNothing)
{
    HDC hScreenDC = ::GetDC(nullptr);
    CBitmap bmp;
    CBitmap bmpSource;
    bmp.Attach(::CreateCompatibleBitmap(hScreenDC, 4, 4));
    bmpSource.Attach(::CreateCompatibleBitmap(hScreenDC, 4, 4));
    CDC dc;
    CDC dcSource;
    dc.Attach(::CreateCompatibleDC(hScreenDC));
    dcSource.Attach(::CreateCompatibleDC(hScreenDC));
    ::ReleaseDC(nullptr, hScreenDC);
    dc.SelectObject(&bmp);
    dcSource.SelectObject(&bmpSource);
    dcSource.FillSolidRect(0, 0, 4, 4, RGB(255, 255, 255));

    struct Case {
        const char* name;
        int nSteps;
        int nKind;
        // This is compared directly with a bool, which works because TRUE is 1 and FALSE is 0.
        BOOL bDrawn;
    } cases[] = {
        {"slide", 4, ktkAnimationSlide, TRUE},
        {"unfold", 4, ktkAnimationUnfold, TRUE},
        {"kind 1", 4, 1, FALSE},
        {"kind 5", 4, ktkAnimationNone, FALSE},
        {"slide without steps", 0, ktkAnimationSlide, FALSE},
    };
    for (const Case& c : cases) {
        TestLook look;
        look.m_nAnimationSteps = c.nSteps;
        dc.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 0));
        look.AnimatePopupBar(&dc, &dcSource, CRect(0, 0, 4, 4), c.nKind);
        // The target starts black and the source is white, so a white corner after the call means
        // that the source has arrived there.
        EXPECT_EQ(dc.GetPixel(0, 0) == RGB(255, 255, 255), c.bDrawn) << c.name;
    }
}

} // namespace
