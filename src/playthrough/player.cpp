#include "playthrough/player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>

#include "character/box.h"
#include "character/boxes_holder.h"
#include "character/drop_item.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "facilities/cabinet_task_item.h"
#include "facilities/level_start_popup.h"
#include "facilities/office_workplace.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/reception_money_stack.h"
#include "hangar/upgradable_item.h"
#include "platform/clock/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/json/json.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "playthrough/late_route.h"
#include "playthrough/level_planner.h"
#include "playthrough/sight.h"
#include "tutorial/hangar_tutorial_controller_new.h"
#include "tutorial/money_stashing_state.h"
#include "tutorial/steps/cabinet_unlock_state.h"
#include "tutorial/steps/reach_and_buy_state.h"
#include "tutorial/tutorial_views.h"

namespace playthrough {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kArrived = 0.6f;           // ground distance at which a walk ends
constexpr float kDragReach = 3.0f;         // world length of the drag: full speed
constexpr int kPlanEvery = 10;             // frames between two choices of a goal
constexpr int kTapSettleFrames = 30;       // frames a button must have been on screen before a tap
constexpr int kTapCooldownFrames = 20;     // frames between two taps
constexpr int kLookForTapsEvery = 10;      // frames between two looks over the screen for something to tap
constexpr int kIdleAtPointerFrames = 180;  // at the tutorial's pointer this long with nothing changing...
constexpr int kChainFrames = 600;          // ...the player plays the box chain this long
constexpr int kRepressFrames = 60;         // a held drag that moves nothing this long is pressed anew
constexpr int kRepressesBeforeGivingUp = 3;
constexpr int kBlockedFrames = 1200;       // a goal out of reach is left alone this long
constexpr float kNearPile = 6.0f;          // ground distance within which a pile adds to the carried stack
constexpr float kDumpPenalty = 40;         // a bin is the last place for boxes nobody else takes...
constexpr int kKeepUnwantedFrames = 900;   // ...after they were kept this long
constexpr int kStepOutAfterFrames = 90;    // at a chain goal with nothing changing this long...
constexpr int kStepOutFrames = 20;         // ...the player steps off this long and comes back
constexpr float kMoneyBonus = -4;          // money on a stack draws the player from this much farther
constexpr float kQuestBonus = -8;          // so does the holder the running quest counts boxes into
constexpr float kMissionPenalty = 10;      // a purchase this much nearer than a mission desk comes first
constexpr float kShareBesideZone = 0.25f;  // saving up for a zone, an item costing more than this share waits

engine::DateTime StartMoment() { return engine::DateTime(2026, 6, 1, 9, 0, 0); }

// The route's start, or `away` seconds after the game's last heartbeat in the save when it has one.
engine::DateTime StartAfterAway(int away) {
    if (away <= 0) return StartMoment();
    const std::optional<engine::DateTime> last =
        engine::ParseOrNever(engine::PlayerPrefs::GetString("CurrentHangarLastVisitTime"));
    return std::max(StartMoment(), last.value_or(StartMoment())).AddSeconds(away);
}

// ---- what the player sees ----

int CarriedBoxes() {
    const game::PlayerCharacter* player = Character();
    const game::PileOfBoxes* pile = player ? player->Pile() : nullptr;
    return pile ? pile->CurrentBoxesCount() : 0;
}

bool Lists(const std::vector<game::BoxHolderType>& types, game::BoxHolderType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Within reach of the walkable surface, heights left out.
bool OnWalkableFloor(const Vector3& where) {
    constexpr float kReach = 0.3f;
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(where, 2.0f, hit) && GroundDistance(hit.position, where) < kReach;
}

// Whether the office has hired its first clerk.
bool OfficeClerkHired(const game::HangarZoneController& office) {
    return std::any_of(office.UpgradableItems().begin(), office.UpgradableItems().end(), [](const auto& ref) {
        const game::UpgradableItem* item = ref.Get();
        return dynamic_cast<const game::OfficeWorkplace*>(item) && item->IsUnlocked();
    });
}

// The money part of a price.
int MoneyPrice(const std::vector<game::Cost>& costs) {
    int price = 0;
    for (const game::Cost& cost : costs)
        if (cost.currency == game::Currency::money) price += cost.value;
    return price;
}

bool MoneyOnly(const std::vector<game::Cost>& costs) {
    return std::all_of(costs.begin(), costs.end(),
                       [](const game::Cost& cost) { return cost.currency == game::Currency::money; });
}

// A price the balances cover, with `money` to spend and the wallet's oil (an empty price is no offer).
bool Affordable(const std::vector<game::Cost>& costs, int money) {
    const game::MoneyService* wallet = game::ServiceHub::MoneyService();
    std::map<game::Currency, int> price;
    for (const game::Cost& cost : costs) price[cost.currency] += cost.value;
    int total = 0;
    for (const auto& [currency, value] : price) {
        const int have = currency == game::Currency::money ? money : wallet ? wallet->GetValue(currency) : 0;
        if (value > have) return false;
        total += value;
    }
    return total > 0;
}

// A price in money alone that the balance does not cover yet.
bool Short(const std::vector<game::Cost>& costs, int money) { return MoneyOnly(costs) && MoneyPrice(costs) > money; }

bool Below(const engine::GameObject& go, const engine::GameObject* root) {
    for (const engine::Transform* t = go.transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// A point of the button that a press reaches (not covered by another element), when there is one.
std::optional<Vector2> TapPoint(const engine::GameObject& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const Vector2 low{corners[0].x, corners[0].y}, high{corners[2].x, corners[2].y};
    constexpr int kSteps = 5;
    for (int j = 0; j < kSteps; ++j)
        for (int i = 0; i < kSteps; ++i) {
            // From the centre outwards.
            const float u = 0.5f + ((i % 2 ? 1 : -1) * float((i + 1) / 2)) / (kSteps + 1);
            const float v = 0.5f + ((j % 2 ? 1 : -1) * float((j + 1) / 2)) / (kSteps + 1);
            const Vector2 p{low.x + (high.x - low.x) * u, low.y + (high.y - low.y) * v};
            if (p.x < 0 || p.y < 0 || p.x > float(engine::Screen::width()) || p.y > float(engine::Screen::height()))
                continue;
            const engine::GameObject* hit = engine::EventSystem::RaycastTopmost(p);
            if (hit && Below(*hit, &button)) return p;
        }
    return std::nullopt;
}

bool NameHas(const engine::GameObject& go, std::string_view part) {
    for (const engine::Transform* t = go.transform(); t; t = t->parent())
        if (t->gameObject()->name().find(part) != std::string::npos) return true;
    return false;
}

// Buttons a person could press now: on screen, interactable, inside an active object.
std::vector<engine::Button*> PressableButtons() {
    std::vector<engine::Button*> buttons;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
        if (button->gameObject()->activeInHierarchy() && button->IsInteractable() && TapPoint(*button->gameObject()))
            buttons.push_back(button);
    return buttons;
}

}  // namespace

// ---- the finger on the screen ----

struct Player::Hand {
    bool pressed = false;
    Vector2 position{0, 0};
    Vector2 pressedAt{0, 0};  // where the drag began
    int tapRelease = -1;      // frames until a tap's release, -1: no tap running

    Vector2 Anchor() const { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f}; }

    void Press(Vector2 at) {
        position = pressedAt = at;
        engine::Input::FeedMouseButton(0, true, at.x, at.y);
        pressed = true;
    }
    void MoveTo(Vector2 to) {
        if (std::abs(to.x - position.x) < 0.5f && std::abs(to.y - position.y) < 0.5f) return;
        position = to;
        engine::Input::FeedMouseMotion(to.x, to.y);
    }
    void Release() {
        if (!pressed) return;
        engine::Input::FeedMouseButton(0, false, position.x, position.y);
        pressed = false;
    }

    // Whether the ground lies under a screen point, as the game finds it when it turns a drag into a
    // walk: where it does not, the drag would walk toward the world's origin.
    static bool GroundUnder(const engine::Camera& camera, Vector2 at) {
        const int ground = engine::Layers::NameToLayer("Ground");
        const engine::Ray ray = camera.ScreenPointToRay({at.x, at.y, 0});
        return ground >= 0 &&
               engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::Infinity, 1u << uint32_t(ground));
    }

    // A drag from the anchor toward a world direction on the ground. Where the camera has moved the
    // ground away from under the pressed finger, the finger is lifted and pressed again over the
    // character, which always stands on ground.
    void Steer(const Vector3& direction) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        if (!pressed) {
            Vector2 at = Anchor();
            if (!GroundUnder(*camera, at))
                if (const std::optional<Vector3> character = CharacterPosition()) {
                    const Vector3 screen = camera->WorldToScreenPoint(*character);
                    at = {screen.x, screen.y};
                }
            Press(at);
            return;
        }
        if (!GroundUnder(*camera, pressedAt)) {
            Release();
            return;
        }
        const engine::Ray ray = camera->ScreenPointToRay({pressedAt.x, pressedAt.y, 0});
        if (std::abs(ray.direction.y) < 1e-4f) return;
        const float height = CharacterPosition().value_or(Vector3{0, 0, 0}).y;
        const Vector3 ground = ray.GetPoint((height - ray.origin.y) / ray.direction.y);
        const Vector3 screen = camera->WorldToScreenPoint(ground + direction * kDragReach);
        MoveTo({screen.x, screen.y});
    }

