/*
 * Builds styles out of setters and triggers, then flattens each style into a table that gives a
 * property's value by index. As the builder hands setters and triggers to a style, their property
 * names are looked up and their values converted, so later steps work with property objects. Seal
 * copies the base style's table and lays the style's own setters over it, and FindSetterValue
 * reads the result. The target type has to be set before setters or triggers that rely on it for a
 * property name, because it is read at the moment they are resolved. Triggers and their setters
 * stay out of the table.
 */
#include "toolkit/markup/MarkupStyle.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupResourceDictionary.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

CKTKMarkupDependencyProperty* CKTKMarkupSetter::m_pPropertyProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupSetter::m_pValueProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTrigger::m_pPropertyProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTrigger::m_pValueProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTrigger::m_pSettersProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupStyle::m_pResourcesProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupStyle::m_pTargetTypeProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupStyle::m_pBasedOnProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupStyle::m_pTriggersProperty = nullptr;

namespace {

// Takes over the caller's reference to pValue but adds one for pProperty, since SetValue keeps
// what it is given. It serves triggers as well as setters, which works because a trigger's
// Property and Value come from the setter's through AddOwner.
void SetPropertyAndValue(CKTKMarkupObject* pItem, CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue)
{
    if (pProperty)
        pProperty->AddRef();
    pItem->SetValue(CKTKMarkupSetter::m_pPropertyProperty, pProperty);
    pItem->SetValue(CKTKMarkupSetter::m_pValueProperty, pValue);
}

} // namespace

CKTKMarkupSetter::CKTKMarkupSetter(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue)
{
    SetPropertyAndValue(this, pProperty, pValue);
}

void CKTKMarkupSetter::RegisterProperties()
{
    // Both are typed as plain objects: Property may first hold a name as a string and later the
    // property found for it, and Value holds whatever was given until ResolveSetter converts it.
    m_pPropertyProperty = CKTKMarkupDependencyProperty::Register(L"Property", CKTKMarkupObject::type, type);
    m_pValueProperty = CKTKMarkupDependencyProperty::Register(L"Value", CKTKMarkupObject::type, type);
}

CKTKMarkupSetterColection::CKTKMarkupSetterColection()
{
    m_pElementType = CKTKMarkupSetter::type;
}

CKTKMarkupTrigger::CKTKMarkupTrigger(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue)
{
    SetPropertyAndValue(this, pProperty, pValue);
}

CKTKMarkupSetterColection* CKTKMarkupTrigger::GetSetters() const
{
    CKTKMarkupObject* pSetters = GetValue(m_pSettersProperty);
    return pSetters && pSetters->IsKindOf(CKTKMarkupSetterColection::type)
               ? static_cast<CKTKMarkupSetterColection*>(pSetters)
               : nullptr;
}

void CKTKMarkupTrigger::RegisterProperties()
{
    // The AddOwner calls go through the setter's static pointers, which are null until its
    // registration has run.
    CKTKMarkupSetter::type->EnsurePropertiesRegistered();
    m_pPropertyProperty = CKTKMarkupSetter::m_pPropertyProperty->AddOwner(type);
    m_pValueProperty = CKTKMarkupSetter::m_pValueProperty->AddOwner(type);
    m_pSettersProperty =
        CKTKMarkupDependencyProperty::Register(L"Setters", CKTKMarkupSetterColection::type, type);
}

CKTKMarkupTriggerCollection::CKTKMarkupTriggerCollection()
{
    m_pElementType = CKTKMarkupTrigger::type;
}

CKTKMarkupStyle::CKTKMarkupStyle() : m_pSetters(new CKTKMarkupSetterColection)
{
    m_pSetters->SetLogicalParent(this);
}

CKTKMarkupStyle::~CKTKMarkupStyle()
{
    // The link back is cut before the release, because another holder of a reference can keep the
    // collection alive after the style is gone.
    m_pSetters->SetLogicalParent(nullptr);
    m_pSetters->Release();
    if (m_pSealedProperties)
        m_pSealedProperties->Release();
}

