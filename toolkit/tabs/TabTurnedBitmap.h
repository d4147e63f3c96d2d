#pragma once
// A tab drawn as it stands at the top of a strip and then turned for the
// strip's position: flipped upside down for the bottom, transposed for the
// left (the outer side becomes the left edge, the strip's start the top)
// and turned clockwise for the right. The drawing goes into a working
// 32-bit bitmap of the top-oriented size and comes out at the rectangle.

#include <windows.h>

#include "framework/Gdi.h"
#include "toolkit/tabs/TabManagerTypes.h"

class CKTKTabTurnedBitmap {
public:
    CKTKTabTurnedBitmap(CDC* pDC, const CRect& rcTarget, TabPosition position);
    ~CKTKTabTurnedBitmap();

    CKTKTabTurnedBitmap(const CKTKTabTurnedBitmap&) = delete;
    CKTKTabTurnedBitmap& operator=(const CKTKTabTurnedBitmap&) = delete;

    // FALSE when the bitmaps could not be made (nothing is then drawn).
    // Both bitmaps made and the working one selected into its DC.
    BOOL IsValid() const { return m_pWorkBits && m_pTargetBits && m_hOldWork; }
    CDC* GetWorkDC() { return &m_dcWork; }
    // The working bitmap's area, as the tab at the top would fill it.
    CRect GetWorkRect() const { return CRect(0, 0, m_szWork.cx, m_szWork.cy); }

    void Fill(COLORREF clr);
    // The DC's pixels under the rectangle, turned into the working bitmap;
    // FALSE (the working bitmap untouched) when they could not be copied.
    BOOL TakeBackground();
    // The working bitmap turned onto the DC at the rectangle.
    void Draw();

    // Where the pixel (x, y) of a w x h target comes from in the working
    // bitmap.
    static CPoint WorkPoint(int x, int y, int w, int h, TabPosition position);
    // Turns a top-down w x h target to or from its working pixels.
    static void Turn(DWORD* pTarget, DWORD* pWork, int w, int h, TabPosition position, BOOL bToTarget);

private:
    CDC* m_pDC;
    CRect m_rcTarget;
    TabPosition m_position;
    CSize m_szWork;
    CDC m_dcWork;
    HBITMAP m_hbmWork = nullptr;
    HBITMAP m_hbmTarget = nullptr;
    HGDIOBJ m_hOldWork = nullptr;
    DWORD* m_pWorkBits = nullptr;
    DWORD* m_pTargetBits = nullptr;
};
