/*
 * Builds the game's settings from remote fields laid over built-in defaults. Delivered() compares
 * the SDK's present JSON with the one it last used and calls FromRemoteFields when they differ;
 * that starts from a default config and lets one reader per field overwrite it. A field that is
 * missing, null or of a wrong type keeps its default, so one bad value does not spoil the others.
 * The longer default texts are kept as JSON in functions of their own.
 */
#include "framework/remote_config.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/log.h"

namespace game {
namespace {

// A number or a text that holds exactly one number.
std::optional<double> NumberOf(const engine::Json& value) {
    if (value.is_number()) return value.get<double>();
    // Switches are stored as int, so true and false are taken as 1 and 0; the text "true" is not a
    // number and is refused.
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    double number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so end must reach the end of the
    // text: "12" and "1e3" pass, "12abc" and " 12" do not. It also reads "inf" and "nan", which
    // ReadInt and ReadFloat filter out.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

void WrongType(const char* name, const char* expected, const engine::Json& value) {
    engine::Log::Error(std::string("Remote config: field '") + name + "' is " + engine::JsonTypeName(value) +
                       ", expected " + expected + "; the default stays");
}

void ReadText(const engine::Json& remote, const char* name, std::string& field) {
    auto it = remote.find(name);
    if (it == remote.end() || it->is_null()) return;
    // A field sent as nested JSON is turned back into text, so later code gets one form whichever
    // way it was delivered. An empty text counts as a value and replaces the default.
    if (it->is_string()) field = it->get<std::string>();
    else if (it->is_object() || it->is_array()) field = engine::DumpJson(*it);
    else WrongType(name, "a text", *it);
}

void ReadInt(const engine::Json& remote, const char* name, int& field) {
    auto it = remote.find(name);
    if (it == remote.end() || it->is_null()) return;
    std::optional<double> number = NumberOf(*it);
    // The range is tested on the double, because converting one that does not fit into int is
    // undefined. Thus 30.0 and "30" give 30, while 2.5 and 3000000000 keep the default. NaN fails
    // the floor comparison, infinity the limit.
    if (number && std::floor(*number) == *number && std::abs(*number) <= 2147483647.0) field = int(*number);
    else WrongType(name, "a whole number", *it);
}

void ReadFloat(const engine::Json& remote, const char* name, float& field) {
    auto it = remote.find(name);
    if (it == remote.end() || it->is_null()) return;
    std::optional<double> number = NumberOf(*it);
    if (number && std::isfinite(*number)) field = float(*number);
    else WrongType(name, "a number", *it);
}

// Keeps the config beside the JSON it was built from, so that a change on the SDK side can be
// noticed.
struct DeliveredCache {
    bool valid = false;
    engine::Json source;
    VantroGameConfig config;
};
DeliveredCache& Cache() {
    static DeliveredCache cache;
    return cache;
}

}  // namespace

VantroGameConfig VantroGameConfig::FromRemoteFields(const engine::Json& remote) {
    // c begins with the defaults, so returning it early means nothing was overridden. Null is the
    // quiet case; any other non-object is logged.
    VantroGameConfig c;
    if (remote.is_null()) return c;
    if (!remote.is_object()) {
        engine::Log::Error("Remote config: the remote fields are " + engine::JsonTypeName(remote) +
                           ", expected an object; every default stays");
        return c;
    }
    // Names must match the remote keys exactly, including case, as in InactivityTimer. A key
    // without a line here is ignored, so a new setting needs its own line with the reader for its
    // type.
    ReadText(remote, "levels", c.levels);
    ReadText(remote, "rwRewardsBalance", c.rwRewardsBalance);
    ReadText(remote, "pricesBalance", c.pricesBalance);
    ReadText(remote, "itemsCost", c.itemsCost);
    ReadText(remote, "receptionsLimitBalance", c.receptionsLimitBalance);
    ReadText(remote, "dropPossibility", c.dropPossibility);
    ReadText(remote, "cabWorkersBalance", c.cabWorkersBalance);
    ReadText(remote, "passiveIncomeBalance", c.passiveIncomeBalance);
    ReadText(remote, "exchangeBalance", c.exchangeBalance);
    ReadText(remote, "hangarsProfit", c.hangarsProfit);
    ReadInt(remote, "isShopEnabled", c.isShopEnabled);
    ReadText(remote, "itemUnlockType", c.itemUnlockType);
    ReadInt(remote, "minLevelForAds", c.minLevelForAds);
    ReadInt(remote, "minLevelForRateUs", c.minLevelForRateUs);
    ReadInt(remote, "InactivityTimer", c.InactivityTimer);
    ReadInt(remote, "areTimeoutItemsInterstitialsEnabled", c.areTimeoutItemsInterstitialsEnabled);
    ReadFloat(remote, "jobRewardFactor", c.jobRewardFactor);
    ReadInt(remote, "atmMissionDelay", c.atmMissionDelay);
    ReadInt(remote, "receptionsLimit", c.receptionsLimit);
    ReadFloat(remote, "vipClientRewardFactor", c.vipClientRewardFactor);
    ReadInt(remote, "atmInterstitialEnabled", c.atmInterstitialEnabled);
    ReadInt(remote, "droneWorkTime", c.droneWorkTime);
    ReadInt(remote, "droneCollectMoneyPeriod", c.droneCollectMoneyPeriod);
    ReadFloat(remote, "timeoutInterRewardFactor", c.timeoutInterRewardFactor);
    ReadInt(remote, "isTimeoutInterEnabled", c.isTimeoutInterEnabled);
    ReadFloat(remote, "atmRewardFactor", c.atmRewardFactor);
    ReadInt(remote, "canFire", c.canFire);
    ReadInt(remote, "isVipEnabled", c.isVipEnabled);
    ReadInt(remote, "vipClientComingPeriod", c.vipClientComingPeriod);
    ReadInt(remote, "vipClientWaitTime", c.vipClientWaitTime);
    ReadInt(remote, "firePeriod", c.firePeriod);
    return c;
}

const VantroGameConfig& VantroGameConfig::Delivered() {
    DeliveredCache& cache = Cache();
    const engine::Json& remote = engine::Vantro::gameConfig();
    // The JSON is compared by content, so equal data delivered again does not cause a rebuild. The
    // returned reference points into the shared cache and shows the new values after a rebuild, so
    // copy what has to stay fixed.
    if (!cache.valid || cache.source != remote) {
        cache.config = FromRemoteFields(remote);
        cache.source = remote;
        cache.valid = true;
    }
    return cache.config;
}

// Assigns over the cache in place, so references handed out earlier stay valid but read a default
// config until the next Delivered().
void VantroGameConfig::ResetDelivered() { Cache() = DeliveredCache{}; }

// Reads the credentials at the time of the call and returns a copy, so they have to be in place
// before init runs.
std::string VantroApp::APP_KEY_ANDROID() { return engine::Vantro::credentials().appKey; }
std::string VantroApp::APP_SECRET_ANDROID() { return engine::Vantro::credentials().appSecret; }

void VantroApp::init() {
    VantroConfig config;
    config.appKey = APP_KEY_ANDROID();
    engine::Vantro::init(config);
}

// The default level list: ten groups, 85 levels; every group ends with a comma before its brace,
// as the remote side writes it.
std::string VantroGameConfig::DefaultLevels() {
    // The raw string keeps quotes and line breaks as typed. Standard JSON forbids a comma before a
    // closing brace, so a strict parser rejects this text; its reader has to tolerate such commas.
    return R"json({
"1":{"LevelPilesOrnament":"Beach","LevelFindTheBox":"None","LevelCollectApple":"None",},
"2":{"LevelTravTutorial":"BigHornedHelmet","LevelTravDouble":"TrafficCone","LevelBoxesAirport":"None","LevelSupermarketFood":"Paperbag","LevelTravFlight":"None","LevelBoxesPyramid":"Party","LevelStackerRacing":"None","LevelBonus3":"None",},
"3":{"LevelFanTwoTrucks":"Leprechaun","LevelMaize":"None","LevelFanSimple":"None","LevelCafe":"Chef","LevelBoxesMaize":"None","LevelFirstButton":"FBI","LevelYouAreBox":"None","TutorialScene2":"HardHat","LevelButtonThreeDoors":"Antler","LevelBoxesStar":"Spider","LevelBonus2":"None",},
"4":{"LevelTeleportTutorial":"Cylinder","LevelTeleportSimple":"None","LevelBoxesLayers":"Shark","LevelOfficeChairs":"Crown","LevelTeleportTravSlide":"None","LevelButtonHidden":"None","LevelJetpack":"None","LevelTravRollAround":"None","LevelBonusSpace":"None",},
"5":{"LevelRecolorTutorial":"None","LevelBoxesPyramid2":"Nurse","LevelRecolorHarder":"None","LevelStealWheels":"None","LevelTravStairs":"None","LevelButtonTwoDoors":"None","Level2":"AstronautHelmet","LevelSuperHero":"None","LevelFanBlockedPiles":"Flamingo","LevelTravOneWay":"None","LevelButtonHighButton":"Mafia","LevelBonus4":"None",},
"6":{"LevelPlatformTutorial":"None","LevelPlatformDouble":"GreatHelm","LevelSnowSki":"None","LevelFanOpposite":"ChristmasElf","LevelTeleportButtonOnWall":"Dinosaur","LevelRunningPiles":"None",},
"7":{"LevelUtilizerTutorial":"None","LevelUtilizerSorting":"JesterHat","LevelFootball":"None","LevelButtonCorridor":"None","LevelFanTeleportLeapOfFaith":"UncleSam","LevelButtonFourDoors":"None","LevelFanThreeFans":"AlienAntenna","LevelBoxesStairs":"None","LevelButtonTheHole":"DivingHelmet","LevelFanCorridorDoor":"Bachelor","LevelBonus1":"None",},
"8":{"LevelButtonLongCorridor":"KnightHelmet","LevelTruckBridge":"Witch","LevelButtonTwoDoorsHidden":"None","LevelTravMazeSimple":"None","LevelBlockedCars":"None","LevelButtonOneRoom":"Pirate","LevelTravUtilizer":"None","LevelPlatformTrav":"Bunnyears",},
"9":{"LevelPlatformTrucks":"None","LevelTravMaze":"None","LevelButtonTwoTrucks":"Police","LevelFanBlockedLever":"None","LevelButtonOnStairs":"None","LevelTravDoor":"Executioner","LevelFanTwoLevers":"None","LevelSpiral":"None","LevelUtilizerOne":"ArmyHelmet",},
"10":{"LevelButtonRamp":"None","LevelTravTrapTwo":"None","LevelThreeStairs":"None","LevelButtonSecretRoom":"RobinHood","LevelStairs3D":"None","LevelButtonInPiles":"None","LevelUtilizerTwo":"Feather","LevelTripleLoading":"None",},
})json";
}

