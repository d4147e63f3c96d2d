// The grid selector: layout, drawing, highlighting and growth.

#include "toolkit/commandbars/ControlSelector.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/PropExchange.h"

namespace {

// Paint-manager colours: the cell frames and the text of a plain cell.
constexpr int kFrameColor = 43;
constexpr int kCellTextColor = 46;

} // namespace

CKTKControlSelector::CKTKControlSelector()
{
    m_controlType = ktkControlError;
}

CSize CKTKControlSelector::GetSize(CDC*)
{
    // Uses the current grid, not ItemsCount, so the size follows growth: 5 by 4 cells of 28 pixels
    // give 140 by 112.
    return CSize(m_szGrid.cx * m_szItemSize.cx, m_szGrid.cy * m_szItemSize.cy);
}

void CKTKControlSelector::Draw(CDC* pDC)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CKTKColorManager* pColors = KTKGetColorManager();
    const int cx = m_szItemSize.cx;
    const int cy = m_szItemSize.cy;
    const CPoint pt = m_rcControl.TopLeft();
    for (int c = 0; c < m_szGrid.cx; c++) {
        for (int r = 0; r < m_szGrid.cy; r++) {
            // Each cell is inset by one pixel on every side, so a 28-pixel cell fills 26 and
            // neighbours stand 2 pixels apart.
            const CRect rcCell(pt.x + c * cx + 1, pt.y + r * cy + 1, pt.x + (c + 1) * cx - 1,
                               pt.y + (r + 1) * cy - 1);
            // The selection is a count of columns and rows, not an index: (3, 2) highlights
            // columns 0 to 2 in rows 0 and 1.
            const BOOL bSelected = c < m_szSelection.cx && r < m_szSelection.cy;
            pDC->FillSolidRect(rcCell, pColors->GetColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            COLORREF clrText = pColors->GetColor(COLOR_HIGHLIGHTTEXT);
            if (pPaintManager) {
                const COLORREF clrFrame = pPaintManager->GetColor(kFrameColor);
                pDC->Draw3dRect(rcCell, clrFrame, clrFrame);
                if (!bSelected)
                    clrText = pPaintManager->GetColor(kCellTextColor);
            }
            DrawCell(pDC, rcCell, clrText);
        }
    }
}

void CKTKControlSelector::DrawCell(CDC*, CRect, COLORREF)
{
}

void CKTKControlSelector::OnCalcDynamicSize(DWORD)
{
    // While OnSetSelected repositions the bar, a layout must not reset the grid, or the growth
    // would be lost at once.
    if (!m_bExpanding) {
        m_szGrid = m_szItemsCount;
        m_szSelection = CSize(0, 0);
    }
    // Forced, because the selection already equals the argument and a plain call would neither
    // redraw nor notify.
    SetSelection(m_szSelection, TRUE);
}

void CKTKControlSelector::SetSelection(CSize szSelection, BOOL bForce)
{
    if (szSelection == m_szSelection && !bForce)
        return;
    m_szSelection = szSelection;
    RedrawParent(FALSE);
    NotifySite(ktkControlNotifySelectorChanged);
}

void CKTKControlSelector::OnMouseMove(CPoint point)
{
    CSize sz(0, 0);
    // Counts the cells whose left edge lies before the pointer: 60 pixels into 28-pixel cells
    // gives 3 columns, exactly 56 gives 2, and the left edge itself gives 0. The grid bounds the
    // loop, even for a cell size of 0.
    while (sz.cx < m_szGrid.cx && m_rcControl.left + sz.cx * m_szItemSize.cx < point.x)
        sz.cx++;
    while (sz.cy < m_szGrid.cy && m_rcControl.top + sz.cy * m_szItemSize.cy < point.y)
        sz.cy++;
    SetSelection(sz);
}

BOOL CKTKControlSelector::OnSetSelected(int nSelected)
{
    if (nSelected == 0 && m_pParent && m_pParent->GetSafeHwnd()) {
        CPoint point;
        ::GetCursorPos(&point);
        m_pParent->ScreenToClient(&point);
        CSize szGrid = m_szGrid;
        // A negative key state means the button is down. The size checks keep the divisions below
        // from dividing by zero.
        if (::GetKeyState(VK_LBUTTON) < 0 && m_szItemSize.cx > 0 && m_szItemSize.cy > 0) {
            // Grows far enough to reach the pointer: 150 pixels from the left with 28-pixel cells
            // gives 150 / 28 + 1 = 6 columns, capped by ItemsMax.
            if (point.x >= m_rcControl.right)
                szGrid.cx = std::min<int>((point.x - m_rcControl.left) / m_szItemSize.cx + 1, m_szItemsMax.cx);
            if (point.y >= m_rcControl.bottom)
                szGrid.cy = std::min<int>((point.y - m_rcControl.top) / m_szItemSize.cy + 1, m_szItemsMax.cy);
        }
        // Also true when the grid already stands at its maximum, so pulling further out clears the
        // highlight.
        if (szGrid == m_szGrid) {
            SetSelection(CSize(0, 0));
        } else {
            m_szGrid = szGrid;
            SetSelection(m_szSelection, TRUE);
            m_bExpanding = TRUE;
            m_pParent->RepositionBar();
            m_bExpanding = FALSE;
            // The highlight is extended only now, because OnMouseMove needs the enlarged grid and
            // the control's new rectangle.
            OnMouseMove(point);
        }
    }
    return CKTKControl::OnSetSelected(nSelected);
}

void CKTKControlSelector::OnLButtonUp(CPoint)
{
    if (m_szSelection.cx <= 0 || m_szSelection.cy <= 0)
        return;
    // Stored before running, so a handler can read GetResult; the next layout clears the selection
    // but not the result.
    m_szResult = m_szSelection;
    OnExecute();
}

void CKTKControlSelector::DoPropExchange(CKTKPropExchange* pPX)
{
    CKTKControl::DoPropExchange(pPX);
    PX_Size(pPX, L"ItemsCount", m_szItemsCount, CSize(0, 0));
    PX_Size(pPX, L"ItemsMax", m_szItemsMax, CSize(0, 0));
    PX_Size(pPX, L"ItemSize", m_szItemSize, CSize(0, 0));
}

void CKTKControlSelector::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControl::Copy(pControl, bRecursive);
    if (pControl == this || !pControl->IsKindOf(RUNTIME_CLASS(CKTKControlSelector)))
        return;
    const auto* pSelector = static_cast<const CKTKControlSelector*>(pControl);
    // Only the settings are copied. The grid and the selection are set afresh from ItemsCount at
    // the next layout.
    m_szItemsCount = pSelector->m_szItemsCount;
    m_szItemsMax = pSelector->m_szItemsMax;
    m_szItemSize = pSelector->m_szItemSize;
}