void CKTKMarkupStyle::RegisterProperties()
{
    // Resolving and sealing read setters and triggers through these types' static property
    // pointers, so both are registered along with the style.
    CKTKMarkupSetter::type->EnsurePropertiesRegistered();
    CKTKMarkupTrigger::type->EnsurePropertiesRegistered();
    m_pResourcesProperty =
        CKTKMarkupDependencyProperty::Register(L"Resources", CKTKMarkupResourceDictionary::type, type);
    m_pTargetTypeProperty = CKTKMarkupDependencyProperty::Register(L"TargetType", CKTKMarkupType::type, type);
    m_pBasedOnProperty = CKTKMarkupDependencyProperty::Register(L"BasedOn", type, type);
    m_pTriggersProperty =
        CKTKMarkupDependencyProperty::Register(L"Triggers", CKTKMarkupTriggerCollection::type, type);
}

void CKTKMarkupStyle::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    // Content other than a setter, null included, is left to the base class.
    if (!pContent || !pContent->IsKindOf(CKTKMarkupSetter::type))
        return CKTKMarkupObject::SetContentObject(pBuilder, pContent);
    // Resolving comes first, so a setter that makes the builder throw does not enter the
    // collection.
    ResolveSetter(pBuilder, pContent);
    m_pSetters->Add(pContent);
}

void CKTKMarkupStyle::SetPropertyObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupDependencyProperty* pProperty,
                                        CKTKMarkupObject* pValue)
{
    if (pProperty == m_pBasedOnProperty) {
        // Sealing, trigger evaluation and release follow the chain one call
        // per style, so it is bounded as the nesting of elements is.
        int nDepth = 1;
        // The count starts at 1 for this style and grows by one for each style above it, so two
        // bases give 3. Stopping just past the limit also ends the walk when the chain loops,
        // which is then reported as too deep.
        for (const CKTKMarkupObject* p = pValue; p && p->IsKindOf(type) && nDepth <= CKTKMarkupBuilder::kMaxNesting;
             p = p->GetValue(m_pBasedOnProperty))
            ++nDepth;
        if (nDepth > CKTKMarkupBuilder::kMaxNesting)
            pBuilder->ThrowBuilderException(L"Styles are based on each other deeper than %i levels",
                                            CKTKMarkupBuilder::kMaxNesting);
    }
    // The triggers are resolved before the base class stores the collection, against the target
    // type known at this point.
    if (pProperty == m_pTriggersProperty && pValue && pValue->IsKindOf(CKTKMarkupTriggerCollection::type)) {
        const auto* pTriggers = static_cast<CKTKMarkupTriggerCollection*>(pValue);
        for (int i = 0; i < pTriggers->GetCount(); ++i)
            ResolveTrigger(pBuilder, pTriggers->GetItem(i));
    }
    CKTKMarkupObject::SetPropertyObject(pBuilder, pProperty, pValue);
}

// Changes the item in place and reads it through the setter's properties, which a trigger shares.
// It relies on ThrowBuilderException not returning: the lines after each check use the pointer
// without testing it again.
void CKTKMarkupStyle::ResolveSetter(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pItem)
{
    static const WCHAR kIncomplete[] = L"Must specify both Property and Value for Setter.";
    CKTKMarkupObject* pTargetType = GetValue(m_pTargetTypeProperty);

    CKTKMarkupObject* pPropertyValue = pItem->GetValue(CKTKMarkupSetter::m_pPropertyProperty);
    if (!pPropertyValue)
        pBuilder->ThrowBuilderException(kIncomplete);
    // A property given as an object, as the constructors do, skips the look-up; otherwise a string
    // is the one accepted form.
    if (!pPropertyValue->IsKindOf(CKTKMarkupDependencyProperty::type)) {
        if (!pPropertyValue->IsKindOf(CKTKMarkupString::type))
            pBuilder->ThrowBuilderException(kIncomplete);
        // Points into the string held by the item, so it must not be used once SetValue below has
        // replaced that string.
        LPCWSTR lpszName = *static_cast<CKTKMarkupString*>(pPropertyValue);
        CKTKMarkupType* pType = pTargetType && pTargetType->IsKindOf(CKTKMarkupType::type)
                                    ? static_cast<CKTKMarkupType*>(pTargetType)
                                    : nullptr;
        CKTKMarkupDependencyProperty* pFound = CKTKMarkupBuilder::ResolvePropertyName(pType, lpszName);
        if (!pFound)
            pBuilder->ThrowBuilderException(L"Cannot find the Style Property '%ls'", lpszName);
        pFound->AddRef();
        pItem->SetValue(CKTKMarkupSetter::m_pPropertyProperty, pFound);
        pPropertyValue = pFound;
    }
    auto* pProperty = static_cast<CKTKMarkupDependencyProperty*>(pPropertyValue);

    CKTKMarkupObject* pValue = pItem->GetValue(CKTKMarkupSetter::m_pValueProperty);
    if (!pValue)
        pBuilder->ThrowBuilderException(kIncomplete);
    // A value already of the property's type stays the same object; any other, such as a string
    // for an enum property, is replaced by its converted form.
    if (!pValue->IsKindOf(pProperty->GetPropertyType()))
        pItem->SetValue(CKTKMarkupSetter::m_pValueProperty, pBuilder->ConvertValue(pProperty, pValue));
}

