// The blend-mode commands of the edge-blending pages and the forced input
// port commands of the input timing page, on an output board ("%dY").

#include "device/CommandHandleToUI.h"
#include "device/CommandSets.h"
#include "device/DeviceValues.h"

using namespace device_values;

bool CCommandHandleToUI::CBlendBlock::IsBlendModeSupported(int board)
{
    // Silence and a refusal both come back as false here.
    return CCommandSupportFunction::GetInstance().IsFunctionNumberSupported("531", OutputAddress(board));
}

boost::optional<int> CCommandHandleToUI::CBlendBlock::ReadBlendMode(int board)
{
    // Asking for one value is what makes the index 0 below valid.
    const boost::optional<std::vector<std::string>> values = Query(OutputAddress(board), "GBDM", {}, 1);
    if (!values)
        return boost::none;
    // Text that is not a number becomes mode 0; only a failed query gives an empty result.
    return LenientInt((*values)[0]);
}

bool CCommandHandleToUI::CBlendBlock::WriteBlendMode(int board, int mode)
{
    // The mode is sent as given, without a range check: mode 2 on board 3 goes out as
    // "<3Y,SBDM,2>".
    return CCommandOnlySet::GetInstance().SendExpectOk({std::to_string(mode)}, "SBDM", OutputAddress(board));
}

boost::optional<std::vector<int>> CCommandHandleToUI::CInputPortSwitch::QueryPortSwitch(int board)
{
    const boost::optional<boost::any> read = CCommandHandleToUI::GetInstance().ReadIntValues(OutputAddress(board), "GFNS", {"516"});
    if (!read)
        return boost::none;
    // The cast must name the exact type the integer reader stores, std::vector<int>; any other
    // type makes any_cast throw.
    return boost::any_cast<std::vector<int>>(*read);
}

boost::optional<std::pair<int, int>> CCommandHandleToUI::CInputPortSwitch::ReadForcedPort(int board)
{
    // A reply that does not bring both values is a failure, so the pair is never half filled.
    const boost::optional<std::vector<std::string>> values = Query(OutputAddress(board), "RTHD", {}, 2);
    if (!values)
        return boost::none;
    return std::make_pair(LenientInt((*values)[0]), LenientInt((*values)[1]));
}

bool CCommandHandleToUI::CInputPortSwitch::WriteForcedPort(int board, int mode, int portIndex)
{
    // The device takes the mode before the port: forcing port 2 on board 3 sends "<3Y,WTHD,1,2>",
    // and returning to automatic choice sends "<3Y,WTHD,0,0>".
    return CCommandOnlySet::GetInstance().SendExpectOk({std::to_string(mode), std::to_string(portIndex)}, "WTHD",
                                                       OutputAddress(board));
}
