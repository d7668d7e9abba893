/*
 * Drives HangarTutorialControllerNew with fake steps and checks which tutorial it picks, how steps
 * follow one another and when it finishes. A test first writes flags and saved steps into
 * PlayerPrefs, then calls AddController(), since the tutorial is chosen as the controller is
 * created. StartTutorial() enters a step and Current()->Finish() moves on from it. TakeLines()
 * hands over the enter/exit trace and empties it, while tutorialEvents keeps the announced starts
 * and ends.
 */
#include <gtest/gtest.h>

#include "framework/hangar_tutorial_data_holder.h"
#include "framework/money.h"
#include "tutorial/tutorial_steps_controller.h"
#include "tutorial_fixture.h"

namespace game::tutorial_test {
namespace {

using S = HangarQuestState;
using T = TutorialType;
using Lines = std::vector<std::string>;

// Event tutorials are completed up front, so a listener appears only where a test clears such a
// flag again, as with WasVehicleCraftedTutorialCompleted. Tests that call Rebuild() repeat
// CompleteEventTutorials() right after it for the same reason.
struct ControllerTest : TutorialFixture {
    void SetUp() override {
        TutorialFixture::SetUp();
        Build();
        CompleteEventTutorials();
    }
};

// A store without any completed flag counts as a fresh game. The clearing and the start money
// already happen in AddController(), before StartTutorial() is called.
TEST_F(ControllerTest, AFreshGameClearsTheHangarSetsTheStartMoneyAndRunsFirstFromItsFirstStep) {
    engine::PlayerPrefs::SetString("1Progress", R"({"First": "1"})");
    ServiceHub::MoneyService()->SetValue(Currency::money, 730);
    int moneyChanges = 0;
    // Subscribed after the balance was set to 730, so the counter sees only the controller's own
    // change: one step from 730 to 50.
    ServiceHub::MoneyService()->OnMoneyUpdated.Subscribe(this, [&](int, Currency) { ++moneyChanges; });

    HangarTutorialControllerNew* controller = AddController();
    // The fallback "-" would show up for a missing key, so this passes only while the key is still
    // stored after the clearing.
    EXPECT_EQ(engine::PlayerPrefs::GetString("1Progress", "-"), "");
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 50);
    EXPECT_EQ(moneyChanges, 1);
    EXPECT_EQ(controller->CurrentTutorialType(), T::First);
    EXPECT_TRUE(controller->IsTutorialActive());
    EXPECT_TRUE(TakeLines().empty());  // nothing runs before the start

