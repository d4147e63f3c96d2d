#pragma once
// CKTKStatusBar and its panes as the paint manager reads them: a pane's
// colours, borders, button states, font, margins, text (plain or markup),
// icon and alignment; a switch pane's switches; the bar's hot pane, its
// show-disabled-text flag and its image manager.

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "framework/Wnd.h"

class CKTKImageManager;
class CKTKMarkupUIElement;
class CKTKStatusBar;

// Pane style bit: the pane has no sunken border.
#ifndef SBPS_NOBORDERS
#define SBPS_NOBORDERS 0x0100
#endif

class CKTKStatusPane {
public:
    explicit CKTKStatusPane(CKTKStatusBar* pStatusBar = nullptr)
        : m_pStatusBar(pStatusBar)
    {
    }
    virtual ~CKTKStatusPane() = default;

    CKTKStatusBar* GetStatusBar() const { return m_pStatusBar; }

    // -1: no fill of its own.
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    // SBPS_NOBORDERS: the fill reaches the pane's edges.
    UINT m_nStyle = 0;
    BOOL m_bButton = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bEnabled = TRUE;
    // Not owned; null: the DC's font.
    CFont* m_pFont = nullptr;
    CRect m_rcMargins{0, 0, 0, 0};
    CString m_strText;
    // An icon of the status bar's image manager; 0: none.
    UINT m_nIconId = 0;
    // 0 left, 1 centre, 2 right.
    int m_nAlignment = 0;
    // -1: the paint manager's.
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextDisabled = static_cast<COLORREF>(-1);
    // Not owned; when set, the text is drawn from it as markup.
    CKTKMarkupUIElement* m_pMarkupElement = nullptr;

    // --- Bar state: the pane's id and its hidden bit -------------------------
    static constexpr DWORD kHidden = 0x10;
    UINT GetID() const { return m_nID; }
    DWORD GetFlags() const { return m_dwFlags; }
    BOOL IsVisible() const { return (m_dwFlags & kHidden) == 0; }
    // Changes the hidden bit; a change makes the status bar lay out again.
    void SetVisible(BOOL bVisible);
    // Where the bar's layout placed the pane, in client coordinates.
    CRect GetRect() const { return m_rcPane; }
    void SetRect(const CRect& rc) { m_rcPane = rc; }

private:
    friend class CKTKStatusBar;

    CKTKStatusBar* m_pStatusBar;
    UINT m_nID = 0;
    DWORD m_dwFlags = 0;
    CRect m_rcPane{0, 0, 0, 0};
};

// One switch of a switch pane.
struct KTKStatusSwitch {
    UINT nId = 0;
    // Set when the pane is measured.
    int nWidth = 0;
    BOOL bEnabled = TRUE;
    BOOL bChecked = FALSE;
    BOOL bHot = FALSE;
    BOOL bPressed = FALSE;
};

// A pane of buttons side by side, each showing the icon of its command.
class CKTKStatusSwitchPane : public CKTKStatusPane {
public:
    using CKTKStatusPane::CKTKStatusPane;

    // The reference holds until the next switch is added.
    KTKStatusSwitch& AddSwitch(UINT nId);
    int GetSwitchCount() const { return static_cast<int>(m_arrSwitches.GetSize()); }
    KTKStatusSwitch& GetSwitch(int nIndex) { return m_arrSwitches[nIndex]; }

private:
    CArray<KTKStatusSwitch, const KTKStatusSwitch&> m_arrSwitches;
};

class CKTKStatusBar : public CWnd {
public:
    CKTKStatusBar() = default;
    ~CKTKStatusBar() override;

    // The pane under the mouse (not owned), or null.
    CKTKStatusPane* GetHotPane() const { return m_pHotPane; }
    void SetHotPane(CKTKStatusPane* pPane) { m_pHotPane = pPane; }
    BOOL GetDrawDisabledText() const { return m_bDrawDisabledText; }
    void SetDrawDisabledText(BOOL bDraw) { m_bDrawDisabledText = bDraw; }
    // The bar's own image manager, else the process-wide one.
    CKTKImageManager* GetImageManager() const;
    // Takes one reference.
    void SetImageManager(CKTKImageManager* pImageManager);

    // --- Bar state: panes by id, the customizable flag, the saved state ------
    // A new last pane of the id, owned by the bar.
    CKTKStatusPane* AddPane(UINT nID);
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    // Null when the index is out of range.
    CKTKStatusPane* GetPaneAt(int nIndex) const;
    // The first pane of the id, or null.
    CKTKStatusPane* FindPane(UINT nID) const;
    // The pane's index, or -1 when it is not the bar's.
    int IndexOfPane(const CKTKStatusPane* pPane) const;
    // The panes after this index form the bar's second part (the looks
    // that split the bar draw it darker).
    int GetDividerIndex() const { return m_nDividerIndex; }
    void SetDividerIndex(int nIndex) { m_nDividerIndex = nIndex; }
    // Only a customizable bar keeps which panes are shown.
    BOOL IsCustomizable() const { return m_bCustomizable; }
    void SetCustomizable(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }
    // Panes are placed when the bar paints: a change redraws it.
    void RecalcLayout();
    // Whether the bar is shown and, customizable, which panes, in the
    // profile section named by the profile name.
    void LoadState(LPCTSTR lpszProfileName);
    void SaveState(LPCTSTR lpszProfileName);

private:
    std::vector<std::unique_ptr<CKTKStatusPane>> m_panes;
    BOOL m_bCustomizable = FALSE;
    int m_nDividerIndex = 0;

    CKTKStatusPane* m_pHotPane = nullptr;
    BOOL m_bDrawDisabledText = TRUE;
    CKTKImageManager* m_pImageManager = nullptr;
};
