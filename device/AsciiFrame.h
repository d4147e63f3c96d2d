#pragma once
// ASCII command frames: "<", an optional board address and ",", the
// four-letter code, "," and a decimal value for each value, ">".

#include <span>
#include <string>

// Board number of the system board: its frames carry no address.
constexpr int kSystemBoard = 255;

// Address types of the addressed sender.
enum AddressType {
    kAddressInputBoard = 2,   // "X"
    kAddressOutputBoard = 3,  // "Y"
    kAddressByNumber = 8,     // "B"
};

// "<" and the address of the main sender: none for the system board, the
// alone board's number minus 320 with "W", else X (xyFlag 1) or Y, or P / Q
// instead when blockFlag is set.
std::string DeviceFrameStart(int board, unsigned char xyFlag, unsigned char blockFlag);

// "<" and the address of the addressed sender: none for the system board,
// else the board (minus 320 above 320) with the letter of the address type.
// An unknown address type sends no address.
std::string AddressedFrameStart(int board, int addressType);

// Appends the code, "," and each of the first `count` values, and ">".
// With clearSlots each value slot is set to 0 once written. A count beyond
// the slots sends only the slots there are.
void AppendCodeAndValues(std::string& frame, const char* code, std::span<int> values, unsigned count,
                         bool clearSlots);
