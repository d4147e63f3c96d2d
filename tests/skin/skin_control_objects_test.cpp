// The skin objects of edits, list boxes, list views and tree views on real
// controls: their borders and scroll bars, the control colours they ask
// for, and the window colours pushed into the common controls.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "canvas.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinObject.h"
#include "toolkit/skin/SkinObjectControls.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

const COLORREF kEditBorder = RGB(127, 157, 185);
const COLORREF kUpArrowNormal = RGB(200, 215, 250);
// The colour the canvas starts with; a pixel that still has it was not drawn on.
const COLORREF kUntouched = RGB(1, 2, 3);

// Takes edges, not a size: CRect(10, 10, 110, 40) makes a control 100 by 30, which is why a canvas
// of that size fits its whole window.
HWND CreateChild(HWND hWndParent, LPCWSTR lpszClass, DWORD style, DWORD exStyle, const RECT& rc)
{
    return ::CreateWindowExW(exStyle, lpszClass, L"", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                             rc.right - rc.left, rc.bottom - rc.top, hWndParent, nullptr, ::GetModuleHandleW(nullptr),
                             nullptr);
}

// The non-client area of a window printed over the canvas' marker colour.
void PrintFrame(HWND hWnd, Canvas& canvas)
{
    ::SendMessageW(hWnd, WM_PRINT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_NONCLIENT);
}

// Records the control-colour messages a parent is asked.
std::vector<UINT> g_ctlColorMessages;

// The control-colour messages have consecutive numbers, so one range test catches the whole
// family. DefWindowProcW still answers, which gives the asking control a usable brush.
LRESULT CALLBACK CtlColorRecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        g_ctlColorMessages.push_back(message);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

class SkinControlObjects : public HookedSkinTest {
protected:
    // The cast gives null both for a window without an object and for an object of another type,
    // so one null check covers the two.
    template <class T>
    T* Of(HWND hWnd)
    {
        return dynamic_cast<T*>(ObjectOf(hWnd));
    }
};

