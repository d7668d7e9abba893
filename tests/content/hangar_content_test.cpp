// Reads the shipped hangar scenes and data assets and fails where an entry needs something that no
// scene provides: a quest with nothing to count, a tutorial step without its target, a zone of the
// unlock order or a vehicle stand that is missing, a template path that leads nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/registrations.h"
#include "character/characters_data.h"
#include "character/utilizer.h"
#include "facilities/atm_stand.h"
#include "facilities/between_zones_transport.h"
#include "facilities/cabinet_task_item.h"
#include "facilities/cabinet_zone.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/exchange_currency.h"
#include "facilities/laboratory_stand.h"
#include "facilities/office_workplace.h"
#include "facilities/oil_derrick.h"
#include "facilities/telephone_booth.h"
#include "facilities/vehicle_craft_stand.h"
#include "framework/remote_config.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_shelf.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/unloading_area.h"
#include "hangar/worker_upgrader.h"
#include "platform/json/enum_traits.h"
#include "platform/json/json.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "quests/quests_data.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace game {
namespace {

// The text is taken by value, so the caller's string stays as it is. The lambda takes unsigned
// char because std::tolower is undefined for negative values, which a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The zone an object stands in, or null.
HangarZoneController* ZoneOf(const engine::Component* c) {
    // The walk starts at the component's own transform, so a component on the zone object itself
    // counts as standing in that zone. With nested zones the nearest one upwards wins.
    for (engine::Transform* t = c ? c->transform() : nullptr; t; t = t->parent())
        if (auto* zone = t->gameObject()->GetComponent<HangarZoneController>()) return zone;
    return nullptr;
}

// The true argument brings in inactive objects as well. The sleeping facilities depend on it:
// EveryFacilityInAZoneSleepsUntilTheZoneOpens finds them through this function and then expects
// them to be inactive.
template <class T>
std::vector<T*> All() {
    return engine::FindObjectsOfType<T>(true);
}

// Filters All by the zone type that ZoneOf finds, so an object outside every zone is dropped. The
// list is empty when nothing matches, which is what the callers test for.
template <class T>
std::vector<T*> InZone(HangarZoneType type) {
    std::vector<T*> found;
    for (T* c : All<T>())
        if (HangarZoneController* zone = ZoneOf(c); zone && zone->ZoneType() == type) found.push_back(c);
    return found;
}

// The type of the zone does not matter here, but an object that stands outside every zone does not
// count. With no T in the scene, any_of over the empty list gives false.
template <class T>
bool AnyInAZone() {
    const std::vector<T*> all = All<T>();
    return std::any_of(all.begin(), all.end(), [](T* c) { return ZoneOf(c) != nullptr; });
}

bool HasZone(HangarZoneType type) {
    const auto zones = All<HangarZoneController>();
    return std::any_of(zones.begin(), zones.end(), [type](auto* z) { return z->ZoneType() == type; });
}

// The part must be given in lower case, because only the object's name is lowered before the
// search: "vacuum" finds an object named "VacuumCleaner", while "Vacuum" would match nothing.
// Items outside a zone are passed over.
bool ItemNamed(const std::string& part) {
    const auto items = All<UpgradableItem>();
    return std::any_of(items.begin(), items.end(), [&](UpgradableItem* item) {
        return ZoneOf(item) && Lower(item->gameObject()->name()).find(part) != std::string::npos;
    });
}

// Unlike the checks built on AnyInAZone, this one accepts an item with a worker even if it stands
// in no zone.
bool HasWorkerItem() {
    const auto items = All<UpgradableItem>();
    return std::any_of(items.begin(), items.end(), [](UpgradableItem* item) { return item->HasWorker(); });
}

// Needs a task desk that lies in a Cabinet zone and also has an upgradable item among its
// ancestors. One such desk is enough; a desk that fails either condition is skipped and the next
// one is tried.
bool OfficeTaskDeskUnderAnItem() {
    const auto desks = All<CabinetTaskItem>();
    return std::any_of(desks.begin(), desks.end(), [](CabinetTaskItem* desk) {
        HangarZoneController* zone = ZoneOf(desk);
        if (!zone || zone->ZoneType() != HangarZoneType::Cabinet) return false;
        // The walk begins at the parent, so an UpgradableItem on the desk's own object does not
        // count. An ancestor that carries both an item and a zone controller is passed over, so
        // the zone object cannot pass for the item.
        for (engine::Transform* t = desk->transform()->parent(); t; t = t->parent())
            if (t->gameObject()->GetComponent<UpgradableItem>() &&
                !t->gameObject()->GetComponent<HangarZoneController>())
                return true;
        return false;
    });
}

using Check = std::function<bool()>;

// What each quest kind counts, as something the hangar must hold.
const std::map<HangarQuestState, Check>& QuestNeeds() {
    // The map is built once, at the first call, but its checks capture nothing and look at the
    // scene loaded when they run. Some need more than one object's presence: UnlockNewZone wants
    // at least two zones, so a scene with a single zone fails it, and the fire and VIP quests want
    // exactly one events controller. A new quest kind needs an entry here, or
    // EveryQuestFindsWhatItCountsInItsHangar stops at the first quest that uses it.
    static const std::map<HangarQuestState, Check> needs{
        {HangarQuestState::CompleteNOrders, [] { return AnyInAZone<HangarReception>(); }},
        {HangarQuestState::CollectMoneyFromNReceptions, [] { return AnyInAZone<HangarReception>(); }},
        {HangarQuestState::LoadNBoxesInUnpacker, [] { return AnyInAZone<HangarTransformator>(); }},
        {HangarQuestState::UnlockNItemsTypes, [] { return All<HangarTransformator>().size() >= 2; }},
        {HangarQuestState::UtilizeNItems, [] { return AnyInAZone<Utilizer>(); }},
        {HangarQuestState::MakeNUpgrades, [] { return AnyInAZone<UpgradableItem>(); }},
        {HangarQuestState::UnlockNewZone, [] { return All<HangarZoneController>().size() >= 2; }},
        {HangarQuestState::TakeNBoxesAtOneTime, [] { return AnyInAZone<UnloadingArea>(); }},
        {HangarQuestState::HireNWorkers, HasWorkerItem},
        {HangarQuestState::UpgradeNWorkersToMaxLevel, HasWorkerItem},
        {HangarQuestState::CompleteNHangarMissions, [] { return AnyInAZone<TelephoneBooth>(); }},
        {HangarQuestState::MakeNOfficeUpgrades,
         [] { return !InZone<UpgradableItem>(HangarZoneType::Cabinet).empty(); }},
        {HangarQuestState::HireNOfficeWorkers,
         [] { return !InZone<OfficeWorkplace>(HangarZoneType::Cabinet).empty(); }},
        {HangarQuestState::CollectMoneyFromOffice,
         [] { return !InZone<OfficeWorkplace>(HangarZoneType::Cabinet).empty(); }},
        {HangarQuestState::CompleteNOfficeMissions, OfficeTaskDeskUnderAnItem},
        {HangarQuestState::BuyVacuumCleaner, [] { return ItemNamed("vacuum"); }},
        {HangarQuestState::GetCashFromAtm, [] { return AnyInAZone<ATMStand>(); }},
        {HangarQuestState::PutOutTheFire, [] { return All<EmergencyEventsController>().size() == 1; }},
        {HangarQuestState::CompleteVipOrder, [] { return All<EmergencyEventsController>().size() == 1; }},
        {HangarQuestState::UnlockVehicle, [] { return AnyInAZone<VehicleCraftStand>(); }},
        {HangarQuestState::TryNewVehicle, [] { return AnyInAZone<LaboratoryStand>(); }},
        {HangarQuestState::RideVehiclesNTime, [] { return AnyInAZone<LaboratoryStand>(); }},
        {HangarQuestState::UnlockAllVehicles, [] { return AnyInAZone<VehicleCraftStand>(); }},
        {HangarQuestState::CompleteZoneTransportState, [] { return AnyInAZone<BetweenZonesTransport>(); }},
        {HangarQuestState::TravelByZoneTransport, [] { return AnyInAZone<BetweenZonesTransport>(); }},
        {HangarQuestState::ExchangeMoneyForOil, [] { return AnyInAZone<ExchangeCurrency>(); }},
        {HangarQuestState::FullyUpgradeOilPump, [] { return AnyInAZone<OilDerrick>(); }},
    };
    return needs;
}

// Each test gets a fresh fixture: the component types are registered before any asset or scene is
// read, and the engine is reset afterwards so that no scene objects carry over to the next test.
struct HangarContentTest : ::testing::Test {
    testing_support::TestWorld world;
    // The folder that holds scenes, data and resources. EveryTemplatePathResolves reads the files
    // under it directly, while the other tests go through the engine's loaders.
    fs::path root = HANGAR_ASSETS_DIR;

