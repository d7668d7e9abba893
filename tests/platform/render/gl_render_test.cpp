// The OpenGL backend drawing offscreen (SDL_VIDEODRIVER=offscreen, Mesa): the picture is checked
// against where the scene says things are.
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/render_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace render_test {
namespace {

// Renders a small scene of floor, cube, sphere and sun, and compares pixels read back from the
// frame with the colours expected there. SetUp builds the scene for each test, which may change it
// before calling Draw to advance one frame and copy the picture into image_. At projects a world
// point through the camera and reads that stored picture, so it needs a Draw first and shows the
// scene as it was then. Image rows count from the bottom, as screen y does.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
const Color kSky{0.53f, 0.78f, 0.93f, 1};
const Color kFloor{0.93f, 0.90f, 0.85f, 1};
const Color kRed{0.90f, 0.20f, 0.20f, 1};
const Color kBlue{0.20f, 0.35f, 0.90f, 1};

// The weights add up to 1, so white gives 1 and a grey gives its own value.
float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// The margin leaves room for shading. kRed dimmed to 40 percent is 0.36 against 0.08, a gap of
// 0.28 that still passes.
bool Reddish(const Color& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.25f; }
// The margin over green is smaller because kBlue itself holds more green: at 40 percent the gap is
// 0.36 - 0.14 = 0.22.
bool Bluish(const Color& c) { return c.b > c.r + 0.25f && c.b > c.g + 0.2f; }

class GlRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        StartOpenGL(kWidth, kHeight);
        // A failed ASSERT inside StartOpenGL returns only from that function, so without this
        // check the scene would be built with no working renderer.
        if (HasFatalFailure()) return;

        camera_ = MakeCamera(40);
        camera_->backgroundColor = kSky;
        floor_ = MakeObject("plane", Vec3::Zero, kFloor);
        cube_ = MakeObject("cube", {0, 0.5f, 0}, kRed);
        sphere_ = MakeObject("sphere", {-2, 0.5f, 1.5f}, kBlue);
        // Light travelling down and to +x (and a little +z): the cube's shadow falls to its right.
        Light* sun = MakeSun({50, 60, 0});
        sun->shadows = LightShadows::Soft;
        sun->shadowStrength = 0.7f;
    }

    // The reference points at image_, so the next Draw changes what an earlier caller holds.
    // CaptureFrame is checked with EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    const Bitmap& Draw() {
        world_.Frame();
        EXPECT_TRUE(Graphics::CaptureFrame(image_));
        return image_;
    }
    // Returns whatever is drawn at that pixel, so the point has to be inside the view with nothing
    // nearer in front of it. The conversion to int picks the pixel that contains the point.
    Color At(const Vector3& world) const {
        Vector3 s = camera_->WorldToScreenPoint(world);
        return image_.Pixel(int(s.x), int(s.y));
    }

    Camera* camera_ = nullptr;
    MeshRenderer* floor_ = nullptr;
    MeshRenderer* cube_ = nullptr;
    MeshRenderer* sphere_ = nullptr;
    Bitmap image_;
};

TEST_F(GlRenderTest, ObjectsBackgroundAndShadowWhereTheSceneSays) {
    const Bitmap& image = Draw();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    EXPECT_TRUE(Near(image.Pixel(kWidth / 2, kHeight - 2), kSky, 0.02f)) << "top of the view is sky";
    EXPECT_TRUE(Reddish(At({0, 1, 0}))) << "cube top";
    EXPECT_TRUE(Reddish(At({0, 0.5f, -0.5f}))) << "cube front";
    EXPECT_TRUE(Bluish(At({-2, 0.5f, 1.5f}))) << "sphere";

    const Color lit = At({-2.5f, 0, -2.5f});
    // The light travels along about (0.56, -0.77, 0.32). Going back from this floor point, the ray
    // meets the cube's side x = 0.5 at a height near 0.55 and z near 0.22, so the cube blocks the
    // sun here.
    const Color shadow = At({0.9f, 0, 0.45f});
    EXPECT_TRUE(Near(lit, kFloor, 0.12f)) << "open floor is lit, near its own colour";
    EXPECT_LT(Luma(shadow), Luma(lit) * 0.8f) << "the cube's shadow is darker than the lit floor";
    EXPECT_GT(Luma(shadow), 0.15f) << "ambient light keeps the shadow from black";
    // The top face faces the light more than the front face: brighter.
    EXPECT_GT(Luma(At({0, 1, 0})), Luma(At({0, 0.5f, -0.5f})));
    EXPECT_EQ(Graphics::lastFrameStats().visibleRenderers, 3);
}

