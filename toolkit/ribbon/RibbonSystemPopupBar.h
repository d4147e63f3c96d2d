#pragma once
// The system popup that the ribbon's system button opens: a popup bar of
// large menu entries with sub-pages beside it, lists under caption rows
// (such as the recent documents) and a row of buttons along its bottom
// edge (options, exit). The ribbon painter draws its background, its
// bottom-row buttons and the system button over it.

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/PopupBar.h"

class CKTKImageManager;
class CKTKRibbonPaintManager;

// The painter of the ribbon the control belongs to, through the popups
// that lead to it; else its look's, else the default one.
CKTKRibbonPaintManager* KTKGetSystemPopupPaintManager(CKTKControl* pControl);

class CKTKRibbonSystemPopupBar : public CKTKPopupBar {
    DECLARE_SERIAL(CKTKRibbonSystemPopupBar)

public:
    // The entries sit inside these borders; the bottom one holds the
    // bottom-row buttons.
    static constexpr int kBorderLeft = 6;
    static constexpr int kBorderTop = 18;
    static constexpr int kBorderRight = 6;
    static constexpr int kBorderBottom = 29;
    // Between two bottom-row buttons.
    static constexpr int kButtonGap = 6;
    // A bottom-row button's top below the bottom border's top, and its
    // bottom above the bar's bottom.
    static constexpr int kButtonTopInset = 4;
    static constexpr int kButtonBottomInset = 3;

    explicit CKTKRibbonSystemPopupBar(CKTKCommandBarsCollection* pCommandBars = nullptr);

    CRect GetBorders() override { return GetBordersSetting(); }
    void FillCommandBarEntry(CDC* pDC) override;
    // The menu layout without the bottom-row buttons, which then line up
    // from the right in the bottom border.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

protected:
    // The system button under the popup keeps the mouse.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};

// A sub-page that opens beside the system popup's entries, at least as
// tall as their area.
class CKTKRibbonSystemPopupBarPage : public CKTKPopupBar {
    DECLARE_SERIAL(CKTKRibbonSystemPopupBarPage)

public:
    explicit CKTKRibbonSystemPopupBarPage(CKTKCommandBarsCollection* pCommandBars = nullptr);

    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // Beside a system popup the page starts at its entries' top.
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;
    int GetMinHeight() const { return m_nMinHeight; }

private:
    // The system popup that opened the page, or null.
    CKTKRibbonSystemPopupBar* GetSystemPopupBar() const;

    int m_nMinHeight = 0;
};

// A button of the system popup's bottom row (elsewhere an ordinary button).
class CKTKRibbonControlSystemPopupBarButton : public CKTKControlButton {
    DECLARE_SERIAL(CKTKRibbonControlSystemPopupBarButton)

public:
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    CSize GetButtonSize() const override { return CSize(22, 22); }
    CSize GetIconSize() const override { return CSize(16, 16); }
    // On the system popup the ribbon painter draws the button's own
    // picture: the look's menu highlight must not cover it.
    BOOL IsTransparent() const override { return IsOnSystemPopup(); }

private:
    BOOL IsOnSystemPopup() const;
};

// The caption row of a list on the system popup: a bold caption over an
// etched line. It starts a new column.
class CKTKRibbonControlSystemPopupBarListCaption : public CKTKControl {
    DECLARE_SERIAL(CKTKRibbonControlSystemPopupBarListCaption)

public:
    static constexpr DWORD kFlags = ktkFlagSkipFocus | ktkFlagManualUpdate | ktkFlagNoMovable | ktkFlagWrapRow;

    CKTKRibbonControlSystemPopupBarListCaption();

    CSize GetSize(CDC*) override { return CSize(m_nWidth, m_nHeight); }
    void Draw(CDC* pDC) override;
};

// One entry of a list on the system popup: an optional 16-pixel icon, an
// optional accelerator number in a column of its own, the caption.
class CKTKRibbonControlSystemPopupBarListItem : public CKTKControlButton {
    DECLARE_SERIAL(CKTKRibbonControlSystemPopupBarListItem)

public:
    CKTKRibbonControlSystemPopupBarListItem();

    CSize GetSize(CDC*) override { return CSize(m_nWidth, m_nHeight); }
    void Draw(CDC* pDC) override;
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;

    // The caption starts with "&", a digit and a blank: the number gets a
    // column of its own.
    BOOL IsNumberedCaption() const { return m_bNumberedCaption; }
    void SetNumberedCaption(BOOL bNumbered) { m_bNumberedCaption = bNumbered; }

protected:
    // Icon, number and caption in the rectangle; the text ends at nRight.
    void DrawText(CDC* pDC, int nRight);

    BOOL m_bNumberedCaption = FALSE;
};

// A list entry with a pin in its last kPinWidth pixels: a click on the pin
// pins or unpins the entry (its checked state) without running it.
class CKTKRibbonControlSystemPopupBarPinableListItem : public CKTKRibbonControlSystemPopupBarListItem {
    DECLARE_SERIAL(CKTKRibbonControlSystemPopupBarPinableListItem)

public:
    static constexpr int kPinWidth = 28;
    // The pin image's left from the item's right, its size.
    static constexpr int kPinImageInset = 22;
    static constexpr int kPinImageSize = 16;
    // The selected state while the mouse is over the pin.
    static constexpr int kPinHot = 5;
    // Images of the pin bitmap: pinned, unpinned (and a third, spare).
    enum PinImage { kPinnedImage = 0, kUnpinnedImage = 1, kPinImageCount = 3 };

    CKTKRibbonControlSystemPopupBarPinableListItem();
    ~CKTKRibbonControlSystemPopupBarPinableListItem() override;

    CKTKRibbonControlSystemPopupBarPinableListItem(const CKTKRibbonControlSystemPopupBarPinableListItem&) = delete;
    CKTKRibbonControlSystemPopupBarPinableListItem& operator=(const CKTKRibbonControlSystemPopupBarPinableListItem&) =
        delete;

    void Draw(CDC* pDC) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    BOOL OnSetSelected(int nSelected) override;

    BOOL IsPinned() const { return GetChecked() != 0; }
    CRect GetPinRect() const;
    // Null when the program has no pin images.
    CKTKImageManager* GetPinImages() const { return m_pPinImages; }

private:
    CKTKImageManager* m_pPinImages = nullptr;
};
