/*
 * Implements the reference count, the property values and the change notices shared by markup
 * objects. SetValue checks a value's type, stores it in a CKTKMarkupProperties table at the
 * property's index and reports the change, first to the object and then, for an inheriting
 * property, down the logical tree. GetValue works the other way, from the local table up through
 * the logical parents to the default. The table sets and clears the logical parent of the values
 * it stores, and those links are what inheritance climbs.
 */
#include "toolkit/markup/MarkupObject.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <cwchar>

CKTKMarkupDependencyProperty* CKTKMarkupObject::m_pNameProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupObject::m_pKeyProperty = nullptr;

void CKTKMarkupObject::RegisterProperties()
{
    m_pNameProperty = CKTKMarkupDependencyProperty::Register(L"Name", CKTKMarkupString::type, type);
    // The key's value type is the root type itself, so any markup object can serve as a key, while
    // a name must be a string.
    m_pKeyProperty = CKTKMarkupDependencyProperty::Register(L"Key", type, type);
}

CKTKMarkupType* CKTKMarkupObject::GetType() const
{
    return type;
}

// Dropping the table's last reference runs its destructor, which detaches and releases the stored
// values.
CKTKMarkupObject::~CKTKMarkupObject()
{
    if (m_pProperties)
        m_pProperties->Release();
}

CKTKMarkupObject* CKTKMarkupObject::GetLocalValue(const CKTKMarkupDependencyProperty* pProperty) const
{
    return m_pProperties && pProperty ? m_pProperties->GetAt(pProperty->GetIndex()) : nullptr;
}

// Folds the upper half of the address into the lower: 0x0000000100000010 gives 0x11. It goes with
// the identity test in IsEqual; a class that compares by content must override both, so that equal
// objects hash alike.
UINT CKTKMarkupObject::GetHashCode() const
{
    const auto address = reinterpret_cast<ULONGLONG>(this);
    return static_cast<UINT>(address ^ (address >> 32));
}

BOOL CKTKMarkupObject::IsEqual(const CKTKMarkupObject* pOther) const
{
    return pOther == this;
}

int CKTKMarkupObject::GetLogicalChildrenCount() const
{
    return 0;
}

CKTKMarkupObject* CKTKMarkupObject::GetLogicalChild(int /*nIndex*/) const
{
    return nullptr;
}

// The default for classes that take no content: it raises an error for whatever it is given, and
// quotes the text when that is a string.
void CKTKMarkupObject::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (pContent && pContent->IsKindOf(CKTKMarkupString::type)) {
        pBuilder->ThrowBuilderException(L"Cannot convert the string '%ls' into a '%ls' object",
                                        static_cast<LPCWSTR>(*static_cast<CKTKMarkupString*>(pContent)),
                                        GetType()->GetClassName());
    }
    pBuilder->ThrowBuilderException(L"Cannot add content to an object of type '%ls'", GetType()->GetClassName());
}

void CKTKMarkupObject::SetPropertyObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupDependencyProperty* pProperty,
                                         CKTKMarkupObject* pValue)
{
    if (pValue && !pValue->IsKindOf(pProperty->GetPropertyType())) {
        CKTKMarkupObject* pConverted = pBuilder->ConvertValue(pProperty, pValue);
        // The original is released only after ConvertValue has returned, so an error raised in
        // there leaves the caller's reference untouched.
        pValue->Release();
        pValue = pConverted;
    }
    SetValue(pProperty, pValue);
}

CKTKMarkupObject* CKTKMarkupObject::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* /*pObject*/)
{
    return nullptr;
}

BOOL CKTKMarkupObject::HasContentObject() const
{
    return FALSE;
}

BOOL CKTKMarkupObject::AllowWhiteSpaceContent() const
{
    return FALSE;
}

void CKTKMarkupObject::OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                                         CKTKMarkupObject* pNewValue)
{
    const CKTKMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata && pMetadata->m_pfnPropertyChanged) {
        CKTKMarkupPropertyChangedEventArgs e{pProperty, pOldValue, pNewValue};
        pMetadata->m_pfnPropertyChanged(this, &e);
    }
}

void CKTKMarkupObject::OnFinalRelease()
{
    delete this;
}

LONG CKTKMarkupObject::AddRef()
{
    return ::InterlockedIncrement(&m_dwRef);
}

LONG CKTKMarkupObject::Release()
{
    // A destructor runs with the count already at 0. This test keeps a Release made during
    // destruction from taking the count below zero.
    if (m_dwRef == 0)
        return 0;
    const LONG dwRef = ::InterlockedDecrement(&m_dwRef);
    if (dwRef == 0)
        OnFinalRelease();
    return dwRef;
}

BOOL CKTKMarkupObject::IsKindOf(const CKTKMarkupType* pType) const
{
    const CKTKMarkupType* pOwnType = GetType();
    return pOwnType && pOwnType->IsDerivedFrom(pType);
}

