/*
 * Runs the quests that wait for a single event, from the test that offers them to the report that
 * ends them. On entry the shared base lets a quest pick its target, reports 0 of 1 and only then
 * subscribes; a handler that accepts an event goes through Complete, which reports 1 of 1 and
 * calls the virtual FinishQuest. Eligibility checks read the record passed to them, while an
 * entered quest works from QuestHangar and NumberValue, so target lookups are static helpers used
 * on both sides. Quests about upgrades share one handler and differ in UpgradeCompletes.
 */
#include "quests/one_shot_quests.h"

#include <algorithm>

#include "character/character_services.h"
#include "character/characters_data.h"
#include "facilities/between_zones_transport.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/vip_customer.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_service.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/transform.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

// Yields null for a null state or one of another type, and the checks that use it then answer that
// the quest cannot run.
const BaseQuest::QuestData* Record(StateData* data) { return dynamic_cast<BaseQuest::QuestData*>(data); }

// Null without an events service, which turns subscribing and unsubscribing into no-ops. The
// pointer refers into the service, so it is fetched for each use and not kept.
HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

// Seconds before the next emergency are below this for the fire and VIP quests to be offered.
constexpr int kEmergencySoon = 16;

}  // namespace

// ---- OneShotQuest ----

void OneShotQuest::OnStateEnter(StateData* data) {
    BaseQuest::OnStateEnter(data);
    // Prepare has to come before the report because Arguments may read what it stores, such as
    // transportName or targetChar. Subscribing last means no event can reach a handler whose
    // target is still unset.
    Prepare();
    UpdateGoal(0, 1, Arguments());
    Subscribe();
}

void OneShotQuest::SetAnalyticsInfo() {
    const QuestsData* asset = Data();
    const std::string phrase = asset ? asset->GetQuestPhrase(QuestType()) : "";
    const std::string argument = AnalyticsArgument();
    // A phrase without an argument is passed on as it is and never goes through formatting.
    questText = argument.empty() ? phrase : FormatPhrase(phrase, {argument});
    questPlace = Place();
}

void OneShotQuest::Unsubscribe() { RemoveHandlers(); }

void OneShotQuest::Complete() {
    // The full goal is reported before finishing. FinishQuest is virtual, so a subclass can add
    // its own closing work, as the transport quest does.
    UpdateGoal(1, 1, Arguments());
    FinishQuest();
}

void OneShotQuest::SubscribeUpgrades() {
    // Remembers which hangar was subscribed to, so that the handler is later removed from that
    // same object whatever QuestHangar returns by then. The pointer is not owned.
    upgradesHangar_ = QuestHangar();
    if (upgradesHangar_) upgradesHangar_->OnItemUpgraded.Subscribe(this, &OneShotQuest::Hangar_OnItemUpgraded);
}

void OneShotQuest::UnsubscribeUpgrades() {
    if (upgradesHangar_) upgradesHangar_->OnItemUpgraded.Unsubscribe(this, &OneShotQuest::Hangar_OnItemUpgraded);
    // Clearing the pointer makes a second call harmless: it finds nothing to unsubscribe from.
    upgradesHangar_ = nullptr;
}

void OneShotQuest::Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce) {
    // Forced upgrades never complete a quest. The null test must stay ahead of UpgradeCompletes,
    // whose overrides dereference the item without checking it.
    if (isForce || !item || !UpgradeCompletes(item)) return;
    BeforeComplete();
    Complete();
}

// ---- 204: cash machine ----

bool GetCashFromATMQuest::CheckCanPerformQuest(StateData*) {
    return engine::Vantro::isInterstitialAvailable("ad_interstitial_atm");
}

void GetCashFromATMQuest::Subscribe() {
    if (HangarEvents* hub = Hub())
        hub->OnGotMoneyFromATM.Subscribe(this, &GetCashFromATMQuest::HangarEvents_OnGotMoneyFromATM);
}

