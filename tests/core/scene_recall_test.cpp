// Recalling a device scene into a wall record, against the simulator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "core/ScreenWallManager.h"
#include "device/DeviceLink.h"
#include "framework/Wnd.h"
#include "CStringPrinter.h"
#include "link_support.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Wall 1 stands at position 0 and wall 2 at position 1. Recalls name a wall by id, while
// GetSceneWindowsAt takes the position.
class SceneRecall : public CoreLinkTest {
protected:
    void SetUp() override
    {
        CoreLinkTest::SetUp();
        walls_->ClearWalls();
        AddWall(1);
        AddWall(2);
    }

    void AddWall(int id)
    {
        ScreenWallRecord record;
        record.id = id;
        walls_->AddWall(record);
    }

    CScreenWallManager* walls_ = CScreenWallManager::GetInstance();
};

TEST_F(SceneRecall, WindowsOfADeviceSceneFillTheRecord)
{
    // A window is listed as state, window id, source, extra byte, extra word, then the left, top,
    // right and bottom values. The second one holds a source too large for its field and a
    // negative left edge.
    EditProfile([](procsim::DeviceProfile& p) {
        p.walls[0].scenes[4].windows = {{1, 2, 3, 4, 70000, 10, 20, 1910, 1070}, {1, 3, 300, 0, 0, -5, 0, 99, 99}};
    });
    EXPECT_TRUE(walls_->CallScene(1, 4));
    EXPECT_EQ("<CALL,4A>", LastFrame());
    const std::vector<SceneWindowEntry> windows = walls_->GetSceneWindowsAt(0);
    ASSERT_EQ(2u, windows.size());
    EXPECT_EQ(1, windows[0].state);
    EXPECT_EQ(2, windows[0].windowId);
    EXPECT_EQ(3, windows[0].source);
    EXPECT_EQ(4, windows[0].extraByte);
    // 70000 does not fit in 16 bits, so 70000 - 65536 = 4464 is stored.
    EXPECT_EQ(static_cast<uint16_t>(70000), windows[0].extraWord);
    EXPECT_EQ(10, windows[0].x0);
    EXPECT_EQ(1070, windows[0].y1);
    // Values are cut to the field's width.
    EXPECT_EQ(static_cast<uint8_t>(300), windows[1].source);
    // Coordinates are signed, so a window may begin left of the wall.
    EXPECT_EQ(-5, windows[1].x0);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SceneRecall, SceneZeroReadsTheWindowsShownNow)
{
    walls_->CallScene(1, 0);
    EXPECT_EQ("<CALL,0A>", LastFrame());
    ASSERT_EQ(1u, walls_->GetSceneWindowsAt(0).size());
    EXPECT_EQ(3839, walls_->GetSceneWindowsAt(0)[0].x1);
}

TEST_F(SceneRecall, LetterFollowsThePositionNotTheId)
{
    // Added in reverse, wall 2 takes position 0 and the letter A, and wall 1 takes position 1 and
    // the letter B.
    walls_->ClearWalls();
    AddWall(2);
    AddWall(1);
    walls_->CallScene(1, 1);
    EXPECT_EQ("<CALL,1B>", LastFrame());
    walls_->CallScene(2, 1);
    EXPECT_EQ("<CALL,1A>", LastFrame());
    // No wall of that id: nothing asked, nothing recalled.
    simulator_.ClearRecord();
    EXPECT_FALSE(walls_->CallScene(3, 1));
    EXPECT_TRUE(simulator_.Frames().empty());
}

