// The message popup with a reward row, a price row and the HUD counter, drawn offscreen over the
// hangar scene. The picture is written to the temporary folder (hangar_ui_popup.png) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "framework/money_widgets.h"
#include "framework/popups.h"
#include "framework/price_holder.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/graphics.h"
#include "platform/render/register.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace game {
namespace {

bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

TEST(UiLookTest, APopupWithAPriceRowAndTheCounterDrawsOverTheHangar) {
    testing_support::TestWorld world;
    engine::PlayerPrefs::UseMemory();
    engine::PlayerPrefs::SetInt("money", 12500);
    engine::PlayerPrefs::SetInt("LastVisitedHangar", 1);
    engine::RegisterRenderComponents();
    UiManager* ui = ui_test::CreateUiManager();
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
    MessagePopup* popup = ui->ShowPopup(PopupType::MessagePopup)->GetComponent<MessagePopup>();
    popup->Initialize("THANK YOU!\nHERE IS A BONUS", nullptr, 1500, true);
    engine::GameObject* priceRow = engine::Instantiate(engine::Resources::Load("Ui/Price/Price"), popup->transform());
    priceRow->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -100});
    priceRow->GetComponent<Price>()->SetPrice(Currency::money, 25000);
    world.Frames(3);

    engine::Bitmap frame;
    ASSERT_TRUE(engine::Graphics::CaptureFrame(frame));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hangar_ui_popup.png";
    EXPECT_TRUE(engine::Graphics::SaveScreenshot(file.string()));
    // The panel's blue in the middle of the popup, the counter's text in the screen's top.
    EXPECT_TRUE(Near(frame.Pixel(270, 620), engine::Color(0.176f, 0.357f, 0.827f, 1))) << "panel";
    EXPECT_EQ(priceRow->GetComponent<Price>()->text->Shown(), "25K");

    engine::Graphics::Shutdown();
    engine::Vantro::Shutdown();
    engine::Engine::Reset();
}

}  // namespace
}  // namespace game
