// Buttons of every bar from a toolbar resource or an id list, and the tip
// of the control under the mouse.

#include "toolkit/commandbars/CommandBar.h"

#include <cstring>
#include <vector>

#include "framework/ModuleState.h"
#include "framework/ToolBar.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/ShortcutManager.h"
#include "toolkit/foundation/IconResourceData.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ToolTipHelpers.h"

namespace {

// The words of a toolbar resource: version, bitmap width and height,
// count, then the ids (0 a separator).
struct ToolBarResource {
    CSize szBitmap{0, 0};
    // Zeros are kept, so SetButtons sees where the separators stand.
    std::vector<UINT> ids;
};

BOOL ReadToolBarResource(UINT nIDResource, ToolBarResource& resource)
{
    LPCTSTR lpszName = MAKEINTRESOURCE(nIDResource);
    HINSTANCE hInstance = AfxFindResourceHandle(lpszName, RT_TOOLBAR);
    DWORD nSize = 0;
    const BYTE* pData =
        hInstance ? KTKResourceBytes(hInstance, ::FindResource(hInstance, lpszName, RT_TOOLBAR), &nSize) : nullptr;
    // The four header words must be present before they are read.
    if (!pData || nSize < 4 * sizeof(WORD))
        return FALSE;
    WORD rgHeader[4];
    std::memcpy(rgHeader, pData, sizeof(rgHeader));
    resource.szBitmap = CSize(rgHeader[1], rgHeader[2]);
    const DWORD nAvailable = nSize / sizeof(WORD) - 4;
    // The stored count is limited to the words really there: 20 bytes hold 10 words, 6 after the
    // header, so a count of 8 reads 6 ids.
    const DWORD nCount = rgHeader[3] < nAvailable ? rgHeader[3] : nAvailable;
    for (DWORD i = 0; i < nCount; i++) {
        WORD nId = 0;
        // Ids start after the header, so i = 0 reads bytes 8 and 9.
        std::memcpy(&nId, pData + (4 + i) * sizeof(WORD), sizeof(nId));
        resource.ids.push_back(nId);
    }
    return TRUE;
}

} // namespace

BOOL CKTKCommandBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    // Cleared before any check, so the bar is empty after a failed read. If only the icons fail,
    // the result is FALSE but the new buttons stay.
    m_pControls->RemoveAll();
    // Resource ids are 16 bits wide, so a zero low word names no resource and the call just clears
    // the bar.
    if (LOWORD(nIDResource) == 0)
        return FALSE;
    ToolBarResource resource;
    if (!ReadToolBarResource(nIDResource, resource))
        return FALSE;
    SetButtons(resource.ids.data(), static_cast<int>(resource.ids.size()));
    if (!bLoadIcons)
        return TRUE;
    // The image manager gets only the ids of real buttons, in order: 10, 0, 11 becomes 10, 11.
    std::vector<UINT> commands;
    for (UINT nId : resource.ids)
        if (nId != 0)
            commands.push_back(nId);
    if (!GetImageManager()->SetIconsFromBitmapResource(nIDResource, commands.data(), static_cast<int>(commands.size()),
                                                       resource.szBitmap))
        return FALSE;
    // Images 16 wide leave m_szIcons as it was.
    if (resource.szBitmap.cx != 16)
        m_szIcons = resource.szBitmap;
    return TRUE;
}

