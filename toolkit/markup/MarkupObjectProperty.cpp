/*
 * Gathers the content of a property element into a single value, by taking the content itself or
 * by passing it to a value object.
 */
#include "toolkit/markup/MarkupObjectProperty.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

CKTKMarkupObjectProperty::~CKTKMarkupObjectProperty()
{
    if (m_pValue)
        m_pValue->Release();
}

void CKTKMarkupObjectProperty::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (!pContent)
        return;
    // A string is kept unconverted, and later content that passes this test replaces the earlier
    // value.
    if (pContent->IsKindOf(m_pProperty->GetPropertyType()) || pContent->IsKindOf(CKTKMarkupString::type)) {
        if (m_pValue)
            m_pValue->Release();
        m_pValue = pContent;
        return;
    }
    if (m_pValue) {
        m_pValue->SetContentObject(pBuilder, pContent);
        return;
    }
    // The new value is ours until it took the content.
    CKTKMarkupPtr<CKTKMarkupObject> value(pBuilder->GetMarkupContext()->CreateObject(m_pProperty->GetPropertyType()));
    // If this raises an error, the holder releases the new object and m_pValue stays null.
    value->SetContentObject(pBuilder, pContent);
    m_pValue = value.Detach();
}
