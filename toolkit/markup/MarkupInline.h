#pragma once
// Inline text elements: the content of a text block. Runs hold text,
// spans group inlines and change their font (Bold, Italic, Underline and
// Hyperlink are spans), a line break is a run of one line feed, and an
// inline UI container puts a whole element inside a line. The text block
// lays them out through the position protocol below: a position is an
// inline's own token (a character index of a run), -1 means none or past
// the end. The text properties are attached and inherited, so a value set
// on a text block or a span reaches every run inside it.

#include "toolkit/markup/MarkupCollection.h"
#include "toolkit/markup/MarkupInputElement.h"

class CKTKMarkupDrawingContext;
class CKTKMarkupFont;
class CKTKMarkupFrameworkElement;
class CKTKMarkupRenderTransform;
class CKTKMarkupRoutedEvent;
class CKTKMarkupUIElement;

class CKTKMarkupTextElement : public CKTKMarkupFrameworkContentElement {
    DECLARE_MARKUPCLASS(CKTKMarkupTextElement)

public:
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
};

class CKTKMarkupInline : public CKTKMarkupTextElement {
    DECLARE_MARKUPCLASS(CKTKMarkupInline)

public:
    enum BaselineAlignment {
        baselineTop = 0,
        baselineCenter = 1,
        baselineBottom = 2,
        baselineBaseline = 3,
        baselineTextTop = 4,
        baselineTextBottom = 5,
        baselineSubscript = 6,
        baselineSuperscript = 7,
    };

    // The first leaf inline at or below this one (borrowed).
    virtual CKTKMarkupInline* GetFirstInline();
    virtual int GetFirstPosition() const { return -1; }
    // Moves *pPos to the next position; a null pointer or -1 stays.
    virtual void GetNextPosition(int* /*pPos*/) const {}
    virtual BOOL IsWordBreakPosition(int /*nPos*/) const { return FALSE; }
    virtual BOOL IsLineBreakPosition(int /*nPos*/) const { return FALSE; }
    virtual BOOL IsCarriageReturnPosition(int /*nPos*/) const { return FALSE; }
    virtual BOOL IsWhiteSpacePosition(int /*nPos*/) const { return FALSE; }
    virtual void ArrangeRange(const RECT& /*rc*/, int /*nFrom*/, int /*nTo*/) {}
    virtual SIZE MeasureRange(CKTKMarkupDrawingContext* /*pDC*/, int /*nFrom*/, int /*nTo*/) { return {0, 0}; }
    virtual void RenderRange(CKTKMarkupDrawingContext* /*pDC*/, const RECT& /*rc*/, int /*nFrom*/, int /*nTo*/) {}
    virtual void PrepareRange(CKTKMarkupDrawingContext* /*pDC*/, CKTKMarkupRenderTransform* /*pTransform*/) {}
    virtual int GetBaselineOffset() const { return 0; }

    // The next leaf inline in reading order (borrowed), or null at the end
    // of the text block.
    CKTKMarkupInline* GetNextInline() const;
    int GetBaselineAlignment() const;

    void SetIndex(int nIndex) { m_nIndex = nIndex; }

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pBaselineAlignmentProperty;

protected:
    int m_nIndex = -1;
};

// The inlines of a span or a text block. Text becomes a run, another
// element is wrapped in an inline UI container; both are made through the
// owner's context.
class CKTKMarkupInlineCollection : public CKTKMarkupCollection {
    DECLARE_MARKUPCLASS(CKTKMarkupInlineCollection)

public:
    CKTKMarkupInlineCollection();

    CKTKMarkupInline* GetInline(int nIndex) const { return static_cast<CKTKMarkupInline*>(GetItem(nIndex)); }
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    void OnItemAdded(CKTKMarkupObject* pItem, int nIndex) override;
};

class CKTKMarkupSpan : public CKTKMarkupInline {
    DECLARE_MARKUPCLASS(CKTKMarkupSpan)

public:
    CKTKMarkupSpan();
    ~CKTKMarkupSpan() override;

    int GetLogicalChildrenCount() const override { return 1; }
    CKTKMarkupObject* GetLogicalChild(int nIndex) const override;
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    BOOL AllowWhiteSpaceContent() const override { return TRUE; }
    CKTKMarkupInline* GetFirstInline() override;

    CKTKMarkupInlineCollection* GetInlines() const { return m_pInlines; }

protected:
    CKTKMarkupInlineCollection* m_pInlines;
};

class CKTKMarkupBold : public CKTKMarkupSpan {
    DECLARE_MARKUPCLASS(CKTKMarkupBold)

public:
    CKTKMarkupBold();
};

