/*
 * Plays a list of levels by walking a character through each one and keeps a record of how it
 * went. BeforeFrame moves a phase from ToStart to Playing to Finished by watching the active
 * scene, and the milestones built by Route read that phase and the records to judge progress.
 * While a level is played, ChooseGoal decides what to fetch or deliver, finds a way there and
 * steps around obstacles; throwing levels go through WantsTap instead. ChooseButton leaves the
 * screens at the end. The timers all compare against frame_, so BeforeFrame has to run before the
 * choosers in a frame.
 */
#include "playthrough/level_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "character/box.h"
#include "character/boxes_target.h"
#include "character/pile_of_boxes.h"
#include "character/pile_run_behaviour.h"
#include "character/player_character.h"
#include "character/utilizer.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/level_settings.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "framework/ui_manager.h"
#include "levels/basketball_level_scenario.h"
#include "levels/breaking_object_controller.h"
#include "levels/button_item.h"
#include "levels/check_points_handler.h"
#include "levels/door_item.h"
#include "levels/elevator_item.h"
#include "levels/fan_item.h"
#include "levels/item_unlock_screen.h"
#include "levels/puddle_item.h"
#include "levels/repainter.h"
#include "levels/result_screen.h"
#include "levels/switcher_item.h"
#include "levels/teleport_item.h"
#include "levels/travolator_item.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "playthrough/sight.h"

namespace playthrough {
namespace {

using engine::Vector3;

// Also sets the pace of repeated load requests: BeforeFrame asks again after more than half of it,
// 450 frames, so a second request still falls inside the milestone's budget.
constexpr int64_t kStartBudget = 900;
constexpr int64_t kCarryBudget = 9000;  // frames of play for a carry or throwing level
constexpr int64_t kBackBudget = 1800;   // from the finish through the result scene to the hangar
constexpr float kReached = 1.2f;        // a path that ends this near the goal reaches it
constexpr float kRaised = 0.5f;         // a goal this high stands on a deck

std::string ActiveScene() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

game::LevelController* Level() {
    game::LevelService* levels = game::ServiceHub::LevelService();
    return levels ? levels->ActiveLevelController() : nullptr;
}

game::PileOfBoxes* Carried() {
    game::PlayerCharacter* player = Character();
    return player ? player->Pile() : nullptr;
}

// The first box reference that is still alive decides, and dead ones are skipped. A holder with no
// live box gives None, which callers then compare like any other type.
game::BoxType TopType(const game::BoxesHolderBase& holder) {
    for (const auto& ref : holder.CurrentBoxes())
        if (const game::Box* box = ref.Get()) return box->BoxType();
    return game::BoxType::None;
}

bool IsTrash(game::BoxType type) { return type == game::BoxType::BoxTrash || type == game::BoxType::BaggageTrash; }

uint64_t Key(const engine::Object* object) { return object->GetInstanceId(); }

// Objects that are inactive themselves or sit under an inactive parent are left out, so pooled or
// hidden items never become goals or count as mechanics.
template <typename T>
std::vector<T*> Live() {
    std::vector<T*> found;
    for (T* c : engine::FindObjectsOfType<T>())
        if (c->gameObject()->activeInHierarchy()) found.push_back(c);
    return found;
}

// A car whose count has reached its target is dropped even before isFinished is set: with 4 of 4
// boxes it is no longer offered, so no further box is carried to it.
std::vector<game::BoxesTarget*> OpenCars() {
    std::vector<game::BoxesTarget*> cars;
    for (game::BoxesTarget* car : Live<game::BoxesTarget>())
        if (car->BoxHolderType() == game::BoxHolderType::Car && !car->isFinished &&
            car->CurrentBoxesCount() < car->TargetBoxesCount())
            cars.push_back(car);
    return cars;
}

// CarryGoal uses this to leave a booth's own output out of the piles to paint; otherwise a box
// just painted could be taken straight back to be painted again.
bool RepainterOutput(const game::PileOfBoxes* pile) {
    for (game::Repainter* booth : Live<game::Repainter>())
        for (const auto& out : booth->boxesSpawnPoints)
            if (out.Get() == pile) return true;
    return false;
}

// The player's own stack is a PileOfBoxes too, so it is excluded both by pointer and by its
// parent; without that the character would chase the boxes it carries. Empty piles are dropped, so
// TopType has something to look at.
std::vector<game::PileOfBoxes*> Sources() {
    std::vector<game::PileOfBoxes*> piles;
    const game::PileOfBoxes* own = Carried();
    for (game::PileOfBoxes* pile : Live<game::PileOfBoxes>())
        if (pile != own && pile->BoxHolderType() == game::BoxHolderType::Pile && pile->CurrentBoxesCount() > 0 &&
            !pile->gameObject()->GetComponentInParent<game::PlayerCharacter>())
            piles.push_back(pile);
    return piles;
}

// The path's end along the floor from `from` toward `to`, when the floor has a path there.
std::optional<Vector3> PathEnd(const Vector3& from, const Vector3& to) {
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, path) || path.corners.empty()) return std::nullopt;
    // The last corner can lie short of `to` when the floor only leads part of the way, so a path
    // alone does not prove arrival; Reaches measures the gap that is left.
    return path.corners.back();
}

