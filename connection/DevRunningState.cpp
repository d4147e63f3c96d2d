/*
 * Collects debug messages by asking each board for index 0, 1, 2 and so on until it refuses, the
 * exchange fails or the limit is reached. The system board is asked first, then the present input
 * boards, then the present output boards, using the presence tables in the device state. The
 * pieces are joined into one text that reaches the edit control when all exchanges are done.
 */
#include "connection/DevRunningState.h"

#include <array>
#include <cstring>
#include <span>

#include "core/QUADRELLEApp.h"
#include "device/AsciiFrame.h"
#include "device/ResultWords.h"
#include "framework/Encoding.h"
#include "resources/deviceinfo_ids.h"

namespace {

// The page's values buffer: 400 bytes, which the sender never writes past.
using DebugBuffer = std::array<int, 100>;

enum class BoardSide { Input, Output };

// The text the sender left in the buffer: up to its first zero byte.
CString BufferText(const DebugBuffer& buffer)
{
    // The reply is bytes packed into the int array. Bounding strnlen by the 400 bytes keeps the
    // scan inside the buffer when no zero byte is found.
    const auto* bytes = reinterpret_cast<const char*>(buffer.data());
    const size_t length = strnlen(bytes, sizeof buffer);
    return Encoding::FromCp936(bytes, static_cast<int>(length));
}

// Asks for message `index`; the text, or false when the board refused or the
// exchange failed.
bool ReadDebugMessage(int board, unsigned char xyFlag, int index, CString* text)
{
    // The first int carries the message index out, and the reply text comes back in the same
    // array. A fresh zeroed buffer for each request keeps an earlier message's tail out of a
    // shorter one.
    DebugBuffer buffer{};
    buffer[0] = index;
    const int result = GetQuadrelleApp()->SendDeviceCommand("GDRS", std::span<int>(buffer), 1, board, xyFlag, 0);
    if (IsCommandFailure(result))
        return false;
    *text = BufferText(buffer);
    return true;
}

void AppendBoardSection(CString& text, BoardSide side)
{
    const CQUADRELLEApp* app = GetQuadrelleApp();
    const bool input = side == BoardSide::Input;
    const int32_t* present = input ? app->m_deviceState.inputPresent : app->m_deviceState.outputPresent;
    const wchar_t* format =
        input ? L"InPut %02d: Debug Msg: %02d -- %s\r\n" : L"OutPut %02d: Debug Msg: %02d -- %s\r\n";
    // Boards count from 1 while the presence table counts from 0, so board 1 is looked up in
    // present[0].
    for (int board = 1; board <= kPresenceTableSize; ++board) {
        if (present[board - 1] != 0) {
            CString message;
            // The limit is tested before the request, so a sixth message is not asked for. Index k
            // = 0 is shown as message 01, and the first failure moves on to the next board.
            for (int k = 0; k < kMaxBoardDebugMessages && ReadDebugMessage(board, input ? 1 : 2, k, &message); ++k) {
                CString line;
                line.Format(format, board, k + 1, message.GetString());
                text += line;
            }
        }
        // This also runs for absent boards, so each slot of the presence table adds a line break.
        text += L"\r\n";
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CDevRunningState, CDialog)
    ON_BN_CLICKED(IDOK, &CDevRunningState::OnKeepPage)
    ON_BN_CLICKED(IDCANCEL, &CDevRunningState::OnKeepPage)
    ON_BN_CLICKED(IDC_RUNNING_STATE_READ, &CDevRunningState::OnReadRunningInfo)
END_MESSAGE_MAP()

CDevRunningState::CDevRunningState()
    : CDialog(IDD_RUNNING_STATE)
{
}

// The empty body matters: mapping IDOK and IDCANCEL here keeps the dialog's default closing from
// running.
void CDevRunningState::OnKeepPage()
{
}

void CDevRunningState::OnReadRunningInfo()
{
    ::SendDlgItemMessageW(GetSafeHwnd(), IDC_RUNNING_STATE_TEXT, WM_CLEAR, 0, 0);
    CString text;
    CString message;
    // A failed read ends this loop without a message, and the input and output boards are still
    // asked.
    for (int n = 0; n < kMaxSystemDebugMessages && ReadDebugMessage(kSystemBoard, 0, n, &message); ++n) {
        CString line;
        line.Format(L"Sys: Debug Msg: %02d -- %s\r\n", n + 1, message.GetString());
        text += line;
    }
    text += L"\r\n";
    AppendBoardSection(text, BoardSide::Input);
    AppendBoardSection(text, BoardSide::Output);
    SetDlgItemText(IDC_RUNNING_STATE_TEXT, text);
}
