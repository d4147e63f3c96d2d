/*
 * Creates the single skin manager and runs the life of a skin: loading, changing options, looking
 * up classes and colours, and tearing down. A load takes off the API hooks, drops the old schema,
 * reads the new one and only then sets the hooks again, so replacements do not run against a
 * half-read skin. Lookups go through the current schema and have a fallback when none is loaded.
 * Colour filters are held apart from the schema and outlast a change of skin.
 */
#include "toolkit/skin/SkinManager.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/SoundPlayer.h"
#include "toolkit/foundation/WindowsVersion.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinModuleList.h"
#include "toolkit/skin/SkinObject.h"

#include <memory>
#include <new>
#include <utility>

namespace {

// An identifier minus 1601 is the system colour index: 1606 gives 5, COLOR_WINDOW, and 1631 gives
// 30.
constexpr int kFirstSysColor = 1601;
constexpr int kLastSysColor = 1631;

KTKSkinDisplayDepth& DisplayDepth()
{
    static KTKSkinDisplayDepth depth;
    return depth;
}

} // namespace

KTKSkinDisplayDepth KTKSetSkinDisplayDepth(KTKSkinDisplayDepth depth)
{
    return std::exchange(DisplayDepth(), std::move(depth));
}

CKTKSkinManager* KTKGetSkinManager()
{
    // The nothrow form yields null when memory for the object runs out, so callers test the
    // result. Nothing reached from the constructor may call this function, because re-entering the
    // initialisation of a static is undefined.
    static std::unique_ptr<CKTKSkinManager> instance(new (std::nothrow) CKTKSkinManager);
    return instance.get();
}

CKTKSkinManager::CKTKSkinManager()
    : m_pResourceFile(new CKTKSkinManagerResourceFile(this))
    , m_pClassMap(new CKTKSkinObjectClassMap)
{
    ::InitializeCriticalSection(&m_csWindows);
    m_pClassMap->FillDefaults();
    // The table size has to be set while the map is still empty, before any window can be added.
    m_mapWindows.InitHashTable(199);
    m_dwComCtlVersion = CKTKWindowsVersion::GetComCtlVersion();
    KTKGetSkinApiHook();

    if (HMODULE hUser32 = ::GetModuleHandleW(L"USER32.DLL")) {
        m_pfnSetWinEventHook = reinterpret_cast<PFNSETWINEVENTHOOK>(
            reinterpret_cast<void*>(::GetProcAddress(hUser32, "SetWinEventHook")));
        m_pfnUnhookWinEvent = reinterpret_cast<PFNUNHOOKWINEVENT>(
            reinterpret_cast<void*>(::GetProcAddress(hUser32, "UnhookWinEvent")));
    }
    // Both functions must be found, so a hook is not set without the means to remove it. Being out
    // of context, its events arrive through the message loop of the thread that runs this
    // constructor.
    if (m_pfnSetWinEventHook && m_pfnUnhookWinEvent)
        m_hWinEventHook = m_pfnSetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, nullptr, &OnWinEvent,
                                               ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    // Last, because from here on new windows can reach the manager, and the class map, window map
    // and lock must be ready.
    InstallThreadHook();
}

CKTKSkinManager::~CKTKSkinManager()
{
    // Windows and hooks first: a replacement or a window message reached
    // during the teardown must not find the skin half gone.
    DetachAll(TRUE);
    KTKGetSkinApiHook()->RemoveHooks();
    if (m_hWinEventHook && ::GetModuleHandleW(L"USER32.DLL"))
        m_pfnUnhookWinEvent(m_hWinEventHook);
    m_hWinEventHook = nullptr;

    CloseResourceFile();
    RemoveColorFilters();
    if (m_pSchema)
        m_pSchema->InternalRelease();
    m_pSchema = nullptr;
    m_pResourceFile->InternalRelease();
    delete m_pClassMap;
    ::DeleteCriticalSection(&m_csWindows);
}

BOOL CKTKSkinManager::IsLowColorDisplay()
{
    if (const KTKSkinDisplayDepth& depth = DisplayDepth()) {
        // Depths 1 to 8 count as low. A source that returns 0 or less does not block the skin.
        int nBitsPerPixel = depth();
        return nBitsPerPixel >= 1 && nBitsPerPixel <= 8;
    }
    return CKTKColorManager::IsLowColorDisplay();
}

BOOL CKTKSkinManager::LoadSkin(LPCTSTR lpszResourcePath, LPCTSTR lpszIniFileName)
{
    // The hooks go before the schema: their replacements read its metrics.
    KTKGetSkinApiHook()->RemoveHooks();
    // A menu sound must not play through a skin being replaced.
    KTKGetSoundPlayer()->StopThread();
    // Kept for NotifySkinChanged, which needs the state on both sides of the load. The flag itself
    // is off until the new skin is complete.
    BOOL bWasEnabled = m_bEnabled;
    m_bEnabled = FALSE;
    if (m_pSchema) {
        m_pSchema->InternalRelease();
        m_pSchema = nullptr;
    }

    // Evaluated left to right: on a low-colour display, or without the module list, the package is
    // not opened at all.
    m_bEnabled = !IsLowColorDisplay() && CKTKSkinManagerModuleList::IsAvailable()
        && ReadSkinData(lpszResourcePath, lpszIniFileName);
    if (m_bEnabled) {
        KTKGetSkinApiHook()->InstallHooks();
        // A schema whose properties failed to read is still in m_pSchema, and is released here.
        m_pSchema->RefreshMetrics();
    } else if (m_pSchema) {
        m_pSchema->InternalRelease();
        m_pSchema = nullptr;
    }

    // Runs after a failed load too, so that colours and windows follow the loss of the previous
    // skin.
    KTKRefreshColors();
    NotifySkinChanged(bWasEnabled, m_bEnabled);
    return m_bEnabled;
}

