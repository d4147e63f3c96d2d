/*
 * Measures how long a ribbon takes to store and to load through three exchange back ends. Each
 * back end is a pair of functions that open the same place, one to write and one to read, and both
 * pass through DoPropExchange. One ribbon is the source of every store and a second receives every
 * load, so loading leaves the source alone. The temporary files and the registry key are removed
 * at the end.
 */
#include "demo_ribbon_store.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "demo_window.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "ribbon_frame.h"
#include "toolkit/foundation/PropExchangeArchive.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/foundation/PropExchangeRegistry.h"

namespace {

constexpr int kRuns = 15;
constexpr wchar_t kRegistryKey[] = L"Software\\Quadrelle\\RibbonBenchmark";

// Both functions must agree on the place and the section name, since load reads what store left
// there.
struct Backend {
    const char* pszName;
    std::function<void(CKTKRibbonBar*)> store;
    std::function<void(CKTKRibbonBar*)> load;
};

} // namespace

int RunRibbonStoreBenchmark()
{
    RibbonFrame frame;
    if (!frame.CreateFrame())
        return 1;
    frame.m_pRibbon->SetCustomizable(TRUE);
    AddTabs(frame.m_pRibbon, 10, 5, 6);
    CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);

    wchar_t szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    const CString strIni = CString(szTemp) + L"ribbon_benchmark.ini";
    const CString strArchive = CString(szTemp) + L"ribbon_benchmark.bin";
    HKEY hKey = nullptr;
    ::RegCreateKeyExW(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);

    // The functions capture the paths and the key by reference, so these must outlive the table.
    const Backend backends[] = {
        {"archive",
         [&](CKTKRibbonBar* pBar) {
             CFile file(strArchive, CFile::modeCreate | CFile::modeWrite);
             CArchive ar(&file, CArchive::store);
             CKTKPropExchangeArchive px(ar);
             pBar->DoPropExchange(&px);
             // Writes out what the archive still buffers while the file is open, and so inside the
             // timed run.
             ar.Close();
         },
         [&](CKTKRibbonBar* pBar) {
             CFile file(strArchive, CFile::modeRead);
             CArchive ar(&file, CArchive::load);
             CKTKPropExchangeArchive px(ar);
             pBar->DoPropExchange(&px);
         }},
        {"INI file",
         [&](CKTKRibbonBar* pBar) {
             ::DeleteFileW(strIni);
             // FALSE stores and TRUE loads. The old file is deleted first, so each run writes a
             // new one.
             CKTKPropExchangeIniFile px(FALSE, nullptr, L"Ribbon");
             px.SetFileName(strIni);
             pBar->DoPropExchange(&px);
         },
         [&](CKTKRibbonBar* pBar) {
             CKTKPropExchangeIniFile px(TRUE, nullptr, L"Ribbon");
             px.SetFileName(strIni);
             pBar->DoPropExchange(&px);
         }},
        {"registry",
         [&](CKTKRibbonBar* pBar) {
             ::RegDeleteTreeW(hKey, L"Ribbon");
             // Only the subkey was deleted, so hKey stays usable for the next run.
             CKTKPropExchangeRegistry px(FALSE, hKey, L"Ribbon");
             pBar->DoPropExchange(&px);
         },
         [&](CKTKRibbonBar* pBar) {
             CKTKPropExchangeRegistry px(TRUE, hKey, L"Ribbon");
             pBar->DoPropExchange(&px);
         }},
    };

    std::printf("ribbon of 10 tabs x 5 groups x 6 buttons, median of %d runs (ms)\n", kRuns);
    std::printf("%-10s %10s %10s %12s\n", "back end", "store", "load", "tabs loaded");
    for (const Backend& backend : backends) {
        // Stores come first, as the loads read what the last store wrote.
        const double store = MedianMilliseconds(kRuns, [&](int) { backend.store(frame.m_pRibbon); });
        const double load = MedianMilliseconds(kRuns, [&](int) { backend.load(pLoaded); });
        std::printf("%-10s %10.3f %10.3f %12d\n", backend.pszName, store, load, pLoaded->GetTabCount());
    }

    pLoaded->InternalRelease();
    ::RegCloseKey(hKey);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistryKey);
    ::DeleteFileW(strIni);
    ::DeleteFileW(strArchive);
    return 0;
}
