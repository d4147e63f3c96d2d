// A view hosted as a pane of a dialog: made from its run-time class,
// painted through OnPrepareDC and OnDraw, deleted with its window.
#include <gtest/gtest.h>

#include <windows.h>

#include "UiTestSupport.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/View.h"
#include "tests/framework/window_test_resources.h"

namespace {

constexpr COLORREF kSquare = RGB(10, 160, 90);

// Draws a square at the origin; OnPrepareDC moves the origin to (10, 10).
class SquareView : public CView {
    DECLARE_DYNCREATE(SquareView)

public:
    SquareView() { ++s_live; }
    ~SquareView() override { --s_live; }

    void OnPrepareDC(CDC* pDC, CPrintInfo*) override
    {
        pDC->SetViewportOrg(10, 10);
        m_preparedBeforeDraw = true;
    }
    void OnDraw(CDC* pDC) override
    {
        m_drawnAfterPrepare = m_preparedBeforeDraw;
        pDC->FillSolidRect(0, 0, 20, 20, kSquare);
    }
    void OnInitialUpdate() override
    {
        ++m_initialUpdates;
        CView::OnInitialUpdate();
    }

    static int s_live;
    bool m_preparedBeforeDraw = false;
    bool m_drawnAfterPrepare = false;
    int m_initialUpdates = 0;
};

IMPLEMENT_DYNCREATE(SquareView, CView)

int SquareView::s_live = 0;

TEST(ViewInDialog, PaintsThroughPrepareAndDrawAndDiesWithItsParent)
{
    CDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_WT_CONTROLS));
    auto* view = static_cast<SquareView*>(RUNTIME_CLASS(SquareView)->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(150, 10, 250, 110), &dlg,
                             AFX_IDW_PANE_FIRST, nullptr));
    EXPECT_EQ(dlg.GetDlgItem(AFX_IDW_PANE_FIRST), view);
    ::BringWindowToTop(view->m_hWnd);
    view->SendMessage(WM_INITIALUPDATE);
    ui_test::PumpPending();
    EXPECT_EQ(view->m_initialUpdates, 1);

    const ui_test::WindowImage image = ui_test::CaptureScreen(view->m_hWnd);
    EXPECT_TRUE(view->m_drawnAfterPrepare);
    EXPECT_EQ(image.ShareOf(kSquare, RECT{10, 10, 30, 30}), 1.0);
    EXPECT_EQ(image.ShareOf(kSquare, RECT{0, 0, 10, 10}), 0.0);
    EXPECT_EQ(image.ShareOf(kSquare, RECT{31, 31, 60, 60}), 0.0);

    // A click activates nothing without a frame, and the view survives it.
    EXPECT_EQ(view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(dlg.m_hWnd),
                                MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_ACTIVATE);

    dlg.DestroyWindow();
    EXPECT_EQ(SquareView::s_live, 0);
}

} // namespace
