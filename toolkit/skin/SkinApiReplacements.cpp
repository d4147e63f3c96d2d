// The replacements of the hooked entry points. Each asks the skin first and
// calls the system's routine whenever the skin has no answer; a replacement
// whose row is not installed calls the import itself.

#include "toolkit/skin/SkinApiReplacements.h"

#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinEdgeRoutines.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinObjectFrame.h"
#include "toolkit/skin/SkinPopupMenu.h"

#include <cstring>

namespace {

// The system routine of a row, or the import when the row is not installed.
template <class TFunction>
TFunction System(int nIndex, TFunction pfnImport)
{
    // The row is looked up on every call, so a replacement that is still running while hooks come
    // and go gets the import as soon as the row is out.
    FARPROC pfn = CKTKSkinManagerApiHook::GetSystemRoutine(nIndex);
    // TFunction is deduced from the import passed in, so the untyped row address comes back with
    // the same signature and the caller can use either one alike.
    return pfn ? KTKSkinFunctionCast<TFunction>(pfn) : pfnImport;
}

// May be null. Callers test for that, or use the manager only after LoadedMetrics or
// MetricsForSizes gave a result, which implies there is one.
CKTKSkinManager* Manager()
{
    return KTKGetSkinManager();
}

// The metrics of the loaded skin, or null.
CKTKSkinManagerMetrics* LoadedMetrics()
{
    CKTKSkinManager* pManager = Manager();
    // One null covers three cases: no manager, a manager that is switched off, and a manager
    // without metrics. Callers can thus use a single test for "the skin has an answer".
    return pManager && pManager->IsEnabled() ? pManager->GetMetrics() : nullptr;
}

// Metrics answers need sizes, frames and colours from the skin, and none
// while the metrics read the system's own values.
CKTKSkinManagerMetrics* MetricsForSizes()
{
    CKTKSkinManagerMetrics* pMetrics = LoadedMetrics();
    // All three options must be set together. With metrics and frame but no colours the masked
    // value differs from kNeeded, and sizes come from the system.
    constexpr DWORD kNeeded = SKIN_APPLY_METRICS | SKIN_APPLY_FRAME | SKIN_APPLY_COLORS;
    // While m_bRefreshMetrics is set the metrics are reading the system's values; answering then
    // would hand them their own numbers back through KTKSkinGetSystemMetrics. The null test stands
    // first because it also vouches for Manager() in the last condition.
    if (!pMetrics || pMetrics->m_bRefreshMetrics || (Manager()->GetApplyOptions() & kNeeded) != kNeeded)
        return nullptr;
    return pMetrics;
}

// The window's object, held: these calls come from any thread.
CKTKSkinObjectHold HoldOf(HWND hWnd)
{
    CKTKSkinManager* pManager = Manager();
    // Without a manager the hold is empty, and callers find no object in it just as for a window
    // that has no skin object. They keep the hold in a local variable for as long as they use the
    // object.
    return pManager ? pManager->HoldSkinObject(hWnd) : CKTKSkinObjectHold();
}

// The skin class behind a theme handle, or null for one the loaded skin
// did not give out.
CKTKSkinManagerClass* ThemeClass(HTHEME hTheme)
{
    CKTKSkinManager* pManager = Manager();
    // A theme handle is the class pointer itself, cast in KTKSkinOpenThemeData. It is looked up
    // before it is used, so a handle from the system or from a skin since unloaded ends as null
    // instead of being read as an object.
    return pManager ? pManager->FindSkinClass(reinterpret_cast<CKTKSkinManagerClass*>(hTheme)) : nullptr;
}

BOOL IsUxThemeModule(HMODULE hModule)
{
    // The pseudo handle is no loaded module and has no path, so it has to be recognised before the
    // file name is asked for.
    if (hModule == KTK_SKIN_UXTHEME_HANDLE)
        return TRUE;
    WCHAR szPath[MAX_PATH] = {};
    if (!hModule || !::GetModuleFileNameW(hModule, szPath, MAX_PATH))
        return FALSE;
    LPCWSTR pszFile = wcsrchr(szPath, L'\\');
    return lstrcmpiW(pszFile ? pszFile + 1 : szPath, L"UxTheme.dll") == 0;
}

// Copies a text into a caller's buffer: the whole text with its end, or
// FALSE (an empty text left) when it does not fit.
BOOL CopyToBuffer(LPWSTR pszBuffer, int cchBuffer, const CString& strText)
{
    // A caller that passes no buffer does not want this text, which counts as success and not as a
    // text that did not fit.
    if (!pszBuffer || cchBuffer <= 0)
        return TRUE;
    // GetLength leaves out the terminator, so a length equal to the buffer size is already too
    // long: "metallic" has 8 characters and needs a buffer of 9.
    if (strText.GetLength() >= cchBuffer) {
        pszBuffer[0] = L'\0';
        return FALSE;
    }
    lstrcpynW(pszBuffer, strText, cchBuffer);
    return TRUE;
}

void ToAnsiFont(const LOGFONTW& lfWide, LOGFONTA& lfAnsi)
{
    // The two structures are laid out alike up to the face name, so that part is copied as bytes.
    // Only the name differs in character width and needs converting.
    memcpy(&lfAnsi, &lfWide, offsetof(LOGFONTA, lfFaceName));
    ::WideCharToMultiByte(CP_ACP, 0, lfWide.lfFaceName, -1, lfAnsi.lfFaceName, LF_FACESIZE, nullptr, nullptr);
}

// Property codes that SkinFont looks up in the schema's SysMetrics class, at part 0 and state 0.
constexpr int kCaptionFont = 801;
constexpr int kMenuFont = 803;
constexpr int kStatusFont = 804;
constexpr int kIconTitleFont = 806;

// The skin's font of a SysMetrics property, FALSE when it has none.
BOOL SkinFont(int nPropertyCode, LOGFONTW& lf)
{
    // The manager is not tested here: call this only after MetricsForSizes gave metrics, as both
    // SystemParametersInfo replacements do.
    CKTKSkinManagerSchema* pSchema = Manager()->GetSchema();
    return pSchema && SUCCEEDED(pSchema->GetFontProperty(CKTKSkinManagerSchema::kSysMetricsClassCode, 0, 0, nPropertyCode, lf));
}

// Non-client metrics of both sizes (with and without the padded border) in
// both character sets.
template <class TMetrics, class TFont>
void ApplySkinFonts(UINT uiAction, UINT uiParam, PVOID pvParam, UINT cbWithoutPadding,
                    void (*pfnConvert)(const LOGFONTW&, TFont&))
{
    // Runs after the system has filled the caller's structure. Only fonts the skin defines are
    // written over it; the rest keeps the system's values.
    if (!pvParam)
        return;
    // The size given by the caller must match exactly before anything is written. For the
    // non-client metrics two sizes pass: the full structure, and the shorter one that ends where
    // iPaddedBorderWidth begins.
    if (uiAction == SPI_GETICONTITLELOGFONT && uiParam == sizeof(TFont)) {
        LOGFONTW lf{};
        if (SkinFont(kIconTitleFont, lf))
            pfnConvert(lf, *static_cast<TFont*>(pvParam));
    } else if (uiAction == SPI_GETNONCLIENTMETRICS && (uiParam == sizeof(TMetrics) || uiParam == cbWithoutPadding)) {
        // The three fonts written below lie before iPaddedBorderWidth, so they are inside the
        // caller's buffer with the shorter size too.
        auto pMetrics = static_cast<TMetrics*>(pvParam);
        LOGFONTW lf{};
        // Each font is asked for separately, so a skin that defines only a menu font changes only
        // that one. The small-caption and message fonts are left as the system gave them.
        if (SkinFont(kMenuFont, lf))
            pfnConvert(lf, pMetrics->lfMenuFont);
        if (SkinFont(kStatusFont, lf))
            pfnConvert(lf, pMetrics->lfStatusFont);
        if (SkinFont(kCaptionFont, lf))
            pfnConvert(lf, pMetrics->lfCaptionFont);
    }
}

// The wide counterpart of ToAnsiFont. Nothing needs converting, but ApplySkinFonts takes a
// converter with this signature for both character sets.
void CopyWideFont(const LOGFONTW& lfFrom, LOGFONTW& lfTo)
{
    lfTo = lfFrom;
}

// Carries the program's start routine and parameter to KTKSkinThreadStart. It is allocated by
// KTKSkinCreateThread and belongs to the new thread once that thread has been created.
struct ThreadStartRecord {
    LPTHREAD_START_ROUTINE lpStartAddress;
    LPVOID lpParameter;
};

DWORD WINAPI KTKSkinThreadStart(LPVOID lpRecord)
{
    // Copied to the stack and freed before the program's routine runs, because that routine may
    // end the thread with ExitThread and never come back here.
    ThreadStartRecord record = *static_cast<ThreadStartRecord*>(lpRecord);
    delete static_cast<ThreadStartRecord*>(lpRecord);
    // Has to run on the new thread itself, and before the program's routine, so that the hook is
    // in place when the thread makes its first window. The manager is asked for again because it
    // may have gone since the thread was created.
    if (CKTKSkinManager* pManager = Manager())
        pManager->InstallThreadHook();
    // The routine's result is passed on as the thread's exit code.
    return record.lpStartAddress(record.lpParameter);
}

// The system routine a class procedure of ours stands for, or null: a class
// registered with an intercepted default procedure keeps working once the
// hooks are gone.
WNDPROC SystemDefaultProc(WNDPROC pfnProc, BOOL bUnicode)
{
    // Pairs each replacement with its row, for the character set of the registration. An ANSI
    // replacement handed to the wide registration finds no match and is registered as it stands.
    const struct {
        void* pfnReplacement;
        int nIndex;
    } procs[] = {
        {reinterpret_cast<void*>(bUnicode ? &KTKSkinDefWindowProcW : &KTKSkinDefWindowProcA),
         bUnicode ? ktkHookDefWindowProcW : ktkHookDefWindowProcA},
        {reinterpret_cast<void*>(bUnicode ? &KTKSkinDefFrameProcW : &KTKSkinDefFrameProcA),
         bUnicode ? ktkHookDefFrameProcW : ktkHookDefFrameProcA},
        {reinterpret_cast<void*>(bUnicode ? &KTKSkinDefMDIChildProcW : &KTKSkinDefMDIChildProcA),
         bUnicode ? ktkHookDefMDIChildProcW : ktkHookDefMDIChildProcA},
        {reinterpret_cast<void*>(bUnicode ? &KTKSkinDefDlgProcW : &KTKSkinDefDlgProcA),
         bUnicode ? ktkHookDefDlgProcW : ktkHookDefDlgProcA},
    };
    for (const auto& entry : procs) {
        // The result is null as well when the procedure matches but its row is not installed; the
        // caller then registers the class unchanged.
        if (reinterpret_cast<void*>(pfnProc) == entry.pfnReplacement)
            return KTKSkinFunctionCast<WNDPROC>(CKTKSkinManagerApiHook::GetSystemRoutine(entry.nIndex));
    }
    return nullptr;
}

// Common path of the default-procedure replacements. wParam and lParam are references to the
// caller's own parameters, so a change made by the skin object reaches the system routine when the
// message is not handled. The returned result means something only when bHandled is TRUE.
template <class TFunction>
LRESULT Dispatch(HWND hWnd, TFunction pfnSystem, int nKind, void* pExtra, UINT nMessage, WPARAM& wParam,
                 LPARAM& lParam, BOOL& bHandled)
{
    LRESULT lResult = 0;
    bHandled = KTKGetSkinApiHook()->DispatchDefaultCall(hWnd, KTKSkinFunctionCast<FARPROC>(pfnSystem), nKind, pExtra,
                                                         nMessage, wParam, lParam, lResult);
    return lResult;
}

} // namespace

