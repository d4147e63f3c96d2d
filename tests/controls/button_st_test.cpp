// The owner-drawn flat button: colour offsets, setter results, the hover
// frame, pressing, icons and their copies, check boxes, the default button
// and double clicks.
#include <gtest/gtest.h>

#include <map>

#include "UiTestSupport.h"
#include "controls/ButtonST.h"
#include "controls_test_ids.h"
#include "controls_test_support.h"
#include "framework/DataExchange.h"

namespace {

// A dialog page that binds three buttons to controls of its template and counts their clicks as
// the parent window sees them. The fixture shows a fresh page for each test; the tests then call
// setters or deliver window messages, and judge the button by the pixels it paints, its message
// replies, the focus or these counts.
class ButtonPage : public controls_test::QuietPage {
public:
    ButtonPage() : QuietPage(IDD_CTL_BUTTONS) {}

    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_CTL_BUTTON, m_button);
        DDX_Control(pDX, IDC_CTL_DEFAULT_BUTTON, m_default);
        DDX_Control(pDX, IDC_CTL_CHECK_BUTTON, m_check);
    }

    CButtonST m_button;
    CButtonST m_default;
    CButtonST m_check;
    // Keyed by control id. Reading an id that was never clicked inserts and returns 0, so tests
    // can compare counts without looking the key up first.
    std::map<int, int> m_clicks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The high word carries the notification code and the low word the control id, so other
        // button notifications are not counted. BN_CLICKED is 0, which is also the high word of a
        // menu command; a menu added to this page would be counted here too. The message still
        // goes on to the dialog.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            ++m_clicks[LOWORD(wParam)];
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class ButtonSTTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs, which is why it checks
    // m_hWnd before destroying the page.
    void SetUp() override { ASSERT_TRUE(ui_test::ShowModeless(m_page, IDD_CTL_BUTTONS)); }
    void TearDown() override
    {
        // The next page opens at the same screen position, so a pointer left over it could start
        // that test with a button already hovered.
        controls_test::ParkCursor();
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
    }

    // Pending messages are handled before the capture, so the image shows the effect of whatever
    // the test has just posted or invalidated.
    static ui_test::WindowImage Look(CWnd& button)
    {
        ui_test::PumpPending();
        return ui_test::CaptureClient(button.m_hWnd);
    }
    static CRect Client(const CWnd& button)
    {
        CRect client;
        button.GetClientRect(&client);
        return client;
    }
    // The point where the icon's top-left pixel lands at alignment 0.
    static CPoint IconOrigin(const CWnd& button) { return CPoint(3, (Client(button).Height() - 32) / 2); }

    ButtonPage m_page;
    // The expected colours are read from the system for each test, so the checks hold under any
    // colour scheme in which these three differ.
    const COLORREF m_face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF m_shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF m_light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
};

// --- Colours and setters ----------------------------------------------------------

