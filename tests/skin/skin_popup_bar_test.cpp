// A command-bar popup under the program's skin: its class is on none of
// the skin's lists, so it gets the application-frame object, which leaves
// the borderless popup unsubclassed, with the same rectangles and pixels
// as without the skin.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "skin_hook_support.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinObjectFrame.h"

namespace {

using skin_test::HookedSkinTest;

// A look of literal colours only: the background, plain rows and the
// selected row; no text, so nothing takes a colour from the system.
class LiteralLook : public CKTKPaintManager {
public:
    static constexpr COLORREF kBackground = RGB(200, 210, 220);
    static constexpr COLORREF kRow = RGB(90, 100, 110);
    static constexpr COLORREF kSelected = RGB(10, 200, 30);

    // Returns the same size when only measuring and when drawing, so the popup's layout depends on
    // nothing but the number of rows.
    CSize DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw) override
    {
        if (bDraw)
            pDC->FillSolidRect(pControl->GetRect(), pControl->GetSelected() ? kSelected : kRow);
        return CSize(80, 20);
    }
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override
    {
        CRect rc;
        pBar->GetClientRect(&rc);
        pDC->FillSolidRect(rc, kBackground);
    }
    void DrawSplitButtonFrame(CDC*, CKTKControl*, CRect) override {}
    COLORREF GetRectangleTextColor(const KTKControlDrawState&) override { return kRow; }
    void DrawRectangle(CDC*, CRect, const KTKControlDrawState&) override {}
    // This and the overrides below draw nothing and return constants or the size they were given,
    // which keeps the picture free of anything but the three colours.
    CSize DrawCommandBarSeparator(CDC*, CKTKCommandBar*, CKTKControl*, BOOL) override { return CSize(6, 6); }
    void AdjustExcludeRect(CRect&, CKTKControl*, BOOL) override {}
    CSize DrawTearOffGripper(CDC*, CRect, BOOL, BOOL) override { return CSize(0, 8); }
    int DrawResizeGripper(CDC*, CRect, int) override { return 0; }
    CSize DrawDialogBarGripper(CDC*, CKTKCommandBar*, BOOL) override { return CSize(0, 0); }
    CSize DrawListBoxControl(CDC*, CKTKControl*, CRect rc, BOOL, BOOL, CKTKCommandBarsCollection*) override
    {
        return rc.Size();
    }
    void DrawImage(CDC*, CPoint, CSize, CKTKImageManagerIcon*, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL) override {}
    int GetBaseTheme() override { return 0; }
};

// What the popup shows on the screen, with its rectangles.
struct Seen {
    CRect rcWindow;
    CRect rcClient;
    std::vector<COLORREF> pixels;
    // Both flags start at the opposite of what the test expects, so a popup for which no skin
    // object is found fails both checks.
    BOOL bApplicationFrame = FALSE;
    BOOL bSubclassed = TRUE;
};

// Builds the look, the collection and the popup anew on each call, so two calls differ only in the
// state of the skin.
Seen ShowPopup()
{
    auto* pLook = new LiteralLook;
    pLook->RefreshMetrics();
    pLook->m_bShowShadow = FALSE;
    Seen seen;
    {
        CKTKCommandBarsCollection commandBars;
        commandBars.SetPaintManager(pLook);
        // Without an animation, and with the shadow switched off above, the popup is complete when
        // its pixels are read.
        commandBars.GetCommandBarsOptions()->nAnimationType = ktkAnimationNone;
        CKTKPopupBar popup{&commandBars};
        for (int i = 1; i <= 3; i++)
            popup.GetControls()->AddByType(ktkControlButton, i);
        EXPECT_TRUE(popup.OpenPopupAt(60, 60));
        // Index 1 is the second of the three rows, so the picture has one selected row between two
        // plain ones.
        popup.SetSelected(1, 2);
        popup.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        MSG msg;
        // Empties the queue, so messages left over from opening and selecting are handled before
        // anything is measured.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);

        popup.GetWindowRect(&seen.rcWindow);
        popup.GetClientRect(&seen.rcClient);
        if (CKTKSkinObject* pObject = KTKGetSkinManager()->FindSkinObject(popup.m_hWnd)) {
            seen.bApplicationFrame = dynamic_cast<CKTKSkinObjectApplicationFrame*>(pObject) != nullptr;
            seen.bSubclassed = pObject->IsSubclassed();
        }
        // Reads the screen itself rather than the window's own device context, so the frame is
        // included just as the user sees it. Pixels are stored row by row; with equal rectangles
        // the same index means the same place in both runs.
        HDC hScreenDC = ::GetDC(nullptr);
        for (int y = seen.rcWindow.top; y < seen.rcWindow.bottom; y++)
            for (int x = seen.rcWindow.left; x < seen.rcWindow.right; x++)
                seen.pixels.push_back(::GetPixel(hScreenDC, x, y));
        ::ReleaseDC(nullptr, hScreenDC);
        // Tracking ends while the popup and its collection still exist; both are destroyed at the
        // end of this block.
        popup.SetTrackingMode(FALSE);
    }
    return seen;
}

class SkinPopupBar : public HookedSkinTest {};

TEST_F(SkinPopupBar, APopupGetsTheApplicationFrameAndLooksAsWithoutTheSkin)
{
    const Seen skinned = ShowPopup();
    EXPECT_TRUE(skinned.bApplicationFrame);
    EXPECT_FALSE(skinned.bSubclassed);

    // The hook goes first, so the second popup is created without it, and then the objects already
    // attached are dropped.
    skin_test::UnhookSkin();
    KTKGetSkinManager()->DetachAll(TRUE);
    const Seen plain = ShowPopup();
    EXPECT_EQ(skinned.rcWindow, plain.rcWindow);
    EXPECT_EQ(skinned.rcClient, plain.rcClient);
    // The loop below indexes both lists by one counter, so it must not run on different sizes.
    ASSERT_EQ(skinned.pixels.size(), plain.pixels.size());
    size_t nDifferent = 0;
    for (size_t i = 0; i < plain.pixels.size(); i++)
        nDifferent += skinned.pixels[i] != plain.pixels[i] ? 1 : 0;
    EXPECT_EQ(nDifferent, 0u);
    // Two blank pictures would also be equal. Finding the selected row's colour shows that the
    // popup was really drawn.
    EXPECT_NE(std::find(plain.pixels.begin(), plain.pixels.end(), LiteralLook::kSelected), plain.pixels.end());
}

} // namespace
