/*
 * Scales lengths from 96 DPI to the screen's DPI, which is read on first use and then cached in
 * one shared object.
 */
#include "toolkit/foundation/DpiHelper.h"

int CKTKDpiHelper::ScaleX(int nLength, int nThresholdDpi)
{
    const int nDpi = GetDpiX();
    // At 144 DPI a length of 10 becomes 10 * 144 / 96 = 15; with a threshold of 144 it stays 10.
    return nDpi > nThresholdDpi ? ::MulDiv(nLength, nDpi, 96) : nLength;
}

int CKTKDpiHelper::ScaleY(int nLength, int nThresholdDpi)
{
    const int nDpi = GetDpiY();
    return nDpi > nThresholdDpi ? ::MulDiv(nLength, nDpi, 96) : nLength;
}

int CKTKDpiHelper::GetDpiX()
{
    ReadDpi();
    return m_nDpiX;
}

int CKTKDpiHelper::GetDpiY()
{
    ReadDpi();
    return m_nDpiY;
}

void CKTKDpiHelper::SetDpi(int nDpiX, int nDpiY)
{
    m_bRead = TRUE;
    m_nDpiX = nDpiX;
    m_nDpiY = nDpiY;
}

void CKTKDpiHelper::ReadDpi()
{
    if (m_bRead)
        return;
    // Set before the DC is requested, so a failed GetDC leaves 96 and is not tried again.
    m_bRead = TRUE;
    HDC hDC = ::GetDC(nullptr);
    if (!hDC)
        return;
    m_nDpiX = ::GetDeviceCaps(hDC, LOGPIXELSX);
    m_nDpiY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(nullptr, hDC);
}

CKTKDpiHelper* KTKGetDpiHelper()
{
    static CKTKDpiHelper helper;
    return &helper;
}
