/*
 * Loads the toolkit's resources and widens 8-bit text. Menus, bitmaps, cursors and named icons
 * come from the resource handle that is current at the time of the call, so a change of that
 * handle takes effect on the next load. Dialog templates and HTML are searched in the program file
 * first, and strings come from the module the framework finds for the id. The manager lives in a
 * process-local holder, and CKTKWideText asks it for the code page.
 */
#include "toolkit/foundation/ResourceManager.h"

#include <cstring>
#include <string>

#include "framework/Gdi.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "framework/ToolBar.h"

namespace {

CProcessLocal<CKTKResourceManager> g_resourceManager;

HINSTANCE ProgramFile()
{
    // A null name yields the executable that started the process, even when this code runs inside
    // a DLL.
    return ::GetModuleHandleW(nullptr);
}

} // namespace

CKTKResourceManager* KTKGetResourceManager()
{
    return g_resourceManager.GetData();
}

CKTKResourceManager::CKTKResourceManager()
{
    LOGFONT font{};
    // If the query fails, the character set keeps its initial DEFAULT_CHARSET.
    if (::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0))
        m_nFontCharset = font.lfCharSet;
}

CString CKTKResourceManager::LoadString(UINT nID, BOOL* pbError)
{
    CString text;
    // Goes through the virtual overload, so a derived class that overrides that one changes both.
    BOOL bFound = LoadString(&text, nID);
    if (pbError)
        *pbError = !bFound;
    return text;
}

BOOL CKTKResourceManager::LoadString(CString* pString, UINT nID)
{
    HINSTANCE hModule = AfxFindStringResourceHandle(nID);
    if (!hModule) {
        // Clears what the caller's string held, so old text cannot pass for the result.
        pString->Empty();
        return FALSE;
    }
    return pString->LoadString(hModule, nID);
}

BOOL CKTKResourceManager::LoadMenu(CMenu* pMenu, UINT nID)
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nID));
    if (!hMenu)
        return FALSE;
    // A failed Attach leaves the menu with no owner, so it is destroyed here to avoid a leak.
    if (!pMenu->Attach(hMenu)) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CKTKResourceManager::LoadBitmap(CBitmap* pBitmap, UINT nID)
{
    HBITMAP hBitmap = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nID));
    if (!hBitmap)
        return FALSE;
    // As with menus, a bitmap the object did not take must be deleted here.
    if (!pBitmap->Attach(hBitmap)) {
        ::DeleteObject(hBitmap);
        return FALSE;
    }
    return TRUE;
}

HCURSOR CKTKResourceManager::LoadCursor(UINT nID)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nID));
}

BOOL CKTKResourceManager::LoadToolBar(CToolBar* pToolBar, UINT nID)
{
    return pToolBar->LoadToolBar(nID);
}

LPCDLGTEMPLATE CKTKResourceManager::LoadDialogTemplate(UINT nID)
{
    if (nID == 0)
        return nullptr;
    HGLOBAL hTemplate = FindDialogTemplate(MAKEINTRESOURCEW(nID));
    // The pointer leads into the loaded module's own data: the caller does not free it, and it is
    // valid only while that module stays loaded.
    return hTemplate ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : nullptr;
}

HGLOBAL CKTKResourceManager::FindDialogTemplate(LPCTSTR lpszName)
{
    // The order decides which template wins when both modules have one of the same name: the
    // program file's replaces the toolkit's.
    for (HINSTANCE hModule : {ProgramFile(), AfxGetResourceHandle()}) {
        HRSRC hResource = ::FindResourceW(hModule, lpszName, RT_DIALOG);
        if (hResource)
            return ::LoadResource(hModule, hResource);
    }
    return nullptr;
}

BOOL CKTKResourceManager::LoadHtmlResource(CString* pText, UINT nID)
{
    if (!pText)
        return FALSE;
    for (HINSTANCE hModule : {ProgramFile(), AfxGetResourceHandle()}) {
        HRSRC hResource = ::FindResourceW(hModule, MAKEINTRESOURCEW(nID), MAKEINTRESOURCEW(23));
        if (!hResource)
            continue;
        const DWORD dwSize = ::SizeofResource(hModule, hResource);
        HGLOBAL hData = ::LoadResource(hModule, hResource);
        const char* pBytes = hData ? static_cast<const char*>(::LockResource(hData)) : nullptr;
        // A resource that was found but cannot be read ends the search; the second module is tried
        // only when the first has no such resource.
        if (!pBytes)
            return FALSE;
        // The count is bounded by the resource size, because the data need not contain a zero
        // byte.
        const size_t nLength = strnlen(pBytes, dwSize);
        // The first call only measures. With an explicit byte count no terminator is counted or
        // written, so nChars is exactly the text length.
        const int nChars = ::MultiByteToWideChar(CP_UTF8, 0, pBytes, static_cast<int>(nLength), nullptr, 0);
        ::MultiByteToWideChar(CP_UTF8, 0, pBytes, static_cast<int>(nLength), pText->GetBufferSetLength(nChars),
                              nChars);
        pText->ReleaseBuffer(nChars);
        return dwSize > 0;
    }
    return FALSE;
}