TEST(ButtonSTColours, OffsetMovesAllChannelsAsFarAsTheyAllCan)
{
    struct Case {
        COLORREF color;
        short offset;
        COLORREF expected;
    };
    // The channels move together and stop when the first one reaches its limit, which keeps their
    // differences. With +100 on (200, 100, 50), the 200 has room for only 55, so all rise by 55 to
    // (255, 155, 105). With -100 the 50 allows only 50, giving (150, 50, 0). A channel already at
    // 255 blocks any rise, so (255, 0, 0) stays as it is.
    const Case cases[] = {
        {RGB(200, 100, 50), 100, RGB(255, 155, 105)},
        {RGB(200, 100, 50), -100, RGB(150, 50, 0)},
        {RGB(200, 100, 50), 0, RGB(200, 100, 50)},
        {RGB(0, 0, 0), 255, RGB(255, 255, 255)},
        {RGB(10, 20, 30), -255, RGB(0, 10, 20)},
        {RGB(255, 0, 0), 20, RGB(255, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CButtonST::OffsetColorChannels(c.color, c.offset))
            << std::hex << c.color << " " << std::dec << c.offset;
}

TEST_F(ButtonSTTest, SettersRefuseBadArguments)
{
    CButtonST& button = m_page.m_button;
    struct Case {
        const char* name;
        DWORD result;
        DWORD expected;
    };
    // The setters run while this table is being built, in the order written, so all have taken
    // effect before the first check. The last two rows are accepted calls: an icon id without an
    // icon is no error, and 255 is the largest offset allowed. That one changes the text colour,
    // so it cannot disturb the background pixel read at the end.
    const Case cases[] = {
        {"colour index 6", button.OffsetColor(6, 10), CButtonST::kInvalidIndex},
        {"offset 256", button.OffsetColor(CButtonST::kBackgroundOut, 256), CButtonST::kBadParam},
        {"offset -256", button.OffsetColor(CButtonST::kBackgroundOut, -256), CButtonST::kBadParam},
        {"alignment 4", button.SetAlign(4), CButtonST::kInvalidAlign},
        {"pressed style 2", button.SetPressedOffsetStyle(2), CButtonST::kInvalidPressedStyle},
        {"missing icon", button.SetIcons(IDI_CTL_MISSING, CButtonST::kNoIcon), CButtonST::kOk},
        {"offset 255", button.OffsetColor(CButtonST::kTextOut, 255, FALSE), CButtonST::kOk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.result) << c.name;
    // Nothing the refused calls asked for happened: the button rests in the face colour.
    EXPECT_EQ(m_face, Look(button).At(2, 2));
}

TEST_F(ButtonSTTest, OffsetColourPaintsTheRestingBackgroundUntilTheSystemColoursChange)
{
    CButtonST& button = m_page.m_button;
    ASSERT_EQ(CButtonST::kOk, button.OffsetColor(CButtonST::kBackgroundOut, -100));
    // The expected shade comes from the button's own helper, whose arithmetic the table test above
    // checks against fixed numbers.
    const COLORREF darker = CButtonST::OffsetColorChannels(m_face, -100);
    EXPECT_EQ(darker, Look(button).At(2, 2));

    // An offset starts from the current colour and not from the system colour, so 0 adds nothing
    // and cannot undo the earlier -100.
    ASSERT_EQ(CButtonST::kOk, button.OffsetColor(CButtonST::kBackgroundOut, 0));
    EXPECT_EQ(darker, Look(button).At(2, 2));

    // This message makes the button load the system colours again, which drops the offsets made so
    // far.
    button.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_face, Look(button).At(2, 2));
}

// --- Hover and press --------------------------------------------------------------

TEST_F(ButtonSTTest, HoverFrameIsDrawnAndRemoved)
{
    CButtonST& button = m_page.m_button;
    button.OffsetColor(CButtonST::kBackgroundIn, -60);
    const CRect client = Client(button);
    // This point lies inside the one-pixel frame and near the top right corner, clear of the
    // centre, so it shows the plain background.
    const CPoint inside(client.right - 3, 3);
    EXPECT_EQ(m_face, Look(button).At(0, client.Height() / 2));

    CRect window;
    button.GetWindowRect(&window);
    ::SetCursorPos(window.CenterPoint().x, window.CenterPoint().y);
    // SetCursorPos takes screen coordinates, while the message carries client coordinates. The
    // pointer really has to be over the button as well, because a move message alone would
    // contradict the actual cursor position.
    button.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.Width() / 2, client.Height() / 2));
    // Each poll captures the button again, for up to two seconds. The resting edge was checked to
    // be the face colour, so a highlight there means the frame has appeared. Light on the left and
    // top with shadow on the right and bottom makes it look raised.
    ASSERT_TRUE(ui_test::PumpUntil([&] { return Look(button).At(0, client.Height() / 2) == m_light; }, 2000));
    const ui_test::WindowImage hovered = Look(button);
    EXPECT_EQ(m_light, hovered.At(client.Width() / 2, 0));
    EXPECT_EQ(m_shadow, hovered.At(client.right - 1, client.Height() / 2));
    EXPECT_EQ(m_shadow, hovered.At(client.Width() / 2, client.bottom - 1));
    EXPECT_EQ(CButtonST::OffsetColorChannels(m_face, -60), hovered.At(inside.x, inside.y));

    controls_test::ParkCursor();
    // The test sends no leave message; the button has to notice by itself that the pointer has
    // gone, and is given up to three seconds.
    ASSERT_TRUE(ui_test::PumpUntil([&] { return Look(button).At(0, client.Height() / 2) == m_face; }, 3000));
    const ui_test::WindowImage rest = Look(button);
    EXPECT_EQ(m_face, rest.At(client.right - 1, client.Height() / 2));
    EXPECT_EQ(m_face, rest.At(inside.x, inside.y));
}