    // Press now and release two frames later at the same point.
    void Tap(Vector2 at) {
        Release();
        Press(at);
        tapRelease = 2;
    }
    // Runs the tap in progress; true while it does.
    bool Tapping() {
        if (tapRelease < 0) return false;
        if (--tapRelease <= 0) {
            Release();
            tapRelease = -1;
        }
        return true;
    }
};

// ---- what the player wants ----

struct Player::Plan {
    std::optional<Vector3> goal;
    std::string goalName;
    std::vector<Vector3> corners;
    int64_t lastPlan = -1000;
    int64_t lastTap = -1000;
    int64_t arrivedSince = std::numeric_limits<int64_t>::max() / 2;  // frame the player stood at a tutorial goal
    int carriedWhenArrived = 0;
    Vector3 steerFrom{0, 0, 0};  // where the character stood when it last moved under the finger
    int64_t steerSince = 0;
    std::map<uint64_t, int64_t> seenTargets;  // tap target -> frame it was first seen
    std::optional<int64_t> unwantedSince;     // frame since which nobody takes the carried boxes
    int64_t standingSince = std::numeric_limits<int64_t>::max() / 2;  // at a chain goal, nothing changing
    int standingCarried = 0, standingMoney = 0;
    int64_t stepOutUntil = -1;
    Vector3 stepOut{1, 0, 0};
    int stepOuts = 0;  // step-offs at the current goal with nothing happening
    std::string standingGoal;
    int represses = 0;                                 // presses anew that moved nothing
    std::vector<std::pair<Vector3, int64_t>> blocked;  // goals out of reach, until a frame

