/*
 * Follows a HangarZoneController through its life, from naming its children to the moment it is
 * fully bought. Initialize hands out ids and stored progress; the opening step then initialises
 * the children and places the key card. After that, events raised by the children drive the filing
 * by kind, the order pool and the zone's completion. The tests raise those events by hand on
 * recording items and compare analytics through TrackedEvents(), often calling it once beforehand
 * to discard what the set-up reported.
 */
#include <gtest/gtest.h>

#include <memory>

#include "character/drop_item.h"
#include "character/utilizer.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_service.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/key_card_item.h"
#include "hangar/zone_enter_handler.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "zones_test_support.h"

namespace game::zones_test {
namespace {

using Lines = std::vector<std::string>;
using IndicatorState = UpgradableItemVisualHandler::IndicatorState;

// Builds the card's template in memory from a small JSON text: one object with a KeyCardItem and
// nothing else, which is all the zone needs to place a card.
engine::Template KeyCardTemplate() {
    auto data = std::make_shared<engine::TemplateData>();
    data->path = "Test/KeyCard";
    data->file = "Test/KeyCard.json";
    data->objects = engine::Json::parse(R"([{"id": 1, "name": "KeyCard", "components": [{"type": "KeyCardItem"}]}])");
    return engine::Template(data);
}

// A zone "ZoneA" with a desk, a machine and a transport, and a key-card root.
struct ZoneTest : ZonesWorld {
    HangarZoneController* zone = nullptr;
    RecordingItem* desk = nullptr;
    RecordingItem* machine = nullptr;
    RecordingItem* transport = nullptr;
    engine::Transform* cardRoot = nullptr;

    // Initialize is left to the tests, because several of them change the item list, the card
    // template or the stored progress first. The list order matters: the machine is second and so
    // has index 1 in the zone.
    void SetUp() override {
        ZonesWorld::SetUp();
        zone = MakeZone("ZoneA", HangarZoneType::First);
        desk = MakeItem("Desk", zone->transform(), UpgradeItemType::Reception);
        machine = MakeItem("Machine", zone->transform(), UpgradeItemType::Transformator, 2);
        transport = MakeItem("Bus", zone->transform(), UpgradeItemType::ZoneTransport);
        zone->upgradableItems = {desk, machine, transport};
        cardRoot = engine::GameObject::Create("CardRoot", zone->transform())->transform();
        zone->dropItemRoot = cardRoot;
    }

