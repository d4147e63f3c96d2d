#include "toolkit/commandbars/CommandBar.h"

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"

CKTKCommandBar::CKTKCommandBar(KTKBarType barType, CKTKCommandBarsCollection* pCommandBars)
    : m_barType(barType)
    , m_barPosition(barType == ktkBarTypePopup ? ktkBarPopup : ktkBarTop)
    , m_pCommandBars(pCommandBars)
    , m_pControls(new CKTKControls)
{
    m_pControls->SetParent(this);
}

CKTKCommandBar::~CKTKCommandBar()
{
    m_pControls->RemoveAll();
    m_pControls->InternalRelease();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
}

CSize CKTKCommandBar::GetIconSize() const
{
    if (m_szIcons != CSize(0, 0))
        return m_szIcons;
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetAutoIconSize(FALSE) : CSize(16, 16);
}

CSize CKTKCommandBar::GetLargeIconSize(BOOL bAutoSize) const
{
    if (m_szIcons != CSize(0, 0))
        return CSize(m_szIcons.cx * 2, m_szIcons.cy * 2);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return bAutoSize && pPaintManager ? pPaintManager->GetAutoIconSize(TRUE) : CSize(32, 32);
}

CSize CKTKCommandBar::GetButtonSize() const
{
    if (m_szButtons != CSize(0, 0))
        return m_szButtons;
    const CSize szIcon = GetIconSize();
    return CSize(szIcon.cx + 6, szIcon.cy + 6);
}

CKTKPaintManager* CKTKCommandBar::GetPaintManager() const
{
    if (m_pPaintManager)
        return m_pPaintManager;
    return m_pCommandBars ? m_pCommandBars->GetPaintManager() : KTKGetPaintManager();
}

void CKTKCommandBar::SetPaintManager(CKTKPaintManager* pPaintManager)
{
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
}

CKTKPopupBar::CKTKPopupBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKCommandBar(ktkBarTypePopup, pCommandBars)
{
}
