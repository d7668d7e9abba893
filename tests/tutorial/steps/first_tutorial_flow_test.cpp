// A new player's First tutorial in the real hangar scene, run by the tutorial controller: the
// authored opening layout, prices and bay that the steps expect, from the first dialogue to the
// delivered order.
#include <gtest/gtest.h>

#include <functional>

#include "app/registrations.h"
#include "character/box_targets.h"
#include "character/boxes_holder.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/unloading_area.h"
#include "hangar/worker_upgrader.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"
#include "tutorial/hangar_tutorial_controller_new.h"
#include "tutorial/steps/oil_derrick_unlock_state.h"
#include "tutorial/steps/tutorial_targets.h"
#include "tutorial/tutorial_steps_controller.h"

namespace game {
namespace {

using namespace TutorialTargets;

// Boots the app from its Loading scene and plays whole tutorials through the controller, frame by
// frame. Tests act as the player: they move the character to a sensor, wait until the current step
// asks for the purchase, call the purchase or hand-over directly and check which step comes next.
// The two derived fixtures store tutorial flags before calling this SetUp, so that the boot starts
// from that progress. `player` and `hangar` point into the active level and have to be fetched
// again after another level loads.
struct FirstTutorialFlowTest : ::testing::Test {
    testing_support::TestWorld world;
    PlayerCharacter* player = nullptr;
    Hangar* hangar = nullptr;

    void SetUp() override {
        app::RegisterAllComponents();
        engine::VantroOptions options;
        options.initFrames = 0;
        engine::Vantro::Configure(options);
        VantroApp::init();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
        // Waits at most 300 frames, which is 5 seconds at the 60 frames a second RunUntil counts
        // with, and stops at the first frame with a usable level.
        for (int i = 0; i < 300 && !Level(); ++i) world.Frame();
        ASSERT_NE(Level(), nullptr);
        player = Level()->PlayerCharacter();
        hangar = Level()->gameObject()->GetComponent<Hangar>();
        ASSERT_NE(hangar, nullptr);
    }
    // GoogleTest calls this even when SetUp stopped at a failed assertion, so the next test does
    // not inherit a half-booted engine.
    void TearDown() override { engine::Engine::Reset(); }

    // Null until the level service, an active initialized level and its player character all
    // exist, so a caller that gets a level can use the player at once.
    static LevelController* Level() {
        const LevelService* levels = ServiceHub::LevelService();
        LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        return level && level->IsInitialized() && level->PlayerCharacter() ? level : nullptr;
    }
    // Gives None when the hangar has no controller, so the wait loops can poll it without a check
    // of their own.
    HangarQuestState Current() const {
        HangarTutorialControllerNew* controller = hangar->Tutorial();
        return controller ? controller->CurrentStateType() : HangarQuestState::None;
    }
    // Frames until the condition holds, at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is called again for the result and must therefore have no side effects. A limit of 2
        // seconds allows 120 frames.
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) world.Frame();
        return done();
    }
    // The state is looked at between frames, so a step that starts and ends within one frame goes
    // unseen and the wait runs out.
    bool RunUntilStep(HangarQuestState state, float seconds) {
        return RunUntil([&] { return Current() == state; }, seconds);
    }
    // Sets the position directly instead of walking, so the callers still have to run frames until
    // the step reacts to the new place.
    void MovePlayerTo(const engine::Transform* target) {
        player->transform()->SetPosition(target->position());
        ServiceHub::EventsService()->ForceSetCharacterPosition();
    }
    PileOfBoxes* Pile() const { return player->Collecting()->Pile(); }
    int Carried() const { return Pile()->CurrentBoxesCount(); }
};

