// Header and tab controls under the skin: header cells normal, hot and
// pressed, the sort arrow, the empty area, the pressed text offset and a
// list control's own row colours; tabs with their edge parts, the larger
// selected tab drawn last, other alignments, the pane, owner-drawn tabs,
// and the page brush of property pages.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "UiTestSupport.h"
#include "canvas.h"
#include "skin_hook_support.h"
#include "toolkit/foundation/ListCtrl.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinObjectHeader.h"
#include "toolkit/skin/SkinObjectTab.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

// NormalBlue HEADER colours.
const COLORREF kHeaderBorder = RGB(214, 210, 194);
// Indexed by the Action enum of the first header test: 0 normal, 1 hot, 2 pressed. The order of
// both must stay the same.
const COLORREF kHeaderFill[] = {RGB(235, 234, 219), RGB(250, 248, 243), RGB(222, 223, 216)};
// The same colour as kHeaderFill[0]. A probe past the last item therefore tells the empty area
// from a cell only where a cell would show its border, as in row 0 or in the last row.
const COLORREF kHeaderEmpty = RGB(235, 234, 219);
// NormalBlue TAB colours: the middle, left-edge and right-edge items.
const COLORREF kTabBorder = RGB(145, 167, 180);
// The fills of the middle, left-edge and right-edge parts lie one step apart in each channel (236,
// 237 and 235 in red), so an exact comparison tells which part was drawn. A comparison with a
// tolerance would lose that.
const COLORREF kTabFill = RGB(236, 233, 216);
const COLORREF kTabHot = RGB(255, 255, 255);
const COLORREF kTabSelected = RGB(252, 252, 254);
const COLORREF kLeftEdgeFill = RGB(237, 234, 217);
// Differs from kTabSelected only in blue, 253 against 254, and that single step is what identifies
// the left-edge part.
const COLORREF kLeftEdgeSelected = RGB(252, 252, 253);
const COLORREF kRightEdgeFill = RGB(235, 232, 215);
const COLORREF kPaneBorder = RGB(145, 155, 156);
// Equal to kTabSelected, so a probe for the pane must lie clear of the selected tab.
const COLORREF kPaneFill = RGB(252, 252, 254);

// Two items of 80 pixels end at x = 160 and leave 140 pixels of empty area to probe.
constexpr int kHeaderWidth = 300;
constexpr int kHeaderHeight = 24;
constexpr int kItemWidth = 80;

// A window procedure has no access to the fixture, so the count is a global. The test sets it to
// zero just before the paint it counts.
int g_drawItems = 0;
const COLORREF kOwnerMark = RGB(10, 200, 30);

// Counts the tabs it is asked to draw and marks a corner of each.
LRESULT CALLBACK OwnerDrawParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (dis->CtlType == ODT_TAB) {
            ++g_drawItems;
            // A square of three pixels, from right - 6 to right - 4 because FillRect leaves out
            // the right and bottom edges. The test probes its centre at right - 5, bottom - 5.
            RECT mark = {dis->rcItem.right - 6, dis->rcItem.bottom - 6, dis->rcItem.right - 3, dis->rcItem.bottom - 3};
            HBRUSH brush = ::CreateSolidBrush(kOwnerMark);
            ::FillRect(dis->hDC, &mark, brush);
            ::DeleteObject(brush);
        }
        // TRUE tells the sender that the message was handled; it is returned for other control
        // types too, which are left undrawn.
        return TRUE;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Fixture that creates the controls after the skin is active, lets them paint into a memory canvas