// --- Dispatch of default procedures -------------------------------------------------

BOOL CKTKSkinManagerApiHook::DispatchDefaultCall(HWND hWnd, FARPROC pfnSystem, int nKind, void* pExtra,
                                                 UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    // FALSE from here on means that the caller has to call the system routine itself; lResult
    // counts only with TRUE.
    CKTKSkinManager* pManager = KTKGetSkinManager();
    if (!pManager || !pManager->IsEnabled())
        return FALSE;
    // The hold keeps the object alive until this function returns, even if handling the message
    // destroys the window or another thread detaches it.
    const CKTKSkinObjectHold object = pManager->HoldSkinObject(hWnd);
    CKTKSkinObject* pObject = object.Get();
    // While the object works on a message, its own call of a default procedure arrives here again
    // with the same message. Letting that through to the system ends the loop.
    if (!pObject || nMessage == pObject->GetCurrentDefaultMessage())
        return FALSE;
    // WM_NCDESTROY is the last message a window gets. An object that has not subclassed its window
    // has to be detached here; FALSE then lets the system finish the destruction.
    if (nMessage == WM_NCDESTROY && !pObject->IsSubclassed()) {
        pManager->DetachWindow(hWnd, TRUE);
        return FALSE;
    }
    // While someone else draws the window, its object hears only the
    // update that may hand the window back.
    if (pObject->IsSuspended() && nMessage != WM_SKINFRAMEWORK_UPDATESTATE)
        return FALSE;
    // A procedure of the program passes the message on to an intercepted
    // default procedure itself.
    if (nKind == CKTKSkinObject::ktkDefaultCallWindowProc && pObject->PrefersDefaultProcRoute(nMessage) && pExtra
        && !KTKSkinIsSystemProc(pExtra))
        return FALSE;

    // The thread's record of the message being handled, which framework code reads to learn the
    // current message. A reference, so the assignments below change the record itself.
    MSG& current = AfxGetThreadState()->m_lastSentMsg;
    // Default calls nest, for example when handling one message sends another. The outer message
    // is kept here and put back below, or its handler would go on with the wrong one.
    const MSG saved = current;
    current.hwnd = hWnd;
    current.message = nMessage;
    current.wParam = wParam;
    current.lParam = lParam;
    // The routine goes over as a bare address, so the kind and the extra argument have to go with
    // it: the MDI client for frame procedures, the target procedure for CallWindowProc.
    pObject->BeginDefaultCall(nMessage, nKind, reinterpret_cast<void*>(pfnSystem), pExtra);
    BOOL bHandled = pObject->HandleDefaultProcMessage(nMessage, wParam, lParam, lResult);
    // Closes BeginDefaultCall and must follow it on every path; a return added between the two
    // would leave the object believing the call is still under way.
    pObject->EndDefaultCall();
    AfxGetThreadState()->m_lastSentMsg = saved;
    return bHandled;
}

