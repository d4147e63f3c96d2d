#pragma once
// The framework elements that hold children. A control's first visual
// child fills it; a content control holds one "Content" element (text
// becomes a text block); a panel holds an ordered children collection,
// paints its "Background" and is hit only where it has one, so a point
// over an empty part of a bare panel reaches what lies behind it.

#include "toolkit/markup/MarkupCollection.h"
#include "toolkit/markup/MarkupVisual.h"

class CKTKMarkupBrush;

class CKTKMarkupControl : public CKTKMarkupFrameworkElement {
    DECLARE_MARKUPCLASS(CKTKMarkupControl)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pPaddingProperty;
    static CKTKMarkupDependencyProperty* m_pBackgroundProperty;
    static CKTKMarkupDependencyProperty* m_pForegroundProperty;
};

class CKTKMarkupContentControl : public CKTKMarkupControl {
    DECLARE_MARKUPCLASS(CKTKMarkupContentControl)

public:
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    int GetVisualChildrenCount() const override;
    CKTKMarkupVisual* GetVisualChild(int nIndex) const override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pContentProperty;
};

class CKTKMarkupUIElementCollection : public CKTKMarkupCollection {
    DECLARE_MARKUPCLASS(CKTKMarkupUIElementCollection)

public:
    CKTKMarkupUIElementCollection();
    void OnChanged() override;
};

class CKTKMarkupPanel : public CKTKMarkupFrameworkElement {
    DECLARE_MARKUPCLASS(CKTKMarkupPanel)

public:
    CKTKMarkupPanel();
    ~CKTKMarkupPanel() override;

    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    int GetVisualChildrenCount() const override;
    CKTKMarkupVisual* GetVisualChild(int nIndex) const override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    CKTKMarkupInputElement* InputHitTestOverride(int x, int y) override;

    CKTKMarkupUIElementCollection* GetChildren() const { return m_pChildren; }
    // Borrowed, or null for an index outside the collection.
    CKTKMarkupUIElement* GetChild(int nIndex) const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pBackgroundProperty;

protected:
    CKTKMarkupUIElementCollection* m_pChildren;
};
