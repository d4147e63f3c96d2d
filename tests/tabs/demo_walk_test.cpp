// The tab demo walked with real input, as a person would: the ribbon at
// each width where its Home groups collapse, each collapsed group opened
// by a click and by its key tip; the minimized ribbon's tabs opened by a
// click and by Alt; the tips of each kind of command under the pointer;
// the key tips' letters against their faces in each look; each dialog
// launcher's mark in each look; the workspace's close button and its MDI
// keys; the context menu asked for by the keyboard in the ribbon's
// keyboard mode. With the
// ribbon's commands bound to actions and without, in each ribbon look the
// demo offers. A walk fails on a demo
// that ends, hangs, or opens no popup where one is due.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "running_demo.h"

namespace demo_walk_test {

namespace {

using demo_test::RunningDemo;
using demo_test::ShownWindow;

constexpr wchar_t kTipClass[] = L"KTKKeyboardTip";
constexpr wchar_t kPopupClass[] = L"KTKPopupBar";
// Escapes that take any open popup and the tips away.
constexpr int kEscapes = 4;

// The shown key tip of the text, or none.
const ShownWindow* FindTip(const std::vector<ShownWindow>& tips, const std::wstring& text)
{
    for (const ShownWindow& tip : tips)
        if (tip.text == text)
            return &tip;
    return nullptr;
}

// A collapsed group's button has the tip "Z" and a letter.
std::vector<ShownWindow> CollapsedGroupTips(const RunningDemo& demo)
{
    std::vector<ShownWindow> tips;
    for (const ShownWindow& tip : demo.Windows(kTipClass))
        if (tip.text.size() == 2 && tip.text[0] == L'Z')
            tips.push_back(tip);
    return tips;
}

// The tip hangs at the bottom of the group's button, which fills the group.
POINT ButtonAbove(const RECT& rcTip)
{
    return {(rcTip.left + rcTip.right) / 2, rcTip.top - 20};
}

// A tab's tip hangs just under the tab's text.
POINT TabAbove(const RECT& rcTip)
{
    return {(rcTip.left + rcTip.right) / 2, rcTip.top - 4};
}

bool PopupShown(const RunningDemo& demo)
{
    return !demo.Windows(kPopupClass).empty();
}

// Escapes out of any popup, tips and the ribbon's own keyboard mode (which
// shows nothing of itself), until no popup and no tip is left.
bool EscapeAll(const RunningDemo& demo)
{
    for (int i = 0; i < kEscapes; ++i)
        if (!demo.Key(VK_ESCAPE))
            return false;
    return demo.WaitFor([&] { return demo.Windows(kPopupClass).empty() && demo.Windows(kTipClass).empty(); });
}

// Alt, then each tip's letters once that tip shows.
bool TypeTips(const RunningDemo& demo, const std::vector<std::wstring>& tips)
{
    if (!demo.Key(VK_MENU))
        return false;
    for (const std::wstring& tip : tips) {
        if (!demo.WaitFor([&] { return FindTip(demo.Windows(kTipClass), tip) != nullptr; }))
            return false;
        for (wchar_t ch : tip)
            if (!demo.Key(static_cast<WORD>(ch)))
                return false;
    }
    return true;
}

std::wstring ActionsOption(bool bActions)
{
    return bActions ? L"" : L" --ribbon-actions=off";
}

// The ribbon looks the demo offers.
enum class Look { system, image };

std::wstring LookOption(Look look)
{
    return look == Look::image ? L" --ribbon-look=image" : L" --ribbon-look=system";
}

std::string LookName(Look look)
{
    return look == Look::image ? "ImageLook" : "SystemLook";
}

// At each width the Home tab has that many collapsed groups.
struct RibbonWidth {
    int nWidth;
    size_t nCollapsed;
};

class CollapsedGroupsWalk : public testing::TestWithParam<std::tuple<RibbonWidth, bool, Look>> {};

TEST_P(CollapsedGroupsWalk, EveryCollapsedGroupOpensByClickAndByKeyTip)
{
    const auto [width, bActions, look] = GetParam();
    RunningDemo demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(L"--ribbon --ribbon-width=" + std::to_wstring(width.nWidth) + ActionsOption(bActions) +
                               LookOption(look),
                           &problem))
        << problem;

