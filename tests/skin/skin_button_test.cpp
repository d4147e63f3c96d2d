// Buttons painted by the skin, read back through WM_PRINTCLIENT: the cells
// of push buttons, check boxes and radio buttons in every state, the group
// box's caption gap, the focus rectangle, and the program's owner-drawn
// buttons left to draw themselves.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "canvas.h"
#include "controls/ButtonST.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinObjectButton.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

// Cell colours of the NormalBlue button images: push buttons normal, hot,
// pressed, disabled, defaulted.
const COLORREF kPushBorder[] = {RGB(0, 60, 116), RGB(250, 180, 60), RGB(0, 40, 90), RGB(200, 200, 190),
                                RGB(60, 100, 200)};
// Runs parallel to the border colours: the same index names the same state in both arrays, which
// is what lets a single cell number drive a test case.
const COLORREF kPushFace[] = {RGB(236, 236, 230), RGB(245, 245, 240), RGB(220, 220, 212), RGB(245, 244, 234),
                              RGB(232, 238, 250)};
// Background of a check box or radio glyph. The tests use index 0 for enabled and index 3 for
// disabled buttons.
const COLORREF kGlyphFace[] = {RGB(244, 244, 240), RGB(255, 240, 207), RGB(220, 220, 210), RGB(250, 250, 245)};
const COLORREF kCheckMark = RGB(33, 161, 33);
const COLORREF kMixedMark = RGB(100, 200, 100);
const COLORREF kGroupLine = RGB(208, 208, 191);
// Differs from each of the skin colours above, so finding it on a canvas shows that the parent's
// brush was used.
const COLORREF kParentBrush = RGB(255, 0, 255);

constexpr int kWidth = 80;
constexpr int kHeight = 25;

// Created and deleted by the group box test. It has to be valid before a button is printed,
// because the parent's procedure hands it out as it stands.
HBRUSH g_parentBrush = nullptr;

// A parent that answers WM_CTLCOLORBTN with its own brush.
LRESULT CALLBACK BrushParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORBTN)
        return reinterpret_cast<LRESULT>(g_parentBrush);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Answers the UI-state query of a button with a chosen state.
WNDPROC g_savedButtonProc = nullptr;
LRESULT g_uiState = 0;

// Put in front of a button's current procedure to fake the answer to one query. Everything else is
// passed on, so the button is still painted by the skin.
LRESULT CALLBACK UIStateProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYUISTATE)
        return g_uiState;
    return ::CallWindowProcW(g_savedButtonProc, hWnd, message, wParam, lParam);
}

