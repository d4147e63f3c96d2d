// The frames the command bars draw: the window region, the borders, the
// caption buttons and the title of the picture frame from the test image
// set; the system-colour frame every other look gets, printed through its
// window; the frame's icons and own title.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "framework/FrameWnd.h"
#include "tab_image_set.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/FrameWindowHelpers.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DwmApiWrapper.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/themes/ImageFrameTheme.h"
#include "toolkit/themes/RibbonSystemFrameTheme.h"
#include "toolkit/themes/ThemeFactory.h"

namespace frame_looks_test {

[[gnu::used]] static const int* const s_pThemeFactory = &KTKThemeFactoryRegistration;

namespace {

// The test image set's frame colours.
constexpr COLORREF kActive[4] = {RGB(1, 2, 3), RGB(11, 12, 13), RGB(21, 22, 23), RGB(31, 32, 33)};
constexpr COLORREF kInactive0 = RGB(41, 42, 43);

// A frame whose messages pass through its collection first, drawn by the
// look's frame painter.
class FrameSite : public CFrameWnd {
public:
    ~FrameSite() override
    {
        if (m_hWnd)
            DestroyWindow();
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
    }

    BOOL CreateSite(CKTKPaintManager* pLook, DWORD dwStyle, LPCTSTR lpszTitle = L"Frame")
    {
        CRect rc(100, 100, 100 + kWidth, 100 + kHeight);
        if (!Create(nullptr, lpszTitle, dwStyle | WS_VISIBLE, rc))
            return FALSE;
        m_pCommandBars = new CKTKCommandBarsCollection;
        m_pCommandBars->SetPaintManager(pLook);
        m_pCommandBars->SetSite(this);
        m_pCommandBars->EnableFrameTheme();
        return m_pCommandBars->IsFrameThemeActive();
    }

    CKTKCommandBarsFrameHook* Hook() const { return m_pCommandBars->GetFrameHook(); }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// A 24-bit memory bitmap to draw into, white at first.
class Canvas {
public:
    Canvas(int cx, int cy)
    {
        HDC hScreen = ::GetDC(nullptr);
        m_dc.Attach(::CreateCompatibleDC(hScreen));
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        ::ReleaseDC(nullptr, hScreen);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    ~Canvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_dc.Detach());
    }
    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// Another top-level window that takes the activation for its lifetime.
// The frame hears of the loss before it stops keeping its caption active,
// so it is told again once it has.
class ActiveElsewhere {
public:
    explicit ActiveElsewhere(HWND hWndFrame)
        : m_hWnd(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr))
    {
        ::SetActiveWindow(m_hWnd);
        ::SendMessageW(hWndFrame, WM_NCACTIVATE, FALSE, 0);
    }
    ~ActiveElsewhere() { ::DestroyWindow(m_hWnd); }

