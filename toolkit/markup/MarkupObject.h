#pragma once
// CKTKMarkupObject: the root of every markup object (elements, values,
// styles, the property records themselves). An object starts with one
// reference and is destroyed by the Release that takes the count to zero;
// its logical parent is a plain pointer that holds no reference; its local
// property values live in a table created on the first value stored.
//
// Ownership: a function that returns an object hands the caller a
// reference, except GetValue, GetLocalValue and GetLogicalChild, whose
// results are borrowed. A value passed to SetValue, SetContentObject or
// SetPropertyObject hands its reference to the receiver; when the receiver
// raises a builder error instead, the reference stays the caller's.

#include <windows.h>

#include <memory>

class CKTKMarkupBuilder;
class CKTKMarkupDependencyProperty;
class CKTKMarkupProperties;
class CKTKMarkupType;

// Gives a markup class its type: the type object, made once at start-up,
// through which the class answers GetType.
#define DECLARE_MARKUPCLASS(theClass) \
public: \
    static CKTKMarkupType* const type; \
    CKTKMarkupType* GetType() const override { return type; }

class CKTKMarkupObject {
public:
    CKTKMarkupObject() = default;
    CKTKMarkupObject(const CKTKMarkupObject&) = delete;
    CKTKMarkupObject& operator=(const CKTKMarkupObject&) = delete;

    static CKTKMarkupType* const type;

    virtual CKTKMarkupType* GetType() const;
    virtual ~CKTKMarkupObject();
    // This object's own value of the property (borrowed), or null.
    virtual CKTKMarkupObject* GetLocalValue(const CKTKMarkupDependencyProperty* pProperty) const;
    virtual UINT GetHashCode() const;
    virtual BOOL IsEqual(const CKTKMarkupObject* pOther) const;
    virtual int GetLogicalChildrenCount() const;
    virtual CKTKMarkupObject* GetLogicalChild(int nIndex) const;
    // Content written inside the object's tag; raises a builder error when
    // the class takes none.
    virtual void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent);
    virtual void SetPropertyObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupDependencyProperty* pProperty,
                                   CKTKMarkupObject* pValue);
    // A new object of this class made from another object, or null.
    virtual CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject);
    virtual BOOL HasContentObject() const;
    virtual BOOL AllowWhiteSpaceContent() const;
    virtual void OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                                   CKTKMarkupObject* pNewValue);
    virtual void OnFinalRelease();

    LONG AddRef();
    // Does nothing and answers 0 once the count is 0.
    LONG Release();

    CKTKMarkupObject* GetLogicalParent() const { return m_pLogicalParent; }
    void SetLogicalParent(CKTKMarkupObject* pParent) { m_pLogicalParent = pParent; }
    BOOL IsKindOf(const CKTKMarkupType* pType) const;

    // The effective value (borrowed): local value, then for an inheriting
    // property the nearest ancestor's, then the metadata default.
    CKTKMarkupObject* GetValue(const CKTKMarkupDependencyProperty* pProperty) const;
    // Stores a local value (null clears it) and notifies the change.
    void SetValue(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue);
    // The object whose local value is the effective one, or null.
    CKTKMarkupObject* FindValueSource(const CKTKMarkupDependencyProperty* pProperty) const;

    // "Name" (x:Name) and "Key" (x:Key), which every object can carry.
    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pNameProperty;
    static CKTKMarkupDependencyProperty* m_pKeyProperty;

    // The element name as written in the markup; null for objects made in code.
    LPCWSTR GetTagName() const { return m_lpszTagName.get(); }
    void SetTagName(LPCWSTR lpszTagName);

protected:
    // Notifies the logical descendants of the property's owner type.
    void RecursePropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                                CKTKMarkupObject* pNewValue);

    CKTKMarkupObject* m_pLogicalParent = nullptr;
    CKTKMarkupProperties* m_pProperties = nullptr;
    std::unique_ptr<WCHAR[]> m_lpszTagName;
    volatile LONG m_dwRef = 1;
};

// A table of property values, one slot per property registered when it was
// made. With an owner, every stored value has the owner as logical parent.
class CKTKMarkupProperties : public CKTKMarkupObject {
public:
    explicit CKTKMarkupProperties(CKTKMarkupObject* pOwner);
    ~CKTKMarkupProperties() override;

    int GetCount() const { return m_nCount; }
    // The value in the slot (borrowed); null outside the table.
    CKTKMarkupObject* GetAt(int nIndex) const;
    // Takes the value's reference and releases the previous one; a slot
    // outside the table keeps nothing.
    void SetAt(int nIndex, CKTKMarkupObject* pValue);

private:
    std::unique_ptr<CKTKMarkupObject*[]> m_pValues;
    int m_nCount;
    CKTKMarkupObject* m_pOwner;
};

// Holds one reference and releases it when it goes out of scope.
template <class T>
class CKTKMarkupPtr {
public:
    CKTKMarkupPtr() = default;
    // Takes over the reference the caller holds.
    explicit CKTKMarkupPtr(T* pObject) : m_pObject(pObject) {}
    CKTKMarkupPtr(const CKTKMarkupPtr&) = delete;
    CKTKMarkupPtr& operator=(const CKTKMarkupPtr&) = delete;
    CKTKMarkupPtr(CKTKMarkupPtr&& other) noexcept : m_pObject(other.Detach()) {}
    CKTKMarkupPtr& operator=(CKTKMarkupPtr&& other) noexcept
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }
    ~CKTKMarkupPtr()
    {
        if (m_pObject)
            m_pObject->Release();
    }

    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }
    // Hands the reference back to the caller.
    T* Detach()
    {
        T* pObject = m_pObject;
        m_pObject = nullptr;
        return pObject;
    }
    void Reset(T* pObject = nullptr)
    {
        if (m_pObject)
            m_pObject->Release();
        m_pObject = pObject;
    }

private:
    T* m_pObject = nullptr;
};
