#pragma once
// CKTKMarkupObjectProperty: stands for an open property element
// ("Border.Background") while the builder reads its content, which becomes
// the value the property gets when the element closes.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupObjectProperty : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupObjectProperty)

public:
    explicit CKTKMarkupObjectProperty(CKTKMarkupDependencyProperty* pProperty = nullptr) : m_pProperty(pProperty) {}
    ~CKTKMarkupObjectProperty() override;

    CKTKMarkupDependencyProperty* GetProperty() const { return m_pProperty; }
    // The value collected so far (borrowed), or null.
    CKTKMarkupObject* GetPropertyValue() const { return m_pValue; }

    // Content of the property's type, or any string, becomes the value;
    // other content goes into the value, made first when there is none.
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;

private:
    CKTKMarkupObject* m_pValue = nullptr;
    CKTKMarkupDependencyProperty* m_pProperty;
};
