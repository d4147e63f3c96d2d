#pragma once
// CKTKPaintManager: the base of every look of the command bars. Bars and
// controls never draw themselves: they ask their paint manager to fill
// backgrounds, draw and measure controls, and pick fonts and colours. This
// class holds what every look shares (colour table, fonts, metrics and
// switches, owned helpers), the drawing each look inherits and the slots
// each look implements.

#include <windows.h>

#include <vector>

#include "framework/CmdTarget.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/foundation/PaintManagerColor.h"
#include "toolkit/foundation/WinThemeWrapper.h"

class CKTKCommandBar;
class CKTKControl;
class CKTKControlComboBox;
class CKTKControlEdit;
class CKTKControlPopup;
class CKTKControls;
class CKTKCommandBarsCollection;
class CKTKCommandBarKeyboardTip;
class CKTKDockBar;
class CKTKImageManagerIcon;
class CKTKMessageBarWnd;
struct CKTKMessageBarButton;
class CKTKPopupBar;
class CKTKShadowManager;
class CKTKStatusBar;
class CKTKStatusPane;
class CKTKStatusSwitchPane;
class CKTKControlGalleryPaintManager;
class CKTKSliderPaintManager;
class CKTKProgressPaintManager;
class CKTKRibbonPaintManager;
class CKTKFramePaintManager;

// A command-bar font with its standard flag: while the flag is set, or
// while the font has no handle, UpdateFonts rebuilds it from the system.
class CKTKPaintManagerFont {
public:
    void SetStandardFont(const LOGFONT* pLogFont);
    // An application font: kept through every refresh.
    void SetCustomFont(const LOGFONT* pLogFont);
    void SetCustomFont(HFONT hFont);
    BOOL IsStandardFont() const { return m_bStandardFont; }
    void SetStandardFlag(BOOL bStandard) { m_bStandardFont = bStandard; }
    CFont& GetFont() { return m_font; }
    operator CFont*() { return &m_font; }
    operator HFONT() const { return static_cast<HFONT>(m_font.m_hObject); }

private:
    CFont m_font;
    BOOL m_bStandardFont = TRUE;
};

// The five control states and the bar's type and position.
struct KTKControlDrawState {
    BOOL bSelected = FALSE;
    BOOL bPressed = FALSE;
    BOOL bEnabled = TRUE;
    BOOL bChecked = FALSE;
    BOOL bPopuped = FALSE;
    int barType = 1;
    int barPosition = 0;
};

// The special buttons of DrawSpecialControl.
enum KTKSpecialControl {
    // At the end of a tool bar. Measuring: the data word is the bar's size,
    // MAKELONG(cx, cy), and the control's rectangle is placed; drawing: the
    // data word is non-zero while controls are hidden by wrapping.
    ktkSpecialToolBarExpand = 0,
    // At the bottom of a popup bar, 12 pixels high.
    ktkSpecialPopupExpand = 1,
    // The hide (close) and customize buttons of a floating bar.
    ktkSpecialFloatingHide = 2,
    ktkSpecialFloatingCustomize = 3,
};

class CKTKPaintManager : public CCmdTarget {
public:
    static constexpr int kColorCount = 63;

    CKTKPaintManager();
    ~CKTKPaintManager() override;

    CKTKPaintManager(const CKTKPaintManager&) = delete;
    CKTKPaintManager& operator=(const CKTKPaintManager&) = delete;

    // 0 to 62: the entry (custom colour when set); anything else is a
    // literal colour and comes back unchanged.
    COLORREF GetColor(int nIndex) const;
    CKTKPaintManagerColor& GetColorEntry(int nIndex) { return m_arrColor[nIndex]; }
    void SetColors(int nCount, const int* pIndexes, const COLORREF* pColors);

    void SetFonts(const LOGFONT* pLogFont, BOOL bUseStandardFont = FALSE);
    // The command-bar font UpdateFonts builds from the system's menu font.
    LOGFONT GetStandardCommandBarLogFont(const LOGFONT& lfMenu, BYTE nCharSet) const;
    int GetMinimumControlHeight() const;
    int GetTextBelowIconHeight() const;
    CSize GetAutoIconSize(BOOL bLarge) const;
    CSize GetControlIconSize(CKTKControl* pControl) const;
    static CSize FitImageSize(CKTKImageManagerIcon* pImage, int nWidth, int nHeight);
    // The entries of GetIconOptions.
    enum IconOption { kUseFadedIcons = 0, kUseDisabledIcons = 1, kIconsWithShadow = 2, kBuildDisabledIcon = 3 };
    BOOL* GetIconOptions() { return m_bIconOptions; }
    int GetCurrentColorScheme() const;