    controller->StartTutorial();
    EXPECT_EQ(TakeLines(), (Lines{"enter FirstDialogue"}));
    EXPECT_EQ(tutorialEvents, (Lines{"start First"}));
    EXPECT_EQ(controller->CurrentStateType(), S::FirstDialogue);
    // First saves nothing.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SecondTutorialState"));
}

TEST_F(ControllerTest, StepsRunInListOrderAndTheEndOfFirstHandsOverToSecondAtItsSavedStep) {
    // Written before First has even started: the hand-over has to read this key when Second
    // begins. Without it Second would start at TransformatorMoneyStashing.
    engine::PlayerPrefs::SetString("SecondTutorialState", "WorkerBuy");
    HangarTutorialControllerNew* controller = AddController();
    controller->StartTutorial();
    const Lines firstSteps{"FirstDialogue", "ClientApproach", "ReceptionUnlock", "UnpackerUnlock",
                           "BoxesCollect",  "BoxesLoad",      "OrderGet",        "OrderDelivery"};
    Lines order;
    for (size_t i = 0; i < firstSteps.size(); ++i) {
        // The name is read before Finish(), because Finish() moves the controller to the next step
        // within the call. After the eighth round Second is already running.
        order.push_back(engine::EnumName(controller->CurrentStateType()));
        Current()->Finish();
    }
    EXPECT_EQ(order, firstSteps);
    EXPECT_TRUE(HangarTutorialDataHolder::WasHangarTutorialCompleted());
    EXPECT_EQ(tutorialEvents, (Lines{"start First", "end First", "start Second"}));
    EXPECT_EQ(controller->CurrentTutorialType(), T::Second);
    EXPECT_EQ(controller->CurrentStateType(), S::WorkerBuy);
    // First has been removed from the stack, not kept underneath Second; only an interrupted
    // tutorial stays below another one.
    EXPECT_EQ(controller->TutorialsStack(), (std::vector<T>{T::Second}));

    // Moving on inside Second also stores the step that was just entered, so the saved value goes
    // from WorkerBuy to ReceptionWorkerMoneyStashing. A restart would resume there.
    Current()->Finish();
    EXPECT_EQ(controller->CurrentStateType(), S::ReceptionWorkerMoneyStashing);
    EXPECT_EQ(HangarTutorialDataHolder::SecondTutorialState(), S::ReceptionWorkerMoneyStashing);
}

TEST_F(ControllerTest, StepsThatFinishOnEntryChainWithinTheCallAndLeaveTheRightStepCurrent) {
    engine::PlayerPrefs::SetInt("WasHangarTutorialCompleted", 1);
    engine::PlayerPrefs::SetInt("WasSecondTutorialCompleted", 1);
    // These three steps report their finish from inside their own enter, so the controller
    // advances three times, nested, before StartTutorial() returns. An outer call that recorded
    // its own step after the inner ones had moved on would leave a finished step current.
    Log().finishOnEnter = {S::CabinetMoneyStashing, S::CabinetUnlock, S::CabinetFirstUpgrade};
    HangarTutorialControllerNew* controller = AddController();
    controller->StartTutorial();
    EXPECT_EQ(TakeLines(), (Lines{"enter CabinetMoneyStashing", "exit CabinetMoneyStashing", "enter CabinetUnlock",
                                  "exit CabinetUnlock", "enter CabinetFirstUpgrade", "exit CabinetFirstUpgrade",
                                  "enter CabinetFirstMission"}));
    // Fatal, because the next line dereferences the instance.
    ASSERT_NE(controller->CurrentStateInstance(), nullptr);
    // The running instance, the reported type and the saved step are checked separately, since
    // nested advancing could update one of them and leave another behind.
    EXPECT_EQ(controller->CurrentStateInstance()->TutorialState(), S::CabinetFirstMission);
    EXPECT_EQ(controller->CurrentStateType(), S::CabinetFirstMission);
    EXPECT_EQ(HangarTutorialDataHolder::CabinetTutorialState(), S::CabinetFirstMission);
    world.Frames(2);  // the dropped steps are freed without harm
    EXPECT_EQ(controller->CurrentStateInstance()->TutorialState(), S::CabinetFirstMission);
}

TEST_F(ControllerTest, ALateFinishReportFromADroppedStepIsIgnored) {
    engine::PlayerPrefs::SetInt("WasHangarTutorialCompleted", 1);
    HangarTutorialControllerNew* controller = AddController();
    controller->StartTutorial();
    // The pointer is kept because Current() gives the following step once this one has finished.
    FakeStep* first = Current();
    // No frame may run between this call and FinishAgain(): the dropped step is freed on the next
    // one, and `first` would then dangle.
    first->Finish();
    EXPECT_EQ(controller->CurrentStateType(), S::TransformatorUpgrade);
    first->FinishAgain();  // still alive until the next frame
    EXPECT_EQ(controller->CurrentStateType(), S::TransformatorUpgrade);
    // A late report that was accepted would add an exit of TransformatorUpgrade and a further
    // enter to this trace.
    EXPECT_EQ(TakeLines(), (Lines{"enter TransformatorMoneyStashing", "exit TransformatorMoneyStashing",
                                  "enter TransformatorUpgrade"}));
}

TEST_F(ControllerTest, MainTutorialsAreChosenByTheirFlagsInOrder) {
    // One row per expected choice. Both the flags and the scene decide: the same five flags give
    // None in LevelHangar but OilDerrick in LevelHarbor.
    struct Case {
        std::vector<const char*> flags;
        const char* scene;
        // How many types the pool lists: 1 stores "[25]" and 2 stores "[25,16]". The
        // SecondVehicleCraft row needs fewer than two, because a pool of two makes the controller
        // skip that tutorial.
        int unlockedTypes;
        T expected;
    } cases[] = {
        {{"WasHangarTutorialCompleted"}, "LevelHangar", 0, T::Second},
        {{"WasHangarTutorialCompleted", "WasSecondTutorialCompleted"}, "LevelHangar", 0, T::Cabinet},
        {{"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted"},
         "LevelHangar",
         0,
         T::Laboratory},
        {{"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted",
          "WasLaboratoryTutorialCompleted"},
         "LevelHangar",
         1,
         T::SecondVehicleCraft},
        {{"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted",
          "WasLaboratoryTutorialCompleted", "WasVehicleCraftTutorialCompleted"},
         "LevelHangar",
         2,
         T::None},
        {{"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted",
          "WasLaboratoryTutorialCompleted", "WasVehicleCraftTutorialCompleted"},
         "LevelHarbor",
         2,
         T::OilDerrick},
        {{"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted",
          "WasLaboratoryTutorialCompleted", "WasVehicleCraftTutorialCompleted", "WasOilDirreckTutorialCompleted"},
         "LevelHarbor",
         2,
         T::OilExchange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.expected) + std::string(" in ") + c.scene);
        // The scene is rebuilt for each row, and the flags follow it but precede AddController(),
        // which reads them once to make the choice.
        Rebuild(c.scene);
        CompleteEventTutorials();
        for (const char* flag : c.flags) engine::PlayerPrefs::SetInt(flag, 1);
        engine::PlayerPrefs::SetString("UnlockedSkinsPool", c.unlockedTypes == 0   ? ""
                                                            : c.unlockedTypes == 1 ? "[25]"
                                                                                   : "[25,16]");
        EXPECT_EQ(AddController()->CurrentTutorialType(), c.expected);
    }
}