LRESULT WINAPI KTKSkinDefWindowProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Fetched once, so the skin object and the fallback below use the same routine even if the
    // hooks are removed while the message is being handled.
    auto pfn = System(ktkHookDefWindowProcA, &::DefWindowProcA);
    BOOL bHandled = FALSE;
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultDefWindowProc, nullptr, nMessage, wParam, lParam,
                               bHandled);
    // wParam and lParam may have been changed by the skin object during Dispatch, and the system
    // gets them as they are now.
    return bHandled ? lResult : pfn(hWnd, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinDefWindowProcW(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The wide form has a row of its own. Text messages must reach the routine of the character
    // set the caller chose, so the two rows must not be swapped.
    auto pfn = System(ktkHookDefWindowProcW, &::DefWindowProcW);
    BOOL bHandled = FALSE;
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultDefWindowProc, nullptr, nMessage, wParam, lParam,
                               bHandled);
    return bHandled ? lResult : pfn(hWnd, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinDefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto pfn = System(ktkHookDefFrameProcA, &::DefFrameProcA);
    BOOL bHandled = FALSE;
    // The MDI client travels as the extra argument, because the system's frame procedure cannot be
    // called without it.
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultDefFrameProc, hWndMDIClient, nMessage, wParam,
                               lParam, bHandled);
    return bHandled ? lResult : pfn(hWnd, hWndMDIClient, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinDefFrameProcW(HWND hWnd, HWND hWndMDIClient, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto pfn = System(ktkHookDefFrameProcW, &::DefFrameProcW);
    BOOL bHandled = FALSE;
    // Same route as the ANSI form, again with the MDI client as the extra argument.
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultDefFrameProc, hWndMDIClient, nMessage, wParam,
                               lParam, bHandled);
    return bHandled ? lResult : pfn(hWnd, hWndMDIClient, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinDefMDIChildProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto pfn = System(ktkHookDefMDIChildProcA, &::DefMDIChildProcA);
    BOOL bHandled = FALSE;
    // The kind marks the call as one for an MDI child; the signature is that of DefWindowProc, so
    // there is no extra argument.
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultDefMDIChildProc, nullptr, nMessage, wParam,
                               lParam, bHandled);
    return bHandled ? lResult : pfn(hWnd, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinDefMDIChildProcW(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto pfn = System(ktkHookDefMDIChildProcW, &::DefMDIChildProcW);
    BOOL bHandled = FALSE;
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultDefMDIChildProc, nullptr, nMessage, wParam,
                               lParam, bHandled);
    return bHandled ? lResult : pfn(hWnd, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinDefDlgProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto pfn = System(ktkHookDefDlgProcA, &::DefDlgProcA);
    BOOL bHandled = FALSE;
    // Dialogs have their own kind, so that the object can tell this call from a plain
    // DefWindowProc.
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultDefDlgProc, nullptr, nMessage, wParam, lParam,
                               bHandled);
    return bHandled ? lResult : pfn(hWnd, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinDefDlgProcW(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto pfn = System(ktkHookDefDlgProcW, &::DefDlgProcW);
    BOOL bHandled = FALSE;
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultDefDlgProc, nullptr, nMessage, wParam, lParam,
                               bHandled);
    return bHandled ? lResult : pfn(hWnd, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinCallWindowProcA(WNDPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto pfn = System(ktkHookCallWindowProcA, &::CallWindowProcA);
    // Without a target procedure there is nothing to offer the skin object, so the system decides
    // what a null procedure means.
    if (!pfnProc)
        return pfn(pfnProc, hWnd, nMessage, wParam, lParam);
    BOOL bHandled = FALSE;
    // The target procedure goes along as the extra argument. DispatchDefaultCall uses it to tell a
    // system procedure from one of the program's, which may reach an intercepted default procedure
    // by itself.
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultCallWindowProc,
                               reinterpret_cast<void*>(pfnProc), nMessage, wParam, lParam, bHandled);
    return bHandled ? lResult : pfn(pfnProc, hWnd, nMessage, wParam, lParam);
}

LRESULT WINAPI KTKSkinCallWindowProcW(WNDPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto pfn = System(ktkHookCallWindowProcW, &::CallWindowProcW);
    // A null target bypasses the skin object here too, as in the ANSI form.
    if (!pfnProc)
        return pfn(pfnProc, hWnd, nMessage, wParam, lParam);
    BOOL bHandled = FALSE;
    LRESULT lResult = Dispatch(hWnd, pfn, CKTKSkinObject::ktkDefaultCallWindowProc,
                               reinterpret_cast<void*>(pfnProc), nMessage, wParam, lParam, bHandled);
    return bHandled ? lResult : pfn(pfnProc, hWnd, nMessage, wParam, lParam);
}

// --- Libraries, threads and classes ------------------------------------------------

HMODULE WINAPI KTKSkinLoadLibraryA(LPCSTR lpszLibFileName)
{
    // The library has to be loaded first, since its import table can be patched only once it is
    // mapped. Code in its DllMain has therefore already run with unpatched imports.
    HMODULE hModule = System(ktkHookLoadLibraryA, &::LoadLibraryA)(lpszLibFileName);
    // This call has no flags, so 0 stands for an ordinary load. The handle is passed on even when
    // the load failed and it is null.
    KTKGetSkinApiHook()->OnModuleLoaded(hModule, 0);
    return hModule;
}

HMODULE WINAPI KTKSkinLoadLibraryW(LPCWSTR lpszLibFileName)
{
    HMODULE hModule = System(ktkHookLoadLibraryW, &::LoadLibraryW)(lpszLibFileName);
    KTKGetSkinApiHook()->OnModuleLoaded(hModule, 0);
    return hModule;
}

HMODULE WINAPI KTKSkinLoadLibraryExA(LPCSTR lpszLibFileName, HANDLE hFile, DWORD dwFlags)
{
    HMODULE hModule = System(ktkHookLoadLibraryExA, &::LoadLibraryExA)(lpszLibFileName, hFile, dwFlags);
    // The caller's flags go along because they tell a library loaded as a data file, which is not
    // to be patched, from an ordinary one.
    KTKGetSkinApiHook()->OnModuleLoaded(hModule, dwFlags);
    return hModule;
}

HMODULE WINAPI KTKSkinLoadLibraryExW(LPCWSTR lpszLibFileName, HANDLE hFile, DWORD dwFlags)
{
    HMODULE hModule = System(ktkHookLoadLibraryExW, &::LoadLibraryExW)(lpszLibFileName, hFile, dwFlags);
    KTKGetSkinApiHook()->OnModuleLoaded(hModule, dwFlags);
    return hModule;
}

FARPROC WINAPI KTKSkinGetProcAddress(HMODULE hModule, LPCSTR lpszProcName)
{
    // A function can also be asked for by ordinal, in which case the "name" is a small number and
    // not a pointer. That is ruled out before anything reads it as text.
    if (!IS_INTRESOURCE(lpszProcName) && IsUxThemeModule(hModule)) {
        // Programs that look up the visual-style functions at run time bypass the import tables,
        // so they are given the replacements here. A name without a replacement goes on to the
        // system's lookup.
        if (FARPROC pfnReplacement = KTKGetSkinApiHook()->GetUxThemeReplacement(lpszProcName))
            return pfnReplacement;
    }
    return KTKSkinSystemGetProcAddress(hModule, lpszProcName);
}

HMODULE WINAPI KTKSkinGetModuleHandleA(LPCSTR lpszModuleName)
{
    CKTKSkinManager* pManager = Manager();
    // Gives the pseudo handle that KTKSkinGetProcAddress recognises later, whether or not the real
    // library is loaded. The whole file name is compared, in any letter case: "uxtheme" without
    // the extension goes to the system.
    if (lpszModuleName && lstrcmpiA(lpszModuleName, "UxTheme.dll") == 0 && pManager
        && (pManager->GetApplyOptions() & SKIN_APPLY_COLORS))
        return KTK_SKIN_UXTHEME_HANDLE;
    return System(ktkHookGetModuleHandleA, &::GetModuleHandleA)(lpszModuleName);
}

HANDLE WINAPI KTKSkinCreateThread(LPSECURITY_ATTRIBUTES lpAttributes, SIZE_T dwStackSize,
                                  LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                                  LPDWORD lpThreadId)
{
    auto pfn = System(ktkHookCreateThread, &::CreateThread);
    CKTKSkinManager* pManager = Manager();
    // Unless new threads are to be skinned automatically, the call goes through untouched and no
    // record is allocated.
    if (!pManager || !pManager->IsEnabled() || !pManager->IsAutoApplyThreads())
        return pfn(lpAttributes, dwStackSize, lpStartAddress, lpParameter, dwCreationFlags, lpThreadId);
    auto pRecord = new ThreadStartRecord{lpStartAddress, lpParameter};
    HANDLE hThread = pfn(lpAttributes, dwStackSize, &KTKSkinThreadStart, pRecord, dwCreationFlags, lpThreadId);
    // Only a failed call leaves the record here to free. After success it belongs to the thread,
    // which may already have deleted it, so it must not be touched again.
    if (!hThread)
        delete pRecord;
    return hThread;
}

ATOM WINAPI KTKSkinRegisterClassA(const WNDCLASSA* lpWndClass)
{
    auto pfn = System(ktkHookRegisterClassA, &::RegisterClassA);
    if (lpWndClass) {
        // A program that takes the address of DefWindowProcA gets the replacement through its
        // patched import table, and so may put it into the class.
        if (WNDPROC pfnSystem = SystemDefaultProc(lpWndClass->lpfnWndProc, FALSE)) {
            // The caller's structure is const, so the procedure is exchanged in a copy; the other
            // fields are registered as given.
            WNDCLASSA wndClass = *lpWndClass;
            wndClass.lpfnWndProc = pfnSystem;
            return pfn(&wndClass);
        }
    }
    return pfn(lpWndClass);
}

ATOM WINAPI KTKSkinRegisterClassW(const WNDCLASSW* lpWndClass)
{
    auto pfn = System(ktkHookRegisterClassW, &::RegisterClassW);
    if (lpWndClass) {
        // TRUE compares with the wide replacements, the ones a caller of this form gets from its
        // imports.
        if (WNDPROC pfnSystem = SystemDefaultProc(lpWndClass->lpfnWndProc, TRUE)) {
            WNDCLASSW wndClass = *lpWndClass;
            wndClass.lpfnWndProc = pfnSystem;
            return pfn(&wndClass);
        }
    }
    return pfn(lpWndClass);
}

// --- Colours, brushes, edges ----------------------------------------------------------

DWORD WINAPI KTKSkinGetSysColor(int nIndex)
{
    CKTKSkinManagerMetrics* pMetrics = LoadedMetrics();
    // The metrics mark a colour they do not define with -1. No RGB colour has that value, since
    // its top byte is zero, so the mark cannot be mistaken for a colour.
    if (pMetrics && nIndex >= 0 && nIndex < CKTKSkinManagerMetrics::kColorCount
        && pMetrics->GetColor(nIndex) != static_cast<COLORREF>(-1))
        return pMetrics->GetColor(nIndex);
    return System(ktkHookGetSysColor, &::GetSysColor)(nIndex);
}

HBRUSH WINAPI KTKSkinGetSysColorBrush(int nIndex)
{
    CKTKSkinManagerMetrics* pMetrics = LoadedMetrics();
    // Index 0 is left to the system, as is an index without a brush in the metrics. The brush
    // handed out stays the property of the metrics; KTKSkinDeleteObject refuses to delete it.
    if (pMetrics && nIndex >= 1 && nIndex < CKTKSkinManagerMetrics::kColorCount && pMetrics->m_brTheme[nIndex])
        return pMetrics->m_brTheme[nIndex];
    return System(ktkHookGetSysColorBrush, &::GetSysColorBrush)(nIndex);
}

int WINAPI KTKSkinFillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    // FillRect also takes a system-colour index plus one in place of a brush handle. COLOR_WINDOW
    // is 5, so the value 6 leads to m_brTheme[5].
    auto nValue = reinterpret_cast<ULONG_PTR>(hbr);
    CKTKSkinManagerMetrics* pMetrics = LoadedMetrics();
    // The values 1 to 30 stand for the indexes 0 to 29. A null brush and real handles fall outside
    // the range and reach the system unchanged.
    if (pMetrics && nValue >= 1 && nValue <= 30 && pMetrics->m_brTheme[nValue - 1])
        hbr = pMetrics->m_brTheme[nValue - 1];
    return System(ktkHookFillRect, &::FillRect)(hdc, lprc, hbr);
}

BOOL WINAPI KTKSkinDeleteObject(HGDIOBJ hObject)
{
    CKTKSkinManagerMetrics* pMetrics = LoadedMetrics();
    // Programs receive brushes of the metrics through KTKSkinGetSysColorBrush. Deleting one would
    // take it from every other user, so the call is refused with FALSE.
    if (pMetrics && pMetrics->IsMetricObject(hObject))
        return FALSE;
    return KTKSkinSystemDeleteObject(hObject);
}

BOOL WINAPI KTKSkinDrawEdgeHook(HDC hdc, LPRECT lprc, UINT edge, UINT grfFlags)
{
    // With a skin loaded its result is final, even FALSE; the system does not draw the edge a
    // second time.
    if (LoadedMetrics())
        return KTKSkinDrawEdge(hdc, lprc, edge, grfFlags);
    return System(ktkHookDrawEdge, &::DrawEdge)(hdc, lprc, edge, grfFlags);
}

BOOL WINAPI KTKSkinDrawFrameControlHook(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    // Unlike edges, a control the skin does not draw falls through to the system, so FALSE from
    // the skin means "not mine".
    if (LoadedMetrics() && KTKSkinDrawFrameControl(hdc, lprc, uType, uState))
        return TRUE;
    return System(ktkHookDrawFrameControl, &::DrawFrameControl)(hdc, lprc, uType, uState);
}

// --- Visual styles -------------------------------------------------------------------

HTHEME WINAPI KTKSkinOpenThemeData(HWND hWnd, LPCWSTR pszClassList)
{
    CKTKSkinManager* pManager = Manager();
    // A null theme is the usual sign that visual styles are off, and callers then draw the classic
    // look.
    if (!pManager || !pManager->IsEnabled() || !pszClassList)
        return nullptr;
    // A theme may be opened without a window. Only a window with a skin object brings its own
    // schema; otherwise null is passed for it.
    const CKTKSkinObjectHold object = hWnd ? pManager->HoldSkinObject(hWnd) : CKTKSkinObjectHold();
    return reinterpret_cast<HTHEME>(
        pManager->GetSkinClass(pszClassList, object ? object.Get()->m_pSchema : nullptr));
}

HRESULT WINAPI KTKSkinDrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                          const RECT* pClipRect)
{
    CKTKSkinManagerClass* pClass = ThemeClass(hTheme);
    if (!pClass || !pRect)
        return E_FAIL;
    CDC* pDC = CDC::FromHandle(hdc);
    HRGN hOldClip = nullptr;
    // A clip rectangle equal to the drawing rectangle is treated like none, which saves the region
    // work below.
    BOOL bClip = pClipRect && !::EqualRect(pClipRect, pRect);
    if (bClip) {
        hOldClip = ::CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn needs an existing region to fill and returns 1 only when the DC has a clip.
        // Otherwise the region is dropped and null is kept, which removes the clip when it is
        // selected back.
        if (::GetClipRgn(hdc, hOldClip) != 1) {
            ::DeleteObject(hOldClip);
            hOldClip = nullptr;
        }
        ::IntersectClipRect(hdc, pClipRect->left, pClipRect->top, pClipRect->right, pClipRect->bottom);
    }
    // The result is kept until the clip is restored, so the caller gets its DC back as it was even
    // when the drawing fails.
    BOOL bDrawn = pClass->DrawThemeBackground(pDC, iPartId, iStateId, pRect);
    if (bClip) {
        ::ExtSelectClipRgn(hdc, hOldClip, RGN_COPY);
        // Selecting a clip region copies it, so this one is still ours to delete.
        if (hOldClip)
            ::DeleteObject(hOldClip);
    }
    return bDrawn ? S_OK : E_FAIL;
}

HRESULT WINAPI KTKSkinCloseThemeData(HTHEME)
{
    // The handle is a pointer to a class that the manager keeps and looks up again in ThemeClass,
    // so closing it releases nothing.
    return S_OK;
}

HRESULT WINAPI KTKSkinGetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor)
{
    CKTKSkinManagerClass* pClass = ThemeClass(hTheme);
    if (!pClass || !pColor)
        return E_FAIL;
    // -1 as the default shows whether the property was found. On failure the caller's variable
    // stays untouched.
    COLORREF clr = pClass->GetThemeColor(iPartId, iStateId, iPropId, static_cast<COLORREF>(-1));
    if (clr == static_cast<COLORREF>(-1))
        return E_FAIL;
    *pColor = clr;
    return S_OK;
}

HRESULT WINAPI KTKSkinGetThemeInt(HTHEME hTheme, int iPartId, int iStateId, int iPropId, int* piVal)
{
    CKTKSkinManagerClass* pClass = ThemeClass(hTheme);
    if (!pClass || !piVal)
        return E_FAIL;
    // A missing property shows as a null pointer, so a stored value of 0 still counts as found.
    CKTKSkinManagerSchemaProperty* pProperty = pClass->GetProperty(ktkSkinPropertyInt, iPartId, iStateId, iPropId);
    if (!pProperty)
        return E_FAIL;
    *piVal = pProperty->m_nValue;
    return S_OK;
}

BOOL WINAPI KTKSkinIsAppThemed()
{
    // Does not depend on the manager's state. Whether the skin really draws shows in
    // KTKSkinOpenThemeData, which gives null while it is off.
    return TRUE;
}

BOOL WINAPI KTKSkinIsThemeActive()
{
    // Constant for the same reason as in KTKSkinIsAppThemed.
    return TRUE;
}

HRESULT WINAPI KTKSkinGetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                          int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars)
{
    CKTKSkinManager* pManager = Manager();
    CKTKSkinManagerResourceFile* pPackage = pManager ? pManager->GetResourceFile() : nullptr;
    if (!pPackage || !pPackage->IsOpen())
        return E_FAIL;

    CString strColor = pPackage->GetColorSchemeName();
    // The search below is case-sensitive and its words are in capitals.
    strColor.MakeUpper();
    // Translates the package's scheme names into the names programs know from the system's own
    // styles. A scheme with none of these words keeps its name, in capitals.
    const struct {
        LPCTSTR lpszWord;
        LPCTSTR lpszName;
    } names[] = {{L"METALLIC", L"metallic"}, {L"BLUE", L"normalcolor"}, {L"HOMESTEAD", L"homestead"}};
    for (const auto& entry : names) {
        // The word has to stand after the first character. "NormalBlue_ini" becomes
        // "NORMALBLUE_INI", where BLUE is at 6, and gives "normalcolor". The new name is in small
        // letters, so later turns of the loop cannot match it.
        if (strColor.Find(entry.lpszWord, 1) > 0)
            strColor = entry.lpszName;
    }
    BOOL bFits = CopyToBuffer(pszThemeFileName, cchMaxNameChars, pPackage->GetResourcePath());
    // The copy stands before the && so that it runs even after an earlier text did not fit; each
    // buffer given ends up with its text or empty.
    bFits = CopyToBuffer(pszColorBuff, cchMaxColorChars, strColor) && bFits;
    bFits = CopyToBuffer(pszSizeBuff, cchMaxSizeChars, CString()) && bFits;
    return bFits ? S_OK : E_NOT_SUFFICIENT_BUFFER;
}

