#pragma once
// The appearance and colour sets of the ribbon's tab strip: tabs drawn by
// the ribbon paint manager over the flat property-page geometry, captions
// coloured by the ribbon's selected, hot and minimized states.

#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPageFlat.h"
#include "toolkit/tabs/TabColorSetOffice2003.h"

class CKTKRibbonPaintManager::CRibbonAppearanceSet : public CKTKTabPaintManager::CAppearanceSetPropertyPageFlat {
public:
    explicit CRibbonAppearanceSet(CKTKRibbonPaintManager* pRibbonPaintManager);
    ~CRibbonAppearanceSet() override = default;

    // The tabs height + 1.
    int GetRowHeight(const CKTKTabManager* pManager) const override;
    // The context backgrounds first.
    void DrawTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    // Composited on glass.
    void DrawText(CDC* pDC, CKTKTabManager* pManager, const CString& strText, LPRECT lpRect, UINT nFormat) override;

private:
    CKTKRibbonPaintManager* m_pRibbonPaintManager;
};

class CKTKRibbonPaintManager::CRibbonColorSet : public CKTKTabPaintManager::CColorSetOffice2003 {
public:
    void SetTextColor(CDC* pDC, const CKTKTabManagerItem* pItem) override;
};
