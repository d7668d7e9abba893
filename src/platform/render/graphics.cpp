/*
 * Turns the scene into one frame: FrameBuilder gathers renderers, light and particles into a
 * FrameData, BuildAndDraw adds the UI and passes it to the backend, and visibility changes go back
 * to the renderers last. The static methods share one GraphicsState, so the frame loop, direct
 * calls and screenshots act on the same backend and stats. Init chooses the backend and registers
 * two engine systems, one for rendering and one for the audio listener; Shutdown removes both.
 * Without a backend the drawing and window calls do nothing or report failure.
 */
#include "platform/render/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprites.h"
#include "platform/render/ui_builder.h"
#include "platform/render/window.h"
#include "platform/scene/game_object.h"
#include "platform/time/engine.h"
#include "platform/ui/canvas.h"

namespace engine {

using render_detail::DrawItem;
using render_detail::FrameData;
using render_detail::ParticleQuad;

namespace {

constexpr int kShadowMapSize = 2048;

struct GraphicsState {
    std::unique_ptr<render_detail::RenderBackend> backend;
    int systemHandle = 0;
    int listenerHandle = 0;
    bool debugOverlay = false;
    bool drawOnlyForScreenshots = false;
    FrameStats stats;
};

// Constructed on first use, so the static methods can be called before Init; they then find a null
// backend.
GraphicsState& S() {
    static GraphicsState s;
    return s;
}

// The six planes (normal xyz, offset w; inside when dot >= 0) of a clip matrix with depth -1..1.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // glm indexes a matrix as m[column][row], so these four vectors are its rows.
    const Vector4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
        r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A point is inside when -w <= x <= w, which gives row3 + row0 >= 0 and row3 - row0 >= 0, and
    // likewise for y and z. The planes are not normalized, so only the sign of a distance to them
    // means anything.
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// Rejects a box only when it lies wholly behind one plane. A box near a frustum corner can pass
// while being outside, which costs an extra draw but never hides something that is in view.
bool BoxInFrustum(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n{p};
        // How far the box extends along the plane normal. With normal (1,0,0), w = 1, centre x =
        // -3 and extent 1 the sum is -3 + 1 + 1 = -1, so the box is out; at centre x = -2 it is 0
        // and the box stays.
        float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    return true;
}

// The ear follows the main camera.
void FollowCamera() {
    if (const Camera* camera = Camera::main()) {
        const Transform* t = camera->transform();
        Audio::SetListener(t->position(), t->rotation());
    }
}

// Only the exact value "1" turns the overlay on; unset or other text leaves it off.
bool DebugOverlayFromEnvironment() {
    const char* value = std::getenv("HANGAR_DEBUG_OVERLAY");
    return value && std::strcmp(value, "1") == 0;
}

}  // namespace

// Gathers the frame from the components; applies visibility changes once the frame is built.
class FrameBuilder {
public:
    // Without `draws` only visibility is measured: no draw items, light or particle quads.
    FrameBuilder(Camera* camera, FrameData& frame, bool draws) : camera_(camera), frame_(frame), draws_(draws) {}