// A path ending 0.8 from the goal counts as reaching it and one ending 1.5 away does not.
bool Reaches(const Vector3& from, const Vector3& to) {
    const std::optional<Vector3> end = PathEnd(from, to);
    return end && GroundDistance(*end, to) < kReached;
}

// A path over the walkable stairs, ramps and decks: it starts where the character stands and ends at
// the goal's own height, not on the floor under a deck.
bool ReachesUpOrDown(const Vector3& from, const Vector3& to) {
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, path) || path.corners.empty()) return false;
    // Heights are compared separately from the ground distance. For a goal on a deck at height 2,
    // a path ending on the floor right below it is 2 off, more than 0.6, and is refused.
    constexpr float kLevel = 0.6f;
    return std::abs(path.corners.front().y - from.y) < kLevel && std::abs(path.corners.back().y - to.y) < kLevel &&
           GroundDistance(path.corners.back(), to) < kReached;
}

Vector3 DropPoint(const game::BoxesTarget& car) {
    const engine::GameObject* drop = car.dropZoneRoot.Get();
    return drop ? drop->transform()->position() : car.transform()->position();
}

// These words are compared elsewhere as well as reported: Route looks for "timed", and WantsTap
// and ChooseGoal look for "throwing". A change here must be made there too.
std::string ModeName(game::LevelModeType mode) {
    switch (mode) {
        case game::LevelModeType::FixedTargetsAmount:
            return "carry";
        case game::LevelModeType::TimeLimit:
            return "timed";
        case game::LevelModeType::Basketball:
            return "throwing";
        default:
            return "none";
    }
}

// The steps and ramps in view.
std::vector<const engine::GameObject*> ClimbBlocks() {
    std::vector<const engine::GameObject*> blocks;
    for (const engine::MeshRenderer* r : Live<engine::MeshRenderer>())
        if (r->gameObject()->name() == "Step" || r->gameObject()->name() == "Ramp") blocks.push_back(r->gameObject());
    return blocks;
}

// The distance on the floor from `p` to the segment from `a` to `b`.
float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    // Clamping keeps the nearest point between the ends: on a segment from z 0 to z 4, a point at
    // z 6 gives t 1.5, cut to 1, and is measured from the end at 4. A segment of no length uses
    // `a` and avoids a division by zero.
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2, 0.0f, 1.0f) : 0.0f;
    return GroundDistance(p, Vector3{a.x + t * dx, p.y, a.z + t * dz});
}

// A closed door and a switch not pressed yet: the way on may go through the switch.
bool DoorToOpen() {
    // Both halves are needed: a closed door with no switch left to press gives no other way on,
    // and Reach then heads straight down from a deck instead of looking for a switch.
    const std::vector<game::DoorItem*> doors = Live<game::DoorItem>();
    const std::vector<game::ButtonItem*> buttons = Live<game::ButtonItem>();
    return std::any_of(doors.begin(), doors.end(), [](const game::DoorItem* d) { return !d->isActivate; }) &&
           std::any_of(buttons.begin(), buttons.end(), [](const game::ButtonItem* b) { return !b->isActivate; });
}

