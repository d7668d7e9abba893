// The remote-configuration record and the SDK's start records.
//
// VantroGameConfig: 31 fields, each with a built-in default, so the game runs unchanged when the
// remote side sends nothing. The SDK delivers the remote fields as one JSON object; FromRemoteFields
// takes every field present there with a usable value and keeps the default for the rest. A field of
// the wrong type keeps its default and logs one line naming the field. The JSON tables travel as
// text (a remote object or list is stored as its compact text). The game never writes the record;
// readers take a field when they need it, through VantroGameConfig::Delivered().
//
// Flags are ints that count as on only when they equal 1 (IsOn); the ATM stand and the item-unlock
// screen's close button read their flag differently (the named helpers below).
//
// VantroApp holds the application's SDK constants and ad placements; the application key and secret
// are settings read by the SDK layer, never written in the code or logged.
#pragma once

#include <string>

#include "platform/json/json.h"
#include "platform/sdk/vantro.h"

namespace game {

struct VantroGameConfig {
    std::string levels = DefaultLevels();
    std::string rwRewardsBalance = "[]";
    std::string pricesBalance = DefaultPricesBalance();
    std::string itemsCost = "{}";
    std::string receptionsLimitBalance = DefaultReceptionsLimitBalance();
    std::string dropPossibility = "{}";
    std::string cabWorkersBalance = DefaultCabWorkersBalance();
    std::string passiveIncomeBalance = DefaultPassiveIncomeBalance();
    std::string exchangeBalance = DefaultExchangeBalance();
    std::string hangarsProfit = DefaultHangarsProfit();
    int isShopEnabled = 0;
    std::string itemUnlockType = "onLevelFind";
    int minLevelForAds = 1;
    int minLevelForRateUs = 3;
    int InactivityTimer = 30;
    int areTimeoutItemsInterstitialsEnabled = 0;
    float jobRewardFactor = 1;
    int atmMissionDelay = 1;
    int receptionsLimit = 1;
    float vipClientRewardFactor = 0.25f;
    int atmInterstitialEnabled = 0;
    int droneWorkTime = 60;
    int droneCollectMoneyPeriod = 15;
    float timeoutInterRewardFactor = 0.3f;
    int isTimeoutInterEnabled = 0;
    float atmRewardFactor = 1;
    int canFire = 1;
    int isVipEnabled = 1;
    int vipClientComingPeriod = 150;
    int vipClientWaitTime = 110;
    int firePeriod = 180;

    // The defaults overridden by every usable field of `remote` (a JSON object; anything else is
    // logged and gives the defaults).
    static VantroGameConfig FromRemoteFields(const engine::Json& remote);
    // The record for the SDK's current remote fields (built again only when they change).
    static const VantroGameConfig& Delivered();
    // Drops the cached record (tests).
    static void ResetDelivered();

    // The flag rule: on only at exactly 1.
    static bool IsOn(int flag) { return flag == 1; }
    // The ATM stand pays for interstitials (and offers no missions) for every value but 0.
    bool AtmStandShowsInterstitials() const { return atmInterstitialEnabled != 0; }
    // The telephone booth exists only at exactly 1.
    bool TelephoneBoothExists() const { return IsOn(atmInterstitialEnabled); }
    // The item-unlock screen treats the shop as on only at exactly 1 when it opens...
    bool ItemUnlockScreenShopEnabled() const { return IsOn(isShopEnabled); }
    // ...while its close button grants the found item when the shop is 0 or items come on level find.
    bool ItemUnlockCloseGrantsItem() const { return isShopEnabled == 0 || itemUnlockType == "onLevelFind"; }

    static std::string DefaultLevels();
    static std::string DefaultCabWorkersBalance();
    static std::string DefaultPassiveIncomeBalance();
    static std::string DefaultExchangeBalance();
    static std::string DefaultHangarsProfit();
    static std::string DefaultReceptionsLimitBalance();
    static std::string DefaultPricesBalance();
};

// The options the SDK is started with (the SDK layer's record).
using VantroConfig = engine::VantroConfig;

class VantroApp {
public:
    static constexpr bool notificationsEnabled = false;
    static constexpr const char* APP_NAME_CHINA_IOS = "";
    static constexpr const char* APP_NAME_IOS = "";
    static constexpr const char* APP_BUNDLE_CHINA_IOS = "";
    static constexpr const char* APP_BUNDLE_IOS = "";
    static constexpr bool purchasesEnabled = false;
    // Settings of the build's configuration, never constants of the code. This is the Android build:
    // its key and secret come from the SDK layer's settings; the iOS pair is not supplied to it.
    static std::string APP_KEY_IOS() { return {}; }
    static std::string APP_SECRET_IOS() { return {}; }
    static std::string APP_KEY_ANDROID();
    static std::string APP_SECRET_ANDROID();
    static constexpr const char* PROMO_KEY_IOS = "";

    static constexpr const char* AD_INTERSTITIAL_LEVEL_START = "ad_interstitial_levelStart";
    static constexpr const char* AD_INTERSTITIAL_INACTIVITY = "ad_interstitial_inactivity";
    static constexpr const char* AD_INTERSTITIAL_ATM = "ad_interstitial_atm";
    static constexpr const char* AD_INTERSTITIAL_TIMEOUT = "ad_interstitial_timeout";
    static constexpr const char* AD_INTERSTITIAL_TIMEOUT_UNPACKER = "ad_interstitial_timeout_unpacker";
    static constexpr const char* AD_INTERSTITIAL_TIMEOUT_RECEPTION = "ad_interstitial_timeout_reception";
    static constexpr const char* AD_INTERSTITIAL_TIMEOUT_MONEY_COLLECT = "ad_interstitial_timeout_money_collect";
    static constexpr const char* AD_INTERSTITIAL = "ad_interstitial";
    static constexpr const char* AD_REWARDED = "ad_rewarded";
    static constexpr const char* AD_REWARDED_SHOP = "ad_rewarded_shop";
    static constexpr const char* AD_REWARDED_ITEM_UNLOCK = "ad_rewarded_item_unlock";
    static constexpr const char* AD_REWARDED_HANGAR_UPGRADE = "ad_rewarded_hangar_upgrade";
    static constexpr const char* AD_REWARDED_HANGAR_BUTTON = "ad_rewarded_hangar_button";
    static constexpr const char* AD_REWARDED_ATM = "ad_rewarded_atm";
    static constexpr const char* AD_REWARDED_CRAFT_SPEED_UP = "ad_rewarded_craft_speed_up";
    static constexpr const char* AD_REWARDED_CHARGE_SPEED_UP = "ad_rewarded_charge_speed_up";
    static constexpr const char* AD_REWARDED_VEHICLE_RENT = "ad_rewarded_vehicle_rent";
    static constexpr const char* AD_REWARDED_COLLECT_RECEPTIONS = "ad_rewarded_collect_receptions";
    static constexpr const char* AD_REWARDED_COLLECT_VIP_ORDER = "ad_rewarded_collect_vip_order";
    static constexpr const char* AD_REWARDED_FIRE = "ad_rewarded_fire";
    static constexpr const char* AD_REWARDED_EXCHANGE = "ad_rewarded_exchange";
    static constexpr const char* AD_REWARDED_HANGAR_MONEY_COLLECT = "ad_rewarded_hangar_money_collect";

    // A VantroConfig with its defaults and the Android key, handed to the SDK's init.
    static void init();
};

}  // namespace game