    // Fills the frame in dependent steps: the camera gives the planes, the renderer loop collects
    // items and bounds, and the light then needs those bounds to fit its shadow box. Stats restart
    // from zero on each call.
    void Build() {
        frame_.width = Screen::width();
        frame_.height = Screen::height();
        frame_.ambient = RenderSettings::ambientLight();
        const std::vector<MeshRenderer*>& renderers = MeshRenderer::All();
        S().stats = {};
        S().stats.renderers = int(renderers.size());
        // With no camera nothing can be seen, so the renderers still marked visible are queued to
        // be hidden and the rest of the frame keeps its defaults.
        if (!camera_) {
            for (MeshRenderer* r : renderers)
                if (r->isVisible()) changes_.emplace_back(r, false);
            return;
        }
        SetupCamera();
        // Projection times view takes world positions to clip space, so these planes are in world
        // space and can be tested against world bounds.
        const auto planes = FrustumPlanes(frame_.projection * frame_.view);
        for (MeshRenderer* r : renderers) {
            const Mesh* mesh = r->mesh();
            const Bounds b = r->bounds();
            bool visible = mesh && BoxInFrustum(planes, b);
            // Queued instead of applied here, because `renderers` refers to the live list and
            // whatever SetVisible triggers must not disturb this loop. A renderer without a mesh
            // counts as not visible.
            if (visible != r->isVisible()) changes_.emplace_back(r, visible);
            if (!mesh) continue;
            if (visible) ++S().stats.visibleRenderers;
            // A shadow caster out of view is still collected, marked as shadow-only, since its
            // shadow may fall into the view.
            if (draws_ && (visible || r->castShadows)) AddItems(*r, *mesh, b, !visible);
        }
        if (!draws_) return;
        SetupLight();
        AddParticles();
        // The larger view-space z comes first, so blended surfaces are laid over what is behind
        // them.
        std::sort(frame_.transparent.begin(), frame_.transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
        // SetupLight may have added shadow-only items to the opaque list, and these are left out:
        // 5 opaque items with 2 of them shadow-only, plus 3 transparent, count as 6.
        S().stats.drawCalls = int(std::count_if(frame_.opaque.begin(), frame_.opaque.end(),
                                                [](const DrawItem& d) { return !d.shadowOnly; })) +
                              int(frame_.transparent.size());
    }

    // Only the renderers whose visibility changes are listed.
    void ApplyVisibility() {
        // Drawing happens between Build and this call, so each renderer is looked up again through
        // its Ref and skipped if gone; one disabled in the meantime is not made visible.
        for (auto& [ref, visible] : changes_)
            if (MeshRenderer* r = ref.Get()) r->SetVisible(visible && r->isActiveAndEnabled());
    }

private:
    void SetupCamera() {
        frame_.view = camera_->worldToCameraMatrix();
        frame_.projection = camera_->projectionMatrix();
        const Transform* t = camera_->transform();
        frame_.cameraPosition = t->position();
        frame_.cameraRight = t->right();
        frame_.cameraUp = t->up();
        frame_.background = camera_->backgroundColor;
    }

    // Makes one draw item per submesh. Property block values win over the material's one property
    // at a time, so a block that sets only "_Color" leaves the texture transform to the material.
    void AddItems(MeshRenderer& r, const Mesh& mesh, const Bounds& bounds, bool shadowOnly) {
        const auto& materials = r.sharedMaterials();
        const Matrix4& model = r.transform()->localToWorldMatrix();
        // Measured at the centre of the whole renderer's bounds, so its submeshes share one depth.
        const float depth = (frame_.view * Vector4(bounds.center, 1.0f)).z;
        for (size_t i = 0; i < mesh.submeshes.size(); ++i) {
            // Submeshes beyond the end of the material list reuse the last material: with 3
            // submeshes and 2 materials the indices are 0, 1, 1.
            const Material& m = *materials[std::min(i, materials.size() - 1)];
            const MaterialPropertyBlock* block = r.PropertyBlockFor(i);
            DrawItem d;
            d.mesh = &mesh;
            d.submesh = mesh.submeshes[i];
            d.model = model;
            d.color = block && block->HasVector("_Color") ? block->GetColor("_Color") : m.color();
            // The dim colour is set only if the block or the material has one; otherwise the item
            // keeps its default.
            const bool blockDim = block && block->HasVector("_ColorDim");
            if (blockDim || m.HasVector("_ColorDim"))
                d.dimColor = blockDim ? block->GetColor("_ColorDim") : m.GetColor("_ColorDim");
            d.uvST = block && block->HasVector("_MainTex_ST") ? block->GetVector("_MainTex_ST") : m.mainTextureST();
            d.texture = m.texture.empty() ? nullptr : Textures::Get(m.texture);
            d.transparent = m.transparent;
            d.castShadows = r.castShadows && !m.transparent;
            d.receiveShadows = r.receiveShadows;
            d.depth = depth;
            // Out-of-view items wait in shadowOnly_ until the light's volume is known. Transparent
            // ones cast nothing, so they are dropped before they can widen the bounds.
            if (shadowOnly) {
                if (!d.castShadows) continue;
                d.shadowOnly = true;
                shadowOnly_.push_back(d);
            } else if (d.transparent) {
                frame_.transparent.push_back(d);
            } else {
                frame_.opaque.push_back(d);
            }
            Encapsulate(bounds, d.castShadows);
        }
    }

    // Grows one of two world boxes, casters or everything else. The first box replaces the target,
    // so the default Bounds value never becomes part of the union.
    void Encapsulate(const Bounds& b, bool caster) {
        Bounds& target = caster ? casters_ : scene_;
        bool& has = caster ? hasCasters_ : hasScene_;
        if (!has) target = b;
        else target = Bounds::FromMinMax(glm::min(target.min(), b.min()), glm::max(target.max(), b.max()));
        has = true;
    }

    void SetupLight() {
        Light* light = Light::main();
        if (!light) return;
        frame_.hasLight = true;
        const Quaternion rotation = light->transform()->rotation();
        frame_.lightDirection = Math::Normalized(rotation * Vec3::Forward);
        frame_.lightColor = light->color;
        frame_.lightIntensity = light->intensity;
        frame_.shadowStrength = Math::Clamp01(light->shadowStrength);
        frame_.softShadows = light->shadows == LightShadows::Soft;
        // ShadowMatrix reads casters_, so shadows need at least one caster as well as a light that
        // casts them with a strength above zero.
        frame_.shadows = light->shadows != LightShadows::None && hasCasters_ && frame_.shadowStrength > 0;
        if (!frame_.shadows) return;
        frame_.lightViewProjection = ShadowMatrix(rotation, std::min(camera_->farClipPlane, light->shadowDistance));
        // Casters outside the view still throw shadows into it.
        const auto planes = FrustumPlanes(frame_.lightViewProjection);
        // Tests each waiting caster against the light's box and adds those that touch it; they
        // keep their shadowOnly mark.
        for (const DrawItem& d : shadowOnly_)
            if (BoxInFrustum(planes, d.mesh->bounds.Transformed(d.model))) frame_.opaque.push_back(d);
    }

    // An orthographic box along the light around the part of the view that can show shadows.
    Matrix4 ShadowMatrix(const Quaternion& lightRotation, float distance) {
        // Only the rotation is undone, with no translation, so light space stays anchored at the
        // world origin. The texel rounding below relies on that fixed grid.
        const Matrix4 lightView = glm::mat4_cast(glm::inverse(lightRotation));
        // Starts inside out, so the first point added sets both ends.
        Vector3 lo{1e30f}, hi{-1e30f};
        auto add = [&](const Vector3& world) {
            Vector3 p = Vector3(lightView * Vector4(world, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        };
        // The eight corners of the camera's view, from the near plane out to the shadow distance.
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f})
                for (float z : {camera_->nearClipPlane, distance}) add(camera_->ViewportToWorldPoint({x, y, z}));
        // Tighten to what is drawn, and reach back to every caster towards the light.
        Bounds drawn = hasScene_ ? Bounds::FromMinMax(glm::min(scene_.min(), casters_.min()),
                                                      glm::max(scene_.max(), casters_.max()))
                                 : casters_;
        Vector3 slo{1e30f}, shi{-1e30f};
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the signs: i = 5 is binary 101 and gives (1, -1, 1).
            Vector3 corner = drawn.center + drawn.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            Vector3 p = Vector3(lightView * Vector4(corner, 1.0f));
            slo = glm::min(slo, p);
            shi = glm::max(shi, p);
        }
        lo = glm::max(lo, slo);
        hi = glm::min(hi, shi);
        // The light looks along +z, so smaller z is closer to it. If the view spans z 10 to 50 and
        // the drawn box 2 to 40, the tightened range is 10 to 40; going back to 2 keeps casters
        // that stand between the light and the view.
        lo.z = slo.z;
        // When the view and the drawn box don't overlap sideways, the intersection is empty or
        // inverted and can't form a projection, so the whole drawn box is used.
        if (lo.x >= hi.x || lo.y >= hi.y) {
            lo = slo;
            hi = shi;
        }
        // Whole texels, so the shadow edges stay put while the camera moves.
        const float texel = std::max(hi.x - lo.x, hi.y - lo.y) / float(kShadowMapSize);
        // Rounds outward so nothing at the edge is cut: with a texel of 0.01, a low edge of 3.127
        // becomes 3.12 and a high edge of 9.512 becomes 9.52. A box with no width would divide by
        // zero, so it is left as it is.
        if (texel > 0) {
            lo = Vector3(std::floor(lo.x / texel) * texel, std::floor(lo.y / texel) * texel, lo.z);
            hi = Vector3(std::ceil(hi.x / texel) * texel, std::ceil(hi.y / texel) * texel, hi.z);
        }
        frame_.shadowTexelWorld = texel;
        // Keeps surfaces at the near and far ends off the clip planes; a flat scene with lo.z
        // equal to hi.z still gets a depth of 1.
        const float margin = 0.5f;
        return glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z - margin, hi.z + margin) * lightView;
    }

