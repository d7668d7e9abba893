/*
 * Fills a car with boxes and follows it through its whole course: arriving, taking boxes, paying,
 * signalling that its target is reached and driving off. CarTest builds a car from its parts and
 * records hub payments, combo sums and the car's own signal. CarCorrectionTest adds a level with a
 * player who carries a stack, since the car may raise its required number to suit what the player
 * brings. For that it replaces the level's static hooks before creating the level, and restores
 * them in TearDown.
 */
#include <string>
#include <vector>

#include "character/boxes_target.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "targets_fixture.h"

namespace game::targets_test {
namespace {

// A car for Blue boxes with its body turned to face +x, a drop zone, a counter and a combo counter;
// payments are heard on the hub.
struct CarTest : TargetsTest {
    BoxesTarget* car = nullptr;
    engine::Transform* body = nullptr;
    engine::Text* counterText = nullptr;
    BoxTargetMoneyCounter* combo = nullptr;
    std::vector<int> payments;
    std::vector<int> combosPaid;
    int reached = 0;

    void SetUp() override {
        TargetsTest::SetUp();
        EventsService& events = *ServiceHub::EventsService();
        // Subscribed here and not in BuildCar, which a test may call again: a second subscription
        // would record each payment twice.
        events.OnMoneyChangeAttempt.Subscribe(this, [this](int amount, Currency) { payments.push_back(amount); });
        events.OnCharacterBoxComboStopped.Subscribe(
            this, [this](const engine::Vector3&, int amount) { combosPaid.push_back(amount); });
        BuildCar();
    }
    // Starts over with a new car and empty records, and all the pointers of the fixture move to
    // the new parts. The car built before is not destroyed here.
    void BuildCar() {
        payments.clear();
        combosPaid.clear();
        reached = 0;
        car = MakeHolder<BoxesTarget>("Car", BoxHolderType::Car);
        car->typeLimiter = BoxType::Blue;
        car->requiredBoxesCount = 3;
        car->canAddFromTypes = {BoxHolderType::Character};
        car->bounceDuration = 0.1f;
        car->bounceEase = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
        body = engine::GameObject::Create("Body", car->transform())->transform();
        // A quarter turn about the vertical axis points the body's forward direction along +x, so
        // driving shows up in x and leaves z unchanged.
        body->SetEulerAngles({0, 90, 0});
        car->car = body;
        car->dropZoneRoot = engine::GameObject::Create("DropZone", car->transform());
        engine::RectTransform* counter = engine::CreateUiObject("Counter", car->transform());
        car->boxesCounterRoot = counter->gameObject();
        engine::RectTransform* label = engine::CreateUiObject("Text", counter->transform());
        label->SetSizeDelta({1, 1});
        counterText = label->gameObject()->AddComponent<engine::Text>();
        car->currentBoxesText = counterText;
        combo = engine::CreateUiObject("Combo", car->transform())->gameObject()->AddComponent<BoxTargetMoneyCounter>();
        // Comes after all parts and limits are assigned, so the counter can start out as "0 / 3".
        car->Initialize(LevelType::Default);
        car->OnTargetReached.Subscribe(this, [this](BoxesTarget* target) {
            // car always names the latest car, so a late signal from one built earlier would fail
            // here.
            EXPECT_EQ(target, car);
            ++reached;
        });
    }
};

TEST_F(CarTest, FullCarRefusesEveryOffer) {
    for (const bool stopWhenFull : {false, true}) {
        SCOPED_TRACE(stopWhenFull);
        car = MakeHolder<BoxesTarget>("Car", BoxHolderType::Car);
        car->typeLimiter = BoxType::Blue;
        car->requiredBoxesCount = 8;
        car->canAddFromTypes = {BoxHolderType::Character};
        car->shouldStopAddingBoxesWhenFull = stopWhenFull;
        EXPECT_TRUE(car->AddBoxCondition(BoxType::Blue));
        EXPECT_FALSE(car->AddBoxCondition(BoxType::Pink));
        Fill(car, std::vector<BoxType>(8, BoxType::Blue));
        ASSERT_EQ(car->CurrentBoxesCount(), 8);
        // With the flag off, the condition still accepts Blue at 8 of 8, so the refusals below
        // have to come from another check. With the flag on, the condition itself already says no.
        EXPECT_EQ(car->AddBoxCondition(BoxType::Blue), !stopWhenFull);
        BoxesHolderBase* player = Giver(BoxHolderType::Character, {BoxHolderType::Car}, {BoxType::Blue});
        EXPECT_FALSE(car->TryAddBoxes(player, player->CurrentBoxes(), true, false));
        EXPECT_FALSE(player->TryGiveBoxes(car));
        EXPECT_EQ(player->CurrentBoxesCount(), 1);
    }
}

TEST_F(CarTest, FillsPaysAndDrivesOff) {
    // The player offers 4 boxes to a car that needs 3. Without the flag the fourth still follows,
    // giving "4 / 3"; with it the run ends at 3 and one box stays behind.
    const struct {
        bool stopWhenFull;
        int taken;
    } cases[] = {{false, 4}, {true, 3}};  // the run already under way goes on unless told to stop
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopWhenFull);
        BuildCar();
        car->shouldStopAddingBoxesWhenFull = c.stopWhenFull;
        const engine::Vector3 start = body->position();
        BoxesHolderBase* player =
            Giver(BoxHolderType::Character, {BoxHolderType::Car}, std::vector<BoxType>(4, BoxType::Blue));
        EXPECT_EQ(counterText->text(), "0 / 3");
        ASSERT_TRUE(player->TryGiveBoxes(car));
        // No frame has run since the offer, so a box counts when it leaves the giver and not when
        // it lands.
        EXPECT_EQ(counterText->text(), "1 / 3");
        EXPECT_TRUE(engine::Tween::IsTweening(body));  // bouncing while boxes come
        world.Step(1.5f);

