/*
 * Answers property requests for one skin class and falls back to the caller's default when the
 * skin has nothing suitable. Each typed getter goes through GetProperty with its own kind code;
 * GetProperty tries this object's cache first and then asks the schema, which itself falls back
 * from state to part to class. The cached pointers belong to the schema, so they are dropped here
 * but not deleted, while the image cache is owned by this object.
 */
#include "toolkit/skin/SkinManagerClass.h"

#include "toolkit/skin/SkinImage.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerSchema.h"

CKTKSkinManagerClass::CKTKSkinManagerClass(CKTKSkinManagerSchema* pSchema, LPCTSTR lpszClassName, int nClassCode)
    : m_pSchema(pSchema)
    , m_strClassName(lpszClassName)
    , m_nClassCode(nClassCode)
    , m_pImages(new CKTKSkinImages)
    , m_mapCachedProperties(10)
{
    m_mapCachedProperties.InitHashTable(199);
}

CKTKSkinManagerClass::~CKTKSkinManagerClass()
{
    delete m_pImages;
    m_mapCachedProperties.RemoveAll();
}

CKTKSkinManagerSchemaProperty* CKTKSkinManagerClass::GetProperty(int nKind, int nPart, int nState, int nPropertyCode)
{
    // The class code is left out of the key because one object serves one class. Part 1, state 2
    // and property 100 give 100 + 16384 + 2097152 = 2113636.
    UINT nCacheKey = static_cast<UINT>(nPropertyCode) + static_cast<UINT>(nPart) * 16384u
                     + static_cast<UINT>(nState) * 1048576u;
    CKTKSkinManagerSchemaProperty* pProperty = nullptr;
    if (m_mapCachedProperties.Lookup(nCacheKey, pProperty)) {
        // A property of another kind is never a value of the kind asked for.
        return pProperty && pProperty->m_nPropertyKind == nKind ? pProperty : nullptr;
    }

    pProperty = m_pSchema->GetProperty(m_nClassCode, nPart, nState, nPropertyCode);
    // A mismatch leaves before the cache is written. A null result passes this test and is cached
    // below, which spares an absent property a second walk through the schema.
    if (pProperty && pProperty->m_nPropertyKind != nKind)
        return nullptr;
    m_mapCachedProperties.SetAt(nCacheKey, pProperty);
    return pProperty;
}

CString CKTKSkinManagerClass::GetThemeString(int nPart, int nState, int nPropertyCode, LPCTSTR lpszDefault)
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(ktkSkinPropertyString, nPart, nState, nPropertyCode);
    if (pProperty)
        return pProperty->m_strValue;
    return lpszDefault ? CString(lpszDefault) : CString();
}

int CKTKSkinManagerClass::GetThemeInt(int nPart, int nState, int nPropertyCode, int nDefault)
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(ktkSkinPropertyInt, nPart, nState, nPropertyCode);
    return pProperty ? pProperty->m_nValue : nDefault;
}

BOOL CKTKSkinManagerClass::GetThemeBool(int nPart, int nState, int nPropertyCode, BOOL bDefault)
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(ktkSkinPropertyBool, nPart, nState, nPropertyCode);
    return pProperty ? pProperty->m_nValue : bDefault;
}

COLORREF CKTKSkinManagerClass::GetThemeColor(int nPart, int nState, int nPropertyCode, COLORREF clrDefault)
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(ktkSkinPropertyColor, nPart, nState, nPropertyCode);
    if (!pProperty)
        return clrDefault;
    // The filter changes a local copy; run on the stored value, it would be applied again at every
    // call. The caller's default is returned unfiltered.
    COLORREF clr = pProperty->m_clrValue;
    if (CKTKSkinManager* pManager = m_pSchema->GetSkinManager())
        pManager->ApplyColorFilter(clr);
    return clr;
}

CRect CKTKSkinManagerClass::GetThemeMargins(int nPart, int nState, int nPropertyCode, int nLeft, int nTop, int nRight,
                                            int nBottom)
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(ktkSkinPropertyRect, nPart, nState, nPropertyCode);
    return pProperty ? pProperty->m_rcValue : CRect(nLeft, nTop, nRight, nBottom);
}

int CKTKSkinManagerClass::GetThemeEnumValue(int nPart, int nState, int nPropertyCode, int nDefault)
{
    // Integers and enum values share m_nValue and only the kind tells them apart, so an enum
    // property asked for through GetThemeInt yields the default.
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(ktkSkinPropertyEnum, nPart, nState, nPropertyCode);
    return pProperty ? pProperty->m_nValue : nDefault;
}

CPoint CKTKSkinManagerClass::GetThemePosition(int nPart, int nState, int nPropertyCode, int nX, int nY)
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(ktkSkinPropertyPosition, nPart, nState, nPropertyCode);
    return pProperty ? pProperty->m_ptValue : CPoint(nX, nY);
}
