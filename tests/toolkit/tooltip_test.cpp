// Tooltip contexts and their tip windows on the test display: the tip
// window each style makes, the balloon check, the filter's treatment of held
// buttons, keys and tip texts, the reshow and initial delays (with an
// injected clock), placement at the bottom of the work area, callback texts,
// tool records of each size, the icon a tip holds, tools deleted while their
// tip is measured or shown, clicked tools and the Luna colours of each visual
// style.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "alpha_images.h"
#include "canvas.h"
#include "framework/CommonCtrls.h"
#include "framework/Wnd.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/MonitorHelper.h"
#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/ToolTipContextToolTip.h"
#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/foundation/ToolTipHtml.h"
#include "toolkit/foundation/ToolTipStyles.h"

namespace tooltip_test {

namespace {

struct HostTool {
    CRect rect;
    INT_PTR id;
    const wchar_t* text; // null: asked with TTN_GETDISPINFO
    const wchar_t* title = L"";
    const wchar_t* description = L"";
    CRect reference{0, 0, 0, 0}; // named in a long record
};

// A popup whose client area holds tools, described by its tool hit test the
// way the toolkit's windows describe theirs.
class ToolHost : public CWnd {
public:
    std::vector<HostTool> tools;
    int textRequests = 0;
    LPARAM textRequestLParam = 0; // of the last text request
    std::function<void()> onTipShow; // run when told of a tip's show
    CKTKImageManager* imageManager = nullptr; // named in a long record

    bool Open(const CRect& rcScreen)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        // Windows of other programs on the display must not cover the tools.
        if (!CreateEx(WS_EX_TOPMOST, lpszClass, L"Tool host", WS_POPUP | WS_VISIBLE, rcScreen, nullptr, 0))
            return false;
        Activate();
        ui_test::PumpPending();
        return true;
    }

    // Other programs on the display may take the activation at any time.
    bool Activate()
    {
        return ui_test::PumpUntil(
            [this] {
                if (::GetForegroundWindow() != m_hWnd)
                    ::SetForegroundWindow(m_hWnd);
                return ::GetForegroundWindow() == m_hWnd;
            },
            2000);
    }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pToolInfo) const override
    {
        for (const HostTool& tool : tools) {
            if (!tool.rect.PtInRect(point))
                continue;
            if (tool.text) {
                KTKFillToolInfoEx(pToolInfo, m_hWnd, tool.rect, tool.id, tool.text, tool.title, tool.description,
                                  imageManager);
                if (KTK_TOOLINFO_EXTRA* pExtra = KTKGetToolInfoExtra(pToolInfo))
                    pExtra->rcReference = tool.reference;
            } else {
                pToolInfo->hwnd = m_hWnd;
                pToolInfo->uId = static_cast<UINT_PTR>(tool.id);
                pToolInfo->rect = tool.rect;
                pToolInfo->lpszText = LPSTR_TEXTCALLBACK;
            }
            // Other programs on the display may take the activation.
            pToolInfo->uFlags |= TTF_ALWAYSTIP;
            return tool.id;
        }
        return -1;
    }

    CPoint ScreenPoint(CPoint client) const
    {
        ::ClientToScreen(m_hWnd, &client);
        return client;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_SHOW && onTipShow) {
            onTipShow();
            return 0;
        }
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_GETDISPINFO) {
            ++textRequests;
            auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(lParam);
            textRequestLParam = pInfo->lParam;
            pInfo->lpszText = const_cast<LPTSTR>(L"Asked text");
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Where the test says the cursor is and what time it is: the display's
// pointer is shared with other programs and moves late.
struct Scene {
    CPoint cursor{0, 0};
    const DWORD* now = nullptr;
};

// The toolkit's tip window in a scene.
class ScriptedTip : public CKTKToolTipContextToolTip {
public:
    ScriptedTip(CKTKToolTipContext* pContext, const Scene& scene)
        : CKTKToolTipContextToolTip(pContext)
        , m_scene(scene)
    {
    }

    ~ScriptedTip() override { ++s_nDeleted; }

    using CKTKToolTipContextToolTip::OnHookedMouse;

    // Runs before each measurement, as the messages that run while the HTML
    // tip waits for its page do.
    std::function<void()> whileMeasuring;
    // Tips of this kind deleted so far.
    static inline int s_nDeleted = 0;

    CSize CalcTipSize(TOOLITEM* pTool) override
    {
        if (whileMeasuring)
            whileMeasuring();
        return CKTKToolTipContextToolTip::CalcTipSize(pTool);
    }

protected:
    DWORD GetTickCount() const override { return m_scene.now ? *m_scene.now : ::GetTickCount(); }
    CPoint GetCursorPos() const override { return m_scene.cursor; }

private:
    const Scene& m_scene;
};

class TestContext : public CKTKToolTipContext {
public:
    explicit TestContext(const Scene& scene) : m_scene(scene) {}

    void SetComCtlVersion(DWORD dwVersion) { m_dwComCtlVersion = dwVersion; }

    CWnd* CreateToolTip(CWnd* pOwner) override
    {
        if (GetStyle() == ktkToolTipOffice || GetStyle() == ktkToolTipResource)
            return new ScriptedTip(this, m_scene);
        return CKTKToolTipContext::CreateToolTip(pOwner);
    }

private:
    const Scene& m_scene;
};

const CRect kOpenTool(10, 10, 110, 40);
const CRect kCloseTool(150, 10, 250, 40);
const CPoint kOverOpen(60, 25);
const CPoint kOverClose(200, 25);
const CPoint kOverNothing(300, 150);

const CRect kHostRect(1100, 700, 1500, 900);



// One host window serves a whole suite: destroying a visible top-level
// window takes the test display about two seconds.
class ToolTipTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pSharedHost = new ToolHost;
        s_pSharedHost->Open(kHostRect);
    }

    static void TearDownTestSuite()
    {
        delete s_pSharedHost;
        s_pSharedHost = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(m_host.GetSafeHwnd(), nullptr);
        m_host.tools = {{kOpenTool, 1, L"Open"}, {kCloseTool, 2, L"Close"}};
        m_host.textRequests = 0;
        m_host.textRequestLParam = 0;
        m_host.onTipShow = nullptr;
        m_host.imageManager = nullptr;
        m_host.MoveWindow(kHostRect);
        m_host.Activate();
    }

    void TearDown() override { m_context.reset(); }

    // Moves the cursor there and hands the move to the context, as the host
    // window does with its mouse messages.
    void MoveOver(CPoint client)
    {
        m_scene.cursor = m_host.ScreenPoint(client);
        MSG msg{m_host.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), 0, m_scene.cursor};
        m_context->FilterToolTipMessage(&m_host, &msg);
    }

    CKTKToolTipContextToolTip* Tip() const
    {
        CWnd* pTip = m_context->GetToolTip();
        return pTip && pTip->IsKindOf(RUNTIME_CLASS(CKTKToolTipContextToolTip))
                   ? static_cast<CKTKToolTipContextToolTip*>(pTip)
                   : nullptr;
    }

    bool TipVisible() const
    {
        CWnd* pTip = m_context->GetToolTip();
        return pTip && pTip->GetSafeHwnd() && pTip->IsWindowVisible();
    }

    bool WaitForTip(DWORD timeoutMs = 3000)
    {
        return ui_test::PumpUntil([this] { return TipVisible(); }, timeoutMs);
    }

    static inline ToolHost* s_pSharedHost = nullptr;
    ToolHost& m_host = *s_pSharedHost;
    Scene m_scene;
    std::unique_ptr<TestContext> m_context = std::make_unique<TestContext>(m_scene);
};

