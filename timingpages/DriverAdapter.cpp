/*
 * Gathers what installing a driver timing needs to know of the graphics adapter, taking the
 * display key from a lookup that has to be installed beforehand.
 */
#include "timingpages/DriverAdapter.h"

#include "core/QUADRELLEApp.h"

namespace {

PrimaryDisplayKeySource& KeySource()
{
    // Built on first use, so the order in which files initialise does not matter.
    static PrimaryDisplayKeySource source;
    return source;
}

} // namespace

void SetPrimaryDisplayKeySource(PrimaryDisplayKeySource source)
{
    KeySource() = std::move(source);
}

DriverAdapterState CurrentDriverAdapter()
{
    const CQUADRELLEApp* app = GetQuadrelleApp();
    const AdapterInfo& info = app->m_deviceState.adapterInfo;
    DriverAdapterState adapter;
    adapter.windowsMajorVersion = info.windowsMajorVersion;
    adapter.nvidiaAdapter = info.nvidiaAdapter != 0;
    // The enumeration counts NVIDIA adapters from slot 1.
    for (const CString& version : app->m_driverVersions) {
        if (!version.IsEmpty()) {
            adapter.driverVersion = version;
            break;
        }
    }
    // Calling an empty std::function throws, so without a lookup the key keeps its default.
    if (KeySource())
        adapter.primaryDeviceKey = KeySource()();
    return adapter;
}