    void Draw3dRectIndexed(CDC* pDC, CRect rc, int nTopLeft, int nBottomRight);
    void FillRectAndBorder(CDC* pDC, CRect rc, int nBorder, int nFill);
    // The line and triangle helpers come twice: an int is a colour index
    // (through GetColor), a COLORREF is drawn as it is, so black (0) given
    // as a colour is never read as entry 0 of the table.
    void HorizontalLine(CDC* pDC, int x0, int y, int x1, int nIndex);
    void HorizontalLine(CDC* pDC, int x0, int y, int x1, COLORREF clr);
    void VerticalLine(CDC* pDC, int x, int y0, int y1, int nIndex);
    void VerticalLine(CDC* pDC, int x, int y0, int y1, COLORREF clr);
    void DrawLine(CDC* pDC, int x0, int y0, int x1, int y1, int nIndex);
    void DrawLine(CDC* pDC, int x0, int y0, int x1, int y1, COLORREF clr);
    static void DrawLineSegment(CDC* pDC, int x0, int y0, int x1, int y1);
    void GradientFill(CDC* pDC, CRect rc, int nFrom, int nTo, BOOL bHorizontal, LPCRECT lpClip = nullptr);
    void FillTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, int nIndex);
    void FillTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr);
    // Only for a square: an anti-aliased disc whose edge blends into the
    // fill inside and into the pixels already there outside.
    void FillSmoothCircle(CDC* pDC, CRect rc, int nEdgeIndex, int nFillIndex);
    void FillSmoothCircle(CDC* pDC, CRect rc, COLORREF clrEdge, COLORREF clrFill);
    static void StripMnemonics(CString& str);
    // The rows (columns on vertical bars) of the bar's layout, in order:
    // the row rectangle of each visible control that starts a row. Empty
    // when the layout gave the controls no rows.
    static std::vector<CRect> GetBarRows(CKTKCommandBar* pBar);
    // The row holding the control; the bar's client area when the layout
    // gave it none.
    static CRect GetControlRow(CKTKCommandBar* pBar, CKTKControl* pControl);
    // The control starts a row after the first: the layout wrapped it or
    // it asks for a break.
    static BOOL IsRowStart(CKTKControl* pControl);

    // Custom width and height of the control replace the computed ones
    // (swapped on vertical bars).
    static CSize ApplyControlCustomSize(CKTKControl* pControl, int cx, int cy, BOOL bVertical);
    // With the split-caption switch, broken at the space nearest the
    // middle (the space dropped); else all in the first line.
    void SplitCaptionInTwoLines(const CString& strCaption, CString& strFirst, CString& strSecond) const;
    static BOOL FontExists(LPCTSTR pszFace);

    // Draws the control into its rectangle, or without bDraw only measures
    // it; either way the size it needs.
    CSize DrawControl(CDC* pDC, CKTKControl* pControl, BOOL bDraw);
    // One caption line; mnemonics underlined only while cues show.
    void DrawControlTextLine(CDC* pDC, CKTKControl* pControl, const CString& strCaption,
                             const CString& strCaptionNoMnemonics, CRect rc, BOOL bVertical, BOOL bCentered);
    CSize DrawSingleLineCaption(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bDraw, BOOL bVertical,
                                BOOL bCentered, BOOL bArrow);
    // The caption beside a button's icon (centred without an image).
    CSize DrawButtonCaption(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bDraw, BOOL bArrow, int nIconCell,
                            int nButtonHeight, BOOL bImage);
    // The two-line caption block under a large icon.
    CSize DrawCaptionTwoLines(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bDraw, BOOL bVertical, BOOL bArrow);

    // On glass plain GDI text and fills come out transparent. With bGlass
    // the text is drawn composited through the visual style (plain
    // DrawText when there is none).
    static void DrawCompositedText(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, BOOL bGlass);
    // Sets the alpha of every pixel in the rectangle to opaque.
    static void MakeRectOpaque(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    // An opaque solid fill.
    void FillAlphaBitmap(CDC* pDC, CRect rc, int nColor);
    // Each colour byte: (first x (255 - alpha) + second x alpha) >> 8.
    static void BlendBitmapBits(BYTE* pDest, const BYTE* pFirst, int cx, int cy, const BYTE* pSecond, int nAlpha);

    // Virtual operations, in slot order.
    virtual CSize DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw);
    virtual CSize DrawControlInToolBar(CDC* pDC, CKTKControl* pControl, BOOL bDraw);
    virtual void DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc) = 0;
    virtual CSize DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw);
    virtual COLORREF GetControlEditBackColor(CKTKControl* pControl);
    virtual CSize DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw);
    virtual CSize DrawListBoxControl(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                     CKTKCommandBarsCollection* pCommandBars) = 0;
    virtual void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) = 0;
    virtual void DrawControlEntry(CDC* pDC, CKTKControl* pControl);
    virtual COLORREF GetControlTextColor(CKTKControl* pControl);
    virtual COLORREF GetRectangleTextColor(const KTKControlDrawState& state) = 0;
    virtual void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) = 0;
    // The caption of a floating bar; size 0 for other positions.
    virtual CSize DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw);
    virtual CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) = 0;
    virtual void AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical) = 0;
    virtual void DrawStatusBarPane(CDC* pDC, CRect rc, CKTKStatusPane* pPane);
    // Only for the hot, a pressed or a checked pane.
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CKTKStatusPane* pPane);
    // With a null DC only measures: every switch gets 18 pixels.
    virtual int DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CKTKStatusSwitchPane* pPane);
    virtual void DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane* pPane, BOOL bLastPane);
    virtual void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CKTKStatusPane* pPane);
    virtual void DrawStatusBarGripper(CDC* pDC, CRect rc);
    virtual void FillDockBar(CDC* pDC, CKTKDockBar* pDockBar);
    virtual void FillMessageBar(CDC* pDC, CKTKMessageBarWnd* pBar);
    virtual void DrawMessageBarButton(CDC* pDC, CKTKMessageBarButton* pButton);
    virtual void FillStatusBar(CDC* pDC, CKTKStatusBar* pBar);
    virtual void RefreshMetrics();
    virtual CSize DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl, CKTKCommandBar* pBar,
                                     BOOL bDraw, DWORD_PTR dwData);
    virtual CRect GetCommandBarBorders(CKTKCommandBar* pBar);
    virtual CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw) = 0;
    // Kind 2: the right end of the row of dots; the corner grip: 0.
    virtual int DrawResizeGripper(CDC* pDC, CRect rc, int nKind) = 0;
    virtual void DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage, BOOL bSelected,
                           BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage) = 0;
    virtual CSize DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) = 0;
    virtual CRect GetSplitButtonCommandRect(CKTKControl* pControl);
    virtual void SetCommandBarRegion(CKTKCommandBar* pBar);
    virtual CSize DrawCheckMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nChecked,
                                     BOOL bEnabled);
    virtual CSize DrawRadioMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nChecked,
                                     BOOL bEnabled);
    virtual void FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded);
    virtual int GetBaseTheme() = 0;
    virtual CFont* GetControlFont(CKTKControl* pControl);
    virtual CFont* GetCommandBarFont(CKTKCommandBar* pBar);
    virtual int GetControlTextOrientation(CKTKControl* pControl);
    virtual void UpdateFonts();
    virtual void UpdateColors();
    // Like the helpers, the glyphs take a colour index (int) or a colour
    // (COLORREF); looks override the colour forms.
    virtual void DrawCheckMark(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr);
    void DrawCheckMark(CDC* pDC, CRect rc, BOOL bEnabled, int nIndex);
    virtual void DrawCheckDot(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr);
    void DrawCheckDot(CDC* pDC, CRect rc, BOOL bEnabled, int nIndex);
    virtual void DrawDropDownGlyph(CDC* pDC, CRect rc, COLORREF clr);
    void DrawDropDownGlyph(CDC* pDC, CRect rc, int nIndex);
    // The control's Parameter: a Marlett character.
    virtual void DrawControlMDIButton(CDC* pDC, CKTKControl* pControl);
    virtual void DrawExpandArrow(CDC* pDC, CKTKControl* pControl, int x, int y, BOOL bSelected, BOOL bPopuped,
                                 BOOL bEnabled, BOOL bVertical);
    // The appearing popup: 2 unfolds from the top-left corner, 3 slides
    // down, 4 fades in over what the destination shows; other kinds and
    // zero steps draw nothing. The final frame is the caller's painting.
    virtual void AnimatePopupBar(CDC* pDestDC, CDC* pSrcDC, CRect rc, int nKind);
    // The rarely used bands of an expanding popup grow from nothing while
    // the others keep their height; bDownward is FALSE for a popup above
    // its control.
    virtual void AnimateExpanding(CKTKCommandBar* pBar, CDC* pDestDC, CDC* pSrcDC, BOOL bDownward);
    virtual int GetPopupIconColumnWidth(CKTKCommandBar* pBar);
    virtual CKTKControlGalleryPaintManager* GetGalleryPaintManager();
    virtual CKTKSliderPaintManager* GetSliderPaintManager();
    virtual CKTKProgressPaintManager* GetProgressPaintManager();
    // Null unless the look draws frames.
    virtual CKTKFramePaintManager* GetFramePaintManager();
    // Made on first use by the ribbon layer's hooks (null without them).
    virtual CKTKRibbonPaintManager* GetRibbonPaintManager();
    virtual void FillWorkspace(CDC* pDC, CRect rc);
    // With bSetRegion nothing is drawn (a look may set a window region).
    virtual void DrawKeyboardTip(CDC* pDC, CKTKCommandBarKeyboardTip* pTip, BOOL bSetRegion);
    virtual BOOL IsFlatBar(CKTKCommandBar* pBar);
    virtual CSize GetPopupControlSize(CKTKCommandBar* pBar);
    // Single line, vertically centred; a disabled, unselected text gets an
    // embossed copy one pixel down-right in colour 20 first.
    virtual int DrawTextWithState(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, BOOL bDraw,
                                  BOOL bSelected, BOOL bEnabled);
    // The gradient behind docked bars; null for a look that fills them
    // plainly.
    virtual const CKTKPaintManagerColorGradient* GetDockBarGradient() { return nullptr; }
    CKTKShadowManager* GetShadowManager() const { return m_pShadowManager; }

    // Read and set by the looks and the bars.
    COLORREF m_clrText = 0;
    COLORREF m_clrDisabledText = 0;
    COLORREF m_clrInfoText = 0;
    CKTKPaintManagerColorGradient m_clrBackground;
    CKTKPaintManagerColor m_clrFloatingCaption;
    CKTKPaintManagerColor m_clrFloatingCaptionText;
    BOOL m_bThickCheckMark = FALSE;
    BOOL m_bShowShadow = TRUE;
    BOOL m_bThemedStatusBar = FALSE;
    BOOL m_bThemedCheckBox = FALSE;
    BOOL m_bClearTypeTextQuality = FALSE;
    BOOL m_bFlatToolBar = FALSE;
    BOOL m_bFlatMenuBar = FALSE;
    int m_nPopupBarTextPadding = 4;
    BOOL m_bThemeFlagA = FALSE;
    BOOL m_bEnableAnimation = FALSE;
    BOOL m_bOffsetPopupLabelText = FALSE;
    BOOL m_bPopupLabelIconColumn = TRUE;
    BOOL m_bWrapCaptionBelowText = TRUE;
    CKTKPaintManagerFont m_fontSmCaption;
    CKTKPaintManagerFont m_fontIconCaption;
    CKTKPaintManagerFont m_fontIconBoldCaption;
    CKTKPaintManagerFont m_fontStatus;
    int m_nSplitButtonDropDownWidth = 11;
    int m_nSplitButtonPopupWidth = 20;
    BOOL m_bAutoResizeIcons = FALSE;
    CKTKControlGalleryPaintManager* m_pGalleryPaintManager = nullptr;
    CKTKSliderPaintManager* m_pSliderPaintManager = nullptr;
    CKTKProgressPaintManager* m_pProgressPaintManager = nullptr;
    CKTKRibbonPaintManager* m_pRibbonPaintManager = nullptr;
    CKTKFramePaintManager* m_pFramePaintManager = nullptr;
    using PFNSETLAYEREDWINDOWATTRIBUTES = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    PFNSETLAYEREDWINDOWATTRIBUTES m_pfnSetLayeredWindowAttributes = nullptr;
    BOOL m_bUseOfficeFont = FALSE;
    CString m_strOfficeFont = L"Tahoma";
    int m_nTextHeight = 0;
    CFont m_fontRegular;
    CFont m_fontRegularBold;
    CFont m_fontVert;
    CFont m_fontVertBold;
    int m_nEditHeight = 0;
    int m_nFontHeight = 0;
    BOOL m_bUseStandardFont = TRUE;
    BOOL m_bEmbossedDisabledText = TRUE;
    CKTKWinThemeWrapper* m_themeStatusBar;
    CKTKWinThemeWrapper* m_themeButton;
    BOOL m_bIconOptions[4] = {FALSE, FALSE, FALSE, FALSE};
    int m_nAnimationSteps = 10;
    int m_nAnimationTime = 100;
    int m_bShowKeyboardCues = -1;