    // The level is written first because CustomUpgradeActions opens the zone only when the level
    // fits. Force stands for a restore, isAuto for an opening the player did not buy.
    void Open(bool force = false, bool isAuto = false) {
        zone->upgradeLevel = zone->minLevelToUnlcok;
        zone->CustomUpgradeActions(force, isAuto);
    }
};

// Of the four children, Desk and Machine count towards completion. Bus is left out for its kind
// and Bare for having 0 steps, which gives 2.
TEST_F(ZoneTest, InitializeNamesTheChildrenAndCountsThoseThatCanBeUpgraded) {
    RecordingItem* bare = MakeItem("Bare", zone->transform(), UpgradeItemType::Shelf, 0);
    zone->upgradableItems.push_back(bare);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", zone->transform());
    // The bin sits under a parent that is then switched off, so the search has to include inactive
    // objects.
    engine::GameObject::Create("Bin", hidden->transform())->AddComponent<Utilizer>();
    hidden->SetActive(false);

    // A child's id joins the zone's name and its own with a plus sign, and stored progress is
    // keyed by the same ids.
    zone->Initialize({{"ZoneA+Desk", "1"}}, ZoneInfo{});

    EXPECT_EQ(zone->ItemId(), "ZoneA");
    EXPECT_EQ(desk->ItemId(), "ZoneA+Desk");
    EXPECT_EQ(bare->ItemId(), "ZoneA+Bare");
    EXPECT_EQ(machine->HangarId(), HangarType::Hangar);
    EXPECT_EQ(zone->upgradesCountToComplete, 2) << "the transport and the item without steps do not count";
    EXPECT_EQ(zone->Trashbins().size(), 1u) << "inactive bins count";
    EXPECT_EQ(desk->initialized, 0) << "children wait for the zone to open";
    EXPECT_EQ(zone->progress.at("ZoneA+Desk"), "1");
    EXPECT_EQ(zone->GetItemInZoneId(machine), 1);
    // The zone is not among its own items, so the lookup answers -1.
    EXPECT_EQ(zone->GetItemInZoneId(zone), -1);
}

TEST_F(ZoneTest, ReceptionsAreTheChildDesks) {
    engine::GameObject* desk2 =
        engine::Instantiate(engine::Resources::Load("Prefabs/Hangar/Customers/Reception"), zone->transform());
    ASSERT_NE(desk2, nullptr);
    auto* reception = desk2->GetComponent<HangarReception>();
    // The fixture's desk has the kind Reception but is a RecordingItem, so the list now holds one
    // item of that kind without the right class and one with it. The class decides.
    zone->upgradableItems.push_back(reception);
    const auto& receptions = zone->Receptions();
    ASSERT_EQ(receptions.size(), 1u) << "an item of kind Reception that is no desk is left out";
    EXPECT_EQ(receptions[0].Get(), reception);
}

TEST_F(ZoneTest, EnterTriggerIsSwitchedOffUnlessTheZoneForcesACharacterType) {
    for (CharacterType inside : {CharacterType::None, CharacterType::PalletJack}) {
        SCOPED_TRACE(engine::EnumName(inside));
        HangarZoneController* z = MakeZone("Z", HangarZoneType::Second);
        // The trigger and the inside type must be set before Initialize, which decides whether to
        // keep the trigger and create the skin controller.
        auto* trigger = engine::GameObject::Create("Trigger", z->transform())->AddComponent<ZoneEnterHandler>();
        z->zoneEnterHandler = trigger;
        z->customInsideZoneType = inside;
        z->Initialize({}, ZoneInfo{});
        const bool forces = inside != CharacterType::None;
        EXPECT_EQ(trigger->gameObject()->activeSelf(), forces);
        EXPECT_EQ(z->inZoneSkinController != nullptr, forces);
        EXPECT_EQ(bool(trigger->onStateChanged), forces) << "the skin controller listens to the trigger";
        // Ends this zone's work before the next round builds another one.
        z->Deinitialize();
    }
}

// Level 1 is the one level that opens this zone; 0 and 2 do nothing. A forced opening reports
// nothing, and an automatic one drops zone_unlocked but still reports the available key. Children
// and card are handled the same way in all three openings.
TEST_F(ZoneTest, OpeningStepInitialisesChildrenAndReportsOnlyPlayerPurchases) {
    struct Case {
        int level;
        bool force, isAuto;
        bool opens;
        Lines events;
    };
    const Case cases[] = {
        {1, false, false, true, {"zone_unlocked hangar zonea", "key_available hangar zonea"}},
        {1, false, true, true, {"key_available hangar zonea"}},
        {1, true, false, true, {}},
        {2, false, false, false, {}},
        {0, false, false, false, {}},
    };
    // The hangar name in the events comes from the last visited hangar, so it is fixed before the
    // table runs.
    ServiceHub::Hangar()->SetLastVisitedHangar(HangarType::Hangar);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " force " << c.force << " auto " << c.isAuto);
        HangarZoneController* z = MakeZone("ZoneA", HangarZoneType::First, 2);
        RecordingItem* child = MakeItem("Desk", z->transform(), UpgradeItemType::Reception);
        z->upgradableItems = {child};
        z->dropItemTemplate = KeyCardTemplate();
        z->dropItemRoot = z->transform();
        z->Initialize({}, ZoneInfo{});
        TrackedEvents();

        z->upgradeLevel = c.level;
        z->CustomUpgradeActions(c.force, c.isAuto);

        EXPECT_EQ(z->IsOpened(), c.opens);
        EXPECT_EQ(child->initialized, c.opens ? 1 : 0);
        EXPECT_EQ(z->dropItem.Get() != nullptr, c.opens);
        EXPECT_EQ(TrackedEvents(), c.events);
        // Each case creates a zone with the same name, so the old one is removed and a frame
        // passed before the next begins.
        engine::Destroy(z->gameObject());
        world.Frame();
    }
}

