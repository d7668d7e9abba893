/*
 * Drives a UI manager through its screen slot, its popup slot and its overlays. Screens and popups
 * are made from template tables that the fixture fills, and the manager's shown and closed events
 * go to a list whose order the tests compare. A replaced object is switched off at once and
 * destroyed at the end of the frame, so it is checked before and after a frame. A screen shown
 * without destroy parks the former one, to be restored or dropped later. Overlays are checked at
 * times inside and just past their durations.
 */
#include "framework/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/register.h"
#include "framework/scene_loader.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace game {
namespace {

using engine::EnumName;
using ui_test::MakeTemplate;

struct UiManagerTest : ::testing::Test {
    testing_support::TestWorld world;
    UiManager* ui = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        ui = ui_test::CreateUiManager();
        ASSERT_NE(ui, nullptr);
        // Shop and Comics have no row here, nor has FirePopup below, which the test of missing
        // templates relies on. Ingame has two rows, so the name of the shown screen tells which
        // one was taken.
        ui->screens = {{ScreenType::Hangar, MakeTemplate("HangarScreen")},
                       {ScreenType::Map, MakeTemplate("MapScreen")},
                       {ScreenType::Ingame, MakeTemplate("IngameScreen")},
                       {ScreenType::Ingame, MakeTemplate("SecondIngameScreen")}};
        ui->popups = {{PopupType::MessagePopup, MakeTemplate("Message")},
                      {PopupType::ReceptionFull, MakeTemplate("ReceptionFull")}};
        ui->OnScreenShown.Subscribe(this, [this](ScreenType t) { Record("screen shown", EnumName(t)); });
        ui->OnScreenClosed.Subscribe(this, [this](ScreenType t) {
            // During the event the slot is empty and the type still set.
            Record("screen closed", EnumName(t), ui->ActiveScreen() == nullptr && ui->ActiveScreenType() == t);
        });
        ui->OnPopupShown.Subscribe(this, [this](PopupType t) { Record("popup shown", EnumName(t)); });
        ui->OnPopupClosed.Subscribe(this, [this](PopupType t) {
            Record("popup closed", EnumName(t), ui->ActivePopup() == nullptr && ui->ActivePopupType() == t);
        });
    }
    // Runs before the fixture's members are destroyed, so the engine is reset while world and the
    // fixture captured by the event handlers still exist.
    void TearDown() override { engine::Engine::Reset(); }

    // A wrong slot state changes the text, e.g. to "screen closed Hangar (slots wrong)", so the
    // plain comparison of events fails on it too.
    void Record(const std::string& what, std::string_view type, bool slotsAsSpecified = true) {
        events.push_back(what + " " + std::string(type) + (slotsAsSpecified ? "" : " (slots wrong)"));
    }
    static std::string NameOf(const engine::GameObject* go) { return go ? go->name() : "none"; }
};

TEST_F(UiManagerTest, AShownPopupReplacesTheOpenOneWhoseCloseComesFirst) {
    engine::Ref<engine::GameObject> first = ui->ShowPopup(PopupType::MessagePopup);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->parent(), ui->popupsRoot.Get());
    engine::Ref<engine::GameObject> second = ui->ShowPopup(PopupType::ReceptionFull);
    EXPECT_EQ(events, (std::vector<std::string>{"popup shown MessagePopup", "popup closed MessagePopup",
                                                "popup shown ReceptionFull"}));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(ui->ActivePopup(), second.Get());
    EXPECT_EQ(ui->ActivePopupType(), PopupType::ReceptionFull);
    world.Frame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);

    events.clear();
    ui->HideCurrentPopup();
    ui->HideCurrentPopup();
    EXPECT_EQ(events, std::vector<std::string>{"popup closed ReceptionFull"});
    EXPECT_EQ(ui->ActivePopupType(), PopupType::None);
}

TEST_F(UiManagerTest, ShowScreenWithDestroyReplacesTheScreenAndTakesTheFirstRowOfAType) {
    engine::Ref<engine::GameObject> hangar = ui->ShowScreen(ScreenType::Hangar, true);
    ASSERT_TRUE(hangar);
    EXPECT_EQ(hangar->transform()->parent(), ui->screensRoot.Get());
    // The type matches two rows; the first in the table wins, so SecondIngameScreen is not used.
    engine::GameObject* ingame = ui->ShowScreen(ScreenType::Ingame, true);
    EXPECT_EQ(NameOf(ingame), "IngameScreen");
    EXPECT_EQ(events, (std::vector<std::string>{"screen shown Hangar", "screen closed Hangar", "screen shown Ingame"}));
    EXPECT_FALSE(hangar->activeSelf());
    world.Frame();
    EXPECT_FALSE(hangar);
    EXPECT_EQ(ui->ActiveScreenType(), ScreenType::Ingame);

    events.clear();
    ui->HideCurrentScreen();
    ui->HideCurrentScreen();
    EXPECT_EQ(events, std::vector<std::string>{"screen closed Ingame"});
    EXPECT_EQ(ui->ActiveScreenType(), ScreenType::None);
}

