// The drag that ends with its button: what may come between the press and
// the start of the drag, and what ends a running drag.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

#include "controls/MouseDrag.h"
#include "framework/MessageBox.h"
#include "framework/Wnd.h"

namespace {

// A window that presses, starts and ends its drag as the views do.
class DragWindow : public CWnd {
public:
    CMouseDrag m_drag;

protected:
    afx_msg void OnCaptureChanged(CWnd* pWnd)
    {
        m_drag.End();
        CWnd::OnCaptureChanged(pWnd);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DragWindow, CWnd)
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

class MouseDragTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (CWnd* wnd : {static_cast<CWnd*>(&window_), &other_})
            ASSERT_TRUE(wnd->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    }

    void TearDown() override
    {
        ::ReleaseCapture();
        window_.DestroyWindow();
        other_.DestroyWindow();
    }

    bool HasCapture() const { return ::GetCapture() == window_.m_hWnd; }

    DragWindow window_;
    CWnd other_;
    CMessageBoxResponderScope boxes_{[](const MessageBoxRequest&) { return IDCANCEL; }};
};

// What happens while the press does its work, before the drag may start.
struct PressCase {
    const char* name;
    std::function<void(DragWindow&, CWnd&)> during;
    bool starts;
    bool keepsCapture;
};

class DragStart : public MouseDragTest, public testing::WithParamInterface<PressCase> {};

TEST_P(DragStart, StartsOnlyWhileThePressHolds)
{
    window_.m_drag.Press(window_);
    EXPECT_TRUE(HasCapture());
    GetParam().during(window_, other_);
    EXPECT_EQ(GetParam().starts, window_.m_drag.Start());
    EXPECT_EQ(GetParam().starts, window_.m_drag.IsDragging());
    EXPECT_EQ(GetParam().keepsCapture, HasCapture());
}

INSTANTIATE_TEST_SUITE_P(
    Press, DragStart,
    testing::Values(
        PressCase{"NothingInBetween", [](DragWindow&, CWnd&) {}, true, true},
        // The release dispatched by a modal loop inside the press.
        PressCase{"ReleaseSeen",
                  [](DragWindow& w, CWnd&) {
                      w.m_drag.End();
                      ::ReleaseCapture();
                  },
                  false, false},
        PressCase{"CaptureTaken", [](DragWindow&, CWnd& other) { other.SetCapture(); }, false,
                  false},
        // A failed exchange asks whether to reconnect: the button went up to answer.
        PressCase{"MessageBoxShown",
                  [](DragWindow&, CWnd&) {
                      AfxShowMessageBox(nullptr, L"Reconnect?", L"", MB_OKCANCEL);
                  },
                  false, false}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(MouseDragTest, ARunningDragEndsAtTheReleaseOrWhenTheCaptureGoes)
{
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {{"release", [this] { window_.m_drag.End(); }},
                          {"capture taken", [this] { other_.SetCapture(); }},
                          {"capture released", [] { ::ReleaseCapture(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.m_drag.Press(window_);
        ASSERT_TRUE(window_.m_drag.Start());
        c.end();
        EXPECT_FALSE(window_.m_drag.IsDragging());
        // Nothing starts it again without a new press.
        EXPECT_FALSE(window_.m_drag.Start());
    }
}

TEST_F(MouseDragTest, ABoxOfAnotherThreadLeavesThePressAlone)
{
    window_.m_drag.Press(window_);
    std::thread([] { AfxShowMessageBox(nullptr, L"Upload refused", L"", MB_OK); }).join();
    EXPECT_TRUE(window_.m_drag.Start());
}

} // namespace
