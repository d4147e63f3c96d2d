#pragma once
// CKTKTabClientWnd: the tabbed workspace over a frame's MDI client window.
// It takes the client window over and answers what the command bars ask;
// it keeps no tab groups yet, so no workspace command applies.

#include "framework/MDIFrameWnd.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/MDITabClient.h"

class CKTKTabClientWnd : public CWnd, public CKTKMDITabClient {
    DECLARE_DYNAMIC(CKTKTabClientWnd)

public:
    // Gives the MDI client window back.
    ~CKTKTabClientWnd() override;

    using CWnd::Attach;
    // Takes over the frame's MDI client window; FALSE when the frame has
    // none or it is taken over already.
    BOOL Attach(CMDIFrameWnd* pFrame);
    CMDIFrameWnd* GetParentFrame() const { return m_pParentFrame; }

    // Nothing without a frame or while a refresh runs.
    void Refresh(BOOL bRecalcFrame = TRUE) override;
    BOOL IsWorkspaceCommandEnabled(UINT nID) override;

private:
    CMDIFrameWnd* m_pParentFrame = nullptr;
    BOOL m_bRefreshing = FALSE;
};