TEST_F(ControllerTest, ASecondVehicleCraftedWithoutTheTutorialSkipsBothVehicleTutorialsForGood) {
    for (const char* key : {"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted",
                            "WasLaboratoryTutorialCompleted"})
        engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::SetInt("WasVehicleCraftedTutorialCompleted", 0);  // its listener is created
    // Two unlocked types mean that a second vehicle exists already, so neither the craft tutorial
    // nor its reveal has anything left to show.
    engine::PlayerPrefs::SetString("UnlockedSkinsPool", "[25,16]");
    HangarTutorialControllerNew* controller = AddController();
    // Both flags are written while the controller is created; StartTutorial() has not been called
    // at this point.
    EXPECT_EQ(controller->CurrentTutorialType(), T::None);
    EXPECT_TRUE(HangarTutorialDataHolder::WasVehicleCraftTutorialCompleted());
    EXPECT_TRUE(HangarTutorialDataHolder::WasVehicleCraftedTutorialCompleted());
    // The listener still exists right after creation although its tutorial was just completed. It
    // is dropped on the next frame, so code that looks at the list must expect this short overlap.
    ASSERT_EQ(controller->TutorialListeners().size(), 1u);
    world.Frame();
    EXPECT_TRUE(controller->TutorialListeners().empty());

    // A saved vehicle step keeps the craft tutorial although two types are unlocked.
    Rebuild();
    CompleteEventTutorials();
    for (const char* key : {"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasCabinetTutorialCompleted",
                            "WasLaboratoryTutorialCompleted"})
        engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::SetString("UnlockedSkinsPool", "[25,16]");
    // The saved step outweighs the pool: with the same "[25,16]" as above, the tutorial is resumed
    // and not skipped, so a player who left in the middle of it can go on.
    engine::PlayerPrefs::SetString("VehicleCraftTutorialState", "SecondVehicleCraft");
    controller = AddController();
    controller->StartTutorial();
    EXPECT_EQ(controller->CurrentStateType(), S::SecondVehicleCraft);
}

TEST_F(ControllerTest, SavedStepsOutsideTheTutorialStartItFromItsFirstStep) {
    engine::PlayerPrefs::SetInt("WasHangarTutorialCompleted", 1);
    // CabinetUnlock is a real step but belongs to Cabinet, and Bogus names no step. Either way
    // Second must not adopt the value and falls back to its own first step.
    for (const char* saved : {"WaitForReceptionFull", "CabinetUnlock", "Bogus"}) {
        SCOPED_TRACE(saved);
        engine::PlayerPrefs::SetString("SecondTutorialState", saved);
        HangarTutorialControllerNew* controller = AddController();
        controller->StartTutorial();
        EXPECT_EQ(controller->CurrentStateType(), S::TransformatorMoneyStashing);
        // Stop, destroy and one frame: the old controller has to be gone from the hangar before
        // the next round adds another.
        controller->StopTutorial();
        engine::Destroy(controller);
        world.Frame();
    }
}

