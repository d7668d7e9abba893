// The game booted into the hangar scene: where the player starts and the position kept across a
// mission level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "character/animation_controller.h"
#include "character/counters/booted_hangar.h"
#include "character/drop_item.h"
#include "facilities/vehicle_craft_stand.h"
#include "framework/cheat_options.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/money.h"
#include "hangar/hangar.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_screen.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/hangar_zones_unlock_handler.h"
#include "hangar/reception_money_stack.h"
#include "hangar/reception_worker.h"
#include "hangar/transformator_worker.h"
#include "hangar/worker_upgrader.h"
#include "platform/anim/animator.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/draw_list.h"
#include "tutorial/hangar_tutorial_controller_new.h"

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

// A game saved mid-play: every tutorial done, the first zone's desk and machine open with a
// receptionist and a level-2 machine worker, eight jars on the machine's piles and six money boxes
// (480) left on the desk's stack.
void SaveAGameMidPlay() {
    for (const char* flag :
         {"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted",
          "WasLaboratoryTutorialCompleted", "WasVehicleCraftTutorialCompleted", "WasVehicleCraftedTutorialCompleted",
          "WasReceptionLimit1TutorialCompleted", "WasReceptionLimit2TutorialCompleted",
          "WasVipCustomerTutorialCompleted", "WasFireTutorialCompleted"})
        engine::PlayerPrefs::SetInt(flag, 1);
    engine::PlayerPrefs::SetString(
        "1Progress", R"({"First":"1","First+UnloadingArea":"1","First+Reception":"1+1","First+Transformator":"1+2"})");
    engine::PlayerPrefs::SetInt("SavedOutputBoxesCount_Transformator_1", 8);
    engine::PlayerPrefs::SetInt("MoneyOnReception_First+Reception_1", 6);
    engine::PlayerPrefs::SetInt("RewardOnReception_First+Reception_1", 480);
}

// Steers the character to `target` with a finger held on the screen, as a player does; false when it
// does not get within `within` in `maxFrames`. `eachFrame` runs after every frame.
bool WalkTo(
    testing_support::TestWorld& world, PlayerCharacter* player, engine::Vector3 target, float within, int maxFrames,
    const std::function<void()>& eachFrame = [] {}) {
    const engine::Vector2 centre{540, 900};
    engine::ScriptedInput::Press(centre);
    world.Frame();
    bool arrived = false;
    for (int i = 0; i < maxFrames && !arrived; ++i) {
        engine::Vector3 to = target - player->Roots()->transform()->position();
        to.y = 0;
        const float distance = engine::Math::Magnitude(to);
        arrived = distance < within;
        const engine::Vector3 way = arrived ? engine::Vector3(0, 0, 0) : to / distance;
        engine::ScriptedInput::MoveTo({centre.x + way.x * 200, centre.y + way.z * 200});
        world.Frame();
        eachFrame();
    }
    engine::ScriptedInput::Release();
    world.Frame();
    return arrived;
}

