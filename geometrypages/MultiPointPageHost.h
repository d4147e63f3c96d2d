#pragma once
// What the multi-point page needs of the window that hosts it while a long
// grid operation runs: a status text and the progress display.

#include "framework/String.h"

class IMultiPointPageHost {
public:
    // Shows the status text; HideStatusText takes it away again.
    virtual void ShowStatusText(const CString& text) = 0;
    virtual void HideStatusText() = 0;
    virtual void BeginProgress() = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;

protected:
    ~IMultiPointPageHost() = default;
};
