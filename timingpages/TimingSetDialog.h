#pragma once
// CTimingSetDialog: the input timing page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CTimingSetDialog : public CDialog {
public:
    CTimingSetDialog();

    void SetChannel(int) {}
    void FillModeLists() {}
    void SelectInput(int) {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