TEST_F(ButtonSTTest, PressStartedElsewhereDoesNotLightTheButton)
{
    CButtonST& button = m_page.m_button;
    const CRect client = Client(button);
    // MK_LBUTTON says the mouse button was already down when the pointer arrived, as in a drag
    // from another control. SendMessage returns after the move is handled, so the capture needs no
    // waiting.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.Width() / 2, client.Height() / 2));
    EXPECT_EQ(m_face, Look(button).At(0, client.Height() / 2));
}

TEST_F(ButtonSTTest, PressedButtonIsSunkenAndShiftsItsIcon)
{
    CButtonST& button = m_page.m_button;
    ASSERT_EQ(CButtonST::kOk, button.SetIcons(IDI_CTL_ICON, CButtonST::kNoIcon));
    const CRect client = Client(button);
    const CPoint origin = IconOrigin(button);
    const COLORREF icon = RGB(200, 100, 50);

    struct Case {
        BYTE style;
        CSize shift;
    };
    // Style 0 moves the icon one pixel right and down; style 1 moves it two pixels down only.
    for (const Case& c : {Case{0, CSize(1, 1)}, Case{1, CSize(0, 2)}}) {
        ASSERT_EQ(CButtonST::kOk, button.SetPressedOffsetStyle(c.style));
        // This sets the pressed look directly, without a mouse, capture or click notification.
        button.SendMessage(BM_SETSTATE, TRUE);
        const ui_test::WindowImage pressed = Look(button);
        EXPECT_EQ(m_shadow, pressed.At(0, client.Height() / 2)) << int(c.style);
        EXPECT_EQ(m_light, pressed.At(client.right - 1, client.Height() / 2)) << int(c.style);
        EXPECT_EQ(icon, pressed.At(origin.x + c.shift.cx, origin.y + c.shift.cy)) << int(c.style);
        // The pixel diagonally before the shifted corner must not be icon. For style 0 that is the
        // resting origin itself, so an icon that had not moved would fail here.
        EXPECT_NE(icon, pressed.At(origin.x + c.shift.cx - 1, origin.y + c.shift.cy - 1)) << int(c.style);
        button.SendMessage(BM_SETSTATE, FALSE);
    }
    EXPECT_EQ(icon, Look(button).At(origin.x, origin.y));
}

TEST_F(ButtonSTTest, DoubleClickGivesTwoClicks)
{
    CButtonST& button = m_page.m_button;
    const CRect client = Client(button);
    const LPARAM where = MAKELPARAM(client.Width() / 2, client.Height() / 2);
    button.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, where);
    button.PostMessage(WM_LBUTTONUP, 0, where);
    // Windows sends a double-click message in place of the second button-down, so the button has
    // to treat it as a press for the following release to count as a second click.
    button.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    button.PostMessage(WM_LBUTTONUP, 0, where);
    ui_test::PumpPending();
    EXPECT_EQ(2, m_page.m_clicks[IDC_CTL_BUTTON]);
    EXPECT_EQ(button.m_hWnd, ::GetFocus());
}

// --- Icons --------------------------------------------------------------------------