// The mechanics a person sees in the level.
std::vector<std::string> Mechanics() {
    std::vector<std::string> found;
    auto note = [&](bool present, const char* name) {
        if (present) found.push_back(name);
    };
    note(!Live<game::TravolatorItem>().empty(), "walkway");
    note(!Live<game::FanItem>().empty(), "fan");
    note(!Live<game::DoorItem>().empty(), "door");
    note(!Live<game::SwitcherItem>().empty(), "switcher");
    // Buttons are noted only when they outnumber the switchers: 3 buttons and 2 switchers add
    // "button", while 2 of each add only "switcher".
    note(Live<game::ButtonItem>().size() > Live<game::SwitcherItem>().size(), "button");
    note(!Live<game::TeleportItem>().empty(), "teleport");
    note(!Live<game::ElevatorItem>().empty(), "lift");
    note(!Live<game::Repainter>().empty(), "repainter");
    note(!Live<game::Utilizer>().empty(), "trash bin");
    note(!Live<game::PuddleItem>().empty(), "puddle");
    note(!Live<game::PileRunBehaviour>().empty(), "running piles");
    note(!Live<game::CheckPointEnterHandler>().empty(), "checkpoints");
    note(!Live<game::BreakingObjectController>().empty(), "breaking props");
    bool climb = false;
    for (const engine::GameObject* go : ClimbBlocks()) climb = climb || go;
    note(climb, "climb");
    return found;
}

}  // namespace

LevelPlanner::LevelPlanner(std::vector<std::string> levels) {
    for (std::string& name : levels) {
        LevelRecord record;
        record.name = std::move(name);
        records_.push_back(std::move(record));
    }
}

// Adds a level the game itself has begun to load and makes it the current one. The hangar must be
// given here, since it is otherwise filled in only when BeforeFrame asks for the load, and the
// return is recognised by comparing the scene with it.
void LevelPlanner::Follow(const std::string& level, const std::string& hangar) {
    LevelRecord record;
    record.name = level;
    record.hangar = hangar;
    records_.push_back(std::move(record));
    current_ = records_.size() - 1;
    phase_ = Phase::ToStart;
    // Counts as a load request made now, so BeforeFrame waits the usual 450 frames before it would
    // ask for the level itself.
    loadAskedAt_ = frame_;  // the game loads it already
    // Tells BeforeFrame to close the record on the return to the hangar, work that the last
    // milestone of a level in Route does otherwise.
    following_ = true;
}

// Null once the list is used up. The pointer goes into records_, so it must not be kept across
// Follow, which can move the vector's storage.
LevelRecord* LevelPlanner::Current() { return current_ < records_.size() ? &records_[current_] : nullptr; }

// Gives three milestones per level, in playing order. The conditions hold `this` and an index, so
// the planner must outlive the route and stay at its address; an index stays good when records_
// grows, where a pointer would not. Levels added later by Follow are not in a route already built.
std::vector<Milestone> LevelPlanner::Route() {
    std::vector<Milestone> route;
    for (size_t i = 0; i < records_.size(); ++i) {
        const std::string name = records_[i].name;
        route.push_back({name + ": started", kStartBudget, [this, i] {
                             return current_ == i && phase_ == Phase::Playing && records_[i].startFrame >= 0;
                         }});
        route.push_back({name + ": finished", kCarryBudget, [this, i] {
                             const LevelRecord& r = records_[i];
                             if (current_ != i || ActiveScene() != "ResultScene") return false;
                             // Reaching the result scene is enough for the other modes, but a
                             // timed level gets there by the clock alone, so it must also have
                             // filled at least one car.
                             return r.mode != "timed" || r.carsFilled > 0;
                         }});
        // This condition changes state when it holds: it stamps the record and moves on to the
        // next level. A second call for the same level returns false, as current_ has passed it,
        // so the first true must not be thrown away.
        route.push_back({name + ": back in the hangar", kBackBudget, [this, i] {
                             LevelRecord& r = records_[i];
                             const game::LevelService* levels = game::ServiceHub::LevelService();
                             if (current_ != i || !levels || levels->IsLoading() || ActiveScene() != r.hangar)
                                 return false;
                             r.backFrame = frame_;
                             ++current_;
                             phase_ = Phase::ToStart;
                             return true;
                         }});
    }
    return route;
}