TEST_F(GlRenderTest, ScreenPointRaysHitWhatIsDrawnThere) {
    const Bitmap& image = Draw();
    const Bounds cube = cube_->bounds();
    const Bounds sphere = sphere_->bounds();
    int cubePixels = 0;
    // Every eighth pixel from 4 gives 34 columns and 60 rows, 2040 samples.
    for (int y = 4; y < kHeight; y += 8)
        for (int x = 4; x < kWidth; x += 8) {
            // The added half aims the ray at the pixel's centre, where its colour is sampled.
            const Ray ray = camera_->ScreenPointToRay({float(x) + 0.5f, float(y) + 0.5f, 0});
            const Color c = image.Pixel(x, y);
            // A negative result means a miss. The cube fills its bounds exactly, so a red pixel
            // with a missing ray means that drawing and ray casting disagree.
            const float cubeHit = cube.IntersectRay(ray);
            if (Reddish(c)) {
                ++cubePixels;
                EXPECT_GE(cubeHit, 0) << "red pixel at " << x << "," << y << " but its ray misses the cube";
            }
            // Far from the floor plane (10 x 10 at y = 0) and both objects, the ray sees sky.
            const float toFloor = ray.direction.y < 0 ? -ray.origin.y / ray.direction.y : -1;
            const Vector3 onFloor = ray.GetPoint(toFloor);
            // The floor ends at 5, and the extra 0.2 keeps pixels along its edge out of the sky
            // check. A ray that is level or points up has toFloor = -1 and cannot count as a floor
            // hit.
            const bool floorHit = toFloor > 0 && std::abs(onFloor.x) < 5.2f && std::abs(onFloor.z) < 5.2f;
            // The sphere's bounds are a box larger than the sphere, so sky seen past its corners
            // is left unchecked rather than wrongly reported.
            if (!floorHit && cubeHit < 0 && sphere.IntersectRay(ray) < 0) {
                EXPECT_TRUE(Near(c, kSky, 0.03f)) << "pixel " << x << "," << y << " should be sky";
            }
        }
    // Without this the loop would also pass on a picture with no cube in it.
    EXPECT_GT(cubePixels, 10);

    // The cube's top centre, through the screen and back: the ray hits the top face there.
    const Vector3 top = camera_->WorldToScreenPoint({0, 1, 0});
    const Ray ray = camera_->ScreenPointToRay(top);
    const float hit = cube.IntersectRay(ray);
    ASSERT_GT(hit, 0);
    EXPECT_NEAR(ray.GetPoint(hit).y, 1.0f, 1e-3f);
    EXPECT_NEAR(ray.GetPoint(hit).x, 0.0f, 1e-3f);
}

TEST_F(GlRenderTest, PropertyBlockAndTransparencyChangeOnlyTheirRenderer) {
    MaterialPropertyBlock block;
    block.SetColor("_Color", {0.1f, 0.8f, 0.2f, 1});
    cube_->SetPropertyBlock(block);
    sphere_->sharedMaterial()->transparent = true;
    sphere_->sharedMaterial()->SetColorValue(kBlue.WithAlpha(0.0f));
    Draw();
    const Color top = At({0, 1, 0});
    EXPECT_GT(top.g, top.r + 0.3f) << "the block's colour replaces the material's";
    EXPECT_TRUE(Reddish(Color(cube_->sharedMaterial()->color()))) << "the material itself is unchanged";
    // The line of sight through the sphere's centre reaches the floor near (-2.1, 0, 2.1). It is
    // compared with open floor on the camera's side of the sphere, which lies outside any shadow
    // because the light travels towards +x and +z.
    EXPECT_TRUE(Near(At({-2, 0.5f, 1.5f}), At({-2, 0.0f, 0.2f}), 0.1f)) << "a fully clear sphere shows the floor";
}

