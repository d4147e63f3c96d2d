// The dock bar's window and its bar array: docking, inserting a dropped
// bar into its row, removing bars.

#include "toolkit/commandbars/DockBar.h"

#include <algorithm>

#include "framework/Gdi.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/WindowHelpers.h"

namespace {

// Maintains m_arrBars, the list the layout reads its rows from, and the window that holds the
// bars. Docking enters the bar at its new place first, then drops its earlier entry here or in
// another dock bar, records this dock bar in it, isolates stretched bars and last asks the
// collection for a new frame layout. Rows must stay closed by a null entry, since the layout
// handles a row when it meets its end. Painting is handed to the collection's paint manager.
constexpr wchar_t kDockBarClass[] = L"KTKDockBar";

// The empty entry that ends a row.
CKTKToolBar* const kRowEnd = nullptr;

// The window names of the four sides, in position order.
constexpr const wchar_t* kSideNames[] = {L"ktkBarTop", L"ktkBarBottom", L"ktkBarLeft", L"ktkBarRight"};

} // namespace

IMPLEMENT_DYNAMIC(CKTKDockBar, CWnd)

BEGIN_MESSAGE_MAP(CKTKDockBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CKTKDockBar::OnSizeParent)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKDockBar::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CKTKDockBar::CKTKDockBar(CKTKCommandBarsCollection* pCommandBars)
    : m_pCommandBars(pCommandBars)
{
    // The leading null gives a bar at index 1 a predecessor, so RemoveEntry and
    // IsolateStretchedBars can look at the entry before it.
    m_arrBars.Add(kRowEnd);
}

BOOL CKTKDockBar::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

BOOL CKTKDockBar::CreateDockBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    KTKRegisterWindowClass(nullptr, kDockBarClass, 0);
    // The CBRS_ bits are kept here and masked out of the window style below. This must come first,
    // because GetPosition reads m_dwStyle to pick the window name.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CreateEx(0, kDockBarClass, kSideNames[GetPosition()], dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd,
                    nID);
}

int CKTKDockBar::GetPosition() const
{
    if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return ktkBarTop;
    if (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        return ktkBarBottom;
    if (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT))
        return ktkBarLeft;
    return ktkBarRight;
}

int CKTKDockBar::FindBar(CKTKToolBar* pBar, int nIndexSkip) const
{
    for (int i = 0; i < GetCount(); i++)
        if (i != nIndexSkip && m_arrBars[i] == pBar)
            return i;
    return -1;
}

void CKTKDockBar::RemoveEntry(int nIndex)
{
    m_arrBars.RemoveAt(nIndex);
    // Taking out a row's sole bar leaves two nulls side by side: [empty, A, empty, B, empty]
    // without A becomes [empty, empty, B, empty], and one null goes. nIndex must be at least 1.
    if (nIndex < GetCount() && !m_arrBars[nIndex] && !m_arrBars[nIndex - 1])
        m_arrBars.RemoveAt(nIndex);
}

BOOL CKTKDockBar::RemoveBar(CKTKToolBar* pBar, int nIndexSkip)
{
    const int nIndex = FindBar(pBar, nIndexSkip);
    // Index 0 is the leading null, which a search for a null bar would find; it must not be
    // removed.
    if (nIndex <= 0)
        return FALSE;
    RemoveEntry(nIndex);
    // The bar is out of the array and has no dock bar before the layout runs, so that layout no
    // longer counts it here.
    pBar->SetDockBar(nullptr);
    if (m_pCommandBars)
        m_pCommandBars->RecalcFrameLayout(TRUE);
    return TRUE;
}

int CKTKDockBar::InsertBar(CKTKToolBar* pBar, CPoint ptCentre)
{
    const BOOL bHorizontal = IsHorizontal();
    const int nCoord = bHorizontal ? ptCentre.y : ptCentre.x;

    // A ribbon menu bar keeps the first row to itself.
    BOOL bFree = TRUE;
    // With a ribbon docked here, a bar of another type is refused by the first row: nRowStart is
    // still 0 at that row's end, and bFree is FALSE.
    if (CKTKCommandBar* pMenuBar = m_pCommandBars ? m_pCommandBars->GetMenuBar() : nullptr) {
        auto* pMenuToolBar = dynamic_cast<CKTKToolBar*>(pMenuBar);
        if (pMenuBar->IsRibbonType() && pMenuToolBar && FindBar(pMenuToolBar) != -1 && !pBar->IsRibbonType())
            bFree = FALSE;
    }

    int nExtent = 0;
    int nPrevExtent = 0;
    int nRowStart = 0;
    for (int i = 0; i < GetCount(); i++) {
        CKTKToolBar* pEntry = m_arrBars[i];
        if (pEntry) {
            if (pEntry->IsBarVisible() && pEntry->GetSafeHwnd()) {
                CRect rc;
                pEntry->GetWindowRect(&rc);
                ScreenToClient(&rc);
                nExtent = std::max(nExtent, static_cast<int>(bHorizontal ? rc.bottom : rc.right));
            }
            continue;
        }
        // With rows at 0 to 25 and 25 to 50, a centre at 30 passes the first row's end and enters
        // the second row at its front. A centre at exactly 25 equals nPrevExtent and gets a new
        // row between them; one at -5 gets a new row before the first.
        if (nCoord < nExtent && (bFree || nRowStart > 1)) {
            // Before the row's start (the first entry: above every row), or
            // exactly on the line between two rows: a row of its own.
            const int nIndex = nRowStart + 1;
            if (i == 0 || nCoord == nPrevExtent)
                m_arrBars.InsertAt(nIndex, kRowEnd);
            m_arrBars.InsertAt(nIndex, pBar);
            return nIndex;
        }
        nPrevExtent = nExtent;
        nRowStart = i;
        nExtent = 0;
    }
    // The centre lies beyond the last row, so the bar gets a new one; the index returned is the
    // entry before the closing null.
    m_arrBars.Add(pBar);
    m_arrBars.Add(kRowEnd);
    return GetCount() - 2;
}