protected:
    // One blended frame of the fade lands on the popup.
    virtual void DrawAnimationFrame(CDC* pDestDC, CPoint pt, CDC* pFrameDC, CSize sz);
    BOOL UseClearType() const;
    // A split-button popup whose button part is disabled draws as disabled.
    static BOOL IsControlDrawnEnabled(CKTKControl* pControl);
    // A control of a ribbon group offered to the ribbon painter first;
    // TRUE when the painter drew its background.
    BOOL DrawRibbonGroupedEntry(CDC* pDC, CKTKControl* pControl);
    // The dots of a popup's resize grip: a centred row for kind 2, else
    // three in the bottom-right corner.
    int DrawResizeGripDots(CDC* pDC, CRect rc, int nKind);
    // Mnemonics shown: the keyboard-cues switch, else the bar's cue state.
    BOOL IsKeyboardCuesShown(CKTKControl* pControl) const;
    // DrawImage with the icon drawn through alpha for this one call when
    // the control needs composited drawing.
    void DrawControlImage(CDC* pDC, CKTKControl* pControl, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage,
                          BOOL bEnabled, BOOL bToolBarImage);
    // Label and icon of an edit or combo box; the text box is its window.
    void DrawEditLabel(CDC* pDC, CKTKControl* pControl);
    // Inside an edit's box: its icon at the left of rcText and, when the
    // edit has no window to show it (a bar drawn into a bitmap), its text.
    void DrawEditBoxText(CDC* pDC, CKTKControlEdit* pEdit, CRect rcText);
    // Height from the fonts (combo boxes at least 20, their drop-down
    // button width set from it); the label width comes back in nLabelWidth.
    CSize MeasureEditLabel(CDC* pDC, CKTKControl* pControl, BOOL bComboBox, int& nLabelWidth);

    CKTKPaintManagerColor m_arrColor[kColorCount];
    int m_nColorScheme = 7;
    CKTKShadowManager* m_pShadowManager;
};