// and compares single pixels with the colours above.
class SkinHeaderTab : public HookedSkinTest {
protected:
    void SetUp() override
    {
        // Must come first: only windows created once the hooks and automatic skinning are on get a
        // skin object.
        HookedSkinTest::SetUp();
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&icc);
        // Also registers the plain window class, which the list test below uses by name.
        m_parent = std::make_unique<PlainWindow>(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 400, 300);
    }

    // Creates a header with one item for each format, side by side: item i covers x from 80 * i to
    // 80 * i + 79. An empty list gives a header without items.
    HWND CreateHeader(std::initializer_list<int> formats)
    {
        HWND header = ::CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 0, 0, kHeaderWidth,
                                        kHeaderHeight, m_parent->hwnd(), nullptr, ::GetModuleHandleW(nullptr),
                                        nullptr);
        int index = 0;
        for (int format : formats) {
            HDITEMW item = {};
            item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
            item.cxy = kItemWidth;
            item.fmt = format | HDF_STRING;
            // The empty text keeps letters away from the probed pixels; a test that needs text
            // sets it with SetText.
            item.pszText = const_cast<LPWSTR>(L"");
            ::SendMessageW(header, HDM_INSERTITEMW, index++, reinterpret_cast<LPARAM>(&item));
        }
        return header;
    }

    static void SetText(HWND header, int index, LPCWSTR text)
    {
        HDITEMW item = {};
        // Only the text is marked as valid, so the item's width and format stay as they were.
        item.mask = HDI_TEXT;
        item.pszText = const_cast<LPWSTR>(text);
        ::SendMessageW(header, HDM_SETITEMW, index, reinterpret_cast<LPARAM>(&item));
    }

    // Creates a tab control of 300 by 150, the size of the canvases used below. The count may be
    // at most 4, the number of texts; a null parent means the fixture's window. The first tab
    // inserted starts out selected.
    HWND CreateTab(DWORD style, int count, HWND parent = nullptr)
    {
        HWND tab = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 10, 10,
                                     300, 150, parent ? parent : m_parent->hwnd(), nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
        const LPCWSTR texts[] = {L"One", L"Two", L"Three", L"Four"};
        for (int i = 0; i < count; i++) {
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPWSTR>(texts[i]);
            ::SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
        return tab;
    }

    // The rectangle as the control reports it, in client coordinates. The selected tab is drawn
    // larger than this, which the probes around it have to allow for.
    static CRect TabRect(HWND tab, int index)
    {
        CRect rc;
        ::SendMessageW(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }

    // The whole client area as the control paints it: background, then tabs.
    static void PaintInto(HWND hWnd, Canvas& canvas)
    {
        ::SendMessageW(hWnd, WM_PAINT, reinterpret_cast<WPARAM>(canvas.Handle()), 0);
    }

    // WM_PRINTCLIENT brings its own device context, so the drawing needs no invalid region and
    // does not depend on what is visible on the screen.
    static void PrintInto(HWND hWnd, Canvas& canvas)
    {
        ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    }

    // The top-left of the pixels of a rectangle that differ from a colour.
    static CPoint FirstDiffering(const Canvas& canvas, const CRect& area, COLORREF background)
    {
        // Starting at the exclusive corner makes the result equal to (right, bottom) when no pixel
        // differs, which a caller can check for.
        CPoint first(area.right, area.bottom);
        for (int y = area.top; y < area.bottom; y++) {
            for (int x = area.left; x < area.right; x++) {
                if (canvas.At(x, y) != background) {
                    // The two minimums are taken independently, so the result is the corner of the
                    // bounding box and need not be a differing pixel itself: (5, 9) and (8, 3)
                    // give (5, 3).
                    first.x = std::min<int>(first.x, x);
                    first.y = std::min<int>(first.y, y);
                }
            }
        }
        return first;
    }

    // Outlives TearDown, as gtest deletes the fixture afterwards: the skin is detached first and
    // the window destroyed later.
    std::unique_ptr<PlainWindow> m_parent;
};

// --- Header ------------------------------------------------------------------------

TEST_F(SkinHeaderTab, HeaderCellsShowTheirStateAndTheEmptyAreaThePartBackground)
{
    // The values are used as indexes into kHeaderFill.
    enum Action { kNone, kHover, kPress };
    // Each action gets a new header, so no hover or press is carried over from the one before.
    for (Action action : {kNone, kHover, kPress}) {
        SCOPED_TRACE(action);
        HWND header = CreateHeader({HDF_LEFT, HDF_LEFT});
        ASSERT_NE(dynamic_cast<CKTKSkinObjectHeader*>(ObjectOf(header)), nullptr);
        // The point lies in the first item. A press is preceded by the move as well, as it would
        // be with a real mouse.
        if (action != kNone)
            ::SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
        if (action == kPress)
            ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        Canvas canvas(kHeaderWidth, kHeaderHeight);
        PrintInto(header, canvas);
        EXPECT_EQ(canvas.At(0, 0), kHeaderBorder);
        // Column 79 is the last one of the first item and carries its right border.
        EXPECT_EQ(canvas.At(kItemWidth - 1, kHeaderHeight / 2), kHeaderBorder);
        EXPECT_EQ(canvas.At(3, 3), kHeaderFill[action]);
        // The second item has to stay normal while the first is hot or pressed.
        EXPECT_EQ(canvas.At(kItemWidth + 3, 3), kHeaderFill[0]);
        // Past the last item: the class background, no border.
        EXPECT_EQ(canvas.At(2 * kItemWidth + 10, 0), kHeaderEmpty);
        EXPECT_EQ(canvas.At(kHeaderWidth - 1, kHeaderHeight - 1), kHeaderEmpty);
        // Ends the press before the window goes away, so that the header is not destroyed while it
        // tracks the mouse.
        if (action == kPress)
            ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        ::ReleaseCapture();
        ::DestroyWindow(header);
    }

    // Without items the whole control counts as empty area, including the corner that showed a
    // border above.
    HWND empty = CreateHeader({});
    Canvas canvas(kHeaderWidth, kHeaderHeight);
    PrintInto(empty, canvas);
    EXPECT_EQ(canvas.At(0, 0), kHeaderEmpty);
    EXPECT_EQ(canvas.At(kHeaderWidth / 2, kHeaderHeight / 2), kHeaderEmpty);
    ::DestroyWindow(empty);
}

TEST_F(SkinHeaderTab, TheSortArrowIsAShadowTriangleUnlessTheItemHasAnImage)
{
    const struct {
        int format;
        // With m = 11 the upward arrow is probed at row 12 and the downward one at row 10, both
        // inside the triangle. The opposite probe, three rows off, falls on rows 8 and 14 and must
        // miss it.
        int inside; // row offset from the middle that the triangle covers
        bool arrow;
    } cases[] = {
        {HDF_SORTUP, 1, true},
        {HDF_SORTDOWN, -1, true},
        {HDF_SORTUP | HDF_IMAGE, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        HWND header = CreateHeader({HDF_LEFT | c.format});
        CKTKSkinObject* object = ObjectOf(header);
        // The column depends on the skin's edge width; an edge of 2 would give x = 21.
        const int x = 6 * object->GetMetrics()->m_cxEdge + 9;
        const int m = (kHeaderHeight - 2) / 2;
        Canvas canvas(kHeaderWidth, kHeaderHeight);
        PrintInto(header, canvas);
        // Comparing the match itself with c.arrow lets one line check both that the arrow is there
        // and, for the item with an image, that it is missing.
        EXPECT_EQ(canvas.At(x, m + c.inside) == object->GetColor(COLOR_BTNSHADOW), c.arrow);
        EXPECT_EQ(canvas.At(x, m - 3 * c.inside), kHeaderFill[0]);
        ::DestroyWindow(header);
    }
}

// Paints the same item hot and then pressed, and compares where the text begins in each picture.
TEST_F(SkinHeaderTab, APressedItemsTextMovesOnePixelRightAndDown)
{
    HWND header = CreateHeader({HDF_LEFT});
    SetText(header, 0, L"WWW");
    ::SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    Canvas hot(kHeaderWidth, kHeaderHeight);
    PrintInto(header, hot);
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 10));
    Canvas pressed(kHeaderWidth, kHeaderHeight);
    PrintInto(header, pressed);
    ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(30, 10));
    ::ReleaseCapture();
    // Leaves out two pixels on each side, since border pixels would count as differing from the
    // fill and hide the position of the text.
    const CRect inside(2, 2, kItemWidth - 2, kHeaderHeight - 2);
    // Each picture is searched against its own fill, as the background changes with the state too.
    const CPoint hotText = FirstDiffering(hot, inside, kHeaderFill[1]);
    const CPoint pressedText = FirstDiffering(pressed, inside, kHeaderFill[2]);
    // Separates "no text was drawn at all" from a wrong offset, which the next line checks.
    ASSERT_LT(hotText.x, inside.right);
    EXPECT_EQ(pressedText, hotText + CPoint(1, 1));
    ::DestroyWindow(header);
}

