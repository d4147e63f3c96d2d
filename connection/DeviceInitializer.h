#pragma once
// What the connection dialog asks of the correction window (the application's
// main window) once a transport is open: read the connected processor. Without
// such a main window the dialog only connects.

class IDeviceInitializer {
public:
    virtual void InitializeDevice() = 0;

protected:
    ~IDeviceInitializer() = default;
};