void LevelPlanner::BeforeFrame(int64_t frame) {
    // Stored ahead of the early returns, so the timers elsewhere keep counting while a level loads
    // or no record is current.
    frame_ = frame;
    LevelRecord* record = Current();
    if (!record) return;
    game::LevelService* levels = game::ServiceHub::LevelService();
    const game::GameManager* manager = game::GameManager::Instance();
    // Scene names and live objects are not read during a load, so a half-loaded scene cannot
    // switch the phase.
    if (!levels || !manager || !manager->IsGameInitialized() || levels->IsLoading()) return;
    const std::string scene = ActiveScene();
    if (following_ && phase_ == Phase::Finished && scene == record->hangar) {
        record->backFrame = frame;
        following_ = false;
        ++current_;
        return;
    }
    if (phase_ == Phase::ToStart) {
        // In a hangar: the level is chosen as the game chooses one.
        const game::LevelController* level = Level();
        const bool inHangar = level && level->LevelSettings().levelType == game::LevelType::Hangar;
        // Waits for the level to be initialized as well as for its scene, because the settings and
        // the mechanics are read once, here, and kept for the report.
        if (scene == record->name && level && level->IsInitialized()) {
            phase_ = Phase::Playing;
            record->startFrame = frame;
            record->mode = ModeName(level->LevelSettings().modeType);
            record->mechanics = Mechanics();
            // The tallies are keyed by object, so entries of the level before would stay and be
            // added to this level's totals if they were not cleared.
            deliveredByTarget_.clear();
            filledByTarget_.clear();
            return;
        }
        // A negative loadAskedAt_ means no request is pending. After a request the next one waits:
        // asked at frame 1000, it is repeated at 1451 at the earliest, and only if the hangar is
        // still the active level.
        if (inHangar && (loadAskedAt_ < 0 || frame - loadAskedAt_ > kStartBudget / 2)) {
            record->hangar = scene;
            loadAskedAt_ = frame;
            levels->LoadLevel(record->name);
        }
        return;
    }
    if (phase_ == Phase::Playing) {
        if (scene == record->name) Watch();
        else if (scene == "ResultScene") {
            phase_ = Phase::Finished;
            record->finishFrame = frame;
            // Clears the request of this level so that the next one is asked for as soon as the
            // character is back, without waiting out the 450 frames.
            loadAskedAt_ = -1;
        }
    }
}

// What the cars took so far; a timed level's cars come and go, so each is counted on its own.
void LevelPlanner::Watch() {
    LevelRecord* record = Current();
    for (game::BoxesTarget* car : Live<game::BoxesTarget>()) {
        if (car->BoxHolderType() != game::BoxHolderType::Car) continue;
        int& seen = deliveredByTarget_[Key(car)];
        // Keeps the highest count seen, so a car that is emptied or leaves does not take its boxes
        // back out of the total. If one car reached 4 and left and another holds 2, the total is
        // 6.
        seen = std::max(seen, car->CurrentBoxesCount());
        bool& filled = filledByTarget_[Key(car)];
        // Once filled, a car stays filled in the tally, even after it is gone from the scene.
        filled = filled || car->isFinished;
    }
    // The totals are rebuilt from the maps each time, as Watch runs every frame of play and adding
    // to the old values would count the same boxes again.
    record->boxesDelivered = 0;
    record->carsFilled = 0;
    for (const auto& [key, count] : deliveredByTarget_) record->boxesDelivered += count;
    for (const auto& [key, filled] : filledByTarget_) record->carsFilled += filled ? 1 : 0;
}

engine::Button* LevelPlanner::ChooseButton(const std::vector<engine::Button*>& pressable) {
    const game::UiManager* ui = game::UiManager::Instance();
    if (!ui || phase_ != Phase::Finished) return nullptr;
    const engine::GameObject* screen = ui->ActiveScreen();
    if (!screen) return nullptr;
    engine::Button* wanted = nullptr;
    if (const auto* unlock = screen->GetComponent<game::ItemUnlockScreen>()) wanted = unlock->closeButton.Get();
    if (const auto* result = screen->GetComponent<game::ResultScreen>()) wanted = result->continueButton.Get();
    // The button is handed back only when it can be pressed now; a screen still opening, or one of
    // another kind, gives null.
    return std::find(pressable.begin(), pressable.end(), wanted) != pressable.end() ? wanted : nullptr;
}

