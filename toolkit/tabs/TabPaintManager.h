#pragma once
// CKTKTabPaintManager: the settings of a family of tab strips, their fonts,
// the appearance set (shape and geometry) and colour set (colours) it
// draws with, the layout of every strip that asks it, and the drawing of
// strips, items, captions and navigate buttons. One paint manager may serve
// several strips; the strips registered with it as atoms reposition after
// any setting changes.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/tabs/TabManagerTypes.h"

class CKTKTabManager;
class CKTKTabManagerItem;
class CKTKTabManagerNavigateButton;
class CKTKTabPaintManagerAppearanceSet;
class CKTKTabPaintManagerColorSet;

class CKTKTabPaintManager : public CCmdTarget {
public:
    class CAppearanceSetPropertyPage;
    class CAppearanceSetPropertyPageSelected;
    class CAppearanceSetPropertyPageFlat;
    class CAppearanceSetPropertyPage2003;
    class CAppearanceSetStateButtons;
    class CAppearanceSetVisualStudio;
    class CAppearanceSetFlat;
    class CAppearanceSetExcel;
    class CAppearanceSetVisio;
    class CAppearanceSetVisualStudio2005;
    class CAppearanceSetPropertyPage2007;
    class CAppearanceSetPropertyPageAccess2007;
    class CAppearanceSetVisualStudio2010;
    class CColorSetDefault;
    class CColorSetVisualStudio2003;
    class CColorSetOffice2003;
    class CColorSetWinNative;
    class CColorSetVisualStudio2005;
    class CColorSetOffice2007;
    class CColorSetVisualStudio2008;
    class CColorSetOffice2007Access;
    class CColorSetVisualStudio2010;

    enum {
        kAppearancePropertyPage = 0,
        kAppearancePropertyPageSelected = 1,
        kAppearancePropertyPageFlat = 2,
        kAppearancePropertyPage2003 = 3,
        kAppearanceStateButtons = 4,
        kAppearanceVisualStudio = 5,
        kAppearanceFlat = 6,
        kAppearanceExcel = 7,
        kAppearanceVisio = 8,
        kAppearanceVisualStudio2005 = 9,
        kAppearancePropertyPage2007 = 10,
        kAppearancePropertyPageAccess2007 = 11,
        kAppearanceVisualStudio2010 = 12,
    };
    enum {
        kColorDefault = 1,
        kColorVisualStudio2003 = 2,
        kColorOffice2003 = 4,
        kColorWinNative = 8,
        kColorVisualStudio2005 = 16,
        kColorOffice2007 = 32,
        kColorVisualStudio2008 = 64,
        kColorOffice2007Access = 128,
        kColorVisualStudio2010 = 256,
    };

    // The defaults, appearance 0 with its colours, and the system font.
    CKTKTabPaintManager();
    ~CKTKTabPaintManager() override;

    CKTKTabPaintManager(const CKTKTabPaintManager&) = delete;
    CKTKTabPaintManager& operator=(const CKTKTabPaintManager&) = delete;

