#pragma once
// The word every device exchange returns. Bit 0x10000 marks a failure;
// anything below it is a success of the kind the sender documents.

#include <cstdint>

// A failed network send, or an error or string reply with nothing before ">".
constexpr int CMD_ERROR = 0x10000;
// "RTER" or "RTNS" with a code, or the binary status 0xF4.
constexpr int CMD_REFUSED = 0x10001;
// No complete reply within the transport's attempts.
constexpr int CMD_TIMEOUT = 0x10004;
// A binary reply that is too short, too long or fails its check byte.
constexpr int CMD_BAD_FRAME = 0x10005;
// No connection kind, transport closed, USB HID write failed, or a text
// command on a USB HID connection.
constexpr int CMD_NOT_CONNECTED = 0x10009;
// A binary exchange with no valid connection kind.
constexpr int CMD_NO_TRANSPORT = 0x100FF;
// ORed with the text length of a "STRG:" reply.
constexpr int CMD_STRING_REPLY = 0x8000;

constexpr bool IsCommandFailure(int result)
{
    return (result & CMD_ERROR) != 0;
}