// Makes the look of a theme id; the looks' layer hands it in at start-up.
using PFNKTKCREATEPAINTMANAGERTHEME = CKTKPaintManager* (*)(int nTheme);
void KTKSetPaintManagerThemeCreator(PFNKTKCREATEPAINTMANAGERTHEME pfnCreate);
// Makes the frame look of a paint manager that makes none of its own; the
// looks' layer hands it in at start-up.
using PFNKTKCREATEFRAMEPAINTMANAGER = CKTKFramePaintManager* (*)(CKTKPaintManager* pPaintManager);
void KTKSetFramePaintManagerCreator(PFNKTKCREATEFRAMEPAINTMANAGER pfnCreate);
// What the command bars ask of a ribbon paint manager, whose class lives in
// the ribbon layer; that layer hands these in at start-up.
struct KTKRibbonPaintManagerHooks {
    // The ribbon paint manager for the look, with one reference.
    CKTKRibbonPaintManager* (*pfnCreate)(CKTKPaintManager* pOwner);
    void (*pfnRefreshMetrics)(CKTKRibbonPaintManager* pPaintManager);
    void (*pfnRelease)(CKTKRibbonPaintManager* pPaintManager);
    // TRUE when it drew the background of a ribbon group's control.
    BOOL (*pfnDrawGroupedToolbarButton)(CKTKRibbonPaintManager* pPaintManager, CDC* pDC, CKTKControl* pControl);
};
void KTKSetRibbonPaintManagerHooks(const KTKRibbonPaintManagerHooks* pHooks);
// The hooks handed in, or null while the ribbon layer is not linked in.
const KTKRibbonPaintManagerHooks* KTKGetRibbonPaintManagerHooks();
// The creator's frame look for the paint manager (null while no looks are
// linked in).
CKTKFramePaintManager* KTKCreateFramePaintManager(CKTKPaintManager* pPaintManager);
// Creates the look of a theme id with one reference (the creator's
// answer; null while no looks are linked in).
CKTKPaintManager* KTKCreatePaintManagerTheme(int nTheme);
// Makes the look of the id the process-wide default (nothing without it).
void KTKSetPaintManagerTheme(int nTheme);
// Makes pPaintManager the process-wide default; the default takes the
// caller's reference (also when it is the default already) and is
// refreshed.
void KTKSetPaintManager(CKTKPaintManager* pPaintManager);
// The process-wide default, created from theme 0 when none exists (null
// while no looks are linked in).
CKTKPaintManager* KTKGetPaintManager();