TEST_F(SkinControlObjects, TheFilterGivesEachControlClassItsObject)
{
    PlainWindow parent(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    const CRect rc(5, 5, 105, 65);
    HWND edit = CreateChild(parent.hwnd(), L"Edit", 0, 0, rc);
    HWND listBox = CreateChild(parent.hwnd(), L"ListBox", 0, 0, rc);
    HWND listView = CreateChild(parent.hwnd(), WC_LISTVIEWW, 0, 0, rc);
    HWND tree = CreateChild(parent.hwnd(), WC_TREEVIEWW, 0, 0, rc);
    EXPECT_NE(Of<CKTKSkinObjectEdit>(edit), nullptr);
    EXPECT_NE(Of<CKTKSkinObjectListBox>(listBox), nullptr);
    EXPECT_NE(Of<CKTKSkinObjectListView>(listView), nullptr);
    EXPECT_NE(Of<CKTKSkinObjectTreeView>(tree), nullptr);
    // These names are just looked up in the class map; no window of them is made.
    for (LPCWSTR synonym : {L"TMemo", L"SysIPAddress32", L"TListBox", L"TTreeView", L"TListView"})
        EXPECT_NE(manager->GetClassMap()->Lookup(synonym), nullptr) << synonym;
}

TEST_F(SkinControlObjects, AnEditsClientEdgeIsDrawnInTheSkinsBorderColour)
{
    PlainWindow parent(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    HWND edit = CreateChild(parent.hwnd(), L"Edit", 0, WS_EX_CLIENTEDGE, CRect(10, 10, 110, 40));
    ASSERT_NE(Of<CKTKSkinObjectEdit>(edit), nullptr);
    // The canvas has the window's size, and its (0, 0) is the window's corner rather than the
    // client area's, so columns 0 and 99 and row 0 are the edge itself.
    Canvas canvas(100, 30);
    PrintFrame(edit, canvas);
    EXPECT_EQ(canvas.At(0, 15), kEditBorder);
    EXPECT_EQ(canvas.At(99, 15), kEditBorder);
    EXPECT_EQ(canvas.At(50, 0), kEditBorder);
}

TEST_F(SkinControlObjects, AReadOnlyOrDisabledEditAsksForTheStaticColour)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &CtlColorRecordingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestCtlColorParent";
    ::RegisterClassW(&wc);
    HWND parent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    // Windows itself asks for the static colour when an edit is read-only or disabled, and the
    // skin object has to choose likewise.
    const struct {
        DWORD style;
        BOOL enabled;
        UINT expected;
    } cases[] = {
        {0, TRUE, WM_CTLCOLOREDIT},
        {ES_READONLY, TRUE, WM_CTLCOLORSTATIC},
        {0, FALSE, WM_CTLCOLORSTATIC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.enabled);
        HWND edit = CreateChild(parent, L"Edit", c.style, WS_EX_CLIENTEDGE, CRect(10, 10, 110, 40));
        ::EnableWindow(edit, c.enabled);
        auto* object = Of<CKTKSkinObjectEdit>(edit);
        ASSERT_NE(object, nullptr);
        // Creating and disabling the edit may already have asked the parent for colours; clearing
        // here leaves just what GetClientBrush asks for.
        g_ctlColorMessages.clear();
        HDC hdc = ::GetDC(edit);
        object->GetClientBrush(CDC::FromHandle(hdc));
        ::ReleaseDC(edit, hdc);
        ASSERT_EQ(g_ctlColorMessages.size(), 1u);
        EXPECT_EQ(g_ctlColorMessages[0], c.expected);
        ::DestroyWindow(edit);
    }
    ::DestroyWindow(parent);
}

// The up-down control lies over the right end of the edit. With an overlap of 2 its left side is
// at 108 and the edit's last column, 99, must keep the marker colour; with 3 it starts at 107 and
// the border is drawn there as usual.
TEST_F(SkinControlObjects, ABuddyOverlappingByTwoPixelsKeepsItsStripOfTheBorder)
{
    ::InitCommonControls();
    PlainWindow parent(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    for (int overlap : {2, 3}) {
        SCOPED_TRACE(overlap);
        HWND edit = CreateChild(parent.hwnd(), L"Edit", 0, WS_EX_CLIENTEDGE, CRect(10, 10, 110, 40));
        HWND buddy = CreateChild(parent.hwnd(), UPDOWN_CLASSW, 0, 0, CRect(110 - overlap, 10, 130, 40));
        ASSERT_EQ(::GetWindow(edit, GW_HWNDNEXT), buddy);
        Canvas canvas(100, 30);
        PrintFrame(edit, canvas);
        EXPECT_EQ(canvas.At(99, 15), overlap == 2 ? kUntouched : kEditBorder);
        EXPECT_EQ(canvas.At(0, 15), kEditBorder);
        ::DestroyWindow(buddy);
        ::DestroyWindow(edit);
    }
}

TEST_F(SkinControlObjects, AHundredItemListBoxShowsTheSkinsScrollBar)
{
    PlainWindow parent(WS_OVERLAPPEDWINDOW, 0, 300, 300);
    // Without LBS_NOINTEGRALHEIGHT the list box would cut its height to whole items, and the 200
    // pixels would not hold.
    HWND list = CreateChild(parent.hwnd(), L"ListBox", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE,
                            CRect(10, 10, 160, 210));
    ASSERT_NE(Of<CKTKSkinObjectListBox>(list), nullptr);
    // A list box hides its scroll bar while everything fits, so there have to be more items than
    // 200 pixels can show.
    for (int i = 0; i < 100; i++)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Item"));
    CRect rcWindow, rcClient;
    ::GetWindowRect(list, &rcWindow);
    ::GetClientRect(list, &rcClient);
    // origin becomes the client area's corner measured from the window's corner. With a 2-pixel
    // edge and a 17-pixel bar it is (2, 2), the client is 129 wide, and the probe at x = 2 + 129 +
    // 8 = 139 falls in the middle of the arrow button.
    CPoint origin(0, 0);
    ::ClientToScreen(list, &origin);
    origin -= rcWindow.TopLeft();
    Canvas canvas(rcWindow.Width(), rcWindow.Height());
    PrintFrame(list, canvas);
    // The up arrow: right of the client area, at its top.
    EXPECT_EQ(canvas.At(origin.x + rcClient.right + 8, origin.y + 3), kUpArrowNormal);
}

TEST_F(SkinControlObjects, ListAndTreeViewsTakeTheSkinsWindowColoursAndLoseThemWithIt)
{
    ::InitCommonControls();
    PlainWindow parent(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    HWND listView = CreateChild(parent.hwnd(), WC_LISTVIEWW, LVS_REPORT, 0, CRect(5, 5, 105, 65));
    HWND tree = CreateChild(parent.hwnd(), WC_TREEVIEWW, TVS_HASLINES, 0, CRect(5, 70, 105, 130));
    auto* listObject = Of<CKTKSkinObjectListView>(listView);
    auto* treeObject = Of<CKTKSkinObjectTreeView>(tree);
    ASSERT_NE(listObject, nullptr);
    ASSERT_NE(treeObject, nullptr);
    const COLORREF window = listObject->GetColor(COLOR_WINDOW);
    const COLORREF text = listObject->GetColor(COLOR_WINDOWTEXT);
    // The colours are read back from the controls before any switch is called, so this shows that
    // they were already pushed in when the controls got their objects.
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(listView, LVM_GETBKCOLOR, 0, 0)), window);
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(listView, LVM_GETTEXTBKCOLOR, 0, 0)), window);
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(listView, LVM_GETTEXTCOLOR, 0, 0)), text);
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), window);
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0)), text);

    // The switch is called on the object itself, so the manager's skin stays loaded and GetColor
    // still answers for it. The second argument says whether colours are given or taken back.
    treeObject->OnSkinSwitched(TRUE, TRUE);
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(tree, TVM_GETLINECOLOR, 0, 0)),
              treeObject->GetColor(COLOR_GRAYTEXT));

    treeObject->OnSkinSwitched(TRUE, FALSE);
    listObject->OnSkinSwitched(TRUE, FALSE);
    // A tree view has marker values for following the system, CLR_DEFAULT for lines and -1 for the
    // others. The list view is expected to hold the system's actual colours instead.
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(tree, TVM_GETLINECOLOR, 0, 0)), CLR_DEFAULT);
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), static_cast<COLORREF>(-1));
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0)), static_cast<COLORREF>(-1));
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(listView, LVM_GETBKCOLOR, 0, 0)), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(listView, LVM_GETTEXTCOLOR, 0, 0)),
              ::GetSysColor(COLOR_WINDOWTEXT));
}

} // namespace
