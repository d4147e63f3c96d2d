/*
 * Adds row colours, a tinted sort column, column sizing, row copying and stored column widths to a
 * list control reached through m_pListCtrl. Header clicks arrive in OnNotify, which records the
 * sort column and direction and then calls SortRows. The painting handlers use that same sort
 * state together with the colours cached by RefreshMetrics. Column widths are read from the
 * profile when UseProfileColumnWidths is called and written back when the list is destroyed.
 * Several methods use m_pListCtrl without a check, so it must point to a live control before they
 * are called.
 */
#include "toolkit/foundation/ListBase.h"

#include <cstdlib>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/ColorFunctions.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/HeaderCtrlTheme.h"
#include "toolkit/foundation/RegistryManager.h"

namespace {

constexpr int kMaxText = 256;

} // namespace

CKTKListBase::CKTKListBase()
    : m_listRowColors(10)
{
    RefreshMetrics();
}

CKTKListBase::~CKTKListBase() = default;

// Caches the system values used for sizing and painting. It runs at construction and again from
// OnListSettingChange, since the cached colours do not follow a change of the system colours by
// themselves.
void CKTKListBase::RefreshMetrics()
{
    m_nMaxColumnWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
    m_crSortText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crSortBack = KTKDarkenColor(8, ::GetSysColor(COLOR_WINDOW));
}

