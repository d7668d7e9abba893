/*
 * Runs the result scene: a truck drives in with the level's boxes and throws them off, and the
 * result screen follows. Awake fetches the level record first, because the truck, the scenery and
 * the screens all read it, and then starts a timer. Either the timer or an earlier pointer press
 * leads to ShowResult, which acts once. The truck runs on its own sequence, and the timer does not
 * wait for it. The progress panel is separate: it fills a character's picture from one percentage
 * to another and reports when it is done.
 */
#include "levels/result_scene_handler.h"

#include <cmath>
#include <numeric>
#include <random>
#include <string>

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/haptics.h"
#include "framework/input_manager.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/sdk/vantro.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// The interface manager's pointer input; gone with the manager.
InputManager* PointerInput() {
    UiManager* ui = UiManager::Instance();
    return ui ? ui->InputManager() : nullptr;
}

BoxesData* Boxes() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->BoxesData<BoxesData>() : nullptr;
}

// Does not return null: without a stored record the caller gets a fresh empty one.
std::shared_ptr<LevelController::LevelData> StoredLevelData() {
    DataHub* hub = DataHub::instance.Get();
    GamePersistentData* data = hub ? hub->GamePersistentData() : nullptr;
    std::shared_ptr<LevelController::LevelData> record = data ? data->GetData<LevelController::LevelData>() : nullptr;
    if (record) return record;
    // Loaded without a finished level: an empty record whose continue still leads back to the hangar.
    // A result scene opened on its own (not after a level).
    engine::Log::Info("ResultSceneHandler: no finished level record; the result shows an empty level");
    record = std::make_shared<LevelController::LevelData>();
    record->completeAction = [] {
        if (const auto& load = ServiceHub::factories().loadLastVisitedHangar) load(ServiceHub::Hangar());
    };
    return record;
}

std::mt19937& Random() {
    // Seeded once, at the first draw, and shared by later calls.
    static std::mt19937 random{engine::Random::NextSeed()};
    return random;
}

}  // namespace

ResultSceneHandler::ScreenHooks& ResultSceneHandler::Hooks() {
    // One set of hooks serves all handlers. They have to be filled before ShowResult runs; an
    // empty hook there leads to a logged error.
    static ScreenHooks hooks;
    return hooks;
}

void ResultSceneHandler::Describe(engine::Fields<ResultSceneHandler>& f) {
    f("carSpawnPoint", &ResultSceneHandler::carSpawnPoint)("movementPoint", &ResultSceneHandler::movementPoint)(
        "handler", &ResultSceneHandler::handler);
}

void ResultSceneHandler::Awake() {
    if (UiManager* ui = UiManager::Instance()) ui->HideCurrentScreen();
    gameLevelData = StoredLevelData();
    SpawnCar();
    if (ResultLevelEnv* env = gameObject()->GetComponentInChildren<ResultLevelEnv>(true))
        env->Init(gameLevelData->IsBonusLevel);
    const DataHub* hub = DataHub::instance.Get();
    // Without level data the delay is 0.
    const float delay = hub && hub->levels ? hub->levels->ResultSceneCompleteDelay() : 0.0f;
    waitTween = engine::Tween::DelayedCall(
        delay, [this] { ShowResult(); }, true);
    // The callback holds a plain this, so the timer is tied to the game object and must not
    // outlive it.
    waitTween.SetLink(gameObject());
    if (PlayerCharacter* player = gameObject()->GetComponentInChildren<PlayerCharacter>(true)) player->Init();
    engine::Resources::UnloadUnusedAssets();
}

void ResultSceneHandler::SpawnCar() {
    // A level that reached no car (an empty record) has no truck to show.
    if (gameLevelData->lastCarType == BoxType::None) return;
    const ResultTemplatesStorage* storage = handler.Get();
    const engine::Template templ = storage ? storage->GetCar(gameLevelData->lastCarType) : engine::Template();
    if (!templ) {
        engine::Log::Error("ResultSceneHandler: no truck template for " + engine::EnumName(gameLevelData->lastCarType) +
                           "; the result runs without a truck");
        return;
    }
    engine::GameObject* spawned = engine::Instantiate(templ, carSpawnPoint.Get());
    Car* truck = spawned ? spawned->GetComponent<Car>() : nullptr;
    if (!truck) {
        engine::Log::Error("ResultSceneHandler: the truck template of " + engine::EnumName(gameLevelData->lastCarType) +
                           " has no Car");
        return;
    }
    car = truck;
    // The truck takes a list of pairs, so the counts are copied and the record stays unchanged.
    const std::vector<std::pair<BoxType, int>> counts(gameLevelData->boxesCountByType.begin(),
                                                      gameLevelData->boxesCountByType.end());
    truck->Initialize(counts, movementPoint.Get());
}