void GetCashFromATMQuest::RemoveHandlers() {
    if (HangarEvents* hub = Hub())
        hub->OnGotMoneyFromATM.Unsubscribe(this, &GetCashFromATMQuest::HangarEvents_OnGotMoneyFromATM);
}

void GetCashFromATMQuest::HangarEvents_OnGotMoneyFromATM() { Complete(); }

// ---- 205: try the new vehicle ----

bool TryNewVehicleQuest::CheckCanPerformQuest(StateData*) {
    // Both crafting tutorials must be done before this quest can be offered.
    if (!HangarTutorialDataHolder::WasVehicleCraftTutorialCompleted() ||
        !HangarTutorialDataHolder::WasVehicleCraftedTutorialCompleted())
        return false;
    const CharacterProgressService* progress = ServiceHub::Progress();
    if (!progress) return false;
    const CharacterType last = progress->LastUnlockedSkin();
    // Only a vehicle the player has neither on nor tried qualifies, so that putting it on is still
    // something left to do. None and the three-wheel scooter are never targets.
    return last != CharacterType::None && last != CharacterType::ThreeWheelScooter && last != progress->CurrentSkin() &&
           !progress->WasTried(last);
}

void TryNewVehicleQuest::Prepare() {
    const CharacterProgressService* progress = ServiceHub::Progress();
    // Fixes the target for the whole quest: a vehicle unlocked later does not change which one the
    // handler waits for.
    targetType = progress ? progress->LastUnlockedSkin() : CharacterType::None;
}

void TryNewVehicleQuest::Subscribe() {
    if (HangarEvents* hub = Hub()) hub->OnItemPutOn.Subscribe(this, &TryNewVehicleQuest::HangarEvents_OnItemPutOn);
}

void TryNewVehicleQuest::RemoveHandlers() {
    if (HangarEvents* hub = Hub()) hub->OnItemPutOn.Unsubscribe(this, &TryNewVehicleQuest::HangarEvents_OnItemPutOn);
}

void TryNewVehicleQuest::HangarEvents_OnItemPutOn(CharacterType type) {
    if (type == targetType) Complete();
}

// ---- 206: open a zone ----

std::string UnlockNewZoneQuest::ZoneName() const {
    return engine::EnumName(static_cast<HangarZoneType>(NumberValue()));
}

bool UnlockNewZoneQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record || !record->hangar) return false;
    // The record's number is read as a zone type. A matching zone must still be below its
    // threshold: with minLevelToUnlcok 1, level 0 offers the quest and level 1 does not. A hangar
    // without such a zone never offers it.
    const auto wanted = static_cast<HangarZoneType>(record->info.numberValue);
    const auto& zones = record->hangar->Zones();
    return std::any_of(zones.begin(), zones.end(), [wanted](const HangarZoneController* zone) {
        return zone && zone->ZoneType() == wanted && zone->upgradeLevel < zone->minLevelToUnlcok;
    });
}

bool UnlockNewZoneQuest::UpgradeCompletes(const UpgradableItem* item) const {
    const auto* zone = dynamic_cast<const HangarZoneController*>(item);
    // Mirrors the offer test with the same threshold. If minLevelToUnlcok is 3, an upgrade to
    // level 2 leaves the quest open and the one to level 3 completes it.
    return zone && item->itemType == UpgradeItemType::Zone && item->upgradeLevel >= item->minLevelToUnlcok &&
           zone->ZoneType() == static_cast<HangarZoneType>(NumberValue());
}

// ---- 211: transport step ----

namespace {
// The key holds no hangar id, so the first-time hint is shared by all hangars.
constexpr const char* kTransportFirst = "CompleteZoneTransportStateQuest_is_first";
}