class SkinButton : public HookedSkinTest {
protected:
    void SetUp() override
    {
        // The base's set-up has to come first, so that the parent window is created with it
        // already in place.
        HookedSkinTest::SetUp();
        m_parent = std::make_unique<PlainWindow>(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    }

    // Makes a visible child of the shared parent unless another one is given. Its size matches the
    // canvases, so a pixel position on a canvas is a position in the button.
    HWND Create(DWORD style, LPCWSTR text = L"OK", HWND hWndParent = nullptr, int height = kHeight)
    {
        return ::CreateWindowExW(0, L"Button", text, WS_CHILD | WS_VISIBLE | style, 10, 10, kWidth, height,
                                 hWndParent ? hWndParent : m_parent->hwnd(), nullptr, ::GetModuleHandleW(nullptr),
                                 nullptr);
    }

    // Asks the button to paint into the canvas's device context, so the pixels can be read even
    // though the parent is never shown in most of these tests.
    static void Print(HWND hWnd, Canvas& canvas)
    {
        ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    }

    // Held by pointer because the window can only be made in SetUp. A direct member would be built
    // with the fixture, before the base's set-up had run.
    std::unique_ptr<PlainWindow> m_parent;
};

TEST_F(SkinButton, PushButtonsShowTheCellOfTheirState)
{
    enum Action { kNone, kHover, kPush, kDisable };
    const struct {
        DWORD style;
        Action action;
        // Index into both push button colour arrays.
        int cell;
    } cases[] = {
        {BS_PUSHBUTTON, kNone, 0},
        {BS_PUSHBUTTON, kHover, 1},
        {BS_PUSHBUTTON, kPush, 2},
        {BS_PUSHBUTTON, kDisable, 3},
        {BS_DEFPUSHBUTTON, kNone, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.action);
        HWND button = Create(c.style);
        auto* object = dynamic_cast<CKTKSkinObjectButton*>(ObjectOf(button));
        ASSERT_NE(object, nullptr);
        if (c.action == kHover)
            ::SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        else if (c.action == kPush)
            ::SendMessageW(button, BM_SETSTATE, TRUE, 0);
        else if (c.action == kDisable)
            ::EnableWindow(button, FALSE);
        Canvas canvas(kWidth, kHeight);
        Print(button, canvas);
        // This and the next check read opposite corners, (1, 1) and (78, 23), so the cell must
        // cover the whole 80 by 25 button and not just its top left part.
        EXPECT_EQ(canvas.At(1, 1), kPushBorder[c.cell]);
        EXPECT_EQ(canvas.At(kWidth - 2, kHeight - 2), kPushBorder[c.cell]);
        // Inside the border and well clear of the short centred text, so this is the plain face
        // colour.
        EXPECT_EQ(canvas.At(4, 4), kPushFace[c.cell]);
        ::DestroyWindow(button);
    }
}

TEST_F(SkinButton, CheckBoxesAndRadiosShowTheCellOfTheirCheckState)
{
    // A disabled button keeps the colour of its mark and changes only the face around it. The same
    // indeterminate state shows the mixed mark on a three-state box but the ordinary check mark on
    // a two-state one.
    const struct {
        DWORD style;
        WPARAM check;
        BOOL enabled;
        COLORREF face;
        COLORREF centre;
    } cases[] = {
        {BS_AUTOCHECKBOX, BST_UNCHECKED, TRUE, kGlyphFace[0], kGlyphFace[0]},
        {BS_AUTOCHECKBOX, BST_CHECKED, TRUE, kGlyphFace[0], kCheckMark},
        {BS_AUTOCHECKBOX, BST_CHECKED, FALSE, kGlyphFace[3], kCheckMark},
        {BS_AUTO3STATE, BST_INDETERMINATE, TRUE, kGlyphFace[0], kMixedMark}, // cells 9..12
        {BS_CHECKBOX, BST_INDETERMINATE, TRUE, kGlyphFace[0], kCheckMark},   // cells 5..8
        {BS_AUTORADIOBUTTON, BST_UNCHECKED, TRUE, kGlyphFace[0], kGlyphFace[0]},
        {BS_AUTORADIOBUTTON, BST_CHECKED, TRUE, kGlyphFace[0], kCheckMark},
        {BS_RADIOBUTTON, BST_UNCHECKED, FALSE, kGlyphFace[3], kGlyphFace[3]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.check << " " << c.enabled);
        HWND button = Create(c.style, L"Check");
        ::SendMessageW(button, BM_SETCHECK, c.check, 0);
        ::EnableWindow(button, c.enabled);
        Canvas canvas(kWidth, kHeight);
        Print(button, canvas);
        // The glyph is 13 pixels high and centred vertically: (25 - 13) / 2 puts its top at 6. Row
        // 12 is then its middle, where x = 6 hits the mark and x = 2 the face beside it.
        const int top = (kHeight - 13) / 2;
        EXPECT_EQ(canvas.At(6, top + 6), c.centre);
        EXPECT_EQ(canvas.At(2, top + 6), c.face);
        ::DestroyWindow(button);
    }
}

// The leave is a move nowhere: the button's own procedure sees it first (a
// common-controls button keeps its own hot state by it) and the hot look
// ends; a group box, which ignores moves, ignores the leave as well.
TEST_F(SkinButton, TheMouseLeavingReachesTheButtonsOwnProcedureAndEndsTheHotLook)
{
    const struct {
        const char* name;
        DWORD style;
        bool reachesOwnProcedure;
    } cases[] = {
        {"push button", BS_PUSHBUTTON, true},
        {"group box", BS_GROUPBOX, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND button = Create(c.style);
        CKTKSkinObject* object = ObjectOf(button);
        ASSERT_NE(object, nullptr);
        ::SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        {
            // Placed after the move, so it watches just the leave. Its scope ends before the
            // button is printed.
            skin_test::OwnProcedureSpy spy(object);
            ::SendMessageW(button, WM_MOUSELEAVE, 0, 0);
            EXPECT_EQ(spy.Saw(WM_MOUSELEAVE), c.reachesOwnProcedure);
        }
        if (c.style == BS_PUSHBUTTON) {
            Canvas canvas(kWidth, kHeight);
            Print(button, canvas);
            // Index 0 is the normal border. A button that had missed the leave would still show
            // index 1, the hot one.
            EXPECT_EQ(canvas.At(1, 1), kPushBorder[0]);
        }
        ::DestroyWindow(button);
    }
}

TEST_F(SkinButton, ACheckedPushLikeCheckBoxLooksPressed)
{
    // Although it is a check box by type, it must use the push button cells, and its checked state
    // must select the pressed one, index 2.
    HWND button = Create(BS_AUTOCHECKBOX | BS_PUSHLIKE);
    ::SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    Canvas canvas(kWidth, kHeight);
    Print(button, canvas);
    EXPECT_EQ(canvas.At(1, 1), kPushBorder[2]);
    EXPECT_EQ(canvas.At(4, 4), kPushFace[2]);
}

TEST_F(SkinButton, AGroupBoxCutsItsFrameLineWithTheParentsBrushBehindACaptionOnly)
{
    g_parentBrush = ::CreateSolidBrush(kParentBrush);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &BrushParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestBrushParent";
    ::RegisterClassW(&wc);
    HWND parent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    // With a caption the line is interrupted and the parent's brush fills the gap. With an empty
    // one there is no gap, so the line runs through and the brush must not appear at all.
    for (LPCWSTR caption : {L"Group", L""}) {
        SCOPED_TRACE(caption);
        HWND box = Create(BS_GROUPBOX, caption, parent, 60);
        Canvas canvas(kWidth, 60);
        Print(box, canvas);
        // Column 8 lies in the gap before the caption text, not under it.
        bool line = false;
        bool brush = false;
        // The height of the line depends on the caption's font, so the column is searched over the
        // top 20 rows instead of being read at one fixed row.
        for (int y = 0; y < 20; y++) {
            line |= canvas.At(8, y) == kGroupLine;
            brush |= canvas.At(8, y) == kParentBrush;
        }
        const bool hasCaption = caption[0] != 0;
        EXPECT_EQ(line, !hasCaption);
        EXPECT_EQ(brush, hasCaption);
        // Elsewhere the frame line stays.
        bool lineFarRight = false;
        // Column 70 lies beyond the short caption, so the line must be there in both cases.
        // Without this check a box that drew no line at all would pass for the captioned case.
        for (int y = 0; y < 20; y++)
            lineFarRight |= canvas.At(kWidth - 10, y) == kGroupLine;
        EXPECT_TRUE(lineFarRight);
        ::DestroyWindow(box);
    }
    ::DestroyWindow(parent);
    ::DeleteObject(g_parentBrush);
}

TEST_F(SkinButton, TheFocusRectangleIsDrawnOnlyWithoutHiddenFocus)
{
    ::ShowWindow(m_parent->hwnd(), SW_SHOWNOACTIVATE);
    HWND button = Create(BS_PUSHBUTTON);
    ::SetFocus(button);
    ASSERT_EQ(::GetFocus(), button);
    // Replaces the procedure only after the focus has been set, and keeps the previous one for
    // forwarding. It is put back at the end, so the button does not depend on the test's globals
    // while it is torn down.
    g_savedButtonProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UIStateProc)));
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        g_uiState = hidden ? UISF_HIDEFOCUS : 0;
        Canvas canvas(kWidth, kHeight);
        Print(button, canvas);
        // Counts pixels on row 3 that differ from the normal face, over columns 4 to 75. A focus
        // rectangle is dotted, so not all 72 change, and more than 10 is taken as proof that it
        // was drawn.
        int changed = 0;
        for (int x = 4; x < kWidth - 4; x++)
            changed += canvas.At(x, 3) != kPushFace[0];
        if (hidden)
            EXPECT_EQ(changed, 0);
        else
            EXPECT_GT(changed, 10);
    }
    ::SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_savedButtonProc));
}

