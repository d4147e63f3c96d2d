// Controls left out of mnemonic matching, and the action list taking
// actions by id.

#include <gtest/gtest.h>

#include <initializer_list>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/ControlAction.h"

namespace {

class ControlMnemonicsTest : public BarSiteTest {};

// Both mnemonic searches, the bar's own and the collection's, skip an
// excluded control: the other control with the same letter is found
// without ambiguity, and none when both are excluded.
TEST_F(ControlMnemonicsTest, AnExcludedControlIsNeverMatched)
{
    AddButton(100, L"&Open");
    AddButton(101, L"&Other");
    AddButton(102, L"Print");
    const struct {
        std::initializer_list<int> excluded;
        UINT nKey;
        int nExpected;
        BOOL bAmbiguous;
    } cases[] = {
        {{}, 'O', 0, TRUE},
        {{0}, 'O', 1, FALSE},
        {{0, 1}, 'O', -1, FALSE},
        {{2}, 'P', -1, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<char>(c.nKey) << " expected " << c.nExpected);
        for (int i = 0; i < bar.GetControlCount(); i++)
            bar.GetControl(i)->SetMnemonicExcluded(FALSE);
        for (int nIndex : c.excluded)
            bar.GetControl(nIndex)->SetMnemonicExcluded(TRUE);
        // A tracking bar lets first letters count too.
        bar.SetTrackingMode(TRUE, FALSE, TRUE);
        BOOL bAmbiguous = !c.bAmbiguous;
        EXPECT_EQ(bar.FindMnemonicControl(c.nKey, bAmbiguous), c.nExpected);
        EXPECT_EQ(bAmbiguous, c.bAmbiguous);
        bAmbiguous = !c.bAmbiguous;
        CKTKControl* pFound = commandBars.FindMnemonicControl(&bar, c.nKey, bAmbiguous);
        EXPECT_EQ(pFound ? pFound->GetIndex() : -1, c.nExpected);
        EXPECT_EQ(bAmbiguous, c.bAmbiguous);
        bar.SetTrackingMode(FALSE, FALSE, FALSE);
    }
}

// An action that says when it goes.
class CountedAction : public CKTKControlAction {
public:
    CountedAction(CKTKControlActionList* pList, int nId, int& nDeleted)
        : CKTKControlAction(pList, nId)
        , m_nDeleted(nDeleted)
    {
    }
    ~CountedAction() override { m_nDeleted++; }

private:
    int& m_nDeleted;
};

TEST(ControlActionListTest, InsertKeepsTheIdOrderAndReleasesWhatItRefuses)
{
    int nDeleted = 0;
    {
        CKTKControlActionList list(nullptr);
        auto* pTwenty = new CountedAction(&list, 20, nDeleted);
        auto* pTen = new CountedAction(&list, 10, nDeleted);
        EXPECT_EQ(list.Insert(20, pTwenty), pTwenty);
        EXPECT_EQ(list.Insert(10, pTen), pTen);
        // The id is already there: the list keeps its own action.
        EXPECT_EQ(list.Insert(10, new CountedAction(&list, 10, nDeleted)), pTen);
        EXPECT_EQ(nDeleted, 1);
        // An id that is not the action's own would break the order.
        EXPECT_EQ(list.Insert(30, new CountedAction(&list, 5, nDeleted)), nullptr);
        EXPECT_EQ(nDeleted, 2);
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetAt(0), pTen);
        EXPECT_EQ(list.GetAt(1), pTwenty);
        EXPECT_EQ(list.FindAction(20), pTwenty);
    }
    EXPECT_EQ(nDeleted, 4);
}

} // namespace
