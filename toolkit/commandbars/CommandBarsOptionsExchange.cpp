// The options' exchange with a profile and the keyboard-cue setting.

#include "framework/Archive.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/PropExchange.h"

namespace {

// Stores the set as one binary value: the count, then an id and a BOOL for each entry. FALSE means
// that there was no archive or that it failed midway.
BOOL ExchangeCommandSetBlob(CKTKPropExchange* pPX, LPCTSTR pszPropName, CKTKCommandSet& set)
{
    CArchive* pArchive = pPX->GetArchive(pszPropName);
    if (!pArchive)
        return FALSE;
    BOOL bResult = TRUE;
    try {
        if (pPX->m_bLoading) {
            for (DWORD_PTR nCount = pArchive->ReadCount(); nCount > 0; nCount--) {
                UINT nId = 0;
                // The stored BOOL is read only to move on to the next id; membership alone counts,
                // so each id is mapped to TRUE.
                BOOL bValue = FALSE;
                *pArchive >> nId >> bValue;
                set.SetAt(nId, TRUE);
            }
        } else {
            pArchive->WriteCount(set.GetCount());
            UINT nId = 0;
            BOOL bValue = FALSE;
            for (POSITION pos = set.GetStartPosition(); pos;) {
                set.GetNextAssoc(pos, nId, bValue);
                *pArchive << nId << bValue;
            }
        }
    } catch (CArchiveException* e) {
        // A damaged value leaves what was read so far.
        e->Delete();
        bResult = FALSE;
    }
    // Reached after an archive exception as well, since the handler above swallows it; the archive
    // is given back either way.
    pPX->ReleaseArchive(pszPropName, pArchive);
    return bResult;
}

// Stores the set as readable entries: the ids 100 and 205 become Count = 2, Item0 = 100 and Item1
// = 205, in the order in which the map yields them.
BOOL ExchangeCommandSetSection(CKTKPropExchange* pPX, LPCTSTR pszPropName, CKTKCommandSet& set)
{
    CKTKPropExchange* pSection = pPX->GetSection(pszPropName);
    if (!pSection)
        return FALSE;
    // When storing, this is the number written; when loading, the stored count replaces it.
    int nCount = static_cast<int>(set.GetCount());
    BOOL bResult = PX_Int(pSection, L"Count", nCount, 0);
    CString strItem;
    if (pPX->m_bLoading) {
        for (int i = 0; i < nCount; i++) {
            int nId = 0;
            strItem.Format(L"Item%i", i);
            // The stored count may overstate the items: stop at the first gap.
            if (!PX_Int(pSection, strItem, nId))
                break;
            set.SetAt(static_cast<UINT>(nId), TRUE);
        }
    } else {
        int i = 0;
        UINT nId = 0;
        BOOL bValue = FALSE;
        for (POSITION pos = set.GetStartPosition(); pos; i++) {
            set.GetNextAssoc(pos, nId, bValue);
            // The exchange knows only int, so the id is cast here and cast back on loading, which
            // keeps ids above INT_MAX intact.
            int nItem = static_cast<int>(nId);
            strItem.Format(L"Item%i", i);
            PX_Int(pSection, strItem, nItem, 0);
        }
    }
    // The section came with a reference of its own, which ends here.
    pSection->InternalRelease();
    return bResult;
}

} // namespace

BOOL PX_CommandSet(CKTKPropExchange* pPX, LPCTSTR pszPropName, CKTKCommandSet& set)
{
    if (!pPX)
        return FALSE;
    // Emptied before the value is looked for, so a missing or unreadable value leaves an empty set
    // and not the old one.
    if (pPX->m_bLoading)
        set.RemoveAll();
    return pPX->IsAllowBlobValues() ? ExchangeCommandSetBlob(pPX, pszPropName, set)
                                    : ExchangeCommandSetSection(pPX, pszPropName, set);
}

