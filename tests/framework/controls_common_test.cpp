// The common controls: version 6 through the manifest, tab, slider, spin
// button (32-bit range, buddy), progress bar and tool tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "controls_test_resources.h"
#include "framework/CommonCtrls.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"

namespace {

// Module paths can come in any letter case, so the path is lowered before it is searched.
std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t ch) { return std::towlower(ch); });
    return text;
}

TEST(CommonControlsVersion, TheManifestBringsVersionSix)
{
    // The activation context of the program redirects comctl32 to the
    // version 6 assembly, and that is the comctl32 the process loaded.
    ACTCTX_SECTION_KEYED_DATA redirection{};
    // The API checks the structure size, so it must be set before the call.
    redirection.cbSize = sizeof(redirection);
    ASSERT_TRUE(::FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                           &redirection));
    WCHAR loaded[MAX_PATH]{};
    // Asks for the module already in the process and does not load one, so the path shows which
    // comctl32 is really in use.
    ASSERT_GT(::GetModuleFileNameW(::GetModuleHandleW(L"comctl32.dll"), loaded, MAX_PATH), 0u);
    EXPECT_NE(Lower(loaded).find(L"microsoft.windows.common-controls"), std::wstring::npos) << loaded;

    // Standard buttons are the version 6 ones: they know their ideal size.
    HWND button = ::CreateWindowExW(0, L"Button", L"Connect", WS_POPUP | BS_PUSHBUTTON, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    SIZE ideal{0, 0};
    // Buttons from before version 6 do not handle this message and leave the size at zero.
    EXPECT_TRUE(::SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
    ::DestroyWindow(button);
}

class CommonPage : public CDialog {
public:
    CommonPage() : CDialog(IDD_CT_COMMON) {}

    // DDX_Control attaches each member to its control window. The exchange first runs while the
    // dialog is being initialised, so the members can be used as soon as Create has returned.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_CT_TAB, m_tab);
        DDX_Control(pDX, IDC_CT_SLIDER, m_slider);
        DDX_Control(pDX, IDC_CT_SPIN, m_spin);
        DDX_Control(pDX, IDC_CT_SPIN_BUDDY, m_buddy);
        DDX_Control(pDX, IDC_CT_PROGRESS, m_progress);
    }

    CTabCtrl m_tab;
    CSliderCtrl m_slider;
    CSpinButtonCtrl m_spin;
    CEdit m_buddy;
    CProgressCtrl m_progress;
};

class CommonControls : public testing::Test {
protected:
    // Each test gets its own dialog. The check is fatal, so a test body does not run on controls
    // that were never attached.
    void SetUp() override { ASSERT_TRUE(m_page.Create(IDD_CT_COMMON)); }
    void TearDown() override { m_page.DestroyWindow(); }

    CString BuddyText() const
    {
        CString text;
        m_page.m_buddy.GetWindowText(text);
        return text;
    }

    CommonPage m_page;
};

TEST_F(CommonControls, TabsKeepTextAndParameterAndSelection)
{
    CTabCtrl& tab = m_page.m_tab;
    EXPECT_EQ(tab.InsertItem(0, L"Geometry"), 0);
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // TCITEM has a non-const text pointer because it serves reading as well; inserting only reads
    // from it.
    item.pszText = const_cast<LPWSTR>(L"Blend");
    item.lParam = 0x5150;
    EXPECT_EQ(tab.InsertItem(1, &item), 1);
    EXPECT_EQ(tab.GetItemCount(), 2);

    WCHAR text[256]{};
    TCITEM read{};
    read.mask = TCIF_TEXT | TCIF_PARAM;
    read.pszText = text;
    // One less than the buffer, which keeps room for the terminating zero.
    read.cchTextMax = 255;
    ASSERT_TRUE(tab.GetItem(1, &read));
    EXPECT_STREQ(text, L"Blend");
    EXPECT_EQ(read.lParam, 0x5150);

    EXPECT_EQ(tab.GetCurSel(), 0);
    // Returns the tab that was selected before, here 0. Choosing tab 5, which does not exist,
    // gives -1.
    EXPECT_EQ(tab.SetCurSel(1), 0);
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_EQ(tab.SetCurSel(5), -1);

    tab.SetItemSize(CSize(100, 40));
    // The previous size is returned, so this call checks the one before it and sets the 90 by 30
    // measured below.
    EXPECT_EQ(tab.SetItemSize(CSize(90, 30)), CSize(100, 40));
    CRect first;
    ASSERT_TRUE(tab.GetItemRect(0, &first));
    EXPECT_EQ(first.Width(), 90);
    EXPECT_EQ(first.Height(), 30);

    EXPECT_TRUE(tab.DeleteAllItems());
    EXPECT_EQ(tab.GetItemCount(), 0);
}