TEST_F(FirstTutorialFlowTest, ANewPlayerIsLedFromTheFirstDialogueToTheDeliveredOrder) {
    ASSERT_NE(hangar->Tutorial(), nullptr);
    EXPECT_EQ(Current(), HangarQuestState::FirstDialogue);
    HangarZoneController* zone = TutorialZone(hangar);
    ASSERT_NE(zone, nullptr);
    auto* desk = FirstOfKindAs<HangarReception>(zone, UpgradeItemType::Reception);
    auto* machine = FirstOfKindAs<HangarTransformator>(zone, UpgradeItemType::Transformator);
    auto* bay = FirstOfKindAs<UnloadingArea>(zone, UpgradeItemType::UnloadingArea);
    // The three stations are dereferenced all through the test, so a scene that lacks one stops it
    // here.
    ASSERT_TRUE(desk && machine && bay);
    // The tutorial buys both stations with its start money.
    EXPECT_FALSE(desk->IsUnlocked());
    EXPECT_FALSE(machine->IsUnlocked());
    MoneyService& wallet = *ServiceHub::MoneyService();
    ASSERT_TRUE(desk->CanUpgrade());
    // Adds up the first cost entry of each station and compares it with the starting money, since
    // the test itself earns nothing before both are bought.
    ASSERT_GE(wallet.GetValue(Currency::money),
              desk->NextUpgradeCost().front().value + machine->NextUpgradeCost().front().value);

    // These steps advance by themselves while frames run, with up to 1800 frames for each; no
    // player action is made in between.
    ASSERT_TRUE(RunUntilStep(HangarQuestState::ClientApproach, 30));
    ASSERT_TRUE(RunUntilStep(HangarQuestState::ReceptionUnlock, 30));

    MovePlayerTo(FirstSensorTransform(desk));
    // Waiting for Buy proves that the step noticed the player's arrival; a purchase made right
    // after the move would skip that check.
    ASSERT_TRUE(
        RunUntil([&] { return hangar->Tutorial()->CurrentStateInstance()->CurrentAction() == StateAction::Buy; }, 2));
    desk->Upgrade(false, false);
    EXPECT_TRUE(desk->IsUnlocked());
    // The first customer walks to the desk and orders one box of the transformator's output.
    ASSERT_TRUE(RunUntilStep(HangarQuestState::UnpackerUnlock, 40));
    // The order has to exist before its size and first entry are read, hence the order of the
    // assertions.
    ASSERT_TRUE(desk->CurrentOrder());
    ASSERT_EQ(desk->CurrentOrder()->size(), 1u);
    EXPECT_EQ(desk->CurrentOrder()->front().count, 1);
    EXPECT_EQ(desk->CurrentOrder()->front().itemType, machine->OutputBoxType());

    MovePlayerTo(FirstSensorTransform(machine));
    ASSERT_TRUE(
        RunUntil([&] { return hangar->Tutorial()->CurrentStateInstance()->CurrentAction() == StateAction::Buy; }, 2));
    machine->Upgrade(false, false);
    // No frame runs after the purchase, so the step has to change inside the Upgrade call itself.
    ASSERT_EQ(Current(), HangarQuestState::BoxesCollect);

    // Only piles 3, 4, 6 and 7 stay, and the truck fills them at once.
    for (size_t i = 0; i < bay->boxesSpawnPoints.size(); ++i)
        EXPECT_EQ(bay->boxesSpawnPoints[i]->gameObject()->activeSelf(), i == 3 || i == 4 || i == 6 || i == 7) << i;
    // Counts the boxes on the four piles that stay. The total of 4 is also the load the player
    // carries to the machine later.
    auto keptBoxes = [&] {
        int n = 0;
        for (size_t i : {3u, 4u, 6u, 7u}) n += bay->boxesSpawnPoints[i]->CurrentBoxesCount();
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return keptBoxes() == 4; }, 10));
    // Hand-overs go through the holders' protocol, as the piles' triggers start them.
    for (size_t i : {3u, 4u, 6u, 7u}) {
        // The piles are emptied one after another into the same carried pile, and each hand-over
        // gets up to 3 seconds to settle before the next begins.
        bay->boxesSpawnPoints[i]->TryGiveBoxes(Pile());
        RunUntil([&] { return !Pile()->IsBusy(); }, 3);
    }
    // The waits in the loop above are not asserted, so a stuck hand-over shows up here, and the
    // message tells where the boxes stopped.
    ASSERT_TRUE(RunUntilStep(HangarQuestState::BoxesLoad, 3)) << Carried() << " carried, " << keptBoxes() << " left";
    EXPECT_EQ(Carried(), 4);

    // From here the player's pile is the giver: it hands its load to the machine's input, which
    // has to lead to the OrderGet step.
    Pile()->TryGiveBoxes(machine->input.Get());
    ASSERT_TRUE(RunUntilStep(HangarQuestState::OrderGet, 10));
    PileOfBoxes* output = machine->boxesSpawnPoints.front().Get();
    // The hand-over below is asked for once and not repeated, so a finished box has to lie on the
    // output pile first.
    ASSERT_TRUE(RunUntil([&] { return output->CurrentBoxesCount() > 0; }, 20));
    output->TryGiveBoxes(Pile());
    ASSERT_TRUE(RunUntilStep(HangarQuestState::OrderDelivery, 10));

    auto* customer = engine::FindObjectOfType<HangarCustomer>();
    ASSERT_NE(customer, nullptr);
    auto* customerSpot = customer->gameObject()->GetComponentInChildren<CustomerBoxesTarget>();
    ASSERT_NE(customerSpot, nullptr);
    // The carried pile has to finish taking the box before it can give it away; the step may
    // change while that transfer still runs.
    RunUntil([&] { return !Pile()->IsBusy(); }, 3);
    Pile()->TryGiveBoxes(customerSpot);
    // Polls the completion flag instead of a step, because the controller goes straight on to the
    // next tutorial.
    ASSERT_TRUE(RunUntil([] { return HangarTutorialDataHolder::WasHangarTutorialCompleted(); }, 15));
    // The Second tutorial follows at once; the sensors the First one switched off are on again and
    // only what the Second one teaches is offered.
    EXPECT_EQ(Current(), HangarQuestState::TransformatorMoneyStashing);
    EXPECT_TRUE(FirstSensor(machine)->gameObject()->activeSelf());
    EXPECT_TRUE(FirstSensor(machine)->enabled());
    // Component and object are separate switches: the First tutorial's hold on the desk's sensor
    // component is over, while the Second one hides the sensor object until the desk's turn comes.
    EXPECT_TRUE(FirstSensor(desk)->enabled());
    EXPECT_FALSE(FirstSensor(desk)->gameObject()->activeSelf());
    EXPECT_FALSE(bay->isPaused);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct SecondTutorialFlowTest : FirstTutorialFlowTest {
    void SetUp() override {
        // The First tutorial is done and its two purchases are saved.
        HangarTutorialDataHolder::SetWasHangarTutorialCompleted(true);
        // Has to be stored before the base SetUp boots the hangar; written later, the stations
        // would come up locked and the test's lookups would not match.
        engine::PlayerPrefs::SetString(
            "1Progress",
            R"({"First":"1","First+Reception":"1+0","First+Transformator":"1+0","First+UnloadingArea":"1"})");
        FirstTutorialFlowTest::SetUp();
    }
    // None stands for a missing controller or step as well, so a wait for Buy simply goes on while
    // steps change.
    StateAction Action() const {
        BaseHangarState* step = hangar->Tutorial() ? hangar->Tutorial()->CurrentStateInstance() : nullptr;
        return step ? step->CurrentAction() : StateAction::None;
    }
    // Credits the full price on top of what the wallet holds, once for each currency, so the
    // saving step is satisfied whatever was left over. An empty price credits nothing.
    void Earn(const std::vector<Cost>& price) {
        for (const Cost& cost : price) ServiceHub::MoneyService()->ChangeMoneyCount(cost.value, cost.currency);
    }
};

