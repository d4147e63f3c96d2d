/*
 * Paints a fixed scene of command-bar parts by calling a look's drawing methods directly, with no
 * real tool bar or menu behind it. RunRibbonLookDemo creates the look and a status bar that is
 * never shown, then runs a window whose paint callback is Demo::Paint. Paint sets up the
 * background, font and text mode that the three part painters share. Those painters build
 * throwaway bars and controls that carry just the state the look asks for. The look and the status
 * bar outlive the window, since each paint uses them.
 */
#include "demo_ribbon_look.h"

#include <windows.h>

#include "demo_window.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/ribbon/RibbonTheme.h"
#include "toolkit/themes/ThemeFactory.h"

// Referring to the two registrations makes the linker bring in the objects that define them, and
// the used attribute keeps the compiler from dropping pointers that nothing reads.
[[gnu::used]] static const int* const s_pLooks = &KTKThemeFactoryRegistration;
[[gnu::used]] static const int* const s_pRibbonLook = &KTKRibbonThemeRegistration;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kRibbonLook = 6;

// A control whose open state the demo sets.
class DemoControl : public CKTKControl {
public:
    // Sets the whole state up front, so a painter can build a control, hand it to the look and let
    // it go within one loop pass.
    DemoControl(KTKControlType type, CRect rc, int nSelected, int nPressed, int nChecked, BOOL bEnabled,
                BOOL bOpen = FALSE)
        : m_bOpen(bOpen)
    {
        SetType(type);
        SetRect(rc);
        SetSelected(nSelected);
        SetPressed(nPressed);
        SetChecked(nChecked);
        SetEnabled(bEnabled);
    }
    // Answers from the stored flag, so a control can be drawn as open without any popup existing.
    BOOL GetPopuped() const override { return m_bOpen; }

private:
    BOOL m_bOpen;
};

// Holds what lasts from one paint to the next. The look is a plain pointer that the struct does
// not release; RunRibbonLookDemo does that.
struct Demo {
    CKTKRibbonTheme* pLook = nullptr;
    CKTKStatusBar statusBar;

    void Paint(CDC* pDC);
    void PaintToolBar(CDC* pDC);
    void PaintMenu(CDC* pDC);
    void PaintStatusBar(CDC* pDC);
    void Caption(CDC* pDC, CRect rc, LPCTSTR lpszText, COLORREF clr);
};

