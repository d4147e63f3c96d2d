/*
 * Turns the messages of a window into tool registrations and relayed events for a single tip
 * window. A mouse message runs the window's hit test and compares the answer with the last one; an
 * unchanged tool just gets the event relayed, a changed one is registered anew, and key or button
 * presses deactivate the tip. The tip object is made on demand from the style, its window on
 * demand for the owner, and fonts, limits, colours and delays are sent when that window is
 * created. Notifications sent by the tip can lead back here and destroy it, so m_pToolTip may be
 * null after a relay.
 */
#include "toolkit/foundation/ToolTipContext.h"

#include <cstdlib>
#include <cwchar>

#include "framework/CommonCtrls.h"
#include "framework/Wnd.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/ToolTipContextToolTip.h"
#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/foundation/ToolTipHtml.h"
#include "toolkit/foundation/ToolTipStyles.h"
#include "toolkit/foundation/WindowHelpers.h"
#include "toolkit/foundation/WindowsVersion.h"

namespace {

// Common controls 5.80 and later know balloons and titles.
constexpr DWORD kComCtl580 = 0x50050;
// Framework flags of a hit test's record, not for the tip window.
constexpr UINT kFrameworkToolFlags = 0xC0000000;
constexpr COLORREF kResourceThemeTextColor = 0x4C4C4C;

// Button releases count as moves: a press hid the tip, and the release lets the tool under the
// cursor be looked up again without waiting for a real move.
bool IsTipMouseMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP || message == WM_MOUSELEAVE;
}

bool IsHidingMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || AfxIsMouseButtonPress(message);
}

LOGFONT StatusFont()
{
    NONCLIENTMETRICS metrics{};
    // The size stops before the last member, which Windows versions before Vista do not know; they
    // refuse the call when the full size is given.
    metrics.cbSize = offsetof(NONCLIENTMETRICS, iPaddedBorderWidth);
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return metrics.lfStatusFont;
}

// Set at start-up by the markup engine when it is part of the program.
CKTKToolTipContext::MarkupToolTipFactory s_pfnMarkupToolTipFactory = nullptr;

} // namespace

CKTKToolTipContext::CKTKToolTipContext()
    : m_dwComCtlVersion(CKTKWindowsVersion::GetComCtlVersion())
    , m_nMaxTipWidth(::GetSystemMetrics(SM_CXSCREEN) / 2)
{
    // Both fonts start from the status bar font and differ in weight alone, so title and text
    // match the user's settings in face and height.
    LOGFONT lf = StatusFont();
    lf.lfCharSet = KTKGetResourceManager()->GetFontCharset();
    lf.lfWeight = FW_NORMAL;
    m_fntToolTip.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntToolTipBold.CreateFontIndirect(&lf);
}

CKTKToolTipContext::~CKTKToolTipContext()
{
    // The tip goes before the fonts because its window was handed m_fntToolTip and does not own
    // it.
    DestroyToolTip();
    m_fntToolTip.DeleteObject();
    m_fntToolTipBold.DeleteObject();
}

void CKTKToolTipContext::DestroyToolTip()
{
    CWnd* pTip = m_pToolTip;
    if (!pTip)
        return;
    // Cleared before the window is destroyed: code that runs during the destruction then finds no
    // tip and cannot delete the same object a second time.
    m_pToolTip = nullptr;
    if (pTip->GetSafeHwnd())
        pTip->DestroyWindow();
    // The toolkit's own tip may be in the middle of the show that led here.
    if (pTip->IsKindOf(RUNTIME_CLASS(CKTKToolTipContextToolTip)))
        static_cast<CKTKToolTipContextToolTip*>(pTip)->DeleteWhenIdle();
    else
        delete pTip;
}