BOOL WINAPI KTKSkinGetThemeSysBool(HTHEME, int iBoolId)
{
    CKTKSkinManager* pManager = Manager();
    // The theme handle is ignored: the answer belongs to the skin as a whole and not to one class.
    return pManager ? pManager->GetThemeSysBool(iBoolId) : FALSE;
}

COLORREF WINAPI KTKSkinGetThemeSysColor(HTHEME, int iColorId)
{
    // Colour codes of the manager start here. Index 5, COLOR_WINDOW, becomes 1606, while a code
    // outside the index range is passed on as it is.
    constexpr int kFirstSysColor = 1601;
    CKTKSkinManager* pManager = Manager();
    if (!pManager)
        return static_cast<COLORREF>(-1);
    // Callers pass a system-colour index, as the system's routine takes it.
    if (iColorId >= 0 && iColorId < CKTKSkinManagerMetrics::kColorCount)
        iColorId += kFirstSysColor;
    return pManager->GetThemeSysColor(iColorId);
}

HRESULT WINAPI KTKSkinGetThemePartSize(HTHEME hTheme, HDC, int iPartId, int iStateId, const RECT* prc,
                                       THEMESIZE eSize, SIZE* psz)
{
    CKTKSkinManagerClass* pClass = ThemeClass(hTheme);
    if (!pClass || !psz)
        return E_FAIL;
    return pClass->GetThemePartSize(iPartId, iStateId, prc, eSize, psz) ? S_OK : E_FAIL;
}

