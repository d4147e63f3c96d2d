// The tool-bar skin object on real tool bars, alone and inside a common
// file dialog: the custom-draw answers it honours, the state each button
// shows, the generated disabled look, separators and drop-down arrows.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "canvas.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinObjectToolBar.h"

namespace {

using skin_test::HookedSkinTest;

// The colours that painted pixels are compared with. They all differ from one another, so that
// counting one of them never picks up another; kImage is the colour of the test's own button
// picture.
const COLORREF kFace = RGB(196, 213, 233);
const COLORREF kHotFace = RGB(225, 235, 252);
const COLORREF kCheckedFace = RGB(180, 200, 245);
const COLORREF kCheckedBorder = RGB(100, 140, 210);
const COLORREF kSeparator = RGB(197, 194, 184);
const COLORREF kShadow = RGB(146, 171, 202);
const COLORREF kHighlight = RGB(255, 255, 255);
const COLORREF kText = RGB(0, 0, 0);
const COLORREF kImage = RGB(220, 30, 30);

// The buttons of the test bar, by index.
enum { kPlain, kChecked, kDisabled, kSeparatorItem, kDropDown, kButtonCount };

// What the bar's parent answers to the bar's first custom-draw stage.
LRESULT g_prepaintAnswer = CDRF_DODEFAULT;

// Stands in for an application that takes part in custom draw. Just the first stage gets the
// answer set by the test; later stages and other notifications go to the default procedure.
LRESULT CALLBACK CustomDrawParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        // Each notification begins with an NMHDR, so the code can be read through this pointer
        // before the kind is known; the draw stage is read only after the code has matched.
        auto nmcd = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
        if (nmcd->hdr.code == NM_CUSTOMDRAW && nmcd->dwDrawStage == CDDS_PREPAINT)
            return g_prepaintAnswer;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// A 16 x 16 image: a 10 x 10 square at (3, 3) on a masked background.
HIMAGELIST CreateSquareImages()
{
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap comes from the screen's context because a new memory context would give a
    // monochrome one.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    CDC* cdc = CDC::FromHandle(dc);
    // Magenta serves as the transparent key: ImageList_AddMasked below turns these pixels into
    // mask, which leaves the square at columns and rows 3 to 12.
    cdc->FillSolidRect(0, 0, 16, 16, RGB(255, 0, 255));
    cdc->FillSolidRect(3, 3, 10, 10, kImage);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The image list copies the picture, so the bitmap can go at once. It had to be selected out
    // of its context first, as a bitmap still selected there cannot be used freely.
    ImageList_AddMasked(images, bitmap, RGB(255, 0, 255));
    ::DeleteObject(bitmap);
    // The caller owns the list; the fixture destroys it in TearDown.
    return images;
}

// Gives each test a parent that answers custom draw and a picture list. Tests make a bar with
// CreateBar, paint it off screen with Paint and examine the pixels with ItemRect and Count, which
// share the bar's client coordinates.
class SkinToolBar : public HookedSkinTest {
protected:
    void SetUp() override
    {
        HookedSkinTest::SetUp();
        ::InitCommonControls();
        // The answer is a global that a test may have changed, so each test starts again from the
        // default.
        g_prepaintAnswer = CDRF_DODEFAULT;
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CustomDrawParentProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        // When several tests run in one process, the later registrations fail because the class
        // exists already, and the first one goes on serving.
        wc.lpszClassName = L"SkinTestToolBarParent";
        ::RegisterClassW(&wc);
        // The parent is never shown, so the tests don't depend on the screen: painting is asked
        // for with a context of their own.
        parent_ = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, nullptr,
                                    nullptr, wc.hInstance, nullptr);
        images_ = CreateSquareImages();
    }
    void TearDown() override
    {
        ::DestroyWindow(parent_);
        // The bars use this list without owning it, so it is destroyed here, after the parent has
        // taken its bars with it.
        ImageList_Destroy(images_);
        HookedSkinTest::TearDown();
    }

