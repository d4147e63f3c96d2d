#include "toolkit/markup/MarkupContext.h"

#include "toolkit/markup/MarkupInputElement.h"
#include "toolkit/markup/MarkupType.h"

CKTKMarkupContext::CKTKMarkupContext()
{
    // Once per process, before the first object stores a value.
    static const bool bRegistered = (CKTKMarkupType::RegisterAll(), true);
    (void)bRegistered;
}

CKTKMarkupContext::~CKTKMarkupContext() = default;

LONG CKTKMarkupContext::AddRef()
{
    return ::InterlockedIncrement(&m_dwRef);
}

LONG CKTKMarkupContext::Release()
{
    if (m_dwRef == 0)
        return 0;
    const LONG dwRef = ::InterlockedDecrement(&m_dwRef);
    if (dwRef == 0)
        delete this;
    return dwRef;
}

CKTKMarkupObject* CKTKMarkupContext::CreateObject(CKTKMarkupType* pType)
{
    CKTKMarkupObject* pObject = pType->CreateObject();
    if (pObject && pObject->IsKindOf(CKTKMarkupInputElement::type)) {
        static_cast<CKTKMarkupInputElement*>(pObject)->m_pMarkupContext = this;
        AddRef();
    }
    return pObject;
}

void CKTKMarkupContext::OnElementReleased(CKTKMarkupInputElement* pElement)
{
    pElement->m_pMarkupContext = nullptr;
    Release();
}
