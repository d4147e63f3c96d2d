#pragma once
// CKTKMarkupTextBlock: formatted text. Its inlines are laid out in lines,
// optionally wrapped at word breaks (a word wider than the line is broken
// or left to overflow), trimmed with "..." when not wrapped, aligned left,
// right, centred or justified, each piece placed on the line by its
// baseline alignment, with underline and strike-through bars. A layout is
// kept until the width or a measure-affecting property changes.

#include "toolkit/markup/MarkupInline.h"
#include "toolkit/markup/MarkupVisual.h"

#include <vector>

class CKTKMarkupBrush;

class CKTKMarkupTextBlock : public CKTKMarkupFrameworkElement {
    DECLARE_MARKUPCLASS(CKTKMarkupTextBlock)

public:
    enum TextWrapping { wrapNone = 0, wrapWrap = 1, wrapWithOverflow = 2 };
    enum TextTrimming { trimNone = 0, trimCharacterEllipsis = 1, trimWordEllipsis = 2 };
    enum TextAlignment { textLeft = 0, textRight = 1, textCenter = 2, textJustify = 3 };
    enum TextDecoration { decorationUnderline = 1, decorationStrikethrough = 2 };

    // One piece of one inline placed on one line; it holds a reference on
    // the inline.
    class CPart {
    public:
        CPart() = default;
        CPart(CKTKMarkupInline* pInline, int nStart, int nEnd);
        CPart(const CPart& other);
        CPart& operator=(const CPart& other);
        ~CPart();

        // The part in the text block, offsets applied.
        RECT GetRect() const;

        CKTKMarkupInline* m_pInline = nullptr;
        int m_nStart = -1;
        int m_nEnd = -1;
        int m_x = 0;
        int m_y = 0;
        int m_nOffsetX = 0;
        int m_nOffsetY = 0;
        int m_nWidth = 0;
        int m_nHeight = 0;
        int m_nDescent = 0;
        // The part continues an inline behind a line break.
        BOOL m_bAfterLineBreak = FALSE;
    };

    struct CLine {
        std::vector<CPart> parts;
        int nWidth = 0;
        int nHeight = 0;
        int nDescent = 0;
        // Closed because the next word did not fit; only such lines justify.
        BOOL bEndedByWrapping = FALSE;
    };

    CKTKMarkupTextBlock();
    ~CKTKMarkupTextBlock() override;

    int GetLogicalChildrenCount() const override { return 1; }
    CKTKMarkupObject* GetLogicalChild(int nIndex) const override;
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    BOOL AllowWhiteSpaceContent() const override { return TRUE; }
    void OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                           CKTKMarkupObject* pNewValue) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    CKTKMarkupInputElement* InputHitTestOverride(int x, int y) override;
    void InvalidateMeasureCore(CKTKMarkupDrawingContext* pDC) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    CKTKMarkupInlineCollection* GetInlines() const { return m_pInlines; }
    const std::vector<CLine>& GetLines() const { return m_lines; }
    SIZE GetTextSize() const { return {m_nTextWidth, m_nTextHeight}; }

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pBackgroundProperty;
    static CKTKMarkupDependencyProperty* m_pForegroundProperty;
    static CKTKMarkupDependencyProperty* m_pFontSizeProperty;
    static CKTKMarkupDependencyProperty* m_pFontWeightProperty;
    static CKTKMarkupDependencyProperty* m_pFontFamilyProperty;
    static CKTKMarkupDependencyProperty* m_pFontStyleProperty;
    static CKTKMarkupDependencyProperty* m_pTextDecorationsProperty;
    static CKTKMarkupDependencyProperty* m_pFontQualityProperty;
    static CKTKMarkupDependencyProperty* m_pFontCharsetProperty;
    static CKTKMarkupDependencyProperty* m_pTextWrappingProperty;
    static CKTKMarkupDependencyProperty* m_pTextTrimmingProperty;
    static CKTKMarkupDependencyProperty* m_pTextAlignmentProperty;
    static CKTKMarkupDependencyProperty* m_pPaddingProperty;
    static CKTKMarkupDependencyProperty* m_pTextProperty;
    static CKTKMarkupDependencyProperty* m_pRenderTransformProperty;

protected:
    void MarkMeasureDirty() override;

private:
    class CLayout;

    // Lays the inlines out for the width unless the last layout had it.
    void Layout(CKTKMarkupDrawingContext* pDC, int nWidth);
    // A run of the text owned by the text block, not among its inlines
    // (a new reference).
    CKTKMarkupRun* CreateRun(LPCWSTR lpszText);
    void DrawDecoration(CKTKMarkupDrawingContext* pDC, const CLine& line, const CPart& part,
                        CKTKMarkupBrush* pDefaultBrush);

    CKTKMarkupInlineCollection* m_pInlines;
    std::vector<CLine> m_lines;
    int m_nCachedWidth = -1;
    int m_nTextWidth = 0;
    int m_nTextHeight = 0;
};