void ResultSceneHandler::OnEnable() {
    InputManager* input = PointerInput();
    // The flag prevents a second subscription. Without an input manager it stays false, so the
    // next enable tries again.
    if (!input || subscribed_) return;
    input->OnPointerDownEvent.Subscribe(this, &ResultSceneHandler::InputManager_OnPointerDown);
    subscribed_ = true;
}

void ResultSceneHandler::OnDisable() {
    if (!subscribed_) return;
    // Cleared even if the manager is already gone, so that a later enable can subscribe again.
    subscribed_ = false;
    if (InputManager* input = PointerInput())
        input->OnPointerDownEvent.Unsubscribe(this, &ResultSceneHandler::InputManager_OnPointerDown);
}

void ResultSceneHandler::InputManager_OnPointerDown(const engine::Vector2&) {
    // A press counts only while the timer is still running; after that the result is already on
    // its way.
    if (!waitTween.IsActive()) return;
    waitTween.Pause();
    waitTween.Kill(false);
    ShowResult();
}

void ResultSceneHandler::ShowResult() {
    // The timer and a pointer press both lead here; the flag keeps the level from being reported
    // and the screen from being opened twice.
    if (shown_) return;
    shown_ = true;
    std::shared_ptr<LevelController::LevelData> data = gameLevelData ? gameLevelData : StoredLevelData();
    const LevelService* levels = ServiceHub::LevelService();
    engine::Vantro::trackLevelExtraCompleted(levels ? levels->CurrentLevelName() : std::string(), data->money);

    UiManager* ui = UiManager::Instance();
    // May run much later, when the unlock screen is finished. It therefore shares ownership of the
    // record, does not touch this handler and looks up the interface manager again.
    auto showResultScreen = [data] {
        UiManager* manager = UiManager::Instance();
        engine::GameObject* screen = manager ? manager->ShowScreen(ScreenType::Result, true) : nullptr;
        if (const auto& init = Hooks().initializeResultScreen; init && screen) init(screen, data, data->completeAction);
        else engine::Log::Error("ResultSceneHandler: the result screen could not be initialised");
    };
    // Without new items the unlock screen is skipped.
    if (data->newItems.empty()) return showResultScreen();
    engine::GameObject* screen = ui ? ui->ShowScreen(ScreenType::ItemUnlock, true) : nullptr;
    const auto& init = Hooks().initializeItemUnlockScreen;
    if (!init || !screen) {
        engine::Log::Error("ResultSceneHandler: the item unlock screen could not be initialised; showing the result");
        return showResultScreen();
    }
    // The unlock screen receives the result screen as its continuation and has to call it for the
    // flow to go on.
    init(screen, data, showResultScreen);
}

// The first entry of the type wins; an empty template means there is no truck for it.
engine::Template ResultTemplatesStorage::GetCar(BoxType type) const {
    for (const ResultSceneHandler::CarByType& entry : finalCars)
        if (entry.type == type) return entry.car;
    return {};
}

void ResultLevelEnv::Init(bool isBonus) {
    // Only switches the matching effect on; the other one is left as the scene has it.
    if (engine::GameObject* effect = (isBonus ? bonusEffect : defaultEffect).Get()) effect->SetActive(true);
}

// ---- truck ----

std::vector<std::pair<BoxType, int>> Car::FitCounts(const std::vector<std::pair<BoxType, int>>& counts, int capacity,
                                                    bool& scaled) {
    // Negative counts add nothing to the total, and the wide sum keeps large counts from
    // overflowing.
    const long long total = std::accumulate(counts.begin(), counts.end(), 0LL, [](long long sum, const auto& entry) {
        return sum + std::max(0, entry.second);
    });
    scaled = total > capacity;
    // Also keeps the division below from seeing a zero total: a total above a capacity of 0 or
    // more is at least 1.
    if (!scaled) return counts;
    const float factor = float(capacity) / float(total);
    std::vector<std::pair<BoxType, int>> fitted;
    // Rounding down keeps the load within capacity but can leave places free. Example: counts 7
    // and 4 with capacity 6 give a factor of about 0.545, so 3 and 2 boxes are loaded.
    for (const auto& [type, count] : counts) fitted.emplace_back(type, int(std::floor(factor * float(count))));
    return fitted;
}

