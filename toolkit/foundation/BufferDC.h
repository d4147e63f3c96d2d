#pragma once
// Off-screen device contexts: paint into memory, copy to the destination
// in one blit when the object ends (flicker-free painting), and a memory DC
// with a given bitmap selected.

#include <windows.h>

#include "framework/Gdi.h"

// A memory DC in the destination's own coordinates: its bitmap reaches from
// the origin to the paint area's far corner, and only the area is copied.
class CKTKBufferDC : public CDC {
public:
    // The paint structure's rectangle; drawing is clipped to it.
    explicit CKTKBufferDC(CPaintDC& paintDC);
    CKTKBufferDC(HDC hDestDC, const CRect& rcPaint);
    ~CKTKBufferDC() override;

    CKTKBufferDC(const CKTKBufferDC&) = delete;
    CKTKBufferDC& operator=(const CKTKBufferDC&) = delete;

    // Nothing reaches the destination any more.
    void Discard() { m_hDestDC = nullptr; }
    HDC GetDestDC() const { return m_hDestDC; }

private:
    void CreateBuffer(int nWidth, int nHeight);

    HDC m_hDestDC;
    CBitmap m_bitmap;
    CRect m_rect;
    HGDIOBJ m_hOldBitmap = nullptr;
};

// A memory DC with a bitmap exactly the size of the area; its viewport is
// moved so that callers draw in destination coordinates.
class CKTKBufferDCEx : public CDC {
public:
    CKTKBufferDCEx(HDC hDestDC, CRect rcPaint);
    ~CKTKBufferDCEx() override;

    CKTKBufferDCEx(const CKTKBufferDCEx&) = delete;
    CKTKBufferDCEx& operator=(const CKTKBufferDCEx&) = delete;

private:
    HDC m_hDestDC;
    HBITMAP m_hBitmap = nullptr;
    CRect m_rect;
    HGDIOBJ m_hOldBitmap = nullptr;
};

// A memory DC compatible with a DC (the screen for null) with the bitmap
// selected until the object ends.
class CKTKCompatibleDC : public CDC {
public:
    CKTKCompatibleDC(CDC* pDC, HBITMAP hBitmap);
    CKTKCompatibleDC(CDC* pDC, CBitmap* pBitmap);
    ~CKTKCompatibleDC() override;

    CKTKCompatibleDC(const CKTKCompatibleDC&) = delete;
    CKTKCompatibleDC& operator=(const CKTKCompatibleDC&) = delete;

private:
    HGDIOBJ m_hOldObject = nullptr;
};