// --- Scroll bars and menu bars of skinned frames ----------------------------------------

int WINAPI KTKSkinSetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw)
{
    auto pfn = System(ktkHookSetScrollInfo, &::SetScrollInfo);
    const CKTKSkinObjectHold frame = HoldOf(hWnd);
    auto pFrame = frame.As<CKTKSkinObjectFrame>();
    // SB_CTL means that the window is itself a scroll bar control and not a frame with bars.
    // Without a redraw there is nothing for the skin to paint either.
    if (!pFrame || nBar == SB_CTL || !bRedraw)
        return pfn(hWnd, nBar, lpsi, bRedraw);
    // The system stores the new values but is kept from painting, or its own bar would appear over
    // the skin's. RedrawScrollBar follows, so it paints with the values already stored.
    int nResult = pfn(hWnd, nBar, lpsi, FALSE);
    pFrame->RedrawScrollBar(nBar == SB_HORZ ? 0 : 1);
    return nResult;
}

int WINAPI KTKSkinSetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    auto pfn = System(ktkHookSetScrollPos, &::SetScrollPos);
    const CKTKSkinObjectHold frame = HoldOf(hWnd);
    auto pFrame = frame.As<CKTKSkinObjectFrame>();
    if (!pFrame)
        return pfn(hWnd, nBar, nPos, bRedraw);
    // The position is stored without painting by the system whatever the caller asked for; the
    // skin does the redraw below if one was wanted.
    int nResult = pfn(hWnd, nBar, nPos, FALSE);
    if (bRedraw) {
        // A scroll bar control is a window of its own and is repainted as a whole. The bars of a
        // frame are drawn by the frame's object, 0 for horizontal and 1 for vertical.
        if (nBar == SB_CTL)
            ::InvalidateRect(hWnd, nullptr, FALSE);
        else
            pFrame->RedrawScrollBar(nBar == SB_HORZ ? 0 : 1);
    }
    return nResult;
}

