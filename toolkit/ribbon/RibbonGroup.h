#pragma once
// CKTKRibbonGroup: one captioned block of controls on a ribbon tab. It owns
// no window: its controls sit, one after another, in the control list of
// the bar that shows them (the ribbon, or a popup showing a copy), directly
// in front of the group's option button, which the popup button follows.
// Reference counted: created with one reference and released.

#include <windows.h>

#include <memory>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/ribbon/RibbonGroupLayout.h"

class CKTKCommandBar;
class CKTKControl;
class CKTKPropExchange;
class CKTKRibbonBar;
class CKTKRibbonGroupControlPopup;
class CKTKRibbonGroupOption;
class CKTKRibbonGroups;
class CKTKRibbonTab;

class CKTKRibbonGroup : public CCmdTarget {
    DECLARE_SERIAL(CKTKRibbonGroup)

public:
    CKTKRibbonGroup();
    ~CKTKRibbonGroup() override;

    CKTKRibbonGroup(const CKTKRibbonGroup&) = delete;
    CKTKRibbonGroup& operator=(const CKTKRibbonGroup&) = delete;

    // Virtual operations, in slot order.
    // Places the popup button (collapsed) or the option button (in the
    // caption strip's bottom-right corner) and hides the other.
    virtual void SetRect(CRect rc);
    // The source's values and copies of its controls, shown at once.
    virtual void Copy(const CKTKRibbonGroup* pSource);
    virtual void Draw(CDC* pDC, CRect rcClip);
    virtual void DoPropExchange(CKTKPropExchange* pPX);
    // Every visible control in one row under the caption; the control
    // count.
    virtual int ArrangeControlsInRow(CDC* pDC);
    // The group entered its collection: its two buttons join the bar.
    virtual void OnAdded();
    // The group left its collection: its controls and buttons leave the bar.
    virtual void OnRemoved();
    // The caption's width, and the square option button's.
    virtual int GetMinimumWidth(CDC* pDC);
    // A layout pass, driven for every visible group in this order:
    // BeginLayout, CalcSize, any number of ReduceSize or ExpandSize calls
    // each followed by CalcSize, ArrangeControls, EndLayout.
    virtual void BeginLayout(CDC* pDC);
    // The controls take their rectangles and flags; the record is freed.
    virtual void EndLayout();
    // The width the group needs.
    virtual int CalcSize(CDC* pDC);
    // One step of the level: 0 large buttons into a column of small ones,
    // 1 mixed columns (or three grouped rows), 2 captions off (or a caption
    // shortened), 3 collapse. nExcess is how much too wide the row is.
    // TRUE when the group changed.
    virtual BOOL ReduceSize(int nLevel, int nExcess);
    // Spare width to the last resizable gallery, in whole items; TRUE when
    // it grew.
    virtual BOOL ExpandSize(int nExtra);
    // The group nWidth wide with its top-left at the area's; the area's
    // right and bottom are not used.
    virtual void ArrangeControls(int nWidth, CRect rcArea);

