// Pixel read-back: the window and its visible children paint themselves
// into a memory DC through WM_PRINTCLIENT, bottom child first, each clipped
// to its own rectangle; and the screen compared with what a window drew.
#include "UiTestSupport.h"

#include "framework/Gdi.h"

namespace ui_test {

namespace {

// Paints the window, then calls itself for each visible child. `origin` is where the top left
// corner of the client area lands in the bitmap.
void PrintInto(HDC dc, HWND hWnd, POINT origin)
{
    RECT client;
    ::GetClientRect(hWnd, &client);
    // The saved state is restored before the children are painted, so this window's origin and
    // clipping do not carry over to them.
    const int saved = ::SaveDC(dc);
    ::SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    ::IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    ::SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::RestoreDC(dc, saved);

    // Children from the bottom of the z-order up, so the top one wins.
    for (HWND child = ::GetWindow(::GetWindow(hWnd, GW_CHILD), GW_HWNDLAST); child;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        if (!::IsWindowVisible(child))
            continue;
        // The child's client corner in this window's coordinates: origin (5, 5) and a child at
        // (10, 20) give (15, 25) in the bitmap.
        POINT childOrigin{0, 0};
        ::MapWindowPoints(child, hWnd, &childOrigin, 1);
        PrintInto(dc, child, POINT{origin.x + childOrigin.x, origin.y + childOrigin.y});
    }
}

} // namespace

WindowImage::WindowImage(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height))
{
}

COLORREF WindowImage::At(int x, int y) const
{
    // CLR_INVALID equals no RGB colour, so a point outside does not pass for a real pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const DWORD pixel = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
    // The stored pixel is 0x00RRGGBB but a COLORREF is 0x00BBGGRR: 0x00FF8000 becomes 0x000080FF.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

double WindowImage::ShareOf(COLORREF color, const RECT& area) const
{
    // Right and bottom are exclusive. On an image 100 wide, an area from -5 to 10 counts columns 0
    // to 9; an area wholly outside gives 0.
    const int left = area.left < 0 ? 0 : area.left;
    const int top = area.top < 0 ? 0 : area.top;
    const int right = area.right > m_width ? m_width : area.right;
    const int bottom = area.bottom > m_height ? m_height : area.bottom;
    if (right <= left || bottom <= top)
        return 0.0;
    int matching = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            matching += At(x, y) == color;
    return static_cast<double>(matching) / ((right - left) * (bottom - top));
}

namespace {

// Fills the image from a memory DC holding a 32-bit DIB section, filled by
// `paint`.
template <typename Paint>
WindowImage CaptureWith(HWND hWnd, Paint paint)
{
    RECT client;
    ::GetClientRect(hWnd, &client);
    WindowImage image(client.right, client.bottom);
    if (client.right <= 0 || client.bottom <= 0)
        return image;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    // A negative height makes the rows run from the top down, as At expects.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap);

    paint(memory, client);
    ::GdiFlush();
    // GDI may batch its drawing, so the bits are read only after GdiFlush. Rows of 32-bit pixels
    // have no padding, so one running index fits both buffers; the top byte is no part of the
    // colour and is masked off.
    const auto* source = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < image.Pixels().size(); ++i)
        image.Pixels()[i] = source[i] & 0x00FFFFFF;

    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    return image;
}

} // namespace

WindowImage CaptureDrawing(HWND hWnd, const std::function<void(CDC&)>& draw)
{
    return CaptureWith(hWnd, [&draw](HDC memory, const RECT&) {
        CDC dc;
        dc.Attach(memory);
        draw(dc);
        // CaptureWith still owns the DC and deletes it, so the wrapper gives it up again.
        dc.Detach();
    });
}

WindowImage CaptureClient(HWND hWnd)
{
    return CaptureWith(hWnd, [hWnd](HDC memory, const RECT&) { PrintInto(memory, hWnd, POINT{0, 0}); });
}

namespace {

// The client area as `source` holds it, from `from` on.
WindowImage CopyOf(HWND hWnd, HDC source, POINT from)
{
    return CaptureWith(hWnd, [source, from](HDC memory, const RECT& client) {
        ::BitBlt(memory, 0, 0, client.right, client.bottom, source, from.x, from.y, SRCCOPY);
    });
}

} // namespace

// Copies the client area once from the window's own DC and once from the screen, then compares the
// two. For a client area of 200 by 100 that covers columns 50 to 149 and rows 25 to 74; one
// different pixel gives false.
bool ShownInFront(HWND hWnd)
{
    POINT origin{0, 0};
    ::ClientToScreen(hWnd, &origin);
    HDC own = ::GetDC(hWnd);
    HDC screen = ::GetDC(nullptr);
    const WindowImage drawn = CopyOf(hWnd, own, POINT{0, 0});
    const WindowImage shown = CopyOf(hWnd, screen, origin);
    ::ReleaseDC(nullptr, screen);
    ::ReleaseDC(hWnd, own);
    // The middle half, away from any frame the display draws around it.
    for (int y = drawn.Height() / 4; y < drawn.Height() * 3 / 4; ++y)
        for (int x = drawn.Width() / 4; x < drawn.Width() * 3 / 4; ++x)
            if (drawn.At(x, y) != shown.At(x, y))
                return false;
    return true;
}

bool ComesInFront(HWND hWnd, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!ShownInFront(hWnd)) {
        // The unsigned difference stays right when the tick count wraps round. The screen is
        // looked at before this test, so even a limit of 0 gives one look.
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(20);
    }
    return true;
}

// Paints only what is already due, without invalidating anything, and then copies from the
// window's own DC.
WindowImage CaptureScreen(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC window = ::GetDC(hWnd);
    WindowImage image = CopyOf(hWnd, window, POINT{0, 0});
    ::ReleaseDC(hWnd, window);
    return image;
}

} // namespace ui_test