TEST_F(SkinHeaderTab, TheToolkitListStillPaintsItsRowColours)
{
    const COLORREF rowBack = RGB(255, 255, 0);
    CWnd parent;
    // The class was registered when SetUp created m_parent; the name must match the one in
    // skin_hook_support.cpp.
    ASSERT_TRUE(parent.CreateEx(0, L"SkinTestPlainWindow", L"", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 320, 220,
                                nullptr, nullptr));
    CKTKListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 320, 220), &parent, 1001));
    for (int c = 0; c < 3; c++)
        list.InsertColumn(c, L"Col", LVCFMT_LEFT, 60, c);
    for (int r = 0; r < 3; r++)
        list.InsertItem(r, L"row");
    list.EnableUserRowColor(TRUE);
    list.SetRowColors(1, RGB(255, 0, 0), rowBack);
    // Without a skinned header inside the list the colour check below would not cover the two
    // working together.
    ASSERT_NE(dynamic_cast<CKTKSkinObjectHeader*>(ObjectOf(list.GetHeaderCtrl()->m_hWnd)), nullptr);
    const ui_test::WindowImage image = ui_test::CaptureClient(list.m_hWnd);
    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    // x = 170 lies in the third column, 120 to 179. InsertItem filled only the first column, so no
    // text can cover the probe.
    EXPECT_EQ(image.At(2 * 60 + 50, row.top + row.Height() / 2), rowBack);
    list.DestroyWindow();
    parent.DestroyWindow();
}

