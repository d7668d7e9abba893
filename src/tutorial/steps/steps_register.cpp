/*
 * Ties each listed HangarQuestState value to the class that plays it, by registering the class
 * with HangarTutorialStateCreator under that value. RegisterTutorialSteps does this in one pass
 * and keeps no state of its own. Each value appears once, so each gets exactly one class here. A
 * new step in these groups needs a line here and, if its completion is to be counted, a key in
 * TutorialStepsController.
 */
#include "tutorial/hangar_tutorial_state_creator.h"
#include "tutorial/register.h"
#include "tutorial/steps/boxes_collect_state.h"
#include "tutorial/steps/cabinet_unlock_state.h"
#include "tutorial/steps/first_dialogue_state.h"
#include "tutorial/steps/laboratory_unlock_state.h"
#include "tutorial/steps/oil_derrick_unlock_state.h"
#include "tutorial/steps/order_delivery2_state.h"
#include "tutorial/steps/reception_unlock_state.h"
#include "tutorial/steps/transformator_money_stashing_state.h"

namespace game {

void RegisterTutorialSteps() {
    using S = HangarQuestState;
    using C = HangarTutorialStateCreator;
    // First
    C::Register<FirstDialogueState>(S::FirstDialogue);
    C::Register<ClientApproachState>(S::ClientApproach);
    C::Register<ReceptionUnlockState>(S::ReceptionUnlock);
    // Class and value names differ here: the transformator's state is created for UnpackerUnlock,
    // so a search for one name misses the other.
    C::Register<TransformatorUnlockState>(S::UnpackerUnlock);
    C::Register<BoxesCollectState>(S::BoxesCollect);
    C::Register<BoxesLoadState>(S::BoxesLoad);
    C::Register<OrderGetState>(S::OrderGet);
    C::Register<OrderDeliveryState>(S::OrderDelivery);
    // analytics only
    C::Register<OrderDelivery2State>(S::OrderDelivery2);
    C::Register<OrderDelivery3State>(S::OrderDelivery3);
    // Names differ here too. JobCompleted has a sub-step key, so finishing it leaves the main step
    // number as it was.
    C::Register<FirstJobDoneState>(S::JobCompleted);
    // Second
    C::Register<TransformatorMoneyStashingState>(S::TransformatorMoneyStashing);
    // Pairs with the saving state above. Both look the stations up afresh on entry, so neither
    // hands anything to the other.
    C::Register<TransformatorUpgradeState>(S::TransformatorUpgrade);
    C::Register<WorkerMoneyStashingState>(S::WorkerMoneyStashing);
    C::Register<WorkerBuyState>(S::WorkerBuy);
    C::Register<ReceptionWorkerMoneyStashingState>(S::ReceptionWorkerMoneyStashing);
    C::Register<ReceptionWorkerBuyState>(S::ReceptionWorkerBuy);
    // Cabinet
    C::Register<CabinetMoneyStashingState>(S::CabinetMoneyStashing);
    C::Register<CabinetUnlockState>(S::CabinetUnlock);
    C::Register<CabinetFirstUpgradeState>(S::CabinetFirstUpgrade);
    C::Register<CabinetFirstMissionState>(S::CabinetFirstMission);
    C::Register<OfficeWorkerMoneyStashingState>(S::OfficeWorkerMoneyStashing);
    C::Register<OfficeWorkerUnlockState>(S::OfficeWorkerUnlock);
    C::Register<OfficeUpgradeBuyState>(S::OfficeUpgradeBuy);
    // Laboratory, SecondVehicleCraft
    C::Register<LaboratoryMoneyStashingState>(S::LaboratoryMoneyStashing);
    C::Register<LaboratoryUnlockState>(S::LaboratoryUnlock);
    C::Register<LaboratoryFirstUpgradeState>(S::LaboratoryFirstUpgrade);
    C::Register<LaboratoryFirstVehicleTryOnState>(S::LaboratoryFirstVehicleTryOn);
    C::Register<VehicleMoneyStashingState>(S::VehicleMoneyStashing);
    C::Register<SecondVehicleCraftState>(S::SecondVehicleCraft);
    // Harbor
    C::Register<OilDerrickUnlockState>(S::OilDerrickUnlock);
    // Has no key in TutorialStepsController, so finishing it is not counted as a step.
    C::Register<OilDerrickMoreState>(S::OilDerrickMore);
    C::Register<ReceptionUnlockHarborState>(S::ReceptionUnlockHarbor);
    // The value lacks the Harbor suffix that the class name carries.
    C::Register<OilExchangeHarborState>(S::OilExchange);
    C::Register<UnpackerUnlockHarborState>(S::UnpackerUnlockHarbor);
}

}  // namespace game
