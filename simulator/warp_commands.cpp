/*
 * Answers the frames that open and close a warp table, echoing the request's code and address
 * around either the board's own start answer or a one-byte acknowledgement.
 */
#include "warp_commands.h"

namespace procsim {

namespace {
// Bit 23 of a start frame's address marks a multi-point table.
constexpr std::uint32_t kTableStartAddress = 1;
constexpr std::uint32_t kMultiPointTableBit = 0x800000;
} // namespace

BinaryFrame AnswerTableBounds(OutputBoard& board, const BinaryFrame& request)
{
    // Clearing bit 23 makes 0x800001 count as a start just like 1.
    const bool start = (request.address & ~kMultiPointTableBit) == kTableStartAddress;
    if (start && !board.tableStartAnswer.empty())
        return DataFrame(request.code, request.address,
                         std::string(board.tableStartAnswer.begin(), board.tableStartAnswer.end()));
    return DataFrame(request.code, request.address, std::string(1, static_cast<char>(kAcknowledge)));
}

} // namespace procsim