    void SetUp() override { app::RegisterAllComponents(); }
    void TearDown() override { engine::Engine::Reset(); }

    // The reset comes first so that the searches of All cannot find objects of the hangar loaded
    // before. The scene name comes from the enum name, so Harbor gives "LevelHarbor"; renaming an
    // enum value therefore changes which scene is sought. ASSERT_TRUE needs a void function and
    // leaves only this helper, not the test that called it.
    void Load(HangarType hangar) {
        engine::Engine::Reset();
        const std::string scene = "Level" + engine::EnumName(hangar);
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene)) << scene;
    }
};

TEST_F(HangarContentTest, EveryZoneOfTheUnlockOrderStandsInTheFirstHangar) {
    auto* data = engine::DataAssets::Get<HangarData>("HangarData");
    ASSERT_NE(data, nullptr);
    Load(HangarType::Hangar);
    // The first zone is asked for by itself, so it is required whether or not the unlock order
    // lists it.
    EXPECT_TRUE(HasZone(HangarZoneType::First));
    for (HangarZoneType type : data->ZonesUnlockOrder()) EXPECT_TRUE(HasZone(type)) << engine::EnumName(type);
}

// Each craft order is checked against a fresh load of its own hangar. A stand for a vehicle that
// the order does not name is accepted; only a missing one fails.
TEST_F(HangarContentTest, EveryVehicleOfACraftOrderHasAStandInTheLaboratoryOfItsHangar) {
    auto* characters = engine::DataAssets::Get<CharactersData>("CharactersData");
    ASSERT_NE(characters, nullptr);
    for (const auto& order : characters->itemsCraftOrder) {
        SCOPED_TRACE(engine::EnumName(order.hangar));
        Load(order.hangar);
        // Collected as a set because only the presence of a vehicle type matters here; two stands
        // of one type count as one.
        std::set<CharacterType> stands;
        for (LaboratoryStand* stand : InZone<LaboratoryStand>(HangarZoneType::Laboratory)) stands.insert(stand->type);
        for (CharacterType vehicle : order.characters)
            EXPECT_TRUE(stands.count(vehicle)) << "no stand for " << engine::EnumName(vehicle);
        // Exactly one craft stand is wanted, so both a laboratory without one and a laboratory
        // with two fail.
        EXPECT_EQ(InZone<VehicleCraftStand>(HangarZoneType::Laboratory).size(), 1u);
    }
}