BOOL WINAPI KTKSkinGetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
    BOOL bResult = System(ktkHookGetScrollInfo, &::GetScrollInfo)(hWnd, nBar, lpsi);
    // The window's object is looked up only when the call succeeded and the tracking position was
    // asked for; otherwise the hold stays empty and the system's answer stands.
    const CKTKSkinObjectHold frame = bResult && lpsi && (lpsi->fMask & SIF_TRACKPOS) ? HoldOf(hWnd) : CKTKSkinObjectHold();
    auto pFrame = frame.As<CKTKSkinObjectFrame>();
    KTK_SKINSCROLLBAR_TRACKINFO* pTrack = pFrame ? pFrame->m_pSBTrack : nullptr;
    // During a drag run by the skin the thumb position is in its own tracking record, so it
    // replaces the system's value. The bar must match, or dragging one bar would change the answer
    // for the other.
    if (pTrack && pTrack->bDragging && pTrack->nBar == nBar)
        lpsi->nTrackPos = pTrack->nTrackPos;
    return bResult;
}

BOOL WINAPI KTKSkinEnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    BOOL bResult = System(ktkHookEnableScrollBar, &::EnableScrollBar)(hWnd, wSBflags, wArrows);
    const CKTKSkinObjectHold frame = HoldOf(hWnd);
    if (auto pFrame = frame.As<CKTKSkinObjectFrame>()) {
        // SB_BOTH redraws both bars, while SB_CTL matches neither test and leaves the painting to
        // the control. The redraw follows the system call so that the new arrow state is already
        // set.
        if (wSBflags == SB_HORZ || wSBflags == SB_BOTH)
            pFrame->RedrawScrollBar(0);
        if (wSBflags == SB_VERT || wSBflags == SB_BOTH)
            pFrame->RedrawScrollBar(1);
    }
    return bResult;
}

