/*
 * Tracks quests whose progress is more than a single event: missions passed, boxes held, vehicles
 * left to craft and minutes ridden. Missions, vehicles and riding keep numbers in PlayerPrefs
 * between entries, while the box count is read live from the player's pile. A mission is judged
 * across a level load: loading stores the level number, and the next entry compares it with the
 * current one. The other quests report at entry and again on an event or from Update, then test
 * whether they are finished.
 */
#include "quests/own_counting_quests.h"

#include <limits>

#include "character/boxes_holder.h"
#include "character/character_services.h"
#include "character/characters_data.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "facilities/cabinet_task_item.h"
#include "facilities/telephone_booth.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_service.h"
#include "framework/number_format.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace game {

namespace {

const BaseQuest::QuestData* Record(StateData* data) { return dynamic_cast<BaseQuest::QuestData*>(data); }

// Gives each hangar its own stored value: the number of the hangar id is appended to the key, or 0
// without a hangar.
std::string KeyIn(const std::string& prefsKey, const Hangar* hangar) {
    return prefsKey + std::to_string(hangar ? int(hangar->HangarId()) : 0);
}

std::string PhraseWithTarget(HangarQuestState type, int target) {
    const QuestsData* asset = BaseQuest::Data();
    // A phrase "carry" with target 5 gives "carry_5". Without the asset only "_5" is left.
    return (asset ? asset->GetQuestPhrase(type) : "") + "_" + std::to_string(target);
}

}  // namespace

// ---- missions ----

int MissionsQuest::LevelLast() const { return engine::PlayerPrefs::GetInt(keyModified + "Last", -1); }
void MissionsQuest::SetLevelLast(int value) const { engine::PlayerPrefs::SetInt(keyModified + "Last", value); }

bool MissionsQuest::IsFirstTime() const { return quest_support::ReadFlag(FirstTimeKey()); }
void MissionsQuest::SetIsFirstTime(bool value) { engine::PlayerPrefs::SetInt(FirstTimeKey(), value ? 1 : 0); }

bool MissionsQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record || !HasDesksZone(record->hangar)) return false;
    // A stored level keeps the quest available even when no desk has a mission now, because its
    // result is only counted on the next entry.
    if (engine::PlayerPrefs::GetInt(KeyIn(prefsKey, record->hangar) + "Last", -1) != -1) return true;
    return !DesksWithMission(record->hangar).empty();
}

void MissionsQuest::BeforeGoal() {
    const int last = LevelLast();
    // If level 4 was loaded and the current number is now 5, the level was passed and the counter
    // grows by one. If the number is still 4, nothing is added.
    if (last != -1 && last < LevelNumber()) SetCounter(Counter() + 1);
    // Cleared whatever the outcome, so that one loaded level cannot be counted twice.
    SetLevelLast(-1);
    if (!IsFirstTime()) return;

    const PlayerCharacter* player = quest_support::ActivePlayer();
    const engine::Vector3 from = player ? player->transform()->position() : engine::Vector3{0, 0, 0};
    CabinetTaskItem* nearest = nullptr;
    // Starts at the largest float so that the first desk always wins. The strict comparison keeps
    // the earlier desk on a tie, and without a player distances are measured from the origin.
    float best = std::numeric_limits<float>::max();
    for (CabinetTaskItem* desk : DesksWithMission(QuestHangar())) {
        const float distance = engine::Math::Distance(from, desk->transform()->position());
        if (distance < best) {
            best = distance;
            nearest = desk;
        }
    }
    if (!nearest) return;
    const UpgradableItemVisualHandler* visual = nearest->HandlingUnit().visualHandler.Get();
    // The arrow stands at the desk's visual when there is one, otherwise at the desk itself.
    const engine::Vector3 arrowAt = visual ? visual->transform()->position() : nearest->transform()->position();
    SetPointedDesk(nearest);
    pointer_.Show(QuestHangar(), nearest->transform(), arrowAt);
    pointer3D = pointer_.Arrow();
}

void MissionsQuest::Subscribe() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->HangarEvents().OnLevelLoaded.Subscribe(this, &MissionsQuest::HangarEvents_OnLevelLoaded);
        // Remembered so that Unsubscribe leaves the hub alone when this quest never subscribed.
        subscribed_ = true;
    }
}

void MissionsQuest::Unsubscribe() {
    if (subscribed_)
        if (EventsService* events = ServiceHub::EventsService())
            events->HangarEvents().OnLevelLoaded.Unsubscribe(this, &MissionsQuest::HangarEvents_OnLevelLoaded);
    subscribed_ = false;
    pointer_.Hide();
    pointer3D = nullptr;
}

// Writes the level number to PlayerPrefs as the level loads, which lets the comparison in
// BeforeGoal work after this quest object is gone.
void MissionsQuest::HangarEvents_OnLevelLoaded() { SetLevelLast(LevelNumber()); }