    ASSERT_TRUE(TypeTips(demo, {L"H"})) << "no tip for the Home tab";
    ASSERT_TRUE(demo.WaitFor([&] { return CollapsedGroupTips(demo).size() == width.nCollapsed; }))
        << CollapsedGroupTips(demo).size() << " collapsed groups";
    const std::vector<ShownWindow> groups = CollapsedGroupTips(demo);
    ASSERT_TRUE(EscapeAll(demo));

    for (const ShownWindow& group : groups) {
        SCOPED_TRACE(std::string(group.text.begin(), group.text.end()));
        demo.Click(ButtonAbove(group.rc));
        EXPECT_TRUE(demo.WaitFor([&] { return PopupShown(demo); })) << "a click opens no popup";
        ASSERT_TRUE(demo.Alive(&problem)) << "after a click: " << problem;
        EXPECT_TRUE(EscapeAll(demo));

        ASSERT_TRUE(TypeTips(demo, {L"H", group.text})) << "the tips do not lead to the group";
        EXPECT_TRUE(demo.WaitFor([&] { return PopupShown(demo); })) << "the key tip opens no popup";
        ASSERT_TRUE(demo.Alive(&problem)) << "after the key tip: " << problem;
        EXPECT_EQ(demo.Windows(kPopupClass).size(), 1u);
        EXPECT_TRUE(EscapeAll(demo));
    }
    EXPECT_TRUE(demo.Close());
}

// Where the Home groups collapse one after another: Editing first, then
// Styles, Paragraph, Font, and last Clipboard.
const auto kCollapseWidths = testing::Values(RibbonWidth{360, 1}, RibbonWidth{340, 2}, RibbonWidth{320, 3},
                                             RibbonWidth{300, 4}, RibbonWidth{250, 5});

std::string CollapsedWalkName(const testing::TestParamInfo<std::tuple<RibbonWidth, bool, Look>>& info)
{
    return std::to_string(std::get<0>(info.param).nWidth) + "px" +
           (std::get<1>(info.param) ? "WithActions" : "WithoutActions") + LookName(std::get<2>(info.param));
}

// The system look with actions and without; the image look with actions
// (binding the commands to actions does not depend on the look).
INSTANTIATE_TEST_SUITE_P(Widths, CollapsedGroupsWalk,
                         testing::Combine(kCollapseWidths, testing::Bool(), testing::Values(Look::system)),
                         CollapsedWalkName);
INSTANTIATE_TEST_SUITE_P(ImageLookWidths, CollapsedGroupsWalk,
                         testing::Combine(kCollapseWidths, testing::Values(true), testing::Values(Look::image)),
                         CollapsedWalkName);

constexpr wchar_t kBarClass[] = L"MyToolBar";

// The height of the ribbon, the frame's one bar; 0 when none shows.
LONG RibbonHeight(const RunningDemo& demo)
{
    HWND hBar = nullptr;
    ::EnumChildWindows(
        demo.Main(),
        [](HWND hWnd, LPARAM lParam) {
            wchar_t szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            if (std::wcscmp(szClass, kBarClass) != 0 || !::IsWindowVisible(hWnd))
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&hBar));
    RECT rc{};
    if (hBar)
        ::GetWindowRect(hBar, &rc);
    return rc.bottom - rc.top;
}

class MinimizedRibbonWalk : public testing::TestWithParam<std::tuple<bool, Look>> {};

TEST_P(MinimizedRibbonWalk, EveryTabOpensItsPopupByClickAndByAlt)
{
    const auto [bActions, look] = GetParam();
    const std::wstring tabs = L"HIVD";
    RunningDemo demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(L"--ribbon" + ActionsOption(bActions) + LookOption(look), &problem)) << problem;

