/*
 * Turns gameplay events into a stored per-hangar count and finishes the quest when the count
 * reaches its target. Before entry, CheckCanPerformQuest works from the record alone; most kinds
 * test whether the stored count plus what the hangar still offers can reach the target. After
 * entry, each kind's handler filters its events and calls Count, which stores, reports and
 * possibly finishes. A finish unsubscribes and the later exit does so again, so each kind
 * remembers what it is subscribed to.
 */
#include "quests/counted_quests.h"

#include <algorithm>
#include <limits>

#include "character/player_character.h"
#include "character/utilizer.h"
#include "framework/event_hubs.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_upgrader.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/transform.h"

namespace game {

namespace {

using quest_support::FirstCabinetZone;
using quest_support::IsOfficeWorkplace;

const BaseQuest::QuestData* Record(StateData* data) { return dynamic_cast<BaseQuest::QuestData*>(data); }

// The stored counter of a kind in the record's hangar (0 when missing).
int StoredCounter(const std::string& prefsKey, const BaseQuest::QuestData& record) {
    // Has to give the same key as BaseQuest::HangarKey, or the offer test would read a different
    // counter from the one the quest writes. keyModified cannot be used because it is set only at
    // entry.
    const int number = record.hangar ? int(record.hangar->HangarId()) : 0;
    return engine::PlayerPrefs::GetInt(prefsKey + std::to_string(number), 0);
}

// Sums `term` over every item of every zone, stopping as soon as start + sum reaches target.
template <typename Term>
bool ReachesOverItems(const Hangar* hangar, int start, int target, Term term) {
    int sum = start;
    // A counter already at the target is enough, even without a hangar.
    if (sum >= target) return true;
    if (!hangar) return false;
    for (const HangarZoneController* zone : hangar->Zones()) {
        if (!zone) continue;
        for (const engine::Ref<UpgradableItem>& ref : zone->UpgradableItems()) {
            const UpgradableItem* item = ref.Get();
            if (!item) continue;
            sum += term(item);
            if (sum >= target) return true;
        }
    }
    return false;
}

// Counts the items of the first office zone that match, stopping at target.
template <typename Match>
bool ReachesOverOffice(const Hangar* hangar, int start, int target, Match match) {
    const HangarZoneController* office = FirstCabinetZone(hangar);
    // Unlike ReachesOverItems, a missing office refuses the quest even when the stored counter has
    // reached the target.
    if (!office) return false;
    int sum = start;
    if (sum >= target) return true;
    for (const engine::Ref<UpgradableItem>& ref : office->UpgradableItems()) {
        const UpgradableItem* item = ref.Get();
        // The sum grows only for a matching item. With 1 stored and a target of 3, the second
        // match returns true and the rest are not visited.
        if (item && match(item) && ++sum >= target) return true;
    }
    return false;
}

}  // namespace

// ---- CountedQuest ----

int CountedQuest::Counter() const { return engine::PlayerPrefs::GetInt(keyModified, 0); }
void CountedQuest::SetCounter(int value) const { engine::PlayerPrefs::SetInt(keyModified, value); }

// The order matters: the base entry stores the record that HangarKey and NumberValue read, and the
// key must exist before the counter is touched.
void CountedQuest::OnStateEnter(StateData* data) {
    BaseQuest::OnStateEnter(data);
    keyModified = HangarKey(prefsKey);
    // An existing value is left alone, so a quest dropped at 3 of 5 resumes at 3.
    if (!engine::PlayerPrefs::HasKey(keyModified)) SetCounter(0);
    BeforeGoal();
    // Reported before the finish test, so a quest that is already complete still sends its goal
    // before the finish.
    UpdateGoal(Counter(), NumberValue(), {});
    if (SubscribesBeforeFinishTest()) Subscribe();
    if (CheckFinishCondition()) {
        FinishQuest();
        // FinishQuest has already unsubscribed; going on to Subscribe would leave a finished quest
        // listening.
        return;
    }
    if (!SubscribesBeforeFinishTest()) Subscribe();
}

void CountedQuest::SetAnalyticsInfo() {
    const QuestsData* asset = Data();
    // A phrase "Load boxes" with target 5 gives "Load boxes_5". The phrase is taken raw, so its
    // placeholders are not filled in.
    questText = (asset ? asset->GetQuestPhrase(QuestType()) : "") + "_" + std::to_string(NumberValue());
    questPlace = Place();
}

// With 2 stored and a target of 3, this writes 3, reports "3" of "3" with progress 1.0 and
// finishes. The value is read back from the preferences, which are the only place the count lives.
void CountedQuest::Count() {
    SetCounter(Counter() + 1);
    UpdateGoal(Counter(), NumberValue(), {});
    if (CheckFinishCondition()) FinishQuest();
}

// ---- AchievementQuest ----

void AchievementQuest::Subscribe() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->AchievementsEvents().OnAchievementUpdated.Subscribe(
            this, &AchievementQuest::AchievementsEvents_OnAchievementUpdated);
        // Set only when the events service existed, so Unsubscribe does nothing after a failed
        // subscription.
        subscribed_ = true;
    }
}