CKTKMarkupObject* CKTKMarkupObject::GetValue(const CKTKMarkupDependencyProperty* pProperty) const
{
    if (!pProperty)
        return nullptr;
    if (CKTKMarkupObject* pValue = GetLocalValue(pProperty))
        return pValue;
    const CKTKMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (!pMetadata)
        return nullptr;
    if (pMetadata->m_dwFlags & CKTKMarkupPropertyMetadata::flagInherits) {
        for (const CKTKMarkupObject* pAncestor = m_pLogicalParent; pAncestor;
             pAncestor = pAncestor->m_pLogicalParent) {
            // Asks each ancestor for its local value only; GetValue would return a near ancestor's
            // default and hide a value set further up.
            if (CKTKMarkupObject* pValue = pAncestor->GetLocalValue(pProperty))
                return pValue;
        }
    }
    return pMetadata->m_pDefaultValue;
}

// A value of the wrong type is dropped without an error and its reference released, so callers
// that need a conversion go through SetPropertyObject.
void CKTKMarkupObject::SetValue(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue)
{
    // The value's reference is ours whatever happens to it.
    CKTKMarkupPtr<CKTKMarkupObject> value(pValue);
    if (!pProperty)
        return;
    if (pValue && !pValue->IsKindOf(pProperty->GetPropertyType()))
        return;
    // Clearing a property needs no table, so objects without local values never pay for one.
    if (pValue && !m_pProperties)
        m_pProperties = new CKTKMarkupProperties(this);

    CKTKMarkupPtr<CKTKMarkupObject> oldValue(GetValue(pProperty));
    // GetValue only lends its result, and SetAt below may release the last reference to it. This
    // extra one keeps the old value alive until the callbacks have seen it.
    if (oldValue)
        oldValue->AddRef();
    if (m_pProperties)
        m_pProperties->SetAt(pProperty->GetIndex(), value.Detach());
    // Read again rather than taken from pValue: after a local value is cleared, the effective one
    // may be an ancestor's or the default.
    CKTKMarkupObject* pNewValue = GetValue(pProperty);

    if (oldValue || pNewValue) {
        OnPropertyChanged(pProperty, oldValue.Get(), pNewValue);
        if (pProperty->GetFlags() & CKTKMarkupPropertyMetadata::flagInherits)
            RecursePropertyChanged(pProperty, oldValue.Get(), pNewValue);
    }
}

// Answers null when only the default applies. pProperty must not be null, since its flags are read
// without a test.
CKTKMarkupObject* CKTKMarkupObject::FindValueSource(const CKTKMarkupDependencyProperty* pProperty) const
{
    if (GetLocalValue(pProperty))
        return const_cast<CKTKMarkupObject*>(this);
    if (!(pProperty->GetFlags() & CKTKMarkupPropertyMetadata::flagInherits))
        return nullptr;
    for (CKTKMarkupObject* pAncestor = m_pLogicalParent; pAncestor; pAncestor = pAncestor->m_pLogicalParent) {
        if (pAncestor->GetLocalValue(pProperty))
            return pAncestor;
    }
    return nullptr;
}

void CKTKMarkupObject::RecursePropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                                              CKTKMarkupObject* pNewValue)
{
    const int nCount = GetLogicalChildrenCount();
    for (int i = 0; i < nCount; ++i) {
        CKTKMarkupObject* pChild = GetLogicalChild(i);
        if (!pChild)
            continue;
        if (pChild->IsKindOf(pProperty->GetOwnerType()))
            pChild->OnPropertyChanged(pProperty, pOldValue, pNewValue);
        // Goes on below a child even if it is not of the owner type, because deeper descendants
        // may be.
        pChild->RecursePropertyChanged(pProperty, pOldValue, pNewValue);
    }
}

void CKTKMarkupObject::SetTagName(LPCWSTR lpszTagName)
{
    m_lpszTagName.reset();
    if (!lpszTagName)
        return;
    const size_t nLength = wcslen(lpszTagName);
    m_lpszTagName = std::make_unique<WCHAR[]>(nLength + 1);
    wmemcpy(m_lpszTagName.get(), lpszTagName, nLength + 1);
}

// The array is made in the body because m_pValues is declared, and so initialised, before
// m_nCount. make_unique fills it with nulls, which SetAt relies on when it looks for a previous
// value.
CKTKMarkupProperties::CKTKMarkupProperties(CKTKMarkupObject* pOwner)
    : m_nCount(CKTKMarkupDependencyProperty::GetIndexedPropertyCount()), m_pOwner(pOwner)
{
    m_pValues = std::make_unique<CKTKMarkupObject*[]>(m_nCount);
}

CKTKMarkupProperties::~CKTKMarkupProperties()
{
    for (int i = 0; i < m_nCount; ++i)
        SetAt(i, nullptr);
}

CKTKMarkupObject* CKTKMarkupProperties::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_pValues[nIndex] : nullptr;
}

void CKTKMarkupProperties::SetAt(int nIndex, CKTKMarkupObject* pValue)
{
    // Holding the reference from the start means that an index outside the table releases the
    // value instead of leaking it.
    CKTKMarkupPtr<CKTKMarkupObject> value(pValue);
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    if (CKTKMarkupObject* pOldValue = m_pValues[nIndex]) {
        // Others may still hold the old value, so its plain parent pointer is cleared before the
        // release. Storing the same object again also works: the incoming reference keeps it
        // alive, and the parent is set anew below.
        if (m_pOwner)
            pOldValue->SetLogicalParent(nullptr);
        pOldValue->Release();
    }
    m_pValues[nIndex] = value.Detach();
    if (m_pValues[nIndex] && m_pOwner)
        m_pValues[nIndex]->SetLogicalParent(m_pOwner);
}
