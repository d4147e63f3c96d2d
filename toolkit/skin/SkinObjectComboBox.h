#pragma once
// Skin objects of combo boxes, date-time pickers and month calendars. The
// combo box and the picker paint their whole client area through a buffer:
// the control draws only its text into it, the skin adds the box and the
// drop-down button from its COMBOBOX class. The month calendar only takes
// the skin's colours.

#include "toolkit/skin/SkinObjectFrame.h"

class CKTKSkinObjectComboBox : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectComboBox)

public:
    CKTKSkinObjectComboBox();

    // A disabled box, or one whose edit is read-only, is coloured like a
    // static text.
    UINT GetCtlColorMessage() const override;
    virtual void OnDraw(CDC* pDC);

    BOOL m_bHot = FALSE;
    DWORD m_dwReserved = 0;
    // Set while the control paints its text into the skin's buffer.
    BOOL m_bDefaultPaint = FALSE;

protected:
    void DrawDropDown(CDC* pDC);
    void DrawSimple(CDC* pDC);
    void TrackHot(CPoint point);
    BOOL IsHotOrCaptured() const;

    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDefaultThenInvalidateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CKTKSkinObjectDateTime : public CKTKSkinObjectComboBox {
    DECLARE_DYNCREATE(CKTKSkinObjectDateTime)

public:
    void OnDraw(CDC* pDC) override;
    void DrawFrame(CDC* pDC) override;
    void ReloadMetrics() override;

protected:
    // The common controls from which the picker draws a themed border of
    // its own when it has no client edge.
    BOOL HasThemedBorder() const;

    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CKTKSkinObjectMonthCal : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectMonthCal)

public:
    void ReloadMetrics() override;

protected:
    // The colours need the control: they are set once it exists.
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// Gives a calendar (MCM_SETCOLOR) or a picker's drop-down calendar
// (DTM_SETMCCOLOR) the skin's colours.
void KTKSkinSetCalendarColors(CKTKSkinObject* pObject, UINT nSetColorMessage);
