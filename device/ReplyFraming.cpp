/*
 * Decides from a request how its reply will end, and gathers received bytes until that end. For
 * the two framed forms, Feed hands over one byte at a time to the ASCII or binary rule, which
 * stores it and returns the next state. Complete and Overflow are final, so each exchange needs a
 * new assembler.
 */
#include "device/ReplyFraming.h"

namespace {

constexpr unsigned char kFrameStart = '<';
constexpr unsigned char kFrameEnd = '>';
constexpr unsigned char kBinaryMarker = 0xC3;
constexpr int kBinaryOverhead = 11;
constexpr int kBinaryHeaderSize = 9;

} // namespace

ReplyFraming FramingOfRequest(const char* request, int length)
{
    if (length < 1 || static_cast<unsigned char>(request[0]) != kFrameStart)
        return ReplyFraming::Other;
    if (length >= 2 && static_cast<unsigned char>(request[1]) == kBinaryMarker)
        return ReplyFraming::Binary;
    return ReplyFraming::Ascii;
}

int AnnouncedBinaryFrameSize(const unsigned char* frame)
{
    // For example, frame[7] = 0x10 and frame[8] = 0x88 give 16 + 8 * 256 + 11 = 2075 bytes.
    return frame[7] + (frame[8] & 0x0F) * 256 + kBinaryOverhead;
}

ReplyAssembler::ReplyAssembler(ReplyFraming framing, unsigned char* reply, int capacity)
    : m_framing(framing), m_reply(reply), m_capacity(capacity)
{
}

ReplyAssembler::State ReplyAssembler::Feed(const unsigned char* bytes, int count)
{
    if (m_state != State::Incomplete)
        return m_state;
    if (m_framing == ReplyFraming::Other) {
        // Requests of no known form are never sent by the program; take what
        // the first read of at least two bytes brings.
        if (count < 2)
            return m_state;
        for (int i = 0; i < count && m_count < m_capacity; ++i)
            m_reply[m_count++] = bytes[i];
        m_state = State::Complete;
        return m_state;
    }
    for (int i = 0; i < count && m_state == State::Incomplete; ++i)
        m_state = m_framing == ReplyFraming::Ascii ? FeedAscii(bytes[i]) : FeedBinary(bytes[i]);
    return m_state;
}

ReplyAssembler::State ReplyAssembler::FeedAscii(unsigned char byte)
{
    // Bytes ahead of the first '<' are skipped without taking room in the buffer.
    if (m_count == 0 && byte != kFrameStart)
        return State::Incomplete;
    if (m_count == m_capacity)
        return State::Overflow;
    m_reply[m_count++] = byte;
    return byte == kFrameEnd ? State::Complete : State::Incomplete;
}

ReplyAssembler::State ReplyAssembler::FeedBinary(unsigned char byte)
{
    if (m_count == m_capacity)
        return State::Overflow;
    m_reply[m_count++] = byte;
    // Slides along by one byte until the start pair is found: after 'A', '<' the '<' moves to the
    // front, and a following 0xC3 completes the pair.
    if (m_count == 2 && !(m_reply[0] == kFrameStart && m_reply[1] == kBinaryMarker)) {
        m_reply[0] = m_reply[1];
        m_count = 1;
        return State::Incomplete;
    }
    if (m_count < kBinaryHeaderSize)
        return State::Incomplete;
    const int announced = AnnouncedBinaryFrameSize(m_reply);
    if (announced > m_capacity)
        return State::Overflow;
    // A '>' inside the payload does not end the frame; only one at the announced last position
    // does.
    if (m_count >= kBinaryOverhead && byte == kFrameEnd && m_count == announced)
        return State::Complete;
    return State::Incomplete;
}