TEST_F(SkinButton, TheProgramsOwnerDrawnButtonKeepsItsOwnPixels)
{
    // Printed through the skinned button and drawn straight by the button
    // itself, in the same colours: the skin adds nothing.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"SkinTestPlainWindow", L"Parent", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200,
                                nullptr, nullptr));
    CButtonST button;
    ASSERT_TRUE(button.Create(L"Button", L"Owner", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 10 + kWidth, 10 + kHeight),
                              &parent, 7));
    ASSERT_NE(ObjectOf(button.m_hWnd), nullptr);
    Canvas printed(kWidth, kHeight);
    Print(button.m_hWnd, printed);
    Canvas drawn(kWidth, kHeight);
    // Describes the same button at the same size, drawn whole. The item state stays 0, neither
    // pressed nor focused, to match the button as it was printed.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 7;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = drawn.Handle();
    dis.rcItem = CRect(0, 0, kWidth, kHeight);
    button.DrawItem(&dis);
    // All 2000 pixels are compared, so even a single one added by the skin is noticed.
    int differing = 0;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++)
            differing += printed.At(x, y) != drawn.At(x, y);
    }
    EXPECT_EQ(differing, 0);
    // Equal canvases alone would not show whose pixels they are, so the border and face are also
    // checked against the skin's normal push button.
    EXPECT_NE(printed.At(1, 1), kPushBorder[0]);
    EXPECT_NE(printed.At(4, 4), kPushFace[0]);
    // Destroying the parent takes the button's window with it while both C++ objects still exist.
    parent.DestroyWindow();
}

} // namespace
