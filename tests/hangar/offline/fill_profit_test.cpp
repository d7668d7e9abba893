// Offline income turned into stored rewards at hangar start, and the queries over saved progress.
#include "framework/analytics_keys.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/reception_price_settings.h"
#include "offline_fixture.h"

namespace game::offline_test {
namespace {

using HT = HangarType;
using ZT = HangarZoneType;
using IT = UpgradeItemType;
using Income = std::map<ZT, int>;
using Row = ReceptionPriceSettings::ReceptionPrices;

// A live hangar 1 whose zones are built in code; the hangar was left `awaySeconds` before start-up.
struct FillTest : OfflineTest {
    // Created anew in SetUp; Zone fills its zone list, and tests that run a table of cases empty
    // that list before each case.
    Hangar* hangar = nullptr;
    // Receptions keep a pointer to this member, so a test changes the prices by editing it in
    // place, even after a reception was built.
    ReceptionPriceSettings prices;  // one row per receptionist level, average reward 100
    // Read when Fill runs, so a test has to set it before that call.
    int awaySeconds = 30;

    void SetUp() override {
        OfflineTest::SetUp();
        // Level 1 averages (50 + 150) / 2 = 100 and level 2 has a single 100, so both levels count
        // a reward of 333 as 4. There is no row for level 3, which one test relies on.
        prices.prices = {Row{1, {{BoxType::None, 1, 50}, {BoxType::None, 2, 150}}}, Row{2, {{BoxType::None, 1, 100}}}};
        // The three balances are optional. They are given empty values here because the helpers
        // below dereference them without asking.
        data->remoteReceptionsLimit.emplace();
        data->cabWorkersRemoteBalance.emplace();
        data->oilRemoteBalance.emplace();
        hangar = engine::GameObject::Create("LevelHangar")->AddComponent<Hangar>();
        // The hangar's number, 1, is the "_1" at the end of the reward keys and the "1" of the
        // "LastVisited1" key.
        hangar->SetHangarId(HT::Hangar);
    }
    void TearDown() override {
        hangar->zones.clear();
        OfflineTest::TearDown();
    }

    // Returns the zone of this type, or creates it on first use, so that items added to the same
    // zone share one controller. After the zone list is cleared, the next call builds a fresh zone
    // without items.
    HangarZoneController* Zone(ZT type) {
        for (HangarZoneController* zone : hangar->zones)
            if (zone->ZoneType() == type) return zone;
        auto* zone = engine::GameObject::Create(engine::EnumName(type), hangar->transform())
                         ->AddComponent<HangarZoneController>();
        zone->zoneType = type;
        hangar->zones.push_back(zone);
        return zone;
    }
    template <typename T = UpgradableItem>
    T* Item(ZT zoneType, const std::string& name, IT kind, const std::string& level) {
        // An item exists in two places: live in its zone, and as an entry "Zone+Name" in the
        // progress object. The entry reaches the store only when Fill runs, so a test can still
        // remove it to get a live item without progress.
        HangarZoneController* zone = Zone(zoneType);
        T* item = engine::GameObject::Create(name, zone->transform())->AddComponent<T>();
        item->itemType = kind;
        zone->upgradableItems.push_back(item);
        progress[engine::EnumName(zoneType) + "+" + name] = level;
        return item;
    }
    // A reception with a receptionist limit per level (remote) and the shared price table.
    HangarReception* Reception(ZT zone, const std::string& name, const std::string& level,
                               std::vector<int> limits = {10000, 10000}) {
        // In a level such as "1+2" the part after the plus is the receptionist level, counted from
        // 1, while the limits are indexed from 0: "1+2" uses limits[1]. The limits are filed under
        // the lower-cased name, but the progress and reward keys keep the name as written.
        auto* reception = Item<HangarReception>(zone, name, IT::Reception, level);
        reception->prices = &prices;
        (*data->remoteReceptionsLimit)[HT::Hangar][zone][analytics::LowerCase(name)] = std::move(limits);
        return reception;
    }
    // Appends a row, so a test that calls it once per case has to clear the list first.
    void SetProfit(ZT zone, int perMinute) { data->profit.push_back({HT::Hangar, zone, perMinute}); }

