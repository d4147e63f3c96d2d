// Off-screen device contexts, font, pen and brush scopes, DC layout and the
// window helpers, on memory DCs and real windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "UiTestSupport.h"
#include "canvas.h"
#include "framework/ModuleState.h"
#include "framework/Wnd.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/WindowHelpers.h"

namespace {

// A Canvas built without a fill colour reads back as this value, so a pixel that still holds it
// was not drawn on.
constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Asks GDI which bitmap the DC holds at this moment, so the tests see the size really selected and
// not the size that was asked for. Should GetObject fail, the zeroed struct gives 0 by 0.
SIZE SelectedBitmapSize(HDC dc)
{
    BITMAP bitmap{};
    ::GetObjectW(::GetCurrentObject(dc, OBJ_BITMAP), sizeof(bitmap), &bitmap);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

// A hidden popup window of the framework's default class.
class PlainWindow : public testing::Test {
protected:
    // Reads m_exStyle, so a derived fixture has to set it before calling this. The position and
    // size are fixed because later tests compute with them; a popup without border or caption also
    // has a client area as large as its window.
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(m_exStyle, AfxGetDefaultWndClass(), L"plain", WS_POPUP, 40, 40, 120, 80, nullptr,
                                   nullptr));
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

    // Extended style for the window created in SetUp; changing it afterwards has no effect on that
    // window.
    DWORD m_exStyle = 0;
    CWnd m_wnd;
};

TEST_F(PlainWindow, BufferWithEmptyPaintAreaHasAOnePixelBitmap)
{
    // Empties the update region, so that BeginPaint inside CPaintDC reports an empty rcPaint.
    m_wnd.ValidateRect(nullptr);
    CPaintDC paintDC(&m_wnd);
    ASSERT_TRUE(CRect(paintDC.m_ps.rcPaint).IsRectNull());
    CKTKBufferDC buffer(paintDC);
    ASSERT_NE(buffer.m_hDC, nullptr);
    SIZE size = SelectedBitmapSize(buffer);
    // GDI has no bitmap of zero size: a new memory DC holds a 1 by 1 bitmap, and
    // CreateCompatibleBitmap returns one of that size when width or height is zero.
    EXPECT_EQ(size.cx, 1);
    EXPECT_EQ(size.cy, 1);
}

TEST_F(PlainWindow, BufferSpansFromTheOriginAndClipsToThePaintArea)
{
    // A hidden window collects no update region, so it has to be visible before the invalidation
    // below can give a paint area. Showing it without activation leaves the focus where it was.
    m_wnd.ShowWindow(SW_SHOWNOACTIVATE);
    ui_test::PumpPending();
    // Showing the window may have invalidated all of it. Validating first makes the next
    // InvalidateRect the sole source of the paint area.
    m_wnd.ValidateRect(nullptr);
    CRect area(2, 3, 10, 12);
    m_wnd.InvalidateRect(&area, FALSE);
    CPaintDC paintDC(&m_wnd);
    CKTKBufferDC buffer(paintDC);
    SIZE size = SelectedBitmapSize(buffer);
    // The bitmap reaches from (0, 0) to the right and bottom edges of the area, giving 10 by 12
    // and not the area's own 8 by 9. Client coordinates can therefore be used unshifted, and the
    // clip box keeps drawing inside the area.
    EXPECT_EQ(size.cx, 10);
    EXPECT_EQ(size.cy, 12);
    CRect clip;
    buffer.GetClipBox(&clip);
    EXPECT_EQ(clip, area);
}

TEST(BufferDC, CopiesOnlyTheAreaWhenItEnds)
{
    Canvas target(12, 12);
    {
        // The buffer's scope ends before the target is checked, because the copy happens in its
        // destructor.
        CKTKBufferDC buffer(target.Handle(), CRect(2, 2, 6, 6));
        // Fills beyond the area on purpose: whatever lies outside (2, 2)-(6, 6) must not reach the
        // target.
        buffer.FillSolidRect(0, 0, 12, 12, kRed);
        EXPECT_EQ(target.At(3, 3), kUntouched);
    }
    EXPECT_EQ(target.At(2, 2), kRed);
    // Right and bottom are exclusive, so 5 is the last column and row copied and 6 is the first
    // one left alone.
    EXPECT_EQ(target.At(5, 5), kRed);
    EXPECT_EQ(target.At(1, 1), kUntouched);
    EXPECT_EQ(target.At(6, 6), kUntouched);
}

TEST(BufferDC, DiscardedBufferCopiesNothing)
{
    Canvas target(8, 8);
    {
        CKTKBufferDC buffer(target.Handle(), CRect(0, 0, 8, 8));
        buffer.FillSolidRect(0, 0, 8, 8, kRed);
        // Discard drops the destination DC, which leaves the destructor with nothing to copy to.
        buffer.Discard();
        EXPECT_EQ(buffer.GetDestDC(), nullptr);
    }
    EXPECT_EQ(target.At(4, 4), kUntouched);
}

TEST(BufferDC, ExtendedBufferDrawsInDestinationCoordinates)
{
    Canvas target(30, 30);
    {
        CKTKBufferDCEx buffer(target.Handle(), CRect(10, 10, 20, 20));
        // This buffer is only as wide as its area, 20 - 10 = 10, where CKTKBufferDC would span 20
        // from the origin. Its coordinates must then be shifted, so that (12, 12) lands two pixels
        // inside the bitmap.
        EXPECT_EQ(SelectedBitmapSize(buffer).cx, 10);
        buffer.FillSolidRect(12, 12, 3, 3, kRed);
    }
    EXPECT_EQ(target.At(12, 12), kRed);
    EXPECT_EQ(target.At(14, 14), kRed);
    // The fill covers 12 to 14. Pixel 15 is inside the area but was not drawn, and since the whole
    // area is copied it arrives as the black of the new bitmap and replaces the target's own
    // colour.
    EXPECT_EQ(target.At(15, 15), RGB(0, 0, 0));
    EXPECT_EQ(target.At(9, 9), kUntouched);
    EXPECT_EQ(target.At(20, 20), kUntouched);
}

TEST(CompatibleDC, SelectsTheBitmapForItsLifetime)
{
    Canvas source(4, 4, kRed);
    CBitmap bitmap;
    bitmap.Attach(::CreateCompatibleBitmap(source.Handle(), 4, 4));
    {
        // Scoped so that the DC has let go of the bitmap before the second one selects it.
        CKTKCompatibleDC dc(&source.Dc(), &bitmap);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), bitmap.GetSafeHandle());
    }
    // Deselected again: a bitmap can be in one DC only.
    CKTKCompatibleDC again(nullptr, static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    // SelectObject fails for a bitmap that another DC still holds, so this passes only if the
    // first scope deselected it. A null source DC is accepted as well.
    EXPECT_EQ(::GetCurrentObject(again, OBJ_BITMAP), bitmap.GetSafeHandle());
}

