#pragma once
// A small translucent popup that shows label and value lines next to the
// pointer, as a rich tool tip. The caller creates it once (modeless), hands
// it the lines, places and shows it with the size SetTips returned, then
// asks it to paint. It hides itself when the mouse moves over it.

#include "framework/Collections.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"

// One line of the tip. A colour of -1 marks a heading, whose label spans the
// whole width on a band of its own.
struct _MSG_TIP {
    CString strLabel;
    CString strValue;
    COLORREF crColor = 0;
};

class CMsgTipDlg : public CDialog {
public:
    static constexpr COLORREF kHeading = static_cast<COLORREF>(-1);

    explicit CMsgTipDlg(CWnd* pParent = nullptr);

    // Copies and measures the lines; returns the window size they need,
    // (0, 0) for none.
    CSize SetTips(CArray<_MSG_TIP, _MSG_TIP&>& lines);
    // Paints now, without waiting for WM_PAINT.
    void Redraw();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDC* pDC);

    CArray<_MSG_TIP, _MSG_TIP&> m_lines;
    CFont m_font;
    int m_labelColumnWidth = 0;
    int m_lineHeight = 0;
};
