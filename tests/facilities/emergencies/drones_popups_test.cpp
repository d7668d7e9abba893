/*
 * Exercises the drones, the floor money and the emergency popups on their real templates, using
 * the shared fixture's services and Spawn helper. The tests call the handlers directly, without a
 * physics contact, a playing animation or a user's click, and record the resulting callbacks in
 * counters or lists. Frames are run by hand where destruction has to take effect.
 */
#include <vector>

#include "character/player_character.h"
#include "emergencies_fixture.h"
#include "facilities/money_item.h"
#include "facilities/vip_drone.h"
#include "facilities/vipcustomer_popup.h"
#include "platform/physics/collider.h"
#include "platform/scene/layers.h"

namespace game::emergencies_test {
namespace {

using DronesPopupsTest = EmergenciesTest;

TEST_F(DronesPopupsTest, VipDroneCarriesTheWholeOrderAtOnce) {
    VipDrone* drone = Spawn<VipDrone>("VipDrone", "VipDrone");
    ASSERT_NE(drone, nullptr);
    // Each pair is a count and a type, so the order holds 3 + 2 = 5 boxes. All must be aboard with
    // none still in transition when the call returns.
    drone->Initialize({{3, BoxType::UnpackJar}, {2, BoxType::UnpackKettle}});
    EXPECT_EQ(drone->boxes->CurrentBoxesCount(), 5);
    EXPECT_TRUE(drone->boxes->boxesInTransition.empty());

    VipDrone* empty = Spawn<VipDrone>("VipDrone", "EmptyDrone");
    empty->Initialize({});
    EXPECT_EQ(empty->boxes->CurrentBoxesCount(), 0);
}

// Both drones feed the same flight counter, which therefore reaches 2. OnMessage returns whether
// it knew the message, so the unknown "Land" gives false and changes no counter.
TEST_F(DronesPopupsTest, DroneAnimationEventsReachTheirEvents) {
    VipDrone* vip = Spawn<VipDrone>("VipDrone", "VipDrone");
    FireDrone* fire = Spawn<FireDrone>("FireDrone", "FireDrone");
    int doused = 0, ended = 0;
    fire->OnMoneyDisapearedEvent.Subscribe(this, [&doused] { ++doused; });
    fire->OnFlightEnded.Subscribe(this, [&ended] { ++ended; });
    vip->OnFlightEnded.Subscribe(this, [&ended] { ++ended; });
    EXPECT_TRUE(fire->OnMessage("DestroyMoney"));
    EXPECT_TRUE(fire->OnMessage("EndFlight"));
    EXPECT_TRUE(vip->OnMessage("EndFlight"));
    EXPECT_FALSE(vip->OnMessage("Land"));
    EXPECT_EQ(doused, 1);
    EXPECT_EQ(ended, 2);
}

TEST_F(DronesPopupsTest, MoneyItemIsTakenOnlyByThePlayerAndOnlyOnce) {
    MoneyItem* item = Spawn<MoneyItem>("MoneyItem", "Money");
    std::vector<int> collected;
    item->Initialize(6, [&collected](int count, Currency) { collected.push_back(count); });

    engine::GameObject* box = engine::GameObject::Create("Box");
    item->TriggerEnterActions(box->AddComponent<engine::BoxCollider>());
    world.Frame();
    EXPECT_TRUE(collected.empty());
    ASSERT_NE(engine::Ref<MoneyItem>(item).Get(), nullptr) << "stays on the floor";

    engine::GameObject* player = engine::GameObject::Create("Player");
    player->AddComponent<PlayerCharacter>();
    // The collider sits on a child of the player object, so the item has to recognise the player
    // from a collider further down the hierarchy.
    engine::GameObject* model = engine::GameObject::Create("Model", player->transform());
    engine::Collider* playerCollider = model->AddComponent<engine::CapsuleCollider>();
    // The reference is taken before the pick-up because the raw pointer must not be used once the
    // item is destroyed.
    const engine::Ref<MoneyItem> ref(item);
    item->TriggerEnterActions(playerCollider);
    // The second contact comes before any frame has run, and it must not pay out again.
    item->TriggerEnterActions(playerCollider);
    world.Frame();
    EXPECT_EQ(collected, std::vector<int>{6});
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(DronesPopupsTest, EmergencyPopupsCloseOnceWithTheirVerdict) {
    struct Case {
        PopupType type;
        bool watched;
    };
    // The fire popup appears twice to cover both verdicts: closing by the button reports false,
    // collecting the money reports true.
    for (const Case c :
         {Case{PopupType::FirePopup, false}, Case{PopupType::VipCustomer, true}, Case{PopupType::FirePopup, true}}) {
        SCOPED_TRACE(int(c.type));
        engine::GameObject* go = UiManager::Instance()->ShowPopup(c.type);
        ASSERT_NE(go, nullptr);
        auto* popup = go->GetComponent<EmergencyPopupBase>();
        ASSERT_NE(popup, nullptr);
        std::vector<bool> closes;
        popup->Initialize([&closes](bool autoCollect) { closes.push_back(autoCollect); });
        EXPECT_TRUE(popup->closeButton->gameObject()->activeSelf());
        EXPECT_FALSE(popup->inactiveCloseButton->gameObject()->activeSelf());
        if (c.watched) popup->CollectAllMoney(0, Currency::money);
        else popup->closeButton->onClick.Raise();
        // This click follows a popup that is already closed, so the list must still hold a single
        // verdict. It comes before the next frame, while the popup object can still be reached.
        popup->closeButton->onClick.Raise();
        EXPECT_EQ(closes, std::vector<bool>{c.watched});
        EXPECT_EQ(UiManager::Instance()->ActivePopupType(), PopupType::None);
        world.Frame();
    }
}

}  // namespace
}  // namespace game::emergencies_test
