/*
 * Adds switches to a switch pane and holds the status bar's reference on its image manager until
 * another replaces it or the bar ends. Without one, the process-wide manager serves.
 */
#include "toolkit/commandbars/StatusBar.h"

#include "toolkit/foundation/ImageManager.h"

KTKStatusSwitch& CKTKStatusSwitchPane::AddSwitch(UINT nId)
{
    KTKStatusSwitch item;
    item.nId = nId;
    return m_arrSwitches[m_arrSwitches.Add(item)];
}

CKTKStatusBar::~CKTKStatusBar()
{
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
}

CKTKImageManager* CKTKStatusBar::GetImageManager() const
{
    return m_pImageManager ? m_pImageManager : KTKGetImageManager();
}

void CKTKStatusBar::SetImageManager(CKTKImageManager* pImageManager)
{
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}