TEST_F(SecondTutorialFlowTest, TheSecondTutorialTeachesTheUpgradeAndBothHiresOfTheFirstStations) {
    ASSERT_NE(hangar->Tutorial(), nullptr);
    ASSERT_EQ(Current(), HangarQuestState::TransformatorMoneyStashing);
    HangarZoneController* zone = TutorialZone(hangar);
    // Passes true as the last argument, unlike the First tutorial's test, where the same two
    // stations are still to be bought.
    auto* desk = FirstOfKindAs<HangarReception>(zone, UpgradeItemType::Reception, true);
    auto* machine = FirstOfKindAs<HangarTransformator>(zone, UpgradeItemType::Transformator, true);
    ASSERT_TRUE(desk && machine);

    Earn(machine->NextUpgradeCost());
    // The saving step listens to the wallet, so the credit alone moves the tutorial on, with no
    // frame in between.
    ASSERT_EQ(Current(), HangarQuestState::TransformatorUpgrade);
    // While the upgrade is taught the worker purchase is locked, and in WorkerBuy it is the other
    // way round, so the player cannot buy the wrong one of the two.
    EXPECT_TRUE(machine->IsWorkerUpgradeLocked());
    MovePlayerTo(FirstSensorTransform(machine));
    ASSERT_TRUE(RunUntil([&] { return Action() == StateAction::Buy; }, 2));
    machine->Upgrade(false, false);

    ASSERT_EQ(Current(), HangarQuestState::WorkerMoneyStashing);
    // With an empty price Earn would do nothing and the saving step would be left waiting, so this
    // is checked first.
    ASSERT_FALSE(machine->NextWorkerUpgradeCost().empty());  // the scene's transformator has a worker to hire
    Earn(machine->NextWorkerUpgradeCost());
    ASSERT_EQ(Current(), HangarQuestState::WorkerBuy);
    EXPECT_TRUE(machine->IsUpgradeLocked());
    // No move is needed: the player still stands at the machine from the upgrade. The result is
    // asserted on the next line.
    RunUntil([&] { return Action() == StateAction::Buy; }, 2);
    ASSERT_EQ(Action(), StateAction::Buy);
    machine->UpdateWorker(false, false);

    ASSERT_EQ(Current(), HangarQuestState::ReceptionWorkerMoneyStashing);
    // The lock set for the hire has to be gone once the step is over, or the machine could not be
    // upgraded again.
    EXPECT_FALSE(machine->IsUpgradeLocked());
    Earn(desk->NextWorkerUpgradeCost());
    ASSERT_EQ(Current(), HangarQuestState::ReceptionWorkerBuy);
    MovePlayerTo(FirstSensorTransform(desk));
    ASSERT_TRUE(RunUntil([&] { return Action() == StateAction::Buy; }, 2));
    desk->UpdateWorker(false, false);
    EXPECT_TRUE(HangarTutorialDataHolder::WasSecondTutorialCompleted());
    for (int i = 0; i < 120; ++i) world.Frame();  // the hired workers start
    // The worker's controller is looked for after 120 frames, 2 seconds of play, because it need
    // not exist at the moment of the hire.
    EXPECT_NE(machine->WorkerUpgrader()->Controller(), nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct HarborTutorialFlowTest : FirstTutorialFlowTest {
    void SetUp() override {
        // Every tutorial of the first hangar is done; the harbor's two remain.
        HangarTutorialDataHolder::CompleteAllTutorials();
        // The vehicle craft tutorial has its own flag, set here in addition to the call above and,
        // like it, before the boot.
        HangarTutorialDataHolder::SetWasVehicleCraftedTutorialCompleted(true);
        FirstTutorialFlowTest::SetUp();
        ServiceHub::LevelService()->LoadLevel(std::string("LevelHarbor"));
        // A level alone is not enough: the first hangar may still be the active one after
        // LoadLevel, so the hangar type and its initialization are checked too.
        auto inHarbor = [] {
            LevelController* level = Level();
            Hangar* root = level ? level->gameObject()->GetComponent<Hangar>() : nullptr;
            return root && root->HangarId() == HangarType::Harbor && root->wasInitialized;
        };
        ASSERT_TRUE(RunUntil(inHarbor, 20));
        // The pointers filled by the base SetUp belong to the hangar that was left, so both are
        // replaced before the test uses them.
        player = Level()->PlayerCharacter();
        hangar = Level()->gameObject()->GetComponent<Hangar>();
    }
    StateAction Action() const {
        BaseHangarState* step = hangar->Tutorial() ? hangar->Tutorial()->CurrentStateInstance() : nullptr;
        return step ? step->CurrentAction() : StateAction::None;
    }
    // A failed assertion leaves this helper but not the test that called it, so the test checks
    // the tutorial's state or flag after each call. CanUpgrade is asserted first, which makes a
    // price that is not covered fail here with the item's id.
    void BuyAt(UpgradableItem* item) {
        MovePlayerTo(FirstSensorTransform(item));
        ASSERT_TRUE(RunUntil([&] { return Action() == StateAction::Buy; }, 2));
        ASSERT_TRUE(item->CanUpgrade()) << item->ItemId();
        item->Upgrade(false, false);
    }
};

TEST_F(HarborTutorialFlowTest, TheHarborTutorialsBuyThePumpReceptionAndUnpackerAndUseTheExchangerOnce) {
    ASSERT_NE(hangar->Tutorial(), nullptr);
    ASSERT_EQ(Current(), HangarQuestState::OilDerrickUnlock);
    BaseHangarState* step = hangar->Tutorial()->CurrentStateInstance();
    // The step picks its pump on entry, by what the wallet can afford, so the test reads the
    // choice from the step instead of looking for a pump itself.
    auto* pumpStep = dynamic_cast<OilDerrickUnlockState*>(step);
    ASSERT_NE(pumpStep, nullptr);
    HangarZoneController* zone = TutorialZone(hangar);
    auto* desk = FirstOfKindAs<HangarReception>(zone, UpgradeItemType::Reception);
    auto* unpacker = FirstOfKindAs<HangarTransformator>(zone, UpgradeItemType::Transformator);
    ASSERT_TRUE(desk && unpacker);

    // The top-up pays for all three purchases and one exchange.
    BuyAt(pumpStep->firstOilDerrick.Get());
    ASSERT_EQ(Current(), HangarQuestState::ReceptionUnlockHarbor);
    // The rest of the reception's oil comes from the new pump (the exchange is taught later).
    MoneyService& wallet = *ServiceHub::MoneyService();
    // Credits the shortfall alone: with 5 held and 20 asked, 15 is added, and a currency that
    // already covers its cost is left as it is.
    for (const Cost& cost : desk->NextUpgradeCost())
        if (wallet.GetValue(cost.currency) < cost.value)
            wallet.ChangeMoneyCount(cost.value - wallet.GetValue(cost.currency), cost.currency);
    BuyAt(desk);
    // The exchange is taught between the reception and the unpacker, and the first of the harbor's
    // two tutorials is already marked as completed here.
    ASSERT_EQ(Current(), HangarQuestState::OilExchange);
    EXPECT_TRUE(HangarTutorialDataHolder::WasOilDerrickTutorialCompleted());

    // The step instance is fetched again, since the one read at the start belongs to the pump
    // purchase.
    auto* exchangeStep = dynamic_cast<OilExchangeHarborState*>(hangar->Tutorial()->CurrentStateInstance());
    ASSERT_NE(exchangeStep, nullptr);
    ExchangeCurrency* exchanger = exchangeStep->exchange.Get();
    ASSERT_NE(exchanger, nullptr);
    MovePlayerTo(FirstSensorTransform(exchanger));
    ASSERT_TRUE(RunUntil([&] { return Action() == StateAction::Buy; }, 2));
    // Exchanges the default amount, the same amount the top-up was reckoned with, and the step
    // changes within the call.
    exchanger->OnExchange(exchanger->DefaultAmount());
    ASSERT_EQ(Current(), HangarQuestState::UnpackerUnlockHarbor);
    // Nothing is credited by hand before this purchase: what the wallet holds after the exchange
    // has to cover the unpacker.
    BuyAt(unpacker);
    EXPECT_TRUE(HangarTutorialDataHolder::WasOilExchangeTutorialCompleted());
}

}  // namespace
}  // namespace game
