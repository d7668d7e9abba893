/*
 * Runs a scene from its root object: Awake hands the controller to the event hub, Initialize
 * builds the scene from the settings passed in, and FinishLevel turns the counted boxes into a
 * payment and a saved record. The steps of Initialize depend on their order, because the character
 * spawned first supplies the movement that pile and checkpoint parts receive, and the scenario and
 * the screen need the targets already watched. A target enters through Watch, which subscribes to
 * its reached event. CountReached then adds its boxes to the per-type list that FinishLevel saves.
 */
#include "framework/level_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/event_hubs.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"

namespace game {
namespace {

constexpr const char* kItemsControllerType = "ItemsControllerOnLevel";

// Active by the authored flags from `root` down to the object (the load may not have activated it yet).
bool ActiveBelow(const engine::GameObject* go, const engine::GameObject* root) {
    // Both the object and root are tested, but nothing above root. With B switched off between
    // root and C, C is refused at B, while a switched-off parent of root changes nothing.
    for (const engine::Transform* t = go->transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t->gameObject() == root) return true;
    }
    // Reached only when the object does not lie below root; the walk then ended at the top of the
    // hierarchy without meeting a switched-off object.
    return true;
}

// Components of kind T at or below `root`, in hierarchy order; inactive ones only when asked.
template <typename T>
std::vector<T*> PartsBelow(const engine::GameObject* root, bool includeInactive) {
    std::vector<T*> out;
    // Asks for inactive parts as well and filters them below by the authored flags, which are
    // already right while the scene is still being created.
    for (T* part : root->GetComponentsInChildren<T>(true)) {
        // T is usually an interface unrelated to Component, so this is a cross-cast to the same
        // object; a part that is no component is dropped.
        const auto* component = dynamic_cast<const engine::Component*>(part);
        if (!component) continue;
        if (includeInactive || (component->enabled() && ActiveBelow(component->gameObject(), root)))
            out.push_back(part);
    }
    return out;
}

}  // namespace

// One table shared by all controllers, built on first use so that a library can fill its entries
// before any controller exists.
LevelController::Subsystems& LevelController::subsystems() {
    static Subsystems s;
    return s;
}

void LevelController::Awake() {
    game::EventsService* events = ServiceHub::EventsService();
    if (!events) {
        // Started directly in a level scene before start-up has built the services.
        engine::Log::Info("LevelController: no services yet; '" + gameObject()->name() + "' is not initialised");
        return;
    }
    events->MarkLevelLoaded(this);
}

void LevelController::OnEnable() {
    game::EventsService* events = ServiceHub::EventsService();
    // The flag pairs each subscription with one removal, and it stays false when there were no
    // services to subscribe to.
    if (!events || subscribed_) return;
    events->OnNewTargetAppeared.Subscribe(this, &LevelController::Events_OnNewTargetAppeared);
    subscribed_ = true;
}

void LevelController::OnDisable() {
    // The scenario is handed over while it still exists and dropped afterwards. Enabling the
    // object again does not bring it back, since Initialize is the only place here that builds
    // one.
    if (scenarioController && subsystems().deinitializeScenario) subsystems().deinitializeScenario(*scenarioController);
    scenarioController.reset();
    if (!subscribed_) return;
    if (game::EventsService* events = ServiceHub::EventsService())
        events->OnNewTargetAppeared.Unsubscribe(this, &LevelController::Events_OnNewTargetAppeared);
    subscribed_ = false;
}

std::vector<LevelBoxesTargetPart*> LevelController::Targets() const {
    std::vector<LevelBoxesTargetPart*> live;
    // The component reference is what notices destruction; the raw part pointer beside it cannot,
    // so it must not be used without this test.
    for (const WatchedTarget& t : targets)
        if (t.component) live.push_back(t.part);
    return live;
}

void LevelController::Initialize(const game::LevelSettings& settings) {
    // Stored first, because the later steps and IsBonus read the settings from the member.
    settings_ = settings;
    SpawnCharacter();
    PlaceLevelItem();
    AddItemsController();
    WireSceneParts();
    collectedBoxesTypes.clear();
    InitializeSceneParts();
    WatchTargets();
    // The factory gets a controller whose character, parts and targets are ready, but
    // checkPointsHandler is looked up only after it returns.
    if (subsystems().fabricMethod) scenarioController = subsystems().fabricMethod(*this);
    checkPointsHandler = gameObject()->GetComponent<LevelCheckPointsPart>();
    // Movement() is null when no character was spawned, so the handler has to accept that.
    if (checkPointsHandler) checkPointsHandler->Initialize(Movement());
    // Must follow the checkpoint lookup, since the presence of a handler decides whether the
    // screen offers a reset.
    ShowIngameScreen();
    // Set before the hangar starts, so code run from there already sees IsInitialized() as true.
    initialized_ = true;
    StartHangar();
}

