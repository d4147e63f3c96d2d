#pragma once
// What the device senders ask of the correction window (the application's
// main window) when a transport fails: drop the connection and offer the
// connection dialog again. The window implements this and the link finds it
// through the hook the application installs; without such a window the
// senders only return their failure.

class IConnectionWindow {
public:
    // Closes the open transport and sets the connection kind to none, inside
    // lock B (CDeviceLink::CloseTransport).
    virtual void Disconnect() = 0;
    virtual void ShowConnectionDialog() = 0;
    // Shows the connection dialog and connects with its settings, after a
    // Disconnect; a window that cannot only offers the dialog.
    virtual void Reconnect() { ShowConnectionDialog(); }

protected:
    ~IConnectionWindow() = default;
};
