/*
 * Keeps tutorial progress in PlayerPrefs and offers two ways to reach it: by named accessor and by
 * TutorialType. The macros generate the named accessors with the key written in, while the
 * type-based functions look the key up in one of two tables. Both ways end in the same small get
 * and set helpers, so they see the same stored value as long as the macro lists and the tables
 * carry identical keys. Nothing is cached here: each read goes to the store.
 */
#include "framework/hangar_tutorial_data_holder.h"

#include <string_view>

#include "framework/remote_config.h"
#include "framework/stored_enum.h"
#include "platform/json/enum_traits.h"
#include "platform/prefs/player_prefs.h"

namespace game {

namespace {

// One row of a lookup table. The key points at a string literal, so it stays valid for the whole
// run and nobody frees it.
struct FlagKey {
    TutorialType type;
    const char* key;
};

// Completion keys by type. Each string must match the one given to HANGAR_TUTORIAL_FLAG below,
// character for character; otherwise SetCompleted would write one entry while CanStartTutorial
// reads another. Changing a key also makes progress saved under the old one read as not completed.
constexpr FlagKey kFlagKeys[] = {
    {TutorialType::First, "WasHangarTutorialCompleted"},
    {TutorialType::Second, "WasSecondTutorialCompleted"},
    {TutorialType::Cabinet, "WasCabinetTutorialCompleted"},
    {TutorialType::Laboratory, "WasLaboratoryTutorialCompleted"},
    {TutorialType::SecondVehicleCraft, "WasVehicleCraftTutorialCompleted"},
    {TutorialType::OilDerrick, "WasOilDirreckTutorialCompleted"},
    {TutorialType::OilExchange, "WasOilExchangeTutorialCompleted"},
    {TutorialType::ReceptionLimit_1, "WasReceptionLimit1TutorialCompleted"},
    {TutorialType::ReceptionLimit_2, "WasReceptionLimit2TutorialCompleted"},
    {TutorialType::VipCustomer, "WasVipCustomerTutorialCompleted"},
    {TutorialType::Fire, "WasFireTutorialCompleted"},
    {TutorialType::SecondVehicleCrafted, "WasVehicleCraftedTutorialCompleted"},
};

// Saved-step keys by type, under the same matching rule with HANGAR_TUTORIAL_STATE. First has no
// row, so it can be completed but has no step to resume from.
constexpr FlagKey kStateKeys[] = {
    {TutorialType::Second, "SecondTutorialState"},
    {TutorialType::Cabinet, "CabinetTutorialState"},
    {TutorialType::Laboratory, "LaboratoryTutorialState"},
    {TutorialType::ReceptionLimit_1, "ReceptionLimit1TutorialState"},
    {TutorialType::ReceptionLimit_2, "ReceptionLimit2TutorialState"},
    {TutorialType::VipCustomer, "VipCustomer2TutorialState"},
    {TutorialType::Fire, "Fire2TutorialState"},
    {TutorialType::SecondVehicleCraft, "VehicleCraftTutorialState"},
    {TutorialType::SecondVehicleCrafted, "VehicleCraftedTutorialState"},
    {TutorialType::OilDerrick, "OilDerrickTutorialState"},
    {TutorialType::OilExchange, "OilExchangeTutorialState"},
};

// Linear scan over a half-open range; the first matching row wins, so a second row for the same
// type would never be reached.
const char* KeyOf(const FlagKey* begin, const FlagKey* end, TutorialType type) {
    for (const FlagKey* k = begin; k != end; ++k)
        if (k->type == type) return k->key;
    // Null is how a type without a row is reported, and the callers must test it before using the
    // key.
    return nullptr;
}

const char* FlagKeyOf(TutorialType type) { return KeyOf(std::begin(kFlagKeys), std::end(kFlagKeys), type); }
const char* StateKeyOf(TutorialType type) { return KeyOf(std::begin(kStateKeys), std::end(kStateKeys), type); }

// The default of 0 makes a tutorial that was never recorded read as not completed.
bool GetFlag(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }
void SetFlag(std::string_view key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

// A stored name (or number) of a defined step; anything else is None.
HangarQuestState GetState(std::string_view key) { return ReadStoredEnum(std::string(key), HangarQuestState::None); }
// Writes the enumerator's name, so reordering HangarQuestState leaves existing saves readable,
// while renaming a step makes its old saved text read back as None.
void SetState(std::string_view key, HangarQuestState value) {
    engine::PlayerPrefs::SetString(key, engine::EnumName(value));
}

}  // namespace

// Generates a reader and its setter from one name: WasFireTutorialCompleted yields that function
// and SetWasFireTutorialCompleted. The key is a separate argument because it need not equal the
// function name, as the oil derrick entry shows.
#define HANGAR_TUTORIAL_FLAG(Name, Key)                            \
    bool HangarTutorialDataHolder::Name() { return GetFlag(Key); } \
    void HangarTutorialDataHolder::Set##Name(bool value) { SetFlag(Key, value); }

HANGAR_TUTORIAL_FLAG(WasHangarTutorialCompleted, "WasHangarTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasSecondTutorialCompleted, "WasSecondTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasCabinetTutorialCompleted, "WasCabinetTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasLaboratoryTutorialCompleted, "WasLaboratoryTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasVehicleCraftTutorialCompleted, "WasVehicleCraftTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasOilDerrickTutorialCompleted, "WasOilDirreckTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasOilExchangeTutorialCompleted, "WasOilExchangeTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasReceptionLimit1TutorialCompleted, "WasReceptionLimit1TutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasReceptionLimit2TutorialCompleted, "WasReceptionLimit2TutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasVipCustomerTutorialCompleted, "WasVipCustomerTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasFireTutorialCompleted, "WasFireTutorialCompleted")
HANGAR_TUTORIAL_FLAG(WasVehicleCraftedTutorialCompleted, "WasVehicleCraftedTutorialCompleted")
#undef HANGAR_TUTORIAL_FLAG

#define HANGAR_TUTORIAL_STATE(Name, Key)                                        \
    HangarQuestState HangarTutorialDataHolder::Name() { return GetState(Key); } \
    void HangarTutorialDataHolder::Set##Name(HangarQuestState value) { SetState(Key, value); }

HANGAR_TUTORIAL_STATE(SecondTutorialState, "SecondTutorialState")
HANGAR_TUTORIAL_STATE(CabinetTutorialState, "CabinetTutorialState")
HANGAR_TUTORIAL_STATE(LaboratoryTutorialState, "LaboratoryTutorialState")
HANGAR_TUTORIAL_STATE(ReceptionLimit1TutorialState, "ReceptionLimit1TutorialState")
HANGAR_TUTORIAL_STATE(ReceptionLimit2TutorialState, "ReceptionLimit2TutorialState")
HANGAR_TUTORIAL_STATE(VipCustomer2TutorialState, "VipCustomer2TutorialState")
HANGAR_TUTORIAL_STATE(Fire2TutorialState, "Fire2TutorialState")
HANGAR_TUTORIAL_STATE(VehicleCraftTutorialState, "VehicleCraftTutorialState")
HANGAR_TUTORIAL_STATE(VehicleCraftedTutorialState, "VehicleCraftedTutorialState")
HANGAR_TUTORIAL_STATE(OilDerrickTutorialState, "OilDerrickTutorialState")
HANGAR_TUTORIAL_STATE(OilExchangeTutorialState, "OilExchangeTutorialState")
#undef HANGAR_TUTORIAL_STATE

bool HangarTutorialDataHolder::IsCompleted(TutorialType type) {
    // The null test has to come first: GetFlag takes a string_view, and building one from a null
    // pointer is undefined behaviour.
    const char* key = FlagKeyOf(type);
    return key && GetFlag(key);
}

// Can only mark a tutorial complete; clearing a flag takes the named setter with false.
void HangarTutorialDataHolder::SetCompleted(TutorialType type) {
    if (const char* key = FlagKeyOf(type)) SetFlag(key, true);
}

bool HangarTutorialDataHolder::HasSavedState(TutorialType type) { return StateKeyOf(type) != nullptr; }

// None has several sources here: no key for the type, nothing stored yet, unreadable text, or a
// stored None. HasSavedState separates only the first case from the rest, since it checks the
// table and not the store.
HangarQuestState HangarTutorialDataHolder::SavedState(TutorialType type) {
    const char* key = StateKeyOf(type);
    return key ? GetState(key) : HangarQuestState::None;
}

void HangarTutorialDataHolder::SetSavedState(TutorialType type, HangarQuestState value) {
    if (const char* key = StateKeyOf(type)) SetState(key, value);
}

bool HangarTutorialDataHolder::CanStartTutorial() {
    // With the remote limit off, the reception pair counts as done without its flags being read.
    // For example, limit off, both reception flags 0 and the other ten flags 1 gives allDone true,
    // so the function returns false; with the limit on, the same flags return true.
    const bool receptionsDone = !VantroGameConfig::IsOn(VantroGameConfig::Delivered().receptionsLimit) ||
                                (WasReceptionLimit1TutorialCompleted() && WasReceptionLimit2TutorialCompleted());
    const bool allDone = WasHangarTutorialCompleted() && WasSecondTutorialCompleted() &&
                         WasCabinetTutorialCompleted() && WasLaboratoryTutorialCompleted() && receptionsDone &&
                         WasVipCustomerTutorialCompleted() && WasFireTutorialCompleted() &&
                         WasVehicleCraftTutorialCompleted() && WasOilDerrickTutorialCompleted() &&
                         WasOilExchangeTutorialCompleted() && WasVehicleCraftedTutorialCompleted();
    return !allDone;
}

// Saved steps are left as they are. The three flags not set here still count in CanStartTutorial,
// so it keeps returning true after this call until those are set too.
void HangarTutorialDataHolder::CompleteAllTutorials() {
    SetWasHangarTutorialCompleted(true);
    SetWasSecondTutorialCompleted(true);
    SetWasCabinetTutorialCompleted(true);
    SetWasLaboratoryTutorialCompleted(true);
    SetWasVehicleCraftTutorialCompleted(true);
    SetWasReceptionLimit1TutorialCompleted(true);
    SetWasReceptionLimit2TutorialCompleted(true);
    SetWasVipCustomerTutorialCompleted(true);
    SetWasFireTutorialCompleted(true);
}

}  // namespace game
