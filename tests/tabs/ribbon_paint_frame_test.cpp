// The caption row of a ribbon in both painters: the caption with and
// without the frame drawn by the command bars, the title, the frame edges,
// the system button of both kinds, the quick-access area and its two
// buttons, and the whole ribbon as WM_PRINT draws it. The image painter
// draws from the test image set, the system look with no image set.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonSystemTheme.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/themes/DefaultTheme.h"

namespace ribbon_paint_frame_test {

namespace {

constexpr COLORREF kBackground = RGB(1, 2, 3);
constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
constexpr int kWidth = 600;

// The two painters: the image painter of the ribbon look over the test
// set, and the system look of the Office 2003 look without any set.
enum class Painter { Image, System };

const char* Name(Painter painter)
{
    return painter == Painter::Image ? "image" : "system";
}

// Slices of the test set's images (make_image_set.py).
constexpr COLORREF kTopCenter[2] = {RGB(72, 112, 152), RGB(152, 152, 162)};
constexpr COLORREF kTitle[2] = {RGB(220, 0, 0), RGB(0, 160, 0)};
constexpr COLORREF kBorderActive2 = RGB(21, 22, 23);
constexpr COLORREF kQuickAccessArea = RGB(31, 61, 91);
constexpr COLORREF kSystemButton[3] = {RGB(51, 1, 1), RGB(52, 2, 2), RGB(53, 3, 3)};
constexpr COLORREF kFileButtonText = RGB(5, 6, 7);

COLORREF FileButton(int nSlice)
{
    return RGB(161 + nSlice, 11 + nSlice, 61 + nSlice);
}
COLORREF FileButtonSeven(int nSlice)
{
    return RGB(171 + nSlice, 21, 71);
}
COLORREF QuickAccessButton(int nSlice)
{
    return RGB(211 + nSlice, 41, 141);
}
COLORREF QuickAccessMore(int nSlice)
{
    return RGB(221 + nSlice, 51, 151);
}

int Count(const Canvas& canvas, const CRect& rc, const std::function<bool(COLORREF)>& match)
{
    int n = 0;
    for (int y = std::max(0L, rc.top); y < std::min<LONG>(canvas.Height(), rc.bottom); ++y)
        for (int x = std::max(0L, rc.left); x < std::min<LONG>(canvas.Width(), rc.right); ++x)
            n += match(canvas.At(x, y));
    return n;
}

int CountColor(const Canvas& canvas, const CRect& rc, COLORREF clr)
{
    return Count(canvas, rc, [clr](COLORREF c) { return c == clr; });
}

int CountChanged(const Canvas& canvas, const CRect& rc)
{
    return Count(canvas, rc, [](COLORREF c) { return c != kBackground; });
}

// A button whose open state the test sets.
class StateButton : public CKTKControlButton {
public:
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

struct ButtonState {
    int nSelected;
    BOOL bEnabled;
    BOOL bOpen;
};

void Apply(StateButton& button, const ButtonState& state)
{
    button.SetSelected(state.nSelected);
    button.SetEnabled(state.bEnabled);
    button.m_bOpen = state.bOpen;
}

// A ribbon with two tabs in its frame, drawn by the painter the look of
// its collection makes; the image set for the image painter, none for the
// system look.
class RibbonPaintFrameRowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 1, 2);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        pRibbon->SetRibbonPaintManager(nullptr);
    }
    void TearDown() override
    {
        if (frame.m_pCommandBars)
            frame.m_pCommandBars->EnableFrameTheme(FALSE);
        KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), nullptr);
    }

    // The look of the painter over the image set of that name (the test
    // set's default without one); the ribbon laid out again.
    CKTKRibbonPaintManager* Use(Painter painter, LPCWSTR lpszIni = nullptr)
    {
        const BOOL bImages = painter == Painter::Image;
        KTKGetResourceImages()->SetHandle(bImages ? ::GetModuleHandleW(nullptr) : nullptr, lpszIni);
        frame.m_pCommandBars->SetPaintManager(KTKCreatePaintManagerTheme(bImages ? 6 : 2));
        CKTKRibbonPaintManager* pPainter = pRibbon->GetRibbonPaintManager();
        pPainter->RefreshMetrics();
        Layout();
        return pPainter;
    }
    void Layout() { pRibbon->CalcDockingLayout(kWidth, kCommit); }
    void EnableFrame() { frame.m_pCommandBars->EnableFrameTheme(TRUE); }
    void AddQuickAccess()
    {
        CKTKControlButton button;
        button.SetCaption(L"Save");
        button.SetID(200);
        pRibbon->GetQuickAccessControls()->AddCopy(&button);
    }
    // A round (automatic style) or tab-like system button.
    void SetSystemButton(KTKButtonStyle style)
    {
        auto* pButton = new CKTKControlButton;
        pButton->SetCaption(L"File");
        pButton->SetStyle(style);
        pRibbon->SetSystemButton(pButton);
    }
    CRect Client() const
    {
        CRect rc;
        pRibbon->GetClientRect(&rc);
        return rc;
    }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
};

