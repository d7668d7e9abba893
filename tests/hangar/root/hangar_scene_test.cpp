// The game booted into the hangar scene: where the player starts and the position kept across a
// mission level.
#include <gtest/gtest.h>

#include <string>

#include "character/counters/booted_hangar.h"
#include "character/drop_item.h"
#include "facilities/vehicle_craft_stand.h"
#include "framework/cheat_options.h"
#include "framework/event_hubs.h"
#include "framework/money.h"
#include "hangar/hangar.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/worker_upgrader.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace game {
namespace {

struct HangarSceneTest : BootedHangar {
    void SetUp() override {}
    void Boot() {
        BootedHangar::SetUp();
        hangar = Level() ? Level()->gameObject()->GetComponent<Hangar>() : nullptr;
    }
    engine::Vector3 PlayerAt() const { return player->transform()->position(); }

    Hangar* hangar = nullptr;
};

void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(HangarSceneTest, TheSceneRootInitialisesItsHangar) {
    Boot();
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(hangar->HangarId(), HangarType::Hangar);
    EXPECT_TRUE(hangar->wasInitialized);
    // The free first steps of the open zone are saved as they are applied (the reception and the
    // transformator are the first tutorial's purchases).
    EXPECT_EQ(engine::PlayerPrefs::GetString("1Progress", "-"), R"({"First":"1","First+UnloadingArea":"1"})");
    // A new player starts at the first spawn point.
    ExpectNear(PlayerAt(), hangar->FirstSpawnPoint()->position());
}

TEST_F(HangarSceneTest, ANewPlayerFindsTheFirstZoneOpenAndItsFreeItemsBuilt) {
    Boot();
    ASSERT_NE(hangar, nullptr);
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
    // The first zone and every zone of the unlock order.
    ASSERT_EQ(hangar->Zones().size(), 9u);
    HangarZoneController* first = hangar->GetZoneByType(HangarZoneType::First);
    HangarZoneController* second = hangar->GetZoneByType(HangarZoneType::Second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->IsOpened());
    EXPECT_TRUE(first->dropItem);  // its key card allows the second zone
    EXPECT_FALSE(second->IsOpened());
    const std::map<std::string, std::string> expected{{"First", "1"}, {"First+UnloadingArea", "1"}};
    EXPECT_EQ(hangar->itemsProgress, expected);
    EXPECT_EQ(hangar->GetItemZone(first->UpgradableItems().back().Get()), HangarZoneType::First);

    // Customers start coming to the open desk.
    for (int i = 0; i < 20 * 60 && !engine::FindObjectOfType<HangarCustomer>(); ++i) world.Frame();
    EXPECT_NE(engine::FindObjectOfType<HangarCustomer>(), nullptr);
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

TEST_F(HangarSceneTest, WhatStandsInALockedZoneWakesWhenTheZoneOpens) {
    Boot();
    ASSERT_NE(hangar, nullptr);
    HangarZoneController* lab = hangar->GetZoneByType(HangarZoneType::Laboratory);
    HangarZoneController* second = hangar->GetZoneByType(HangarZoneType::Second);
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(second, nullptr);
    const auto asleep = [](HangarZoneController* zone) {
        std::vector<std::string> awake;
        for (engine::Transform* child : zone->transform()->children())
            if (child->gameObject()->name() == "Content" && child->gameObject()->activeInHierarchy())
                awake.push_back(zone->gameObject()->name());
        return awake.empty();
    };
    EXPECT_TRUE(asleep(lab));
    EXPECT_TRUE(asleep(second));
    EXPECT_FALSE(asleep(hangar->GetZoneByType(HangarZoneType::First))) << "the open zone's facilities run";
    EXPECT_EQ(engine::FindObjectOfType<VehicleCraftStand>(), nullptr) << "the craft desk sleeps";

    second->Upgrade(true, false);
    lab->Upgrade(true, false);
    world.Frames(2);
    EXPECT_FALSE(asleep(second));
    EXPECT_FALSE(asleep(lab));
    EXPECT_NE(engine::FindObjectOfType<VehicleCraftStand>(), nullptr);
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

TEST_F(HangarSceneTest, DebugOptionsAndTheVideoRewardReachTheLiveHangar) {
    Boot();
    ASSERT_NE(hangar, nullptr);
    ASSERT_TRUE(LevelController::subsystems().currentRwReward);
    EXPECT_EQ(LevelController::subsystems().currentRwReward(), std::make_pair(1100, Currency::money));

    MoneyService& wallet = *ServiceHub::MoneyService();
    const int before = wallet.GetValue(Currency::money);
    CheatOptions options;
    options.CompleteNextZone();
    HangarZoneController* first = hangar->GetZoneByType(HangarZoneType::First);
    for (const engine::Ref<UpgradableItem>& item : first->UpgradableItems()) {
        SCOPED_TRACE(item->ItemId());
        EXPECT_TRUE(item->IsFullyUpgraded());
        if (item->WorkerUpgrader() && item->HasWorker()) {
            EXPECT_TRUE(item->WorkerUpgrader()->IsFullyUpgraded());
        }
        EXPECT_EQ(hangar->itemsProgress[item->ItemId()], item->ProgressText());
    }
    EXPECT_EQ(wallet.GetValue(Currency::money), before);

    options.FullUpgrade();
    EXPECT_TRUE(hangar->GetZoneByType(HangarZoneType::Second)->IsUnlocked());
}

TEST_F(HangarSceneTest, ReturningFromAMissionPutsThePlayerBack) {
    struct Case {
        int flag;
        const char* position;
        bool moved;
    } cases[] = {
        {1, "1.5:0:-2", true},     {1, "1,5:0:-2", true},  // written under a comma number format
        {1, "1.5:zero:-2", false}, {1, "1.5:0", false},   {1, "", false}, {0, "1.5:0:-2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + " \"" + c.position + "\"");
        engine::Engine::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("WasHangarTutorialCompleted", 1);
        engine::PlayerPrefs::SetInt("ShouldSpawnCharacterInPosition", c.flag);
        engine::PlayerPrefs::SetString("CharacterLastPosition", c.position);
        Boot();
        ASSERT_NE(hangar, nullptr);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("ShouldSpawnCharacterInPosition", -1), 0);
        if (c.moved) ExpectNear(PlayerAt(), engine::Vector3(1.5f, 0, -2));
        else ExpectNear(PlayerAt(), Level()->characterRoot->position());
    }
}

TEST_F(HangarSceneTest, LoadingAMissionLevelKeepsThePlayersPosition) {
    engine::PlayerPrefs::SetInt("WasHangarTutorialCompleted", 1);
    Boot();
    ASSERT_NE(hangar, nullptr);
    player->transform()->SetPosition(engine::Vector3(2.25f, 0, -3.5f));
    ServiceHub::EventsService()->HangarEvents().OnLevelLoaded.Raise();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShouldSpawnCharacterInPosition", 0), 1);
    const engine::Vector3 roots = player->Roots()->transform()->position();
    const std::string stored = engine::PlayerPrefs::GetString("CharacterLastPosition", "");
    EXPECT_EQ(stored.find(','), std::string::npos) << stored;
    ExpectNear(roots, engine::Vector3(2.25f, 0, -3.5f));

    // The next entry puts the player there and clears the flag.
    engine::Engine::Reset();
    Boot();
    ExpectNear(PlayerAt(), roots);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShouldSpawnCharacterInPosition", -1), 0);
}

}  // namespace
}  // namespace game
