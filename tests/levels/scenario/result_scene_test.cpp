#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "character/test_boxes.h"
#include "levels/result_scene_handler.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scenario_fixture.h"

namespace game::scenario_test {
namespace {

using Counts = std::vector<std::pair<BoxType, int>>;

TEST(TruckLoadTest, CountsThatDoNotFitAreScaledDownBySinglePrecisionFloors) {
    struct Case {
        const char* name;
        Counts counts;
        int capacity;
        Counts expected;
        bool scaled;
    };
    const Case cases[] = {
        {"10 on 8", {{BoxType::Blue, 10}}, 8, {{BoxType::Blue, 8}}, true},
        {"5 + 6 on 8", {{BoxType::Pink, 5}, {BoxType::Blue, 6}}, 8, {{BoxType::Pink, 3}, {BoxType::Blue, 4}}, true},
        {"fits", {{BoxType::Blue, 3}, {BoxType::Pink, 0}}, 8, {{BoxType::Blue, 3}, {BoxType::Pink, 0}}, false},
        {"no room", {{BoxType::Blue, 3}}, 0, {{BoxType::Blue, 0}}, true},
    };
    for (const Case& c : cases) {
        bool scaled = false;
        EXPECT_EQ(Car::FitCounts(c.counts, c.capacity, scaled), c.expected) << c.name;
        EXPECT_EQ(scaled, c.scaled) << c.name;
    }
}

struct ResultSceneTest : ScenarioTest {
    std::unique_ptr<BoxesData> boxes = test_boxes::MakeBoxesData();

