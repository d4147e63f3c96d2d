#pragma once
// CKTKRibbonPaintManager: draws what of a ribbon is not an ordinary
// command-bar control (background and caption row, tabs, context headers,
// groups, reduced groups' buttons, option, system, quick-access and scroll
// buttons, the system menu and popup frames) from the process-wide image
// set, and holds the ribbon metrics and colours read from its INI values.
// A missing image skips the drawing that needs it.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/commandbars/PaintManager.h"

class CKTKCommandBar;
class CKTKControl;
class CKTKPopupBar;
class CKTKResourceImage;
class CKTKRibbonBar;
class CKTKRibbonGroup;
class CKTKRibbonTab;
class CKTKRibbonTabContextHeaders;
class CKTKTabPaintManager;
class CWnd;

class CKTKRibbonPaintManager : public CCmdTarget {
public:
    class CRibbonAppearanceSet;
    class CRibbonColorSet;

    // The smallest control height of a ribbon.
    static constexpr int kMinControlHeight = 22;

    explicit CKTKRibbonPaintManager(CKTKPaintManager* pOwner = nullptr);
    ~CKTKRibbonPaintManager() override;

    CKTKRibbonPaintManager(const CKTKRibbonPaintManager&) = delete;
    CKTKRibbonPaintManager& operator=(const CKTKRibbonPaintManager&) = delete;

