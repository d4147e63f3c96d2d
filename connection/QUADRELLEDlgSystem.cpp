// The correction window's PC-side checks at set-up (serial defaults, the
// Windows version, the display adapters), the channel grids, the
// device-state reset and the device status check.

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "connection/DriverRegistryKey.h"
#include "connection/QUADRELLEDlg.h"
#include "core/QUADRELLEApp.h"
#include "core/StaticTables.h"
#include "device/CommandHandleToUI.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "timingpages/DriverAdapter.h"

namespace {

constexpr int kDefaultBaudRate = 115200;
constexpr int kDefaultByteSize = 8;
constexpr wchar_t kSerialSettingsKey[] = L"Software\\Kestrova";
constexpr wchar_t kSerialPortValue[] = L"RS232Port";
// This text stays in the version table when an NVIDIA driver's registry value cannot be read,
// because ReadDriverVersion leaves its target untouched on failure.
constexpr wchar_t kNoDriverVersion[] = L"99.99.99.9999";
constexpr wchar_t kAdapterNameFormat[] = L"设备名称: %s ";
constexpr DWORD kDriverVersionBytes = 1024;
// The PCI identifier "PCI\VEN_xxxx&DEV_yyyy&...": where the two ids start.
constexpr int kVendorIdOffset = 8;
// In "PCI\VEN_xxxx&DEV_yyyy" the four vendor digits fill positions 8 to 11 and "&DEV_" fills 12 to
// 16, so the device digits start at 17.
constexpr int kDeviceIdOffset = 17;
constexpr int kPciIdLength = 4;

// Device status words and their texts.
constexpr uint16_t kStatusHealthy = 0x0101;
constexpr uint16_t kStatusSystemBoardFailed = 0;
constexpr uint16_t kStatusAbnormal = 0xFFFF;
constexpr UINT kStringSystemBoardFailed = 332;
constexpr UINT kStringAbnormal = 333;
constexpr UINT kStringBoardErrors = 334;
constexpr UINT kStringInputMissing = 335;
constexpr UINT kStringInputInitFailed = 336;
constexpr UINT kStringOutputMissing = 337;
constexpr UINT kStringOutputInitFailed = 338;

// The text for one byte of a status word: missing board (2 or 3), failed
// initialisation (4), else nothing.
CString BoardStatusText(int value, UINT missingId, UINT failedId)
{
    // Other values, such as 1 or 0, add no text, so the half of a message that belongs to a
    // working board stays blank.
    if (value == 2 || value == 3)
        return CString(MAKEINTRESOURCE(missingId));
    if (value == 4)
        return CString(MAKEINTRESOURCE(failedId));
    return CString();
}

// The display devices, in the order the system enumerates them.
template <class Visit>
void ForEachDisplayDevice(Visit visit)
{
    // Visits devices until the system has no more or the visitor returns false. The visitor gets a
    // reference to a local record that is cleared for the next device, so it must copy whatever it
    // wants to keep.
    DISPLAY_DEVICEA device{};
    device.cb = sizeof(device);
    for (DWORD index = 0; ::EnumDisplayDevicesA(nullptr, index, &device, 0); ++index) {
        if (!visit(device))
            return;
        // Clearing the record drops the previous device's strings, but it also zeroes cb, which
        // the system requires to be set before every call.
        device = DISPLAY_DEVICEA{};
        device.cb = sizeof(device);
    }
}

CString WideText(const char* text)
{
    // A length of -1 makes the conversion count the terminating zero, so the buffer needs no extra
    // element. If the count fails, a single zeroed element remains and the result is empty text.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::vector<wchar_t> wide(length > 0 ? length : 1);
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
    return CString(wide.data());
}

// The "DriverVersion" value below the adapter's registry key; the text
// stays as it was when the key or the value cannot be read.
void ReadDriverVersion(const char* deviceKey, CString* version)
{
    const std::string key = KeyBelowLocalMachine(deviceKey);
    HKEY hKey = nullptr;
    // The 64-bit view is asked for explicitly, so a 32-bit build reads the same key as a 64-bit
    // one.
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &hKey) !=
        ERROR_SUCCESS)
        return;
    char value[kDriverVersionBytes] = {};
    // One byte of the zeroed buffer is held back because registry strings need not end in a zero.
    // At most 1023 bytes are read, and the last one still terminates the text.
    DWORD size = sizeof(value) - 1;
    if (::RegQueryValueExA(hKey, "DriverVersion", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
        ERROR_SUCCESS)
        *version = WideText(value);
    ::RegCloseKey(hKey);
}

} // namespace