    // Saves the progress, starts the services with the hangar left awaySeconds ago, fills.
    void Fill() {
        // Both preferences have to be in the store before Start, because the services come up over
        // it. The leave time is counted back from the test clock, which makes the time away equal
        // to awaySeconds.
        SetProgress(HT::Hangar, progress);
        SetPref("LastVisited1", Text(Now().AddSeconds(-awaySeconds)));
        Start();
        hangar->FillProfit();
    }
    // A missing key reads as 0. Tests that must tell "not written" from "written as 0" use HasKey
    // or plant -1 beforehand.
    static int Reward(const std::string& prefix, const std::string& item) { return IntPref(prefix + item + "_1"); }

    engine::Json progress = engine::Json::object();
};

// Three receptions share the 1000, so each is due 333. What ReceptionC cannot take is not passed
// on: it accepts 200 of its 333, and the other two still get 333.
TEST_F(FillTest, ZoneIncomeIsSharedAmongStaffedReceptionsEachCappedByItsRoom) {
    SetProfit(ZT::First, 2000);  // 1000 in 30 s
    Reception(ZT::First, "ReceptionA", "1+1");
    Reception(ZT::First, "ReceptionB", "2+1");
    Reception(ZT::First, "ReceptionC", "1+1", {250});
    Reception(ZT::First, "ReceptionNoWorker", "1+0");
    Reception(ZT::First, "ReceptionNoProgress", "1+1");
    // The reception stays in the live zone but loses its saved level, so it is left out of the
    // division. Counting it would make the share 1000 / 4 = 250.
    progress.erase("First+ReceptionNoProgress");
    // Leaves room for 250 - 50 = 200, less than the share of 333, so the limit decides here.
    SetPref("RewardOnReception_First+ReceptionC_1", 50);
    Fill();

    EXPECT_EQ(Reward("RewardOnReception_", "First+ReceptionA"), 333) << "1000 over three, the remainder dropped";
    EXPECT_EQ(Reward("RewardOnReception_", "First+ReceptionB"), 333);
    EXPECT_EQ(Reward("RewardOnReception_", "First+ReceptionC"), 250) << "50 stored, room 200";
    EXPECT_EQ(Reward("MoneyOnReception_", "First+ReceptionA"), 4) << "333 / average 100, rounded up";
    // The count is worked out from the whole stored reward, 250 / 100 rounded up, and not from the
    // 200 just added, which would give 2.
    EXPECT_EQ(Reward("MoneyOnReception_", "First+ReceptionC"), 3);
    // Checks for the key itself, since Reward would return 0 for a missing key as well.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardOnReception_First+ReceptionNoWorker_1"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardOnReception_First+ReceptionNoProgress_1"));
    // A reception without a worker or without progress is an ordinary state and is skipped without
    // an error.
    EXPECT_TRUE(world.errors().empty());
}

// The count follows the total after adding and capping. In the room case 9900 + 500 = 10400 is cut
// to 10000, and 10000 / 100 gives 100. With an empty price row the reward is still stored, but the
// count is 0 as there is no average to divide by.
TEST_F(FillTest, TheMoneyCountIsTheStoredRewardOverTheAveragePriceRoundedUp) {
    struct Case {
        const char* name;
        int stored;
        int perMinute;  // earned in 30 s: half of it
        std::vector<int> rewards;
        int reward;
        int count;
    };
    const Case cases[] = {
        {"250 over 100", 0, 500, {100}, 250, 3},
        {"200 over 100", 0, 400, {50, 150}, 200, 2},
        {"added to what is stored", 150, 200, {100}, 250, 3},
        {"an empty price row has no average", 0, 400, {}, 200, 0},
        {"capped by the room", 9900, 1000, {100}, 10000, 100},
        {"no income, nothing handled", 30, 0, {100}, 30, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Services, store, profit rows, zones and progress are all renewed, so nothing from one
        // case enters the sums of the next.
        ServiceHub::Reset();
        engine::PlayerPrefs::DeleteAll();
        data->profit.clear();
        SetProfit(ZT::First, c.perMinute);
        ReceptionPriceSettings::ReceptionPrices row{1, {}};
        for (int reward : c.rewards) row.itemsPrices.push_back({BoxType::None, 1, reward});
        prices.prices = {row};
        hangar->zones.clear();
        progress = engine::Json::object();
        Reception(ZT::First, "Reception", "1+1");
        SetPref("RewardOnReception_First+Reception_1", c.stored);
        // A count of -1 marks the key as untouched: with no income it must still be there after
        // Fill, although 30 is stored.
        SetPref("MoneyOnReception_First+Reception_1", -1);
        Fill();
        EXPECT_EQ(Reward("RewardOnReception_", "First+Reception"), c.reward);
        EXPECT_EQ(Reward("MoneyOnReception_", "First+Reception"), c.count);
    }
}

// Three limits are given so that the limit lookup succeeds for level 3 and the missing price row
// is what stops ReceptionA. It still counts in the division, so ReceptionB gets 1000 / 2 = 500 and
// not 1000.
TEST_F(FillTest, AReceptionWithoutAPriceRowForItsReceptionistGetsNothingAndIsLogged) {
    SetProfit(ZT::First, 2000);
    Reception(ZT::First, "ReceptionA", "1+3", {100, 100, 100});
    Reception(ZT::First, "ReceptionB", "1+1");
    Fill();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardOnReception_First+ReceptionA_1"));
    EXPECT_TRUE(world.LoggedError("no price row for receptionist level 3"));
    EXPECT_EQ(Reward("RewardOnReception_", "First+ReceptionB"), 500) << "the share still counts both";
}

// Level 2 has a price row but no second limit, so the room is 0. The log counts from 0 and
// therefore names level 1.
TEST_F(FillTest, AReceptionistLevelBeyondTheLimitsHasNoRoom) {
    SetProfit(ZT::First, 2000);
    Reception(ZT::First, "ReceptionA", "1+2", {100});
    Fill();
    EXPECT_EQ(Reward("RewardOnReception_", "First+ReceptionA"), 0);
    EXPECT_TRUE(world.LoggedError("no limit for receptionist level 1"));
}

struct OfficeTest : FillTest {
    // The balance is filed by hangar and lower-cased desk name, without the zone, while the
    // progress entry carries the zone.
    void Desk(const std::string& level, HangarData::CabWorkerInfo info) {
        Item(ZT::Cabinet, "Desk", IT::CabinetItem, level);
        (*data->cabWorkersRemoteBalance)[HT::Hangar]["desk"] = std::move(info);
    }
};

// At rate 10, 35 s hold 3 whole payouts of 0.7 * 100 = 70, which makes 210. At rate 1 there are 35
// payouts, 2450 in all, so 900 is raised only to the limit of 1000, and 1000 / 70 rounds up to 15.
// Rate 0 adds nothing, but the count of the stored 70 is still written as 1.
TEST_F(OfficeTest, DesksEarnFromTheSecondLevelAtTheirFirstFactor) {
    struct Case {
        const char* name;
        std::string level;
        int rate;
        int stored;
        int reward;
        int count;
    };
    // 35 s away; factor 0.7, 100 a payout, limit 1000: 70 a money box.
    const Case cases[] = {
        {"level 1 earns nothing", "1", 10, 0, 0, -1},
        {"level 2: three payouts", "2", 10, 0, 210, 3},
        {"added to what is stored", "3", 10, 140, 350, 5},
        {"capped by the limit", "2", 1, 900, 1000, 15},
        {"a stored reward above the limit is kept", "2", 10, 1200, 1200, 18},
        {"rate 0 pays nothing", "2", 0, 70, 70, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceHub::Reset();
        engine::PlayerPrefs::DeleteAll();
        hangar->zones.clear();
        progress = engine::Json::object();
        // 35 is not a multiple of the rate of 10, so a part payout would show in the result if it
        // were paid.
        awaySeconds = 35;
        // The factors differ so that the wrong one would be noticed: three payouts at 1.0 or 1.2
        // add 300 or 360 where 210 is expected.
        Desk(c.level, {{0.7f, 1.0f, 1.2f}, 100, c.rate, 1000, Currency::money});
        // Nothing is written for 0, so those cases begin without a reward key.
        if (c.stored) SetPref("RewardOnOfficeWorker_Cabinet+Desk_1", c.stored);
        SetPref("MoneyOnOfficeWorker_Cabinet+Desk_1", -1);
        Fill();
        EXPECT_EQ(Reward("RewardOnOfficeWorker_", "Cabinet+Desk"), c.reward);
        EXPECT_EQ(Reward("MoneyOnOfficeWorker_", "Cabinet+Desk"), c.count);
    }
}

// Two separate gaps: Desk has a balance entry whose factor list is empty, and OtherDesk has no
// entry at all. Each is logged with its own message, and neither gets a reward key.
TEST_F(OfficeTest, ADeskWithoutBalanceOrFactorsGetsNothingAndIsLogged) {
    Desk("2", {{}, 100, 10, 1000, Currency::money});
    Item(ZT::Cabinet, "OtherDesk", IT::CabinetItem, "2");
    Fill();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardOnOfficeWorker_Cabinet+Desk_1"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardOnOfficeWorker_Cabinet+OtherDesk_1"));
    EXPECT_TRUE(world.LoggedError("Desk_1: the office balance has no factors"));
    EXPECT_TRUE(world.LoggedError("OtherDesk_1: no office balance entry"));
}

// A missing balance as a whole is passed over silently, unlike a missing entry in an existing one.
// The desk is added through Item because the Desk helper would dereference the empty optional.
TEST_F(OfficeTest, WithoutAnOfficeBalanceDesksAreSkipped) {
    data->cabWorkersRemoteBalance.reset();
    Item(ZT::Cabinet, "Desk", IT::CabinetItem, "2");
    Fill();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardOnOfficeWorker_Cabinet+Desk_1"));
    EXPECT_TRUE(world.errors().empty());
}

struct OilTest : FillTest {
    // A saved level uses the row one below it, counted from 0: level "2" reads rows[1]. Each call
    // appends an entry to the hangar's list, and the pump is named there in lower case.
    void Pump(const std::string& level, std::vector<OilDerrickData> rows) {
        Item(ZT::Second, "Pump", IT::OilDerrick, level);
        data->oilRemoteBalance->operator[](HT::Hangar).push_back({ZT::Second, "pump", std::move(rows)});
    }
};

// Level 2 gets 3 payouts of 5, and 15 / 4 rounds up to 4; level 3 gets 5 payouts of 9, and 45 / 4
// rounds up to 12. Near the limit, 490 + 15 = 505 is cut to 500. With two filler rows the average
// is 9 / 3 = 3, so the stored 6 counts as 2.
TEST_F(OilTest, PumpsEarnFromTheirCurrentRowAndCountBoxesAtTheAverageRate) {
    // An empty row pays nothing when it is the current one, yet it still lowers the average used
    // for the count.
    const OilDerrickData filler{};
    const OilDerrickData first{500, 5, Currency::oil, 10};
    const OilDerrickData second{800, 9, Currency::oil, 6};
    struct Case {
        const char* name;
        std::string level;
        std::vector<OilDerrickData> rows;
        int stored;
        int reward;
        int count;
    };
    // 35 s away. Averages include the filler rows: (0 + 5 + 9) / 3 = 4.
    const Case cases[] = {
        {"level 1 earns nothing", "1", {filler, first, second}, 0, 0, -1},
        {"level 2: floor(3.5) payouts of 5", "2", {filler, first, second}, 0, 15, 4},
        {"level 3: floor(5.83) payouts of 9", "3", {filler, first, second}, 0, 45, 12},
        {"a filler row as the current one earns nothing", "2", {filler, filler, second}, 6, 6, 2},
        {"capped by the row's limit", "2", {filler, first, second}, 490, 500, 125},
        {"a stored reward above the limit is kept", "2", {filler, first, second}, 900, 900, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceHub::Reset();
        engine::PlayerPrefs::DeleteAll();
        hangar->zones.clear();
        // Replaces the balance with an empty one, because Pump only appends and the previous
        // case's rows would stay in the list.
        data->oilRemoteBalance.emplace();
        progress = engine::Json::object();
        awaySeconds = 35;
        Pump(c.level, c.rows);
        if (c.stored) SetPref("RewardOnOilDerrick_Second+Pump_1", c.stored);
        // The box count of a pump has its own key form, "OilDerrick" followed directly by the
        // zone, with no "MoneyOn" prefix.
        SetPref("OilDerrickSecond+Pump_1", -1);
        Fill();
        EXPECT_EQ(Reward("RewardOnOilDerrick_", "Second+Pump"), c.reward);
        EXPECT_EQ(Reward("OilDerrick", "Second+Pump"), c.count);
    }
}

// The logged level is the saved one less 2, as earning starts at saved level 2: "4" is reported as
// 2 and "2" as 0. Level "4" would need rows[3], and only two rows exist.
TEST_F(OilTest, APumpBeyondItsRowsOrWithoutARowGetsNothingAndIsLogged) {
    Pump("4", {OilDerrickData{}, OilDerrickData{500, 5, Currency::oil, 10}});
    Item(ZT::Second, "OtherPump", IT::OilDerrick, "2");
    Fill();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardOnOilDerrick_Second+Pump_1"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardOnOilDerrick_Second+OtherPump_1"));
    EXPECT_TRUE(world.LoggedError("Pump_1: no balance row for level 2"));
    EXPECT_TRUE(world.LoggedError("OtherPump_1: no balance row for level 0"));
}

// The first fill proves that the set-up does earn, 1000 in 30 s, so the unchanged 1000 in the loop
// is due to the unreadable progress alone.
TEST_F(FillTest, NoProgressOrDamagedProgressAddsNothing) {
    SetProfit(ZT::First, 2000);
    Reception(ZT::First, "ReceptionA", "1+1");
    Fill();
    ASSERT_EQ(Reward("RewardOnReception_", "First+ReceptionA"), 1000);

    for (const char* text : {"", "{not json"}) {
        SCOPED_TRACE(text);
        ServiceHub::Reset();
        // Written as raw text, since SetProgress takes a JSON object and could not store damaged
        // text.
        SetPref("1Progress", text);
        SetPref("LastVisited1", Text(Now().AddSeconds(-30)));
        HangarService* service = Start();
        // The hangar has a leave time, so the answer is 0, nothing earned, and not the -1 given
        // for a hangar that was never left.
        EXPECT_EQ(service->GetHangarProfit(HT::Hangar, false), 0);
        hangar->FillProfit();
        EXPECT_EQ(Reward("RewardOnReception_", "First+ReceptionA"), 1000);
    }
}

// These queries need no live zones and work from the saved progress and rewards. A zone with only
// a shelf is listed with 0, the cabinet and the laboratory are left out even when they hold
// receptions, and an unknown zone name is skipped.
TEST_F(FillTest, SavedMoneyAndRoomByZoneWalkTheSavedProgress) {
    progress = {{"First", "3"},
                {"First+ReceptionA", "1+1"},
                {"First+receptionB", "1+2"},
                {"First+Shelf", "2"},
                {"Second+Shelf", "1"},
                {"Cabinet+ReceptionDesk", "2+1"},
                {"Laboratory+Reception", "1+1"},
                {"Fourth+ReceptionNoWorkerPart", "3"},
                {"Nowhere+Reception", "1+1"}};
    SetProgress(HT::Hangar, progress);
    (*data->remoteReceptionsLimit)[HT::Hangar][ZT::First] = {{"receptiona", {300}}, {"receptionb", {10, 400}}};
    (*data->remoteReceptionsLimit)[HT::Hangar][ZT::Fourth] = {{"receptionnoworkerpart", {300}}};
    SetPref("RewardOnReception_First+ReceptionA_1", 40);
    SetPref("RewardOnReception_First+receptionB_1", 500);
    // This level has no receptionist part. The stored 7 still counts as saved money, but the
    // reception offers no room in spite of its limit of 300.
    SetPref("RewardOnReception_Fourth+ReceptionNoWorkerPart_1", 7);
    SetPref("RewardOnReception_Cabinet+ReceptionDesk_1", 1000);
    // The ending "_2" belongs to another hangar; the large value would stand out in the sums if it
    // were read.
    SetPref("RewardOnReception_First+ReceptionA_2", 9999);

    // 40 + 500 = 540. For the room, receptionB has 500 stored against limits[1] = 400 and counts
    // as 0, not -100, so the zone keeps the 260 of ReceptionA.
    EXPECT_EQ(Hangar::GetSavedMoneyByZone(HT::Hangar), (Income{{ZT::First, 540}, {ZT::Second, 0}, {ZT::Fourth, 7}}));
    EXPECT_EQ(Hangar::GetMaxMoneyByZone(HT::Hangar), (Income{{ZT::First, 260}, {ZT::Second, 0}, {ZT::Fourth, 0}}))
        << "room 300 - 40, and a reward above its limit leaves no room";
    EXPECT_TRUE(Hangar::GetSavedMoneyByZone(HT::Harbor).empty());
    EXPECT_TRUE(Hangar::GetMaxMoneyByZone(HT::Harbor).empty());
}

// Cleaning goes further than the zone queries, as it includes a reception in the cabinet. Desk
// rewards and the keys of other hangars keep their 5.
TEST_F(FillTest, CleaningEmptiesEveryReceptionOfTheHangarOnly) {
    SetProgress(HT::Hangar, {{"First+ReceptionA", "1+1"}, {"Cabinet+ReceptionDesk", "1+1"}, {"Cabinet+Desk", "2"}});
    for (const char* key : {"RewardOnReception_First+ReceptionA_1", "MoneyOnReception_First+ReceptionA_1",
                            "RewardOnReception_Cabinet+ReceptionDesk_1", "RewardOnOfficeWorker_Cabinet+Desk_1",
                            "RewardOnReception_First+ReceptionA_2"})
        SetPref(key, 5);
    Hangar::CleanReceptions(HT::Hangar);
    EXPECT_EQ(IntPref("RewardOnReception_First+ReceptionA_1"), 0);
    EXPECT_EQ(IntPref("MoneyOnReception_First+ReceptionA_1"), 0);
    EXPECT_EQ(IntPref("RewardOnReception_Cabinet+ReceptionDesk_1"), 0);
    EXPECT_EQ(IntPref("RewardOnOfficeWorker_Cabinet+Desk_1"), 5);
    EXPECT_EQ(IntPref("RewardOnReception_First+ReceptionA_2"), 5);
}

// The answer is the room left, not the plain limit: 200 - 150 = 50 for the reception at level 1.
// Levels count from 0 here. A reception over its limit gives 0, whereas a desk gives 300 - 400 =
// -100. The pump at level 0 reads its second row, 50 - 20 = 30. Negative levels, unknown names and
// other item kinds give 0.
TEST_F(FillTest, ItemLimitsByKind) {
    (*data->remoteReceptionsLimit)[HT::Hangar][ZT::First] = {{"reception", {100, 200}}};
    (*data->cabWorkersRemoteBalance)[HT::Hangar]["desk"] = {{1}, 10, 5, 300, Currency::money};
    (*data->oilRemoteBalance)[HT::Hangar].push_back({ZT::First, "pump", {{}, {50, 1, Currency::oil, 1}}});
    SetPref("RewardOnReception_First+Reception_1", 150);
    SetPref("RewardOnOfficeWorker_Cabinet+Desk_1", 400);
    SetPref("RewardOnOilDerrick_First+Pump_1", 20);
    struct Case {
        ZT zone;
        IT kind;
        const char* name;
        int level;
        int limit;
    };
    const Case cases[] = {
        {ZT::First, IT::Reception, "Reception", 1, 50}, {ZT::First, IT::Reception, "Reception", 0, 0},
        {ZT::First, IT::Reception, "Reception", -1, 0}, {ZT::Second, IT::Reception, "Reception", 1, 0},
        {ZT::First, IT::Reception, "Unknown", 1, 0},    {ZT::Cabinet, IT::CabinetItem, "Desk", 0, -100},
        {ZT::Cabinet, IT::CabinetItem, "Desk", -1, 0},  {ZT::First, IT::OilDerrick, "Pump", 0, 30},
        {ZT::Second, IT::OilDerrick, "Pump", 0, 0},     {ZT::First, IT::Shelf, "Reception", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + engine::EnumName(c.kind) + " " + std::to_string(c.level));
        EXPECT_EQ(Hangar::GetItemLimit(HT::Hangar, c.zone, c.kind, c.name, c.level), c.limit);
    }
}

}  // namespace
}  // namespace game::offline_test
