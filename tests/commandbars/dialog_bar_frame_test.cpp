// A dialog bar docked in a frame: the pane gets what the bar leaves, and
// dragging a border through the dock context resizes the bar's client
// area in that direction only, refusing sizes below the minimum.

#include <gtest/gtest.h>

#include "framework/FrameWnd.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/DockContext.h"

namespace {

class DialogBarFrameTest : public testing::Test {
protected:
    DialogBarFrameTest()
    {
        look.RefreshMetrics();
        look.InternalAddRef();
        commandBars.SetPaintManager(&look);
        frame.Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 500));
        pane.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame, AFX_IDW_PANE_FIRST);
        commandBars.SetSite(&frame);
        commandBars.CreateDockBars();
        pBar->SetTitle(L"Properties");
        pBar->SetDockingClientSize(CSize(200, 100));
        commandBars.AddCommandBar(pBar);
        commandBars.DockCommandBar(pBar, ktkBarTop);
        frame.RecalcLayout();
    }
    ~DialogBarFrameTest() override
    {
        commandBars.DeleteCommandBar(pBar);
        frame.DestroyWindow();
    }

    CRect InFrame(CWnd& wnd) const
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        frame.ScreenToClient(&rc);
        return rc;
    }
    // Drags the bottom border down by each offset in turn, then releases.
    void DragBottomBorder(std::initializer_list<int> offsets)
    {
        const CRect rcBar = InFrame(*pBar);
        const CPoint ptStart(rcBar.CenterPoint().x, rcBar.bottom - 1);
        for (int nOffset : offsets)
            frame.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y + nOffset));
        frame.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptStart.x, ptStart.y));
        CPoint ptScreen = ptStart;
        frame.ClientToScreen(&ptScreen);
        pBar->GetDockContext()->BeginStretch(HTBOTTOM, ptScreen);
    }

    TestLook look;
    CKTKCommandBarsCollection commandBars;
    CFrameWnd frame;
    CWnd pane;
    CKTKDialogBar* pBar = new CKTKDialogBar(&commandBars);
};

TEST_F(DialogBarFrameTest, ThePaneStartsBelowTheDockedBar)
{
    const CRect rcBar = InFrame(*pBar);
    EXPECT_EQ(rcBar.Height(), 100 + 6 + TestLook::kDialogCaptionHeight);
    EXPECT_GE(InFrame(pane).top, rcBar.bottom);
}

TEST_F(DialogBarFrameTest, DraggingTheBottomBorderResizesOnlyTheHeight)
{
    const int nPaneTop = InFrame(pane).top;
    DragBottomBorder({10, 40});
    EXPECT_EQ(pBar->GetDockingClientSize(), CSize(200, 140));
    EXPECT_EQ(InFrame(pane).top, nPaneTop + 40);

    // Below 50 pixels the bar keeps its last size.
    DragBottomBorder({-120});
    EXPECT_EQ(pBar->GetDockingClientSize(), CSize(200, 140));
}

} // namespace