CWnd* CKTKToolTipContext::CreateToolTip(CWnd*)
{
    // Balloon has no case of its own: it is the standard control, and EnsureToolTipWindow adds
    // TTS_BALLOON when it creates the window.
    switch (m_nStyle) {
    case ktkToolTipOffice:
    case ktkToolTipResource:
        return new CKTKToolTipContextToolTip(this);
    case ktkToolTipRTF:
        return new CRichEditToolTip(this);
    case ktkToolTipLuna:
        return new CLunaToolTip(this);
    case ktkToolTipHTML:
        return new CHTMLToolTip(this);
    case ktkToolTipMarkup:
        if (s_pfnMarkupToolTipFactory) {
            if (CWnd* pTip = s_pfnMarkupToolTipFactory(this))
                return pTip;
        }
        // Without the markup engine a markup tip is a standard tip.
        return new CStandardToolTip;
    default:
        return new CStandardToolTip;
    }
}

void CKTKToolTipContext::SetMarkupToolTipFactory(MarkupToolTipFactory pfnFactory)
{
    // Shared by all contexts. A tip that already exists is not replaced; the factory counts from
    // the next CreateToolTip on.
    s_pfnMarkupToolTipFactory = pfnFactory;
}

INT_PTR CKTKToolTipContext::OnToolHitTest(CWnd* pWnd, CPoint point, TOOLINFO* pToolInfo)
{
    return pWnd->OnToolHitTest(point, pToolInfo);
}

void CKTKToolTipContext::SetStyle(int nStyle)
{
    if (nStyle == m_nStyle || (nStyle == ktkToolTipBalloon && !IsBalloonStyleSupported()))
        return;
    m_nStyle = nStyle;
    // The tip must go even if no style bit changes below, since the class of the object depends on
    // the style: standard and rich text have the same bits but need different objects.
    DestroyToolTip();
    // Bits of the previous style are removed in the same step that adds the new ones. Going from
    // Office to Resource, 0x3002 becomes 0x0002 here and 0x4002 in the next call, with
    // TTS_NOPREFIX (0x02) kept throughout.
    ModifyToolTipStyle(KTK_TTS_OFFICEFRAME | KTK_TTS_NOSHADOW,
                       nStyle == ktkToolTipOffice ? KTK_TTS_OFFICEFRAME | KTK_TTS_NOSHADOW : 0);
    ModifyToolTipStyle(KTK_TTS_OFFICE2007FRAME, nStyle == ktkToolTipResource ? KTK_TTS_OFFICE2007FRAME : 0);
}

BOOL CKTKToolTipContext::IsBalloonStyleSupported() const
{
    return m_dwComCtlVersion >= kComCtl580;
}

void CKTKToolTipContext::ModifyToolTipStyle(DWORD dwRemove, DWORD dwAdd)
{
    // Removal comes first, so a bit named in both arguments ends up set.
    DWORD dwStyle = (m_dwToolTipStyle & ~dwRemove) | dwAdd;
    if (dwStyle == m_dwToolTipStyle)
        return;
    m_dwToolTipStyle = dwStyle;
    DestroyToolTip();
}

void CKTKToolTipContext::ShowTitleAndDescription(BOOL bShowTitleAndDescription, int nTitleIcon)
{
    m_bShowTitleAndDescription = bShowTitleAndDescription;
    m_nTitleIcon = nTitleIcon;
}

void CKTKToolTipContext::ShowImage(BOOL bShowImage, int nImageBase, int nImageWidth)
{
    m_bShowImage = bShowImage;
    m_nImageBase = nImageBase;
    m_nImageWidth = nImageWidth;
}

void CKTKToolTipContext::SetDelayTime(DWORD dwDuration, int nTime)
{
    // The values are kept for EnsureToolTipWindow; a tip window that already exists goes on with
    // the delays it has until it is made again.
    switch (dwDuration) {
    case TTDT_INITIAL:
        m_nDelayInitial = nTime;
        break;
    case TTDT_RESHOW:
        m_nDelayReshow = nTime;
        break;
    case TTDT_AUTOPOP:
        m_nDelayAutoPop = nTime;
        break;
    default:
        break;
    }
}