std::string VantroGameConfig::DefaultCabWorkersBalance() {
    // limit follows money * 60 / rate to within one: 12295 * 60 / 20 = 36885. After a change to
    // money or rate, limit has to be recomputed to keep that proportion.
    return R"json({"1":{"cabworkingtable1":{"coeffs":[0.3,0.7,1],"money":1067,"currency":"0","rate":30,"limit":2134},"cabworkingtable2":{"coeffs":[0.35,0.75,1],"money":6976,"currency":"0","rate":25,"limit":16743},"cabworkingtable3":{"coeffs":[0.4,0.8,1],"money":12295,"currency":"0","rate":20,"limit":36885},"cabworkingtable4":{"coeffs":[0.45,0.85,1],"money":23995,"currency":"0","rate":15,"limit":95979}},"2":{"cabworkingtable1":{"coeffs":[0.3,0.7,1],"money":103648,"currency":"1","rate":30,"limit":207296},"cabworkingtable2":{"coeffs":[0.35,0.75,1],"money":8871965,"currency":"1","rate":25,"limit":21292716},"cabworkingtable3":{"coeffs":[0.4,0.8,1],"money":58953180,"currency":"1","rate":20,"limit":176859540},"cabworkingtable4":{"coeffs":[0.45,0.85,1],"money":122136439,"currency":"1","rate":15,"limit":488545756}}})json";
}

