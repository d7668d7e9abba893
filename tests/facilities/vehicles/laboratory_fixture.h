// The laboratory under test: the vehicles' clock handler, stands and a craft desk built in code,
// each with its own sensor and visual handler, and a log of the popups the hangar screen was asked
// to show or hide and of the SDK's tag events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "character/distance_to_character_handler.h"
#include "facilities/chargeable_items_handler.h"
#include "facilities/laboratory_stand.h"
#include "facilities/vehicle_craft_stand.h"
#include "hangar/upgradable_item.h"
#include "platform/scene/transform.h"
#include "vehicle_fixture.h"

namespace game::vehicles_test {

// At most one of the two records is set, by the kind of data that came with the request. Both stay
// null when the data is null or of another kind, so check the pointer before reading it.
struct PopupRequest {
    bool shown = false;
    SwitchablePopupType type = SwitchablePopupType::None;
    std::shared_ptr<VehicleBuyPopupData> stand;
    std::shared_ptr<CraftingPopupData> desk;
};

struct LaboratoryFixture : VehicleFixture {
    ChargeableItemsHandler* handler = nullptr;
    std::vector<PopupRequest> popups;

    void SetUp() override {
        VehicleFixture::SetUp();
        // Set after the base SetUp, which creates hangarData.
        hangarData->laboratoryIndicator = engine::Template();
    }
    void TearDown() override {
        if (ServiceHub::IsInitialized()) Hangar().OnUpgradePopupStateUpgraded.UnsubscribeAll(this);
        VehicleFixture::TearDown();
    }

    // Takes the place of Boot in the laboratory tests. The popup subscription has to follow Boot,
    // since Boot replaces the hub it is made on.
    void BootLaboratory() {
        Boot();
        Hangar().OnUpgradePopupStateUpgraded.Subscribe(
            this, [this](engine::Transform*, bool shown, SwitchablePopupData* data, SwitchablePopupType type) {
                // The records are copied, so a test can still read them, and call their actions,
                // after the event has returned and the sender has built another one.
                PopupRequest request{shown, type, nullptr, nullptr};
                if (auto* record = dynamic_cast<VehicleBuyPopupData*>(data))
                    request.stand = std::make_shared<VehicleBuyPopupData>(*record);
                if (auto* record = dynamic_cast<CraftingPopupData*>(data))
                    request.desk = std::make_shared<CraftingPopupData>(*record);
                popups.push_back(request);
            });
    }
    // May run before or after the stands are made: the stand tests start it after the stands'
    // first frame, the desk tests before any stand exists.
    void StartHandler() {
        handler = engine::GameObject::Create("Hangar")->AddComponent<ChargeableItemsHandler>();
        handler->Initialize();
    }

    // The sensor and the visual sit on child objects of their own, so the sensor can be switched
    // off while the owner stays active. The popup root is the visual's own transform.
    static UpgradableItem::DistanceHandlingUnit MakeUnit(engine::GameObject* owner) {
        UpgradableItem::DistanceHandlingUnit unit;
        engine::GameObject* sensor = engine::GameObject::Create("Sensor", owner->transform());
        unit.distanceHandler = sensor->AddComponent<DistanceToCharacterHandler>();
        engine::GameObject* visual = engine::GameObject::Create("Visual", owner->transform());
        UpgradableItemVisualHandler* handler = visual->AddComponent<UpgradableItemVisualHandler>();
        handler->popupRoot = visual->transform();
        unit.visualHandler = handler;
        return unit;
    }

    // Builds a stand in its hidden state, with both body and sensor inactive. The stand
    // initialises itself in the next frame, so its fields must be filled before one runs.
    static LaboratoryStand* MakeStand(CT type) {
        engine::GameObject* go = engine::GameObject::Create("Stand" + engine::EnumName(type));
        engine::GameObject* body = engine::GameObject::Create("Body", go->transform());
        body->SetActive(false);
        LaboratoryStand* stand = go->AddComponent<LaboratoryStand>();
        stand->type = type;
        stand->rootForDisable = body->transform();
        stand->visualItems = MakeUnit(go);
        stand->visualItems.distanceHandler->gameObject()->SetActive(false);
        return stand;
    }

    // The desk's sensor stays active, unlike a stand's, while the work object starts inactive
    // until a craft runs. The order of the stands passed in is kept.
    static VehicleCraftStand* MakeDesk(const std::vector<LaboratoryStand*>& stands) {
        engine::GameObject* go = engine::GameObject::Create("CraftDesk");
        engine::GameObject* work = engine::GameObject::Create("Work", go->transform());
        work->SetActive(false);
        VehicleCraftStand* desk = go->AddComponent<VehicleCraftStand>();
        desk->workRoot = work;
        desk->distanceHandlingUnit = MakeUnit(go);
        for (LaboratoryStand* stand : stands) desk->stands.push_back(stand);
        return desk;
    }

    // Joins name, tag and the two texts with bars, for example
    // "vehicle_equip|hangar|jetpack|laboratory". An absent field gives an empty part, so the
    // number of bars stays the same.
    static std::vector<std::string> TagEvents() {
        std::vector<std::string> out;
        for (const engine::Json& line : engine::Vantro::analyticsLog())
            if (line.value("call", "") == "trackTagEvent")
                out.push_back(line.value("name", "") + "|" + line.value("tag", "") + "|" + line.value("text1", "") +
                              "|" + line.value("text2", ""));
        return out;
    }
    static int OffersOf(const std::string& placement) {
        int count = 0;
        for (const engine::Json& line : engine::Vantro::analyticsLog())
            if (line.value("call", "") == "trackRewardedOffer" && line.value("place", "") == placement) ++count;
        return count;
    }
};

}  // namespace game::vehicles_test
