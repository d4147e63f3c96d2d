/*
 * Searches the present HID interfaces for one whose vendor, product and version all match. For
 * each interface it reads the device path through SetupAPI, then opens that path to query the
 * attributes, and it stops at the first match. HidDevicePath is the working variable of the walk,
 * so it can change even when nothing is found; the caller's path is written only on success.
 */
#include "device/HidEnumeration.h"

#include <setupapi.h>

#include <memory>
#include <new>

extern "C" {
#include <hidsdi.h>
}

constinit CString HidDevicePath;

namespace {

// The interface's device path; false when its detail cannot be read.
bool ReadInterfacePath(HDEVINFO interfaces, SP_DEVICE_INTERFACE_DATA& entry, CString* path, bool* outOfMemory)
{
    // The first call passes no buffer and is expected to fail; it serves only to deliver the size
    // of the variable-length record.
    DWORD required = 0;
    ::SetupDiGetDeviceInterfaceDetailW(interfaces, &entry, nullptr, 0, &required, nullptr);
    if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
        return false;
    std::unique_ptr<BYTE[]> storage(new (std::nothrow) BYTE[required]);
    // Running out of memory ends the whole walk through this flag, while the other failures here
    // skip just the one interface.
    if (!storage) {
        *outOfMemory = true;
        return false;
    }
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.get());
    // The record's own size, not the buffer's (8 in a 64-bit process).
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!::SetupDiGetDeviceInterfaceDetailW(interfaces, &entry, detail, required, nullptr, nullptr))
        return false;
    *path = detail->DevicePath;
    return true;
}

bool AttributesMatch(const CString& path, USHORT vendor, USHORT product, USHORT version)
{
    // Opened for attribute queries only, so a device another program uses
    // can still be examined.
    const HANDLE query =
        ::CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (query == INVALID_HANDLE_VALUE)
        return false;
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof(attributes);
    const bool read = ::HidD_GetAttributes(query, &attributes);
    ::CloseHandle(query);
    return read && attributes.VendorID == vendor && attributes.VersionNumber == version
           && attributes.ProductID == product;
}

} // namespace

bool FindHidDevice(USHORT vendor, USHORT product, USHORT version, CString* path)
{
    GUID hidClass{};
    ::HidD_GetHidGuid(&hidClass);
    const HDEVINFO interfaces =
        ::SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (interfaces == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    bool outOfMemory = false;
    SP_DEVICE_INTERFACE_DATA entry{};
    // SetupAPI checks cbSize before filling the structure, so the enumeration would fail at once
    // without it.
    entry.cbSize = sizeof(entry);
    for (DWORD index = 0; !found && !outOfMemory
                          && ::SetupDiEnumDeviceInterfaces(interfaces, nullptr, &hidClass, index, &entry);
         ++index) {
        if (!ReadInterfacePath(interfaces, entry, &HidDevicePath, &outOfMemory))
            continue;
        found = AttributesMatch(HidDevicePath, vendor, product, version);
    }
    ::SetupDiDestroyDeviceInfoList(interfaces);
    if (found)
        *path = HidDevicePath;
    return found;
}