TEST_F(ButtonSTTest, RestingIconIsTheChosenCopy)
{
    CButtonST& button = m_page.m_button;
    const CPoint origin = IconOrigin(button);
    struct Case {
        const char* name;
        int out;
        COLORREF colour;
    };
    // The second argument of SetIcons picks what is shown at rest. The darker copy keeps three
    // quarters of each channel, rounded down: 200 gives 150, 100 gives 75 and 50 gives 37.
    const Case cases[] = {
        {"same icon", CButtonST::kNoIcon, RGB(200, 100, 50)},
        // 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2
        {"grey copy", CButtonST::kGrayIcon, RGB(124, 124, 124)},
        {"darker copy", CButtonST::kDarkerIcon, RGB(150, 75, 37)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(CButtonST::kOk, button.SetIcons(IDI_CTL_ICON, c.out)) << c.name;
        const ui_test::WindowImage look = Look(button);
        EXPECT_EQ(c.colour, look.At(origin.x, origin.y)) << c.name;
        // Offset 31 is the last row and column of the 32-pixel icon, so both corners together show
        // that it is drawn at full size.
        EXPECT_EQ(c.colour, look.At(origin.x + 31, origin.y + 31)) << c.name;
        // Black stays black in every copy.
        EXPECT_EQ(RGB(0, 0, 0), look.At(origin.x + 16, origin.y + 16)) << c.name;
        EXPECT_EQ(m_face, look.At(origin.x - 1, origin.y)) << c.name;
    }
}

TEST_F(ButtonSTTest, MissingIconLeavesTheCaptionOnly)
{
    CButtonST& button = m_page.m_button;
    ASSERT_EQ(CButtonST::kOk, button.SetIcons(IDI_CTL_ICON, CButtonST::kNoIcon));
    // The call succeeds and still replaces the earlier icon, leaving none.
    ASSERT_EQ(CButtonST::kOk, button.SetIcons(IDI_CTL_MISSING, CButtonST::kNoIcon));
    const CPoint origin = IconOrigin(button);
    EXPECT_EQ(m_face, Look(button).At(origin.x, origin.y));
}

TEST_F(ButtonSTTest, AlignmentPlacesTheIcon)
{
    CButtonST& button = m_page.m_button;
    ASSERT_EQ(CButtonST::kOk, button.SetIcons(IDI_CTL_ICON, CButtonST::kNoIcon));
    const COLORREF icon = RGB(200, 100, 50);
    const CRect client = Client(button);

    ASSERT_EQ(CButtonST::kOk, button.SetAlign(3));
    EXPECT_EQ(icon, Look(button).At(0, 0));
    // A refused alignment keeps the last one.
    ASSERT_EQ(CButtonST::kInvalidAlign, button.SetAlign(4));
    EXPECT_EQ(icon, Look(button).At(0, 0));

    ASSERT_EQ(CButtonST::kOk, button.SetAlign(2));
    const int top = (client.Height() - 32) / 2;
    const ui_test::WindowImage right = Look(button);
    // Alignment 2 keeps a three-pixel margin on the right. In a client 100 wide the icon would
    // cover columns 65 to 96, and column 97 would be background again.
    EXPECT_EQ(icon, right.At(client.Width() - 32 - 3, top));
    EXPECT_EQ(m_face, right.At(client.Width() - 3, top));
}

TEST_F(ButtonSTTest, ACaptionWiderThanItsRoomLeavesTheIconWhole)
{
    CButtonST& button = m_page.m_button;
    ASSERT_EQ(CButtonST::kOk, button.SetIcons(IDI_CTL_ICON, CButtonST::kNoIcon));
    ASSERT_EQ(CButtonST::kOk, button.SetAlign(0));
    const CPoint origin = IconOrigin(button);
    // The image with the original caption is the reference. Any pixel of the icon's square that
    // differs afterwards was painted over by the long caption, and each adds 1 to the count.
    const ui_test::WindowImage shortCaption = Look(button);
    button.SetWindowText(L"Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww");
    const ui_test::WindowImage longCaption = Look(button);
    int covered = 0;
    for (int y = origin.y; y < origin.y + 32; ++y)
        for (int x = origin.x; x < origin.x + 32; ++x)
            covered += longCaption.At(x, y) != shortCaption.At(x, y);
    EXPECT_EQ(0, covered);
}

// --- Check boxes and the default button -------------------------------------------

TEST_F(ButtonSTTest, CheckBoxTogglesOnClick)
{
    CButtonST& check = m_page.m_check;
    EXPECT_EQ(BST_UNCHECKED, check.SendMessage(BM_GETCHECK));
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(BST_CHECKED, check.SendMessage(BM_GETCHECK));
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(BST_UNCHECKED, check.SendMessage(BM_GETCHECK));
    // The box has two states only, so any nonzero check value, here 2, reads back as 1. Setting
    // the state is not a click, so the count below stays at 2.
    check.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
    EXPECT_EQ(1, check.SendMessage(BM_GETCHECK));
    EXPECT_EQ(2, m_page.m_clicks[IDC_CTL_CHECK_BUTTON]);
    // A checked box rests pressed: sunken.
    EXPECT_EQ(m_shadow, Look(check).At(0, Client(check).Height() / 2));
}

TEST_F(ButtonSTTest, OnlyCheckBoxTypesToggle)
{
    struct Case {
        const char* name;
        DWORD type;
        bool toggles;
    };
    const Case cases[] = {
        {"push button", BS_PUSHBUTTON, false},   {"default push button", BS_DEFPUSHBUTTON, false},
        {"check box", BS_CHECKBOX, true},        {"automatic check box", BS_AUTOCHECKBOX, true},
        {"owner-drawn", BS_OWNERDRAW, false},    {"three-state", BS_AUTO3STATE, false},
    };
    // These ids stay clear of those used by the controls in the page's template.
    int id = 2000;
    for (const Case& c : cases) {
        HWND hWnd = ::CreateWindowExW(0, L"Button", L"B", WS_CHILD | WS_VISIBLE | c.type, 10, 100, 50, 20,
                                      m_page.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), nullptr,
                                      nullptr);
        CButtonST button;
        // The window is created with its ordinary type and attached afterwards. Attaching turns
        // every type into owner-drawn, so the button must remember from the original type whether
        // it toggles; the style bits no longer tell.
        ASSERT_TRUE(button.SubclassWindow(hWnd)) << c.name;
        EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button.GetStyle() & BS_TYPEMASK) << c.name;
        button.SendMessage(BM_CLICK);
        EXPECT_EQ(c.toggles ? 1 : 0, button.SendMessage(BM_GETCHECK)) << c.name;
        button.DestroyWindow();
    }
}

