/*
 * Turns an address, a code and arguments into one ASCII frame, sends it over the current device
 * link and splits the answer into tokens. Output-board addresses are first converted to the
 * alone-board form where the threshold calls for it, and the response carries the converted
 * address. The same threshold serves the numeric conversion used for binary routing. The message
 * table is filled once, at construction.
 */
#include "device/CommandManager.h"

#include <charconv>

#include "device/CommandHandleToUI.h"
#include "device/DeviceLink.h"
#include "framework/Encoding.h"

namespace {

std::string Cp936(const wchar_t* text)
{
    return std::string(Encoding::ToCp936(text).GetString());
}

std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // For the last token `comma` is npos, and substr cuts the huge count to what is left.
        // Empty fields are kept: "a,,b" gives three tokens, and an empty text gives one empty
        // token.
        tokens.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return tokens;
        start = comma + 1;
    }
}

} // namespace

CAbstractCommandManager::CAbstractCommandManager()
{
    // During construction a virtual call reaches this class's own version, not an override in a
    // derived class.
    LoadMessages(m_messages);
}

void CAbstractCommandManager::LoadMessages(std::map<std::string, std::string>& messages)
{
    messages["SUCCESS"] = Cp936(L"成功!");
    messages["FAIL"] = Cp936(L"失败!");
    messages["GFNS,816"] = Cp936(L"色差调试");
    messages["WCMS"] = Cp936(L"使能颜色参数设置");
    messages["NETWORK_ERROR"] = Cp936(L"网络错误!");
    messages["WSTN"] = Cp936(L"设置饱和度");
    messages["WHUE"] = Cp936(L"设置色调");
    messages["WCTP"] = Cp936(L"设置色调");
}

CommandResponse CAbstractCommandManager::SendCommand(const std::vector<std::string>& arguments,
                                                     const std::string& code, std::string address)
{
    address = NormalizeBoardAddress(address);
    std::string frame = "<";
    // The system board has no address, so its comma is left out too: "<GDST>" against
    // "<5W,SBDM,2>".
    if (!address.empty())
        frame += address + ",";
    frame += code;
    for (const std::string& argument : arguments)
        frame += "," + argument;
    frame += ">";

    CommandResponse response;
    response.address = address;
    CDeviceLink* link = CurrentDeviceLink();
    if (!link)
        return response;
    const std::vector<char> reply = link->SendFrameGetReply(frame.c_str(), frame.size());
    // Without a link or an answer the response keeps ok false and no tokens, but still carries the
    // address.
    if (reply.empty())
        return response;
    response.ok = true;
    response.tokens = SplitAtCommas(std::string(reply.begin(), reply.end()));
    return response;
}

std::string CAbstractCommandManager::NormalizeBoardAddress(const std::string& address)
{
    if (address.find('Y') == std::string::npos)
        return address;
    std::string digits;
    for (char ch : address)
        if (ch != 'Y')
            digits += ch;
    int board = 0;
    // Parsing stops at the first non-digit, and text without leading digits leaves the board at 0,
    // so the address stays unchanged.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), board).ec == std::errc::result_out_of_range)
        return address;
    const int threshold = CCommandHandleToUI::CAloneBoardCard::GetInstance().GetThreshold();
    // The threshold itself is still an ordinary board: 320Y stays, 321Y becomes 1W.
    if (board > threshold)
        return std::to_string(board - threshold) + "W";
    return address;
}

int CAbstractCommandManager::NormalizeBoardNumber(int board)
{
    const int threshold = CCommandHandleToUI::CAloneBoardCard::GetInstance().GetThreshold();
    return board > threshold ? board - threshold : board;
}
