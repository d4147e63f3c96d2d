#pragma once
// CKTKRibbonGroups: the ordered groups of one ribbon tab. It holds one
// reference on each group, keeps their indexes, hands each group its tab's
// ribbon and bar as it enters, and stores the groups by class.

#include <windows.h>

#include <vector>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/GeometryTypes.h"

class CDC;
class CKTKPropExchange;
class CKTKRibbonBar;
class CKTKRibbonGroup;
class CKTKRibbonTab;

class CKTKRibbonGroups : public CCmdTarget {
public:
    explicit CKTKRibbonGroups(CKTKRibbonTab* pTab = nullptr);
    ~CKTKRibbonGroups() override;

    CKTKRibbonGroups(const CKTKRibbonGroups&) = delete;
    CKTKRibbonGroups& operator=(const CKTKRibbonGroups&) = delete;

    // Loading replaces every group; a stored class that cannot be made
    // throws an archive exception (bad class).
    virtual void DoPropExchange(CKTKPropExchange* pPX);

    int GetCount() const { return static_cast<int>(m_arrGroups.GetSize()); }
    // Null outside the list.
    CKTKRibbonGroup* GetAt(int nIndex) const;
    CKTKRibbonTab* GetTab() const { return m_pTab; }
    CKTKRibbonBar* GetRibbonBar() const;
    // Takes over the caller's reference; the group enters its tab's bar.
    void InsertAt(int nIndex, CKTKRibbonGroup* pGroup);
    // A new group of the caption and id at the end.
    CKTKRibbonGroup* Add(const CString& strCaption, int nId = -1);
    // Every group leaves its bar and is released.
    void RemoveAll();
    void RefreshIndexes();
    // New groups of the source's classes, copies of its groups.
    void Copy(const CKTKRibbonGroups* pSource);
    // The first visible group whose rectangle holds the point.
    CKTKRibbonGroup* HitTest(CPoint point) const;
    // The first group of the id, else null.
    CKTKRibbonGroup* FindGroup(int nId) const;
    int GetScrollOffset() const { return m_nScrollOffset; }

    // Lays the visible groups out in one row nWidth wide, less the left and
    // right margins, from the margins' top: reduces them until they fit,
    // gives spare width to one gallery, scrolls a row that still does not
    // fit. The third argument is not used.
    void CalcLayout(CDC* pDC, int nWidth, int nReserved, const RECT* pMargins);

private:
    // Reduction passes until the row fits or no group can give up more;
    // or spare width to a gallery.
    void ReduceGroups(CDC* pDC, std::vector<int>& widths, int nAvailable);

    CArray<CKTKRibbonGroup*, CKTKRibbonGroup*> m_arrGroups;
    CKTKRibbonTab* m_pTab;
    int m_nScrollOffset = 0;
};
