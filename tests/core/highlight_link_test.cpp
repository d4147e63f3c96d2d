// The grid-point highlight reaches the processor through the application.
#include <gtest/gtest.h>

#include <utility>

#include "core/OutputManager.h"
#include "geometry/GridPointHighlight.h"
#include "link_support.h"

namespace coretest {
namespace {

// The output manager is one instance shared by the whole test program, so the records are cleared
// before and after a test. Output 2 is given cursor support 1 and output 3 gets 0.
class HighlightLink : public CoreLinkTest {
protected:
    void SetUp() override
    {
        CoreLinkTest::SetUp();
        COutputManager* outputs = COutputManager::GetInstance();
        outputs->ClearOutputs();
        for (const auto& [id, cursorSupport] : {std::pair{2, 1}, std::pair{3, 0}}) {
            OutputRecord record;
            record.id = id;
            record.cursorSupport = cursorSupport;
            outputs->AddOutput(record);
        }
    }

    void TearDown() override
    {
        COutputManager::GetInstance()->ClearOutputs();
        CoreLinkTest::TearDown();
    }
};

TEST_F(HighlightLink, AnOutputWithCursorSupportGetsTheMark)
{
    // The output id opens the frame and the grid position follows the command: output 2 at 5, 7
    // gives "<2Y,MOVC,5,7>".
    HighlightGridPoint(2, 5, 7);
    EXPECT_EQ("<2Y,MOVC,5,7>", LastFrame());
}

TEST_F(HighlightLink, OutputsWithoutCursorSupportOrRecordGetNothing)
{
    // Counted first, so that frames recorded earlier do not matter.
    const size_t before = Frames().size();
    HighlightGridPoint(3, 6, 8);
    HighlightGridPoint(9, 6, 9);
    EXPECT_EQ(before, Frames().size());
}

} // namespace
} // namespace coretest
