// Internal to the render folder: the plain frame description a backend draws, and the backend
// interface. Built once per frame by the frame builder from the components; backends never see a
// component, and no backend type appears here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/window.h"

namespace engine::render_detail {

struct DrawItem {
    const Mesh* mesh = nullptr;
    SubMesh submesh;
    Matrix4 model{1.0f};
    Color color = Color::White();
    Color dimColor = Color::Clear();  // alpha 0: derive from the ambient light
    Vector4 uvST{1, 1, 0, 0};
    const Texture* texture = nullptr;
    bool transparent = false;
    bool castShadows = true;
    bool receiveShadows = true;
    bool shadowOnly = false;  // a caster outside the view: shadow pass only
    float depth = 0;          // distance along the camera's forward axis, for sorting
};

struct ParticleQuad {
    Vector3 center;
    float size;
    Color color;
};

// UI: screen-pixel triangles, drawn last in batches of one texture and one clip rectangle.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UiBatch {
    const Texture* texture = nullptr;  // null: plain colour
    bool glyphs = false;               // coverage from the font atlas
    bool clipped = false;
    Vector4 clip{0};  // x, y, width, height in screen pixels
    uint32_t first = 0;
    uint32_t count = 0;
};

struct FrameData {
    int width = 0;
    int height = 0;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 cameraPosition{0};
    Vector3 cameraRight{1, 0, 0};
    Vector3 cameraUp{0, 1, 0};
    Color background = Color::Black();
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    bool hasLight = false;
    Vector3 lightDirection{0, -1, 0};  // the way light travels
    Color lightColor = Color::White();
    float lightIntensity = 1.0f;
    bool shadows = false;
    bool softShadows = true;
    float shadowStrength = 0.6f;
    Matrix4 lightViewProjection{1.0f};    // world to the shadow map's clip space
    float shadowTexelWorld = 0.0f;        // world size of one shadow-map texel
    std::vector<DrawItem> opaque;         // any order
    std::vector<DrawItem> transparent;    // far to near
    std::vector<ParticleQuad> particles;  // far to near
    std::vector<UiVertex> uiVertices;
    std::vector<UiBatch> uiBatches;  // back to front
    // The font atlas (8-bit coverage, row 0 first); re-uploaded when the version changes.
    const std::vector<uint8_t>* atlasPixels = nullptr;
    int atlasWidth = 0;
    int atlasHeight = 0;
    uint32_t atlasVersion = 0;
};

// Fills the UI part of the frame from the canvases, then the overlays over them.
struct OverlayOptions;
void BuildUi(FrameData& frame, const OverlayOptions& overlays);

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual RenderBackendKind kind() const = 0;
    virtual void Draw(const FrameData& frame) = 0;
    // The last drawn frame; false when there is none.
    virtual bool ReadPixels(Bitmap& out) = 0;
    virtual bool hasWindow() const { return false; }
    // A visible window's size in pixels; false when there is none.
    virtual bool DrawableSize(int& width, int& height) const {
        (void)width;
        (void)height;
        return false;
    }
    virtual std::vector<WindowEvent> PollEvents() { return {}; }
};

std::unique_ptr<RenderBackend> MakeNullBackend();
// Null (with `error` set) when the window or context can't be made.
std::unique_ptr<RenderBackend> MakeGlBackend(const GraphicsOptions& options, std::string& error);

}  // namespace engine::render_detail