    ASSERT_TRUE(demo.Key(VK_MENU));
    ASSERT_TRUE(demo.WaitFor([&] {
        const std::vector<ShownWindow> tips = demo.Windows(kTipClass);
        for (wchar_t tab : tabs)
            if (!FindTip(tips, std::wstring(1, tab)))
                return false;
        return true;
    })) << "Alt shows no tips for the tabs";
    std::vector<POINT> points;
    const std::vector<ShownWindow> tips = demo.Windows(kTipClass);
    for (wchar_t tab : tabs)
        points.push_back(TabAbove(FindTip(tips, std::wstring(1, tab))->rc));
    ASSERT_TRUE(EscapeAll(demo));

    // A double click on the selected tab minimizes the ribbon to its tab
    // row.
    const LONG nFullHeight = RibbonHeight(demo);
    ASSERT_GT(nFullHeight, 0) << "no ribbon shows";
    ASSERT_TRUE(demo.DoubleClick(points[0])) << "the demo does not hold still for the double click";
    ASSERT_TRUE(demo.WaitFor([&] { return RibbonHeight(demo) < nFullHeight; }))
        << "the double click does not minimize the ribbon: it stays " << RibbonHeight(demo) << " pixels high";
    ASSERT_TRUE(demo.Alive(&problem)) << problem;
    ASSERT_TRUE(EscapeAll(demo));

    for (size_t i = 0; i < tabs.size(); ++i) {
        SCOPED_TRACE(std::string(1, static_cast<char>(tabs[i])));
        demo.Click(points[i]);
        EXPECT_TRUE(demo.WaitFor([&] { return PopupShown(demo); })) << "a click opens no popup";
        ASSERT_TRUE(demo.Alive(&problem)) << "after a click: " << problem;
        EXPECT_TRUE(EscapeAll(demo));

        ASSERT_TRUE(TypeTips(demo, {std::wstring(1, tabs[i])})) << "Alt shows no tip for the tab";
        EXPECT_TRUE(demo.WaitFor([&] { return PopupShown(demo); })) << "Alt and the tab's letter open no popup";
        ASSERT_TRUE(demo.Alive(&problem)) << "after Alt: " << problem;
        EXPECT_EQ(demo.Windows(kPopupClass).size(), 1u);
        EXPECT_TRUE(EscapeAll(demo));
    }
    EXPECT_TRUE(demo.Close());
}

INSTANTIATE_TEST_SUITE_P(Actions, MinimizedRibbonWalk,
                         testing::Combine(testing::Bool(), testing::Values(Look::system, Look::image)),
                         [](const testing::TestParamInfo<std::tuple<bool, Look>>& info) {
                             return std::string(std::get<0>(info.param) ? "WithActions" : "WithoutActions") +
                                    LookName(std::get<1>(info.param));
                         });

constexpr wchar_t kToolTipClass[] = L"tooltips_class32";
constexpr DWORD kTextTimeoutMs = 2000;

// A tip window's text: the tip answers WM_GETTEXT with the text it shows
// (read across processes by the message, not by the window's own title).
std::wstring ShownText(HWND hWnd)
{
    wchar_t szText[256] = {};
    DWORD_PTR nLength = 0;
    if (!::SendMessageTimeoutW(hWnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(szText), SMTO_ABORTIFHUNG,
                               kTextTimeoutMs, &nLength))
        return std::wstring();
    return std::wstring(szText, nLength);
}