BetweenZonesTransport* CompleteZoneTransportStateQuest::FindTransport(const Hangar* hangar) {
    if (!hangar) return nullptr;
    for (const HangarZoneController* zone : hangar->Zones()) {
        if (!zone) continue;
        // Both the type tag and the class must match. An item with the tag but another class is
        // passed over and the search goes on.
        for (const engine::Ref<UpgradableItem>& ref : zone->UpgradableItems())
            if (ref && ref->itemType == UpgradeItemType::ZoneTransport)
                if (auto* transport = dynamic_cast<BetweenZonesTransport*>(ref.Get())) return transport;
    }
    return nullptr;
}

bool CompleteZoneTransportStateQuest::IsFirstTime() const { return quest_support::ReadFlag(kTransportFirst); }
void CompleteZoneTransportStateQuest::SetIsFirstTime(bool value) {
    engine::PlayerPrefs::SetInt(kTransportFirst, value ? 1 : 0);
}

bool CompleteZoneTransportStateQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    const BetweenZonesTransport* found = record ? FindTransport(record->hangar) : nullptr;
    // Level 0 is refused here because the step is looked up at upgradeLevel - 1, which would
    // otherwise fall before the start of the list. Level 1 reads entry 0, level 2 reads entry 1.
    if (!found || found->IsFullyUpgraded() || found->upgradeLevel < 1) return false;
    const auto* step =
        found->upgradeInfos[size_t(found->upgradeLevel - 1)].DataAs<BetweenZonesTransport::ZonesTransportData>();
    // A step without transport data has no order to check, so nothing stands in the quest's way.
    if (!step) return true;
    const auto& zones = record->hangar->Zones();
    // Every line of the order needs at least one zone whose pool holds its box type, and different
    // lines may be met by different zones. Two lines, one found in the first zone and one in the
    // third, pass; a line found in no pool blocks the quest. An empty order passes.
    return std::all_of(step->order.begin(), step->order.end(),
                       [&zones](const BetweenZonesTransport::CustomerOrder& line) {
                           return std::any_of(zones.begin(), zones.end(), [&line](const HangarZoneController* zone) {
                               if (!zone) return false;
                               const std::vector<BoxType>& pool = zone->InfoZone().possibleOrdersPool;
                               return std::find(pool.begin(), pool.end(), line.itemType) != pool.end();
                           });
                       });
}

void CompleteZoneTransportStateQuest::Prepare() {
    transport = FindTransport(QuestHangar());
    BetweenZonesTransport* found = transport.Get();
    // The name is set ahead of the early return below because the goal report needs it even when
    // no pointer is shown.
    transportName = found ? found->UIName() : "";
    if (!found || !IsFirstTime() || found->HandlingUnits().empty()) return;
    UpgradableItemVisualHandler* visual = found->HandlingUnits().front().visualHandler.Get();
    if (!visual) return;
    pointer_.Show(QuestHangar(), visual->transform(), visual->transform()->position());
    pointer3D = pointer_.Arrow();
}

std::string CompleteZoneTransportStateQuest::AnalyticsArgument() const {
    const BetweenZonesTransport* found = FindTransport(QuestHangar());
    return found ? found->UIName() : "";
}

bool CompleteZoneTransportStateQuest::UpgradeCompletes(const UpgradableItem* item) const {
    // The item is not compared with the stored transport: an upgrade of any unlocked item of this
    // type counts, and the transport need not reach its last level.
    return item->itemType == UpgradeItemType::ZoneTransport && item->IsUnlocked();
}

void CompleteZoneTransportStateQuest::BeforeComplete() {
    // Takes the hint down before 1 of 1 is reported and lowers the flag, so the matching branch in
    // FinishQuest has nothing left to do on this path.
    if (!IsFirstTime()) return;
    QuestPointer::ClearFloorArrow();
    pointer_.Hide();
    pointer3D = nullptr;
    SetIsFirstTime(false);
}

void CompleteZoneTransportStateQuest::RemoveHandlers() {
    UnsubscribeUpgrades();
    // Also hides the pointer here, so it does not stay on screen when the quest is left without
    // being completed.
    pointer_.Hide();
    pointer3D = nullptr;
}