    // Makes a bar with the five buttons of the enum, in that order. The two CCS flags keep it at
    // 300 x 200 instead of letting it fit itself to the parent. The size of TBBUTTON has to be
    // told before any button is added.
    HWND CreateBar(DWORD style, int separatorWidth = 8)
    {
        HWND bar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                     WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NOPARENTALIGN | CCS_NORESIZE | style, 0,
                                     0, 300, 200, parent_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        ::SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
        // Command ids are 100 plus the index, except for the separator, which has 0. For a
        // separator the first field is its width, not a picture number. The disabled button is the
        // one whose state lacks TBSTATE_ENABLED.
        TBBUTTON buttons[kButtonCount] = {
            {0, 100, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
            {0, 101, TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_CHECK, {}, 0, 0},
            {0, 102, 0, BTNS_BUTTON, {}, 0, 0},
            {separatorWidth, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0},
            {0, 104, TBSTATE_ENABLED, BTNS_WHOLEDROPDOWN, {}, 0, 0},
        };
        ::SendMessageW(bar, TB_ADDBUTTONSW, kButtonCount, reinterpret_cast<LPARAM>(buttons));
        ::SendMessageW(bar, TB_AUTOSIZE, 0, 0);
        return bar;
    }

    // Takes the button's index, not its command id. The result is in the bar's client coordinates,
    // which are also those of the canvas from Paint.
    static CRect ItemRect(HWND bar, int index)
    {
        CRect rc;
        ::SendMessageW(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }

    // The bar painted into a canvas of its client size.
    static std::unique_ptr<Canvas> Paint(HWND bar)
    {
        // The canvas is exactly as large as the client area, so a client coordinate can be used as
        // a canvas coordinate without any shift.
        CRect client;
        ::GetClientRect(bar, &client);
        auto canvas = std::make_unique<Canvas>(client.Width(), client.Height());
        ::SendMessageW(bar, WM_PAINT, reinterpret_cast<WPARAM>(canvas->Handle()), 0);
        return canvas;
    }

    // Right and bottom edges are left out, as in Windows rectangles, and an empty rectangle gives
    // 0. Callers clip to the client area where a rectangle might reach past the canvas.
    static int Count(const Canvas& canvas, const CRect& rc, COLORREF color)
    {
        int count = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                count += canvas.At(x, y) == color;
        return count;
    }

    HWND parent_ = nullptr;
    HIMAGELIST images_ = nullptr;
};

// The tool-tip record sizes the bar's tips window was handed.
std::vector<UINT> g_tipRecordSizes;
// The tips window's own procedure, kept while RecordingTipsProc stands in its place.
WNDPROC g_tipsProc = nullptr;

// Notes the record size and then passes the message on, so that the tips window still moves its
// tool and the test can read the new rectangle back.
LRESULT CALLBACK RecordingTipsProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TTM_NEWTOOLRECTW)
        g_tipRecordSizes.push_back(reinterpret_cast<const TTTOOLINFOW*>(lParam)->cbSize);
    return ::CallWindowProcW(g_tipsProc, hWnd, message, wParam, lParam);
}

// Each paint moves every button's tip to the button, with the whole
// record's size.
TEST_F(SkinToolBar, APaintMovesTheTipsToTheButtonsWithTheWholeRecord)
{
    HWND bar = CreateBar(TBSTYLE_TOOLTIPS);
    auto tips = reinterpret_cast<HWND>(::SendMessageW(bar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    // Building the bar may already have sent such messages; only those of the one paint below are
    // to be counted.
    g_tipRecordSizes.clear();
    g_tipsProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(tips, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingTipsProc)));
    // The picture is thrown away: what matters is the messages the paint sends to the tips window.
    Paint(bar);
    ::SetWindowLongPtrW(tips, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_tipsProc));

    // Every button but the separator.
    ASSERT_EQ(g_tipRecordSizes.size(), static_cast<size_t>(kButtonCount - 1));
    for (const UINT nSize : g_tipRecordSizes)
        EXPECT_EQ(nSize, sizeof(TTTOOLINFOW));
    // A tool is found by its window together with its id; here the id is the command of the
    // drop-down button, 104.
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = bar;
    info.uId = 104;
    ASSERT_TRUE(::SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(CRect(info.rect), ItemRect(bar, kDropDown));
}

TEST_F(SkinToolBar, SkippingTheDefaultLeavesOnlyTheFace)
{
    HWND bar = CreateBar(0);
    ASSERT_NE(dynamic_cast<CKTKSkinObjectToolBar*>(ObjectOf(bar)), nullptr);
    CRect client;
    ::GetClientRect(bar, &client);
    // The ordinary paint comes first to show that pictures do appear, so that their absence in the
    // second paint has a cause.
    auto drawn = Paint(bar);
    EXPECT_GT(Count(*drawn, client, kImage), 0);

    g_prepaintAnswer = CDRF_SKIPDEFAULT;
    auto skipped = Paint(bar);
    // All pixels of the client area must be face colour, which rules out pictures, borders,
    // separators and arrows at once.
    EXPECT_EQ(Count(*skipped, client, kFace), client.Width() * client.Height());
}

