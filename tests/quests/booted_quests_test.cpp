#include <gtest/gtest.h>

#include "character/counters/booted_hangar.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_screen.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/graphic.h"
#include "quests/base_quest.h"
#include "quests/quests_controller.h"

namespace game {
namespace {

// The game booted into the first hangar with every tutorial behind it, so quests run from the start.
struct BootedQuestsTest : BootedHangar {
    void SetUp() override {
        using H = HangarTutorialDataHolder;
        for (auto set : {&H::SetWasHangarTutorialCompleted, &H::SetWasSecondTutorialCompleted,
                         &H::SetWasCabinetTutorialCompleted, &H::SetWasLaboratoryTutorialCompleted,
                         &H::SetWasVehicleCraftTutorialCompleted, &H::SetWasOilDerrickTutorialCompleted,
                         &H::SetWasOilExchangeTutorialCompleted, &H::SetWasReceptionLimit1TutorialCompleted,
                         &H::SetWasReceptionLimit2TutorialCompleted, &H::SetWasVipCustomerTutorialCompleted,
                         &H::SetWasFireTutorialCompleted, &H::SetWasVehicleCraftedTutorialCompleted})
            set(true);
        BootedHangar::SetUp();
        for (int i = 0; i < 300 && !Running(); ++i) world.Frame();
    }
    static Hangar* TheHangar() { return Level() ? Level()->gameObject()->GetComponent<Hangar>() : nullptr; }
    static QuestsController* Quests() { return TheHangar() ? TheHangar()->Quests() : nullptr; }
    static BaseQuest* Running() {
        QuestsController* quests = Quests();
        return quests ? quests->currentQuestInstance.get() : nullptr;
    }
    static HangarScreen* Screen() {
        engine::GameObject* go = UiManager::Instance()->ActiveScreen();
        return go ? go->GetComponent<HangarScreen>() : nullptr;
    }
    static bool PanelShown() { return Screen() && Screen()->questsRoot->activeSelf(); }
    static std::string Shown() {
        auto* widget = dynamic_cast<QuestsUIProgress*>(Screen()->questProgress.Get());
        return widget ? widget->firstNumber->text() + "/" + widget->secondNumber->text() : "<no widget>";
    }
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

    const int reward = Running()->Reward();
    const int before = ServiceHub::MoneyService()->GetValue(Currency::money);
    Order();
    Order();
    world.Step(0.3f);
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), before + reward);
    world.Step(1);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->QuestKey(), "hangar_bin_1");
    EXPECT_EQ(engine::PlayerPrefs::GetString("CompletedQuests1"), R"(["hangar_orders_1"])");
}

}  // namespace
}  // namespace game
