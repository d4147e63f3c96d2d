// Combo boxes, date-time pickers and month calendars under the skin, read
// back through WM_PRINTCLIENT: the box and drop-down button cells of every
// state, the styles dropped at creation, a simple combo's field frame, the
// program's colour combo drawing its own swatches, the picker's "no date"
// box and the calendar's colours.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "canvas.h"
#include "controls/ColorComboBox.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinObjectComboBox.h"

namespace skin_combo_box_test {

namespace {

using skin_test::HookedSkinTest;
using skin_test::LeftButtonHeld;
using skin_test::PlainWindow;

// The NormalBlue COMBOBOX cells: the box's border, and the drop-down
// button's border and face for normal, hot, pressed and disabled.
const COLORREF kBoxBorder = RGB(127, 157, 185);
const COLORREF kButtonBorder[] = {RGB(140, 170, 225), RGB(120, 160, 240), RGB(90, 120, 200), RGB(200, 205, 215)};
const COLORREF kButtonFace[] = {RGB(190, 210, 250), RGB(215, 230, 255), RGB(150, 180, 235), RGB(235, 236, 240)};
const COLORREF kCheckFace = RGB(244, 244, 240);
const COLORREF kCheckMark = RGB(33, 161, 33);

constexpr int kWidth = 140;

class SkinComboBox : public HookedSkinTest {
protected:
    void SetUp() override
    {
        HookedSkinTest::SetUp();
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_DATE_CLASSES};
        ::InitCommonControlsEx(&icc);
        // The parent is visible because Windows keeps no update region for a hidden window, and
        // the repaint test reads one from its child.
        m_parent = std::make_unique<PlainWindow>(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 320, 300);
    }

    // For a combo box with a drop-down list the height covers the opened list, not just the closed
    // box. Tests therefore read the real size back with ClientSize instead of reckoning with 200.
    HWND Create(LPCWSTR className, DWORD style, DWORD exStyle = 0, int height = 200)
    {
        return ::CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, kWidth, height,
                                 m_parent->hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }

    static CSize ClientSize(HWND hWnd)
    {
        CRect rc;
        ::GetClientRect(hWnd, &rc);
        return rc.Size();
    }

    static void Print(HWND hWnd, Canvas& canvas)
    {
        ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    }

    // The window must already have a skin object, since the width comes from the metrics of that
    // object.
    int ButtonWidth(HWND hWnd) { return ObjectOf(hWnd)->GetMetrics()->m_cxVScroll; }