void AchievementQuest::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->AchievementsEvents().OnAchievementUpdated.Unsubscribe(
            this, &AchievementQuest::AchievementsEvents_OnAchievementUpdated);
}

// The announced total is ignored. It covers the player's lifetime, while the quest adds 1 per
// event to its own counter.
void AchievementQuest::AchievementsEvents_OnAchievementUpdated(AchievementType type, int) {
    if (type != counted_) return;
    // Comes before Count because Count may finish the quest; the first-time hint is then already
    // settled when FinishQuest runs.
    OnCounted();
    Count();
}

// ---- UtilizeItemsQuest ----

namespace {
// The key has no hangar number, so the first-time state is shared by all hangars.
constexpr const char* kUtilizeFirst = "UtilizeItemsQuest_is_first";
}

bool UtilizeItemsQuest::IsFirstTime() const { return quest_support::ReadFlag(kUtilizeFirst); }
void UtilizeItemsQuest::SetIsFirstTime(bool value) { engine::PlayerPrefs::SetInt(kUtilizeFirst, value ? 1 : 0); }

// Picks the trash bin nearest to the player, or to the world origin when there is no active
// player. The first-time flag is not cleared here, so a quest dropped before any box is counted
// shows the pointer again next time.
void UtilizeItemsQuest::BeforeGoal() {
    if (!IsFirstTime()) return;
    const PlayerCharacter* player = quest_support::ActivePlayer();
    Hangar* hangar = QuestHangar();
    if (!hangar) return;
    const engine::Vector3 from = player ? player->transform()->position() : engine::Vector3{0, 0, 0};
    engine::Transform* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const HangarZoneController* zone : hangar->Zones()) {
        if (!zone) continue;
        for (const engine::Ref<Utilizer>& ref : zone->Trashbins()) {
            const Utilizer* bin = ref.Get();
            if (!bin) continue;
            const float distance = engine::Math::Distance(from, bin->transform()->position());
            // The strict comparison keeps the first bin found when two are equally far away.
            if (distance < best) {
                best = distance;
                // Distance is measured to the bin itself, but the pointer aims at its flight root
                // when it has one.
                target = bin->BoxesFlightRoot() ? bin->BoxesFlightRoot() : bin->transform();
            }
        }
    }
    if (target) pointer_.Show(hangar, target, target->position());
}

// The first counted box ends the hint for good; later boxes return at the flag test.
void UtilizeItemsQuest::OnCounted() {
    if (!IsFirstTime()) return;
    SetIsFirstTime(false);
    QuestPointer::ClearFloorArrow();
    pointer_.Hide();
}

void UtilizeItemsQuest::FinishQuest() {
    // Covers a finish with no counted box, such as a goal already met at entry. The pointer itself
    // is hidden by the Unsubscribe that the base finish calls.
    if (IsFirstTime()) {
        SetIsFirstTime(false);
        QuestPointer::ClearFloorArrow();
    }
    AchievementQuest::FinishQuest();
}

void UtilizeItemsQuest::Unsubscribe() {
    AchievementQuest::Unsubscribe();
    pointer_.Hide();
}

// ---- UpgradeQuest ----

void UpgradeQuest::Subscribe() {
    // Remembered so that Unsubscribe addresses the very hangar subscribed to. The pointer is not
    // owned, so the hangar must outlive the subscription.
    subscribedHangar_ = QuestHangar();
    if (subscribedHangar_) subscribedHangar_->OnItemUpgraded.Subscribe(this, &UpgradeQuest::Hangar_OnItemUpgraded);
}