// With the frame drawn by the command bars the caption row takes the frame
// state: the image painter's caption pictures and title colours, the
// system look's caption markup whose bottom edge is the caption colour.
TEST_F(RibbonPaintFrameRowTest, FrameCaptionFollowsTheFrameState)
{
    EnableFrame();
    for (Painter painter : {Painter::Image, Painter::System}) {
        for (BOOL bActive : {TRUE, FALSE}) {
            CKTKRibbonPaintManager* pPainter = Use(painter);
            const CRect rcCaption = pRibbon->GetCaptionRect();
            const CRect rcTitle = pRibbon->GetCaptionTextRect();
            ASSERT_GT(rcCaption.bottom, 10) << Name(painter);
            ASSERT_FALSE(rcTitle.IsRectEmpty()) << Name(painter);
            Canvas canvas(kWidth, rcCaption.bottom + 4, kBackground);
            pPainter->DrawRibbonFrameCaption(&canvas.Dc(), pRibbon, bActive);

            const int yMiddle = rcCaption.bottom / 2;
            const int xFree = (rcCaption.left + rcTitle.left) / 2;
            CKTKFramePaintManager* pFrame = pPainter->GetOwner()->GetFramePaintManager();
            COLORREF clrTitle = bActive ? pFrame->m_clrFrameCaptionTextActive : pFrame->m_clrFrameCaptionTextInActive;
            if (painter == Painter::Image) {
                EXPECT_EQ(canvas.At(xFree, yMiddle), kTopCenter[bActive ? 0 : 1]) << bActive;
                EXPECT_EQ(clrTitle, kTitle[bActive ? 0 : 1]);
            } else {
                const COLORREF clrEdge = ::GetSysColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
                EXPECT_EQ(canvas.At(xFree, rcCaption.bottom - 1), clrEdge) << bActive;
                EXPECT_NE(canvas.At(xFree, yMiddle), kBackground) << bActive;
            }
            EXPECT_GT(CountColor(canvas, rcTitle, clrTitle), 0) << Name(painter) << " title, active " << bActive;
            EXPECT_EQ(CountChanged(canvas, CRect(0, rcCaption.bottom, kWidth, rcCaption.bottom + 4)), 0)
                << Name(painter) << ": nothing below the caption row";
        }
    }
}

// A ribbon whose frame keeps its own caption draws the caption row as an
// active one, with no title.
TEST_F(RibbonPaintFrameRowTest, CaptionBarWithoutFrameIsAlwaysActive)
{
    for (Painter painter : {Painter::Image, Painter::System}) {
        CKTKRibbonPaintManager* pPainter = Use(painter);
        const CRect rcCaption = pRibbon->GetCaptionRect();
        ASSERT_GT(rcCaption.Height(), 10) << Name(painter);
        EXPECT_EQ(rcCaption.top, 0);
        Canvas canvas(kWidth, rcCaption.bottom + 4, kBackground);
        pPainter->DrawRibbonFrameCaptionBar(&canvas.Dc(), pRibbon);
        const CPoint pt(kWidth / 2, rcCaption.bottom / 2);
        if (painter == Painter::Image)
            EXPECT_EQ(canvas.At(pt.x, pt.y), kTopCenter[0]);
        else
            EXPECT_EQ(canvas.At(pt.x, rcCaption.bottom - 1), ::GetSysColor(COLOR_ACTIVECAPTION));
        EXPECT_EQ(CountChanged(canvas, CRect(0, rcCaption.bottom, kWidth, rcCaption.bottom + 4)), 0) << Name(painter);
    }
}

