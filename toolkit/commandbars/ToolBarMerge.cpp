// A tool bar takes the controls of its loaded definition.

#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/ResourceManager.h"

void CKTKToolBar::MergeToolBar(CKTKToolBar* pNewBar, BOOL bSilent)
{
    CKTKControls* pNewControls = pNewBar->GetControls();
    CKTKOriginalControls* pNewOriginal = pNewControls->GetOriginalControls();
    CKTKOriginalControls* pOwnOriginal = m_pControls->GetOriginalControls();

    if (pNewOriginal && pOwnOriginal && !pNewOriginal->IsEqual(pOwnOriginal)) {
        // The program's defaults changed since the layout was saved; the
        // user decides only when the saved bar was customized.
        if (bSilent || pNewOriginal->IsEqual(pNewControls))
            return;
        CString strText;
        strText.Format(KTKGetResourceManager()->LoadString(kMergePromptId), static_cast<LPCTSTR>(m_strTitle));
        CWnd* pFrame = GetSite() ? GetSite()->GetTopLevelParent() : nullptr;
        if (!pFrame)
            pFrame = GetSite();
        if (AfxShowMessageBox(pFrame ? pFrame->GetSafeHwnd() : nullptr, strText, AfxGetAppName(),
                              MB_YESNO | MB_ICONQUESTION) == IDNO)
            TakeControlsKeepingResetPoint(pNewControls);
        return;
    }

    TakeControlsKeepingResetPoint(pNewControls);
    if (pNewOriginal) {
        pNewOriginal->InternalAddRef();
        m_pControls->SetOriginalControls(pNewOriginal);
    }
}

void CKTKToolBar::TakeControlsKeepingResetPoint(CKTKControls* pNewControls)
{
    // A list copy brings the other list's reset point too; the bar resets
    // to the program's own defaults.
    CKTKOriginalControls* pOwnOriginal = m_pControls->GetOriginalControls();
    if (pOwnOriginal)
        pOwnOriginal->InternalAddRef();
    m_pControls->Copy(pNewControls, FALSE);
    m_pControls->SetOriginalControls(pOwnOriginal);
}
