/*
 * Implements the combo box's drop-down twice over: a base bar that decides which keys belong to
 * the items, and a list that keeps its items in a system list box. Keys and mouse moves change the
 * list box's selection; a key's change is passed to the combo box at once, while a hover stays in
 * the list until the button is released. OpenPopup must store the combo box before anything else,
 * since painting, tracking and key handling find it through GetComboBox. It then starts tracking,
 * which notifies the site, and sizes the window last. Closing only hides the window, so items and
 * selection outlast a drop-down.
 */
#include "toolkit/commandbars/ControlComboBoxList.h"

#include <algorithm>

#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/BufferDC.h"

namespace {

// The list's frame: the outer line in this colour of the look, a
// COLOR_WINDOW line inside it.
constexpr int kComboListFrameColor = 43;
// Right-to-left reading, alignment and scroll bar of a list in a
// right-to-left collection.
constexpr DWORD kComboListRtlExStyles = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;

// GetKeyState sets the high bit of its signed result for a key that is down, which makes the value
// negative.
BOOL IsListKeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}

// Left, Right, Home and End are left out, so they keep moving the caret in a combo box with an
// edit.
BOOL IsListPagingKey(UINT nChar)
{
    return nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_UP || nChar == VK_DOWN;
}

} // namespace

CKTKControlComboBoxPopupBar::CKTKControlComboBoxPopupBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKPopupBar(pCommandBars)
{
    m_bNeverBlocked = TRUE;
    m_bHideCaret = FALSE;
}

CKTKPaintManager* CKTKControlComboBoxPopupBar::GetListPaintManager() const
{
    CKTKControlComboBox* pComboBox = GetComboBox();
    return pComboBox ? pComboBox->GetPaintManager() : GetPaintManager();
}

CKTKControlComboBox* CKTKControlComboBoxPopupBar::GetComboBox() const
{
    // The bar stores its opener as a general control, so the kind is checked before the static
    // cast; any other opener counts as no combo box.
    if (!m_pControlPopup || !m_pControlPopup->IsKindOf(RUNTIME_CLASS(CKTKControlComboBox)))
        return nullptr;
    return static_cast<CKTKControlComboBox*>(m_pControlPopup);
}

int CKTKControlComboBoxPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CKTKControlComboBox* pComboBox = GetComboBox();
    if (!pComboBox)
        return ProcessBarKey(nChar, lParam);
    // This test comes before the one for Escape, so an Escape that cancels a composition doesn't
    // also close the drop-down.
    if (pComboBox->IsEditComposing())
        return 0;
    if (nChar == VK_ESCAPE)
        return pComboBox->IsFocused() ? 0 : ProcessBarKey(nChar, lParam);
    if (nChar == VK_TAB)
        return 0;
    return ProcessHookKeyDown(pComboBox, nChar, lParam);
}

BOOL CKTKControlComboBoxPopupBar::IsItemKey(CKTKControlComboBox* pComboBox, UINT nChar)
{
    // Plain Down is an item key in both cases and Alt+Down in neither; the letter A is one only
    // when GetDropDown is false, as otherwise it has to reach the edit.
    if (pComboBox->GetDropDown())
        return !IsListKeyDown(VK_MENU) && IsListPagingKey(nChar);
    // Alt+Up, Alt+Down and F4 toggle the drop-down in the combo box.
    return !(((nChar == VK_UP || nChar == VK_DOWN) && IsListKeyDown(VK_MENU)) || (nChar == VK_F4 && !IsListKeyDown(VK_MENU)));
}

void CKTKControlComboBoxPopupBar::OnItemKeyDone(CKTKControlComboBox* pComboBox, int nOldSel)
{
    // Down on the last item, for example, leaves the selection as it was, so the combo box hears
    // of no change and its edit text isn't reselected.
    if (GetCurSel() == nOldSel)
        return;
    pComboBox->OnSelChanged();
    if (const HWND hWndEdit = pComboBox->GetEditHwnd()) {
        // The whole item is selected, so typing replaces it; the selection
        // puts the caret at the end, and the window, scrolled there, is
        // brought back to the item's start, as a pick by the mouse shows.
        ::SendMessageW(hWndEdit, EM_SETSEL, 0, -1);
        ::SendMessageW(hWndEdit, WM_HSCROLL, SB_LEFT, 0);
    }
}