    // The event with id 1 redraws the ribbon.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // A copy of the source of its class before the index (clamped), in the
    // bar's list and the group; null when the class cannot be made.
    CKTKControl* AddCopy(CKTKControl* pSource, int nBefore = -1, BOOL bRecursive = FALSE);
    // Nothing for a control of another group.
    void Remove(CKTKControl* pControl);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_arrControls.GetSize()); }
    CKTKControl* GetAt(int nIndex) const;
    // -1 for a control of another group.
    int IndexOf(const CKTKControl* pControl) const;

    // In a popup copy the Visible flag alone; on the ribbon also the tab
    // shown.
    BOOL IsVisible() const;
    BOOL IsHighlighted() const;
    BOOL IsOptionButtonVisible() const { return m_bShowOptionButton && !m_bReduced; }
    CKTKRibbonTab* GetRibbonTab() const;
    // The caption strip at the bottom of the group.
    CRect GetCaptionRect() const;
    int GetCaptionHeight() const;

    CString GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& strCaption) { m_strCaption = strCaption; }
    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    int GetIconId() const { return m_nIconId; }
    void SetIconId(int nIconId) { m_nIconId = nIconId; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    CRect GetRect() const { return m_rcGroup; }
    BOOL IsReduced() const { return m_bReduced; }
    void SetReduced(BOOL bReduced) { m_bReduced = bReduced; }
    BOOL IsShowOptionButton() const { return m_bShowOptionButton; }
    void ShowOptionButton(BOOL bShow) { m_bShowOptionButton = bShow; }
    BOOL GetVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    BOOL IsControlsGrouping() const { return m_bControlsGrouping; }
    void SetControlsGrouping(BOOL bGrouping) { m_bControlsGrouping = bGrouping; }
    BOOL IsControlsCentering() const { return m_bControlsCentering; }
    void SetControlsCentering(BOOL bCentering) { m_bControlsCentering = bCentering; }
    int GetAllowReduce() const { return m_nAllowReduce; }
    void SetAllowReduce(int nAllowReduce) { m_nAllowReduce = nAllowReduce; }
    int GetGroupedRows() const { return m_nGroupedRows; }
    BOOL IsAlignLabels() const { return m_bAlignLabels; }
    void SetAlignLabels(BOOL bAlignLabels) { m_bAlignLabels = bAlignLabels; }
    // Exists only while a layout pass runs.
    const GroupLayoutInfo* GetLayoutInfo() const { return m_pLayoutInfo.get(); }

    CKTKRibbonGroups* GetGroups() const { return m_pGroups; }
    CKTKCommandBar* GetParentBar() const { return m_pParentBar; }
    CKTKRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    // The collection, the ribbon and the bar that holds the controls, set
    // as the group enters a collection.
    void SetOwners(CKTKRibbonGroups* pGroups, CKTKRibbonBar* pRibbonBar, CKTKCommandBar* pParentBar);
    CKTKRibbonGroupOption* GetControlGroupOption() const { return m_pControlGroupOption; }
    CKTKRibbonGroupControlPopup* GetControlGroupPopup() const { return m_pControlGroupPopup; }

protected:
    // Sets or clears the group-not-shown bit by IsVisible.
    void UpdateShownBit(CKTKControl* pControl) const;
    // Takes one reference on the control and points it at the group.
    void Adopt(CKTKControl* pControl, int nIndex);
    // The exchange of the "Controls" enumeration.
    void ExchangeControls(CKTKPropExchange* pPX);

    // Layout steps.
    KTKGroupLayoutMetrics GetLayoutMetrics() const;
    // Rows of control groups instead of columns.
    int CalcGroupedSize(CDC* pDC);
    // Breaks rows before group marks once the row reaches nMaxWidth (every
    // time, or only once); forced breaks always. The number of breaks.
    int WrapGroupedRows(int nMaxWidth, BOOL bEveryGroup);
    // The rows left to right from the top; their width.
    int PlaceGroupedRows();
    // Three rows of about equal width; FALSE for fewer than three control
    // groups.
    BOOL BalanceThreeRows();
    // Shares the free height of a column above and between its items.
    void CenterColumn(int nFirst, int nLast, int nHeight);
    // Stacked edit and combo boxes take the widest label of their column.
    void AlignLabelWidths();
    // The last run of nRows items whose items (compared with the run's
    // last) and whole run the tests accept: the index of its last item, or
    // -1.
    template <class Accept, class AcceptRun>
    int FindColumnRun(int nRows, Accept accept, AcceptRun acceptRun) const;

    BOOL m_bControlsCentering = FALSE;
    BOOL m_bControlsGrouping = FALSE;
    CString m_strCaption;
    int m_nIndex = -1;
    CKTKRibbonGroups* m_pGroups = nullptr;
    CRect m_rcGroup{0, 0, 0, 0};
    CArray<CKTKControl*, CKTKControl*> m_arrControls;
    CKTKCommandBar* m_pParentBar = nullptr;
    CKTKRibbonBar* m_pRibbonBar = nullptr;
    int m_nId = -1;
    int m_nIconId = -1;
    CKTKRibbonGroupOption* m_pControlGroupOption;
    CKTKRibbonGroupControlPopup* m_pControlGroupPopup;
    BOOL m_bReduced = FALSE;
    BOOL m_bShowOptionButton = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nAllowReduce = 4;
    int m_nGroupedRows = 2;
    BOOL m_bAlignLabels = TRUE;
    std::unique_ptr<GroupLayoutInfo> m_pLayoutInfo;
};