// The texts of the shown tool tips.
std::vector<std::wstring> ShownToolTips(const RunningDemo& demo)
{
    std::vector<std::wstring> texts;
    for (const ShownWindow& tip : demo.Windows(kToolTipClass))
        texts.push_back(ShownText(tip.hWnd));
    return texts;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Where a control lies from its key tip: quick-access commands have the tip
// centred on their lower half, small buttons of a row its left edge on their
// middle, option buttons (dialog launchers) it centred just under them, and
// a collapsed group's button at its bottom.
enum class TipPlace { quickAccess, smallButton, optionButton, collapsedGroup };

POINT ControlOfTip(const RECT& rcTip, TipPlace place)
{
    const LONG nCentreX = (rcTip.left + rcTip.right) / 2;
    switch (place) {
    case TipPlace::quickAccess:
        return {nCentreX, rcTip.top - 2};
    case TipPlace::smallButton:
        return {rcTip.left - 3, (rcTip.top + rcTip.bottom) / 2};
    case TipPlace::optionButton:
        return {nCentreX, rcTip.top - 6};
    case TipPlace::collapsedGroup:
        break;
    }
    return ButtonAbove(rcTip);
}

// A control the pointer rests on, found through its key tip (shown by Alt
// or, for the groups' controls, by Alt and the Home tab's letter), and the
// tip it shows.
struct CommandTip {
    const char* pszKind;
    bool bGroups;
    const wchar_t* pszKeyTip;
    TipPlace place;
    const wchar_t* pszToolTip;
};

// At 360 pixels the Font group's buttons are icons only and the Editing
// group is collapsed.
constexpr int kTipsWidth = 360;
const CommandTip kCommandTips[] = {
    {"icon-only quick-access command", false, L"1", TipPlace::quickAccess, L"Save (Ctrl+S)"},
    {"icon-only button", true, L"I", TipPlace::smallButton, L"Italic (Ctrl+I)"},
    {"dialog launcher", true, L"FO", TipPlace::optionButton, L"Font settings"},
    {"collapsed group", true, L"ZE", TipPlace::collapsedGroup, L"Editing"},
};

// The key tips of a level once the rows' tips and the one also asked for
// are all there (they show one by one) and the mark of the level before is
// gone (the Insert tab's "I" is among those tips).
bool TipsOfLevel(const RunningDemo& demo, bool bGroups, const wchar_t* pszAlso, const wchar_t* pszGone,
                 std::vector<ShownWindow>* pTips)
{
    return demo.WaitFor([&] {
        *pTips = demo.Windows(kTipClass);
        if (!FindTip(*pTips, pszAlso) || (pszGone && FindTip(*pTips, pszGone)))
            return false;
        for (const CommandTip& tip : kCommandTips)
            if (tip.bGroups == bGroups && !FindTip(*pTips, tip.pszKeyTip))
                return false;
        return true;
    });
}

class CommandTipsWalk : public testing::TestWithParam<std::tuple<bool, Look>> {};

TEST_P(CommandTipsWalk, EveryKindOfCommandShowsItsTipUnderThePointer)
{
    const auto [bActions, look] = GetParam();
    RunningDemo demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(L"--ribbon --ribbon-width=" + std::to_wstring(kTipsWidth) + ActionsOption(bActions) +
                               LookOption(look),
                           &problem))
        << problem;

    // Where the controls are, from the key tips of both levels: the tab
    // row's (Alt; "D" is the last tab's), then the Home groups' (H; "P" is
    // Paste's).
    std::vector<ShownWindow> tabTips;
    std::vector<ShownWindow> groupTips;
    ASSERT_TRUE(demo.Key(VK_MENU));
    ASSERT_TRUE(TipsOfLevel(demo, false, L"D", nullptr, &tabTips)) << "Alt shows not every key tip";
    ASSERT_TRUE(demo.Key(L'H'));
    ASSERT_TRUE(TipsOfLevel(demo, true, L"P", L"H", &groupTips)) << "H shows not every key tip of the groups";
    ASSERT_TRUE(EscapeAll(demo));
    // A click in the document ends the keyboard's hold on the ribbon, which
    // keeps the pointer's tips away.
    RECT rcFrame;
    ::GetWindowRect(demo.Main(), &rcFrame);
    demo.Click({(rcFrame.left + rcFrame.right) / 2, rcFrame.bottom - 40});
    // Between two controls the pointer rests on the tab row right of the
    // last tab, where the ribbon sees it leave a control and takes its tip
    // away (a tip left showing would lie over the next control and take its
    // pointer).
    const POINT ptAway{rcFrame.right - 20, TabAbove(FindTip(tabTips, L"D")->rc).y};

    for (const CommandTip& tip : kCommandTips) {
        SCOPED_TRACE(tip.pszKind);
        const ShownWindow* pKeyTip = FindTip(tip.bGroups ? groupTips : tabTips, tip.pszKeyTip);
        ASSERT_NE(pKeyTip, nullptr) << "no key tip " << Narrow(tip.pszKeyTip);
        demo.MoveTo(ptAway);
        ASSERT_TRUE(demo.WaitFor([&] { return ShownToolTips(demo).empty(); })) << "the last tip stays";
        demo.MoveTo(ControlOfTip(pKeyTip->rc, tip.place));
        const auto shows = [&] {
            const std::vector<std::wstring> texts = ShownToolTips(demo);
            return std::find(texts.begin(), texts.end(), tip.pszToolTip) != texts.end();
        };
        EXPECT_TRUE(demo.WaitFor(shows)) << "no tip \"" << Narrow(tip.pszToolTip) << "\", tips shown: "
                                         << testing::PrintToString(ShownToolTips(demo));
        ASSERT_TRUE(demo.Alive(&problem)) << problem;
    }
    EXPECT_TRUE(demo.Close());
}

