#pragma once
// The Office 2007 colours: those of the resource image set when one is
// loaded (with image-drawn navigate buttons), else the blue Office 2003
// palette; and the Access 2007 variant with its own border and header.

#include "toolkit/tabs/TabColorSetOffice2003.h"

class CKTKTabPaintManager::CColorSetOffice2007 : public CKTKTabPaintManager::CColorSetOffice2003 {
public:
    void RefreshMetrics() override;
    void FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc) override;

    CKTKPaintManagerColor m_clrNavigateButtonText;
};

class CKTKTabPaintManager::CColorSetOffice2007Access : public CKTKTabPaintManager::CColorSetOffice2007 {
public:
    void RefreshMetrics() override;
};