COLORREF CKTKToolTipContext::GetTipBkColor() const
{
    return m_clrTipBack == static_cast<COLORREF>(-1) ? KTKGetColorManager()->GetColor(COLOR_INFOBK) : m_clrTipBack;
}

COLORREF CKTKToolTipContext::GetTipTextColor() const
{
    // The order is a colour set by the caller, then the fixed theme colour, then the system's. The
    // value -1 can mark "not set" because an RGB colour leaves the high byte zero.
    if (m_clrTipText != static_cast<COLORREF>(-1))
        return m_clrTipText;
    if (m_dwToolTipStyle & KTK_TTS_OFFICE2007FRAME)
        return kResourceThemeTextColor;
    return KTKGetColorManager()->GetColor(COLOR_INFOTEXT);
}

void CKTKToolTipContext::DeactivateToolTip()
{
    // Window and registered tool stay. Since ProcessMouseMessage activates the tip again only for
    // a new tool or a changed rectangle, a tip hidden by a click stays away while the cursor
    // remains on the same tool.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

HWND CKTKToolTipContext::WindowFromPoint(POINT point)
{
    HWND hWnd = ::WindowFromPoint(point);
    // Only child windows are asked, and only one level is climbed: the parent is returned without
    // being asked in turn.
    if (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) &&
        ::SendMessage(hWnd, WM_KTK_TOOLTIPLOOKTHROUGH, 0, 0) == 1)
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

void CKTKToolTipContext::DrawBackground(CDC* pDC, CRect rc)
{
    if (m_dwToolTipStyle & KTK_TTS_OFFICE2007FRAME) {
        CKTKResourceImages* pImages = KTKGetResourceImages();
        COLORREF clrLight = pImages->GetImageColor(L"Window", L"TooltipLight", RGB(255, 255, 255));
        COLORREF clrDark = pImages->GetImageColor(L"Window", L"TooltipDark", 0xEFD9C9);
        KTKGetDrawHelpers()->GradientFill(pDC, rc, clrLight, clrDark, FALSE);
        if (CKTKResourceImage* pFrame = pImages->GetImage(L"TOOLTIPFRAME"))
            pFrame->DrawImage(pDC, rc, pFrame->GetSource(0, 1), CRect(3, 3, 3, 3), RGB(255, 0, 255));
        else
            pDC->Draw3dRect(rc, pImages->GetImageColor(L"Window", L"TooltipBorder", 0x767676),
                            pImages->GetImageColor(L"Window", L"TooltipBorder", 0x767676));
    } else {
        pDC->FillSolidRect(rc, GetTipBkColor());
        // The Office frame lightens the top and left edges; without it the border is black all
        // round.
        COLORREF clrTopLeft = (m_dwToolTipStyle & KTK_TTS_OFFICEFRAME) ? ::GetSysColor(COLOR_BTNFACE) : RGB(0, 0, 0);
        pDC->Draw3dRect(rc, clrTopLeft, RGB(0, 0, 0));
    }
    // Set last for both branches, because callers may draw their text right after this.
    pDC->SetTextColor(GetTipTextColor());
}

void CKTKToolTipContext::FilterToolTipMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message of a window passes here; reading the cursor is costly
    // and only the messages the filter acts on need it.
    if (!IsTipMouseMessage(message) && !IsHidingMessage(message))
        return;
    // The position is read from the cursor and not from lParam, as messages such as WM_MOUSELEAVE
    // or key presses carry no coordinates there.
    MSG msg{};
    msg.hwnd = pWnd->GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    ::GetCursorPos(&msg.pt);
    FilterToolTipMessage(pWnd, &msg);
}

