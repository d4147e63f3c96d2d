/*
 * Builds one set of command bars, hidden windows and status panes, then paints their parts with a
 * given paint manager at an origin. The constructor fills the records that Paint later reads: the
 * windows supply client sizes, and the buttons and switches added there are looked up or drawn
 * again by Paint. Paint works down in bands that start 0, 30, 70 and 120 pixels below the origin.
 * Parts that draw at their own client origin are placed by moving the viewport, the others by
 * their rectangles.
 */
#include "demo_bar_parts.h"

#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/commandbars/MessageBarWnd.h"
#include "toolkit/commandbars/StatusBar.h"

namespace {

// Writes the selected state and the rectangle straight into the base class fields, so a control
// can be drawn without being added to a bar or laid out.
class DemoControl : public CKTKControl {
public:
    DemoControl(int nSelected, CRect rc)
    {
        m_nSelected = nSelected;
        m_rcControl = rc;
    }
};

// The popup style has no border or caption, so the client area is exactly cx by cy. Without
// WS_VISIBLE the window never shows, but its size can still be read.
void CreateHidden(CWnd& wnd, int cx, int cy)
{
    wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr);
}

// Draws with the origin moved, for parts that draw at their client origin.
class ShiftedOrigin {
public:
    // The offset adds to the viewport origin already set, so a shift made by the caller stays in
    // effect. The previous origin is kept in m_old for the destructor.
    ShiftedOrigin(CDC* pDC, CPoint origin)
        : m_hDC(pDC->m_hDC)
    {
        ::OffsetViewportOrgEx(m_hDC, origin.x, origin.y, &m_old);
    }
    // Puts back the saved origin rather than subtracting the offset. Nested objects on one device
    // context must therefore end in reverse order, which block scopes ensure.
    ~ShiftedOrigin() { ::SetViewportOrgEx(m_hDC, m_old.x, m_old.y, nullptr); }

    // A copy would restore the origin a second time, at a moment when another shift may be in
    // effect.
    ShiftedOrigin(const ShiftedOrigin&) = delete;
    ShiftedOrigin& operator=(const ShiftedOrigin&) = delete;

private:
    HDC m_hDC;
    POINT m_old{};
};

} // namespace

// The panes take the address of statusBar, so it must stay declared before them. It is then
// constructed first and destroyed after them.
struct BarPartsDemo::Parts {
    CKTKCommandBar toolBar{ktkBarTypeNormal};
    CKTKCommandBar floatingBar{ktkBarTypeNormal};
    CKTKCommandBarKeyboardTip tip{nullptr, nullptr, L"File", CPoint(0, 0), 0, TRUE};
    CKTKMessageBarWnd messageBar;
    CKTKStatusBar statusBar;
    CKTKStatusPane pane{&statusBar};
    CKTKStatusPane buttonPane{&statusBar};
    CKTKStatusSwitchPane switches{&statusBar};
};

BarPartsDemo::BarPartsDemo()
    : m_pParts(new Parts)
{
    m_pParts->floatingBar.SetPosition(ktkBarFloating);
    m_pParts->floatingBar.SetTitle(L"Floating bar");
    m_pParts->floatingBar.SetClientSize(CSize(150, 40));
    m_pParts->tip.m_strTip = L"F";
    CreateHidden(m_pParts->tip, 18, 18);
    m_pParts->messageBar.m_rcBorders = CRect(4, 4, 4, 4);
    m_pParts->messageBar.AddButton(1, CRect(160, 8, 220, 28));
    // Button rectangles are in client coordinates of the 280 by 36 window created below. The close
    // button ends at 276, which leaves the same 4 pixels as the right border.
    m_pParts->messageBar.AddButton(SC_CLOSE, CRect(262, 11, 276, 25));
    CreateHidden(m_pParts->messageBar, 280, 36);
    CreateHidden(m_pParts->statusBar, 280, 22);
    m_pParts->pane.m_strText = L"Ready";
    m_pParts->buttonPane.m_strText = L"Button";
    m_pParts->buttonPane.m_bButton = TRUE;
    m_pParts->buttonPane.m_bChecked = TRUE;
    m_pParts->buttonPane.m_nAlignment = 1;
    m_pParts->switches.AddSwitch(1);
    // Only the second switch is checked, so the pane shows both states side by side.
    m_pParts->switches.AddSwitch(2).bChecked = TRUE;
}

BarPartsDemo::~BarPartsDemo()
{
    // The windows are destroyed while the objects they belong to still exist; the delete comes
    // last.
    m_pParts->tip.DestroyWindow();
    m_pParts->messageBar.DestroyWindow();
    m_pParts->statusBar.DestroyWindow();
    delete m_pParts;
}

