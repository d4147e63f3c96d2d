// The ASCII senders: compose the frame, run the exchange under lock B, log
// request and reply, classify the reply. Lock B is always released before a
// message box.

#include <cstring>
#include <string>

#include "device/DeviceLink.h"
#include "device/AsciiFrame.h"
#include "device/AsciiReply.h"
#include "device/DeviceLockHold.h"
#include "device/ReplyFraming.h"
#include "device/ResultWords.h"

namespace {

// Holds one reply and the word its exchange returned, which after the failure test serves as the
// byte count. Text() is a view into this object, so it is valid only while the object lives.
struct AsciiExchange {
    unsigned char reply[kReplyBufferSize] = {};
    int result = 0;

    std::string_view Text() const { return ReplyText(reply, result); }
};

} // namespace

// The values go out and the answer comes back through the same slots. A caller that repeats the
// command has to fill them again, even after a transport failure, because composing the frame
// clears those it sends.
int CDeviceLink::SendDeviceCommand(const char* code, std::span<int> values, unsigned count, int board,
                                   unsigned char xyFlag, unsigned char blockFlag)
{
    // Asked before the lock is taken, so this return has nothing to release and leaves the slots
    // unchanged.
    if (const int failure = FailureWithoutExchange())
        return failure;
    DeviceLockHold hold(*this);
    if (!IsConnectionOpen())
        return CMD_NOT_CONNECTED;
    std::string frame = DeviceFrameStart(board, xyFlag, blockFlag);
    AppendCodeAndValues(frame, code, values, count, true);

    AsciiExchange exchange;
    exchange.result = ExchangeOnConnection(frame.c_str(), static_cast<int>(frame.size()), exchange.reply,
                                           kReplyBufferSize, CMD_NOT_CONNECTED);
    if (IsCommandFailure(exchange.result)) {
        // Released by hand because the hold would otherwise last until the function returns,
        // through the question below.
        hold.Release();
        AskAfterTransportFailure(exchange.result, true);
        return exchange.result;
    }
    AppendCommandLog(frame.c_str());
    AppendCommandLog(std::string(exchange.Text()).c_str());
    return ClassifyAsciiReply(exchange.Text(), AsciiReplyRules{code, true}, values);
}

// Differs from SendDeviceCommand in the address and in keeping the slots: those the answer does
// not fill still hold what was sent. Nothing but the frame text is made before the checks, so an
// early return changes no slot.
int CDeviceLink::SendAddressedCommand(const char* code, std::span<int> values, unsigned count, int board,
                                      int addressType)
{
    std::string frame = AddressedFrameStart(board, addressType);
    AppendCodeAndValues(frame, code, values, count, false);

    if (const int failure = FailureWithoutExchange())
        return failure;
    DeviceLockHold hold(*this);
    if (!IsConnectionOpen())
        return CMD_NOT_CONNECTED;
    AsciiExchange exchange;
    exchange.result = ExchangeOnConnection(frame.c_str(), static_cast<int>(frame.size()), exchange.reply,
                                           kReplyBufferSize, CMD_NOT_CONNECTED);
    if (IsCommandFailure(exchange.result)) {
        hold.Release();
        AskAfterTransportFailure(exchange.result, false);
        return exchange.result;
    }
    AppendCommandLog(frame.c_str());
    AppendCommandLog(std::string(exchange.Text()).c_str());
    return ClassifyAsciiReply(exchange.Text(), AsciiReplyRules{code, true}, values);
}

// Takes the command without its brackets, for example "GMDS,14", and adds them itself.
int CDeviceLink::SendTextCommand(const char* text, std::span<int> values)
{
    if (const int failure = FailureWithoutExchange())
        return failure;
    DeviceLockHold hold(*this);
    // Only the serial and Ethernet kinds pass; another kind gives CMD_NOT_CONNECTED even while a
    // connection is open.
    if ((m_connectKind != kConnectSerial && m_connectKind != kConnectEthernet) || !IsConnectionOpen())
        return CMD_NOT_CONNECTED;
    const std::string frame = std::string("<") + text + ">";

    AsciiExchange exchange;
    exchange.result = ExchangeOnConnection(frame.c_str(), static_cast<int>(frame.size()), exchange.reply,
                                           kReplyBufferSize, CMD_NOT_CONNECTED);
    if (IsCommandFailure(exchange.result)) {
        hold.Release();
        // The failure is noted before the connection is dropped. This sender goes straight to
        // offering a new connection instead of using AskAfterTransportFailure.
        NoteTransportFailure(exchange.result);
        DisconnectAndOfferConnection();
        return exchange.result;
    }
    AppendCommandLog(frame.c_str());
    AppendCommandLog(std::string(exchange.Text()).c_str());
    // The whole command is the echoed text, yet values start five characters after its beginning.
    // When the reply repeats "GMDS,14", the 14 is itself the first value. "RTNS" is not tested for
    // here.
    return ClassifyAsciiReply(exchange.Text(), AsciiReplyRules{text, false}, values);
}

// Returns the received bytes unclassified. Each failure gives an empty vector, so the caller
// cannot tell the reasons apart. The frame must be zero-terminated despite the length, because the
// log is given only the pointer.
std::vector<char> CDeviceLink::SendFrameGetReply(const char* frame, size_t length)
{
    if (FailureWithoutExchange())
        return {};
    DeviceLockHold hold(*this);
    if (!IsConnectionOpen())
        return {};
    AsciiExchange exchange;
    exchange.result = ExchangeOnConnection(frame, static_cast<int>(length), exchange.reply, kReplyBufferSize,
                                           CMD_NOT_CONNECTED);
    if (IsCommandFailure(exchange.result)) {
        hold.Release();
        AskAfterTransportFailure(exchange.result, false);
        return {};
    }
    AppendCommandLog(frame);
    AppendCommandLog(std::string(exchange.Text()).c_str());
    // Copies the full byte count, including what follows a zero byte, whereas the logged text
    // stops at the first one.
    return std::vector<char>(exchange.reply, exchange.reply + exchange.result);
}

// The frame is sent as given, so it must already have its brackets and address. If no exchange
// succeeds, the caller's fields stay untouched.
int CDeviceLink::SendRawCommand(const char* frame, std::vector<CString>* fields)
{
    if (const int failure = FailureWithoutExchange())
        return failure;
    DeviceLockHold hold(*this);
    if (!IsConnectionOpen())
        return CMD_NOT_CONNECTED;
    AsciiExchange exchange;
    exchange.result = ExchangeOnConnection(frame, static_cast<int>(std::strlen(frame)), exchange.reply,
                                           kReplyBufferSize, CMD_NOT_CONNECTED);
    if (IsCommandFailure(exchange.result)) {
        hold.Release();
        AskAfterTransportFailure(exchange.result, false);
        return exchange.result;
    }
    AppendCommandLog(frame);
    AppendCommandLog(std::string(exchange.Text()).c_str());
    // A caller that does not look at the fields passes none.
    std::vector<CString> unread;
    // The classifier writes through the pointer without testing it, so a null one is replaced by
    // the local vector.
    return ClassifyRawReply(exchange.Text(), fields ? fields : &unread);
}