// A tap is wanted in two cases: to pick up a box when nothing is aimed, and to throw when the
// shown path crosses a car. Both share lastAimTap_, which keeps the taps apart.
bool LevelPlanner::WantsTap() {
    const LevelRecord* record = Current();
    if (phase_ != Phase::Playing || !record || record->mode != "throwing") return false;
    const game::LevelController* level = Level();
    const auto* setup = level ? dynamic_cast<const game::BasketballLevelSetup*>(level->Setup()) : nullptr;
    if (!setup || !setup->pathRoot) return false;
    // The shown trajectory: its dots, as the player sees them.
    std::vector<Vector3> dots;
    for (const engine::Transform* dot : setup->pathRoot->children())
        if (dot->gameObject()->activeInHierarchy()) dots.push_back(dot->position());
    // With no dots showing, taps are at least 180 frames apart.
    if (dots.empty()) {
        // Nothing aimed: a tap now and then takes the next box.
        if (frame_ - lastAimTap_ < 180) return false;
        lastAimTap_ = frame_;
        return true;
    }
    for (game::BoxesTarget* car : OpenCars()) {
        const engine::Transform* body = car->car.Get();
        const Vector3 centre = body ? body->position() : car->transform()->position();
        // A dot counts when it is within 0.6 of the car on the ground and more than 0.3 above its
        // centre: for a centre at height 0.5, above 0.8. The 40 frames since the last tap stop one
        // aim from causing a tap on each frame.
        for (const Vector3& dot : dots)
            if (GroundDistance(dot, centre) < 0.6f && dot.y > centre.y + 0.3f && frame_ - lastAimTap_ > 40) {
                lastAimTap_ = frame_;
                return true;
            }
    }
    return false;
}

std::optional<Goal> LevelPlanner::ChooseGoal() {
    const LevelRecord* record = Current();
    // CarryGoal, Reach and AroundObstacle read the character's position without a check, so the
    // test for it here must come first.
    if (phase_ != Phase::Playing || !record || record->mode == "throwing" || !CharacterPosition()) return std::nullopt;
    if (std::optional<Goal> goal = CarryGoal())
        if (std::optional<Goal> way = Reach(*goal)) return AroundObstacle(*way);
    return std::nullopt;
}

// Something the floor's paths do not know can hold the character in one spot short of its goal (a
// kicked crate pinned against a desk): after a while there it steps aside across the way, to one side
// and then the other, and goes on.
Goal LevelPlanner::AroundObstacle(const Goal& goal) {
    constexpr float kStill = 0.3f, kThere = 1.0f, kSidestep = 1.5f;
    constexpr int64_t kStuckFrames = 150, kSidestepFrames = 45;
    const Vector3 at = *CharacterPosition();
    // A sidestep under way holds for its 45 frames whatever the goal is by then; otherwise the
    // character would turn back to the obstacle at once.
    if (frame_ < sidestepUntil_) return Goal{sidestep_, goal.name + " (around an obstacle)", true};
    // Moving more than 0.3 from the remembered spot, or being within 1 of the goal, restarts the
    // wait, so standing at a pile to collect boxes is not taken for being stuck.
    if (GroundDistance(at, stillAt_) > kStill || GroundDistance(at, goal.where) < kThere) {
        stillAt_ = at;
        stillSince_ = frame_;
        return goal;
    }
    if (frame_ - stillSince_ < kStuckFrames) return goal;
    Vector3 ahead = goal.where - at;
    ahead.y = 0;
    const float length = engine::Math::Magnitude(ahead);
    // When the goal has no ground distance from the character there is no direction to normalise,
    // so a fixed one stands in for the division by zero.
    ahead = length > 1e-3f ? ahead / length : Vector3{0, 0, 1};
    const Vector3 side = Vector3{-ahead.z, 0, ahead.x} * (sidestepLeft_ ? kSidestep : -kSidestep);
    sidestepLeft_ = !sidestepLeft_;
    // Half a step back is added to the step aside to come free of the obstacle. Standing at the
    // origin with the goal along +z, the left target is (-1.5, 0, -0.75).
    sidestep_ = at + side - ahead * (kSidestep * 0.5f);
    sidestepUntil_ = frame_ + kSidestepFrames;
    // Restarting the wait means that if this side does not help, the other is tried 150 frames
    // after this one began.
    stillSince_ = frame_;
    return Goal{sidestep_, goal.name + " (around an obstacle)", true};
}

