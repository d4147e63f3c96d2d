#pragma once
// The Visual Studio 2003 colours: a header in the toolkit's light tool-bar
// face and navigate buttons framed in text and face colours.

#include "toolkit/tabs/TabColorSetDefault.h"

class CKTKTabPaintManager::CColorSetVisualStudio2003 : public CKTKTabPaintManager::CColorSetDefault {
public:
    void RefreshMetrics() override;
    void FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc) override;

private:
    // The Excel and state-button looks keep the default colours.
    BOOL IsDefaultLook() const;
};
