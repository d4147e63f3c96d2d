#pragma once
// CKTKSkinManager: the process-wide owner of the skin framework. It holds
// the package reader, the loaded skin (the schema with its metrics), the
// apply-options mask and the colour filters. Start-up gives the reader the
// program's module (GetResourceFile()->SetModuleHandle), sets the apply
// options and loads "NormalBlue.ini" from the resources.

#include <windows.h>

#include "framework/Collections.h"
#include "framework/String.h"

#include <functional>

class CKTKSkinManagerClass;
class CKTKSkinManagerMetrics;
class CKTKSkinObject;
class CKTKSkinObjectHold;
class CKTKSkinObjectClassMap;
class CKTKSkinManagerResourceFile;
class CKTKSkinManagerSchema;

// Apply options: what the loaded skin replaces.
constexpr DWORD SKIN_APPLY_METRICS = 1; // sizes and fonts
constexpr DWORD SKIN_APPLY_FRAME = 2; // frames, window regions, scroll bars
constexpr DWORD SKIN_APPLY_COLORS = 4; // system colours, brushes, edges, visual styles
constexpr DWORD SKIN_APPLY_MENUS = 8; // popup menus

// Changes every skin colour in place; the manager owns its filters and
// applies them in the order they were added.
class CKTKSkinManagerColorFilter {
public:
    virtual ~CKTKSkinManagerColorFilter() = default;
    virtual void ApplyColorFilter(COLORREF& clr) = 0;
};

// The bits per pixel of the screen as the skin load checks them (a skin
// needs more than 8). By default the screen's; tests install another.
using KTKSkinDisplayDepth = std::function<int()>;
// Installs a depth source (an empty one restores the screen's) and returns
// the one replaced.
KTKSkinDisplayDepth KTKSetSkinDisplayDepth(KTKSkinDisplayDepth depth);

class CKTKSkinManager {
public:
    CKTKSkinManager();
    virtual ~CKTKSkinManager();

    CKTKSkinManager(const CKTKSkinManager&) = delete;
    CKTKSkinManager& operator=(const CKTKSkinManager&) = delete;

    // Loads a skin: a null or empty path reads the package in the resources
    // of the module set on the reader. FALSE (no skin, system drawing)
    // on a display of 8 bits per pixel or less, or when the package or its
    // INI cannot be read.
    BOOL LoadSkin(LPCTSTR lpszResourcePath, LPCTSTR lpszIniFileName);
    // Stores the mask; with a skin loaded, applies it at once.
    void SetApplyOptions(DWORD dwApplyOptions);
    DWORD GetApplyOptions() const { return m_dwApplyOptions; }
    BOOL IsEnabled() const { return m_bEnabled; }

    CKTKSkinManagerResourceFile* GetResourceFile() const { return m_pResourceFile; }
    CKTKSkinManagerSchema* GetSchema() const { return m_pSchema; }
    // The metrics of the loaded skin, or null.
    CKTKSkinManagerMetrics* GetMetrics() const;

    // The face of a class of the schema (the loaded one when null), made on
    // first use; null for a class name the schema does not know, and then
    // nothing is kept.
    virtual CKTKSkinManagerClass* GetSkinClass(CString strClassName, CKTKSkinManagerSchema* pSchema = nullptr);
    // The candidate when it is a class of the loaded schema, else null.
    CKTKSkinManagerClass* FindSkinClass(CKTKSkinManagerClass* pCandidate) const;

    // The SysMetrics boolean of a property identifier; FALSE when absent.
    BOOL GetThemeSysBool(int nPropertyCode) const;
    // The skin's system colour of a property identifier 1601 to 1631, -1
    // for any other identifier; without a skin, the system's colour.
    COLORREF GetThemeSysColor(int nPropertyCode) const;

