/*
 * Runs one hangar scene from set-up to teardown. Initialize derives the hangar's id from the scene
 * name, collects the active zones, creates the services, and hands every zone the progress map
 * read from player prefs. After that, zone and item events flow back through the handlers here,
 * which update that map, save it at once and pass the event on to outside listeners. The order
 * inside Initialize matters, because later steps use services and handlers that earlier ones
 * create. OnDisable ends in Teardown, which releases the services, detaches from the zones and
 * announces the departure once per visit.
 */
#include "hangar/hangar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "character/character_services.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/customer_queue_controller.h"
#include "hangar/hangar_customers_service.h"
#include "hangar/hangar_rw_reward_handler.h"
#include "hangar/hangar_screen.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/hangar_zones_unlock_handler.h"
#include "hangar/inter_timeout_tracker.h"
#include "hangar/receptions_fill_handler.h"
#include "hangar/worker_upgrader.h"
#include "hangar/workers_info_share_service.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/activation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"

namespace game {
namespace {

constexpr const char* kLegacyProgressKey = "HangarProgress";
// A one-shot flag: the level-loaded handler sets it to 1, and RestorePosition sets it back to 0
// before it uses the stored position.
constexpr const char* kShouldSpawnInPosition = "ShouldSpawnCharacterInPosition";
constexpr const char* kCharacterLastPosition = "CharacterLastPosition";
constexpr const char* kDamagedSuffix = "Damaged";

// The lambda takes unsigned char because std::tolower has undefined behaviour for negative values,
// which a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// std::to_chars ignores the locale and writes the shortest text that reads back as the same float,
// so the decimal mark is a point. That text needs fewer than 20 characters, and as no terminator
// is written, the string is built from the end pointer.
std::string NumberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A decimal number with '.' or ',' as the decimal mark (texts written under either number format).
std::optional<float> ParseNumber(std::string text) {
    // std::from_chars accepts only a point, so "1,5" becomes "1.5" first. This works because the
    // parts of a position are separated by colons, not commas.
    std::replace(text.begin(), text.end(), ',', '.');
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed, so "1.5x" is refused rather than read as 1.5.
    // std::from_chars also accepts "inf" and "nan", hence the finite check.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "x:y:z"; nullopt for an empty or damaged text.
std::optional<engine::Vector3> ParsePosition(const std::string& text) {
    std::vector<float> parts;
    size_t start = 0;
    while (true) {
        const size_t colon = text.find(':', start);
        // For the last part colon is npos, so the count is huge and substr cuts it at the end of
        // the text. "1:2:3" gives "1", "2" and "3"; "1::3" fails at its empty middle part.
        std::optional<float> value = ParseNumber(text.substr(start, colon - start));
        if (!value) return std::nullopt;
        parts.push_back(*value);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // Fewer or more than three numbers means the text is not a position, even if each part parsed.
    if (parts.size() != 3) return std::nullopt;
    return engine::Vector3(parts[0], parts[1], parts[2]);
}

// Stores a damaged progress text under "<key>Damaged" (then "<key>Damaged2", ...), once per text, so
// that no earlier damaged text is overwritten. Returns the key that holds it.
std::string KeepAside(const std::string& key, const std::string& text) {
    constexpr int kSlots = 10;
    std::string freeSlot;
    for (int i = 1; i <= kSlots; ++i) {
        // For the key "1Progress" the slots run "1ProgressDamaged", "1ProgressDamaged2" and so on
        // up to "1ProgressDamaged10".
        const std::string slot = key + kDamagedSuffix + (i == 1 ? std::string() : std::to_string(i));
        const std::string kept = engine::PlayerPrefs::GetString(slot, "");
        if (kept == text) return slot;
        // The first empty slot is only remembered here, because a later slot may already hold the
        // same text and then nothing must be written.
        if (kept.empty() && freeSlot.empty()) freeSlot = slot;
    }
    // When all ten slots hold other texts, the tenth is reused, which bounds the number of keys.
    if (freeSlot.empty()) freeSlot = key + kDamagedSuffix + std::to_string(kSlots);
    engine::PlayerPrefs::SetString(freeSlot, text);
    return freeSlot;
}

// The object and its parents up to (not including) root are active by their own flags.
bool ActiveBelow(const engine::GameObject* object, const engine::GameObject* root) {
    // Checks each object's own flag instead of the state in the hierarchy, so the result does not
    // depend on whether root itself is active yet. Passing root as the object gives true, as the
    // loop ends at once.
    for (const engine::Transform* t = object->transform(); t && t != root->transform(); t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

// Returns null when the level service, its active controller or the character is absent; callers
// pass that on or test it.
PlayerCharacter* ActivePlayer() {
    LevelService* levels = ServiceHub::LevelService();
    LevelController* controller = levels ? levels->ActiveLevelController() : nullptr;
    return controller ? controller->PlayerCharacter() : nullptr;
}

// A null player is ignored, so callers can hand over ActivePlayer() unchecked. The transform moves
// first, so the event's listeners find the character at its new place.
void MoveCharacter(PlayerCharacter* player, const engine::Vector3& position) {
    if (!player) return;
    player->transform()->SetPosition(position);
    if (EventsService* events = ServiceHub::EventsService()) events->ForceSetCharacterPosition();
}

// Credits the costs in the money order, as if the player had earned them.
void Grant(const std::vector<Cost>& costs, const std::string& place) {
    EventsService* events = ServiceHub::EventsService();
    MoneyService* money = ServiceHub::MoneyService();
    // Each cost is handled separately, so a price in two currencies gives two analytics records
    // and two balance changes. A missing service skips only its own calls.
    for (const Cost& cost : costs) {
        if (events) events->AnalyticsEvents().TrackMoneyChange(cost.value, cost.currency, place);
        if (money) money->ChangeMoneyCount(cost.value, cost.currency);
        if (events) events->UpdateMoneyAmount(engine::Vector3(0, 0, 0), cost.value, cost.currency, nullptr);
    }
}

}  // namespace

Hangar::Hangar() = default;
Hangar::~Hangar() = default;

Hangar::HooksTable& Hangar::Hooks() {
    // A function-local static is built on the first call, so a library can fill its slots during
    // static initialisation whatever the order of the translation units.
    static HooksTable hooks;
    return hooks;
}

// Asks the hook on every call and stores nothing, so the answer follows the current slot; an empty
// slot gives null.
game::EmergencyEventsController* Hangar::EmergencyEventsController() const {
    return Hooks().emergencies ? Hooks().emergencies(*this) : nullptr;
}

BetweenZonesTransport* Hangar::Transport() const { return Hooks().transport ? Hooks().transport(*this) : nullptr; }

// ---- progress ----

std::string Hangar::ProgressKey(HangarType hangar) { return std::to_string(int(hangar)) + "Progress"; }

Hangar::ItemsProgress Hangar::ReadProgress(HangarType hangar) {
    const std::string key = ProgressKey(hangar);
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    ItemsProgress progress;
    if (text.empty()) return progress;
    engine::JsonParseResult parsed = engine::ParseJson(text);
    // A stored JSON null counts as no progress and, unlike a damaged text, is neither logged nor
    // kept aside.
    if (parsed && parsed.value.is_null()) return progress;
    if (!parsed || !parsed.value.is_object()) {
        // The copy has to be made here, because Initialize saves an empty map over this key as
        // soon as it gets one back.
        const std::string aside = KeepAside(key, text);
        engine::Log::Error("Hangar progress \"" + key + "\" is damaged and kept under \"" + aside +
                           "\": " + (parsed ? std::string("not an object") : parsed.error));
        return progress;
    }
    // Entries are judged one by one: a text stays as it is, the integer 3 becomes "3", and a value
    // such as 1.5 or true is logged and dropped without losing the others.
    for (const auto& [itemKey, value] : parsed.value.items()) {
        if (value.is_string()) progress[itemKey] = value.get<std::string>();
        else if (value.is_number_integer()) progress[itemKey] = std::to_string(value.get<int64_t>());
        else engine::Log::Error("Hangar progress \"" + key + "\": entry \"" + itemKey + "\" is not a level text");
    }
    return progress;
}

// Reading and writing must agree on this key, otherwise a saved level is not found again. A null
// item gives an empty key.
std::string Hangar::ProgressKeyOf(const UpgradableItem* item) {
    if (!item) return {};
    // A zone's id is its name; the type's name stands in before the zone has set its id.
    if (item->ItemType() == UpgradeItemType::Zone && item->ItemId().empty()) {
        if (auto* zone = dynamic_cast<const HangarZoneController*>(item)) return engine::EnumName(zone->ZoneType());
    }
    return item->ItemId();
}

// Writes the whole map every time, so entries missing from itemsProgress vanish from the stored
// text as well.
void Hangar::SaveProgress() {
    engine::Json json = engine::Json::object();
    for (const auto& [key, value] : itemsProgress) json[key] = value;
    engine::PlayerPrefs::SetString(ProgressKey(hangarId), engine::DumpJson(json));
}

// Empties only the stored text. itemsProgress keeps its entries, so the next SaveProgress writes
// them back.
void Hangar::ClearProgress() { engine::PlayerPrefs::SetString(ProgressKey(hangarId), ""); }

// ---- set-up ----

void Hangar::Initialize() {
    // The level root sets the hangar up from its own Awake, before the objects below it have woken:
    // wake them first, so that every component the restore touches is set up, and every object the
    // restore creates under them wakes as it is created, not later over what was restored.
    engine::CompleteActivationBelow(gameObject());

    // 1-2: which hangar, and the visit.
    LevelService* levels = ServiceHub::LevelService();
    std::string sceneName = levels ? levels->CurrentLevelName() : std::string();
    if (sceneName.empty() && gameObject()->scene()) sceneName = gameObject()->scene()->name();
    // Removes every "Level" from the name, searching from the start each time because an erase can
    // join the text around it into a new match. "HangarLevel" becomes "Hangar".
    for (size_t at = sceneName.find("Level"); at != std::string::npos; at = sceneName.find("Level"))
        sceneName.erase(at, 5);
    HangarType parsedId = HangarType::None;
    // A name that is no HangarType leaves the id at None, and the progress is then read and saved
    // under the key made from None's number.
    hangarId = engine::EnumParse(sceneName, parsedId) ? parsedId : HangarType::None;
    visited_ = true;
    OnHangarVisited.Raise(this);

    // 3: the old single-hangar progress belongs to the first hangar.
    const std::string legacy = engine::PlayerPrefs::GetString(kLegacyProgressKey, "");
    // Runs before ReadProgress so that the moved text is what gets restored. Deleting the old key
    // makes this a single move; while another hangar is open, the old text stays where it is.
    if (!legacy.empty() && hangarId == HangarType::Hangar) {
        engine::PlayerPrefs::SetString(ProgressKey(hangarId), legacy);
        engine::PlayerPrefs::DeleteKey(kLegacyProgressKey);
    }

    // 4-6
    CollectZones();
    EventsService* events = ServiceHub::EventsService();
    if (events) events->HangarEvents().MarkHangarInitializationStarted();
    FillPrices();
    FillProfit();

    // 7-9
    if (VantroGameConfig::Delivered().isTimeoutInterEnabled == 1)
        gameObject()->AddComponent<InterTimeoutTracker>()->Initialize(this);
    workersService = std::make_shared<WorkersInfoShareService>();
    workersService->Initialize(this);
    // Must exist before the zones are initialised: a zone that reports its unlocking during the
    // restore is passed on to this service by Zone_OnItemUnlocked.
    customersService = std::make_shared<HangarCustomersService>();
    customersService->Initialize(queueController.Get(), this);
    if (Hooks().initializeEmergencies) Hooks().initializeEmergencies(*this);
    if (canExchangeMoney && Hooks().addCurrencyExchange) currencyExchangeHandler = Hooks().addCurrencyExchange(*this);
    if (Hooks().addTutorial) tutorialController = Hooks().addTutorial(*this);

    // 12: a player who has not finished the first tutorial starts at the first spawn point.
    if (!HangarTutorialDataHolder::WasHangarTutorialCompleted() && firstSpawnPoint)
        MoveCharacter(ActivePlayer(), firstSpawnPoint->position());

    // 13-14
    if (CharacterSkinService* skins = ServiceHub::CharacterSkin()) skins->ApplyPendingItems();
    // Comes after the move to the first spawn point, so a stored position wins when both apply.
    RestorePosition();

    // 15-16: the saved progress, then every zone restores itself from it.
    itemsProgress = ReadProgress(hangarId);
    // Stores an empty object for a new hangar, or in place of a damaged text that ReadProgress has
    // already copied elsewhere.
    if (itemsProgress.empty()) SaveProgress();
    for (HangarZoneController* zone : zones) {
        // Subscribing comes before the zone's Initialize so that events raised during its restore
        // reach the handlers too.
        SubscribeZone(zone);
        zone->SetHangarId(hangarId);
        zone->Initialize(itemsProgress, zone->InfoZone());
    }

    // 17-22
    if (Hooks().addChargeableItems) chargeableItemsHandler = Hooks().addChargeableItems(*this);
    receptionsHandler = std::make_shared<game::ReceptionsFillHandler>();
    receptionsHandler->Initialize(this, ActivePlayer(), zones);
    rwHandler = std::make_shared<HangarRwRewardHandler>();
    rwHandler->Initialize(this);
    // The screen takes the reward handler's upgrade count and the chargeable items handler, so
    // both are set up first. Without a UI manager or a HangarScreen component the set-up simply
    // goes on.
    if (UiManager* ui = UiManager::Instance()) {
        engine::GameObject* screen = ui->ShowScreen(ScreenType::Hangar, true);
        if (HangarScreen* hangarScreen = screen ? screen->GetComponent<HangarScreen>() : nullptr)
            hangarScreen->Initialize(rwHandler->UpgradesCount(), chargeableItemsHandler);
    }
    // From here on an unlock counts as happening in play and hides its UI targets, and Teardown
    // deinitialises the zones and items.
    wasInitialized = true;
    engine::Resources::UnloadUnusedAssets();

    // 23
    zonesUnlockHandler = std::make_shared<HangarZonesUnlockHandler>();
    zonesUnlockHandler->Initialize(this, zonesToIndicateOpen, zones);
    zonesUnlockHandler->CheckZones();
    if (Hooks().addQuests) questsController = Hooks().addQuests(*this);
    if (tutorialController && Hooks().startTutorial) Hooks().startTutorial(*tutorialController);
}

void Hangar::CollectZones() {
    // By the authored active flags: the hangar is set up inside the scene's load, before the objects
    // below it are activated.
    zones.clear();
    for (HangarZoneController* zone : gameObject()->GetComponentsInChildren<HangarZoneController>(true))
        if (ActiveBelow(zone->gameObject(), gameObject())) zones.push_back(zone);
    // Counts just the zones that are present and listed in zonesToCountUpgrades. With five active
    // zones, three of them listed, the hangar is finished at three.
    upgradesCountToComplete = int(std::count_if(zones.begin(), zones.end(), [this](const HangarZoneController* zone) {
        return std::find(zonesToCountUpgrades.begin(), zonesToCountUpgrades.end(), zone->ZoneType()) !=
               zonesToCountUpgrades.end();
    }));
}

void Hangar::RestorePosition() {
    if (engine::PlayerPrefs::GetInt(kShouldSpawnInPosition, 0) != 1) return;
    // Cleared before the text is parsed, so a damaged position is tried once and not on every
    // start.
    engine::PlayerPrefs::SetInt(kShouldSpawnInPosition, 0);
    const std::string text = engine::PlayerPrefs::GetString(kCharacterLastPosition, "");
    std::optional<engine::Vector3> position = ParsePosition(text);
    if (!position) {
        if (!text.empty()) engine::Log::Error("Hangar: the saved character position \"" + text + "\" is damaged");
        return;
    }
    MoveCharacter(ActivePlayer(), *position);
}

void Hangar::SubscribeZone(HangarZoneController* zone) {
    zone->OnItemUnlocked.Subscribe(this, &Hangar::Zone_OnItemUnlocked);
    zone->OnItemUpgraded.Subscribe(this, &Hangar::Item_OnItemUpgraded);
    zone->OnFullyUpgraded.Subscribe(this, &Hangar::Zone_OnFullyUpgraded);
    // Zones and their child items share one upgrade handler, so both kinds of level end up in the
    // same progress map. Teardown has to undo each subscription made here.
    for (const engine::Ref<UpgradableItem>& item : zone->UpgradableItems())
        if (item) item->OnItemUpgraded.Subscribe(this, &Hangar::Item_OnItemUpgraded);
}

// ---- events of the zones and items ----

void Hangar::Item_OnItemUpgraded(UpgradableItem* item, const std::string& levelText, bool isForce) {
    // The map is updated and saved before the event is raised, so listeners that read the stored
    // progress already see the new level.
    itemsProgress[ProgressKeyOf(item)] = levelText;
    SaveProgress();
    OnItemUpgraded.Raise(item, isForce);
}

void Hangar::Zone_OnItemUnlocked(UpgradableItem* item) {
    // An unlock is handled once, so the handler detaches itself first. Teardown unsubscribes again
    // for zones that were never unlocked.
    item->OnItemUnlocked.Unsubscribe(this, &Hangar::Zone_OnItemUnlocked);
    auto* zone = dynamic_cast<HangarZoneController*>(item);
    if (!zone) return;
    // Unlocks reported while the zones are being restored skip this step; only those after set-up
    // hide the zone's UI targets.
    if (wasInitialized) {
        if (EventsService* events = ServiceHub::EventsService()) {
            for (const UpgradableItem::DistanceHandlingUnit& unit : zone->HandlingUnits())
                if (unit.distanceHandler) events->MarkUITargetHide(unit.distanceHandler->transform());
        }
    }
    if (customersService) customersService->InitializeWithNewZone(zone);
    OnZoneUnlock.Raise(zone);
}

void Hangar::Zone_OnFullyUpgraded(UpgradableItem* item, bool isForce, bool isAuto) {
    auto* zone = dynamic_cast<HangarZoneController*>(item);
    if (zone && std::find(zonesToCountUpgrades.begin(), zonesToCountUpgrades.end(), zone->ZoneType()) !=
                    zonesToCountUpgrades.end())
        fullyUpgradedZones.push_back(item);
    // Forced and automatic upgrades still add the zone to the list above but do not send the
    // analytics event.
    if (int(fullyUpgradedZones.size()) >= upgradesCountToComplete && !isForce && !isAuto)
        engine::Vantro::trackEvent("hangar_finished", Lower(engine::EnumName(hangarId)));
}

void Hangar::HangarEvents_OnLevelLoaded() {
    engine::PlayerPrefs::SetInt(kShouldSpawnInPosition, 1);
    PlayerCharacter* player = ActivePlayer();
    CharacterRoots* roots = player ? player->Roots() : nullptr;
    if (!roots) return;
    const engine::Vector3 p = roots->transform()->position();
    // ParsePosition reads this text back: a character at (1.5, 0, -2) is stored as "1.5:0:-2".
    engine::PlayerPrefs::SetString(kCharacterLastPosition,
                                   NumberText(p.x) + ":" + NumberText(p.y) + ":" + NumberText(p.z));
}

// ---- queries ----

HangarZoneType Hangar::GetItemZone(const UpgradableItem* item) const {
    for (const HangarZoneController* zone : zones) {
        const auto& items = zone->UpgradableItems();
        if (std::any_of(items.begin(), items.end(), [item](const engine::Ref<UpgradableItem>& r) { return r == item; }))
            return zone->ZoneType();
    }
    return HangarZoneType::None;
}

HangarZoneController* Hangar::GetZoneByType(HangarZoneType type) const {
    for (HangarZoneController* zone : zones)
        if (zone->ZoneType() == type) return zone;
    return nullptr;
}

void Hangar::UpdateNavmesh(HangarZoneController* zone) {
    if (!zone) {
        // Null stands for all zones, and each call made here passes a real zone, so the recursion
        // is one level deep. Locked zones are skipped.
        for (HangarZoneController* each : zones) UpdateNavmesh(each);
        return;
    }
    if (zone->IsUnlocked() && zone->NavMesh()) zone->NavMesh()->BuildNavMesh();
}

// ---- debug actions ----

void Hangar::ForceFullUpgrade() {
    for (HangarZoneController* zone : zones) {
        // The zone is unlocked before its items are raised to their top level.
        if (!zone->IsUnlocked()) zone->Upgrade(true, false);
        for (const engine::Ref<UpgradableItem>& ref : zone->UpgradableItems()) {
            UpgradableItem* item = ref.Get();
            if (!item) continue;
            while (!item->IsFullyUpgraded()) {
                const int level = item->UpgradeLevel();
                item->Upgrade(true, false);
                // An upgrade that leaves the level unchanged would repeat forever, so the loop
                // gives up on that item. The worker loop below has the same guard.
                if (item->UpgradeLevel() == level) break;
            }
            while (item->WorkerUpgrader() && !item->WorkerUpgrader()->IsFullyUpgraded()) {
                const int level = item->WorkerUpgrader()->CurrentUpgradeLevel();
                item->UpdateWorker(true, false);
                if (item->WorkerUpgrader()->CurrentUpgradeLevel() == level) break;
            }
        }
    }
}

void Hangar::CompleteNextZone() {
    HangarZoneController* zone = nullptr;
    // Takes the first type, in list order, that is not yet in fullyUpgradedZones and has a zone in
    // this hangar. A type without a zone leaves the pointer null and the search goes on.
    for (HangarZoneType type : zonesToCountUpgrades) {
        const bool done = std::any_of(fullyUpgradedZones.begin(), fullyUpgradedZones.end(), [type](UpgradableItem* z) {
            auto* controller = dynamic_cast<HangarZoneController*>(z);
            return controller && controller->ZoneType() == type;
        });
        if (done) continue;
        if ((zone = GetZoneByType(type))) break;
    }
    if (!zone) return;
    const std::string place = "zone_" + Lower(engine::EnumName(zone->ZoneType()));
    if (!zone->IsUnlocked()) {
        Grant(zone->NextUpgradeCost(), place);
        zone->Upgrade(false, false);
    }
    for (const engine::Ref<UpgradableItem>& ref : zone->UpgradableItems()) {
        UpgradableItem* item = ref.Get();
        if (!item || item->ItemType() == UpgradeItemType::ZoneTransport) continue;
        while (!item->IsFullyUpgraded()) {
            const int level = item->UpgradeLevel();
            // The cost is read again on every pass because it belongs to the next level, and it is
            // credited before the upgrade is requested.
            Grant(item->NextUpgradeCost(), place);
            item->Upgrade(false, false);
            if (item->UpgradeLevel() == level) break;
        }
        // Items without a worker are done at this point; the others have their worker raised step
        // by step in the same way.
        if (!item->HasWorker()) continue;
        while (item->WorkerUpgrader() && !item->WorkerUpgrader()->IsFullyUpgraded()) {
            const int level = item->WorkerUpgrader()->CurrentUpgradeLevel();
            Grant(item->NextWorkerUpgradeCost(), place);
            item->UpdateWorker(false, false);
            if (item->WorkerUpgrader()->CurrentUpgradeLevel() == level) break;
        }
    }
}

void Hangar::CompleteTutorial() {
    if (tutorialController && Hooks().completeTutorial) Hooks().completeTutorial(*this);
}

// ---- lifecycle ----

void Hangar::OnEnable() {
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnLevelLoaded.Subscribe(this, &Hangar::HangarEvents_OnLevelLoaded);
}

void Hangar::OnDisable() {
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnLevelLoaded.Unsubscribe(this, &Hangar::HangarEvents_OnLevelLoaded);
    // Teardown belongs to disabling, not destruction, so the services are released while the zones
    // can still be reached.
    Teardown();
}

void Hangar::Teardown() {
    customersService.reset();
    // Each service is deinitialised only if it exists and is then reset, so a hangar disabled
    // before or during set-up, or torn down twice, passes through without harm.
    if (workersService) workersService->Deinitialize();
    workersService.reset();
    if (zonesUnlockHandler) zonesUnlockHandler->Deinitialize();
    zonesUnlockHandler.reset();
    if (rwHandler) rwHandler->Deinitialize();
    rwHandler.reset();
    if (receptionsHandler) receptionsHandler->Deinitialize();
    receptionsHandler.reset();
    currencyExchangeHandler.reset();
    for (HangarZoneController* zone : zones) {
        // The handlers are detached before anything is deinitialised, so an event raised while a
        // zone or item shuts down cannot change the saved progress.
        zone->OnItemUnlocked.Unsubscribe(this, &Hangar::Zone_OnItemUnlocked);
        zone->OnItemUpgraded.Unsubscribe(this, &Hangar::Item_OnItemUpgraded);
        zone->OnFullyUpgraded.Unsubscribe(this, &Hangar::Zone_OnFullyUpgraded);
        for (const engine::Ref<UpgradableItem>& item : zone->UpgradableItems()) {
            if (!item) continue;
            item->OnItemUpgraded.Unsubscribe(this, &Hangar::Item_OnItemUpgraded);
            if (wasInitialized) item->Deinitialize();
        }
        if (wasInitialized) zone->Deinitialize();
    }
    wasInitialized = false;
    if (!visited_) return;
    // Cleared before the event is raised, so each visit is matched by one departure even if
    // Teardown runs again.
    visited_ = false;
    OnHangarLeft.Raise(this);
}

void Hangar::Describe(engine::Fields<Hangar>& f) {
    f("queueController", &Hangar::queueController)("firstSpawnPoint", &Hangar::firstSpawnPoint)(
        "firstClientRunPoint", &Hangar::firstClientRunPoint)("zonesToIndicateOpen", &Hangar::zonesToIndicateOpen)(
        "canExchangeMoney", &Hangar::canExchangeMoney);
}

}  // namespace game
