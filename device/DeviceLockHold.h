#pragma once
// Holds a link's lock B (device I/O) from construction until Release or the
// end of the scope, so that every path of a sender lets go.

#include "device/DeviceLink.h"

class DeviceLockHold {
public:
    explicit DeviceLockHold(CDeviceLink& link) : m_link(&link) { link.LockDevice(); }
    ~DeviceLockHold() { Release(); }
    DeviceLockHold(const DeviceLockHold&) = delete;
    DeviceLockHold& operator=(const DeviceLockHold&) = delete;

    void Release()
    {
        if (m_link)
            m_link->UnlockDevice();
        m_link = nullptr;
    }

private:
    CDeviceLink* m_link;
};