TEST_F(GlRenderTest, MissingMeshAndTextureAreLoggedOnceAndDrawNothingExtra) {
    MeshRenderer* ghost = MakeObject("no_such_mesh", {0, 0.5f, -3}, kRed);
    cube_->sharedMaterial()->texture = "no_such_texture";
    Draw();
    // A second frame meets the same missing names again, so a count of 1 shows that the error is
    // not repeated per frame. It is not captured, and At still reads the first picture.
    world_.Frame();
    int meshErrors = 0, textureErrors = 0;
    for (const std::string& e : world_.errors()) {
        meshErrors += e.find("no_such_mesh") != std::string::npos;
        textureErrors += e.find("no_such_texture") != std::string::npos;
    }
    EXPECT_EQ(meshErrors, 1);
    EXPECT_EQ(textureErrors, 1);
    EXPECT_FALSE(ghost->isVisible());
    EXPECT_FALSE(Reddish(At({0, 0.5f, -3}))) << "nothing drawn for the missing mesh";
    EXPECT_TRUE(Reddish(At({0, 1, 0}))) << "a missing texture leaves the colour";
}

TEST_F(GlRenderTest, ScreenshotIsAPngOfTheFrame) {
    Draw();
    testing_support::TempDir temp;
    const std::string path = (temp / "frame.png").string();
    ASSERT_TRUE(Graphics::SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    // This stb_image setting is global, so it is put into a known state before relying on row 0
    // being the top.
    stbi_set_flip_vertically_on_load(0);
    // Asking for 4 channels fixes the layout at RGBA whatever the file holds, so the first three
    // bytes are the red, green and blue of the first pixel.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The file's first row is the top of the frame (sky).
    const Color top{pixels[0] / 255.0f, pixels[1] / 255.0f, pixels[2] / 255.0f, 1};
    // The file starts with the top row, which is row kHeight - 1 in image_. The tolerance allows
    // one step of an 8-bit channel for rounding.
    EXPECT_TRUE(Near(top, image_.Pixel(0, kHeight - 1), 1.0f / 255.0f));
    stbi_image_free(pixels);
    std::filesystem::remove(path);
}

// Canvases draw over the scene in screen pixels: a panel, a half radial fill and text.
TEST_F(GlRenderTest, CanvasesDrawOverTheScene) {
    RectTransform* root = CreateUiObject("Canvas", nullptr);
    root->gameObject()->AddComponent<Canvas>();
    // centre is an offset in pixels from the middle of the screen with y upward, so an image at
    // (0, 150) is read back around (cx, cy + 150).
    auto image = [&](Vector2 centre, Vector2 size, const Color& color) {
        RectTransform* rect = CreateUiObject("Image", root->transform());
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        engine::Image* img = rect->gameObject()->AddComponent<engine::Image>();
        img->SetColor(color);
        return img;
    };
    image({0, 0}, {100, 60}, {0.1f, 0.8f, 0.3f, 1});
    engine::Image* ring = image({0, 150}, {80, 80}, {1, 1, 0, 1});
    ring->SetType(engine::Image::Type::Filled);
    ring->SetFillMethod(engine::Image::FillMethod::Radial360);
    ring->SetFillOrigin(2);  // from the top, clockwise: the right half
    ring->SetFillAmount(0.5f);
    // Created before the label that shares its place, and the text has to appear on top of it.
    image({0, -150}, {200, 60}, {0.1f, 0.1f, 0.2f, 1});
    RectTransform* label = CreateUiObject("Label", root->transform());
    label->SetSizeDelta({200, 60});
    label->SetAnchoredPosition({0, -150});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetText("HANGAR");
    text->SetFontSize(40);
    text->SetColor(Color::White());

    const Bitmap& frame = Draw();
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(Near(frame.Pixel(cx, cy), {0.1f, 0.8f, 0.3f, 1}, 0.02f)) << "the panel covers the scene";
    // The ring image is 80 wide, from cx - 40 to cx + 40, so samples 20 to either side fall inside
    // it and differ only by the fill.
    EXPECT_TRUE(Near(frame.Pixel(cx + 20, cy + 150), {1, 1, 0, 1}, 0.02f)) << "filled half";
    EXPECT_FALSE(Near(frame.Pixel(cx - 20, cy + 150), {1, 1, 0, 1}, 0.2f)) << "empty half";
    int bright = 0;
    // The 50 rows stay inside the panel, which spans cy - 180 to cy - 120. The panel's luma is
    // about 0.11, so pixels above 0.8 come from the white text.
    for (int y = cy - 175; y < cy - 125; ++y)
        for (int x = cx - 100; x < cx + 100; ++x) bright += Luma(frame.Pixel(x, y)) > 0.8f;
    EXPECT_GT(bright, 100) << "glyphs drawn on the dark panel";
}

}  // namespace
}  // namespace render_test