void CompleteZoneTransportStateQuest::FinishQuest() {
    // Covers a finish that did not come through a completing upgrade, where BeforeComplete has not
    // run and the flag may still be raised.
    if (IsFirstTime()) {
        SetIsFirstTime(false);
        QuestPointer::ClearFloorArrow();
    }
    OneShotQuest::FinishQuest();
}

// ---- 212: craft a vehicle ----

CharacterType UnlockVehicleQuest::NextVehicleToCraft(const Hangar* hangar) {
    DataHub* hub = DataHub::instance.Get();
    const CharactersData* characters = hub ? hub->Characters<CharactersData>() : nullptr;
    const CharacterProgressService* progress = ServiceHub::Progress();
    if (!characters || !progress || !hangar) return CharacterType::None;
    // If the first vehicle in the craft order is unlocked, the second is in progress and the third
    // is neither, the third is returned.
    for (CharacterType type : characters->ItemsCraftOrderByHangar(hangar->HangarId()))
        if (!progress->IsUnlocked(type) && !progress->IsInProgress(type)) return type;
    return CharacterType::None;
}

bool UnlockVehicleQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    return record && NextVehicleToCraft(record->hangar) != CharacterType::None;
}

// The choice is stored, not looked up again later: once crafting of the target begins it no longer
// passes the in-progress test, and a new lookup would move on to the following vehicle.
void UnlockVehicleQuest::Prepare() { targetChar = NextVehicleToCraft(QuestHangar()); }

std::vector<std::string> UnlockVehicleQuest::Arguments() const {
    DataHub* hub = DataHub::instance.Get();
    const CharactersData* characters = hub ? hub->Characters<CharactersData>() : nullptr;
    const CharactersData::CharacterInfo* info = characters ? characters->GetInfoByType(targetChar) : nullptr;
    // Falls back to the enum name when the character data or the entry for the target cannot be
    // found.
    return {info ? info->displayName : engine::EnumName(targetChar)};
}

void UnlockVehicleQuest::Subscribe() {
    if (HangarEvents* hub = Hub())
        hub->OnVehicleCraftStateChanged.Subscribe(this, &UnlockVehicleQuest::HangarEvents_OnVehicleCraftStateChanged);
}

void UnlockVehicleQuest::RemoveHandlers() {
    if (HangarEvents* hub = Hub())
        hub->OnVehicleCraftStateChanged.Unsubscribe(this, &UnlockVehicleQuest::HangarEvents_OnVehicleCraftStateChanged);
}

void UnlockVehicleQuest::HangarEvents_OnVehicleCraftStateChanged(bool isCrafting) {
    const CharacterProgressService* progress = ServiceHub::Progress();
    // Completes when crafting of the target starts, not when the vehicle is ready. Events that
    // report crafting as stopped are ignored.
    if (isCrafting && progress && progress->NextSkin() == targetChar) Complete();
}

// ---- 215, 217: emergencies ----

void ZoneActionQuest::Subscribe() {
    if (HangarEvents* hub = Hub())
        hub->OnActionInZoneEnded.Subscribe(this, &ZoneActionQuest::HangarEvents_OnActionInZoneEnded);
}

void ZoneActionQuest::RemoveHandlers() {
    if (HangarEvents* hub = Hub())
        hub->OnActionInZoneEnded.Unsubscribe(this, &ZoneActionQuest::HangarEvents_OnActionInZoneEnded);
}

void ZoneActionQuest::HangarEvents_OnActionInZoneEnded(NotificationType type, HangarZoneType) {
    // The zone is ignored, so an action of the right type counts wherever in the hangar it ended.
    // Subclasses choose the type through Action.
    if (type == Action()) Complete();
}

