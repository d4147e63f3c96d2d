// Recalling a device scene's windows into a wall record.

#include <cstdio>
#include <cstdlib>

#include "core/QUADRELLEApp.h"
#include "core/ScreenWallManager.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"

namespace {

// Values per window in a "CALL" answer, after the code and the scene.
constexpr size_t kWindowValues = 9;
constexpr size_t kFirstWindowField = 2;

int Decimal(const CString& field)
{
    return static_cast<int>(std::wcstol(field.GetString(), nullptr, 10));
}

SceneWindowEntry WindowAt(const std::vector<CString>& fields, size_t first)
{
    auto value = [&](size_t i) { return Decimal(fields[first + i]); };
    SceneWindowEntry entry{};
    entry.state = static_cast<uint8_t>(value(0));
    entry.windowId = static_cast<uint8_t>(value(1));
    entry.source = static_cast<uint8_t>(value(2));
    entry.extraByte = static_cast<uint8_t>(value(3));
    entry.extraWord = static_cast<uint16_t>(value(4));
    entry.x0 = value(5);
    entry.y0 = value(6);
    entry.x1 = value(7);
    entry.y1 = value(8);
    return entry;
}

// False, after saying so, when the answer is malformed.
bool StoreWindows(ScreenWallRecord& record, const std::vector<CString>& fields)
{
    const size_t n = fields.size();
    if (n >= kFirstWindowField + 1 && (n - kFirstWindowField) % kWindowValues == 0
        && Decimal(fields[kFirstWindowField]) != 0) {
        for (size_t first = kFirstWindowField; first < n; first += kWindowValues)
            record.AddSceneWindow(WindowAt(fields, first));
        return true;
    }
    const bool noWindow = n >= kFirstWindowField + 1 && fields[kFirstWindowField] == L"0";
    if (noWindow && n == kFirstWindowField + 1)
        ::OutputDebugStringW(L"当前没有窗口数据！");
    else if (noWindow)
        ::OutputDebugStringW(L"当前没有窗口为0");
    else
        AfxMessageBox(kStringBadSceneWindows, MB_OK);
    return noWindow;
}

// Said once: a lost link was told by the reconnect question, a missing one
// is told as such, a refusal as bad window data.
void TellRecallFailure(CDeviceLink& link)
{
    if (link.OperationLostLink())
        return;
    if (!link.IsConnectionOpen())
        link.TellNotConnected();
    else
        AfxMessageBox(kStringBadSceneWindows, MB_OK);
}

} // namespace

bool CScreenWallManager::CallScene(int id, int scene)
{
    bool recalled = false;
    for (size_t index = 0; index < m_walls.size(); ++index) {
        ScreenWallRecord& record = m_walls[index];
        if (record.id != id)
            continue;
        CQUADRELLEApp* app = GetQuadrelleApp();
        if (!app)
            return false;
        char frame[32] = {};
        std::snprintf(frame, sizeof(frame), "<CALL,%d%c>", scene, index == 0 ? 'A' : 'B');
        std::vector<CString> fields;
        if (IsCommandFailure(app->SendRawCommand(frame, &fields))) {
            // Nothing came back to replace the record's windows with.
            TellRecallFailure(app->m_deviceLink);
            continue;
        }
        record.ClearSceneWindows();
        recalled = StoreWindows(record, fields);
    }
    return recalled;
}