// The quick-access area behind the commands: the image painter draws it
// only beside a round system button, the system look whenever the bar in
// the caption shows a command.
TEST_F(RibbonPaintFrameRowTest, QuickAccessAreaNeedsCommandsAboveTheRibbon)
{
    struct Case {
        const char* name;
        Painter painter;
        BOOL bCommand;
        BOOL bRound;
        BOOL bBelow;
        BOOL bArea;
    };
    const Case cases[] = {
        {"image, round button", Painter::Image, TRUE, TRUE, FALSE, TRUE},
        {"image, file button", Painter::Image, TRUE, FALSE, FALSE, FALSE},
        {"image, no command", Painter::Image, FALSE, TRUE, FALSE, FALSE},
        {"image, below", Painter::Image, TRUE, TRUE, TRUE, FALSE},
        {"system, round button", Painter::System, TRUE, TRUE, FALSE, TRUE},
        {"system, file button", Painter::System, TRUE, FALSE, FALSE, TRUE},
        {"system, no command", Painter::System, FALSE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        pRibbon->GetQuickAccessControls()->RemoveAll();
        if (c.bCommand)
            AddQuickAccess();
        SetSystemButton(c.bRound ? ktkButtonAutomatic : ktkButtonCaption);
        pRibbon->ShowQuickAccessBelowRibbon(c.bBelow);
        // The area with and without the commands: only they differ.
        CKTKRibbonPaintManager* pPainter = Use(c.painter);
        const CRect rcQuickAccess = pRibbon->GetQuickAccessRect();
        const CRect rcCaption = pRibbon->GetCaptionRect();
        Canvas canvas(kWidth, rcCaption.bottom, kBackground);
        pPainter->DrawRibbonFrameCaptionBar(&canvas.Dc(), pRibbon);
        Canvas plain(kWidth, rcCaption.bottom, kBackground);
        pRibbon->ShowQuickAccess(FALSE);
        pPainter->DrawRibbonFrameCaptionBar(&plain.Dc(), pRibbon);
        pRibbon->ShowQuickAccess(TRUE);

        int nDiffer = 0;
        for (int y = 0; y < rcCaption.bottom; ++y)
            for (int x = 0; x < kWidth; ++x)
                nDiffer += canvas.At(x, y) != plain.At(x, y);
        EXPECT_EQ(nDiffer > 0, c.bArea) << c.name;
        if (c.bArea && c.painter == Painter::Image) {
            // 15 pixels left of the commands and the height of the bar.
            EXPECT_EQ(canvas.At(rcQuickAccess.left - 8, pRibbon->GetQuickAccessHeight() / 2), kQuickAccessArea);
        }
        pRibbon->ShowQuickAccessBelowRibbon(FALSE);
    }
}

// The two frame edges of a flat frame beside the ribbon, in the frame's
// coordinates: only for the image set that asks for a flat frame and only
// while the command bars draw the frame.
TEST_F(RibbonPaintFrameRowTest, FlatFrameEdgesRunBesideTheRibbon)
{
    struct Case {
        const char* name;
        Painter painter;
        LPCWSTR lpszIni;
        BOOL bFrame;
        BOOL bEdges;
    };
    const Case cases[] = {
        {"flat frame", Painter::Image, L"FLATFRAME_INI", TRUE, TRUE},
        {"raised frame", Painter::Image, nullptr, TRUE, FALSE},
        {"flat set, own frame", Painter::Image, L"FLATFRAME_INI", FALSE, FALSE},
        {"system look", Painter::System, nullptr, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        frame.m_pCommandBars->EnableFrameTheme(c.bFrame);
        CKTKRibbonPaintManager* pPainter = Use(c.painter, c.lpszIni);
        EXPECT_EQ(pPainter->IsFlatFrame(), c.lpszIni != nullptr) << c.name;
        CRect rcFrame;
        frame.GetWindowRect(&rcFrame);
        CRect rcBar;
        pRibbon->GetWindowRect(&rcBar);
        Canvas canvas(rcFrame.Width(), rcFrame.Height(), kBackground);
        pPainter->DrawRibbonFrameEdges(&canvas.Dc(), pRibbon);
        if (!c.bEdges) {
            EXPECT_EQ(CountChanged(canvas, CRect(0, 0, rcFrame.Width(), rcFrame.Height())), 0) << c.name;
            continue;
        }
        const int b = frame.m_pCommandBars->GetFrameHook()->GetFrameBorder();
        const int nTop = rcBar.top - rcFrame.top;
        const int nBottom = nTop + rcBar.Height() - 1;
        for (int x : {b - 1, static_cast<int>(rcFrame.Width()) - b}) {
            EXPECT_EQ(CountColor(canvas, CRect(x, nTop, x + 1, nBottom), kBorderActive2), nBottom - nTop) << x;
            EXPECT_EQ(canvas.At(x, nTop - 1), kBackground) << x;
            EXPECT_EQ(canvas.At(x, nBottom), kBackground) << x;
        }
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, rcFrame.Width(), rcFrame.Height())), 2 * (nBottom - nTop));
    }
}