// The scene is loaded once for each hangar entry and shared by all its quests, since the checks
// only search it and change nothing.
TEST_F(HangarContentTest, EveryQuestFindsWhatItCountsInItsHangar) {
    auto* quests = engine::DataAssets::Get<QuestsData>("QuestsData");
    ASSERT_NE(quests, nullptr);
    for (const QuestsData::QuestsByHangar& entry : quests->quests) {
        Load(entry.hangar);
        for (const QuestsData::QuestInfo& quest : entry.quests) {
            SCOPED_TRACE(quest.questKey);
            const auto need = QuestNeeds().find(quest.questType);
            // This has to be an assertion that ends the test, because the next line calls through
            // the iterator, and that is not allowed when it equals end().
            ASSERT_NE(need, QuestNeeds().end()) << "no content check for " << engine::EnumName(quest.questType);
            EXPECT_TRUE(need->second()) << engine::EnumName(quest.questType) << " has nothing to count";
        }
    }
}

// Each row pairs a hangar with a condition on its loaded scene. The scene is loaded anew for every
// row, and a failed condition does not stop the rows after it, so one run shows every target that
// is missing.
TEST_F(HangarContentTest, EveryTutorialStepFindsItsTarget) {
    struct Case {
        HangarType hangar;
        const char* what;
        Check holds;
    };
    const Case cases[] = {
        {HangarType::Hangar, "the first zone's reception, machine and bay",
         [] {
             return !InZone<HangarReception>(HangarZoneType::First).empty() &&
                    !InZone<HangarTransformator>(HangarZoneType::First).empty() &&
                    !InZone<UnloadingArea>(HangarZoneType::First).empty();
         }},
        {HangarType::Hangar, "a transformator in the second zone (fire)",
         [] { return !InZone<HangarTransformator>(HangarZoneType::Second).empty(); }},
        {HangarType::Hangar, "a transformator in the third zone (VIP)",
         [] { return !InZone<HangarTransformator>(HangarZoneType::Third).empty(); }},
        {HangarType::Hangar, "an office desk item with the task desk under an item", OfficeTaskDeskUnderAnItem},
        {HangarType::Hangar, "an office clerk desk and a decor item",
         [] {
             // The cabinet items are sorted by name and type. An item with "desk" in its name, in
             // any case, counts as a desk. An item without it is decor unless it is an
             // OfficeWorkplace, so "Plant" on a plain item is decor, while a workplace named
             // "Clerk" is neither. The row needs one of each.
             const auto items = InZone<UpgradableItem>(HangarZoneType::Cabinet);
             const bool decor = std::any_of(items.begin(), items.end(), [](UpgradableItem* item) {
                 return !dynamic_cast<OfficeWorkplace*>(item) &&
                        Lower(item->gameObject()->name()).find("desk") == std::string::npos;
             });
             const bool desk = std::any_of(items.begin(), items.end(), [](UpgradableItem* item) {
                 return Lower(item->gameObject()->name()).find("desk") != std::string::npos;
             });
             // Beside the two named items, the office needs a real OfficeWorkplace component,
             // since a name with "desk" alone does not prove one, and the whole scene must hold
             // exactly one CabinetZone.
             return decor && desk && !InZone<OfficeWorkplace>(HangarZoneType::Cabinet).empty() &&
                    All<CabinetZone>().size() == 1;
         }},
        {HangarType::Hangar, "the craft stand and the scooter stand in the laboratory",
         [] {
             // The scooter is looked up by the stand's vehicle type, not by its object name, so
             // renaming the stand does not affect this row.
             const auto stands = InZone<LaboratoryStand>(HangarZoneType::Laboratory);
             return !InZone<VehicleCraftStand>(HangarZoneType::Laboratory).empty() &&
                    std::any_of(stands.begin(), stands.end(),
                                [](LaboratoryStand* s) { return s->type == CharacterType::ThreeWheelScooter; });
         }},
        {HangarType::Harbor, "the first zone's oil pump, reception, exchanger and machine",
         [] {
             return !InZone<OilDerrick>(HangarZoneType::First).empty() &&
                    !InZone<HangarReception>(HangarZoneType::First).empty() &&
                    !InZone<ExchangeCurrency>(HangarZoneType::First).empty() &&
                    !InZone<HangarTransformator>(HangarZoneType::First).empty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.hangar)) + ": " + c.what);
        Load(c.hangar);
        EXPECT_TRUE(c.holds());
    }
}

