#pragma once
// String-table numbers of the device link's messages.

#include <windows.h>

// "The command reception timed out, click OK to reconnect"
constexpr UINT kStringReconnectQuestion = 257;
// "Error! Failed to communicate with Kestrova device"
constexpr UINT kStringCommunicationError = 331;
// "Device not connected!"
constexpr UINT kStringDeviceNotConnected = 346;
