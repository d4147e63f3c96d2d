#pragma once
// Holds the application's lock B (device I/O) from construction until
// Release or the end of the scope, so that every path of a sender lets go.

#include "core/QUADRELLEApp.h"

class DeviceLockHold {
public:
    explicit DeviceLockHold(CQUADRELLEApp& app) : m_app(&app) { app.LockDevice(); }
    ~DeviceLockHold() { Release(); }
    DeviceLockHold(const DeviceLockHold&) = delete;
    DeviceLockHold& operator=(const DeviceLockHold&) = delete;

    void Release()
    {
        if (m_app)
            m_app->UnlockDevice();
        m_app = nullptr;
    }

private:
    CQUADRELLEApp* m_app;
};
