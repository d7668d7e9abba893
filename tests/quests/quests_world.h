// The quests' test world: services, the scheduler, a data hub with its own quests and hangar data, a
// hangar object that is not built (its zones are set by the tests), and readers of what the quests
// send to the panel and to analytics.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registrations.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "quests/base_quest.h"
#include "quests/quests_data.h"
#include "support/test_world.h"

namespace game::quests_test {

struct QuestsWorld : ::testing::Test {
    testing_support::TestWorld world{0.05f};
    // The data hub is given the addresses of these two members, so tests may go on changing them
    // after SetUp.
    QuestsData questsData;
    HangarData hangarData;
    Hangar* hangar = nullptr;
    // Filled by the subscriptions made in SetUp, in the order sent. Tests that look at one phase
    // clear the list before it.
    std::vector<QuestEventInfo> reports;
    struct QuestReport {
        std::string tag, text;
        bool started;
        std::string place, kind;
        int value;
    };
    std::vector<QuestReport> analytics;
    std::vector<std::string> moneyPlaces;

    // A derived fixture returns true to have the UI loaded. SetUp asks before the services start,
    // so the answer cannot depend on them.
    virtual bool WantsUi() const { return false; }

    // The order matters: preferences move to memory before anything can read them, components are
    // registered before any object is given one, and the services exist before the subscriptions,
    // which are reached through ServiceHub.
    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        app::RegisterAllComponents();
        engine::Vantro::Configure({});
        if (WantsUi()) engine::Instantiate(engine::Resources::Load("Ui/UiManager"));
        ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->quests = &questsData;
        hub->hangar = &hangarData;
        hangar = engine::GameObject::Create("Hangar")->AddComponent<Hangar>();
        hangar->SetHangarId(HangarType::Hangar);
        Hub().OnQuestUpdated.Subscribe(this, [this](const QuestEventInfo& info) { reports.push_back(info); });
        ServiceHub::EventsService()->AnalyticsEvents().OnQuestStateChanged.Subscribe(
            this, [this](const std::string& tag, const std::string& text, bool started, const std::string& place,
                         const std::string& kind, int value) {
                analytics.push_back({tag, text, started, place, kind, value});
            });
        ServiceHub::EventsService()->AnalyticsEvents().OnMoneyWillChange.Subscribe(
            this, [this](int, Currency, const std::string& place) { moneyPlaces.push_back(place); });
        // Comes last, so that a test looking for a logged error does not find one from the setup.
        world.ClearLog();
    }
    // The hub points at members of this fixture, so it is detached before the engine is reset. The
    // hub may already be gone, hence the check.
    void TearDown() override {
        if (DataHub* hub = DataHub::instance.Get()) {
            hub->quests = nullptr;
            hub->hangar = nullptr;
        }
        engine::Engine::Reset();
    }

    static EventsService& Events() { return *ServiceHub::EventsService(); }
    // This is the hub of hangar events, not the DataHub that holds the configuration.
    static HangarEvents& Hub() { return ServiceHub::EventsService()->HangarEvents(); }
    static int Money() { return ServiceHub::MoneyService()->GetValue(Currency::money); }

    // The video reward the quests scale (the hangar data's table for the first zone of the first hangar).
    void SetVideoReward(int amount) {
        HangarData::RwSettingsByRoom row;
        row.hangarType = HangarType::Hangar;
        row.zoneType = HangarZoneType::First;
        row.settings = {{0, amount}};
        // Replaces the whole table, so a second call overrides the first amount.
        hangarData.rwRewardsByUpgradesCount = {row};
    }

    // Quests of one hangar share one entry and keep the order in which they were added, which the
    // selection follows. The reference points into a vector, so use it before the next AddQuest,
    // which may move the elements.
    QuestsData::QuestInfo& AddQuest(HangarQuestState type, const std::string& key, int number = 1, bool repeat = false,
                                    HangarType where = HangarType::Hangar) {
        QuestsData::QuestsByHangar* entry = nullptr;
        for (auto& e : questsData.quests)
            if (e.hangar == where) entry = &e;
        if (!entry) {
            questsData.quests.push_back({where, {}});
            entry = &questsData.quests.back();
        }
        entry->quests.push_back({type, key, number, repeat, 1.0f});
        return entry->quests.back();
    }
    void AddPhrase(HangarQuestState type, const std::string& text) { questsData.questsPhrases.push_back({type, text}); }

    // Builds a record without touching questsData, so a quest can be checked or entered with no
    // controller and no configured list.
    BaseQuest::QuestData Record(HangarQuestState type, int number = 1, const std::string& key = "q") {
        BaseQuest::QuestData record;
        record.info = {type, key, number, false, 1.0f};
        record.hangar = hangar;
        return record;
    }

    // A zone of the hangar (bought when `unlocked`), with items added by AddItem.
    HangarZoneController* AddZone(HangarZoneType type, bool unlocked = true) {
        auto* zone = engine::GameObject::Create("Zone" + std::to_string(hangar->zones.size()), hangar->transform())
                         ->AddComponent<HangarZoneController>();
        zone->itemType = UpgradeItemType::Zone;
        zone->zoneType = type;
        zone->minLevelToUnlcok = 1;
        // A zone has a single step, so level 1 is both bought and complete.
        zone->upgradeInfos.resize(1);
        zone->upgradeLevel = unlocked ? 1 : 0;
        // Zones are listed by hand because the hangar does not collect them here; the size of the
        // list also numbers the object names.
        hangar->zones.push_back(zone);
        return zone;
    }
    // Adds an item that stands at `level` out of `steps`; level 0 is not bought, and level equal
    // to steps is complete. The steps start with default data, which a test fills in where a quest
    // reads it. Give T when the quest needs a derived item type.
    template <typename T = UpgradableItem>
    T* AddItem(HangarZoneController* zone, const std::string& name, UpgradeItemType type, int steps, int level) {
        T* item = engine::GameObject::Create(name, zone->transform())->template AddComponent<T>();
        item->itemType = type;
        item->minLevelToUnlcok = 1;
        item->upgradeInfos.resize(size_t(steps));
        item->upgradeLevel = level;
        zone->upgradableItems.emplace_back(item);
        return item;
    }
};

}  // namespace game::quests_test
