#pragma once
// Visio's stacked bars: every item a bar across the whole control; the
// bars up to the selected one stand at the top, the client area follows
// it, and the bars after it stack at the bottom.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

class CKTKTabPaintManager::CAppearanceSetVisio : public CKTKTabPaintManagerAppearanceSet {
public:
    // Items are not confined to a header.
    CRect GetHeaderRect(CRect, const CKTKTabManager*) const override { return CRect(); }
    CRect GetClientRect(CRect rc, const CKTKTabManager* pManager) const override;
    void RepositionTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcClient) override;
    void AdjustClientRect(CKTKTabManager* pManager, CRect& rcClient) override;
    void DrawTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetSupportedColors() const override { return 5; }
};