    // Virtual operations, in slot order.
    // The groups' row under the tabs.
    virtual void FillGroups(CDC* pDC, CKTKRibbonTab* pTab, CRect rc);
    // The bar's background: tab row, group row and the minimized edge.
    virtual void FillRibbonBar(CDC* pDC, CKTKRibbonBar* pRibbonBar);
    virtual void RefreshMetrics();
    // The group frame and caption; nothing for a reduced group.
    virtual void DrawGroup(CDC* pDC, CKTKRibbonGroup* pGroup);
    // A reduced group's button (or a group button on the quick-access
    // bar): its size, drawn only with bDraw.
    virtual CSize DrawGroupPopupButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw);
    // Always 15 x 14.
    virtual CSize DrawGroupOptionButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw);
    virtual void DrawRibbonTab(CDC* pDC, CKTKRibbonTab* pTab);
    // Behind each run of context tabs, within rc's top.
    virtual void DrawContextTabBackgrounds(CDC* pDC, CKTKRibbonBar* pRibbonBar, CRect rc);
    virtual void FillGroupPopupToolBar(CDC* pDC, CKTKRibbonGroup* pGroup, CWnd* pWnd);
    // The caption row when the ribbon draws its frame's caption.
    virtual void DrawRibbonFrameCaption(CDC* pDC, CKTKRibbonBar* pRibbonBar, BOOL bActive);
    // The caption row of a ribbon whose frame keeps its own caption.
    virtual void DrawRibbonFrameCaptionBar(CDC* pDC, CKTKRibbonBar* pRibbonBar);
    virtual void DrawRibbonFrameEdges(CDC* pDC, CKTKRibbonBar* pRibbonBar);
    virtual void DrawSystemButton(CDC* pDC, CKTKControl* pButton, CRect rc);
    virtual void DrawContextHeaders(CDC* pDC, CKTKRibbonBar* pRibbonBar, CKTKRibbonTabContextHeaders* pHeaders);
    virtual void DrawQuickAccessCustomizeButton(CDC* pDC, CKTKControl* pButton);
    virtual void DrawQuickAccessMoreButton(CDC* pDC, CKTKControl* pButton);
    virtual void DrawGroupsScrollButton(CDC* pDC, CKTKControl* pButton, BOOL bLeft);
    virtual void FillMorePopupToolBar(CDC* pDC, CKTKCommandBar* pBar);
    virtual void FillSystemPopupBar(CDC* pDC, CKTKPopupBar* pBar);
    virtual CSize DrawSystemPopupBarButton(CDC* pDC, CKTKControl* pButton);
    // The background of a button of a group that groups its controls;
    // TRUE when it drew (the caller then draws no state background).
    virtual BOOL DrawGroupedToolbarButton(CDC* pDC, CKTKControl* pButton);
    // Owned by this paint manager from then on.
    virtual CKTKTabPaintManager* CreateTabPaintManager();

    // The client rectangle in the ribbon face.
    void FillBackground(CDC* pDC, CWnd* pWnd);
    // Glowing caption text on glass.
    void DrawDwmCaptionText(CDC* pDC, CRect rc, const CString& strText, CWnd* pSite, BOOL bActive);
    void DrawFrameIcon(CDC* pDC, CKTKRibbonBar* pRibbonBar, CRect rc, HICON hIcon);

    // At least kMinControlHeight: the owner's control height.
    int GetControlHeight() const;
    // The tab row: 23 up to a control height of 22, else that height + 2.
    int GetTabsHeight() const { return m_nTabsHeight; }
    int GetGroupCaptionHeight() const { return m_nGroupCaptionHeight; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetGroupSpacing() const { return m_nGroupSpacing; }
    // From the group caption font's height (the menu font's when 11 or
    // less), at least 11 and scaled to 144 DPI: at least 17.
    static int CalcGroupCaptionHeight(int nFontHeight, int nMenuFontHeight);
    BOOL IsFlatFrame() const { return m_bFlatFrame; }
    // Room around a tab-like system button on the tab row.
    CRect GetFileButtonMargin() const { return m_rcFileButtonMargin; }
    CFont* GetGroupCaptionFont() { return &m_fontGroupCaption.GetFont(); }
    CKTKTabPaintManager* GetTabPaintManager() const { return m_pTabPaintManager; }
    CKTKPaintManager* GetOwner() const { return m_pOwner; }
    COLORREF GetRibbonFace() const { return m_clrRibbonFace; }
    // The etched line under a list caption of the system menu.
    COLORREF GetRecentFileListEdgeShadow() const { return m_clrRecentFileListEdgeShadow; }
    COLORREF GetRecentFileListEdgeHighlight() const { return m_clrRecentFileListEdgeHighlight; }

    // The ribbon highlights the group under the mouse.
    BOOL m_bHotTrackingGroups = TRUE;

protected:
    // The caption in the group's caption strip.
    void DrawGroupCaption(CDC* pDC, CKTKRibbonGroup* pGroup, CRect rcCaption);
    // A reduced group's button over its background: icon (on the icon
    // background image when asked and the icon is small) and caption; or
    // without bDraw only its size.
    CSize DrawGroupPopupButtonContent(CDC* pDC, CKTKControl* pButton, BOOL bDraw, BOOL bIconBackground);
    // A grouped button begins or ends a run of its group's buttons.
    static BOOL IsFirstInGroupRun(CKTKControl* pButton);
    static BOOL IsLastInGroupRun(CKTKControl* pButton);
    // Selected, hot and focused of a tab as its caption and face show
    // them; bBackstage: an open backstage view unselects it.
    struct CTabState {
        BOOL bSelected = FALSE;
        BOOL bHot = FALSE;
        BOOL bFocused = FALSE;
    };
    static CTabState GetTabState(CKTKRibbonTab* pTab, BOOL bBackstage);
    // The tab's rectangle as its face is drawn.
    static CRect GetTabDrawRect(CKTKRibbonTab* pTab);
    // A context tab image this high or higher holds five slices, else three.
    static constexpr int kContextTabFiveSlices = 70;
    // From this width and height up the system button uses the large image.
    static constexpr int kLargeSystemButton = 55;
    static CKTKResourceImage* GetSystemButtonImage(const CRect& rc);
    // An icon wider than 32 pixels is the whole system button, drawn by the
    // owner look; FALSE when the button has none.
    BOOL DrawLargeSystemButtonIcon(CDC* pDC, CKTKControl* pButton, CRect rc);
    void DrawRoundSystemButton(CDC* pDC, CKTKControl* pButton, CRect rc);
    void DrawRoundSystemButtonIcon(CDC* pDC, CKTKControl* pButton, const CRect& rc, int nShift, int nState,
                                   BOOL bEnabled);
    void DrawFileButton(CDC* pDC, CKTKControl* pButton, CRect rc);
    // The system button over its own menu, where the two meet.
    void DrawSystemButtonOverMenu(CDC* pDC, CKTKPopupBar* pBar);
    // The first control that starts a column (the recent-file list).
    static CKTKControl* GetFirstColumnControl(CKTKCommandBar* pBar);
    // The quick-access bar is above the ribbon, shown and not empty.
    static BOOL HasQuickAccessArea(CKTKRibbonBar* pRibbonBar);
    void DrawQuickAccessArea(CDC* pDC, CRect rc, BOOL bComposited);
    // The site's title in the caption row.
    void DrawCaptionTitle(CDC* pDC, CKTKRibbonBar* pRibbonBar, BOOL bActive);

    int m_nTabsHeight = 23;
    CKTKPaintManagerFont m_fontGroupCaption;
    COLORREF m_clrRecentFileListEdgeShadow = 0;
    COLORREF m_clrRecentFileListEdgeHighlight = 0;
    int m_nGroupSpacing = 2;
    int m_nGroupCaptionHeight = 17;
    CKTKTabPaintManager* m_pTabPaintManager = nullptr;
    COLORREF m_clrRibbonFace = 0;
    COLORREF m_clrGroupCaptionText = 0;
    COLORREF m_clrFileButtonText = 0;
    COLORREF m_clrMinimizedFrameEdgeHighlight = 0;
    COLORREF m_clrMinimizedFrameEdgeShadow = 0;
    CKTKPaintManager* m_pOwner;
    int m_nCaptionHeight = 18;
    COLORREF m_clrRibbonInactiveFace = 0;
    CRect m_rcFileButtonMargin{0, 0, 0, 0};
    int m_nFileButtonImageCount = 3;
    BOOL m_bFlatFrame = FALSE;
    HICON m_hCachedIcon = nullptr;
    BOOL m_bCachedIconAlpha = FALSE;
};

// TRUE when the bar is a ribbon drawn on glass and the rectangle meets its
// caption (with a flat frame, the caption and the tab row).
BOOL KTKIsCompositedRect(CWnd* pBar, const CRect& rc);
// "BLUE" … "ORANGE" for context colours 1 to 7, else empty.
CString KTKGetContextColorName(int nColor);
// The colour a context shows where the image set has no picture for it;
// -1 for no context colour.
COLORREF KTKGetContextColor(int nColor);

// The ribbon paint manager of ribbons whose paint manager makes none:
// made on first use, released at exit.
CKTKRibbonPaintManager* KTKGetDefaultRibbonPaintManager();
