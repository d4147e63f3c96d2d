// GDI+ and dialog templates work on the virtual display.
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include "platform_test.h"

namespace {

TEST(Graphics, GdiplusDrawsIntoABitmapAndAPixelReadsBack)
{
    // GDI+ has to be started before its first object is made, and the token from this call is what
    // GdiplusShutdown takes at the end.
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token, &input, nullptr));
    {
        // The inner scope destroys the brush, the graphics and the bitmap before GdiplusShutdown
        // runs, as GDI+ objects must not outlive it.
        Gdiplus::Bitmap bitmap(20, 10, PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(255, 0, 0, 0));
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 40, 160, 220));
        // Fills x from 10 to 19, the right half. The pixel at x = 2 therefore keeps the cleared
        // black, and the one at x = 15 takes the brush's colour.
        graphics.FillRectangle(&brush, 10, 0, 10, 10);

        Gdiplus::Color left, right;
        ASSERT_EQ(Gdiplus::Ok, bitmap.GetPixel(2, 5, &left));
        ASSERT_EQ(Gdiplus::Ok, bitmap.GetPixel(15, 5, &right));
        // The mask drops the alpha byte: opaque black reads back as 0xFF000000, not as zero.
        EXPECT_EQ(0u, left.GetValue() & 0x00FFFFFF);
        EXPECT_EQ(40, right.GetR());
        EXPECT_EQ(160, right.GetG());
        EXPECT_EQ(220, right.GetB());
    }
    Gdiplus::GdiplusShutdown(token);
}

TEST(Graphics, DialogFromResourceTemplateShowsItsControls)
{
    // The procedure returns FALSE for each message, so the dialog manager's default handling does
    // the work. The dialog is modeless: the call returns at once and the test must destroy the
    // window itself.
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PLATFORM_PROBE),
                                     nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    ASSERT_NE(nullptr, dialog);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);

    wchar_t caption[64] = {};
    GetWindowTextW(dialog, caption, 64);
    EXPECT_STREQ(L"Probe \x2014 \x63A2\x9488", caption);

    HWND edit = GetDlgItem(dialog, IDC_PROBE_EDIT);
    HWND check = GetDlgItem(dialog, IDC_PROBE_CHECK);
    ASSERT_NE(nullptr, edit);
    ASSERT_NE(nullptr, check);
    wchar_t className[32] = {};
    GetClassNameW(edit, className, 32);
    EXPECT_STREQ(L"Edit", className);

    SetWindowTextW(edit, L"62452");
    EXPECT_EQ(62452u, GetDlgItemInt(dialog, IDC_PROBE_EDIT, nullptr, FALSE));
    // SendMessageW returns only after the click has been handled, so the state can be read on the
    // next line. The dialog procedure ignores the notification, so the check mark has to come from
    // the control itself.
    SendMessageW(check, BM_CLICK, 0, 0);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_PROBE_CHECK));

    // A child counts as visible only when its parents are shown too, so this depends on the
    // ShowWindow call above.
    EXPECT_TRUE(IsWindowVisible(edit));
    RECT rect{};
    GetWindowRect(edit, &rect);
    EXPECT_GT(rect.right - rect.left, 100);

    HDC screen = GetDC(nullptr);
    EXPECT_GE(GetDeviceCaps(screen, BITSPIXEL), 24);
    ReleaseDC(nullptr, screen);
    DestroyWindow(dialog);
}

} // namespace