    ActiveElsewhere(const ActiveElsewhere&) = delete;
    ActiveElsewhere& operator=(const ActiveElsewhere&) = delete;

private:
    HWND m_hWnd;
};

// The classic look (which makes no frame of its own) with the given frame
// painter, or with the one the paint manager makes when none is given.
CKTKPaintManager* MakeLook(CKTKFramePaintManager* (*pfnPainter)(CKTKPaintManager*) = nullptr)
{
    CKTKPaintManager* pLook = KTKCreateTheme(0);
    if (pfnPainter) {
        pLook->m_pFramePaintManager = pfnPainter(pLook);
        pLook->m_pFramePaintManager->RefreshMetrics();
    }
    pLook->RefreshMetrics();
    return pLook;
}

CKTKFramePaintManager* MakeImageFrame(CKTKPaintManager* pLook)
{
    return new CKTKImageFrameTheme(pLook);
}

TEST(FrameRegionRects, CutTheTopCornersAndTheBottomOnesWhenRound)
{
    struct Case {
        const char* name;
        BOOL bRound;
        int nCount;
        RECT rcLast;
    };
    const Case cases[] = {
        {"square bottom", FALSE, 6, {0, 76, 100, 80}},
        {"round bottom", TRUE, 8, {4, 79, 96, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT rects[CKTKFramePaintManager::kMaxFrameRegionRects];
        const int n = CKTKFramePaintManager::CalcFrameRegionRects(100, 80, c.bRound, rects);
        ASSERT_EQ(c.nCount, n);
        EXPECT_EQ(CRect(4, 0, 96, 1), CRect(rects[0]));
        EXPECT_EQ(CRect(0, 4, 100, 76), CRect(rects[4]));
        EXPECT_EQ(CRect(c.rcLast), CRect(rects[n - 1]));
    }
}

class ImageFrameTest : public ::testing::Test {
protected:
    void SetUp() override { m_pLook = MakeLook(&MakeImageFrame); }
    void TearDown() override
    {
        m_site.reset();
        m_pLook->InternalRelease();
    }

    BOOL Create(DWORD dwStyle, LPCTSTR lpszTitle = L"Frame")
    {
        m_pLook->InternalAddRef();
        m_site = std::make_unique<FrameSite>();
        return m_site->CreateSite(m_pLook, dwStyle, lpszTitle);
    }
    CKTKFramePaintManager* Painter() const { return m_pLook->GetFramePaintManager(); }

    ImageSetChoice m_images{ImageSetChoice::kOurs};
    CKTKPaintManager* m_pLook = nullptr;
    std::unique_ptr<FrameSite> m_site;
};

// Borders of 4 pixels (sizing frame) round their bottom corners when asked
// to; 3-pixel ones (fixed frame) never do; maximised frames get no region.
TEST_F(ImageFrameTest, RegionRoundsBottomCornersOnlyOfWideBorders)
{
    struct Case {
        const char* name;
        DWORD dwStyle;
        BOOL bRoundAlways;
        BOOL bMaximize;
        BOOL bRegion;
        BOOL bCornerIn;
    };
    const Case cases[] = {
        {"sizing frame, square", WS_OVERLAPPEDWINDOW, FALSE, FALSE, TRUE, TRUE},
        {"sizing frame, round", WS_OVERLAPPEDWINDOW, TRUE, FALSE, TRUE, FALSE},
        {"fixed frame, round asked", WS_CAPTION | WS_SYSMENU, TRUE, FALSE, TRUE, TRUE},
        {"maximised", WS_OVERLAPPEDWINDOW, TRUE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Create(c.dwStyle));
        if (c.bMaximize)
            m_site->ShowWindow(SW_MAXIMIZE);
        Painter()->m_bRoundedCornersAlways = c.bRoundAlways;
        HRGN hRgn = Painter()->GetFrameRegion(m_site->Hook(), 200, 100);
        EXPECT_EQ(c.bRegion, hRgn != nullptr);
        if (hRgn) {
            EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
            EXPECT_TRUE(::PtInRegion(hRgn, 4, 0));
            EXPECT_EQ(c.bCornerIn, ::PtInRegion(hRgn, 0, 99));
            EXPECT_EQ(c.bCornerIn, ::PtInRegion(hRgn, 199, 99));
            ::DeleteObject(hRgn);
        }
        Painter()->m_bRoundedCornersAlways = FALSE;
        m_site.reset();
    }
}

// The bottom row: the outer colour of the state, the inner one on a
// maximised active frame.
TEST_F(ImageFrameTest, BottomRowColourFollowsActiveAndMaximised)
{
    struct Case {
        const char* name;
        BOOL bActive;
        BOOL bMaximize;
        COLORREF clrBottom;
    };
    const Case cases[] = {
        {"active", TRUE, FALSE, kActive[0]},
        {"active maximised", TRUE, TRUE, kActive[3]},
        {"inactive", FALSE, FALSE, kInactive0},
        {"inactive maximised", FALSE, TRUE, kInactive0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Create(WS_OVERLAPPEDWINDOW));
        if (c.bMaximize)
            m_site->ShowWindow(SW_MAXIMIZE);
        std::optional<ActiveElsewhere> other;
        if (!c.bActive)
            other.emplace(m_site->GetSafeHwnd());
        ASSERT_EQ(c.bActive, m_site->Hook()->IsActive());
        CRect rc;
        m_site->GetWindowRect(&rc);
        Canvas canvas(rc.Width(), rc.Height());
        Painter()->DrawFrame(canvas.DC(), m_site->Hook());
        EXPECT_EQ(c.clrBottom, canvas.At(rc.Width() / 2, rc.Height() - 1));
        m_site.reset();
    }
}

// Sizing frame, not flat: columns 0 to 2 in colours 0 to 2, the rest of the
// border in colour 3; the caption from the active pictures.
TEST_F(ImageFrameTest, BordersAndCaptionPictures)
{
    ASSERT_TRUE(Create(WS_OVERLAPPEDWINDOW));
    CRect rc;
    m_site->GetWindowRect(&rc);
    const int nBorder = m_site->Hook()->GetFrameBorder();
    ASSERT_GT(nBorder, 3);
    Canvas canvas(rc.Width(), rc.Height());
    Painter()->DrawFrame(canvas.DC(), m_site->Hook());
    const int y = rc.Height() / 2;
    for (int x = 0; x < 3; x++) {
        EXPECT_EQ(kActive[x], canvas.At(x, y)) << "left column " << x;
        EXPECT_EQ(kActive[x], canvas.At(rc.Width() - 1 - x, y)) << "right column " << x;
    }
    EXPECT_EQ(kActive[3], canvas.At(nBorder - 1, y));
    // The middle of the caption comes from the centre picture's first slice.
    EXPECT_EQ(RGB(72, 112, 152), canvas.At(rc.Width() / 2, m_site->Hook()->GetCaptionHeight() / 2 + 1));
}

// With the image set unloaded the caption pictures are missing: the caption
// shows the system's caption colour, not the blank buffer.
TEST_F(ImageFrameTest, CaptionWithoutItsPicturesShowsTheSystemCaptionColour)
{
    ASSERT_TRUE(Create(WS_OVERLAPPEDWINDOW));
    CRect rc;
    m_site->GetWindowRect(&rc);
    struct Unloaded {
        Unloaded() { KTKGetResourceImages()->SetHandle(nullptr); }
        ~Unloaded() { KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr)); }
    } unloaded;
    Canvas canvas(rc.Width(), rc.Height());
    Painter()->DrawFrame(canvas.DC(), m_site->Hook());
    EXPECT_EQ(KTKGetColorManager()->GetColor(COLOR_ACTIVECAPTION),
              canvas.At(rc.Width() / 2, m_site->Hook()->GetCaptionHeight() / 2 + 1));
}

// A flat frame (the set's "FlatFrame") fills the bottom border with colour 2
// under a row of colour 3, draws a row of colour 3 under the caption and
// puts a ribbon's tab row on the glass.
TEST_F(ImageFrameTest, FlatFrameBandsAndRibbonOnGlass)
{
    struct Case {
        const char* name;
        LPCTSTR lpszIni;
        BOOL bFlat;
        COLORREF clrBottomBand;
    };
    const Case cases[] = {
        {"graded", nullptr, FALSE, kActive[3]},
        {"flat", L"FLATFRAME_INI", TRUE, kActive[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), c.lpszIni);
        Painter()->RefreshMetrics();
        EXPECT_EQ(c.bFlat, Painter()->m_bFlatFrame);
        EXPECT_EQ(c.bFlat, Painter()->m_bRibbonBarOnGlass);
        ASSERT_TRUE(Create(WS_OVERLAPPEDWINDOW));
        CRect rc;
        m_site->GetWindowRect(&rc);
        ASSERT_GT(rc.bottom - rc.top, 0);
        Canvas canvas(rc.Width(), rc.Height());
        Painter()->DrawFrame(canvas.DC(), m_site->Hook());
        EXPECT_EQ(c.clrBottomBand, canvas.At(rc.Width() / 2, rc.Height() - 2));
        const int nCaptionBottom = m_site->Hook()->GetCaptionHeight();
        EXPECT_EQ(c.bFlat, canvas.At(rc.Width() / 2, nCaptionBottom - 1) == kActive[3]);
        m_site.reset();
    }
}

// A composited desktop that keeps the glass margins it was given.
class GlassDesktop : public CKTKDwmApiSeam {
public:
    BOOL IsCompositionEnabled() override { return TRUE; }
    BOOL DwmDefWindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT*) override { return FALSE; }
    HRESULT DwmExtendFrameIntoClientArea(HWND, int, int, int cyTop, int) override
    {
        m_margins.push_back(cyTop);
        return S_OK;
    }

