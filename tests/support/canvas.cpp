/*
 * Draws through GDI into a bitmap whose pixels are also reachable as plain memory. The constructor
 * creates the bitmap and selects it into the DC; the pixel accessors flush GDI's batched drawing
 * before they touch the memory, so they see finished output. Callers keep x and y inside the
 * canvas.
 */
#include "canvas.h"

#include <gtest/gtest.h>

Canvas::Canvas(int width, int height, COLORREF background)
    : m_width(width)
    , m_height(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, so y * m_width + x finds a pixel.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<DWORD*>(bits);
    m_dc.Attach(::CreateCompatibleDC(nullptr));
    m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
    m_dc.FillSolidRect(0, 0, width, height, background);
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc, m_oldBitmap);
    m_dc.DeleteDC();
    ::DeleteObject(m_bitmap);
}

COLORREF Canvas::At(int x, int y) const
{
    ::GdiFlush();
    DWORD pixel = m_bits[y * m_width + x];
    // Memory holds red in bits 16 to 23, a COLORREF in its lowest byte: 0x00C81E28 becomes
    // RGB(0xC8, 0x1E, 0x28).
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int Canvas::Grey(int x, int y) const
{
    COLORREF color = At(x, y);
    EXPECT_EQ(GetRValue(color), GetGValue(color)) << "at " << x << "," << y;
    EXPECT_EQ(GetRValue(color), GetBValue(color)) << "at " << x << "," << y;
    return GetRValue(color);
}

DWORD Canvas::Raw(int x, int y) const
{
    ::GdiFlush();
    return m_bits[y * m_width + x];
}

void Canvas::SetRaw(int x, int y, DWORD pixel)
{
    ::GdiFlush();
    m_bits[y * m_width + x] = pixel;
}