TEST_F(SkinToolBar, EachButtonShowsItsStateAndACheckedHotButtonShowsChecked)
{
    HWND bar = CreateBar(0);
    // A hot index of -1 means that no button is hot. The last row sets both states on one button
    // and expects the checked face, not the hot one.
    const struct {
        const char* name;
        int hot;
        int index;
        COLORREF face;
    } cases[] = {
        {"plain", -1, kPlain, kFace},
        {"hot", kPlain, kPlain, kHotFace},
        {"checked", -1, kChecked, kCheckedFace},
        {"checked and hot", kChecked, kChecked, kCheckedFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SendMessageW(bar, TB_SETHOTITEM, c.hot, 0);
        // A bar can turn down a hot item, so it is read back; otherwise a refusal would look like
        // a painting error.
        ASSERT_EQ(static_cast<int>(::SendMessageW(bar, TB_GETHOTITEM, 0, 0)), c.hot);
        auto canvas = Paint(bar);
        const CRect rc = ItemRect(bar, c.index);
        // One pixel in from the corner lies inside the border and still outside the picture, so it
        // shows the bare face. The corner itself belongs to the border, which is checked for the
        // checked button.
        EXPECT_EQ(canvas->At(rc.left + 1, rc.top + 1), c.face);
        if (c.index == kChecked) {
            EXPECT_EQ(canvas->At(rc.left, rc.top), kCheckedBorder);
        }
    }
}

TEST_F(SkinToolBar, ADisabledButtonWithoutADisabledListIsEmbossed)
{
    HWND bar = CreateBar(0);
    auto canvas = Paint(bar);
    const CRect rc = ItemRect(bar, kDisabled);
    // The square in the shadow colour, its copy one pixel down and right
    // in the highlight colour showing along two edges.
    EXPECT_EQ(Count(*canvas, rc, kImage), 0);
    // The whole 10 x 10 square shows in shadow colour. The copy behind it, moved by one pixel, is
    // covered where the two overlap, 9 x 9 pixels, so 100 - 81 = 19 remain visible.
    EXPECT_EQ(Count(*canvas, rc, kShadow), 100);
    EXPECT_EQ(Count(*canvas, rc, kHighlight), 19);
}

// Images with an alpha channel are greyed by the image list where the
// common controls can (version 6), embossed like the others elsewhere.
TEST_F(SkinToolBar, ADisabledButtonWithAlphaImagesIsGreyedWhereTheCommonControlsCan)
{
    // No mask is asked for: transparency is to come from the alpha channel alone.
    HIMAGELIST alphaImages = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    // A negative height puts the top row first in memory, so the pixel at (x, y) is found at y *
    // 16 + x.
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto pixels = static_cast<DWORD*>(bits);
    // The same square as in CreateSquareImages: opaque pixels of red 220, green 30, blue 30, which
    // is kImage, in columns and rows 3 to 12, and fully transparent ones around it.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            pixels[y * 16 + x] = (x >= 3 && x < 13 && y >= 3 && y < 13) ? 0xFFDC1E1E : 0;
    ImageList_Add(alphaImages, bitmap, nullptr);
    ::DeleteObject(bitmap);

    HWND bar = CreateBar(0);
    ::SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(alphaImages));
    auto* object = dynamic_cast<CKTKSkinObjectToolBar*>(ObjectOf(bar));
    ASSERT_NE(object, nullptr);
    // The major version sits in the high word, so MAKELONG(0, 6) is version 6.0 and compares
    // correctly with any other version as a plain number.
    const bool greyed = manager->GetComCtlVersion() >= MAKELONG(0, 6);
    EXPECT_EQ(object->IsAlphaImageList(alphaImages) != FALSE, greyed);
    auto canvas = Paint(bar);
    const CRect rc = ItemRect(bar, kDisabled);
    EXPECT_EQ(Count(*canvas, rc, kImage), 0);
    int grey = 0;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++) {
            const COLORREF c = canvas->At(x, y);
            // White and black have three equal parts as well, so they are left out of the count.
            // The face and shadow colours are bluish and never pass as grey.
            grey += GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && c != kHighlight && c != kText;
        }
    if (greyed)
        EXPECT_EQ(grey, 100);
    else
        EXPECT_EQ(Count(*canvas, rc, kShadow), 100);
    ::DestroyWindow(bar);
    // This list is the test's own and not the fixture's, so it is destroyed here, once the bar
    // that draws from it is gone.
    ImageList_Destroy(alphaImages);
}

