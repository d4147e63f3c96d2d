#pragma once
// CKTKMarkupType: the type of a markup class. Each type is made once by a
// start-up initialiser and entered in the process-wide registry: a list of
// all types, and a map from tag name (case-sensitive) to type for the types
// that can be written as markup tags. Properties are registered lazily, base
// types first, when the first markup context runs RegisterAll. The engine's
// inner classes (event records and arguments, fonts, the children
// collection) have types for type tests only: the registry keeps them out
// of the list.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupStyle;

class CKTKMarkupType : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupType)

public:
    using Factory = CKTKMarkupObject* (*)();
    using BaseTypeFunction = CKTKMarkupType* (*)();
    using RegisterPropertiesFunction = void (*)();

    // Registers the type; tag may be null or empty for types that cannot be
    // written as tags.
    CKTKMarkupType(LPCWSTR lpszTag, LPCWSTR lpszClassName, Factory pfnFactory, BaseTypeFunction pfnBaseType,
                   RegisterPropertiesFunction pfnRegisterProperties, BOOL bListed = TRUE);
    // A type object outside the registry, as the factory makes for a value
    // that is still to be converted.
    CKTKMarkupType() = default;
    ~CKTKMarkupType() override;

    LPCWSTR GetTag() const { return m_lpszTag; }
    LPCWSTR GetClassName() const { return m_lpszClassName; }

    // A new object of the type with one reference.
    CKTKMarkupObject* CreateObject() const;
    CKTKMarkupType* GetBaseType() const;
    BOOL IsDerivedFrom(const CKTKMarkupType* pType) const;
    void EnsurePropertiesRegistered();

    static void RegisterAll();
    // The type registered under the tag (borrowed), or null.
    static CKTKMarkupType* LookupTag(LPCWSTR lpszTag);
    // Calls the function for every registered type, newest first.
    template <class Function>
    static void ForEachType(Function function)
    {
        for (CKTKMarkupType* pType = FirstType(); pType; pType = pType->m_pNextType)
            function(pType);
    }

    // The default style of every element of the type (borrowed), or null.
    CKTKMarkupStyle* GetTypeStyle() const { return m_pTypeStyle; }
    // Takes the style's reference, releases the previous one and seals it.
    void SetTypeStyle(CKTKMarkupStyle* pStyle);

    // A string is a tag name: the type registered under it.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

private:
    static CKTKMarkupType* FirstType();

    LPCWSTR m_lpszTag = nullptr;
    LPCWSTR m_lpszClassName = nullptr;
    CKTKMarkupType* m_pNextType = nullptr;
    BOOL m_bPropertiesRegistered = FALSE;
    Factory m_pfnFactory = nullptr;
    BaseTypeFunction m_pfnBaseType = nullptr;
    RegisterPropertiesFunction m_pfnRegisterProperties = nullptr;
    CKTKMarkupStyle* m_pTypeStyle = nullptr;

    friend class CKTKMarkupTypeRegistry;
};

// The pieces a type is made of, for the start-up registrations.
template <class T>
CKTKMarkupObject* KTKCreateMarkupObject()
{
    return new T;
}

template <class T>
CKTKMarkupType* KTKMarkupTypeOf()
{
    return T::type;
}

// The register-properties function of a type that registers none.
inline void KTKRegisterNoMarkupProperties() {}

// Defines theClass::type as a registered type with the tag (null for none),
// the base class's type and the register-properties function.
#define IMPLEMENT_MARKUPCLASS(tag, theClass, baseClass, registerProperties) \
    CKTKMarkupType* const theClass::type = new CKTKMarkupType(tag, L## #theClass, \
        &KTKCreateMarkupObject<theClass>, &KTKMarkupTypeOf<baseClass>, registerProperties);

// Defines theClass::type for an inner class: no tag, no properties, not
// listed.
#define IMPLEMENT_MARKUPCLASS_INNER(theClass, baseClass) \
    CKTKMarkupType* const theClass::type = new CKTKMarkupType(nullptr, L## #theClass, \
        &KTKCreateMarkupObject<theClass>, &KTKMarkupTypeOf<baseClass>, &KTKRegisterNoMarkupProperties, FALSE);