// The image painter's round system button: the frame picture's slice of
// its state, at its natural size in the middle (the frame icon covers the
// middle itself).
TEST_F(RibbonPaintFrameRowTest, RoundSystemButtonShowsItsState)
{
    struct Case {
        const char* name;
        ButtonState state;
        int nSlice;
    };
    const Case cases[] = {
        {"normal", {0, TRUE, FALSE}, 0},
        {"disabled", {0, FALSE, FALSE}, 0},
        {"hot", {1, TRUE, FALSE}, 1},
        {"open", {1, TRUE, TRUE}, 2},
    };
    EnableFrame();
    CKTKRibbonPaintManager* pPainter = Use(Painter::Image);
    StateButton button;
    button.SetParent(pRibbon);
    const CRect rc(10, 0, 60, 50);
    for (const Case& c : cases) {
        Apply(button, c.state);
        Canvas canvas(70, 60, kBackground);
        pPainter->DrawSystemButton(&canvas.Dc(), &button, rc);
        // The 40-pixel picture centred: its third row, in the middle.
        EXPECT_EQ(canvas.At(35, 5 + 2), kSystemButton[c.nSlice]) << c.name;
        EXPECT_EQ(canvas.At(rc.left + 2, 25), kBackground) << c.name;
    }
    button.SetParent(nullptr);
}

// A button the test puts on glass or not.
class GlassButton : public CKTKControlButton {
public:
    BOOL NeedsCompositedDrawing() const override { return m_bGlass; }
    BOOL m_bGlass = FALSE;
};

// A look that records, for each image it draws, whether it was to go
// through alpha.
class AlphaSpyLook : public CKTKDefaultTheme {
public:
    void DrawImage(CDC*, CPoint, CSize, CKTKImageManagerIcon* pImage, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL) override
    {
        m_throughAlpha.push_back(pImage->IsDrawWithAlpha());
    }
    std::vector<BOOL> m_throughAlpha;
};

// The round button's 32-pixel icon goes through alpha exactly while the
// button sits on glass, in both painters; the image painter draws nothing
// at all without a picture of the round button.
TEST_F(RibbonPaintFrameRowTest, RoundSystemButtonIconGoesThroughAlphaOnGlass)
{
    constexpr UINT kIconId = 300;
    void* pBits = nullptr;
    CKTKImageManagerIconImage image;
    image.SetBitmap(KTKCreateDIBSection32(nullptr, 32, 32, &pBits));
    std::fill_n(static_cast<DWORD*>(pBits), 32 * 32, 0xFF00FF00);
    frame.m_pCommandBars->GetImageManager()->SetIcon(image, kIconId);
    EnableFrame();
    GlassButton button;
    button.SetID(kIconId);
    button.SetParent(pRibbon);
    ASSERT_NE(button.GetImage(32), nullptr);
    auto* pSpy = new AlphaSpyLook;
    const CRect rc(10, 0, 60, 50);

    struct Case {
        const char* name;
        bool bSystemLook;
        BOOL bImageSet;
        bool bDrawn;
    };
    const Case cases[] = {
        {"image painter", false, TRUE, true},
        {"image painter without pictures", false, FALSE, false},
        {"system look", true, FALSE, true},
    };
    for (const Case& c : cases) {
        KTKGetResourceImages()->SetHandle(c.bImageSet ? ::GetModuleHandleW(nullptr) : nullptr, nullptr);
        CKTKRibbonPaintManager* pPainter =
            c.bSystemLook ? new CKTKRibbonSystemTheme(pSpy) : new CKTKRibbonPaintManager(pSpy);
        pPainter->RefreshMetrics();
        for (BOOL bGlass : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << c.name << ", glass " << bGlass);
            button.m_bGlass = bGlass;
            pSpy->m_throughAlpha.clear();
            Canvas canvas(70, 60, kBackground);
            pPainter->DrawSystemButton(&canvas.Dc(), &button, rc);
            if (!c.bDrawn) {
                EXPECT_TRUE(pSpy->m_throughAlpha.empty());
                EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 70, 60)), 0);
                continue;
            }
            ASSERT_EQ(pSpy->m_throughAlpha.size(), 1u);
            EXPECT_EQ(pSpy->m_throughAlpha[0], bGlass);
            EXPECT_FALSE(button.GetImage(32)->IsDrawWithAlpha());
        }
        pPainter->InternalRelease();
    }
    pSpy->InternalRelease();
    button.SetParent(nullptr);
}

