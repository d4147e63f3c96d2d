#pragma once
// The Office 2007 looks, drawn from the named images of the resource image
// set: the selected and hot tabs (every tab for Access) as image slices,
// turned for strips that are not at the top, and the client page. Without
// a loaded image set they draw nothing at all.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

class CKTKTabPaintManager::CAppearanceSetPropertyPage2007 : public CKTKTabPaintManagerAppearanceSet {
public:
    CAppearanceSetPropertyPage2007();

    CRect FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetSupportedColors() const override { return 32; }
    int GetDefaultColor() const override { return 32; }
    // The item's image slice stretched over the rectangle.
    virtual void DrawImageTab(CDC* pDC, CKTKTabManagerItem* pItem, const CRect& rc);

protected:
    static BOOL IsImageSetLoaded();
    // DrawImageTab straight at the top, else into a turned bitmap that
    // starts as the header colour, or, with bTakeBackground, as the
    // pixels under the rectangle.
    void DrawTurnedImageTab(CDC* pDC, CKTKTabManagerItem* pItem, const CRect& rc, BOOL bTakeBackground);
};

class CKTKTabPaintManager::CAppearanceSetPropertyPageAccess2007 : public CKTKTabPaintManager::CAppearanceSetPropertyPage2007 {
public:
    // The text is at least 24 pixels high.
    void RefreshMetrics() override;
    // Room for the slanted end of the last tab.
    CRect GetHeaderMargin() const override;
    CRect GetButtonDrawRect(const CKTKTabManagerItem* pItem) const override;
    CRect FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetSupportedColors() const override { return 128; }
    int GetDefaultColor() const override { return 128; }
    void DrawImageTab(CDC* pDC, CKTKTabManagerItem* pItem, const CRect& rc) override;

    static constexpr int kMinAccessTextHeight = 24;
};
