#pragma once
// A navigate button of a tab strip (scroll left, scroll right, close, or an
// item's own close button) and the list that owns such buttons.

#include <windows.h>

#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/tabs/TabManagerTypes.h"

class CKTKTabManager;
class CKTKTabManagerItem;

class CKTKTabManagerNavigateButton {
public:
    CKTKTabManagerNavigateButton(CKTKTabManager* pManager, NavigateButtonId nID, NavigateButtonDisplay nDisplay,
                                 CKTKTabManagerItem* pItem = nullptr);
    // Clears the manager's hot button when it is this one.
    virtual ~CKTKTabManagerNavigateButton();
    // Deletes the button, or, while its press loop runs, ends the loop and
    // leaves the deletion to it, so the loop never runs on a freed button.
    static void Delete(CKTKTabManagerNavigateButton* pButton);

    CKTKTabManagerNavigateButton(const CKTKTabManagerNavigateButton&) = delete;
    CKTKTabManagerNavigateButton& operator=(const CKTKTabManagerNavigateButton&) = delete;

    // Takes the button's extent along the strip from the length when the
    // button shows.
    virtual void AdjustLength(int& nLength);
    virtual CSize GetSize() const;
    // Presses the button until the left button comes up; a held button
    // repeats its action every 20 ms.
    virtual void PerformClick(HWND hWnd, CPoint pt);
    // Places the button at the far end of the header and takes its space.
    virtual void Reposition(CRect& rcHeader);
    virtual void DrawEntry(CDC* pDC, CRect rc);
    // A tick is one repeat while the button is held; without a tick the
    // button was released over itself.
    virtual void OnExecute(BOOL bTick);

    // Nothing when the rectangle is empty.
    void Draw(CDC* pDC);

    NavigateButtonId GetID() const { return m_nID; }
    NavigateButtonDisplay GetDisplay() const { return m_nDisplay; }
    void SetDisplay(NavigateButtonDisplay nDisplay) { m_nDisplay = nDisplay; }
    CKTKTabManager* GetManager() const { return m_pManager; }
    CKTKTabManagerItem* GetItem() const { return m_pItem; }

    CRect GetRect() const { return m_rcButton; }
    void SetRect(int left, int top, int right, int bottom) { m_rcButton.SetRect(left, top, right, bottom); }
    void SetRect(const CRect& rc) { m_rcButton = rc; }

    BOOL IsEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    BOOL IsPressed() const { return m_bPressed; }
    void SetPressed(BOOL bPressed) { m_bPressed = bPressed; }
    // The button under the mouse.
    BOOL IsHighlighted() const;

    CString GetTooltip() const { return m_strToolTip; }
    void SetTooltip(const CString& strToolTip) { m_strToolTip = strToolTip; }

protected:
    // The strip's navigate-button text of the id.
    void LoadTooltip(UINT nIDString);

    CKTKTabManager* m_pManager;
    NavigateButtonId m_nID;
    NavigateButtonDisplay m_nDisplay;
    CRect m_rcButton;
    BOOL m_bEnabled = TRUE;
    BOOL m_bPressed = FALSE;
    CString m_strToolTip;
    CKTKTabManagerItem* m_pItem;

private:
    // Forgets the manager (and stops being its hot button).
    void DetachFromManager();

    BOOL m_bInPressLoop = FALSE;
    BOOL m_bDeletePending = FALSE;
};

// Owns its buttons.
class CKTKTabManagerNavigateButtons {
public:
    CKTKTabManagerNavigateButtons() = default;
    virtual ~CKTKTabManagerNavigateButtons();

    CKTKTabManagerNavigateButtons(const CKTKTabManagerNavigateButtons&) = delete;
    CKTKTabManagerNavigateButtons& operator=(const CKTKTabManagerNavigateButtons&) = delete;

    int GetSize() const { return static_cast<int>(m_arrButtons.GetSize()); }
    CKTKTabManagerNavigateButton* GetAt(int nIndex) const { return m_arrButtons.GetAt(nIndex); }
    CKTKTabManagerNavigateButton* operator[](int nIndex) const { return m_arrButtons.GetAt(nIndex); }
    // The list takes the button.
    void Add(CKTKTabManagerNavigateButton* pButton) { m_arrButtons.Add(pButton); }
    // Deletes every button.
    void RemoveAll();

private:
    CArray<CKTKTabManagerNavigateButton*, CKTKTabManagerNavigateButton*> m_arrButtons;
};