// A facility placed in a zone sleeps under what the zone's purchase shows, so that it wakes with the zone.
TEST_F(HangarContentTest, EveryFacilityInAZoneSleepsUntilTheZoneOpens) {
    for (HangarType hangar : {HangarType::Hangar, HangarType::Harbor}) {
        Load(hangar);
        // The five kinds are gathered as plain components, so that one loop can apply the same two
        // checks to all of them. A new kind of facility is covered only once it is added here.
        std::vector<engine::Component*> facilities;
        for (auto* c : All<VehicleCraftStand>()) facilities.push_back(c);
        for (auto* c : All<CabinetTaskItem>()) facilities.push_back(c);
        for (auto* c : All<ATMStand>()) facilities.push_back(c);
        for (auto* c : All<TelephoneBooth>()) facilities.push_back(c);
        for (auto* c : All<Utilizer>()) facilities.push_back(c);
        // Without this check a hangar in which nothing was found would pass, as the loop below
        // would have nothing to test. It looks at the five kinds together, so a hangar may lack
        // some of them.
        EXPECT_FALSE(facilities.empty());
        for (engine::Component* c : facilities) {
            SCOPED_TRACE(engine::EnumName(hangar) + " " + c->gameObject()->name());
            EXPECT_NE(ZoneOf(c), nullptr) << "stands in no zone";
            EXPECT_FALSE(c->gameObject()->activeInHierarchy()) << "awake before its zone is bought";
        }
    }
}

