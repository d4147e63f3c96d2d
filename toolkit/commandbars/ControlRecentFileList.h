#pragma once
// CKTKControlRecentFileList: stands in a menu for the application's most
// recently used files. Each time its popup lays out, it replaces the items
// it made last time with one numbered item per file; with no file it shows
// itself, disabled; in customize mode it shows itself as a placeholder.

#include "toolkit/commandbars/ControlButton.h"

class CRecentFileList;

class CKTKControlRecentFileList : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlRecentFileList)

public:
    void OnCalcDynamicSize(DWORD dwMode) override;
    // Customization drops it only onto popup bars.
    BOOL IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint point, int& nDropEffect) override;

    // The application's list; null when it keeps none.
    virtual CRecentFileList* GetRecentFileList();
    // The command of the first file's item; the next files follow.
    virtual int GetFirstCommandId() const;
};