void BarPartsDemo::Paint(CDC* pDC, CKTKPaintManager* pLook, CPoint origin)
{
    const int x = origin.x;
    const int y = origin.y;
    // Tool-bar expand buttons, plain and with hidden controls, horizontal
    // and vertical; a popup bar's expand button.
    Parts& parts = *m_pParts;
    // The first two passes are horizontal and the last two vertical, while i % 2 sets both the
    // selected state and the last drawing argument. For i = 3 the rectangle runs from x + 118 to x
    // + 140 and is 11 pixels high.
    for (int i = 0; i < 4; ++i) {
        parts.toolBar.SetPosition(i < 2 ? ktkBarTop : ktkBarLeft);
        DemoControl control(i % 2, i < 2 ? CRect(x + i * 16, y, x + i * 16 + 11, y + 22)
                                          : CRect(x + 40 + i * 26, y, x + 62 + i * 26, y + 11));
        // All four controls share one tool bar as parent, so its position has to be set anew
        // before each is drawn.
        control.SetParent(&parts.toolBar);
        pLook->DrawSpecialControl(pDC, ktkSpecialToolBarExpand, &control, &parts.toolBar, TRUE, i % 2);
    }
    DemoControl popupExpand(0, CRect(x + 170, y, x + 210, y + 12));
    pLook->DrawSpecialControl(pDC, ktkSpecialPopupExpand, &popupExpand, &parts.toolBar, TRUE, 0);

    // A floating caption with its hide and customize buttons, two MDI
    // buttons and a keyboard tip.
    {
        ShiftedOrigin shifted(pDC, CPoint(x, y + 30));
        const CSize caption = pLook->DrawCommandBarGripper(pDC, &parts.floatingBar, TRUE);
        // The buttons are placed from the right end of the caption size just returned. For a width
        // of 150, hide spans 136 to 151 and customize 120 to 135, one pixel apart.
        DemoControl hide(0, CRect(caption.cx - 14, 4, caption.cx + 1, 3 + caption.cy - 1));
        pLook->DrawSpecialControl(pDC, ktkSpecialFloatingHide, &hide, &parts.floatingBar, TRUE, 0);
        DemoControl customize(1, CRect(caption.cx - 30, 4, caption.cx - 15, 3 + caption.cy - 1));
        pLook->DrawSpecialControl(pDC, ktkSpecialFloatingCustomize, &customize, &parts.floatingBar, TRUE, 0);
    }
    for (int i = 0; i < 2; ++i) {
        DemoControl mdi(i, CRect(x + 170 + i * 20, y + 30, x + 186 + i * 20, y + 44));
        mdi.SetParameter(i ? L"r" : L"0");
        pLook->DrawControlMDIButton(pDC, &mdi);
    }
    {
        ShiftedOrigin shifted(pDC, CPoint(x + 220, y + 30));
        pLook->DrawKeyboardTip(pDC, &parts.tip, FALSE);
    }

    // A message bar with a button and its close button.
    {
        ShiftedOrigin shifted(pDC, CPoint(x, y + 70));
        pLook->FillMessageBar(pDC, &parts.messageBar);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(pLook->GetColor(COLOR_INFOTEXT));
        CRect rcText = parts.messageBar.GetContentRect();
        // Ends the text 10 pixels before the first button, whose left edge the constructor set to
        // 160.
        rcText.right = 150;
        rcText.left += 4;
        pDC->DrawText(CString(L"A message"), rcText, DT_SINGLELINE | DT_VCENTER);
        // The ids must match those given to AddButton in the constructor, since the buttons are
        // found by id.
        for (int i = 0; i < 2; ++i)
            pLook->DrawMessageBarButton(pDC, parts.messageBar.FindButton(i ? SC_CLOSE : 1));
    }

    // A status bar: a sunken pane, a checked button pane, switches and the
    // gripper.
    {
        ShiftedOrigin shifted(pDC, CPoint(x, y + 120));
        pLook->FillStatusBar(pDC, &parts.statusBar);
        const CRect rcPane(2, 2, 100, 20);
        pLook->DrawStatusBarPaneEntry(pDC, rcPane, &parts.pane, FALSE);
        pLook->DrawStatusBarPane(pDC, rcPane, &parts.pane);
        const CRect rcButton(104, 2, 180, 20);
        pLook->DrawStatusBarPaneSeparator(pDC, rcButton, &parts.buttonPane);
        pLook->DrawStatusBarPane(pDC, rcButton, &parts.buttonPane);
        // The inner call has no device context and serves only to get the width. A result of 40
        // would make the pane run from 184 to 224, and the next call draws into it.
        const CRect rcSwitches(184, 2, 184 + pLook->DrawStatusBarSwitchPane(nullptr, CRect(), &parts.switches), 20);
        pLook->DrawStatusBarSwitchPane(pDC, rcSwitches, &parts.switches);
        pLook->DrawStatusBarGripper(pDC, CRect(0, 0, 280, 22));
    }
}
