// Canvas images with sprites, effects and the overlays, drawn offscreen with the OpenGL backend and
// checked by their pixels.
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/haptics/haptics.h"
#include "platform/render/sprites.h"
#include "platform/sdk/vantro.h"
#include "platform/ui/ui.h"
#include "render_fixture.h"

namespace render_test {
namespace {

// The frame is small and upright, with its centre at pixel (135, 240). Pixel rows count upwards
// from the bottom, so adding to kCy moves up the screen, as in canvas units.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr int kCx = kWidth / 2;
constexpr int kCy = kHeight / 2;
const Color kBack{0.20f, 0.40f, 0.90f, 1};
const Color kRed{0.90f, 0.20f, 0.20f, 1};
const Color kGreen{0.10f, 0.80f, 0.30f, 1};

// Gives each test a running OpenGL backend, a camera that clears to kBack and an empty canvas.
// Tests add images, call Draw() and then read the captured frame through At(), Cover() and
// Inset().
class SpriteDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        StartOpenGL(kWidth, kHeight);
        // A failed ASSERT inside StartOpenGL returns only from that function, so the failure has
        // to be asked for here before set-up goes on without a context.
        if (HasFatalFailure()) return;
        MakeCamera()->backgroundColor = kBack;
        RectTransform* root = CreateUiObject("Canvas", nullptr);
        canvas_ = root->gameObject()->AddComponent<Canvas>();
    }
    void TearDown() override {
        // Ads and haptics keep static state that would reach the next test. They are cleared
        // before the base class shuts graphics down.
        Vantro::Shutdown();
        Haptics::Reset();
        RenderTest::TearDown();
    }

    // An image centred `centre` canvas units from the screen centre.
    engine::Image* AddImage(const std::string& sprite, Vector2 centre, Vector2 size, const Color& color,
                            engine::Image::Type type = engine::Image::Type::Simple) {
        // An image without a sprite still needs an object name, hence the fallback.
        RectTransform* rect = CreateUiObject(sprite.empty() ? "Image" : sprite, canvas_->transform());
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        engine::Image* image = rect->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetColor(color);
        image->SetType(type);
        return image;
    }

    // Runs one world frame and captures it into image_. Every pixel helper reads that capture, so
    // a change to the scene is not seen until the next Draw(), and the returned reference shows
    // the newest frame.
    const Bitmap& Draw() {
        world_.Frame();
        EXPECT_TRUE(Graphics::CaptureFrame(image_));
        return image_;
    }
    Color At(int x, int y) const { return image_.Pixel(x, y); }
    // How much of `color` over the background a pixel shows (by its red channel).
    float Cover(int x, int y, const Color& color = kRed) const { return (At(x, y).r - kBack.r) / (color.r - kBack.r); }
    // Pixels from x0 along row y before the image covers half a pixel.
    int Inset(int x0, int y) const {
        // The scan stops at the frame's edge, so a row that is never covered gives kWidth - x0 and
        // does not read outside the bitmap.
        int x = x0;
        while (x < kWidth && Cover(x, y) < 0.5f) ++x;
        return x - x0;
    }

    Canvas* canvas_ = nullptr;
    Bitmap image_;
};

