#include "toolkit/markup/MarkupInputElement.h"

#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"

CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pResourcesProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pStyleProperty = nullptr;

void CKTKMarkupInputElement::RegisterProperties()
{
    CKTKMarkupStyle::type->EnsurePropertiesRegistered();
    m_pResourcesProperty = CKTKMarkupStyle::m_pResourcesProperty->AddOwner(type);
    m_pStyleProperty = CKTKMarkupDependencyProperty::Register(L"Style", CKTKMarkupStyle::type, type);
}

void CKTKMarkupInputElement::OnFinalRelease()
{
    if (m_pMarkupContext)
        m_pMarkupContext->OnElementReleased(this);
    delete this;
}

void CKTKMarkupInputElement::ApplyStyle()
{
}

void CKTKMarkupInputElement::ApplyStyles(CKTKMarkupObject* pRoot)
{
    const int nCount = pRoot->GetLogicalChildrenCount();
    for (int i = 0; i < nCount; ++i) {
        if (CKTKMarkupObject* pChild = pRoot->GetLogicalChild(i))
            ApplyStyles(pChild);
    }
    if (pRoot->IsKindOf(type))
        static_cast<CKTKMarkupInputElement*>(pRoot)->ApplyStyle();
}
