/*
 * Runs the character progress service over stored preferences, from the choice of the next vehicle
 * through its craft to the unlock. Each test may put text into the store, then calls Boot, which
 * rebuilds the services over that store as a restart would. Time moves only when a test advances
 * the clock, and a timed craft completes in a frame after that, so the two calls go in this order.
 * Results are read from the service, the stored text, the craft state events and the analytics
 * log.
 */
#include <gtest/gtest.h>

#include "character/character_services.h"
#include "character/characters_data.h"
#include "framework/event_hubs.h"
#include "framework/register.h"
#include "framework/service_hub.h"
#include "hangar/hangar_service.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetString;
using engine::PlayerPrefs::SetString;
using CT = CharacterType;

CharactersData::CharacterInfo Vehicle(CT type, int craftTime) {
    CharactersData::CharacterInfo info;
    info.type = type;
    info.rechargeableInfo.craftTime = craftTime;
    return info;
}

// A fresh run over the store: services built as at start-up, craft orders of two hangars.
struct ProgressTest : ::testing::Test {
    testing_support::TestWorld world;
    CharactersData data;
    // The data source is shared static state, so the fixture keeps the former one and puts it back
    // in TearDown. Otherwise later tests would call a lambda that points to a destroyed fixture.
    std::function<CharactersData*()> previousSource;
    CharacterProgressService* progress = nullptr;
    std::vector<bool> craftStates;

    void SetUp() override {
        RegisterFrameworkComponents();
        RegisterHangarServices();
        RegisterCharacterServices();
        engine::Vantro::Configure({});
        // Craft times use the same unit as Clock::Advance: with 60 for PalletJack, an advance of
        // 30 is half a craft.
        data.charactersInfos = {Vehicle(CT::Character, 0), Vehicle(CT::PalletJack, 60), Vehicle(CT::Jetpack, 120),
                                Vehicle(CT::BoatHarbor, 30)};
        data.charactersData = {{CT::Character, "Prefabs/Characters/Character"},
                               {CT::PalletJack, "Prefabs/Characters/PalletJack"},
                               {CT::Jetpack, "Prefabs/Characters/Jetpack"},
                               {CT::BoatHarbor, "Prefabs/Characters/BoatHarbor"}};
        data.itemsCraftOrder = {{{CT::PalletJack, CT::Jetpack}, HangarType::Hangar},
                                {{CT::BoatHarbor}, HangarType::Harbor}};
        // BoatHarbor is craftable but left out here, so the debug choice cycles through three
        // types and does not reach it.
        data.availableChars = {CT::Character, CT::PalletJack, CT::Jetpack};
        previousSource = CharacterProgressService::CharactersDataSource();
        CharacterProgressService::CharactersDataSource() = [this] { return &data; };
    }
    void TearDown() override { CharacterProgressService::CharactersDataSource() = previousSource; }

    // Repeatable within a test: preferences survive while services are built anew, so the progress
    // pointer must be fetched again. The subscription comes after Initialize, on the new event
    // service, and craftStates then holds only what this run raised.
    void Boot() {
        ServiceHub::Reset();
        ServiceHub::Initialize();
        progress = ServiceHub::Progress();
        craftStates.clear();
        ServiceHub::EventsService()->HangarEvents().OnVehicleCraftStateChanged.Subscribe(
            this, [this](bool crafting) { craftStates.push_back(crafting); });
    }

    // Reduces the analytics log to its tag events, each joined as name|tag|text1, in log order. A
    // field that is absent reads as empty text.
    std::vector<std::string> TagEvents() const {
        std::vector<std::string> out;
        for (const engine::Json& line : engine::Vantro::analyticsLog())
            if (line.value("call", "") == "trackTagEvent")
                out.push_back(line.value("name", "") + "|" + line.value("tag", "") + "|" + line.value("text1", ""));
        return out;
    }
};

