#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/ModuleState.h"
#include "framework/WinApp.h"
#include "tests/framework/winapp_test_resources.h"

namespace {

struct Recorded {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};

// Installs a responder that records every box and gives `answer`.
class MessageBoxTest : public testing::Test {
protected:
    std::vector<Recorded> boxes;
    int answer = IDOK;
    CMessageBoxResponderScope responder{[this](const MessageBoxRequest& request) {
        boxes.push_back({request.owner, request.text.GetString(), request.caption.GetString(), request.type});
        return answer;
    }};
};

struct TypeCase {
    UINT requested;
    UINT shown;
    int answer;
};

class MessageBoxTypeTest : public MessageBoxTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(MessageBoxTypeTest, RecordsTheBoxAndReturnsTheAnswer)
{
    CWinApp app(L"Caption App");
    answer = GetParam().answer;
    EXPECT_EQ(AfxMessageBox(L"Proceed?", GetParam().requested), GetParam().answer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Proceed?");
    EXPECT_EQ(boxes[0].caption, L"Caption App");
    EXPECT_EQ(boxes[0].type, GetParam().shown);
}

// A type without an icon gets the usual one; one with an icon keeps it.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxTypeTest,
    testing::Values(TypeCase{MB_OK, MB_OK | MB_ICONEXCLAMATION, IDOK},
                    TypeCase{MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL},
                    TypeCase{MB_YESNO, MB_YESNO | MB_ICONQUESTION, IDNO},
                    TypeCase{MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
                    TypeCase{MB_RETRYCANCEL, MB_RETRYCANCEL, IDRETRY},
                    TypeCase{MB_YESNO | MB_ICONINFORMATION, MB_YESNO | MB_ICONINFORMATION, IDYES},
                    TypeCase{MB_OK | MB_ICONERROR | MB_SYSTEMMODAL, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL, IDOK}));

TEST_F(MessageBoxTest, StringIdIsShownInTheSelectedLanguage)
{
    const LANGID previous = AfxGetUILanguage();
    struct Case {
        LANGID language;
        LPCWSTR text;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Save the settings?"},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"保存设置吗？"},
    };
    answer = IDYES;
    for (const Case& c : cases) {
        AfxSetUILanguage(c.language);
        EXPECT_EQ(AfxMessageBox(IDS_TEST_PROMPT, MB_YESNO), IDYES);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, c.text);
        EXPECT_EQ(boxes.back().type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(boxes.back().caption, AfxGetAppName());
    }
    AfxSetUILanguage(previous);
}

TEST_F(MessageBoxTest, MissingStringShowsAnEmptyBox)
{
    AfxMessageBox(IDS_TEST_PROMPT - 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"");
}

TEST_F(MessageBoxTest, DirectCallsKeepOwnerCaptionAndType)
{
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    answer = IDNO;
    EXPECT_EQ(AfxShowMessageBox(owner, L"text", L"", MB_YESNO | MB_ICONINFORMATION), IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].caption, L"");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
}

TEST_F(MessageBoxTest, BoxesFromOtherThreadsReachTheResponder)
{
    std::thread([] { AfxShowMessageBox(nullptr, L"from worker", nullptr, MB_OK); }).join();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"from worker");
}

TEST_F(MessageBoxTest, InnerResponderGivesWayToTheOuterOneWhenItEnds)
{
    {
        CMessageBoxResponderScope inner([](const MessageBoxRequest&) { return IDABORT; });
        EXPECT_EQ(AfxMessageBox(L"inner"), IDABORT);
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(AfxMessageBox(L"outer"), IDOK);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MessageBoxTest, ApplicationBoxIsOwnedByTheActiveWindow)
{
    HWND window = ::CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ::ShowWindow(window, SW_SHOW);
    ::SetActiveWindow(window);
    const HWND active = ::GetActiveWindow();
    AfxMessageBox(L"owned");
    ::DestroyWindow(window);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(active, window);
    EXPECT_EQ(boxes[0].owner, window);
}

// Answers "No" on the box with the application's caption once it shows on
// the thread, and keeps looking until the box has returned: a slow start of
// the box must not leave it open. Other dialogs the thread owns are skipped
// until half a minute has passed; then any dialog of the thread is answered,
// so that a box with another caption fails the test instead of hanging it.
// Texts are read without messages: the box's thread may be past the box and
// waiting for this one.
struct BoxCloser {
    DWORD thread = 0;
    const wchar_t* caption = L"";
    std::atomic<bool> boxReturned{false};
    bool found = false;
    bool anyDialog = false;
    std::vector<std::wstring> texts;

    static BOOL CALLBACK CollectChild(HWND child, LPARAM self)
    {
        wchar_t text[256] = {};
        ::InternalGetWindowText(child, text, 256);
        reinterpret_cast<BoxCloser*>(self)->texts.emplace_back(text);
        return TRUE;
    }
    static BOOL CALLBACK FindBox(HWND window, LPARAM self)
    {
        auto* closer = reinterpret_cast<BoxCloser*>(self);
        wchar_t className[32] = {};
        wchar_t caption[256] = {};
        ::GetClassNameW(window, className, 32);
        ::InternalGetWindowText(window, caption, 256);
        if (std::wstring(className) != L"#32770")
            return TRUE;
        const bool captioned = std::wstring(caption) == closer->caption;
        if (!captioned && !closer->anyDialog)
            return TRUE;
        if (captioned && !closer->found) {
            ::EnumChildWindows(window, CollectChild, self);
            closer->found = true;
        }
        ::PostMessageW(window, WM_COMMAND, IDNO, 0);
        return FALSE;
    }
    void Watch()
    {
        for (int round = 0; !boxReturned; ++round) {
            ::Sleep(20);
            anyDialog = round >= 1500;
            ::EnumThreadWindows(thread, FindBox, reinterpret_cast<LPARAM>(this));
        }
    }
};

TEST(MessageBoxDefaultTest, WithoutResponderARealBoxShowsWithTheApplicationsName)
{
    const MessageBoxResponder previous = AfxSetMessageBoxResponder({});
    CWinApp app(L"Real Box App");
    BoxCloser closer;
    closer.thread = ::GetCurrentThreadId();
    closer.caption = L"Real Box App";
    std::thread watcher([&] { closer.Watch(); });
    const int result = AfxMessageBox(L"Really?", MB_YESNO);
    closer.boxReturned = true;
    watcher.join();
    AfxSetMessageBoxResponder(previous);

    ASSERT_TRUE(closer.found);
    EXPECT_EQ(result, IDNO);
    EXPECT_NE(std::find(closer.texts.begin(), closer.texts.end(), L"Really?"), closer.texts.end());
}

} // namespace

