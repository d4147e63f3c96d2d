/*
 * Installs a timing by writing driver values into the registry key of the primary display adapter.
 * The timing is halved if its clock is high, tested for size and turned into driver values; the
 * Windows version then picks the value to write, and on newer systems the driver version picks its
 * layout. The CustomDisplay writers must first read the adapter's target data from the same key,
 * because its ids go into the array before it is stored. Each writer opens and closes its own key,
 * and nothing is reported back to the caller.
 */
#include "timing/DriverCustomTiming.h"

#include "framework/MessageBox.h"

namespace {

constexpr wchar_t kVideoKeyPrefix[] = L"SYSTEM\\CurrentControlSet\\Control\\Video\\";
constexpr wchar_t kCustomMode[] = L"CUST_MODE";
constexpr wchar_t kCustomDisplay[] = L"CustomDisplay";
constexpr wchar_t kMonitorTiming[] = L"MonitorTiming";
constexpr wchar_t kPruningMode[] = L"pruningmode";
constexpr wchar_t kTargetData[] = L"NV_TargetData";
constexpr wchar_t kQueryFailed[] = L"RegQueryValueEx Error!";
constexpr wchar_t kOpenFailed[] = L"Error open reg";
constexpr UINT IDS_REGISTRY_WRITE_FAILED = 413;

constexpr BYTE kMonitorTimingValue[4] = {0x01, 0x00, 0x00, 0x00};
constexpr DWORD kTargetDataCapacity = 256;
constexpr int kLargestSinglePicture = 4095;

// Shared by the old and new writers, which both set these two values just before the mode itself.
void SetModeSelection(HKEY key)
{
    const DWORD pruning = 0;
    ::RegSetValueExW(key, kMonitorTiming, 0, REG_BINARY, kMonitorTimingValue, sizeof(kMonitorTimingValue));
    ::RegSetValueExW(key, kPruningMode, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pruning), sizeof(pruning));
}