TEST_F(ProgressTest, FirstStartWearsCharacterAndPicksTheFirstVehicleOfTheHangar) {
    Boot();
    EXPECT_EQ(progress->CurrentSkin(), CT::Character);
    // The pick is already stored once Boot returns. No hangar has been visited yet, and the first
    // entry of the Hangar order is taken.
    EXPECT_EQ(GetString("NextPlayerSkin"), "PalletJack");
    EXPECT_EQ(progress->UnlockedSkinsCount(), 0);
    EXPECT_EQ(progress->LastUnlockedSkin(), CT::None);
    EXPECT_EQ(progress->CraftStartTime(), engine::DateTime::MinValue());
    EXPECT_FALSE(progress->IsInProgress(CT::PalletJack));
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(ProgressTest, StoredCurrentSkinThatCannotSpawnFallsBackToCharacter) {
    struct Case {
        const char* stored;
        CT expected;
        bool logged;
    };
    // Both the name and the number of a type are accepted, so "6" reads as Jetpack. Thief is a
    // real type but has no record or path in this data, while 99 matches no type; both end at
    // Character with an error.
    const Case cases[] = {
        {"Jetpack", CT::Jetpack, false}, {"6", CT::Jetpack, false},
        {"Thief", CT::Character, true},  {"NoSuchVehicle", CT::Character, true},
        {"None", CT::Character, true},   {"", CT::Character, true},
        {"99", CT::Character, true},
    };
    Boot();
    for (const Case& c : cases) {
        world.ClearLog();
        SetString("CurrentPlayerSkin", c.stored);
        EXPECT_EQ(progress->CurrentSkin(), c.expected) << c.stored;
        EXPECT_EQ(world.LoggedError("CurrentPlayerSkin"), c.logged) << c.stored;
        EXPECT_EQ(progress->CurrentPlayerSkin(), c.stored) << "the stored text is kept";
    }
}

TEST_F(ProgressTest, WearingRecordsEachTriedTypeOnce) {
    Boot();
    progress->SetCurrentSkin(CT::Jetpack);
    progress->SetCurrentSkin(CT::Character);
    progress->SetCurrentSkin(CT::Jetpack);
    EXPECT_EQ(GetString("CurrentPlayerSkin"), "Jetpack");
    // Lists are stored as type numbers in the order of first wearing, here Jetpack 6 and then
    // Character 1; the third call adds nothing. The current skin is stored by name instead.
    // Renumbering the enum would therefore change the meaning of saved lists.
    EXPECT_EQ(GetString("TriedSkins"), "[6,1]");
    EXPECT_TRUE(progress->WasTried(CT::Character));
    Boot();
    EXPECT_EQ(progress->TriedSkins(), (std::vector<CT>{CT::Jetpack, CT::Character}));
}

TEST_F(ProgressTest, CraftCompletesOnTheFirstFrameItsTimeIsOver) {
    Boot();
    progress->StartCrafting();
    EXPECT_EQ(craftStates, std::vector<bool>{true});
    EXPECT_TRUE(progress->IsInProgress(CT::PalletJack));
    EXPECT_FALSE(progress->IsInProgress(CT::Jetpack));
    EXPECT_EQ(GetString("CraftStartTime"), engine::ToText(testing_support::TestWorld::StartMoment()));

    // 30 of 60 gives a progress of 0.5 and leaves 30 to go.
    engine::Clock::Advance(30);
    world.Frame();
    EXPECT_FLOAT_EQ(progress->ItemProgress(), 0.5f);
    EXPECT_DOUBLE_EQ(progress->NextItemTimeLeft().count(), 30.0);
    EXPECT_FALSE(progress->IsUnlocked(CT::PalletJack));

    // Elapsed time is now exactly 60, equal to the craft time, and that already counts as over.
    engine::Clock::Advance(30);
    world.Frame();
    EXPECT_EQ(craftStates, (std::vector<bool>{true, false}));
    EXPECT_TRUE(progress->IsUnlocked(CT::PalletJack));
    EXPECT_EQ(GetString("UnlockedSkinsPool"), "[8]");
    EXPECT_EQ(progress->NextSkin(), CT::Jetpack);
    // Completion resets the start to MinValue, the mark for no craft. Jetpack is then the next
    // vehicle, but it is not in progress until StartCrafting is called again.
    EXPECT_EQ(GetString("CraftStartTime"), engine::ToText(engine::DateTime::MinValue()));
    EXPECT_FALSE(progress->IsInProgress(CT::Jetpack));
    EXPECT_EQ(progress->CurrentSkin(), CT::Character) << "a crafted vehicle is not worn";
    EXPECT_EQ(TagEvents(), std::vector<std::string>{"vehicle_crafted|hangar|palletjack"});

    engine::Clock::Advance(1000);
    world.Frames(2);
    EXPECT_EQ(craftStates.size(), 2u) << "the check is off once the craft completed";
}

TEST_F(ProgressTest, CraftOverdueAcrossARestartCompletesOnTheFirstFrame) {
    Boot();
    progress->StartCrafting();
    // The old services go before the clock moves, so the running service cannot complete the craft
    // itself and the overdue time is left for the next run.
    ServiceHub::Reset();
    engine::Clock::Advance(3600);
    Boot();
    // Boot alone does not complete the craft. Waiting for the first frame lets listeners that
    // subscribe after start-up, such as the one in Boot, receive the event.
    EXPECT_TRUE(progress->IsInProgress(CT::PalletJack));
    EXPECT_TRUE(TagEvents().empty());
    world.Frame();
    EXPECT_TRUE(progress->IsUnlocked(CT::PalletJack));
    EXPECT_EQ(TagEvents(), std::vector<std::string>{"vehicle_crafted|hangar|palletjack"});
    // Only false is seen: true was raised in the earlier run, and Boot cleared the record.
    EXPECT_EQ(craftStates, std::vector<bool>{false});
}

TEST_F(ProgressTest, ForcedCompletionUnlocksAtOnce) {
    Boot();
    progress->StartCrafting();
    progress->ForceCompleteCrafting();
    EXPECT_EQ(craftStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(progress->UnlockedSkins(), std::vector<CT>{CT::PalletJack});
    EXPECT_EQ(progress->NextSkin(), CT::Jetpack);
}

TEST_F(ProgressTest, ForcedCompletionWithNothingToCraftUnlocksNothing) {
    // 8 is PalletJack and 6 is Jetpack, the whole Hangar order, so no vehicle is left to craft.
    // Forcing completion still raises the state event with false, but adds no unlock, no stored
    // change and no analytics entry.
    SetString("UnlockedSkinsPool", "[8,6]");
    Boot();
    progress->ForceCompleteCrafting();
    EXPECT_EQ(progress->UnlockedSkins(), (std::vector<CT>{CT::PalletJack, CT::Jetpack}));
    EXPECT_EQ(GetString("UnlockedSkinsPool"), "[8,6]");
    EXPECT_TRUE(TagEvents().empty());
    EXPECT_EQ(craftStates, std::vector<bool>{false});
}

TEST_F(ProgressTest, UnparsableCraftStartReadsAsNoCraft) {
    // A text in another form than the clock's, such as one written under another locale.
    const char* stored[] = {"2026-06-01T11:00:00", "01.06.2026 11:00:00", "garbage", "13/45/2026 99:00:00"};
    for (const char* text : stored) {
        // A next vehicle is set so that the unreadable start time is what keeps the craft from
        // counting as running.
        SetString("NextPlayerSkin", "PalletJack");
        SetString("CraftStartTime", text);
        world.ClearLog();
        Boot();
        EXPECT_EQ(progress->CraftStartTime(), engine::DateTime::MinValue()) << text;
        EXPECT_FALSE(progress->IsInProgress(CT::PalletJack)) << text;
        EXPECT_TRUE(world.LoggedError("CraftStartTime")) << text;
        // MinValue lies so far back that any craft time would seem over. The frame shows that it
        // is treated as no craft, not as an overdue one.
        world.Frame();
        EXPECT_TRUE(craftStates.empty()) << text;
        EXPECT_EQ(progress->UnlockedSkinsCount(), 0) << text;
    }
}

TEST_F(ProgressTest, FullyCraftedOrderLeavesNoNextVehicle) {
    SetString("UnlockedSkinsPool", "[8,6]");
    Boot();
    EXPECT_EQ(progress->NextSkin(), CT::None);
    // With no vehicle left the progress reads as full, not as zero.
    EXPECT_FLOAT_EQ(progress->ItemProgress(), 1.0f);
    EXPECT_EQ(progress->UnlockedSkinsCount(), 2);
    EXPECT_EQ(progress->LastUnlockedSkin(), CT::Jetpack);
}

TEST_F(ProgressTest, NextVehicleFollowsTheVisitedHangarOnlyWhileNoCraftRuns) {
    Boot();
    ServiceHub::Hangar()->SetLastVisitedHangar(HangarType::Harbor);
    // The choice is made again on this call, using the hangar visited last.
    progress->UpdateNextSkin();
    EXPECT_EQ(progress->NextSkin(), CT::BoatHarbor);

    progress->StartCrafting();
    ServiceHub::Hangar()->SetLastVisitedHangar(HangarType::Hangar);
    progress->UpdateNextSkin();
    // The running craft holds its vehicle even though another hangar was visited and an update
    // requested; switching here would finish a different vehicle from the one started.
    EXPECT_EQ(progress->NextSkin(), CT::BoatHarbor);

    progress->ForceCompleteCrafting();
    // The report names harbor, the hangar whose order contains the vehicle, although Hangar is the
    // one visited last.
    EXPECT_EQ(TagEvents(), std::vector<std::string>{"vehicle_crafted|harbor|boatharbor"});
    EXPECT_EQ(progress->NextSkin(), CT::PalletJack) << "the order of the hangar visited now";
}

TEST_F(ProgressTest, DebugSkinChoiceCyclesThroughTheAvailableTypes) {
    struct Case {
        int number;
        CT worn;
    };
    // Numbers count from 1 and wrap around the three available types: 5 gives index (5 - 1) % 3 =
    // 1, PalletJack. Zero and negative numbers give the first type.
    const Case cases[] = {{0, CT::Character},  {-3, CT::Character}, {1, CT::Character},
                          {2, CT::PalletJack}, {3, CT::Jetpack},    {5, CT::PalletJack}};
    Boot();
    std::vector<CT> unlocked;
    for (const Case& c : cases) {
        progress->ForceSetSkin(c.number);
        unlocked.push_back(c.worn);
        EXPECT_EQ(progress->CurrentSkin(), c.worn) << c.number;
        EXPECT_EQ(progress->UnlockedSkins(), unlocked) << "appended even when already there";
    }
    // The count is of list entries, not of distinct types: six calls give six, though only three
    // types occur.
    EXPECT_EQ(progress->UnlockedSkinsCount(), int(unlocked.size()));
    EXPECT_EQ(progress->NextSkin(), CT::None);

    // With no types to choose from there is nothing to wrap around, and the call must leave the
    // unlocked list as it was.
    data.availableChars.clear();
    progress->ForceSetSkin(2);
    EXPECT_EQ(progress->UnlockedSkins(), unlocked);
}

TEST_F(ProgressTest, CorruptTypeListsReadAsEmpty) {
    // Two kinds of damage: this text is cut off and does not parse, while the next is valid JSON
    // but an object where a list is expected. Both read as empty, so the next vehicle is again the
    // first of the order.
    SetString("UnlockedSkinsPool", "[8,");
    SetString("TriedSkins", "{\"a\":1}");
    Boot();
    EXPECT_TRUE(progress->UnlockedSkins().empty());
    EXPECT_TRUE(progress->TriedSkins().empty());
    EXPECT_EQ(progress->NextSkin(), CT::PalletJack);
    EXPECT_TRUE(world.LoggedError("UnlockedSkinsPool"));
}

}  // namespace
}  // namespace game
