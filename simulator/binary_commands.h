// The simulated processor's binary frames: a routing frame (code 0xFE) whose
// address names an output board carries one inner frame; the answer is a
// routing frame carrying the inner reply.
#pragma once

#include "binary_frame.h"
#include "device_profile.h"

#include <optional>
#include <string_view>

namespace procsim {

// Flash area of a multi-point grid; reads of the header use this address.
constexpr std::uint32_t kFlashHeaderAddress = 0xF000;
constexpr std::size_t kMaxFlashBytes = 1u << 20;
constexpr std::size_t kMaxFlashRead = 2048;

struct BinaryExchange {
    std::uint32_t outerAddress = 0;
    int innerCode = -1;                   // the inner request's code, -1 when unreadable
    std::optional<BinaryFrame> innerReply; // nothing: refused at the routing level
};

// Answers one binary request frame (routing frame and inner frame).
BinaryExchange AnswerBinaryRequest(DeviceProfile& profile, std::string_view frame);

// The inner code of a routing frame's payload without answering it; -1 when
// the bytes do not hold one.
int InnerCodeOf(std::string_view frame);

// The routing reply's bytes; the flags spoil one check byte on purpose.
std::string RoutingReply(const BinaryExchange& exchange, bool badInnerCheck, bool badOuterCheck);

} // namespace procsim
