#pragma once
// The screen's DPI and the scaling of lengths by it. Both DPI values are
// 96 until the first scaling reads them from a screen DC.

#include <windows.h>

class CKTKDpiHelper {
public:
    // MulDiv(length, screen DPI, 96) when the screen's horizontal
    // (vertical) DPI is above the threshold, else the length unchanged.
    int ScaleX(int nLength, int nThresholdDpi = 96);
    int ScaleY(int nLength, int nThresholdDpi = 96);

    int GetDpiX();
    int GetDpiY();

    // Sets both values as if read (tests, and screens that change DPI).
    void SetDpi(int nDpiX, int nDpiY);

private:
    void ReadDpi();

    BOOL m_bRead = FALSE;
    int m_nDpiX = 96;
    int m_nDpiY = 96;
};

// The process-wide DPI helper.
CKTKDpiHelper* KTKGetDpiHelper();