void MissionsQuest::FinishQuest() {
    if (IsFirstTime()) {
        SetIsFirstTime(false);
        QuestPointer::ClearFloorArrow();
    }
    CountedQuest::FinishQuest();
}

// The base passes a general desk, but it comes from this class's own DesksWithMission, which
// collects only booths, so the cast finds its type.
void CompleteHangarMissionsQuest::SetPointedDesk(CabinetTaskItem* desk) { booth = dynamic_cast<TelephoneBooth*>(desk); }

int CompleteHangarMissionsQuest::LevelNumber() const {
    const LevelService* levels = ServiceHub::LevelService();
    return levels ? levels->CurrentOtherLevelNumber() : 0;
}

std::vector<CabinetTaskItem*> CompleteHangarMissionsQuest::DesksWithMission(const Hangar* hangar) const {
    std::vector<CabinetTaskItem*> desks;
    if (!hangar) return desks;
    for (const HangarZoneController* zone : hangar->Zones()) {
        if (!zone) continue;
        for (TelephoneBooth* desk : zone->gameObject()->GetComponentsInChildren<TelephoneBooth>())
            if (desk->HasMission()) desks.push_back(desk);
    }
    return desks;
}

void CompleteOfficeMissionsQuest::SetPointedDesk(CabinetTaskItem* desk) { taskItem = desk; }

int CompleteOfficeMissionsQuest::LevelNumber() const {
    const LevelService* levels = ServiceHub::LevelService();
    return levels ? levels->CurrentSpecialLevelNumber() : 0;
}

bool CompleteOfficeMissionsQuest::HasDesksZone(const Hangar* hangar) const {
    return quest_support::FirstCabinetZone(hangar) != nullptr;
}

std::vector<CabinetTaskItem*> CompleteOfficeMissionsQuest::DesksWithMission(const Hangar* hangar) const {
    std::vector<CabinetTaskItem*> desks;
    const HangarZoneController* office = quest_support::FirstCabinetZone(hangar);
    if (!office) return desks;
    for (const engine::Ref<UpgradableItem>& ref : office->UpgradableItems()) {
        const UpgradableItem* item = ref.Get();
        // Locked items are skipped, and below only the first desk found under an item is
        // considered, so an item adds at most one entry.
        if (!item || !item->IsUnlocked()) continue;
        const std::vector<CabinetTaskItem*> found = item->gameObject()->GetComponentsInChildren<CabinetTaskItem>(true);
        if (!found.empty() && found.front()->HasMission()) desks.push_back(found.front());
    }
    return desks;
}

// ---- boxes carried at once ----

void TakeBoxesAtOneTimeQuest::OnStateEnter(StateData* data) {
    BaseQuest::OnStateEnter(data);
    player = quest_support::ActivePlayer();
    const CharacterCollectingController* collecting = player ? player->Collecting() : nullptr;
    const PileOfBoxes* pile = collecting ? collecting->Pile() : nullptr;
    currentBoxesCount = pile ? pile->CurrentBoxesCount() : 0;
    UpdateGoal(currentBoxesCount, NumberValue(), {});
    // The player may already hold enough boxes at entry. The quest then ends at once and returns
    // without subscribing.
    if (CheckFinishCondition()) {
        FinishQuest();
        return;
    }
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnBoxesCountChanged.Subscribe(this, &TakeBoxesAtOneTimeQuest::EventsService_OnBoxesCountChanged);
        subscribed_ = true;
    }
}

void TakeBoxesAtOneTimeQuest::SetAnalyticsInfo() {
    questText = PhraseWithTarget(QuestType(), NumberValue());
    questPlace = "working_zones";
}

void TakeBoxesAtOneTimeQuest::Unsubscribe() {
    if (subscribed_)
        if (EventsService* events = ServiceHub::EventsService())
            events->OnBoxesCountChanged.Unsubscribe(this, &TakeBoxesAtOneTimeQuest::EventsService_OnBoxesCountChanged);
    subscribed_ = false;
}

void TakeBoxesAtOneTimeQuest::EventsService_OnBoxesCountChanged(CharacterCollectingController* controller, int,
                                                                int newCount, BoxType) {
    const PlayerCharacter* owner = player.Get();
    // The event carries the controller whose count changed, so changes from any other character
    // are dropped. The null tests come first so that a missing player and a null controller cannot
    // match each other.
    if (!owner || !controller || controller != owner->Collecting()) return;
    currentBoxesCount = newCount;
    UpdateGoal(currentBoxesCount, NumberValue(), {});
    if (CheckFinishCondition()) FinishQuest();
}

// ---- all vehicles ----

