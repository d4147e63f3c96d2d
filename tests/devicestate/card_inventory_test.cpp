// The card inventory against the simulator's slot matrix.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "core/CtrlCard.h"
#include "core/DeviceReadStrings.h"
#include "device/ConnectionWindow.h"
#include "device/DeviceStrings.h"
#include "framework/Wnd.h"
#include "reader_fixture.h"

static bool operator==(const _BSAECARDINFO& a, const _BSAECARDINFO& b)
{
    return a.type == b.type && a.value == b.value && a.slot == b.slot;
}

static void PrintTo(const _BSAECARDINFO& c, std::ostream* os)
{
    *os << "{type " << c.type << ", value " << c.value << ", slot " << c.slot << "}";
}

namespace {

using dstest::ReaderTest;
using procsim::CardSlot;

class RecordingWindow : public CWnd, public IConnectionWindow {
public:
    void Disconnect() override { ++disconnects; }
    void ShowConnectionDialog() override {}
    int disconnects = 0;
};

class CardInventory : public ReaderTest {
protected:
    void ConnectWithSlots(int columns, int rows, std::vector<CardSlot> slots)
    {
        Connect([&](procsim::DeviceProfile& p) {
            p.slotColumns = columns;
            p.slotRows = rows;
            p.slots = std::move(slots);
        });
    }
    CCtrlCard& Cards() { return *CCtrlCard::GetInstance(); }
};

TEST_F(CardInventory, ReadsEverySlotAndSortsEachKindByValue)
{
    ConnectWithSlots(2, 4, {{1, 7}, {1, 3}, {2, 5}, {9, 1}, {2, -1}, {3, 0}, {255, 8}, {2, 0}});
    EXPECT_EQ(1, Cards().Enumerate());

    std::vector<std::string> expected{"<GBMG>"};
    for (int slot = 1; slot <= 8; ++slot)
        expected.push_back("<RSMG," + std::to_string(slot) + ">");
    EXPECT_EQ(expected, Frames());

    ASSERT_EQ(2, Cards().GetInputCardCount());
    EXPECT_EQ((_BSAECARDINFO{1, 3, 2}), Cards().GetInputCard(0));
    EXPECT_EQ((_BSAECARDINFO{1, 7, 1}), Cards().GetInputCard(1));
    // Signed values: -1 before 0 before 5.
    ASSERT_EQ(3, Cards().GetOutputCardCount());
    EXPECT_EQ((_BSAECARDINFO{2, -1, 5}), Cards().GetOutputCard(0));
    EXPECT_EQ((_BSAECARDINFO{2, 0, 8}), Cards().GetOutputCard(1));
    EXPECT_EQ((_BSAECARDINFO{2, 5, 3}), Cards().GetOutputCard(2));
    ASSERT_EQ(1, Cards().GetSystemCardCount());
    EXPECT_EQ((_BSAECARDINFO{3, 0, 6}), Cards().GetSystemCard(0));
    EXPECT_EQ((_BSAECARDINFO{255, 8, 7}), Cards().GetErrorCard(0));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(CardInventory, IndexesOutsideAListGiveZeros)
{
    ConnectWithSlots(1, 2, {{1, 4}, {3, 1}});
    ASSERT_EQ(1, Cards().Enumerate());
    const _BSAECARDINFO zeros{0, 0, 0};
    EXPECT_EQ(zeros, Cards().GetInputCard(1));
    EXPECT_EQ(zeros, Cards().GetInputCard(-1));
    EXPECT_EQ(zeros, Cards().GetOutputCard(0));
    EXPECT_EQ(zeros, Cards().GetErrorCard(0));
}

struct MatrixFailure {
    const char* name;
    procsim::Fault fault;
};

void PrintTo(const MatrixFailure& c, std::ostream* os) { *os << c.name; }

class FailedMatrix : public CardInventory, public ::testing::WithParamInterface<MatrixFailure> {};

// A matrix query refused with an error word says so and drops the
// connection.
TEST_P(FailedMatrix, SaysSoAndDisconnects)
{
    ConnectWithSlots(1, 2, {{1, 4}, {3, 1}});
    simulator_.ArmFault(GetParam().fault);
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    EXPECT_EQ(0, Cards().Enumerate());
    app_->m_pMainWnd = nullptr;
    EXPECT_EQ(1, window.disconnects);
    EXPECT_THAT(BoxTexts(), ::testing::ElementsAre(Text(kStringCardQueryFailed)));
    EXPECT_EQ(0, CountFrames("<RSMG"));
    EXPECT_EQ(0, Cards().GetInputCardCount());
}

// A matrix query that finds no processor asks whether to reconnect, and the
// answer decides: Cancel keeps the connection, and nothing more is said.
TEST_F(CardInventory, ALostLinkAtTheMatrixQueryIsTheQuestionsAlone)
{
    ConnectWithSlots(1, 2, {{1, 4}, {3, 1}});
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("GBMG"));
    boxAnswer_ = IDCANCEL;
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    int cards = 1;
    {
        CHandlerInvocation operation;
        cards = Cards().Enumerate();
    }
    app_->m_pMainWnd = nullptr;
    EXPECT_EQ(0, cards);
    EXPECT_EQ(0, window.disconnects);
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes_[0].type & MB_TYPEMASK);
    EXPECT_EQ(0, CountFrames("<RSMG"));
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedMatrix, ::testing::Values(
    MatrixFailure{"Refused", procsim::Fault::Error(3).OnCommand("GBMG")},
    MatrixFailure{"NotSupported", procsim::Fault::NotSupported(1).OnCommand("GBMG")}),
    [](const auto& info) { return std::string(info.param.name); });

