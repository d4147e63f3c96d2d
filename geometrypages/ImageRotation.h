#pragma once
// CImageRotation: the image rotation page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CImageRotation : public CDialog {
public:
    CImageRotation()
        : CDialog(IDD_IMAGE_ROTATION)
    {
    }

    void SetChannel(int) {}
};