    // Gives a goal up for a while and chooses again.
    void Block(const Vector3& where, int64_t frame) {
        blocked.emplace_back(where, frame + kBlockedFrames);
        goal.reset();
        goalName.clear();
        lastPlan = -1000;
    }
    bool IsBlocked(const Vector3& where, int64_t frame) {
        std::erase_if(blocked, [frame](const auto& b) { return b.second <= frame; });
        return std::any_of(blocked.begin(), blocked.end(),
                           [&](const auto& b) { return GroundDistance(b.first, where) < 0.3f; });
    }

    // What to tap, in the order a player goes for it: a button, or the element the tutorial's finger
    // points at (an event badge takes a press without being a button).
    const engine::GameObject* ChooseTap(int64_t frame, Planner* planner) {
        const std::vector<engine::Button*> buttons = PressableButtons();
        std::vector<const engine::GameObject*> shown;
        for (const engine::Button* b : buttons) shown.push_back(b->gameObject());
        std::vector<const engine::GameObject*> pointed;
        for (const game::TutorialFinger* finger : engine::FindObjectsOfType<game::TutorialFinger>())
            if (const engine::Transform* root = finger->transform()->parent();
                root && finger->gameObject()->activeInHierarchy() && TapPoint(*root->gameObject()))
                pointed.push_back(root->gameObject());
        std::map<uint64_t, int64_t> seen;
        for (const auto* list : {&shown, &pointed})
            for (const engine::GameObject* go : *list) {
                auto it = seenTargets.find(Key(go));
                seen[Key(go)] = it == seenTargets.end() ? frame : it->second;
            }
        seenTargets = std::move(seen);
        auto settled = [&](const engine::GameObject* go) { return frame - seenTargets[Key(go)] >= kTapSettleFrames; };
        // The tutorial's finger points at its button, or at an element to press.
        for (const engine::GameObject* root : pointed) {
            for (const engine::GameObject* b : shown)
                if (settled(b) && (b == root || Below(*root, b) || Below(*b, root))) return b;
            // A pointed-at element holding buttons is pressed through them, when they can be.
            if (settled(root) && !root->GetComponentInChildren<engine::Button>(true)) return root;
        }
        // An open popup: its first button.
        const game::UiManager* ui = game::UiManager::Instance();
        if (const engine::GameObject* popup = ui ? ui->ActivePopup() : nullptr)
            for (const engine::GameObject* b : shown)
                if (settled(b) && Below(*b, popup) && !NameHas(*b, "Rw")) return b;
        if (lateGoals || planner) {
            std::vector<engine::Button*> ready;
            for (engine::Button* b : buttons)
                if (settled(b->gameObject())) ready.push_back(b);
            if (engine::Button* b = lateGoals ? LateButton(ready) : nullptr) return b->gameObject();
            if (engine::Button* b = planner ? planner->ChooseButton(ready) : nullptr) return b->gameObject();
        }
        const std::optional<Vector3> at = CharacterPosition();
        // A mission's play button, when the player stands at the desk it came to.
        if (goalName.rfind("mission at", 0) == 0 && goal && at && GroundDistance(*at, *goal) < kArrived * 2)
            for (const engine::GameObject* b : shown)
                if (const game::LevelStartPopup* popup = b->GetComponentInParent<game::LevelStartPopup>();
                    popup && settled(b) && popup->playButton.Get() && popup->playButton.Get()->gameObject() == b)
                    return b;
        // A purchase offered over an item, when the player stands where it came for one (a popup passed
        // on the way is not what it came for).
        if (goalName.rfind("purchase of", 0) == 0 && goal && at && GroundDistance(*at, *goal) < kArrived * 2)
            for (const engine::GameObject* b : shown)
                if (settled(b) && NameHas(*b, "UpgradableItemPopup") && !NameHas(*b, "Rw")) return b;
        return nullptr;
    }

    bool straight = false;
    bool stay = false;       // a goal to stand at while nothing visible changes (a fire to put out)
    bool lateGoals = false;  // the route has come to its late part (late_route.h)