BOOL CKTKListBase::IsReportView() const
{
    // The view type is a two-bit number, not a flag: LVS_REPORT is 1 and LVS_LIST is 3, so testing
    // the report bit alone would also accept list view.
    return m_pListCtrl && m_pListCtrl->GetSafeHwnd() && (m_pListCtrl->GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
}

CHeaderCtrl* CKTKListBase::GetListHeader() const
{
    if (!m_pListCtrl || !m_pListCtrl->GetSafeHwnd())
        return nullptr;
    CHeaderCtrl* pHeader = m_pListCtrl->GetHeaderCtrl();
    return pHeader && pHeader->GetSafeHwnd() ? pHeader : nullptr;
}

// Attached means that m_wndHeader has subclassed the list's header, which AttachHeaderCtrl does; a
// list can have a header without this being true.
BOOL CKTKListBase::IsHeaderAttached() const
{
    return m_wndHeader.GetSafeHwnd() != nullptr;
}

BOOL CKTKListBase::InitControl()
{
    return m_pListCtrl && ::IsWindow(m_pListCtrl->GetSafeHwnd());
}

// Keeps one entry per row index, overwriting an existing one. Colours belong to the index, not to
// the item: after rows move they apply to whichever row stands there. They show only while
// m_bRowColors is set.
void CKTKListBase::SetRowColors(int iRow, COLORREF crText, COLORREF crBack, BOOL bRedraw)
{
    if (ROWCOLOR* pEntry = FindRowColor(iRow)) {
        pEntry->crText = crText;
        pEntry->crBack = crBack;
    } else {
        m_listRowColors.AddTail(ROWCOLOR{iRow, crBack, crText});
    }
    if (!bRedraw || !m_pListCtrl || !m_pListCtrl->GetSafeHwnd())
        return;
    const int iTop = m_pListCtrl->GetTopIndex();
    // GetCountPerPage counts fully visible rows, so the inclusive upper bound takes in a partly
    // visible one at the bottom. With top row 10 and 5 per page, rows 10 to 15 trigger a redraw.
    if (iRow >= iTop && iRow <= iTop + m_pListCtrl->GetCountPerPage())
        m_pListCtrl->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CKTKListBase::ROWCOLOR* CKTKListBase::FindRowColor(int iRow)
{
    POSITION pos = m_listRowColors.GetHeadPosition();
    while (pos) {
        ROWCOLOR& entry = m_listRowColors.GetNext(pos);
        if (entry.iRow == iRow)
            return &entry;
    }
    return nullptr;
}

// Returns -1 outside report view or without a header. AppendColumn takes that as a refusal, and
// the subitem loop in CopyRow then does not run.
int CKTKListBase::GetColumnCount() const
{
    if (!IsReportView())
        return -1;
    CHeaderCtrl* pHeader = GetListHeader();
    return pHeader ? pHeader->GetItemCount() : -1;
}

int CKTKListBase::AppendColumn(LPCTSTR lpszHeading, int nWidth, int nFormat)
{
    const int nCount = GetColumnCount();
    if (nCount < 0)
        return -1;
    // A width of -1 repeats the width of the column with the highest index, or gives 0 for the
    // first column.
    if (nWidth == -1)
        nWidth = nCount > 0 ? m_pListCtrl->GetColumnWidth(nCount - 1) : 0;
    return m_pListCtrl->InsertColumn(nCount, lpszHeading, nFormat, nWidth, nCount);
}

// Both arrays must hold nCount entries. Columns go in from index 0, ahead of existing ones, and
// those inserted before a failure remain.
BOOL CKTKListBase::InsertColumns(int nCount, const int* pWidths, const LPCTSTR* pHeadings)
{
    for (int i = 0; i < nCount; ++i) {
        if (m_pListCtrl->InsertColumn(i, pHeadings[i], LVCFMT_LEFT, pWidths[i], i) == -1)
            return FALSE;
    }
    return TRUE;
}

BOOL CKTKListBase::InsertColumns(int nCount, const int* pWidths, const UINT* pHeadingIds)
{
    for (int i = 0; i < nCount; ++i) {
        CString strHeading;
        strHeading.LoadString(pHeadingIds[i]);
        if (m_pListCtrl->InsertColumn(i, strHeading, LVCFMT_LEFT, pWidths[i], i) == -1)
            return FALSE;
    }
    return TRUE;
}

void CKTKListBase::AddExtendedStyle(DWORD dwExStyle)
{
    // SetExtendedStyle replaces the whole set, so the current styles are merged in to keep them.
    m_pListCtrl->SetExtendedStyle(m_pListCtrl->GetExtendedStyle() | dwExStyle);
}

DWORD CKTKListBase::GetExtendedStyle() const
{
    return m_pListCtrl->GetExtendedStyle();
}

BOOL CKTKListBase::ModifyExtendedStyle(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD dwCurrent = m_pListCtrl->GetExtendedStyle();
    // Removal comes before adding, so a bit named in both ends up set. With 0x21 current, removing
    // 0x20 and adding 0x01 gives 0x01; doing the same again changes nothing and returns FALSE.
    const DWORD dwNew = (dwCurrent & ~dwRemove) | dwAdd;
    if (dwNew == dwCurrent)
        return FALSE;
    m_pListCtrl->SetExtendedStyle(dwNew);
    return TRUE;
}

// The lock is enforced in OnNotify against dragging and double-clicking dividers; widths set from
// code still take effect.
void CKTKListBase::LockColumnWidths(BOOL bLock)
{
    m_bColumnsLocked = bLock ? 1 : 0;
}

// Records the sort state without sorting any rows. Only the value 1 means ascending. With an
// attached header its own return value is passed on, otherwise the previous sort column is
// returned.
int CKTKListBase::SetSortColumn(int iColumn, int nAscending)
{
    const int iPrevious = m_nSortColumn;
    m_nSortColumn = iColumn;
    m_bAscending = nAscending == 1 ? 1 : 0;
    if (IsHeaderAttached())
        return m_wndHeader.SetSortColumn(iColumn, m_bAscending);
    return iPrevious;
}

// Does no sorting here and reports success; OnNotify calls it after the new sort state is stored.
BOOL CKTKListBase::SortRows(int, BOOL)
{
    return TRUE;
}

BOOL CKTKListBase::AttachHeaderCtrl(BOOL bBoldFont)
{
    if (!IsReportView() || IsHeaderAttached())
        return FALSE;
    // The header is the list's child window with control ID 0. A second attach is refused above,
    // because m_wndHeader can hold only one window.
    HWND hHeader = ::GetDlgItem(m_pListCtrl->m_hWnd, 0);
    if (!hHeader || !m_wndHeader.SubclassWindow(hHeader))
        return FALSE;
    m_wndHeader.SetFontBold(bBoldFont);
    return TRUE;
}

// iPosition is a display position, and a negative one means all columns. With 3 columns, -1 covers
// positions 0 to 2, 1 covers only position 1, and 5 gives an empty range.
void CKTKListBase::FitColumnWidths(int iPosition)
{
    CHeaderCtrl* pHeader = GetListHeader();
    if (!pHeader)
        return;
    m_pListCtrl->SetRedraw(FALSE);

    const int nCount = pHeader->GetItemCount();
    const int nFirst = iPosition < 0 ? 0 : iPosition;
    const int nEnd = iPosition < 0 ? nCount : (iPosition < nCount ? iPosition + 1 : nCount);
    const BOOL bArrows = IsHeaderAttached() && m_wndHeader.HasSortArrow();
    CWindowDC dc(nullptr);
    // Headings are measured in the header's own font, which can differ from the one the device
    // context starts with.
    CKTKFontDC font(&dc, pHeader->GetFont());
    for (int nPosition = nFirst; nPosition < nEnd; ++nPosition) {
        const int iColumn = pHeader->OrderToIndex(nPosition);
        // LVSCW_AUTOSIZE fits the item texts but not the heading, so the heading is measured
        // separately below and the wider of the two is used.
        m_pListCtrl->SetColumnWidth(iColumn, LVSCW_AUTOSIZE);
        int nWidth = m_pListCtrl->GetColumnWidth(iColumn);

        wchar_t szHeading[kMaxText] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = szHeading;
        column.cchTextMax = kMaxText - 1;
        m_pListCtrl->GetColumn(iColumn, &column);
        // The heading gets 12 pixels of room, or 36 on the sort column when an arrow is shown: a
        // 50-pixel heading needs 62 or 86. The cap below is applied last and wins over both.
        const int nNeeded = dc.GetTextExtent(CString(szHeading)).cx + (bArrows && iColumn == m_nSortColumn ? 36 : 12);
        if (nWidth < nNeeded)
            nWidth = nNeeded;
        if (nWidth > m_nMaxColumnWidth)
            nWidth = m_nMaxColumnWidth;
        m_pListCtrl->SetColumnWidth(iColumn, nWidth);
    }

    m_pListCtrl->SetRedraw(TRUE);
    m_pListCtrl->Invalidate(TRUE);
}

// Returns the row and stores the display position, not the column index, in piPosition. That
// position is 0 when nothing is hit and outside report view, so check the returned row first.
int CKTKListBase::HitTestCell(CPoint point, int* piPosition) const
{
    const int iRow = m_pListCtrl->HitTest(point);
    if (piPosition)
        *piPosition = 0;
    if (!IsReportView())
        return iRow;
    CHeaderCtrl* pHeader = GetListHeader();
    if (!pHeader)
        return -1;

    const int iTop = m_pListCtrl->GetTopIndex();
    int iLast = iTop + m_pListCtrl->GetCountPerPage();
    // In an empty list the last row becomes -1, so the loop does not run and the result is -1.
    if (iLast > m_pListCtrl->GetItemCount() - 1)
        iLast = m_pListCtrl->GetItemCount() - 1;
    const int nColumns = pHeader->GetItemCount();
    for (int iItem = iTop; iItem <= iLast; ++iItem) {
        CRect rcRow;
        if (!m_pListCtrl->GetItemRect(iItem, &rcRow, LVIR_BOUNDS) || !rcRow.PtInRect(point))
            continue;
        // The row's bounds already include horizontal scrolling, so column edges can be added up
        // from its left side.
        int x = rcRow.left;
        for (int nPosition = 0; nPosition < nColumns; ++nPosition) {
            const int nWidth = m_pListCtrl->GetColumnWidth(pHeader->OrderToIndex(nPosition));
            // Both edges count, so a shared border belongs to the left column. With two 50-pixel
            // columns starting at 0, x = 50 is position 0 and x = 51 is position 1.
            if (point.x >= x && point.x <= x + nWidth) {
                if (piPosition)
                    *piPosition = nPosition;
                return iItem;
            }
            x += nWidth;
        }
    }
    return -1;
}

// Returns the index of the source row after the insertion, not that of the copy, or -1 on failure;
// MoveRow relies on this to delete the right row. The first column's text, image and item data are
// copied, the other columns as text only.
int CKTKListBase::CopyRow(int iFrom, int iTo)
{
    if (iFrom == iTo || iFrom < 0 || iTo < 0)
        return -1;
    wchar_t szText[kMaxText] = {};
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = iFrom;
    item.pszText = szText;
    item.cchTextMax = kMaxText - 1;
    if (!m_pListCtrl->GetItem(&item))
        return -1;
    item.iItem = iTo;
    const int iNew = m_pListCtrl->InsertItem(&item);
    if (iNew < 0)
        return -1;
    // A copy inserted at or above the source pushes it down by one. Copying row 5 to 2 leaves the
    // source at 6; copying row 2 to 5 leaves it at 2.
    const int iSource = iNew <= iFrom ? iFrom + 1 : iFrom;
    const int nColumns = GetColumnCount();
    for (int iSubItem = 1; iSubItem < nColumns; ++iSubItem) {
        const CString strText = m_pListCtrl->GetItemText(iSource, iSubItem);
        if (!strText.IsEmpty())
            m_pListCtrl->SetItemText(iNew, iSubItem, strText);
    }
    return iSource;
}

// iTo is the insertion point before the source is deleted. Moving row 5 to 2 ends at 2, but moving
// row 2 to 5 ends at 4, because the deletion closes the gap above.
BOOL CKTKListBase::MoveRow(int iFrom, int iTo)
{
    const int iSource = CopyRow(iFrom, iTo);
    return iSource >= 0 && m_pListCtrl->DeleteItem(iSource);
}

// A null argument keeps the earlier setting. Call this once the columns exist, since the stored
// widths are applied to the current columns straight away.
void CKTKListBase::UseProfileColumnWidths(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszSection)
        m_strSection = lpszSection;
    if (lpszEntry)
        m_strEntry = lpszEntry;
    if (lpszDefault)
        m_strDefault = lpszDefault;
    m_bSaveWidthsAtDestroy = 1;
    ApplyProfileColumnWidths();
}

int CKTKListBase::GetProfileColumnWidth(int iColumn) const
{
    CKTKRegistryManager registry(HKEY_CURRENT_USER);
    const CString strWidths = registry.ReadProfileString(m_strSection, m_strEntry, m_strDefault);
    CString strField;
    // Field n belongs to column n: in "80,120," column 1 gets 120. Column 2 finds no number and
    // keeps its present width.
    if (!strWidths.IsEmpty() && AfxExtractSubString(strField, strWidths, iColumn, L',') && !strField.IsEmpty())
        return static_cast<int>(std::wcstol(strField, nullptr, 10));
    return m_pListCtrl->GetColumnWidth(iColumn);
}

void CKTKListBase::ApplyProfileColumnWidth(int iColumn)
{
    m_pListCtrl->SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(iColumn),
                             MAKELPARAM(GetProfileColumnWidth(iColumn), 0));
}