struct StyleCase {
    int style;
    bool systemControl;
    bool toolkitTip;
    bool luna;
    bool richEdit;
};

class ToolTipStyleWindows : public ToolTipTest, public testing::WithParamInterface<StyleCase> {};

TEST_P(ToolTipStyleWindows, EachStyleMakesItsTipWindow)
{
    m_context->SetStyle(GetParam().style);
    MoveOver(kOverOpen);
    CWnd* pTip = m_context->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    ASSERT_NE(pTip->GetSafeHwnd(), nullptr);
    EXPECT_EQ(pTip->IsKindOf(RUNTIME_CLASS(CToolTipCtrl)) != FALSE, GetParam().systemControl);
    EXPECT_EQ(pTip->IsKindOf(RUNTIME_CLASS(CKTKToolTipContextToolTip)) != FALSE, GetParam().toolkitTip);
    EXPECT_EQ(dynamic_cast<CKTKToolTipContext::CLunaToolTip*>(pTip) != nullptr, GetParam().luna);
    EXPECT_EQ(dynamic_cast<CKTKToolTipContext::CRichEditToolTip*>(pTip) != nullptr, GetParam().richEdit);
    EXPECT_EQ(::GetWindow(pTip->GetSafeHwnd(), GW_OWNER), m_host.GetSafeHwnd());
}

// Without the markup engine linked in, the markup style shows the standard control.
INSTANTIATE_TEST_SUITE_P(Styles, ToolTipStyleWindows,
                         testing::Values(StyleCase{ktkToolTipStandard, true, false, false, false},
                                         StyleCase{ktkToolTipOffice, false, true, false, false},
                                         StyleCase{ktkToolTipRTF, false, true, false, true},
                                         StyleCase{ktkToolTipLuna, false, true, true, false},
                                         StyleCase{ktkToolTipResource, false, true, false, false},
                                         StyleCase{ktkToolTipMarkup, true, false, false, false},
                                         StyleCase{42, true, false, false, false}));

struct BalloonCase {
    DWORD comCtlVersion;
    int styleAfter;
    bool tipKept;
};

class ToolTipBalloon : public ToolTipTest, public testing::WithParamInterface<BalloonCase> {};

TEST_P(ToolTipBalloon, NeedsCommonControls580)
{
    m_context->SetComCtlVersion(GetParam().comCtlVersion);
    MoveOver(kOverOpen);
    CWnd* pTip = m_context->GetToolTip();
    ASSERT_NE(pTip, nullptr);

    m_context->SetStyle(ktkToolTipBalloon);
    EXPECT_EQ(m_context->GetStyle(), GetParam().styleAfter);
    EXPECT_EQ(m_context->GetToolTip() == pTip, GetParam().tipKept);
}

INSTANTIATE_TEST_SUITE_P(Versions, ToolTipBalloon,
                         testing::Values(BalloonCase{0x5004F, ktkToolTipStandard, true},
                                         BalloonCase{0x50050, ktkToolTipBalloon, false},
                                         BalloonCase{0x60000, ktkToolTipBalloon, false}));

TEST_F(ToolTipTest, NoTipWithAButtonHeldAndAKeyHidesIt)
{
    m_context->SetStyle(ktkToolTipOffice);
    m_context->SetDelayTime(TTDT_INITIAL, 0);

    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_LBUTTON] = 0x80;
    ::SetKeyboardState(keys);
    MoveOver(kOverOpen);
    keys[VK_LBUTTON] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(m_context->GetToolTip(), nullptr);

    MoveOver(kOverOpen);

    ASSERT_TRUE(WaitForTip());
    m_context->FilterToolTipMessage(&m_host, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(TipVisible());
}

struct TextCase {
    BOOL showTitles;
    BOOL noPrefix;
    const wchar_t* text;
    const wchar_t* title;
    const wchar_t* description;
    const wchar_t* shownText;
    const wchar_t* shownTitle;
};

