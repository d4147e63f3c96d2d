#pragma once
// The header drawn over a run of adjacent tabs of one context, and the
// ribbon's list of them, rebuilt from the tabs when they change.

#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/String.h"

class CKTKRibbonTab;

class CKTKRibbonTabContextHeader {
public:
    // Spans the tab alone, in its context's colour and caption; the tab
    // points back at it.
    explicit CKTKRibbonTabContextHeader(CKTKRibbonTab* pFirstTab);

    CKTKRibbonTab* m_pFirstTab;
    CKTKRibbonTab* m_pLastTab;
    CString m_strCaption;
    int m_nColor;
    CRect m_rcHeader{0, 0, 0, 0};
};

class CKTKRibbonTabContextHeaders {
public:
    CKTKRibbonTabContextHeaders() = default;
    ~CKTKRibbonTabContextHeaders() { RemoveAll(); }

    CKTKRibbonTabContextHeaders(const CKTKRibbonTabContextHeaders&) = delete;
    CKTKRibbonTabContextHeaders& operator=(const CKTKRibbonTabContextHeaders&) = delete;

    // The list owns the header.
    void Add(CKTKRibbonTabContextHeader* pHeader) { m_arrHeaders.Add(pHeader); }
    int GetCount() const { return static_cast<int>(m_arrHeaders.GetSize()); }
    CKTKRibbonTabContextHeader* GetAt(int nIndex) const { return m_arrHeaders[nIndex]; }
    // The first header whose rectangle holds the point, else null.
    CKTKRibbonTabContextHeader* HitTest(CPoint point) const;
    void RemoveAll();

private:
    CArray<CKTKRibbonTabContextHeader*, CKTKRibbonTabContextHeader*> m_arrHeaders;
};
