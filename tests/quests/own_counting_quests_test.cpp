/*
 * Covers the mission quests, which keep their progress in PlayerPrefs because a mission is played
 * outside the hangar. When a level loads, the running quest stores the current level counter as a
 * marker; on its next entry it compares the marker with the counter, counts a win if the counter
 * has grown, and clears the marker. The tests act out that round trip by leaving one quest
 * instance and entering a new one, so the stored values are the link between the two.
 */
#include "quests/own_counting_quests.h"

#include <gtest/gtest.h>

#include <memory>

#include "character/character_services.h"
#include "character/characters_data.h"
#include "facilities/telephone_booth.h"
#include "framework/level_service.h"
#include "platform/prefs/player_prefs.h"
#include "quests/quests_controller.h"
#include "quests_world.h"

namespace game::quests_test {
namespace {

using Q = HangarQuestState;

struct OwnCountingQuestsTest : QuestsWorld {
    int finished = 0;

    std::shared_ptr<BaseQuest> Enter(Q type, int number) {
        std::shared_ptr<BaseQuest> quest = QuestsCreator::CreateQuest(type);
        quest->OnQuestFinished.Subscribe(this, [this](BaseQuest*) { ++finished; });
        BaseQuest::QuestData record = Record(type, number);
        quest->OnStateEnter(&record);
        return quest;
    }
    // The check runs on an instance of its own, so a mission still waiting to be counted is
    // visible to it through PlayerPrefs alone.
    bool Offered(Q type, int number = 1) {
        BaseQuest::QuestData record = Record(type, number);
        return QuestsCreator::CreateQuest(type)->CheckCanPerformQuest(&record);
    }
    static LevelService& Levels() { return *ServiceHub::LevelService(); }
};

// With a marker of 7, a return at 8 counts one mission, a return at 10 also counts one and not
// three, and a return at 7 means the level was lost. The target is 2, so one win does not complete
// the quest.
TEST_F(OwnCountingQuestsTest, AMissionCountsOnceBackInTheHangarWhenItWasWon) {
    const char* last = "CompleteHangarMissionsQuest_progress1Last";
    const struct {
        const char* name;
        int counterAtReturn;  // the regular-level counter when the player is back (7 at the start)
        int counted;
    } cases[] = {{"won", 8, 1}, {"won twice over", 10, 1}, {"lost", 7, 0}};
    for (const auto& c : cases) {
        // Without the wipe, the progress of one case would be added to the next.
        engine::PlayerPrefs::DeleteAll();
        Levels().SetOtherLevelNumber(7);
        EXPECT_FALSE(Offered(Q::CompleteNHangarMissions)) << c.name;  // no booth with a mission
        std::shared_ptr<BaseQuest> quest = Enter(Q::CompleteNHangarMissions, 2);
        Hub().TryLoadLevel();  // the mission's level loads
        EXPECT_EQ(engine::PlayerPrefs::GetInt(last), 7);
        // Exit must leave the marker in place. It makes the quest offered although there is no
        // booth, since otherwise the win could never be counted.
        quest->OnStateExit();
        EXPECT_TRUE(Offered(Q::CompleteNHangarMissions)) << c.name;  // still to be noticed
        Levels().SetOtherLevelNumber(c.counterAtReturn);
        // Leaves just the reports of the second entry, whose first one must already include the
        // mission counted there.
        reports.clear();
        quest = Enter(Q::CompleteNHangarMissions, 2);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CompleteHangarMissionsQuest_progress1"), c.counted) << c.name;
        // The value -1 means that no mission is pending, so entering again does not count the same
        // win twice.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(last), -1) << c.name;
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front().currentValue, std::to_string(c.counted));
        quest->OnStateExit();
    }
}

// Unlike the booth missions, a pending marker is not enough here: the office zone must exist as
// well.
TEST_F(OwnCountingQuestsTest, OfficeMissionsWatchTheSpecialCounterAndNeedAnOffice) {
    EXPECT_FALSE(Offered(Q::CompleteNOfficeMissions));
    engine::PlayerPrefs::SetInt("CompleteOfficeMissionsQuest_progress1Last", 3);
    EXPECT_FALSE(Offered(Q::CompleteNOfficeMissions));  // no office zone
    AddZone(HangarZoneType::Cabinet);
    EXPECT_TRUE(Offered(Q::CompleteNOfficeMissions));
    // The regular counter is above the marker and the special one equals it. With a target of 1,
    // reading the wrong counter would finish the quest at once.
    Levels().SetOtherLevelNumber(9);  // a booth mission won meanwhile does not count here
    Levels().SetSpecialLevelNumber(3);
    std::shared_ptr<BaseQuest> quest = Enter(Q::CompleteNOfficeMissions, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CompleteOfficeMissionsQuest_progress1"), 0);
}

TEST_F(OwnCountingQuestsTest, ABoothWithAMissionOffersTheHangarMissions) {
    HangarZoneController* floor = AddZone(HangarZoneType::First);
    auto* booth = engine::GameObject::Create("Booth", floor->transform())->AddComponent<TelephoneBooth>();
    booth->gameObject()->SetActive(true);  // the remote default hides booths at their first frame
    // The booth is present and active in both checks, so the mission flag decides the offer.
    booth->SetHasMission(false);
    EXPECT_FALSE(Offered(Q::CompleteNHangarMissions));
    booth->SetHasMission(true);
    EXPECT_TRUE(Offered(Q::CompleteNHangarMissions));
}

}  // namespace
}  // namespace game::quests_test