class ToolTipTexts : public ToolTipTest, public testing::WithParamInterface<TextCase> {};

TEST_P(ToolTipTexts, AreTrimmedStrippedAndSplitIntoTitleAndDescription)
{
    const TextCase& c = GetParam();
    m_host.tools = {{kOpenTool, 1, c.text, c.title, c.description}};
    m_context->SetStyle(ktkToolTipOffice);
    m_context->SetDelayTime(TTDT_INITIAL, 0);
    m_context->ShowTitleAndDescription(c.showTitles);
    if (!c.noPrefix)
        m_context->ModifyToolTipStyle(TTS_NOPREFIX, 0);

    MoveOver(kOverOpen);
    ASSERT_TRUE(WaitForTip());
    EXPECT_STREQ(Tip()->GetShownTool().strText, c.shownText);
    EXPECT_STREQ(Tip()->GetTitle(), c.shownTitle);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToolTipTexts,
    testing::Values(TextCase{FALSE, TRUE, L"Save As...", L"", L"", L"Save As", L""},
                    TextCase{FALSE, TRUE, L"...", L"", L"", L"...", L""},
                    TextCase{FALSE, FALSE, L"&Open && Close", L"", L"", L"Open & Close", L""},
                    TextCase{FALSE, TRUE, L"&Open && Close", L"", L"", L"&Open && Close", L""},
                    TextCase{TRUE, TRUE, L"Open", L"Open", L"Open", L"Open", L""},
                    TextCase{TRUE, TRUE, L"Save", L"Save", L"Writes the file...", L"Writes the file", L"Save"}));

// The reference rectangle a long record names outlives the hit test that
// filled the record: the tip keeps its own copy with the tool.
TEST_F(ToolTipTest, TheShownToolKeepsTheReferenceRectangleOfItsRecord)
{
    const CRect rcRow(0, 0, 300, 60);
    m_host.tools = {{kOpenTool, 1, L"Open", L"Open", L"Opens a file", rcRow}};
    m_context->SetStyle(ktkToolTipOffice);
    m_context->SetDelayTime(TTDT_INITIAL, 0);
    m_context->ShowTitleAndDescription(TRUE);
    MoveOver(kOverOpen);
    ASSERT_TRUE(WaitForTip());
    EXPECT_EQ(Tip()->GetShownTool().rcReference, rcRow);
}

// The extra record of a long record lives only through one pass of the
// filter: the system's tip is not left its address.
TEST_F(ToolTipTest, TheSystemTipKeepsNoAddressOfTheExtraRecord)
{
    m_context->SetStyle(ktkToolTipStandard);
    m_context->SetComCtlVersion(0x60000);
    m_context->ShowTitleAndDescription(TRUE);
    MoveOver(kOverOpen);
    CWnd* pTip = m_context->GetToolTip();
    ASSERT_TRUE(pTip && pTip->GetSafeHwnd());
    TOOLINFO toolInfo{};
    toolInfo.cbSize = TTTOOLINFOW_V2_SIZE;
    toolInfo.hwnd = m_host.GetSafeHwnd();
    toolInfo.uId = 1;
    toolInfo.lParam = -1;
    ASSERT_TRUE(pTip->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&toolInfo)));
    EXPECT_EQ(toolInfo.lParam, 0);
}

// The system's tip drops each tool the cursor left, whatever size of record
// the filter asked the tools in.
TEST_F(ToolTipTest, TheSystemTipHoldsOnlyTheToolUnderTheCursor)
{
    m_context->SetStyle(ktkToolTipStandard);
    m_context->SetComCtlVersion(0x60000);
    for (BOOL bTitles : {FALSE, TRUE}) {
        SCOPED_TRACE(bTitles ? "long record" : "short record");
        m_context->ShowTitleAndDescription(bTitles);
        MoveOver(kOverOpen);
        MoveOver(kOverClose);
        CWnd* pTip = m_context->GetToolTip();
        ASSERT_TRUE(pTip && pTip->GetSafeHwnd());
        EXPECT_EQ(pTip->SendMessage(TTM_GETTOOLCOUNT), 1);
        MoveOver(kOverNothing);
        EXPECT_EQ(pTip->SendMessage(TTM_GETTOOLCOUNT), 0);
    }
}

// Turned off, images leave no icon of an earlier tool in the tip.
TEST_F(ToolTipTest, WithImagesOffTheTipShowsNoIconOfAnEarlierTool)
{
    CKTKImageManager images;
    ASSERT_TRUE(images.SetIcon(*AlphaImage(16, 16, 0xFF000010), 1));
    m_host.imageManager = &images;
    m_context->SetStyle(ktkToolTipOffice);
    m_context->SetDelayTime(TTDT_INITIAL, 0);
    m_context->ShowImage(TRUE, 0, 16);
    MoveOver(kOverOpen);
    ASSERT_TRUE(WaitForTip());
    EXPECT_EQ(Tip()->GetImage(), images.GetImage(1, 16));

    m_context->ShowImage(FALSE);
    MoveOver(kOverClose);
    ASSERT_TRUE(ui_test::PumpUntil([this] { return TipVisible() && Tip()->GetShownTool().uId == 2; }, 3000));
    EXPECT_EQ(Tip()->GetImage(), nullptr);
}

