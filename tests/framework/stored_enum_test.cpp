// Stored values that name a zone, a hangar, a character or a tutorial step: a text that names
// nothing reads as the reader's default and is logged once while it stays, again when it changes.
#include "framework/stored_enum.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "facilities/vehicles_popup_button.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_rw_reward_handler.h"
#include "platform/json/enum_traits.h"
#include "platform/prefs/player_prefs.h"
#include "support/test_world.h"

namespace game {
namespace {

struct Reader {
    const char* what;
    const char* key;
    std::function<std::string()> read;  // the value read, as its name
    const char* fallback;               // read for a missing key and for a text that names nothing
    const char* good;                   // a stored value that names something
};

template <typename F>
std::function<std::string()> Named(F read) {
    return [read] { return engine::EnumName(read()); };
}

TEST(StoredEnum, ATextThatNamesNothingReadsAsTheDefaultAndIsLoggedOncePerText) {
    const Reader readers[] = {
        {"reward lookup zone", "LastUpgradedZone", Named(HangarData::LastUpgradedZone), "First", "Third"},
        {"reward lookup hangar", "LastUpgradedHangar", Named(HangarData::LastUpgradedHangar), "Hangar", "Harbor"},
        {"zone of record", "LastUpgradedZone", Named(HangarRwRewardHandler::LastUpgradedZone), "None", "Second"},
        {"hangar of record", "LastUpgradedHangar", Named(HangarRwRewardHandler::LastUpgradedHangar), "Hangar",
         "Harbor"},
        {"pending vehicle", VehiclesPopupButton::PendingTypeKey, Named(VehiclesPopupButton::PendingType), "None",
         "PalletJack"},
        {"tutorial step", "SecondTutorialState", Named(HangarTutorialDataHolder::SecondTutorialState), "None",
         "ReceptionUnlock"},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.what);
        testing_support::TestWorld world;
        engine::PlayerPrefs::DeleteAll();
        EXPECT_EQ(r.read(), r.fallback);  // missing
        engine::PlayerPrefs::SetString(r.key, r.good);
        EXPECT_EQ(r.read(), r.good);
        EXPECT_TRUE(world.errors().empty());

        struct Bad {
            const char* text;
            int logs;  // errors logged once the text has been read twice
        } bads[] = {{"Bogus", 1}, {"Bogus", 1}, {"", 2}, {"77", 3}, {"-1", 4}, {"77", 5}};
        for (const Bad& bad : bads) {
            SCOPED_TRACE(std::string("\"") + bad.text + "\"");
            engine::PlayerPrefs::SetString(r.key, bad.text);
            EXPECT_EQ(r.read(), r.fallback);
            EXPECT_EQ(r.read(), r.fallback);
            EXPECT_EQ(int(world.errors().size()), bad.logs);
            EXPECT_EQ(engine::PlayerPrefs::GetString(r.key, "-"), bad.text) << "the stored text is kept";
        }
        EXPECT_NE(world.errors().back().find(r.key), std::string::npos) << world.errors().back();
        // A good value in between: the same bad text is reported again.
        engine::PlayerPrefs::SetString(r.key, r.good);
        EXPECT_EQ(r.read(), r.good);
        engine::PlayerPrefs::SetString(r.key, "77");
        EXPECT_EQ(r.read(), r.fallback);
        EXPECT_EQ(world.errors().size(), 6u);
        engine::PlayerPrefs::DeleteAll();
        r.read();  // leaves no report behind for the next reader of the key
    }
}

}  // namespace
}  // namespace game
