// The correction window runs the board, wall and output channel readers for
// the device initialisation, the launcher's refresh and the re-read after a
// resolution change.

#include "connection/QUADRELLEDlg.h"

bool CQUADRELLEDlg::ReadDeviceBoards(const CString& consequence)
{
    return m_boardReader.ReadDeviceBoards(consequence);
}

bool CQUADRELLEDlg::ReadScreenWalls()
{
    return m_boardReader.ReadScreenWalls();
}

bool CQUADRELLEDlg::ReadInputCards()
{
    return m_boardReader.ReadInputCards();
}

bool CQUADRELLEDlg::ReadBoardLists()
{
    return m_boardReader.ReadBoardLists();
}

bool CQUADRELLEDlg::ReadOutputChannels()
{
    return m_channelReader.ReadOutputChannels();
}

bool CQUADRELLEDlg::ReadOutputTimings(int channel)
{
    return m_channelReader.ReadOutputTimings(channel);
}

bool CQUADRELLEDlg::ReadWarpPoints(int channel, int position)
{
    return m_channelReader.ReadWarpPoints(channel, position);
}

int CQUADRELLEDlg::GetOutputCardIndex(int output) const
{
    return m_channelReader.GetOutputCardIndex(output);
}

LRESULT CQUADRELLEDlg::OnDeviceStateMismatch(WPARAM, LPARAM)
{
    RereadOutputState();
    return 0;
}
