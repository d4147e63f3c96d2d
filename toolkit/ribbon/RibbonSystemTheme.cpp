/*
 * Draws the ribbon's tabs, groups and bar background in system colours, mostly by rendering markup
 * elements that are parsed ahead and kept by number. RefreshMetrics reads the system colours and
 * then has ParseMarkup rebuild those elements, so it must run again after a colour change before
 * drawing shows the new colours. The drawing methods pick an element from the state of the tab,
 * group or button and pass it through the shared drawing cache. Button states and ungrouped
 * buttons are left to the owner paint manager, which may be null.
 */
#include "toolkit/ribbon/RibbonSystemTheme.h"

#include "toolkit/commandbars/Control.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonPaintImages.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

CKTKRibbonSystemTheme::CKTKRibbonSystemTheme(CKTKPaintManager* pOwner)
    : CKTKRibbonPaintManager(pOwner)
    , m_pMarkupContext(KTKCreateMarkupContext(nullptr))
{
    // Parsing needs the markup context, which the initializer list has already made. The call runs
    // this class's version, since a virtual call in a constructor doesn't reach a derived class.
    RefreshMetrics();
}

void CKTKRibbonSystemTheme::ParseMarkup()
{
    // System colours are read while a text is parsed.
    m_markupCache.Clear();
    // The cache was emptied first because its drawings come from the elements released here. On
    // the first run all the pointers are still null.
    for (int i = 0; i < ktkRibbonMarkupCount; i++) {
        KTKReleaseMarkupElement(&m_pMarkup[i]);
        // The quick-access path is a format text that needs a bar's measurements, so it can't be
        // parsed ahead. Its slot stays null, and FormatQuickAccessPath fills in the text for each
        // drawing instead.
        if (i != ktkRibbonMarkupQuickAccessPath)
            m_pMarkup[i] =
                KTKParseMarkupText(m_pMarkupContext, KTKGetRibbonSystemMarkup(static_cast<KTKRibbonSystemMarkup>(i)));
    }
}

CKTKRibbonSystemTheme::~CKTKRibbonSystemTheme()
{
    // The elements were parsed in the context, so they are released before it.
    for (CKTKMarkupUIElement*& pElement : m_pMarkup)
        KTKReleaseMarkupElement(&pElement);
    KTKReleaseMarkupContext(&m_pMarkupContext);
}

void CKTKRibbonSystemTheme::RenderMarkup(CDC* pDC, const CRect& rc, LPCWSTR lpszMarkup)
{
    // Nothing is kept between calls, so each drawing pays for a parse. This suits texts whose
    // content changes with the geometry; fixed texts go through the overload that takes a number.
    CKTKMarkupUIElement* pElement = KTKParseMarkupText(m_pMarkupContext, lpszMarkup);
    KTKRenderMarkupElement(pElement, pDC->GetSafeHdc(), rc);
    KTKReleaseMarkupElement(&pElement);
}

void CKTKRibbonSystemTheme::RenderMarkup(CDC* pDC, const CRect& rc, KTKRibbonSystemMarkup nMarkup)
{
    m_markupCache.Render(pDC, rc, m_pMarkup[nMarkup], nMarkup, KTKIsRibbonSystemMarkupAlikeAcross(nMarkup));
}

void CKTKRibbonSystemTheme::RefreshMetrics()
{
    // The base class goes first so that the values set below replace its own.
    CKTKRibbonPaintManager::RefreshMetrics();
    m_clrRibbonFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrMinimizedFrameEdgeShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrRecentFileListEdgeShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrMinimizedFrameEdgeHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrRecentFileListEdgeHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrGroupCaptionText = ::GetSysColor(COLOR_BTNTEXT);
    CKTKTabPaintManagerColorSet* pColorSet = m_pTabPaintManager->GetColorSet();
    pColorSet->m_clrNormalText.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
    pColorSet->m_clrHotText.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
    pColorSet->m_clrSelectedText.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
    m_nGroupSpacing = 2;
    m_bFlatFrame = FALSE;
    ParseMarkup();
}

void CKTKRibbonSystemTheme::FillGroups(CDC* pDC, CKTKRibbonTab*, CRect rc)
{
    RenderMarkup(pDC, rc, ktkRibbonMarkupGroupRow);
}