bool PutOutTheFireQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    const EmergencyEventsController* emergencies =
        record && record->hangar ? record->hangar->EmergencyEventsController() : nullptr;
    // The limit is exclusive: 15 seconds before the fire offers the quest, 16 does not.
    return HangarTutorialDataHolder::WasFireTutorialCompleted() && emergencies &&
           emergencies->TimeBeforeFire() < kEmergencySoon;
}

bool CompleteVIPOrderQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    const EmergencyEventsController* emergencies =
        record && record->hangar ? record->hangar->EmergencyEventsController() : nullptr;
    // With cominVipPeriod 60 and timeForVip 45 the difference is 15 and the quest is offered; with
    // timeForVip 44 it is 16 and the quest is not.
    return HangarTutorialDataHolder::WasVipCustomerTutorialCompleted() && emergencies &&
           static_cast<int>(emergencies->cominVipPeriod - emergencies->timeForVip) < kEmergencySoon;
}

// ---- 218: vacuum cleaner ----

bool BuyVacuumCleanerQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    // Only the first cabinet zone is searched, and without one the quest is not offered.
    const HangarZoneController* office = record ? quest_support::FirstCabinetZone(record->hangar) : nullptr;
    if (!office) return false;
    const auto& items = office->UpgradableItems();
    return std::any_of(items.begin(), items.end(), [](const engine::Ref<UpgradableItem>& item) {
        return item && !item->IsUnlocked() && quest_support::IsVacuumCleaner(item.Get());
    });
}

bool BuyVacuumCleanerQuest::UpgradeCompletes(const UpgradableItem* item) const {
    // Relies on the shared handler having ruled out a null item.
    return item->IsUnlocked() && quest_support::IsVacuumCleaner(item);
}

// ---- 223: travel ----

HangarType TravelByZoneTransportQuest::UnvisitedLastHangar() {
    const HangarService* hangars = ServiceHub::Hangar();
    // The empty test protects back(), which must not be called on an empty pool.
    if (!hangars || hangars->UnlockedHangarsPool().empty()) return HangarType::None;
    const HangarType last = hangars->UnlockedHangarsPool().back();
    return hangars->WasHangarVisited(last) ? HangarType::None : last;
}

bool TravelByZoneTransportQuest::CheckCanPerformQuest(StateData*) { return UnvisitedLastHangar() != HangarType::None; }

void TravelByZoneTransportQuest::Subscribe() {
    if (HangarEvents* hub = Hub())
        hub->OnTravelingToAnotherHangar.Subscribe(this,
                                                  &TravelByZoneTransportQuest::HangarEvents_OnTravelingToAnotherHangar);
}

void TravelByZoneTransportQuest::RemoveHandlers() {
    if (HangarEvents* hub = Hub())
        hub->OnTravelingToAnotherHangar.Unsubscribe(
            this, &TravelByZoneTransportQuest::HangarEvents_OnTravelingToAnotherHangar);
}

void TravelByZoneTransportQuest::HangarEvents_OnTravelingToAnotherHangar(HangarType type) {
    // The target was fixed at entry. It is None if no unvisited hangar was found then, and the
    // first test keeps an event carrying None from matching it.
    if (type != HangarType::None && type == target_) Complete();
}

// ---- 225: oil pump ----

bool FullyUpgradeOilPumpQuest::CheckCanPerformQuest(StateData* data) {
    const QuestData* record = Record(data);
    if (!record || !record->hangar) return false;
    for (const HangarZoneController* zone : record->hangar->Zones()) {
        if (!zone) continue;
        for (const engine::Ref<UpgradableItem>& item : zone->UpgradableItems())
            if (item && item->itemType == UpgradeItemType::OilDerrick && !item->IsFullyUpgraded()) return true;
    }
    return false;
}

bool FullyUpgradeOilPumpQuest::UpgradeCompletes(const UpgradableItem* item) const {
    // The first derrick to reach its top level completes the quest, even if another is still below
    // it.
    return item->itemType == UpgradeItemType::OilDerrick && item->IsFullyUpgraded();
}

}  // namespace game