// The caller owns the returned key and must close it. The 64-bit view is requested so that a
// 32-bit build isn't redirected to another part of the registry.
HKEY OpenAdapterKey(const DriverRegistry& registry, const CString& keyPath)
{
    HKEY key = nullptr;
    // An empty path has to be caught here, since opening an empty subkey would succeed and give
    // the root itself.
    if (keyPath.IsEmpty() ||
        ::RegOpenKeyExW(registry.root, keyPath, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// The adapter's target data, zero-filled to its capacity; false when it
// cannot be read.
bool ReadTargetData(HKEY key, std::vector<uint8_t>* data)
{
    data->assign(kTargetDataCapacity, 0);
    DWORD type = 0;
    // Capacity on the way in, bytes read on the way out. Data longer than 256 bytes makes the
    // query fail, so it counts as unreadable.
    DWORD size = kTargetDataCapacity;
    return ::RegQueryValueExW(key, kTargetData, nullptr, &type, data->data(), &size) == ERROR_SUCCESS &&
           type == REG_BINARY;
}

// Stores only the front of the array, so the display must be built for the same layout and be at
// least that long.
void SetCustomDisplay(HKEY key, CustomDisplayLayout layout, const std::vector<uint8_t>& display)
{
    SetModeSelection(key);
    ::RegSetValueExW(key, kCustomDisplay, 0, REG_BINARY, display.data(),
                     static_cast<DWORD>(CustomDisplayWrittenSize(layout)));
}

} // namespace

CString DriverAdapterKeyPath(const CString& primaryDeviceKey)
{
    const int brace = primaryDeviceKey.Find(L'{');
    if (brace < 0)
        return CString();
    // The part before the brace is dropped because it is a kernel-style path:
    // "\Registry\Machine\...\{GUID}\0000" becomes the prefix followed by "{GUID}\0000", which can
    // be opened below the root.
    return CString(kVideoKeyPrefix) + primaryDeviceKey.Mid(brace);
}

void InstallDriverCustomTiming(const __st_timing__& timing, const DriverAdapterState& adapter,
                               const DriverRegistry& registry)
{
    const __st_timing__ halved = HalveFastTiming(timing);
    // The test uses the halved size: 7680 wide at 59400 becomes 3840 and is not installed, while
    // 5120 wide at 30000 is kept whole and is.
    if (halved.m_Hactive > kLargestSinglePicture || halved.m_Vactive > kLargestSinglePicture)
        InstallDriverCustomMode(halved, adapter, registry);
}

void InstallDriverCustomMode(const __st_timing__& timing, const DriverAdapterState& adapter,
                             const DriverRegistry& registry)
{
    DriverModeValues values;
    // Another maker's adapter or totals that are not positive end the call without a message.
    if (!adapter.nvidiaAdapter || !DeriveDriverModeValues(timing, &values))
        return;
    const CString keyPath = DriverAdapterKeyPath(adapter.primaryDeviceKey);
    // Versions below 5 match neither branch, so nothing is written for them.
    if (adapter.windowsMajorVersion == 5) {
        WriteXpCustomMode(registry, keyPath, BuildXpCustomMode(values));
    } else if (adapter.windowsMajorVersion >= 6) {
        if (SelectCustomDisplayLayout(adapter.driverVersion) == CustomDisplayLayout::k816)
            WriteCustomDisplay816(registry, keyPath, BuildCustomDisplay816(values));
        else
            WriteCustomDisplay840(registry, keyPath, BuildCustomDisplay840(values));
    }
}

void WriteXpCustomMode(const DriverRegistry& registry, const CString& keyPath, const std::vector<uint8_t>& mode)
{
    if (keyPath.IsEmpty())
        return;
    // These calls remove subkeys with these names, not values. Their results are not looked at, so
    // a missing subkey doesn't matter.
    for (const wchar_t* stale : {kMonitorTiming, kPruningMode, kCustomMode})
        ::RegDeleteKeyW(registry.root, keyPath + L"\\" + stale);
    HKEY key = nullptr;
    // Creates the key when it is absent, whereas the CustomDisplay writers need an existing one.
    if (::RegCreateKeyExW(registry.root, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    SetModeSelection(key);
    ::RegSetValueExW(key, kCustomMode, 0, REG_BINARY, mode.data(), static_cast<DWORD>(mode.size()));
    ::RegCloseKey(key);
}

// Takes the array by value because the target ids are patched into it before it is written.
void WriteCustomDisplay816(const DriverRegistry& registry, const CString& keyPath, std::vector<uint8_t> display)
{
    HKEY key = OpenAdapterKey(registry, keyPath);
    if (!key)
        AfxMessageBox(kQueryFailed);
    std::vector<uint8_t> targetData;
    // The key is tested first, so nothing is read through a null handle.
    const bool read = key && ReadTargetData(key, &targetData);
    if (key && !read)
        AfxMessageBox(kQueryFailed);
    if (read) {
        PutCustomDisplayTargetIds(CustomDisplayLayout::k816, targetData, &display);
        SetCustomDisplay(key, CustomDisplayLayout::k816, display);
    } else {
        AfxMessageBox(kOpenFailed);
    }
    if (key)
        ::RegCloseKey(key);
}

// Works in the same order as the 816 writer, but returns as soon as the key can't be opened. After
// that point both outcomes reach the close at the end.
void WriteCustomDisplay840(const DriverRegistry& registry, const CString& keyPath, std::vector<uint8_t> display)
{
    HKEY key = OpenAdapterKey(registry, keyPath);
    if (!key) {
        AfxMessageBox(kQueryFailed);
        return;
    }
    std::vector<uint8_t> targetData;
    if (ReadTargetData(key, &targetData)) {
        PutCustomDisplayTargetIds(CustomDisplayLayout::k840, targetData, &display);
        SetCustomDisplay(key, CustomDisplayLayout::k840, display);
    } else {
        AfxMessageBox(IDS_REGISTRY_WRITE_FAILED);
    }
    ::RegCloseKey(key);
}
