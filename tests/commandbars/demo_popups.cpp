/*
 * Shows popup bars in a live window and times how quickly one appears. PopupDemo::Create gives the
 * collection its look and site, fills the popups and hangs four of them on a menu strip, whose
 * window it creates last; the context menu is tracked only on request. Parts holds the collection,
 * windows and popups together, and its destructor lets go of the popups before it destroys the
 * windows. Benchmark uses none of these: it tracks popups that close themselves after their first
 * paint.
 */
#include "demo_popups.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/PopupBar.h"

namespace popup_demo_parts {

// A command bar that fills its own background and takes its visibility from its window.
class MenuStrip : public CKTKCommandBar {
public:
    using CKTKCommandBar::CKTKCommandBar;
    // The handle is tested first because the strip is a member of Parts and exists before Create
    // gives it a window.
    BOOL IsBarVisible() const override { return m_hWnd && IsWindowVisible(); }
    void FillCommandBarEntry(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        // The fill comes before the base call, so that whatever the base draws lies on top of it.
        pDC->FillSolidRect(rc, RGB(236, 233, 216));
        CKTKCommandBar::FillCommandBarEntry(pDC);
    }
};

constexpr UINT kColoursCommand = 620;
constexpr int kToolsBarId = 630;

// The test look fills no background and draws no grippers: the demo's
// popups draw their own.
class DemoPopup : public CKTKPopupBar {
public:
    using CKTKPopupBar::CKTKPopupBar;
    void FillCommandBarEntry(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc, RGB(250, 250, 245));
        CKTKPopupBar::FillCommandBarEntry(pDC);
    }
    // Draws the base's content first and the two grips over it. An empty rectangle means the popup
    // has no such grip, and that part is skipped.
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override
    {
        CKTKPopupBar::DrawCommandBar(pDC, rcClipBox);
        CRect rcTearOff = GetTearOffRect();
        if (!rcTearOff.IsRectEmpty()) {
            // The fill is inset by 2 pixels on each side, so the popup's background stays visible
            // around the strip.
            rcTearOff.DeflateRect(2, 2);
            pDC->FillSolidRect(rcTearOff, IsTearOffSelected() ? RGB(90, 120, 200) : RGB(170, 185, 220));
        }
        const CRect rcResize = GetResizeRect();
        if (rcResize.IsRectEmpty())
            return;
        pDC->FillSolidRect(rcResize, RGB(230, 230, 225));
        // A triangle of dots in the corner; a height-only grip has a row
        // of dots in its middle instead.
        if (GetResizeGripperKind() == ktkResizeHeight) {
            // Five dots 4 pixels apart, from 8 pixels left of the centre to 8 pixels right of it.
            for (int nDot = -2; nDot <= 2; nDot++)
                pDC->FillSolidRect(rcResize.CenterPoint().x + 4 * nDot, rcResize.CenterPoint().y - 1, 2, 2,
                                   RGB(110, 110, 110));
            return;
        }
        // Row nRow holds nRow + 1 dots, set leftwards from the right edge 3 pixels apart, so rows
        // of 1, 2 and 3 dots widen towards the bottom corner.
        for (int nRow = 0; nRow < 3; nRow++)
            for (int nDot = 0; nDot <= nRow; nDot++)
                pDC->FillSolidRect(rcResize.right - 3 - 3 * nDot, rcResize.bottom - 9 + 3 * nRow, 2, 2,
                                   RGB(110, 110, 110));
    }
};

// A tile filled with its colour, framed while highlighted.
class ColourTile : public CKTKGalleryItem {
public:
    explicit ColourTile(COLORREF clr)
        : m_clr(clr)
    {
    }
    void Draw(CDC* pDC, CKTKControlGallery*, CRect rc, BOOL, BOOL bSelected, BOOL, BOOL) override
    {
        // The highlight fills the whole rectangle and the colour then covers all but 3 pixels on
        // each side, which leaves the highlight as a frame. In a cell of 22 by 22 the colour takes
        // 16 by 16.
        if (bSelected)
            pDC->FillSolidRect(rc, RGB(255, 200, 100));
        rc.DeflateRect(3, 3);
        pDC->FillSolidRect(rc, m_clr);
    }

private:
    COLORREF m_clr;
};

