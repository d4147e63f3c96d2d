/*
 * Builds the text of a command frame in two steps: one of the two start functions opens it with
 * "<" and the address, then AppendCodeAndValues adds the code and values and closes it.
 */
#include "device/AsciiFrame.h"

#include <algorithm>

#include "device/CommandManager.h"

namespace {

std::string Addressed(int number, char letter)
{
    return "<" + std::to_string(number) + letter + ",";
}

} // namespace

std::string DeviceFrameStart(int board, unsigned char xyFlag, unsigned char blockFlag)
{
    if (board == kSystemBoard)
        return "<";
    const int normalized = CAbstractCommandManager::GetInstance().NormalizeBoardNumber(board);
    // A number changed by normalizing marks an alone board. That address wins over both flags: 325
    // gives "<5W," whatever xyFlag and blockFlag say.
    if (normalized != board)
        return Addressed(normalized, 'W');
    if (blockFlag)
        return Addressed(board, xyFlag == 1 ? 'P' : 'Q');
    return Addressed(board, xyFlag == 1 ? 'X' : 'Y');
}

std::string AddressedFrameStart(int board, int addressType)
{
    if (board == kSystemBoard)
        return "<";
    const int normalized = CAbstractCommandManager::GetInstance().NormalizeBoardNumber(board);
    switch (addressType) {
    case kAddressInputBoard:
        return Addressed(normalized, 'X');
    case kAddressOutputBoard:
        return Addressed(normalized, 'Y');
    case kAddressByNumber:
        return Addressed(normalized, 'B');
    default:
        return "<";
    }
}

void AppendCodeAndValues(std::string& frame, const char* code, std::span<int> values, unsigned count,
                         bool clearSlots)
{
    frame += code;
    const size_t sent = std::min<size_t>(count, values.size());
    for (size_t i = 0; i < sent; ++i) {
        frame += ',';
        frame += std::to_string(values[i]);
        // Cleared only after its text is in the frame. The reply is read into the same slots, so
        // one it does not fill reads 0 instead of the value sent.
        if (clearSlots)
            values[i] = 0;
    }
    frame += '>';
}
