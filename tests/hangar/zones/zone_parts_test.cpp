/*
 * Tests three hangar parts by calling their trigger callbacks or raising a sensor's event
 * directly, so no body has to travel through a scene. The base fixture sets up the services and
 * the hangar event hub before each test. Results come back through a callback or that hub, are
 * gathered in a local vector and then compared. Where a part works over time, the test steps the
 * world between the input and the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/movement_controller.h"
#include "hangar/coming_soon_item.h"
#include "hangar/key_card_item.h"
#include "hangar/switchable_popup_data.h"
#include "hangar/zone_enter_handler.h"
#include "platform/physics/collider.h"
#include "platform/scene/layers.h"
#include "platform/scene/resources.h"
#include "zones_test_support.h"

namespace game::zones_test {
namespace {

using ZonePartsTest = ZonesWorld;

// Compares the full sequence of reports, so a surplus report fails as surely as a missing one.
// With two bodies, in-in-out-out must give just true and false: the second entry and the first
// exit stay silent.
TEST_F(ZonePartsTest, EnterTriggerReportsTheFirstMoverInAndTheLastOut) {
    struct Step {
        bool enter;
        int body;  // 0, 1: movers; 2: a collider without a movement controller
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> reports;
    };
    // In the last case body 0 leaves without having entered. That stray exit must neither report
    // nor unbalance the trigger, since the entry after it still has to report true.
    const Case cases[] = {
        {"two bodies", {{true, 0}, {true, 1}, {false, 0}, {false, 1}}, {true, false}},
        {"others are ignored", {{true, 2}, {true, 0}, {false, 2}, {false, 0}}, {true, false}},
        {"in, out and in again", {{true, 0}, {false, 0}, {true, 0}}, {true, false, true}},
        {"an exit without an entry", {{false, 0}, {true, 0}}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Collider* bodies[3];
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Body" + std::to_string(i));
            bodies[i] = go->AddComponent<engine::BoxCollider>();
            if (i < 2) go->AddComponent<MovementControllerBase>();
        }
        // Each case gets its own trigger, so occupants left inside by one case cannot affect the
        // next.
        auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<ZoneEnterHandler>();
        std::vector<bool> reports;
        trigger->Initialize([&](bool inside) { reports.push_back(inside); });
        for (const Step& s : c.steps) {
            if (s.enter) trigger->OnTriggerEnter(bodies[s.body]);
            else trigger->OnTriggerExit(bodies[s.body]);
        }
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(ZonePartsTest, KeyCardFliesOntoTheStackAndIsAnnouncedWhenItLands) {
    auto* card = engine::GameObject::Create("KeyCard")->AddComponent<KeyCardItem>();
    engine::GameObject* stack = engine::GameObject::Create("Stack");
    // Away from the origin, so that a local position cannot be mistaken for a world one: landing
    // at local (0, 2, 0) here means (4, 3, 0) in the world.
    stack->transform()->SetPosition({4, 1, 0});
    auto* stackCollider = stack->AddComponent<engine::BoxCollider>();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
    stack->SetLayer(engine::Layers::NameToLayer("PileCollidable"));
    std::vector<DropItem*> raised;
    hangarEvents().OnKeyCardRaised.Subscribe(this, [&](DropItem* item) { raised.push_back(item); });
    world.Frame();

    // The wall comes first, while the card still has no parent; its layer was left unset, and that
    // is what tells it from the stack.
    card->OnTriggerEnter(wallCollider);
    EXPECT_EQ(card->transform()->parent(), nullptr) << "only the carried stack takes the card";

    card->OnTriggerEnter(stackCollider);
    EXPECT_EQ(card->transform()->parent(), stack->transform());
    world.Frames(2);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], card);
    EXPECT_EQ(card->transform()->localPosition(), engine::Vector3(0, 2, 0));

    // The card destroys itself, so its end is watched through a Ref, which turns false, and not
    // through the raw pointer. The two steps bracket the moment: still there after 0.4 s, gone
    // after 0.7 s.
    const engine::Ref<KeyCardItem> ref(card);
    world.Step(0.4f);
    EXPECT_TRUE(ref);
    world.Step(0.3f);
    EXPECT_FALSE(ref) << "gone 0.6 s after landing";
}

TEST_F(ZonePartsTest, ComingSoonPlaceholderShowsItsTextWhileThePlayerIsNear) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Hangar/Zones/ComingSoon"));
    ASSERT_NE(go, nullptr);
    auto* item = go->GetComponent<ComingSoonItem>();
    world.Frame();
    std::vector<std::pair<bool, std::string>> requests;
    hangarEvents().OnUpgradePopupStateUpgraded.Subscribe(
        this, [&](engine::Transform*, bool active, SwitchablePopupData* data, SwitchablePopupType type) {
            auto* itemData = dynamic_cast<UpgradePopupItemData*>(data);
            if (active) {
                EXPECT_EQ(type, SwitchablePopupType::Upgrade);
                // A failed ASSERT leaves only the lambda, so the request would then go unrecorded.
                ASSERT_NE(itemData, nullptr);
                EXPECT_EQ(itemData->state, HangarItemUpgradeState::None);
            }
            requests.emplace_back(active, itemData ? itemData->lockedText : "");
        });
    DistanceToCharacterHandler* sensor = item->handlingUnit.distanceHandler.Get();
    sensor->OnCharacterDistanceChanged.Raise(sensor, true);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), std::make_pair(true, std::string("Coming soon..")));
    sensor->OnCharacterDistanceChanged.Raise(sensor, false);
    // The show request is expected at once, but the hide request gets half a second to arrive;
    // only the latest request counts.
    world.Step(0.5f);
    EXPECT_FALSE(requests.back().first);
}

}  // namespace
}  // namespace game::zones_test
