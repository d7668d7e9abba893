/*
 * Runs quests inside the booted game, where the hangar's own controller picks them, shows them on
 * the panel and moves on to the next. The first fixture marks the tutorials as completed before
 * booting and then waits for a quest to run; its helpers look up the live hangar, controller and
 * screen afresh on each call. The second fixture enters further quest kinds by hand beside the
 * running one. The controller does not know these, so a test that depends on their Update has to
 * call it itself. Progress is followed through achievement events, reports and player prefs.
 */
#include <gtest/gtest.h>

#include "character/boxes_holder.h"
#include "character/character_services.h"
#include "character/counters/booted_hangar.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_screen.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/graphic.h"
#include "quests/base_quest.h"
#include "quests/one_shot_quests.h"
#include "quests/own_counting_quests.h"
#include "quests/quests_controller.h"

namespace game {
namespace {

// The game booted into the first hangar with every tutorial behind it, so quests run from the start.
struct BootedQuestsTest : BootedHangar {
    void SetUp() override {
        using H = HangarTutorialDataHolder;
        // The setters are static and share one signature, so they can be called through a list of
        // pointers. The flags have to be stored before the boot below for the hangar to start with
        // the tutorials done.
        for (auto set : {&H::SetWasHangarTutorialCompleted, &H::SetWasSecondTutorialCompleted,
                         &H::SetWasCabinetTutorialCompleted, &H::SetWasLaboratoryTutorialCompleted,
                         &H::SetWasVehicleCraftTutorialCompleted, &H::SetWasOilDerrickTutorialCompleted,
                         &H::SetWasOilExchangeTutorialCompleted, &H::SetWasReceptionLimit1TutorialCompleted,
                         &H::SetWasReceptionLimit2TutorialCompleted, &H::SetWasVipCustomerTutorialCompleted,
                         &H::SetWasFireTutorialCompleted, &H::SetWasVehicleCraftedTutorialCompleted})
            set(true);
        BootedHangar::SetUp();
        // Waits at most 300 frames for the controller to start a quest. If none starts, the loop
        // simply ends and the test's own check on Running() reports it.
        for (int i = 0; i < 300 && !Running(); ++i) world.Frame();
    }
    static Hangar* TheHangar() { return Level() ? Level()->gameObject()->GetComponent<Hangar>() : nullptr; }
    static QuestsController* Quests() { return TheHangar() ? TheHangar()->Quests() : nullptr; }
    // Returns a borrowed pointer into the controller's shared one, or null when there is no
    // hangar, controller or current quest. Fetch it again after anything that can drop or replace
    // the quest.
    static BaseQuest* Running() {
        QuestsController* quests = Quests();
        return quests ? quests->currentQuestInstance.get() : nullptr;
    }
    static HangarScreen* Screen() {
        engine::GameObject* go = UiManager::Instance()->ActiveScreen();
        return go ? go->GetComponent<HangarScreen>() : nullptr;
    }
    static bool PanelShown() { return Screen() && Screen()->questsRoot->activeSelf(); }
    // Needs the hangar screen to be active, as Screen() is dereferenced unchecked. A missing or
    // different widget gives a text that no expected value matches.
    static std::string Shown() {
        auto* widget = dynamic_cast<QuestsUIProgress*>(Screen()->questProgress.Get());
        return widget ? widget->firstNumber->text() + "/" + widget->secondNumber->text() : "<no widget>";
    }
    // The total sent is 0 because quests count the updates they hear, not the value.
    static void Order() {
        ServiceHub::EventsService()->AchievementsEvents().UpdateAchievement(AchievementType::Orders, 0);
    }
};

TEST_F(BootedQuestsTest, TheFirstQuestRunsOnThePanelPausesForATutorialAndPaysWhenDone) {
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->QuestKey(), "hangar_orders_1");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Shown(), "0/3");
    Order();
    EXPECT_EQ(Shown(), "1/3");

    // A starting tutorial drops the running quest and hides the panel. The counter stays stored,
    // so the same quest resumes at 1/3 once the tutorial ends, without the order made in between.
    ServiceHub::EventsService()->SetTutorialState(true, TutorialType::Fire);
    world.Frame();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(PanelShown());
    Order();  // not counted while dropped
    ServiceHub::EventsService()->SetTutorialState(false, TutorialType::Fire);
    world.Frame();
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->QuestKey(), "hangar_orders_1");
    EXPECT_EQ(Shown(), "1/3");

    // Read before the last orders, because finishing replaces the current quest and its reward
    // with the next one's.
    const int reward = Running()->Reward();
    const int before = ServiceHub::MoneyService()->GetValue(Currency::money);
    Order();
    Order();
    // Two orders take 1/3 to 3/3. After 0.3 s the 0.2 s payment delay is over; one more second
    // passes the 0.9 s finish delay, and the controller starts the next quest.
    world.Step(0.3f);
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), before + reward);
    world.Step(1);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->QuestKey(), "hangar_bin_1");
    // Finished quests are stored as a JSON array of their keys.
    EXPECT_EQ(engine::PlayerPrefs::GetString("CompletedQuests1"), R"(["hangar_orders_1"])");
}

// Quest kinds that follow the live player and the crafting, entered beside the running quest.
struct BootedKindsTest : BootedQuestsTest {
    std::vector<QuestEventInfo> reports;
    int finished = 0;

