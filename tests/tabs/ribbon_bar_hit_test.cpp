// Points on the ribbon: the frame's hit codes of its caption row, the
// desktop's caption buttons on glass, the group under the mouse, where a
// dragged control lands; and the order in which the ribbon paints its parts.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/ControlBarStyles.h"
#include "ribbon_frame.h"
#include "tool_rect_at.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/DwmApiWrapper.h"
#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace ribbon_bar_hit_test {

namespace {

constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
constexpr int kWidth = 600;

// A desktop with composition whose default handling answers one hit code
// over the whole window.
class GlassDesktop : public CKTKDwmApiSeam {
public:
    BOOL IsCompositionEnabled() override { return TRUE; }
    BOOL DwmDefWindowProc(HWND, UINT message, WPARAM, LPARAM, LRESULT* plResult) override
    {
        if (message != WM_NCHITTEST)
            return FALSE;
        *plResult = m_nHit;
        return TRUE;
    }
    HRESULT DwmExtendFrameIntoClientArea(HWND, int, int, int, int) override { return S_OK; }

    LRESULT m_nHit = HTNOWHERE;
};

// Writes down what the ribbon asks it to paint.
class RecordingPainter : public TestRibbonPainter {
public:
    void FillRibbonBar(CDC*, CKTKRibbonBar*) override { m_calls.push_back("bar"); }
    void DrawRibbonFrameCaption(CDC*, CKTKRibbonBar*, BOOL) override { m_calls.push_back("frame caption"); }
    void DrawRibbonFrameCaptionBar(CDC*, CKTKRibbonBar*) override { m_calls.push_back("caption"); }
    void FillGroups(CDC*, CKTKRibbonTab*, CRect) override { m_calls.push_back("group row"); }
    void DrawGroup(CDC*, CKTKRibbonGroup* pGroup) override
    {
        const CString strCaption = pGroup->GetCaption();
        m_calls.push_back("group " + std::string(strCaption.GetString(), strCaption.GetString() + strCaption.GetLength()));
    }
    void DrawQuickAccessCustomizeButton(CDC*, CKTKControl*) override { m_calls.push_back("customize"); }

    std::vector<std::string> m_calls;
};

class RibbonBarHitTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 2, 1);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
    }
    void TearDown() override
    {
        if (frame.m_pCommandBars)
            frame.m_pCommandBars->EnableFrameTheme(FALSE);
    }
    void Layout() { pRibbon->CalcDockingLayout(kWidth, kCommit); }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
};

TEST_F(RibbonBarHitTest, CaptionHitCodes)
{
    frame.m_pCommandBars->EnableFrameTheme(TRUE);
    Layout();
    const CRect rcCaption = pRibbon->GetCaptionRect();
    CKTKControl* pClose = pRibbon->GetControls()->FindControl(SC_CLOSE);
    ASSERT_NE(pClose, nullptr);
    const int yMiddle = pClose->GetRect().CenterPoint().y;
    const int xIcon = 2;
    struct Case {
        const char* name;
        CPoint point;
        DWORD dwRemoveStyle;
        int nHit;
    };
    const Case cases[] = {
        {"top border", CPoint(kWidth / 2, rcCaption.top + 1), 0, HTTOP},
        {"top border of a fixed frame", CPoint(kWidth / 2, rcCaption.top + 1), WS_THICKFRAME, HTCAPTION},
        {"caption", CPoint(kWidth / 2, yMiddle), 0, HTCAPTION},
        {"small icon", CPoint(xIcon, yMiddle), 0, HTSYSMENU},
        {"small icon without system menu", CPoint(xIcon, yMiddle), WS_SYSMENU, HTCAPTION},
        {"caption button", pClose->GetRect().CenterPoint(), 0, 0},
        {"tab row", CPoint(kWidth / 2, pRibbon->GetTabControlRect().CenterPoint().y), 0, 0},
        {"group row", pRibbon->GetGroupsRect().CenterPoint(), 0, 0},
    };
    const LONG_PTR nStyle = ::GetWindowLongPtrW(frame.m_hWnd, GWL_STYLE);
    for (const Case& c : cases) {
        ::SetWindowLongPtrW(frame.m_hWnd, GWL_STYLE, nStyle & ~static_cast<LONG_PTR>(c.dwRemoveStyle));
        EXPECT_EQ(pRibbon->HitTestCaption(c.point), c.nHit) << c.name;
    }
    ::SetWindowLongPtrW(frame.m_hWnd, GWL_STYLE, nStyle);

    // Without the frame drawn the ribbon answers nothing.
    frame.m_pCommandBars->EnableFrameTheme(FALSE);
    EXPECT_EQ(pRibbon->HitTestCaption(CPoint(kWidth / 2, yMiddle)), 0);
}

// On glass the desktop's own caption buttons let the mouse through to the
// frame; what else it answers leaves the ribbon's handling alone.
TEST_F(RibbonBarHitTest, DesktopCaptionButtonsAreTransparent)
{
    GlassDesktop desktop;
    CKTKDwmApiSeam* pPrevious = KTKSetDwmApiSeam(&desktop);
    frame.m_pCommandBars->EnableFrameTheme(TRUE);
    ASSERT_TRUE(pRibbon->IsDwmEnabled());
    CRect rc;
    pRibbon->GetWindowRect(&rc);
    const LPARAM lPoint = MAKELPARAM(rc.left + 10, rc.top + 5);
    for (LRESULT nHit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP}) {
        desktop.m_nHit = nHit;
        EXPECT_EQ(pRibbon->SendMessage(WM_NCHITTEST, 0, lPoint), HTTRANSPARENT) << nHit;
    }
    desktop.m_nHit = HTCAPTION;
    EXPECT_NE(pRibbon->SendMessage(WM_NCHITTEST, 0, lPoint), HTTRANSPARENT);
    frame.m_pCommandBars->EnableFrameTheme(FALSE);
    KTKSetDwmApiSeam(pPrevious);
}

