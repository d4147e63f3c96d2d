#include "framework/ColorButton.h"

#include <commdlg.h>

#include "framework/CommonDialogSeam.h"
#include "framework/Gdi.h"

IMPLEMENT_DYNAMIC(CMFCColorButton, CButton)

BEGIN_MESSAGE_MAP(CMFCColorButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CMFCColorButton::OnClicked)
END_MESSAGE_MAP()

namespace {

// The picker's custom colours, kept between pickers as the dialog expects.
COLORREF g_customColors[16] = {};

} // namespace

void CMFCColorButton::SetColor(COLORREF color)
{
    m_Color = color;
    if (m_hWnd)
        Invalidate();
}

void CMFCColorButton::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CMFCColorButton::OnClicked()
{
    if (m_bNotifying)
        return FALSE; // the parent's own handling of a chosen colour

    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof(chooser);
    // The dialog holding the button, not the window that owns that dialog:
    // the owner is disabled while the colours show and activated after, and
    // the window under a modal dialog must stay disabled and behind it.
    chooser.hwndOwner = ::GetAncestor(m_hWnd, GA_ROOT);
    chooser.rgbResult = m_Color;
    chooser.lpCustColors = g_customColors;
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (AfxShowColorDialog(chooser)) {
        SetColor(chooser.rgbResult);
        m_bNotifying = true;
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(m_hWnd));
        m_bNotifying = false;
    }
    return TRUE; // the click itself is not passed on
}

void CMFCColorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    const UINT state = lpDrawItemStruct->itemState;

    UINT frame = DFCS_BUTTONPUSH;
    if (state & ODS_SELECTED)
        frame |= DFCS_PUSHED;
    if (state & ODS_DISABLED)
        frame |= DFCS_INACTIVE;
    dc->DrawFrameControl(&rect, DFC_BUTTON, frame);

    // The swatch inside the frame, moving with the pressed face.
    CRect swatch(rect);
    swatch.DeflateRect(5, 5);
    if (state & ODS_SELECTED)
        swatch.OffsetRect(1, 1);
    if (swatch.Width() > 0 && swatch.Height() > 0) {
        const COLORREF shown = (state & ODS_DISABLED) ? ::GetSysColor(COLOR_BTNFACE) : m_Color;
        dc->FillSolidRect(&swatch, shown);
        CBrush border(::GetSysColor((state & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        dc->FrameRect(&swatch, &border);
    }
    if (state & ODS_FOCUS) {
        CRect focus(rect);
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
}
