#pragma once
// CKTKControl: one item on a command bar: its kind, style, state and the
// bar it sits on, as the paint manager measures and draws it.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Gdi.h"
#include "toolkit/commandbars/CommandBarTypes.h"

class CKTKCommandBar;

class CKTKControl : public CCmdTarget {
public:
    CKTKControl();
    ~CKTKControl() override;

    KTKControlType GetType() const { return m_controlType; }
    void SetType(KTKControlType controlType) { m_controlType = controlType; }
    CKTKCommandBar* GetParent() const { return m_pParent; }
    void SetParent(CKTKCommandBar* pParent) { m_pParent = pParent; }

    KTKButtonStyle GetStyle() const { return m_buttonStyle; }
    void SetStyle(KTKButtonStyle buttonStyle) { m_buttonStyle = buttonStyle; }
    BOOL GetEnabled() const { return m_bEnabled != 0; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    BOOL IsItemDefault() const { return m_bDefaultItem; }
    void SetItemDefault(BOOL bDefault) { m_bDefaultItem = bDefault; }

    // IconSize when set, else the parent bar's icon size.
    CSize GetIconSize() const;
    void SetIconSize(CSize size) { m_szIcon = size; }

protected:
    KTKControlType m_controlType = ktkControlButton;
    CKTKCommandBar* m_pParent = nullptr;
    KTKButtonStyle m_buttonStyle = ktkButtonAutomatic;
    int m_bEnabled = 1;
    BOOL m_bDefaultItem = FALSE;
    CSize m_szIcon{0, 0};
};