// A tool without a title in the system's tip: no title row above its text.
TEST_F(ToolTipTest, AStandardTipWithoutATitleIsAsHighAsItsText)
{
    m_context->SetStyle(ktkToolTipStandard);
    m_context->SetComCtlVersion(0x60000);
    MoveOver(kOverOpen);
    CWnd* pTip = m_context->GetToolTip();
    ASSERT_TRUE(pTip && pTip->GetSafeHwnd());
    TOOLINFO toolInfo{};
    toolInfo.cbSize = TTTOOLINFOW_V2_SIZE;
    toolInfo.hwnd = m_host.GetSafeHwnd();
    toolInfo.uId = 1;
    const LRESULT nShown = pTip->SendMessage(TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&toolInfo));

    // The same tool in a tip never given a title.
    CToolTipCtrl plain;
    ASSERT_TRUE(plain.Create(&m_host));
    ASSERT_TRUE(plain.AddTool(&m_host, L"Open", &kOpenTool, 1));
    const LRESULT nPlain = plain.SendMessage(TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&toolInfo));
    plain.DestroyWindow();
    EXPECT_EQ(HIWORD(nShown), HIWORD(nPlain));
    EXPECT_EQ(LOWORD(nShown), LOWORD(nPlain));
}

TEST_F(ToolTipTest, ReshowsAtOnceWithinTheReshowDelayElseAfterTheInitialDelay)
{
    DWORD now = 100000;
    m_scene.now = &now;
    m_context->SetStyle(ktkToolTipOffice);

    MoveOver(kOverOpen);
    EXPECT_FALSE(TipVisible());
    DWORD start = ::GetTickCount();
    ASSERT_TRUE(WaitForTip());
    EXPECT_GE(::GetTickCount() - start, 450u);
    EXPECT_EQ(Tip()->GetShownTool().uId, 1u);

    // A visible tip hides when its window is not active.
    ASSERT_TRUE(m_host.Activate());
    now += 100;
    MoveOver(kOverClose);
    EXPECT_TRUE(TipVisible());
    EXPECT_EQ(Tip()->GetShownTool().uId, 2u);

    now += 1000;
    MoveOver(kOverNothing);
    EXPECT_FALSE(TipVisible());

    now += 1000;
    MoveOver(kOverOpen);
    EXPECT_FALSE(TipVisible());
    start = ::GetTickCount();
    ASSERT_TRUE(WaitForTip());
    EXPECT_GE(::GetTickCount() - start, 450u);
    EXPECT_EQ(Tip()->GetShownTool().uId, 1u);
}

TEST_F(ToolTipTest, TipPassingTheWorkAreaBottomGoesAboveTheCursor)
{
    const CRect rcWork = KTKGetMonitorHelper()->GetWorkArea();
    m_host.MoveWindow(CRect(kHostRect.left, rcWork.bottom - 50, kHostRect.right, rcWork.bottom - 10));
    m_host.tools = {{CRect(0, 0, 200, 40), 1, L"A tip near the bottom"}};
    m_context->SetStyle(ktkToolTipOffice);
    m_context->SetDelayTime(TTDT_INITIAL, 0);

    MoveOver(CPoint(100, 20));
    ASSERT_TRUE(WaitForTip());
    CRect rcTip;
    m_context->GetToolTip()->GetWindowRect(&rcTip);
    EXPECT_EQ(rcTip.bottom, m_scene.cursor.y - 3);
    EXPECT_EQ(rcTip.left, m_host.ScreenPoint(CPoint(0, 0)).x);
}

TEST_F(ToolTipTest, ResourceLookTipHasRoundedCorners)
{
    m_context->SetStyle(ktkToolTipResource);
    m_context->SetDelayTime(TTDT_INITIAL, 0);
    MoveOver(kOverOpen);
    ASSERT_TRUE(WaitForTip());

    CRect rcTip;
    m_context->GetToolTip()->GetWindowRect(&rcTip);
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(::GetWindowRgn(m_context->GetToolTip()->GetSafeHwnd(), hRegion), COMPLEXREGION);
    const int right = rcTip.Width() - 1;
    const int bottom = rcTip.Height() - 1;
    EXPECT_FALSE(::PtInRegion(hRegion, 0, 0));
    EXPECT_FALSE(::PtInRegion(hRegion, right, bottom));
    EXPECT_TRUE(::PtInRegion(hRegion, 1, 0));
    EXPECT_TRUE(::PtInRegion(hRegion, 0, 1));
    EXPECT_TRUE(::PtInRegion(hRegion, right - 1, bottom));
    ::DeleteObject(hRegion);
}

// Told of the show, the tool's window changes the context's style, and the
// context destroys the tip: the tip's object lives until the show is done,
// and is deleted then.
TEST_F(ToolTipTest, ATipDestroyedWhileItsToolIsToldOfTheShowIsDeletedAfterTheShow)
{
    m_context->SetStyle(ktkToolTipOffice);
    m_context->SetDelayTime(TTDT_INITIAL, 0);
    const int nDeletedBefore = ScriptedTip::s_nDeleted;
    bool bTold = false;
    int nDeletedWhileTold = -1;
    m_host.onTipShow = [&] {
        if (bTold)
            return;
        bTold = true;
        m_context->SetStyle(ktkToolTipLuna);
        nDeletedWhileTold = ScriptedTip::s_nDeleted - nDeletedBefore;
    };
    MoveOver(kOverOpen);
    ASSERT_TRUE(ui_test::PumpUntil([&] { return bTold; }, 3000));
    ui_test::PumpPending(100);
    EXPECT_EQ(nDeletedWhileTold, 0);
    EXPECT_EQ(ScriptedTip::s_nDeleted - nDeletedBefore, 1);
    EXPECT_EQ(m_context->GetToolTip(), nullptr);
    m_host.onTipShow = nullptr;
}

