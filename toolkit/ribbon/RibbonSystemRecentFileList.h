#pragma once
// CKTKRibbonControlSystemRecentFileList: the caption row of the recent
// documents on the system popup. Before each layout of its popup it puts
// one numbered entry per file of the application's recent-file list after
// itself (pinable entries when the list is the pinable one) and takes back
// those of the time before.

#include "toolkit/ribbon/RibbonSystemPopupBar.h"

class CKTKPinableRecentFileList;
class CRecentFileList;

class CKTKRibbonControlSystemRecentFileList : public CKTKRibbonControlSystemPopupBarListCaption {
    DECLARE_SERIAL(CKTKRibbonControlSystemRecentFileList)

public:
    // An entry of a plain recent-file list.
    class CControlFileItem : public CKTKRibbonControlSystemPopupBarListItem {
        DECLARE_DYNCREATE(CControlFileItem)

    public:
        CControlFileItem() { m_bNumberedCaption = TRUE; }
    };

    // An entry of the pinable list: pinning it pins its file in the list.
    class CControlPinableFileItem : public CKTKRibbonControlSystemPopupBarPinableListItem {
        DECLARE_DYNCREATE(CControlPinableFileItem)

    public:
        CControlPinableFileItem() { m_bNumberedCaption = TRUE; }
        CControlPinableFileItem(CKTKPinableRecentFileList* pList, int nIndex);

        // A change redraws the popup; the file's pinned flag always follows.
        void SetChecked(int nChecked) override;
        void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;

        int GetFileIndex() const { return m_nFileIndex; }

    private:
        CKTKPinableRecentFileList* m_pList = nullptr;
        int m_nFileIndex = 0;
    };

    // The entries' flags: own enabled and checked state, tooltip on the
    // popup.
    static constexpr DWORD kItemFlags = ktkFlagManualUpdate | ktkFlagShowPopupBarToolTip;

    // Removes the entries made last time, then, outside customization, adds
    // one per recent file; nothing more when the site let the list go as a
    // selected entry went.
    void OnCalcDynamicSize(DWORD dwMode) override;
    // Only popup bars take the list.
    BOOL IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint point, int& nDropEffect) override;

    // The application's recent-file list; null when it has none.
    virtual CRecentFileList* GetRecentFileList();
    // The command of the first entry; the others follow.
    virtual int GetFirstMruID();

    // The entry's caption: every "&" doubled; "&n name" for n from 1 to 9,
    // the doubled name alone from 10 on.
    static CString FormatCaption(const CString& strName, int n);

private:
    // Takes back the entries right after the list, and no other control.
    // FALSE when the site, told as a selected entry went, let the list or
    // its control list go: neither may be read after.
    BOOL RemoveFileItems(int nFirstId, int nCount);
};
