#pragma once
// The headless browser process: started from its Unix path with a private
// profile folder and a DevTools endpoint on loopback. A small Unix shell
// holds a loopback connection to this process; when it closes (Stop, or this
// process ending in any way) the shell ends the browser's whole process group
// and removes the profile folder. (A Unix program started from Wine gets no
// Windows pipe as its input, so a socket ties the two.)

#include <cstdint>
#include <string>

class CBrowserProcess {
public:
    ~CBrowserProcess() { Stop(); }

    // Starts the browser and waits up to `timeoutMs` for its endpoint.
    bool Start(const std::string& browserPath, int timeoutMs);
    // Ends the browser process and its children (without waiting).
    void Stop();

    unsigned short Port() const { return m_port; }
    // Path of the browser-wide DevTools WebSocket.
    const std::string& EndpointPath() const { return m_endpointPath; }
    int ProcessId() const { return m_processId; }

private:
    bool ReadEndpoint();
    // Listens on loopback for the watcher; its port, or 0.
    unsigned short ListenForWatcher();
    bool AcceptWatcher(int timeoutMs);

    // Winsock sockets (SOCKET values); ~0 when closed.
    uintptr_t m_listener = ~uintptr_t {0};
    uintptr_t m_watcher = ~uintptr_t {0};
    std::wstring m_profileFolder;
    unsigned short m_port = 0;
    std::string m_endpointPath;
    int m_processId = 0;
};
