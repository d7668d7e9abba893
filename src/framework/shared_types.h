// Enumerations and records that every subsystem shares and that the event hubs carry.
//
// They live here, in the lowest game library, because the hubs name them in their events; the
// subsystem that owns each one (noted beside it) uses these definitions. Enumerations nested in a
// later subsystem's class are declared at namespace level and that class takes them with `using`
// (for example CharacterCollectingController::BoxHolderType is game::BoxHolderType).
// Values are stored as names where a value stands alone and as numbers inside JSON lists and records.
#pragma once

#include <string>

#include "platform/json/enum_traits.h"
#include "platform/json/json.h"
#include "platform/sdk/vantro.h"

namespace game {

// Every kind of box, money box or cargo item (character and boxes subsystem).
enum class BoxType : int {
    None = 0,
    Default = 1,
    Blue = 2,
    Pink = 3,
    YellowChar = 4,
    BlueChar = 5,
    PinkChar = 6,
    YellowCar = 7,
    Wheel = 8,
    RedApple = 9,
    BaggageBlue = 10,
    BaggageYellow = 11,
    BaggagePink = 12,
    MoneyStack = 13,
    BoxTrash = 14,
    CharacterChair = 15,
    BoxMilk = 16,
    BoxBlueJetPack = 17,
    CafeFastfood = 18,
    CafeChicken = 19,
    BaggageTrash = 20,
    RedAppleBroken = 21,
    UnpackJar = 22,
    UnpackKettle = 23,
    WoodenCrateYellow = 24,
    WoodenCrateBlue = 25,
    WoodenCratePink = 26,
    UnpackChair = 27,
    UnpackClock = 28,
    UnpackFootball = 29,
    UnpackMonitor = 30,
    UnpackRadio = 31,
    UnpackShoe = 32,
    UnpackToiletPaper = 33,
    UnpackTrain = 34,
    Dollars = 35,
    UnpackBackpack = 36,
    UnpackGuitar = 37,
    UnpackLamp = 38,
    WoodenCrateTeal = 39,
    MetalBoxRed = 40,
    MetalBoxGreen = 41,
    MetalBoxViolet = 42,
    UnpackBike = 43,
    UnpackQuadBike = 44,
    UnpackBicycle = 45,
    UnpackPiano = 46,
    UnpackSnowBike = 47,
    UnpackEasyChair = 48,
    UnpackArcadeMachine = 49,
    UnpackPalmPlant = 50,
    UnpackGrill = 51,
    UnpackToilet = 52,
    UnpackWashingMachine = 53,
    UnpackGrassCutter = 54,
    UnpackPlasticSlide = 55,
    UnpackTrampoline = 56,
    UnpackFan = 57,
    UnpackLifebuoy = 58,
    UnpackDiverMask = 59,
    UnpackYellowDuck = 60,
    UnpackBinocular = 61,
    UnpackStarfish = 62,
    UnpackCanister = 63,
    UnpackFish = 64,
    UnpackBananas = 65,
    UnpackOctopus = 66,
    UnpackShell = 67,
    UnpackBoat = 68,
    UnpackBigBarrel = 69,
    UnpackBoatEngine = 70,
    UnpackAnchor = 71,
    UnpackJetSki = 72,
    UnpackWakeboard = 73,
    UnpackWaterSki = 74,
    UnpackPool = 75,
    UnpackSurf = 76,
    UnpackUnicorn = 77,
    Oil = 78,
};
ENGINE_ENUM(BoxType, None, Default, Blue, Pink, YellowChar, BlueChar, PinkChar, YellowCar, Wheel, RedApple, BaggageBlue,
            BaggageYellow, BaggagePink, MoneyStack, BoxTrash, CharacterChair, BoxMilk, BoxBlueJetPack, CafeFastfood,
            CafeChicken, BaggageTrash, RedAppleBroken, UnpackJar, UnpackKettle, WoodenCrateYellow, WoodenCrateBlue,
            WoodenCratePink, UnpackChair, UnpackClock, UnpackFootball, UnpackMonitor, UnpackRadio, UnpackShoe,
            UnpackToiletPaper, UnpackTrain, Dollars, UnpackBackpack, UnpackGuitar, UnpackLamp, WoodenCrateTeal,
            MetalBoxRed, MetalBoxGreen, MetalBoxViolet, UnpackBike, UnpackQuadBike, UnpackBicycle, UnpackPiano,
            UnpackSnowBike, UnpackEasyChair, UnpackArcadeMachine, UnpackPalmPlant, UnpackGrill, UnpackToilet,
            UnpackWashingMachine, UnpackGrassCutter, UnpackPlasticSlide, UnpackTrampoline, UnpackFan, UnpackLifebuoy,
            UnpackDiverMask, UnpackYellowDuck, UnpackBinocular, UnpackStarfish, UnpackCanister, UnpackFish,
            UnpackBananas, UnpackOctopus, UnpackShell, UnpackBoat, UnpackBigBarrel, UnpackBoatEngine, UnpackAnchor,
            UnpackJetSki, UnpackWakeboard, UnpackWaterSki, UnpackPool, UnpackSurf, UnpackUnicorn, Oil)

// The hangars; the value is the hangar number of per-hangar keys (hangar world).
enum class HangarType : int { None = 0, Hangar = 1, Harbor = 2 };
ENGINE_ENUM(HangarType, None, Hangar, Harbor)

// Zones of a hangar. Cabinet and Laboratory sit between Third and Fourth in value order (hangar world).
enum class HangarZoneType : int {
    None = 0,
    First = 1,
    Second = 2,
    Third = 3,
    Cabinet = 4,
    Laboratory = 5,
    Fourth = 6,
    Fifth = 7,
    Sixth = 8,
    Seventh = 9,
};
ENGINE_ENUM(HangarZoneType, None, First, Second, Third, Cabinet, Laboratory, Fourth, Fifth, Sixth, Seventh)

// Player model kinds: the plain character and the vehicles (character and boxes).
enum class CharacterType : int {
    None = 0,
    Character = 1,
    Box = 2,
    Customer = 3,
    Handler = 4,
    HandlerNew = 5,
    Jetpack = 6,
    MainMenu = 7,
    PalletJack = 8,
    SnowBoard = 9,
    Stacker = 10,
    SuperHero = 11,
    Thief = 12,
    Male1NoFace = 13,
    SpaceShip = 14,
    GiroBoard = 15,
    GiroScooter = 16,
    HoverBoard = 17,
    Jumpers = 18,
    Monowheel = 19,
    Pogo = 20,
    Rollerblade = 21,
    RollerReactive = 22,
    Seagway = 23,
    Supermarket = 24,
    ThreeWheelScooter = 25,
    StackerHangar = 26,
    BoatHarbor = 27,
};
ENGINE_ENUM(CharacterType, None, Character, Box, Customer, Handler, HandlerNew, Jetpack, MainMenu, PalletJack,
            SnowBoard, Stacker, SuperHero, Thief, Male1NoFace, SpaceShip, GiroBoard, GiroScooter, HoverBoard, Jumpers,
            Monowheel, Pogo, Rollerblade, RollerReactive, Seagway, Supermarket, ThreeWheelScooter, StackerHangar,
            BoatHarbor)

// Slots of cosmetic items (character and boxes).
enum class CharacterItemType : int { None = 0, Hat = 1, Glasses = 2 };
ENGINE_ENUM(CharacterItemType, None, Hat, Glasses)

// CharacterCollectingController::BoxHolderType: the role of a box holder (character and boxes).
enum class BoxHolderType : int {
    None = 0,
    Pile = 1,
    Car = 2,
    Utilizer = 3,
    Repainter = 4,
    Character = 5,
    Worker = 6,
    Transformator = 7,
    Customer = 8,
    Shelf = 9,
    ShelfWorker = 10,
    MoneyStack = 11,
    ZonesTransport = 12,
};
ENGINE_ENUM(BoxHolderType, None, Pile, Car, Utilizer, Repainter, Character, Worker, Transformator, Customer, Shelf,
            ShelfWorker, MoneyStack, ZonesTransport)

// The scenario a level runs (level controller).
enum class LevelModeType : int { None = 0, FixedTargetsAmount = 1, TimeLimit = 2, Basketball = 3 };
ENGINE_ENUM(LevelModeType, None, FixedTargetsAmount, TimeLimit, Basketball)

// UiTargetPointer::UiPointerType: kinds of screen-edge pointer (shared widgets).
enum class UiPointerType : int { None = 0, Alarm = 1, Reception = 2, Arrow = 3, VIP = 4, Fire = 5 };
ENGINE_ENUM(UiPointerType, None, Alarm, Reception, Arrow, VIP, Fire)

// The kind of an upgradable item (hangar world).
enum class UpgradeItemType : int {
    None = 0,
    Zone = 1,
    Reception = 2,
    Transformator = 3,
    UnloadingArea = 4,
    Shelf = 5,
    CabinetItem = 6,
    Vehicle = 7,
    OilDerrick = 8,
    CurrencyConverter = 9,
    ZoneTransport = 10,
};
ENGINE_ENUM(UpgradeItemType, None, Zone, Reception, Transformator, UnloadingArea, Shelf, CabinetItem, Vehicle,
            OilDerrick, CurrencyConverter, ZoneTransport)

// UpgradePopupsHandler::SwitchablePopupType: the world popup kinds (hangar world).
enum class SwitchablePopupType : int {
    None = 0,
    Upgrade = 1,
    Laboratory = 2,
    Cabinet = 3,
    ATM = 4,
    Crafting = 5,
    ZoneTransport = 6,
    ExchangeCurrency = 7,
};
ENGINE_ENUM(SwitchablePopupType, None, Upgrade, Laboratory, Cabinet, ATM, Crafting, ZoneTransport, ExchangeCurrency)

// GameNotification::NotificationType: the hangar screen's event badges (hangar world).
enum class NotificationType : int { None = 0, ReceptionMoney = 1, Fire = 2, Vip = 3 };
ENGINE_ENUM(NotificationType, None, ReceptionMoney, Fire, Vip)

// Tutorial steps (0 to 44) and quest kinds (200 to 226) (hangar tutorial, quests).
enum class HangarQuestState : int {
    None = 0,
    FirstDialogue = 1,
    ReceptionUnlock = 2,
    UnpackerUnlock = 3,
    BoxesLoad = 4,
    BoxesCollect = 5,
    OrderGet = 6,
    OrderDelivery = 7,
    CabinetUnlock = 8,
    CabinetFirstUpgrade = 9,
    CabinetFirstMission = 10,
    LaboratoryUnlock = 11,
    LaboratoryFirstUpgrade = 12,
    ClientApproach = 13,
    TransformatorMoneyStashing = 14,
    WorkerMoneyStashing = 15,
    TransformatorUpgrade = 16,
    WorkerBuy = 17,
    CabinetMoneyStashing = 18,
    LaboratoryMoneyStashing = 19,
    LaboratoryFirstVehicleTryOn = 20,
    EventButtonClick = 21,
    FilledReceptionCollect = 22,
    ClearReceptionsPopup = 23,
    WaitForReceptionFull = 24,
    ReceptionBlockState = 25,
    ReceptionPopupSelf = 26,
    VipEventButtonClick = 27,
    FireEventButtonClick = 28,
    ReceptionWorkerMoneyStashing = 29,
    ReceptionWorkerBuy = 30,
    VehicleMoneyStashing = 31,
    SecondVehicleCraft = 32,
    SecondVehicleUnlock = 33,
    OilDerrickUnlock = 34,
    OilDerrickMore = 35,
    ReceptionUnlockHarbor = 36,
    OilExchange = 37,
    UnpackerUnlockHarbor = 38,
    OrderDelivery2 = 39,
    OrderDelivery3 = 40,
    JobCompleted = 41,
    OfficeWorkerMoneyStashing = 42,
    OfficeWorkerUnlock = 43,
    OfficeUpgradeBuy = 44,
    CompleteNOrders = 200,
    LoadNBoxesInUnpacker = 201,
    MakeNUpgrades = 202,
    HireNOfficeWorkers = 203,
    GetCashFromAtm = 204,
    TryNewVehicle = 205,
    UnlockNewZone = 206,
    UtilizeNItems = 207,
    HireNWorkers = 208,
    CompleteNHangarMissions = 209,
    CompleteNOfficeMissions = 210,
    CompleteZoneTransportState = 211,
    UnlockVehicle = 212,
    UpgradeNWorkersToMaxLevel = 213,
    TakeNBoxesAtOneTime = 214,
    PutOutTheFire = 215,
    MakeNOfficeUpgrades = 216,
    CompleteVipOrder = 217,
    BuyVacuumCleaner = 218,
    UnlockNItemsTypes = 219,
    CollectMoneyFromNReceptions = 220,
    UnlockAllVehicles = 221,
    RideVehiclesNTime = 222,
    TravelByZoneTransport = 223,
    ExchangeMoneyForOil = 224,
    FullyUpgradeOilPump = 225,
    CollectMoneyFromOffice = 226,
};
ENGINE_ENUM(HangarQuestState, None, FirstDialogue, ReceptionUnlock, UnpackerUnlock, BoxesLoad, BoxesCollect, OrderGet,
            OrderDelivery, CabinetUnlock, CabinetFirstUpgrade, CabinetFirstMission, LaboratoryUnlock,
            LaboratoryFirstUpgrade, ClientApproach, TransformatorMoneyStashing, WorkerMoneyStashing,
            TransformatorUpgrade, WorkerBuy, CabinetMoneyStashing, LaboratoryMoneyStashing, LaboratoryFirstVehicleTryOn,
            EventButtonClick, FilledReceptionCollect, ClearReceptionsPopup, WaitForReceptionFull, ReceptionBlockState,
            ReceptionPopupSelf, VipEventButtonClick, FireEventButtonClick, ReceptionWorkerMoneyStashing,
            ReceptionWorkerBuy, VehicleMoneyStashing, SecondVehicleCraft, SecondVehicleUnlock, OilDerrickUnlock,
            OilDerrickMore, ReceptionUnlockHarbor, OilExchange, UnpackerUnlockHarbor, OrderDelivery2, OrderDelivery3,
            JobCompleted, OfficeWorkerMoneyStashing, OfficeWorkerUnlock, OfficeUpgradeBuy, CompleteNOrders,
            LoadNBoxesInUnpacker, MakeNUpgrades, HireNOfficeWorkers, GetCashFromAtm, TryNewVehicle, UnlockNewZone,
            UtilizeNItems, HireNWorkers, CompleteNHangarMissions, CompleteNOfficeMissions, CompleteZoneTransportState,
            UnlockVehicle, UpgradeNWorkersToMaxLevel, TakeNBoxesAtOneTime, PutOutTheFire, MakeNOfficeUpgrades,
            CompleteVipOrder, BuyVacuumCleaner, UnlockNItemsTypes, CollectMoneyFromNReceptions, UnlockAllVehicles,
            RideVehiclesNTime, TravelByZoneTransport, ExchangeMoneyForOil, FullyUpgradeOilPump, CollectMoneyFromOffice)

// The hangar tutorials (hangar tutorial).
enum class TutorialType : int {
    None = 0,
    First = 1,
    Laboratory = 2,
    Cabinet = 3,
    Second = 4,
    ReceptionLimit_1 = 5,
    ReceptionLimit_2 = 6,
    VipCustomer = 7,
    Fire = 8,
    SecondVehicleCraft = 9,
    OilDerrick = 10,
    OilExchange = 11,
    SecondVehicleCrafted = 12,
    OfficeWorker = 13,
};
ENGINE_ENUM(TutorialType, None, First, Laboratory, Cabinet, Second, ReceptionLimit_1, ReceptionLimit_2, VipCustomer,
            Fire, SecondVehicleCraft, OilDerrick, OilExchange, SecondVehicleCrafted, OfficeWorker)

// What the current tutorial step asks of the player (hangar tutorial).
enum class StateAction : int { None = 0, ReachTarget = 1, Buy = 2, Wait = 3 };
ENGINE_ENUM(StateAction, None, ReachTarget, Buy, Wait)

// Lifetime counters (quests). BoxesCollected is never raised.
enum class AchievementType : int { None = 0, Orders = 1, BoxesCollected = 2, BoxesToUnpacker = 3, BoxesToBin = 4 };
ENGINE_ENUM(AchievementType, None, Orders, BoxesCollected, BoxesToUnpacker, BoxesToBin)

// The publisher SDK's kind of item source (Free, Ads, SoftCurrency, HardCurrency, IAP).
using SourceType = engine::SourceType;

// BaseQuest::QuestEventInfo: what a quest sends to the hangar screen's quest panel (quests).
struct QuestEventInfo {
    HangarQuestState questType = HangarQuestState::None;
    std::string text;
    bool hasStarted = false;
    int reward = 0;
    std::string targetValue;
    std::string currentValue;
    float progress = 0;

    static void Describe(engine::Fields<QuestEventInfo>& f) {
        f("questType", &QuestEventInfo::questType)("text", &QuestEventInfo::text)(
            "hasStarted", &QuestEventInfo::hasStarted)("reward", &QuestEventInfo::reward)(
            "targetValue", &QuestEventInfo::targetValue)("currentValue", &QuestEventInfo::currentValue)(
            "progress", &QuestEventInfo::progress);
    }
};

// Types of later subsystems that events carry by pointer; the hubs never look inside them.
class LevelController;
class CharacterCollectingController;
class BoxesTarget;
class CharacterItemInfo;
class DropItem;
class SwitchablePopupData;
class HangarReception;
class WorkerManager;
class ChargeableItem;
class BaseHangarState;

}  // namespace game
