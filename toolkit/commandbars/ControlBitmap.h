#pragma once
// CKTKControlBitmap: a label that shows the image registered under the
// control's id, at its own size. Never selected, never run.

#include "toolkit/commandbars/ControlLabel.h"

class CKTKControlBitmap : public CKTKControlLabel {
    DECLARE_SERIAL(CKTKControlBitmap)

public:
    // The image's extent; 0 x 0 without one.
    CSize GetSize(CDC* pDC) override;
    // The image at the rectangle's top-left corner.
    void Draw(CDC* pDC) override;

private:
    CKTKImageManagerIcon* GetBitmap() const;
};
