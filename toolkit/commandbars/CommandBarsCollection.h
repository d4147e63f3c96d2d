#pragma once
// CKTKCommandBarsCollection: the command-bar system of one hosting window,
// here without windows: its site, options, actions, customize mode, and the
// paint and image managers its bars draw with.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "toolkit/commandbars/ControlAction.h"

class CKTKCommandBarsOptions;
class CKTKImageManager;
class CKTKPaintManager;
class CWnd;

class CKTKCommandBarsCollection : public CCmdTarget {
public:
    CKTKCommandBarsCollection();
    ~CKTKCommandBarsCollection() override;

    // The hosting window (not owned); bars and controls send it their
    // messages.
    CWnd* GetSite() const { return m_pSite; }
    void SetSite(CWnd* pSite) { m_pSite = pSite; }
    CKTKCommandBarsOptions* GetCommandBarsOptions() const { return m_pOptions; }
    // The owner-drawn frame is attached (the frame hook comes with the
    // bar windows).
    BOOL IsFrameThemeActive() const { return m_bFrameThemeActive; }

    // Actions are off until enabled.
    void EnableActions(BOOL bEnable = TRUE) { m_bEnableActions = bEnable; }
    BOOL IsActionsEnabled() const { return m_bEnableActions; }
    CKTKControlActionList* GetActions() { return &m_actions; }
    // Only for ids 1 to 0xFFFFFFE; null otherwise.
    CKTKControlAction* AddAction(int nId);
    CKTKControlAction* FindAction(int nId) const;

    BOOL IsCustomizeMode() const { return m_bCustomizeMode; }
    void SetCustomizeMode(BOOL bCustomizeMode) { m_bCustomizeMode = bCustomizeMode; }

    // Mnemonic underlines of the bars.
    BOOL IsKeyboardCuesVisible() const { return m_bKeyboardCuesVisible; }

    // The collection's own paint manager, else the process default.
    CKTKPaintManager* GetPaintManager() const;
    // Takes one reference.
    void SetPaintManager(CKTKPaintManager* pPaintManager);
    // The collection's own image manager, else the process-wide one.
    CKTKImageManager* GetImageManager() const;
    void SetImageManager(CKTKImageManager* pImageManager) { m_pImageManager = pImageManager; }

protected:
    BOOL m_bFrameThemeActive = FALSE;

private:
    CWnd* m_pSite = nullptr;
    CKTKCommandBarsOptions* m_pOptions;
    CKTKControlActionList m_actions;
    BOOL m_bEnableActions = FALSE;
    BOOL m_bCustomizeMode = FALSE;
    BOOL m_bKeyboardCuesVisible = TRUE;
    CKTKPaintManager* m_pPaintManager = nullptr;
    CKTKImageManager* m_pImageManager = nullptr;
};
