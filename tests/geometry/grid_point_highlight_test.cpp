/*
 * Drives the grid point highlighter against a fake device link and compares the commands it sends
 * with the expected ones. A table row is a sequence of calls on one highlighter, because the pair
 * remembered from an earlier call decides whether a later one sends. The link answers the support
 * query per board and records what arrives, so both payload and number of commands are checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "geometry/GridPointHighlight.h"

namespace {

struct SentCommand {
    std::string code;
    std::vector<int32_t> values;
    int board, xyFlag, pqFlag;
    // Memberwise equality lets a test compare whole recorded sequences, with board and flags
    // included.
    bool operator==(const SentCommand&) const = default;
};

class FakeLink : public GridPointHighlightLink {
public:
    std::map<int, int> cursorSupport; // board -> answer; missing boards answer -1
    std::vector<SentCommand> sent;

    int GetCursorSupport(int board) override
    {
        const auto it = cursorSupport.find(board);
        return it == cursorSupport.end() ? -1 : it->second;
    }
    uint32_t SendDeviceCommand(const char* code, int32_t* values, int count, int board, int xyFlag, int pqFlag) override
    {
        // The values are copied at once, because the pointer and count describe a buffer owned by
        // the caller.
        sent.push_back({code, std::vector<int32_t>(values, values + count), board, xyFlag, pqFlag});
        return 0x10004; // a failure changes nothing
    }
};

struct Step {
    int board, first, second;
    bool sends;
};

struct HighlightCase {
    const char* name;
    std::vector<Step> steps;
};

class HighlightTest : public testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightTest, SendsEachDistinctPairOnce)
{
    FakeLink link;
    link.cursorSupport = {{1, 1}, {2, 3}, {3, 0}};
    CGridPointHighlighter highlighter;
    highlighter.SetLink(&link);
    std::vector<SentCommand> expected;
    for (const Step& step : GetParam().steps) {
        highlighter.Highlight(step.board, step.first, step.second);
        if (step.sends)
            expected.push_back({"MOVC", {step.first, step.second}, step.board, 0, 0});
    }
    EXPECT_EQ(link.sent, expected);
}

// The last pair is remembered without its board: 4, 5 on board 1 and then on board 2 sends once. A
// refused pair is not remembered: after board 3 answers 0 for 4, 5, board 1 still sends it. Board
// 9 has no entry and is refused through -1.
INSTANTIATE_TEST_SUITE_P(Sequences, HighlightTest,
                         testing::Values(HighlightCase{"SamePairTwice", {{1, 4, 5, true}, {1, 4, 5, false}}},
                                         HighlightCase{"SamePairOtherBoard", {{1, 4, 5, true}, {2, 4, 5, false}}},
                                         HighlightCase{"NewPair", {{1, 4, 5, true}, {1, 5, 4, true}, {1, 4, 5, true}}},
                                         HighlightCase{"UnsupportedBoard", {{3, 4, 5, false}, {1, 4, 5, true}}},
                                         HighlightCase{"NoOutputRecord", {{9, 0, 0, false}, {1, 0, 0, true}}},
                                         HighlightCase{"StartsWithoutLastPair",
                                                       {{1, -1, -1, false}, {1, 0, -1, true}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HighlightTest, WithoutLinkDoesNothing)
{
    CGridPointHighlighter highlighter;
    highlighter.Highlight(1, 2, 3);
    FakeLink link;
    link.cursorSupport = {{1, 1}};
    // The call without a link must not have stored 2, 3, or the repeat below would count as
    // already sent.
    highlighter.SetLink(&link);
    highlighter.Highlight(1, 2, 3);
    EXPECT_EQ(link.sent.size(), 1u);
}

TEST(HighlightTest, ProcessWideHighlighterServesTheViews)
{
    FakeLink link;
    link.cursorSupport = {{7, 1}};
    TheGridPointHighlighter().SetLink(&link);
    HighlightGridPoint(7, 11, 12);
    HighlightGridPoint(7, 11, 12);
    // The process-wide instance outlives this test while the link is a local, so it is detached
    // before the link is destroyed.
    TheGridPointHighlighter().SetLink(nullptr);
    HighlightGridPoint(7, 13, 14);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].values, (std::vector<int32_t>{11, 12}));
}

} // namespace
