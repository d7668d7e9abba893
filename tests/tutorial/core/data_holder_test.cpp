/*
 * Checks how HangarTutorialDataHolder maps flags and saved steps to PlayerPrefs keys, and how
 * CanStartTutorial() combines the flags with the remote receptionsLimit. Tests write raw keys and
 * read them through the holder, or the other way round, so the stored names are checked too. The
 * fixture's TestWorld supplies an empty in-memory store and the folder for the remote config file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/hangar_tutorial_data_holder.h"
#include "framework/remote_config.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game {
namespace {

using H = HangarTutorialDataHolder;
using S = HangarQuestState;

// Keys exactly as stored. WasOilDirreckTutorialCompleted is the key behind
// WasOilDerrickTutorialCompleted(), so changing its spelling here would set a key that the holder
// does not read.
const char* const kAllFlags[] = {
    "WasHangarTutorialCompleted",
    "WasSecondTutorialCompleted",
    "WasCabinetTutorialCompleted",
    "WasLaboratoryTutorialCompleted",
    "WasVehicleCraftTutorialCompleted",
    "WasOilDirreckTutorialCompleted",
    "WasOilExchangeTutorialCompleted",
    "WasReceptionLimit1TutorialCompleted",
    "WasReceptionLimit2TutorialCompleted",
    "WasVipCustomerTutorialCompleted",
    "WasFireTutorialCompleted",
    "WasVehicleCraftedTutorialCompleted",
};

struct DataHolderTest : ::testing::Test {
    testing_support::TestWorld world;

    // The remote receptionsLimit as delivered by the SDK.
    void SetReceptionsLimit(int limit) {
        const std::filesystem::path file = world.dataDir() / "remote.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the SDK is pointed at it.
        std::ofstream(file) << "{\"receptionsLimit\": " << limit << "}";
        engine::VantroOptions options;
        options.initFrames = 0;
        options.remoteConfigFile = file;
        engine::Vantro::Configure(options);
        engine::Vantro::init({});
        // Drops the value delivered earlier. A test that calls this helper in a loop could
        // otherwise still see the limit of the previous round.
        VantroGameConfig::ResetDelivered();
        // A fatal assertion leaves only this helper; the calling test would go on running.
        ASSERT_EQ(VantroGameConfig::Delivered().receptionsLimit, limit);
    }
    static void SetAll() {
        for (const char* key : kAllFlags) engine::PlayerPrefs::SetInt(key, 1);
    }
};

TEST_F(DataHolderTest, AFreshInstallReadsEveryFlagFalseAndEveryStepNone) {
    // The loop also covers types that have no flag or no saved step, such as OfficeWorker and
    // First; they read false and None as well.
    for (TutorialType t : engine::EnumValues<TutorialType>()) {
        EXPECT_FALSE(H::IsCompleted(t)) << engine::EnumName(t);
        EXPECT_EQ(H::SavedState(t), S::None) << engine::EnumName(t);
    }
    EXPECT_FALSE(H::WasOilDerrickTutorialCompleted());
    EXPECT_TRUE(H::CanStartTutorial());
}

TEST_F(DataHolderTest, FlagsCountOnlyAtExactlyOneAndUseTheirStoredKeys) {
    struct Case {
        int stored;
        bool expected;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    // A plain nonzero check would accept 2 and -1; only 1 may count.
    for (const Case& c : cases) {
        engine::PlayerPrefs::SetInt("WasOilDirreckTutorialCompleted", c.stored);
        EXPECT_EQ(H::WasOilDerrickTutorialCompleted(), c.expected) << c.stored;
    }
    H::SetCompleted(TutorialType::VipCustomer);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WasVipCustomerTutorialCompleted"), 1);
    H::SetCompleted(TutorialType::OfficeWorker);  // no flag: nothing is written
    EXPECT_FALSE(H::IsCompleted(TutorialType::OfficeWorker));
}

TEST_F(DataHolderTest, SavedStepsAreStoredByNameAndUnknownTextReadsNone) {
    H::SetVipCustomer2TutorialState(S::VipEventButtonClick);
    EXPECT_EQ(engine::PlayerPrefs::GetString("VipCustomer2TutorialState"), "VipEventButtonClick");
    H::SetSavedState(TutorialType::Fire, S::FireEventButtonClick);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Fire2TutorialState"), "FireEventButtonClick");
    // Digits are not taken as an enum value, and a name in the wrong letter case does not match
    // either.
    for (const char* text : {"NoSuchStep", "", "45", "vipeventbuttonclick"}) {
        engine::PlayerPrefs::SetString("LaboratoryTutorialState", text);
        EXPECT_EQ(H::LaboratoryTutorialState(), S::None) << text;
    }
    // First has no saved step.
    H::SetSavedState(TutorialType::First, S::FirstDialogue);
    EXPECT_EQ(H::SavedState(TutorialType::First), S::None);
    EXPECT_FALSE(H::HasSavedState(TutorialType::First));
}

TEST_F(DataHolderTest, CanStartTutorialIsFalseOnlyWhenEveryCountedFlagIsSet) {
    // The two reception flags count only at a limit of 1: clearing either one gives true there,
    // while at 0 or 2 the cleared flag is ignored and the result stays false. The other flags
    // listed count without that limit, as the rows with 0 show.
    struct Case {
        int receptionsLimit;
        const char* cleared;  // the one flag left unset, or null
        bool expected;
    } cases[] = {
        {1, nullptr, false},
        {1, "WasReceptionLimit1TutorialCompleted", true},
        {1, "WasReceptionLimit2TutorialCompleted", true},
        {0, "WasReceptionLimit1TutorialCompleted", false},
        {2, "WasReceptionLimit2TutorialCompleted", false},
        {0, "WasOilDirreckTutorialCompleted", true},
        {0, "WasVehicleCraftedTutorialCompleted", true},
        {0, "WasFireTutorialCompleted", true},
        {1, "WasHangarTutorialCompleted", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.receptionsLimit) + " " + (c.cleared ? c.cleared : "all set"));
        SetReceptionsLimit(c.receptionsLimit);
        // Sets the flags again in each round, because the flag cleared by the row before would
        // otherwise stay at 0 and let the next row pass for the wrong reason.
        SetAll();
        if (c.cleared) engine::PlayerPrefs::SetInt(c.cleared, 0);
        EXPECT_EQ(H::CanStartTutorial(), c.expected);
    }
}

TEST_F(DataHolderTest, CompleteAllTutorialsLeavesTheOilAndRevealTutorialsToPlay) {
    H::CompleteAllTutorials();
    EXPECT_TRUE(H::CanStartTutorial());
    for (const char* key : kAllFlags) {
        // These three are not written by CompleteAllTutorials(), so on the empty store they read
        // 0.
        const bool leftAlone = std::string(key) == "WasOilDirreckTutorialCompleted" ||
                               std::string(key) == "WasOilExchangeTutorialCompleted" ||
                               std::string(key) == "WasVehicleCraftedTutorialCompleted";
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key), leftAlone ? 0 : 1) << key;
    }
    H::SetWasOilDerrickTutorialCompleted(true);
    H::SetWasOilExchangeTutorialCompleted(true);
    // Still true with both oil flags set: the vehicle reveal alone is enough to keep a tutorial to
    // play.
    EXPECT_TRUE(H::CanStartTutorial());
    H::SetWasVehicleCraftedTutorialCompleted(true);
    EXPECT_FALSE(H::CanStartTutorial());
}

}  // namespace
}  // namespace game