    // Merges the particles of all systems into one list before sorting, so overlapping systems are
    // ordered particle by particle. Fully transparent or sizeless particles are neither drawn nor
    // counted.
    void AddParticles() {
        for (ParticleSystem* s : ParticleSystem::All())
            for (const Particle& p : s->particles()) {
                if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
                frame_.particles.push_back({p.position, p.size, p.color});
            }
        const Matrix4& view = frame_.view;
        std::sort(frame_.particles.begin(), frame_.particles.end(),
                  [&view](const ParticleQuad& a, const ParticleQuad& b) {
                      return (view * Vector4(a.center, 1.0f)).z > (view * Vector4(b.center, 1.0f)).z;
                  });
        S().stats.particles = int(frame_.particles.size());
    }

    // May be null; Build then returns before anything uses it.
    Camera* camera_;
    FrameData& frame_;
    bool draws_;
    std::vector<std::pair<Ref<MeshRenderer>, bool>> changes_;
    std::vector<DrawItem> shadowOnly_;
    // casters_ includes casters outside the view, while scene_ holds only drawn items that cast
    // nothing; ShadowMatrix joins the two.
    Bounds casters_, scene_;
    bool hasCasters_ = false, hasScene_ = false;
};

namespace {

// Builds the frame (with geometry only when it draws), draws it and measures visibility.
void BuildAndDraw(GraphicsState& s, bool draws) {
    FrameData frame;
    FrameBuilder builder(Camera::main(), frame, draws);
    builder.Build();
    if (draws) render_detail::BuildUi(frame, {s.debugOverlay});
    else Canvas::ReleaseWorldCanvases();
    // A real backend that is told not to draw is left alone, while the Null backend is handed
    // every frame.
    if (draws || s.backend->kind() == RenderBackendKind::Null) s.backend->Draw(frame);
    // Comes after Draw because the draw items hold plain pointers to meshes, which whatever
    // SetVisible triggers must not affect mid-frame.
    builder.ApplyVisibility();
}

}  // namespace

