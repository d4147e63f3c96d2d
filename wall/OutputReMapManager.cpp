/*
 * Holds one routing table per wall and exchanges it with the processor as text frames. Refresh
 * asks whether routing is supported and only then reads the counts and the map. The setters change
 * the map in memory, and SaveToDevice sends counts and map as one frame. The getters answer from
 * memory, so they are as fresh as the last read or edit.
 */
#include "wall/OutputReMapManager.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/DeviceState.h"
#include "core/QUADRELLEApp.h"
#include "core/StaticTables.h"
#include "device/ResultWords.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "wall/WallStrings.h"

namespace {

// Function number of output routing in the support query.
constexpr int kRoutingFunction = 800;

void Trace(const CString& text)
{
    ::OutputDebugStringW(text);
}

std::vector<CString> Exchange(const std::string& frame)
{
    std::vector<CString> fields;
    // The result word is dropped here: both readers judge an exchange by the number of fields
    // alone.
    GetQuadrelleApp()->SendRawCommand(frame.c_str(), &fields);
    return fields;
}

// A count of the map reply: it bounds the write's loop and the routing
// page's, so it is held to the presence tables (the processor's counts are
// not trusted).
int RoutingCount(const CString& field)
{
    return std::clamp(_wtoi(field), 0, kPresenceTableSize);
}

std::string Frame(const char* format, int wall)
{
    // Sized for the fixed start of a frame with one number; the part that grows with the table is
    // appended to the returned string.
    char text[64];
    std::snprintf(text, sizeof text, format, wall);
    return text;
}

} // namespace

COutputReMapManager::COutputReMapManager(int wall) : m_wall(wall)
{
    Refresh();
}

COutputReMapManager* COutputReMapManager::GetManager(int wall)
{
    if (auto it = OutputReMapManagers.find(wall); it != OutputReMapManagers.end()) {
        Trace(L"返回大屏\n");
        return it->second;
    }
    auto* manager = new COutputReMapManager(wall);
    OutputReMapManagers[wall] = manager;
    manager->Refresh();
    Trace(L"新建大屏\n");
    return manager;
}

void COutputReMapManager::Refresh()
{
    ReadSupport();
    // Without support the counts and the map stay as they were, which is zero and empty for a new
    // manager.
    if (m_supported)
        ReadMap();
}

void COutputReMapManager::ReadSupport()
{
    const std::vector<CString> fields = Exchange(Frame("<%dB,GFNS,", m_wall) + std::to_string(kRoutingFunction) + ">");
    // The size test guards fields[3] and makes a short or empty reply count as unsupported.
    m_supported = fields.size() >= 4 && fields[3] == L"1";
}

void COutputReMapManager::ReadMap()
{
    const std::vector<CString> fields = Exchange(Frame("<%dB,RMAP>", m_wall));
    // A reply too short to hold both counts changes nothing.
    if (fields.size() <= 3)
        return;
    m_outputCount = RoutingCount(fields[2]);
    m_inputCount = RoutingCount(fields[3]);
    // Outputs are numbered from 1, so field 4 belongs to output 1: fields 4 and 5 holding 3 and 1
    // route input 3 to output 1 and input 1 to output 2.
    for (size_t i = 4; i < fields.size(); ++i)
        m_map[static_cast<int>(i) - 3] = _wtoi(fields[i]);
}

int COutputReMapManager::GetInputOfOutput(int output) const
{
    const auto it = m_map.find(output);
    return it == m_map.end() ? -1 : it->second;
}

void COutputReMapManager::SetOutputInput(int output, int input)
{
    m_map[output] = input;
    CString trace;
    trace.Format(L"SetOutAndIn:%d,%d\n", output, input);
    Trace(trace);
}

void COutputReMapManager::SetAllInputs(int input)
{
    for (auto& entry : m_map)
        entry.second = input;
    Trace(L"SetAllOutAndIn:" + Encoding::FromUtf8(BuildWriteCommand().c_str()) + L"\n");
}

std::string COutputReMapManager::BuildWriteCommand()
{
    if (m_map.empty()) {
        AfxMessageBox(kStringNoPortMapped, MB_OK);
        return {};
    }
    std::string text = Frame("<%dB,WMAP,", m_wall) + std::to_string(m_outputCount) + "," + std::to_string(m_inputCount);
    // Walks the output count, not the map, so the list has exactly as many entries as the frame
    // announces. With 4 outputs and a map of 1 to 2 and 3 to 1 it reads "2,0,1,0"; an entry for
    // output 9 would be left out.
    for (int output = 1; output <= m_outputCount; ++output) {
        const auto it = m_map.find(output);
        text += "," + std::to_string(it == m_map.end() ? 0 : it->second);
    }
    return text + ">";
}

int COutputReMapManager::SaveToDevice()
{
    const std::string text = BuildWriteCommand();
    // BuildWriteCommand has already told the operator why, so no second message follows.
    if (text.empty())
        return CMD_ERROR;
    std::vector<CString> fields;
    const int result = GetQuadrelleApp()->SendRawCommand(text.c_str(), &fields);
    // A lost link was told by the reconnect question, a missing one as such.
    if (!IsCommandFailure(result))
        AfxMessageBox(kStringSaveCompleted, MB_OK);
    else if (!GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        AfxMessageBox(kStringCommandFailed, MB_OK);
    Trace(L"send_data" + Encoding::FromUtf8(text.c_str()) + L"\n");
    return result;
}