void LevelController::SpawnCharacter() {
    const Subsystems& s = subsystems();
    game::CharacterType type = characterType;
    // A type authored in the scene wins; None means the player's current choice.
    if (type == CharacterType::None && s.currentCharacterType) type = s.currentCharacterType();
    const std::string path = s.characterPath ? s.characterPath(type) : std::string();
    if (path.empty() || !engine::Resources::Exists(path) || !s.initCharacter) {
        static bool reported = false;
        if (!reported)
            engine::Log::Info("LevelController: no character template for " + engine::EnumName(type) +
                              "; the scene runs without a player character");
        reported = true;
        return;
    }
    engine::GameObject* spawned = engine::Instantiate(engine::Resources::Load(path), characterRoot.Get());
    if (!spawned) return;
    character_ = s.initCharacter(*this, spawned);
    // These references let PlayerCharacter() and Movement() return null once the object is
    // destroyed, although character_ keeps its raw pointers.
    playerRef_ = character_.playerComponent;
    movementRef_ = character_.movementComponent;
}

void LevelController::PlaceLevelItem() {
    const std::string& itemName = settings_.itemInfo.itemName;
    engine::Transform* root = characterItemRoot.Get();
    // Both an empty name and the word None mean that no item is worn.
    if (itemName.empty() || itemName == "None" || !root || !subsystems().itemPath) return;
    const std::string path = subsystems().itemPath(itemName);
    if (path.empty() || !engine::Resources::Exists(path)) return;
    // The copy keeps the template root's name.
    engine::GameObject* placed = engine::Instantiate(engine::Resources::Load(path), root->parent());
    if (!placed) return;
    const LevelItemPart* parts = placed->GetComponent<LevelItemPart>();
    // Turns the copy by the opposite of the collider's own rotation: a collider turned 90 degrees
    // about y gives the item -90, so the two cancel out for a collider directly under the item.
    if (const engine::Transform* collider = parts ? parts->SizeColliderTransform() : nullptr)
        placed->transform()->SetLocalRotation(glm::inverse(collider->localRotation()));
    placed->transform()->SetParent(root, true);
    // Has to come after the change of parent, as the position is relative to the new one. An
    // effect anchor at (0, 0.5, 0) gives the item (0, -0.5, 0).
    if (const engine::Transform* effect = parts ? parts->EffectRoot() : nullptr)
        placed->transform()->SetLocalPosition(-effect->localPosition());
}

void LevelController::AddItemsController() {
    // The type is known here only by name. Without a registration itemsController stays null and
    // the finished level's record lists no new items.
    if (!engine::ComponentRegistry::Find(kItemsControllerType)) return;
    itemsController = gameObject()->AddComponent(kItemsControllerType);
}

void LevelController::WireSceneParts() {
    engine::Camera* camera = gameCamera.Get();
    engine::Transform* cameraTransform = camera ? camera->transform() : nullptr;
    // Inactive parts are wired too, so one that is switched on later already has its camera or
    // movement. Without a camera the followers and counters receive null.
    for (LevelCameraFollowerPart* follower : PartsBelow<LevelCameraFollowerPart>(gameObject(), true))
        follower->InitWithTargetTransform(cameraTransform);
    for (LevelMoneyCounterPart* counter : PartsBelow<LevelMoneyCounterPart>(gameObject(), true))
        counter->InitWithCamera(camera);
    for (LevelPileRunPart* pile : PartsBelow<LevelPileRunPart>(gameObject(), true)) pile->Initialize(Movement());
}

void LevelController::InitializeSceneParts() {
    // Only active parts get this plain step, and they get it before the typed parts below, which
    // are initialised even when inactive.
    for (IInitializable* part : PartsBelow<IInitializable>(gameObject(), false)) part->Initialize();
    for (LevelFlightTargetPart* part : PartsBelow<LevelFlightTargetPart>(gameObject(), true))
        part->Initialize(settings_.levelType);
    for (LevelBoxesHolderPart* part : PartsBelow<LevelBoxesHolderPart>(gameObject(), true))
        part->Initialize(settings_.levelType);
    for (LevelPropsThemePart* part : PartsBelow<LevelPropsThemePart>(gameObject(), true))
        part->Initialize(settings_.themeType);
}

void LevelController::WatchTargets() {
    targets.clear();
    for (LevelBoxesTargetPart* target : PartsBelow<LevelBoxesTargetPart>(gameObject(), false)) Watch(target);
}

void LevelController::Watch(LevelBoxesTargetPart* target) {
    // The interface pointer cannot tell whether its object still lives, so the component is found
    // for the reference; a null target gives null here and is refused.
    auto* component = dynamic_cast<engine::Component*>(target);
    if (!target || !component) return;
    // A target found at initialisation that is announced again later is counted once.
    for (const WatchedTarget& t : targets)
        if (t.component.Get() == component) return;
    targets.push_back({component, target});
    target->TargetReachedEvent().Subscribe(this, &LevelController::Target_OnTargetReached);
}