// The bar's own search finds no place in a group without controls: the
// drop goes behind the group's last control. The quick-access bar takes no
// drop here.
TEST_F(RibbonBarHitTest, DropIndexOnGroupsAndQuickAccess)
{
    CKTKControlButton button;
    button.SetCaption(L"Save");
    CKTKControl* pSave = pRibbon->GetQuickAccessControls()->AddCopy(&button);
    CKTKRibbonTab* pTab = pRibbon->AddTab(L"Empty");
    CKTKRibbonGroup* pGroup = pTab->AddGroup(L"Nothing yet", 900);
    pRibbon->GetControlTab()->SetSelectedItem(pTab);
    pRibbon->SetCustomizable(TRUE);
    Layout();
    const CRect rcGroup = pGroup->GetRect();
    ASSERT_FALSE(rcGroup.IsRectEmpty());
    const CPoint ptInside(rcGroup.left + 4, rcGroup.top + 4);
    ASSERT_EQ(pRibbon->HitTest(ptInside), nullptr);
    EXPECT_EQ(pRibbon->HitTestGroup(ptInside), pGroup);

    CRect rcMarker;
    int nIndex = -1;
    BOOL bAfter = TRUE;
    pRibbon->FindDropIndex(&button, ptInside, rcMarker, nIndex, bAfter);
    EXPECT_EQ(rcMarker, CRect(rcGroup.left + 2, rcGroup.top + 2, rcGroup.left + 8, rcGroup.top + 22));
    EXPECT_EQ(nIndex, pGroup->GetControlGroupOption()->GetIndex());
    EXPECT_FALSE(bAfter);
    EXPECT_FALSE(pRibbon->IsVerticalDropMarker());

    pRibbon->FindDropIndex(&button, pSave->GetRect().CenterPoint(), rcMarker, nIndex, bAfter);
    EXPECT_TRUE(rcMarker.IsRectEmpty());

    // A minimized ribbon shows no group under the mouse.
    pRibbon->SetRibbonMinimized(TRUE);
    EXPECT_EQ(pRibbon->HitTestGroup(ptInside), nullptr);
}

// With tips of title and description a group control's tool names the
// whole group row as the area it belongs to; its tip stays at the control.
// Plain tips, records other than the long one and the other controls name
// no area.
TEST_F(RibbonBarHitTest, GroupControlToolsReferToTheGroupRow)
{
    CKTKControl* pControl = pRibbon->FindGroup(101)->GetAt(0);
    pControl->SetTooltip(L"Tip");
    pControl->SetDescription(L"What it does");
    CKTKControl* pCustomize = pRibbon->GetControlQuickAccess();
    pCustomize->SetTooltip(L"Customize");
    Layout();
    ASSERT_FALSE(pRibbon->GetGroupsRect().IsRectEmpty());
    CKTKToolTipContext* pContext = frame.m_pCommandBars->GetToolTipContext();
    struct Case {
        const char* name;
        CKTKControl* pControl;
        BOOL bTitles;
        UINT cbRecord;
        CRect rcReference;
    };
    const Case cases[] = {
        {"group control, titles shown", pControl, TRUE, KTK_TOOLINFO_EX_SIZE, pRibbon->GetGroupsRect()},
        {"group control, plain tips", pControl, FALSE, KTK_TOOLINFO_EX_SIZE, CRect()},
        {"group control, short record", pControl, TRUE, KTK_TOOLINFO_SIZE, CRect()},
        {"group control, standard record", pControl, TRUE, TTTOOLINFOW_V2_SIZE, CRect()},
        {"group control, standard record of the latest size", pControl, TRUE, TTTOOLINFOW_V3_SIZE, CRect()},
        {"a free control", pCustomize, TRUE, KTK_TOOLINFO_EX_SIZE, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pContext->ShowTitleAndDescription(c.bTitles);
        const ToolRects rects = ToolRectsAt(pRibbon, c.pControl->GetRect().CenterPoint(), c.cbRecord);
        EXPECT_EQ(rects.rcTool, c.pControl->GetRect());
        EXPECT_EQ(rects.rcReference, c.rcReference);
    }
    pContext->ShowTitleAndDescription(FALSE);
}

// Background first, then the caption row, the group row, the groups and
// the free controls; a part outside the clip rectangle is left out.
TEST_F(RibbonBarHitTest, PaintOrderAndClip)
{
    auto* pPainter = new RecordingPainter;
    pRibbon->SetRibbonPaintManager(pPainter);
    pPainter->InternalRelease();
    Layout();
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    struct Case {
        const char* name;
        CRect rcClip;
        std::vector<std::string> calls;
    };
    const CRect rcAll(0, 0, kWidth, 400);
    const CRect rcGroups = pRibbon->GetGroupsRect();
    const Case cases[] = {
        {"everything", rcAll, {"bar", "caption", "group row", "group T1a", "group T1b", "customize"}},
        {"the group row", rcGroups, {"bar", "group row", "group T1a", "group T1b"}},
        {"the first group", pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetRect(), {"bar", "group row", "group T1a"}},
    };
    for (const Case& c : cases) {
        pPainter->m_calls.clear();
        pRibbon->DrawCommandBar(&dc, c.rcClip);
        EXPECT_EQ(pPainter->m_calls, c.calls) << c.name;
    }
    dc.DeleteDC();
}

} // namespace

} // namespace ribbon_bar_hit_test