void Car::Initialize(const std::vector<std::pair<BoxType, int>>& counts, engine::Transform* target) {
    targetPoint = target;
    BoxesData* data = Boxes();
    if (!counts.empty() && data) {
        // One box of the first type is created just to measure it. Its size sets the grid for the
        // whole load, whatever the other types are.
        engine::GameObject* example = engine::Instantiate(data->GetBoxByType(counts.front().first), transform());
        if (const Box* box = example ? example->GetComponent<Box>() : nullptr) CalculateSpawnPoints(*box);
        if (example) {
            // Hidden at once, so the sample is not seen should its destruction take effect later.
            example->SetActive(false);
            engine::Destroy(example);
        }
    }
    bool scaled = false;
    // Needs the spawn points from above. Example: 12 points with columns of 3 hold 36 boxes;
    // without points the capacity is 0 and nothing is loaded.
    const int capacity = int(spawnPoints.size()) * std::max(0, maxColumnHeight);
    const std::vector<std::pair<BoxType, int>> load = FitCounts(counts, capacity, scaled);
    if (scaled) boxesCountByType = load;
    for (const auto& [type, count] : load) {
        const engine::Template templ = data ? data->GetPhysicalBoxByType(type) : engine::Template();
        for (int i = 0; i < count && templ; ++i) {
            engine::GameObject* go = engine::Instantiate(templ, boxesRoot.Get());
            Box* box = go ? go->GetComponent<Box>() : nullptr;
            if (!box) {
                if (go) engine::Destroy(go);
                continue;
            }
            box->SetBoxType(type);
            SetBoxPosition(box);
        }
    }
    // Runs even with an empty load, so the truck still drives in.
    Move();
}

void Car::CalculateSpawnPoints(const Box& boxExample) {
    spawnPoints.clear();
    const engine::BoxCollider* zone = placementZone.Get();
    const engine::Vector3 size = boxExample.BoxSize();
    // A size of zero would divide by zero below; without points the truck stays empty.
    if (!zone || size.x <= 0 || size.z <= 0) return;
    const float zx = zone->size.x, zz = zone->size.z;
    // Example: a zone 3.5 wide and boxes 1 wide give 3 columns with gaps of 0.25. The centres are
    // at 0.5, 1.75 and 3, so the last box ends exactly at 3.5.
    const int columns = int(std::floor(zx / size.x));
    const int rows = int(std::floor(zz / size.z));
    // A floor that fits one box along an axis has no gap along it.
    const float gx = columns > 1 ? (zx - float(columns) * size.x) / float(columns - 1) : 0.0f;
    const float gz = rows > 1 ? (zz - float(rows) * size.z) / float(rows - 1) : 0.0f;
    // The grid starts at a corner of the zone, with columns going along +x and rows along -z, so
    // the parent's origin has to lie at that corner.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            spawnPoints.emplace_back(size.x / 2 + float(j) * (size.x + gx), 0,
                                     -(size.z / 2 + float(i) * (size.z + gz)));
}

void Car::SetBoxPosition(Box* box) {
    // Kinematic bodies ignore gravity and forces, so the stack stays in place during the drive
    // until ReleaseBoxes.
    if (engine::Rigidbody* body = box->gameObject()->GetComponentInChildren<engine::Rigidbody>(true))
        body->isKinematic = true;
    if (spawnPoints.empty()) {
        engine::Destroy(box->gameObject());
        return;
    }
    if (!boxesCountOnPositions.contains(currentSpawnPointNumber)) boxesCountOnPositions[currentSpawnPointNumber] = 0;
    // A column is filled to maxColumnHeight before the next one starts. With a height of 3, boxes
    // 0 to 2 stand on point 0 and box 3 opens point 1.
    if (boxesCountOnPositions[currentSpawnPointNumber] >= maxColumnHeight) {
        // The last column is full: the box has no place and is destroyed.
        if (currentSpawnPointNumber >= int(spawnPoints.size()) - 1) {
            engine::Destroy(box->gameObject());
            return;
        }
        boxesCountOnPositions[++currentSpawnPointNumber] = 0;
    }
    int& stacked = boxesCountOnPositions[currentSpawnPointNumber];
    // The position is local to the box's parent, so the stack travels with the truck. The first
    // box sits at height 0, the third at two box heights.
    box->transform()->SetLocalPosition(spawnPoints[size_t(currentSpawnPointNumber)] +
                                       engine::Vector3(0, 1, 0) * box->BoxSize().y * float(stacked));
    ++stacked;
    boxes.emplace_back(box);
}

void Car::Move() {
    engine::Transform* t = transform();
    const engine::Transform* target = targetPoint.Get();
    engine::Sequence sequence = engine::Tween::NewSequence();
    if (target) {
        engine::Tween drive = engine::Tween::To(
            t, [t] { return t->position(); }, [t](engine::Vector3 p) { t->SetPosition(p); }, target->position(),
            movementTime);
        if (!movementCurve.empty()) drive.SetEase(movementCurve);
        sequence.Append(drive);
    } else {
        // Without a target the truck stands still, but the sequence keeps its length and the boxes
        // are still released on time.
        sequence.AppendInterval(movementTime);
    }
    // The boxes fly before the truck stops: with a movementTime of 2 s they are released after 1.4
    // s.
    sequence.InsertCallback(0.7f * movementTime, [this] { ReleaseBoxes(); });
    // The callbacks use this and the transform directly, so the sequence is bound to the object's
    // lifetime.
    sequence.SetLink(gameObject());
}

