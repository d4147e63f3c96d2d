#pragma once
// CKTKMarkupDependencyProperty: one settable attribute of markup objects,
// registered once per process under (name, owner type) and found by name
// from the owner type or any type derived from it. Each property has a slot
// index in every value table; properties made available on another type
// with AddOwner share the record and so the slot.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupDependencyProperty;

// What a change callback receives; both values are borrowed and either may
// be null.
struct CKTKMarkupPropertyChangedEventArgs {
    CKTKMarkupDependencyProperty* m_pProperty;
    CKTKMarkupObject* m_pOldValue;
    CKTKMarkupObject* m_pNewValue;
};

class CKTKMarkupPropertyMetadata {
public:
    enum {
        flagInherits = 1,
        flagAffectsArrange = 2,
        flagAffectsMeasure = 4,
        flagAffectsRender = 0x20,
    };

    // A new value made from a markup value (a string), or null.
    using PropertyConverter = CKTKMarkupObject* (*)(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    using PropertyChangedCallback = void (*)(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* e);

    // Each takes over the default value's reference.
    CKTKMarkupPropertyMetadata(CKTKMarkupObject* pDefaultValue, DWORD dwFlags = 0);
    CKTKMarkupPropertyMetadata(CKTKMarkupObject* pDefaultValue, PropertyConverter pfnConverter, DWORD dwFlags = 0);
    CKTKMarkupPropertyMetadata(CKTKMarkupObject* pDefaultValue, PropertyConverter pfnConverter,
                               PropertyChangedCallback pfnPropertyChanged, DWORD dwFlags = 0);
    CKTKMarkupPropertyMetadata(CKTKMarkupObject* pDefaultValue, PropertyChangedCallback pfnPropertyChanged,
                               DWORD dwFlags = 0);
    CKTKMarkupPropertyMetadata(const CKTKMarkupPropertyMetadata&) = delete;
    CKTKMarkupPropertyMetadata& operator=(const CKTKMarkupPropertyMetadata&) = delete;
    virtual ~CKTKMarkupPropertyMetadata();

    CKTKMarkupObject* m_pDefaultValue;
    PropertyConverter m_pfnConverter;
    PropertyChangedCallback m_pfnPropertyChanged;
    DWORD m_dwFlags;
};

class CKTKMarkupDependencyProperty : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupDependencyProperty)

public:
    CKTKMarkupDependencyProperty() = default;
    ~CKTKMarkupDependencyProperty() override;

    // Routed events answer TRUE and get no slot.
    virtual BOOL IsEvent() const { return FALSE; }

    // Each returns the new property (the registry keeps the reference) and
    // takes over the metadata, which may be null.
    static CKTKMarkupDependencyProperty* Register(LPCWSTR lpszName, CKTKMarkupType* pPropertyType,
                                                  CKTKMarkupType* pOwnerType,
                                                  CKTKMarkupPropertyMetadata* pMetadata = nullptr);
    static CKTKMarkupDependencyProperty* RegisterAttached(LPCWSTR lpszName, CKTKMarkupType* pPropertyType,
                                                          CKTKMarkupType* pOwnerType,
                                                          CKTKMarkupPropertyMetadata* pMetadata = nullptr);
    // Makes this property available on another type, under the same name.
    CKTKMarkupDependencyProperty* AddOwner(CKTKMarkupType* pOwnerType);

    // The property of the name on the type or its nearest base (borrowed), or
    // null; a leading "x:" is skipped.
    static CKTKMarkupDependencyProperty* FindProperty(CKTKMarkupType* pType, LPCWSTR lpszName);
    // The same for a name that is not terminated.
    static CKTKMarkupDependencyProperty* FindProperty(CKTKMarkupType* pType, LPCWSTR lpszName, int nLength);
    // The number of slots a value table made now has.
    static int GetIndexedPropertyCount();

    LPCWSTR GetName() const { return m_lpszName; }
    CKTKMarkupType* GetPropertyType() const { return m_pPropertyType; }
    CKTKMarkupType* GetOwnerType() const { return m_pOwnerType; }
    CKTKMarkupPropertyMetadata* GetMetadata() const { return m_pMetadata; }
    DWORD GetFlags() const { return m_pMetadata ? m_pMetadata->m_dwFlags : 0; }
    BOOL IsAttached() const { return m_bAttached; }
    int GetIndex() const { return m_nIndex; }

protected:
    // Enters a record made by the caller (a property or a routed event).
    static CKTKMarkupDependencyProperty* RegisterCommon(CKTKMarkupDependencyProperty* pProperty, LPCWSTR lpszName,
                                                        CKTKMarkupType* pPropertyType, CKTKMarkupType* pOwnerType,
                                                        CKTKMarkupPropertyMetadata* pMetadata, BOOL bAttached);

private:
    LPCWSTR m_lpszName = nullptr;
    CKTKMarkupType* m_pPropertyType = nullptr;
    CKTKMarkupType* m_pOwnerType = nullptr;
    CKTKMarkupPropertyMetadata* m_pMetadata = nullptr;
    BOOL m_bAttached = FALSE;
    int m_nIndex = -1;
};