int CKTKListBase::ApplyProfileColumnWidths()
{
    CHeaderCtrl* pHeader = GetListHeader();
    if (!pHeader)
        return 0;
    const int nCount = pHeader->GetItemCount();
    for (int nPosition = 0; nPosition < nCount; ++nPosition)
        ApplyProfileColumnWidth(pHeader->OrderToIndex(nPosition));
    return nCount;
}

void CKTKListBase::SaveProfileColumnWidths()
{
    CHeaderCtrl* pHeader = GetListHeader();
    // Outside report view nothing is written, so the widths stored earlier survive.
    if (!IsReportView() || !pHeader)
        return;
    // Kept in column order, the order in which they are read back, so that
    // reordered columns keep their own widths.
    CString strWidths;
    for (int iColumn = 0; iColumn < pHeader->GetItemCount(); ++iColumn)
        strWidths.AppendFormat(L"%d,", m_pListCtrl->GetColumnWidth(iColumn));
    CKTKRegistryManager registry(HKEY_CURRENT_USER);
    registry.SaveProfileString(m_strSection, m_strEntry, strWidths);
}

BOOL CKTKListBase::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    switch (pHeader->code) {
    case HDN_BEGINTRACKA:
    case HDN_BEGINTRACKW:
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
        // A result of 1 with TRUE stops the header from starting the resize. Both the ANSI and the
        // Unicode codes are handled, as a header may send either.
        if (m_bColumnsLocked) {
            *pResult = 1;
            return TRUE;
        }
        break;
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW: {
        if (!IsHeaderAttached())
            break;
        const NMHEADER* pClick = reinterpret_cast<const NMHEADER*>(lParam);
        const int iColumn = pClick->iItem;
        BOOL bAscending = TRUE;
        // A left click on the current sort column reverses the direction, and on another column
        // starts ascending. A right click takes the direction the header reports. Other buttons
        // change nothing.
        if (pClick->iButton == 0)
            bAscending = iColumn == m_nSortColumn ? !m_bAscending : TRUE;
        else if (pClick->iButton == 1)
            m_wndHeader.GetSortColumn(&bAscending);
        else
            break;
        SetSortColumn(iColumn, bAscending ? 1 : 0);
        SortRows(iColumn, bAscending);
        break;
    }
    default:
        break;
    }
    return FALSE;
}