// The built-in reception limits (what a reception holds while the game is closed) are the limits of
// its receptionist steps in the scene.
TEST_F(HangarContentTest, TheDefaultReceptionLimitsAreTheScenesReceptionistLimits) {
    // A default-constructed config supplies the built-in table. Its levels are the hangar's number
    // as text, the zone name in lower case, the reception's name in lower case, and then a list of
    // limits.
    engine::JsonParseResult table = engine::ParseJson(VantroGameConfig{}.receptionsLimitBalance);
    ASSERT_TRUE(table) << table.error;
    for (HangarType hangar : {HangarType::Hangar, HangarType::Harbor}) {
        Load(hangar);
        engine::Json& rows = table.value[std::to_string(int(hangar))];
        for (HangarReception* reception : All<HangarReception>()) {
            HangarZoneController* zone = ZoneOf(reception);
            // The zone's type is part of the key into the table, so a reception outside every zone
            // cannot be looked up and ends the test.
            ASSERT_NE(zone, nullptr);
            const std::string key = Lower(engine::EnumName(zone->ZoneType())) + "/" + Lower(reception->GetName());
            SCOPED_TRACE(engine::EnumName(hangar) + " " + key);
            std::vector<int> scene;
            // Steps that carry another kind of data are skipped, and the rest keep their order.
            // The comparison below covers values, order and length: scene limits 2 and 4 match a
            // row of [2, 4], but neither [4, 2] nor [2, 4, 6].
            for (const ItemUpgradeInfo& step : reception->WorkerUpgrades())
                if (const auto* data = step.DataAs<ReceptionWorkerData>()) scene.push_back(data->receptionLimit);
            engine::Json& row = rows[Lower(engine::EnumName(zone->ZoneType()))][Lower(reception->GetName())];
            // Stops before get is asked to turn something that is not a list into a vector.
            ASSERT_TRUE(row.is_array()) << "no built-in limits";
            EXPECT_EQ(row.get<std::vector<int>>(), scene);
        }
    }
}

// Every text in the hangar scenes, the templates and the hangar's data assets that names a template
// ("Prefabs/…", "Ui/…") leads to one. The levels' scenes and data are the levels content test's.
TEST_F(HangarContentTest, EveryTemplatePathResolves) {
    // These are compared with the file name without its extension, so they are written without
    // ".json".
    const std::set<std::string> levelsOwn = {"CharacterItemsData", "LevelsData"};
    std::vector<std::string> missing;
    // The walk is a std::function declared by its full type because the lambda calls itself, which
    // it could not do through a variable declared auto. Iterating an object yields its values, not
    // its keys, so a path used as a key is not examined. For {"a": ["Ui/X"]} it goes through the
    // object and the list and then tests "Ui/X".
    std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& j,
                                                                            const std::string& file) {
        if (j.is_object() || j.is_array()) {
            for (const auto& child : j) walk(child, file);
        } else if (j.is_string()) {
            const std::string text = j.get<std::string>();
            // rfind with position 0 is a test for the beginning of the text; a path in the middle
            // of a longer text is not looked up.
            if ((text.rfind("Prefabs/", 0) == 0 || text.rfind("Ui/", 0) == 0) && !engine::Resources::Exists(text))
                missing.push_back(file + ": " + text);
        }
    };
    std::vector<fs::path> files = {root / "scenes" / "LevelHangar.json", root / "scenes" / "LevelHarbor.json"};
    // Both folders are searched at every depth. Files that are not JSON, the names in levelsOwn
    // and those that begin with "LevelsGroup" are left out.
    for (const char* folder : {"data", "resources"})
        for (const auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file() && e.path().extension() == ".json" && !levelsOwn.count(e.path().stem().string()) &&
                e.path().stem().string().rfind("LevelsGroup", 0) != 0)
                files.push_back(e.path());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of reading the file into a string.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::JsonParseResult parsed = engine::ParseJson(text);
        ASSERT_TRUE(parsed) << file << ": " << parsed.error;
        walk(parsed.value, fs::relative(file, root).generic_string());
    }
    // Missing paths are reported after all files are walked, so a single run lists each of them
    // with its file. A path named twice appears twice.
    for (const std::string& m : missing) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace game
