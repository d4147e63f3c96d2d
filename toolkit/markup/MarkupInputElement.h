#pragma once
// The element layers above CKTKMarkupObject: input elements belong to a
// markup context and carry styles; visuals and UI elements are what a tree
// of markup is rooted in. Here they are what the builder and the style
// system need of them: the context link, the "Resources" and "Style"
// properties, and the style pass after a build.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupContext;

class CKTKMarkupInputElement : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupInputElement)

public:
    CKTKMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    // Gives the context back before the element goes.
    void OnFinalRelease() override;

    // Picks up the element's style after a build.
    virtual void ApplyStyle();
    // ApplyStyle on every input element of the tree, children first.
    static void ApplyStyles(CKTKMarkupObject* pRoot);

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pResourcesProperty;
    static CKTKMarkupDependencyProperty* m_pStyleProperty;

protected:
    CKTKMarkupContext* m_pMarkupContext = nullptr;

    friend class CKTKMarkupContext;
};

class CKTKMarkupVisual : public CKTKMarkupInputElement {
    DECLARE_MARKUPCLASS(CKTKMarkupVisual)
};

class CKTKMarkupUIElement : public CKTKMarkupVisual {
    DECLARE_MARKUPCLASS(CKTKMarkupUIElement)
};

class CKTKMarkupFrameworkElement : public CKTKMarkupUIElement {
    DECLARE_MARKUPCLASS(CKTKMarkupFrameworkElement)
};

class CKTKMarkupFrameworkContentElement : public CKTKMarkupInputElement {
    DECLARE_MARKUPCLASS(CKTKMarkupFrameworkContentElement)
};
