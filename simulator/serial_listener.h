// Serial side of the simulated processor: serves one COM port (115200 8N1 by
// default) with overlapped reads and writes.
#pragma once

#include "device.h"

// Winsock first: the simulator mixes both headers.
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace procsim {

class SerialListener {
public:
    explicit SerialListener(Device& device) : device_(device) {}
    ~SerialListener() { Stop(); }
    SerialListener(const SerialListener&) = delete;
    SerialListener& operator=(const SerialListener&) = delete;

    // `port` is a name such as "COM42".
    bool Start(const std::string& port, unsigned baudRate, std::string* error);
    void Stop();

private:
    void Loop();
    bool Write(const std::string& bytes);

    Device& device_;
    std::string name_;
    HANDLE port_ = INVALID_HANDLE_VALUE;
    HANDLE stop_ = nullptr;
    HANDLE readDone_ = nullptr;
    HANDLE writeDone_ = nullptr;
    std::thread thread_;
};

} // namespace procsim