class CKTKMarkupItalic : public CKTKMarkupSpan {
    DECLARE_MARKUPCLASS(CKTKMarkupItalic)

public:
    CKTKMarkupItalic();
};

class CKTKMarkupUnderline : public CKTKMarkupSpan {
    DECLARE_MARKUPCLASS(CKTKMarkupUnderline)

public:
    CKTKMarkupUnderline();
};

// Blue and underlined by its type's style, red under the mouse; a press
// and a release over it raise "Click". A press is forgotten when the mouse
// leaves or the button goes up anywhere, so a later release never clicks.
class CKTKMarkupHyperlink : public CKTKMarkupSpan {
    DECLARE_MARKUPCLASS(CKTKMarkupHyperlink)

public:
    virtual void OnClick();
    void OnMouseLeftButtonUp(CKTKMarkupMouseButtonEventArgs* pArgs) override;
    void OnMouseLeftButtonDown(CKTKMarkupMouseButtonEventArgs* pArgs) override;
    void OnMouseLeave(CKTKMarkupMouseEventArgs* pArgs) override;

    BOOL IsPressed() const { return m_bPressed; }

    static void RegisterProperties();
    static CKTKMarkupRoutedEvent* m_pClickEvent;

private:
    BOOL m_bPressed = FALSE;
};

class CKTKMarkupRun : public CKTKMarkupInline {
    DECLARE_MARKUPCLASS(CKTKMarkupRun)

public:
    CKTKMarkupInline* GetFirstInline() override { return this; }
    int GetFirstPosition() const override;
    void GetNextPosition(int* pPos) const override;
    BOOL IsWordBreakPosition(int nPos) const override;
    BOOL IsLineBreakPosition(int nPos) const override;
    BOOL IsCarriageReturnPosition(int nPos) const override;
    BOOL IsWhiteSpacePosition(int nPos) const override;
    SIZE MeasureRange(CKTKMarkupDrawingContext* pDC, int nFrom, int nTo) override;
    void RenderRange(CKTKMarkupDrawingContext* pDC, const RECT& rc, int nFrom, int nTo) override;
    void PrepareRange(CKTKMarkupDrawingContext* pDC, CKTKMarkupRenderTransform* pTransform) override;
    int GetBaselineOffset() const override { return m_nDescent; }
    // Text becomes "Text".
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    void OnFinalRelease() override;

    // The context's default font changed by the (inherited) text
    // properties; the rotation only with a render transform.
    virtual void GetLogFont(LOGFONTW* pLogFont, CKTKMarkupRenderTransform* pTransform) const;

    // The text (never null) and its length.
    LPCWSTR GetText() const;
    int GetTextLength() const;
    CKTKMarkupFont* GetFont() const { return m_pFont; }

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pTextProperty;

private:
    WCHAR GetCharAt(int nPos) const;
    // The text, from one look-up of "Text", with a range laid out for a
    // longer text cut at the text's end.
    LPCWSTR GetTextRange(int& nFrom, int& nTo) const;

    int m_nDescent = 0;
    CKTKMarkupFont* m_pFont = nullptr;
};

class CKTKMarkupLineBreak : public CKTKMarkupRun {
    DECLARE_MARKUPCLASS(CKTKMarkupLineBreak)

public:
    CKTKMarkupLineBreak();
};

class CKTKMarkupInlineUIContainer : public CKTKMarkupInline {
    DECLARE_MARKUPCLASS(CKTKMarkupInlineUIContainer)

public:
    ~CKTKMarkupInlineUIContainer() override;

    int GetLogicalChildrenCount() const override { return m_pChild ? 1 : 0; }
    CKTKMarkupObject* GetLogicalChild(int nIndex) const override;
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    CKTKMarkupInputElement* InputHitTest(int x, int y) override;

    CKTKMarkupInline* GetFirstInline() override { return this; }
    int GetFirstPosition() const override { return m_pChild ? 0 : -1; }
    void GetNextPosition(int* pPos) const override;
    BOOL IsWordBreakPosition(int nPos) const override { return nPos == 0 || nPos == 1; }
    SIZE MeasureRange(CKTKMarkupDrawingContext* pDC, int nFrom, int nTo) override;
    void ArrangeRange(const RECT& rc, int nFrom, int nTo) override;
    void RenderRange(CKTKMarkupDrawingContext* pDC, const RECT& rc, int nFrom, int nTo) override;

    // Takes the child's reference and releases the previous child.
    void SetChild(CKTKMarkupUIElement* pChild);
    CKTKMarkupUIElement* GetChild() const { return m_pChild; }

private:
    CKTKMarkupUIElement* m_pChild = nullptr;
};
