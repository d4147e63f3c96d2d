// Owner drawing routed to the framework objects: an owner-drawn button
// paints itself through the reflected WM_DRAWITEM (pixels read back), and
// owner-drawn menu items are measured and drawn by their CMenu object.
#include <gtest/gtest.h>

#include <windows.h>

#include "UiTestSupport.h"
#include "framework/Controls.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/Menu.h"
#include "tests/framework/window_test_resources.h"

namespace {

// Used both by DrawItem and by the pixel check, so the two must share this one constant.
constexpr COLORREF kFace = RGB(240, 200, 20);

class FilledButton : public CButton {
public:
    // Written only in DrawItem, so a count above zero shows that the draw request reached this
    // object.
    int m_draws = 0;
    UINT m_controlType = 0;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++m_draws;
        m_controlType = lpDrawItemStruct->CtlType;
        // The device context arrives with the message and belongs to the sender, so it is wrapped
        // here and never released.
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        pDC->FillSolidRect(&lpDrawItemStruct->rcItem, kFace);
    }
};

class OwnerDrawDialog : public CDialog {
public:
    OwnerDrawDialog() : CDialog(IDD_WT_CONTROLS) {}
    FilledButton m_button;

protected:
    // This binding ties m_button to the control; without it the dialog would have no C++ object to
    // pass the draw request to.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_WT_OWNERDRAW, m_button); }
};

TEST(OwnerDraw, ButtonPaintsThroughItsOwnClass)
{
    OwnerDrawDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_WT_CONTROLS));
    const ui_test::WindowImage image = ui_test::CaptureClient(dlg.m_button);
    EXPECT_GT(dlg.m_button.m_draws, 0);
    EXPECT_EQ(dlg.m_button.m_controlType, static_cast<UINT>(ODT_BUTTON));
    // A share of exactly 1.0 means that the whole client area has the fill colour; one pixel of
    // border, text or focus mark would fail it.
    EXPECT_EQ(image.ShareOf(kFace, RECT{0, 0, image.Width(), image.Height()}), 1.0);
    dlg.DestroyWindow();
}

constexpr UINT kDrawnCommand = 501;

class DrawnMenu : public CMenu {
public:
    int m_measures = 0;
    int m_draws = 0;
    ULONG_PTR m_itemData = 0;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        ++m_measures;
        m_itemData = lpMeasureItemStruct->itemData;
        // The menu sizes the item from these two pixel values, which have to be set before it can
        // lay itself out.
        lpMeasureItemStruct->itemWidth = 80;
        lpMeasureItemStruct->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++m_draws;
        ::FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem,
                   static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
};

// Runs from inside the menu's own message loop, which dispatches timer messages. Killing the timer
// first makes it fire once; EndMenu then lets the blocked TrackPopupMenu call return.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    ::EndMenu();
}

TEST(OwnerDraw, PopupMenuItemsAreMeasuredAndDrawnByTheirMenuObject)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 600, 100, 100, 100, nullptr,
                               nullptr));
    DrawnMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // With MF_OWNERDRAW the last argument is a plain value and not a string. It comes back as
    // itemData, so MeasureItem should record 77.
    ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, kDrawnCommand, reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(77))));

    // The menu loop runs until the timer closes it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 500, &CloseMenu);
    // Blocks until the menu closes. The owner window receives the measure and draw messages, so it
    // must exist for the whole call. The KillTimer after it covers a menu that ended before the
    // timer fired.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, 620, 120, &owner);
    ::KillTimer(nullptr, timer);

    EXPECT_GT(menu.m_measures, 0);
    EXPECT_EQ(menu.m_itemData, 77u);
    EXPECT_GT(menu.m_draws, 0);
    owner.DestroyWindow();
}

} // namespace
