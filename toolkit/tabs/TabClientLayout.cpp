// The tab client's layout: the groups' bands from their sizes and the
// splitter width, the strips in the bands, the children in the strips'
// client rectangles, and the splitters the mouse drags.

#include "toolkit/tabs/TabClientWnd.h"

#include <cmath>

#include "toolkit/tabs/TabClientWorkspace.h"
#include "toolkit/tabs/TabTrackingLoop.h"

namespace {

// A splitter drag leaves each of its two groups at least this extent.
constexpr int kMinGroupExtent = 30;

} // namespace

void CKTKTabClientWnd::Reposition()
{
    if (!m_hWnd)
        return;
    if (m_bLockUpdate) {
        m_bLayoutPending = TRUE;
        return;
    }
    m_bLayoutPending = FALSE;
    RepositionWorkspaces();
    EnsureSelectedVisible();
    InvalidateRect(nullptr, FALSE);
}

void CKTKTabClientWnd::EnsureSelectedVisible()
{
    // Scrolling a group lays the groups out again, which may come back
    // here: each flag is cleared before its group scrolls.
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        if (!pWorkspace->m_bEnsureSelectedVisible)
            continue;
        pWorkspace->m_bEnsureSelectedVisible = FALSE;
        pWorkspace->EnsureVisible(pWorkspace->GetSelectedItem());
    }
}

void CKTKTabClientWnd::RepositionWorkspaces()
{
    int nCount = GetWorkspaceCount();
    if (!m_hWnd || nCount == 0)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_bExternalStrip) {
        // The host lays its strip out; the children fill the client area.
        m_arrWorkspaces[0]->m_rcWorkspace = rcClient;
        m_arrWorkspaces[0]->RequestLayout();
        PlaceChildren();
        return;
    }
    int nOrigin = m_bHorizontalGroup ? rcClient.top : rcClient.left;
    int nExtent = m_bHorizontalGroup ? rcClient.Height() : rcClient.Width();
    int nAvailable = nExtent - m_nSplitterSize * (nCount - 1);
    if (nAvailable < 0)
        nAvailable = 0;
    double dTotal = 0;
    for (int i = 0; i < nCount; ++i)
        dTotal += m_arrWorkspaces[i]->GetSize() > 0 ? m_arrWorkspaces[i]->GetSize() : 0;

    // Each band ends where the sizes so far end, scaled to the room there
    // is, so rounding never adds up to a gap.
    CClientDC dc(this);
    double dSum = 0;
    int nStart = nOrigin;
    for (int i = 0; i < nCount; ++i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        dSum += pWorkspace->GetSize() > 0 ? pWorkspace->GetSize() : 0;
        int nEnd;
        if (i + 1 == nCount)
            nEnd = nOrigin + nExtent;
        else if (dTotal > 0)
            nEnd = nOrigin + static_cast<int>(std::lround(dSum * nAvailable / dTotal)) + m_nSplitterSize * i;
        else
            nEnd = nOrigin + nAvailable * (i + 1) / nCount + m_nSplitterSize * i;
        if (nEnd < nStart)
            nEnd = nStart;
        CRect rcBand = rcClient;
        if (m_bHorizontalGroup) {
            rcBand.top = nStart;
            rcBand.bottom = nEnd;
        } else {
            rcBand.left = nStart;
            rcBand.right = nEnd;
        }
        pWorkspace->m_rcWorkspace = rcBand;
        m_paintManager.RepositionTabControl(pWorkspace, &dc, rcBand);
        nStart = nEnd + m_nSplitterSize;
    }
    PlaceChildren();
}

void CKTKTabClientWnd::SaveWorkspaceSizes()
{
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        CRect rc = pWorkspace->GetControlRect();
        pWorkspace->SetSize(m_bHorizontalGroup ? rc.Height() : rc.Width());
    }
}

void CKTKTabClientWnd::PlaceChildren()
{
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        CRect rcChild = m_bExternalStrip ? pWorkspace->m_rcWorkspace : pWorkspace->GetClientRect();
        for (int j = 0; j < pWorkspace->GetItemCount(); ++j) {
            HWND hWnd = reinterpret_cast<HWND>(pWorkspace->GetItem(j)->GetData());
            if (!hWnd || !::IsWindow(hWnd))
                continue;
            CRect rcWindow;
            ::GetWindowRect(hWnd, &rcWindow);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcWindow), 2);
            if (rcWindow != rcChild)
                ::SetWindowPos(hWnd, nullptr, rcChild.left, rcChild.top, rcChild.Width(), rcChild.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // The selected child shows above the others of its group.
        CKTKTabManagerItem* pSelected = pWorkspace->GetSelectedItem();
        HWND hSelected = pSelected ? reinterpret_cast<HWND>(pSelected->GetData()) : nullptr;
        if (hSelected && ::IsWindow(hSelected) && ::GetWindow(m_hWnd, GW_CHILD) != hSelected)
            ::SetWindowPos(hSelected, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

CRect CKTKTabClientWnd::GetSplitterRect(int nIndex) const
{
    CRect rc = m_arrWorkspaces[nIndex]->m_rcWorkspace;
    if (m_bHorizontalGroup) {
        rc.top = rc.bottom;
        rc.bottom += m_nSplitterSize;
    } else {
        rc.left = rc.right;
        rc.right += m_nSplitterSize;
    }
    return rc;
}

int CKTKTabClientWnd::HitTestSplitter(CPoint pt) const
{
    if (m_nSplitterSize <= 0)
        return -1;
    for (int i = 0; i + 1 < GetWorkspaceCount(); ++i) {
        if (GetSplitterRect(i).PtInRect(pt))
            return i;
    }
    return -1;
}

void CKTKTabClientWnd::TrackSplitter(int nSplitter, CPoint pt)
{
    SaveWorkspaceSizes();
    const int nCount = GetWorkspaceCount();
    const double dBefore = m_arrWorkspaces[nSplitter]->GetSize();
    const double dAfter = m_arrWorkspaces[nSplitter + 1]->GetSize();
    const double dTotal = dBefore + dAfter;
    // The groups are looked up at each step: what the loop dispatches may
    // have removed them.
    const auto setSizes = [&](double dFirst, double dSecond) {
        if (GetWorkspaceCount() != nCount)
            return;
        m_arrWorkspaces[nSplitter]->SetSize(dFirst);
        m_arrWorkspaces[nSplitter + 1]->SetSize(dSecond);
        Reposition();
    };
    // The tab client itself may go with what the loop dispatches.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    BOOL bReleased = FALSE;
    {
        CKTKTabTrackingLoop loop(m_hWnd, pt);
        bReleased = loop.TrackMoves([&] { return *pAlive; }, [&](CPoint ptNow) {
            double dNew = dBefore + (m_bHorizontalGroup ? ptNow.y - pt.y : ptNow.x - pt.x);
            if (dTotal >= 2 * kMinGroupExtent)
                dNew = std::fmax(kMinGroupExtent, std::fmin(dNew, dTotal - kMinGroupExtent));
            else
                dNew = std::fmax(0.0, std::fmin(dNew, dTotal));
            setSizes(dNew, dTotal - dNew);
            UpdateWindow();
        });
    }
    if (!bReleased && *pAlive)
        setSizes(dBefore, dAfter);
}