INSTANTIATE_TEST_SUITE_P(ActionsAndLooks, CommandTipsWalk,
                         testing::Combine(testing::Bool(), testing::Values(Look::system, Look::image)),
                         [](const testing::TestParamInfo<std::tuple<bool, Look>>& info) {
                             return std::string(std::get<0>(info.param) ? "WithActions" : "WithoutActions") +
                                    LookName(std::get<1>(info.param));
                         });

// The workspace's documents: the MDI children of its client window, and
// the active one.
std::vector<HWND> Documents(HWND hClient)
{
    std::vector<HWND> documents;
    for (HWND hWnd = ::GetWindow(hClient, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        documents.push_back(hWnd);
    return documents;
}

HWND ActiveDocument(HWND hClient)
{
    return reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0));
}

// The screen's pixels of a rectangle, 0x00RRGGBB by rows from the top.
class ScreenPixels {
public:
    explicit ScreenPixels(const RECT& rc)
        : m_nWidth(rc.right - rc.left)
        , m_nHeight(rc.bottom - rc.top)
        , m_pixels(static_cast<size_t>(m_nWidth) * m_nHeight)
    {
        HDC hScreen = ::GetDC(nullptr);
        HDC hMemory = ::CreateCompatibleDC(hScreen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = m_nWidth;
        info.bmiHeader.biHeight = -m_nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
        ::BitBlt(hMemory, 0, 0, m_nWidth, m_nHeight, hScreen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        std::memcpy(m_pixels.data(), pBits, m_pixels.size() * sizeof(DWORD));
        ::SelectObject(hMemory, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMemory);
        ::ReleaseDC(nullptr, hScreen);
    }

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    DWORD At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_nWidth + x] & 0xFFFFFF; }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<DWORD> m_pixels;
};

// The close button's cross: two strokes two pixels thick from corner to
// corner of a 7-pixel square, in one colour, around an empty middle top.
bool IsCross(const ScreenPixels& pixels, int cx, int cy)
{
    const DWORD clr = pixels.At(cx - 4, cy - 3);
    for (int k = 0; k < 7; ++k) {
        if (pixels.At(cx - 4 + k, cy - 3 + k) != clr || pixels.At(cx - 3 + k, cy - 3 + k) != clr ||
            pixels.At(cx - 4 + k, cy + 3 - k) != clr || pixels.At(cx - 3 + k, cy + 3 - k) != clr)
            return false;
    }
    return pixels.At(cx, cy - 3) != clr;
}

