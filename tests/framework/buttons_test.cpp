/*
 * Drives a rewarded button and a settings widget, both built from inline templates, and checks
 * what a tap leads to: payments, ad events, the spinner and stored preferences. The fixture
 * collects payments, watched ads and inter blocks in three vectors that the tests compare whole,
 * so a repeated event fails as surely as a lost one. Ads move by hand: a test makes a video
 * available, taps, completes the ad with a result and steps frames until the button has reacted.
 * The settings test has no fixture and does its own set-up and reset.
 */
#include "framework/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/button_behaviours.h"
#include "framework/event_hubs.h"
#include "framework/haptics.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace game {
namespace {

// A rewarded button with its spinner, under the UiManager's canvas.
constexpr const char* kRewardedButton = R"([
    {"id": 1, "name": "RwButton", "components": [{"type": "RectTransform"},
        {"type": "RewardedButton", "valueText": [{"ref": 3, "component": "CustomTextCounter"}],
         "activeRoot": {"ref": 2}, "loadingSign": {"ref": 4}, "defaultSignSign": {"ref": 5}}]},
    {"id": 2, "name": "Active", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button"}]},
    {"id": 3, "name": "Amount", "parent": 2, "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "CustomTextCounter", "format": "{0:0.#}"}]},
    {"id": 4, "name": "Spinner", "parent": 2, "active": false, "components": [{"type": "RectTransform"}]},
    {"id": 5, "name": "Sign", "parent": 2, "components": [{"type": "RectTransform"}]}
])";

struct RewardedButtonTest : ::testing::Test {
    testing_support::TestWorld world;
    RewardedButton* button = nullptr;
    std::vector<std::string> paid;
    std::vector<std::string> watched;
    std::vector<bool> blocks;

    // Memory preferences are switched on first, so the services already work on them when
    // Initialize runs. The UiManager must exist before Instantiate, because the button is placed
    // under its popupsRoot.
    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        ui_test::CreateUiManager();
        ServiceHub::Initialize();
        engine::Vantro::Configure(engine::VantroOptions{});
        engine::GameObject* go = engine::Instantiate(ui_test::TemplateOf("Test/RwButton", kRewardedButton),
                                                     UiManager::Instance()->popupsRoot.Get());
        button = go->GetComponent<RewardedButton>();
        ServiceHub::EventsService()->OnAdWatched.Subscribe(this,
                                                           [this](const std::string& p) { watched.push_back(p); });
        ServiceHub::EventsService()->HangarEvents().OnTimeOutInterBlocked.Subscribe(
            this, [this](engine::ObjectId sender, bool block) {
                // The event carries the sender's id, which must be that of the RewardedButton
                // component, not of its game object.
                EXPECT_TRUE(sender == button->GetId());
                blocks.push_back(block);
            });
    }
    void TearDown() override {
        // Availability is set through a static call, so it is switched off by hand; a video left
        // over from one test could make the next one's tap open an ad instead of waiting.
        engine::Vantro::Test::SetRewardedAvailable(false);
        engine::Engine::Reset();
    }
    // The callback writes value and currency as one string, so 150 of money is recorded as "150
    // money". It captures the fixture and not the button, so it can still run after the button is
    // destroyed.
    void Init(CustomizedButton::ButtonType type, int amount = 150) {
        button->Initialize(
            amount, Currency::money,
            [this](int value, Currency c) { paid.push_back(std::to_string(value) + " " + engine::EnumName(c)); },
            "ad_rewarded_hangar_button", type);
    }
    bool Interactable() const { return button->Button()->interactable(); }
    bool SpinnerShown() const { return button->loadingSign->activeSelf() && !button->defaultSignSign->activeSelf(); }
};

TEST_F(RewardedButtonTest, AFreeButtonPaysOnTheTapWithoutAnAd) {
    Init(CustomizedButton::ButtonType::Free, 0);
    // The label shows "FREE" in place of the amount, while the callback still gets the amount 0.
    EXPECT_EQ(button->valueText[0]->Shown(), "FREE");
    button->Button()->onClick.Raise();
    EXPECT_EQ(paid, std::vector<std::string>{"0 money"});
    EXPECT_FALSE(engine::Vantro::currentAd().has_value());
    EXPECT_TRUE(watched.empty());
}

TEST_F(RewardedButtonTest, ARewardedButtonPaysOnlyWhenTheVideoReportsSuccess) {
    // The skipped run comes first and the same button is then initialised again, so the second run
    // also shows that a failed ad does not block the next one.
    for (bool success : {false, true}) {
        SCOPED_TRACE(success ? "watched" : "skipped");
        paid.clear();
        watched.clear();
        Init(CustomizedButton::ButtonType::Rw);
        engine::Vantro::Test::SetRewardedAvailable(true);
        button->Button()->onClick.Raise();
        ASSERT_TRUE(engine::Vantro::currentAd().has_value());
        // Between the tap and the result the button is locked, so a second tap cannot ask for
        // another ad, and nothing is paid yet.
        EXPECT_FALSE(Interactable());
        EXPECT_TRUE(paid.empty());
        ASSERT_TRUE(engine::Vantro::Test::CompleteAd(success));
        world.Frames(2);
        EXPECT_EQ(paid, success ? std::vector<std::string>{"150 money"} : std::vector<std::string>{});
        // The event is expected after a skipped video too: it means that the video has closed, not
        // that the reward was earned.
        EXPECT_EQ(watched, std::vector<std::string>{"ad_rewarded_hangar_button"});
        EXPECT_TRUE(Interactable());
    }
}

TEST_F(RewardedButtonTest, WithoutAVideoItWaitsWithItsSpinnerAndStartsWhenOneLoads) {
    Init(CustomizedButton::ButtonType::Rw);
    button->Button()->onClick.Raise();
    EXPECT_TRUE(SpinnerShown());
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(blocks, std::vector<bool>{true});
    world.Step(3);
    EXPECT_TRUE(SpinnerShown());
    EXPECT_FALSE(engine::Vantro::currentAd().has_value());

    engine::Vantro::Test::SetRewardedAvailable(true);
    // One frame is enough for the waiting button to notice the video. The first tap still counts,
    // so the ad opens without another.
    world.Frame();
    EXPECT_FALSE(SpinnerShown());
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    ASSERT_TRUE(engine::Vantro::currentAd().has_value());
    engine::Vantro::Test::CompleteAd(true);
    world.Frames(2);
    EXPECT_EQ(paid, std::vector<std::string>{"150 money"});
    EXPECT_EQ(watched, std::vector<std::string>{"ad_rewarded_hangar_button"});
}

// A popup re-initialised while its button waits hides and shows the button again: it must stay usable.
TEST_F(RewardedButtonTest, AWaitCutShortByDisablingLeavesTheButtonUsable) {
    Init(CustomizedButton::ButtonType::Rw);
    button->Button()->onClick.Raise();
    // Disabling has to undo what the wait began: the flag, the spinner and the block. Without the
    // closing false, a listener would go on believing that the block holds.
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->isWaiting);
    EXPECT_FALSE(button->loadingSign->activeSelf());
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    // A video that arrives now must not open an ad, since the tap that asked for it was given up
    // with the wait.
    engine::Vantro::Test::SetRewardedAvailable(true);
    world.Frame();
    EXPECT_FALSE(engine::Vantro::currentAd().has_value());
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(Interactable());
}

