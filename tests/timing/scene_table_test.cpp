/*
 * Runs the scene table against a database file and checks what it stores for each screen. The
 * fixture opens the database and the table over it, and the tests change rows through the table or
 * the scene record functions. They then load a screen again and compare its rows as flat text.
 * Several tests put the same scene number on two screens, so a change that ignored the screen
 * would show in the other list.
 */
#include "timing/SceneTable.h"

#include <gtest/gtest.h>

#include "tests/timing/timing_test_support.h"

namespace {

struct Row {
    const wchar_t* id;
    const wchar_t* name;
    const wchar_t* runTime;
};

// Both overloads build the same "id|name|runTime" text, so loaded and expected rows compare as
// plain string vectors, order included.
std::vector<std::wstring> Flatten(const std::vector<SceneRow>& rows)
{
    std::vector<std::wstring> texts;
    for (const SceneRow& row : rows)
        texts.push_back(std::wstring(row.sceneId) + L"|" + row.name.GetString() + L"|" + row.runTime.GetString());
    return texts;
}

std::vector<std::wstring> Flatten(std::initializer_list<Row> rows)
{
    std::vector<std::wstring> texts;
    for (const Row& row : rows)
        texts.push_back(std::wstring(row.id) + L"|" + row.name + L"|" + row.runTime);
    return texts;
}

class SceneTableTest : public ShippedDatabaseTest {
protected:
    std::vector<std::wstring> Scenes(int screen)
    {
        std::vector<SceneRow> rows;
        // An ASSERT macro returns without a value and would not compile in this function.
        EXPECT_TRUE(scenes.Load(screen, rows));
        return Flatten(rows);
    }

    // Members are built in declaration order and destroyed in reverse, so the database must stay
    // above the table constructed from it.
    CResolutionDatabase database{L".\\tzq71x.db"};
    CSceneTable scenes{database};
};

TEST_F(SceneTableTest, EachScreenListsItsOwnScenesInNumberOrder)
{
    ASSERT_TRUE(scenes.IsOpen());
    EXPECT_TRUE(Scenes(1).empty());
    const struct {
        int screen, id;
        const wchar_t* name;
    } added[] = {{1, 10, L"Ten"}, {1, 2, L"Two"}, {2, 1, L"One B"}, {1, 1, L"One"}};
    // The scenes go in out of order. Sorted as text, screen 1 would read 1, 10, 2; the expected 1,
    // 2, 10 needs a numeric order. No run time is passed, yet each row reads 00:00:05.
    for (const auto& a : added) {
        const DatabaseResult result = scenes.Add(a.screen, a.id, a.name);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.changes, 1);
    }
    EXPECT_EQ(Scenes(1), Flatten({{L"1", L"One", L"00:00:05"}, {L"2", L"Two", L"00:00:05"}, {L"10", L"Ten", L"00:00:05"}}));
    EXPECT_EQ(Scenes(2), Flatten({{L"1", L"One B", L"00:00:05"}}));
}

TEST_F(SceneTableTest, RenameAndDeleteTouchOneScreen)
{
    scenes.Add(1, 3, L"A3");
    scenes.Add(2, 3, L"B3");
    scenes.Add(1, 4, L"A4");
    // The name carries both kinds of quotes and must come back unchanged.
    EXPECT_EQ(scenes.Rename(2, L"It's \"B\"", L"3").changes, 1);
    EXPECT_EQ(Scenes(1), Flatten({{L"3", L"A3", L"00:00:05"}, {L"4", L"A4", L"00:00:05"}}));
    EXPECT_EQ(Scenes(2), Flatten({{L"3", L"It's \"B\"", L"00:00:05"}}));

    EXPECT_EQ(scenes.Delete(2, 3).changes, 1);
    EXPECT_EQ(Scenes(1), Flatten({{L"3", L"A3", L"00:00:05"}, {L"4", L"A4", L"00:00:05"}}));
    EXPECT_TRUE(Scenes(2).empty());
    EXPECT_EQ(scenes.Delete(1, 3).changes, 1);
    EXPECT_EQ(Scenes(1), Flatten({{L"4", L"A4", L"00:00:05"}}));
}

TEST_F(SceneTableTest, TheRunTimeIsStoredOnTheRowOfOneScreen)
{
    scenes.Add(1, 5, L"A5");
    scenes.Add(2, 5, L"B5");
    scenes.Add(1, 6, L"A6");
    EXPECT_EQ(scenes.SetRunTime(1, L"5", L"01:02:03").changes, 1);
    EXPECT_EQ(scenes.SetRunTime(2, L"5", L"00:10:00").changes, 1);
    EXPECT_EQ(Scenes(1), Flatten({{L"5", L"A5", L"01:02:03"}, {L"6", L"A6", L"00:00:05"}}));
    EXPECT_EQ(Scenes(2), Flatten({{L"5", L"B5", L"00:10:00"}}));
}

TEST_F(SceneTableTest, AddingAListedSceneFailsWithTheDatabasesText)
{
    scenes.Add(1, 1, L"One");
    const DatabaseResult again = scenes.Add(1, 1, L"Again");
    EXPECT_FALSE(again.ok);
    // Find returns -1 when the text is absent.
    EXPECT_NE(again.error.Find(L"UNIQUE"), -1) << again.error.GetString();
    EXPECT_EQ(Scenes(1), Flatten({{L"1", L"One", L"00:00:05"}}));
}

TEST_F(SceneTableTest, SynchronisationTouchesScreenARowsOnly)
{
    scenes.Add(2, 2, L"B2");
    SaveSceneRecord(L"First", 2);
    SaveSceneRecord(L"Second's", 2);
    SaveSceneRecord(L"Other", 7);
    // Saving scene 2 twice leaves one row with the later name.
    EXPECT_EQ(Scenes(1), Flatten({{L"2", L"Second's", L"00:00:05"}, {L"7", L"Other", L"00:00:05"}}));
    EXPECT_EQ(Scenes(2), Flatten({{L"2", L"B2", L"00:00:05"}}));

    // Wall B's scene 2 is not wall A's: it stays.
    DeleteSceneRecord(2);
    EXPECT_EQ(Scenes(1), Flatten({{L"7", L"Other", L"00:00:05"}}));
    EXPECT_EQ(Scenes(2), Flatten({{L"2", L"B2", L"00:00:05"}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TimingFolderTest, WithoutADatabaseTheSceneTableRunsNothing)
{
    CResolutionDatabase database(L"none.db");
    CSceneTable scenes(database);
    EXPECT_FALSE(scenes.IsOpen());
    std::vector<SceneRow> rows;
    EXPECT_FALSE(scenes.Load(1, rows));
    const DatabaseResult result = scenes.Add(1, 1, L"One");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.IsEmpty());
    // The failed open, load and add together raise one box, not one each.
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace
