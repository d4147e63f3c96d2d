// The generic readers and the fixed queries built on them.

#include "device/CommandHandleToUI.h"
#include "device/DeviceValues.h"

using namespace device_values;

namespace {

// The any built here holds a std::vector<int>, and readers must cast to exactly that type, as
// IntsOf does. A failed Query and a refused conversion both come out as none, so a caller cannot
// tell which of the two happened.
boost::optional<boost::any> ReadInts(const std::string& address, const std::string& code,
                                     const std::vector<std::string>& arguments, size_t count)
{
    const boost::optional<std::vector<std::string>> values = Query(address, code, arguments, count);
    if (!values)
        return boost::none;
    boost::optional<std::vector<int>> numbers = StrictInts(*values);
    if (!numbers)
        return boost::none;
    return boost::any(std::move(*numbers));
}

// Folds a failed read into an empty vector, so callers test only the size. Use the optional itself
// where failure must stay apart from an empty list.
std::vector<int> IntsOf(const boost::optional<boost::any>& read)
{
    return read ? boost::any_cast<std::vector<int>>(*read) : std::vector<int>();
}

} // namespace

boost::optional<boost::any> CCommandHandleToUI::ReadIntValues(const std::string& address, const std::string& code,
                                                              const std::vector<std::string>& arguments)
{
    return ReadInts(address, code, arguments, kAnyCount);
}

// Here the any holds a std::vector<std::string>, unlike the integer readers, so IntsOf would throw
// boost::bad_any_cast on it.
boost::optional<boost::any> CCommandHandleToUI::ReadStringValues(const std::string& address, const std::string& code,
                                                                 const std::vector<std::string>& arguments)
{
    boost::optional<std::vector<std::string>> values = Query(address, code, arguments);
    if (!values)
        return boost::none;
    return boost::any(std::move(*values));
}

boost::optional<boost::any> CCommandHandleToUI::ReadTwoIntValues(const std::string& address, const std::string& code,
                                                                 const std::vector<std::string>& arguments)
{
    return ReadInts(address, code, arguments, 2);
}

boost::optional<boost::any> CCommandHandleToUI::ReadFourIntValues(const std::string& address,
                                                                  const std::string& code,
                                                                  const std::vector<std::string>& arguments)
{
    return ReadInts(address, code, arguments, 4);
}

// Gives the integers without the any wrapper, so GetPortTypes needs no cast and can still see a
// failed read as none.
boost::optional<std::vector<int>> CCommandHandleToUI::ReadIntList(const std::string& address, const std::string& code,
                                                                  const std::vector<std::string>& arguments)
{
    const boost::optional<std::vector<std::string>> values = Query(address, code, arguments);
    if (!values)
        return boost::none;
    return StrictInts(*values);
}

std::vector<int> CCommandHandleToUI::GetDeviceStatus()
{
    return IntsOf(ReadIntValues("", "GDST", {}));
}

std::string CCommandHandleToUI::GetDeviceCode()
{
    const boost::optional<boost::any> read = ReadStringValues("", "RCOD", {});
    if (!read)
        return {};
    // The reference points into the any held by `read`, which must outlive it.
    const auto& values = boost::any_cast<const std::vector<std::string>&>(*read);
    // The four indexes below need this check. Values past the fourth are ignored: 12, 34, 56, 78,
    // 90 gives "12-34-56-78".
    if (values.size() < 4)
        return {};
    return values[0] + "-" + values[1] + "-" + values[2] + "-" + values[3];
}

std::vector<int> CCommandHandleToUI::GetPortTypes(int board)
{
    std::string address;
    // A board word with any of bits 16 to 23 set carries two numbers, and the low half is written
    // first: 0x00020003 becomes "3.2X". Other words go through InputAddress.
    if ((board & 0x00FF0000) != 0)
        address = std::to_string(board & 0xFFFF) + "." + std::to_string((board >> 16) & 0xFFFF) + "X";
    else
        address = InputAddress(board);
    const boost::optional<std::vector<int>> types = ReadIntList(address, "GPTN", {});
    // The first value is not part of the result, and a reply of two values or fewer counts as no
    // types: {9, 1, 2} gives {1, 2}, while {9, 1} gives an empty list.
    if (!types || types->size() <= 2)
        return {};
    return std::vector<int>(types->begin() + 1, types->end());
}

boost::optional<int> CCommandHandleToUI::GetRgbTableScale(const std::string& address)
{
    const std::vector<int> values = IntsOf(ReadIntValues(address, "GFNS", {"518"}));
    // A failed read arrives as an empty vector and is turned away by the same size test.
    if (values.size() != 3)
        return boost::none;
    return values[2];
}

std::vector<int> CCommandHandleToUI::GetWarpPrecisionModes(const std::string& address)
{
    const std::vector<int> values = IntsOf(ReadIntValues(address, "GFNS", {"515"}));
    std::vector<int> modes;
    if (values.size() < 3)
        return modes;
    // Picks the values at odd indexes, skipping the first value and every second one after it: {9,
    // 1, 0, 2, 0} gives {1, 2}.
    for (size_t i = 1; i < values.size(); i += 2)
        modes.push_back(values[i]);
    return modes;
}

boost::optional<std::vector<int>> CCommandHandleToUI::CAloneBoardCard::GetChannels()
{
    // A nested class has no enclosing object to call, so the read goes through the singleton.
    // Failure stays none here, where GetDeviceStatus would return an empty list.
    const boost::optional<boost::any> read = CCommandHandleToUI::GetInstance().ReadIntValues("", "GCHN", {"0"});
    if (!read)
        return boost::none;
    return boost::any_cast<std::vector<int>>(*read);
}
