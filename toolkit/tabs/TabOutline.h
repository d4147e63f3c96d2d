#pragma once
// Item outlines written as at the top of a strip, in offsets along the
// strip (a, from the item's start) and across it (c, from its outer side),
// placed for the strip's actual position: as they stand at the top,
// transposed on the left, mirrored across the strip at the bottom and
// transposed and mirrored on the right.

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "framework/Gdi.h"
#include "toolkit/tabs/TabManagerTypes.h"

class CKTKTabOutline {
public:
    CKTKTabOutline(const CRect& rcItem, TabPosition position);

    // The item's extent along the strip and across it.
    int Along() const { return m_nAlong; }
    int Across() const { return m_nAcross; }

    // bClientShift moves a mirrored point on the client side (the last two
    // rows across) one pixel further towards the client, so that a
    // mirrored border meets the client frame as the top one does.
    CPoint Map(int a, int c, BOOL bClientShift = FALSE) const;
    std::vector<CPoint> Map(std::initializer_list<CPoint> points, BOOL bClientShift = FALSE) const;
    // A start point and successive offsets, mapped.
    std::vector<CPoint> MapSteps(CPoint start, std::initializer_list<CPoint> steps) const;
    // The pixels from a1 to a2 (inclusive) along the strip on row c.
    CRect MapRow(int a1, int a2, int c) const;

private:
    CRect m_rc;
    TabPosition m_position;
    int m_nAlong;
    int m_nAcross;
};
