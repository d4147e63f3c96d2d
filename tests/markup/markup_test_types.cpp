#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupValues.h"

namespace markup_test {

int g_nLiveObjects = 0;

CKTKMarkupDependencyProperty* CTestPanel::m_pBackgroundProperty = nullptr;
CKTKMarkupDependencyProperty* CTestPanel::m_pTitleProperty = nullptr;
CKTKMarkupDependencyProperty* CTestPanel::m_pCountProperty = nullptr;
CKTKMarkupDependencyProperty* CTestPanel::m_pInheritedProperty = nullptr;

CChildren::~CChildren()
{
    for (CKTKMarkupObject* pChild : m_children) {
        pChild->SetLogicalParent(nullptr);
        pChild->Release();
    }
}

void CChildren::Add(CKTKMarkupObject* pOwner, CKTKMarkupObject* pChild)
{
    pChild->SetLogicalParent(pOwner);
    m_children.push_back(pChild);
}

void CTestPanel::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (!pContent || !pContent->IsKindOf(CKTKMarkupUIElement::type))
        return CKTKMarkupObject::SetContentObject(pBuilder, pContent);
    m_children.Add(this, pContent);
}

void CTestPanel::OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                                   CKTKMarkupObject* pNewValue)
{
    m_changes.push_back({pProperty->GetName(), pOldValue, pNewValue});
    CKTKMarkupFrameworkElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}

void CTestPanel::RegisterProperties()
{
    m_pBackgroundProperty = CKTKMarkupDependencyProperty::Register(L"Background", CKTKMarkupBrush::type, type);
    m_pTitleProperty = CKTKMarkupDependencyProperty::Register(L"Title", CKTKMarkupString::type, type);
    m_pCountProperty = CKTKMarkupDependencyProperty::Register(L"Count", CKTKMarkupInt::type, type);
    m_pInheritedProperty = CKTKMarkupDependencyProperty::Register(L"Inherited", CKTKMarkupString::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, CKTKMarkupPropertyMetadata::flagInherits));
}

void CTestText::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (!pContent || !(pContent->IsKindOf(CKTKMarkupString::type) || pContent->IsKindOf(CTestBold::type)))
        return CKTKMarkupObject::SetContentObject(pBuilder, pContent);
    m_content.Add(this, pContent);
}

void CTestBold::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (!pContent || !pContent->IsKindOf(CKTKMarkupString::type))
        return CKTKMarkupObject::SetContentObject(pBuilder, pContent);
    m_content.Add(this, pContent);
}

LPCWSTR TextOf(const CKTKMarkupObject* pObject)
{
    return pObject && pObject->IsKindOf(CKTKMarkupString::type)
               ? static_cast<LPCWSTR>(*static_cast<const CKTKMarkupString*>(pObject))
               : nullptr;
}

IMPLEMENT_MARKUPCLASS(L"TestPanel", CTestPanel, CKTKMarkupFrameworkElement, &CTestPanel::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"TestText", CTestText, CKTKMarkupFrameworkElement, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"TestBold", CTestBold, CKTKMarkupFrameworkContentElement, &KTKRegisterNoMarkupProperties)

} // namespace markup_test