// Moved to another tool within the reshow delay, the tip shows it at once,
// from the move itself. Told of that show, the tool's window changes the
// context's style and the tip goes: the move hands the gone tip nothing
// more, and the next move makes a tip of the new style.
TEST_F(ToolTipTest, ATipDestroyedWhileAMoveShowsTheNextToolIsToldNothingMore)
{
    DWORD now = 100000;
    m_scene.now = &now;
    m_context->SetStyle(ktkToolTipOffice);
    MoveOver(kOverOpen);
    ASSERT_TRUE(WaitForTip());
    ASSERT_TRUE(m_host.Activate());
    bool bTold = false;
    m_host.onTipShow = [&] {
        if (bTold)
            return;
        bTold = true;
        m_context->SetStyle(ktkToolTipLuna);
    };
    now += 100;
    MoveOver(kOverClose);
    EXPECT_TRUE(bTold);
    EXPECT_EQ(m_context->GetToolTip(), nullptr);
    m_host.onTipShow = nullptr;
    m_scene.now = nullptr;

    MoveOver(kOverOpen);
    EXPECT_NE(dynamic_cast<CKTKToolTipContext::CLunaToolTip*>(m_context->GetToolTip()), nullptr);
}

// The tip window driven directly, as the filter drives it.
class ToolTipWindowTest : public ToolTipTest {
protected:
    void SetUp() override
    {
        ToolTipTest::SetUp();
        m_tip = std::make_unique<ScriptedTip>(m_context.get(), m_scene);
        ASSERT_TRUE(m_tip->Create(&m_host, TTS_ALWAYSTIP | TTS_NOPREFIX));
        m_tip->SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, 0);
        m_tip->SendMessage(TTM_ACTIVATE, TRUE);
    }

    void TearDown() override
    {
        m_tip.reset();
        ToolTipTest::TearDown();
    }

    TOOLINFO ToolInfo(UINT_PTR uId, const CRect& rect, LPTSTR lpszText) const
    {
        TOOLINFO info{};
        info.cbSize = KTK_TOOLINFO_SIZE;
        info.hwnd = m_host.GetSafeHwnd();
        info.uId = uId;
        info.rect = rect;
        info.lpszText = lpszText;
        return info;
    }

    void Relay(UINT message, CPoint client)
    {
        m_scene.cursor = m_host.ScreenPoint(client);
        MSG msg{m_host.GetSafeHwnd(), message, 0, MAKELPARAM(client.x, client.y), 0, m_scene.cursor};
        m_tip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }

    bool Shows(UINT_PTR uId)
    {
        return ui_test::PumpUntil([&] { return m_tip->IsWindowVisible() && m_tip->GetShownTool().uId == uId; }, 3000);
    }

    std::unique_ptr<ScriptedTip> m_tip;
};

// The tip's mouse hook sees a move off the shown tool's window with the
// cursor over another tool within the reshow delay: that tool shows at
// once. Told of it, the tool's window has the tip deleted: its object lives
// until the relay is done.
TEST_F(ToolTipWindowTest, ATipDeletedWhileToldOfAShowFromItsMouseHookGoesAfterTheRelay)
{
    DWORD now = 100000;
    m_scene.now = &now;
    TOOLINFO open = ToolInfo(1, kOpenTool, const_cast<LPTSTR>(L"Open"));
    TOOLINFO close = ToolInfo(2, kCloseTool, const_cast<LPTSTR>(L"Close"));
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&open));
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&close));
    Relay(WM_MOUSEMOVE, kOverOpen);
    ASSERT_TRUE(Shows(1));

    const int nDeletedBefore = ScriptedTip::s_nDeleted;
    int nDeletedWhileTold = -1;
    ScriptedTip* tip = m_tip.release();
    m_host.onTipShow = [&] {
        if (nDeletedWhileTold >= 0)
            return;
        // As the context destroys its tip.
        tip->DestroyWindow();
        tip->DeleteWhenIdle();
        nDeletedWhileTold = ScriptedTip::s_nDeleted - nDeletedBefore;
    };
    m_scene.cursor = m_host.ScreenPoint(kOverClose);
    // Off the host window: the hook relays only moves over other windows.
    tip->OnHookedMouse(m_host.ScreenPoint(CPoint(-50, -50)));
    EXPECT_EQ(nDeletedWhileTold, 0);
    EXPECT_EQ(ScriptedTip::s_nDeleted - nDeletedBefore, 1);
    m_host.onTipShow = nullptr;
    m_scene.now = nullptr;
}

TEST_F(ToolTipWindowTest, CallbackTextIsAskedOnceAndAgainAfterAnUpdate)
{
    TOOLINFO info = ToolInfo(1, kOpenTool, LPSTR_TEXTCALLBACK);
    ASSERT_EQ(m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)), 1);

    Relay(WM_MOUSEMOVE, kOverOpen);
    ASSERT_TRUE(Shows(1));
    ui_test::PumpPending();
    EXPECT_STREQ(m_tip->GetShownTool().strText, L"Asked text");
    EXPECT_EQ(m_host.textRequests, 1);

    Relay(WM_MOUSEMOVE, kOverNothing);
    EXPECT_FALSE(m_tip->IsWindowVisible());
    Relay(WM_MOUSEMOVE, kOverOpen);
    ASSERT_TRUE(Shows(1));
    EXPECT_EQ(m_host.textRequests, 1);

    m_tip->SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
    Relay(WM_MOUSEMOVE, kOverNothing);
    Relay(WM_MOUSEMOVE, kOverOpen);
    ASSERT_TRUE(Shows(1));
    EXPECT_EQ(m_host.textRequests, 2);
}