// The next pile to take or the car, bin or repainter to bring the carried boxes to.
std::optional<Goal> LevelPlanner::CarryGoal() {
    const Vector3 at = *CharacterPosition();
    const game::PileOfBoxes* own = Carried();
    const int carried = own ? own->CurrentBoxesCount() : 0;
    if (carried == 0) lastCarried_ = 0;  // the next pile's first box starts the wait for the rest
    const std::vector<game::BoxesTarget*> cars = OpenCars();
    // With no car open there is nothing to deliver to, so no goal is given, even with boxes in
    // hand.
    if (cars.empty()) return std::nullopt;
    auto wanted = [&](game::BoxType type) {
        return std::any_of(cars.begin(), cars.end(),
                           [type](const game::BoxesTarget* c) { return c->typeLimiter == type; });
    };
    // A place the floor does not lead to is ranked 20 farther off, not ruled out, since Reach may
    // find a way by lift or teleport: 5 away but cut off scores 25 and loses to a reachable one at
    // 12. The result is empty only for no candidates, so callers check for that before they
    // dereference it.
    auto nearest = [&](auto&& candidates, auto&& where) {
        float best = std::numeric_limits<float>::max();
        std::optional<Vector3> chosen;
        for (auto* c : candidates) {
            const Vector3 p = where(c);
            const float d = GroundDistance(at, p) + (Reaches(at, p) ? 0 : 20);
            if (d < best) {
                best = d;
                chosen = p;
            }
        }
        return chosen;
    };
    const std::vector<game::PileOfBoxes*> sources = Sources();
    auto pilesOf = [&](auto&& keep) {
        std::vector<game::PileOfBoxes*> found;
        for (game::PileOfBoxes* p : sources)
            if (keep(TopType(*p))) found.push_back(p);
        return found;
    };
    auto at_ = [](const engine::Component* c) { return c->transform()->position(); };
    const std::vector<game::Repainter*> booths = Live<game::Repainter>();
    const std::vector<game::Utilizer*> bins = Live<game::Utilizer>();

    if (carried > 0) {
        const game::BoxType type = TopType(*own);
        // Trash goes to a bin before the cars are considered.
        if (IsTrash(type) && !bins.empty()) return Goal{*nearest(bins, at_), "trash bin"};
        if (wanted(type)) {
            // Still being handed boxes by the pile underfoot: stay while the stack grows.
            if (carried != lastCarried_) {
                lastCarried_ = carried;
                carriedSince_ = frame_;
            }
            for (game::PileOfBoxes* p : pilesOf([type](game::BoxType t) { return t == type; }))
                if (GroundDistance(at, at_(p)) < 1.2f && frame_ - carriedSince_ < 45)
                    return Goal{at, "boxes underfoot"};
            std::vector<game::BoxesTarget*> mine;
            for (game::BoxesTarget* c : cars)
                if (c->typeLimiter == type) mine.push_back(c);
            return Goal{*nearest(mine, [](const game::BoxesTarget* c) { return DropPoint(*c); }), "car"};
        }
        // No open car takes this type: it is painted if there is a booth, else thrown away, and
        // with neither the first open car is the goal, so that carrying boxes does not leave the
        // character without one.
        if (!booths.empty()) return Goal{*nearest(booths, at_), "repainter"};
        if (!bins.empty()) return Goal{*nearest(bins, at_), "trash bin"};
        return Goal{DropPoint(*cars.front()), "car"};
    }
    // Empty-handed, boxes an open car takes come first, then boxes to paint, and trash last.
    std::vector<game::PileOfBoxes*> good = pilesOf(wanted);
    if (!good.empty()) return Goal{*nearest(good, at_), "boxes"};
    if (!booths.empty()) {
        std::vector<game::PileOfBoxes*> paintable;
        for (game::PileOfBoxes* p : sources)
            if (!RepainterOutput(p) && !IsTrash(TopType(*p))) paintable.push_back(p);
        if (!paintable.empty()) return Goal{*nearest(paintable, at_), "boxes to paint"};
    }
    if (!bins.empty()) {
        const std::vector<game::PileOfBoxes*> trash = pilesOf(IsTrash);
        if (!trash.empty()) return Goal{*nearest(trash, at_), "trash"};
    }
    return std::nullopt;  // the piles of the next stage have not come up yet
}

