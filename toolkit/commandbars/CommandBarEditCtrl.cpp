/*
 * Creates and drives the native window that holds a bar control's text. CreateEdit comes first,
 * and the state and font calls then act on the window it made. Quiet text changes, input-method
 * composition and glass painting are each tracked by a flag on the object. PostSelectAll queues a
 * selection that ApplyPendingSelectAll can pull forward, as the context menu does before it judges
 * its commands. TellControl wraps calls that may delete the object, and the destructor reports
 * back through the flag it installs.
 */
#include "toolkit/commandbars/CommandBarEditCtrl.h"

#include <richedit.h>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ToolTipContext.h"

namespace {

// Recursive, no command UI, the chosen id returned.
constexpr UINT kContextMenuFlags = 0x181;
constexpr UINT kContextMenuRightAlign = 0x8;

BOOL IsEditKeyDown(int nKey)
{
    // The high bit of the key state means down, which makes the returned SHORT negative.
    return ::GetKeyState(nKey) < 0;
}

} // namespace

CKTKRichEditLibrary::CKTKRichEditLibrary()
{
    m_hModule = ::LoadLibraryW(L"RICHED20.DLL");
    if (m_hModule) {
        m_lpszClass = L"RichEdit20W";
        m_bVersion2 = TRUE;
        return;
    }
    m_hModule = ::LoadLibraryW(L"RICHED32.DLL");
    // Set even when this load fails too; GetClassName tests the module, so callers still get null
    // then.
    m_lpszClass = L"RICHEDIT";
}

UINT CKTKRichEditLibrary::GetCharFormatSize() const
{
    // The rich edit tells the two structures apart by their size, so the size must match the
    // loaded library.
    return m_bVersion2 ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
}

CKTKRichEditLibrary* KTKGetRichEditLibrary()
{
    static CKTKRichEditLibrary library;
    return &library;
}

IMPLEMENT_DYNAMIC(CKTKCommandBarEditCtrl, CEdit)

BEGIN_MESSAGE_MAP(CKTKCommandBarEditCtrl, CEdit)
    ON_WM_PAINT()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_IME_STARTCOMPOSITION, &CKTKCommandBarEditCtrl::OnStartComposition)
    ON_MESSAGE(WM_IME_ENDCOMPOSITION, &CKTKCommandBarEditCtrl::OnEndComposition)
END_MESSAGE_MAP()

CKTKCommandBarEditCtrl::~CKTKCommandBarEditCtrl()
{
    if (m_pbDeleted)
        *m_pbDeleted = TRUE;
}

BOOL CKTKCommandBarEditCtrl::CreateEdit(DWORD dwStyle, CWnd* pParentWnd)
{
    CKTKRichEditLibrary* pLibrary = KTKGetRichEditLibrary();
    const CRect rcEmpty(0, 0, 0, 0);
    BOOL bCreated;
    if (LPCWSTR lpszClass = pLibrary->GetClassName()) {
        bCreated = CreateEx(0, lpszClass, nullptr, dwStyle, rcEmpty, pParentWnd, 0);
        if (bCreated) {
            // A rich edit sends no EN_CHANGE until its event mask asks for it; a plain edit needs
            // no such request.
            SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
            // The text mode can only be changed while the control is empty, so it is set right
            // after creation.
            SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO, 0);
        }
    } else {
        bCreated = CreateEx(0, L"EDIT", nullptr, dwStyle, rcEmpty, pParentWnd, 0);
    }
    if (bCreated)
        SendMessage(WM_SETFONT, 0, FALSE);
    return bCreated;
}

void CKTKCommandBarEditCtrl::ApplyCreationState(BOOL bEnabled, int nTextLimit)
{
    if (!bEnabled)
        EnableWindow(FALSE);
    if (nTextLimit)
        SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nTextLimit));
}

void CKTKCommandBarEditCtrl::ApplyControlFont(CKTKControl* pControl)
{
    CKTKPaintManager* pPaintManager = pControl->GetPaintManager();
    if (CFont* pFont = pPaintManager ? pPaintManager->GetControlFont(pControl) : nullptr)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), FALSE);
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void CKTKCommandBarEditCtrl::SetWindowTextQuiet(LPCTSTR lpszText)
{
    // The change notifications arrive inside the SetWindowText calls, so the flag has to span both
    // of them.
    m_bProgrammaticChange = TRUE;
    SetWindowText(L"");
    SetWindowText(lpszText);
    m_bProgrammaticChange = FALSE;
}

