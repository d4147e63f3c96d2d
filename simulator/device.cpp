/*
 * Takes each received frame through recording, fault selection, answering and delivery. Receive
 * does this under one mutex, which also guards the profile, the armed faults, the records and the
 * byte counts, so other threads see a frame either not at all or fully handled. Faults act in two
 * stages: some change the reply while it is built, others decide whether and in what pieces it is
 * sent. The waiting methods share one condition variable, signalled when a frame is recorded or
 * bytes are counted.
 */
#include "device.h"

#include "ascii_commands.h"
#include "ascii_request.h"
#include "binary_commands.h"

#include <algorithm>

namespace procsim {

namespace {

template <typename T>
void Keep(std::deque<T>& record, T entry)
{
    record.push_back(std::move(entry));
    while (record.size() > kMaxRecorded)
        record.pop_front();
}

bool Has(const std::vector<Fault>& faults, FaultKind kind)
{
    return std::any_of(faults.begin(), faults.end(), [kind](const Fault& f) { return f.kind == kind; });
}

// Splits into nearly equal pieces by sharing out what remains: 10 bytes in 3 segments give 3, 3
// and 4. The count is held between 1 and the number of bytes, so no piece is empty unless the
// input is.
std::vector<std::string> Cut(const std::string& bytes, int segments)
{
    const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(segments, 1)), 1,
                                                      std::max<std::size_t>(bytes.size(), 1));
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = (bytes.size() - at) / (count - i);
        pieces.push_back(bytes.substr(at, size));
        at += size;
    }
    return pieces;
}

} // namespace

Device::Device(DeviceProfile profile) : profile_(std::move(profile)) {}

