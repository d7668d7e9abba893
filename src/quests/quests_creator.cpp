/*
 * Maps a quest kind to a new object of the class that implements it. QuestsController asks for one
 * per candidate key while it selects, so an object made here may be thrown away without ever being
 * entered.
 */
#include "quests/counted_quests.h"
#include "quests/one_shot_quests.h"
#include "quests/own_counting_quests.h"
#include "quests/quests_controller.h"

namespace game {

// The result is held as BaseQuest, so callers use only the virtual interface. A new kind needs its
// own case here; without one, the selection passes over its keys.
std::shared_ptr<BaseQuest> QuestsCreator::CreateQuest(HangarQuestState quest) {
    switch (quest) {
        case HangarQuestState::CompleteNOrders:
            return std::make_shared<CompleteOrdersQuest>();
        case HangarQuestState::LoadNBoxesInUnpacker:
            return std::make_shared<LoadBoxesQuest>();
        case HangarQuestState::MakeNUpgrades:
            return std::make_shared<MakeUpgradesQuest>();
        case HangarQuestState::HireNOfficeWorkers:
            return std::make_shared<HireOfficeWorkersQuest>();
        case HangarQuestState::GetCashFromAtm:
            return std::make_shared<GetCashFromATMQuest>();
        case HangarQuestState::TryNewVehicle:
            return std::make_shared<TryNewVehicleQuest>();
        case HangarQuestState::UnlockNewZone:
            return std::make_shared<UnlockNewZoneQuest>();
        case HangarQuestState::UtilizeNItems:
            return std::make_shared<UtilizeItemsQuest>();
        case HangarQuestState::HireNWorkers:
            return std::make_shared<HireWorkersQuest>();
        // This kind and the office one share the logic of MissionsQuest and differ in the level
        // counter they watch and the desks they point at.
        case HangarQuestState::CompleteNHangarMissions:
            return std::make_shared<CompleteHangarMissionsQuest>();
        case HangarQuestState::CompleteNOfficeMissions:
            return std::make_shared<CompleteOfficeMissionsQuest>();
        case HangarQuestState::CompleteZoneTransportState:
            return std::make_shared<CompleteZoneTransportStateQuest>();
        case HangarQuestState::UnlockVehicle:
            return std::make_shared<UnlockVehicleQuest>();
        case HangarQuestState::UpgradeNWorkersToMaxLevel:
            return std::make_shared<UpgradeWorkersToMaxLevelQuest>();
        // Finishes on the boxes held together, not on a sum: with a target of 5, carrying 3 and
        // later 2 is not enough.
        case HangarQuestState::TakeNBoxesAtOneTime:
            return std::make_shared<TakeBoxesAtOneTimeQuest>();
        case HangarQuestState::PutOutTheFire:
            return std::make_shared<PutOutTheFireQuest>();
        case HangarQuestState::MakeNOfficeUpgrades:
            return std::make_shared<MakeOfficeUpgradesQuest>();
        case HangarQuestState::CompleteVipOrder:
            return std::make_shared<CompleteVIPOrderQuest>();
        case HangarQuestState::BuyVacuumCleaner:
            return std::make_shared<BuyVacuumCleanerQuest>();
        case HangarQuestState::UnlockNItemsTypes:
            return std::make_shared<UnlockItemsTypesQuest>();
        case HangarQuestState::CollectMoneyFromNReceptions:
            return std::make_shared<CollectMoneyFromReceptionsQuest>();
        case HangarQuestState::UnlockAllVehicles:
            return std::make_shared<UnlockAllVehiclesQuest>();
        // The target is in minutes while progress is stored in seconds: a value of 3 finishes at 3
        // * 60 = 180.
        case HangarQuestState::RideVehiclesNTime:
            return std::make_shared<RideVehiclesTimeQuest>();
        case HangarQuestState::TravelByZoneTransport:
            return std::make_shared<TravelByZoneTransportQuest>();
        case HangarQuestState::ExchangeMoneyForOil:
            return std::make_shared<ExchangeMoneyForOilQuest>();
        case HangarQuestState::FullyUpgradeOilPump:
            return std::make_shared<FullyUpgradeOilPumpQuest>();
        case HangarQuestState::CollectMoneyFromOffice:
            return std::make_shared<CollectMoneyFromOfficeQuest>();
        // Null tells NewCandidate to reject the key, so an unknown kind in the quests data is
        // skipped and the search goes on.
        default:
            return nullptr;
    }
}

}  // namespace game