TEST_F(HangarSceneTest, AGameSavedMidPlayRunsWhenItIsLoadedAgain) {
    SaveAGameMidPlay();
    Boot();
    ASSERT_NE(hangar, nullptr);
    HangarReception* desk = nullptr;
    for (const auto& item : hangar->GetZoneByType(HangarZoneType::First)->UpgradableItems())
        if (auto* reception = dynamic_cast<HangarReception*>(item.Get())) desk = reception;
    ASSERT_NE(desk, nullptr);
    ReceptionMoneyStack* stack = desk->moneyStack.Get();
    ASSERT_NE(stack, nullptr);

    // The workers are set up at their level's speed, with the animation driver of their carrier.
    std::vector<WorkerControllerBase*> all;
    for (auto* worker : engine::FindObjectsOfType<TransformatorWorker>()) all.push_back(worker);
    for (auto* worker : engine::FindObjectsOfType<ReceptionWorker>()) all.push_back(worker);
    ASSERT_EQ(all.size(), 2u);
    for (WorkerControllerBase* worker : all) {
        ASSERT_NE(worker->agent.Get(), nullptr);
        EXPECT_FLOAT_EQ(worker->agent->speed, worker->data.speed);
        ASSERT_NE(worker->animationController.Get(), nullptr);
        EXPECT_EQ(worker->animationController->collectingController, worker->controller.Get());
    }
    EXPECT_FLOAT_EQ(all[0]->agent->speed, 3.6f);
    EXPECT_FLOAT_EQ(all[1]->agent->speed, 3.0f);
    auto* feeder = static_cast<TransformatorWorker*>(all[0]);
    HangarTransformator* machine = feeder->transformator.Get();
    ASSERT_NE(machine, nullptr);
    // What each worker showed on the way (its top speed, its walk blend and its carrying pose, and
    // how many crates the machine worker carried and fed in), and what the customers did.
    std::vector<float> topSpeed(all.size(), 0), topBlend(all.size(), 0);
    std::vector<bool> carried(all.size(), false);
    int topFeederStack = 0, topFed = 0, queued = 0;
    bool blocked = false, ordered = false;
    auto watch = [&] {
        for (size_t i = 0; i < all.size(); ++i) {
            topSpeed[i] = std::max(topSpeed[i], engine::Math::Magnitude(all[i]->agent->velocity()));
            const AnimationController* driver = all[i]->animationController.Get();
            for (const auto& animator : driver->animators)
                if (animator) {
                    topBlend[i] = std::max(topBlend[i], animator->GetFloat(driver->MovementBlendHash));
                    carried[i] = carried[i] || animator->GetBool(driver->BoxesMovementBool);
                }
            for (const auto& [id, cache] : driver->animatorParameters) {  // kept while off screen
                if (auto blend = cache.find(driver->MovementBlendHash); blend != cache.end())
                    topBlend[i] = std::max(topBlend[i], blend->second.floatValue);
                if (auto pose = cache.find(driver->BoxesMovementBool); pose != cache.end())
                    carried[i] = carried[i] || pose->second.boolValue;
            }
        }
        topFeederStack = std::max(topFeederStack, feeder->StackCount());
        topFed = std::max(topFed, machine->InputBoxesCount());
        int waiting = 0;
        for (HangarCustomer* customer : engine::FindObjectsOfType<HangarCustomer>()) {
            const HangarCustomer::BehaviourState state = customer->CurrentState();
            waiting += state == HangarCustomer::BehaviourState::InQueue;
            blocked = blocked || state == HangarCustomer::BehaviourState::ReceptionBlocked;
            ordered = ordered || (state == HangarCustomer::BehaviourState::Wait && !customer->CurrentOrder().empty() &&
                                  engine::Math::Distance(customer->transform()->position(),
                                                         desk->customerTargetPoint->position()) < 1.0f);
        }
        queued = std::max(queued, waiting);
    };

    // The saved boxes land on the stack; restored full, the desk keeps its first customer waiting
    // without an order.
    for (int i = 0; i < 20 * 60 && !blocked; ++i, watch()) world.Frame();
    EXPECT_EQ(stack->CurrentBoxesCount(), 6);
    EXPECT_TRUE(desk->IsMaxCapacityReached());
    EXPECT_TRUE(blocked) << "nobody came to the full desk";
    EXPECT_FALSE(ordered);

    // Walking onto the stack pays the saved boxes out; the player then walks off.
    MoneyService& wallet = *ServiceHub::MoneyService();
    const int before = wallet.GetValue(Currency::money);
    ASSERT_TRUE(WalkTo(world, player, stack->transform()->position(), 0.4f, 20 * 60, watch));
    for (int i = 0; i < 60 && desk->MoneyReward() > 0; ++i, watch()) world.Frame();
    EXPECT_GE(wallet.GetValue(Currency::money) - before, 480);
    EXPECT_EQ(desk->MoneyReward(), 0);
    EXPECT_FALSE(desk->IsMaxCapacityReached());
    ASSERT_TRUE(WalkTo(world, player, hangar->FirstSpawnPoint()->position(), 0.5f, 20 * 60, watch));

    // The emptied desk takes the waiting customer's order while the next ones queue; the
    // receptionist hands the order across the counter and the customer pays onto the stack.
    for (int i = 0; i < 60 * 60 && !(stack->CurrentBoxesCount() > 0 && i >= 20 * 60); ++i, watch()) world.Frame();
    EXPECT_TRUE(ordered) << "nobody ordered at the desk";
    EXPECT_GE(queued, 1);
    EXPECT_GT(stack->CurrentBoxesCount(), 0) << "no customer paid at the desk";
    EXPECT_GT(desk->MoneyReward(), 0);

    // Both walked at their level's speed with their walk and carrying animations: the receptionist
    // with the order, the machine worker with crates from the bay to its machine.
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]->gameObject()->name());
        EXPECT_GT(topSpeed[i], 0.5f * all[i]->data.speed);
        EXPECT_LE(topSpeed[i], all[i]->data.speed + 0.05f);
        EXPECT_GT(topBlend[i], 0.0f) << "walked without its walk animation";
        EXPECT_TRUE(carried[i]) << "carried without its carrying pose";
    }
    EXPECT_GE(topFeederStack, 2);
    EXPECT_GE(topFed, 2);
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

// A tutorial that saves up for a zone the unlock order still holds back (the office behind the second
// zone's key card, the laboratory behind the third's) keeps waiting with the price saved; only the
// card, picked up by walking onto it, lets it point the player at the zone.
struct HeldZoneCase {
    const char* name;
    std::vector<const char*> doneTutorials;
    int allowed;  // "NextUnlockZoneIndex"
    const char* progress;
    std::vector<const char*> cardsTaken;
    HangarZoneType cardZone;
    HangarQuestState saving, buying;
};

struct HeldZoneTest : HangarSceneTest, ::testing::WithParamInterface<HeldZoneCase> {};

