/*
 * Loads an order onto the VIP drone and turns the flight clip's messages into events for both
 * drones. Messages and direct calls go through the same two methods, so listeners see no
 * difference.
 */
#include "facilities/vip_drone.h"

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/pile_of_boxes.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game {

namespace {

bool HandleFlightMessage(std::string_view name, const std::function<void()>& destroyMoney,
                         const std::function<void()>& endFlight) {
    if (name == "DestroyMoney") {
        destroyMoney();
        return true;
    }
    if (name == "EndFlight") {
        endFlight();
        return true;
    }
    // Any other name is reported as not handled.
    return false;
}

}  // namespace

void VipDrone::Initialize(const std::vector<HangarCustomer::CustomerOrder>& currentOrder) {
    BoxesData* data = BoxesData::Active();
    BoxesHolderBase::BoxList load;
    for (const HangarCustomer::CustomerOrder& line : currentOrder) {
        const engine::Template boxTemplate = data ? data->GetBoxByType(line.itemType) : engine::Template{};
        if (!boxTemplate) {
            // A line with a count of 0 asks for no box, so its missing template is not logged.
            // Without boxes data each line with a positive count logs an error and is skipped.
            if (line.count > 0) engine::Log::Error("VipDrone: no box template for an ordered box type");
            continue;
        }
        // One box is made per ordered unit: lines of 3 and 2 give 5 boxes, typed first and then
        // handed to the pile in a single call.
        for (int i = 0; i < line.count; ++i) {
            engine::GameObject* go = engine::Instantiate(boxTemplate, itemRoot.Get());
            Box* box = go ? go->GetComponent<Box>() : nullptr;
            if (!box) continue;
            box->SetBoxType(line.itemType);
            load.emplace_back(box);
        }
    }
    if (PileOfBoxes* pile = boxes.Get()) pile->TryAddBoxes(nullptr, load, false, true);
    else engine::Log::Error("VipDrone: no pile to carry the order");
}

void VipDrone::DestroyMoney() { OnMoneyDisapearedEvent.Raise(); }
void VipDrone::EndFlight() { OnFlightEnded.Raise(); }

bool VipDrone::OnMessage(std::string_view name) {
    return HandleFlightMessage(
        name, [this] { DestroyMoney(); }, [this] { EndFlight(); });
}

void FireDrone::DestroyMoney() { OnMoneyDisapearedEvent.Raise(); }
void FireDrone::EndFlight() { OnFlightEnded.Raise(); }

// FireDrone does not derive from VipDrone, so it forwards its messages itself through the shared
// helper.
bool FireDrone::OnMessage(std::string_view name) {
    return HandleFlightMessage(
        name, [this] { DestroyMoney(); }, [this] { EndFlight(); });
}

}  // namespace game