    virtual void DrawTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcControl);
    virtual void AdjustClientRect(CKTKTabManager* pManager, CRect& rcClient);
    // Lays the strip out in the rectangle; the host calls it whenever the
    // area, the items or the settings changed.
    virtual void RepositionTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcClient);
    virtual void DrawNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc);
    // Draws the item's contents into the rectangle, or with bDraw FALSE
    // returns the width the item asks for.
    virtual int DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem, CRect rcItem, BOOL bDraw = TRUE);
    // Fonts from the system, then the colour and appearance sets' metrics.
    virtual void RefreshMetrics();
    // Every registered strip repositions.
    virtual void OnPropertyChanged();
    virtual void DrawFocusRect(CDC* pDC, CKTKTabManagerItem* pItem, CRect rcItem);

    // Ids other than 1 to 12 give the property-page look; the look's
    // default colours come with it.
    CKTKTabPaintManagerAppearanceSet* SetAppearance(int nAppearance);
    // The paint manager takes the set; null only repositions the strips.
    CKTKTabPaintManagerAppearanceSet* SetAppearanceSet(CKTKTabPaintManagerAppearanceSet* pAppearanceSet);
    // Colour ids are single bits; an unknown id gives the default colours.
    CKTKTabPaintManagerColorSet* SetColor(int nColor);
    CKTKTabPaintManagerColorSet* SetColorSet(CKTKTabPaintManagerColorSet* pColorSet);
    int GetAppearance() const { return m_nAppearance; }
    int GetColor() const { return m_nColor; }
    CKTKTabPaintManagerAppearanceSet* GetAppearanceSet() const { return m_pAppearanceSet; }
    CKTKTabPaintManagerColorSet* GetColorSet() const { return m_pColorSet; }

    TabPosition GetPosition() const { return m_tabPosition; }
    void SetPosition(TabPosition tabPosition);
    TabLayoutMode GetLayout() const { return m_tabLayout; }
    void SetLayout(TabLayoutMode tabLayout);

    // A null font only stores the flag. Vertical fonts take the default GUI
    // face and are at least 11 pixels high.
    void SetFontIndirect(const LOGFONT* pLogFont, BOOL bUseSystemFont = FALSE);
    CFont* GetFont(BOOL bBold, BOOL bVertical);
    // The font the item is drawn in.
    CFont* GetItemFont(const CKTKTabManager* pManager, const CKTKTabManagerItem* pItem);

    BOOL IsLunaColorsDisabled() const;
    // Ampersands are left out of the width unless the format has
    // DT_NOPREFIX.
    int GetTextWidth(CDC* pDC, const CString& strText, UINT uFormat) const;
    static void StripMnemonics(CString& strCaption);

    // Registered strips are told about setting changes; they are not owned.
    void AddAtom(CKTKTabManagerAtom* pAtom);
    void RemoveAtom(CKTKTabManagerAtom* pAtom);

    // Strip drawing: the frame, the client frame and header band, the
    // rows, the navigate buttons.
    void DrawTabControlEx(CKTKTabManager* pManager, CDC* pDC, CRect rcControl);
    // The items of a row, the selected one last.
    void DrawRowItems(CKTKTabManager* pManager, CDC* pDC, const CRect& rcClipBox, int nRow);
    // A text that does not fit loses its middle; a path loses whole folders.
    void DrawTextMiddleEllipsis(CDC* pDC, CKTKTabManager* pManager, const CString& strText, CRect rc, UINT uFormat);

    // Layout helpers: width plus the button margin, within the limits.
    int ApplyLimits(int nWidth) const;
    // The width the item asks for.
    int MeasureItem(CDC* pDC, CKTKTabManagerItem* pItem);
    void LayoutTabs(CKTKTabManager* pManager, CDC* pDC, CRect rcClient);
    void LayoutMultiRow(CKTKTabManager* pManager, CDC* pDC, CRect rcClient);
    void CalcRows(CKTKTabManager* pManager, CDC* pDC, int nAvailable);
    BOOL FillRows(CKTKTabManager* pManager, int nDepth, int nAvailable, int nTotalLength);
    void ShrinkItemsToFit(CKTKTabManager* pManager, int nAvailable);
    CRect RepositionNavigateButtons(CKTKTabManager* pManager, CRect rcClient);
    void EnsureVisible(CKTKTabManager* pManager, CKTKTabManagerItem* pItem);

    // Settings; the host calls OnPropertyChanged after changing them.
    BOOL m_bHotTracking = FALSE;
    BOOL m_bShowIcons = TRUE;
    BOOL m_bBoldSelected = FALSE;
    BOOL m_bBoldText = FALSE;
    BOOL m_bDisableLunaColors = FALSE;
    BOOL m_bColoredTabs = FALSE;
    int m_nClientFrame = 0; // 0 all sides, 1 header side only, 2 none
    BOOL m_bStaticFrame = FALSE;
    CRect m_rcClientMargin;
    CRect m_rcControlMargin;
    CRect m_rcButtonMargin;
    CRect m_rcCaptionPadding{6, 0, 6, 0};
    BOOL m_bInvertGradient = FALSE;
    BOOL m_bFillBackground = TRUE;
    CSize m_szIcon{16, 16};
    BOOL m_bMiddleEllipsis = FALSE;
    BOOL m_bEndEllipsis = TRUE;
    BOOL m_bNoPrefix = TRUE;
    // The host hides keyboard cues: mnemonics lose their underline.
    BOOL m_bHideKeyboardCues = FALSE;
    UINT m_nExtraTextFormat = DT_VCENTER;
    BOOL m_bStripMnemonics = FALSE;
    BOOL m_bKeepRowOrder = FALSE;
    BOOL m_bJustifyRows = TRUE;
    BOOL m_bDrawFocusRect = TRUE;
    int m_nExtraItemWidth = 0;
    BOOL m_bSelectOnButtonDown = TRUE;
    BOOL m_bClearType = FALSE;
    BOOL m_bRotateImages = FALSE;
    BOOL m_bClipToHeader = TRUE;
    CSize m_szNavigateButton{14, 15};
    BOOL m_bShowTabs = TRUE;
    int m_nMinItemWidth = 0; // 0: no minimum
    int m_nMaxItemWidth = 0; // 0: no maximum
    int m_nFixedItemWidth = 70;
    TabToolTipMode m_nToolTipMode = ktkTabToolTipShrinkedOnly;
    BOOL m_bVerticalTextTopDown = TRUE;

    // The next automatic item colour; strips sharing the paint manager
    // rotate through the palette together.
    int m_nAutoColorCounter = 0;

private:
    void DrawItemContents(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem, CRect rcItem);
    void DrawItemButtons(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem, CRect rcItem);
    void DrawHorizontalContents(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem, CRect rc);
    void DrawVerticalContents(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem, CRect rc);
    BOOL IsVerticalText(const CKTKTabManager* pManager) const;
    // One row of items from the header's start, in the band across the
    // strip that starts at nBand.
    void PlaceItems(CKTKTabManager* pManager, const CRect& rcHeader, int nBand, int nRowHeight);
    // The rows from row 0 next to the client area outwards.
    void PlaceRows(CKTKTabManager* pManager, const CRect& rcClient, int nAvailable);

    CKTKTabPaintManagerAppearanceSet* m_pAppearanceSet = nullptr;
    CKTKTabPaintManagerColorSet* m_pColorSet = nullptr;
    CArray<CKTKTabManagerAtom*, CKTKTabManagerAtom*> m_arrAtoms;
    int m_nAppearance = 0;
    int m_nColor = kColorDefault;
    TabPosition m_tabPosition = ktkTabPositionTop;
    TabLayoutMode m_tabLayout = ktkTabLayoutAutoSize;
    CFont m_fntNormal;
    CFont m_fntBold;
    CFont m_fntVerticalNormal;
    CFont m_fntVerticalBold;
    BOOL m_bUseSystemFont = TRUE;
};
