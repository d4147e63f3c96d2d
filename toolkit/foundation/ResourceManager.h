#pragma once
// CKTKResourceManager: the one place where the toolkit loads its resources
// (strings, menus, bitmaps, cursors, dialog templates, HTML and icons) from
// the module's current resource handle, reads menu texts and shows message
// boxes. Every loader reports a missing resource by FALSE, null or 0.

#include <windows.h>

#include "framework/GeometryTypes.h"
#include "framework/ProcessLocal.h"
#include "framework/String.h"

class CBitmap;
class CMenu;
class CToolBar;

class CKTKResourceManager : public CNoTrackObject {
public:
    CKTKResourceManager();
    ~CKTKResourceManager() override = default;

    // An empty string when no module has it (*pbError then TRUE).
    virtual CString LoadString(UINT nID, BOOL* pbError = nullptr);
    virtual BOOL LoadString(CString* pString, UINT nID);
    // The resource is attached to the object; FALSE when it is missing or
    // the object already holds one.
    virtual BOOL LoadMenu(CMenu* pMenu, UINT nID);
    virtual BOOL LoadBitmap(CBitmap* pBitmap, UINT nID);
    virtual HCURSOR LoadCursor(UINT nID);
    // The tool bar's own loading of the toolbar resource and its bitmap.
    virtual BOOL LoadToolBar(CToolBar* pToolBar, UINT nID);
    // Null for id 0 or a missing template.
    virtual LPCDLGTEMPLATE LoadDialogTemplate(UINT nID);
    // The template from the program file, else from the resource module.
    virtual HGLOBAL FindDialogTemplate(LPCTSTR lpszName);
    // The HTML resource's text, taken as UTF-8 up to its first zero byte;
    // FALSE when it is missing or empty.
    virtual BOOL LoadHtmlResource(CString* pText, UINT nID);
    virtual HICON LoadIcon(UINT nID, CSize size);
    virtual HICON LoadIcon(LPCTSTR lpszName, CSize size);
    // The member of an icon group that best fits the size.
    virtual HICON LoadIconFromGroupResource(HINSTANCE hInst, LPCTSTR lpszName, CSize size);
    virtual WORD GetLanguageId() const { return m_wLanguage; }

    // The character set of the system's icon-title font.
    BYTE GetFontCharset() const { return m_nFontCharset; }

    // The item's text; its length, 0 for a separator or a missing item
    // (the string is then emptied). A null menu leaves the string alone.
    int GetMenuString(CMenu* pMenu, UINT nIDItem, CString& rString, UINT nFlags);
    int ShowMessageBox(LPCTSTR lpszText, UINT nType);
    // A string read from the module's string table as stored; its length,
    // 0 when missing, empty or outside its block.
    int LoadStringFromModule(HINSTANCE hInst, UINT nID, CString* pString);

    UINT GetCodePage() const { return m_nCodePage; }

private:
    WORD m_wLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    UINT m_nCodePage = CP_ACP;
    BYTE m_nFontCharset = DEFAULT_CHARSET;
};

// The process-wide resource manager, created on the first call; throws
// CMemoryException when it cannot be created.
CKTKResourceManager* KTKGetResourceManager();

// An 8-bit text widened in the resource manager's code page.
class CKTKWideText {
public:
    explicit CKTKWideText(LPCSTR lpszText);
    ~CKTKWideText();

    CKTKWideText(const CKTKWideText&) = delete;
    CKTKWideText& operator=(const CKTKWideText&) = delete;

    operator LPCWSTR() const { return m_lpszText; }

private:
    LPWSTR m_lpszText = nullptr;
};