BOOL WINAPI KTKSkinDrawMenuBar(HWND hWnd)
{
    const CKTKSkinObjectHold frame = HoldOf(hWnd);
    auto pFrame = frame.As<CKTKSkinObjectFrame>();
    // LoadedMetrics comes before the options because it also ensures that there is a manager to
    // ask.
    if (pFrame && LoadedMetrics() && (Manager()->GetApplyOptions() & SKIN_APPLY_FRAME))
        return pFrame->RefreshMenuBar();
    return System(ktkHookDrawMenuBar, &::DrawMenuBar)(hWnd);
}

// --- Popup menus -------------------------------------------------------------------------

BOOL WINAPI KTKSkinTrackPopupMenuHook(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                                      const RECT* prcRect)
{
    // The result is returned unchanged, since with TPM_RETURNCMD it is the chosen command and not
    // just success.
    if (LoadedMetrics() && (Manager()->GetApplyOptions() & SKIN_APPLY_MENUS))
        return KTKSkinTrackPopupMenu(hMenu, uFlags, x, y, hWnd, prcRect);
    return System(ktkHookTrackPopupMenu, &::TrackPopupMenu)(hMenu, uFlags, x, y, nReserved, hWnd, prcRect);
}

BOOL WINAPI KTKSkinTrackPopupMenuExHook(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm)
{
    // The extended form carries its exclusion rectangle in an optional structure; without one,
    // null is passed as for a plain popup menu.
    if (LoadedMetrics() && (Manager()->GetApplyOptions() & SKIN_APPLY_MENUS))
        return KTKSkinTrackPopupMenu(hMenu, uFlags, x, y, hWnd, lptpm ? &lptpm->rcExclude : nullptr);
    return System(ktkHookTrackPopupMenuEx, &::TrackPopupMenuEx)(hMenu, uFlags, x, y, hWnd, lptpm);
}

// --- Sizes and fonts -----------------------------------------------------------------