std::string VantroGameConfig::DefaultPassiveIncomeBalance() {
    // Here limit equals oilRate * 60 / rate exactly, as in 120 * 60 / 25 = 288. Within a zone the
    // records are ordered, with oilRate rising and rate falling.
    return R"json({"2":[{"zone":"first","name":"oilderrick","info":[{"oilRate":45,"rate":30,"limit":90,"currency":"1"},{"oilRate":120,"rate":25,"limit":288,"currency":"1"},{"oilRate":195,"rate":20,"limit":585,"currency":"1"}]},{"zone":"second","name":"oilderrick","info":[{"oilRate":220,"rate":30,"limit":440,"currency":"1"},{"oilRate":840,"rate":25,"limit":2016,"currency":"1"},{"oilRate":1465,"rate":20,"limit":4395,"currency":"1"}]},{"zone":"third","name":"oilderrick","info":[{"oilRate":1500,"rate":30,"limit":3000,"currency":"1"},{"oilRate":2120,"rate":25,"limit":5088,"currency":"1"},{"oilRate":2740,"rate":20,"limit":8220,"currency":"1"}]}]})json";
}

std::string VantroGameConfig::DefaultExchangeBalance() {
    // In each zone rwAmount is three times amount, as in 1500 and 4500. start and target are
    // texts, the other values numbers.
    return R"json({"2":{"first":{"start":"0","target":"1","exchangeRate":15000,"amount":50,"rwAmount":150},"second":{"start":"0","target":"1","exchangeRate":15000,"amount":1500,"rwAmount":4500},"third":{"start":"0","target":"1","exchangeRate":15000,"amount":10000,"rwAmount":30000}}})json";
}