void CKTKRibbonSystemTheme::FillRibbonBar(CDC* pDC, CKTKRibbonBar* pRibbonBar)
{
    CRect rc;
    pRibbonBar->GetClientRect(&rc);
    // With the frame theme on, the top of the client area is the caption, and the fill starts
    // below it.
    if (pRibbonBar->IsFrameThemeEnabled())
        rc.top += m_nCaptionHeight;
    pDC->FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.top + m_nTabsHeight), m_clrRibbonFace);
    pDC->FillSolidRect(CRect(rc.left, rc.top + m_nTabsHeight, rc.right, rc.bottom), m_clrRibbonFace);
    if (pRibbonBar->IsQuickAccessBelowRibbon()) {
        CBrush brush(::GetSysColor(COLOR_BTNSHADOW));
        pDC->FrameRect(pRibbonBar->GetQuickAccessRect(), &brush);
    }
    // A minimized ribbon shows no groups, so the bar closes with a two-pixel edge. For a bottom of
    // 60, row 58 is shadow and row 59 highlight.
    if (!pRibbonBar->IsGroupsVisible() && !pRibbonBar->IsQuickAccessBelowRibbon()) {
        pDC->FillSolidRect(CRect(rc.left, rc.bottom - 2, rc.right, rc.bottom - 1), m_clrMinimizedFrameEdgeShadow);
        pDC->FillSolidRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), m_clrMinimizedFrameEdgeHighlight);
    }
}

void CKTKRibbonSystemTheme::DrawGroup(CDC* pDC, CKTKRibbonGroup* pGroup)
{
    if (pGroup->IsReduced())
        return;
    const CRect rc = pGroup->GetRect();
    const CRect rcCaption(rc.left, rc.bottom - m_nGroupCaptionHeight, rc.right, rc.bottom);
    // The order matters, since each text paints over the one before: the group's background, its
    // caption strip, and when highlighted a last layer over the whole group. The caption text
    // comes on top of them all.
    if (pGroup->IsHighlighted()) {
        RenderMarkup(pDC, rc, ktkRibbonMarkupGroupHighlighted);
        RenderMarkup(pDC, rcCaption, ktkRibbonMarkupGroupCaptionHighlighted);
        RenderMarkup(pDC, rc, ktkRibbonMarkupGroupHighlightedLast);
    } else {
        RenderMarkup(pDC, rc, ktkRibbonMarkupGroupNormal);
        RenderMarkup(pDC, rcCaption, ktkRibbonMarkupGroupCaptionNormal);
    }
    DrawGroupCaption(pDC, pGroup, rcCaption);
}

CSize CKTKRibbonSystemTheme::DrawGroupPopupButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw)
{
    // Outside a group the button is an ordinary toolbar button, drawn and measured by the owner.
    // With no owner it has no size.
    if (!pButton->GetRibbonGroup()) {
        if (bDraw && m_pOwner)
            m_pOwner->DrawControlEntry(pDC, pButton);
        return m_pOwner ? m_pOwner->DrawControlInToolBar(pDC, pButton, bDraw) : CSize(0, 0);
    }
    // An open popup takes precedence over selection. Without bDraw the background is skipped and
    // the call below just measures.
    if (bDraw)
        RenderMarkup(pDC, pButton->GetRect(),
                     pButton->GetPopuped()    ? ktkRibbonMarkupGroupPopupButtonPopuped
                     : pButton->GetSelected() ? ktkRibbonMarkupGroupPopupButtonSelected
                                              : ktkRibbonMarkupGroupPopupButtonNormal);
    return DrawGroupPopupButtonContent(pDC, pButton, bDraw, FALSE);
}

void CKTKRibbonSystemTheme::DrawButtonRectangle(CDC* pDC, CKTKControl* pButton, BOOL bEnabled)
{
    if (!m_pOwner)
        return;
    KTKControlDrawState state;
    state.bSelected = pButton->GetSelected();
    state.bPressed = pButton->GetPressed();
    state.bEnabled = bEnabled;
    state.bPopuped = pButton->GetPopuped();
    state.barType = 1;
    state.barPosition = 0;
    m_pOwner->DrawRectangle(pDC, pButton->GetRect(), state);
}

