#pragma once
// CKTKToolTipContext: the tooltip settings of one toolkit window or window
// family, and the tip window that shows them. The owning window hands its
// mouse and keyboard messages to FilterToolTipMessage; the filter asks the
// window's tool hit test which tool lies under the cursor, registers it with
// the tip window, relays the message to it and hides the tip on clicks and
// keys. The style chooses the tip window: the system tooltip control or one
// of the toolkit's own (ToolTipContextToolTip.h).

#include <windows.h>
#include <commctrl.h>

#include "framework/CmdTarget.h"
#include "framework/Gdi.h"
#include "framework/GeometryTypes.h"
#include "toolkit/foundation/ToolTipHelpers.h"

class CWnd;

// Styles of a context.
enum KTKToolTipStyle {
    ktkToolTipStandard = 0, // the system tooltip control
    ktkToolTipBalloon = 1, // the system control as a balloon (common controls 5.80 on)
    ktkToolTipOffice = 2, // the toolkit's tip, flat with a light top-left edge
    ktkToolTipRTF = 3, // rich text
    ktkToolTipLuna = 4, // gradient in the colours of the visual style
    ktkToolTipResource = 5, // the resource images' look with rounded corners
    ktkToolTipHTML = 6, // HTML in a browser control
    ktkToolTipMarkup = 7, // toolkit markup text
};

// Tip window styles the toolkit adds to the tooltip-control styles.
constexpr DWORD KTK_TTS_OFFICEFRAME = 0x1000; // light top-left edge
constexpr DWORD KTK_TTS_NOSHADOW = 0x2000; // no drop shadow
constexpr DWORD KTK_TTS_OFFICE2007FRAME = 0x4000; // resource-theme look, rounded corners

// Asked of a child window under the cursor: 1 means "look through me to my
// parent" when tips search the window at a point.
constexpr UINT WM_KTK_TOOLTIPLOOKTHROUGH = WM_USER + 9800;
// Gives a tip window the icon (CKTKImageManagerIcon*, lParam) of its tool.
constexpr UINT WM_KTK_SETTOOLTIPIMAGE = WM_USER + 9801;

class CKTKToolTipContext : public CCmdTarget {
public:
    class CStandardToolTip;
    class CLunaToolTip;
    class CRichEditToolTip;
    class CHTMLToolTip;
    // Defined by the markup engine, which the foundation cannot reach.
    class CMarkupToolTip;

    // Makes the tip window of the markup style; null leaves the standard tip.
    using MarkupToolTipFactory = CWnd* (*)(CKTKToolTipContext* pContext);
    // The markup engine registers its tip here when it is linked in.
    static void SetMarkupToolTipFactory(MarkupToolTipFactory pfnFactory);

    CKTKToolTipContext();
    // Destroys and deletes the tip window.
    ~CKTKToolTipContext() override;

    CKTKToolTipContext(const CKTKToolTipContext&) = delete;
    CKTKToolTipContext& operator=(const CKTKToolTipContext&) = delete;

    // A new tip window object for the style, not yet created as a window.
    virtual CWnd* CreateToolTip(CWnd* pOwner);
    // The tool under the point (client coordinates) by the window's own tool
    // hit test; -1 for none.
    virtual INT_PTR OnToolHitTest(CWnd* pWnd, CPoint point, TOOLINFO* pToolInfo);
    // Background and border of the toolkit's tip windows; leaves the DC's
    // text colour at the tip text colour.
    virtual void DrawBackground(CDC* pDC, CRect rc);

    // A new style drops the tip window; balloons need common controls 5.80.
    void SetStyle(int nStyle);
    int GetStyle() const { return m_nStyle; }
    BOOL IsBalloonStyleSupported() const;

    // Removes and adds tip window styles; a change drops the tip window,
    // which is made again with the new styles when next needed.
    void ModifyToolTipStyle(DWORD dwRemove, DWORD dwAdd);
    DWORD GetToolTipStyle() const { return m_dwToolTipStyle; }

    void ShowTitleAndDescription(BOOL bShowTitleAndDescription = TRUE, int nTitleIcon = TTI_INFO);
    BOOL IsShowTitleAndDescription() const { return m_bShowTitleAndDescription; }
    void ShowImage(BOOL bShowImage, int nImageBase = 0, int nImageWidth = 1);
    void SetMaxTipWidth(int nMaxTipWidth) { m_nMaxTipWidth = nMaxTipWidth; }
    // -1 stands for the screen width.
    int GetMaxTipWidth() const { return m_nMaxTipWidth; }
    void SetMargin(const RECT& rcMargin) { m_rcMargin = rcMargin; }
    const CRect& GetMargin() const { return m_rcMargin; }
    // TTDT_INITIAL, TTDT_RESHOW or TTDT_AUTOPOP; -1 keeps the tip window's own.
    void SetDelayTime(DWORD dwDuration, int nTime);
    void SetTipBkColor(COLORREF clr) { m_clrTipBack = clr; }
    void SetTipTextColor(COLORREF clr) { m_clrTipText = clr; }
    COLORREF GetTipBkColor() const;
    COLORREF GetTipTextColor() const;
    void SetStripEllipsis(BOOL bStripEllipsis) { m_bStripEllipsis = bStripEllipsis; }

    CFont* GetFont() { return &m_fntToolTip; }
    CFont* GetTitleFont() { return &m_fntToolTipBold; }
    CWnd* GetToolTip() const { return m_pToolTip; }

    void DeactivateToolTip();
    // Runs the filter for a message of the window, at the cursor position.
    void FilterToolTipMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void FilterToolTipMessage(CWnd* pWnd, MSG* pMsg);

    // The window at the point; a child that answers WM_KTK_TOOLTIPLOOKTHROUGH
    // with 1 gives its parent.
    static HWND WindowFromPoint(POINT point);

protected:
    BOOL m_bShowTitleAndDescription = FALSE;
    BOOL m_bShowImage = FALSE;
    int m_nImageWidth = 1;
    int m_nImageBase = 0;
    int m_nStyle = ktkToolTipStandard;
    DWORD m_dwComCtlVersion = 0;
    int m_nTitleIcon = TTI_INFO;
    int m_nMaxTipWidth = 0;
    DWORD m_dwToolTipStyle = TTS_NOPREFIX;
    CRect m_rcMargin{0, 0, 0, 0};
    int m_nDelayInitial = -1;
    int m_nDelayReshow = -1;
    int m_nDelayAutoPop = -1;
    CWnd* m_pToolTip = nullptr;
    TOOLINFO m_lastInfo{};
    INT_PTR m_nLastHit = -1;
    COLORREF m_clrTipBack = static_cast<COLORREF>(-1);
    COLORREF m_clrTipText = static_cast<COLORREF>(-1);
    CFont m_fntToolTip;
    CFont m_fntToolTipBold;
    BOOL m_bStripEllipsis = TRUE;

private:
    void DestroyToolTip();
    BOOL EnsureToolTipWindow(CWnd* pOwner);
    void ProcessMouseMessage(CWnd* pWnd, MSG* pMsg);
    void ShowNewTool(CWnd* pWnd, INT_PTR nHit, const TOOLINFO& toolInfo, const KTK_TOOLINFO_EXTRA& extra);
    void RelayToolTipMessage(const MSG* pMsg);
};
