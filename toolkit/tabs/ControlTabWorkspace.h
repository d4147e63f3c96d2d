#pragma once
// CKTKControlTabWorkspace: a command-bar control that shows the tab client's
// single tab group inside a command bar instead of above the MDI children.
// The control owns the group; the tab client shows it while the control is
// its hosted workspace (CKTKTabClientWnd::SetHostedWorkspace), and the group
// asks the control's bar for its layout and redraws.

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/tabs/TabClientWorkspace.h"

class CKTKControlTabWorkspace : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlTabWorkspace)

public:
    // The group as the control's bar shows it: the bar's side gives the
    // tab position, the bar draws it and lays it out.
    class CControlWorkspace : public CKTKTabClientWnd::CWorkspace {
    public:
        explicit CControlWorkspace(CKTKControlTabWorkspace* pControl) : m_pControl(pControl) {}

        void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
        TabPosition GetPosition() const override;
        CWnd* GetHostWindow() const override;
        // The control's next SetRect lays the group out again.
        void RequestLayout() override;

    private:
        CKTKControlTabWorkspace* m_pControl;
    };

    CKTKControlTabWorkspace();
    // A control still hosted gives the tab client back its own strip.
    ~CKTKControlTabWorkspace() override;

    CControlWorkspace* GetWorkspace() { return &m_workspace; }
    BOOL IsRepositionPending() const { return m_bRepositionPending; }

    // The header height across the bar, the control width along it.
    CSize GetSize(CDC* pDC) override;
    void SetRect(CRect rc) override;
    void Draw(CDC* pDC) override;
    // A mouse click goes to the strip; the keyboard does nothing.
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnMouseMove(CPoint point) override;
    void OnRemoved() override;
    // The tip of the tab under the point. The hit code is the tab's index
    // plus one, so the first tab is told apart from "no tool".
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

private:
    CKTKTabClientWnd* GetOwner() const { return m_workspace.GetOwner(); }
    HWND GetParentHwnd() const;

    CControlWorkspace m_workspace{this};
    BOOL m_bRepositionPending = FALSE;
};
