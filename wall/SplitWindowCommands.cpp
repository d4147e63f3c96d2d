// The wall layout page: its own sender, the window frames, device scenes and
// the windows of a scene recall.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"
#include "resources/wall_ids.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallFrames.h"
#include "wall/WallGeometry.h"
#include "wall/WallStrings.h"

namespace {

// A frame that failed outside an operation of the window (the link asks
// only inside one).
void TellUnansweredFrame(CDeviceLink& link)
{
    if (link.IsConnectionOpen())
        AfxMessageBox(kStringCommunicationTimeout);
    else
        link.TellNotConnected();
}

} // namespace

bool CSplitWindowDlg::SendWallCommand(const char* frame, int length)
{
    return SendWallFrame(frame, length) == SendResult::Sent;
}

bool CSplitWindowDlg::SendWallCommand(const std::string& frame)
{
    return SendWallCommand(frame.c_str(), static_cast<int>(frame.size()));
}

CSplitWindowDlg::SendResult CSplitWindowDlg::SendWallFrame(const std::string& frame)
{
    return SendWallFrame(frame.c_str(), static_cast<int>(frame.size()));
}

CSplitWindowDlg::SendResult CSplitWindowDlg::SendWallFrame(const char* frame, int length)
{
    CDeviceLink& link = GetQuadrelleApp()->m_deviceLink;
    // The operation lost the link on an earlier frame and was told so.
    if (link.OperationLostLink())
        return SendResult::Failed;
    if (!link.IsConnectionOpen()) {
        // The edit never reaches the processor: the canvas keeps what the
        // processor shows, and the operator is told.
        link.TellNotConnected();
        return SendResult::Failed;
    }
    // The link's exchange asks whether to reconnect once for the operation
    // and makes its later frames fail without a word.
    const std::vector<char> reply = link.SendFrameGetReply(std::string(frame, static_cast<size_t>(length)).c_str(),
                                                           static_cast<size_t>(length));
    if (reply.empty()) {
        if (!link.OperationLostLink())
            TellUnansweredFrame(link);
        return SendResult::Failed;
    }
    const std::string_view text(reply.data(), ::strnlen(reply.data(), reply.size()));
    switch (ClassifyWallReply(text)) {
    case WallReply::Ok:
        return SendResult::Sent;
    case WallReply::Refused:
        AfxMessageBox(kStringCommandFailed);
        return SendResult::Failed;
    case WallReply::Values:
        break;
    }
    ParseDeviceWindowList(std::string(text).c_str());
    return SendResult::Sent;
}

bool CSplitWindowDlg::LinkFailureTold() const
{
    const CDeviceLink& link = GetQuadrelleApp()->m_deviceLink;
    return link.OperationLostLink() || !link.IsConnectionOpen();
}

int CSplitWindowDlg::PortTypeOf(int source) const
{
    const auto& ports = GetQuadrelleApp()->m_deviceState.inputPorts;
    const auto port = ports.find(source);
    return port == ports.end() ? 0 : port->second.typeCode;
}

RECT CSplitWindowDlg::ToWallPixels(const RECT& scaled)
{
    const POINT offset = GetCanvasOffset();
    return OffsetRectBy(scaled, -offset.x, -offset.y);
}

bool CSplitWindowDlg::SendOpenWindow(const stWindowInfo& window, int portType)
{
    return SendWallCommand(
        OpenWindowFrame(window.nWindowId, CurrentLetter(), window.nSource, portType, ToWallPixels(window.rcWall)));
}

bool CSplitWindowDlg::SendResizeWindow(const stWindowInfo& window, int portType)
{
    return SendWallCommand(
        SizeWindowFrame(window.nWindowId, CurrentLetter(), window.nSource, portType, ToWallPixels(window.rcWall)));
}

bool CSplitWindowDlg::SendCloseWindow(int windowId)
{
    return SendWallCommand(CloseWindowFrame(windowId, CurrentLetter()));
}

bool CSplitWindowDlg::SendStoreAll()
{
    return SendWallCommand(StoreAllFrame(m_sceneAddress));
}

bool CSplitWindowDlg::SendCallScene(int scene)
{
    return SendWallCommand(CallSceneFrame(m_sceneAddress, scene));
}

bool CSplitWindowDlg::SendSaveScene(int scene)
{
    return SendWallCommand(SaveSceneFrame(m_sceneAddress, scene));
}

void CSplitWindowDlg::OnLoadDeviceScene(UINT command)
{
    const bool ok = SendCallScene(static_cast<int>(command - ID_DEVICE_SCENE_LOAD_FIRST));
    if (ok || !LinkFailureTold())
        AfxMessageBox(ok ? kStringDeviceSceneRead : kStringDeviceSceneReadFailed);
}

void CSplitWindowDlg::OnSaveDeviceScene(UINT command)
{
    SendStoreAll();
    const bool ok = SendSaveScene(static_cast<int>(command - ID_DEVICE_SCENE_SAVE_FIRST));
    if (ok || !LinkFailureTold())
        AfxMessageBox(ok ? kStringDeviceSceneSaved : kStringDeviceSceneSaveFailed);
}

void CSplitWindowDlg::ParseDeviceWindowList(const char* reply)
{
    if (!IsSceneCallEcho(reply))
        return;
    LoadWallWindows(ParseSceneWindowGroups(reply));
}

void CSplitWindowDlg::LoadWallWindows(std::vector<SceneWindowEntry> entries)
{
    const POINT offset = GetCanvasOffset();
    for (SceneWindowEntry& entry : entries) {
        // The processor's numbers may be anything; the records keep edges
        // within the range typed windows have.
        const RECT scaled = OffsetRectHeld({entry.x0, entry.y0, entry.x1, entry.y1}, offset);
        entry.x0 = scaled.left;
        entry.y0 = scaled.top;
        entry.x1 = scaled.right;
        entry.y1 = scaled.bottom;
    }
    LoadSceneWindows(entries);
}

void CSplitWindowDlg::LoadSceneWindows(const std::vector<SceneWindowEntry>& entries)
{
    const RECT canvas = GetCanvas();
    WallSubScreen& sub = CurrentSubScreen();
    m_drag.End();
    m_moving = false;
    sub.DropWindows();
    m_selectedWindow[m_currentSubScreen] = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const SceneWindowEntry& entry = entries[i];
        if (entry.state == 0xFF)
            continue;
        if (i < sub.slots.size())
            sub.slots[i] = entry.windowId;
        // Built from the entry alone: every other field stays zero.
        stWindowInfo window;
        const RECT rect{entry.x0, entry.y0, entry.x1, entry.y1};
        window.rcCanvas = ScaleRect(rect, RectWidth(canvas), sub.wallWidth);
        window.rcWall = rect;
        window.rcWallRestore = rect;
        window.nZOrder = entry.extraByte;
        window.nSource = entry.source;
        window.nWindowId = entry.windowId;
        SetWindowName(window, entry.source);
        sub.windows.push_back(window);
    }
    // The processor's stacking numbers may leave gaps or exceed the window
    // count; 1..n keeps every window drawn and reachable.
    sub.RenumberStacking();
    ShowSelectedPosition();
    Invalidate(FALSE);
}