// The goal itself when the floor leads there; else the way the level offers to it.
std::optional<Goal> LevelPlanner::Reach(const Goal& goal) {
    const Vector3 at = *CharacterPosition();
    const bool raised = goal.where.y > kRaised;
    const bool up = at.y > kRaised;
    lastHelper_.clear();
    if (!raised && !up && Reaches(at, goal.where)) return goal;
    // If either end is on a deck, heights must match too; the plain test would accept a path that
    // ends on the floor under the goal.
    if ((raised || up) && ReachesUpOrDown(at, goal.where)) return goal;
    if (up && !DoorToOpen()) return Goal{goal.where, goal.name + " (from above)", true};
    // Standing on a lift: wait for it to go up.
    for (game::ElevatorItem* lift : Live<game::ElevatorItem>())
        if (GroundDistance(at, lift->transform()->position()) < 1.0f && raised) {
            if (liftSince_ < 0) liftSince_ = frame_;
            // Gives the lift 150 frames: boarded at frame 200, the character waits through 349 and
            // walks off toward the goal from 350.
            if (frame_ - liftSince_ < 150) {
                lastHelper_ = "riding the lift";
                return std::nullopt;
            }
            return Goal{goal.where, goal.name + " (off the lift)", true};
        }
    liftSince_ = -1;
    // A switch that opens a door.
    if (!Live<game::DoorItem>().empty()) {
        std::optional<Vector3> best;
        for (game::ButtonItem* button : Live<game::ButtonItem>()) {
            if (button->isActivate) continue;
            const Vector3 p = button->transform()->position();
            // A switch on a deck is taken only when none was found before it, without a check of
            // the way; a reachable one on the floor replaces it when nearer.
            if (p.y > kRaised) {
                if (!best) best = p;
                continue;
            }
            if (Reaches(at, p) && (!best || GroundDistance(at, p) < GroundDistance(at, *best))) best = p;
        }
        bool anyClosed = false;
        for (game::DoorItem* door : Live<game::DoorItem>()) anyClosed = anyClosed || !door->isActivate;
        // The distance test ends the recursion below: when the goal is the switch itself, this
        // block is passed over and the other ways to it are tried.
        if (best && anyClosed && GroundDistance(*best, goal.where) > 0.1f) {  // not the way to itself
            lastHelper_ = "switch";
            return Reach(Goal{*best, "switch for " + goal.name});
        }
    }
    // A teleport pad whose exit reaches the goal.
    for (game::TeleportItem* pad : Live<game::TeleportItem>()) {
        const game::TeleportItem* exit = pad->linkedItem.Get();
        if (!exit) continue;
        const Vector3 from = pad->transform()->position();
        const engine::Transform* landing = exit->targetPoint.Get();
        const Vector3 out = landing ? landing->position() : exit->transform()->position();
        // A raised goal may have no path from the exit, so an exit within 6 of it on the ground is
        // accepted as well.
        if (Reaches(at, from) && (Reaches(out, goal.where) || (raised && GroundDistance(out, goal.where) < 6))) {
            lastHelper_ = "teleport";
            return Goal{from, "teleport to " + goal.name};
        }
    }
    // A walkway across what the floor's paths do not cross: onto it at the end the floor reaches, along
    // it, and off at the end the goal is reached from.
    for (game::TravolatorItem* belt : Live<game::TravolatorItem>()) {
        const engine::BoxCollider* volume = belt->triggerCollider.Get();
        // The trigger's size is preferred, and the belt's own length is used when it has no
        // collider.
        const float half = (volume ? volume->size.z : belt->length) / 2;
        Vector3 axis = belt->transform()->forward();
        axis.y = 0;
        if (engine::Math::Magnitude(axis) < 1e-3f) continue;
        axis = engine::Math::Normalized(axis);
        const Vector3 centre = belt->transform()->position();
        // Both directions are tried, as the goal may lie beyond either end. With the centre at z 0
        // and half 4, the first pass gets on at -4.6 and off at 4.6, the second the other way
        // round.
        for (const float sign : {1.0f, -1.0f}) {
            constexpr float kBeyond = 0.6f, kOnIt = 0.9f;
            const Vector3 on = centre - axis * (sign * (half + kBeyond));
            const Vector3 off = centre + axis * (sign * (half + kBeyond));
            if (!Reaches(off, goal.where)) continue;
            // Being on the belt is tested before the way to its start; the other order could send
            // a character halfway across back to where it got on.
            if (DistanceToSegment(at, on, centre + axis * (sign * half)) < kOnIt) {
                lastHelper_ = "walkway";
                return Goal{off, goal.name + " (along the walkway)", true};
            }
            if (Reaches(at, on)) {
                lastHelper_ = "walkway";
                return Goal{on, "walkway to " + goal.name};
            }
        }
    }
    if (raised) {
        // A lift that goes up: the one nearest the goal, as another deck's lift may stay up once ridden.
        std::optional<Vector3> best;
        for (game::ElevatorItem* lift : Live<game::ElevatorItem>()) {
            const Vector3 p = lift->transform()->position();
            if (Reaches(at, p) && (!best || GroundDistance(p, goal.where) < GroundDistance(*best, goal.where)))
                best = p;
        }
        if (best) {
            lastHelper_ = "lift";
            return Goal{*best, "lift to " + goal.name};
        }
    }
    // Nothing above led there, so the goal is still returned and approached directly rather than
    // leaving the character idle.
    return Goal{goal.where, goal.name + " (straight)", true};
}