// A gallery of 48 colours that the popup's grip sizes both ways.
void FillColours(CKTKPopupBar* pPopup, CKTKCommandBarsCollection* pCommandBars)
{
    // The cast relies on the type passed here: ktkControlGallery has to yield a
    // CKTKControlGallery.
    auto* pGallery =
        static_cast<CKTKControlGallery*>(pPopup->GetControls()->AddByType(ktkControlGallery, kColoursCommand));
    // The tiles are attached to the gallery's action, not to the control itself, so there has to
    // be an action before SetGalleryItems below.
    if (!pGallery->GetAction())
        pGallery->SetAction(pCommandBars->AddAction(kColoursCommand));
    auto* pItems = new CKTKGalleryItems;
    pItems->SetItemSize(CSize(22, 22));
    for (int i = 0; i < 48; i++) {
        // The remainder keeps each channel within 0 to 255 while the different factors spread the
        // colours: i = 10 gives 530 % 256 = 18, 970 % 256 = 202 and 370 % 256 = 114.
        auto* pTile = new ColourTile(RGB((i * 53) % 256, (i * 97) % 256, (i * 29 + 80) % 256));
        // IDs start at 1, so that a tile's ID is the number in its caption.
        pTile->SetID(i + 1);
        CString strCaption;
        strCaption.Format(L"Colour %d", i + 1);
        pTile->SetCaption(strCaption);
        pTile->SetToolTip(strCaption);
        pItems->AddItem(pTile);
    }
    pGallery->GetAction()->SetGalleryItems(pItems);
    // Gives up this function's own reference once the action has been given the items; pItems is
    // not used after this.
    pItems->InternalRelease();
    // Six columns and three whole rows inside the borders (1 on each side).
    pGallery->SetWidth(22 * 6 + ::GetSystemMetrics(SM_CXVSCROLL) + 2);
    // 48 tiles in six columns make eight rows. The height of 68 pixels shows three of them, so
    // five start out of view, and the width above leaves room for a vertical scroll bar.
    pGallery->SetHeight(22 * 3 + 2);
    pGallery->SetResizable(ktkResizeBoth);
}

// Items of a popup; a caption starting with '>' is a cascade to pSub.
void FillPopup(CKTKPopupBar* pPopup, std::initializer_list<const wchar_t*> captions, CKTKPopupBar* pSub = nullptr)
{
    // Numbering goes on from the controls already in the popup, so a second call would not repeat
    // an ID. IDs are distinct within one popup only: each popup filled here starts at 500.
    int nId = 500 + pPopup->GetControls()->GetCount();
    for (const wchar_t* pszCaption : captions) {
        const BOOL bCascade = pszCaption[0] == L'>';
        CKTKControl* pControl =
            pPopup->GetControls()->AddByType(bCascade ? ktkControlPopup : ktkControlButton, nId++);
        // The '>' is only a marker and is skipped, so ">&Recent" gets the caption "&Recent".
        pControl->SetCaption(bCascade ? pszCaption + 1 : pszCaption);
        if (bCascade && pSub) {
            // The cascade gets a reference of its own, because Parts releases pSub separately in
            // its destructor.
            pSub->InternalAddRef();
            static_cast<CKTKControlPopup*>(pControl)->SetCommandBar(pSub);
        }
    }
}

// A popup that closes itself once it has painted, noting when it did.
class TimedPopup : public CKTKPopupBar {
public:
    std::chrono::steady_clock::time_point m_painted;
    // Benchmark clears this before each run and the first paint sets it, so a later paint in the
    // same run cannot move the recorded time.
    BOOL m_bPainted = FALSE;

    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override
    {
        CKTKPopupBar::DrawCommandBar(pDC, rcClipBox);
        if (m_bPainted)
            return;
        m_bPainted = TRUE;
        // The time is taken before the popup is told to close. That message is posted and not
        // sent, so this paint can finish before tracking ends.
        m_painted = std::chrono::steady_clock::now();
        ::PostMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Ends the tracking here, which lets the TrackPopupBar call in Benchmark return; the
        // message does not reach the base class.
        if (message == WM_CANCELMODE) {
            OnTrackingLost();
            return 0;
        }
        return CKTKPopupBar::WindowProc(message, wParam, lParam);
    }
};

} // namespace popup_demo_parts

// Everything the live demo keeps between calls. Members are destroyed in reverse order, so the
// collection, declared first, outlasts the strip and the site that work with it.
struct PopupDemo::Parts {
    CKTKCommandBarsCollection commandBars;
    CWnd site;
    popup_demo_parts::MenuStrip strip{ktkBarTypeMenuBar, &commandBars};
    // The reference that comes with each new popup belongs to Parts and is released in its
    // destructor. Menus and cascades that show the popup get further ones.
    CKTKPopupBar* pFile = new popup_demo_parts::DemoPopup(&commandBars);
    CKTKPopupBar* pEdit = new popup_demo_parts::DemoPopup(&commandBars);
    CKTKPopupBar* pRecent = new popup_demo_parts::DemoPopup(&commandBars);
    CKTKPopupBar* pContext = new popup_demo_parts::DemoPopup(&commandBars);
    CKTKPopupBar* pAlign = new popup_demo_parts::DemoPopup(&commandBars);
    CKTKPopupBar* pTools = new popup_demo_parts::DemoPopup(&commandBars);
    CKTKPopupBar* pColours = new popup_demo_parts::DemoPopup(&commandBars);

    ~Parts()
    {
        for (CKTKPopupBar* pPopup : {pContext, pAlign, pFile, pEdit, pRecent, pTools, pColours}) {
            // Tracking is switched off before the reference goes, so that a popup still on the
            // screen is closed before it can be destroyed.
            pPopup->SetTrackingMode(FALSE);
            pPopup->InternalRelease();
        }
        // The strip's window is a child of the site's, so it goes first.
        strip.DestroyWindow();
        site.DestroyWindow();
    }
};

