#pragma once
// Styles: a CKTKMarkupStyle gives elements property values through its
// setters, optionally on top of a "BasedOn" style, and holds triggers whose
// setters apply while a property of the element has a given value. Setters
// and triggers are resolved (property names found, values converted) as
// the builder adds them; a style is sealed into one value table at its
// first use and never changes after that.

#include "toolkit/markup/MarkupCollection.h"

class CKTKMarkupSetter : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupSetter)

public:
    CKTKMarkupSetter() = default;
    // For styles made in code: takes the value's reference.
    CKTKMarkupSetter(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue);

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pPropertyProperty;
    static CKTKMarkupDependencyProperty* m_pValueProperty;
};

class CKTKMarkupSetterColection : public CKTKMarkupCollection {
    DECLARE_MARKUPCLASS(CKTKMarkupSetterColection)

public:
    CKTKMarkupSetterColection();

    CKTKMarkupSetter* GetItem(int nIndex) const
    {
        return static_cast<CKTKMarkupSetter*>(CKTKMarkupCollection::GetItem(nIndex));
    }
};

class CKTKMarkupTrigger : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupTrigger)

public:
    CKTKMarkupTrigger() = default;
    // For styles made in code: takes the value's reference.
    CKTKMarkupTrigger(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue);

    // The trigger's setters (borrowed), or null.
    CKTKMarkupSetterColection* GetSetters() const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pPropertyProperty;
    static CKTKMarkupDependencyProperty* m_pValueProperty;
    static CKTKMarkupDependencyProperty* m_pSettersProperty;
};

class CKTKMarkupTriggerCollection : public CKTKMarkupCollection {
    DECLARE_MARKUPCLASS(CKTKMarkupTriggerCollection)

public:
    CKTKMarkupTriggerCollection();

    CKTKMarkupTrigger* GetItem(int nIndex) const
    {
        return static_cast<CKTKMarkupTrigger*>(CKTKMarkupCollection::GetItem(nIndex));
    }
};

// The triggers active on one element; it keeps them without becoming their
// logical parent, and answers to the type of its base.
class CKTKMarkupActiveTriggerCollection : public CKTKMarkupTriggerCollection {
public:
    CKTKMarkupActiveTriggerCollection() { m_bLogicalParent = FALSE; }
};

class CKTKMarkupStyle : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupStyle)

public:
    CKTKMarkupStyle();
    ~CKTKMarkupStyle() override;

    CKTKMarkupSetterColection* GetSetters() const { return m_pSetters; }

    // A setter is resolved, then added.
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    // The triggers of a "Triggers" collection are resolved first.
    void SetPropertyObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupDependencyProperty* pProperty,
                           CKTKMarkupObject* pValue) override;

    // Finds the item's property (a name is looked up on the target type
    // unless it names its owner) and converts its value to the property's
    // type; item is a setter or a trigger.
    void ResolveSetter(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pItem);
    // Resolves the trigger and each of its setters.
    void ResolveTrigger(CKTKMarkupBuilder* pBuilder, CKTKMarkupTrigger* pTrigger);

    // Copies the "BasedOn" style's values, then the setters', into the
    // sealed table; only the first call does anything.
    void Seal();
    BOOL IsSealed() const { return m_bSealed; }
    // The sealed value of the property (borrowed), or null.
    CKTKMarkupObject* FindSetterValue(const CKTKMarkupDependencyProperty* pProperty) const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pResourcesProperty;
    static CKTKMarkupDependencyProperty* m_pTargetTypeProperty;
    static CKTKMarkupDependencyProperty* m_pBasedOnProperty;
    static CKTKMarkupDependencyProperty* m_pTriggersProperty;

private:
    CKTKMarkupSetterColection* m_pSetters;
    BOOL m_bSealed = FALSE;
    CKTKMarkupProperties* m_pSealedProperties = nullptr;
};