    // Where to go: the mode's own choice, else the tutorial's pointer, else the box chain and the shop.
    void ChooseGoal(int64_t frame, Planner* planner) {
        goal.reset();
        goalName.clear();
        straight = false;
        stay = false;
        if (planner) {
            if (std::optional<Goal> chosen = planner->ChooseGoal()) {
                goal = chosen->where;
                goalName = chosen->name;
                straight = chosen->straight;
            }
            return;
        }
        const std::optional<Vector3> at = CharacterPosition();
        if (!at) return;
        const game::Hangar* hangar = LiveHangar();
        const game::HangarTutorialControllerNew* tutorial = hangar ? hangar->Tutorial() : nullptr;
        // Standing at the tutorial's pointer with nothing happening: the step wants the chain played.
        const bool idleAtPointer =
            frame - arrivedSince >= kIdleAtPointerFrames && frame - arrivedSince < kIdleAtPointerFrames + kChainFrames;
        // A step that leads to a zone the balance does not cover yet waits for money: the chain earns it.
        const auto* buy = tutorial && tutorial->IsTutorialActive()
                              ? dynamic_cast<const game::ReachAndBuyState*>(tutorial->CurrentStateInstance())
                              : nullptr;
        const game::UpgradableItem* item = buy ? buy->BuyTarget() : nullptr;
        const bool savingUp = dynamic_cast<const game::HangarZoneController*>(item) && !item->IsUnlocked() &&
                              Short(item->NextUpgradeCost(), Money());
        if (tutorial && tutorial->IsTutorialActive() && !idleAtPointer && !savingUp) {
            const engine::GameObject* arrow = tutorial->Pointer3D();
            if (arrow && arrow->activeInHierarchy()) {
                goal = arrow->transform()->position();
                goalName = "tutorial pointer";
                if (const std::optional<Vector3> money = MoneyAtPointer(*goal)) {
                    goal = money;
                    goalName = "tutorial pointer's money";
                }
                return;
            }
            if (const game::BaseHangarState* step = tutorial->CurrentStateInstance())
                if (const engine::Transform* target = step->Target()) {
                    goal = target->position();
                    goalName = "tutorial target";
                    return;
                }
        }
        if (std::optional<Goal> late = lateGoals ? LateGoal(*at) : std::nullopt;
            late && !IsBlocked(late->where, frame)) {
            goal = late->where;
            goalName = late->name;
            stay = late->stay;
            return;
        }
        if (hangar) ChooseHangarGoal(*at, *hangar, frame);
    }

