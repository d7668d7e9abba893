#include "playthrough/late_route.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "character/box_targets.h"
#include "character/pile_of_boxes.h"
#include "character/utilizer.h"
#include "facilities/between_zones_transport.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/fire_zone.h"
#include "facilities/vip_customer.h"
#include "framework/analytics_tracker.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/money.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_service.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/location_element.h"
#include "hangar/map_screen.h"
#include "hangar/reception_money_stack.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "playthrough/sight.h"
#include "quests/base_quest.h"
#include "quests/quests_controller.h"

namespace playthrough {
namespace {

using engine::Vector3;

const game::EmergencyEventsController* Emergencies() {
    const game::Hangar* hangar = LiveHangar();
    return hangar ? hangar->EmergencyEventsController() : nullptr;
}

// A fire that still burns: its zone stands and its trigger takes the player.
const game::FireZone* BurningFire() {
    for (const game::FireZone* fire : engine::FindObjectsOfType<game::FireZone>()) {
        const engine::Collider* trigger = fire->col.Get();
        if (fire->gameObject()->activeInHierarchy() && trigger && trigger->enabled()) return fire;
    }
    return nullptr;
}

// A fire burning in one frame whose zone stands with its trigger off in a later one was put out.
std::function<bool()> FirePutOut() {
    auto burning = std::make_shared<std::map<uint64_t, engine::Ref<game::FireZone>>>();
    return [burning] {
        for (auto& [key, ref] : *burning) {
            const game::FireZone* fire = ref.Get();
            const engine::Collider* trigger = fire ? fire->col.Get() : nullptr;
            if (trigger && !trigger->enabled()) return true;
        }
        std::erase_if(*burning, [](const auto& entry) { return !entry.second.Get(); });
        if (const game::FireZone* fire = BurningFire())
            burning->emplace(Key(fire->gameObject()), engine::Ref<game::FireZone>(const_cast<game::FireZone*>(fire)));
        return false;
    };
}

// A VIP waits with a clock; giving up happens only when the clock has run out, so a wait that ends
// well before it, in the same scene, ended with the order served.
std::function<bool()> VipServed() {
    struct Watch {
        bool waiting = false;
        float clock = 0, timeout = 0;
        std::string scene;
    };
    auto watch = std::make_shared<Watch>();
    return [watch] {
        const game::EmergencyEventsController* emergencies = Emergencies();
        if (!emergencies) {
            watch->waiting = false;
            return false;
        }
        const bool waiting = emergencies->CurrentState() == game::EmergencyEventsController::State::VipWaitOrder;
        const bool served = watch->waiting && !waiting && watch->scene == SceneName() &&
                            watch->clock + 4 * engine::Time::deltaTime() < watch->timeout;
        watch->waiting = waiting;
        watch->clock = emergencies->timeForVip;
        watch->timeout = emergencies->timeoutVip;
        watch->scene = SceneName();
        return served;
    };
}

// Quests completed since the run began: the game's count of completed quests, taken at the first look.
std::function<bool()> QuestsCompleted(int count) {
    auto first = std::make_shared<std::optional<int>>();
    return [first, count] {
        const int completed = game::GameAnalyticsTracker::GameQuestNumber();
        if (!*first) *first = completed;
        return completed - **first >= count;
    };
}

bool HarborUnlocked() {
    const game::HangarService* hangars = game::ServiceHub::Hangar();
    if (!hangars) return false;
    const auto& pool = hangars->UnlockedHangarsPool();
    return std::find(pool.begin(), pool.end(), game::HangarType::Harbor) != pool.end();
}

// Over the first moments in a hangar (its restore's money may still be flying to the stacks), the
// desks' money stacks that hold money: what they earned while the game was closed. Reached once
// each of them has been emptied and the balance is higher than when the player arrived.
std::function<bool()> OfflineIncomeCollected() {
    constexpr int kLookFrames = 120;
    struct Watch {
        int looked = 0;
        bool reached = false;
        int moneyAtStart = 0;
        std::map<uint64_t, engine::Ref<game::ReceptionMoneyStack>> holding;
    };
    auto watch = std::make_shared<Watch>();
    return [watch] {
        if (watch->reached) return true;
        if (!LiveHangar() || !Character()) return false;
        if (watch->looked < kLookFrames) {
            if (watch->looked++ == 0) watch->moneyAtStart = Money();
            for (game::ReceptionMoneyStack* stack : engine::FindObjectsOfType<game::ReceptionMoneyStack>())
                if (stack->gameObject()->activeInHierarchy() && stack->CurrentBoxesCount() > 0)
                    watch->holding.emplace(Key(stack->gameObject()), engine::Ref<game::ReceptionMoneyStack>(stack));
            return false;
        }
        if (watch->holding.empty()) return false;  // nothing was earned: never reached
        std::erase_if(watch->holding, [](const auto& entry) {
            const game::ReceptionMoneyStack* stack = entry.second.Get();
            return !stack || stack->CurrentBoxesCount() == 0;
        });
        watch->reached = watch->holding.empty() && Money() > watch->moneyAtStart;
        return watch->reached;
    };
}

// The VIP waiting for its order, with its box target taking boxes.
const game::CustomerBoxesTarget* WaitingVip() {
    const game::EmergencyEventsController* emergencies = Emergencies();
    if (!emergencies || emergencies->CurrentState() != game::EmergencyEventsController::State::VipWaitOrder)
        return nullptr;
    const game::VipCustomer* vip = emergencies->Customer();
    const engine::Collider* trigger = vip ? vip->boxesTargetCollider.Get() : nullptr;
    if (!trigger || !trigger->enabled()) return nullptr;
    return vip->CustomerBoxesTarget();
}

// An order to fill at `target`: the boxes it takes are carried to it, and the piles of its kinds are
// emptied into the carried stack first.
std::optional<Goal> OrderGoal(const Vector3& at, const game::BoxesHolderBase& target, const std::string& name,
                              bool hurry) {
    const game::PlayerCharacter* player = Character();
    const game::PileOfBoxes* own = player ? player->Pile() : nullptr;
    if (!own) return std::nullopt;
    constexpr float kNearPile = 6;  // with the order's boxes in hand, piles this near top the stack up
    // None: the hands are empty.
    const game::BoxType held =
        own->CurrentBoxesCount() > 0 ? TopBoxType(*own).value_or(game::BoxType::None) : game::BoxType::None;
    const bool holding = held != game::BoxType::None;
    if (holding && !Wants(target, held)) {
        // Boxes the order does not take go their usual way, or into the nearest bin for an order that
        // waits on a clock.
        if (!hurry) return std::nullopt;
        std::optional<Goal> bin;
        float nearest = std::numeric_limits<float>::max();
        for (const game::Utilizer* utilizer : engine::FindObjectsOfType<game::Utilizer>())
            if (const float d = GroundDistance(at, utilizer->transform()->position());
                utilizer->gameObject()->activeInHierarchy() && Wants(*utilizer, held) && d < nearest) {
                nearest = d;
                bin = Goal{utilizer->transform()->position(), "boxes out of the way of " + name};
            }
        return bin;
    }
    std::optional<Goal> best;
    if (holding) best = Goal{target.transform()->position(), "hand-over at " + name};
    float nearest = holding ? kNearPile : std::numeric_limits<float>::max();
    for (const game::BoxesHolderBase* pile : engine::FindObjectsOfType<game::BoxesHolderBase>()) {
        if (pile->BoxHolderType() != game::BoxHolderType::Pile || pile->CurrentBoxesCount() == 0 ||
            !pile->gameObject()->activeInHierarchy() ||
            pile->gameObject()->GetComponentInParent<game::PlayerCharacter>())
            continue;
        const std::optional<game::BoxType> box = TopBoxType(*pile);
        const float d = GroundDistance(at, pile->transform()->position());
        if (box && Wants(target, *box) && (!holding || (*box == held && Wants(*own, held))) && d < nearest) {
            nearest = d;
            best = Goal{pile->transform()->position(), "boxes for " + name + " at " + pile->gameObject()->name()};
        }
    }
    return best;
}

// The transport to the next hangar: its order while it has one, then, while that hangar was never
// entered, the walk up to it that opens the map.
std::optional<Goal> TransportGoal(const Vector3& at) {
    const game::Hangar* hangar = LiveHangar();
    const game::BetweenZonesTransport* transport = hangar ? hangar->Transport() : nullptr;
    if (!transport || !transport->gameObject()->activeInHierarchy() || !transport->IsUnlocked()) return std::nullopt;
    if (!transport->IsFullyUpgraded()) {
        const game::CustomerBoxesTarget* target = transport->customerBoxesTarget.Get();
        return target && target->gameObject()->activeInHierarchy() ? OrderGoal(at, *target, "the transport", false)
                                                                   : std::nullopt;
    }
    // Only to a hangar never entered: the route goes on where it arrives.
    const game::HangarService* hangars = game::ServiceHub::Hangar();
    if (!hangars || hangars->WasHangarVisited(transport->NextHangar())) return std::nullopt;
    const game::UiManager* ui = game::UiManager::Instance();
    if (ui && ui->ActiveScreenType() == game::ScreenType::Map) return std::nullopt;
    const auto& units = transport->HandlingUnits();
    const game::DistanceToCharacterHandler* sensor = units.empty() ? nullptr : units.front().distanceHandler.Get();
    if (!sensor) return std::nullopt;
    return Goal{sensor->transform()->position(), "the transport to " + engine::EnumName(transport->NextHangar())};
}

}  // namespace

std::vector<Milestone> LateRoute() {
    using H = game::HangarTutorialDataHolder;
    // A reached milestone stays reached: the route checks each milestone only until it is.
    return {
        {"fire_out", 20000, FirePutOut()},
        {"vip_served", 20000, VipServed()},
        {"quests_in_a_row", 45000, QuestsCompleted(kQuestsInARow)},
        {"transport_filled", 30000, HarborUnlocked},
        {"harbor_reached", 6000, [] { return SceneName() == "LevelHarbor"; }},
        {"harbor_tutorials", 20000,
         [] { return H::WasOilDerrickTutorialCompleted() && H::WasOilExchangeTutorialCompleted(); }},
        {"harbor_zones_bought", 40000, [] { return AllZonesOpen("LevelHarbor"); }},
        {"offline_income", 6000, OfflineIncomeCollected()},
    };
}

bool IsLateMilestone(const std::string& name) {
    static const std::vector<Milestone> late = LateRoute();
    return std::any_of(late.begin(), late.end(), [&](const Milestone& m) { return m.name == name; });
}

std::vector<Milestone> RouteFrom(std::vector<Milestone> route, const std::string& first, const std::string& last) {
    auto named = [&](const std::string& name) {
        return std::find_if(route.begin(), route.end(), [&](const Milestone& m) { return m.name == name; });
    };
    const auto from = named(first);
    const auto to = last.empty() ? route.end() - 1 : named(last);
    if (from == route.end() || to == route.end() || to < from) return {};
    return std::vector<Milestone>(from, to + 1);
}

std::optional<game::BoxHolderType> QuestReceiver() {
    const game::Hangar* hangar = LiveHangar();
    const game::QuestsController* quests =
        hangar ? hangar->gameObject()->GetComponent<game::QuestsController>() : nullptr;
    const game::BaseQuest* quest = quests ? quests->currentQuestInstance.get() : nullptr;
    if (!quest) return std::nullopt;
    switch (quest->QuestType()) {
        case game::HangarQuestState::LoadNBoxesInUnpacker:
            return game::BoxHolderType::Transformator;
        case game::HangarQuestState::UtilizeNItems:
            return game::BoxHolderType::Utilizer;
        case game::HangarQuestState::CompleteNOrders:
            return game::BoxHolderType::Customer;
        default:
            return std::nullopt;
    }
}

std::optional<Vector3> MoneyAtPointer(const Vector3& pointer) {
    constexpr float kBeside = 4;
    for (const game::ReceptionMoneyStack* stack : engine::FindObjectsOfType<game::ReceptionMoneyStack>())
        if (stack->gameObject()->activeInHierarchy() && stack->CurrentBoxesCount() > 0 &&
            GroundDistance(stack->transform()->position(), pointer) < kBeside)
            return stack->transform()->position();
    return std::nullopt;
}

std::optional<Goal> LateGoal(const Vector3& at) {
    // A burning fire: standing in it puts it out. One the walk does not bring the player into is left
    // alone a while like any goal out of reach.
    // The fire empties the carried stack: the boxes are handed over first, unless that takes long.
    constexpr float kHandOverSeconds = 15;
    static std::pair<uint64_t, float> seen{0, 0};  // the fire burning, and since when (game time)
    const game::PlayerCharacter* player = Character();
    const game::PileOfBoxes* own = player ? player->Pile() : nullptr;
    const game::FireZone* fire = BurningFire();
    if (fire && seen.first != Key(fire->gameObject())) seen = {Key(fire->gameObject()), engine::Time::time()};
    const bool handedOver = own && own->CurrentBoxesCount() == 0;
    if (fire && (fire->isInZone || handedOver || engine::Time::time() - seen.second > kHandOverSeconds)) {
        Goal goal{fire->transform()->position(), "fire"};
        goal.stay = fire->isInZone;  // inside, nothing shows the fire going out until it is
        return goal;
    }
    if (const game::CustomerBoxesTarget* vip = WaitingVip()) return OrderGoal(at, *vip, "the VIP", true);
    return TransportGoal(at);
}

engine::Button* LateButton(const std::vector<engine::Button*>& pressable) {
    // On the map, the location of a hangar never entered, once it can be.
    const game::UiManager* ui = game::UiManager::Instance();
    if (!ui || ui->ActiveScreenType() != game::ScreenType::Map) return nullptr;
    const game::HangarService* hangars = game::ServiceHub::Hangar();
    for (const game::LocationElement* location : engine::FindObjectsOfType<game::LocationElement>()) {
        engine::Button* button = location->button.Get();
        const engine::GameObject* go = location->go.Get();
        if (!button || !go || !go->activeInHierarchy() || location->hangar == game::HangarType::None) continue;
        if (!hangars || hangars->WasHangarVisited(location->hangar)) continue;
        if (std::find(pressable.begin(), pressable.end(), button) != pressable.end()) return button;
    }
    // Nowhere new to go (the map opened on the way past a transport): closed again.
    for (const game::MapScreen* map : engine::FindObjectsOfType<game::MapScreen>())
        if (engine::Button* close = map->closeBtn.Get();
            close && std::find(pressable.begin(), pressable.end(), close) != pressable.end())
            return close;
    return nullptr;
}

}  // namespace playthrough