void CQUADRELLEDlg::ReadSerialSettings()
{
    // The defaults go in first, so every early exit or failed read below leaves the port usable at
    // 115200 baud, 8 data bits, no parity, one stop bit and index 0.
    CSerialPort& port = GetQuadrelleApp()->m_serialPort;
    port.m_lineSettings.BaudRate = kDefaultBaudRate;
    port.m_lineSettings.ByteSize = kDefaultByteSize;
    port.m_lineSettings.Parity = NOPARITY;
    port.m_lineSettings.StopBits = ONESTOPBIT;
    port.m_portIndex = 0;

    HKEY hKey = nullptr;
    // This call opens the key or creates it if absent. On a first run the query below then finds
    // no value and the default index stays.
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSerialSettingsKey, 0, nullptr, 0,
                          KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return;
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The size test rejects a value shorter than a DWORD, which would fill only part of the
    // number. Both the window's own copy and the port index change together or not at all.
    if (::RegQueryValueExW(hKey, kSerialPortValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
            ERROR_SUCCESS &&
        size == sizeof(value)) {
        m_rs232Port = value;
        port.m_portIndex = static_cast<int>(value);
    }
    ::RegCloseKey(hKey);
}

bool CQUADRELLEDlg::GetWindowsVersion(int* major, int* minor)
{
    // The size field tells the system which structure it was given. The extended one is tried
    // first; if it is refused, the same memory is offered again as the shorter, older structure,
    // whose fields are its leading part. On failure the outputs are not written.
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof(extended);
    auto* info = reinterpret_cast<OSVERSIONINFOA*>(&extended);
    if (!::GetVersionExA(info)) {
        info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!::GetVersionExA(info))
            return false;
    }
    *major = static_cast<int>(info->dwMajorVersion);
    *minor = static_cast<int>(info->dwMinorVersion);
    return true;
}

void CQUADRELLEDlg::DetectGraphicsAdapters()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    AdapterInfo& adapters = app->m_deviceState.adapterInfo;
    int major = 0;
    int minor = 0;
    if (GetWindowsVersion(&major, &minor)) {
        adapters.windowsMajorVersion = major;
        adapters.windowsMinorVersion = minor;
    }
    // Both flags are cleared before the scan, so a repeated call does not keep an adapter that has
    // gone. The Windows version, by contrast, keeps its former value when it cannot be read.
    adapters.nvidiaAdapter = 0;
    adapters.amdAtiAdapter = 0;
    int count = 0;
    ForEachDisplayDevice([&](const DISPLAY_DEVICEA& device) {
        CString name;
        name.Format(kAdapterNameFormat, WideText(device.DeviceString).GetString());
        // Upper case makes the searches below independent of how the driver spells its name. The
        // stored slot text is therefore upper case too, prefix included.
        name.MakeUpper();
        // Slot n names the device seen after n counted adapters: a device
        // that is not counted is overwritten by the next one.
        if (count < kAdapterNameSlotCount)
            AdapterNameSlots[count] = name;
        if (name.Find(L"NVIDIA") >= 0) {
            // Counting before storing makes version entries start at 1 while name slots start at
            // 0: an NVIDIA adapter found first has its name in slot 0 and its version in entry 1.
            // An AMD adapter found next takes name slot 1 and raises the count to 2 without
            // storing a version. Reaching kDriverVersionSlots ends the scan before that entry is
            // written.
            if (++count >= kDriverVersionSlots)
                return false;
            adapters.nvidiaAdapter = 1;
            app->m_driverVersions[count] = kNoDriverVersion;
            ReadDriverVersion(device.DeviceKey, &app->m_driverVersions[count]);
        } else if (name.Find(L"ATI") >= 0 || name.Find(L"AMD") >= 0) {
            ++count;
            adapters.amdAtiAdapter = 1;
        }
        return true;
    });
    // A function is registered rather than a key, so the primary display is looked up afresh
    // whenever the function is called. It captures nothing and so has no lifetime to respect; it
    // yields empty text if no primary device with a full identifier is found.
    SetPrimaryDisplayKeySource([] {
        CString vendorId;
        CString deviceId;
        CString registryKey;
        return GetPrimaryDisplayIds(&vendorId, &deviceId, &registryKey) ? registryKey : CString();
    });
}

