#pragma once
// The classic raised tab of property sheets: a face with a light outer
// edge, a dark and a shadow edge on the far side, the selected tab two
// pixels larger and open towards the client, whose frame is raised too.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

class CKTKTabPaintManager::CAppearanceSetPropertyPage : public CKTKTabPaintManagerAppearanceSet {
public:
    CAppearanceSetPropertyPage();

    // With the visual style and the full client frame, room for its shadow.
    CRect GetClientMargin() const override;
    CRect GetHeaderClipRect(CDC* pDC, const CKTKTabManager* pManager) const override;
    CRect FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetSupportedColors() const override { return 13; }
    int GetDefaultColor() const override { return 1; }

protected:
    // The tab's outline and face in the rectangle; the face colour.
    COLORREF DrawTab(CDC* pDC, CKTKTabManagerItem* pItem, CRect& rc);
};