void LevelController::ShowIngameScreen() {
    if (!subsystems().showIngameScreen) return;
    std::vector<BoxesTarget*> levelTargets;
    for (LevelBoxesTargetPart* target : Targets()) levelTargets.push_back(target->Target());
    // The stored number counts from 0 and the screen from 1, so a stored 4 is shown as 5.
    const int levelNumber = engine::PlayerPrefs::GetInt("CurrentLevel", 0) + 1;
    subsystems().showIngameScreen(levelNumber, levelTargets, settings_.modeType, checkPointsHandler != nullptr);
}

void LevelController::StartHangar() {
    if (LevelHangarPart* hangar = gameObject()->GetComponentInChildren<LevelHangarPart>(true)) hangar->Initialize();
}

void LevelController::Events_OnNewTargetAppeared(BoxesTarget* target) {
    LevelBoxesTargetPart* part = subsystems().targetPart ? subsystems().targetPart(target) : nullptr;
    if (!part) return;
    Watch(part);
    // Without a colour table the pointer is still requested, with a clear colour.
    const engine::Color color =
        subsystems().colorForBoxType ? subsystems().colorForBoxType(part->TypeLimiter()) : engine::Color::Clear();
    if (game::EventsService* events = ServiceHub::EventsService())
        events->MarkUITargetAppear(part->UiFollowRoot(), color, UiPointerType::Arrow);
}

void LevelController::Target_OnTargetReached(BoxesTarget* target) {
    // The event names the target, but counting needs its scene part, so the live list is searched
    // by identity. A target that is not watched or no longer exists counts nothing.
    for (LevelBoxesTargetPart* part : Targets())
        if (part->Target() == target) return CountReached(part);
}

void LevelController::CountReached(LevelBoxesTargetPart* target) {
    // Written before the search, because the comparison below reads the member.
    lastBoxType = target->TypeLimiter();
    auto counted = std::find_if(collectedBoxesTypes.begin(), collectedBoxesTypes.end(),
                                [this](const std::pair<BoxType, int>& entry) { return entry.first == lastBoxType; });
    // A new type goes to the end, which keeps first-delivery order. Type A with 3, B with 2, then
    // A with 4 boxes gives A 7, B 2.
    if (counted == collectedBoxesTypes.end()) counted = collectedBoxesTypes.insert(counted, {lastBoxType, 0});
    counted->second += target->CurrentBoxesCount();
    if (game::EventsService* events = ServiceHub::EventsService()) {
        // Signalled after the totals are updated, so listeners read a count that includes this
        // target.
        events->SignalTargetReached(target->Target());
        events->MarkUITargetHide(target->UiFollowRoot());
    }
}

void LevelController::DebugFunction_FinishCurrentLevel() {
    // Counts the first live target even if others were reached earlier, whereas FinishLevel does
    // so only while lastBoxType is None.
    if (const std::vector<LevelBoxesTargetPart*> live = Targets(); !live.empty()) CountReached(live.front());
    FinishLevel();
}

void LevelController::FinishLevel() {
    if (lastBoxType == BoxType::None) {
        // A scene without targets pays and completes without counting one.
        if (const std::vector<LevelBoxesTargetPart*> live = Targets(); !live.empty()) CountReached(live.front());
    }
    std::pair<int, Currency> rwReward{0, Currency::money};
    if (subsystems().currentRwReward) rwReward = subsystems().currentRwReward();
    else engine::Log::Error("LevelController: no video reward table; the level pays 0");
    // A remote factor far out of range must not wrap the reward around (and wipe the balance).
    const double scaled = std::nearbyint(double(rwReward.first) * VantroGameConfig::Delivered().jobRewardFactor);
    const int reward =
        int(std::clamp(scaled, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    const Currency currency = rwReward.second;

    game::EventsService* events = ServiceHub::EventsService();
    if (events) events->AnalyticsEvents().TrackMoneyChange(reward, currency, "level_extra");
    if (game::MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(reward, currency);

    auto record = std::make_shared<LevelData>();
    record->money = reward;
    // Captures nothing, so it can run after this controller is gone; the hangar is looked up when
    // the action is called.
    record->completeAction = [] {
        if (const auto& load = ServiceHub::factories().loadLastVisitedHangar) load(ServiceHub::Hangar());
    };
    record->lastCarType = lastBoxType;
    record->boxesCountByType = collectedBoxesTypes;
    record->IsBonusLevel = IsBonus();
    if (const auto* recorder = dynamic_cast<const LevelItemsRecorderPart*>(itemsController.Get()))
        record->newItems = recorder->NewItems();
    if (DataHub* hub = DataHub::instance.Get(); hub && hub->data) hub->data->SaveData(record);

    // Comes last: LevelService answers completion by starting the load of the next scene, so the
    // payment and the record must be finished by now.
    if (events) events->CompleteLevel(reward);
}

}  // namespace game