TEST(FontDC, RestoresTheFontFromBeforeTheFirstChange)
{
    Canvas canvas(4, 4);
    HGDIOBJ original = ::GetCurrentObject(canvas.Handle(), OBJ_FONT);
    CFont first;
    CFont second;
    first.CreatePointFont(90, L"Tahoma");
    second.CreatePointFont(120, L"Tahoma");
    {
        CKTKFontDC font(&canvas.Dc(), &first);
        EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_FONT), first.GetSafeHandle());
        font.SetFont(&second);
        EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_FONT), second.GetSafeHandle());
        // Two fonts were set by now, yet the restore goes back to the one from before the first,
        // not to the previous one.
        font.RestoreFont();
        EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_FONT), original);
        // A font set after a restore has to be undone too, this time by the destructor.
        font.SetFont(&second);
    }
    EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_FONT), original);

    // Without a DC the calls have nothing to select into; it is enough that they return.
    CKTKFontDC nothing(nullptr, &first);
    nothing.SetFont(&second);
    nothing.RestoreFont();
}

TEST(PenAndBrushDC, SelectAndRestore)
{
    Canvas canvas(10, 10);
    HGDIOBJ pen = ::GetCurrentObject(canvas.Handle(), OBJ_PEN);
    HGDIOBJ brush = ::GetCurrentObject(canvas.Handle(), OBJ_BRUSH);
    {
        CKTKPenDC penDC(canvas.Handle(), kRed);
        CKTKBrushDC brushDC(canvas.Handle(), RGB(0, 0, 255));
        // Rectangle leaves out its right and bottom edge: the pen draws the frame on 0 and 5, and
        // the brush fills 1 to 4.
        canvas.Dc().Rectangle(0, 0, 6, 6);
        EXPECT_EQ(canvas.At(0, 0), kRed);
        EXPECT_EQ(canvas.At(3, 3), RGB(0, 0, 255));
        // Replaces the selected pen within the same scope; the destructor must still bring back
        // the pen from before the first one.
        penDC.SetColor(RGB(0, 255, 0));
        canvas.Dc().MoveTo(0, 8);
        canvas.Dc().LineTo(9, 8);
        EXPECT_EQ(canvas.At(4, 8), RGB(0, 255, 0));
    }
    EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_BRUSH), brush);

    // Declared outside the scope because the wrapper only borrows this pen, which has to be
    // deselected before it is deleted.
    CPen callerPen(PS_SOLID, 1, RGB(9, 9, 9));
    {
        CKTKPenDC penDC(&canvas.Dc(), &callerPen);
        EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_PEN), callerPen.GetSafeHandle());
    }
    EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_PEN), pen);
    {
        // With no pen given, the DC keeps the one it has, both inside the scope and after it.
        CKTKPenDC noPen(&canvas.Dc(), nullptr);
        EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_PEN), pen);
    }
    EXPECT_EQ(::GetCurrentObject(canvas.Handle(), OBJ_PEN), pen);
}