    void ChooseHangarGoal(const Vector3& at, const game::Hangar& hangar, int64_t frame) {
        const int carried = CarriedBoxes();
        const game::PlayerCharacter* player = Character();
        const game::PileOfBoxes* own = player ? player->Pile() : nullptr;
        float best = std::numeric_limits<float>::max();
        auto consider = [&](const Vector3& where, float penalty, const std::string& name) {
            if (IsBlocked(where, frame)) return;
            const float d = GroundDistance(at, where) + penalty;
            if (d < best) {
                best = d;
                goal = where;
                goalName = name;
            }
        };
        // Something lying on the floor to pick up comes first: a key card (it allows the next zone), a hat,
        // a VIP's money (not one that flew off the walkable floor: the walk to it leaves the floor at its edge).
        for (const game::DropItem* item : engine::FindObjectsOfType<game::DropItem>()) {
            const engine::Collider* trigger = item->triggerCollider.Get();
            if (item->gameObject()->activeInHierarchy() && trigger && trigger->enabled() &&
                !item->gameObject()->GetComponentInParent<game::PlayerCharacter>() &&
                OnWalkableFloor(item->transform()->position()))
                consider(item->transform()->position(), kMoneyBonus, "pick-up of " + item->gameObject()->name());
        }
        if (goal) return;
        // A mission offered at a desk (the office task desk, the cash machine, the telephone booth): its
        // level is played by the levels planner.
        for (const game::CabinetTaskItem* desk : engine::FindObjectsOfType<game::CabinetTaskItem>()) {
            const game::DistanceToCharacterHandler* sensor = desk->HandlingUnit().distanceHandler.Get();
            if (!lateGoals && desk->HasMission() && sensor && sensor->gameObject()->activeInHierarchy() &&
                sensor->enabled() && !IsBlocked(sensor->transform()->position(), frame))
                consider(sensor->transform()->position(), kMissionPenalty, "mission at " + desk->gameObject()->name());
        }
        // An affordable purchase comes next: an item of an open zone, its worker, or the next zone.
        // While the tutorial saves up for a price or leads to one, only what opens the way is bought
        // beside it: the next zone (its key card allows the one after) and the first step of a station.
        const game::HangarTutorialControllerNew* tutorial = hangar.Tutorial();
        const game::BaseHangarState* step =
            tutorial && tutorial->IsTutorialActive() ? tutorial->CurrentStateInstance() : nullptr;
        const bool saving =
            dynamic_cast<const game::MoneyStashingState*>(step) || dynamic_cast<const game::ReachAndBuyState*>(step);
        const int money = Money();
        // The item's walk-up sensor when it is on sale there.
        auto offered = [](const game::UpgradableItem& item) -> const game::DistanceToCharacterHandler* {
            if (!item.gameObject()->activeInHierarchy() || item.HandlingUnits().empty()) return nullptr;
            const game::UpgradableItem::DistanceHandlingUnit& unit = item.HandlingUnits().front();
            const game::DistanceToCharacterHandler* sensor = unit.distanceHandler.Get();
            if (!sensor || !sensor->gameObject()->activeInHierarchy() || !sensor->enabled()) return nullptr;
            const game::UpgradableItemVisualHandler* visual = unit.visualHandler.Get();
            if (visual && visual->IndicationState() == game::UpgradableItemVisualHandler::IndicatorState::Locked)
                return nullptr;
            return sensor;
        };
        // The next zone on sale for money is saved up for: beside it only what costs a small share of it is
        // bought. A zone the balance covers is bought before anything else.
        int spendCap = std::numeric_limits<int>::max();
        for (const game::HangarZoneController* zone : hangar.Zones())
            if (zone && !zone->IsOpened() && offered(*zone) && MoneyOnly(zone->NextUpgradeCost()))
                spendCap = std::min(spendCap, Short(zone->NextUpgradeCost(), money)
                                                  ? int(MoneyPrice(zone->NextUpgradeCost()) * kShareBesideZone)
                                                  : 0);
        // What the tutorial's purchase will ask is kept back from every other purchase.
        const auto* buy = dynamic_cast<const game::ReachAndBuyState*>(step);
        const game::UpgradableItem* target = buy ? buy->BuyTarget() : nullptr;
        int reserve = 0;
        if (target && !target->IsUnlocked()) reserve = MoneyPrice(target->NextUpgradeCost());
        // The office tutorial, once its mission is played, asks for a saved sum and then all of it for
        // the first clerk: it is kept back until the clerk is hired, even while another tutorial runs.
        const game::HangarZoneController* office = game::OfficeZone(&hangar);
        if (office && office->IsOpened() && !game::HangarTutorialDataHolder::WasCabinetTutorialCompleted() &&
            !OfficeClerkHired(*office))
            reserve = std::max(reserve, game::OfficeWorkerSavingAmount());
        auto consider_purchase = [&](const game::UpgradableItem& item, int cap) {
            const game::DistanceToCharacterHandler* sensor = offered(item);
            if (!sensor) return;
            const int kept = &item == target ? 0 : reserve;
            auto within = [&](const std::vector<game::Cost>& costs) {
                return Affordable(costs, money - kept) && MoneyPrice(costs) <= cap;
            };
            const bool step = !item.IsFullyUpgraded() && !item.IsUpgradeLocked() && within(item.NextUpgradeCost());
            const bool worker = item.IsUnlocked() && item.HasWorker() && !item.IsWorkerUpgradeLocked() &&
                                within(item.NextWorkerUpgradeCost());
            if (step || worker)
                consider(sensor->transform()->position(), 0, "purchase of " + item.gameObject()->name());
        };
        for (const game::HangarZoneController* zone : hangar.Zones()) {
            if (!zone) continue;
            if (!zone->IsOpened()) {  // a locked zone's items sell nothing yet
                consider_purchase(*zone, std::numeric_limits<int>::max());
                continue;
            }
            for (const engine::Ref<game::UpgradableItem>& ref : zone->UpgradableItems())
                if (const game::UpgradableItem* item = ref.Get(); item && (!saving || !item->IsUnlocked()))
                    consider_purchase(*item, spendCap);
        }
        if (goal) return;
        // The box chain: take boxes someone wants where they lie, hand them to a holder that takes them.
        std::vector<game::BoxesHolderBase*> piles, receivers;
        for (game::BoxesHolderBase* holder : engine::FindObjectsOfType<game::BoxesHolderBase>()) {
            if (holder == own || !own || !holder->gameObject()->activeInHierarchy()) continue;
            if (holder->gameObject()->GetComponentInParent<game::PlayerCharacter>()) continue;
            const game::BoxHolderType type = holder->BoxHolderType();
            if (type == game::BoxHolderType::Pile) {
                if (holder->CurrentBoxesCount() > 0 && Lists(own->canAddFromTypes, type)) piles.push_back(holder);
            } else if (Lists(own->canGiveToTypes, type) && type != game::BoxHolderType::Worker &&
                       type != game::BoxHolderType::ShelfWorker) {  // a worker's stack walks away
                receivers.push_back(holder);
            }
        }
        // How much a receiver of `box` is worth the walk: customers pay, the rest is a step toward them.
        const std::optional<game::BoxHolderType> questReceiver = lateGoals ? QuestReceiver() : std::nullopt;
        auto receiverPenalty = [&](const game::BoxesHolderBase& holder) {
            if (holder.BoxHolderType() == questReceiver) return kQuestBonus;
            switch (holder.BoxHolderType()) {
                case game::BoxHolderType::Customer:
                    return 0.0f;
                case game::BoxHolderType::Utilizer:
                    return kDumpPenalty;
                default:
                    return 5.0f;
            }
        };
        auto bestReceiver = [&](game::BoxType box, bool dump) {
            std::optional<float> penalty;
            for (const game::BoxesHolderBase* r : receivers)
                if (Wants(*r, box) && (dump || r->BoxHolderType() != game::BoxHolderType::Utilizer))
                    penalty = std::min(penalty.value_or(kDumpPenalty), receiverPenalty(*r));
            return penalty;
        };
        // Money lying on a desk's stack: collected by walking onto it, on the way to anything else.
        for (game::ReceptionMoneyStack* stack : engine::FindObjectsOfType<game::ReceptionMoneyStack>())
            if (stack->gameObject()->activeInHierarchy() && stack->CurrentBoxesCount() > 0)
                consider(stack->transform()->position(), kMoneyBonus, "money at " + stack->gameObject()->name());
        const std::optional<game::BoxType> held = TopBoxType(*own);
        if (carried == 0 || !held) {
            unwantedSince.reset();
            for (game::BoxesHolderBase* pile : piles) {
                const std::optional<game::BoxType> box = TopBoxType(*pile);
                if (!box) continue;
                if (const std::optional<float> penalty =
                        bestReceiver(*box, questReceiver == game::BoxHolderType::Utilizer))
                    consider(pile->transform()->position(), *penalty, "boxes at " + pile->gameObject()->name());
            }
            return;
        }
        // Nearby piles of the same kind fill the stack up to what the player can carry.
        for (game::BoxesHolderBase* pile : piles)
            if (TopBoxType(*pile) == held && Wants(*own, *held) &&
                GroundDistance(at, pile->transform()->position()) < kNearPile)
                consider(pile->transform()->position(), 0, "boxes at " + pile->gameObject()->name());
        // Boxes nobody takes now are kept a while (a customer comes, a machine frees room), then binned.
        const bool anyoneWants = bestReceiver(*held, false).has_value();
        if (anyoneWants) unwantedSince.reset();
        else if (!unwantedSince) unwantedSince = frame;
        const bool dump = (unwantedSince && frame - *unwantedSince >= kKeepUnwantedFrames) ||
                          questReceiver == game::BoxHolderType::Utilizer;
        for (game::BoxesHolderBase* r : receivers)
            if (Wants(*r, *held) && (r->BoxHolderType() != game::BoxHolderType::Utilizer || dump))
                consider(r->transform()->position(), receiverPenalty(*r), "hand-over at " + r->gameObject()->name());
    }