// --- Tabs --------------------------------------------------------------------------

TEST_F(SkinHeaderTab, TabsUseTheirEdgePartsInEveryAlignment)
{
    // Tabs at the top, bottom, left and right. TCS_RIGHT has the same value as TCS_BOTTOM and
    // means the right side only together with TCS_VERTICAL.
    const DWORD alignments[] = {0, TCS_BOTTOM, TCS_VERTICAL | TCS_MULTILINE, TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE};
    for (DWORD alignment : alignments) {
        SCOPED_TRACE(alignment);
        HWND single = CreateTab(alignment, 1);
        ASSERT_NE(dynamic_cast<CKTKSkinObjectTab*>(ObjectOf(single)), nullptr);
        Canvas one(300, 150);
        PaintInto(single, one);
        const CRect only = TabRect(single, 0);
        // A lone tab is first and last at once, and the left-edge part wins.
        EXPECT_EQ(one.At(only.left + 2, only.top + 2), kLeftEdgeSelected);
        ::DestroyWindow(single);

        HWND tab = CreateTab(alignment, 3);
        Canvas canvas(300, 150);
        PaintInto(tab, canvas);
        // Tab 0 is selected at this point, so the plain and right-edge fills are read from tabs 1
        // and 2.
        EXPECT_EQ(canvas.At(TabRect(tab, 1).left + 2, TabRect(tab, 1).top + 2), kTabFill);
        EXPECT_EQ(canvas.At(TabRect(tab, 2).left + 2, TabRect(tab, 2).top + 2), kRightEdgeFill);

        // Hovering a tab lights it; selecting the last one makes it a plain
        // item, two pixels larger and over its neighbour.
        ::SendMessageW(tab, TCM_SETCURSEL, 2, 0);
        // Read after the selection changed, because a multiline control may move its rows when
        // another tab is selected.
        const CRect first = TabRect(tab, 0);
        const CRect middle = TabRect(tab, 1);
        const CRect last = TabRect(tab, 2);
        ::SendMessageW(tab, WM_MOUSEMOVE, 0, MAKELPARAM(middle.left + 3, middle.top + 3));
        Canvas selected(300, 150);
        PaintInto(tab, selected);
        EXPECT_EQ(selected.At(middle.left + 2, middle.top + 2), kTabHot);
        EXPECT_EQ(selected.At(first.left + 2, first.top + 2), kLeftEdgeFill);
        // The last tab showed the right-edge part above; selected, it uses the plain item's colour
        // instead.
        EXPECT_EQ(selected.At(last.left + 2, last.top + 2), kTabSelected);
        // The border sits two pixels left of the reported rectangle and the fill follows at one
        // pixel. A tab drawn at its reported size, or before its neighbour, would fail here.
        EXPECT_EQ(selected.At(last.left - 2, last.top + 4), kTabBorder);
        EXPECT_EQ(selected.At(last.left - 1, last.top + 4), kTabSelected);
        ::DestroyWindow(tab);
    }
}

