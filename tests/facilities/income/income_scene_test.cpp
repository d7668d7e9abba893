/*
 * Boots the whole game from its Loading scene and checks that the income items in the real hangars
 * are found and wired up. Boot has to come first in each test: it stores which hangar was visited
 * last, loads the scene and runs frames until that hangar's level is ready. The tests then work on
 * the hangar it found.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/registrations.h"
#include "facilities/between_zones_transport.h"
#include "facilities/cabinet_zone.h"
#include "facilities/currency_exchange_handler.h"
#include "facilities/exchange_currency.h"
#include "facilities/oil_derrick.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "hangar/hangar.h"
#include "hangar/map_screen.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game {
namespace {

// The game booted from the Loading scene into the hangar the player visited last.
struct IncomeSceneTest : ::testing::Test {
    testing_support::TestWorld world;
    // Null until Boot finds the level; the frame loop also ends on it.
    Hangar* hangar = nullptr;

    // Returns void because the ASSERT macros need that. The stored values have to be in place
    // before the scene loads, since they decide which hangar comes up.
    void Boot(HangarType last) {
        app::RegisterAllComponents();
        engine::PlayerPrefs::SetInt("LastVisitedHangar", int(last));
        engine::PlayerPrefs::SetString("UnlockedHangars", "[1,2]");
        engine::VantroOptions options;
        options.initFrames = 0;
        engine::Vantro::Configure(options);
        VantroApp::init();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
        // The limit of 300 frames turns a boot that never finishes into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 300 && !hangar; ++i) {
            world.Frame();
            const LevelService* levels = ServiceHub::LevelService();
            // In the first frames neither the services nor a level controller need exist yet, and
            // a controller may exist before its level is initialized, so each is tested in turn.
            LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
            if (level && level->IsInitialized()) hangar = level->gameObject()->GetComponent<Hangar>();
        }
        ASSERT_NE(hangar, nullptr);
        ASSERT_EQ(hangar->HangarId(), last);
    }
    // Clears the engine state, so the next test boots from the start.
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(IncomeSceneTest, HangarHasTheOfficeAndTheTransportToTheHarbor) {
    Boot(HangarType::Hangar);
    auto* office = engine::FindObjectOfType<CabinetZone>();
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->workplaces.size(), 4u);
    EXPECT_EQ(office->itemsToCount.size(), 5u);  // three plants, the vacuum cleaner and the office's own desk
    EXPECT_FALSE(office->IsUnlocked());

    BetweenZonesTransport* transport = hangar->Transport();
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->NextHangar(), HangarType::Harbor);
    EXPECT_EQ(transport->UpgradeLevel(), 0) << "it stands in the last zone, which opens later";
    EXPECT_FLOAT_EQ(MapScreen::TransportProgress()(HangarType::Harbor), 0);

    HangarZoneController* last = hangar->GetZoneByType(HangarZoneType::Seventh);
    ASSERT_NE(last, nullptr);
    // Opens the zone directly. The transport has to follow by itself, from level 0 to 1, and
    // receive its first order.
    last->Upgrade(true, false);
    EXPECT_EQ(transport->UpgradeLevel(), 1) << "the first step is taken when the zone opens";
    EXPECT_FALSE(transport->currentOrder.empty());
    EXPECT_EQ(hangar->Transport(), transport);
    // The map is compared with the transport's own progress and not with a fixed number, so the
    // two must agree whatever the order is.
    EXPECT_FLOAT_EQ(MapScreen::TransportProgress()(HangarType::Harbor), transport->Progress());
}

TEST_F(IncomeSceneTest, HarborExchangesAtTheRemoteRateOfItsOpenZoneAndHasAnOilPump) {
    Boot(HangarType::Harbor);
    ASSERT_NE(hangar->currencyExchangeHandler, nullptr);
    // One exchanger is expected; the lines below read the values the handler has put on it during
    // the boot.
    ASSERT_EQ(hangar->currencyExchangeHandler->currencyExchangers.size(), 1u);
    const ExchangeCurrency* exchanger = hangar->currencyExchangeHandler->currencyExchangers.front().Get();
    ASSERT_NE(exchanger, nullptr);
    // At this rate the default offer of 50 costs 50 x 15000 = 750000.
    EXPECT_FLOAT_EQ(exchanger->exchangeRate, 15000);
    EXPECT_EQ(exchanger->defaultValue, 50);
    EXPECT_EQ(exchanger->rewarded, 150);

    auto* pump = engine::FindObjectOfType<OilDerrick>();
    ASSERT_NE(pump, nullptr);
    // The id is made of the zone and the item name, which places the pump in the first zone. It is
    // still closed because nothing has been bought.
    EXPECT_EQ(pump->ItemId(), "First+OilDerrick");
    EXPECT_FALSE(pump->IsUnlocked());
}

}  // namespace
}  // namespace game
