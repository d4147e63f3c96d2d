// A skinned frame whose frame the command bars draw: the skin stands aside
// while the command bars draw it, and takes the frame back when they stop.

#include <gtest/gtest.h>

#include <windows.h>

#include "framework/FrameWnd.h"
#include "skin_hook_support.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinObject.h"

namespace {

using skin_test::HookedSkinTest;

// The painter reports this height, DrawnEdges adds it to the border, and the pixel check samples
// at half of it, row 10, so all three follow this one value.
constexpr int kCaption = 20;
constexpr COLORREF kCaptionColor = RGB(30, 60, 200);

// A flat caption band over the whole top of the frame.
class CaptionPainter : public CKTKFramePaintManager {
public:
    using CKTKFramePaintManager::CKTKFramePaintManager;

    // Sets the caption height alone and does not call the base version.
    void RefreshMetrics() override { m_nFrameCaptionHeight = kCaption; }
    HRGN GetFrameRegion(CKTKCommandBarsFrameHook*, int, int) override { return nullptr; }
    void DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook) override
    {
        // Counted so that a test can tell a paint by the bars from one by the skin: it reads the
        // count, forces a redraw and expects a higher number.
        m_nDrawn++;
        CRect rc;
        ::GetWindowRect(pFrameHook->GetSafeHwnd(), &rc);
        // The band starts at the window's own corner, not at its screen position, so only the
        // width of the screen rectangle is used.
        pDC->FillSolidRect(CRect(0, 0, rc.Width(), pFrameHook->GetCaptionHeight()), kCaptionColor);
    }

    int m_nDrawn = 0;
};

// A look that draws nothing on bars (there are none) and frames with the
// caption painter.
class FrameOnlyLook : public CKTKPaintManager {
public:
    // A virtual call made while the base part of the painter is being constructed cannot reach
    // CaptionPainter's override. The metrics are therefore refreshed once the object is complete,
    // which is what puts the height of 20 in place.
    FrameOnlyLook()
    {
        m_pFramePaintManager = new CaptionPainter(this);
        m_pFramePaintManager->RefreshMetrics();
    }
    // The cast holds only as long as the painter made in the constructor stays in place; a look
    // that swaps its frame painter must change this too.
    CaptionPainter* Painter() const { return static_cast<CaptionPainter*>(m_pFramePaintManager); }

    void DrawSplitButtonFrame(CDC*, CKTKControl*, CRect) override {}
    CSize DrawListBoxControl(CDC*, CKTKControl*, CRect, BOOL, BOOL, CKTKCommandBarsCollection*) override
    {
        return CSize(0, 0);
    }
    void FillCommandBarEntry(CDC*, CKTKCommandBar*) override {}
    COLORREF GetRectangleTextColor(const KTKControlDrawState&) override { return 0; }
    void DrawRectangle(CDC*, CRect, const KTKControlDrawState&) override {}
    CSize DrawCommandBarSeparator(CDC*, CKTKCommandBar*, CKTKControl*, BOOL) override { return CSize(0, 0); }
    void AdjustExcludeRect(CRect&, CKTKControl*, BOOL) override {}
    CSize DrawTearOffGripper(CDC*, CRect, BOOL, BOOL) override { return CSize(0, 0); }
    int DrawResizeGripper(CDC*, CRect, int) override { return 0; }
    void DrawImage(CDC*, CPoint, CSize, CKTKImageManagerIcon*, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL) override {}
    CSize DrawDialogBarGripper(CDC*, CKTKCommandBar*, BOOL) override { return CSize(0, 0); }
    int GetBaseTheme() override { return 0; }
};

// A framework frame with a command-bar collection that sees its messages
// first, created while the skin catches new windows.
class BarsFrame : public CFrameWnd {
public:
    // The window goes first, because the messages of its destruction still run through OnWndMsg
    // and from there into the collection. Releasing the collection before that would leave
    // m_pCommandBars dangling while it is in use.
    ~BarsFrame() override
    {
        if (m_hWnd)
            DestroyWindow();
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
    }