TEST(DCLayout, RightToLeftFollowsTheLayout)
{
    Canvas canvas(4, 4);
    EXPECT_FALSE(KTKIsRightToLeftDC(&canvas.Dc()));
    KTKSetDCLayout(&canvas.Dc(), LAYOUT_RTL);
    EXPECT_EQ(KTKGetLayout(canvas.Handle()), static_cast<DWORD>(LAYOUT_RTL));
    EXPECT_TRUE(KTKIsRightToLeftDC(&canvas.Dc()));
    KTKSetLayout(canvas.Handle(), 0);
    EXPECT_FALSE(KTKIsRightToLeftDC(&canvas.Dc()));
    // A null DC counts as left to right, and setting a layout on it only has to return.
    EXPECT_FALSE(KTKIsRightToLeftDC(nullptr));
    KTKSetDCLayout(nullptr, LAYOUT_RTL);
    EXPECT_FALSE(KTKIsLowColorDC(canvas.Handle()));
}

struct ArrowCase {
    const char* name;
    DWORD exStyle;
    UINT key;
    UINT expected;
};

class ArrowKeys : public PlainWindow, public testing::WithParamInterface<ArrowCase> {
protected:
    void SetUp() override
    {
        // The style must be in place before the base SetUp creates the window.
        m_exStyle = GetParam().exStyle;
        PlainWindow::SetUp();
    }
};