int CKTKControlComboBoxPopupBar::ProcessHookKeyDown(CKTKControlComboBox* pComboBox, UINT nChar, LPARAM lParam)
{
    // Read before the key is processed, as OnItemKeyDone can tell a move only by comparing with
    // the old selection.
    const int nOldSel = GetCurSel();
    if (!IsItemKey(pComboBox, nChar))
        return 0;
    // The bar's own answer is dropped: an item key counts as taken even when it moved nothing, so
    // it isn't handled a second time by the combo box.
    ProcessBarKey(nChar, lParam);
    OnItemKeyDone(pComboBox, nOldSel);
    return 1;
}

BEGIN_MESSAGE_MAP(CKTKControlComboBoxList, CKTKControlComboBoxPopupBar)
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

CKTKControlComboBoxList::CKTKControlComboBoxList(CKTKCommandBarsCollection* pCommandBars)
    : CKTKControlComboBoxPopupBar(pCommandBars)
{
    m_barPosition = ktkBarListBox;
    // Zero makes OpenPopup take the combo box's width.
    m_nMRUWidth = 0;
    m_dwStyle = 0;
    m_bCustomizable = FALSE;
    // During construction this runs the version of this class, even for a derived list. The style
    // is 0 here, so a plain popup is made, and the icon id is still -1, so no item height is set.
    CreateListBox();
}

CKTKControlComboBoxList::~CKTKControlComboBoxList()
{
    // Naming the CWnd version passes by the hide-only branch and the popup bar's own
    // DestroyWindow.
    if (m_hWnd)
        CWnd::DestroyWindow();
}

BOOL CKTKControlComboBoxList::CreateListBox()
{
    // An existing window is kept as it is, so the callers can ask freely; a style changed in
    // m_dwStyle later takes effect only once the window has been destroyed and made again.
    if (m_hWnd)
        return TRUE;
    // m_dwStyle holds bar styles as well as list box styles, so the gripper bit is removed before
    // the value is used as a window style.
    const DWORD dwStyle = m_dwStyle & ~static_cast<DWORD>(ktkBarStyleGripper);
    const DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE;
    CWnd* pSite = GetSite();
    const HWND hWndSite = pSite ? pSite->GetSafeHwnd() : nullptr;
    if ((dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && hWndSite) {
        // A child first, so that WM_MEASUREITEM of the creation reaches a
        // window that reflects it; then a popup owned by the site.
        if (!CreateEx(dwExStyle, L"LISTBOX", L"", dwStyle | WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | LBS_NOTIFY, 0,
                      0, 0, 50, hWndSite, nullptr))
            return FALSE;
        ::SetParent(m_hWnd, nullptr);
        // SetParent doesn't change these styles itself. They must change before the next call,
        // because GWLP_HWNDPARENT sets the owner only of a window that isn't a child.
        ModifyStyle(WS_CHILD, WS_POPUP);
        ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hWndSite));
    } else if (!CreateEx(dwExStyle, L"LISTBOX", L"", dwStyle | WS_POPUP | WS_CLIPCHILDREN | WS_VSCROLL, 0, 0, 0, 50,
                         nullptr, nullptr)) {
        return FALSE;
    }
    // Rows leave 4 pixels beyond the icon: an icon 16 high gives rows of 20.
    if (m_pCommandBars && m_nListIconId != -1)
        SendList(LB_SETITEMHEIGHT, 0, GetIconSize().cy + 4);
    return TRUE;
}

int CKTKControlComboBoxList::GetCurSel() const
{
    // LB_ERR is -1, so a list without a selection and a list without a window give the same
    // answer.
    return static_cast<int>(SendList(LB_GETCURSEL));
}

int CKTKControlComboBoxList::FindString(int nStart, LPCTSTR lpszText) const
{
    // The search begins at the item after nStart, so -1 starts it at the first item.
    return static_cast<int>(SendList(LB_FINDSTRING, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(lpszText)));
}

int CKTKControlComboBoxList::FindStringExact(int nStart, LPCTSTR lpszText) const
{
    return static_cast<int>(
        SendList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(lpszText)));
}