TEST_F(RewardedButtonTest, AVideoClosingAfterTheButtonIsGoneStillPaysAndReports) {
    Init(CustomizedButton::ButtonType::Rw);
    engine::Vantro::Test::SetRewardedAvailable(true);
    button->Button()->onClick.Raise();
    // The frame after Destroy lets the button go before the video closes. The payment callback and
    // the ad name must therefore be held by something that outlives the button.
    engine::Destroy(button->gameObject());
    world.Frame();
    engine::Vantro::Test::CompleteAd(true);
    world.Frames(2);
    EXPECT_EQ(paid, std::vector<std::string>{"150 money"});
    EXPECT_EQ(watched, std::vector<std::string>{"ad_rewarded_hangar_button"});
}

// ---------------------------------------------------------------- settings

constexpr const char* kSettings = R"([
    {"id": 1, "name": "Settings", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "SettingsWidget", "soundBtn": {"ref": 2, "component": "ToggleButton"},
         "musicBtn": {"ref": 3, "component": "ToggleButton"}, "tapticBtn": {"ref": 4, "component": "ToggleButton"},
         "backBtn": {"ref": 5, "component": "Button"}, "yesBtn": {"ref": 6, "component": "Button"},
         "noBtn": {"ref": 7, "component": "Button"}, "areYouShure": {"ref": 8, "component": "Canvas"}}]},
    {"id": 2, "name": "Sound", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button"}, {"type": "ToggleButton"}]},
    {"id": 3, "name": "Music", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button"}, {"type": "ToggleButton"}]},
    {"id": 4, "name": "Taptic", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button"}, {"type": "ToggleButton"}]},
    {"id": 5, "name": "Back", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
    {"id": 6, "name": "Yes", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
    {"id": 7, "name": "No", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
    {"id": 8, "name": "Question", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}
])";

TEST(SettingsWidgetTest, TheTogglesStartFromTheSettingsAndWriteTheirKeys) {
    testing_support::TestWorld world;
    engine::PlayerPrefs::UseMemory();
    // Just the music key is written. The other two settings have no stored value here and must
    // start as on.
    engine::PlayerPrefs::SetInt("IsMusicEnabled", 0);
    ui_test::CreateUiManager();
    ServiceHub::Initialize();
    Taptic taptic;
    engine::GameObject* go = engine::Instantiate(ui_test::TemplateOf("Test/Settings", kSettings));
    SettingsWidget* settings = go->GetComponent<SettingsWidget>();
    world.Frame();
    EXPECT_TRUE(settings->soundBtn->IsToggle);
    EXPECT_FALSE(settings->musicBtn->IsToggle);
    EXPECT_TRUE(settings->tapticBtn->IsToggle);
    EXPECT_FALSE(settings->areYouShure->enabled());

    struct Case {
        ToggleButton* toggle;
        const char* key;
    };
    // Sound starts on, so its tap must store 0 and fade the image to disableAlphaValue. Music
    // starts off, so its tap must store 1 and bring the alpha back to 1.
    for (const Case& c :
         {Case{settings->soundBtn.Get(), "IsSoundEnabled"}, Case{settings->musicBtn.Get(), "IsMusicEnabled"},
          Case{settings->tapticBtn.Get(), "TapticEnable"}}) {
        SCOPED_TRACE(c.key);
        const bool before = c.toggle->IsToggle;
        c.toggle->button->onClick.Raise();
        EXPECT_EQ(c.toggle->IsToggle, !before);
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), before ? 0 : 1);
        EXPECT_FLOAT_EQ(c.toggle->bgImage->color().a, before ? c.toggle->disableAlphaValue : 1.0f);
    }
    EXPECT_FALSE(Taptic::IsEnable());

    // Back only asks; no closes without acting.
    settings->ShowSettings();
    settings->backBtn->onClick.Raise();
    EXPECT_TRUE(settings->areYouShure->enabled());
    settings->noBtn->onClick.Raise();
    EXPECT_FALSE(settings->areYouShure->enabled());
    EXPECT_FALSE(settings->IsShowed);
    // Taptic's state is reached through static calls, so it is put back by hand before the engine
    // reset.
    Taptic::Reset();
    engine::Engine::Reset();
}

}  // namespace
}  // namespace game