TEST_F(ToolTipWindowTest, ClickedToolShowsNoTipUntilTheCursorLeftIt)
{
    TOOLINFO open = ToolInfo(1, kOpenTool, const_cast<LPTSTR>(L"Open"));
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&open));
    Relay(WM_MOUSEMOVE, kOverOpen);
    ASSERT_TRUE(Shows(1));

    Relay(WM_LBUTTONDOWN, kOverOpen);
    EXPECT_FALSE(m_tip->IsWindowVisible());
    Relay(WM_LBUTTONUP, kOverOpen);
    Relay(WM_MOUSEMOVE, kOverOpen + CPoint(5, 0));
    ui_test::PumpPending(100);
    EXPECT_FALSE(m_tip->IsWindowVisible());

    Relay(WM_MOUSEMOVE, kOverNothing);
    Relay(WM_MOUSEMOVE, kOverOpen);
    EXPECT_TRUE(Shows(1));
}

TEST_F(ToolTipWindowTest, EmptyTextShowsNoTip)
{
    TOOLINFO info = ToolInfo(1, kOpenTool, nullptr);
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    Relay(WM_MOUSEMOVE, kOverOpen);
    ui_test::PumpPending(100);
    EXPECT_FALSE(m_tip->IsWindowVisible());
}

TEST_F(ToolTipWindowTest, AToolDeletedWhileItsTipIsMeasuredShowsNoTip)
{
    TOOLINFO open = ToolInfo(1, kOpenTool, const_cast<LPTSTR>(L"Open"));
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&open));
    bool bDelete = true;
    m_tip->whileMeasuring = [&] {
        if (bDelete)
            m_tip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&open));
        bDelete = false;
    };
    Relay(WM_MOUSEMOVE, kOverOpen);
    ui_test::PumpPending(200);
    EXPECT_FALSE(bDelete) << "the tip was measured";
    EXPECT_FALSE(m_tip->IsWindowVisible());
    EXPECT_TRUE(m_tip->GetShownTool().IsEmpty());
}

// Told of the show, the tool's window deletes the tool or turns tips off.
TEST_F(ToolTipWindowTest, ATipGoneWhenItsToolWasToldOfItShowsNothing)
{
    TOOLINFO open = ToolInfo(1, kOpenTool, const_cast<LPTSTR>(L"Open"));
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {"tool deleted", TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&open)},
        {"tips turned off", TTM_ACTIVATE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tip->SendMessage(TTM_ACTIVATE, TRUE);
        m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&open));
        bool bTold = false;
        m_host.onTipShow = [&] {
            bTold = true;
            m_tip->SendMessage(c.message, c.wParam, c.lParam);
        };
        Relay(WM_MOUSEMOVE, kOverOpen);
        ASSERT_TRUE(ui_test::PumpUntil([&] { return bTold; }, 3000));
        ui_test::PumpPending(100);
        EXPECT_FALSE(m_tip->IsWindowVisible());
        EXPECT_TRUE(m_tip->GetShownTool().IsEmpty());
        m_host.onTipShow = nullptr;
        m_tip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&open));
        Relay(WM_MOUSEMOVE, kOverNothing);
    }
}

// The tip holds the icon it shows: an image manager that lets go of it
// leaves it to the tip until the tip takes another or goes.
TEST_F(ToolTipWindowTest, TheTipHoldsItsIconUntilItTakesAnotherOrGoes)
{
    class WatchedIcon : public CKTKImageManagerIcon {
    public:
        explicit WatchedIcon(bool* pGone) : CKTKImageManagerIcon(1, 16, 16, nullptr), m_pGone(pGone) {}
        ~WatchedIcon() override { *m_pGone = true; }

    private:
        bool* m_pGone;
    };
    struct Case {
        const char* name;
        std::function<void()> letGo;
    };
    // The window goes last.
    const Case cases[] = {
        {"another icon", [this] { m_tip->SendMessage(WM_KTK_SETTOOLTIPIMAGE, 0, 0); }},
        {"the window goes", [this] { m_tip->DestroyWindow(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool bGone = false;
        auto* pIcon = new WatchedIcon(&bGone);
        m_tip->SendMessage(WM_KTK_SETTOOLTIPIMAGE, 0, reinterpret_cast<LPARAM>(pIcon));
        pIcon->InternalRelease();
        EXPECT_FALSE(bGone);
        c.letGo();
        EXPECT_TRUE(bGone);
    }
}

// -1 is the system control's way back to a default delay.
TEST_F(ToolTipWindowTest, ADelayOfMinusOneIsTheDefault)
{
    TOOLINFO open = ToolInfo(1, kOpenTool, const_cast<LPTSTR>(L"Open"));
    TOOLINFO close = ToolInfo(2, kCloseTool, const_cast<LPTSTR>(L"Close"));
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&open));
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&close));

    m_tip->SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, -1);
    const DWORD start = ::GetTickCount();
    Relay(WM_MOUSEMOVE, kOverOpen);
    ASSERT_TRUE(Shows(1));
    EXPECT_GE(::GetTickCount() - start, 450u);

    // Past the default reshow delay the next tip waits for its timer again.
    DWORD now = 100000;
    m_scene.now = &now;
    m_tip->SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, 0);
    m_tip->SendMessage(TTM_SETDELAYTIME, TTDT_RESHOW, -1);
    Relay(WM_MOUSEMOVE, kOverNothing);
    now += 1000;
    Relay(WM_MOUSEMOVE, kOverClose);
    EXPECT_FALSE(m_tip->IsWindowVisible());
    EXPECT_TRUE(Shows(2));
}

TEST_F(ToolTipWindowTest, AToolAddedAgainKeepsItsOwnText)
{
    TOOLINFO older = ToolInfo(1, kOpenTool, const_cast<LPTSTR>(L"Older"));
    TOOLINFO newer = ToolInfo(1, kOpenTool, const_cast<LPTSTR>(L"Newer"));
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&older));
    m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&newer));
    Relay(WM_MOUSEMOVE, kOverOpen);
    ASSERT_TRUE(Shows(1));
    EXPECT_STREQ(m_tip->GetShownTool().strText, L"Older");

    // Deleting removes the first record; the second shows its own text.
    m_tip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&older));
    Relay(WM_MOUSEMOVE, kOverNothing);
    Relay(WM_MOUSEMOVE, kOverOpen);
    ASSERT_TRUE(Shows(1));
    EXPECT_STREQ(m_tip->GetShownTool().strText, L"Newer");
}