void CKTKDockBar::IsolateStretchedBars()
{
    for (int i = 1; i < GetCount(); i++) {
        CKTKToolBar* pBar = m_arrBars[i];
        if (!pBar || !(pBar->GetFlags() & ktkBarFlagStretched))
            continue;
        if (m_arrBars[i - 1]) {
            // [empty, A, S, B, empty] with S stretched becomes [empty, A, empty, S, empty, B,
            // empty]. The index moves on with S, so the check behind it looks at the right
            // neighbour.
            m_arrBars.InsertAt(i, kRowEnd);
            i++;
        }
        if (i + 1 < GetCount() && m_arrBars[i + 1])
            m_arrBars.InsertAt(i + 1, kRowEnd);
    }
}

void CKTKDockBar::DockBar(CKTKToolBar* pBar, LPCRECT lpRect)
{
    const int nOldIndex = FindBar(pBar);
    if (nOldIndex != -1) {
        if (!lpRect)
            return;
        CRect rcWindow;
        pBar->GetWindowRect(&rcWindow);
        if (rcWindow == CRect(*lpRect))
            return;
    }

    CKTKDockContext* pDockContext = pBar->GetDockContext();
    int nNewIndex;
    if (lpRect) {
        CRect rc(*lpRect);
        ScreenToClient(&rc);
        // A bar already docked here is now listed twice until its old entry is removed below.
        nNewIndex = InsertBar(pBar, rc.CenterPoint());
        if (pDockContext)
            pDockContext->SetPreferredDockRect(rc);
    } else {
        m_arrBars.Add(pBar);
        m_arrBars.Add(kRowEnd);
        nNewIndex = GetCount() - 2;
        if (pDockContext)
            pDockContext->SetPreferredDockRect(CRect(0, 0, 0, 0));
    }
    if (pBar->GetSafeHwnd() && ::GetParent(pBar->m_hWnd) != m_hWnd)
        pBar->SetParent(this);

    if (nOldIndex != -1) {
        // The insertion may have shifted the old entry, so it is searched for again, skipping the
        // new one; nOldIndex can't be used.
        const int nOther = FindBar(pBar, nNewIndex);
        if (nOther > 0)
            RemoveEntry(nOther);
    } else if (CKTKDockBar* pOldDockBar = pBar->GetDockBar(); pOldDockBar && pOldDockBar != this) {
        pOldDockBar->RemoveBar(pBar);
    }
    // This has to follow the old dock bar's RemoveBar, which sets the bar's dock bar to null.
    pBar->SetDockBar(this);
    IsolateStretchedBars();
    if (m_pCommandBars)
        m_pCommandBars->RecalcFrameLayout(TRUE);
}

void CKTKDockBar::OnPaint()
{
    CPaintDC dc(this);
    if (m_pCommandBars)
        m_pCommandBars->GetPaintManager()->FillDockBar(&dc, this);
}

LRESULT CKTKDockBar::OnPrintClient(WPARAM wParam, LPARAM)
{
    if (m_pCommandBars)
        m_pCommandBars->GetPaintManager()->FillDockBar(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), this);
    return 0;
}

BOOL CKTKDockBar::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows the background is done; OnPaint fills it, which avoids a flicker between
    // the two.
    return TRUE;
}

void CKTKDockBar::OnRButtonDown(UINT, CPoint point)
{
    if (!m_pCommandBars)
        return;
    ClientToScreen(&point);
    m_pCommandBars->ShowBarsContextMenu(nullptr, point);
}

LRESULT CKTKDockBar::OnNcHitTest(CPoint point)
{
    // The ribbon draws into the caption over the top dock bar.
    if (GetPosition() == ktkBarTop && m_pCommandBars) {
        CKTKCommandBar* pMenuBar = m_pCommandBars->GetMenuBar();
        auto* pMenuToolBar = dynamic_cast<CKTKToolBar*>(pMenuBar);
        // HTTRANSPARENT passes the mouse on to the window beneath in the same thread.
        if (pMenuBar && pMenuBar->IsRibbonType() && pMenuToolBar && FindBar(pMenuToolBar) != -1)
            return HTTRANSPARENT;
    }
    return CWnd::OnNcHitTest(point);
}

void CKTKDockBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A glass frame may reach over the top dock bar: its margin follows.
    if (GetPosition() == ktkBarTop && m_pCommandBars && m_pCommandBars->IsFrameThemeActive())
        m_pCommandBars->GetFrameHook()->UpdateFrameRegion();
}