void CKTKToolTipContext::FilterToolTipMessage(CWnd* pWnd, MSG* pMsg)
{
    if (!pWnd || !pWnd->GetSafeHwnd() || !pMsg)
        return;
    // With a button held, as in a drag, mouse messages are dropped and no hit test runs. A release
    // while another button is still down therefore does nothing either.
    if (IsTipMouseMessage(pMsg->message) && !KTKAnyMouseButtonDown())
        ProcessMouseMessage(pWnd, pMsg);
    else if (IsHidingMessage(pMsg->message))
        DeactivateToolTip();
}

BOOL CKTKToolTipContext::EnsureToolTipWindow(CWnd* pOwner)
{
    if (m_pToolTip->GetSafeHwnd())
        return TRUE;
    // The tip is told to leave prefixes alone because ProcessMouseMessage strips the ampersands
    // itself when the context asks for it. TTS_ALWAYSTIP leaves the question of an inactive parent
    // to ShowNewTool.
    DWORD dwStyle = m_dwToolTipStyle | TTS_ALWAYSTIP | TTS_NOPREFIX;
    BOOL bCreated = FALSE;
    if (m_pToolTip->IsKindOf(RUNTIME_CLASS(CKTKToolTipContextToolTip)))
        bCreated = static_cast<CKTKToolTipContextToolTip*>(m_pToolTip)->Create(pOwner, dwStyle);
    else if (m_pToolTip->IsKindOf(RUNTIME_CLASS(CToolTipCtrl)))
        bCreated = static_cast<CToolTipCtrl*>(m_pToolTip)
                       ->Create(pOwner, dwStyle | (m_nStyle == ktkToolTipBalloon ? TTS_BALLOON : 0));
    // The object is kept without a window, so the next mouse message tries to create it again.
    if (!bCreated)
        return FALSE;

    // A new window knows no tool yet.
    m_lastInfo = TOOLINFO{};
    m_nLastHit = -1;
    m_pToolTip->SetFont(&m_fntToolTip);
    // The system control needs the width to wrap text over several lines. The toolkit's own tip
    // does not handle this message, the margin or the colours and reads them from the context.
    m_pToolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, m_nMaxTipWidth);
    m_pToolTip->SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(&m_rcMargin)));
    if (m_clrTipBack != static_cast<COLORREF>(-1))
        m_pToolTip->SendMessage(TTM_SETTIPBKCOLOR, m_clrTipBack);
    if (m_clrTipText != static_cast<COLORREF>(-1))
        m_pToolTip->SendMessage(TTM_SETTIPTEXTCOLOR, m_clrTipText);
    if (m_nDelayReshow != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_RESHOW, m_nDelayReshow);
    if (m_nDelayInitial != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, m_nDelayInitial);
    if (m_nDelayAutoPop != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, m_nDelayAutoPop);
    // Starts inactive; ShowNewTool activates it once a tool is registered.
    m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    return TRUE;
}

