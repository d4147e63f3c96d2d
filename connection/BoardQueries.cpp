/*
 * Turns each board read into one command exchange and hands back the leading values of the reply.
 * Ask chooses the addressing from the board class, sends the command and reduces the outcome to
 * one convention: an empty vector means failure. The public functions supply the command word and
 * pick their values from that vector. No state is kept here, so each call goes to the device
 * again.
 */
#include "connection/BoardQueries.h"

#include <optional>
#include <span>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "device/AsciiFrame.h"
#include "device/ResultWords.h"

namespace {

// Room the sender may fill with a board's answer.
constexpr size_t kAnswerValues = 8192;
constexpr int kFunctionCodeQuery = 192;

// Sends code to the board, with one value when given; the answer's values,
// or nothing when the result word marks a failure.
std::vector<int> Ask(const char* code, int board, int boardClass, std::optional<int> value = std::nullopt)
{
    // The buffer works in both directions: an argument leaves in slot 0 and the answer comes back
    // in the same array. The zero fill makes values that the answer leaves untouched read as 0.
    std::vector<int> values(kAnswerValues, 0);
    unsigned count = 0;
    if (value) {
        values[0] = *value;
        count = 1;
    }
    int result = 0;
    CQUADRELLEApp* app = GetQuadrelleApp();
    // The system board takes fixed addressing and ignores the board argument. A class that is
    // neither system nor input is addressed as an output board.
    if (boardClass == kBoardClassSystem)
        result = app->SendDeviceCommand(code, std::span<int>(values), count, kSystemBoard, 0, 0);
    else
        result = app->SendDeviceCommand(code, std::span<int>(values), count, board,
                                        boardClass == kBoardClassInput ? 1 : 2, 1);
    // After success the vector keeps its full 8192 elements, so callers need test only for
    // emptiness before reading values 0 to 2.
    if (IsCommandFailure(result))
        values.clear();
    return values;
}

int FirstValue(const std::vector<int>& values)
{
    return values.empty() ? -1 : values[0];
}

} // namespace

int ReadBoardFunctionCode(int board, int boardClass)
{
    const std::optional<int> query =
        boardClass == kBoardClassSystem ? std::optional<int>(kFunctionCodeQuery) : std::nullopt;
    return FirstValue(Ask("RDFN", board, boardClass, query));
}

int ReadBoardId(int board, int boardClass)
{
    return FirstValue(Ask("RDID", board, boardClass));
}

int ReadBoardInitStatus(int board, int boardClass)
{
    return FirstValue(Ask("GRDY", board, boardClass));
}

int ReadBoardRunStatus(int board, int boardClass)
{
    return FirstValue(Ask("GRUN", board, boardClass));
}

int ReadBoardVersion(int board, int boardClass, int* fpga, int* firmware, int* firmwareNumber)
{
    const std::vector<int> values = Ask("GVER", board, boardClass);
    if (values.empty())
        return -1;
    *fpga = values[0];
    *firmware = values[1];
    *firmwareNumber = values[2];
    return 0;
}

int ReadBoardDate(int board, int boardClass, int* first, int* second)
{
    const std::vector<int> values = Ask("GFWD", board, boardClass);
    if (values.empty())
        return -1;
    *first = values[0];
    *second = values[1];
    return 0;
}
