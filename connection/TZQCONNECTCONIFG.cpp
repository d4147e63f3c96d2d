#include "connection/TZQCONNECTCONIFG.h"

#include "connection/WindowMessages.h"
#include "resources/mainwin_ids.h"

BEGIN_MESSAGE_MAP(CTZQCONNECTCONIFG, CDialog)
    ON_MESSAGE(WM_AUTO_CONNECT, &CTZQCONNECTCONIFG::OnAutoConnect)
END_MESSAGE_MAP()

CTZQCONNECTCONIFG::CTZQCONNECTCONIFG()
    : CDialog(IDD_CONNECT_CONFIG)
{
}

LRESULT CTZQCONNECTCONIFG::OnAutoConnect(WPARAM, LPARAM)
{
    return 0;
}