    // The next corner of the path to the goal.
    std::optional<Vector3> NextCorner(const Vector3& at) {
        if (!goal) return std::nullopt;
        engine::NavMeshPath path;
        std::vector<Vector3> route;
        if (!straight && engine::NavMesh::CalculatePath(at, *goal, path) && path.corners.size() > 1)
            route = path.corners;
        else route = {at, *goal};
        for (const Vector3& c : route)
            if (GroundDistance(at, c) > kArrived * 0.5f) return c;
        return std::nullopt;
    }
};

// ---- the route ----

std::vector<Milestone> HangarRoute() {
    using H = game::HangarTutorialDataHolder;
    auto zoneOpen = [](game::HangarZoneType type) {
        return [type] {
            const game::Hangar* hangar = LiveHangar();
            const game::HangarZoneController* zone = hangar ? hangar->GetZoneByType(type) : nullptr;
            return SceneName() == "LevelHangar" && zone && zone->IsOpened();
        };
    };
    using Z = game::HangarZoneType;
    // The zones in the hangar's unlock order, each tutorial after the zone it teaches; then the late part.
    std::vector<Milestone> route = {
        {"first_tutorial", 4000, [] { return H::WasHangarTutorialCompleted(); }},
        {"second_tutorial", 22000, [] { return H::WasSecondTutorialCompleted(); }},
        {"zone_Second", 8000, zoneOpen(Z::Second)},
        {"zone_Cabinet", 20000, zoneOpen(Z::Cabinet)},
        // The office tutorial sends the player into its first mission: played and back in the hangar.
        {"office_mission", 4000,
         [] {
             const game::LevelService* levels = game::ServiceHub::LevelService();
             return SceneName() == "LevelHangar" && levels && !levels->IsLoading() &&
                    levels->CurrentSpecialLevelNumber() > 0;
         }},
        {"office_tutorial", 5000, [] { return H::WasCabinetTutorialCompleted(); }},
        {"zone_Third", 12000, zoneOpen(Z::Third)},
        {"zone_Laboratory", 18000, zoneOpen(Z::Laboratory)},
        {"laboratory_tutorial", 6000, [] { return H::WasLaboratoryTutorialCompleted(); }},
        {"zone_Fourth", 16000, zoneOpen(Z::Fourth)},
        {"zone_Fifth", 25000, zoneOpen(Z::Fifth)},
        {"zone_Sixth", 28000, zoneOpen(Z::Sixth)},
        {"zone_Seventh", 12000, zoneOpen(Z::Seventh)},
        {"hangar_zones_bought", 2000, [] { return AllZonesOpen("LevelHangar"); }},
    };
    for (Milestone& late : LateRoute()) route.push_back(std::move(late));
    return route;
}

// ---- the player ----

Player::Player(Options options, std::vector<Milestone> route, std::unique_ptr<Planner> planner)
    : options_(std::move(options)),
      route_(std::move(route)),
      hand_(std::make_unique<Hand>()),
      plan_(std::make_unique<Plan>()),
      planner_(std::move(planner)),
      missions_(planner_ ? nullptr : std::make_unique<LevelPlanner>(std::vector<std::string>{})) {}

Player::~Player() {
    if (system_ >= 0) engine::Engine::RemoveSystem(system_);
}

void Player::Install() {
    engine::Random::SetSeed(options_.seed);
    engine::Clock::SetForTests(StartAfterAway(options_.awaySeconds));
    engine::InstallInputSystem();
    system_ = engine::Engine::AddSystem(engine::Stage::FrameBegin, engine::ScriptedInputOrder - 100, "playthrough",
                                        [this](float dt) { OnFrame(dt); });
}