int CKTKControlComboBoxList::SetTopIndex(int nIndex)
{
    return static_cast<int>(SendList(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}

void CKTKControlComboBoxList::SetCurSel(int nIndex)
{
    SendList(LB_SETCURSEL, static_cast<WPARAM>(nIndex));
}

void CKTKControlComboBoxList::GetText(int nIndex, CString& strText) const
{
    strText.Empty();
    // The length excludes the terminating null, hence the extra character in the buffer: a text of
    // 5 needs 6. The reported length may also be larger than the text, so the string is cut to the
    // count LB_GETTEXT returns.
    const LRESULT nLength = SendList(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex));
    if (nLength == LB_ERR)
        return;
    LPWSTR pszBuffer = strText.GetBuffer(static_cast<int>(nLength) + 1);
    const LRESULT nRead = SendList(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pszBuffer));
    strText.ReleaseBuffer(nRead == LB_ERR ? 0 : static_cast<int>(nRead));
}

int CKTKControlComboBoxList::AddString(LPCTSTR lpszText, DWORD_PTR dwData)
{
    // The list box reports failure as LB_ERR (-1) or LB_ERRSPACE (-2); both become -1. The data is
    // set at the returned index, which need not be the last in a sorted list.
    const int nIndex = static_cast<int>(SendList(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszText)));
    if (nIndex >= 0)
        SendList(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwData));
    return nIndex < 0 ? -1 : nIndex;
}

int CKTKControlComboBoxList::GetCount() const
{
    const LRESULT nCount = SendList(LB_GETCOUNT);
    return nCount == LB_ERR ? 0 : static_cast<int>(nCount);
}

DWORD_PTR CKTKControlComboBoxList::GetItemData(int nIndex) const
{
    const LRESULT nData = SendList(LB_GETITEMDATA, static_cast<WPARAM>(nIndex));
    // A failed call gives 0, the same value as an item added without data.
    return nData == LB_ERR ? 0 : static_cast<DWORD_PTR>(nData);
}

void CKTKControlComboBoxList::ResetContent()
{
    SendList(LB_RESETCONTENT);
}

BOOL CKTKControlComboBoxList::OpenPopup(CKTKControl* pControlPopup, BOOL)
{
    if (!pControlPopup || !pControlPopup->IsKindOf(RUNTIME_CLASS(CKTKControlComboBox)) || !CreateListBox())
        return FALSE;
    auto* pComboBox = static_cast<CKTKControlComboBox*>(pControlPopup);
    // Set before the calls below, as the paint manager and SetTrackingMode both ask GetComboBox
    // for it.
    m_pControlPopup = pComboBox;
    CKTKPaintManager* pPaintManager = GetListPaintManager();
    // The font goes in before the item height is read, since a list box that isn't owner-drawn
    // takes its row height from the font.
    if (CFont* pFont = pPaintManager ? pPaintManager->GetControlFont(pComboBox) : nullptr)
        SendList(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), TRUE);
    CWnd* pOwner = GetOwnerSite();
    // Sent before the items are counted, so a handler may still fill the list.
    if (pOwner && pOwner->GetSafeHwnd())
        pOwner->SendMessage(WM_KTK_POPUPOPENED, 0, reinterpret_cast<LPARAM>(this));
    CWnd* pSite = GetSite();
    // Both branches write the styles because the window is reused: an opening after the site's
    // direction has changed has to undo what the earlier one set.
    if (pSite && pSite->GetSafeHwnd() && (pSite->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(WS_EX_LAYOUTRTL, kComboListRtlExStyles);
    else
        ModifyStyleEx(kComboListRtlExStyles, 0);

    // Tracking starts before the size is worked out, so items that the site adds on CBN_DROPDOWN
    // are counted too.
    SetTrackingMode(TRUE, FALSE, FALSE);
    ComputePopupDirection();

    const int nItemHeight = static_cast<int>(SendList(LB_GETITEMHEIGHT));
    // With rows of 16, 3 items and a limit of 8, 3 rows show and the height is 16 * 3 + 4 = 52; an
    // empty list counts as one row and gives 20. The 4 covers the two frame lines at the top and
    // the two at the bottom.
    const int nItems = std::max<int>(GetCount(), 1);
    int nVisible = pComboBox->GetDropDownItemCount();
    if (nVisible >= nItems)
        nVisible = nItems;
    const int nWidth = m_nMRUWidth > 0 ? m_nMRUWidth : pComboBox->GetWidth();
    PlaceWindow(CSize(nWidth, nItemHeight * nVisible + 4));
    EnableWindow(TRUE);
    return TRUE;
}

BOOL CKTKControlComboBoxList::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // The site told of the tracking or of the closed list may let the list
    // or its combo box go; the mouse lock is the thread's and ends anyway.
    const CKTKHeldReference holdThis(this);
    CKTKControlComboBox* pComboBox = GetComboBox();
    if (!pComboBox)
        return CKTKControlComboBoxPopupBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
    const CKTKHeldReference holdComboBox(pComboBox);
    CKTKMouseManager* pMouseManager = GetMouseManager();
    // Set only around the base call: a DestroyWindow made while tracking ends then hides the
    // window, and a call at any other time still destroys it.
    m_bHideOnly = TRUE;
    const BOOL bChanged = CKTKControlComboBoxPopupBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
    m_bHideOnly = FALSE;
    if (!bChanged)
        return bChanged;
    if (nMode) {
        // The lock is taken before the opening notice and released after the closing one, so the
        // site's handlers run with mouse moves locked.
        pMouseManager->LockMouseMove();
        pComboBox->UpdatePopupSelection();
        pComboBox->NotifySite(CBN_DROPDOWN);
    } else {
        pComboBox->NotifySite(CBN_CLOSEUP);
        pMouseManager->UnlockMouseMove();
    }
    return TRUE;
}

