// The render components as scenes author them.
#include "platform/render/register.h"
#include "platform/scene/resources.h"
#include "render_fixture.h"

namespace render_test {
namespace {

// Adds nothing to the base fixture but a suite name. No test here starts a graphics backend, so
// the checks read component state and never pixels.
class SceneLoadTest : public RenderTest {};

// Loads one object per component type and reads the fields back through the components, so a field
// the loader dropped would show its default instead of the authored value.
TEST_F(SceneLoadTest, AuthoredFieldsReachTheComponents) {
    const auto parsed = ParseJson(R"([
      {"id": 1, "name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 12, -9], "rotation": [52, 0, 0]},
       "components": [{"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 200,
                       "orthographic": false, "orthographicSize": 7, "backgroundColor": "#87C7ED"}]},
      {"id": 2, "name": "Sun", "components": [{"type": "Light", "intensity": 0.9, "shadows": "Hard",
                       "shadowStrength": 0.5, "ambient": "#6070A0"}]},
      {"id": 3, "name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "cube", "color": "#E8C07A",
                       "castShadows": false}]},
      {"id": 4, "name": "Sign", "components": [{"type": "MeshRenderer", "mesh": "quad",
                       "materials": [{"name": "DoorLight", "color": "#00FF0080", "transparent": true}]}]},
      {"id": 5, "name": "Dust", "components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 4,
                       "bursts": [{"time": 0.5, "count": 9}], "startColor": "#FFFFFF", "endSize": 0.1}]}
    ])");
    ASSERT_TRUE(parsed.ok);
    LoadResult result = LoadObjects(parsed.value, "test.json", nullptr, SceneManager::GetActiveScene());
    // The streamed front() is evaluated only when the assertion fails, which is exactly when the
    // error list has an entry.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();

    // The camera is found without its name; the object carries the "MainCamera" tag that
    // MakeCamera also gives by default.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 35);
    EXPECT_EQ(camera->farClipPlane, 200);
    // Two hex digits per channel, scaled to 0..1: 0x87 is 135, and 135 / 255 is about 0.529.
    EXPECT_NEAR(camera->backgroundColor.r, 0x87 / 255.0f, 1e-4f);

    Light* sun = Light::main();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->shadows, LightShadows::Hard);
    // The ambient colour is authored on the light but read from the global RenderSettings. SetUp
    // resets those settings, so the blue of 160 / 255, about 0.627, cannot be left over from an
    // earlier test.
    EXPECT_NEAR(RenderSettings::ambientLight().b, 0xA0 / 255.0f, 1e-4f) << "ambient applied on enable";

    auto* crate = FindObjectByName("Crate")->GetComponent<MeshRenderer>();
    EXPECT_EQ(crate->mesh(), Meshes::Get("cube"));
    EXPECT_FALSE(crate->castShadows);
    EXPECT_NEAR(crate->sharedMaterial()->color().r, 0xE8 / 255.0f, 1e-4f);

    auto* sign = FindObjectByName("Sign")->GetComponent<MeshRenderer>();
    // Asserted before the single material is read: the authored list has one entry, and it must be
    // the only one the renderer holds.
    ASSERT_EQ(sign->sharedMaterials().size(), 1u);
    EXPECT_EQ(sign->sharedMaterial()->name, "DoorLight");
    EXPECT_TRUE(sign->sharedMaterial()->transparent);
    // With eight hex digits the last two are alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(sign->sharedMaterial()->color().a, 0x80 / 255.0f, 1e-4f);

    auto* dust = FindObjectByName("Dust")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(dust->isPlaying());
    ASSERT_EQ(dust->bursts.size(), 1u);
    EXPECT_EQ(dust->bursts[0].count, 9);
}

TEST_F(SceneLoadTest, UnknownFieldsAndBadValuesAreReportedWithTheObject) {
    const auto parsed = ParseJson(R"([
      {"id": 1, "name": "Bad", "components": [{"type": "MeshRenderer", "mesh": 4, "colour": "#FFFFFF"},
                                               {"type": "Light", "shadows": "Blurry"}]}
    ])");
    // The text is well-formed JSON, so parsing succeeds; the mistakes can only be found when the
    // components are filled in.
    ASSERT_TRUE(parsed.ok);
    LoadResult result = LoadObjects(parsed.value, "bad.json", nullptr, SceneManager::GetActiveScene());
    // One error each for the number given as a mesh, the unknown field "colour" and the shadow
    // mode "Blurry". Reaching three shows that loading carries on after the first, and on to the
    // next component.
    ASSERT_EQ(result.errors.size(), 3u);
    for (const std::string& e : result.errors) EXPECT_NE(e.find("Bad"), std::string::npos) << e;
}

TEST_F(SceneLoadTest, OwnMaterialsAndSharedOnesAreKeptApart) {
    MeshRenderer* a = MakeObject("cube", Vec3::Zero, Color::White());
    MeshRenderer* b = MakeObject("cube", Vec3::One, Color::White());
    auto shared = std::make_shared<Material>(Color{1, 0, 0, 1});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Calling material() gives this renderer its own instance, which from then on is also what its
    // sharedMaterial() returns. The green therefore stays off b, which still points at the shared
    // red one.
    a->material()->SetColorValue({0, 1, 0, 1});
    EXPECT_EQ(b->sharedMaterial()->color(), (Color{1, 0, 0, 1})) << "an own instance leaves the shared one";
    EXPECT_NE(a->sharedMaterial(), shared);
    // A later edit of the shared material reaches b, which holds the same object, but no longer
    // reaches a.
    shared->SetColorValue({0, 0, 1, 1});
    EXPECT_EQ(b->sharedMaterial()->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(a->material()->color(), (Color{0, 1, 0, 1}));

    MaterialPropertyBlock block;
    block.SetFloat("_Speed", -60);
    // The second argument is the material index. The block is found only under index 1:
    // HasPropertyBlock() ignores it and index 0 gives null.
    a->SetPropertyBlock(block, 1);
    EXPECT_FALSE(a->HasPropertyBlock()) << "a per-material block is not the common one";
    EXPECT_EQ(a->PropertyBlockFor(1)->GetFloat("_Speed"), -60);
    EXPECT_EQ(a->PropertyBlockFor(0), nullptr);
    // Setting an empty block takes the entry away, so the lookup returns null again and not a
    // block without values.
    a->SetPropertyBlock(MaterialPropertyBlock{}, 1);
    EXPECT_EQ(a->PropertyBlockFor(1), nullptr);
}

}  // namespace
}  // namespace render_test