TEST_F(ZoneTest, KeyCardPickUpIsRememberedUnderTheZoneObjectName) {
    // Harbor differs from the Hangar id that the zone's items carry, so the event text shows which
    // of the two is used.
    ServiceHub::Hangar()->SetLastVisitedHangar(HangarType::Harbor);
    zone->dropItemTemplate = KeyCardTemplate();
    zone->Initialize({}, ZoneInfo{});
    Open();
    DropItem* card = zone->dropItem.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->transform()->parent(), cardRoot);
    TrackedEvents();

    // Every zone hears about every raised card and has to compare it with its own. This one was
    // not placed by the zone, so nothing may change.
    auto* stranger = engine::GameObject::Create("Other")->AddComponent<KeyCardItem>();
    hangarEvents().RaiseKeyCard(stranger);
    EXPECT_EQ(zone->dropItem.Get(), card) << "another zone's card";
    EXPECT_TRUE(TrackedEvents().empty());

    hangarEvents().RaiseKeyCard(card);
    EXPECT_EQ(zone->dropItem.Get(), nullptr);
    // The key is built from the object's name, which is why a new zone object called ZoneA finds
    // the flag again below.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WasDropItemRaised_ZoneA"), 1);
    EXPECT_TRUE(zone->WasDropItemRaised());
    EXPECT_EQ(TrackedEvents(), Lines{"key_obtained harbor zonea"}) << "named for the last visited hangar";
    hangarEvents().RaiseKeyCard(card);
    EXPECT_TRUE(TrackedEvents().empty()) << "the zone stopped listening";

    // The next visit opens the zone again at the restore: no card any more.
    HangarZoneController* again = MakeZone("ZoneA", HangarZoneType::First);
    again->dropItemTemplate = KeyCardTemplate();
    again->Initialize({}, ZoneInfo{});
    again->upgradeLevel = 1;
    again->CustomUpgradeActions(true, false);
    // The stored flag holds back the card but not the opening.
    EXPECT_TRUE(again->IsOpened());
    EXPECT_EQ(again->dropItem.Get(), nullptr);
}

TEST_F(ZoneTest, CardNeverPickedUpIsPlacedAgainAtTheRestoreWithoutReport) {
    zone->dropItemTemplate = KeyCardTemplate();
    zone->Initialize({}, ZoneInfo{});
    Open(true);
    EXPECT_NE(zone->dropItem.Get(), nullptr);
    EXPECT_TRUE(TrackedEvents().empty());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WasDropItemRaised_ZoneA", -1), -1) << "nothing stored until picked up";
}

TEST_F(ZoneTest, BoughtChildIsFiledByKindAndAnnouncedOnce) {
    zone->Initialize({}, ZoneInfo{});
    Open();
    std::vector<std::pair<HangarZoneController*, UpgradableItem*>> announced;
    zone->OnChildItemUnlocked.Subscribe(
        this, [&](HangarZoneController* z, UpgradableItem* item) { announced.emplace_back(z, item); });

    // Desk is raised twice on purpose: the second event must neither announce it again nor add a
    // second entry under its kind.
    desk->OnItemUnlocked.Raise(desk);
    desk->OnItemUnlocked.Raise(desk);
    machine->OnItemUnlocked.Raise(machine);

    ASSERT_EQ(announced.size(), 2u) << "the zone stops listening to a child once it is bought";
    EXPECT_EQ(announced[0].first, zone);
    EXPECT_EQ(announced[0].second, desk);
    EXPECT_EQ(announced[1].second, machine);
    const auto& byType = zone->OpenedItemsByType();
    ASSERT_EQ(byType.count(UpgradeItemType::Reception), 1u);
    EXPECT_EQ(byType.at(UpgradeItemType::Reception).size(), 1u);
    EXPECT_EQ(byType.at(UpgradeItemType::Transformator).front().Get(), machine);
}

TEST_F(ZoneTest, BoughtMachinesAddTheirOutputToTheOrderPoolOnce) {
    // Real transformators are needed here, because the output type that feeds the pool is a field
    // of that class and not of the fixture's recording items.
    auto* jars = MakeItem<HangarTransformator>("Jars", zone->transform(), UpgradeItemType::Transformator);
    auto* moreJars = MakeItem<HangarTransformator>("MoreJars", zone->transform(), UpgradeItemType::Transformator);
    auto* kettles = MakeItem<HangarTransformator>("Kettles", zone->transform(), UpgradeItemType::Transformator);
    jars->outputBoxType = moreJars->outputBoxType = BoxType::UnpackJar;
    kettles->outputBoxType = BoxType::UnpackKettle;
    zone->upgradableItems = {jars, moreJars, kettles};
    zone->Initialize({}, ZoneInfo{});
    zone->upgradeLevel = 1;
    zone->CustomUpgradeActions(true, false);
    // Opening the zone alone allows no orders; outputs join the pool when their machines are
    // bought.
    ASSERT_TRUE(zone->InfoZone().possibleOrdersPool.empty());

    // The purchase order differs from the list order to show that the pool follows purchases.
    // Kettles adds UnpackKettle, jars adds UnpackJar, and moreJars adds nothing new, yet all three
    // are filed by kind.
    for (UpgradableItem* machine : {static_cast<UpgradableItem*>(kettles), static_cast<UpgradableItem*>(jars),
                                    static_cast<UpgradableItem*>(moreJars)})
        machine->OnItemUnlocked.Raise(machine);

    EXPECT_EQ(zone->InfoZone().possibleOrdersPool, (std::vector<BoxType>{BoxType::UnpackKettle, BoxType::UnpackJar}));
    EXPECT_EQ(zone->OpenedItemsByType().at(UpgradeItemType::Transformator).size(), 3u);
}

