/*
 * Shows pointers at the edge of a rectangle for targets that are off screen. Targets come from
 * Initialize and from the appeared and hidden events, and each gets one pointer instance.
 * LateUpdate then drops dead targets, ranks the rest by distance to the player, hides pointers
 * that are on screen or over their type's capacity, and places the others. pointersByTarget is the
 * main list; pointersByType and sortedTargets hold the same entries grouped by type, so Register
 * and Unregister must change all three together.
 */
#include "character/target_pointing_controller.h"

#include <algorithm>
#include <cmath>

#include "character/boxes_target.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "framework/utilities.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace game {

namespace {

// Share of the pointer's width by which it is pulled in from the edge: a width of 100 moves it 70
// units.
constexpr float kPointerInset = 0.7f;

LevelController* ActiveLevel() {
    const LevelService* levels = ServiceHub::LevelService();
    return levels ? levels->ActiveLevelController() : nullptr;
}

// Viewport coordinates run from 0 to 1 across the screen, and the borders count as on screen.
bool IsOnScreen(const engine::Vector3& viewport) {
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

// Height is ignored, and the square root is left out because only the order matters: an offset of
// (3, 9, 4) gives 25.
float GroundDistanceSquared(engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = a - b;
    d.y = 0;
    return engine::Math::SqrMagnitude(d);
}

// Removes at most one match and keeps the order of the rest; a missing item changes nothing.
template <typename T>
void EraseFirst(std::vector<engine::Ref<T>>& list, const engine::Ref<T>& item) {
    if (const auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

}  // namespace

void TargetPointingController::Awake() { rect = engine::RectTransform::Of(gameObject()); }

void TargetPointingController::OnEnable() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnUITargetAppeared.Subscribe(this, &TargetPointingController::OnUITargetAppeared);
        events->OnUITargetHidden.Subscribe(this, &TargetPointingController::OnUITargetHidden);
    }
}

// Mirrors OnEnable, so a disabled controller hears no target events and does not subscribe twice
// when enabled again.
void TargetPointingController::OnDisable() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnUITargetAppeared.Unsubscribe(this, &TargetPointingController::OnUITargetAppeared);
        events->OnUITargetHidden.Unsubscribe(this, &TargetPointingController::OnUITargetHidden);
    }
}

// Can be called again for a new set of targets: the old pointers are destroyed and the lists
// rebuilt. A null argument returns early and leaves the present state as it is.
void TargetPointingController::Initialize(const LevelTargets* levelTargets, UiPointerType type) {
    if (!levelTargets) return;
    if (const LevelController* level = ActiveLevel()) {
        gameCamera = level->GameCamera();
        player = level->PlayerCharacter();
    }
    const UiManager* ui = UiManager::Instance();
    engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    // Without a UI manager canvas, the root of the canvas above this object serves instead.
    if (!canvas)
        if (engine::Canvas* own = gameObject()->GetComponentInParent<engine::Canvas>()) canvas = own->rootCanvas();
    canvasRect = canvas ? canvas->rectTransform() : nullptr;

    // Pointers of an earlier set-up would stand on the screen unmanaged.
    for (const TargetPointer& entry : pointersByTarget)
        if (UiTargetPointer* pointer = entry.pointer.Get()) engine::Destroy(pointer->gameObject());
    pointersByTarget.clear();
    pointersByType.clear();
    sortedTargets.clear();
    initialized_ = true;

    for (const auto& [target, color] : *levelTargets)
        if (target) Register(target->UiFollowRoot(), color, type);
}

void TargetPointingController::OnUITargetAppeared(engine::Transform* target, const engine::Color& color,
                                                  UiPointerType type) {
    // Events that arrive before Initialize are dropped, since Initialize clears the lists anyway.
    if (initialized_) Register(target, color, type);
}

void TargetPointingController::OnUITargetHidden(engine::Transform* target) {
    if (!initialized_ || !target) return;
    // Returning right after the removal matters, because Unregister shifts the indices this loop
    // walks. Register admits a target only once, so one match is enough.
    for (size_t i = 0; i < pointersByTarget.size(); ++i)
        if (pointersByTarget[i].target == target) return Unregister(i);
}

UiTargetPointer* TargetPointingController::PointerOf(const engine::Transform* target) const {
    if (!target) return nullptr;
    for (const TargetPointer& entry : pointersByTarget)
        if (entry.target == target) return entry.pointer.Get();
    return nullptr;
}

