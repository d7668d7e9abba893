/*
 * Connects the tutorial to the hangar and its screen by filling their hook tables, and registers
 * the tutorial's asset, components and event states. Through these hooks the hangar can add,
 * start, query and complete a tutorial. AddTutorial also arranges the controller's end: when it
 * finishes, the callback detaches it from the hangar and destroys it.
 */
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/tutorial_data.h"
#include "hangar/hangar.h"
#include "hangar/hangar_screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "tutorial/base_hangar_state.h"
#include "tutorial/event_tutorial_states.h"
#include "tutorial/hangar_tutorial_controller_new.h"
#include "tutorial/hangar_tutorial_state_creator.h"
#include "tutorial/register.h"
#include "tutorial/tutorial_views.h"

namespace game {

namespace {

HangarTutorialControllerNew* AddTutorial(Hangar& hangar) {
    // Null means no tutorial was added, so no component is left on the hangar.
    if (!HangarTutorialDataHolder::CanStartTutorial()) return nullptr;
    auto* controller = hangar.gameObject()->AddComponent<HangarTutorialControllerNew>();
    controller->Initialize(&hangar, hangar.customersService.get());
    // The callback captures references, not raw pointers, so it can test whether either object
    // still exists when it runs.
    engine::Ref<Hangar> owner = &hangar;
    engine::Ref<HangarTutorialControllerNew> self = controller;
    controller->OnFinished.Subscribe(&hangar, [owner, self] {
        HangarTutorialControllerNew* c = self.Get();
        if (!c) return;
        c->OnFinished.UnsubscribeAll(owner.Get());
        // Cleared only while it still points at this controller, so a newer one is not lost.
        if (Hangar* h = owner.Get(); h && h->tutorialController == c) h->tutorialController = nullptr;
        engine::Destroy(c);
    });
    return controller;
}

void CompleteTutorial(Hangar& hangar) {
    // Completion is stored before the running controller is stopped, and also when there is no
    // controller.
    HangarTutorialDataHolder::CompleteAllTutorials();
    if (HangarTutorialControllerNew* controller = hangar.Tutorial()) controller->StopTutorial();
}

}  // namespace

void RegisterTutorialCoreComponents() {
    engine::DataAssetRegistry::Register<TutorialData>("TutorialData");
    engine::ComponentRegistry::Register<TutorialFinger>("TutorialFinger");
    engine::ComponentRegistry::Register<DialoguePopup>("DialoguePopup");

    RegisterEventTutorialStates();

    Hangar::HooksTable& hooks = Hangar::Hooks();
    hooks.addTutorial = AddTutorial;
    hooks.startTutorial = [](HangarTutorialControllerNew& controller) { controller.StartTutorial(); };
    hooks.isTutorialActive = [](const HangarTutorialControllerNew& controller) {
        return controller.IsTutorialActive();
    };
    hooks.completeTutorial = CompleteTutorial;
    // Hands out a pointer to the step's price, or null without a step.
    HangarScreen::Hooks().targetMoneyAmount = [](BaseHangarState* step) -> const std::vector<Cost>* {
        return step ? step->TargetMoneyAmountOrNull() : nullptr;
    };
}

}  // namespace game