// The centre of the first close button along the tab rows at the top of
// the client window, in screen points; false when there is no cross.
bool FindCloseButton(HWND hClient, POINT* pt)
{
    constexpr int kTabRow = 30;
    RECT rc;
    ::GetWindowRect(hClient, &rc);
    rc.bottom = rc.top + kTabRow;
    const ScreenPixels pixels(rc);
    for (int y = 4; y + 4 < pixels.Height(); ++y)
        for (int x = 5; x + 5 < pixels.Width(); ++x)
            if (IsCross(pixels, x, y)) {
                *pt = {rc.left + x, rc.top + y};
                return true;
            }
    return false;
}

// The relative luminance of a screen colour, 0 (black) to 1 (white).
double Luminance(DWORD clr)
{
    const auto linear = [](DWORD c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(clr >> 16 & 0xFF) + 0.7152 * linear(clr >> 8 & 0xFF) + 0.0722 * linear(clr & 0xFF);
}

// How far a key tip's letters stand out from its face: the contrast ratio
// (1 to 21) between the face (the commonest colour inside the tip's
// border) and the pixel furthest from it in luminance.
double TextContrast(const RECT& rcTip)
{
    const ScreenPixels pixels(rcTip);
    std::map<DWORD, int> counts;
    for (int y = 1; y + 1 < pixels.Height(); ++y)
        for (int x = 1; x + 1 < pixels.Width(); ++x)
            ++counts[pixels.At(x, y)];
    if (counts.empty())
        return 1;
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    const double face = Luminance(commonest->first);
    double text = face;
    for (const auto& [clr, count] : counts)
        if (std::abs(Luminance(clr) - face) > std::abs(text - face))
            text = Luminance(clr);
    return (std::max(face, text) + 0.05) / (std::min(face, text) + 0.05);
}

// Letters a reader tells from their face, as accessibility guides ask of
// the parts of controls (the thin strokes of a small "1" are smoothed to
// grey, so the ratio for body text would judge the font, not the colours).
constexpr double kReadableContrast = 3.0;

class KeyTipsLookWalk : public testing::TestWithParam<Look> {};

TEST_P(KeyTipsLookWalk, EveryKeyTipsLettersStandOutFromItsFace)
{
    RunningDemo demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(L"--ribbon" + LookOption(GetParam()), &problem)) << problem;
    // The tabs' and quick-access commands' tips, then the Home groups'.
    for (const wchar_t* pszLevel : {L"H", L"P"}) {
        SCOPED_TRACE(Narrow(pszLevel));
        ASSERT_TRUE(demo.Key(*pszLevel == L'H' ? VK_MENU : L'H'));
        ASSERT_TRUE(demo.WaitFor([&] { return FindTip(demo.Windows(kTipClass), pszLevel) != nullptr; }))
            << "no key tip " << Narrow(pszLevel);
        // The tips paint after they show.
        std::string unreadable;
        const auto readable = [&] {
            unreadable.clear();
            for (const ShownWindow& tip : demo.Windows(kTipClass))
                if (const double contrast = TextContrast(tip.rc); contrast < kReadableContrast)
                    unreadable += " " + Narrow(tip.text) + " (" + std::to_string(contrast) + ")";
            return unreadable.empty();
        };
        EXPECT_TRUE(demo.WaitFor(readable)) << "key tips hard to read:" << unreadable;
    }
    ASSERT_TRUE(EscapeAll(demo));
    EXPECT_TRUE(demo.Close());
}

INSTANTIATE_TEST_SUITE_P(Looks, KeyTipsLookWalk, testing::Values(Look::system, Look::image),
                         [](const testing::TestParamInfo<Look>& info) { return LookName(info.param); });