const engine::Template* TargetPointingController::TemplateOf(UiPointerType type) const {
    for (const PointerPrefabByType& entry : pointersPrefabs)
        if (entry.type == type) return &entry.pointerPrefab;
    return nullptr;
}

// Adds a target to all three lists, or to none. A null target, one already listed, or a type
// without a template is passed over quietly. The lists are filled only after the new object proves
// to have a UiTargetPointer, so a failed instance leaves no entry behind.
void TargetPointingController::Register(engine::Transform* target, const engine::Color& color, UiPointerType type) {
    if (!target) return;
    if (std::any_of(pointersByTarget.begin(), pointersByTarget.end(),
                    [target](const TargetPointer& entry) { return entry.target == target; }))
        return;
    const engine::Template* pointerTemplate = TemplateOf(type);
    if (!pointerTemplate) return;
    engine::GameObject* made = engine::Instantiate(*pointerTemplate, transform());
    if (!made) return;
    UiTargetPointer* pointer = made->GetComponent<UiTargetPointer>();
    if (!pointer) {
        engine::Log::Error("TargetPointingController: the pointer template " + pointerTemplate->path() +
                           " has no UiTargetPointer");
        engine::Destroy(made);
        return;
    }
    pointer->Initialize(color, type);
    pointersByTarget.push_back({target, pointer, type});
    pointersByType[type].emplace_back(pointer);
    sortedTargets[type].emplace_back(target);
}

void TargetPointingController::Unregister(size_t index) {
    // A copy, so the entry stays valid whatever happens to the list.
    const TargetPointer entry = pointersByTarget[index];
    if (UiTargetPointer* pointer = entry.pointer.Get()) engine::Destroy(pointer->gameObject());
    EraseFirst(pointersByType[entry.type], entry.pointer);
    EraseFirst(sortedTargets[entry.type], entry.target);
    pointersByTarget.erase(pointersByTarget.begin() + std::ptrdiff_t(index));
}

void TargetPointingController::DropDestroyedTargets() {
    // Walks backwards because Unregister erases at i, which moves only entries already visited.
    // The test before the decrement also keeps an empty list from wrapping the unsigned index.
    for (size_t i = pointersByTarget.size(); i-- > 0;)
        if (!pointersByTarget[i].target) Unregister(i);
}

engine::Vector3 TargetPointingController::ViewportPoint(const engine::Vector3& world) const {
    const engine::Camera* camera = gameCamera.Get();
    return camera ? camera->WorldToViewportPoint(world) : engine::Vector3{0, 0, 0};
}

// Converts to canvas units with the origin in the centre. On a 1000 by 600 canvas, viewport point
// (0.75, 0.5) becomes (250, 0). Without a canvas the size is zero and every point falls on the
// origin.
engine::Vector2 TargetPointingController::CanvasPoint(const engine::Vector3& world) const {
    const engine::Vector3 v = ViewportPoint(world);
    const engine::RectTransform* canvas = canvasRect.Get();
    const engine::Vector2 size = canvas ? canvas->rect().size() : engine::Vector2{0, 0};
    return {v.x * size.x - size.x / 2, v.y * size.y - size.y / 2};
}

// Reorders each type's targets with off-screen ones first, nearest to the player leading, and
// on-screen ones last. IsPastCapacity reads a target's place in this order as its rank, so
// on-screen targets never use up capacity that an off-screen one needs.
void TargetPointingController::SortTargets(const engine::Vector3& playerPosition) {
    struct Key {
        bool onScreen;
        float distance;
    };
    for (auto& [type, targets] : sortedTargets) {
        std::vector<std::pair<Key, engine::Ref<engine::Transform>>> keyed;
        keyed.reserve(targets.size());
        for (const engine::Ref<engine::Transform>& ref : targets) {
            const engine::Transform* target = ref.Get();
            if (!target) continue;
            const engine::Vector3 position = target->position();
            const bool onScreen = IsOnScreen(ViewportPoint(position));
            // Keys are computed once per target, before sorting, so the comparison needs no camera
            // calls.
            keyed.push_back({{onScreen, onScreen ? 0.0f : GroundDistanceSquared(position, playerPosition)}, ref});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            // When just one of the two is on screen, the off-screen one goes first. Two on-screen
            // targets compare as equal, and the stable sort keeps their earlier order.
            if (a.first.onScreen != b.first.onScreen) return b.first.onScreen;
            return !a.first.onScreen && a.first.distance < b.first.distance;
        });
        targets.clear();
        for (const auto& entry : keyed) targets.push_back(entry.second);
    }
}