    std::vector<int> m_margins;
};

// A ribbon showing its caption area at the top of the frame.
class CaptionRibbon : public CKTKToolBar {
public:
    explicit CaptionRibbon(CKTKCommandBarsCollection* pCommandBars)
        : CKTKToolBar(pCommandBars)
    {
        m_barType = ktkBarTypeRibbon;
    }
    BOOL IsRibbonType() const override { return TRUE; }
    BOOL IsCaptionAreaVisible() const override { return TRUE; }
    int GetCaptionHeight() const override { return 24; }
    int GetTabsHeight() const override { return kTabsHeight; }
    CSize CalcDockingLayout(int nLength, DWORD, int) override { return CSize(nLength, 120); }
    CSize CalcDynamicLayout(int nLength, DWORD) override { return CSize(nLength, 120); }

    static constexpr int kTabsHeight = 23;
};

// On glass, a flat picture frame extends the glass over the ribbon's tab
// row (and the row under it); a graded one stops at the caption.
TEST_F(ImageFrameTest, FlatFrameExtendsGlassOverTheRibbonTabs)
{
    GlassDesktop desktop;
    CKTKDwmApiSeam* pPrevious = KTKSetDwmApiSeam(&desktop);
    int margins[2] = {};
    LPCTSTR inis[2] = {nullptr, L"FLATFRAME_INI"};
    for (int i = 0; i < 2; i++) {
        KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), inis[i]);
        Painter()->RefreshMetrics();
        ASSERT_TRUE(Create(WS_OVERLAPPEDWINDOW));
        CKTKCommandBarsCollection* pCommandBars = m_site->m_pCommandBars;
        pCommandBars->EnableFrameTheme(FALSE);
        pCommandBars->CreateDockBars();
        auto* pRibbon = new CaptionRibbon(pCommandBars);
        pCommandBars->AddCommandBar(pRibbon);
        ASSERT_TRUE(pCommandBars->DockCommandBar(pRibbon, ktkBarTop));
        pRibbon->SetVisible(TRUE);
        pCommandBars->EnableFrameTheme();
        CKTKCommandBarsFrameHook* pHook = m_site->Hook();
        ASSERT_TRUE(pHook->IsDwmEnabled());
        ASSERT_FALSE(pHook->IsStandardCaption());
        pHook->RecalcFrameLayout();
        ASSERT_FALSE(desktop.m_margins.empty());
        margins[i] = desktop.m_margins.back();
        m_site.reset();
    }
    KTKSetDwmApiSeam(pPrevious);
    EXPECT_EQ(CaptionRibbon::kTabsHeight + 1, margins[1] - margins[0]);
}

