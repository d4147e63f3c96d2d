#pragma once
// An off-screen device context over a rectangle of a target: drawing at the
// rectangle's coordinates lands in a bitmap that is copied to the target
// when the object goes. On a printer it draws on the target directly.

#include "framework/Gdi.h"

class BCMenuMemDC : public CDC {
public:
    BCMenuMemDC(CDC* pTarget, const CRect& rect);
    ~BCMenuMemDC() override;
    BCMenuMemDC(const BCMenuMemDC&) = delete;
    BCMenuMemDC& operator=(const BCMenuMemDC&) = delete;

private:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pTarget;
    CRect m_rect;
    bool m_bMemory;
};
