/*
 * Builds, shapes and tears down the shadow windows of popups. Each shadow is created, widened
 * where it meets a neighbour, listed, clipped against other owners, shown, and then hooked to its
 * owner's messages. Sizing a layered shadow sends WM_SIZE, and that handler draws the gradient, so
 * side and owner must be set before the window gets its size. Whether alpha is used is decided
 * once in the manager's constructor and fixes band thickness, window style and painting. Shadows
 * hold references on the manager, so deleting the last one may delete the manager too.
 */
#include "toolkit/foundation/ShadowManager.h"

#include <algorithm>

#include "framework/Gdi.h"
#include "toolkit/foundation/ColorManager.h"

namespace {

constexpr int kSideRight = 0;
constexpr int kSideBottom = 1;
constexpr int kSideCorner = 2;

// The size of the gradient blocks at the ends of a shadow band.
constexpr int kBlock = 4;

} // namespace

// The function pointer must be looked up before the availability test, which reads it.
// GetModuleHandle adds no reference to the module, so there is nothing to free later.
CKTKShadowManager::CKTKShadowManager()
{
    if (HMODULE hUser = ::GetModuleHandleA("USER32")) {
        FARPROC pfn = ::GetProcAddress(hUser, "UpdateLayeredWindow");
        m_pfnUpdateLayeredWindow = reinterpret_cast<PFNUPDATELAYEREDWINDOW>(reinterpret_cast<void*>(pfn));
    }
    m_bAlphaShadow = IsAlphaShadowAvailable();
}

CKTKShadowManager::~CKTKShadowManager() = default;

BOOL CKTKShadowManager::IsAlphaShadowAvailable() const
{
    return !CKTKColorManager::IsLowColorDisplay() && m_pfnUpdateLayeredWindow != nullptr;
}

void CKTKShadowManager::AddShadows(CWnd* pOwner, const RECT& rcExclude, int nLevel)
{
    // Without the always flag, shadows need both alpha support and the system's drop-shadow
    // setting; a failed query counts as off.
    if (!(m_dwFlags & kShadowAlways)) {
        BOOL bDropShadow = FALSE;
        if (!m_bAlphaShadow || !::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bDropShadow, 0) || !bDropShadow)
            return;
    }
    CRect rcOwner;
    pOwner->GetWindowRect(&rcOwner);
    CreateShadow(kSideBottom, rcOwner, rcExclude, pOwner, FALSE, nLevel);
    CreateShadow(kSideRight, rcOwner, rcExclude, pOwner, FALSE, nLevel);

    // GetWindowRgn copies into an existing region, so an empty one is made first and stays ours to
    // delete.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (pOwner->GetWindowRgn(hRgn) == COMPLEXREGION)
        CreateShadow(kSideCorner, rcOwner, rcExclude, pOwner, FALSE, nLevel);
    ::DeleteObject(hRgn);
}

void CKTKShadowManager::AddShadowsForRect(int nLeft, int nTop, int nRight, int nBottom, CWnd* pOwner)
{
    if ((m_dwFlags & (kShadowAlways | kShadowClip)) != (kShadowAlways | kShadowClip))
        return;
    // These shadows are created as fixed, so OffsetShadow leaves them alone. The empty exclusion
    // rectangle intersects nothing and therefore cuts nothing.
    const CRect rcOwner(nLeft, nTop, nRight, nBottom);
    const CRect rcEmpty(0, 0, 0, 0);
    CreateShadow(kSideBottom, rcOwner, rcEmpty, pOwner, TRUE, 0);
    CreateShadow(kSideRight, rcOwner, rcEmpty, pOwner, TRUE, 0);
}

void CKTKShadowManager::RemoveShadow(CWnd* pOwner)
{
    // The last shadow's release must not delete the manager while it looks
    // through its list.
    InternalAddRef();
    POSITION pos = m_lstShadow.GetHeadPosition();
    while (pos) {
        // GetNext moves the position on before the shadow is destroyed, so removing its list node
        // does not break the walk.
        CShadowWnd* pShadow = m_lstShadow.GetNext(pos);
        if (pShadow->m_pOwner != pOwner)
            continue;
        // The hook goes first, because DestroyShadow deletes the object that the hook manager
        // would still call.
        KTKGetHookManager()->RemoveHook(pOwner->GetSafeHwnd(), pShadow);
        DestroyShadow(pShadow);
    }
    InternalRelease();
}

