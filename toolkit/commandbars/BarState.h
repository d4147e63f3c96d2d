#pragma once
// The layout of a collection's tool bars in the application's profile: one
// record per bar (section "<profile>-Bar<i>") and the holder of the records
// with the screen size they were saved at, by which positions are scaled
// when the screen changed.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "framework/GeometryTypes.h"
#include "toolkit/commandbars/ToolBar.h"

class CKTKBarStateInfo;

// The layout record of one bar.
class CKTKToolBar::CToolBarInfo {
public:
    // 32767: no width yet.
    static constexpr int kNoMRUWidth = 0x7FFF;
    static constexpr int kDefaultClientSize = 200;

    // Reads "<profile>-Bar<nIndex>", missing values taking their defaults;
    // positions go through the holder's scaling. FALSE only without a
    // holder.
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, CKTKBarStateInfo* pInfo);
    // Empties the section and writes it; values at their defaults are left
    // out where the profile layout allows it.
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);

    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    // Screen coordinates when floating, else client coordinates of the dock
    // bar.
    CPoint m_pointPos{-1, -1};
    int m_nMRUWidth = kNoMRUWidth;
    // The dock bar last docked to (its window id) and the place in it.
    int m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0};
    CPoint m_ptMRUFloatPos{0, 0};
    // Not stored.
    CKTKToolBar* m_pBar = nullptr;
    BOOL m_bDialogBar = FALSE;
    CSize m_szDialogBarDockingClient{kDefaultClientSize, kDefaultClientSize};
    CSize m_szDialogBarFloatingClient{kDefaultClientSize, kDefaultClientSize};
};

class CKTKBarStateInfo {
public:
    // Takes the current screen size.
    CKTKBarStateInfo();
    ~CKTKBarStateInfo();

    CKTKBarStateInfo(const CKTKBarStateInfo&) = delete;
    CKTKBarStateInfo& operator=(const CKTKBarStateInfo&) = delete;

    // The summary ("Bars", "ScreenCX", "ScreenCY"), then one record per bar
    // it counts, read until the first bar section that is missing.
    void LoadState(LPCTSTR lpszProfileName);
    // The records as "<profile>-Bar0" ... and the summary; sections of
    // further bars saved before stay as they are.
    void SaveState(LPCTSTR lpszProfileName);

    // Positions are scaled when both stored dimensions are known and differ
    // from the current screen's.
    void SetStoredScreenSize(CSize szStored);
    BOOL IsScaling() const { return m_bScale; }
    CSize GetScreenSize() const { return m_szScreen; }
    // Scaled, then kept inside the work area of the monitor there.
    void ScalePoint(CPoint& point) const;
    // Moved (not resized) as its top-left point scales, then into the work
    // area.
    void ScaleRect(CRect& rc) const;

    // The records, owned by the holder.
    CArray<CKTKToolBar::CToolBarInfo*, CKTKToolBar::CToolBarInfo*> m_arrBarInfo;

protected:
    CSize m_szScreen;
    CSize m_szStoredScreen{0, 0};
    BOOL m_bScale = FALSE;
};