// The separator part is drawn over the item in horizontal and vertical
// bars alike: the skin's picture keeps its three-pixel margins all round
// and stretches its middle into a line along the item's long side, upright
// in a horizontal bar, across a vertical one. An item too narrow for the
// margins still shows one pixel of line on its centre. Nothing is drawn
// outside the item.
TEST_F(SkinToolBar, TheSeparatorLineRunsAlongTheItemInHorizontalAndVerticalBars)
{
    constexpr int kMargin = 3;
    const struct {
        const char* name;
        DWORD style;
        int separatorWidth;
        // What is left of the item's width after two margins of three, but at least one: 8 gives
        // 2, 20 gives 14, while 6 and 3 both give 1.
        int lineThickness;
    } cases[] = {
        {"horizontal", 0, 8, 2},
        {"horizontal, one pixel for the line", 0, 7, 1},
        {"horizontal, no wider than the margins", 0, 6, 1},
        {"horizontal, three pixels", 0, 3, 1},
        {"horizontal, wide", 0, 20, 14},
        {"vertical", CCS_VERT, 8, 2},
        {"vertical, four pixels", CCS_VERT, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.style & CCS_VERT;
        HWND bar = CreateBar(c.style, c.separatorWidth);
        const CRect rc = ItemRect(bar, kSeparatorItem);
        // A vertical bar's separator lies across the bar, as thick as asked.
        ASSERT_EQ(vertical ? rc.Height() : rc.Width(), c.separatorWidth) << rc.left << "," << rc.top << " "
                                                                          << rc.Width() << "x" << rc.Height();
        // The item's long side, along which the line runs: the height in a horizontal bar, the
        // width in a vertical one. It must exceed both margins together, or the count expected
        // along the line would not be above zero.
        const int length = vertical ? rc.Width() : rc.Height();
        ASSERT_GT(length, 2 * kMargin);
        auto canvas = Paint(bar);
        const CPoint centre(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
        EXPECT_EQ(canvas->At(centre.x, centre.y), kSeparator);
        // Two strips one pixel wide cross at the centre. Counting line colour in them gives the
        // line's length in one direction and its thickness in the other.
        const CRect along = vertical ? CRect(rc.left, centre.y, rc.right, centre.y + 1)
                                     : CRect(centre.x, rc.top, centre.x + 1, rc.bottom);
        const CRect across = vertical ? CRect(centre.x, rc.top, centre.x + 1, rc.bottom)
                                      : CRect(rc.left, centre.y, rc.right, centre.y + 1);
        EXPECT_EQ(Count(*canvas, along, kSeparator), length - 2 * kMargin);
        EXPECT_EQ(Count(*canvas, across, kSeparator), c.lineThickness);
        CRect client;
        ::GetClientRect(bar, &client);
        CRect around(rc);
        // The item grown by four pixels on each side, then cut to the client area so that no pixel
        // outside the canvas is read. If both counts agree, the added rim holds no line colour.
        around.InflateRect(4, 4);
        around.IntersectRect(around, client);
        EXPECT_EQ(Count(*canvas, around, kSeparator), Count(*canvas, rc, kSeparator));
        ::DestroyWindow(bar);
    }
}

TEST_F(SkinToolBar, APressedDropDownButtonMovesItsArrowOnePixelRightAndDown)
{
    HWND bar = CreateBar(0);
    const CRect rc = ItemRect(bar, kDropDown);
    // The bounding box of the arrow's pixels at the button's right end.
    const auto arrow = [&](const Canvas& canvas) {
        // Starts inside out, so the first arrow pixel sets all four edges. If none is found, left
        // stays greater than right, and the ASSERT_LT below fails instead of comparing two empty
        // boxes.
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.right - 10; x < rc.right; x++)
                if (canvas.At(x, y) == kText) {
                    box.left = std::min<int>(box.left, x);
                    box.top = std::min<int>(box.top, y);
                    // Right and bottom lie one past the last pixel: an arrow covering columns 50
                    // to 54 gives left 50 and right 55.
                    box.right = std::max<int>(box.right, x + 1);
                    box.bottom = std::max<int>(box.bottom, y + 1);
                }
        return box;
    };
    const CRect normal = arrow(*Paint(bar));
    ASSERT_LT(normal.left, normal.right);
    ::SendMessageW(bar, TB_PRESSBUTTON, 104, TRUE);
    const CRect pressed = arrow(*Paint(bar));
    // All four edges move by one, so the arrow has to keep its size as well as shift.
    EXPECT_EQ(pressed, CRect(normal.left + 1, normal.top + 1, normal.right + 1, normal.bottom + 1));
}

// A button's text of any length is drawn, cut where it does not fit.
TEST_F(SkinToolBar, AButtonTextOfAnyLengthIsDrawn)
{
    // The lengths run from a short text, over two on either side of a 256-character step, to one
    // far wider than the 300-pixel bar.
    for (size_t length : {10u, 255u, 256u, 1000u}) {
        SCOPED_TRACE(length);
        HWND bar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                     WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NOPARENTALIGN |
                                         CCS_NORESIZE,
                                     0, 0, 300, 40, parent_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        // The button record below carries a bare pointer to these characters, so the string has to
        // be alive while the button is added.
        const std::wstring text(length, L'W');
        // I_IMAGENONE leaves the button without a picture, which would otherwise also count as
        // pixels differing from the face.
        TBBUTTON button = {I_IMAGENONE, 100, TBSTATE_ENABLED, BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT, {}, 0,
                           reinterpret_cast<INT_PTR>(text.c_str())};
        ::SendMessageW(bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
        ::SendMessageW(bar, TB_AUTOSIZE, 0, 0);
        auto canvas = Paint(bar);
        CRect rc = ItemRect(bar, 0);
        CRect client;
        ::GetClientRect(bar, &client);
        // A long text can make the button wider than the bar, so the area is cut to what the
        // canvas holds before both sides of the comparison use it.
        rc.IntersectRect(rc, client);
        // The normal button shows the bar's face: what differs is text.
        EXPECT_LT(Count(*canvas, rc, kFace), rc.Width() * rc.Height());
        ::DestroyWindow(bar);
    }
}

// The file dialog's own tool bar: once the dialog is up its hot button shows
// the skin's hot face.
struct FileDialogProbe {
    bool skinned = false;
    COLORREF hotFace = 0;
};
FileDialogProbe g_fileDialogProbe;

// Stops the enumeration at the first tool bar and stores its handle through lParam; the caller's
// null stays when there is none.
BOOL CALLBACK FindToolBar(HWND hWnd, LPARAM lParam)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    if (::lstrcmpW(name, TOOLBARCLASSNAMEW) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

UINT_PTR CALLBACK FileDialogHook(HWND hDlg, UINT message, WPARAM, LPARAM lParam)
{
    // CDN_INITDONE arrives when the dialog has finished arranging its controls, so the tool bar
    // exists by then. Any other message is left to the dialog by returning 0.
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != CDN_INITDONE)
        return 0;
    // With OFN_EXPLORER the hook is given a child dialog; the file dialog that holds the tool bar
    // is its parent.
    HWND dialog = ::GetParent(hDlg);
    HWND bar = nullptr;
    ::EnumChildWindows(dialog, &FindToolBar, reinterpret_cast<LPARAM>(&bar));
    if (bar) {
        g_fileDialogProbe.skinned =
            dynamic_cast<CKTKSkinObjectToolBar*>(KTKGetSkinManager()->FindSkinObject(bar)) != nullptr;
        ::SendMessageW(bar, TB_SETHOTITEM, 0, 0);
        CRect rc;
        ::SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
        CRect client;
        ::GetClientRect(bar, &client);
        // The same off-screen painting as in the fixture's Paint, done by hand because a free
        // function has no access to that protected member.
        Canvas canvas(client.Width(), client.Height());
        ::SendMessageW(bar, WM_PAINT, reinterpret_cast<WPARAM>(canvas.Handle()), 0);
        g_fileDialogProbe.hotFace = canvas.At(rc.left + 1, rc.top + 1);
    }
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    // The cancel command was posted, not sent, so the dialog closes only after this notification
    // has been dealt with.
    return 0;
}

TEST_F(SkinToolBar, TheToolBarOfAFileDialogIsSkinned)
{
    // Clears what an earlier run in the same process may have left, so that the results below can
    // only come from this dialog.
    g_fileDialogProbe = {};
    // An empty name to begin with; the buffer has to outlive the dialog call, as the dialog reads
    // and writes it.
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = parent_;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK;
    ofn.lpfnHook = &FileDialogHook;
    // A dialog that does not close by itself is closed after a while.
    const UINT_PTR closer = ::SetTimer(nullptr, 0, 15000, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND dialog = ::FindWindowW(L"#32770", nullptr))
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ::GetOpenFileNameW(&ofn);
    ::KillTimer(nullptr, closer);
    // The dialog is cancelled on purpose, so its return value says nothing; the probe alone
    // decides.
    EXPECT_TRUE(g_fileDialogProbe.skinned);
    EXPECT_EQ(g_fileDialogProbe.hotFace, kHotFace);
}

} // namespace