BOOL CKTKControlComboBoxList::DestroyWindow()
{
    // Reporting success lets the caller carry on as if the window were gone, while the items stay
    // in it for the next opening.
    if (m_bHideOnly) {
        if (m_hWnd)
            ShowWindow(SW_HIDE);
        return TRUE;
    }
    return CKTKControlComboBoxPopupBar::DestroyWindow();
}

int CKTKControlComboBoxList::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (nMessage == WM_MOUSEWHEEL && m_hWnd) {
        // The wheel goes to the list box's own procedure whichever window it was sent to, since
        // the focus usually stays with the combo box; returning 1 ends its handling here.
        lResult = DefWindowProc(WM_MOUSEWHEEL, wParam, lParam);
        return 1;
    }
    return CKTKControlComboBoxPopupBar::OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
}

int CKTKControlComboBoxList::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CKTKControlComboBox* pComboBox = GetComboBox();
    if (nChar == VK_RETURN && pComboBox && !pComboBox->IsEditComposing()) {
        pComboBox->OnExecute();
        return 1;
    }
    return CKTKControlComboBoxPopupBar::OnHookKeyDown(nChar, lParam);
}

int CKTKControlComboBoxList::ProcessHookKeyDown(CKTKControlComboBox* pComboBox, UINT nChar, LPARAM lParam)
{
    const int nOldSel = GetCurSel();
    if (!IsItemKey(pComboBox, nChar))
        return 0;
    // With an edit, only paging keys get this far and they make no character, so WM_KEYDOWN alone
    // is enough.
    if (pComboBox->GetDropDown()) {
        DefWindowProc(WM_KEYDOWN, nChar, lParam);
    } else {
        // Typed letters select by their first letter: the character the
        // key makes goes to the list box too.
        MSG msg{m_hWnd, WM_KEYDOWN, nChar, lParam, 0, {0, 0}};
        ::IsDialogMessageW(m_hWnd, &msg);
        // The translated key leaves its WM_CHAR in the queue. Taking it out here delivers it to
        // the list box before OnItemKeyDone compares selections; left in the queue, it would move
        // the selection too late to be noticed.
        MSG msgChar;
        if (::PeekMessageW(&msgChar, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE))
            DefWindowProc(WM_CHAR, msgChar.wParam, msgChar.lParam);
    }
    OnItemKeyDone(pComboBox, nOldSel);
    return 1;
}

void CKTKControlComboBoxList::DrawCommandBar(CDC* pDC, CRect)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CKTKPaintManager* pPaintManager = GetListPaintManager();
    pDC->FillSolidRect(rcClient, pPaintManager ? pPaintManager->GetColor(COLOR_WINDOW) : ::GetSysColor(COLOR_WINDOW));
    // The list box draws into a device context passed in wParam, so its items land on the fill
    // above and in the caller's buffer.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0);
}