        EXPECT_EQ(car->CurrentBoxesCount(), c.taken);
        EXPECT_EQ(counterText->text(), std::to_string(c.taken) + " / 3");
        EXPECT_EQ(reached, 1);
        EXPECT_TRUE(car->isFinished);
        // For 4 boxes this gives 5, 5, 5, 5, 50 and a combo of 70; for 3 boxes 5, 5, 5, 50 and 65.
        // The 50 comes last even when the target was met at the third box, so the fill is settled
        // after the final one.
        std::vector<int> expected(size_t(c.taken), 5);  // BoxCarDrop per box, then CarFill
        expected.push_back(50);
        EXPECT_EQ(payments, expected);
        EXPECT_EQ(combosPaid, std::vector<int>{5 * c.taken + 50});
        EXPECT_FALSE(car->dropZoneRoot->activeSelf());
        EXPECT_FALSE(car->boxesCounterRoot->activeSelf());

        world.Step(2.5f);
        const engine::Vector3 drove = body->position() - start;
        EXPECT_NEAR(drove.x, 15, 1e-3f);
        EXPECT_NEAR(drove.z, 0, 1e-3f);
        EXPECT_FALSE(car->targetBounceTween.IsActive());  // the bounce ended with its cycle
        // There is no giver whose role could be refused, so it is the finished state that turns
        // the box away. The second check of reached shows that this raises no further signal.
        EXPECT_FALSE(car->TryAddBoxes(nullptr, MakeBoxes({BoxType::Blue}), false, true));
        EXPECT_EQ(reached, 1);
    }
}

TEST_F(CarTest, ArrivingHidesTheDropZoneUntilTheCarStands) {
    const engine::Vector3 standing = body->position();
    car->SetMovementState(false, 1);
    EXPECT_FALSE(car->dropZoneRoot->activeSelf());
    // The body jumps 15 units ahead at once and then travels back to where it stood, so its final
    // position must be noted before the call.
    EXPECT_NEAR(body->position().x, standing.x + 15, 1e-3f);
    world.Step(0.5f);
    EXPECT_FALSE(car->dropZoneRoot->activeSelf());
    world.Step(0.6f);
    EXPECT_TRUE(car->dropZoneRoot->activeSelf());
    EXPECT_NEAR(body->position().x, standing.x, 1e-3f);
    EXPECT_EQ(reached, 0);
}

