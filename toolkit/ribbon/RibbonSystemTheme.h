#pragma once
// CKTKRibbonSystemTheme: the ribbon look of every command-bar look without
// an image set. It keeps the ribbon paint manager's metrics and structure
// but takes its colours from the system and draws most parts as markup
// texts in system colours, a few glyphs with plain GDI. Context tabs,
// context headers and the context backgrounds stay image-based.

#include "toolkit/ribbon/RibbonMarkupCache.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonSystemThemeMarkup.h"

class CKTKMarkupContext;
class CKTKMarkupUIElement;

class CKTKRibbonSystemTheme : public CKTKRibbonPaintManager {
public:
    // The system button's markup box.
    static constexpr int kSystemButtonWidth = 46;
    static constexpr int kSystemButtonHeight = 45;

    explicit CKTKRibbonSystemTheme(CKTKPaintManager* pOwner = nullptr);
    ~CKTKRibbonSystemTheme() override;

    void FillGroups(CDC* pDC, CKTKRibbonTab* pTab, CRect rc) override;
    void FillRibbonBar(CDC* pDC, CKTKRibbonBar* pRibbonBar) override;
    void RefreshMetrics() override;
    void DrawGroup(CDC* pDC, CKTKRibbonGroup* pGroup) override;
    CSize DrawGroupPopupButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw) override;
    CSize DrawGroupOptionButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw) override;
    void DrawRibbonTab(CDC* pDC, CKTKRibbonTab* pTab) override;
    void FillGroupPopupToolBar(CDC* pDC, CKTKRibbonGroup* pGroup, CWnd* pWnd) override;
    void DrawRibbonFrameCaption(CDC* pDC, CKTKRibbonBar* pRibbonBar, BOOL bActive) override;
    void DrawRibbonFrameCaptionBar(CDC* pDC, CKTKRibbonBar* pRibbonBar) override;
    void DrawSystemButton(CDC* pDC, CKTKControl* pButton, CRect rc) override;
    void DrawQuickAccessCustomizeButton(CDC* pDC, CKTKControl* pButton) override;
    void DrawQuickAccessMoreButton(CDC* pDC, CKTKControl* pButton) override;
    void DrawGroupsScrollButton(CDC* pDC, CKTKControl* pButton, BOOL bLeft) override;
    void FillMorePopupToolBar(CDC* pDC, CKTKCommandBar* pBar) override;
    void FillSystemPopupBar(CDC* pDC, CKTKPopupBar* pBar) override;
    CSize DrawSystemPopupBarButton(CDC* pDC, CKTKControl* pButton) override;
    // Draws the row background of a grouped button that is not selected,
    // and always answers FALSE: the state background follows as usual.
    BOOL DrawGroupedToolbarButton(CDC* pDC, CKTKControl* pButton) override;

    // Parses the text, draws it into the rectangle and releases it.
    void RenderMarkup(CDC* pDC, const CRect& rc, LPCWSTR lpszMarkup);
    // One of the look's texts, parsed once; drawn through the cache of its
    // drawings.
    void RenderMarkup(CDC* pDC, const CRect& rc, KTKRibbonSystemMarkup nMarkup);
    CKTKRibbonMarkupCache& GetMarkupCache() { return m_markupCache; }

private:
    // The look's texts parsed again in the current system colours.
    void ParseMarkup();
    // The owner's state background of a button: bar type 1, position 0.
    void DrawButtonRectangle(CDC* pDC, CKTKControl* pButton, BOOL bEnabled);
    // The quick-access area's outline path for a bar's quick-access bar.
    CString FormatQuickAccessPath(const CRect& rcQuickAccess, int nHeight) const;

    CKTKMarkupContext* m_pMarkupContext;
    CKTKMarkupUIElement* m_pMarkup[ktkRibbonMarkupCount] = {};
    CKTKRibbonMarkupCache m_markupCache;
};
