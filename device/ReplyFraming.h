#pragma once
// How every transport finds the end of a reply: the request's first two bytes
// choose the framing, and the received bytes are collected into the caller's
// reply buffer until the reply is whole. The collection is bounded by the
// buffer: a reply that would not fit ends the exchange instead of running
// past it.

#include <cstddef>

// Size of the reply buffer an ASCII exchange hands to its transport.
constexpr int kReplyBufferSize = 2048;
// A binary exchange's reply buffer: the largest payload inside both frame
// envelopes (a 2,048-byte flash block comes back as 2,070 bytes).
constexpr int kBinaryReplyBufferSize = 2100 + 2 * 11;

enum class ReplyFraming {
    Ascii,   // request "<" and any byte but 0xC3: reply from "<" to the first ">"
    Binary,  // request "<", 0xC3: one binary frame, its length field decides
    Other,   // anything else: the first read of two or more bytes
};

ReplyFraming FramingOfRequest(const char* request, int length);

class ReplyAssembler {
public:
    enum class State {
        Incomplete,
        Complete,
        Overflow,  // the reply cannot fit the buffer
    };

    // reply: the caller's buffer of `capacity` bytes; the count carries over
    // from one Feed to the next.
    ReplyAssembler(ReplyFraming framing, unsigned char* reply, int capacity);

    // Passes the bytes of one read through the framing. Bytes after the end
    // of a complete reply are ignored.
    State Feed(const unsigned char* bytes, int count);

    // Bytes stored in the reply buffer.
    int Count() const { return m_count; }
    State GetState() const { return m_state; }

private:
    State FeedAscii(unsigned char byte);
    State FeedBinary(unsigned char byte);

    ReplyFraming m_framing;
    unsigned char* m_reply;
    int m_capacity;
    int m_count = 0;
    State m_state = State::Incomplete;
};

// The length of a binary frame as its header announces it: the low byte and
// the low 12 bits of the length field plus the 11 bytes around the payload
// (so the status length 0x8001 counts as one byte). `frame` holds at least 9
// bytes.
int AnnouncedBinaryFrameSize(const unsigned char* frame);