void CKTKToolTipContext::ProcessMouseMessage(CWnd* pWnd, MSG* pMsg)
{
    // A tip left over from when the window's top parent was active is hidden before any hit test,
    // and the pass ends there.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd() && m_pToolTip->IsWindowVisible() &&
        !KTKIsTopParentActive(pWnd->GetSafeHwnd())) {
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        return;
    }

    CWnd* pOwner = pWnd->GetParentOwner();
    if (!pOwner)
        return;
    HWND hWndTip = m_pToolTip ? m_pToolTip->GetSafeHwnd() : nullptr;
    // The owner of a popup is fixed when it is created, so a tip that moves to another owner loses
    // its window. The object stays, and EnsureToolTipWindow gives it a new window and forgets the
    // last tool.
    if (hWndTip && ::GetWindow(hWndTip, GW_OWNER) != pOwner->GetSafeHwnd())
        m_pToolTip->DestroyWindow();
    if (!m_pToolTip && !(m_pToolTip = CreateToolTip(pOwner)))
        return;
    if (!EnsureToolTipWindow(pOwner))
        return;

    KTK_TOOLINFO_EXTRA extra{};
    TOOLINFO toolInfo{};
    const bool bExtended = m_bShowTitleAndDescription || m_bShowImage;
    // The size tells the hit test whether lParam leads to an extra record it may fill with title,
    // description and image manager.
    toolInfo.cbSize = bExtended ? KTK_TOOLINFO_EX_SIZE : KTK_TOOLINFO_SIZE;
    if (bExtended)
        toolInfo.lParam = reinterpret_cast<LPARAM>(&extra);
    CPoint point = pMsg->pt;
    pWnd->ScreenToClient(&point);
    INT_PTR nHit = OnToolHitTest(pWnd, point, &toolInfo);

    // A description that equals the title would show the same words twice. Without it ShowNewTool
    // sends no title and leaves the plain tool text.
    if (m_bShowTitleAndDescription && extra.lpszDescription && extra.lpszTitle &&
        std::wcscmp(extra.lpszDescription, extra.lpszTitle) == 0) {
        std::free(extra.lpszDescription);
        extra.lpszDescription = nullptr;
    }
    if (!(m_dwToolTipStyle & TTS_NOPREFIX)) {
        if (KTKIsTextPointer(toolInfo.lpszText))
            KTKStripAmpersandsInPlace(toolInfo.lpszText);
        KTKStripAmpersandsInPlace(extra.lpszDescription);
    }
    if (m_bStripEllipsis) {
        KTKTrimEllipsis(toolInfo.lpszText);
        KTKTrimEllipsis(extra.lpszDescription);
    }

    // The rectangle is compared apart from the identity: an item that moved, for instance by
    // scrolling, is still the same tool but must be registered again with its new place.
    const bool bSameTool = nHit == m_nLastHit && toolInfo.hwnd == m_lastInfo.hwnd;
    if (bSameTool && ::EqualRect(&toolInfo.rect, &m_lastInfo.rect)) {
        if (nHit != -1)
            RelayToolTipMessage(pMsg);
    } else {
        // The old record has the same window and id, and the toolkit's tip looks tools up by these
        // and takes the first match. It must be gone before the new one is added, or a text update
        // would reach the old record. A cbSize of zero means that nothing was registered yet.
        if (bSameTool && m_lastInfo.cbSize >= KTK_TOOLINFO_SIZE)
            m_pToolTip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&m_lastInfo));
        if (nHit == -1)
            m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        else
            ShowNewTool(pWnd, nHit, toolInfo, extra);

        // Relayed in the same pass so that the tip's delay starts with this move and not with the
        // next one.
        RelayToolTipMessage(pMsg);
        // A tool told of the show may have had the tip destroyed (a style
        // change): the next move starts with a new tip and no last tool.
        if (!m_pToolTip) {
            m_lastInfo = TOOLINFO{};
            m_nLastHit = -1;
        } else {
            if (!bSameTool && m_lastInfo.cbSize >= KTK_TOOLINFO_SIZE)
                m_pToolTip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&m_lastInfo));
            // The texts are freed below; the tip window keeps its own copies.
            m_lastInfo = toolInfo;
            // Both pointers lead to memory that ends with this pass; later passes need only the
            // identity, the rectangle and the size.
            m_lastInfo.lpszText = nullptr;
            m_lastInfo.lParam = 0;
            // The system's tip deletes no tool by a record of the long size.
            if (m_lastInfo.cbSize == KTK_TOOLINFO_EX_SIZE)
                m_lastInfo.cbSize = TTTOOLINFOW_V2_SIZE;
            m_nLastHit = nHit;
        }
    }

    // The hit test's texts are freed here on every path that reached it. A string id or the
    // callback mark is no memory block, hence the pointer check, and a text that comes with a
    // module is not freed.
    if (KTKIsTextPointer(toolInfo.lpszText) && !toolInfo.hinst)
        std::free(toolInfo.lpszText);
    std::free(extra.lpszTitle);
    std::free(extra.lpszDescription);
}