int WINAPI KTKSkinGetSystemMetrics(int nIndex)
{
    CKTKSkinManagerMetrics* pMetrics = MetricsForSizes();
    if (pMetrics) {
        // Only sizes kept in the metrics are answered here. Any other index, such as SM_CXSCREEN,
        // goes to the system.
        switch (nIndex) {
        case SM_CXVSCROLL:
            return pMetrics->m_cxVScroll;
        case SM_CYHSCROLL:
            return pMetrics->m_cyHScroll;
        // AdjustCaptionHeight works with the same field, so the caption height a program reads
        // agrees with the window rectangle it calculates.
        case SM_CYCAPTION:
            return pMetrics->m_cyCaption;
        case SM_CXBORDER:
            return pMetrics->m_cxBorder;
        case SM_CYBORDER:
            return pMetrics->m_cyBorder;
        case SM_CYVSCROLL:
            return pMetrics->m_cyVScroll;
        case SM_CXHSCROLL:
            return pMetrics->m_cxHScroll;
        case SM_CXEDGE:
            return pMetrics->m_cxEdge;
        case SM_CYEDGE:
            return pMetrics->m_cyEdge;
        case SM_CYSMCAPTION:
            return pMetrics->m_cySmallCaption;
        default:
            break;
        }
    }
    return System(ktkHookGetSystemMetrics, &::GetSystemMetrics)(nIndex);
}

BOOL WINAPI KTKSkinSystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    // The system goes first: it fills the whole structure, and the skin then replaces single fonts
    // in it. A failed call is returned without touching the buffer.
    BOOL bResult = System(ktkHookSystemParametersInfoA, &::SystemParametersInfoA)(uiAction, uiParam, pvParam, fWinIni);
    // MetricsForSizes is also what lets SkinFont use the manager without a test. The offset passed
    // below is the size of the structure without its last field, as older callers give it.
    if (bResult && MetricsForSizes())
        ApplySkinFonts<NONCLIENTMETRICSA, LOGFONTA>(uiAction, uiParam, pvParam,
                                                    offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth), &ToAnsiFont);
    return bResult;
}

BOOL WINAPI KTKSkinSystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    BOOL bResult = System(ktkHookSystemParametersInfoW, &::SystemParametersInfoW)(uiAction, uiParam, pvParam, fWinIni);
    // Same steps as the ANSI form, with the wide structures and a plain copy in place of the
    // conversion.
    if (bResult && MetricsForSizes())
        ApplySkinFonts<NONCLIENTMETRICSW, LOGFONTW>(uiAction, uiParam, pvParam,
                                                    offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth), &CopyWideFont);
    return bResult;
}

namespace {

// The skin's frame for a resizable window that is not maximised with a
// caption, when the skin answers sizes.
BOOL AdjustToSkinFrame(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle, BOOL bMaximisedCaptioned)
{
    // FALSE leaves the rectangle untouched, so the caller can still give it to the system. A
    // window with a menu goes that way too, since CalcFrameBorders is told nothing of a menu.
    CKTKSkinManagerMetrics* pMetrics = MetricsForSizes();
    if (!pMetrics || !lpRect || bMenu || !(dwStyle & WS_THICKFRAME) || bMaximisedCaptioned)
        return FALSE;
    CRect rcBorders;
    // rcBorders holds four thicknesses, not a position. With borders of 4, 30, 4 and 4, a client
    // area of (0, 0, 200, 100) becomes (-4, -30, 204, 104).
    Manager()->GetSchema()->CalcFrameBorders(&rcBorders, dwStyle, dwExStyle);
    lpRect->left -= rcBorders.left;
    lpRect->top -= rcBorders.top;
    lpRect->right += rcBorders.right;
    lpRect->bottom += rcBorders.bottom;
    return TRUE;
}

// The system's frame with the skin's caption height.
void AdjustCaptionHeight(LPRECT lpRect, DWORD dwStyle, DWORD dwExStyle)
{
    CKTKSkinManagerMetrics* pMetrics = MetricsForSizes();
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the full value
    // keeps a window with just a thin border from counting as captioned.
    if (!pMetrics || (dwStyle & WS_CAPTION) != WS_CAPTION)
        return;
    // The rectangle already includes the system's caption, so only the difference is applied. With
    // 19 for the system and 25 for the skin, a top of -23 moves to -29. Tool windows use the small
    // caption.
    if (dwExStyle & WS_EX_TOOLWINDOW)
        lpRect->top += pMetrics->m_cyOsSmallCaption - pMetrics->m_cySmallCaption;
    else
        lpRect->top += pMetrics->m_cyOsCaption - pMetrics->m_cyCaption;
}

} // namespace

BOOL WINAPI KTKSkinAdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    // WS_CHILD is in the mask but not in the expected value, so a maximised child with a caption
    // does not count here and can still get the skin's frame.
    BOOL bMaximisedCaptioned = (dwStyle & (WS_CHILD | WS_MAXIMIZE | WS_CAPTION)) == (WS_MAXIMIZE | WS_CAPTION);
    if (AdjustToSkinFrame(lpRect, dwStyle, bMenu, dwExStyle, bMaximisedCaptioned))
        return TRUE;
    // The system's routine is called directly, past the hook, so this replacement does not call
    // itself.
    if (!KTKSkinSystemAdjustWindowRectEx(lpRect, dwStyle, bMenu, dwExStyle))
        return FALSE;
    AdjustCaptionHeight(lpRect, dwStyle, dwExStyle);
    return TRUE;
}

BOOL WINAPI KTKSkinAdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu)
{
    // WS_BORDER and WS_DLGFRAME together are WS_CAPTION. WS_CHILD is not looked at here, so a
    // maximised child with a caption takes the system's path.
    BOOL bMaximisedCaptioned = (dwStyle & (WS_MAXIMIZE | WS_BORDER | WS_DLGFRAME)) == (WS_MAXIMIZE | WS_CAPTION);
    // This call has no extended style, so a raised window edge is assumed for the skin's borders.
    if (AdjustToSkinFrame(lpRect, dwStyle, bMenu, WS_EX_WINDOWEDGE, bMaximisedCaptioned))
        return TRUE;
    if (!System(ktkHookAdjustWindowRect, &::AdjustWindowRect)(lpRect, dwStyle, bMenu))
        return FALSE;
    // An extended style of 0 selects the normal caption height, as this form cannot describe a
    // tool window.
    AdjustCaptionHeight(lpRect, dwStyle, 0);
    return TRUE;
}