// Replaces the bar's controls. For each nonzero id the site may supply a control or change the
// request before creation, and is told of the result afterwards.
BOOL CKTKCommandBar::SetButtons(const UINT* pButtons, int nCount)
{
    m_pControls->RemoveAll();
    CWnd* pSite = GetSite();
    // Messages need a window; without one the controls are made from the request's defaults.
    if (pSite && !pSite->GetSafeHwnd())
        pSite = nullptr;
    BOOL bBeginGroup = FALSE;
    for (int i = 0; i < nCount; i++) {
        if (pButtons[i] == 0) {
            // A zero makes no control but marks the next one created. In 5, 0, 0, 7 the 7 begins a
            // single group, and a zero at the end has no effect.
            bBeginGroup = TRUE;
            continue;
        }
        KTK_CREATECONTROL request;
        request.nID = static_cast<int>(pButtons[i]);
        request.bToolBar = TRUE;
        // The position in the id list, separators included: in 5, 0, 7 the 7 gets index 2 though
        // it is the second control.
        request.nIndex = i;
        request.pCommandBar = this;
        request.strCaption = m_strTitle;
        CKTKControl* pControl = nullptr;
        // SendMessage returns only after the site has handled the request, so a local variable
        // will do. If the site supplies no control, its changes to id, type and style still count
        // below.
        if (pSite && pSite->SendMessage(WM_KTK_BEFORECREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)) &&
            request.pControl) {
            pControl = m_pControls->AddControl(request.pControl);
            m_pControls->SetupControl(pControl, request.nID, CString(), FALSE);
        } else {
            pControl = m_pControls->AddByType(request.controlType, request.nID);
            if (pControl) {
                if (pControl->GetStyle() != request.buttonStyle) {
                    pControl->SetStyle(request.buttonStyle);
                    pControl->RedrawParent(FALSE);
                }
                if (request.controlType == ktkControlPopup)
                    pControl->SetIconId(request.nID);
            }
        }
        if (pControl && bBeginGroup) {
            pControl->SetBeginGroup(TRUE);
            bBeginGroup = FALSE;
        }
        // The site sees the control really added, or null if none could be made.
        request.pControl = pControl;
        if (pSite)
            pSite->SendMessage(WM_KTK_AFTERCREATECONTROL, 0, reinterpret_cast<LPARAM>(&request));
    }
    return TRUE;
}

// Returns -1 for no tip, after the checks that concern the whole bar and before any text is
// fetched.
INT_PTR CKTKCommandBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_nTrackingMode == 2 && m_barPosition != ktkBarPopup)
        return -1;
    if (m_nPopuped != -1)
        return -1;
    CKTKMouseManager* pMouseManager = GetMouseManager();
    if (pMouseManager->IsMouseLocked() || pMouseManager->IsBlockedByTracking(const_cast<CKTKCommandBar*>(this)))
        return -1;
    if (m_pCommandBars && !m_pCommandBars->GetCommandBarsOptions()->bToolBarScreenTips)
        return -1;
    CKTKControl* pControl = HitTest(point);
    if (!pControl)
        return -1;
    // Popup bars show tips only when the option or the control's own flag asks for them, and not
    // without a command bars object.
    if (m_barType == ktkBarTypePopup &&
        !(m_pCommandBars && (m_pCommandBars->GetCommandBarsOptions()->bShowPopupBarToolTips ||
                             (pControl->GetFlags() & ktkFlagShowPopupBarToolTip))))
        return -1;
    // A control can answer for itself: -1 leaves the tip to the code below, 0 suppresses it, and
    // other values are passed on.
    if (const INT_PTR nControlHit = pControl->OnToolHitTest(point, pTI); nControlHit != -1)
        return nControlHit == 0 ? -1 : nControlHit;
    const INT_PTR nHit = pControl->GetIconId();
    CString strTip = pControl->GetTooltip();
    if (strTip.IsEmpty())
        return -1;
    // Reading the first character is valid because empty tips have returned above. A tip starting
    // with '<' gets no shortcut added.
    if (m_pCommandBars && m_pCommandBars->GetCommandBarsOptions()->bToolBarAccelTips && strTip[0] != L'<') {
        CString strShortcut = pControl->GetShortcutText();
        // The control's own shortcut text wins over the one looked up by id. "Save" with "Ctrl+S"
        // becomes "Save (Ctrl+S)".
        if (strShortcut.IsEmpty() && pControl->GetID() != 0)
            m_pCommandBars->GetShortcutManager()->FindShortcutText(pControl->GetID(), strShortcut);
        if (!strShortcut.IsEmpty())
            strTip += L" (" + strShortcut + L")";
    }
    const CString strDescription = pControl->GetDescription();
    KTKFillToolInfoEx(pTI, m_hWnd, pControl->GetRect(), nHit, strTip, strTip, strDescription, GetImageManager());
    // The extra data may be absent; where present, it leads the receiver of the tip back to its
    // control.
    if (KTK_TOOLINFO_EXTRA* pExtra = KTKGetToolInfoExtra(pTI))
        pExtra->pControl = pControl;
    return nHit == 0 ? -1 : nHit;
}