// Returns true only when both ids were cut out, which takes an identifier of at least 17 + 4 = 21
// characters. With a shorter one the registry key is already filled in although the result is
// false, so callers must test the result before using any output.
bool GetPrimaryDisplayIds(CString* vendorId, CString* deviceId, CString* registryKey)
{
    bool found = false;
    ForEachDisplayDevice([&](const DISPLAY_DEVICEA& device) {
        if (!(device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE))
            return true;
        *registryKey = WideText(device.DeviceKey);
        const CString id = WideText(device.DeviceID);
        if (id.GetLength() >= kDeviceIdOffset + kPciIdLength) {
            *vendorId = id.Mid(kVendorIdOffset, kPciIdLength);
            *deviceId = id.Mid(kDeviceIdOffset, kPciIdLength);
            found = true;
        }
        return false;
    });
    return found;
}

// Reads the version resource of the module's own file. An unknown path, a file without version
// data or a failed query gives empty text.
CString GetProgramVersionText(HMODULE module)
{
    const std::wstring path = AfxGetModuleFilePath(module);
    if (path.empty())
        return CString();
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return CString();
    std::vector<BYTE> data(size);
    // VerQueryValue points this into the data buffer instead of copying, so the buffer must live
    // until the text is formatted.
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, data.data()) ||
        !::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info)
        return CString();
    CString text;
    text.Format(L"%d.%d.%d.%d", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
    return text;
}

void CQUADRELLEDlg::AllocateGridTables()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    // The built parameters are taken from the current ones before the planes are deferred, so this
    // assignment has to stay first.
    app->m_builtGridParams = app->m_gridParams;
    // Every channel's planes start regular; each is made when first used.
    app->DeferGridPlanes(app->m_gridParams, true);
    const CSize grid = app->GetGridSize();
    app->m_pRegularGrid = new CDoublePointArray(grid.cx, grid.cy);
    // The table is indexed column first: i runs over the grid's width and j over its height,
    // matching the order of the constructor's arguments.
    for (int i = 0; i < grid.cx; ++i)
        for (int j = 0; j < grid.cy; ++j)
            app->m_pRegularGrid->GetPoint(i, j) = app->GridPointToPixel(i, j);
    m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve)->TakeReplacedPlanes();
}

// Puts the shared device state back to what holds with no device read: the built-in timing table
// and no boards. Count, names and records come from one table and must be replaced together, since
// the count describes both lists. With the board lists empty, CResetDeviceDlg::RefreshBoards shows
// no input boxes and no output rows.
void CQUADRELLEDlg::ResetDeviceState()
{
    DeviceState& state = GetQuadrelleApp()->m_deviceState;
    const BuiltInTimingTable table = GetBuiltInTimingTable(BuiltInTimingList::Names115);
    state.timingTableCount = table.count;
    state.timingNames = table.names;
    state.timingTable = table.records;
    state.inputCount = 0;
    state.outputCount = 0;
    std::fill(std::begin(state.inputPresent), std::end(state.inputPresent), 0);
    std::fill(std::begin(state.outputPresent), std::end(state.outputPresent), 0);
    state.boardListA.clear();
    state.boardListB.clear();
}

// Reads the status and tells the operator about a bad one. Every path returns true, so the message
// box is the only sign of a fault; a reply that is not exactly one value is passed over silently.
bool CQUADRELLEDlg::CheckDeviceStatus()
{
    const std::vector<int> values = CCommandHandleToUI::GetInstance().GetDeviceStatus();
    if (values.size() != 1)
        return true;
    const auto status = static_cast<uint16_t>(values[0]);
    if (status == kStatusHealthy)
        return true;
    // The two whole-word cases must be tested before the word is split, because the bytes of 0 and
    // 0xFFFF have no text of their own in BoardStatusText.
    if (status == kStatusSystemBoardFailed) {
        AfxMessageBox(kStringSystemBoardFailed);
    } else if (status == kStatusAbnormal) {
        AfxMessageBox(kStringAbnormal);
    } else {
        // The low byte describes the input board and the high byte the output board. Status 0x0402
        // gives 2 and 4: input board missing, output board failed to initialise.
        const CString text = CString(MAKEINTRESOURCE(kStringBoardErrors)) +
                             BoardStatusText(status & 0xFF, kStringInputMissing, kStringInputInitFailed) + L" " +
                             BoardStatusText(status >> 8, kStringOutputMissing, kStringOutputInitFailed);
        AfxMessageBox(text);
    }
    return true;
}