// Sets only the colour; the font and the transparent background come from Paint, so the button
// face stays visible behind the letters.
void Demo::Caption(CDC* pDC, CRect rc, LPCTSTR lpszText, COLORREF clr)
{
    pDC->SetTextColor(clr);
    pDC->DrawText(CString(lpszText), rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void Demo::PaintToolBar(CDC* pDC)
{
    CKTKCommandBar bar;
    bar.SetClientSize(CSize(kWidth - 20, 64));
    {
        // The bar is filled in its own coordinates from 0,0, so the origin moves to 10,10 for this
        // call only. The buttons below are placed in window coordinates and need it restored
        // first.
        const int nSaved = pDC->SaveDC();
        pDC->SetViewportOrg(10, 10);
        pLook->FillCommandBarEntry(pDC, &bar);
        pDC->RestoreDC(nSaved);
    }
    const struct {
        LPCTSTR lpszCaption;
        // The values stand in the order selected, pressed, enabled, checked, open, then bar type
        // and position.
        KTKControlDrawState state;
    } buttons[] = {
        {L"Hot", {1, 0, TRUE, 0, FALSE, ktkBarTypeNormal, ktkBarTop}},
        {L"Pressed", {1, 1, TRUE, 0, FALSE, ktkBarTypeNormal, ktkBarTop}},
        {L"Checked", {0, 0, TRUE, 1, FALSE, ktkBarTypeNormal, ktkBarTop}},
        {L"Open", {0, 0, TRUE, 0, TRUE, ktkBarTypeNormal, ktkBarTop}},
        {L"Off, key", {2, 0, FALSE, 0, FALSE, ktkBarTypeNormal, ktkBarTop}},
        {L"Off", {1, 0, FALSE, 0, FALSE, ktkBarTypeNormal, ktkBarTop}},
    };
    int x = 16;
    for (const auto& button : buttons) {
        // A small button above, a large one beside the split buttons.
        const CRect rc(x, 14, x + 62, 36);
        pLook->DrawRectangle(pDC, rc, button.state);
        Caption(pDC, rc, button.lpszCaption, pLook->GetRectangleTextColor(button.state));
        // Buttons are 62 wide with a gap of 4: the first starts at 16, the sixth at 346 and ends
        // at 408, inside the bar's right edge of 630.
        x += 66;
    }
    const CRect rcLarge(16, 38, 78, 72);
    const KTKControlDrawState hot{1, 0, TRUE, 0, FALSE, ktkBarTypeNormal, ktkBarTop};
    pLook->DrawRectangle(pDC, rcLarge, hot);
    Caption(pDC, rcLarge, L"Large", pLook->GetRectangleTextColor(hot));
    const struct {
        int nSelected;
        int nPressed;
        BOOL bOpen;
    } splits[] = {{4, 0, FALSE}, {5, 0, FALSE}, {1, 2, FALSE}, {1, 0, TRUE}};
    x = 90;
    for (const auto& split : splits) {
        DemoControl control(ktkControlSplitButtonPopup, CRect(x, 44, x + 60, 66), split.nSelected, split.nPressed, 0,
                            TRUE, split.bOpen);
        pLook->DrawSplitButtonFrame(pDC, &control, control.GetRect());
        x += 66;
    }
}

// Draws the menu in its own coordinates, row by row from the top, then goes back to window
// coordinates for the grid of boxes at its right.
void Demo::PaintMenu(CDC* pDC)
{
    const CRect rcMenu(10, 90, 250, 290);
    CKTKCommandBar popup(ktkBarTypePopup);
    popup.SetPosition(ktkBarPopup);
    popup.SetClientSize(rcMenu.Size());
    const int nSaved = pDC->SaveDC();
    pDC->SetViewportOrg(rcMenu.left, rcMenu.top);
    pLook->FillCommandBarEntry(pDC, &popup);
    // The look decides the column's width; the check mark and the text of each row are placed from
    // the same value.
    const int nColumn = pLook->GetPopupIconColumnWidth(&popup);
    pLook->FillPopupIconColumn(pDC, 2, 2, nColumn, rcMenu.Height() - 4, FALSE);
    const struct {
        LPCTSTR lpszCaption;
        KTKControlType type;
        int nSelected;
        int nChecked;
        BOOL bEnabled;
    } items[] = {
        {L"Selected", ktkControlButton, 1, 0, TRUE},  {L"Checked", ktkControlButton, 0, 1, TRUE},
        {L"Disabled", ktkControlButton, 2, 0, FALSE}, {L"Split item", ktkControlSplitButtonPopup, 4, 0, TRUE},
        {L"Submenu", ktkControlPopup, 0, 0, TRUE},
    };
    int y = 6;
    for (const auto& item : items) {
        // Rows start at 6. With a gap of 3 after the checked one, the tops are 6, 28, 53, 75 and
        // 115, and the last row ends at 137 of the menu's 200.
        const int cy = item.type == ktkControlSplitButtonPopup ? 40 : 22;
        DemoControl control(item.type, CRect(3, y, rcMenu.Width() - 3, y + cy), item.nSelected, 0, item.nChecked,
                            item.bEnabled);
        // Checked is left at 0 even for a checked item, because its mark gets a frame of its own
        // in the icon column and the row itself stays plain.
        KTKControlDrawState state{item.nSelected, 0, item.bEnabled, 0, FALSE, ktkBarTypePopup, ktkBarPopup};
        // A split item has its own drawing method; other rows get a background only when selected.
        if (item.type == ktkControlSplitButtonPopup)
            pLook->DrawSplitButtonPopup(pDC, &control);
        else if (item.nSelected)
            pLook->DrawRectangle(pDC, control.GetRect(), state);
        if (item.nChecked) {
            const CRect rcCheck(4, y + 1, 3 + nColumn - 2, y + cy - 1);
            pLook->DrawRectangle(pDC, rcCheck, {0, 0, TRUE, 1, FALSE, ktkBarTypePopup, ktkBarPopup});
            pLook->DrawCheckMark(pDC, rcCheck, TRUE, 44);
        }
        if (item.type == ktkControlPopup)
            pLook->DrawControlPopupGlyph(pDC, &control);
        CRect rcText = control.GetRect();
        rcText.left += nColumn + pLook->m_nPopupBarTextPadding;
        pDC->SetTextColor(pLook->GetRectangleTextColor(state));
        pDC->DrawText(CString(item.lpszCaption), rcText, DT_SINGLELINE | DT_VCENTER);
        y += cy;
        if (item.type == ktkControlButton && item.nChecked) {
            // A group mark before the next item.
            DemoControl next(ktkControlButton, CRect(3, y + 3, rcMenu.Width() - 3, y + 25), 0, 0, 0, TRUE);
            // The separator is drawn in relation to the control that follows it, so a temporary
            // one stands where the next row will be.
            pLook->DrawCommandBarSeparator(pDC, &popup, &next, TRUE);
            // The same 3 pixels by which that control was moved down: the checked row ends at 50
            // and the next starts at 53.
            y += 3;
        }
    }
    pDC->RestoreDC(nSaved);

    // Check and radio boxes in their states.
    int x = 270;
    for (int nChecked = 0; nChecked < 3; ++nChecked) {
        // Column 0 passes neither flag, column 1 the first, column 2 both.
        for (int nState = 0; nState < 3; ++nState) {
            const CRect rc(x + nState * 20, 100 + nChecked * 20, x + nState * 20 + 13, 113 + nChecked * 20);
            pLook->DrawCheckMarkGlyph(pDC, rc, TRUE, nState > 0, nState > 1, nChecked, TRUE);
            // Radio marks are drawn for the values 0 and 1 only, 80 pixels right of the check
            // boxes.
            if (nChecked < 2)
                pLook->DrawRadioMarkGlyph(pDC, rc + CPoint(80, 0), TRUE, nState > 0, nState > 1, nChecked, TRUE);
        }
    }
}

void Demo::PaintStatusBar(CDC* pDC)
{
    const int nSaved = pDC->SaveDC();
    // Puts the bar's top at 336, so the pane rectangles can be used as they are.
    pDC->SetViewportOrg(0, kHeight - 24);
    pLook->FillStatusBar(pDC, &statusBar);
    for (int i = 0; i < statusBar.GetPaneCount(); ++i) {
        CKTKStatusPane* pPane = statusBar.GetPaneAt(i);
        pLook->DrawStatusBarPaneSeparator(pDC, pPane->GetRect(), pPane);
        pDC->SetTextColor(pLook->m_clrText);
        CRect rcText = pPane->GetRect();
        rcText.left += 6;
        pDC->DrawText(pPane->m_strText, rcText, DT_SINGLELINE | DT_VCENTER);
    }
    CKTKStatusSwitchPane switches(&statusBar);
    for (int i = 0; i < 3; ++i)
        switches.AddSwitch(100 + i).bChecked = i == 1;
    // The call without a DC only measures; its result sets the width of the rectangle drawn into
    // next.
    const int cx = pLook->DrawStatusBarSwitchPane(nullptr, CRect(), &switches);
    pLook->DrawStatusBarSwitchPane(pDC, CRect(520, 2, 520 + cx, 22), &switches);
    pLook->DrawStatusBarGripper(pDC, CRect(0, 0, kWidth, 24));
    pDC->RestoreDC(nSaved);
}

// The font and text mode must be set before the parts, which rely on them. Each SaveDC and
// RestoreDC pair in the parts brings them back unchanged.
void Demo::Paint(CDC* pDC)
{
    pDC->FillSolidRect(0, 0, kWidth, kHeight, ::GetSysColor(COLOR_3DFACE));
    pDC->SelectObject(&pLook->m_fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    PaintToolBar(pDC);
    PaintMenu(pDC);
    PaintStatusBar(pDC);
}

} // namespace

int RunRibbonLookDemo()
{
    Demo demo;
    // The cast is unchecked: kRibbonLook has to name a look derived from CKTKRibbonTheme.
    demo.pLook = static_cast<CKTKRibbonTheme*>(KTKCreatePaintManagerTheme(kRibbonLook));
    demo.pLook->RefreshMetrics();
    // Created without WS_VISIBLE or a parent, this window only holds the panes; what the user sees
    // is painted by PaintStatusBar.
    demo.statusBar.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, kWidth, 24, nullptr, nullptr);
    const LPCTSTR texts[] = {L"Ready", L"Page 1", L"100%"};
    for (int i = 0; i < 3; ++i) {
        CKTKStatusPane* pPane = demo.statusBar.AddPane(100 + i);
        // The second pane spans 340 to 420 and the third 430 to 510, which leaves the switches
        // their place from 520.
        pPane->SetRect(i == 0 ? CRect(2, 2, 300, 22) : CRect(250 + 90 * i, 2, 330 + 90 * i, 22));
        pPane->m_strText = texts[i];
    }
    demo.statusBar.SetDividerIndex(0);

    const int nResult = RunPaintedWindow(L"Ribbon look", kWidth, kHeight, [&](CDC* pDC) { demo.Paint(pDC); });
    demo.statusBar.DestroyWindow();
    // Released only after the window has closed, as the paint callback draws through this pointer
    // until then.
    demo.pLook->InternalRelease();
    return nResult;
}