void CKTKMarkupStyle::ResolveTrigger(CKTKMarkupBuilder* pBuilder, CKTKMarkupTrigger* pTrigger)
{
    // The trigger's own Property and Value form its condition and are resolved like a setter's.
    // Its setters are looked up on this style's target type too, and a trigger without setters is
    // accepted.
    ResolveSetter(pBuilder, pTrigger);
    if (const CKTKMarkupSetterColection* pSetters = pTrigger->GetSetters()) {
        for (int i = 0; i < pSetters->GetCount(); ++i)
            ResolveSetter(pBuilder, pSetters->GetItem(i));
    }
}

void CKTKMarkupStyle::Seal()
{
    if (m_bSealed)
        return;
    // Marked first, so that a chain of "BasedOn" styles leading back here ends.
    m_bSealed = TRUE;
    // Made before the base is followed: if the chain leads back here, the other style's copy loop
    // reads this table through its pointer and finds it still empty.
    if (!m_pSealedProperties)
        m_pSealedProperties = new CKTKMarkupProperties(nullptr);
    SetLogicalParent(nullptr);

    CKTKMarkupObject* pBasedOn = GetValue(m_pBasedOnProperty);
    if (pBasedOn && pBasedOn->IsKindOf(type)) {
        auto* pBaseStyle = static_cast<CKTKMarkupStyle*>(pBasedOn);
        // Sealing the base first fills its table with what it inherits itself, so one copy covers
        // the whole chain.
        pBaseStyle->Seal();
        for (int i = 0; i < pBaseStyle->m_pSealedProperties->GetCount(); ++i) {
            if (CKTKMarkupObject* pValue = pBaseStyle->m_pSealedProperties->GetAt(i)) {
                // Both tables hold the value from here on, so each needs its own reference.
                pValue->AddRef();
                m_pSealedProperties->SetAt(i, pValue);
            }
        }
    }
    // Runs after the base's values are in, so an equal index is overwritten: with 10 from the base
    // and 20 from a setter here, the table ends up with 20. Of two setters for one property, the
    // later wins.
    for (int i = 0; i < m_pSetters->GetCount(); ++i) {
        const CKTKMarkupSetter* pSetter = m_pSetters->GetItem(i);
        CKTKMarkupObject* pProperty = pSetter->GetValue(CKTKMarkupSetter::m_pPropertyProperty);
        if (!pProperty || !pProperty->IsKindOf(CKTKMarkupDependencyProperty::type))
            continue;
        CKTKMarkupObject* pValue = pSetter->GetValue(CKTKMarkupSetter::m_pValueProperty);
        if (pValue)
            pValue->AddRef();
        m_pSealedProperties->SetAt(static_cast<CKTKMarkupDependencyProperty*>(pProperty)->GetIndex(), pValue);
    }
}

// Before Seal has run the answer is null, just as for a property without a value, so null alone
// does not tell the two apart.
CKTKMarkupObject* CKTKMarkupStyle::FindSetterValue(const CKTKMarkupDependencyProperty* pProperty) const
{
    return m_bSealed && m_pSealedProperties && pProperty ? m_pSealedProperties->GetAt(pProperty->GetIndex())
                                                         : nullptr;
}