// The caption button's width picks the glyph size; its state the slice.
TEST_F(ImageFrameTest, CaptionButtonGlyphBySizeAndState)
{
    struct Case {
        const char* name;
        int nWidth;
        BOOL bSelected;
        BOOL bPressed;
        BOOL bEnabled;
        COLORREF clrCentre;
        COLORREF clrBackground; // the background picture's, or the white canvas
    };
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    const Case cases[] = {
        {"14 wide", 14, FALSE, FALSE, TRUE, RGB(10, 30, 90), kWhite},
        {"26 wide", 26, FALSE, FALSE, TRUE, RGB(10, 90, 30), kWhite},
        {"27 wide", 27, FALSE, FALSE, TRUE, RGB(90, 10, 30), kWhite},
        {"hot", 26, TRUE, FALSE, TRUE, RGB(11, 90, 30), RGB(250, 200, 90)},
        {"pressed", 26, TRUE, TRUE, TRUE, RGB(12, 90, 30), RGB(200, 110, 30)},
        {"pressed, mouse outside", 26, FALSE, TRUE, TRUE, RGB(11, 90, 30), RGB(250, 200, 90)},
        {"disabled", 26, FALSE, FALSE, FALSE, RGB(13, 90, 30), kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(40, 50);
        const CRect rcButton(5, 5, 5 + c.nWidth, 45);
        Painter()->DrawCaptionButton(canvas.DC(), rcButton, SC_MINIMIZE, c.bSelected, c.bPressed, c.bEnabled);
        const CPoint ptCentre = rcButton.CenterPoint();
        EXPECT_EQ(c.clrCentre, canvas.At(ptCentre.x, ptCentre.y));
        // Above the glyph, below the background's top margin.
        EXPECT_EQ(c.clrBackground, canvas.At(ptCentre.x, rcButton.top + 5));
    }
}

// Where the title's text colours lie along a row band: the rightmost
// pixel of the first colour, the leftmost of the second.
struct TextSpan {
    int nFirstRight = -1;
    int nSecondLeft = -1;
    int nOthers = 0;
};

// Text pixels on white are classed by the channel that leads the others
// clearly; smoothing fringes lead none and are left out.
TextSpan FindColours(Canvas& canvas, const CRect& rc, int nFirst, int nSecond)
{
    constexpr int kLead = 40;
    TextSpan span;
    for (int y = rc.top; y < rc.bottom; y++) {
        for (int x = rc.left; x < rc.right; x++) {
            const COLORREF clr = canvas.At(x, y);
            const int channels[3] = {GetRValue(clr), GetGValue(clr), GetBValue(clr)};
            int nStrong = 0;
            for (int i = 1; i < 3; i++)
                if (channels[i] > channels[nStrong])
                    nStrong = i;
            BOOL bLeads = TRUE;
            for (int i = 0; i < 3; i++)
                if (i != nStrong && channels[nStrong] - channels[i] < kLead)
                    bLeads = FALSE;
            if (!bLeads)
                continue;
            if (nStrong == nFirst)
                span.nFirstRight = std::max(span.nFirstRight, x);
            else if (nStrong == nSecond)
                span.nSecondLeft = span.nSecondLeft < 0 ? x : std::min(span.nSecondLeft, x);
            else
                span.nOthers++;
        }
    }
    return span;
}

// "Document - Frame" with the frame's title "Frame": the document part in
// the caption text colour (red), the title after it in its own (blue).
TEST_F(ImageFrameTest, TitleEndingInTheApplicationTitleDrawnInTwoColours)
{
    constexpr int kRed = 0;
    constexpr int kGreen = 1;
    constexpr int kBlue = 2;
    struct Case {
        const char* name;
        DWORD dwExStyle;
        LPCTSTR lpszText; // null: the frame's title after a document's name
        BOOL bActive;
        BOOL bSplit;
        int nColour; // of the whole text when not split
    };
    const Case cases[] = {
        {"active, split", 0, nullptr, TRUE, TRUE, kRed},
        {"right to left", WS_EX_LAYOUTRTL, nullptr, TRUE, FALSE, kRed},
        {"other ending", 0, L"Frame and more", TRUE, FALSE, kRed},
        {"inactive", 0, nullptr, FALSE, FALSE, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Create(WS_OVERLAPPEDWINDOW | FWS_PREFIXTITLE, L"Frame"));
        m_site->UpdateFrameTitleForDocument(L"Document");
        if (c.lpszText)
            m_site->SetWindowText(c.lpszText);
        m_site->ModifyStyleEx(0, c.dwExStyle);
        Canvas canvas(300, 30);
        const CRect rc(0, 0, 300, 30);
        Painter()->DrawCaptionText(canvas.DC(), rc, m_site->GetSafeHwnd(), c.bActive);
        const TextSpan span = FindColours(canvas, rc, c.nColour, kBlue);
        EXPECT_GE(span.nFirstRight, 0);
        EXPECT_EQ(0, span.nOthers);
        if (c.bSplit) {
            ASSERT_GE(span.nSecondLeft, 0);
            EXPECT_LT(span.nFirstRight, span.nSecondLeft);
        } else {
            EXPECT_EQ(-1, span.nSecondLeft);
        }
        m_site.reset();
    }
}

// The title drawn in its own colour stands where it stands in the whole
// text: the document part already ends with the separator's space.
TEST_F(ImageFrameTest, TheTitleKeepsItsPlaceInTheText)
{
    constexpr int kRed = 0;
    constexpr int kBlue = 2;
    ASSERT_TRUE(Create(WS_OVERLAPPEDWINDOW | FWS_PREFIXTITLE, L"Frame"));
    m_site->UpdateFrameTitleForDocument(L"Document");
    const CRect rc(0, 0, 300, 30);
    Canvas split(300, 30);
    Painter()->DrawCaptionText(split.DC(), rc, m_site->GetSafeHwnd(), TRUE);

    Canvas alone(300, 30);
    CDC* pDC = alone.DC();
    CFont* pOldFont = pDC->SelectObject(Painter()->GetCaptionFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(Painter()->m_clrFrameCaptionTextActiveTitle);
    CRect rcTitle = rc;
    rcTitle.left += pDC->GetTextExtent(CString(L"Document - ")).cx;
    pDC->DrawText(CString(L"Frame"), rcTitle, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SelectObject(pOldFont);

    const int nTitleLeft = FindColours(split, rc, kRed, kBlue).nSecondLeft;
    ASSERT_GE(nTitleLeft, 0);
    EXPECT_EQ(nTitleLeft, FindColours(alone, rc, kRed, kBlue).nSecondLeft);
}

TEST(FrameTitle, DocumentNameInTheOrderTheStyleAsks)
{
    struct Case {
        const char* name;
        DWORD dwStyle;
        LPCTSTR lpszDocument;
        LPCTSTR lpszText;
    };
    const Case cases[] = {
        {"prefix", FWS_PREFIXTITLE, L"Doc", L"Doc - App"},
        {"suffix", 0, L"Doc", L"App - Doc"},
        {"no document", FWS_PREFIXTITLE, nullptr, L"App"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameWnd* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, L"App", WS_OVERLAPPEDWINDOW | c.dwStyle));
        pFrame->UpdateFrameTitleForDocument(c.lpszDocument);
        CString strText;
        pFrame->GetWindowText(strText);
        EXPECT_EQ(CString(c.lpszText), strText);
        EXPECT_EQ(CString(L"App"), pFrame->GetTitle());
        EXPECT_EQ(CString(L"App"), KTKGetFrameTitle(pFrame));
        pFrame->DestroyWindow();
    }
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"App", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(KTKGetFrameTitle(&wnd).IsEmpty());
    wnd.DestroyWindow();
}

TEST(FrameIcons, SmallIconFromWindowClassOrSystem)
{
    HICON hOwn = ::LoadIconW(nullptr, IDI_INFORMATION);
    enum Expect { kNone, kOwn, kSome };
    struct Case {
        const char* name;
        DWORD dwStyle;
        DWORD dwExStyle;
        BOOL bOwnIcon;
        Expect expect;
    };
    const Case cases[] = {
        {"own icon", WS_OVERLAPPEDWINDOW, 0, TRUE, kOwn},
        {"no system menu", WS_CAPTION, 0, TRUE, kNone},
        {"tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, TRUE, kNone},
        {"dialog frame without caption", WS_POPUP | WS_DLGFRAME | WS_SYSMENU, 0, FALSE, kNone},
        {"modal dialog frame", WS_OVERLAPPEDWINDOW, WS_EX_DLGMODALFRAME, FALSE, kNone},
        {"none of its own", WS_OVERLAPPEDWINDOW, 0, FALSE, kSome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(c.dwExStyle, L"STATIC", L"", c.dwStyle, 0, 0, 100, 100, nullptr, nullptr));
        if (c.bOwnIcon)
            wnd.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hOwn));
        HICON hIcon = KTKGetFrameSmallIcon(wnd.GetSafeHwnd());
        switch (c.expect) {
        case kNone: EXPECT_EQ(nullptr, hIcon); break;
        case kOwn: EXPECT_EQ(hOwn, hIcon); break;
        case kSome: EXPECT_NE(nullptr, hIcon); break;
        }
        wnd.DestroyWindow();
    }
    EXPECT_EQ(nullptr, KTKGetFrameLargeIcon(nullptr));
}

// Every look without a frame of its own gets the system-colour frame from
// its paint manager; printed with its non-client area, its borders, caption
// and close glyph are in the system's caption colours.
class SystemFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pLook = MakeLook();
        m_pLook->InternalAddRef();
        ASSERT_TRUE(m_site.CreateSite(m_pLook, WS_OVERLAPPEDWINDOW, L""));
    }
    void TearDown() override
    {
        m_site.DestroyWindow();
        m_pLook->InternalRelease();
    }

    // The window with its frame, as WM_PRINT draws it.
    std::unique_ptr<Canvas> Print()
    {
        CRect rc;
        m_site.GetWindowRect(&rc);
        auto pCanvas = std::make_unique<Canvas>(rc.Width(), rc.Height());
        m_site.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pCanvas->DC()->GetSafeHdc()), PRF_NONCLIENT);
        return pCanvas;
    }

    // Each channel of the colour within those of the two ends.
    static bool Between(COLORREF clr, COLORREF clrA, COLORREF clrB)
    {
        constexpr int kSlack = 2;
        const int values[3][3] = {{GetRValue(clr), GetRValue(clrA), GetRValue(clrB)},
                                  {GetGValue(clr), GetGValue(clrA), GetGValue(clrB)},
                                  {GetBValue(clr), GetBValue(clrA), GetBValue(clrB)}};
        for (const auto& v : values) {
            if (v[0] < std::min(v[1], v[2]) - kSlack || v[0] > std::max(v[1], v[2]) + kSlack)
                return false;
        }
        return true;
    }

    CKTKPaintManager* m_pLook = nullptr;
    FrameSite m_site;
};