// The corner of "panel_round" (radius 40) keeps its size in canvas units whatever the rect's size;
// a Simple image stretches it instead.
TEST_F(SpriteDrawTest, SlicedPanelKeepsItsCornerSizeWhenStretched) {
    struct Case {
        float scale;
        Vector2 size;  // canvas units
        engine::Image::Type type;
    };
    // The first row must be Sliced, as it sets the reference inset for the others. Every rect also
    // has to fit the 270 x 480 frame once scaled: 400 x 200 at 0.5 covers 200 x 100 pixels, and
    // the widest, 256, leaves 7 pixels on each side.
    const Case cases[] = {
        {1.0f, {100, 100}, engine::Image::Type::Sliced}, {1.0f, {240, 100}, engine::Image::Type::Sliced},
        {1.0f, {100, 300}, engine::Image::Type::Sliced}, {0.5f, {400, 200}, engine::Image::Type::Sliced},
        {1.0f, {256, 128}, engine::Image::Type::Simple},
    };
    // One panel serves all the cases; each of them resets the scale, size and type it needs.
    engine::Image* panel = AddImage("panel_round", {0, 0}, {100, 100}, kRed);
    float reference = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", " << c.size.x << " x " << c.size.y << ", "
                                        << EnumName(c.type));
        canvas_->SetScaleFactor(c.scale);
        panel->rectTransform()->SetSizeDelta(c.size);
        panel->SetType(c.type);
        Draw();
        const Vector2 px = c.size * c.scale;
        // The rect's lower left pixel, the rect being centred. For 400 x 200 at scale 0.5, px is
        // 200 x 100, so x0 = 135 - 100 = 35 and y0 = 240 - 50 = 190.
        const int x0 = kCx - int(px.x / 2), y0 = kCy - int(px.y / 2);
        // Ten canvas units above the bottom edge the rounded corner is still well inset.
        const float inset = float(Inset(x0, y0 + int(std::lround(10 * c.scale)))) / c.scale;
        EXPECT_GT(Cover(kCx, y0 + 1), 0.9f) << "the bottom edge between the corners is filled";
        EXPECT_GT(Cover(x0 + 1, kCy), 0.9f) << "the left edge between the corners is filled";
        EXPECT_LT(Cover(x0 + 1, y0 + 1), 0.1f) << "the very corner is cut off";
        // A negative reference marks the first case, since an inset is never below zero.
        if (reference < 0) {
            reference = inset;
            // Ten units above the edge is 30 below the centre of a corner circle of radius 40. The
            // arc there is sqrt(1600 - 900), about 26.5, from the centre line, which leaves an
            // inset of about 13.5.
            EXPECT_NEAR(reference, 40 - std::sqrt(40.0f * 40 - 30 * 30), 2.0f) << "a radius of 40 canvas units";
        } else if (c.type == engine::Image::Type::Sliced) {
            // The allowance is one and a half pixels, turned into canvas units: 3 units at scale
            // 0.5.
            EXPECT_NEAR(inset, reference, 1.5f / c.scale);
        } else {
            // With a reference of about 13.5, the stretched corner must be inset by more than
            // about 21.7 units.
            EXPECT_GT(inset, reference * 1.6f) << "stretched with the rect";
        }
    }
}

// The fill clips the sprite: half a ring, and its hole stays empty.
TEST_F(SpriteDrawTest, FilledImagesClipTheirSprite) {
    engine::Image* ring = AddImage("ring", {0, 100}, {100, 100}, kRed, engine::Image::Type::Filled);
    ring->SetFillMethod(engine::Image::FillMethod::Radial360);
    // With this origin a fill amount of 0.5 shows the right half of the ring, as the checks below
    // expect.
    ring->SetFillOrigin(2);
    ring->SetFillAmount(0.5f);
    engine::Image* bar = AddImage("pill", {0, -100}, {200, 60}, kRed, engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The bar is 200 wide, so half the amount shows it from kCx - 100 up to a cut at kCx.
    bar->SetFillAmount(0.5f);
    Draw();
    // Canvas positions are used as pixel offsets here, one unit to one pixel.
    const int ringY = kCy + 100, barY = kCy - 100;
    EXPECT_GT(Cover(kCx + 43, ringY), 0.9f) << "the ring's filled right half";
    EXPECT_LT(Cover(kCx - 43, ringY), 0.1f) << "the empty left half";
    EXPECT_LT(Cover(kCx, ringY), 0.1f) << "the ring's hole";
    EXPECT_GT(Cover(kCx - 50, barY), 0.9f) << "the filled half of the bar";
    EXPECT_LT(Cover(kCx + 20, barY), 0.1f) << "the empty half";
    // The bar is 60 high, so 28 above its middle is 2 below its top edge, where the rounded end
    // has already curved away.
    EXPECT_LT(Cover(kCx - 99, barY + 28), 0.1f) << "the bar's left end keeps its round corner";
    // At the same height but 2 pixels before the cut the bar is solid. Had the sprite been
    // squeezed into the filled half, a round end would leave this pixel empty.
    EXPECT_GT(Cover(kCx - 2, barY + 28), 0.9f) << "a clipped edge is square, not a new round end";
}

TEST_F(SpriteDrawTest, MissingSpriteIsLoggedOnceAndDrawsAPlainRectangle) {
    AddImage("no_such_sprite_in_the_table", {0, 0}, {60, 60}, kRed, engine::Image::Type::Sliced);
    // Drawn twice, because an error logged on every frame would then be counted twice.
    Draw();
    Draw();
    int errors = 0;
    // Each comparison adds 0 or 1, so this counts the log entries that name the sprite.
    for (const std::string& e : world_.errors()) errors += e.find("no_such_sprite_in_the_table") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Near(At(kCx, kCy), kRed, 0.02f));
    // The rect reaches 30 from the centre. One pixel inside its corner must be fully red, so the
    // fallback has no rounding even with the Sliced type.
    EXPECT_TRUE(Near(At(kCx - 29, kCy - 29), kRed, 0.02f)) << "square corners";
}

