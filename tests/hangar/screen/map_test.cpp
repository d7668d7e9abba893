/*
 * Drives the hangar map screen as a player would and checks which parts each entry shows, which
 * taps start a trip, and what a rewarded collection does. The fixtures store preferences first,
 * then the services are built from them, and only when a test calls Open is the screen created.
 * Trips requested through the hub end up in travels, which the tests read back. Derived fixtures
 * change the stored preferences and reuse the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/data_hub.h"
#include "hangar/location_element.h"
#include "hangar/map_screen.h"
#include "platform/clock/clock.h"
#include "screen_fixture.h"

namespace game {
namespace {

using State = LocationElement::State;

// The map over the first hangar, with the transport three quarters of the way to the Harbor.
struct MapTest : ScreenFixture {
    std::string unlocked = "[1]";
    MapScreen* map = nullptr;
    std::vector<HangarType> travels;

    // Runs inside SetUp just before the service hub is initialized, so the services find these
    // values when they are built. Changing unlocked later than this has no effect on the stored
    // text.
    void BeforeServices() override {
        engine::Instantiate(engine::Resources::Load("DataHub"));
        engine::PlayerPrefs::SetString("UnlockedHangars", unlocked);
        engine::PlayerPrefs::SetInt("LastVisitedHangar", 1);
    }
    // The progress hook and the subscription are in place before the screen exists, so its first
    // build already sees 0.75 for the Harbor.
    void Open() {
        MapScreen::TransportProgress() = [](HangarType h) { return h == HangarType::Harbor ? 0.75f : 0.0f; };
        Hub().OnTravelingToAnotherHangar.Subscribe(this, [this](HangarType h) { travels.push_back(h); });
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Ui/Hangar/Screen/MapScreen"), UiRoot());
        ASSERT_NE(go, nullptr);
        map = go->GetComponent<MapScreen>();
        world.Frame();
    }
    // The hook is static and would outlive this test, so it is cleared before the engine is reset.
    void TearDown() override {
        MapScreen::TransportProgress() = nullptr;
        ScreenFixture::TearDown();
    }
    // Gives null when no entry has the type; the tests use the result unchecked.
    LocationElement* Entry(HangarType type) const {
        for (const auto& ref : map->locations)
            if (ref->HangarType() == type) return ref.Get();
        return nullptr;
    }
    static std::vector<bool> Looks(const LocationElement* e) {
        return {e->unknow->activeSelf(), e->requirements->activeSelf(), e->youAreHere->activeSelf(),
                e->go->activeSelf()};
    }
};

TEST_F(MapTest, EntriesShowTheCurrentTheLockedAndTheEmptyHangar) {
    Open();
    LocationElement* first = Entry(HangarType::Hangar);
    LocationElement* second = Entry(HangarType::Harbor);
    LocationElement* none = Entry(HangarType::None);
    EXPECT_EQ(first->CurrentState(), State::Current);
    EXPECT_EQ(Looks(first), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(second->CurrentState(), State::Locked);
    EXPECT_EQ(Looks(second), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(second->progressbar->progressText->text(), "75%");
    EXPECT_EQ(Looks(none), (std::vector<bool>{true, false, false, false}));
    // Never left and nothing stored: nothing to collect.
    EXPECT_FALSE(second->rwButton->gameObject()->activeSelf());
    EXPECT_FALSE(map->isAnyRwButtonActive);

    second->button->onClick.Raise();  // a locked hangar cannot be entered from the map
    none->button->onClick.Raise();
    EXPECT_TRUE(travels.empty());
}

struct UnlockedMapTest : MapTest {
    // The constructor runs before SetUp, which is why BeforeServices stores this list and not the
    // default one.
    UnlockedMapTest() { unlocked = "[1,2]"; }
};

TEST_F(UnlockedMapTest, AReadyHangarLoadsOnATap) {
    Open();
    LocationElement* second = Entry(HangarType::Harbor);
    EXPECT_EQ(second->CurrentState(), State::Ready);
    EXPECT_EQ(Looks(second), (std::vector<bool>{false, false, false, true}));
    // The hook still reports 0.75 for the Harbor, yet a ready entry shows 0%.
    EXPECT_EQ(second->progressbar->progressText->text(), "0%");
    second->button->onClick.Raise();
    EXPECT_EQ(travels, std::vector<HangarType>{HangarType::Harbor});
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct LeftHarborMapTest : UnlockedMapTest {
    void BeforeServices() override {
        UnlockedMapTest::BeforeServices();
        // A stored visit time is what separates this fixture from its parent and makes the
        // Harbor's collect button appear.
        engine::PlayerPrefs::SetString("LastVisited2", engine::ToText(engine::Clock::Now()));
    }
};

TEST_F(LeftHarborMapTest, ACollectionRestartsThatHangarsClockAndRebuildsTheMap) {
    std::vector<HangarType> collected;
    Hub().OnMoneyCollectedInHangar.Subscribe(this, [&](HangarType h) { collected.push_back(h); });
    Open();
    LocationElement* second = Entry(HangarType::Harbor);
    ASSERT_TRUE(second->rwButton->gameObject()->activeSelf());
    EXPECT_TRUE(map->isAnyRwButtonActive);
    engine::Vantro::Test::SetRewardedAvailable(true);
    second->rwButton->OnButtonClick();
    ASSERT_TRUE(engine::Vantro::Test::CompleteAd(true));
    world.Frames(2);
    EXPECT_EQ(collected, std::vector<HangarType>{HangarType::Harbor});
    EXPECT_EQ(second->CurrentState(), State::Ready);
    const auto& log = engine::Vantro::analyticsLog();
    // Searches the dumped text of each line, so neither the event's position in the log nor its
    // other fields matter.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const engine::Json& line) {
        return line.dump().find("ad_rewarded_hangar_money_collect") != std::string::npos;
    }));
}

}  // namespace
}  // namespace game