int Player::ExitCode() const {
    if (finished_) return 0;
    return stalled_ ? 3 : 4;
}

void Player::OnFrame(float dt) {
    if (Done()) return;
    ++frame_;
    ++sinceMilestone_;
    engine::Clock::Advance(dt);
    CheckMilestones();
    if (Done()) {
        hand_->Release();
        return;
    }
    FollowMissions();
    if (Planner* planner = ActivePlanner()) planner->BeforeFrame(frame_);
    Act();
}

Planner* Player::ActivePlanner() const {
    if (planner_) return planner_.get();
    return missions_ && missions_->Following() ? missions_.get() : nullptr;
}

// A level the game loads from a hangar (a mission desk's) is played by the levels planner until the
// result screen brings the player back.
void Player::FollowMissions() {
    if (!missions_) return;
    const game::LevelService* levels = game::ServiceHub::LevelService();
    const game::LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    if (!level || levels->IsLoading()) return;
    const std::string scene = SceneName();
    if (level->LevelSettings().levelType == game::LevelType::Hangar) {
        if (!missions_->Following()) hangarScene_ = scene;
    } else if (!missions_->Following() && level->IsInitialized() && !hangarScene_.empty() && scene != hangarScene_ &&
               scene != "ResultScene") {
        engine::Log::Info("Play-through: plays the mission " + scene + " from " + hangarScene_);
        missions_->Follow(scene, hangarScene_);
    }
}

void Player::CheckMilestones() {
    while (next_ < route_.size() && route_[next_].reached()) {
        reached_.push_back({route_[next_].name, frame_, engine::Time::time()});
        engine::Log::Info("Play-through: " + route_[next_].name + " at frame " + std::to_string(frame_));
        if (options_.screenshotDir && engine::Graphics::backend() == engine::RenderBackendKind::OpenGL) {
            std::filesystem::create_directories(*options_.screenshotDir);
            char name[64];
            std::snprintf(name, sizeof name, "%02zu-%s.png", next_ + 1, route_[next_].name.c_str());
            engine::Graphics::SaveScreenshot((*options_.screenshotDir / name).string());
        }
        ++next_;
        sinceMilestone_ = 0;
        WriteReport();
    }
    if (next_ >= route_.size()) {
        finished_ = true;
        WriteReport();
        return;
    }
    if (sinceMilestone_ > route_[next_].budgetFrames) {
        stalled_ = true;
        stall_ = Situation();
        engine::Log::Info("Play-through stalled before " + route_[next_].name + ": " + stall_);
        WriteReport();
    }
}

void Player::Act() {
    if (hand_->Tapping()) return;
    if (engine::Vantro::currentAd()) {  // an ad covers the screen: wait it out
        hand_->Release();
        return;
    }
    Plan& plan = *plan_;
    if (frame_ - plan.lastTap >= kTapCooldownFrames && frame_ % kLookForTapsEvery == 0)
        if (const engine::GameObject* target = plan.ChooseTap(frame_, ActivePlanner())) {
            if (const std::optional<Vector2> at = TapPoint(*target)) {
                hand_->Tap(*at);
                plan.lastTap = frame_;
                char where[48];
                std::snprintf(where, sizeof where, " at (%.0f, %.0f)", at->x, at->y);
                const engine::Transform* parent = target->transform()->parent();
                engine::Log::Info("Play-through: taps " +
                                  (parent ? parent->gameObject()->name() + "/" : std::string()) + target->name() +
                                  where);
                return;
            }
        }
    Planner* planner = ActivePlanner();
    if (planner && planner->WantsTap() && frame_ - plan.lastTap >= kTapCooldownFrames) {
        hand_->Tap(hand_->Anchor());
        plan.lastTap = frame_;
        return;
    }
    if (frame_ - plan.lastPlan >= kPlanEvery) {
        plan.lateGoals = next_ < route_.size() && IsLateMilestone(route_[next_].name);
        const std::string before = plan.goalName;
        plan.ChooseGoal(frame_, planner);
        if (options_.trace && plan.goalName != before)
            engine::Log::Info("Play-through: frame " + std::to_string(frame_) + ", goal " +
                              (plan.goalName.empty() ? std::string("none") : plan.goalName) + "; " + Situation());
        plan.lastPlan = frame_;
    }
    const std::optional<Vector3> at = CharacterPosition();
    const bool tutorialGoal = plan.goalName.rfind("tutorial", 0) == 0;
    if (at && plan.goal && tutorialGoal && GroundDistance(*at, *plan.goal) < kArrived * 2) {
        if (plan.arrivedSince > frame_ || CarriedBoxes() != plan.carriedWhenArrived) {
            plan.arrivedSince = frame_;
            plan.carriedWhenArrived = CarriedBoxes();
        }
    } else if (tutorialGoal) {
        plan.arrivedSince = std::numeric_limits<int64_t>::max() / 2;
    }
    // Standing on a holder whose boxes came after the contact began takes nothing: step off and back.
    if (at && plan.stepOutUntil > frame_) {
        hand_->Steer(plan.stepOut);
        return;
    }
    // As close as the walkable surface comes: at the goal, or at the end of the path to it.
    const std::optional<Vector3> corner = at && plan.goal ? plan.NextCorner(*at) : std::nullopt;
    const bool there = at && plan.goal && (GroundDistance(*at, *plan.goal) < kArrived || !corner);
    if (there && !tutorialGoal && !plan.stay) {
        const int carried = CarriedBoxes(), money = Money();
        if (plan.standingSince > frame_ || carried != plan.standingCarried || money != plan.standingMoney) {
            if (plan.standingSince <= frame_) plan.stepOuts = 0;  // something happened here
            plan.standingSince = frame_;
            plan.standingCarried = carried;
            plan.standingMoney = money;
        } else if (frame_ - plan.standingSince >= kStepOutAfterFrames) {
            plan.standingSince = std::numeric_limits<int64_t>::max() / 2;
            if (plan.stepOuts++ > 0) {
                // Stepping off and back changed nothing: the goal is out of reach for a while.
                plan.Block(*plan.goal, frame_);
            } else {
                Vector3 away = *at - *plan.goal;
                away.y = 0;
                const float length = engine::Math::Magnitude(away);
                plan.stepOut = length > 1e-3f ? away / length : Vector3{1, 0, 0};
                plan.stepOutUntil = frame_ + kStepOutFrames;
            }
        }
    } else if (!plan.goal || plan.goalName != plan.standingGoal) {
        plan.standingSince = std::numeric_limits<int64_t>::max() / 2;
        plan.stepOuts = 0;
    }
    plan.standingGoal = plan.goalName;
    if (there || !corner) {
        hand_->Release();
        return;
    }
    Vector3 direction = *corner - *at;
    direction.y = 0;
    const float length = engine::Math::Magnitude(direction);
    if (length < 1e-3f) return;
    // A press the game did not take (it came while input was blocked) moves nothing: lift the finger
    // and press again, as a person would. Pressed anew and still held fast, the goal is given up a while.
    // The count of presses anew survives the lifted finger between them: only a move clears it.
    if (const bool moved = GroundDistance(*at, plan.steerFrom) > 0.05f; !hand_->pressed || moved) {
        plan.steerFrom = *at;
        plan.steerSince = frame_;
        if (moved) plan.represses = 0;
    } else if (frame_ - plan.steerSince > kRepressFrames) {
        hand_->Release();
        plan.steerSince = frame_;
        if (++plan.represses >= kRepressesBeforeGivingUp && !tutorialGoal) {
            plan.Block(*plan.goal, frame_);
            plan.represses = 0;
        }
        return;
    }
    hand_->Steer(direction / length);
}