TEST_F(ZoneTest, RestoredZoneOpensWithoutReportsAndInitialisesItsChildren) {
    zone->dropItemTemplate = KeyCardTemplate();
    // The stored level alone makes Initialize open the zone, so no separate opening call follows.
    zone->Initialize({{"ZoneA", "1"}}, ZoneInfo{});
    EXPECT_EQ(zone->UpgradeLevel(), 1);
    EXPECT_TRUE(zone->IsOpened());
    EXPECT_EQ(desk->initialized, 1);
    EXPECT_EQ(machine->initialized, 1);
    EXPECT_NE(zone->dropItem.Get(), nullptr) << "the card never picked up lies there again";
    EXPECT_TRUE(TrackedEvents().empty());
}

// The zone needs reports from 2 children here. The bus adds nothing, the desk makes 1 and the
// machine makes 2, which completes the zone.
TEST_F(ZoneTest, ZoneCompletesWhenEveryCountedChildIsFullyUpgraded) {
    zone->Initialize({}, ZoneInfo{});
    Open(true);
    TrackedEvents();
    std::vector<std::pair<bool, bool>> completions;
    zone->OnFullyUpgraded.Subscribe(this, [&](UpgradableItem* item, bool force, bool isAuto) {
        EXPECT_EQ(item, zone);
        completions.emplace_back(force, isAuto);
    });

    transport->OnFullyUpgraded.Raise(transport, false, false);
    desk->OnFullyUpgraded.Raise(desk, true, false);
    EXPECT_TRUE(completions.empty()) << "the transport does not count, one of two children done";

    machine->OnFullyUpgraded.Raise(machine, false, false);
    ASSERT_EQ(completions.size(), 1u);
    // The completion carries the flags of the report that triggered it: the machine's here, and
    // the desk's forced one further down.
    EXPECT_EQ(completions[0], std::make_pair(false, false));
    EXPECT_EQ(TrackedEvents(), Lines{"zone_completed hangar zonea"});

    desk->OnFullyUpgraded.Raise(desk, true, false);
    ASSERT_EQ(completions.size(), 2u) << "each later report raises it again";
    EXPECT_EQ(completions[1], std::make_pair(true, false));
    EXPECT_TRUE(TrackedEvents().empty()) << "a forced completion is not reported";
}

TEST_F(ZoneTest, LockedTextShowsOnlyOnALockedIndicator) {
    zone->lockedText = "Find the key card";
    auto unit = AddUnit(zone, {0, 0, 0});
    UpgradableItemVisualHandler* visual = unit.visualHandler.Get();
    for (auto [state, text] : {std::pair{IndicatorState::Locked, "Find the key card"},
                               std::pair{IndicatorState::Unlocked, ""}, std::pair{IndicatorState::Highlighted, ""}}) {
        visual->SetIndicatorState(state, false);
        EXPECT_EQ(zone->GetLockedText(visual), text) << engine::EnumName(state);
    }
    // A null visual handler is allowed and gives an empty text, just like an indicator that is not
    // locked.
    EXPECT_EQ(zone->GetLockedText(nullptr), "");
}

TEST_F(ZoneTest, FullyBoughtZoneDropsItsSensorsAndPopups) {
    auto first = AddUnit(zone, {0, 0, 0});
    auto second = AddUnit(zone, {5, 0, 0});
    std::vector<std::pair<engine::GameObject*, bool>> popupStates;
    hangarEvents().OnUpgradableItemPopupShown.Subscribe(this, [&](engine::GameObject* go, bool canShowRw, bool shown) {
        EXPECT_FALSE(canShowRw);
        popupStates.emplace_back(go, shown);
    });

    // Both sensors are switched off and one popup event is raised per unit. Each event names the
    // zone's object, not the unit's, so the two entries are equal.
    zone->FullUpgradeAction(false, false);

    EXPECT_EQ(popupStates.size(), 2u);
    for (const auto& [go, shown] : popupStates) {
        EXPECT_EQ(go, zone->gameObject());
        EXPECT_FALSE(shown);
    }
    for (const auto& unit : {first, second}) {
        EXPECT_FALSE(unit.distanceHandler->gameObject()->activeSelf());
        EXPECT_FALSE(unit.visualHandler->IsPopupShown);
    }
}

}  // namespace
}  // namespace game::zones_test