// The file-style system button: three slices or, when the set says so,
// seven (whose last row is left out unless the button is open, when the
// button grows a row); the caption in the set's file-button text colour.
TEST_F(RibbonPaintFrameRowTest, FileButtonTakesItsSliceAndTextColour)
{
    struct Case {
        const char* name;
        LPCWSTR lpszIni;
        ButtonState state;
        COLORREF clrFace;
    };
    const Case cases[] = {
        {"three, normal", nullptr, {0, TRUE, FALSE}, FileButton(0)},
        {"three, hot", nullptr, {1, TRUE, FALSE}, FileButton(1)},
        {"three, open", nullptr, {1, TRUE, TRUE}, FileButton(2)},
        {"seven, normal", L"FILEBUTTON_SEVEN_INI", {0, TRUE, FALSE}, FileButtonSeven(0)},
        {"seven, hot", L"FILEBUTTON_SEVEN_INI", {1, TRUE, FALSE}, FileButtonSeven(1)},
        {"seven, keyboard", L"FILEBUTTON_SEVEN_INI", {2, TRUE, FALSE}, FileButtonSeven(4)},
        {"seven, open", L"FILEBUTTON_SEVEN_INI", {0, TRUE, TRUE}, FileButtonSeven(2)},
        {"seven, open and hot", L"FILEBUTTON_SEVEN_INI", {1, TRUE, TRUE}, FileButtonSeven(3)},
        {"seven, disabled", L"FILEBUTTON_SEVEN_INI", {1, FALSE, FALSE}, FileButtonSeven(5)},
    };
    const CRect rc(4, 4, 64, 28);
    for (const Case& c : cases) {
        CKTKRibbonPaintManager* pPainter = Use(Painter::Image, c.lpszIni);
        StateButton button;
        button.SetParent(pRibbon);
        button.SetStyle(ktkButtonCaption);
        button.SetCaption(L"&File");
        Apply(button, c.state);
        Canvas canvas(70, 34, kBackground);
        pPainter->DrawSystemButton(&canvas.Dc(), &button, rc);
        EXPECT_EQ(canvas.At(rc.left + 2, rc.top + 2), c.clrFace) << c.name;
        EXPECT_EQ(canvas.At(rc.left, rc.top), kBackground) << c.name << ": the picture's own transparent corner";
        // Seven slices leave out their last row (whose corner is clear),
        // except on the open button, which grows a row.
        const BOOL bGrows = c.lpszIni && c.state.bOpen;
        EXPECT_EQ(canvas.At(rc.left + 2, rc.bottom), bGrows ? c.clrFace : kBackground) << c.name;
        EXPECT_EQ(canvas.At(rc.left, rc.bottom - 1), c.lpszIni ? c.clrFace : kBackground) << c.name;
        if (!c.lpszIni) {
            EXPECT_GT(CountColor(canvas, rc, kFileButtonText), 0) << c.name << ": caption";
        }
        button.SetParent(nullptr);
    }
}