TEST_F(ButtonSTTest, DefaultButtonSaysSoAndStaysOwnerDrawn)
{
    EXPECT_TRUE(m_page.m_default.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(m_page.m_button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
    EXPECT_FALSE(m_page.m_button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);

    // The dialog manager sends this message as the default button changes. Taken literally it
    // would overwrite the type bits and end owner drawing, so the button keeps the default state
    // apart and reports it through WM_GETDLGCODE.
    m_page.m_button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(m_page.m_button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), m_page.m_button.GetStyle() & BS_TYPEMASK);
    m_page.m_button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(m_page.m_button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonSTTest, DisablingPassesTheFocusOnOnlyWhenItHasIt)
{
    // With the focus on another control, disabling the button must leave it there.
    m_page.m_check.SetFocus();
    m_page.m_button.EnableWindow(FALSE);
    EXPECT_EQ(m_page.m_check.m_hWnd, ::GetFocus());
    m_page.m_button.EnableWindow(TRUE);

    // A disabled window that kept the focus would leave the keyboard dead, so here the focus has
    // to move on to the default button.
    m_page.m_button.SetFocus();
    m_page.m_button.EnableWindow(FALSE);
    EXPECT_EQ(m_page.m_default.m_hWnd, ::GetFocus());
}

} // namespace