// Each dialog launcher of the demo's ribbon: the key tip of its tab and
// its own.
struct Launcher {
    const wchar_t* pszTab;
    const wchar_t* pszTip;
};

const Launcher kLaunchers[] = {{L"H", L"CL"}, {L"H", L"FO"}, {L"H", L"ST"}, {L"V", L"ZM"}};

// A launcher's mark lies just above its key tip, which hangs centred under
// it: the middle of the launcher, with the outer pixel TextContrast skips.
RECT LauncherMiddle(const RECT& rcTip)
{
    const LONG nCentreX = (rcTip.left + rcTip.right) / 2;
    return {nCentreX - 6, rcTip.top - 16, nCentreX + 7, rcTip.top - 4};
}

class LaunchersWalk : public testing::TestWithParam<Look> {};

// A launcher without its picture leaves the caption strip bare there,
// while it still answers the pointer and its key tip.
TEST_P(LaunchersWalk, EveryDialogLauncherDrawsItsMark)
{
    RunningDemo demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(L"--ribbon" + LookOption(GetParam()), &problem)) << problem;
    RECT rcFrame;
    ::GetWindowRect(demo.Main(), &rcFrame);
    for (const Launcher& launcher : kLaunchers) {
        SCOPED_TRACE(Narrow(launcher.pszTip));
        // The tab's letter also selects the tab, which stays selected.
        ASSERT_TRUE(TypeTips(demo, {launcher.pszTab})) << "no key tip for the tab";
        ASSERT_TRUE(demo.WaitFor([&] { return FindTip(demo.Windows(kTipClass), launcher.pszTip) != nullptr; }))
            << "no key tip for the launcher";
        const RECT rcTip = FindTip(demo.Windows(kTipClass), launcher.pszTip)->rc;
        ASSERT_TRUE(EscapeAll(demo));
        // The pointer away from the ribbon: the launcher in its normal state.
        demo.MoveTo({(rcFrame.left + rcFrame.right) / 2, rcFrame.bottom - 40});
        double contrast = 1;
        EXPECT_TRUE(demo.WaitFor([&] {
            contrast = TextContrast(LauncherMiddle(rcTip));
            return contrast >= kReadableContrast;
        })) << "the launcher shows no mark (contrast " << contrast << ")";
        ASSERT_TRUE(demo.Alive(&problem)) << problem;
    }
    EXPECT_TRUE(demo.Close());
}

INSTANTIATE_TEST_SUITE_P(Looks, LaunchersWalk, testing::Values(Look::system, Look::image),
                         [](const testing::TestParamInfo<Look>& info) { return LookName(info.param); });

// The keys that ask for a context menu: the menu key, and Shift+F10,
// whose F10 alone leaves the ribbon's keyboard mode.
struct ContextMenuKey {
    const char* pszName;
    WORD wKey;
    WORD wHeld;
};

const ContextMenuKey kContextMenuKeys[] = {{"menu key", VK_APPS, 0}, {"Shift+F10", VK_F10, VK_SHIFT}};

class ContextMenuKeysWalk : public testing::TestWithParam<Look> {};