// The office desks share one model; the later desks cost more at every step. Every other item keeps
// the prices its scene gives it.
std::string VantroGameConfig::DefaultPricesBalance() {
    // Each upgrade step is a list of texts such as "0:500". For each table the number in the
    // second step is three times the first: 500 and 1500, 12000 and 36000.
    return R"json({"1":{"cabinet":[{"itemId":"cabworkingtable1","upgradePrices":[["0:500"],["0:1500"],["0:4000"]],"workersPrices":[]},{"itemId":"cabworkingtable2","upgradePrices":[["0:2000"],["0:6000"],["0:15000"]],"workersPrices":[]},{"itemId":"cabworkingtable3","upgradePrices":[["0:5000"],["0:15000"],["0:40000"]],"workersPrices":[]},{"itemId":"cabworkingtable4","upgradePrices":[["0:12000"],["0:36000"],["0:90000"]],"workersPrices":[]}]}})json";
}

// The money each reception holds per receptionist level: the same limits as the scenes' receptionist steps,
// so that a full reception also bounds what it earns while the game is closed.
std::string VantroGameConfig::DefaultReceptionsLimitBalance() {
    // Each reception has three limits, the second twice the first: 300 and 600, 50000 and 100000.
    // Changing them here alone breaks the match with the scenes.
    return R"json({"1":{"first":{"reception":[300,600,1000]},"second":{"reception":[1500,3000,5000]},"third":{"reception":[4000,8000,13000]},"fourth":{"reception":[10000,20000,32000]},"fifth":{"reception":[20000,40000,64000]},"sixth":{"reception":[30000,60000,96000]},"seventh":{"reception":[40000,80000,128000]}},"2":{"first":{"reception":[5000,10000,16000]},"second":{"reception":[20000,40000,64000]},"third":{"reception":[50000,100000,160000]}}})json";
}

std::string VantroGameConfig::DefaultHangarsProfit() {
    // A flat array instead of nested keys; hangar is a text and profit a number. The ten hangar
    // and zone pairs match the outer and inner keys of DefaultReceptionsLimitBalance, so a new
    // zone concerns both texts.
    return R"json([{"hangar":"1","zone":"first","profit":1068},{"hangar":"1","zone":"second","profit":8906},{"hangar":"1","zone":"third","profit":22896},{"hangar":"1","zone":"fourth","profit":59438},{"hangar":"1","zone":"fifth","profit":127500},{"hangar":"1","zone":"sixth","profit":157052},{"hangar":"1","zone":"seventh","profit":182174},{"hangar":"2","zone":"first","profit":496258},{"hangar":"2","zone":"second","profit":3001586},{"hangar":"2","zone":"third","profit":8930735}])json";
}

}  // namespace game
