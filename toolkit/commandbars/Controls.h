#pragma once
// CKTKControls: the ordered controls of one command bar (or of a list that
// knows its collection directly): creating them by type, from menus and by
// copying, the index, list and bar links, searching and the keyboard
// navigation order. CKTKOriginalControls keeps a bar's original controls
// for a reset.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/GeometryTypes.h"
#include "toolkit/commandbars/CommandBarTypes.h"

class CDC;
class CKTKCommandBar;
class CKTKCommandBarsCollection;
class CKTKControl;
class CKTKOriginalControls;
class CKTKPopupBar;
class CKTKPropExchange;
class CWnd;

class CKTKControls : public CCmdTarget {
    DECLARE_DYNCREATE(CKTKControls)

public:
    CKTKControls();
    ~CKTKControls() override;

    // Virtual operations, in slot order.
    virtual void Remove(CKTKControl* pControl);
    virtual void Copy(CKTKControls* pOther, BOOL bRecursive = FALSE);
    virtual void OnControlAdded(CKTKControl* pControl);
    virtual void OnControlRemoved(CKTKControl* pControl);
    virtual BOOL MustKeepControl(CKTKControl*) { return FALSE; }
    virtual void RefreshIndexes();

    // Types 1 to 11 only (null otherwise); inserted before the index, at
    // the end when it is out of range.
    CKTKControl* AddByType(KTKControlType controlType, int nId, const CString& strParameter = CString(),
                           int nBefore = -1, BOOL bTemporary = FALSE);
    CKTKControl* AddControl(CKTKControl* pControl);
    CKTKControl* InsertControl(CKTKControl* pControl, int nBefore);
    CKTKControl* AddCopy(CKTKControl* pControl, int nBefore = -1, BOOL bRecursive = FALSE);
    // One control from one menu item; null for id 0xFF00.
    CKTKControl* AddMenuItem(HMENU hMenu, int nPosition);
    // Every item; separators begin groups.
    BOOL LoadMenu(HMENU hMenu);
    void SetupControl(CKTKControl* pControl, int nId, const CString& strParameter, BOOL bTemporary);
    void RemoveAll();

    void SetParent(CKTKCommandBar* pParent);
    CKTKCommandBar* GetParent() const { return m_pParent; }
    void SetCommandBars(CKTKCommandBarsCollection* pCommandBars) { m_pCommandBars = pCommandBars; }
    CKTKCommandBarsCollection* GetCollection() const;

    CKTKControl* GetAt(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_arrControls.GetSize()); }
    CKTKControl* FindControl(int nId) const;
    // Type 0 and id -1 match any control; recursive searches go into each
    // control's popup bar.
    CKTKControl* FindControl(KTKControlType controlType, int nId, BOOL bVisibleOnly, BOOL bRecursive) const;
    // The first visible control whose rectangle holds the client point.
    CKTKControl* HitTest(CPoint point) const;
    // Wrapped controls count as visible unless strict.
    int GetVisibleCount(BOOL bStrict = FALSE) const;
    CKTKControl* GetVisibleAt(int nVisibleIndex, BOOL bStrict = FALSE) const;

    // The next control in keyboard order, wrapping once; -1 when none.
    int GetNext(int nIndex, int nDirection = 1, BOOL bSkipFlagged = TRUE, BOOL bSkipTemporary = FALSE,
                BOOL bKeyboard = TRUE) const;
    // In place between popup kinds, else a copy of a new type replaces it.
    CKTKControl* SetControlType(int nIndex, KTKControlType controlType);
    // Pairwise Compare, temporary controls skipped on both sides.
    BOOL IsEqual(const CKTKControls* pOther) const;

    // The tool-bar layout (mode: the LM_ flags, ktkLayoutHideWrapped,
    // ktkLayoutFloating); the size the bar needs with its borders. Bit 1
    // of the mode reports controls that wrapped or were hidden. With
    // LM_COMMIT the controls take their rectangles, rows and hide bits.
    CSize CalcDynamicSize(CDC* pDC, int nLength, DWORD& dwMode, const CRect& rcBorder, int nMinLength = 0);
    // The popup layout: one column per break, a new column when the
    // maximum height runs out; a fixed width between 1 and 29999 sets the
    // column width.
    CSize CalcPopupSize(CDC* pDC, int nMaxHeight, int nFixedWidth, const CRect& rcBorder);

    BOOL IsOriginal() const { return m_bOriginalControls; }
    CKTKOriginalControls* GetOriginalControls() const { return m_pOriginalControls; }
    void CreateOriginalControls();
    BOOL IsChanged() const;

    // Saved layout.
    // "Count" and one section per stored control ("Class" first), then the
    // original list when the parameter record asks for it. Loading
    // replaces the controls; an unknown class, or one that is not a
    // control, throws an archive exception (bad class), and so do lists
    // nested deeper than saved layouts nest them (bad index).
    virtual void DoPropExchange(CKTKPropExchange* pPX);
    // Temporary controls are not stored.
    virtual BOOL ShouldSerializeControl(CKTKControl* pControl) const;
    // Takes over the caller's reference; null drops the original list.
    void SetOriginalControls(CKTKOriginalControls* pOriginalControls);
    void ReleaseOriginalControls() { SetOriginalControls(nullptr); }
    // A new list of the same run-time class with copies of the lasting
    // controls and a duplicate of the original list; one reference.
    CKTKControls* Duplicate(BOOL bRecursive = FALSE) const;

