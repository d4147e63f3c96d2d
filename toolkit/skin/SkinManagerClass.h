#pragma once
// CKTKSkinManagerClass: the face of one skin class (BUTTON, WINDOW, ...)
// that skin objects and the visual-style answers use: typed getters with
// the caller's default, a cache of the properties found, the cache of the
// class's images and the part drawing. CKTKSkinManager::GetSkinClass makes
// one per class and schema, so a class only ever holds its own skin's images.

#include <windows.h>

#include "framework/Collections.h"
#include "framework/GeometryTypes.h"
#include "framework/String.h"

class CDC;
class CKTKSkinImages;
class CKTKSkinManagerSchema;
class CKTKSkinManagerSchemaProperty;

class CKTKSkinManagerClass {
public:
    CKTKSkinManagerClass(CKTKSkinManagerSchema* pSchema, LPCTSTR lpszClassName, int nClassCode);
    virtual ~CKTKSkinManagerClass();

    CKTKSkinManagerClass(const CKTKSkinManagerClass&) = delete;
    CKTKSkinManagerClass& operator=(const CKTKSkinManagerClass&) = delete;

    // The schema's property of this class when it has the kind asked for;
    // null otherwise. A property found, or found absent, is cached; one of
    // another kind is not.
    CKTKSkinManagerSchemaProperty* GetProperty(int nKind, int nPart, int nState, int nPropertyCode);

    // The property's value, or the default when the class has no property
    // of that kind there. A colour found passes the colour filters.
    CString GetThemeString(int nPart, int nState, int nPropertyCode, LPCTSTR lpszDefault = nullptr);
    int GetThemeInt(int nPart, int nState, int nPropertyCode, int nDefault);
    BOOL GetThemeBool(int nPart, int nState, int nPropertyCode, BOOL bDefault);
    COLORREF GetThemeColor(int nPart, int nState, int nPropertyCode, COLORREF clrDefault);
    CRect GetThemeMargins(int nPart, int nState, int nPropertyCode, int nLeft = 0, int nTop = 0, int nRight = 0,
                          int nBottom = 0);
    int GetThemeEnumValue(int nPart, int nState, int nPropertyCode, int nDefault);
    CPoint GetThemePosition(int nPart, int nState, int nPropertyCode, int nX = 0, int nY = 0);

    // Part drawing: the size of a part (kind 0 minimum, 1 true, 2 draw), its
    // background and its text.
    BOOL GetThemePartSize(int nPart, int nState, const RECT* pRect, int nSizeKind, SIZE* pSize);
    BOOL DrawThemeBackground(CDC* pDC, int nPart, int nState, const RECT* pRect);
    BOOL DrawThemeText(CDC* pDC, int nPart, int nState, const CString& strText, DWORD dwFlags, const RECT* pRect);

    CKTKSkinManagerSchema* GetSchema() const { return m_pSchema; }
    const CString& GetClassName() const { return m_strClassName; }
    int GetClassCode() const { return m_nClassCode; }
    // The images of this class's parts, loaded once from its schema's
    // package and deleted with the class.
    CKTKSkinImages* GetImages() const { return m_pImages; }
    int GetCachedPropertyCount() const { return static_cast<int>(m_mapCachedProperties.GetCount()); }

protected:
    CKTKSkinManagerSchema* m_pSchema;
    CString m_strClassName;
    int m_nClassCode;
    CKTKSkinImages* m_pImages;
    CMap<UINT, UINT, CKTKSkinManagerSchemaProperty*, CKTKSkinManagerSchemaProperty*> m_mapCachedProperties;
};
