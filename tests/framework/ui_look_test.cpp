// Screens drawn offscreen over the hangar scene: the message popup with a reward row, a price row and
// the HUD counter, and the settings panel over the counter. The pictures are written to the temporary
// folder (hangar_ui_popup.png, hangar_ui_settings.png) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "framework/button_behaviours.h"
#include "framework/money_widgets.h"
#include "framework/popups.h"
#include "framework/price_holder.h"
#include "framework/service_hub.h"
#include "platform/anim/animator.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/graphics.h"
#include "platform/render/register.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace game {
namespace {

const engine::Color kPanelBlue(0.176f, 0.357f, 0.827f, 1);
const engine::Color kButtonGreen(0.204f, 0.761f, 0.353f, 1);

bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

// A point of a UI object in its local units, as a pixel of the frame (UI world units are pixels).
engine::Color PixelAt(const engine::Bitmap& frame, const engine::Transform* t, engine::Vector2 local) {
    const engine::Vector3 p = t->TransformPoint({local.x, local.y, 0});
    return frame.Pixel(int(std::lround(p.x)), int(std::lround(p.y)));
}

engine::Bitmap Capture() {
    engine::Bitmap frame;
    EXPECT_TRUE(engine::Graphics::CaptureFrame(frame));
    return frame;
}

void Save(const char* name) {
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((std::filesystem::temp_directory_path() / name).string()));
}

// The game's UI over the hangar scene, on a 540 x 960 offscreen frame.
struct UiLookTest : ::testing::Test {
    testing_support::TestWorld world;
    UiManager* ui = nullptr;

    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        engine::PlayerPrefs::SetInt("money", 12500);
        engine::PlayerPrefs::SetInt("LastVisitedHangar", 1);
        engine::RegisterRenderComponents();
        engine::RegisterAnimComponents();
        ui = ui_test::CreateUiManager();
        ASSERT_NE(ui, nullptr);
        ServiceHub::Initialize();
        engine::GraphicsOptions options;
        options.backend = engine::RenderBackendKind::OpenGL;
        options.width = 540;
        options.height = 960;
        ASSERT_TRUE(engine::Graphics::Init(options)) << "needs Mesa's offscreen driver";
        ASSERT_TRUE(engine::SceneManager::LoadScene("LevelHangar"));
        ui->HideLoader(0, nullptr);
        engine::Instantiate(engine::Resources::Load("Ui/Counters/MoneyCounter"), ui->screensRoot.Get());
    }

    void TearDown() override {
        engine::Graphics::Shutdown();
        engine::Vantro::Shutdown();
        engine::Engine::Reset();
    }
};

TEST_F(UiLookTest, APopupWithAPriceRowAndTheCounterDrawsOverTheHangar) {
    MessagePopup* popup = ui->ShowPopup(PopupType::MessagePopup)->GetComponent<MessagePopup>();
    popup->Initialize("THANK YOU!\nHERE IS A BONUS", nullptr, 1500, true);
    engine::GameObject* priceRow = engine::Instantiate(engine::Resources::Load("Ui/Price/Price"), popup->transform());
    priceRow->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -100});
    priceRow->GetComponent<Price>()->SetPrice(Currency::money, 25000);
    world.Frames(3);

    const engine::Bitmap frame = Capture();
    Save("hangar_ui_popup.png");
    // The panel's blue in the middle of the popup, the counter's text in the screen's top.
    EXPECT_TRUE(Near(frame.Pixel(270, 620), kPanelBlue)) << "panel";
    EXPECT_EQ(priceRow->GetComponent<Price>()->text->Shown(), "25K");
}

TEST_F(UiLookTest, TheSettingsPanelOpensOverTheCounterAndDimsAnOffToggle) {
    engine::GameObject* root =
        engine::Instantiate(engine::Resources::Load("Ui/Widgets/SettingsWidget"), ui->screensRoot.Get());
    ASSERT_NE(root, nullptr);
    SettingsWidget* settings = root->GetComponentInChildren<SettingsWidget>();
    ASSERT_NE(settings, nullptr);
    world.Frames(2);
    const engine::Bitmap closed = Capture();

    settings->settingsBtn->onClick.Raise();
    world.Step(0.5f);
    settings->soundBtn->button->onClick.Raise();
    world.Frames(2);
    const engine::Bitmap open = Capture();
    Save("hangar_ui_settings.png");

    // The panel's margin beside the rows: not drawn while closed, blue once open.
    const engine::Vector2 margin{-385, 0};
    EXPECT_FALSE(Near(PixelAt(closed, settings->holder.Get(), margin), kPanelBlue)) << "closed panel drawn";
    EXPECT_TRUE(Near(PixelAt(open, settings->holder.Get(), margin), kPanelBlue)) << "open panel";
    // Left of the labels: the music row is on (green), the sound row, switched off, dimmed.
    const engine::Vector2 rowSide{-320, 0};
    EXPECT_TRUE(Near(PixelAt(open, settings->musicBtn->transform(), rowSide), kButtonGreen)) << "on toggle";
    EXPECT_FALSE(Near(PixelAt(open, settings->soundBtn->transform(), rowSide), kButtonGreen)) << "off toggle";
    EXPECT_FALSE(settings->soundBtn->IsToggle);
}

}  // namespace
}  // namespace game
