#pragma once
// A memory DC over a 32-bit DIB section whose pixels the tests read back.

#include <windows.h>

#include "framework/Gdi.h"

class Canvas {
public:
    Canvas(int width, int height, COLORREF background = RGB(1, 2, 3));
    ~Canvas();

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CDC& Dc() { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    HDC Handle() const { return m_dc.m_hDC; }
    COLORREF At(int x, int y) const;
    // The grey value of a pixel whose three channels must be equal.
    int Grey(int x, int y) const;
    // The pixel as stored: blue, green, red and alpha bytes, alpha highest.
    DWORD Raw(int x, int y) const;
    void SetRaw(int x, int y, DWORD pixel);

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    DWORD* m_bits = nullptr;
};
