// Vehicles under test: the services of a started game over the in-memory store and a frozen
// calendar clock, a characters data asset of the test's own (craft orders of two hangars) and a
// hangar data asset with the unlock order, and a log of the put-on events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character/character_services.h"
#include "character/characters_data.h"
#include "character/register.h"
#include "facilities/register.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/register.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "hangar/register.h"
#include "platform/clock/clock.h"
#include "platform/json/enum_traits.h"
#include "platform/physics/physics_components.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/register.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"

namespace game::vehicles_test {

using CT = CharacterType;

// Short form of one vehicle's data. Charge and rechargeTime are seconds of riding and of
// recharging; keep and rental become saveChargeAfterTakeOff and onlyRwUse. Price and craft time
// have defaults that the desk tests expect as 100 and 60.
struct VehicleSpec {
    CT type;
    int charge;
    int rechargeTime;
    bool keep = false;
    bool rental = false;
    int craftCost = 100;
    int craftTime = 60;
};

inline CharactersData::CharacterInfo VehicleInfo(const VehicleSpec& spec) {
    CharactersData::CharacterInfo info;
    info.type = spec.type;
    info.rechargeableInfo.charge = spec.charge;
    info.rechargeableInfo.rechargeTime = spec.rechargeTime;
    info.rechargeableInfo.saveChargeAfterTakeOff = spec.keep;
    info.rechargeableInfo.onlyRwUse = spec.rental;
    info.rechargeableInfo.craftCost = spec.craftCost;
    info.rechargeableInfo.craftTime = spec.craftTime;
    // The same load and speed for every type; the stand test expects these two numbers in its
    // offer.
    info.characterData.maxBoxesCount = 7;
    info.characterData.speed = 4.5f;
    return info;
}

// Set-up comes in two steps. SetUp prepares components and data but starts no services, so a test
// can still write the store; Boot then builds the services from it.
struct VehicleFixture : ::testing::Test {
    testing_support::TestWorld world;
    CharactersData characters;
    std::unique_ptr<HangarData> hangarData;
    std::function<CharactersData*()> previousSource;
    std::vector<CT> putOns;

    void SetUp() override {
        // Registration comes before the first component is added by type, which happens for the
        // DataHub at the end of this method.
        engine::RegisterPhysicsComponents();
        engine::RegisterUiComponents();
        engine::RegisterRenderComponents();
        RegisterFrameworkComponents();
        RegisterCharacterServices();
        RegisterCharacterComponents();
        RegisterHangarServices();
        RegisterHangarComponents();
        RegisterVehicleComponents();
        engine::Vantro::Configure({});
        // HoverBoard is the only entry with both flags set, so tests of the rental and kept-charge
        // rules need it.
        characters.charactersInfos = {
            VehicleInfo({CT::Character, 0, 0}),      VehicleInfo({CT::PalletJack, 60, 120}),
            VehicleInfo({CT::Jetpack, 30, 60}),      VehicleInfo({CT::HoverBoard, 45, 90, true, true}),
            VehicleInfo({CT::BoatHarbor, 100, 100}),
        };
        characters.charactersData = {{CT::Character, "Prefabs/Characters/Character"},
                                     {CT::PalletJack, "Prefabs/Characters/PalletJack"},
                                     {CT::Jetpack, "Prefabs/Characters/Jetpack"},
                                     {CT::HoverBoard, "Prefabs/Characters/HoverBoard"},
                                     {CT::BoatHarbor, "Prefabs/Characters/BoatHarbor"}};
        // Jetpack stands in both orders on purpose for the duplicate check, and BoatHarbor only in
        // the second, so it depends on that hangar being unlocked.
        characters.itemsCraftOrder = {{{CT::PalletJack, CT::Jetpack, CT::HoverBoard}, HangarType::Hangar},
                                      {{CT::Jetpack, CT::BoatHarbor}, HangarType::Harbor}};
        previousSource = CharacterProgressService::CharactersDataSource();
        // The source returns a pointer into this fixture, so the former source is saved first and
        // put back in TearDown; otherwise the next user would reach a destroyed object.
        CharacterProgressService::CharactersDataSource() = [this] { return &characters; };
        hangarData = std::make_unique<HangarData>();
        hangarData->hangarsUnlockOrder = {HangarType::Hangar, HangarType::Harbor};
        DataHub* hub = engine::GameObject::Create("GameManager")->AddComponent<DataHub>();
        // The hub gets a plain pointer while the fixture keeps ownership, so hangarData must live
        // as long as the hub is used.
        hub->hangar = hangarData.get();
    }
    void TearDown() override {
        // A test may end without Boot, and then there are no services to unsubscribe from.
        if (ServiceHub::IsInitialized()) ServiceHub::EventsService()->HangarEvents().OnItemPutOn.UnsubscribeAll(this);
        CharacterProgressService::CharactersDataSource() = previousSource;
    }

    // Services built as at start-up over the current store.
    void Boot() {
        // Replaces all services, so subscriptions and references taken from the former ones must
        // be made again. A test may boot repeatedly; the put-on log starts empty each time.
        ServiceHub::Reset();
        ServiceHub::Initialize();
        putOns.clear();
        Hangar().OnItemPutOn.Subscribe(this, [this](CT type) { putOns.push_back(type); });
    }

    // Looked up at each call, so the result belongs to the latest Boot. Needs running services.
    static HangarEvents& Hangar() { return ServiceHub::EventsService()->HangarEvents(); }
    static CharacterProgressService& Progress() { return *ServiceHub::Progress(); }

    // Marks the types as crafted in the store (before Boot).
    static void StoreCrafted(const std::vector<CT>& types) {
        // Writes the enum numbers as a list in brackets, with commas only between entries; no
        // types give "[]".
        std::string list = "[";
        for (size_t i = 0; i < types.size(); ++i) list += (i ? "," : "") + std::to_string(int(types[i]));
        engine::PlayerPrefs::SetString("UnlockedSkinsPool", list + "]");
    }
    static std::string Stored(const std::string& key) { return engine::PlayerPrefs::GetString(key); }
    // Counted from the fixed start of the test world, not from the current time, so Advance does
    // not shift it. Moment(-40) lies 40 s before the start.
    static std::string Moment(double secondsFromStart) {
        return engine::ToText(testing_support::TestWorld::StartMoment().AddSeconds(secondsFromStart));
    }
    static std::string Never() { return engine::ToText(engine::DateTime::MinValue()); }
};

}  // namespace game::vehicles_test
