// HangarTutorialDataHolder: which hangar tutorials are complete and at which step each resumable
// tutorial stands, for the whole game (not per hangar), over the preference store.
//
// Completion flags are ints: true only when the stored value is exactly 1 (absent keys read 0);
// setting stores 1 or 0. The game only ever writes 1 and never clears a flag. Note the stored key of
// WasOilDerrickTutorialCompleted is "WasOilDirreckTutorialCompleted".
//
// Saved steps are stored as the HangarQuestState name; an absent key reads "None" and a text that is
// not a step name reads as None. The tutorial controller writes them; nothing resets them.
//
// CanStartTutorial decides whether a hangar creates a tutorial controller at all; it looks at every
// flag (the reception pair only when remote receptionsLimit is 1), not at which hangar is open.
// Main thread only.
#pragma once

#include "framework/shared_types.h"

namespace game {

class HangarTutorialDataHolder {
public:
    // Completion flags.
    static bool WasHangarTutorialCompleted();
    static void SetWasHangarTutorialCompleted(bool value);
    static bool WasSecondTutorialCompleted();
    static void SetWasSecondTutorialCompleted(bool value);
    static bool WasCabinetTutorialCompleted();
    static void SetWasCabinetTutorialCompleted(bool value);
    static bool WasLaboratoryTutorialCompleted();
    static void SetWasLaboratoryTutorialCompleted(bool value);
    static bool WasVehicleCraftTutorialCompleted();
    static void SetWasVehicleCraftTutorialCompleted(bool value);
    static bool WasOilDerrickTutorialCompleted();
    static void SetWasOilDerrickTutorialCompleted(bool value);
    static bool WasOilExchangeTutorialCompleted();
    static void SetWasOilExchangeTutorialCompleted(bool value);
    static bool WasReceptionLimit1TutorialCompleted();
    static void SetWasReceptionLimit1TutorialCompleted(bool value);
    static bool WasReceptionLimit2TutorialCompleted();
    static void SetWasReceptionLimit2TutorialCompleted(bool value);
    static bool WasVipCustomerTutorialCompleted();
    static void SetWasVipCustomerTutorialCompleted(bool value);
    static bool WasFireTutorialCompleted();
    static void SetWasFireTutorialCompleted(bool value);
    static bool WasVehicleCraftedTutorialCompleted();
    static void SetWasVehicleCraftedTutorialCompleted(bool value);

    // Saved steps.
    static HangarQuestState SecondTutorialState();
    static void SetSecondTutorialState(HangarQuestState value);
    static HangarQuestState CabinetTutorialState();
    static void SetCabinetTutorialState(HangarQuestState value);
    static HangarQuestState LaboratoryTutorialState();
    static void SetLaboratoryTutorialState(HangarQuestState value);
    static HangarQuestState ReceptionLimit1TutorialState();
    static void SetReceptionLimit1TutorialState(HangarQuestState value);
    static HangarQuestState ReceptionLimit2TutorialState();
    static void SetReceptionLimit2TutorialState(HangarQuestState value);
    static HangarQuestState VipCustomer2TutorialState();
    static void SetVipCustomer2TutorialState(HangarQuestState value);
    static HangarQuestState Fire2TutorialState();
    static void SetFire2TutorialState(HangarQuestState value);
    static HangarQuestState VehicleCraftTutorialState();
    static void SetVehicleCraftTutorialState(HangarQuestState value);
    static HangarQuestState VehicleCraftedTutorialState();
    static void SetVehicleCraftedTutorialState(HangarQuestState value);
    static HangarQuestState OilDerrickTutorialState();
    static void SetOilDerrickTutorialState(HangarQuestState value);
    static HangarQuestState OilExchangeTutorialState();
    static void SetOilExchangeTutorialState(HangarQuestState value);

    // By tutorial: the completion flag (every type but None and OfficeWorker has one; those read
    // false and ignore the write) and the saved step (First, None and OfficeWorker have none: they
    // read None and ignore the write).
    static bool IsCompleted(TutorialType type);
    static void SetCompleted(TutorialType type);
    static bool HasSavedState(TutorialType type);
    static HangarQuestState SavedState(TutorialType type);
    static void SetSavedState(TutorialType type, HangarQuestState value);

    // False only when every tutorial is complete (see the header comment).
    static bool CanStartTutorial();
    // Debug: marks nine tutorials complete; leaves the oil pump, exchange and vehicle-reveal flags.
    static void CompleteAllTutorials();
};

}  // namespace game