void CKTKControlComboBoxList::OnPaint()
{
    CPaintDC paintDC(this);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // Declared after paintDC and so destroyed before it, while the window's device context is
    // still valid.
    CKTKBufferDC dc(paintDC.GetSafeHdc(), rcClient);
    DrawCommandBar(&dc, rcClient);
}

void CKTKControlComboBoxList::OnNcPaint()
{
    // The default painting draws the scroll bar and the edge first; the two lines below then cover
    // the edge, and without a paint manager the system's edge stays.
    Default();
    CWindowDC dc(this);
    CRect rc;
    GetWindowRect(&rc);
    // A window device context starts at the window's own corner, so a window from (300, 200) to
    // (420, 260) is framed as (0, 0) to (120, 60).
    rc.OffsetRect(-rc.left, -rc.top);
    CKTKPaintManager* pPaintManager = GetListPaintManager();
    if (!pPaintManager)
        return;
    const COLORREF clrFrame = pPaintManager->GetColor(kComboListFrameColor);
    dc.Draw3dRect(rc, clrFrame, clrFrame);
    rc.DeflateRect(1, 1);
    const COLORREF clrWindow = pPaintManager->GetColor(COLOR_WINDOW);
    dc.Draw3dRect(rc, clrWindow, clrWindow);
}

BOOL CKTKControlComboBoxList::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CKTKControlComboBoxList::OnMouseMove(UINT nFlags, CPoint point)
{
    // The low word is the nearest item and the high word is 1 when the point lies outside the
    // client area, so moving off the list keeps the last selection. An unchanged item isn't
    // selected again, which spares a repaint for each small move.
    const LRESULT nHit = SendList(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    const int nItem = LOWORD(nHit);
    if (nHit != LB_ERR && !HIWORD(nHit) && nItem != GetCurSel())
        SetCurSel(nItem);
    CKTKControlComboBoxPopupBar::OnMouseMove(nFlags, point);
}

// The press is swallowed so that the list box doesn't start its own capture and selection; the
// choice is made on release.
void CKTKControlComboBoxList::OnLButtonDown(UINT, CPoint)
{
}

void CKTKControlComboBoxList::OnLButtonUp(UINT, CPoint)
{
    CKTKControlComboBox* pComboBox = GetComboBox();
    if (!pComboBox)
        return;
    // Both calls can run the site's code, so the combo box is kept alive until the second has
    // returned. The point isn't used: the item chosen is the one OnMouseMove last selected.
    pComboBox->InternalAddRef();
    pComboBox->OnSelChanged();
    pComboBox->OnExecute();
    pComboBox->InternalRelease();
}

void CKTKControlComboBoxList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (CKTKControlComboBox* pComboBox = GetComboBox())
        pComboBox->DrawItem(lpDrawItemStruct);
}

void CKTKControlComboBoxList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // The list box can ask for measures while it is being created, before an opening has set the
    // combo box; the structure then stays as the system filled it.
    if (CKTKControlComboBox* pComboBox = GetComboBox())
        pComboBox->MeasureItem(lpMeasureItemStruct);
}

void CKTKControlComboBoxList::Copy(CKTKCommandBar* pSource, BOOL bRecursive)
{
    CKTKControlComboBoxPopupBar::Copy(pSource, bRecursive);
    // Copying a list to itself must stop here: the loop below reads the count on each pass while
    // adding an item, so it would never end.
    if (pSource == this || !pSource->IsKindOf(RUNTIME_CLASS(CKTKControlComboBoxList)))
        return;
    const auto* pList = static_cast<CKTKControlComboBoxList*>(pSource);
    // Taken over before CreateListBox, which reads it for the row height when it has to make the
    // window.
    m_nListIconId = pList->m_nListIconId;
    if (!CreateListBox())
        return;
    CString strText;
    // Items go in after those already present, as nothing is cleared first.
    for (int i = 0; i < pList->GetCount(); i++) {
        pList->GetText(i, strText);
        AddString(strText, pList->GetItemData(i));
    }
}