void Car::ReleaseBoxes() {
    const BoxesData* data = Boxes();
    const engine::Vector2 bounds = data ? data->ForceBounds() : engine::Vector2(0, 0);
    const engine::Transform* forceRoot = forceCalculationRoot.Get();
    // The boxes are pushed away from this point; without a force root it is the truck's own
    // position.
    const engine::Vector3 from = forceRoot ? forceRoot->position() : transform()->position();
    // The distribution needs its lower bound first, so the two bounds may be given in either
    // order. Without box data both are 0 and the boxes simply drop.
    std::uniform_real_distribution<float> draw(std::min(bounds.x, bounds.y), std::max(bounds.x, bounds.y));
    for (const engine::Ref<Box>& ref : boxes) {
        Box* box = ref.Get();
        engine::Rigidbody* body = box ? box->gameObject()->GetComponentInChildren<engine::Rigidbody>(true) : nullptr;
        if (!body) continue;
        // Has to come before the impulse, which would not move a kinematic body.
        body->isKinematic = false;
        body->WakeUp();
        const engine::Vector3 direction = engine::Math::Normalized(box->transform()->position() - from);
        // Multiplying by the mass cancels it out: a draw of 3 changes the speed by 3 for light and
        // heavy boxes alike. Each box gets its own draw.
        body->AddForce(direction * body->mass * draw(Random()), engine::ForceMode::Impulse);
    }
    // One vibration for the whole release, not one per box.
    if (const TapticData* taptic = DataHub::instance ? DataHub::instance->TapticData() : nullptr)
        Taptic::Use(taptic->TypeTapticBoxResultScreen(), taptic->DelayReuseTapticBoxResultScreen());
}

// ---- progress panel ----

void ResultProgressHandler::Awake() {
    if (engine::ParticleSystem* vfx = unlockVfx.Get()) vfx->Stop();
}

// Again once every object of the panel is up: an effect that plays when enabled started after Awake.
void ResultProgressHandler::Start() {
    // A fill that has already finished may have started the effect on purpose, so it is left alone
    // then.
    if (engine::ParticleSystem* vfx = unlockVfx.Get(); vfx && !filled_) vfx->Stop();
}

void ResultProgressHandler::Hide() {
    if (engine::GameObject* images = imagesRoot.Get()) images->SetActive(false);
    if (engine::Transform* model = modelRoot.Get()) model->gameObject()->SetActive(false);
}

// Expects whole percentages, since the text cuts off any fraction. The text is updated even if the
// mask is missing.
void ResultProgressHandler::SetShown(float percent) {
    if (engine::Text* text = percentText.Get()) text->SetText(std::to_string(int(percent)) + "%");
    engine::RectMask2D* rectMask = mask.Get();
    const engine::RectTransform* rect = maskRect.Get();
    if (!rectMask || !rect) return;
    engine::Vector4 padding = rectMask->padding();
    // Example: at 25 percent of a rect 200 high the padding is 50; at 100 percent it equals the
    // full height.
    padding.y = rect->rect().height * percent / 100.0f;
    rectMask->SetPadding(padding);
}

void ResultProgressHandler::Initialize(const CharactersData::CharacterProgressData& data,
                                       const engine::Vector2& startEndPercent, std::function<void()> onComplete) {
    CharacterVisualInfo* visual = data.LoadVisualInfo();
    // Without visual info nothing is shown or animated, and onComplete is not called.
    if (!visual) return;
    if (engine::Image* front = frontImage.Get()) front->SetSprite(visual->ProgressImage());
    if (engine::Image* back = backImage.Get()) back->SetSprite(visual->ProgressImageFaded());
    // Sets the starting state at once, so the panel does not show an old value before the first
    // tween step.
    SetShown(startEndPercent.x);
    const float end = startEndPercent.y;
    // Rounding here makes 49.6 appear as 50%; the plain cut in SetShown would give 49%.
    engine::Tween::Float(startEndPercent.x, end, fillTime, [this](float value) { SetShown(std::nearbyint(value)); })
        .SetLink(gameObject())
        .OnComplete([this, end, onComplete = std::move(onComplete)] {
            // Set before the effect plays, so that a later Start does not stop it.
            filled_ = true;
            // Only a full bar unlocks: the effect plays and the percentage disappears. A fill that
            // ends at 60 keeps its text.
            if (end >= 100) {
                if (engine::ParticleSystem* vfx = unlockVfx.Get()) vfx->Play();
                if (engine::Text* text = percentText.Get()) text->gameObject()->SetActive(false);
            }
            if (onComplete) onComplete();
            // Comes after onComplete, so assets the callback has let go of can be unloaded as
            // well.
            engine::Resources::UnloadUnusedAssets();
        });
}

}  // namespace game
