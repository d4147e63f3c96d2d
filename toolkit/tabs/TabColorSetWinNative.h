#pragma once
// The colours of the system's visual style: tab items, the pane and the
// state buttons drawn by the "TAB" and "TOOLBAR" style classes, the text
// colours the style gives; without an active style the default colours.

#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/tabs/TabColorSetDefault.h"

class CKTKTabPaintManager::CColorSetWinNative : public CKTKTabPaintManager::CColorSetDefault {
public:
    CColorSetWinNative();

    void RefreshMetrics() override;
    COLORREF FillClient(CDC* pDC, CRect rc, CKTKTabManager* pManager) override;
    void FillStateButton(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem) override;
    COLORREF FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem) override;
    void FillHeaderExtra(CDC* pDC, CRect rc, CKTKTabManager* pManager) override;
    void FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc) override;
    BOOL IsAppThemed() const override;

private:
    // The top-style tab part in rc, turned for the other positions.
    void DrawTabPart(CDC* pDC, const CRect& rc, int nPart, int nState);

    // IsAppThemed asks the open theme data only; it changes nothing.
    mutable CKTKWinThemeWrapper m_themeTab;
    CKTKWinThemeWrapper m_themeToolbar;
};
