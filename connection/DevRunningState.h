#pragma once
// CDevRunningState: the running state page. One button collects the debug
// messages of the system board and of every present input and output board
// and shows them as one text. Nothing is kept between presses.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

// System-board messages asked for at most: a processor that never refuses
// an index must not hold the page for ever.
constexpr int kMaxSystemDebugMessages = 100;
// Messages asked of each input and output board at most.
constexpr int kMaxBoardDebugMessages = 5;

class CDevRunningState : public CDialog {
public:
    CDevRunningState();

    // Button 1649: rebuilds the whole text of edit 1650 from the processor.
    afx_msg void OnReadRunningInfo();

protected:
    // Enter and Escape leave the page as it is.
    afx_msg void OnKeepPage();

    DECLARE_MESSAGE_MAP()
};