struct MatrixCase {
    const char* name;
    const char* answer; // the "GBMG" answer
};

void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

class CardMatrices : public CardInventory, public ::testing::WithParamInterface<MatrixCase> {};

// Matrices without slots, or with more than a processor carries, give 0
// without a message, without slot queries and with the link kept. Values an
// answer does not carry count as 0.
TEST_P(CardMatrices, EndWithoutAllSlots)
{
    const MatrixCase& c = GetParam();
    Connect([&](procsim::DeviceProfile& p) {
        p.slots = {{1, 9}, {1, 2}, {2, 1}};
        p.system["GBMG"] = dstest::Values(c.answer);
    });
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    EXPECT_EQ(0, Cards().Enumerate());
    app_->m_pMainWnd = nullptr;
    EXPECT_EQ(0, CountFrames("<RSMG"));
    EXPECT_EQ(0, Cards().GetInputCardCount());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(0, window.disconnects);
}

INSTANTIATE_TEST_SUITE_P(Answers, CardMatrices, ::testing::Values(
    MatrixCase{"NoColumns", "0,0,3"}, MatrixCase{"NegativeRows", "0,4,-2"},
    MatrixCase{"HugeMatrix", "0,100000,100000"}, MatrixCase{"NoRows", "0,2"}, MatrixCase{"NoValues", ""}));

// A slot answered without its type and value holds no card; the next slots
// are still read.
TEST_F(CardInventory, AShortSlotAnswerIsNoCard)
{
    ConnectWithSlots(1, 3, {{1, 9}, {1, 2}, {2, 1}});
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.system["RSMG,2"] = dstest::Values("2"); });
    EXPECT_EQ(1, Cards().Enumerate());
    EXPECT_EQ(3, CountFrames("<RSMG"));
    ASSERT_EQ(1, Cards().GetInputCardCount());
    EXPECT_EQ((_BSAECARDINFO{1, 9, 1}), Cards().GetInputCard(0));
    ASSERT_EQ(1, Cards().GetOutputCardCount());
    EXPECT_EQ((_BSAECARDINFO{2, 1, 3}), Cards().GetOutputCard(0));
    EXPECT_TRUE(boxes_.empty());
}

// A failed slot ends the inventory, which says so once: for a refusal over
// a working link, that the device information could not be read (the link
// works, so nothing asks for a reconnection); for a lost link, the reconnect
// question alone. The link stays.
TEST_F(CardInventory, ASlotThatFailsLeavesTheCardsReadSoFarUnsortedAndSaysSo)
{
    ConnectWithSlots(2, 2, {{1, 9}, {1, 2}, {2, 1}});
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    EXPECT_EQ(0, Cards().Enumerate());
    EXPECT_EQ(4, CountFrames("<RSMG"));
    ASSERT_EQ(2, Cards().GetInputCardCount());
    EXPECT_EQ((_BSAECARDINFO{1, 9, 1}), Cards().GetInputCard(0));
    EXPECT_THAT(BoxTexts(), ::testing::ElementsAre(Text(kStringDeviceInfoFailed)));
    EXPECT_EQ(0, window.disconnects);

    boxes_.clear();
    boxAnswer_ = IDCANCEL;
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("RSMG").Times(procsim::kEveryFrame));
    {
        CHandlerInvocation operation;
        EXPECT_EQ(0, Cards().Enumerate());
    }
    app_->m_pMainWnd = nullptr;
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes_[0].type & MB_TYPEMASK);
    EXPECT_EQ(0, window.disconnects);
}

// Without a connection the inventory says so, and nothing else.
TEST_F(CardInventory, WithoutAConnectionTheNoticeIsTheOneMessage)
{
    ConnectWithSlots(1, 2, {{1, 4}, {3, 1}});
    app_->m_connectKind = kConnectNone;
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    {
        CHandlerInvocation operation;
        EXPECT_EQ(0, Cards().Enumerate());
    }
    app_->m_pMainWnd = nullptr;
    EXPECT_THAT(BoxTexts(), ::testing::ElementsAre(Text(kStringDeviceNotConnected)));
    EXPECT_EQ(0, window.disconnects);
}

} // namespace
