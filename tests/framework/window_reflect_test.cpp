// Controls bound with DDX_Control: their messages reach their C++ class,
// and notifications they send to the parent are reflected back to them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "UiTestSupport.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "tests/framework/window_test_resources.h"

namespace {

// Counts the button messages that reach it as its own.
class CountingButton : public CWnd {
public:
    int m_mouseDowns = 0;
    // Stays at zero in this class; the derived classes raise it when their BN_CLICKED is reflected
    // to them.
    int m_clicks = 0;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        ++m_mouseDowns;
        // The base call lets the button do its own press handling. Without it the control would
        // not track the press and no BN_CLICKED would follow.
        CWnd::OnLButtonDown(nFlags, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingButton, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// Takes its own BN_CLICKED; the parent never hears of it.
class ReflectingButton : public CountingButton {
protected:
    // A plain reflect handler returns nothing, so it has no way to decline: the notification
    // counts as taken and the dialog's OnButton is not called.
    afx_msg void OnClicked() { ++m_clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingButton, CountingButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &ReflectingButton::OnClicked)
END_MESSAGE_MAP()

// Sees its BN_CLICKED first and says whether the parent may have it too.
class SharingButton : public CountingButton {
public:
    BOOL m_eat = FALSE;

protected:
    afx_msg BOOL OnClicked()
    {
        ++m_clicks;
        // TRUE ends the routing here; FALSE lets the notification go on to the parent's own map
        // entry.
        return m_eat;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SharingButton, CountingButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &SharingButton::OnClicked)
END_MESSAGE_MAP()

class DrawingList : public CWnd {
public:
    // Kept in the shared base so that the tests can read it through a DrawingList reference,
    // whichever derived list is bound.
    int m_customDraws = 0;
};

class ReflectingList : public DrawingList {
protected:
    // CDRF_DODEFAULT tells the list view to draw itself as usual and to send no item notifications
    // for this paint cycle.
    afx_msg void OnCustomDraw(NMHDR*, LRESULT* pResult)
    {
        ++m_customDraws;
        *pResult = CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingList, DrawingList)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &ReflectingList::OnCustomDraw)
END_MESSAGE_MAP()

class SharingList : public DrawingList {
protected:
    afx_msg BOOL OnCustomDraw(NMHDR*, LRESULT* pResult)
    {
        ++m_customDraws;
        *pResult = CDRF_DODEFAULT;
        // Declines after counting, so the dialog's NM_CUSTOMDRAW entry runs too and writes the
        // result again.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SharingList, DrawingList)
    ON_NOTIFY_REFLECT_EX(NM_CUSTOMDRAW, &SharingList::OnCustomDraw)
END_MESSAGE_MAP()

// Binds the controls it is given and counts the notifications it gets.
class ControlsDialog : public CDialog {
public:
    // Only references are kept, so the controls must outlive the dialog. The tests declare them
    // before it, which makes them be destroyed after it.
    ControlsDialog(CountingButton& button, DrawingList& list) : CDialog(IDD_WT_CONTROLS), m_button(button), m_list(list)
    {
    }

    int m_parentClicks = 0;
    int m_parentCustomDraws = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Runs on each data exchange, not just the first, so it has to cope with a control that is
        // already bound.
        DDX_Control(pDX, IDC_WT_BUTTON, m_button);
        DDX_Control(pDX, IDC_WT_LISTVIEW, m_list);
    }
    afx_msg void OnButton() { ++m_parentClicks; }
    afx_msg void OnListCustomDraw(NMHDR*, LRESULT* pResult)
    {
        ++m_parentCustomDraws;
        *pResult = CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()

private:
    CountingButton& m_button;
    DrawingList& m_list;
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
    ON_BN_CLICKED(IDC_WT_BUTTON, &ControlsDialog::OnButton)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_WT_LISTVIEW, &ControlsDialog::OnListCustomDraw)
END_MESSAGE_MAP()

void Click(CWnd& button)
{
    // A client rectangle starts at (0, 0), so half of right and bottom is the centre. The click is
    // posted, and the pump then handles it, so the counters can be read as soon as this returns.
    RECT rect;
    button.GetClientRect(&rect);
    ui_test::PostClick(button, POINT{rect.right / 2, rect.bottom / 2});
    ui_test::PumpPending();
}

TEST(ControlBinding, DdxControlRoutesTheControlsMessagesToItsClass)
{
    CountingButton button;
    ReflectingList list;
    ControlsDialog dlg(button, list);
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_WT_CONTROLS));
    ASSERT_NE(button.m_hWnd, nullptr);
    EXPECT_EQ(button.m_hWnd, ::GetDlgItem(dlg, IDC_WT_BUTTON));
    // The permanent map must give back this very object, not a temporary wrapper made for the
    // handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(button.m_hWnd), &button);
    // Shows that the control was subclassed: its window procedure is now the framework's instead
    // of the Button class's own.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(button.m_hWnd, GWLP_WNDPROC)), &AfxWndProc);

    Click(button);
    EXPECT_EQ(button.m_mouseDowns, 1);
    // Nothing took BN_CLICKED on the way back: the parent has it.
    EXPECT_EQ(dlg.m_parentClicks, 1);

    // Exchanging again keeps the binding.
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(CWnd::FromHandlePermanent(button.m_hWnd), &button);
    dlg.DestroyWindow();
    // The C++ object is on the stack and outlives its window, so destroying the window must clear
    // the handle.
    EXPECT_EQ(button.m_hWnd, nullptr);
}

// The eat value matters only when sharing is true, since ReflectingButton never reads it.
struct ClickCase {
    const char* name;
    bool sharing;
    BOOL eat;
    int parentClicks;
};

class ReflectedClick : public testing::TestWithParam<ClickCase> {};

TEST_P(ReflectedClick, ReachesTheControlAndThenThePerentUnlessTaken)
{
    ReflectingButton reflecting;
    SharingButton sharing;
    sharing.m_eat = GetParam().eat;
    // Both buttons are built but only one is bound. The cast gives the two branches a common type;
    // without it the sibling classes would not convert to each other.
    CountingButton& button = GetParam().sharing ? static_cast<CountingButton&>(sharing) : reflecting;
    ReflectingList list;
    ControlsDialog dlg(button, list);
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_WT_CONTROLS));

    Click(button);

    EXPECT_EQ(button.m_clicks, 1);
    EXPECT_EQ(dlg.m_parentClicks, GetParam().parentClicks);
    dlg.DestroyWindow();
}

// In the declining case OnClicked counts one click and returns FALSE, so OnButton raises
// m_parentClicks to 1. In the other two cases the control takes the click and the parent stays at
// 0.
INSTANTIATE_TEST_SUITE_P(ControlBinding, ReflectedClick, testing::Values(
    ClickCase{"Reflect", false, FALSE, 0},
    ClickCase{"ReflectExDeclining", true, FALSE, 1},
    ClickCase{"ReflectExTaking", true, TRUE, 0}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The parent's share is a yes or no and not a count, because one redraw may send several custom
// draw notifications.
struct DrawCase {
    const char* name;
    bool sharing;
    bool parentSees;
};

class ReflectedCustomDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(ReflectedCustomDraw, ReachesTheListClass)
{
    ReflectingList reflecting;
    SharingList sharing;
    DrawingList& list = GetParam().sharing ? static_cast<DrawingList&>(sharing) : reflecting;
    CountingButton button;
    ControlsDialog dlg(button, list);
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_WT_CONTROLS));
    // Showing the dialog may already have painted the list, so both counters restart here and
    // measure only the redraw below.
    list.m_customDraws = 0;
    dlg.m_parentCustomDraws = 0;

    // RDW_UPDATENOW paints before the call returns, so the counters are ready without pumping
    // messages.
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

    EXPECT_GT(list.m_customDraws, 0);
    EXPECT_EQ(dlg.m_parentCustomDraws > 0, GetParam().parentSees);
    dlg.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(ControlBinding, ReflectedCustomDraw, testing::Values(
    DrawCase{"Reflect", false, false},
    DrawCase{"ReflectExDeclining", true, true}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

} // namespace
