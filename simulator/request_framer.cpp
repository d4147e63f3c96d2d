/*
 * Rebuilds request frames from a byte stream that may be cut at any point. Feed appends the new
 * bytes, takes complete frames off the front in arrival order and keeps an unfinished tail for the
 * next call. Each link therefore needs its own framer.
 */
#include "request_framer.h"

#include "binary_frame.h"

namespace procsim {

std::vector<ReceivedFrame> RequestFramer::Feed(std::string_view bytes)
{
    pending_.append(bytes);
    std::vector<ReceivedFrame> frames;
    auto take = [&](FrameKind kind, std::size_t count) {
        frames.push_back({kind, pending_.substr(0, count)});
        pending_.erase(0, count);
    };
    while (!pending_.empty()) {
        if (static_cast<unsigned char>(pending_[0]) != kFrameStart) {
            const std::size_t start = pending_.find(static_cast<char>(kFrameStart));
            take(FrameKind::Stray, start == std::string::npos ? pending_.size() : start);
            continue;
        }
        if (pending_.size() < 2)
            break;
        if (static_cast<unsigned char>(pending_[1]) == kBinaryMarker) {
            constexpr std::size_t kHeader = 9;
            if (pending_.size() < kHeader)
                break;
            // The length is little-endian: bytes 0x10 and 0x02 give 0x0210, or 528.
            const auto length = static_cast<std::uint16_t>(static_cast<unsigned char>(pending_[7]) |
                                                           static_cast<unsigned char>(pending_[8]) << 8);
            const std::size_t payload = PayloadSize(length);
            // Decided from the header alone, before any payload is awaited. Only the nine header
            // bytes are taken; what follows is scanned afresh.
            if (payload > kMaxRoutingPayload) {
                take(FrameKind::Oversized, kHeader);
                continue;
            }
            if (pending_.size() < payload + kFrameOverhead)
                break;
            take(FrameKind::Binary, payload + kFrameOverhead);
            continue;
        }
        const std::size_t end = pending_.find(static_cast<char>(kFrameEnd));
        if (end != std::string::npos) {
            take(FrameKind::Ascii, end + 1);
            continue;
        }
        // No end mark yet: up to the bound the bytes wait for more, beyond it the whole buffer is
        // given up.
        if (pending_.size() > kMaxAsciiFrame)
            take(FrameKind::Oversized, pending_.size());
        break;
    }
    return frames;
}

} // namespace procsim
