// What an edit control shows on screen: the hint in grey, and its spin
// halves hot and pressed (the test look paints them by state) while a
// button is held.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "edit_fixture.h"
#include "toolkit/foundation/ColorManager.h"

namespace {

using ui_test::CaptureScreen;
using ui_test::WindowImage;

class EditPixelsTest : public EditControlTest {
protected:
    // The share of the half's pixels in a colour, as the bar shows it.
    double ShareOnScreen(const CRect& rc, COLORREF clr)
    {
        // RDW_UPDATENOW paints before the call returns, so the capture below sees the control's
        // present state and not what a pending paint would still change.
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return CaptureScreen(bar.m_hWnd).ShareOf(clr, rc);
    }
};

int CountColour(const WindowImage& image, COLORREF clr)
{
    // Turns the share of the whole image back into a number of pixels: a share of 0.25 over 10 by
    // 8 pixels gives 20. The cast cuts off any fraction.
    return static_cast<int>(image.ShareOf(clr, CRect(0, 0, image.Width(), image.Height())) * image.Width() *
                            image.Height());
}


TEST_F(EditPixelsTest, HintIsGreyAndTypedTextIsNot)
{
    RecordingEdit* pEdit = AddEdit(CRect(4, 2, 160, 28));
    pEdit->SetEditHint(L"Hint HHH");
    HWND hWndEdit = pEdit->GetEditCtrl()->m_hWnd;
    const COLORREF clrGrey = KTKGetColorManager()->GetColor(COLOR_GRAYTEXT);
    const COLORREF clrText = KTKGetColorManager()->GetColor(COLOR_WINDOWTEXT);
    // With equal colours the counts below could not tell the hint from typed text.
    ASSERT_NE(clrGrey, clrText);
    ::RedrawWindow(hWndEdit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const WindowImage hint = CaptureScreen(hWndEdit);
    EXPECT_GT(CountColour(hint, clrGrey), 5);
    EXPECT_EQ(CountColour(hint, clrText), 0);

    pEdit->SetFocused(TRUE);
    Type(pEdit, L"Typed HHH");
    pEdit->GetEditCtrl()->SetSel(0, 0);
    ::RedrawWindow(hWndEdit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const WindowImage typed = CaptureScreen(hWndEdit);
    EXPECT_GT(CountColour(typed, clrText), 5);
    EXPECT_EQ(CountColour(typed, clrGrey), 0);
}

TEST_F(EditPixelsTest, SpinHalvesShowHotAndPressedAndQuitEndsTheHold)
{
    RecordingEdit* pEdit = AddEdit(CRect(4, 2, 160, 28));
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetRect(CRect(4, 2, 170, 28));
    const CRect rcSpin = pEdit->GetSpinButtonsRect();
    // An odd height gives the extra pixel to the lower half: 23 pixels from a top of 2 split at
    // 13, into 11 and 12.
    const int yMiddle = rcSpin.top + rcSpin.Height() / 2;
    const CRect rcUp(rcSpin.left, rcSpin.top, rcSpin.right, yMiddle);
    const CRect rcDown(rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom);

    pEdit->SetSelected(ktkEditPartBox);
    pEdit->OnMouseMove(rcDown.CenterPoint());
    EXPECT_GT(ShareOnScreen(rcDown, TestLook::kSpinHot), 0.9);
    EXPECT_GT(ShareOnScreen(rcUp, TestLook::kSpin), 0.9);

    double dPressedUp = 0;
    double dOtherHalf = 0;
    // OnClick does not return while the button is held, so the pixels are sampled from inside its
    // message loop. The quit posted last is what ends the hold.
    InNextMessageLoop([&] {
        dPressedUp = ShareOnScreen(rcUp, TestLook::kSpinPressed);
        dOtherHalf = ShareOnScreen(rcDown, TestLook::kSpin);
        ::PostQuitMessage(3);
    });
    ArmLoopGuard();
    pEdit->OnClick(FALSE, rcUp.CenterPoint());
    DisarmLoopGuard();
    EXPECT_GT(dPressedUp, 0.9);
    EXPECT_GT(dOtherHalf, 0.9);
    MSG msg;
    // The hold has to pass the quit on with its exit code. Removing it here also keeps it from
    // ending the message loop of a later test.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(ShareOnScreen(rcUp, TestLook::kSpinPressed), 0.0) << "released";
}

} // namespace
