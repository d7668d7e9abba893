/*
 * Tests when a proximity sensor reports that the player has come near or gone away. The fixture
 * moves the player's roots frame by frame around an item at the origin and notes each report with
 * its time. A crossing of the radius starts a delay of about 0.35 s, and the report carries the
 * state found when the delay ends, so a short visit can be reported as outside.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/registrations.h"
#include "character/distance_to_character_handler.h"
#include "character/player_character.h"
#include "platform/scene/game_object.h"
#include "support/test_world.h"

namespace game {
namespace {

constexpr float kFrame = 0.05f;

// A player whose roots sit on a child of its object, a sensor at the origin, and the reports it makes.
struct ProximitySensorTest : ::testing::Test {
    testing_support::TestWorld world{kFrame};
    PlayerCharacter* player = nullptr;
    engine::Transform* roots = nullptr;
    DistanceToCharacterHandler* sensor = nullptr;
    std::vector<std::pair<bool, float>> reports;  // (inside, time)
    // Advanced after each frame, so a report is stamped with the time at which its frame began.
    float now = 0;

    void SetUp() override {
        app::RegisterAllComponents();
        Build();
    }

    // A fresh player and sensor (the previous ones destroyed).
    void Build() {
        if (sensor) engine::DestroyImmediate(sensor->gameObject());
        if (player) engine::DestroyImmediate(player->gameObject());
        reports.clear();
        now = 0;
        engine::GameObject* character = engine::GameObject::Create("Player");
        player = character->AddComponent<PlayerCharacter>();
        engine::GameObject* model = engine::GameObject::Create("Model", character->transform());
        player->SetRoots(model->AddComponent<CharacterRoots>());
        roots = model->transform();
        // Starts well outside the radius, so that nothing is reported before a test moves the
        // roots.
        roots->SetPosition({10, 0, 0});
        engine::GameObject* item = engine::GameObject::Create("Item");
        sensor = item->AddComponent<DistanceToCharacterHandler>();
        sensor->Initialize(player, item->transform());
        sensor->OnCharacterDistanceChanged.Subscribe(this, [this](DistanceToCharacterHandler* from, bool inside) {
            EXPECT_EQ(from, sensor);
            reports.emplace_back(inside, now);
        });
    }

    // Runs `seconds`, placing the roots each frame from the time elapsed.
    void Run(float seconds, const std::function<engine::Vector3(float)>& placeAt) {
        // Adding 0.5 rounds to the nearest frame count; plain truncation would lose a frame if 3 /
        // 0.05 came out just below 60.
        const int frames = int(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            roots->SetPosition(placeAt(now));
            world.Frame();
            now += kFrame;
        }
    }
};

// The distance is the square root of 1.5² + 1², about 1.80, which is within the radius of 2.2; the
// other point, at 4, is beyond it.
constexpr engine::Vector3 kInside{1.5f, 0, 1};
constexpr engine::Vector3 kOutside{4, 0, 0};

TEST_F(ProximitySensorTest, ReportsTheStateThatHeldWhenTheDelayEnds) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, engine::Vector3>> moves;  // from time t on, stand here
        std::vector<std::pair<bool, float>> expected;          // (inside, about when)
    };
    // Entering while a leaving delay runs starts the wait again: back at 1.2 gives a report at
    // 1.55. Leaving while an entering delay runs does not: in at 0.5 and out at 0.7 still reports
    // at 0.85, not 1.05.
    const Case cases[] = {
        {"outside throughout", {{0, kOutside}}, {}},
        {"enter and stay", {{0, kOutside}, {0.5f, kInside}}, {{true, 0.85f}}},
        {"inside from the first frame", {{0, kInside}}, {{true, 0.35f}}},
        {"quick pass", {{0, kOutside}, {0.5f, kInside}, {0.7f, kOutside}}, {{false, 0.85f}}},
        {"leave", {{0, kInside}, {1, kOutside}}, {{true, 0.35f}, {false, 1.35f}}},
        {"leave and come back", {{0, kInside}, {1, kOutside}, {1.2f, kInside}}, {{true, 0.35f}, {true, 1.55f}}},
        {"height does not count", {{0, {1.5f, 30, 1}}}, {{true, 0.35f}}},
        {"the radius itself is outside", {{0, {2.2f, 0, 0}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        Run(3, [&c](float t) {
            engine::Vector3 at = c.moves.front().second;
            // The last move whose time has come wins, so moves must be listed in time order. The
            // small tolerance is for `now`, a sum of many 0.05 steps that can fall just short of
            // 0.5.
            for (const auto& [from, position] : c.moves)
                if (t >= from - 1e-4f) at = position;
            return at;
        });
        // Fatal on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(reports.size(), c.expected.size());
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].first, c.expected[i].first) << "report " << i;
            EXPECT_NEAR(reports[i].second, c.expected[i].second, kFrame * 1.5f) << "report " << i;
        }
        EXPECT_EQ(sensor->IsInRadius(), !c.expected.empty() && c.expected.back().first);
    }
}

TEST_F(ProximitySensorTest, StoppedSensorNeverReportsAgain) {
    // Four frames are shorter than the delay, so no report has been made yet.
    Run(0.2f, [](float) { return kInside; });
    sensor->StopFollowing();  // a delay was running
    Run(1, [](float) { return kInside; });
    // The clock goes on from 1.2 here, so the roots leave and then enter again at 1.5, a full
    // crossing each way.
    Run(1, [](float t) { return t < 1.5f ? kOutside : kInside; });
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(sensor->followTarget.Get(), nullptr);
}

TEST_F(ProximitySensorTest, PlayerGoneStopsMeasuring) {
    Run(0.2f, [](float) { return kInside; });
    engine::DestroyImmediate(player->gameObject());
    // One second, well past the delay. Run can't be used because it moves the roots, which were
    // destroyed with the player.
    for (int i = 0; i < 20; ++i) world.Frame();
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace game