void CKTKToolTipContext::ShowNewTool(CWnd* pWnd, INT_PTR nHit, const TOOLINFO& toolInfo,
                                     const KTK_TOOLINFO_EXTRA& extra)
{
    TOOLINFO toolAdd = toolInfo;
    toolAdd.uFlags &= ~kFrameworkToolFlags;
    const bool bOwnTip = m_pToolTip->IsKindOf(RUNTIME_CLASS(CKTKToolTipContextToolTip));
    // The extra record lives only through this pass. The toolkit's own tip
    // copies what it needs at once; the system's tip would keep its address
    // and hand it to the text request, so it gets a standard record without.
    if (!bOwnTip) {
        toolAdd.cbSize = TTTOOLINFOW_V2_SIZE;
        toolAdd.lParam = 0;
    }
    m_pToolTip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&toolAdd));

    // These three styles put title and formatting into the text itself. For the standard style,
    // titles depend on the common controls version.
    const bool bOwnTextStyle = m_nStyle == ktkToolTipRTF || m_nStyle == ktkToolTipHTML || m_nStyle == ktkToolTipMarkup;
    const bool bTitlesKnown = m_nStyle != ktkToolTipStandard || m_dwComCtlVersion >= kComCtl580;
    if (!bOwnTextStyle && bTitlesKnown) {
        if (m_bShowTitleAndDescription && extra.lpszTitle && extra.lpszDescription) {
            m_pToolTip->SendMessage(TTM_SETTITLE, m_nTitleIcon, reinterpret_cast<LPARAM>(extra.lpszTitle));
            // The title takes the top row and the description replaces the tool's text below it.
            // The tool was added above, so the update can find it.
            toolAdd.lpszText = extra.lpszDescription;
            m_pToolTip->SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&toolAdd));
        } else {
            // No title at all: the system's tip keeps a blank title row for
            // an empty one.
            m_pToolTip->SendMessage(TTM_SETTITLE, 0, 0);
        }
    }
    if (m_bShowImage) {
        // The image id is the base plus the hit: base 100 and hit 5 ask for image 105. Without an
        // image manager the null icon clears the one of the previous tool.
        CKTKImageManagerIcon* pIcon = extra.pImageManager
                                          ? extra.pImageManager->GetImage(static_cast<UINT>(m_nImageBase + nHit),
                                                                          m_nImageWidth)
                                          : nullptr;
        m_pToolTip->SendMessage(WM_KTK_SETTOOLTIPIMAGE, 0, reinterpret_cast<LPARAM>(pIcon));
    } else if (bOwnTip) {
        // Images turned off leave no icon of an earlier tool in the tip.
        m_pToolTip->SendMessage(WM_KTK_SETTOOLTIPIMAGE, 0, 0);
    }
    // The flag is read from the hit test's record, since toolAdd has lost its framework flags.
    if ((toolInfo.uFlags & TTF_ALWAYSTIP) || KTKIsTopParentActive(pWnd->GetSafeHwnd())) {
        m_pToolTip->SendMessage(TTM_ACTIVATE, TRUE);
        m_pToolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CKTKToolTipContext::RelayToolTipMessage(const MSG* pMsg)
{
    MSG msg = *pMsg;
    POINT point = pMsg->pt;
    // The tip names the target window, so a look-through child is replaced by its parent. Client
    // coordinates must then be worked out for that window: with its client area at (100, 200) and
    // the cursor at (130, 215), lParam holds (30, 15). Non-client messages keep their lParam,
    // which is in screen coordinates.
    msg.hwnd =
        reinterpret_cast<HWND>(m_pToolTip->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&point)));
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.hwnd) {
        ::ScreenToClient(msg.hwnd, &point);
        msg.lParam = MAKELPARAM(point.x, point.y);
    }
    m_pToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}
