// The wall layout page's source tree menu: the port-switch popup of DP/DVI
// inputs, the force modes, video properties and the EDID upload.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/BoardQuery.h"
#include "core/QUADRELLEApp.h"
#include "core/StaticTables.h"
#include "device/CommandHandleToUI.h"
#include "device/ResultWords.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "resources/wall_sources_ids.h"
#include "timingdialogs/SourcePropertyDlg.h"
#include "wall/PortSwitchCommands.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallStrings.h"

namespace {

// "GCTP" answer of a board with selectable DP/DVI ports.
constexpr int kDpDviBoard = 254;
constexpr size_t kQueryValues = 8;
constexpr size_t kMenuPortTypes = 8;
constexpr std::streamsize kEdidSizes[] = {128, 256};

struct ForceMode {
    UINT command;
    int mode;
};
constexpr ForceMode kForceModes[] = {
    {ID_SOURCE_MODE_DVI, 8}, {ID_SOURCE_MODE_HDMI, 6}, {ID_SOURCE_MODE_VGA, 2},
    {ID_SOURCE_MODE_YPBPR, 1}, {ID_SOURCE_MODE_CVBS, 0},
};

// Moves item `position` of `from` (a popup or a command) to the end of `to`.
void MoveMenuItem(CMenu& from, int position, CMenu& to)
{
    CString text;
    from.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    if (CMenu* sub = from.GetSubMenu(position)) {
        const HMENU handle = sub->GetSafeHmenu();
        ::RemoveMenu(from.GetSafeHmenu(), static_cast<UINT>(position), MF_BYPOSITION);
        to.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(handle), text);
        return;
    }
    to.AppendMenu(MF_STRING, from.GetMenuItemID(position), text);
}

} // namespace

void CSplitWindowDlg::OnSourceTreeRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const int input = SelectedInput();
    CMenu menu;
    if (input == 0 || !menu.LoadMenu(IDR_WALL_SOURCE_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    CMenu portSwitch;
    const bool switchable = BuildPortSwitchMenu(input, portSwitch);
    if (switchable)
        popup->AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(portSwitch.Detach()),
                          CString(MAKEINTRESOURCE(IDS_SWITCH_INPUT_PORT)));
    // The force modes and video properties have no menu of their own on the
    // page: they follow here, the fixed modes only where the processor
    // offers no port list of its own.
    CMenu modeMenu;
    if (modeMenu.LoadMenu(IDR_WALL_SOURCE_MODE_MENU)) {
        CMenu* modes = modeMenu.GetSubMenu(0);
        popup->AppendMenu(MF_SEPARATOR);
        if (!switchable)
            MoveMenuItem(*modes, 0, *popup);
        MoveMenuItem(*modes, modes->GetMenuItemCount() - 1, *popup);
    }
    POINT cursor;
    ::GetCursorPos(&cursor);
    if (const UINT command = TrackMenu(*popup, cursor))
        SendMessage(WM_COMMAND, command);
}

bool CSplitWindowDlg::BuildPortSwitchMenu(int input, CMenu& popup)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    BoardQuery<kQueryValues> type(app);
    type.Send("GCTP", BoardForm::Input, input);
    if (!type.Succeeded(1) || type[0] != kDpDviBoard)
        return false;
    BoardQuery<kQueryValues> mode(app);
    mode.Send("GPM3", BoardForm::Input, input);

    std::vector<int> types = CCommandHandleToUI::GetInstance().GetPortTypes(input);
    types.resize(std::min(types.size(), kMenuPortTypes));
    popup.CreatePopupMenu();
    for (int portType : types) {
        if (portType == 0)
            portType = kSignalCodeCvbs;
        const auto name = InputSignalNames.find(portType);
        if (name != InputSignalNames.end())
            popup.AppendMenu(MF_STRING, PortSwitchCommand(portType), name->second.first);
    }
    if (mode.Succeeded(1))
        popup.SetDefaultItem(PortSwitchCommand(mode[0] == 0 ? kSignalCodeCvbs : mode[0]));
    return true;
}

int CSplitWindowDlg::SendPortMode(int input, int mode)
{
    BoardQuery<kQueryValues> write(*GetQuadrelleApp());
    return write.Send("WPM3", BoardForm::Input, input, {mode});
}

void CSplitWindowDlg::OnSwitchInputPort(UINT command)
{
    const int portType = PortTypeOfCommand(command);
    const int input = SelectedInput();
    if (input == 0 || InputSignalNames.find(portType) == InputSignalNames.end())
        return;
    if (SendPortMode(input, PortModeOfType(portType)) != 0) {
        // A lost or missing link was told by the link.
        if (!GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
            AfxMessageBox(IDS_PORT_SWITCH_FAILED);
        return;
    }
    OnRefreshSources();
    AfxMessageBox(IDS_PORT_SWITCH_DONE);
}

void CSplitWindowDlg::OnForceMode(UINT command)
{
    const int input = SelectedInput();
    const auto mode = std::find_if(std::begin(kForceModes), std::end(kForceModes),
                                   [command](const ForceMode& m) { return m.command == command; });
    if (input == 0 || mode == std::end(kForceModes) || SendPortMode(input, mode->mode) == 0)
        return;
    if (GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        return;
    // Refused: the sources show the ports the processor keeps.
    OnRefreshSources();
    AfxMessageBox(kStringCommandFailed);
}

void CSplitWindowDlg::OnVideoProperties()
{
    if (const int input = SelectedInput()) {
        CSourcePropertyDlg dialog(input, this);
        RunSourceDialog(dialog);
    }
}

void CSplitWindowDlg::OnEdidUpdate()
{
    const int input = SelectedInput();
    if (input == 0)
        return;
    CFileDialog dialog(TRUE, L"dat", L"edid", OFN_HIDEREADONLY, L"dat File(*.dat)|*.dat|All Files (*.*)|*.*|", this);
    if (dialog.DoModal() != IDOK)
        return;
    std::ifstream file(std::filesystem::path(dialog.GetPathName().GetString()), std::ios::binary);
    if (!file) {
        AfxMessageBox(IDS_EDID_OPEN_FAILED, MB_ICONERROR);
        return;
    }
    // One byte past the longest table tells a longer file.
    char bytes[257] = {};
    file.read(bytes, sizeof bytes);
    const std::streamsize length = file.gcount();
    if (std::find(std::begin(kEdidSizes), std::end(kEdidSizes), length) == std::end(kEdidSizes)) {
        AfxMessageBox(IDS_EDID_LENGTH_ABNORMAL);
        return;
    }
    std::vector<int> values(static_cast<size_t>(length));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<signed char>(bytes[i]);
    const int result = GetQuadrelleApp()->SendDeviceCommand("WEDI", values, static_cast<unsigned>(values.size()),
                                                            input, 1, 0);
    // A lost or missing link is told by the link; a refusal is told here.
    if (IsCommandFailure(result) && !GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        AfxMessageBox(kStringCommandFailed);
}