// The quick-access customise and more buttons: the image painter's keyed
// slices by state, the system look's glyphs in the button-text colour.
TEST_F(RibbonPaintFrameRowTest, QuickAccessButtonsShowTheirState)
{
    struct Case {
        const char* name;
        ButtonState state;
        int nCustomize;
        int nMore;
    };
    const Case cases[] = {
        {"normal", {0, TRUE, FALSE}, 0, 0},
        {"hot", {1, TRUE, FALSE}, 1, 1},
        {"open", {1, TRUE, TRUE}, 2, 2},
        {"disabled", {0, FALSE, FALSE}, 4, 0},
    };
    const CRect rc(10, 10, 23, 32);
    const CPoint c = rc.CenterPoint();
    for (Painter painter : {Painter::Image, Painter::System}) {
        CKTKRibbonPaintManager* pPainter = Use(painter);
        for (const Case& k : cases) {
            StateButton button;
            button.SetParent(pRibbon);
            button.SetRect(rc);
            Apply(button, k.state);
            Canvas customize(40, 40, kBackground);
            pPainter->DrawQuickAccessCustomizeButton(&customize.Dc(), &button);
            Canvas more(40, 40, kBackground);
            pPainter->DrawQuickAccessMoreButton(&more.Dc(), &button);
            if (painter == Painter::Image) {
                EXPECT_EQ(customize.At(c.x, c.y), QuickAccessButton(k.nCustomize)) << k.name;
                EXPECT_EQ(more.At(c.x, c.y), QuickAccessMore(k.nMore)) << k.name;
                // Keyed: the corners keep what was there.
                EXPECT_EQ(customize.At(rc.left, rc.top), kBackground) << k.name;
                EXPECT_EQ(more.At(rc.right - 1, rc.bottom - 1), kBackground) << k.name;
            } else {
                const COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
                // The customise glyph's bar and the more glyph's arrow tips.
                EXPECT_EQ(customize.At(c.x, c.y - 3), clrText) << k.name;
                EXPECT_EQ(customize.At(c.x, c.y - 2), ::GetSysColor(COLOR_BTNHIGHLIGHT)) << k.name;
                EXPECT_EQ(more.At(c.x - 2, c.y), clrText) << k.name;
                EXPECT_EQ(more.At(c.x + 2, c.y), clrText) << k.name;
            }
            EXPECT_EQ(CountChanged(customize, CRect(0, 0, 40, 40)), CountChanged(customize, rc)) << k.name;
            button.SetParent(nullptr);
        }
    }
}

// The whole ribbon in its frame as WM_PRINT draws it: the caption row,
// the title, the caption buttons and the tab row in either painter.
TEST_F(RibbonPaintFrameRowTest, PrintedRibbonShowsItsCaptionRow)
{
    EnableFrame();
    AddQuickAccess();
    SetSystemButton(ktkButtonAutomatic);
    for (Painter painter : {Painter::Image, Painter::System}) {
        CKTKRibbonPaintManager* pPainter = Use(painter);
        const CRect rcClient = Client();
        const CRect rcCaption = pRibbon->GetCaptionRect();
        const CRect rcTitle = pRibbon->GetCaptionTextRect();
        ASSERT_GT(rcClient.Height(), rcCaption.bottom) << Name(painter);
        Canvas canvas(rcClient.Width(), rcClient.Height(), kBackground);
        pRibbon->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);

        CKTKFramePaintManager* pFrame = pPainter->GetOwner()->GetFramePaintManager();
        EXPECT_GT(CountColor(canvas, rcTitle, pFrame->m_clrFrameCaptionTextActive), 0) << Name(painter);
        if (painter == Painter::Image) {
            EXPECT_EQ(canvas.At(rcTitle.left - 4, rcCaption.bottom / 2), kTopCenter[0]);
            EXPECT_EQ(canvas.At(pRibbon->GetQuickAccessRect().left - 8, rcCaption.top + 8), kQuickAccessArea);
        } else {
            EXPECT_EQ(canvas.At(rcTitle.left - 4, rcCaption.bottom - 1), ::GetSysColor(COLOR_ACTIVECAPTION));
        }
        EXPECT_EQ(canvas.At(kWidth - 5, rcCaption.bottom + 4), pPainter->GetRibbonFace()) << Name(painter);

        // The caption buttons draw their glyphs over the caption row.
        Canvas caption(rcClient.Width(), rcClient.Height(), kBackground);
        pPainter->DrawRibbonFrameCaption(&caption.Dc(), pRibbon, TRUE);
        for (int nId : {SC_CLOSE, SC_MINIMIZE}) {
            CKTKControl* pButton = pRibbon->GetControls()->FindControl(nId);
            ASSERT_NE(pButton, nullptr) << nId;
            const CRect rc = pButton->GetRect();
            int nGlyph = 0;
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x)
                    nGlyph += canvas.At(x, y) != caption.At(x, y);
            EXPECT_GT(nGlyph, 0) << Name(painter) << " " << nId;
        }
    }
}

