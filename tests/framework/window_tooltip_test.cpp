// Tool tips of a window with EnableToolTips: the mouse over a child control
// makes the tool tip ask the window for the text (TTN_NEEDTEXT through an
// ON_NOTIFY_EX_RANGE entry), naming the control. The hit test marks its
// tools "always tip", so the window need not be active.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "UiTestSupport.h"
#include "framework/Dialog.h"
#include "tests/framework/window_test_resources.h"

namespace {

class TipDialog : public CDialog {
public:
    TipDialog() : CDialog(IDD_WT_CONTROLS) {}

    std::vector<int> m_askedFor;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        EnableToolTips(TRUE);
        return TRUE;
    }
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        const INT_PTR hit = CDialog::OnToolHitTest(point, pTI);
        if (hit != -1)
            pTI->uFlags |= TTF_ALWAYSTIP;
        return hit;
    }
    afx_msg BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* text = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
        UINT_PTR id = pNMHDR->idFrom;
        if (text->uFlags & TTF_IDISHWND)
            id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
        m_askedFor.push_back(static_cast<int>(id));
        wcscpy_s(text->szText, L"Press it");
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TipDialog, CDialog)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &TipDialog::OnNeedText)
END_MESSAGE_MAP()

TEST(WindowToolTips, HoveringAControlAsksTheWindowForItsText)
{
    TipDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_WT_CONTROLS));
    // Topmost, away from the corner where other windows of the display
    // sit; not activated (the tool asks for its tip even then).
    ::SetWindowPos(dlg, HWND_TOPMOST, 600, 400, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    HWND button = ::GetDlgItem(dlg, IDC_WT_BUTTON);
    RECT rect;
    ::GetClientRect(button, &rect);
    POINT centre{rect.right / 2, rect.bottom / 2};
    POINT screen = centre;
    ::ClientToScreen(button, &screen);
    ::SetCursorPos(screen.x, screen.y);

    // The move reaches the dialog's PreTranslateMessage through the pump;
    // the tool tip shows after its initial delay.
    ::PostMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    const bool asked = ui_test::PumpUntil([&] { return !dlg.m_askedFor.empty(); }, 5000);
    EXPECT_TRUE(asked);
    if (asked) {
        EXPECT_EQ(dlg.m_askedFor.front(), IDC_WT_BUTTON);
    }
    dlg.DestroyWindow();
}

} // namespace