void UpgradeQuest::Unsubscribe() {
    if (subscribedHangar_) subscribedHangar_->OnItemUpgraded.Unsubscribe(this, &UpgradeQuest::Hangar_OnItemUpgraded);
    subscribedHangar_ = nullptr;
}

void UpgradeQuest::Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce) {
    // The null test comes before Counts, whose overrides use the item without checking it.
    if (isForce || !item || !Counts(item)) return;
    Count();
}

// Adds up the stored count, 1 for each locked zone and the levels left on every item. With 2
// stored, one locked zone and items with 4 and 3 levels left, the sum is 2 + 1 + 4 + 3 = 10, so a
// target of 10 is offered and 11 is not.
bool MakeUpgradesQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record) return false;
    const int target = record->info.numberValue;
    int start = StoredCounter(prefsKey, *record);
    if (record->hangar)
        for (const HangarZoneController* zone : record->hangar->Zones())
            if (zone && !zone->IsUnlocked()) ++start;
    return ReachesOverItems(record->hangar, start, target,
                            [](const UpgradableItem* item) { return item->MaxUpgradeLevel() - item->upgradeLevel; });
}

bool HireOfficeWorkersQuest::Counts(const UpgradableItem* item) const {
    return IsOfficeWorkplace(item) && item->IsUnlocked();
}

// Each still locked workplace is worth one possible count: with 1 stored and a target of 3, two
// locked workplaces are needed.
bool HireOfficeWorkersQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record) return false;
    return ReachesOverOffice(record->hangar, StoredCounter(prefsKey, *record), record->info.numberValue,
                             [](const UpgradableItem* item) { return IsOfficeWorkplace(item) && !item->IsUnlocked(); });
}

bool HireWorkersQuest::Counts(const UpgradableItem* item) const {
    // An upgrade that was not a regular one counts on whichever item it happened; a regular one
    // counts only on an unlocked office workplace.
    if (!item->WasLastUpgradeRegular()) return true;
    return IsOfficeWorkplace(item) && item->IsUnlocked();
}

bool HireWorkersQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record) return false;
    return ReachesOverItems(record->hangar, StoredCounter(prefsKey, *record), record->info.numberValue,
                            [](const UpgradableItem* item) {
                                // Items without a worker add nothing. With 1 stored and workers
                                // having 3 and 2 levels left, the sum goes 1, 4, 6 and satisfies a
                                // target of 5.
                                return item->hasWorker ? item->MaxWorkerUpgradeLevel() - item->WorkerUpgradeLevel() : 0;
                            });
}

namespace {
// An item without a worker upgrader is not complete, so it never counts as an event, yet the offer
// test still takes it as available if hasWorker is set.
bool WorkerComplete(const UpgradableItem* item) {
    const WorkerUpgrader* worker = item->WorkerUpgrader();
    return worker && worker->IsFullyUpgraded();
}
}  // namespace

bool UpgradeWorkersToMaxLevelQuest::Counts(const UpgradableItem* item) const {
    // Intermediate worker levels add nothing; the worker has to be fully upgraded when the event
    // arrives.
    return !item->WasLastUpgradeRegular() && WorkerComplete(item);
}

bool UpgradeWorkersToMaxLevelQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record) return false;
    return ReachesOverItems(
        record->hangar, StoredCounter(prefsKey, *record), record->info.numberValue,
        [](const UpgradableItem* item) { return item->hasWorker && !WorkerComplete(item) ? 1 : 0; });
}

bool MakeOfficeUpgradesQuest::Counts(const UpgradableItem* item) const {
    // Office workplaces are left out here because HireOfficeWorkersQuest counts those.
    return item->itemType == UpgradeItemType::CabinetItem && !IsOfficeWorkplace(item) && item->IsUnlocked();
}

bool MakeOfficeUpgradesQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record) return false;
    return ReachesOverOffice(
        record->hangar, StoredCounter(prefsKey, *record), record->info.numberValue,
        [](const UpgradableItem* item) { return !IsOfficeWorkplace(item) && !item->IsUnlocked(); });
}

// ---- UnlockItemsTypesQuest ----