BOOL CKTKCommandBarEditCtrl::IsCommandEnabled(UINT nID) const
{
    int nStart = 0;
    int nEnd = 0;
    // A bare caret gives equal start and end, for example 3 and 3, and counts as no selection.
    GetSel(nStart, nEnd);
    const BOOL bSelection = nStart != nEnd;
    const BOOL bWritable = (GetStyle() & (ES_READONLY | WS_DISABLED)) == 0;
    switch (nID) {
    case kCommandCut:
        return bSelection && bWritable;
    case kCommandCopy:
        return bSelection;
    case kCommandPaste:
        return bWritable && ::IsClipboardFormatAvailable(CF_UNICODETEXT);
    default:
        return FALSE;
    }
}

BOOL CKTKCommandBarEditCtrl::ForwardEditingKey(UINT nChar, LPARAM lParam)
{
    const BOOL bEditing = nChar == VK_BACK || (nChar >= VK_PRIOR && nChar <= VK_DELETE) ||
                          (IsEditKeyDown(VK_CONTROL) && (nChar == 'C' || nChar == 'V' || nChar == 'X' || nChar == 'Z'));
    if (!bEditing || !m_hWnd)
        return FALSE;
    // The key skips the bar's tracking: the window gets it, and its
    // character, directly.
    MSG msg{m_hWnd, WM_KEYDOWN, nChar, lParam, 0, {0, 0}};
    ::TranslateMessage(&msg);
    // TranslateMessage has only posted the WM_CHAR, so the key-down sent here is handled before
    // its character. Backspace, for one, needs both.
    SendMessage(WM_KEYDOWN, nChar, lParam);
    return TRUE;
}

void CKTKCommandBarEditCtrl::FilterBarTips(CKTKControl* pControl, UINT message, WPARAM wParam, LPARAM lParam)
{
    CKTKCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    if (CKTKToolTipContext* pTips = pBar ? pBar->GetToolTipContext() : nullptr)
        pTips->FilterToolTipMessage(pBar, message, wParam, lParam);
}

BOOL CKTKCommandBarEditCtrl::IsCustomizeMode(CKTKControl* pControl)
{
    CKTKCommandBarsCollection* pCommandBars = pControl ? pControl->GetCollection() : nullptr;
    return pCommandBars && pCommandBars->IsCustomizeMode();
}

void CKTKCommandBarEditCtrl::ApplyCharFormat(CHARFORMAT2W& cf)
{
    cf.cbSize = KTKGetRichEditLibrary()->GetCharFormatSize();
    // The default format covers text entered later, the second message the text already there;
    // either alone would leave the other in its old colours.
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(cf.crBackColor));
}