TEST_F(CommonControls, SliderRangePositionAndBuddy)
{
    CSliderCtrl& slider = m_page.m_slider;
    slider.SetRange(-50, 250, TRUE);
    EXPECT_EQ(slider.GetRangeMin(), -50);
    EXPECT_EQ(slider.GetRangeMax(), 250);
    slider.SetPos(300);
    EXPECT_EQ(slider.GetPos(), 250); // kept inside the range
    slider.SetPos(-10);
    EXPECT_EQ(slider.GetPos(), -10);
    slider.SetRangeMax(100);
    EXPECT_EQ(slider.GetRangeMax(), 100);

    slider.SetPageSize(20);
    // Like SetBuddy below, this returns the previous setting: 20 from the line above.
    EXPECT_EQ(slider.SetPageSize(5), 20);
    slider.SetTicFreq(10);
    EXPECT_TRUE(slider.SetTic(33));

    EXPECT_EQ(slider.SetBuddy(&m_page.m_buddy, FALSE), nullptr);
    // Removing the buddy returns the former one. Window handles are compared, because the wrapper
    // object returned need not be m_buddy itself.
    EXPECT_EQ(slider.SetBuddy(nullptr, FALSE)->m_hWnd, m_page.m_buddy.m_hWnd);
}

TEST_F(CommonControls, SpinRange32GoesBeyondSixteenBits)
{
    CSpinButtonCtrl& spin = m_page.m_spin;
    EXPECT_EQ(spin.SetBuddy(&m_page.m_buddy), nullptr);
    spin.SetRange32(-100000, 100000);
    int lower = 0, upper = 0;
    // Reads the limits back by message, so the check does not depend on another wrapper method.
    spin.SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, -100000);
    EXPECT_EQ(upper, 100000);

    // A position beyond 16 bits, stepped by the arrow key, shows in the
    // buddy in full.
    spin.SendMessage(UDM_SETPOS32, 0, 99999);
    // The key goes to the buddy, not to the spin button, which watches its buddy for arrow keys.
    // 99999 + 1 gives 100000.
    m_page.m_buddy.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(BuddyText(), L"100000");
    m_page.m_buddy.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(BuddyText(), L"100000"); // the upper end holds
}

TEST_F(CommonControls, SpinSixteenBitRangePositionAndAcceleration)
{
    CSpinButtonCtrl& spin = m_page.m_spin;
    spin.SetBuddy(&m_page.m_buddy);
    spin.SetRange(-20, 300);
    int lower = 0, upper = 0;
    spin.SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, -20);
    EXPECT_EQ(upper, 300);

    spin.SetPos(42);
    EXPECT_EQ(spin.SetPos(-7), 42);
    // The low word holds the position as 16 bits: -7 arrives as 0xFFF9 and needs the cast to short
    // to get its sign back. The high word is the error flag.
    EXPECT_EQ(static_cast<short>(LOWORD(spin.GetPos())), -7);
    EXPECT_EQ(HIWORD(spin.GetPos()), 0); // no error
    EXPECT_EQ(BuddyText(), L"-7");

    // Each pair is a delay in seconds and a step: 1 at first, then 10 once the arrow has been held
    // for two seconds.
    UDACCEL steps[2] = {{0, 1}, {2, 10}};
    EXPECT_TRUE(spin.SetAccel(2, steps));
    UDACCEL read[2]{};
    EXPECT_EQ(spin.SendMessage(UDM_GETACCEL, 2, reinterpret_cast<LPARAM>(read)), 2);
    EXPECT_EQ(read[1].nInc, 10u);
}