TEST_F(SkinHeaderTab, ThePaneBelowTheTabsIsTheSkinsPanePart)
{
    HWND tab = CreateTab(0, 2);
    Canvas canvas(300, 150);
    PaintInto(tab, canvas);
    CRect strip;
    // The height of the strip depends on the font, so the start of the pane is asked from the skin
    // object rather than assumed.
    dynamic_cast<CKTKSkinObjectTab*>(ObjectOf(tab))->GetTabsRect(&strip);
    EXPECT_EQ(canvas.At(0, strip.bottom + 20), kPaneBorder);
    // The last pixel of the control: the pane's border has to reach the far corner.
    EXPECT_EQ(canvas.At(299, 149), kPaneBorder);
    EXPECT_EQ(canvas.At(150, 100), kPaneFill);
    ::DestroyWindow(tab);
}

TEST_F(SkinHeaderTab, OwnerDrawnTabsGetTheSkinBackgroundAndTheirParentDrawsTheRest)
{
    // A class of its own is needed, because the plain window's procedure would pass WM_DRAWITEM on
    // to the default one and nothing would be counted.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &OwnerDrawParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestTabParent";
    ::RegisterClassW(&wc);
    // Created without WS_VISIBLE, so no paint for the screen adds to the count.
    HWND parent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    HWND tab = CreateTab(TCS_OWNERDRAWFIXED, 3, parent);
    g_drawItems = 0;
    Canvas canvas(300, 150);
    PrintInto(tab, canvas);
    // Every tab, and the selected one once more on top.
    EXPECT_EQ(g_drawItems, 4);
    const CRect middle = TabRect(tab, 1);
    // This corner is left alone by the parent and shows that the skin filled the tab before the
    // parent drew.
    EXPECT_EQ(canvas.At(middle.left + 2, middle.top + 2), kTabFill);
    EXPECT_EQ(canvas.At(middle.right - 5, middle.bottom - 5), kOwnerMark);
    ::DestroyWindow(parent);
}

TEST_F(SkinHeaderTab, APropertyPageWithoutAPageImageIsPaintedWithTheButtonFace)
{
    PlainWindow page(WS_POPUP, 0, 200, 150);
    auto* frame = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(page.hwnd()));
    ASSERT_NE(frame, nullptr);
    // Set by hand, so that a plain popup is treated as a property page without a property sheet
    // around it.
    frame->m_nDialogKind = KTK_SKIN_FRAME_PROPERTYPAGE;
    HWND label = ::CreateWindowExW(0, L"Static", L"Label", WS_CHILD | WS_VISIBLE, 5, 5, 80, 20, page.hwnd(), nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    // Only supplies the device context the message needs; its pixels are not examined.
    Canvas canvas(10, 10);
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        page.hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.Handle()), reinterpret_cast<LPARAM>(label)));
    // The answer must be the very brush the metrics hold, not merely one of the same colour.
    EXPECT_EQ(brush, frame->GetMetrics()->m_brushDialog);
    // States the premise of the test: this skin has no tab page brush, hence the dialog brush
    // above.
    EXPECT_EQ(frame->GetMetrics()->m_brushTabControl, nullptr);
}

} // namespace