    void SetUp() override {
        BootedQuestsTest::SetUp();
        ServiceHub::EventsService()->HangarEvents().OnQuestUpdated.Subscribe(
            this, [this](const QuestEventInfo& info) { reports.push_back(info); });
    }
    // Takes the steps a controller would: create, check that the quest can be offered, enter. The
    // finish handler is attached before entering so that no finish can be missed. The caller holds
    // the returned pointer and keeps the quest alive with it.
    std::shared_ptr<BaseQuest> Enter(HangarQuestState type, int number) {
        std::shared_ptr<BaseQuest> quest = QuestsCreator::CreateQuest(type);
        quest->OnQuestFinished.Subscribe(this, [this](BaseQuest*) { ++finished; });
        BaseQuest::QuestData record;
        record.info = {type, "k", number, false, 1};
        record.hangar = TheHangar();
        EXPECT_TRUE(quest->CheckCanPerformQuest(&record));
        quest->OnStateEnter(&record);
        return quest;
    }
    // Shows the latest report from whichever quest sent it, so read it right after the step in
    // question. At least one report must have arrived, since back() on an empty vector is
    // undefined.
    std::string Last() const { return reports.back().currentValue + "/" + reports.back().targetValue; }
};

TEST_F(BootedKindsTest, RidingTimeCountsWholeSecondsInChunksOfFive) {
    // The counter holds seconds while the target is in minutes: 90 s of 2 minutes reads 1.5/2, a
    // progress of 0.75.
    engine::PlayerPrefs::SetInt("RideVehiclesTimeQuest_progress1", 90);
    std::shared_ptr<BaseQuest> quest = Enter(HangarQuestState::RideVehiclesNTime, 2);
    EXPECT_EQ(Last(), "1.5/2");
    EXPECT_FLOAT_EQ(reports.back().progress, 0.75f);
    engine::PlayerPrefs::SetInt("RideVehiclesTimeQuest_progress1", 0);

    player->SetCharType(CharacterType::Character);
    for (int i = 0; i < 120; ++i) quest->Update();  // walking counts nothing
    world.Step(1);
    player->SetCharType(CharacterType::Jetpack);
    const float frame = world.frameLength();
    // Riding for 12.7 s fills two chunks of five seconds, so 10 is stored and the rest is not.
    for (float t = 0; t < 12.7f; t += frame) {
        world.Frame();
        quest->Update();
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RideVehiclesTimeQuest_progress1"), 10);
    quest->OnStateExit();
    // Six more seconds would fill at least one further chunk if the quest were still counting
    // after its exit.
    world.Step(6);
    quest->Update();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RideVehiclesTimeQuest_progress1"), 10);
}

TEST_F(BootedKindsTest, CarriedBoxesFollowThePlayersOwnPile) {
    std::shared_ptr<BaseQuest> quest = Enter(HangarQuestState::TakeNBoxesAtOneTime, 4);
    EXPECT_EQ(Last(), "0/4");
    EventsService* events = ServiceHub::EventsService();
    events->UpdateBoxesCount(nullptr, 0, 9, BoxType::Blue);  // some other controller
    EXPECT_EQ(Last(), "0/4");
    // The value shown is the new count of the pile, not a sum of pickups, so it falls again when
    // boxes leave: 3, then 2, then 4.
    events->UpdateBoxesCount(player->Collecting(), 0, 3, BoxType::Blue);
    EXPECT_EQ(Last(), "3/4");
    events->UpdateBoxesCount(player->Collecting(), 3, 2, BoxType::Blue);
    EXPECT_EQ(Last(), "2/4");
    EXPECT_EQ(finished, 0);
    events->UpdateBoxesCount(player->Collecting(), 2, 4, BoxType::Blue);
    EXPECT_EQ(finished, 0);  // the hangar screen is shown: the finish comes 0.9 s later
    world.Step(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(BootedKindsTest, CraftingQuestsCountCraftStarts) {
    CharacterProgressService* progress = ServiceHub::Progress();
    // With these two unlocked, HoverBoard comes next and Jetpack after it, the two vehicles still
    // to be crafted.
    progress->UnlockSkin(CharacterType::ThreeWheelScooter);
    progress->UnlockSkin(CharacterType::PalletJack);
    progress->UpdateNextSkin();
    std::shared_ptr<BaseQuest> craft = Enter(HangarQuestState::UnlockVehicle, 1);
    // The target shown is 2 although the record says 1: this kind takes it from the vehicles left,
    // not from the record.
    std::shared_ptr<BaseQuest> all = Enter(HangarQuestState::UnlockAllVehicles, 1);
    EXPECT_EQ(Last(), "0/2");
    ASSERT_EQ(progress->NextSkin(), CharacterType::HoverBoard);
    progress->StartCrafting();
    EXPECT_EQ(Last(), "1/2");
    world.Step(1);
    EXPECT_EQ(finished, 1);  // the vehicle quest: its target's craft started
    // Completing a craft adds nothing, as the step was already counted when the craft started.
    progress->ForceCompleteCrafting();
    EXPECT_EQ(Last(), "1/2");
    ASSERT_EQ(progress->NextSkin(), CharacterType::Jetpack);
    progress->StartCrafting();
    EXPECT_EQ(Last(), "2/2");
    world.Step(1);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UnlockAllVehiclesQuest_progress1"));
}

}  // namespace
}  // namespace game