// On FALSE, m_pSchema may still hold a schema that was created but not fully read; LoadSkin
// releases it.
BOOL CKTKSkinManager::ReadSkinData(LPCTSTR lpszResourcePath, LPCTSTR lpszIniFileName)
{
    CloseResourceFile();
    if (!m_pResourceFile->Open(lpszResourcePath, lpszIniFileName))
        return FALSE;
    m_pSchema = m_pResourceFile->CreateSchema();
    return m_pSchema && SUCCEEDED(m_pSchema->ReadProperties());
}

void CKTKSkinManager::CloseResourceFile()
{
    m_pResourceFile->Close();
}

void CKTKSkinManager::SetApplyOptions(DWORD dwApplyOptions)
{
    m_dwApplyOptions = dwApplyOptions;
    if (m_bEnabled) {
        // Hooks are taken off and set again after the new mask is stored. The skin itself stays
        // loaded, hence TRUE for both states in the notification.
        KTKGetSkinApiHook()->RemoveHooks();
        KTKGetSkinApiHook()->InstallHooks();
        m_pSchema->RefreshMetrics();
        KTKRefreshColors();
        NotifySkinChanged(TRUE, TRUE);
    }
}

CKTKSkinManagerMetrics* CKTKSkinManager::GetMetrics() const
{
    return m_pSchema ? m_pSchema->GetMetrics() : nullptr;
}

CKTKSkinManagerClass* CKTKSkinManager::GetSkinClass(CString strClassName, CKTKSkinManagerSchema* pSchema)
{
    if (!pSchema)
        pSchema = m_pSchema;
    if (!pSchema)
        return nullptr;

    // Upper case makes the key independent of spelling, so "Button" and "BUTTON" share one class
    // object.
    strClassName.MakeUpper();
    CMapStringToPtr& classes = pSchema->GetClassMap();
    void* pFound = nullptr;
    if (classes.Lookup(strClassName, pFound))
        return static_cast<CKTKSkinManagerClass*>(pFound);

    int nClassCode = CKTKSkinManagerSchema::GetClassCode(strClassName);
    if (nClassCode == 0)
        return nullptr;
    auto pClass = new CKTKSkinManagerClass(pSchema, strClassName, nClassCode);
    classes.SetAt(strClassName, pClass);
    return pClass;
}

// Only compares addresses and does not dereference pCandidate, so a pointer kept from an earlier
// schema can be tested here.
CKTKSkinManagerClass* CKTKSkinManager::FindSkinClass(CKTKSkinManagerClass* pCandidate) const
{
    if (!m_pSchema || !pCandidate)
        return nullptr;
    CMapStringToPtr& classes = m_pSchema->GetClassMap();
    POSITION pos = classes.GetStartPosition();
    while (pos) {
        CString strName;
        void* pClass = nullptr;
        classes.GetNextAssoc(pos, strName, pClass);
        if (pClass == pCandidate)
            return pCandidate;
    }
    return nullptr;
}

BOOL CKTKSkinManager::GetThemeSysBool(int nPropertyCode) const
{
    BOOL bValue = FALSE;
    if (!m_pSchema || FAILED(m_pSchema->GetBoolProperty(CKTKSkinManagerSchema::kSysMetricsClassCode, 0, 0, nPropertyCode, bValue)))
        return FALSE;
    return bValue;
}

COLORREF CKTKSkinManager::GetThemeSysColor(int nPropertyCode) const
{
    if (!m_pSchema)
        return ::GetSysColor(nPropertyCode - kFirstSysColor);
    // Keeps the index passed to the metrics within 0 to 30.
    if (nPropertyCode < kFirstSysColor || nPropertyCode > kLastSysColor)
        return static_cast<COLORREF>(-1);
    return m_pSchema->GetMetrics()->GetColor(nPropertyCode - kFirstSysColor);
}

// The filter must not be null, as it is called and deleted unchecked. Add filters before images
// are drawn: a skin image filters its stored pixels once, and a later filter reaches only its
// solid fills.
void CKTKSkinManager::AddColorFilter(CKTKSkinManagerColorFilter* pFilter)
{
    m_arrFilters.Add(pFilter);
}

// Each filter receives the colour left by the one before it.
void CKTKSkinManager::ApplyColorFilter(COLORREF& clr) const
{
    for (INT_PTR i = 0; i < m_arrFilters.GetSize(); i++)
        m_arrFilters[i]->ApplyColorFilter(clr);
}

void CKTKSkinManager::RemoveColorFilters()
{
    for (INT_PTR i = 0; i < m_arrFilters.GetSize(); i++)
        delete m_arrFilters[i];
    m_arrFilters.RemoveAll();
}