// Only the long record's lParam names an extra record, and that record is
// gone once the hit test that filled it is over: the tool keeps a copy of
// what it needs and asks its text without it. A standard record's lParam is
// its caller's own value and comes back with the text request.
TEST_F(ToolTipWindowTest, OnlyTheLongRecordsLParamIsReadAsItsExtraRecord)
{
    KTK_TOOLINFO_EXTRA pointed{};
    pointed.rcReference = CRect(5, 6, 70, 80);
    const LPARAM lParam = reinterpret_cast<LPARAM>(&pointed);
    struct Case {
        const char* name;
        UINT cbSize;
        CRect rcReference;
        LPARAM askedLParam;
    };
    const Case cases[] = {
        {"short record", KTK_TOOLINFO_SIZE, CRect(), 0},
        {"standard record", TTTOOLINFOW_V2_SIZE, CRect(), lParam},
        {"standard record of the latest size", TTTOOLINFOW_V3_SIZE, CRect(), lParam},
        {"long record", KTK_TOOLINFO_EX_SIZE, pointed.rcReference, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOOLINFO info = ToolInfo(1, kOpenTool, LPSTR_TEXTCALLBACK);
        info.cbSize = c.cbSize;
        info.lParam = lParam;
        ASSERT_EQ(m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)), 1);
        m_host.textRequestLParam = -1;
        Relay(WM_MOUSEMOVE, kOverOpen);
        ASSERT_TRUE(Shows(1));
        EXPECT_EQ(m_host.textRequestLParam, c.askedLParam);
        EXPECT_EQ(m_tip->GetShownTool().rcReference, c.rcReference);
        Relay(WM_MOUSEMOVE, kOverNothing);
        m_tip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
    }
}

TEST_F(ToolTipWindowTest, NoPointIsUnderNoWindow)
{
    EXPECT_EQ(0, m_tip->SendMessage(TTM_WINDOWFROMPOINT, 0, 0));
}