void CKTKCommandBarsOptions::DoPropExchange(CKTKPropExchange* pPX, BOOL bUserOptionsOnly)
{
    // Every value is written, and a missing one keeps the value it has.
    pPX->m_bUseDefaultOnLoad = FALSE;
    pPX->m_bUseDefaultOnSave = FALSE;
    // Has to come first: on loading, the stored number replaces m_dwSchema and decides which of
    // the values below are exchanged at all.
    PX_DWord(pPX, L"Schema", pPX->m_dwSchema, 38);
    const BOOL bSchema8 = pPX->m_dwSchema >= 8;
    // An empty set is not stored. On loading the call is made in any case, because PX_CommandSet
    // also clears the old ids.
    const auto exchangeSet = [pPX](LPCTSTR pszName, CKTKCommandSet& set) {
        if (pPX->m_bLoading || !set.IsEmpty())
            PX_CommandSet(pPX, pszName, set);
    };

    PX_Bool(pPX, L"AlwaysShowFullMenus", bAlwaysShowFullMenus, TRUE);
    PX_Bool(pPX, L"ShowFullAfterDelay", bShowFullAfterDelay, TRUE);
    PX_Bool(pPX, L"ToolBarScreenTips", bToolBarScreenTips, TRUE);
    PX_Bool(pPX, L"ToolBarAccelTips", bToolBarAccelTips, FALSE);
    PX_Bool(pPX, L"LargeIcons", bLargeIcons, FALSE);
    if (bSchema8)
        exchangeSet(L"UsedCommands", mapUsedCommands);
    // The user options include the animation at any schema. A full exchange at schema 7 leaves it
    // out.
    if (bSchema8 || bUserOptionsOnly)
        PX_DWord(pPX, L"Animation", nAnimationType, 0);
    if (bUserOptionsOnly)
        return;

    PX_Bool(pPX, L"SyncFloatingBars", bSyncFloatingBars, TRUE);
    PX_Bool(pPX, L"ShowExpandButtonAlways", bShowExpandButtonAlways, TRUE);
    PX_Size(pPX, L"IconsSize", szIcons, CSize(0, 0));
    PX_Size(pPX, L"LargeIconsSize", szLargeIcons, CSize(0, 0));
    if (bSchema8)
        exchangeSet(L"HiddenCommands", mapHiddenCommands);
    // The icon options live in the paint manager.
    BOOL bNoPaintManager[4] = {};
    // Stands in when there is no paint manager: storing then writes the same defaults as those
    // named below, and loaded values are read and dropped.
    bNoPaintManager[CKTKPaintManager::kUseFadedIcons] = TRUE;
    bNoPaintManager[CKTKPaintManager::kUseDisabledIcons] = TRUE;
    CKTKPaintManager* pPaintManager = m_pCommandBars ? m_pCommandBars->GetPaintManager() : nullptr;
    BOOL* pIconOptions = pPaintManager ? pPaintManager->GetIconOptions() : bNoPaintManager;
    PX_Bool(pPX, L"IconsWithShadow", pIconOptions[CKTKPaintManager::kIconsWithShadow], FALSE);
    PX_Bool(pPX, L"UseDisabledIcons", pIconOptions[CKTKPaintManager::kUseDisabledIcons], TRUE);
    PX_Bool(pPX, L"UseFadedIcons", pIconOptions[CKTKPaintManager::kUseFadedIcons], TRUE);
    if (bSchema8) {
        PX_Bool(pPX, L"SyncFloatingBars", bSyncFloatingBars, TRUE);
        PX_Bool(pPX, L"ShowExpandButtonAlways", bShowExpandButtonAlways, TRUE);
        PX_Bool(pPX, L"DblClickFloat", bDblClickFloat, FALSE);
        PX_Bool(pPX, L"ShowTextBelowIcons", bShowTextBelowIcons, FALSE);
        PX_Bool(pPX, L"AltDragCustomization", bAltDragCustomization, TRUE);
        PX_Bool(pPX, L"AutoHideUnusedPopups", bAutoHideUnusedPopups, TRUE);
        PX_Size(pPX, L"PopupIconsSize", szPopupIcons, CSize(0, 0));
    }
    if (pPX->m_dwSchema >= 9) {
        PX_DWord(pPX, L"KeyboardCuesUse", nKeyboardCuesUse, 1);
        PX_DWord(pPX, L"KeyboardCuesShow", nKeyboardCuesShow, 0);
        // The exchange has only filled the field; this call passes the setting on to the
        // collection. Storing changes nothing, so it needs no such step.
        if (pPX->m_bLoading)
            SetKeyboardCuesShow(nKeyboardCuesShow);
    }
}

// Value 1 hides the underlines. Value 2 hides them and follows the system only if the system hides
// them too, else they are shown. Any other value shows them. Without a collection the value is
// just stored.
void CKTKCommandBarsOptions::SetKeyboardCuesShow(DWORD nShow)
{
    nKeyboardCuesShow = nShow;
    BOOL bVisible = nShow != 1;
    BOOL bFollowSystem = FALSE;
    if (nShow == 2 && !IsSystemKeyboardCuesShown()) {
        bFollowSystem = TRUE;
        bVisible = FALSE;
    }
    if (m_pCommandBars)
        m_pCommandBars->SetKeyboardCuesState(bVisible, bFollowSystem);
}

BOOL CKTKCommandBarsOptions::IsSystemKeyboardCuesShown() const
{
    // Preset to TRUE, so that the underlines count as shown if the system call fails.
    BOOL bShown = TRUE;
    ::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &bShown, 0);
    return bShown;
}
