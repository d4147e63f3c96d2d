#pragma once
// CKTKControlBitmap: the image registered under the control's id, shown
// at its own size. Never selected, never run.

#include "toolkit/commandbars/Control.h"

class CKTKControlBitmap : public CKTKControl {
    DECLARE_SERIAL(CKTKControlBitmap)

public:
    CKTKControlBitmap();

    int GetSelected() const override { return 0; }
    // The image's extent; 0 x 0 without one.
    CSize GetSize(CDC* pDC) override;
    // The image at the rectangle's top-left corner.
    void Draw(CDC* pDC) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;

private:
    CKTKImageManagerIcon* GetBitmap() const;
};