TEST_P(ArrowKeys, SwapOnlyInRightToLeftWindows)
{
    UINT key = GetParam().key;
    // The key is passed by reference and swapped in place; VK_UP shows that keys other than left
    // and right pass through unchanged.
    KTKMirrorArrowKey(&m_wnd, key);
    EXPECT_EQ(key, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(WindowHelpers, ArrowKeys, testing::Values(
    ArrowCase{"LeftToRightLeft", 0, VK_LEFT, VK_LEFT},
    ArrowCase{"RightToLeftLeft", WS_EX_LAYOUTRTL, VK_LEFT, VK_RIGHT},
    ArrowCase{"RightToLeftRight", WS_EX_LAYOUTRTL, VK_RIGHT, VK_LEFT},
    ArrowCase{"RightToLeftUp", WS_EX_LAYOUTRTL, VK_UP, VK_UP}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST(WindowHelpers, ArrowKeyOfNoWindowStays)
{
    UINT key = VK_LEFT;
    KTKMirrorArrowKey(nullptr, key);
    EXPECT_EQ(key, static_cast<UINT>(VK_LEFT));
}

TEST_F(PlainWindow, ScreenPointsRelativeToTheWindow)
{
    POINT point{50, 45};
    KTKScreenToWindow(&m_wnd, &point);
    // The window starts at (40, 40), so 50 - 40 = 10 and 45 - 40 = 5.
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, 5);

    m_wnd.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    point = POINT{50, 45};
    KTKScreenToWindow(&m_wnd, &point);
    // In a mirrored window x counts from the right edge: 120 - 10 = 110. The y value does not
    // change.
    EXPECT_EQ(point.x, 110);
    EXPECT_EQ(point.y, 5);
}

TEST_F(PlainWindow, RectanglesAndText)
{
    EXPECT_EQ(KTKClientRectFromHandle(m_wnd), CRect(0, 0, 120, 80));
    EXPECT_EQ(KTKClientRectFromWnd(&m_wnd), CRect(0, 0, 120, 80));
    // Window rectangles are in screen coordinates: 40 + 120 = 160 and 40 + 80 = 120.
    EXPECT_EQ(KTKWindowRectFromHandle(m_wnd), CRect(40, 40, 160, 120));
    EXPECT_EQ(KTKWindowRectFromWnd(&m_wnd), CRect(40, 40, 160, 120));
    CString text;
    KTKGetWindowText(m_wnd, text);
    EXPECT_EQ(text, CString(L"plain"));
}

TEST(WindowHelpers, RectanglesOfNoWindowAreEmpty)
{
    EXPECT_TRUE(KTKClientRectFromHandle(nullptr).IsRectNull());
    // A handle that is not null but names no window, so a plain null test would not be enough to
    // get the empty rectangle.
    EXPECT_TRUE(KTKWindowRectFromHandle(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234))).IsRectNull());
    EXPECT_TRUE(KTKClientRectFromWnd(nullptr).IsRectNull());
    EXPECT_TRUE(KTKWindowRectFromWnd(nullptr).IsRectNull());
    EXPECT_TRUE(KTKMakeEmptyRect().IsRectNull());
}

TEST(WindowHelpers, RegistersAPlainClass)
{
    ASSERT_TRUE(KTKRegisterWindowClass(nullptr, L"KTKTestPlainClass", CS_DBLCLKS));
    WNDCLASSW wndClass{};
    // Looked up under the program's own instance, so the class has to have been registered there.
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"KTKTestPlainClass", &wndClass));
    EXPECT_EQ(wndClass.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(wndClass.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(wndClass.lpszMenuName, nullptr);
    EXPECT_EQ(wndClass.cbWndExtra, 0);
}

// Activating a window costs seconds under Wine without a window manager,
// so only the inactive case is checked.
TEST_F(PlainWindow, TopParentOfAnInactiveTreeIsNotActive)
{
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxGetDefaultWndClass(), L"", WS_CHILD, 0, 0, 10, 10, m_wnd, nullptr));
    m_wnd.ShowWindow(SW_SHOWNOACTIVATE);
    // A precondition: if the test window were in the foreground, the two checks below would prove
    // nothing.
    ASSERT_NE(::GetForegroundWindow(), m_wnd.m_hWnd);
    EXPECT_FALSE(KTKIsTopParentActive(child));
    EXPECT_FALSE(KTKIsTopParentActive(m_wnd));
    // Destroyed while its CWnd still exists, since the parent goes only later, in TearDown.
    child.DestroyWindow();
}

TEST(FontHelpers, FontsAndMetrics)
{
    LOGFONTW stock{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
    EXPECT_FALSE(KTKFontExists(L"No Such Font Family Here"));

    CString face = KTKGetDefaultFontFaceName(TRUE);
    EXPECT_FALSE(face.IsEmpty());
    // The face may be the one of the stock GUI font or any installed one, since the result depends
    // on the system.
    EXPECT_TRUE(face == CString(stock.lfFaceName) || KTKFontExists(face));

    LOGFONTW iconFont{};
    EXPECT_TRUE(KTKGetIconTitleLogFont(&iconFont));
    EXPECT_NE(iconFont.lfFaceName[0], L'\0');

    NONCLIENTMETRICSW metrics;
    // A marker that has to survive the call, as the rest of the struct is left unset.
    metrics.iPaddedBorderWidth = 77;
    EXPECT_TRUE(KTKFillNonClientMetrics(&metrics));
    // The size stops short of iPaddedBorderWidth, a member that older Windows versions do not know
    // and whose inclusion makes them reject the struct. The system then leaves it alone, so 77
    // remains.
    EXPECT_EQ(metrics.cbSize, offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
    EXPECT_GT(metrics.iCaptionHeight, 0);
    EXPECT_EQ(metrics.iPaddedBorderWidth, 77);
}

} // namespace
