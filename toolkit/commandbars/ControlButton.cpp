#include "toolkit/commandbars/ControlButton.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/PopupBar.h"

CKTKControlPopup::CKTKControlPopup()
{
    m_controlType = ktkControlPopup;
}

CKTKControlPopup::~CKTKControlPopup()
{
    if (m_pPopupBar)
        m_pPopupBar->InternalRelease();
}

CKTKCommandBar* CKTKControlPopup::GetCommandBar() const
{
    return m_pPopupBar;
}

void CKTKControlPopup::SetCommandBar(CKTKPopupBar* pPopupBar)
{
    if (m_pPopupBar)
        m_pPopupBar->InternalRelease();
    m_pPopupBar = pPopupBar;
}

void CKTKControlButton::OnClick(BOOL bKeyboard, CPoint)
{
    if (!GetEnabled())
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode())
        return;
    if (bKeyboard) {
        OnExecute();
        return;
    }
    if (m_pParent && (m_pParent->GetType() != ktkBarTypePopup || m_nExecuteOnPressInterval > 0))
        ClickToolBarButton();
}

void CKTKControlButton::OnLButtonUp(CPoint)
{
    if (!GetEnabled() || !m_pParent)
        return;
    if (m_pParent->GetType() == ktkBarTypePopup || m_pParent->GetPosition() == ktkBarPopup)
        OnExecute();
}