    void SetUp() override {
        ScenarioTest::SetUp();
        for (BoxType kind : {BoxType::Blue, BoxType::Pink})
            boxes->physicalBoxTemplateByType[kind] = boxes->boxTemplateByType[kind];
        boxes->forceBounds = {2, 2};
        hub->boxes = boxes.get();
        hub->data = engine::DataAssets::Get<GamePersistentData>("GamePersistentData");
        levels->resultSceneCompleteDelay = 1;
    }
    // A truck whose floor is `floor` (x, z) with `height` boxes per slot, driving 1 s to x 10.
    Car* Truck(engine::Vector2 floor, int height) {
        engine::GameObject* go = engine::GameObject::Create("Truck");
        Car* car = go->AddComponent<Car>();
        engine::GameObject* zone = engine::GameObject::Create("Floor", go->transform());
        car->placementZone = zone->AddComponent<engine::BoxCollider>();
        car->placementZone->size = {floor.x, 0.1f, floor.y};
        car->boxesRoot = engine::GameObject::Create("Boxes", go->transform())->transform();
        car->forceCalculationRoot = go->transform();
        car->maxColumnHeight = height;
        car->movementTime = 1;
        return car;
    }
    static engine::Transform* Target() {
        engine::Transform* t = engine::GameObject::Create("Target")->transform();
        t->SetPosition({10, 0, 0});
        return t;
    }
};

TEST_F(ResultSceneTest, SlotsRunRowByRowAndAFloorOneBoxWideHasNoGap) {
    struct Case {
        const char* name;
        engine::Vector2 floor;
        std::vector<engine::Vector3> slots;
    };
    const Case cases[] = {
        {"2 x 2 exactly", {2, 2}, {{0.5f, 0, -0.5f}, {1.5f, 0, -0.5f}, {0.5f, 0, -1.5f}, {1.5f, 0, -1.5f}}},
        {"outer boxes touch the edges", {2.5f, 1}, {{0.5f, 0, -0.5f}, {2, 0, -0.5f}}},
        {"one box wide", {1.5f, 1.5f}, {{0.5f, 0, -0.5f}}},
        {"too narrow", {0.5f, 4}, {}},
    };
    int number = 0;
    Box* example = test_boxes::NewBox(*boxes, BoxType::Blue, number);  // 1 x 0.5 x 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Car* car = Truck(c.floor, 2);
        car->CalculateSpawnPoints(*example);
        ASSERT_EQ(car->spawnPoints.size(), c.slots.size());
        for (size_t i = 0; i < c.slots.size(); ++i)
            EXPECT_LT(engine::Math::Distance(car->spawnPoints[i], c.slots[i]), 1e-5f) << i;
    }
}

TEST_F(ResultSceneTest, TheTruckLoadsColumnsInTurnAndReleasesTheBoxesOnTheWay) {
    Car* car = Truck({2, 2}, 2);
    car->Initialize({{BoxType::Blue, 6}, {BoxType::Pink, 4}}, Target());
    ASSERT_EQ(car->boxes.size(), 7u) << "10 boxes on 4 slots of 2: floor(4.8) + floor(3.2)";
    EXPECT_EQ(car->boxesCountByType, (Counts{{BoxType::Blue, 4}, {BoxType::Pink, 3}}));
    std::vector<engine::Vector3> places;
    for (const engine::Ref<Box>& box : car->boxes) places.push_back(box->transform()->localPosition());
    const std::vector<engine::Vector3> expected = {{0.5f, 0, -0.5f},    {0.5f, 0.5f, -0.5f}, {1.5f, 0, -0.5f},
                                                   {1.5f, 0.5f, -0.5f}, {0.5f, 0, -1.5f},    {0.5f, 0.5f, -1.5f},
                                                   {1.5f, 0, -1.5f}};
    ASSERT_GE(places.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_LT(engine::Math::Distance(places[i], expected[i]), 1e-5f) << i;
    EXPECT_EQ(car->boxes[4]->BoxType(), BoxType::Pink) << "each type fills consecutive columns";

    world.Step(0.6f);
    EXPECT_GT(car->transform()->position().x, 0);
    EXPECT_EQ(car->boxes[0]->transform()->parent(), car->boxesRoot.Get());
    world.Step(0.2f);  // past 0.7 of the drive: the boxes fly off
    world.Step(0.5f);
    EXPECT_NEAR(car->transform()->position().x, 10, 1e-3f);
}

TEST_F(ResultSceneTest, ALevelCountOfZeroLoadsNothing) {
    Car* car = Truck({2, 2}, 2);
    car->Initialize({{BoxType::Blue, 0}}, Target());
    EXPECT_TRUE(car->boxes.empty());
}

// The result scene's root: truck templates for Blue, the celebrations, the finished level's record.
struct ResultFlowTest : ResultSceneTest {
    ResultSceneHandler* handler = nullptr;
    engine::GameObject* bonus = nullptr;
    engine::GameObject* regular = nullptr;

    void Store(bool bonusLevel, FoundItems items, BoxType lastCar = BoxType::Blue) {
        auto record = std::make_shared<LevelController::LevelData>();
        record->money = 25;
        record->lastCarType = lastCar;
        record->boxesCountByType = {{BoxType::Blue, 3}};
        record->IsBonusLevel = bonusLevel;
        record->newItems = std::move(items);
        hub->data->SaveData(record);
    }
    void Open() {
        engine::GameObject* root = engine::GameObject::Create("Result");
        root->SetActive(false);
        auto* storage = root->AddComponent<ResultTemplatesStorage>();
        storage->finalCars.push_back({BoxType::Blue, MakeTemplate("Tests/ResultTruck", R"([
            {"id": 1, "name": "Truck", "components": [{"type": "Car", "maxColumnHeight": 2, "movementTime": 1}]}
        ])")});
        handler = root->AddComponent<ResultSceneHandler>();
        handler->handler = storage;
        handler->carSpawnPoint = root->transform();
        handler->movementPoint = Target();
        engine::GameObject* envObject = engine::GameObject::Create("Env", root->transform());
        auto* env = envObject->AddComponent<ResultLevelEnv>();
        regular = engine::GameObject::Create("Regular", envObject->transform());
        bonus = engine::GameObject::Create("Bonus", envObject->transform());
        regular->SetActive(false);
        bonus->SetActive(false);
        env->defaultEffect = regular;
        env->bonusEffect = bonus;
        root->SetActive(true);
    }
    int Shown(const char* what) const {
        return int(std::count_if(world.errors().begin(), world.errors().end(),
                                 [what](const std::string& e) { return e.find(what) != std::string::npos; }));
    }
    static void Tap() { ServiceHub::InputManager()->OnPointerDownEvent.Raise({0, 0}); }
};

TEST_F(ResultFlowTest, TheScreensFollowTheWaitOrTheFirstTapOnce) {
    struct Case {
        const char* name;
        bool tap;
    };
    for (const Case c : {Case{"waited", false}, Case{"tapped", true}}) {
        SCOPED_TRACE(c.name);
        world.ClearLog();
        Store(false, {});
        Open();
        EXPECT_TRUE(handler->car) << "the truck is built and driving";
        EXPECT_TRUE(regular->activeSelf());
        EXPECT_FALSE(bonus->activeSelf());
        world.Step(0.5f);
        EXPECT_EQ(Shown("the result screen"), 0);
        if (c.tap) {
            Tap();
            EXPECT_EQ(Shown("the result screen"), 1) << "at once";
        }
        world.Step(1);
        Tap();
        EXPECT_EQ(Shown("the result screen"), 1) << "once, and later taps do nothing";
        engine::Destroy(handler->gameObject());
        world.Frame();
    }
}

TEST_F(ResultFlowTest, FoundItemsGoThroughTheUnlockScreenFirstAndABonusLevelCelebrates) {
    Store(true, {{CharacterItemType::Hat, "Crown"}});
    Open();
    EXPECT_TRUE(bonus->activeSelf());
    EXPECT_FALSE(regular->activeSelf());
    Tap();
    EXPECT_EQ(Shown("the item unlock screen"), 1);
    EXPECT_EQ(Shown("the result screen"), 1);
}

TEST_F(ResultFlowTest, AMissingTruckOrRecordIsLoggedAndTheSceneStillEnds) {
    Store(false, {}, BoxType::Pink);
    Open();
    EXPECT_TRUE(world.LoggedError("no truck template for Pink"));
    EXPECT_FALSE(handler->car);
    world.Step(1.1f);
    EXPECT_EQ(Shown("the result screen"), 1);

    hub->data->sessionSavedData.clear();
    Open();
    EXPECT_TRUE(std::any_of(world.infos().begin(), world.infos().end(), [](const std::string& line) {
        return line.find("no finished level record") != std::string::npos;
    }));
    EXPECT_FALSE(handler->car);
    Tap();
    EXPECT_EQ(Shown("the result screen"), 2);
}

// The result screen's progress panel: images, a percent text and a mask 200 high.
struct ProgressPanelTest : ScenarioTest {
    ResultProgressHandler* panel = nullptr;
    engine::ParticleSystem* vfx = nullptr;

    void SetUp() override {
        ScenarioTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Progress");
        go->SetActive(false);
        panel = go->AddComponent<ResultProgressHandler>();
        engine::RectTransform* images = engine::CreateUiObject("Images", go->transform());
        panel->imagesRoot = images->gameObject();
        panel->frontImage =
            engine::CreateUiObject("Front", images->transform())->gameObject()->AddComponent<engine::Image>();
        panel->backImage =
            engine::CreateUiObject("Back", images->transform())->gameObject()->AddComponent<engine::Image>();
        panel->modelRoot = engine::GameObject::Create("Model", go->transform())->transform();
        engine::RectTransform* maskRect = engine::CreateUiObject("Mask", go->transform());
        maskRect->SetSizeDelta({100, 200});
        panel->maskRect = maskRect;
        panel->mask = maskRect->gameObject()->AddComponent<engine::RectMask2D>();
        panel->percentText =
            engine::CreateUiObject("Text", go->transform())->gameObject()->AddComponent<engine::Text>();
        vfx = engine::GameObject::Create("Vfx", go->transform())->AddComponent<engine::ParticleSystem>();
        vfx->Play();
        panel->unlockVfx = vfx;
        go->SetActive(true);
    }
};

TEST_F(ProgressPanelTest, FillsTheTextAndMaskAndCelebratesAHundred) {
    world.Frame();
    EXPECT_FALSE(vfx->isPlaying()) << "stopped when the panel is created";
    CharactersData::CharacterProgressData data;
    data.type = CharacterType::None;
    data.visualInfoPath = "CharacterVisual_Jetpack";
    int completed = 0;
    panel->Initialize(data, {20, 100}, [&] { ++completed; });
    EXPECT_EQ(panel->percentText->text(), "20%");
    EXPECT_NEAR(panel->mask->padding().y, 40, 1e-3f);
    EXPECT_FALSE(panel->frontImage->sprite().empty());
    world.Step(0.7f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(panel->mask->padding().y, 200, 1e-3f);
    EXPECT_TRUE(vfx->isPlaying());
    EXPECT_FALSE(panel->percentText->gameObject()->activeSelf());

    panel->Hide();
    EXPECT_FALSE(panel->imagesRoot->activeSelf());
    EXPECT_FALSE(panel->modelRoot->gameObject()->activeSelf());
}

TEST_F(ProgressPanelTest, WithoutItsVisualThePanelStaysAsItIs) {
    CharactersData::CharacterProgressData data;
    data.type = CharacterType::Jetpack;
    int completed = 0;
    panel->Initialize(data, {20, 60}, [&] { ++completed; });
    world.Step(1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(panel->percentText->text().empty());
    EXPECT_TRUE(world.LoggedError("Visual not found for character type Jetpack"));
}

}  // namespace
}  // namespace game::scenario_test