TEST_F(CarTest, ThrownBoxLeavesTheOwnedListButNotItsColumn) {
    Fill(car, {BoxType::Blue, BoxType::Blue});
    Box* thrown = car->CurrentBoxes().back().Get();
    // Asking for a position is not a plain query: it also raises the count of the column it picks.
    // That is why the count is read afterwards and compared with itself, not with a fixed number.
    car->GetBoxLocalPosition(MakeBox(BoxType::Blue));  // counted in column 0
    const int inColumn = car->boxesCountOnPositions[0];
    car->RemoveBox(thrown);
    EXPECT_EQ(car->CurrentBoxesCount(), 1);
    EXPECT_EQ(counterText->text(), "1 / 3");
    // The column keeps counting the thrown box, so boxesCountOnPositions must not be taken for the
    // number of boxes owned.
    EXPECT_EQ(car->boxesCountOnPositions[0], inColumn);
}

TEST_F(CarTest, LevelControllerSeesTheCarAsItsTarget) {
    LevelBoxesTargetPart* part = LevelController::subsystems().targetPart(car);
    // The part is the car itself seen through another base class, not a wrapper. The event is
    // likewise the same object, so subscribing through either one reaches the same signal.
    ASSERT_EQ(part, static_cast<LevelBoxesTargetPart*>(car));
    EXPECT_EQ(part->Target(), car);
    EXPECT_EQ(part->UiFollowRoot(), car->boxesCounterRoot->transform());
    EXPECT_EQ(part->TypeLimiter(), BoxType::Blue);
    Fill(car, {BoxType::Blue});
    EXPECT_EQ(part->CurrentBoxesCount(), 1);
    EXPECT_EQ(&part->TargetReachedEvent(), &car->OnTargetReached);
}

// The player's requirement correction needs a level with a player character carrying boxes: the
// level's character hooks are replaced by one that builds a bare character with a stack.
struct CarCorrectionTest : CarTest {
    LevelController::Subsystems saved;
    LevelController* level = nullptr;
    PileOfBoxes* stack = nullptr;

    void SetUp() override {
        CarTest::SetUp();
        // The hooks are static and shared by all levels. The ones set below capture this, so the
        // saved set must be back before the fixture ends.
        saved = LevelController::subsystems();
        LevelController::Subsystems& hooks = LevelController::subsystems();
        hooks.characterPath = [](CharacterType) { return std::string("Prefabs/SoundWrapper"); };
        hooks.initCharacter = [this](LevelController&, engine::GameObject* spawned) {
            PlayerCharacter* player = spawned->AddComponent<PlayerCharacter>();
            engine::GameObject* model = engine::GameObject::Create("Model", spawned->transform());
            model->AddComponent<CharacterRoots>();
            stack = model->AddComponent<PileOfBoxes>();
            model->AddComponent<CharacterCollectingController>()->characterPile = stack;
            // Init follows once the model child carries its roots, collecting controller and
            // stack, so the player can find them.
            player->Init();
            return LevelController::SpawnedCharacter{player, player, nullptr, nullptr};
        };
        // Adding the component already spawns the character through the hooks, so they have to be
        // replaced before this line.
        level = engine::GameObject::Create("LevelFindTheBox")->AddComponent<LevelController>();
    }
    void TearDown() override {
        LevelController::subsystems() = saved;
        CarTest::TearDown();
    }
};

