#pragma once
// CKTKRibbonControlSystemButton: the ribbon's application button at the
// left end of its tab row. It opens its popup bar (usually a system popup
// bar, CKTKRibbonSystemPopupBar) or, when it is given a backstage view,
// that view over the site. A double click closes a top-level frame.

#include "toolkit/commandbars/ControlButton.h"

class CKTKRibbonBackstageView;

class CKTKRibbonControlSystemButton : public CKTKControlPopup {
    DECLARE_SERIAL(CKTKRibbonControlSystemButton)

public:
    // A button of a style of its own is never smaller than this.
    static constexpr int kMinStyledWidth = 56;
    static constexpr int kMinStyledHeight = 23;
    // A system popup bar reaches this far up over a round button that sits
    // in the caption row above the tabs.
    static constexpr int kPopupOverlap = 18;
    // SC_CLOSE with the low bits a double click on the system menu icon
    // sends.
    static constexpr WPARAM kCloseByDoubleClick = SC_CLOSE | 3;

    CKTKRibbonControlSystemButton();
    ~CKTKRibbonControlSystemButton() override;

    // The view the button opens (one reference); null goes back to the
    // popup bar.
    void SetBackstageView(CKTKRibbonBackstageView* pView);
    CKTKRibbonBackstageView* GetBackstageView() const { return m_pBackstageView; }
    CKTKCommandBar* GetCommandBar() const override;
    BOOL GetPopuped() const override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;

    CSize GetSize(CDC* pDC) override;
    // The ribbon painter's system button.
    void Draw(CDC* pDC) override;
    // Closes the popups; then a round button of a top-level site with
    // CloseOnDoubleClick closes the site, any other button executes.
    BOOL OnLButtonDblClk(CPoint point) override;
    // A system popup bar overlaps a round button under a shown caption.
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;

    BOOL IsCloseOnDoubleClick() const { return m_bCloseOnDoubleClick; }
    void SetCloseOnDoubleClick(BOOL bClose) { m_bCloseOnDoubleClick = bClose; }

private:
    BOOL m_bCloseOnDoubleClick = TRUE;
    CKTKRibbonBackstageView* m_pBackstageView = nullptr;
    BOOL m_bBackstageOpen = FALSE;
};