void CKTKListBase::OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (pDraw->nmcd.dwDrawStage) {
    // CDRF_NOTIFYSUBITEMDRAW has the same value as CDRF_NOTIFYITEMDRAW, so one answer asks for the
    // item calls at the first stage and for the subitem calls at the second.
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        break;
    default:
        return;
    }

    const int iRow = static_cast<int>(pDraw->nmcd.dwItemSpec);
    const BOOL bSort = m_bSortColor && pDraw->iSubItem == m_nSortColumn;
    const ROWCOLOR* pEntry = m_bRowColors ? FindRowColor(iRow) : nullptr;
    // A selected row gives up its own colours, so that they do not compete with the selection.
    const BOOL bRow = pEntry && !(m_pListCtrl->GetItemState(iRow, LVIS_SELECTED) & LVIS_SELECTED);

    // The disabled state comes first, then row colours, then the sort column. A coloured row keeps
    // its text colour in the sort column but takes the sort background there.
    if (!m_pListCtrl->IsWindowEnabled()) {
        pDraw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
        pDraw->clrTextBk = ::GetSysColor(COLOR_BTNFACE);
    } else if (bRow) {
        pDraw->clrText = pEntry->crText;
        pDraw->clrTextBk = bSort ? m_crSortBack : pEntry->crBack;
    } else if (bSort) {
        pDraw->clrText = m_crSortText;
        pDraw->clrTextBk = m_crSortBack;
    } else {
        pDraw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
        pDraw->clrTextBk = ::GetSysColor(COLOR_WINDOW);
    }
}