// F10 enters the ribbon's keyboard mode, H the Home tab, and the arrows
// move along the tabs to View: there each key opens the tab row's context
// menu, which stays open once the keys are up.
TEST_P(ContextMenuKeysWalk, EachKeyOpensTheContextMenuInTheKeyboardMode)
{
    RunningDemo demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(L"--ribbon" + LookOption(GetParam()), &problem)) << problem;
    for (const ContextMenuKey& key : kContextMenuKeys) {
        SCOPED_TRACE(key.pszName);
        ASSERT_TRUE(demo.Key(VK_F10));
        ASSERT_TRUE(demo.WaitFor([&] { return FindTip(demo.Windows(kTipClass), L"H") != nullptr; }))
            << "F10 shows no tip for the Home tab";
        ASSERT_TRUE(demo.Key(L'H'));
        ASSERT_TRUE(demo.WaitFor([&] { return FindTip(demo.Windows(kTipClass), L"P") != nullptr; }))
            << "H shows no tips of the Home groups";
        ASSERT_TRUE(demo.Key(VK_RIGHT));
        ASSERT_TRUE(demo.Key(VK_RIGHT));
        ASSERT_TRUE(demo.Key(key.wKey, key.wHeld));
        EXPECT_TRUE(demo.WaitFor([&] { return PopupShown(demo); })) << "no context menu opens";
        demo.Settle();
        EXPECT_EQ(demo.Windows(kPopupClass).size(), 1u) << "the context menu is gone once the keys are up";
        ASSERT_TRUE(demo.Alive(&problem)) << problem;
        ASSERT_TRUE(EscapeAll(demo));
    }
    EXPECT_TRUE(demo.Close());
}

INSTANTIATE_TEST_SUITE_P(Looks, ContextMenuKeysWalk, testing::Values(Look::system, Look::image),
                         [](const testing::TestParamInfo<Look>& info) { return LookName(info.param); });

TEST(WorkspaceWalk, TheCloseButtonAndTheMdiKeysCloseAndSwitchDocuments)
{
    RunningDemo demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(L"--workspace", &problem)) << problem;
    const HWND hClient = ::FindWindowExW(demo.Main(), nullptr, L"MDIClient", nullptr);
    ASSERT_NE(hClient, nullptr);
    // The demo opens its documents after its frame shows.
    constexpr size_t nDocuments = 8;
    ASSERT_TRUE(demo.WaitFor([&] { return Documents(hClient).size() == nDocuments; }))
        << Documents(hClient).size() << " documents";

    // The tab row lays out again as each document opens: the cross is
    // clicked once two looks, the demo settled between them, find it at
    // one place.
    POINT ptClose{-1, -1};
    ASSERT_TRUE(demo.WaitFor([&] {
        demo.Settle();
        POINT pt{};
        if (!FindCloseButton(hClient, &pt))
            return false;
        const bool bSteady = pt.x == ptClose.x && pt.y == ptClose.y;
        ptClose = pt;
        return bSteady;
    })) << "no close button shows";
    demo.Click(ptClose);
    EXPECT_TRUE(demo.WaitFor([&] { return Documents(hClient).size() == nDocuments - 1; }))
        << "the close button closes no document";
    ASSERT_TRUE(demo.Alive(&problem)) << problem;

    for (const bool bTab : {false, true}) {
        SCOPED_TRACE(bTab ? "Ctrl+Tab" : "Ctrl+F6");
        const HWND hActive = ActiveDocument(hClient);
        ASSERT_TRUE(demo.Key(bTab ? VK_TAB : VK_F6, VK_CONTROL));
        EXPECT_TRUE(demo.WaitFor([&] { return ActiveDocument(hClient) != hActive; })) << "no other document";
        ASSERT_TRUE(demo.Alive(&problem)) << problem;
    }

    const HWND hActive = ActiveDocument(hClient);
    ASSERT_TRUE(demo.Key(VK_F4, VK_CONTROL));
    EXPECT_TRUE(demo.WaitFor([&] { return !::IsWindow(hActive); })) << "Ctrl+F4 closes no document";
    // The client's children as the close leaves them, once it has.
    EXPECT_TRUE(demo.WaitFor([&] { return Documents(hClient).size() == nDocuments - 2; })) << [&] {
        std::string shown;
        for (HWND hWnd : Documents(hClient)) {
            wchar_t szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            shown += " " + Narrow(szClass) + (::IsWindowVisible(hWnd) ? "" : " (hidden)");
        }
        return std::to_string(Documents(hClient).size()) + " children:" + shown;
    }();
    ASSERT_TRUE(demo.Alive(&problem)) << problem;
    EXPECT_TRUE(demo.Close());
}

} // namespace

} // namespace demo_walk_test
