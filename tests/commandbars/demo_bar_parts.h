#pragma once
// The demo's bar-parts section: special buttons, MDI buttons, a floating
// caption, a keyboard tip, a message bar and a status bar in the test look.

#include "toolkit/commandbars/PaintManager.h"

class BarPartsDemo {
public:
    // Hidden windows that give the records their sizes.
    BarPartsDemo();
    ~BarPartsDemo();

    BarPartsDemo(const BarPartsDemo&) = delete;
    BarPartsDemo& operator=(const BarPartsDemo&) = delete;

    // Room the section takes.
    static CSize GetExtent() { return CSize(300, 200); }
    void Paint(CDC* pDC, CKTKPaintManager* pLook, CPoint origin);

private:
    struct Parts;
    Parts* m_pParts;
};