CSize CKTKRibbonSystemTheme::DrawGroupOptionButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw)
{
    // The size is fixed, so measuring needs neither the device context nor the button.
    if (!bDraw)
        return CSize(15, 14);
    if (m_pOwner) {
        KTKControlDrawState state;
        state.bSelected = pButton->GetSelected();
        state.bPressed = pButton->GetPressed();
        state.barType = 1;
        state.barPosition = 0;
        m_pOwner->DrawRectangle(pDC, pButton->GetRect(), state);
    }
    const CRect rc = pButton->GetRect();
    // Centres the glyph in the button: a 15 by 14 button at the origin gives x = 4 and y = 3.
    const int x = (rc.left + rc.right - 6) / 2;
    const int y = (rc.top + rc.bottom - 8) / 2;
    {
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CBrush brush(RGB(0, 0, 0));
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        const POINT corner[] = {{x, y + 5}, {x, y}, {x + 6, y}};
        pDC->Polyline(corner, 3);
        pDC->MoveTo(x + 3, y + 3);
        // LineTo leaves out its end point, so the last pixel is (x + 6, y + 6), the corner of the
        // arrowhead drawn next.
        pDC->LineTo(x + 7, y + 7);
        const POINT arrow[] = {{x + 3, y + 6}, {x + 6, y + 3}, {x + 6, y + 6}};
        pDC->Polygon(arrow, 3);
        // The old objects go back before the pen and brush are destroyed at the end of the block,
        // as a GDI object must not be deleted while selected.
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The white lines repeat the black corner one pixel right and down and run along the arrow's
    // lower right side, which gives the glyph an etched look.
    const POINT corner[] = {{x + 1, y + 5}, {x + 1, y + 1}, {x + 6, y + 1}};
    pDC->Polyline(corner, 3);
    const POINT edge[] = {{x + 4, y + 7}, {x + 7, y + 7}, {x + 7, y + 2}};
    pDC->Polyline(edge, 3);
    pDC->SetPixel(x + 4, y + 3, RGB(255, 255, 255));
    pDC->SelectObject(pOldPen);
    return CSize(15, 14);
}

void CKTKRibbonSystemTheme::DrawRibbonTab(CDC* pDC, CKTKRibbonTab* pTab)
{
    // A context tab takes the set's picture of its context; without one it
    // looks as any other tab.
    if (pTab->GetContextColor() != 0 && ktk_ribbon_paint::ContextImage(L"CONTEXTTAB%s", pTab->GetContextColor())) {
        CKTKRibbonPaintManager::DrawRibbonTab(pDC, pTab);
        return;
    }
    const CRect rc = GetTabDrawRect(pTab);
    CTabState state = GetTabState(pTab, FALSE);
    CKTKRibbonBar* pRibbonBar = pTab->GetRibbonBar();
    CKTKTabManager* pManager = pTab->GetTabManager();
    const BOOL bSelected = pManager && pManager->GetSelectedItem() == pTab;
    // With the ribbon minimized, the selected tab follows the tab control's state. An open popup
    // shows it selected without hot or focus, and a selected control with focus shows it merely
    // hot. In other cases the state from GetTabState stands.
    if (bSelected && pRibbonBar && pRibbonBar->IsRibbonMinimized()) {
        CKTKRibbonControlTab* pControlTab = pRibbonBar->GetControlTab();
        const BOOL bFocused = pManager->HasFocus();
        if (pControlTab && pControlTab->GetPopuped()) {
            state.bSelected = TRUE;
            state.bHot = FALSE;
            state.bFocused = FALSE;
        } else if (pControlTab && pControlTab->GetSelected() && bFocused) {
            RenderMarkup(pDC, rc, ktkRibbonMarkupTabHot);
            return;
        }
    }
    // Focus wins over hot on a selected tab. A tab that is neither selected nor hot draws nothing,
    // so the bar's background shows through.
    if (state.bSelected && state.bFocused)
        RenderMarkup(pDC, rc, ktkRibbonMarkupTabSelectedFocused);
    else if (state.bSelected && state.bHot)
        RenderMarkup(pDC, rc, ktkRibbonMarkupTabSelectedHot);
    else if (state.bSelected)
        RenderMarkup(pDC, rc, ktkRibbonMarkupTabSelected);
    else if (state.bHot)
        RenderMarkup(pDC, rc, ktkRibbonMarkupTabHot);
}

void CKTKRibbonSystemTheme::FillGroupPopupToolBar(CDC* pDC, CKTKRibbonGroup*, CWnd* pWnd)
{
    // Text drawn later must not paint its own background box over the fill.
    pDC->SetBkMode(TRANSPARENT);
    FillBackground(pDC, pWnd);
}