// A PNG under assets/sprites wins, drawn the right way up.
TEST_F(SpriteDrawTest, PngSpritesLoadFromTheAssetsFolder) {
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets / "sprites");
    // 2 x 2, top row blue, bottom row green (files list the top row first).
    const uint8_t pixels[] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // The last argument is the row stride: 2 pixels of 4 bytes make 8.
    ASSERT_TRUE(stbi_write_png((assets / "sprites" / "two_rows.png").c_str(), 2, 2, 4, pixels, 8));
    // The root has to be switched before the first lookup of the name, as the file exists only in
    // the temporary folder.
    SceneManager::SetAssetsRoot(assets.path().string());
    const Sprite* sprite = Sprites::Get("two_rows");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, Vector2(2, 2));
    EXPECT_FALSE(sprite->hasBorder());
    // White leaves the sprite's own colours as they are. At 80 x 80 each source row covers 40
    // pixels, so the samples 30 above and below the centre lie well inside one row, clear of any
    // blending in the middle.
    AddImage("two_rows", {0, 0}, {80, 80}, Color::White());
    Draw();
    // The assets root is global and is put back as soon as the frame is drawn; the checks below
    // read only the captured pixels.
    SceneManager::SetAssetsRoot(HANGAR_ASSETS_DIR);
    EXPECT_TRUE(Near(At(kCx, kCy + 30), {0, 0, 1, 1}, 0.05f)) << "top blue";
    EXPECT_TRUE(Near(At(kCx, kCy - 30), {0, 1, 0, 1}, 0.05f)) << "bottom green";
}

TEST_F(SpriteDrawTest, BuiltInSpritesAreAllInTheAtlas) {
    const Texture& atlas = Sprites::Atlas();
    for (const std::string& name : Sprites::BuiltInNames()) {
        SCOPED_TRACE(name);
        const Sprite* s = Sprites::Get(name);
        ASSERT_NE(s, nullptr);
        // Compares addresses: every built-in sprite must refer to the one atlas texture itself,
        // not to a copy of it.
        EXPECT_EQ(s->texture, &atlas);
        // Something is drawn at the sprite's centre or on its rim (the ring is hollow).
        const Vector2 c = (s->uvMin + s->uvMax) * 0.5f * Vector2(atlas.image.width, atlas.image.height);
        // Four pixels in from the sprite's right edge, at mid height.
        const Vector2 rim = Vector2(s->uvMax.x * float(atlas.image.width) - 4, c.y);
        // The larger of the two alphas counts, so a hollow sprite passes by its rim and a solid
        // one by its centre.
        EXPECT_GT(std::max(atlas.image.Pixel(int(c.x), int(c.y)).a, atlas.image.Pixel(int(rim.x), int(rim.y)).a),
                  0.05f);
    }
    // Empties the log so that the last check sees only what the next lookup reports.
    world_.ClearLog();
    EXPECT_EQ(Sprites::Get(""), nullptr);
    EXPECT_TRUE(world_.errors().empty()) << "no sprite is not a missing sprite";
}