int UnlockAllVehiclesQuest::VehiclesLeft(const Hangar* hangar) {
    DataHub* hub = DataHub::instance.Get();
    const CharactersData* characters = hub ? hub->Characters<CharactersData>() : nullptr;
    const CharacterProgressService* progress = ServiceHub::Progress();
    if (!characters || !progress || !hangar) return 0;
    int left = 0;
    for (CharacterType type : characters->ItemsCraftOrderByHangar(hangar->HangarId()))
        if (!progress->IsUnlocked(type) && !progress->IsInProgress(type)) ++left;
    return left;
}

int UnlockAllVehiclesQuest::VehiclesOnQuestStart() const { return engine::PlayerPrefs::GetInt(keyModified, 0); }

bool UnlockAllVehiclesQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record) return false;
    const int left = VehiclesLeft(record->hangar);
    // Offered only with one or two vehicles left. A missing service also gives 0 and so rules the
    // quest out.
    return left >= 1 && left < 3;
}

void UnlockAllVehiclesQuest::OnStateEnter(StateData* data) {
    BaseQuest::OnStateEnter(data);
    keyModified = KeyIn(prefsKey, QuestHangar());
    // The starting number is written once per hangar. Entering again must not overwrite it, or
    // vehicles started since then would vanish from the progress.
    if (!engine::PlayerPrefs::HasKey(keyModified))
        engine::PlayerPrefs::SetInt(keyModified, VehiclesLeft(QuestHangar()));
    Report();
    if (EventsService* events = ServiceHub::EventsService()) {
        events->HangarEvents().OnVehicleCraftStateChanged.Subscribe(
            this, &UnlockAllVehiclesQuest::HangarEvents_OnVehicleCraftStateChanged);
        subscribed_ = true;
    }
}

void UnlockAllVehiclesQuest::Report() {
    const int start = VehiclesOnQuestStart();
    // With 2 vehicles at the start and 1 left this reports 1 of 2; with none left it reports 2 of
    // 2.
    UpdateGoal(start - VehiclesLeft(QuestHangar()), start, {});
}

void UnlockAllVehiclesQuest::SetAnalyticsInfo() {
    BaseQuest::SetAnalyticsInfo();
    questPlace = "laboratory";
}

void UnlockAllVehiclesQuest::Unsubscribe() {
    if (subscribed_)
        if (EventsService* events = ServiceHub::EventsService())
            events->HangarEvents().OnVehicleCraftStateChanged.Unsubscribe(
                this, &UnlockAllVehiclesQuest::HangarEvents_OnVehicleCraftStateChanged);
    subscribed_ = false;
}

void UnlockAllVehiclesQuest::HangarEvents_OnVehicleCraftStateChanged(bool) {
    Report();
    if (VehiclesLeft(QuestHangar()) == 0) FinishQuest();
}

// ---- riding time ----

void RideVehiclesTimeQuest::OnStateEnter(StateData* data) {
    BaseQuest::OnStateEnter(data);
    keyModified = HangarKey(prefsKey);
    // Writes a zero only when nothing is stored, so time ridden before an earlier exit is kept.
    if (!engine::PlayerPrefs::HasKey(keyModified)) SetCounter(0);
    Report();
    player = quest_support::ActivePlayer();
    if (CheckFinishCondition()) FinishQuest();
}

void RideVehiclesTimeQuest::Report() {
    const int seconds = TimeAccumulated();
    const int target = NumberValue();
    // Time is stored in seconds but the target is in minutes. With 90 seconds and a target of 3,
    // the text shows 1.5 of 3 and the progress is 90 / 180 = 0.5. A target of 0 gives progress 0
    // instead of a division by zero.
    const float minutes = static_cast<float>(seconds) / 60.0f;
    const std::string current =
        NumberFormat::FormatComposite("{0:0.#}", minutes).value_or(NumberFormat::General(minutes));
    const float progress = target != 0 ? static_cast<float>(seconds) / static_cast<float>(target * 60) : 0.0f;
    UpdateGoal(current, std::to_string(target), progress, {});
}

void RideVehiclesTimeQuest::Update() {
    // A negative tempTime switches the counting off.
    if (tempTime < 0) return;
    const PlayerCharacter* rider = player.Get();
    if (!rider) return;
    const CharacterType type = rider->CharType();
    // These three types do not count as riding. The time gathered so far is kept and resumes with
    // the next vehicle.
    if (type == CharacterType::Character || type == CharacterType::StackerHangar || type == CharacterType::BoatHarbor)
        return;
    tempTime += engine::Time::deltaTime();
    // Time is gathered in memory and passed on in portions of at least five seconds, so the
    // counter and the goal are not updated every frame. Only whole seconds are added: 5.02 adds 5.
    if (tempTime < 5) return;
    SetCounter(Counter() + static_cast<int>(tempTime));
    Report();
    tempTime = 0;
    if (CheckFinishCondition()) FinishQuest();
}

}  // namespace game