void CKTKListBase::OnListPaint()
{
    CPaintDC dc(m_pListCtrl);
    CHeaderCtrl* pHeader = IsReportView() ? GetListHeader() : nullptr;
    if (pHeader) {
        CRect rcHeader;
        pHeader->GetWindowRect(&rcHeader);
        m_pListCtrl->ScreenToClient(&rcHeader);
        // The header paints itself, so its area is cut out of the clip region to keep the list's
        // background from covering it.
        dc.ExcludeClipRect(&rcHeader);
    }

    CRect rcClient;
    m_pListCtrl->GetClientRect(&rcClient);
    {
        CKTKBufferDC buffer(dc);
        buffer.FillSolidRect(&rcClient,
                             ::GetSysColor(m_pListCtrl->IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
        if (pHeader && m_bSortColor) {
            // Columns start left of the client area when scrolled: an offset of 30 puts the first
            // one at -30. The tint runs the full height, so it also shows below the last row.
            int x = rcClient.left - ::GetScrollPos(m_pListCtrl->m_hWnd, SB_HORZ);
            for (int nPosition = 0; nPosition < pHeader->GetItemCount(); ++nPosition) {
                const int iColumn = pHeader->OrderToIndex(nPosition);
                const int nWidth = m_pListCtrl->GetColumnWidth(iColumn);
                if (iColumn == m_nSortColumn)
                    buffer.FillSolidRect(x, rcClient.top, nWidth, rcClient.Height(), m_crSortBack);
                x += nWidth;
            }
        }
        // The control accepts a device context in wParam of WM_PAINT and draws its items there, on
        // top of the background prepared above.
        m_pListCtrl->DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(buffer.m_hDC), 0);
        if (pHeader) {
            pHeader->Invalidate();
            pHeader->UpdateWindow();
        }
    }
}

LRESULT CKTKListBase::OnListPrintClient(WPARAM wParam, LPARAM lParam)
{
    // The background is erased into the same device context first; wParam carries that context for
    // both messages.
    m_pListCtrl->DefWindowProc(WM_ERASEBKGND, wParam, 0);
    return m_pListCtrl->DefWindowProc(WM_PRINTCLIENT, wParam, lParam);
}

void CKTKListBase::OnListSettingChange()
{
    RefreshMetrics();
}

// Must run while the list and its header still exist, as the widths are read from the control.
// Nothing is saved unless UseProfileColumnWidths set the flag.
void CKTKListBase::OnListDestroy()
{
    if (m_bSaveWidthsAtDestroy)
        SaveProfileColumnWidths();
}
