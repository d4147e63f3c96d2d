/*
 * Exercises CCmdTarget in three areas: routing a command through chained message maps, ending an
 * object's life by reference count, and nesting wait cursors. In the routing tests the handlers
 * append their names to one string, so its content tells which handler ran and whether any ran at
 * all. The lifetime tests derive small classes that record destruction or the final release. The
 * cursor test changes the cursor of the running thread and compares it after each step.
 */
#include "framework/CmdTarget.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kIdOpen = 100;
constexpr UINT kIdSave = 101;
constexpr UINT kIdFirstColour = 200;
constexpr UINT kIdLastColour = 209;
constexpr UINT kIdEdit = 300;
constexpr UINT kIdPass = 400;
constexpr UINT kNotifyChange = 0x0300;

class CBaseTarget : public CCmdTarget {
public:
    std::wstring calls;

protected:
    void OnOpen() { calls += L"base-open;"; }
    void OnSave() { calls += L"base-save;"; }

    DECLARE_MESSAGE_MAP()
};

// The second argument names the class whose map is searched when this one has no match;
// CDerivedTarget continues here in the same way.
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(kIdOpen, &CBaseTarget::OnOpen)
    ON_COMMAND(kIdSave, &CBaseTarget::OnSave)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
protected:
    void OnSave() { calls += L"derived-save;"; }
    void OnColour(UINT id) { calls += L"colour-" + std::to_wstring(id) + L";"; }
    void OnEditCommand() { calls += L"edit-command;"; }
    void OnEditChange() { calls += L"edit-change;"; }
    // Returning FALSE asks the router to go on. With no further handler for the id, OnCmdMsg
    // reports FALSE although this one ran.
    BOOL OnPass(UINT id) { calls += L"pass-" + std::to_wstring(id) + L";"; return FALSE; }

    DECLARE_MESSAGE_MAP()
};

// Two entries share kIdEdit and are told apart by the notification code: CN_COMMAND for one,
// kNotifyChange for the other.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(kIdSave, &CDerivedTarget::OnSave)
    ON_COMMAND_RANGE(kIdFirstColour, kIdLastColour, &CDerivedTarget::OnColour)
    ON_COMMAND(kIdEdit, &CDerivedTarget::OnEditCommand)
    ON_CONTROL(kNotifyChange, kIdEdit, &CDerivedTarget::OnEditChange)
    ON_COMMAND_EX(kIdPass, &CDerivedTarget::OnPass)
END_MESSAGE_MAP()

TEST(CmdTargetTest, RoutesCommandsThroughTheMapChain)
{
    struct Case {
        UINT id;
        int code;
        BOOL handled;
        const wchar_t* calls;
    };
    // The low word of the code is the notification and the high word the message. A high word of 0
    // counts as WM_COMMAND, so kNotifyChange alone and its MAKELONG form reach the same entry,
    // while WM_NOTIFY finds none.
    const Case cases[] = {
        {kIdOpen, CN_COMMAND, TRUE, L"base-open;"},
        {kIdSave, CN_COMMAND, TRUE, L"derived-save;"}, // the derived entry hides the base one
        {kIdFirstColour, CN_COMMAND, TRUE, L"colour-200;"},
        {kIdLastColour, CN_COMMAND, TRUE, L"colour-209;"},
        {kIdLastColour + 1, CN_COMMAND, FALSE, L""},
        {kIdEdit, CN_COMMAND, TRUE, L"edit-command;"},
        {kIdEdit, static_cast<int>(kNotifyChange), TRUE, L"edit-change;"},
        {kIdEdit, MAKELONG(kNotifyChange, WM_COMMAND), TRUE, L"edit-change;"},
        {kIdEdit, MAKELONG(kNotifyChange, WM_NOTIFY), FALSE, L""},
        {kIdPass, CN_COMMAND, FALSE, L"pass-400;"}, // the handler asks to route on
        {999, CN_COMMAND, FALSE, L""},
    };
    for (const Case& c : cases) {
        // A new target for each row, because calls accumulates.
        CDerivedTarget target;
        EXPECT_EQ(target.OnCmdMsg(c.id, c.code, nullptr, nullptr), c.handled) << c.id << " " << c.code;
        EXPECT_EQ(target.calls, c.calls) << c.id << " " << c.code;
    }
}

TEST(CmdTargetTest, HandlerQueryFindsWithoutCalling)
{
    CDerivedTarget target;
    // Passing this structure turns the call into a query: it is filled with the target and
    // handler, and the handler is not run.
    AFX_CMDHANDLERINFO info {};
    EXPECT_TRUE(target.OnCmdMsg(kIdOpen, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_NE(info.pmf, nullptr);
    EXPECT_EQ(target.calls, L"");

    CCmdTarget plain;
    EXPECT_FALSE(plain.OnCmdMsg(kIdOpen, CN_COMMAND, nullptr, nullptr));
}

class CCountedTarget : public CCmdTarget {
public:
    // The flag lives in the test, so it can still be read after the object has deleted itself.
    explicit CCountedTarget(bool& destroyed) : m_destroyed(destroyed) {}
    ~CCountedTarget() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

TEST(CmdTargetTest, LastReleaseDeletes)
{
    bool destroyed = false;
    CCountedTarget* target = new CCountedTarget(destroyed);
    // A new object already carries one reference, its creator's. Dropping the last one deletes the
    // object, which is why it must come from new.
    EXPECT_EQ(target->m_dwRef, 1);
    EXPECT_EQ(target->InternalAddRef(), 2u);
    EXPECT_EQ(target->InternalRelease(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(target->InternalRelease(), 0u);
    EXPECT_TRUE(destroyed);
}

class CKeptTarget : public CCmdTarget {
public:
    int finalReleases = 0;
    // Replaces the deletion, so the target may live on the stack and be inspected after its count
    // reaches 0.
    void OnFinalRelease() override { ++finalReleases; }
};

TEST(CmdTargetTest, ReleaseAtZeroDoesNotFinishTwice)
{
    CKeptTarget target;
    EXPECT_EQ(target.InternalRelease(), 0u);
    // The count stays at 0 instead of going below it, and the final release is not repeated.
    EXPECT_EQ(target.InternalRelease(), 0u);
    EXPECT_EQ(target.finalReleases, 1);
    EXPECT_EQ(target.m_dwRef, 0);
}

TEST(CmdTargetTest, WaitCursorNestsAndRestores)
{
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    SetCursor(arrow);

    CCmdTarget target;
    target.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    {
        CWaitCursor nested;
        SetCursor(arrow);
        // Something else may change the cursor during a wait; Restore shows the wait cursor again
        // without adding a nesting level.
        nested.Restore();
        EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), wait); // the outer wait is still running
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), arrow);

    // An unmatched End leaves later pairs working.
    target.EndWaitCursor();
    // The extra End must not push the nesting count below zero, or this Begin would not show the
    // wait cursor.
    target.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), arrow);
}

} // namespace
