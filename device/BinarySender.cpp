// The binary sender: the frame goes inside a routing frame addressed to one
// board; both levels of the reply are checked before anything reaches the
// caller's buffer. Binary exchanges are not logged.

#include <cstring>
#include <memory>

#include "device/DeviceLink.h"
#include "device/CommandManager.h"
#include "device/DeviceLockHold.h"
#include "device/ReplyFraming.h"
#include "device/ResultWords.h"

namespace {

// Room of the request: a routed frame's payload area.
constexpr int kRequestBufferSize = kMaxBinaryPayload;
// The largest data length whose routed request still fits that room.
constexpr int kMaxRoutedDataLength = kRequestBufferSize - 2 * kBinaryFrameOverhead;

// The tag tells the receiver how to read the number: board 3 gives 0x59000003, while with the
// alone-board threshold of 320 board 325 becomes 5 and gives 0x57000005.
uint32_t RoutingAddress(int board)
{
    const int normalized = CAbstractCommandManager::GetInstance().NormalizeBoardNumber(board);
    // Normalizing changes only numbers above the threshold, so a changed number is itself the sign
    // of an alone board.
    if (normalized != board)
        return static_cast<uint32_t>(normalized) | kRoutingAloneBoardTag;
    return static_cast<uint32_t>(board) | kRoutingBoardTag;
}

} // namespace

void CDeviceLink::SerializeBinaryFrame(BinaryFrame& frame, unsigned char* out, int* length)
{
    SerializeFrame(frame, out, length);
}

bool CDeviceLink::ParseBinaryFrame(BinaryFrame* frame, const unsigned char* bytes, int count)
{
    return ParseFrame(frame, bytes, count);
}

// The request length doubles as the reply capacity, so a reply longer than the request is
// rejected; a caller expecting more must pass its buffer size through the other overload.
int CDeviceLink::SendBinaryCommand(unsigned char code, unsigned int address, void* data, unsigned short length,
                                   int board)
{
    return SendBinaryCommand(code, address, data, length, board, length);
}

// `data` is both the source of the request and the destination of the reply. It is overwritten
// only after both reply frames have passed their checks; failures and a plain acknowledgement
// leave it as it was.
int CDeviceLink::SendBinaryCommand(unsigned char code, unsigned int address, void* data, unsigned short length,
                                   int board, size_t capacity)
{
    // At the limit of 2078 data bytes the inner frame takes 2089 and the routed frame 2100,
    // exactly the request buffer. Checking first keeps the copies below inside their buffers.
    if (length > kMaxRoutedDataLength)
        return CMD_BAD_FRAME;
    // Frames are large; keep them off the stack of the calling thread.
    auto inner = std::make_unique<BinaryFrame>();
    inner->code = code;
    inner->address = address;
    inner->length = length;
    std::memcpy(inner->payload, data, length);
    auto outer = std::make_unique<BinaryFrame>();
    outer->code = kRoutingFrameCode;
    outer->address = RoutingAddress(board);
    int innerSize = 0;
    SerializeBinaryFrame(*inner, outer->payload, &innerSize);
    outer->length = static_cast<uint16_t>(innerSize);
    auto request = std::make_unique<unsigned char[]>(kRequestBufferSize);
    int requestSize = 0;
    SerializeBinaryFrame(*outer, request.get(), &requestSize);

    if (const int failure = FailureWithoutExchange())
        return failure;
    auto reply = std::make_unique<unsigned char[]>(kBinaryReplyBufferSize);
    DeviceLockHold hold(*this);
    const int result = ExchangeOnConnection(reinterpret_cast<const char*>(request.get()), requestSize, reply.get(),
                                            kBinaryReplyBufferSize, CMD_NO_TRANSPORT);
    if (IsCommandFailure(result)) {
        // The lock is given up before the window is asked to disconnect, so the dialog is not run
        // under this hold.
        hold.Release();
        if (result != CMD_NO_TRANSPORT) {
            NoteTransportFailure(result);
            DisconnectAndOfferConnection();
        }
        return result;
    }

    // Both request frames are already serialized, so their records are reused for the reply.
    if (!ParseBinaryFrame(outer.get(), reply.get(), result))
        return CMD_BAD_FRAME;
    if (outer->IsStatus(kBinaryStatusRefused))
        return CMD_REFUSED;
    const int payloadSize = outer->PayloadSize();
    // Any other one-byte status also ends here, being shorter than an empty inner frame.
    if (payloadSize < kBinaryFrameOverhead)
        return CMD_BAD_FRAME;
    const int announced = AnnouncedBinaryFrameSize(outer->payload);
    // Bytes of the outer payload beyond the announced inner frame are ignored.
    if (announced > payloadSize || !ParseBinaryFrame(inner.get(), outer->payload, announced))
        return CMD_BAD_FRAME;
    if (inner->IsStatus(kBinaryStatusRefused))
        return CMD_REFUSED;
    if (inner->length == 1 && inner->payload[0] == kBinaryAcknowledge)
        return 0;
    const size_t replySize = static_cast<size_t>(announced - kBinaryFrameOverhead);
    if (replySize > capacity)
        return CMD_BAD_FRAME;
    std::memcpy(data, inner->payload, replySize);
    return inner->length;
}