// A false result still leaves a working renderer: the Null backend is installed, both systems are
// registered and isInitialized() is true.
bool Graphics::Init(const GraphicsOptions& options) {
    // Removes the systems of an earlier Init, which would otherwise run twice per frame.
    Shutdown();
    GraphicsState& s = S();
    Screen::SetResolution(options.width, options.height);
    bool ok = true;
    if (options.backend == RenderBackendKind::OpenGL) {
        std::string error;
        s.backend = render_detail::MakeGlBackend(options, error);
        if (!s.backend) {
            Log::Error("OpenGL renderer could not start: " + error + "; drawing nothing");
            ok = false;
        }
    }
    if (!s.backend) s.backend = render_detail::MakeNullBackend();
    int w = 0, h = 0;
    // The size the backend reports, if it has one, replaces the requested size.
    if (s.backend->DrawableSize(w, h)) Screen::SetResolution(w, h);
    s.debugOverlay = DebugOverlayFromEnvironment();
    if (s.backend->kind() == RenderBackendKind::OpenGL) Sprites::Atlas();  // painted now, not in the first frame
    s.systemHandle = Engine::AddSystem(Stage::Render, 0, "render", [](float) { RenderFrame(); });
    s.listenerHandle =
        Engine::AddSystem(Stage::AfterLate, ListenerOrder, "audio listener", [](float) { FollowCamera(); });
    return ok;
}

