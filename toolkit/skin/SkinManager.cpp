#include "toolkit/skin/SkinManager.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <memory>
#include <new>
#include <utility>

namespace {

constexpr int kSysMetricsClassCode = 3;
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
    static std::unique_ptr<CKTKSkinManager> instance(new (std::nothrow) CKTKSkinManager);
    return instance.get();
}

CKTKSkinManager::CKTKSkinManager()
    : m_pResourceFile(new CKTKSkinManagerResourceFile(this))
{
}

CKTKSkinManager::~CKTKSkinManager()
{
    CloseResourceFile();
    RemoveColorFilters();
    if (m_pSchema)
        m_pSchema->InternalRelease();
    m_pResourceFile->InternalRelease();
}

BOOL CKTKSkinManager::IsLowColorDisplay()
{
    if (const KTKSkinDisplayDepth& depth = DisplayDepth()) {
        int nBitsPerPixel = depth();
        return nBitsPerPixel >= 1 && nBitsPerPixel <= 8;
    }
    return CKTKColorManager::IsLowColorDisplay();
}

BOOL CKTKSkinManager::LoadSkin(LPCTSTR lpszResourcePath, LPCTSTR lpszIniFileName)
{
    if (m_pSchema) {
        m_pSchema->InternalRelease();
        m_pSchema = nullptr;
    }

    m_bEnabled = !IsLowColorDisplay() && ReadSkinData(lpszResourcePath, lpszIniFileName);
    if (m_bEnabled) {
        m_pSchema->RefreshMetrics();
    } else if (m_pSchema) {
        m_pSchema->InternalRelease();
        m_pSchema = nullptr;
    }

    KTKRefreshColors();
    return m_bEnabled;
}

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
        m_pSchema->RefreshMetrics();
        KTKRefreshColors();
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
    if (!m_pSchema || FAILED(m_pSchema->GetBoolProperty(kSysMetricsClassCode, 0, 0, nPropertyCode, bValue)))
        return FALSE;
    return bValue;
}

COLORREF CKTKSkinManager::GetThemeSysColor(int nPropertyCode) const
{
    if (!m_pSchema)
        return ::GetSysColor(nPropertyCode - kFirstSysColor);
    if (nPropertyCode < kFirstSysColor || nPropertyCode > kLastSysColor)
        return static_cast<COLORREF>(-1);
    return m_pSchema->GetMetrics()->GetColor(nPropertyCode - kFirstSysColor);
}

void CKTKSkinManager::AddColorFilter(CKTKSkinManagerColorFilter* pFilter)
{
    m_arrFilters.Add(pFilter);
}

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
