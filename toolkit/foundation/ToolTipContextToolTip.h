#pragma once
// CKTKToolTipContextToolTip: the toolkit's own tip window. It accepts the
// tool messages of the system tooltip control (tools, relayed mouse events,
// title, delays, activation), decides which tool is under the cursor, shows
// it after the initial delay (at once within the reshow delay of the last
// show or hide), places it below the tool inside the work area and draws it
// itself. Derived classes change how a tip is measured, filled or drawn.

#include <windows.h>
#include <commctrl.h>

#include "framework/Collections.h"
#include "framework/String.h"
#include "framework/Wnd.h"

class CKTKToolTipContext;
class CKTKImageManagerIcon;

class CKTKToolTipContextToolTip : public CWnd {
    DECLARE_DYNAMIC(CKTKToolTipContextToolTip)

public:
    // One tool added with TTM_ADDTOOL.
    struct TOOLITEM {
        CString strText;
        BOOL bTextCallback = FALSE; // the text is to be asked from the tool's window
        UINT uFlags = 0;
        CRect rect{0, 0, 0, 0}; // client coordinates of the tool's window
        LPARAM lParam = 0;
        // The area the tool belongs to, copied from the long record's extra
        // record, which lives only as long as the hit test that filled it.
        CRect rcReference{0, 0, 0, 0};
        HWND hwnd = nullptr;
        UINT_PTR uId = static_cast<UINT_PTR>(-1);

        BOOL IsEmpty() const { return hwnd == nullptr && uId == static_cast<UINT_PTR>(-1); }
        BOOL IsSameTool(const TOOLITEM& other) const { return hwnd == other.hwnd && uId == other.uId; }
    };

    static constexpr UINT_PTR kShowTimer = 1;
    static constexpr UINT_PTR kAutoPopTimer = 3;

    explicit CKTKToolTipContextToolTip(CKTKToolTipContext* pContext);
    ~CKTKToolTipContextToolTip() override;

    // A popup tool window owned by pParentWnd; a drop shadow unless the
    // styles carry KTK_TTS_NOSHADOW.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle);

    // The outer size of the tip for the tool; (0, 0) means no tip.
    virtual CSize CalcTipSize(TOOLITEM* pTool);
    virtual void DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc);
    virtual void DrawBackground(CDC* pDC, TOOLITEM* pTool, CRect rc);
    virtual void OnVisibleChanged(BOOL bVisible);

    // Deletes the tip now, or, while it is handling messages of its own, when
    // the outermost one returns: a tool's window told of a show, or a message
    // run while the tip is measured, may have the context destroy the tip.
    void DeleteWhenIdle();

    const TOOLITEM& GetShownTool() const { return m_toolShown; }
    const CString& GetTitle() const { return m_strTitle; }
    CKTKImageManagerIcon* GetImage() const { return m_pImage; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The tick count that times the reshow delay.
    virtual DWORD GetTickCount() const;
    // Where the cursor is, in screen coordinates.
    virtual CPoint GetCursorPos() const;
    // The screen position of the tip's top-left corner before it is kept
    // inside the work area: the tool rectangle's bottom-left corner, or
    // below the cursor for a tool without rectangle.
    virtual CPoint GetTipPosition(TOOLITEM* pTool, CSize szTip) const;
    // Below the cursor's image, as standard tips open.
    CPoint GetPositionBelowCursor(TOOLITEM* pTool, CSize szTip) const;

    // The tool's text; a callback text is asked from its window once.
    CString GetToolText(TOOLITEM* pTool);
    // The maximum tip width with -1 as the screen width.
    int GetMaxTipWidth() const;

    CArray<TOOLITEM*, TOOLITEM*> m_arrTools;
    BOOL m_bActive = FALSE;
    CKTKToolTipContext* m_pContext;
    TOOLITEM m_toolShown;
    TOOLITEM m_toolClicked;
    TOOLITEM m_toolPending;
    UINT_PTR m_nShowTimer = 0;
    DWORD m_dwLastShowHide = 0;
    // Milliseconds; no automatic pop by default.
    static constexpr int kDefaultDelayInitial = 500;
    static constexpr int kDefaultDelayReshow = 200;
    static constexpr int kDefaultDelayAutoPop = 0;
    // A delay of -1 in the message's low word asks for the default.
    static constexpr WORD kDefaultDelayWord = 0xFFFF;
    int m_nDelayInitial = kDefaultDelayInitial;
    int m_nDelayReshow = kDefaultDelayReshow;
    int m_nDelayAutoPop = kDefaultDelayAutoPop;
    UINT_PTR m_nAutoPopTimer = 0;
    CString m_strTitle;
    // Held with a reference: its image manager may let go of it while the
    // tip still shows it.
    CKTKImageManagerIcon* m_pImage = nullptr;
    BOOL m_bRegionSet = FALSE;
    // Messages of the tip being handled, one inside another.
    int m_nMessageDepth = 0;
    BOOL m_bDeleteWhenIdle = FALSE;

private:
    static LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Activate(BOOL bActivate);
    void SetImage(CKTKImageManagerIcon* pImage);
    LRESULT AddTool(const TOOLINFO* pToolInfo);
    void DeleteTool(const TOOLINFO* pToolInfo);
    void UpdateTipText(const TOOLINFO* pToolInfo);
    void SetToolText(TOOLITEM* pTool, const TOOLINFO* pToolInfo);
    TOOLITEM* FindTool(HWND hWnd, UINT_PTR uId) const;
    // -1 sets the kind's default.
    void SetDelayTime(WPARAM nKind, int nDelay);
    TOOLITEM* ToolFromCursor() const;
    void RelayEvent(const MSG* pMsg);
    void ShowTool(TOOLITEM* pTool);
    // FALSE when the tool or the tip went while the tool's window was told.
    BOOL PlaceTip(TOOLITEM* pTool, CSize szTip);
    void SetRoundRegion(CSize szTip);
    void StopShowTimer();
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    void InstallMouseHook();
    void RemoveMouseHook();
};