    // The window exists before the collection does, so its creation messages go straight to
    // CFrameWnd. On failure m_pCommandBars stays null, which both the destructor and OnWndMsg
    // allow for.
    BOOL CreateFrame(CKTKPaintManager* pLook)
    {
        if (!Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(80, 80, 480, 380)))
            return FALSE;
        m_pCommandBars = new CKTKCommandBarsCollection;
        // The look is a member of the fixture and not a heap object of its own, so a reference is
        // added before it is handed over, to keep its lifetime from hanging on the collection's
        // count.
        pLook->InternalAddRef();
        m_pCommandBars->SetPaintManager(pLook);
        m_pCommandBars->SetSite(this);
        return TRUE;
    }

    // Left and top of the client area in the window, and the width and
    // height the frame takes.
    CRect FrameEdges() const
    {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        CRect rcClient;
        GetClientRect(&rcClient);
        ClientToScreen(&rcClient);
        // Four numbers packed in a CRect, not a rectangle: right and bottom hold the total width
        // and height taken by the frame. With 4 pixels on each side and a caption of 26 the result
        // is (4, 30, 8, 34).
        return CRect(rcClient.left - rcWindow.left, rcClient.top - rcWindow.top,
                     rcWindow.Width() - rcClient.Width(), rcWindow.Height() - rcClient.Height());
    }

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // A message the collection reports as handled ends here with the result it gave, and
        // CFrameWnd does not see it.
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class SkinFrameHook : public HookedSkinTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come before the frame is created, since the skin attaches to
        // windows as they appear; the check for a skin object below depends on it.
        HookedSkinTest::SetUp();
        ASSERT_TRUE(m_frame.CreateFrame(&m_look));
        m_pObject = ObjectOf(m_frame.m_hWnd);
        ASSERT_NE(m_pObject, nullptr);
        const DWORD dwStyle = m_frame.GetStyle();
        // Worked out from the styles the finished window really has, which may differ from those
        // passed to Create. The four members are thicknesses per side.
        manager->GetSchema()->CalcFrameBorders(&m_rcSkinBorders, dwStyle, m_frame.GetExStyle());
    }
    void TearDown() override
    {
        m_frame.DestroyWindow();
        HookedSkinTest::TearDown();
    }

    // The skin's frame as edges: left, top, width and height taken.
    CRect SkinEdges() const
    {
        // Turns thicknesses per side into the form FrameEdges returns, so that the two can be
        // compared directly.
        return CRect(m_rcSkinBorders.left, m_rcSkinBorders.top, m_rcSkinBorders.left + m_rcSkinBorders.right,
                     m_rcSkinBorders.top + m_rcSkinBorders.bottom);
    }
    // The drawn frame as edges.
    CRect DrawnEdges() const
    {
        const int nBorder = m_frame.m_pCommandBars->GetFrameHook()->GetFrameBorder();
        // The border runs round all four sides but the caption adds to the top only: a border of 4
        // gives (4, 24, 8, 28).
        return CRect(nBorder, nBorder + kCaption, 2 * nBorder, 2 * nBorder + kCaption);
    }

    // Declared before the frame so that it is destroyed after it: the frame's destructor releases
    // the collection, which was given this look.
    FrameOnlyLook m_look;
    BarsFrame m_frame;
    CKTKSkinObject* m_pObject = nullptr;
    CRect m_rcSkinBorders;
};

TEST_F(SkinFrameHook, TheSkinStandsAsideWhileTheBarsDrawTheFrameAndTakesItBackAfter)
{
    EXPECT_FALSE(m_pObject->IsSuspended());
    EXPECT_EQ(m_frame.FrameEdges(), SkinEdges());

    m_frame.m_pCommandBars->EnableFrameTheme();
    ASSERT_TRUE(m_frame.m_pCommandBars->IsFrameThemeActive());
    EXPECT_EQ(m_frame.SendMessage(WM_SKINFRAMEWORK_QUERYSTATE), 1);
    EXPECT_TRUE(m_pObject->IsSuspended());
    EXPECT_FALSE(m_pObject->IsSkinEnabled());
    EXPECT_EQ(m_frame.FrameEdges(), DrawnEdges());

    // The frame's paint is the bars' alone.
    const int nDrawn = m_look.Painter()->m_nDrawn;
    // RDW_FRAME includes the non-client area and RDW_UPDATENOW has the paint done before the call
    // returns, so the counter can be read on the next line. More than one draw is allowed.
    m_frame.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(m_look.Painter()->m_nDrawn, nDrawn);
    HDC hDC = ::GetWindowDC(m_frame.m_hWnd);
    CRect rcWindow;
    m_frame.GetWindowRect(&rcWindow);
    EXPECT_EQ(::GetPixel(hDC, rcWindow.Width() / 2, kCaption / 2), kCaptionColor);
    ::ReleaseDC(m_frame.m_hWnd, hDC);

    m_frame.m_pCommandBars->EnableFrameTheme(FALSE);
    EXPECT_EQ(m_frame.SendMessage(WM_SKINFRAMEWORK_QUERYSTATE), 0);
    EXPECT_FALSE(m_pObject->IsSuspended());
    EXPECT_TRUE(m_pObject->IsSkinEnabled());
    EXPECT_EQ(m_frame.FrameEdges(), SkinEdges());
}

// The handle is saved beforehand because the frame object no longer holds it after DestroyWindow,
// and the lookup needs the old value.
TEST_F(SkinFrameHook, AFrameDestroyedWhileTheBarsDrawItLeavesNoSkinObject)
{
    m_frame.m_pCommandBars->EnableFrameTheme();
    ASSERT_TRUE(m_pObject->IsSuspended());
    const HWND hWnd = m_frame.m_hWnd;
    m_frame.DestroyWindow();
    EXPECT_EQ(ObjectOf(hWnd), nullptr);
}

} // namespace
