#pragma once
// The button strips under the outer main window's tab row and the
// communication settings dialog. The strips keep no device logic of their
// own: their buttons forward to the correction window, the wall and fusion
// pages and the scene queries; only scene loading, refresh and the
// correction-mode choice decide anything here.

#include "controls/ButtonST.h"
#include "framework/Dialog.h"

class CQUADRELLEDlg;

// A strip under the tab row. Its buttons take the focus when clicked, as
// buttons do, and hand it back to the control the operator was on once
// their command is done (a dialog it ran closed included), unless the
// command put the focus elsewhere: the strip keeps no keys. A button
// pressed by key keeps the focus the operator gave it.
class CMenuStripDlg : public CDialogEx {
public:
    explicit CMenuStripDlg(UINT templateId) : CDialogEx(templateId) {}

protected:
    // A strip never ends.
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The focus outside the strip at the last press of the mouse on it;
    // none after a key.
    HWND m_focusBeforePress = nullptr;
};

// Launcher of the outer tab "Main function".
class CMFCMainFuncMenuDlg : public CMenuStripDlg {
public:
    CMFCMainFuncMenuDlg();

    void OnConnect();
    // The correction window's scene dialogs.
    void OnSceneSetting();
    void OnScenePolling();
    // Brings the local scene table of wall A in line with the processor's
    // scenes: a scene the processor holds is saved with its name, one it
    // definitely does not hold is deleted; an unanswered question changes
    // nothing.
    void OnSceneLoading();
    void OnAbout();
    // Reads boards and walls again without reconnecting and refreshes the
    // pages that show them.
    void OnRefresh();
    // The wall layout page's resolution dialog on its signal sources.
    void OnEnterSettings();

    CButtonST m_btnConnect;
    CButtonST m_btnSceneSetting;
    CButtonST m_btnScenePolling;
    CButtonST m_btnSceneLoading;
    CButtonST m_btnAbout;
    CButtonST m_btnRefresh;
    CButtonST m_btnEnterSettings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The scene buttons have the ids of IDCANCEL and IDABORT: only their own
    // clicks open the scene dialogs, and Escape in the strip does nothing.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()
};

// Strip of the outer tab "Output settings".
class COutputSetMenuDlg : public CMenuStripDlg {
public:
    COutputSetMenuDlg();

    void OnSolidifyCurrent();
    void OnSolidifyAll();
    // Ask before switching the correction mode; No puts the radios back.
    void OnEnableMultiPoint();
    void OnEnableGeometric();

    // The radios as the correction window shows the selected channel's mode.
    void ShowMultiPointMode();
    void ShowGeometryMode();
    void ShowNoMode();

    CButtonST m_btnSolidifyCurrent;
    CButtonST m_btnSolidifyAll;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    // Asks whether to switch to the mode named by string `modeName`.
    bool ConfirmModeSwitch(UINT modeName);
    void SetModeRadios(bool multiPoint, bool geometric);
};

// Strip of the outer tab "Other settings"; its about button stays hidden.
class COtherMenuDlg : public CMenuStripDlg {
public:
    COtherMenuDlg();

    // Runs the "Image test" dialog modally.
    void OnImageTest();

    CButtonST m_btnImageTest;
    CButtonST m_btnAbout;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnAbout();

    DECLARE_MESSAGE_MAP()
};

// "通讯设置": fields shown for the operator's reference; either button only
// closes it.
class CDConSetDlg : public CDialog {
public:
    explicit CDConSetDlg(CWnd* pParent = nullptr);
};

// The running program's correction window (the application's main window);
// null while there is none.
CQUADRELLEDlg* RunningCorrectionWindow();