TEST_F(UiManagerTest, TheMapParksTheHangarScreenAndRestoreBringsItBackAsItWas) {
    engine::Ref<engine::GameObject> hangar = ui->ShowScreen(ScreenType::Hangar, true);
    // A newly made screen would carry the template's name, so the changed name proves that the
    // same object returned.
    hangar->SetName("HangarScreen with its badges");  // state the screen had
    engine::Ref<engine::GameObject> map = ui->ShowScreen(ScreenType::Map, false);
    EXPECT_FALSE(hangar->activeSelf());
    EXPECT_EQ(ui->PrevScreen(), hangar.Get());
    EXPECT_EQ(ui->ActiveScreen(), map.Get());
    // A queued destroy would be carried out here; the parked screen outliving the frame shows that
    // it was only switched off.
    world.Frame();
    ASSERT_TRUE(hangar);

    events.clear();
    ui->RestorePrevScreen();
    // Restoring raises the closed event of the map but no shown event for the hangar, which was
    // parked and never reported as closed.
    EXPECT_EQ(events, std::vector<std::string>{"screen closed Map"});
    EXPECT_TRUE(hangar->activeSelf());
    EXPECT_EQ(hangar->name(), "HangarScreen with its badges");
    EXPECT_EQ(ui->ActiveScreen(), hangar.Get());
    EXPECT_EQ(ui->ActiveScreenType(), ScreenType::Hangar);
    EXPECT_EQ(ui->PrevScreen(), nullptr);
    world.Frame();
    EXPECT_FALSE(map);

    events.clear();
    ui->RestorePrevScreen();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ui->ActiveScreen(), hangar.Get());
}

