// The correction window's downloads of a prepared warp table or colour table
// straight to the output board of the current channel: a start frame, data
// frames of at most 2048 bytes and an end frame.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "connection/QUADRELLEDlg.h"
#include "connection/TableFile.h"
#include "core/QUADRELLEApp.h"
#include "device/CommandHandleToUI.h"
#include "device/ResultWords.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "geometry/WarpTableFormat.h"
#include "resources/operations_ids.h"

namespace {

// Turns a text file the user picks into a byte table and sends it to the board of the
// application's current channel. Both handlers follow one path: choose the file, parse it with a
// scale looked up for that board, then pass the result to DownloadTable with the frame codes for
// its kind. DownloadTable tells a parse failure or hands the bytes to UploadTable, which frames
// them. Boards count from 1 and channels from 0, so the board is always the channel plus one.
constexpr unsigned char kWarpTableFrame = 0x83;
constexpr unsigned char kWarpTableData = 0x90;
constexpr unsigned char kColourTableFrame = 0x98;
constexpr unsigned char kColourTableData = 0xA8;
constexpr unsigned int kStartParameter = 0x00800001;
constexpr unsigned int kEndParameter = 0;
constexpr std::size_t kBlockBytes = 2048;
constexpr unsigned short kFramePayloadBytes = 5;
constexpr wchar_t kTableFilter[] = L"Grid files (*.txt)|*.txt|All files (*.*)|*.*||";

// The start frame carries the channel's output size; the end frame the first
// bytes the transfer buffer holds after the last block.
bool UploadTable(unsigned char frameCode, unsigned char dataCode, int board, const __st_timing__& timing,
                 const std::vector<uint8_t>& table)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    uint8_t buffer[kBlockBytes] = {};
    const auto width = static_cast<uint16_t>(timing.m_Hactive);
    const auto height = static_cast<uint16_t>(timing.m_Vactive);
    // Width and height go out low byte first: 1920 is 0x0780, so it is sent as 0x80, 0x07.
    buffer[0] = static_cast<uint8_t>(width & 0xFF);
    buffer[1] = static_cast<uint8_t>(width >> 8);
    buffer[2] = static_cast<uint8_t>(height & 0xFF);
    buffer[3] = static_cast<uint8_t>(height >> 8);
    buffer[4] = 1;
    auto send = [&](unsigned char code, unsigned int parameter, unsigned short length) {
        return !IsCommandFailure(app->SendBinaryCommand(code, parameter, buffer, length, board));
    };
    // A refused start frame does not stop the blocks that follow; it is remembered in the result,
    // so the download still counts as failed.
    bool sent = send(frameCode, kStartParameter, kFramePayloadBytes);
    // The frame parameter is the block's byte offset. A table of 5000 bytes goes out as 2048 bytes
    // at 0, 2048 at 2048 and 904 at 4096. An empty table sends no data frame.
    for (std::size_t offset = 0; offset < table.size(); offset += kBlockBytes) {
        const std::size_t count = std::min(kBlockBytes, table.size() - offset);
        std::memcpy(buffer, table.data() + offset, count);
        if (!send(dataCode, static_cast<unsigned int>(offset), static_cast<unsigned short>(count))) {
            sent = false;
            break;
        }
    }
    buffer[4] = 1;
    // The call stands before "&& sent" so that the end frame goes out even after a failed block;
    // the other order would skip it.
    sent = send(frameCode, kEndParameter, kFramePayloadBytes) && sent;
    return sent;
}

bool ChooseTableFile(CWnd* owner, CString* path)
{
    CFileDialog dialog(TRUE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTableFilter, owner);
    if (dialog.DoModal() != IDOK)
        return false;
    *path = dialog.GetPathName();
    return true;
}

} // namespace

TableParseResult CQUADRELLEDlg::ParseWarpTableFile(CString path)
{
    const int board = GetQuadrelleApp()->m_currentChannel + 1;
    using Warp = CCommandHandleToUI::CWarpTable;
    const ParamPair pair = *Warp::FindParams(board, Warp::GetInstance().GetPointParamMap());
    return ParseWarpTable(path, FixedPointFactor(WarpParamPair(pair.first, pair.second)));
}

// An empty optional means the board's scale could not be had and the file was not opened here; a
// bad file comes back as a result whose ok is false. For channel 2 the address is "3Y".
std::optional<TableParseResult> CQUADRELLEDlg::ParseColourTableFile(CString path)
{
    const std::string address = std::to_string(GetQuadrelleApp()->m_currentChannel + 1) + "Y";
    const boost::optional<int> scale = CCommandHandleToUI::GetInstance().GetRgbTableScale(address);
    if (!scale)
        return std::nullopt;
    return ParseColourTable(path, *scale);
}

void CQUADRELLEDlg::OnDownloadWarpTable()
{
    CString path;
    if (ChooseTableFile(this, &path))
        DownloadTable(ParseWarpTableFile(path), kWarpTableFrame, kWarpTableData);
}

void CQUADRELLEDlg::OnDownloadColourTable()
{
    CString path;
    if (!ChooseTableFile(this, &path))
        return;
    const std::optional<TableParseResult> parsed = ParseColourTableFile(path);
    // Without the board's scale every value would be sent as 0. A lost or
    // missing link is told as such.
    if (!parsed) {
        if (!GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
            AfxMessageBox(IDS_TABLE_SEND_FAILED);
        return;
    }
    DownloadTable(*parsed, kColourTableFrame, kColourTableData);
}

void CQUADRELLEDlg::DownloadTable(const TableParseResult& parsed, unsigned char frameCode, unsigned char dataCode)
{
    if (!parsed.ok) {
        AfxMessageBox(parsed.unreadable ? IDS_TABLE_FILE_UNREADABLE : IDS_TABLE_FILE_REFUSED);
        return;
    }
    const int channel = GetQuadrelleApp()->m_currentChannel;
    // The index must lie inside the channel records before the output timing is read from them;
    // outside that range nothing is sent and no message appears.
    if (channel < 0 || channel >= kChannelRecordCount)
        return;
    const __st_timing__& timing = GetQuadrelleApp()->m_deviceState.outputChannels[channel].outputTiming;
    if (UploadTable(frameCode, dataCode, channel + 1, timing, parsed.table))
        AfxMessageBox(IDS_TABLE_SENT);
    else if (!GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        AfxMessageBox(IDS_TABLE_SEND_FAILED);
}