    // Windows: the CBT hook of each skinned thread gives every new window
    // the skin object its class calls for (null when none).
    virtual CKTKSkinObject* AttachWindow(HWND hWnd, const char* lpszClassName, LPCREATESTRUCT lpcs,
                                         BOOL bAtCreation);
    // The window's object, borrowed: for the window's own thread, where the
    // object lives at least as long as the message being handled.
    CKTKSkinObject* FindSkinObject(HWND hWnd);
    // The window's object with a reference taken under the map's lock, or
    // an empty hold; for any thread.
    CKTKSkinObjectHold HoldSkinObject(HWND hWnd);
    void DetachWindow(HWND hWnd, BOOL bWindowDestroyed = FALSE);
    void DetachAll(BOOL bUnsubclass);
    // Tells the windows and their objects that the skin changed.
    virtual void NotifySkinChanged(BOOL bWasLoaded, BOOL bIsLoaded);
    // The CBT hook of the calling thread, installed once per thread.
    void InstallThreadHook();
    static LRESULT CALLBACK CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnWinEvent(HWINEVENTHOOK hWinEventHook, DWORD dwEvent, HWND hWnd, LONG idObject,
                                    LONG idChild, DWORD dwEventThread, DWORD dwmsEventTime);

    CKTKSkinObjectClassMap* GetClassMap() const { return m_pClassMap; }
    // New windows, and windows of threads started while a skin is loaded,
    // get skin objects (both on by default).
    BOOL IsAutoApplyWindows() const { return m_bAutoApplyWindows; }
    void SetAutoApplyWindows(BOOL bAutoApply) { m_bAutoApplyWindows = bAutoApply; }
    BOOL IsAutoApplyThreads() const { return m_bAutoApplyThreads; }
    void SetAutoApplyThreads(BOOL bAutoApply) { m_bAutoApplyThreads = bAutoApply; }
    DWORD GetComCtlVersion() const { return m_dwComCtlVersion; }

    // Takes ownership of the filter.
    void AddColorFilter(CKTKSkinManagerColorFilter* pFilter);
    void ApplyColorFilter(COLORREF& clr) const;
    BOOL HasColorFilters() const { return m_arrFilters.GetSize() > 0; }
    void RemoveColorFilters();

protected:
    BOOL ReadSkinData(LPCTSTR lpszResourcePath, LPCTSTR lpszIniFileName);
    void CloseResourceFile();
    static BOOL IsLowColorDisplay();

    DWORD m_dwComCtlVersion = 0;
    BOOL m_bEnabled = FALSE;
    BOOL m_bAutoApplyWindows = TRUE;
    BOOL m_bAutoApplyThreads = TRUE;
    CKTKSkinManagerSchema* m_pSchema = nullptr;
    CKTKSkinManagerResourceFile* m_pResourceFile = nullptr;
    DWORD m_dwApplyOptions = SKIN_APPLY_METRICS | SKIN_APPLY_FRAME | SKIN_APPLY_COLORS | SKIN_APPLY_MENUS;
    HWINEVENTHOOK m_hWinEventHook = nullptr;
    CMap<HWND, HWND, CKTKSkinObject*, CKTKSkinObject*> m_mapWindows{10};
    CRITICAL_SECTION m_csWindows;
    using PFNSETWINEVENTHOOK = HWINEVENTHOOK(WINAPI*)(DWORD, DWORD, HMODULE, WINEVENTPROC, DWORD, DWORD, DWORD);
    using PFNUNHOOKWINEVENT = BOOL(WINAPI*)(HWINEVENTHOOK);
    PFNSETWINEVENTHOOK m_pfnSetWinEventHook = nullptr;
    PFNUNHOOKWINEVENT m_pfnUnhookWinEvent = nullptr;
    CArray<CKTKSkinManagerColorFilter*, CKTKSkinManagerColorFilter*> m_arrFilters;
    CKTKSkinObjectClassMap* m_pClassMap = nullptr;
};

// The process-wide skin manager, made on the first call and deleted at
// process exit.
CKTKSkinManager* KTKGetSkinManager();
