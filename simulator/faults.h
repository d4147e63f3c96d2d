// Faults a test arms so that the simulated processor misbehaves on purpose.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace procsim {

enum class FaultKind {
    Silence,            // no reply at all
    ErrorReply,         // "RTER" with the fault's code instead of the answer (ASCII)
    NotSupportedReply,  // "RTNS" with the fault's code instead of the answer (ASCII)
    StrayBytes,         // the fault's bytes go out before the reply
    SplitReply,         // the reply goes out in several pieces with pauses between
    BadCheckByte,       // one check byte of the reply is wrong (binary)
    Refuse,             // status 0xF4 instead of the answer (binary)
    CloseConnection,    // the TCP connection is closed instead of replying
    OtherReply,         // the fault's bytes go out instead of the answer (ASCII)
};

enum class FrameLevel { Inner, Outer };

constexpr int kEveryFrame = -1;

struct Fault {
    FaultKind kind = FaultKind::Silence;
    int code = 1;                      // ErrorReply, NotSupportedReply; negative: the tag alone
    std::string bytes = "\r\n#";       // StrayBytes, OtherReply
    int segments = 3;                  // SplitReply
    int gapMs = 50;                    // SplitReply
    FrameLevel level = FrameLevel::Inner;  // BadCheckByte, Refuse
    // Which frames: those with this ASCII code ("" any), or binary frames
    // whose inner code is this (-1 any); the first `frames` of them after
    // the first `passed`, which are answered as usual.
    std::string command;
    int binaryCode = -1;
    int frames = 1;
    int passed = 0;

    static Fault Silence();
    static Fault Error(int code);
    static Fault NotSupported(int code);
    static Fault Stray(std::string bytes);
    static Fault Split(int segments, int gapMs);
    static Fault BadCheck(FrameLevel level);
    static Fault Refused(FrameLevel level);
    static Fault Close();
    static Fault Answer(std::string bytes);

    Fault& OnCommand(std::string code);
    Fault& OnBinaryCode(int code);
    Fault& Times(int count);
    Fault& After(int count);

    bool AppliesToAscii(std::string_view code) const;
    bool AppliesToBinary(int innerCode) const;
};

// "KIND[:ARG[:ARG]][@CODE][*COUNT]" as the console program takes it:
// silence, rter:12, rtns:3, stray:TEXT, answer:TEXT, split:4:20,
// badcheck[:outer], refuse[:outer], close; @RBDW or @0x18 names the frames, *3 or *all the count.
std::optional<Fault> ParseFault(std::string_view text);

} // namespace procsim