    std::unique_ptr<PlainWindow> m_parent;
};

// Each state gets a new combo box, is driven by messages, and is then judged from five pixels.
// With a 140-pixel client and a 17-pixel button, left is 123: the button's border is read at x =
// 123 and its face at 124 and 138.
TEST_F(SkinComboBox, ADropDownListShowsTheBoxAndTheButtonCellOfItsState)
{
    enum Action { kNone, kHover, kPressWhileDropped, kDisable };
    const struct {
        Action action;
        int cell;
        int background; // the colour behind the text field
    } cases[] = {
        {kNone, 0, COLOR_WINDOW},
        {kHover, 1, COLOR_WINDOW},
        {kPressWhileDropped, 2, COLOR_WINDOW},
        {kDisable, 3, COLOR_BTNFACE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        HWND combo = Create(L"ComboBox", CBS_DROPDOWNLIST);
        ASSERT_NE(dynamic_cast<CKTKSkinObjectComboBox*>(ObjectOf(combo)), nullptr);
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Item"));
        const CSize size = ClientSize(combo);
        const int left = size.cx - ButtonWidth(combo);
        Canvas canvas(size.cx, size.cy);
        if (c.action == kHover)
            ::SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        else if (c.action == kDisable)
            ::EnableWindow(combo, FALSE);
        // The pressed cell needs two things at once: an open list and a held left button. The
        // picture is therefore taken while both last, and the list is closed again before the
        // window goes.
        if (c.action == kPressWhileDropped) {
            ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
            LeftButtonHeld held;
            Print(combo, canvas);
            ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        } else {
            Print(combo, canvas);
        }
        EXPECT_EQ(canvas.At(0, size.cy / 2), kBoxBorder);
        // One pixel inside the border lies the background of the text field; a disabled box shows
        // the button face colour there instead of the window colour.
        EXPECT_EQ(canvas.At(1, size.cy / 2), ObjectOf(combo)->GetColor(c.background));
        EXPECT_EQ(canvas.At(left, 0), kButtonBorder[c.cell]);
        EXPECT_EQ(canvas.At(left + 1, 1), kButtonFace[c.cell]);
        EXPECT_EQ(canvas.At(size.cx - 2, size.cy - 2), kButtonFace[c.cell]);
        ::DestroyWindow(combo);
    }
}

// Messages the combo box passes on and then repaints for, and one it only
// passes on: every one reaches the control's own procedure.
TEST_F(SkinComboBox, PassedOnMessagesReachTheOwnProcedureAndOnlyTheLeaveAndStyleChangeRepaint)
{
    const struct {
        const char* name;
        UINT message;
        bool repaints;
    } cases[] = {
        {"mouse leave", WM_MOUSELEAVE, true},
        {"BM_SETSTYLE", BM_SETSTYLE, true},
        {"BM_SETSTATE", BM_SETSTATE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND combo = Create(WC_COMBOBOXW, CBS_DROPDOWNLIST);
        CKTKSkinObject* object = ObjectOf(combo);
        ASSERT_NE(object, nullptr);
        ::SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        ::UpdateWindow(m_parent->hwnd());
        ::ValidateRect(combo, nullptr);
        {
            skin_test::OwnProcedureSpy spy(object);
            ::SendMessageW(combo, c.message, 0, 0);
            EXPECT_TRUE(spy.Saw(c.message));
        }
        // The hover's own repaint was cleared by ValidateRect, so an update region found here
        // comes from the message under test.
        EXPECT_EQ(::GetUpdateRect(combo, nullptr, FALSE) != FALSE, c.repaints);
        ::DestroyWindow(combo);
    }
}

TEST_F(SkinComboBox, CreationDropsTheBorderAndTheClientEdge)
{
    // Both borders are asked for, and both bits must be gone from the finished window. The skin
    // draws its border inside the client area, so a system border would stand around it as a
    // second one.
    HWND combo = Create(L"ComboBox", CBS_DROPDOWN | WS_BORDER, WS_EX_CLIENTEDGE);
    EXPECT_FALSE(::GetWindowLongPtrW(combo, GWL_STYLE) & WS_BORDER);
    EXPECT_FALSE(::GetWindowLongPtrW(combo, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    ::DestroyWindow(combo);
}

TEST_F(SkinComboBox, ASimpleComboFramesOnlyItsSelectionField)
{
    HWND combo = Create(L"ComboBox", CBS_SIMPLE, 0, 120);
    const CSize size = ClientSize(combo);
    // The index -1 asks for the height of the selection field rather than of a list item, and a
    // dialog frame is added above and below. With 16 and 3 that makes 22, so the frame's bottom
    // row is 21 and its left side is read at row 11.
    const int fieldHeight = static_cast<int>(::SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) +
                            2 * ::GetSystemMetrics(SM_CYDLGFRAME);
    Canvas canvas(size.cx, size.cy);
    Print(combo, canvas);
    EXPECT_EQ(canvas.At(0, fieldHeight / 2), kBoxBorder);
    EXPECT_EQ(canvas.At(size.cx / 2, fieldHeight - 1), kBoxBorder);
    EXPECT_EQ(canvas.At(1, fieldHeight / 2), ObjectOf(combo)->GetColor(COLOR_WINDOW));
    // Below the field the canvas is untouched.
    EXPECT_EQ(canvas.At(size.cx / 2, size.cy - 2), RGB(1, 2, 3));
    ::DestroyWindow(combo);
}

TEST_F(SkinComboBox, TheColourComboStillDrawsItsSwatches)
{
    const COLORREF swatch = RGB(200, 20, 40);
    // Windows sends WM_DRAWITEM to the parent of an owner-drawn combo box, so the parent here is a
    // CWnd and not the plain fixture window.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"SkinTestPlainWindow", L"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                                nullptr, nullptr));
    CColorComboBox combo;
    ASSERT_TRUE(combo.Create(L"ComboBox", nullptr,
                             WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(10, 10, 10 + kWidth, 210), &parent, 3));
    ASSERT_NE(dynamic_cast<CKTKSkinObjectComboBox*>(ObjectOf(combo.m_hWnd)), nullptr);
    // The new colour's index is selected at once, because a closed drop-down list shows just its
    // selected item.
    combo.SetCurSel(combo.AddColor(L"Red", swatch));
    const CSize size = ClientSize(combo.m_hWnd);
    Canvas canvas(size.cx, size.cy);
    Print(combo.m_hWnd, canvas);
    int swatchPixels = 0;
    for (int x = 0; x < size.cx; x++)
        swatchPixels += canvas.At(x, size.cy / 2) == swatch;
    EXPECT_GT(swatchPixels, 10);
    EXPECT_EQ(canvas.At(size.cx - ButtonWidth(combo.m_hWnd) + 1, 1), kButtonFace[0]);
    // The combo's window goes with its parent, before the two C++ objects leave scope.
    parent.DestroyWindow();
}

TEST_F(SkinComboBox, APickerWithoutADateShowsAnEmptyBoxAndATickedOneWithADate)
{
    HWND picker = Create(DATETIMEPICK_CLASSW, DTS_SHOWNONE, 0, 24);
    ASSERT_NE(dynamic_cast<CKTKSkinObjectDateTime*>(ObjectOf(picker)), nullptr);
    const CSize size = ClientSize(picker);
    // The third field of SYSTEMTIME is the weekday and the fourth the day of the month, so the 6
    // stands for Saturday and the 12 after it for the day.
    SYSTEMTIME date = {2026, 12, 6, 12, 10, 0, 0, 0};
    // The same picker goes from no date to a date. The trace shows the flag's number, 1 for
    // GDT_NONE and 0 for GDT_VALID.
    for (DWORD flag : {static_cast<DWORD>(GDT_NONE), static_cast<DWORD>(GDT_VALID)}) {
        SCOPED_TRACE(flag);
        ::SendMessageW(picker, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(&date));
        Canvas canvas(size.cx, size.cy);
        Print(picker, canvas);
        // The box may be the control's own check-box window, painted as a
        // skinned button where it lies.
        for (HWND child = ::GetWindow(picker, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // The child's screen rectangle becomes picker coordinates, and the viewport origin
            // moves there, so that the child's own (0, 0) lands where it sits in the picker. The
            // origin goes back to 0 before the next child.
            CRect rc;
            ::GetWindowRect(child, &rc);
            ::MapWindowPoints(nullptr, picker, reinterpret_cast<LPPOINT>(&rc), 2);
            ::SetViewportOrgEx(canvas.Handle(), rc.left, rc.top, nullptr);
            Print(child, canvas);
            ::SetViewportOrgEx(canvas.Handle(), 0, 0, nullptr);
        }
        int face = 0;
        int mark = 0;
        for (int y = 0; y < size.cy; y++) {
            // x also runs to the height: the box is looked for in a square at the left end, and
            // whatever is drawn further right is not counted.
            for (int x = 0; x < size.cy; x++) {
                face += canvas.At(x, y) == kCheckFace;
                mark += canvas.At(x, y) == kCheckMark;
            }
        }
        EXPECT_GT(face, 20);
        EXPECT_EQ(mark > 0, flag == GDT_VALID);
    }
    ::DestroyWindow(picker);
}

TEST_F(SkinComboBox, AMonthCalendarTakesTheSkinsCaptionColourForItsTitle)
{
    HWND calendar = Create(MONTHCAL_CLASSW, 0, 0, 180);
    CKTKSkinObject* object = ObjectOf(calendar);
    ASSERT_NE(dynamic_cast<CKTKSkinObjectMonthCal*>(object), nullptr);
    // MCM_GETCOLOR returns what the calendar holds, so this checks the colours set in the control
    // itself, with nothing drawn.
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(calendar, MCM_GETCOLOR, MCSC_TITLEBK, 0)),
              object->GetColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(calendar, MCM_GETCOLOR, MCSC_TRAILINGTEXT, 0)),
              object->GetColor(COLOR_GRAYTEXT));
    ::DestroyWindow(calendar);
}

} // namespace

} // namespace skin_combo_box_test
