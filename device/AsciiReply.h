#pragma once
// Classification of an ASCII reply into a result word, in this order:
// "RTOK" anywhere; "RTER" (and "RTNS" where the sender tests it) with a code;
// "STRG:" with a text; otherwise a data answer after the echoed code.
//
// The value slots are the caller's buffer: nothing is written past it. A
// reply that carries more values, or a longer text, than the slots hold
// fills them and gives CMD_BAD_FRAME.

#include <span>
#include <string_view>
#include <vector>

#include "framework/String.h"

// Optional white space, an optional sign and leading decimal digits; the rest
// is ignored. No digits give 0; values beyond the int range saturate.
int ParseDecimal(std::string_view text);

struct AsciiReplyRules {
    // Where the values start: five characters after the first occurrence of
    // this text in the reply (the echoed code, or the whole command text).
    std::string_view echoedText;
    bool testNotSupported = true;
};

int ClassifyAsciiReply(std::string_view reply, const AsciiReplyRules& rules, std::span<int> values);

// The raw sender's reading: an error reply gives its code text, a data reply
// every comma-separated field from after "<" up to ">"; a string reply only
// its length.
int ClassifyRawReply(std::string_view reply, std::vector<CString>* fields);

// The reply up to its first zero byte.
std::string_view ReplyText(const unsigned char* reply, int count);