void LevelPlanner::Report(engine::Json& report) const {
    engine::Json levels = engine::Json::array();
    int finished = 0;
    int64_t frames = 0;
    int boxes = 0;
    for (const LevelRecord& r : records_) {
        engine::Json mechanics = engine::Json::array();
        for (const std::string& m : r.mechanics) mechanics.push_back(m);
        const bool done = r.finishFrame >= 0;
        // Started at frame 300 and finished at 2100 gives 1800; an unfinished level reports -1.
        const int64_t toFinish = done ? r.finishFrame - r.startFrame : -1;
        levels.push_back({{"name", r.name},
                          {"mode", r.mode},
                          {"mechanics", mechanics},
                          {"finished", done},
                          {"framesToFinish", toFinish},
                          {"boxesDelivered", r.boxesDelivered},
                          {"carsFilled", r.carsFilled},
                          {"hangar", r.hangar},
                          {"backInHangar", r.backFrame >= 0}});
        // The summary counts a level as finished only after the return to the hangar, which is
        // stricter than the level's own "finished" entry. Boxes are added up for unfinished levels
        // too.
        if (done && r.backFrame >= 0) {
            ++finished;
            frames += toFinish;
        }
        boxes += r.boxesDelivered;
    }
    report["levels"] = levels;
    report["levelsSummary"] = {
        {"finished", finished}, {"total", int(records_.size())}, {"framesToFinish", frames}, {"boxesDelivered", boxes}};
}

std::string LevelPlanner::Situation() const {
    // Tested before the record is read, as current_ equals the size once the last level is done.
    if (current_ >= records_.size()) return ", every level played";
    const LevelRecord& r = records_[current_];
    std::string text = ", level " + r.name + " (" + r.mode + "), delivered " + std::to_string(r.boxesDelivered);
    if (!lastHelper_.empty()) text += ", using the " + lastHelper_;
    return text;
}

std::unique_ptr<Player> MakeLevelsPlayer(Options options, std::vector<std::string> levels) {
    auto planner = std::make_unique<LevelPlanner>(std::move(levels));
    // The route has to be taken before the planner is moved. Moving the unique_ptr leaves the
    // planner itself in place, so the pointers held by the milestones stay good as long as the
    // Player keeps it.
    std::vector<Milestone> route = planner->Route();
    return std::make_unique<Player>(std::move(options), std::move(route), std::move(planner));
}

}  // namespace playthrough