void CKTKShadowManager::OffsetShadow(CWnd* pOwner, int dx, int dy)
{
    const BOOL bRightToLeft = (pOwner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    POSITION pos = m_lstShadow.GetHeadPosition();
    while (pos) {
        CShadowWnd* pShadow = m_lstShadow.GetNext(pos);
        if (pShadow->m_pOwner != pOwner || !pShadow->GetSafeHwnd() || pShadow->m_bFixed)
            continue;
        // The old region was cut for the old size and place, so it is dropped before the band
        // moves.
        if (pShadow->m_bRegion) {
            pShadow->SetWindowRgn(nullptr, FALSE);
            pShadow->m_bRegion = FALSE;
        }
        CRect rc;
        pShadow->GetWindowRect(&rc);
        int x = rc.left;
        int y = rc.top;
        int cx = rc.Width();
        int cy = rc.Height();
        // With dx 10 and dy 5, the bottom band moves down 5 and widens by 10, while the right band
        // moves right 10 and lengthens by 5. For a right-to-left owner the growth goes to the
        // left: the bottom band's left edge moves by -10 and the right band keeps its x.
        switch (pShadow->m_nSide) {
        case kSideBottom:
            x -= bRightToLeft ? dx : 0;
            y += dy;
            cx += dx;
            break;
        case kSideCorner:
            x += bRightToLeft ? 0 : dx;
            y += dy;
            break;
        default:
            x += bRightToLeft ? 0 : dx;
            cy += dy;
            break;
        }
        pShadow->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

CKTKShadowManager::CShadowWnd* CKTKShadowManager::CreateShadow(int nSide, RECT rcOwner, RECT rcExclude, CWnd* pOwner,
                                                               BOOL bFixed, int nLevel)
{
    auto* pShadow = new CShadowWnd(this);
    pShadow->m_bFixed = bFixed;
    pShadow->m_nLevel = nLevel;
    // Create takes the parent window from the owner, and OnSize draws nothing without one, so the
    // owner is set first.
    pShadow->m_pOwner = pOwner;
    pShadow->Create(nSide, rcOwner.left, rcOwner.top, rcOwner.right, rcOwner.bottom);
    // Joining comes before clipping, since the cut is computed from the final window rectangle.
    pShadow->JoinAdjacent();
    m_lstShadow.AddTail(pShadow);

    if (m_dwFlags & kShadowClip)
        pShadow->ExcludeRect(rcExclude);
    POSITION pos = m_lstShadow.GetHeadPosition();
    while (pos) {
        // The new shadow is already in the list, so its own owner is visited too. Only the new
        // shadow is cut here; older ones keep their shape.
        CShadowWnd* pOther = m_lstShadow.GetNext(pos);
        if (!pOther->m_pOwner || pOther->m_nLevel != nLevel)
            continue;
        // A corner shadow lies inside its own owner.
        if (nSide == kSideCorner && pOther->m_pOwner == pOwner)
            continue;
        CRect rcOtherOwner;
        pOther->m_pOwner->GetWindowRect(&rcOtherOwner);
        pShadow->ExcludeRect(rcOtherOwner);
    }

    if (pShadow->GetSafeHwnd()) {
        const BOOL bTopMost = (pOwner->GetExStyle() & WS_EX_TOPMOST) != 0;
        pShadow->SetWindowPos(bTopMost ? &CWnd::wndTopMost : &CWnd::wndTop, 0, 0, 0, 0,
                              SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    }
    // A shadow whose window could not be created is still listed and hooked, so the owner's
    // destruction or RemoveShadow frees it.
    KTKGetHookManager()->AddHook(pOwner->GetSafeHwnd(), pShadow);
    return pShadow;
}

void CKTKShadowManager::DestroyShadow(CShadowWnd* pShadow)
{
    if (pShadow->GetSafeHwnd())
        pShadow->ShowWindow(SW_HIDE);
    // A null owner makes OnSize skip drawing and CreateShadow's clipping loop pass over this
    // shadow while it is being torn down.
    pShadow->m_pOwner = nullptr;
    if (POSITION pos = m_lstShadow.Find(pShadow))
        m_lstShadow.RemoveAt(pos);
    if (pShadow->GetSafeHwnd())
        pShadow->DestroyWindow();
    // Releases the shadow's reference: the manager may be gone after this.
    delete pShadow;
}

BEGIN_MESSAGE_MAP(CKTKShadowManager::CShadowWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CKTKShadowManager::CShadowWnd::CShadowWnd(CKTKShadowManager* pManager)
    : m_pManager(pManager)
{
    m_pManager->InternalAddRef();
}

CKTKShadowManager::CShadowWnd::~CShadowWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
    m_pManager->InternalRelease();
}

BOOL CKTKShadowManager::CShadowWnd::Create(int nSide, int nLeft, int nTop, int nRight, int nBottom)
{
    if (!GetSafeHwnd()) {
        const UINT nClassStyle = m_pManager->m_bUseSaveBits ? CS_SAVEBITS | CS_OWNDC : 0;
        LPCTSTR lpszClass = AfxRegisterWndClass(nClassStyle, ::LoadCursorW(nullptr, IDC_ARROW));
        const DWORD dwExStyle = m_pManager->m_bAlphaShadow ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW;
        // The shadow is created under the owner's parent rather than the owner itself, and without
        // a parent if there is no owner.
        HWND hWndParent = m_pOwner ? ::GetParent(m_pOwner->GetSafeHwnd()) : nullptr;
        if (!CreateEx(dwExStyle, lpszClass, nullptr, WS_POPUP, 0, 0, 0, 0, hWndParent, nullptr))
            return FALSE;
    }
    if (m_bRegion) {
        SetWindowRgn(nullptr, FALSE);
        m_bRegion = FALSE;
    }
    // MoveWindow below triggers OnSize, and DrawShadowBits picks the gradient by this side, so it
    // must be stored first.
    m_nSide = nSide;

    const int s = m_pManager->GetShadowThickness();
    CRect rc;
    // The bands start one thickness in from the owner's corner. With thickness 4, an owner of
    // (100, 100, 200, 180) gets a right band of (200, 104, 204, 180) and a bottom band of (104,
    // 180, 204, 184). The corner shadow is the single pixel (199, 179).
    switch (nSide) {
    case kSideRight:
        rc.SetRect(nRight, nTop + s, nRight + s, nBottom);
        break;
    case kSideBottom:
        rc.SetRect(nLeft + s, nBottom, nRight + s, nBottom + s);
        break;
    default:
        rc.SetRect(nRight - 1, nBottom - 1, nRight, nBottom);
        break;
    }
    MoveWindow(&rc, FALSE);
    return TRUE;
}

void CKTKShadowManager::CShadowWnd::JoinAdjacent()
{
    if (!GetSafeHwnd() || m_nSide == kSideCorner)
        return;
    CRect rc;
    GetWindowRect(&rc);
    POSITION pos = m_pManager->m_lstShadow.GetHeadPosition();
    while (pos) {
        CShadowWnd* pOther = m_pManager->m_lstShadow.GetNext(pos);
        if (pOther == this || !pOther->GetSafeHwnd())
            continue;
        CRect rcOther;
        pOther->GetWindowRect(&rcOther);
        // A new bottom band joins a right band that it overlaps by one pixel and that extends past
        // it above and below. With the other band at x 200 to 204 and this one starting at 203,
        // the left edge moves back by 2 * 4 + 1 to 194.
        if (m_nSide == kSideBottom && pOther->m_nSide == kSideRight) {
            if (rcOther.right == rc.left + 1 && rcOther.top < rc.top && rc.bottom < rcOther.bottom) {
                rc.left -= 2 * rcOther.Width() + 1;
                MoveWindow(&rc, FALSE);
            }
        } else if (m_nSide == kSideRight && pOther->m_nSide != kSideRight) {
            if (rcOther.bottom == rc.top + 1 && rc.right < rcOther.right && rcOther.left < rc.right) {
                rc.top -= 2 * rcOther.Height();
                MoveWindow(&rc, FALSE);
            }
        }
    }
}

void CKTKShadowManager::CShadowWnd::ExcludeRect(CRect rcExclude)
{
    if (!GetSafeHwnd())
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcCut;
    if (!rcCut.IntersectRect(&rcWindow, &rcExclude))
        return;
    // The cut is moved from screen to window coordinates, which SetWindowRgn expects.
    rcCut.OffsetRect(-rcWindow.left, -rcWindow.top);
    CRect rcClient;
    GetClientRect(&rcClient);

    HRGN hRgn = ::CreateRectRgnIndirect(&rcClient);
    HRGN hRgnCut = ::CreateRectRgnIndirect(&rcCut);
    ::CombineRgn(hRgn, hRgn, hRgnCut, RGN_DIFF);
    ::DeleteObject(hRgnCut);
    // On success the system owns the region, so it is deleted only when the call fails.
    if (!SetWindowRgn(hRgn, FALSE))
        ::DeleteObject(hRgn);
    m_bRegion = TRUE;
}

int CKTKShadowManager::CShadowWnd::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM&, LRESULT&)
{
    // SW_SHOWNA shows the shadow without taking activation from the popup.
    if (nMessage == WM_SHOWWINDOW) {
        if (GetSafeHwnd())
            ShowWindow(wParam ? SW_SHOWNA : SW_HIDE);
    } else if (nMessage == WM_DESTROY) {
        // After DestroyShadow neither this object nor perhaps the manager exists, so nothing but
        // the plain return may follow.
        KTKGetHookManager()->RemoveHook(hWnd, this);
        // Deletes this object.
        m_pManager->DestroyShadow(this);
    }
    return 0;
}

BOOL CKTKShadowManager::CShadowWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CKTKShadowManager::CShadowWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_pManager->m_bAlphaShadow ? RGB(0, 0, 0) : KTKGetColorManager()->GetColor(COLOR_BTNSHADOW));
}

LRESULT CKTKShadowManager::CShadowWnd::OnNcHitTest(CPoint)
{
    // Mouse input passes through to the window of the same thread underneath.
    return HTTRANSPARENT;
}

DWORD CKTKShadowManager::CShadowWnd::ScaleColor(COLORREF clr, double f)
{
    // COLORREF keeps red in the low byte while the bitmap pixel keeps blue there, so the channels
    // swap places. RGB(200, 100, 0) at 0.5 gives 0x643200.
    const auto scale = [f](BYTE channel) { return static_cast<DWORD>(static_cast<int>(channel * f)); };
    return scale(GetRValue(clr)) * 65536 + scale(GetGValue(clr)) * 256 + scale(GetBValue(clr));
}

void CKTKShadowManager::CShadowWnd::DrawShadowBits(DWORD* pBits, int cx, int cy) const
{
    const BOOL bHalf = (m_pManager->m_dwFlags & kShadowAlways) != 0;
    const int e = bHalf ? 3 : 6;
    const int nStep = bHalf ? 15 : 30;
    const COLORREF clr = m_pManager->m_clrShadow;
    // Bands thinner or shorter than the end blocks keep to the bitmap.
    const auto put = [&](int x, int nRow, int nAlpha, double f) {
        if (x >= 0 && x < cx && nRow >= 0 && nRow < cy)
            pBits[nRow * cx + x] = static_cast<DWORD>(nAlpha) << 24 | ScaleColor(clr, f);
    };

    std::fill(pBits, pBits + cx * cy, 0);
    switch (m_nSide) {
    case kSideCorner:
        put(0, 0, bHalf ? 60 : 120, 1.0);
        break;
    case kSideBottom:
        // Row 0 is the lowest, so alpha rises towards the owner: 30, 60, 90, 120 in the middle
        // stretch, or half that with the always flag. The end blocks also fade sideways, reaching
        // at most 4 * 4 * 6 = 96.
        for (int i = 0; i < kBlock; ++i) {
            for (int j = 0; j < kBlock; ++j)
                put(j, i, (i + 1) * (j + 1) * e, (i + 1) * (j + 1) / 20.0);
            if (cx > 2 * kBlock) {
                for (int x = kBlock; x <= cx - kBlock - 1; ++x)
                    put(x, i, (i + 1) * nStep, (i + 1) / 4.0);
            }
            for (int k = 0; k < kBlock; ++k)
                put(cx - 1 - k, i, (i + 1) * (k + 1) * e, (i + 1) * (k + 1) / 20.0);
        }
        break;
    default:
        // Column 0 touches the owner and is the darkest at 120, falling to 30 in column 3. The
        // block at the highest rows fades out the top end; the lower end keeps full strength.
        for (int c = 0; c < kBlock; ++c) {
            const int nFade = kBlock - c;
            for (int t = 0; t < kBlock; ++t)
                put(c, cy - 1 - t, (t + 1) * nFade * e, (t + 1) * nFade / 20.0);
            for (int nRow = 0; nRow <= cy - kBlock - 1; ++nRow)
                put(c, nRow, nFade * nStep, nFade / 4.0);
        }
        break;
    }
}

void CKTKShadowManager::CShadowWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    const PFNUPDATELAYEREDWINDOW pfnUpdate = m_pManager->m_pfnUpdateLayeredWindow;
    if (cx == 0 || cy == 0 || !m_pManager->m_bAlphaShadow || !pfnUpdate || !m_pOwner)
        return;

    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy; // bottom-up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;

    HDC hdcWindow = ::GetDC(m_hWnd);
    void* pvBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hdcWindow, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hBitmap && pvBits) {
        DrawShadowBits(static_cast<DWORD*>(pvBits), cx, cy);
        HDC hdcMem = ::CreateCompatibleDC(hdcWindow);
        HGDIOBJ hOld = ::SelectObject(hdcMem, hBitmap);
        SIZE size{cx, cy};
        POINT ptSource{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // The null destination point keeps the window where it is; only its size and pixels are
        // replaced.
        pfnUpdate(m_hWnd, nullptr, nullptr, &size, hdcMem, &ptSource, 0, &blend, ULW_ALPHA);
        ::SelectObject(hdcMem, hOld);
        ::DeleteDC(hdcMem);
    }
    if (hBitmap)
        ::DeleteObject(hBitmap);
    ::ReleaseDC(m_hWnd, hdcWindow);
}
