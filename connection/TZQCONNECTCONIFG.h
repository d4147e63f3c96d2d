#pragma once
// CTZQCONNECTCONIFG: the modeless connection dialog of the correction
// window. Temporary: the window from its template and the start-up connect
// request, which does nothing yet; the connection dialog replaces it.

#include "framework/Dialog.h"

class CTZQCONNECTCONIFG : public CDialog {
public:
    CTZQCONNECTCONIFG();

protected:
    afx_msg LRESULT OnAutoConnect(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