TEST_F(SceneRecall, NoWindowsIsNotAnError)
{
    // This recall puts a window in the record first, so that the empty list below must come from
    // the second recall.
    walls_->CallScene(1, 1);
    ASSERT_EQ(1u, walls_->GetSceneWindowsAt(0).size());
    // An absent scene: the code, the scene and 0.
    EXPECT_TRUE(walls_->CallScene(1, 9));
    EXPECT_THAT(walls_->GetSceneWindowsAt(0), IsEmpty());
    // Windows whose first value is 0.
    EditProfile([](procsim::DeviceProfile& p) { p.walls[0].scenes[5].windows = {{0, 1, 1, 0, 0, 0, 0, 9, 9}}; });
    EXPECT_TRUE(walls_->CallScene(1, 5));
    EXPECT_THAT(walls_->GetSceneWindowsAt(0), IsEmpty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SceneRecall, AMalformedAnswerLeavesNoWindowsAndSaysSo)
{
    // Wall 2 is at position 1, hence the B in the stray answer and the index 1 in the checks. The
    // answer is too short to describe a window, and the windows recalled before it are dropped.
    walls_->CallScene(2, 1);
    ASSERT_EQ(1u, walls_->GetSceneWindowsAt(1).size());
    simulator_.ArmFault(procsim::Fault::Stray("<CALL,1B,1,2>"));
    EXPECT_FALSE(walls_->CallScene(2, 1));
    EXPECT_THAT(walls_->GetSceneWindowsAt(1), IsEmpty());
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"The window data is incorrect! <CALL,0A> returns a problem"), boxes_[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes_[0].type & MB_TYPEMASK);
}

// What the processor did not answer leaves the record's windows as they
// were, and the failure is told once: by the reconnect question when an
// operation lost the link (its later recalls say nothing), else by its own
// box.
TEST_F(SceneRecall, AFailedRecallKeepsTheWindowsAndIsToldOnce)
{
    // The box member is the string resource id of the one text expected. inOperation runs the
    // recalls inside a handler invocation, and connected = false takes the connection kind away
    // for their duration.
    struct Case {
        const char* name;
        procsim::Fault fault;
        bool inOperation;
        bool connected;
        UINT box;
    };
    const Case cases[] = {
        {"lost link", procsim::Fault::Silence().Times(procsim::kEveryFrame), true, true, 257},
        {"time-out outside an operation", procsim::Fault::Silence().Times(procsim::kEveryFrame), false, true, 303},
        {"refused", procsim::Fault::Error(4), true, true, 303},
        {"not connected", procsim::Fault::Silence(), true, false, 346},
    };
    // The reconnect question is answered with Cancel.
    boxAnswer_ = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The silence of an earlier case lasts for every frame, so it has to be lifted before the
        // recalls that give both walls a window.
        simulator_.ClearFaults();
        walls_->CallScene(1, 1);
        walls_->CallScene(2, 1);
        ASSERT_EQ(1u, walls_->GetSceneWindowsAt(0).size());
        ASSERT_EQ(1u, walls_->GetSceneWindowsAt(1).size());
        simulator_.ArmFault(c.fault);
        // Kept so that it can be put back after the recalls; the next case needs the connection
        // for its own first recalls.
        const int kind = app_->m_connectKind;
        if (!c.connected)
            app_->m_connectKind = kConnectNone;
        boxes_.clear();
        {
            // The optional opens an invocation just for the cases that want one, and the inner
            // block ends it before the results are checked.
            std::optional<CHandlerInvocation> operation;
            if (c.inOperation)
                operation.emplace();
            EXPECT_FALSE(walls_->CallScene(1, 1));
            // After a lost link this second recall fails too, but must add no box of its own.
            if (c.inOperation)
                walls_->CallScene(2, 1);
        }
        app_->m_connectKind = kind;
        EXPECT_EQ(1u, walls_->GetSceneWindowsAt(0).size());
        EXPECT_EQ(1u, walls_->GetSceneWindowsAt(1).size());
        // Comparing the whole list checks the number of boxes as well as the text: a second box
        // would fail it.
        EXPECT_EQ(std::vector<CString>{CString(MAKEINTRESOURCE(c.box))}, BoxTexts());
    }
}

} // namespace
} // namespace coretest