// Relies on SortTargets having run this frame. Ranks start at 0, so a capacity of 2 lets ranks 0
// and 1 through and stops rank 2. A type with no capacity entry has no limit.
bool TargetPointingController::IsPastCapacity(const TargetPointer& entry) const {
    const auto capacity = capacityByType.find(entry.type);
    if (capacity == capacityByType.end()) return false;
    const auto sorted = sortedTargets.find(entry.type);
    if (sorted == sortedTargets.end()) return false;
    const auto& targets = sorted->second;
    const auto at = std::find(targets.begin(), targets.end(), entry.target);
    return at - targets.begin() >= capacity->second;
}

// Follows the line from the player's canvas point to the target's and puts the pointer where it
// crosses this object's rectangle, turned towards the target and pulled inwards.
void TargetPointingController::Place(UiTargetPointer& pointer, const engine::Vector2& from,
                                     const engine::Vector2& to) const {
    const engine::RectTransform* own = rect.Get();
    if (!own) return;
    const engine::Vector2 center = own->anchoredPosition();
    const engine::Vector2 half = own->rect().size() * 0.5f;
    const Bounds bounds{{center.x, center.y, 0}, {half.x, half.y, 0}};
    std::vector<engine::Vector2> crossings = VectorMathHelper::GetVectorIntersectionWithBounds(from, to, bounds);
    // No crossing (the player's point outside this rectangle): this pointer keeps its last place.
    if (crossings.empty()) return;
    // The line may cross the rectangle more than once; the crossing closest to the player is used.
    const auto nearest = std::min_element(crossings.begin(), crossings.end(), [&from](const auto& a, const auto& b) {
        return glm::length(a - from) < glm::length(b - from);
    });
    const engine::Vector2 edge = *nearest;
    const engine::Vector2 outward = edge - from;
    // Degrees measured from the positive x axis: an outward vector of (0, 5) gives 90, and (-5, 0)
    // gives 180.
    const float rotation = std::atan2(outward.y, outward.x) * engine::Math::Rad2Deg;
    const engine::Vector2 back = from - edge;
    const float backLength = glm::length(back);
    // When the player's point lies on the edge there is no direction to pull in, and the check
    // avoids dividing by zero.
    const engine::Vector2 inward = backLength > engine::Math::Epsilon ? back / backLength : engine::Vector2{0, 0};
    const engine::Vector2 position = edge + inward * (pointer.Size().x * kPointerInset);
    pointer.UpdateTransform({position.x, position.y, 0}, rotation);
}

// Runs in late update and in a fixed order: dead targets go first so that they take no rank, and
// sorting precedes the capacity test that depends on it.
void TargetPointingController::LateUpdate() {
    if (!initialized_) return;
    DropDestroyedTargets();
    // Either reference can be empty, for example when Initialize found no active level, so both
    // are looked up again until they resolve.
    if (!player || !gameCamera) {
        if (const LevelController* level = ActiveLevel()) {
            if (!player) player = level->PlayerCharacter();
            if (!gameCamera) gameCamera = level->GameCamera();
        }
    }
    const PlayerCharacter* character = player.Get();
    const CharacterRoots* roots = character ? character->Roots() : nullptr;
    // Without a player position or camera nothing can be placed, and the pointers stay as they
    // were.
    if (!roots || !gameCamera) return;

    const engine::Vector3 playerPosition = roots->transform()->position();
    const engine::Vector2 from = CanvasPoint(playerPosition);
    SortTargets(playerPosition);

    for (const TargetPointer& entry : pointersByTarget) {
        UiTargetPointer* pointer = entry.pointer.Get();
        const engine::Transform* target = entry.target.Get();
        if (!pointer || !target) continue;
        const engine::Vector3 position = target->position();
        // A visible target needs no pointer. Hidden pointers are only deactivated, so they can
        // return in a later frame without being instantiated again.
        if (IsOnScreen(ViewportPoint(position)) || IsPastCapacity(entry)) {
            pointer->gameObject()->SetActive(false);
            continue;
        }
        pointer->gameObject()->SetActive(true);
        Place(*pointer, from, CanvasPoint(position));
    }
}

}  // namespace game