protected:
    // One control as the tool-bar layout sees it.
    struct CLayoutRecord {
        CRect rc;
        CRect rcRow;
        CSize szControl;
        BOOL bVisible = FALSE;
        BOOL bWrap = FALSE;
        BOOL bHidden = FALSE;
        BOOL bBeginGroup = FALSE;
        // The control's style when it was measured.
        KTKButtonStyle style = ktkButtonAutomatic;
        CKTKControl* pControl = nullptr;
    };
    struct CLayout {
        CArray<CLayoutRecord, const CLayoutRecord&> records;
        CSize szSeparator;
        int nControlGap = 0;
        int nRowGap = 0;
    };
    int WrapControls(CLayout& layout, int nWidth, DWORD& dwMode) const;
    CSize CalcRowsSize(CLayout& layout, BOOL bVertical) const;
    void SizeControls(CLayout& layout, int nLength, DWORD& dwMode) const;
    void FindSquareWidth(CLayout& layout, DWORD& dwMode) const;
    void ArrangeRows(CLayout& layout, CSize& sz, const CRect& rcBorder, DWORD dwMode) const;
    void AlignRow(CLayout& layout, int nFirst, int nLast, CSize sz, const CRect& rcBorder, BOOL bVertical) const;
    void JustifyRows(CLayout& layout, CSize sz, const CRect& rcBorder, DWORD dwMode) const;
    void SetColumnWidth(int nFirst, int nLast, int nWidth);
    // The large-button layout: large buttons where a large icon exists,
    // columns of stacked small ones, shrunk until the length holds them.
    CSize LayoutLargeButtons(CDC* pDC, CLayout& layout, int nLength, DWORD& dwMode) const;
    void AssignLargeButtonStyles(CLayout& layout) const;
    CSize CalcLargeButtonSize(CDC* pDC, CLayout& layout) const;
    // One step: from the end, three large buttons of one group become
    // middle ones, else three starting with a large one, else three middle
    // ones become icons; FALSE when no style changed.
    BOOL ShrinkLargeButtons(CLayout& layout) const;

    // The saved layout of a list that lies nNesting lists deep in the
    // saved layout of others (0 for a bar's own list).
    void ExchangeControls(CKTKPropExchange* pPX, int nNesting);

    // The class of the type; a button with the id of a run-time list (the
    // windows, the workspace commands, the bars, the recent files, from a
    // menu item (its caption given) also the OLE verbs) is that list
    // (unless temporary).
    static CKTKControl* CreateByType(KTKControlType controlType, int nId = 0, BOOL bTemporary = FALSE,
                                     const CString* pMenuCaption = nullptr);
    // The collection's site, else the parent bar's owner site; null
    // without a window.
    CWnd* GetOwnerSite() const;
    // The owner site's popup bar for the id, else a new one.
    CKTKPopupBar* CreatePopupBar(int nId);
    // For a popup of AddByType: the menu resource of the id names the
    // control and fills the bar; without one an empty bar.
    CKTKPopupBar* CreatePopupBarFromMenu(CKTKControl* pControl, int nId);

    CArray<CKTKControl*, CKTKControl*> m_arrControls;
    CKTKCommandBar* m_pParent = nullptr;
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    CKTKOriginalControls* m_pOriginalControls = nullptr;
    BOOL m_bOriginalControls = FALSE;
};

// The popup width cap of controls, as a share of the work area's right
// coordinate (1/3); 0 or below switches it off.
extern double g_dKTKPopupControlWidthFactor;

class CKTKOriginalControls : public CKTKControls {
    DECLARE_DYNCREATE(CKTKOriginalControls)

public:
    CKTKOriginalControls() { m_bOriginalControls = TRUE; }
};