// Shadow: one copy beneath, offset; Outline: copies all round a text.
TEST_F(SpriteDrawTest, EffectsDrawCopiesBeneathTheGraphic) {
    engine::Image* image = AddImage("", {0, 100}, {40, 40}, kRed);
    Shadow* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = kGreen;
    // Offset 20 right and 20 down. Measured from the screen centre, the image covers x -20..20 and
    // y 80..120, its shadow x 0..40 and y 60..100. That makes (30, 70) shadow alone, (10, 90) the
    // overlap, and (30, 110) neither.
    shadow->effectDistance = {20, -20};

    RectTransform* label = CreateUiObject("Label", canvas_->transform());
    // The label covers the rows from 140 to 60 below the centre and 100 to either side, the same
    // box that darkPixels scans.
    label->SetSizeDelta({200, 80});
    label->SetAnchoredPosition({0, -100});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetText("88");
    text->SetFontSize(60);
    text->SetFontStyle(FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::White());
    // Reads the last captured frame, so it has to be called after a Draw().
    auto darkPixels = [&] {
        int dark = 0;
        for (int y = kCy - 140; y < kCy - 60; ++y)
            for (int x = kCx - 100; x < kCx + 100; ++x) dark += Near(At(x, y), Color::Black(), 0.15f);
        return dark;
    };
    Draw();
    // The baseline: white glyphs on the blue background give no nearly black pixel, not even along
    // their blended edges. Dark pixels found later must come from the outline.
    EXPECT_EQ(darkPixels(), 0);
    Outline* outline = label->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color::Black();
    outline->effectDistance = {3, 3};
    Draw();
    EXPECT_TRUE(Near(At(kCx + 30, kCy + 70), kGreen, 0.02f)) << "the shadow outside the image";
    EXPECT_TRUE(Near(At(kCx + 10, kCy + 90), kRed, 0.02f)) << "the image over its shadow";
    EXPECT_TRUE(Near(At(kCx + 30, kCy + 110), kBack, 0.02f)) << "nothing above the shadow";
    EXPECT_GT(darkPixels(), 100) << "an outline round the glyphs";

    outline->SetEnabled(false);
    // Ties the shadow's alpha to the image's, so the alpha of 0 set next makes both vanish.
    shadow->useGraphicAlpha = true;
    image->SetAlpha(0);
    Draw();
    EXPECT_EQ(darkPixels(), 0) << "a disabled outline draws nothing";
    EXPECT_TRUE(Near(At(kCx + 30, kCy + 70), kBack, 0.02f)) << "the shadow fades with its image";
}

