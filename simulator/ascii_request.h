// An ASCII request split into board address, command code and values, and the
// reply frames built for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace procsim {

// Codes the simulated processor sends with "RTER" and "RTNS". The processor's
// own codes are not fixed anywhere; these are the simulator's.
enum ReplyCode {
    kCodeUnknownCommand = 1,   // RTNS: the command is not supported
    kCodeMalformedFrame = 2,   // RTER: no code, bad characters or too long
    kCodeNoSuchTarget = 3,     // RTER: the addressed board, wall, cell or scene is absent
    kCodeBadValues = 4,        // RTER: values missing, out of range or not numbers
};

enum class TargetKind {
    System,       // no address
    Input,        // "nX", "n.sX", "nP"
    Output,       // "nY", "nQ", "nW" (output 320 + n)
    Wall,         // "nB"
    Cell,         // "nA" (cell n of wall A)
    Other,        // any other address text
};

struct Target {
    TargetKind kind = TargetKind::System;
    int number = 0;
};

struct AsciiRequest {
    std::string address;             // as sent, "" for the system board
    Target target;
    std::string code;                // four characters
    std::vector<std::string> values; // as sent
};

// Nothing when the frame has no valid code or address.
std::optional<AsciiRequest> ParseAsciiRequest(const std::string& frame);

// Decimal value of a request value; nothing when it is not a whole int.
std::optional<int> ParseInt(const std::string& text);

// Reply frames: "<[address,]CODE,v1,...>", "<[address,]RTOK>",
// "<[address,]RTER,code>" (no code when negative), "<[address,]STRG:text>".
std::string ValuesReply(const std::string& prefix, const std::string& code, const std::vector<std::string>& values);
std::string OkReply(const std::string& prefix);
std::string CodeReply(const std::string& prefix, const std::string& tag, int code);
std::string TextReply(const std::string& prefix, const std::string& text);

} // namespace procsim
