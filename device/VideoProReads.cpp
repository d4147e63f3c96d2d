/*
 * Reads and restores a board's picture settings, addressing it through InputAddress. The Read
 * methods convert leniently through LenientRead and repack the list as a number, pair or quad. The
 * restore and auto-adjust methods use the singleton's typed readers, whose strict conversion can
 * refuse a reply, and Unwrap takes the list out of the any. Failure is none on both routes.
 */
#include "device/CommandHandleToUI.h"
#include "device/DeviceValues.h"

using namespace device_values;

namespace {

// The values of a direct read of `count` values, converted leniently.
boost::optional<std::vector<int>> LenientRead(int board, const char* code, size_t count)
{
    // The Read methods index the result without checking its size, so a list returned for `count`
    // must hold at least that many values.
    const boost::optional<std::vector<std::string>> values = Query(InputAddress(board), code, {}, count);
    if (!values)
        return boost::none;
    std::vector<int> numbers;
    for (const std::string& value : *values)
        numbers.push_back(LenientInt(value));
    return numbers;
}

// The any must hold a std::vector<int>, as the two and four value readers supply; another type
// would make the cast throw.
boost::optional<std::vector<int>> Unwrap(const boost::optional<boost::any>& read)
{
    if (!read)
        return boost::none;
    return boost::any_cast<std::vector<int>>(*read);
}

} // namespace

boost::optional<int> CCommandHandleToUI::CVideoPro::ReadPhase(int board)
{
    const boost::optional<std::vector<int>> v = LenientRead(board, "RICS", 1);
    if (!v)
        return boost::none;
    return (*v)[0];
}

boost::optional<IntPair> CCommandHandleToUI::CVideoPro::ReadBrightnessContrast(int board)
{
    const boost::optional<std::vector<int>> v = LenientRead(board, "RPM2", 2);
    if (!v)
        return boost::none;
    return IntPair((*v)[0], (*v)[1]);
}

boost::optional<IntQuad> CCommandHandleToUI::CVideoPro::ReadSampling(int board)
{
    const boost::optional<std::vector<int>> v = LenientRead(board, "RPM1", 4);
    if (!v)
        return boost::none;
    return IntQuad((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
}

boost::optional<std::vector<int>> CCommandHandleToUI::CVideoPro::RestoreBrightnessContrast(int board)
{
    return Unwrap(CCommandHandleToUI::GetInstance().ReadTwoIntValues(InputAddress(board), "RST2", {}));
}

boost::optional<std::vector<int>> CCommandHandleToUI::CVideoPro::RestoreSampling(int board)
{
    return Unwrap(CCommandHandleToUI::GetInstance().ReadFourIntValues(InputAddress(board), "RST1", {}));
}

boost::optional<std::vector<int>> CCommandHandleToUI::CVideoPro::AutoAdjustSampling(int board)
{
    return Unwrap(CCommandHandleToUI::GetInstance().ReadFourIntValues(InputAddress(board), "ATO1", {}));
}