PopupDemo::PopupDemo()
    : m_pParts(new Parts)
{
}

PopupDemo::~PopupDemo()
{
    delete m_pParts;
}

void PopupDemo::Create(HWND hParent, POINT ptTopLeft, CKTKPaintManager* pLook)
{
    Parts& p = *m_pParts;
    // The collection gets a reference of its own, and the caller keeps the one it has.
    pLook->InternalAddRef();
    p.commandBars.SetPaintManager(pLook);
    p.site.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, ptTopLeft.x, ptTopLeft.y, 230, 26, hParent, nullptr);
    p.commandBars.SetSite(&p.site);
    // The demo's site handles no command: keep the items enabled.
    p.commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;

    popup_demo_parts::FillPopup(p.pRecent, {L"Show 1", L"Show 2", L"Show 3"});
    popup_demo_parts::FillPopup(p.pFile, {L"&New", L"&Open...", L">&Recent", L"&Save"}, p.pRecent);
    popup_demo_parts::FillPopup(p.pEdit, {L"Cu&t", L"&Copy", L"&Paste"});
    popup_demo_parts::FillPopup(p.pAlign, {L"Align &left", L"&Centre", L"Align &right"});
    popup_demo_parts::FillPopup(p.pContext, {L"Sort &ascending", L"Sort &descending", L">&Align"}, p.pAlign);
    p.pContext->SetContextMenu(TRUE);
    // Dragged by its strip, the tools menu comes off as a floating bar.
    popup_demo_parts::FillPopup(p.pTools, {L"&Pen", L"&Brush", L"&Eraser", L"&Fill"});
    p.pTools->SetTearOffPopup(TRUE);
    p.pTools->SetTearOffCaption(L"Tools", popup_demo_parts::kToolsBarId, 120);
    // FillColours below asks its gallery for an action and may add one to the collection, so
    // actions are enabled before it runs.
    p.commandBars.EnableActions();
    popup_demo_parts::FillColours(p.pColours, &p.commandBars);

    int x = 3;
    for (auto [pszCaption, pPopup] : {std::pair{L"&File", p.pFile}, std::pair{L"&Edit", p.pEdit},
                                      std::pair{L"&Tools", p.pTools}, std::pair{L"&Colours", p.pColours}}) {
        // x serves as the position and as part of the ID: the controls start at 3, 55, 107 and 159
        // and get the IDs 403, 455, 507 and 559.
        auto* pControl = static_cast<CKTKControlPopup*>(p.strip.GetControls()->AddByType(ktkControlPopup, 400 + x));
        pControl->SetCaption(pszCaption);
        // One reference for the strip's control, next to the one Parts holds.
        pPopup->InternalAddRef();
        pControl->SetCommandBar(pPopup);
        // Each control is 50 pixels wide, and the step of 52 below leaves a gap of 2 between
        // neighbours.
        pControl->SetRect(CRect(x, 2, x + 50, 22));
        x += 52;
    }
    // After four controls x is 211, so the strip is 214 pixels wide and fits into the site's 230.
    p.strip.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, x + 3, 24, p.site.m_hWnd, nullptr);
}

void PopupDemo::ShowContextMenu(POINT ptScreen)
{
    CKTKCommandBarsCollection::TrackPopupBar(m_pParts->pContext, 0, ptScreen.x, ptScreen.y);
}

void PopupDemo::Benchmark(CKTKPaintManager* pLook, int nRuns)
{
    for (int nItems : {30, 500}) {
        // One popup serves all runs of an item count; only m_bPainted is reset between them.
        auto* pPopup = new popup_demo_parts::TimedPopup;
        pLook->InternalAddRef();
        pPopup->SetPaintManager(pLook);
        for (int i = 0; i < nItems; i++)
            pPopup->GetControls()->AddByType(ktkControlButton, 1000 + i)->SetCaption(L"Popup item");
        std::vector<double> times;
        for (int nRun = 0; nRun < nRuns; nRun++) {
            pPopup->m_bPainted = FALSE;
            const auto start = std::chrono::steady_clock::now();
            CKTKCommandBarsCollection::TrackPopupBar(pPopup, 0, 100, 100);
            // A run in which the popup did not paint has no end time and is left out, so the
            // number of runs printed can be lower than nRuns.
            if (pPopup->m_bPainted)
                times.push_back(std::chrono::duration<double, std::milli>(pPopup->m_painted - start).count());
        }
        std::sort(times.begin(), times.end());
        // The median is the element at half the size, the upper of the two middle ones for an even
        // count: of 10 sorted times, the sixth. Without any times it prints 0.00.
        std::printf("TrackPopupBar to the first painted frame, %d items%s, no animation: median %.2f ms over %zu runs\n",
                    nItems, pPopup->IsScrolling() ? " (scrolling)" : "", times.empty() ? 0.0 : times[times.size() / 2],
                    times.size());
        pPopup->InternalRelease();
    }
}