// Can be called repeatedly, since a handle of 0 means not registered. The systems go before the
// backend they use. The drawOnlyForScreenshots setting and the last stats survive into the next
// Init.
void Graphics::Shutdown() {
    GraphicsState& s = S();
    if (s.systemHandle) Engine::RemoveSystem(s.systemHandle);
    if (s.listenerHandle) Engine::RemoveSystem(s.listenerHandle);
    s.systemHandle = s.listenerHandle = 0;
    s.backend.reset();
}

bool Graphics::isInitialized() { return S().backend != nullptr; }
// Null is also the answer before Init; isInitialized() tells the two cases apart.
RenderBackendKind Graphics::backend() { return S().backend ? S().backend->kind() : RenderBackendKind::Null; }

void Graphics::RenderFrame() {
    GraphicsState& s = S();
    if (!s.backend) return;
    // A backend that draws nothing gets no geometry; world canvases still get the game's scale back.
    BuildAndDraw(s, s.backend->kind() != RenderBackendKind::Null && !s.drawOnlyForScreenshots);
}

void Graphics::SetDrawOnlyForScreenshots(bool on) { S().drawOnlyForScreenshots = on; }

// Refers to the live stats, which the next build overwrites, including one made for a screenshot.
// Frames built without drawing report 0 draw calls and particles.
const FrameStats& Graphics::lastFrameStats() { return S().stats; }

bool Graphics::CaptureFrame(Bitmap& out) { return S().backend && S().backend->ReadPixels(out); }

bool Graphics::SaveScreenshot(const std::string& path) {
    GraphicsState& s = S();
    // In this mode the regular frames draw nothing, so one is drawn now. It is a full build that
    // also updates stats and visibility. Otherwise the last drawn frame is saved.
    if (s.backend && s.drawOnlyForScreenshots && s.backend->kind() != RenderBackendKind::Null) BuildAndDraw(s, true);
    Bitmap image;
    if (!CaptureFrame(image)) {
        Log::Error("Screenshot " + path + " not written: the renderer has no frame");
        return false;
    }
    return image.WritePng(path);
}

void Graphics::SetDebugOverlay(bool on) { S().debugOverlay = on; }
bool Graphics::debugOverlay() { return S().debugOverlay; }

bool Window::isOpen() { return S().backend && S().backend->hasWindow(); }

// The Screen size is updated before the events are returned, so a caller handling a resize already
// reads the new size. With several resizes in one poll the last one holds.
std::vector<WindowEvent> Window::PollEvents() {
    if (!S().backend) return {};
    std::vector<WindowEvent> events = S().backend->PollEvents();
    for (const WindowEvent& e : events)
        if (e.kind == WindowEvent::Kind::Resized) Screen::SetResolution(e.width, e.height);
    return events;
}

}  // namespace engine
