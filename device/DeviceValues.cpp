/*
 * Turns one command sent through the command manager into a list of value texts, and such texts
 * into numbers. A wrong reply or a malformed strict number comes back as an empty optional, while
 * the lenient conversion gives a number for whatever text it gets.
 */
#include "device/DeviceValues.h"

#include <boost/lexical_cast.hpp>

#include <climits>
#include <cstdlib>

#include "device/CommandManager.h"

namespace device_values {

boost::optional<std::vector<std::string>> Query(const std::string& address, const std::string& code,
                                                const std::vector<std::string>& arguments, size_t count)
{
    CAbstractCommandManager& manager = CAbstractCommandManager::GetInstance();
    ClassifiedReply reply = manager.ClassifyReply(manager.SendCommand(arguments, code, address), code);
    // A data reply of the wrong size is refused whole: with `count` 2, three values give nothing,
    // not the first two.
    if (reply.status != REPLY_DATA || (count != kAnyCount && reply.values.size() != count))
        return boost::none;
    return std::move(reply.values);
}

boost::optional<std::vector<int>> StrictInts(const std::vector<std::string>& values)
{
    std::vector<int> numbers;
    numbers.reserve(values.size());
    for (const std::string& value : values) {
        // One bad text discards the whole list: "12" converts, but "12 " or "" throws. An empty
        // list gives an empty vector, not none.
        try {
            numbers.push_back(boost::lexical_cast<int>(value));
        } catch (const boost::bad_lexical_cast&) {
            return boost::none;
        }
    }
    return numbers;
}

int LenientInt(const std::string& value)
{
    const long number = std::strtol(value.c_str(), nullptr, 10);
    // These tests matter where long is wider than int; where both have the same width, strtol has
    // already stopped at the limit. " 42abc" gives 42 and "abc" gives 0.
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

std::string InputAddress(int board)
{
    return std::to_string(board) + "X";
}

std::string OutputAddress(int board)
{
    return std::to_string(board) + "Y";
}

} // namespace device_values
