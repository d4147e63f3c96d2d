#pragma once
// The string level of the ASCII protocol: compose a frame from an address, a
// code and argument texts, exchange it, split the reply at every comma, and
// sort the split reply into a status with its values.

#include <map>
#include <string>
#include <vector>

#include "device/ManagerFactory.h"

// Reply statuses; only REPLY_DATA carries values.
constexpr int REPLY_DATA = 0;
constexpr int REPLY_NONE = 1;      // no reply text at all
constexpr int REPLY_EMPTY = 2;     // no token, or one token without "RTOK"
constexpr int REPLY_REFUSED = 3;   // "RTNS" or "RTER", or an addressed "GFNS" answer "0"
constexpr int REPLY_SUPPORTED = 4; // a "GFNS" or "GFNU" answer "1"
constexpr int REPLY_OK = 5;        // "RTOK"

struct CommandResponse {
    bool ok = false;              // a non-empty reply came back
    std::string address;          // as sent; empty for the system board
    // The reply as received, split at every ','; the first token keeps the
    // "<", the last the ">".
    std::vector<std::string> tokens;
};

struct ClassifiedReply {
    int status = REPLY_NONE;
    std::vector<std::string> values;
};

class CAbstractCommandManager : public ManagerFactory<CAbstractCommandManager> {
public:
    virtual ~CAbstractCommandManager() = default;
    // Fills the message table (code, code with argument, or keyword -> text
    // in code page 936).
    virtual void LoadMessages(std::map<std::string, std::string>& messages);

    // Arguments are appended unchanged, each after a ','. The frame goes out
    // through the current device link; without one the response is not ok.
    CommandResponse SendCommand(const std::vector<std::string>& arguments, const std::string& code,
                                std::string address);
    // `code` is the one given to SendCommand; the values start after the
    // first token that contains it.
    ClassifiedReply ClassifyReply(const CommandResponse& response, const std::string& code);

    // An output-board address above the alone-board threshold goes out as
    // the number minus the threshold with "W" (325Y -> 5W); every other
    // address unchanged.
    std::string NormalizeBoardAddress(const std::string& address);
    int NormalizeBoardNumber(int board);

    const std::map<std::string, std::string>& GetMessages() const { return m_messages; }

private:
    friend class ManagerFactory<CAbstractCommandManager>;
    CAbstractCommandManager();

    std::map<std::string, std::string> m_messages;
};
