#pragma once
// BackBuffer: a memory DC with a bitmap of the picture's size selected, on
// which a view draws its picture before one copy to the screen. Kept by a
// view from paint to paint: a drag repaints at every step, and a new DC,
// a new 2 MB bitmap and selecting it cost 0.3 ms a paint under Wine. Each
// paint starts from the DC's state as it was made.

#include "framework/Gdi.h"

class BackBuffer {
public:
    // The DC for a picture of `size` compatible with `target`; made again
    // when the size differs from the last one. The bitmap holds the last
    // picture drawn on it, or black when new.
    CDC& Begin(CDC& target, CSize size);
    // Sets the DC back to its state as made.
    void End();

private:
    // Declared before the DC, so that the DC goes first and the bitmap is
    // deleted when no DC holds it.
    CBitmap m_bitmap;
    CDC m_dc;
    CSize m_size;
    int m_saved = 0;
};