// Beside the ribbon's caption row the frame draws both borders on the
// window itself, also after the frame was made narrower: nothing of what
// was there before (the system's own caption) stays. At the caption's
// bottom row each system-colour border column goes on as below it, without
// a notch.
TEST_F(RibbonPaintFrameRowTest, FrameBordersRunBesideTheCaptionRow)
{
    EnableFrame();
    CKTKCommandBarsFrameHook* pHook = frame.m_pCommandBars->GetFrameHook();
    for (Painter painter : {Painter::Image, Painter::System}) {
        for (int nNarrower : {0, 120}) {
            Use(painter);
            CRect rcFrame;
            frame.GetWindowRect(&rcFrame);
            frame.SetWindowPos(nullptr, 0, 0, rcFrame.Width() - nNarrower, rcFrame.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            frame.GetWindowRect(&rcFrame);
            const int nCaption = pHook->GetCaptionHeight();
            const int nBorder = pHook->GetFrameBorder();
            std::vector<int> columns;
            for (int x = 0; x < nBorder; ++x) {
                columns.push_back(x);
                columns.push_back(rcFrame.Width() - 1 - x);
            }
            HDC hDC = ::GetWindowDC(frame.GetSafeHwnd());
            for (int x : columns)
                for (int y : {nCaption / 2, nCaption - 1})
                    ::SetPixel(hDC, x, y, kBackground);
            pHook->RedrawFrame();
            for (int x : columns) {
                const std::string strAt = std::string(Name(painter)) + " " + std::to_string(nNarrower) + " x " +
                                          std::to_string(x);
                EXPECT_NE(::GetPixel(hDC, x, nCaption / 2), kBackground) << strAt;
                if (painter == Painter::System) {
                    EXPECT_EQ(::GetPixel(hDC, x, nCaption - 1), ::GetPixel(hDC, x, nCaption)) << strAt;
                }
            }
            ::ReleaseDC(frame.GetSafeHwnd(), hDC);
        }
    }
}

// The image set's key colour never shows: neither on the ribbon (caption
// row, quick-access area and buttons, tabs, a context tab, group row and
// groups) nor on the frame the command bars draw around it.
TEST_F(RibbonPaintFrameRowTest, ImagePainterLeavesNoKeyColour)
{
    constexpr COLORREF kKey = RGB(255, 0, 255);
    EnableFrame();
    AddQuickAccess();
    SetSystemButton(ktkButtonAutomatic);
    CKTKRibbonTab* pContext = pRibbon->GetTab(1);
    pContext->SetContextCaption(L"Tools");
    pContext->SetContextColor(1);
    for (BOOL bActive : {TRUE, FALSE}) {
        Use(Painter::Image);
        frame.SendMessage(WM_NCACTIVATE, bActive, 0);
        const CRect rcClient = Client();
        Canvas ribbon(rcClient.Width(), rcClient.Height(), kBackground);
        pRibbon->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(ribbon.Handle()), PRF_CLIENT);
        EXPECT_EQ(CountColor(ribbon, rcClient, kKey), 0) << "ribbon, active " << bActive;

        CRect rcFrame;
        frame.GetWindowRect(&rcFrame);
        rcFrame.OffsetRect(-rcFrame.TopLeft());
        Canvas window(rcFrame.Width(), rcFrame.Height(), kBackground);
        frame.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(window.Handle()), PRF_NONCLIENT);
        EXPECT_GT(CountChanged(window, rcFrame), 0);
        EXPECT_EQ(CountColor(window, rcFrame, kKey), 0) << "frame, active " << bActive;
    }
}

} // namespace

} // namespace ribbon_paint_frame_test