// A parked screen that nothing can restore any more is destroyed rather than left hidden.
TEST_F(UiManagerTest, AParkedScreenGoesWhenItCanNoLongerComeBack) {
    struct Case {
        const char* name;
        void (*act)(UiManager*);
    };
    // Each act leaves the parked hangar without a way back: the first replaces the map with
    // destroy, the second parks the map in its place, the third raises the event of an unloaded
    // scene.
    const Case cases[] = {
        {"a scene root shows its screen", [](UiManager* m) { m->ShowScreen(ScreenType::Hangar, true); }},
        {"a newer screen is parked", [](UiManager* m) { m->ShowScreen(ScreenType::Ingame, false); }},
        {"the scene is unloaded", [](UiManager*) { SceneLoader::OnSceneUnloaded.Raise("LevelHangar"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->ShowScreen(ScreenType::Hangar, true);
        // PrevScreen is read after the map is shown, so parked is the hangar just displaced; a
        // failed show gives null and stops the test at the assert.
        engine::Ref<engine::GameObject> parked = ui->ShowScreen(ScreenType::Map, false) ? ui->PrevScreen() : nullptr;
        ASSERT_TRUE(parked);
        c.act(ui);
        world.Frame();
        EXPECT_FALSE(parked);
        // A screen must be open whether or not there is something to restore: in the second case
        // the map returns, in the others the active screen stays.
        ui->RestorePrevScreen();
        EXPECT_NE(ui->ActiveScreen(), nullptr);
    }
}

TEST_F(UiManagerTest, ATypeWithoutTemplateIsLoggedAndTheOldScreenOrPopupIsGoneAllTheSame) {
    engine::Ref<engine::GameObject> hangar = ui->ShowScreen(ScreenType::Hangar, true);
    engine::Ref<engine::GameObject> popup = ui->ShowPopup(PopupType::MessagePopup);
    events.clear();
    world.ClearLog();
    // Closing the old screen doesn't depend on finding a template for the new one, so a failed
    // show still raises the closed event and leaves the slot at null and None.
    EXPECT_EQ(ui->ShowScreen(ScreenType::Shop, true), nullptr);
    EXPECT_EQ(ui->ShowPopup(PopupType::FirePopup), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"screen closed Hangar", "popup closed MessagePopup"}));
    EXPECT_TRUE(world.LoggedError("no screen template for Shop"));
    EXPECT_TRUE(world.LoggedError("no popup template for FirePopup"));
    EXPECT_EQ(ui->ActiveScreen(), nullptr);
    EXPECT_EQ(ui->ActiveScreenType(), ScreenType::None);
    EXPECT_EQ(ui->ActivePopup(), nullptr);
    EXPECT_EQ(ui->ActivePopupType(), PopupType::None);
    world.Frame();
    EXPECT_EQ(hangar.Get(), nullptr);
    EXPECT_EQ(popup.Get(), nullptr);

    // Without destroy the screen is parked first and comes back intact.
    engine::Ref<engine::GameObject> again = ui->ShowScreen(ScreenType::Hangar, true);
    events.clear();
    // Parking isn't closing, so events stays empty; the active type is None while the hangar is
    // kept hidden, and restoring fills the slot from there.
    EXPECT_EQ(ui->ShowScreen(ScreenType::Comics, false), nullptr);
    EXPECT_TRUE(world.LoggedError("no screen template for Comics"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ui->ActiveScreenType(), ScreenType::None);
    EXPECT_FALSE(again->activeSelf());
    ui->RestorePrevScreen();
    EXPECT_EQ(ui->ActiveScreen(), again.Get());
    EXPECT_EQ(ui->ActiveScreenType(), ScreenType::Hangar);
    EXPECT_TRUE(again->activeSelf());
}

TEST_F(UiManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsState) {
    engine::Ref<engine::GameObject> hangar = ui->ShowScreen(ScreenType::Hangar, true);
    engine::Ref<engine::GameObject> copy =
        engine::Instantiate(engine::Resources::Load("Ui/UiManager"))->transform()->gameObject();
    world.Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(UiManager::Instance(), ui);
    EXPECT_EQ(ui->ActiveScreen(), hangar.Get());
    EXPECT_NE(ui->InputManager(), nullptr);
}

// Screens and popups are made under the manager's roots, so they must share its scene rather than
// belong to the level that is loaded.
TEST_F(UiManagerTest, TheManagerAndItsScreensLiveInThePersistentScene) {
    engine::GameObject* screen = ui->ShowScreen(ScreenType::Hangar, true);
    engine::GameObject* popup = ui->ShowPopup(PopupType::MessagePopup);
    EXPECT_EQ(ui->gameObject()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(screen->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(popup->scene(), engine::SceneManager::PersistentScene());
}

// ---------------------------------------------------------------- overlays

TEST_F(UiManagerTest, TheLoaderIsOpaqueUntilItFadesOutOverItsDuration) {
    // The test has made no call to show the loader: it covers the screen from the start, and the
    // ten frames below show that it doesn't fade by itself.
    EXPECT_TRUE(ui->IsLoaderShown());
    EXPECT_FLOAT_EQ(ui->LoaderAlpha(), 1);
    EXPECT_FALSE(ui->IsFadeShown());
    EXPECT_FALSE(ui->fade->gameObject()->activeSelf());
    world.Frames(10);
    EXPECT_FLOAT_EQ(ui->LoaderAlpha(), 1);

    int done = 0;
    ui->HideLoader(0.3f, [&] { ++done; });
    world.Step(0.15f);
    EXPECT_GT(ui->LoaderAlpha(), 0);
    EXPECT_LT(ui->LoaderAlpha(), 1);
    EXPECT_EQ(done, 0);
    // 0.15 + 0.151 = 0.301 s passes the 0.3 s duration; the extra millisecond covers rounding in
    // the sum.
    world.Step(0.15f + 1e-3f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ui->loader->gameObject()->activeSelf());
    EXPECT_FALSE(ui->IsLoaderShown());
    world.Step(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(UiManagerTest, TheSceneFadeCoversAndUncoversOverItsDurations) {
    std::vector<std::string> order;
    ui->ShowFade(0.15f, [&] { order.push_back("covered"); });
    EXPECT_TRUE(ui->fade->gameObject()->activeSelf());
    world.Step(0.1f);
    EXPECT_TRUE(order.empty());
    // 0.1 of 0.15 s is two thirds of the way, so a linear fade would be near 0.67; the bound of
    // 0.3 also admits an eased curve.
    EXPECT_GT(ui->FadeAlpha(), 0.3f);
    // 0.1 + 0.06 = 0.16 s passes the 0.15 s duration; the callback has to wait for full cover, so
    // that what it changes stays hidden.
    world.Step(0.06f);
    EXPECT_EQ(order, std::vector<std::string>{"covered"});
    EXPECT_FLOAT_EQ(ui->FadeAlpha(), 1);

    ui->HideFade(0.15f, [&] { order.push_back("uncovered"); });
    world.Step(0.1f);
    EXPECT_TRUE(ui->fade->gameObject()->activeSelf());
    world.Step(0.06f);
    EXPECT_EQ(order, (std::vector<std::string>{"covered", "uncovered"}));
    EXPECT_FALSE(ui->fade->gameObject()->activeSelf());
}

TEST_F(UiManagerTest, TutorialFadeAndTouchBlocker) {
    engine::CanvasGroup* group = ui->tutorialFade.Get();
    ui->SetTutoialFadeState(true, 0.4f);
    EXPECT_TRUE(group->gameObject()->activeSelf());
    // Active at once but still transparent: alpha starts from 0 and reaches 1 after 0.4 s.
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    world.Step(0.41f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    ui->SetTutoialFadeState(false, 0.2f);
    world.Step(0.1f);
    EXPECT_TRUE(group->gameObject()->activeSelf());
    world.Step(0.11f);
    EXPECT_FALSE(group->gameObject()->activeSelf());

    EXPECT_FALSE(ui->IsTouchBlockerActive());
    ui->SetTouchBlockerState(true);
    // No step in between: unlike the fades, the blocker switches within the call.
    EXPECT_TRUE(ui->IsTouchBlockerActive());
    ui->SetTouchBlockerState(false);
    EXPECT_FALSE(ui->IsTouchBlockerActive());

    EXPECT_TRUE(ui->IsUIVisible());
    ui->SetIsUIVisible(false);
    EXPECT_FALSE(ui->IsUIVisible());
}

}  // namespace
}  // namespace game
