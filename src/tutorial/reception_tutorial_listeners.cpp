/*
 * Watches receptions and reports to the controller while one of them meets a condition. The shared
 * base gathers candidates by a scan at initialisation and then from upgrade events, and polls them
 * every frame; the two concrete listeners supply the list, the entry test and the trigger test.
 * Nothing leaves the list, so the trigger test alone decides whether a listed reception counts
 * now.
 */
#include "tutorial/reception_tutorial_listeners.h"

#include <algorithm>

#include "hangar/hangar.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_zone_controller.h"
#include "tutorial/tutorial_listener_helpers.h"

namespace game {

// Inside a destructor this call resolves to the base version, which is enough because it touches
// base members only and never List().
ReceptionTutorialListenerBase::~ReceptionTutorialListenerBase() { Deinitialize(); }

void ReceptionTutorialListenerBase::Initialize(Hangar* hangarRef, game::TutorialType type, TriggerAction action) {
    hangar = hangarRef;
    tutorialType = type;
    triggerAction = std::move(action);
    // Without a hangar the list stays empty and nothing is subscribed, so Update has nothing to
    // trigger for.
    if (!hangarRef) return;
    for (HangarZoneController* zone : hangarRef->Zones()) {
        if (!zone || !zone->IsUnlocked()) continue;
        for (const engine::Ref<HangarReception>& ref : zone->Receptions())
            if (HangarReception* reception = ref.Get(); reception && reception->IsUnlocked() && Accepts(*reception))
                Add(reception);
    }
    hangarRef->OnItemUpgraded.Subscribe(this, &ReceptionTutorialListenerBase::Hangar_OnItemUpgraded);
    subscribed_ = true;
}

void ReceptionTutorialListenerBase::Deinitialize() {
    if (!subscribed_) return;
    if (Hangar* h = hangar.Get())
        h->OnItemUpgraded.Unsubscribe(this, &ReceptionTutorialListenerBase::Hangar_OnItemUpgraded);
    subscribed_ = false;
}

void ReceptionTutorialListenerBase::Add(HangarReception* reception) {
    std::vector<engine::Ref<HangarReception>>& list = List();
    // One reception can be upgraded many times; the search keeps it listed once, so it triggers at
    // most once per frame.
    if (std::find(list.begin(), list.end(), engine::Ref<HangarReception>(reception)) == list.end())
        list.push_back(reception);
}

void ReceptionTutorialListenerBase::Hangar_OnItemUpgraded(UpgradableItem* item, bool) {
    if (!item || item->ItemType() != UpgradeItemType::Reception || !item->IsUnlocked()) return;
    auto* reception = dynamic_cast<HangarReception*>(item);
    if (reception && Accepts(*reception)) Add(reception);
}

void ReceptionTutorialListenerBase::Update() {
    if (!IsGameInitialized() || IsAnyPopupOpen() || !triggerAction) return;
    // Iterates over a copy, so a list changed from within triggerAction cannot invalidate the
    // loop.
    const std::vector<engine::Ref<HangarReception>> list = List();
    for (const engine::Ref<HangarReception>& ref : list)
        if (HangarReception* reception = ref.Get(); reception && Triggers(*reception)) triggerAction(this);
}

bool ReceptionFirstTutorialListener::Accepts(const HangarReception& reception) const {
    // Tested again on upgrade events: a reception skipped at worker level 0 joins the list when an
    // upgrade event finds it at level 1.
    return reception.WorkerUpgradeLevel() > 0;
}

bool ReceptionFirstTutorialListener::Triggers(const HangarReception& reception) const {
    return reception.MoneyCount() >= TargetMoneyCount;
}

bool ReceptionSecondTutorialListener::Accepts(const HangarReception&) const { return true; }

bool ReceptionSecondTutorialListener::Triggers(const HangarReception& reception) const {
    return reception.IsMaxCapacityReached();
}

}  // namespace game