// The cover of a simulated ad in a window: up for its seconds, over every canvas, then gone.
TEST_F(SpriteDrawTest, AdCoverShowsWhileAnAdShows) {
    // A red image over the whole frame, so the corner pixels show whether the cover lies above the
    // canvas or beneath it.
    AddImage("", {0, 0}, {float(kWidth), float(kHeight)}, kRed);
    const Color cover{0x0E / 255.0f, 0x11 / 255.0f, 0x17 / 255.0f, 1};
    // Two opposite corners, 3 pixels in, stand for the whole frame.
    auto covered = [&] { return Near(At(3, 3), cover, 0.02f) && Near(At(kWidth - 3, kHeight - 3), cover, 0.02f); };
    // Counts light pixels in the middle 200 x 200. Neither the red image, with green 0.2, nor the
    // dark cover can pass both thresholds, so what counts is drawn on top of the cover.
    auto brightPixels = [&] {
        int bright = 0;
        for (int y = kCy - 100; y < kCy + 100; ++y)
            for (int x = kCx - 100; x < kCx + 100; ++x) bright += At(x, y).r > 0.8f && At(x, y).g > 0.7f;
        return bright;
    };

    VantroOptions options;
    options.ads = VantroAdsMode::Simulate;
    options.headless = false;
    // The mode has to be set before the ad is requested, and the window mode matters, since the
    // cover is what is being checked.
    Vantro::Configure(options);
    Draw();
    EXPECT_TRUE(Near(At(3, 3), kRed, 0.02f)) << "no ad, no cover";
    Vantro::showInterstitial("ad_interstitial_test", nullptr);
    Draw();
    EXPECT_TRUE(covered());
    EXPECT_GT(brightPixels(), 200) << "the badge, the placement and the countdown";
    Engine::Run(1.0f, 0.1f);  // in long frames: every frame is drawn
    Draw();
    EXPECT_TRUE(covered()) << "still up after a second";
    // The two runs add up to 2.1 seconds, by which time the simulated interstitial has closed
    // itself. After the first second it must still be up.
    Engine::Run(1.1f, 0.1f);
    Draw();
    EXPECT_FALSE(Vantro::currentAd());
    EXPECT_TRUE(Near(At(3, 3), kRed, 0.02f)) << "gone once it closed";

    // An ad the test holds open stays covered until the test ends it.
    options.ads = VantroAdsMode::None;
    // Leaves the simulated mode, whose ads end on their own.
    Vantro::Configure(options);
    // Availability is granted before the request, so that showRewarded has an ad to show.
    Vantro::Test::SetRewardedAvailable(true);
    Vantro::showRewarded("ad_rewarded_test", nullptr);
    // More than twice the time that closed the simulated ad passes, in 20 frames, and the cover
    // must still be there.
    Engine::Run(5.0f, 0.25f);
    Draw();
    EXPECT_TRUE(covered());
    ASSERT_TRUE(Vantro::Test::CompleteAd(true));
    // covered() looks at the last capture, so the ended ad shows only after another frame is
    // drawn.
    Draw();
    EXPECT_FALSE(covered());
}

TEST_F(SpriteDrawTest, DebugOverlayListsHapticPulsesOnlyWhenOn) {
    Haptics::Init();
    // Played while the overlay is still off. The line appears once it is switched on, so pulses
    // are recorded whether or not they are shown.
    Haptics::Play(HapticPattern::MediumImpact);
    // Counts nearly white pixels in the 160 x 80 block at the pixel origin; the blue background,
    // with red 0.2, never counts.
    auto cornerLit = [&] {
        int bright = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x) bright += At(x, y).r > 0.7f && At(x, y).g > 0.7f && At(x, y).b > 0.7f;
        return bright;
    };
    EXPECT_FALSE(Graphics::debugOverlay()) << "off by default";
    Draw();
    EXPECT_EQ(cornerLit(), 0);
    Graphics::SetDebugOverlay(true);
    Draw();
    EXPECT_GT(cornerLit(), 20) << "the pulse's line";
    EXPECT_FALSE(Near(At(10, 10), kBack, 0.05f)) << "on a dark panel";

    setenv("HANGAR_DEBUG_OVERLAY", "1", 1);
    ASSERT_TRUE(Graphics::Init({}));
    EXPECT_TRUE(Graphics::debugOverlay()) << "the environment turns it on at Init";
    unsetenv("HANGAR_DEBUG_OVERLAY");
    // Init settles the overlay anew each time: without the variable it ends up off, although
    // SetDebugOverlay(true) was called earlier. The variable belongs to the whole process and is
    // removed so that later tests do not inherit it.
    ASSERT_TRUE(Graphics::Init({}));
    EXPECT_FALSE(Graphics::debugOverlay());
}

}  // namespace
}  // namespace render_test