TEST_F(CarCorrectionTest, RequirementRoundsDownToWhatThePlayerBrings) {
    ASSERT_NE(level->PlayerCharacter(), nullptr);
    ASSERT_NE(stack, nullptr);
    // If the bottom box is of the car's kind, the whole stack is counted, rounded down to a
    // multiple of the factor, and used when it exceeds the requirement. 12 boxes at factor 5 give
    // 10, which beats 8 but not 15; 4 boxes give 0, so 3 stays. One Blue under six Pink counts as
    // 7 and gives 5.
    const struct {
        const char* name;
        std::vector<BoxType> carried;  // bottom first
        int required, factor;
        int expected;
    } cases[] = {
        {"12 of its kind", std::vector<BoxType>(12, BoxType::Blue), 8, 5, 10},
        {"4 of its kind", std::vector<BoxType>(4, BoxType::Blue), 3, 5, 3},
        {"never lowers", std::vector<BoxType>(12, BoxType::Blue), 15, 5, 15},
        {"first carried box of another kind", std::vector<BoxType>(12, BoxType::Pink), 3, 5, 3},
        {"the bottom box decides",
         {BoxType::Blue, BoxType::Pink, BoxType::Pink, BoxType::Pink, BoxType::Pink, BoxType::Pink, BoxType::Pink},
         3,
         5,
         5},
        {"no correction factor", std::vector<BoxType>(12, BoxType::Blue), 3, 0, 3},
        {"factor 3", std::vector<BoxType>(7, BoxType::Blue), 1, 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stack is shared by all cases, and boxes left from the previous one would change both
        // the count and the bottom box.
        stack->Reset();
        stack->currentBoxes.clear();
        Fill(stack, c.carried);
        car->requiredBoxesCount = c.required;
        car->boxesCountCorrectionFactor = c.factor;
        car->CorrectTargetBoxesCount();
        EXPECT_EQ(car->TargetBoxesCount(), c.expected);
        if (c.factor != 0) {
            EXPECT_EQ(counterText->text(), "0 / " + std::to_string(c.expected));
        }
    }
    // The factor is still 3 from the last case, so without the finished flag at least 12 carried
    // boxes would raise the requirement from 3 to 12 or more.
    Fill(stack, std::vector<BoxType>(12, BoxType::Blue));
    car->requiredBoxesCount = 3;
    car->isFinished = true;  // a finished car keeps its requirement
    car->CorrectTargetBoxesCount();
    EXPECT_EQ(car->TargetBoxesCount(), 3);
}

TEST_F(CarCorrectionTest, CorrectsOnceWhenItsCounterFirstComesIntoView) {
    engine::GameObject* eye = engine::GameObject::Create("Game Camera");
    eye->transform()->SetPosition({0, 10, -10});
    // Pitched down by 45 degrees from ten up and ten back, the camera looks straight at the
    // origin.
    eye->transform()->SetEulerAngles({45, 0, 0});
    level->gameCamera = eye->AddComponent<engine::Camera>();
    // The stack is filled before the first frame with the camera, because the correction happens
    // once and uses what is carried at that moment. 12 boxes become 10 with the car's default
    // factor.
    Fill(stack, std::vector<BoxType>(12, BoxType::Blue));
    world.Frames(3);
    EXPECT_TRUE(car->visibleListenerSetted);
    EXPECT_EQ(car->TargetBoxesCount(), 10);

    car->requiredBoxesCount = 3;  // seen before: no second correction
    world.Frames(3);
    EXPECT_EQ(car->TargetBoxesCount(), 3);
}

TEST_F(CarCorrectionTest, LevelWatchesItsCarsAndCountsAFilledOne) {
    engine::GameObject* scene = engine::GameObject::Create("LevelWithCar");
    BoxesTarget* levelCar = MakeHolder<BoxesTarget>("Car", BoxHolderType::Car);
    // The car must be under the scene object before LevelController is added, since the level
    // collects its targets as it starts. The fixture's Blue car lies outside this tree, which is
    // why just one target is found.
    levelCar->transform()->SetParent(scene->transform());
    levelCar->typeLimiter = BoxType::Pink;
    levelCar->requiredBoxesCount = 2;
    levelCar->boxesCounterRoot = engine::GameObject::Create("Counter", levelCar->transform());
    std::vector<BoxesTarget*> signalled;
    std::vector<engine::Transform*> hidden;
    EventsService& events = *ServiceHub::EventsService();
    events.OnTargetReached.Subscribe(this, [&](BoxesTarget* t) { signalled.push_back(t); });
    events.OnUITargetHidden.Subscribe(this, [&](engine::Transform* t) { hidden.push_back(t); });

    LevelController* root = scene->AddComponent<LevelController>();
    ASSERT_EQ(root->Targets().size(), 1u);
    EXPECT_EQ(root->Targets().front()->Target(), levelCar);

    // Two boxes meet the requirement exactly. The car's own signal then passes through the level,
    // which repeats it on the hub, reports the counter as hidden and records the kind with its
    // number, Pink and 2.
    Fill(levelCar, {BoxType::Pink, BoxType::Pink});
    EXPECT_EQ(signalled, std::vector<BoxesTarget*>{levelCar});
    EXPECT_EQ(hidden, std::vector<engine::Transform*>{levelCar->boxesCounterRoot->transform()});
    EXPECT_EQ(root->collectedBoxesTypes, (std::vector<std::pair<BoxType, int>>{{BoxType::Pink, 2}}));
    EXPECT_EQ(root->lastBoxType, BoxType::Pink);
}

}  // namespace
}  // namespace game::targets_test