// Real boxes (no responder), as the program shows them: ending them closes
// the ones open on any thread with their cancelling answer and answers later
// ones at once, until boxes are resumed.
TEST(MessageBoxEnd, EndsOpenBoxesWithTheirCancellingAnswerAndAnswersLaterOnesAtOnce)
{
    const struct {
        UINT type;
        int answer;
    } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL}};
    for (const auto& c : cases) {
        std::atomic<DWORD> thread{0};
        std::atomic<int> answer{0};
        std::thread shower([&] {
            thread = ::GetCurrentThreadId();
            answer = AfxShowMessageBox(nullptr, L"still open", L"End test", c.type);
        });
        // Wait for the box itself before ending it.
        HWND box = nullptr;
        for (int tries = 0; tries < 1000 && !box; ++tries) {
            ::Sleep(10);
            box = ::FindWindowW(L"#32770", L"End test");
        }
        ASSERT_NE(nullptr, box) << c.type;
        AfxEndMessageBoxes();
        shower.join();
        EXPECT_EQ(c.answer, answer.load()) << c.type;
        EXPECT_EQ(c.answer, AfxShowMessageBox(nullptr, L"later", L"End test", c.type)) << c.type;
        AfxResumeMessageBoxes();
    }
}

// A real task-modal box without an owner, asked to stay on top: while it
// waits the thread's other windows are disabled and it lies above them;
// when it has gone they are enabled as they were (a window disabled before
// stays so) and the window active before it is active again.
TEST(MessageBoxTaskModal, StaysOnTopOfTheDisabledWindowsAndGivesActivationBack)
{
    const MessageBoxResponder previous = AfxSetMessageBoxResponder({});
    const auto topLevel = [](DWORD exStyle, LPCWSTR text) {
        return ::CreateWindowExW(exStyle, L"STATIC", text, WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 400, 300,
                                 nullptr, nullptr, nullptr, nullptr);
    };
    const HWND active = topLevel(0, L"active window");
    const HWND disabled = topLevel(0, L"disabled window");
    ::EnableWindow(disabled, FALSE);
    ::SetActiveWindow(active);
    ASSERT_EQ(active, ::GetActiveWindow());

    std::atomic<bool> boxReturned{false};
    std::atomic<bool> seen{false};
    std::atomic<bool> othersDisabled{false};
    std::atomic<bool> topmost{false};
    const DWORD thread = ::GetCurrentThreadId();
    std::thread watcher([&] {
        // The box as it shows: made active.
        const auto activeBox = [thread] {
            GUITHREADINFO info{sizeof info};
            ::GetGUIThreadInfo(thread, &info);
            return ::FindWindowW(L"#32770", L"Task modal") == info.hwndActive ? info.hwndActive : nullptr;
        };
        HWND box = nullptr;
        for (int tries = 0; tries < 1000 && !box && !boxReturned; ++tries) {
            ::Sleep(10);
            box = activeBox();
        }
        if (box) {
            seen = true;
            othersDisabled = !::IsWindowEnabled(active) && !::IsWindowEnabled(disabled);
            topmost = (::GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    });
    const int result =
        AfxShowMessageBox(nullptr, L"Lost", L"Task modal", MB_OKCANCEL | MB_TASKMODAL | MB_TOPMOST);
    boxReturned = true;
    watcher.join();
    AfxSetMessageBoxResponder(previous);

    EXPECT_EQ(IDCANCEL, result);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(othersDisabled);
    EXPECT_TRUE(topmost);
    EXPECT_TRUE(::IsWindowEnabled(active));
    EXPECT_FALSE(::IsWindowEnabled(disabled));
    EXPECT_EQ(active, ::GetActiveWindow());
    ::DestroyWindow(active);
    ::DestroyWindow(disabled);
}