bool UnlockItemsTypesQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record) return false;
    const int target = record->info.numberValue;
    int sum = StoredCounter(prefsKey, *record);
    if (sum >= target) return true;
    if (!record->hangar) return false;
    for (const HangarZoneController* zone : record->hangar->Zones()) {
        if (!zone) continue;
        const auto& items = zone->UpgradableItems();
        // The reference is tested first, so empty entries in the list are skipped.
        const int transformators =
            int(std::count_if(items.begin(), items.end(), [](const engine::Ref<UpgradableItem>& i) {
                return i && i->itemType == UpgradeItemType::Transformator;
            }));
        // A zone with 5 transformators and an orders pool of 3 adds 2 to the sum.
        sum += transformators - int(zone->InfoZone().possibleOrdersPool.size());
        if (sum >= target) return true;
    }
    return false;
}

void UnlockItemsTypesQuest::Subscribe() {
    Hangar* hangar = QuestHangar();
    if (!hangar) return;
    for (HangarZoneController* zone : hangar->Zones()) {
        if (!zone) continue;
        zone->OnChildItemUnlocked.Subscribe(this, &UnlockItemsTypesQuest::Zone_OnChildItemUnlocked);
        // Kept as references so that Unsubscribe can pass over a zone that no longer exists. The
        // list also replaces a subscribed flag: once cleared, a second Unsubscribe does nothing.
        subscribedZones_.emplace_back(zone);
    }
}

void UnlockItemsTypesQuest::Unsubscribe() {
    for (const engine::Ref<HangarZoneController>& ref : subscribedZones_)
        if (HangarZoneController* zone = ref.Get())
            zone->OnChildItemUnlocked.Unsubscribe(this, &UnlockItemsTypesQuest::Zone_OnChildItemUnlocked);
    subscribedZones_.clear();
}

void UnlockItemsTypesQuest::Zone_OnChildItemUnlocked(HangarZoneController*, UpgradableItem* item) {
    // Only transformators with at least one used upgrade attempt count; other unlocks are ignored.
    if (!item || item->itemType != UpgradeItemType::Transformator || item->UpgradeAttemptsUsed() <= 0) return;
    Count();
}

// ---- stacks collected ----

void StackCollectQuest::Subscribe() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->HangarEvents().OnMoneyInStackCollected.Subscribe(
            this, &StackCollectQuest::HangarEvents_OnMoneyInStackCollected);
        subscribed_ = true;
    }
}

void StackCollectQuest::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnMoneyInStackCollected.Unsubscribe(
            this, &StackCollectQuest::HangarEvents_OnMoneyInStackCollected);
}

void StackCollectQuest::HangarEvents_OnMoneyInStackCollected(UpgradeItemType itemType, bool wasFull) {
    if (Counts(itemType, wasFull)) Count();
}

bool CollectMoneyFromReceptionsQuest::CheckCanPerformQuest(StateData*) {
    // Neither the hangar nor the stored counter plays a part: the quest is offered only when the
    // configured limit is exactly 1.
    return VantroGameConfig::Delivered().receptionsLimit == 1;
}

bool CollectMoneyFromOfficeQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    const HangarZoneController* office = record ? FirstCabinetZone(record->hangar) : nullptr;
    if (!office) return false;
    const auto& items = office->UpgradableItems();
    // One unlocked workplace in the first office zone is enough; the target and the stored counter
    // are not considered.
    return std::any_of(items.begin(), items.end(), [](const engine::Ref<UpgradableItem>& item) {
        return item && IsOfficeWorkplace(item.Get()) && item->IsUnlocked();
    });
}

// ---- ExchangeMoneyForOilQuest ----

void ExchangeMoneyForOilQuest::Subscribe() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->HangarEvents().OnCurrencyExchanged.Subscribe(
            this, &ExchangeMoneyForOilQuest::HangarEvents_OnCurrencyExchanged);
        subscribed_ = true;
    }
}

void ExchangeMoneyForOilQuest::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnCurrencyExchanged.Unsubscribe(
            this, &ExchangeMoneyForOilQuest::HangarEvents_OnCurrencyExchanged);
}

// Each exchange adds 1, whatever its size, since the event carries no amount.
void ExchangeMoneyForOilQuest::HangarEvents_OnCurrencyExchanged() { Count(); }

}  // namespace game
