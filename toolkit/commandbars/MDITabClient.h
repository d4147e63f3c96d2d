#pragma once
// What the command bars ask of the tab client that the tab layer attaches
// to a frame's MDI client window (CKTKTabClientWnd derives from this).

#include <windows.h>

class CKTKMDITabClient {
public:
    // The tab client attached to the MDI client window, else null.
    static CKTKMDITabClient* FromMDIClient(HWND hWndMDIClient);

    // Redraws the tabs; with bRecalcFrame the frame lays out first.
    virtual void Refresh(BOOL bRecalcFrame) = 0;
    // Whether the workspace command (9155 to 9158) applies to the active
    // child.
    virtual BOOL IsWorkspaceCommandEnabled(UINT nID) = 0;

protected:
    virtual ~CKTKMDITabClient() = default;
};
