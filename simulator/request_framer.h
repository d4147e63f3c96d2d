// Cuts the byte stream of one link into request frames. Bytes before a "<"
// come out as stray runs; a frame that grows past its bound comes out as an
// oversized frame, so a hostile stream never makes the buffer grow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace procsim {

enum class FrameKind {
    Ascii,      // "<" up to and including the first ">"
    Binary,     // "<", 0xC3 and as many bytes as the length field announces
    Stray,      // bytes outside any frame
    Oversized,  // the start of a frame that exceeded its bound; dropped
};

struct ReceivedFrame {
    FrameKind kind = FrameKind::Stray;
    std::string bytes;
};

// Longest ASCII request kept; requests of the program stay below 2,048.
constexpr std::size_t kMaxAsciiFrame = 4096;

class RequestFramer {
public:
    std::vector<ReceivedFrame> Feed(std::string_view bytes);
    bool Idle() const { return pending_.empty(); }

private:
    std::string pending_;
};

} // namespace procsim