TEST_F(CommonControls, ProgressStepsAndReturnsPreviousPositions)
{
    CProgressCtrl& progress = m_page.m_progress;
    progress.SetRange(0, 20);
    EXPECT_EQ(progress.SetStep(4), 10); // the control's default step
    progress.SetPos(3);
    // Returns the position before the step; 3 + 4 then makes it 7.
    EXPECT_EQ(progress.StepIt(), 3);
    EXPECT_EQ(progress.GetPos(), 7);
    EXPECT_EQ(progress.SetPos(19), 7);
    // 19 + 4 = 23 passes the top of 20, and the remaining 3 counts from the bottom.
    progress.StepIt(); // wraps past the top to the bottom
    EXPECT_EQ(progress.GetPos(), 3);
}

TEST_F(CommonControls, ToolTipKnowsItsToolsAndSettings)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_page));
    // A tool tip is a popup window, so the page is its owner rather than its parent.
    EXPECT_EQ(tip.GetOwner()->m_hWnd, m_page.m_hWnd);
    EXPECT_TRUE(tip.AddTool(&m_page.m_buddy, L"Position"));
    // The second tool is a rectangle inside the page, known by the id 7 instead of by a window.
    EXPECT_TRUE(tip.AddTool(&m_page, L"Corner", CRect(0, 0, 10, 10), 7));
    EXPECT_EQ(tip.SendMessage(TTM_GETTOOLCOUNT), 2);

    // The window tool is known by its window, under its parent.
    WCHAR text[80]{};
    TOOLINFO info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = m_page.m_hWnd;
    // For a tool that covers a whole window the id is the window handle, and TTF_IDISHWND in the
    // returned flags confirms it.
    info.uId = reinterpret_cast<UINT_PTR>(m_page.m_buddy.m_hWnd);
    info.lpszText = text;
    ASSERT_TRUE(tip.SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_NE(info.uFlags & TTF_IDISHWND, 0u);
    EXPECT_STREQ(text, L"Position");

    // The previous width of -1 means that no limit was set.
    EXPECT_EQ(tip.SetMaxTipWidth(400), -1);
    EXPECT_EQ(tip.SendMessage(TTM_GETMAXTIPWIDTH), 400);
    tip.SetDelayTime(TTDT_INITIAL, 250);
    EXPECT_EQ(tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL), 250);
    // The form with one argument sets all delays from a single value; the time a tip stays visible
    // becomes ten times it, hence 10000.
    tip.SetDelayTime(1000);
    EXPECT_EQ(tip.SendMessage(TTM_GETDELAYTIME, TTDT_AUTOPOP), 10000);
    tip.SetTipTextColor(RGB(1, 2, 3));
    tip.SetTipBkColor(RGB(4, 5, 6));
    EXPECT_EQ(static_cast<COLORREF>(tip.SendMessage(TTM_GETTIPTEXTCOLOR)), RGB(1, 2, 3));
    EXPECT_EQ(static_cast<COLORREF>(tip.SendMessage(TTM_GETTIPBKCOLOR)), RGB(4, 5, 6));

    tip.Activate(FALSE);
    // Built by hand because RelayEvent expects a message as it would come from the message loop.
    MSG move{m_page.m_buddy.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2), ::GetTickCount(), {0, 0}};
    tip.RelayEvent(&move); // inactive: nothing to show
    EXPECT_FALSE(tip.IsWindowVisible());
    // The tip goes before the page that owns it, which TearDown destroys.
    tip.DestroyWindow();
}

} // namespace