TEST_F(ToolTipWindowTest, MaximumWidthMinusOneIsTheScreenWidth)
{
    CKTKToolTipContextToolTip::TOOLITEM tool;
    tool.hwnd = m_host.GetSafeHwnd();
    tool.uId = 1;
    for (int i = 0; i < 60; ++i)
        tool.strText += L"words of a long tip ";

    m_context->SetMaxTipWidth(200);
    EXPECT_LE(m_tip->CalcTipSize(&tool).cx, 200);
    m_context->SetMaxTipWidth(-1);
    const CSize szWide = m_tip->CalcTipSize(&tool);
    EXPECT_GT(szWide.cx, ::GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_LE(szWide.cx, ::GetSystemMetrics(SM_CXSCREEN));
}

// The test display has no page engine: the HTML tip waits for its page only
// so long, shows no tip, and does not wait again.
TEST_F(ToolTipWindowTest, HtmlTipWithoutAPageGivesNoSizeWithinItsBound)
{
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    m_context->SetStyle(ktkToolTipHTML);
    {
        CKTKToolTipContext::CHTMLToolTip tip(m_context.get());
        ASSERT_TRUE(tip.Create(&m_host, TTS_ALWAYSTIP | TTS_NOPREFIX));
        CKTKToolTipContextToolTip::TOOLITEM tool;
        tool.hwnd = m_host.GetSafeHwnd();
        tool.uId = 1;
        tool.strText = L"<b>Bold</b> tip";

        DWORD start = ::GetTickCount();
        EXPECT_EQ(tip.CalcTipSize(&tool), CSize(0, 0));
        EXPECT_LE(::GetTickCount() - start, CKTKToolTipContext::CHTMLToolTip::kPageLoadTimeout + 1000);
        start = ::GetTickCount();
        EXPECT_EQ(tip.CalcTipSize(&tool), CSize(0, 0));
        EXPECT_LE(::GetTickCount() - start, 100u);
    }
    ::OleUninitialize();
}

TEST(ToolInfoFill, FillsTheExtraRecordOfTheLongRecordOnly)
{
    struct Case {
        const char* name;
        UINT cbSize;
        bool bExtraFilled;
    };
    const Case cases[] = {
        {"short record", KTK_TOOLINFO_SIZE, false},
        {"standard record", TTTOOLINFOW_V2_SIZE, false},
        {"standard record of the latest size", TTTOOLINFOW_V3_SIZE, false},
        {"long record", KTK_TOOLINFO_EX_SIZE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KTK_TOOLINFO_EXTRA pointed{};
        TOOLINFO info{};
        info.cbSize = c.cbSize;
        info.lParam = reinterpret_cast<LPARAM>(&pointed);
        KTKFillToolInfoEx(&info, nullptr, CRect(1, 2, 30, 40), 7, L"Save", L"Save", L"Writes the file", nullptr);
        EXPECT_EQ(info.uId, 7u);
        EXPECT_STREQ(info.lpszText, L"Save");
        EXPECT_EQ(pointed.lpszTitle != nullptr, c.bExtraFilled);
        EXPECT_EQ(pointed.lpszDescription != nullptr, c.bExtraFilled);
        std::free(info.lpszText);
        std::free(pointed.lpszTitle);
        std::free(pointed.lpszDescription);
    }
}

struct CursorCase {
    int opaqueRows; // rows 0 to this - 1 are drawn
    int invertedRow; // a row of inverted pixels, -1 for none
    int hotSpotY;
    int height;
};

class CursorHeight : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorHeight, CountsRowsBelowTheHotSpot)
{
    const CursorCase& c = GetParam();
    BYTE andMask[32 * 4];
    BYTE xorMask[32 * 4] = {};
    for (int row = 0; row < 32; ++row) {
        const bool bDrawn = row < c.opaqueRows;
        std::memset(andMask + row * 4, bDrawn ? 0x00 : 0xFF, 4);
        if (row == c.invertedRow)
            std::memset(xorMask + row * 4, 0xFF, 4);
    }
    HCURSOR hCursor = ::CreateCursor(nullptr, 0, c.hotSpotY, 32, 32, andMask, xorMask);
    ASSERT_NE(hCursor, nullptr);
    HCURSOR hOld = ::SetCursor(hCursor);
    EXPECT_EQ(KTKGetCursorHeight(), c.height);
    ::SetCursor(hOld);
    ::DestroyCursor(hCursor);
}

INSTANTIATE_TEST_SUITE_P(Masks, CursorHeight,
                         testing::Values(CursorCase{20, -1, 2, 18}, CursorCase{20, 25, 2, 24},
                                         CursorCase{32, -1, 0, 32}));

TEST(CursorHeightWithoutCursor, IsTwentyOne)
{
    HCURSOR hOld = ::SetCursor(nullptr);
    EXPECT_EQ(KTKGetCursorHeight(), 21);
    ::SetCursor(hOld);
}

struct LunaCase {
    KTKSystemTheme theme;
    COLORREF frame;
    COLORREF top;
    COLORREF bottom;
};

class ToolTipLunaColors : public testing::TestWithParam<LunaCase> {
protected:
    void TearDown() override { KTKRefreshColors(); }
};

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

struct BackgroundCase {
    DWORD toolTipStyle;
    COLORREF topLeft;
    COLORREF bottomRight;
    COLORREF top;
    COLORREF bottom;
    COLORREF text; // -1: the colour manager's tip text colour
};

class ToolTipBackground : public testing::TestWithParam<BackgroundCase> {};

TEST_P(ToolTipBackground, FrameFillAndTextColourFollowTheTipStyles)
{
    const BackgroundCase& c = GetParam();
    CKTKToolTipContext context;
    context.SetTipBkColor(RGB(200, 100, 50));
    context.ModifyToolTipStyle(0, c.toolTipStyle);
    Canvas canvas(40, 64);
    context.DrawBackground(&canvas.Dc(), CRect(0, 0, 40, 64));

    EXPECT_EQ(canvas.At(0, 0), c.topLeft);
    EXPECT_EQ(canvas.At(39, 63), c.bottomRight);
    EXPECT_TRUE(Near(canvas.At(20, 1), c.top)) << std::hex << canvas.At(20, 1);
    EXPECT_TRUE(Near(canvas.At(20, 62), c.bottom)) << std::hex << canvas.At(20, 62);
    const COLORREF text = c.text == static_cast<COLORREF>(-1) ? KTKGetColorManager()->GetColor(COLOR_INFOTEXT) : c.text;
    EXPECT_EQ(::GetTextColor(canvas.Handle()), text);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ToolTipBackground,
    testing::Values(BackgroundCase{0, RGB(0, 0, 0), RGB(0, 0, 0), RGB(200, 100, 50), RGB(200, 100, 50),
                                   static_cast<COLORREF>(-1)},
                    BackgroundCase{KTK_TTS_OFFICEFRAME, ::GetSysColor(COLOR_BTNFACE), RGB(0, 0, 0), RGB(200, 100, 50),
                                   RGB(200, 100, 50), static_cast<COLORREF>(-1)},
                    BackgroundCase{KTK_TTS_OFFICE2007FRAME, 0x767676, 0x767676, RGB(255, 255, 255), 0xEFD9C9,
                                   0x4C4C4C}));

TEST_P(ToolTipLunaColors, FollowTheVisualStyle)
{
    CKTKSystemColorState state = CKTKSystemColorState::Read();
    state.bLowColor = FALSE;
    state.nTheme = GetParam().theme;
    KTKGetColorManager()->RefreshColors(state);

    CKTKToolTipContext context;
    context.SetTipBkColor(RGB(200, 100, 50));
    CKTKToolTipContext::CLunaToolTip tip(&context);
    Canvas canvas(40, 64);
    tip.DrawBackground(&canvas.Dc(), nullptr, CRect(0, 0, 40, 64));

    EXPECT_EQ(canvas.At(0, 0), GetParam().frame);
    EXPECT_EQ(canvas.At(39, 63), GetParam().frame);
    EXPECT_TRUE(Near(canvas.At(20, 1), GetParam().top)) << std::hex << canvas.At(20, 1);
    EXPECT_TRUE(Near(canvas.At(20, 62), GetParam().bottom)) << std::hex << canvas.At(20, 62);
}

INSTANTIATE_TEST_SUITE_P(Themes, ToolTipLunaColors,
                         testing::Values(LunaCase{ktkSystemThemeBlue, 0x800000, 0x97D4FF, 0xC8F2FF},
                                         LunaCase{ktkSystemThemeRoyale, 0x800000, 0x97D4FF, 0xC8F2FF},
                                         LunaCase{ktkSystemThemeAero, 0x800000, 0x97D4FF, 0xC8F2FF},
                                         LunaCase{ktkSystemThemeOlive, 0x385D3F, 0x97D4FF, 0xC8F2FF},
                                         LunaCase{ktkSystemThemeSilver, 0x6F4B4B, 0x97D4FF, 0xC8F2FF},
                                         LunaCase{ktkSystemThemeNone, RGB(0, 0, 0), RGB(200, 100, 50),
                                                  RGB(255, 255, 255)}));

} // namespace

} // namespace tooltip_test
