#pragma once
// What the typed reads share: one query to its data values, the two value
// conversions and the board address texts.

#include <boost/optional.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace device_values {

// Any number of values.
constexpr size_t kAnyCount = static_cast<size_t>(-1);

// The values of a data reply to the query, when there are `count` of them
// (or any number for kAnyCount); nothing for every other reply.
boost::optional<std::vector<std::string>> Query(const std::string& address, const std::string& code,
                                                const std::vector<std::string>& arguments, size_t count = kAnyCount);

// Strict: the whole text is a decimal int.
boost::optional<std::vector<int>> StrictInts(const std::vector<std::string>& values);
// Lenient: leading blanks skipped, leading digits read (clamped to the int
// range), 0 for anything else.
int LenientInt(const std::string& value);

// "%dX" of an input board, "%dY" of an output board.
std::string InputAddress(int board);
std::string OutputAddress(int board);

} // namespace device_values