void CKTKCommandBarEditCtrl::ForwardMouseToBar(CKTKCommandBar* pBar, UINT message, UINT nFlags, CPoint point)
{
    // With the edit's client origin at (40, 3) in the bar, a point (5, 4) becomes (45, 7).
    MapWindowPoints(pBar, &point, 1);
    pBar->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void CKTKCommandBarEditCtrl::PostSelectAll()
{
    SetSel(0, 0);
    SendMessage(EM_SCROLLCARET);
    // Posted, not sent, so that mouse handling still in progress cannot replace the selection with
    // its own caret position.
    PostMessage(EM_SETSEL, 0, -1);
}

BOOL CKTKCommandBarEditCtrl::TellControl(const std::function<void()>& fnTell)
{
    // The flag lives on the stack because it must outlast the object. Calls nest: each level saves
    // the outer flag and installs its own, so the destructor sets just the innermost one and every
    // level passes the news outward as it unwinds.
    BOOL bDeleted = FALSE;
    BOOL* pbOuter = m_pbDeleted;
    m_pbDeleted = &bDeleted;
    fnTell();
    if (bDeleted) {
        // The handlers this one runs inside learn it as well.
        if (pbOuter)
            *pbOuter = TRUE;
        // Only locals may be used on this path; restoring m_pbDeleted would write into freed
        // memory.
        return FALSE;
    }
    m_pbDeleted = pbOuter;
    return TRUE;
}

void CKTKCommandBarEditCtrl::ApplyPendingSelectAll()
{
    MSG msg;
    // The message was removed from the queue, so the selection is applied once, here, and not
    // again later.
    if (m_hWnd && ::PeekMessageW(&msg, m_hWnd, EM_SETSEL, EM_SETSEL, PM_REMOVE))
        SendMessage(EM_SETSEL, msg.wParam, msg.lParam);
}

BOOL CKTKCommandBarEditCtrl::ShowContextMenu(CKTKControl* pControl, CPoint point)
{
    CString strCut;
    if (!strCut.LoadString(kCommandCut) || !pControl)
        return FALSE;
    CKTKCommandBar* pBar = pControl->GetParent();
    CKTKCommandBarsCollection* pCommandBars = pControl->GetCollection();
    CKTKMouseManager* pMouseManager = pCommandBars ? pCommandBars->GetMouseManager() : KTKGetMouseManager();
    // The menu tracks while the control holds the mouse lock.
    pMouseManager->UnlockMouseMove();
    // The point comes in as client coordinates of this window; tracking takes screen coordinates.
    ClientToScreen(&point);
    // Must precede the IsCommandEnabled calls: PostSelectAll leaves an empty selection until its
    // message runs, and Cut and Copy would show disabled.
    ApplyPendingSelectAll();

    CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(pCommandBars);
    for (UINT nID : {kCommandCut, kCommandCopy, kCommandPaste})
        if (CKTKControl* pItem = pPopup->GetControls()->AddByType(ktkControlButton, static_cast<int>(nID)))
            pItem->SetEnabled(IsCommandEnabled(nID));
    UINT nFlags = kContextMenuFlags;
    if (pBar && pBar->GetSafeHwnd() && (pBar->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)))
        nFlags |= kContextMenuRightAlign;
    const UINT nCommand = CKTKCommandBarsCollection::TrackPopupBar(pPopup, nFlags, point.x, point.y, this);
    // Zero means nothing was chosen. The window may have been destroyed while the menu tracked, so
    // its handle is tested again.
    if (nCommand && m_hWnd)
        OnCommand(nCommand, 0);

    // Takes back the lock given up before tracking, whether or not a command was chosen.
    pMouseManager->LockMouseMove();
    pPopup->InternalRelease();
    if (pBar && pBar->GetSafeHwnd()) {
        pBar->Redraw();
        pBar->UpdateWindow();
    }
    return TRUE;
}

BOOL CKTKCommandBarEditCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (static_cast<UINT>(LOWORD(wParam))) {
    case kCommandCut:
        SendMessage(WM_CUT);
        return TRUE;
    case kCommandCopy:
        SendMessage(WM_COPY);
        return TRUE;
    case kCommandPaste:
        SendMessage(WM_PASTE);
        return TRUE;
    default:
        return CEdit::OnCommand(wParam, lParam);
    }
}

BOOL CKTKCommandBarEditCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A non-null pHandlerInfo only asks who would handle the command, so that query goes on to the
    // base class.
    if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI && pExtra && !pHandlerInfo &&
        (nID == kCommandCut || nID == kCommandCopy || nID == kCommandPaste)) {
        static_cast<CCmdUI*>(pExtra)->Enable(IsCommandEnabled(nID));
        return TRUE;
    }
    return CEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CKTKCommandBarEditCtrl::OnPaint()
{
    // The window class paints first and validates the update region. The pass below therefore uses
    // a client DC, as a paint DC would be clipped to nothing by then.
    Default();
    if (!m_bCompositedDrawing)
        return;
    CRect rc;
    GetClientRect(&rc);
    CClientDC dc(this);
    CKTKPaintManager::MakeRectOpaque(&dc, rc.left, rc.top, rc.right, rc.bottom);
}

void CKTKCommandBarEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    // Cleared here as well, so that keys are not held back for a composition whose end message
    // never came.
    m_bComposing = FALSE;
    CEdit::OnKillFocus(pNewWnd);
}

LRESULT CKTKCommandBarEditCtrl::OnStartComposition(WPARAM, LPARAM)
{
    m_bComposing = TRUE;
    // The default handling must still run, or the input method would not start its composition in
    // the window.
    return Default();
}

LRESULT CKTKCommandBarEditCtrl::OnEndComposition(WPARAM, LPARAM)
{
    m_bComposing = FALSE;
    return Default();
}