// Returns copies of the faults that hit this frame and uses up their counters; the caller must
// hold the mutex. With passed 1 and frames 2, the first matching frame goes through, the next two
// are hit, and the fault is then removed. A negative frames count is not lowered, so such a fault
// stays until ClearFaults.
std::vector<Fault> Device::TakeFaults(bool ascii, std::string_view code, int binaryCode)
{
    std::vector<Fault> taken;
    for (Fault& fault : faults_) {
        if (ascii ? !fault.AppliesToAscii(code) : !fault.AppliesToBinary(binaryCode))
            continue;
        if (fault.passed > 0) {
            --fault.passed;
            continue;
        }
        taken.push_back(fault);
        if (fault.frames > 0)
            --fault.frames;
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate its
    // iterators.
    faults_.erase(std::remove_if(faults_.begin(), faults_.end(), [](const Fault& f) { return f.frames == 0; }), faults_.end());
    return taken;
}

Delivery Device::Receive(Transport transport, const ReceivedFrame& frame, const std::string& peer)
{
    std::lock_guard lock(mutex_);
    Keep(frames_, RecordedFrame{transport, frame.kind, frame.bytes, peer, std::chrono::steady_clock::now()});
    // Waiters need the mutex to go on, so they wake into a state where this frame has been
    // answered as well.
    recorded_.notify_all();

    std::string reply;
    std::vector<Fault> faults;
    switch (frame.kind) {
    // Stray bytes are recorded but get no answer and use up no fault.
    case FrameKind::Stray:
        return {};
    case FrameKind::Oversized:
        // The second byte tells the two formats apart. Faults are not taken for oversized frames,
        // so armed ones wait for the next regular frame.
        if (frame.bytes.size() > 1 && static_cast<unsigned char>(frame.bytes[1]) == kBinaryMarker)
            reply = RoutingReply(AnswerBinaryRequest(profile_, frame.bytes), false, false);
        else
            reply = MalformedRequestReply();
        break;
    case FrameKind::Ascii: {
        const std::optional<AsciiRequest> request = ParseAsciiRequest(frame.bytes);
        // Faults are taken even when the request cannot be read, with an empty code. The reply
        // then stays the malformed one, but closing, silence, stray bytes and splitting still
        // apply.
        faults = TakeFaults(true, request ? request->code : std::string(), -1);
        if (!request) {
            reply = MalformedRequestReply();
            break;
        }
        const std::string prefix = ReplyPrefix(profile_, *request);
        auto replaced = std::find_if(faults.begin(), faults.end(), [](const Fault& f) {
            return f.kind == FaultKind::ErrorReply || f.kind == FaultKind::NotSupportedReply;
        });
        const auto other = std::find_if(faults.begin(), faults.end(),
                                        [](const Fault& f) { return f.kind == FaultKind::OtherReply; });
        // An error or not-supported fault wins over another reply. In either case the request is
        // not executed, so it leaves the profile as it was.
        if (replaced != faults.end())
            reply = CodeReply(prefix, replaced->kind == FaultKind::ErrorReply ? "RTER" : "RTNS", replaced->code);
        else if (other != faults.end())
            reply = other->bytes;
        else
            reply = AnswerAsciiRequest(profile_, *request);
        break;
    }
    case FrameKind::Binary: {
        faults = TakeFaults(false, {}, InnerCodeOf(frame.bytes));
        // The request is carried out before the faults are looked at: a refusal here alters the
        // reply, not what the request did to the profile.
        BinaryExchange exchange = AnswerBinaryRequest(profile_, frame.bytes);
        bool badInner = false, badOuter = false;
        for (const Fault& f : faults) {
            // An outer refusal drops the inner reply, so an inner refusal after it finds nothing
            // to replace.
            if (f.kind == FaultKind::Refuse && f.level == FrameLevel::Outer)
                exchange.innerReply.reset();
            else if (f.kind == FaultKind::Refuse && exchange.innerReply)
                exchange.innerReply = StatusFrame(exchange.innerReply->code, exchange.innerReply->address, kStatusRefused);
            else if (f.kind == FaultKind::BadCheckByte)
                (f.level == FrameLevel::Outer ? badOuter : badInner) = true;
        }
        // Without an inner reply there is no inner check byte to spoil.
        reply = RoutingReply(exchange, badInner && exchange.innerReply.has_value(), badOuter);
        break;
    }
    }

    Delivery delivery;
    // Closing is tested before silence and wins when both are armed; neither sends any bytes.
    if (Has(faults, FaultKind::CloseConnection)) {
        delivery.close = true;
        return delivery;
    }
    if (Has(faults, FaultKind::Silence))
        return delivery;
    // Each fault inserts at the front, so with several the bytes of the last armed come first.
    for (const Fault& f : faults)
        if (f.kind == FaultKind::StrayBytes)
            reply.insert(0, f.bytes);
    delivery.pieces = {reply};
    // Splitting comes last so that the pieces include the stray bytes. Each split fault cuts the
    // whole reply anew, so the last one decides.
    for (const Fault& f : faults) {
        if (f.kind == FaultKind::SplitReply) {
            delivery.pieces = Cut(reply, f.segments);
            delivery.gap = std::chrono::milliseconds(std::max(f.gapMs, 0));
        }
    }
    return delivery;
}

void Device::RecordDatagram(const std::string& bytes, const std::string& peer)
{
    std::lock_guard lock(mutex_);
    Keep(datagrams_, RecordedDatagram{bytes, peer});
}

std::string Device::Greeting() const
{
    std::lock_guard lock(mutex_);
    return profile_.identity.greeting;
}

DeviceProfile Device::Profile() const
{
    std::lock_guard lock(mutex_);
    return profile_;
}

// The callback runs with the mutex held and must not call back into this Device, which would lock
// it a second time.
void Device::EditProfile(const std::function<void(DeviceProfile&)>& edit)
{
    std::lock_guard lock(mutex_);
    edit(profile_);
}

void Device::ArmFault(const Fault& fault)
{
    std::lock_guard lock(mutex_);
    // TakeFaults checks the count only after handing a fault out, so one with a count of 0 must
    // not get into the list.
    if (fault.frames != 0)
        faults_.push_back(fault);
}

void Device::ClearFaults()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::size_t Device::ArmedFaultCount() const
{
    std::lock_guard lock(mutex_);
    return faults_.size();
}

std::vector<RecordedFrame> Device::Frames() const
{
    std::lock_guard lock(mutex_);
    return {frames_.begin(), frames_.end()};
}

std::vector<RecordedDatagram> Device::Datagrams() const
{
    std::lock_guard lock(mutex_);
    return {datagrams_.begin(), datagrams_.end()};
}

// The byte counts are kept: WaitForFrames counts from the last clear, WaitForReceivedBytes from
// construction.
void Device::ClearRecord()
{
    std::lock_guard lock(mutex_);
    frames_.clear();
    datagrams_.clear();
}

// The record is capped, so a count above kMaxRecorded can only time out and return false.
bool Device::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return recorded_.wait_for(lock, timeout, [&] { return frames_.size() >= count; });
}

void Device::NoteReceived(Transport transport, std::size_t count)
{
    std::lock_guard lock(mutex_);
    receivedBytes_[static_cast<std::size_t>(transport)] += count;
    // Wakes all waiters because they wait for different counts; each checks its own condition
    // again.
    recorded_.notify_all();
}

std::size_t Device::ReceivedBytes(Transport transport) const
{
    std::lock_guard lock(mutex_);
    return receivedBytes_[static_cast<std::size_t>(transport)];
}

bool Device::WaitForReceivedBytes(Transport transport, std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return recorded_.wait_for(lock, timeout, [&] { return receivedBytes_[static_cast<std::size_t>(transport)] >= count; });
}

} // namespace procsim