TEST_P(HeldZoneTest, TheTutorialPointsAtAZoneOnlyOnceTheOrderAllowsIt) {
    const HeldZoneCase& c = GetParam();
    for (const char* flag : c.doneTutorials) engine::PlayerPrefs::SetInt(flag, 1);
    for (const char* zone : c.cardsTaken) engine::PlayerPrefs::SetInt(std::string("WasDropItemRaised_") + zone, 1);
    engine::PlayerPrefs::SetInt(HangarZonesUnlockHandler::NextUnlockZoneIndexKey, c.allowed);
    engine::PlayerPrefs::SetString("1Progress", c.progress);
    Boot();
    ASSERT_NE(hangar, nullptr);
    auto* tutorial = hangar->gameObject()->GetComponent<HangarTutorialControllerNew>();
    ASSERT_NE(tutorial, nullptr);
    HangarZoneController* holder = hangar->GetZoneByType(c.cardZone);
    ASSERT_TRUE(holder->IsOpened());
    ASSERT_TRUE(holder->dropItem) << "the key card lies in its zone";
    const engine::Vector3 card = holder->dropItem->transform()->position();

    MoneyService* wallet = ServiceHub::MoneyService();
    wallet->ChangeMoneyCount(9000 - wallet->GetValue(Currency::money), Currency::money);
    world.Frames(30);
    EXPECT_EQ(tutorial->CurrentStateType(), c.saving) << "the zone cannot be bought yet";

    ASSERT_TRUE(WalkTo(world, player, card, 0.3f, 40 * 60));
    for (int i = 0; i < 5 * 60 && HangarZonesUnlockHandler::NextUnlockZoneIndex() == c.allowed; ++i) world.Frame();
    ASSERT_EQ(HangarZonesUnlockHandler::NextUnlockZoneIndex(), c.allowed + 1) << "the card allows the zone";
    world.Frames(2);
    EXPECT_EQ(tutorial->CurrentStateType(), c.buying);
    EXPECT_EQ(wallet->GetValue(Currency::money), 9000);
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Zones, HeldZoneTest,
    ::testing::Values(HeldZoneCase{"Office",
                                   {"WasHangarTutorialCompleted", "WasSecondTutorialCompleted"},
                                   1,
                                   R"({"First":"1","First+UnloadingArea":"1","Second":"1"})",
                                   {"First"},
                                   HangarZoneType::Second,
                                   HangarQuestState::CabinetMoneyStashing,
                                   HangarQuestState::CabinetUnlock},
                      HeldZoneCase{
                          "Laboratory",
                          {"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted"},
                          3,
                          R"({"First":"1","First+UnloadingArea":"1","Second":"1","Cabinet":"1","Third":"1"})",
                          {"First", "Second", "Cabinet"},
                          HangarZoneType::Third,
                          HangarQuestState::LaboratoryMoneyStashing,
                          HangarQuestState::LaboratoryUnlock}),
    [](const ::testing::TestParamInfo<HeldZoneCase>& info) { return std::string(info.param.name); });

// A tutorial banner stays on screen while the player stands at an item: the popup the item opens is
// drawn over it, so its price can be read wherever the popup stands.
TEST_F(HangarSceneTest, AnItemsPopupIsDrawnOverTheTutorialBanner) {
    HangarTutorialDataHolder::CompleteAllTutorials();
    engine::PlayerPrefs::SetString("1Progress", R"({"First":"1","First+UnloadingArea":"1","First+Transformator":"1"})");
    Boot();
    ASSERT_NE(hangar, nullptr);
    HangarTransformator* machine = nullptr;
    for (const auto& item : hangar->GetZoneByType(HangarZoneType::First)->UpgradableItems())
        if (auto* found = dynamic_cast<HangarTransformator*>(item.Get()); found && !machine) machine = found;
    ASSERT_NE(machine, nullptr);
    auto* screen = engine::FindObjectOfType<HangarScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->textRoot);
    screen->textRoot->SetActive(true);

    const engine::Transform* spot = machine->HandlingUnits().front().distanceHandler->transform();
    player->transform()->SetPosition(spot->position());
    world.Frames(60);

    const auto under = [](const engine::Graphic* graphic, const char* name) {
        for (const engine::Transform* t = graphic->transform(); t; t = t->parent())
            if (t->gameObject()->name() == name) return true;
        return false;
    };
    engine::UiDrawList list;
    engine::BuildUiDrawList(list);
    int banner = -1, firstPrice = -1;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const engine::Graphic* graphic = list.items[i].graphic;
        if (banner < 0 && under(graphic, "Header")) banner = int(i);
        if (firstPrice < 0 && under(graphic, "Prices")) firstPrice = int(i);
    }
    ASSERT_GE(banner, 0) << "the banner is drawn";
    ASSERT_GE(firstPrice, 0) << "the machine's popup shows its price";
    EXPECT_GT(firstPrice, banner);
}

}  // namespace
}  // namespace game