HICON CKTKResourceManager::LoadIcon(UINT nID, CSize size)
{
    return LoadIcon(MAKEINTRESOURCEW(nID), size);
}

HICON CKTKResourceManager::LoadIcon(LPCTSTR lpszName, CSize size)
{
    // Without LR_SHARED the icon belongs to the caller, who destroys it with DestroyIcon. A zero
    // width or height means the resource's own size.
    return static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), lpszName, IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR));
}

HICON CKTKResourceManager::LoadIconFromGroupResource(HINSTANCE hInst, LPCTSTR lpszName, CSize size)
{
    HRSRC hGroup = ::FindResourceW(hInst, lpszName, RT_GROUP_ICON);
    HGLOBAL hGroupData = hGroup ? ::LoadResource(hInst, hGroup) : nullptr;
    PBYTE pDirectory = hGroupData ? static_cast<PBYTE>(::LockResource(hGroupData)) : nullptr;
    if (!pDirectory)
        return nullptr;
    // The group resource is only a directory of sizes and colour depths; it yields the id of the
    // best member, whose pixels are a separate RT_ICON resource in the same module.
    int nIconId = ::LookupIconIdFromDirectoryEx(pDirectory, TRUE, size.cx, size.cy, 0);
    if (nIconId == 0)
        return nullptr;
    HRSRC hIcon = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIconId), RT_ICON);
    HGLOBAL hIconData = hIcon ? ::LoadResource(hInst, hIcon) : nullptr;
    PBYTE pBits = hIconData ? static_cast<PBYTE>(::LockResource(hIconData)) : nullptr;
    if (!pBits)
        return nullptr;
    // Creates a new icon that the caller must destroy.
    return ::CreateIconFromResourceEx(pBits, ::SizeofResource(hInst, hIcon), TRUE, 0x30000, size.cx, size.cy, 0);
}

int CKTKResourceManager::GetMenuString(CMenu* pMenu, UINT nIDItem, CString& rString, UINT nFlags)
{
    if (!pMenu || !pMenu->m_hMenu)
        return 0;
    // A null buffer makes the call return just the length, without the terminator; the second call
    // therefore passes one more as its buffer size.
    const int nLength = ::GetMenuStringW(pMenu->m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength <= 0) {
        rString.Empty();
        return nLength;
    }
    ::GetMenuStringW(pMenu->m_hMenu, nIDItem, rString.GetBufferSetLength(nLength), nLength + 1, nFlags);
    rString.ReleaseBuffer(nLength);
    return nLength;
}

int CKTKResourceManager::ShowMessageBox(LPCTSTR lpszText, UINT nType)
{
    return AfxMessageBox(lpszText, nType, 0);
}

int CKTKResourceManager::LoadStringFromModule(HINSTANCE hInst, UINT nID, CString* pString)
{
    pString->Empty();
    // String tables are stored in blocks of sixteen, numbered from 1: id 100 is in block 100 / 16
    // + 1 = 7, at entry 100 % 16 = 4.
    HRSRC hResource = ::FindResourceW(hInst, MAKEINTRESOURCEW(nID / 16 + 1), RT_STRING);
    HGLOBAL hData = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    const WCHAR* pBlock = hData ? static_cast<const WCHAR*>(::LockResource(hData)) : nullptr;
    if (!pBlock)
        return 0;

    // Sixteen entries, each a length followed by that many UTF-16 units.
    const size_t nUnits = ::SizeofResource(hInst, hResource) / sizeof(WCHAR);
    size_t nPos = 0;
    for (UINT nEntry = 0; nEntry < nID % 16; ++nEntry) {
        if (nPos >= nUnits)
            return 0;
        // Steps over the length unit and its text; an empty entry still takes one unit. With
        // lengths 3, 0 and 5 the position goes 0, 4, 5, 11.
        nPos += 1 + pBlock[nPos];
    }
    if (nPos >= nUnits)
        return 0;
    const size_t nLength = pBlock[nPos];
    // An unused id has length 0. The second test rejects a length that would reach past the end of
    // the block.
    if (nLength == 0 || nPos + 1 + nLength > nUnits)
        return 0;
    *pString = CString(pBlock + nPos + 1, static_cast<int>(nLength));
    return static_cast<int>(nLength);
}

CKTKWideText::CKTKWideText(LPCSTR lpszText)
{
    if (!lpszText)
        return;
    const UINT nCodePage = KTKGetResourceManager()->GetCodePage();
    const int nLength = static_cast<int>(std::strlen(lpszText));
    // In these conversions a byte yields at most one UTF-16 unit, so the byte count is room
    // enough, plus one for the terminator.
    m_lpszText = new WCHAR[nLength + 1];
    const int nChars = ::MultiByteToWideChar(nCodePage, 0, lpszText, nLength, m_lpszText, nLength);
    // The conversion was given a length without the terminator and so writes none. An empty text
    // converts to 0 units and becomes an empty string, whereas a null text leaves the pointer
    // null.
    m_lpszText[nChars] = L'\0';
}

CKTKWideText::~CKTKWideText()
{
    // The pointer from the conversion operator dies with this object; one taken from a temporary
    // lasts only to the end of the full expression.
    delete[] m_lpszText;
}