std::string Player::Situation() const {
    std::string text = "last milestone " + (reached_.empty() ? std::string("none") : reached_.back().name);
    const game::Hangar* hangar = LiveHangar();
    const game::HangarTutorialControllerNew* tutorial = hangar ? hangar->Tutorial() : nullptr;
    if (tutorial && tutorial->IsTutorialActive())
        text += ", tutorial " + engine::EnumName(tutorial->CurrentTutorialType()) + " step " +
                engine::EnumName(tutorial->CurrentStateType());
    else text += ", no tutorial running";
    const game::UiManager* ui = game::UiManager::Instance();
    text += ", screen " + (ui ? engine::EnumName(ui->ActiveScreenType()) : std::string("none"));
    if (ui && ui->ActivePopupType() != game::PopupType::None)
        text += ", popup " + engine::EnumName(ui->ActivePopupType());
    text += ", scene " + SceneName();
    if (const std::optional<Vector3> at = CharacterPosition()) {
        char where[96];
        std::snprintf(where, sizeof where, ", character at (%.1f, %.1f, %.1f)", at->x, at->y, at->z);
        text += where;
    } else {
        text += ", no character";
    }
    text += ", carrying " + std::to_string(CarriedBoxes()) + ", money " + std::to_string(Money());
    if (const Planner* planner = ActivePlanner()) text += planner->Situation();
    if (plan_->goal) {
        char where[64];
        std::snprintf(where, sizeof where, " (%.1f, %.1f, %.1f)", plan_->goal->x, plan_->goal->y, plan_->goal->z);
        text += ", heading for " + plan_->goalName + where;
    }
    return text;
}

void Player::WriteReport() {
    engine::Json report = engine::Json::object();
    engine::Json milestones = engine::Json::array();
    for (const ReachedMilestone& m : reached_)
        milestones.push_back({{"name", m.name}, {"frame", m.frame}, {"gameTime", m.gameTime}});
    report["milestones"] = milestones;
    engine::Json pending = engine::Json::array();
    for (size_t i = next_; i < route_.size(); ++i) pending.push_back(route_[i].name);
    report["pending"] = pending;
    report["frames"] = frame_;
    report["finished"] = finished_;
    report["stalled"] = stalled_;
    report["situation"] = stalled_ ? stall_ : Situation();
    if (planner_) planner_->Report(report);
    else if (missions_) missions_->Report(report);
    if (options_.reportFile.empty()) return;
    std::error_code error;
    if (options_.reportFile.has_parent_path())
        std::filesystem::create_directories(options_.reportFile.parent_path(), error);
    std::ofstream out(options_.reportFile);
    out << engine::DumpJson(report, 2) << "\n";
    if (!out) engine::Log::Error("Play-through report not written: " + options_.reportFile.string());
}

}  // namespace playthrough