TEST_F(ControllerTest, TheLastTutorialEndingWithNoListenerLeftRaisesOnFinishedAndDropsTheArrow) {
    Rebuild("LevelHarbor");
    CompleteEventTutorials();
    CompleteMainTutorials();
    // Only a stored 1 counts as completed, so writing 0 reopens OilExchange. Its saved step is its
    // last one, which lets a single Finish() end the tutorial.
    engine::PlayerPrefs::SetInt("WasOilExchangeTutorialCompleted", 0);
    engine::PlayerPrefs::SetString("OilExchangeTutorialState", "UnpackerUnlockHarbor");
    HangarTutorialControllerNew* controller = AddController();
    int finished = 0;
    controller->OnFinished.Subscribe(this, [&] { ++finished; });
    controller->StartTutorial();
    EXPECT_EQ(controller->CurrentStateType(), S::UnpackerUnlockHarbor);
    Current()->Finish();
    // OnFinished is raised here because two conditions meet: no further main tutorial is left and
    // no listener is waiting.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(HangarTutorialDataHolder::WasOilExchangeTutorialCompleted());
    EXPECT_FALSE(controller->IsTutorialActive());
    EXPECT_EQ(tutorialEvents, (Lines{"start OilExchange", "end OilExchange"}));
}

TEST_F(ControllerTest, ATutorialThatEndsInsideItsStartIsNeverAnnouncedAsStartedAfterItsEnd) {
    struct Case {
        const char* name;
        std::set<S> finishOnEnter;
        Lines events;
        T running;
    };
    // In the first row, entering ReceptionUnlockHarbor ends OilDerrick at once, so just its end is
    // announced; OilExchange then stays on its step and gets a normal start. In the second row
    // OilExchange ends the same way, which leaves two ends and no start.
    const Case cases[] = {
        {"the next one takes over",
         {S::ReceptionUnlockHarbor},
         {"end OilDerrick", "start OilExchange"},
         T::OilExchange},
        {"both end at once",
         {S::ReceptionUnlockHarbor, S::UnpackerUnlockHarbor},
         {"end OilDerrick", "end OilExchange"},
         T::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild("LevelHarbor");
        CompleteEventTutorials();
        CompleteMainTutorials();
        for (const char* flag : {"WasOilDirreckTutorialCompleted", "WasOilExchangeTutorialCompleted"})
            engine::PlayerPrefs::SetInt(flag, 0);
        // Each tutorial is resumed at its last step, so a step that finishes on entry ends the
        // whole tutorial inside its start.
        engine::PlayerPrefs::SetString("OilDerrickTutorialState", "ReceptionUnlockHarbor");
        engine::PlayerPrefs::SetString("OilExchangeTutorialState", "UnpackerUnlockHarbor");
        Log().finishOnEnter = c.finishOnEnter;
        HangarTutorialControllerNew* controller = AddController();
        controller->StartTutorial();
        EXPECT_EQ(tutorialEvents, c.events);
        EXPECT_EQ(controller->CurrentTutorialType(), c.running);
    }
}

TEST_F(ControllerTest, WhileAListenerWaitsTheEndOfTheLastMainTutorialKeepsTheControllerAndItsArrow) {
    Rebuild("LevelHarbor");
    CompleteEventTutorials();
    CompleteMainTutorials();
    // Reopening the vehicle reveal gives the controller its one listener, and that listener is
    // what must keep it alive after the last main tutorial ends.
    engine::PlayerPrefs::SetInt("WasVehicleCraftedTutorialCompleted", 0);
    engine::PlayerPrefs::SetInt("WasOilExchangeTutorialCompleted", 0);
    engine::PlayerPrefs::SetString("OilExchangeTutorialState", "UnpackerUnlockHarbor");
    tutorialData.tutorialArrow3D = "Prefabs/Tutorial/TutorialArrow3D";
    HangarTutorialControllerNew* controller = AddController();
    ASSERT_EQ(controller->TutorialListeners().size(), 1u);
    int finished = 0;
    controller->OnFinished.Subscribe(this, [&] { ++finished; });
    controller->StartTutorial();
    Current()->Finish();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(controller->CurrentTutorialType(), T::None);
    EXPECT_TRUE(HangarTutorialDataHolder::WasOilExchangeTutorialCompleted());
    // Two frames are run so that a delayed finish or a deferred removal would show up before the
    // listener and the arrow are checked.
    world.Frames(2);
    EXPECT_EQ(controller->TutorialListeners().size(), 1u);
    ASSERT_NE(controller->Pointer3D(), nullptr);
    // The arrow hangs under the controller itself, ready for a tutorial that the waiting listener
    // may still start.
    EXPECT_EQ(controller->Pointer3D()->transform()->parent(), controller->transform());
}

TEST_F(ControllerTest, AnIdleControllerWithNothingToRunNeverFinishesByItself) {
    CompleteMainTutorials();
    HangarTutorialControllerNew* controller = AddController();
    int finished = 0;
    controller->OnFinished.Subscribe(this, [&] { ++finished; });
    controller->StartTutorial();
    // OnFinished belongs to a tutorial that ends, not to the idle state: with nothing to run,
    // starting raises no finish and announces nothing.
    world.Frames(3);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(controller->IsTutorialActive());
    EXPECT_TRUE(tutorialEvents.empty());
}

TEST_F(ControllerTest, StopTutorialDropsEverythingAnnouncesTheEndAndFinishes) {
    engine::PlayerPrefs::SetInt("WasHangarTutorialCompleted", 1);
    HangarTutorialControllerNew* controller = AddController();
    int finished = 0;
    controller->OnFinished.Subscribe(this, [&] { ++finished; });
    controller->StartTutorial();
    // Discards the enter line, so that the next call returns only what StopTutorial() causes.
    TakeLines();
    controller->StopTutorial();
    EXPECT_EQ(TakeLines(), (Lines{"exit TransformatorMoneyStashing"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(controller->IsTutorialActive());
    // The announcement carries None and not Second, so a subscriber cannot tell from it which
    // tutorial was stopped.
    EXPECT_EQ(tutorialEvents.back(), "end None");
    controller->gameObject()->SetActive(false);  // disabling afterwards exits nothing again
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ControllerTest, DisablingTheControllerExitsTheRunningStepOnce) {
    engine::PlayerPrefs::SetInt("WasHangarTutorialCompleted", 1);
    HangarTutorialControllerNew* controller = AddController();
    controller->StartTutorial();
    TakeLines();
    // The controller is switched off through the hangar's game object, without StopTutorial(), so
    // the exit has to come from the disabling alone.
    hangar->gameObject()->SetActive(false);
    EXPECT_EQ(TakeLines(), (Lines{"exit TransformatorMoneyStashing"}));
    // With the step controller gone there is no running step left that could be exited a second
    // time.
    EXPECT_EQ(controller->StepController(), nullptr);
}

// Hooks filled by the tutorial core: the hangar adds a controller only while a tutorial remains and
// drops it when it finishes.
TEST_F(ControllerTest, TheHangarHookAddsTheControllerOnlyWhileATutorialRemainsAndForgetsItAtTheEnd) {
    // The calls below go through this hook, so the test stops here if nothing has filled it.
    ASSERT_TRUE(Hangar::Hooks().addTutorial);
    CompleteMainTutorials();
    HangarTutorialDataHolder::SetWasOilDerrickTutorialCompleted(true);
    // A null result is the normal answer when no tutorial remains, so callers have to accept a
    // hangar without a controller.
    EXPECT_EQ(Hangar::Hooks().addTutorial(*hangar), nullptr);

    engine::PlayerPrefs::SetInt("WasOilExchangeTutorialCompleted", 0);
    HangarTutorialControllerNew* controller = Hangar::Hooks().addTutorial(*hangar);
    ASSERT_NE(controller, nullptr);
    // The returned pointer is stored by hand, because completeTutorial is given just the hangar
    // and has to clear this field.
    hangar->tutorialController = controller;
    Hangar::Hooks().completeTutorial(*hangar);  // debug: completes and stops
    EXPECT_EQ(hangar->tutorialController, nullptr);
    // The field is already null when the hook returns, but the component is looked up only after a
    // frame, which lets its removal take effect.
    world.Frame();
    EXPECT_EQ(hangar->gameObject()->GetComponent<HangarTutorialControllerNew>(), nullptr);
}

}  // namespace
}  // namespace game::tutorial_test