TEST_F(SystemFrameTest, PaintManagerGivesTheSystemFrame)
{
    CKTKFramePaintManager* pFrame = m_pLook->GetFramePaintManager();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_NE(nullptr, dynamic_cast<CKTKRibbonSystemFrameTheme*>(pFrame));
    EXPECT_EQ(pFrame, m_pLook->GetFramePaintManager());
    EXPECT_FALSE(pFrame->m_bRibbonBarOnGlass);
}

TEST_F(SystemFrameTest, PrintedFrameInSystemCaptionColours)
{
    struct Case {
        const char* name;
        BOOL bActive;
        int nOuter;
        int nInner;
        int nGradient;
    };
    const Case cases[] = {
        {"active", TRUE, COLOR_ACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION},
        {"inactive", FALSE, COLOR_INACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetActiveWindow(m_site.GetSafeHwnd());
        std::optional<ActiveElsewhere> other;
        if (!c.bActive)
            other.emplace(m_site.GetSafeHwnd());
        ASSERT_EQ(c.bActive, m_site.Hook()->IsActive());
        std::unique_ptr<Canvas> pCanvas = Print();
        CKTKCommandBarsFrameHook* pHook = m_site.Hook();
        CRect rc;
        m_site.GetWindowRect(&rc);
        const int nCaption = pHook->GetCaptionHeight();
        const int y = nCaption + (rc.Height() - nCaption) / 2;
        EXPECT_EQ(::GetSysColor(c.nOuter), pCanvas->At(0, y));
        EXPECT_EQ(::GetSysColor(c.nInner), pCanvas->At(1, y));
        EXPECT_EQ(::GetSysColor(c.nInner), pCanvas->At(rc.Width() - 3, y));
        // The caption's middle: a gradient between the two caption colours.
        const COLORREF clrCaption = pCanvas->At(rc.Width() / 2, nCaption / 2);
        EXPECT_TRUE(Between(clrCaption, ::GetSysColor(c.nOuter), ::GetSysColor(c.nGradient)))
            << std::hex << clrCaption;
    }
}

// The close button carries its cross in the caption text colour.
TEST_F(SystemFrameTest, CloseGlyphInCaptionTextColour)
{
    std::unique_ptr<Canvas> pCanvas = Print();
    CKTKControl* pClose = m_site.Hook()->GetCaptionButtons()->FindControl(SC_CLOSE);
    ASSERT_NE(nullptr, pClose);
    ASSERT_TRUE(pClose->IsVisible());
    const CRect rcButton = pClose->GetRect();
    const COLORREF clrText = ::GetSysColor(COLOR_CAPTIONTEXT);
    int nText = 0;
    for (int y = rcButton.top; y < rcButton.bottom; y++)
        for (int x = rcButton.left; x < rcButton.right; x++)
            nText += pCanvas->At(x, y) == clrText;
    EXPECT_GE(nText, 9) << "a cross of two lines";
    const CPoint ptCentre = rcButton.CenterPoint();
    EXPECT_EQ(clrText, pCanvas->At(ptCentre.x, ptCentre.y));
}

} // namespace

} // namespace frame_looks_test
